// Primitives in the running program: the add command's primitive is drawn
// by the views and written into the snapshot scene, which the real renderer
// draws with it; its panel shows the rows of the chosen kind, its buttons
// and colour bar work; a difference object hides what follows it in the
// chain, and a text's selected key shows its guide alone.
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <wx/ctrlsub.h>
#include <wx/fontdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/uiaction.h>

#include "animation/clsKeyFrame.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "app/ProgramFixture.h"
#include "base/clsPovSerialize.h"
#include "base/clsUndoManager.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanelPain.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/clsFilterWithTexture.h"
#include "gldraw/clsDrawItem.h"
#include "harness/GtkRoom.h"
#include "harness/PovRender.h"
#include "harness/InputWatch.h"
#include "harness/QueuedEvents.h"
#include "harness/RealBox.h"
#include "objects/clsPovVolume.h"
#include "povray/clsPovRay.h"
#include "primitives/clsLightSRC.h"
#include "primitives/clsPovObject.h"
#include "primitives/PrimitiveTestSupport.h"
#include "surfaces/clsTexProperty.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "timeline/clsDF3SeqGUI.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsAtoWXSTextPathCtrl.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsTextEntryDialogEX.h"

namespace {

// Faces of the mesh whose read is cancelled: enough that it reads for a
// good while in every build.
constexpr size_t kLargeMeshFaces = 4000000;

class FrameMainPrimitives : public ProgramTest {
protected:
    FrameMain_cls* StartWithBall()
    {
        FrameMain_cls* frame = Start();
        frame->mpCPovRay->mCWorkingDir.mStrValue = mDir.path();
        frame->mpCPovRay->mCWidth.mValue = 64;
        frame->mpCPovRay->mCHeight.mValue = 48;
        mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 16)), true);
        EXPECT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        return frame;
    }
    PovObject_cls* LastPrimitive(FrameMain_cls* frame)
    {
        FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
        FilterBase_cls* item = chain->GetPItem(chain->GetItemCount() - 1);
        return item != nullptr && item->GetType() == kFilterPovObject ? static_cast<PovObject_cls*>(item) : nullptr;
    }
    // The panel of a box added by the menu; null when none was added.
    PovObjectGUI_cls* AddedBoxPanel(FrameMain_cls* frame)
    {
        Menu(frame, 6056);
        PovObject_cls* item = LastPrimitive(frame);
        auto* gui = item != nullptr ? static_cast<PovObjectGUI_cls*>(item->GetPFilterGUI()) : nullptr;
        return gui != nullptr && gui->mpCMNumPanel != nullptr ? gui : nullptr;
    }
    // A paint that drew afresh (not a cached copy or a request only).
    static bool Render(MainGLCanvas_cls* view)
    {
        const int before = view->mRenderCount;
        view->ForceNewDraw();
        view->Refresh(false);
        return WaitFor([&] { return view->mRenderCount != before; });
    }
    static bool Paint(MainGLCanvas_cls* view)
    {
        const int before = view->mRenderCount + view->mCachedCount + view->mRefreshRequestCount;
        view->ForceNewDraw();
        view->Refresh(false);
        return WaitFor([&] { return view->mRenderCount + view->mCachedCount + view->mRefreshRequestCount != before; });
    }
    // View 0 on the screen, keeping its pictures, with nothing drawn but
    // the scene's objects, looking down -z at the origin from 6 away.
    static MainGLCanvas_cls* BareView0(FrameMain_cls* frame)
    {
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        if (view == nullptr ||
            !WaitFor([&] { return view->IsShownOnScreen() && view->GetClientSize().GetWidth() > 60; }))
            return nullptr;
        view->mbKeepPicture = true;
        view->mCShowData.mValue = false;
        view->mCShowGrid.mValue = false;
        view->mCShowItems.mValue = false;
        view->mCCamPos =
            PositionAndDirection_cls(Position_cls(0.0, 0.0, 6.0), Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0));
        return view;
    }
    // Pixels of a rendered picture far more green than red or blue.
    static int Green(const wxImage& image)
    {
        int n = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                const Rgb p = PixelOf(image, x, y);
                n += p.g > p.r + 60 && p.g > p.b + 60;
            }
        return n;
    }
    // Pixels far more green than red or blue.
    static int Green(const std::vector<unsigned char>& p)
    {
        int n = 0;
        for (size_t i = 0; i + 3 < p.size(); i += 4)
            n += p[i + 1] > p[i] + 60 && p[i + 1] > p[i + 2] + 60;
        return n;
    }
    // As the user chooses: a click opens the list, the arrow keys walk it
    // to the choice, Return takes it.
    static void Choose(MultiNumericalInputsPanel_cls* form, int item, int selection)
    {
        auto* combo = dynamic_cast<AtoiComboCtrl_cls*>(form->GetPCwxWindow(item));
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(WaitFor([&] { return combo->IsShownOnScreen(); }, 3000));
        const int from = combo->GetSelection();
        wxUIActionSimulator sim;
        InputWatch input;
        const wxSize size = combo->GetSize();
        ASSERT_TRUE(input.MoveTo(sim, combo->ClientToScreen(wxPoint(size.x - 8, size.y / 2))));
        sim.MouseClick();
        ASSERT_TRUE(WaitFor([&] { return input.mListsOpened > 0; })) << "the list never opened";
        // The open list is the toolkit's own: its keys reach no window of
        // ours, and the display hands them over in order.
        for (int i = from; i < selection; ++i) {
            sim.Char(WXK_DOWN);
            PumpEvents(20);
        }
        for (int i = selection; i < from; ++i) {
            sim.Char(WXK_UP);
            PumpEvents(20);
        }
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return combo->GetSelection() == selection; }, 3000))
            << "from " << from << " to " << selection << " at " << combo->GetSelection();
        EXPECT_TRUE(WaitFor([&] { return input.mListsClosed > 0; })) << "the list never closed";
    }
    static bool Shown(MultiNumericalInputsPanel_cls* form, int index)
    {
        wxWindow* control = form->GetPCwxWindow(index);
        return index >= 0 && control != nullptr && control->IsShown();
    }
    // Scrolls the filter column so that the window's top stands `margin`
    // pixels below the column's top edge.
    static void ScrollColumnTo(FrameMain_cls* frame, wxWindow* window, int margin)
    {
        wxScrolledWindow* pane = frame->mpCFilterPanelPain;
        int unitX = 0, unitY = 0, startX = 0, startY = 0;
        pane->GetScrollPixelsPerUnit(&unitX, &unitY);
        pane->GetViewStart(&startX, &startY);
        const int top = pane->ScreenToClient(window->GetScreenPosition()).y;
        pane->Scroll(-1, std::max(0, startY + (top - margin) / std::max(1, unitY)));
        EXPECT_TRUE(WaitLaidOut(pane));
    }
    static int ColumnStart(FrameMain_cls* frame)
    {
        int x = 0, y = 0;
        frame->mpCFilterPanelPain->GetViewStart(&x, &y);
        return y;
    }
    // A primitive added by its menu command, green and lit, at 1.2 times
    // its unit size.
    PovObject_cls* AddGreenPrimitive(FrameMain_cls* frame, int menu)
    {
        Menu(frame, menu);
        PovObject_cls* primitive = LastPrimitive(frame);
        if (primitive == nullptr)
            return nullptr;
        TexProperty_cls& m = *primitive->GetPCTexProperty();
        m.mCColorArray.mAValue[0] = 0.0f;
        m.mCColorArray.mAValue[1] = 1.0f;
        m.mCColorArray.mAValue[2] = 0.0f;
        m.mCColorAmbient.mValue = 0.8f;
        double* v = primitive->GetPCData()->GetPInterpolated();
        v[3] = v[4] = v[5] = 1.2;
        return primitive;
    }
    // A mesh primitive added by its menu, drawn green at 1.2 times its unit
    // size, not selected; *path is its panel's path field, on the screen.
    PovObject_cls* AddGreenMesh(FrameMain_cls* frame, AtoWXSTextPathCtrl_cls** path)
    {
        PovObject_cls* mesh = AddGreenPrimitive(frame, 6062);
        if (mesh == nullptr || mesh->GetKind() != PovObjectData_cls::kMesh)
            return nullptr;
        MainGLCanvas_cls::SelectItem(nullptr);
        auto* gui = static_cast<PovObjectGUI_cls*>(mesh->GetPFilterGUI());
        *path = dynamic_cast<AtoWXSTextPathCtrl_cls*>(gui->mpCMNumPanel->GetPCwxWindow(gui->mIdxPath));
        if (*path == nullptr || !WaitFor([&] { return (*path)->mpCText->IsShownOnScreen(); }, 3000))
            return nullptr;
        return mesh;
    }
    // A click into the path field and the text typed over what it holds.
    static void TypePath(FrameMain_cls* frame, AtoWXSTextPathCtrl_cls* path, wxUIActionSimulator& sim,
                         const std::string& text)
    {
        ScrollColumnTo(frame, path, 40);
        RealClick(path->mpCText);
        InputWatch input;
        EXPECT_TRUE(input.Char(sim, 'a', wxMOD_CONTROL));
        EXPECT_TRUE(input.Text(sim, text));
    }
    static void RealClick(wxWindow* window)
    {
        wxUIActionSimulator sim;
        InputWatch input;
        window->Raise();
        const wxSize size = window->GetSize();
        EXPECT_TRUE(input.MoveTo(sim, window->ClientToScreen(wxPoint(size.x / 2, size.y / 2))));
        EXPECT_TRUE(input.Click(sim));
    }
};

} // namespace

TEST_F(FrameMainPrimitives, AnAddedBoxIsDrawnInTheViewAndRenderedInTheSnapshot)
{
    FrameMain_cls* frame = StartWithBall();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    view->mbKeepPicture = true;
    ASSERT_TRUE(Paint(view));
    const int before = Green(view->mVPicture);

    PovObject_cls* box = AddGreenPrimitive(frame, 6056);
    ASSERT_NE(box, nullptr);
    // The views draw the primitive.
    ASSERT_TRUE(WaitFor([&] { return Paint(view) && Green(view->mVPicture) > before + 50; }, 10000))
        << Green(view->mVPicture) << " " << before;

    // The snapshot declares it and the block tree places it by its name.
    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    EXPECT_EQ(boxes.count(), 0u);
    const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
    const std::string id = box->GetIdString().ToStdString();
    EXPECT_NE(scene.find("#declare POVOBJ_GEOM_" + id + "=box{"), std::string::npos) << scene;
    EXPECT_NE(scene.find("\tPOVOBJ_" + id + "\n"), std::string::npos) << scene;
    const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 64, 48);
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_GT(Green(r.image), 20);

    // Invalid: neither declared nor placed, and the render still runs.
    box->GetPCData()->mCValid.mValue = false;
    Menu(frame, 6071);
    // The export writes the same snapshot file again.
    const std::string off = ReadFileBytes(mDir.file("povsnap0000.pov"));
    ASSERT_NE(off.find("camera {"), std::string::npos);
    EXPECT_EQ(off.find("POVOBJ_"), std::string::npos);
    const PovRenderResult without = RenderPovScene(mDir.file("povsnap0000.pov"), 64, 48);
    ASSERT_TRUE(without.ok) << without.log;
    EXPECT_LT(Green(without.image), 3);
}

TEST_F(FrameMainPrimitives, ThePanelShowsTheRowsOfTheKindAndItsButtonsWork)
{
    FrameMain_cls* frame = StartWithBall();
    Menu(frame, 6056);
    PovObject_cls* item = LastPrimitive(frame);
    ASSERT_NE(item, nullptr);
    auto* gui = static_cast<PovObjectGUI_cls*>(item->GetPFilterGUI());
    MultiNumericalInputsPanel_cls* form = gui->mpCMNumPanel;
    ASSERT_NE(form, nullptr);
    // A box: the kind list and the colour row only.
    EXPECT_TRUE(Shown(form, gui->mIdxObjectType));
    EXPECT_TRUE(Shown(form, gui->mColorItem));
    for (int i : {gui->mIdxShapeParam, gui->mIdxPath, gui->mIdxMeshOffset, gui->mIdxAutoResize, gui->mIdxOpen,
                  gui->mIdxPluginHelp, gui->mIdxEditor, gui->mIdxFontButton})
        EXPECT_FALSE(Shown(form, i)) << i;

    Choose(form, gui->mIdxObjectType, PovObjectData_cls::kText);
    EXPECT_EQ(item->GetPCData()->mCType.mValue, static_cast<unsigned>(PovObjectData_cls::kText));
    EXPECT_TRUE(Shown(form, gui->mIdxEditor));
    EXPECT_TRUE(Shown(form, gui->mIdxFontButton));
    EXPECT_TRUE(Shown(form, gui->mIdxTextRow2 + 1));
    EXPECT_FALSE(Shown(form, gui->mIdxShapeParam + 1));
    auto* text = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(gui->mIdxTextRow2 + 1));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsMultiLine());

    Choose(form, gui->mIdxObjectType, PovObjectData_cls::kPlugin);
    EXPECT_TRUE(Shown(form, gui->mIdxPluginHelp));
    EXPECT_TRUE(Shown(form, gui->mIdxPluginRow2 + 1));
    EXPECT_FALSE(Shown(form, gui->mColorItem)) << "the Mono Color row";
    {
        // "Plugin Help", clicked: with no catalogue the box describes the
        // tree and the files the scene includes, not the catalogue's key.
        MsgBoxRecorder boxes;
        RealClick(form->GetPCwxWindow(gui->mIdxPluginHelp));
        ASSERT_TRUE(WaitFor([&] { return boxes.count() == 1; }, 5000));
        EXPECT_EQ(boxes.last().caption, "Plugin description");
        EXPECT_TRUE(boxes.last().message.Contains("\"TomTree/TOMTREE.inc\"")) << boxes.last().message;
        EXPECT_TRUE(boxes.last().message.Contains("\"Birch\"")) << boxes.last().message;
    }

    Choose(form, gui->mIdxObjectType, PovObjectData_cls::kWiredBox);
    EXPECT_TRUE(Shown(form, gui->mIdxAutoResize));
    EXPECT_FALSE(Shown(form, gui->mIdxMeshOffset));
    EXPECT_TRUE(Shown(form, gui->mIdxShapeParam + 1));

    Choose(form, gui->mIdxObjectType, PovObjectData_cls::kMesh);
    EXPECT_TRUE(Shown(form, gui->mIdxPath));
    EXPECT_TRUE(Shown(form, gui->mIdxMeshOffset));
    auto* path = dynamic_cast<AtoWXSTextPathCtrl_cls*>(form->GetPCwxWindow(gui->mIdxPath));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->mWildcard, "all|*|WaveFront OBJ (*.obj)|*.obj|Povray Mesh2 (*.pov)|*.pov");
    ASSERT_NE(path->mpDefaultDir, nullptr);
    EXPECT_EQ(*path->mpDefaultDir, frame->mpCPovRay->mCWorkingDir.mStrValue);

    // "Auto Resize", clicked: the data box's centre and size, one key.
    double* v = item->GetPCData()->GetPInterpolated();
    v[0] = 0.7;
    v[3] = 0.1;
    RealClick(form->GetPCwxWindow(gui->mIdxAutoResize));
    EXPECT_TRUE(WaitFor([&] { return v[3] > 1.0; }, 3000)) << v[3];
    EXPECT_NEAR(v[0], 0.0, 1e-9);
    EXPECT_EQ(item->GetPParamActive()->GetKeyNumber(), 1u);

    // The colour bar opens the material dialog on the primitive's material.
    Choose(form, gui->mIdxObjectType, PovObjectData_cls::kBox);
    TexPropertyCtrl_cls* dialog = frame->GetTexPropertyCtrl();
    ASSERT_NE(dialog, nullptr);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(gui->mpCColorBar);
    down.SetId(gui->mpCColorBar->GetId());
    gui->mpCColorBar->GetEventHandler()->ProcessEvent(down);
    WaitFor([&] { return dialog->IsGUIShownOnScreen(); });
    EXPECT_TRUE(dialog->IsGUIShownOnScreen());
    EXPECT_EQ(dialog->mpCConnectedTex, item->GetPCTexProperty());
}

// A Text primitive's text set through "Editor", its font through "Font" and
// its text typed into the field: each is one undo step, so Edit > Undo takes
// back that edit and leaves the primitive, and Redo brings the edit back.
// An editor closed unchanged or cancelled records nothing.
// The panel of every kind gives each control the room GTK asks for it: the
// text's multi-line field was 36 pixels high, under the toolkit's least,
// and a text of three lines showed two and a cut third.
TEST_F(FrameMainPrimitives, ThePanelOfEveryKindGivesEachControlItsRoom)
{
    FrameMain_cls* frame = StartWithBall();
    frame->SetSize(1280, 960);
    PovObjectGUI_cls* gui = AddedBoxPanel(frame);
    ASSERT_NE(gui, nullptr);
    MultiNumericalInputsPanel_cls* form = gui->mpCMNumPanel;
    for (int kind = 0; kind < static_cast<int>(PovObjectData_cls::kKindCount); ++kind) {
        Choose(form, gui->mIdxObjectType, kind);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_TRUE(WaitLaidOut(frame));
        for (const std::string& line : ControlsShortOfRoom(form))
            ADD_FAILURE() << "kind " << kind << ": " << line;
    }
}

TEST_F(FrameMainPrimitives, TheTextsEditorFontAndFieldAreOneUndoStepEach)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6061);
    PovObject_cls* item = LastPrimitive(frame);
    ASSERT_NE(item, nullptr);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    const int items = chain->GetItemCount();
    PovObjectData_cls& d = *item->GetPCData();
    ASSERT_EQ(d.mCType.mValue, static_cast<unsigned>(PovObjectData_cls::kText));
    const wxString firstText = d.mCStr.mStrValue;
    const wxString firstFont = d.mCTextFontDesc.mStrValue;
    auto* gui = static_cast<PovObjectGUI_cls*>(item->GetPFilterGUI());
    MultiNumericalInputsPanel_cls* form = gui->mpCMNumPanel;
    wxWindow* editor = form->GetPCwxWindow(gui->mIdxEditor);
    wxWindow* font = form->GetPCwxWindow(gui->mIdxFontButton);
    const int textItem = gui->mIdxTextRow2 + 1;
    const int fontItem = gui->mIdxFontRow + 1;
    auto* textField = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(textItem));
    auto* fontField = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(fontItem));
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(textField, nullptr);
    ASSERT_NE(fontField, nullptr);
    auto useEditor = [&](const wxString& typed, int answer) {
        ModalDialogAnswerer editing([&](wxDialog& dialog) {
            static_cast<TextEntryDialogEX_cls&>(dialog).mpRichText->SetValue(typed);
            return answer;
        });
        Press(editor, editor->GetId());
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(editing.count(), 1);
    };
    const size_t steps = GCUndoList.GetCurrent();

    useEditor("Hello  \n", wxID_OK);
    ASSERT_EQ(d.mCStr.mStrValue, "Hello");
    EXPECT_EQ(GCUndoList.GetCurrent(), steps + 1);
    useEditor("Hello", wxID_OK);
    useEditor("Other", wxID_CANCEL);
    EXPECT_EQ(d.mCStr.mStrValue, "Hello");
    EXPECT_EQ(GCUndoList.GetCurrent(), steps + 1);
    {
        ModalDialogAnswerer choosing([](wxDialog& dialog) {
            static_cast<wxFontDialog&>(dialog).GetFontData().SetChosenFont(
                wxFont(wxFontInfo(30).FaceName("DejaVu Serif").Bold()));
            return wxID_OK;
        });
        Press(font, font->GetId());
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(choosing.count(), 1);
    }
    ASSERT_EQ(d.mCTextFontDesc.mStrValue, "DejaVu Serif Bold 30");
    EXPECT_EQ(GCUndoList.GetCurrent(), steps + 2);
    textField->ChangeValue("Typed");
    form->AssignBase(textItem);
    ASSERT_EQ(d.mCStr.mStrValue, "Typed");
    EXPECT_EQ(GCUndoList.GetCurrent(), steps + 3);

    // Back one edit at a time; the primitive and its field stay.
    const struct {
        const char* text;
        const char* font;
    } kStates[] = {{"Hello", "DejaVu Serif Bold 30"}, {"Hello", nullptr}, {nullptr, nullptr}};
    auto expectState = [&](const wxString& text, const wxString& fontDesc) {
        ASSERT_EQ(chain->GetItemCount(), items);
        ASSERT_EQ(LastPrimitive(frame), item);
        EXPECT_EQ(d.mCStr.mStrValue, text);
        EXPECT_EQ(textField->GetValue(), text);
        EXPECT_EQ(d.mCTextFontDesc.mStrValue, fontDesc);
        EXPECT_EQ(fontField->GetValue(), fontDesc);
    };
    for (const auto& state : kStates) {
        SCOPED_TRACE(state.text != nullptr ? state.text : "first");
        Menu(frame, 6026);
        expectState(state.text != nullptr ? wxString(state.text) : firstText,
                    state.font != nullptr ? wxString(state.font) : firstFont);
    }
    Menu(frame, 6027);
    expectState("Hello", firstFont);
    Menu(frame, 6027);
    expectState("Hello", "DejaVu Serif Bold 30");
    Menu(frame, 6027);
    expectState("Typed", "DejaVu Serif Bold 30");
}

// The add command selects the new primitive: its time-line row is active
// and the views draw its wire frame and manipulator at once. A click on
// empty view space drops the selection; its time-line row brings it back.
TEST_F(FrameMainPrimitives, ASelectedBoxShowsItsWireFrameAndManipulator)
{
    FrameMain_cls* frame = StartWithBall();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    view->mbKeepPicture = true;
    // Without the overlay, whose frame times change from paint to paint.
    view->mCShowItems.mValue = false;
    Menu(frame, 6056);
    PovObject_cls* box = LastPrimitive(frame);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MainGLCanvas_cls::mspCSelectedItem, box->GetPParamActive());
    ASSERT_TRUE(Render(view));
    const std::vector<unsigned char> added = view->mVPicture;

    DF3SeqGUI_cls* timeLine = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI;
    timeLine->DeactivateAllPanel(false);
    ASSERT_EQ(MainGLCanvas_cls::mspCSelectedItem, nullptr);
    ASSERT_TRUE(Render(view));
    const std::vector<unsigned char> plain = view->mVPicture;
    EXPECT_NE(added, plain) << "the new box's guide";

    timeLine->ActivatePanel(box->mStrTag, true, false);
    ASSERT_EQ(MainGLCanvas_cls::mspCSelectedItem, box->GetPParamActive());
    ASSERT_TRUE(Render(view));
    EXPECT_NE(view->mVPicture, plain);
    MainGLCanvas_cls::SelectItem(nullptr);
    ASSERT_TRUE(Render(view));
    EXPECT_EQ(view->mVPicture, plain);
}

// A shift-left drag that starts on the x arrow of the selected primitive's
// manipulator moves it along x only, and one undo takes the drag back.
TEST_F(FrameMainPrimitives, TheManipulatorsArrowDragsTheBoxAlongItsAxisAsOneUndoStep)
{
    FrameMain_cls* frame = StartWithBall();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitFor([&] { return view->IsShownOnScreen() && view->GetClientSize().GetWidth() > 60; }));
    view->mCShowData.mValue = false;
    view->mCShowGrid.mValue = false;
    view->mCCamPos = PositionAndDirection_cls(Position_cls(0.0, 0.0, 6.0), Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0));
    Menu(frame, 6056);
    PovObject_cls* box = LastPrimitive(frame);
    ASSERT_NE(box, nullptr);
    Parameters_cls* pose = box->GetPParamActive();
    ASSERT_EQ(MainGLCanvas_cls::mspCSelectedItem, pose);
    const int n = static_cast<int>(pose->GetDimension());
    ASSERT_GE(n, 10);
    std::vector<double> start(pose->mpCurrentValue, pose->mpCurrentValue + n);
    start[0] = 0.3;
    start[1] = -0.2;
    pose->ExecCommandInitSet(start.data());
    pose->GetPInterpolatedValue(0.0);
    MainGLCanvas_cls::SelectItem(pose);
    view->mbKeepPicture = true;
    ASSERT_TRUE(Render(view));

    const wxString before = pose->Serialize();
    const size_t steps = GCUndoList.GetCurrent();
    // On the cone of the x arrow, which ends a tenth of the scene scale
    // from the box's centre.
    const double onArrow[3] = {start[0] + 0.09 * view->CalcAutoScale(), start[1], start[2]};
    double x = 0, y = 0, z = 0;
    gluProject(onArrow[0], onArrow[1], onArrow[2], view->mModelView, view->mProjection, view->mViewport, &x, &y, &z);
    const int h = view->GetClientSize().GetHeight();
    const wxPoint from = view->ClientToScreen(wxPoint(static_cast<int>(x + 0.5), h - static_cast<int>(y + 0.5)));
    wxUIActionSimulator sim;
    InputWatch input;
    ASSERT_TRUE(input.MoveTo(sim, from));
    ASSERT_TRUE(InputWatch::Modifier(sim, WXK_SHIFT, true));
    ASSERT_TRUE(input.ButtonDown(sim));
    ASSERT_TRUE(input.MoveTo(sim, from + wxPoint(10, -6)));
    ASSERT_TRUE(input.MoveTo(sim, from + wxPoint(24, -12)));
    ASSERT_TRUE(input.ButtonUp(sim));
    ASSERT_TRUE(InputWatch::Modifier(sim, WXK_SHIFT, false));
    ASSERT_EQ(view->mVHitSubIndex.size(), 2u);
    EXPECT_EQ(view->mVHitSubIndex[1], 1) << "the x arrow";
    EXPECT_FALSE(view->HasCapture());
    const double* after = pose->GetPInterpolatedValue(0.0);
    EXPECT_GT(after[0], start[0] + 1e-3);
    for (int k = 1; k < n; ++k)
        EXPECT_DOUBLE_EQ(after[k], start[k]) << k;
    // The primitive is drawn where it was dropped.
    EXPECT_DOUBLE_EQ(box->GetValues()[0], after[0]);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(pose->Serialize(), before);
    EXPECT_EQ(GCUndoList.GetCurrent(), steps);
    MainGLCanvas_cls::SelectItem(nullptr);
}

// The text primitive added through the window: "Hello" typed into its
// panel is drawn by the views in the list's first font (DejaVu Sans) and
// written into the snapshot scene as that font's glyphs, which the real
// renderer draws.
TEST_F(FrameMainPrimitives, AnAddedTextShowsHelloInTheViewAndTheRenderedSnapshot)
{
    FrameMain_cls* frame = StartWithBall();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    view->mbKeepPicture = true;
    view->mCShowData.mValue = false;
    Menu(frame, 6061);
    PovObject_cls* text = LastPrimitive(frame);
    ASSERT_NE(text, nullptr);
    PovObjectData_cls& d = *text->GetPCData();
    ASSERT_EQ(d.mCType.mValue, static_cast<unsigned>(PovObjectData_cls::kText));
    TexProperty_cls& m = *text->GetPCTexProperty();
    m.mCColorArray.mAValue[0] = 0.0f;
    m.mCColorArray.mAValue[1] = 1.0f;
    m.mCColorArray.mAValue[2] = 0.0f;
    m.mCColorAmbient.mValue = 0.8f;
    // Large enough to read in a small picture: its key, as the scene
    // writer takes the pose of the frame it writes.
    Parameters_cls* pose = text->GetPParamActive();
    std::vector<double> v(pose->mpCurrentValue, pose->mpCurrentValue + pose->GetDimension());
    v[3] = v[4] = v[5] = 12.0;
    pose->ExecCommandInitSet(v.data());
    pose->GetPInterpolatedValue(0.0);
    d.mCTextFaceCamera.mValue = true;

    // Typed as the user does: the old text selected and replaced.
    auto* gui = static_cast<PovObjectGUI_cls*>(text->GetPFilterGUI());
    auto* box = dynamic_cast<wxTextCtrl*>(gui->mpCMNumPanel->GetPCwxWindow(gui->mIdxTextRow2 + 1));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(WaitFor([&] { return box->IsShownOnScreen(); }, 3000));
    RealClick(box);
    wxUIActionSimulator sim;
    InputWatch input;
    ASSERT_TRUE(input.Char(sim, 'a', wxMOD_CONTROL));
    ASSERT_TRUE(input.Text(sim, "Hello"));
    // A click into the view hands the text over.
    RealClick(view);
    ASSERT_TRUE(WaitFor([&] { return d.mCStr.mStrValue == "Hello"; }, 3000)) << d.mCStr.mStrValue;
    MainGLCanvas_cls::SelectItem(nullptr);
    ASSERT_TRUE(WaitFor([&] { return Paint(view) && Green(view->mVPicture) > 100; }, 10000))
        << Green(view->mVPicture);

    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    EXPECT_EQ(boxes.count(), 0u);
    const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
    EXPECT_NE(scene.find("text { ttf \"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\" \"Hello\""),
              std::string::npos)
        << scene;
    const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 64, 48);
    ASSERT_TRUE(r.ok) << r.log;
    const int green = Green(r.image);
    EXPECT_GT(green, 10);
}

// A mesh path typed into the Mesh primitive's "Path" field is taken over
// whichever way the user leaves the field (Return, Tab, a click into the
// view): the views draw the mesh and the snapshot scene declares it. A path
// that names no readable file is told once.
TEST_F(FrameMainPrimitives, AMeshPathTypedIntoItsFieldIsDrawnAndWrittenWhicheverWayItIsLeft)
{
    FrameMain_cls* frame = StartWithBall();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    view->mbKeepPicture = true;
    view->mCShowData.mValue = false;
    AtoWXSTextPathCtrl_cls* path = nullptr;
    PovObject_cls* mesh = AddGreenMesh(frame, &path);
    ASSERT_NE(mesh, nullptr);
    PovObjectData_cls& d = *mesh->GetPCData();
    auto* gui = static_cast<PovObjectGUI_cls*>(mesh->GetPFilterGUI());
    MultiNumericalInputsPanel_cls* form = gui->mpCMNumPanel;
    ASSERT_TRUE(Paint(view));
    const int none = Green(view->mVPicture);
    const std::string id = mesh->GetIdString().ToStdString();
    const char* const ways[] = {"Return", "Tab", "a click into the view"};
    wxUIActionSimulator sim;
    auto type = [&](const std::string& text) { TypePath(frame, path, sim, text); };
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(ways[how]);
        d.mCPath.mStrValue.clear();
        form->UpdateValuesAll(true);
        const std::string file = mDir.file("square" + std::to_string(how) + ".obj");
        WriteFileBytes(file, "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nf 1 2 3\nf 1 3 4\n");
        MsgBoxRecorder boxes;
        type(file);
        if (how == 0)
            sim.Char(WXK_RETURN);
        else if (how == 1)
            sim.Char(WXK_TAB);
        else
            RealClick(view);
        ASSERT_TRUE(WaitFor([&] { return d.mCPath.mStrValue == wxString::FromUTF8(file); }, 3000))
            << d.mCPath.mStrValue;
        EXPECT_TRUE(WaitFor([&] { return Paint(view) && Green(view->mVPicture) > none + 50; }, 10000))
            << Green(view->mVPicture) << " " << none;
        Menu(frame, 6071);
        EXPECT_EQ(boxes.count(), 0u);
        const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
        EXPECT_NE(scene.find("#declare MESH_" + id), std::string::npos);
        EXPECT_NE(scene.find("#declare POVOBJ_GEOM_" + id + "="), std::string::npos);
        if (how == 2) {
            const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 64, 48);
            ASSERT_TRUE(r.ok) << r.log;
        }
    }

    // A path that names nothing: told when it is taken over, once.
    MsgBoxRecorder boxes;
    const std::string missing = mDir.file("missing.obj");
    type(missing);
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() > 0; }, 3000));
    EXPECT_NE(boxes.last().message.Find(wxString::FromUTF8(missing)), wxNOT_FOUND) << boxes.last().message;
    Paint(view);
    Paint(view);
    EXPECT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(boxes.count(), 1u);
}

// A mesh in the primitive's own colour is as translucent as the primitive:
// the renderer shows a sphere inside a red cube of opacity 0.3, and none
// inside the same cube made opaque. Its highlight takes the colour too.
TEST_F(FrameMainPrimitives, AMeshInMaterialColourIsAsTranslucentAsThePrimitive)
{
    FrameMain_cls* frame = StartWithBall();
    // The volume would glow inside the cube as well.
    for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetList())
        if (item->GetType() == kFilterVolume)
            item->GetPData()->mCValid.mValue = false;
    Menu(frame, 6058);
    PovObject_cls* sphere = LastPrimitive(frame);
    ASSERT_NE(sphere, nullptr);
    Menu(frame, 6062);
    PovObject_cls* cube = LastPrimitive(frame);
    ASSERT_NE(cube, nullptr);
    ASSERT_NE(cube, sphere);
    // A closed unit cube, in the frame that the mesh offset centres.
    const std::string file = mDir.file("cube.obj");
    WriteFileBytes(file, "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
                         "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n");
    PovObjectData_cls& d = *cube->GetPCData();
    d.mCPath.mStrValue = wxString::FromUTF8(file);
    ASSERT_EQ(d.mCMaterialType.mValue, 0u) << "\"Material Color\" is the default";
    const auto paint = [](PovObject_cls* p, float r, float g, float b) {
        TexProperty_cls& m = *p->GetPCTexProperty();
        m.mCColorArray.mAValue[0] = r;
        m.mCColorArray.mAValue[1] = g;
        m.mCColorArray.mAValue[2] = b;
        m.mCColorAmbient.mValue = 0.9f;
    };
    paint(cube, 1.0f, 0.0f, 0.0f);
    paint(sphere, 0.0f, 1.0f, 0.0f);
    cube->GetPCTexProperty()->mCColorSpecular.mValue = 0.5f;
    // As the panels set them: a key at the current time.
    const double* c = d.GetPInterpolated();
    for (int a = 0; a < 3; ++a) {
        sphere->SetParam(a, c[a]);
        cube->SetParam(a + 3, 1.2);
        sphere->SetParam(a + 3, 0.6);
    }
    // The middle of the picture, where the sphere stands behind the cube's
    // face from any side.
    const auto middle = [](const wxImage& image) {
        Rgb sum{0, 0, 0};
        for (int y = 20; y < 28; ++y)
            for (int x = 28; x < 36; ++x) {
                const Rgb p = PixelOf(image, x, y);
                sum.r += p.r;
                sum.g += p.g;
                sum.b += p.b;
            }
        return Rgb{sum.r / 64, sum.g / 64, sum.b / 64};
    };
    const std::string id = cube->GetIdString().ToStdString();
    Rgb seen[2];
    const double opacities[2] = {1.0, 0.3};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(opacities[i]);
        cube->SetParam(PovObjectData_cls::kOpacityValue, opacities[i]);
        MsgBoxRecorder boxes;
        Menu(frame, 6071);
        EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
        const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
        const size_t mesh = scene.find("#declare MESH_" + id + "_Tex0=");
        ASSERT_NE(mesh, std::string::npos) << scene;
        const std::string texture = scene.substr(mesh, scene.find("#declare MESH_" + id + "=", mesh) - mesh);
        // Its highlight layer is the primitive's red times its specular.
        EXPECT_NE(texture.find("pigment { rgb" + std::string(i == 0 ? " <0.5000,0.0000,0.0000>" : "t <0.5000,0.0000,0.0000,0.7000>")),
                  std::string::npos)
            << texture;
        EXPECT_EQ(texture.find("rgbt") != std::string::npos, i == 1) << texture;
        const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 64, 48);
        ASSERT_TRUE(r.ok) << r.log;
        seen[i] = middle(r.image);
    }
    EXPECT_GT(seen[0].r, 60) << "the opaque cube is red";
    EXPECT_LT(seen[0].g, 10) << "and hides the sphere";
    EXPECT_GT(seen[1].g, 30) << "the sphere shows through the translucent cube";
    EXPECT_GT(seen[1].g, seen[0].g + 25);
}

// A material library with a line that does not read: the mesh loads whole
// in its own colours, the view's paint is followed by one box that lists
// the line, and the snapshot renders the mesh in the library's colour.
TEST_F(FrameMainPrimitives, AMeshWhoseLibraryHasABadLineLoadsWholeAndListsTheLine)
{
    FrameMain_cls* frame = StartWithBall();
    for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetList())
        if (item->GetType() == kFilterVolume)
            item->GetPData()->mCValid.mValue = false;
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    view->mbKeepPicture = true;
    view->mCShowData.mValue = false;
    Menu(frame, 6062);
    PovObject_cls* cube = LastPrimitive(frame);
    ASSERT_NE(cube, nullptr);
    WriteFileBytes(mDir.file("cube.mtl"), "newmtl leaf\nKd\nKa 0 0.8 0\nKd 0 1 0\nKs 0 0 0\n");
    const std::string file = mDir.file("cube.obj");
    WriteFileBytes(file, "mtllib cube.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\n"
                         "v 0 1 1\nusemtl leaf\nf 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n");
    PovObjectData_cls& d = *cube->GetPCData();
    d.mCMaterialType.mValue = 1; // "Original Color"
    for (int a = 3; a < 6; ++a)
        cube->SetParam(a, 1.2);
    MsgBoxRecorder boxes;
    d.mCPath.mStrValue = wxString::FromUTF8(file);
    ASSERT_TRUE(Paint(view));
    ASSERT_TRUE(WaitFor([&] { return boxes.count() > 0; }, 5000)) << "the left-out line is told";
    const wxString told = boxes.last().message;
    EXPECT_NE(told.Find(wxString::FromUTF8(mDir.file("cube.mtl"))), wxNOT_FOUND) << told;
    EXPECT_NE(told.Find("line 2: Kd (a \"Kd\" line without its numbers)"), wxNOT_FOUND) << told;
    EXPECT_EQ(cube->mCMesh.GetFaceNum(), 6) << "every face";
    ASSERT_EQ(cube->mCMesh.mCMaterial.GetCount(), 1u);
    EXPECT_EQ(cube->mCMesh.mCMaterial.mVItems[0].mAfDiffuse[1], 1.0f);
    EXPECT_TRUE(WaitFor([&] { return Paint(view) && Green(view->mVPicture) > 50; }, 10000))
        << "drawn in the library's green: " << Green(view->mVPicture);

    Menu(frame, 6071);
    EXPECT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(boxes.count(), 1u) << "told once: " << boxes.last().message;
    const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
    EXPECT_NE(scene.find("#declare MESH_" + cube->GetIdString().ToStdString() + "=mesh2{"), std::string::npos);
    const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 64, 48);
    ASSERT_TRUE(r.ok) << r.log;
    const int green = Green(r.image);
    EXPECT_GT(green, 100);
}

namespace {
// Watches for the progress window of a read and presses its Cancel with the
// real pointer, as a user would. The read holds the GUI thread and lets
// only input and drawing through while it runs, so the watcher acts from
// the input events of the window itself: from the Return that starts the
// read until it has seen the window, a thread of its own nudges the pointer
// about the point where the window opens (over its parent's centre), which
// makes such events; then it moves the pointer onto the button and, at a
// later event, clicks. (Not before the Return: the views take the focus
// from the field when the pointer moves over them.)
class ProgressCanceller : public wxEventFilter {
public:
    ProgressCanceller(const wxString& title, const wxPoint& opensAt) : mTitle(title)
    {
        wxEvtHandler::AddFilter(this);
        mNudger = std::thread([this, opensAt] {
            for (int k = 0; !mbSeen && !mbStop; ++k) {
                if (mbArmed)
                    RealPointerAct(opensAt + wxPoint(k % 2, 0), false);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~ProgressCanceller() override
    {
        mbStop = true;
        mNudger.join();
        wxEvtHandler::RemoveFilter(this);
    }
    ProgressCanceller(const ProgressCanceller&) = delete;
    ProgressCanceller& operator=(const ProgressCanceller&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_KEY_DOWN && static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_RETURN)
            mbArmed = true;
        for (wxWindow* top : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(top);
            if (dialog == nullptr || !dialog->IsShownOnScreen() || dialog->GetTitle() != mTitle)
                continue;
            wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
            if (cancel == nullptr || !cancel->IsShownOnScreen() || !cancel->IsEnabled() ||
                cancel->GetSize().x <= 1)
                continue;
            mbSeen = true;
            const wxPoint centre = cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2;
            // Pointed, then clicked a moment later; again after a second
            // should a click go nowhere (the window still moving into place).
            if (mPointedAge.Time() > 1000 || !mbPointed) {
                RealPointerAct(centre, false);
                mbPointed = true;
                mbClicked = false;
                mPointedAge.Start();
            } else if (!mbClicked && mPointedAge.Time() > 150) {
                RealPointerAct(centre, true);
                mbClicked = true;
                ++mClicks;
            }
        }
        return Event_Skip;
    }
    bool seen() const { return mbSeen; }
    int clicks() const { return mClicks; }

private:
    wxString mTitle;
    std::atomic<bool> mbSeen{false};
    std::atomic<bool> mbStop{false};
    std::atomic<bool> mbArmed{false};
    std::thread mNudger;
    bool mbPointed = false;
    bool mbClicked = false;
    int mClicks = 0;
    wxStopWatch mPointedAge;
};

// An OBJ file of `faces` triangles over a grid of vertices.
std::string LargeObj(size_t faces)
{
    std::string text;
    text.reserve(faces * 16 + 4096);
    constexpr int kSide = 32;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            text += "v " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    for (size_t f = 0; f < faces; ++f) {
        const size_t cell = f / 2 % static_cast<size_t>((kSide - 1) * (kSide - 1));
        const size_t a = cell / (kSide - 1) * kSide + cell % (kSide - 1) + 1;
        text += f % 2 == 0 ? "f " + std::to_string(a) + " " + std::to_string(a + 1) + " " +
                                 std::to_string(a + kSide) + "\n"
                           : "f " + std::to_string(a + 1) + " " + std::to_string(a + kSide + 1) + " " +
                                 std::to_string(a + kSide) + "\n";
    }
    return text;
}
} // namespace

// A mesh path whose extension mixes cases names no format the reader takes
// (".Obj"): the box says so, where a well-named empty file is said to hold
// no triangles.
TEST_F(FrameMainPrimitives, AMeshNameOfNoKnownKindIsToldAsSuch)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6062);
    PovObject_cls* mesh = LastPrimitive(frame);
    ASSERT_NE(mesh, nullptr);
    auto* gui = static_cast<PovObjectGUI_cls*>(mesh->GetPFilterGUI());
    auto* path = dynamic_cast<AtoWXSTextPathCtrl_cls*>(gui->mpCMNumPanel->GetPCwxWindow(gui->mIdxPath));
    ASSERT_NE(path, nullptr);
    ASSERT_TRUE(WaitFor([&] { return path->mpCText->IsShownOnScreen(); }, 3000));
    wxUIActionSimulator sim;
    MsgBoxRecorder boxes;
    struct Case {
        const char* name;
        const char* text;
        const char* told;
    };
    const Case cases[] = {{"cube.Obj", "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nf 1 2 3\n", "must end in .obj or .pov"},
                          {"empty.obj", "# nothing\n", "holds no triangles"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = mDir.file(c.name);
        WriteFileBytes(file, c.text);
        const size_t before = boxes.count();
        TypePath(frame, path, sim, file);
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return boxes.count() > before; }, 20000));
        EXPECT_EQ(boxes.last().caption, "Mesh");
        EXPECT_TRUE(boxes.last().message.Contains(c.told)) << boxes.last().message;
    }
}

// A large mesh taken over from the Mesh primitive's path field reads under
// a progress window; its Cancel stops the read: the primitive has no mesh,
// a box says so; the same path entered again is read again, and the next
// path read is whole again.
TEST_F(FrameMainPrimitives, ALargeMeshReadShowsItsProgressAndItsCancelLeavesThePrimitiveWithoutAMesh)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6062);
    PovObject_cls* mesh = LastPrimitive(frame);
    ASSERT_NE(mesh, nullptr);
    PovObjectData_cls& d = *mesh->GetPCData();
    auto* gui = static_cast<PovObjectGUI_cls*>(mesh->GetPFilterGUI());
    MultiNumericalInputsPanel_cls* form = gui->mpCMNumPanel;
    auto* path = dynamic_cast<AtoWXSTextPathCtrl_cls*>(form->GetPCwxWindow(gui->mIdxPath));
    ASSERT_NE(path, nullptr);
    ASSERT_TRUE(WaitFor([&] { return path->mpCText->IsShownOnScreen(); }, 3000));
    const std::string large = mDir.file("large.obj");
    WriteFileBytes(large, LargeObj(kLargeMeshFaces));
    const std::string small = mDir.file("small.obj");
    WriteFileBytes(small, "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nf 1 2 3\n");
    wxUIActionSimulator sim;
    auto enter = [&](const std::string& text) {
        TypePath(frame, path, sim, text);
        sim.Char(WXK_RETURN);
    };

    MsgBoxRecorder boxes;
    // The window shows at once: the read is cancelled however fast it runs.
    const long delay = PovObject_cls::msMeshProgressDelayMs;
    PovObject_cls::msMeshProgressDelayMs = 0;
    {
        const wxRect parent = frame->GetScreenRect();
        ProgressCanceller cancel("Reading mesh", parent.GetPosition() + parent.GetSize() / 2);
        enter(large);
        ASSERT_TRUE(WaitFor([&] { return boxes.count() > 0 || mesh->mCMesh.GetFaceNumTriangle() > 0; }, 120000));
        EXPECT_TRUE(cancel.seen());
        EXPECT_GE(cancel.clicks(), 1);
    }
    PovObject_cls::msMeshProgressDelayMs = delay;
    EXPECT_EQ(d.mCPath.mStrValue, wxString::FromUTF8(large));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Mesh");
    EXPECT_EQ(boxes.last().message, "The reading of the mesh file \"" + wxString::FromUTF8(large) +
                                        "\" was cancelled. The primitive has no mesh.");
    EXPECT_TRUE(mesh->mCMesh.mbReadCancelled);
    EXPECT_EQ(mesh->mCMesh.GetFaceNumTriangle(), 0);
    EXPECT_TRUE(mesh->mCMesh.mCMesh.mVVertexIndex.empty());
    // The progress window is gone, and the window takes input again.
    for (wxWindow* top : wxTopLevelWindows)
        EXPECT_FALSE(top->IsShownOnScreen() && top->GetLabel() == "Reading mesh");
    EXPECT_TRUE(frame->IsEnabled());
    // The views draw the primitive without its mesh and say nothing more.
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(Paint(view));
    EXPECT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(boxes.count(), 1u);

    // The same path entered again is read again: the read was not whole.
    // Its window shows, and its Cancel is told again.
    boxes.clear();
    PovObject_cls::msMeshProgressDelayMs = 0;
    {
        const wxRect parent = frame->GetScreenRect();
        ProgressCanceller cancel("Reading mesh", parent.GetPosition() + parent.GetSize() / 2);
        enter(large);
        ASSERT_TRUE(WaitFor([&] { return boxes.count() > 0 || mesh->mCMesh.GetFaceNumTriangle() > 0; }, 120000));
        EXPECT_TRUE(cancel.seen()) << "the path entered again was not read again";
    }
    PovObject_cls::msMeshProgressDelayMs = delay;
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().message, "The reading of the mesh file \"" + wxString::FromUTF8(large) +
                                        "\" was cancelled. The primitive has no mesh.");

    // A small mesh next reads whole, without a window.
    boxes.clear();
    enter(small);
    ASSERT_TRUE(WaitFor([&] { return d.mCPath.mStrValue == wxString::FromUTF8(small); }, 3000));
    EXPECT_TRUE(WaitFor([&] { return mesh->mCMesh.GetFaceNumTriangle() == 1; }, 3000));
    EXPECT_FALSE(mesh->mCMesh.mbReadCancelled);
    EXPECT_EQ(boxes.count(), 0u);
}

// A mesh path that named no file is read when it is entered again once the
// file is there: the view draws the mesh and the render has it. A file read
// whole is not read again when its path is entered again.
TEST_F(FrameMainPrimitives, AMeshPathEnteredAgainIsReadAgainUnlessItsFileWasReadWhole)
{
    FrameMain_cls* frame = StartWithBall();
    MainGLCanvas_cls* view = BareView0(frame);
    ASSERT_NE(view, nullptr);
    AtoWXSTextPathCtrl_cls* path = nullptr;
    PovObject_cls* mesh = AddGreenMesh(frame, &path);
    ASSERT_NE(mesh, nullptr);
    ASSERT_TRUE(Paint(view));
    const int none = Green(view->mVPicture);
    wxUIActionSimulator sim;
    auto enter = [&](const std::string& text) {
        TypePath(frame, path, sim, text);
        // Done once the key was handled: what it queued runs next.
        InputWatch input;
        EXPECT_TRUE(input.Char(sim, WXK_RETURN));
    };
    const std::string id = mesh->GetIdString().ToStdString();
    const std::string file = mDir.file("later.obj");
    MsgBoxRecorder boxes;
    enter(file);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() > 0; }, 3000));
    EXPECT_NE(boxes.last().message.Find(wxString::FromUTF8(file)), wxNOT_FOUND) << boxes.last().message;

    // The file is made; the same path entered again reads it.
    WriteFileBytes(file, "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nf 1 2 3\nf 1 3 4\n");
    boxes.clear();
    enter(file);
    EXPECT_TRUE(WaitFor([&] { return mesh->mCMesh.GetFaceNumTriangle() == 2; }, 5000))
        << "the path entered again was not read again";
    EXPECT_TRUE(WaitFor([&] { return Paint(view) && Green(view->mVPicture) > none + 50; }, 10000))
        << Green(view->mVPicture) << " " << none;
    Menu(frame, 6071);
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
    const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
    EXPECT_NE(scene.find("#declare MESH_" + id), std::string::npos) << scene;
    const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 64, 48);
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_GT(Green(r.image), 20);

    // Read whole: entered again, the file is not read again, though it
    // changed meanwhile.
    WriteFileBytes(file, "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nf 1 2 3\n");
    enter(file);
    EXPECT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(mesh->mCMesh.GetFaceNumTriangle(), 2);
    EXPECT_EQ(boxes.count(), 0u);
}

namespace {
// Slot 0 with its volume, an isosurface and primitives, the last a mesh (its
// panel ends with "offset", "Auto Resize" and "Color"), in a column taller
// than the slot notebook is made.
PovObject_cls* FillTheColumn(FrameMain_cls* frame, const std::function<void(int)>& menu)
{
    // The slot notebook is made 999 pixels high.
    constexpr int kTallerThanTheNotebook = 999 + 150;
    for (int id : {6035, 6061, 6057, 6059})
        menu(id);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    FilterPanels_cls* column = chain->GetPFilterPanels();
    for (int more = 0; more < 8 && column->GetBestSize().y < kTallerThanTheNotebook; ++more) {
        menu(6059);
        EXPECT_TRUE(WaitLaidOut(column));
    }
    menu(6062);
    WaitFor([&] { return column->GetBestSize().y > kTallerThanTheNotebook; });
    EXPECT_GT(column->GetBestSize().y, kTallerThanTheNotebook);
    FilterBase_cls* last = chain->GetPItem(chain->GetItemCount() - 1);
    return last != nullptr && last->GetType() == kFilterPovObject ? static_cast<PovObject_cls*>(last) : nullptr;
}
} // namespace

// The column's scroll range follows its panels: the last rows of the last
// panel of a long column can be scrolled into view.
TEST_F(FrameMainPrimitives, TheLastPanelOfALongColumnCanBeScrolledIntoView)
{
    FrameMain_cls* frame = StartWithBall();
    PovObject_cls* mesh = FillTheColumn(frame, [&](int id) { Menu(frame, id); });
    ASSERT_NE(mesh, nullptr);
    auto* gui = static_cast<PovObjectGUI_cls*>(mesh->GetPFilterGUI());
    wxWindow* color = gui->mpCMNumPanel->GetPCwxWindow(gui->mIdxColorType);
    ASSERT_NE(color, nullptr);
    ASSERT_TRUE(WaitFor([&] { return color->IsShownOnScreen(); }, 3000));
    wxScrolledWindow* pane = frame->mpCFilterPanelPain;
    pane->Scroll(-1, 100000);
    EXPECT_TRUE(WaitLaidOut(pane));
    // Every panel has its full height in the column, and the last rows lie
    // inside the panel, the column and the view.
    FilterPanels_cls* column = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetPFilterPanels();
    MultiNumericalInputsPanel_cls* last = gui->mpCMNumPanel;
    EXPECT_GE(column->GetSize().y, column->GetBestSize().y);
    EXPECT_EQ(last->GetSize().y, last->GetBestSize().y);
    const auto onScreen = [](wxWindow* w) { return wxRect(w->GetScreenPosition(), w->GetSize()); };
    const wxRect view(pane->GetScreenPosition(), pane->GetClientSize());
    for (int index : {gui->mIdxMeshOffset, gui->mIdxAutoResize, gui->mIdxColorType}) {
        const wxRect row = onScreen(last->GetPCwxWindow(index));
        EXPECT_TRUE(onScreen(last).Contains(row) && onScreen(column).Contains(row) && view.Contains(row))
            << index << " at " << row.y << ".." << row.GetBottom() << ", panel " << onScreen(last).y << ".."
            << onScreen(last).GetBottom() << ", column to " << onScreen(column).GetBottom() << ", view "
            << view.y << ".." << view.GetBottom();
    }
}

// A value committed with Return or Tab in a panel of a long column leaves
// the column where it stood, and so does the click into the field: the
// user's next click lands where aimed. The Volume panel stands a little
// above the column's edge, its "Complement" field in view.
TEST_F(FrameMainPrimitives, CommittingAFieldLeavesTheColumnWhereItWas)
{
    FrameMain_cls* frame = StartWithBall();
    ASSERT_NE(FillTheColumn(frame, [&](int id) { Menu(frame, id); }), nullptr);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    auto* volume = dynamic_cast<PovVolume_cls*>(chain->GetPItem(0));
    ASSERT_NE(volume, nullptr);
    float& complement = volume->GetPCData()->mCComplementaryAbsorption.mValue;
    MultiNumericalInputsPanel_cls* form = volume->GetPFilterGUI()->mpCMNumPanel;
    wxWindow* field = nullptr;
    for (int i = 0; i <= form->GetLastVCIndex(); ++i)
        if (form->Item(i).mpVariable == &complement && form->Item(i).mType == 2)
            field = form->GetPCwxWindow(i);
    ASSERT_NE(dynamic_cast<wxTextCtrl*>(field), nullptr);
    ASSERT_TRUE(WaitFor([&] { return field->IsShownOnScreen(); }, 3000));
    wxScrolledWindow* pane = frame->mpCFilterPanelPain;
    wxUIActionSimulator sim;
    for (int key : {WXK_RETURN, WXK_TAB}) {
        SCOPED_TRACE(key == WXK_RETURN ? "Return" : "Tab");
        ScrollColumnTo(frame, form, -10);
        const int start = ColumnStart(frame);
        ASSERT_GT(start, 0);
        const wxRect view(pane->GetScreenPosition(), pane->GetClientSize());
        ASSERT_TRUE(view.Contains(wxRect(field->GetScreenPosition(), field->GetSize())));
        RealClick(field);
        EXPECT_EQ(ColumnStart(frame), start) << "the click";
        InputWatch input;
        ASSERT_TRUE(input.Char(sim, 'a', wxMOD_CONTROL));
        const int typed = key == WXK_RETURN ? 42 : 57;
        ASSERT_TRUE(input.Text(sim, std::to_string(typed)));
        sim.Char(key);
        ASSERT_TRUE(WaitFor([&] { return complement == static_cast<float>(typed); }, 3000)) << complement;
        EXPECT_TRUE(WaitLaidOut(pane));
        EXPECT_EQ(ColumnStart(frame), start);
    }
}

TEST_F(FrameMainPrimitives, AnImageNoSceneCanNameRefusesTheSceneBeforeAnythingIsWritten)
{
    FrameMain_cls* frame = StartWithBall();
    Menu(frame, 6056);
    Menu(frame, 6050);
    Menu(frame, 6064);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    struct Case {
        const char* what;
        TexProperty_cls* material;
    };
    std::vector<Case> cases = {{"the drawing box", DrawingBlock_cls::GetPTexture()}};
    for (FilterBase_cls* item : chain->GetList()) {
        if (auto* textured = dynamic_cast<FilterWithTextureData_cls*>(item->GetPData())) {
            const int type = item->GetType();
            cases.push_back({type == kFilterPovObject       ? "a primitive"
                             : type == kFilterCrossSection  ? "a cross-section"
                             : type == kFilterThreeView     ? "a three-view"
                                                            : "another object",
                             textured->GetPCTexProperty()});
        }
    }
    ASSERT_EQ(cases.size(), 4u);
    // A name with a letter outside plain ASCII: the renderer would read
    // another file, so the scene would carry an empty name.
    const wxString image = wxString::FromUTF8(mDir.file("caf\xc3\xa9.png").c_str());
    WriteFileBytes(mDir.file("caf\xc3\xa9.png"), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(mDir.file("povsnap0000.pov"));
        std::filesystem::remove(mDir.file("povsnap0000.ini"));
        const unsigned mapping = c.material->mCMappingType.mValue;
        const unsigned colour = c.material->mCColorType.mValue;
        // A colour curve mapped by the image: a mono colour names no image.
        c.material->mCColorType.mValue = 1;
        c.material->mCMappingType.mValue = 2;
        c.material->mCImagePath.mStrValue = image;
        MsgBoxRecorder boxes;
        Menu(frame, 6071);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().message, PovSerialize_cls::GetPovPathRefusal(image));
        EXPECT_FALSE(std::filesystem::exists(mDir.file("povsnap0000.pov")));
        EXPECT_FALSE(std::filesystem::exists(mDir.file("povsnap0000.ini")));
        // A switched-off item writes no material: its name does not matter.
        if (c.material != DrawingBlock_cls::GetPTexture()) {
            for (FilterBase_cls* item : chain->GetList())
                if (auto* textured = dynamic_cast<FilterWithTextureData_cls*>(item->GetPData());
                    textured != nullptr && textured->GetPCTexProperty() == c.material)
                    item->GetPData()->mCValid.mValue = false;
            boxes.clear();
            Menu(frame, 6071);
            EXPECT_EQ(boxes.count(), 0u);
            EXPECT_TRUE(std::filesystem::exists(mDir.file("povsnap0000.pov")));
            for (FilterBase_cls* item : chain->GetList())
                item->GetPData()->mCValid.mValue = true;
        }
        c.material->mCMappingType.mValue = mapping;
        c.material->mCColorType.mValue = colour;
    }
    // All names plain again: the scene is written and renders.
    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    EXPECT_EQ(boxes.count(), 0u);
    const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 32, 24);
    EXPECT_TRUE(r.ok) << r.log;
}

namespace {

// The width of what a drawing routine draws, measured in GL's feedback
// mode under an orthographic projection wide enough for any guide.
double DrawnWidth(const std::function<void()>& draw)
{
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, 1000, 1000);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-20.0, 20.0, -20.0, 20.0, -20.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    double lo = 1e30, hi = -1e30;
    auto vertex = [&](GLint& i) {
        lo = std::min(lo, static_cast<double>(buffer[static_cast<size_t>(i)]));
        hi = std::max(hi, static_cast<double>(buffer[static_cast<size_t>(i)]));
        i += 3;
    };
    for (GLint i = 0; i < n;) {
        const GLint token = static_cast<GLint>(buffer[static_cast<size_t>(i++)]);
        if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
            token == GL_COPY_PIXEL_TOKEN) {
            vertex(i);
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            vertex(i);
            vertex(i);
        } else if (token == GL_POLYGON_TOKEN) {
            const GLint count = static_cast<GLint>(buffer[static_cast<size_t>(i++)]);
            for (GLint k = 0; k < count; ++k)
                vertex(i);
        } else {
            ++i; // a pass-through value
        }
    }
    return hi > lo ? hi - lo : 0.0;
}

} // namespace

// The guides of the selected item are drawn with the sizes the views give
// them: a primitive's manipulator at half the scene scale; a light's path at
// its own fixed size, whatever the scene scale.
TEST_F(FrameMainPrimitives, TheSelectedItemsGuidesTakeTheirSizeFromTheSceneScale)
{
    FrameMain_cls* frame = StartWithBall();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    Menu(frame, 6056);
    PovObject_cls* box = LastPrimitive(frame);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(MainGLCanvas_cls::mspCSelectedItem, box->GetPParamActive());
    // A small box, so that the manipulator reaches beyond its wire frame.
    double* v = box->GetPCData()->GetPInterpolated();
    v[0] = v[1] = v[2] = 0.0;
    v[3] = v[4] = v[5] = 0.01;
    ASSERT_TRUE(view->SetGLContext());
    // Only the manipulator: no key-frame path.
    const unsigned steps = DrawItem_cls::mStepNum;
    DrawItem_cls::mStepNum = 0;
    const double none[3] = {0.0, 0.0, 0.0};
    const double one[3] = {1.0, 1.0, 1.0};
    const double turn[4] = {0.0, 0.0, 0.0, 0.0};
    const int mode = MainGLCanvas_cls::msManipulatorMode;
    for (double scale : {40.0, 120.0}) {
        const double selected = DrawnWidth([&] { view->DrawSelectedItem(scale); });
        const double half = DrawnWidth([&] { box->DrawGLGuide(view->mpCGLGuides[0], none, 0.5 * scale, mode, one, turn); });
        const double whole = DrawnWidth([&] { box->DrawGLGuide(view->mpCGLGuides[0], none, scale, mode, one, turn); });
        EXPECT_GT(selected, 0.0) << scale;
        EXPECT_NEAR(selected, half, 1e-3 * half) << scale;
        EXPECT_GT(std::fabs(whole - selected), 0.1 * selected) << scale;
    }
    DrawItem_cls::mStepNum = steps;

    // A selected light: its path's guides do not grow with the scene.
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_NE(lights, nullptr);
    ASSERT_GT(lights->GetLightNum(), 0u);
    frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->ActivatePanel(lights->GetRowName(0), true, false);
    ASSERT_EQ(lights->GetSelectedIndex(), 0);
    MainGLCanvas_cls::SelectItem(lights->GetPPoint(0));
    ASSERT_EQ(MainGLCanvas_cls::mspCSelectedItem, lights->GetPPoint(0));
    const double small = DrawnWidth([&] { view->DrawSelectedItem(2.0); });
    EXPECT_GT(small, 0.0);
    EXPECT_NEAR(DrawnWidth([&] { view->DrawSelectedItem(6.0); }), small, 1e-3 * small);
    MainGLCanvas_cls::SelectItem(nullptr);
}

// With photon mapping chosen on the render dialog's page, a see-through
// sphere is a photon target that refracts; a plane never is a target.
TEST_F(FrameMainPrimitives, PrimitivesWriteTheirPhotonsLineWhenPhotonsAreOn)
{
    FrameMain_cls* frame = StartWithBall();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCFormat.mCbDisplay.mValue = false;
    Menu(frame, 6056);
    PovObject_cls* sphere = LastPrimitive(frame);
    ASSERT_NE(sphere, nullptr);
    Menu(frame, 6056);
    PovObject_cls* plane = LastPrimitive(frame);
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(plane, sphere);
    sphere->GetPCData()->mCType.mValue = PovObjectData_cls::kSphere;
    // Half see-through, as its key says.
    double pose[PovObjectData_cls::kParamDimension];
    std::copy(sphere->GetPCData()->GetPInterpolated(),
              sphere->GetPCData()->GetPInterpolated() + PovObjectData_cls::kParamDimension, pose);
    pose[PovObjectData_cls::kOpacityValue] = 0.5;
    sphere->GetPCData()->GetPParamActive()->ExecCommandInitSet(pose);
    plane->GetPCData()->mCType.mValue = PovObjectData_cls::kPlane;
    auto objectOf = [](const std::string& scene, PovObject_cls* item) {
        const std::string head = "#declare POVOBJ_" + item->GetIdString().ToStdString() + "=\nobject {\n";
        const size_t at = scene.find(head);
        return at == std::string::npos ? std::string() : scene.substr(at, scene.find("\n}\n", at) + 3 - at);
    };
    MsgBoxRecorder boxes;
    // Photons off: no line.
    Menu(frame, 6071);
    std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
    ASSERT_FALSE(objectOf(scene, sphere).empty()) << scene;
    EXPECT_EQ(objectOf(scene, sphere).find("photons"), std::string::npos);

    // "Use Photons" on the Photons page of Pov-Ray > "Rendering preference".
    Menu(frame, 6069);
    PovPhotons_cls& photons = pov->mCPhotons;
    ASSERT_NE(photons.mpCMNumPanel, nullptr);
    auto* list = dynamic_cast<wxItemContainerImmutable*>(photons.mpCMNumPanel->GetPCwxWindow(photons.mIdxType));
    ASSERT_NE(list, nullptr);
    list->SetSelection(1);
    wxCommandEvent pick(wxEVT_COMBOBOX, photons.mpCMNumPanel->GetItemId(photons.mIdxType));
    pick.SetInt(1);
    pick.SetEventObject(photons.mpCMNumPanel->GetPCwxWindow(photons.mIdxType));
    photons.mpCMNumPanel->GetPCwxWindow(photons.mIdxType)->GetEventHandler()->ProcessEvent(pick);
    ASSERT_EQ(photons.mCPhotonsType.mValue, 1u);
    Menu(frame, 6071);
    EXPECT_EQ(boxes.count(), 0u);
    scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
    const std::string sphereText = objectOf(scene, sphere);
    EXPECT_NE(sphereText.find("\tphotons{ target on reflection off refraction on collect on }\n\thollow\n}\n"),
              std::string::npos)
        << sphereText;
    EXPECT_NE(objectOf(scene, plane).find("\tphotons{ target off reflection off refraction off collect on }\n"),
              std::string::npos)
        << objectOf(scene, plane);
    // The renderer takes the scene with its photons.
    const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 32, 24);
    EXPECT_TRUE(r.ok) << r.log;
}

// A difference object writes depth: in the slot's chain, a primitive after
// it is hidden where the difference object stands in front of it; one before
// it shows through.
TEST_F(FrameMainPrimitives, ADifferenceObjectHidesThePrimitivesAfterItInTheChainOnly)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = BareView0(frame);
    ASSERT_NE(view, nullptr);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    // The primitive: a green box at the origin; the difference object: a
    // unit box nearer the camera that covers its right half.
    const double boxPose[10] = {0.0, 0.0, 0.0, 1.2, 1.2, 1.2, 0.0, 0.0, 0.0, 0.0};
    const double cutPose[10] = {0.6, 0.0, 1.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0};
    const double behindCut[3] = {0.35, 0.0, 0.6};
    const double clear[3] = {-0.35, 0.0, 0.6};
    auto add = [&](int command, const double* values) {
        Menu(frame, command);
        FilterBase_cls* item = chain->GetPItem(chain->GetItemCount() - 1);
        if (item->GetType() == kFilterPovObject) {
            TexProperty_cls& m = *static_cast<PovObject_cls*>(item)->GetPCTexProperty();
            m.mCColorArray.mAValue[0] = 0.0f;
            m.mCColorArray.mAValue[1] = 1.0f;
            m.mCColorArray.mAValue[2] = 0.0f;
            m.mCColorAmbient.mValue = 0.8f;
        }
        Parameters_cls* pose = static_cast<FilterWithParameter_cls*>(item)->GetPParamActive();
        std::vector<double> v(pose->mpCurrentValue, pose->mpCurrentValue + pose->GetDimension());
        std::copy(values, values + 10, v.begin());
        pose->ExecCommandInitSet(v.data());
        pose->GetPInterpolatedValue(0.0);
    };
    // Green at the world point in the view's last picture.
    auto greenAt = [view](const double* p) {
        double x = 0, y = 0, z = 0;
        gluProject(p[0], p[1], p[2], view->mModelView, view->mProjection, view->mViewport, &x, &y, &z);
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(view->mWidth) + static_cast<size_t>(x)) * 4;
        const unsigned char* px = &view->mVPicture[i];
        return px[1] > px[0] + 60 && px[1] > px[2] + 60;
    };
    for (const bool cutFirst : {true, false}) {
        const int before = chain->GetItemCount();
        if (cutFirst) {
            add(6054, cutPose);
            add(6056, boxPose);
        } else {
            add(6056, boxPose);
            add(6054, cutPose);
        }
        ASSERT_EQ(chain->GetItemCount(), before + 2);
        MainGLCanvas_cls::SelectItem(nullptr);
        ASSERT_TRUE(Render(view));
        EXPECT_TRUE(greenAt(clear)) << (cutFirst ? "cut first" : "box first");
        EXPECT_EQ(greenAt(behindCut), !cutFirst) << (cutFirst ? "cut first" : "box first");
        // Both taken away again.
        chain->DeleteFilter(chain->GetPItem(chain->GetItemCount() - 1));
        chain->DeleteFilter(chain->GetPItem(chain->GetItemCount() - 1));
        ASSERT_EQ(chain->GetItemCount(), before);
    }
}

// The guides of a selected Text primitive: with one of its keys selected
// only that key's guide is drawn, not the frames of its items at the
// current pose.
TEST_F(FrameMainPrimitives, ASelectedKeyOfATextShowsItsGuideWithoutTheItemFrames)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = BareView0(frame);
    ASSERT_NE(view, nullptr);
    Menu(frame, 6061);
    PovObject_cls* text = LastPrimitive(frame);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetKind(), static_cast<int>(PovObjectData_cls::kText));
    text->GetPCData()->mCStr.mStrValue = "Hi";
    float* rgb = text->GetPCTexProperty()->mCColorArray.mAValue;
    rgb[0] = rgb[1] = 0.0f;
    rgb[2] = 1.0f;
    // Keys at the first frame, at the origin, and at the last, to the right.
    Parameters_cls* pose = text->GetPParamActive();
    ASSERT_EQ(MainGLCanvas_cls::mspCSelectedItem, pose);
    std::vector<double> v(pose->mpCurrentValue, pose->mpCurrentValue + pose->GetDimension());
    v[0] = v[1] = v[2] = 0.0;
    v[3] = v[4] = v[5] = 4.0;
    pose->ExecCommandSetKey(0.0, v.data(), KeyFrame_cls::INTERP_LINEAR, nullptr, nullptr);
    v[0] = 1.5;
    pose->ExecCommandSetKey(1.0, v.data(), KeyFrame_cls::INTERP_LINEAR, nullptr, nullptr);
    int right = -1;
    for (size_t k = 0; k < pose->mVCKeyFrame.size(); ++k)
        if (pose->mVCKeyFrame[k].mTime == 1.0)
            right = static_cast<int>(k);
    ASSERT_GE(right, 0);
    ASSERT_EQ(frame->GetTimeCtrl()->mCurrentFrame, 0);
    ASSERT_DOUBLE_EQ(pose->GetPInterpolatedValue(0.0)[0], 0.0);
    // Only the guides: no key-frame path.
    const unsigned steps = DrawItem_cls::mStepNum;
    DrawItem_cls::mStepNum = 0;
    // The pale yellow of the frames, within a box of the picture.
    struct Area {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    };
    auto frames = [view](Area* found, const Area* within) {
        const int w = view->mWidth, h = view->mHeight;
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (within != nullptr && (x < within->x0 || x > within->x1 || y < within->y0 || y > within->y1))
                    continue;
                const unsigned char* p = &view->mVPicture[(static_cast<size_t>(y) * w + x) * 4];
                if (!(p[0] > 200 && p[1] > 200 && p[2] > 100 && p[2] < 160))
                    continue;
                ++n;
                if (found != nullptr) {
                    found->x0 = std::min(found->x0, x);
                    found->x1 = std::max(found->x1, x);
                    found->y0 = std::min(found->y0, y);
                    found->y1 = std::max(found->y1, y);
                }
            }
        return n;
    };
    for (KeyFrame_cls& key : pose->mVCKeyFrame)
        key.mbSelected = false;
    ASSERT_TRUE(Render(view));
    Area shown;
    EXPECT_GT(frames(&shown, nullptr), 20) << "the frames at the current pose";
    // The key at the right selected, as a click on its glyph in the time
    // line does.
    pose->mVCKeyFrame[static_cast<size_t>(right)].mbSelected = true;
    ASSERT_TRUE(Render(view));
    EXPECT_EQ(frames(nullptr, &shown), 0) << "frames drawn besides the selected key's guide";
    DrawItem_cls::mStepNum = steps;
    MainGLCanvas_cls::SelectItem(nullptr);
}

// The primitive's "Advanced Setting", opened from the Filter menu and from
// its column's menu: "Use Clipping" flipped and then Cancel, or the close
// box, leaves the switch as it was with no step to undo; OK keeps the
// change as one step, which Undo takes back.
TEST_F(FrameMainPrimitives, AdvancedSettingCancelledOrClosedLeavesTheClippingAndOKIsOneStep)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6056);
    ASSERT_TRUE(QueuedEventsHandled());
    PovObject_cls* box = LastPrimitive(frame);
    ASSERT_NE(box, nullptr);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    bool& clipping = box->GetPCData()->mCClipping.mValue;
    for (const bool fromColumn : {false, true})
        for (const bool start : {false, true})
            for (const Leave leave : {Leave::kCancel, Leave::kCloseBox, Leave::kOK}) {
                SCOPED_TRACE(::testing::Message() << (fromColumn ? "column menu" : "Filter menu") << ", clipping "
                                                  << start << ", "
                                                  << LeaveName(leave));
                clipping = start;
                chain->SelectItem(box->mpCFilterGUI, false);
                ASSERT_TRUE(QueuedEventsHandled());
                const size_t steps = GCUndoList.GetCurrent();
                bool shownAs = !start;
                ModalDialogAnswerer user([&](wxDialog& dialog) {
                    auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
                    if (form == nullptr || form->mpCButtonOK == nullptr || form->mpCButtonCancel == nullptr)
                        return static_cast<int>(wxID_CANCEL);
                    for (int i = 0; i <= form->GetLastVCIndex(); ++i) {
                        auto* check = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(i));
                        if (check == nullptr || form->Item(i).mLabel != _("Use Clipping"))
                            continue;
                        shownAs = check->GetValue();
                        check->SetValue(!start);
                        wxCommandEvent tick(wxEVT_CHECKBOX, check->GetId());
                        tick.SetInt(start ? 0 : 1);
                        tick.SetEventObject(check);
                        check->GetEventHandler()->ProcessEvent(tick);
                    }
                    return LeaveFormDialog(*form, leave);
                });
                if (fromColumn) {
                    wxCommandEvent pick(wxEVT_MENU, FilterPanels_cls::ID_MENU_ADVANCED);
                    pick.SetEventObject(chain->GetPFilterPanels());
                    chain->GetPFilterPanels()->GetEventHandler()->ProcessEvent(pick);
                } else {
                    Menu(frame, 6068);
                }
                ASSERT_TRUE(QueuedEventsHandled());
                ASSERT_EQ(user.count(), 1);
                EXPECT_EQ(shownAs, start) << "the dialog opens with the switch as it is";
                if (leave != Leave::kOK) {
                    EXPECT_EQ(clipping, start);
                    EXPECT_EQ(GCUndoList.GetCurrent(), steps);
                    continue;
                }
                EXPECT_EQ(clipping, !start);
                ASSERT_EQ(GCUndoList.GetCurrent(), steps + 1);
                Menu(frame, 6026);
                ASSERT_TRUE(QueuedEventsHandled());
                EXPECT_EQ(clipping, start) << "Undo takes the choice back";
            }
}

// A face chosen with the text's "Font" button reaches the scene as the file
// of that face: an oblique face (which the toolkit gives as slanted, not
// italic) is the list's italic file, and a condensed one (which it names by
// its family and a stretch) is the condensed line's file.
TEST_F(FrameMainPrimitives, TheFontChosenIsTheFileTheSceneNames)
{
    FrameMain_cls* frame = StartWithBall();
    Menu(frame, 6061);
    PovObject_cls* text = LastPrimitive(frame);
    ASSERT_NE(text, nullptr);
    auto* gui = static_cast<PovObjectGUI_cls*>(text->GetPFilterGUI());
    wxWindow* fontButton = gui->mpCMNumPanel->GetPCwxWindow(gui->mIdxFontButton);
    ASSERT_NE(fontButton, nullptr);
    const struct Row {
        const char* chosen;
        const char* file;
    } rows[] = {
        {"DejaVu Sans 20", "dejavu/DejaVuSans.ttf"},
        {"DejaVu Sans Bold 20", "dejavu/DejaVuSans-Bold.ttf"},
        {"DejaVu Sans Oblique 20", "dejavu/DejaVuSans-Oblique.ttf"},
        {"DejaVu Sans Bold Oblique 20", "dejavu/DejaVuSans-BoldOblique.ttf"},
        {"DejaVu Serif Italic 20", "dejavu/DejaVuSerif-Italic.ttf"},
        {"DejaVu Sans Condensed 20", "dejavu/DejaVuSansCondensed.ttf"},
        {"DejaVu Serif Condensed Bold Italic 20", "dejavu/DejaVuSerifCondensed-BoldItalic.ttf"},
        {"FreeSans Oblique 20", "freefont/FreeSansOblique.ttf"},
        {"Liberation Sans Italic 20", "LiberationSans-Italic.ttf"},
    };
    MsgBoxRecorder boxes;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.chosen);
        wxFont chosen;
        ASSERT_TRUE(chosen.SetNativeFontInfoUserDesc(row.chosen));
        {
            ModalDialogAnswerer user([&](wxDialog& dialog) {
                static_cast<wxFontDialog&>(dialog).GetFontData().SetChosenFont(chosen);
                return static_cast<int>(wxID_OK);
            });
            Press(fontButton, fontButton->GetId());
            ASSERT_TRUE(QueuedEventsHandled());
            ASSERT_EQ(user.count(), 1);
        }
        Menu(frame, 6071);
        const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
        const size_t at = scene.find("text { ttf \"");
        ASSERT_NE(at, std::string::npos) << scene;
        const std::string file = scene.substr(at + 12, scene.find('"', at + 12) - at - 12);
        EXPECT_EQ(file.size() >= std::strlen(row.file) ? file.substr(file.size() - std::strlen(row.file)) : file,
                  row.file);
    }
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
}

// The views draw a Text primitive from the toolkit's font, whether or not
// the font list names a font file the renderer can read; only the scene
// needs that file.
TEST_F(FrameMainPrimitives, ATextIsDrawnInTheViewsWithoutTheRenderersFontFile)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = BareView0(frame);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Paint(view));
    const int before = Green(view->mVPicture);
    PovObject_cls* text = AddGreenPrimitive(frame, 6061);
    ASSERT_NE(text, nullptr);
    const double keys[11] = {0, 0, 0, 20, 20, 20, 0, 0, 0, 0, 1};
    text->GetPParamActive()->ExecCommandInitSet(keys);
    MainGLCanvas_cls::SelectItem(nullptr);
    int drawn[2] = {0, 0};
    for (int missing = 0; missing < 2; ++missing) {
        SCOPED_TRACE(missing ? "font file missing" : "font file there");
        std::unique_ptr<TextFontList> fonts;
        if (missing) {
            WriteFileBytes(mDir.file("fonts.txt"), "DejaVu Sans, " + mDir.file("gone.ttf") + ", , , \n");
            fonts = std::make_unique<TextFontList>(wxString::FromUTF8(mDir.file("fonts.txt")));
        }
        ASSERT_TRUE(WaitFor([&] { return Paint(view) && Green(view->mVPicture) > before + 20; }, 10000))
            << Green(view->mVPicture) << " " << before;
        drawn[missing] = Green(view->mVPicture) - before;
    }
    EXPECT_GT(drawn[1], drawn[0] / 2);
}
