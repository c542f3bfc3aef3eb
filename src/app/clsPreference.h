// The program-wide preferences.
//
// Only the performance items that the volume readers use are declared here.
#pragma once

#include "base/clsConfItem.h"

class Preference_cls {
public:
    Preference_cls();
    Preference_cls(const Preference_cls&) = delete;
    Preference_cls& operator=(const Preference_cls&) = delete;

    // "MultiThreadImgRead=": image stacks are read on several threads.
    ConfItemBOOL_cls mCMultiThreadImgRead;
    // "ThreadNumImgRead=": the number of image reader threads.
    ConfItemUINT_cls mCThreadNumImgRead;
};
