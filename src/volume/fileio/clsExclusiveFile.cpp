#include "volume/fileio/clsExclusiveFile.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/strconv.h>

namespace {
std::string ToFileName(const wxString& path)
{
    wxCharBuffer buf = path.fn_str();
    if (!buf.data())
        return std::string();
    return std::string(buf.data());
}
} // namespace

bool FileExists(const wxString& path)
{
    std::string name = ToFileName(path);
    struct stat st;
    return !name.empty() && ::lstat(name.c_str(), &st) == 0;
}

ExclusiveFile_cls::~ExclusiveFile_cls()
{
    if (!mbCommitted)
        Discard();
    else if (mTempFd >= 0)
        ::close(mTempFd);
}

ExclusiveFile_cls::Result ExclusiveFile_cls::Reserve(const wxString& path)
{
    mTarget = ToFileName(path);
    if (mTarget.empty())
        return kFailed;
    int fd = ::open(mTarget.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? kExists : kFailed;
    ::close(fd);
    mbReserved = true;
    return kCreated;
}

int ExclusiveFile_cls::OpenTemp()
{
    if (!mbReserved || mTempFd >= 0)
        return -1;
    // A fresh name beside the target, created exclusively with the mode an
    // ordinary new file gets.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".tmp%ld-%u", static_cast<long>(::getpid()),
                      counter.fetch_add(1));
        std::string name = mTarget + suffix;
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            mTempPath = name;
            mTempFd = fd;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

int ExclusiveFile_cls::ReleaseTempDescriptor()
{
    int fd = mTempFd;
    mTempFd = -1;
    return fd;
}

bool ExclusiveFile_cls::Commit()
{
    if (!mbReserved || mTempPath.empty())
        return false;
    if (mTempFd >= 0) {
        int rc = ::close(mTempFd);
        mTempFd = -1;
        if (rc != 0)
            return false;
    }
    if (::rename(mTempPath.c_str(), mTarget.c_str()) != 0)
        return false;
    mbCommitted = true;
    return true;
}

void ExclusiveFile_cls::Discard()
{
    if (mTempFd >= 0) {
        ::close(mTempFd);
        mTempFd = -1;
    }
    std::error_code ec;
    if (!mTempPath.empty())
        std::filesystem::remove(mTempPath, ec);
    if (mbReserved)
        std::filesystem::remove(mTarget, ec);
    mbReserved = false;
}
