#include "app/clsConfigureFile.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <wx/strconv.h>

bool OpenConfigureText(const wxString& path, std::wistringstream& stream)
{
    // A folder or a device in the file's place is no file to read (reading
    // a folder throws from deep inside the stream library).
    const std::filesystem::path file(static_cast<const char*>(path.fn_str()));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return false;
    std::string bytes;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad())
            return false;
    } catch (const std::exception&) {
        return false;
    }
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
    if (!std::filesystem::is_regular_file(file, ec))
        return false;
    std::string head(4096, '\0');
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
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
