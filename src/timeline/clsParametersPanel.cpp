/*
 * Runs one row of the time line: a head of small buttons and a key check box, and beside it the
 * strip that draws one parameter's keys. Clicks on the head change the bound parameter directly,
 * or go through the row list when the row is selected, and key edits go through the time-line
 * window. Mouse and key input is then passed up to the list, which handles activation. The
 * parameter is the source of truth: icons and check box are set from it again after a change. It
 * may be null, and the row then stays but does nothing.
 */
#include "base/clsModalSeam.h"
#include "timeline/clsParametersPanel.h"

#include <wx/artprov.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsUndoManager.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsTLPanel.h"
#include "timeline/clsTimeLinePanel.h"
#include "widgets/clsBitmapPanel.h"

// These are references to the strip class's statics, not copies. Rows and strips share one current
// time and one set of ranges, so a write through either class is seen by both.
int& ParametersPanel_cls::msMaxFrame = TimeLinePanel_cls::msMaxFrame;
int& ParametersPanel_cls::msActiveAreaMin = TimeLinePanel_cls::msActiveAreaMin;
int& ParametersPanel_cls::msActiveAreaMax = TimeLinePanel_cls::msActiveAreaMax;
double& ParametersPanel_cls::msDobCurrent = TimeLinePanel_cls::msDobCurrent;
double& ParametersPanel_cls::msDobAAMin = TimeLinePanel_cls::msDobAAMin;
double& ParametersPanel_cls::msDobAAMax = TimeLinePanel_cls::msDobAAMax;
double& ParametersPanel_cls::msDobWAMin = TimeLinePanel_cls::msDobWAMin;
double& ParametersPanel_cls::msDobWAMax = TimeLinePanel_cls::msDobWAMax;

// Shared by all rows and null until set from outside, so each use here tests it first.
DF3SeqGUI_cls* ParametersPanel_cls::mspCDF3SeqGUILink = nullptr;
TimeCtrl_cls* ParametersPanel_cls::mspCTimeLink = nullptr;
wxBitmap ParametersPanel_cls::msCBitmapConstant;
wxBitmap ParametersPanel_cls::msCBitmapTimeDependent;
wxBitmap ParametersPanel_cls::msCBitmapTimeDisable;
wxBitmap ParametersPanel_cls::msCBitmapVisible;
wxBitmap ParametersPanel_cls::msCBitmapInvisible;
wxBitmap ParametersPanel_cls::msCBitmapLeft;
wxBitmap ParametersPanel_cls::msCBitmapLeftDisabled;
wxBitmap ParametersPanel_cls::msCBitmapRight;
wxBitmap ParametersPanel_cls::msCBitmapRightDisabled;
bool ParametersPanel_cls::mbInitialized = false;

namespace {
// An id that no art provider knows gives an empty bitmap, not an error.
wxBitmap Art(const char* id)
{
    return wxArtProvider::GetBitmap(id, "wxART_OTHER_C");
}
} // namespace

// Run by every row's constructor, but only the first one loads. The images cannot be loaded during
// static initialisation, because wxWidgets must be running before bitmaps are made.
void ParametersPanel_cls::LoadBitmaps()
{
    if (mbInitialized)
        return;
    mbInitialized = true;
    msCBitmapTimeDependent = LoadTimeLineBitmap(wxT("ICONS/timeP.png"));
    msCBitmapConstant = LoadTimeLineBitmap(wxT("ICONS/timeN.png"));
    msCBitmapTimeDisable = LoadTimeLineBitmap(wxT("ICONS/timeD.png"));
    msCBitmapVisible = LoadTimeLineBitmap(wxT("ICONS/eyeP.png"));
    msCBitmapInvisible = LoadTimeLineBitmap(wxT("ICONS/eyeN.png"));
    msCBitmapLeft = Art("wxART_LEFT");
    msCBitmapLeftDisabled = Art("wxART_LEFT_DISABLED");
    msCBitmapRight = Art("wxART_RIGHT");
    msCBitmapRightDisabled = Art("wxART_RIGHT_DISABLED");
}

ParametersPanel_cls::ParametersPanel_cls(Parameters_cls* param, wxWindow* parent, const wxString& name, bool show,
                                         const wxPoint& pos, const wxSize& size, int id)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER), mpCParam(param)
{
    LoadBitmaps();
    mpCTimeDependent = new BitmapPanel_cls(this, wxID_ANY, wxDefaultPosition, wxSize(14, 16));
    // The order of the AddBitmapP calls fixes what mIndex means: 0 is constant, 1 is time
    // dependent. UpdatePanelBitmapState and OnMouseL rely on it. The buttons are given addresses
    // of static bitmaps, which outlive every row.
    mpCTimeDependent->AddBitmapP(&msCBitmapConstant);
    mpCTimeDependent->AddBitmapP(&msCBitmapTimeDependent);
    mpCTimeDependent->SetBitmapPDisable(&msCBitmapTimeDisable);
    mpCKeyLeft = new BitmapPanel_cls(this, wxID_ANY, wxDefaultPosition, wxSize(14, 16));
    mpCKeyLeft->AddBitmapP(&msCBitmapLeft);
    mpCKeyLeft->SetBitmapPDisable(&msCBitmapLeftDisabled);
    // The check box takes the size the theme asks for: GTK3 squashes it
    // (and warns) below its minimum.
    mpCCheckBoxKey = new wxCheckBox(this, wxID_ANY, wxString());
    mpCKeyRight = new BitmapPanel_cls(this, wxID_ANY, wxDefaultPosition, wxSize(14, 16));
    mpCKeyRight->AddBitmapP(&msCBitmapRight);
    mpCKeyRight->SetBitmapPDisable(&msCBitmapRightDisabled);
    mpCVisible = new BitmapPanel_cls(this, wxID_ANY, wxDefaultPosition, wxSize(14, 16));
    // The invisible image goes in first, so that index 1 means visible, matching the test in
    // OnMouseL.
    mpCVisible->AddBitmapP(&msCBitmapInvisible);
    mpCVisible->AddBitmapP(&msCBitmapVisible);
    mpCTimeLinePanel = new TimeLinePanel_cls(param, this, name, wxDefaultPosition, wxSize(-1, 16), wxID_ANY);

    // The bitmap buttons report clicks as left-button-up events with their
    // own id; the strip re-posts its presses here with its id.
    Bind(wxEVT_LEFT_UP, &ParametersPanel_cls::OnMouseL, this, mpCTimeDependent->GetId());
    Bind(wxEVT_LEFT_UP, &ParametersPanel_cls::OnMouseL, this, mpCVisible->GetId());
    Bind(wxEVT_LEFT_UP, &ParametersPanel_cls::OnButtonKeyLFT, this, mpCKeyLeft->GetId());
    Bind(wxEVT_LEFT_UP, &ParametersPanel_cls::OnButtonKeyRGT, this, mpCKeyRight->GetId());
    Bind(wxEVT_LEFT_DOWN, &ParametersPanel_cls::OnMouseL, this, mpCTimeLinePanel->GetId());
    Bind(wxEVT_RIGHT_DOWN, &ParametersPanel_cls::OnMouseR, this, mpCTimeLinePanel->GetId());
    Bind(wxEVT_RIGHT_UP, &ParametersPanel_cls::OnMouseR, this, mpCTimeLinePanel->GetId());
    mpCCheckBoxKey->Bind(wxEVT_CHECKBOX, &ParametersPanel_cls::OnCheckBoxKey, this);
    Bind(wxEVT_KEY_DOWN, &ParametersPanel_cls::OnKeyDown, this);
    Bind(wxEVT_PAINT, &ParametersPanel_cls::OnPaint, this);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    mpCHeadSizer = new wxBoxSizer(wxHORIZONTAL);
    mpCHeadSizer->Add(mpCTimeDependent, 0, wxALIGN_CENTER_VERTICAL);
    mpCHeadSizer->Add(mpCKeyLeft, 0, wxALIGN_CENTER_VERTICAL);
    mpCHeadSizer->Add(mpCCheckBoxKey, 0, wxALIGN_CENTER_VERTICAL);
    mpCHeadSizer->Add(mpCKeyRight, 0, wxALIGN_CENTER_VERTICAL);
    mpCHeadSizer->Add(mpCVisible, 0, wxALIGN_CENTER_VERTICAL);
    // The head keeps its own width (proportion 0) and the strip takes all the rest (proportion 1).
    // Widening the head therefore moves the strip's left edge.
    sizer->Add(mpCHeadSizer, 0, wxEXPAND);
    sizer->Add(mpCTimeLinePanel, 1, wxEXPAND);
    SetSizer(sizer);
    UpdatePanelBitmapState();
    Show(show);
}

ParametersPanel_cls::~ParametersPanel_cls() = default;

int ParametersPanel_cls::GetHeadWidth() const
{
    // CalcMin measures the children alone and ignores the minimum set by SetHeadWidth. With a
    // natural width of 70 and a set width of 84 this still returns 70, so a common width worked
    // out from it can shrink again later.
    return mpCHeadSizer->CalcMin().GetWidth();
}

void ParametersPanel_cls::SetHeadWidth(int width)
{
    // An unchanged width returns early, which spares a layout of the row each time the columns are
    // aligned.
    if (mHeadWidth == width)
        return;
    mHeadWidth = width;
    mpCHeadSizer->SetMinSize(width, -1);
    Layout();
}

const wxString& ParametersPanel_cls::GetStrName() const
{
    return mpCTimeLinePanel->mStrName;
}

void ParametersPanel_cls::SetStrName(const wxString& name)
{
    mpCTimeLinePanel->mStrName = name;
    mpCTimeLinePanel->Refresh(false);
    // A hidden row is offered by its name in the time line's show-item
    // choice: the choice takes the new one at once.
    if (!IsShown() && mspCDF3SeqGUILink != nullptr)
        mspCDF3SeqGUILink->UpdateItemsVisivility();
}

bool ParametersPanel_cls::IsActive() const
{
    return mpCTimeLinePanel->IsActive();
}

bool ParametersPanel_cls::IsSelected() const
{
    return mpCTimeLinePanel->IsSelected();
}

void ParametersPanel_cls::SetDoubleIndex(int maxFrame, int activeMin, int activeMax, double current,
                                         double activeMinD, double activeMaxD, double workMinD,
                                         double workMaxD)
{
    // The values are static in the strip class, so one call through any row sets them for all
    // rows.
    TimeLinePanel_cls::SetDoubleIndex(maxFrame, activeMin, activeMax, current, activeMinD, activeMaxD,
                                      workMinD, workMaxD);
}

int ParametersPanel_cls::GetDeviceX(float ratio) const
{
    return TLPanelBase_cls::MapRatio(ratio, mWidth, mMargin);
}

ParametersPanelList_cls* ParametersPanel_cls::GetList() const
{
    // Gives null when the row's parent is not a row list; callers must test for that.
    return dynamic_cast<ParametersPanelList_cls*>(GetParent());
}

void ParametersPanel_cls::LinkParameter(Parameters_cls* param)
{
    // Row and strip each hold the parameter, so both must be changed together. Null is allowed and
    // shows both icons as off; the enabled state of the controls follows at the next
    // UpdateDisplay.
    mpCParam = param;
    mpCTimeLinePanel->LinkParameter(param);
    UpdatePanelBitmapState();
    Refresh(false);
}

void ParametersPanel_cls::UpdatePanelBitmapState()
{
    // The conditional covers the whole && expression, so a null parameter gives 0. A
    // time-dependent but hidden parameter gives 1 here and 0 on the next line.
    mpCTimeDependent->mIndex = mpCParam != nullptr && mpCParam->mCTimeDepend.mValue ? 1 : 0;
    mpCVisible->mIndex = mpCParam != nullptr && mpCParam->mCVisible.mValue ? 1 : 0;
    mpCTimeDependent->Refresh(false);
    mpCVisible->Refresh(false);
}

bool ParametersPanel_cls::IsKeyFrame(double t) const
{
    // The tolerance is zero, and a row without a parameter has no keys.
    return mpCParam != nullptr && mpCParam->IsKeyFrame(t, 0.0);
}

void ParametersPanel_cls::UpdateDisplay()
{
    mpCTimeLinePanel->Refresh(false);
    mpCTimeDependent->Refresh(false);
    mpCVisible->Refresh(false);
    // Without a parameter every head control is disabled, and the return keeps the code below from
    // using the null pointer.
    if (mpCParam == nullptr) {
        for (wxWindow* w : {static_cast<wxWindow*>(mpCTimeDependent), static_cast<wxWindow*>(mpCVisible),
                            static_cast<wxWindow*>(mpCKeyLeft), static_cast<wxWindow*>(mpCKeyRight),
                            static_cast<wxWindow*>(mpCCheckBoxKey)})
            w->Enable(false);
        return;
    }
    // Stepping between keys and setting them needs a time-dependent parameter. The two icon
    // buttons stay enabled, since the first of them is how the row is made time dependent.
    const bool timeDependent = mpCParam->IsTimeDependent();
    mpCCheckBoxKey->Enable(timeDependent);
    mpCKeyLeft->Enable(timeDependent);
    mpCKeyRight->Enable(timeDependent);
    mpCTimeDependent->Enable(true);
    mpCVisible->Enable(true);
    // SetValue sends no check box event, so showing the state at the current time does not edit
    // keys through OnCheckBoxKey.
    mpCCheckBoxKey->SetValue(IsKeyFrame(msDobCurrent));
}

void ParametersPanel_cls::OnPaint(wxPaintEvent& event)
{
    const ModalSeam_cls::Scope noBoxes(ModalSeam_cls::kPlacePaint);
    // The size is passed on at each paint; nothing is drawn here, and Skip leaves the painting to
    // the default handling.
    SetMemberSize(GetClientSize());
    event.Skip();
}

void ParametersPanel_cls::OnMouseL(wxMouseEvent& event)
{
    // Serves both icon buttons and presses on the strip. A strip press matches neither id and goes
    // straight to the forwarding at the end.
    const int id = event.GetId();
    const bool fromTime = id == mpCTimeDependent->GetId();
    const bool fromVisible = id == mpCVisible->GetId();
    if ((fromTime || fromVisible) && mpCParam != nullptr) {
        ParametersPanelList_cls* list = GetList();
        if (fromTime) {
            // The button's index is read as the wanted state, so it must already have been
            // switched when the event arrives. A selected row hands the change to the list;
            // otherwise only this parameter is set.
            const bool on = mpCTimeDependent->mIndex == 1;
            if (IsSelected() && list != nullptr)
                list->SetTimeDependent(on);
            else
                mpCParam->SetTimeDependent(on, false);
        } else {
            const bool on = mpCVisible->mIndex == 1;
            if (IsSelected() && list != nullptr)
                list->SetVisibility(on);
            else
                mpCParam->mCVisible.mValue = on;
        }
        // Sets the icons back from the parameter, so they show what it now holds and not merely
        // what was clicked.
        UpdatePanelBitmapState();
        if (mspCDF3SeqGUILink != nullptr)
            SendMenuEventToTop(mspCDF3SeqGUILink, DF3SeqGUI_cls::ID_MENU_REFRESH);
    }
    // Forwarded even when the row has no parameter, so that the list still sees the click.
    if (wxWindow* list = GetParent())
        SendMouseEvent(list, event);
    event.Skip();
}

void ParametersPanel_cls::OnMouseR(wxMouseEvent& event)
{
    if (wxWindow* list = GetParent())
        SendMouseEvent(list, event);
    event.Skip();
}

void ParametersPanel_cls::OnKeyDown(wxKeyEvent& event)
{
    // The event is not skipped, so the list gets the key and no default handling follows here.
    if (wxWindow* list = GetParent())
        SendKeyEvent(list, event);
}

void ParametersPanel_cls::JumpTo(double t)
{
    if (mspCTimeLink == nullptr)
        return;
    // The time is set first, so that the update after it already shows the new frame.
    mspCTimeLink->SetIndexFromDouble(t);
    mspCTimeLink->UpdateDF3SeqGUI(true);
}

void ParametersPanel_cls::OnButtonKeyLFT(wxMouseEvent& /*event*/)
{
    // The search starts from the shared current time. Unlike OnMouseL, the arrow handlers do not
    // forward the click, so stepping through keys leaves the list's activation alone.
    if (mpCParam != nullptr)
        JumpTo(mpCParam->GetPrevKeyPosDoubleIndex(msDobCurrent, 0.0));
}

void ParametersPanel_cls::OnButtonKeyRGT(wxMouseEvent& /*event*/)
{
    if (mpCParam != nullptr)
        JumpTo(mpCParam->GetNextKeyPosDoubleIndex(msDobCurrent, 0.0));
}

void ParametersPanel_cls::OnCheckBoxKey(wxCommandEvent& event)
{
    ApplyCheckBoxKey(event.IsChecked());
}

void ParametersPanel_cls::EmuCheckBox()
{
    // Setting the value from code raises no event, so the key change has to be applied by hand.
    mpCCheckBoxKey->SetValue(!mpCCheckBoxKey->GetValue());
    ApplyCheckBoxKey(mpCCheckBoxKey->GetValue());
}

void ParametersPanel_cls::ApplyCheckBoxKey(bool checked)
{
    if (mpCParam == nullptr)
        return;
    // The key change goes through the window to the row list, not straight to mpCParam, and comes
    // before the activation below.
    if (mspCDF3SeqGUILink != nullptr) {
        if (checked)
            mspCDF3SeqGUILink->SelectKeyFrame(msDobCurrent, 1e-12);
        else
            mspCDF3SeqGUILink->DeleteKeyFrame(msDobCurrent);
    }
    if (ParametersPanelList_cls* list = GetList()) {
        // The click makes this row active as a Shift-press on its strip
        // would: the other selected rows stay selected.
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        // The list finds a row by its strip's id, so the made-up press must carry that id and not
        // the check box's.
        press.SetId(mpCTimeLinePanel->GetId());
        press.SetEventObject(mpCTimeLinePanel);
        press.SetShiftDown(true);
        SendMouseEvent(list, press);
    }
    // Comes last, so that the refresh shows both the changed keys and the newly active row.
    if (mspCTimeLink != nullptr)
        mspCTimeLink->UpdateDF3SeqGUI(true);
}

void ParametersPanel_cls::HidePanel()
{
    if (mspCDF3SeqGUILink == nullptr)
        return;
    // Hides every selected row, not just this one. The choice of hidden rows is refilled
    // afterwards, so that it includes them.
    mspCDF3SeqGUILink->HidePanel();
    mspCDF3SeqGUILink->UpdateItemsVisivility();
}
