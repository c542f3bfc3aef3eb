/*
 * Shows how far the data slots' frames are loaded, lets the mouse change the work area and the
 * popup menu the play mode. A paint records the load key, draws the work area and the play-mode
 * bar, then walks the visible frames while DrawSlotLayers outlines the progress in each cell.
 * FrameOf finds a slot's data for both the drawing and the key. RefreshIfLoadChanged compares the
 * recorded key with a fresh one and repaints on a difference.
 */
#include "timeline/clsTLPanelMemory.h"

#include <algorithm>

#include <wx/menu.h>

#include "animation/clsTimeCtrl.h"
#include "volume/clsDF3GL.h"
#include "preview/clsPreviewProperty.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsTimeLinePanel.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {
constexpr int kPlayModeCount = 4;
} // namespace

TLPanelMemory_cls::TLPanelMemory_cls(DF3SeqCtrl_cls* slots, DF3Sequence_cls* slot0, DF3Sequence_cls* slot1,
                                     DF3SeqGUI_cls* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : TLPanel_cls(parent, id, pos, size), mpCDF3SeqGUI(parent), mpCDF3SeqCtrl(slots), mpCSlot0(slot0),
      mpCSlot1(slot1), mCIcon(LoadTimeLineIcon(wxT("ICONS/TimeSlider.png")))
{
    mpCMenu = new wxMenu;
    mpCMenu->Append(ID_MENU_SCENE_SETTING, _("Scene Setting"), _("Scene Setting"));
    mpCMenuPlay = new wxMenu;
    const wxString names[kPlayModeCount] = {wxT("On Texture"), wxT("On Memory XYZ"), wxT("On Memory Z"), wxT("Full")};
    // Item i has the id 6118 + i and stands for play mode i, so the ids must stay consecutive up
    // to 6121, where the range bound below ends.
    for (int i = 0; i < kPlayModeCount; ++i)
        mpCMenuPlay->AppendCheckItem(ID_MENU_PLAY_ON_TEXTURE + i, names[i], wxT("Play Mode"));
    mpCMenu->AppendSubMenu(mpCMenuPlay, _("Play Range"), _("Play Range"));
    BindMouseEvents(this, &TLPanelMemory_cls::OnMouse);
    Bind(wxEVT_MENU, &TLPanelMemory_cls::OnMenuScene, this, ID_MENU_SCENE_SETTING);
    Bind(wxEVT_MENU, &TLPanelMemory_cls::OnMenuPlayMode, this, ID_MENU_PLAY_ON_TEXTURE, ID_MENU_PLAY_FULL);
}

TLPanelMemory_cls::~TLPanelMemory_cls()
{
    // The play submenu hangs in this menu and is deleted along with it, so it must not be deleted
    // on its own.
    delete mpCMenu;
}

void TLPanelMemory_cls::UpdateMenu()
{
    // Without a clock the mode is -1, which matches no item, so all of them are unchecked.
    const int mode = mspCTimeLink != nullptr ? mspCTimeLink->mPlayMode : -1;
    for (int i = 0; i < kPlayModeCount; ++i)
        mpCMenuPlay->Check(ID_MENU_PLAY_ON_TEXTURE + i, i == mode);
}

void TLPanelMemory_cls::ApplyPlayModeMenu()
{
    if (mspCTimeLink == nullptr)
        return;
    for (int i = 0; i < kPlayModeCount; ++i) {
        // These are check items, so the old mode's item stays checked too: in mode 1, choosing
        // item 3 leaves 1 and 3 checked, and 3 is taken. Choosing the current mode only unchecks
        // it and changes nothing; UpdateMenu checks it again before the menu next opens.
        if (i != mspCTimeLink->mPlayMode && mpCMenuPlay->IsChecked(ID_MENU_PLAY_ON_TEXTURE + i)) {
            mspCTimeLink->mPlayMode = i;
            Refresh();
            return;
        }
    }
}

void TLPanelMemory_cls::OnMenuPlayMode(wxCommandEvent& /*event*/)
{
    ApplyPlayModeMenu();
}

void TLPanelMemory_cls::OnMenuScene(wxCommandEvent& /*event*/)
{
    PostToTop(ID_MENU_SCENE);
}

void TLPanelMemory_cls::OnMouse(wxMouseEvent& event)
{
    if (event.RightDown()) {
        UpdateMenu();
        PopupMenu(mpCMenu, event.GetPosition());
    }
    if (mspCTimeLink != nullptr) {
        UpdateTLFrame();
        SetRange(mActiveAreaMin, mActiveAreaMax);
        SetInitRegion(event, &mspCTimeLink->mCWorkAreaMin.mValue, &mspCTimeLink->mCWorkAreaMax.mValue);
        ProcMouseEventBase(event);
        // Asked after ProcMouseEventBase has handled the press. A press on a handle or on the
        // marker leaves the rows as they are.
        if (event.LeftDown() && (GetDragKind() == DRAG_NONE || GetDragKind() == DRAG_WHOLE) &&
            mpCDF3SeqGUI != nullptr)
            mpCDF3SeqGUI->DeactivateAllPanel(!event.ShiftDown());
    }
    event.Skip();
}

void TLPanelMemory_cls::DrawSlotLayers(wxDC& dc, int frame, int x0, int x1)
{
    if (mpCDF3SeqCtrl == nullptr)
        return;
    int count = 1;
    // The count is the highest slot with files plus one, so an empty slot below it still keeps its
    // band. It starts at 1 because the bar heights are divided by it.
    for (int i = 0; i < DF3SeqCtrl_cls::kSlotCount; ++i) {
        if (mpCDF3SeqCtrl->GetPDF3Seq(static_cast<unsigned int>(i))->GetFileSequenceCount() > 0)
            count = i + 1;
    }
    const bool use3D = DF3_cls::mspCProperty != nullptr && DF3_cls::mspCProperty->IsUse3DTexture();
    const int layer = use3D ? 10 : 6;
    auto frameOf = [frame](DF3Sequence_cls* slot) { return FrameOf(slot, frame); };

    // The bars are outlines: a cell a few pixels wide still shows the
    // white work area through them.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxGREEN_PEN);
    for (int i = 0; i < DF3SeqCtrl_cls::kSlotCount; ++i) {
        DF3GL_cls* df3 = frameOf(mpCDF3SeqCtrl->GetPDF3Seq(static_cast<unsigned int>(i)));
        if (df3 == nullptr || !df3->IsAllocated())
            continue;
        const int p = df3->GetFileType() == 1 ? df3->GetReaderImgSeq().GetPercent() : df3->GetReaderDF3().GetPercent();
        // With layer 10, two slots and 50 percent, k is 2. Slot 0 then starts at row 18 with
        // height 2, slot 1 at row 13 with height 3; the extra row touches a full bar of slot 0.
        const int k = p * layer / 100 / count;
        dc.DrawRectangle(x0, 20 - (i * layer) / count - k, x1 - x0, k + (i > 0 ? 1 : 0));
    }
    dc.SetPen(*wxBLACK_PEN);
    if (DF3GL_cls* df3 = frameOf(mpCDF3SeqCtrl->GetPDF3Seq(0))) {
        if (df3->IsAllocatedXY()) {
            // Only slot 0 has this bar; 100 percent gives 6 pixels, growing upwards from row 12.
            const int k = df3->GetConstructPercent() / 16;
            dc.DrawRectangle(x0, 12 - k, x1 - x0, k);
        }
    }
    dc.SetPen(*wxRED_PEN);
    for (int i = 0; i < DF3SeqCtrl_cls::kSlotCount; ++i) {
        DF3GL_cls* df3 = frameOf(mpCDF3SeqCtrl->GetPDF3Seq(static_cast<unsigned int>(i)));
        if (df3 == nullptr || !df3->IsTexObjectGenFinished())
            continue;
        const int k = df3->GetTextureBindPercent() * layer / 100 / count;
        dc.DrawRectangle(x0, 10 - (i * layer) / count - k, x1 - x0, k + (i > 0 ? 1 : 0));
    }
}

DF3GL_cls* TLPanelMemory_cls::FrameOf(DF3Sequence_cls* slot, int frame)
{
    // The scene may be longer than a slot's frame table: those frames have
    // no data to show.
    if (slot == nullptr || frame < 0 || frame >= DF3Sequence_cls::kFrameCount)
        return nullptr;
    const int index = slot->GetRemappedIndex(frame);
    if (index < 0 || index >= DF3Sequence_cls::kFrameCount)
        return nullptr;
    return slot->GetPDF3(index);
}

unsigned long long TLPanelMemory_cls::CurrentLoadKey() const
{
    if (mpCDF3SeqCtrl == nullptr || mspCTimeLink == nullptr)
        return 0;
    unsigned long long key = static_cast<unsigned long long>(mspCTimeLink->mCurrentFrame);
    for (int i = 0; i < DF3SeqCtrl_cls::kSlotCount; ++i) {
        DF3GL_cls* df3 = FrameOf(mpCDF3SeqCtrl->GetPDF3Seq(static_cast<unsigned int>(i)), mspCTimeLink->mCurrentFrame);
        // What DrawSlotLayers shows of it: read, layer stacks, textures.
        int shown[3] = {-1, -1, -1};
        // These conditions have to match those in DrawSlotLayers, or a change in the picture would
        // cause no repaint. A value left at -1 means that layer is not drawn, which differs from 0
        // percent.
        if (df3 != nullptr && df3->IsAllocated())
            shown[0] = df3->GetFileType() == 1 ? df3->GetReaderImgSeq().GetPercent() : df3->GetReaderDF3().GetPercent();
        if (df3 != nullptr && df3->IsAllocatedXY())
            shown[1] = df3->GetConstructPercent();
        if (df3 != nullptr && df3->IsTexObjectGenFinished())
            shown[2] = df3->GetTextureBindPercent();
        // Multiplying before adding makes the position count, so equal percentages in another slot
        // or layer are told apart. The key may wrap around, as it is only compared.
        for (int value : shown)
            key = key * 1000003ull + static_cast<unsigned long long>(value + 2);
    }
    return key;
}

void TLPanelMemory_cls::RefreshIfLoadChanged()
{
    // A change while the strip is hidden is not lost, since only DrawStrip replaces the recorded
    // key.
    if (IsShownOnScreen() && CurrentLoadKey() != mDrawnLoadKey)
        Refresh(false);
}

void TLPanelMemory_cls::DrawStrip(wxDC& dc)
{
    // Taken before anything is drawn, so progress made during the paint still shows up as a
    // difference later.
    mDrawnLoadKey = CurrentLoadKey();
    dc.SetBackground(wxBrush(wxColour(216, 216, 216)));
    dc.Clear();
    SetMemberSize(GetClientSize());
    UpdateTLFrame();
    // A negative frame cast to unsigned would become a huge number, so it is raised to 0 first.
    const unsigned int aMin = static_cast<unsigned int>(std::max(mActiveAreaMin, 0));
    const unsigned int aMax = static_cast<unsigned int>(std::max(mActiveAreaMax, 0));
    int x0 = 0;
    int x1 = 0;

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    MapSpan(static_cast<unsigned int>(std::max(mWorkAreaMin, 0)),
            static_cast<unsigned int>(std::max(mWorkAreaMax - mWorkAreaMin, 0)), aMin, aMax, mWidth, mMargin, &x0,
            &x1);
    dc.DrawRectangle(x0, 0, x1 - x0, mHeight);

    const int mode = mspCTimeLink != nullptr ? mspCTimeLink->mPlayMode : TimeCtrl_cls::PLAY_FULL;
    const int barY[3] = {1, 8, 14};
    if (mode >= 0 && mode < 3) {
        dc.SetBrush(wxBrush(wxColour(216, 216, 216)));
        dc.DrawRectangle(mMargin - 2, barY[mode], mWidth - 2 * mMargin + 4, 4);
    }

    const int step = std::max(mStep, 1);
    // Starts up to five frames early so that cells cut by the strip's edge are drawn, then drops
    // to a multiple of step: minimum 23 and step 4 give 16.
    const int first = std::max(mActiveAreaMin - 5, 0) / step * step;
    const int last = std::min(mActiveAreaMax + 5, mMaxFrame) / step * step;
    int stride = step;
    // Limits the work when frames are denser than pixels: 5000 frames over 1000 pixels give 10,
    // and a step of 1 doubles to 16. Doubling keeps the stride a multiple of step.
    const int wanted = mWidth > 0 ? 2 * ((last - first) / mWidth) : 0;
    while (stride < wanted)
        stride *= 2;
    const std::vector<bool>& marks = TimeLinePanel_cls::msVBSnippingTag;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (int f = first; f <= last; f += stride) {
        MapSpan(static_cast<unsigned int>(f), static_cast<unsigned int>(stride), aMin, aMax, mWidth, mMargin, &x0,
                &x1);
        if (x1 < 0 || x0 > mWidth)
            continue;
        if (static_cast<size_t>(f) < marks.size() && marks[static_cast<size_t>(f)]) {
            dc.SetPen(*wxBLACK_PEN);
            dc.DrawRectangle(x0, 20, x1 - x0, 2);
        }
        DrawSlotLayers(dc, f, x0, x1);
    }

    dc.SetPen(*wxRED_PEN);
    // Must come before the lines below: it sets mCurrentX and mWorkingX, and the work area's
    // columns in mX0 and mX1.
    CalcCoordinateX0X1(static_cast<unsigned int>(std::max(mWorkAreaMin, 0)),
                       static_cast<unsigned int>(std::max(mWorkAreaMax - mWorkAreaMin, 0)), aMin, aMax);
    dc.DrawRectangle(mCurrentX, 0, 1, mHeight);
    dc.SetTextForeground(*wxRED);
    DrawRegionSliderX0X1(dc);
    if (mCIcon.IsOk()) {
        // While the marker is dragged, the icon follows the working frame and the red line stays
        // on the current one.
        const bool marker = IsDragging() && GetDragKind() == DRAG_MARKER;
        dc.DrawIcon(mCIcon, (marker ? mWorkingX : mCurrentX) - 6, 2);
    }
    DrawDragLabel(dc);
}
