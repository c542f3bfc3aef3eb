/*
 * Exports frames with ExportDF3 and checks the bytes on disk, the message shown and the state the
 * frame is left in. A source file is written into the fixture's temporary directory, a frame is
 * pointed at it and usually loaded first, and the export goes to a second path there. Successful
 * exports are compared byte for byte or read back through a new frame. Refused ones must give one
 * message under the right caption and leave no new file or changed content. A recorder has to
 * exist before the call whose messages it counts.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "VolumeTestSupport.h"

namespace {
// Counts the direct entries of dir, subfolders included but not their contents, so a leftover
// temporary file beside the target shows up as one too many.
size_t FilesIn(const std::string& dir)
{
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        (void)e;
        ++n;
    }
    return n;
}
} // namespace

class DF3Export : public VolumeTest {
protected:
    // A loaded frame of the given voxels (x fastest).
    std::unique_ptr<DF3_cls> Frame(int nx, int ny, int nz, const std::string& voxels, const std::string& name = "src.df3")
    {
        const std::string path = mDir.file(name);
        WriteFileBytes(path, Df3Header(nx, ny, nz) + voxels);
        auto f = NewFrame(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns the frame. A failed load is recorded and the frame is still handed
        // back.
        EXPECT_TRUE(Load(*f));
        return f;
    }
    const bool kNoMirror[3] = {false, false, false};
};

TEST_F(DF3Export, WritesHeaderAndVoxelsAsEightBits)
{
    // A 16-bit source comes out as 8 bits.
    const std::string src = mDir.file("w.df3");
    // Voxel (2, 1) is 12, stored as 0x0cff. The low byte 0xff would show up in the output if the
    // export took the wrong byte or rounded up; the expected byte is 0x0c.
    WriteFileBytes(src, Df3File16(3, 2, 1, [](int x, int y, int) { return (x + 10 * y) << 8 | 0xff; }));
    auto f = NewFrame(src);
    ASSERT_TRUE(Load(*f));
    const std::string out = mDir.file("out.df3");
    MsgBoxRecorder boxes;
    ASSERT_TRUE(f->ExportDF3(wxString::FromUTF8(out), kNoMirror));
    EXPECT_EQ(boxes.count(), 0u);
    // The length 12 must be given, since the literal starts with a zero byte and would otherwise
    // make an empty string. It is 6 header bytes and 3 x 2 x 1 voxels.
    EXPECT_EQ(ReadFileBytes(out), std::string("\x00\x03\x00\x02\x00\x01\x00\x01\x02\x0a\x0b\x0c", 12));
    EXPECT_EQ(FilesIn(mDir.path()), 2u); // no temporary file left behind
}

TEST_F(DF3Export, MirroringDoublesEachChosenAxis)
{
    // Voxels (a, b) mirrored in x become b a a b.
    auto f = Frame(2, 1, 1, "ab");
    const bool mirrorX[3] = {true, false, false};
    const std::string out = mDir.file("mx.df3");
    ASSERT_TRUE(f->ExportDF3(wxString::FromUTF8(out), mirrorX));
    EXPECT_EQ(ReadFileBytes(out), Df3Header(4, 1, 1) + "baab");

    // All three axes of a 2 x 3 x 2 box, checked voxel by voxel and read
    // back through the reader.
    auto g = Frame(2, 3, 2, "ABCDEFGHIJKL", "src3.df3");
    const bool all[3] = {true, true, true};
    const std::string out3 = mDir.file("m3.df3");
    ASSERT_TRUE(g->ExportDF3(wxString::FromUTF8(out3), all));
    auto back = NewFrame(out3);
    ASSERT_TRUE(Load(*back));
    ASSERT_EQ(back->GetCurrSize(0), 4u);
    ASSERT_EQ(back->GetCurrSize(1), 6u);
    ASSERT_EQ(back->GetCurrSize(2), 4u);
    // Maps a coordinate of the doubled axis to the source: the first half runs backwards, the
    // second forwards. For n = 3 the positions 0 to 5 give 2, 1, 0, 0, 1, 2, so the two copies
    // meet at source voxel 0.
    auto source = [](int p, int n) { return p >= n ? p - n : n - 1 - p; };
    for (int z = 0; z < 4; ++z)
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(Voxel(*back, x, y, z), Voxel(*g, source(x, 2), source(y, 3), source(z, 2)));
}

TEST_F(DF3Export, ExistingFileIsNeverOverwritten)
{
    auto f = Frame(2, 1, 1, "ab");
    const std::string out = mDir.file("exists.df3");
    WriteFileBytes(out, "keep me");
    MsgBoxRecorder boxes;
    EXPECT_FALSE(f->ExportDF3(wxString::FromUTF8(out), kNoMirror));
    // ASSERT, so that last() is asked for a message only when one was recorded.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Write Error");
    EXPECT_EQ(boxes.last().message, wxString::FromUTF8(out) + " overwrite forbidden");
    EXPECT_EQ(ReadFileBytes(out), "keep me");
}

TEST_F(DF3Export, UncreatableTargetIsReported)
{
    auto f = Frame(2, 1, 1, "ab");
    const std::string out = mDir.file("no/such/dir/x.df3");
    MsgBoxRecorder boxes;
    EXPECT_FALSE(f->ExportDF3(wxString::FromUTF8(out), kNoMirror));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Write Error");
    // The system's error text follows the path on a line of its own; here it is the one for a
    // missing parent folder, which the export does not create.
    EXPECT_EQ(boxes.last().message, wxString::FromUTF8(out) + " can not open\nNo such file or directory");
}

TEST_F(DF3Export, MirroredSizeBeyondTheHeaderIsRefused)
{
    // 20000 doubled does not fit the signed 16-bit size of the header.
    auto f = Frame(20000, 1, 1, std::string(20000, 'v'));
    const bool mirrorX[3] = {true, false, false};
    const std::string out = mDir.file("big.df3");
    MsgBoxRecorder boxes;
    EXPECT_FALSE(f->ExportDF3(wxString::FromUTF8(out), mirrorX));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Write Error");
    // The message states the doubled size, 2 x 20000, and not the size of the loaded frame. The
    // source itself passes, as 20000 is below the header limit of 32767.
    EXPECT_TRUE(boxes.last().message.Contains("40000 x 1 x 1")) << boxes.last().message;
    EXPECT_FALSE(std::filesystem::exists(out));
    // Without mirroring it is written.
    EXPECT_TRUE(f->ExportDF3(wxString::FromUTF8(out), kNoMirror));
}

TEST_F(DF3Export, UnloadedFrameIsLoadedForTheExportAndReleasedAfterwards)
{
    const std::string src = mDir.file("lazy.df3");
    WriteFileBytes(src, Df3File8(3, 3, 3, Pattern));
    auto f = NewFrame(src);
    const std::string out = mDir.file("lazy-out.df3");
    // No Load before this: the export reads header and voxels itself. The bytes can be compared
    // with the source directly because an unmirrored 8-bit export has the same layout.
    ASSERT_TRUE(f->ExportDF3(wxString::FromUTF8(out), kNoMirror));
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(src));
    EXPECT_FALSE(f->IsAllocated());
    // The borrowed load leaves no trace, so the frame does not pass for one that holds this file.
    EXPECT_TRUE(f->GetLoadedPathWXStr().empty());

    // A loaded frame stays loaded.
    auto g = NewFrame(src);
    ASSERT_TRUE(Load(*g));
    ASSERT_TRUE(g->ExportDF3(wxString::FromUTF8(mDir.file("kept.df3")), kNoMirror));
    EXPECT_TRUE(g->IsAllocated());
    EXPECT_TRUE(g->IsReadFinished());
}

TEST_F(DF3Export, FailedReadWritesNothing)
{
    // Empty bytes mean that no file is created. The short file has 29 of the 30 bytes its 4 x 3 x
    // 2 header calls for.
    struct Case {
        const char* name;
        std::string bytes;
        const char* caption;
    } cases[] = {
        {"short.df3", Df3File8(4, 3, 2, Pattern).substr(0, 29), "read Error Main"}, // refused before it is sized
        {"missing.df3", "", "read error Header DF3"},
    };
    for (const Case& c : cases) {
        const std::string src = mDir.file(c.name);
        if (!c.bytes.empty())
            WriteFileBytes(src, c.bytes);
        auto f = NewFrame(src);
        const std::string out = mDir.file(std::string("out-") + c.name);
        MsgBoxRecorder boxes;
        EXPECT_FALSE(f->ExportDF3(wxString::FromUTF8(out), kNoMirror)) << c.name;
        // One message in all: the read error is not followed by a write error for the same export.
        ASSERT_EQ(boxes.count(), 1u) << c.name;
        EXPECT_EQ(boxes.last().caption, c.caption);
        EXPECT_FALSE(std::filesystem::exists(out)) << c.name;
        EXPECT_FALSE(f->IsAllocated());
    }
}

TEST_F(DF3Export, TooBigFrameIsNotExported)
{
    const std::string src = mDir.file("toobig.df3");
    // A file of the length its header states (sparse: nothing is written).
    WriteFileBytes(src, Df3Header(32767, 32767, 3));
    // 32767 x 32767 x 3 is 3221028867 voxels, above the limit of 2^31, while the matching length
    // lets the header pass, so the refusal comes from the allocation. The cast to 64 bits keeps
    // the product from overflowing int.
    std::filesystem::resize_file(src, 6 + uint64_t(32767) * 32767 * 3);
    auto f = NewFrame(src);
    const std::string out = mDir.file("toobig-out.df3");
    MsgBoxRecorder boxes;
    EXPECT_FALSE(f->ExportDF3(wxString::FromUTF8(out), kNoMirror));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Allocation Error");
    EXPECT_FALSE(std::filesystem::exists(out));
}
