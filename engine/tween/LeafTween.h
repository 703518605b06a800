#pragma once

#include "engine/tween/Tween.h"

namespace Engine {

// A tween that turns its progress through a loop (0 to 1, eased) into one value
// and hands it to its setter.
class LeafTween : public Tween {
public:
    void SetEase(Ease ease) override;
    double LoopDuration() const override { return _duration; }

protected:
    // operation names the call that made the tween, for the error on a bad duration.
    LeafTween(double duration, const char* operation);

    // eased is 0 at the start and 1 at the end of a pass, exactly.
    virtual void Apply(float eased) = 0;

private:
    void MoveContent(double from, double to) override;
    void JumpContent(double to) override;
    void CompleteEndless() override;
    void Render(double content);

    double _duration;
    Ease _ease = DefaultEase;
};

} // namespace Engine
