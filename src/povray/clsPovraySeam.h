// What the scene writer asks of the views above it. Each hook is set by the
// file named beside it; an unset hook answers as views that were never
// moved do.
#pragma once

class Position_cls;

struct PovraySeam_cls {
    // The views' common anchor (set in views/clsMainGLCanvas.cpp).
    static const Position_cls* (*mspFnViewAnchor)();
};
