#include "base/clsAtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/intl.h>

namespace {

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool AtomicFile_cls::Replace(const wxString& path, const char* data, size_t size, wxString& error, bool durable)
{
    namespace fs = std::filesystem;
    const std::string target(static_cast<const char*>(path.fn_str()));
    if (target.empty()) {
        error = _("The file has no name.");
        return false;
    }
    // A unique name beside the target: the rename stays within one file
    // system, and two saves never share a temporary file.
    std::string pattern = target + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = _("The file cannot be created.");
        return false;
    }
    const std::string temp(name.data());
    // A file that is replaced keeps its permissions; a new one gets the
    // usual ones (mkstemp makes it private).
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        (void)::fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        (void)::fchmod(fd, 0666 & ~mask);
    }
    const bool written = WriteAll(fd, data, size) && (!durable || ::fsync(fd) == 0);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        error = _("The file cannot be written.");
        return false;
    }
    std::error_code ec;
    if (fs::is_directory(fs::path(target), ec) || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        error = _("The file cannot be replaced.");
        return false;
    }
    if (!durable)
        return true;
    // The rename itself lasts once the folder is on the disk.
    const fs::path folder = fs::path(target).parent_path();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}
