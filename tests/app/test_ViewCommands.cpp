// The view commands of the keyboard in the running program: view modes,
// manipulators and drag axes act on the current view, and only the views
// whose picture shows them render again.
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include "animation/clsCameraPathCtrl.h"
#include "app/ProgramFixture.h"
#include "app/clsCameraPathGUI.h"
#include "base/clsModalSeam.h"
#include "povray/clsPovRay.h"
#include "povray/clsPovRayGUI.h"
#include "primitives/clsLightSRC.h"
#include "primitives/clsLightSRCGUI.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetCommon.h"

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
        EXPECT_TRUE(FocusWithin(view));
        return view;
    }
    // Presses a key (with Ctrl when asked) where the view has the focus,
    // and returns once the program has handled it.
    void Press(MainGLCanvas_cls* view, int key, bool ctrl)
    {
        view->SetFocus();
        ASSERT_TRUE(FocusWithin(view));
        InputSeen released(wxEVT_KEY_UP);
        wxUIActionSimulator sim;
        sim.Char(key, ctrl ? wxMOD_CONTROL : wxMOD_NONE);
        // Ctrl is let go after the key.
        EXPECT_TRUE(released.Wait(ctrl ? 2 : 1));
    }
    // Opens the project through the menu, its file dialog answered with
    // the path; the number of dialogs shown.
    int OpenProject(FrameMain_cls* frame, const std::string& path)
    {
        int shown = 0;
        ModalSeam_cls::SetDialogHandler([path, &shown](wxDialog& dialog) {
            ++shown;
            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
            if (files == nullptr)
                return static_cast<int>(wxID_CANCEL);
            files->SetPath(wxString::FromUTF8(path));
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_OPEN);
        ModalSeam_cls::SetDialogHandler(nullptr);
        EXPECT_TRUE(OpenSettled(frame));
        return shown;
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
    ASSERT_TRUE(FocusWithin(field));
    InputSeen released(wxEVT_KEY_UP);
    wxUIActionSimulator sim;
    sim.Char('1');
    EXPECT_TRUE(released.Wait());
    EXPECT_EQ(view->mCDisplayMode.mValue, 0);
    EXPECT_EQ(field->GetValue(), "1");
    field->Destroy();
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
    // The focus is in the main window, off the view.
    ASSERT_TRUE(WaitFor(
        [view] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus != nullptr && focus != view && wxGetTopLevelParent(focus) == GpCMainFrameCLS;
        },
        5000));
    InputSeen released(wxEVT_KEY_UP);
    wxUIActionSimulator sim;
    sim.Char('3');
    EXPECT_TRUE(released.Wait());
    EXPECT_EQ(view->mCDisplayMode.mValue, mode);
    EXPECT_EQ(GpCurrentGLPanel, nullptr);
    GpCurrentGLPanel = view;
}

namespace {

// The shown controls under root that must show their text whole but are
// narrower than the toolkit needs for it.
void CollectNarrowControls(wxWindow* root, std::vector<wxString>* narrow)
{
    for (wxWindow* child : root->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        if (WidgetCommon_cls::ShowsWholeText(child)) {
            child->InvalidateBestSize();
            const int best = child->GetBestSize().x;
            if (child->GetSize().x < best)
                narrow->push_back(wxString::Format("%s \"%s\" %d < %d", child->GetClassInfo()->GetClassName(),
                                                   child->GetLabel(), child->GetSize().x, best));
        }
        CollectNarrowControls(child, narrow);
    }
}

std::string JoinNarrow(const std::vector<wxString>& list)
{
    std::string text;
    for (const wxString& item : list)
        text += item.ToStdString() + "\n";
    return text;
}

} // namespace

TEST_F(ViewCommandsTest, EveryButtonAndLabelOfTheMainWindowAndTheRenderDialogIsWideEnough)
{
    FrameMain_cls* frame = Start();
    std::vector<wxString> narrow;
    // Once the first layout has given every control its room.
    auto collect = [&narrow](wxWindow* top) {
        narrow.clear();
        CollectNarrowControls(top, &narrow);
        return narrow.empty();
    };
    WaitFor([&] { return collect(frame); }, 5000);
    EXPECT_TRUE(narrow.empty()) << JoinNarrow(narrow);
    // The narrow view toggles show their letters.
    for (wxToggleButton* toggle : {frame->GetPCGLCanvas(0)->mpCGLCanvasCtrl->mpCToggleItem,
                                   frame->GetPCGLCanvas(0)->mpCGLCanvasCtrl->mpCToggleData}) {
        toggle->InvalidateBestSize();
        EXPECT_GE(toggle->GetSize().x, toggle->GetBestSize().x);
    }

    // The render dialog, whatever rows it holds.
    Menu(frame, 6069);
    wxWindow* dialog = frame->mpCPovRay != nullptr ? frame->mpCPovRay->mpCPovRayGUI : nullptr;
    ASSERT_NE(dialog, nullptr);
    {
        ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 5000));
        WaitFor([&] { return collect(dialog); }, 5000);
        EXPECT_TRUE(narrow.empty()) << JoinNarrow(narrow);
        dialog->Hide();
    }
}

namespace {

// Chooses entry `choice` of a form's list as the user does: the list's
// selection changes and it reports it.
void ChooseInList(wxWindow* control, int choice)
{
    auto* combo = dynamic_cast<wxComboBox*>(control);
    ASSERT_NE(combo, nullptr);
    combo->SetSelection(choice);
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetEventObject(combo);
    event.SetInt(choice);
    combo->GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST_F(ViewCommandsTest, TheLightDialogShowsTheSettingsOfTheChosenKindAndPicksItsColourThroughTheSeam)
{
    FrameMain_cls* frame = Start();
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    // The fresh scene's light, through its dialog.
    Menu(frame, 6095);
    ASSERT_TRUE(WaitFor([&] { return lights->GetLightNum() == 1u; }, 3000));
    LightSRCGUI_cls* dialog = lights->mpCLightSRCGUI;
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNumParam;
    auto shown = [&](int index) { return form->Item(index).mpCtrl != nullptr && form->Item(index).mpCtrl->IsShown(); };
    struct Row {
        int type;
        int target;
        bool spotTarget, targetFields, spotAngle, beam;
        size_t icon;
    };
    // Point, spot aimed at the origin, spot at an absolute point, cylinder
    // at a relative point, parallel.
    const Row rows[] = {{0, 0, false, false, false, false, 0}, {1, 0, true, false, true, false, 1},
                        {1, 2, true, true, true, false, 1},    {2, 3, true, true, false, true, 0},
                        {3, 1, false, false, false, false, 0}};
    for (const Row& row : rows) {
        ChooseInList(form->Item(dialog->mIdxLightType).mpCtrl, row.type);
        ChooseInList(form->Item(dialog->mIdxSpotTarget).mpCtrl, row.target);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(lights->mVCLightParam[0].mCType.mValue, static_cast<unsigned>(row.type));
        EXPECT_EQ(shown(dialog->mIdxSpotTarget), row.spotTarget) << row.type << " " << row.target;
        EXPECT_EQ(shown(dialog->mIdxTargetRow + 1), row.targetFields) << row.type << " " << row.target;
        EXPECT_EQ(shown(dialog->mIdxSpotAngleRow + 1), row.spotAngle) << row.type;
        EXPECT_EQ(shown(dialog->mIdxBeamRow + 1), row.beam) << row.type;
        ASSERT_EQ(dialog->mVCIcon.size(), 1u);
    }

    // The colour button asks through the seam; a cancel keeps the colour.
    ModalSeam_cls::SetDialogHandler([](wxDialog& box) {
        auto* colours = dynamic_cast<wxColourDialog*>(&box);
        if (colours == nullptr)
            return static_cast<int>(wxID_CANCEL);
        colours->GetColourData().SetColour(wxColour(255, 128, 0));
        return static_cast<int>(wxID_OK);
    });
    wxCommandEvent click(wxEVT_BUTTON, LightSRCGUI_cls::ID_COLOR);
    click.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(click);
    const float* c = lights->mVCLightParam[0].mCColor.mAValue;
    EXPECT_FLOAT_EQ(c[0], 1.0f);
    EXPECT_NEAR(c[1], 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(c[2], 0.0f);
    ModalSeam_cls::SetDialogHandler([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
    dialog->GetEventHandler()->ProcessEvent(click);
    EXPECT_NEAR(c[1], 128.0f / 255.0f, 1e-6);
    ModalSeam_cls::SetDialogHandler(nullptr);
    dialog->Hide();
}

TEST_F(ViewCommandsTest, AViewLinkedToACameraFollowsKeyEditsAndIsLinkedAgainAfterAProjectOpens)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6086);
    MainGLCanvas_cls* free = frame->GetPCGLCanvas(0);
    MainGLCanvas_cls* linked = frame->GetPCGLCanvas(1);
    ASSERT_TRUE(WaitFor([&] { return linked->IsShownOnScreen() && linked->GetClientSize().GetWidth() > 40; }));
    // View 1 looks through camera 0, chosen in its mode box.
    wxComboBox* box = linked->mpCGLCanvasCtrl->mpCComboBox;
    ASSERT_NE(box->FindString("Cam0"), wxNOT_FOUND);
    ChooseInList(box, box->FindString("Cam0"));
    ASSERT_EQ(linked->mCDisplayMode.mValue, 8);
    EXPECT_EQ(GpCurrentGLPanel, linked) << "the mode box makes its view the current one";

    // A camera key set at the current frame from view 0's pose: view 1
    // shows it at its next paint.
    PositionAndDirection_cls pose(Position_cls(1.5, -2.0, 3.0), Direction_cls(-1.5, 2.0, -3.0, 0, 0, 1, 0, 0, 0));
    pose.mCDir.NormalizeAndOrthogonalize();
    free->mCCamPos = pose;
    GpGLPanelJustHandled = free;
    Menu(frame, 6101);
    const int before = linked->mRenderCount;
    EXPECT_TRUE(WaitFor([&] { return linked->mRenderCount > before; }, 5000));
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(linked->mCCamPos.mCPos.mPos[k], pose.mCPos.mPos[k], 1e-9) << k;
    EXPECT_FALSE(frame->mbUpdateCameraPos);

    // Saved and opened again, view 1 looks through camera 0 again.
    const std::string path = mDir.file("linked.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));
    free->SetDisplayMode(0, true);
    linked->SetDisplayMode(0, true);
    ASSERT_EQ(linked->mpCLinkedPath, nullptr);
    ASSERT_EQ(OpenProject(frame, path), 1);
    EXPECT_EQ(linked->mCDisplayMode.mValue, 8);
    EXPECT_NE(linked->mpCLinkedPath, nullptr);
    EXPECT_EQ(box->GetStringSelection(), "Cam0");
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(linked->mCCamPos.mCPos.mPos[k], pose.mCPos.mPos[k], 1e-6) << k;
}

// A view looking through a camera draws with the camera's angle, but the
// project keeps the view's own angle for it: unlinked, or opened again, the
// view has its own angle back, and the camera keeps its own.
TEST_F(ViewCommandsTest, AViewLookingThroughACameraKeepsItsOwnAngleInTheProject)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6086);
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(1);
    ASSERT_TRUE(WaitFor([&] { return view->IsShownOnScreen() && view->GetClientSize().GetWidth() > 40; }));
    Menu(frame, 6091);
    CameraPathGUI_cls* dialog = frame->mpCCameraPathCtrl->mpCPathDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 5000));
    // The value field of a form bound to the variable.
    auto fieldOf = [](MultiNumericalInputsPanel_cls* form, const void* variable) -> AtofTextCtrl_cls* {
        for (int i = 0; i <= form->GetLastVCIndex(); ++i)
            if (form->Item(i).mpVariable == variable)
                if (auto* field = dynamic_cast<AtofTextCtrl_cls*>(form->GetPCwxWindow(i)))
                    return field;
        return nullptr;
    };
    // The view's own angle, typed on its page.
    dialog->mpCNoteView->SetSelection(1);
    AtofTextCtrl_cls* own = fieldOf(dialog->mpCMNum[1], &view->mCGLPersAngle.mValue);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(TypeAndTab(own, "30", "30")) << own->GetValue();
    ASSERT_FLOAT_EQ(view->mCGLPersAngle.mValue, 30.0f);
    // Camera 0's angle, typed on the camera page.
    CameraPath_cls* camera = frame->mpCCameraPathCtrl->GetActivePath();
    ASSERT_EQ(camera, frame->mpCCameraPathCtrl->mVpCPath[0]);
    dialog->mpCNoteSetting->SetSelection(1);
    AtofTextCtrl_cls* cameraAngle = fieldOf(dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH], &camera->mCVAngle.mValue);
    ASSERT_NE(cameraAngle, nullptr);
    ASSERT_TRUE(TypeAndTab(cameraAngle, "70", "70")) << cameraAngle->GetValue();
    ASSERT_DOUBLE_EQ(camera->mCVAngle.mValue, 70.0);
    dialog->Hide();

    wxComboBox* box = view->mpCGLCanvasCtrl->mpCComboBox;
    auto drawsWith = [view](double angle) {
        const int before = view->mRenderCount;
        view->ForceNewDraw();
        view->Refresh(false);
        return WaitFor([&] { return view->mRenderCount != before; }, 5000) &&
               std::abs(view->mCGLPerspective.mAngle - angle) < 1e-4;
    };
    ChooseInList(box, box->FindString("Cam0"));
    ASSERT_EQ(view->mCDisplayMode.mValue, 8);
    ASSERT_TRUE(drawsWith(70.0)) << view->mCGLPerspective.mAngle;

    const std::string path = mDir.file("own-angle.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));
    const std::string text = ReadFileBytes(path);
    EXPECT_NE(text.find("\nPanel1GLPersAngle=30.000000\n"), std::string::npos);
    EXPECT_NE(text.find("CameraVAngle=70"), std::string::npos);
    EXPECT_FLOAT_EQ(view->mCGLPersAngle.mValue, 30.0f);
    EXPECT_DOUBLE_EQ(camera->mCVAngle.mValue, 70.0);

    // Back to the free camera: the view's own angle.
    ChooseInList(box, box->FindString("Free"));
    ASSERT_EQ(view->mCDisplayMode.mValue, 0);
    EXPECT_TRUE(drawsWith(30.0)) << view->mCGLPerspective.mAngle;

    // Opened again: linked with the camera's angle, its own angle kept.
    view->mCGLPersAngle.mValue = 45.0f;
    ASSERT_EQ(OpenProject(frame, path), 1);
    EXPECT_EQ(view->mCDisplayMode.mValue, 8);
    EXPECT_FLOAT_EQ(view->mCGLPersAngle.mValue, 30.0f);
    EXPECT_DOUBLE_EQ(frame->mpCCameraPathCtrl->mVpCPath[0]->mCVAngle.mValue, 70.0);
    EXPECT_TRUE(drawsWith(70.0)) << view->mCGLPerspective.mAngle;
    ChooseInList(box, box->FindString("Free"));
    EXPECT_TRUE(drawsWith(30.0)) << view->mCGLPerspective.mAngle;
}

TEST_F(ViewCommandsTest, AClickInAnotherViewTurnsTheCameraDialogToItsPage)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6086);
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(2);
    ASSERT_TRUE(WaitFor([&] { return view->IsShownOnScreen() && view->GetClientSize().GetWidth() > 40; }));
    Menu(frame, 6091);
    CameraPathGUI_cls* dialog = frame->mpCCameraPathCtrl->mpCPathDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 5000));
    EXPECT_EQ(dialog->mpCNoteView->GetSelection(), 0);
    frame->Raise();
    ASSERT_TRUE(QueuedEventsHandled());
    wxUIActionSimulator sim;
    const wxSize size = view->GetClientSize();
    {
        // The pointer is over the view, not the dialog.
        InputSeen over(wxEVT_MOTION, view);
        sim.MouseMove(view->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
        ASSERT_TRUE(over.Wait());
    }
    InputSeen released(wxEVT_LEFT_UP, view);
    sim.MouseClick(wxMOUSE_BTN_LEFT);
    EXPECT_TRUE(released.Wait());
    EXPECT_EQ(GpCurrentGLPanel, view);
    EXPECT_EQ(dialog->mpCNoteView->GetSelection(), 2);
    dialog->Hide();
}

TEST_F(ViewCommandsTest, TheCameraDialogsColourButtonAndApplyToAllReachTheViews)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6086);
    MainGLCanvas_cls* source = frame->GetPCGLCanvas(0);
    MainGLCanvas_cls* other = frame->GetPCGLCanvas(1);
    ASSERT_TRUE(WaitFor([&] { return other->IsShownOnScreen() && other->GetClientSize().GetWidth() > 40; }));
    Menu(frame, 6091);
    CameraPathGUI_cls* dialog = frame->mpCCameraPathCtrl->mpCPathDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen(); }, 3000));
    ASSERT_EQ(dialog->mpCNoteView->GetSelection(), 0) << "the page of view 0";
    dialog->mpCNoteSetting->SetSelection(0);
    dialog->Raise();
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNum[CameraPathGUI_cls::FORM_ADVANCED];
    // The button has been pressed and what it started has run.
    auto click = [&](wxWindow* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(WaitFor([button] { return button->IsShownOnScreen(); }, 5000));
        wxUIActionSimulator sim;
        const wxPoint middle = button->GetScreenPosition() + button->GetSize() / 2;
        sim.MouseMove(middle);
        ASSERT_TRUE(WaitFor([middle] { return wxGetMousePosition() == middle; }, 5000));
        InputSeen pressed(wxEVT_BUTTON, button);
        sim.MouseClick();
        EXPECT_TRUE(pressed.Wait());
    };

    // "BG Color 0" asks for the colour through the seam and gives it to
    // view 0 as the view's own background; a cancel keeps it.
    int asked = 0;
    ModalSeam_cls::SetDialogHandler([&](wxDialog& box) {
        ++asked;
        auto* colours = dynamic_cast<wxColourDialog*>(&box);
        if (colours == nullptr)
            return static_cast<int>(wxID_CANCEL);
        colours->GetColourData().SetColour(wxColour(255, 0, 102));
        return static_cast<int>(wxID_OK);
    });
    click(form->GetPCwxWindow(dialog->mIdxBGColor0));
    EXPECT_EQ(asked, 1);
    EXPECT_FLOAT_EQ(source->mCBGColor0.mAValue[0], 1.0f);
    EXPECT_FLOAT_EQ(source->mCBGColor0.mAValue[1], 0.0f);
    EXPECT_NEAR(source->mCBGColor0.mAValue[2], 0.4f, 1e-6);
    EXPECT_EQ(source->GetColourBG(0), wxColour(255, 0, 102));
    ModalSeam_cls::SetDialogHandler([&](wxDialog&) {
        ++asked;
        return static_cast<int>(wxID_CANCEL);
    });
    click(form->GetPCwxWindow(dialog->mIdxBGColor0));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(source->GetColourBG(0), wxColour(255, 0, 102));
    ModalSeam_cls::SetDialogHandler(nullptr);
    EXPECT_NE(other->GetColourBG(0), wxColour(255, 0, 102)) << "only view 0 until applied";

    // "Apply to All" gives the others view 0's grid and colours; what they
    // show, their geometry and their angle stay their own.
    source->mCGridType.mValue = 2;
    source->mCShowData.mValue = false;
    source->mCGLGeometry.mValue = 1;
    source->mCGLPersAngle.mValue = 70.0;
    const bool otherShowsData = other->mCShowData.mValue;
    const double otherAngle = other->mCGLPersAngle.mValue;
    const int otherGeometry = other->mCGLGeometry.mValue;
    // The button after "Outside Color".
    wxWindow* apply = form->GetPCwxWindow(dialog->mIdxBGColor1 + 1);
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(apply->GetLabel(), "Apply to All");
    click(apply);
    for (int i = 1; i < 4; ++i) {
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(i);
        EXPECT_EQ(view->GetColourBG(0), wxColour(255, 0, 102)) << i;
        EXPECT_EQ(view->mCGridType.mValue, 2u) << i;
    }
    EXPECT_EQ(other->mCShowData.mValue, otherShowsData);
    EXPECT_EQ(other->mCGLPersAngle.mValue, otherAngle);
    EXPECT_EQ(other->mCGLGeometry.mValue, otherGeometry);
    dialog->Hide();
}

TEST_F(ViewCommandsTest, AfterAProjectOpensTheTogglesShowWhatEachViewHides)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    GLCanvasCtrl_cls* panel = view->mpCGLCanvasCtrl;
    ASSERT_TRUE(WaitFor([&] { return panel->IsShownOnScreen(); }));
    auto press = [](wxToggleButton* toggle) {
        toggle->SetValue(!toggle->GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, toggle->GetId());
        event.SetEventObject(toggle);
        event.SetInt(toggle->GetValue());
        toggle->ProcessWindowEvent(event);
    };
    // Saved with the grid and the box hidden, the rest shown.
    for (wxToggleButton* toggle : {panel->mpCToggleItem, panel->mpCToggleWire, panel->mpCToggleBox,
                                   panel->mpCToggleGrid, panel->mpCToggleData})
        ASSERT_FALSE(toggle->GetValue());
    press(panel->mpCToggleGrid);
    press(panel->mpCToggleBox);
    ASSERT_FALSE(view->mCShowGrid.mValue);
    ASSERT_FALSE(view->mCShowBox.mValue);
    const std::string path = mDir.file("toggles.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));
    // Meanwhile the user shows the grid and the box and hides the data.
    press(panel->mpCToggleGrid);
    press(panel->mpCToggleBox);
    press(panel->mpCToggleData);
    ASSERT_TRUE(view->mCShowGrid.mValue);
    ASSERT_TRUE(view->mCShowBox.mValue);
    ASSERT_FALSE(view->mCShowData.mValue);

    ASSERT_EQ(OpenProject(frame, path), 1);
    // A pressed toggle hides its part.
    EXPECT_FALSE(view->mCShowGrid.mValue);
    EXPECT_TRUE(panel->mpCToggleGrid->GetValue());
    EXPECT_FALSE(view->mCShowBox.mValue);
    EXPECT_TRUE(panel->mpCToggleBox->GetValue());
    EXPECT_TRUE(view->mCShowData.mValue);
    EXPECT_FALSE(panel->mpCToggleData->GetValue());
    EXPECT_FALSE(panel->mpCToggleItem->GetValue());
    EXPECT_FALSE(panel->mpCToggleWire->GetValue());
}

// A project with fewer cameras, or an import of a file without any, leaves
// every view's "Point of View" list with exactly the cameras in use, and a
// view that looked through one that went shows the free camera.
TEST_F(ViewCommandsTest, TheViewListsOfferOnlyTheCamerasInUseAfterAnOpenOrAnImport)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6086);
    MainGLCanvas_cls* linked = frame->GetPCGLCanvas(1);
    ASSERT_TRUE(WaitFor([&] { return linked->IsShownOnScreen() && linked->GetClientSize().GetWidth() > 40; }));
    CameraPathCtrl_cls* paths = frame->mpCCameraPathCtrl;
    ASSERT_EQ(paths->GetCameraNum(), 1);
    const std::string one = mDir.file("one.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(one), true));
    const int savedMode = linked->mCDisplayMode.mValue;
    ASSERT_LT(savedMode, 8);
    // The same project with view 1 saved looking through camera 2, which
    // it does not hold.
    std::string text = ReadFileBytes(one);
    for (const char* line : {"\nPanel1DisplayMode=10", "\nPanel1GLPathIndex=2"}) {
        const size_t at = text.find(std::string(line).substr(0, std::string(line).find('=') + 1));
        ASSERT_NE(at, std::string::npos) << line;
        text.replace(at, text.find('\n', at + 1) - at, line);
    }
    const std::string named = mDir.file("named.qvr");
    WriteFileBytes(named, text);
    const std::string none = mDir.file("nocamera.qvr");
    WriteFileBytes(none, "StereogramType=0\nHOTSPOT_NUM=0\n");

    // Each panel's list: the fixed views, the cameras, and panel 4's copy.
    auto listsHold = [&](int cameras) {
        for (int i = 0; i < 5; ++i) {
            wxComboBox* box = frame->GetPCGLCanvas(i)->mpCGLCanvasCtrl->mpCComboBox;
            std::vector<wxString> want = {"Free",          "From -X to +X", "From +X to -X", "From -Y to +Y",
                                          "From +Y to -Y", "From -Z to +Z", "From +Z to -Z", "MEMO"};
            for (int c = 0; c < cameras; ++c)
                want.push_back(wxString::Format("Cam%d", c));
            if (i == 4)
                want.push_back("Copy of View 0");
            std::vector<wxString> have;
            for (unsigned int k = 0; k < box->GetCount(); ++k)
                have.push_back(box->GetString(k));
            EXPECT_EQ(have, want) << "panel " << i;
        }
    };
    // Three cameras, view 1 looking through the last, chosen in its list.
    auto threeCamerasAndView1OnCam2 = [&] {
        ASSERT_TRUE(paths->AddPath());
        ASSERT_TRUE(paths->AddPath());
        ASSERT_TRUE(QueuedEventsHandled());
        listsHold(3);
        wxComboBox* box = linked->mpCGLCanvasCtrl->mpCComboBox;
        ChooseInList(box, box->FindString("Cam2"));
        ASSERT_EQ(linked->mCDisplayMode.mValue, 10);
        ASSERT_EQ(linked->mpCLinkedPath, paths->GetPath(2));
    };
    // One camera listed, and view 1 in `mode` without a link.
    auto unlinkedAndListed = [&](int mode) {
        EXPECT_EQ(paths->GetCameraNum(), 1);
        listsHold(1);
        EXPECT_EQ(linked->mCDisplayMode.mValue, mode);
        EXPECT_EQ(linked->mpCLinkedPath, nullptr);
        wxComboBox* box = linked->mpCGLCanvasCtrl->mpCComboBox;
        EXPECT_EQ(box->GetStringSelection(), box->GetString(static_cast<unsigned>(mode)));
    };

    MsgBoxRecorder boxes;
    // The project's own mode for view 1, and no link left to the path that
    // was camera 2.
    threeCamerasAndView1OnCam2();
    ASSERT_EQ(OpenProject(frame, one), 1);
    unlinkedAndListed(savedMode);
    // A project naming a camera it does not hold: the free camera, and the
    // line listed in the open's one box.
    threeCamerasAndView1OnCam2();
    ASSERT_EQ(OpenProject(frame, named), 1);
    unlinkedAndListed(0);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find("Panel1DisplayMode=10 (read as 0)"), wxNOT_FOUND) << boxes.last().message;

    // Importing the camera paths of a file that has none.
    threeCamerasAndView1OnCam2();
    ASSERT_EQ(ImportByMenu(frame, 6008, none), 2);
    ASSERT_TRUE(QueuedEventsHandled());
    unlinkedAndListed(0);
    EXPECT_EQ(boxes.count(), 1u);
}

// Each view looks through a camera chosen in its list, or was unlinked from
// one. Deleting a camera in the camera dialog: a view on a later camera
// keeps that camera under its new number (and an unlinked view's "Link/
// Unlink to Cam" still goes back to the camera it was on), a view on the
// deleted one goes back to the free camera. Undo brings the camera and
// every view's link back; Redo deletes it again the same way; a project
// saved then holds what the views show. The Undo of an Add (which takes the
// last camera away) and its Redo do the same.
TEST_F(ViewCommandsTest, ViewsKeepTheCameraTheyLookThroughWhenACameraIsDeletedUndoneAndRedone)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6086);
    Menu(frame, 6088);
    MainGLCanvas_cls* views[5];
    for (int i = 0; i < 5; ++i) {
        views[i] = frame->GetPCGLCanvas(i);
        ASSERT_NE(views[i], nullptr) << i;
    }
    ASSERT_TRUE(WaitFor([&] { return views[1]->IsShownOnScreen() && views[4]->IsShownOnScreen(); }));
    CameraPathCtrl_cls* paths = frame->mpCCameraPathCtrl;
    while (paths->GetCameraNum() < 4)
        ASSERT_TRUE(paths->AddPath());
    // Each camera tells itself by its position's x: Cam<n> has n + 1.
    for (int c = 0; c < 4; ++c) {
        const double pos[3] = {c + 1.0, 0.0, 5.0};
        paths->GetPath(c)->mCCamPos.ExecCommandInitSet(pos);
    }
    ASSERT_TRUE(QueuedEventsHandled());
    // Views 0 to 4 on Cam1, Cam2, Cam3, Cam3 and Cam3; view 2 is then
    // unlinked from its view menu.
    const int chosen[5] = {1, 2, 3, 3, 3};
    for (int i = 0; i < 5; ++i) {
        wxComboBox* box = views[i]->mpCGLCanvasCtrl->mpCComboBox;
        ChooseInList(box, box->FindString(wxString::Format("Cam%d", chosen[i])));
        ASSERT_EQ(views[i]->mCDisplayMode.mValue, 8 + chosen[i]) << i;
    }
    wxCommandEvent unlink(wxEVT_MENU, MainGLCanvas_cls::ID_MENU_TOGGLE_LINK);
    unlink.SetEventObject(views[2]);
    views[2]->GetEventHandler()->ProcessEvent(unlink);
    ASSERT_TRUE(QueuedEventsHandled());

    // The mode of each view, the name its list shows, the camera it looks
    // through (its x; none in mode 0) and the one it links to again.
    struct Looks {
        int mode[5];
        double camera[5];
        int named[5];
    };
    const auto check = [&](const Looks& want) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message() << "view " << i);
            MainGLCanvas_cls* view = views[i];
            EXPECT_EQ(view->mCDisplayMode.mValue, want.mode[i]);
            EXPECT_EQ(view->mCGLPathIndex.mValue, want.named[i]);
            const wxString name = want.mode[i] == 0 ? wxString("Free") : wxString::Format("Cam%d", want.mode[i] - 8);
            EXPECT_EQ(view->mpCGLCanvasCtrl->mpCComboBox->GetStringSelection(), name);
            if (want.mode[i] == 0) {
                EXPECT_EQ(view->mpCLinkedPath, nullptr);
                continue;
            }
            ASSERT_NE(view->mpCLinkedPath, nullptr);
            EXPECT_EQ(view->mpCLinkedPath, paths->GetPath(want.mode[i] - 8));
            EXPECT_EQ(view->mpCLinkedPath->mCCamPos.GetPKeyFrameValue(0)[0], want.camera[i]);
            // The view takes the camera's pose when it paints.
            EXPECT_TRUE(WaitFor([&] { return view->mCCamPos.mCPos.mPos[0] == want.camera[i]; }))
                << view->mCCamPos.mCPos.mPos[0];
        }
    };
    const Looks before = {{9, 10, 0, 11, 11}, {2, 3, 0, 4, 4}, {1, 2, 3, 3, 3}};
    const Looks deleted = {{0, 9, 0, 10, 10}, {0, 3, 0, 4, 4}, {1, 1, 2, 2, 2}};
    check(before);
    // The render settings render through Cam3 (its choice is 5 + the
    // camera's number) and keep that camera as the views do.
    int& renderCamera = frame->mpCPovRay->mCPovRender.mCPovRenderCamera.mValue;
    renderCamera = 5 + 3;

    Menu(frame, 6091);
    CameraPathGUI_cls* dialog = paths->mpCPathDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 10000));
    MultiNumericalInputsPanel_cls* camera = dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH];
    // The button after "Add", which follows the camera list.
    wxWindow* remove = camera->GetPCwxWindow(dialog->mIdxActivePath + 2);
    ASSERT_NE(remove, nullptr);
    ASSERT_EQ(remove->GetLabel(), "Delete");
    ASSERT_TRUE(ChooseInFormList(camera, dialog->mIdxActivePath, 1));
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(paths->GetActiveIndex(), 1);

    const struct {
        const char* what;
        int command; // 0: the dialog's Delete
        int cameras;
        const Looks& looks;
    } steps[] = {{"delete", 0, 3, deleted},
                 {"undo", 6026, 4, before},
                 {"redo", 6027, 3, deleted},
                 {"undo again", 6026, 4, before},
                 {"redo again", 6027, 3, deleted}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.command == 0)
            ProgramTest::Press(remove, remove->GetId());
        else
            Menu(frame, s.command);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(paths->GetCameraNum(), s.cameras);
        check(s.looks);
        EXPECT_EQ(renderCamera, 5 + (s.cameras == 4 ? 3 : 2));
    }

    const std::string path = mDir.file("deleted.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));
    const std::string text = ReadFileBytes(path);
    for (int i = 0; i < 5; ++i) {
        const std::string panel = "\nPanel" + std::to_string(i);
        for (const std::string& line : {panel + "DisplayMode=" + std::to_string(deleted.mode[i]) + "\n",
                                         panel + "GLPathIndex=" + std::to_string(deleted.named[i]) + "\n"})
            EXPECT_NE(text.find(line), std::string::npos) << line;
    }

    // A camera added, view 0 put on it: the Undo of the Add takes view 0
    // back to the free camera, its Redo (a fresh camera again) puts it on
    // the camera again.
    ASSERT_TRUE(paths->AddPath());
    ASSERT_TRUE(QueuedEventsHandled());
    wxComboBox* box = views[0]->mpCGLCanvasCtrl->mpCComboBox;
    ChooseInList(box, box->FindString("Cam3"));
    ASSERT_TRUE(QueuedEventsHandled());
    const Looks added = {
        {11, 9, 0, 10, 10}, {paths->GetPath(3)->mCCamPos.GetPKeyFrameValue(0)[0], 3, 0, 4, 4}, {3, 1, 2, 2, 2}};
    const Looks addUndone = {{0, 9, 0, 10, 10}, {0, 3, 0, 4, 4}, {3, 1, 2, 2, 2}};
    check(added);
    // Rendering through the added camera: its Undo leaves the render on the
    // active camera, its Redo on the camera again.
    renderCamera = 5 + 3;
    const struct {
        const char* what;
        int command;
        int cameras;
        const Looks& looks;
    } addSteps[] = {{"undo the add", 6026, 3, addUndone}, {"redo the add", 6027, 4, added}};
    for (const auto& s : addSteps) {
        SCOPED_TRACE(s.what);
        Menu(frame, s.command);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(paths->GetCameraNum(), s.cameras);
        check(s.looks);
        EXPECT_EQ(renderCamera, s.cameras == 4 ? 5 + 3 : 0);
    }
    dialog->Hide();
}

// A colour button's label reads by the sum of the colour's parts: white
// below 1, black from 1 on (a pure blue and a mid grey take black).
TEST_F(ViewCommandsTest, TheLightsColourButtonLabelIsWhiteOnlyBelowASumOfOne)
{
    FrameMain_cls* frame = Start();
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    Menu(frame, 6095);
    ASSERT_TRUE(WaitFor([&] { return lights->GetLightNum() == 1u && lights->mpCLightSRCGUI != nullptr; }, 3000));
    LightSRCGUI_cls* dialog = lights->mpCLightSRCGUI;
    wxWindow* button = dialog->mpCMNumParam->Item(dialog->mIdxColor).GetPCtrlWindow();
    ASSERT_NE(button, nullptr);
    const struct {
        unsigned char r, g, b;
        bool white;
    } cases[] = {{0, 0, 255, false}, {100, 100, 100, false}, {128, 128, 128, false},
                 {0, 0, 200, true},   {60, 60, 60, true},       {255, 255, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.r) << " " << int(c.g) << " " << int(c.b));
        ModalSeam_cls::SetDialogHandler([&c](wxDialog& box) {
            auto* colours = dynamic_cast<wxColourDialog*>(&box);
            if (colours == nullptr)
                return static_cast<int>(wxID_CANCEL);
            colours->GetColourData().SetColour(wxColour(c.r, c.g, c.b));
            return static_cast<int>(wxID_OK);
        });
        wxCommandEvent click(wxEVT_BUTTON, LightSRCGUI_cls::ID_COLOR);
        click.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(click);
        ModalSeam_cls::SetDialogHandler(nullptr);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(button->GetBackgroundColour().GetAsString(), wxColour(c.r, c.g, c.b).GetAsString());
        EXPECT_EQ(button->GetForegroundColour().GetAsString(), (c.white ? *wxWHITE : *wxBLACK).GetAsString());
    }
    dialog->Hide();
}
