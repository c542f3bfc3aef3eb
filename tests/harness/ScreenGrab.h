// What a window shows on the X screen now, after its pending repaints (read
// back from the server's framebuffer).
#pragma once

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/window.h>

wxImage GrabWindow(wxWindow* window);
