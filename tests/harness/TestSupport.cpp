/*
 * Gives tests control over process-wide state and over what happens when something would wait for
 * the user. Most types work by scope: the constructor installs a handler, locale, mount or thread,
 * and the destructor ends it. The handler and locale types go back to a fixed default, not to what
 * was there before, so two objects of one kind must not overlap. A setup that fails is reported as
 * a test failure or kept in a flag that the test has to ask for. The free functions handle whole
 * files and start child processes.
 */
#include "harness/TestSupport.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

extern char** environ;

#include <wx/debug.h>
#include <wx/defs.h>

namespace {
void FailingAssertHandler(const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg)
{
    // wx's own signal wake-up pipe asserts when two child-exit signals write
    // to it before its loop reads; it then reads both bytes and goes on. That
    // is the toolkit's race with quickly ending child processes (a render
    // queue whose runs fail at once), not the program's, so it is let pass.
    if (msg.Contains(wxT("Too many writes to wake-up pipe")))
        return;
    // The failure carries the file and line of the assertion itself. It is non-fatal, so the code
    // that asserted runs on.
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion failed in " << func.utf8_str().data() << ": "
        << cond.utf8_str().data() << " " << msg.utf8_str().data();
}

void FailingMisuseHandler(ModalSeam_cls::Place place, const wxString& caption, const wxString& message)
{
    ADD_FAILURE() << "a box that waits for the user was asked for inside " << ModalSeam_cls::PlaceName(place)
                  << ": " << caption.utf8_str().data() << ": " << message.utf8_str().data();
}
} // namespace

void InstallFailingAssertHandler()
{
    // Both handlers are global, so the test mains call this once, before RUN_ALL_TESTS().
    wxSetAssertHandler(FailingAssertHandler);
    ModalSeam_cls::SetMisuseHandler(FailingMisuseHandler);
}

MisuseRecorder::MisuseRecorder()
{
    // The handler keeps a pointer to this object, which therefore must not be copied or moved
    // while it is installed.
    ModalSeam_cls::SetMisuseHandler([this](ModalSeam_cls::Place place, const wxString& caption, const wxString&) {
        mPlaces.push_back(place);
        mCaptions.push_back(caption);
    });
}

// Goes back to the failing handler, not to none, so that later tests are still guarded.
MisuseRecorder::~MisuseRecorder() { ModalSeam_cls::SetMisuseHandler(FailingMisuseHandler); }

MsgBoxRecorder::MsgBoxRecorder()
{
    ModalSeam_cls::SetMessageHandler([this](const MessageRequest_cls& r) {
        Shown s;
        s.message = r.mStrMessage;
        s.caption = r.mStrCaption;
        s.style = r.mStyle;
        s.parent = r.mpParent;
        mShown.push_back(s);
        // Queued answers go out first in, first out, whatever the style of the box. With one
        // wxID_YES queued, two Yes/No boxes return wxID_YES and then wxID_NO.
        if (!mAnswers.empty()) {
            int id = mAnswers.front();
            mAnswers.pop_front();
            return id;
        }
        // The casts are needed because every return of the lambda must have the type int, as the
        // queued id has.
        return (r.mStyle & wxYES_NO) ? static_cast<int>(wxID_NO) : static_cast<int>(wxID_OK);
    });
}

MsgBoxRecorder::~MsgBoxRecorder() { ModalSeam_cls::SetMessageHandler(nullptr); }

ModalDialogAnswerer::ModalDialogAnswerer(ModalSeam_cls::DialogHandler handler)
{
    ModalSeam_cls::SetDialogHandler([this, handler](wxDialog& d) {
        // Counted before the handler runs, so a dialog opened from within the handler is counted
        // as well.
        ++mCount;
        return handler(d);
    });
}

ModalDialogAnswerer::~ModalDialogAnswerer() { ModalSeam_cls::SetDialogHandler(nullptr); }

TempDir::TempDir()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "bthtest-XXXXXX").string();
    // mkdtemp() writes the final name over the six X, so it needs a writable buffer with a
    // terminating zero.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    if (!made) {
        ADD_FAILURE() << "cannot create a temporary folder";
        return;
    }
    mPath = made;
}

TempDir::~TempDir()
{
    if (!mPath.empty()) {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
}

std::string ReadFileBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

CommaLocale::CommaLocale()
{
    // Systems spell the name differently. A failed setlocale() changes nothing, so the second
    // spelling is tried from the same state.
    mOk = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr ||
          std::setlocale(LC_ALL, "de_DE.utf8") != nullptr;
}

CommaLocale::~CommaLocale() { std::setlocale(LC_ALL, "C"); }

LanguageLocale::LanguageLocale(const std::string& language)
{
    mOk = std::setlocale(LC_ALL, (language + ".UTF-8").c_str()) != nullptr ||
          std::setlocale(LC_ALL, (language + ".utf8").c_str()) != nullptr;
}

LanguageLocale::~LanguageLocale() { std::setlocale(LC_ALL, "C"); }

bool TempFileLeftBeside(const std::string& path)
{
    const std::filesystem::path file(path);
    // The dot keeps the file itself from matching: for "a.qvr" the prefix is "a.qvr.", which fits
    // "a.qvr.tmp" but not "a.qvr".
    const std::string prefix = file.filename().string() + ".";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

pid_t SpawnThisTestProgram(const std::string& gtestFilter, const std::string& envLine)
{
    // readlink() adds no terminating zero; the zeroed buffer and the one byte held back supply it.
    char self[4096] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return 0;
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    env.push_back(envLine);
    // Pointers are collected only once env is complete, since growing it could move the strings.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=" + gtestFilter;
    char* argv[] = {self, filter.data(), nullptr};
    pid_t child = 0;
    // posix_spawn() returns an error number, not -1, so 0 means success. Waiting for the child is
    // up to the caller.
    return ::posix_spawn(&child, self, nullptr, nullptr, argv, envp.data()) == 0 ? child : 0;
}

// ---------------------------------------------------------------------------
struct FifoWatch::State {
    // Set before the thread starts and only read afterwards, so it needs no lock; the two members
    // that change while both threads run are atomic.
    std::vector<std::string> paths;
    std::atomic<bool> stop{false};
    std::atomic<int> held{0};
    std::thread thread;
};

FifoWatch::FifoWatch(std::vector<std::string> paths, int graceMs) : mpState(new State)
{
    mpState->paths = std::move(paths);
    State* state = mpState;
    state->thread = std::thread([state, graceMs] {
        const auto start = std::chrono::steady_clock::now();
        while (!state->stop.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // The grace time counts from construction, not from a reader's arrival. With 1500 ms,
            // a reader that comes after 2000 ms is let go in the next round, about 20 ms later.
            if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(graceMs))
                continue;
            for (const std::string& path : state->paths) {
                // Succeeds only while a reader has the pipe open.
                const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    // Counted per round and pipe: a reader that still has the pipe open in the
                    // next round counts again.
                    ++state->held;
                    ::close(fd);
                }
            }
        }
    });
}

FifoWatch::~FifoWatch()
{
    mpState->stop = true;
    // The thread uses the state until it ends, so the join must come before the delete.
    mpState->thread.join();
    delete mpState;
}

int FifoWatch::Held() const { return mpState->held.load(); }

// ---------------------------------------------------------------------------
ProcHidden::ProcHidden()
{
    if (::unshare(CLONE_NEWNS) != 0) {
        mWhy = std::string("unshare: ") + std::strerror(errno);
        return;
    }
    // Mounts are made private first; with shared propagation the tmpfs over /proc could also
    // appear outside this namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", "/proc", "tmpfs", 0, "size=4k") != 0) {
        mWhy = std::string("mount: ") + std::strerror(errno);
        return;
    }
    mbHidden = true;
}

ProcHidden::~ProcHidden()
{
    // The sanitizer's leak check at the exit reads /proc.
    if (mbHidden)
        ::umount2("/proc", MNT_DETACH);
}

SmallTmpfs::SmallTmpfs(const std::string& folder, const std::string& options, bool readOnly) : mFolder(folder)
{
    std::filesystem::create_directories(folder);
    if (::geteuid() != 0) {
        mWhy = "mounting a tmpfs needs root";
        return;
    }
    if (::mount("tmpfs", folder.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str()) != 0) {
        mWhy = std::string("mount tmpfs: ") + std::strerror(errno);
        return;
    }
    mbMounted = true;
}

SmallTmpfs::~SmallTmpfs()
{
    // MNT_DETACH takes the mount out of the tree even while files on it are still open.
    if (mbMounted)
        ::umount2(mFolder.c_str(), MNT_DETACH);
}

bool SmallTmpfs::MakeReadOnly()
{
    return mbMounted &&
           ::mount("tmpfs", mFolder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
