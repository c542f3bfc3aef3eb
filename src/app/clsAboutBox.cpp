#include "app/clsAboutBox.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

const char* const AboutBox_cls::kWebPage = "https://brantholm.example.org/quorvane/";

AboutBox_cls::AboutBox_cls(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& text)
    : wxDialog(parent, id, title)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(30, 30);
    // Lines wider than the box are wrapped: a fixed-width label would cut
    // them off, and the label grows to hold every line.
    auto* label = new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxSize(480, -1));
    label->Wrap(480);
    label->SetMinSize(wxSize(480, label->GetBestSize().GetHeight()));
    column->Add(label);
    column->Add(10, 10);
    // The toolkit's own link draws in the theme's colours whatever it is
    // told; the generic one draws the link red and, once followed, blue.
    auto* link = new wxGenericHyperlinkCtrl(this, wxID_ANY, kWebPage, kWebPage, wxDefaultPosition, wxSize(480, -1),
                                     wxHL_ALIGN_CENTRE | wxHL_CONTEXTMENU | wxNO_BORDER);
    link->SetNormalColour(wxColour(255, 32, 32));
    link->SetVisitedColour(wxColour(32, 32, 255));
    column->Add(link);
    column->Add(10, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "OK");
    row->Add(ok);
    row->AddStretchSpacer();
    column->Add(row, 0, wxEXPAND);
    column->Add(10, 10);
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(50, 50);
    outer->Add(column);
    outer->Add(50, 50);
    SetSizerAndFit(outer);
    SetAffirmativeId(wxID_OK);
    // The focus starts on OK rather than on the link, the first control.
    ok->SetDefault();
    ok->SetFocus();
    Bind(wxEVT_CHAR_HOOK, &AboutBox_cls::OnCharHook, this);
}

void AboutBox_cls::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers()) {
        EndDialog(wxID_OK);
        return;
    }
    event.Skip();
}
