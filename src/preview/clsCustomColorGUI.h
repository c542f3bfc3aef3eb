// The "Custom Color" dialog: select, add and remove custom colour curves and
// shape the active one. It shows the curve as three channel plots with its
// keys, a "color * density" bar and a colour bar, an index slider over the
// 256 colour positions, the template choice and the red, green and blue of
// the key under the index, and buttons for keys, colour picking, channel
// rotation and inversion. Every change goes through the undo list.
#pragma once

#include <wx/event.h>

#include "animation/clsMultiParametersGUI.h"

class CustomColor_cls;
class GraphPanel_cls;
class PanelColorBar_cls;
class SliderInt_cls;
class wxButtonEX;
class wxBoxSizer;

class CustomColorGUI_cls : public MultiParametersGUI_cls {
public:
    enum {
        ID_CLOSE = 6544,
        ID_INVERT = 6545,
        ID_CHANNEL_SHIFT = 6546,
        ID_ADD_CURVE = 6547,
        ID_REMOVE_CURVE = 6548,
        ID_ADD_KEY = 6549,
        ID_REMOVE_KEY = 6550,
        ID_COLOR = 6551
    };

    CustomColorGUI_cls(CustomColor_cls* ctrl, wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~CustomColorGUI_cls() override;

    void SetMNumParam(wxBoxSizer* sizer) override;
    void UpdateComboBoxPropagate() override {}
    // Another curve was selected.
    void UpdateActiveOnTL() override { UpdateValues(true); }

    // Shows the controller's state again; with refreshViews the views
    // repaint too.
    void UpdateValues(bool refreshViews);
    // Takes the slider's value as the current index.
    void UpdateCurrentIndex(bool refreshViews);
    void SetSliderIndex(int index);
    // The "Index", "R", "G" and "B" rows.
    void EnableColorCtrl(bool enable);
    void RemakeIconList();
    // Repaints the graph and both bars.
    void RefreshBars();
    // The parameter form reloads from its variables.
    void UpdateParamForm(bool force);

    void OnSize(wxSizeEvent& event);
    void OnButtonAdd(wxCommandEvent& event);
    void OnButtonRemove(wxCommandEvent& event);
    void OnButtonAddKey(wxCommandEvent& event);
    void OnButtonRemKey(wxCommandEvent& event);
    void OnButtonColor(wxCommandEvent& event);
    void OnButtonInvert(wxCommandEvent& event);
    void OnButtonChannelShift(wxCommandEvent& event);
    void OnSlider(wxScrollEvent& event);
    void OnSliderPageUp(wxScrollEvent& event);
    void OnSliderPageDown(wxScrollEvent& event);
    void OnSliderKeyDown(wxKeyEvent& event);

    // The plotted functions; data is the controller.
    static double GetCustomColorR(double x, void* data);
    static double GetCustomColorG(double x, void* data);
    static double GetCustomColorB(double x, void* data);
    static double GetCustomColorRxD(double x, void* data);
    static double GetCustomColorGxD(double x, void* data);
    static double GetCustomColorBxD(double x, void* data);

    static CustomColorGUI_cls* mspCThis;

    CustomColor_cls* mpCCtrl;
    GraphPanel_cls* mpCGraph = nullptr;
    PanelColorBar_cls* mpCDensityBar = nullptr;
    PanelColorBar_cls* mpCColorBar = nullptr;
    SliderInt_cls* mpCSlider = nullptr;
    wxButtonEX* mpCButtonAddKey = nullptr;
    wxButtonEX* mpCButtonRemKey = nullptr;
    wxButtonEX* mpCButtonColor = nullptr;
    // Bound to the "Template" list; 0 is "-- select --".
    int mTemplateChoice = 0;
    int mTemplateIndex = -1;
    // Whether the template list's popup is open: a choice made without it
    // comes from the keyboard walking the list.
    bool mbTemplateListOpen = false;
    int mIndexRow = -1;
    int mARGBRow[3] = {-1, -1, -1};
    int mDensityIndex = -1;

private:
    // A key with the curve's colour at the index; false without a curve.
    bool AddKeyAtIndex();
    // Moves the index to a key position t and shows it.
    void JumpToPosition(double t);

    static void FuncHookSyncFromPanel(void* form, void* detail);
    static void FuncHookCombo(void* form, void* detail);
    // The template list reads "-- select --" again.
    void ResetTemplateChoice();

    wxDECLARE_EVENT_TABLE();
};
