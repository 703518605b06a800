#pragma once

#include "engine/platform/Log.h"

#include <string_view>

namespace Engine {

// Opens a web address in the player's browser. Every opener applies the same check
// first (see WebAddressCheck): a refused address is logged as a warning and never
// reaches the backend.
class UrlOpener {
public:
    explicit UrlOpener(Log& log) : _log(log) {}
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;
    virtual ~UrlOpener() = default;

    // True when the address was accepted and handed on.
    bool Open(std::string_view url);

protected:
    // Called with checked addresses only.
    virtual bool Launch(std::string_view url) = 0;
    Log& Logger() const { return _log; }

private:
    Log& _log;
};

} // namespace Engine
