/*
 * Runs the recording of a frame sequence into numbered image files and holds the state that the
 * dialog edits and shows. RequestStart validates pattern and size, sends the begin command to the
 * parent window and raises mbRecording. Each painted frame then goes through SaveImageFromGL, and
 * Increment moves the counter on once that frame is complete. A failure ends the run through
 * AbortWithMessage and OutputFinish, and EndReport judges the result from the same counters. The
 * dialog may be absent, so calls into it are made only after a null test.
 */
#include "volume/clsImgSequence.h"

#include <GL/gl.h>

#include <wx/intl.h>
#include <wx/utils.h>

#include "animation/clsPositionAndDirection.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsMsgBox.h"
#include "animation/clsGLPerspective.h"
#include "volume/clsImageIO.h"
#include "volume/clsImgSequenceGUI.h"

// The file pattern is set before InitGUI because the dialog's constructor reads the controller's
// size and binds its form to the controller's fields.
ImgSequence_cls::ImgSequence_cls(wxWindow* parent, TimeCtrl_cls* time) : mpParent(parent), mpCTimeCtrl(time)
{
    SetToDefault();
    SetDefaultPath(wxGetCwd() + "/Preview%04d.png");
    mStopWatch.Start(0);
    if (parent != nullptr)
        InitGUI(parent);
}

ImgSequence_cls::~ImgSequence_cls()
{
    // A dialog that outlives the controller must lose its back pointer, or its own destructor
    // would write into the destroyed controller.
    if (mpCGUI != nullptr)
        mpCGUI->mpCOwner = nullptr;
}

void ImgSequence_cls::InitGUI(wxWindow* parent)
{
    mpCGUI = new ImgSequenceGUI_cls(this, parent, mPosition, mSize);
    SetPDialog(mpCGUI);
}

void ImgSequence_cls::UpdateItems(bool force)
{
    if (mpCGUI != nullptr)
        mpCGUI->UpdateForm(force);
}

void ImgSequence_cls::SetToDefault()
{
    mCInitNum.SetItem("ImgSequenceInitNum=", "0");
}

void ImgSequence_cls::SetGeom(int w, int h, float, bool alsoOutput)
{
    mPreviewWidth = w;
    mPreviewHeight = h;
    if (alsoOutput) {
        mOutputWidth = w;
        mOutputHeight = h;
    }
    // The sizes are stored even while the dialog is hidden; only the refresh of its fields is
    // skipped.
    if (!IsGUIShownOnScreen())
        return;
    if (alsoOutput)
        UpdateItems(true);
    else if (mpCGUI != nullptr)
        mpCGUI->UpdatePreview();
}

void ImgSequence_cls::SetDefaultPath(const wxString& path)
{
    // An empty path or "NONE" keeps the pattern already in use.
    if (path.empty() || path == "NONE")
        return;
    mCFileSequence.Set(path);
    // The pattern exists twice: mStrPattern is the text the form edits, mCFileSequence its parsed
    // form. RequestStart parses the text again to bring the two together.
    mStrPattern = mCFileSequence.GetFormat();
}

// Clears the traces of the previous run. RequestStart does not do this itself, and with an old
// count of 50 left standing, frames 0 to 49 would be taken as already saved.
void ImgSequence_cls::InitializeOutputState()
{
    mOutputCount = 0;
    mSkippedCount = 0;
    mbFailed = false;
    mStopWatch.Start(0);
}

// Centres the output in the view: 1024 x 768 in a view of 1920 x 1080 gives the offsets 448 and
// 156. An output larger than the view would give negative offsets, so SaveImageFromGL tests
// FitsInView first.
void ImgSequence_cls::CalcOffset(int viewW, int viewH)
{
    mOffsetX = (viewW - mOutputWidth) / 2;
    mOffsetY = (viewH - mOutputHeight) / 2;
}

bool ImgSequence_cls::FitsInView(int viewW, int viewH) const
{
    return mOutputWidth > 0 && mOutputHeight > 0 && mOutputWidth <= viewW && mOutputHeight <= viewH;
}

wxString ImgSequence_cls::SizeRefusal(int viewW, int viewH) const
{
    // A size of 0 fits any view: it holds no picture.
    if (mOutputWidth <= 0 || mOutputHeight <= 0)
        return wxString::Format(_("The output size %d x %d holds no pixel: give a width and a height of 1 or more."),
                                mOutputWidth, mOutputHeight);
    return wxString::Format(_("The output size %d x %d does not fit into the view of %d x %d pixels."), mOutputWidth,
                            mOutputHeight, viewW, viewH);
}

wxString ImgSequence_cls::GetWXStrModifiedFilename() const
{
    // The file number is the frame counter plus the initial number: frame 12 with an initial
    // number of 100 is written as number 112.
    return mCFileSequence.GetModifiedWXStr(mOutputCount + mCInitNum.mValue, mLastEye, true);
}

bool ImgSequence_cls::SaveImageFromGL(ImageIO_cls* io, int viewW, int viewH, int frame, int eye)
{
    // A frame drawn again (playback repeats it) is saved once; in stereo both
    // eyes of a frame come before the count moves on.
    if (frame < mOutputCount)
        return true;
    // The time went on without this view's paint of the frames between
    // (moved by the user): they stay missing, and this frame keeps its own
    // number instead of taking theirs, which every later frame would then
    // write again.
    if (frame > mOutputCount) {
        // With the counter at 10 and frame 13 arriving, frames 10, 11 and 12 are counted as
        // skipped and the counter jumps to 13.
        mSkippedCount += frame - mOutputCount;
        mOutputCount = frame;
    }
    // A view that shrank below the output would be read outside its frame.
    if (!FitsInView(viewW, viewH)) {
        AbortWithMessage(SizeRefusal(viewW, viewH));
        return false;
    }
    // Set before the name is built, because GetWXStrModifiedFilename reads the eye from this
    // field.
    mLastEye = eye;
    CalcOffset(viewW, viewH);
    const wxString name = GetWXStrModifiedFilename();
    // If the handler has already reported the failure, the recording flag is down, and the
    // AbortWithMessage call after a false result shows no second box.
    io->SetFailureHandler([this](const wxString& path, const wxString& reason) {
        AbortWithMessage(ImageIO_cls::FailureText(path, reason));
    });
    const bool ok = io->SaveImageFromGL(mOutputWidth, mOutputHeight, name, mOffsetX, mOffsetY);
    if (!ok)
        AbortWithMessage(ImageIO_cls::FailureText(name, wxString()));
    UpdateGauge();
    return ok;
}

bool ImgSequence_cls::RequestStart()
{
    mCFileSequence.Set(mStrPattern);
    // A negative digit count means that the pattern has no number field, so the frames could not
    // get different names.
    if (mCFileSequence.mDigitNum < 0) {
        if (!MsgBoxYesno(mpParent, _("Sequence Format error").wc_str(),
                         _("Not Sequence. Append 4-digit tag ?").wc_str()))
            return false;
        mCFileSequence.AppendDefaultSequenceTag();
        mStrPattern = mCFileSequence.GetFormat();
        UpdateItems(true);
    }
    // Tested here against the preview size, which SetGeom keeps up to date. SaveImageFromGL
    // repeats the test for each new frame with the size it is given, since the view may shrink
    // during the recording.
    if (!FitsInView(mPreviewWidth, mPreviewHeight)) {
        MsgBox(mpParent, SizeRefusal(mPreviewWidth, mPreviewHeight), _("Image Sequcnce Output"));
        return false;
    }
    if (mpParent != nullptr)
        SendMenuEvent(mpParent, ID_MENU_BEGIN);
    mbRecording = true;
    return true;
}

void ImgSequence_cls::Increment(int frame)
{
    // Only the frame at the counter moves it. A second call for the same frame finds the counter
    // one ahead and changes nothing.
    if (frame == mOutputCount)
        ++mOutputCount;
}

wxString ImgSequence_cls::EndReport(bool* complete) const
{
    *complete = !mbFailed && mSkippedCount == 0 && mOutputCount > 0;
    // A failure outranks the other causes. If frames 0 to 9 and 13 were recorded, the counter ends
    // at 14 with 3 skipped, which reports 11 images written and 3 frames without one.
    if (*complete)
        return _("Image sequence output finished.");
    if (mbFailed)
        return _("Image sequence output stopped: not every frame could be saved.");
    if (mOutputCount == 0)
        return _("Image sequence output stopped: no image was written.");
    return wxString::Format(_("Image sequence output is incomplete: %d images were written, %d frames have none."),
                            mOutputCount - mSkippedCount, mSkippedCount);
}

void ImgSequence_cls::AbortWithMessage(const wxString& message)
{
    // Set before the early return, so that a save failing after the recording has ended still
    // keeps EndReport from calling it complete.
    mbFailed = true;
    // Saves still in flight may fail after the first: one message is enough.
    if (!mbRecording)
        return;
    if (mpParent != nullptr)
        SendMenuEvent(mpParent, ID_MENU_STOP);
    // Lowers mbRecording before the box opens; a further failure arriving meanwhile then returns
    // early above.
    OutputFinish();
    // Found inside a view's paint, the message is shown once the paint is
    // over (the modal seam puts it off).
    MsgBox(nullptr, message, _("Image Sequcnce Output"));
}

void ImgSequence_cls::OutputFinish()
{
    mbRecording = false;
    if (mpCGUI != nullptr)
        mpCGUI->ShowFinished();
    // Stored before the status event goes out, so that its receiver reads the final value.
    GOutputPercentage = 100;
    if (mpParent != nullptr)
        SendMenuEvent(mpParent, ID_MENU_STATUS);
}

void ImgSequence_cls::UpdateGauge()
{
    if (!mbRecording) {
        if (mpCGUI != nullptr)
            mpCGUI->SetGauge(0, false);
        return;
    }
    const double p = mpCTimeCtrl != nullptr ? mpCTimeCtrl->GetPercentage() : 0.0;
    GOutputPercentage = static_cast<int>(p);
    if (mpCGUI != nullptr)
        mpCGUI->SetGauge(GOutputPercentage.load(), true);
    // The time estimate appears once 0.1 percent is reached or more than 2999 ms have passed,
    // whichever comes first.
    if (p >= 0.1 || mStopWatch.Time() > 2999) {
        mStrExpectedTime = wxString::Format("%d", static_cast<int>(p)) + "% : " + GetStrCurrentLapseTime() +
                           " : expected finish time = " + GetStrExpectedFinishTime(p);
        if (mpCGUI != nullptr)
            mpCGUI->SetExpectedTime(mStrExpectedTime);
        if (mpParent != nullptr)
            SendMenuEvent(mpParent, ID_MENU_STATUS);
    }
}

void ImgSequence_cls::RenderFrameBoxInRender(int viewW, int viewH, const GLPerspective_cls& perspective)
{
    if (viewW <= 0 || viewH <= 0)
        return;
    // Both matrix stacks are pushed here and popped at the end, so the scene's matrices survive;
    // GL_MODELVIEW is the current mode on return.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // A copy is switched to parallel projection, which leaves the caller's perspective untouched.
    GLPerspective_cls ortho = perspective;
    ortho.SetPerspective(false);
    ortho.SetWindowSize(viewW, viewH);
    PositionAndDirection_cls camera(0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 1.0, 0.0, -1.0, 0.0, 0.0);
    camera.SetAncPos(0.0, 0.0, 0.0);
    ortho.SetViewportOnGL();
    ortho.SetPerspectiveOnGL(&camera);
    ortho.SetModelOrProjectionViewOnGL(&camera, GL_MODELVIEW);
    const double aspect = static_cast<double>(viewW) / viewH;
    const double sx = static_cast<double>(mOutputWidth) / viewW;
    const double sy = static_cast<double>(mOutputHeight) / viewH;
    // Saves the enable flags, so glPopAttrib undoes the three glDisable calls below.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_LINE_LOOP);
    // The view counts as 1 unit high and aspect units wide. An output of 960 x 540 in a view of
    // 1920 x 1080 puts the corners at about 0.444 and 0.25 to either side of the centre.
    glVertex3d(-0.5 * aspect * sx, -0.5 * sy, 0.0);
    glVertex3d(0.5 * aspect * sx, -0.5 * sy, 0.0);
    glVertex3d(0.5 * aspect * sx, 0.5 * sy, 0.0);
    glVertex3d(-0.5 * aspect * sx, 0.5 * sy, 0.0);
    glEnd();
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
