/*
 * Translates between preset index and pixel size in both directions from one table, and builds the
 * list labels from it.
 */
#include "volume/clsImgSizeTemplate.h"

#include <wx/intl.h>

// Row 0 stands for "Custom"; the lookups start at row 1, so its zeros are not handed out as a
// size. A row left out would be filled with zeros without a compile error.
const int ImgSizeTemplate_cls::msSize[kPresetNum][2] = {
    {0, 0},       {1024, 768}, {1600, 1200}, {800, 600},   {640, 480},   {320, 240},   {1920, 1080},
    {1366, 768},  {960, 540},  {480, 270},   {1024, 1024}, {2048, 2048}, {4096, 4096}, {512, 512}};

ImgSizeTemplate_cls::ImgSizeTemplate_cls()
{
    mAStrGeom[0] = _("Custom");
    for (int i = 1; i < kPresetNum; ++i)
        mAStrGeom[i] = wxString::Format("%dx%d", msSize[i][0], msSize[i][1]);
}

wxString ImgSizeTemplate_cls::GetStrGeom(int i) const
{
    return i >= 0 && i < kPresetNum ? mAStrGeom[i] : wxString();
}

int ImgSizeTemplate_cls::SetGeometry(int i, int* w, int* h) const
{
    if (i <= 0 || i >= kPresetNum)
        return 1;
    *w = msSize[i][0];
    *h = msSize[i][1];
    return 0;
}

// Width and height must both match in order: 1920 x 1080 gives 6, while 1080 x 1920 gives 0.
int ImgSizeTemplate_cls::IndexFromGeometry(int w, int h)
{
    for (int i = 1; i < kPresetNum; ++i)
        if (msSize[i][0] == w && msSize[i][1] == h)
            return i;
    return 0;
}

void ImgSizeTemplate_cls::SetIndexFromGeometry(int w, int h)
{
    mGeomIndex = IndexFromGeometry(w, h);
}
