/*
 * Keeps the state of an isosurface sequence export and the dialog that controls it. The controller
 * holds the file series, the first number, the frame counter and the first failure; the dialog
 * edits these through its form and sends begin and stop commands to its parent window. An export
 * needs BeginExport first, which picks the format and resets the run; after that TakeFrame filters
 * repeated paints, GetModifiedPath names the file and Increment moves on to the next. Controller
 * and dialog point at each other, and whichever is destroyed first clears the other's pointer.
 */
#include "surfaces/clsExportIsosurfSeq.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "base/clsFilename.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clswxFileDialogEX.h"

ExportIsosurfSeq_cls::ExportIsosurfSeq_cls(wxWindow* parent, const wxString& name)
{
    SetPath(wxFileName(name).IsAbsolute() ? name : wxGetCwd() + "/" + name);
    SetToDefault();
    // With no parent there is no dialog, so mpCGUI may be null for the controller's whole life.
    if (parent != nullptr)
        InitGUI(parent);
}

ExportIsosurfSeq_cls::~ExportIsosurfSeq_cls()
{
    // The dialog can outlive its controller; its export and reference handlers and its destructor
    // test mpCOwner for null.
    if (mpCGUI != nullptr)
        mpCGUI->mpCOwner = nullptr;
}

void ExportIsosurfSeq_cls::InitGUI(wxWindow* parent)
{
    mpCGUI = new ExportIsosurfSeqGUI_cls(parent, this, mPosition, mSize);
    SetPDialog(mpCGUI);
}

void ExportIsosurfSeq_cls::UpdateItems(bool force)
{
    if (mpCGUI != nullptr)
        mpCGUI->UpdateForm(force);
}

void ExportIsosurfSeq_cls::SetToDefault()
{
    mCInitNum.SetItem("ExportIsosurfaceInitNum=", "0");
}

void ExportIsosurfSeq_cls::SetPath(const wxString& path)
{
    mCFileSequence.Set(path);
    // The pattern must follow every change of the series: the start button compares it with
    // GetFormat to find out whether the user has edited it.
    mStrPattern = mCFileSequence.GetFormat();
}

bool ExportIsosurfSeq_cls::BeginExport()
{
    // Cleared first, so that a refused extension does not leave the format of an earlier export
    // behind. The comparison is case-sensitive: ".OBJ" is refused.
    mFormat = FORMAT_NONE;
    if (mCFileSequence.mstrExt == ".obj")
        mFormat = FORMAT_OBJ;
    else if (mCFileSequence.mstrExt == ".pov")
        mFormat = FORMAT_MESH2;
    else
        return false;
    // A plain name would receive every frame in turn and keep only the
    // last: the files get numbers instead, as the data exports give them.
    if (mCFileSequence.mDigitNum < 0) {
        mCFileSequence.AppendDefaultSequenceTag();
        mStrPattern = mCFileSequence.GetFormat();
        UpdateItems(true);
    }
    // Nothing may carry over from the last run: an old mLastFrame could swallow the first frame,
    // and an old failure would make HasFailed true from the start.
    mFrameCounter = 0;
    mLastFrame = kNoFrame;
    mStrFailure.clear();
    return true;
}

void ExportIsosurfSeq_cls::Fail(const wxString& failure)
{
    if (!HasFailed())
        mStrFailure = failure.empty() ? wxString(_("A file could not be written.")) : failure;
}

wxString ExportIsosurfSeq_cls::EndReport(bool* complete) const
{
    *complete = !HasFailed();
    if (*complete)
        return _("Isosurface sequence output finished.");
    return wxString(_("Isosurface sequence output stopped: a file could not be written, and no later frame was "
                      "exported.")) +
           "\n\n" + mStrFailure;
}

bool ExportIsosurfSeq_cls::TakeFrame(int frame)
{
    // Only the latest frame is remembered: frames offered as 5, 5, 6, 5 answer true, false, true,
    // true, so a scene that jumps back has its frames taken again.
    if (frame == mLastFrame)
        return false;
    mLastFrame = frame;
    return true;
}

wxString ExportIsosurfSeq_cls::GetModifiedPath() const
{
    // With a first number of 120 and three increments, 123 is added to the series' own start
    // number.
    return mCFileSequence.GetModifiedWXStr(mFrameCounter + mCInitNum.mValue, 0, true);
}

// ---------------------------------------------------------------------------

ExportIsosurfSeqGUI_cls::ExportIsosurfSeqGUI_cls(wxWindow* parent, ExportIsosurfSeq_cls* owner, const wxPoint& pos,
                                                 const wxSize& size)
    : wxDialogEXKey(parent, -1, _("Export Isosurface Sequence"), pos, size, wxString(),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxT("dialogBox")),
      mpCOwner(owner)
{
    SetCloseButtonID(ID_CLOSE);
    SetScreenRectPos(&owner->mCRect);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNum, this, 0);
    form->mLabelWidth = 160;
    form->CombinePointerSizer(3, _("Initial sequence"));
    // The same first number is given to the form twice, under two control codes.
    form->CombinePointer(7, &owner->mCInitNum.mValue, wxString());
    form->SetRange(0, 9999);
    form->CombinePointer(1, &owner->mCInitNum.mValue, wxString());
    form->CombinePointerButton(ID_REFERENCE, "Reference");
    form->CombinePointer(13, &owner->mStrPattern, wxString());
    // A blank is part of the file name.
    form->DisableHookSpace();
    form->FinishSetting(sizer, true);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    mpCButtonExport = new wxButton(this, ID_EXPORT, _("Export Isosurface"), wxDefaultPosition, wxSize(140, -1), 0,
                                   wxDefaultValidator, wxT("button"));
    auto* close = new wxButton(this, ID_CLOSE, _("Close"), wxDefaultPosition, wxSize(140, -1));
    // The button switches between these two labels, so its width must suit the longer one in any
    // translation.
    WidgetCommon_cls::FitToWidestLabel(mpCButtonExport, {_("Export Isosurface"), _("Abort Exporting")});
    buttons->Add(mpCButtonExport, 0, wxALL, 4);
    buttons->AddStretchSpacer(1);
    buttons->Add(close, 0, wxALL, 4);
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Bind(wxEVT_BUTTON, &ExportIsosurfSeqGUI_cls::OnButtonExport, this, ID_EXPORT);
    Bind(wxEVT_BUTTON, &ExportIsosurfSeqGUI_cls::OnButtonReference, this, ID_REFERENCE);
    Bind(wxEVT_BUTTON, &ExportIsosurfSeqGUI_cls::OnButtonClose, this, ID_CLOSE);
    mpCButtonExport->SetFocus();
}

ExportIsosurfSeqGUI_cls::~ExportIsosurfSeqGUI_cls()
{
    // InitGUI may have put a newer dialog in mpCGUI by now; only a dialog that is still registered
    // may clear the pointers.
    if (mpCOwner != nullptr && mpCOwner->mpCGUI == this) {
        mpCOwner->mpCGUI = nullptr;
        mpCOwner->SetPDialog(nullptr);
    }
}

void ExportIsosurfSeqGUI_cls::UpdateForm(bool force)
{
    if (mpCMNum != nullptr)
        mpCMNum->UpdateValuesAll(force);
}

void ExportIsosurfSeqGUI_cls::OnButtonExport(wxCommandEvent&)
{
    if (mpCOwner == nullptr)
        return;
    // One button serves both ways: mbExporting decides whether a press stops or starts.
    if (mpCOwner->mbExporting) {
        SendMenuEvent(GetParent(), ID_MENU_STOP);
        ExportFinish();
        return;
    }
    // The pattern typed into the form names the series.
    if (mpCMNum != nullptr)
        mpCMNum->AssignBase(MultiNumericalInputsPanel_cls::kAll);
    // An untouched pattern skips SetPath, so the series parsed earlier stays as it is, including a
    // start number set to zero by the reference button.
    if (mpCOwner->mStrPattern != mpCOwner->mCFileSequence.GetFormat())
        mpCOwner->SetPath(mpCOwner->mStrPattern);
    SendMenuEvent(GetParent(), ID_MENU_BEGIN);
    mpCButtonExport->SetLabel(_("Abort Exporting"));
    mpCButtonExport->SetBackgroundColour(wxColour("RED"));
    mpCButtonExport->SetForegroundColour(wxColour("WHITE"));
    mpCOwner->mbExporting = true;
}

void ExportIsosurfSeqGUI_cls::ExportFinish()
{
    // Undoes what the start branch did to the button; the null colours bring back the defaults.
    mpCButtonExport->SetLabel(_("Export Isosurface"));
    mpCButtonExport->SetBackgroundColour(wxNullColour);
    mpCButtonExport->SetForegroundColour(wxNullColour);
    if (mpCOwner != nullptr)
        mpCOwner->mbExporting = false;
}

void ExportIsosurfSeqGUI_cls::OnButtonReference(wxCommandEvent&)
{
    wxFileDialogEX* dialog = GpCFileDialog;
    // The file dialog is a shared global that may not exist; then the button does nothing.
    if (dialog == nullptr || mpCOwner == nullptr)
        return;
    dialog->SetMessage(_("Select a image file to save"));
    dialog->SetWildcard("all possible(*.obj, *.pov)|*.obj;*.pov|wavefront object(*.obj)|*.obj|mesh2 (*.pov)|*.pov");
    dialog->SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    dialog->SetInitPath(SplitPathWX_cls(mpCOwner->mCFileSequence.GetFormat()).GetPathWXStr(3), wxString());
    if (dialog->ShowModal() != wxID_OK)
        return;
    const wxString path = dialog->GetPath();
    mpCOwner->SetPath(path);
    FileSequenceWX_cls& names = mpCOwner->mCFileSequence;
    // A chosen name that carries a number starts the series there. The
    // number moves into the first number, which the dialog shows and edits;
    // left in the name too it would be counted twice (surf0120 would start
    // at surf0240).
    if (names.mDigitNum >= 0 && names.GetFormat() != path) {
        // Reached only if the format differs from the chosen path, as when digits were turned into
        // a number field. A path that already is its own pattern leaves the first number alone.
        mpCOwner->mCInitNum.mValue = names.mStartNumber;
        names.mStartNumber = 0;
    }
    UpdateForm(true);
}

void ExportIsosurfSeqGUI_cls::OnButtonClose(wxCommandEvent&)
{
    // Closing sends no stop command and leaves mbExporting unchanged, so this handler does not end
    // a running export.
    UpdateForm(true);
    CloseEXKey(ID_CLOSE);
}
