/*
 * Draws a strip of clickable icon cells with a counter beside them, and wraps it into rows when
 * the panel is too narrow. CellsPerRow, Rows and Top decide the layout for both painting and hit
 * testing, so a click finds the cell that was drawn there. When the number of rows changes,
 * FitRows adjusts the minimum height and the enclosing dialog is laid out later. A click stores
 * the cell and queues an event for the parent.
 */
#include "base/clsModalSeam.h"
#include "widgets/clsDialogEXKey.h"
#include "widgets/clsIconSelector.h"

#include <algorithm>

#include <wx/dcclient.h>

namespace {
// A 16-pixel icon with two pixels free on each side.
const int kCell = 20;
// Kept right of the cells for the counter when the list is shown in rows.
const int kCounterRoom = 44;
const wxColour kBackground(216, 216, 216);
} // namespace

wxBEGIN_EVENT_TABLE(IconSelector_cls, wxPanel)
    EVT_PAINT(IconSelector_cls::OnPaint)
    EVT_MOUSE_EVENTS(IconSelector_cls::OnMouse)
    EVT_SIZE(IconSelector_cls::OnSize)
wxEND_EVENT_TABLE()

IconSelector_cls::IconSelector_cls(wxWindow* parent, wxWindowID id, unsigned selected,
                                   unsigned count, const std::vector<wxIcon>* icons,
                                   const wxPoint& pos, const wxSize& size)
    : mSelected(static_cast<int>(selected))
    , mCount(static_cast<int>(count))
{
    // The paint handler clears the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Two-step creation: the paint background style has to be set before the native window exists.
    Create(parent, id, pos, size, wxNO_BORDER | wxTAB_TRAVERSAL);
    SetBackgroundColour(kBackground);
    // Keys go to the parent, as every control of a form passes them, so that
    // the main window's shortcuts work while the selector has the focus.
    Bind(wxEVT_KEY_DOWN, &IconSelector_cls::OnKeyDown, this);
    mpCImageList = new wxImageList(16, 16, true);
    AddIcons(icons);
}

IconSelector_cls::~IconSelector_cls() { delete mpCImageList; }

void IconSelector_cls::AddIcons(const std::vector<wxIcon>* icons)
{
    if (icons == nullptr)
        return;
    for (const wxIcon& icon : *icons)
        mpCImageList->Add(icon);
}

void IconSelector_cls::RemakeImageList(const std::vector<wxIcon>* icons)
{
    mpCImageList->RemoveAll();
    AddIcons(icons);
}

// Sends no event, unlike a click, so the owner can set the value without being notified in return.
void IconSelector_cls::SetValueInt(int value)
{
    mSelected = value;
    Refresh(false);
}

void IconSelector_cls::SetCount(int count)
{
    mCount = std::max(count, 0);
    if (FitRows())
        LayOutDialogLater();
    Refresh(false);
}

int IconSelector_cls::CellsPerRow() const
{
    const int width = mWidth > 1 ? mWidth : GetClientSize().x;
    // Before layout the width is unknown and one row is assumed. The result is at least 1 even for
    // an empty list, because callers divide by it.
    if (width <= 1 || mCount * kCell <= width)
        return std::max(mCount, 1);
    // With 12 cells in 200 pixels, 240 do not fit, so each row takes (200 - 44) / 20 = 7.
    return std::max(1, (width - kCounterRoom) / kCell);
}

int IconSelector_cls::Rows() const
{
    const int perRow = CellsPerRow();
    // Rounds up: 12 cells at 7 per row give 18 / 7 = 2 rows. An empty list still counts as one.
    return std::max(1, (mCount + perRow - 1) / perRow);
}

int IconSelector_cls::Top() const
{
    if (Rows() > 1)
        return 0;
    const int height = mHeight > 1 ? mHeight : GetClientSize().y;
    return (height - kCell) / 2;
}

wxRect IconSelector_cls::GetCellRect(int cell) const
{
    const int perRow = CellsPerRow();
    return wxRect((cell % perRow) * kCell, Top() + (cell / perRow) * kCell, kCell, kCell);
}

bool IconSelector_cls::FitRows()
{
    const int rows = Rows();
    const int wanted = rows > 1 ? rows * kCell : wxDefaultCoord;
    // Reporting no change here ends the cycle in which a new minimum height causes a layout, and
    // the layout another size event.
    if (GetMinSize().y == wanted)
        return false;
    SetMinSize(wxSize(GetMinSize().x, wanted));
    InvalidateBestSize();
    return true;
}

void IconSelector_cls::LayOutDialogLater()
{
    // Laid out once the handler that changed the list has returned: the
    // forms it lays out may still be bound to an item being removed.
    CallAfter([this] {
        if (auto* dialog = dynamic_cast<wxDialogEXKey*>(wxGetTopLevelParent(this)))
            dialog->ResizeDialog();
    });
}

void IconSelector_cls::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (FitRows())
        LayOutDialogLater();
}

int IconSelector_cls::GetSelected(wxMouseEvent& event)
{
    int cell = event.GetX() / kCell;
    if (Rows() > 1) {
        const int perRow = CellsPerRow();
        // Division truncates toward zero, so -5 / 20 would pass as cell 0; negative positions are
        // refused first. The counter's area right of the cells is refused too.
        if (event.GetX() < 0 || cell >= perRow || event.GetY() < 0)
            return -1;
        // At 7 per row, a click at (50, 25) gives 2 + 1 * 7 = cell 9.
        cell += (event.GetY() / kCell) * perRow;
    }
    if (cell < mCount && cell != -1)
        return cell;
    return -1;
}

void IconSelector_cls::OnMouse(wxMouseEvent& event)
{
    if (!event.LeftDown())
        return;
    int cell = GetSelected(event);
    if (cell == -1)
        return;
    mSelected = cell;
    wxWindow* parent = GetParent();
    if (parent != nullptr) {
        // Queued, not handled at once; the selection is already stored when the parent's handler
        // runs.
        wxCommandEvent chosen(wxEVT_COMBOBOX, GetId());
        parent->GetEventHandler()->AddPendingEvent(chosen);
    }
}

void IconSelector_cls::OnPaint(wxPaintEvent& event)
{
    const ModalSeam_cls::Scope noBoxes(ModalSeam_cls::kPlacePaint);
    event.Skip();
    wxPaintDC dc(this);
    UpdateDisplay(dc);
}

void IconSelector_cls::UpdateDisplay(wxDC& dc)
{
    if (mHeight == -1) {
        // Before layout the toolkit reports a size of 0 or 1 pixel; the
        // size is taken from the first paint that has a real one.
        wxSize size = GetClientSize();
        if (size.x <= 1 || size.y <= 1)
            return;
        mWidth = size.x;
        mHeight = size.y;
        if (FitRows())
            LayOutDialogLater();
    }
    const int perRow = CellsPerRow();
    const int rows = Rows();
    const int top = Top();

    dc.SetBackground(wxBrush(kBackground, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.SetFont(*wxNORMAL_FONT);
    dc.SetPen(*wxTRANSPARENT_PEN);

    dc.SetBrush(wxBrush(wxColour(128, 128, 128), wxBRUSHSTYLE_SOLID));
    for (int row = 0; row < rows; ++row) {
        // The last row may be shorter: 12 cells at 7 per row leave 5 for the second.
        const int cells = std::min(perRow, mCount - row * perRow);
        dc.DrawRectangle(0, top + row * kCell, cells * kCell, kCell);
    }

    const int iconCount = mpCImageList->GetImageCount();
    for (int i = 0; i < mCount; ++i) {
        const wxRect cell = GetCellRect(i);
        const int x = cell.x + 2;
        if (i == mSelected) {
            dc.SetBrush(wxBrush(wxColour(255, 255, 0), wxBRUSHSTYLE_SOLID));
            dc.DrawRectangle(cell);
        }
        int icon = -1;
        // A single icon is shared by all cells; otherwise the icons must match the cells in
        // number, or none is drawn.
        if (iconCount == 1)
            icon = 0;
        else if (iconCount == mCount)
            icon = i;
        if (icon >= 0)
            mpCImageList->Draw(icon, dc, x, cell.y + 2, wxIMAGELIST_DRAW_TRANSPARENT);
    }

    if (mCount > 0) {
        wxString text = wxString::Format("%u/%d", static_cast<unsigned>(mSelected), mCount);
        const int y = (kCell - mTextHeight) / 2;
        const int cellsWide = std::min(mCount, perRow) * kCell;
        int x = mWidth - 24;
        // The counter moves right when it would touch the cells: 9 cells in 200 pixels end at 180,
        // so x becomes 184 instead of 176.
        if (!(x > cellsWide + 3))
            x = cellsWide + 4;
        dc.DrawText(text, x, y);
    }
}
