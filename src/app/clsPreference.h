// The program's preferences.
#pragma once

#include "base/clsConfItem.h"

class Preference_cls {
public:
    Preference_cls();
    virtual ~Preference_cls() = default;

    // Number of worker threads the filters may run at once: the preference
    // "ThreadNumFilter=" when "MultiThreadFilter=" is on, else 1. The value is
    // returned as stored; the worker pool keeps it within its slot range.
    int GetThreadNumFilter() const;

    // "MultiThreadFilter=": run filters on several threads (default off).
    bool mbMultiThreadFilter = false;
    // "ThreadNumFilter=": how many threads when multithreading is on.
    int mThreadNumFilter = 1;

    // "MultiThreadImgRead=": image stacks are read on several threads
    // (default off).
    ConfItemBOOL_cls mCMultiThreadImgRead;
    // "ThreadNumImgRead=": the number of image reader threads (default 1);
    // the reader lowers it to the processor count and uses at most 3.
    ConfItemUINT_cls mCThreadNumImgRead;
    // "CompressTexture=": 1 keeps 3D textures compressed by GL (default 0).
    ConfItemUINT_cls mCCompressTexture;
};
