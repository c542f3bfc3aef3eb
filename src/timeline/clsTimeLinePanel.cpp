/*
 * Shows one parameter's keys as a row of the time line and turns mouse and keyboard input into
 * selecting, moving, retyping, deleting, copying and pasting them. The axis times are static
 * fields shared by the rows, fractions of the scene with 1 at its last frame, and each strip maps
 * them by its own width. OnMouse keeps a drag in member fields from press to release and has the
 * row list preview and move the other rows' keys. PostKeysChanged reports edited keys, PostRefresh
 * a mere change of view. Static initialisation at the end hooks the rows into AnimationSeam_cls.
 */
#include "base/clsModalSeam.h"
#include "timeline/clsTimeLinePanel.h"

#include <algorithm>
#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsMultiPointInput.h"
#include "animation/clsParameters.h"
#include "base/clsUndoManager.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsTLPanel.h"
#include "widgets/clsWidgetCommon.h"

// Indexed by frame number. It may be shorter than the scene, so readers check its size first, as
// SnapFrame does.
std::vector<bool> TimeLinePanel_cls::msVBSnippingTag;
int TimeLinePanel_cls::msMaxFrame = 0;
int TimeLinePanel_cls::msActiveAreaMin = 0;
int TimeLinePanel_cls::msActiveAreaMax = 0;
double TimeLinePanel_cls::msDobCurrent = 0.0;
double TimeLinePanel_cls::msDobAAMin = 0.0;
double TimeLinePanel_cls::msDobAAMax = 0.0;
double TimeLinePanel_cls::msDobWAMin = 0.0;
double TimeLinePanel_cls::msDobWAMax = 0.0;
bool TimeLinePanel_cls::msbShowParameter = true;
wxIcon TimeLinePanel_cls::msCIcon;
bool TimeLinePanel_cls::msbIsLoadIcon = false;
wxPen TimeLinePanel_cls::msCPenVeryLightGrey;
MultiPointInput_cls* TimeLinePanel_cls::mspCLightSRCLink = nullptr;
MultiPointInput_cls* TimeLinePanel_cls::mspCHotSpotLink = nullptr;
DF3SeqGUI_cls* TimeLinePanel_cls::mspCDF3SeqGUILink = nullptr;
TimeLinePanel_cls* TimeLinePanel_cls::mspCurrentThis = nullptr;
const wxColour TimeLinePanel_cls::kKeyColour(255, 255, 192);

TimeLinePanel_cls::TimeLinePanel_cls(Parameters_cls* param, ParametersPanel_cls* row, const wxString& name,
                                     const wxPoint& pos, const wxSize& size, wxWindowID id)
    : wxPanel(row, id, pos, size, wxWANTS_CHARS | wxNO_BORDER), mpCParam(param), mpCParametersPanel(row),
      mStrName(name)
{
    mMargin = kMargin;
    SetBackgroundColour(wxColour(216, 216, 216));
    // wxAutoBufferedPaintDC in OnPaint needs this background style, and Draw fills the whole strip
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    mpCMenu = new wxMenu;
    mpCMenu->Append(ID_MENU_INSERT_REMOVE_KEY, _("Insert/Remove Key"), wxString());
    mpCMenu->Append(ID_MENU_EDIT_KEY, _("Edit Key"), wxString());
    mpCMenu->Append(ID_MENU_HIDE_PANEL, _("Hide this panel"), wxString());
    // The first row makes the shared icon and pen, since toolkit drawing objects cannot be made
    // during static initialisation, before the application runs. The flag is set before loading,
    // so a failed load is not repeated for each row.
    if (!msbIsLoadIcon) {
        msbIsLoadIcon = true;
        msCIcon = LoadTimeLineIcon(wxT("ICONS/Numerical.png"));
        msCPenVeryLightGrey = wxPen(wxColour(236, 236, 236), 1, wxPENSTYLE_SOLID);
    }
    Bind(wxEVT_PAINT, &TimeLinePanel_cls::OnPaint, this);
    BindMouseEvents(this, &TimeLinePanel_cls::OnMouse);
    Bind(wxEVT_KEY_DOWN, &TimeLinePanel_cls::OnKeyDown, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &TimeLinePanel_cls::OnCaptureLost, this);
    Bind(wxEVT_MENU, &TimeLinePanel_cls::OnMenuInsertRemoveKey, this, ID_MENU_INSERT_REMOVE_KEY);
    Bind(wxEVT_MENU, &TimeLinePanel_cls::OnMenuEditKey, this, ID_MENU_EDIT_KEY);
    Bind(wxEVT_MENU, &TimeLinePanel_cls::OnMenuHidePanel, this, ID_MENU_HIDE_PANEL);
}

TimeLinePanel_cls::~TimeLinePanel_cls()
{
    // The toolkit does not allow a window to be destroyed while it holds the mouse capture.
    if (HasCapture())
        ReleaseMouse();
    if (mspCurrentThis == this)
        mspCurrentThis = nullptr;
    delete mpCMenu;
}

void TimeLinePanel_cls::SetDoubleIndex(int maxFrame, int activeMin, int activeMax, double current,
                                       double activeMinD, double activeMaxD, double workMinD,
                                       double workMaxD)
{
    // Only stores the values; no row is repainted from here.
    msMaxFrame = maxFrame;
    msActiveAreaMin = activeMin;
    msActiveAreaMax = activeMax;
    msDobCurrent = current;
    msDobAAMin = activeMinD;
    msDobAAMax = activeMaxD;
    msDobWAMin = workMinD;
    msDobWAMax = workMaxD;
}

void TimeLinePanel_cls::InitializeStaticMembers(MultiPointInput_cls* lights, MultiPointInput_cls* hotSpots,
                                                DF3SeqGUI_cls* timeLine)
{
    mspCLightSRCLink = lights;
    mspCHotSpotLink = hotSpots;
    mspCDF3SeqGUILink = timeLine;
}

// ---------------------------------------------------------------------------
// mapping

int TimeLinePanel_cls::ColumnFromDoubleIndex(double t, double aaMin, double aaMax, int width, int margin)
{
    const double span = aaMax - aaMin;
    // An area of zero length puts each time on the left margin. With area 0.25 to 0.75, width 220
    // and margin 10, time 0.375 is a quarter of the axis, column 60.
    const float ratio = span != 0.0 ? static_cast<float>((t - aaMin) / span) : 0.0f;
    // A key far outside the active area must not overflow the column.
    return MapRatio(std::clamp(ratio, -1000.0f, 1000.0f), width, margin);
}

double TimeLinePanel_cls::DoubleIndexFromColumn(int x, double aaMin, double aaMax, int width, int margin)
{
    const int axis = width - 2 * margin;
    if (axis <= 0)
        return aaMin;
    // The reverse of the mapping above: column 60 gives 0.25 + 0.5 * 50 / 200 = 0.375. The result
    // is not limited, so a pointer in the margin or beyond gives a time outside the active area.
    return aaMin + (aaMax - aaMin) * (x - margin) / axis;
}

double TimeLinePanel_cls::HitTolerance(double aaMin, double aaMax, int width, int margin)
{
    const int axis = width - 2 * margin;
    // Three pixels expressed as time, so a key is equally easy to hit at any zoom: an area of 0.5
    // over 200 pixels gives 0.0075.
    return axis > 0 ? 3.0 * (aaMax - aaMin) / axis : 0.0;
}

int TimeLinePanel_cls::GetCoordinateFromDouble(double t) const
{
    return ColumnFromDoubleIndex(t, msDobAAMin, msDobAAMax, mWidth, mMargin);
}

int TimeLinePanel_cls::CalcCoordinateFromDouble(double t)
{
    mX0 = GetCoordinateFromDouble(t);
    return mX0;
}

double TimeLinePanel_cls::CalcResolutionFor1Pixel() const
{
    const int axis = mWidth - 2 * mMargin;
    return axis > 0 ? (msDobAAMax - msDobAAMin) / axis : 0.0;
}

double TimeLinePanel_cls::Quantize(double t) const
{
    return Parameters_cls::Quantize(t, 0);
}

double TimeLinePanel_cls::CalcDoubleIndexFromPosition(int x) const
{
    return DoubleIndexFromColumn(x, msDobAAMin, msDobAAMax, mWidth, mMargin);
}

double TimeLinePanel_cls::CalcDoubleIndexFromFrame(int frame)
{
    // Frame 25 of 100 is 0.25; a scene without frames gives 0 instead of a division by zero.
    return msMaxFrame > 0 ? static_cast<double>(frame) / msMaxFrame : 0.0;
}

// ---------------------------------------------------------------------------
// activation

void TimeLinePanel_cls::Activate(bool active, bool exclusive)
{
    const bool was = mbActive;
    mbActive = active;
    // Selected outlasts active: Activate(false, false) on a selected row keeps it selected
    // together with its keys, while Activate(false, true) clears both. A row that was not selected
    // loses its key selection here even when it is being activated, so callers activate first and
    // select keys afterwards.
    if (exclusive || !mbSelected) {
        mbSelected = false;
        if (mpCParam != nullptr)
            mpCParam->SelectKeyFrameRegion(0.0, 1.0, false);
    }
    if (mbActive)
        mbSelected = true;
    // Only a real change of the active flag is passed on; the light and hot-spot lists find their
    // entry by this row's name.
    if (was != mbActive) {
        PostRefresh();
        for (MultiPointInput_cls* list : {mspCLightSRCLink, mspCHotSpotLink}) {
            if (list != nullptr)
                list->UpdateActiveFromTag(mStrName);
        }
    }
    Refresh(false);
}

// ---------------------------------------------------------------------------
// drawing

wxString TimeLinePanel_cls::GetValueText() const
{
    if (mpCParam == nullptr)
        return wxString();
    const double* v = mpCParam->GetPInterpolatedValue(msDobCurrent);
    return v != nullptr ? FormatValues(v, mpCParam->GetDimension()) : wxString();
}

wxString TimeLinePanel_cls::FormatValues(const double* values, unsigned int count)
{
    // The numbers are the user's: where a comma marks the decimals, a comma
    // between them would run "1,5" and "2" together, so a semicolon parts
    // them there.
    const wxString separator = wxString::Format(wxT("%g"), 0.5).Contains(wxT(",")) ? wxT("; ") : wxT(", ");
    wxString text;
    for (unsigned int i = 0; i < count; ++i) {
        if (i > 0)
            text += separator;
        text += wxString::Format(wxT("%g"), values[i]);
    }
    // A single value stays bare, while 1 and 2.5 become "[ 1, 2.5] " where the decimal mark is a
    // point.
    if (count > 1)
        text = wxT("[ ") + text + wxT("] ");
    return text;
}

void TimeLinePanel_cls::OnPaint(wxPaintEvent& /*event*/)
{
    // The scope object lives until the end of the paint, so it also covers the evaluation of the
    // parameter in GetValueText.
    const ModalSeam_cls::Scope noBoxes(ModalSeam_cls::kPlacePaint);
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void TimeLinePanel_cls::Draw(wxDC& dc)
{
    dc.SetBackground(wxBrush(wxColour(216, 216, 216)));
    dc.Clear();
    SetMemberSize(GetClientSize());
    const int w = mWidth;
    const int h = mHeight;

    const int xs = GetCoordinateFromDouble(msDobWAMin);
    // A work area end of 0.0, the value before SetDoubleIndex is first called, is drawn as the end
    // of the scene.
    const int xe = GetCoordinateFromDouble(msDobWAMax == 0.0 ? 1.0 : msDobWAMax);
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (mbActive)
        dc.SetBrush(wxBrush(wxColour(191, 216, 216)));
    else if (mbSelected)
        dc.SetBrush(wxBrush(wxColour(216, 232, 232)));
    else
        dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(xs, 0, xe - xs, h);

    // An index of -1 means the press took no key, so the drag sweeps out a selection frame from
    // the press to the pointer. The smaller column and the absolute width let it run to the left
    // as well.
    if (mbDragPreview && mbActive && mSelectedKeyIndex == -1) {
        const int a = GetCoordinateFromDouble(mPressTime);
        const int b = GetCoordinateFromDouble(mDragCurrent);
        if (a != b) {
            dc.SetPen(wxPen(wxColour(128, 128, 128)));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(std::min(a, b), 2, std::abs(b - a), h - 4);
        }
    }

    wxFont font(11, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    dc.SetFont(font);
    dc.SetTextForeground(mbActive ? wxColour(64, 64, 64) : (mbSelected ? wxColour(96, 96, 96) : wxColour(128, 128, 128)));
    dc.DrawText(mStrName, 15, -2);

    dc.SetTextForeground(mbActive ? wxColour(64, 64, 64) : *wxLIGHT_GREY);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(msCPenVeryLightGrey.IsOk() ? msCPenVeryLightGrey.GetColour() : wxColour(236, 236, 236)));
    dc.DrawRectangle(0, 0, w, 1);

    // Cleared before the early return, so the field holds just the text this paint shows, and
    // stays empty when no value is drawn.
    mStrShownValue.clear();
    if (mpCParam == nullptr) {
        dc.DrawText(_("Not Assigned"), 110, -2);
        return;
    }
    if (msbShowParameter) {
        mStrShownValue = GetValueText();
        dc.DrawText(mStrShownValue, 150, -2);
    }
    if (mpCParam->IsTimeDependent()) {
        dc.SetPen(*wxBLACK_PEN);
        for (const KeyFrame_cls& key : mpCParam->mVCKeyFrame) {
            const int x = GetCoordinateFromDouble(key.mTime);
            // Keys up to 10 pixels outside are still drawn, as part of their symbol may reach into
            // the strip.
            if (x < -10 || x > w + 10)
                continue;
            dc.SetPen(*wxBLACK_PEN);
            key.DrawKey(dc, x, 0, false);
        }
    }
    if (mbDragPreview) {
        // The preview is drawn on top of the keys at their old places. Each selected key is
        // shifted by the same offset: with a drag from 0.3 to 0.4, a key at 0.5 is previewed at
        // 0.6.
        for (const KeyFrame_cls& key : mpCParam->mVCKeyFrame) {
            if (key.mbSelected)
                key.DrawKey(dc, GetCoordinateFromDouble(key.mTime + mDragCurrent - mDragStart), 1, mbMoveAllowed);
        }
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxRED_BRUSH);
    dc.DrawRectangle(GetCoordinateFromDouble(msDobCurrent), 0, 1, h);
}

// ---------------------------------------------------------------------------
// mouse

namespace {
ParametersPanelList_cls* ListOf(ParametersPanel_cls* row)
{
    // Null when there is no row or its parent is of another type; callers then work on their own
    // row only.
    return row != nullptr ? dynamic_cast<ParametersPanelList_cls*>(row->GetParent()) : nullptr;
}
} // namespace

void TimeLinePanel_cls::RepostToRow(wxMouseEvent& event)
{
    if (mpCParametersPanel != nullptr)
        WidgetCommon_cls::SendMouseEvent(mpCParametersPanel, event);
}

void TimeLinePanel_cls::ActivateRow(bool shift)
{
    // Only asks the time line to activate the row, naming the strip by its window id; the flags of
    // this strip are not touched here.
    if (ParametersPanel_cls::mspCDF3SeqGUILink != nullptr)
        ParametersPanel_cls::mspCDF3SeqGUILink->ActivateFromStrip(GetId(), shift);
}

void TimeLinePanel_cls::PostRefresh()
{
    WidgetCommon_cls::SendMenuEventToTop(this, ID_MENU_REFRESH);
}

void TimeLinePanel_cls::PostKeysChanged()
{
    // Marked before the refresh is requested, so whoever handles that command already finds the
    // values marked as changed.
    if (ParametersPanel_cls::mspCDF3SeqGUILink != nullptr)
        ParametersPanel_cls::mspCDF3SeqGUILink->MarkValuesChanged();
    PostRefresh();
}

void TimeLinePanel_cls::SetDragPreview(bool preview, double start, double current)
{
    mDragStart = start;
    mDragCurrent = current;
    mbDragPreview = preview;
    // Update paints at once, so the preview keeps up while mouse events still arrive. Ending a
    // preview only stores the fields; the repaint is then up to the caller.
    if (preview) {
        Refresh(false);
        Update();
    }
}

bool TimeLinePanel_cls::MoveSelectedKeys(double offset)
{
    if (mpCParam == nullptr)
        return false;
    const bool moved = mpCParam->MoveTimeSelectedKey(offset);
    Refresh(false);
    return moved;
}

void TimeLinePanel_cls::OpenKeyDialogAtPointer()
{
    int anchor = mLastX;
    // With exactly one key selected the dialog opens beside the key instead of the pointer: a key
    // at column 100 gives anchor 160 and a dialog at 120. The index is checked against the list
    // because keys may have been removed since it was stored.
    if (mpCParam != nullptr && mSelectedKeyIndex >= 0 &&
        static_cast<size_t>(mSelectedKeyIndex) < mpCParam->mVCKeyFrame.size() && mpCParam->GetSelectedKeyNum() == 1) {
        anchor = GetCoordinateFromDouble(mpCParam->mVCKeyFrame[static_cast<size_t>(mSelectedKeyIndex)].mTime) + 60;
        mLastX = anchor;
    }
    CreateKeyDLG(anchor - 40, mLastY - 20);
}

void TimeLinePanel_cls::DragTo(double t, bool snap)
{
    mDragCurrent = Quantize(t);
    // With 1000 frames and an active area of 0 to 500 the radius is 5, so a drag to frame 250 with
    // a marked frame 253 lands on 0.253. Without Shift only the quantizing applies.
    if (snap && msMaxFrame > 0) {
        const int f = static_cast<int>(mDragCurrent * msMaxFrame);
        mSnappedFrame = SnapFrame(f, SnapRadius(msActiveAreaMin, msActiveAreaMax), msVBSnippingTag);
        mDragCurrent = Quantize(static_cast<double>(mSnappedFrame) / msMaxFrame);
    }
}

void TimeLinePanel_cls::OnMouse(wxMouseEvent& event)
{
    // The size is read anew for each event because the pointer's time and the hit tolerance below
    // depend on the width.
    SetMemberSize(GetClientSize());
    mLastX = event.GetX();
    mLastY = event.GetY();
    const double t = CalcDoubleIndexFromPosition(mLastX);
    const double tol = HitTolerance(msDobAAMin, msDobAAMax, mWidth, mMargin);
    bool refresh = false;
    bool keysChanged = false;
    // A drag under way has shown its preview: the pass below ends the
    // preview before a release is looked at.
    const bool dragMoved = mbDragging && mbDragPreview;

    if (event.RightUp()) {
        RepostToRow(event);
        // The items are enabled from mSelectedKeyIndex, which the right press before this release
        // has set if it hit a key.
        UpdateMenu();
        PopupMenu(mpCMenu, mLastX - 2, mLastY - 2);
    }
    // The toolkit sends this in place of the second press. Returning here keeps mbDragging false,
    // so the release that follows moves nothing.
    if (event.LeftDClick()) {
        OpenKeyDialogAtPointer();
        event.Skip();
        return;
    }
    if (mpCParam == nullptr) {
        if (event.LeftDown() || event.RightDown())
            RepostToRow(event);
        event.Skip();
        return;
    }
    ParametersPanelList_cls* list = ListOf(mpCParametersPanel);

    if (event.RightDown()) {
        // The row is activated before the key is selected: activating
        // clears the key selection, and the key menu acts on this key.
        if (!mbSelected)
            ActivateRow(event.ShiftDown());
        const int hit = mpCParam->OnWhichKeyFrame(t, tol);
        if (hit >= 0) {
            mSelectedKeyIndex = mpCParam->SelectKeyFrame(t, tol, true, !event.ShiftDown());
            refresh = true;
        }
    } else if (event.LeftDown()) {
        SetFocus();
        mPressTime = t;
        const bool wasActive = mbActive;
        const bool onKey = mpCParam->IsTimeDependent() && mpCParam->OnWhichKeyFrame(t, tol) >= 0;
        // As above: a key pressed in a row that was not active is dragged
        // at once, so the row is active before the key is selected. A press
        // that takes no key goes to the row even when it is active: without
        // Shift the row is then the only one selected, and a later drag
        // moves no key of another row.
        if (!wasActive || !onKey)
            ActivateRow(event.ShiftDown());
        // The result decides what the rest of the drag does: an index of 0 or more moves keys, -1
        // sweeps out a region.
        mSelectedKeyIndex = mpCParam->SelectKeyFrame(t, tol, !wasActive, !event.ShiftDown());
        if (mSelectedKeyIndex >= 0 && mpCParam->IsTimeDependent()) {
            if (event.ControlDown()) {
                unsigned int kind = KeyFrame_cls::INTERP_STEP;
                if (!event.AltDown()) {
                    // The pressed key picks the type for the whole call: automatic Hermite turns
                    // to linear, and any other type to automatic Hermite. With Alt held as well
                    // the type is step.
                    const unsigned int clicked = mpCParam->mVCKeyFrame[static_cast<size_t>(mSelectedKeyIndex)].mType;
                    kind = clicked == KeyFrame_cls::INTERP_HERMITE_AUTO ? KeyFrame_cls::INTERP_LINEAR
                                                                         : KeyFrame_cls::INTERP_HERMITE_AUTO;
                }
                mpCParam->SetKeyTypeMulti(kind);
                refresh = true;
                keysChanged = true;
            }
            // The drag is measured from the key's own time and not from the pointer: a key at
            // 0.300 pressed at 0.302 has an offset of 0 until the pointer moves.
            mDragStart = mDragCurrent = mpCParam->mVCKeyFrame[static_cast<size_t>(mSelectedKeyIndex)].mTime;
        }
        // With the capture, motions and the release still arrive when the pointer leaves the
        // strip.
        if (!HasCapture())
            CaptureMouse();
        mbDragging = true;
        mbMoveAllowed = true;
        Refresh(false);
    }

    if (event.Dragging() && mbDragging) {
        mbDragPreview = event.LeftIsDown();
        DragTo(t, event.ShiftDown());
        // Judged again on each motion from the pointer's height, and Draw passes the result to the
        // previewed keys, so they can show whether a release here would move them.
        mbMoveAllowed = IsMoveAllowed(mLastY, mHeight);
        if (mSelectedKeyIndex == -1) {
            Refresh();
            Update();
        } else if (list != nullptr) {
            list->DragAllPanel(mbDragPreview, mDragStart, mDragCurrent);
        }
    } else if (list != nullptr) {
        list->DragAllPanel(false, mDragStart, mDragCurrent);
    }

    if (event.LeftUp() && mbDragging) {
        if (HasCapture())
            ReleaseMouse();
        mbDragging = false;
        // The key lands where the button was let go: the toolkit merges
        // motions, and the last one before a quick release may never come.
        if (dragMoved && mSelectedKeyIndex >= 0)
            DragTo(t, event.ShiftDown());
        // Judged once more at the point of release. If it fails, a key drag ends with the keys
        // where they were.
        mbMoveAllowed = IsMoveAllowed(mLastY, mHeight);
        if (mSelectedKeyIndex == -1) {
            if (mpCParam->SelectKeyFrameRegion(mPressTime, t, true))
                refresh = true;
        } else if (mbMoveAllowed) {
            // Both times are already quantized or snapped, so this is the offset the preview
            // showed last, applied to all the selected keys.
            const double offset = mDragCurrent - mDragStart;
            bool moved = false;
            // Below half a frame nothing moves: no block is opened, so a
            // plain click leaves no step behind.
            if (std::fabs(offset) >= Parameters_cls::msResolution / 2.0) {
                // The block joins this row's move and those of the other rows into one undo step.
                // This row goes first, and if it cannot move the others are left alone, so the
                // rows stay in step.
                GCUndoList.OpenBlock();
                moved = mpCParam->MoveTimeSelectedKey(offset);
                if (moved && list != nullptr)
                    list->MoveTimeSelectedKeyAllPanel(offset, this);
                GCUndoList.CloseBlock();
            }
            // Nothing moved, so the press counts as a plain click and the key is selected anew at
            // the release point.
            if (!moved)
                mSelectedKeyIndex = mpCParam->SelectKeyFrame(t, tol, true, true);
            refresh = true;
            keysChanged = moved;
        }
        mbDragPreview = false;
        if (list != nullptr)
            list->DragAllPanel(false, mDragStart, mDragCurrent);
        Refresh();
    }

    // PostKeysChanged requests the refresh itself, so one of the two calls is enough.
    if (keysChanged)
        PostKeysChanged();
    else if (refresh)
        PostRefresh();
    event.Skip();
}

void TimeLinePanel_cls::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/)
{
    // A lost capture ends the drag as a cancelled one: nothing moves.
    mbDragging = false;
    mbDragPreview = false;
    // Passing the start time twice makes the offset zero. As mbDragging is already cleared, a
    // release that still arrives is ignored.
    if (ParametersPanelList_cls* list = ListOf(mpCParametersPanel))
        list->DragAllPanel(false, mDragStart, mDragStart);
    Refresh();
}

// ---------------------------------------------------------------------------
// keys

void TimeLinePanel_cls::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // True for Ctrl alone: Ctrl+Shift+C is not treated as copying and goes on to the row's parent
    // like other keys.
    const bool ctrlOnly = event.GetModifiers() == wxMOD_CONTROL;
    if (code == WXK_DELETE) {
        if (mpCParam != nullptr && mpCParam->DeleteSelectedKey())
            PostKeysChanged();
        Refresh(false);
        return;
    }
    if (ctrlOnly && (code == 'V' || code == 'X' || code == 'C')) {
        if (mpCParam == nullptr)
            return;
        if (code == 'V') {
            // The first pasted key lands on the time the strip shows as now.
            Parameters_cls::SetCurrentDoubleIndex(msDobCurrent);
            mpCParam->PasteKeyFrameFromClipBoard();
            PostKeysChanged();
            Refresh();
        } else if (code == 'X') {
            // Copied first, because the deletion below removes the selected keys.
            mpCParam->CopyKeyFrameToClipBoard();
            if (mpCParam->DeleteSelectedKey())
                PostKeysChanged();
            Refresh(false);
        } else {
            mpCParam->CopyKeyFrameToClipBoard();
        }
        return;
    }
    // Keys not handled above go to the window that holds the rows.
    if (mpCParametersPanel != nullptr && mpCParametersPanel->GetParent() != nullptr)
        WidgetCommon_cls::SendKeyEvent(mpCParametersPanel->GetParent(), event);
}

// ---------------------------------------------------------------------------
// key menu

void TimeLinePanel_cls::UpdateMenu()
{
    // Put back first, because an earlier call may have left "Edit Value" here while the parameter
    // had no keys.
    mpCMenu->SetLabel(ID_MENU_EDIT_KEY, _("Edit Key"));
    if (mpCParam == nullptr) {
        mpCMenu->Enable(ID_MENU_INSERT_REMOVE_KEY, false);
        mpCMenu->Enable(ID_MENU_EDIT_KEY, false);
        return;
    }
    // Without time dependence there is no key to insert or remove, but the single value can still
    // be edited.
    if (!mpCParam->IsTimeDependent()) {
        mpCMenu->Enable(ID_MENU_INSERT_REMOVE_KEY, false);
        mpCMenu->Enable(ID_MENU_EDIT_KEY, true);
        mpCMenu->SetLabel(ID_MENU_EDIT_KEY, _("Edit Value"));
        return;
    }
    mpCMenu->Enable(ID_MENU_INSERT_REMOVE_KEY, true);
    // The dialog edits one key, so the item needs a key that was hit and no other key selected
    // beside it.
    mpCMenu->Enable(ID_MENU_EDIT_KEY, mSelectedKeyIndex >= 0 && mpCParam->GetSelectedKeyNum() == 1);
}

void TimeLinePanel_cls::OnMenuInsertRemoveKey(wxCommandEvent& /*event*/)
{
    if (mpCParametersPanel != nullptr)
        mpCParametersPanel->EmuCheckBox();
    // Inserting or removing a key shifts the indices, so the stored one is read again from the
    // parameter.
    mSelectedKeyIndex = mpCParam != nullptr ? mpCParam->GetSelectedKeyIndex() : -1;
}

void TimeLinePanel_cls::OnMenuEditKey(wxCommandEvent& /*event*/)
{
    OpenKeyDialogAtPointer();
}

void TimeLinePanel_cls::OnMenuHidePanel(wxCommandEvent& /*event*/)
{
    if (mpCParametersPanel != nullptr)
        mpCParametersPanel->HidePanel();
}

namespace {
// The constant exists only so that the lambda runs during static initialisation and sets both
// hooks before the program's main code starts.
const bool gAnimationSeamInstalledByTimeLinePanel = [] {
    AnimationSeam_cls::mspFnSetRowsTimeIndex = [](int maxFrame, int activeMin, int activeMax, double current,
                                                  double activeMinD, double activeMaxD, double workMinD,
                                                  double workMaxD) {
        ParametersPanel_cls::SetDoubleIndex(maxFrame, activeMin, activeMax, current, activeMinD, activeMaxD,
                                            workMinD, workMaxD);
    };
    // Hands out the address of the static table itself, so marks written through it are seen
    // directly by snapping and by the load-state strip.
    AnimationSeam_cls::mspFnSnippingTags = [] { return &TimeLinePanel_cls::msVBSnippingTag; };
    return true;
}();
} // namespace
