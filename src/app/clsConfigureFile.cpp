#include "app/clsConfigureFile.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include <wx/strconv.h>

#include "base/clsFilename.h"

bool OpenConfigureText(const wxString& path, std::wistringstream& stream)
{
    // Only a regular file is read, found so without waiting (a pipe in the
    // project's place would hold the window).
    std::string bytes;
    if (!FilenameWX_cls::ReadWholeFile(path, bytes))
        return false;
    // Written as UTF-8; an older file in the file-name encoding, or one
    // from elsewhere valid in neither, is still read (the last byte by
    // byte) rather than dropped.
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty())
        text = wxString(bytes.data(), *wxConvFileName, bytes.size());
    if (text.empty() && !bytes.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    stream.str(text.ToStdWstring());
    stream.clear();
    return true;
}

void ForEachConfigureLine(std::wistream& stream, const std::function<void(const std::wstring&)>& reader)
{
    std::wstring line;
    while (std::getline(stream, line)) {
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
    const std::string line = head.substr(0, head.find('\n'));
    if (line.rfind("-", 0) == 0)
        return true;
    const size_t equals = line.find('=');
    if (equals == 0 || equals == std::string::npos)
        return false;
    for (size_t i = 0; i < equals; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (!std::isalnum(c) && c != '_')
            return false;
    }
    return true;
}
