/*
 * Reads stacks of numbered image files as volumes, one layer per file, and exports volumes as such
 * stacks. Each test image gets its pixels from a formula in x, y and the file's number, so a
 * loaded voxel can be checked by computing the formula again. A frame is made on the stack's first
 * file; ReadHeader finds the size and the number of layers, Allocate makes room, and
 * ReadBodyIfNotFinished fills it on one or more threads. The reader's preferences and the slot's
 * second number outlive a single frame, so the fixture resets both after each test.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/statusbr.h>

#include "VolumeTestSupport.h"
#include "widgets/clsPreference.h"
#include "base/clsFileSequence.h"
#include "volume/fileio/clsReadBodyImgSeq.h"

namespace {
// Pixel (x, y) of layer z: red, green and blue differ so the channel shows.
unsigned char Red(int x, int y, int z) { return static_cast<unsigned char>(10 * x + y + 50 * z); }
// The casts wrap modulo 256: Red(0, 0, 6) is 300 and becomes 44. That does no harm, since writing
// and checking use the same functions. Green falls by 1 per column and 7 per row, so in images up
// to 7 wide, as here, neighbouring rows and columns cannot be mixed up unnoticed.
unsigned char Green(int x, int y, int z) { return static_cast<unsigned char>(200 - x - 7 * y + z); }
unsigned char Blue(int x, int y, int z) { return static_cast<unsigned char>(3 * x * y + 11 * z + 1); }
// The numbers are those given to NewFrame as the channel: 0 red, 1 green, and anything else blue.
unsigned char Channel(int c, int x, int y, int z)
{
    return c == 0 ? Red(x, y, z) : c == 1 ? Green(x, y, z) : Blue(x, y, z);
}

// The type alone decides the format written, whatever the extension in path says; a test below
// uses this to put a BMP image under a .png name.
void WriteLayer(const std::string& path, int w, int h, int z, wxBitmapType type)
{
    wxImage image(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetRGB(x, y, Red(x, y, z), Green(x, y, z), Blue(x, y, z));
    // A failed ASSERT only leaves this helper, and the calling test goes on; the path in the
    // message tells which layer it was.
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path), type)) << path;
}

// Four digits, as in the "%04d" patterns the export tests use: stem "s" and number 3 give
// "s0003.png".
std::string Numbered(const std::string& dir, const std::string& stem, int n, const std::string& ext)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return dir + "/" + stem + buf + ext;
}
} // namespace

class ImgSeq : public VolumeTest {
protected:
    void TearDown() override
    {
        // The reader keeps a pointer to the Preference_cls it was given, and the tests pass a
        // local one. Cleared here too, because a failed ASSERT can leave a test before it does so
        // itself.
        ReadBodyImgSeq_cls::InitializeStaticMembers(nullptr);
        Slot()->SetSecondNumberNew(0);
        // Last, because Slot() is still used above and comes from the base fixture.
        VolumeTest::TearDown();
    }
    // Layers first .. first+count-1 of stem####ext, w x h pixels.
    void WriteStack(const std::string& stem, const std::string& ext, wxBitmapType type, int first, int count,
                    int w = 5, int h = 4)
    {
        // The file's number is also the z of the pixel formulas, so the values tell which file a
        // layer was read from.
        for (int n = first; n < first + count; ++n)
            WriteLayer(Numbered(mDir.path(), stem, n, ext), w, h, n, type);
    }
    // The path names layer 0 even when the stack is to start later; layerOffset alone moves the
    // first layer.
    std::unique_ptr<DF3_cls> StackFrame(const std::string& stem, const std::string& ext, int channel,
                                        int layerOffset = 0)
    {
        const std::string first = Numbered(mDir.path(), stem, 0, ext);
        return NewFrame(first, channel, first, layerOffset);
    }
    // Layer z of the volume must hold file z + offset. The loops run over the frame's own size, so
    // an empty frame would pass: the tests check the sizes separately where they matter.
    void ExpectLayers(DF3_cls& f, int channel, int offset = 0)
    {
        for (unsigned z = 0; z < f.GetCurrSize(2); ++z)
            for (unsigned y = 0; y < f.GetCurrSize(1); ++y)
                for (unsigned x = 0; x < f.GetCurrSize(0); ++x)
                    ASSERT_EQ(Voxel(f, x, y, z), Channel(channel, x, y, z + offset)) << x << " " << y << " " << z;
    }
};

TEST_F(ImgSeq, StacksOfEachFormatAndChannel)
{
    struct Format {
        const char* ext;
        wxBitmapType type;
    } formats[] = {{".png", wxBITMAP_TYPE_PNG}, {".bmp", wxBITMAP_TYPE_BMP}, {".tif", wxBITMAP_TYPE_TIFF},
                   {".TIFF", wxBITMAP_TYPE_TIFF}};
    for (const Format& fmt : formats) {
        WriteStack("s", fmt.ext, fmt.type, 0, 3);
        for (int channel = 0; channel < 3; ++channel) {
            auto f = StackFrame("s", fmt.ext, channel);
            // The type is known before anything is loaded; 1 is what image stacks give.
            EXPECT_EQ(f->GetFileType(), 1);
            MsgBoxRecorder boxes;
            ASSERT_TRUE(Load(*f)) << fmt.ext << " " << channel;
            EXPECT_EQ(boxes.count(), 0u);
            EXPECT_EQ(f->GetTrueSize(0), 5u);
            EXPECT_EQ(f->GetTrueSize(1), 4u);
            EXPECT_EQ(f->GetTrueSize(2), 3u);
            EXPECT_TRUE(f->IsDirty());
            ExpectLayers(*f, channel);
        }
        // The stem is used again for the next format, so its files are cleared away first.
        for (int n = 0; n < 3; ++n)
            std::filesystem::remove(Numbered(mDir.path(), "s", n, fmt.ext));
    }
}

TEST_F(ImgSeq, PureRedGivesZeroInTheGreenChannel)
{
    wxImage red(3, 2, false);
    // A reader that turned colours into grey would give a value above 0 here; taking the green
    // channel alone gives 0 for all 3 * 2 pixels.
    red.SetRGB(wxRect(0, 0, 3, 2), 255, 0, 0);
    const std::string path = mDir.file("r0000.png");
    ASSERT_TRUE(red.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
    auto f = NewFrame(path, 1, path);
    ASSERT_TRUE(Load(*f));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f->GetPRaw()[i], 0);
}

TEST_F(ImgSeq, IndexOffsetAndGapsDecideTheLayers)
{
    WriteStack("s", ".png", wxBITMAP_TYPE_PNG, 0, 10);
    {
        auto f = StackFrame("s", ".png", 0);
        // The header alone is enough to count the layers: it looks for the following numbers until
        // one is missing.
        ASSERT_TRUE(f->ReadHeader(mpParent));
        EXPECT_EQ(f->GetTrueSize(2), 10u);
    }
    {
        // With offset 3 (its sequence's second number) the stack starts at
        // s0003.png, whatever the slot holds for new sequences; read from
        // another first layer it is another volume.
        Slot()->SetSecondNumberNew(5);
        // Files 3 to 9 make 10 - 3 = 7 layers. Had the slot's 5 been used instead, there would be
        // 5.
        auto f = StackFrame("s", ".png", 0, 3);
        ASSERT_TRUE(Load(*f));
        EXPECT_EQ(f->GetTrueSize(2), 7u);
        ExpectLayers(*f, 0, 3);
        Slot()->SetSecondNumberNew(0);
        // Resetting the slot's number does not make the loaded frame count as changed.
        EXPECT_FALSE(f->IsFileChanged());
        // The path and its format stay as they were; only the first layer goes from 3 back to 0,
        // and that is enough for a change.
        f->SetFilePath(f->GetFilePathWXStr(), f->GetFilePathFormat(), 0, 0);
        EXPECT_TRUE(f->IsFileChanged());
    }
    {
        // A layer missing in the middle would show part of the volume as
        // whole: the stack is refused, naming the missing file.
        const std::string missing = Numbered(mDir.path(), "s", 6, ".png");
        // Files 7 to 9 are still there, which is what makes 6 a gap and not the end.
        std::filesystem::remove(missing);
        auto f = StackFrame("s", ".png", 0);
        MsgBoxRecorder boxes;
        EXPECT_FALSE(f->ReadHeader(mpParent));
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().caption, "read error Header Info Image");
        EXPECT_TRUE(boxes.last().message.StartsWith(wxString::FromUTF8(missing) + "\n")) << boxes.last().message;
        EXPECT_FALSE(f->GetReadStatus());
    }
    {
        // Without later layers the stack simply ends there.
        for (int n = 7; n < 10; ++n)
            std::filesystem::remove(Numbered(mDir.path(), "s", n, ".png"));
        // The same file 6 is missing as before, but nothing follows it: files 0 to 5 give 6 layers
        // and no error.
        auto f = StackFrame("s", ".png", 0);
        ASSERT_TRUE(f->ReadHeader(mpParent));
        EXPECT_EQ(f->GetTrueSize(2), 6u);
    }
}

TEST_F(ImgSeq, OnePixelAndSixteenBitImagesRead)
{
    // A 1 x 1 stack of two layers.
    WriteStack("one", ".png", wxBITMAP_TYPE_PNG, 0, 2, 1, 1);
    // The smallest image there is: each layer is a single voxel, and the second holds Red(0, 0, 1)
    // = 50.
    auto one = StackFrame("one", ".png", 0);
    ASSERT_TRUE(Load(*one));
    EXPECT_EQ(one->GetCurrentTotalSize(), 2u);
    EXPECT_EQ(Voxel(*one, 0, 0, 1), Red(0, 0, 1));
    // A 16-bit grey PNG of one pixel 0xabcd reads as its high byte.
    const unsigned char png16[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x10, 0x00, 0x00, 0x00, 0x00, 0x6a, 0xee, 0x47, 0x16, 0x00,
        0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x58, 0x7d, 0x16, 0x00, 0x02, 0x26, 0x01,
        0x79, 0xee, 0x49, 0xea, 0xec, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    const std::string path = Numbered(mDir.path(), "deep", 0, ".png");
    // The size is passed because the data holds zero bytes, at which a plain C string would end.
    WriteFileBytes(path, std::string(reinterpret_cast<const char*>(png16), sizeof png16));
    wxImage probe;
    ASSERT_TRUE(probe.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
    auto deep = StackFrame("deep", ".png", 0);
    MsgBoxRecorder boxes;
    ASSERT_TRUE(Load(*deep));
    EXPECT_EQ(boxes.count(), 0u);
    // wxImage itself keeps only the upper 8 bits, 0xabcd >> 8 = 0xab; the stack reader has to
    // agree with it.
    EXPECT_EQ(probe.GetRed(0, 0), 0xab);
    EXPECT_EQ(Voxel(*deep, 0, 0, 0), 0xab);
}

TEST_F(ImgSeq, NameWithoutNumberIsOneLayer)
{
    const std::string path = mDir.file("plain.png");
    WriteLayer(path, 4, 4, 0, wxBITMAP_TYPE_PNG);
    auto f = NewFrame(path, 0, path);
    ASSERT_TRUE(Load(*f));
    // A name without digits has no next number to look for, so the volume is one layer deep.
    EXPECT_EQ(f->GetTrueSize(2), 1u);
}

TEST_F(ImgSeq, UnreadableFirstImageFailsTheHeader)
{
    const std::string path = mDir.file("x0000.png");
    WriteFileBytes(path, "not an image");
    auto f = NewFrame(path, 0, path);
    MsgBoxRecorder boxes;
    EXPECT_FALSE(f->ReadHeader(mpParent));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "read error Header Info Image");
    // The message is the path, "can not open" with no space before it, and the reason on a line of
    // its own.
    EXPECT_EQ(boxes.last().message, wxString::FromUTF8(path) + "can not open\nThe image cannot be decoded.");
    // The box belongs to the window passed to ReadHeader.
    EXPECT_EQ(boxes.last().parent, mpParent);
    EXPECT_FALSE(f->GetReadStatus());
}

// A layer that does not fit the stack is refused, and the box names the
// layer and why: its size against the first layer's, the kind of image it
// holds, or a header too large to decode (refused before the decoder sees
// it, as is a first layer of that size).
TEST_F(ImgSeq, ALayerThatDoesNotFitIsRefusedNamingWhy)
{
    // Writes the 54 header bytes and no pixels, so the refusal can only come from the header. At
    // three bytes per pixel, 30000 x 30000 would need 2,700,000,000 bytes, more than a signed
    // 32-bit int can hold.
    auto hugeBmp = [](const std::string& path) {
        std::string b(54, '\0');
        const unsigned char head[] = {'B', 'M', 54, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                      0x30, 0x75, 0, 0, 0x30, 0x75, 0, 0, 1, 0, 24, 0};
        std::copy(std::begin(head), std::end(head), b.begin());
        WriteFileBytes(path, b);
    };
    // spoil writes the odd layer, and says is the text expected right after "can not open".
    struct Case {
        const char* name;
        const char* ext;
        wxBitmapType type;
        std::function<void(const std::string&)> spoil; // the layer's file
        std::string says;
    };
    // Cut off at the bracket, where the first layer's details begin; the check of the thread's
    // message therefore compares only the start.
    const std::string first = "\nThis layer is 2 x 2 pixels; the first layer of the stack (";
    const Case cases[] = {
        {"size", ".png", wxBITMAP_TYPE_PNG, [](const std::string& path) { WriteLayer(path, 2, 2, 2, wxBITMAP_TYPE_PNG); },
         first},
        {"kind", ".png", wxBITMAP_TYPE_PNG,
         [](const std::string& path) { WriteLayer(path, 5, 4, 2, wxBITMAP_TYPE_BMP); },
         "\nThe file holds a BMP image, not a PNG image."},
        {"30000 x 30000 header", ".bmp", wxBITMAP_TYPE_BMP, hugeBmp,
         "\nThe BMP image is 30000 x 30000 pixels: larger than the program can read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stem takes the first letter of the extension, "sp" or "sb". The two PNG cases share
        // theirs, and WriteStack puts back all three layers, including the first one that the case
        // before replaced.
        const std::string stem = std::string("s") + c.ext[1];
        WriteStack(stem, c.ext, c.type, 0, 3);
        const std::string odd = Numbered(mDir.path(), stem, 2, c.ext);
        std::filesystem::remove(odd);
        c.spoil(odd);
        // Both ways of reading must refuse the layer with the same text and a single box. Split
        // between two threads, the three layers fall into 0 and 1 to 2, so the odd one is in the
        // second range.
        for (bool threaded : {false, true}) {
            Preference_cls prefs;
            prefs.mCMultiThreadImgRead.mValue = threaded;
            prefs.mCThreadNumImgRead.mValue = 2;
            ReadBodyImgSeq_cls::InitializeStaticMembers(&prefs);
            auto f = StackFrame(stem, c.ext, 0);
            // The header passes although layer 2 is spoilt: such a layer is only found when the
            // body is read.
            ASSERT_TRUE(f->ReadHeader(mpParent));
            f->Allocate();
            MsgBoxRecorder boxes;
            EXPECT_FALSE(f->ReadBodyIfNotFinished(true, mpParent));
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().caption, "read error thread");
            EXPECT_TRUE(boxes.last().message.StartsWith(wxString::FromUTF8(odd) + "can not open" + c.says))
                << boxes.last().message;
            EXPECT_FALSE(f->GetReadStatus());
            EXPECT_FALSE(f->IsReadFinished());
            // Must come before prefs goes out of scope at the end of this round, or the reader
            // would be left pointing at a dead object.
            ReadBodyImgSeq_cls::InitializeStaticMembers(nullptr);
        }
        // The same file as the first layer: the header refuses the stack.
        const std::string head = Numbered(mDir.path(), stem, 0, c.ext);
        std::filesystem::remove(head);
        std::filesystem::copy_file(odd, head);
        auto f = StackFrame(stem, c.ext, 0);
        MsgBoxRecorder boxes;
        // A 2 x 2 PNG is a perfectly good first layer, so the header accepts it. In the other two
        // cases the file itself is refused, whatever its place in the stack.
        if (std::string(c.name) == "size") {
            EXPECT_TRUE(f->ReadHeader(mpParent));
            continue;
        }
        EXPECT_FALSE(f->ReadHeader(mpParent));
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().caption, "read error Header Info Image");
        EXPECT_EQ(boxes.last().message, wxString::FromUTF8(head) + "can not open" + c.says);
    }
}

TEST_F(ImgSeq, ThreadRangesSplitTheLayers)
{
    // Each thread gets sizeZ / threads layers, rounded down, and the last one also takes the
    // remainder; end is exclusive. With 10 layers and 3 threads the share is 3: 0 to 3, 3 to 6, 6
    // to 10. With 2 layers and 3 threads the share is 0, so the first thread gets an empty range
    // and the last reads both.
    struct Case {
        int sizeZ, threads, i, first, end;
    } cases[] = {{10, 3, 0, 0, 3}, {10, 3, 1, 3, 6}, {10, 3, 2, 6, 10}, {2, 3, 0, 0, 0}, {2, 3, 2, 0, 2},
                 {7, 2, 1, 3, 7}};
    for (const Case& c : cases) {
        int first, end;
        ReadBodyImgSeq_cls::GetThreadRange(c.sizeZ, c.threads, c.i, &first, &end);
        EXPECT_EQ(first, c.first) << c.sizeZ << "/" << c.threads << "/" << c.i;
        EXPECT_EQ(end, c.end) << c.sizeZ << "/" << c.threads << "/" << c.i;
    }
}

TEST_F(ImgSeq, ThreadedReadMatchesAndThreadCountIsLimited)
{
    WriteStack("t", ".png", wxBITMAP_TYPE_PNG, 0, 10, 7, 6);
    Preference_cls prefs;
    ReadBodyImgSeq_cls::InitializeStaticMembers(&prefs);
    // Set after the object was handed over: the reader looks at it afresh on each use and needs no
    // second call.
    prefs.mCMultiThreadImgRead.mValue = true;
    prefs.mCThreadNumImgRead.mValue = 1000;

    auto f = StackFrame("t", ".png", 2);
    ASSERT_TRUE(Load(*f));
    ExpectLayers(*f, 2);
    // wxThread::GetCPUCount gives -1 when the number is unknown, hence the lower bound of 1.
    const int cpus = std::max(1, wxThread::GetCPUCount());
    // Loading writes the limited value back into the preference: 1000 becomes the number of
    // processors.
    EXPECT_EQ(prefs.mCThreadNumImgRead.mValue, static_cast<unsigned>(cpus));
    EXPECT_EQ(ReadBodyImgSeq_cls::GetThreadCount(), std::min(3, cpus));

    // GetThreadCount on its own keeps the number between 1 and 3 and does not look at the
    // processors: 8 gives 3 and 0 gives 1. With the switch off it is 1 whatever the number.
    struct Case {
        bool on;
        unsigned n;
        int threads;
    } cases[] = {{false, 3, 1}, {true, 1, 1}, {true, 2, 2}, {true, 3, 3}, {true, 8, 3}, {true, 0, 1}};
    for (const Case& c : cases) {
        prefs.mCMultiThreadImgRead.mValue = c.on;
        prefs.mCThreadNumImgRead.mValue = c.n;
        EXPECT_EQ(ReadBodyImgSeq_cls::GetThreadCount(), c.threads) << c.on << " " << c.n;
    }

    // A missing layer file in the middle of a threaded read fails it.
    prefs.mCMultiThreadImgRead.mValue = true;
    prefs.mCThreadNumImgRead.mValue = 3;
    auto g = StackFrame("t", ".png", 0);
    ASSERT_TRUE(g->ReadHeader(mpParent));
    g->Allocate();
    const std::string gone = Numbered(mDir.path(), "t", 4, ".png");
    // Removed only after the header counted 10 layers, so the body read meets the gap. With three
    // threads, layer 4 lies in the second range, 3 to 6, and its failure has to reach the caller
    // as one box.
    std::filesystem::remove(gone);
    MsgBoxRecorder boxes;
    EXPECT_FALSE(g->ReadBodyIfNotFinished(false, mpParent));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().message, wxString::FromUTF8(gone) + "can not open\nNo such file or directory");
    EXPECT_FALSE(g->GetReadStatus());
}

TEST_F(ImgSeq, SubSampledStack)
{
    WriteStack("d", ".bmp", wxBITMAP_TYPE_BMP, 0, 5, 7, 5);
    SetSteps(2, 2, 2);
    auto f = StackFrame("d", ".bmp", 1);
    ASSERT_TRUE(Load(*f));
    // Sizes are divided by the step and rounded down: 7 / 2 = 3, 5 / 2 = 2. Column 6 and row and
    // layer 4 are left out. Voxel (2, 1, 1) comes from pixel (4, 2) of file 2: 200 - 4 - 14 + 2 =
    // 184.
    ASSERT_EQ(f->GetCurrSize(0), 3u);
    ASSERT_EQ(f->GetCurrSize(1), 2u);
    ASSERT_EQ(f->GetCurrSize(2), 2u);
    for (unsigned z = 0; z < 2; ++z)
        for (unsigned y = 0; y < 2; ++y)
            for (unsigned x = 0; x < 3; ++x)
                EXPECT_EQ(Voxel(*f, x, y, z), Green(2 * x, 2 * y, 2 * z));
}

TEST_F(ImgSeq, ExportWritesOneGreyImagePerLayer)
{
    const std::string src = mDir.file("v.df3");
    WriteFileBytes(src, Df3File8(4, 3, 3, Pattern));
    auto f = NewFrame(src);
    ASSERT_TRUE(Load(*f));
    wxStatusBar* bar = new wxStatusBar(mpParent);
    FileSequenceWX_cls names(wxString::FromUTF8(mDir.file("out%04d.png")));
    MsgBoxRecorder boxes;
    ASSERT_TRUE(f->ExportIMGSeq(names, bar));
    EXPECT_EQ(boxes.count(), 0u);
    // The count shown starts at 0, so the last of three layers leaves 2/3.
    EXPECT_EQ(bar->GetStatusText(0), "export 2/3");
    for (int z = 0; z < 3; ++z) {
        wxImage image;
        ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(Numbered(mDir.path(), "out", z, ".png"))));
        ASSERT_EQ(image.GetWidth(), 4);
        ASSERT_EQ(image.GetHeight(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                // Equal red, green and blue make the image grey, so the stack can be read back
                // through any channel.
                EXPECT_EQ(image.GetRed(x, y), Pattern(x, y, z));
                EXPECT_EQ(image.GetGreen(x, y), Pattern(x, y, z));
                EXPECT_EQ(image.GetBlue(x, y), Pattern(x, y, z));
            }
    }
    EXPECT_FALSE(std::filesystem::exists(Numbered(mDir.path(), "out", 3, ".png")));
    // The frame was loaded before the export, which therefore leaves its memory in place.
    EXPECT_TRUE(f->IsAllocated());

    // The exported stack reads back as the same volume.
    auto back = NewFrame(Numbered(mDir.path(), "out", 0, ".png"), 0, Numbered(mDir.path(), "out", 0, ".png"));
    ASSERT_TRUE(Load(*back));
    // 4 * 3 * 3 = 36 bytes, compared by length because a voxel may be 0. PNG loses nothing, so
    // they must be identical.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back->GetPRaw()), 36),
              std::string(reinterpret_cast<char*>(f->GetPRaw()), 36));
}

// The export finds the format by the extension whatever the case of its
// letters, and every stack it writes reads back voxel for voxel.
TEST_F(ImgSeq, AnExportTakesTheFormatFromTheExtensionInAnyCase)
{
    const std::string src = mDir.file("v.df3");
    WriteFileBytes(src, Df3File8(4, 3, 3, Pattern));
    auto f = NewFrame(src);
    ASSERT_TRUE(Load(*f));
    const std::string voxels(reinterpret_cast<const char*>(f->GetPRaw()), 36);
    // The first bytes show which encoder ran, independent of the file's name. The export takes any
    // mix of upper and lower case, while the stack reader does not take ".Png" or ".bMp", so those
    // two are only written.
    const struct {
        const char* ext;
        std::string magic; // the first bytes of the written file
        bool readBack;     // the stack reader takes the spelling
    } cases[] = {
        {".PNG", "\x89PNG", true},       {".BMP", "BM", true},   {".TIF", "II*", true},
        {".TIFF", "II*", true},          {".png", "\x89PNG", true}, {".Png", "\x89PNG", false},
        {".bMp", "BM", false},
    };
    MsgBoxRecorder boxes;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ext);
        // A stem of its own for each case: where the file system ignores case, ".PNG" and ".png"
        // would be one file, and the export refuses to overwrite.
        const std::string stem = "c" + std::to_string(n++) + "_";
        ASSERT_TRUE(f->ExportIMGSeq(FileSequenceWX_cls(wxString::FromUTF8(mDir.file(stem + "%04d") + c.ext)), nullptr));
        EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().message : wxString());
        const std::string first = Numbered(mDir.path(), stem, 0, c.ext);
        EXPECT_EQ(ReadFileBytes(first).substr(0, c.magic.size()), c.magic);
        EXPECT_TRUE(std::filesystem::exists(Numbered(mDir.path(), stem, 2, c.ext)));
        if (!c.readBack)
            continue;
        auto back = NewFrame(first, 0, first);
        EXPECT_EQ(back->GetFileType(), 1);
        ASSERT_TRUE(Load(*back));
        ASSERT_EQ(back->GetTrueSize(2), 3u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(back->GetPRaw()), 36), voxels);
    }
}

// A JPEG stack the export wrote, under any spelling the JPEG handler takes,
// is read back as a stack, never taken for a .df3 file (no "Invalid DF3
// header"); JPEG keeps the values only nearly.
TEST_F(ImgSeq, AJpegStackReadsBackAsAStack)
{
    // Added only when no JPEG handler is registered yet; wxImage then owns the new one and deletes
    // it.
    if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr)
        wxImage::AddHandler(new wxJPEGHandler);
    const std::string src = mDir.file("v.df3");
    // Each layer has one value throughout, 60 and then 160, so JPEG's losses stay within the
    // tolerance of 3 used below.
    WriteFileBytes(src, Df3File8(16, 16, 2, [](int, int, int z) { return 60 + 100 * z; }));
    auto f = NewFrame(src);
    ASSERT_TRUE(Load(*f));
    MsgBoxRecorder boxes;
    for (const char* ext : {".jpg", ".JPEG", ".jpe", ".Jpg"}) {
        SCOPED_TRACE(ext);
        ASSERT_TRUE(f->ExportIMGSeq(FileSequenceWX_cls(wxString::FromUTF8(mDir.file("j%04d") + ext)), nullptr));
        const std::string first = Numbered(mDir.path(), "j", 0, ext);
        auto back = NewFrame(first, 0, first);
        EXPECT_EQ(back->GetFileType(), 1);
        ASSERT_TRUE(Load(*back));
        EXPECT_EQ(back->GetTrueSize(2), 2u);
        EXPECT_NEAR(back->GetPRaw()[0], 60, 3);
        // A layer has 16 * 16 = 256 voxels, so this is pixel (1, 1) of the second one.
        EXPECT_NEAR(back->GetPRaw()[256 + 17], 160, 3);
        // All four spellings share the stem, and ".jpg" and ".Jpg" may be the same file; one left
        // over would stop the next export.
        for (int z = 0; z < 2; ++z)
            std::filesystem::remove(Numbered(mDir.path(), "j", z, ext));
    }
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(ImgSeq, ExportStopsAtAnExistingLayer)
{
    const std::string src = mDir.file("v.df3");
    WriteFileBytes(src, Df3File8(4, 3, 3, Pattern));
    auto f = NewFrame(src);
    // Layer 1 of three is taken, so the export has to write 0, stop at 1 and never get to 2.
    const std::string existing = Numbered(mDir.path(), "e", 1, ".png");
    WriteFileBytes(existing, "mine");
    FileSequenceWX_cls names(wxString::FromUTF8(mDir.file("e%04d.png")));
    MsgBoxRecorder boxes;
    // f was not loaded beforehand, so the export reads the volume itself. The status bar may be
    // null.
    EXPECT_FALSE(f->ExportIMGSeq(names, nullptr));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Write Error");
    EXPECT_EQ(boxes.last().message, wxString::FromUTF8(existing) + "overwrite forbidden");
    EXPECT_EQ(ReadFileBytes(existing), "mine");
    EXPECT_TRUE(std::filesystem::exists(Numbered(mDir.path(), "e", 0, ".png"))); // written before
    EXPECT_FALSE(std::filesystem::exists(Numbered(mDir.path(), "e", 2, ".png")));
    EXPECT_FALSE(f->IsAllocated()); // it was loaded only for the export
}

TEST_F(ImgSeq, ExportToAnUnknownTypeFails)
{
    const std::string src = mDir.file("v.df3");
    WriteFileBytes(src, Df3File8(2, 2, 1, Pattern));
    auto f = NewFrame(src);
    ASSERT_TRUE(Load(*f));
    FileSequenceWX_cls names(wxString::FromUTF8(mDir.file("u%04d.xyz")));
    MsgBoxRecorder boxes;
    EXPECT_FALSE(f->ExportIMGSeq(names, nullptr));
    ASSERT_EQ(boxes.count(), 1u);
    // The path is that of the first layer: the export gives up there and does not try the others.
    EXPECT_EQ(boxes.last().message, wxString::FromUTF8(mDir.file("u0000.xyz")) + " save failed\n" +
                                        _("No image format has this file name's extension."));
    // A failed save must not leave an empty file under the name.
    EXPECT_FALSE(std::filesystem::exists(mDir.file("u0000.xyz")));
}
