// The configuration file: one writer and one reader, each block owned by
// the component that writes it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include <wx/menu.h>
#include <wx/weakref.h>
#include <wx/statusbr.h>

#include "animation/clsCameraPathCtrl.h"
#include "app/clsCameraPathGUI.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsConfigureFile.h"
#include "app/clsFrameMain.h"
#include "surfaces/clsExportIsosurfSeq.h"
#include "app/clsMain.h"
#include "widgets/clsPreference.h"
#include "app/clsShortcut.h"
#include "base/clsReadRefusals.h"
#include "base/clsAtomicFile.h"
#include "base/clsCLocale.h"
#include "base/clsModalSeam.h"
#include "base/clsMsgBox.h"
#include "base/clsStartupPhases.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsHotSpots.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanelPain.h"
#include "animation/clsStereoGram.h"
#include "preview/clsCustomColor.h"
#include "povray/clsPovRay.h"
#include "primitives/clsLightSRC.h"
#include "preview/clsPreviewProperty.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsTextEntryDialogEX.h"
#include "widgets/clswxColourDialogEX.h"

wxString FrameMain_cls::SerializeConfigure(bool project)
{
    TimeCtrl_cls* time = GetTimeCtrl();
    wxString text;
    if (mpCDF3SeqCtrl != nullptr) {
        text += mpCDF3SeqCtrl->SerializeRenderParam();
        text += mpCDF3SeqCtrl->SerializeSceneConf();
    }
    text += mCConfItemList.SerializeAll();
    text += mCPreviewPanelType.Serialize();
    if (mpCPreference != nullptr)
        text += mpCPreference->Serialize();
    if (mpCMain != nullptr)
        text += mpCMain->Serialize();
    if (mpCPovRay != nullptr)
        text += mpCPovRay->SerializeConf(project);
    if (mpCCameraPathCtrl != nullptr)
        text += mpCCameraPathCtrl->Serialize(project);
    if (!project) {
        // The configuration holds the user's settings and keys; views,
        // anchor and colours belong to the scene, so a new start does not
        // bring back the last session's views.
        if (mpCShortcut != nullptr)
            text += mpCShortcut->SerializeForConfigure();
        return text;
    }
    text += MainGLCanvas_cls::SerializeAnchor();
    if (mpCMain != nullptr && mpCMain->mpCCustomColor != nullptr)
        text += mpCMain->mpCCustomColor->MultiParameters_cls::Serialize();
    if (mpCDF3SeqCtrl != nullptr)
        text += mpCDF3SeqCtrl->SerializeAllDF3Sequence();
    if (time != nullptr)
        text += time->SerializeParam();
    if (mpCMain != nullptr && mpCMain->mpCTreeBoxRule != nullptr)
        text += mpCMain->mpCTreeBoxRule->SerializeConf();
    text += DrawingBlock_cls::SerializeConf();
    if (mpCStereoGram != nullptr)
        text += mpCStereoGram->Serialize();
    if (HotSpotGUI_cls* spots = DrawingBlock_cls::msCHotSpot.GetPGUI())
        text += spots->MultiParameters_cls::Serialize();
    if (mpCMain != nullptr && mpCMain->mpCLightSRC != nullptr)
        text += mpCMain->mpCLightSRC->Serialize();
    if (mpCMain != nullptr) {
        if (mpCMain->mpCBoxSize != nullptr)
            text += mpCMain->mpCBoxSize->Serialize();
        if (mpCMain->mpCBoxRotate != nullptr)
            text += mpCMain->mpCBoxRotate->Serialize();
    }
    if (mpCDF3SeqCtrl != nullptr)
        text += mpCDF3SeqCtrl->mCBaseAlpha.Serialize();
    text += SerializeViews();
    if (DF3_cls::mspCProperty != nullptr)
        text += DF3_cls::mspCProperty->SerializeConf();
    if (GpCClrDialog != nullptr)
        text += GpCClrDialog->SerializeCustomColors();
    return text;
}

bool FrameMain_cls::SaveConfigure(const wxString& path, bool project)
{
    // The whole text is built with the path it is saved under; the
    // remembered path changes only once the file is in place.
    const wxString previousProject = mCLastOpenedFileQVR.mStrValue;
    // The isosurface series is kept by its exporter: its pattern is saved.
    if (mpCMain != nullptr && mpCMain->mpCExportIsosurfSeq != nullptr)
        mCLastExportFileISO.mStrValue = mpCMain->mpCExportIsosurfSeq->mCFileSequence.GetFormat();
    if (path != kConfigureFile)
        mCLastOpenedFileQVR.mStrValue = path;
    const wxString text = SerializeConfigure(project);
    mCLastOpenedFileQVR.mStrValue = previousProject;
    // Paths and the memo may hold any character: the files are UTF-8,
    // whatever the locale.
    const wxScopedCharBuffer bytes = text.utf8_str();
    wxString error;
    if (!AtomicFile_cls::Replace(path, bytes.data(), bytes.length(), error)) {
        // The lead words stay those users know; the file and the system's
        // reason follow.
        MsgBox(this, "File open fails\n" + error, path);
        return false;
    }
    if (path != kConfigureFile)
        mCLastOpenedFileQVR.mStrValue = path;
    return true;
}

bool FrameMain_cls::IsMemoLine(const std::wstring& line)
{
    static const std::wstring kMemoKey = L"MemoString=";
    return line.compare(0, kMemoKey.size(), kMemoKey) == 0;
}

bool FrameMain_cls::IsPathLine(const std::wstring& line) const
{
    for (const ConfItemSTR_cls* item : {&mCLastOpenedFileDF3, &mCLastOpenedFileQVR, &mCLastOpenedFileIMG,
                                        &mCLastOpenedFileTXT, &mCLastExportFileDF3, &mCLastExportFileIMG,
                                        &mCLastExportFileISO})
        if (item->KeyOpensLine(line))
            return true;
    return mpCPovRay != nullptr && mpCPovRay->IsPathLine(line);
}

void FrameMain_cls::ReadStrLineConfigure(std::wistream& stream, const std::wstring& line)
{
    // Every reader gets the same line; a block reader that knows it takes
    // the block's further lines from the stream.
    if (mpCMain != nullptr)
        mpCMain->mCImportList.SetToDefault(ImportList_cls::kTypeAll);
    if (IsMemoLine(line)) {
        mCMemoString.ReadStrLine(line);
        return;
    }
    // A path is a name: its line goes to that path alone.
    if (IsPathLine(line)) {
        for (ConfItemSTR_cls* item : {&mCLastOpenedFileDF3, &mCLastOpenedFileQVR, &mCLastOpenedFileIMG,
                                      &mCLastOpenedFileTXT, &mCLastExportFileDF3, &mCLastExportFileIMG,
                                      &mCLastExportFileISO})
            if (item->KeyOpensLine(line))
                item->ReadStrLine(line);
        if (mpCMain != nullptr)
            mpCMain->ImportParamMain(stream, line);
        return;
    }
    if (mpCDF3SeqCtrl != nullptr && mpCDF3SeqCtrl->ReadStrLineAllDF3Sequence(stream, line))
        return;
    if (mpCMain != nullptr)
        mpCMain->ImportParamMain(stream, line);
    else if (mpCCameraPathCtrl != nullptr) {
        std::wstring copy = line;
        mpCCameraPathCtrl->ReadStrLine(stream, copy);
    }
    mCConfItemList.ReadStrLineAll(line);
    mCPreviewPanelType.ReadStrLine(line);
    if (mpCPreference != nullptr)
        mpCPreference->ReadStrLine(line);
    if (mpCMain != nullptr)
        mpCMain->ReadStrLine(line);
    if (DF3_cls::mspCProperty != nullptr)
        DF3_cls::mspCProperty->ReadStrLine(line);
    if (GpCClrDialog != nullptr)
        GpCClrDialog->ReadStrLine(stream, line);
    ReadStrLineViews(stream, line);
}

wxString FrameMain_cls::SerializeViews()
{
    wxString text;
    for (GLCanvasCtrl_cls* panel : mpCGLCanvasCtrl)
        if (panel != nullptr)
            text += panel->SerializeConf();
    return text;
}

void FrameMain_cls::ReadStrLineViews(std::wistream& stream, const std::wstring& line)
{
    for (GLCanvasCtrl_cls* panel : mpCGLCanvasCtrl)
        if (panel != nullptr)
            panel->ReadStrLine(stream, line);
    MainGLCanvas_cls::ReadStrLineAnchor(stream, line);
}

void FrameMain_cls::ReadConfigureText(std::wistream& stream, const wxString& path, ReadReport_cls* report)
{
    FilterCtrl_cls::PushListOmit();
    // The columns are laid out once when the file is read, not once per
    // item in it.
    if (mpCFilterPanelPain != nullptr)
        mpCFilterPanelPain->HoldLayout();
    if (auto* text = dynamic_cast<std::wistringstream*>(&stream))
        ReadRefusals_cls::Begin(*text);
    if (mpCDF3SeqCtrl != nullptr)
        mpCDF3SeqCtrl->mbSectionRefused = false;
    // The configuration is the user's own; a project only proposes a
    // renderer and a working folder.
    const bool project = path != kConfigureFile;
    if (project && mpCPovRay != nullptr)
        mpCPovRay->BeginProjectRead();
    for (int i = 0; i < 5; ++i)
        if (MainGLCanvas_cls* view = GetPCGLCanvas(i))
            view->BeginModeLineCheck();
    ForEachConfigureLine(stream, [this, &stream](const std::wstring& line) { ReadStrLineConfigure(stream, line); });
    // A view looking through a camera the project does not hold keeps the
    // mode it had, and its line is listed. The configuration holds no
    // cameras: its views are fitted to the cameras in use as these change.
    const int cameras = project && mpCCameraPathCtrl != nullptr
                            ? std::clamp(mpCCameraPathCtrl->GetCameraNum(), 1, CameraPathCtrl_cls::kPathNum)
                            : -1;
    for (int i = 0; i < 5; ++i)
        if (MainGLCanvas_cls* view = GetPCGLCanvas(i))
            view->EndModeLineCheck(cameras);
    // The render camera's list offers the same cameras.
    if (project && mpCPovRay != nullptr)
        mpCPovRay->mCPovRender.EndCameraLineCheck(cameras);
    const bool stopped = ModalSeam_cls::IsEndRequested();
    if (stopped) {
        // Where it stopped, for whoever looks into why a file was read in
        // part.
        long long at = -1, total = -1;
        if (auto* text = dynamic_cast<std::wistringstream*>(&stream)) {
            total = static_cast<long long>(text->str().size());
            at = text->good() ? static_cast<long long>(text->tellg()) : total;
        }
        std::fprintf(stderr, "Brantholm: the reading of \"%s\" was stopped at character %lld of %lld: the session "
                             "ends\n",
                     static_cast<const char*>(path.utf8_str()), at, total);
    }
    if (mpCFilterPanelPain != nullptr)
        mpCFilterPanelPain->ReleaseLayout();
    std::vector<wxString> lost;
    std::vector<wxString> refused = ReadRefusals_cls::End(&lost);
    // No one reads the list any more.
    if (stopped) {
        lost.clear();
        refused.clear();
    }
    if (path == kConfigureFile) {
        // The shortcut section was read before, from the same text: a line
        // both readings refused (one too long for any setting, one with a
        // control character) is listed once, as this reading lists it.
        std::set<wxString> listed;
        for (const wxString& entry : refused)
            listed.insert(entry.BeforeFirst(wxT(':')));
        for (const wxString& entry : mVStrKeyLinesRefused)
            if (listed.insert(entry.BeforeFirst(wxT(':'))).second)
                refused.push_back(entry);
        mVStrKeyLinesRefused.clear();
    }
    // One box tells what the file named that is gone and what it held that
    // was refused.
    wxString told;
    if (!lost.empty())
        told += "\n" + ReadRefusals_cls::DescribeLost(lost) +
                "\n" + _("Save asks for a file name, so that the project file keeps naming them until you choose "
                          "to replace it.");
    if (!refused.empty())
        told += "\n" + ReadRefusals_cls::Describe(refused);
    if (report != nullptr) {
        report->mStrText = told.empty() ? wxString() : path + told;
        report->mbDataLost = !lost.empty();
    } else if (!told.empty()) {
        MsgBox(this, path + told, wxString("Warning"));
    }
    // Asked after the box that tells what was read.
    if (project && mpCPovRay != nullptr && mpCPovRay->EndProjectRead())
        AskProjectRenderer(path);
    FlexGridSizerAdjust(mCPreviewPanelType.mValue);
    // An open camera-path dialog lists the cameras the file brought.
    if (mpCCameraPathCtrl != nullptr && mpCCameraPathCtrl->mpCPathDialog != nullptr)
        mpCCameraPathCtrl->mpCPathDialog->UpdateComboboxList();
    UpdateViewPanels();
    // An open Preference dialog shows the settings the file brought, and
    // the play options the scene clock's step and play range, whichever
    // page of the column is shown.
    if (mpCPreference != nullptr)
        mpCPreference->UpdateItems(false);
    if (mpCMNumPlayOption != nullptr)
        mpCMNumPlayOption->UpdateValuesAll(false);
    // The filter column shows the slot the file made active.
    if (mpCFilterPanelPain != nullptr && mpCDF3SeqCtrl != nullptr)
        mpCFilterPanelPain->SelectSlot(mpCDF3SeqCtrl->GetActiveSlot());
    FilterCtrl_cls::PopListOmit();
    if (mpCDF3SeqCtrl != nullptr)
        mpCDF3SeqCtrl->UpdateFilterPanelListAll();
    UpdateMenu();
    // A file from a machine with a newer GL may ask for what this one lacks.
    ApplyGLLimits();
    if (mpCMain != nullptr && mpCMain->mpCExportIsosurfSeq != nullptr && !mCLastExportFileISO.mStrValue.empty()) {
        mpCMain->mpCExportIsosurfSeq->SetPath(mCLastExportFileISO.mStrValue);
        mpCMain->mpCExportIsosurfSeq->UpdateItems(true);
    }
    if (path != kConfigureFile)
        mCLastOpenedFileQVR.mStrValue = path;
}

bool FrameMain_cls::ReadConfigure(const wxString& path, wxString* reason)
{
    std::wistringstream stream;
    if (!OpenConfigureText(path, stream, reason)) {
        // Nothing read: the panels still show what the program holds.
        UpdateViewPanels();
        if (mpCDF3SeqCtrl != nullptr)
            mpCDF3SeqCtrl->UpdateFilterPanelListAll();
        UpdateMenu();
        return false;
    }
    ReadConfigureText(stream, path);
    return true;
}

void FrameMain_cls::ReadConfigureAtStart()
{
    const wxString path = wxString::FromUTF8(kConfigureFile);
    wxString reason;
    mbConfigureLookedFor = true;
    if (ReadConfigure(path, &reason)) {
        // Read in part only: the defaults stand for the rest, and must not
        // replace the user's file at the session's end.
        if (ModalSeam_cls::IsEndRequested())
            mStrConfigureUnread = _("Its reading was stopped: the session ended.");
        return;
    }
    // No file is a first start; a file that is there but cannot be read
    // holds the user's settings, which the defaults must not replace
    // unasked.
    std::error_code error;
    const auto status = std::filesystem::symlink_status(std::filesystem::u8path(path.utf8_string()), error);
    if (status.type() == std::filesystem::file_type::not_found)
        return;
    mStrConfigureUnread = reason.empty() ? wxString(_("The file could not be read.")) : reason;
    // Told once the first idle pass is over.
    CallAfter([this, path] {
        MsgBox(this, "The configuration file could not be read; the program runs on default settings:\n" + path +
                         "\n" + mStrConfigureUnread,
               wxString("Warning"));
    });
}

void FrameMain_cls::AskProjectRenderer(const wxString& project)
{
    // Asked once the command that read the project has returned and the
    // boxes before it are answered.
    wxWeakRef<FrameMain_cls> frame(this);
    ModalSeam_cls::AskLater([frame, project] {
        if (!frame || frame->mpCPovRay == nullptr || !frame->mpCPovRay->HasProjectPaths())
            return;
        FrameMain_cls* self = frame.get();
        PovRay_cls* povray = self->mpCPovRay;
        wxString text = "The project names a renderer or working folder other than yours:\n" + project + "\n";
        if (!povray->mStrProjectPovRayPath.empty())
            text += "\nRenderer: " + povray->mStrProjectPovRayPath + "\n(yours: " +
                    povray->mCPovRayPath.mStrValue + ")\n";
        if (!povray->mStrProjectWorkingDir.empty())
            text += "\nWorking folder: " + povray->mStrProjectWorkingDir + "\n(yours: " +
                    povray->mCWorkingDir.mStrValue + ")\n";
        text += "\nUse the project's for this session? Your configuration keeps your own.";
        if (MsgBoxYesno(self, "Query", std::string(text.utf8_str())))
            povray->AcceptProjectPaths();
        else
            povray->DropProjectPaths();
    });
}

bool FrameMain_cls::SaveConfigureAtQuit()
{
    const wxString path = wxString::FromUTF8(kConfigureFile);
    if (!mStrConfigureUnread.empty()) {
        const wxString question = "The configuration file could not be read at start:\n" + path + "\n" +
                                  mStrConfigureUnread + "\nReplace it with the settings of this session?";
        if (!MsgBoxYesno(this, "Query", std::string(question.utf8_str())))
            return false;
    }
    if (!SaveConfigure(path, false)) {
        NoteConfigureUnwritten();
        return false;
    }
    mStrConfigureUnread.clear();
    return true;
}

void FrameMain_cls::WriteStartupReport()
{
    // Asked for by tests and the start-up benchmark: what a user sees
    // after start, as plain lines.
    const char* target = std::getenv("BRANTHOLM_STARTUP_REPORT");
    if (target == nullptr || *target == '\0')
        return;
    wxString text;
    text += "title=" + GetTitle() + "\n";
    if (wxMenuBar* bar = GetMenuBar()) {
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            text += "menu=" + bar->GetMenuLabel(i) + "\n";
    }
    if (wxStatusBar* bar = GetStatusBar()) {
        for (int i = 0; i < bar->GetFieldsCount(); ++i)
            text += wxString::Format("status%d=", i) + bar->GetStatusText(i) + "\n";
    }
    if (mpCShortcut != nullptr) {
        for (int id : {6000, 6002, 5006, 6026})
            text += wxString::Format("label%d=", id) + mpCShortcut->GetMenuString(id) + "\n";
    }
    text += wxString::Format("startup_ms=%ld\n", static_cast<long>(mCStopWatch.Time()));
    // Each step of the start, in milliseconds since the process started.
    for (const auto& [name, ms] : StartupPhases_cls::List())
        text += "phase_" + wxString::FromUTF8(name) + "_ms=" + CLocale_cls::FormatWX("%.1f", ms) + "\n";
    // Written again once the first view has painted: a reader sees one
    // whole report or the other.
    const wxScopedCharBuffer bytes = text.utf8_str();
    wxString error;
    AtomicFile_cls::Replace(wxString::FromUTF8(target), bytes.data(), bytes.length(), error, false);
}
