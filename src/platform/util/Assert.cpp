/*
 * Prints the failed check to stderr, flushes it and aborts, so control never returns.
 */
#include "platform/util/Assert.h"

#include <cstdio>
#include <cstdlib>

void Stomp_Assert_Failed(const char* condition, const char* message, const char* file, int line)
{
    std::fprintf(stderr, "stomp: %s:%d: %s (%s is false)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}
