/*
 * Builds one view panel: a row of controls above a GL canvas, with a memo text box that replaces
 * the canvas in memo mode. The canvas holds the view's settings; UpdateWindow and
 * UpdateToggleButtonsAndParams carry them to the controls, and the event handlers carry the user's
 * changes back. A view picked in the box is matched by name, set on the canvas, and followed by
 * HideAndShow, which fits the row to the panel's width. While mbUpdating is set, changes to the
 * memo box come from the program, and OnText ignores them.
 */
#include "base/clsModalSeam.h"
#include "views/clsGLCanvasCtrl.h"

#include <algorithm>

#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/glcanvas.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include "preview/clsFBO.h"
#include "views/clsMainGLCanvas.h"
#include "views/clsViewsSeam.h"
#include "widgets/clsWidgetEX.h"

// Flags stand alone, sizes are followed by their value, and the 0 ends the list: 1 stencil bit and
// 24 depth bits are requested.
const int GLCanvasCtrl_cls::msGLAttribList[] = {WX_GL_DOUBLEBUFFER, WX_GL_RGBA, WX_GL_STENCIL_SIZE, 1,
                                                WX_GL_DEPTH_SIZE, 24, 0};

namespace {

// The position of a name is its display mode, so the order must match the mode numbers; "MEMO" is
// mode 7.
const char* const kFixedViewNames[8] = {"Free",          "From -X to +X", "From +X to -X", "From -Y to +Y",
                                        "From +Y to -Y", "From -Z to +Z", "From +Z to -Z", "MEMO"};

constexpr int kModeMemo = 7;
// Cameras take modes 8 to 23: Cam0 is 8 and Cam15 is 23.
constexpr int kModeFirstCamera = 8;
constexpr int kCameraCount = 16;

} // namespace

GLCanvasCtrl_cls::GLCanvasCtrl_cls(wxWindow* parent, FrameMain_cls* frame, long style, const wxString& name,
                                   wxGLContext* shared, unsigned int panel, int mode)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, name), mpCFrameMain(frame),
      mPanelNumber(panel)
{
    // The canvas is created before the controls because the check box's validator below keeps a
    // pointer to its mCUseFBO value.
    mpCGLCanvas = new MainGLCanvas_cls(frame, this, msGLAttribList, style, name, shared, panel, mode);
    mpCPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    mpCRowSizer = new wxBoxSizer(wxHORIZONTAL);

    for (int i = 0; i < kModeFirstCamera; ++i)
        mStrViewName[i] = wxGetTranslation(kFixedViewNames[i]);
    for (int i = 0; i < kCameraCount; ++i)
        mStrViewName[kModeFirstCamera + i] = wxString::Format("Cam%d", i);
    mStrViewName[24] = mStrViewName[25] = _("Copy of View 0");

    // The box starts with the eight fixed views and Cam0; UpdateComboBoxList later fits the list
    // to the number of cameras.
    wxArrayString first;
    for (int i = 0; i <= kModeFirstCamera; ++i)
        first.Add(mStrViewName[i]);
    mpCComboBox = new wxComboBox(mpCPanel, wxID_ANY, mStrViewName[0], wxDefaultPosition, wxSize(120, -1), first,
                                 wxCB_DROPDOWN | wxCB_READONLY);
    mpCComboBox->SetToolTip(_("Point of View"));
    SkipDropButtonOnTab(mpCComboBox);
    mpCComboBox->Bind(wxEVT_COMBOBOX, &GLCanvasCtrl_cls::OnComboBox, this);

    mpCCheckBox = new wxCheckBoxEX(mpCPanel, wxID_ANY, _("FBO(HDR)"), wxGenericValidator(&mpCGLCanvas->mCUseFBO.mValue),
                                   wxDefaultPosition, wxDefaultSize, 0, "checkBox");
    mpCCheckBox->Bind(wxEVT_CHECKBOX, &GLCanvasCtrl_cls::OnCheckBox, this);

    // Each entry holds the address of a button member, so one loop can create, store and bind all
    // five; the sizer loop further down reads the buttons through the same table.
    struct Toggle {
        wxToggleButton** button;
        const char* label;
        const char* tip;
        void (GLCanvasCtrl_cls::*handler)(wxCommandEvent&);
    };
    const Toggle toggles[5] = {
        {&mpCToggleItem, "I", "Show/Hide Items", &GLCanvasCtrl_cls::OnToggleItem},
        {&mpCToggleWire, "W", "Show/Hide Data Box by Wire", &GLCanvasCtrl_cls::OnToggleWire},
        {&mpCToggleBox, "B", "Show/Hide Data Box", &GLCanvasCtrl_cls::OnToggleBox},
        {&mpCToggleGrid, "G", "Show/Hide Grid", &GLCanvasCtrl_cls::OnToggleGrid},
        {&mpCToggleData, "D", "Show/Hide Data", &GLCanvasCtrl_cls::OnToggleData},
    };
    for (const Toggle& t : toggles) {
        // Sized to the letter: without the exact fit GTK gives each the width
        // of a default push button, and with the theme's padding each would
        // need twice its 24 pixels; two views side by side at the window's
        // start-up size would then drop their view-mode box, the only way to
        // change the view, to make room for the letters.
        *t.button = new wxToggleButton(mpCPanel, wxID_ANY, wxGetTranslation(t.label), wxDefaultPosition,
                                       wxSize(24, -1), wxBU_EXACTFIT);
        NarrowButtonPadding(*t.button);
        (*t.button)->SetToolTip(wxGetTranslation(t.tip));
        (*t.button)->Bind(wxEVT_TOGGLEBUTTON, t.handler, this);
    }

    mpCRowSizer->Add(mpCComboBox, 0, 0);
    // The stretching spacer keeps the view-mode box at the left and pushes the other controls to
    // the right.
    mpCRowSizer->Add(0, 0, 1, wxEXPAND);
    mpCRowSizer->Add(mpCCheckBox, 0, wxALIGN_CENTER_VERTICAL);
    for (const Toggle& t : toggles)
        mpCRowSizer->Add(*t.button, 0, 0);
    mpCPanel->SetSizer(mpCRowSizer);

    // The validator keeps this pointer and not a copy, so the string must outlive the text box.
    // Without a string the box gets no validator, which is why the other methods test for one.
    wxString* memo =
        ViewsSeam_cls::mspFnMemoText != nullptr && frame != nullptr ? ViewsSeam_cls::mspFnMemoText(frame) : nullptr;
    if (memo != nullptr)
        // Wrapped at word boundaries only: breaking a long run without
        // blanks between any two characters lays the text out again for each
        // line, which froze the window for minutes on a long memo.
        mpCMemo = new wxTextCtrl(this, wxID_ANY, *memo, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_WORDWRAP,
                                 wxTextValidator(wxFILTER_NONE, memo));
    else
        mpCMemo = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_WORDWRAP);
    mpCMemo->SetBackgroundColour(*wxLIGHT_GREY);
    mpCMemo->Bind(wxEVT_TEXT, &GLCanvasCtrl_cls::OnText, this);

    sizer->Add(mpCPanel, 0, wxEXPAND);
    sizer->Add(mpCGLCanvas, 1, wxEXPAND);
    sizer->Add(mpCMemo, 1, wxEXPAND);
    SetSizer(sizer);

    // This is the left-to-right order of the row and also the order in which controls are dropped
    // when space runs out.
    mVpControls = {mpCComboBox, mpCCheckBox, mpCToggleItem, mpCToggleWire, mpCToggleBox, mpCToggleGrid, mpCToggleData};

    Bind(wxEVT_SIZE, &GLCanvasCtrl_cls::OnSize, this);
    Bind(wxEVT_PAINT, &GLCanvasCtrl_cls::OnPaint, this);
    Bind(wxEVT_KEY_DOWN, &GLCanvasCtrl_cls::OnKeyDown, this);
    Bind(wxEVT_MENU, &GLCanvasCtrl_cls::OnMenuHide, this, ID_MENU_HIDE_PANEL);

    // The letters of the narrow toggles need the width GTK asks for (a
    // larger font or a translated label), and the view-mode box the width
    // of its longest name.
    FitToBestWidth(mpCPanel);
    UpdateWindow();
    UpdateToggleButtonsAndParams();
}

GLCanvasCtrl_cls::~GLCanvasCtrl_cls() = default;

wxString GLCanvasCtrl_cls::GetViewName(int mode) const
{
    // An unknown mode gives an empty name, which the callers look up in the box without finding
    // it.
    return mode >= 0 && mode < kNameNum ? mStrViewName[mode] : wxString();
}

int GLCanvasCtrl_cls::GetDisplayMode() const
{
    return mpCGLCanvas->mCDisplayMode.mValue;
}

void GLCanvasCtrl_cls::SyncComboboxToDisplayMode()
{
    // Reloads the memo box from its string; the view-mode box is not touched. The earlier flag is
    // put back instead of false, so a call made during another update does not end that update
    // early.
    const bool updating = mbUpdating;
    mbUpdating = true;
    if (mpCMemo->GetValidator() != nullptr)
        mpCMemo->GetValidator()->TransferToWindow();
    mbUpdating = updating;
}

void GLCanvasCtrl_cls::UpdateWindow()
{
    // A mode the list does not offer (a camera not yet announced) leaves
    // the box as it is; a read-only box cannot show a free text.
    const int index = mpCComboBox->FindString(GetViewName(GetDisplayMode()), true);
    if (index != wxNOT_FOUND && index != mpCComboBox->GetSelection())
        mpCComboBox->SetSelection(index);
    HideAndShow();
    SyncComboboxToDisplayMode();
    ShowFrameBufferSwitch();
}

bool GLCanvasCtrl_cls::OffersFrameBuffers() const
{
    // Reads the state that ShowFrameBufferSwitch last gave the box, so the answer is as fresh as
    // that call.
    return mpCCheckBox->IsEnabled();
}

void GLCanvasCtrl_cls::ShowFrameBufferSwitch()
{
    // Without support the box is cleared directly and not through its validator, so the stored
    // setting survives.
    mpCCheckBox->Enable(FBO_cls::msbSupported);
    if (!FBO_cls::msbSupported)
        mpCCheckBox->SetValue(false);
    else if (mpCCheckBox->GetValidator() != nullptr)
        mpCCheckBox->GetValidator()->TransferToWindow();
}

void GLCanvasCtrl_cls::UpdateComboBoxList(int pathCount)
{
    // Keeps the loop below inside the names: at most 8 + 16 = 24 entries, modes 0 to 23.
    pathCount = std::clamp(pathCount, 0, kCameraCount);
    // The list offers only the cameras in use: the view must not stay on
    // one that went.
    mpCGLCanvas->DropLinkToMissingCamera();
    // Clearing also loses the selection; UpdateWindow below restores it from the canvas's mode.
    mpCComboBox->Clear();
    for (int i = 0; i < kModeFirstCamera + pathCount; ++i)
        mpCComboBox->Append(mStrViewName[i]);
    if (mPanelNumber == MainGLCanvas_cls::kExtraPanel)
        mpCComboBox->Append(mStrViewName[MainGLCanvas_cls::kViewModeCopy0]);
    UpdateWindow();
    // The longest name may have changed.
    if (FitToBestWidth(mpCComboBox))
        mpCPanel->Layout();
}

void GLCanvasCtrl_cls::SyncDisplayModeToCombobox()
{
    // The text is compared, not the position, because the two can differ: with two cameras the
    // copy entry sits at position 10 but stands for mode 24.
    const wxString value = mpCComboBox->GetStringSelection();
    for (int i = 0; i <= 24; ++i)
        if (value == mStrViewName[i]) {
            mpCGLCanvas->SetDisplayMode(i, false);
            break;
        }
    // The mode change above saved the free camera; now the path's pose.
    for (int j = 0; j < kCameraCount; ++j)
        if (value == mStrViewName[kModeFirstCamera + j]) {
            // Cam3 has by now set mode 11, and this connects the view to path 3.
            mpCGLCanvas->LinkageConnect(j);
            break;
        }
    HideAndShow();
    mpCGLCanvas->SetThisToBeActiveGL();
    mpCGLCanvas->Refresh(false);
    mpCGLCanvas->SetFocus();
}

void GLCanvasCtrl_cls::HideAndShow()
{
    const bool memo = GetDisplayMode() == kModeMemo;
    mpCGLCanvas->Show(!memo);
    // Everything that suits the mode is shown first, so controls dropped earlier at a smaller
    // width can come back. In memo mode only the view-mode box stays, as the way to another view.
    for (wxWindow* control : mVpControls)
        if (control != mpCComboBox)
            control->Show(!memo);
    mpCComboBox->Show(true);
    mpCMemo->Show(memo);
    // Each call measures the row as the previous one left it, so the dropping stops as soon as the
    // rest fit.
    if (!memo)
        for (wxWindow* control : mVpControls)
            AutoHideAndShow(control);
    mpCPanel->Layout();
    Layout();
}

void GLCanvasCtrl_cls::ShowRow(bool show)
{
    // Going through the sizer's items reaches the spacer too, which is not a window.
    for (wxSizerItem* item : mpCRowSizer->GetChildren())
        item->Show(show);
    mpCPanel->Show(show);
}

void GLCanvasCtrl_cls::ShowPanel()
{
    ShowRow(true);
    mbPanelShown = true;
    // ShowRow has just shown every control, even those that do not suit the mode or the width;
    // this sorts them out again.
    HideAndShow();
}

void GLCanvasCtrl_cls::HidePanel()
{
    ShowRow(false);
    Layout();
    // From here on OnSize leaves the controls alone, until ShowPanel sets the flag again.
    mbPanelShown = false;
}

void GLCanvasCtrl_cls::OnMenuHide(wxCommandEvent&)
{
    HidePanel();
}

void GLCanvasCtrl_cls::AutoHideAndShow(wxWindow* window)
{
    if (window == nullptr || !window->IsShown())
        return;
    // The best size is cached, and without this the row would still count a control that was just
    // hidden. At a client width of 200 and a row of 260, hiding a box 120 wide leaves 140, and
    // later calls hide nothing.
    mpCPanel->InvalidateBestSize();
    if (GetClientSize().GetWidth() < mpCPanel->GetBestSize().GetWidth())
        window->Hide();
}

void GLCanvasCtrl_cls::OnSize(wxSizeEvent& event)
{
    // A narrow panel drops its controls from the left until the rest fit.
    if (mbPanelShown) {
        const bool memo = GetDisplayMode() == kModeMemo;
        // All fitting candidates are shown before any is dropped, so a panel that grows gets its
        // controls back.
        for (wxWindow* control : mVpControls)
            control->Show(!memo || control == mpCComboBox);
        // A memo keeps its view-mode box, the way out of the memo.
        for (wxWindow* control : mVpControls)
            if (!(memo && control == mpCComboBox))
                AutoHideAndShow(control);
        mpCPanel->Layout();
    }
    event.Skip();
}

void GLCanvasCtrl_cls::OnPaint(wxPaintEvent& event)
{
    const ModalSeam_cls::Scope noBoxes(ModalSeam_cls::kPlacePaint);
    // Brings the box in line with a mode set directly on the canvas. Setting the selection from
    // code sends no event, so OnComboBox does not run, and the comparison avoids setting an
    // unchanged box at each paint.
    const int index = mpCComboBox->FindString(GetViewName(GetDisplayMode()), true);
    if (index != wxNOT_FOUND && index != mpCComboBox->GetSelection())
        mpCComboBox->SetSelection(index);
    event.Skip();
}

void GLCanvasCtrl_cls::OnKeyDown(wxKeyEvent& event)
{
    SendKeyEventToTop(this, event);
}

void GLCanvasCtrl_cls::OnComboBox(wxCommandEvent&)
{
    SyncDisplayModeToCombobox();
}

void GLCanvasCtrl_cls::OnCheckBox(wxCommandEvent& event)
{
    // The box shows off without buffers; the setting is the user's for a
    // machine that has them.
    if (!FBO_cls::msbSupported)
        return;
    // This handler may run before the box's own transfer: take the value now.
    if (mpCCheckBox->GetValidator() != nullptr)
        mpCCheckBox->GetValidator()->TransferFromWindow();
    SendMenuEventToTop(this, ID_MENU_REFRESH);
    event.Skip();
}

void GLCanvasCtrl_cls::Toggled(wxToggleButton* button, bool& flag)
{
    // A pressed button means hidden, so the flag is the opposite of the button's state.
    flag = !button->GetValue();
    mpCGLCanvas->Refresh(false);
}

void GLCanvasCtrl_cls::OnToggleItem(wxCommandEvent&)
{
    Toggled(mpCToggleItem, mpCGLCanvas->mCShowItems.mValue);
}

void GLCanvasCtrl_cls::OnToggleWire(wxCommandEvent&)
{
    Toggled(mpCToggleWire, mpCGLCanvas->mCShowWire.mValue);
}

void GLCanvasCtrl_cls::OnToggleBox(wxCommandEvent&)
{
    Toggled(mpCToggleBox, mpCGLCanvas->mCShowBox.mValue);
}

void GLCanvasCtrl_cls::OnToggleGrid(wxCommandEvent&)
{
    Toggled(mpCToggleGrid, mpCGLCanvas->mCShowGrid.mValue);
}

void GLCanvasCtrl_cls::OnToggleData(wxCommandEvent&)
{
    Toggled(mpCToggleData, mpCGLCanvas->mCShowData.mValue);
}

void GLCanvasCtrl_cls::UpdateToggleButtonsAndParams()
{
    MainGLCanvas_cls* view = mpCGLCanvas;
    // The same inversion as in Toggled: a shown element leaves its button up. SetValue sends no
    // toggle event, so the handlers do not run.
    mpCToggleItem->SetValue(!view->mCShowItems.mValue);
    mpCToggleWire->SetValue(!view->mCShowWire.mValue);
    mpCToggleBox->SetValue(!view->mCShowBox.mValue);
    mpCToggleGrid->SetValue(!view->mCShowGrid.mValue);
    mpCToggleData->SetValue(!view->mCShowData.mValue);
    // Geometry 1 turns the perspective off; other values turn it on.
    view->mCGLPerspective.SetPerspective(view->mCGLGeometry.mValue != 1);
}

void GLCanvasCtrl_cls::OnText(wxCommandEvent&)
{
    if (mbUpdating || mpCMemo->GetValidator() == nullptr)
        return;
    mpCMemo->GetValidator()->TransferFromWindow();
    // The typed text is now in the string, and the other panels reload their boxes from theirs.
    // This panel is skipped, since setting its text again would move the cursor while the user
    // types.
    for (MainGLCanvas_cls* other : mpCGLCanvas->mVpCOtherCanvas) {
        GLCanvasCtrl_cls* panel = other != nullptr ? other->mpCGLCanvasCtrl : nullptr;
        if (panel == nullptr || panel == this)
            continue;
        // It is the other panel's flag that counts here: its own OnText runs during the transfer
        // and would otherwise pass the text on in turn.
        panel->mbUpdating = true;
        if (panel->mpCMemo->GetValidator() != nullptr)
            panel->mpCMemo->GetValidator()->TransferToWindow();
        panel->mbUpdating = false;
    }
}

void GLCanvasCtrl_cls::OnBGColor(wxColourPickerEvent& event)
{
    const wxColour colour = event.GetColour();
    // The picker gives 0 to 255 and the canvas receives 0 to 1: 51 becomes 0.2.
    const float rgb[3] = {colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f};
    mpCGLCanvas->ChangeBGColor(rgb, 0);
}

wxString GLCanvasCtrl_cls::SerializeConf()
{
    // Saving, reading and the camera texts below are handed to the canvas, because the settings
    // live there and not in this panel.
    return mpCGLCanvas->SerializePanel();
}

void GLCanvasCtrl_cls::ReadStrLine(std::wistream& stream, const std::wstring& line)
{
    mpCGLCanvas->ReadStrLinePanel(stream, line);
}

wxString GLCanvasCtrl_cls::GetPovStrCamPos()
{
    return mpCGLCanvas->GetPovStrCamPos();
}

wxString GLCanvasCtrl_cls::GetPovStrCamMatrix()
{
    return mpCGLCanvas->GetPovStrCamMatrix();
}

wxString GLCanvasCtrl_cls::GetPovStrMask(int x, int y, int width, double angle)
{
    return mpCGLCanvas->GetPovStrMask(x, y, width, angle);
}
