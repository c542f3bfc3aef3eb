// The data exports of the application controller: the active slot's current
// frame as an image stack, and the work area of the active slot as a
// numbered series of .df3 files.
#include <algorithm>

#include <wx/intl.h>
#include <wx/progdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "filters/clsFilterCtrl.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDF3.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

bool (*Main_cls::mspExportProgressHook)(int percent, const wxString& text) = nullptr;

namespace {

// Frames the slot holds (0 for a slot without data).
int SlotFrameCount(DF3Sequence_cls* slot)
{
    if (slot == nullptr || slot->GetFileSequenceCount() == 0)
        return 0;
    return std::min(slot->GetLastIndex(), DF3Sequence_cls::kFrameCount - 1) + 1;
}

// The path editor for a file to write, with its start number and without
// a second number; true when it was closed with OK.
bool AskExportPath(FPathEdit_cls& editor, const wxString& path, const wxString& tooltip, const char* title)
{
    editor.mstrPath = path;
    editor.mStartNumber = 0;
    editor.mSecondNumber = 0;
    editor.mbStartEnabled = true;
    editor.mbSecondEnabled = false;
    editor.mbSaveDialog = true;
    editor.SetDisable();
    editor.SetToolTipText(tooltip);
    return editor.OpenModalDialog(title);
}

void SetStatusField2(FrameMain_cls* frame, const wxString& text)
{
    if (frame == nullptr)
        return;
    wxStatusBar* bar = frame->GetStatusBar();
    if (bar != nullptr && bar->GetFieldsCount() > 2)
        bar->SetStatusText(text, 2);
}

} // namespace

FileSequenceWX_cls Main_cls::ExportSequence(const wxString& path, int startNumber, int count)
{
    FileSequenceWX_cls names;
    names.Set(path);
    // A plain name would receive every file in turn, and the second would
    // be refused as an overwrite: the files get numbers instead.
    if (names.mDigitNum < 0 && count > 1)
        names.AppendDefaultSequenceTag();
    if (startNumber != 0)
        names.mStartNumber = startNumber;
    return names;
}

void Main_cls::ExportImgSeq()
{
    if (mpCDF3SeqCtrl == nullptr || mpCFrameMain == nullptr)
        return;
    FPathEdit_cls& editor = mCFPathEdit;
    if (!AskExportPath(editor, mpCFrameMain->mCLastExportFileIMG.mStrValue, _("Tooltip for Export IMG Sequence"),
                       "Exoprt IMG"))
        return;
    mpCFrameMain->mCLastExportFileIMG.mStrValue = editor.mstrPath;

    DF3Sequence_cls* slot = mpCDF3SeqCtrl->GetPDF3SeqActive();
    if (SlotFrameCount(slot) == 0)
        return;
    DF3_cls* frame = slot->GetPDF3();
    // A stack is always several files, whatever the frame's depth turns out
    // to be once it is read.
    const FileSequenceWX_cls names = ExportSequence(editor.mstrPath, editor.mStartNumber, 2);
    wxBusyCursor busy;
    mpCFrameMain->Disable();
    frame->ExportIMGSeq(names, mpCFrameMain->GetStatusBar());
    SetStatusField2(mpCFrameMain, "field_2");
    mpCFrameMain->Enable();
}

void Main_cls::ExportDF3Seq()
{
    if (mpCDF3SeqCtrl == nullptr || mpCFrameMain == nullptr || mpCTimeCtrl == nullptr)
        return;
    FPathEdit_cls& editor = mCFPathEdit;
    if (!AskExportPath(editor, mpCFrameMain->mCLastExportFileDF3.mStrValue, _("Tooltip for Export DF3 Sequence"),
                       "Exoprt DF3"))
        return;
    mpCFrameMain->mCLastExportFileDF3.mStrValue = editor.mstrPath;

    DF3Sequence_cls* slot = mpCDF3SeqCtrl->GetPDF3SeqActive();
    const int count = SlotFrameCount(slot);
    if (count == 0)
        return;
    const FileSequenceWX_cls names = ExportSequence(editor.mstrPath, editor.mStartNumber, count);
    bool mirror[3] = {false, false, false};
    mpCFrameMain->GetExportMirror(mirror);

    const int a = mpCTimeCtrl->mCWorkAreaMin.mValue;
    const int b = mpCTimeCtrl->mCWorkAreaMax.mValue;
    if (b < a)
        return;
    FilterCtrl_cls* chain = slot->GetPFilterCtrl();
    wxBusyCursor busy;
    wxProgressDialog* progress = nullptr;
    if (mspExportProgressHook == nullptr)
        progress = new wxProgressDialog("Exporting DF3", "Exporting...", 100, mpCFrameMain,
                                        wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
    // The work area may reach past the slot's frames (the scene may be
    // longer than this slot): frames the slot does not hold are not read.
    const int last = std::min(b, count - 1);
    for (int g = std::max(a, 0); g <= last; ++g) {
        if (chain != nullptr)
            chain->UpdateParameters(mpCTimeCtrl->GetDoubleIndex(g));
        const int p = static_cast<int>(static_cast<long long>(g - a) * 100 / (static_cast<long long>(b) - a + 1));
        const wxString text = wxString::Format("frame %d (%d%%)", g, p);
        SetStatusField2(mpCFrameMain, text);
        const bool ok = slot->GetPDF3(g)->ExportDF3(names.GetModifiedWXStr(g, 0, true), mirror);
        const bool go = progress != nullptr ? progress->Update(p, text) : mspExportProgressHook(p, text);
        if (!go || !ok)
            break;
    }
    // The chain shows the current time again, not the last exported frame's.
    if (chain != nullptr)
        chain->UpdateParameters(mpCTimeCtrl->GetDoubleIndex(-1));
    SetStatusField2(mpCFrameMain, "field_2");
    delete progress;
}
