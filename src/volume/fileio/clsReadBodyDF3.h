// Reading of density files (.df3) into a volume frame.
//
// The file: three 16-bit big-endian sizes x, y, z, then x*y*z voxels, x
// fastest. The voxel depth is not stored: a file of 6 + 2N bytes holds
// big-endian 16-bit voxels, one of 6 + N bytes 8-bit voxels. 16-bit voxels
// keep their high byte.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include <wx/string.h>
#include <wx/thread.h>

#include "volume/clsResumableProgress.h"

class DF3_cls;
class wxWindow;

// Reads the body of a frame's .df3 file in idle-time slices.
class ReadBodyDF3_cls : public ResumableProgress_cls {
public:
    // Layers per chunk at 8 and at 16 bits.
    static constexpr unsigned int kChunk8 = 8;
    static constexpr unsigned int kChunk16 = 16;

    void InitializeMember(DF3_cls* frame) { mpC = frame; }
    // Reads the header of the frame's path into its true sizes.
    bool ReadHeaderInfo(wxWindow* parent);
    // One slice of the body read (with force, the whole rest); false only on
    // an error.
    bool MainProcess(bool force, wxWindow* parent);

    bool Read8bit(bool force, FILE* fp);
    bool Read16bit(bool force, FILE* fp);
    bool Read8bitDownSize(bool force, FILE* fp);
    bool Read16bitDownSize(bool force, FILE* fp);

    DF3_cls* mpC = nullptr;

private:
    bool ReadAt(FILE* fp, unsigned char* dst, size_t bytes, uint64_t offset);
    bool ReadDownSize(bool force, FILE* fp, unsigned int bytesPerVoxel);
};

// The converters of one chunk count down here; the reader sleeps until the
// last of them is done and wakes at once then.
class ConvertLatch_cls {
public:
    explicit ConvertLatch_cls(int count) : mLeft(count) {}
    ConvertLatch_cls(const ConvertLatch_cls&) = delete;
    ConvertLatch_cls& operator=(const ConvertLatch_cls&) = delete;
    void CountDown();
    void Wait();

private:
    std::mutex mMutex;
    std::condition_variable mDone;
    int mLeft;
};

// Detached worker that keeps the high byte of each 16-bit voxel.
class Thread16bitTo8bit : public wxThread {
public:
    Thread16bitTo8bit() : wxThread(wxTHREAD_DETACHED) {}
    ~Thread16bitTo8bit() override;
    // Stores the work and creates the thread; the program ends with a
    // message when it cannot be created. The caller then runs it.
    void SetParameters(ConvertLatch_cls* done, size_t count, const unsigned short* src, unsigned char* dst);
    // Converts count voxels (first byte of each source value).
    static void Convert(size_t count, const unsigned short* src, unsigned char* dst);

protected:
    ExitCode Entry() override;

private:
    ConvertLatch_cls* mpDone = nullptr;
    size_t mCount = 0;
    const unsigned short* mpSrc = nullptr;
    unsigned char* mpDst = nullptr;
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

// Opens a path for binary reading through the locale's file-name encoding.
FILE* OpenFileForReading(const wxString& path);
