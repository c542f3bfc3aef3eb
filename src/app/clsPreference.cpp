/*
 * Gives the image reading and texture preferences their defaults, and holds filters to one thread
 * while multithreading is off.
 */
#include "app/clsPreference.h"

Preference_cls::Preference_cls()
{
    mCMultiThreadImgRead.SetItem("MultiThreadImgRead=", "0");
    mCThreadNumImgRead.SetItem("ThreadNumImgRead=", "1");
    mCCompressTexture.SetItem("CompressTexture=", "0");
}

int Preference_cls::GetThreadNumFilter() const
{
    if (!mbMultiThreadFilter)
        return 1;
    return mThreadNumFilter;
}
