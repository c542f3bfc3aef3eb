// Helpers that queue events to windows the caller does not own.
//
// Every helper hands its event to the target's pending-event queue and
// returns at once; the event is handled later by the main loop, after the
// current handler has finished. Nothing is processed synchronously.
#pragma once

#include <initializer_list>

#include <wx/event.h>
#include <wx/window.h>

class WidgetCommon_cls {
public:
    // The main window's refresh commands, which lower parts of the program
    // queue to it by id (the main window's menu table uses the same values).
    static constexpr int kIdCustomColors = 6094;
    static constexpr int kIdRefresh = 6103;
    static constexpr int kIdRefreshGL = 6104;
    static constexpr int kIdRefreshTimeLine = 6105;
    static constexpr int kIdRefreshStatus = 6106;
    static constexpr int kIdRefreshCameraList = 6107;
    static constexpr int kIdRebuildTextures = 6108;
    static constexpr int kIdRefreshPanels = 6109;
    static constexpr int kIdRefreshCameraNumerical = 6110;
    static constexpr int kIdRefreshCameraCombo = 6111;
    static constexpr int kIdRefreshColorLists = 6112;
    static constexpr int kIdRefreshColorBars = 6113;
    static constexpr int kIdSetFocus = 6114;
    static constexpr int kIdSplitterResize = 6115;

    // A command event of the given type and id, queued to the window's
    // current event handler.
    static void SendEvent(wxWindow* window, int eventType, int id);
    // The same, queued to the window's top-level window.
    static void SendEventToTop(wxWindow* window, int eventType, int id);
    // The same, queued to the parent of the window's top-level window
    // (nothing is queued when that top-level window has no parent).
    static void SendEventToTopParent(wxWindow* window, int eventType, int id);
    // A menu command with the given id.
    static void SendMenuEvent(wxWindow* window, int id);
    static void SendMenuEventToTop(wxWindow* window, int id);
    // A button click with the given id.
    static void SendButtonEvent(wxWindow* window, int id);
    // The caller's key event, its id first set to the receiving window's id.
    static void SendKeyEvent(wxWindow* window, wxKeyEvent& event);
    static void SendKeyEventToTop(wxWindow* window, wxKeyEvent& event);
    // The caller's mouse event, unchanged.
    static void SendMouseEvent(wxWindow* window, wxMouseEvent& event);
    // A new mouse event of the given type and id.
    static void SendMouseEvent(wxWindow* window, int eventType, int id);
    // Asks the window itself for a repaint, later. The toolkit draws only
    // inside its own expose handling, so the queued request invalidates the
    // window (without erasing) instead of faking a paint event.
    static void SendPaintEvent(wxWindow* window);

    // Buttons, toggle buttons, labels, check boxes, spin boxes and lists:
    // the controls whose text must show whole. Text fields are not among
    // them (a narrow number field scrolls its text).
    static bool ShowsWholeText(const wxWindow* window);
    // Every such control under root (root included) that was given a width
    // or a height below the one the toolkit needs for it gets that size:
    // under GTK3 a fixed narrow width hides the text entirely and a low one
    // squashes the control. Lists whose entries change are fitted again
    // after the change. True when a control grew (the caller lays out again).
    // One-line text fields and sliders under root are handled as well, for
    // their height only (a narrow number field scrolls its text).
    static bool FitToBestWidth(wxWindow* root);
    // A control whose label changes (a start button that turns into its
    // stop button) made as wide as the widest of its labels needs.
    static void FitToWidestLabel(wxWindow* control, std::initializer_list<wxString> labels);
    // A button that shows one letter drawn with a narrow side padding, so
    // that it may be as narrow as its letter: GTK3's theme pads a text
    // button by some 16 pixels a side, which makes a row of such buttons
    // twice as wide as their letters. Call it before the button is first
    // measured; the toolkit still measures the letter and the padding left.
    // Nothing changes where the toolkit cannot be asked.
    static void NarrowButtonPadding(wxWindow* button);
    // The least height the toolkit asks for the window (a multi-line field:
    // its text and scroll bar); 0 where it cannot be asked.
    static int ToolkitLeastHeight(wxWindow* window);
    // Takes the drop-down button of a combo box out of the Tab order, so
    // that the text part is the combo box's only stop. GTK3 builds a combo
    // box as a text entry and a toggle button side by side and lets Tab
    // move from the one to the other; the button is no window of ours, so
    // the focus would seem lost there, and a Tab typed on it never reaches
    // the combo box's own key handling. The button still opens the list
    // when clicked. Nothing changes where the toolkit cannot be asked.
    static void SkipDropButtonOnTab(wxWindow* combo);

    // Connects the button clicks that carry the button's id, on
    // handlerWindow itself, to the given method of handlerWindow.
    template <class T, class E>
    static void ConnectButton(wxWindow* handlerWindow, wxWindow* button, void (T::*method)(E&))
    {
        T* target = dynamic_cast<T*>(handlerWindow);
        if (target == nullptr || button == nullptr)
            return;
        handlerWindow->Bind(wxEVT_BUTTON, method, target, button->GetId());
    }

protected:
    WidgetCommon_cls() = default;
    ~WidgetCommon_cls() = default;
};
