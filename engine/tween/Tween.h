#pragma once

#include "engine/core/Lifetime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

#include <functional>
#include <limits>

namespace Engine {

class Sequence;

// One timed animation, owned by a TweenManager or by the Sequence that drives it.
// Its timeline is a delay followed by its loops. Each loop plays the content (a
// value's progress from 0 to 1, or a sequence's steps); a yoyo loop plays it
// backwards every second time. Completion is reported when the playhead reaches the
// end of the last loop going forward. A killed tween never calls back.
class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    Tween(Tween&&) = delete;
    Tween& operator=(Tween&&) = delete;

    // Delay and loops shape the timeline, so they are fixed once the tween has been
    // stepped or put in a sequence.
    void SetDelay(double seconds);
    void SetLoops(int count, LoopType type); // count -1 loops forever
    virtual void SetEase(Ease ease) = 0;
    void SetUnscaled(bool unscaled);
    void SetOnComplete(std::function<void()> callback);
    // An expired target kills the tween, silently, before it touches anything again.
    void SetTarget(LifeWatch target);
    void SetOwner(const void* owner);

    bool Unscaled() const { return _unscaled; }
    const void* Owner() const { return _owner; }
    Sequence* Parent() const { return _parent; }
    bool Stepped() const { return _stepped; }
    bool Begun() const { return _begun; }

    virtual double LoopDuration() const = 0;
    // Delay plus every loop; infinity for a tween that never ends.
    double TotalDuration() const;

    // Neither finished nor killed, and not inside a sequence that is.
    bool IsActive() const;
    LifeWatch Watch() const { return _life.Watch(); }

    // Moves the playhead forward by delta seconds (a tween the manager drives).
    void Step(double delta);
    // Moves the playhead to a position on the timeline, either way, rendering the
    // content; reaching the end going forward reports completion. Positions below
    // zero lie before the start.
    void PlayTo(double position);
    // Repositions and renders without any callback (a sequence rewinding or skipping).
    void JumpTo(double position);
    // Ends the tween. With complete it first goes to its end and reports completion
    // (a tween that never ends goes to the end of a forward pass). Asked from inside
    // the tween's own step, the completion happens as that step returns.
    void Kill(bool complete);
    // Kills this tween if owner owns it; a sequence also looks through its steps.
    virtual void KillOwnedBy(const void* owner, bool complete);

    // Called by the sequence that takes this tween over.
    void AttachTo(Sequence& parent) { _parent = &parent; }

protected:
    Tween() = default;

    // Content time within one loop runs from 0 to LoopDuration(); Before means
    // ahead of the start (not begun yet, or where a backward pass ends).
    static constexpr double Before = -std::numeric_limits<double>::infinity();

    virtual void OnBegin() = 0;                           // reads the start values
    virtual void MoveContent(double from, double to) = 0; // plays within one pass
    virtual void JumpContent(double to) = 0;              // renders, without callbacks
    virtual void CompleteEndless() = 0;                   // renders the end of a forward pass

    void RequireNotBegun(const char* operation) const;

private:
    enum class State { Playing, Finished, Killed };
    struct Cursor {
        double loop;
        double content;
        bool forward;
    };
    class BusyScope;

    Cursor Locate(double position) const;
    Cursor LocateFromCursor(double position) const;
    bool PassForward(double loop) const;
    void Travel(const Cursor& from, const Cursor& to);
    void CompleteNow();
    void ReportCompletion();
    bool HonourCompleteRequest();
    bool TargetAlive();
    void End(State state);
    void RequireTimingOpen(const char* operation) const;

    Lifetime _life;
    LifeWatch _target;
    std::function<void()> _onComplete;
    const void* _owner = nullptr;
    Sequence* _parent = nullptr; // the owner of this tween, when in a sequence
    double _delay = 0.0;
    double _position = 0.0;
    Cursor _cursor{0.0, Before, true}; // where _position is, once begun
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    State _state = State::Playing;
    bool _unscaled = false;
    bool _stepped = false;
    bool _begun = false;
    bool _passComplete = false;
    bool _busy = false;
    bool _completeRequested = false;
};

} // namespace Engine
