#include "BrowserStubs.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h> // what em_js.h uses without including it

#include <cstdlib>
#include <memory>

// Every stand-in keeps its state in globalThis.__hordeTest[name], a stack so that they
// nest: the top is the one in place, and each keeps the property descriptor it replaced.
// The enumerators' order in BrowserStubs.h is the numbering of the modes below.

// clang-format off
EM_JS(void, HordeTestReplaceGlobal, (const char* name, const char* owner), {
    var test = globalThis.__hordeTest = globalThis.__hordeTest || {};
    var target = UTF8ToString(owner) === "console" ? console : globalThis;
    var key = UTF8ToString(name);
    test.top = function(name) { return test[name][test[name].length - 1]; };
    test[key] = test[key] || [];
    test[key].push({ saved: Object.getOwnPropertyDescriptor(target, key), owner: target });
});

// Takes the newest entry off, so restores must run in the reverse order of the replacements, as
// they do for scoped objects.
EM_JS(void, HordeTestRestoreGlobal, (const char* name), {
    var key = UTF8ToString(name);
    var state = globalThis.__hordeTest[key].pop();
    if (state.saved) {
        // The whole descriptor goes back, so a property that was a getter is a getter again and
        // not a fixed value.
        Object.defineProperty(state.owner, key, state.saved);
    } else {
        // The owner had no such property of its own before, so even an undefined value must not be
        // left behind.
        delete state.owner[key];
    }
});

// The field of the stand-in in place, as JSON text from malloc.
EM_JS(char*, HordeTestRecordJson, (const char* name, const char* field), {
    var text = JSON.stringify(globalThis.__hordeTest.top(UTF8ToString(name))[UTF8ToString(field)]);
    var size = lengthBytesUTF8(text) + 1;
    var at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});

EM_JS(void, HordeTestInstallStorage, (int mode), {
    var state = globalThis.__hordeTest.top("localStorage");
    state.mode = mode;
    state.items = Object.create(null);
    state.writeAttempts = 0;
    var failure = function(message, name) {
        // Where DOMException is missing, a plain object with the same name and message takes its
        // place.
        return typeof DOMException === "function" ? new DOMException(message, name) : { name: name, message: message };
    };
    var has = function(key) { return Object.prototype.hasOwnProperty.call(state.items, key); };
    var storage = {
        getItem: function(key) { return has(String(key)) ? state.items[String(key)] : null; },
        setItem: function(key, value) {
            // Counted before the quota check, so refused writes count too.
            state.writeAttempts++;
            if (state.mode === 1) throw failure("The quota has been exceeded.", "QuotaExceededError");
            state.items[String(key)] = String(value);
        },
        removeItem: function(key) { delete state.items[String(key)]; }
    };
    Object.defineProperty(globalThis, "localStorage", {
        configurable: true,
        get: function() {
            // Thrown by the getter, before getItem or setItem is reached, so such a write is not
            // counted.
            if (state.mode === 2) throw failure("The operation is insecure.", "SecurityError");
            return state.mode === 3 ? undefined : storage;
        }
    });
});

EM_JS(void, HordeTestSetStorageMode, (int mode), { globalThis.__hordeTest.top("localStorage").mode = mode; });

// Writes to the items directly, so it neither throws when the storage is full nor adds to
// writeAttempts. The lengths are in bytes.
EM_JS(void, HordeTestPutItem, (const char* key, int keyLength, const char* value, int valueLength), {
    // Decoded whole: a value may hold NUL characters, where UTF8ToString would stop.
    var decode = function(at, length) { return new TextDecoder().decode(HEAPU8.slice(at, at + length)); };
    globalThis.__hordeTest.top("localStorage").items[decode(key, keyLength)] = decode(value, valueLength);
});

// The list and counters are set before the early return, so they read as empty and zero even with
// no navigator.
EM_JS(void, HordeTestInstallNavigator, (int present, int vibrate, int persist), {
    var state = globalThis.__hordeTest.top("navigator");
    state.vibrations = [];
    state.persistRequests = 0;
    state.persistRefusalsHandled = 0;
    if (!present) {
        delete globalThis.navigator;
        return;
    }
    var fake = {};
    var record = function(self, pattern) { state.vibrations.push({ pattern: pattern, onNavigator: self === fake }); };
    if (vibrate === 1) fake.vibrate = function(pattern) { record(this, pattern); return true; };
    if (vibrate === 2) fake.vibrate = function(pattern) { record(this, pattern); throw new TypeError("vibration is blocked"); };
    if (vibrate === 3) fake.vibrate = 20;
    if (persist === 1) {
        fake.storage = {
            persist: function() {
                state.persistRequests++;
                // A bare thenable that never settles: it calls neither callback and only notes
                // whether a rejection handler came as the second argument of then. It has no
                // catch.
                return {
                    then: function(onGranted, onRefused) {
                        if (typeof onRefused === "function") state.persistRefusalsHandled++;
                        return this;
                    }
                };
            }
        };
    }
    if (persist === 2) {
        fake.storage = { persist: function() { state.persistRequests++; throw new Error("persistence is not offered"); } };
    }
    Object.defineProperty(globalThis, "navigator", { configurable: true, writable: true, value: fake });
});

// Mode 0 removes the window, and mode 1 leaves one without open. Modes 2 and 3 both note the
// arguments first; then 2 returns null, as a browser does for a blocked pop-up, and 3 throws.
EM_JS(void, HordeTestInstallWindow, (int mode), {
    var state = globalThis.__hordeTest.top("window");
    state.opened = [];
    if (mode === 0) {
        delete globalThis.window;
        return;
    }
    var fake = {};
    var record = function(args) { state.opened.push(Array.prototype.slice.call(args)); };
    if (mode === 2) fake.open = function() { record(arguments); return null; };
    if (mode === 3) fake.open = function() { record(arguments); throw new Error("pop-ups are blocked"); };
    Object.defineProperty(globalThis, "window", { configurable: true, writable: true, value: fake });
});

// In mode 0 the property stays but holds undefined. Mode 2 throws without noting the call, so
// calls stays empty, unlike a throwing vibrate or open.
EM_JS(void, HordeTestInstallConsoleLog, (int mode), {
    var state = globalThis.__hordeTest.top("log");
    state.calls = [];
    var fake = undefined;
    if (mode === 1) fake = function() { state.calls.push(Array.prototype.slice.call(arguments)); };
    if (mode === 2) fake = function() { throw new Error("the console is gone"); };
    Object.defineProperty(console, "log", { configurable: true, writable: true, value: fake });
});
// clang-format on

namespace WebTest {

namespace {

nlohmann::json Record(const char* name, const char* field) {
    // The text was allocated with malloc on the JavaScript side, so it is released with free, even
    // if parse throws.
    const std::unique_ptr<char, decltype(&std::free)> text(HordeTestRecordJson(name, field), &std::free);
    return nlohmann::json::parse(text.get());
}

} // namespace

FakeLocalStorage::FakeLocalStorage(StorageMode mode) {
    // Has to come first: the install function looks up the top of the stack, which this call
    // pushes.
    HordeTestReplaceGlobal("localStorage", "globalThis");
    HordeTestInstallStorage(static_cast<int>(mode));
}

FakeLocalStorage::~FakeLocalStorage() { HordeTestRestoreGlobal("localStorage"); }

void FakeLocalStorage::SetMode(StorageMode mode) { HordeTestSetStorageMode(static_cast<int>(mode)); }

void FakeLocalStorage::Put(const std::string& key, const std::string& value) {
    HordeTestPutItem(key.data(), static_cast<int>(key.size()), value.data(), static_cast<int>(value.size()));
}

std::map<std::string, std::string> FakeLocalStorage::Items() const {
    return Record("localStorage", "items").get<std::map<std::string, std::string>>();
}

int FakeLocalStorage::WriteAttempts() const { return Record("localStorage", "writeAttempts").get<int>(); }

FakeNavigator::FakeNavigator(NavigatorShape shape) {
    HordeTestReplaceGlobal("navigator", "globalThis");
    HordeTestInstallNavigator(shape.present ? 1 : 0, static_cast<int>(shape.vibrate), static_cast<int>(shape.persist));
}

FakeNavigator::~FakeNavigator() { HordeTestRestoreGlobal("navigator"); }

nlohmann::json FakeNavigator::Vibrations() const { return Record("navigator", "vibrations"); }

int FakeNavigator::PersistRequests() const { return Record("navigator", "persistRequests").get<int>(); }

int FakeNavigator::PersistRefusalsHandled() const { return Record("navigator", "persistRefusalsHandled").get<int>(); }

FakeWindow::FakeWindow(OpenMode mode) {
    HordeTestReplaceGlobal("window", "globalThis");
    HordeTestInstallWindow(static_cast<int>(mode));
}

FakeWindow::~FakeWindow() { HordeTestRestoreGlobal("window"); }

nlohmann::json FakeWindow::Opened() const { return Record("window", "opened"); }

FakeConsoleLog::FakeConsoleLog(ConsoleLogMode mode) {
    // This one lives on console rather than globalThis; the owner is saved with the entry, so
    // restoring needs the name alone.
    HordeTestReplaceGlobal("log", "console");
    HordeTestInstallConsoleLog(static_cast<int>(mode));
}

FakeConsoleLog::~FakeConsoleLog() { HordeTestRestoreGlobal("log"); }

nlohmann::json FakeConsoleLog::Calls() const { return Record("log", "calls"); }

} // namespace WebTest
