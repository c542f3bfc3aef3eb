#include "base/clsAtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/intl.h>

namespace {

namespace fs = std::filesystem;

// The name a finished temporary file carries for the instant between being
// linked into the folder and being renamed over the target. One fixed name
// per target: a leftover of a killed save is found (and removed) by the
// next save of the same file without searching the folder.
const char kLinkSuffix[] = ".save~";
// Where the system cannot make a file without a name, the temporary file
// is named from the start: these names are searched for at the next save.
const char kNamedSuffix[] = ".save~XXXXXX";

wxString ErrnoText(int err)
{
    return wxString::FromUTF8(std::error_code(err, std::generic_category()).message());
}

std::string FolderOf(const std::string& path)
{
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Follows a chain of symbolic links to the name that is really written: a
// save keeps the link and replaces the file it points to. A link to a file
// that does not exist yet names the file to make.
bool FollowLinks(std::string& path, int& err)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size() - 1);
        if (n < 0) {
            err = errno;
            return false;
        }
        const fs::path destination(std::string(buffer.data(), static_cast<size_t>(n)));
        path = destination.is_absolute() ? destination.string()
                                         : (fs::path(FolderOf(path)) / destination).string();
    }
    err = ELOOP;
    return false;
}

// Named temporary files of earlier saves of this target that a kill left
// behind, where the system makes no unnamed files. (With unnamed files the
// only leftover can be the fixed name, removed without a search: a folder
// of thousands of animation scenes is not read for every frame.)
void RemoveNamedLeftovers(const std::string& target)
{
    const std::string base = fs::path(target).filename().string() + kLinkSuffix;
    const size_t randomPart = sizeof kNamedSuffix - sizeof kLinkSuffix;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(FolderOf(target), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != base.size() + randomPart || name.compare(0, base.size(), base) != 0)
            continue;
        bool random = true;
        for (size_t i = base.size(); i < name.size(); ++i) {
            const char c = name[i];
            random = random && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
        }
        struct stat st {};
        if (random && ::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(entry.path().c_str());
    }
}

bool CanMakeUnnamedFiles()
{
    // An unnamed file is given its name through /proc.
    static const bool proc = ::access("/proc/self/fd", X_OK) == 0;
    return proc;
}

} // namespace

int OpenUnnamedFile(const std::string& folder)
{
    if (!CanMakeUnnamedFiles()) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

bool UnnamedFilesUnsupported(int err)
{
    return !CanMakeUnnamedFiles() || err == EOPNOTSUPP || err == EISDIR || err == EINVAL;
}

bool LinkUnnamedFile(int fd, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

AtomicFile_cls::AtomicFile_cls(const wxString& path, bool durable) : mShownPath(path), mbDurable(durable)
{
    mTarget = std::string(static_cast<const char*>(path.fn_str()));
    if (mTarget.empty()) {
        mError = _("The file has no name.");
        mbFailed = true;
        return;
    }
    int err = 0;
    if (!FollowLinks(mTarget, err)) {
        Fail(_("The file cannot be created."), err);
        return;
    }
    struct stat old {};
    const bool exists = ::stat(mTarget.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        Fail(_("The file cannot be replaced."), EISDIR);
        return;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        mError = _("The file cannot be replaced.") + "\n" + mShownPath + "\n" + _("It is not a regular file.");
        mbFailed = true;
        return;
    }
    if (exists && old.st_nlink > 1) {
        // Renaming a new file over one of the names would leave the others
        // with the old text; writing in place could leave all of them half
        // written.
        mError = _("The file cannot be replaced.") + "\n" + mShownPath + "\n" +
                 wxString::Format(_("The file has %u names (hard links): saving would give this name a new file "
                                    "and leave the other names with the old text. Save under another name."),
                                  static_cast<unsigned>(old.st_nlink));
        mbFailed = true;
        return;
    }
    ::unlink((mTarget + kLinkSuffix).c_str());
    const std::string folder = FolderOf(mTarget);
    mFd = OpenUnnamedFile(folder);
    mbUnnamed = mFd >= 0;
    err = errno;
    // Older file systems make no unnamed files: a named one, found again
    // by its form if a kill leaves it.
    if (mFd < 0 && UnnamedFilesUnsupported(err)) {
        RemoveNamedLeftovers(mTarget);
        std::string pattern = mTarget + kNamedSuffix;
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        mFd = ::mkostemp(name.data(), O_CLOEXEC);
        err = errno;
        if (mFd >= 0)
            mTempPath = name.data();
    }
    if (mFd < 0) {
        Fail(_("The file cannot be created."), err);
        return;
    }
    // A file that is replaced keeps its permissions; a new one gets the
    // usual ones (a named temporary file is made private).
    if (exists) {
        (void)::fchmod(mFd, old.st_mode & 07777);
    } else if (!mbUnnamed) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        (void)::fchmod(mFd, 0666 & ~mask);
    }
}

AtomicFile_cls::~AtomicFile_cls()
{
    if (!mbCommitted)
        Discard();
}

void AtomicFile_cls::Fail(const wxString& lead, int err)
{
    mError = lead + "\n" + mShownPath + "\n" + ErrnoText(err);
    mbFailed = true;
}

void AtomicFile_cls::SetFailed(const wxString& reason)
{
    if (!mbFailed)
        mError = _("The file cannot be written.") + "\n" + mShownPath + "\n" + reason;
    mbFailed = true;
}

void AtomicFile_cls::Discard()
{
    if (mFd >= 0) {
        ::close(mFd);
        mFd = -1;
    }
    if (!mTempPath.empty()) {
        ::unlink(mTempPath.c_str());
        mTempPath.clear();
    }
}

bool AtomicFile_cls::Write(const char* data, size_t size)
{
    if (mFd < 0 || mbFailed) {
        mbFailed = true;
        return false;
    }
    while (size > 0) {
        const ssize_t n = ::write(mFd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(_("The file cannot be written."), errno);
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFile_cls::Commit()
{
    if (mFd < 0 || mbFailed || mbCommitted) {
        if (mError.empty())
            mError = _("The file cannot be written.") + "\n" + mShownPath;
        Discard();
        return false;
    }
    if (mbDurable && ::fsync(mFd) != 0) {
        Fail(_("The file cannot be written."), errno);
        Discard();
        return false;
    }
    if (mbUnnamed) {
        // The finished file gets a name beside the target for the rename;
        // a leftover of that name (a kill, or another save of the same
        // file) is taken away first.
        const std::string named = mTarget + kLinkSuffix;
        bool linked = LinkUnnamedFile(mFd, named);
        if (!linked && errno == EEXIST) {
            ::unlink(named.c_str());
            linked = LinkUnnamedFile(mFd, named);
        }
        if (!linked) {
            Fail(_("The file cannot be written."), errno);
            Discard();
            return false;
        }
        mTempPath = named;
    }
    const int closed = ::close(mFd);
    const int closeError = errno;
    mFd = -1;
    if (closed != 0) {
        Fail(_("The file cannot be written."), closeError);
        Discard();
        return false;
    }
    if (::rename(mTempPath.c_str(), mTarget.c_str()) != 0) {
        Fail(_("The file cannot be replaced."), errno);
        Discard();
        return false;
    }
    mTempPath.clear();
    mbCommitted = true;
    if (!mbDurable)
        return true;
    // The rename itself lasts once the folder is on the disk.
    const int dir = ::open(FolderOf(mTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool AtomicFile_cls::Replace(const wxString& path, const char* data, size_t size, wxString& error, bool durable)
{
    AtomicFile_cls file(path, durable);
    if (file.Write(data, size) && file.Commit())
        return true;
    error = file.GetError();
    return false;
}
