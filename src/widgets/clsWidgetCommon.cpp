#include "widgets/clsWidgetCommon.h"

#include <algorithm>

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace {
void Queue(wxWindow* target, const wxEvent& event)
{
    if (target != nullptr)
        target->GetEventHandler()->AddPendingEvent(event);
}

wxWindow* TopOf(wxWindow* window)
{
    return window != nullptr ? wxGetTopLevelParent(window) : nullptr;
}
} // namespace

void WidgetCommon_cls::SendEvent(wxWindow* window, int eventType, int id)
{
    Queue(window, wxCommandEvent(eventType, id));
}

void WidgetCommon_cls::SendEventToTop(wxWindow* window, int eventType, int id)
{
    Queue(TopOf(window), wxCommandEvent(eventType, id));
}

void WidgetCommon_cls::SendEventToTopParent(wxWindow* window, int eventType, int id)
{
    wxWindow* top = TopOf(window);
    Queue(top != nullptr ? top->GetParent() : nullptr, wxCommandEvent(eventType, id));
}

void WidgetCommon_cls::SendMenuEvent(wxWindow* window, int id)
{
    Queue(window, wxCommandEvent(wxEVT_MENU, id));
}

void WidgetCommon_cls::SendMenuEventToTop(wxWindow* window, int id)
{
    Queue(TopOf(window), wxCommandEvent(wxEVT_MENU, id));
}

void WidgetCommon_cls::SendButtonEvent(wxWindow* window, int id)
{
    Queue(window, wxCommandEvent(wxEVT_BUTTON, id));
}

void WidgetCommon_cls::SendKeyEvent(wxWindow* window, wxKeyEvent& event)
{
    if (window == nullptr)
        return;
    event.SetId(window->GetId());
    Queue(window, event);
}

void WidgetCommon_cls::SendKeyEventToTop(wxWindow* window, wxKeyEvent& event)
{
    wxWindow* top = TopOf(window);
    if (top == nullptr)
        return;
    event.SetId(top->GetId());
    Queue(top, event);
}

void WidgetCommon_cls::SendMouseEvent(wxWindow* window, wxMouseEvent& event)
{
    Queue(window, event);
}

void WidgetCommon_cls::SendMouseEvent(wxWindow* window, int eventType, int id)
{
    wxMouseEvent event(eventType);
    event.SetId(id);
    Queue(window, event);
}

void WidgetCommon_cls::SendPaintEvent(wxWindow* window)
{
    if (window == nullptr)
        return;
    // Queued on the window object itself, not on a handler pushed on it;
    // if the window goes away first, the request goes with it.
    window->CallAfter([window] { window->Refresh(false); });
}

bool WidgetCommon_cls::ShowsWholeText(const wxWindow* window)
{
    return dynamic_cast<const wxAnyButton*>(window) != nullptr || dynamic_cast<const wxStaticText*>(window) != nullptr ||
           dynamic_cast<const wxCheckBox*>(window) != nullptr || dynamic_cast<const wxRadioButton*>(window) != nullptr ||
           dynamic_cast<const wxSpinCtrl*>(window) != nullptr ||
           dynamic_cast<const wxSpinCtrlDouble*>(window) != nullptr ||
           dynamic_cast<const wxComboBox*>(window) != nullptr || dynamic_cast<const wxChoice*>(window) != nullptr;
}

bool WidgetCommon_cls::FitToBestWidth(wxWindow* root)
{
    if (root == nullptr)
        return false;
    bool widened = false;
    const bool whole = ShowsWholeText(root);
    const auto* text = dynamic_cast<const wxTextCtrl*>(root);
    if (whole || (text != nullptr && text->IsSingleLine()) || dynamic_cast<const wxSlider*>(root) != nullptr) {
        root->InvalidateBestSize();
        const wxSize best = root->GetBestSize();
        const wxSize min = root->GetMinSize();
        // A height fixed below the theme's (a size given in pixels, or the
        // size a sizer froze before the theme applied) squashes the control
        // as a narrow width cuts it; an unset height (-1) follows the best.
        const wxSize need(whole ? std::max(min.x, best.x) : min.x, min.y == -1 ? -1 : std::max(min.y, best.y));
        if (need != min) {
            root->SetMinSize(need);
            const wxSize size = root->GetSize();
            if (size.x < need.x || size.y < need.y)
                root->SetSize(wxSize(std::max(size.x, need.x), std::max(size.y, need.y)));
            widened = true;
        }
    }
    for (wxWindow* child : root->GetChildren())
        if (!child->IsTopLevel())
            widened |= FitToBestWidth(child);
    return widened;
}

void WidgetCommon_cls::FitToWidestLabel(wxWindow* control, std::initializer_list<wxString> labels)
{
    if (control == nullptr)
        return;
    const wxString shown = control->GetLabel();
    int width = control->GetMinSize().GetWidth();
    for (const wxString& label : labels) {
        control->SetLabel(label);
        control->InvalidateBestSize();
        width = std::max(width, control->GetBestSize().GetWidth());
    }
    control->SetLabel(shown);
    control->InvalidateBestSize();
    control->SetMinSize(wxSize(width, control->GetMinSize().GetHeight()));
}
