#pragma once

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"

#include <cstddef>
#include <functional>
#include <utility>

namespace Core::Scripts::Fight {

// The listening side of an event: handlers can be added and removed, but only the event's owner
// can raise it. Handlers of a component are watched through its lifetime (see Engine::Event).
class EventSubscribers {
public:
    explicit EventSubscribers(Engine::Event& event) : _event(&event) {}

    template <class Owner>
    void Add(Owner* owner, void (Owner::*method)()) {
        _event->Add(owner, method);
    }
    template <class Owner>
    bool Remove(Owner* owner, void (Owner::*method)()) {
        return _event->Remove(owner, method);
    }
    Engine::Event::Token Add(std::function<void()> handler, Engine::LifeWatch watch = {}) {
        return _event->Add(std::move(handler), std::move(watch));
    }
    bool Remove(Engine::Event::Token token) { return _event->Remove(token); }

    std::size_t HandlerCount() const { return _event->HandlerCount(); }

private:
    Engine::Event* _event;
};

} // namespace Core::Scripts::Fight
