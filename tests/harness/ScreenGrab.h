// What a window shows on the X screen now, after its pending repaints (read
// back from the server's framebuffer).
#pragma once

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/window.h>

wxImage GrabWindow(wxWindow* window);
// What the screen shows in the rectangle now, without processing any event
// (for a test that looks while the program is busy).
wxImage GrabScreenRect(const wxRect& rect);
