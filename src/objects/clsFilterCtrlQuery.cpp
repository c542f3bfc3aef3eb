// What the volume, the scene writer and the program ask of a slot's chain
// about its scene objects: isosurfaces aimed at a volume, the density box,
// the objects' parameters and a new volume item.
#include <vector>

#include <wx/intl.h>

#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterWithParameter.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsPovVolume.h"
#include "volume/clsDF3Sequence.h"

int FilterCtrl_cls::AddVolume(int index, PovVolumeData_cls* settings)
{
    return AddToList(index, new PovVolume_cls(this, settings));
}

int FilterCtrl_cls::IsIsosurfTargetingMeExist(const wxString& label) const
{
    for (FilterBase_cls* item : mLpCFilter) {
        if (item->mType != kFilterIsosurface || !item->IsValid())
            continue;
        if (auto* surface = dynamic_cast<PovIsosurface_cls*>(item); surface != nullptr && surface->GetInteriorLabel() == label)
            return 1;
    }
    return 0;
}

void FilterCtrl_cls::GetDensityBoxTable(double table[3][4]) const
{
    for (int a = 0; a < 3; ++a) {
        const unsigned int n = mpOwner != nullptr ? mpOwner->GetDataSize(a) : 0u;
        table[0][a] = n == 0 ? 1.0 : 1.0 - 1.0 / n;
        table[1][a] = 0.0;
        table[2][a] = 1.0;
    }
    table[0][3] = table[1][3] = table[2][3] = 0.0;
    // One pass: narrowing and shifting again would clip the box that the
    // first pass already clipped.
    ClipList minList, maxList;
    GetClippingInformation(_("Volume"), table[1], table[2], &minList, &maxList, nullptr, nullptr, true, wxString(),
                           nullptr);
}

std::vector<Parameters_cls*> FilterCtrl_cls::GetVpCPrimParam() const
{
    std::vector<Parameters_cls*> list;
    for (FilterBase_cls* item : mLpCFilter) {
        switch (item->mType) {
        case kFilterIsosurface:
        case kFilterDataRotate:
        case kFilterCrossSection:
        case kFilterPovObject:
        case kFilterPovDiffObject:
        case kFilterThreeView:
        case kFilterStreamLine:
        case kFilterVelocityField:
            if (item->mbHasParameter)
                list.push_back(static_cast<FilterWithParameter_cls*>(item)->GetPParamActive());
            break;
        default:
            break;
        }
    }
    return list;
}
