#pragma once

#include <memory>

namespace Engine {

// Watches whether an object still exists. A default-constructed watch watches
// nothing and never expires (for owners such as services that outlive their users).
class LifeWatch {
public:
    LifeWatch() = default;
    explicit LifeWatch(std::weak_ptr<const void> token) : _token(std::move(token)), _watching(true) {}

    bool Expired() const { return _watching && _token.expired(); }
    bool Watching() const { return _watching; }

private:
    std::weak_ptr<const void> _token;
    bool _watching = false;
};

// Owned by an object that others refer to across frames; End() (or destruction)
// makes every LifeWatch taken from it report Expired().
class Lifetime {
public:
    Lifetime() : _token(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {} // a copy is a new life
    Lifetime& operator=(const Lifetime&) { return *this; }
    Lifetime(Lifetime&&) = delete;
    Lifetime& operator=(Lifetime&&) = delete;
    ~Lifetime() = default;

    LifeWatch Watch() const { return _token ? LifeWatch(_token) : ExpiredWatch(); }
    void End() { _token.reset(); }
    bool Ended() const { return _token == nullptr; }

private:
    static LifeWatch ExpiredWatch() { return LifeWatch(std::weak_ptr<const void>()); }
    std::shared_ptr<const void> _token;
};

} // namespace Engine
