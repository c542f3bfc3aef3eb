#include "base/clsModalSeam.h"
#include "widgets/clsGraphPanel.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>
#include <wx/graphics.h>

namespace {
// Far outside any window, yet far from the int limits, so that pixel sums
// and differences cannot overflow.
constexpr double kCoordLimit = 1.0e9;

// Truncates toward zero; values beyond the coordinate limit (or not a
// number, as from an empty data range) are held at the limit or 0.
int TruncToCoord(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -kCoordLimit, kCoordLimit));
}

// A colour channel from a value in 0..1: times 255, truncated, low 8 bits.
unsigned char ChannelOf(double value)
{
    const double scaled = value * 255.0;
    if (std::isnan(scaled) || std::fabs(scaled) >= 2147483647.0)
        return 0;
    return static_cast<unsigned char>(static_cast<int>(scaled) & 0xFF);
}
} // namespace

GraphPanel_cls::GraphPanel_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxNO_BORDER | wxTAB_TRAVERSAL)
{
}

wxBEGIN_EVENT_TABLE(GraphPanel_cls, wxPanel)
    EVT_PAINT(GraphPanel_cls::OnPaint)
    EVT_CHAR(GraphPanel_cls::OnChar)
    EVT_KEY_DOWN(GraphPanel_cls::OnKeyDown)
    EVT_MOUSE_EVENTS(GraphPanel_cls::OnMouse)
wxEND_EVENT_TABLE()

void GraphPanel_cls::SetFunction(FuncType func, unsigned sampleNum)
{
    structFuncPointer entry;
    entry.mpFunc = func;
    mVFuncPointer.push_back(entry);
    mVSampleNum.push_back(sampleNum);
    mVColour.push_back(*wxBLACK);
}

void GraphPanel_cls::SetColorLastItem(const wxColour& colour)
{
    if (!mVColour.empty())
        mVColour.back() = colour;
}

void GraphPanel_cls::ClearKeyPoint()
{
    mVVKeyPoint.clear();
    mVVKeyPoint.resize(mVFuncPointer.size());
}

void GraphPanel_cls::SetKeyPoint(unsigned index, double x, double y)
{
    if (index >= mVVKeyPoint.size())
        return;
    mVVKeyPoint[index].push_back(structKeyPoint{x, y});
}

int GraphPanel_cls::MapX(double x) const
{
    return TruncToCoord((x - mXMin) / (mXMax - mXMin) * (mWidth - 2 * mMarginX) + mMarginX);
}

int GraphPanel_cls::MapY(double y) const
{
    return TruncToCoord((y - mYMin) / (mYMax - mYMin) * (mHeight - 2 * mMarginY) + mMarginY);
}

void GraphPanel_cls::CalcCoordinates(double x1, double y1, double x2, double y2)
{
    mCoordX1 = MapX(x1);
    mCoordY1 = MapY(y1);
    mCoordX2 = MapX(x2);
    mCoordY2 = MapY(y2);
}

int GraphPanel_cls::GetCoordinate(double fraction, unsigned axis) const
{
    const int size = axis == 0 ? mWidth : mHeight;
    const int margin = axis == 0 ? mMarginX : mMarginY;
    return TruncToCoord(margin + fraction * (size - 2 * margin));
}

void GraphPanel_cls::SetMemberSize(const wxSize& size)
{
    mWidth = size.GetWidth();
    mHeight = size.GetHeight();
}

bool GraphPanel_cls::ReadSize(wxDC& dc)
{
    dc.GetSize(&mWidth, &mHeight);
    if (mWidth <= 0 || mHeight <= 0)
        return false;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    return true;
}

void GraphPanel_cls::DrawFrame(wxDC& dc)
{
    const int x0 = MapX(0.0);
    const int y0 = MapY(0.0);
    dc.DrawRectangle(x0 - 1, y0 - 1, MapX(1.0) - x0 + mFrameExtraWidth + 2,
                     MapY(1.0) - y0 + mFrameExtraHeight + 2);
}

void GraphPanel_cls::UpdateDisplay(wxDC& dc)
{
    if (!ReadSize(dc))
        return;
    DrawFrame(dc);

    std::vector<wxPoint> points;
    for (size_t i = 0; i < mVFuncPointer.size(); ++i) {
        const unsigned n = mVSampleNum[i];
        // One sample would sit at 0 / 0; a curve needs two.
        if (n < 2 || mVFuncPointer[i].mpFunc == nullptr)
            continue;
        dc.SetPen(wxPen(mVColour[i], 1, wxPENSTYLE_SOLID));
        points.clear();
        points.reserve(n);
        for (unsigned j = 0; j < n; ++j) {
            const double x = static_cast<double>(j) / static_cast<double>(n - 1);
            const double y = mVFuncPointer[i].mpFunc(x, mpUserData);
            points.emplace_back(MapX(x), std::max(mHeight - 1 - MapY(y), mMarginY));
        }
        dc.DrawLines(static_cast<int>(points.size()), points.data());
    }

    if (mbShowKeyPoint)
        DrawKeyPoint(dc);
    if (mbShowCurrentIndex)
        DrawCurrentIndex(dc);
}

void GraphPanel_cls::DrawKeyPoint(wxDC& dc)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (size_t k = 0; k < mVVKeyPoint.size(); ++k) {
        const wxColour colour = k < mVColour.size() ? mVColour[k] : *wxBLACK;
        dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        for (const structKeyPoint& point : mVVKeyPoint[k])
            dc.DrawRectangle(MapX(point.x) - 2, mHeight - MapY(point.y) - 3, 5, 5);
    }
}

void GraphPanel_cls::DrawCurrentIndex(wxDC& dc)
{
    const int x = MapX(mCurrentIndex);
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc != nullptr) {
        // Drawing contexts built on a vector renderer ignore the raster
        // invert; white drawn as a difference inverts the pixels the same way.
        dc.SetPen(*wxWHITE_PEN);
        gc->SetCompositionMode(wxCOMPOSITION_DIFF);
        dc.DrawLine(x, MapY(0.0), x, MapY(1.0));
        gc->SetCompositionMode(wxCOMPOSITION_OVER);
        return;
    }
    dc.SetPen(*wxBLACK_PEN);
    dc.SetLogicalFunction(wxINVERT);
    dc.DrawLine(x, MapY(0.0), x, MapY(1.0));
    dc.SetLogicalFunction(wxCOPY);
}

void GraphPanel_cls::OnPaint(wxPaintEvent& event)
{
    const ModalSeam_cls::Scope noBoxes(ModalSeam_cls::kPlacePaint);
    event.Skip();
    wxPaintDC dc(this);
    UpdateDisplay(dc);
}

void GraphPanel_cls::OnChar(wxKeyEvent& event)
{
    if (GetParent())
        GetParent()->GetEventHandler()->AddPendingEvent(event);
}

// A panel that has the focus (a dialog may give it on opening, a click in a
// filter panel leaves it there) hands the key press to its parent as the
// buttons and sliders do: the dialog or the form passes the main window's
// shortcuts on, and a form the Delete key to its column.
void GraphPanel_cls::OnKeyDown(wxKeyEvent& event)
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    wxKeyEvent copy(event);
    copy.SetId(parent->GetId());
    parent->GetEventHandler()->AddPendingEvent(copy);
}

void GraphPanel_cls::OnMouse(wxMouseEvent& event)
{
    if (GetParent())
        GetParent()->GetEventHandler()->AddPendingEvent(event);
}

PanelColorBar_cls::PanelColorBar_cls(wxWindow* parent, int id, const wxPoint& pos,
                                     const wxSize& size)
    : GraphPanel_cls(parent, id, pos, size)
{
}

void PanelColorBar_cls::UseItemPanelLayout()
{
    mbShowCurrentIndex = false;
    mFrameExtraWidth = 1;
    mMarginX = 4;
}

void PanelColorBar_cls::SetCaption(const wxString& caption)
{
    mstrCaption = caption;
    if (!caption.empty()) {
        int width = 0, height = 0;
        GetTextExtent(caption, &width, &height, nullptr, nullptr, wxNORMAL_FONT);
        // Drawn from 22 pixels into the band with a one-pixel shadow, and a
        // little band to its right so the text does not touch the frame.
        const int need = mMarginX + 23 + width + 4;
        const wxSize min = GetMinSize();
        if (min.x < need) {
            SetMinSize(wxSize(need, min.y));
            InvalidateBestSize();
        }
    }
    Refresh(false);
}

void PanelColorBar_cls::UpdateDisplay(wxDC& dc)
{
    if (!ReadSize(dc))
        return;
    const int left = MapX(0.0);
    if (mbDrawFrame)
        DrawFrame(dc);
    if (mVFuncPointer.size() < 3)
        return;

    dc.SetPen(*wxTRANSPARENT_PEN);
    const unsigned n = mVSampleNum[0];
    const int y0 = MapY(0.0);
    const int height = MapY(1.0) - y0;
    for (unsigned j = 0; j < n; ++j) {
        const double t0 = static_cast<double>(j) / n;
        const double t1 = static_cast<double>(j + 1) / n;
        unsigned char rgb[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            if (mVFuncPointer[c].mpFunc)
                rgb[c] = ChannelOf(mVFuncPointer[c].mpFunc(t0, mpUserData));
        }
        dc.SetBrush(wxBrush(wxColour(rgb[0], rgb[1], rgb[2]), wxBRUSHSTYLE_SOLID));
        const int x0 = MapX(t0);
        dc.DrawRectangle(x0, y0, MapX(t1) - x0, height);
    }
    dc.SetBrush(*wxTRANSPARENT_BRUSH);

    if (mbShowCurrentIndex)
        DrawCurrentIndex(dc);

    if (!mstrCaption.empty()) {
        dc.SetFont(*wxNORMAL_FONT);
        const int ty = (MapY(0.0) + MapY(1.0) - dc.GetCharHeight()) / 2;
        dc.SetTextForeground(wxColour(64, 64, 64));
        dc.DrawText(mstrCaption, left + 23, ty);
        dc.SetTextForeground(wxColour(216, 216, 216));
        dc.DrawText(mstrCaption, left + 22, ty - 1);
    }
}
