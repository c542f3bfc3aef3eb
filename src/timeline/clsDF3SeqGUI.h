// The time-line window: the play bar's frame boxes and the parameter rows.
//
// Only what the scene clock and the parameter lists call is declared here.
// Every call is also noted in mVStrCallLog, in order, so that the window's
// users can be followed.
#pragma once

#include <vector>

#include <wx/panel.h>
#include <wx/string.h>

class ParametersPanelList_cls;
class TimeCtrl_cls;
class wxTextCtrl;

class DF3SeqGUI_cls : public wxPanel {
public:
    // Menu commands sent or posted to the top-level window.
    static constexpr int ID_MENU_REFRESH = 6103;
    static constexpr int ID_MENU_LAYOUT_CHANGED = 6025;

    DF3SeqGUI_cls(wxWindow* parent, TimeCtrl_cls* time);
    ~DF3SeqGUI_cls() override;

    // Shows or hides the row of that name; nothing when there is none.
    void ShowItem(const wxString& name, bool show);
    // Writes the current and the max frame into the boxes, sets the frame
    // marks anew (key frames of every row, then the current frame) and, with
    // redrawViews, sends the general refresh to the top-level window.
    void UpdateDisplay(bool redrawViews);
    // Refills the choice of hidden rows and reports the changed layout.
    void UpdateItemsVisivility();
    // Refreshes the rows' state icons, then UpdateItemsVisivility.
    void UpdatePanelsBitmapState();

    // Shows an integer in one of the frame boxes.
    static void SetValueInt(wxTextCtrl* box, int value);

    ParametersPanelList_cls* mpCParametersPanelList;
    wxTextCtrl* mpCTextCurrentFrame;
    wxTextCtrl* mpCTextMaxFrame;
    TimeCtrl_cls* mpCTimeCtrl;
    std::vector<wxString> mVStrCallLog;

private:
    void SendToTopLevel(int id);
};
