#include "app/clsPreference.h"

int Preference_cls::GetThreadNumFilter() const
{
    if (!mbMultiThreadFilter)
        return 1;
    return mThreadNumFilter;
}
