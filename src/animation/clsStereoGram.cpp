/*
 * Derives the camera offsets, yaw angles, colour masks and focus distance of stereo pictures from
 * a few settings, keeps those settings in the project text, and runs the dialog that edits them.
 * The dialog's rows are bound straight to the controller's members, and its static hooks reach the
 * controller through one static pointer. UpdateItems evaluates the key-framed eye distance at the
 * scene time into a value buffer. The offset and pose methods read that buffer as it stands, so an
 * evaluation for the wanted time has to come before them. Posted menu commands make the main
 * window follow a change.
 */
#include "animation/clsStereoGram.h"

#include <GL/gl.h>

#include <cmath>
#include <limits>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsPositionAndDirection.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsMsgBox.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "base/clsBlockMarker.h"
#include "base/clsMyVector.h"
#include "base/clsReadRefusals.h"
#include "gldraw/clsGLOBJ.h"

StereoGram_cls::StereoGram_cls() : mCDistanceOfEyes(1, L"DistanceOfEyes")
{
    SetToDefault();
    const double distance = 0.1;
    // The eye distance is a key-framed parameter and not in the item list, so it gets its default
    // here. SetToDefault never touches it.
    mCDistanceOfEyes.ExecCommandInitSet(&distance);
}

StereoGram_cls::~StereoGram_cls()
{
    // The dialog's form is bound to the settings: it goes first.
    delete mpCGUI;
    mpCGUI = nullptr;
    mpCDialog = nullptr;
}

void StereoGram_cls::SetToDefault()
{
    // Emptied first because the dialog's default button runs this again: the four items would
    // otherwise be listed a second time.
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCStereogramType, wxT("StereogramType="), wxT("0"));
    mCConfItemList.Add(&mCStereogramEye, wxT("StereogramEye="), wxT("0"));
    mCConfItemList.Add(&mCToeInAngle, wxT("StereoGramToeInAngle="), wxT("0.5"));
    mCConfItemList.Add(&mCPitchAngle, wxT("StereoGramPitchAngle="), wxT("0"));
    // The ranges match the dialog's lists: three stereo types, 0 to 2, and six eye entries, 0 to
    // 5. An added list entry needs its range widened here too.
    mCStereogramType.SetReadRange(0, 2);
    mCStereogramEye.SetReadRange(0, 5);
    // The toe-in angle from a project is used as it stands (the dialog's
    // field offers 0 to 45); a text that is no number keeps the angle held.
}

void StereoGram_cls::InitGUI(wxWindow* parent)
{
    // A second call keeps the dialog that exists, with its bound rows, and ignores the new parent.
    if (mpCGUI != nullptr)
        return;
    mpCGUI = new StereoGramGUI_cls(this, parent, mCRect.GetPosition(), mCRect.GetSize());
    SetPDialog(mpCGUI);
}

void StereoGram_cls::UpdateItems(bool force)
{
    // Without a clock the start of the scene, time 0, is used. The call below also refreshes the
    // buffer that the dialog's distance row shows, so it has to come before the fields are
    // updated.
    const double t = mpCTimeCtrl != nullptr ? mpCTimeCtrl->GetDoubleIndex(-1) : 0.0;
    // The dialog shows a number: 0 stands for eyes that never meet, and so
    // does a distance beyond what the field holds.
    const double focus = GetDistanceToFocus(t);
    // The comparison is false for infinity, so parallel eyes end at 0 here, and a double too large
    // for a float never reaches the cast.
    mStereoFocus = std::fabs(focus) <= static_cast<double>(std::numeric_limits<float>::max())
                       ? static_cast<float>(focus)
                       : 0.0f;
    if (mpCGUI != nullptr && mpCGUI->mpCMNumMainParam != nullptr) {
        mpCGUI->mpCMNumMainParam->UpdateValuesAll(force);
        mpCGUI->FollowTypeAndEye();
    }
}

void StereoGram_cls::PostMenuCommand(int id) const
{
    // The event is queued, not handled here: wxWidgets takes ownership of it and the handler runs
    // later from the event loop, after the calling hook has returned. Without a sink no event is
    // made.
    if (mpCEventSink != nullptr)
        wxQueueEvent(mpCEventSink, new wxCommandEvent(wxEVT_MENU, id));
}

namespace {

const wchar_t* const kStereoMarker = L"--StereoGram";

} // namespace

wxString StereoGram_cls::Serialize()
{
    // The eye distance's block has to follow the marker at once, because ReadStrLine looks for it
    // in the stream right after the marker line. The four single lines carry their own keys.
    wxString text = wxString(kStereoMarker) + wxT("\n");
    text += mCDistanceOfEyes.Serialize();
    text += mCStereogramType.Serialize();
    text += mCStereogramEye.Serialize();
    text += mCToeInAngle.Serialize();
    text += mCPitchAngle.Serialize();
    return text;
}

void StereoGram_cls::ReadStrLine(std::wistream& stream, const std::wstring& line)
{
    if (BlockMarker_cls::IsLine(line, kStereoMarker)) {
        // A block that lost its eye distance takes no other line for it:
        // that line is read as what it is, and the header is listed.
        const std::wistream::pos_type after = ReadRefusals_cls::PositionOf(stream);
        // The stream position is taken before this attempt, so that a refusal is listed with the
        // place where the block was expected.
        if (!mCDistanceOfEyes.ReadOwnBlock(stream))
            ReadRefusals_cls::Refuse(line + L" (no \"Parameter_" + mCDistanceOfEyes.mStrName.ToStdWstring() +
                                         L"\" block after it)",
                                     after);
    }
    mCStereogramType.ReadStrLine(line);
    mCStereogramEye.ReadStrLine(line);
    mCToeInAngle.ReadStrLine(line);
    mCPitchAngle.ReadStrLine(line);
}

unsigned int StereoGram_cls::ChosenEye(int eye) const
{
    // Only -1 stands for the setting. Every other value is taken as an eye number without a range
    // check.
    return eye == -1 ? mCStereogramEye.mValue : static_cast<unsigned int>(eye);
}

double StereoGram_cls::GetDistanceToFocus(double t)
{
    const double distance = mCDistanceOfEyes.GetPInterpolatedValue(t, 0.0)[0];
    const double tangent = std::tan(MyVector::DegToRad(mCToeInAngle.mValue));
    // Half the eye distance is the short side of a right triangle whose angle is the toe-in. With
    // distance 0.1 and 0.5 degrees this is 0.05 / 0.008727, about 5.73. A zero tangent skips the
    // division, and the test below also turns a quotient that overflowed into infinity.
    const double focus = tangent != 0.0 ? 0.5 * distance / tangent : 0.0;
    if (tangent == 0.0 || !std::isfinite(focus))
        return std::numeric_limits<double>::infinity();
    return focus;
}

double StereoGram_cls::GetDomePitchAngle() const
{
    return mCPitchAngle.mValue;
}

double StereoGram_cls::GetOffsetRight(int eye) const
{
    const unsigned int e = ChosenEye(eye);
    // Reads the distance of the last evaluation. With 0.1 in the buffer eye 1 gives -0.1 and eye 2
    // gives 0.1; the caller halves it, so the cameras end up 0.1 apart.
    const double distance = mCDistanceOfEyes.mpCurrentValue[0];
    if (e == 0)
        return 0.0;
    return e == 1 ? -distance : distance;
}

double StereoGram_cls::GetStereogramYawAngle(int eye) const
{
    const unsigned int e = ChosenEye(eye);
    // The stereo type 0 is not tested here: with stereo off, an eye other than 0 still gets the
    // toe-in angle, so the caller decides whether to use it.
    if (e == 0 || mCStereogramType.mValue == 1)
        return 0.0;
    return e == 2 ? -mCToeInAngle.mValue : mCToeInAngle.mValue;
}

void StereoGram_cls::ModifyByStereogram(PositionAndDirection_cls* pose, int eye) const
{
    if (pose == nullptr || mCStereogramType.mValue == 0)
        return;
    const unsigned int e = ChosenEye(eye);
    const double distance = mCDistanceOfEyes.mpCurrentValue[0];
    // Each eye moves by half the distance from the centre pose: with 0.1, eye 1 goes -0.05 and eye
    // 2 +0.05 along the side vector. Any other eye stays in the middle.
    const double shift = e == 1 ? -0.5 * distance : (e == 2 ? 0.5 * distance : 0.0);
    for (int k = 0; k < 3; ++k)
        pose->mCPos.mPos[k] += shift * pose->mCDir.mSide[k];
    double yaw = 0.0;
    if (mCStereogramType.mValue != 1 && e != 0)
        yaw = e == 2 ? -mCToeInAngle.mValue : mCToeInAngle.mValue;
    // The turn comes after the move, so that the shift runs along the side vector of the unturned
    // pose. The other way round the two eyes would no longer lie on one line through the centre.
    pose->mCDir.RotateYPR(yaw, 0.0, 0.0);
}

void StereoGram_cls::GetColorMask(int pass, bool* rgba) const
{
    // Swapping the pass number up front exchanges the two images for both colour schemes below. It
    // relies on pass being 0 or 1.
    if (mbFlip)
        pass = 1 - pass;
    for (int k = 0; k < 4; ++k)
        rgba[k] = true;
    if (mCStereogramType.mValue == 0)
        return;
    // The two passes split the colour channels between them, so the second image leaves the first
    // one's channels alone: red against green and blue here, red and green against blue for eye 5.
    // Alpha stays on in both. The array needs room for four values.
    if (mCStereogramEye.mValue == 4) {
        rgba[0] = pass == 0;
        rgba[1] = rgba[2] = pass != 0;
    } else if (mCStereogramEye.mValue == 5) {
        rgba[0] = rgba[1] = pass == 0;
        rgba[2] = pass != 0;
    }
}

void StereoGram_cls::SetColorMaskBegin(int pass) const
{
    bool m[4];
    GetColorMask(pass, m);
    // The mask stays in the GL state and also limits glClear, so each call needs SetColorMaskEnd
    // once the picture is drawn.
    glColorMask(m[0], m[1], m[2], m[3]);
}

void StereoGram_cls::SetColorMaskEnd()
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void StereoGram_cls::DrawFocus(PositionAndDirection_cls pose, double t, double size)
{
    if (mCStereogramType.mValue != 2 || mCStereogramEye.mValue == 0 || !mCDistanceOfEyes.mCVisible.mValue)
        return;
    // This evaluates the eye distance at t, so the shared value buffer holds the distance of that
    // time afterwards.
    const double d = GetDistanceToFocus(t);
    // Parallel eyes have no focus to mark.
    if (!std::isfinite(d))
        return;
    glPushMatrix();
    // The marker sits at the focus distance along the front vector of the given pose and is scaled
    // to 3 percent of size: a size of 10 gives a factor of 0.3.
    glTranslated(pose.mCPos.mPos[0] + d * pose.mCDir.mFront[0], pose.mCPos.mPos[1] + d * pose.mCDir.mFront[1],
                 pose.mCPos.mPos[2] + d * pose.mCDir.mFront[2]);
    glScaled(0.03 * size, 0.03 * size, 0.03 * size);
    GLOBJ::Object::Draw(3);
    glPopMatrix();
}

// ---------------------------------------------------------------------------
// the dialog

StereoGram_cls* StereoGramGUI_cls::mspCParent = nullptr;

wxBEGIN_EVENT_TABLE(StereoGramGUI_cls, wxDialogEXKey)
    EVT_BUTTON(StereoGramGUI_cls::ID_DEFAULT, StereoGramGUI_cls::OnButtonDefault)
    EVT_BUTTON(StereoGramGUI_cls::ID_CLOSE, StereoGramGUI_cls::OnButtonClose)
wxEND_EVENT_TABLE()

StereoGramGUI_cls::StereoGramGUI_cls(StereoGram_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                                     const wxSize& size)
    : wxDialogEXKey(parent, -1, _("Stereogram Configure"), pos, size, wxT("wxART_CAMERA"), wxDEFAULT_DIALOG_STYLE,
                    wxT("dialogBox"))
{
    // Set before anything else, since building the rows and choosing the visible ones both read
    // the controller from this pointer. Being static, it serves one controller at a time.
    mspCParent = ctrl;
    SetCloseButtonID(ID_CLOSE);
    SetScreenRectPos(&ctrl->mCRect);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetMNumMainParam(sizer);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(1);
    buttons->Add(new wxButton(this, ID_DEFAULT, _("Set to Defalt")), 0, wxALL, 2);
    auto* close = new wxButton(this, ID_CLOSE, "Close");
    buttons->Add(close, 0, wxALL, 2);
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Fit();
    close->SetFocus();
    // Comes last because it needs the row indices and the sizer. The controller's mpCGUI is not
    // assigned yet at this point.
    HideAndShowItems();
}

StereoGramGUI_cls::~StereoGramGUI_cls()
{
    if (IsModal())
        EndModal(wxID_CANCEL);
    StereoGram_cls* ctrl = mspCParent;
    // Clears the controller's pointers when the parent window deletes the dialog first, so that
    // the controller's destructor does not delete it again. A dialog that is not the registered
    // one leaves them alone.
    if (ctrl != nullptr && ctrl->mpCGUI == this) {
        ctrl->mpCGUI = nullptr;
        ctrl->SetPDialog(nullptr);
    }
}

void StereoGramGUI_cls::SetMNumMainParam(wxBoxSizer* sizer)
{
    StereoGram_cls* ctrl = mspCParent;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNumMainParam, this, 0);
    form->mLabelWidth = 140;
    form->mListWidth = 120;
    mAStrType[0] = _("0: Monogram");
    mAStrType[1] = "1: Off-Axis";
    mAStrType[2] = "2: Toe-In";
    const wxString eyes[6] = {_("No Parallax"), _("LEFT"), _("RIGHT"), _("LINE BY LINE"), _("RED-CYAN"),
                              _("YELLOW-BLUE")};
    for (int i = 0; i < 6; ++i)
        mAStrEye[i] = eyes[i];
    // Both lists edit unsigned settings; the list writes them as int.
    form->CombinePointerList(reinterpret_cast<int*>(&ctrl->mCStereogramType.mValue), 3, mAStrType, _("Stereogram"));
    // The index is kept because HideAndShowItems addresses rows by it. The type row needs none, as
    // it is always shown.
    mIdxEye = form->CombinePointerList(reinterpret_cast<int*>(&ctrl->mCStereogramEye.mValue), 6, mAStrEye,
                                       _("Eye (Cam0)"));
    mIdxToeIn = form->CombinePointer(3, &ctrl->mCToeInAngle.mValue, _("Toe-In Angle"));
    form->SetRange(0, 45);
    // Bound to the evaluated value, not to a key. A typed distance lasts only until the next
    // evaluation unless FuncHookAssign turns it into a key.
    mIdxDistance = form->CombinePointer(3, &ctrl->mCDistanceOfEyes.mpCurrentValue[0], _("Parallax Distance"));
    mIdxFocus = form->CombinePointer(2, &ctrl->mStereoFocus, _("Distance to Focus"), false);
    mIdxFlip = form->CombinePointer(4, &ctrl->mbFlip, _("Flip Stereo"));
    form->mPaddingWidth = 320;
    form->FinishSetting(sizer, true);
    form->SetFuncHook(FuncHookAssign, 4, -1, nullptr);
    form->SetFuncHook(FuncHookAssign, 2, -1, nullptr);
    form->SetFuncHook(FuncHookList, 0, -1, nullptr);
}

void StereoGramGUI_cls::HideAndShowItems()
{
    StereoGram_cls* ctrl = mspCParent;
    MultiNumericalInputsPanel_cls* form = mpCMNumMainParam;
    if (ctrl == nullptr || form == nullptr)
        return;
    const unsigned int type = ctrl->mCStereogramType.mValue;
    const unsigned int eye = ctrl->mCStereogramEye.mValue;
    // Noted for FollowTypeAndEye, which compares against this pair and so skips the layout while
    // nothing changed.
    mShownType = type;
    mShownEye = eye;
    form->ShowItem(static_cast<unsigned>(mIdxEye), type != 0);
    form->ShowItem(static_cast<unsigned>(mIdxToeIn), type == 2 && eye != 0);
    form->ShowItem(static_cast<unsigned>(mIdxFocus), type == 2 && eye != 0);
    form->ShowItem(static_cast<unsigned>(mIdxDistance), type != 0 && eye != 0);
    // Swapping makes sense only where one picture holds both eyes, entries 3 to 5. Type 1 with eye
    // 4, for example, shows eye, distance and flip, but neither toe-in nor focus.
    form->ShowItem(static_cast<unsigned>(mIdxFlip), type != 0 && eye >= 3 && eye <= 5);
    form->Layout();
    ResizeDialog();
}

void StereoGramGUI_cls::FollowTypeAndEye()
{
    // The shown values start at -1 in a signed 64-bit type, which no unsigned setting equals, so
    // the first comparison always finds a change.
    if (mspCParent != nullptr && (mShownType != mspCParent->mCStereogramType.mValue ||
                                  mShownEye != mspCParent->mCStereogramEye.mValue))
        HideAndShowItems();
}

void StereoGramGUI_cls::FuncHookAssign(void*, void*)
{
    StereoGram_cls* ctrl = mspCParent;
    if (ctrl == nullptr)
        return;
    // The key must be set before UpdateItems, whose evaluation would overwrite the typed distance
    // in the buffer with the old curve's value.
    ctrl->mCDistanceOfEyes.SetKeyIfChanged(-1.0, false);
    ctrl->UpdateItems(false);
    // Every camera takes the new eyes at the views' next paint.
    if (AnimationSeam_cls::mspFnRequestCameraUpdate != nullptr)
        AnimationSeam_cls::mspFnRequestCameraUpdate(nullptr);
    ctrl->PostMenuCommand(6110);
    ctrl->PostMenuCommand(6103);
}

void StereoGramGUI_cls::FuncHookList(void*, void*)
{
    StereoGram_cls* ctrl = mspCParent;
    if (ctrl == nullptr)
        return;
    ctrl->UpdateItems(false);
    // UpdateItems already follows a new type or eye through FollowTypeAndEye. This call lays the
    // rows out even when it saw no change.
    if (ctrl->mpCGUI != nullptr)
        ctrl->mpCGUI->HideAndShowItems();
    ctrl->PostMenuCommand(6111);
    ctrl->PostMenuCommand(6103);
}

void StereoGramGUI_cls::OnButtonDefault(wxCommandEvent&)
{
    StereoGram_cls* ctrl = mspCParent;
    if (ctrl == nullptr || !MsgBoxYesno(this, _("Query").wc_str(), _("Set to default ?").wc_str()))
        return;
    // The eye distance and the flip flag keep their values, so the focus distance is computed anew
    // from the old distance and the default toe-in.
    ctrl->SetToDefault();
    ctrl->UpdateItems(false);
    HideAndShowItems();
    // As any change of the lists: the render settings' eye row and the
    // views follow the mode set back.
    ctrl->PostMenuCommand(6111);
    ctrl->PostMenuCommand(6103);
}

void StereoGramGUI_cls::OnButtonClose(wxCommandEvent&)
{
    if (mspCParent != nullptr)
        mspCParent->UpdateItems(false);
    CloseEXKey(ID_CLOSE);
}
