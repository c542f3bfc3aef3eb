/*
 * Runs the base class's form on a wxPanel. FinishSetting builds the widgets, sets the form's
 * visibility, adds it to the parent's sizer and fills the widgets from the variables. After that,
 * events drive the code: handlers let the base move values between widgets and variables, then run
 * the owner's hooks or pass the event on to the parent or top window. mbDirty is shared by these
 * handlers: a focus change sets it when CheckDirty finds a difference, and the handlers that
 * refill the widgets clear it.
 */
#include "widgets/clsMultiNumericalInputsPanel.h"

#include <algorithm>

#include <wx/toplevel.h>

#include "base/clsModalSeam.h"
#include "widgets/clsWidgetEX.h"

// This table holds the events known in advance. Handlers for single controls are added with Bind,
// because their ids exist only once the items have been built.
wxBEGIN_EVENT_TABLE(MultiNumericalInputsPanel_cls, wxPanel)
    EVT_BUTTON(wxID_CANCEL, MultiNumericalInputsPanel_cls::OnHide)
    EVT_SIZE(MultiNumericalInputsPanel_cls::OnSize)
    EVT_CHILD_FOCUS(MultiNumericalInputsPanel_cls::OnChildFocusEventCustum)
    EVT_CHAR(MultiNumericalInputsPanel_cls::OnChar)
    EVT_KEY_DOWN(MultiNumericalInputsPanel_cls::OnKeyDown)
    EVT_MOUSE_EVENTS(MultiNumericalInputsPanel_cls::OnMouse)
wxEND_EVENT_TABLE()

MultiNumericalInputsPanel_cls::MultiNumericalInputsPanel_cls(MultiNumericalInputsPanel_cls** slot,
                                                             wxWindow* parent, wxWindowID id,
                                                             const wxPoint& pos, const wxSize& size,
                                                             long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
    , mppSlot(slot)
{
    mFormType = 0;
    mpCFormWindow = this;
    // Stored as void*, so a hook has to cast it back to MultiNumericalInputsPanel_cls*. The class
    // has two bases, and a direct cast to MultiNumericalInputsBase_cls* would give a wrong
    // address.
    mpHookForm = this;
    SetBackgroundColour(wxColour(216, 216, 191));
    // The style argument replaces wxPanel's default style, which includes tab traversal; without
    // adding it back, Tab would not move between the fields.
    SetWindowStyleFlag(GetWindowStyleFlag() | wxTAB_TRAVERSAL);
    InheritAttributes();
}

MultiNumericalInputsPanel_cls::~MultiNumericalInputsPanel_cls()
{
    // The slot is cleared only while it still points here, so an owner that has already stored a
    // newer form in it keeps that pointer.
    if (mppSlot != nullptr && *mppSlot == this)
        *mppSlot = nullptr;
}

void MultiNumericalInputsPanel_cls::ConnectButton(wxWindow* form, int id)
{
    // Command events travel up from the control, so binding on the form with the control's id is
    // enough.
    form->Bind(wxEVT_BUTTON, &MultiNumericalInputsPanel_cls::OnButton, this, id);
}

void MultiNumericalInputsPanel_cls::ConnectComboBox(wxWindow* form, int id)
{
    form->Bind(wxEVT_COMBOBOX, &MultiNumericalInputsPanel_cls::OnComboBox, this, id);
}

void MultiNumericalInputsPanel_cls::ConnectCheckBox(wxWindow* form, int id)
{
    form->Bind(wxEVT_CHECKBOX, &MultiNumericalInputsPanel_cls::OnCheckBox, this, id);
}

void MultiNumericalInputsPanel_cls::ConnectScroll(wxWindow* form, int id)
{
    // The first event reports the position where a scroll ends, the second each step while the
    // thumb is dragged; they go to different handlers.
    form->Bind(wxEVT_SCROLL_CHANGED, &MultiNumericalInputsPanel_cls::OnScroll, this, id);
    form->Bind(wxEVT_SCROLL_THUMBTRACK, &MultiNumericalInputsPanel_cls::OnScrollThumb, this, id);
}

void MultiNumericalInputsPanel_cls::ConnectClick(wxWindow* form, int id)
{
    // Mouse events do not travel up the window tree: listen on the panel.
    if (wxWindow* panel = wxWindow::FindWindowById(id, form)) {
        panel->Bind(wxEVT_LEFT_DOWN, &MultiNumericalInputsPanel_cls::OnMouseOnItem, this);
        panel->Bind(wxEVT_RIGHT_DOWN, &MultiNumericalInputsPanel_cls::OnMouseOnItem, this);
    }
}

void MultiNumericalInputsPanel_cls::BindDefaultButtons()
{
    // Buttons that were not created are null and get no handler. Clicks with wxID_CANCEL need no
    // entry here, since the event table sends them to OnHide.
    auto bind = [this](wxWindow* button, void (MultiNumericalInputsPanel_cls::*method)(wxCommandEvent&)) {
        if (button != nullptr)
            Bind(wxEVT_BUTTON, method, this, button->GetId());
    };
    bind(mpCButtonHelp, &MultiNumericalInputsPanel_cls::OnHelp);
    bind(mpCButtonAdvanced, &MultiNumericalInputsPanel_cls::OnAdvanced);
    bind(mpCButtonAssign, &MultiNumericalInputsPanel_cls::OnAssign);
    bind(mpCButtonUpdate, &MultiNumericalInputsPanel_cls::OnUpdate);
    bind(mpCButtonOK, &MultiNumericalInputsPanel_cls::OnOK);
}

bool MultiNumericalInputsPanel_cls::Layout()
{
    // A parent not sized yet (a book page, a column still at its default
    // 20 pixels) gives the form less than its rows need. Squeezed to that,
    // every control would be allocated below its minimum at the window's
    // first show (GTK draws it cut and complains); laid out at their
    // minimum, the rows are only clipped until the parent has its size.
    wxSizer* sizer = GetSizer();
    if (sizer == nullptr)
        return wxPanel::Layout();
    const wxSize client = GetClientSize();
    const wxSize need = sizer->GetMinSize();
    // Each direction is decided on its own: with a client size of 300 x 20 and a need of 180 x 90,
    // the rows are laid out in 300 x 90.
    sizer->SetDimension(wxPoint(0, 0), wxSize(std::max(client.x, need.x), std::max(client.y, need.y)));
    return true;
}

void MultiNumericalInputsPanel_cls::MakeGeometry()
{
    // A sizer stored here beforehand is kept and receives the rows.
    if (mpCSizer == nullptr)
        mpCSizer = new wxBoxSizer(wxVERTICAL);
    MakeGeometryBase(mpCSizer, this);
    // Has to follow MakeGeometryBase, because the bindings use the ids of the buttons it creates.
    BindDefaultButtons();
    SetSizer(mpCSizer);
}

void MultiNumericalInputsPanel_cls::FinishSetting(wxBoxSizer* parentSizer, bool show, int position)
{
    MakeGeometry();
    // Kind-3 hooks can run inside this call, before the widgets are filled, so they should not
    // rely on what the widgets show.
    ShowPanel(show);
    if (parentSizer != nullptr)
        AddToSizer(parentSizer, position);
    UpdateValuesAll(true);
    mbDirty = false;
    if (GetParent() != nullptr)
        GetParent()->Layout();
}

int MultiNumericalInputsPanel_cls::GetPaddingWidth(int width)
{
    // The width the rows and the padding need, in the units the padding is
    // set in. The client width is no measure: a book or a dialog may give the
    // form more than it needs, and the border would be counted again, so a
    // form padded to it grows at every round.
    if (mpCSizer == nullptr)
        return std::max(width, GetClientSize().x);
    return std::max(width, mpCSizer->GetMinSize().x);
}

void MultiNumericalInputsPanel_cls::AddToSizer(wxBoxSizer* sizer, int position)
{
    if (sizer == nullptr)
        return;
    // Only -1 appends. Any other value becomes an unsigned index, so it must lie between 0 and the
    // number of items in the sizer.
    if (position == -1)
        sizer->Add(this, 0, wxALL, 2);
    else
        sizer->Insert(static_cast<size_t>(position), this, 0, wxALL, 2);
}

void MultiNumericalInputsPanel_cls::ShowPanel(bool show)
{
    // Has to be read before Show. It is true only when all the parents are visible too: on a
    // hidden book page, ShowPanel(true) runs the hooks even if the form was already marked as
    // shown, and ShowPanel(false) runs none.
    const bool wasOnScreen = IsShownOnScreen();
    Show(show);
    if (wasOnScreen != show) {
        // The hooks get the address of a copy, so writing to it does not change the form's
        // visibility, though later hooks see the new value.
        bool requested = show;
        RunHooks(3, &requested);
    }
}

void MultiNumericalInputsPanel_cls::ShowItems(int first, int count, bool show)
{
    // Covers first to first + count - 1: 4 and 3 give items 4, 5 and 6. A count of 0 does nothing.
    for (int i = first; i < first + count; ++i)
        ShowItem(static_cast<unsigned>(i), show);
}

void MultiNumericalInputsPanel_cls::EnableItems(int first, int count, bool enable)
{
    for (int i = first; i < first + count; ++i)
        Item(i).Enable(enable);
}

void MultiNumericalInputsPanel_cls::SetHilight(bool on)
{
    for (GeneralPointer_cls& item : mVCPointer) {
        if (item.mType != 50 || item.mpCtrl == nullptr)
            continue;
        // wxNullColour removes the colour set here and brings back the control's default
        // background.
        item.mpCtrl->SetBackgroundColour(on ? wxColour("LIGHT BLUE") : wxNullColour);
        item.mpCtrl->Refresh();
    }
    if (on)
        SetFocus();
}

void MultiNumericalInputsPanel_cls::RefreshBoth(bool eraseBackground)
{
    Refresh(eraseBackground);
}

// ---------------------------------------------------------------------------
// Default buttons

void MultiNumericalInputsPanel_cls::OnAssign(wxCommandEvent&)
{
    // The values must be in the variables before the paint event below, so that the parent draws
    // with the new ones.
    AssignBase(kAll);
    if (mpCButtonAssign != nullptr)
        mpCButtonAssign->SetLabel(" Assign");
    SendPaintEvent(GetParent());
}

void MultiNumericalInputsPanel_cls::OnUpdate(wxCommandEvent&)
{
    UpdateValuesAll(false);
    // Clearing the flag matters beyond the label: while it is set, OnChildFocusEventCustum returns
    // early and makes no new check.
    mbDirty = false;
    if (mpCButtonAssign != nullptr)
        mpCButtonAssign->SetLabel("Assign");
}

void MultiNumericalInputsPanel_cls::OnOK(wxCommandEvent&)
{
    AssignBase(kAll);
    if (mpCButtonAssign != nullptr)
        mpCButtonAssign->SetLabel(" Assign");
    SendPaintEvent(GetParent());
    ShowPanel(false);
    QueueSizeEvent(GetParent());
}

void MultiNumericalInputsPanel_cls::OnHide(wxCommandEvent&)
{
    // Unlike OnOK, this path calls no assignment before hiding the form.
    ShowPanel(false);
    QueueSizeEvent(GetParent());
}

void MultiNumericalInputsPanel_cls::OnHelp(wxCommandEvent&)
{
    ModalSeam_cls::ShowMessage(this, mStrHelp, "Help Message", wxOK | wxICON_INFORMATION);
}

void MultiNumericalInputsPanel_cls::OnAdvanced(wxCommandEvent&) {}

// ---------------------------------------------------------------------------
// Widget events

void MultiNumericalInputsPanel_cls::OnButton(wxCommandEvent& event)
{
    // Kept before the loop, because a type 20 item overwrites the event's id. With control id 5003
    // and mFirstValue 812, the parent receives 812, while the button hooks are still looked up by
    // 5003.
    const int id = event.GetId();
    for (int i = 0; i <= GetLastVCIndex(); ++i) {
        GeneralPointer_cls& item = Item(i);
        if (item.mCtrlId != id)
            continue;
        if (item.mType == 20) {
            event.SetId(item.mFirstValue);
            // AddPendingEvent queues a copy, so the parent handles the command only after this
            // handler and the button hooks have returned.
            if (GetParent() != nullptr)
                GetParent()->GetEventHandler()->AddPendingEvent(event);
        } else if (item.mType == 14) {
            AssignBase(i);
        }
    }
    RunButtonHooks(id, event);
}

void MultiNumericalInputsPanel_cls::OnComboBox(wxCommandEvent& event)
{
    // A new choice in a list is a changed value, as a click on a check box
    // is: the kind-8 hooks hear of it too (a filter panel records its undo
    // step there; without it Undo would take back the step before). They
    // run after the list's own hooks, which may still put the value back.
    int index = -1;
    for (int i = 0; i <= GetLastVCIndex() && index < 0; ++i) {
        const GeneralPointer_cls& item = Item(i);
        if ((item.mType == 6 || item.mType == 17) && item.mCtrlId == event.GetId() && item.mpVariable != nullptr)
            index = i;
    }
    // Has to be read before OnComboBoxBase, which may change the variable.
    const int before = index >= 0 ? Item(index).GetValueInt() : 0;
    OnComboBoxBase(event);
    // Going from 2 to 5 leaves 2 in mPrevInt and runs the kind-8 hooks. If a list hook has put 2
    // back, the values are equal and nothing more runs.
    if (index < 0 || Item(index).GetValueInt() == before)
        return;
    mPrevInt = before;
    RunHooks(8, &index);
}

void MultiNumericalInputsPanel_cls::OnCheckBox(wxCommandEvent& event)
{
    SendPaintEvent(wxGetTopLevelParent(this));
    int index = -1;
    for (int i = 0; i <= GetLastVCIndex(); ++i) {
        if (Item(i).mCtrlId == event.GetId()) {
            index = i;
            break;
        }
    }
    if (index >= 0)
        CacheOriginalVaues(index);
    event.Skip();
    for (size_t k = 0; k < mVHook.size(); ++k) {
        // Copying the hook and counting by index keep the loop valid when a hook registers another
        // one and the vector moves its storage. Kinds 4 and 8 run in one pass, in the order of
        // registration; kind 8 needs a matching item.
        const structFuncPointerVoidVoid hook = mVHook[k];
        if (hook.mpFunc == nullptr)
            continue;
        if (hook.mKind == 4)
            hook.mpFunc(this, &event);
        else if (hook.mKind == 8 && index >= 0)
            hook.mpFunc(this, &index);
    }
}

void MultiNumericalInputsPanel_cls::OnScroll(wxScrollEvent& event)
{
    // The base handles the event first; the parent gets its copy later from the queue. Drag steps,
    // handled by OnScrollThumb, are not passed on here.
    OnScrollBase(event);
    if (GetParent() != nullptr)
        GetParent()->GetEventHandler()->AddPendingEvent(event);
}

void MultiNumericalInputsPanel_cls::OnScrollThumb(wxScrollEvent& event) { OnScrollThumbBase(event); }

void MultiNumericalInputsPanel_cls::OnChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key != WXK_RETURN && key != WXK_SPACE)
        return;
    // Only the item with the event's id is assigned, and this comes before the refresh so that the
    // refresh shows the value just taken over.
    AssignBaseById(event.GetId());
    SendKeyEventToTop(this, event);
    UpdateValuesAll(false);
    mbDirty = false;
    if (mpCButtonAssign != nullptr)
        mpCButtonAssign->SetLabel("Assign");
}

void MultiNumericalInputsPanel_cls::OnChildFocusEventCustum(wxChildFocusEvent& event)
{
    // Lets wxPanel go on tracking which child has the focus. This handler also runs for the
    // child-focus events that PendEventList_cls queues, not just for real focus moves.
    event.Skip();
    if (mbDirty)
        return;
    mbDirty = CheckDirty();
    if (!mbDirty)
        return;
    if (mpCButtonAssign != nullptr) {
        mpCButtonAssign->SetLabel("*Assign");
        mpCButtonAssign->Refresh();
    }
    Refresh();
}

void MultiNumericalInputsPanel_cls::OnSize(wxSizeEvent& event)
{
    // A size event refreshes the values too, including one queued by PendEventList_cls without any
    // real change of size.
    UpdateValuesAll(false);
    mbDirty = false;
    // Without Skip, the default size handling that lays out the sizer would not run.
    event.Skip();
}

void MultiNumericalInputsPanel_cls::OnMouseOnItem(wxMouseEvent& event)
{
    RunHooks(9, &event);
    event.Skip();
}

void MultiNumericalInputsPanel_cls::OnKeyDown(wxKeyEvent& event)
{
    // Delete goes two ways: queued to the parent here and, like the other keys, sent to the top
    // window below.
    if (event.GetKeyCode() == WXK_DELETE && GetParent() != nullptr)
        GetParent()->GetEventHandler()->AddPendingEvent(event);
    SendKeyEventToTop(this, event);
}

void MultiNumericalInputsPanel_cls::OnMouse(wxMouseEvent& event)
{
    // The table entry covers motion, wheel, enter and leave as well as clicks, so a kind-1 hook
    // has to check the event type itself.
    RunHooks(1, &event);
    event.Skip();
}
