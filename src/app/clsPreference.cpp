#include "app/clsPreference.h"

Preference_cls::Preference_cls()
{
    mCMultiThreadImgRead.SetItem("MultiThreadImgRead=", "0");
    mCThreadNumImgRead.SetItem("ThreadNumImgRead=", "1");
}
