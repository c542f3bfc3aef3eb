// What the thread pool asks of the program's preferences. A plain function
// pointer, null until the preferences are in the program; the class named
// beside the hook sets it. A null hook behaves as missing preferences do.
#pragma once

class Preference_cls;

struct BaseSeam_cls {
    // The number of worker threads the preferences ask for
    // (set in widgets/clsPreference.cpp).
    static int (*mspFnThreadNumFilter)(const Preference_cls* prefs);
};
