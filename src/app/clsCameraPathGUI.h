// The camera-path dialog: the choice of the camera being edited and the
// forms of the active camera.
//
// Only what the camera-path controller calls is declared here so far.
#pragma once

#include "widgets/clsDialogEXKey.h"

class CameraPathCtrl_cls;
class wxChoice;

class CameraPathGUI_cls : public wxDialogEXKey {
public:
    CameraPathGUI_cls(CameraPathCtrl_cls* ctrl, wxWindow* parent, const wxPoint& pos, const wxSize& size);

    // One entry per camera in use, the active camera selected.
    void UpdateComboboxList();
    // Evaluates the active camera at the current scene time and binds the
    // forms to it.
    void ReconnectPath();
    // Every form reloads its values from its variables.
    void UpdateValues();

    CameraPathCtrl_cls* mpCCtrl;
    wxChoice* mpCChoiceCamera;
};
