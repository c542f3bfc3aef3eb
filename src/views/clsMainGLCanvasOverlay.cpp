// What a view adds once the scene is on the back buffer: the axis triad in
// the lower left corner, the saving of the frame (snapshot, clipboard,
// image-sequence frame) and the information overlay. The order decides
// what a saved image holds: the navigator, but none of the overlay texts.
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/freeglut.h>

#include "animation/clsTimeCtrl.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/clsFilterCtrl.h"
#include "preview/clsFBO.h"
#include "preview/clsPreviewProperty.h"
#include "views/clsGLButton.h"
#include "gldraw/clsGLOBJ.h"
#include "views/clsMainGLCanvas.h"
#include "views/clsViewsSeam.h"
#include "volume/clsDF3.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsImageIO.h"
#include "volume/clsImgSequence.h"

namespace {
// Each text drawn is also appended to the record passed in. The callers below pass mVStrOverlay,
// which therefore lists the overlay texts in drawing order.
void DrawText2D(std::vector<wxString>& record, const wxString& text, int x, int y, int fromTop)
{
    record.push_back(text);
    GLOBJ::Strings2D::Draw(GLUT_BITMAP_HELVETICA_12, text.utf8_str().data(), x, y, fromTop);
}
} // namespace

// totalBytes is the size of one box, multiplied here by each count. With 2 MB per box, 8 boxes, 3
// of them with files and scanFiles on, the text starts "Box=3 6 MB (8 16 MB)"; with equal counts
// or no scan it is the short form with one pair.
wxString MainGLCanvas_cls::BoxCountText(int boxes, int boxesWithFiles, unsigned long long totalBytes, bool scanFiles,
                                        int width, int height)
{
    // Shifting to kilobytes before the product keeps it small, at the cost of less than 1 KB per
    // box: 5242880 bytes give 5120, times 3 is 15360, shifted again 15 MB. A negative count is
    // taken as 0, since the cast would turn it into a huge number.
    auto megabytes = [totalBytes](int n) {
        return ((totalBytes >> 10) * static_cast<unsigned long long>(n < 0 ? 0 : n)) >> 10;
    };
    wxString text;
    if (scanFiles && boxes != boxesWithFiles)
        text = wxString::Format("Box=%d %llu MB (%d %llu MB) ", boxesWithFiles, megabytes(boxesWithFiles), boxes,
                                megabytes(boxes));
    else
        text = wxString::Format("Box=%d %llu MB", boxes, megabytes(boxes));
    text += wxString::Format(" %d x %d pixels", width, height);
    return text;
}

wxString MainGLCanvas_cls::ViewLabelText(unsigned int panel, long frameMs, long mainMs)
{
    return wxString("View ") + wxString::Format("%u", panel) + wxString::Format(": %ld ms : %ld ms", frameMs, mainMs);
}

// Only notes the wish and asks for a redraw; ProcessSaveImage does the saving once that frame is
// drawn. The file is chosen first, so a cancelled dialog leaves no request behind.
void MainGLCanvas_cls::RequestSnapshot(bool clipboard)
{
    if (!clipboard) {
        // Points at the main window's own string, so the assignment below updates it there.
        // Without the hook or the window the dialog starts with an empty name and nothing is
        // remembered.
        wxString* lastFile = ViewsSeam_cls::mspFnLastImageFile != nullptr && mpCFrameMain != nullptr
                                 ? ViewsSeam_cls::mspFnLastImageFile(mpCFrameMain)
                                 : nullptr;
        if (!GCImgIO.SelectFile(lastFile != nullptr ? *lastFile : wxString(), this))
            return;
        if (lastFile != nullptr)
            *lastFile = GCImgIO.mStrChosen;
    }
    mbSaveRequest = true;
    // Overwrites the kind of a request still waiting: the latest call decides between file and
    // clipboard.
    mbClipboardRequest = clipboard;
    ForceNewDraw();
    Refresh(false);
}

// A null sequence switches both flags off. The pointer is used again in later frames, so the
// sequence must live as long as the recording.
void MainGLCanvas_cls::StartRecording(ImgSequence_cls* sequence)
{
    mpCImgSequence = sequence;
    mbSaveRequest = sequence != nullptr;
    mbRecording = sequence != nullptr;
    ForceNewDraw();
}

// Leaves mpCImgSequence set; its users in this file test mbRecording before they touch it. A
// snapshot still waiting is dropped too, as it shares mbSaveRequest.
void MainGLCanvas_cls::StopRecording()
{
    mbSaveRequest = false;
    mbRecording = false;
    ForceNewDraw();
}

// Renders the triad into a 256 x 256 buffer of its own, then lays that picture over the view. Only
// the camera's direction counts, not its place, so the triad keeps its size wherever the camera
// stands.
void MainGLCanvas_cls::ShowNavigator(const PositionAndDirection_cls& camera, int width, int height)
{
    // Made on first use and kept for the later frames.
    if (mpCFBONavigator == nullptr)
        mpCFBONavigator = new FBO_cls(256, 256);
    mpCFBONavigator->MakeFBO(true);
    // Without its buffer the triad's clear would wipe the view's own
    // picture (and every snapshot taken of it): no triad then.
    if (!mpCFBONavigator->IsMade())
        return;
    mpCFBONavigator->Begin(true);
    // Popped again before the buffer's End, so the clear colour, line width and switches set for
    // the triad do not reach the scene's drawing.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // Alpha 0 keeps the area around the axes transparent when DrawNavigatorImage blends the
    // picture over the scene.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    GLPerspective_cls projection(256, 256, 15.0, 0.003, 500.0);
    // Works on a copy, so the view's camera stays as it is. The copy stands 6 units back from the
    // origin against its front vector: a front of (0, 0, -1) gives the position (0, 0, 6).
    PositionAndDirection_cls local = camera;
    for (int k = 0; k < 3; ++k)
        local.mCPos.mPos[k] = -6.0 * camera.mCDir.mFront[k];
    local.SetAncPos(0.0, 0.0, 0.0);
    projection.SetViewportOnGL();
    projection.SetPerspectiveOnGL(&local);
    projection.SetModelOrProjectionViewOnGL(&local, GL_MODELVIEW);
    glLineWidth(5.0f);
    // Must follow the model-view setup, which it multiplies. Each axis then runs from -0.25 to
    // 0.75 in its own direction, which brings the triad nearer to the middle of the picture.
    glTranslated(-0.25, -0.25, -0.25);
    const float colours[3][4] = {{1.0f, 0.1f, 0.1f, 1.0f}, {0.1f, 1.0f, 0.1f, 1.0f}, {0.1f, 0.1f, 1.0f, 1.0f}};
    for (int axis = 0; axis < 3; ++axis) {
        glColor4fv(colours[axis]);
        glBegin(GL_LINES);
        glVertex3d(0.0, 0.0, 0.0);
        glVertex3d(axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0);
        glEnd();
        // The list is placed along its own z axis, so x and y need a turn first: 90 degrees about
        // y takes z to x, -90 about x takes z to y. The push and pop keep one axis's turn out of
        // the next.
        glPushMatrix();
        if (axis == 0)
            glRotated(90.0, 0.0, 1.0, 0.0);
        else if (axis == 1)
            glRotated(-90.0, 1.0, 0.0, 0.0);
        // The scale is given last and so acts first: the cone is shrunk, moved 0.8 along the axis,
        // then turned with it.
        glTranslated(0.0, 0.0, 0.8);
        glScaled(0.1, 0.1, 0.2);
        glCallList(displayListConeSimple);
        glPopMatrix();
    }
    glPopAttrib();
    mpCFBONavigator->End();
    DrawNavigatorImage(width, height);
}

// Uses the picture already in the texture and draws no axes anew, so the saving of the eyes can
// call it several times in one frame.
void MainGLCanvas_cls::DrawNavigatorImage(int width, int height)
{
    if (mpCFBONavigator == nullptr || !mpCFBONavigator->IsMade())
        return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(0, 0, width, height);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    mpCFBONavigator->mCTexture.DrawOnScreen2D(width, height, 64, 64, 8, 8, false);
    glPopAttrib();
}

// Saving reads the back buffer, so the eye's picture has to be put there first. The triad is added
// only when the cached picture was really redrawn; otherwise it would be laid over itself.
void MainGLCanvas_cls::ShowEyeForSaving(int eye)
{
    // The triad drawn this frame, over this eye as over the composed
    // picture; without the eye's cache the back buffer keeps that picture,
    // triad and all.
    if (mCRedrawPBO[eye].RedrawPBO(mWidth, mHeight, RedrawPBO_cls::REDRAW_PLAIN, false) && mCShowItems.mValue)
        DrawNavigatorImage(mWidth, mHeight);
}

// After the eyes are saved the back buffer holds the second one. This brings the composed picture
// back before the overlay goes on top.
void MainGLCanvas_cls::ShowStereoAfterSaving()
{
    if (RedrawCached(mWidth, mHeight) && mCShowItems.mValue)
        DrawNavigatorImage(mWidth, mHeight);
}

// The saving comes first and the recording marks after it, so a saved image never shows "Now
// Recording" or the frame box.
void MainGLCanvas_cls::ProcessSaveImage()
{
    const int width = mWidth;
    const int height = mHeight;
    // The main window remembers the last image file saved to.
    wxString* lastFile = ViewsSeam_cls::mspFnLastImageFile != nullptr && mpCFrameMain != nullptr
                             ? ViewsSeam_cls::mspFnLastImageFile(mpCFrameMain)
                             : nullptr;
    if (mbSaveRequest) {
        glReadBuffer(GL_BACK);
        const bool stereo = IsStereo();
        // A running recording goes before a snapshot. This branch leaves mbSaveRequest set, so the
        // next frame is saved as well, until StopRecording clears it.
        if (mbRecording && mpCImgSequence != nullptr) {
            TimeCtrl_cls* time = GetPTimeCtrl();
            const int k = time != nullptr ? time->GetOffsetForImgSeq() : 0;
            // The eye mark is 0 for a single picture, 1 and 2 for a stereo pair. In stereo the
            // first eye is saved here and the second by the shared call below.
            int eye = 0;
            if (stereo) {
                ShowEyeForSaving(0);
                mpCImgSequence->SaveImageFromGL(&GCImgIO, width, height, k, 1);
                ShowEyeForSaving(1);
                eye = 2;
            }
            // A failed first eye ends the recording; the second is not tried.
            if (mpCImgSequence->mbRecording) {
                mpCImgSequence->SaveImageFromGL(&GCImgIO, width, height, k, eye);
                // One step per frame, not per image: both eyes are saved with the same k before
                // the sequence moves on.
                mpCImgSequence->Increment(k);
                // The sequence's pattern, not this frame's name: the next
                // recording is offered the same series (a name with its
                // eye mark would give a pattern that marks every name
                // twice).
                if (lastFile != nullptr)
                    *lastFile = mpCImgSequence->mCFileSequence.GetFormat();
            }
            if (stereo)
                ShowStereoAfterSaving();
            // The sequence's own flag decides when the recording is over; the view only follows
            // it.
            if (!mpCImgSequence->mbRecording)
                StopRecording();
        } else {
            // Cleared here so that one request saves one frame.
            mbSaveRequest = false;
            if (mbClipboardRequest) {
                // The clipboard takes the back buffer as it stands, in stereo the composed picture
                // and not the single eyes.
                GCImgIO.CopyImageFromGLToClipboard(width, height, 0, 0);
            } else {
                // The file was chosen when the snapshot was asked for.
                if (stereo) {
                    ShowEyeForSaving(0);
                    GCImgIO.SetFilenameStereo(1);
                    GCImgIO.SaveImageFromGL(width, height);
                    ShowEyeForSaving(1);
                    // Sets the name for the second eye; the common save below then writes it.
                    // Without stereo that save is the only one and the name stays as chosen.
                    GCImgIO.SetFilenameStereo(2);
                }
                GCImgIO.SaveImageFromGL(width, height);
                if (stereo)
                    ShowStereoAfterSaving();
            }
            mbClipboardRequest = false;
        }
    }
    // Tested again because the saving above may just have ended the recording.
    if (mbRecording && mpCImgSequence != nullptr) {
        glColor4f(1.0f, 0.4f, 0.4f, 1.0f);
        mpCImgSequence->RenderFrameBoxInRender(width, height, mCGLPerspective);
        DrawText2D(mVStrOverlay, "@ Now Recording...", 5, height - 34, 1);
    }
    if (mbRecordingIso) {
        glColor4f(1.0f, 0.4f, 0.4f, 1.0f);
        DrawText2D(mVStrOverlay, "@ Now Recording Isosurface...", 5, height - 34, 1);
        // One mesh file per drawn frame.
        if (ViewsSeam_cls::mspFnExportIsosurface != nullptr && mpCFrameMain != nullptr)
            ViewsSeam_cls::mspFnExportIsosurface(mpCFrameMain);
    }
}

// Adds a line unless the same whole line is there already. The newline put in front of both makes
// the match start at a line's beginning: "bc" is not taken for present in "abc". Each note counts
// as one line when ShowInformation places the block, so it should hold no line break.
void MainGLCanvas_cls::AddNote(const wxString& note)
{
    const wxString line = note + wxT("\n");
    if ((wxT("\n") + mStrMessage).Contains(wxT("\n") + line))
        return;
    mStrMessage += line;
    ++mMessageCount;
}

void MainGLCanvas_cls::ShowInformation(int width, int height, bool, int, std::vector<DrawingBlock_cls>* blocks)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    const char* axisNames[3][2] = {{"+x", "-x"}, {"+y", "-y"}, {"+z", "-z"}};
    if (mCShowGrid.mValue && mCGridShowTag.mValue) {
        glColor4f(0.4f, 0.4f, 0.4f, 1.0f);
        for (int a = 0; a < 3; ++a) {
            if (!mbAxisLabel[a])
                continue;
            for (int e = 0; e < 2; ++e) {
                // Two entries per axis, plus before minus: "-y" has a = 1 and e = 1 and so reads
                // entry 3.
                const double* p = mAxisLabelPos[2 * a + e];
                DrawText2D(mVStrOverlay, axisNames[a][e], static_cast<int>(p[0]) + 1, static_cast<int>(p[1]) + 1, 0);
            }
        }
    }
    // During a recording only the axis names are drawn. This early way out has to pop the
    // attributes itself; notes stay waiting and the stop watch runs on.
    if (mbRecording) {
        glPopAttrib();
        return;
    }
    if (mCShowOtherCam.mValue) {
        glColor4f(0.6f, 0.1f, 0.1f, 1.0f);
        // Counts only the views that exist, up to 4, and also indexes mOtherCamLabelPos. The code
        // filling those positions must skip null views in the same way, or the labels move to the
        // wrong camera.
        unsigned label = 0;
        for (MainGLCanvas_cls* other : mVpCOtherCanvas) {
            if (other == nullptr || label >= 4)
                continue;
            const double* p = mOtherCamLabelPos[label];
            DrawText2D(mVStrOverlay, "cam " + wxString::Format("%u", label), static_cast<int>(p[0]) + 24,
                       static_cast<int>(p[1]) + 4, 0);
            ++label;
        }
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (mCShowItems.mValue) {
        int e = 0;
        int f = 0;
        if (blocks != nullptr) {
            // The tag set is static, shared by all blocks. It is emptied before each pass so that
            // the second count does not start with the tags of the first.
            DrawingBlock_cls::msVSAlreadyCountedTag.clear();
            for (DrawingBlock_cls& block : *blocks)
                e += static_cast<int>(block.GetBoxNumber(false));
            DrawingBlock_cls::msVSAlreadyCountedTag.clear();
            for (DrawingBlock_cls& block : *blocks)
                f += static_cast<int>(block.GetBoxNumber(true));
        }
        DF3SeqCtrl_cls* slots = GetPDF3SeqCtrl();
        const unsigned long long total = slots != nullptr ? slots->GetCurrentTotalSizeAllChannel() : 0;
        TreeBoxRule_cls* rules = GetPTreeBoxRule();
        const bool scan = rules != nullptr && rules->mCScanFile.mValue;
        DrawText2D(mVStrOverlay, BoxCountText(e, f, total, scan, width, height), 5, 5, 1);
        if (slots != nullptr) {
            const wxString size = wxString::Format("%d x %d x %d ", slots->GetCurrentSizeOf1Data(0, 0),
                                                   slots->GetCurrentSizeOf1Data(1, 0),
                                                   slots->GetCurrentSizeOf1Data(2, 0));
            // Right-aligned by a rough 6 pixels per character: "256 x 256 x 256 " has 16
            // characters and starts at width - 96.
            DrawText2D(mVStrOverlay, size, width - 6 * static_cast<int>(size.length()), 5, 1);
        }
        glColor4f(1.0f, 0.4f, 0.4f, 1.0f);
        // The views draw their own chain (the first slot's), whichever slot is
        // active.
        FilterCtrl_cls* chain = slots != nullptr ? slots->GetPFilterCtrl(0) : nullptr;
        const bool rgba = DF3_cls::mspCProperty != nullptr && DF3_cls::mspCProperty->GetTextureType() == 2;
        if (chain != nullptr && chain->GetVolumeColorType() == 10 && !rgba) {
            AddNote("*NOTE* preview with current txture format is pseudo-color. Use RGBA-Mode");
        }
        if (slots != nullptr && slots->DoesFilterExistInAllDF3(14)) {
            AddNote("*NOTE* Differential object is experimental. Display of other object breaks down.");
        }
        // The start moves 16 pixels for each note, height - 48 for one and height - 64 for two,
        // which keeps the block clear of the view label at height - 17.
        if (!mStrMessage.empty())
            DrawText2D(mVStrOverlay, mStrMessage, 5, height - (mMessageCount + 2) * 16, 1);
        // Notes last for one drawing; whoever wants one to stay must add it again each frame. Text
        // and count are reset together, since the count places the text.
        mStrMessage.clear();
        mMessageCount = 0;
        if (GpCurrentGLPanel == this)
            glColor4f(0.3f, 0.8f, 0.3f, 1.0f);
        else
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        const long mainMs = ViewsSeam_cls::mspFnStopWatchMs != nullptr && mpCFrameMain != nullptr
                                ? ViewsSeam_cls::mspFnStopWatchMs(mpCFrameMain)
                                : 0;
        // The view's time is what has passed since its watch was last started; the restart follows
        // at once, so the next label covers the time from here.
        DrawText2D(mVStrOverlay, ViewLabelText(mPanelNumber, mCStopWatch.Time(), mainMs), 5, height - 17, 1);
        mCStopWatch.Start(0);
        // The buttons are static, shared by all views, so only the current view shows the name of
        // the one under the pointer.
        if (GpCurrentGLPanel == this) {
            wxString label;
            if (msCGLBTNTrans.mbHover)
                label += "Translate(G)";
            if (msCGLBTNScale.mbHover)
                label += "Scaling(S)";
            if (msCGLBTNRot.mbHover)
                label += "Rotation(R)";
            if (!label.empty()) {
                glColor4f(0.3f, 0.8f, 0.3f, 1.0f);
                DrawText2D(mVStrOverlay, label, width - 160, height - 17, 1);
            }
        }
    }
    glPopAttrib();
}
