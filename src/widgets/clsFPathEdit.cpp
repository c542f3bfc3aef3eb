/*
 * Builds a modal form whose items are bound to this object's path and two sequence numbers, and
 * runs it. SetMNumEditor has to come first: until then the other methods find no form, so setters
 * only store and opening reports false. Values travel both ways through the bound members, and
 * RefreshForm pushes members changed from outside back into the controls. A file picked in the
 * shared dialog takes that same route through SetString.
 */
#include "widgets/clsFPathEdit.h"

#include <wx/filedlg.h>
#include <wx/intl.h>

#include "base/clsFilename.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clswxFileDialogEX.h"

namespace {
// Item indexes of the form.
constexpr int kItemStart = 2;
// Both indexes depend on the order in which SetMNumEditor adds its items, so an item inserted
// ahead of the numbers shifts them.
constexpr int kItemSecond = 3;
} // namespace

FPathEdit_cls::~FPathEdit_cls()
{
    if (mpCForm) {
        // The form would clear our pointer when it goes; we go first.
        mpCForm->mppSlot = nullptr;
        // wxWidgets may delete a top-level window later than this call, so the slot has to be
        // detached before it.
        mpCForm->Destroy();
        mpCForm = nullptr;
    }
}

void FPathEdit_cls::SetMNumEditor(wxWindow* parent)
{
    if (mpCForm)
        return;
    mpCForm = new MultiNumericalInputs_cls(&mpCForm, parent, wxID_ANY, _("Edit path"),
                                           wxDefaultPosition, wxSize(-1, -1), wxString(),
                                           "dialogBox");
    mpCForm->SetDefaultButtonType(6); // OK, Cancel and Help

    // The form holds the addresses of these members, which is why the object can't be copied.
    mpCForm->CombinePointer(13, &mstrPath, wxString());
    mpCForm->DisableHookSpace();

    mpCForm->mLabelWidth = 120;
    mpCForm->CombinePointerSizer(3, _("Initial sequence"));
    mpCForm->mControlWidth = 120;
    mpCForm->CombinePointer(11, &mStartNumber, wxString());
    mpCForm->SetRange(0, 65535);
    mpCForm->CombinePointer(11, &mSecondNumber, wxString());
    mpCForm->SetRange(0, 65535);
    mpCForm->CombinePointerButton(ID_REFERENCE, _("Reference"));

    mpCForm->mControlWidth = -1;
    mpCForm->FinishSettingDLG(false, false, true);
    // The toolkit keeps the fitted minimum when the content needs more.
    mpCForm->SetSize(wxSize(480, mpCForm->GetSize().GetHeight()));
}

void FPathEdit_cls::SetDisable()
{
    if (mpCForm == nullptr)
        return;
    if (wxWindow* start = mpCForm->GetPCwxWindow(kItemStart))
        start->Enable(mbStartEnabled);
    if (wxWindow* second = mpCForm->GetPCwxWindow(kItemSecond))
        second->Enable(mbSecondEnabled);
}

void FPathEdit_cls::RefreshForm()
{
    if (mpCForm)
        mpCForm->UpdateValuesAll(true);
}

bool FPathEdit_cls::OpenModalDialog(const wxString& titlePrefix)
{
    if (mpCForm == nullptr)
        return false;
    // Members may have been set since the last run, so they are loaded before the form appears.
    RefreshForm();
    SetDisable();
    mpCForm->SetTitle(wxString::Format("%s-%s", titlePrefix, _("Edit path")));
    return mpCForm->OpenDialogEX() == wxID_OK;
}

void FPathEdit_cls::ProcFileDialog(const wxString& startPath)
{
    if (GpCFileDialog == nullptr)
        return;
    GpCFileDialog->SetMessage("Coose first file");
    if (mbSaveDialog)
        GpCFileDialog->SetStyle(wxFD_SAVE);
    if (!startPath.empty())
        GpCFileDialog->SetInitPath(SplitPathWX_cls(startPath).GetPathWXStr(3), wxString());
    // Cancelling leaves the stored path and the form as they were.
    if (GpCFileDialog->ShowModal() != wxID_OK)
        return;
    SetString(GpCFileDialog->GetPath());
}

void FPathEdit_cls::SetString(const wxString& path)
{
    mstrPath = path;
    RefreshForm();
    if (mpCForm)
        mpCForm->Raise();
}

void FPathEdit_cls::SetToolTipText(const wxString& text)
{
    if (mpCForm)
        mpCForm->SetToolTip(text);
}
