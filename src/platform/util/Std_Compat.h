#pragma once

// The few C++20 library pieces that not every standard library the game builds with has yet
// (the web toolchain's is older than the desktop's); each falls back to what the compiler
// itself offers, with the same meaning.

#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

namespace Std_Compat
{
// std::bit_cast.
template <class To, class From> constexpr To Bit_Cast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From));
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// The coroutine handle and awaiters of <coroutine>, or of its forerunner.
#if __has_include(<coroutine>)
template <class P = void> using Coroutine_Handle = std::coroutine_handle<P>;
using Suspend_Always = std::suspend_always;
#else
template <class P = void> using Coroutine_Handle = std::experimental::coroutine_handle<P>;
using Suspend_Always = std::experimental::suspend_always;
#endif
} // namespace Std_Compat

// constinit for a vector where its constructor is constexpr; elsewhere the empty vector is
// made before main() all the same, zero-filled as it already was.
#if defined(__cpp_lib_constexpr_vector)
#define STOMP_CONSTINIT_VECTOR constinit
#else
#define STOMP_CONSTINIT_VECTOR
#endif
