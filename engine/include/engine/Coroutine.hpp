#pragma once
// The C++20 coroutine library types under their standard names. Standard
// libraries that predate the <coroutine> header (the browser build's) ship
// the same types in <experimental/coroutine>; they are brought into std here
// so the compiler finds them where the standard puts them, and no other file
// needs to know.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// The compiler still notes, at every coroutine, that the experimental types
// are on their way out; in this configuration they are all there is.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
