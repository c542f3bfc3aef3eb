// A view keeps its last picture while nothing it was drawn from changes.
// These tests change what the comparison does not hold (colours baked into
// textures, settings of the camera dialog, the geometry, the other cameras)
// and check that the view then shows the picture the new state draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/uiaction.h>

#include "ProgramFixture.h"
#include "harness/SimulatedPointer.h"
#include "animation/clsCameraPathCtrl.h"
#include "app/clsCameraPathGUI.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "boxtree/clsTreeBoxRuleGUI.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanels.h"
#include "objects/clsPovVolume.h"
#include "preview/clsCustomColor.h"
#include "preview/clsCustomColorGUI.h"
#include "preview/clsFBO.h"
#include "preview/clsPreviewProperty.h"
#include "preview/clsPreviewPropertyGUI.h"
#include "primitives/clsLightSRC.h"
#include "primitives/clsLightSRCGUI.h"
#include "povray/clsPovRay.h"
#include "povray/clsPovRayGUI.h"
#include "filters/clsFilterWithSelect.h"
#include "objects/clsPovIsosurface.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "surfaces/clsTexPropertyGUI.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsAtoiSpinCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

class ViewRedraw : public ProgramTest, protected SimulatedPointer {
protected:
    // A program whose views show nothing but what a test turns on; without
    // overlay text, pictures of equal scenes are equal.
    FrameMain_cls* StartQuiet()
    {
        FrameMain_cls* frame = Start();
        for (int i = 0; i < 5; ++i) {
            if (MainGLCanvas_cls* v = frame->GetPCGLCanvas(i)) {
                v->mCShowData.mValue = false;
                v->mCShowGrid.mValue = false;
                v->mCShowItems.mValue = false;
            }
        }
        return frame;
    }
    // Repaints the view and waits for its frame; true when it rendered
    // rather than redrew its kept picture.
    static bool PaintRenders(MainGLCanvas_cls* view)
    {
        const int rendered = view->mRenderCount;
        const int cached = view->mCachedCount;
        view->Refresh(false);
        WaitFor([&] { return view->mRenderCount != rendered || view->mCachedCount != cached; }, 5000);
        return view->mRenderCount != rendered;
    }
    static void Settle(MainGLCanvas_cls* view)
    {
        for (int i = 0; i < 3; ++i)
            if (!PaintRenders(view))
                break;
    }
    // The picture a forced render of the view draws now.
    static std::vector<unsigned char> FreshPicture(MainGLCanvas_cls* view)
    {
        view->ForceNewDraw();
        EXPECT_TRUE(PaintRenders(view));
        return view->mVPicture;
    }
    // A view whose pictures the test reads, shown on screen.
    static MainGLCanvas_cls* KeptView(FrameMain_cls* frame, int index)
    {
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(index);
        view->mbKeepPicture = true;
        EXPECT_TRUE(WaitFor([&] { return view->IsShownOnScreen(); }, 5000));
        return view;
    }

    // View 0 drawing its grid (off screen when asked), settled on a fresh
    // picture.
    static MainGLCanvas_cls* SettledGridView(FrameMain_cls* frame, bool offscreen)
    {
        MainGLCanvas_cls* view = KeptView(frame, 0);
        view->mCShowGrid.mValue = true;
        if (offscreen)
            view->mCUseFBO.mValue = true;
        SettleFresh(view);
        return view;
    }
    static void SettleFresh(MainGLCanvas_cls* view)
    {
        FreshPicture(view);
        Settle(view);
    }

    // ---- a ball in slot 0, drawn by view 0 ----
    MainGLCanvas_cls* ShowBall(FrameMain_cls* frame)
    {
        mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 16)), true);
        EXPECT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        EXPECT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); }, 20000));
        MainGLCanvas_cls* view = KeptView(frame, 0);
        view->mCShowData.mValue = true;
        view->mCShowBox.mValue = false;
        view->mCShowWire.mValue = false;
        return view;
    }
    static PovVolume_cls* BallVolume(FrameMain_cls* frame)
    {
        return dynamic_cast<PovVolume_cls*>(frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetPFilterBase(kFilterVolume));
    }
    // What the view shows once the textures made in idle time are ready.
    static std::vector<unsigned char> SettledPicture(FrameMain_cls* frame, MainGLCanvas_cls* view)
    {
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_TRUE(WaitFor(
            [&] {
                wxWakeUpIdle();
                return frame->mpCDF3SeqCtrl->CheckUpdate();
            },
            20000));
        Settle(view);
        return view->mVPicture;
    }
    // What the view shows after the data is loaded again (Reload).
    std::vector<unsigned char> ReloadedPicture(FrameMain_cls* frame, MainGLCanvas_cls* view)
    {
        Menu(frame, 6030);
        return SettledPicture(frame, view);
    }

    // ---- the custom-colour dialog ----
    CustomColorGUI_cls* OpenColours(FrameMain_cls* frame)
    {
        Menu(frame, 6094);
        EXPECT_TRUE(QueuedEventsHandled());
        return mpMain->mpCCustomColor->mpCGUI;
    }
    static void Press(CustomColorGUI_cls* dialog, int id)
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        dialog->GetEventHandler()->ProcessEvent(press);
    }
    void PutIndex(CustomColorGUI_cls* dialog, int index)
    {
        CustomColor_cls* colours = mpMain->mpCCustomColor;
        colours->mCurrentIndex = index;
        dialog->SetSliderIndex(index);
        dialog->UpdateCurrentIndex(false);
    }
    // The active curve gets a blue key at the ball's level (index 200).
    void BlueKeyAtTheBall(CustomColorGUI_cls* dialog)
    {
        CustomColor_cls* colours = mpMain->mpCCustomColor;
        PutIndex(dialog, 200);
        Press(dialog, CustomColorGUI_cls::ID_ADD_KEY);
        ASSERT_TRUE(colours->IsKeyPoint());
        colours->mPrevIndex = colours->mCurrentIndex;
        colours->mAEditColor[0] = 0;
        colours->mAEditColor[1] = 0;
        colours->mAEditColor[2] = 255;
        colours->SyncFromCache();
    }
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    // Each step changes the colours the ball shows: after it the view shows
    // what a reload of the data shows.
    void EachStepShows(FrameMain_cls* frame, MainGLCanvas_cls* view, const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            const std::vector<unsigned char> before = SettledPicture(frame, view);
            step.act();
            const std::vector<unsigned char> shown = SettledPicture(frame, view);
            const std::vector<unsigned char> fresh = ReloadedPicture(frame, view);
            EXPECT_FALSE(fresh == before) << step.name << ": the edit changes the colours";
            EXPECT_TRUE(shown == fresh) << step.name << ": the view shows the old colours";
        }
    }

    // ---- the camera dialog ----
    CameraPathGUI_cls* OpenCameraDialog(FrameMain_cls* frame)
    {
        Menu(frame, 6091);
        EXPECT_TRUE(QueuedEventsHandled());
        return frame->mpCCameraPathCtrl->mpCPathDialog;
    }
    // The view's picture and its count of rendered frames before a change.
    struct Seen {
        std::vector<unsigned char> picture;
        int renders;
    };
    static Seen Before(MainGLCanvas_cls* view) { return {view->mVPicture, view->mRenderCount}; }
    // After a change (and the repaints it asked for, plus one), the view has
    // rendered and shows what a forced render draws, which differs from the
    // picture before.
    static void ChangeShows(MainGLCanvas_cls* view, const Seen& before, const char* what)
    {
        PaintRenders(view);
        const bool rendered = view->mRenderCount != before.renders;
        const std::vector<unsigned char> shown = view->mVPicture;
        const std::vector<unsigned char> fresh = FreshPicture(view);
        EXPECT_FALSE(fresh == before.picture) << what << ": the change draws a different picture";
        EXPECT_TRUE(rendered) << what << ": no frame rendered since the change";
        EXPECT_TRUE(shown == fresh) << what << ": the view shows the old picture";
    }
    // After an edit in a dialog the view draws again by itself (nothing is
    // posted while the test waits) and shows what a forced render draws,
    // which differs from the picture before.
    static void ShowsByItself(MainGLCanvas_cls* view, const Seen& before, const char* what)
    {
        EXPECT_TRUE(WaitFor([&] { return view->mRenderCount != before.renders; }, 5000))
            << what << ": the view did not draw again";
        const std::vector<unsigned char> shown = view->mVPicture;
        const std::vector<unsigned char> fresh = FreshPicture(view);
        EXPECT_FALSE(fresh == before.picture) << what << ": the change draws a different picture";
        EXPECT_TRUE(shown == fresh) << what << ": the view shows the old picture";
    }
};

// RGBA textures hold the curve's colours: an edit of the curve a volume is
// coloured by shows in the view at once, as after a reload.
TEST_F(ViewRedraw, CurveEditsShowInARGBAVolume)
{
    FrameMain_cls* frame = StartQuiet();
    PreviewProperty_cls::mspCThis->mCTextureType.mValue = PreviewProperty_cls::TEXTURE_RGBA;
    MainGLCanvas_cls* view = ShowBall(frame);
    PovVolume_cls* volume = BallVolume(frame);
    ASSERT_NE(volume, nullptr);
    volume->mCData.mCColor.mValue = 10; // custom curve 0
    CustomColor_cls* colours = mpMain->mpCCustomColor;
    CustomColorGUI_cls* dialog = OpenColours(frame);
    ASSERT_NE(dialog, nullptr);
    BlueKeyAtTheBall(dialog);
    ReloadedPicture(frame, view);
    EachStepShows(frame, view,
                  {{"Invert", [&] { Press(dialog, CustomColorGUI_cls::ID_INVERT); }},
                   {"Remove Key",
                    [&] {
                        // The blue key is where Invert put it.
                        PutIndex(dialog, 55);
                        ASSERT_TRUE(colours->IsKeyPoint());
                        const unsigned keys = colours->GetPActiveItem()->GetKeyNumber();
                        Press(dialog, CustomColorGUI_cls::ID_REMOVE_KEY);
                        ASSERT_EQ(colours->GetPActiveItem()->GetKeyNumber(), keys - 1);
                    }},
                   {"undo of Remove Key", [&] { Menu(frame, wxID_UNDO); }}});
}

// A map that names a curve not yet made is coloured by the active curve;
// "+" makes that curve (red to yellow), "-" removes it again and undo
// brings it back: each shows in the RGBA textures at once.
TEST_F(ViewRedraw, AddCurveShowsInARGBAVolume)
{
    FrameMain_cls* frame = StartQuiet();
    PreviewProperty_cls::mspCThis->mCTextureType.mValue = PreviewProperty_cls::TEXTURE_RGBA;
    MainGLCanvas_cls* view = ShowBall(frame);
    PovVolume_cls* volume = BallVolume(frame);
    ASSERT_NE(volume, nullptr);
    CustomColor_cls* colours = mpMain->mpCCustomColor;
    ASSERT_EQ(colours->GetItemNum(), 1u);
    volume->mCData.mCColor.mValue = 11; // custom curve 1
    CustomColorGUI_cls* dialog = OpenColours(frame);
    ASSERT_NE(dialog, nullptr);
    BlueKeyAtTheBall(dialog);
    ReloadedPicture(frame, view);
    EachStepShows(frame, view,
                  {{"+",
                    [&] {
                        Press(dialog, CustomColorGUI_cls::ID_ADD_CURVE);
                        ASSERT_EQ(colours->GetItemNum(), 2u);
                    }},
                   {"-",
                    [&] {
                        MsgBoxRecorder yes;
                        yes.Answer(wxID_YES);
                        Press(dialog, CustomColorGUI_cls::ID_REMOVE_CURVE);
                        ASSERT_EQ(colours->GetItemNum(), 1u);
                    }},
                   {"undo of -",
                    [&] {
                        Menu(frame, wxID_UNDO);
                        ASSERT_EQ(colours->GetItemNum(), 2u);
                    }}});
}

// Objects that colour from a curve make their colour textures again when
// the refresh counter moves: every curve edit moves it, undo too.
TEST_F(ViewRedraw, CurveEditsRaiseTheRefreshCounter)
{
    FrameMain_cls* frame = StartQuiet();
    CustomColor_cls* colours = mpMain->mpCCustomColor;
    CustomColorGUI_cls* dialog = OpenColours(frame);
    ASSERT_NE(dialog, nullptr);
    PutIndex(dialog, 128);
    const Step steps[] = {
        {"Add Key", [&] { Press(dialog, CustomColorGUI_cls::ID_ADD_KEY); }},
        {"Remove Key", [&] { Press(dialog, CustomColorGUI_cls::ID_REMOVE_KEY); }},
        {"Invert", [&] { Press(dialog, CustomColorGUI_cls::ID_INVERT); }},
        {"+", [&] { Press(dialog, CustomColorGUI_cls::ID_ADD_CURVE); }},
        {"-",
         [&] {
             MsgBoxRecorder yes;
             yes.Answer(wxID_YES);
             Press(dialog, CustomColorGUI_cls::ID_REMOVE_CURVE);
         }},
        {"undo of -", [&] { Menu(frame, wxID_UNDO); }},
        {"redo of -", [&] { Menu(frame, wxID_REDO); }},
    };
    for (const Step& step : steps) {
        const unsigned curves = colours->GetItemNum();
        const unsigned keys = colours->GetPActiveItem() != nullptr ? colours->GetPActiveItem()->GetKeyNumber() : 0;
        const int counter = colours->mRefreshCounter;
        step.act();
        ASSERT_TRUE(QueuedEventsHandled());
        const unsigned keysAfter =
            colours->GetPActiveItem() != nullptr ? colours->GetPActiveItem()->GetKeyNumber() : 0;
        ASSERT_TRUE(curves != colours->GetItemNum() || keys != keysAfter || step.name == std::string("Invert"))
            << step.name << ": the step changed nothing";
        EXPECT_TRUE(colours->IsRefreshed(counter)) << step.name;
    }
}

// The luminance factor is baked into LUMINANCE_ALPHA textures: a new
// factor typed into the preview dialog shows at once, as after a reload.
// "Remove Key" on a curve's last key moves that key to the start: the
// dialog shows the curve as it is then, with no key under the index, and
// an undo shows it back.
TEST_F(ViewRedraw, RemoveKeyOnACurvesLastKeyShowsTheCurveAsItIsThen)
{
    FrameMain_cls* frame = Start();
    CustomColorGUI_cls* dialog = OpenColours(frame);
    ASSERT_NE(dialog, nullptr);
    CustomColor_cls* colours = mpMain->mpCCustomColor;
    colours->SetColorTemplate(1); // keys at 0 and 1
    ASSERT_TRUE(QueuedEventsHandled());
    Parameters_cls* curve = colours->GetPActiveItem();
    PutIndex(dialog, 0);
    Press(dialog, CustomColorGUI_cls::ID_REMOVE_KEY);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(curve->GetKeyNumber(), 1u);
    ASSERT_EQ(curve->mVCKeyFrame[0].mTime, 1.0);
    const auto dialogAgrees = [&](bool keyUnderIndex) {
        EXPECT_EQ(colours->IsKeyPoint(), keyUnderIndex);
        EXPECT_EQ(dialog->mpCButtonRemKey->IsEnabled(), keyUnderIndex);
        EXPECT_EQ(dialog->mpCMNumParam->GetPCwxWindow(dialog->mARGBRow[0] + 2)->IsEnabled(), keyUnderIndex);
    };
    PutIndex(dialog, 255);
    ASSERT_TRUE(QueuedEventsHandled());
    dialogAgrees(true);
    Press(dialog, CustomColorGUI_cls::ID_REMOVE_KEY);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(curve->GetKeyNumber(), 1u);
    EXPECT_EQ(curve->mVCKeyFrame[0].mTime, 0.0);
    dialogAgrees(false);
    Menu(frame, wxID_UNDO);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(curve->mVCKeyFrame[0].mTime, 1.0);
    dialogAgrees(true);
}

// The template list walked with the arrow keys applies each template in
// turn and shows it; once the focus leaves, it reads "-- select --" again.
TEST_F(ViewRedraw, TheTemplateListWalkedByTheKeyboardReachesEveryTemplate)
{
    FrameMain_cls* frame = Start();
    CustomColorGUI_cls* dialog = OpenColours(frame);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 5000));
    CustomColor_cls* colours = mpMain->mpCCustomColor;
    auto* list = dynamic_cast<wxComboBox*>(dialog->mpCMNumParam->GetPCwxWindow(dialog->mTemplateIndex));
    ASSERT_NE(list, nullptr);
    dialog->Raise();
    list->SetFocus();
    ASSERT_TRUE(FocusWithin(list));
    wxUIActionSimulator sim;
    for (int k = 1; k <= 3; ++k) {
        InputSeen released(wxEVT_KEY_UP);
        sim.Char(WXK_DOWN);
        ASSERT_TRUE(released.Wait());
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(list->GetValue(), CustomColor_cls::msAStrTemplate[k]) << k;
    }
    // The third template, "Green Red", has keys at 0, 0.5 and 1.
    EXPECT_EQ(colours->GetPActiveItem()->GetKeyNumber(), 3u);
    InputSeen released(wxEVT_KEY_UP);
    sim.Char(WXK_TAB);
    ASSERT_TRUE(released.Wait());
    ASSERT_TRUE(WaitFor([&] { return list->GetValue() == CustomColor_cls::msAStrTemplate[0]; }, 5000))
        << list->GetValue();
    EXPECT_EQ(colours->GetPActiveItem()->GetKeyNumber(), 3u);
}

// The rows of the preview dialog's shading page follow the settings a
// project brings while the dialog is up, as they follow a choice made in it.
TEST_F(ViewRedraw, APreviewDialogLeftOpenShowsTheRowsOfAnOpenedProjectsShading)
{
    FrameMain_cls* frame = Start();
    PreviewProperty_cls* p = PreviewProperty_cls::mspCThis;
    Menu(frame, 6090);
    PreviewPropertyGUI_cls* dialog = p->mpCGUI;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen(); }, 5000));
    ASSERT_EQ(p->mCShading.mValue, 0u);
    ASSERT_FALSE(Shown(dialog->mpCMNumShade, dialog->mAbsorptionRow));
    const std::string plain = mDir.file("plain.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(plain), true));
    std::string text = ReadFileBytes(plain);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"PreviewShading=0\n", "PreviewShading=1\n"},
                                   {"PreviewTextureType=0\n", "PreviewTextureType=1\n"}}) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    const std::string emboss = mDir.file("emboss.qvr");
    WriteFileBytes(emboss, text);
    struct Step {
        std::string project;
        bool embossRows;
    };
    for (const Step& step : {Step{emboss, true}, Step{plain, false}}) {
        SCOPED_TRACE(step.project);
        ASSERT_TRUE(OpenProjectByMenu(frame, step.project));
        ASSERT_EQ(p->mCShading.mValue, step.embossRows ? 1u : 0u);
        for (int row : {dialog->mAbsorptionRow, dialog->mComplementRow, dialog->mShadeFactorRow,
                        dialog->mShadingCoordIndex, dialog->mLuminanceRow})
            EXPECT_EQ(Shown(dialog->mpCMNumShade, row), step.embossRows) << "row " << row;
    }
}

// Every colour list offers the curves there are after each way the set of
// curves changes: "+" and its undo and redo, an import, a project opened.
TEST_F(ViewRedraw, EveryColourListOffersTheCurvesAfterUndoImportAndOpen)
{
    FrameMain_cls* frame = Start();
    frame->AddFilterFromMenu(kFilterIsosurface);
    ASSERT_TRUE(QueuedEventsHandled());
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    CustomColor_cls* colours = mpMain->mpCCustomColor;
    ASSERT_EQ(colours->GetItemNum(), 1u);
    // A project with three curves.
    colours->AddItem();
    colours->AddItem();
    const std::string three = mDir.file("three.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(three), true));
    Menu(frame, wxID_UNDO);
    Menu(frame, wxID_UNDO);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(colours->GetItemNum(), 1u);
    const std::string one = mDir.file("one.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(one), true));

    // The isosurface's panel (made again by an open) and the material
    // dialog on the volume box, shown throughout.
    const auto panelEntries = [&]() -> size_t {
        FilterBase_cls* iso = chain->GetPFilterBase(kFilterIsosurface);
        auto* panel = iso != nullptr ? dynamic_cast<FilterWithTextureGUI_cls*>(iso->GetPFilterGUI()) : nullptr;
        return panel != nullptr ? panel->mVStrColorChoices.size() : 0;
    };
    Menu(frame, 6093);
    TexPropertyCtrl_cls* material = frame->GetTexPropertyCtrl();
    ASSERT_TRUE(WaitFor([&] { return material->mpCGUI != nullptr && material->mpCGUI->IsShownOnScreen(); }, 5000));
    const auto dialogEntries = [&]() -> unsigned {
        auto* list = dynamic_cast<wxItemContainerImmutable*>(
            material->mpCGUI->mpCMNumMain->GetPCwxWindow(material->mpCGUI->mColorTypeItem));
        return list != nullptr ? list->GetCount() : 0u;
    };
    CustomColorGUI_cls* dialog = OpenColours(frame);
    ASSERT_NE(dialog, nullptr);
    struct Step {
        const char* name;
        std::function<void()> act;
        unsigned curves;
    };
    const std::vector<Step> steps = {
        {"+", [&] { Press(dialog, CustomColorGUI_cls::ID_ADD_CURVE); }, 2},
        {"undo of +", [&] { Menu(frame, wxID_UNDO); }, 1},
        {"redo of +", [&] { Menu(frame, wxID_REDO); }, 2},
        {"import of three curves", [&] { EXPECT_EQ(ImportByMenu(frame, 6009, three), 2); }, 3},
        {"open of one curve", [&] { EXPECT_TRUE(OpenProjectByMenu(frame, one)); }, 1},
        {"open of three curves", [&] { EXPECT_TRUE(OpenProjectByMenu(frame, three)); }, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(colours->GetItemNum(), step.curves);
        // "Mono Color" and one entry per curve.
        EXPECT_EQ(panelEntries(), step.curves + 1) << "the isosurface's panel";
        EXPECT_EQ(dialogEntries(), step.curves + 1) << "the material dialog";
    }
}

TEST_F(ViewRedraw, LuminanceFactorShowsInTheView)
{
    FrameMain_cls* frame = StartQuiet();
    PreviewProperty_cls* p = PreviewProperty_cls::mspCThis;
    p->mCTextureType.mValue = PreviewProperty_cls::TEXTURE_LUMINANCE_ALPHA;
    p->mCShading.mValue = 1;
    MainGLCanvas_cls* view = ShowBall(frame);
    const std::vector<unsigned char> before = ReloadedPicture(frame, view);
    Menu(frame, 6090);
    ASSERT_TRUE(QueuedEventsHandled());
    PreviewPropertyGUI_cls* dialog = p->mpCGUI;
    ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen(); }, 5000));
    MultiNumericalInputsPanel_cls* shade = dialog->mpCMNumShade;
    ASSERT_TRUE(Shown(shade, dialog->mLuminanceRow));
    AtofTextCtrl_cls* field = nullptr;
    for (int i = dialog->mLuminanceRow; i < dialog->mLuminanceRow + 4 && field == nullptr; ++i)
        field = dynamic_cast<AtofTextCtrl_cls*>(shade->GetPCwxWindow(i));
    ASSERT_NE(field, nullptr);
    TypeAndTab(field, "40", field->GetValue().IsEmpty() ? "40" : "40.000000");
    ASSERT_FLOAT_EQ(p->GetLuminanceFactor(), 40.0f);
    const std::vector<unsigned char> shown = SettledPicture(frame, view);
    const std::vector<unsigned char> fresh = ReloadedPicture(frame, view);
    ASSERT_FALSE(fresh == before) << "the new factor draws a different picture";
    EXPECT_TRUE(shown == fresh) << "the view shows the old luminance";
}

// Grid Type and Line Width on the camera dialog's settings page show in
// the view at the next paint.
TEST_F(ViewRedraw, SettingsPageChangesShowInTheView)
{
    FrameMain_cls* frame = StartQuiet();
    CameraPathGUI_cls* dialog = OpenCameraDialog(frame);
    ASSERT_NE(dialog, nullptr);
    MultiNumericalInputsPanel_cls* adv = dialog->mpCMNum[CameraPathGUI_cls::FORM_ADVANCED];
    ASSERT_NE(adv, nullptr);
    MainGLCanvas_cls* view = SettledGridView(frame, false);
    EXPECT_FALSE(PaintRenders(view)) << "a paint without a change redraws the kept picture";

    Seen before = Before(view);
    Choose(adv, dialog->mIdxGridType, 2);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(view->mCGridType.mValue, 2u);
    ChangeShows(view, before, "grid type");

    Settle(view);
    before = Before(view);
    auto* field = dynamic_cast<AtofTextCtrl_cls*>(adv->GetPCwxWindow(dialog->mIdxLineWidth));
    ASSERT_NE(field, nullptr);
    TypeAndTab(field, "4", "4");
    EXPECT_FLOAT_EQ(MainGLCanvas_cls::msLineWidth, 4.0f);
    ChangeShows(view, before, "line width");
    MainGLCanvas_cls::msLineWidth = 1.0f;
}

// "Ensemble" ticked for a view that renders off screen: the view shows the
// averaged samples at the next paint.
TEST_F(ViewRedraw, EnsembleSwitchShowsInTheView)
{
    FrameMain_cls* frame = StartQuiet();
    if (!FBO_cls::msbSupported)
        GTEST_SKIP() << "no frame buffers";
    CameraPathGUI_cls* dialog = OpenCameraDialog(frame);
    ASSERT_NE(dialog, nullptr);
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNum[CameraPathGUI_cls::FORM_ENSEMBLE];
    ASSERT_NE(form, nullptr);
    frame->mpCCameraPathCtrl->mCEnsembleSampleNum.mValue = 8;
    MainGLCanvas_cls* view = SettledGridView(frame, true);
    const Seen before = Before(view);
    wxCheckBox* box = nullptr;
    for (size_t i = 0; i < form->mVCPointer.size() && box == nullptr; ++i)
        box = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(static_cast<int>(i)));
    ASSERT_NE(box, nullptr);
    box->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, box->GetId());
    tick.SetInt(1);
    tick.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(tick);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_TRUE(frame->mpCCameraPathCtrl->mCUseEnsemble.mValue);
    ChangeShows(view, before, "ensemble");
    frame->mpCCameraPathCtrl->mCUseEnsemble.mValue = false;
}

// A smaller frame buffer chosen for a view that renders off screen shows
// at the next paint.
TEST_F(ViewRedraw, FBOSizeChoiceShowsInTheView)
{
    FrameMain_cls* frame = StartQuiet();
    if (!FBO_cls::msbSupported)
        GTEST_SKIP() << "no frame buffers";
    CameraPathGUI_cls* dialog = OpenCameraDialog(frame);
    ASSERT_NE(dialog, nullptr);
    MultiNumericalInputsPanel_cls* adv = dialog->mpCMNum[CameraPathGUI_cls::FORM_ADVANCED];
    MainGLCanvas_cls* view = SettledGridView(frame, true);
    const Seen before = Before(view);
    Choose(adv, dialog->mIdxFBOSize, 0);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(view->mCFBOSize.mValue, 0u);
    ChangeShows(view, before, "256-pixel buffer");
}

// "Toggle Perspective" on a fish-eye or panoramic view gives perspective,
// and the view shows the perspective picture, not the kept dome.
TEST_F(ViewRedraw, TogglePerspectiveOnADomeViewShowsThePerspectivePicture)
{
    FrameMain_cls* frame = StartQuiet();
    if (!FBO_cls::msbSupported)
        GTEST_SKIP() << "no frame buffers";
    MainGLCanvas_cls* view = SettledGridView(frame, false);
    for (int geometry : {2, 3}) {
        view->mCGLGeometry.mValue = geometry;
        SettleFresh(view);
        const Seen dome = Before(view);
        wxCommandEvent toggle(wxEVT_MENU, MainGLCanvas_cls::ID_MENU_TOGGLE_PERSPECTIVE);
        toggle.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(toggle);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(view->mCGLGeometry.mValue, 0);
        ChangeShows(view, dome, geometry == 2 ? "fish-eye" : "panoramic");
    }
}

// The same with the real key '5' on a fish-eye view.
TEST_F(ViewRedraw, TogglePerspectiveKeyOnAFishEyeView)
{
    FrameMain_cls* frame = StartQuiet();
    if (!FBO_cls::msbSupported)
        GTEST_SKIP() << "no frame buffers";
    MainGLCanvas_cls* view = SettledGridView(frame, false);
    view->SetFocus();
    ASSERT_TRUE(FocusWithin(view));
    view->mCGLGeometry.mValue = 2;
    SettleFresh(view);
    const Seen dome = Before(view);
    Type('5');
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(view->mCGLGeometry.mValue, 0);
    ChangeShows(view, dome, "key 5");
}

// "Fisheye Grid" ticked in the camera dialog for a fish-eye view, with and
// without "Distortion": the grid's lines are drawn over the dome, tinted
// red, and the scene stays as it was between them.
TEST_F(ViewRedraw, TheFishEyeGridDrawsItsLinesOverTheScene)
{
    FrameMain_cls* frame = StartQuiet();
    if (!FBO_cls::msbSupported)
        GTEST_SKIP() << "no frame buffers";
    MainGLCanvas_cls* view = ShowBall(frame);
    view->mCGLGeometry.mValue = 2;
    view->mCGLPersAngle.mValue = 180.0f;
    view->mCFBOSize.mValue = 0;
    CameraPathGUI_cls* dialog = OpenCameraDialog(frame);
    ASSERT_NE(dialog, nullptr);
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNum[CameraPathGUI_cls::FORM_VIEW0];
    ASSERT_NE(form, nullptr);
    auto tick = [&](const bool* variable, bool on) {
        return TickInForm(form, variable, on) && QueuedEventsHandled() && *variable == on;
    };
    for (bool distortion : {false, true}) {
        SCOPED_TRACE(distortion ? "distortion" : "plain");
        ASSERT_TRUE(tick(&view->mCDistortion.mValue, distortion));
        ASSERT_TRUE(tick(&view->mCFisheyeGrid.mValue, false));
        const std::vector<unsigned char> bare = SettledPicture(frame, view);
        ASSERT_TRUE(tick(&view->mCFisheyeGrid.mValue, true));
        const std::vector<unsigned char> grid = SettledPicture(frame, view);
        ASSERT_EQ(grid.size(), bare.size());
        // The scene's pixels (the ball, the items) stay as they were; the
        // background between them shows the lines, tinted red.
        size_t scene = 0, kept = 0, background = 0, lines = 0;
        for (size_t i = 0; i + 3 < bare.size(); i += 4) {
            const int d = std::abs(grid[i] - bare[i]) + std::abs(grid[i + 1] - bare[i + 1]) +
                          std::abs(grid[i + 2] - bare[i + 2]);
            if (std::max({bare[i], bare[i + 1], bare[i + 2]}) > 40) {
                ++scene;
                kept += d < 12;
            } else {
                ++background;
                lines += grid[i] > grid[i + 1] + 30 && grid[i] > 60;
            }
        }
        ASSERT_GT(scene, 1000u);
        EXPECT_GT(kept, scene / 3) << "the grid hides the scene";
        // Lines of two texels in a 1024-texel grid cover a small share of
        // the background, yet plainly show.
        EXPECT_GT(lines, background / 100) << "no grid lines";
        EXPECT_LT(lines, background / 4) << "the grid covers the background";
    }
}

// Views 0 and 1 side by side, view 0 showing the other cameras: a drag in
// view 1 moves its camera, and view 0 renders anew after the release, so
// the glyph of view 1's camera is drawn where the camera now is.
class OtherCameras : public ViewRedraw, public ::testing::WithParamInterface<int> {};

TEST_P(OtherCameras, OtherViewsShowingCamerasRenderAfterARelease)
{
    const int button = GetParam();
    FrameMain_cls* frame = StartQuiet();
    Menu(frame, 6085); // two views side by side
    MainGLCanvas_cls* view0 = frame->GetPCGLCanvas(0);
    MainGLCanvas_cls* view1 = frame->GetPCGLCanvas(1);
    ASSERT_TRUE(
        WaitFor([&] { return view1->IsShownOnScreen() && view1->GetClientSize().GetWidth() > 100; }, 5000));
    view0->mCShowOtherCam.mValue = true;
    view0->mCShowItems.mValue = true;
    view0->ForceNewDraw();
    Settle(view0);
    Settle(view1);
    const int rendered = view0->mRenderCount;
    const PositionAndDirection_cls camera1 = view1->mCCamPos;
    const wxSize size = view1->GetClientSize();
    const wxPoint centre = view1->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
    // Left turns the camera sideways, middle zooms it up and down.
    const wxPoint by = button == wxMOUSE_BTN_LEFT ? wxPoint(size.x / 6, 0) : wxPoint(0, size.y / 6);
    DragFromTo(centre, centre + by, 0, button);
    ASSERT_TRUE(QueuedEventsHandled());
    bool moved = false;
    for (int k = 0; k < 3; ++k)
        moved = moved || camera1.mCPos.mPos[k] != view1->mCCamPos.mCPos.mPos[k] ||
                camera1.mCDir.mFront[k] != view1->mCCamPos.mCDir.mFront[k];
    ASSERT_TRUE(moved) << "the drag did not move view 1's camera";
    EXPECT_TRUE(WaitFor([&] { return view0->mRenderCount > rendered; }, 3000))
        << "view 0 did not render anew: it shows view 1's camera where it was before the drag";
}

// View 1's camera moved without the mouse: by a view-mode key, its panel's
// view-mode box, "Move to Cam Pos" and "Link/Unlink to Cam". View 0, which
// shows the other cameras, renders anew each time.
TEST_F(ViewRedraw, OtherViewsShowingCamerasRenderAfterAViewCommand)
{
    FrameMain_cls* frame = StartQuiet();
    Menu(frame, 6085); // two views side by side
    MainGLCanvas_cls* view0 = frame->GetPCGLCanvas(0);
    MainGLCanvas_cls* view1 = frame->GetPCGLCanvas(1);
    ASSERT_TRUE(
        WaitFor([&] { return view1->IsShownOnScreen() && view1->GetClientSize().GetWidth() > 100; }, 5000));
    view0->mCShowOtherCam.mValue = true;
    view0->mCShowItems.mValue = true;
    const wxSize size = view1->GetClientSize();
    ClickAt(view1->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_TRUE(FocusWithin(view1));
    ASSERT_EQ(GpCurrentGLPanel, view1);
    auto command = [view1](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(view1);
        view1->GetEventHandler()->ProcessEvent(event);
    };
    const struct {
        const char* name;
        std::function<void()> run;
        int mode;
    } steps[] = {
        {"key 1", [this] { Type('1'); }, 1},
        {"view-mode box", [view1] {
             wxComboBox* box = view1->mpCGLCanvasCtrl->mpCComboBox;
             const int entry = box->FindString("From +X to -X", true);
             box->SetSelection(entry);
             wxCommandEvent pick(wxEVT_COMBOBOX, box->GetId());
             pick.SetInt(entry);
             pick.SetEventObject(box);
             box->GetEventHandler()->ProcessEvent(pick);
         }, 2},
        {"key 3", [this] { Type('3'); }, 3},
        {"Move to Cam Pos", [&] { command(6567); }, 8},
        {"key 3 again", [this] { Type('3'); }, 3},
        {"Link/Unlink to Cam", [&] { command(6570); }, 8},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        view0->ForceNewDraw();
        Settle(view0);
        Settle(view1);
        const PositionAndDirection_cls before = view1->mCCamPos;
        const int rendered = view0->mRenderCount;
        step.run();
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(view1->mCDisplayMode.mValue, step.mode);
        bool moved = false;
        for (int k = 0; k < 3; ++k)
            moved = moved || before.mCPos.mPos[k] != view1->mCCamPos.mCPos.mPos[k] ||
                    before.mCDir.mFront[k] != view1->mCCamPos.mCDir.mFront[k];
        ASSERT_TRUE(moved);
        EXPECT_TRUE(WaitFor([&] { return view0->mRenderCount > rendered; }, 5000))
            << "view 0 shows view 1's camera where it was before";
    }
}

// The extra window showing "Copy of View 0" is repainted with view 0 when a
// view-mode key moves view 0's camera.
TEST_F(ViewRedraw, TheCopyOfView0FollowsAViewModeKey)
{
    FrameMain_cls* frame = StartQuiet();
    MainGLCanvas_cls* view0 = frame->GetPCGLCanvas(0);
    Menu(frame, 6088);
    MainGLCanvas_cls* extra = frame->GetPCGLCanvas(4);
    ASSERT_NE(extra, nullptr);
    ASSERT_TRUE(WaitFor([&] { return extra->IsShownOnScreen() && view0->IsShownOnScreen(); }, 5000));
    wxComboBox* box = extra->mpCGLCanvasCtrl->mpCComboBox;
    ASSERT_TRUE(WaitFor([box] { return box->FindString("Copy of View 0", true) != wxNOT_FOUND; }, 5000));
    const int entry = box->FindString("Copy of View 0", true);
    box->SetSelection(entry);
    wxCommandEvent pick(wxEVT_COMBOBOX, box->GetId());
    pick.SetInt(entry);
    pick.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(pick);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(extra->mCDisplayMode.mValue, 24);
    const wxSize size = view0->GetClientSize();
    ClickAt(view0->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_TRUE(FocusWithin(view0));
    Settle(view0);
    Settle(extra);
    const int rendered = extra->mRenderCount + extra->mCachedCount;
    Type('1');
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(view0->mCDisplayMode.mValue, 1);
    EXPECT_TRUE(WaitFor([&] { return extra->mRenderCount + extra->mCachedCount > rendered; }, 5000))
        << "the copy of view 0 was not repainted";
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(extra->mCCamPos.mCPos.mPos[k], view0->mCCamPos.mCPos.mPos[k]);

    // The centring commands of view 0's menu turn view 0's camera: the copy
    // follows them too.
    for (int command : {MainGLCanvas_cls::ID_MENU_CENTER_ITEM, MainGLCanvas_cls::ID_MENU_CENTER_ORIGIN}) {
        SCOPED_TRACE(command);
        MainGLCanvas_cls::msCAnchorPos.mPos[0] = 0.75;
        view0->UpdateAnc();
        view0->RefreshEX();
        Settle(view0);
        Settle(extra);
        const int before = extra->mRenderCount + extra->mCachedCount;
        wxCommandEvent centre(wxEVT_MENU, command);
        centre.SetEventObject(view0);
        view0->GetEventHandler()->ProcessEvent(centre);
        EXPECT_TRUE(WaitFor(
            [&] {
                return extra->mRenderCount + extra->mCachedCount > before &&
                       extra->mCCamPos.mCPos.mPos[0] == view0->mCCamPos.mCPos.mPos[0] &&
                       extra->mCCamPos.mCPos.mPos[1] == view0->mCCamPos.mCPos.mPos[1] &&
                       extra->mCCamPos.mCPos.mPos[2] == view0->mCCamPos.mCPos.mPos[2];
            },
            5000))
            << "the copy of view 0 still shows the camera from before the command";
    }
}

// The Tree Configure dialog decides how the data box is split and which
// blocks are drawn; the views keep no field of it, so each change made in
// the dialog has them draw anew.
// A number typed in the material dialog (an isosurface's Diffuse) reached
// the material, but only the dialog's colour choices asked the views for a
// new picture: the view kept the old material until something else drew.
TEST_F(ViewRedraw, AMaterialNumberTypedShowsInTheView)
{
    FrameMain_cls* frame = StartQuiet();
    MainGLCanvas_cls* view = ShowBall(frame);
    Menu(frame, 6035);
    ASSERT_TRUE(QueuedEventsHandled());
    auto* iso = dynamic_cast<PovIsosurface_cls*>(
        frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetPFilterBase(kFilterIsosurface));
    ASSERT_NE(iso, nullptr);
    auto* gui = dynamic_cast<FilterWithTextureGUI_cls*>(iso->GetPFilterGUI());
    ASSERT_NE(gui, nullptr);
    gui->OpenTextureDLG(true);
    TexPropertyCtrl_cls* ctrl = frame->GetTexPropertyCtrl();
    ASSERT_TRUE(WaitFor([&] { return ctrl->mpCGUI != nullptr && ctrl->mpCGUI->IsShownOnScreen(); }, 5000));
    MultiNumericalInputsPanel_cls* form = ctrl->mpCGUI->mpCMNumMain;
    AtofTextCtrl_cls* diffuse = nullptr;
    for (int i = 0; i <= form->GetLastVCIndex() && diffuse == nullptr; ++i)
        if (form->Item(i).mLabel == "Diffuse")
            for (int j = i; j <= i + 2 && diffuse == nullptr; ++j)
                diffuse = dynamic_cast<AtofTextCtrl_cls*>(form->GetPCwxWindow(j));
    ASSERT_NE(diffuse, nullptr);
    SettledPicture(frame, view);
    Settle(view);
    const Seen before = Before(view);
    ASSERT_TRUE(TypeAndTab(diffuse, "1.9", "1.9"));
    ASSERT_FLOAT_EQ(iso->GetPCTexProperty()->mCColorDiffuse.mValue, 1.9f);
    ChangeShows(view, before, "diffuse");
}

TEST_F(ViewRedraw, TreeDialogChangesShowInTheView)
{
    FrameMain_cls* frame = StartQuiet();
    MainGLCanvas_cls* view = ShowBall(frame);
    view->mCShowBox.mValue = true;
    view->mCShowWire.mValue = true;
    FreshPicture(view);
    Menu(frame, 6096);
    TreeBoxRule_cls* rules = TreeBoxRule_cls::mspCThis;
    ASSERT_NE(rules, nullptr);
    TreeBoxRuleGUI_cls* dialog = rules->mpCGUI;
    ASSERT_TRUE(WaitFor([&] { return dialog != nullptr && dialog->IsShownOnScreen(); }, 5000));
    MultiNumericalInputsPanel_cls* form = TreeBoxRuleGUI_cls::mpCMNumRuleB;
    ASSERT_NE(form, nullptr);
    // A click on the check box of the variable, as the toolkit sends it.
    auto click = [form](void* variable) {
        for (size_t i = 0; i < form->mVCPointer.size(); ++i)
            if (form->mVCPointer[i].mpVariable == variable) {
                auto* box = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(static_cast<int>(i)));
                ASSERT_NE(box, nullptr);
                box->SetValue(!box->GetValue());
                wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
                event.SetEventObject(box);
                event.SetInt(box->GetValue() ? 1 : 0);
                box->GetEventHandler()->ProcessEvent(event);
                return;
            }
        ADD_FAILURE() << "no such check box";
    };
    const Step steps[] = {
        {"Use Tree: Main Box", [&] { click(&DrawingBlock_cls::msCRootBlock.mbUse8Tree); }},
        {"Tree Type: Nested Grid", [&] { Choose(form, dialog->mTypeIndex, 1); }},
        {"Tree Type: Octo Tree", [&] { Choose(form, dialog->mTypeIndex, 0); }},
        {"Use Tree: Main Box off", [&] { click(&DrawingBlock_cls::msCRootBlock.mbUse8Tree); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::vector<unsigned char> before = SettledPicture(frame, view);
        step.act();
        const std::vector<unsigned char> shown = SettledPicture(frame, view);
        const std::vector<unsigned char> fresh = FreshPicture(view);
        ASSERT_FALSE(fresh == before) << step.name << ": the change draws another picture";
        EXPECT_TRUE(shown == fresh) << step.name << ": the view shows the picture of the tree before";
    }
}

// The down-sizing panel of the main window: a new reading step ("Source
// Date") reads the frames again, and the view shows the voxels read at
// that step without any other change that would have it render. The same
// holds for any new read of the current frame: a plain paint after it
// renders.
TEST_F(ViewRedraw, DownSizingChangesShowInTheView)
{
    // The steps are the program's own: the next test starts with steps 1.
    struct StepsBack {
        ~StepsBack()
        {
            for (ConfItemUINTARRAY_cls* steps : {&DF3Sequence_cls::msCDownSizeSrc, &DF3Sequence_cls::msCDownSizeLayer})
                for (uint32_t& v : steps->mAValue)
                    v = 1;
        }
    } stepsBack;
    FrameMain_cls* frame = StartQuiet();
    MainGLCanvas_cls* view = ShowBall(frame);
    FreshPicture(view);
    MultiNumericalInputsPanel_cls* form = frame->mpCMNumDownSizing;
    ASSERT_NE(form, nullptr);
    // The three spins of the "Source Date" row as the user sets them one
    // after the other.
    auto setRow = [form](int value) {
        for (int i = 5; i < 8; ++i) {
            auto* spin = dynamic_cast<AtoiSpinCtrl_cls*>(form->GetPCwxWindow(i));
            ASSERT_NE(spin, nullptr) << i;
            spin->SetValueInt(value);
            form->AssignBase(i);
        }
    };
    // The step taken and the frames tagged from elsewhere (as a project's
    // line does): nothing asks the views for a new picture.
    auto readAgainAt = [frame](uint32_t step) {
        for (uint32_t& v : DF3Sequence_cls::msCDownSizeSrc.mAValue)
            v = step;
        frame->mpCDF3SeqCtrl->SetFileChangedTagAllChannel();
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        unsigned x; // the frame's x size read at the step
        bool paints; // a plain paint comes from the toolkit (else none)
    };
    const Case cases[] = {
        {"panel: Source 2", [&] { setRow(2); }, 8u, false},
        {"panel: Source 1", [&] { setRow(1); }, 16u, false},
        {"read again at 2, then a plain paint", [&] { readAgainAt(2); }, 8u, true},
        {"read again at 1, then a plain paint", [&] { readAgainAt(1); }, 16u, true},
    };
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> before = SettledPicture(frame, view);
        const int renders = view->mRenderCount;
        c.act();
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_TRUE(WaitFor(
            [&] {
                wxWakeUpIdle();
                if (c.paints)
                    view->Refresh(false);
                return view->mRenderCount != renders;
            },
            5000))
            << c.name << ": no frame rendered since the change";
        PaintRenders(view);
        const std::vector<unsigned char> shown = view->mVPicture;
        EXPECT_EQ(slot->GetPDF3()->GetCurrSize(0), c.x) << "read again at the step";
        const std::vector<unsigned char> fresh = FreshPicture(view);
        ASSERT_FALSE(fresh == before) << c.name << ": the change draws another picture";
        EXPECT_TRUE(shown == fresh) << c.name << ": the view shows the picture before";
    }
}

// RGBA textures of slot 0 coloured by slot 1, whose file turns out to be
// unreadable: the read failure is told once, slot 1 then counts as ready
// and view 0 draws slot 0 in its own colours, rather than waiting for
// colours that never come and asking for repaints without end.
TEST_F(ViewRedraw, AColouringSlotWhoseFileFailsDoesNotStopTheViews)
{
    FrameMain_cls* frame = StartQuiet();
    MsgBoxRecorder boxes;
    PreviewProperty_cls::mspCThis->mCTextureType.mValue = PreviewProperty_cls::TEXTURE_RGBA;
    MainGLCanvas_cls* view = ShowBall(frame);
    FreshPicture(view);
    // Slot 1 gets a file of the same size, which is then cut short on disk
    // before it is read.
    const std::string other = BallDf3("other.df3", 16);
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    mpMain->AddFileSequence(wxString::FromUTF8(other), true);
    frame->mpCDF3SeqCtrl->SetActiveSlot(0);
    std::filesystem::resize_file(other, 100);
    PovVolume_cls* volume = BallVolume(frame);
    ASSERT_NE(volume, nullptr);
    volume->mCData.mCDataForColoring.mValue = 2;
    Menu(frame, FrameMain_cls::ID_MENU_REBUILD_TEXTURES);
    ASSERT_TRUE(QueuedEventsHandled());
    const int renders = view->mRenderCount;
    EXPECT_TRUE(WaitFor(
        [&] {
            wxWakeUpIdle();
            return view->mRenderCount != renders;
        },
        10000))
        << "view 0 draws nothing while slot 1's colours never come";
    EXPECT_EQ(boxes.count(), 1u) << "the read failure is told once";
    // Settled: plain paints draw, and ask for no further repaint.
    ASSERT_TRUE(QueuedEventsHandled());
    const int asked = view->mRefreshRequestCount;
    for (int i = 0; i < 3; ++i) {
        const int drawn = view->mRenderCount + view->mCachedCount;
        view->Refresh(false);
        EXPECT_TRUE(WaitFor([&] { return view->mRenderCount + view->mCachedCount != drawn; }, 5000)) << i;
        QueuedEventsHandled();
    }
    EXPECT_EQ(view->mRefreshRequestCount, asked) << "the view still waits for slot 1";
    EXPECT_EQ(boxes.count(), 1u);
}

// A choice in one of the light dialog's lists changes how the ball's
// surface is lit: the views draw it at once, as they do after an edit of
// the dialog's fields and checks. The choice sets no key of the light.
TEST_F(ViewRedraw, ALightListChoiceShowsInTheView)
{
    FrameMain_cls* frame = StartQuiet();
    MainGLCanvas_cls* view = ShowBall(frame);
    Menu(frame, 6035);
    ASSERT_TRUE(QueuedEventsHandled());
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_EQ(lights->GetLightNum(), 1u);
    Menu(frame, 6095);
    LightSRCGUI_cls* dialog = lights->mpCLightSRCGUI;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen(); }, 5000));
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNumParam;
    ASSERT_NE(form, nullptr);
    // Faded, the light keeps about half its strength at the ball; aimed by
    // numbers, the spot points away from the ball.
    LightParam_cls& light = lights->mVCLightParam[0];
    light.mCFadeDistance.mValue = 2.0f;
    for (float& v : light.mCSpotPos.mAValue)
        v = 5.0f;
    Parameters_cls* point = lights->GetPPoint(0);
    ASSERT_NE(point, nullptr);
    const unsigned int keys = point->GetKeyNumber();
    struct Case {
        const char* name;
        int item;
        const char* choice;
    };
    const Case cases[] = {
        {"Light Type", dialog->mIdxLightType, "Spot Light"},
        {"Fade Type", dialog->mIdxFadeType, "power 1"},
        {"Spot Target", dialog->mIdxSpotTarget, "Numeric Abs."},
    };
    for (const Case& c : cases) {
        SettledPicture(frame, view);
        const Seen before = Before(view);
        ASSERT_TRUE(Shown(form, c.item)) << c.name;
        ChooseText(form, c.item, wxString::FromUTF8(c.choice));
        ShowsByItself(view, before, c.name);
    }
    EXPECT_EQ(light.mCType.mValue, 1u);
    EXPECT_EQ(light.mCSpotTarget.mValue, 2u);
    EXPECT_EQ(light.mCFadeType.mValue, 1u);
    EXPECT_EQ(point->GetKeyNumber(), keys);
}

// A colour picked with the light dialog's "Color" button lights the
// ball's surface at once: the table the views light with takes it, and
// the views draw again without other input.
TEST_F(ViewRedraw, ALightColourPickedShowsInTheView)
{
    FrameMain_cls* frame = StartQuiet();
    MainGLCanvas_cls* view = ShowBall(frame);
    Menu(frame, 6035);
    ASSERT_TRUE(QueuedEventsHandled());
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_EQ(lights->GetLightNum(), 1u);
    Menu(frame, 6095);
    LightSRCGUI_cls* dialog = lights->mpCLightSRCGUI;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen(); }, 5000));
    wxWindow* button = dialog->mpCMNumParam->Item(dialog->mIdxColor).GetPCtrlWindow();
    ASSERT_NE(button, nullptr);
    const double emission = lights->GetPPoint(0)->mpCurrentValue[3];
    ASSERT_GT(emission, 0.0);
    const struct {
        unsigned char r, g, b;
    } picks[] = {{255, 0, 0}, {0, 51, 255}};
    for (const auto& c : picks) {
        SCOPED_TRACE(testing::Message() << int(c.r) << " " << int(c.g) << " " << int(c.b));
        SettledPicture(frame, view);
        const Seen before = Before(view);
        {
            ModalDialogAnswerer seam([&c](wxDialog& box) {
                auto* colours = dynamic_cast<wxColourDialog*>(&box);
                if (colours == nullptr)
                    return static_cast<int>(wxID_CANCEL);
                colours->GetColourData().SetColour(wxColour(c.r, c.g, c.b));
                return static_cast<int>(wxID_OK);
            });
            // The form hands the click on to the dialog as "Color".
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
            ASSERT_TRUE(WaitFor([&] { return seam.count() == 1; }, 5000));
        }
        const unsigned char picked[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(lights->mVCLight[0].mColor[k], picked[k] / 255.0 * emission, 1e-5) << k;
        ShowsByItself(view, before, "Color");
    }
    dialog->Hide();
}

// The views imitate focal blur by averaging pictures taken from cameras
// turned a little about the focus. Switching the blur on or off on the
// render dialog's "Focal Blur" page, or typing its scale, shows there at
// once.
TEST_F(ViewRedraw, AFocalBlurEditShowsInTheView)
{
    FrameMain_cls* frame = StartQuiet();
    if (!FBO_cls::msbSupported)
        GTEST_SKIP() << "no frame buffers";
    frame->mpCCameraPathCtrl->mCUseEnsemble.mValue = true;
    frame->mpCCameraPathCtrl->mCEnsembleSampleNum.mValue = 8;
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCWorkingDir.mStrValue = mDir.path();
    PovFocalBlur_cls& blur = pov->mCFocalBlur;
    blur.mCFocalBlurScale.mValue = 0.5f;
    Menu(frame, 6069);
    ASSERT_TRUE(WaitFor([pov] { return pov->mpCPovRayGUI != nullptr && pov->mpCPovRayGUI->IsShownOnScreen(); }, 10000));
    pov->mpCPovRayGUI->mpCNotebookLower->SetSelection(3);
    MultiNumericalInputsPanel_cls* form = blur.mpCMNumPanel;
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitFor([form] { return form->IsShownOnScreen(); }, 5000));
    MainGLCanvas_cls* view = SettledGridView(frame, true);
    struct Case {
        const char* name;
        std::function<void()> act;
        float scale;
        unsigned int on;
    };
    const Case cases[] = {
        {"blur on", [&] { ChooseText(form, blur.mIdxFocalBlur, "Use Focal Blur"); }, 0.5f, 1},
        {"scale typed",
         [&] {
             auto* field = dynamic_cast<AtofTextCtrl_cls*>(form->GetPCwxWindow(blur.mIdxScale + 2));
             ASSERT_NE(field, nullptr);
             ASSERT_TRUE(TypeAndTab(field, "4", "4"));
         },
         4.0f, 1},
        {"blur off", [&] { ChooseText(form, blur.mIdxFocalBlur, "No Focal Blur"); }, 4.0f, 0},
    };
    for (const Case& c : cases) {
        Settle(view);
        const Seen before = Before(view);
        c.act();
        ASSERT_FLOAT_EQ(blur.mCFocalBlurScale.mValue, c.scale) << c.name;
        ASSERT_EQ(blur.mCFocalBlur.mValue, c.on) << c.name;
        ShowsByItself(view, before, c.name);
    }
    frame->mpCCameraPathCtrl->mCUseEnsemble.mValue = false;
}

INSTANTIATE_TEST_SUITE_P(LeftAndMiddle, OtherCameras, ::testing::Values(wxMOUSE_BTN_LEFT, wxMOUSE_BTN_MIDDLE),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == wxMOUSE_BTN_LEFT ? std::string("LeftDrag")
                                                                   : std::string("MiddleZoom");
                         });

} // namespace

// A global fog in a slot that holds no data gives the views its colour as
// their background; deleting it from the filter column clears the views
// again at once, with nothing else asked of them.
TEST_F(ViewRedraw, DeletingTheGlobalFogOfASlotWithoutDataClearsTheViews)
{
    FrameMain_cls* frame = StartQuiet();
    MainGLCanvas_cls* view = KeptView(frame, 0);
    SettleFresh(view);
    const Seen clear = Before(view);
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    FilterCtrl_cls* chain = slots->GetPFilterCtrlActive();
    const int items = chain->GetItemCount();
    Menu(frame, 6040);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(chain->GetItemCount(), items + 1);
    FilterBase_cls* fog = chain->GetPItem(items);
    ASSERT_EQ(fog->mType, kFilterFog);
    auto* panel = dynamic_cast<FilterWithTargetGUI_cls*>(fog->mpCFilterGUI);
    ASSERT_NE(panel, nullptr);
    ChooseText(fog->GetPForm(), panel->mTargetItem, _("Global"));
    ASSERT_TRUE(QueuedEventsHandled());
    float colour[3];
    ASSERT_NE(slots->GetFogInfoAll(colour, _("Global")), -1.0) << "the fog is global";
    ChangeShows(view, clear, "global fog");
    // The user selects the fog in the column, and the views have drawn
    // what the selection asked for.
    chain->SelectItem(fog->mpCFilterGUI, false);
    ASSERT_EQ(chain->GetPSelectedItem(), fog);
    ASSERT_TRUE(QueuedEventsHandled());
    Settle(view);

    const Seen fogged = Before(view);
    wxCommandEvent remove(wxEVT_MENU, FilterPanels_cls::ID_MENU_DELETE);
    chain->GetPFilterPanels()->GetEventHandler()->ProcessEvent(remove);
    ASSERT_TRUE(WaitFor([&] { return chain->GetItemCount() == items; }));
    EXPECT_EQ(slots->GetFogInfoAll(colour, _("Global")), -1.0);
    ShowsByItself(view, fogged, "fog deleted");
    // The background (a corner) is the view's own colour again, not the fog's.
    auto corner = [](const std::vector<unsigned char>& picture) {
        return std::vector<unsigned char>(picture.begin(), picture.begin() + 3);
    };
    ASSERT_GE(clear.picture.size(), 3u);
    ASSERT_NE(corner(fogged.picture), corner(clear.picture));
    EXPECT_EQ(corner(view->mVPicture), corner(clear.picture)) << "the view is still fogged";
}

// The note that the preview shows pseudo-colours follows the views' chain:
// it stays while another slot is made active, and goes with RGBA textures.
TEST_F(ViewRedraw, ThePseudoColourNoteFollowsTheViewsChain)
{
    FrameMain_cls* frame = StartQuiet();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitFor([view] { return view->IsShownOnScreen(); }, 10000));
    // The notes are written with the items' information.
    view->mCShowItems.mValue = true;
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    PovVolume_cls* volume = nullptr;
    for (int i = 0; i < chain->GetItemCount() && volume == nullptr; ++i)
        volume = dynamic_cast<PovVolume_cls*>(chain->GetPItem(i));
    ASSERT_NE(volume, nullptr);
    const wxString note = "*NOTE* preview with current txture format is pseudo-color. Use RGBA-Mode";
    auto noted = [&] {
        view->ForceNewDraw();
        EXPECT_TRUE(PaintRenders(view));
        return std::any_of(view->mVStrOverlay.begin(), view->mVStrOverlay.end(),
                           [&](const wxString& text) { return text.Contains(note); });
    };
    PreviewProperty_cls* preview = DF3_cls::mspCProperty;
    ASSERT_NE(preview, nullptr);
    const unsigned int textures = preview->mCTextureType.mValue;
    preview->mCTextureType.mValue = 0;
    EXPECT_FALSE(noted());
    volume->mCData.mCColor.mValue = 10;
    EXPECT_TRUE(noted());
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    EXPECT_TRUE(noted()) << "slot 1 active";
    frame->mpCDF3SeqCtrl->SetActiveSlot(0);
    preview->mCTextureType.mValue = 2;
    EXPECT_FALSE(noted()) << "RGBA textures";
    preview->mCTextureType.mValue = textures;
}
