// The box copy of a slot's chain: settings that show the data box several
// times, mirrored through the origin along chosen axes and repeated side by
// side over a range of whole box offsets. It changes no voxels; the box
// tree, the views, the density-file export and the box rescale read the
// settings of the first enabled box copy of slots 0 to 3.
#pragma once

#include <istream>

#include <wx/gdicmn.h>

#include "base/clsConfItem.h"
#include "filters/clsFilterBase.h"

class BoxCopy_cls;

// The mirror and repeat settings of the box-copy filter, as the tree
// builds the copies from them.
struct BoxCopyLayout_cls {
    bool mbMirror[3] = {false, false, false};
    bool mbRepeat[3] = {false, false, false};
    int mFrom[3] = {0, 0, 0};
    int mTo[3] = {0, 0, 0};
};

class BoxCopyData_cls : public FilterData_cls {
public:
    BoxCopyData_cls();
    BoxCopyData_cls(const BoxCopyData_cls&) = default;
    BoxCopyData_cls& operator=(const BoxCopyData_cls&) = default;

    void ReDefineList() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;

    // The settings as the box tree takes them.
    BoxCopyLayout_cls GetLayout() const;

    // Per axis x, y, z.
    ConfItemBOOLARRAY_cls mCMirror;
    ConfItemBOOLARRAY_cls mCCopy;
    ConfItemINTARRAY_cls mCFrom;
    ConfItemINTARRAY_cls mCTo;
};

class BoxCopyGUI_cls : public FilterGUI_cls {
public:
    explicit BoxCopyGUI_cls(BoxCopy_cls* item);
    ~BoxCopyGUI_cls() override;

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    // The "Copy Setting" dialog of the repeat ranges.
    void SetMNumCustomA(wxWindow* parent);
    void HideAndShowItems() override;
    // "Copy Number": the dialog, refreshed and modal.
    void CustomA() override;
    void OpenCustomADialog();
    static void FuncHookHideItem(void* form, void* data);

    wxRect mCScreenRect{0, 0, 0, 0};
    BoxCopy_cls* mpCBoxCopy;
    MultiNumericalInputs_cls* mpCCopyDialog = nullptr;
};

class BoxCopy_cls : public FilterBase_cls {
public:
    BoxCopy_cls(FilterCtrl_cls* chain, const BoxCopyData_cls* data);
    ~BoxCopy_cls() override;

    FilterData_cls* GetPData() override { return &mCData; }
    BoxCopyData_cls* GetPCData() { return &mCData; }
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    // Never changes: editing a box copy never re-runs the chain's filters.
    wxString GetFilterStatusStr() override { return wxT("BoxCopy::"); }
    wxString SerializeConf() override { return mCData.SerializeConf(kFilterBoxCopy); }

    static BoxCopyData_cls ReadDataBlock(std::wistream& in);
    static void RegisterType();

    BoxCopyData_cls mCData;
};
