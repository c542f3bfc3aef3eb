// Base of the render settings sections: each section owns a group of
// render settings and one page of the POV-Ray dialog that edits them. The
// base keeps the page's form and the steps every section takes around a
// change of which rows its page shows.
#pragma once

#include <initializer_list>
#include <utility>

#include <wx/string.h>

class MultiNumericalInputsBase_cls;
class MultiNumericalInputsPanel_cls;
class PovRayGUI_cls;

class PovOptions_cls {
public:
    PovOptions_cls() = default;
    PovOptions_cls(const PovOptions_cls&) = delete;
    PovOptions_cls& operator=(const PovOptions_cls&) = delete;

    // Every widget of the page from its bound setting.
    void UpdateValues();
    // The larger of w and the page's current width.
    int GetPaddingWidth(int w);
    // The page's closing spacer width w, then a new layout.
    void SetPaddingWidth(int w);
    void HideAndShowBegin();
    void HideAndShowEnd();
    // After rows came or went: the notebooks and the dialog fit again.
    void RecalcSize();
    // Each item's control gets its tooltip.
    static void SetItemTips(MultiNumericalInputsBase_cls* form,
                            std::initializer_list<std::pair<int, wxString>> tips);

    // The page's form; the form clears this when it is destroyed.
    MultiNumericalInputsPanel_cls* mpCMNumPanel = nullptr;
    // The one POV-Ray dialog (null until it is made).
    static PovRayGUI_cls* mspCDialogLink;
};
