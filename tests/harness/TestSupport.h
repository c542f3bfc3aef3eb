// Helpers shared by every test binary.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <sys/types.h>

#include <gtest/gtest.h>
#include <wx/string.h>

#include "base/clsModalSeam.h"

// A wx assertion fails the running test instead of opening a dialog; so
// does a box or dialog that waits for the user asked for inside a paint, an
// idle pass or a worker thread (see ModalSeam_cls).
void InstallFailingAssertHandler();

// While it lives, records the boxes asked for where none can be shown
// instead of failing the test.
class MisuseRecorder {
public:
    MisuseRecorder();
    ~MisuseRecorder();
    MisuseRecorder(const MisuseRecorder&) = delete;
    MisuseRecorder& operator=(const MisuseRecorder&) = delete;
    const std::vector<ModalSeam_cls::Place>& places() const { return mPlaces; }
    const std::vector<wxString>& captions() const { return mCaptions; }

private:
    std::vector<ModalSeam_cls::Place> mPlaces;
    std::vector<wxString> mCaptions;
};

// Records every message box the code under test shows, and answers it.
// While it lives, no real message box can open.
class MsgBoxRecorder {
public:
    struct Shown {
        wxString message;
        wxString caption;
        long style = 0;
        wxWindow* parent = nullptr;
    };

    // The default answer is wxID_OK for OK boxes and wxID_NO for Yes/No boxes.
    MsgBoxRecorder();
    ~MsgBoxRecorder();
    MsgBoxRecorder(const MsgBoxRecorder&) = delete;
    MsgBoxRecorder& operator=(const MsgBoxRecorder&) = delete;

    // Queues the answers for the next boxes (wxID_YES, wxID_NO, wxID_OK, wxID_CANCEL).
    void Answer(int id) { mAnswers.push_back(id); }

    const std::vector<Shown>& shown() const { return mShown; }
    size_t count() const { return mShown.size(); }
    const Shown& last() const { return mShown.back(); }
    void clear() { mShown.clear(); }

private:
    std::vector<Shown> mShown;
    std::deque<int> mAnswers;
};

// Answers every modal dialog with a function of the test's own (the
// function may change the dialog's controls before it returns an id).
class ModalDialogAnswerer {
public:
    explicit ModalDialogAnswerer(ModalSeam_cls::DialogHandler handler);
    ~ModalDialogAnswerer();
    int count() const { return mCount; }

private:
    int mCount = 0;
};

// A fresh, empty folder below the system temp folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return mPath; }
    std::string file(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

// Switches the process to a locale with a decimal comma (de_DE.UTF-8, as the
// program would run for a German user) and back to "C" afterwards.
class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool ok() const { return mOk; }

private:
    bool mOk = false;
};

// Switches the process to a language's UTF-8 locale ("tr_TR" gives
// tr_TR.UTF-8, whose case rules lower "I" to a dotless i) and back to "C"
// afterwards.
class LanguageLocale {
public:
    explicit LanguageLocale(const std::string& language);
    ~LanguageLocale();
    LanguageLocale(const LanguageLocale&) = delete;
    LanguageLocale& operator=(const LanguageLocale&) = delete;
    bool ok() const { return mOk; }

private:
    bool mOk = false;
};

// Reads and writes whole files as bytes.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Whether a file named after the given one (its name, a dot, anything) lies
// beside it: the leftover of a save that replaces it through a temporary
// file.
bool TempFileLeftBeside(const std::string& path);

// Starts this test program again as a child process running only the
// tests of gtestFilter, with envLine ("NAME=value") added to the
// environment: for a test that kills a program in the middle of its work.
// 0 when the child could not be started.
pid_t SpawnThisTestProgram(const std::string& gtestFilter, const std::string& envLine);

// Pipes (FIFOs) that a test puts where the program reads a file. A reader
// that opens one and waits for a writer is let go after a grace time (the
// pipe is opened for writing and closed again, so the reader sees its end)
// and counted: a test fails instead of hanging.
class FifoWatch {
public:
    explicit FifoWatch(std::vector<std::string> paths, int graceMs = 1500);
    ~FifoWatch();
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;
    // How many times a reader was found waiting on one of the pipes.
    int Held() const;

private:
    struct State;
    State* mpState;
};

// A small tmpfs mounted over a folder for the life of the object, to make
// a full or a read-only disk. Only root may mount: Mounted() then false and
// Why() tells, for a test to skip with that message.
// Hides /proc from this process alone (a mount namespace of its own), as
// on a system without it: the program then makes no files without a name
// and names its temporary files. For a child process started for it: what
// the program learns about the system at its first file stays learnt.
class ProcHidden {
public:
    ProcHidden();
    ~ProcHidden();
    ProcHidden(const ProcHidden&) = delete;
    ProcHidden& operator=(const ProcHidden&) = delete;
    bool Hidden() const { return mbHidden; }
    const std::string& Why() const { return mWhy; }

private:
    std::string mWhy;
    bool mbHidden = false;
};

class SmallTmpfs {
public:
    SmallTmpfs(const std::string& folder, const std::string& options, bool readOnly = false);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;
    bool Mounted() const { return mbMounted; }
    const std::string& Why() const { return mWhy; }
    // Makes the mounted file system read-only (the files on it stay).
    bool MakeReadOnly();

private:
    std::string mFolder;
    std::string mWhy;
    bool mbMounted = false;
};
