/*
 * Flushes explicitly, since _Exit skips destructors, exit handlers and stream flushing.
 */
#include "base/clsFatal.h"

#include <cstdio>
#include <cstdlib>

void FatalError(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
    std::fflush(stdout);
    std::_Exit(EXIT_FAILURE);
}
