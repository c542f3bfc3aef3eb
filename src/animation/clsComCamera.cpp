#include "animation/clsComCamera.h"

#include "animation/clsCameraPathCtrl.h"
#include "animation/clsCameraPathGLGUI.h"

ComCameraAdd_cls::ComCameraAdd_cls(CameraPathCtrl_cls* ctrl, int index, const CameraPathGLGUI_cls* path)
    : ComCameraBase_cls(ctrl, index), mpCPath(path != nullptr ? new CameraPathGLGUI_cls(*path) : nullptr)
{
}

ComCameraAdd_cls::~ComCameraAdd_cls()
{
    delete mpCPath;
}

bool ComCameraAdd_cls::Execute(bool /*undo*/)
{
    mpCCtrl->AddPathExecute(mIndex, mpCPath, true);
    return false;
}

bool ComCameraDelete_cls::Execute(bool /*undo*/)
{
    mpCCtrl->DeletePathExecute(mIndex);
    return false;
}
