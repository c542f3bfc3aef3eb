// The one image writer of the program: snapshots, stereo pairs, clipboard
// copies and the numbered images of an image sequence are saved through it,
// as are the height-field images of scene objects. Encoding and writing run
// on save threads, up to four at a time in a ring of four slots, so that
// the views keep drawing. Each save thread reports its result back to the
// GUI thread when it ends; a failed save is reported there (one message
// naming the path, or the failure handler the caller gave).
#pragma once

#include <atomic>
#include <functional>

#include <wx/string.h>

#include "base/clsMultiThreadCtrl.h"

class ImageIO_cls;
class wxWindow;

// One save: an RGB buffer (rows bottom-up, as GL delivers them) written to
// a file whose extension picks the format (".png" added when there is none).
class ThreadSave_cls : public MultiThreadThread_cls {
public:
    ThreadSave_cls();
    ~ThreadSave_cls() override;

    // Stores the work; without data a w x h x 3 buffer is allocated (owned),
    // with data the buffer (malloc'ed) passes to the thread when owned.
    void SetParameters(ImageIO_cls* owner, int w, int h, const wxString& path, unsigned char* data, bool owned);
    unsigned char* GetBuffer() const { return mpData; }

    // The encoding and writing, without a thread: true when the file is in
    // place; otherwise why not, in the user's words, in error. Written
    // beside the target and renamed, so that an existing file is never left
    // half-written.
    static bool SaveRGB(const unsigned char* data, int w, int h, const wxString& path, int quality,
                        wxString* error = nullptr);
    static wxString WithExtension(const wxString& path);

    // 0 running, 1 written, 2 failed. The thread sets the reason of a
    // failure before the result, so a reader who saw 2 finds it.
    std::atomic<int> mResult{0};
    wxString mStrPath;
    wxString mStrError;
    std::function<void(const wxString&, const wxString&)> mFuncFailed;

protected:
    ExitCode Entry() override;

private:
    ImageIO_cls* mpOwner = nullptr;
    unsigned char* mpData = nullptr;
    bool mbOwned = false;
    int mWidth = 0;
    int mHeight = 0;
    int mQuality = 80;
};

class ImageIO_cls {
public:
    static constexpr int kDefaultJpegQuality = 80;
    static constexpr int kMinJpegQuality = 2;
    static constexpr int kMaxJpegQuality = 100;
    static constexpr int kSlotNum = 4;
    // The file types a snapshot or an image sequence can be saved as.
    static const char* const kImageWildcard;

    ImageIO_cls();
    ~ImageIO_cls();
    ImageIO_cls(const ImageIO_cls&) = delete;
    ImageIO_cls& operator=(const ImageIO_cls&) = delete;

    // Saves an RGB buffer (malloc'ed; the writer frees it).
    bool SaveImageFromData(int w, int h, const wxString& path, unsigned char* data);
    // Saves the GL frame region (0, 0, w, h) to the chosen path.
    bool SaveImageFromGL(int w, int h);
    // Saves the GL frame region (x, y, w, h) to path. The width is rounded
    // down to a multiple of 8; below 8 nothing is saved and the user is
    // told. The caller's GL context must be current with its read buffer
    // chosen.
    bool SaveImageFromGL(int w, int h, const wxString& path, int x, int y);
    // Puts the GL frame region on the clipboard; a failure is reported.
    bool CopyImageFromGLToClipboard(int w, int h, int x, int y);
    // Asks for the snapshot file name; true when one was confirmed.
    bool SelectFile(const wxString& initialPath, wxWindow* parent);
    // Marks the chosen path for eye 1 (left, "L") or 2 (right, "R").
    void SetFilenameStereo(int eye);
    static wxString StereoName(const wxString& path, int eye);
    // The width a GL save writes: rounded down to a multiple of 8.
    static int SavedWidth(int w) { return w - w % 8; }

    // The next save's failure goes to this handler, with the path and the
    // reason, instead of the default message (the image-sequence output
    // stops its recording by it).
    void SetFailureHandler(std::function<void(const wxString&, const wxString&)> handler)
    {
        mFuncFailed = std::move(handler);
    }
    // Waits for every running save and reports its result. The application
    // calls it on its way out, before wx shuts down.
    void JoinAll();
    // Joins the save threads that have ended and reports their results.
    void CollectFinished();
    bool IsSlotRunning(int i) const { return i >= 0 && i < kSlotNum && mpThread[i] != nullptr; }
    // The message a failed save shows (through the modal seam): the path
    // and, when known, why.
    static void ReportFailure(const wxString& path, const wxString& reason = wxString());
    static wxString FailureText(const wxString& path, const wxString& reason);

    int mJpegQuality = kDefaultJpegQuality;
    int mRingIndex = 0;
    wxString mStrLastSaved;
    wxString mStrChosen;
    int mFailureCount = 0;

private:
    bool StartSave(ThreadSave_cls* thread, int w, int h, const wxString& path, unsigned char* data, bool gl, int x,
                   int y);
    void Finish(int slot);

    ThreadSave_cls* mpThread[kSlotNum] = {nullptr, nullptr, nullptr, nullptr};
    std::function<void(const wxString&, const wxString&)> mFuncFailed;
};

extern ImageIO_cls GCImgIO;
