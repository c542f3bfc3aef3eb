/*
 * Keeps the time line's rows and carries out the actions that reach across several of them. Row
 * pointers and tags sit in two parallel vectors, so one index means the same row in both, and Add
 * and RemovePanel change both along with the sizer. Key operations walk the rows, pick the
 * selected ones and pass the work to the row's parameter or strip. Lookups by text share one
 * search. After rows are added, removed, shown or hidden, a layout pass has to follow;
 * UpdatePanelLayout also posts a size event to the time-line window, which receives the list's
 * mouse and key events as well.
 */
#include "timeline/clsParametersPanelList.h"

#include <algorithm>

#include <wx/sizer.h>

#include "animation/clsParameters.h"
#include "base/clsUndoManager.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsTLPanel.h"
#include "timeline/clsTimeLinePanel.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsWidgetCommon.h"

ParametersPanelList_cls::ParametersPanelList_cls(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      mpCSizer(new wxBoxSizer(wxVERTICAL))
{
    // The panel owns the sizer from here on; the rows are child windows, so the toolkit destroys
    // those still present together with the list.
    SetSizer(mpCSizer);
    BindMouseEvents(this, &ParametersPanelList_cls::OnMouse);
    Bind(wxEVT_KEY_DOWN, &ParametersPanelList_cls::OnKeyDown, this);
}

ParametersPanelList_cls::~ParametersPanelList_cls() = default;

ParametersPanel_cls* ParametersPanelList_cls::Add(Parameters_cls* param, const wxString& tag)
{
    // A row without a parameter has no flag to follow and starts out shown.
    const bool show = param == nullptr || param->mCShow.mValue;
    auto* row = new ParametersPanel_cls(param, this, tag, show);
    mVpCPanel.push_back(row);
    mVStrTag.push_back(tag);
    // In the sizer at once, so that a row is never drawn over another; the
    // caller's layout pass places it.
    mpCSizer->Add(row, 0, wxEXPAND);
    return row;
}

// A pointer that is not in the list is ignored; until that is settled it is only compared, not
// dereferenced.
void ParametersPanelList_cls::RemovePanel(ParametersPanel_cls* row)
{
    const auto it = std::find(mVpCPanel.begin(), mVpCPanel.end(), row);
    if (it == mVpCPanel.end())
        return;
    // The position is taken before the erase invalidates the iterator. The tag at the same
    // position has to go too, or the tags behind it would belong to the wrong rows.
    const size_t i = static_cast<size_t>(it - mVpCPanel.begin());
    // The selection is dropped while the row can still be read, so the canvas does not keep a
    // parameter that may be freed next. The null test keeps a row without a parameter from
    // matching an empty selection.
    if (MainGLCanvas_cls::mspCSelectedItem != nullptr && MainGLCanvas_cls::mspCSelectedItem == row->mpCParam)
        MainGLCanvas_cls::SelectItem(nullptr);
    // Read now, because the row no longer exists when the choice is refilled.
    const bool hidden = !row->IsShown();
    mpCSizer->Detach(row);
    mVpCPanel.erase(it);
    mVStrTag.erase(mVStrTag.begin() + static_cast<std::ptrdiff_t>(i));
    // Deleted at once: the row's parameter may go right after this.
    delete row;
    // A hidden row was offered in the time line's show-item choice: the
    // choice no longer lists a row that is gone.
    DF3SeqGUI_cls* timeLine = ParametersPanel_cls::mspCDF3SeqGUILink;
    if (hidden && timeLine != nullptr && timeLine->mpCParametersPanelList == this)
        timeLine->FillItemChoice();
}

void ParametersPanelList_cls::Remove(const wxString& name)
{
    // Matches are collected first, since RemovePanel erases from the vector this loop walks. Only
    // the strip's name is compared here, not the tag.
    std::vector<ParametersPanel_cls*> doomed;
    for (ParametersPanel_cls* row : mVpCPanel) {
        if (row->GetStrName() == name)
            doomed.push_back(row);
    }
    for (ParametersPanel_cls* row : doomed)
        RemovePanel(row);
}

void ParametersPanelList_cls::Rename(const wxString& oldName, const wxString& newName)
{
    // The row is looked up before the tags change; a row known by its old tag alone could not be
    // found afterwards. One row gets the new name, while the loop below changes each equal tag.
    if (ParametersPanel_cls* row = GetPPanel(oldName))
        row->SetStrName(newName);
    for (wxString& tag : mVStrTag) {
        if (tag == oldName)
            tag = newName;
    }
}

void ParametersPanelList_cls::Reconnect(const wxString& text, Parameters_cls* param)
{
    if (ParametersPanel_cls* row = GetPPanel(text))
        row->LinkParameter(param);
}

void ParametersPanelList_cls::Activate(unsigned int index, bool /*unused*/)
{
    // An index past the end, kNotFound included in a list of ordinary size, yields null and
    // nothing happens.
    if (ParametersPanel_cls* row = GetPPanel(index))
        row->mpCTimeLinePanel->Activate(true, true);
}

void ParametersPanelList_cls::Activate(const wxString& text, bool /*unused*/)
{
    if (ParametersPanel_cls* row = GetPPanel(text))
        row->mpCTimeLinePanel->Activate(true, true);
}

void ParametersPanelList_cls::DeactivateAllPanel(bool clear)
{
    for (ParametersPanel_cls* row : mVpCPanel)
        row->mpCTimeLinePanel->Activate(false, clear);
    MainGLCanvas_cls::SelectItem(nullptr);
}

void ParametersPanelList_cls::HidePanel()
{
    for (ParametersPanel_cls* row : mVpCPanel) {
        TimeLinePanel_cls* strip = row->mpCTimeLinePanel;
        if (!strip->IsSelected())
            continue;
        // The flags are cleared along with hiding, so that a strip out of sight does not stay
        // selected or active. The gap closes at the next layout pass, which the caller starts.
        strip->mbSelected = false;
        strip->mbActive = false;
        row->Show(false);
    }
    MainGLCanvas_cls::SelectItem(nullptr);
}

// ---------------------------------------------------------------------------
// list-wide key operations

std::function<void()> ParametersPanelList_cls::msFuncCamPosKeyed;

void ParametersPanelList_cls::CamPosKeyed(const Parameters_cls* param)
{
    // Calling an empty std::function throws, hence the last test.
    if (param != nullptr && param->mStrName == wxT("CamPos") && msFuncCamPosKeyed)
        msFuncCamPosKeyed();
}

void ParametersPanelList_cls::SelectKeyFrame(double t, double tolerance)
{
    GCUndoList.OpenBlock();
    for (ParametersPanel_cls* row : mVpCPanel) {
        Parameters_cls* param = row->mpCParam;
        // Rows that already have a key at exactly t are left as they are, so no second key is
        // inserted at that time.
        if (param == nullptr || !row->IsSelected() || param->IsKeyFrame(t, 0.0))
            continue;
        param->InsertKey(t, nullptr);
        CamPosKeyed(param);
        // The index is asked for after the insertion, because a new key can shift the positions of
        // those behind it.
        row->mpCTimeLinePanel->mSelectedKeyIndex = param->SelectKeyFrame(t, tolerance, false, true);
    }
    GCUndoList.CloseBlock();
}

void ParametersPanelList_cls::DeleteKeyFrame(double t)
{
    GCUndoList.OpenBlock();
    for (ParametersPanel_cls* row : mVpCPanel) {
        Parameters_cls* param = row->mpCParam;
        // The zero tolerance limits the deletion to a key at exactly t; selected rows without one
        // are passed over.
        if (param != nullptr && row->IsSelected() && param->IsKeyFrame(t, 0.0))
            param->DeleteKey(t, 0.0);
    }
    GCUndoList.CloseBlock();
}

void ParametersPanelList_cls::SetTimeDependent(bool on)
{
    GCUndoList.OpenBlock();
    for (ParametersPanel_cls* row : mVpCPanel) {
        if (row->mpCParam == nullptr || !row->IsSelected())
            continue;
        row->mpCParam->SetTimeDependent(on, true);
        row->UpdatePanelBitmapState();
    }
    GCUndoList.CloseBlock();
}

void ParametersPanelList_cls::SetVisibility(bool on)
{
    for (ParametersPanel_cls* row : mVpCPanel) {
        if (row->mpCParam == nullptr || !row->IsSelected())
            continue;
        row->mpCParam->mCVisible.mValue = on;
        row->UpdatePanelBitmapState();
    }
}

void ParametersPanelList_cls::DragAllPanel(bool preview, double start, double current)
{
    for (ParametersPanel_cls* row : mVpCPanel) {
        if (row->IsSelected())
            row->mpCTimeLinePanel->SetDragPreview(preview, start, current);
    }
}

void ParametersPanelList_cls::MoveTimeSelectedKeyAllPanel(double offset, TimeLinePanel_cls* except)
{
    for (ParametersPanel_cls* row : mVpCPanel) {
        // The strip given as except is left out, so a caller that has already moved that strip's
        // keys does not shift them twice. With null, no selected row is left out.
        if (row->IsSelected() && row->mpCTimeLinePanel != except)
            row->mpCTimeLinePanel->MoveSelectedKeys(offset);
    }
}

void ParametersPanelList_cls::RemapKeys(double factor, std::vector<const Parameters_cls*>& moved)
{
    // One moved list runs through all the rows and stays with the caller, who can hand it on to
    // further calls.
    for (ParametersPanel_cls* row : mVpCPanel) {
        if (row->mpCParam != nullptr)
            row->mpCParam->RemapKeysOnce(factor, moved);
    }
}

void ParametersPanelList_cls::SetSnippingTag(std::vector<bool>& tags, int maxFrame)
{
    for (ParametersPanel_cls* row : mVpCPanel) {
        if (row->mpCParam != nullptr)
            row->mpCParam->SetSnippingTag(tags, maxFrame);
    }
}

// ---------------------------------------------------------------------------
// layout and display

int ParametersPanelList_cls::GetHeadWidth() const
{
    // Hidden rows count too, so showing one later does not widen the column. Needs of 120, 148 and
    // 131 give 148; an empty list gives 0.
    int width = 0;
    for (const ParametersPanel_cls* row : mVpCPanel)
        width = std::max(width, row->GetHeadWidth());
    return width;
}

void ParametersPanelList_cls::SetHeadWidth(int width)
{
    for (ParametersPanel_cls* row : mVpCPanel)
        row->SetHeadWidth(width);
}

void ParametersPanelList_cls::LayoutRows()
{
    // By the size given, not the client size: the toolkit reports a new
    // client size only once it has allocated the window, which inside the
    // scrolled window can be much later.
    const wxSize size = GetSize();
    // The outer sizer goes first: it gives the rows their sizes, which the loop then uses to place
    // each shown row's own controls.
    mpCSizer->SetDimension(wxPoint(0, 0), size);
    for (ParametersPanel_cls* row : mVpCPanel)
        if (row->IsShown() && row->GetSizer() != nullptr)
            row->GetSizer()->SetDimension(wxPoint(0, 0), row->GetSize());
}

void ParametersPanelList_cls::UpdatePanelLayout()
{
    // Clear(false) detaches the rows without deleting them. Adding them again in vector order
    // makes that order the one on screen.
    mpCSizer->Clear(false);
    for (ParametersPanel_cls* row : mVpCPanel)
        mpCSizer->Add(row, 0, wxEXPAND);
    mpCSizer->Layout();
    FitInside();
    // The width stays and the height becomes what the shown rows need, as the sizer leaves hidden
    // windows out of its minimum.
    SetSize(GetSize().GetWidth(), mpCSizer->GetMinSize().GetHeight());
    if (wxWindow* window = GetTimeLineWindow()) {
        wxSizeEvent size(window->GetSize(), window->GetId());
        size.SetEventObject(window);
        // The event is queued rather than handled here, so the window lays itself out after the
        // current handler has returned.
        window->GetEventHandler()->AddPendingEvent(size);
    }
}

void ParametersPanelList_cls::UpdateDisplay()
{
    for (ParametersPanel_cls* row : mVpCPanel)
        row->UpdateDisplay();
}

void ParametersPanelList_cls::UpdateBitmapPanels()
{
    for (ParametersPanel_cls* row : mVpCPanel)
        row->UpdatePanelBitmapState();
}

// ---------------------------------------------------------------------------
// queries

unsigned int ParametersPanelList_cls::FindIndex(const wxString& text) const
{
    // List order decides, not the kind of match: row 2 found by its strip name wins over row 5
    // found by its tag.
    for (size_t i = 0; i < mVpCPanel.size(); ++i) {
        if (mVStrTag[i] == text || mVpCPanel[i]->GetStrName() == text)
            return static_cast<unsigned int>(i);
    }
    return kNotFound;
}

ParametersPanel_cls* ParametersPanelList_cls::GetPPanel(unsigned int index) const
{
    return index < mVpCPanel.size() ? mVpCPanel[index] : nullptr;
}

ParametersPanel_cls* ParametersPanelList_cls::GetPPanel(const wxString& text) const
{
    return GetPPanel(FindIndex(text));
}

int ParametersPanelList_cls::GetItemId(unsigned int index) const
{
    // There is no range check, so index must be below GetCount().
    return mVpCPanel[index]->mpCTimeLinePanel->GetId();
}

unsigned int ParametersPanelList_cls::GetIndexFromID(int id) const
{
    // The id compared is that of the strip inside the row, the same one GetItemId returns, not the
    // row's own.
    for (size_t i = 0; i < mVpCPanel.size(); ++i) {
        if (mVpCPanel[i]->mpCTimeLinePanel->GetId() == id)
            return static_cast<unsigned int>(i);
    }
    return kNotFound;
}

unsigned int ParametersPanelList_cls::GetIndexFromTag(const wxString& tag) const
{
    for (size_t i = 0; i < mVStrTag.size(); ++i) {
        if (mVStrTag[i] == tag)
            return static_cast<unsigned int>(i);
    }
    return kNotFound;
}

wxString ParametersPanelList_cls::GetTagActivated() const
{
    for (size_t i = 0; i < mVpCPanel.size(); ++i) {
        if (mVpCPanel[i]->IsActive())
            return mVStrTag[i];
    }
    // An empty string means that no row is active.
    return wxString();
}

ParametersPanel_cls* ParametersPanelList_cls::GetPPanelActivated() const
{
    for (ParametersPanel_cls* row : mVpCPanel) {
        if (row->IsActive())
            return row;
    }
    return nullptr;
}

bool ParametersPanelList_cls::IsActive(const wxString& text) const
{
    const ParametersPanel_cls* row = GetPPanel(text);
    return row != nullptr && row->IsActive();
}

std::vector<wxString> ParametersPanelList_cls::GetInvisibleItems()
{
    std::vector<wxString> names;
    for (ParametersPanel_cls* row : mVpCPanel) {
        Parameters_cls* param = row->mpCParam;
        if (param == nullptr)
            continue;
        // This query also writes: the flags follow the rows here unless they are being kept.
        // IsShown reads the row's own state, so a hidden time-line window does not make its rows
        // count as hidden.
        if (!mbKeepShowFlags)
            param->mCShow.mValue = row->IsShown();
        if (param->mCSelectable.mValue && !row->IsShown())
            names.push_back(row->GetStrName());
    }
    return names;
}

bool ParametersPanelList_cls::ShowRowsAsTheirParameters()
{
    // Cleared before the rows are compared, so the next GetInvisibleItems writes the flags again,
    // by then from rows that agree with them.
    mbKeepShowFlags = false;
    bool changed = false;
    for (ParametersPanel_cls* row : mVpCPanel) {
        const Parameters_cls* param = row->mpCParam;
        if (param == nullptr || row->IsShown() == param->mCShow.mValue)
            continue;
        row->Show(param->mCShow.mValue);
        changed = true;
    }
    // No layout is done here; the result tells the caller whether one is needed.
    return changed;
}

// ---------------------------------------------------------------------------
// events

wxWindow* ParametersPanelList_cls::GetTimeLineWindow() const
{
    // The list lies in the window's scrolled area.
    for (wxWindow* w = GetParent(); w != nullptr; w = w->GetParent()) {
        if (dynamic_cast<DF3SeqGUI_cls*>(w) != nullptr)
            return w;
    }
    // Without such an ancestor the direct parent receives the events.
    return GetParent();
}

void ParametersPanelList_cls::OnMouse(wxMouseEvent& event)
{
    if (wxWindow* window = GetTimeLineWindow())
        WidgetCommon_cls::SendMouseEvent(window, event);
    // Skipped so that the panel's default mouse handling still runs.
    event.Skip();
}

void ParametersPanelList_cls::OnKeyDown(wxKeyEvent& event)
{
    // Not skipped, so the key press ends here for the list and is handled by the window.
    if (wxWindow* window = GetTimeLineWindow())
        WidgetCommon_cls::SendKeyEvent(window, event);
}
