// Key navigation of the cell editors and the helpers of their value steps.
#include <gtest/gtest.h>

#include "objectstore/UniversalList.h"
#include "pages/EditLinks.h"
#include "project/Fassadenteil.h"

namespace zeth {
namespace {

// Up gives Previous, and Down, Return and keypad Enter give Next, but only without Shift, Control
// or Alt; Tab never moves. Lists keep Up and Down for themselves, and lists and dates ignore
// Return while their popup is open.
TEST(EditLinksTest, KeysMoveOnOnlyWhereTheControlAllowsIt) {
    using M = std::optional<TCellMove>;
    const auto Prev = M(TCellMove::Previous);
    const auto Next = M(TCellMove::Next);
    struct Case {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        TCellControl Control;
        bool Popup;
        M Expected;
    };
    const Case Cases[] = {
        {Qt::Key_Up, Qt::NoModifier, TCellControl::Text, false, Prev},
        {Qt::Key_Down, Qt::NoModifier, TCellControl::Text, false, Next},
        {Qt::Key_Return, Qt::NoModifier, TCellControl::Number, false, Next},
        {Qt::Key_Enter, Qt::KeypadModifier, TCellControl::Number, false, Next},
        {Qt::Key_Down, Qt::ShiftModifier, TCellControl::Text, false, std::nullopt},
        {Qt::Key_Return, Qt::ControlModifier, TCellControl::Text, false, std::nullopt},
        {Qt::Key_Up, Qt::AltModifier, TCellControl::Number, false, std::nullopt},
        {Qt::Key_Tab, Qt::NoModifier, TCellControl::Text, false, std::nullopt},
        // Lists: Up and Down choose in the list; Enter moves on only with the list closed.
        {Qt::Key_Up, Qt::NoModifier, TCellControl::List, false, std::nullopt},
        {Qt::Key_Down, Qt::NoModifier, TCellControl::List, false, std::nullopt},
        {Qt::Key_Return, Qt::NoModifier, TCellControl::List, false, Next},
        {Qt::Key_Return, Qt::NoModifier, TCellControl::List, true, std::nullopt},
        // A date cell only while its calendar is closed.
        {Qt::Key_Down, Qt::NoModifier, TCellControl::Date, false, Next},
        {Qt::Key_Return, Qt::NoModifier, TCellControl::Date, true, std::nullopt},
    };
    // The message names the key, control and popup state of a failing case.
    for (const Case& C : Cases)
        EXPECT_EQ(CellMoveOfKey(C.Key, C.Modifiers, C.Control, C.Popup), C.Expected)
            << "key " << C.Key << " control " << static_cast<int>(C.Control) << " popup " << C.Popup;
}

// Only the exact lowercase default is replaced by the type text; Default and other names stay as
// given.
TEST(EditLinksTest, NewTypeProposesTheTypeTextOnlyForAPartCalledDefault) {
    EXPECT_EQ(ProposedNameForType("default", "PI – section – middle support"), "PI – section – middle support");
    EXPECT_EQ(ProposedNameForType("My profile", "PI – section – middle support"), "My profile");
    EXPECT_EQ(ProposedNameForType("Default", "T"), "Default");
}

// Sliding types reset E to 0 and fixed types reset it to 100; L and U types set F to 20, and Z
// types set it to 0.
TEST(EditLinksTest, BracketOffsetsFollowTheNewType) {
    TUniversalList List;
    TWandhalter Bracket;
    Bracket.SetNode(List.Add(1, 0, 0, "B"));
    struct Case {
        TWandhalterType Type;
        int32_t E;
        int32_t F;
    };
    const Case Cases[] = {{TWandhalterType::LSliding, 0, 20}, {TWandhalterType::LFixed, 100, 20},
                          {TWandhalterType::USliding, 0, 20}, {TWandhalterType::UFixed, 100, 20},
                          {TWandhalterType::ZSliding, 0, 0},  {TWandhalterType::ZFixed, 100, 0}};
    // One bracket is reused for all six types, so each case starts from the state the previous
    // case left.
    for (const Case& C : Cases) {
        Bracket.SetBracketType(C.Type);
        // E and F are set to 55 first, so each reset must overwrite them.
        Bracket.SetE(55);
        Bracket.SetF(55);
        ResetBracketOffsets(Bracket);
        // Read the stored values: the getters raise values to type minimums.
        Bracket.SetBracketType(C.Type);
        TFassadenteil& Raw = Bracket;
        // The qualified TFassadenteil:: call skips any override in TWandhalter, even when the
        // getter is virtual.
        EXPECT_EQ(Raw.TFassadenteil::GetE(), C.E) << static_cast<int>(C.Type);
        EXPECT_EQ(Raw.TFassadenteil::GetF(), C.F) << static_cast<int>(C.Type);
    }
}

}  // namespace
}  // namespace zeth
