#include "engine/web/LocalStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h> // what em_js.h uses without including it

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

// One way into local storage for the three operations, so that every one of them guards,
// catches and describes failures alike. The numbers are those of Operation and of the
// status: 0 done, 1 missing, 2 unavailable, 3 full. Text (the value read or the failure)
// comes back through *text as UTF-8 from the module's malloc, exported in every build with
// exceptions (ours always has them), or null when it could not be handed over; *textLength is
// its length in bytes, since a stored value may hold a NUL character.
// clang-format off
EM_JS(int, HordeWebStorage, (int operation, const char* key, int keyLength, const char* value, int valueLength,
                             char** text, int* textLength), {
    var hand = function(message) {
        if (typeof _malloc !== "function") return;
        var size = lengthBytesUTF8(message) + 1;
        var at = _malloc(size);
        if (at) stringToUTF8(message, at, size);
        HEAP32[text >> 2] = at;
        HEAP32[textLength >> 2] = at ? size - 1 : 0;
    };
    var describe = function(error) {
        try {
            if (error && typeof error === "object") {
                var name = error.name ? String(error.name) : "Error";
                return error.message ? name + ": " + String(error.message) : name;
            }
            return String(error);
        } catch (ignored) {
            return "an error that cannot be described";
        }
    };
    var isQuota = function(error) {
        try {
            return !!error && (error.name === "QuotaExceededError" || error.name === "NS_ERROR_DOM_QUOTA_REACHED" ||
                               error.code === 22 || error.code === 1014);
        } catch (ignored) {
            return false;
        }
    };
    HEAP32[text >> 2] = 0;
    HEAP32[textLength >> 2] = 0;
    try {
        /* The getter itself throws where the browser refuses access. */
        if (typeof localStorage === "undefined" || localStorage === null || typeof localStorage.getItem !== "function" ||
            typeof localStorage.setItem !== "function" || typeof localStorage.removeItem !== "function") {
            hand("the browser has no local storage");
            return 2;
        }
        /* Decoded whole: a damaged save set aside may hold NUL characters, where UTF8ToString stops. */
        var decode = function(at, length) { return new TextDecoder().decode(HEAPU8.subarray(at, at + length)); };
        var name = decode(key, keyLength);
        if (operation === 0) {
            var stored = localStorage.getItem(name);
            if (stored === null || stored === undefined) return 1;
            hand(String(stored));
            return 0;
        }
        if (operation === 1) {
            localStorage.setItem(name, decode(value, valueLength));
            return 0;
        }
        localStorage.removeItem(name);
        return 0;
    } catch (error) {
        hand(describe(error));
        return operation === 1 && isQuota(error) ? 3 : 2;
    }
});

// The promise is given a rejection handler so that a refusal is never an unhandled rejection.
EM_JS(void, HordeWebRequestPersistentStorage, (), {
    try {
        if (typeof navigator === "undefined" || navigator === null || !navigator.storage ||
            typeof navigator.storage.persist !== "function") {
            return;
        }
        var pending = navigator.storage.persist();
        if (pending && typeof pending.then === "function") pending.then(undefined, function() {});
    } catch (ignored) {
    }
});
// clang-format on

namespace Engine {

namespace {

enum class Operation { Read, Write, Remove };

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

LocalStorage::Answer Call(Operation operation, std::string_view key, std::string_view value = {}) {
    char* handed = nullptr;
    int handedLength = 0;
    const int status = HordeWebStorage(static_cast<int>(operation), key.data(), static_cast<int>(key.size()),
                                       value.data(), static_cast<int>(value.size()), &handed, &handedLength);
    const std::unique_ptr<char, FreeText> text(handed);
    switch (status) {
    case 0:
        if (operation == Operation::Read && !text) {
            // The value is there but could not be copied over: not the same as an empty save.
            return {LocalStorage::Status::Unavailable, "the value could not be handed to the game"};
        }
        return {LocalStorage::Status::Done,
                text ? std::string(text.get(), static_cast<std::size_t>(handedLength)) : std::string()};
    case 1: return {LocalStorage::Status::Missing, {}};
    case 3: return {LocalStorage::Status::Full, text ? text.get() : "the storage is full"};
    default: return {LocalStorage::Status::Unavailable, text ? text.get() : "the storage cannot be reached"};
    }
}

} // namespace

LocalStorage::Answer LocalStorage::Read(std::string_view key) { return Call(Operation::Read, key); }

LocalStorage::Answer LocalStorage::Write(std::string_view key, std::string_view value) {
    return Call(Operation::Write, key, value);
}

LocalStorage::Answer LocalStorage::Remove(std::string_view key) { return Call(Operation::Remove, key); }

void LocalStorage::RequestPersistence() { HordeWebRequestPersistentStorage(); }

} // namespace Engine
