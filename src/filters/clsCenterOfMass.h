// The centre-of-mass filter of a slot's chain: for every processed frame it
// measures the density-weighted centre of the voxels inside the clip box
// that applies to it, and their mean density. The views draw a small cross
// at the current frame's centre; the panel shows the result as text. It
// changes no voxels.
#pragma once

#include <array>
#include <istream>
#include <vector>

#include <wx/string.h>

#include "base/clsConfItem.h"
#include "filters/clsFilterBase.h"

class FilterCenterOfMass_cls;

class FilterCenterOfMassData_cls : public FilterData_cls {
public:
    FilterCenterOfMassData_cls();
    FilterCenterOfMassData_cls(const FilterCenterOfMassData_cls&) = default;
    FilterCenterOfMassData_cls& operator=(const FilterCenterOfMassData_cls&) = default;

    void ReDefineList() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;

    // 0 the centre within the data box (0..1), 1 in scene coordinates.
    ConfItemUINT_cls mCType;
};

class FilterCenterOfMassGUI_cls : public FilterGUI_cls {
public:
    explicit FilterCenterOfMassGUI_cls(FilterCenterOfMass_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    void HideAndShowItems() override;
    // "Update".
    void CustomA() override;
    void UpdateResult();
    static void FuncHookHideItem(void* form, void* data);
    static void FuncHookCombo(void* form, void* data);

    FilterCenterOfMass_cls* mpCCenter;
};

class FilterCenterOfMass_cls : public FilterBase_cls {
public:
    // Time-line frames with a result entry: 0 .. kFrameCount - 1.
    static constexpr int kFrameCount = 9999;

    FilterCenterOfMass_cls(FilterCtrl_cls* chain, const FilterCenterOfMassData_cls* data);
    ~FilterCenterOfMass_cls() override;

    FilterData_cls* GetPData() override { return &mCData; }
    FilterCenterOfMassData_cls* GetPCData() { return &mCData; }
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    wxString GetFilterStatusStr() override { return wxT("CenterOfMass::"); }
    wxString SerializeConf() override { return mCData.SerializeConf(kFilterCenterOfMass); }
    void RefreshFilter(const unsigned char* data, const unsigned int* dims, int frame) override
    {
        DoCalc(frame, data, dims);
    }

    // Measures the frame and stores the result as the current one and as
    // the frame's (frames past the table keep only the current one).
    void DoCalc(int frame, const unsigned char* data, const unsigned int* dims);
    // Draws the frame's centre as a small cross in the caller's data box
    // space (-0.5..0.5), then makes that frame's result and the given box
    // the current ones.
    void DrawBox(int frame, const double* boxCentre, const double* boxSize);
    // Rebuilds the result text and shows it on the panel.
    void UpdateResult();

    std::array<double, 3> GetFrameCentre(int frame) const;
    double GetFrameMean(int frame) const;
    const wxString& GetResultText() const { return mStrResult; }

    static FilterCenterOfMassData_cls ReadDataBlock(std::wistream& in);
    static void RegisterType();

    FilterCenterOfMassData_cls mCData;
    double mCentre[3] = {0.0, 0.0, 0.0};
    double mMean = 0.0;
    double mBoxCentre[3] = {0.0, 0.0, 0.0};
    double mBoxSize[3] = {0.0, 0.0, 0.0};
    // Shown on the panel.
    wxString mStrResult;
    // The display type the result text was written in; -1 before the first
    // result.
    int mResultType = -1;

private:
    std::vector<std::array<double, 4>> mVResult;
};
