#include "app/clsConfigureFile.h"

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
    // Written through the file-name encoding; a file from elsewhere that is
    // not valid in it is still read, byte by byte, rather than dropped.
    wxString text(bytes.data(), *wxConvFileName, bytes.size());
    if (text.empty() && !bytes.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    stream.str(text.ToStdWstring());
    stream.clear();
    return true;
}
