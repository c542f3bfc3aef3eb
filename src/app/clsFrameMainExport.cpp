// The main window's picture and data exports: the snapshot of view 0, the
// current frame as a .df3 file and the box fitted to the data.
#include <algorithm>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "base/clsMsgBox.h"
#include "boxtree/clsDrawingBlock.h"
#include "volume/clsDF3GL.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clswxFileDialogEX.h"

// Connects six menu ids to the handlers for pictures, .df3 files and the box fit. A snapshot is
// only requested here, and view 0 takes it when it paints. The .df3 export writes the active
// frame, while the box fit reads the sizes in slot 0 and keys the result into the box parameter;
// both take their mirror flags from the box-copy settings. The two sequence exports are handed on
// to the main object.
void FrameMain_cls::BindExportEvents()
{
    Bind(wxEVT_MENU, &FrameMain_cls::OnSaveImageSnap, this, 6017);
    Bind(wxEVT_MENU, &FrameMain_cls::OnCopyImageSnap, this, 6018);
    Bind(wxEVT_MENU, &FrameMain_cls::OnExportDF3, this, 6011);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuAutoRescale, this, 6029);
    Bind(wxEVT_MENU, &FrameMain_cls::OnExportDF3Seq, this, 6012);
    Bind(wxEVT_MENU, &FrameMain_cls::OnExportImgSeq, this, 6013);
}

// The text in missing lands in the middle of a sentence, so it has to be a clause without a
// capital or a full stop. A view 0 that does not exist gives false without a message; one that
// exists but is hidden gives false after the box.
bool FrameMain_cls::IsViewZeroShownOrSay(wxWindow* parent, const wxString& missing, const wxString& caption)
{
    MainGLCanvas_cls* view = GetPCGLCanvas(0);
    if (view == nullptr)
        return false;
    if (view->IsShownOnScreen())
        return true;
    MsgBox(parent,
           wxString(_("View 0 is not shown, so ")) + missing + _(".\nShow a camera or view mode in view 0 and try again."),
           caption);
    return false;
}

namespace {

// The picture itself is taken by view 0 when it paints next. A view that
// is not shown never paints: the user is told at once rather than left
// with a request that would write a file at some later paint.
void RequestSnapshot(FrameMain_cls* frame, bool clipboard)
{
    if (!frame->IsViewZeroShownOrSay(frame, _("there is no picture to take"),
                                     clipboard ? _("Copy snapshot") : _("Save snapshot")))
        return;
    // The check above has already ruled out a null view 0, so the pointer is used directly.
    frame->GetPCGLCanvas(0)->RequestSnapshot(clipboard);
}

} // namespace

void FrameMain_cls::OnSaveImageSnap(wxCommandEvent&)
{
    RequestSnapshot(this, false);
}

void FrameMain_cls::OnCopyImageSnap(wxCommandEvent&)
{
    RequestSnapshot(this, true);
}

void FrameMain_cls::GetExportMirror(bool mirror[3]) const
{
    const BoxCopyLayout_cls layout = DrawingBlock_cls::GetBoxCopySettings();
    for (int i = 0; i < 3; ++i)
        mirror[i] = layout.mbMirror[i];
}

void FrameMain_cls::OnExportDF3(wxCommandEvent&)
{
    if (mpCDF3SeqCtrl == nullptr || GpCFileDialog == nullptr)
        return;
    GpCFileDialog->SetMessage("Coose DF3 file");
    GpCFileDialog->SetWildcard("DF3(*.df3)|*.df3");
    GpCFileDialog->SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // The dialog starts at the last exported file, with its extension replaced: run.dat is
    // suggested as run.df3.
    if (!mCLastExportFileDF3.mStrValue.empty()) {
        const wxFileName last(mCLastExportFileDF3.mStrValue);
        GpCFileDialog->SetInitPath(last.GetPath(), last.GetName() + ".df3");
    }
    bool mirror[3] = {false, false, false};
    GetExportMirror(mirror);
    if (GpCFileDialog->ShowModal() != wxID_OK)
        return;
    const wxString path = GpCFileDialog->GetPath();
    DF3GL_cls* frame = mpCDF3SeqCtrl->GetPDF3Active();
    if (frame == nullptr || !frame->ExportDF3(path, mirror))
        return;
    // Stored only after a successful write, so a cancelled or failed export keeps the earlier
    // suggestion.
    mCLastExportFileDF3.mStrValue = path;
}

// Keeps the data's proportions and makes the longest side 2 long. Sizes 200, 100, 50 give halves
// 1, 0.5, 0.25, so the first axis runs from -1 to 1 and the second from -0.5 to 0.5. The starts go
// into box[0] to box[2], the ends into box[3] to box[5].
bool FrameMain_cls::AutoRescaleBox(const unsigned int size[3], const bool mirror[3], double box[6])
{
    const unsigned int m = std::max({size[0], size[1], size[2]});
    // With all three sizes 0 there is nothing to divide by; box is left unwritten and the caller
    // must not use it.
    if (m == 0)
        return false;
    for (int i = 0; i < 3; ++i) {
        // Without the cast the integer division would turn 100 / 200 into 0.
        const double half = static_cast<double>(size[i]) / m;
        // A mirrored axis keeps its length but starts at 0: a half of 0.5 gives 0 to 1 instead of
        // -0.5 to 0.5.
        box[i] = mirror[i] ? 0.0 : -half;
        box[i + 3] = mirror[i] ? 2.0 * half : half;
    }
    return true;
}

void FrameMain_cls::OnMenuAutoRescale(wxCommandEvent&)
{
    if (mpCDF3SeqCtrl == nullptr || mpCMain == nullptr || mpCMain->mpCBoxSize == nullptr)
        return;
    // Slot 0 holds the data the box is made for, whichever slot is active.
    unsigned int size[3];
    for (int i = 0; i < 3; ++i)
        size[i] = mpCDF3SeqCtrl->GetCurrentSizeOf1Data(i, 0);
    bool mirror[3] = {false, false, false};
    GetExportMirror(mirror);
    double box[6];
    if (!AutoRescaleBox(size, mirror, box))
        return;
    Parameters_cls* param = mpCMain->mpCBoxSize;
    std::copy(box, box + 6, param->mpCurrentValue);
    TimeCtrl_cls* time = GetTimeCtrl();
    // The call is given no box values, so the copy into the parameter has to come first. Without a
    // time control the key goes to time 0.
    param->SetKeyIfChanged(time != nullptr ? time->GetDoubleIndex(-1) : 0.0, false);
    RefreshPanels();
    PaintGLPanel(-1, true);
}

void FrameMain_cls::OnExportDF3Seq(wxCommandEvent&)
{
    if (mpCMain != nullptr)
        mpCMain->ExportDF3Seq();
}

void FrameMain_cls::OnExportImgSeq(wxCommandEvent&)
{
    if (mpCMain != nullptr)
        mpCMain->ExportImgSeq();
}
