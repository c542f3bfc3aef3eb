#include "app/clsConfigureFile.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include <wx/strconv.h>

#include "base/clsAsciiReader.h"
#include "base/clsFilename.h"
#include "base/clsModalSeam.h"
#include "base/clsMsgBox.h"

namespace {

// A key line: a name of letters, digits and "_", then "=" and the value.
template <class String>
bool IsKeyLine(const String& line)
{
    const size_t equals = line.find('=');
    if (equals == 0 || equals == String::npos)
        return false;
    for (size_t i = 0; i < equals; ++i) {
        const auto c = line[i];
        if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return true;
}

} // namespace

bool OpenConfigureText(const wxString& path, std::wistringstream& stream, wxString* reason)
{
    // Only a regular file is read, found so without waiting (a pipe in the
    // project's place would hold the window).
    std::string bytes;
    if (!FilenameWX_cls::ReadWholeFile(path, bytes, reason))
        return false;
    // Written as UTF-8; an older file in the file-name encoding, or one
    // from elsewhere valid in neither, is still read (the last byte by
    // byte) rather than dropped.
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty())
        text = wxString(bytes.data(), *wxConvFileName, bytes.size());
    if (text.empty() && !bytes.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    std::wstring lines = text.ToStdWstring();
    // Every reader of the text, block readers included, takes its lines
    // from this stream: line ends from another system's editor ("\r\n", or
    // "\r" alone, which would read the whole file as one line) are made
    // this program's own once, here.
    AsciiReader_cls::UnifyLineEnds(lines);
    stream.str(lines);
    stream.clear();
    return true;
}

bool OpenConfigureTextOrTell(const wxString& path, std::wistringstream& stream, wxWindow* parent)
{
    wxString reason;
    if (OpenConfigureText(path, stream, &reason))
        return true;
    MsgBox(parent, "Read Configure Fails\n" + path + "\n" + reason, wxString("Warning"));
    return false;
}

void ForEachConfigureLine(std::wistream& stream, const std::function<void(const std::wstring&)>& reader)
{
    std::wstring line;
    while (std::getline(stream, line)) {
        if (ModalSeam_cls::IsEndRequested())
            break;
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        reader(line);
    }
}

bool MayHoldConfigureText(const wxString& path)
{
    const std::filesystem::path file(static_cast<const char*>(path.fn_str()));
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return true;
    FILE* in = FilenameWX_cls::OpenForReading(path);
    if (in == nullptr)
        return false;
    std::string head(4096, '\0');
    head.resize(std::fread(head.data(), 1, head.size(), in));
    std::fclose(in);
    if (head.empty())
        return true;
    if (head.find('\0') != std::string::npos)
        return false;
    const std::string line = head.substr(0, head.find_first_of("\r\n"));
    if (line.rfind("-", 0) == 0)
        return true;
    return IsKeyLine(line);
}

bool HoldsKeyLine(const std::wstring& text)
{
    for (size_t from = 0; from < text.size();) {
        size_t end = text.find(L'\n', from);
        if (end == std::wstring::npos)
            end = text.size();
        if (IsKeyLine(text.substr(from, end - from)))
            return true;
        from = end + 1;
    }
    return false;
}
