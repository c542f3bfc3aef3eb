/*
 * Queues events to other windows and corrects control sizes and GTK details that wxWidgets does
 * not offer directly. The sending methods differ only in how they pick the target and build the
 * event; they meet in one queueing function that drops the event when there is no target. The
 * fitting methods compare a control's minimum size with what the toolkit measures and raise it.
 * The GTK methods look up the library's functions at run time, keep the pointers in local statics,
 * and do nothing when a function or the native widget is absent.
 */
#include "widgets/clsWidgetCommon.h"

#include <algorithm>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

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
// AddPendingEvent stores a clone, so callers may pass a temporary or an event that lives on their
// stack. Anything to be set on the event must be set before this call.
void Queue(wxWindow* target, const wxEvent& event)
{
    if (target != nullptr)
        target->GetEventHandler()->AddPendingEvent(event);
}

// A window that is itself top-level is its own result; null stays null and ends in Queue, which
// then does nothing.
wxWindow* TopOf(wxWindow* window)
{
    return window != nullptr ? wxGetTopLevelParent(window) : nullptr;
}
} // namespace

// The event carries no event object, so a handler must go by the id. Being a command event, it
// moves on to the parent windows when the target does not handle it.
void WidgetCommon_cls::SendEvent(wxWindow* window, int eventType, int id)
{
    Queue(window, wxCommandEvent(eventType, id));
}

void WidgetCommon_cls::SendEventToTop(wxWindow* window, int eventType, int id)
{
    Queue(TopOf(window), wxCommandEvent(eventType, id));
}

// From a button in a dialog that belongs to a frame, the top-level window is the dialog and the
// event goes to the frame.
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
    // Changes the caller's own event, not just the queued clone, so the caller sees the new id
    // afterwards.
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

// A null window matches none of the casts and gives false. wxAnyButton is the common base of the
// push, bitmap and toggle buttons; wxSpinCtrlDouble needs its own test because it does not derive
// from wxSpinCtrl.
bool WidgetCommon_cls::ShowsWholeText(const wxWindow* window)
{
    return dynamic_cast<const wxAnyButton*>(window) != nullptr || dynamic_cast<const wxStaticText*>(window) != nullptr ||
           dynamic_cast<const wxCheckBox*>(window) != nullptr || dynamic_cast<const wxRadioButton*>(window) != nullptr ||
           dynamic_cast<const wxSpinCtrl*>(window) != nullptr ||
           dynamic_cast<const wxSpinCtrlDouble*>(window) != nullptr ||
           dynamic_cast<const wxComboBox*>(window) != nullptr || dynamic_cast<const wxChoice*>(window) != nullptr;
}

// Handles root first and then its children, recursively. True means that some minimum size was
// changed, even if the window was already large enough; a second call with the same contents finds
// nothing to change and returns false.
bool WidgetCommon_cls::FitToBestWidth(wxWindow* root)
{
    if (root == nullptr)
        return false;
    bool widened = false;
    const bool whole = ShowsWholeText(root);
    const auto* text = dynamic_cast<const wxTextCtrl*>(root);
    if (whole || (text != nullptr && text->IsSingleLine()) || dynamic_cast<const wxSlider*>(root) != nullptr) {
        // The best size is cached, so without this a changed label or list would still be measured
        // by its old contents.
        root->InvalidateBestSize();
        const wxSize best = root->GetBestSize();
        const wxSize min = root->GetMinSize();
        // A height fixed below the theme's (a size given in pixels, or the
        // size a sizer froze before the theme applied) squashes the control
        // as a narrow width cuts it; an unset height (-1) follows the best.
        const wxSize need(whole ? std::max(min.x, best.x) : min.x, min.y == -1 ? -1 : std::max(min.y, best.y));
        // With a minimum of 40 by 20 and a best size of 75 by 34, a button needs 75 by 34, but a
        // text field or slider 40 by 34, since its width is left alone.
        if (need != min) {
            root->SetMinSize(need);
            const wxSize size = root->GetSize();
            // The window is only ever enlarged here; a side that is already long enough keeps its
            // length.
            if (size.x < need.x || size.y < need.y)
                root->SetSize(wxSize(std::max(size.x, need.x), std::max(size.y, need.y)));
            widened = true;
        }
    }
    // Dialogs and frames owned by this window are separate layouts and are left out. The |=
    // evaluates its right side each time, whereas a short-circuiting || would stop fitting
    // children after the first one that changed.
    for (wxWindow* child : root->GetChildren())
        if (!child->IsTopLevel())
            widened |= FitToBestWidth(child);
    return widened;
}

// Puts each label on the control in turn, measures it and then restores the one that was shown.
// The current minimum width is the starting value, so the control never gets narrower: from 50,
// with labels that need 60 and 85, it becomes 85.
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
    // The minimum height is passed through unchanged, also when it is unset (-1).
    control->SetMinSize(wxSize(width, control->GetMinSize().GetHeight()));
}

void WidgetCommon_cls::NarrowButtonPadding(wxWindow* button)
{
#ifdef __WXGTK__
    // GTK is asked through the functions the toolkit has loaded. The style
    // is the button's own (not the screen's) and ranks above the theme's.
    using NewProvider = void* (*)();
    using LoadData = int (*)(void*, const char*, long, void**);
    using StyleContext = void* (*)(void*);
    using AddProvider = void (*)(void*, void*, unsigned);
    using Unref = void (*)(void*);
    // Each lookup runs once, at the first call, and its result, null included, holds for the rest
    // of the process.
    static const auto create = reinterpret_cast<NewProvider>(dlsym(RTLD_DEFAULT, "gtk_css_provider_new"));
    static const auto load = reinterpret_cast<LoadData>(dlsym(RTLD_DEFAULT, "gtk_css_provider_load_from_data"));
    static const auto context = reinterpret_cast<StyleContext>(dlsym(RTLD_DEFAULT, "gtk_widget_get_style_context"));
    static const auto add = reinterpret_cast<AddProvider>(dlsym(RTLD_DEFAULT, "gtk_style_context_add_provider"));
    static const auto unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    // GTK ranks style providers by number: this is above the theme's level and below that of the
    // user's own style sheet.
    constexpr unsigned kPriorityApplication = 600;
    void* widget = button != nullptr ? static_cast<void*>(button->GetHandle()) : nullptr;
    if (create == nullptr || load == nullptr || context == nullptr || add == nullptr || unref == nullptr ||
        widget == nullptr)
        return;
    void* style = context(widget);
    if (style == nullptr)
        return;
    // The new provider comes with one reference that belongs to this function, so the unref below
    // must be reached whether or not the style loads.
    void* provider = create();
    if (provider == nullptr)
        return;
    // The error out-argument stays null: a style GTK cannot read is left out.
    if (load(provider, "button { padding-left: 2px; padding-right: 2px; min-width: 0; }", -1, nullptr) != 0)
        add(style, provider, kPriorityApplication);
    // The style context keeps its own reference.
    unref(provider);
#else
    (void)button;
#endif
}

#ifdef __WXGTK__
namespace {
using ChildCallback = void (*)(void*, void*);

// The GTK functions the search for drop-down buttons needs.
struct DropButtonSearch {
    // GTK assigns its type ids at run time, so they are fetched by function call and carried along
    // for the callback.
    unsigned long toggleButtonType;
    unsigned long containerType;
    int (*isA)(void*, unsigned long);
    void (*forall)(void*, ChildCallback, void*);
    void (*setCanFocus)(void*, int);
};

// Called for each child of a GTK container, the parts it builds for itself
// included: a toggle button no longer takes the focus from the keyboard,
// any other container is searched in turn.
void SkipToggleButtons(void* child, void* data)
{
    const auto* search = static_cast<const DropButtonSearch*>(data);
    // This test must come first: in GTK3 a toggle button is itself a container and would otherwise
    // be searched instead of being taken out of the Tab order.
    if (search->isA(child, search->toggleButtonType) != 0)
        search->setCanFocus(child, 0);
    else if (search->isA(child, search->containerType) != 0)
        search->forall(child, &SkipToggleButtons, data);
}
} // namespace
#endif

void WidgetCommon_cls::SkipDropButtonOnTab(wxWindow* combo)
{
#ifdef __WXGTK__
    using TypeGetter = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using ForAll = void (*)(void*, ChildCallback, void*);
    using SetCanFocus = void (*)(void*, int);
    static const auto toggleType = reinterpret_cast<TypeGetter>(dlsym(RTLD_DEFAULT, "gtk_toggle_button_get_type"));
    static const auto containerType = reinterpret_cast<TypeGetter>(dlsym(RTLD_DEFAULT, "gtk_container_get_type"));
    static const auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto forall = reinterpret_cast<ForAll>(dlsym(RTLD_DEFAULT, "gtk_container_forall"));
    static const auto setCanFocus = reinterpret_cast<SetCanFocus>(dlsym(RTLD_DEFAULT, "gtk_widget_set_can_focus"));
    void* widget = combo != nullptr ? static_cast<void*>(combo->GetHandle()) : nullptr;
    if (toggleType == nullptr || containerType == nullptr || isA == nullptr || forall == nullptr ||
        setCanFocus == nullptr || widget == nullptr)
        return;
    // May live on the stack because gtk_container_forall calls back for all children before it
    // returns and keeps no pointer to the data.
    DropButtonSearch search{toggleType(), containerType(), isA, forall, setCanFocus};
    // Only the parts inside the widget are examined; a combo box whose widget is no container
    // stays as it is.
    if (isA(widget, search.containerType) != 0)
        forall(widget, &SkipToggleButtons, &search);
#else
    (void)combo;
#endif
}

int WidgetCommon_cls::ToolkitLeastHeight(wxWindow* window)
{
#ifdef __WXGTK__
    using Preferred = void (*)(void*, int*, int*);
    static const auto preferred = reinterpret_cast<Preferred>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_height"));
    void* widget = window != nullptr ? static_cast<void*>(window->GetHandle()) : nullptr;
    if (preferred == nullptr || widget == nullptr)
        return 0;
    // GTK reports a least and a natural height together; only the least one is returned.
    int least = 0, natural = 0;
    preferred(widget, &least, &natural);
    return least;
#else
    (void)window;
    // Other platforms give the same 0 as a null window or one without a native widget, so a caller
    // can take it as no demand.
    return 0;
#endif
}
