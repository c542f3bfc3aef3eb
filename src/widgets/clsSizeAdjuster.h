// Keeps rectangles and windows inside the visible desktop area.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

class SizeAdjuster_cls {
public:
    // The rectangle moved, and if need be shrunk, into the client display
    // area (the desktop without its panels).
    static wxRect GetCRectWindowFitting(wxRect rect);
    // The same arithmetic against a given area.
    static wxRect GetCRectWindowFitting(wxRect rect, const wxRect& area);
    // Moves the window to the fitted position of its rectangle; the window
    // keeps its size.
    static void AdjustWindowFitting(wxWindow* window);
};
