// Reading of density files (.df3) into a volume frame.
//
// The file: three 16-bit big-endian sizes x, y, z, then x*y*z voxels, x
// fastest. The voxel depth is not stored: a file of 6 + 2N bytes holds
// big-endian 16-bit voxels, one of 6 + N bytes 8-bit voxels. 16-bit voxels
// keep their high byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <wx/string.h>

#include "volume/clsResumableProgress.h"

class DF3_cls;
class wxWindow;
struct stat;

// Reads the body of a frame's .df3 file in idle-time slices.
//
// The file opened for the header stays open for the body: a frame's read
// is one open, however many slices it takes. The body is read through it
// while the path still names that file; a file removed or put in its place
// since is opened again, so that it is refused or read as before.
class ReadBodyDF3_cls : public ResumableProgress_cls {
public:
    // Layers per chunk at 8 and at 16 bits.
    static constexpr unsigned int kChunk8 = 8;
    static constexpr unsigned int kChunk16 = 16;

    ReadBodyDF3_cls() = default;
    // The open file belongs to one reader.
    ReadBodyDF3_cls(const ReadBodyDF3_cls&) = delete;
    ReadBodyDF3_cls& operator=(const ReadBodyDF3_cls&) = delete;
    ~ReadBodyDF3_cls() override;

    void InitializeMember(DF3_cls* frame) { mpC = frame; }
    // Reads the header of the frame's path into its true sizes and keeps
    // the file open for the body.
    bool ReadHeaderInfo(wxWindow* parent);
    // One slice of the body read (with force, the whole rest); false only on
    // an error. The file is closed once the body is read or refused.
    bool MainProcess(bool force, wxWindow* parent);
    // Closes the file kept open since the header was read (a frame that is
    // released or could not be allocated reads no body).
    void CloseFile();

    bool Read8bit(bool force, int fd);
    bool Read16bit(bool force, int fd);
    bool Read8bitDownSize(bool force, int fd);
    bool Read16bitDownSize(bool force, int fd);

    DF3_cls* mpC = nullptr;

private:
    // The descriptor the body is read through: the header's while the path
    // still names its file, else a new open (-1 with the reason on failure);
    // the file's status as it is now in `status`.
    int FileForBody(const wxString& path, wxString* reason, struct stat& status);
    bool ReadDownSize(bool force, int fd, unsigned int bytesPerVoxel);
    // Reads count 16-bit voxels from offset and keeps their high bytes in
    // dst, as one job over the worker threads.
    bool Read16bitPieces(int fd, unsigned char* dst, uint64_t count, uint64_t offset);

    int mFd = -1;
};

// The task that keeps the high byte of each 16-bit voxel; a slice runs two
// of them per chunk on the program's worker threads.
class Thread16bitTo8bit {
public:
    // Converts count voxels, reporting its progress on standard output.
    static void Run(size_t count, const unsigned short* src, unsigned char* dst);
    // Appends the progress lines of a conversion of count voxels: one per
    // 100000 voxels.
    static void Report(std::string& out, size_t count);
    // Converts count voxels (first byte of each source value).
    static void Convert(size_t count, const unsigned short* src, unsigned char* dst);
};

// Writes a frame as an 8-bit .df3 file.
class ExportDF3_cls {
public:
    explicit ExportDF3_cls(DF3_cls* frame) : mpC(frame) {}
    // Writes the frame, each axis optionally mirrored (doubled); never
    // overwrites an existing file. True when written.
    bool OutputDF3(const wxString& path, const bool mirror[3]);

private:
    DF3_cls* mpC;
};
