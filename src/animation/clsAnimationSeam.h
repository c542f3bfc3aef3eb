// What the key frames and the clock ask of the windows above them: the
// time-line rows that show parameters, the main window, the views' selection
// and the camera-path dialog. Each hook is a plain function pointer, null
// until the class that answers it is in the program; the class named beside
// each hook sets it. A null hook behaves as a missing link does (nothing is
// shown, nothing is asked).
#pragma once

#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class CameraPathCtrl_cls;
class CameraPathGUI_cls;
class DF3SeqCtrl_cls;
class DF3SeqGUI_cls;
class FrameMain_cls;
class Parameters_cls;
class ParametersPanel_cls;
class ParametersPanelList_cls;
class TimeCtrl_cls;

// A view whose camera link named a camera that was taken out of the table:
// the panel, and whether it looked through that camera (else only its
// "Link/Unlink to Cam" would have gone back to it). The undo that puts the
// camera back links the view to it again.
struct CameraLinkGone_cls {
    unsigned mPanel = 0;
    bool mbLooking = false;
};

struct AnimationSeam_cls {
    // --- the clock asks the slots (set in volume/clsDF3SeqCtrl.cpp)
    // The time-line window the slots show their frames in, or null.
    static DF3SeqGUI_cls* (*mspFnTimeLineOf)(DF3SeqCtrl_cls* slots);
    // Whether every slot that plays has its textures for frame.
    static bool (*mspFnPlayTexReady)(DF3SeqCtrl_cls* slots, unsigned int frame);

    // --- the time-line window (set in timeline/clsDF3SeqGUI.cpp)
    // Redraws the rows and the frame box; true when the time moved.
    static void (*mspFnUpdateTimeLine)(DF3SeqGUI_cls* gui, bool timeChanged);
    // Shows or hides the row whose tag is text.
    static void (*mspFnShowTimeLineItem)(DF3SeqGUI_cls* gui, const wxString& text, bool show);
    // Lays the rows out again after rows were shown or hidden.
    static void (*mspFnUpdateItemsVisibility)(DF3SeqGUI_cls* gui);
    // Refreshes the rows' state icons and their visibility.
    static void (*mspFnUpdateRowsBitmapState)(DF3SeqGUI_cls* gui);
    // Writes frame into the current-frame box, when the window has one.
    static void (*mspFnShowCurrentFrame)(DF3SeqGUI_cls* gui, int frame);
    // The window's list of parameter rows, or null.
    static ParametersPanelList_cls* (*mspFnRowList)(DF3SeqGUI_cls* gui);
    // Activates the row tagged tag (alone: the others are deactivated).
    static void (*mspFnActivateRow)(DF3SeqGUI_cls* gui, const wxString& tag, bool alone,
                                    bool noFilterSelect);
    // Deactivates every row of the window (clear: also their selections).
    static void (*mspFnDeactivateRows)(DF3SeqGUI_cls* gui, bool clear);
    // Lays the rows out again after rows were added or removed.
    static void (*mspFnUpdateRowLayout)(DF3SeqGUI_cls* gui);
    // Connects the mouse to rows added since the last call.
    static void (*mspFnConnectMouse)(DF3SeqGUI_cls* gui);
    // Repaints the window.
    static void (*mspFnRefreshTimeLine)(DF3SeqGUI_cls* gui);

    // --- a list of parameter rows (set in timeline/clsDF3SeqGUI.cpp, with
    // mspFnRowList: a list in hand means these are set)
    // Adds a row for param under tag; returns the row.
    static ParametersPanel_cls* (*mspFnAddRow)(ParametersPanelList_cls* rows, Parameters_cls* param,
                                               const wxString& tag);
    // Removes the row tagged name.
    static void (*mspFnRemoveRow)(ParametersPanelList_cls* rows, const wxString& name);
    // Removes the given row.
    static void (*mspFnRemoveRowPanel)(ParametersPanelList_cls* rows, ParametersPanel_cls* row);
    // Gives the row tagged oldName the tag newName.
    static void (*mspFnRetagRow)(ParametersPanelList_cls* rows, const wxString& oldName,
                                 const wxString& newName);
    // Points the row tagged name at param.
    static void (*mspFnReconnectRow)(ParametersPanelList_cls* rows, const wxString& name,
                                     Parameters_cls* param);
    // Activates the row tagged name.
    static void (*mspFnActivateRowIn)(ParametersPanelList_cls* rows, const wxString& name);
    // Deactivates every row of the list (clear: also their selections).
    static void (*mspFnDeactivateAllRows)(ParametersPanelList_cls* rows, bool clear);
    // Hides the active rows.
    static void (*mspFnHideRows)(ParametersPanelList_cls* rows);
    // Whether a row other than except carries text as its tag or its title:
    // a lookup by that text would find it.
    static bool (*mspFnRowTextTaken)(ParametersPanelList_cls* rows, const wxString& text,
                                     const ParametersPanel_cls* except);
    // Moves every key of every row to time * factor; moved collects the
    // parameters whose keys moved.
    static void (*mspFnRemapKeys)(ParametersPanelList_cls* rows, double factor,
                                  std::vector<const Parameters_cls*>& moved);

    // --- one parameter row (set in timeline/clsDF3SeqGUI.cpp)
    // Shows name as the row's title.
    static void (*mspFnRenameRow)(ParametersPanel_cls* row, const wxString& name);
    // Opens the key dialog of the row at the current time, placed at origin
    // moved by dx, dy.
    static void (*mspFnOpenKeyDialog)(ParametersPanel_cls* row, int dx, int dy, const wxPoint& origin);

    // --- what every row shares (set in timeline/clsTimeLinePanel.cpp)
    // Tells the rows the frame count, the areas and the current time.
    static void (*mspFnSetRowsTimeIndex)(int maxFrame, int activeMin, int activeMax, double current,
                                         double activeMinD, double activeMaxD, double workMinD,
                                         double workMaxD);
    // The frames marked for snapping, one flag per frame.
    static std::vector<bool>* (*mspFnSnippingTags)();

    // --- the main window; a null frame means the program's main window
    // (set in app/clsFrameMainSeamsAnimation.cpp)
    // The scene clock.
    static TimeCtrl_cls* (*mspFnTimeCtrlOf)(FrameMain_cls* frame);
    // Whether the time-line row named row is active.
    static bool (*mspFnIsPanelActive)(FrameMain_cls* frame, const wxString& row);
    // Deselects every row and item whose tag begins with tag.
    static void (*mspFnDeselectAllIf)(FrameMain_cls* frame, const wxString& tag);
    // The main window's time-line window, or null.
    static DF3SeqGUI_cls* (*mspFnFrameTimeLine)(FrameMain_cls* frame);
    // A camera or point moved: the views take the new position on their
    // next refresh.
    static void (*mspFnRequestCameraUpdate)(FrameMain_cls* frame);
    // The camera of slot left the table and the later ones moved down one
    // (count are in use now): every view keeps the camera it named under
    // its new number, and a view on the one that went takes the free
    // camera. The views that named it are appended to gone.
    static void (*mspFnCameraRemoved)(FrameMain_cls* frame, int slot, int count,
                                      std::vector<CameraLinkGone_cls>& gone);
    // A camera came into slot and the later ones moved up one (count are in
    // use now): every view keeps the camera it named under its new number,
    // and the views in gone name the camera of slot again.
    static void (*mspFnCameraInserted)(FrameMain_cls* frame, int slot, int count,
                                       const std::vector<CameraLinkGone_cls>& gone);

    // --- the views (set in views/clsMainGLCanvas.cpp)
    // A parameter set goes away: the views drop it if it is their selection.
    static void (*mspFnParameterGone)(Parameters_cls* item);
    // The views' move mode (what a drag of a selected item moves).
    static int (*mspFnMoveMode)();

    // --- the camera-path dialog (set in app/clsCameraPathGUI.cpp)
    // The cameras in use changed: the dialog refills its camera list.
    static void (*mspFnCameraPathListChanged)(CameraPathGUI_cls* dialog);
    // The active camera changed place: the dialog edits the one now active.
    static void (*mspFnCameraPathReconnect)(CameraPathGUI_cls* dialog);
};
