#include "base/clsFilename.h"

#include <algorithm>

namespace {

// The splitting rules, shared by the wx and the standard string forms.
template <class Str>
void SplitInto(const Str& path, Str& noExt, Str& dir, Str& base, Str& ext, bool& hasSlash)
{
    const size_t dot = path.rfind('.');
    if (dot != Str::npos) {
        ext = path.substr(dot);
        noExt = path.substr(0, dot);
    } else {
        ext.clear();
        noExt = path;
    }

    const size_t slash = path.rfind('/');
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
    return SplitPathWX_cls(mstrPath).GetPathWXStr(code);
}

void FilenameWX_cls::DoubleSlash(wxString& text) { text.Replace("\\", "\\\\", true); }

std::string FilenameWX_cls::NativePath(const wxString& path)
{
    if (path.empty())
        return std::string();
    const wxCharBuffer native = path.fn_str();
    if (native.data() && native.length() > 0)
        return std::string(native.data(), native.length());
    const wxScopedCharBuffer utf8 = path.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

FILE* FilenameWX_cls::OpenFile(const wxString& path, const char* mode)
{
    const std::string native = NativePath(path);
    if (native.empty())
        return nullptr;
    return std::fopen(native.c_str(), mode);
}

bool FilenameWX_cls::CanOpenForReading(const wxString& path)
{
    FILE* f = OpenFile(path, "rb");
    if (!f)
        return false;
    return std::fclose(f) == 0;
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
    if (n < 2 || !data)
        return;
    unsigned char* p = static_cast<unsigned char*>(data);
    std::reverse(p, p + n);
}
