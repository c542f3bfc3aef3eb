// Where the program's start spends its time: named stamps on the steady
// clock, taken as the start passes each step (main entered, toolkit up,
// windows built, first paint, first idle). A stamp costs a clock read, so
// they are always taken; the start-up report lists them when asked for.
#pragma once

#include <string>
#include <utility>
#include <vector>

class StartupPhases_cls {
public:
    // Records `name` (a string literal) now. Only the first stamp of a name
    // counts, so a step that runs again later (a paint, an idle pass)
    // keeps its first time.
    static void Mark(const char* name);
    // True once `name` has been stamped.
    static bool Has(const char* name);

    // The stamps in the order taken, each in milliseconds since the
    // process started (as the kernel counts it, to its clock tick; from
    // the first stamp when that cannot be read).
    static std::vector<std::pair<std::string, double>> List();
};
