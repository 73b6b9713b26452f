#pragma once

// The C++20 coroutine library types under their standard names. Toolchains whose library still
// ships them only as the Coroutines TS (the web build's libc++, compiled with -fcoroutines-ts)
// get them from <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
