#include "widgets/clsWidgetCommon.h"

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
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
    if (ShowsWholeText(root)) {
        root->InvalidateBestSize();
        const wxSize best = root->GetBestSize();
        const wxSize min = root->GetMinSize();
        if (min.x < best.x) {
            root->SetMinSize(wxSize(best.x, min.y));
            if (root->GetSize().x < best.x)
                root->SetSize(wxSize(best.x, root->GetSize().y));
            widened = true;
        }
    }
    for (wxWindow* child : root->GetChildren())
        if (!child->IsTopLevel())
            widened |= FitToBestWidth(child);
    return widened;
}
