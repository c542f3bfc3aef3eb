// The play bar under the views: two buttons that key the active camera
// path from the last used view, the transport buttons (skip back, play
// back, step back, step forward, play, skip forward), the repeat switch and
// the data slots' "QuickShow" and "Prefetch" switches. It drives the one
// scene clock and shows the play state by colouring the active play button
// and the repeat button light blue.
#pragma once

#include <wx/panel.h>

#include "widgets/clsWidgetCommon.h"

class DF3SeqCtrl_cls;
class FrameMain_cls;
class TimeCtrl_cls;
class wxBitmapButtonEX;
class wxButtonEX;
class wxCheckBoxEX;

class ControlPanel_cls : public wxPanel, public WidgetCommon_cls {
public:
    enum {
        ID_BUTTON_STEP_BCK2 = 6500,
        ID_BUTTON_PLAY_BCK1 = 6501,
        ID_BUTTON_STEP_BCK1 = 6502,
        ID_BUTTON_STEP_FWD1 = 6503,
        ID_BUTTON_PLAY_FWD1 = 6504,
        ID_BUTTON_STEP_FWD2 = 6505,
        ID_BUTTON_REPEAT = 6507,
        ID_BUTTON_SET_KEY_POS = 6517,
        ID_BUTTON_SET_KEY_ANC = 6518,
        ID_CHECKBOX_PREFETCH = 6583,
        ID_CHECKBOX_QUICKSHOW = 6584,
        ID_MENU_STOP_PLAY = 6022,
        ID_MENU_SET_KEY_POS = 6101,
        ID_MENU_SET_KEY_ANC = 6102,
        ID_MENU_REFRESH = 6103
    };

    ControlPanel_cls(wxWindow* parent, FrameMain_cls* frame, DF3SeqCtrl_cls* slots);

    // The play buttons and the repeat button take the clock's state.
    void UpdateButtonColor();
    // While a recording plays QuickShow rests: the slots load and show
    // every frame, and the switch shows it off and takes no click. Let go,
    // QuickShow is back as the user left it.
    void HoldQuickShow(bool hold);

    void OnPaint(wxPaintEvent& event);
    void OnButtonSetKeyAnc(wxCommandEvent& event);
    void OnButtonSetKeyPos(wxCommandEvent& event);
    void OnButtonStepBCK2(wxCommandEvent& event);
    void OnButtonPlayBCK1(wxCommandEvent& event);
    void OnButtonStepBCK1(wxCommandEvent& event);
    void OnButtonStepFWD1(wxCommandEvent& event);
    void OnButtonPlayFWD1(wxCommandEvent& event);
    void OnButtonStepFWD2(wxCommandEvent& event);
    void OnToggleRepeat(wxCommandEvent& event);
    void OnCheckBoxQuickShow(wxCommandEvent& event);
    void OnCheckBoxPrefetch(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    FrameMain_cls* mpCFrameMain;
    DF3SeqCtrl_cls* mpCDF3SeqCtrl;
    TimeCtrl_cls* mpCTimeCtrl;
    wxCheckBoxEX* mpCCheckBoxPrefetch = nullptr;
    wxCheckBoxEX* mpCCheckBoxQuickShow = nullptr;
    wxButtonEX* mpCButtonSetKeyAnc = nullptr;
    wxButtonEX* mpCButtonSetKeyPos = nullptr;
    wxBitmapButtonEX* mpCButtonStepBCK2 = nullptr;
    wxBitmapButtonEX* mpCButtonPlayBCK1 = nullptr;
    wxBitmapButtonEX* mpCButtonStepBCK1 = nullptr;
    wxBitmapButtonEX* mpCButtonStepFWD1 = nullptr;
    wxBitmapButtonEX* mpCButtonPlayFWD1 = nullptr;
    wxBitmapButtonEX* mpCButtonStepFWD2 = nullptr;
    wxBitmapButtonEX* mpCButtonRepeat = nullptr;

private:
    bool mbQuickShowHeld = false;
    bool mbQuickShowBeforeHold = false;
    // Play forward (1) or back (-1): a toggle of the playing flag.
    void Play(int direction);
};
