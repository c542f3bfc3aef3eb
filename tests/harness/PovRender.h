// Renders a POV-Ray scene file with the real renderer, small and without a
// display window, from the scene's own folder, and returns the picture.
#pragma once

#include <string>
#include <vector>

#include <wx/image.h>

struct PovRenderResult {
    bool ok = false;      // the renderer ran, ended with status 0 and wrote a picture
    int exitStatus = -1;
    std::string log;      // what the renderer printed
    wxImage image;
};

PovRenderResult RenderPovScene(const std::string& scenePath, int width = 64, int height = 48,
                               const std::vector<std::string>& extraArgs = {});

// Red, green and blue (0..255) of a pixel of the picture.
struct Rgb { int r, g, b; };
Rgb PixelOf(const wxImage& image, int x, int y);
