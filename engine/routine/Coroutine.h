#pragma once

// The coroutine library under one name: g++ 12 ships <coroutine>, while the web build's
// libc++ 13 only has <experimental/coroutine> (clang also wants
// -Wno-deprecated-experimental-coroutine there).
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace Engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace Engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace Engine::coro
#else
#error "Timed routines need <coroutine> or <experimental/coroutine>"
#endif
