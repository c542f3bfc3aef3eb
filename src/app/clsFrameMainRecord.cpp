// The recordings of view 0 (image sequences and isosurface sequences, both
// written frame by frame while the work area plays) and the isosurface mesh
// exports of the active slot.
#include <algorithm>

#include <wx/filedlg.h>
#include <wx/intl.h>

#include "animation/clsCameraPathCtrl.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "base/clsMsgBox.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovIsosurface.h"
#include "povray/clsPovRay.h"
#include "primitives/clsPovObject.h"
#include "surfaces/clsExportIsosurfSeq.h"
#include "app/clsControlPanel.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsImageIO.h"
#include "volume/clsImgSequence.h"
#include "volume/clsImgSequenceGUI.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clswxFileDialogEX.h"

void FrameMain_cls::BindRecordEvents()
{
    Bind(wxEVT_MENU, &FrameMain_cls::OnSaveImgSeq, this, 6019);
    Bind(wxEVT_MENU, &FrameMain_cls::OnSaveImgSeqBegin, this, ImgSequence_cls::ID_MENU_BEGIN);
    Bind(wxEVT_MENU, &FrameMain_cls::OnPlayTexStop, this, ControlPanel_cls::ID_MENU_STOP_PLAY);
    Bind(wxEVT_MENU, &FrameMain_cls::OnExportIsosurfaceSnap, this, 6014);
    Bind(wxEVT_MENU, &FrameMain_cls::OnExportIsosurfaceSeq, this, 6015);
    Bind(wxEVT_MENU, &FrameMain_cls::OnExportIsosurfaceSeqBegin, this, ExportIsosurfSeqGUI_cls::ID_MENU_BEGIN);
}

void FrameMain_cls::OnSaveImgSeq(wxCommandEvent&)
{
    ImgSequence_cls* sequence = mpCMain != nullptr ? mpCMain->mpCImgSequence : nullptr;
    MainGLCanvas_cls* view = GetPCGLCanvas(0);
    if (sequence == nullptr || view == nullptr)
        return;
    // The view itself, not its panel with the control row: the images are
    // cut from what the view draws.
    const wxSize size = view->GetClientSize();
    sequence->SetGeom(size.GetWidth(), size.GetHeight(), 0.0f, false);
    if (TimeCtrl_cls* time = GetTimeCtrl())
        sequence->mCInitNum.mValue = time->mCWorkAreaMin.mValue;
    view->mpCImgSequence = sequence;
    sequence->SetDefaultPath(mCLastOpenedFileIMG.mStrValue);
    sequence->UpdateItems(true);
    sequence->OpenWindow(this);
}

void FrameMain_cls::AskStepOneForRecording(wxWindow* parent)
{
    TimeCtrl_cls* time = GetTimeCtrl();
    if (time == nullptr || time->mCStep.mValue == 1)
        return;
    const wxString message = wxString(_("Skipping number is: ")) + wxString::Format("%d", time->mCStep.mValue) +
                             "\n" + _("Change Skipping to 1 ?");
    if (!MsgBoxYesno(parent, wxString(_("Output Image Sequence")).wc_str(), message.wc_str()))
        return;
    time->mCStep.mValue = 1;
    if (mpCMNumPlayOption != nullptr)
        mpCMNumPlayOption->UpdateValuesAll(true);
}

void FrameMain_cls::StartRecordingPlayback(MainGLCanvas_cls* view)
{
    TimeCtrl_cls* time = GetTimeCtrl();
    view->ForceNewDraw();
    if (time == nullptr)
        return;
    // The recording covers the work area from its start: frames released
    // since they were shown are loaded again as playback reaches them.
    time->SetIndex(static_cast<unsigned int>(std::max(time->mCWorkAreaMin.mValue, 0)));
    time->SetIndexWithinWA();
    time->mbPlay = true;
    time->mPlayMode = TimeCtrl_cls::PLAY_FULL;
    time->mPlayDirection = 1;
    // QuickShow would load nothing and draw the nearest frame already
    // loaded under every frame's name: it rests until the recording ends.
    if (mpCControlPanel != nullptr)
        mpCControlPanel->HoldQuickShow(true);
    // The play options show the range the recording plays.
    if (mpCMNumPlayOption != nullptr)
        mpCMNumPlayOption->UpdateValuesAll(false);
    time->UpdateDF3SeqGUI(true);
    if (mpCControlPanel != nullptr)
        mpCControlPanel->UpdateButtonColor();
}

void FrameMain_cls::OnSaveImgSeqBegin(wxCommandEvent&)
{
    ImgSequence_cls* sequence = mpCMain != nullptr ? mpCMain->mpCImgSequence : nullptr;
    MainGLCanvas_cls* view = GetPCGLCanvas(0);
    if (sequence == nullptr || view == nullptr)
        return;
    wxWindow* dialog = sequence->mpCGUI;
    // Every image is taken by view 0's paint: with the view not shown the
    // playback would run through and write nothing.
    if (!IsViewZeroShownOrSay(dialog, _("there is nothing to record"), _("Output Image Sequence"))) {
        sequence->OutputFinish();
        return;
    }
    // A free or axis view records what it shows; a camera path may be
    // wanted instead.
    if (mpCGLCanvasCtrl[0] != nullptr && mpCGLCanvasCtrl[0]->GetDisplayMode() <= 7 &&
        MsgBoxYesno(dialog, wxString(_("Output Image Sequence")).wc_str(),
                    wxString(_("Panel 0 is not linked to camera")).wc_str())) {
        const int camera = mpCPovRay != nullptr ? mpCPovRay->mCPovRender.GetCameraIndex() : -2;
        if (camera != -2) {
            const int path = camera == -1 && mpCCameraPathCtrl != nullptr ? mpCCameraPathCtrl->GetActiveIndex()
                                                                          : camera;
            view->LinkageConnect(path);
        }
    }
    AskStepOneForRecording(dialog);
    view->StartRecording(sequence);
    mbImgSeqRecording = true;
    sequence->InitializeOutputState();
    StartRecordingPlayback(view);
}

void FrameMain_cls::OnPlayTexStop(wxCommandEvent&)
{
    MainGLCanvas_cls* view = GetPCGLCanvas(0);
    TimeCtrl_cls* time = GetTimeCtrl();
    if (view != nullptr && view->mbRecordingIso) {
        view->mbRecordingIso = false;
        if (time != nullptr)
            time->mbPlay = false;
        wxString report = _("Isosurface sequence output finished.");
        bool complete = true;
        if (ExportIsosurfSeq_cls* series = mpCMain != nullptr ? mpCMain->mpCExportIsosurfSeq : nullptr) {
            if (series->mpCGUI != nullptr)
                series->mpCGUI->ExportFinish();
            // A file that could not be written stopped the export: the box
            // names it instead of calling the output finished.
            report = series->EndReport(&complete);
        }
        MsgBox(this, report, complete ? wxString(_("Finished")) : wxString(_("Export Isosurface Sequence")));
        view->ForceNewDraw();
        view->Refresh(false);
    }
    // A view that saw its sequence stop (abort, failed image) has cleared
    // its own flag already; the recording still ends here.
    if (view != nullptr && (view->mbRecording || mbImgSeqRecording)) {
        mbImgSeqRecording = false;
        view->StopRecording();
        if (time != nullptr)
            time->mbPlay = false;
        // The last images are still being written: a failure among them
        // belongs to this recording's report.
        GCImgIO.JoinAll();
        wxString report = _("Image sequence output finished.");
        bool complete = true;
        if (ImgSequence_cls* sequence = mpCMain != nullptr ? mpCMain->mpCImgSequence : nullptr) {
            sequence->OutputFinish();
            report = sequence->EndReport(&complete);
        }
        MsgBox(this, report, complete ? wxString(_("Finished")) : wxString(_("Output Image Sequence")));
        view->ForceNewDraw();
        view->Refresh(false);
    }
    // Whatever stopped the playback ended a recording with it: QuickShow
    // is back as the user left it.
    if (mpCControlPanel != nullptr) {
        mpCControlPanel->HoldQuickShow(false);
        mpCControlPanel->UpdateButtonColor();
    }
}

void FrameMain_cls::OnExportIsosurfaceSnap(wxCommandEvent&)
{
    if (mpCDF3SeqCtrl == nullptr || GpCFileDialog == nullptr)
        return;
    FilterCtrl_cls* chain = mpCDF3SeqCtrl->GetPFilterCtrlActive();
    if (chain == nullptr)
        return;
    wxString path;
    FilterBase_cls* item = nullptr;
    // Every isosurface, on or off, gets its own file, named after its id;
    // the file name is asked for once.
    for (int n = 0; chain->DoesFilterExist(kFilterIsosurface, 1, &item, n) != 0; ++n) {
        if (n == 0) {
            GpCFileDialog->SetMessage("Export isosurfece (POV mesh2 Format)");
            GpCFileDialog->SetInitPath(mpCPovRay != nullptr ? mpCPovRay->mCWorkingDir.mStrValue : wxString(),
                                       "Isosurface.pov");
            GpCFileDialog->SetWildcard("All possible (*.pov, *.obj)|*.pov;*.obj|povray mesh2 format(*.pov)|*.pov|"
                                       "Wavefront OBJ Format(*.obj)|*.obj");
            GpCFileDialog->SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
            if (GpCFileDialog->ShowModal() != wxID_OK)
                return;
            path = GpCFileDialog->GetPath();
            // The format comes from the extension: a name without one of
            // the two writes nothing, and the user is told so.
            // The writer's own rule: either case, not a mix of them.
            if (PovObject_cls::GetMeshTypeOf(path) < 0) {
                MsgBox(this, wxString(_("The file name must end in .obj or .pov:\n")) + path,
                       wxString(_("Export Isosurface")));
                return;
            }
            // The surfaces are written as the settings now stand, whether
            // the views have drawn them since or not (a switch of the
            // advanced dialog, an undo just made).
            mpCDF3SeqCtrl->ProcessForOutput();
        }
        if (auto* iso = dynamic_cast<PovIsosurface_cls*>(item)) {
            wxString failure;
            if (!iso->ExportIsosurface(path, true, &failure)) {
                MsgBox(this,
                       failure.empty() ? wxString(_("The file cannot be written.")) + "\n" + path : failure,
                       wxString(_("Export Isosurface")));
                return;
            }
        }
    }
}

void FrameMain_cls::OnExportIsosurfaceSeq(wxCommandEvent&)
{
    if (mpCMain != nullptr && mpCMain->mpCExportIsosurfSeq != nullptr)
        mpCMain->mpCExportIsosurfSeq->OpenWindow(this);
}

void FrameMain_cls::OnExportIsosurfaceSeqBegin(wxCommandEvent&)
{
    ExportIsosurfSeq_cls* series = mpCMain != nullptr ? mpCMain->mpCExportIsosurfSeq : nullptr;
    MainGLCanvas_cls* view = GetPCGLCanvas(0);
    if (series == nullptr || view == nullptr)
        return;
    // Each file is written by view 0's paint of its frame.
    if (!IsViewZeroShownOrSay(series->mpCGUI, _("there is nothing to export"), _("Export Isosurface Sequence"))) {
        if (series->mpCGUI != nullptr)
            series->mpCGUI->ExportFinish();
        return;
    }
    AskStepOneForRecording(series->mpCGUI);
    if (!series->BeginExport()) {
        // Nothing records: the dialog's button returns to its start state,
        // and the user learns why.
        if (series->mpCGUI != nullptr)
            series->mpCGUI->ExportFinish();
        MsgBox(series->mpCGUI, wxString(_("The file name must end in .obj or .pov:\n")) + series->mStrPattern,
               wxString(_("Export Isosurface Sequence")));
        return;
    }
    view->mbRecordingIso = true;
    StartRecordingPlayback(view);
}

void FrameMain_cls::ExportIsosurface()
{
    ExportIsosurfSeq_cls* series = mpCMain != nullptr ? mpCMain->mpCExportIsosurfSeq : nullptr;
    if (series == nullptr)
        return;
    // After a file that could not be written nothing more is written: the
    // stop is asked for already.
    if (series->HasFailed())
        return;
    // The view paints a frame more than once while it plays (the step, the
    // loaded data, the time line): the frame's file is written at the
    // first, so the numbers keep pace with the frames.
    const TimeCtrl_cls* time = GetTimeCtrl();
    if (!series->TakeFrame(time != nullptr ? time->mCurrentFrame : 0))
        return;
    FilterCtrl_cls* chain = mpCDF3SeqCtrl != nullptr ? mpCDF3SeqCtrl->GetPFilterCtrlActive() : nullptr;
    FilterBase_cls* item = nullptr;
    if (chain != nullptr && chain->DoesFilterExist(kFilterIsosurface, 0, &item, 0) != 0)
        if (auto* iso = dynamic_cast<PovIsosurface_cls*>(item)) {
            // This runs inside view 0's paint, where no box can be shown:
            // the failure is kept and the recording stopped, and the end of
            // the recording (after the paint) says which file failed and why,
            // once instead of once per frame.
            const wxString path = series->GetModifiedPath();
            wxString failure;
            if (!iso->ExportIsosurface(path, false, &failure)) {
                series->Fail(failure.empty() ? wxString(_("The file cannot be written.")) + "\n" + path : failure);
                WidgetCommon_cls::SendMenuEvent(this, ExportIsosurfSeqGUI_cls::ID_MENU_STOP);
                return;
            }
        }
    series->Increment();
}
