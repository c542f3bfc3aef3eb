/*
 * Sets a text field and a button side by side in a panel and passes their events on to the panel's
 * parent under the panel's own id. A button click runs a modal file chooser, writes the accepted
 * path into the field and then queues the click to the parent. Notices from the field take a
 * shorter route and are copied and queued at once. Both use pending events, so the parent acts
 * only after the handler here has returned.
 */
#include "widgets/clsAtoWXSTextPathCtrl.h"
#include "widgets/clswxFileDialogEX.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/sizer.h>

#include "base/clsFilename.h"
#include "base/clsModalSeam.h"

AtoWXSTextPathCtrl_cls::AtoWXSTextPathCtrl_cls(wxWindow* parent, wxWindowID id,
                                               const wxString& text, const wxPoint& pos,
                                               const wxSize& size, long style, const wxValidator&)
    : wxPanel(parent, id, pos, size, style)
{
    mpCText = new AtoWXSTextCtrl_cls(this, wxID_ANY, text, wxDefaultPosition, wxSize(40, -1), 0);
    mpCButton = new wxButtonEX(this, wxID_ANY, "..", wxDefaultPosition, wxSize(30, -1), 0,
                               wxDefaultValidator, "button");
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(mpCText, 1, wxEXPAND, 0);
    sizer->Add(mpCButton, 0, wxEXPAND, 0);
    SetSizerAndFit(sizer);
    mpCButton->Bind(wxEVT_BUTTON, &AtoWXSTextPathCtrl_cls::OnButton, this, mpCButton->GetId());
    Bind(wxEVT_CHAR, &AtoWXSTextPathCtrl_cls::OnTextCommit, this, mpCText->GetId());
}

void AtoWXSTextPathCtrl_cls::OnTextCommit(wxKeyEvent& event)
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    // A copy is relabelled, so the event received here keeps the field's id and object.
    wxKeyEvent notice(event);
    notice.SetId(GetId());
    notice.SetEventObject(this);
    parent->GetEventHandler()->AddPendingEvent(notice);
}

void AtoWXSTextPathCtrl_cls::OnButton(wxCommandEvent& event)
{
    // The caller's string is read at each click, so it must stay alive as long as the panel can be
    // clicked.
    wxString dir = mpDefaultDir != nullptr ? *mpDefaultDir : wxString();
    wxString file = mDefaultFile;
    const wxString current = mpCText->GetValue();
    if (!current.empty() && wxIsReadable(current)) {
        SplitPathWX_cls split(current);
        dir = split.GetPathWXStr(3);
        file = split.GetPathWXStr(12);
    }
    wxFileDialog dialog(this, "Choose File", dir, file, mWildcard, mFileDialogStyle,
                        wxDefaultPosition, wxDefaultSize);
    if (ModalSeam_cls::ShowModal(dialog) != wxID_OK)
        return;
    // The chooser's answer is resolved as the shared file dialog resolves
    // it; one that names no file leaves the field as it was.
    const wxString chosen = wxFileDialogEX::ChosenPath(this, dialog);
    if (chosen.empty() || chosen.EndsWith("/"))
        return;
    mpCText->SetValue(chosen);
    wxWindow* parent = GetParent();
    if (parent != nullptr) {
        // The click is relabelled in place, but its event object is still the inner button.
        event.SetId(GetId());
        parent->GetEventHandler()->AddPendingEvent(event);
    }
}
