#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/clsFileSequence.h"
#include "harness/TestSupport.h"

namespace {

wxString U8(const std::string& s) { return wxString::FromUTF8(s.c_str()); }

// Creates the files dir/<prefix><number, zero-padded to width><ext>.
void MakeFiles(const TempDir& dir, const std::string& prefix, int width, const std::string& ext,
               int first, int count)
{
    for (int i = first; i < first + count; ++i) {
        char num[32];
        std::snprintf(num, sizeof num, "%0*d", width, i);
        WriteFileBytes(dir.file(prefix + num + ext), "x");
    }
}

} // namespace

TEST(FileSequence, AnalysesNames)
{
    const struct {
        const char* name;
        const char* format;
        int start;
        int digits;
        const char* prefix;
        const char* ext;
    } cases[] = {
        {"scan0005.png", "scan%04d.png", 5, 4, "scan", ".png"},
        {"/data/run0017.df3", "/data/run%04d.df3", 17, 4, "/data/run", ".df3"},
        {"img%03d.tif", "img%03d.tif", 0, 3, "img%", ".tif"},
        {"img%06d.tif", "img%06d.tif", 0, -1, "img%06d", ".tif"},
        {"/d/12.df3", "/d/%02d.df3", 12, 2, "/d/", ".df3"},
        {"/data/run7/frame.df3", "/data/run7/frame.df3", 0, -1, "/data/run7/frame", ".df3"},
        // Two fields: the smallest width decides, wherever it stands.
        {"a%04d_%02d.df3", "a%04d_%02d.df3", 0, 2, "a%04d_%", ".df3"},
        // A run longer than five digits is still a field when derived.
        {"t1234567.raw", "t%07d.raw", 1234567, 7, "t", ".raw"},
        {"t123456789.raw", "t%09d.raw", 123456789, 9, "t", ".raw"},
        // Any length, while the number fits the frame counter.
        {"t0000000001.raw", "t%010d.raw", 1, 10, "t", ".raw"},
        // Past it: not a sequence (and refused, below).
        {"t12345678901.raw", "t12345678901.raw", 0, -1, "t12345678901", ".raw"},
        // No extension; a "." in a directory name is no extension.
        {"/x/frame0042", "/x/frame%04d", 42, 4, "/x/frame", ""},
        {"/v1.2/frame0042", "/v1.2/frame%04d", 42, 4, "/v1.2/frame", ""},
        {"/run7.x/frame", "/run7.x/frame", 0, -1, "/run7.x/frame", ""},
        // "%" characters that are no fields are ordinary characters.
        {"100%_run0001.df3", "100%_run%04d.df3", 1, 4, "100%_run", ".df3"},
        {"", "", 0, -1, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileSequenceWX_cls s(wxString(c.name));
        EXPECT_EQ(s.GetFormat(), c.format);
        EXPECT_EQ(s.mStartNumber, c.start);
        EXPECT_EQ(s.mDigitNum, c.digits);
        EXPECT_EQ(s.mstrPrefix, c.prefix);
        EXPECT_EQ(s.mstrExt, c.ext);
        EXPECT_EQ(s.mstrPath, c.name);
        EXPECT_EQ(s.mFileNum, 0);
    }
}

// A digit run of any length is the number field; a number past the frame
// counter (INT_MAX) is refused with the file's name rather than opened as
// a single file.
TEST(FileSequence, LongDigitRunsAreFieldsWhileTheFrameCounterHoldsTheirNumber)
{
    const struct {
        const char* name;
        const char* format; // empty: refused
        int start;
        const char* element2;
    } cases[] = {
        {"/d/f0000000001.df3", "/d/f%010d.df3", 1, "/d/f0000000003.df3"},
        {"/d/f0000000000000000000007.df3", "/d/f%022d.df3", 7, "/d/f0000000000000000000009.df3"},
        {"/d/f2147483647.df3", "/d/f%010d.df3", 2147483647, "/d/f2147483649.df3"},
        {"/d/f0002147483647.png", "/d/f%013d.png", 2147483647, "/d/f0002147483649.png"},
        {"/d/f2147483648.df3", "", 0, ""},
        {"/d/f99999999999999999999999999.df3", "", 0, ""},
        {"/d/0009999999999", "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileSequenceWX_cls s(wxString(c.name));
        if (*c.format == '\0') {
            EXPECT_EQ(s.mDigitNum, -1);
            EXPECT_NE(s.mstrRefusal.Find(c.name), wxNOT_FOUND) << s.mstrRefusal;
            EXPECT_NE(s.mstrRefusal.Find("2147483647"), wxNOT_FOUND) << s.mstrRefusal;
            continue;
        }
        EXPECT_EQ(s.mstrRefusal, "");
        EXPECT_EQ(s.GetFormat(), c.format);
        EXPECT_EQ(s.mStartNumber, c.start);
        EXPECT_EQ(s.GetModifiedWXStr(0, 0, true), c.name);
        EXPECT_EQ(s.GetModifiedWXStr(2, 0, true), c.element2);
        EXPECT_EQ(s.GetModifiedWXStr(2, 1, true).AfterLast('/').Left(2), "fL");
    }
    // A refusal is not left behind by the next name.
    FileSequenceWX_cls s(wxString("/d/f2147483648.df3"));
    s.Set("/d/f0001.df3");
    EXPECT_EQ(s.mstrRefusal, "");
    // Wide fields count as fields in a format.
    std::vector<int> widths;
    EXPECT_EQ(FileSequenceWX_cls::CountNumericalExpression("a%010d_%0123d%0256d%0d", widths), 2);
    EXPECT_EQ(widths, (std::vector<int>{10, 123}));
}

// A series whose names hold ten digits is counted; a refused one counts
// nothing and says so once, naming the file.
TEST(FileSequence, CountingALongNumberedSeriesAndARefusedOne)
{
    TempDir dir;
    MakeFiles(dir, "f", 10, ".df3", 1, 3);
    FileSequenceWX_cls s(U8(dir.file("f0000000001.df3")));
    MsgBoxRecorder boxes;
    s.CalcMaxOffset();
    EXPECT_EQ(s.mFileNum, 3);
    EXPECT_EQ(s.GetInfoStr(), U8(dir.file("f%010d.df3")) + " (1-4)");
    EXPECT_EQ(boxes.count(), 0u);

    WriteFileBytes(dir.file("g9999999999.df3"), "x");
    FileSequenceWX_cls big(U8(dir.file("g9999999999.df3")));
    big.CalcMaxOffset();
    EXPECT_EQ(big.mFileNum, 0);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find(U8(dir.file("g9999999999.df3"))), wxNOT_FOUND);
}

TEST(FileSequence, NewAndCopiedSequences)
{
    FileSequenceWX_cls empty;
    EXPECT_EQ(empty.mChannel, 0);
    EXPECT_EQ(empty.mStartNumber, 0);
    EXPECT_EQ(empty.mDigitNum, -1);
    EXPECT_EQ(empty.mFileNum, 0);
    EXPECT_EQ(empty.mSecondNumber, 0);

    FileSequenceWX_cls a(L"/d/run0003.df3");
    FileSequenceWX_cls b = a;
    b.Set("/e/other01.df3");
    b.mSecondNumber = 4;
    EXPECT_EQ(a.GetFormat(), "/d/run%04d.df3");
    EXPECT_EQ(b.GetFormat(), "/e/other%02d.df3");
    EXPECT_EQ(a.mSecondNumber, 0);
    // The inherited path questions answer for the given name.
    EXPECT_EQ(a.GetPathWXStr(3), "/d");
    EXPECT_EQ(a.GetPathWXStr(12), "run0003.df3");
}

TEST(FileSequence, SequenceFormatPos)
{
    FileSequenceWX_cls s;
    s.mstrPath = "x%05d_%03d";
    s.mStartNumber = 9;
    EXPECT_EQ(s.SequenceFormatPos(), 6);
    EXPECT_EQ(s.mDigitNum, 3);
    EXPECT_EQ(s.mStartNumber, 0);
    s.mstrPath = "x%06d";
    s.mDigitNum = 7;
    EXPECT_EQ(s.SequenceFormatPos(), -1);
    EXPECT_EQ(s.mDigitNum, 7);
}

TEST(FileSequence, ElementNames)
{
    FileSequenceWX_cls s(wxString("/data/run0017.df3"));
    EXPECT_EQ(s.GetModifiedWXStr(0, 0, true), "/data/run0017.df3");
    EXPECT_EQ(s.GetModifiedWXStr(2, 0, true), "/data/run0019.df3");
    EXPECT_EQ(s.GetModifiedWXStr(-17, 0, true), "/data/run0000.df3");

    // Numbers wider than the field are never cut.
    s.Set("/s/f9990.df3");
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i)
        names.push_back(s.GetModifiedWXStr(i, 0, true).ToStdString());
    EXPECT_EQ(names[9], "/s/f9999.df3");
    EXPECT_EQ(names[10], "/s/f10000.df3");
    EXPECT_EQ(names[19], "/s/f10009.df3");

    // Eye tags stand directly before the number.
    FileSequenceWX_cls p(wxString("povanim%04d.png"));
    EXPECT_EQ(p.GetModifiedWXStr(7, 1, true), "povanimL0007.png");
    EXPECT_EQ(p.GetModifiedWXStr(7, 2, true), "povanimR0007.png");
    EXPECT_EQ(p.GetModifiedWXStr(7, 3, true), "povanim0007.png");

    // A name that is not a sequence is its own element, for every eye.
    FileSequenceWX_cls single(wxString("/d/frame.df3"));
    EXPECT_EQ(single.GetModifiedWXStr(5, 0, true), "/d/frame.df3");
    EXPECT_EQ(single.GetModifiedWXStr(5, 1, true), "/d/frame.df3");
    FileSequenceWX_cls pct(wxString("/d/100%s%n%06d.df3"));
    EXPECT_EQ(pct.GetModifiedWXStr(5, 1, true), "/d/100%s%n%06d.df3");
}

TEST(FileSequence, NamesAreNeverFormats)
{
    // Only the number fields change; every other "%" stays as it is.
    FileSequenceWX_cls s(wxString("/r/100%_run%s%n0001.df3"));
    EXPECT_EQ(s.GetFormat(), "/r/100%_run%s%n%04d.df3");
    EXPECT_EQ(s.GetModifiedWXStr(1, 0, true), "/r/100%_run%s%n0002.df3");
    EXPECT_EQ(s.GetModifiedWXStr(1, 2, true), "/r/100%_run%s%nR0002.df3");
    EXPECT_EQ(s.GetInfoStr(), "/r/100%_run%s%n%04d.df3 (1-1)");
}

TEST(FileSequence, TwoNumberFields)
{
    FileSequenceWX_cls s(wxString("a%04d_%02d.df3"));
    EXPECT_EQ(s.mDigitNum, 2);
    s.mStartNumber = 3;
    s.mSecondNumber = 1;
    EXPECT_EQ(s.GetModifiedWXStr(2, 0, true), "a0005_01.df3");
    // The second field stays a field: a format for the second number.
    EXPECT_EQ(s.GetModifiedWXStr(2, 0, false), "a0005_%02d.df3");
    // A single field is filled whatever the flag says.
    FileSequenceWX_cls one(wxString("b%03d.png"));
    EXPECT_EQ(one.GetModifiedWXStr(4, 0, false), "b004.png");
    // With an eye tag the tag goes before the first number only.
    EXPECT_EQ(s.GetModifiedWXStr(2, 1, true), "aL0005_01.df3");
}

TEST(FileSequence, CountNumericalExpression)
{
    const struct {
        const char* format;
        std::vector<int> widths;
    } cases[] = {
        {"a%04d_%02d.df3", {4, 2}},
        {"x%08d%01d%09d", {8, 1, 9}},
        {"plain.df3", {}},
        {"%00d %0xd %4d %04x %%d", {}},
        {"%%04d", {4}},
        {"%04", {}},
    };
    for (const auto& c : cases) {
        std::vector<int> widths = {99};
        EXPECT_EQ(FileSequenceWX_cls::CountNumericalExpression(c.format, widths),
                  static_cast<int>(c.widths.size()))
            << c.format;
        std::vector<int> expect = {99};
        expect.insert(expect.end(), c.widths.begin(), c.widths.end());
        EXPECT_EQ(widths, expect) << c.format;
    }
    // Fields far into a long name still count.
    std::vector<int> widths;
    EXPECT_EQ(FileSequenceWX_cls::CountNumericalExpression(wxString(1500, 'a') + "%03d", widths), 1);
}

TEST(FileSequence, AppendDefaultSequenceTag)
{
    FileSequenceWX_cls s(wxString("/d/frame.df3"));
    ASSERT_EQ(s.mDigitNum, -1);
    s.AppendDefaultSequenceTag();
    EXPECT_EQ(s.GetFormat(), "/d/frame%04d.df3");
    EXPECT_EQ(s.mStartNumber, 0);
    EXPECT_EQ(s.mDigitNum, 4);
    EXPECT_EQ(s.GetModifiedWXStr(3, 0, true), "/d/frame0003.df3");

    FileSequenceWX_cls noExt(wxString("/v.1/out"));
    noExt.AppendDefaultSequenceTag();
    EXPECT_EQ(noExt.GetFormat(), "/v.1/out%04d");

    // A sequence keeps its own field.
    FileSequenceWX_cls seq(wxString("/d/run0017.df3"));
    seq.AppendDefaultSequenceTag();
    EXPECT_EQ(seq.GetFormat(), "/d/run%04d.df3");
    EXPECT_EQ(seq.mStartNumber, 17);
}

TEST(FileSequence, InfoAndChannelTexts)
{
    FileSequenceWX_cls s(wxString("/d/f0000.df3"));
    s.mFileNum = 250;
    EXPECT_EQ(s.GetInfoStr(), "/d/f%04d.df3 (0-250)");
    FileSequenceWX_cls single(wxString("/d/f.df3"));
    single.mFileNum = 1;
    EXPECT_EQ(single.GetInfoStr(), "/d/f.df3");

    const char* names[] = {"Red", "Green", "Blue", "Alpha (not implemented)"};
    for (int c = 0; c < 4; ++c) {
        s.mChannel = c;
        EXPECT_EQ(s.GetChannelStr(), names[c]);
    }
    s.mChannel = 4;
    EXPECT_EQ(s.GetChannelStr(), "");
    s.mChannel = -1;
    EXPECT_EQ(s.GetChannelStr(), "");
}

TEST(FileSequence, CountsFilesOnDisk)
{
    MsgBoxRecorder boxes;
    TempDir dir;
    MakeFiles(dir, "scan", 4, ".png", 5, 3);
    FileSequenceWX_cls s(U8(dir.file("scan0005.png")));
    s.CalcMaxOffset();
    EXPECT_EQ(s.mFileNum, 3);
    EXPECT_EQ(s.GetInfoStr(), U8(dir.file("scan%04d.png (5-8)")));

    // 250 files: probes cross the steps of 100, 10 and 1.
    MakeFiles(dir, "vol", 4, ".df3", 0, 250);
    FileSequenceWX_cls v(U8(dir.file("vol0000.df3")));
    v.CalcMaxOffset();
    EXPECT_EQ(v.mFileNum, 250);
    EXPECT_EQ(v.GetInfoStr(), U8(dir.file("vol%04d.df3 (0-250)")));

    // Exactly 100 and 101 files.
    MakeFiles(dir, "h", 3, ".raw", 0, 100);
    FileSequenceWX_cls h(U8(dir.file("h000.raw")));
    h.CalcMaxOffset();
    EXPECT_EQ(h.mFileNum, 100);
    MakeFiles(dir, "h", 3, ".raw", 100, 1);
    h.CalcMaxOffset();
    EXPECT_EQ(h.mFileNum, 101);

    // Numbers that grow past the field width.
    MakeFiles(dir, "w", 4, ".df3", 9990, 20);
    FileSequenceWX_cls w(U8(dir.file("w9990.df3")));
    w.CalcMaxOffset();
    EXPECT_EQ(w.mFileNum, 20);
    EXPECT_EQ(w.GetModifiedWXStr(19, 0, true), U8(dir.file("w10009.df3")));

    // A name that is not a sequence is one file, probed or not.
    FileSequenceWX_cls single(U8(dir.file("nothing-here.df3")));
    single.CalcMaxOffset();
    EXPECT_EQ(single.mFileNum, 1);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST(FileSequence, MissingFirstFileIsReported)
{
    MsgBoxRecorder boxes;
    TempDir dir;
    MakeFiles(dir, "gap", 4, ".df3", 1, 5); // element 0 is missing
    FileSequenceWX_cls s(U8(dir.file("gap0000.df3")));
    s.mFileNum = 7;
    s.CalcMaxOffset();
    EXPECT_EQ(s.mFileNum, 0);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, U8("\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB\xE3\x81\x8C"
                                       "\xE8\xAA\xAD\xE3\x82\x81\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93"));
    EXPECT_EQ(boxes.last().message,
              "FileSequence_cls::CalcMaxOffset\n" + U8(dir.file("gap0000.df3")) +
                  "\nFile open fails\nNo such file or directory");
    EXPECT_EQ(boxes.last().parent, nullptr);
    EXPECT_TRUE(boxes.last().style & wxOK);
}

TEST(FileSequence, NonAsciiNamesOpenTheRightFiles)
{
    MsgBoxRecorder boxes;
    TempDir dir;
    const std::string prefix = "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF-\xC3\xA4";
    MakeFiles(dir, prefix, 3, ".df3", 1, 4);
    // The same names with "_" in place of each non-ASCII character: must not be counted.
    MakeFiles(dir, "___-_", 3, ".df3", 1, 40);
    FileSequenceWX_cls s(U8(dir.file(prefix + "001.df3")));
    s.CalcMaxOffset();
    EXPECT_EQ(s.mFileNum, 4);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(s.GetModifiedWXStr(3, 0, true), U8(dir.file(prefix + "004.df3")));
    EXPECT_TRUE(FilenameWX_cls::CanOpenForReading(s.GetModifiedWXStr(3, 0, true)));
}

TEST(FileSequence, PercentInNamesCountsTheRightFiles)
{
    MsgBoxRecorder boxes;
    TempDir dir;
    MakeFiles(dir, "100%_run", 4, ".df3", 1, 3);
    FileSequenceWX_cls s(U8(dir.file("100%_run0001.df3")));
    s.CalcMaxOffset();
    EXPECT_EQ(s.mFileNum, 3);
    EXPECT_EQ(boxes.count(), 0u);
}
