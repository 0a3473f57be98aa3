/*
 * Checks the scalar property kinds of the store in their full and short forms: text forms, value
 * transfer between kinds, range limits and their warnings, rounding of real and money values,
 * clock-based defaults and a save-load-save round trip. Every test runs on the StoreTest fixture.
 * The fixture pins the clock and collects each shown message in Messages, so a test can check a
 * message's exact text and type. The table from ScalarCases drives one test that gives a single
 * node one full and one short property per kind. That test compares their texts, reloads the saved
 * list and compares the bytes of a second save.
 */
#include <gtest/gtest.h>

#include <functional>

#include "objectstore/ScalarKinds.h"
#include "objectstore/UniversalList.h"
#include "objectstore/tests/StoreFixture.h"

namespace zeth {
namespace {

class PropertyKinds : public testing::StoreTest {};

// One row of the kind table: the kind to create, a setter that fills any property of that kind by
// value transfer from a short source, and the text GetAsText must give afterwards.
struct KindCase {
    TPropertyKind Kind;
    std::function<void(TCustomPropertyObject&)> Set;
    std::string Text;
};

// Short properties holding one value, as sources of the value transfer.
std::unique_ptr<TPr_Text_Short> MakeText(const std::string& Value) {
    // A short property with neither owner nor definition serves as a free-standing source for
    // AssignValue. The unique_ptr returned here is a temporary in ScalarCases and is destroyed
    // once the assigning call returns.
    auto p = std::make_unique<TPr_Text_Short>(nullptr, nullptr);
    p->SetText(Value);
    return p;
}
std::unique_ptr<TPr_DateTime_Short> MakeDate(double Value) {
    auto p = std::make_unique<TPr_DateTime_Short>(nullptr, nullptr);
    p->SetTypedValue(Value);
    return p;
}
std::unique_ptr<TPr_LongInt_Short> MakeLong(int32_t Value) {
    auto p = std::make_unique<TPr_LongInt_Short>(nullptr, nullptr);
    p->SetTypedValue(Value);
    return p;
}
std::unique_ptr<TPr_Double_Short> MakeDouble(double Value) {
    auto p = std::make_unique<TPr_Double_Short>(nullptr, nullptr);
    p->SetTypedValue(Value);
    return p;
}
std::unique_ptr<TPr_Boolean_Short> MakeBoolean(bool Value) {
    auto p = std::make_unique<TPr_Boolean_Short>(nullptr, nullptr);
    p->SetBoolean(Value);
    return p;
}

// One value per scalar kind, set on the full and the short form alike, with its text form.
std::vector<KindCase> ScalarCases() {
    // The expected texts show what the target kind does with the source value. pkChar5 cuts
    // "Schiene" to five characters. pkDate shows only the day of 40000.0. pkTime shows only the
    // fraction .75 of 40000.75, which is 0.75 × 24 = 18 hours. pkSingle takes a long-int source.
    // pkCardinal has no setter, so "0" is its starting text.
    return {
        {TPropertyKind::pkText, [](auto& p) { p.AssignValue(*MakeText("Wand €")); }, "Wand €"},
        {TPropertyKind::pkChar5, [](auto& p) { p.AssignValue(*MakeText("Schiene")); }, "Schie"},
        {TPropertyKind::pkChar100, [](auto& p) { p.AssignValue(*MakeText("Profil")); }, "Profil"},
        {TPropertyKind::pkDate, [](auto& p) { p.AssignValue(*MakeDate(40000.0)); }, "07/06/2009"},
        {TPropertyKind::pkTime, [](auto& p) { p.AssignValue(*MakeDate(40000.75)); }, "18:00:00"},
        {TPropertyKind::pkByte, [](auto& p) { p.AssignValue(*MakeLong(200)); }, "200"},
        {TPropertyKind::pkSmallInt, [](auto& p) { p.AssignValue(*MakeLong(-1234)); }, "-1234"},
        {TPropertyKind::pkLongInt, [](auto& p) { p.AssignValue(*MakeLong(-70000)); }, "-70000"},
        {TPropertyKind::pkSingle, [](auto& p) { p.AssignValue(*MakeLong(3)); }, "3"},
        {TPropertyKind::pkDouble, [](auto& p) { p.AssignValue(*MakeDouble(1.25e20)); }, "1.25E20"},
        {TPropertyKind::pkMoney, [](auto& p) { p.AssignValue(*MakeDouble(12.5)); }, "12.5"},
        {TPropertyKind::pkBoolean, [](auto& p) { p.AssignValue(*MakeBoolean(true)); }, "Ja"},
        {TPropertyKind::pkDateTime, [](auto& p) { p.AssignValue(*MakeDate(40000.75)); },
         "07/06/2009 18:00:00"},
        {TPropertyKind::pkCardinal, [](auto&) {}, "0"},
    };
}

// The same setter fills the full and the short property, so both forms must give identical text
// before and after the round trip.
TEST_F(PropertyKinds, EveryScalarKindRoundTripsFullAndShort) {
    TUniversalList list;
    TUniversalObject* node = list.Add(-2, 0, 0, "N");
    int32_t id = 1;
    // Ids count from 1 in table order, so a kind's full and short property share an id and the
    // second loop finds both with the same counter.
    for (const KindCase& c : ScalarCases()) {
        TPropertyObject* full = node->GetPropertyList().Add(id, "P" + std::to_string(id), c.Kind);
        // With no definition the short property gets no id of its own, which is why SetId gives it
        // the shared id right after.
        TPropertyObject_Short* shortProperty = node->GetShortPropertyList().Add(nullptr, c.Kind);
        // The kind name streamed into the failure message tells which table row failed to create a
        // property.
        ASSERT_TRUE(full && shortProperty) << GetPropertyKindName(c.Kind);
        shortProperty->SetId(id++);
        c.Set(*full);
        c.Set(*shortProperty);
        EXPECT_EQ(full->GetAsText(), c.Text) << GetPropertyKindName(c.Kind);
        EXPECT_EQ(shortProperty->GetAsText(), c.Text) << GetPropertyKindName(c.Kind);
    }
    // Saving the loaded list again must give the same bytes as the first save, so anything the
    // writer stores but the reader drops shows up as a byte difference.
    TMemoryStream first;
    ASSERT_TRUE(list.SaveToStream(first, false));
    TUniversalList loaded;
    ASSERT_TRUE(loaded.LoadFromStream(first));
    TMemoryStream second;
    ASSERT_TRUE(loaded.SaveToStream(second, false));
    EXPECT_EQ(first.Bytes(), second.Bytes());
    const TUniversalObject* back = loaded.GetItem(0);
    id = 1;
    for (const KindCase& c : ScalarCases()) {
        EXPECT_EQ(back->FindProperty(id)->GetAsText(), c.Text) << GetPropertyKindName(c.Kind);
        // Only the full property's kind is checked after the reload; for the short form the test
        // checks only its text.
        EXPECT_EQ(back->FindProperty(id)->Kind(), c.Kind);
        EXPECT_EQ(back->FindShortProperty(id)->GetAsText(), c.Text) << GetPropertyKindName(c.Kind);
        ++id;
    }
    // No warning or error may have been shown while any kind was set, saved or loaded.
    EXPECT_TRUE(Messages.empty()) << LastMessage();
}

// The full long-int range is symmetric, ±2147483647, so INT32_MIN lies one below the minimum. The
// setter returns false, keeps 7 and shows a warning, formatting both numbers with three decimals.
TEST_F(PropertyKinds, FullLongIntRangeRefusesTheSmallestInteger) {
    TPr_LongInt p(nullptr, 1, "L");
    EXPECT_EQ(p.GetTypedMin(), -2147483647);
    EXPECT_EQ(p.GetTypedMax(), 2147483647);
    p.SetTypedValue(7);
    EXPECT_FALSE(p.SetTypedValue(INT32_MIN));
    EXPECT_EQ(p.GetTypedValue(), 7);
    EXPECT_EQ(LastMessage(),
              "Der neue Wert (-2147483648.000) ist kleiner als der minimal erforderliche Wert von "
              "-2147483647.000. Der "
              "Wert wird nicht übernommen.");
    EXPECT_EQ(Messages.back().Type, TMsgDlgType::mtWarning);
}

// A short double with no definition takes any double, 1e308 included. Once the property is linked
// to a definition with the range 0 to 10, the definition's limits decide what it accepts.
TEST_F(PropertyKinds, ShortDoubleChecksOnlyAgainstItsDefinition) {
    TUniversalList list;
    TUniversalObject* node = list.Add(-2, 0, 0, "N");
    EXPECT_NE(node->SetShortDouble(1, 1e308), nullptr);
    EXPECT_EQ(node->ShortDouble(1), 1e308);

    // Adding kind pkDouble to the full list yields a TPr_Double, which the cast relies on to reach
    // SetValueAndRange.
    auto* definition =
        dynamic_cast<TPr_Double*>(node->GetPropertyList().Add(2, "Grenze", TPropertyKind::pkDouble));
    ASSERT_TRUE(definition->SetValueAndRange(5.0, 0.0, 10.0));
    auto* linked = dynamic_cast<TPr_Double_Short*>(
        node->GetShortPropertyList().Add(definition, TPropertyKind::pkDouble));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->Id(), 2);
    linked->SetTypedValue(4.0);
    // Clearing the flags first lets IsModified show that the refused 10.5 did not mark the
    // property changed.
    linked->ResetFlags();
    // SetShortDouble returns the property it found even though the range check refused the value,
    // which stays 4.0.
    EXPECT_EQ(node->SetShortDouble(2, 10.5), linked);
    EXPECT_EQ(linked->GetTypedValue(), 4.0);
    EXPECT_FALSE(linked->IsModified());
    EXPECT_EQ(
        LastMessage(),
        "Der neue Wert (10.500) ist größer als der maximal zulässige Wert von 10.000. Der Wert wird nicht "
        "übernommen.");
    // With range messages off, the refusal is silent but the setter still answers false.
    UsePolicy({.RangeMessages = false});
    Messages.clear();
    EXPECT_FALSE(linked->SetTypedValue(-1.0));
    EXPECT_TRUE(Messages.empty());
}

// Both GetAsText and the numbers in the range warning take the separator from the shared
// FormatSettings, which the fixture restores when the test ends.
TEST_F(PropertyKinds, NumbersFollowTheApplicationsDecimalSeparator) {
    FormatSettings().DecimalSeparator = ',';
    TPr_Double definition(nullptr, 1, "D");
    ASSERT_TRUE(definition.SetValueAndRange(1.5, 0.0, 10.0));
    EXPECT_EQ(definition.GetAsText(), "1,5");
    // The short value has no range of its own and checks 10.5 against the definition's 0 to 10.
    TPr_Double_Short value(nullptr, &definition);
    EXPECT_FALSE(value.SetTypedValue(10.5));
    EXPECT_EQ(
        LastMessage(),
        "Der neue Wert (10,500) ist größer als der maximal zulässige Wert von 10,000. Der Wert wird nicht "
        "übernommen.");
}

// The byte holds 3. A minimum of 5 or a maximum of 2 would shut out that value, so both setters
// refuse with an error. Each rfind(…, 0) == 0 checks that the message starts with the expected
// sentence. SetValueAndRange refuses a maximum below the minimum.
TEST_F(PropertyKinds, LimitSettersRefuseWithTheirMessages) {
    TPr_Byte byte(nullptr, 1, "B");
    byte.SetTypedValue(3);
    EXPECT_FALSE(byte.SetTypedMin(5));
    EXPECT_EQ(byte.GetTypedMin(), 0);
    EXPECT_EQ(LastMessage().rfind("Der neue Minimalwert ist größer als der aktuelle Wert.", 0), 0u);
    EXPECT_EQ(Messages.back().Type, TMsgDlgType::mtError);
    EXPECT_FALSE(byte.SetTypedMax(2));
    EXPECT_EQ(LastMessage().rfind("Der neue Maximalwert ist kleiner als der aktuelle Wert.", 0), 0u);
    EXPECT_FALSE(byte.SetValueAndRange(5, 10, 1));
    EXPECT_EQ(LastMessage(), "Der neue Maximalwert ist kleiner als der neue Minimalwert!");
    Messages.clear();
    // 300 lies outside the byte domain, so SetValue answers false, keeps 3 and shows no message.
    EXPECT_FALSE(byte.SetValue(300));
    EXPECT_EQ(byte.GetTypedValue(), 3);
    EXPECT_TRUE(Messages.empty());
}

// The real setters answer true only when the stored value equals the argument. 0.1 has no exact
// single, so the rounded float is stored and the setter answers false. 0.5 is exact, so it answers
// true.
TEST_F(PropertyKinds, RealSettersAnswerWhetherTheArgumentWasStoredExactly) {
    TPr_Single single(nullptr, 1, "S");
    EXPECT_FALSE(single.SetValue(0.1));
    EXPECT_EQ(single.GetTypedValue(), 0.1f);
    EXPECT_TRUE(single.SetValue(0.5));
    EXPECT_FALSE(single.SetValue(3.35e38));  // outside the single domain, nothing stored
    EXPECT_EQ(single.GetTypedValue(), 0.5f);

    // Money is held as an integer scaled by 10000. 1.23456 becomes 12345.6, which rounds to 12346;
    // the setter answers false, and GetValue reads the stored value back as 1.2346.
    TPr_Money money(nullptr, 2, "M");
    EXPECT_FALSE(money.SetValue(1.23456));
    EXPECT_EQ(money.GetTypedValue(), 12346);
    EXPECT_DOUBLE_EQ(money.GetValue(), 1.2346);
    EXPECT_TRUE(money.SetValue(2.5));
    EXPECT_FALSE(money.SetValue(12.00005));  // a tie rounds to even: 120000
    EXPECT_EQ(money.GetTypedValue(), 120000);
    // The largest amount is allowed by the domain test but does not fit 64 bits once scaled.
    EXPECT_FALSE(money.SetValue(922337203685477.5807));
    EXPECT_EQ(money.GetTypedValue(), 120000);
}

// The full fixed-length text cuts on every set, by characters: "Fassade" becomes "Fassa", and each
// two-byte umlaut counts as one character.
TEST_F(PropertyKinds, FixedLengthTextsCutOnSetButNotOnDefault) {
    TPr_CharN full(nullptr, 1, "C", TPropertyKind::pkChar5);
    full.SetText("Fassade");
    EXPECT_EQ(full.Text(), "Fassa");
    full.SetText("äöüßéèê");  // cut by characters, not bytes
    EXPECT_EQ(full.Text(), "äöüßé");

    TPr_Text definition(nullptr, 2, "D");
    definition.SetText("Bekleidung");
    // TakeDefault copies the definition's "Bekleidung" whole, even though it is longer than the
    // five-character limit.
    TPr_CharN_Short fixed(nullptr, &definition, TPropertyKind::pkChar5);
    fixed.TakeDefault();
    EXPECT_EQ(fixed.Text(), "Bekleidung");
    // Each emoji is two UTF-16 units, so three take six. The five-unit limit keeps two emojis
    // (four units) rather than half of the third.
    fixed.SetText("😀😀😀");  // never splits a surrogate pair
    EXPECT_EQ(fixed.Text(), "😀😀");
}

// CompareValue answers -1, 0 or 1 for the order of two values of the same kind, and -2 when a long
// int is compared with a double. The full TPr_Double answers -2 even when compared with itself.
TEST_F(PropertyKinds, CompareValueByKind) {
    TPr_LongInt_Short a(nullptr, nullptr), b(nullptr, nullptr);
    TPr_Double_Short x(nullptr, nullptr), y(nullptr, nullptr);
    x.SetTypedValue(1e-20);
    y.SetTypedValue(2e-20);
    EXPECT_EQ(a.CompareValue(x), -2);
    // 1e-20 and 2e-20 differ by less than the float comparison's tolerance, so they compare as
    // equal.
    EXPECT_EQ(x.CompareValue(y), 0);
    a.SetTypedValue(3);
    b.SetTypedValue(2);
    EXPECT_EQ(a.CompareValue(b), 1);
    EXPECT_EQ(b.CompareValue(a), -1);
    TPr_Boolean_Short t(nullptr, nullptr), f(nullptr, nullptr);
    t.SetBoolean(true);
    EXPECT_EQ(t.CompareValue(f), 1);
    EXPECT_EQ(f.CompareValue(t), -1);
    TPr_Text_Short s1(nullptr, nullptr), s2(nullptr, nullptr);
    s1.SetText("Anker");
    s2.SetText("Dübel");
    EXPECT_EQ(s1.CompareValue(s2), -1);
    TPr_Double full(nullptr, 1, "F");
    EXPECT_EQ(full.CompareValue(full), -2);
}

// In the default mode the date-time stores -60000.0 unchecked. After SetMode(4), a value below
// -53688.0 is refused with the usual minimum warning.
TEST_F(PropertyKinds, DateTimeChecksItsRangeOnStoreOnlyInMode4) {
    TPr_DateTime p(nullptr, 1, "T");
    EXPECT_TRUE(p.SetTypedValue(-60000.0));
    p.SetMode(4);
    EXPECT_FALSE(p.SetTypedValue(-60000.5));
    EXPECT_EQ(
        LastMessage(),
        "Der neue Wert (-60000.500) ist kleiner als der minimal erforderliche Wert von -53688.000. Der Wert "
        "wird nicht übernommen.");
}

// New date and time properties start from the pinned clock: the date from the day of kPinnedNow,
// the time from its 10:20:30 time of day.
TEST_F(PropertyKinds, DateDefaultsFollowTheClockAndTheDefinition) {
    TPr_Date date(nullptr, 1, "D");
    EXPECT_EQ(date.GetTypedValue(), DateOf(kPinnedNow));
    TPr_Time time(nullptr, 2, "T");
    EXPECT_NEAR(time.GetTypedValue(), EncodeTime(10, 20, 30, 0), 1e-9);

    // With bit 3 of the definition, today's date, lowered to a maximum of yesterday.
    ASSERT_TRUE(date.SetValueAndRange(36526.0, 36000.0, DateOf(kPinnedNow) - 1));
    TPr_Date_Short shortDate(nullptr, &date);
    // Without bit 3, TakeDefault copies the definition's value 36526.0.
    shortDate.TakeDefault();
    EXPECT_EQ(shortDate.GetTypedValue(), 36526.0);
    date.SetBitSet(1u << 3);
    shortDate.TakeDefault();
    EXPECT_EQ(shortDate.GetTypedValue(), DateOf(kPinnedNow) - 1);
}

// Documents create thousands of number properties; only the time kinds may ask the clock for
// their starting value.
TEST_F(PropertyKinds, OnlyTimeKindsReadTheClockWhenMade) {
    // SetClockSource returns the source it replaces, which is restored at the end. The counting
    // source shows that the three number properties do not read the clock, while the short
    // date-time reads it exactly once.
    int Reads = 0;
    const TClockSource Previous = SetClockSource([&Reads] {
        ++Reads;
        return kPinnedNow;
    });
    TPr_Double Number(nullptr, 1, "N");
    TPr_Single_Short Single(nullptr, nullptr);
    TPr_Double_Short Double(nullptr, nullptr);
    EXPECT_EQ(Reads, 0);
    TPr_DateTime_Short Stamp(nullptr, nullptr);
    EXPECT_EQ(Reads, 1);
    // The tolerance is one second, expressed as a fraction of a day.
    EXPECT_NEAR(Stamp.GetTypedValue(), kPinnedNow, 1.0 / 86400.0);
    SetClockSource(Previous);
}

// Date-time to date keeps only the whole day, 40000.0. A cardinal refuses a date-time, a double
// refuses a date and a text refuses a double, each by answering false. Assign, unlike AssignValue,
// throws EInvalidCast when a text is given to a double.
TEST_F(PropertyKinds, ValueTransferBetweenKinds) {
    TPr_Date_Short date(nullptr, nullptr);
    TPr_DateTime_Short dateTime(nullptr, nullptr);
    dateTime.SetTypedValue(40000.75);
    EXPECT_TRUE(date.AssignValue(dateTime));
    EXPECT_EQ(date.GetTypedValue(), 40000.0);
    TPr_Cardinal_Short cardinal(nullptr, nullptr);
    EXPECT_FALSE(cardinal.AssignValue(dateTime));
    TPr_Double_Short real(nullptr, nullptr);
    EXPECT_FALSE(real.AssignValue(date));
    TPr_Text_Short text(nullptr, nullptr);
    EXPECT_FALSE(text.AssignValue(real));
    EXPECT_THROW(real.Assign(text), EInvalidCast);
}

// Doubles print plainly down to 0.00001 and switch to exponent form at 1E-6 and at 1E15.
// 123456789012345.0 still prints in full, and 1/3 prints to 15 significant digits.
TEST_F(PropertyKinds, TextFormsPassThroughTheGetTextEvent) {
    TPr_Double d(nullptr, 1, "D");
    const std::pair<double, std::string> cases[] = {{0.0, "0"},
                                                    {1.5, "1.5"},
                                                    {-2.25, "-2.25"},
                                                    {0.00001, "0.00001"},
                                                    {0.000001, "1E-6"},
                                                    {1e15, "1E15"},
                                                    {123456789012345.0, "123456789012345"},
                                                    {1.0 / 3, "0.333333333333333"}};
    for (const auto& [value, text] : cases) {
        d.SetTypedValue(value);
        EXPECT_EQ(d.GetAsText(), text) << value;
    }
    // The handler gets the finished text by reference and may change it; here it appends a unit to
    // the last value set.
    d.OnGetText = [](const TCustomPropertyObject&, std::string& Text) { Text += " mm"; };
    EXPECT_EQ(d.GetAsText(), "0.333333333333333 mm");
}

}  // namespace
}  // namespace zeth
