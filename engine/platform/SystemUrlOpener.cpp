/*
 * Starts the opener program as a child process and remembers its id, so that the exit status can
 * be collected later without blocking the game. Launch first reaps children that have ended, then
 * spawns the new one; the destructor reaps once more. The browser build replaces both steps with
 * stubs.
 */
#include "engine/platform/SystemUrlOpener.h"

#include <string>
#include <system_error>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ; // handed on unchanged, so the opener finds the desktop session
#endif

namespace Engine {

SystemUrlOpener::SystemUrlOpener(Log& log, std::string program) : UrlOpener(log), _program(std::move(program)) {}

// Does not wait: an opener still running at this point carries on by itself.
SystemUrlOpener::~SystemUrlOpener() { ReapFinished(); }

#ifdef __EMSCRIPTEN__

bool SystemUrlOpener::Launch(std::string_view url) {
    Logger().Warning("Cannot open " + std::string(url) + ": there is no system opener in the browser build");
    return false;
}

void SystemUrlOpener::ReapFinished() {}

#else

namespace {

// Cleans up the spawn attributes whatever happens.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&_actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    ~SpawnActions() { posix_spawn_file_actions_destroy(&_actions); }
    posix_spawn_file_actions_t* Get() { return &_actions; }

private:
    posix_spawn_file_actions_t _actions{};
};

} // namespace

bool SystemUrlOpener::Launch(std::string_view url) {
    ReapFinished();
    // A string_view need not end in a NUL, which the argument list requires, so the address is
    // copied.
    std::string address(url);
    SpawnActions actions;
    // The opener must not read the game's terminal input.
    posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char* const argv[] = {_program.data(), address.data(), nullptr};
    pid_t child = 0;
    const int result = posix_spawnp(&child, _program.c_str(), actions.Get(), nullptr, argv, environ);
    // posix_spawnp returns the error number instead of setting errno, hence the error_code built
    // from result.
    if (result != 0) {
        Logger().Warning("Cannot open " + address + ": starting " + _program +
                         " failed: " + std::error_code(result, std::generic_category()).message());
        return false;
    }
    _running.push_back(child);
    return true;
}

void SystemUrlOpener::ReapFinished() {
    // With WNOHANG, waitpid gives 0 while the child still runs. An id means it was reaped and -1
    // that it cannot be waited for; both drop it from the list.
    std::erase_if(_running, [](int child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

#endif

} // namespace Engine
