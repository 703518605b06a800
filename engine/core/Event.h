#pragma once

#include "engine/core/Lifetime.h"

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// An argument-less event. Raising it calls the handlers subscribed at the moment of
// the raise, in subscription order; changes made during a raise affect the next one.
// The same handler added twice is called twice. A handler whose owner has a lifetime
// (anything with `LifeWatch Watch() const`, such as a component) is skipped and
// dropped once the owner is gone, never called on freed memory.
class Event {
public:
    Event() = default;

    template <class Owner>
    void Add(Owner* owner, void (Owner::*method)()) {
        Add(owner, method, WatchOf(owner));
    }

    // Adds a handler bound to a member function, watched through `watch`.
    template <class Owner>
    void Add(Owner* owner, void (Owner::*method)(), LifeWatch watch) {
        _handlers.push_back({KeyOf(owner, method), [owner, method] { (owner->*method)(); }, std::move(watch)});
    }

    // Removes one subscription of this owner and member (the earliest), if any.
    template <class Owner>
    bool Remove(Owner* owner, void (Owner::*method)()) {
        return RemoveKey(KeyOf(owner, method));
    }

    // Anonymous handlers can be removed by the token they return.
    using Token = unsigned long long;
    Token Add(std::function<void()> handler, LifeWatch watch = {}) {
        const Token token = ++_nextToken;
        HandlerKey key{};
        std::memcpy(key.bytes.data(), &token, sizeof token);
        _handlers.push_back({key, std::move(handler), std::move(watch)});
        return token;
    }
    bool Remove(Token token) {
        HandlerKey key{};
        std::memcpy(key.bytes.data(), &token, sizeof token);
        return RemoveKey(key);
    }

    void Clear() { _handlers.clear(); }
    std::size_t HandlerCount() const { return _handlers.size(); }

    // The event itself may be destroyed by one of its handlers: nothing touches it after the
    // first call, so handlers of owners gone are dropped before the raise.
    void Raise() {
        std::erase_if(_handlers, [](const Handler& h) { return h.watch.Expired(); });
        const std::vector<Handler> snapshot = _handlers;
        for (const Handler& handler : snapshot) {
            if (!handler.watch.Expired()) {
                handler.call();
            }
        }
    }

private:
    struct HandlerKey {
        const void* owner = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        bool operator==(const HandlerKey& o) const { return owner == o.owner && bytes == o.bytes; }
    };
    struct Handler {
        HandlerKey key;
        std::function<void()> call;
        LifeWatch watch;
    };

    template <class Owner>
    static HandlerKey KeyOf(Owner* owner, void (Owner::*method)()) {
        static_assert(sizeof(method) <= sizeof(HandlerKey::bytes));
        HandlerKey key{};
        key.owner = owner;
        std::memcpy(key.bytes.data(), &method, sizeof method);
        return key;
    }

    template <class Owner>
    static LifeWatch WatchOf(Owner* owner) {
        if constexpr (requires { { owner->Watch() } -> std::convertible_to<LifeWatch>; }) {
            return owner->Watch();
        } else {
            return {};
        }
    }

    bool RemoveKey(const HandlerKey& key) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
            if (it->key == key) {
                _handlers.erase(it);
                return true;
            }
        }
        return false;
    }

    std::vector<Handler> _handlers;
    Token _nextToken = 0;
};

} // namespace Engine
