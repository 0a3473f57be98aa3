// The rotation control driven tick by tick, as its timer would.
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "pages/RotationControl.h"

using namespace zeth;

namespace {

// Appends each angle passed to OnRotate. The constructor installs the handler, so the Recorder
// must exist before a rotation starts.
struct Recorder {
    explicit Recorder(TRotationControl& Control) {
        Control.OnRotate = [this](double Angle) { Angles.push_back(Angle); };
    }
    std::vector<double> Angles;
};

// Ticks until Busy clears, with a cap of 20 so that a control that keeps running cannot hang the
// test; a full step takes nine ticks.
void RunOut(TRotationControl& Control) {
    for (int i = 0; i < 20 && Control.Busy; ++i) Control.Step();
}

}  // namespace

TEST(RotationControl, OneStepIsEightTicksOfAnEighthAndTheNinthStops) {
    TRotationControl Control;
    Recorder Rotations(Control);
    // The timer has an interval of 20 and stays off until a rotation starts.
    EXPECT_EQ(Control.TimerInterval(), 20);
    EXPECT_FALSE(Control.TimerEnabled());

    Control.RotateLeft();
    EXPECT_TRUE(Control.Busy);
    EXPECT_TRUE(Control.TimerEnabled());
    // The position moves as soon as RotateLeft is called, before any tick.
    EXPECT_EQ(Control.Position, 1);
    for (int i = 0; i < 8; ++i) Control.Step();
    EXPECT_TRUE(Control.Busy);
    ASSERT_EQ(Rotations.Angles.size(), 8u);
    // Eight ticks of 2.8125 each add up to 22.5 per step.
    for (double Angle : Rotations.Angles) EXPECT_DOUBLE_EQ(Angle, 2.8125);

    // The ninth tick emits no angle. It clears Busy, turns the timer off and resets TickCount.
    Control.Step();
    EXPECT_FALSE(Control.Busy);
    EXPECT_FALSE(Control.TimerEnabled());
    EXPECT_EQ(Control.TickCount, 0);
    EXPECT_EQ(Rotations.Angles.size(), 8u);

    Control.RotateRight();
    RunOut(Control);
    EXPECT_EQ(Control.Position, 0);
    EXPECT_DOUBLE_EQ(Rotations.Angles.back(), -2.8125);
}

TEST(RotationControl, SecondClickDuringAStepIsIgnored) {
    TRotationControl Control;
    Recorder Rotations(Control);
    Control.RotateLeft();
    Control.Step();
    // While a step is still busy, both further calls are ignored. The position stays at 1, and
    // only the first step's eight angles arrive.
    Control.RotateLeft();
    Control.RotateRight();
    EXPECT_EQ(Control.Position, 1);
    RunOut(Control);
    EXPECT_EQ(Rotations.Angles.size(), 8u);
}

TEST(RotationControl, BoundsAreComparedForEquality) {
    struct Case {
        int Min, Position, Max;
        bool Left;  // RotateLeft, else RotateRight
        int Expected;
    };
    // A move is blocked only when the position equals the bound in that direction. A position set
    // outside the range keeps moving outwards, for example 6 with a maximum of 4 goes to 7.
    const Case Cases[] = {
        {0, 4, 4, true, 4},      // at the upper bound: nothing
        {0, 4, 4, false, 3},     // the other way still works
        {-2, -2, 2, false, -2},  // at the lower bound
        {0, 6, 4, true, 7},      // set outside the range: moves on outwards
        {0, -3, 4, false, -4},
    };
    for (const Case& C : Cases) {
        TRotationControl Control;
        Control.MinPosition = C.Min;
        Control.Position = C.Position;
        Control.MaxPosition = C.Max;
        if (C.Left)
            Control.RotateLeft();
        else
            Control.RotateRight();
        EXPECT_EQ(Control.Position, C.Expected)
            << C.Min << " " << C.Position << " " << C.Max << " " << C.Left;
        // Busy must be set exactly when the position changed.
        EXPECT_EQ(Control.Busy, C.Expected != C.Position);
    }
}

TEST(RotationControl, PartEditorsTurnTwoStepsEachWay) {
    TRotationControl Control;
    Control.MinPosition = 0;
    Control.Position = 2;
    Control.MaxPosition = 4;
    // Starting from 2 in the range 0 to 4, the third left turn is ignored at 4. The five right
    // turns end at 0, two below the start.
    for (int i = 0; i < 3; ++i) {
        Control.RotateLeft();
        RunOut(Control);
    }
    EXPECT_EQ(Control.Position, 4);
    for (int i = 0; i < 5; ++i) {
        Control.RotateRight();
        RunOut(Control);
    }
    EXPECT_EQ(Control.Position, 0);
}

TEST(RotationControl, StopKeepsTheCountedPositionAndTicksRunWithoutHandler) {
    // No Recorder is attached here, so the ticks run with OnRotate unset. Stop keeps the position
    // already counted, 1, and resets the tick count.
    TRotationControl Control;
    Control.RotateLeft();
    Control.Step();
    Control.Step();
    Control.Stop();
    EXPECT_FALSE(Control.Busy);
    EXPECT_FALSE(Control.TimerEnabled());
    EXPECT_EQ(Control.Position, 1);
    EXPECT_EQ(Control.TickCount, 0);
}

TEST(RotationControl, TheTimerDrivesTheSteps) {
    TRotationControl Control;
    Recorder Rotations(Control);
    Control.RotateLeft();
    // qWaitFor runs the event loop, so the control's own timer fires the ticks; it gives up after
    // 5000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Control.Busy; }, 5000));
    EXPECT_EQ(Rotations.Angles.size(), 8u);
}
