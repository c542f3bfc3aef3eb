// The view commands of the keyboard in the running program: view modes,
// manipulators and drag axes act on the current view, and only the views
// whose picture shows them render again.
#include <wx/combobox.h>
#include <wx/uiaction.h>

#include "app/ProgramFixture.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"

namespace {

class ViewCommandsTest : public ProgramTest {
protected:
    MainGLCanvas_cls* StartWithView()
    {
        FrameMain_cls* frame = Start();
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        WaitFor([&] { return view->IsShownOnScreen() && view->GetClientSize().GetWidth() > 60; });
        for (int i = 0; i < 4; ++i) {
            frame->GetPCGLCanvas(i)->mCShowData.mValue = false;
            frame->GetPCGLCanvas(i)->mCShowGrid.mValue = false;
        }
        view->SetFocus();
        PumpEvents(40);
        return view;
    }
    // Presses a key (with Ctrl when asked) where the view has the focus.
    void Press(MainGLCanvas_cls* view, int key, bool ctrl)
    {
        view->SetFocus();
        PumpEvents(10);
        wxUIActionSimulator sim;
        sim.Char(key, ctrl ? wxMOD_CONTROL : wxMOD_NONE);
        PumpEvents(40);
    }
    // Waits until every shown view painted once more.
    void Settle(FrameMain_cls* frame)
    {
        for (int i = 0; i < 2; ++i) {
            MainGLCanvas_cls* v = frame->GetPCGLCanvas(i);
            const int before = v->mRenderCount + v->mCachedCount;
            v->Refresh(false);
            WaitFor([&] { return v->mRenderCount + v->mCachedCount != before; }, 3000);
        }
    }
};

} // namespace

TEST_F(ViewCommandsTest, ViewModeKeysSetTheCurrentViewsModeAndItsBox)
{
    MainGLCanvas_cls* view = StartWithView();
    ASSERT_EQ(GpCurrentGLPanel, view);
    MainGLCanvas_cls* other = GpCMainFrameCLS->GetPCGLCanvas(1);
    const int otherMode = other->mCDisplayMode.mValue;
    struct Row {
        int key;
        bool ctrl;
        int mode;
        const char* name;
    };
    const Row rows[] = {
        {'1', false, 1, "From -X to +X"}, {'1', true, 2, "From +X to -X"}, {'3', false, 3, "From -Y to +Y"},
        {'3', true, 4, "From +Y to -Y"},  {'7', false, 6, "From +Z to -Z"}, {'7', true, 5, "From -Z to +Z"},
        {'0', false, 0, "Free"},
    };
    for (const Row& row : rows) {
        Press(view, row.key, row.ctrl);
        EXPECT_EQ(view->mCDisplayMode.mValue, row.mode) << static_cast<char>(row.key) << (row.ctrl ? " ctrl" : "");
        EXPECT_EQ(view->mpCGLCanvasCtrl->mpCComboBox->GetStringSelection(), row.name);
        // Axis views draw orthographically, the free view in perspective.
        EXPECT_EQ(view->mCGLGeometry.mValue, row.mode == 0 ? 0 : 1);
    }
    EXPECT_EQ(other->mCDisplayMode.mValue, otherMode);

    // A key typed into a text field stays there.
    wxTextCtrl* field = new wxTextCtrl(GpCMainFrameCLS, wxID_ANY);
    field->SetFocus();
    PumpEvents(20);
    wxUIActionSimulator sim;
    sim.Char('1');
    PumpEvents(40);
    EXPECT_EQ(view->mCDisplayMode.mValue, 0);
    EXPECT_EQ(field->GetValue(), "1");
    field->Destroy();
    PumpEvents(10);
}

TEST_F(ViewCommandsTest, ManipulatorAndDragKeysRenderOnlyViewsThatShowThem)
{
    MainGLCanvas_cls* view = StartWithView();
    FrameMain_cls* frame = GpCMainFrameCLS;
    // Four views side by side ("4 panelsA").
    Menu(frame, 6086);
    MainGLCanvas_cls* bare = frame->GetPCGLCanvas(1);
    ASSERT_TRUE(WaitFor([&] { return bare->IsShownOnScreen() && bare->GetClientSize().GetWidth() > 40; }));
    // View 1 shows no items and nothing is selected: the manipulator is
    // not in its picture.
    bare->mCShowItems.mValue = false;
    MainGLCanvas_cls::SelectItem(nullptr);
    frame->PaintGLPanel(-1, true);
    Settle(frame);
    Settle(frame);

    struct Row {
        int key;
        int manipulator;
        int drag;
    };
    const Row rows[] = {{'R', 2, 0}, {'S', 1, 4}, {'T', 0, 4}, {'X', 0, 0}, {'X', 0, 4}, {'Y', 0, 1}, {'Z', 0, 2}};
    for (const Row& row : rows) {
        const int shownBefore = view->mRenderCount;
        const int bareBefore = bare->mRenderCount;
        const int bareCachedBefore = bare->mCachedCount;
        Press(view, row.key, false);
        EXPECT_EQ(MainGLCanvas_cls::msManipulatorMode, row.manipulator) << static_cast<char>(row.key);
        EXPECT_EQ(MainGLCanvas_cls::msMoveMode, row.drag) << static_cast<char>(row.key);
        Settle(frame);
        // The view with items draws the new mode axis or buttons ...
        EXPECT_GT(view->mRenderCount, shownBefore) << static_cast<char>(row.key);
        // ... the bare one shows its cached picture again.
        EXPECT_EQ(bare->mRenderCount, bareBefore) << static_cast<char>(row.key);
        EXPECT_GT(bare->mCachedCount, bareCachedBefore) << static_cast<char>(row.key);
    }
}

TEST_F(ViewCommandsTest, AViewKeyWithoutACurrentViewDoesNothing)
{
    MainGLCanvas_cls* view = StartWithView();
    GpCurrentGLPanel = nullptr;
    const int mode = view->mCDisplayMode.mValue;
    GpCMainFrameCLS->SetFocus();
    PumpEvents(20);
    wxUIActionSimulator sim;
    sim.Char('3');
    PumpEvents(40);
    EXPECT_EQ(view->mCDisplayMode.mValue, mode);
    EXPECT_EQ(GpCurrentGLPanel, nullptr);
    GpCurrentGLPanel = view;
}
