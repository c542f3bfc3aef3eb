// The image writer and the image-sequence output without a view: names,
// formats, the save ring, failures reported, the presets and the
// sequence's checks before it starts.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "base/clsByteOutputStream.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "volume/clsImageIO.h"
#include "volume/clsImgSequence.h"
#include "volume/clsImgSequenceGUI.h"
#include "volume/clsImgSizeTemplate.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {
// Bytes come from malloc, three per pixel, and no test frees them: each call here hands its block
// straight to SaveImageFromData.
unsigned char* Buffer(int w, int h)
{
    // The cast comes first so that the product is computed in size_t rather than int; the largest
    // picture here, 832 x 720, takes 1,797,120 bytes.
    auto* data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h * 3));
    // Bottom row (GL's first) red, the rest blue.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 3;
            p[0] = y == 0 ? 255 : 0;
            p[1] = 0;
            p[2] = y == 0 ? 0 : 255;
        }
    return data;
}

// The result is n bytes long whatever happens: when the file is missing or shorter, the rest stays
// zero, so a comparison with a signature fails instead of reading past the data.
std::string Head(const std::string& path, size_t n)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    return bytes;
}
} // namespace

// Picture names in folders whose names hold a dot: the extension is the
// file's own, never a folder's.
TEST(ImageIO, NamesInFoldersWithADotTakeTheirOwnExtension)
{
    // One path and the three names made from it. Only WithExtension adds ".png"; StereoName leaves
    // a name without an extension as it is, so "/d/shot" gives "/d/shotL". Only the last dot of
    // the file name counts: "v.1.png" is marked before ".png". A name that already ends in L, as
    // PANEL does, keeps it for eye 1 and has it turned into R for eye 2.
    struct Case {
        const char* path;
        const char* saved;
        const char* left;
        const char* right;
    } const cases[] = {
        {"/d.x/view", "/d.x/view.png", "/d.x/viewL", "/d.x/viewR"},
        {"/d.x/view.png", "/d.x/view.png", "/d.x/viewL.png", "/d.x/viewR.png"},
        {"/d/PANEL.png", "/d/PANEL.png", "/d/PANEL.png", "/d/PANER.png"},
        {"/d/v.1.png", "/d/v.1.png", "/d/v.1L.png", "/d/v.1R.png"},
        {"/d/shot", "/d/shot.png", "/d/shotL", "/d/shotR"},
        {"/shot", "/shot.png", "/shotL", "/shotR"},
        {"shot.jpg", "shot.jpg", "shotL.jpg", "shotR.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ThreadSave_cls::WithExtension(c.path), c.saved);
        EXPECT_EQ(ImageIO_cls::StereoName(c.path, 1), c.left);
        EXPECT_EQ(ImageIO_cls::StereoName(c.path, 2), c.right);
    }
}

TEST(ImageIO, StereoNamesMarkTheEye)
{
    // Eye 1 is L and eye 2 is R. A mark already there is replaced, not added to, so viewL becomes
    // viewR and not viewLR.
    EXPECT_EQ(ImageIO_cls::StereoName("/d/view.png", 1), "/d/viewL.png");
    EXPECT_EQ(ImageIO_cls::StereoName("/d/viewL.png", 2), "/d/viewR.png");
    EXPECT_EQ(ImageIO_cls::StereoName("PANEL.png", 1), "PANEL.png");
    EXPECT_EQ(ImageIO_cls::StereoName("PANEL.png", 2), "PANER.png");
    // Eye 0 takes the mark away again.
    EXPECT_EQ(ImageIO_cls::StereoName("/d/viewR.png", 0), "/d/view.png");
    ImageIO_cls io;
    io.mStrChosen = "/d/view.png";
    // This form changes mStrChosen in place, so the second call starts from "viewL.png" and has to
    // swap the mark.
    io.SetFilenameStereo(1);
    EXPECT_EQ(io.mStrChosen, "/d/viewL.png");
    io.SetFilenameStereo(2);
    EXPECT_EQ(io.mStrChosen, "/d/viewR.png");
    // The width is rounded down to a multiple of 8: 1023 is 127 * 8 + 7 and gives 1016, while 1024
    // is 128 * 8 and stays.
    EXPECT_EQ(ImageIO_cls::SavedWidth(1023), 1016);
    EXPECT_EQ(ImageIO_cls::SavedWidth(1024), 1024);
    // The preset 1366x768 is recorded 1360 wide.
    EXPECT_EQ(ImageIO_cls::SavedWidth(1366), 1360);
}

TEST(ImageIO, SavesByExtensionFlippedAndPngWithoutOne)
{
    TempDir dir;
    MsgBoxRecorder boxes;
    ImageIO_cls io;
    ASSERT_TRUE(io.SaveImageFromData(16, 4, dir.file("shot"), Buffer(16, 4)));
    // Checked before JoinAll: the call itself sets the name, with the extension it added.
    EXPECT_EQ(io.mStrLastSaved, dir.file("shot.png"));
    ASSERT_TRUE(io.SaveImageFromData(16, 4, dir.file("shot.jpg"), Buffer(16, 4)));
    // The files are written on threads. Without this wait the checks below could find a file
    // missing or half written.
    io.JoinAll();
    EXPECT_EQ(boxes.count(), 0u);
    wxImage png(dir.file("shot.png"));
    ASSERT_TRUE(png.IsOk());
    EXPECT_EQ(png.GetWidth(), 16);
    // GL's first row is the bottom of the picture.
    EXPECT_EQ(png.GetRed(3, 3), 255);
    // Row 0 of the buffer is red and ends up as row 3 of the 4-row picture; the top row is blue.
    // PNG is lossless, so the values can be compared exactly.
    EXPECT_EQ(png.GetBlue(3, 0), 255);
    // These three bytes open a JPEG file, so the extension chose the encoder and not just the
    // name.
    EXPECT_EQ(Head(dir.file("shot.jpg"), 3), std::string("\xFF\xD8\xFF"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("shot.jpg.png")));
}

// The memory stream the pictures are encoded into: a seek past the end
// leaves zeros up to the next write, and a TIFF of a whole view (its writer
// seeks ahead) is written in one piece and reads back.
TEST(ImageIO, TheEncodingStreamSeeksPastItsEndAndATiffOfAViewReadsBack)
{
    // Traced: "ab", a seek to 6 and "c" give a, b, four zeros, c. X at position 1 replaces b and
    // leaves the position at 2; one before the end of 7 bytes is 6; ten back from there would be
    // -4, which is refused.
    ByteOutputStream_cls stream;
    stream.Write("ab", 2);
    EXPECT_EQ(stream.SeekO(6), 6);
    stream.Write("c", 1);
    EXPECT_EQ(stream.SeekO(1, wxFromStart), 1);
    stream.Write("X", 1);
    EXPECT_EQ(stream.TellO(), 2);
    EXPECT_EQ(stream.SeekO(-1, wxFromEnd), 6);
    EXPECT_EQ(stream.SeekO(-10, wxFromCurrent), wxInvalidOffset);
    // The length is given because the literal holds zeros; without it the string would stop after
    // "aX".
    EXPECT_EQ(stream.GetBytes(), std::string("aX\0\0\0\0c", 7));
    EXPECT_EQ(stream.GetLength(), 7);

    TempDir dir;
    MsgBoxRecorder boxes;
    ImageIO_cls io;
    const int w = 832, h = 720;
    // The mixed-case extension must still select the TIFF writer.
    ASSERT_TRUE(io.SaveImageFromData(w, h, dir.file("view.TiF"), Buffer(w, h)));
    io.JoinAll();
    EXPECT_EQ(boxes.count(), 0u);
    wxImage tiff(dir.file("view.TiF"), wxBITMAP_TYPE_TIFF);
    ASSERT_TRUE(tiff.IsOk());
    EXPECT_EQ(tiff.GetWidth(), w);
    EXPECT_EQ(tiff.GetHeight(), h);
    // Again the buffer's first row has to come out as the last row of the picture.
    EXPECT_EQ(tiff.GetRed(5, h - 1), 255);
    EXPECT_EQ(tiff.GetBlue(w - 1, 0), 255);
}

// Four slots serve five saves, so the index ends at 5 mod 4 = 1. Failures are counted and shown
// once the threads are joined, which is why each check of the boxes follows a JoinAll.
TEST(ImageIO, FiveSavesUseTheRingAndAFailureIsReportedOnce)
{
    TempDir dir;
    MsgBoxRecorder boxes;
    ImageIO_cls io;
    for (int i = 0; i < 5; ++i)
        io.SaveImageFromData(8, 8, dir.file("ring" + std::to_string(i) + ".png"), Buffer(8, 8));
    // The fifth save took the first slot after joining its thread.
    EXPECT_EQ(io.mRingIndex, 1);
    io.JoinAll();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(std::filesystem::exists(dir.file("ring" + std::to_string(i) + ".png"))) << i;
    EXPECT_EQ(boxes.count(), 0u);

    // The folder does not exist, so the file cannot be created. The box must name the full path,
    // as the user may have several saves under way.
    const std::string bad = dir.file("missing/folder/x.png");
    io.SaveImageFromData(8, 8, bad, Buffer(8, 8));
    io.JoinAll();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find(wxString::FromUTF8(bad)), wxNOT_FOUND);
    EXPECT_EQ(io.mFailureCount, 1);

    // A handler given for the next save takes its failure instead.
    wxString failed;
    // The handler captures a local by reference, so JoinAll has to run before that local goes
    // away. The box count stays at 1, and the path passed on already has the ".png" that the save
    // added.
    io.SetFailureHandler([&](const wxString& path, const wxString&) { failed = path; });
    io.SaveImageFromData(8, 8, dir.file("missing/y"), Buffer(8, 8));
    io.JoinAll();
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(failed, wxString::FromUTF8(dir.file("missing/y.png")));
}

// Index 0 stands for a size that is no preset: 1000 x 700 maps to it. SetGeometry returns 0 when
// it sets a size and 1 when it does not; index 0 leaves the width at 5, and index 14 lies past the
// last preset, 13.
TEST(ImgSizeTemplate, PresetsAndTheirIndex)
{
    ImgSizeTemplate_cls t;
    t.SetIndexFromGeometry(1366, 768);
    EXPECT_EQ(t.mGeomIndex, 7);
    t.SetIndexFromGeometry(1000, 700);
    EXPECT_EQ(t.mGeomIndex, 0);
    int w = 5, h = 6;
    EXPECT_EQ(t.SetGeometry(0, &w, &h), 1);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(t.SetGeometry(6, &w, &h), 0);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(t.SetGeometry(14, &w, &h), 1);
    EXPECT_EQ(t.GetStrGeom(7), "1366x768");
    EXPECT_EQ(t.GetStrGeom(13), "512x512");
}

class ImgSequenceTest : public GuiTest {};

TEST_F(ImgSequenceTest, NamesCountFromTheInitialNumberWithEyeMarks)
{
    ImgSequence_cls seq(nullptr);
    EXPECT_TRUE(seq.mStrPattern.EndsWith("/Preview%04d.png"));
    // The number in the name is the initial number plus the output count: 10 + 2 gives 0012 here,
    // and 0 + 5 gives 0005 below.
    seq.mCInitNum.mValue = 10;
    seq.InitializeOutputState();
    seq.Increment(0);
    seq.Increment(1);
    seq.Increment(1);
    EXPECT_EQ(seq.mOutputCount, 2);
    EXPECT_TRUE(seq.GetWXStrModifiedFilename().EndsWith("/Preview0012.png"));
    seq.mCInitNum.mValue = 0;
    seq.mOutputCount = 5;
    // The eye mark goes between the stem and the number, not at the end of the name as StereoName
    // puts it.
    seq.mLastEye = 1;
    EXPECT_TRUE(seq.GetWXStrModifiedFilename().EndsWith("/PreviewL0005.png"));
    seq.mLastEye = 2;
    EXPECT_TRUE(seq.GetWXStrModifiedFilename().EndsWith("/PreviewR0005.png"));
    seq.CalcOffset(800, 600);
    EXPECT_EQ(seq.mOffsetX, 80);
    EXPECT_EQ(seq.mOffsetY, 60);
}

TEST_F(ImgSequenceTest, StartAsksForTheTagAndRefusesAnOutputLargerThanTheView)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "seq");
    ImgSequence_cls seq(frame);
    MsgBoxRecorder boxes;
    seq.mStrPattern = "/tmp/plain.png";
    // The answer has to be set before RequestStart, which asks while it runs. With No the start is
    // given up and recording stays off.
    boxes.Answer(wxID_NO);
    EXPECT_FALSE(seq.RequestStart());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().message, "Not Sequence. Append 4-digit tag ?");
    EXPECT_EQ(boxes.last().caption, "Sequence Format error");
    EXPECT_FALSE(seq.mbRecording);

    boxes.Answer(wxID_YES);
    // The view is 640 x 480 and the output asked for is 800 x 600. Yes to the tag question lets
    // the start go on to the size check, which refuses it: two more boxes, three in all.
    seq.SetGeom(640, 480, 45.0f, false);
    seq.mOutputWidth = 800;
    seq.mOutputHeight = 600;
    EXPECT_FALSE(seq.RequestStart());
    // The tag goes in before the extension and stays in the pattern although this start was
    // refused, so the next one need not ask again.
    EXPECT_EQ(seq.mStrPattern, "/tmp/plain%04d.png");
    ASSERT_EQ(boxes.count(), 3u);
    EXPECT_NE(boxes.last().message.Find("800 x 600"), wxNOT_FOUND);
    EXPECT_NE(boxes.last().message.Find("640 x 480"), wxNOT_FOUND);

    seq.mOutputWidth = 320;
    seq.mOutputHeight = 240;
    EXPECT_TRUE(seq.RequestStart());
    EXPECT_TRUE(seq.mbRecording);
    seq.OutputFinish();
    EXPECT_FALSE(seq.mbRecording);
    EXPECT_EQ(GOutputPercentage.load(), 100);
    // Destroy queues a top-level window for deletion at idle time, so the frame is still there
    // when seq goes out of scope.
    frame->Destroy();
}

TEST_F(ImgSequenceTest, PresetChoiceSetsAndLocksTheOutputSize)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "seq");
    ImgSequence_cls seq(frame);
    ASSERT_NE(seq.mpCGUI, nullptr);
    EXPECT_EQ(seq.mpCGUI->GetTitle(), "Image Sequcnce Output");
    // Index 6 is the 1920 x 1080 preset. Geometry copies its size to the sequence and disables the
    // width input, so the two cannot drift apart.
    seq.mpCGUI->mGeomIndex = 6;
    seq.mpCGUI->Geometry();
    EXPECT_EQ(seq.mOutputWidth, 1920);
    EXPECT_EQ(seq.mOutputHeight, 1080);
    EXPECT_FALSE(seq.mpCGUI->mpCMNum->Item(seq.mpCGUI->mOutputWidthIndex).GetPCtrlWindow()->IsEnabled());
    // Back at index 0 the last size is kept as a starting point and the input can be edited again.
    seq.mpCGUI->mGeomIndex = 0;
    seq.mpCGUI->Geometry();
    EXPECT_EQ(seq.mOutputWidth, 1920);
    EXPECT_TRUE(seq.mpCGUI->mpCMNum->Item(seq.mpCGUI->mOutputWidthIndex).GetPCtrlWindow()->IsEnabled());
    frame->Destroy();
}
