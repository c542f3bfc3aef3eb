/*
 * Builds a one-row panel of playback, key-setting and slot-option controls and turns each click
 * into a change of the shared time control or slot control, or into a menu event sent to the top
 * window. The playback state lives in the time control, not in the buttons, so UpdateButtonColor
 * reads it back after a change here and again on each paint. Play serves both play buttons and
 * first asks the slots whether the next frame is ready. Either control may be null, and the
 * handlers then skip the work that needs it.
 */
#include "app/clsControlPanel.h"

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "base/clsModalSeam.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsWidgetEX.h"

namespace {

// The colour is built on the first call, not at program start, because looking it up by name needs
// the library's colour database to exist.
const wxColour& PlayingColour()
{
    static const wxColour colour("LIGHT BLUE");
    return colour;
}

} // namespace

// The time control is taken from the frame parameter once, so a null frame leaves it null for the
// panel's whole life. The child windows belong to the panel through their parent argument and need
// no delete here.
ControlPanel_cls::ControlPanel_cls(wxWindow* parent, FrameMain_cls* frame, DF3SeqCtrl_cls* slots)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS), mpCFrameMain(frame),
      mpCDF3SeqCtrl(slots), mpCTimeCtrl(frame != nullptr ? frame->GetTimeCtrl() : nullptr)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Only this part is translated; the bracketed tags are added afterwards and stay the same in
    // each language.
    const wxString setKey = _("Set Key");
    mpCButtonSetKeyAnc = new wxButtonEX(this, ID_BUTTON_SET_KEY_ANC, wxString::Format("%s [ANC]", setKey),
                                        wxDefaultPosition, wxSize(120, -1), 0, wxDefaultValidator, "button");
    mpCButtonSetKeyPos = new wxButtonEX(this, ID_BUTTON_SET_KEY_POS, wxString::Format("%s [POS]", setKey),
                                        wxDefaultPosition, wxSize(120, -1), 0, wxDefaultValidator, "button");
    row->Add(mpCButtonSetKeyAnc, 0, wxEXPAND);
    row->Add(mpCButtonSetKeyPos, 0, wxEXPAND);
    row->Add(10, 0);

    // Makes one picture button. A height of -1 leaves the height to the button itself, while the
    // given width is fixed.
    auto bitmapButton = [this](int id, const char* art, int width) {
        const wxBitmap bitmap = wxArtProvider::GetBitmap(art, "wxART_TOOLBAR_C");
        return new wxBitmapButtonEX(this, id, bitmap, wxDefaultPosition, wxSize(width, -1), wxBU_AUTODRAW,
                                    wxDefaultValidator, "button");
    };
    mpCButtonStepBCK2 = bitmapButton(ID_BUTTON_STEP_BCK2, "wxART_STARTPOINT", 40);
    mpCButtonPlayBCK1 = bitmapButton(ID_BUTTON_PLAY_BCK1, "wxART_PLAY_BACK", 40);
    mpCButtonStepBCK1 = bitmapButton(ID_BUTTON_STEP_BCK1, "wxART_STEP_BACKWARD", 40);
    mpCButtonStepFWD1 = bitmapButton(ID_BUTTON_STEP_FWD1, "wxART_STEP_FORWARD", 40);
    mpCButtonPlayFWD1 = bitmapButton(ID_BUTTON_PLAY_FWD1, "wxART_PLAY", 40);
    mpCButtonStepFWD2 = bitmapButton(ID_BUTTON_STEP_FWD2, "wxART_ENDPOINT", 40);
    for (wxWindow* button : {mpCButtonStepBCK2, mpCButtonPlayBCK1, mpCButtonStepBCK1, mpCButtonStepFWD1,
                             mpCButtonPlayFWD1, mpCButtonStepFWD2})
        row->Add(button, 0, wxEXPAND);
    row->Add(20, 0);
    mpCButtonRepeat = bitmapButton(ID_BUTTON_REPEAT, "wxART_REPEAT", 70);
    row->Add(mpCButtonRepeat, 0, wxEXPAND);
    row->Add(10, 0);
    // Both start unchecked, whatever the slots' switches say.
    mpCCheckBoxQuickShow = new wxCheckBoxEX(this, ID_CHECKBOX_QUICKSHOW, "QuickShow", wxDefaultValidator,
                                            wxDefaultPosition, wxDefaultSize, 0, "checkBox");
    row->Add(mpCCheckBoxQuickShow, 0, wxEXPAND);
    row->Add(10, 0);
    mpCCheckBoxPrefetch = new wxCheckBoxEX(this, ID_CHECKBOX_PREFETCH, "Prefetch", wxDefaultValidator,
                                           wxDefaultPosition, wxDefaultSize, 0, "checkBox");
    row->Add(mpCCheckBoxPrefetch, 0, wxEXPAND);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxEXPAND);
    SetSizer(sizer);

    // Button and check box events are command events, which climb from the child to its parent.
    // That is why the panel can bind them on itself, told apart by id.
    Bind(wxEVT_PAINT, &ControlPanel_cls::OnPaint, this);
    Bind(wxEVT_CHECKBOX, &ControlPanel_cls::OnCheckBoxPrefetch, this, ID_CHECKBOX_PREFETCH);
    Bind(wxEVT_CHECKBOX, &ControlPanel_cls::OnCheckBoxQuickShow, this, ID_CHECKBOX_QUICKSHOW);
    Bind(wxEVT_BUTTON, &ControlPanel_cls::OnButtonSetKeyPos, this, ID_BUTTON_SET_KEY_POS);
    Bind(wxEVT_BUTTON, &ControlPanel_cls::OnButtonSetKeyAnc, this, ID_BUTTON_SET_KEY_ANC);
    Bind(wxEVT_BUTTON, &ControlPanel_cls::OnButtonStepBCK2, this, ID_BUTTON_STEP_BCK2);
    Bind(wxEVT_BUTTON, &ControlPanel_cls::OnButtonPlayBCK1, this, ID_BUTTON_PLAY_BCK1);
    Bind(wxEVT_BUTTON, &ControlPanel_cls::OnButtonStepBCK1, this, ID_BUTTON_STEP_BCK1);
    Bind(wxEVT_BUTTON, &ControlPanel_cls::OnButtonStepFWD1, this, ID_BUTTON_STEP_FWD1);
    Bind(wxEVT_BUTTON, &ControlPanel_cls::OnButtonPlayFWD1, this, ID_BUTTON_PLAY_FWD1);
    Bind(wxEVT_BUTTON, &ControlPanel_cls::OnButtonStepFWD2, this, ID_BUTTON_STEP_FWD2);
    Bind(wxEVT_BUTTON, &ControlPanel_cls::OnToggleRepeat, this, ID_BUTTON_REPEAT);
    Bind(wxEVT_KEY_DOWN, &ControlPanel_cls::OnKeyDown, this);
}

void ControlPanel_cls::UpdateButtonColor()
{
    TimeCtrl_cls* time = mpCTimeCtrl;
    if (time == nullptr)
        return;
    // While playing, one button is lit and the other reset, so a change of direction leaves no
    // stale highlight. A direction other than 1 or -1 leaves both as they were.
    if (time->mbPlay) {
        if (time->mPlayDirection == 1) {
            mpCButtonPlayFWD1->SetBackgroundColour(PlayingColour());
            mpCButtonPlayBCK1->SetBackgroundColour(wxNullColour);
        } else if (time->mPlayDirection == -1) {
            mpCButtonPlayBCK1->SetBackgroundColour(PlayingColour());
            mpCButtonPlayFWD1->SetBackgroundColour(wxNullColour);
        }
    } else {
        mpCButtonPlayFWD1->SetBackgroundColour(wxNullColour);
        mpCButtonPlayBCK1->SetBackgroundColour(wxNullColour);
    }
    // The null colour gives a button its default background back.
    mpCButtonRepeat->SetBackgroundColour(time->mCRepeat.mValue ? PlayingColour() : wxNullColour);
    mpCButtonPlayFWD1->Refresh();
    mpCButtonPlayBCK1->Refresh();
    mpCButtonRepeat->Refresh();
}

// Repainting also picks up playback changes made outside this panel. Skip hands the event on, so
// the normal painting still takes place.
void ControlPanel_cls::OnPaint(wxPaintEvent& event)
{
    const ModalSeam_cls::Scope noBoxes(ModalSeam_cls::kPlacePaint);
    UpdateButtonColor();
    event.Skip();
}

// Either play button toggles the same flag, whatever the current direction. Pressing back during
// forward playback therefore turns the flag from true to false and records -1: playback stops, and
// a second press starts it backward.
void ControlPanel_cls::Play(int direction)
{
    TimeCtrl_cls* time = mpCTimeCtrl;
    if (time == nullptr)
        return;
    // Only playing forward keeps the stopwatch of the playback pace.
    const bool paced = direction == 1 && mpCFrameMain != nullptr;
    time->mbPlay = !time->mbPlay;
    if (!time->mbPlay) {
        if (paced)
            mpCFrameMain->mCStopWatch.Pause();
        SendMenuEventToTop(this, ID_MENU_STOP_PLAY);
    } else {
        // A negative step counts as not ready. It must be tested before the cast, since -1 as
        // unsigned would become a huge step number. Without slots there is nothing to wait for,
        // and playback starts at once.
        const int next = time->CalcNextStep(direction, true, true);
        const bool ready =
            mpCDF3SeqCtrl == nullptr || (next >= 0 && mpCDF3SeqCtrl->IsPlayTexConditionSatisfied(static_cast<unsigned>(next)));
        if (!ready) {
            // The next frame is still loading: one step toward it, and no
            // playback that the buttons would show as running. Pressing
            // again once the frame is there plays.
            time->FrameStep(direction, true);
            time->mbPlay = false;
            time->mPlayDirection = direction;
            time->UpdateDF3SeqGUI(true);
            UpdateButtonColor();
            return;
        }
        if (paced)
            mpCFrameMain->mCStopWatch.Start(0);
    }
    // Reached on both start and stop; the colours are updated last because they depend on the flag
    // and the direction together.
    time->mPlayDirection = direction;
    time->UpdateDF3SeqGUI(true);
    UpdateButtonColor();
}

void ControlPanel_cls::OnButtonPlayFWD1(wxCommandEvent&)
{
    Play(1);
}

void ControlPanel_cls::OnButtonPlayBCK1(wxCommandEvent&)
{
    Play(-1);
}

void ControlPanel_cls::OnButtonStepBCK1(wxCommandEvent&)
{
    if (mpCTimeCtrl != nullptr)
        mpCTimeCtrl->FrameStep(-1, false);
}

void ControlPanel_cls::OnButtonStepFWD1(wxCommandEvent&)
{
    if (mpCTimeCtrl != nullptr)
        mpCTimeCtrl->FrameStep(1, false);
}

void ControlPanel_cls::OnButtonStepBCK2(wxCommandEvent&)
{
    if (mpCTimeCtrl == nullptr)
        return;
    // Unlike the single-step handlers, the two end buttons ask for the slot display update
    // themselves after the move.
    mpCTimeCtrl->FrameMoveL(-1);
    mpCTimeCtrl->UpdateDF3SeqGUI(true);
}

void ControlPanel_cls::OnButtonStepFWD2(wxCommandEvent&)
{
    if (mpCTimeCtrl == nullptr)
        return;
    mpCTimeCtrl->FrameMoveL(1);
    mpCTimeCtrl->UpdateDF3SeqGUI(true);
}

void ControlPanel_cls::OnToggleRepeat(wxCommandEvent&)
{
    if (mpCTimeCtrl == nullptr)
        return;
    // The button keeps no pressed state of its own, so the new value shows only through its
    // colour.
    mpCTimeCtrl->mCRepeat.mValue = !mpCTimeCtrl->mCRepeat.mValue;
    UpdateButtonColor();
}

void ControlPanel_cls::OnButtonSetKeyPos(wxCommandEvent&)
{
    SendMenuEventToTop(this, ID_MENU_SET_KEY_POS);
}

void ControlPanel_cls::OnButtonSetKeyAnc(wxCommandEvent&)
{
    SendMenuEventToTop(this, ID_MENU_SET_KEY_ANC);
}

void ControlPanel_cls::OnCheckBoxQuickShow(wxCommandEvent&)
{
    if (mpCDF3SeqCtrl == nullptr)
        return;
    const bool quick = mpCCheckBoxQuickShow->GetValue();
    // Compared before the assignment below, which would otherwise make the two equal and suppress
    // the refresh.
    const bool changed = mpCDF3SeqCtrl->mbQuickShow != quick;
    mpCDF3SeqCtrl->mbQuickShow = quick;
    // Off again: the views show the frame of the current time, not the
    // nearest one that was ready.
    if (changed)
        SendMenuEventToTop(this, ID_MENU_REFRESH);
}

// Switches quick show off for a while and then puts the earlier setting back. Repeated calls with
// the same value return early, which protects the saved setting: with quick show on, a first hold
// saves true, and a second one would otherwise save false and lose it.
void ControlPanel_cls::HoldQuickShow(bool hold)
{
    if (mpCDF3SeqCtrl == nullptr || mpCCheckBoxQuickShow == nullptr || hold == mbQuickShowHeld)
        return;
    mbQuickShowHeld = hold;
    if (hold) {
        mbQuickShowBeforeHold = mpCDF3SeqCtrl->mbQuickShow;
        mpCDF3SeqCtrl->mbQuickShow = false;
    } else {
        mpCDF3SeqCtrl->mbQuickShow = mbQuickShowBeforeHold;
    }
    // SetValue sends no check box event, so no refresh is requested from here. The box stays
    // disabled during the hold, because a change made by the user would be overwritten on release.
    mpCCheckBoxQuickShow->SetValue(mpCDF3SeqCtrl->mbQuickShow);
    mpCCheckBoxQuickShow->Enable(!hold);
}

void ControlPanel_cls::OnCheckBoxPrefetch(wxCommandEvent&)
{
    if (mpCDF3SeqCtrl != nullptr)
        mpCDF3SeqCtrl->mbPrefetch = mpCCheckBoxPrefetch->GetValue();
    // Prefetching and playback compete for the idle time: prefetch wins.
    if (mpCCheckBoxPrefetch->GetValue() && mpCTimeCtrl != nullptr && mpCTimeCtrl->mbPlay) {
        // The flag is cleared before the menu event goes out and the buttons are recoloured.
        // Unchecking the box later does not resume playback.
        mpCTimeCtrl->mbPlay = false;
        SendMenuEventToTop(this, ID_MENU_STOP_PLAY);
        UpdateButtonColor();
    }
}

void ControlPanel_cls::OnKeyDown(wxKeyEvent& event)
{
    // The data slots' parent (the main window's splitter) handles the keys.
    wxWindow* target = mpCDF3SeqCtrl != nullptr ? mpCDF3SeqCtrl->GetParent() : nullptr;
    if (target != nullptr) {
        // The copy is queued and handled after this handler has returned, while Skip lets the
        // original continue through its normal processing.
        wxKeyEvent copy(event);
        target->GetEventHandler()->AddPendingEvent(copy);
    }
    event.Skip();
}
