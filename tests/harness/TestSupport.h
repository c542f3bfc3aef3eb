// Helpers shared by every test binary.
#pragma once

#include <deque>
#include <string>
#include <vector>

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

// Reads and writes whole files as bytes.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Whether a file named after the given one (its name, a dot, anything) lies
// beside it: the leftover of a save that replaces it through a temporary
// file.
bool TempFileLeftBeside(const std::string& path);
