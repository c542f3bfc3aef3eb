// The time-line window, the lower pane of the main window: the scene time
// and every animated parameter of the scene as a row with its key frames.
// From top to bottom: the zoom buttons and the active-area strip; the
// current- and max-frame boxes and the tick ruler; the show-item choice and
// the load-state strip; the scrolled list of rows.
//
// Every call of the window's public operations is also noted in
// mVStrCallLog, in order, so that the window's users can be followed. The
// note keeps the latest calls only: playback updates the window every frame.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/string.h>

#include "widgets/clsAtoiTextCtrl.h"
#include "widgets/clsWidgetCommon.h"

class BitmapPanel_cls;
class CameraPath_cls;
class DF3SeqCtrl_cls;
class FilterCtrl_cls;
class Parameters_cls;
class ParametersPanelList_cls;
class TLPanelAA_cls;
class TLPanelMemory_cls;
class TLPanelTics_cls;
class TimeCtrl_cls;
class wxBoxSizer;
class wxComboBox;
class wxSizerItem;
class wxScrolledWindow;
class wxTextCtrl;

class DF3SeqGUI_cls : public wxPanel, public WidgetCommon_cls {
public:
    // Menu commands sent or posted to the top-level window.
    static constexpr int ID_MENU_REFRESH = 6103;
    static constexpr int ID_MENU_LAYOUT_CHANGED = 6025;
    static constexpr int ID_ZOOM_IN = 6514;
    static constexpr int ID_ZOOM_OUT = 6515;
    // Pixels one wheel notch scrolls the rows.
    static constexpr int kWheelPixels = 8;
    // The fixed rows, in their order.
    static const wxString kFixedRows[8];

    // The program's time line: the fixed rows of the camera's position,
    // rotation and anchor, the stereo eye distance, the data slots' alpha,
    // the time remap, and the box size and rotation (bound later, by
    // Reconnect, when they are made after the window).
    DF3SeqGUI_cls(CameraPath_cls* camera, DF3SeqCtrl_cls* slots, TimeCtrl_cls* time, wxWindow* parent,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    // A time line without the fixed rows: it shows only the rows that
    // components under test add.
    DF3SeqGUI_cls(wxWindow* parent, TimeCtrl_cls* time);
    ~DF3SeqGUI_cls() override;

    // Writes the current and the max frame into the boxes, sets the frame
    // marks anew (key frames of every row, then the current frame), redraws
    // rows and strips and, with timeChanged, marks the time as changed and
    // sends the general refresh to the top-level window.
    void UpdateDisplay(bool timeChanged);

    // ---- layout ----
    void UpdatePanelLayout();
    // Hides every selected row, then lays out.
    void HidePanel();
    // Fits the rows to the scrolled window's client width and sets its
    // scroll range to their height.
    void RechckSize();
    // What the rows' scroll bar takes of the scrolled window's width.
    int GetScrollBarRoom() const;
    // Gives the heads of the three bars and of every row one width, the
    // widest any of them needs, and the bars a tail as wide as the rows'
    // scroll bar: every strip then spans the same columns, and a frame sits
    // at the same x on the ruler, the load-state strip and the rows.
    void AlignStripColumns();
    bool Layout() override;

    // ---- showing and hiding rows ----
    // Shows or hides the row found by tag or name; nothing when none.
    void ShowItem(const wxString& text, bool show);
    // Refills the choice of hidden rows and reports the changed layout.
    void UpdateItemsVisivility();
    // Refills the choice of hidden rows alone: the rows' layout is as it
    // was (a hidden row that goes takes no room).
    void FillItemChoice();
    // Refreshes the rows' state icons, then UpdateItemsVisivility.
    void UpdatePanelsBitmapState();
    // A project is about to be read: the "show" flags it sets stay until
    // UpdatePanelsAfterRead.
    void BeginRead();
    // After a project is read: the rows it hid are hidden again, the rows it
    // showed shown (a fixed row such as the camera's is not added anew, so
    // its saved "show" flag would reach no row), then as
    // UpdatePanelsBitmapState.
    void UpdatePanelsAfterRead();

    // ---- activation ----
    // Activates the row of that tag; alone first deactivates every row.
    // Unless noFilterSelect, the filter of that tag in slot 0's chain is
    // selected too; a row whose tag matches a select pattern becomes the
    // views' selected item.
    void ActivatePanel(const wxString& tag, bool alone, bool noFilterSelect);
    void DeactivateAllPanel(bool clear);
    // A press on the strip with that window id: every row deactivated (the
    // selected ones stay selected), then that row activated, alone unless
    // Shift is held.
    void ActivateFromStrip(int stripId, bool shift);
    bool IsPanelActive(const wxString& text) const;
    // Rows are found by their strip's id at every press: nothing is left to
    // bind (the call stays for the components that add rows).
    void ConnectMouseEvent();
    // Re-binds every row whose strip name is that text, then redraws.
    void LinkParameter(const wxString& name, Parameters_cls* param);

    // ---- forwarders to the row list ----
    void SelectKeyFrame(double t, double tolerance);
    void DeleteKeyFrame(double t);
    void SetTimeDependent(bool on);
    void SetVisibility(bool on);

    // Shows an integer in one of the frame boxes.
    static void SetValueInt(AtoiTextCtrl_cls* box, int value);
    // Whether a tag matches a wildcard pattern (* and ?).
    static bool MatchPattern(const wxString& tag, const wxString& pattern);

    // Keys changed the values at the current time (pasted, cut, deleted or
    // moved on a strip): the next refresh reloads the open dialogs as a
    // change of time does.
    void MarkValuesChanged() { mTimeChanged = 1; }

    wxScrolledWindow* mpCScrollWindow = nullptr;
    int mTimeChanged = 0;
    wxComboBox* mpCComboBoxVis = nullptr;
    BitmapPanel_cls* mpCZoomOut = nullptr;
    BitmapPanel_cls* mpCZoomIn = nullptr;
    TLPanelAA_cls* mpCTLPanelAA = nullptr;
    TLPanelMemory_cls* mpCTLPanelMemory = nullptr;
    TLPanelTics_cls* mpCTLPanelTics = nullptr;
    ParametersPanelList_cls* mpCParametersPanelList = nullptr;
    AtoiTextCtrl_cls* mpCTextCurrentFrame = nullptr;
    AtoiTextCtrl_cls* mpCTextMaxFrame = nullptr;
    // The controls left of each strip, and the room right of it.
    wxBoxSizer* mpCHeadSizer[3] = {nullptr, nullptr, nullptr};
    wxSizerItem* mpCTailItem[3] = {nullptr, nullptr, nullptr};
    std::vector<wxString> mVStrSelectPattern;
    TimeCtrl_cls* mpCTimeCtrl;
    std::vector<wxString> mVStrCallLog;
    // Appends to mVStrCallLog; past kCallLogMax entries the older half goes.
    void NoteCall(const wxString& call);
    static constexpr size_t kCallLogMax = 4096;

    static TimeCtrl_cls* mspCTimeLink;
    // Slot 0's filter chain, set by the main window.
    static FilterCtrl_cls* mspCFilterCtrlLink;
    static wxBitmap msCBitmapZoomIn;
    static wxBitmap msCBitmapZoomOut;

private:
    void Build(CameraPath_cls* camera, DF3SeqCtrl_cls* slots, bool fixedRows);
    void AddFixedRow(const wxString& tag, Parameters_cls* param);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScrollWindowSize(wxSizeEvent& event);
    bool mbFittingRows = false;
    void OnKeyDown(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnZoomIn(wxMouseEvent& event);
    void OnZoomOut(wxMouseEvent& event);
    void OnCurrentIndex(wxKeyEvent& event);
    void OnComboBoxVis(wxCommandEvent& event);
    void OnActivatePanel(wxMouseEvent& event);
    // Scrolls the rows by the wheel's notches.
    void ScrollByWheel(const wxMouseEvent& event);
    void SendToTopLevel(int id);
};
