// Projects: open, save and save as; the status bar's texts and the view
// layout that projects carry.
#include <ctime>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "animation/clsCameraPathCtrl.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsConfigureFile.h"
#include "app/clsFrameMain.h"
#include "app/clsPreviewPanel.h"
#include "app/clsMain.h"
#include "base/clsFileSequence.h"
#include "base/clsMsgBox.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterPanelPain.h"
#include "timeline/clsDF3SeqGUI.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clswxFileDialogEX.h"

std::time_t (*FrameMain_cls::mspStatusClock)() = nullptr;

// ---- status bar ----

void FrameMain_cls::PushStatusTextMain(const wxString& text, int field)
{
    if (field < 0 || field > 2)
        return;
    wxStatusBar* bar = GetStatusBar();
    if (bar == nullptr || field >= bar->GetFieldsCount())
        return;
    // The same message again keeps the time it was first shown at.
    if (text == mStrStatus[field] && mStatusPushCount[field] > 0)
        return;
    if (mStatusPushCount[field] > 0) {
        bar->PopStatusText(field);
        --mStatusPushCount[field];
    }
    wxString shown;
    if (field == 0) {
        const std::time_t now = mspStatusClock != nullptr ? mspStatusClock() : std::time(nullptr);
        std::tm local {};
        localtime_r(&now, &local);
        shown = wxString::Format(" %02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    }
    shown += " " + text;
    bar->PushStatusText(shown, field);
    ++mStatusPushCount[field];
    mStrStatus[field] = text;
}

void FrameMain_cls::PopStatusTextMain(int field)
{
    if (field < 0 || field > 2 || mStatusPushCount[field] <= 0)
        return;
    wxStatusBar* bar = GetStatusBar();
    if (bar == nullptr)
        return;
    bar->PopStatusText(field);
    --mStatusPushCount[field];
    mStrStatus[field].clear();
}

// ---- view layout ----

void FrameMain_cls::FlexGridSizerAdjust(unsigned int layout)
{
    // A project from elsewhere may name any layout; there are five.
    mCPreviewPanelType.mValue = layout <= 4 ? layout : 0;
    if (mpCPreviewPanel != nullptr)
        mpCPreviewPanel->SplitPanel(mCPreviewPanelType.mValue);
    if (mpCViewArea != nullptr) {
        wxSizeEvent size(wxSize(0, 0));
        size.SetEventObject(mpCViewArea);
        mpCViewArea->GetEventHandler()->AddPendingEvent(size);
    }
}

void FrameMain_cls::OnMenuViewPanelType(wxCommandEvent& event)
{
    FlexGridSizerAdjust(static_cast<unsigned int>(event.GetId() - ID_MENU_VIEW_PANEL_TYPE_FIRST));
}

// ---- projects ----

void FrameMain_cls::SetProjectTitle(const wxString& path)
{
    wxString title = path;
    if (mpCDF3SeqCtrl != nullptr) {
        const DF3Sequence_cls* slot0 = mpCDF3SeqCtrl->GetPDF3Seq(0);
        if (slot0 != nullptr && slot0->GetFileSequenceCount() > 0)
            title = path + " @ " + slot0->GetFileSequence(0).GetInfoStr() + " - " + "Quorvane";
    }
    SetTitle(title);
}

void FrameMain_cls::SetDataTitle()
{
    if (mbProjectOpened && !mCLastOpenedFileQVR.mStrValue.empty()) {
        SetProjectTitle(mCLastOpenedFileQVR.mStrValue);
        return;
    }
    const DF3Sequence_cls* named = nullptr;
    if (mpCDF3SeqCtrl != nullptr) {
        named = mpCDF3SeqCtrl->GetPDF3SeqActive();
        for (int slot = 0; slot < DF3SeqCtrl_cls::kSlotCount && named->GetFileSequenceCount() == 0; ++slot)
            named = mpCDF3SeqCtrl->GetPDF3Seq(static_cast<unsigned>(slot));
    }
    if (named != nullptr && named->GetFileSequenceCount() > 0)
        SetTitle(named->GetFileSequence(0).GetInfoStr() + " - " + "Quorvane");
    else
        SetTitle(GetDefaultTitle());
}

bool FrameMain_cls::OpenProjectMain(const wxString& path)
{
    // The file is read before anything is cleared: a project that cannot
    // be read leaves the scene as it was.
    std::wistringstream stream;
    if (!OpenConfigureTextOrTell(path, stream, this))
        return false;
    // A file without a single key line would empty the scene and take the
    // project's place: it is no project, and the scene stays as it was.
    if (!HoldsKeyLine(stream.str())) {
        MsgBox(this, "This file is not a project; the open scene is kept:\n" + path, wxString("Warning"));
        return false;
    }
    // Every project ends with the custom colours' end marker: a file that
    // does not was cut short (a full disk, a broken copy).
    const std::wstring& whole = stream.str();
    static const std::wstring kLastLine = L"\n---END";
    size_t end = whole.size();
    // Blanks after it are a hand edit's, as after any block marker.
    while (end > 0 && (whole[end - 1] == L'\n' || whole[end - 1] == L'\r' || whole[end - 1] == L' ' ||
                       whole[end - 1] == L'\t'))
        --end;
    const bool complete = end >= kLastLine.size() && end < whole.size() &&
                          whole.compare(end - kLastLine.size(), kLastLine.size(), kLastLine) == 0;
    if (mpCDF3SeqCtrl != nullptr) {
        if (mpCFilterPanelPain != nullptr)
            mpCFilterPanelPain->HoldLayout();
        mpCDF3SeqCtrl->ClearFilterAll();
        if (mpCFilterPanelPain != nullptr)
            mpCFilterPanelPain->ReleaseLayout();
        // A slot whose section is cut off or refused is left empty rather
        // than holding the previous project's files.
        for (int slot = 0; slot < DF3SeqCtrl_cls::kSlotCount; ++slot)
            mpCDF3SeqCtrl->GetPDF3Seq(static_cast<unsigned>(slot))->ClearFileSequence();
    }
    if (mpCCameraPathCtrl != nullptr)
        mpCCameraPathCtrl->ClearPath();
    ReadReport_cls report;
    if (mpCDF3SeqCtrl != nullptr && mpCDF3SeqCtrl->mpCDF3SeqGUI != nullptr)
        mpCDF3SeqCtrl->mpCDF3SeqGUI->BeginRead();
    ReadConfigureText(stream, path, &report);
    if (mpCCameraPathCtrl != nullptr)
        mpCCameraPathCtrl->KeepOneCamera();
    // What was whole is kept; a plain save asks for a name, so that a
    // damaged file, or one naming data that is gone, is only replaced when
    // the user chooses it.
    mbSaveAsksName = !complete || report.mbDataLost;
    GCUndoList.Clear();
    if (TimeCtrl_cls* time = GetTimeCtrl())
        time->CheckWorkingArea();
    ReleaseEmptySlots();
    if (mpCDF3SeqCtrl != nullptr && mpCDF3SeqCtrl->mpCDF3SeqGUI != nullptr)
        mpCDF3SeqCtrl->mpCDF3SeqGUI->UpdatePanelsAfterRead();
    SetProjectTitle(path);
    mbProjectOpened = true;
    if (report.mStrText.empty() && complete)
        return true;
    // The boxes are read with the scene on the screen behind them: their
    // own event loop draws the views as the idle loop does.
    UpdateAfterProjectOpen();
    if (!report.mStrText.empty())
        MsgBox(this, report.mStrText, wxString("Warning"));
    if (!complete)
        MsgBox(this,
               path + "\n" +
                   _("The project file is cut short: what was whole in it was read. Save the project under a "
                     "name of your choice to keep it."),
               wxString("Warning"));
    return true;
}

void FrameMain_cls::ReleaseEmptySlots()
{
    if (mpCDF3SeqCtrl == nullptr)
        return;
    // A slot the project left without files gives up the data it held
    // before, as Close active data does: its size and memory are no
    // longer shown for data that is not there.
    for (int i = 0; i < DF3SeqCtrl_cls::kSlotCount; ++i) {
        DF3Sequence_cls* slot = mpCDF3SeqCtrl->GetPDF3Seq(static_cast<unsigned>(i));
        if (slot->GetFileSequenceCount() == 0)
            slot->CloseData();
    }
}

void FrameMain_cls::OnProjectOpen(wxCommandEvent&)
{
    if (GpCFileDialog == nullptr)
        return;
    GpCFileDialog->SetMessage("Select a project file");
    GpCFileDialog->SetWildcard("Project file (*.qvr)|*.qvr");
    GpCFileDialog->SetStyle(wxFD_OPEN);
    if (!mCLastOpenedFileQVR.mStrValue.empty()) {
        const wxFileName last(mCLastOpenedFileQVR.mStrValue);
        GpCFileDialog->SetInitPath(last.GetPath(), last.GetFullName());
    }
    if (GpCFileDialog->ShowModal() != wxID_OK)
        return;
    GbGLLockForLoading = true;
    GbGLUnlockOK = false;
    mCStopWatch.Start();
    // A refused file leaves the scene as it is; the views draw again.
    if (OpenProjectMain(GpCFileDialog->GetPath()))
        UpdateAfterProjectOpen();
    else
        GbGLUnlockOK = true;
}

void FrameMain_cls::OnProjectSave(wxCommandEvent& event)
{
    if (!mbProjectOpened || mbSaveAsksName || mCLastOpenedFileQVR.mStrValue.empty()) {
        OnProjectSaveAs(event);
        return;
    }
    wxBusyCursor busy;
    PushStatusTextMain("Saving...", 0);
    SaveConfigure(mCLastOpenedFileQVR.mStrValue, true);
    // Long enough for the message to be seen.
    wxMilliSleep(mSaveMessageMs);
    PopStatusTextMain(0);
}

void FrameMain_cls::OnProjectSaveAs(wxCommandEvent&)
{
    if (GpCFileDialog == nullptr)
        return;
    GpCFileDialog->SetMessage("Select a file");
    GpCFileDialog->SetWildcard("Project file (*.qvr)|*.qvr");
    GpCFileDialog->SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // The dialog always proposes a project's name: the open project's, else
    // the data's name with the project extension, else the last project's.
    // The shared dialog would otherwise offer the data file just opened.
    wxFileName proposed(mCLastOpenedFileQVR.mStrValue);
    if (!mbProjectOpened && !mCLastOpenedFileDF3.mStrValue.empty()) {
        proposed = wxFileName(mCLastOpenedFileDF3.mStrValue);
        proposed.SetExt("qvr");
    }
    if (!proposed.HasName())
        proposed = wxFileName(proposed.GetPath(), "untitled.qvr");
    GpCFileDialog->SetInitPath(proposed.GetPath(), proposed.GetFullName());
    if (GpCFileDialog->ShowModal() != wxID_OK)
        return;
    const wxString path = GpCFileDialog->GetPath();
    // Replacing a file is confirmed by the dialog; a data file, picture or
    // scene in that place is never turned into project text.
    if (!MayHoldConfigureText(path)) {
        MsgBox(this, "This file is not a project and is kept:\n" + path, wxString("Save project as"));
        return;
    }
    // A file that could not be written has been reported; the project
    // stays where it was.
    if (!SaveConfigure(path, true))
        return;
    mbProjectOpened = true;
    mbSaveAsksName = false;
    mCLastOpenedFileQVR.mStrValue = path;
    SetProjectTitle(path);
}
