// What the GL views ask of the window that holds them. A view keeps the
// main window it was made for (null in tools and tests) and reaches the
// window's parts and commands through these functions; each is set by the
// file named beside it. An unset function answers as a view without a main
// window does.
#pragma once

#include <vector>

class CameraPathCtrl_cls;
class DrawingBlock_cls;
class FrameMain_cls;
class GLInfo_cls;
class LightSRC_cls;
class MainGLCanvas_cls;
class PovRay_cls;
class Preference_cls;
class Shortcut_cls;
class StereoGram_cls;
class TreeBoxRule_cls;
class wxMenu;
class wxString;

struct ViewsSeam_cls {
    // ---- the window's parts (all set in app/clsFrameMainSeamsViews.cpp) ----
    // (The four data slots come through FiltersSeam_cls::mspFnSlotsOf.)
    // The level-of-detail rules of the box tree.
    static TreeBoxRule_cls* (*mspFnTreeBoxRule)(FrameMain_cls* frame);
    // The camera paths.
    static CameraPathCtrl_cls* (*mspFnCameraPaths)(FrameMain_cls* frame);
    // The stereo and dome settings.
    static StereoGram_cls* (*mspFnStereoGram)(FrameMain_cls* frame);
    // The light table.
    static LightSRC_cls* (*mspFnLights)(FrameMain_cls* frame);
    // The scene writer.
    static PovRay_cls* (*mspFnPovRay)(FrameMain_cls* frame);
    // The record of what the GL driver offers.
    static GLInfo_cls* (*mspFnGLInfo)(FrameMain_cls* frame);
    // The program preferences (mouse roles).
    static Preference_cls* (*mspFnPreference)(FrameMain_cls* frame);
    // The key table of the menus.
    static Shortcut_cls* (*mspFnShortcuts)(FrameMain_cls* frame);
    // The memo text the memo panels edit.
    static wxString* (*mspFnMemoText)(FrameMain_cls* frame);
    // The last image file a view saved to.
    static wxString* (*mspFnLastImageFile)(FrameMain_cls* frame);
    // Milliseconds on the main window's stop watch.
    static long (*mspFnStopWatchMs)(FrameMain_cls* frame);
    // The view of panel i (0-3, 4 the extra window), null when there is none.
    static MainGLCanvas_cls* (*mspFnView)(FrameMain_cls* frame, int panel);

    // ---- the window's commands (all set in app/clsFrameMainSeamsViews.cpp) ----
    // Brings the drawing data up to the current frame.
    static void (*mspFnUpdateDrawingData)(FrameMain_cls* frame);
    // Takes a camera change of the views into the camera panels.
    static void (*mspFnTakeCameraChange)(FrameMain_cls* frame);
    // The blocks of the box tree to draw, as the main window gathers them.
    static bool (*mspFnGainDrawingBlockCopies)(FrameMain_cls* frame, std::vector<DrawingBlock_cls>& list, bool force,
                                              bool strict);
    // A new menu of the primitives a view may add (the caller owns it).
    static wxMenu* (*mspFnNewPrimitiveMenu)(FrameMain_cls* frame);
    // The camera-path dialog follows the view just clicked.
    static void (*mspFnReconnectCameraPathGUI)(FrameMain_cls* frame);
    // Writes the isosurface mesh of the frame just drawn.
    static void (*mspFnExportIsosurface)(FrameMain_cls* frame);
    // Shows a text in a field of the status bar.
    static void (*mspFnPushStatusText)(FrameMain_cls* frame, const wxString& text, int field);
    // The view has put its picture of that scene frame on the screen
    // (playback holds each frame until view 0 has shown it).
    static void (*mspFnFrameDrawn)(FrameMain_cls* frame, MainGLCanvas_cls* view, int sceneFrame);

    // Appends the command id to the menu with its text and key from the key
    // table (set in app/clsShortcut.cpp).
    static void (*mspFnAppendMenuItem)(Shortcut_cls* keys, wxMenu* menu, int id);
};
