// The item classes the program has, by type id. A class joins the program
// by adding its registration here.
#include <algorithm>

#include <wx/intl.h>

#include "filters/clsBlurGauss.h"
#include "filters/clsBoxCopy.h"
#include "filters/clsCenterOfMass.h"
#include "filters/clsClipping.h"
#include "filters/clsDataRotate.h"
#include "filters/clsFilterRegistry.h"
#include "filters/clsFiltersSeam.h"
#include "filters/clsFixPosition.h"
#include "filters/clsFilterWithSelect.h"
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

namespace {

// Tightens the caller's three min/max pairs to the part the section keeps. The pairs are read as
// well as written, so several sections can be applied in turn and each can only shrink the range.
// On false none of the four outputs has been touched; on true both flags are set.
bool NarrowByCrossSection(PovCrossSection_cls* section, double* min, double* max, bool* selected, bool* frame)
{
    const int mode = section->GetPCData()->mCClipping.mValue;
    if (!section->IsValid() || mode == 0)
        return false;
    for (int i = 0; i < 3; ++i) {
        // With limits 0 to 1 and GetPos returning 0.4, mode 1 leaves 0.0001 to 0.4 and mode 2
        // leaves 0.4 to 0.9999. Another non-zero mode keeps the limits but still fills the flags.
        if (mode == 1) {
            min[i] = std::max(min[i], 1e-4);
            max[i] = std::min(max[i], section->GetPos(i, 0.9999));
        } else if (mode == 2) {
            min[i] = std::max(min[i], section->GetPos(i, 1e-4));
            max[i] = std::min(max[i], 0.9999);
        }
    }
    *selected = section->GetPFilterGUI() != nullptr && section->GetPFilterGUI()->mbSelected;
    *frame = section->IsFrameVisible() && section->GetPCData()->mCDrawFrame.mValue;
    return true;
}

// What the chain asks of its scene object items without naming their classes.
void InstallChainObjectHooks()
{
    // The volume getters cast without a run-time check, so the caller must already know that the
    // item is a PovVolume_cls and not null.
    FiltersSeam_cls::mspFnVolumeColorType = [](const FilterBase_cls* volume) {
        return static_cast<const PovVolume_cls*>(volume)->mCData.mCColor.mValue;
    };
    FiltersSeam_cls::mspFnVolumeDataType = [](const FilterBase_cls* volume) {
        return static_cast<const PovVolume_cls*>(volume)->mCData.mCDataForColoring.mValue;
    };
    // The selector is 0 for emission, 1 for absorption and 2 for scattering; another number yields
    // 0 rather than an error.
    FiltersSeam_cls::mspFnVolumeParameter = [](const FilterBase_cls* volume, int which) -> double {
        const PovVolumeData_cls& data = static_cast<const PovVolume_cls*>(volume)->mCData;
        switch (which) {
        case 0:
            return data.mCEmission.mValue;
        case 1:
            return data.mCAbsorption.mValue;
        case 2:
            return data.mCScattering.mValue;
        default:
            return 0.0;
        }
    };
    FiltersSeam_cls::mspFnVolumeColor = [](const FilterBase_cls* volume, int i) {
        return static_cast<const PovVolume_cls*>(volume)->mCData.mCMonoColor.mAValue[i];
    };
    FiltersSeam_cls::mspFnVolumeStaticConf = [] { return PovVolume_cls::SerializeStaticConf(); };
    // The checked cast makes this callable with any panel, null included: the result tells the
    // caller whether it was a volume panel and so was refreshed.
    FiltersSeam_cls::mspFnRefreshVolumeColorBar = [](FilterGUI_cls* panel) {
        auto* volume = dynamic_cast<PovVolumeGUI_cls*>(panel);
        if (volume != nullptr)
            volume->RefreshColorBar();
        return volume != nullptr;
    };
    // A null item or one of another class gives false here, before the limits are looked at.
    FiltersSeam_cls::mspFnNarrowBySection = [](FilterBase_cls* item, double* min, double* max, bool* selected,
                                               bool* frame) {
        auto* section = dynamic_cast<PovCrossSection_cls*>(item);
        return section != nullptr && NarrowByCrossSection(section, min, max, selected, frame);
    };
    // The type id picks the class, so the item must not be null. Types not listed draw nothing,
    // and only the stream line uses the frame number, while centre and scale reach just the three
    // box-like objects.
    FiltersSeam_cls::mspFnDrawObjectItem = [](FilterBase_cls* item, int frame, const double* centre,
                                              const double* scale) {
        if (item->mType == kFilterIsosurface)
            static_cast<PovIsosurface_cls*>(item)->DrawBox(centre, scale);
        if (item->mType == kFilterCrossSection) {
            if (auto* section = dynamic_cast<PovCrossSection_cls*>(item))
                section->DrawBox(centre, scale);
        } else if (item->mType == kFilterThreeView) {
            if (auto* view = dynamic_cast<PovThreeView_cls*>(item))
                view->DrawBox(centre, scale);
        }
        if (item->mType == kFilterStreamLine)
            static_cast<PovStreamLine_cls*>(item)->DrawBox(frame);
        else if (item->mType == kFilterVelocityField)
            static_cast<PovVelField_cls*>(item)->DrawBox();
    };
    FiltersSeam_cls::mspFnFogFillsVolume = [](const FilterBase_cls* item) {
        // A fog without a stored target shows the volume as its target.
        const wxString volume = _("Volume");
        // The word is translated at each call, so the comparison follows the language in use then.
        // A null item or one that is no fog answers false.
        auto* fog = dynamic_cast<const PovFog_cls*>(item);
        return fog != nullptr &&
               (fog->mCData.mCTargetStr.mStrValue.empty() || fog->mCData.mCTargetStr.mStrValue == volume);
    };
    FiltersSeam_cls::mspFnFogTargetLabel = [](FilterBase_cls* fog) {
        return static_cast<PovFog_cls*>(fog)->GetFogTargetLabel();
    };
    // Unlike the volume's selector, this one has no error value: 0 is emission and every other
    // number is absorption.
    FiltersSeam_cls::mspFnFogMedia = [](FilterBase_cls* fog, int which) -> double {
        const PovFogData_cls* data = static_cast<PovFog_cls*>(fog)->GetPCData();
        return which == 0 ? data->mCEmission.mValue : data->mCAbsorption.mValue;
    };
    // Answers only for a fog of global type 0 whose own label equals the one asked for. On false,
    // rgb and distance keep what the caller had in them, so the result must be tested before they
    // are used.
    FiltersSeam_cls::mspFnFogDistAndClr = [](FilterBase_cls* item, float* rgb, const wxString& label,
                                             double* distance) {
        auto* fog = static_cast<PovFog_cls*>(item);
        // A layered fog has no single distance.
        if (fog->GetPCData()->mCGlobalType.mValue != 0 || fog->GetFogTargetLabel() != label)
            return false;
        // The label is matched against the translated word, so the caller has to pass the
        // translated text too. Either branch is meant to fill three floats.
        if (label == _("Global")) {
            fog->GetColorAtInf(rgb);
        } else {
            for (int c = 0; c < 3; ++c)
                rgb[c] = fog->GetPCData()->mCColor.mAValue[c];
        }
        *distance = fog->GetFogDistance();
        return true;
    };
}

} // namespace

void FilterRegistry_cls::RegisterBuiltIn()
{
    // Lasts for the whole run, so repeated calls register nothing twice. It is set before the work
    // starts, so a call made from inside a registration would return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    // The hooks are filled before the first type is registered, so no registered type exists
    // without them.
    InstallChainObjectHooks();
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
