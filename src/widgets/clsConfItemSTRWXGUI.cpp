#include "widgets/clsConfItemSTRWXGUI.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include "widgets/clsAtoWXSTextCtrl.h"

void ConfItemSTRWXGUI_cls::SetItem(wxWindow* parent, const wxString& label, const wxString& key,
                                   const wxString& value, const wxSize& size, int labelIsButton,
                                   int id)
{
    ReleaseWX();
    mStrLabel = label;
    mStrKey = key;
    mStrValue = value;
    mLabelIsButton = labelIsButton;
    if (labelIsButton == 0)
        mpLabel = new wxStaticText(parent, id, mStrLabel, wxDefaultPosition, size, 0);
    else
        mpButton = new wxButton(parent, id, mStrLabel, wxDefaultPosition, size, 0);
    mpText = new AtoWXSTextCtrl_cls(parent, wxID_ANY, mStrValue, wxDefaultPosition, size, 0,
                                    wxTextValidator(wxFILTER_NONE, &mStrValue));
    // The field holds a path or a file name: a blank is typed into it.
    mpText->EnableHookSpace(false);
}

void ConfItemSTRWXGUI_cls::AddToSizer(wxSizer* sizer, int labelFlags, int textFlags)
{
    // Owners place items with a static label; a button takes its place.
    wxWindow* label = mpLabel ? static_cast<wxWindow*>(mpLabel) : mpButton;
    if (label)
        sizer->Add(label, 0, labelFlags, 0);
    if (mpText)
        sizer->Add(mpText, 1, textFlags, 0);
}

void ConfItemSTRWXGUI_cls::AddToSizer(wxBoxSizer* sizer, const wxSize&)
{
    // Box sizers refuse alignment along their own direction, and an
    // expanding item across it has nothing left to centre.
    if (sizer->GetOrientation() == wxHORIZONTAL)
        AddToSizer(sizer, wxALIGN_CENTER_VERTICAL, wxEXPAND);
    else
        AddToSizer(sizer, 0, wxEXPAND);
}

void ConfItemSTRWXGUI_cls::AddToSizer(wxFlexGridSizer* sizer, const wxSize&)
{
    AddToSizer(sizer, wxALIGN_CENTER_VERTICAL, wxEXPAND | wxALIGN_CENTER_VERTICAL);
}

void ConfItemSTRWXGUI_cls::UpdateValue()
{
    if (mpText && !mpText->IsBeingEdited())
        mpText->ChangeValue(mStrValue);
}

void ConfItemSTRWXGUI_cls::SetLabels()
{
    if (mpLabel)
        mpLabel->SetLabel(mStrLabel);
    UpdateValue();
}

void ConfItemSTRWXGUI_cls::OnAssign(wxCommandEvent&)
{
    if (mpText && mpText->GetValidator()) {
        mpText->GetValidator()->TransferFromWindow();
        mpText->NoteTextRead();
    }
}

void ConfItemSTRWXGUI_cls::ReleaseWX()
{
    delete mpLabel;
    mpLabel = nullptr;
    delete mpButton;
    mpButton = nullptr;
    delete mpText;
    mpText = nullptr;
}
