// The main window's answers to the key frames, the clock and the widgets.
#include "animation/clsAnimationSeam.h"
#include "app/clsFrameMain.h"
#include "povray/clsPovRay.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsWidgetsSeam.h"

namespace {

// The frame a hook was asked about; null asks about the program's main window.
FrameMain_cls* AnimationSeamFrameOrMain(FrameMain_cls* frame)
{
    // The result may still be null, when the global holds no window either, so the hooks below
    // test it again before they use it.
    return frame != nullptr ? frame : GpCMainFrameCLS;
}

// The render settings' camera stands after the five views in a list of
// camera links gone.
constexpr unsigned kRenderCameraLink = 5;

} // namespace

// Fills the static hooks through which the animation and widget code reaches the main window. The
// lambdas capture nothing and look the frame up at each call, so a main window set after the
// installation is found too.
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
    // Only raises the flag: no camera is moved within this call.
    AnimationSeam_cls::mspFnRequestCameraUpdate = [](FrameMain_cls* frame) {
        if ((frame = AnimationSeamFrameOrMain(frame)) != nullptr)
            frame->mbUpdateCameraPos = true;
    };
    // The four views of the view area and the extra window's.
    AnimationSeam_cls::mspFnCameraRemoved = [](FrameMain_cls* frame, int slot, int count,
                                               std::vector<CameraLinkGone_cls>& gone) {
        // Without a frame the caller's list stays as it was.
        if ((frame = AnimationSeamFrameOrMain(frame)) == nullptr)
            return;
        for (unsigned int panel = 0; panel < 5; ++panel) {
            MainGLCanvas_cls* view = frame->GetPCGLCanvas(static_cast<int>(panel));
            bool looking = false;
            // A view enters the list only when it reports that its link is gone. If view 2 does so
            // with looking set, the entry is {2, true}, and the insert hook below finds it again
            // by that panel number.
            if (view != nullptr && view->FollowCameraRemoved(slot, count, looking))
                gone.push_back(CameraLinkGone_cls{panel, looking});
        }
        // The render settings' camera keeps its camera as the views do.
        if (frame->mpCPovRay != nullptr && frame->mpCPovRay->mCPovRender.FollowCameraRemoved(slot, count))
            gone.push_back(CameraLinkGone_cls{kRenderCameraLink, true});
    };
    AnimationSeam_cls::mspFnCameraInserted = [](FrameMain_cls* frame, int slot, int count,
                                                const std::vector<CameraLinkGone_cls>& gone) {
        if ((frame = AnimationSeamFrameOrMain(frame)) == nullptr)
            return;
        // Panels are numbered as in the removal hook, since the list's entries are matched by that
        // number.
        for (unsigned int panel = 0; panel < 5; ++panel) {
            MainGLCanvas_cls* view = frame->GetPCGLCanvas(static_cast<int>(panel));
            if (view == nullptr)
                continue;
            // Points into the caller's list, so it holds for this call only. With two entries for
            // one panel the last one wins; with none it stays null, and the view is still told of
            // the insertion.
            const CameraLinkGone_cls* named = nullptr;
            for (const CameraLinkGone_cls& link : gone)
                if (link.mPanel == panel)
                    named = &link;
            view->FollowCameraInserted(slot, count, named);
        }
        if (frame->mpCPovRay != nullptr) {
            bool named = false;
            // Here only the presence of the entry counts; its looking flag, set to true on
            // removal, is not read.
            for (const CameraLinkGone_cls& link : gone)
                named = named || link.mPanel == kRenderCameraLink;
            frame->mpCPovRay->mCPovRender.FollowCameraInserted(slot, count, named);
        }
    };
    WidgetsSeam_cls::mspFnFrameWindow = [](FrameMain_cls* frame) -> wxWindow* { return AnimationSeamFrameOrMain(frame); };
    WidgetsSeam_cls::mspFnLastOpenedFile = [](FrameMain_cls* frame) -> wxString* {
        frame = AnimationSeamFrameOrMain(frame);
        // The address of the frame's own string, not a copy: what the caller writes through it
        // changes the frame, and it must not outlive the frame.
        return frame != nullptr ? &frame->mCLastOpenedFileTXT.mStrValue : nullptr;
    };
}
