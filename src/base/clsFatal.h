// Internal errors that the program cannot continue from.
#pragma once

// Prints the text to standard error and ends the process with a non-zero
// status. Used for violated internal invariants.
[[noreturn]] void FatalError(const char* text);

// An assertion that stays active in every build type: on failure the program
// stops with the given text.
#define BTH_ASSERT(condition, text)          \
    do {                                      \
        if (!(condition))                     \
            FatalError("Assertion failed: " text); \
    } while (0)
