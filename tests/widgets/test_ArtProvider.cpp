#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/log.h>

#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "widgets/clsArtProvider.h"

namespace {

namespace fs = std::filesystem;

// Runs the provider in another working directory, as the program reads its
// icons relative to it.
class ScopedWorkingDir {
public:
    explicit ScopedWorkingDir(const fs::path& dir) : mOld(fs::current_path()) { fs::current_path(dir); }
    ~ScopedWorkingDir() { fs::current_path(mOld); }

private:
    fs::path mOld;
};

// Records every log message instead of showing it.
class LogRecorder : public wxLog {
public:
    LogRecorder() : mOld(wxLog::SetActiveTarget(this)) {}
    ~LogRecorder() override { wxLog::SetActiveTarget(mOld); }
    int count = 0;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }

private:
    wxLog* mOld;
};

struct Entry {
    const char* id;
    const char* file;
    int x, y, w, h; // w = -1: the whole file
};

// The icon table; whole-file entries are checked against the file's size.
const Entry kTable[] = {
    {"wxART_STARTPOINT", "PlayCtrls.png", 0, 0, 16, 16},
    {"wxART_PLAY_BACK", "PlayCtrls.png", 16, 0, 16, 16},
    {"wxART_STEP_BACKWARD", "PlayCtrls.png", 32, 0, 16, 16},
    {"wxART_STEP_FORWARD", "PlayCtrls.png", 48, 0, 16, 16},
    {"wxART_PLAY", "PlayCtrls.png", 64, 0, 16, 16},
    {"wxART_ENDPOINT", "PlayCtrls.png", 80, 0, 16, 16},
    {"wxART_REPEAT", "PlayCtrls.png", 96, 0, 24, 16},
    {"wxART_LEFT", "leftCombined.png", 0, 0, 12, 12},
    {"wxART_LEFT_DISABLED", "leftCombined.png", 12, 0, 12, 12},
    {"wxART_LEFT_HOVER", "leftCombined.png", 24, 0, 12, 12},
    {"wxART_RIGHT", "rightCombined.png", 0, 0, 12, 12},
    {"wxART_RIGHT_DISABLED", "rightCombined.png", 12, 0, 12, 12},
    {"wxART_RIGHT_HOVER", "rightCombined.png", 24, 0, 12, 12},
    {"wxART_REDO", "UndoRedo.png", 0, 0, 16, 16},
    {"wxART_UNDO", "UndoRedo.png", 16, 0, 16, 16},
    {"wxART_COPY_TEXT", "Copy.png", 0, 0, 16, 16},
    {"wxART_COPY_IMAGE", "Copy.png", 16, 0, 16, 16},
    {"wxART_OPEN", "FileIcons.png", 0, 0, 16, 16},
    {"wxART_QUIT", "FileIcons.png", 16, 0, 16, 16},
    {"wxART_VOLUME", "Volume.png", 0, 0, -1, -1},
    {"wxART_PREFERENCE", "Preference.png", 0, 0, -1, -1},
    {"wxART_SCENE", "Scene.png", 0, 0, -1, -1},
    {"wxART_CAMERA", "Camera.png", 0, 0, -1, -1},
    {"wxART_POVRAY", "Pov.png", 0, 0, -1, -1},
    {"wxART_GL", "GL.png", 0, 0, -1, -1},
    {"wxART_STEREOGRAM", "StereoGram.png", 0, 0, -1, -1},
    {"wxART_TEXTURE", "Texture.png", 0, 0, -1, -1},
    {"wxART_COLOR", "Color.png", 0, 0, -1, -1},
    {"wxART_LIGHT", "LightSource.png", 0, 0, -1, -1},
    {"wxART_TREE", "Tree.png", 0, 0, -1, -1},
    {"wxART_HOTSPOT", "HSpot.png", 0, 0, -1, -1},
    {"wxART_IMG_SEQ", "ImgSequence.png", 0, 0, -1, -1},
    {"wxART_SPLIT_H", "split.png", 0, 0, 14, 14},
    {"wxART_SPLIT_V", "split.png", 14, 0, 14, 14},
    {"wxART_SPLIT_4", "split.png", 28, 0, 14, 14},
    {"wxART_SEARCH", "Search.png", 0, 0, -1, -1},
};

// A pixel of a test sheet tells where it sits: (2x, 5y, 40 + 5 * sheet).
wxImage PositionSheet(int width, int height, int sheet)
{
    wxImage image(width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(2 * x), static_cast<unsigned char>(5 * y),
                         static_cast<unsigned char>(40 + 5 * sheet));
    return image;
}

// Writes the test sheets, each just large enough for its cut-outs; the
// whole-file icons are 20 x 10.
std::vector<std::string> WritePositionSheets(const std::string& dir)
{
    fs::create_directories(dir + "/ICONS");
    std::vector<std::string> files;
    for (const Entry& e : kTable)
        if (std::find(files.begin(), files.end(), e.file) == files.end())
            files.push_back(e.file);
    for (size_t i = 0; i < files.size(); ++i) {
        int width = 20, height = 10;
        bool cut = false;
        for (const Entry& e : kTable) {
            if (files[i] == e.file && e.w > 0) {
                width = cut ? std::max(width, e.x + e.w) : e.x + e.w;
                cut = true;
                height = std::max(height, e.y + e.h);
            }
        }
        EXPECT_TRUE(PositionSheet(width, height, static_cast<int>(i))
                        .SaveFile(dir + "/ICONS/" + files[i], wxBITMAP_TYPE_PNG));
    }
    return files;
}

wxImage Filled(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(width, height, false);
    image.SetRGB(wxRect(0, 0, width, height), r, g, b);
    return image;
}

class ArtProviderTest : public GuiTest {};

TEST_F(ArtProviderTest, CutOutsComeFromTheirPlaceInTheSheet)
{
    TempDir dir;
    const std::vector<std::string> files = WritePositionSheets(dir.path());
    ScopedWorkingDir cwd(dir.path());
    MyArtProvider provider;
    ASSERT_EQ(provider.mVStrArtId.size(), std::size(kTable));

    for (const Entry& e : kTable) {
        SCOPED_TRACE(e.id);
        const int sheet = static_cast<int>(std::find(files.begin(), files.end(), e.file) - files.begin());
        EXPECT_EQ(provider.GetFilename(e.id), wxString("ICONS/") + e.file);

        for (const wxSize& asked : {wxDefaultSize, e.w > 0 ? wxSize(e.w, e.h) : wxSize(20, 10)}) {
            const wxBitmap bitmap = provider.CreateBitmap(e.id, wxART_OTHER, asked);
            ASSERT_TRUE(bitmap.IsOk());
            const wxImage image = bitmap.ConvertToImage();
            const int w = e.w > 0 ? e.w : 20;
            const int h = e.w > 0 ? e.h : 10;
            ASSERT_EQ(image.GetSize(), wxSize(w, h));
            // First and last pixel of the cut-out.
            EXPECT_EQ(image.GetRed(0, 0), 2 * e.x);
            EXPECT_EQ(image.GetGreen(0, 0), 5 * e.y);
            EXPECT_EQ(image.GetBlue(0, 0), 40 + 5 * sheet);
            EXPECT_EQ(image.GetRed(w - 1, h - 1), 2 * (e.x + w - 1));
            EXPECT_EQ(image.GetGreen(w - 1, h - 1), 5 * (e.y + h - 1));
        }
    }
}

TEST_F(ArtProviderTest, EveryIdHasItsIconInTheResources)
{
    ScopedWorkingDir cwd(BRANTHOLM_RESOURCE_DIR);
    MyArtProvider provider;
    LogRecorder log;
    std::vector<wxString> seen;
    for (const Entry& e : kTable) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), wxString(e.id)), 0);
        seen.push_back(e.id);
        const wxString file = provider.GetFilename(e.id);
        ASSERT_EQ(file, wxString("ICONS/") + e.file);
        wxImage whole;
        ASSERT_TRUE(whole.LoadFile(file, wxBITMAP_TYPE_PNG));
        const wxSize own = e.w > 0 ? wxSize(e.w, e.h) : whole.GetSize();
        if (e.w > 0) {
            EXPECT_LE(e.x + e.w, whole.GetWidth());
            EXPECT_LE(e.y + e.h, whole.GetHeight());
        }
        const wxBitmap bitmap = provider.CreateBitmap(e.id, wxART_OTHER, wxDefaultSize);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(bitmap.GetSize(), own);
        // Something is drawn: not every pixel is transparent.
        const wxImage image = bitmap.ConvertToImage();
        int visible = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                visible += !image.HasAlpha() || image.GetAlpha(x, y) > 128;
        EXPECT_GT(visible, own.x * own.y / 8);
        // Every icon can be had at 16 x 16.
        EXPECT_EQ(provider.CreateBitmap(e.id, wxART_OTHER, wxSize(16, 16)).GetSize(), wxSize(16, 16));
    }
    EXPECT_EQ(log.count, 0);
}

TEST_F(ArtProviderTest, UnknownIdsGiveTheNullBitmap)
{
    ScopedWorkingDir cwd(BRANTHOLM_RESOURCE_DIR);
    MyArtProvider provider;
    for (const char* id : {"", "wxART_PLAY_", "wxART_PLA", "wxart_play", "wxART_FILE_OPEN", " wxART_PLAY"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(provider.CreateBitmap(id, wxART_OTHER, wxSize(16, 16)).IsOk());
        EXPECT_TRUE(provider.GetFilename(id).empty());
    }
}

// Through the toolkit: ours comes first, an unknown id goes on to the
// toolkit's own providers.
TEST_F(ArtProviderTest, ServesTheToolkitsRequests)
{
    TempDir dir;
    WritePositionSheets(dir.path());
    ScopedWorkingDir cwd(dir.path());
    auto* provider = new MyArtProvider;
    wxArtProvider::Push(provider);
    const wxBitmap play = wxArtProvider::GetBitmap("wxART_PLAY", wxART_OTHER, wxSize(16, 16));
    const wxBitmap other = wxArtProvider::GetBitmap("wxART_NO_SUCH_ICON", wxART_OTHER, wxSize(16, 16));
    EXPECT_TRUE(wxArtProvider::Delete(provider));
    ASSERT_TRUE(play.IsOk());
    EXPECT_EQ(play.ConvertToImage().GetRed(0, 0), 2 * 64);
    EXPECT_FALSE(other.IsOk());
}

TEST_F(ArtProviderTest, MissingOrSmallSheetsGiveInvalidBitmapsSilently)
{
    TempDir dir;
    fs::create_directories(dir.file("ICONS"));
    // Too narrow for the repeat icon at 96..119.
    ASSERT_TRUE(Filled(100, 16, 1, 2, 3).SaveFile(dir.file("ICONS/PlayCtrls.png"), wxBITMAP_TYPE_PNG));
    WriteFileBytes(dir.file("ICONS/Volume.png"), "not a picture");
    ScopedWorkingDir cwd(dir.path());
    MyArtProvider provider;
    LogRecorder log;
    EXPECT_TRUE(provider.CreateBitmap("wxART_ENDPOINT", wxART_OTHER, wxDefaultSize).IsOk());
    EXPECT_FALSE(provider.CreateBitmap("wxART_REPEAT", wxART_OTHER, wxDefaultSize).IsOk());
    EXPECT_FALSE(provider.CreateBitmap("wxART_VOLUME", wxART_OTHER, wxSize(8, 8)).IsOk());
    EXPECT_FALSE(provider.CreateBitmap("wxART_CAMERA", wxART_OTHER, wxDefaultSize).IsOk());
    EXPECT_EQ(provider.GetFilename("wxART_CAMERA"), "ICONS/Camera.png");
    EXPECT_EQ(log.count, 0);
}

TEST(ArtProviderScaling, FloorStepsDownBelowZero)
{
    const std::pair<float, int> cases[] = {
        {0.0f, 0}, {0.99f, 0}, {1.0f, 1}, {15.5f, 15}, {-0.5f, -1}, {-1.0f, -2}, {-2.3f, -3},
    };
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(MyArtProvider::floor(x), expected) << x;
}

TEST(ArtProviderScaling, MaskBecomesAlpha)
{
    wxImage image = Filled(3, 2, 255, 0, 255);
    image.SetRGB(1, 0, 10, 20, 30);
    image.SetRGB(2, 1, 255, 0, 254); // close to the mask colour, but not it
    image.SetMaskColour(255, 0, 255);
    MyArtProvider::ConvertMaskToAlpha(image);
    EXPECT_FALSE(image.HasMask());
    ASSERT_TRUE(image.HasAlpha());
    const int expected[2][3] = {{0, 255, 0}, {0, 0, 255}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.GetAlpha(x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(image.GetRed(1, 0), 10);

    // Without a mask nothing changes.
    wxImage plain = Filled(2, 2, 255, 0, 255);
    MyArtProvider::ConvertMaskToAlpha(plain);
    EXPECT_FALSE(plain.HasAlpha());

    // A mask over an existing alpha channel replaces it, and is reported.
    wxImage both = Filled(2, 1, 7, 7, 7);
    both.InitAlpha();
    both.SetAlpha(0, 0, 100);
    both.SetAlpha(1, 0, 100);
    both.SetRGB(1, 0, 255, 0, 255);
    both.SetMaskColour(255, 0, 255);
    testing::internal::CaptureStdout();
    MyArtProvider::ConvertMaskToAlpha(both);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "!!");
    EXPECT_EQ(both.GetAlpha(0, 0), 255);
    EXPECT_EQ(both.GetAlpha(1, 0), 0);
}

TEST(ArtProviderScaling, AveragesAreaWeighted)
{
    // 2 x 2 image: red 0, 100 / 200, 40.
    wxImage image(2, 2, false);
    image.SetRGB(0, 0, 0, 0, 0);
    image.SetRGB(1, 0, 100, 0, 0);
    image.SetRGB(0, 1, 200, 0, 0);
    image.SetRGB(1, 1, 40, 0, 0);
    struct Case {
        float x0, y0, x1, y1, expected;
    };
    const Case cases[] = {
        {0, 0, 2, 2, 85.0f},            // all four alike
        // Steps go by whole pixels from the start: from 0.5, the second
        // step (1.5) has a share of 0.5 too.
        {0.5f, 0, 2, 1, 50.0f},
        {0, 0, 1, 1.5f, 66.666664f},    // one and a half rows
        {0, -1.5f, 1, 0.5f, 0.0f},      // a row above the image counts as 0
        {1, -1.5f, 2, 0.5f, 50.0f},     //   (and -0.5 still reads row 0)
        {0, 2, 2, 3, 0.0f},             // wholly below
        {0, -8, 2, -4, 0.0f},           // wholly above: no weight at all
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MyArtProvider::GetAverageRed(image, c.x0, c.y0, c.x1, c.y1), c.expected)
            << c.x0 << " " << c.y0 << " " << c.x1 << " " << c.y1;
    // No alpha channel: the alpha average is 0.
    EXPECT_EQ(MyArtProvider::GetAverageAlpha(image, 0, 0, 2, 2), 0.0f);
}

TEST(ArtProviderScaling, HalvingAveragesTwoByTwoAndTruncates)
{
    // 4 x 4: each 2 x 2 block holds 10, 11, 11, 11 (mean 10.75) in red,
    // the block index in green, and a mask pixel in the last block.
    wxImage image(4, 4, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const int block = (y / 2) * 2 + x / 2;
            const bool first = x % 2 == 0 && y % 2 == 0;
            image.SetRGB(x, y, first ? 10 : 11, static_cast<unsigned char>(60 * block), 200);
        }
    image.SetRGB(3, 3, 255, 0, 255);
    image.SetMaskColour(255, 0, 255);

    const wxImage small = MyArtProvider::GetSmallImageLinear(image, wxSize(2, 2));
    ASSERT_EQ(small.GetSize(), wxSize(2, 2));
    EXPECT_FALSE(image.HasMask()); // the source's mask was turned into alpha
    ASSERT_TRUE(small.HasAlpha());
    for (int block = 0; block < 3; ++block) {
        const int x = block % 2, y = block / 2;
        EXPECT_EQ(small.GetRed(x, y), 10);
        EXPECT_EQ(small.GetGreen(x, y), 60 * block);
        EXPECT_EQ(small.GetAlpha(x, y), 255);
    }
    // The masked pixel fades the last block: alpha 3/4, and its colour
    // enters the average.
    EXPECT_EQ(small.GetAlpha(1, 1), 191);
    EXPECT_EQ(small.GetRed(1, 1), (10 + 11 + 11 + 255) / 4);

    // Without mask or alpha the result has no alpha either.
    wxImage opaque = Filled(4, 4, 9, 9, 9);
    EXPECT_FALSE(MyArtProvider::GetSmallImageLinear(opaque, wxSize(2, 2)).HasAlpha());
}

// Another aspect ratio: the target rows cover a band of source rows centred
// on the source's middle, e times its height.
TEST(ArtProviderScaling, OtherAspectRatiosTakeACentredBand)
{
    // Red = 10 * source row, alpha 255 everywhere.
    wxImage image(16, 16, false);
    for (int y = 0; y < 16; ++y)
        image.SetRGB(wxRect(0, y, 16, 1), static_cast<unsigned char>(10 * y), 50, 60);
    image.InitAlpha();

    // 16 x 8 (e = 2): rows 2..5 average four source rows; 0, 1, 6, 7 lie
    // outside the icon.
    const wxImage wide = MyArtProvider::GetSmallImageLinear(image, wxSize(16, 8));
    ASSERT_EQ(wide.GetSize(), wxSize(16, 8));
    for (int y = 0; y < 8; ++y) {
        SCOPED_TRACE(y);
        for (int x : {0, 7, 15}) {
            if (y >= 2 && y <= 5) {
                const int first = 4 * (y - 2);
                EXPECT_EQ(wide.GetRed(x, y), 10 * first + 15); // mean of four rows
                EXPECT_EQ(wide.GetGreen(x, y), 50);
                EXPECT_EQ(wide.GetAlpha(x, y), 255);
            } else {
                EXPECT_EQ(wide.GetRed(x, y), 0);
                EXPECT_EQ(wide.GetGreen(x, y), 0);
                EXPECT_EQ(wide.GetBlue(x, y), 0);
                EXPECT_EQ(wide.GetAlpha(x, y), 0);
            }
        }
    }

    // 8 x 16 (e = 0.5): only source rows 4..11, each spread over two target rows.
    const wxImage tall = MyArtProvider::GetSmallImageLinear(image, wxSize(8, 16));
    ASSERT_EQ(tall.GetSize(), wxSize(8, 16));
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(tall.GetRed(3, y), 10 * (4 + y / 2)) << y;

    // Target sizes without area give no image.
    EXPECT_FALSE(MyArtProvider::GetSmallImageLinear(image, wxSize(0, 8)).IsOk());
}

// Requests at another size come scaled from the cut-out.
TEST_F(ArtProviderTest, OtherSizesAreScaledFromTheCutOut)
{
    TempDir dir;
    WritePositionSheets(dir.path());
    ScopedWorkingDir cwd(dir.path());
    MyArtProvider provider;
    const wxImage small = provider.CreateBitmap("wxART_PLAY", wxART_OTHER, wxSize(8, 8)).ConvertToImage();
    ASSERT_EQ(small.GetSize(), wxSize(8, 8));
    // Target pixel (j, i) averages source columns 64+2j, 65+2j and rows 2i, 2i+1.
    for (int i : {0, 3, 7})
        for (int j : {0, 5, 7}) {
            EXPECT_EQ(small.GetRed(j, i), (2 * (64 + 2 * j) + 2 * (65 + 2 * j)) / 2);
            EXPECT_EQ(small.GetGreen(j, i), (5 * (2 * i) + 5 * (2 * i + 1)) / 2);
        }
    // Asked at its own size, the repeat icon is the plain cut-out.
    const wxImage repeat = provider.CreateBitmap("wxART_REPEAT", wxART_OTHER, wxSize(24, 16)).ConvertToImage();
    EXPECT_EQ(repeat.GetSize(), wxSize(24, 16));
    EXPECT_EQ(repeat.GetRed(23, 0), 2 * 119);
}

} // namespace
