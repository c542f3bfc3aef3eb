// Undo commands that add and delete cameras of the camera table.
#pragma once

#include "base/clsUndoManager.h"

class CameraPathCtrl_cls;
class CameraPathGLGUI_cls;

class ComCameraBase_cls : public CommandItem_cls {
public:
    ComCameraBase_cls(CameraPathCtrl_cls* ctrl, int index) : mpCCtrl(ctrl), mIndex(index) {}
    CameraPathCtrl_cls* mpCCtrl;
    int mIndex;
};

// Puts a camera into a slot: a copy it holds, or a fresh camera.
class ComCameraAdd_cls : public ComCameraBase_cls {
public:
    // Keeps its own full copy of path when there is one.
    ComCameraAdd_cls(CameraPathCtrl_cls* ctrl, int index, const CameraPathGLGUI_cls* path);
    ~ComCameraAdd_cls() override;
    ComCameraAdd_cls(const ComCameraAdd_cls&) = delete;
    ComCameraAdd_cls& operator=(const ComCameraAdd_cls&) = delete;
    bool Execute(bool undo) override;

    CameraPathGLGUI_cls* mpCPath;
};

class ComCameraDelete_cls : public ComCameraBase_cls {
public:
    ComCameraDelete_cls(CameraPathCtrl_cls* ctrl, int index) : ComCameraBase_cls(ctrl, index) {}
    bool Execute(bool undo) override;
};
