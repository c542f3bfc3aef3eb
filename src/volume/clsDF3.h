// One volume frame: a box of 8-bit voxels of one time step of a data slot,
// read from a density file or from a numbered stack of images, with the
// output of the slot's filter chain, optional transposed layer stacks along
// x and y, and the histogram of its voxels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include <wx/string.h>
#include <wx/thread.h>

#include "volume/clsResumableProgress.h"
#include "volume/fileio/clsReadBodyDF3.h"
#include "volume/fileio/clsReadBodyImgSeq.h"

class DF3_cls;
class DF3Sequence_cls;
class FileSequenceWX_cls;
class PreviewProperty_cls;
class wxStatusBar;
class wxWindow;

// The sizes of a voxel box: the true sizes of the file and the current sizes
// after sub-sampling by the slot's reading steps.
class AxisXYZSTU_cls {
public:
    AxisXYZSTU_cls();

    unsigned int GetTrueSize(int a) const { return a >= 0 && a < 3 ? mTrueSize[a] : 0; }
    unsigned int GetCurrSize(int a) const { return a >= 0 && a < 3 ? mCurrSize[a] : 0; }
    // The two in-layer axes of slicing axis a.
    static int GetSAxis(int a) { return a == 0 ? 1 : 0; }
    static int GetTAxis(int a);
    unsigned int GetTrueSizeS(int a) const { return mTrueSize[GetSAxis(a)]; }
    unsigned int GetCurrSizeS(int a) const { return mCurrSize[GetSAxis(a)]; }
    unsigned int GetTrueSizeT(int a) const { return mTrueSize[GetTAxis(a)]; }
    unsigned int GetCurrSizeT(int a) const { return mCurrSize[GetTAxis(a)]; }
    // Voxels of one layer perpendicular to a.
    uint64_t GetTrueSizeSxT(int a) const { return uint64_t(GetTrueSizeS(a)) * GetTrueSizeT(a); }
    uint64_t GetCurrSizeSxT(int a) const { return uint64_t(GetCurrSizeS(a)) * GetCurrSizeT(a); }
    // Position of a voxel in a buffer of the current sizes.
    size_t GetIndex(size_t x, size_t y, size_t z) const
    {
        return x + (y + z * mCurrSize[1]) * mCurrSize[0];
    }
    uint64_t GetTrueTotalSize() const;
    uint64_t GetCurrentTotalSize() const;

    void SetTrueSize(unsigned int x, unsigned int y, unsigned int z);
    void SetTrueSize(int a, unsigned int n) { mTrueSize[a] = n; }

protected:
    // Current sizes := true sizes divided by the steps (a step of 0 counts as 1).
    void ComputeCurrentSize(const unsigned int steps[3]);

    unsigned int mTrueSize[3] = {0, 0, 0};
    unsigned int mCurrSize[3] = {0, 0, 0};
};

// Builds one of the two transposed layer stacks of a frame (0: along x,
// 1: along y) in slices.
class ConstructXY_cls : public ResumableProgress_cls {
public:
    DF3_cls* mpC = nullptr;
};

// The 256-bin histogram of a frame's raw voxels, log-scaled to [0, 1].
class LevelMap_cls {
public:
    LevelMap_cls();
    ~LevelMap_cls();
    LevelMap_cls(const LevelMap_cls&) = delete;
    LevelMap_cls& operator=(const LevelMap_cls&) = delete;

    void SetParent(DF3_cls* frame) { mpParent = frame; }
    void Allocate();
    void Clear();
    void Calculate();
    bool IsComputed() const { return mbComputed; }
    const double* GetBins() const { return mpBins; }

    static void SetCurrent(LevelMap_cls* map) { mpThisCurrent = map; }
    // The value the level graph samples at x in [0, 1].
    static double GetLevelMap(double x, void* unused);

    static LevelMap_cls* mpThisCurrent;

private:
    double* mpBins = nullptr;
    DF3_cls* mpParent = nullptr;
    bool mbAllocated = false;
    bool mbComputed = false;
};

class DF3_cls : public AxisXYZSTU_cls {
public:
    // Frames of more voxels are refused.
    static constexpr uint64_t kMaxVoxels = uint64_t(1) << 31;
    static constexpr unsigned int kNoIndex = 0xffffffffu;

    // Asks the allocator to keep freed blocks of up to 32 MB (voxel buffers,
    // and the GL driver's texture memory) for reuse instead of returning
    // them to the system: frames come and go during playback, and memory
    // the system hands out anew is faulted in page by page. Called once at
    // start.
    static void KeepFreedFrameMemory();
    // The largest block the allocator takes from its heap under that
    // setting; larger ones are mapped anew and given back when freed.
    static constexpr size_t kLargestHeapBlock = size_t(32) << 20;

    explicit DF3_cls(DF3Sequence_cls* slot);
    // A copy is a fresh, empty frame of the same slot with the same file
    // settings; voxel buffers are never shared.
    DF3_cls(const DF3_cls& other);
    DF3_cls& operator=(const DF3_cls&) = delete;
    ~DF3_cls();

    DF3Sequence_cls* GetPSlot() const { return mpSlot; }
    void SetSelfIndex(unsigned int index) { mSelfIndex = index; }
    unsigned int GetSelfIndex() const { return mSelfIndex; }
    void SetNext(DF3_cls* next) { mpNext = next; }
    DF3_cls* GetNext() const { return mpNext; }

    // File type 1 (image stack) for the image extensions, else 0 (.df3).
    // layerOffset: the number of an image stack's first layer file in its
    // pattern (its sequence's second number).
    void SetFilePath(const wxString& path, const wxString& format, int channel, int layerOffset = 0);
    const wxString& GetFilePathWXStr() const { return mStrPath; }
    const wxString& GetFilePathFormat() const { return mStrFormat; }
    const wxString& GetLoadedPathWXStr() const { return mStrLoadedPath; }
    int GetFileType() const { return mFileType; }
    int GetChannel() const { return mCReadImgSeq.GetChannel(); }

    bool ReadHeader(wxWindow* parent);
    // Reads what can refuse the frame before a slot takes its file: the
    // header, and the layers of an image stack (one of another size or one
    // that does not decode shows only then). A .df3 header has checked the
    // file's length, so its voxels are left to the idle reading. False,
    // after the reader's message, when the frame is refused.
    bool ReadWholeFrame(wxWindow* parent);
    void Allocate();
    void AllocateXY();
    bool ReadBodyIfNotFinished(bool force, wxWindow* parent);
    bool ConstructXYAxisData(bool force);
    // blend: a time remap may blend the next frame in (an export writes
    // the frame itself, not the picture of some time between frames).
    bool ProcessXYZData(bool blend = true);
    // The last filtering blended the frame with itself because the
    // following frame's voxels were not read yet, and now they are: the
    // frame is to be filtered again.
    bool IsBlendBehind() const;

    bool IsReadFinished() const;
    bool IsXYConstructFinished() const;
    bool IsXYFinishConditionSatisfied();
    int GetConstructPercent() const;
    bool IsAllocated() const { return mbAllocated; }
    bool IsAllocatedXY() const { return mbAllocatedXYAxis; }
    // A forced try found no memory for the X and Y stacks: the frame is
    // drawn from its z slices alone until it is released.
    bool IsXYUnavailable() const { return mbXYUnavailable; }
    // Marks the stacks unavailable after a failed forced try; the first
    // frame to fail since stacks were last allocated tells the user once.
    void GiveUpXY();
    bool IsProcessed() const { return mbProcessed; }
    // The frame is filtered again before its next use.
    void ClearProcessed() { mbProcessed = false; }
    bool IsDirty() const { return mbDirty; }
    void Clean() { mbDirty = false; }
    // New voxels: the frame is filtered and its textures made again, and
    // what was built from them elsewhere sees a new voxel version.
    void SetDirty()
    {
        mbDirty = true;
        mbProcessed = false;
        ++mVoxelsVersion;
        mReadStamp = NewVoxelsStamp();
    }
    // Changes whenever the voxels the textures take (read or filtered)
    // change.
    unsigned int GetVoxelsVersion() const { return mVoxelsVersion; }
    // The last header or body step succeeded.
    bool GetReadStatus() const { return mbReadStatus; }
    void SetReadStatus(bool ok) { mbReadStatus = ok; }
    // Allocated, completely read and the last read step succeeded.
    bool IsDrawable() const;
    // The frame no longer holds what reading it now would give: another
    // file, another name pattern, colour channel or first layer of an image
    // stack, or
    // another reading step than its voxels were read with.
    bool IsFileChanged() const;
    // The file named (of an image stack, its first layer) was written, or
    // replaced, since the frame's voxels were read from it.
    bool IsWrittenSinceRead() const;
    void SetFileChangedTag();

    long GetAllocatedXYKB() const;
    int GetAllocatedXYZKB() const;
    int64_t GetAllocatedCount() const { return mAllocatedCount; }

    unsigned int GetDataAge() const { return mDataAge; }
    void SetDataAge(unsigned int age) { mDataAge = age; }

    void FakeRelease();
    void Release();
    // A frame without voxels that no file names any more has no size (the
    // views' size label and the memory a step needs read it).
    void ForgetSize();
    void ReleaseXY();

    bool ExportDF3(const wxString& path, const bool mirror[3]);
    bool ExportIMGSeq(const FileSequenceWX_cls& names, wxStatusBar* bar);

    // Buffers (null when not allocated): raw voxels x fastest, then y, then
    // z; processed voxels in the same order; the layer stacks along x and y.
    unsigned char* GetPRaw() const { return mpRaw; }
    unsigned char* GetPProcessed() const { return mpProcessed; }
    unsigned char* GetPXAxis() const { return mpXAxis; }
    unsigned char* GetPYAxis() const { return mpYAxis; }
    // The voxels an export writes: the processed ones when the slot's data
    // filters apply and the frame has been processed, else the raw ones.
    const unsigned char* GetPExportVoxels() const;
    // Runs the chain anew over the frame before an export writes it, when
    // the slot's data filters apply.
    void ProcessForExport();
    // After an export wrote the frame: what the views show is made anew
    // where the export's run differs from theirs.
    void EndExport();
    // The voxels a texture shows: the processed ones when the slot's data
    // filters apply or the time remap blends in the next frame, else the
    // raw ones.
    const unsigned char* GetPTextureVoxels() const;
    bool IsFilterProcessRequired() const;

    LevelMap_cls& GetLevelMap() { return mCLevelMap; }
    ReadBodyDF3_cls& GetReaderDF3() { return mCReadDF3; }
    ReadBodyImgSeq_cls& GetReaderImgSeq() { return mCReadImgSeq; }
    ConstructXY_cls& GetConstructXY(int axis) { return mCConstructXY[axis]; }
    // The reading steps of the slot (each at least 1).
    void GetDownSizeSteps(unsigned int steps[3]) const;
    // Parent for the messages of allocation and of reads an export forces.
    static wxWindow* GetMessageParent();

    static PreviewProperty_cls* mspCProperty;

    ConstructXY_cls mCConstructXY[2];

private:
    friend class ThreadConstructX_cls;
    void LinkMembers();
    // Builds layers of one stack until done or the slice is spent.
    void ConstructAxis(int axis);
    bool LoadForExport(bool* wasRead);
    // The following frame's voxels, read and of this frame's box, for the
    // remap blend; none otherwise.
    const unsigned char* GetBlendVoxels() const;

    DF3Sequence_cls* mpSlot;
    unsigned int mSelfIndex = kNoIndex;
    int mFileType = 0;
    DF3_cls* mpNext = nullptr;

    unsigned char* mpXAxis = nullptr;
    unsigned char* mpYAxis = nullptr;
    unsigned char* mpRaw = nullptr;
    unsigned char* mpProcessed = nullptr;

    wxString mStrPath;
    wxString mStrFormat;
    wxString mStrLoadedPath;
    // What the voxels held were read with, besides the path.
    wxString mStrLoadedFormat;
    int mLoadedChannel = 0;
    int mLoadedLayerOffset = 0;
    unsigned int mLoadedSteps[3] = {1, 1, 1};
    // The size and modification time of the file when it was read.
    std::pair<int64_t, int64_t> mLoadedStamp{-1, 0};
    std::pair<int64_t, int64_t> FileStamp() const;

    bool mbXYForce = false;
    ReadBodyDF3_cls mCReadDF3;
    ReadBodyImgSeq_cls mCReadImgSeq;

    bool mbAllocatedXYAxis = false;
    bool mbXYUnavailable = false;
    static bool msbXYRefusalTold;
    bool mbAllocated = false;
    bool mbAllocatedProcessed = false;
    bool mbProcessed = false;
    bool mbDirty = false;
    unsigned int mVoxelsVersion = 0;
    // A number no other voxels had: the frame's voxels as last read.
    static unsigned long long NewVoxelsStamp();
    unsigned long long mReadStamp = NewVoxelsStamp();
    // Names the voxels the chain was last handed: this frame as read, the
    // following frame as read and the factor it was blended in by. The same
    // voxels keep their stamp however often the chain runs over them, so an
    // object that keeps what it built from them builds again only when
    // they are other voxels.
    unsigned long long mSourceStamp = 0;
    unsigned long long mSourceRead = 0;
    unsigned long long mSourcePartner = 0;
    float mSourceFactor = 0.0f;
    // Filtered while the blend's following frame had no voxels yet.
    bool mbBlendAwaitsNext = false;
    bool mbReadStatus = true;
    int64_t mAllocatedCount = 0;
    unsigned int mDataAge = 0;

    LevelMap_cls mCLevelMap;
};
