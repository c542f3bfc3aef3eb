// The key-frame strip of one time-line row: the parameter's name and value,
// the work area, the keys as glyphs by interpolation kind, and the current
// time. On it the user selects keys (one, more with Shift, by rubber band),
// drags the selected keys of every selected row in time (Shift snaps onto
// frames holding keys), switches their kind with Ctrl-clicks, copies, cuts,
// pastes and deletes them with the keyboard, and opens the key menu and the
// Edit Key dialog. Every key change goes through the parameter and is
// undoable there.
//
// Time on the strip is the normalised scene time (frame / max frame) of the
// active area, mapped over the strip's width less a margin at each end.
#pragma once

#include <vector>

#include <wx/icon.h>
#include <wx/panel.h>
#include <wx/pen.h>

#include "timeline/clsTLPanelBase.h"

class MultiPointInput_cls;
class Parameters_cls;
class ParametersPanel_cls;
class DF3SeqGUI_cls;
class wxMenu;

class TimeLinePanel_cls : public wxPanel, public TLPanelBase_cls {
public:
    static constexpr int ID_MENU_INSERT_REMOVE_KEY = 6587;
    static constexpr int ID_MENU_EDIT_KEY = 6588;
    static constexpr int ID_MENU_HIDE_PANEL = 6586;
    static constexpr int ID_MENU_REFRESH = 6103;
    // Background of the Edit Key dialog's items when it edits a key.
    static const wxColour kKeyColour;

    TimeLinePanel_cls(Parameters_cls* param, ParametersPanel_cls* row, const wxString& name,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      wxWindowID id = wxID_ANY);
    ~TimeLinePanel_cls() override;

    void LinkParameter(Parameters_cls* param) { mpCParam = param; }
    // active: the row the user works on; exclusive (or a strip that is not
    // selected) also drops the selection and the key selection.
    void Activate(bool active, bool exclusive);
    bool IsActive() const { return mbActive; }
    bool IsSelected() const { return mbSelected; }

    // Stores the time values for all strips.
    static void SetDoubleIndex(int maxFrame, int activeMin, int activeMax, double current,
                               double activeMinD, double activeMaxD, double workMinD,
                               double workMaxD);
    static void InitializeStaticMembers(MultiPointInput_cls* lights, MultiPointInput_cls* hotSpots,
                                        DF3SeqGUI_cls* timeLine);

    // The Edit Key dialog at the strip's screen position + (dx, dy), or, with
    // an explicit origin, at origin + (dx, dy) editing the current time.
    void CreateKeyDLG(int dx, int dy, wxPoint origin = wxDefaultPosition);

    // ---- mapping ----
    int GetCoordinateFromDouble(double t) const;
    int CalcCoordinateFromDouble(double t);
    double CalcResolutionFor1Pixel() const;
    double Quantize(double t) const;
    // Takes a drag's time under the pointer, snapped to a marked frame when asked.
    void DragTo(double t, bool snap);
    double CalcDoubleIndexFromPosition(int x) const;
    static double CalcDoubleIndexFromFrame(int frame);
    // The same arithmetic over plain values: the column of time t, and the
    // time under column x, for an active area [aaMin, aaMax] (double
    // indices) and a strip width.
    static int ColumnFromDoubleIndex(double t, double aaMin, double aaMax, int width, int margin);
    static double DoubleIndexFromColumn(int x, double aaMin, double aaMax, int width, int margin);
    // Three pixels of time on either side.
    static double HitTolerance(double aaMin, double aaMax, int width, int margin);
    // Whether a drag released at pointer row y (strip height h) moves keys:
    // from two heights above to three below the strip.
    static bool IsMoveAllowed(int y, int h) { return -2 * h < y && y < 3 * h; }

    // The selected rows' strips take the drag preview (or only its times).
    void SetDragPreview(bool preview, double start, double current);
    // Labels and enables the key menu's items for the strip's state.
    void UpdateMenu();
    wxMenu* GetPMenu() const { return mpCMenu; }
    // Moves this strip's selected keys by the offset and repaints.
    bool MoveSelectedKeys(double offset);
    // The value text the strip shows for the parameter at the current
    // time, in the user's number format.
    wxString GetValueText() const;
    // The values as such a text: one number stands alone, several are
    // bracketed.
    static wxString FormatValues(const double* values, unsigned int count);

    Parameters_cls* mpCParam;
    ParametersPanel_cls* mpCParametersPanel;
    wxString mStrName;
    wxMenu* mpCMenu = nullptr;
    int mLastX = 0;
    int mLastY = 0;
    bool mbActive = false;
    bool mbSelected = false;
    bool mbDragging = false;
    bool mbDragPreview = false;
    bool mbMoveAllowed = false;
    int mSelectedKeyIndex = -1;
    int mSnappedFrame = 0;
    double mPressTime = 0.0;
    double mDragCurrent = 0.0;
    double mDragStart = 0.0;
    // The value text the last paint drew (empty: none).
    wxString mStrShownValue;

    // One mark bit per frame: frames holding a key frame in any row, and the
    // current frame. The scene clock sizes it.
    static std::vector<bool> msVBSnippingTag;

    static int msMaxFrame;
    static int msActiveAreaMin;
    static int msActiveAreaMax;
    static double msDobCurrent;
    static double msDobAAMin;
    static double msDobAAMax;
    static double msDobWAMin;
    static double msDobWAMax;
    // Whether the rows show their parameters' numeric values (a preference,
    // not stored).
    static bool msbShowParameter;
    static wxIcon msCIcon;
    static bool msbIsLoadIcon;
    static wxPen msCPenVeryLightGrey;
    static MultiPointInput_cls* mspCLightSRCLink;
    static MultiPointInput_cls* mspCHotSpotLink;
    static DF3SeqGUI_cls* mspCDF3SeqGUILink;
    // The strip whose Edit Key dialog is open.
    static TimeLinePanel_cls* mspCurrentThis;

    // Edit buffers of the open Edit Key dialog.
    std::vector<double> mVValue;
    std::vector<double> mVD1;
    std::vector<double> mVD2;
    int mEditKind = 0;
    int mEditFrame = 0;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMenuInsertRemoveKey(wxCommandEvent& event);
    void OnMenuEditKey(wxCommandEvent& event);
    void OnMenuHidePanel(wxCommandEvent& event);
    void Draw(wxDC& dc);
    // Left double-click and the Edit Key menu item.
    void OpenKeyDialogAtPointer();
    void PostRefresh();
    // The refresh after this strip changed keys: the open dialogs that show
    // values at the current time reload them.
    void PostKeysChanged();
    // Activates this strip's row as a press on it does in the window.
    void ActivateRow(bool shift);
    void RepostToRow(wxMouseEvent& event);
    // Visibility rule of the Edit Key dialog's items.
    static void HideAndShowParameters(void* form, void* detail);
};
