// Replaces a file's content as one step: the new content goes to a
// temporary file in the same folder, is flushed to the disk and renamed
// over the old file. Whatever fails on the way, the old file stays whole.
//
// The temporary file has no name while it is written (where the system
// allows it), so a program killed half way leaves nothing behind; it gets
// a name beside the target only for the instant of the rename, a name of
// its own, so that two saves of one file at once each put their own bytes
// in place, and a name of that form left by a kill is removed at the next
// save of the same file. A save through a symbolic link writes the file the
// link points to, in that file's folder, and the link stays. A file with
// several names (hard links) is refused with the reason: a rename would
// part the names, and writing in place could leave every name half
// written. Files the program generates (scenes, render settings, scripts)
// replace the name itself instead: a link planted under their name is
// replaced, never written through.
#pragma once

#include <cstddef>
#include <string>

#include <wx/string.h>

class AtomicFile_cls {
public:
    // Opens the temporary file for path; IsOpened tells whether it worked,
    // GetError why not. A file the program makes anew whenever it is wanted
    // (a scene, its settings) need not wait for the disk: without durable
    // it is replaced just as whole, but may be lost with the power.
    enum Links { kFollowLinks, kReplaceName };
    explicit AtomicFile_cls(const wxString& path, bool durable = true, Links links = kFollowLinks);
    // Removes the temporary file unless Commit put it in place.
    ~AtomicFile_cls();
    AtomicFile_cls(const AtomicFile_cls&) = delete;
    AtomicFile_cls& operator=(const AtomicFile_cls&) = delete;

    bool IsOpened() const { return mFd >= 0; }
    // The temporary file's descriptor, for a writer of its own (a wxFile
    // attached and detached again); it stays this object's.
    int Descriptor() const { return mFd; }
    // Appends bytes; false (and the file is never committed) when the
    // system did not take them all.
    bool Write(const char* data, size_t size);
    // Tells the object that a write through Descriptor failed: the file is
    // then never committed.
    void SetFailed(const wxString& reason);
    // Puts the file in place when every write succeeded; false, with the
    // reason in GetError, when it was not written whole or could not be put
    // in place (the old file then stays as it was).
    bool Commit();
    // The file and the reason for the last failure, in the user's words.
    const wxString& GetError() const { return mError; }
    // The file that is really written (the end of a symbolic link chain).
    const std::string& GetTarget() const { return mTarget; }

    // The whole content at once: false, with the reason in error, when it
    // could not be put in place. A replaced file keeps its permissions.
    static bool Replace(const wxString& path, const char* data, size_t size, wxString& error, bool durable = true,
                        Links links = kFollowLinks);

private:
    void Fail(const wxString& lead, int err);
    void Discard();

    std::string mTarget;    // the file replaced (links followed)
    std::string mTempPath;  // the named temporary file, when it has a name
    wxString mShownPath;    // the path as the caller gave it
    wxString mError;
    int mFd = -1;
    int mLockFd = -1;       // holds the save's lock from the close to the rename
    bool mbDurable = true;
    bool mbFailed = false;
    bool mbUnnamed = false; // written without a name (O_TMPFILE)
    bool mbCommitted = false;
};

// Files written whole before anyone sees them: a file without a name in a
// folder (the system's O_TMPFILE), -1 with errno set when it cannot be made;
// UnnamedFilesUnsupported tells from that errno whether the file system
// makes none at all (a named temporary file must do instead).
int OpenUnnamedFile(const std::string& folder);
bool UnnamedFilesUnsupported(int err);
// Gives a finished unnamed file a name; never replaces an existing one
// (false with errno EEXIST).
bool LinkUnnamedFile(int fd, const std::string& name);
// A temporary file of its own beside target, named from target, locked
// until it is closed, for a writer where the system makes no unnamed
// files; -1 with errno set when none can be made.
int OpenNamedTemp(const std::string& target, std::string& name);
// Removes such files beside target that no running writer holds: what a
// killed writer left.
void RemoveTempLeftovers(const std::string& target);
