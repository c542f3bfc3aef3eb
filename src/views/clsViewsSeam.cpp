/*
 * Gives the views' function pointers their storage, one definition each for the whole program.
 * Each starts null and stays so until another file assigns it, so a caller has to test a pointer
 * before calling through it.
 */
#include "views/clsViewsSeam.h"

// Null is a constant initialiser, set before any dynamic initialisation runs: a function installed
// by another file's static initialiser is not overwritten here, whatever the link order.
TreeBoxRule_cls* (*ViewsSeam_cls::mspFnTreeBoxRule)(FrameMain_cls*) = nullptr;
CameraPathCtrl_cls* (*ViewsSeam_cls::mspFnCameraPaths)(FrameMain_cls*) = nullptr;
StereoGram_cls* (*ViewsSeam_cls::mspFnStereoGram)(FrameMain_cls*) = nullptr;
LightSRC_cls* (*ViewsSeam_cls::mspFnLights)(FrameMain_cls*) = nullptr;
PovRay_cls* (*ViewsSeam_cls::mspFnPovRay)(FrameMain_cls*) = nullptr;
GLInfo_cls* (*ViewsSeam_cls::mspFnGLInfo)(FrameMain_cls*) = nullptr;
Preference_cls* (*ViewsSeam_cls::mspFnPreference)(FrameMain_cls*) = nullptr;
Shortcut_cls* (*ViewsSeam_cls::mspFnShortcuts)(FrameMain_cls*) = nullptr;
// The result is a pointer, so writing through it changes the string itself.
wxString* (*ViewsSeam_cls::mspFnMemoText)(FrameMain_cls*) = nullptr;
wxString* (*ViewsSeam_cls::mspFnLastImageFile)(FrameMain_cls*) = nullptr;
long (*ViewsSeam_cls::mspFnStopWatchMs)(FrameMain_cls*) = nullptr;
MainGLCanvas_cls* (*ViewsSeam_cls::mspFnView)(FrameMain_cls*, int) = nullptr;
void (*ViewsSeam_cls::mspFnUpdateDrawingData)(FrameMain_cls*) = nullptr;
void (*ViewsSeam_cls::mspFnTakeCameraChange)(FrameMain_cls*) = nullptr;
bool (*ViewsSeam_cls::mspFnGainDrawingBlockCopies)(FrameMain_cls*, std::vector<DrawingBlock_cls>&, bool,
                                                   bool) = nullptr;
wxMenu* (*ViewsSeam_cls::mspFnNewPrimitiveMenu)(FrameMain_cls*) = nullptr;
void (*ViewsSeam_cls::mspFnReconnectCameraPathGUI)(FrameMain_cls*) = nullptr;
void (*ViewsSeam_cls::mspFnExportIsosurface)(FrameMain_cls*) = nullptr;
void (*ViewsSeam_cls::mspFnPushStatusText)(FrameMain_cls*, const wxString&, int) = nullptr;
void (*ViewsSeam_cls::mspFnFrameDrawn)(FrameMain_cls*, MainGLCanvas_cls*, int) = nullptr;
// Takes the key table instead of the frame and is installed separately, so testing another pointer
// does not vouch for this one.
void (*ViewsSeam_cls::mspFnAppendMenuItem)(Shortcut_cls*, wxMenu*, int) = nullptr;
