/*
 * Fills a frame's voxels from numbered image files, one file per z layer, and writes a frame out
 * again as grey images. ReadHeaderInfo has to come first: it counts the layers and sets the true
 * sizes against which CopyLayer checks each image. MainProcess then reads the body, either layer
 * by layer with mDone as the place to go on from, or in one go on threads. Both ways build file
 * names from GetPattern plus the index offset and end in CopyLayer. The export takes its voxels
 * from the frame and reserves each file name before writing it.
 */
#include "volume/fileio/clsReadBodyImgSeq.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "widgets/clsPreference.h"
#include "base/clsByteOutputStream.h"
#include "base/clsFatal.h"
#include "base/clsFileSequence.h"
#include "base/clsFilename.h"
#include "base/clsMsgBox.h"
#include "base/clsMultiThreadCtrl.h"
#include "volume/clsDF3.h"
#include "volume/clsDF3Sequence.h"
#include "volume/fileio/clsExclusiveFile.h"
#include "volume/fileio/clsReadBodyDF3.h"

// While this is null, GetThreadCount gives 1 and MainProcess leaves the preference alone.
Preference_cls* ReadBodyImgSeq_cls::mspCPreferenceLink = nullptr;
int ReadBodyImgSeq_cls::msCPUCount = 0;

namespace {
// Layer counting stops here whatever the files say.
constexpr int kMaxLayers = 1 << 20;
// How far past a missing layer the reader looks for later ones.
constexpr int kGapLookAhead = 64;

bool CanOpenForReading(const wxString& path) { return FilenameWX_cls::CanOpenForReading(path); }

bool LoadImage(wxImage& image, const wxString& name, int type, wxString* reason)
{
    return FilenameWX_cls::LoadImage(image, name, type, reason);
}
} // namespace

// Only the text after the last dot decides: "stack.01.png" is a PNG. BMP, PNG and TIFF match in
// all-lower or all-upper spelling, JPEG in any mix of cases.
int ReadBodyImgSeq_cls::GetBitmapType(const wxString& path)
{
    size_t dot = path.rfind('.');
    if (dot == wxString::npos)
        return wxBITMAP_TYPE_INVALID;
    wxString ext = path.Mid(dot);
    if (ext == ".bmp" || ext == ".BMP")
        return wxBITMAP_TYPE_BMP;
    if (ext == ".png" || ext == ".PNG")
        return wxBITMAP_TYPE_PNG;
    if (ext == ".tif" || ext == ".tiff" || ext == ".TIF" || ext == ".TIFF")
        return wxBITMAP_TYPE_TIFF;
    // The stack export writes JPEG layers too, under any spelling the JPEG
    // handler takes: they read back as a stack.
    const wxString lower = FilenameWX_cls::ExtensionLower(path);
    if (lower == ".jpg" || lower == ".jpeg" || lower == ".jpe")
        return wxBITMAP_TYPE_JPEG;
    return wxBITMAP_TYPE_INVALID;
}

FileSequenceWX_cls ReadBodyImgSeq_cls::GetPattern() const
{
    // Without a separate format, the frame's own path serves as the pattern.
    const wxString& format = mpC->GetFilePathFormat();
    return FileSequenceWX_cls(format.empty() ? mpC->GetFilePathWXStr() : format);
}

// The last thread takes the remainder: 10 layers on 3 threads give [0,3), [3,6) and [6,10). With
// fewer layers than threads p is 0, so 2 layers on 3 threads all go to the last one. threads must
// be at least 1, as it is the divisor.
void ReadBodyImgSeq_cls::GetThreadRange(int sizeZ, int threads, int i, int* first, int* end)
{
    const int p = sizeZ / threads;
    *first = i * p;
    *end = i == threads - 1 ? sizeZ : (i + 1) * p;
}

int ReadBodyImgSeq_cls::GetThreadCount()
{
    if (!mspCPreferenceLink || !mspCPreferenceLink->mCMultiThreadImgRead.mValue)
        return 1;
    unsigned int t = mspCPreferenceLink->mCThreadNumImgRead.mValue;
    // A preference of 0 becomes 1 and a preference of 8 becomes 3.
    return static_cast<int>(std::max(1u, std::min<unsigned int>(t, kMaxThreads)));
}

// ---------------------------------------------------------------- header

bool ReadBodyImgSeq_cls::ReadHeaderInfo(wxWindow* parent)
{
    FileSequenceWX_cls pattern = GetPattern();
    const int b = GetIndexOffset();
    int n = 0;
    wxString previous;
    // Files are only opened here, not decoded, so a damaged layer is still counted and shows up in
    // the body read. With files at offsets b to b + 4, n ends at 5.
    while (n < kMaxLayers) {
        wxString name = pattern.GetModifiedWXStr(b + n, 0, true);
        // A name without a number field names the same file for every layer.
        if (n > 0 && name == previous)
            break;
        if (!CanOpenForReading(name))
            break;
        previous = name;
        ++n;
    }
    // A layer missing in the middle of the stack (a later number is there)
    // would show part of the volume as if it were whole: the frame is
    // refused, naming the missing file.
    if (n > 0 && previous != pattern.GetModifiedWXStr(b + n, 0, true)) {
        // Offset b + n has just failed to open, so the search starts one further. With n = 5 it
        // tries b + 6 to b + 69.
        for (int k = n + 1; k <= n + kGapLookAhead && k < kMaxLayers; ++k) {
            if (CanOpenForReading(pattern.GetModifiedWXStr(b + k, 0, true))) {
                MsgBox(parent,
                       pattern.GetModifiedWXStr(b + n, 0, true) + "\n" +
                           _("This layer of the image stack is missing, while later layers are there: the "
                             "stack is not read."),
                       _("read error Header Info Image"));
                return false;
            }
        }
    }
    mpC->SetTrueSize(2, static_cast<unsigned int>(n));

    // Any index will do here, since only the extension of the name is looked at.
    const int type = GetBitmapType(pattern.GetModifiedWXStr(0, 0, true));
    wxImage image;
    wxString reason;
    if (!LoadImage(image, mpC->GetFilePathWXStr(), type, &reason)) {
        MsgBox(parent, mpC->GetFilePathWXStr() + _("can not open") + "\n" + reason, _("read error Header Info Image"));
        return false;
    }
    // Width and height of the frame's own file become the measure for the whole stack; CopyLayer
    // refuses a layer that differs.
    mpC->SetTrueSize(0, static_cast<unsigned int>(image.GetWidth()));
    mpC->SetTrueSize(1, static_cast<unsigned int>(image.GetHeight()));
    return true;
}

// ------------------------------------------------------------------ body

bool ReadBodyImgSeq_cls::CopyLayer(const wxImage& image, unsigned int z, wxString* reason) const
{
    // This refusal sets no reason, so the error message then shows the file name alone.
    if (!mpC->GetPRaw() || z >= mpC->GetCurrSize(2))
        return false;
    // The comparison uses the true size, not the current one, because the files keep their full
    // size when the frame is read in reduced form. The copy loop relies on it to stay inside the
    // image data.
    if (static_cast<unsigned int>(image.GetWidth()) != mpC->GetTrueSize(0) ||
        static_cast<unsigned int>(image.GetHeight()) != mpC->GetTrueSize(1)) {
        if (reason != nullptr)
            *reason = wxString::Format(_("This layer is %d x %d pixels; the first layer of the stack (%s) is %u x %u."),
                                       image.GetWidth(), image.GetHeight(), mpC->GetFilePathWXStr(),
                                       mpC->GetTrueSize(0), mpC->GetTrueSize(1));
        return false;
    }
    unsigned int steps[3];
    mpC->GetDownSizeSteps(steps);
    const size_t width = image.GetWidth();
    const size_t cx = mpC->GetCurrSize(0), cy = mpC->GetCurrSize(1);
    const unsigned char* data = image.GetData();
    // Layers lie one after another, cx * cy bytes each. Threads that work on different layers
    // therefore write to separate parts of the buffer and need no lock.
    unsigned char* dst = mpC->GetPRaw() + size_t(z) * cx * cy;
    for (size_t j = 0; j < cy; ++j) {
        // wxImage keeps three bytes per pixel, so mChannel has to be 0, 1 or 2. With width 100,
        // steps of 2 and channel 1, j = 3 starts at byte 3 * 600 + 1 = 1801, and k = 4 adds 24:
        // the green byte of pixel (8, 6).
        const unsigned char* row = data + 3 * (j * steps[1] * width) + mChannel;
        for (size_t k = 0; k < cx; ++k)
            *dst++ = row[3 * k * steps[0]];
    }
    return true;
}

void ReadBodyImgSeq_cls::ShowLoadError(const wxString& name, const wxString& reason, wxWindow* parent) const
{
    MsgBox(parent, name + _("can not open") + (reason.empty() ? wxString() : "\n" + reason), _("read error thread"));
}

bool ReadBodyImgSeq_cls::ReadImg1Layer(int z, int b) { return ReadLayerFromFile(z, z + b); }

bool ReadBodyImgSeq_cls::ReadImg1LayerDownsized(int z, int b)
{
    unsigned int steps[3];
    mpC->GetDownSizeSteps(steps);
    // The step applies to the layer number but not to the offset: with b = 1 and a step of 4,
    // layer 2 comes from file offset 9.
    return ReadLayerFromFile(z, b + z * static_cast<int>(steps[2]));
}

bool ReadBodyImgSeq_cls::ReadLayerFromFile(int z, int fileOffset)
{
    FileSequenceWX_cls pattern = GetPattern();
    const wxString name = pattern.GetModifiedWXStr(fileOffset, 0, true);
    const int type = GetBitmapType(name);
    if (type == wxBITMAP_TYPE_INVALID)
        return false;
    wxImage image;
    wxString reason;
    // CopyLayer runs only after a successful load, and both fill the same reason text, so one
    // message serves both failures.
    if (!LoadImage(image, name, type, &reason) || !CopyLayer(image, static_cast<unsigned int>(z), &reason)) {
        ShowLoadError(name, reason, nullptr);
        return false;
    }
    return true;
}

// Reads the whole stack from layer 0, whatever mDone says, and takes no account of down-size
// steps. MainProcess calls it for full-size frames only.
bool ReadBodyImgSeq_cls::ReadImgWithThreads(wxWindow*, int b, int threads)
{
    FileSequenceWX_cls pattern = GetPattern();
    const int type = GetBitmapType(pattern.GetModifiedWXStr(0, 0, true));
    const int sizeZ = static_cast<int>(mpC->GetCurrSize(2));
    // The limit also protects the two arrays below, which have kMaxThreads slots and are indexed
    // by piece number.
    threads = std::max(1, std::min(threads, kMaxThreads));

    // Each piece is one thread's range of layers; a failed layer stops its
    // piece and keeps the file's name.
    std::wstring failed[kMaxThreads];
    // Each piece writes only to its own slot, so the pieces need no lock. The slots are read after
    // RunPieces, which therefore must not return before all pieces are done.
    std::wstring why[kMaxThreads];
    MultiThreadCtrl_cls::RunPieces(threads, static_cast<unsigned int>(threads), [&](unsigned int i, int) {
        int first, end;
        GetThreadRange(sizeZ, threads, static_cast<int>(i), &first, &end);
        // Each piece builds its names from a copy of its own instead of sharing one pattern
        // object.
        FileSequenceWX_cls names(pattern);
        for (int z = first; z < end; ++z) {
            const wxString name = names.GetModifiedWXStr(z + b, 0, true);
            wxImage image;
            wxString reason;
            if (!LoadImage(image, name, type, &reason) || !CopyLayer(image, static_cast<unsigned int>(z), &reason)) {
                failed[i] = name.ToStdWstring();
                why[i] = reason.ToStdWstring();
                break;
            }
        }
    });
    // Messages wait until here because wx windows belong to the main thread. If several pieces
    // failed, only the one with the lowest layers is reported.
    for (int i = 0; i < threads; ++i) {
        if (!failed[i].empty()) {
            ShowLoadError(wxString(failed[i]), wxString(why[i]), nullptr);
            return false;
        }
    }
    return true;
}

bool ReadBodyImgSeq_cls::MainProcess(bool force, wxWindow* parent)
{
    if (msCPUCount == 0)
        msCPUCount = std::max(1, wxThread::GetCPUCount());
    // The preference itself is lowered, not just a local value: 8 threads on 4 processors become
    // 4, which GetThreadCount then cuts to 3.
    if (mspCPreferenceLink && mspCPreferenceLink->mCThreadNumImgRead.mValue > static_cast<unsigned>(msCPUCount))
        mspCPreferenceLink->mCThreadNumImgRead.mValue = static_cast<unsigned>(msCPUCount);

    const unsigned int sizeZ = mpC->GetCurrSize(2);
    Initialize(sizeZ);
    mpC->SetDataAge(10);
    // CopyLayer writes straight into the frame's buffer, so it has to exist before the first layer
    // is read.
    BTH_ASSERT(mpC->IsAllocated(), "mpC->IsAllocated() == 1");

    unsigned int steps[3];
    mpC->GetDownSizeSteps(steps);
    const int b = GetIndexOffset();
    // Only a full-size frame may go to the threads, since their file number is simply z + b.
    if (steps[0] == 1 && steps[1] == 1 && steps[2] == 1) {
        for (unsigned int z = mDone; z < sizeZ;) {
            // Asked again for each layer, so a changed preference takes effect in the middle of a
            // read.
            const int threads = GetThreadCount();
            if (threads >= 2) {
                if (!ReadImgWithThreads(parent, b, threads))
                    return false;
                // The threads have read everything in this one call, so there is nothing to
                // resume.
                mDone = sizeZ;
                break;
            }
            if (!ReadImg1Layer(static_cast<int>(z), b))
                return false;
            // mDone moves on only after the layer is in the buffer; after an error it still points
            // at the layer that failed.
            mDone = ++z;
            // Tested after a layer, so each slice with work left gets at least one layer further
            // before it gives control back.
            if (IsResumeConditionSatisfied(force))
                break;
        }
    } else {
        for (unsigned int z = mDone; z < sizeZ;) {
            if (!ReadImg1LayerDownsized(static_cast<int>(z), b))
                return false;
            mDone = ++z;
            if (IsResumeConditionSatisfied(force))
                break;
        }
    }
    // A pause between layers also comes through here, so the closing steps depend on this test and
    // not on the end of the loop.
    if (IsFinishConditionSatisfied()) {
        Finalize();
        mpC->SetDirty();
    }
    return true;
}

// ---------------------------------------------------------------- export

bool ExportIMGSeq_cls::OutputIMGSeq(const FileSequenceWX_cls& names, wxStatusBar* bar)
{
    const wxString caption = _("Write Error");
    const unsigned int cx = mpC->GetCurrSize(0), cy = mpC->GetCurrSize(1), cz = mpC->GetCurrSize(2);
    // Has to come before the voxel pointer is fetched, as the pointer is to the data prepared for
    // export.
    mpC->ProcessForExport();
    const unsigned char* voxels = mpC->GetPExportVoxels();
    // A null pointer is accepted only when there are no voxels. The 64-bit product matters: 2048 *
    // 2048 * 2048 would wrap to 0 in 32 bits and let a null pointer through.
    if (!voxels && uint64_t(cx) * cy * cz > 0)
        return false;
    FileSequenceWX_cls pattern(names);
    for (unsigned int z = 0; z < cz; ++z) {
        const wxString name = pattern.GetModifiedWXStr(static_cast<int>(z), 0, true);
        ExclusiveFile_cls file;
        // The name is reserved before any encoding work. When a layer is refused, the ones written
        // before it stay on disk.
        const ExclusiveFile_cls::Result reserved = file.Reserve(name);
        if (reserved == ExclusiveFile_cls::kExists) {
            MsgBox(nullptr, name + _("overwrite forbidden"), caption);
            return false;
        }
        // The system's reason, taken before anything else can change it.
        wxString reason = reserved == ExclusiveFile_cls::kFailed ? wxSysErrorMsgStr(wxSysErrorCode()) : wxString();

        // The pixels are left uncleared because the loop below sets every one of them.
        wxImage image(static_cast<int>(cx), static_cast<int>(cy), false);
        unsigned char* rgb = image.GetData();
        const unsigned char* layer = voxels + size_t(z) * cx * cy;
        // All three channels get the same value, so a losslessly stored layer reads back the same
        // through any channel.
        for (size_t i = 0; i < size_t(cx) * cy; ++i)
            rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = layer[i];

        bool ok = false;
        if (reserved == ExclusiveFile_cls::kCreated) {
            // The image is made in memory and written with every write
            // checked: the image writers take no notice of a full disk, and
            // a cut file would be named as a whole one.
            wxLogNull quiet;
            // The format follows the extension as the snapshot writer's does.
            wxImageHandler* handler = FilenameWX_cls::GetImageHandlerOfPath(name);
            ByteOutputStream_cls encoded;
            if (handler == nullptr) {
                reason = _("No image format has this file name's extension.");
            } else if (!image.SaveFile(encoded, handler->GetType()) || !encoded.IsOk()) {
                reason = _("The image could not be encoded.");
            } else {
                const int fd = file.OpenTemp();
                const std::string& bytes = encoded.GetBytes();
                // The order counts: Commit is reached only when the temporary file was opened and
                // every byte was written.
                ok = fd >= 0 && WriteAllBytes(fd, bytes.data(), bytes.size()) && file.Commit();
                if (!ok)
                    reason = wxSysErrorMsgStr(wxSysErrorCode());
            }
        }
        if (!ok) {
            MsgBox(nullptr, wxString::Format("%s save failed", name) + "\n" + reason, caption);
            return false;
        }
        if (bar) {
            bar->SetStatusText(wxString::Format("export %d/%d", static_cast<int>(z), static_cast<int>(cz)), 0);
            // The loop does not return to the event loop between layers, so Update is needed to
            // paint the text at once.
            bar->Refresh();
            bar->Update();
        }
    }
    return true;
}
