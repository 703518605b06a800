#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The page's local storage, reached through JavaScript. A browser may have none, refuse
// access (private mode, blocked site data: a SecurityError even on looking) or run out of
// room (QuotaExceededError); every call catches what the browser throws and answers with
// a status instead, so nothing here ever stops the game.
// Keys and values are UTF-8 text without NUL characters (JSON text never holds one).
class LocalStorage {
public:
    enum class Status { Done, Missing, Unavailable, Full };

    struct Answer {
        Status status = Status::Done;
        std::string text; // the value read; otherwise what the browser said went wrong
    };

    // Done with the value, Missing when the key holds nothing, Unavailable.
    static Answer Read(std::string_view key);
    // Done, Unavailable or Full.
    static Answer Write(std::string_view key, std::string_view value);
    // Done or Unavailable; removing a missing key is done.
    static Answer Remove(std::string_view key);

    // Asks the browser not to evict the page's storage when space runs low. Fire and
    // forget: it never waits for the answer and never fails.
    static void RequestPersistence();
};

} // namespace Engine
