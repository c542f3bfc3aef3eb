// The item classes the program has, by type id. A class joins the program
// by adding its registration here.
#include "filters/clsBlurGauss.h"
#include "filters/clsDataRotate.h"
#include "filters/clsFilterRegistry.h"
#include "filters/clsInvDiffuse.h"
#include "filters/clsLayerColorCurve.h"
#include "filters/clsMorphOpenClose.h"
#include "objects/clsPovVolume.h"

void FilterRegistry_cls::RegisterBuiltIn()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    PovVolume_cls::RegisterType();
    BlurGauss_cls::RegisterType();
    InvDiffuse_cls::RegisterType();
    DataRotate_cls::RegisterType();
    LayerColorCurve_cls::RegisterType();
    MorphOpenClose_cls::RegisterType();
}
