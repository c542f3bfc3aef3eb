#include "volume/fileio/clsExclusiveFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/strconv.h>

#include "base/clsAtomicFile.h"

namespace {
std::string ToFileName(const wxString& path)
{
    wxCharBuffer buf = path.fn_str();
    if (!buf.data())
        return std::string();
    return std::string(buf.data());
}

std::string FolderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}
} // namespace

bool WriteAllBytes(int fd, const void* data, size_t bytes)
{
    const char* at = static_cast<const char*>(data);
    while (bytes > 0) {
        const ssize_t n = ::write(fd, at, std::min<size_t>(bytes, size_t(1) << 30));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += n;
        bytes -= static_cast<size_t>(n);
    }
    return true;
}

bool FileExists(const wxString& path)
{
    std::string name = ToFileName(path);
    struct stat st;
    return !name.empty() && ::lstat(name.c_str(), &st) == 0;
}

ExclusiveFile_cls::~ExclusiveFile_cls()
{
    Discard();
}

ExclusiveFile_cls::Result ExclusiveFile_cls::Reserve(const wxString& path)
{
    mTarget = ToFileName(path);
    if (mTarget.empty()) {
        errno = ENOENT;
        return kFailed;
    }
    // What a killed write of this name left where files needed names.
    RemoveTempLeftovers(mTarget);
    struct stat st;
    if (::lstat(mTarget.c_str(), &st) == 0) {
        errno = EEXIST;
        return kExists;
    }
    // The file is made now, without a name, so that a folder that takes no
    // new file is told before any work is done for it.
    mFileFd = OpenUnnamedFile(FolderOf(mTarget));
    if (mFileFd < 0 && UnnamedFilesUnsupported(errno)) {
        // A named file instead, found again by its name if a kill leaves
        // it, as the saver's are.
        mFileFd = OpenNamedTemp(mTarget, mTempPath);
    }
    if (mFileFd < 0)
        return kFailed;
    {
        // A temporary file is made private; the file it becomes gets the
        // usual mode.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        (void)::fchmod(mFileFd, 0666 & ~mask);
    }
    mbReserved = true;
    return kCreated;
}

int ExclusiveFile_cls::OpenTemp()
{
    if (!mbReserved || mTempFd >= 0)
        return -1;
    // The writer gets a descriptor of its own, which a stream may close;
    // the object's stays open for the link.
    mTempFd = ::fcntl(mFileFd, F_DUPFD_CLOEXEC, 0);
    return mTempFd;
}

int ExclusiveFile_cls::ReleaseTempDescriptor()
{
    int fd = mTempFd;
    mTempFd = -1;
    return fd;
}

bool ExclusiveFile_cls::Commit()
{
    if (!mbReserved || mbCommitted)
        return false;
    if (mTempFd >= 0) {
        const int rc = ::close(mTempFd);
        mTempFd = -1;
        if (rc != 0)
            return false;
    }
    if (mTempPath.empty()) {
        if (!LinkUnnamedFile(mFileFd, mTarget))
            return false;
    } else {
        // link, unlike rename, never replaces a name that exists.
        if (::link(mTempPath.c_str(), mTarget.c_str()) != 0)
            return false;
        ::unlink(mTempPath.c_str());
        mTempPath.clear();
    }
    const int rc = ::close(mFileFd);
    mFileFd = -1;
    mbCommitted = true;
    return rc == 0;
}

void ExclusiveFile_cls::Discard()
{
    if (mTempFd >= 0) {
        ::close(mTempFd);
        mTempFd = -1;
    }
    if (mFileFd >= 0) {
        ::close(mFileFd);
        mFileFd = -1;
    }
    std::error_code ec;
    if (!mTempPath.empty())
        std::filesystem::remove(mTempPath, ec);
    mTempPath.clear();
    mbReserved = false;
}
