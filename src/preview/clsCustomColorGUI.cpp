/*
 * Builds the curve editor and keeps its controls in step with the controller, which owns the
 * index, the colours and the curves. Rows of the parameter form are bound to the controller's
 * fields, and their hooks hand the change to SyncFromCache; the slider works through
 * UpdateCurrentIndex, which copies its position into the controller. Buttons change keys or whole
 * curves and then call ShowNewCurves. These paths come back to UpdateValues, which reads the
 * active curve anew and refreshes the graph, bars, rows, icons and buttons from it.
 */
#include "preview/clsCustomColorGUI.h"
#include "widgets/clsWidgetCommon.h"

#include <algorithm>

#include <wx/image.h>
#include <wx/sizer.h>

#include "animation/clsParameters.h"
#include "base/clsUndoManager.h"
#include "preview/clsCustomColor.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsIconSelector.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsSliderInt.h"
#include "widgets/clsWidgetEX.h"
#include "widgets/clswxColourDialogEX.h"

namespace {

constexpr unsigned kPlotSamples = 100;

// The pointer stored as user data must be a CustomColor_cls pointer. The class has several bases,
// so a base pointer passed through void* could come back with the wrong address.
CustomColor_cls* Ctrl(void* data)
{
    return static_cast<CustomColor_cls*>(data);
}

// Asks for curve -1, the active one, so the plots follow the selection without being set up again.
// Values are clamped, so an overshooting curve is drawn flat at 0 or 1.
double Channel(double x, void* data, unsigned channel)
{
    return Ctrl(data) != nullptr ? Ctrl(data)->GetCustomColor(x, channel, true, -1) : 0.5;
}

} // namespace

// The dialog built last; the destructor clears it only if it still names the one being destroyed.
CustomColorGUI_cls* CustomColorGUI_cls::mspCThis = nullptr;

wxBEGIN_EVENT_TABLE(CustomColorGUI_cls, MultiParametersGUI_cls)
    EVT_SIZE(CustomColorGUI_cls::OnSize)
    EVT_BUTTON(CustomColorGUI_cls::ID_ADD_CURVE, CustomColorGUI_cls::OnButtonAdd)
    EVT_BUTTON(CustomColorGUI_cls::ID_REMOVE_CURVE, CustomColorGUI_cls::OnButtonRemove)
    EVT_BUTTON(CustomColorGUI_cls::ID_CLOSE, MultiParametersGUI_cls::OnButtonClose)
    EVT_BUTTON(CustomColorGUI_cls::ID_ADD_KEY, CustomColorGUI_cls::OnButtonAddKey)
    EVT_BUTTON(CustomColorGUI_cls::ID_REMOVE_KEY, CustomColorGUI_cls::OnButtonRemKey)
    EVT_BUTTON(CustomColorGUI_cls::ID_COLOR, CustomColorGUI_cls::OnButtonColor)
    EVT_BUTTON(CustomColorGUI_cls::ID_INVERT, CustomColorGUI_cls::OnButtonInvert)
    EVT_BUTTON(CustomColorGUI_cls::ID_CHANNEL_SHIFT, CustomColorGUI_cls::OnButtonChannelShift)
wxEND_EVENT_TABLE()

double CustomColorGUI_cls::GetCustomColorR(double x, void* data) { return Channel(x, data, 0); }
double CustomColorGUI_cls::GetCustomColorG(double x, void* data) { return Channel(x, data, 1); }
double CustomColorGUI_cls::GetCustomColorB(double x, void* data) { return Channel(x, data, 2); }
// The position itself serves as the density: at x = 0.5 a red of 0.8 is drawn as 0.4, and the band
// is black at 0.
double CustomColorGUI_cls::GetCustomColorRxD(double x, void* data) { return x * Channel(x, data, 0); }
double CustomColorGUI_cls::GetCustomColorGxD(double x, void* data) { return x * Channel(x, data, 1); }
double CustomColorGUI_cls::GetCustomColorBxD(double x, void* data) { return x * Channel(x, data, 2); }

CustomColorGUI_cls::CustomColorGUI_cls(CustomColor_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                                       const wxSize& size)
    : MultiParametersGUI_cls(ctrl, parent, _("Custom Color"), pos, size, wxT("wxART_COLOR"),
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      mpCCtrl(ctrl)
{
    mspCThis = this;
    SetCloseButtonID(ID_CLOSE);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);

    auto makeBar = [&](GraphPanel_cls::FuncType r, GraphPanel_cls::FuncType g, GraphPanel_cls::FuncType b) {
        auto* bar = new PanelColorBar_cls(this, wxID_ANY, wxDefaultPosition, wxSize(256, 18));
        for (GraphPanel_cls::FuncType f : {r, g, b})
            bar->SetFunction(f, kPlotSamples);
        // The plot functions are static and reach the curves only through this pointer.
        bar->mpUserData = ctrl;
        bar->mbShowCurrentIndex = true;
        // Lined up with the graph below: the band spans what its curves span.
        bar->mMarginX = 10;
        bar->mMarginY = 1;
        bar->mFrameExtraWidth = 1;
        bar->mbDrawFrame = false;
        left->Add(bar, 0, wxEXPAND | wxALL, 1);
        return bar;
    };
    mpCDensityBar = makeBar(GetCustomColorRxD, GetCustomColorGxD, GetCustomColorBxD);
    mpCDensityBar->SetCaption(wxT("color * density"));
    mpCColorBar = makeBar(GetCustomColorR, GetCustomColorG, GetCustomColorB);

    mpCGraph = new GraphPanel_cls(this, wxID_ANY, wxDefaultPosition, wxSize(256, 120));
    const wxColour colours[3] = {wxColour(255, 0, 0), wxColour(0, 255, 0), wxColour(0, 0, 255)};
    const GraphPanel_cls::FuncType channels[3] = {GetCustomColorR, GetCustomColorG, GetCustomColorB};
    for (int c = 0; c < 3; ++c) {
        mpCGraph->SetFunction(channels[c], kPlotSamples);
        // The colour goes to the function added just before, so both calls must stay together. The
        // order red, green, blue also matches the channel numbers UpdateValues uses for the key
        // points.
        mpCGraph->SetColorLastItem(colours[c]);
    }
    mpCGraph->mpUserData = ctrl;
    mpCGraph->mFrameExtraWidth = 1;
    mpCGraph->mMarginX = 10;
    mpCGraph->mbShowCurrentIndex = true;
    mpCGraph->mbShowKeyPoint = true;
    left->Add(mpCGraph, 1, wxEXPAND | wxALL, 1);

    // Starts at the controller's index, which outlives the dialog, so a dialog built again opens
    // at the same position.
    mpCSlider = new SliderInt_cls(this, wxID_ANY, ctrl->mCurrentIndex, 0, 255);
    left->Add(mpCSlider, 0, wxEXPAND | wxALL, 1);
    mpCSlider->Bind(wxEVT_SCROLL_CHANGED, &CustomColorGUI_cls::OnSlider, this);
    mpCSlider->Bind(wxEVT_SCROLL_PAGEUP, &CustomColorGUI_cls::OnSliderPageUp, this);
    mpCSlider->Bind(wxEVT_SCROLL_PAGEDOWN, &CustomColorGUI_cls::OnSliderPageDown, this);
    // The slider passes its keys on to the windows above it; Page Up and
    // Page Down are its own: they jump to the key before or after.
    mpCSlider->Bind(wxEVT_KEY_DOWN, &CustomColorGUI_cls::OnSliderKeyDown, this);

    auto* keyRow = new wxBoxSizer(wxHORIZONTAL);
    mpCButtonAddKey = new wxButtonEX(this, ID_ADD_KEY, _("Add Key"));
    mpCButtonRemKey = new wxButtonEX(this, ID_REMOVE_KEY, _("Remove Key"));
    mpCButtonColor = new wxButtonEX(this, ID_COLOR, wxString(), wxDefaultPosition, wxSize(80, -1));
    keyRow->Add(mpCButtonAddKey, 0, wxALL, 1);
    keyRow->Add(mpCButtonRemKey, 0, wxALL, 1);
    keyRow->AddStretchSpacer(1);
    keyRow->Add(mpCButtonColor, 0, wxALL, 1);
    left->Add(keyRow, 0, wxEXPAND);

    SetMNumMain(right, ID_ADD_CURVE, ID_REMOVE_CURVE);
    SetMNumParam(right);
    auto* curveRow = new wxBoxSizer(wxHORIZONTAL);
    curveRow->Add(new wxButtonEX(this, ID_CHANNEL_SHIFT, _("Clr Shift")), 0, wxALL, 1);
    curveRow->Add(new wxButtonEX(this, ID_INVERT, _("Invert")), 0, wxALL, 1);
    curveRow->AddStretchSpacer(1);
    right->Add(curveRow, 0, wxEXPAND);

    top->Add(left, 1, wxEXPAND | wxALL, 2);
    top->Add(right, 0, wxEXPAND | wxALL, 2);
    SetSizer(top);
    top->SetSizeHints(this);
    // Comes last because it uses the graph, bars, slider and buttons without testing for null. The
    // views are left alone, as building the dialog changes no curve.
    UpdateValues(false);
}

CustomColorGUI_cls::~CustomColorGUI_cls()
{
    if (mspCThis == this)
        mspCThis = nullptr;
    // Clears the controller's pointers only if they still mean this dialog. The controller must be
    // alive here, which is why its destructor deletes the dialog first.
    if (mpCCtrl->mpCGUI == this) {
        mpCCtrl->mpCGUI = nullptr;
        mpCCtrl->SetPDialog(nullptr);
    }
}

void CustomColorGUI_cls::SetMNumParam(wxBoxSizer* sizer)
{
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNumParam, this, 0);
    form->mLabelWidth = 60;
    form->SetPaddingWidth(220);
    wxString templates[CustomColor_cls::kTemplateNum];
    std::copy(CustomColor_cls::msAStrTemplate, CustomColor_cls::msAStrTemplate + CustomColor_cls::kTemplateNum,
              templates);
    mTemplateIndex = form->CombinePointerList(&mTemplateChoice, CustomColor_cls::kTemplateNum, templates,
                                              _("Template"));
    // Adds a row with two controls on the same variable, each with its own range. The returned
    // index is the start of the row: EnableColorCtrl counts three items from it, the row and its
    // two controls.
    auto addRow = [form](int* variable, const wxString& label) {
        const int row = form->CombinePointerSizer(2, label);
        form->CombinePointer(7, variable, wxString());
        form->SetRange(0, 255);
        form->CombinePointer(11, variable, wxString());
        form->SetRange(0, 255);
        return row;
    };
    mIndexRow = addRow(&mpCCtrl->mCurrentIndex, _("Index"));
    const wxString names[3] = {wxT("R"), wxT("G"), wxT("B")};
    for (int c = 0; c < 3; ++c)
        mARGBRow[c] = addRow(&mpCCtrl->mAEditColor[c], names[c]);
    mDensityIndex = form->CombinePointer(4, &mpCCtrl->mbDensity, _("*density"));
    form->FinishSetting(sizer, true);
    // The hooks count on the bound variable being written before they run: SyncFromCache reads the
    // controller's fields, and FuncHookCombo reads mTemplateChoice.
    form->SetFuncHook(FuncHookSyncFromPanel, 2, -1, nullptr);
    form->SetFuncHook(FuncHookSyncFromPanel, 4, -1, nullptr);
    form->SetFuncHook(FuncHookCombo, 5, -1, nullptr);
    // Walked with the arrow keys, the list shows the template applied, so
    // that the next key reaches the next one; it reads "-- select --" again
    // once the popup closes or the list loses the focus.
    if (wxWindow* list = form->GetPCwxWindow(mTemplateIndex)) {
        list->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& event) {
            mbTemplateListOpen = true;
            event.Skip();
        });
        list->Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent& event) {
            mbTemplateListOpen = false;
            event.Skip();
            // Put off until the current event is done, so that a choice arriving together with the
            // closing of the popup can be read before it is set back to 0.
            CallAfter([this] { ResetTemplateChoice(); });
        });
        list->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            event.Skip();
            CallAfter([this] { ResetTemplateChoice(); });
        });
    }
}

void CustomColorGUI_cls::ResetTemplateChoice()
{
    // Closing the popup and losing the focus may both ask for a reset; the second request finds 0
    // and leaves the list alone.
    if (mTemplateChoice == 0 || mpCMNumParam == nullptr)
        return;
    mTemplateChoice = 0;
    mpCMNumParam->UpdateValues(mTemplateIndex, MultiNumericalInputsBase_cls::kSkipNone, true);
}

void CustomColorGUI_cls::FuncHookSyncFromPanel(void* form, void* /*detail*/)
{
    // A form that does not belong to this kind of dialog gives null and is ignored.
    if (auto* self = dynamic_cast<CustomColorGUI_cls*>(FromForm(form)))
        self->mpCCtrl->SyncFromCache();
}

void CustomColorGUI_cls::FuncHookCombo(void* form, void* /*detail*/)
{
    auto* self = dynamic_cast<CustomColorGUI_cls*>(FromForm(form));
    if (self == nullptr)
        return;
    // Kept in a local because SetColorTemplate sets mTemplateChoice back to 0 once it has applied
    // a template.
    const int chosen = self->mTemplateChoice;
    self->mpCCtrl->SetColorTemplate(chosen);
    wxWindow* list = self->mpCMNumParam != nullptr ? self->mpCMNumParam->GetPCwxWindow(self->mTemplateIndex) : nullptr;
    // True while the list is walked by keys with its popup closed. The choice is then put back, so
    // the next arrow key goes on from this template instead of from the top.
    if (list != nullptr && !self->mbTemplateListOpen && wxWindow::FindFocus() == list) {
        self->mTemplateChoice = chosen;
        self->mpCMNumParam->UpdateValues(self->mTemplateIndex, MultiNumericalInputsBase_cls::kSkipNone, true);
        return;
    }
    // The list is a command, not a state: it reads "-- select --" again.
    self->ResetTemplateChoice();
    // The focus leaves the list, so that further keys do not apply another template.
    if (self->mpCMNumParam != nullptr)
        self->mpCMNumParam->SetFocus();
}

void CustomColorGUI_cls::UpdateParamForm(bool force)
{
    if (mpCMNumParam != nullptr)
        mpCMNumParam->UpdateValuesAll(force);
}

// The index row is switched together with the colours because editing it moves the key under the
// index. Without a key there is nothing to move; the slider stays usable for going elsewhere.
void CustomColorGUI_cls::EnableColorCtrl(bool enable)
{
    if (mpCMNumParam == nullptr)
        return;
    mpCMNumParam->EnableItems(mIndexRow, 3, enable);
    for (int row : mARGBRow)
        mpCMNumParam->EnableItems(row, 3, enable);
}

// Draws each curve as a 16 by 16 icon, position running from left to right, and hands the icons to
// the curve selector if there is one.
void CustomColorGUI_cls::RemakeIconList()
{
    mVCIcon.clear();
    for (unsigned n = 0; n < mpCCtrl->GetItemNum(); ++n) {
        wxImage image(16, 16);
        for (int j = 0; j < 16; ++j) {
            unsigned char rgb[3];
            // Clamped values keep the product within 0..255, as the cast to a byte needs. The last
            // column samples 15/16 = 0.9375, so the colour at 1 itself is not shown.
            for (unsigned c = 0; c < 3; ++c)
                rgb[c] = static_cast<unsigned char>(255.0 * mpCCtrl->GetCustomColor(j / 16.0, c, true,
                                                                                   static_cast<int>(n)));
            for (int i = 0; i < 16; ++i)
                image.SetRGB(j, i, rgb[0], rgb[1], rgb[2]);
        }
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        mVCIcon.push_back(icon);
    }
    if (mpCMNumMain != nullptr && mSelectorIndex >= 0) {
        if (auto* icons = dynamic_cast<IconSelector_cls*>(mpCMNumMain->Item(mSelectorIndex).mpCtrl)) {
            // The list is passed by pointer; it is a member and so lives on after this call.
            icons->RemakeImageList(&mVCIcon);
            icons->Refresh(false);
        }
    }
}

void CustomColorGUI_cls::RefreshBars()
{
    // The panels take a position, not an index: index 51 becomes 0.2.
    const double marker = mpCCtrl->mCurrentIndex / 255.0;
    for (GraphPanel_cls* panel : {static_cast<GraphPanel_cls*>(mpCGraph), static_cast<GraphPanel_cls*>(mpCColorBar),
                                  static_cast<GraphPanel_cls*>(mpCDensityBar)}) {
        panel->mCurrentIndex = marker;
        panel->Refresh(false);
    }
}

// Brings the whole dialog in line with the active curve and the current index. It only reads
// colours back and writes none into a key, so it may be called after any change. With refreshViews
// it also asks the main window to redraw the views, which is needed only when a curve has changed.
void CustomColorGUI_cls::UpdateValues(bool refreshViews)
{
    mpCCtrl->AdjustAutoControl();
    Parameters_cls* curve = mpCCtrl->GetPActiveItem();

    // The key points are rebuilt from nothing, since keys may have been added, moved or removed,
    // or another curve selected.
    mpCGraph->ClearKeyPoint();
    if (curve != nullptr) {
        for (const KeyFrame_cls& key : curve->mVCKeyFrame)
            for (unsigned c = 0; c < 3; ++c)
                mpCGraph->SetKeyPoint(c, key.mTime, key.mpValue[c]);
    }

    const bool onKey = mpCCtrl->IsKeyPoint();
    mpCButtonRemKey->Enable(onKey);
    EnableColorCtrl(onKey);
    // Marks the key as selected at this index. SyncFromCache takes a later difference between the
    // two as a move of that key, so this must follow every change of the index that is not such a
    // move.
    if (onKey)
        mpCCtrl->mPrevIndex = mpCCtrl->mCurrentIndex;

    UpdateComboBox();
    if (mpCMNumMain != nullptr)
        mpCMNumMain->UpdateValuesAll(false);
    // Must come before the form is refreshed, because the rows show mAEditColor; the other way
    // round they would show the colour of the previous index. The button colour below needs the
    // fresh mADispColor too.
    mpCCtrl->UpdateCacheColor();
    UpdateParamForm(false);
    mpCSlider->SetValueInt(mpCCtrl->mCurrentIndex);
    RemakeIconList();
    RefreshBars();

    mpCButtonAddKey->Enable(curve != nullptr);
    mpCButtonColor->Enable(curve != nullptr);
    if (curve != nullptr) {
        // The clamped colour is used because wxColour takes components of 0..255, while
        // mAEditColor may lie outside.
        const int* c = mpCCtrl->mADispColor;
        mpCButtonColor->SetBackgroundColour(wxColour(c[0], c[1], c[2], 255));
    } else {
        mpCButtonColor->SetBackgroundColour(wxColour(wxT("GRAY")));
    }
    mpCButtonColor->Refresh();

    mpCCtrl->PostToMain(WidgetCommon_cls::kIdRefreshColorBars);
    if (refreshViews)
        mpCCtrl->PostToMain(WidgetCommon_cls::kIdRefresh);
}

// Moves only the slider. The controller's index follows when UpdateCurrentIndex is called.
void CustomColorGUI_cls::SetSliderIndex(int index)
{
    mpCSlider->SetValueInt(std::clamp(index, 0, 255));
}

void CustomColorGUI_cls::UpdateCurrentIndex(bool refreshViews)
{
    mpCCtrl->mCurrentIndex = std::clamp(mpCSlider->GetValue(), 0, 255);
    UpdateValues(refreshViews);
}

void CustomColorGUI_cls::JumpToPosition(double t)
{
    // Adding 0.5 rounds to the nearest step: a key at 0.333 is 84.9 steps in, so the slider goes
    // to 85 and not to 84.
    SetSliderIndex(static_cast<int>(t * 255.0 + 0.5));
    UpdateCurrentIndex(false);
}

void CustomColorGUI_cls::OnSlider(wxScrollEvent& event)
{
    // Looking at another position changes no curve, so the views are not redrawn.
    UpdateCurrentIndex(false);
    event.Skip();
}

void CustomColorGUI_cls::OnSliderPageUp(wxScrollEvent& event)
{
    // Starts from mCurrentIndex, which still holds the index before the slider's own page step;
    // the jump then replaces that step. Without a curve the slider's step stands.
    if (Parameters_cls* curve = mpCCtrl->GetPActiveItem())
        JumpToPosition(curve->GetPrevKeyPosDoubleIndex(mpCCtrl->mCurrentIndex / 255.0, CustomColor_cls::kTolerance));
    event.Skip();
}

void CustomColorGUI_cls::OnSliderPageDown(wxScrollEvent& event)
{
    if (Parameters_cls* curve = mpCCtrl->GetPActiveItem())
        JumpToPosition(curve->GetNextKeyPosDoubleIndex(mpCCtrl->mCurrentIndex / 255.0, CustomColor_cls::kTolerance));
    event.Skip();
}

void CustomColorGUI_cls::OnSliderKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool plain = event.GetModifiers() == wxMOD_NONE;
    // Page keys with a modifier are passed on like all others.
    if (plain && (key == WXK_PAGEUP || key == WXK_PAGEDOWN)) {
        // The handlers are called directly with an event made here, so their Skip touches only
        // this local event. The key event itself is not skipped, which keeps the slider from also
        // making its own page step.
        wxScrollEvent page(key == WXK_PAGEUP ? wxEVT_SCROLL_PAGEUP : wxEVT_SCROLL_PAGEDOWN, mpCSlider->GetId(),
                           mpCSlider->GetValue());
        page.SetEventObject(mpCSlider);
        if (key == WXK_PAGEUP)
            OnSliderPageUp(page);
        else
            OnSliderPageDown(page);
        return;
    }
    event.Skip();
}

void CustomColorGUI_cls::OnSize(wxSizeEvent& event)
{
    // A size event may arrive while the constructor is still at work. The graph is made after both
    // bars, so once it exists RefreshBars can use all three.
    if (mpCGraph != nullptr)
        RefreshBars();
    event.Skip();
}

void CustomColorGUI_cls::OnButtonAdd(wxCommandEvent& event)
{
    // A full list takes no curve: the yellow key would land on the active
    // curve, and a step would be recorded that undoes nothing.
    if (mpCCtrl->GetItemNum() >= MultiParameters_cls::kMaxItem)
        return;
    // The new curve and its second key form one undo step.
    GCUndoList.OpenBlock();
    MultiParametersGUI_cls::OnButtonAdd(event);
    if (Parameters_cls* curve = mpCCtrl->GetPActiveItem()) {
        // A new curve runs from red to yellow.
        const double yellow[4] = {1.0, 1.0, 0.0, 1.0};
        KeyFrame_cls key(4);
        key.Set(1.0, KeyFrame_cls::INTERP_HERMITE_AUTO, yellow, nullptr, nullptr, false);
        // The red start comes from the initial values set by the controller; this adds the key at
        // the other end.
        curve->SetKey(key, KeyFrame_cls(), CustomColor_cls::kTolerance);
    }
    GCUndoList.CloseBlock();
    mpCCtrl->ShowNewCurves(true);
    // A curve is also a colour map, so lists that offer the maps must be filled again.
    mpCCtrl->PostToMain(WidgetCommon_cls::kIdRefreshColorLists);
}

void CustomColorGUI_cls::OnButtonRemove(wxCommandEvent& /*event*/)
{
    // Nothing was removed, so there is nothing to show anew.
    if (!RemoveItem())
        return;
    mpCCtrl->ShowNewCurves(true);
    mpCCtrl->PostToMain(WidgetCommon_cls::kIdRefreshColorLists);
}

void CustomColorGUI_cls::OnButtonAddKey(wxCommandEvent& /*event*/)
{
    if (AddKeyAtIndex())
        mpCCtrl->ShowNewCurves(true);
}

// Sets a key at the current index with the colour the curve already has there. Does not refresh
// the dialog: the callers do that, each in its own way.
bool CustomColorGUI_cls::AddKeyAtIndex()
{
    Parameters_cls* curve = mpCCtrl->GetPActiveItem();
    if (curve == nullptr)
        return false;
    const double t = mpCCtrl->mCurrentIndex / 255.0;
    double value[4] = {0.0, 0.0, 0.0, 1.0};
    for (unsigned c = 0; c < 3; ++c)
        value[c] = mpCCtrl->GetCustomColor(t, c, true, -1);
    KeyFrame_cls key(4);
    key.Set(t, KeyFrame_cls::INTERP_HERMITE_AUTO, value, nullptr, nullptr, false);
    curve->SetKey(key, KeyFrame_cls(), CustomColor_cls::kTolerance);
    return true;
}

void CustomColorGUI_cls::OnButtonRemKey(wxCommandEvent& /*event*/)
{
    Parameters_cls* curve = mpCCtrl->GetPActiveItem();
    if (curve == nullptr)
        return;
    // A curve's last key is not removed but moved to the start: the dialog
    // and the views show the curve as it is after either.
    curve->DeleteKey(mpCCtrl->mCurrentIndex / 255.0, CustomColor_cls::kTolerance);
    mpCCtrl->ShowNewCurves(true);
}

void CustomColorGUI_cls::OnButtonColor(wxCommandEvent& /*event*/)
{
    if (mpCCtrl->GetPActiveItem() == nullptr || GpCClrDialog == nullptr)
        return;
    // SyncFromCache drops a colour edit where there is no key, so one is made first.
    if (!mpCCtrl->IsKeyPoint())
        AddKeyAtIndex();
    // Equal indices make SyncFromCache take the edit as a new colour and not as a move of a key.
    mpCCtrl->mPrevIndex = mpCCtrl->mCurrentIndex;
    mpCCtrl->UpdateCacheColor();
    // The colour dialog opens with the clamped colour just read from the curve.
    GpCClrDialog->SetColourInt(mpCCtrl->mADispColor);
    if (GpCClrDialog->ShowModal() == wxID_OK) {
        mpCCtrl->mAEditColor[0] = GpCClrDialog->GetR();
        mpCCtrl->mAEditColor[1] = GpCClrDialog->GetG();
        mpCCtrl->mAEditColor[2] = GpCClrDialog->GetB();
        mpCCtrl->SyncFromCache();
    }
    // Also runs after a cancel, as a key may have been added above and the rows and the remove
    // button must then be enabled.
    UpdateValues(false);
}


void CustomColorGUI_cls::OnButtonInvert(wxCommandEvent& /*event*/)
{
    // False means that there is no active curve, so nothing has to be drawn anew.
    if (mpCCtrl->InvertActiveCurve())
        mpCCtrl->ShowNewCurves(true);
}

void CustomColorGUI_cls::OnButtonChannelShift(wxCommandEvent& /*event*/)
{
    if (mpCCtrl->ShiftActiveCurveChannels())
        mpCCtrl->ShowNewCurves(true);
}
