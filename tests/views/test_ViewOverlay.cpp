// What a view adds after the scene: the navigator, the saving of snapshots
// and image-sequence frames (navigator in, overlay texts out), the overlay
// texts, and the guides of a selected box rotation.
#include <filesystem>

#include <wx/image.h>

#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsMain.h"
#include "boxtree/clsDrawingBlock.h"
#include "harness/TestSupport.h"
#include "views/ViewFixture.h"
#include "volume/clsImageIO.h"
#include "volume/clsImgSequence.h"
#include "widgets/clswxFileDialogEX.h"

namespace {
// Counts the pixels that pass the colour test in a half-open rectangle: x1 and y1 are not
// included. Rows run from the top, as in wxImage, and nothing is clipped, so the rectangle must
// lie inside the image.
int CountLike(const wxImage& image, int x0, int y0, int x1, int y1, bool (*like)(int, int, int))
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += like(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    return n;
}
// The three colour tests exclude one another, and white or grey passes none of them, because two
// channels must stay below 90 while the third exceeds 150.
bool Reddish(int r, int g, int b) { return r > 150 && g < 90 && b < 90; }
bool Greenish(int r, int g, int b) { return g > 150 && r < 90 && b < 90; }
bool Bluish(int r, int g, int b) { return b > 150 && r < 90 && g < 90; }
// One channel above 60 is enough, so dim edge pixels of the text count too.
bool LitPixel(int r, int g, int b) { return r > 60 || g > 60 || b > 60; }
bool Yellow(int r, int g, int b) { return r > 200 && g > 200 && b < 30; }

// The view's picture holds four bytes per pixel with the bottom row first, so rows are flipped: at
// height 90, image row 0 comes from picture row 89. The fourth byte is dropped.
wxImage PictureOf(MainGLCanvas_cls* view)
{
    const int w = view->mWidth;
    const int h = view->mHeight;
    wxImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &view->mVPicture[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    return image;
}

// Turns off the large parts of the scene so that they cannot add coloured pixels to the counts.
// The items switch is left as it is.
void PlainView(MainGLCanvas_cls* view)
{
    view->mCShowGrid.mValue = false;
    view->mCShowBox.mValue = false;
    view->mCShowWire.mValue = false;
    view->mCShowData.mValue = false;
}
} // namespace

TEST_F(ViewTest, SnapshotIsCutToEightHoldsTheNavigatorAndNoOverlayText)
{
    TempDir dir;
    // The width is deliberately no multiple of eight: 1023 / 8 gives 127, and 127 * 8 = 1016 is
    // the saved width. The height of 90 is no multiple either, but stays uncut.
    MakeViews(1, 1023, 90);
    MainGLCanvas_cls* view = mViews[0];
    PlainView(view);
    if (GpCFileDialog == nullptr)
        GpCFileDialog = new wxFileDialogEX(mpFrame);
    const std::string target = dir.file("shot");
    // Must exist before the paint, which would otherwise wait on a modal dialog. The path it
    // enters has no extension; the saved file is expected to have ".png" added.
    ModalDialogAnswerer user([&](wxDialog& dialog) {
        dynamic_cast<wxFileDialog&>(dialog).SetPath(wxString::FromUTF8(target));
        return static_cast<int>(wxID_OK);
    });
    view->RequestSnapshot(false);
    ASSERT_TRUE(Paint(view));
    EXPECT_EQ(user.count(), 1);
    EXPECT_FALSE(view->mbSaveRequest);
    // Wait for the image writers here, or the file could be read before it is complete.
    GCImgIO.JoinAll();
    wxImage saved(wxString::FromUTF8(dir.file("shot.png")));
    ASSERT_TRUE(saved.IsOk());
    EXPECT_EQ(saved.GetWidth(), 1016);
    EXPECT_EQ(saved.GetHeight(), 90);
    // The navigator: a 64 x 64 square 8 pixels from the lower left corner.
    EXPECT_GT(CountLike(saved, 8, 90 - 72, 72, 90 - 8, Reddish), 5);
    // Counted from the top, the square covers rows 90 - 72 = 18 to 81.
    EXPECT_GT(CountLike(saved, 8, 90 - 72, 72, 90 - 8, Greenish), 5);
    EXPECT_GT(CountLike(saved, 8, 90 - 72, 72, 90 - 8, Bluish), 5);
    // The window shows the box count at the top left; the file does not.
    const wxImage shown = PictureOf(view);
    EXPECT_GT(CountLike(shown, 5, 3, 200, 20, LitPixel), 10);
    // This rectangle also crosses the navigator square's top rows, 18 and 19, so those must stay
    // dark in the file as well.
    EXPECT_EQ(CountLike(saved, 5, 3, 200, 20, LitPixel), 0);
    // The timings differ from run to run, so only the fixed parts of the label are compared.
    bool label = false;
    for (const wxString& text : view->mVStrOverlay)
        label |= text.StartsWith("View 0: ") && text.Contains(" ms : ");
    EXPECT_TRUE(label);
    EXPECT_TRUE(GCImgIO.mStrChosen.EndsWith("shot"));
    delete GpCFileDialog;
    GpCFileDialog = nullptr;
}

TEST(ViewOverlayText, BoxCountAndViewLabel)
{
    // One box takes 3 MB, so 70 boxes give 210 MB and 40 give 120 MB. With the flag set, the
    // second count leads and the first follows in brackets, unless both are equal. In the last
    // size, 2 * 5 TB is 10 * 1048576 = 10485760 MB.
    const unsigned long long total = 3ull << 20;
    EXPECT_EQ(MainGLCanvas_cls::BoxCountText(70, 40, total, true, 320, 200),
              "Box=40 120 MB (70 210 MB)  320 x 200 pixels");
    EXPECT_EQ(MainGLCanvas_cls::BoxCountText(70, 40, total, false, 320, 200), "Box=70 210 MB 320 x 200 pixels");
    EXPECT_EQ(MainGLCanvas_cls::BoxCountText(5, 5, total, true, 8, 9), "Box=5 15 MB 8 x 9 pixels");
    // Sizes past 4 GB stay exact.
    EXPECT_EQ(MainGLCanvas_cls::BoxCountText(2, 2, 5ull << 40, false, 1, 1), "Box=2 10485760 MB 1 x 1 pixels");
    EXPECT_EQ(MainGLCanvas_cls::ViewLabelText(3, 12, 345), "View 3: 12 ms : 345 ms");
}

TEST_F(ViewTest, RecordingWritesOneFilePerFrameAndStopsWhenTheViewIsTooSmall)
{
    TempDir dir;
    MakeViews(1, 200, 100);
    MainGLCanvas_cls* view = mViews[0];
    PlainView(view);
    Main_cls main(false);
    TimeCtrl_cls time;
    time.SetMaxFrame(20);
    main.mpCTimeCtrl = &time;
    mpFrame->mpCMain = &main;
    MsgBoxRecorder boxes;
    ImgSequence_cls seq(nullptr, &time);
    seq.SetDefaultPath(wxString::FromUTF8(dir.file("Preview%04d.png")));
    // Numbering starts at 10, so frames 0, 1 and 2 become files 0010, 0011 and 0012.
    seq.mCInitNum.mValue = 10;
    seq.mOutputWidth = 64;
    seq.mOutputHeight = 48;
    seq.InitializeOutputState();
    seq.mbRecording = true;
    view->StartRecording(&seq);
    // Frame 2 is painted twice, with a new draw forced each time; the repeat must not write a
    // fourth file.
    for (int f : {0, 1, 2, 2}) {
        time.mCurrentFrame = f;
        view->ForceNewDraw();
        ASSERT_TRUE(Paint(view));
    }
    bool recordingNote = false, label = false;
    for (const wxString& text : view->mVStrOverlay) {
        recordingNote |= text == "@ Now Recording...";
        label |= text.StartsWith("View ");
    }
    EXPECT_TRUE(recordingNote);
    EXPECT_FALSE(label);
    GCImgIO.JoinAll();
    EXPECT_EQ(seq.mOutputCount, 3);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 3);
    wxImage third(wxString::FromUTF8(dir.file("Preview0012.png")));
    ASSERT_TRUE(third.IsOk());
    EXPECT_EQ(third.GetWidth(), 64);
    EXPECT_EQ(third.GetHeight(), 48);
    EXPECT_EQ(boxes.count(), 0u);

    // An output wider than the view: the recording stops with one message.
    seq.mOutputWidth = 256;
    // Only the width is too large, 256 against 200; the height of 48 still fits. The frame number
    // moves on so that this paint is not a repeat of frame 2.
    time.mCurrentFrame = 3;
    view->ForceNewDraw();
    ASSERT_TRUE(Paint(view));
    EXPECT_FALSE(seq.mbRecording);
    EXPECT_FALSE(view->mbRecording);
    WaitFor([&] { return boxes.count() > 0; });
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find("256 x 48"), wxNOT_FOUND);
    EXPECT_NE(boxes.last().message.Find("200 x 100"), wxNOT_FOUND);
    GCImgIO.JoinAll();
    // Both objects are locals, and time, declared later, is destroyed before main. The links are
    // cut first so that neither the frame nor main keeps a dangling pointer.
    mpFrame->mpCMain = nullptr;
    main.mpCTimeCtrl = nullptr;
}

TEST_F(ViewTest, SelectedBoxRotationIsOutlinedInYellow)
{
    MakeViews(1, 120, 90);
    MainGLCanvas_cls* view = mViews[0];
    PlainView(view);
    Parameters_cls size(6, L"BoxSize");
    Parameters_cls rotate(4, L"BoxRotate");
    const double box[6] = {-0.8, -0.6, -0.5, 0.8, 0.6, 0.5};
    const double turn[4] = {10.0, 0.0, 0.0, 0.0};
    size.ExecCommandInitSet(box);
    rotate.ExecCommandInitSet(turn);
    size.GetPInterpolatedValue(0.0);
    rotate.GetPInterpolatedValue(0.0);
    // These pointers are static and shared by all views, so the old values are kept and put back
    // before the local parameters go out of scope.
    Parameters_cls* oldSize = DrawingBlock_cls::mspCBoxSize;
    Parameters_cls* oldRotate = DrawingBlock_cls::mspCRotate;
    DrawingBlock_cls::mspCBoxSize = &size;
    DrawingBlock_cls::mspCRotate = &rotate;
    // The picture with nothing selected is the baseline: no yellow there means that the yellow
    // counted later comes from the selection.
    MainGLCanvas_cls::SelectItem(nullptr);
    view->ForceNewDraw();
    ASSERT_TRUE(Paint(view));
    const int without = CountLike(PictureOf(view), 0, 0, 120, 90, Yellow);
    MainGLCanvas_cls::SelectItem(&rotate);
    view->ForceNewDraw();
    ASSERT_TRUE(Paint(view));
    const int with = CountLike(PictureOf(view), 0, 0, 120, 90, Yellow);
    MainGLCanvas_cls::SelectItem(nullptr);
    DrawingBlock_cls::mspCBoxSize = oldSize;
    DrawingBlock_cls::mspCRotate = oldRotate;
    EXPECT_EQ(without, 0);
    EXPECT_GT(with, 40);
}
