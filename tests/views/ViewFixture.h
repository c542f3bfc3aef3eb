// Views in a real window: a bare main window holding up to five view panels
// in a row, shown under the display, run from the resource folder so that
// the views find their icons, mask and shaders.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "app/clsFrameMain.h"
#include "harness/GuiTest.h"
#include "preview/GLResourceSupport.h"
#include "harness/InputWatch.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"

// A real click in the middle of the window. The pointer's arrival is
// awaited; the click itself is left to the callers' own conditions (the
// play bar's buttons tell it by no event this watch sees).
inline void ClickMiddle(wxUIActionSimulator& sim, wxWindow* window)
{
    InputWatch input;
    const wxSize size = window->GetSize();
    EXPECT_TRUE(input.MoveTo(sim, window->ClientToScreen(wxPoint(size.x / 2, size.y / 2))));
    sim.MouseClick();
    EXPECT_TRUE(WaitForQueuedEvents());
}

class ViewTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        mpDir = std::make_unique<WorkingDir>(BRANTHOLM_RESOURCE_DIR);
    }
    void TearDown() override
    {
        if (mpFrame != nullptr) {
            wxWindow* frame = mpFrame;
            mpFrame->Destroy();
            mpFrame = nullptr;
            WaitFor([frame] { return wxTopLevelWindows.Find(frame) == nullptr; });
        }
        GuiTest::TearDown();
        mpDir.reset();
    }

    // n views, each width x height, side by side.
    void MakeViews(int n, int width, int height, int mode = 0)
    {
        mpFrame = new FrameMain_cls();
        wxGLContext* shared = nullptr;
        for (int i = 0; i < n; ++i) {
            auto* panel = new GLCanvasCtrl_cls(mpFrame, mpFrame, 0, wxString::Format("GLCanvas%d", i), shared,
                                               static_cast<unsigned int>(i), mode);
            // The view takes the whole panel: these tests are about pictures.
            panel->HidePanel();
            panel->SetSize(i * width, 0, width, height);
            mpFrame->mpCGLCanvasCtrl[i] = panel;
            if (shared == nullptr)
                shared = panel->GetPGLCanvas()->GetGLContext();
            mViews.push_back(panel->GetPGLCanvas());
            mViews.back()->mbKeepPicture = true;
        }
        mpFrame->SetClientSize(n * width, height);
        mpFrame->Show();
        WaitFor([&] {
            for (int i = 0; i < n; ++i) {
                mpFrame->mpCGLCanvasCtrl[i]->SetSize(i * width, 0, width, height);
                mpFrame->mpCGLCanvasCtrl[i]->Layout();
            }
            for (MainGLCanvas_cls* v : mViews)
                if (!v->IsShownOnScreen() || v->GetXWindow() == 0 || v->GetClientSize() != wxSize(width, height))
                    return false;
            return true;
        });
        // Each view has drawn its first frame: a test's own paint is its own.
        WaitFor(
            [&] {
                for (MainGLCanvas_cls* v : mViews)
                    if (v->mRenderCount + v->mCachedCount == 0)
                        return false;
                return true;
            },
            10000);
        for (MainGLCanvas_cls* v : mViews)
            ASSERT_EQ(v->GetClientSize(), wxSize(width, height))
                << "panel " << v->GetParent()->GetSize().x << "x" << v->GetParent()->GetSize().y << " frame "
                << mpFrame->GetClientSize().x << "x" << mpFrame->GetClientSize().y;
    }

    // Repaints the view and waits until its frame is drawn (rendered or
    // redrawn from the cache).
    bool Paint(MainGLCanvas_cls* view)
    {
        const int before = view->mRenderCount + view->mCachedCount;
        view->Refresh(false);
        return WaitFor([&] { return view->mRenderCount + view->mCachedCount != before; }, 5000);
    }

    // The picture the view showed last: RGBA rows from the bottom.
    std::vector<uint8_t> ReadBack(MainGLCanvas_cls* view) { return view->mVPicture; }

    static const uint8_t* At(const std::vector<uint8_t>& p, int width, int x, int y)
    {
        return &p[(static_cast<size_t>(y) * width + x) * 4];
    }

    FrameMain_cls* mpFrame = nullptr;
    std::vector<MainGLCanvas_cls*> mViews;
    std::unique_ptr<WorkingDir> mpDir;
};
