// Writes a new file without ever replacing an existing one.
//
// Reserve creates the target exclusively (it fails when the name exists, in
// the same step as the creation, so no other writer can slip in between);
// the content then goes to a temporary file in the same folder, and Commit
// renames it over the reserved, still empty target. Until Commit succeeds
// the destructor removes both, so a failed write leaves nothing behind.
#pragma once

#include <string>

#include <wx/string.h>

class ExclusiveFile_cls {
public:
    enum Result { kCreated, kExists, kFailed };

    ExclusiveFile_cls() = default;
    ~ExclusiveFile_cls();
    ExclusiveFile_cls(const ExclusiveFile_cls&) = delete;
    ExclusiveFile_cls& operator=(const ExclusiveFile_cls&) = delete;

    Result Reserve(const wxString& path);
    // Opens the temporary file for writing; -1 on failure. The descriptor
    // belongs to this object until Commit or destruction.
    int OpenTemp();
    // Gives up ownership of the descriptor (for a stream that closes it).
    int ReleaseTempDescriptor();
    // Closes the temporary file (if still open) and moves it to the target.
    bool Commit();

    const std::string& GetTempPath() const { return mTempPath; }

private:
    void Discard();

    std::string mTarget;
    std::string mTempPath;
    int mTempFd = -1;
    bool mbReserved = false;
    bool mbCommitted = false;
};

// True when the path names something that exists (any file type).
bool FileExists(const wxString& path);
