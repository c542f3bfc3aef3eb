/*
 * Hosts a form of variable-bound items as a dialog: it builds the widgets, routes their events to
 * the shared base and keeps the display of pending edits up to date. Layout comes first, because
 * the default buttons can be bound only once they exist; then the dialog is shown or run modally.
 * Edits stay in the widgets until an assign writes them to the variables. Meanwhile mbDirty, a
 * star on the Assign button and a star in the title mark them as pending, and assigning,
 * refreshing or finishing a scroll takes the marks away.
 */
#include "widgets/clsMultiNumericalInputs.h"

#include <wx/button.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "base/clsModalSeam.h"
#include "widgets/clsWidgetEX.h"

// Cancel and Hide both carry wxID_CANCEL, so one static entry serves either; the other default
// buttons are bound after they are built.
wxBEGIN_EVENT_TABLE(MultiNumericalInputs_cls, wxDialogEXKey)
    EVT_BUTTON(wxID_CANCEL, MultiNumericalInputs_cls::OnHide)
    EVT_SIZE(MultiNumericalInputs_cls::OnSize)
    EVT_CHILD_FOCUS(MultiNumericalInputs_cls::OnChildFocusEventCustum)
    EVT_CHAR(MultiNumericalInputs_cls::OnChar)
wxEND_EVENT_TABLE()

MultiNumericalInputs_cls::MultiNumericalInputs_cls(MultiNumericalInputs_cls** slot, wxWindow* parent,
                                                   wxWindowID id, const wxString& title,
                                                   const wxPoint& pos, const wxSize& size,
                                                   const wxString& /*extra*/, const wxString& name)
    : wxDialogEXKey(parent, id, title, pos, size, wxString(), wxDEFAULT_DIALOG_STYLE, name)
    , mppSlot(slot)
    , mStrTitle(title)
{
    // Form type 1 makes MakeGeometryBase put the focus on the first tab stop.
    mFormType = 1;
    mpCFormWindow = this;
    mpHookForm = this;
    SetBackgroundColour(wxColour(216, 216, 192));
    SetWindowStyleFlag(GetWindowStyleFlag() | wxTAB_TRAVERSAL);
    // A char hook reaches the dialog before the focused control sees the key, which is what lets
    // OnCharHookReturn take Return away from a list.
    Bind(wxEVT_CHAR_HOOK, &MultiNumericalInputs_cls::OnCharHookReturn, this);
}

MultiNumericalInputs_cls::~MultiNumericalInputs_cls()
{
    // The slot may already hold another form by now; it is cleared only while it still points
    // here.
    if (mppSlot != nullptr && *mppSlot == this)
        *mppSlot = nullptr;
}

void MultiNumericalInputs_cls::ConnectButton(wxWindow* form, int id)
{
    // Command events climb from a control to its ancestors, so binding on the form with the
    // control's id is enough.
    form->Bind(wxEVT_BUTTON, &MultiNumericalInputs_cls::OnButton, this, id);
}

void MultiNumericalInputs_cls::ConnectComboBox(wxWindow* form, int id)
{
    form->Bind(wxEVT_COMBOBOX, &MultiNumericalInputs_cls::OnComboBox, this, id);
}

void MultiNumericalInputs_cls::ConnectCheckBox(wxWindow* form, int id)
{
    form->Bind(wxEVT_CHECKBOX, &MultiNumericalInputs_cls::OnCheckBox, this, id);
}

void MultiNumericalInputs_cls::ConnectScroll(wxWindow* form, int id)
{
    // The first event ends a movement and leads to a full refresh; the second comes repeatedly
    // during a drag and refreshes only what shares the variable.
    form->Bind(wxEVT_SCROLL_CHANGED, &MultiNumericalInputs_cls::OnScroll, this, id);
    form->Bind(wxEVT_SCROLL_THUMBTRACK, &MultiNumericalInputs_cls::OnScrollThumb, this, id);
}

void MultiNumericalInputs_cls::ConnectClick(wxWindow* form, int id)
{
    // Mouse events do not climb to the parent, so the handlers go on the panel itself; when the id
    // is not found nothing is bound.
    if (wxWindow* panel = wxWindow::FindWindowById(id, form)) {
        panel->Bind(wxEVT_LEFT_DOWN, &MultiNumericalInputs_cls::OnMouseOnItem, this);
        panel->Bind(wxEVT_RIGHT_DOWN, &MultiNumericalInputs_cls::OnMouseOnItem, this);
    }
}

// Must run after MakeGeometryBase, which sets these pointers. Buttons the chosen row does not have
// stay null and are passed over.
void MultiNumericalInputs_cls::BindDefaultButtons()
{
    auto bind = [this](wxWindow* button, void (MultiNumericalInputs_cls::*method)(wxCommandEvent&)) {
        if (button != nullptr)
            Bind(wxEVT_BUTTON, method, this, button->GetId());
    };
    bind(mpCButtonHelp, &MultiNumericalInputs_cls::OnHelp);
    bind(mpCButtonAdvanced, &MultiNumericalInputs_cls::OnAdvanced);
    bind(mpCButtonAssign, &MultiNumericalInputs_cls::OnAssign);
    bind(mpCButtonUpdate, &MultiNumericalInputs_cls::OnUpdate);
    bind(mpCButtonOK, &MultiNumericalInputs_cls::OnOK);
}

void MultiNumericalInputs_cls::MakeGeometry()
{
    if (mpCSizer == nullptr)
        mpCSizer = new wxBoxSizer(wxVERTICAL);
    MakeGeometryBase(mpCSizer, this);
    BindDefaultButtons();
    SetSizer(mpCSizer);
    mpCSizer->SetSizeHints(this);
}

int MultiNumericalInputs_cls::FinishSettingDLG(bool show, bool modal, bool layout)
{
    if (layout) {
        MakeGeometry();
        Fit();
    }
    if (modal)
        return ModalSeam_cls::ShowModal(*this);
    Show(show);
    UpdateValuesAll(true);
    mbDirty = false;
    return 0;
}

int MultiNumericalInputs_cls::OpenDialogEX()
{
    // The hooks have to come first, as ShowModal returns only when the dialog has ended.
    RunHooks(7, nullptr);
    return ModalSeam_cls::ShowModal(*this);
}

// ---------------------------------------------------------------------------
// Default buttons

void MultiNumericalInputs_cls::AssignAll()
{
    AssignBase(kAll);
    if (mpCButtonAssign != nullptr)
        mpCButtonAssign->SetLabel(" Assign");
    // Asked for after the variables are written and the hooks have run, so the parent paints with
    // the new values.
    SendPaintEvent(GetParent());
    SetTitle(mStrTitle);
}

void MultiNumericalInputs_cls::OnAssign(wxCommandEvent&) { AssignAll(); }

void MultiNumericalInputs_cls::OnUpdate(wxCommandEvent&)
{
    // The reverse of Assign: the widgets are loaded from the variables.
    UpdateValuesAll(false);
    mbDirty = false;
    if (mpCButtonAssign != nullptr)
        mpCButtonAssign->SetLabel(" Assign");
    SetTitle(mStrTitle);
}

void MultiNumericalInputs_cls::OnOK(wxCommandEvent&)
{
    // Each item takes in its typed text before the assign reads it. The size event at the end is
    // queued, so the parent handles it after this handler has returned.
    UpdateFromText(kAll);
    mbDirty = false;
    AssignAll();
    CloseEXKey(wxID_OK);
    QueueSizeEvent(GetParent());
}

void MultiNumericalInputs_cls::OnHide(wxCommandEvent&)
{
    // The low two bits choose the button row: 6 is 4 + 2, so 6 & 3 gives row 2, Cancel and OK with
    // Help. Row 1 has Hide instead, which closes without dropping the edits.
    const int row = mDefaultButtonType & 3;
    if (row == 2 || row == 3) {
        // Edits still pending in the widgets are thrown away, the one in
        // the field that has the focus too.
        DropEdits();
        UpdateValuesAll(false);
        mbDirty = false;
    }
    CloseEXKey(wxID_CANCEL);
    SendPaintEvent(GetParent());
}

void MultiNumericalInputs_cls::OnHelp(wxCommandEvent&)
{
    ModalSeam_cls::ShowMessage(this, mStrHelp, "Help Message", wxOK | wxICON_INFORMATION);
}

void MultiNumericalInputs_cls::OnAdvanced(wxCommandEvent&)
{
    MultiNumericalInputs_cls* advanced = mpCAdvancedForm;
    if (advanced == nullptr)
        return;
    // The other form is refreshed before its kind-7 hooks run, so they start from the current
    // values.
    advanced->UpdateValuesAll(false);
    advanced->mbDirty = false;
    advanced->RunHooks(7, nullptr);
    ModalSeam_cls::ShowModal(*advanced);
}

// ---------------------------------------------------------------------------
// Widget events

void MultiNumericalInputs_cls::OnButton(wxCommandEvent& event)
{
    // Kept before the loop because SetId overwrites it: the parent gets the item's mFirstValue as
    // the id, while the hooks are still matched by the control's own id.
    const int id = event.GetId();
    for (GeneralPointer_cls& item : mVCPointer) {
        if (item.mType == 20 && item.mCtrlId == id) {
            event.SetId(item.mFirstValue);
            if (GetParent() != nullptr)
                GetParent()->GetEventHandler()->AddPendingEvent(event);
        }
    }
    // Hooks may change many widgets; frozen, the form is redrawn once at the end.
    Freeze();
    RunButtonHooks(id, event);
    Thaw();
}

void MultiNumericalInputs_cls::OnComboBox(wxCommandEvent& event) { OnComboBoxBase(event); }

void MultiNumericalInputs_cls::OnCheckBox(wxCommandEvent& event)
{
    // Nothing is assigned here; the parent is only asked to repaint.
    SendPaintEvent(GetParent());
    event.Skip();
}

void MultiNumericalInputs_cls::OnScroll(wxScrollEvent& event)
{
    OnScrollBase(event);
    ShowClean();
}

void MultiNumericalInputs_cls::OnScrollThumb(wxScrollEvent& event) { OnScrollThumbBase(event); }

void MultiNumericalInputs_cls::OnChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key != WXK_RETURN && key != WXK_SPACE)
        return;
    // Only the item with the event's id is written to its variable, and only then are all widgets
    // refreshed.
    AssignBaseById(event.GetId());
    UpdateValuesAll(false);
    ShowClean();
}

void MultiNumericalInputs_cls::OnCharHookReturn(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Return with a modifier, in a modeless dialog, or with OK absent or disabled goes its normal
    // way.
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() || !IsModal() ||
        mpCButtonOK == nullptr || !mpCButtonOK->IsEnabled()) {
        event.Skip();
        return;
    }
    // A list under the focus would open on Return: the dialog's answer is
    // OK, which takes every value. A number or text field keeps its own
    // Return, which takes its value over and moves on to the next field,
    // and a button is pressed by it as ever.
    wxWindow* focus = FindFocus();
    // With no focus at all the casts yield null, and Return presses OK.
    if (dynamic_cast<wxButton*>(focus) != nullptr || dynamic_cast<wxTextCtrl*>(focus) != nullptr ||
        dynamic_cast<wxSpinCtrl*>(focus) != nullptr) {
        event.Skip();
        return;
    }
    // Pressed at once, as a click does: the dialog has ended before a
    // second Return comes.
    wxCommandEvent click(wxEVT_BUTTON, mpCButtonOK->GetId());
    click.SetEventObject(mpCButtonOK);
    // Handled synchronously: the event climbs from the button to the dialog, where OnOK is bound.
    mpCButtonOK->ProcessWindowEvent(click);
}

void MultiNumericalInputs_cls::OnChildFocusEventCustum(wxChildFocusEvent& event)
{
    event.Skip();
    // Once dirty, the items are not compared again until something clears the flag.
    if (mbDirty)
        return;
    mbDirty = CheckDirty();
    if (!mbDirty || mpCButtonAssign == nullptr)
        return;
    mpCButtonAssign->SetLabel("*Assign");
    mpCButtonAssign->Refresh();
    SetTitle("*" + mStrTitle);
}

void MultiNumericalInputs_cls::OnSize(wxSizeEvent& event)
{
    // A size event doubles as a request to refresh: a child dialog's OnOK queues one to its
    // parent, which reloads its widgets here.
    UpdateValuesAll(false);
    ShowClean();
    event.Skip();
}

void MultiNumericalInputs_cls::ShowClean()
{
    mbDirty = false;
    // Only a dialog with an Assign button carries the marks; its title is
    // then the one it was made with.
    if (mpCButtonAssign == nullptr)
        return;
    // Compared first, so that repeated scrolling does not set an unchanged label again.
    if (mpCButtonAssign->GetLabel() != " Assign")
        mpCButtonAssign->SetLabel(" Assign");
    if (GetTitle() != mStrTitle)
        SetTitle(mStrTitle);
}

void MultiNumericalInputs_cls::OnMouseOnItem(wxMouseEvent& event) { event.Skip(); }
