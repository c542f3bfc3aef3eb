// Picking in a view (lights, cameras, the anchor, the handles of the
// selected item's guides), the manipulator switches, and the drag of the
// selected item: the guides follow every step, the release writes the
// item's key frames as one undo step.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "animation/clsAnimationSeam.h"
#include "filters/clsFiltersSeam.h"
#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsCameraPathGLGUI.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsMyVector.h"
#include "base/clsUndoManager.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "boxtree/clsHotSpots.h"
#include "filters/clsClipping.h"
#include "objects/clsPovDiffObject.h"
#include "primitives/clsPovObject.h"
#include "primitives/clsLightSRC.h"
#include "gldraw/clsDrawItem.h"
#include "views/clsGLButton.h"
#include "animation/clsGLGuides.h"
#include "gldraw/clsGLOBJ.h"
#include "views/clsMainGLCanvas.h"
#include "views/clsMouseCtrl.h"
#include "views/clsMouseNormalized.h"
#include "views/clsViewsSeam.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {
// Items are told apart by mStrName throughout this file, so renaming an item cuts it off from its
// drag and its guides. A null item matches no name here, nor in the two helpers below.
bool NameIs(const Parameters_cls* item, const wchar_t* name)
{
    return item != nullptr && item->mStrName == name;
}

bool NameStarts(const Parameters_cls* item, const wchar_t* prefix)
{
    return item != nullptr && item->mStrName.StartsWith(prefix);
}

bool NameHas(const Parameters_cls* item, const wchar_t* part)
{
    return item != nullptr && item->mStrName.Find(part) != wxNOT_FOUND;
}

// Below this the pointer sits on the item's screen point: the step has no
// direction to scale or turn by.
constexpr double kMinLeverSquared = 1e-18;
} // namespace

// Null when the hook, the window or its slots are not there; the callers test for it before they
// touch a row.
static DF3SeqGUI_cls* PickTimeLine(FrameMain_cls* frame)
{
    DF3SeqCtrl_cls* slots =
        FiltersSeam_cls::mspFnSlotsOf != nullptr && frame != nullptr ? FiltersSeam_cls::mspFnSlotsOf(frame) : nullptr;
    if (slots == nullptr)
        return nullptr;
    return slots->mpCDF3SeqGUI;
}

// (l, k) runs from the item's screen point to the pointer, (dx, dy) is the pointer's step. The
// result is the part of the step along that line, positive when moving away: l = 0.3, k = 0.4, dx
// = 0.1, dy = 0 give 0.03 / 0.5 = 0.06.
bool MainGLCanvas_cls::ScaleStep(double l, double k, double dx, double dy, double* r)
{
    const double lever = l * l + k * k;
    // Written as a negated comparison so that a NaN lever is refused as well.
    if (!(lever >= kMinLeverSquared))
        return false;
    *r = (l * dx + k * dy) / std::sqrt(lever);
    // r has been written even when this reports false; a caller may use it only after true.
    return std::isfinite(*r);
}

// The counterpart of ScaleStep: the part of the step across the line to the pointer. With l = 0.5,
// k = 0 and dy = 0.1 it is -0.05 / 0.5 = -0.1, so a counterclockwise step is negative.
bool MainGLCanvas_cls::RotateStep(double l, double k, double dx, double dy, double* r)
{
    const double lever = l * l + k * k;
    if (!(lever >= kMinLeverSquared))
        return false;
    *r = (k * dx - l * dy) / std::sqrt(lever);
    return std::isfinite(*r);
}

// Outside rotation a new press without an item drag drops the axis constraint (4 stands for none).
// Rotation keeps it, as it needs one of the angles 0 to 3.
void MainGLCanvas_cls::StartHitTest()
{
    if (mpCMouse->IsMoveItem())
        ProcSelectItemForDragging();
    else if (msManipulatorMode != 2)
        msMoveMode = 4;
    // The selection runs before the capture is asked for, so it takes place with or without one.
    // The capture is then given up.
    if (mpCMouse->IsHitTest() && ProcSelectItemForSelection() && HasCapture())
        ReleaseMouse();
}

// The pick pass: selection mode with a 15-pixel pick region at the pointer.
// The stored matrices are those of the view itself (without the pick
// region), as the drag projects the item's point to the window with them.
static bool BeginPick(MainGLCanvas_cls* view)
{
    // Picking runs outside paint: the view's own context must be current.
    if (!view->SetGLContext())
        return false;
    // A click can come before the first paint, so the GL setup may still be due.
    view->InitializeGLIfNot();
    const wxSize size = view->GetClientSize();
    view->mCGLPerspective.SetWindowSize(size.GetWidth(), size.GetHeight());
    view->mCGLPerspective.SetViewportOnGL();
    view->SetPerspective();
    glGetDoublev(GL_PROJECTION_MATRIX, view->mProjection);
    glGetIntegerv(GL_VIEWPORT, view->mViewport);
    view->mCGLPerspective.SetModelOrProjectionViewOnGL(&view->mCCamPos, GL_MODELVIEW);
    glGetDoublev(GL_MODELVIEW_MATRIX, view->mModelView);

    view->mpCGLGuides[0]->InitializeProjection();
    view->mCGLPerspective.SetViewportOnGL();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The pointer's y counts from the top, GL's from the bottom: with a height of 600, y = 100
    // becomes 501. The pick matrix must be multiplied in before the perspective, so the projection
    // is built a second time after it.
    gluPickMatrix(static_cast<double>(view->mpCMouse->mX), static_cast<double>(viewport[3] - view->mpCMouse->mY + 1),
                  15.0, 15.0, viewport);
    view->SetPerspective();
    view->mCGLPerspective.SetModelOrProjectionViewOnGL(&view->mCCamPos, GL_MODELVIEW);
    // A shared pointer to this view's camera, still set after the pass; it holds until another
    // view takes its place.
    FilterBase_cls::mspCCamPos = &view->mCCamPos;
    return true;
}

// Leaves exactly two numbers: what kind of thing was hit, then which one or which part of it.
// Readers index both without a size check once a pick has run.
static void EndPick(MainGLCanvas_cls* view)
{
    const std::array<int, 2> hit = view->mpCGLGuides[0]->GetSelection();
    view->mVHitSubIndex.assign(hit.begin(), hit.end());
}

// Draws nothing but the selected item's guides into the pick pass, so another item in front cannot
// take the hit.
void MainGLCanvas_cls::ProcSelectItemForDragging()
{
    if (!BeginPick(this))
        return;
    DrawSelectedItem(CalcAutoScale());
    EndPick(this);
    // Handles 1 to 4 stand for the constraints 0 to 3: a hit on part 3 sets msMoveMode to 2. Any
    // other value keeps the constraint in force before.
    const int part = mVHitSubIndex[1];
    if (part >= 1 && part <= 4)
        msMoveMode = part - 1;
}

// Draws all items into the pick pass, then selects what was hit: the camera and anchor through
// their time line rows, a light directly. A miss is a result too, and the row selection is
// dropped.
bool MainGLCanvas_cls::ProcSelectItemForSelection()
{
    if (BeginPick(this)) {
        if (mCShowItems.mValue)
            DrawItems(CalcAutoScale());
        EndPick(this);
    } else {
        // Without a context the hit reads as a miss, and the indexing below still finds its two
        // entries.
        mVHitSubIndex.assign(2, 0);
    }
    DF3SeqGUI_cls* timeLine = PickTimeLine(mpCFrameMain);
    wxString word;
    switch (mVHitSubIndex[0]) {
    case 2:
        if (AnimationSeam_cls::mspFnActivateRow != nullptr && timeLine != nullptr)
            AnimationSeam_cls::mspFnActivateRow(timeLine, "[Cam XYZ]", true, false);
        word = " Hit Camera ";
        break;
    case 3:
        if (AnimationSeam_cls::mspFnActivateRow != nullptr && timeLine != nullptr)
            AnimationSeam_cls::mspFnActivateRow(timeLine, "[Anc XYZ]", true, false);
        word = " Hit Anchor ";
        break;
    case 1:
        if (LightSRC_cls* lights = GetPLightSRC())
            lights->SelectLight(mVHitSubIndex[1]);
        word = " Hit Light ";
        break;
    // Any kind other than 1, 2 and 3 ends here, not only the 0 of a miss.
    default:
        if (AnimationSeam_cls::mspFnDeactivateRows != nullptr && timeLine != nullptr)
            AnimationSeam_cls::mspFnDeactivateRows(timeLine, false);
        word = " Nothing ";
        break;
    }
    // The leading number is the size of the hit list, which is 2 here: a camera with index 0 reads
    // "2 Hit Camera 0".
    mStrLastHit = wxString::Format("%lu", static_cast<unsigned long>(mVHitSubIndex.size())) + word +
                  wxString::Format("%d", mVHitSubIndex[1]);
    if (ViewsSeam_cls::mspFnPushStatusText != nullptr && mpCFrameMain != nullptr)
        ViewsSeam_cls::mspFnPushStatusText(mpCFrameMain, mStrLastHit, 2);
    return true;
}

// True means the click was used up by a button and the mode has been switched. Views other than
// the current one refuse, as they would react to buttons they do not show.
bool MainGLCanvas_cls::CheckGLButton(int width, int height, int x, int y)
{
    // The buttons are drawn in the current view only.
    if (GpCurrentGLPanel != this)
        return false;
    if (msCGLBTNScale.IsMouseOnButton(width, height, x, y)) {
        ScaleMode();
        return true;
    }
    if (msCGLBTNRot.IsMouseOnButton(width, height, x, y)) {
        RotationMode();
        return true;
    }
    if (msCGLBTNTrans.IsMouseOnButton(width, height, x, y)) {
        TranslationMode();
        return true;
    }
    return false;
}

// Selects the item and its time line row together so that the two agree. Without a time line only
// the item is selected.
static void SelectBoxItem(FrameMain_cls* frame, Parameters_cls* item, const wxString& row)
{
    MainGLCanvas_cls::SelectItem(item);
    DF3SeqGUI_cls* timeLine = PickTimeLine(frame);
    if (AnimationSeam_cls::mspFnActivateRow != nullptr && timeLine != nullptr)
        AnimationSeam_cls::mspFnActivateRow(timeLine, row, true, false);
}

// The box's rotation holds angles, nothing that could be shifted. When it is selected, the box
// size takes its place, so the drag has a position to work on.
void MainGLCanvas_cls::TranslationMode()
{
    msManipulatorMode = 0;
    msMoveMode = 4;
    if (NameIs(mspCSelectedItem, L"BoxRotate") && DrawingBlock_cls::mspCBoxSize != nullptr)
        SelectBoxItem(mpCFrameMain, DrawingBlock_cls::mspCBoxSize, "[Box Size]");
}

// As in TranslationMode, a selected box rotation gives way to the box size, which can be scaled.
void MainGLCanvas_cls::ScaleMode()
{
    msManipulatorMode = 1;
    msMoveMode = 4;
    if (NameIs(mspCSelectedItem, L"BoxRotate") && DrawingBlock_cls::mspCBoxSize != nullptr)
        SelectBoxItem(mpCFrameMain, DrawingBlock_cls::mspCBoxSize, "[Box Size]");
}

// Starts with constraint 0 and not with 4, because MoveItem turns only the angles 0 to 3. A
// selected box size gives way to the box rotation, the reverse of the other two modes.
void MainGLCanvas_cls::RotationMode()
{
    msManipulatorMode = 2;
    msMoveMode = 0;
    if (NameIs(mspCSelectedItem, L"BoxSize") && DrawingBlock_cls::mspCRotate != nullptr)
        SelectBoxItem(mpCFrameMain, DrawingBlock_cls::mspCRotate, "[Box Rotate]");
}

// Choosing the active constraint again releases it: 1 after 1 gives 4, 2 after 1 gives 2.
void MainGLCanvas_cls::SetDragMode(int constraint)
{
    msMoveMode = msMoveMode == constraint ? 4 : constraint;
}

// The point where the item's guides sit. Rotations have no place of their own: the box rotation
// borrows the position of the box size, the camera's angles that of the active camera. Entries
// beyond the item's dimension keep what the caller had in them.
void MainGLCanvas_cls::SelectedItemPosAt(double t, double pos[3]) const
{
    Parameters_cls* item = mspCSelectedItem;
    if (item == nullptr)
        return;
    CameraPathCtrl_cls* paths = GetPCPathCtrl();
    for (int a = 0; a < 3; ++a) {
        if (NameIs(item, L"BoxRotate") && DrawingBlock_cls::mspCBoxSize != nullptr)
            pos[a] = DrawingBlock_cls::mspCBoxSize->GetPos(t, a);
        else if (NameIs(item, L"CamRotYPR") && paths != nullptr)
            pos[a] = paths->GetActivePath()->mCCamPos.GetPos(t, a);
        else if (a < static_cast<int>(item->GetDimension()))
            pos[a] = item->GetPos(t, a);
    }
}

// One step of a drag. It only gathers position, scale and angles in the shared msSelectedItem
// values; DrawSelectedItem previews them and CommitItemDrag writes them to the item. A step too
// close to the item's screen point changes nothing but still returns true.
bool MainGLCanvas_cls::MoveItem(double sensitivity, MouseNormalized_cls step, bool* anchorMoved)
{
    Parameters_cls* item = mspCSelectedItem;
    if (item == nullptr)
        return false;
    TimeCtrl_cls* time = GetPTimeCtrl();
    const double t = time != nullptr ? time->GetDoubleIndex(-1) : 0.0;
    // The first step of a drag fixes the starting point that delta is later measured from, and
    // sets scale and angles back to neutral. mbItemMoved tells CommitItemDrag that there is
    // something to write.
    if (!mbDragContinue) {
        SelectedItemPosAt(t, msSelectedItemPos);
        mbItemMoved = true;
        for (int a = 0; a < 3; ++a) {
            msSelectedItemPosOrg[a] = msSelectedItemPos[a];
            msSelectedItemScale[a] = 1.0;
        }
        for (double& d : msSelectedItemDYPRY)
            d = 0.0;
    }
    const wxSize client = GetClientSize();
    const int width = client.GetWidth();
    const int height = client.GetHeight();
    // A view without area would divide by zero below.
    if (width <= 0 || height <= 0)
        return false;
    double wx = 0.0, wy = 0.0, wz = 0.0;
    // Uses the matrices stored by the last pick pass, not the current GL state, so a pass must
    // have run in this view before the drag.
    gluProject(msSelectedItemPos[0], msSelectedItemPos[1], msSelectedItemPos[2], mModelView, mProjection, mViewport,
               &wx, &wy, &wz);
    // Turns the window pixel into the pointer's -1 to 1 range: wx = 600 in a width of 800 gives
    // 0.5, and a pointer at 0.7 leaves l = 0.2.
    const double l = step.mX1 - (2.0 * wx - width) / width;
    const double k = step.mY1 - (2.0 * wy - height) / height;
    const double dx = step.GetDX();
    const double dy = step.GetDY();
    const int constraint = msMoveMode >= 0 && msMoveMode <= 4 ? msMoveMode : 4;
    double r = 0.0;
    if (msManipulatorMode == 1) {
        // Factors multiply over the steps: two steps of 0.1 give 1.1 * 1.1 = 1.21. An axis with 0
        // in the constraint's table keeps its factor, as 0 * r + 1 is 1.
        if (ScaleStep(l, k, dx, dy, &r))
            for (int a = 0; a < 3; ++a)
                msSelectedItemScale[a] *= PositionAndDirection_cls::msbMatrixMove[constraint][a] * r + 1.0;
    } else if (msManipulatorMode == 2) {
        if (RotateStep(l, k, dx, dy, &r)) {
            // The guides asked must be those DrawSelectedItem draws for this item: 1 for the
            // camera's position, 2 for its angles, 0 for the rest. The sign of the turn depends on
            // which way their axis faces.
            const GLGuides_cls* guides = mpCGLGuides[0];
            if (NameIs(item, L"CamPos"))
                guides = mpCGLGuides[1];
            else if (NameIs(item, L"CamRotYPR"))
                guides = mpCGLGuides[2];
            if (guides->IsAxisFacing())
                r = -r;
            // The array has four angles, so constraint 4 must not index it. A step of 0.05 adds 5
            // degrees.
            if (constraint <= 3)
                msSelectedItemDYPRY[constraint] += 100.0 * r;
        }
    } else {
        // A helper pose at the item's place with the camera's direction: Translate then moves the
        // item as seen on the screen.
        PositionAndDirection_cls p(Position_cls(msSelectedItemPos[0], msSelectedItemPos[1], msSelectedItemPos[2]),
                                   mCCamPos.mCDir);
        PositionAndDirection_cls identity(Position_cls(0, 0, 0), Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0));
        const PositionAndDirection_cls* limit = &identity;
        // These items are laid out in the box's frame, so their movement is limited along the
        // box's axes instead of the world's. With a root scale of 2 the step is multiplied by 0.5
        // / 2 = 0.25.
        if (NameHas(item, L"ClippingBox") || NameIs(item, L"BoxSize") || NameIs(item, L"DensityCurvePoints")) {
            for (unsigned a = 0; a < 3; ++a) {
                const double scale = DrawingBlock_cls::GetRootBoxScale(a);
                // A box of no extent on an axis cannot be moved along it.
                p.mMoveScale[a] = scale != 0.0 && std::isfinite(scale) ? 0.5 / scale : 0.0;
            }
            limit = &mCBoxPos;
        }
        p.SetAncPos(mCCamPos.mCPos.mPos);
        // The step grows with the camera's distance to its anchor, so a drag covers a similar
        // stretch on the screen near and far.
        p.SetSensitivity(mCCamPos.GetProjectedDistanceToAnc() * sensitivity);
        p.SetAspectRatio(static_cast<double>(width) / height);
        p.Translate(step.mX0, step.mY0, step.mX1, step.mY1, constraint, limit);
        // A coordinate that is not finite is left out and the old one stays; these values carry
        // over to the next step, which would never recover from a NaN.
        for (int a = 0; a < 3; ++a)
            if (std::isfinite(p.mCPos.mPos[a]))
                msSelectedItemPos[a] = p.mCPos.mPos[a];
    }
    if (anchorMoved != nullptr)
        *anchorMoved = true;
    return true;
}

// Writes the gathered drag to the item. With keys selected exactly those are changed; otherwise
// the value at the current time is changed and stored as a key. True means that something was
// changed.
bool MainGLCanvas_cls::CommitItemDrag()
{
    Parameters_cls* item = mspCSelectedItem;
    // Without a drag step before it, a plain click writes no key.
    if (!mbItemMoved || item == nullptr)
        return false;
    bool changed = false;
    double delta[3];
    for (int a = 0; a < 3; ++a)
        delta[a] = msSelectedItemPos[a] - msSelectedItemPosOrg[a];
    if (NameIs(item, L"Light")) {
        LightSRC_cls* lights = GetPLightSRC();
        if (lights != nullptr && lights->GetSelectedIndex() != -1)
            lights->TransformCoordinate(lights->GetSelectedIndex(), delta);
    }
    // Box values are kept in the box's own frame, so the movement is turned into it first.
    // DrawSelectedItem does the same for its preview; the two must stay alike, or the box jumps on
    // release.
    if (NameIs(item, L"BoxSize") || NameHas(item, L"ClippingBox"))
        mCBoxPos.mCDir.RotTransformToThisCoordinate(delta);
    CameraPathCtrl_cls* paths = GetPCPathCtrl();
    CameraPath_cls* active = paths != nullptr ? paths->GetActivePath() : nullptr;
    const int part = mVHitSubIndex.empty() ? 0 : mVHitSubIndex[0];
    // Everything up to CloseBlock becomes one undo step. A return in between would leave the block
    // open.
    GCUndoList.OpenBlock();
    if (item->GetSelectedKeyNum() != 0) {
        // For a camera with a roll gathered, the selected keys are rolled and the movement is not
        // applied; in the other cases position and scale go to the keys.
        if (NameIs(item, L"CamPos") && msSelectedItemDYPRY[0] != 0.0 && active != nullptr)
            active->RotateAroundSelectedKey(msSelectedItemDYPRY[0]);
        else
            item->MovePosSelectedKey(delta, msSelectedItemScale, part);
        if (NameIs(item, L"CamPos") && active != nullptr)
            active->ApplySkyToSelectedKey();
        if (ViewsSeam_cls::mspFnUpdateDrawingData != nullptr && mpCFrameMain != nullptr)
            ViewsSeam_cls::mspFnUpdateDrawingData(mpCFrameMain);
        changed = true;
    } else {
        TimeCtrl_cls* time = GetPTimeCtrl();
        // Called for its effect, the result is not used: it brings the item's current value to the
        // present time, and the move below builds on that value.
        item->GetPInterpolatedValue(time != nullptr ? time->GetDoubleIndex(-1) : 0.0);
        item->MoveInterpolatedPos(delta, msSelectedItemScale, msSelectedItemDYPRY, part);
        if (NameIs(item, L"CamPos") && msSelectedItemDYPRY[0] != 0.0) {
            MoveItemCameraTop();
            changed = true;
            msbTrigAnchor = true;
        }
        // A key is written only if the value really differs, and only then are the time line and
        // the drawing data brought up to date.
        if (item->SetKeyIfChanged(-1.0, false)) {
            MoveItemCameraApplyTop();
            DF3SeqGUI_cls* timeLine = PickTimeLine(mpCFrameMain);
            if (AnimationSeam_cls::mspFnUpdateTimeLine != nullptr && timeLine != nullptr)
                AnimationSeam_cls::mspFnUpdateTimeLine(timeLine, false);
            if (ViewsSeam_cls::mspFnUpdateDrawingData != nullptr && mpCFrameMain != nullptr)
                ViewsSeam_cls::mspFnUpdateDrawingData(mpCFrameMain);
            changed = true;
            msbTrigAnchor = true;
        }
    }
    // The |= calls the check whatever changed holds by now; an || with changed in front would skip
    // it. It stands inside the undo block so that its changes belong to the same step.
    changed |= MoveItemSelectedKeyCheckSpecial();
    GCUndoList.CloseBlock();
    // The guides add these angles, the scale and the movement to the item's stored values. Left
    // standing after the write, they would show the drag a second time.
    for (double& d : msSelectedItemDYPRY)
        d = 0.0;
    for (int a = 0; a < 3; ++a) {
        msSelectedItemPosOrg[a] = msSelectedItemPos[a];
        msSelectedItemScale[a] = 1.0;
    }
    mbItemMoved = false;
    return changed;
}

// Rolls the camera: the three values of the item's slave are turned about the line from the camera
// to its anchor by the first drag angle. Needs the slave's current value, so it runs after the
// interpolation in CommitItemDrag.
bool MainGLCanvas_cls::MoveItemCameraTop()
{
    CameraPathCtrl_cls* paths = GetPCPathCtrl();
    Parameters_cls* item = mspCSelectedItem;
    if (paths == nullptr || item == nullptr || item->mpCSlave == nullptr)
        return false;
    CameraPath_cls* path = paths->GetActivePath();
    double axis[3];
    for (int a = 0; a < 3; ++a)
        axis[a] = path->mCurrentAnc[a] - path->mCPosDir.mCPos.mPos[a];
    // A camera on its anchor has no line of sight to roll about.
    if (MyVector::GetNorm(axis) <= 0.0)
        return false;
    MyVector::Normalize(axis, 1.0);
    Parameters_cls* slave = item->mpCSlave;
    // The rotation works on three values, so a shorter slave is refused.
    if (slave->GetDimension() < 3)
        return false;
    MyVector::RotateAround(slave->mpCurrentValue, axis, msSelectedItemDYPRY[0]);
    slave->SetKeyIfChanged(-1.0, false);
    item->SetKeyIfChanged(-1.0, true);
    return true;
}

// Runs after the camera's position got its key. The sky is applied to the new position, then the
// slave is offered a key of its own, so that both hold for the same time.
bool MainGLCanvas_cls::MoveItemCameraApplyTop()
{
    Parameters_cls* item = mspCSelectedItem;
    CameraPathCtrl_cls* paths = GetPCPathCtrl();
    if (!NameIs(item, L"CamPos") || paths == nullptr)
        return false;
    paths->GetActivePath()->ApplySky();
    if (item->mpCSlave != nullptr)
        item->mpCSlave->SetKeyIfChanged(-1.0, false);
    return true;
}

// What has to follow a drag depending on the kind of item. The result is merged into that of
// CommitItemDrag, so false means "nothing further", not a failure.
bool MainGLCanvas_cls::MoveItemSelectedKeyCheckSpecial()
{
    Parameters_cls* item = mspCSelectedItem;
    if (item == nullptr)
        return false;
    if (NameIs(item, L"BoxSize") || NameIs(item, L"BoxRotate")) {
        if (mpCFrameMain != nullptr)
            SendMenuEventToTop(this, WidgetCommon_cls::kIdRefreshPanels);
        return false;
    }
    // Reports a change even when no key was written.
    if (NameStarts(item, L"PovObject") || NameStarts(item, L"PovDiffObject")) {
        ForceNewDraw();
        return true;
    }
    if (NameIs(item, L"CamPos")) {
        // The address is compared, not only the name: several paths can hold a CamPos, and only
        // the view linked to this very path is switched.
        if (mpCLinkedPath != nullptr && item == &mpCLinkedPath->mCCamPos)
            SetDisplayMode(0, true);
        if (CameraPathCtrl_cls* paths = GetPCPathCtrl())
            paths->GetActivePath()->NormalizeTop();
    }
    return false;
}

// Draws the selected item's guides with the drag so far added on top; the item's own values stay
// untouched until CommitItemDrag. The drag's pick pass uses the same drawing, so the handles hit
// are those shown.
void MainGLCanvas_cls::DrawSelectedItem(double sceneScale)
{
    Parameters_cls* item = mspCSelectedItem;
    if (item == nullptr)
        return;
    glColor4f(1.0f, 1.0f, 0.2f, 1.0f);
    double delta[3];
    // Zero when no drag is going on, as the release sets the starting point to the final one.
    for (int a = 0; a < 3; ++a)
        delta[a] = msSelectedItemPos[a] - msSelectedItemPosOrg[a];
    if (NameIs(item, L"Light")) {
        LightSRC_cls* lights = GetPLightSRC();
        const int index = lights != nullptr ? lights->GetSelectedIndex() : -1;
        if (index != -1 && mpCGLGuides[0] != nullptr)
            lights->DrawSelectedPath(mpCGLGuides[0], delta, 0.03, static_cast<unsigned int>(index));
    }
    if (NameIs(item, L"HSpot")) {
        HotSpots_cls& spots = DrawingBlock_cls::msCHotSpot;
        const int index = spots.GetSelectedIndex();
        if (index != -1 && spots.mpCGUI != nullptr && mpCGLGuides[0] != nullptr)
            spots.mpCGUI->DrawSelectedPath(mpCGLGuides[0], delta, 0.03, static_cast<unsigned int>(index),
                                           PositionAndDirection_cls());
    }
    CameraPathCtrl_cls* paths = GetPCPathCtrl();
    CameraPathGLGUI_cls* gui = paths != nullptr ? paths->GetActivePathGLGUI() : nullptr;
    // A view does not draw the guides of the camera it looks through.
    const bool otherCamera = gui != nullptr && !(gui->mCPosDir == mCCamPos);
    if (NameIs(item, L"CamPos") && otherCamera)
        gui->DrawCamPath(mpCGLGuides[1], delta, msManipulatorMode, msSelectedItemScale, msSelectedItemDYPRY);
    // The angles are drawn with manipulator mode 2, the rotation, whichever mode is active, since
    // they cannot be shifted or scaled.
    if (NameIs(item, L"CamRotYPR") && otherCamera) {
        double turn[4] = {msSelectedItemDYPRY[0], msSelectedItemDYPRY[1], msSelectedItemDYPRY[2],
                          msSelectedItemDYPRY[3]};
        gui->DrawCamPath(mpCGLGuides[2], delta, 2, msSelectedItemScale, turn);
    }
    // Not tied to otherCamera: the anchor lies in front of the camera and can be grabbed in the
    // view that looks through it.
    if (NameIs(item, L"AncPos") && gui != nullptr)
        gui->DrawAncPath(mpCGLGuides[0], delta, 0);
    // Six values, the minimum corner in the first three and the maximum in the last three. Null
    // when there is no such box, which leaves out the guides that depend on it.
    const double* box = DrawingBlock_cls::mspCBoxSize != nullptr && DrawingBlock_cls::mspCBoxSize->GetDimension() >= 6
                            ? DrawingBlock_cls::mspCBoxSize->mpCurrentValue
                            : nullptr;
    if (NameIs(item, L"DensityCurvePoints") && box != nullptr && mpCGLGuides[0] != nullptr) {
        glPushMatrix();
        GLOBJ::AdjustCoordinateMinMax(box, box + 3);
        double half[3];
        // Half the box's extent per axis: from -1 to 3 it is 2.
        for (int a = 0; a < 3; ++a)
            half[a] = 0.5 * (box[a + 3] - box[a]);
        item->DrawGLTwoGuides(mpCGLGuides[0], 0.25 * sceneScale, half, mCBoxPos);
        glPopMatrix();
    }
    // The selected primitive or difference object: its wire frame and
    // manipulator at half the scene's scale, then its key-frame path, each
    // kind inside a matrix of its own.
    const bool primitiveTag = NameStarts(item, L"PovObject");
    const bool differenceTag = NameStarts(item, L"PovDiffObject");
    if (primitiveTag || differenceTag) {
        glPushMatrix();
        DF3SeqCtrl_cls* slots = GetPDF3SeqCtrl();
        FilterCtrl_cls* chain = slots != nullptr ? slots->GetPFilterCtrlActive() : nullptr;
        FilterBase_cls* selected = chain != nullptr ? chain->GetPSelectedItem() : nullptr;
        const double guideSize = 0.5 * sceneScale;
        // The manipulator appears only if the dragged item is the active parameter of the chain's
        // selected filter; the type is tested before each cast. The key-frame path below is drawn
        // either way.
        if (selected != nullptr && mpCGLGuides[0] != nullptr) {
            if (primitiveTag && selected->mType == kFilterPovObject) {
                auto* primitive = static_cast<PovObject_cls*>(selected);
                if (primitive->GetPParamActive() == item)
                    primitive->DrawGLGuide(mpCGLGuides[0], delta, guideSize, msManipulatorMode, msSelectedItemScale,
                                           msSelectedItemDYPRY);
            } else if (differenceTag && selected->mType == kFilterPovDiffObject) {
                auto* diff = static_cast<PovDiffObject_cls*>(selected);
                if (diff->GetPParamActive() == item)
                    diff->DrawGLGuide(mpCGLGuides[0], delta, guideSize, msManipulatorMode, msSelectedItemScale,
                                      msSelectedItemDYPRY);
            }
        }
        item->DrawGLPath3dv(DrawItem_cls::mStepNum, 0.0, 1.0, 0.1f, DrawItem_cls::mInterval, false, false);
        glPopMatrix();
    }

    glPushMatrix();
    Parameters_cls* size = DrawingBlock_cls::mspCBoxSize;
    // Drawn before the matrix of mCBoxPos is applied, because this branch turns the wire box by
    // the complete angles itself.
    if (NameIs(item, L"BoxRotate") && size != nullptr && size->GetDimension() >= 6 && item->GetDimension() >= 4) {
        glPushMatrix();
        const double* v = item->mpCurrentValue;
        const double origin[3] = {0.0, 0.0, 0.0};
        const double unit[3] = {1.0, 1.0, 1.0};
        const PositionAndDirection_cls identity;
        mpCGLGuides[0]->DrawGuideRotation(origin, sceneScale, 1, unit, identity, v);
        const double* extent = size->mpCurrentValue;
        const double minimum[3] = {extent[0], extent[1], extent[2]};
        const double maximum[3] = {extent[3], extent[4], extent[5]};
        // Stored angle plus drag angle, about z, x, y and z again. GL applies the last call to the
        // points first, so the order of these four lines is part of the result.
        glRotated(v[0] + msSelectedItemDYPRY[0], 0.0, 0.0, 1.0);
        glRotated(v[1] + msSelectedItemDYPRY[1], 1.0, 0.0, 0.0);
        glRotated(v[2] + msSelectedItemDYPRY[2], 0.0, 1.0, 0.0);
        glRotated(v[3] + msSelectedItemDYPRY[3], 0.0, 0.0, 1.0);
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
        GLOBJ::DrawWireBoxMinMax(minimum, maximum);
        glPopMatrix();
    }
    // From here to the last pop, drawing is in the box's frame; the box size and clipping guides
    // below count on it.
    mCBoxPos.GLSetMatrixToThisCoordinate();
    if (NameIs(item, L"BoxSize") && item->GetDimension() >= 6) {
        glPushMatrix();
        const double* v = item->mpCurrentValue;
        // A copy, so that moving the preview does not alter the item's current value.
        double values[6] = {v[0], v[1], v[2], v[3], v[4], v[5]};
        double origin[3] = {0.5, 0.5, 0.5};
        double moved[3] = {delta[0], delta[1], delta[2]};
        mCBoxPos.mCDir.RotTransformToThisCoordinate(moved);
        // Which part of the box was grabbed, from the last pick; 0 when none has run yet.
        const int part = mVHitSubIndex.empty() ? 0 : mVHitSubIndex[0];
        Parameters_cls::MovePosForBox(values, moved, msSelectedItemScale, part);
        mpCGLGuides[0]->DrawGuideArrowBox(values, sceneScale, origin, false);
        glPopMatrix();
    }
    if (NameHas(item, L"ClippingBox") && box != nullptr && item->GetDimension() >= 6) {
        glPushMatrix();
        GLOBJ::AdjustCoordinateMinMax(box, box + 3);
        // The shift has to go into the matrix before the outer region does, or it would be scaled
        // down with that region.
        if (FilterClipping_cls::msCConfClippingFollowTracking.mValue)
            glTranslated(DrawingBlock_cls::msTranslate[0], DrawingBlock_cls::msTranslate[1],
                         DrawingBlock_cls::msTranslate[2]);
        // The box's values are fractions of what the boxes before it left:
        // its handles sit on the region the chain reports for it.
        double outerMin[3] = {0.0, 0.0, 0.0}, outerMax[3] = {1.0, 1.0, 1.0};
        if (DF3SeqCtrl_cls* slots = GetPDF3SeqCtrl())
            slots->GetClipBoxOuterRegion(item, outerMin, outerMax);
        // Second mapping inside the first: the box's range, then the part of it the chain
        // reported. Without slots the region stays 0 to 1, the whole box.
        GLOBJ::AdjustCoordinateMinMax(outerMin, outerMax);
        double origin[3];
        // Half the region's real size per axis: a box from 0 to 4 and a region from 0.25 to 0.75
        // give 0.5 * 4 * 0.5 = 1.
        for (int a = 0; a < 3; ++a)
            origin[a] = 0.5 * (box[a + 3] - box[a]) * (outerMax[a] - outerMin[a]);
        const double* v = item->mpCurrentValue;
        double values[6] = {v[0], v[1], v[2], v[3], v[4], v[5]};
        double moved[3] = {delta[0], delta[1], delta[2]};
        mCBoxPos.mCDir.RotTransformToThisCoordinate(moved);
        const int part = mVHitSubIndex.empty() ? 0 : mVHitSubIndex[0];
        Parameters_cls::MovePosForBox(values, moved, msSelectedItemScale, part);
        mpCGLGuides[0]->DrawGuideArrowBox(values, sceneScale, origin, true);
        glPopMatrix();
    }
    // Belongs to the push ahead of the box rotation and takes the box's frame off again.
    glPopMatrix();
}
