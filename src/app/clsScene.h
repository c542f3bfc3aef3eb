// The Scene dialog: the scene's length in frames, its work area (the frames
// that are played and rendered) and how key frames follow a change of
// length. The controller copies the scene clock's values into temporaries,
// the modal dialog edits those, and only OK hands them back to the clock.
#pragma once

#include "widgets/clsDialogControl.h"
#include "widgets/clsDialogEXKey.h"

class MultiNumericalInputsPanel_cls;
class SceneGUI_cls;
class TimeCtrl_cls;

class Scene_cls : public DialogControl_cls {
public:
    // Key-frame modes on a change of length.
    enum { KEY_FLEXIBLE = 0, KEY_FIX = 1 };

    Scene_cls(wxWindow* parent, TimeCtrl_cls* time);
    ~Scene_cls() override;

    void InitGUI(wxWindow* parent) override;
    void UpdateItems(bool force) override;

    // Temporaries := the scene clock's values.
    void InitializeTmpValues();
    // Hands the temporaries to the clock; with "fix key" and a new length
    // (not 0) every key keeps its frame number. The whole change, length,
    // areas and keys, is one undo step.
    void AssignTmpValues();
    // Refreshes the temporaries, runs the dialog modally over parent and
    // applies them on OK; true on OK.
    bool RunModal(wxWindow* parent);

    TimeCtrl_cls* mpCTimeCtrl;
    SceneGUI_cls* mpCGUI = nullptr;
    int mSceneLength = 99;
    int mWorkAreaMin = 0;
    int mWorkAreaMax = 99;
    int mKeyFrameMode = KEY_FLEXIBLE;
};

class SceneGUI_cls : public wxDialogEXKey {
public:
    SceneGUI_cls(Scene_cls* ctrl, wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);
    ~SceneGUI_cls() override;

    void OnButtonOK(wxCommandEvent& event);
    void OnButtonClose(wxCommandEvent& event);

    Scene_cls* mpCCtrl;
    MultiNumericalInputsPanel_cls* mpCMNum = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
