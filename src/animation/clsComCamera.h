// Undo commands that add and delete cameras of the camera table.
#pragma once

#include <memory>
#include <vector>

#include "animation/clsAnimationSeam.h"
#include "base/clsUndoManager.h"

class CameraPathCtrl_cls;
class CameraPathGLGUI_cls;

// The views' links to the camera a delete took away, shared by the two
// commands of one step: the delete fills it each time it runs, the add
// that undoes it links those views again.
using CameraLinksGone_t = std::shared_ptr<std::vector<CameraLinkGone_cls>>;

class ComCameraBase_cls : public CommandItem_cls {
public:
    ComCameraBase_cls(CameraPathCtrl_cls* ctrl, int index, CameraLinksGone_t links)
        : mpCCtrl(ctrl), mIndex(index), mpVLinksGone(std::move(links))
    {
    }
    CameraPathCtrl_cls* mpCCtrl;
    int mIndex;
    CameraLinksGone_t mpVLinksGone;
};

// Puts a camera into a slot: a copy it holds, or a fresh camera.
class ComCameraAdd_cls : public ComCameraBase_cls {
public:
    // Keeps its own full copy of path when there is one.
    ComCameraAdd_cls(CameraPathCtrl_cls* ctrl, int index, const CameraPathGLGUI_cls* path, CameraLinksGone_t links);
    ~ComCameraAdd_cls() override;
    ComCameraAdd_cls(const ComCameraAdd_cls&) = delete;
    ComCameraAdd_cls& operator=(const ComCameraAdd_cls&) = delete;
    bool Execute(bool undo) override;

    CameraPathGLGUI_cls* mpCPath;
};

class ComCameraDelete_cls : public ComCameraBase_cls {
public:
    ComCameraDelete_cls(CameraPathCtrl_cls* ctrl, int index, CameraLinksGone_t links)
        : ComCameraBase_cls(ctrl, index, std::move(links))
    {
    }
    bool Execute(bool undo) override;
};
