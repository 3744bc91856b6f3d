// The clock that paces the window's animations: the steady high-resolution
// clock, or a stepping clock that advances by a fixed amount at every read
// on top of the steady clock (for runs whose real clock only moves with a
// script), so an animation always ends and shows the same frames every time.
#pragma once

namespace ui {

class AnimationClock {
public:
    virtual ~AnimationClock() = default;
    // Seconds since any origin.
    virtual double seconds() = 0;
    // Lets the given time pass.
    virtual void wait_milliseconds(int milliseconds) = 0;
};

class SteadyAnimationClock : public AnimationClock {
public:
    double seconds() override;
    void wait_milliseconds(int milliseconds) override;
};

class SteppingAnimationClock : public AnimationClock {
public:
    explicit SteppingAnimationClock(double step_seconds) : m_step(step_seconds) {}
    double seconds() override;
    void wait_milliseconds(int milliseconds) override;
    double now() const { return m_now; }

private:
    double m_step;
    double m_now = 0;
};

}  // namespace ui
