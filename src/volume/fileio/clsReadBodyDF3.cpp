#include "volume/fileio/clsReadBodyDF3.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/utils.h>

#include "base/clsFatal.h"
#include "base/clsFilename.h"
#include "base/clsMsgBox.h"
#include "base/clsMultiThreadCtrl.h"
#include "volume/clsDF3.h"
#include "volume/fileio/clsExclusiveFile.h"

namespace {
constexpr uint64_t kHeaderBytes = 6;
// Largest size a header holds (sizes are read as signed 16-bit values).
constexpr uint64_t kMaxHeaderSize = 32767;

const wxString kCaptionMain = "read Error Main";

// Reads at an offset without moving the stream, straight into dst: no copy
// through the stream's buffer, and several threads may read one file at once.
bool PreadFully(int fd, unsigned char* dst, size_t bytes, uint64_t offset)
{
    while (bytes > 0) {
        const ssize_t got = ::pread(fd, dst, std::min<size_t>(bytes, size_t(1) << 30), static_cast<off_t>(offset));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return false;
        dst += got;
        bytes -= static_cast<size_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

// The done count moves by whole chunks, so it passes the layer count at the
// end, however many layers one read took.
uint64_t WholeChunks(uint64_t layers, uint64_t chunk)
{
    return (layers + chunk - 1) / chunk * chunk;
}
} // namespace

namespace {
// The length of 8-bit voxels, then the one 16-bit voxels would have; a
// file whose length fits voxels of four bytes is told so, since those are
// the ones that are not read.
wxString SizeInconsistencyText(const wxString& path, uint64_t length, const DF3_cls& frame)
{
    const uint64_t n = frame.GetTrueTotalSize();
    wxString text = _("File Size Inconsistency") + "\n" + path + "\n" +
                    wxString::Format("Filesize = %lld : Expected size = %lld\n%d x %d x %d",
                                     static_cast<long long>(length), static_cast<long long>(kHeaderBytes + n),
                                     static_cast<int>(frame.GetTrueSize(0)), static_cast<int>(frame.GetTrueSize(1)),
                                     static_cast<int>(frame.GetTrueSize(2))) +
                    "\n" +
                    wxString::Format(_("A file of 16-bit voxels holds %lld bytes."),
                                     static_cast<long long>(kHeaderBytes + 2 * n));
    if (length == kHeaderBytes + 4 * n)
        text += "\n" + _("The length fits 32-bit voxels, which are not read: only 8- and 16-bit files are.");
    return text;
}

// Why six header bytes describe no volume; empty when they do.
wxString HeaderRefusal(const unsigned char* head, bool complete)
{
    if (!complete)
        return wxString::Format(_("The file is shorter than its %d-byte header."), static_cast<int>(kHeaderBytes));
    static const char* const kAxis[3] = {"x", "y", "z"};
    for (int a = 0; a < 3; ++a) {
        const unsigned size = (static_cast<unsigned>(head[2 * a]) << 8) | head[2 * a + 1];
        // Sizes are signed 16-bit values: 32768 and above read as negative.
        if (size > kMaxHeaderSize)
            return wxString::Format(_("The %s size %u is above the largest size a header holds, %u."), kAxis[a],
                                    size, static_cast<unsigned>(kMaxHeaderSize));
        if (size == 0)
            return wxString::Format(_("The %s size is 0: a volume needs at least one voxel along each axis."),
                                    kAxis[a]);
    }
    return wxString();
}
} // namespace

// ---------------------------------------------------------------- header

ReadBodyDF3_cls::~ReadBodyDF3_cls()
{
    CloseFile();
}

void ReadBodyDF3_cls::CloseFile()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
}

bool ReadBodyDF3_cls::ReadHeaderInfo(wxWindow* parent)
{
    CloseFile();
    const wxString& path = mpC->GetFilePathWXStr();
    wxString reason;
    struct stat st;
    const int fd = FilenameWX_cls::OpenDescriptorForReading(path, &reason, st);
    if (fd < 0) {
        if (parent)
            MsgBox(parent, path + _("can not open") + "\n" + reason, _("read error Header DF3"));
        return false;
    }
    unsigned char head[kHeaderBytes];
    const bool got = PreadFully(fd, head, kHeaderBytes, 0);

    // A short header, or a negative or zero size, cannot describe a
    // volume: a box with no voxels would open as data that is not there.
    const wxString refusal = HeaderRefusal(head, got);
    if (!refusal.empty()) {
        ::close(fd);
        if (parent)
            MsgBox(parent, path + "\n" + _("Invalid DF3 header") + "\n" + refusal, _("read error Header DF3"));
        return false;
    }
    int sizes[3];
    for (int a = 0; a < 3; ++a)
        sizes[a] = (head[2 * a] << 8) | head[2 * a + 1];
    mpC->SetTrueSize(sizes[0], sizes[1], sizes[2]);
    // The length must fit the header (8- or 16-bit voxels) before any
    // buffer is sized from it: a short file claiming a huge box is refused
    // here, not after gigabytes were allocated for it.
    const uint64_t length = static_cast<uint64_t>(st.st_size);
    const uint64_t n = mpC->GetTrueTotalSize();
    if (length != kHeaderBytes + n && length != kHeaderBytes + 2 * n) {
        ::close(fd);
        if (parent)
            MsgBox(parent, SizeInconsistencyText(path, length, *mpC), kCaptionMain);
        return false;
    }
    mFd = fd;
    return true;
}

// ------------------------------------------------------------------ body

int ReadBodyDF3_cls::FileForBody(const wxString& path, wxString* reason, struct stat& status)
{
    if (mFd >= 0) {
        // A stat of the name, not an open: the file the header came from is
        // read while the name still leads to it.
        struct stat named;
        const std::string native = FilenameWX_cls::NativePath(path);
        if (!native.empty() && ::stat(native.c_str(), &named) == 0 && ::fstat(mFd, &status) == 0 &&
            named.st_dev == status.st_dev && named.st_ino == status.st_ino)
            return mFd;
        CloseFile();
    }
    mFd = FilenameWX_cls::OpenDescriptorForReading(path, reason, status);
    return mFd;
}

bool ReadBodyDF3_cls::MainProcess(bool force, wxWindow* parent)
{
    Initialize(mpC->GetCurrSize(2));
    mpC->SetDataAge(10);
    BTH_ASSERT(mpC->IsAllocated(), "mpC->IsAllocated() == 1");

    const wxString& path = mpC->GetFilePathWXStr();
    wxString reason;
    struct stat st;
    const int fd = FileForBody(path, &reason, st);
    if (fd < 0) {
        MsgBox(parent, path + _("can not open") + "\n" + reason, kCaptionMain);
        return false;
    }
    // Closed when the body is read or refused; a slice that stops early
    // keeps it for the next.
    bool keepOpen = false;
    struct CloseUnlessKept {
        ReadBodyDF3_cls& reader;
        const bool& keep;
        ~CloseUnlessKept()
        {
            if (!keep)
                reader.CloseFile();
        }
    } closer{*this, keepOpen};

    const uint64_t length = static_cast<uint64_t>(st.st_size);
    const uint64_t n = mpC->GetTrueTotalSize();
    bool is16 = false;
    if (length == kHeaderBytes + 2 * n)
        is16 = true;
    else if (length != kHeaderBytes + n) {
        MsgBox(parent, SizeInconsistencyText(path, length, *mpC), kCaptionMain);
        return false;
    }

    // The buffers were sized from the sizes at allocation; a header read
    // since then must still describe the same frame.
    unsigned int steps[3];
    mpC->GetDownSizeSteps(steps);
    bool consistent = static_cast<int64_t>(mpC->GetCurrentTotalSize()) == mpC->GetAllocatedCount();
    for (int a = 0; a < 3; ++a)
        consistent = consistent && mpC->GetCurrSize(a) == mpC->GetTrueSize(a) / steps[a];
    if (!consistent) {
        MsgBox(parent, _("File Size Inconsistency") + "\n" + path, kCaptionMain);
        return false;
    }

    bool ok;
    bool plain = steps[0] == 1 && steps[1] == 1 && steps[2] == 1;
    if (plain)
        ok = is16 ? Read16bit(force, fd) : Read8bit(force, fd);
    else
        ok = is16 ? Read16bitDownSize(force, fd) : Read8bitDownSize(force, fd);
    if (!ok) {
        MsgBox(parent, path + "\n" + _("read failed"), kCaptionMain);
        return false;
    }

    if (IsFinishConditionSatisfied()) {
        Finalize();
        mpC->SetDirty();
    } else {
        keepOpen = true;
    }
    return true;
}

bool ReadBodyDF3_cls::Read8bit(bool force, int fd)
{
    const uint64_t nz = mpC->GetCurrSize(2);
    const uint64_t layer = uint64_t(mpC->GetCurrSize(0)) * mpC->GetCurrSize(1);
    unsigned char* raw = mpC->GetPRaw();
    for (uint64_t z = mDone; z < nz;) {
        // Forced, the rest is one read straight into the voxels; a slice
        // reads one chunk.
        const uint64_t layers = force ? nz - z : std::min<uint64_t>(kChunk8, nz - z);
        if (!PreadFully(fd, raw + z * layer, layers * layer, kHeaderBytes + z * layer))
            return false;
        z += WholeChunks(layers, kChunk8);
        mDone = static_cast<unsigned int>(z);
        if (IsResumeConditionSatisfied(force))
            break;
    }
    return true;
}

bool ReadBodyDF3_cls::Read16bit(bool force, int fd)
{
    const uint64_t nz = mpC->GetCurrSize(2);
    const uint64_t layer = uint64_t(mpC->GetCurrSize(0)) * mpC->GetCurrSize(1);
    unsigned char* raw = mpC->GetPRaw();
    if (force && mDone < nz) {
        // The whole rest in one job: each piece reads its part of the file
        // into its thread's buffer and converts it while it is in the cache.
        const uint64_t z0 = mDone;
        if (!Read16bitPieces(fd, raw + z0 * layer, (nz - z0) * layer, kHeaderBytes + 2 * z0 * layer))
            return false;
        std::string report;
        for (uint64_t z = z0; z < nz; z += kChunk16) {
            const size_t c = static_cast<size_t>(std::min<uint64_t>(kChunk16, nz - z) * layer);
            Thread16bitTo8bit::Report(report, c / 2);
            Thread16bitTo8bit::Report(report, c - c / 2);
        }
        std::fwrite(report.data(), 1, report.size(), stdout);
        mDone = static_cast<unsigned int>(z0 + WholeChunks(nz - z0, kChunk16));
        return true;
    }
    std::unique_ptr<unsigned short[]> temp;
    size_t tempCount = 0;
    for (uint64_t z = mDone; z < nz;) {
        const size_t c = static_cast<size_t>(std::min<uint64_t>(kChunk16, nz - z) * layer);
        if (c > tempCount) {
            temp.reset(new (std::nothrow) unsigned short[c]);
            if (!temp)
                return false;
            tempCount = c;
        }
        if (!PreadFully(fd, reinterpret_cast<unsigned char*>(temp.get()), 2 * c, kHeaderBytes + 2 * z * layer))
            return false;

        unsigned char* dst = raw + z * layer;
        const size_t half = c / 2;
        const unsigned short* from = temp.get();
        // A small chunk is converted before a second thread would wake.
        MultiThreadCtrl_cls::RunPieces(2, 2, [&](unsigned int piece, int) {
            if (piece == 0)
                Thread16bitTo8bit::Run(half, from, dst);
            else
                Thread16bitTo8bit::Run(c - half, from + half, dst + half);
        }, static_cast<double>(c));

        z += kChunk16;
        mDone = static_cast<unsigned int>(z);
        if (IsResumeConditionSatisfied(force))
            break;
    }
    return true;
}

bool ReadBodyDF3_cls::Read16bitPieces(int fd, unsigned char* dst, uint64_t count, uint64_t offset)
{
    // 256 KiB of file bytes a piece: read and converted within the cache.
    constexpr uint64_t kPiece = uint64_t(1) << 17;
    const uint64_t pieces = (count + kPiece - 1) / kPiece;
    if (pieces == 0)
        return true;
    if (pieces > 0xFFFFFFFFu)
        return false;
    MultiThreadCtrl_cls pool;
    pool.InitializeThreadCtrl();
    std::atomic<bool> failed{false};
    MultiThreadCtrl_cls::RunPieces(pool.mThreadNum, static_cast<unsigned int>(pieces), [&](unsigned int piece, int) {
        if (failed.load(std::memory_order_relaxed))
            return;
        // Kept by each thread from frame to frame.
        thread_local std::unique_ptr<unsigned short[]> buffer;
        if (!buffer)
            buffer.reset(new (std::nothrow) unsigned short[kPiece]);
        const uint64_t first = piece * kPiece;
        const size_t c = static_cast<size_t>(std::min(kPiece, count - first));
        if (!buffer || !PreadFully(fd, reinterpret_cast<unsigned char*>(buffer.get()), 2 * c, offset + 2 * first)) {
            failed.store(true, std::memory_order_relaxed);
            return;
        }
        Thread16bitTo8bit::Convert(c, buffer.get(), dst + first);
    }, 4.0 * static_cast<double>(count));
    return !failed.load();
}

bool ReadBodyDF3_cls::Read8bitDownSize(bool force, int fd)
{
    return ReadDownSize(force, fd, 1);
}

bool ReadBodyDF3_cls::Read16bitDownSize(bool force, int fd)
{
    return ReadDownSize(force, fd, 2);
}

bool ReadBodyDF3_cls::ReadDownSize(bool force, int fd, unsigned int bytesPerVoxel)
{
    unsigned int steps[3];
    mpC->GetDownSizeSteps(steps);
    const uint64_t trueX = mpC->GetTrueSize(0);
    const uint64_t trueLayer = trueX * mpC->GetTrueSize(1) * bytesPerVoxel;
    const uint64_t cx = mpC->GetCurrSize(0), cy = mpC->GetCurrSize(1), cz = mpC->GetCurrSize(2);
    std::vector<unsigned char> layer;
    try {
        layer.resize(static_cast<size_t>(trueLayer));
    } catch (const std::bad_alloc&) {
        return false;
    }
    unsigned char* raw = mpC->GetPRaw();
    for (uint64_t i = mDone; i < cz; ++i) {
        if (!PreadFully(fd, layer.data(), layer.size(), kHeaderBytes + trueLayer * i * steps[2]))
            return false;
        unsigned char* dst = raw + i * cx * cy;
        for (uint64_t j = 0; j < cy; ++j) {
            const unsigned char* row = layer.data() + (j * steps[1] * trueX) * bytesPerVoxel;
            for (uint64_t k = 0; k < cx; ++k)
                *dst++ = row[k * steps[0] * bytesPerVoxel];
        }
        mDone = static_cast<unsigned int>(i + 1);
        if (IsResumeConditionSatisfied(force))
            break;
    }
    return true;
}

// --------------------------------------------------------- 16 to 8 bits

void Thread16bitTo8bit::Convert(size_t count, const unsigned short* src, unsigned char* dst)
{
    // The file's byte order is kept in memory: the first byte of each value
    // is its high byte.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(src);
    for (size_t i = 0; i < count; ++i)
        dst[i] = bytes[2 * i];
}

void Thread16bitTo8bit::Report(std::string& out, size_t count)
{
    constexpr size_t kReport = 100000;
    char line[64];
    for (size_t i = 0; i < count; i += kReport) {
        const int n = std::snprintf(line, sizeof line, "buffersize=%d, %d\n", static_cast<int>(count), static_cast<int>(i));
        out.append(line, static_cast<size_t>(std::max(0, n)));
    }
}

void Thread16bitTo8bit::Run(size_t count, const unsigned short* src, unsigned char* dst)
{
    Convert(count, src, dst);
    // The progress lines go out in one write, not one flush a line.
    std::string report;
    Report(report, count);
    std::fwrite(report.data(), 1, report.size(), stdout);
}

// ---------------------------------------------------------------- export

namespace {
} // namespace

bool ExportDF3_cls::OutputDF3(const wxString& path, const bool mirror[3])
{
    const wxString caption = _("Write Error");
    uint64_t in[3], out[3];
    for (int a = 0; a < 3; ++a) {
        in[a] = mpC->GetCurrSize(a);
        out[a] = in[a] * (mirror[a] ? 2 : 1);
    }
    if (out[0] > kMaxHeaderSize || out[1] > kMaxHeaderSize || out[2] > kMaxHeaderSize) {
        MsgBox(nullptr,
               path + "\n" +
                   wxString::Format(_("size %llu x %llu x %llu does not fit a DF3 header (32767 at most)"),
                                    static_cast<unsigned long long>(out[0]),
                                    static_cast<unsigned long long>(out[1]),
                                    static_cast<unsigned long long>(out[2])),
               caption);
        return false;
    }

    ExclusiveFile_cls file;
    const ExclusiveFile_cls::Result reserved = file.Reserve(path);
    // The system's reason, taken before anything else can change it.
    const wxString reserveError = wxSysErrorMsgStr(wxSysErrorCode());
    switch (reserved) {
    case ExclusiveFile_cls::kExists:
        MsgBox(nullptr, wxString::Format("%s %s", path, _("overwrite forbidden")), caption);
        return false;
    case ExclusiveFile_cls::kFailed:
        MsgBox(nullptr, wxString::Format("%s can not open", path) + "\n" + reserveError, caption);
        return false;
    case ExclusiveFile_cls::kCreated:
        break;
    }

    mpC->ProcessForExport();
    const unsigned char* voxels = mpC->GetPExportVoxels();
    const uint64_t count = in[0] * in[1] * in[2];
    int fd = file.OpenTemp();
    const wxString openError = fd < 0 ? "\n" + wxSysErrorMsgStr(wxSysErrorCode()) : wxString();
    if (fd < 0 || (count > 0 && !voxels)) {
        MsgBox(nullptr, wxString::Format("%s can not open", path) + openError, caption);
        return false;
    }

    unsigned char head[6];
    for (int a = 0; a < 3; ++a) {
        head[2 * a] = static_cast<unsigned char>(out[a] >> 8);
        head[2 * a + 1] = static_cast<unsigned char>(out[a] & 0xff);
    }
    bool ok = WriteAllBytes(fd, head, sizeof head);
    if (ok && !mirror[0] && !mirror[1] && !mirror[2]) {
        ok = WriteAllBytes(fd, voxels, static_cast<size_t>(count));
    } else if (ok) {
        // Along a mirrored axis of size n, output position p < n shows the
        // reflection n - 1 - p and p >= n the voxel p - n. One output layer
        // is built at a time.
        auto source = [&](int a, uint64_t p) { return !mirror[a] ? p : (p >= in[a] ? p - in[a] : in[a] - 1 - p); };
        std::vector<unsigned char> layer;
        try {
            layer.resize(static_cast<size_t>(out[0] * out[1]));
        } catch (const std::bad_alloc&) {
            ok = false;
            errno = ENOMEM;
        }
        std::vector<uint64_t> sx(static_cast<size_t>(out[0]));
        for (uint64_t x = 0; x < out[0]; ++x)
            sx[x] = source(0, x);
        for (uint64_t z = 0; ok && z < out[2]; ++z) {
            const uint64_t srcZ = source(2, z);
            unsigned char* dst = layer.data();
            for (uint64_t y = 0; y < out[1]; ++y) {
                const unsigned char* row = voxels + (source(1, y) + srcZ * in[1]) * in[0];
                for (uint64_t x = 0; x < out[0]; ++x)
                    *dst++ = row[sx[x]];
            }
            ok = WriteAllBytes(fd, layer.data(), layer.size());
        }
    }
    if (!ok || !file.Commit()) {
        // The system's reason (a full disk, a folder gone), taken before the
        // box can change it.
        const wxString reason = wxSysErrorMsgStr(wxSysErrorCode());
        MsgBox(nullptr, wxString::Format("%s save failed", path) + "\n" + reason, caption);
        return false;
    }
    return true;
}
