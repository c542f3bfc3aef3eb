// What the dialogs and widgets ask of the main window. Plain function
// pointers, null until the main window is built; the class named beside each
// hook sets it. A null hook behaves as a missing main window does.
#pragma once

class FrameMain_cls;
class wxString;
class wxWindow;

struct WidgetsSeam_cls {
    // The main window as a window, for posting its menu commands to
    // (set in app/clsFrameMainSeamsAnimation.cpp).
    static wxWindow* (*mspFnFrameWindow)(FrameMain_cls* frame);
    // The file last opened through a file box, kept with the main window's
    // settings (set in app/clsFrameMainSeamsAnimation.cpp).
    static wxString* (*mspFnLastOpenedFile)(FrameMain_cls* frame);
};
