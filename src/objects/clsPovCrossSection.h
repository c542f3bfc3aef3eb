// The cross-section object: a plane through a slot's data on one axis,
// drawn and written textured with the data. Only what the chain's clip
// query asks of it is here so far (its clip mode, frame switch and plane
// position); panel, animated plane, drawing and scene text come with the
// scene objects.
#pragma once

#include "base/clsConfItem.h"
#include "filters/clsFilterBase.h"

class PovCrossSectionData_cls : public FilterData_cls {
public:
    PovCrossSectionData_cls();
    PovCrossSectionData_cls(const PovCrossSectionData_cls&) = default;
    PovCrossSectionData_cls& operator=(const PovCrossSectionData_cls&) = default;

    void ReDefineList() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;

    // 0 x, 1 y, 2 z.
    ConfItemUINT_cls mCAxis;
    // 0 no clipping, 1 clip what lies above the plane, 2 what lies below.
    ConfItemINT_cls mCClipping;
    ConfItemBOOL_cls mCDrawFrame;
};

class PovCrossSection_cls : public FilterBase_cls {
public:
    PovCrossSection_cls(FilterCtrl_cls* chain, const PovCrossSectionData_cls* data);

    FilterData_cls* GetPData() override { return &mCData; }
    PovCrossSectionData_cls* GetPCData() { return &mCData; }
    wxString GetFilterStatusStr() override { return wxT("CrossSection::"); }
    wxString SerializeConf() override { return mCData.SerializeConf(kFilterCrossSection); }

    // On the section's own axis the plane's position as a fraction of the
    // box, just inside the kept side (minus 0.001 when d is 0.9999, plus
    // 0.001 otherwise); on the other axes d itself.
    double GetPos(int axis, double d) const;
    // Whether the section's frame is shown (its parameter's visible flag).
    bool IsFrameVisible() const { return mbFrameVisible; }

    PovCrossSectionData_cls mCData;
    // The plane's position as a fraction of the box along the axis.
    double mPlane = 0.5;
    bool mbFrameVisible = true;
};
