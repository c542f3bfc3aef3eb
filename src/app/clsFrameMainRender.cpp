// The main window's POV-Ray commands: snapshot scenes (with the stereo
// question), the animation scenes with "RenderAnim.sh", the animation
// render and the report of a failed renderer run.
#include <unistd.h>

#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/statusbr.h>
#include <wx/thread.h>
#include <wx/tokenzr.h>

#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "base/clsAtomicFile.h"
#include "base/clsModalSeam.h"
#include "base/clsMsgBox.h"
#include "filters/clsFilterCtrl.h"
#include "povray/clsPovRay.h"
#include "povray/clsPovRayGUI.h"
#include "animation/clsStereoGram.h"
#include "widgets/clsMultiNumericalInputs.h"

void FrameMain_cls::BindRenderEvents()
{
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuPovRay, this, 6069);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuPovRayAdvanced, this, 6070);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuStereogram, this, 6092);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuExportPovRaySnap, this, 6071);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuExportPovRayAnim, this, 6072);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuRenderPovRaySnap, this, 6073);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuRenderPovRayAnim, this, 6074);
    Bind(wxEVT_THREAD, &FrameMain_cls::OnMenuPovRayError, this, PovRay_cls::kIdRenderFailed);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuStopRenders, this, ID_MENU_STOP_RENDERS);
    Bind(wxEVT_UPDATE_UI, &FrameMain_cls::OnUpdateStopRenders, this, ID_MENU_STOP_RENDERS);
}

void FrameMain_cls::OnMenuStopRenders(wxCommandEvent&)
{
    if (mpCPovRay == nullptr)
        return;
    const int ended = mpCPovRay->StopAllRenders();
    PushStatusTextMain(wxString::Format("Renders stopped: %d", ended), 0);
    UpdateMenu();
}

void FrameMain_cls::OnUpdateStopRenders(wxUpdateUIEvent& event)
{
    event.Enable(mpCPovRay != nullptr && (mpCPovRay->GetBusyRunCount() > 0 || mpCPovRay->IsRenderAnimRunning()));
}

bool FrameMain_cls::EndRendersForQuit()
{
    if (mpCPovRay == nullptr)
        return true;
    const int busy = mpCPovRay->GetBusyRunCount();
    if (busy == 0 && !mpCPovRay->IsRenderAnimRunning())
        return true;
    // A render may have run for hours: its end is the user's choice.
    const wxString question = wxString::Format("Renders still running: %d.\nQuitting ends them. Quit anyway?", busy);
    if (!MsgBoxYesno(this, "Query", std::string(question.utf8_str())))
        return false;
    mpCPovRay->StopAllRenders();
    return true;
}

void FrameMain_cls::OnMenuPovRay(wxCommandEvent&)
{
    if (mpCPovRay == nullptr)
        return;
    mpCPovRay->OpenWindow(this);
    mpCPovRay->HideAndShow();
    if (PovRayGUI_cls* dialog = mpCPovRay->mpCPovRayGUI) {
        dialog->UpdateComboboxList();
        dialog->CheckFileExistence(1);
        // Whatever rows the dialog holds now show their buttons' text.
        if (WidgetCommon_cls::FitToBestWidth(dialog)) {
            dialog->Layout();
            dialog->Fit();
        }
    }
}

void FrameMain_cls::OnMenuPovRayAdvanced(wxCommandEvent&)
{
    if (mpCPovRay == nullptr || mpCPovRay->mpCPovRayGUI == nullptr)
        return;
    if (MultiNumericalInputs_cls* advanced = mpCPovRay->mpCPovRayGUI->mpCMNumAdvanced) {
        // The form shows the settings of the moment (a project or "Set to
        // Defalt" may have changed them since it was last shown), so that an
        // untouched "OK" keeps them. A list takes its choice at once;
        // "Cancel" puts every value back.
        advanced->UpdateValuesAll(true);
        const wxString before = mpCPovRay->SerializeConf(true);
        // The size preset is worked out again from the size when a line is
        // read, as for a project: "Custom" chosen on a preset's size stays.
        const int preset = mpCPovRay->mCFormat.mCImgSizeTemplate.mGeomIndex;
        if (advanced->OpenDialogEX() != wxID_OK) {
            wxStringTokenizer lines(before, "\n");
            while (lines.HasMoreTokens())
                mpCPovRay->ReadStrLine(lines.GetNextToken().ToStdWstring());
            mpCPovRay->mCFormat.mCImgSizeTemplate.mGeomIndex = preset;
            advanced->UpdateValuesAll(true);
        }
    }
    mpCPovRay->HideAndShow();
}

void FrameMain_cls::OnMenuStereogram(wxCommandEvent&)
{
    if (mpCStereoGram == nullptr)
        return;
    const bool shown = mpCStereoGram->IsGUIShownOnScreen();
    mpCStereoGram->OpenWindow(this);
    if (!shown)
        mpCStereoGram->UpdateItems(false);
    if (mpCStereoGram->mpCGUI != nullptr)
        mpCStereoGram->mpCGUI->HideAndShowItems();
}

void FrameMain_cls::OnMenuExportPovRaySnap(wxCommandEvent&)
{
    PovRaySnapMain(false);
    // "Take only one snapshot" sets the render eye back: the dialog shows
    // the eye the next output uses.
    if (mpCPovRay != nullptr)
        mpCPovRay->UpdateItems(false);
}

void FrameMain_cls::OnMenuRenderPovRaySnap(wxCommandEvent&)
{
    PovRaySnapMain(true);
    // Also after a cancelled question or a failed write: the next
    // snapshot never overwrites a picture that may be rendering.
    if (mpCPovRay != nullptr) {
        ++mpCPovRay->mSnapCounter;
        // The dialog's counter field is taken over by its next output.
        mpCPovRay->UpdateItems(false);
    }
}

void FrameMain_cls::PovRaySnapMain(bool render)
{
    if (mpCPovRay == nullptr || mpCMain == nullptr)
        return;
    PovRay_cls* pov = mpCPovRay;
    StereoGram_cls* stereo = mpCStereoGram;
    const unsigned int eyeBefore = stereo != nullptr ? stereo->mCStereogramEye.mValue : 0;
    pov->mbRenderAfterWrite = render;
    if (!pov->CheckOutputPaths(0))
        return;
    if (pov->mCPovRender.mCPovStereoEye.mValue == 3) {
        wxString message = render ? _("Rendering with Stereogram.\nSelect Rendering type.")
                                  : _("Exporting with Stereogram.\nSelect Export type.");
        message += _("\n\n*)To Render 2 images,\nCheck off [Keep Single Instance]");
        wxArrayString choices;
        choices.Add(_("0: Take two stereogram snapshots."));
        choices.Add(_("1: Take only one snapshot."));
        choices.Add(_("2: Take two stereogram snapshots always."));
        choices.Add(_("3: Take only one snapshot always."));
        wxSingleChoiceDialog dialog(this, message, _("Stereogram Snapshot"), choices, nullptr,
                                    wxCHOICEDLG_STYLE & ~wxCENTRE, wxPoint(150, 120));
        ShowAllChoices(dialog);
        if (ModalSeam_cls::ShowModal(dialog) != wxID_OK)
            return;
        const int choice = dialog.GetSelection();
        if (choice == 0 || choice == 2) {
            if (render)
                pov->mbTwoRenders = true;
        } else {
            pov->mCPovRender.mCPovStereoEye.mValue = 0;
        }
    }
    if (render && !TakeFreeSnapNumber()) {
        pov->mbTwoRenders = false;
        return;
    }
    // Field 2 tells the scene's progress while it is written, then shows
    // again what it showed before (an animation render's progress).
    wxStatusBar* bar = GetStatusBar();
    const bool progress = bar != nullptr && bar->GetFieldsCount() > 2;
    const wxString field2 = progress ? bar->GetStatusText(2) : wxString();
    for (int pass = 0; pass < 2; ++pass) {
        const int eye = pov->SetUpStereoPass(pass, stereo);
        if (eye < 0)
            continue;
        if (!mpCMain->ProcOutputPovRay(eye))
            break;
        if (render) {
            PushStatusTextMain(pov->GetRenderOutputStatus(), 0);
            pov->RenderByPovSnap(eye);
        }
    }
    if (progress)
        bar->SetStatusText(field2, 2);
    FilterCtrl_cls::msStereoTmpFileIOMode = 3;
    if (stereo != nullptr)
        stereo->mCStereogramEye.mValue = eyeBefore;
    pov->mbTwoRenders = false;
}

bool FrameMain_cls::TakeFreeSnapNumber()
{
    PovRay_cls* pov = mpCPovRay;
    wxString taken;
    const int number = pov->GetFreeSnapNumber(&taken);
    if (number < 0) {
        // Every snapshot has the same name: only the user may replace it.
        const wxString question =
            wxString::Format(_("A picture of this snapshot exists already:\n%s.*\nReplace it?"), taken);
        return MsgBoxYesno(this, "Query", std::string(question.utf8_str()));
    }
    if (number != pov->mSnapCounter) {
        pov->mSnapCounter = number;
        pov->UpdateItems(false);
    }
    return true;
}

void FrameMain_cls::ShowAllChoices(wxSingleChoiceDialog& dialog)
{
    // The list's own best height leaves its last row cut in some themes:
    // every choice gets a whole row, the dialog grows to hold them.
    wxListBox* list = nullptr;
    for (wxWindow* child : dialog.GetChildren())
        if ((list = dynamic_cast<wxListBox*>(child)) != nullptr)
            break;
    if (list == nullptr || list->GetCount() == 0)
        return;
    const int rows = static_cast<int>(list->GetCount());
    const int row = list->GetCharHeight() * 2;
    const wxSize best = list->GetBestSize();
    list->SetMinSize(wxSize(best.GetWidth(), std::max(best.GetHeight(), rows * row)));
    dialog.Layout();
    dialog.Fit();
}

bool FrameMain_cls::GetRenderAnimScript(const std::vector<wxString>& patterns, wxString& script, wxString& reason)
{
    // The pattern comes from projects, and the script runs in a shell:
    // every name reaches it single-quoted (the pattern holds no quote), and
    // the arguments are quoted so that the user's numbers stay three words.
    // The exported .ini files it renders name their scenes unquoted.
    script = "trap ctrl_c INT\n";
    script += "function ctrl_c() {\n";
    script += "\techo -- Trapped CTRL-C\n";
    script += "\texit;\n";
    script += "}\n";
    // One loop per eye the export wrote, in its order; a Ctrl-C ends them
    // all.
    for (size_t i = 0; i < patterns.size(); ++i) {
        wxString head;
        wxString tail;
        PovNumberField_cls number;
        if (!PovRay_cls::SplitFilePattern(patterns[i], head, tail, number, reason, true))
            return false;
        wxString name;
        // The renderer reads a word that begins with "-" or "+" as a switch; a
        // name that begins with its number may begin with either ("%+d").
        if (head.empty() || head.StartsWith("-") || head.StartsWith("+"))
            name += "./";
        if (!head.empty())
            name += "'" + head + "'";
        // The number as the program writes it: bash's printf takes the same
        // field (rebuilt from its parsed parts, so nothing of the user's text
        // is a format), hexadecimal and octal too. A pattern without a field
        // gets four digits appended, as the export names its frames
        // (PovRay_cls::GetAnimFrameStem).
        const wxString format = number.mLength == 0 ? wxString("%04d") : number.GetFormat();
        name += "\"$(printf '" + format + "' \"$f\")\"";
        if (!tail.empty())
            name += "'" + tail + "'";
        if (i > 0)
            script += "\n";
        script += "for f in $(seq \"$1\" \"$2\" \"$3\"); do povray ";
        script += name + ".ini; done";
    }
    return true;
}

bool FrameMain_cls::WriteRenderAnimScript(const wxString& dir, const std::vector<wxString>& patterns)
{
    wxString script;
    wxString reason;
    if (!GetRenderAnimScript(patterns, script, reason)) {
        MsgBox(this, reason + "\n\"RenderAnim.sh\" is not written.", wxString("Export Anim"));
        return false;
    }
    const wxString path = dir + "/RenderAnim.sh";
    const wxScopedCharBuffer bytes = script.utf8_str();
    wxString error;
    // The script is the program's own: a link planted under its name is
    // replaced, never written through.
    if (!AtomicFile_cls::Replace(path, bytes.data(), bytes.length(), error, true, AtomicFile_cls::kReplaceName)) {
        MsgBox(this, "The script could not be written:\n" + error, wxString("Export Anim"));
        return false;
    }
    return true;
}

void FrameMain_cls::OnMenuExportPovRayAnim(wxCommandEvent&)
{
    if (mpCPovRay == nullptr || mpCMain == nullptr)
        return;
    PovRay_cls* pov = mpCPovRay;
    pov->mbRenderAfterWrite = false;
    if (!pov->CheckOutputPaths(1))
        return;
    // The frames have the names another program's film renders from.
    if (!pov->HoldFilmFolder())
        return;
    {
        // Held through the export's questions as well as its frames.
        PovRay_cls::FilmCommandScope_cls film(pov);
        int first = 0;
        int last = 0;
        mpCMain->OutputPovRayIOAnim(first, last, true);
        pov->StopExportAnim();
    }
    // The script renders the scenes just written: those of the render
    // passes' eyes, not of the eye the stereo settings show in the views.
    std::vector<wxString> patterns;
    for (int eye : pov->GetStereoIds())
        patterns.push_back(pov->GetFileStr(1, eye));
    if (!WriteRenderAnimScript(pov->mCWorkingDir.mStrValue, patterns))
        return;
    if (wxStatusBar* bar = GetStatusBar(); bar != nullptr && bar->GetFieldsCount() > 2)
        bar->SetStatusText("field_2", 2);
}

void FrameMain_cls::OnMenuRenderPovRayAnim(wxCommandEvent&)
{
    if (mpCPovRay == nullptr || mpCMain == nullptr)
        return;
    PovRay_cls* pov = mpCPovRay;
    const wxString caption = _("Render Anim by Pov-Ray");
    if (pov->IsRenderAnimRunning()) {
        if (MsgBoxYesno(this, caption.wc_str(),
                        _("Rendering sequence is running.\nStop the rendering?\n(Rendering stops after the current "
                          "frame is finished.)")
                            .wc_str()))
            pov->StopRenderAnim();
        return;
    }
    pov->mbRenderAfterWrite = true;
    if (!pov->CheckOutputPaths(1))
        return;
    // Another program's film in the folder is told before anything is
    // asked or written.
    if (!pov->HoldFilmFolder())
        return;
    // From here to the queue's start the hold stays, through the questions
    // (their idle passes see no film yet); it goes at the end unless the
    // film renders (or the last frame of an earlier one still does).
    PovRay_cls::FilmCommandScope_cls film(pov);
    if (!MsgBoxYesno(this, caption.wc_str(), _("You are goint to render sequence.\nExecute it now?").wc_str()))
        return;
    pov->WaitingForExport(true);
    int first = 0;
    int last = 0;
    const bool written = mpCMain->OutputPovRayIOAnim(first, last, false);
    pov->StopExportAnim();
    pov->WaitingForExport(false);
    if (written)
        pov->RenderByPovAnim();
}

namespace {

// Why a renderer run failed, from its exit status (-1: the priority
// wrapper could not be started), the renderer it was to run and the
// working folder it could not be started in.
wxString RenderFailureCause(int status, const PovRay_cls::RunFailure_cls& failure)
{
    const wxString& renderer = failure.mStrRenderer;
    if (status < 0 && !failure.mStrFolder.empty())
        return wxString::Format(_("Cause: the renderer could not be started in the working folder \"%s\": %s."),
                                failure.mStrFolder, failure.mStrFolderWhy);
    if (status < 0)
        return _("Cause: the program \"nice\" that starts the renderer could not be started.");
    // The wrapper's own statuses when it cannot run the renderer.
    if (status == 126 || status == 127) {
        const std::string path(renderer.fn_str());
        wxString why;
        if (path.find('/') != std::string::npos) {
            if (::access(path.c_str(), F_OK) != 0 || ::access(path.c_str(), X_OK) != 0)
                why = wxSysErrorMsgStr(wxSysErrorCode());
            else
                why = _("it could not be run");
        } else {
            why = status == 127 ? _("it is not found in any folder of PATH") : _("it could not be run");
        }
        return wxString::Format(_("Cause: the renderer \"%s\" could not be started: %s."), renderer, why);
    }
    if (status > 128)
        return wxString::Format(_("Cause: the renderer was ended by signal %d."), status - 128);
    return _("Cause: the renderer stopped with an error (its messages are on the program's standard error).");
}

} // namespace

void FrameMain_cls::OnMenuPovRayError(wxThreadEvent& event)
{
    // Each failed run brings its own command: renders run side by side,
    // and two may fail at about the same time.
    const int status = event.GetInt();
    wxString message = _("Error is detected.\nInterrupted by user, or Pov-Ray is not installed or wrong path is "
                         "set,\nor another Pov-Ray is already opend.\nYou can set path by configure dialog.") +
                       event.GetString();
    message += "\n" + RenderFailureCause(status, event.GetPayload<PovRay_cls::RunFailure_cls>());
    message += "\n" + (status < 0 ? wxString(_("Exit status: none (not started)"))
                                   : wxString::Format(_("Exit status: %d"), status));
    if (mpCPovRay != nullptr && mpCPovRay->IsRenderAnimRunning()) {
        mpCPovRay->StopRenderAnim();
        message += _("\nAnimation sequence is automatically stopped.");
    }
    MsgBox(this, message, _("Failed to start or finish Pov-Ray."));
}
