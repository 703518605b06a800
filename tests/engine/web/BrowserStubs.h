#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

// Stand-ins for the browser objects node lacks. Each puts its object on globalThis for
// its own life and puts back whatever was there before, so cases cannot leak into each
// other. What the game did to them is read back as JSON.
namespace WebTest {

enum class StorageMode {
    Working,  // a plain map
    Full,     // reads work; every setItem throws a QuotaExceededError DOMException
    Refusing, // touching localStorage at all throws a SecurityError, as in private mode
    Absent,   // no localStorage
};

class FakeLocalStorage {
public:
    explicit FakeLocalStorage(StorageMode mode = StorageMode::Working);
    FakeLocalStorage(const FakeLocalStorage&) = delete;
    FakeLocalStorage& operator=(const FakeLocalStorage&) = delete;
    ~FakeLocalStorage();

    void SetMode(StorageMode mode);
    // Behind the game's back, whatever the mode.
    void Put(const std::string& key, const std::string& value);
    std::map<std::string, std::string> Items() const;
    int WriteAttempts() const;
};

enum class VibrateMode { Absent, Records, Throws, NotAFunction };
enum class PersistMode { Absent, Records, Throws };

struct NavigatorShape {
    bool present = true;
    VibrateMode vibrate = VibrateMode::Records;
    PersistMode persist = PersistMode::Records;
};

class FakeNavigator {
public:
    explicit FakeNavigator(NavigatorShape shape = {});
    FakeNavigator(const FakeNavigator&) = delete;
    FakeNavigator& operator=(const FakeNavigator&) = delete;
    ~FakeNavigator();

    // One {"pattern": ..., "onNavigator": bool} per call, also for a vibrate that throws.
    nlohmann::json Vibrations() const;
    int PersistRequests() const;
    // How many of the answers to persist() were given a rejection handler.
    int PersistRefusalsHandled() const;
};

enum class OpenMode { NoWindow, NoOpen, Records, Throws };

class FakeWindow {
public:
    explicit FakeWindow(OpenMode mode);
    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;
    ~FakeWindow();

    // The arguments of each window.open call, also for one that throws.
    nlohmann::json Opened() const;
};

enum class ConsoleLogMode { Absent, Records, Throws };

class FakeConsoleLog {
public:
    explicit FakeConsoleLog(ConsoleLogMode mode = ConsoleLogMode::Records);
    FakeConsoleLog(const FakeConsoleLog&) = delete;
    FakeConsoleLog& operator=(const FakeConsoleLog&) = delete;
    ~FakeConsoleLog();

    // The arguments of each console.log call.
    nlohmann::json Calls() const;
};

} // namespace WebTest
