#pragma once

#include "engine/routine/Coroutine.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/RoutineWait.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/routine/WaitForRealSeconds.h"
#include "engine/routine/WaitForSeconds.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace Engine {

// A timed routine: the return type of a coroutine body such as
//   Routine Blink(Light& light) { while (true) { co_await WaitForSeconds{0.5f}; light.Toggle(); } }
// The body does not run until a RoutineScheduler starts it. A Routine owns its coroutine
// frame: destroying it frees the frame and every child routine the body is awaiting.
//
// A body may await WaitForSeconds, WaitForRealSeconds, WaitForEndOfFrame, NextFrame, or
// another Routine (`co_await Child()`): the child runs as part of this routine, this one
// resumes when the child finishes, and an exception the child lets out is thrown at the
// co_await. Anything else is a compile error, so every suspension has a wait the scheduler
// understands.
class Routine {
public:
    class promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // False for a default-constructed or moved-from routine.
    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return _handle && _handle.done(); }

private:
    friend class RoutineScheduler;

    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) {
            std::exchange(_handle, {}).destroy();
        }
    }

    // For the scheduler, on a routine it started (the outermost one).
    void Resume();
    RoutineWait TakeWait();
    std::exception_ptr TakeException();
    void Cancel();

    Handle _handle;
};

class Routine::promise_type {
public:
    // The await_suspend functions below are kept out of line: clang 14 (the web build) crashes
    // splitting a coroutine whose if/else branches await with inlined, differing suspends.

    // Suspends the awaiting frame and records its wait on the outermost routine.
    struct WaitAwaiter {
        RoutineWait wait;
        bool await_ready() const noexcept { return false; }
        [[gnu::noinline]] void await_suspend(Handle awaiting) const noexcept {
            awaiting.promise().Outermost()._wait = wait;
        }
        void await_resume() const noexcept {}
    };

    // Hands the awaiting frame's place to a child routine until the child finishes.
    // Control passes through Routine::Resume rather than by a direct transfer, which the web
    // build's compiler cannot do without the wasm tail-call feature.
    struct ChildAwaiter {
        Routine child;
        bool await_ready() const noexcept { return child.Done(); }
        [[gnu::noinline]] void await_suspend(Handle awaiting) const noexcept {
            promise_type& outermost = awaiting.promise().Outermost();
            if (outermost._cancelled) {
                return; // stopped: the child never starts
            }
            promise_type& inner = child._handle.promise();
            inner._parent = awaiting;
            inner._outermost = &outermost;
            outermost.HandOver(child._handle);
        }
        void await_resume() const {
            if (std::exception_ptr error = child._handle.promise()._exception) {
                std::rethrow_exception(error);
            }
        }
    };

    // A finished child hands control back to its parent; the outermost routine stays
    // suspended at its end for the scheduler to see.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        [[gnu::noinline]] void await_suspend(Handle finishing) const noexcept {
            promise_type& self = finishing.promise();
            if (!self._parent) {
                return;
            }
            promise_type& outermost = self.Outermost();
            if (outermost._cancelled) {
                // The routine was stopped: its parent never resumes, but a failure still surfaces.
                if (self._exception && !outermost._exception) {
                    outermost._exception = self._exception;
                }
                return;
            }
            outermost.HandOver(self._parent);
        }
        void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { _exception = std::current_exception(); }

    WaitAwaiter await_transform(WaitForSeconds wait) const noexcept {
        return {{RoutineWaitKind::ScaledSeconds, wait.Seconds()}};
    }
    WaitAwaiter await_transform(WaitForRealSeconds wait) const noexcept {
        return {{RoutineWaitKind::RealSeconds, wait.Seconds()}};
    }
    WaitAwaiter await_transform(WaitForEndOfFrame) const noexcept { return {{RoutineWaitKind::EndOfFrame, 0.0}}; }
    WaitAwaiter await_transform(NextFrame) const noexcept { return {{RoutineWaitKind::NextFrame, 0.0}}; }
    ChildAwaiter await_transform(Routine child) const;
    template <class Other>
    void await_transform(Other&&) const = delete; // only the waits above can suspend a routine

private:
    friend class Routine;

    promise_type& Outermost() { return _outermost != nullptr ? *_outermost : *this; }
    void HandOver(Handle next) {
        _innermost = next;
        _handedOver = true;
    }

    Handle _parent;                     // the routine awaiting this one, if it is a child
    promise_type* _outermost = nullptr; // set on children: the routine the scheduler resumes
    Handle _innermost;                  // outermost only: the frame to resume (null: itself)
    RoutineWait _wait;                  // outermost only: what the innermost frame waits for
    bool _handedOver = false;           // outermost only: suspended only to switch frames
    bool _cancelled = false;            // outermost only: stopped, never continue it
    std::exception_ptr _exception;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) const {
    if (!child.Valid()) {
        throw std::invalid_argument("co_await of an empty Routine (default-constructed or moved from)");
    }
    return {std::move(child)};
}

inline void Routine::Resume() {
    // Local copies: the body may start routines and so move this Routine object while it runs.
    const Handle outermost = _handle;
    promise_type& state = outermost.promise();
    do {
        state._handedOver = false;
        Handle target = state._innermost ? state._innermost : outermost;
        target.resume();
    } while (state._handedOver);
}

inline RoutineWait Routine::TakeWait() { return std::exchange(_handle.promise()._wait, RoutineWait{}); }

inline std::exception_ptr Routine::TakeException() { return std::exchange(_handle.promise()._exception, nullptr); }

inline void Routine::Cancel() { _handle.promise()._cancelled = true; }

} // namespace Engine
