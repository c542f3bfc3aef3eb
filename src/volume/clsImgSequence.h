// Image-sequence output: while the scene plays, every drawn frame of the
// recording view is saved through the image writer under the next name of
// a numbered file pattern, cut to the output size around the view's
// centre. One controller, owned by the application controller; its dialog
// is "Image Sequcnce Output".
#pragma once

#include <atomic>

#include <wx/string.h>

#include "base/clsConfItem.h"
#include "base/clsExpectTime.h"
#include "base/clsFileSequence.h"
#include "widgets/clsDialogControl.h"
#include "widgets/clsWidgetCommon.h"

class GLPerspective_cls;
class ImageIO_cls;
class ImgSequenceGUI_cls;
class TimeCtrl_cls;
class wxWindow;

// Percentage of the running image or isosurface output shown in the status
// bar (the main window's); 100 when none runs.
extern std::atomic<int> GOutputPercentage;

class ImgSequence_cls : public DialogControl_cls, public ExpectTime_cls, public WidgetCommon_cls {
public:
    static constexpr int ID_MENU_BEGIN = 6020;
    static constexpr int ID_MENU_STOP = 6022;
    static constexpr int ID_MENU_STATUS = 6106;

    explicit ImgSequence_cls(wxWindow* parent, TimeCtrl_cls* time = nullptr);
    ~ImgSequence_cls() override;

    void InitGUI(wxWindow* parent) override;
    void UpdateItems(bool force) override;

    void SetToDefault();
    void SetGeom(int w, int h, float angle, bool alsoOutput);
    void SetDefaultPath(const wxString& path);
    void InitializeOutputState();
    // Saves the centred region of one frame for one eye; a frame already
    // recorded (below the counter, same eye) is not saved again. Frame k of
    // the recording is always file k: a frame ahead of the counter (the
    // time was moved on while recording) leaves the numbers in between
    // without a file, never two frames on one file.
    bool SaveImageFromGL(ImageIO_cls* io, int viewW, int viewH, int frame, int eye);
    void Increment(int frame);
    // What the recording that just ended wrote, for the box that ends it:
    // "Image sequence output finished." only when every frame up to the
    // last one recorded has its image and nothing failed; complete tells
    // which.
    wxString EndReport(bool* complete) const;
    void UpdateGauge();
    void RenderFrameBoxInRender(int viewW, int viewH, const GLPerspective_cls& perspective);
    void CalcOffset(int viewW, int viewH);
    wxString GetWXStrModifiedFilename() const;
    // The output fits into a view of this size: no read outside the frame.
    bool FitsInView(int viewW, int viewH) const;
    // Why the output cannot be taken from a view of this size.
    wxString SizeRefusal(int viewW, int viewH) const;
    // The Render button's start: the pattern is parsed again, a pattern
    // without number field is offered the 4-digit tag, an output larger
    // than the view is refused; then the main window is asked to begin.
    // True when the recording started.
    bool RequestStart();
    // Ends a recording from outside the dialog (stop of playback, a failed
    // image, a view too small): the dialog's button returns to "Render Anim".
    void OutputFinish();
    // Stops the recording with one message (the first failure only).
    void AbortWithMessage(const wxString& message);

    ImgSequenceGUI_cls* mpCGUI = nullptr;
    wxWindow* mpParent = nullptr;
    TimeCtrl_cls* mpCTimeCtrl = nullptr;
    FileSequenceWX_cls mCFileSequence;
    wxString mStrPattern;
    ConfItemINT_cls mCInitNum;
    int mOutputCount = 0;
    // Frames of this recording left without an image (passed over), and
    // whether it stopped on a failure (a save, a view too small).
    int mSkippedCount = 0;
    bool mbFailed = false;
    int mLastEye = 0;
    bool mbRecording = false;
    int mPreviewWidth = 640;
    int mPreviewHeight = 480;
    float mPreviewAngle = 45.0f;
    int mOutputWidth = 640;
    int mOutputHeight = 480;
    int mOffsetX = 0;
    int mOffsetY = 0;
    wxString mStrExpectedTime;
};
