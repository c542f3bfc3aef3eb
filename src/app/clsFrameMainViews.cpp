// The views of the main window: repainting them, the extra window, the view
// commands that go to the current view, and the play bar's commands.
#include <wx/glcanvas.h>
#include <wx/sizer.h>

#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsCameraPathGLGUI.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "app/clsControlPanel.h"
#include "views/clsGLCanvasCtrl.h"
#include "app/clsGLExtraFrame.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"

// Reaches the five view panels by index and passes repaints, camera changes and commands on to
// them. GetPCGLCanvas gives null for a bad index or an absent panel, so the loops simply skip
// gaps. Repaints are requested with Refresh and the toolkit draws later, while view and playback
// commands are forwarded as events instead of being carried out here.
MainGLCanvas_cls* FrameMain_cls::GetPCGLCanvas(int i) const
{
    if (i < 0 || i > 4 || mpCGLCanvasCtrl[i] == nullptr)
        return nullptr;
    return mpCGLCanvasCtrl[i]->GetPGLCanvas();
}

void FrameMain_cls::TakeCameraChange()
{
    // The flag folds several camera changes into one update. It is cleared before the work, so a
    // change flagged meanwhile is kept for the next call.
    if (!mbUpdateCameraPos)
        return;
    mbUpdateCameraPos = false;
    TimeCtrl_cls* time = GetTimeCtrl();
    const double t = time != nullptr ? time->GetDoubleIndex(-1) : 0.0;
    if (mpCCameraPathCtrl != nullptr)
        for (CameraPathGLGUI_cls* path : mpCCameraPathCtrl->mVpCPath)
            if (path != nullptr)
                path->GetSetCurrentPos(t);
    for (int i = 0; i < 5; ++i)
        if (MainGLCanvas_cls* canvas = GetPCGLCanvas(i)) {
            canvas->UpdateCameraPos();
            // Panel 4 sits in the extra window, which closing only hides. Its camera is updated
            // above even then, but a repaint is requested only while it is on screen.
            if (i < 4 || canvas->IsShownOnScreen())
                canvas->Refresh(false);
        }
}

void FrameMain_cls::UpdateViewPanels()
{
    for (GLCanvasCtrl_cls* panel : mpCGLCanvasCtrl)
        if (panel != nullptr) {
            panel->UpdateToggleButtonsAndParams();
            panel->UpdateWindow();
        }
}

void FrameMain_cls::ForceNewDrawGLPanel(int view)
{
    // A negative view means all five; 2 touches panel 2 alone, and 5 matches nothing.
    for (int i = 0; i < 5; ++i)
        if (view < 0 || view == i)
            if (MainGLCanvas_cls* canvas = GetPCGLCanvas(i))
                canvas->ForceNewDraw();
}

void FrameMain_cls::PaintGLPanel(int view, bool force)
{
    if (force)
        ForceNewDrawGLPanel(view);
    // A repaint is asked for, never sent: on GTK3 a paint context outside
    // the toolkit's own paint asserts.
    for (int i = 0; i < 5; ++i)
        if (view < 0 || view == i)
            if (MainGLCanvas_cls* canvas = GetPCGLCanvas(i))
                canvas->Refresh(false);
    // A request for a single view leaves the shared area alone.
    if (mpCViewArea != nullptr && view < 0)
        mpCViewArea->Refresh(false);
}

void FrameMain_cls::OnMenuViewExtra(wxCommandEvent&)
{
    if (mpCGLExtraFrame == nullptr)
        return;
    // Show has no effect on a window that is already open, so Raise is what brings it to the front
    // then.
    mpCGLExtraFrame->Show();
    mpCGLExtraFrame->Raise();
}

void FrameMain_cls::OnMenuFullScreen(wxCommandEvent&)
{
    // FullScreenMode toggles, so the same command also leaves full screen.
    if (mpCGLExtraFrame != nullptr)
        mpCGLExtraFrame->FullScreenMode();
}

void FrameMain_cls::OnMenuEscape(wxCommandEvent&)
{
    if (mpCGLExtraFrame != nullptr)
        mpCGLExtraFrame->FullScreenModeOff();
}

void FrameMain_cls::OnMenuPassToCurrentView(wxCommandEvent& event)
{
    MainGLCanvas_cls* view = GpCurrentGLPanel;
    if (view == nullptr)
        return;
    // The view gets its own copy with itself as the event object. It is queued, so it is handled
    // after this handler has returned.
    wxCommandEvent copy(event);
    copy.SetEventObject(view);
    view->GetEventHandler()->AddPendingEvent(copy);
}

void FrameMain_cls::OnPlayTex(wxCommandEvent&)
{
    if (mpCControlPanel != nullptr)
        SendButtonEvent(mpCControlPanel, ControlPanel_cls::ID_BUTTON_PLAY_FWD1);
}

void FrameMain_cls::OnPlayTexInv(wxCommandEvent&)
{
    if (mpCControlPanel != nullptr)
        SendButtonEvent(mpCControlPanel, ControlPanel_cls::ID_BUTTON_PLAY_BCK1);
}
