/*
 * Checks how paths are split, opened and judged as images. The first tests compare strings only: a
 * path goes into a splitter and its parts come back by number code, in a wxString class and a
 * std::wstring twin whose answers differ in places. The later ones write files into a temporary
 * directory, among them pipes and made-up image headers, and expect each refusal to carry its
 * exact reason. One opening rule is followed through the older entry points, the text reader and
 * the file sequence, so a change to it shows up in several places here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#include <wx/image.h>

#include "base/clsAsciiReader.h"
#include "base/clsFileSequence.h"
#include "base/clsFilename.h"
#include "harness/TestSupport.h"

namespace {

// One path with the answer expected for each part. The fields dir, base, ext and noExt belong to
// codes 3, 4, 8 and 7, while code0 and code12 carry their number in the name. dirLast is the last
// directory with a "/" on both sides, and is empty when the path has fewer than two.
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

// The extension begins at the last "." of the whole path, even one in a directory name, but the
// base name begins after the last "/". So /a/b.c/file has the extension ".c/file" and still the
// base "file", and code 12 gives just "file" rather than base and extension joined.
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

// A code without a meaning is no error: the caller gets the full path back. Giving one of these
// numbers a meaning later changes what such a caller receives.
TEST(SplitPathWX, UnknownCodesGiveTheUnsplitPath)
{
    SplitPathWX_cls s("/home/u/data/run0001.df3");
    for (int code : {1, 2, 5, 6, 9, 10, 11, 13, -1, 1000})
        EXPECT_EQ(s.GetPathWXStr(code), "/home/u/data/run0001.df3") << code;
}

TEST(SplitPathWX, ChangedBaseNameRebuildsThePath)
{
    SplitPathWX_cls s("/d/run0001.df3");
    // Code 0 is put together from the parts when it is asked for, not read from the stored path.
    // Changing mstrBase alone is therefore enough to get a sibling name in the same directory with
    // the same extension.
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
    // Each known extension is listed in all-lower and all-upper form, and a mixed form such as
    // .Jpg is not matched. Several spellings share one word: .jpg and .jpeg both give "jpeg", .tif
    // and .tiff both give "tiff".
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

// Only A..Z change: under a locale whose "I" lowers to a dotless i an
// extension such as ".TIF" must still compare as ".tif".
TEST(FilenameWX, AsciiLowerChangesOnlyAsciiCapitals)
{
    EXPECT_EQ(FilenameWX_cls::AsciiLower("/Data/STACK0001.TIF"), "/data/stack0001.tif");
    EXPECT_EQ(FilenameWX_cls::AsciiLower(wxString::FromUTF8("\xC4\xB0\xC3\x84I.Png")),
              wxString::FromUTF8("\xC4\xB0\xC3\x84i.png"));
    EXPECT_EQ(FilenameWX_cls::AsciiLower(""), "");
}

// Extensions are lowered in ASCII: under Turkish case rules the locale
// lowers "I" to a dotless i, and "TIF" would name no picture type.
TEST(FilenameWX, ExtensionsAreLoweredInAsciiWhateverTheLocale)
{
    // Unlike code 8 of SplitPathWX_cls, ExtensionLower ignores a "." in a directory name:
    // /DIR.X/shot has no extension. A name that ends in "." has the extension "." and not an empty
    // one.
    const struct {
        const char* path;
        const char* ext;
    } cases[] = {
        {"/img/shot.TIF", ".tif"}, {"/img/shot.Tiff", ".tiff"}, {"/img/SHOT.JPG", ".jpg"},
        {"/img/shot.png", ".png"}, {"/DIR.X/shot", ""},         {"/img/shot.", "."},
    };
    LanguageLocale turkish("tr_TR");
    ASSERT_TRUE(turkish.ok()) << "tr_TR.UTF-8 is made by scripts/install-deps.sh";
    // Proves that the Turkish rules are really in force. If "I" still lowered to "i" here, the
    // cases below would pass even with a lowering that depends on the locale.
    ASSERT_NE(wxString("I").Lower(), "i");
    for (const auto& c : cases)
        EXPECT_EQ(FilenameWX_cls::ExtensionLower(c.path), c.ext) << c.path;
    // Only A to Z change: other letters keep their case.
    EXPECT_EQ(FilenameWX_cls::AsciiLower(wxString::FromUTF8("I\xc4\xb0\xc3\x89Z")),
              wxString::FromUTF8("i\xc4\xb0\xc3\x89z"));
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

// The text is changed in place, and a backslash that was just added must not be doubled again. In
// the source each one is written as two, so the wide string below holds three backslashes before
// the call and six after it.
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
    // A decoy: the same name with "_" for each of the two non-ASCII characters. If the name were
    // reduced to ASCII on the way to the system, this file would open instead and its content
    // would give that away.
    WriteFileBytes(dir.file("__-scan.txt"), "wrong");
    const wxString path = wxString::FromUTF8(dir.file(utf8Name).c_str());

    FILE* f = FilenameWX_cls::OpenFile(path, "rb");
    ASSERT_NE(f, nullptr);
    // The buffer starts as zeros and the read leaves its last byte alone, so the text is
    // terminated for the string comparison below.
    char buf[16] = {};
    EXPECT_EQ(std::fread(buf, 1, sizeof buf - 1, f), 5u);
    std::fclose(f);
    EXPECT_STREQ(buf, "hello");
    EXPECT_TRUE(FilenameWX_cls::CanOpenForReading(path));
    EXPECT_FALSE(FilenameWX_cls::CanOpenForReading(path + "x"));
    EXPECT_FALSE(FilenameWX_cls::CanOpenForReading(""));
}

// The twin is not a drop-in replacement. Code 7 means nothing here and returns the whole path, and
// code 0 of /f.df3 keeps the leading "/" that SplitPathWX_cls drops. Joining the two classes would
// change one set of answers.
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

    // With an odd length the middle byte stays where it is. Length 0 must leave the data alone, so
    // a loop that computes length - 1 has to take care of that case.
    unsigned char five[] = {1, 2, 3, 4, 5};
    MyEndian::SwapByte(five, 5);
    const unsigned char expect[] = {5, 4, 3, 2, 1};
    EXPECT_EQ(std::memcmp(five, expect, 5), 0);
    MyEndian::SwapByte(five, 0);
    EXPECT_EQ(std::memcmp(five, expect, 5), 0);

    // The big-endian 16-bit size of a volume header.
    uint16_t v;
    // On a little-endian machine the bytes 01 02 load as 0x0201, and the swap makes that 0x0102.
    // The expected value relies on that byte order.
    const unsigned char be[] = {0x01, 0x02};
    std::memcpy(&v, be, 2);
    MyEndian::SwapByte(&v, 2);
    EXPECT_EQ(v, 0x0102);
}

namespace {

// The 54 bytes are a 14-byte file header and a 40-byte info header, so the pixels would start at
// offset 54. Width and height are signed fields at 18 and 22. A negative height is valid in this
// format and means that rows run from top to bottom, while a negative width is not.
std::string Bmp(int32_t width, int32_t height)
{
    // A file header and an info header that claim the size; no pixels.
    std::string b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    auto put32 = [&b](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>(v >> (8 * i));
    };
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    b[26] = 1;
    b[28] = 24;
    return b;
}

std::string Tiff(uint32_t width, uint32_t height)
{
    // Little-endian, one directory with the width (LONG) and length (SHORT).
    std::string t = std::string("II*\0", 4) + std::string("\x08\0\0\0", 4) + std::string("\x02\0", 2);
    auto entry = [&t](uint16_t tag, uint16_t kind, uint32_t value) {
        // An entry is 12 bytes: tag, kind, a count of 1 and the value, low byte first. In that
        // order a SHORT value sits in the first two value bytes, so a height of 20000 fits, while
        // a width of 70000 exceeds 65535 and needs the LONG kind.
        const unsigned char e[12] = {static_cast<unsigned char>(tag), static_cast<unsigned char>(tag >> 8),
                                     static_cast<unsigned char>(kind), 0, 1, 0, 0, 0,
                                     static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                     static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
        t.append(reinterpret_cast<const char*>(e), 12);
    };
    entry(256, 4, width);
    entry(257, 3, height);
    return t + std::string(4, '\0');
}

} // namespace

// Every reader opens through one function: a regular file opens; anything
// else is refused at once with what it is, a pipe without waiting for a
// writer (the watch counts a reader found waiting on one).
TEST(FilenameWX, OneOpenForEveryReaderTakesOnlyRegularFilesAndSaysWhy)
{
    TempDir dir;
    WriteFileBytes(dir.file("plain.txt"), "hello\n");
    std::filesystem::create_directory(dir.file("folder"));
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(dir.file("pipe0000.df3").c_str(), 0600), 0);
    FifoWatch watch({dir.file("pipe"), dir.file("pipe0000.df3")});
    struct Case {
        std::string path;
        bool opens;
        // The reason stays empty on success. The folder needs its own check, since on Linux fopen
        // can open a directory for reading and only the later read fails.
        const char* says;
    } const cases[] = {
        {dir.file("plain.txt"), true, ""},
        {dir.file("folder"), false, "It is a folder, not a file."},
        {dir.file("pipe"), false, "It is a pipe (FIFO), not a file."},
        {"/dev/null", false, "It is a device, not a file."},
        {dir.file("missing"), false, "No such file or directory"},
        {"", false, "The file has no name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const wxString path = wxString::FromUTF8(c.path);
        wxString reason;
        FILE* f = FilenameWX_cls::OpenForReading(path, &reason);
        EXPECT_EQ(f != nullptr, c.opens);
        if (f != nullptr)
            std::fclose(f);
        EXPECT_EQ(reason, c.says);
        EXPECT_EQ(FilenameWX_cls::CanOpenForReading(path), c.opens);
        // The older entry points and the readers built on it.
        f = FilenameWX_cls::OpenFile(path, "rb");
        EXPECT_EQ(f != nullptr, c.opens);
        if (f != nullptr)
            std::fclose(f);
        std::string bytes;
        EXPECT_EQ(FilenameWX_cls::ReadWholeFile(path, bytes), c.opens);
        AsciiReader_cls reader;
        // The caller owns the returned buffer and frees it with delete[], which does nothing for
        // the null pointer of a refused file.
        char* text = reader.GetMemoryBufferFromFile(path);
        EXPECT_EQ(text != nullptr, c.opens);
        delete[] text;
    }
    // A numbered name that is a pipe: the sequence tells why it has no
    // files.
    {
        MsgBoxRecorder boxes;
        // The pipe is the first element of its own sequence, so counting fails at once. The single
        // message must end with the same reason that opening the pipe directly gives.
        FileSequenceWX_cls sequence(wxString::FromUTF8(dir.file("pipe0000.df3")));
        sequence.CalcMaxOffset();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().message, "FileSequence_cls::CalcMaxOffset\n" + wxString::FromUTF8(dir.file("pipe0000.df3")) +
                                            "\nFile open fails\nIt is a pipe (FIFO), not a file.");
    }
    EXPECT_EQ(watch.Held(), 0);
}

// Images are opened the same way and refused by their header before the
// decoder sees a size it cannot hold; a file of another kind than its name
// says is named as what it is.
TEST(FilenameWX, ImagesAreRefusedByTheirHeaderAndMismatchesAreNamed)
{
    // Must come before the first SaveFile: wxWidgets starts with the BMP handler only, so PNG and
    // TIFF could be neither written nor read.
    wxInitAllImageHandlers();
    TempDir dir;
    wxImage small(3, 2);
    ASSERT_TRUE(small.SaveFile(wxString::FromUTF8(dir.file("small.png")), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(small.SaveFile(wxString::FromUTF8(dir.file("small.bmp")), wxBITMAP_TYPE_BMP));
    ASSERT_TRUE(small.SaveFile(wxString::FromUTF8(dir.file("small.tif")), wxBITMAP_TYPE_TIFF));
    std::filesystem::copy_file(dir.file("small.png"), dir.file("png-inside.bmp"));
    // At three bytes a pixel 30000 x 30000 needs 2700000000 bytes, more than the 2147483647 an int
    // can hold. The sizes 40000 x 20000 and 70000 x 20000 pass that number too. The files
    // themselves stay tiny, because only the header claims the size.
    WriteFileBytes(dir.file("huge.bmp"), Bmp(30000, 30000));
    WriteFileBytes(dir.file("tall.bmp"), Bmp(40000, -20000));
    WriteFileBytes(dir.file("negative.bmp"), Bmp(-3, 2));
    WriteFileBytes(dir.file("huge.tif"), Tiff(70000, 20000));
    std::string png = ReadFileBytes(dir.file("small.png"));
    // A PNG has its width and height at offset 16, after the 8-byte signature and the length and
    // type of the first chunk. Both are big-endian, and 0x7530 is 30000. The chunk's checksum is
    // not renewed, so the expected message requires that the size is judged before a decoder looks
    // at the chunk.
    png.replace(16, 8, std::string("\0\0\x75\x30\0\0\x75\x30", 8));
    WriteFileBytes(dir.file("huge.png"), png);
    ASSERT_EQ(::mkfifo(dir.file("pipe.png").c_str(), 0600), 0);
    FifoWatch watch({dir.file("pipe.png")});
    struct Case {
        const char* name;
        int type;
        bool loads;
        const char* says;
    } const cases[] = {
        {"small.png", wxBITMAP_TYPE_PNG, true, ""},
        {"small.bmp", wxBITMAP_TYPE_BMP, true, ""},
        {"small.tif", wxBITMAP_TYPE_TIFF, true, ""},
        {"small.png", wxBITMAP_TYPE_ANY, true, ""},
        {"png-inside.bmp", wxBITMAP_TYPE_BMP, false, "The file holds a PNG image, not a BMP image."},
        {"huge.bmp", wxBITMAP_TYPE_BMP, false, "The BMP image is 30000 x 30000 pixels: larger than the program can read."},
        {"tall.bmp", wxBITMAP_TYPE_BMP, false, "The BMP image is 40000 x 20000 pixels: larger than the program can read."},
        {"negative.bmp", wxBITMAP_TYPE_BMP, false, "The BMP image's header gives no valid size (-3 x 2)."},
        {"huge.tif", wxBITMAP_TYPE_TIFF, false, "The TIFF image is 70000 x 20000 pixels: larger than the program can read."},
        {"huge.png", wxBITMAP_TYPE_PNG, false, "The PNG image is 30000 x 30000 pixels: larger than the program can read."},
        {"pipe.png", wxBITMAP_TYPE_PNG, false, "It is a pipe (FIFO), not a file."},
        {"small.png", wxBITMAP_TYPE_INVALID, false, "The file's name gives no image type."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxImage image;
        wxString reason;
        EXPECT_EQ(FilenameWX_cls::LoadImage(image, wxString::FromUTF8(dir.file(c.name)), c.type, &reason), c.loads);
        EXPECT_EQ(reason, c.says);
        if (c.loads) {
            EXPECT_EQ(image.GetWidth(), 3);
            EXPECT_EQ(image.GetHeight(), 2);
        }
        // The header alone tells the same, without decoding.
        if (c.type != wxBITMAP_TYPE_INVALID) {
            // The invalid type is left out because the two methods treat it differently: LoadImage
            // refuses it for want of an image type, while CheckImageFile accepts the file if it
            // opens, as picture.tga shows below.
            wxString why;
            EXPECT_EQ(FilenameWX_cls::CheckImageFile(wxString::FromUTF8(dir.file(c.name)), c.type, &why), c.loads);
            EXPECT_EQ(why, c.says);
        }
    }
    EXPECT_EQ(watch.Held(), 0);

    // What the header check adds: a file that is no image of the kind at
    // all, and a PNG of no pixels. A kind whose header is not known here
    // passes on opening.
    WriteFileBytes(dir.file("words.png"), "just words\n");
    // Overwrites the same eight size bytes once more, so the 30000 x 30000 header becomes 0 x 0.
    png.replace(16, 8, std::string(8, '\0'));
    WriteFileBytes(dir.file("empty.png"), png);
    WriteFileBytes(dir.file("picture.tga"), "targa bytes");
    const struct {
        const char* name;
        int type;
        bool ok;
        const char* says;
    } checks[] = {
        {"words.png", wxBITMAP_TYPE_PNG, false, "The file is not a PNG image."},
        {"empty.png", wxBITMAP_TYPE_PNG, false, "The PNG image's header gives no valid size (0 x 0)."},
        {"picture.tga", wxBITMAP_TYPE_INVALID, true, ""},
        {"missing.png", wxBITMAP_TYPE_INVALID, false, "No such file or directory"},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.name);
        wxString why;
        EXPECT_EQ(FilenameWX_cls::CheckImageFile(wxString::FromUTF8(dir.file(c.name)), c.type, &why), c.ok);
        // Only the start of the reason is compared, so more text may follow the expected words.
        EXPECT_TRUE(why.StartsWith(c.says)) << why;
    }
    // The words are those of GetImageTypeStr, plus "bmp", which that method does not give for a
    // .bmp name. A word without a bitmap type, such as "tga", becomes the invalid type, and with
    // that LoadImage refuses the file.
    EXPECT_EQ(FilenameWX_cls::GetBitmapTypeOfPovWord("png"), wxBITMAP_TYPE_PNG);
    EXPECT_EQ(FilenameWX_cls::GetBitmapTypeOfPovWord("jpeg"), wxBITMAP_TYPE_JPEG);
    EXPECT_EQ(FilenameWX_cls::GetBitmapTypeOfPovWord("bmp"), wxBITMAP_TYPE_BMP);
    EXPECT_EQ(FilenameWX_cls::GetBitmapTypeOfPovWord("tga"), wxBITMAP_TYPE_INVALID);
}
