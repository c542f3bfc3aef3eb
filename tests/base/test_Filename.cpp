#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "base/clsFilename.h"
#include "harness/TestSupport.h"

namespace {

struct SplitCase {
    const char* path;
    const char* dir;
    const char* base;
    const char* ext;
    const char* noExt;
    const char* code0;
    const char* code12;
    const char* dirLast;
};

const SplitCase kSplitCases[] = {
    {"/home/u/data/run0001.df3", "/home/u/data", "run0001", ".df3", "/home/u/data/run0001",
     "/home/u/data/run0001.df3", "run0001.df3", "/data/"},
    {"file.df3", "", "file", ".df3", "file", "file.df3", "file.df3", ""},
    // The directory of /f.df3 is the empty text before the only "/".
    {"/f.df3", "", "f", ".df3", "/f", "f.df3", "f.df3", ""},
    // The only "." lies in a directory name.
    {"/a/b.c/file", "/a/b.c", "file", ".c/file", "/a/b", "/a/b.c/file", "file", "/b.c/"},
    {"archive.tar.gz", "", "archive.tar", ".gz", "archive.tar", "archive.tar.gz",
     "archive.tar.gz", ""},
    {"data/noext", "data", "noext", "", "data/noext", "data/noext", "noext", ""},
    {"", "", "", "", "", "", "", ""},
    {"/dir/.hidden", "/dir", "", ".hidden", "/dir/", "/dir/.hidden", ".hidden", "/dir/"},
};

} // namespace

TEST(SplitPathWX, SplitsIntoItsParts)
{
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(c.path);
        SplitPathWX_cls s(c.path);
        EXPECT_EQ(s.mstrPath, c.path);
        EXPECT_EQ(s.GetPathWXStr(3), c.dir);
        EXPECT_EQ(s.GetPathWXStr(4), c.base);
        EXPECT_EQ(s.GetPathWXStr(8), c.ext);
        EXPECT_EQ(s.GetPathWXStr(7), c.noExt);
        EXPECT_EQ(s.GetPathWXStr(0), c.code0);
        EXPECT_EQ(s.GetPathWXStr(12), c.code12);
        EXPECT_EQ(s.GetPathDirLast(), c.dirLast);
    }
}

TEST(SplitPathWX, UnknownCodesGiveTheUnsplitPath)
{
    SplitPathWX_cls s("/home/u/data/run0001.df3");
    for (int code : {1, 2, 5, 6, 9, 10, 11, 13, -1, 1000})
        EXPECT_EQ(s.GetPathWXStr(code), "/home/u/data/run0001.df3") << code;
}

TEST(SplitPathWX, ChangedBaseNameRebuildsThePath)
{
    SplitPathWX_cls s("/d/run0001.df3");
    s.mstrBase = "other";
    EXPECT_EQ(s.GetPathWXStr(0), "/d/other.df3");
}

TEST(SplitPathWX, KeepsNonAsciiCharacters)
{
    const wxString path = wxString::FromUTF8("/tmp/\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF/\xC3\xA4rger.png");
    SplitPathWX_cls s(path);
    EXPECT_EQ(s.GetPathWXStr(4), wxString::FromUTF8("\xC3\xA4rger"));
    EXPECT_EQ(s.GetPathDirLast(), wxString::FromUTF8("/\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF/"));
    EXPECT_EQ(s.GetPathWXStr(0), path);
}

TEST(SplitPathWX, ImageTypeWordsAreCaseSensitive)
{
    const struct {
        const char* ext;
        const char* type;
    } cases[] = {
        {".jpeg", "jpeg"}, {".jpg", "jpeg"}, {".JPEG", "jpeg"}, {".JPG", "jpeg"},
        {".Jpg", "unknown_format"}, {".png", "png"}, {".PNG", "png"},
        {".Png", "unknown_format"}, {".gif", "gif"}, {".GIF", "gif"}, {".tga", "tga"},
        {".TGA", "tga"}, {".tiff", "tiff"}, {".tif", "tiff"}, {".TIFF", "tiff"},
        {".TIF", "tiff"}, {".hdr", "hdr"}, {".HDR", "hdr"}, {".exr", "exr"},
        {".EXR", "exr"}, {".bmp", "unknown_format"}, {"", "unknown_format"},
    };
    for (const auto& c : cases) {
        SplitPathWX_cls s(wxString("/img/map") + c.ext);
        EXPECT_EQ(s.GetImageTypeStr(), c.type) << c.ext;
    }
}

TEST(FilenameWX, AnswersForTheHeldPath)
{
    FilenameWX_cls empty;
    EXPECT_EQ(empty.GetPathWXStr(0), "");
    FilenameWX_cls f(L"/data/seq/run0001.df3");
    EXPECT_EQ(f.GetPathWXStr(3), "/data/seq");
    EXPECT_STREQ(f.c_str(), L"/data/seq/run0001.df3");
    f.Set("x/y.png");
    EXPECT_EQ(f.GetPathWXStr(12), "y.png");
    EXPECT_EQ(FilenameWX_cls(wxString("a.b")).GetPathWXStr(8), ".b");
}

TEST(FilenameWX, DoubleSlashDoublesEveryBackslash)
{
    wxString a = "C:\\dir\\f.png";
    FilenameWX_cls::DoubleSlash(a);
    EXPECT_EQ(a, "C:\\\\dir\\\\f.png");
    wxString b = "/no/backslash";
    FilenameWX_cls::DoubleSlash(b);
    EXPECT_EQ(b, "/no/backslash");

    std::wstring w = L"\\\\x\\";
    Filename_cls::DoubleSlash(w);
    EXPECT_EQ(w, L"\\\\\\\\x\\\\");
    wxString c = "a\\b";
    Filename_cls::DoubleSlash(c);
    EXPECT_EQ(c, "a\\\\b");
}

TEST(FilenameWX, OpensNonAsciiNamesByTheirRealName)
{
    TempDir dir;
    const std::string utf8Name = "\xC3\xA4\xE3\x83\x87-scan.txt";
    WriteFileBytes(dir.file(utf8Name), "hello");
    WriteFileBytes(dir.file("__-scan.txt"), "wrong");
    const wxString path = wxString::FromUTF8(dir.file(utf8Name).c_str());

    FILE* f = FilenameWX_cls::OpenFile(path, "rb");
    ASSERT_NE(f, nullptr);
    char buf[16] = {};
    EXPECT_EQ(std::fread(buf, 1, sizeof buf - 1, f), 5u);
    std::fclose(f);
    EXPECT_STREQ(buf, "hello");
    EXPECT_TRUE(FilenameWX_cls::CanOpenForReading(path));
    EXPECT_FALSE(FilenameWX_cls::CanOpenForReading(path + "x"));
    EXPECT_FALSE(FilenameWX_cls::CanOpenForReading(""));
}

TEST(SplitPath, StandardStringTwin)
{
    SplitPath_cls s(L"/home/u/data/run0001.df3");
    EXPECT_EQ(s.GetPathStr(0), L"/home/u/data/run0001.df3");
    EXPECT_EQ(s.GetPathStr(3), L"/home/u/data");
    EXPECT_EQ(s.GetPathStr(4), L"run0001");
    EXPECT_EQ(s.GetPathStr(8), L".df3");
    EXPECT_EQ(s.GetPathStr(12), L"run0001.df3");
    EXPECT_EQ(s.GetPathStr(7), L"/home/u/data/run0001.df3"); // not a code of this form
    EXPECT_EQ(s.GetPathDirLast(), L"/data/");

    // A file in the root keeps its "/"; a bare file name has no directory.
    EXPECT_EQ(SplitPath_cls(L"/f.df3").GetPathStr(0), L"/f.df3");
    EXPECT_EQ(SplitPath_cls(L"f.df3").GetPathStr(0), L"f.df3");
    EXPECT_EQ(SplitPath_cls(L"f.df3").GetPathDirLast(), L"");

    Filename_cls f(L"/x/y.z");
    EXPECT_EQ(f.GetPathStr(), L"/x/y.z");
    f.Set(L"q");
    EXPECT_STREQ(f.c_str(), L"q");
}

TEST(MyEndian, SwapByteReversesInPlace)
{
    unsigned char two[] = {0x12, 0x34};
    MyEndian::SwapByte(two, 2);
    EXPECT_EQ(two[0], 0x34);
    EXPECT_EQ(two[1], 0x12);

    unsigned char one[] = {0x56};
    MyEndian::SwapByte(one, 1);
    EXPECT_EQ(one[0], 0x56);

    unsigned char five[] = {1, 2, 3, 4, 5};
    MyEndian::SwapByte(five, 5);
    const unsigned char expect[] = {5, 4, 3, 2, 1};
    EXPECT_EQ(std::memcmp(five, expect, 5), 0);
    MyEndian::SwapByte(five, 0);
    EXPECT_EQ(std::memcmp(five, expect, 5), 0);

    // The big-endian 16-bit size of a volume header.
    uint16_t v;
    const unsigned char be[] = {0x01, 0x02};
    std::memcpy(&v, be, 2);
    MyEndian::SwapByte(&v, 2);
    EXPECT_EQ(v, 0x0102);
}
