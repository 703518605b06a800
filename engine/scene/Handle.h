#pragma once

#include "engine/core/Lifetime.h"

#include <stdexcept>
#include <string>

namespace Engine {

// A checked weak reference to a scene object or component, safe to keep across frames:
// Get() answers nullptr once the target has been destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : _target(target), _watch(target ? target->Watch() : LifeWatch()) {} // NOLINT: implicit by design
    Handle(T& target) : Handle(&target) {}                                                  // NOLINT: implicit by design

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {} // NOLINT: implicit upcast

    T* Get() const { return _target != nullptr && !_watch.Expired() ? _target : nullptr; }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }

    // Dereferencing a dead handle is a programming error, reported rather than undefined.
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }

    void Reset() { *this = Handle(); }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T& Deref() const {
        T* target = Get();
        if (target == nullptr) {
            throw std::logic_error("use of a destroyed or empty handle");
        }
        return *target;
    }

    T* _target = nullptr;
    LifeWatch _watch;
};

} // namespace Engine
