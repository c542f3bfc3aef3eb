#include "base/clsModalSeam.h"
#include "widgets/clsIconSelector.h"

#include <wx/dcclient.h>

namespace {
const int kCell = 20;
const wxColour kBackground(216, 216, 216);
} // namespace

wxBEGIN_EVENT_TABLE(IconSelector_cls, wxPanel)
    EVT_PAINT(IconSelector_cls::OnPaint)
    EVT_MOUSE_EVENTS(IconSelector_cls::OnMouse)
wxEND_EVENT_TABLE()

IconSelector_cls::IconSelector_cls(wxWindow* parent, wxWindowID id, unsigned selected,
                                   unsigned count, const std::vector<wxIcon>* icons,
                                   const wxPoint& pos, const wxSize& size)
    : mSelected(static_cast<int>(selected))
    , mCount(static_cast<int>(count))
{
    // The paint handler clears the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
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

void IconSelector_cls::SetValueInt(int value)
{
    mSelected = value;
    Refresh(false);
}

int IconSelector_cls::GetSelected(wxMouseEvent& event)
{
    int cell = event.GetX() / kCell;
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
    }
    const int top = (mHeight - kCell) / 2;

    dc.SetBackground(wxBrush(kBackground, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.SetFont(*wxNORMAL_FONT);
    dc.SetPen(*wxTRANSPARENT_PEN);

    dc.SetBrush(wxBrush(wxColour(128, 128, 128), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, top, mCount * kCell, kCell);

    const int iconCount = mpCImageList->GetImageCount();
    for (int i = 0; i < mCount; ++i) {
        const int x = 2 + kCell * i;
        if (i == mSelected) {
            dc.SetBrush(wxBrush(wxColour(255, 255, 0), wxBRUSHSTYLE_SOLID));
            dc.DrawRectangle(x - 2, top, kCell, kCell);
        }
        int icon = -1;
        if (iconCount == 1)
            icon = 0;
        else if (iconCount == mCount)
            icon = i;
        if (icon >= 0)
            mpCImageList->Draw(icon, dc, x, top + 2, wxIMAGELIST_DRAW_TRANSPARENT);
    }

    if (mCount > 0) {
        wxString text = wxString::Format("%u/%d", static_cast<unsigned>(mSelected), mCount);
        const int y = (kCell - mTextHeight) / 2;
        int x = mWidth - 24;
        if (!(x > mCount * kCell + 3))
            x = mCount * kCell + 4;
        dc.DrawText(text, x, y);
    }
}
