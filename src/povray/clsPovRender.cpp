#include "povray/clsPovRender.h"

PovRender_cls::PovRender_cls()
{
    mCConfItemList.Add(&mCPovStereoEye, "PovStereoEye=", "0");
    mCConfItemList.Add(&mCPovRenderCamera, "PovRenderCamera=", "0");
}

int PovRender_cls::GetCameraIndex() const
{
    const int choice = mCPovRenderCamera.mValue;
    if (choice <= 0)
        return -1;
    if (choice <= 4)
        return -2;
    return choice - 5;
}
