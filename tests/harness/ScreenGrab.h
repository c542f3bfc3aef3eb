// What a window shows on the X screen now, after its pending repaints (read
// back from the server's framebuffer).
#pragma once

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/window.h>

wxImage GrabWindow(wxWindow* window);
// Waits until the window is on the screen and its top-level has painted a
// frame after the window was invalidated, then until the X server has done
// all the toolkit asked of it: the screen then shows what was drawn, however
// slow the machine. A failure is added and false returned when it never is.
bool WaitUntilDrawn(wxWindow* window);
// What the screen shows in the rectangle now, without processing any event
// (for a test that looks while the program is busy).
wxImage GrabScreenRect(const wxRect& rect);
