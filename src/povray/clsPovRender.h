// The render settings section of the render controller: what one render
// uses beside the paths (stereo passes, the render camera).
#pragma once

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"

class PovRender_cls {
public:
    PovRender_cls();
    PovRender_cls(const PovRender_cls&) = delete;
    PovRender_cls& operator=(const PovRender_cls&) = delete;

    // The render camera as a camera source: -1 the active camera path, -2
    // a preview view, 0 and above that camera path.
    int GetCameraIndex() const;

    // 0 "No Stereo", 1 "LEFT", 2 "RIGHT", 3 "Render/Export Both".
    ConfItemINT_cls mCPovStereoEye{"PovStereoEye=", "0"};
    // 0 the active path, 1..4 a preview view, 5 and above path i - 5.
    ConfItemINT_cls mCPovRenderCamera{"PovRenderCamera=", "0"};
    ConfItemList_cls mCConfItemList;
};
