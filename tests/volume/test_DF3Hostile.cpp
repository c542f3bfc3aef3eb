// Damaged and unusual .df3 files: each is refused with one message naming
// it before any buffer is sized from its header, or read whole.
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "VolumeTestSupport.h"

class DF3Hostile : public VolumeTest {};

TEST_F(DF3Hostile, FilesThatDoNotFitTheirHeaderAreRefusedBeforeAllocation)
{
    const std::string ball = Df3File8(3, 2, 2, [](int x, int y, int z) { return x + y + z; });
    const struct Case {
        const char* name;
        std::string bytes; // empty: a folder; "fifo": a FIFO
        const char* says;
    } cases[] = {
        {"huge", Df3Header(32767, 32767, 32767), "File Size Inconsistency"},
        {"claims", Df3Header(32767, 32767, 2), "File Size Inconsistency"},
        {"shorter", ball.substr(0, ball.size() - 1), "File Size Inconsistency"},
        {"longer", ball + "x", "File Size Inconsistency"},
        {"odd16", Df3Header(3, 2, 2) + std::string(23, 'a'), "File Size Inconsistency"},
        {"negative", Df3Header(3, 2, 2).replace(0, 2, std::string("\x80\x01", 2)) + std::string(12, 'a'),
         "Invalid DF3 header"},
        {"folder", std::string(), "can not open\nIt is a folder, not a file."},
        {"fifo", "fifo", "can not open\nIt is a pipe (FIFO), not a file."},
        // A box without voxels is no volume, whatever the file holds.
        {"empty box", Df3Header(0, 0, 0), "Invalid DF3 header"},
        {"flat x", Df3Header(0, 20, 20), "Invalid DF3 header"},
        {"flat y", Df3Header(20, 0, 20) + std::string(100, 'a'), "Invalid DF3 header"},
        {"flat z", Df3Header(3, 2, 0), "Invalid DF3 header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = mDir.file(std::string(c.name) + ".df3");
        if (c.bytes.empty())
            std::filesystem::create_directory(path);
        else if (c.bytes == "fifo")
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            WriteFileBytes(path, c.bytes);
        auto f = NewFrame(path);
        MsgBoxRecorder boxes;
        // A FIFO nobody writes to must not block the read.
        EXPECT_FALSE(f->ReadHeader(mpParent));
        ASSERT_EQ(boxes.count(), 1u);
        // A length the header's sizes do not give is the body's error, told
        // before anything is sized; the rest is the header's.
        EXPECT_EQ(boxes.last().caption, boxes.last().message.Contains("File Size Inconsistency")
                                             ? "read Error Main"
                                             : "read error Header DF3");
        EXPECT_TRUE(boxes.last().message.StartsWith(wxString::FromUTF8(path)) ||
                    boxes.last().message.Contains("\n" + wxString::FromUTF8(path) + "\n"))
            << boxes.last().message;
        EXPECT_TRUE(boxes.last().message.Contains(c.says)) << boxes.last().message;
        EXPECT_FALSE(f->GetReadStatus());
        EXPECT_FALSE(f->IsAllocated());
        // Released in that state and used again for a good file, the frame
        // reads it whole.
        f->Release();
        const std::string good = mDir.file("good.df3");
        WriteFileBytes(good, ball);
        f->SetFilePath(wxString::FromUTF8(good), wxString(), 0);
        EXPECT_TRUE(Load(*f));
        EXPECT_EQ(Voxel(*f, 2, 1, 1), 4);
        f->Release();
    }
}

TEST_F(DF3Hostile, AHeaderReadAgainAfterAFailedAllocationCanBeReleased)
{
    // The largest box a header may state, as a frame that read the header
    // but could not be allocated: releasing it for the next file is no
    // fault.
    DF3_cls f(Slot());
    f.SetTrueSize(32767, 32767, 32767);
    MsgBoxRecorder boxes;
    f.Allocate();
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_FALSE(f.IsAllocated());
    const std::string good = mDir.file("next.df3");
    WriteFileBytes(good, Df3File8(2, 2, 2, [](int, int, int) { return 7; }));
    f.SetFilePath(wxString::FromUTF8(good), wxString(), 0);
    ASSERT_TRUE(f.ReadHeader(mpParent));
    f.Release();
    EXPECT_TRUE(Load(f));
    EXPECT_EQ(Voxel(f, 1, 1, 1), 7);
}

TEST_F(DF3Hostile, NamesWithBlanksQuotesNewlinesAndNonAsciiCharactersRead)
{
    const std::string bytes = Df3File8(2, 2, 2, [](int x, int, int) { return 10 + x; });
    for (const char* name : {"a b.df3", "it's \"q\".df3", "line\nbreak.df3", "grüße ø.df3"}) {
        SCOPED_TRACE(name);
        const std::string path = mDir.file(name);
        WriteFileBytes(path, bytes);
        auto f = NewFrame(path);
        MsgBoxRecorder boxes;
        ASSERT_TRUE(Load(*f));
        EXPECT_EQ(boxes.count(), 0u);
        EXPECT_EQ(Voxel(*f, 1, 0, 0), 11);
    }
}
