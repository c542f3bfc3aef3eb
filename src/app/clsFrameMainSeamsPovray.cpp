// The main window's answers to the scene writer and the render controller.
#include "app/clsFrameMain.h"
#include "povray/clsPovraySeam.h"
#include "views/clsMainGLCanvas.h"

void FrameMain_cls::InstallPovraySeams()
{
    PovraySeam_cls::mspFnViewCamera = [](wxEvtHandler* sink, int view, int* geometry, double* angle) {
        auto* frame = dynamic_cast<FrameMain_cls*>(sink);
        MainGLCanvas_cls* canvas = frame != nullptr && view >= 0 && view <= 3 ? frame->GetPCGLCanvas(view) : nullptr;
        if (canvas == nullptr)
            return false;
        *geometry = canvas->mCGLGeometry.mValue;
        *angle = canvas->GetCurrentVAngle();
        return true;
    };
}
