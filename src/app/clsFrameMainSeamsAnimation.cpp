// The main window's answers to the key frames, the clock and the widgets.
#include "animation/clsAnimationSeam.h"
#include "app/clsFrameMain.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsWidgetsSeam.h"

namespace {

// The frame a hook was asked about; null asks about the program's main window.
FrameMain_cls* AnimationSeamFrameOrMain(FrameMain_cls* frame)
{
    return frame != nullptr ? frame : GpCMainFrameCLS;
}

} // namespace

void FrameMain_cls::InstallAnimationSeams()
{
    AnimationSeam_cls::mspFnTimeCtrlOf = [](FrameMain_cls* frame) -> TimeCtrl_cls* {
        frame = AnimationSeamFrameOrMain(frame);
        return frame != nullptr ? frame->GetTimeCtrl() : nullptr;
    };
    AnimationSeam_cls::mspFnIsPanelActive = [](FrameMain_cls* frame, const wxString& row) {
        frame = AnimationSeamFrameOrMain(frame);
        return frame != nullptr && frame->IsPanelActive(row);
    };
    AnimationSeam_cls::mspFnDeselectAllIf = [](FrameMain_cls* frame, const wxString& tag) {
        if ((frame = AnimationSeamFrameOrMain(frame)) != nullptr)
            frame->DeselectAllIf(tag);
    };
    AnimationSeam_cls::mspFnFrameTimeLine = [](FrameMain_cls* frame) -> DF3SeqGUI_cls* {
        frame = AnimationSeamFrameOrMain(frame);
        if (frame == nullptr || frame->mpCDF3SeqCtrl == nullptr)
            return nullptr;
        return frame->mpCDF3SeqCtrl->mpCDF3SeqGUI;
    };
    AnimationSeam_cls::mspFnRequestCameraUpdate = [](FrameMain_cls* frame) {
        if ((frame = AnimationSeamFrameOrMain(frame)) != nullptr)
            frame->mbUpdateCameraPos = true;
    };
    WidgetsSeam_cls::mspFnFrameWindow = [](FrameMain_cls* frame) -> wxWindow* { return AnimationSeamFrameOrMain(frame); };
    WidgetsSeam_cls::mspFnLastOpenedFile = [](FrameMain_cls* frame) -> wxString* {
        frame = AnimationSeamFrameOrMain(frame);
        return frame != nullptr ? &frame->mCLastOpenedFileTXT.mStrValue : nullptr;
    };
}
