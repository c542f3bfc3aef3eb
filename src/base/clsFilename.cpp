/*
 * Splits paths into directory, base name and extension, opens files, and judges image files by
 * their first bytes before they are decoded. One template, SplitInto, holds the splitting rules
 * for the wx and the standard string classes. The reading functions meet in
 * OpenDescriptorForReading, which turns a name into a descriptor of a regular file or a reason
 * text; the caller then owns that descriptor and has to close it or hand it on. CheckImageFile and
 * LoadImage pass it to ReadImageHead and ImageSizeFits, and LoadImage goes on to decode from the
 * same descriptor. Failures come back as a return value plus an optional reason, which may be
 * null.
 */
#include "base/clsFilename.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

namespace {

// Takes the errno value as an argument, so the caller must read errno before another call can
// change it.
wxString SystemText(int err)
{
    return wxString::FromUTF8(std::error_code(err, std::generic_category()).message());
}

// Expects the mode of a file already found not to be regular; a kind that none of the tests names
// gets the general last sentence.
wxString KindText(mode_t mode)
{
    if (S_ISDIR(mode))
        return _("It is a folder, not a file.");
    if (S_ISFIFO(mode))
        return _("It is a pipe (FIFO), not a file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return _("It is a device, not a file.");
    if (S_ISSOCK(mode))
        return _("It is a socket, not a file.");
    return _("It is not a regular file.");
}

// What an image file's header says: its kind ("" when the header is none
// of the kinds known here) and its size (0 x 0 when not read).
struct ImageHead {
    // Points to a string literal and is never null, so callers can pass it to strcmp without a
    // test.
    const char* kind = "";
    // 64 bits wide, so that an unsigned 32-bit header value such as 4294967295 stays positive and
    // only a truly signed field can come out negative.
    long long width = 0;
    long long height = 0;
};

// Builds the value byte by byte, so neither the alignment of p nor the byte order of the machine
// matters. The bytes 00 00 01 00 give 65536 when little and 256 when not. Each byte is widened
// before its shift, because a byte of 0x80 or more shifted by 24 would not fit a signed int.
uint32_t Bytes32(const unsigned char* p, bool little)
{
    return little ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24
                  : uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24;
}

uint16_t Bytes16(const unsigned char* p, bool little)
{
    return static_cast<uint16_t>(little ? p[0] | p[1] << 8 : p[1] | p[0] << 8);
}

// The TIFF size from the first directory's width and length entries; the
// directory is read entry by entry, at most a few thousand of them.
void ReadTiffSize(int fd, bool little, uint32_t offset, ImageHead& head)
{
    unsigned char count[2];
    if (::pread(fd, count, 2, static_cast<off_t>(offset)) != 2)
        return;
    // The count comes from the file and may be garbage; the cap bounds the number of reads below.
    const unsigned entries = std::min<unsigned>(Bytes16(count, little), 4096u);
    for (unsigned i = 0; i < entries; ++i) {
        unsigned char entry[12];
        // Entries are 12 bytes each and follow the 2-byte count: with the directory at 8, entry 3
        // starts at 8 + 2 + 36 = 46. The offset is widened to off_t before adding, so one near the
        // 32-bit limit does not wrap where off_t has 64 bits. A short read ends the search and
        // keeps a size already found.
        if (::pread(fd, entry, 12, static_cast<off_t>(offset) + 2 + 12 * static_cast<off_t>(i)) != 12)
            return;
        const uint16_t tag = Bytes16(entry, little);
        const uint16_t kind = Bytes16(entry + 2, little);
        // Type 3 is a 16-bit value held in the first two bytes of the value field. In a big-endian
        // file 640 is stored as 02 80 00 00, which read as 32 bits would give 41943040.
        const long long value = kind == 3 ? Bytes16(entry + 8, little) : Bytes32(entry + 8, little);
        if (tag == 256)
            head.width = value;
        else if (tag == 257)
            head.height = value;
    }
}

ImageHead ReadImageHead(int fd)
{
    ImageHead head;
    unsigned char b[32] = {};
    // pread leaves the file position where it is, at the start, so the stream that LoadImage later
    // builds on this descriptor still begins with the first byte.
    const ssize_t n = ::pread(fd, b, sizeof b, 0);
    // The 24 bytes asked for reach to the end of the height field at offset 20; each branch below
    // likewise demands the length it reads.
    if (n >= 24 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) {
        head.kind = "PNG";
        // Without this chunk in first place the size stays 0 x 0, which CheckImageFile refuses for
        // a PNG.
        if (std::memcmp(b + 12, "IHDR", 4) == 0) {
            head.width = Bytes32(b + 16, false);
            head.height = Bytes32(b + 20, false);
        }
    } else if (n >= 26 && b[0] == 'B' && b[1] == 'M') {
        head.kind = "BMP";
        // An info header of 12 bytes is the old form with unsigned 16-bit sizes; the longer forms
        // hold signed 32-bit ones.
        if (Bytes32(b + 14, true) == 12) {
            head.width = Bytes16(b + 18, true);
            head.height = Bytes16(b + 20, true);
        } else {
            // A negative height only says the rows run top down.
            head.width = static_cast<int32_t>(Bytes32(b + 18, true));
            // Widened to 64 bits before the sign is dropped, since the lowest 32-bit value has no
            // positive counterpart in 32 bits.
            head.height = std::llabs(static_cast<long long>(static_cast<int32_t>(Bytes32(b + 22, true))));
        }
    } else if (n >= 8 && (std::memcmp(b, "II*\0", 4) == 0 || std::memcmp(b, "MM\0*", 4) == 0)) {
        head.kind = "TIFF";
        // The first byte names the byte order of the whole file: "I" little-endian, "M"
        // big-endian. The directory offset at 4 already follows it.
        const bool little = b[0] == 'I';
        ReadTiffSize(fd, little, Bytes32(b + 4, little), head);
    } else if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
        // Only the kind is told for JPEG and GIF; their size stays 0 x 0, which ImageSizeFits lets
        // through.
        head.kind = "JPEG";
    } else if (n >= 6 && std::memcmp(b, "GIF8", 4) == 0) {
        head.kind = "GIF";
    }
    return head;
}

// The words must match those ReadImageHead sets, letter for letter, since callers compare the two
// with strcmp. An empty result means that no header is known for the type, and callers then skip
// the comparison.
const char* KindOfType(int type)
{
    switch (type) {
    case wxBITMAP_TYPE_BMP:
        return "BMP";
    case wxBITMAP_TYPE_PNG:
        return "PNG";
    case wxBITMAP_TYPE_TIFF:
        return "TIFF";
    case wxBITMAP_TYPE_JPEG:
        return "JPEG";
    case wxBITMAP_TYPE_GIF:
        return "GIF";
    default:
        return "";
    }
}

// The splitting rules, shared by the wx and the standard string forms.
template <class Str>
void SplitInto(const Str& path, Str& noExt, Str& dir, Str& base, Str& ext, bool& hasSlash)
{
    // The last dot counts, wherever it stands: "a.tar.gz" has the extension ".gz", and ".profile"
    // is all extension with an empty base name.
    const size_t dot = path.rfind('.');
    if (dot != Str::npos) {
        ext = path.substr(dot);
        noExt = path.substr(0, dot);
    } else {
        ext.clear();
        noExt = path;
    }

    const size_t slash = path.rfind('/');
    // Tells "/f" from "f", which both end up with an empty directory.
    hasSlash = slash != Str::npos;
    if (!hasSlash) {
        dir.clear();
        base = noExt;
        return;
    }
    dir = path.substr(0, slash);
    // The "." may lie in a directory name, before the last "/": then the
    // whole rest after the "/" is the base name.
    const long len = static_cast<long>(path.length()) - static_cast<long>(ext.length()) -
                     static_cast<long>(slash) - 1;
    // The length is signed because it goes below zero when the dot comes before the last slash.
    // For "/a.b/file" the extension is ".b/file", so the length is 9 - 7 - 4 - 1 = -3 and the base
    // name becomes "file". For "/d/f.txt" it is 8 - 4 - 2 - 1 = 1, giving "f".
    if (len < 0)
        base = path.substr(slash + 1);
    else
        base = path.substr(slash + 1, static_cast<size_t>(len));
}

template <class Str>
Str DirLast(const Str& dir)
{
    const size_t slash = dir.rfind('/');
    if (slash == Str::npos)
        return Str();
    // The slash found is part of the substring, so only the closing one has to be added.
    Str out = dir.substr(slash);
    out += '/';
    return out;
}

// The extension when it really belongs to the file name; a "." that lies in
// a directory name gives no extension of the file.
template <class Str>
Str FileExt(const Str& ext)
{
    return ext.find('/') == Str::npos ? ext : Str();
}

} // namespace

// ---------------------------------------------------------------------------
SplitPathWX_cls::SplitPathWX_cls(const wxString& path) : mstrPath(path)
{
    std::wstring noExt, dir, base, ext;
    // Needed for the call only: this class does not keep it, and part code 0 goes by mstrDir
    // alone.
    bool hasSlash = false;
    SplitInto(path.ToStdWstring(), noExt, dir, base, ext, hasSlash);
    mstrPathNoExt = noExt;
    mstrDir = dir;
    mstrBase = base;
    mstrExt = ext;
}

wxString SplitPathWX_cls::GetPathWXStr(int code) const
{
    switch (code) {
    case 0:
        // When the "." lies in a directory name, the base name already runs
        // to the end of the path.
        if (mstrDir.empty())
            return mstrBase + FileExt(mstrExt);
        return mstrDir + "/" + mstrBase + FileExt(mstrExt);
    case 3:
        return mstrDir;
    case 4:
        return mstrBase;
    case 7:
        return mstrPathNoExt;
    case 8:
        return mstrExt;
    case 12:
        return mstrBase + FileExt(mstrExt);
    default:
        return mstrPath;
    }
}

wxString SplitPathWX_cls::GetPathDirLast() const { return DirLast(mstrDir); }

wxString SplitPathWX_cls::GetImageTypeStr() const
{
    static const struct {
        const char* ext;
        const char* type;
    } kTypes[] = {
        {".jpeg", "jpeg"}, {".jpg", "jpeg"}, {".JPEG", "jpeg"}, {".JPG", "jpeg"},
        {".png", "png"},   {".PNG", "png"},  {".gif", "gif"},   {".GIF", "gif"},
        {".tga", "tga"},   {".TGA", "tga"},  {".tiff", "tiff"}, {".tif", "tiff"},
        {".TIFF", "tiff"}, {".TIF", "tiff"}, {".hdr", "hdr"},   {".HDR", "hdr"},
        {".exr", "exr"},   {".EXR", "exr"},
    };
    for (const auto& t : kTypes)
        if (mstrExt == t.ext)
            return t.type;
    return "unknown_format";
}

// ---------------------------------------------------------------------------
FilenameWX_cls::FilenameWX_cls(const wchar_t* path) : mstrPath(path ? path : L"") {}

FilenameWX_cls::FilenameWX_cls(const wxString& path) : mstrPath(path) {}

wxString FilenameWX_cls::GetPathWXStr(int code) const
{
    // Splits afresh on each call, so a path changed through Set or mstrPath takes effect at once.
    return SplitPathWX_cls(mstrPath).GetPathWXStr(code);
}

// Not to be applied twice to the same text: a second pass doubles the doubled ones, and one
// backslash ends up as four.
void FilenameWX_cls::DoubleSlash(wxString& text) { text.Replace("\\", "\\\\", true); }

wxString FilenameWX_cls::AsciiLower(const wxString& text)
{
    wxString lower;
    lower.reserve(text.length());
    for (wxUniChar c : text) {
        const wxUniChar::value_type v = c.GetValue();
        lower += (v >= 'A' && v <= 'Z') ? wxUniChar(v + ('a' - 'A')) : c;
    }
    return lower;
}

wxString FilenameWX_cls::ExtensionLower(const wxString& path)
{
    // The file name's own extension: a dot in a folder's name is none.
    const wxString name = path.AfterLast('/');
    // Searches from the end, so "a.tar.GZ" gives ".gz".
    const int dot = name.Find('.', true);
    return dot == wxNOT_FOUND ? wxString() : AsciiLower(name.Mid(static_cast<size_t>(dot)));
}

wxImageHandler* FilenameWX_cls::GetImageHandlerOfPath(const wxString& path)
{
    // Handlers register extensions without the dot, so it is cut off here. A name that ends in a
    // bare "." thereby becomes empty and finds no handler.
    const wxString extension = ExtensionLower(path).Mid(1);
    if (extension.empty())
        return nullptr;
    // The toolkit's own lookup compares a handler's main extension in its
    // case only.
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node != nullptr;
         node = node->GetNext()) {
        auto* handler = static_cast<wxImageHandler*>(node->GetData());
        if (handler == nullptr)
            continue;
        // The first handler in list order that knows the extension wins, so the order of
        // registration decides when two share one.
        if (AsciiLower(handler->GetExtension()) == extension)
            return handler;
        for (const wxString& other : handler->GetAltExtensions())
            if (AsciiLower(other) == extension)
                return handler;
    }
    return nullptr;
}

std::string FilenameWX_cls::NativePath(const wxString& path)
{
    if (path.empty())
        return std::string();
    const wxCharBuffer native = path.fn_str();
    // An empty result for a path that is not empty means the locale could not convert it; the
    // UTF-8 bytes below take its place.
    if (native.data() && native.length() > 0)
        return std::string(native.data(), native.length());
    const wxScopedCharBuffer utf8 = path.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

FILE* FilenameWX_cls::OpenFile(const wxString& path, const char* mode)
{
    // "r" and "rb" go the checked way, and the file is then opened as "rb". Modes that may write,
    // such as "w", "a" or "r+b", go straight to fopen, without the test for a regular file.
    if (mode != nullptr && mode[0] == 'r' && std::strchr(mode, '+') == nullptr)
        return OpenForReading(path);
    const std::string native = NativePath(path);
    if (native.empty())
        return nullptr;
    return std::fopen(native.c_str(), mode);
}

int FilenameWX_cls::OpenDescriptorForReading(const wxString& path, wxString* reason)
{
    struct stat st {};
    return OpenDescriptorForReading(path, reason, st);
}

int FilenameWX_cls::OpenDescriptorForReading(const wxString& path, wxString* reason, struct stat& st)
{
    // Cleared first, because a mode of 0 further down is the sign that fstat gave no status.
    st = {};
    const std::string native = NativePath(path);
    if (native.empty()) {
        if (reason != nullptr)
            *reason = _("The file has no name.");
        return -1;
    }
    // Opened without waiting: the kind of file is known only once it is
    // open, and a pipe's open would wait for a writer.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (reason != nullptr)
            *reason = SystemText(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Saved before close, which may set errno itself.
        const int err = errno;
        ::close(fd);
        // A mode of 0 means fstat failed and the system's text applies; otherwise the file has a
        // status but is of the wrong kind, and errno says nothing about it.
        if (reason != nullptr)
            *reason = st.st_mode == 0 ? SystemText(err) : KindText(st.st_mode);
        return -1;
    }
    // The status flags are known: only O_NONBLOCK was set, and it goes.
    ::fcntl(fd, F_SETFL, 0);
    return fd;
}

FILE* FilenameWX_cls::OpenForReading(const wxString& path, wxString* reason)
{
    const int fd = OpenDescriptorForReading(path, reason);
    if (fd < 0)
        return nullptr;
    // On success the FILE owns the descriptor and fclose closes both. On failure the descriptor is
    // still held here and must be closed, after errno has been read for the reason.
    FILE* fp = ::fdopen(fd, "rb");
    if (fp == nullptr) {
        if (reason != nullptr)
            *reason = SystemText(errno);
        ::close(fd);
    }
    return fp;
}

bool FilenameWX_cls::CanOpenForReading(const wxString& path, wxString* reason)
{
    const int fd = OpenDescriptorForReading(path, reason);
    if (fd < 0)
        return false;
    if (::close(fd) != 0) {
        if (reason != nullptr)
            *reason = SystemText(errno);
        return false;
    }
    return true;
}

bool FilenameWX_cls::ReadWholeFile(const wxString& path, std::string& bytes, wxString* reason)
{
    const int fd = OpenDescriptorForReading(path, reason);
    if (fd < 0)
        return false;
    // Cleared only once the file is open: a failed open leaves the caller's bytes as they were,
    // while a read error leaves the part read so far.
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; that is no error, so it is tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (reason != nullptr)
                *reason = SystemText(errno);
            ::close(fd);
            return false;
        }
        // Zero bytes mark the end of the file. The loop relies on this and not on a length asked
        // beforehand.
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

namespace {

// The size test of LoadImage: a size the header gives must be one a
// decoder can hold.
bool ImageSizeFits(const ImageHead& head, wxString* reason)
{
    // Only a BMP width can be negative here: its height has lost its sign, and the other sizes are
    // read as unsigned.
    if (head.width < 0 || head.height < 0) {
        if (reason != nullptr)
            *reason = wxString::Format(_("The %s image's header gives no valid size (%lld x %lld)."), head.kind,
                                       head.width, head.height);
        return false;
    }
    // Divides because the product of two 32-bit sizes could overflow even 64 signed bits. At width
    // 30000 the limit is 715827882 / 30000 = 23860 rows, so 23861 are refused. The test for a
    // positive width also keeps the division from a zero.
    if (head.width > 0 && head.height > FilenameWX_cls::kMaxImagePixels / head.width) {
        if (reason != nullptr)
            *reason = wxString::Format(_("The %s image is %lld x %lld pixels: larger than the program can read."),
                                       head.kind, head.width, head.height);
        return false;
    }
    return true;
}

} // namespace

bool FilenameWX_cls::CheckImageFile(const wxString& path, int type, wxString* reason)
{
    const int fd = OpenDescriptorForReading(path, reason);
    if (fd < 0)
        return false;
    const ImageHead head = ReadImageHead(fd);
    ::close(fd);
    const char* wanted = KindOfType(type);
    // An empty wanted word, from wxBITMAP_TYPE_INVALID or a type without a known header, skips the
    // comparison; the size tests below still apply to whatever header was found.
    if (wanted[0] != '\0' && std::strcmp(head.kind, wanted) != 0) {
        if (reason != nullptr)
            *reason = head.kind[0] != '\0'
                          ? wxString::Format(_("The file holds a %s image, not a %s image."), head.kind, wanted)
                          : wxString::Format(_("The file is not a %s image."), wanted);
        return false;
    }
    if (!ImageSizeFits(head, reason))
        return false;
    // These headers always give the size; none is an image of no pixels.
    const bool sized = std::strcmp(head.kind, "PNG") == 0 || std::strcmp(head.kind, "BMP") == 0 ||
                       std::strcmp(head.kind, "TIFF") == 0;
    // JPEG and GIF are left out because ReadImageHead never fills in their size.
    if (sized && (head.width == 0 || head.height == 0)) {
        if (reason != nullptr)
            *reason = wxString::Format(_("The %s image's header gives no valid size (%lld x %lld)."), head.kind,
                                       head.width, head.height);
        return false;
    }
    return true;
}

// Matches exact lower-case words. Words such as "tga", "hdr" and "exr", which GetImageTypeStr can
// give, yield wxBITMAP_TYPE_INVALID, and CheckImageFile then demands no particular kind.
int FilenameWX_cls::GetBitmapTypeOfPovWord(const wxString& word)
{
    if (word == "png")
        return wxBITMAP_TYPE_PNG;
    if (word == "jpeg")
        return wxBITMAP_TYPE_JPEG;
    if (word == "tiff")
        return wxBITMAP_TYPE_TIFF;
    if (word == "gif")
        return wxBITMAP_TYPE_GIF;
    if (word == "bmp")
        return wxBITMAP_TYPE_BMP;
    return wxBITMAP_TYPE_INVALID;
}

bool FilenameWX_cls::LoadImage(wxImage& image, const wxString& path, int type, wxString* reason)
{
    // Unlike CheckImageFile, which takes this value as any kind, decoding needs a definite type.
    if (type == wxBITMAP_TYPE_INVALID) {
        if (reason != nullptr)
            *reason = _("The file's name gives no image type.");
        return false;
    }
    const int fd = OpenDescriptorForReading(path, reason);
    if (fd < 0)
        return false;
    // The header is read from the descriptor that is decoded below, so a file put under the same
    // name in between cannot slip past the size test.
    const ImageHead head = ReadImageHead(fd);
    if (!ImageSizeFits(head, reason)) {
        ::close(fd);
        return false;
    }
    // The stream owns the descriptor from here.
    wxFileInputStream stream(fd);
    bool loaded = false;
    {
        // Failures are the caller's to tell, with the reason below.
        wxLogNull quiet;
        // The decoder has the last word on the kind: a header that does not match the type is not
        // refused beforehand.
        loaded = stream.IsOk() && image.LoadFile(stream, static_cast<wxBitmapType>(type)) && image.IsOk();
    }
    if (!loaded && reason != nullptr) {
        // The header only picks the wording now: a PNG file asked for as JPEG is named as such,
        // anything else is reported as undecodable.
        const char* wanted = KindOfType(type);
        if (head.kind[0] != '\0' && wanted[0] != '\0' && std::strcmp(head.kind, wanted) != 0)
            *reason = wxString::Format(_("The file holds a %s image, not a %s image."), head.kind, wanted);
        else
            *reason = _("The image cannot be decoded.");
    }
    return loaded;
}

// ---------------------------------------------------------------------------
SplitPath_cls::SplitPath_cls(const std::wstring& path) : mstrPath(path)
{
    SplitInto(path, mstrPathNoExt, mstrDir, mstrBase, mstrExt, mHasSlash);
}

std::wstring SplitPath_cls::GetPathStr(int code) const
{
    switch (code) {
    case 0:
        // Asks mHasSlash and not whether mstrDir is empty: "/f.txt" has an empty directory too,
        // and must get its slash back.
        if (!mHasSlash)
            return mstrBase + FileExt(mstrExt);
        return mstrDir + L"/" + mstrBase + FileExt(mstrExt);
    case 3:
        return mstrDir;
    case 4:
        return mstrBase;
    case 8:
        return mstrExt;
    case 12:
        return mstrBase + FileExt(mstrExt);
    default:
        return mstrPath;
    }
}

std::wstring SplitPath_cls::GetPathDirLast() const { return DirLast(mstrDir); }

// ---------------------------------------------------------------------------
Filename_cls::Filename_cls(const wchar_t* path) : mstrPath(path ? path : L"") {}

Filename_cls::Filename_cls(const std::wstring& path) : mstrPath(path) {}

void Filename_cls::DoubleSlash(std::wstring& text)
{
    // Collected in a second string, so an added backslash is never met by the loop and doubled
    // again.
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        out += c;
        if (c == L'\\')
            out += c;
    }
    text.swap(out);
}

void Filename_cls::DoubleSlash(wxString& text) { FilenameWX_cls::DoubleSlash(text); }

// ---------------------------------------------------------------------------
void MyEndian::SwapByte(void* data, unsigned n)
{
    // A single byte has no order to reverse, and a null pointer is accepted as nothing to do.
    if (n < 2 || !data)
        return;
    unsigned char* p = static_cast<unsigned char*>(data);
    // Treats the n bytes as one value: 01 02 03 04 becomes 04 03 02 01. An array needs one call
    // per element, since a single call over all of it would also reverse the order of the
    // elements.
    std::reverse(p, p + n);
}
