/*
 * Drives the stepped rotation with a 20 ms timer. A rotate call stores the per-tick angle, marks
 * the control busy and starts the timer. Each timeout then hands that angle to OnRotate until
 * SubSteps ticks have passed, after which the control stops and resets the tick count.
 */
#include "pages/RotationControl.h"

#include <QTimer>

namespace zeth {

TRotationControl::TRotationControl() : Timer(std::make_unique<QTimer>()) {
    Timer->setInterval(20);
    QObject::connect(Timer.get(), &QTimer::timeout, [this] { Step(); });
}

TRotationControl::~TRotationControl() = default;

void TRotationControl::Start(double StepDelta) {
    Delta = StepDelta;
    Busy = true;
    Timer->start();
}

void TRotationControl::RotateLeft() {
    if (Busy || Position == MaxPosition) return;
    Start(StepAngle / SubSteps);
    // Position counts the step as soon as it starts, not when its last tick has run.
    ++Position;
}

void TRotationControl::RotateRight() {
    if (Busy || Position == MinPosition) return;
    Start(-StepAngle / SubSteps);
    --Position;
}

void TRotationControl::Stop() {
    Timer->stop();
    Busy = false;
    TickCount = 0;
}

void TRotationControl::Step() {
    if (TickCount < SubSteps) {
        if (OnRotate) OnRotate(Delta);
        ++TickCount;
    } else {
        Stop();
    }
}

bool TRotationControl::TimerEnabled() const {
    return Timer->isActive();
}
int32_t TRotationControl::TimerInterval() const {
    return Timer->interval();
}

}  // namespace zeth
