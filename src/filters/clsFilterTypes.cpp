// The item classes the program has, by type id. A class joins the program
// by adding its registration here.
#include "filters/clsFilterRegistry.h"
#include "objects/clsPovVolume.h"

void FilterRegistry_cls::RegisterBuiltIn()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    PovVolume_cls::RegisterType();
}
