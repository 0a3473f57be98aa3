/*
 * Checks the store's shared services: float comparison, index and range checks with their messages
 * or exceptions, the error policy and its scoped guards per thread, value domain tests, bit
 * helpers, millisecond stripping, message display, kind names and property header helpers. The
 * fixture's hook collects messages, and UsePolicy holds a policy until the test ends.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "objectstore/PropertyKind.h"
#include "objectstore/ScalarKinds.h"
#include "objectstore/StoreDates.h"
#include "objectstore/StoreMessages.h"
#include "objectstore/StoreSettings.h"
#include "objectstore/ValueHelpers.h"
#include "objectstore/tests/StoreFixture.h"

namespace zeth {
namespace {

class StoreServices : public testing::StoreTest {};

TEST_F(StoreServices, CompareFloatTreatsTinyDifferencesAsEqual) {
    EXPECT_EQ(CompareFloat(1.0, 1.0 + 1e-16), 0);
    EXPECT_EQ(CompareFloat(2.0, 1.0), 1);
    EXPECT_EQ(CompareFloat(1.0, 2.0), -1);
}

// Index 5 against a largest index of 4 is refused with a message naming both numbers. A largest
// index of -1 refuses even 0. With index messages off, the failure raises ETarvexIndexError
// instead.
TEST_F(StoreServices, CheckListIndexShowsOrRaises) {
    EXPECT_FALSE(CheckListIndex(5, 4));
    EXPECT_EQ(LastMessage(),
              "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: 5, Maximal möglicher Wert: 4");
    EXPECT_FALSE(CheckListIndex(0, -1));
    EXPECT_TRUE(CheckListIndex(0, 0));
    UsePolicy({.IndexMessages = false});
    EXPECT_THROW(CheckListIndex(-1, 3), ETarvexIndexError);
}

// The warning prints both values with three decimals, and a value equal to the limit passes.
TEST_F(StoreServices, RangeChecksWarnWithThreeDecimals) {
    EXPECT_FALSE(CheckMinValue(0, 1.25, 1.5));
    EXPECT_EQ(
        LastMessage(),
        "Der neue Wert (1.250) ist kleiner als der minimal erforderliche Wert von 1.500. Der Wert wird nicht "
        "übernommen.");
    EXPECT_EQ(Messages.back().Type, TMsgDlgType::mtWarning);
    EXPECT_TRUE(CheckMaxValue(0, 1.5, 1.5));
    UsePolicy({.RangeMessages = false});
    Messages.clear();
    EXPECT_FALSE(CheckMaxValue(1, 40001.0, 40000.0));
    EXPECT_TRUE(Messages.empty());
}

// The guard's destructor restores the previous policy while the exception unwinds. Afterwards an
// index failure is shown as a message again, and it is the only one recorded, because the failure
// inside the guard raised.
TEST_F(StoreServices, ErrorPolicyGuardRestoresWhenAnExceptionLeavesItsScope) {
    try {
        const TScopedStoreErrorPolicy policy(TStoreErrorPolicy::Exceptions());
        EXPECT_FALSE(MessageMode());
        CheckListIndex(7, 2);
        ADD_FAILURE() << "the index failure was not raised";
    } catch (const ETarvexIndexError&) {
    }
    EXPECT_EQ(StoreErrorPolicy(), TStoreErrorPolicy::Messages());
    EXPECT_FALSE(CheckListIndex(7, 2));
    EXPECT_EQ(Messages.size(), 1u);
}

// Each guard restores the policy that was active when it was made, so leaving the scopes undoes
// them innermost first. onlyRanges turns MessageMode off, so ReportStoreFailure raises under it.
TEST_F(StoreServices, NestedErrorPolicyGuardsRestoreInTurn) {
    const TStoreErrorPolicy onlyRanges{.MessageMode = false, .IndexMessages = false};
    {
        const TScopedStoreErrorPolicy outer(onlyRanges);
        {
            const TScopedStoreErrorPolicy inner(TStoreErrorPolicy::Exceptions());
            EXPECT_EQ(StoreErrorPolicy(), TStoreErrorPolicy::Exceptions());
            {
                const TScopedStoreErrorPolicy innermost(TStoreErrorPolicy::Messages());
                EXPECT_TRUE(MessageMode());
            }
            EXPECT_FALSE(RangeMessages());
        }
        EXPECT_EQ(StoreErrorPolicy(), onlyRanges);
        EXPECT_THROW(ReportStoreFailure<ETarvexWriteError>("x"), ETarvexWriteError);
    }
    EXPECT_EQ(StoreErrorPolicy(), TStoreErrorPolicy::Messages());
}

// A new thread starts with the Messages policy, not the main thread's Exceptions policy, and the
// worker's own guard changes only the worker's thread.
TEST_F(StoreServices, ErrorPolicyBelongsToTheThread) {
    const TScopedStoreErrorPolicy policy(TStoreErrorPolicy::Exceptions());
    TStoreErrorPolicy seen;
    TStoreErrorPolicy inside;
    std::thread worker([&] {
        seen = StoreErrorPolicy();
        const TScopedStoreErrorPolicy own({.RangeMessages = false});
        inside = StoreErrorPolicy();
    });
    worker.join();
    EXPECT_EQ(seen, TStoreErrorPolicy::Messages()) << "a new thread starts with the start policy";
    EXPECT_FALSE(inside.RangeMessages);
    EXPECT_EQ(StoreErrorPolicy(), TStoreErrorPolicy::Exceptions())
        << "the worker's guard stayed on its thread";
}

// Byte accepts 255 but not -1, SmallInt accepts -32768 but not 32768, and Money accepts
// -922337203685477.0 but not 1e15.
TEST_F(StoreServices, DomainTests) {
    EXPECT_FALSE(IsSingleValue(-3.35e38));
    EXPECT_TRUE(IsSingleValue(3.35e38));
    EXPECT_TRUE(IsByteValue(255));
    EXPECT_FALSE(IsByteValue(-1));
    EXPECT_TRUE(IsSmallIntValue(-32768));
    EXPECT_FALSE(IsSmallIntValue(32768));
    EXPECT_TRUE(IsMoneyValue(-922337203685477.0));
    EXPECT_FALSE(IsMoneyValue(1e15));
}

// 0x80 has bit 7 set, and setting MaxKindBit to 0 leaves that bit still reported.
// ResetStoreSettings puts back the settings the fixture started with, under which bit 9 of 0x200
// reads as unset.
TEST_F(StoreServices, BitRoutines) {
    EXPECT_TRUE(IsKindBitSet(7, 0x80));
    MaxKindBit = 0;
    EXPECT_TRUE(IsKindBitSet(7, 0x80));
    ResetStoreSettings();
    EXPECT_FALSE(IsKindBitSet(9, 0x200));
    uint8_t b = 0;
    SetByteBit(b, 3, true);
    EXPECT_EQ(b, 8);
    EXPECT_TRUE(IsByteBitSet(b, 3 + 32));  // only the low five bits of the bit number count
    uint32_t l = 0;
    SetLongBit(l, 31, true);
    EXPECT_EQ(l, 0x80000000u);
    SetLongBit(l, 31, false);
    EXPECT_EQ(l, 0u);
    EXPECT_EQ(BooleanToText(true), "Ja");
    EXPECT_EQ(BooleanToText(false), "Nein");
}

// StripMilliseconds drops the date as well as the 456 ms, leaving only 10:20:30.
// StripMillisecondsKeepDate keeps the day and drops only the milliseconds.
TEST_F(StoreServices, StripMillisecondsKeepsWholeSeconds) {
    TDateTime value = EncodeDate(2000, 1, 2) + EncodeTime(10, 20, 30, 456);
    TDateTime timeOnly = value;
    StripMilliseconds(timeOnly);
    EXPECT_DOUBLE_EQ(timeOnly, EncodeTime(10, 20, 30, 0));
    StripMillisecondsKeepDate(value);
    EXPECT_DOUBLE_EQ(value, EncodeDate(2000, 1, 2) + EncodeTime(10, 20, 30, 0));
}

// A hook that throws makes ShowStoreMessage answer 0 instead of passing the exception on. Without
// a hook, the scoped dialog handler gets the request, sees mtError and returns mrOk, which is
// passed back.
TEST_F(StoreServices, ShowStoreMessageNeverRaises) {
    MessageHook = [](const std::string&, TMsgDlgType, TMsgDlgButtons, int32_t) -> int32_t {
        throw std::runtime_error("Dialog kaputt");
    };
    EXPECT_EQ(ShowStoreMessage("x", TMsgDlgType::mtError, TMsgDlgButtons::OK, 0), 0);
    // Without a hook the message goes to the message dialog.
    MessageHook = nullptr;
    int32_t shown = 0;
    TScopedMessageDialogHandler handler([&](const TMessageDialogRequest& r) {
        shown = r.Type == TMsgDlgType::mtError ? 1 : 2;
        return static_cast<int32_t>(mrOk);
    });
    EXPECT_EQ(ShowStoreMessage("y", TMsgDlgType::mtError, TMsgDlgButtons::OK, 0), mrOk);
    EXPECT_EQ(shown, 1);
}

// A retired kind and the out-of-range byte 40 have no name. The high bit 0x80 is ignored, so 0x80
// | 14 names pkDouble. Only fixed-length kinds have a length, so pkText gives 0.
TEST_F(StoreServices, KindNamesAndLengths) {
    EXPECT_EQ(GetPropertyKindName(TPropertyKind::pkMorlUser), "pkMorlUser");
    EXPECT_EQ(GetPropertyKindName(TPropertyKind::pkRetired26), "");
    EXPECT_EQ(GetPropertyKindName(TPropertyKind::pkWideString), "pkWideString");
    EXPECT_EQ(GetPropertyKindName(static_cast<uint8_t>(0x80 | 14)), "pkDouble");
    EXPECT_EQ(GetPropertyKindName(static_cast<uint8_t>(40)), "");
    EXPECT_EQ(GetCharNLength(TPropertyKind::pkChar35), 35);
    EXPECT_EQ(GetCharNLength(TPropertyKind::pkText), 0);
}

// An attribute value of 0 creates no attribute row. The value 7 creates a five-column row with the
// id 1 in column 0 and 7 in column 2.
TEST_F(StoreServices, PropertyHeaderHelpers) {
    TPr_Double p(nullptr, 1, "P");
    p.SetExtraAttribute(1, 2, 0, 5);
    EXPECT_EQ(p.ExtraAttributes(), nullptr);
    p.SetExtraAttribute(1, 2, 7, 5);
    ASSERT_NE(p.ExtraAttributes(), nullptr);
    EXPECT_EQ(p.ExtraAttributes()->GetRow(0)->Items(), (std::vector<int32_t>{1, 0, 7, 0, 0}));
    p.ResetFlags();
    p.SetChanged();
    EXPECT_TRUE(p.Matches(12));
    EXPECT_TRUE(p.IsModified());
    EXPECT_FALSE(p.Matches(10));
    EXPECT_TRUE(p.Matches(33));
    EXPECT_FALSE(p.Matches(34));
    // 32 lies outside bits 0 to 31, so no bit is set and even an all-ones mask does not match. Bit
    // 4 matches 0x10.
    p.SetMaskBit(32);
    EXPECT_FALSE(p.InMask(0xFFFFFFFFu));
    p.SetMaskBit(4);
    EXPECT_TRUE(p.InMask(0x10));
}

}  // namespace
}  // namespace zeth
