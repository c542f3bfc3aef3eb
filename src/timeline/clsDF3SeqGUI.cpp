/*
 * Builds the time line window and keeps it in step with the clock: three fixed bars stand above a
 * scrolled list of parameter rows, and the strips of all of them must share the same columns. User
 * input goes to the clock or the row list first, and the display is then refreshed from what those
 * hold. UpdateDisplay carries the data to the screen, while UpdatePanelLayout, RechckSize and
 * Layout carry the geometry, the rows being measured before the bars are aligned to them. Code on
 * the animation side reaches the panel through function pointers that the end of the file
 * installs.
 */
#include "timeline/clsDF3SeqGUI.h"

#include <algorithm>

#include <cmath>

#include <wx/combobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsCameraPath.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsCLocale.h"
#include "base/clsMsgBox.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "animation/clsStereoGram.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsTLPanelAA.h"
#include "timeline/clsTLPanelMemory.h"
#include "timeline/clsTLPanelTics.h"
#include "timeline/clsTimeLinePanel.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsAtoiTextCtrl.h"
#include "widgets/clsBitmapPanel.h"
#include "widgets/clsFontProvider.h"

// Each Build writes this link anew, so it names the clock of the panel built last.
TimeCtrl_cls* DF3SeqGUI_cls::mspCTimeLink = nullptr;
// Starts as null, and ActivatePanel tests it, so rows can be activated while no filter controller
// is linked.
FilterCtrl_cls* DF3SeqGUI_cls::mspCFilterCtrlLink = nullptr;
// The zoom pictures are shared by all panels and start empty; Build loads them once the program
// runs. The buttons are given the address of these objects, so they must outlive every button.
wxBitmap DF3SeqGUI_cls::msCBitmapZoomIn;
wxBitmap DF3SeqGUI_cls::msCBitmapZoomOut;

// The order is bound to the params array in Build: name i gets parameter i. A row inserted here
// without its counterpart there would shift the parameters of the rows behind it.
const wxString DF3SeqGUI_cls::kFixedRows[8] = {wxT("[Time Remap]"), wxT("[Cam XYZ]"),   wxT("[Cam YPR]"),
                                               wxT("[Anc XYZ]"),    wxT("[Parallax]"),  wxT("[Box Size]"),
                                               wxT("[Box Rotate]"), wxT("[Alpha]")};

// The full time line, with the eight fixed rows. Camera, slots and clock may each be null; the
// rows that would take their parameters from them are then made without one.
DF3SeqGUI_cls::DF3SeqGUI_cls(CameraPath_cls* camera, DF3SeqCtrl_cls* slots, TimeCtrl_cls* time, wxWindow* parent,
                             const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER), mpCTimeCtrl(time)
{
    Build(camera, slots, true);
}

// A time line without fixed rows, camera or slots: its list starts empty and is filled from
// outside.
DF3SeqGUI_cls::DF3SeqGUI_cls(wxWindow* parent, TimeCtrl_cls* time)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER), mpCTimeCtrl(time)
{
    Build(nullptr, nullptr, false);
}

// Makes the child windows first, then the sizers that place them, then the event bindings, so the
// handlers bound at the end find all children in place. Children are created in the order in which
// Tab will visit them, which wxWidgets takes from the order of creation.
void DF3SeqGUI_cls::Build(CameraPath_cls* camera, DF3SeqCtrl_cls* slots, bool fixedRows)
{
    mspCTimeLink = mpCTimeCtrl;
    TLPanel_cls::mspCTimeLink = mpCTimeCtrl;
    // Tested on each Build, so a picture that is not valid yet is loaded again with the next
    // panel.
    if (!msCBitmapZoomIn.IsOk())
        msCBitmapZoomIn = LoadTimeLineBitmap(wxT("ICONS/ZoomIn.png"));
    if (!msCBitmapZoomOut.IsOk())
        msCBitmapZoomOut = LoadTimeLineBitmap(wxT("ICONS/ZoomOut.png"));

    mpCZoomOut = new BitmapPanel_cls(this, ID_ZOOM_OUT, wxDefaultPosition, wxSize(36, 12));
    mpCZoomIn = new BitmapPanel_cls(this, ID_ZOOM_IN, wxDefaultPosition, wxSize(37, 12));
    for (BitmapPanel_cls* button : {mpCZoomOut, mpCZoomIn}) {
        button->SetOffset(1, 1);
        button->SetKeyEventSkipTarget(1);
    }
    mpCZoomOut->AddBitmapP(&msCBitmapZoomOut);
    mpCZoomIn->AddBitmapP(&msCBitmapZoomIn);
    mpCZoomOut->SetToolTip(wxT("Zoom Out"));
    mpCZoomIn->SetToolTip(wxT("Zoom In"));
    // Mouse events do not climb to the parent by themselves in wxWidgets. These handlers therefore
    // depend on the button handing its event to this panel under its own id; the same holds for
    // the key event of the frame box bound below.
    Bind(wxEVT_LEFT_UP, &DF3SeqGUI_cls::OnZoomOut, this, ID_ZOOM_OUT);
    Bind(wxEVT_LEFT_UP, &DF3SeqGUI_cls::OnZoomIn, this, ID_ZOOM_IN);

    mpCTLPanelAA = new TLPanelAA_cls(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 12));

    // Set before the list and its rows are made, so the links already stand when the first row is
    // created. The destructor takes back the link to this panel.
    ParametersPanel_cls::mspCDF3SeqGUILink = this;
    ParametersPanel_cls::mspCTimeLink = mpCTimeCtrl;
    // The rows scroll inside this window; its scroll bar is the only one.
    mpCScrollWindow = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxVSCROLL | wxALWAYS_SHOW_SB | wxNO_BORDER);
    mpCParametersPanelList = new ParametersPanelList_cls(mpCScrollWindow);

    if (fixedRows) {
        // A camera may come without a stereogram, so the parallax row needs a check of its own.
        StereoGram_cls* stereo = camera != nullptr ? camera->mpCStereoGram : nullptr;
        // Parallel to kFixedRows: "[Parallax]" at position 4 takes the distance of the eyes, and
        // "[Alpha]" at position 7 the base alpha of the slots. "[Box Size]" and "[Box Rotate]",
        // positions 5 and 6, start without a parameter; LinkParameter can give them one by name
        // later.
        Parameters_cls* params[8] = {mpCTimeCtrl != nullptr ? &mpCTimeCtrl->mCTimeRemap : nullptr,
                                     camera != nullptr ? &camera->mCCamPos : nullptr,
                                     camera != nullptr ? &camera->mCCamRotYPR : nullptr,
                                     camera != nullptr ? &camera->mCAncPos : nullptr,
                                     stereo != nullptr ? &stereo->mCDistanceOfEyes : nullptr,
                                     nullptr,
                                     nullptr,
                                     slots != nullptr ? &slots->mCBaseAlpha : nullptr};
        for (int i = 0; i < 8; ++i)
            AddFixedRow(kFixedRows[i], params[i]);
    }

    // The box works as a menu of hidden rows with "Panel" as its caption. The entry "dummy" lasts
    // until FillItemChoice first clears the list.
    mpCComboBoxVis = new wxComboBox(this, wxID_ANY, wxT("Panel"), wxDefaultPosition, wxSize(73, 22), 1,
                                    std::vector<wxString>{wxT("dummy")}.data(), wxCB_DROPDOWN);
    mpCComboBoxVis->SetToolTip(_("Show Item on Time Line"));
    SkipDropButtonOnTab(mpCComboBoxVis);
    mpCComboBoxVis->Bind(wxEVT_COMBOBOX, &DF3SeqGUI_cls::OnComboBoxVis, this);

    mpCTLPanelMemory = new TLPanelMemory_cls(slots, slots != nullptr ? slots->GetPDF3Seq(0) : nullptr,
                                             slots != nullptr ? slots->GetPDF3Seq(1) : nullptr, this, wxID_ANY,
                                             wxDefaultPosition, wxSize(-1, 22));
    // The starting numbers 0 and 99 stand until the first UpdateDisplay with a clock replaces
    // them.
    mpCTextCurrentFrame = new AtoiTextCtrl_cls(this, wxID_ANY, 0, wxDefaultPosition, wxSize(37, -1));
    mpCTextCurrentFrame->SetToolTip(CatalogText("Scene Length Tip",
                                                "The frame shown: type a frame number and press Enter to go to "
                                                "it. The box beside it shows the last frame of the scene."));
    Bind(wxEVT_CHAR, &DF3SeqGUI_cls::OnCurrentIndex, this, mpCTextCurrentFrame->GetId());
    mpCTextMaxFrame = new AtoiTextCtrl_cls(this, wxID_ANY, 99, wxDefaultPosition, wxSize(36, -1));
    mpCTextMaxFrame->Enable(false);
    mpCTLPanelTics = new TLPanelTics_cls(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 12));

    auto* column = new wxBoxSizer(wxVERTICAL);
    // Each bar is a head, a strip that takes the remaining width, and an empty tail. Heads and
    // tails are kept as members because AlignStripColumns sets their widths later, when the width
    // of the row heads and the room of the scroll bar are known.
    for (wxBoxSizer*& head : mpCHeadSizer)
        head = new wxBoxSizer(wxHORIZONTAL);
    auto* bar1 = new wxBoxSizer(wxHORIZONTAL);
    mpCHeadSizer[0]->Add(mpCZoomOut, 0, wxALIGN_CENTER_VERTICAL);
    mpCHeadSizer[0]->Add(mpCZoomIn, 0, wxALIGN_CENTER_VERTICAL);
    bar1->Add(mpCHeadSizer[0], 0, wxEXPAND);
    bar1->Add(mpCTLPanelAA, 1);
    // Adds an empty spacer and keeps its sizer item; the width comes from AlignStripColumns.
    mpCTailItem[0] = bar1->Add(0, 0);
    auto* bar2 = new wxBoxSizer(wxHORIZONTAL);
    mpCHeadSizer[1]->Add(mpCTextCurrentFrame, 0);
    mpCHeadSizer[1]->Add(mpCTextMaxFrame, 0);
    bar2->Add(mpCHeadSizer[1], 0, wxEXPAND);
    bar2->Add(mpCTLPanelTics, 1, wxEXPAND);
    mpCTailItem[1] = bar2->Add(0, 0);
    auto* bar3 = new wxBoxSizer(wxHORIZONTAL);
    mpCHeadSizer[2]->Add(mpCComboBoxVis, 0);
    bar3->Add(mpCHeadSizer[2], 0, wxEXPAND);
    bar3->Add(mpCTLPanelMemory, 1);
    mpCTailItem[2] = bar3->Add(0, 0);
    column->Add(bar1, 0, wxEXPAND);
    column->Add(bar2, 0, wxEXPAND);
    column->Add(bar3, 0, wxEXPAND);
    mpCParametersPanelList->UpdatePanelLayout();
    column->Add(mpCScrollWindow, 1, wxEXPAND);
    // One pixel per scroll unit vertically and no horizontal scrolling, so the view positions
    // saved and restored elsewhere here are pixels.
    mpCScrollWindow->SetScrollRate(0, 1);
    const int scrollBar = FontProvider_cls::GetScrollBarWidth();
    // The height of 48 keeps a piece of the list visible when the window is made small.
    mpCScrollWindow->SetMinSize(wxSize(scrollBar, 48));
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(column, 1, wxEXPAND);
    SetSizer(top);
    Fit();

    // Rows whose activation also selects their item in the GL view. Just * and ? are wildcards for
    // wxString::Matches, so the brackets stand for themselves: "[Light]*" takes any tag that
    // starts with "[Light]", "[Cam XYZ]" that one tag alone.
    for (const wxChar* pattern : {wxT("[Light]*"), wxT("[HSpot]*"), wxT("[Anc XYZ]"), wxT("[Cam XYZ]"),
                                  wxT("[Cam YPR]"), wxT("[Box Size]"), wxT("[Box Rotate]")})
        mVStrSelectPattern.push_back(pattern);
    // These words are compared in translated form, in the language in force when the panel is
    // built.
    for (const char* word : {"Clipping", "Density Curve", "Object", "DiffObject"})
        mVStrSelectPattern.push_back(wxString::Format(wxT("%s*"), wxGetTranslation(word)));
    mTimeChanged = 0;

    Bind(wxEVT_PAINT, &DF3SeqGUI_cls::OnPaint, this);
    Bind(wxEVT_SIZE, &DF3SeqGUI_cls::OnSize, this);
    Bind(wxEVT_KEY_DOWN, &DF3SeqGUI_cls::OnKeyDown, this);
    BindMouseEvents(this, &DF3SeqGUI_cls::OnMouse);
    // The event is not skipped, so the scrolled window does not add its own wheel scrolling to
    // this one.
    mpCScrollWindow->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) { ScrollByWheel(event); });
    mpCScrollWindow->Bind(wxEVT_SIZE, &DF3SeqGUI_cls::OnScrollWindowSize, this);
}

// Each link is cleared only while it still names this panel: a panel built later may have taken it
// over, and that link has to survive.
DF3SeqGUI_cls::~DF3SeqGUI_cls()
{
    if (FilterBase_cls::mspCDF3SeqGUI == this)
        FilterBase_cls::mspCDF3SeqGUI = nullptr;
    if (ParametersPanel_cls::mspCDF3SeqGUILink == this)
        ParametersPanel_cls::mspCDF3SeqGUILink = nullptr;
}

// Fixed rows start hidden, in the flag as well as in the window, and are brought up by ShowItem.
// The flag is cleared before the row is made, so the row never meets a parameter marked as shown.
void DF3SeqGUI_cls::AddFixedRow(const wxString& tag, Parameters_cls* param)
{
    if (param != nullptr)
        param->mCShow.mValue = false;
    ParametersPanel_cls* row = mpCParametersPanelList->Add(param, tag);
    row->Show(false);
}

void DF3SeqGUI_cls::SetValueInt(AtoiTextCtrl_cls* box, int value)
{
    // The box stands for the frame the clock holds: a number typed and
    // taken over by Tab or the focus loss moves the clock whenever it
    // differs from that frame, also when it is the one shown before.
    if (!box->TypedOverTaken())
        box->mLastValue = value;
    // A frame number being typed stays until Enter, Tab or the focus loss
    // takes it over; the refresh after that shows the frame the clock
    // holds.
    if (box->IsBeingEdited())
        return;
    // Written only when the text differs, which leaves the caret and the selection alone on the
    // many refreshes that change nothing. ChangeValue, unlike SetValue, sends no text event.
    const wxString text = CLocale_cls::FormatWX("%d", value);
    if (box->GetValue() != text)
        box->ChangeValue(text);
}

// ---------------------------------------------------------------------------
// refresh

void DF3SeqGUI_cls::NoteCall(const wxString& call)
{
    // A full log loses its older half in one go, so the shifting of entries is paid once in many
    // calls and not on each one.
    if (mVStrCallLog.size() >= kCallLogMax)
        mVStrCallLog.erase(mVStrCallLog.begin(), mVStrCallLog.begin() + kCallLogMax / 2);
    mVStrCallLog.push_back(call);
}

// Brings boxes, snapping marks, rows and strips up to the state of the clock. Without a clock the
// boxes and marks keep what they had. Pass true only when the time itself moved: that also asks
// the top level window for a refresh, which is handled before this call returns.
void DF3SeqGUI_cls::UpdateDisplay(bool timeChanged)
{
    NoteCall(wxString::Format(wxT("UpdateDisplay(%d)"), timeChanged ? 1 : 0));
    if (mpCTimeCtrl != nullptr) {
        SetValueInt(mpCTextCurrentFrame, mpCTimeCtrl->mCurrentFrame);
        SetValueInt(mpCTextMaxFrame, mpCTimeCtrl->mCMaxFrame.mValue);
        // The marks are shared by the time line strips and built anew each time: emptied, handed
        // to the rows, then given the current frame. Doing this before the rows are updated lets
        // them work with the new marks.
        mpCTimeCtrl->EmptySnippingTag();
        std::vector<bool>& tags = TimeLinePanel_cls::msVBSnippingTag;
        mpCParametersPanelList->SetSnippingTag(tags, mpCTimeCtrl->GetMaxFrame());
        const int cur = mpCTimeCtrl->mCurrentFrame;
        // The marks may cover fewer frames than the clock has reached: with 100 of them, frame 99
        // can be marked and frame 100 is passed over.
        if (cur >= 0 && static_cast<size_t>(cur) < tags.size())
            tags[static_cast<size_t>(cur)] = true;
    }
    mpCParametersPanelList->UpdateDisplay();
    mpCTLPanelMemory->Refresh(false);
    mpCTLPanelTics->Refresh(false);
    mpCTLPanelAA->Refresh();
    // Puts the caption back after a pick or after typing in the box.
    if (mpCComboBoxVis->GetValue() != wxT("Panel"))
        mpCComboBoxVis->ChangeValue(wxT("Panel"));
    if (timeChanged) {
        mTimeChanged = 1;
        SendToTopLevel(ID_MENU_REFRESH);
    }
}

void DF3SeqGUI_cls::OnPaint(wxPaintEvent& event)
{
    // Children draw themselves; the refresh of their data is UpdateDisplay's.
    event.Skip();
}

void DF3SeqGUI_cls::OnSize(wxSizeEvent& event)
{
    // Lets the toolkit's own size handling run, which calls Layout for a window with a sizer and
    // so aligns the columns too.
    event.Skip();
}

// ---------------------------------------------------------------------------
// layout

void DF3SeqGUI_cls::UpdatePanelLayout()
{
    NoteCall(wxT("UpdatePanelLayout"));
    Freeze();
    int x = 0;
    int y = 0;
    // Child positions in a scrolled window include the scroll offset, so the list is laid out from
    // the top and the old offset put back after it. If the list became too short for that offset,
    // the toolkit stops at the end.
    mpCScrollWindow->GetViewStart(&x, &y);
    mpCScrollWindow->Scroll(0, 0);
    mpCParametersPanelList->UpdatePanelLayout();
    RechckSize();
    mpCScrollWindow->Scroll(0, y);
    Thaw();
    Layout();
    SendMenuEventToTop(this, ID_MENU_LAYOUT_CHANGED);
}

// Gives all heads the widest width any of them needs, and all tails the room of the scroll bar.
// Build asks for 73 pixels in each bar head (36 + 37, 37 + 36 and 73), so row heads of 90 widen
// the bars to 90, while row heads of 60 are themselves widened to 73.
void DF3SeqGUI_cls::AlignStripColumns()
{
    // Layout is virtual and may run before Build has made the bars.
    if (mpCHeadSizer[0] == nullptr)
        return;
    // The heads' own needs, not what the last alignment gave them: a list
    // refilled with shorter names lets the strips widen again.
    int head = mpCParametersPanelList->GetHeadWidth();
    for (wxBoxSizer* sizer : mpCHeadSizer) {
        sizer->SetMinSize(0, -1);
        head = std::max(head, sizer->CalcMin().GetWidth());
    }
    for (wxBoxSizer* sizer : mpCHeadSizer)
        sizer->SetMinSize(head, -1);
    mpCParametersPanelList->SetHeadWidth(head);
    const int scrollBar = GetScrollBarRoom();
    for (wxSizerItem* tail : mpCTailItem)
        tail->SetMinSize(scrollBar, 0);
}

// The minimum widths must be set before the sizers share out the space, so the alignment is tied
// to Layout itself and no caller has to remember it.
bool DF3SeqGUI_cls::Layout()
{
    AlignStripColumns();
    return wxPanel::Layout();
}

void DF3SeqGUI_cls::HidePanel()
{
    NoteCall(wxT("HidePanel"));
    mpCParametersPanelList->HidePanel();
    UpdatePanelLayout();
}

void DF3SeqGUI_cls::RechckSize()
{
    // The rows span exactly the scrolled window's client width, never their
    // own best width: the bars above end where the client area ends, so a
    // wider list would put its frames right of the ruler's.
    const int height = mpCParametersPanelList->GetBestSize().GetHeight();
    const int width = mpCScrollWindow->GetClientSize().GetWidth();
    mpCParametersPanelList->SetSize(0, mpCParametersPanelList->GetPosition().y, width, height);
    // Inside the scrolled window the toolkit reports the new size late or
    // not at all: the rows and their strips are laid out here, at once.
    mpCParametersPanelList->LayoutRows();
    // The virtual height sets the scroll range. A change of it can show or hide the scroll bar,
    // which changes the client width and leads back here through OnScrollWindowSize.
    mpCScrollWindow->SetVirtualSize(width, height);
}

// The window has no border, so outer width less client width is the scroll bar: 500 less 485 gives
// 15, and an overlay bar gives 0.
int DF3SeqGUI_cls::GetScrollBarRoom() const
{
    return std::max(0, mpCScrollWindow->GetSize().GetWidth() - mpCScrollWindow->GetClientSize().GetWidth());
}

void DF3SeqGUI_cls::OnScrollWindowSize(wxSizeEvent& event)
{
    // The client area changes whenever the window is resized, the sash
    // moves, rows come or go, and whenever the toolkit shows, hides or
    // narrows the scroll bar (an overlay bar takes no room until it is
    // needed): each time the rows take the new width, and the bars' tails
    // the bar's new room, so that every strip keeps spanning the same
    // columns.
    event.Skip();
    // Fitting the rows or the tails can resize the scrolled window and raise this event again from
    // within; the flag ends that recursion at the first level.
    if (mbFittingRows)
        return;
    mbFittingRows = true;
    RechckSize();
    // The bars are laid out again only when the room of the scroll bar differs from what the tails
    // were given. Layout makes the two equal, so the next event finds nothing to do.
    if (mpCTailItem[0] != nullptr && mpCTailItem[0]->GetMinSize().GetWidth() != GetScrollBarRoom())
        Layout();
    mbFittingRows = false;
}

// ---------------------------------------------------------------------------
// showing and hiding rows

void DF3SeqGUI_cls::ShowItem(const wxString& text, bool show)
{
    NoteCall(wxString::Format(wxT("ShowItem(%s,%d)"), text, show ? 1 : 0));
    if (ParametersPanel_cls* row = mpCParametersPanelList->GetPPanel(text)) {
        row->Show(show);
        // The flag follows at once: while a project is read the flags are
        // kept until its end, and a row shown or hidden meanwhile (the time
        // remap's, as the remap is read) is in the state the read chose.
        if (row->mpCParam != nullptr)
            row->mpCParam->mCShow.mValue = show;
        // The size event is queued, not sent, so it is handled after the present event is done and
        // the new layout stands.
        wxSizeEvent size(GetSize(), GetId());
        size.SetEventObject(this);
        GetEventHandler()->AddPendingEvent(size);
    }
    UpdatePanelLayout();
    UpdateItemsVisivility();
    // The panel is now too low for its content, so the top level window is asked for a refresh.
    if (GetClientSize().GetHeight() < GetBestSize().GetHeight())
        SendMenuEventToTop(this, ID_MENU_REFRESH);
}

void DF3SeqGUI_cls::UpdateItemsVisivility()
{
    NoteCall(wxT("UpdateItemsVisivility"));
    FillItemChoice();
    SendToTopLevel(ID_MENU_LAYOUT_CHANGED);
}

// Lists the rows that are hidden now. With none hidden, the caption itself becomes the one entry,
// so the drop-down list is never empty. Clear empties the text as well, which is why the caption
// is written last.
void DF3SeqGUI_cls::FillItemChoice()
{
    mpCComboBoxVis->Clear();
    for (const wxString& name : mpCParametersPanelList->GetInvisibleItems())
        mpCComboBoxVis->Append(name);
    if (mpCComboBoxVis->GetCount() == 0)
        mpCComboBoxVis->Append(wxT("Panel"));
    mpCComboBoxVis->ChangeValue(wxT("Panel"));
}

void DF3SeqGUI_cls::UpdatePanelsBitmapState()
{
    NoteCall(wxT("UpdatePanelsBitmapState"));
    mpCParametersPanelList->UpdateBitmapPanels();
    UpdateItemsVisivility();
}

// Starts the reading of a project: from here the show flags are kept as read, and the rows follow
// them in UpdatePanelsAfterRead, which has to be called when the read ends.
void DF3SeqGUI_cls::BeginRead()
{
    mpCParametersPanelList->mbKeepShowFlags = true;
}

void DF3SeqGUI_cls::UpdatePanelsAfterRead()
{
    // The costly layout is done only when the list reports a change; the row bitmaps and the
    // choice of hidden rows are refreshed in either case.
    if (mpCParametersPanelList->ShowRowsAsTheirParameters())
        UpdatePanelLayout();
    UpdatePanelsBitmapState();
}

void DF3SeqGUI_cls::OnComboBoxVis(wxCommandEvent& /*event*/)
{
    ShowItem(mpCComboBoxVis->GetValue(), true);
}

// ---------------------------------------------------------------------------
// activation

bool DF3SeqGUI_cls::MatchPattern(const wxString& tag, const wxString& pattern)
{
    return tag.Matches(pattern);
}

// Activates the row of that tag, then the filter of the same tag, then the item in the GL view.
// With alone the other rows are deactivated first; with noFilterSelect the filter controller is
// left out. An unknown tag returns before anything is deactivated, so the present activation
// stays.
void DF3SeqGUI_cls::ActivatePanel(const wxString& tag, bool alone, bool noFilterSelect)
{
    NoteCall(
        wxString::Format(wxT("ActivatePanel(%s,%d,%d)"), tag, alone ? 1 : 0, noFilterSelect ? 1 : 0));
    ParametersPanelList_cls* list = mpCParametersPanelList;
    const unsigned int index = list->GetIndexFromTag(tag);
    if (index == ParametersPanelList_cls::kNotFound)
        return;
    if (alone)
        list->DeactivateAllPanel(true);
    list->Activate(index);
    if (!noFilterSelect && mspCFilterCtrlLink != nullptr)
        mspCFilterCtrlLink->SelectFilter(tag, alone, true);
    // The list is asked again instead of reusing tag, so the GL view follows the row that is
    // active after the filter call.
    const wxString active = list->GetTagActivated();
    ParametersPanel_cls* row = list->GetPPanelActivated();
    // Stops at the first pattern that fits, so a tag matching several of them selects its item
    // once.
    for (const wxString& pattern : mVStrSelectPattern) {
        if (row != nullptr && MatchPattern(active, pattern)) {
            MainGLCanvas_cls::SelectItem(row->mpCParam);
            break;
        }
    }
}

void DF3SeqGUI_cls::DeactivateAllPanel(bool clear)
{
    mpCParametersPanelList->DeactivateAllPanel(clear);
}

bool DF3SeqGUI_cls::IsPanelActive(const wxString& text) const
{
    return mpCParametersPanelList->IsActive(text);
}

void DF3SeqGUI_cls::ConnectMouseEvent()
{
    // Leaves an entry in the call log and nothing more: the mouse is already bound in Build.
    NoteCall(wxT("ConnectMouseEvent"));
}

void DF3SeqGUI_cls::OnActivatePanel(wxMouseEvent& event)
{
    ActivateFromStrip(event.GetId(), event.ShiftDown());
}

// Turns a click on a strip into an activation. Without Shift the row is activated alone; with
// Shift ActivatePanel leaves out its own deactivation of the others. An id that belongs to no row
// ends with all rows deactivated and the focus on this window.
void DF3SeqGUI_cls::ActivateFromStrip(int stripId, bool shift)
{
    ParametersPanelList_cls* list = mpCParametersPanelList;
    const unsigned int index = list->GetIndexFromID(stripId);
    list->DeactivateAllPanel(false);
    if (index != ParametersPanelList_cls::kNotFound) {
        ActivatePanel(list->GetStrTag(index), !shift, false);
        // The keys of the row (Delete, copy, cut, paste) are the strip's;
        // every other key goes up from there to this window.
        list->GetPPanel(index)->mpCTimeLinePanel->SetFocus();
    } else {
        SetFocus();
    }
}

void DF3SeqGUI_cls::LinkParameter(const wxString& name, Parameters_cls* param)
{
    // Goes on after a match, so all rows of that name get the parameter. The comparison is with
    // the row's name, while ActivatePanel looks a row up by its tag.
    for (ParametersPanel_cls* row : mpCParametersPanelList->mVpCPanel) {
        if (row->GetStrName() == name)
            row->LinkParameter(param);
    }
    UpdateDisplay(false);
}

// ---------------------------------------------------------------------------
// forwarders

void DF3SeqGUI_cls::SelectKeyFrame(double t, double tolerance)
{
    mpCParametersPanelList->SelectKeyFrame(t, tolerance);
}

void DF3SeqGUI_cls::DeleteKeyFrame(double t)
{
    mpCParametersPanelList->DeleteKeyFrame(t);
}

void DF3SeqGUI_cls::SetTimeDependent(bool on)
{
    mpCParametersPanelList->SetTimeDependent(on);
}

void DF3SeqGUI_cls::SetVisibility(bool on)
{
    mpCParametersPanelList->SetVisibility(on);
}

// ---------------------------------------------------------------------------
// input

void DF3SeqGUI_cls::ScrollByWheel(const wxMouseEvent& event)
{
    const int delta = event.GetWheelDelta();
    // A wheel delta of zero would divide by zero below, and a horizontal wheel has nothing to move
    // here.
    if (delta == 0 || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL)
        return;
    // The number of notches, with fractions: a rotation of 120 at a delta of 120 is 1, a fine
    // wheel reporting 30 gives 0.25 and scrolls a quarter as far. Turning the wheel forward is
    // positive and must lower the view start, hence the subtraction; -1 leaves the horizontal
    // position alone.
    const float r = static_cast<float>(event.GetWheelRotation()) / static_cast<float>(delta);
    int x = 0;
    int y = 0;
    mpCScrollWindow->GetViewStart(&x, &y);
    int ppuX = 0;
    int ppuY = 1;
    mpCScrollWindow->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    mpCScrollWindow->Scroll(-1, static_cast<int>(y - r * kWheelPixels * std::max(ppuY, 1)));
}

void DF3SeqGUI_cls::OnMouse(wxMouseEvent& event)
{
    if (event.GetEventType() == wxEVT_MOUSEWHEEL)
        ScrollByWheel(event);
    else if ((event.LeftDown() || event.RightDown()) &&
             mpCParametersPanelList->GetIndexFromID(event.GetId()) != ParametersPanelList_cls::kNotFound)
        OnActivatePanel(event);
    // Skipped in all cases, so the default handling, such as setting the focus, still takes place.
    event.Skip();
}

// Passes the key on to the top level window. It is not skipped, so the toolkit makes no character
// event from it here.
void DF3SeqGUI_cls::OnKeyDown(wxKeyEvent& event)
{
    if (wxWindow* top = wxGetTopLevelParent(this))
        WidgetCommon_cls::SendKeyEvent(top, event);
}

void DF3SeqGUI_cls::OnZoomIn(wxMouseEvent& /*event*/)
{
    if (mpCTimeCtrl == nullptr)
        return;
    mpCTimeCtrl->ZoomIn();
    // False, because a zoom is no change of the current frame.
    mpCTimeCtrl->UpdateDF3SeqGUI(false);
}

void DF3SeqGUI_cls::OnZoomOut(wxMouseEvent& /*event*/)
{
    if (mpCTimeCtrl == nullptr)
        return;
    mpCTimeCtrl->ZoomOut();
    mpCTimeCtrl->UpdateDF3SeqGUI(false);
}

void DF3SeqGUI_cls::OnCurrentIndex(wxKeyEvent& event)
{
    // Other keys are skipped so that the box can take them as typing.
    if (event.GetKeyCode() != WXK_RETURN || mpCTimeCtrl == nullptr) {
        event.Skip();
        return;
    }
    const int value = mpCTextCurrentFrame->GetValueNumber();
    // Marks the typed text as taken over before the refresh; otherwise SetValueInt would still see
    // a box being edited and leave it as it is.
    mpCTextCurrentFrame->NoteTextRead();
    // Negative input is raised to 0 before the cast: -5 would otherwise become a huge unsigned
    // frame number. No upper limit is applied here.
    mpCTimeCtrl->SetIndex(static_cast<unsigned int>(std::max(value, 0)));
    mpCTimeCtrl->UpdateDF3SeqGUI(true);
}

// Handled at once by the top level window's own handler, without passing the parents between, so
// its work is done when this returns. A panel outside any top level window sends nothing.
void DF3SeqGUI_cls::SendToTopLevel(int id)
{
    wxWindow* top = wxGetTopLevelParent(this);
    if (top == nullptr)
        return;
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(this);
    top->GetEventHandler()->ProcessEvent(event);
}

namespace {
// The value is not used; its initialiser fills the pointers at program start, before a panel
// exists. Initialisers of globals in other sources must not count on them, since the order between
// sources is not fixed. The functions take the panel or list as given, so the caller must pass a
// live one.
const bool gAnimationSeamInstalledByDF3SeqGUI = [] {
    AnimationSeam_cls::mspFnUpdateTimeLine = [](DF3SeqGUI_cls* gui, bool timeChanged) {
        gui->UpdateDisplay(timeChanged);
    };
    AnimationSeam_cls::mspFnShowTimeLineItem = [](DF3SeqGUI_cls* gui, const wxString& text, bool show) {
        gui->ShowItem(text, show);
    };
    AnimationSeam_cls::mspFnUpdateItemsVisibility = [](DF3SeqGUI_cls* gui) { gui->UpdateItemsVisivility(); };
    AnimationSeam_cls::mspFnUpdateRowsBitmapState = [](DF3SeqGUI_cls* gui) { gui->UpdatePanelsBitmapState(); };
    // Changes the frame box alone, without refreshing the rows, and follows SetValueInt in leaving
    // a number that is being typed.
    AnimationSeam_cls::mspFnShowCurrentFrame = [](DF3SeqGUI_cls* gui, int frame) {
        if (gui->mpCTextCurrentFrame != nullptr)
            DF3SeqGUI_cls::SetValueInt(gui->mpCTextCurrentFrame, frame);
    };
    AnimationSeam_cls::mspFnRowList = [](DF3SeqGUI_cls* gui) { return gui->mpCParametersPanelList; };
    AnimationSeam_cls::mspFnActivateRow = [](DF3SeqGUI_cls* gui, const wxString& tag, bool alone,
                                             bool noFilterSelect) {
        gui->ActivatePanel(tag, alone, noFilterSelect);
    };
    AnimationSeam_cls::mspFnDeactivateRows = [](DF3SeqGUI_cls* gui, bool clear) { gui->DeactivateAllPanel(clear); };
    AnimationSeam_cls::mspFnUpdateRowLayout = [](DF3SeqGUI_cls* gui) { gui->UpdatePanelLayout(); };
    AnimationSeam_cls::mspFnConnectMouse = [](DF3SeqGUI_cls* gui) { gui->ConnectMouseEvent(); };
    // Only repaints the window; the data behind it is brought up to date by mspFnUpdateTimeLine.
    AnimationSeam_cls::mspFnRefreshTimeLine = [](DF3SeqGUI_cls* gui) { gui->Refresh(); };

    AnimationSeam_cls::mspFnAddRow = [](ParametersPanelList_cls* rows, Parameters_cls* param,
                                        const wxString& tag) { return rows->Add(param, tag); };
    AnimationSeam_cls::mspFnRemoveRow = [](ParametersPanelList_cls* rows, const wxString& name) {
        rows->Remove(name);
    };
    AnimationSeam_cls::mspFnRemoveRowPanel = [](ParametersPanelList_cls* rows, ParametersPanel_cls* row) {
        rows->RemovePanel(row);
    };
    AnimationSeam_cls::mspFnRetagRow = [](ParametersPanelList_cls* rows, const wxString& oldName,
                                          const wxString& newName) { rows->Rename(oldName, newName); };
    AnimationSeam_cls::mspFnReconnectRow = [](ParametersPanelList_cls* rows, const wxString& name,
                                              Parameters_cls* param) { rows->Reconnect(name, param); };
    AnimationSeam_cls::mspFnActivateRowIn = [](ParametersPanelList_cls* rows, const wxString& name) {
        rows->Activate(name);
    };
    AnimationSeam_cls::mspFnDeactivateAllRows = [](ParametersPanelList_cls* rows, bool clear) {
        rows->DeactivateAllPanel(clear);
    };
    AnimationSeam_cls::mspFnHideRows = [](ParametersPanelList_cls* rows) { rows->HidePanel(); };
    AnimationSeam_cls::mspFnRemapKeys = [](ParametersPanelList_cls* rows, double factor,
                                           std::vector<const Parameters_cls*>& moved) {
        rows->RemapKeys(factor, moved);
    };

    // A text counts as taken when it equals the tag or the name of a row, since rows are looked up
    // by both. The row passed as except is left out, so a row being renamed does not collide with
    // itself; null checks all rows.
    AnimationSeam_cls::mspFnRowTextTaken = [](ParametersPanelList_cls* rows, const wxString& text,
                                              const ParametersPanel_cls* except) {
        for (unsigned int i = 0; i < rows->GetCount(); ++i) {
            const ParametersPanel_cls* row = rows->GetPPanel(i);
            if (row != except && (rows->GetStrTag(i) == text || row->GetStrName() == text))
                return true;
        }
        return false;
    };
    AnimationSeam_cls::mspFnRenameRow = [](ParametersPanel_cls* row, const wxString& name) { row->SetStrName(name); };
    AnimationSeam_cls::mspFnOpenKeyDialog = [](ParametersPanel_cls* row, int dx, int dy, const wxPoint& origin) {
        if (row->mpCTimeLinePanel != nullptr)
            row->mpCTimeLinePanel->CreateKeyDLG(dx, dy, origin);
    };
    return true;
}();
} // namespace
