#pragma once

// Checks for our own bugs at the engine's entry points (never for bad content or save data,
// which are answered with errors). On in debug, sanitizer and development builds
// (STOMP_ENABLE_ASSERTS); a failed check names the file and line and stops the program.
#if defined(STOMP_ENABLE_ASSERTS)
#define STOMP_ASSERT(condition, message)                                                                     \
    ((condition) ? (void)0 : ::Stomp_Assert_Failed(#condition, message, __FILE__, __LINE__))
#else
#define STOMP_ASSERT(condition, message) ((void)0)
#endif

[[noreturn]] void Stomp_Assert_Failed(const char* condition, const char* message, const char* file, int line);
