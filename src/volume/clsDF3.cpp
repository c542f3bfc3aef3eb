#include "volume/clsDF3.h"
#include "volume/fileio/clsReadBodyImgSeq.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <wx/intl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "base/clsFatal.h"
#include "base/clsFilename.h"
#include "base/clsMsgBox.h"
#include "base/clsMultiThreadCtrl.h"
#include "filters/clsFilterCtrl.h"
#include "filters/kernels/VoxelWork.h"
#include "preview/clsPreviewProperty.h"
#include "preview/clsPreviewSeam.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {

// Voxel buffers are large and are touched page by page as a frame is read
// and its stacks are built. Where every page fault is costly (virtual
// machines) that dominated the reading: 2 MB pages cut the faults by 512.
// The buffers come from malloc, so free() gives them back.
unsigned char* NewVoxelBuffer(size_t bytes)
{
    constexpr size_t kHugePage = size_t(2) << 20;
    if (bytes < kHugePage)
        return static_cast<unsigned char*>(std::malloc(bytes == 0 ? 1 : bytes));
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = nullptr;
    if (posix_memalign(&p, kHugePage, rounded) != 0)
        return nullptr;
    madvise(p, rounded, MADV_HUGEPAGE);
    return static_cast<unsigned char*>(p);
}

void FreeVoxelBuffer(unsigned char* p)
{
    std::free(p);
}

} // namespace

void DF3_cls::KeepFreedFrameMemory()
{
    // 32 MB is the largest block the allocator will take from its heap.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestHeapBlock));
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

PreviewProperty_cls* DF3_cls::mspCProperty = nullptr;
LevelMap_cls* LevelMap_cls::mpThisCurrent = nullptr;

// ------------------------------------------------------------ box sizes

AxisXYZSTU_cls::AxisXYZSTU_cls() = default;

int AxisXYZSTU_cls::GetTAxis(int a)
{
    static const int t[3] = {2, 2, 1};
    return a >= 0 && a < 3 ? t[a] : 0;
}

uint64_t AxisXYZSTU_cls::GetTrueTotalSize() const
{
    return uint64_t(mTrueSize[0]) * mTrueSize[1] * mTrueSize[2];
}

uint64_t AxisXYZSTU_cls::GetCurrentTotalSize() const
{
    return uint64_t(mCurrSize[0]) * mCurrSize[1] * mCurrSize[2];
}

void AxisXYZSTU_cls::SetTrueSize(unsigned int x, unsigned int y, unsigned int z)
{
    mTrueSize[0] = x;
    mTrueSize[1] = y;
    mTrueSize[2] = z;
}

void AxisXYZSTU_cls::ComputeCurrentSize(const unsigned int steps[3])
{
    for (int a = 0; a < 3; ++a)
        mCurrSize[a] = mTrueSize[a] / std::max(1u, steps[a]);
}

// ------------------------------------------------------------- level map

LevelMap_cls::LevelMap_cls() = default;

LevelMap_cls::~LevelMap_cls()
{
    if (mpThisCurrent == this)
        mpThisCurrent = nullptr;
    delete[] mpBins;
}

void LevelMap_cls::Allocate()
{
    if (!mbAllocated) {
        mpBins = new double[256]();
        mbAllocated = true;
    }
}

void LevelMap_cls::Clear()
{
    delete[] mpBins;
    mpBins = nullptr;
    mbAllocated = false;
    mbComputed = false;
}

void LevelMap_cls::Calculate()
{
    Allocate();
    if (!mpParent || !mpParent->IsReadFinished() || !mpParent->IsAllocated() || !mpParent->GetPRaw())
        return;
    const uint64_t n = mpParent->GetCurrentTotalSize();
    if (n == 0)
        return;
    uint64_t counts[256] = {};
    const unsigned char* raw = mpParent->GetPRaw();
    for (uint64_t i = 0; i < n; ++i)
        ++counts[raw[i]];
    uint64_t m = *std::max_element(counts, counts + 256);
    for (int v = 0; v < 256; ++v)
        mpBins[v] = static_cast<double>(counts[v]);
    if (m != 0) {
        for (int v = 0; v < 256; ++v)
            mpBins[v] = std::log10(9999.0 * mpBins[v] / static_cast<double>(m) + 1.0) * 0.25;
        mbComputed = true;
    }
}

double LevelMap_cls::GetLevelMap(double x, void*)
{
    if (!mpThisCurrent)
        return 0.2;
    if (!mpThisCurrent->mbComputed)
        mpThisCurrent->Calculate();
    if (!mpThisCurrent->mbComputed)
        return 0.5;
    double v = x * 255.0;
    int index = v >= 255.0 ? 255 : (v > 0.0 ? static_cast<int>(v) : 0);
    return mpThisCurrent->mpBins[index];
}

// ----------------------------------------------------------------- frame

DF3_cls::DF3_cls(DF3Sequence_cls* slot) : mpSlot(slot)
{
    LinkMembers();
}

DF3_cls::DF3_cls(const DF3_cls& other)
    : AxisXYZSTU_cls(), mpSlot(other.mpSlot), mFileType(other.mFileType), mStrPath(other.mStrPath),
      mStrFormat(other.mStrFormat)
{
    mCReadImgSeq.SetChannel(other.mCReadImgSeq.GetChannel());
    mCReadImgSeq.SetIndexOffset(other.mCReadImgSeq.GetIndexOffset());
    LinkMembers();
}

DF3_cls::~DF3_cls()
{
    FreeVoxelBuffer(mpXAxis);
    FreeVoxelBuffer(mpYAxis);
    FreeVoxelBuffer(mpRaw);
    FreeVoxelBuffer(mpProcessed);
}

void DF3_cls::LinkMembers()
{
    mCReadDF3.InitializeMember(this);
    mCReadImgSeq.InitializeMember(this);
    mCConstructXY[0].mpC = this;
    mCConstructXY[1].mpC = this;
    mCLevelMap.SetParent(this);
}

void DF3_cls::SetFilePath(const wxString& path, const wxString& format, int channel, int layerOffset)
{
    mFileType = ReadBodyImgSeq_cls::GetBitmapType(path) != wxBITMAP_TYPE_INVALID ? 1 : 0;
    mStrPath = path;
    mStrFormat = format;
    // Only red, green and blue can be read; other values are clamped.
    mCReadImgSeq.SetChannel(std::min(2, std::max(0, channel)));
    mCReadImgSeq.SetIndexOffset(layerOffset);
}

void DF3_cls::GetDownSizeSteps(unsigned int steps[3]) const
{
    for (int a = 0; a < 3; ++a)
        steps[a] = std::max(1u, DF3Sequence_cls::msCDownSizeSrc.mAValue[a]);
}

wxWindow* DF3_cls::GetMessageParent()
{
    wxWindow* link = DF3Sequence_cls::mspCGUILink;
    return link ? wxGetTopLevelParent(link) : nullptr;
}

bool DF3_cls::ReadHeader(wxWindow* parent)
{
    mbReadStatus = false;
    bool ok = false;
    if (mFileType == 0)
        ok = mCReadDF3.ReadHeaderInfo(parent);
    else if (mFileType == 1)
        ok = mCReadImgSeq.ReadHeaderInfo(parent);
    mbReadStatus = ok;
    if (ok) {
        mStrLoadedPath = mStrPath;
        mStrLoadedFormat = mStrFormat;
        mLoadedChannel = mCReadImgSeq.GetChannel();
        mLoadedLayerOffset = mCReadImgSeq.GetIndexOffset();
        GetDownSizeSteps(mLoadedSteps);
        mLoadedStamp = FileStamp();
        // A frame of a slot's series whose size is not the series' own is
        // drawn stretched into the series' box: the slot tells it.
        if (mpSlot != nullptr && mSelfIndex != kNoIndex)
            mpSlot->TellFrameOfAnotherSize(static_cast<int>(mSelfIndex));
    }
    return ok;
}

bool DF3_cls::ReadWholeFrame(wxWindow* parent)
{
    if (!ReadHeader(parent))
        return false;
    if (mFileType != 1 || mbAllocated)
        return true;
    Allocate();
    if (!mbReadStatus)
        return false;
    ReadBodyIfNotFinished(true, parent);
    return mbReadStatus && IsReadFinished();
}

void DF3_cls::Allocate()
{
    BTH_ASSERT(!mbAllocated, "mbAllocated == 0");
    unsigned int steps[3];
    GetDownSizeSteps(steps);
    ComputeCurrentSize(steps);
    const uint64_t count = GetCurrentTotalSize();
    wxString failure;
    if (count > kMaxVoxels) {
        failure = _("Too big data size (2GB limit is set)");
    } else {
        const size_t bytes = static_cast<size_t>(count);
        mpRaw = NewVoxelBuffer(bytes);
        mpProcessed = mpRaw ? NewVoxelBuffer(bytes) : nullptr;
        if (!mpRaw || !mpProcessed) {
            FreeVoxelBuffer(mpRaw);
            mpRaw = nullptr;
            failure = _("Out of memory");
        } else {
            mbAllocated = true;
            mbAllocatedProcessed = true;
            mAllocatedCount = static_cast<int64_t>(count);
            mbProcessed = false;
        }
    }
    if (!failure.empty()) {
        mbReadStatus = false;
        // No body will be read into a frame without buffers.
        mCReadDF3.CloseFile();
        MsgBox(GetMessageParent(),
               wxString::Format("%s\n\nsize: %ux%ux%u = %lld byte\n", failure, mCurrSize[0], mCurrSize[1],
                                mCurrSize[2], static_cast<long long>(count)),
               _("Allocation Error"));
    }
    mCReadDF3.Clear();
    mCReadImgSeq.Clear();
}

void DF3_cls::AllocateXY()
{
    BTH_ASSERT(!mbAllocatedXYAxis, "mbAllocatedXYAxis == 0");
    BTH_ASSERT(mCConstructXY[0].IsCleared(), "mCConstructXY[0].IsCleared() == 1");
    BTH_ASSERT(mCConstructXY[1].IsCleared(), "mCConstructXY[1].IsCleared() == 1");
    const size_t bytes = static_cast<size_t>(GetCurrentTotalSize());
    // The stacks are the first memory a short machine refuses: the test
    // seam of the voxel allocations stands for it.
    const bool refused = VoxelAllocationShouldFail(bytes);
    mpXAxis = refused ? nullptr : NewVoxelBuffer(bytes);
    mpYAxis = mpXAxis ? NewVoxelBuffer(bytes) : nullptr;
    if (!mpXAxis || !mpYAxis) {
        // Without memory for the stacks the preview keeps using the z slices.
        FreeVoxelBuffer(mpXAxis);
        mpXAxis = nullptr;
        return;
    }
    mbAllocatedXYAxis = true;
    msbXYRefusalTold = false;
    mCConstructXY[0].Clear();
    mCConstructXY[1].Clear();
}

bool DF3_cls::ReadBodyIfNotFinished(bool force, wxWindow* parent)
{
    mbReadStatus = false;
    ResumableProgress_cls* reader = nullptr;
    if (mFileType == 0)
        reader = &mCReadDF3;
    else if (mFileType == 1)
        reader = &mCReadImgSeq;
    else
        return false;
    if (reader->IsFinished()) {
        mbReadStatus = true;
        return false;
    }
    bool ok = mFileType == 0 ? mCReadDF3.MainProcess(force, parent) : mCReadImgSeq.MainProcess(force, parent);
    mbReadStatus = ok;
    return ok;
}

void DF3_cls::ConstructAxis(int axis)
{
    ConstructXY_cls& job = mCConstructXY[axis];
    if (job.IsFinished())
        return;
    const size_t nx = mCurrSize[0], ny = mCurrSize[1], nz = mCurrSize[2];
    const unsigned char* raw = mpRaw;
    job.Initialize(mCurrSize[axis]);
    if (axis == 0) {
        // Layer i holds the voxels (i, y, z) at z * ny + y. A block of layers
        // is built tile by tile: a tile of the raw voxels (kTile rows of one
        // z layer, the block's columns) is transposed in a small buffer, and
        // each of its rows then goes to its layer in one contiguous copy, so
        // that a cache line is touched once per block. The layers of a block
        // are finished together, and the slice budget is checked after each
        // block: a block holds about 1 MB of layers at most, and a single
        // layer once layers are that large, so a slice ends close to its
        // budget.
        constexpr size_t kMaxBlock = 64;
        constexpr size_t kTile = 64;
        constexpr size_t kBlockBytes = size_t(1) << 20;
        unsigned char tile[kMaxBlock * kTile];
        unsigned char* stack = mpXAxis;
        const size_t layer = ny * nz;
        const size_t kBlock = std::min(kMaxBlock, std::max<size_t>(1, kBlockBytes / std::max<size_t>(1, layer)));
        for (size_t i0 = job.mDone; i0 < nx;) {
            const size_t n = std::min(kBlock, nx - i0);
            for (size_t z = 0; z < nz; ++z) {
                for (size_t y0 = 0; y0 < ny; y0 += kTile) {
                    const size_t m = std::min(kTile, ny - y0);
                    for (size_t y = 0; y < m; ++y) {
                        const unsigned char* src = raw + (y0 + y + z * ny) * nx + i0;
                        for (size_t k = 0; k < n; ++k)
                            tile[k * kTile + y] = src[k];
                    }
                    for (size_t k = 0; k < n; ++k)
                        std::memcpy(stack + (i0 + k) * layer + z * ny + y0, tile + k * kTile, m);
                }
            }
            i0 += n;
            job.mDone = static_cast<unsigned int>(i0);
            if (job.IsResumeConditionSatisfied(mbXYForce))
                break;
        }
    } else {
        // Layer j holds the rows (x, j, z) at z * nx.
        unsigned char* stack = mpYAxis;
        for (size_t j = job.mDone; j < ny; ++j) {
            for (size_t z = 0; z < nz; ++z)
                std::memcpy(stack + j * nx * nz + z * nx, raw + (j + z * ny) * nx, nx);
            job.mDone = static_cast<unsigned int>(j + 1);
            if (job.IsResumeConditionSatisfied(mbXYForce))
                break;
        }
    }
}

bool DF3_cls::ConstructXYAxisData(bool force)
{
    mDataAge = 5;
    BTH_ASSERT(IsAllocatedXY(), "IsAllocatedXY() == 1");
    mbXYForce = force;
    // The X and the Y stack side by side on the worker threads.
    MultiThreadCtrl_cls::RunPieces(2, 2, [this](unsigned int axis, int) { ConstructAxis(static_cast<int>(axis)); });
    // Both stacks are done: a forced build has finished here.
    if (IsXYFinishConditionSatisfied()) {
        mCConstructXY[0].Finalize();
        mCConstructXY[1].Finalize();
        return true;
    }
    return false;
}

unsigned long long DF3_cls::NewVoxelsStamp()
{
    static std::atomic<unsigned long long> count{0};
    return ++count;
}

bool DF3_cls::ProcessXYZData(bool blend)
{
    const int slot = mpSlot->GetSlotNumber();
    DF3SeqCtrl_cls* ctrl = DF3Sequence_cls::mspCParentCtrlLink;
    // What the chain measures is this frame's: the current frame's under the
    // clock's frame, a frame read ahead or exported under its own.
    const bool current = mpSlot->GetPDF3() == this || mSelfIndex == kNoIndex;
    if (mbProcessed) {
        // The chain's state is recorded in any case.
        const bool changed = ctrl && ctrl->IsReprocessRequired(slot, 0);
        // The objects that keep what they built hold another frame's when
        // the clock comes back to a frame processed before: the chain runs
        // again to hand them this one's.
        const bool objectsBehind = current && mbAllocated &&
                                   mpSlot->GetPFilterCtrl()->IsObjectHoldingOtherVoxels(mSourceStamp);
        if (!changed && !IsBlendBehind() && !objectsBehind)
            return false;
    }
    // A frame whose voxels are still to come asks for a new picture; one
    // that never gets voxels (an empty slot, a file that could not be read)
    // has nothing to change, else no view could ever redraw its cached
    // picture.
    if (!mbAllocated)
        return mbReadStatus && !mStrPath.empty();
    // The first run also records the chain's state it ran with, so that an
    // unchanged chain is not run a second time.
    if (!mbProcessed && ctrl)
        ctrl->IsReprocessRequired(slot, 0);
    mbProcessed = true;
    unsigned int sizes[3] = {mCurrSize[0], mCurrSize[1], mCurrSize[2]};
    // The next frame blends in only once its voxels are read; until then
    // the frame blends with itself and is blended again when they arrive.
    const bool remap = blend && mpSlot->IsRemap();
    const unsigned char* next = GetBlendVoxels();
    mbBlendAwaitsNext = remap && mpSlot->GetRemapInterpolateFactor() != 0.0f && next == nullptr;
    const float factor = remap ? mpSlot->GetRemapInterpolateFactor() : 0.0f;
    const unsigned long long partner = factor != 0.0f && next != nullptr ? mpNext->mReadStamp : 0;
    if (mSourceStamp == 0 || mSourceRead != mReadStamp || mSourcePartner != partner || !(mSourceFactor == factor)) {
        mSourceStamp = NewVoxelsStamp();
        mSourceRead = mReadStamp;
        mSourcePartner = partner;
        mSourceFactor = factor;
    }
    mpSlot->GetPFilterCtrl()->ProcessXYZData(mpProcessed, mpRaw, sizes, remap,
                                             mpSlot->GetRemapInterpolateFactor(), next != nullptr ? next : mpRaw,
                                             current ? -1 : static_cast<int>(mSelfIndex), mSourceStamp);
    ++mVoxelsVersion;
    return true;
}

const unsigned char* DF3_cls::GetBlendVoxels() const
{
    if (mpNext == nullptr || mpNext == this || !mpNext->IsDrawable() || mpNext->mpRaw == nullptr)
        return nullptr;
    if (mpNext->mCurrSize[0] != mCurrSize[0] || mpNext->mCurrSize[1] != mCurrSize[1] ||
        mpNext->mCurrSize[2] != mCurrSize[2])
        return nullptr;
    return mpNext->mpRaw;
}

bool DF3_cls::IsBlendBehind() const
{
    return mbProcessed && mbBlendAwaitsNext && mbAllocated && GetBlendVoxels() != nullptr;
}

bool DF3_cls::IsReadFinished() const
{
    if (mFileType == 0)
        return mCReadDF3.IsFinished();
    if (mFileType == 1)
        return mCReadImgSeq.IsFinished();
    return false;
}

bool DF3_cls::IsDrawable() const
{
    return mbAllocated && mbReadStatus && IsReadFinished();
}

bool DF3_cls::IsXYConstructFinished() const
{
    return mCConstructXY[0].IsFinished() && mCConstructXY[1].IsFinished();
}

bool DF3_cls::IsXYFinishConditionSatisfied()
{
    return mCConstructXY[0].IsFinishConditionSatisfied() && mCConstructXY[1].IsFinishConditionSatisfied();
}

int DF3_cls::GetConstructPercent() const
{
    return (mCConstructXY[0].GetPercent() + mCConstructXY[1].GetPercent()) / 2;
}

bool DF3_cls::IsFileChanged() const
{
    if (mStrPath.length() != mStrLoadedPath.length() || mStrPath != mStrLoadedPath)
        return true;
    if (mStrLoadedPath.empty())
        return false;
    unsigned int steps[3];
    GetDownSizeSteps(steps);
    if (!std::equal(steps, steps + 3, mLoadedSteps))
        return true;
    // An image stack read under another name pattern, in another colour
    // channel or from another first layer is another volume from the same
    // first image; a .df3 file has none of them.
    return mFileType == 1 && (mStrFormat != mStrLoadedFormat || mCReadImgSeq.GetChannel() != mLoadedChannel ||
                              mCReadImgSeq.GetIndexOffset() != mLoadedLayerOffset);
}

std::pair<int64_t, int64_t> DF3_cls::FileStamp() const
{
    struct stat st {};
    if (::stat(FilenameWX_cls::NativePath(mStrPath).c_str(), &st) != 0)
        return {-1, 0};
    return {static_cast<int64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

bool DF3_cls::IsWrittenSinceRead() const
{
    if (mStrLoadedPath.empty() || mStrLoadedPath != mStrPath)
        return false;
    // A file that cannot be asked now keeps what was read from it.
    const std::pair<int64_t, int64_t> now = FileStamp();
    return now.first >= 0 && now != mLoadedStamp;
}

void DF3_cls::SetFileChangedTag()
{
    if (!mStrLoadedPath.empty())
        mStrLoadedPath = ".";
}

long DF3_cls::GetAllocatedXYKB() const
{
    return mbAllocatedXYAxis ? static_cast<long>((2 * mAllocatedCount) / 1024) : 0;
}

int DF3_cls::GetAllocatedXYZKB() const
{
    if (!mbAllocated)
        return 0;
    int64_t kb = 2 * (mAllocatedCount / 1024);
    if (mbAllocatedXYAxis)
        kb += mAllocatedCount / 512;
    return static_cast<int>(kb);
}

bool DF3_cls::msbXYRefusalTold = false;

void DF3_cls::GiveUpXY()
{
    mbXYUnavailable = true;
    // Every frame of a short machine would fail alike: one box until some
    // frame gets its stacks again.
    if (msbXYRefusalTold)
        return;
    msbXYRefusalTold = true;
    MsgBox(GetMessageParent(),
           wxString::Format(_("%s\nThere is not enough memory for the X and Y layer stacks of %u x %u x %u voxels; "
                              "the frame is drawn from its Z layers only."),
                            GetFilePathWXStr(), mCurrSize[0], mCurrSize[1], mCurrSize[2]),
           _("Allocation Error"));
}

void DF3_cls::ReleaseXY()
{
    BTH_ASSERT(mbAllocatedXYAxis, "mbAllocatedXYAxis == 1");
    FreeVoxelBuffer(mpXAxis);
    FreeVoxelBuffer(mpYAxis);
    mpXAxis = mpYAxis = nullptr;
    mbAllocatedXYAxis = false;
    mCConstructXY[0].Clear();
    mCConstructXY[1].Clear();
}

void DF3_cls::Release()
{
    // Any state may be released: a header can be read while its allocation
    // failed (a box too big for memory) or has not happened yet.
    if (mbAllocatedXYAxis)
        ReleaseXY();
    if (mbAllocated)
        FreeVoxelBuffer(mpRaw);
    if (mbAllocatedProcessed)
        FreeVoxelBuffer(mpProcessed);
    mpRaw = mpProcessed = nullptr;
    mbAllocated = mbAllocatedProcessed = false;
    mbProcessed = false;
    mbXYUnavailable = false;
    mCReadDF3.Clear();
    mCReadDF3.CloseFile();
    mCReadImgSeq.Clear();
    mCLevelMap.Clear();
    mStrLoadedPath.clear();
}

void DF3_cls::ForgetSize()
{
    if (mbAllocated)
        return;
    for (int a = 0; a < 3; ++a)
        mTrueSize[a] = mCurrSize[a] = 0;
}

void DF3_cls::FakeRelease()
{
    const bool keep = mbAllocated && static_cast<int64_t>(GetCurrentTotalSize()) == mAllocatedCount;
    if (!keep) {
        Release();
        return;
    }
    if (mbAllocatedXYAxis)
        ReleaseXY();
    mbProcessed = false;
    mCReadDF3.Clear();
    mCReadDF3.CloseFile();
    mCReadImgSeq.Clear();
    mCLevelMap.Clear();
    mStrLoadedPath.clear();
}

bool DF3_cls::IsFilterProcessRequired() const
{
    return mspCProperty && mspCProperty->IsFilterProcessRequired(static_cast<unsigned>(mpSlot->GetSlotNumber()));
}

const unsigned char* DF3_cls::GetPExportVoxels() const
{
    if (IsFilterProcessRequired() && mbProcessed && mpProcessed)
        return mpProcessed;
    return mpRaw;
}

void DF3_cls::ProcessForExport()
{
    // Filtered voxels the frame already holds may be of other values: the
    // frame was filtered for a view before the chain was edited, or read
    // ahead while another frame was current. The chain runs anew with the
    // values it holds now, the ones of the time being written.
    // Under a time remap the frame is written as it is, not blended with
    // the next one by the factor of the time the cursor stands at.
    if (IsFilterProcessRequired()) {
        ClearProcessed();
        ProcessXYZData(false);
    }
}

void DF3_cls::EndExport()
{
    // The views blend the frame again as the time remap says.
    if (mpSlot->IsRemap() && mpSlot->GetRemapInterpolateFactor() != 0.0f)
        ClearProcessed();
}

const unsigned char* DF3_cls::GetPTextureVoxels() const
{
    const bool blend = mpSlot->IsRemap() && mpSlot->GetRemapInterpolateFactor() != 0.0f;
    if ((IsFilterProcessRequired() || blend) && mbProcessed && mpProcessed)
        return mpProcessed;
    return mpRaw;
}

bool DF3_cls::LoadForExport(bool* wasRead)
{
    // Voxels read from another file or at another step are not written.
    if (mbAllocated && IsFileChanged())
        Release();
    *wasRead = IsReadFinished();
    wxWindow* parent = GetMessageParent();
    if (!mbAllocated) {
        if (!ReadHeader(parent))
            return false;
        Allocate();
        if (!mbAllocated)
            return false;
    }
    if (!IsReadFinished()) {
        // A failed read leaves nothing worth writing.
        if (!ReadBodyIfNotFinished(true, parent) || !IsReadFinished())
            return false;
    }
    return mbReadStatus;
}

bool DF3_cls::ExportDF3(const wxString& path, const bool mirror[3])
{
    bool wasRead = false;
    bool ok = LoadForExport(&wasRead);
    if (ok) {
        ExportDF3_cls writer(this);
        ok = writer.OutputDF3(path, mirror);
        EndExport();
    }
    if (!wasRead)
        Release();
    return ok;
}

bool DF3_cls::ExportIMGSeq(const FileSequenceWX_cls& names, wxStatusBar* bar)
{
    // The frame is loaded first, as for the .df3 export, so that the images
    // never show voxels that were not read.
    bool wasRead = false;
    bool ok = LoadForExport(&wasRead);
    if (ok) {
        ExportIMGSeq_cls writer(this);
        ok = writer.OutputIMGSeq(names, bar);
        EndExport();
    }
    if (!wasRead)
        Release();
    return ok;
}

bool PreviewProperty_cls::IsFilterProcessRequired(unsigned int slot) const
{
    DF3SeqCtrl_cls* slots = GetPDF3SeqCtrl();
    if (!slots || slot >= static_cast<unsigned int>(DF3SeqCtrl_cls::kSlotCount))
        return false;
    return slots->GetPFilterCtrl(slot)->CountDataFilterNumber() != 0;
}

namespace {
const bool gPreviewSeamInstalledByDF3 = [] {
    PreviewSeam_cls::mspFnLevelMapCurve = LevelMap_cls::GetLevelMap;
    return true;
}();
} // namespace
