// Reading a volume frame from a stack of numbered images (one image per z
// layer, one colour channel), and writing a frame as grey images.
#pragma once

#include <atomic>
#include <string>

#include <wx/string.h>
#include <wx/thread.h>

#include "volume/clsResumableProgress.h"

class DF3_cls;
class FileSequenceWX_cls;
class Preference_cls;
class wxImage;
class wxStatusBar;
class wxWindow;

// Reads the layers of a frame's image stack in idle-time slices, or all at
// once on worker threads.
class ReadBodyImgSeq_cls : public ResumableProgress_cls {
public:
    // At most this many reader threads.
    static constexpr int kMaxThreads = 3;

    void InitializeMember(DF3_cls* frame) { mpC = frame; }
    static void InitializeStaticMembers(Preference_cls* preferences) { mspCPreferenceLink = preferences; }

    // wx bitmap type by extension: BMP, PNG, TIFF, else wxBITMAP_TYPE_INVALID.
    static int GetBitmapType(const wxString& path);
    // Counts the layers and reads the image size.
    bool ReadHeaderInfo(wxWindow* parent);
    // One slice of the body read (with force, the whole rest); false only on
    // an error.
    bool MainProcess(bool force, wxWindow* parent);
    bool ReadImg1Layer(int z, int b);
    bool ReadImg1LayerDownsized(int z, int b);
    bool ReadImgWithThreads(wxWindow* parent, int b, int threads);

    void SetChannel(int channel) { mChannel = channel; }
    int GetChannel() const { return mChannel; }
    // Layer ranges of the threaded read: thread i of t reads [first, end).
    static void GetThreadRange(int sizeZ, int threads, int i, int* first, int* end);
    // The thread count the body read uses with the current preferences
    // (1 when threaded reading is off).
    static int GetThreadCount();

    // Copies one channel of an image into a layer of the frame; false (and
    // nothing copied) when the image is not of the frame's layer size.
    bool CopyLayer(const wxImage& image, unsigned int z, wxString* reason = nullptr) const;
    // The pattern of the frame's layer files.
    FileSequenceWX_cls GetPattern() const;
    // The index offset of the layer files: the second number of the
    // sequence the frame belongs to.
    void SetIndexOffset(int offset) { mIndexOffset = offset; }
    int GetIndexOffset() const { return mIndexOffset; }

    DF3_cls* mpC = nullptr;
    static Preference_cls* mspCPreferenceLink;

private:
    // Reads the pattern's file at the given offset into layer z.
    bool ReadLayerFromFile(int z, int fileOffset);
    void ShowLoadError(const wxString& name, const wxString& reason, wxWindow* parent) const;
    int mChannel = 0;
    int mIndexOffset = 0;
    // The processor count, asked once (0 until then).
    static int msCPUCount;
};

// Writes a frame as one grey image per z layer.
class ExportIMGSeq_cls {
public:
    explicit ExportIMGSeq_cls(DF3_cls* frame) : mpC(frame) {}
    // True when all layers were written; stops at the first layer that
    // exists already or cannot be saved.
    bool OutputIMGSeq(const FileSequenceWX_cls& names, wxStatusBar* bar);

private:
    DF3_cls* mpC;
};
