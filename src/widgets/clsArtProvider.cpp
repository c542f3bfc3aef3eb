/*
 * Serves icons by art id from a table of PNG files and cut-outs. The constructor fills four lists
 * that share one index; CreateBitmap finds the id in them, loads the file, cuts the icon out and,
 * if another size is wanted, hands it to GetSmallImageLinear. That function first turns a mask
 * into alpha, then maps each target pixel to a rectangle of the source and takes the mean of each
 * channel over it. The four GetAverage methods all lead to the one Average function. The scaling
 * helpers are static and do not touch the table.
 */
#include "widgets/clsArtProvider.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <wx/bitmap.h>
#include <wx/log.h>

#include "base/clsFilename.h"

MyArtProvider* GpCArtProv = nullptr;

namespace {

// Marks entries that use the full image; CreateBitmap then skips the cut and ignores the offset.
const wxSize kWholeFile(-1, -1);

enum class Channel { Red, Green, Blue, Alpha };

// Weighted mean of one channel: the sum of value times covered area, divided by the sum of the
// areas. An image without data, or an alpha request on an image without alpha, gives 0.
float Average(wxImage& image, Channel channel, float x0, float y0, float x1, float y1)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const unsigned char* data = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
    if (!data || width <= 0 || height <= 0)
        return 0.0f;
    if (channel == Channel::Alpha && !alpha)
        return 0.0f;

    float total = 0.0f;
    float weight = 0.0f;
    for (float y = y0; y < y1; y = y + 1.0f) {
        const int fy = MyArtProvider::floor(y);
        // A step counts from y to the next whole number or to y1, whichever is nearer: from 0 to
        // 2.5 the heights are 1, 1 and 0.5.
        const float hy = std::min(y1, static_cast<float>(fy + 1)) - y;
        const int row = static_cast<int>(y);
        if (row < 0 || row >= height) {
            // The area is added to the weight but nothing to the total, so outside rows pull the
            // mean towards 0: towards black in the colours, towards transparent in alpha.
            weight += (x1 - x0) * hy;
            continue;
        }
        for (float x = x0; x < x1; x = x + 1.0f) {
            const int fx = MyArtProvider::floor(x);
            const float wxy = (std::min(x1, static_cast<float>(fx + 1)) - x) * hy;
            weight += wxy;
            // Columns are treated differently from rows: beyond the left or right edge the edge
            // pixel is repeated. The clamp also keeps the index inside the row.
            const int column = std::clamp(static_cast<int>(x), 0, width - 1);
            const size_t pixel = static_cast<size_t>(row) * static_cast<size_t>(width) +
                                 static_cast<size_t>(column);
            float value = 0.0f;
            switch (channel) {
            case Channel::Red: value = data[pixel * 3]; break;
            case Channel::Green: value = data[pixel * 3 + 1]; break;
            case Channel::Blue: value = data[pixel * 3 + 2]; break;
            case Channel::Alpha: value = alpha[pixel]; break;
            }
            total += value * wxy;
        }
    }
    // An empty rectangle (x1 <= x0 or y1 <= y0) collects no weight and would otherwise divide by
    // zero.
    if (weight == 0.0f)
        return 0.0f;
    return total / weight;
}

} // namespace

// Offsets and sizes are pixels within the sheet and have to match the PNG files: an entry that
// reaches past its sheet gives an invalid bitmap in CreateBitmap.
MyArtProvider::MyArtProvider()
{
    SetListItem("wxART_STARTPOINT", "PlayCtrls.png", wxPoint(0, 0), wxSize(16, 16));
    SetListItem("wxART_PLAY_BACK", "PlayCtrls.png", wxPoint(16, 0), wxSize(16, 16));
    SetListItem("wxART_STEP_BACKWARD", "PlayCtrls.png", wxPoint(32, 0), wxSize(16, 16));
    SetListItem("wxART_STEP_FORWARD", "PlayCtrls.png", wxPoint(48, 0), wxSize(16, 16));
    SetListItem("wxART_PLAY", "PlayCtrls.png", wxPoint(64, 0), wxSize(16, 16));
    SetListItem("wxART_ENDPOINT", "PlayCtrls.png", wxPoint(80, 0), wxSize(16, 16));
    // Wider than its neighbours: it covers x from 96 to 120, so the sheet must be at least 120 x
    // 16 pixels.
    SetListItem("wxART_REPEAT", "PlayCtrls.png", wxPoint(96, 0), wxSize(24, 16));
    SetListItem("wxART_LEFT", "leftCombined.png", wxPoint(0, 0), wxSize(12, 12));
    SetListItem("wxART_LEFT_DISABLED", "leftCombined.png", wxPoint(12, 0), wxSize(12, 12));
    SetListItem("wxART_LEFT_HOVER", "leftCombined.png", wxPoint(24, 0), wxSize(12, 12));
    SetListItem("wxART_RIGHT", "rightCombined.png", wxPoint(0, 0), wxSize(12, 12));
    SetListItem("wxART_RIGHT_DISABLED", "rightCombined.png", wxPoint(12, 0), wxSize(12, 12));
    SetListItem("wxART_RIGHT_HOVER", "rightCombined.png", wxPoint(24, 0), wxSize(12, 12));
    SetListItem("wxART_REDO", "UndoRedo.png", wxPoint(0, 0), wxSize(16, 16));
    SetListItem("wxART_UNDO", "UndoRedo.png", wxPoint(16, 0), wxSize(16, 16));
    SetListItem("wxART_COPY_TEXT", "Copy.png", wxPoint(0, 0), wxSize(16, 16));
    SetListItem("wxART_COPY_IMAGE", "Copy.png", wxPoint(16, 0), wxSize(16, 16));
    SetListItem("wxART_OPEN", "FileIcons.png", wxPoint(0, 0), wxSize(16, 16));
    SetListItem("wxART_QUIT", "FileIcons.png", wxPoint(16, 0), wxSize(16, 16));
    SetListItem("wxART_VOLUME", "Volume.png", wxPoint(0, 0), kWholeFile);
    SetListItem("wxART_PREFERENCE", "Preference.png", wxPoint(0, 0), kWholeFile);
    SetListItem("wxART_SCENE", "Scene.png", wxPoint(0, 0), kWholeFile);
    SetListItem("wxART_CAMERA", "Camera.png", wxPoint(0, 0), kWholeFile);
    SetListItem("wxART_POVRAY", "Pov.png", wxPoint(0, 0), kWholeFile);
    SetListItem("wxART_GL", "GL.png", wxPoint(0, 0), kWholeFile);
    SetListItem("wxART_STEREOGRAM", "StereoGram.png", wxPoint(0, 0), kWholeFile);
    SetListItem("wxART_TEXTURE", "Texture.png", wxPoint(0, 0), kWholeFile);
    SetListItem("wxART_COLOR", "Color.png", wxPoint(0, 0), kWholeFile);
    SetListItem("wxART_LIGHT", "LightSource.png", wxPoint(0, 0), kWholeFile);
    SetListItem("wxART_TREE", "Tree.png", wxPoint(0, 0), kWholeFile);
    SetListItem("wxART_HOTSPOT", "HSpot.png", wxPoint(0, 0), kWholeFile);
    SetListItem("wxART_IMG_SEQ", "ImgSequence.png", wxPoint(0, 0), kWholeFile);
    SetListItem("wxART_SPLIT_H", "split.png", wxPoint(0, 0), wxSize(14, 14));
    SetListItem("wxART_SPLIT_V", "split.png", wxPoint(14, 0), wxSize(14, 14));
    SetListItem("wxART_SPLIT_4", "split.png", wxPoint(28, 0), wxSize(14, 14));
    SetListItem("wxART_SEARCH", "Search.png", wxPoint(0, 0), kWholeFile);
}

MyArtProvider::~MyArtProvider() = default;

// The only place that adds entries. All four lists must grow together, since CreateBitmap uses one
// index for all of them. An id is not checked for duplicates; both lookups run from the front, so
// the first entry wins.
void MyArtProvider::SetListItem(wxString id, wxString fileName, wxPoint offset, wxSize size)
{
    mVStrArtId.push_back(id);
    mVStrFileName.push_back(fileName);
    mVCOffset.push_back(offset);
    mVCSize.push_back(size);
}

wxString MyArtProvider::GetFilename(const wxString& id) const
{
    for (size_t i = 0; i < mVStrArtId.size(); ++i) {
        if (mVStrArtId[i] == id)
            return "ICONS/" + mVStrFileName[i];
    }
    return wxString();
}

wxBitmap MyArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient&, const wxSize& size)
{
    size_t entry = 0;
    // The loop ends at the list's size when the id is unknown, which the next test catches before
    // any list is indexed.
    while (entry < mVStrArtId.size() && mVStrArtId[entry] != id)
        ++entry;
    if (entry == mVStrArtId.size())
        return wxNullBitmap;

    wxImage image;
    {
        // A missing or broken file gives an invalid bitmap, without a
        // message of our own or of the toolkit's.
        wxLogNull noLog;
        if (!FilenameWX_cls::LoadImage(image, "ICONS/" + mVStrFileName[entry], wxBITMAP_TYPE_PNG))
            return wxBitmap();
    }

    // The cut is made before scaling, so pixels of neighbouring icons on the sheet cannot flow
    // into the averages at the edges.
    if (mVCSize[entry] != kWholeFile) {
        const wxRect cut(mVCOffset[entry], mVCSize[entry]);
        // A sheet too small for the cut-out is as good as a broken file.
        if (cut.width <= 0 || cut.height <= 0 ||
            !wxRect(0, 0, image.GetWidth(), image.GetHeight()).Contains(cut))
            return wxBitmap();
        image = image.GetSubImage(cut);
    }

    // A size that is not fully given asks for the icon as it is.
    if (size.x <= 0 || size.y <= 0 || size == image.GetSize())
        return wxBitmap(image);
    // Scaling may change the image it is given by turning its mask into alpha; here that is a
    // local one, loaded for this request.
    return wxBitmap(GetSmallImageLinear(image, size));
}

// Leaves an invalid image, or one without a mask, as it is. The colour bytes are not changed.
void MyArtProvider::ConvertMaskToAlpha(wxImage& image)
{
    if (!image.IsOk() || !image.HasMask())
        return;
    if (image.HasAlpha())
        printf("!!");
    const unsigned char maskRed = image.GetMaskRed();
    const unsigned char maskGreen = image.GetMaskGreen();
    const unsigned char maskBlue = image.GetMaskBlue();
    const size_t count = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
    const unsigned char* data = image.GetData();
    // Must come from malloc: wxImage takes the block over and releases it with free, so new[]
    // would not match.
    auto* alpha = static_cast<unsigned char*>(malloc(count));
    for (size_t i = 0; i < count; ++i) {
        const bool masked = data[i * 3] == maskRed && data[i * 3 + 1] == maskGreen &&
                            data[i * 3 + 2] == maskBlue;
        alpha[i] = masked ? 0 : 255;
    }
    image.SetAlpha(alpha, false); // the image frees it
    // Comes last, after the mask colour was read. From here on alpha alone says which pixels are
    // transparent.
    image.SetMask(false);
}

// Each target pixel covers a rectangle of the source. Going from 16 x 16 to 8 x 8, pixel (0, 0)
// covers (0, 0)-(2, 2) and becomes the mean of four source pixels. An invalid source or a size
// that is not positive gives an invalid image.
wxImage MyArtProvider::GetSmallImageLinear(wxImage& source, wxSize size)
{
    const int w = size.x;
    const int h = size.y;
    if (!source.IsOk() || w <= 0 || h <= 0)
        return wxImage();
    ConvertMaskToAlpha(source);
    const int sourceW = source.GetWidth();
    const int sourceH = source.GetHeight();

    // The target's aspect ratio divided by the source's; 1 when both have the same shape.
    const float e = (static_cast<float>(w) / static_cast<float>(h)) /
                    (static_cast<float>(sourceW) / static_cast<float>(sourceH));
    // Asked after the mask conversion, so a masked source gets an alpha channel in the target too.
    const bool withAlpha = source.HasAlpha();

    wxImage target(w, h, false);
    unsigned char* data = target.GetData();
    unsigned char* alpha = nullptr;
    if (withAlpha) {
        target.InitAlpha();
        alpha = target.GetAlpha();
    }

    for (int i = 0; i < h; ++i) {
        // Taking 0.5 off before the factor and adding it back after keeps the middle row in the
        // middle for any e. With e = 1 the rows run from 0 to sourceH; with e = 1.5 and 16 source
        // rows they run from -4 to 20, and the rows outside count as 0.
        const float y0 = static_cast<float>(
            ((static_cast<double>(i) / h - 0.5) * e + 0.5) * sourceH);
        const float y1 = static_cast<float>(
            ((static_cast<double>(i + 1) / h - 0.5) * e + 0.5) * sourceH);
        for (int j = 0; j < w; ++j) {
            // Columns take no factor: the target's width always spans the full source width.
            const float x0 = static_cast<float>(j) / static_cast<float>(w) * static_cast<float>(sourceW);
            const float x1 = static_cast<float>(j + 1) / static_cast<float>(w) * static_cast<float>(sourceW);
            const size_t pixel = static_cast<size_t>(i) * static_cast<size_t>(w) + static_cast<size_t>(j);
            // The conversion cuts off the fraction, so a mean of 127.9 is stored as 127. A mean of
            // byte values stays within 0 to 255 and fits.
            data[pixel * 3] = static_cast<unsigned char>(static_cast<int>(GetAverageRed(source, x0, y0, x1, y1)));
            data[pixel * 3 + 1] = static_cast<unsigned char>(static_cast<int>(GetAverageGreen(source, x0, y0, x1, y1)));
            data[pixel * 3 + 2] = static_cast<unsigned char>(static_cast<int>(GetAverageBlue(source, x0, y0, x1, y1)));
            if (alpha)
                alpha[pixel] = static_cast<unsigned char>(static_cast<int>(GetAverageAlpha(source, x0, y0, x1, y1)));
        }
    }
    return target;
}

float MyArtProvider::GetAverageRed(wxImage& image, float x0, float y0, float x1, float y1)
{
    return Average(image, Channel::Red, x0, y0, x1, y1);
}

float MyArtProvider::GetAverageGreen(wxImage& image, float x0, float y0, float x1, float y1)
{
    return Average(image, Channel::Green, x0, y0, x1, y1);
}

float MyArtProvider::GetAverageBlue(wxImage& image, float x0, float y0, float x1, float y1)
{
    return Average(image, Channel::Blue, x0, y0, x1, y1);
}

float MyArtProvider::GetAverageAlpha(wxImage& image, float x0, float y0, float x1, float y1)
{
    return Average(image, Channel::Alpha, x0, y0, x1, y1);
}

// A plain cast rounds towards zero, which is right for 2.7 (2) but would turn -0.3 into 0; the
// second branch gives -1.
int MyArtProvider::floor(float x)
{
    if (x >= 0.0f)
        return static_cast<int>(x);
    return -static_cast<int>(-x) - 1;
}
