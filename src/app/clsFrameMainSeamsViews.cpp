// The main window's answers to the GL views.
#include "app/clsFrameMain.h"

#include "app/clsIdleLoop.h"
#include "app/clsMain.h"
#include "views/clsViewsSeam.h"

// Connects the GL views to the main window by filling static hooks, which the views call with
// their frame. The hooks read the frame's members at the time of the call, so a controller created
// or exchanged after the installation is the one they get. Apart from the primitive menu, which
// ignores its frame, they need one that is not null.
void FrameMain_cls::InstallViewsSeams()
{
    // A frame without its main object answers null, as the lights hook does; the hooks that return
    // a controller pointer directly pass on whatever it holds, null included.
    ViewsSeam_cls::mspFnTreeBoxRule = [](FrameMain_cls* frame) -> TreeBoxRule_cls* {
        return frame->mpCMain != nullptr ? frame->mpCMain->mpCTreeBoxRule : nullptr;
    };
    ViewsSeam_cls::mspFnCameraPaths = [](FrameMain_cls* frame) { return frame->mpCCameraPathCtrl; };
    ViewsSeam_cls::mspFnStereoGram = [](FrameMain_cls* frame) { return frame->mpCStereoGram; };
    ViewsSeam_cls::mspFnLights = [](FrameMain_cls* frame) -> LightSRC_cls* {
        return frame->mpCMain != nullptr ? frame->mpCMain->mpCLightSRC : nullptr;
    };
    ViewsSeam_cls::mspFnPovRay = [](FrameMain_cls* frame) { return frame->mpCPovRay; };
    ViewsSeam_cls::mspFnGLInfo = [](FrameMain_cls* frame) { return &frame->mCGLInfo; };
    ViewsSeam_cls::mspFnPreference = [](FrameMain_cls* frame) { return frame->mpCPreference; };
    ViewsSeam_cls::mspFnShortcuts = [](FrameMain_cls* frame) { return frame->mpCShortcut; };
    // The views get the address of the frame's own text, so a change made through it is a change
    // to the frame.
    ViewsSeam_cls::mspFnMemoText = [](FrameMain_cls* frame) { return &frame->mCMemoString.mStrValue; };
    ViewsSeam_cls::mspFnLastImageFile = [](FrameMain_cls* frame) { return &frame->mCLastOpenedFileIMG.mStrValue; };
    ViewsSeam_cls::mspFnStopWatchMs = [](FrameMain_cls* frame) { return frame->mCStopWatch.Time(); };
    ViewsSeam_cls::mspFnView = [](FrameMain_cls* frame, int panel) { return frame->GetPCGLCanvas(panel); };
    ViewsSeam_cls::mspFnUpdateDrawingData = [](FrameMain_cls* frame) { frame->UpdateDrawingData(); };
    ViewsSeam_cls::mspFnTakeCameraChange = [](FrameMain_cls* frame) { frame->TakeCameraChange(); };
    // The list goes on by reference, so the frame works on the caller's own vector.
    ViewsSeam_cls::mspFnGainDrawingBlockCopies = [](FrameMain_cls* frame, std::vector<DrawingBlock_cls>& list,
                                                    bool force, bool strict) {
        return frame->GainDrawingBlockCopies(list, force, strict);
    };
    ViewsSeam_cls::mspFnNewPrimitiveMenu = [](FrameMain_cls*) { return NewPrimitiveMenu(); };
    ViewsSeam_cls::mspFnReconnectCameraPathGUI = [](FrameMain_cls* frame) { frame->ReconnectCameraPathGUI(); };
    ViewsSeam_cls::mspFnExportIsosurface = [](FrameMain_cls* frame) { frame->ExportIsosurface(); };
    ViewsSeam_cls::mspFnPushStatusText = [](FrameMain_cls* frame, const wxString& text, int field) {
        frame->PushStatusTextMain(text, field);
    };
    // Only view 0 moves the idle loop's mark: when view 2 draws scene frame 7 the mark stays, and
    // when view 0 draws it the mark becomes 7.
    ViewsSeam_cls::mspFnFrameDrawn = [](FrameMain_cls* frame, MainGLCanvas_cls* view, int sceneFrame) {
        if (frame->mpCIdleLoop != nullptr && view == frame->GetPCGLCanvas(0))
            frame->mpCIdleLoop->mDrawnFrame = sceneFrame;
    };
}
