// What the scene writer asks of the views above it. Each hook is set by the
// file named beside it; an unset hook answers as views that were never
// moved do.
#pragma once

class Position_cls;
class wxEvtHandler;

struct PovraySeam_cls {
    // The views' common anchor (set in views/clsMainGLCanvas.cpp).
    static const Position_cls* (*mspFnViewAnchor)();
    // The geometry ("GLGeometry=", 0 to 3) and the vertical view angle in
    // degrees of view 0 to 3 of the main window (the render controller's
    // event sink); false without such a view (set in
    // app/clsFrameMainSeamsPovray.cpp).
    static bool (*mspFnViewCamera)(wxEvtHandler* frame, int view, int* geometry, double* angle);
};
