// The views of the main window: making them, repainting them, and the scene
// evaluation that every view's frame starts with.
#include <wx/glcanvas.h>
#include <wx/sizer.h>

#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"

wxSizer* FrameMain_cls::CreateViewPanels(wxWindow* parent)
{
    // View 0 looks from the free camera, views 1 to 3 along the axes; the
    // layouts of the view area come with the view panel.
    static const int modes[4] = {0, 1, 3, 5};
    auto* grid = new wxGridSizer(2, 2, 2, 2);
    wxGLContext* shared = nullptr;
    for (unsigned int i = 0; i < 4; ++i) {
        auto* panel = new GLCanvasCtrl_cls(parent, this, 0, wxString::Format("GLCanvas%u", i), shared, i, modes[i]);
        mpCGLCanvasCtrl[i] = panel;
        if (shared == nullptr)
            shared = panel->GetPGLCanvas()->GetGLContext();
        grid->Add(panel, 1, wxEXPAND);
    }
    GpCurrentGLPanel = mpCGLCanvasCtrl[0]->GetPGLCanvas();
    return grid;
}

MainGLCanvas_cls* FrameMain_cls::GetPCGLCanvas(int i) const
{
    if (i < 0 || i > 4 || mpCGLCanvasCtrl[i] == nullptr)
        return nullptr;
    return mpCGLCanvasCtrl[i]->GetPGLCanvas();
}

void FrameMain_cls::ForceNewDrawGLPanel(int view)
{
    for (int i = 0; i < 5; ++i)
        if (view < 0 || view == i)
            if (MainGLCanvas_cls* canvas = GetPCGLCanvas(i))
                canvas->ForceNewDraw();
}

void FrameMain_cls::PaintGLPanel(int view, bool force)
{
    if (force)
        ForceNewDrawGLPanel(view);
    // A repaint is asked for, never sent: on GTK3 a paint context outside
    // the toolkit's own paint asserts.
    for (int i = 0; i < 5; ++i)
        if (view < 0 || view == i)
            if (MainGLCanvas_cls* canvas = GetPCGLCanvas(i))
                canvas->Refresh(false);
    if (mpCViewArea != nullptr && view < 0)
        mpCViewArea->Refresh(false);
}
