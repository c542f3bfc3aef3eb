// The item classes the program has, by type id. A class joins the program
// by adding its registration here.
#include "filters/clsBlurGauss.h"
#include "filters/clsBoxCopy.h"
#include "filters/clsCenterOfMass.h"
#include "filters/clsClipping.h"
#include "filters/clsDataRotate.h"
#include "filters/clsFilterRegistry.h"
#include "filters/clsFixPosition.h"
#include "filters/clsInvDiffuse.h"
#include "filters/clsLayerColorCurve.h"
#include "filters/clsLevelAndGamma.h"
#include "filters/clsMorphOpenClose.h"
#include "objects/clsPovDiffObject.h"
#include "objects/clsPovFog.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsPovCrossSection.h"
#include "objects/clsPovThreeView.h"
#include "objects/clsPovStreamLine.h"
#include "objects/clsPovVelField.h"
#include "objects/clsPovVolume.h"
#include "primitives/clsPovObject.h"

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
    LevelAndGamma_cls::RegisterType();
    FilterClipping_cls::RegisterType();
    BoxCopy_cls::RegisterType();
    FilterFixPosition_cls::RegisterType();
    FilterCenterOfMass_cls::RegisterType();
    PovObject_cls::RegisterType();
    PovFog_cls::RegisterType();
    PovDiffObject_cls::RegisterType();
    PovIsosurface_cls::RegisterType();
    PovCrossSection_cls::RegisterType();
    PovThreeView_cls::RegisterType();
    PovStreamLine_cls::RegisterType();
    PovVelField_cls::RegisterType();
}
