#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class TweenManager;

// A timeline of steps: tweens placed at times, and callbacks. The sequence drives
// its tweens itself; a tween's start value is read when the sequence reaches it.
// Callbacks fire when the playhead passes them going forward (so each loop of a
// restarting sequence fires them again, a yoyo's backward pass does not). Steps
// that reach their end report their own completion. A step so long that it passes
// whole loops of the sequence plays the loop it ends in; the loops skipped over
// fire nothing.
class Sequence final : public Tween {
public:
    explicit Sequence(TweenManager& manager) : _manager(manager) {}

    TweenManager& Manager() const { return _manager; }

    // Building is allowed until the sequence is stepped or put in another sequence.
    void RequireEditable(const char* operation) const;
    // Nothing can follow a step that never ends.
    void RequireFiniteEnd(const char* operation) const;
    static void RequireTime(double time, const char* operation, const char* what);
    // After everything placed so far.
    void Append(std::unique_ptr<Tween> step);
    // At the start of the step most recently appended or joined, or of the latest
    // interval or callback appended (0 for an empty sequence).
    void Join(std::unique_ptr<Tween> step);
    void Insert(double time, std::unique_ptr<Tween> step);
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(double time, std::function<void()> callback);

    // A sequence has no ease of its own; each step plays with its own.
    void SetEase(Ease ease) override;
    double LoopDuration() const override { return _duration; }
    void KillOwnedBy(const void* owner, bool complete) override;

private:
    struct Entry {
        double start;
        double end;
        std::unique_ptr<Tween> tween;    // or, when null,
        std::function<void()> callback;  // a callback at start
    };

    void Place(double start, std::unique_ptr<Tween> step, const char* operation);
    void PlaceCallback(double time, std::function<void()> callback, const char* operation);

    void OnBegin() override {}
    void MoveContent(double from, double to) override;
    void JumpContent(double to) override;
    void CompleteEndless() override;
    void VisitForward(double from, double to);
    void VisitBackward(double from, double to);
    void CollectBreakpoints(double low, double high);

    TweenManager& _manager; // owns this sequence
    std::vector<Entry> _entries;
    std::vector<double> _breakpoints;
    double _duration = 0.0;
    double _lastStart = 0.0;
    double _content = Before;
};

} // namespace Engine
