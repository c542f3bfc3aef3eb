/*
 * Checks how a frame gets its voxels from a .df3 file and what it builds from them. The order the
 * tests follow is SetFilePath, ReadHeader, Allocate, then ReadBodyIfNotFinished until the read is
 * finished; the fixture's Load does the last three in one go. Tests that need a broken or
 * interrupted read run the steps singly and change the file, or the reader's mDone, in between.
 * Stacks along x and y, the histogram and filtering come after a finished body. Sub-sampling steps
 * and the current level map are static, shared by all frames, and have to be put back.
 */
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "filters/clsFilterCtrl.h"

#include "VolumeTestSupport.h"

class DF3Read : public VolumeTest {};

TEST_F(DF3Read, DepthFollowsTheFileLength)
{
    // A 4 x 3 x 2 box: 30 bytes are 8-bit voxels, 54 bytes 16-bit voxels.
    const std::string file8 = Df3File8(4, 3, 2, Pattern);
    // The constant low byte 0x34 gives a wrong byte order away: a reader that took the low byte
    // would find 0x34 in all voxels.
    const std::string file16 = Df3File16(4, 3, 2, [](int x, int y, int z) { return Pattern(x, y, z) << 8 | 0x34; });
    // 6 header bytes and 24 voxels of one byte make 30; with two bytes each it is 6 + 48 = 54. The
    // length is the only thing that tells the depths apart.
    ASSERT_EQ(file8.size(), 30u);
    ASSERT_EQ(file16.size(), 54u);
    for (const std::string* bytes : {&file8, &file16}) {
        const std::string path = mDir.file(bytes == &file8 ? "b8.df3" : "b16.df3");
        WriteFileBytes(path, *bytes);
        auto f = NewFrame(path);
        MsgBoxRecorder boxes;
        ASSERT_TRUE(Load(*f)) << path;
        EXPECT_EQ(boxes.count(), 0u);
        EXPECT_EQ(f->GetTrueSize(0), 4u);
        EXPECT_EQ(f->GetTrueSize(1), 3u);
        EXPECT_EQ(f->GetTrueSize(2), 2u);
        // Counts voxels in memory, which take one byte each whatever the depth of the file, so
        // both files give 24.
        EXPECT_EQ(f->GetCurrentTotalSize(), 24u);
        for (int z = 0; z < 2; ++z)
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x)
                    ASSERT_EQ(Voxel(*f, x, y, z), Pattern(x, y, z)) << path << " " << x << y << z;
        EXPECT_TRUE(f->IsDirty());
        EXPECT_TRUE(f->IsDrawable());
        EXPECT_EQ(f->GetLoadedPathWXStr(), wxString::FromUTF8(path));
        EXPECT_FALSE(f->IsFileChanged());
    }
}

TEST_F(DF3Read, SixteenBitVoxelKeepsItsHighByte)
{
    std::string bytes = Df3Header(1, 1, 1) + std::string("\x12\x34", 2);
    const std::string path = mDir.file("one.df3");
    WriteFileBytes(path, bytes);
    auto f = NewFrame(path);
    ASSERT_TRUE(Load(*f));
    EXPECT_EQ(f->GetPRaw()[0], 0x12);
}

TEST_F(DF3Read, WrongLengthIsRefusedWithTheSizesInTheMessage)
{
    // The file grows between the header and the body read: the header
    // fitted, the body no longer does.
    const std::string path = mDir.file("bad.df3");
    WriteFileBytes(path, Df3File8(4, 3, 2, Pattern));
    auto f = NewFrame(path);
    ASSERT_TRUE(f->ReadHeader(mpParent));
    f->Allocate();
    // 31 bytes match neither 30 nor 54, so no depth fits. The body read has to check the length
    // again, since the header's check was passed by the old file.
    WriteFileBytes(path, Df3File8(4, 3, 2, Pattern) + "x"); // 31 bytes
    MsgBoxRecorder boxes;
    EXPECT_FALSE(f->ReadBodyIfNotFinished(true, mpParent));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "read Error Main");
    EXPECT_EQ(boxes.last().message, "File Size Inconsistency\n" + wxString::FromUTF8(path) +
                                        "\nFilesize = 31 : Expected size = 30\n4 x 3 x 2\nA file of 16-bit voxels holds 54 bytes.");
    EXPECT_EQ(boxes.last().parent, mpParent);
    EXPECT_FALSE(f->GetReadStatus());
    EXPECT_FALSE(f->IsReadFinished());
    EXPECT_FALSE(f->IsDrawable());
    // A refused body must not mark the frame as changed, or a picture would be asked for from
    // voxels that were never read.
    EXPECT_FALSE(f->IsDirty());
}

TEST_F(DF3Read, BrokenHeadersAreRefused)
{
    // The first case ends after 4 of the 6 header bytes. The second puts 0x8001 into the y size,
    // which is negative as a signed 16-bit number, and has its 24 body bytes so that the length is
    // not what fails.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"short", std::string("\x00\x04\x00\x03", 4)},
        {"negative", Df3Header(4, 3, 2).replace(2, 2, std::string("\x80\x01", 2)) + std::string(24, 'a')},
        {"empty", std::string()},
    };
    for (const Case& c : cases) {
        const std::string path = mDir.file(std::string(c.name) + ".df3");
        WriteFileBytes(path, c.bytes);
        auto f = NewFrame(path);
        MsgBoxRecorder boxes;
        EXPECT_FALSE(f->ReadHeader(mpParent)) << c.name;
        ASSERT_EQ(boxes.count(), 1u) << c.name;
        EXPECT_EQ(boxes.last().caption, "read error Header DF3");
        EXPECT_TRUE(boxes.last().message.StartsWith(wxString::FromUTF8(path))) << c.name;
        EXPECT_FALSE(f->GetReadStatus());
        // The loaded path is set by a header that was accepted; after a refusal it stays empty and
        // the frame does not claim to hold the file.
        EXPECT_TRUE(f->GetLoadedPathWXStr().empty());
    }
}

TEST_F(DF3Read, MissingFileMessagesOnlyWithAParent)
{
    const std::string path = mDir.file("none.df3");
    auto f = NewFrame(path);
    MsgBoxRecorder boxes;
    // Without a parent window the failure is told by the return value alone. The one message
    // counted further down therefore comes from the second call.
    EXPECT_FALSE(f->ReadHeader(nullptr));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_FALSE(f->ReadHeader(mpParent));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "read error Header DF3");
    EXPECT_EQ(boxes.last().message, wxString::FromUTF8(path) + "can not open\nNo such file or directory");
}

TEST_F(DF3Read, FileRemovedBeforeTheBodyRead)
{
    const std::string path = mDir.file("gone.df3");
    WriteFileBytes(path, Df3File8(2, 2, 2, Pattern));
    auto f = NewFrame(path);
    ASSERT_TRUE(f->ReadHeader(mpParent));
    f->Allocate();
    // Removed after the header was accepted. The header's open can serve the body too, but a name
    // that is gone is still reported instead of reading on from the unlinked file.
    std::remove(path.c_str());
    MsgBoxRecorder boxes;
    EXPECT_FALSE(f->ReadBodyIfNotFinished(false, mpParent));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "read Error Main");
    EXPECT_EQ(boxes.last().message, wxString::FromUTF8(path) + "can not open\nNo such file or directory");
    EXPECT_FALSE(f->GetReadStatus());
}

namespace {
// Counts the opens of one file through inotify, whoever opens it. The
// closes are watched too: inotify merges an event into an identical one
// still unread, so two opens in a row would count as one.
class OpenCounter {
public:
    // The file must exist by now, because a watch cannot be added to a missing path, and opens
    // before this point are not counted. The descriptor is non-blocking so that Opens() can drain
    // the queue without waiting for the next event.
    explicit OpenCounter(const std::string& path)
        : mFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          mWatch(mFd < 0 ? -1 : ::inotify_add_watch(mFd, path.c_str(), IN_OPEN | IN_CLOSE))
    {
    }
    ~OpenCounter()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    // To be asserted before the count is used: without a watch Opens() returns 0, which says
    // nothing about the file.
    bool Watching() const { return mWatch >= 0; }
    // Returns the total since construction, not since the last call: the pending events are added
    // to mOpens until the queue is empty.
    int Opens()
    {
        // Aligned for inotify_event, because the bytes are read in place through a pointer of that
        // type.
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(mFd, buffer, sizeof buffer);
            // An empty queue makes the non-blocking read fail with -1, which is the normal way out
            // of the loop.
            if (got <= 0)
                return mOpens;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                mOpens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                // Events vary in length: a fixed part and then len bytes of name. Stepping by the
                // fixed part alone would go astray once a name is present.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    // Must stay declared before mWatch, since members are initialised in this order and the watch
    // is added to this descriptor.
    int mFd;
    int mWatch;
    int mOpens = 0;
};

// The descriptors of this process open on the file at path. Only those are
// counted: threads of the toolkit open and close descriptors of their own
// at any time.
int DescriptorsOn(const std::string& path)
{
    std::error_code error;
    // The links in /proc/self/fd hold resolved paths, so a path with a symbolic link in it has to
    // be resolved before the two can be equal.
    const std::filesystem::path file = std::filesystem::canonical(path, error);
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code gone;
        // A descriptor may be closed between the listing and this call, such as one of another
        // thread. The error is then set and the entry is skipped.
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), gone);
        n += !gone && target == file ? 1 : 0;
    }
    return n;
}
} // namespace

TEST_F(DF3Read, OneOpenServesTheHeaderAndEverySliceOfTheBody)
{
    struct Case {
        const char* name;
        bool sixteen;
        bool force;
        unsigned int resumeAt; // a slice done before, as after an idle pass
    } cases[] = {{"forced8", false, true, 0}, {"forced16", true, true, 0}, {"slices8", false, false, 8},
                 {"slices16", true, false, 16}};
    for (const Case& c : cases) {
        const std::string path = mDir.file(std::string(c.name) + ".df3");
        WriteFileBytes(path, c.sixteen ? Df3File16(3, 2, 20, [](int x, int y, int z) { return Pattern(x, y, z) << 8; })
                                       : Df3File8(3, 2, 20, Pattern));
        // Created after the file is written, so that the writing does not count as an open.
        OpenCounter opens(path);
        ASSERT_TRUE(opens.Watching()) << c.name;
        auto f = NewFrame(path);
        ASSERT_TRUE(f->ReadHeader(mpParent)) << c.name;
        f->Allocate();
        // Sets the reader back into the state after its first chunk: 8 layers for 8-bit files, 16
        // for 16-bit ones. The layers below were never read here, which is why the voxel check
        // starts at resumeAt.
        f->GetReaderDF3().mDone = c.resumeAt;
        ASSERT_TRUE(f->ReadBodyIfNotFinished(c.force, mpParent)) << c.name;
        ASSERT_TRUE(f->IsReadFinished()) << c.name;
        EXPECT_EQ(opens.Opens(), 1) << c.name;
        for (unsigned int z = c.resumeAt; z < 20; ++z)
            ASSERT_EQ(Voxel(*f, 2, 1, z), Pattern(2, 1, z)) << c.name;
        // Nothing stays open once the body is read.
        EXPECT_EQ(DescriptorsOn(path), 0) << c.name;
    }

    // A frame released between its header and its body, or one whose
    // buffers were refused, keeps no file open.
    const std::string path = mDir.file("released.df3");
    WriteFileBytes(path, Df3File8(3, 2, 4, Pattern));
    {
        auto f = NewFrame(path);
        ASSERT_TRUE(f->ReadHeader(mpParent));
        f->Allocate();
        f->Release();
        // Checked while the frame still lives, so it is Release that closes the file and not the
        // destructor.
        EXPECT_EQ(DescriptorsOn(path), 0);
    }
    {
        auto f = NewFrame(path);
        ASSERT_TRUE(f->ReadHeader(mpParent));
        // One voxel above 2^31. Setting the size by hand makes the allocation fail after a header
        // that was fine, with the file still held for the body.
        f->SetTrueSize(2147483649u, 1, 1); // past the voxel limit
        MsgBoxRecorder boxes;
        f->Allocate();
        EXPECT_EQ(boxes.count(), 1u);
        EXPECT_FALSE(f->IsAllocated());
        EXPECT_EQ(DescriptorsOn(path), 0);
    }
}

TEST_F(DF3Read, FilePutInThePlaceOfTheHeadersIsReadAsItIs)
{
    // Another file moved onto the name between the header and the body is
    // read from the name, as a fresh open would; the file the header came
    // from is not.
    const std::string path = mDir.file("moved.df3");
    WriteFileBytes(path, Df3File8(3, 2, 4, Pattern));
    auto f = NewFrame(path);
    ASSERT_TRUE(f->ReadHeader(mpParent));
    f->Allocate();
    const std::string other = mDir.file("other.df3");
    // Has the same size as the first file, so the length check cannot tell them apart, and the
    // inverted values show which one was read: voxel (2, 1, 3) is 95 in the first and 160 in this
    // one.
    WriteFileBytes(other, Df3File8(3, 2, 4, [](int x, int y, int z) { return 255 - Pattern(x, y, z); }));
    // A rename swaps the file behind the name at once, while a descriptor opened earlier would
    // still reach the old content.
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    ASSERT_TRUE(f->ReadBodyIfNotFinished(true, mpParent));
    EXPECT_EQ(Voxel(*f, 2, 1, 3), 255 - Pattern(2, 1, 3));
}

TEST_F(DF3Read, LayersAreReadInChunksAndAResumedReadSeeksToItsLayer)
{
    // The done count advances by whole chunks: 8 layers at 8 bits, 16 at 16
    // bits, so it passes the layer count at the end.
    struct Case {
        int layers;
        bool sixteen;
        unsigned done;
    } cases[] = {{5, false, 8}, {20, false, 24}, {20, true, 32}, {16, true, 16}};
    for (const Case& c : cases) {
        const std::string path = mDir.file("chunk" + std::to_string(c.layers) + (c.sixteen ? "w" : "b") + ".df3");
        WriteFileBytes(path, c.sixteen ? Df3File16(3, 2, c.layers, [](int x, int y, int z) { return Pattern(x, y, z) << 8; })
                                       : Df3File8(3, 2, c.layers, Pattern));
        auto f = NewFrame(path);
        ASSERT_TRUE(Load(*f));
        // 20 layers at 8 bits take three chunks and end at 24; at 16 bits they take two and end at
        // 32. Code that uses the count as a layer index has to allow for values past the end.
        EXPECT_EQ(f->GetReaderDF3().GetDone(), c.done) << path;
        // Capped: 24 done of 20 layers would be 120 percent.
        EXPECT_EQ(f->GetReaderDF3().GetPercent(), 100);
        for (int z = 0; z < c.layers; ++z)
            ASSERT_EQ(Voxel(*f, 2, 1, z), Pattern(2, 1, z)) << path;
    }

    // A read that stopped after the first chunk continues at layer 8 and
    // leaves the layers before it alone.
    const std::string path = mDir.file("resume.df3");
    WriteFileBytes(path, Df3File8(3, 2, 20, Pattern));
    auto f = NewFrame(path);
    ASSERT_TRUE(f->ReadHeader(mpParent));
    f->Allocate();
    // Marks the whole buffer, so that a layer read a second time can be seen. Voxel (0, 0, 7)
    // would turn from 0xEE, which is 238, into 198.
    std::memset(f->GetPRaw(), 0xEE, f->GetCurrentTotalSize());
    f->GetReaderDF3().mDone = 8;
    ASSERT_TRUE(f->ReadBodyIfNotFinished(false, mpParent));
    EXPECT_TRUE(f->IsReadFinished());
    EXPECT_EQ(Voxel(*f, 0, 0, 7), 0xEE);
    for (int z = 8; z < 20; ++z)
        EXPECT_EQ(Voxel(*f, 1, 1, z), Pattern(1, 1, z));
}

TEST_F(DF3Read, FileThatChangesSizeBetweenSlicesStopsTheRead)
{
    const std::string path = mDir.file("grow.df3");
    WriteFileBytes(path, Df3File8(3, 2, 20, Pattern));
    auto f = NewFrame(path);
    ASSERT_TRUE(f->ReadHeader(mpParent));
    f->Allocate();
    f->GetReaderDF3().mDone = 8; // as after a first slice
    WriteFileBytes(path, Df3File8(3, 2, 20, Pattern) + "tail");
    MsgBoxRecorder boxes;
    EXPECT_FALSE(f->ReadBodyIfNotFinished(false, mpParent));
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_FALSE(f->IsReadFinished());
    // The refused slice does not advance the count, and the progress stays at the layers that were
    // really read.
    EXPECT_EQ(f->GetReaderDF3().GetDone(), 8u);
}

TEST_F(DF3Read, SubSamplingTakesTheFirstVoxelOfEachBlock)
{
    for (bool sixteen : {false, true}) {
        // Set before the frame is read and allocated, as the steps decide the size of its buffers.
        // They are static, and the fixture's TearDown sets them back to 1.
        SetSteps(2, 2, 2);
        const std::string path = mDir.file(sixteen ? "sub16.df3" : "sub8.df3");
        WriteFileBytes(path, sixteen ? Df3File16(5, 5, 5, [](int x, int y, int z) { return Pattern(x, y, z) << 8 | 0x99; })
                                     : Df3File8(5, 5, 5, Pattern));
        auto f = NewFrame(path);
        ASSERT_TRUE(Load(*f)) << path;
        // 5 / 2 is rounded down to 2, so source positions 0 and 2 are kept and 4 is dropped,
        // although a block begins there.
        EXPECT_EQ(f->GetCurrSize(0), 2u);
        EXPECT_EQ(f->GetCurrSize(2), 2u);
        EXPECT_EQ(f->GetCurrentTotalSize(), 8u);
        EXPECT_EQ(Voxel(*f, 1, 1, 1), Pattern(2, 2, 2));
        for (int z = 0; z < 2; ++z)
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    ASSERT_EQ(Voxel(*f, x, y, z), Pattern(2 * x, 2 * y, 2 * z)) << path;
    }
}

TEST_F(DF3Read, CurrentSizesAreTheTrueSizesDividedByTheSteps)
{
    // The file stays the same and the steps differ. Division rounds down, as in 101 / 2 = 50 and
    // 50 / 3 = 16, and a step of 0 works like 1. A step above the size, 200 for 101, leaves 0
    // voxels along that axis.
    const std::string path = mDir.file("s.df3");
    WriteFileBytes(path, Df3File8(101, 50, 7, Pattern));
    struct Case {
        unsigned sx, sy, sz, cx, cy, cz;
    } cases[] = {{2, 2, 1, 50, 25, 7}, {1, 1, 1, 101, 50, 7}, {0, 0, 0, 101, 50, 7}, {200, 3, 7, 0, 16, 1}};
    for (const Case& c : cases) {
        SetSteps(c.sx, c.sy, c.sz);
        auto f = NewFrame(path);
        ASSERT_TRUE(f->ReadHeader(mpParent));
        f->Allocate();
        // Holds for the last case too, where the total is 0 voxels: an empty frame counts as
        // allocated.
        ASSERT_TRUE(f->IsAllocated());
        EXPECT_EQ(f->GetCurrSize(0), c.cx);
        EXPECT_EQ(f->GetCurrSize(1), c.cy);
        EXPECT_EQ(f->GetCurrSize(2), c.cz);
        EXPECT_EQ(f->GetAllocatedCount(), int64_t(c.cx) * c.cy * c.cz);
    }
}

TEST_F(DF3Read, VoxelLimitIsTwoToTheThirtyOne)
{
    // Exactly 2^31 voxels are allocated (the buffers are not touched).
    {
        DF3_cls f(Slot());
        // 2^11 x 2^10 x 2^10 is exactly 2^31, which is still allowed. The count no longer fits a
        // signed 32-bit number, hence the 64-bit comparison.
        f.SetTrueSize(2048, 1024, 1024);
        // Total and done count are made to look like a read under way, so that the cleared readers
        // show that Allocate starts the progress afresh.
        f.GetReaderDF3().Initialize(5);
        f.GetReaderDF3().mDone = 3;
        MsgBoxRecorder boxes;
        f.Allocate();
        EXPECT_EQ(boxes.count(), 0u);
        EXPECT_TRUE(f.IsAllocated());
        EXPECT_EQ(f.GetAllocatedCount(), int64_t(1) << 31);
        EXPECT_TRUE(f.GetReaderDF3().IsCleared());
        EXPECT_TRUE(f.GetReaderImgSeq().IsCleared());
        f.Release();
    }
    // One more voxel is refused before anything is allocated.
    DF3_cls f(Slot());
    f.SetTrueSize(2147483649u, 1, 1);
    f.GetReaderDF3().Initialize(5);
    f.GetReaderDF3().mDone = 3;
    MsgBoxRecorder boxes;
    f.Allocate();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Allocation Error");
    EXPECT_EQ(boxes.last().message,
              "Too big data size (2GB limit is set)\n\nsize: 2147483649x1x1 = 2147483649 byte\n");
    // Allocate is given no window, yet the message belongs to the fixture's frame, which SetUp
    // hands to the slot controller and to the static link of the sequences.
    EXPECT_EQ(boxes.last().parent, mpParent);
    EXPECT_FALSE(f.IsAllocated());
    EXPECT_EQ(f.GetPRaw(), nullptr);
    EXPECT_EQ(f.GetPProcessed(), nullptr);
    EXPECT_FALSE(f.GetReadStatus());
    // The progress is cleared on a refusal as well, so nothing is left that could pass for a
    // half-finished read.
    EXPECT_TRUE(f.GetReaderDF3().IsCleared());
}

TEST_F(DF3Read, LargestHeaderIsRefusedAsTooBig)
{
    // A header alone does not fit its length and is refused when read;
    // a frame of that size is refused when allocated.
    const std::string path = mDir.file("huge.df3");
    WriteFileBytes(path, Df3Header(32767, 32767, 32767));
    auto f = NewFrame(path);
    {
        MsgBoxRecorder boxes;
        ASSERT_FALSE(f->ReadHeader(mpParent));
        EXPECT_TRUE(boxes.last().message.StartsWith("File Size Inconsistency"));
    }
    // Goes round the file and its length check, to reach the limit in Allocate with the largest
    // sizes a header can state.
    f->SetTrueSize(32767, 32767, 32767);
    // The product needs 45 bits, so the total has to be computed in 64 bits; cut to 32 bits it
    // could slip under the limit.
    EXPECT_EQ(f->GetTrueTotalSize(), uint64_t(32767) * 32767 * 32767);
    MsgBoxRecorder boxes;
    f->Allocate();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().message,
              "Too big data size (2GB limit is set)\n\nsize: 32767x32767x32767 = 35181150961663 byte\n");
    EXPECT_FALSE(f->IsAllocated());
}

TEST_F(DF3Read, ReadingAFinishedFrameAgainDoesNothing)
{
    const std::string path = mDir.file("done.df3");
    WriteFileBytes(path, Df3File8(2, 2, 2, Pattern));
    auto f = NewFrame(path);
    ASSERT_TRUE(Load(*f));
    // Takes back the dirty mark of the load, so that a second read would be noticed by setting it
    // again.
    f->Clean();
    // False means here that there was nothing to read, not that the read failed; GetReadStatus
    // tells the two apart and stays true.
    EXPECT_FALSE(f->ReadBodyIfNotFinished(true, mpParent));
    EXPECT_TRUE(f->GetReadStatus());
    EXPECT_FALSE(f->IsDirty());
}

TEST_F(DF3Read, FileTypeByExactExtension)
{
    // Type 1 is an image and 0 anything else. Other than for JPEG, the accepted spellings are all
    // lower or all upper case, so "a.Png" gives 0. An ending in a folder name does not count. No
    // file is created, as the name alone decides.
    struct Case {
        const char* path;
        int type;
    } cases[] = {{"a.df3", 0},     {"a.png", 1},        {"a.PNG", 1}, {"a.Png", 0},  {"a.bmp", 1},
                 {"a.BMP", 1},     {"a.tif", 1},        {"a.TIFF", 1}, {"a.tiff", 1}, {"a.TIF", 1},
                 {"a.jpg", 1},     {"a.JPEG", 1},       {"dir.png/file", 0}, {"noext", 0},
                 // JPEG, which the stack export writes in any spelling its
                 // handler takes, reads back in all of them.
                 {"a.Jpg", 1},     {"a.jpe", 1},        {"a.JPE", 1}, {"dir.jpg/file", 0}};
    for (const Case& c : cases) {
        DF3_cls f(Slot());
        f.SetFilePath(c.path, "", 1);
        EXPECT_EQ(f.GetFileType(), c.type) << c.path;
    }
}

TEST_F(DF3Read, LayerStacksHoldTheTransposedVoxels)
{
    // The shapes cross the block and tile sizes of the x stack along x and y.
    struct Shape {
        // 70 and 129 are just past one and two times 64, the number of x layers the resumed build
        // further down starts from, so the last block is a partial one.
        size_t nx, ny, nz;
    } shapes[] = {{70, 5, 3}, {3, 130, 2}, {129, 67, 2}};
    int n = 0;
    for (const Shape& s : shapes)
        for (bool force : {true, false}) {
            const std::string path = mDir.file("xy" + std::to_string(n++) + ".df3");
            WriteFileBytes(path, Df3File8(s.nx, s.ny, s.nz, Pattern));
            auto f = NewFrame(path);
            ASSERT_TRUE(Load(*f));
            f->AllocateXY();
            ASSERT_TRUE(f->IsAllocatedXY());
            // An unforced build may need several calls and returns true when it is done. The bound
            // of 1000 turns a build that never ends into a failed check below instead of a hanging
            // test.
            for (int turn = 0; turn < 1000 && !f->ConstructXYAxisData(force); ++turn) {
            }
            EXPECT_TRUE(f->IsXYConstructFinished());
            EXPECT_EQ(f->GetConstructPercent(), 100);
            EXPECT_EQ(f->GetDataAge(), 5u);
            const size_t nx = s.nx, ny = s.ny, nz = s.nz;
            for (size_t z = 0; z < nz; ++z)
                for (size_t y = 0; y < ny; ++y)
                    for (size_t x = 0; x < nx; ++x) {
                        const int v = Pattern(x, y, z);
                        // In the x stack a layer of ny * nz bytes belongs to one x, with y running
                        // fastest and z next.
                        ASSERT_EQ(f->GetPXAxis()[x * ny * nz + z * ny + y], v) << path;
                        // In the y stack a layer of nx * nz bytes belongs to one y, with x running
                        // fastest and z next.
                        ASSERT_EQ(f->GetPYAxis()[y * nx * nz + z * nx + x], v) << path;
                    }
            f->ReleaseXY();
            EXPECT_FALSE(f->IsAllocatedXY());
            EXPECT_TRUE(f->GetConstructXY(0).IsCleared());
        }

    // A build that stopped after 64 x layers and 2 y layers continues there.
    {
        const std::string path = mDir.file("xyresume.df3");
        WriteFileBytes(path, Df3File8(100, 6, 2, Pattern));
        auto f = NewFrame(path);
        ASSERT_TRUE(Load(*f));
        f->AllocateXY();
        // 1200 is the whole stack, 100 x 6 x 2 voxels. One x layer takes 6 x 2 = 12 bytes and one
        // y layer 100 x 2 = 200, which are the factors used below.
        std::memset(f->GetPXAxis(), 0xEE, 1200);
        std::memset(f->GetPYAxis(), 0xEE, 1200);
        f->GetConstructXY(0).mDone = 64;
        f->GetConstructXY(1).mDone = 2;
        ASSERT_TRUE(f->ConstructXYAxisData(false));
        // The first byte of the last x layer counted as done; it must keep the mark, as the build
        // starts at layer 64.
        EXPECT_EQ(f->GetPXAxis()[63 * 12], 0xEE);
        // Byte 768 + 6 + 5 = 779 lies in the first layer built, at z = 1 and y = 5.
        EXPECT_EQ(f->GetPXAxis()[64 * 12 + 1 * 6 + 5], Pattern(64, 5, 1));
        EXPECT_EQ(f->GetPYAxis()[1 * 200], 0xEE);
        // Byte 400 + 100 + 99 = 599 lies in y layer 2, the first one built, at z = 1 and x = 99.
        EXPECT_EQ(f->GetPYAxis()[2 * 200 + 1 * 100 + 99], Pattern(99, 2, 1));
    }

    // The example of a 4 x 3 x 2 frame: byte 1*6 + 1*3 + 2 of the x stack is
    // the voxel (1, 2, 1).
    const std::string path = mDir.file("xy3.df3");
    WriteFileBytes(path, Df3File8(4, 3, 2, Pattern));
    auto f = NewFrame(path);
    ASSERT_TRUE(Load(*f));
    f->AllocateXY();
    ASSERT_TRUE(f->ConstructXYAxisData(true));
    EXPECT_EQ(f->GetPXAxis()[1 * 6 + 1 * 3 + 2], Pattern(1, 2, 1));
}

TEST_F(DF3Read, MemoryAccountingAndRelease)
{
    const std::string path = mDir.file("mem.df3");
    WriteFileBytes(path, Df3File8(64, 32, 4, Pattern)); // 8192 voxels
    auto f = NewFrame(path);
    ASSERT_TRUE(Load(*f));
    // Two buffers of 8192 bytes, the raw and the processed voxels, make 16 KB.
    EXPECT_EQ(f->GetAllocatedXYZKB(), 16);
    EXPECT_EQ(f->GetAllocatedXYKB(), 0);
    f->AllocateXY();
    // The x and y stacks add another 8 KB each. This figure includes them, while GetAllocatedXYKB
    // gives the stacks alone, so the two must not be added up.
    EXPECT_EQ(f->GetAllocatedXYZKB(), 32);
    EXPECT_EQ(f->GetAllocatedXYKB(), 16);

    // A fake release keeps the voxel buffers of an unchanged size.
    unsigned char* raw = f->GetPRaw();
    f->FakeRelease();
    EXPECT_TRUE(f->IsAllocated());
    // The same address shows that the buffer was kept and not freed and allocated again. Its
    // content no longer counts, since the read is marked as unfinished.
    EXPECT_EQ(f->GetPRaw(), raw);
    EXPECT_FALSE(f->IsAllocatedXY());
    EXPECT_FALSE(f->IsReadFinished());
    EXPECT_TRUE(f->GetLoadedPathWXStr().empty());
    // Follows from the emptied loaded path, which differs from the file path, so the frame is due
    // for a new read.
    EXPECT_TRUE(f->IsFileChanged());

    f->Release();
    EXPECT_FALSE(f->IsAllocated());
    EXPECT_EQ(f->GetPRaw(), nullptr);
    EXPECT_EQ(f->GetAllocatedXYZKB(), 0);
}

TEST_F(DF3Read, FileChangedTagForcesANewRead)
{
    const std::string path = mDir.file("tag.df3");
    WriteFileBytes(path, Df3File8(2, 2, 2, Pattern));
    auto f = NewFrame(path);
    f->SetFileChangedTag(); // nothing loaded yet: stays empty
    EXPECT_TRUE(f->GetLoadedPathWXStr().empty());
    ASSERT_TRUE(f->ReadHeader(mpParent));
    EXPECT_FALSE(f->IsFileChanged());
    f->SetFileChangedTag();
    // A path that cannot equal that of a .df3 file, so the comparison with the file path reports a
    // change although the name is the same.
    EXPECT_EQ(f->GetLoadedPathWXStr(), ".");
    EXPECT_TRUE(f->IsFileChanged());
}

TEST_F(DF3Read, HistogramOfTheRawVoxels)
{
    // The current map is static and may have been set earlier in the same program, so the test
    // begins by clearing it.
    LevelMap_cls::SetCurrent(nullptr);
    EXPECT_DOUBLE_EQ(LevelMap_cls::GetLevelMap(0.5, nullptr), 0.2);

    const std::string zeros = mDir.file("zeros.df3");
    WriteFileBytes(zeros, Df3File8(4, 4, 4, [](int, int, int) { return 0; }));
    auto f = NewFrame(zeros);
    LevelMap_cls::SetCurrent(&f->GetLevelMap());
    EXPECT_DOUBLE_EQ(LevelMap_cls::GetLevelMap(0.5, nullptr), 0.5); // not read yet
    ASSERT_TRUE(Load(*f));
    // A level is the count of its bin divided by that of the fullest bin. All 64 voxels are 0
    // here, so bin 0 gives 1 and the others 0.
    EXPECT_DOUBLE_EQ(LevelMap_cls::GetLevelMap(0.0, nullptr), 1.0);
    EXPECT_DOUBLE_EQ(LevelMap_cls::GetLevelMap(-0.5, nullptr), 1.0); // bin 0
    EXPECT_DOUBLE_EQ(LevelMap_cls::GetLevelMap(0.5, nullptr), 0.0);

    // Half the voxels 255, half 100: both bins are the largest.
    const std::string two = mDir.file("two.df3");
    WriteFileBytes(two, Df3File8(4, 4, 4, [](int x, int, int) { return x < 2 ? 255 : 100; }));
    auto g = NewFrame(two);
    ASSERT_TRUE(Load(*g));
    LevelMap_cls::SetCurrent(&g->GetLevelMap());
    EXPECT_DOUBLE_EQ(LevelMap_cls::GetLevelMap(1.0, nullptr), 1.0);
    // Values beyond 1 are held at the last bin, 255, just as negative ones are held at bin 0.
    EXPECT_DOUBLE_EQ(LevelMap_cls::GetLevelMap(2.0, nullptr), 1.0);
    // The small addition keeps a rounding error in 100 / 255 from landing in bin 99, which is
    // empty.
    EXPECT_DOUBLE_EQ(LevelMap_cls::GetLevelMap(100.0 / 255.0 + 1e-9, nullptr), 1.0);
    EXPECT_DOUBLE_EQ(LevelMap_cls::GetLevelMap(0.0, nullptr), 0.0);
    // The map belongs to g, which is destroyed when the test ends; the static pointer must not
    // outlive it.
    LevelMap_cls::SetCurrent(nullptr);
}

TEST_F(DF3Read, FilteringRunsOnceAndOnlyOnLoadedVoxels)
{
    // A frame without a file never gets voxels: nothing to filter, and no
    // new picture is asked for.
    DF3_cls empty(Slot());
    EXPECT_FALSE(empty.ProcessXYZData());
    EXPECT_FALSE(empty.IsProcessed());

    const std::string path = mDir.file("p.df3");
    WriteFileBytes(path, Df3File8(3, 3, 3, Pattern));
    auto f = NewFrame(path);
    // Its voxels are still to come: a new picture once they are there.
    EXPECT_TRUE(f->ProcessXYZData());
    // True was returned above without any filtering, so the return value alone does not tell a
    // frame still waiting from one just filtered. This flag does.
    EXPECT_FALSE(f->IsProcessed());
    ASSERT_TRUE(Load(*f));
    // The slot's chain is a volume only: the processed voxels are a copy of
    // the raw ones, and the exports take the raw voxels.
    Slot()->GetPFilterCtrl()->AddVolume(-1, nullptr);
    EXPECT_TRUE(f->ProcessXYZData());
    EXPECT_TRUE(f->IsProcessed());
    EXPECT_EQ(std::memcmp(f->GetPProcessed(), f->GetPRaw(), 27), 0);
    EXPECT_EQ(f->GetPExportVoxels(), f->GetPRaw());
    // Nothing changed in the chain: no second run.
    EXPECT_FALSE(f->ProcessXYZData());
    f->Release();
    // The processed state goes together with the buffers, so voxels loaded later are not taken for
    // filtered ones.
    EXPECT_FALSE(f->IsProcessed());
}

TEST_F(DF3Read, CopyIsAnEmptyFrameOfTheSameFile)
{
    const std::string path = mDir.file("c.png");
    auto f = NewFrame(path, 2, path);
    // Stands in for a header, as the picture file is never written: with sizes set, the frame can
    // be allocated without any reading.
    f->SetTrueSize(4, 4, 4);
    f->Allocate();
    DF3_cls copy(*f);
    EXPECT_EQ(copy.GetFilePathWXStr(), f->GetFilePathWXStr());
    EXPECT_EQ(copy.GetFileType(), 1);
    EXPECT_EQ(copy.GetChannel(), 2);
    EXPECT_FALSE(copy.IsAllocated());
    // The buffers are not shared: a copy that took over the pointer would free the same memory a
    // second time.
    EXPECT_EQ(copy.GetPRaw(), nullptr);
    EXPECT_EQ(copy.GetSelfIndex(), DF3_cls::kNoIndex);
    // The parts inside a frame point back to it. Copied member by member, they would still point
    // to the source frame and work on its voxels, or on freed memory once it is gone.
    EXPECT_EQ(copy.GetReaderDF3().mpC, &copy);
    EXPECT_EQ(copy.GetConstructXY(1).mpC, &copy);
}
