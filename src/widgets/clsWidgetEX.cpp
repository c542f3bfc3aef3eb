/*
 * Passes input from wxWidgets controls up to the windows above them. Key-down handlers go through
 * ProcessKeyEvent, which picks its target from mKeyEventSkipTarget, while the mouse handlers post
 * to the control's direct parent. Posting uses AddPendingEvent, which queues a clone, so the
 * receiver runs later from the event loop, after the control's own handler has returned. Besides
 * this, the button adjusts its size when given a width, the check box updates its validator, and
 * the list fills its rows.
 */
#include "widgets/clsWidgetEX.h"

#include <algorithm>

#include <wx/toplevel.h>
#include <wx/validate.h>

namespace {
// The copy goes out unchanged: id and mouse position are still those of the child, so a parent
// that needs its own coordinates has to convert them.
void PostToParent(wxWindow* window, const wxEvent& event)
{
    wxWindow* parent = window->GetParent();
    if (parent != nullptr)
        parent->GetEventHandler()->AddPendingEvent(event);
}
} // namespace

// The id is rewritten in the caller's event before the clone is queued, so a handler the target
// bound to its own id matches, and the caller sees the new id afterwards. A setting other than 0
// or 1, or setting 1 without a parent, ends at the null test.
void WidgetEX_cls::ProcessKeyEvent(wxKeyEvent& event)
{
    wxWindow* self = GetPWindow();
    wxWindow* target = nullptr;
    if (mKeyEventSkipTarget == 1)
        target = self->GetParent();
    else if (mKeyEventSkipTarget == 0)
        target = wxGetTopLevelParent(self);
    if (target == nullptr)
        return;
    event.SetId(target->GetId());
    target->GetEventHandler()->AddPendingEvent(event);
}

// The exact-fit style has to go into the base call, which creates and measures the button. For a
// size of (24, -1) the width differs from wxDefaultCoord (-1), so the style is added and
// mbOwnWidth becomes true; for (-1, 30) neither happens.
wxButtonEX::wxButtonEX(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, long style, const wxValidator& validator,
                       const wxString& name)
    : wxButton(parent, id, label, pos, size, size.GetWidth() != wxDefaultCoord ? style | wxBU_EXACTFIT : style,
               validator, name)
    , mbOwnWidth(size.GetWidth() != wxDefaultCoord)
{
    // GetId() gives the id really assigned, even when wxID_ANY was passed. The bindings match that
    // id only, so they would stop matching after a later SetId.
    Bind(wxEVT_KEY_DOWN, &wxButtonEX::OnKeyDown, this, GetId());
    Bind(wxEVT_RIGHT_DOWN, &wxButtonEX::OnRightDown, this, GetId());
    if (mbOwnWidth) {
        // Measured while the base was being made, without the height below.
        InvalidateBestSize();
        // Fills a height of -1 from DoGetBestSize below, which the base constructor could not
        // reach: virtual calls made there stop at wxButton.
        SetInitialSize(size);
    }
}

wxSize wxButtonEX::DoGetBestSize() const
{
    wxSize best = wxButton::DoGetBestSize();
    // Only the height is raised: a best size of (20, 18) with a default height of 34 gives (20,
    // 34).
    if (mbOwnWidth)
        best.SetHeight(std::max(best.GetHeight(), GetDefaultSize(GetParent()).GetHeight()));
    return best;
}

void wxButtonEX::OnRightDown(wxMouseEvent& event)
{
    PostToParent(this, event);
    event.Skip();
}

wxBitmapButtonEX::wxBitmapButtonEX(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                   const wxPoint& pos, const wxSize& size, long style,
                                   const wxValidator& validator, const wxString& name)
    : wxBitmapButton(parent, id, bitmap, pos, size, style, validator, name)
{
    Bind(wxEVT_KEY_DOWN, &wxBitmapButtonEX::OnKeyDown, this, GetId());
    Bind(wxEVT_RIGHT_DOWN, &wxBitmapButtonEX::OnRightDown, this, GetId());
}

void wxBitmapButtonEX::OnRightDown(wxMouseEvent& event)
{
    PostToParent(this, event);
    event.Skip();
}

wxCheckBoxEX::wxCheckBoxEX(wxWindow* parent, wxWindowID id, const wxString& label,
                           const wxValidator& validator, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
    : wxCheckBox(parent, id, label, pos, size, style, validator, name)
{
    Bind(wxEVT_KEY_DOWN, &wxCheckBoxEX::OnKeyDown, this, GetId());
    Bind(wxEVT_CHECKBOX, &wxCheckBoxEX::OnCheckBox, this, GetId());
}

// The validator's variable is updated before the skip, so handlers reached after this one read the
// new state.
void wxCheckBoxEX::OnCheckBox(wxCommandEvent& event)
{
    if (wxValidator* validator = GetValidator())
        validator->TransferFromWindow();
    event.Skip();
}

wxBEGIN_EVENT_TABLE(wxSliderEX, wxSlider)
    EVT_KEY_DOWN(wxSliderEX::OnKeyDown)
wxEND_EVENT_TABLE()

wxSliderEX::wxSliderEX(wxWindow* parent, wxWindowID id, int value, int minValue, int maxValue,
                       const wxPoint& pos, const wxSize& size, long style,
                       const wxValidator& validator, const wxString& name)
    : wxSlider(parent, id, value, minValue, maxValue, pos, size, style, validator, name)
{
}

void wxSliderEX::OnKeyDown(wxKeyEvent& event)
{
    ProcessKeyEvent(event);
    wxWindow* top = wxGetTopLevelParent(this);
    if (top == nullptr)
        return;
    // The earlier post queued its own clone, so a new id here leaves that one alone.
    event.SetId(top->GetId());
    top->GetEventHandler()->AddPendingEvent(event);
}

wxStaticTextEX::wxStaticTextEX(wxWindow* parent, wxWindowID id, const wxString& label,
                               const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
    : wxStaticText(parent, id, label, pos, size, style, name)
{
    Bind(wxEVT_LEFT_DOWN, &wxStaticTextEX::OnMouseClick, this, GetId());
    Bind(wxEVT_RIGHT_DOWN, &wxStaticTextEX::OnMouseClick, this, GetId());
    // The second press of a double click arrives as a DCLICK event, not a DOWN, so without these
    // two bindings the parent would miss it.
    Bind(wxEVT_LEFT_DCLICK, &wxStaticTextEX::OnMouseClick, this, GetId());
    Bind(wxEVT_RIGHT_DCLICK, &wxStaticTextEX::OnMouseClick, this, GetId());
}

void wxStaticTextEX::OnMouseClick(wxMouseEvent& event)
{
    PostToParent(this, event);
    event.Skip();
}

wxBEGIN_EVENT_TABLE(wxListCtrlEX, wxListCtrl)
    EVT_RIGHT_UP(wxListCtrlEX::OnRightUp)
wxEND_EVENT_TABLE()

wxListCtrlEX::wxListCtrlEX(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style)
{
    // Where the list is drawn by inner windows, they receive the clicks.
    for (wxWindow* inner : GetChildren())
        inner->Bind(wxEVT_RIGHT_UP, &wxListCtrlEX::OnRightUp, this);
}

void wxListCtrlEX::OnRightUp(wxMouseEvent& event)
{
    // This is the list's parent even when an inner window took the click; the position stays
    // relative to the window clicked.
    wxWindow* parent = GetParent();
    if (parent != nullptr)
        parent->GetEventHandler()->AddPendingEvent(event);
}

void wxListCtrlEX::AddListItem(int index, const std::vector<wxString>& columns)
{
    if (columns.empty())
        return;
    long row = index;
    if (row == -1) {
        // Searching from -1 finds the lowest selected row. With row 2 of 5 selected, the new row
        // becomes 2 and the old one moves to 3; with none selected it becomes row 5.
        row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (row == -1)
            row = GetItemCount();
    }
    wxListItem item;
    item.SetId(row);
    item.SetColumn(0);
    item.SetText(columns[0]);
    item.SetState(0);
    item.SetData(static_cast<long>(0));
    item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_STATE | wxLIST_MASK_DATA);
    // The other columns use the index returned here, not the one asked for; a negative one means
    // nothing was inserted.
    row = InsertItem(item);
    if (row < 0)
        return;
    for (size_t i = 1; i < columns.size(); ++i)
        SetItem(row, static_cast<int>(i), columns[i], -1);
}

// The row must already exist: -1 has no special meaning here. Columns beyond the vector's length
// keep their text.
void wxListCtrlEX::SetListItem(int index, const std::vector<wxString>& columns)
{
    for (size_t i = 0; i < columns.size(); ++i)
        SetItem(index, static_cast<int>(i), columns[i], -1);
}
