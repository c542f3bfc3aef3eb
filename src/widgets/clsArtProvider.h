// The program's own icons for the toolkit's art mechanism.
//
// A bitmap requested by an art id such as "wxART_PLAY" is cut out of a PNG
// sprite sheet in the folder "ICONS/" (relative to the working directory)
// and, when another size is asked for, scaled by area averaging with the
// mask turned into an alpha channel. Unknown ids give the null bitmap, so the
// toolkit asks its other providers. Nothing is cached here: every request
// reads the file anew.
#pragma once

#include <vector>

#include <wx/artprov.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class MyArtProvider : public wxArtProvider {
public:
    // Registers the program's icon table.
    MyArtProvider();
    ~MyArtProvider() override;

    // Appends one entry; a size of (-1, -1) stands for the whole file.
    void SetListItem(wxString id, wxString fileName, wxPoint offset, wxSize size);

    // "ICONS/" + the file that holds the icon of the id; empty when the id is
    // not registered.
    wxString GetFilename(const wxString& id) const;

    // The client is not used.
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;

    // Scaling helpers.
    // Turns the image's mask into an alpha channel (0 where the pixel has the
    // mask colour, 255 elsewhere) and switches the mask off.
    static void ConvertMaskToAlpha(wxImage& image);
    // Area-averaging scale of the source to the size. When the aspect ratios
    // differ, the target rows cover a band of source rows centred on the
    // source's middle. The source's mask is turned into alpha first.
    static wxImage GetSmallImageLinear(wxImage& source, wxSize size);
    // Average of one channel over the area (x0, y0)-(x1, y1) in source
    // pixels; rows outside the image count with value 0.
    static float GetAverageRed(wxImage& image, float x0, float y0, float x1, float y1);
    static float GetAverageGreen(wxImage& image, float x0, float y0, float x1, float y1);
    static float GetAverageBlue(wxImage& image, float x0, float y0, float x1, float y1);
    static float GetAverageAlpha(wxImage& image, float x0, float y0, float x1, float y1);
    // Rounds down, except that a negative whole number gives one less
    // (-1.0 gives -2); the averaging steps rely on it.
    static int floor(float x);

    std::vector<wxString> mVStrArtId;
    std::vector<wxString> mVStrFileName;
    std::vector<wxPoint> mVCOffset;
    std::vector<wxSize> mVCSize;
};

// The one art provider, created at start-up.
extern MyArtProvider* GpCArtProv;
