#include "objects/clsPovCrossSection.h"

#include <wx/intl.h>

#include "filters/clsFilterCtrl.h"

PovCrossSectionData_cls::PovCrossSectionData_cls()
    : mCAxis(wxT("CrossSectionAxis="), wxT("2"))
    , mCClipping(wxT("CrossSectionClipping="), wxT("0"))
    , mCDrawFrame(wxT("CrossSectionDrawFrame="), wxT("1"))
{
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
}

void PovCrossSectionData_cls::ReDefineList()
{
    ReDefineListBase();
    mCConfItemList.Add(&mCAxis, wxT("CrossSectionAxis="), wxT(""));
    mCConfItemList.Add(&mCClipping, wxT("CrossSectionClipping="), wxT(""));
    mCConfItemList.Add(&mCDrawFrame, wxT("CrossSectionDrawFrame="), wxT(""));
}

int PovCrossSectionData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new PovCrossSection_cls(chain, this));
}

PovCrossSection_cls::PovCrossSection_cls(FilterCtrl_cls* chain, const PovCrossSectionData_cls* data)
    : FilterBase_cls(chain)
{
    if (data != nullptr)
        mCData = *data;
    ConstructorCommon(chain, _("Cross-section"), kFilterCrossSection);
}

double PovCrossSection_cls::GetPos(int axis, double d) const
{
    if (static_cast<unsigned>(axis) != mCData.mCAxis.mValue)
        return d;
    return d == 0.9999 ? mPlane - 0.001 : mPlane + 0.001;
}
