// The view's commands: the context menu, links to the camera paths, the
// centring and perspective commands, background colours, copying display
// settings to the other views, and keys.
#include <GL/gl.h>

#include <algorithm>
#include <memory>

#include <wx/intl.h>
#include <wx/menu.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsStereoGram.h"
#include "animation/clsTimeCtrl.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "views/clsViewsSeam.h"
#include "widgets/clsWidgetsSeam.h"

void MainGLCanvas_cls::BindViewCommands()
{
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuMoveToCamPos, this, ID_MENU_MOVE_TO_CAMPOS);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuSetKeyPos, this, ID_MENU_SET_KEY_POS);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuSetKeyAnc, this, ID_MENU_SET_KEY_ANC);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuToggleLink, this, ID_MENU_TOGGLE_LINK);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuShowPanel, this, ID_MENU_SHOW_PANEL);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuTogglePerspective, this, ID_MENU_TOGGLE_PERSPECTIVE);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuCenterOrigin, this, ID_MENU_CENTER_ORIGIN);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuCenterItem, this, ID_MENU_CENTER_ITEM);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuAddPrimitive, this, ID_MENU_ADD_PRIMITIVE);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuPassToParent, this, ID_MENU_ADD_LIGHT);
    Bind(wxEVT_MENU, &MainGLCanvas_cls::OnMenuPassToParent, this, ID_MENU_ADD_HOTSPOT);
    Bind(wxEVT_KEY_DOWN, &MainGLCanvas_cls::OnKeyDown, this);
}

namespace {

// Where a view's commands and keys go: the main window, also from the extra
// window's view (its own frame would keep them).
wxWindow* CommandTarget(MainGLCanvas_cls* view)
{
    if (WidgetsSeam_cls::mspFnFrameWindow != nullptr && view->mpCFrameMain != nullptr)
        return WidgetsSeam_cls::mspFnFrameWindow(view->mpCFrameMain);
    return wxGetTopLevelParent(view);
}

void AppendShortcutEntry(wxMenu& menu, FrameMain_cls* frame, int id, const char* fallback)
{
    Shortcut_cls* keys =
        ViewsSeam_cls::mspFnShortcuts != nullptr && frame != nullptr ? ViewsSeam_cls::mspFnShortcuts(frame) : nullptr;
    if (ViewsSeam_cls::mspFnAppendMenuItem != nullptr && keys != nullptr)
        ViewsSeam_cls::mspFnAppendMenuItem(keys, &menu, id);
    else
        menu.Append(id, wxGetTranslation(fallback));
}

} // namespace

void MainGLCanvas_cls::ShowMenu(int x, int y)
{
    wxMenu menu;
    menu.Append(ID_MENU_MOVE_TO_CAMPOS, _("Move to Cam Pos"));
    menu.Append(ID_MENU_SET_KEY_POS, wxString::Format("%s %s", _("Sey Key Cam Pos"), _("(Pos)")));
    menu.Append(ID_MENU_SET_KEY_ANC, _("Sey Key Anc Pos"));
    menu.Append(ID_MENU_TOGGLE_LINK, _("Link/Unlink to Cam"));
    menu.AppendSeparator();
    auto* add = new wxMenu();
    add->Append(ID_MENU_ADD_PRIMITIVE, _("Add Primitive"));
    add->Append(ID_MENU_ADD_LIGHT, _("Add Light"));
    add->Append(ID_MENU_ADD_HOTSPOT, _("Add HotSpot"));
    menu.AppendSubMenu(add, _("Add Item"));
    menu.AppendSeparator();
    AppendShortcutEntry(menu, mpCFrameMain, ID_MENU_CENTER_ORIGIN, "Center Origin");
    AppendShortcutEntry(menu, mpCFrameMain, ID_MENU_CENTER_ITEM, "Center Item");
    menu.AppendSeparator();
    AppendShortcutEntry(menu, mpCFrameMain, ID_MENU_TOGGLE_PERSPECTIVE, "Toggle Perspective");
    // A GTK3 pop-up takes the pointer grab; a capture kept by the view
    // would be lost under it and its release would assert later.
    if (HasCapture())
        ReleaseMouse();
    PopupMenu(&menu, x, y);
    if (HasCapture())
        ReleaseMouse();
}

CameraPath_cls* MainGLCanvas_cls::PathOfIndex(int index) const
{
    CameraPathCtrl_cls* paths = GetPCPathCtrl();
    if (paths == nullptr || index < 0 || index >= CameraPathCtrl_cls::kPathNum || index >= paths->GetCameraNum() ||
        static_cast<size_t>(index) >= paths->mVpCPath.size())
        return nullptr;
    return paths->mVpCPath[static_cast<size_t>(index)];
}

void MainGLCanvas_cls::LinkageConnect(int pathIndex)
{
    // A project may name any index; the table has 16 paths.
    if (pathIndex == -1)
        pathIndex = std::clamp(mCGLPathIndex.mValue, 0, CameraPathCtrl_cls::kPathNum - 1);
    if (pathIndex < 0 || pathIndex >= CameraPathCtrl_cls::kPathNum)
        return;
    mCGLPathIndex.mValue = pathIndex;
    // A camera not in use: the view stays unlinked in its current mode.
    CameraPath_cls* path = PathOfIndex(pathIndex);
    if (path == nullptr)
        return;
    mCDisplayMode.mValue = pathIndex + 8;
    mCGLPerspective.SetPerspective(true);
    mpCLinkedPath = path;
    if (mpCGLCanvasCtrl != nullptr)
        mpCGLCanvasCtrl->UpdateWindow();
    UpdateCameraPos();
    if (StereoGram_cls* stereo = GetPStereoGram())
        stereo->ModifyByStereogram(&mCCamPos, -1);
}

void MainGLCanvas_cls::DropLinkToMissingCamera()
{
    if (GetPCPathCtrl() == nullptr)
        return;
    const int mode = mCDisplayMode.mValue;
    if (mode < 8 || mode > 23) {
        // A project read sets the mode without touching the link.
        mpCLinkedPath = nullptr;
        return;
    }
    if (PathOfIndex(mode - 8) != nullptr)
        return;
    // As when the user unlinks it: the free camera it last had comes back.
    if (mode > 8)
        mCCamPos = mCCamPosFree;
    ReturnToFreeView();
}

bool MainGLCanvas_cls::FollowCameraRemoved(int slot, int count, bool& looking)
{
    const int mode = mCDisplayMode.mValue;
    looking = mode >= kViewModeFirstCamera && mode < kViewModeCopy0;
    const int named = looking ? mode - kViewModeFirstCamera : mCGLPathIndex.mValue;
    // Only the cameras that were in use moved.
    if (named > slot && named <= count) {
        if (looking)
            LinkageConnect(named - 1);
        else
            mCGLPathIndex.mValue = named - 1;
        return false;
    }
    if (named != slot)
        return false;
    // As when the user unlinks it.
    if (looking) {
        if (mode > kViewModeFirstCamera)
            mCCamPos = mCCamPosFree;
        ReturnToFreeView();
    }
    return true;
}

void MainGLCanvas_cls::FollowCameraInserted(int slot, int count, const CameraLinkGone_cls* gone)
{
    const int mode = mCDisplayMode.mValue;
    const bool looking = mode >= kViewModeFirstCamera && mode < kViewModeCopy0;
    // Linked to another camera since, the view keeps that one.
    if (gone != nullptr && !looking) {
        mCGLPathIndex.mValue = slot;
        if (gone->mbLooking && mode == 0)
            LinkageConnect(slot);
        return;
    }
    const int named = looking ? mode - kViewModeFirstCamera : mCGLPathIndex.mValue;
    // Only the cameras that were in use moved.
    if (named < slot || named >= count - 1)
        return;
    if (looking)
        LinkageConnect(named + 1);
    else
        mCGLPathIndex.mValue = named + 1;
}

void MainGLCanvas_cls::PostCameraNumbers()
{
    if (msbHoldCameraNumbers) {
        msbCameraNumbersHeldBack = true;
        return;
    }
    // Queued to the main window, also from a view in the extra window.
    if (WidgetsSeam_cls::mspFnFrameWindow != nullptr && mpCFrameMain != nullptr)
        SendMenuEvent(WidgetsSeam_cls::mspFnFrameWindow(mpCFrameMain), ID_MENU_REFRESH_CAMERA);
}

void MainGLCanvas_cls::ReturnToFreeView()
{
    mCDisplayMode.mValue = 0;
    mpCLinkedPath = nullptr;
    if (mCGLGeometry.mValue == 1)
        mCGLGeometry.mValue = 0;
    ModifyPosAndGetAnc();
    PendEventLists();
    PostCameraNumbers();
    if (mpCGLCanvasCtrl != nullptr)
        mpCGLCanvasCtrl->UpdateWindow();
    RefreshEX();
    RefreshOtherCameraViews(false);
    if (GetParent() != nullptr)
        GetParent()->Refresh(false);
}

void MainGLCanvas_cls::OnMenuToggleLink(wxCommandEvent&)
{
    const int mode = mCDisplayMode.mValue;
    if (mode <= 7) {
        // The camera dialog learns of the view's new camera from the link
        // (UpdateCameraPos), when the camera moved.
        LinkageConnect(-1);
        RefreshEX();
        RefreshOtherCameraViews(false);
        if (GetParent() != nullptr)
            GetParent()->Refresh(false);
        return;
    }
    // Linking never saved the free camera: the one saved when the view
    // last left the free mode comes back.
    if (mode > 8)
        mCCamPos = mCCamPosFree;
    ReturnToFreeView();
}

void MainGLCanvas_cls::OnMenuMoveToCamPos(wxCommandEvent&)
{
    int index = -1;
    if (CameraPathCtrl_cls* paths = GetPCPathCtrl())
        index = paths->GetActiveIndex();
    LinkageConnect(index);
    RefreshEX();
    RefreshOtherCameraViews(false);
    if (wxWindow* top = wxGetTopLevelParent(this))
        top->Refresh(false);
    // The camera dialog shows this view's new camera.
    PostCameraNumbers();
}

void MainGLCanvas_cls::OnMenuSetKeyPos(wxCommandEvent&)
{
    SendMenuEvent(CommandTarget(this), ID_MENU_SET_KEY_POS_TOP);
}

void MainGLCanvas_cls::OnMenuSetKeyAnc(wxCommandEvent&)
{
    SendMenuEvent(CommandTarget(this), ID_MENU_SET_KEY_ANC_TOP);
}

void MainGLCanvas_cls::OnMenuPassToParent(wxCommandEvent& event)
{
    wxWindow* target = CommandTarget(this);
    if (target == nullptr)
        return;
    wxCommandEvent copy(event);
    copy.SetEventObject(target);
    target->GetEventHandler()->AddPendingEvent(copy);
}

void MainGLCanvas_cls::OnMenuAddPrimitive(wxCommandEvent&)
{
    if (ViewsSeam_cls::mspFnNewPrimitiveMenu == nullptr || mpCFrameMain == nullptr)
        return;
    // The commands of the pop-up travel up from this view to the main window.
    std::unique_ptr<wxMenu> menu(ViewsSeam_cls::mspFnNewPrimitiveMenu(mpCFrameMain));
    if (HasCapture())
        ReleaseMouse();
    PopupMenu(menu.get());
}

void MainGLCanvas_cls::OnMenuShowPanel(wxCommandEvent&)
{
    if (mpCGLCanvasCtrl != nullptr)
        mpCGLCanvasCtrl->ShowPanel();
}

void MainGLCanvas_cls::OnMenuTogglePerspective(wxCommandEvent&)
{
    TogglePerspective();
}

void MainGLCanvas_cls::TogglePerspective()
{
    // Fish-eye and panoramic views go back to the plain perspective.
    mCGLGeometry.mValue = mCGLGeometry.mValue == 0 ? 1 : 0;
    // The geometry is not among what the kept picture is compared by (a
    // dome draws with the perspective flag on, as perspective does).
    ForceNewDraw();
    Refresh(false);
    if (GetParent() != nullptr)
        SendMenuEvent(GetParent(), ID_MENU_REFRESH_CAMERA);
}

void MainGLCanvas_cls::OnMenuCenterItem(wxCommandEvent&)
{
    if (mspCSelectedItem != nullptr) {
        // Where the item is now: an undo, a redo or a time step since the
        // last drag may have moved it.
        double pos[3] = {msSelectedItemPos[0], msSelectedItemPos[1], msSelectedItemPos[2]};
        if (!mbDragContinue) {
            TimeCtrl_cls* time = GetPTimeCtrl();
            SelectedItemPosAt(time != nullptr ? time->GetDoubleIndex(-1) : 0.0, pos);
        }
        for (int k = 0; k < 3; ++k)
            msCAnchorPos.mPos[k] = pos[k];
    }
    UpdateAnc();
    // The camera dialog shows the anchor in every view's page.
    PostCameraNumbers();
    // A copy of view 0 in the extra window and the views that draw the
    // other cameras show the new camera too.
    RefreshEX();
    RefreshOtherCameraViews(false);
}

void MainGLCanvas_cls::OnMenuCenterOrigin(wxCommandEvent&)
{
    msCAnchorPos.SetZero();
    UpdateAnc();
    // The camera dialog shows the anchor in every view's page.
    PostCameraNumbers();
    // A copy of view 0 in the extra window and the views that draw the
    // other cameras show the new camera too.
    RefreshEX();
    RefreshOtherCameraViews(false);
}

void MainGLCanvas_cls::SetDefaultPosition(int mode)
{
    if (mode < 1 || mode > 6)
        return;
    const double distance = mCCamPos.GetDistanceToAnc();
    for (int k = 0; k < 3; ++k)
        mCCamPos.mCPos.mPos[k] = GLPerspective_cls::sDefaultCameraPos[mode][k] * distance;
}

Position_cls MainGLCanvas_cls::ModifyPosAndGetAnc()
{
    const int mode = mCDisplayMode.mValue;
    if (mode < 1 || mode > 7)
        return msCAnchorPos;
    mCCamPos.mCDir.SetDirection(static_cast<unsigned int>(mode));
    Position_cls anchor;
    if (mode == 7)
        anchor = mCCamPos.mCPos;
    else
        AxisViewAnchor(mode, mCCamPos.mCPos.mPos, msCAnchorPos.mPos, anchor.mPos);
    return anchor;
}

wxColour MainGLCanvas_cls::GetColourBG(int n) const
{
    const float* rgb = n == 0 ? mCBGColor0.mAValue : mCBGColor1.mAValue;
    auto byte = [](float v) { return static_cast<unsigned char>(std::clamp(255.0f * v, 0.0f, 255.0f)); };
    return wxColour(byte(rgb[0]), byte(rgb[1]), byte(rgb[2]));
}

void MainGLCanvas_cls::ChangeBGColor(const float* rgb, int n)
{
    float* colour = n == 0 ? mCBGColor0.mAValue : mCBGColor1.mAValue;
    for (int k = 0; k < 3; ++k)
        colour[k] = rgb[k];
    SetBackgroundColour(GetColourBG(0));
    Refresh(false);
}

void MainGLCanvas_cls::SetGLBGColor(int n)
{
    const float* rgb = n == 0 ? mCBGColor0.mAValue : mCBGColor1.mAValue;
    glClearColor(rgb[0], rgb[1], rgb[2], 1.0f);
}

void MainGLCanvas_cls::CopySettingToAll()
{
    // The show flags, geometry, view angle and mode stay each view's own.
    for (MainGLCanvas_cls* other : mVpCOtherCanvas) {
        if (other == nullptr)
            continue;
        other->mCGridType.mValue = mCGridType.mValue;
        other->mCShowOtherCam.mValue = mCShowOtherCam.mValue;
        other->mCDrawItemByXOR.mValue = mCDrawItemByXOR.mValue;
        other->mCGridAntialias.mValue = mCGridAntialias.mValue;
        other->mCGridShowTag.mValue = mCGridShowTag.mValue;
        other->mCDistortion.mValue = mCDistortion.mValue;
        other->mCFisheyeGrid.mValue = mCFisheyeGrid.mValue;
        for (int k = 0; k < 3; ++k)
            other->mCBGColor0.mAValue[k] = mCBGColor0.mAValue[k];
        other->ForceNewDraw();
        other->SetBackgroundColour(other->GetColourBG(0));
        other->Refresh(false);
        other->ChangeBGColor(mCBGColor1.mAValue, 1);
        other->mCGLPerspective.mNear = mCGLPerspective.mNear;
        other->mCGLPerspective.mFar = mCGLPerspective.mFar;
    }
}

void MainGLCanvas_cls::OnKeyDown(wxKeyEvent& event)
{
    // Shortcuts work in every view, the extra window's too.
    SendKeyEvent(CommandTarget(this), event);
}

void MainGLCanvas_cls::HookGridComboBox(void* window, void*)
{
    auto* w = static_cast<wxWindow*>(window);
    if (w != nullptr && w->GetParent() != nullptr)
        w->GetParent()->Refresh(false);
}
