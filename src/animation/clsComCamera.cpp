/*
 * Runs the add and delete steps of the camera table through the controller. An add owns its path
 * copy until it is destroyed, so repeated runs can use it; both commands pass on the shared list
 * of lost view links.
 */
#include "animation/clsComCamera.h"

#include "animation/clsCameraPathCtrl.h"
#include "animation/clsCameraPathGLGUI.h"

ComCameraAdd_cls::ComCameraAdd_cls(CameraPathCtrl_cls* ctrl, int index, const CameraPathGLGUI_cls* path,
                                   CameraLinksGone_t links)
    : ComCameraBase_cls(ctrl, index, std::move(links)),
      mpCPath(path != nullptr ? new CameraPathGLGUI_cls(*path) : nullptr)
{
}

ComCameraAdd_cls::~ComCameraAdd_cls()
{
    delete mpCPath;
}

bool ComCameraAdd_cls::Execute(bool /*undo*/)
{
    mpCCtrl->AddPathExecute(mIndex, mpCPath, true, mpVLinksGone.get());
    return false;
}

bool ComCameraDelete_cls::Execute(bool /*undo*/)
{
    mpCCtrl->DeletePathExecute(mIndex, mpVLinksGone.get());
    return false;
}
