// The Preference dialog: five pages (Mouse, Shortcut, Time Line, Memory,
// Performance), each a form bound to the settings it shows.
#pragma once

#include <wx/notebook.h>

#include "widgets/clsDialogEXKey.h"

class MultiNumericalInputsPanel_cls;
class Preference_cls;
class wxListCtrlEX;
class wxListEvent;

class PreferenceGUI_cls : public wxDialogEXKey {
public:
    static constexpr int ID_NOTEBOOK = 9000;
    // Background of the modifier boxes that the emulation takes over.
    static const wxColour kEmulationColour;

    PreferenceGUI_cls(Preference_cls* ctrl, wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~PreferenceGUI_cls() override;

    void UpdateItems(bool force);
    // With GL major version 1 the "Compress Texture Data" list offers only
    // "Not compress" and is disabled.
    void TakeGLVersion(int major);
    // Marks, in each of the seven action rows, the modifier box that the
    // middle-button emulation uses.
    void SetColoring();

    Preference_cls* mpCCtrl;
    wxNotebook* mpCNotebook = nullptr;
    wxListCtrlEX* mpCListShortcut = nullptr;
    MultiNumericalInputsPanel_cls* mpCMNumMouse = nullptr;
    MultiNumericalInputsPanel_cls* mpCMNumPerformance = nullptr;
    MultiNumericalInputsPanel_cls* mpCMNumTimeLine = nullptr;
    MultiNumericalInputsPanel_cls* mpCMNumMemory = nullptr;
    MultiNumericalInputsPanel_cls* mpCMNumShortcut = nullptr;
    int mMouseTemplate = 0;
    int mShortcutTemplate = 0;
    // Form indexes of the template and emulation lists and of the first
    // modifier box of each action row.
    int mMouseTemplateIndex = -1;
    int mShortcutTemplateIndex = -1;
    int mEmulateIndex = -1;
    int mModifierIndex[7] = {-1, -1, -1, -1, -1, -1, -1};
    int mAppendTypeIndex = -1;
    int mMemoryLimitIndex[3] = {-1, -1, -1};
    int mMemoryUseIndex[3] = {-1, -1, -1};
    int mJpegSliderIndex = -1;
    int mJpegSpinIndex = -1;
    int mCompressIndex = -1;
    // Memory in use (MB) of textures, X/Y stacks and voxels, refreshed with
    // the items.
    int mUsedMemoryMB[3] = {0, 0, 0};
    // The threads the filters use with the settings shown, and its form index.
    int mThreadsInUse = 1;
    int mThreadsInUseIndex = -1;
    // Form index of the "SSE" box.
    int mSSEIndex = -1;

private:
    // What the Time Line and Memory pages edit when there are no data slots.
    int mAppendTypeStandIn = 0;
    unsigned int mLimitStandIn[3] = {100, 200, 400};

    void BuildMousePage(wxWindow* page);
    void BuildShortcutPage(wxWindow* page);
    void BuildTimeLinePage(wxWindow* page);
    void BuildMemoryPage(wxWindow* page);
    void BuildPerformancePage(wxWindow* page);
    void OnChoice(wxCommandEvent& event);
    void OnCheck(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnListActivated(wxListEvent& event);
    void UpdateMenu();
    // After an assignment on the Performance page: the count in use, here
    // and in the status bar.
    static void FuncHookThreadsChanged(void* data, void* detail);
    // After the "SSE" box changed the filter path: the views filter their
    // data again and draw it.
    static void FuncHookFilterPathChanged(void* data, void* detail);
};
