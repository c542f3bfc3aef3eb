// File names: taking a path apart and putting pieces of it together again.
//
// Paths are split with "/" as the only directory separator. The classes are
// plain values; they share nothing and may be used on any thread.
#pragma once

#include <cstdio>
#include <string>

#include <wx/string.h>

class wxImage;
class wxImageHandler;

// Splits a path once, in its constructor, into directory, base name and
// extension. The parts are public so that a caller may change the base name
// and rebuild the path with part code 0.
class SplitPathWX_cls {
public:
    explicit SplitPathWX_cls(const wxString& path);

    // Part codes: 0 directory + "/" + base name + extension (without the
    // directory and its "/" when the directory is empty), 3 directory,
    // 4 base name, 7 path without extension, 8 extension with its ".",
    // 12 base name + extension; any other code gives the unsplit path.
    wxString GetPathWXStr(int code) const;

    // "/" + last component of the directory + "/" ("/data/" for
    // /home/u/data/f.df3); empty when the directory holds no "/".
    wxString GetPathDirLast() const;

    // The POV-Ray image type word of the extension ("jpeg", "png", "gif",
    // "tga", "tiff", "hdr", "exr"), or "unknown_format". Only the all-lower
    // and all-upper spellings are known.
    wxString GetImageTypeStr() const;

    wxString mstrPath;      // the path as given
    wxString mstrPathNoExt; // the path without its extension
    wxString mstrDir;       // text before the last "/" (empty without "/")
    wxString mstrBase;      // text after the last "/", before the extension
    wxString mstrExt;       // extension with its leading ".", or empty
};

struct stat;

// Holds one path and answers questions about it.
class FilenameWX_cls {
public:
    FilenameWX_cls() = default;
    FilenameWX_cls(const wchar_t* path);
    FilenameWX_cls(const wxString& path);

    void Set(const wxString& path) { mstrPath = path; }
    const wchar_t* c_str() const { return mstrPath.wc_str(); }

    // Same codes as SplitPathWX_cls::GetPathWXStr, for the held path.
    wxString GetPathWXStr(int code) const;

    // Replaces every backslash by two backslashes, in place.
    static void DoubleSlash(wxString& text);

    // The text with A to Z made a to z and nothing else changed. File name
    // extensions are compared this way, never by the locale's case rules
    // (under a Turkish locale "TIF" would lower to "t\u0131f").
    static wxString AsciiLower(const wxString& text);
    // The path's extension with its "." in ASCII lower case (".tif" for
    // "shot.TIF"); empty when the name has none.
    static wxString ExtensionLower(const wxString& path);
    // The image handler that writes a file of this name: the one that
    // registers the name's extension, as its own or as another spelling
    // (".jpe" is JPEG), in any case of its letters. Null when none does.
    // Every writer of pictures picks its format here.
    static wxImageHandler* GetImageHandlerOfPath(const wxString& path);

    // The bytes to hand to the file system for a path: the file-name
    // conversion of the current locale (UTF-8 when that conversion cannot
    // represent the name). Non-ASCII names keep their characters.
    static std::string NativePath(const wxString& path);
    // fopen through NativePath; null when the file cannot be opened. A
    // reading mode opens through OpenForReading.
    static FILE* OpenFile(const wxString& path, const char* mode);

    // The one way every reader opens a file: only a regular file is read,
    // and that is found without waiting (a pipe or a device put under a
    // data file's name would otherwise hold the window until something
    // writes to it). On failure -1 / null, with the reason (the system's
    // error text, or what the name is instead of a file) in reason.
    static int OpenDescriptorForReading(const wxString& path, wxString* reason = nullptr);
    // The same, with the open file's status in `status`: a reader that needs
    // the length asks no second time.
    static int OpenDescriptorForReading(const wxString& path, wxString* reason, struct stat& status);
    static FILE* OpenForReading(const wxString& path, wxString* reason = nullptr);
    // True when the file opens for reading and closes again without error.
    static bool CanOpenForReading(const wxString& path, wxString* reason = nullptr);
    // The whole content of a file, through the same open.
    static bool ReadWholeFile(const wxString& path, std::string& bytes, wxString* reason = nullptr);
    // An image file, through the same open. Its size is read from its header
    // (BMP, PNG, TIFF) first: an image larger than the decoder can hold is
    // refused before it is decoded. type is a wxBitmapType; on failure the
    // reason names what the file holds when it is another kind of image.
    static bool LoadImage(wxImage& image, const wxString& path, int type, wxString* reason = nullptr);
    // Whether a reader can take the file as an image of the given type
    // (a wxBitmapType; wxBITMAP_TYPE_INVALID: any kind), by its header
    // alone: it opens as LoadImage opens it, its header is of that kind and
    // gives a size LoadImage would decode. Kinds whose header is not known
    // here pass on opening. On failure the reason says what is wrong.
    static bool CheckImageFile(const wxString& path, int type, wxString* reason = nullptr);
    // The wxBitmapType of a POV-Ray image type word ("png", "jpeg", ...);
    // wxBITMAP_TYPE_INVALID for words whose header is not known here.
    static int GetBitmapTypeOfPovWord(const wxString& word);
    // The largest image LoadImage decodes, in pixels (three bytes each
    // must stay countable in an int).
    static constexpr long long kMaxImagePixels = 715827882LL;

    wxString mstrPath;
};

// SplitPathWX_cls over the standard wide string. Unlike the wx form, a path
// whose only "/" is the first character keeps that "/" in part code 0.
class SplitPath_cls {
public:
    explicit SplitPath_cls(const std::wstring& path);

    // Codes 0, 3, 4, 8 and 12 as SplitPathWX_cls; any other code gives the
    // unsplit path.
    std::wstring GetPathStr(int code) const;
    std::wstring GetPathDirLast() const;

    std::wstring mstrPath;
    std::wstring mstrPathNoExt;
    std::wstring mstrDir;
    std::wstring mstrBase;
    std::wstring mstrExt;

private:
    bool mHasSlash = false;
};

// FilenameWX_cls over the standard wide string.
class Filename_cls {
public:
    Filename_cls() = default;
    Filename_cls(const wchar_t* path);
    Filename_cls(const std::wstring& path);

    void Set(const std::wstring& path) { mstrPath = path; }
    const wchar_t* c_str() const { return mstrPath.c_str(); }
    const std::wstring& GetPathStr() const { return mstrPath; }

    // Replace every backslash by two backslashes, in place.
    static void DoubleSlash(std::wstring& text);
    static void DoubleSlash(wxString& text);

    std::wstring mstrPath;
};

class MyEndian {
public:
    // Reverses the order of the n bytes at data in place.
    static void SwapByte(void* data, unsigned n);
};
