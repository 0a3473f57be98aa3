// Turns a 3D preview in visible steps: one step of 22.5 degrees is spread over 8 ticks of 20 ms,
// and the steps taken are counted so the view stays within the range its page allows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

namespace zeth {

class TRotationControl {
  public:
    TRotationControl();
    ~TRotationControl();
    TRotationControl(const TRotationControl&) = delete;
    TRotationControl& operator=(const TRotationControl&) = delete;

    // One step to the left (Position + 1), unless a step is running or Position is MaxPosition.
    void RotateLeft();
    // One step to the right (Position - 1), unless a step is running or Position is MinPosition.
    void RotateRight();
    // Ends the running step where it is; Position keeps the step already counted.
    void Stop();
    // One timer tick: turns by Delta while ticks of the step are left, else stops.
    void Step();

    bool TimerEnabled() const;
    int32_t TimerInterval() const;

    int32_t SubSteps = 8;     // ticks per step
    double StepAngle = 22.5;  // degrees per step
    bool Busy = false;
    double Delta = 0;  // degrees per tick of the running step
    int32_t MinPosition = -4;
    int32_t MaxPosition = 4;
    // Bounds are compared for equality: a Position set outside the range moves on outwards.
    int32_t Position = 0;
    int32_t TickCount = 0;
    std::function<void(double Angle)> OnRotate;

  private:
    void Start(double StepDelta);

    std::unique_ptr<QTimer> Timer;
};

}  // namespace zeth
