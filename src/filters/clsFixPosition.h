// The fix-position filter of a slot's chain: measures how the slot's content
// drifts from one time-line frame to the next by block matching against the
// previous frame, and keeps one integer displacement per frame. Copied to
// its animated parameter "FixPosition" as step keys, the displacements sum
// up to the drift that drawing and clip boxes compensate (GetTranslate).
// It changes no voxels.
#pragma once

#include <array>
#include <istream>
#include <vector>

#include "base/clsConfItem.h"
#include "filters/clsFilterWithParameter.h"

class FilterFixPosition_cls;

class FilterFixPositionData_cls : public FilterWithParameterData_cls {
public:
    // With takeEntry a new entry of the slot's pool holding (0, 0, 0) at
    // time 0; without it the caller copies the entry index.
    FilterFixPositionData_cls(FilterCtrl_cls* chain, bool takeEntry);
    FilterFixPositionData_cls(const FilterFixPositionData_cls&) = default;
    FilterFixPositionData_cls& operator=(const FilterFixPositionData_cls&) = default;

    void ReDefineList() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;
    Parameters_cls* GetPParamActive() override { return Pool().GetEntry(GetSlotIndex(), mParamIndex); }

    // The animated displacements "FixPosition" of every slot.
    static FilterParameterPool_cls& Pool();

    int mParamIndex = -1;
    // Which measured components are recorded (x, y, z).
    ConfItemBOOLARRAY_cls mCTrackingAxis;
};

class FilterFixPositionGUI_cls : public FilterGUI_cls {
public:
    explicit FilterFixPositionGUI_cls(FilterFixPosition_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    void HideAndShowItems() override;
    // "Copy Result".
    void CustomA() override;
    void CopyResult();
    static void FuncHookHideItem(void* form, void* data);

    FilterFixPosition_cls* mpCFixPosition;
};

class FilterFixPosition_cls : public FilterWithParameter_cls {
public:
    // Time-line frames with a displacement entry: 0 .. kFrameCount - 1.
    static constexpr int kFrameCount = 9999;

    FilterFixPosition_cls(FilterCtrl_cls* chain, const FilterFixPositionData_cls* data);
    ~FilterFixPosition_cls() override;

    FilterFixPositionData_cls* GetPCData() { return static_cast<FilterFixPositionData_cls*>(GetPData()); }
    void SetMNumAdvanced(wxWindow* parent) override;
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    wxString GetFilterStatusStr() override;
    wxString SerializeConf() override { return GetPData()->SerializeConf(kFilterFixPosition); }
    void RefreshFilter(const unsigned char* data, const unsigned int* dims, int frame) override
    {
        DoCalc(frame, data, dims);
    }

    // Measures frame against the kept previous frame (when "Do Calc" is on
    // and it follows it), then keeps frame for the next call.
    void DoCalc(int frame, const unsigned char* data, const unsigned int* dims);
    // The displacement table as step keys of the parameter (one undo step),
    // over the scene's frames 1 .. maxFrame.
    void CopyResult();
    void CopyResult(int maxFrame);
    // The displacements of the parameter summed over the time-line frames
    // 0 .. frame that land on a data frame, divided by the frame size.
    void GetTranslate(double* out, int frame, int maxFrame, const unsigned int* size);

    // Recorded displacement of a frame ((0, 0, 0) outside the table).
    std::array<double, 3> GetDisplacement(int frame) const;
    void SetDisplacement(int frame, double x, double y, double z);
    int GetKeptFrameIndex() const { return mKeptIndex; }
    bool HasKeptFrame() const { return mbKept; }

    static void InitializeStaticMember(int slot) { FilterFixPositionData_cls::Pool().InitializeStaticMember(slot); }
    static FilterFixPositionData_cls* GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in);
    static void RegisterType();

    // Bound to the panel; not saved.
    bool mbDoCalc = false;

private:
    // The previous frame's voxels and size (bytes: the sums need nothing
    // wider per voxel).
    std::vector<unsigned char> mVKept;
    unsigned int mKeptSize[3] = {0, 0, 0};
    bool mbKept = false;
    int mKeptIndex = -2;
    std::vector<std::array<double, 3>> mVDisplacement;
};
