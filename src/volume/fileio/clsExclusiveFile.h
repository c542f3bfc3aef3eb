// Writes a new file without ever replacing an existing one.
//
// Reserve fails when the name exists; the content then goes to a file
// without a name in the target's folder, and Commit links it under the
// target's name, a step that fails when another writer made the name
// meanwhile, so an existing file is never replaced. A program killed at any
// point leaves nothing behind: neither a temporary file nor an empty or half
// written target. Where the file system makes no unnamed files, a named
// temporary file beside the target is used instead, removed on failure,
// and one a kill left is removed by the next write of the same name.
#pragma once

#include <cstddef>
#include <string>

#include <wx/string.h>

class ExclusiveFile_cls {
public:
    enum Result { kCreated, kExists, kFailed };

    ExclusiveFile_cls() = default;
    ~ExclusiveFile_cls();
    ExclusiveFile_cls(const ExclusiveFile_cls&) = delete;
    ExclusiveFile_cls& operator=(const ExclusiveFile_cls&) = delete;

    // kExists when the name is taken, kFailed (errno set) when no file can
    // be made in its folder.
    Result Reserve(const wxString& path);
    // Opens the temporary file for writing; -1 on failure. The descriptor
    // belongs to this object until Commit or destruction.
    int OpenTemp();
    // Gives up ownership of the descriptor (for a stream that closes it).
    int ReleaseTempDescriptor();
    // Closes the temporary file (if still open) and gives it the target's
    // name; false when writing failed or the name has been taken since.
    bool Commit();

private:
    void Discard();

    std::string mTarget;
    std::string mTempPath; // the named temporary file, when it has a name
    int mTempFd = -1;      // the writer's descriptor
    int mFileFd = -1;      // the unnamed file, kept open to link it
    bool mbReserved = false;
    bool mbCommitted = false;
};

// Writes all bytes to fd; false with errno set when the system did not
// take them all (a full disk).
bool WriteAllBytes(int fd, const void* data, size_t bytes);

// True when the path names something that exists (any file type).
bool FileExists(const wxString& path);
