#include "base/clsAtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/intl.h>
#include <wx/strconv.h>

namespace {

namespace fs = std::filesystem;

// A finished temporary file carries a name beside the target for the
// instant between being linked into the folder and being renamed over the
// target; where the system makes no unnamed files it is named from the
// start. Each save takes a name of its own from a few numbered ones, so two
// saves of one file at once never rename each other's bytes; a save holds a
// lock on its file until the rename, so a leftover of a killed save is told
// from a save in progress, and found without reading the folder (a folder
// of thousands of animation scenes is not read for every frame).
const char kSaveSuffix[] = ".save~";
constexpr int kSaveSlots = 16;

wxString ErrnoText(int err)
{
    return wxString::FromUTF8(std::error_code(err, std::generic_category()).message());
}

std::string FolderOf(const std::string& path)
{
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// The program's folder, also when it has been removed while the program
// ran: the system then no longer gives its name, but still knows where it
// was. Empty when neither tells.
std::string CurrentFolder()
{
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    if (!ec)
        return current.string();
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/cwd", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return std::string();
    std::string folder(buffer.data(), static_cast<size_t>(n));
    const std::string removed = " (deleted)";
    if (folder.size() > removed.size() && folder.compare(folder.size() - removed.size(), removed.size(), removed) == 0)
        folder.resize(folder.size() - removed.size());
    return folder;
}

// The path as the user can find it: a name relative to the program's
// folder is shown with that folder.
wxString ShownPath(const wxString& path, const std::string& native)
{
    if (native.empty() || native[0] == '/')
        return path;
    const std::string folder = CurrentFolder();
    if (folder.empty())
        return path;
    const std::string full = (fs::path(folder) / fs::path(native)).lexically_normal().string();
    const wxString shown(full.c_str(), *wxConvFileName);
    return shown.empty() ? path : shown;
}

// A folder removed while it was still in use (the program's own, or one
// held open) is still there for the system, with no name left: the system
// then refuses new files in it with reasons that do not tell this.
bool FolderRemoved(const std::string& folder)
{
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_nlink == 0;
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

std::string SlotName(const std::string& target, int slot)
{
    return target + kSaveSuffix + std::to_string(slot);
}

// Removes name when it is a file no running save holds: the lock of a save
// ends with its process.
void RemoveUnheldFile(const std::string& name)
{
    struct stat named {};
    if (::lstat(name.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return;
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 &&
        opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)
        ::unlink(name.c_str());
    ::close(fd);
}

} // namespace

void RemoveTempLeftovers(const std::string& target)
{
    // The single name older saves used is among them.
    RemoveUnheldFile(target + kSaveSuffix);
    for (int slot = 0; slot < kSaveSlots; ++slot)
        RemoveUnheldFile(SlotName(target, slot));
}

int OpenNamedTemp(const std::string& target, std::string& name)
{
    for (int round = 0; round < 3; ++round) {
        for (int slot = 0; slot < kSaveSlots; ++slot) {
            const std::string candidate = SlotName(target, slot);
            const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                return -1;
            }
            // Another save clearing leftovers may have taken the name away
            // between its making and the lock: then the name is not ours.
            struct stat st {};
            if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
                name = candidate;
                return fd;
            }
            ::close(fd);
        }
    }
    errno = EBUSY;
    return -1;
}

namespace {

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

AtomicFile_cls::AtomicFile_cls(const wxString& path, bool durable, Links links)
    : mShownPath(path), mbDurable(durable)
{
    mTarget = std::string(static_cast<const char*>(path.fn_str()));
    mShownPath = ShownPath(path, mTarget);
    if (mTarget.empty()) {
        mError = _("The file has no name.");
        mbFailed = true;
        return;
    }
    int err = 0;
    if (links == kFollowLinks && !FollowLinks(mTarget, err)) {
        Fail(_("The file cannot be created."), err);
        return;
    }
    struct stat old {};
    // A name that is replaced itself: whatever it is (a link, a file with
    // other names) the rename gives it a new file and leaves the rest.
    const bool exists = links == kFollowLinks ? ::stat(mTarget.c_str(), &old) == 0
                                              : ::lstat(mTarget.c_str(), &old) == 0 && !S_ISLNK(old.st_mode);
    if (exists && S_ISDIR(old.st_mode)) {
        Fail(_("The file cannot be replaced."), EISDIR);
        return;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        mError = _("The file cannot be replaced.") + "\n" + mShownPath + "\n" + _("It is not a regular file.");
        mbFailed = true;
        return;
    }
    // A file the user may not write (one made read-only) is kept: the
    // rename needs the folder's permission alone and would replace it.
    if (exists && ::faccessat(AT_FDCWD, mTarget.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES) {
        Fail(_("The file cannot be replaced."), EACCES);
        return;
    }
    if (links == kFollowLinks && exists && old.st_nlink > 1) {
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
    RemoveTempLeftovers(mTarget);
    const std::string folder = FolderOf(mTarget);
    mFd = OpenUnnamedFile(folder);
    mbUnnamed = mFd >= 0;
    err = errno;
    if (mbUnnamed) {
        // Held from the start: the name it gets for the rename is never
        // taken for a leftover.
        (void)::flock(mFd, LOCK_EX);
    } else if (UnnamedFilesUnsupported(err)) {
        // Older file systems make no unnamed files: a named one, found
        // again by its name if a kill leaves it.
        mFd = OpenNamedTemp(mTarget, mTempPath);
        err = errno;
    }
    if (mFd < 0) {
        Fail(_("The file cannot be created."), err);
        return;
    }
    // A file that is replaced keeps its permissions (a generated file whose
    // name is replaced takes none from what stood there); a new one gets
    // the usual ones (a named temporary file is made private).
    if (exists && links == kFollowLinks) {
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
    // The system says "Operation not permitted" for a new file in such a
    // folder, and "No such file" for a name given in it.
    const wxString reason = (err == EPERM || err == ENOENT) && FolderRemoved(FolderOf(mTarget))
                                ? wxString(_("Its folder no longer exists: it was removed while the program ran."))
                                : ErrnoText(err);
    mError = lead + "\n" + mShownPath + "\n" + reason;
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
    if (mLockFd >= 0) {
        ::close(mLockFd);
        mLockFd = -1;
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
        // The finished file gets a name of its own beside the target for
        // the rename.
        bool linked = false;
        for (int slot = 0; slot < kSaveSlots && !linked; ++slot) {
            const std::string named = SlotName(mTarget, slot);
            linked = LinkUnnamedFile(mFd, named);
            if (linked)
                mTempPath = named;
            else if (errno != EEXIST)
                break;
        }
        if (!linked) {
            Fail(_("The file cannot be written."), errno == EEXIST ? EBUSY : errno);
            Discard();
            return false;
        }
    }
    // The lock stays until the rename: a second descriptor of the same
    // open file keeps it while the first is closed to learn about late
    // write errors.
    mLockFd = ::fcntl(mFd, F_DUPFD_CLOEXEC, 0);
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
    if (mLockFd >= 0) {
        ::close(mLockFd);
        mLockFd = -1;
    }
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

bool AtomicFile_cls::Replace(const wxString& path, const char* data, size_t size, wxString& error, bool durable,
                             Links links)
{
    AtomicFile_cls file(path, durable, links);
    if (file.Write(data, size) && file.Commit())
        return true;
    error = file.GetError();
    return false;
}
