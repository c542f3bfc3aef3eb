// The render settings as a user meets them in the running program: the
// Format, Render Type and BG pages, the advanced settings, Return in the
// path fields, the refused paths, the files removed after a render, and the
// real renderer taking the written .ini files and drawing a sky.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <sys/stat.h>

#include <wx/colordlg.h>
#include <wx/ctrlsub.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "ProgramFixture.h"
#include "harness/QueuedEvents.h"
#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsPositionAndDirection.h"
#include "animation/clsStereoGram.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsProcess.h"
#include "harness/PovRender.h"
#include "povray/clsPovRay.h"
#include "povray/clsPovRayGUI.h"
#include "widgets/clsAtoWXSTextPathCtrl.h"
#include "surfaces/clsTexPropertyGUI.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "surfaces/clsTexProperty.h"
#include "preview/clsCustomColor.h"
#include "preview/clsColoring.h"
#include "boxtree/clsDrawingBlock.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsAtoWXSTextCtrl.h"
#include "widgets/clsAtoiSpinCtrl.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetEX.h"
#include "widgets/clswxColourDialogEX.h"

namespace {

class FrameMainRenderSettings : public ProgramTest {
protected:
    // The render dialog on the screen.
    FrameMain_cls* StartWithDialog()
    {
        FrameMain_cls* frame = StartWithRenderDialog();
        PovRayGUI_cls* gui = frame->mpCPovRay->mpCPovRayGUI;
        EXPECT_TRUE(WaitFor([gui] { return gui != nullptr && gui->IsShownOnScreen(); }, 10000));
        return frame;
    }
    // The user brings the field to the front and types the text in it;
    // the keys that follow go to it.
    static void FocusAndType(AtoWXSTextCtrl_cls* field, const wxString& text)
    {
        field->SetFocus();
        field->SetValue(text);
        field->SetInsertionPointEnd();
        EXPECT_TRUE(WaitFor([field] { return HasFocusIn(field); }, 10000));
    }
    // The advanced dialog's form, made with the render dialog (null without
    // it).
    static MultiNumericalInputs_cls* AdvancedForm(PovRayGUI_cls* gui)
    {
        return gui != nullptr ? gui->mpCMNumAdvanced : nullptr;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(mDir.file(name)); }
    std::string Ini(const std::string& name) const { return ReadFileBytes(mDir.file(name)); }
};

TEST_F(FrameMainRenderSettings, SizePresetHidesTheSizeFieldsAndCustomKeepsTheSize)
{
    FrameMain_cls* frame = StartWithDialog();
    PovFormat_cls& format = frame->mpCPovRay->mCFormat;
    MultiNumericalInputsPanel_cls* form = format.mpCMNumPanel;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Item(format.mIdxWidthHeight).mLabel, "Width,Height");
    EXPECT_EQ(format.mCImgSizeTemplate.GetStrGeom(6), "1920x1080");
    Choose(form, format.mIdxSizePreset, 6);
    EXPECT_EQ(format.mCWidth.mValue, 1920);
    EXPECT_EQ(format.mCHeight.mValue, 1080);
    EXPECT_FALSE(Shown(form, format.mIdxWidthHeight));
    Choose(form, format.mIdxSizePreset, 0);
    EXPECT_TRUE(Shown(form, format.mIdxWidthHeight));
    EXPECT_EQ(format.mCWidth.mValue, 1920);
    EXPECT_EQ(format.mCHeight.mValue, 1080);
    // "Cancel" in the advanced dialog leaves "Custom" and its fields as
    // they were, though the size is a preset's.
    {
        ModalDialogAnswerer user([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
        Menu(frame, 6070);
        EXPECT_EQ(user.count(), 1);
    }
    ASSERT_TRUE(QueuedEventsHandled());
    auto* list = dynamic_cast<wxItemContainerImmutable*>(form->GetPCwxWindow(format.mIdxSizePreset));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(format.mCImgSizeTemplate.mGeomIndex, 0);
    EXPECT_TRUE(Shown(form, format.mIdxWidthHeight));
    // The size reaches the .ini of an export.
    MsgBoxRecorder boxes;
    Press(frame->mpCPovRay->mpCPovRayGUI, PovRayGUI_cls::ID_EXPORT_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().message : wxString());
    EXPECT_NE(Ini("povsnap0000.ini").find("width=1920\nheight=1080\n"), std::string::npos) << Ini("povsnap0000.ini");
}

TEST_F(FrameMainRenderSettings, CustomRegionShowsItsRowAndExportsExactlyThoseFrames)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRender_cls& render = frame->mpCPovRay->mCPovRender;
    MultiNumericalInputsPanel_cls* form = render.mpCMNumPanel;
    ASSERT_NE(form, nullptr);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->SetMaxFrame(14);
    time->mCWorkAreaMin.mValue = 0;
    time->mCWorkAreaMax.mValue = 14;
    EXPECT_FALSE(Shown(form, render.mIdxCustomRegion));
    Choose(form, render.mIdxRegion, 2);
    EXPECT_EQ(render.mCRenderRegion.mValue, 2u);
    EXPECT_TRUE(Shown(form, render.mIdxCustomRegion));
    EXPECT_EQ(form->Item(render.mIdxCustomRegion + 2).mLabel, " - ");
    ASSERT_NE(form->Item(render.mIdxCustomRegion + 2).mpCtrl, nullptr);
    EXPECT_TRUE(form->Item(render.mIdxCustomRegion + 2).mpCtrl->IsShown());
    render.mCRegionCustomMin.mValue = 10;
    render.mCRegionCustomMax.mValue = 12;
    MsgBoxRecorder boxes;
    Menu(frame, 6072);
    for (int f = 0; f <= 14; ++f) {
        const std::string name = wxString::Format("povanim%04d.pov", f).ToStdString();
        EXPECT_EQ(Exists(name), f >= 10 && f <= 12) << name;
    }
    // Beyond the time line and its work area: kept on them.
    render.mCRegionCustomMax.mValue = 40;
    Menu(frame, 6072);
    EXPECT_TRUE(Exists("povanim0014.pov"));
    EXPECT_FALSE(Exists("povanim0015.pov"));
    // The whole scene.
    Choose(form, render.mIdxRegion, 1);
    EXPECT_FALSE(Shown(form, render.mIdxCustomRegion));
    Menu(frame, 6072);
    EXPECT_TRUE(Exists("povanim0000.pov"));
}

TEST_F(FrameMainRenderSettings, AdvancedSettingsReachTheIniAfterOkAndCancelKeepsAll)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    MultiNumericalInputs_cls* form = pov->mpCPovRayGUI->mpCMNumAdvanced;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->mVCPointer.size(), 20u);
    PovRayGUI_cls* gui = pov->mpCPovRayGUI;
    // The user edits the bounding list, the threshold, depth and jitter.
    auto edit = [&](wxDialog&) {
        Choose(form, gui->mIdxAdvBounding, 1);
        dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(gui->mIdxAdvJitter))->ChangeValue("0.5");
        // The threshold field and the depth spin come right before.
        dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(gui->mIdxAdvJitter - 2))->ChangeValue("0.3");
        dynamic_cast<AtoiSpinCtrl_cls*>(form->GetPCwxWindow(gui->mIdxAdvJitter - 1))->SetValue(4);
    };
    {
        ModalDialogAnswerer answer([&](wxDialog& dialog) {
            edit(dialog);
            if (form->mpCButtonCancel != nullptr)
                Press(form->mpCButtonCancel, form->mpCButtonCancel->GetId());
            return static_cast<int>(wxID_CANCEL);
        });
        Menu(frame, 6070);
        ASSERT_EQ(answer.count(), 1);
    }
    const wxString before = pov->SerializeConf(true);
    EXPECT_EQ(pov->mCBoundingMethod.mValue, 0u);
    {
        ModalDialogAnswerer answer([&](wxDialog& dialog) {
            edit(dialog);
            Press(form->mpCButtonOK, form->mpCButtonOK->GetId());
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6070);
        ASSERT_EQ(answer.count(), 1);
    }
    EXPECT_EQ(pov->mCBoundingMethod.mValue, 1u);
    EXPECT_NE(pov->SerializeConf(true), before);
    pov->mCFormat.mCbAntialias.mValue = true;
    pov->mCFormat.mCbJitter.mValue = true;
    pov->UpdateItems(false);
    Press(gui, PovRayGUI_cls::ID_EXPORT_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    const std::string ini = Ini("povsnap0000.ini");
    EXPECT_NE(ini.find("\nBounding_Method=2\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("\nAntialias=1\nAntialias_Threshold=0.300000\nAntialias_Depth=4\nJitter=1\n"
                       "Jitter_Amount=0.5\n"),
              std::string::npos)
        << ini;
}

// The advanced dialog shows the settings of the moment each time it opens:
// after an edit cancelled and after a project changed them behind it; OK
// without a touch keeps them.
TEST_F(FrameMainRenderSettings, AdvancedDialogShowsTheCurrentValuesEachTime)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovRayGUI_cls* gui = pov->mpCPovRayGUI;
    MultiNumericalInputs_cls* form = AdvancedForm(gui);
    ASSERT_NE(form, nullptr);
    int shownBounding = -1;
    wxString shownJitter;
    // Opens the dialog, notes what it shows and presses OK untouched.
    auto openAndOk = [&] {
        ModalDialogAnswerer answer([&](wxDialog&) {
            auto* list = dynamic_cast<wxItemContainerImmutable*>(form->GetPCwxWindow(gui->mIdxAdvBounding));
            auto* jitter = dynamic_cast<wxTextEntry*>(form->GetPCwxWindow(gui->mIdxAdvJitter));
            shownBounding = list != nullptr ? list->GetSelection() : -9;
            shownJitter = jitter != nullptr ? jitter->GetValue() : wxString("?");
            Press(form->mpCButtonOK, form->mpCButtonOK->GetId());
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6070);
        EXPECT_EQ(answer.count(), 1);
    };
    {
        ModalDialogAnswerer answer([&](wxDialog&) {
            Choose(form, gui->mIdxAdvBounding, 1);
            dynamic_cast<wxTextEntry*>(form->GetPCwxWindow(gui->mIdxAdvJitter))->ChangeValue("0.5");
            Press(form->mpCButtonCancel, form->mpCButtonCancel->GetId());
            return static_cast<int>(wxID_CANCEL);
        });
        Menu(frame, 6070);
        ASSERT_EQ(answer.count(), 1);
    }
    openAndOk();
    EXPECT_EQ(shownBounding, 0);
    EXPECT_EQ(pov->mCBoundingMethod.mValue, 0u);
    EXPECT_FLOAT_EQ(pov->mCFormat.mCJitterAmount.mValue, 1.0f) << shownJitter;

    const std::string project = mDir.file("advanced.qvr");
    WriteFileBytes(project, "PovBoundingMethod=1\nPovJitterAmount=0.25\n");
    {
        MsgBoxRecorder boxes;
        ASSERT_TRUE(OpenProjectByMenu(frame, project));
    }
    ASSERT_EQ(pov->mCBoundingMethod.mValue, 1u);
    ASSERT_FLOAT_EQ(pov->mCFormat.mCJitterAmount.mValue, 0.25f);
    openAndOk();
    EXPECT_EQ(shownBounding, 1);
    double jitter = 0.0;
    EXPECT_TRUE(shownJitter.ToCDouble(&jitter) && jitter == 0.25) << shownJitter;
    EXPECT_EQ(pov->mCBoundingMethod.mValue, 1u);
    EXPECT_FLOAT_EQ(pov->mCFormat.mCJitterAmount.mValue, 0.25f);
}

// "Set to Defalt" answered Yes, then the advanced dialog and OK untouched:
// the defaults stay.
TEST_F(FrameMainRenderSettings, AdvancedDialogAfterSetToDefaltKeepsTheDefaults)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRayGUI_cls* gui = frame->mpCPovRay->mpCPovRayGUI;
    MultiNumericalInputs_cls* form = AdvancedForm(gui);
    ASSERT_NE(form, nullptr);
    const PovRay_cls* pov = frame->mpCPovRay;
    {
        ModalDialogAnswerer answer([&](wxDialog&) {
            Choose(form, gui->mIdxAdvBounding, 1);
            Press(form->mpCButtonOK, form->mpCButtonOK->GetId());
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6070);
        ASSERT_EQ(answer.count(), 1);
    }
    ASSERT_EQ(pov->mCBoundingMethod.mValue, 1u);
    {
        MsgBoxRecorder boxes;
        boxes.Answer(wxID_YES);
        Press(gui, PovRayGUI_cls::ID_DEFAULT);
        ASSERT_EQ(boxes.count(), 1u);
    }
    ASSERT_EQ(pov->mCBoundingMethod.mValue, 0u);
    int shown = -1;
    {
        ModalDialogAnswerer answer([&](wxDialog&) {
            auto* list = dynamic_cast<wxItemContainerImmutable*>(form->GetPCwxWindow(gui->mIdxAdvBounding));
            shown = list != nullptr ? list->GetSelection() : -9;
            Press(form->mpCButtonOK, form->mpCButtonOK->GetId());
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6070);
        ASSERT_EQ(answer.count(), 1);
    }
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(pov->mCBoundingMethod.mValue, 0u);
}

TEST_F(FrameMainRenderSettings, ReturnInAPathFieldTakesThePathAndKeepsTheDialogOpen)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovRayGUI_cls* gui = pov->mpCPovRayGUI;
    ASSERT_TRUE(gui->IsShown());
    const std::string sub = mDir.file("out");
    std::filesystem::create_directory(sub);
    AtoWXSTextCtrl_cls* field = pov->mCWorkingDir.mpText;
    ASSERT_NE(field, nullptr);
    FocusAndType(field, sub);
    wxUIActionSimulator sim;
    sim.Char(WXK_RETURN);
    WaitFor([&] { return pov->mCWorkingDir.mStrValue == sub; }, 10000);
    // Whatever the key put off has run: the dialog is still there.
    ASSERT_TRUE(WaitQueuedHandled(gui));
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(pov->mCWorkingDir.mStrValue, sub);
    EXPECT_TRUE(gui->IsShown());
    // Tab takes it over too.
    FocusAndType(field, mDir.path());
    sim.Char(WXK_TAB);
    WaitFor([&] { return pov->mCWorkingDir.mStrValue == mDir.path(); }, 10000);
    ASSERT_TRUE(WaitQueuedHandled(gui));
    EXPECT_EQ(pov->mCWorkingDir.mStrValue, mDir.path());
    EXPECT_TRUE(gui->IsShown());
}

TEST_F(FrameMainRenderSettings, UnreachableRadiosityCacheWarnsAndNoPostsNothing)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCRadiosity.mCRadiosityType.mValue = 1;
    pov->mCRadiosity.mCRadiosityReuse.mValue = 1;
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_NO);
    Press(pov->mpCPovRayGUI, PovRayGUI_cls::ID_EXPORT_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Warning");
    EXPECT_NE(boxes.last().message.find("!! Radiosity temporary file is not accessible."), wxString::npos);
    EXPECT_FALSE(Exists("povsnap0000.pov"));
    // Yes goes on: the .ini saves the pretrace without a file name.
    boxes.Answer(wxID_YES);
    Press(pov->mpCPovRayGUI, PovRayGUI_cls::ID_EXPORT_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    ASSERT_TRUE(Exists("povsnap0000.ini"));
    EXPECT_NE(Ini("povsnap0000.ini").find("\nRadiosity_To_File=on\n"), std::string::npos);
    EXPECT_EQ(Ini("povsnap0000.ini").find("Radiosity_File_Name"), std::string::npos);
}

// A radiosity cache in another folder whose path holds the working
// folder's is named in the .ini by its whole path, not by a path cut where
// the folder's name appeared; a cache inside the working folder is named
// from it ("./"). The renderer reads both.
TEST_F(FrameMainRenderSettings, ARadiosityCacheElsewhereKeepsItsWholePath)
{
    FrameMain_cls* frame = Start();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCFormat.mCbDisplay.mValue = false;
    pov->mCWidth.mValue = 32;
    pov->mCHeight.mValue = 24;
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 8)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    // The scenes go to a folder "POV"; the other folder's path holds it.
    const std::string work = mDir.file("POV");
    const std::string other = mDir.file("copy") + work;
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(other);
    pov->mCWorkingDir.mStrValue = wxString::FromUTF8(work);
    pov->mCRadiosity.mCRadiosityType.mValue = 1;
    pov->mCRadiosity.mCRadiosityReuse.mValue = 1;
    const struct {
        std::string cache, named;
    } cases[] = {
        {other + "/radiosity.txt", other + "/radiosity.txt"},
        {work + "/inside.txt", "./inside.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cache);
        pov->mCRadiosity.mCRadiosityPathDir.mStrValue = wxString::FromUTF8(c.cache);
        MsgBoxRecorder boxes;
        Menu(frame, 6071);
        ASSERT_TRUE(WaitQueuedHandled(frame));
        EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
        const std::string ini = ReadFileBytes(work + "/povsnap0000.ini");
        EXPECT_NE(ini.find("Radiosity_File_Name=\"" + c.named + "\"\nRadiosity_To_File=on"), std::string::npos)
            << ini;
        // The .ini names its own picture; the renderer ends well.
        const PovRenderResult render = RenderPovScene(work + "/povsnap0000.pov", 32, 24, {"povsnap0000.ini"});
        EXPECT_EQ(render.exitStatus, 0) << render.log;
        EXPECT_NE(render.log.find("POV-Ray finished"), std::string::npos) << render.log;
        std::filesystem::remove(work + "/povsnap0000.ini");
        pov->mSnapCounter = 0;
    }
}

TEST_F(FrameMainRenderSettings, RefusedPathsWriteAndStartNothing)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    const std::string wu = mDir.file("w\xC3\xBC");
    std::filesystem::create_directory(std::filesystem::u8path(wu));
    pov->mCWorkingDir.mStrValue = wxString::FromUTF8(wu.c_str());
    MsgBoxRecorder boxes;
    // Relative names: written.
    Menu(frame, 6071);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(wu + "/povsnap0000.ini")));
    // "Absolute path": refused for export, render and animation alike.
    pov->mCFormat.mCbFileAbsolute.mValue = true;
    for (int id : {6071, 6073, 6072}) {
        boxes.clear();
        pov->mSnapCounter = 5;
        Menu(frame, id);
        ASSERT_EQ(boxes.count(), 1u) << id;
        EXPECT_EQ(boxes.last().caption, "Pov-Ray");
        EXPECT_NE(boxes.last().message.find(wxString::FromUTF8(wu.c_str())), wxString::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(wu + "/povsnap0005.pov")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(wu + "/povanim0000.pov")));
    EXPECT_EQ(pov->GetBusyRunCount(), 0);
    // A snapshot pattern outside the script rule is reset with a warning.
    pov->mCFormat.mCbFileAbsolute.mValue = false;
    pov->mCSnapFile.mStrValue = wxString::FromUTF8("sch\xC3\xA9" "e%04d");
    boxes.clear();
    pov->mSnapCounter = 0;
    Menu(frame, 6071);
    ASSERT_GE(boxes.count(), 1u);
    EXPECT_TRUE(boxes.shown()[0].message.StartsWith("Illegal File Format. Reset to default\n"))
        << boxes.shown()[0].message;
    EXPECT_EQ(pov->mCSnapFile.mStrValue, "povsnap%04d");
}

TEST_F(FrameMainRenderSettings, ARenderRemovesItsSceneAndIniAndAnExportNothing)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    const std::string renderer = mDir.file("fake-povray");
    WriteFileBytes(renderer, "#!/bin/sh\nexit 1\n");
    chmod(renderer.c_str(), 0755);
    pov->mCPovRayPath.mStrValue = renderer;
    pov->mCRemoveFile.mValue = 1;
    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    EXPECT_TRUE(Exists("povsnap0000.pov"));
    EXPECT_TRUE(Exists("povsnap0000.ini"));
    pov->mSnapCounter = 1;
    Menu(frame, 6073);
    pov->JoinAll();
    // What the finished render posted has been handled.
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_FALSE(Exists("povsnap0001.pov"));
    EXPECT_FALSE(Exists("povsnap0001.ini"));
    EXPECT_TRUE(Exists("povsnap0000.pov"));
}

// The real renderer, started from the controller's argument vector in the
// working directory, takes every file type and finds the program's own
// include files, also from "RenderAnim.sh".
TEST_F(FrameMainRenderSettings, TheRendererTakesTheIniOfEveryKind)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCFormat.mCWidth.mValue = 48;
    pov->mCFormat.mCHeight.mValue = 36;
    pov->mCFormat.mCImgSizeTemplate.mGeomIndex = 0;
    struct Case {
        unsigned type;
        bool alpha;
        const char* file;
        wxBitmapType kind;
    } cases[] = {
        {0, false, "povsnap0000.png", wxBITMAP_TYPE_PNG},
        {2, false, "povsnap0001.png", wxBITMAP_TYPE_PNG},
        {3, false, "povsnap0002.bmp", wxBITMAP_TYPE_BMP},
        {5, false, "povsnap0003.jpg", wxBITMAP_TYPE_JPEG},
        {0, true, "povsnap0004.png", wxBITMAP_TYPE_PNG},
    };
    MsgBoxRecorder boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        pov->mCFormat.mCOutputFormat.mValue = c.type;
        pov->mCFormat.mCbOutputAlpha.mValue = c.alpha;
        Menu(frame, 6071);
        const wxString stem = PovRay_cls::ExpandFilePattern(pov->GetFileStr(0, 0), pov->mSnapCounter);
        const Process_cls::Result_cls run = Process_cls::Run(pov->GetRenderCommand(stem + ".ini"), mDir.path());
        EXPECT_EQ(run.mExitStatus, 0) << run.mStrOutput;
        wxImage image;
        ASSERT_TRUE(image.LoadFile(mDir.file(c.file), c.kind));
        EXPECT_EQ(image.GetWidth(), 48);
        EXPECT_EQ(image.GetHeight(), 36);
        if (c.kind == wxBITMAP_TYPE_PNG) {
            // The PNG header tells the channels and the bits per channel.
            const std::string png = ReadFileBytes(mDir.file(c.file));
            ASSERT_GT(png.size(), 26u);
            EXPECT_EQ(static_cast<int>(png[25]), c.alpha ? 6 : 2);
            EXPECT_EQ(static_cast<int>(png[24]), c.type == 2 ? 16 : 8);
        }
        ++pov->mSnapCounter;
    }
    EXPECT_EQ(boxes.count(), 0u);

    // A scene that includes a file of the program's include folder.
    std::filesystem::create_directories(mDir.file("povray"));
    WriteFileBytes(mDir.file("povray/brantholm-test.inc"), "#declare TestColour = rgb <1, 0, 0>;\n");
    const std::string scene = "#version 3.7;\n#include \"brantholm-test.inc\"\n"
                              "camera { location <0, 0, -3> look_at 0 }\n"
                              "sphere { 0, 1 pigment { TestColour } finish { emission 1 } }\n";
    pov->mCFormat.mCOutputFormat.mValue = 0;
    pov->mCFormat.mCbOutputAlpha.mValue = false;
    pov->mSnapCounter = 9;
    Menu(frame, 6071);
    WriteFileBytes(mDir.file("povsnap0009.pov"), scene);
    const Process_cls::Result_cls run = Process_cls::Run(pov->GetRenderCommand("povsnap0009.ini"), mDir.path());
    EXPECT_EQ(run.mExitStatus, 0) << run.mStrOutput;
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(mDir.file("povsnap0009.png"), wxBITMAP_TYPE_PNG));
    EXPECT_GT(picture.GetRed(24, 18), 200);

    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mCWorkAreaMin.mValue = 0;
    time->mCWorkAreaMax.mValue = 0;
    Menu(frame, 6072);
    ASSERT_TRUE(Exists("RenderAnim.sh"));
    WriteFileBytes(mDir.file("povanim0000.pov"), scene);
    const Process_cls::Result_cls script = Process_cls::Run({"bash", "RenderAnim.sh", "0", "1", "0"}, mDir.path());
    EXPECT_EQ(script.mExitStatus, 0) << script.mStrOutput;
    wxImage frame0;
    ASSERT_TRUE(frame0.LoadFile(mDir.file("povanim0000.png"), wxBITMAP_TYPE_PNG));
    EXPECT_GT(frame0.GetRed(24, 18), 200);
}

} // namespace

// ---- the BG page ----

namespace {

// A click on a button of a page: the page hands it to the dialog.
void BgClick(MultiNumericalInputsPanel_cls* form, int index)
{
    wxWindow* button = form->GetPCwxWindow(index);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    // A box or dialog the click put off has come and gone.
    ASSERT_TRUE(WaitQueuedHandled(wxGetTopLevelParent(button)));
}

// Answers colour dialogs with the colour (invalid: Cancel) and notes which
// dialog was shown.
ModalSeam_cls::DialogHandler BgPickColour(const wxColour* colour, wxDialog** shown)
{
    return [colour, shown](wxDialog& dialog) {
        *shown = &dialog;
        auto* colours = dynamic_cast<wxColourDialog*>(&dialog);
        EXPECT_NE(colours, nullptr);
        if (colours == nullptr || !colour->IsOk())
            return static_cast<int>(wxID_CANCEL);
        colours->GetColourData().SetColour(*colour);
        return static_cast<int>(wxID_OK);
    };
}

} // namespace

TEST_F(FrameMainRenderSettings, BGRowsFollowTheSkyTheBackgroundAndTheNebula)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRayGUI_cls* dialog = frame->mpCPovRay->mpCPovRayGUI;
    PovBG_cls& bg = frame->mpCPovRay->mCBG;
    MultiNumericalInputsPanel_cls* form = bg.mpCMNumPanel;
    ASSERT_NE(form, nullptr);
    wxNotebook* lower = dialog->mpCNotebookLower;
    ASSERT_EQ(lower->GetPageCount(), 4u);
    EXPECT_EQ(lower->GetPageText(2), "BG");
    EXPECT_EQ(lower->GetPage(2), form);
    EXPECT_EQ(lower->GetPageText(3), "Focal Blur");
    EXPECT_EQ(form->Item(bg.mIdxPluginHelp).mLabel, "Plugin Help");
    wxWindow* color1 = form->GetPCwxWindow(bg.mIdxColor1);
    ASSERT_NE(color1, nullptr);
    struct Case {
        int sky, type, nebula;
        bool color1, clouds, stars, nebulaRows;
    };
    const Case cases[] = {
        {0, 0, 0, false, false, false, false}, {1, 0, 0, true, false, false, false},
        {2, 1, 0, true, true, false, false},   {2, 2, 0, true, false, true, false},
        {0, 2, 3, false, false, true, true},   {0, 2, 0, false, false, true, false},
        {1, 1, 5, true, true, false, false},   {1, 0, 5, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sky << " " << c.type << " " << c.nebula);
        Choose(form, bg.mIdxSkyType, c.sky);
        Choose(form, bg.mIdxNebulaType, c.nebula);
        Choose(form, bg.mIdxBGType, c.type);
        EXPECT_EQ(bg.mCSkySphereType.mValue, static_cast<unsigned>(c.sky));
        EXPECT_EQ(bg.mCBGType.mValue, static_cast<unsigned>(c.type));
        EXPECT_EQ(color1->IsEnabled(), c.color1);
        EXPECT_TRUE(Shown(form, bg.mIdxColor0));
        EXPECT_EQ(Shown(form, bg.mIdxCloudStyle), c.clouds);
        EXPECT_EQ(Shown(form, bg.mIdxCloudShape), c.clouds);
        EXPECT_EQ(Shown(form, bg.mIdxPluginHelp), c.stars);
        EXPECT_EQ(Shown(form, bg.mIdxStarCount), c.stars);
        EXPECT_EQ(Shown(form, bg.mIdxNebula), c.stars);
        EXPECT_EQ(Shown(form, bg.mIdxNebulaColors), c.nebulaRows);
        EXPECT_EQ(Shown(form, bg.mIdxNebulaShape), c.nebulaRows);
    }

    // A choice that is no switch leaves the rows and the dialog's size.
    Choose(form, bg.mIdxBGType, 2);
    bg.mCBGType.mValue = 1;
    const wxSize size = dialog->GetSize();
    Choose(form, bg.mIdxNebulaType + 1, 4);
    EXPECT_EQ(bg.mCNebulaDirection.mValue, 4u);
    EXPECT_TRUE(Shown(form, bg.mIdxStarCount));
    EXPECT_FALSE(Shown(form, bg.mIdxCloudStyle));
    EXPECT_EQ(dialog->GetSize(), size);
}

TEST_F(FrameMainRenderSettings, BGColourButtonsAndPluginHelpGoThroughTheSeam)
{
    FrameMain_cls* frame = StartWithDialog();
    PovBG_cls& bg = frame->mpCPovRay->mCBG;
    MultiNumericalInputsPanel_cls* form = bg.mpCMNumPanel;
    ASSERT_NE(form, nullptr);
    ASSERT_NE(GpCClrDialog, nullptr);
    wxColour answer(51, 102, 255);
    wxDialog* shown = nullptr;
    {
        ModalDialogAnswerer seam(BgPickColour(&answer, &shown));
        BgClick(form, bg.mIdxColor0);
        EXPECT_EQ(seam.count(), 1);
        EXPECT_EQ(shown, GpCClrDialog->mpCDialog);
        EXPECT_EQ(bg.GetColourBG(0), answer);
        EXPECT_FLOAT_EQ(bg.mCBGColor0.mAValue[2], 1.0f);
        // Cancel keeps the colour; the dialog started from it.
        answer = wxColour();
        BgClick(form, bg.mIdxColor0);
        EXPECT_EQ(seam.count(), 2);
        EXPECT_EQ(bg.GetColourBG(0), wxColour(51, 102, 255));
        EXPECT_EQ(GpCClrDialog->mpCDialog->GetColourData().GetColour(), wxColour(51, 102, 255));

        // "NebulaColor 2" edits with a dialog of its own: the shared one
        // keeps its colour.
        Choose(form, bg.mIdxBGType, 2);
        Choose(form, bg.mIdxNebulaType, 2);
        answer = wxColour(0, 255, 0);
        BgClick(form, bg.mIdxNebulaColors + 2);
        EXPECT_EQ(seam.count(), 3);
        EXPECT_NE(shown, GpCClrDialog->mpCDialog);
        EXPECT_EQ(bg.GetColourBGN(2), wxColour(0, 255, 0));
        EXPECT_EQ(bg.GetColourBGN(1), wxColour(255, 211, 232));
        EXPECT_EQ(GpCClrDialog->mpCDialog->GetColourData().GetColour(), wxColour(51, 102, 255));
        // Cancel keeps the nebula colour as well.
        answer = wxColour();
        BgClick(form, bg.mIdxNebulaColors + 3);
        EXPECT_EQ(seam.count(), 4);
        EXPECT_EQ(bg.GetColourBGN(3), wxColour(0, 0, 0));
    }
    MsgBoxRecorder boxes;
    BgClick(form, bg.mIdxPluginHelp);
    ASSERT_EQ(boxes.count(), 1u);
    // Without a catalogue the box describes the background, not its key.
    EXPECT_NE(boxes.last().message, "Description of Galaxy.inc");
    EXPECT_TRUE(boxes.last().message.Contains("\"galaxy/GALAXY.SF\"")) << boxes.last().message;
    EXPECT_TRUE(boxes.last().message.Contains("\"galaxy/GALAXY.OBJ\"")) << boxes.last().message;
    EXPECT_EQ(boxes.last().caption, "Plugin description");
}

// A new user picks a sky, its two colours and "RenderSnap": the picture
// runs from the horizon colour at the bottom to the zenith colour at the
// top.
TEST_F(FrameMainRenderSettings, BGNewUserRendersASkyInTheTwoColours)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCFormat.mCWidth.mValue = 64;
    pov->mCFormat.mCHeight.mValue = 48;
    pov->mCFormat.mCImgSizeTemplate.mGeomIndex = 0;
    PovBG_cls& bg = pov->mCBG;
    MultiNumericalInputsPanel_cls* form = bg.mpCMNumPanel;
    ASSERT_NE(form, nullptr);
    Choose(form, bg.mIdxSkyType, 1);
    // The camera looks a little up.
    CameraPath_cls* path = frame->mpCCameraPathCtrl->GetActivePath();
    ASSERT_NE(path, nullptr);
    Direction_cls& look = frame->GetPCGLCanvas(0)->mCCamPos.mCDir;
    look.RotatePitch(35.0);
    if (look.mFront[2] < 0.0)
        look.RotatePitch(-70.0);
    path->mCPosDir.mCDir = look;
    wxColour answer(0, 0, 255);
    wxDialog* shown = nullptr;
    {
        ModalDialogAnswerer seam(BgPickColour(&answer, &shown));
        BgClick(form, bg.mIdxColor0);
        answer = wxColour(255, 0, 0);
        BgClick(form, bg.mIdxColor1);
        EXPECT_EQ(seam.count(), 2);
    }
    MsgBoxRecorder boxes;
    wxCommandEvent click(wxEVT_BUTTON, PovRayGUI_cls::ID_RENDER_SNAP);
    click.SetEventObject(pov->mpCPovRayGUI);
    pov->mpCPovRayGUI->GetEventHandler()->ProcessEvent(click);
    const bool written = WaitFor([&] { return std::filesystem::exists(mDir.file("povsnap0000.pov")); }, 20000);
    if (!written) {
        for (const auto& entry : std::filesystem::directory_iterator(mDir.path()))
            std::printf("in the folder: %s\n", entry.path().c_str());
        std::printf("working dir %s, pattern %s\n", (const char*)pov->mCWorkingDir.mStrValue.utf8_str(),
                    (const char*)pov->mCSnapFile.mStrValue.utf8_str());
    }
    ASSERT_TRUE(written);
    ASSERT_TRUE(WaitFor([&] {
        return pov->GetBusyRunCount() == 0 && std::filesystem::exists(mDir.file("povsnap0000.png"));
    }, 60000));
    pov->JoinAll();
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().message : wxString());
    const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
    EXPECT_NE(scene.find("}\nsky_sphere {\n"), std::string::npos);
    EXPECT_NE(scene.find("[ 1.0 color rgb<1.00000000,0.00000000,0.00000000>]"), std::string::npos);
    wxImage image;
    ASSERT_TRUE(image.LoadFile(mDir.file("povsnap0000.png"), wxBITMAP_TYPE_PNG));
    ASSERT_EQ(image.GetWidth(), 64);
    double top[3] = {0, 0, 0};
    double bottom[3] = {0, 0, 0};
    for (int x = 0; x < 64; ++x) {
        const Rgb t = PixelOf(image, x, 0);
        const Rgb b = PixelOf(image, x, 47);
        top[0] += t.r / 64.0;
        top[2] += t.b / 64.0;
        bottom[0] += b.r / 64.0;
        bottom[2] += b.b / 64.0;
    }
    std::printf("top row r %.0f b %.0f, bottom row r %.0f b %.0f\n", top[0], top[2], bottom[0], bottom[2]);
    EXPECT_GT(top[0], bottom[0] + 40);
    EXPECT_GT(bottom[2], bottom[0] + 100);
}

// The volume box's material, edited in its dialog (Texture command): a
// colour curve mapped "by imagefile" and then a mono colour again keeps the
// hidden mapping, and the snapshot was refused for the image "NONE" that the
// mono colour's scene never names. The scene is written now; the curve
// mapped by an image of no name is refused before anything is written (the
// renderer would stop at it).
TEST_F(FrameMainRenderSettings, AMonoColourIsNeverRefusedForAnImageItDoesNotMap)
{
    FrameMain_cls* frame = StartWithDialog();
    CustomColor_cls* curves = GCColoring.GetCustomColorLink();
    ASSERT_NE(curves, nullptr);
    if (curves->GetItemNum() == 0) {
        ASSERT_TRUE(curves->AddItem());
    }
    Menu(frame, 6093);
    TexPropertyCtrl_cls* ctrl = frame->GetTexPropertyCtrl();
    ASSERT_NE(ctrl, nullptr);
    TexPropertyGUI_cls* gui = ctrl->mpCGUI;
    ASSERT_NE(gui, nullptr);
    ASSERT_TRUE(WaitFor([gui] { return gui->IsShownOnScreen(); }, 10000));
    TexProperty_cls* box = DrawingBlock_cls::GetPTexture();
    ASSERT_EQ(ctrl->mpCConnectedTex, box);
    MultiNumericalInputsPanel_cls* form = gui->mpCMNumMain;
    Choose(form, gui->mColorTypeItem, 1);
    Choose(form, gui->mMappingRow + 1, 2);
    ASSERT_EQ(box->mCMappingType.mValue, 2u);
    EXPECT_EQ(box->mCImagePath.mStrValue, "NONE");
    Choose(form, gui->mColorTypeItem, 0);
    ASSERT_EQ(box->mCColorType.mValue, 0u);
    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
    ASSERT_TRUE(Exists("povsnap0000.pov"));
    EXPECT_EQ(Ini("povsnap0000.pov").find("image_map"), std::string::npos);

    // Back to the curve: the image must be one the renderer reads.
    Choose(form, gui->mColorTypeItem, 1);
    auto* path = dynamic_cast<AtoWXSTextPathCtrl_cls*>(form->GetPCwxWindow(gui->mImagePathItem));
    ASSERT_NE(path, nullptr);
    path->mpCText->ChangeValue(wxString());
    form->AssignBase(gui->mImagePathItem);
    ASSERT_TRUE(box->mCImagePath.mStrValue.empty());
    frame->mpCPovRay->mSnapCounter = 1;
    Menu(frame, 6071);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Pov-Ray");
    EXPECT_EQ(boxes.last().message, "A material maps its colours \"by imagefile\" but names no image file.");
    EXPECT_FALSE(Exists("povsnap0001.pov"));
    Choose(form, gui->mColorTypeItem, 0);
}

// ---- the stereo focus ----

namespace {

// The number a form's field shows; NaN when it shows none.
double FieldNumber(MultiNumericalInputsPanel_cls* form, int index)
{
    auto* text = dynamic_cast<wxTextEntry*>(form->GetPCwxWindow(index));
    double value = std::nan("");
    if (text == nullptr || !text->GetValue().ToCDouble(&value))
        return std::nan("");
    return value;
}

// The line of a camera text that starts with the word.
std::string CameraLine(const wxString& text, const wxString& word)
{
    const int at = text.Find("\t" + word + " ");
    return at == wxNOT_FOUND ? std::string() : text.Mid(at).BeforeFirst('\n').ToStdString();
}

} // namespace

// A toe-in angle of 0 keeps the eyes parallel: they meet nowhere. The focal
// blur at the stereo focus then focuses on the camera's anchor, with the
// aperture of that distance, and every number of the camera is one the
// renderer reads.
TEST_F(FrameMainRenderSettings, StereoFocusWithAZeroToeInGivesAReadableCamera)
{
    FrameMain_cls* frame = Start();
    PovRay_cls* pov = frame->mpCPovRay;
    StereoGram_cls* stereo = frame->mpCStereoGram;
    stereo->mCStereogramType.mValue = 2;
    stereo->mCStereogramEye.mValue = 1;
    pov->mCFocalBlur.mCFocalBlur.mValue = 1;
    pov->mCFocalBlur.mCFocalBlurScale.mValue = 0.1f;
    PositionAndDirection_cls pose;
    pose.mCPos.mPos[2] = 5;
    pov->mCFocalBlur.mCFocusLocationType.mValue = 1;
    const wxString anchor = pov->GetPovStrFocalBlurCamera(pose, 0.0);
    pov->mCFocalBlur.mCFocusLocationType.mValue = 2;
    const wxString converging = pov->GetPovStrFocalBlurCamera(pose, 0.0);
    EXPECT_NE(CameraLine(converging, "focal_point"), CameraLine(anchor, "focal_point")) << converging;

    stereo->mCToeInAngle.mValue = 0.0;
    stereo->UpdateItems(false);
    EXPECT_TRUE(std::isfinite(stereo->GetStereoFocus())) << stereo->GetStereoFocus();
    const wxString parallel = pov->GetPovStrFocalBlurCamera(pose, 0.0);
    EXPECT_EQ(parallel.Find("inf"), wxNOT_FOUND) << parallel;
    EXPECT_EQ(parallel.Find("nan"), wxNOT_FOUND) << parallel;
    EXPECT_EQ(CameraLine(parallel, "focal_point"), CameraLine(anchor, "focal_point")) << parallel;
    // The camera stands 5 from its anchor.
    EXPECT_EQ(CameraLine(parallel, "aperture"), "\taperture 0.5") << parallel;
}

// The same as a user meets it: 0 typed as the toe-in angle, "Stereo Focus"
// chosen on the Focal Blur page, the scene exported and rendered by the real
// renderer.
TEST_F(FrameMainRenderSettings, ZeroToeInTypedThenStereoFocusSceneRenders)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    SmallScenes(frame, 64, 48);
    pov->mCFormat.mCImgSizeTemplate.SetIndexFromGeometry(64, 48);
    pov->UpdateItems(true);
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 16)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    StereoGram_cls* stereo = frame->mpCStereoGram;
    Menu(frame, 6092);
    StereoGramGUI_cls* dialog = stereo->mpCGUI;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 10000));
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNumMainParam;
    Choose(form, 0, 2);
    Choose(form, dialog->mIdxEye, 1);
    ASSERT_TRUE(QueuedEventsHandled());
    auto* toeIn = dynamic_cast<AtofTextCtrl_cls*>(form->GetPCwxWindow(dialog->mIdxToeIn));
    ASSERT_NE(toeIn, nullptr);
    ASSERT_TRUE(TypeAndTab(toeIn, "0", "0"));
    ASSERT_EQ(stereo->mCToeInAngle.mValue, 0.0);
    EXPECT_TRUE(std::isfinite(FieldNumber(form, dialog->mIdxFocus)))
        << dynamic_cast<wxTextEntry*>(form->GetPCwxWindow(dialog->mIdxFocus))->GetValue();

    Choose(pov->mCFocalBlur.mpCMNumPanel, pov->mCFocalBlur.mIdxFocalBlur, 1);
    Choose(pov->mCFocalBlur.mpCMNumPanel, pov->mCFocalBlur.mIdxLocationType, 2);
    pov->mCFocalBlur.mCFocalBlurScale.mValue = 0.05f;
    pov->UpdateItems(true);
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    Press(pov->mpCPovRayGUI, PovRayGUI_cls::ID_EXPORT_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    // The scene's name marks the eye.
    std::string scene;
    for (const auto& entry : std::filesystem::directory_iterator(mDir.path()))
        if (entry.path().extension() == ".pov")
            scene = entry.path().string();
    ASSERT_FALSE(scene.empty());
    const std::string text = ReadFileBytes(scene);
    const size_t camera = text.find("camera {");
    ASSERT_NE(camera, std::string::npos);
    const std::string cameraText = text.substr(camera, text.find("\n}", camera) - camera);
    EXPECT_EQ(cameraText.find("inf"), std::string::npos) << cameraText;
    EXPECT_EQ(cameraText.find("nan"), std::string::npos) << cameraText;
    const PovRenderResult render = RenderPovScene(scene, 32, 24);
    EXPECT_TRUE(render.ok) << render.log.substr(render.log.size() > 1500 ? render.log.size() - 1500 : 0);
}

// The stereo dialog on screen while its type and eye change elsewhere: a
// project open, a scene import, and the render dialog's eye copied at
// "ExportSnap". Its list showed the new type, but the rows stayed those of
// the old one (no eye row for a stereo type, no toe-in row for an eye).
TEST_F(FrameMainRenderSettings, TheStereoDialogShowsTheRowsOfEveryNewTypeAndEye)
{
    FrameMain_cls* frame = StartWithDialog();
    StereoGram_cls* stereo = frame->mpCStereoGram;
    stereo->mCStereogramType.mValue = 2;
    stereo->mCStereogramEye.mValue = 4;
    const std::string toeIn = mDir.file("toe-in.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(toeIn), true));
    stereo->mCStereogramType.mValue = 1;
    stereo->mCStereogramEye.mValue = 3;
    const std::string offAxis = mDir.file("off-axis.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(offAxis), true));
    stereo->SetToDefault();
    Menu(frame, 6092);
    StereoGramGUI_cls* dialog = stereo->mpCGUI;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 10000));
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNumMainParam;
    ASSERT_FALSE(Shown(form, dialog->mIdxEye));

    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, toeIn));
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(stereo->mCStereogramType.mValue, 2u);
    for (int row : {dialog->mIdxEye, dialog->mIdxToeIn, dialog->mIdxFocus, dialog->mIdxDistance, dialog->mIdxFlip})
        EXPECT_TRUE(Shown(form, row)) << "row " << row << " after the open";

    stereo->SetToDefault();
    stereo->UpdateItems(false);
    ASSERT_FALSE(Shown(form, dialog->mIdxEye));
    ImportByMenu(frame, 6008, offAxis);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(stereo->mCStereogramType.mValue, 1u);
    ASSERT_EQ(stereo->mCStereogramEye.mValue, 3u);
    EXPECT_TRUE(Shown(form, dialog->mIdxEye)) << "after the import";
    EXPECT_TRUE(Shown(form, dialog->mIdxFlip)) << "after the import";
    EXPECT_FALSE(Shown(form, dialog->mIdxToeIn)) << "after the import";

    // Toe-in with no parallax, then the render dialog's LEFT eye.
    Choose(form, 0, 2);
    Choose(form, dialog->mIdxEye, 0);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_FALSE(Shown(form, dialog->mIdxToeIn));
    PovRay_cls* pov = frame->mpCPovRay;
    pov->UpdateItems(true);
    pov->HideAndShow();
    ASSERT_TRUE(QueuedEventsHandled());
    Choose(pov->mCPovRender.mpCMNumPanel, pov->mCPovRender.mIdxStereoEye, 1);
    Press(pov->mpCPovRayGUI, PovRayGUI_cls::ID_EXPORT_SNAP);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(stereo->mCStereogramEye.mValue, 1u);
    EXPECT_TRUE(Shown(form, dialog->mIdxToeIn)) << "for the render dialog's eye";
    EXPECT_TRUE(Shown(form, dialog->mIdxDistance)) << "for the render dialog's eye";
}

// Focal blur "at the anchor" with the active camera path rendering focuses
// on that path's anchor as it stands at the scene time, as the scene file
// a render writes says; it stood at the origin whatever the path's anchor.
TEST_F(FrameMainRenderSettings, FocalBlurAtTheAnchorFocusesOnTheRenderingPathsAnchor)
{
    FrameMain_cls* frame = Start();
    PovRay_cls* pov = frame->mpCPovRay;
    CameraPath_cls* path = frame->mpCCameraPathCtrl->GetActivePath();
    const double anchor[3] = {1.0, 2.0, 3.0};
    path->mCAncPos.ExecCommandInitSet(anchor);
    Menu(frame, FrameMain_cls::ID_MENU_REFRESH);
    ASSERT_TRUE(WaitFor([path] { return std::fabs(path->mCurrentAnc[2] - 3.0) < 1e-9; }, 5000));
    pov->mCPovRender.mCPovRenderCamera.mValue = 0;
    pov->mCFocalBlur.mCFocalBlur.mValue = 1;
    pov->mCFocalBlur.mCFocusLocationType.mValue = 1;
    pov->mCWorkingDir.mStrValue = wxString::FromUTF8(mDir.path());
    MsgBoxRecorder boxes;
    ASSERT_TRUE(mpMain->OutputPovRayIO("blur", 0));
    const std::string scene = ReadFileBytes(mDir.file("blur.pov"));
    EXPECT_EQ(CameraLine(wxString::FromUTF8(scene), "focal_point"),
              "\tfocal_point <1.000000000000,2.000000000000,3.000000000000>");
    EXPECT_EQ(boxes.count(), 0u);
}

// ---- values from a project past the pages' ranges ----

namespace {

// The user brings the keyboard focus to every control of the form in turn
// (its page in front), and away again.
// The page in front in its notebook (a window outside one stands as it is).
bool SelectPageOf(wxWindow* page)
{
    if (auto* book = dynamic_cast<wxNotebook*>(page->GetParent())) {
        const int index = book->FindPage(page);
        if (index != wxNOT_FOUND)
            book->SetSelection(static_cast<size_t>(index));
    }
    return QueuedEventsHandled() && WaitFor([page] { return page->IsShownOnScreen(); }, 5000);
}

void PassFocusThrough(MultiNumericalInputsBase_cls* form, wxWindow* page, wxWindow* away)
{
    ASSERT_TRUE(SelectPageOf(page));
    for (int i = 0; i <= form->GetLastVCIndex(); ++i) {
        wxWindow* control = form->Item(i).GetPCtrlWindow();
        if (control == nullptr || !control->IsShownOnScreen() || !control->IsEnabled() || !control->AcceptsFocus())
            continue;
        control->SetFocus();
        EXPECT_TRUE(WaitFor([control] { return HasFocusIn(control); }, 5000)) << i;
    }
    away->SetFocus();
    ASSERT_TRUE(QueuedEventsHandled());
}

} // namespace

// Counts (the nearest count of 1 and 2 the page does not offer, stars past
// a thousand hundreds, a trace level past 128), levels, the quality, the size and the toe-in angle from a project,
// past what the pages offer: the renderer takes them, and the program takes
// them as they stand. The pages show what their controls can and give
// nothing back while the user only passes through them or applies; the
// scene and the .ini carry the values read, and the renderer draws them.
TEST_F(FrameMainRenderSettings, ProjectValuesPastThePagesRangesAreTakenAsTheyStand)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    StereoGram_cls* stereo = frame->mpCStereoGram;
    const std::string path = mDir.file("ranges.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));
    const struct Case {
        const char* key;
        const char* value;
        std::function<double()> read;
    } cases[] = {
        {"PovRadiosityCount=", "5000", [&] { return double(pov->mCRadiosity.mCRadiosityCount.mValue); }},
        {"PovPhotonsCount=", "3000", [&] { return double(pov->mCPhotons.mCPhotonsCount.mValue); }},
        {"PovPhotonsMaxTrace=", "12", [&] { return double(pov->mCPhotons.mCPhotonsMaxTrace.mValue); }},
        {"PovRadiosityNearestCount=", "1", [&] { return double(pov->mCRadiosity.mCRadiosityNearestCount.mValue); }},
        {"PovMaxTraceLevel=", "200", [&] { return double(pov->mCMaxTraceLevel.mValue); }},
        {"PovBGStarCount=", "1500", [&] { return double(pov->mCBG.mCStarCount.mValue); }},
        {"StereoGramToeInAngle=", "50", [&] { return stereo->mCToeInAngle.mValue; }},
        {"PovFocalBlurQuality=", "7", [&] { return double(pov->mCFocalBlur.mCFocalBlurQuality.mValue); }},
        {"PovCameraWidth=", "20", [&] { return double(pov->mCWidth.mValue); }},
        {"PovCameraHeight=", "9000", [&] { return double(pov->mCHeight.mValue); }},
        {"PovAntiAliasDepth=", "7", [&] { return double(pov->mCFormat.mCAntiAliasDepth.mValue); }},
    };
    std::vector<std::pair<std::string, std::string>> values = {
        {"PovRadiosityType=", "1"}, {"PovPhotonsType=", "1"}, {"PovFocalBlur=", "1"}, {"PovAntialias=", "1"},
        {"PovBGType=", "2"},        {"StereogramType=", "2"}, {"StereogramEye=", "1"}};
    for (const Case& c : cases)
        values.emplace_back(c.key, c.value);
    WriteFileBytes(path, WithKeyValues(ReadFileBytes(path), values));
    Menu(frame, 6092);
    StereoGramGUI_cls* stereoDialog = stereo->mpCGUI;
    ASSERT_NE(stereoDialog, nullptr);
    ASSERT_TRUE(WaitFor([stereoDialog] { return stereoDialog->IsShownOnScreen(); }, 10000));

    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, path));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
    for (const Case& c : cases)
        EXPECT_EQ(c.read(), std::atof(c.value)) << c.key << " as read";

    // The pages and the stereo dialog: the focus passes through every
    // field, and the render dialog's edits are applied.
    PovRayGUI_cls* gui = pov->mpCPovRayGUI;
    for (PovOptions_cls* section : std::initializer_list<PovOptions_cls*>{
             &pov->mCRadiosity, &pov->mCPhotons, &pov->mCFocalBlur, &pov->mCBG, &pov->mCFormat}) {
        ASSERT_NE(section->mpCMNumPanel, nullptr);
        PassFocusThrough(section->mpCMNumPanel, section->mpCMNumPanel, gui);
    }
    PassFocusThrough(stereoDialog->mpCMNumMainParam, stereoDialog->mpCMNumMainParam, stereoDialog);
    gui->Assign();
    ASSERT_TRUE(QueuedEventsHandled());
    for (const Case& c : cases)
        EXPECT_EQ(c.read(), std::atof(c.value)) << c.key << " after the focus passed and Apply";

    // The scene and the .ini written, rendered small.
    Menu(frame, 6071);
    const wxString stem = PovRay_cls::ExpandFilePattern(pov->GetFileStr(0, 0), pov->mSnapCounter);
    const std::string scene = ReadFileBytes(mDir.file(std::string(stem.utf8_str()) + ".pov"));
    const std::string ini = ReadFileBytes(mDir.file(std::string(stem.utf8_str()) + ".ini"));
    for (const char* line : {"\t\tcount 5000\n", "\t\tcount 3000000", "\t\tmax_trace_level 12", "\tblur_samples 392\n",
                             "\tvariance 1/10880\n", "\t\tnearest_count 1\n", "\tmax_trace_level 200\n", "#declare star_count = 150000;\n"})
        EXPECT_NE(scene.find(line), std::string::npos) << line;
    for (const char* line : {"width=20\n", "height=9000\n", "Antialias_Depth=7\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << ini;
    std::vector<std::string> command = pov->GetRenderCommand(stem + ".ini");
    command.push_back("+H12");
    command.push_back("-D");
    const Process_cls::Result_cls run = Process_cls::Run(command, mDir.path());
    EXPECT_EQ(run.mExitStatus, 0) << run.mStrOutput.substr(run.mStrOutput.size() > 1500 ? run.mStrOutput.size() - 1500 : 0);
    EXPECT_EQ(boxes.count(), 0u);

    // The quality field shows what it can; a value the user types there
    // is taken.
    MultiNumericalInputsPanel_cls* blurPage = pov->mCFocalBlur.mpCMNumPanel;
    auto* spin = dynamic_cast<AtoiSpinCtrl_cls*>(blurPage->Item(pov->mCFocalBlur.mIdxQuality + 2).GetPCtrlWindow());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetValue(), 5);
    ASSERT_TRUE(SelectPageOf(blurPage));
    spin->SetFocus();
    ASSERT_TRUE(WaitFor([spin] { return HasFocusIn(spin); }, 5000));
    spin->SetSelection(-1, -1);
    wxUIActionSimulator sim;
    sim.Text("3");
    ASSERT_TRUE(WaitFor([spin] { return spin->GetTextValue() == "3"; }, 5000)) << spin->GetTextValue();
    sim.Char(WXK_TAB);
    EXPECT_TRUE(WaitFor([pov] { return pov->mCFocalBlur.mCFocalBlurQuality.mValue == 3; }, 5000))
        << pov->mCFocalBlur.mCFocalBlurQuality.mValue;
}

// Settings the renderer stops on, typed into the advanced dialog or the
// radiosity page or read from a project: a gamma that is not above 0.001, a
// block size below 4, a pretrace start or end not within 0..1 or an end
// above the start, an error bound of 0 and a negative minimum reuse. The
// scene renders with the nearest ones the renderer takes.
TEST_F(FrameMainRenderSettings, SettingsTheRendererStopsOnRenderAsTheNearestItTakes)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovRayGUI_cls* gui = pov->mpCPovRayGUI;
    MultiNumericalInputs_cls* advanced = AdvancedForm(gui);
    ASSERT_NE(advanced, nullptr);
    PovRadiosity_cls& radiosity = pov->mCRadiosity;
    MultiNumericalInputsPanel_cls* page = radiosity.mpCMNumPanel;
    ASSERT_NE(page, nullptr);
    MsgBoxRecorder boxes;
    auto fresh = [&] {
        pov->SetToDefault();
        pov->mCWorkingDir.mStrValue = mDir.path();
        pov->mCFormat.mCWidth.mValue = 32;
        pov->mCFormat.mCHeight.mValue = 24;
        pov->mCFormat.mCImgSizeTemplate.mGeomIndex = 0;
        radiosity.mCRadiosityType.mValue = 1;
        pov->mCShowTweaks.mValue = 1;
        pov->UpdateItems(false);
        pov->HideAndShow();
    };
    auto renders = [&](const std::string& what) {
        SCOPED_TRACE(what);
        std::filesystem::remove(mDir.file("povsnap0000.png"));
        Menu(frame, 6071);
        const wxString stem = PovRay_cls::ExpandFilePattern(pov->GetFileStr(0, 0), pov->mSnapCounter);
        std::vector<std::string> command = pov->GetRenderCommand(stem + ".ini");
        command.push_back("-D");
        const Process_cls::Result_cls run = Process_cls::Run(command, mDir.path());
        const std::string& log = run.mStrOutput;
        EXPECT_EQ(run.mExitStatus, 0) << log.substr(log.size() > 1200 ? log.size() - 1200 : 0);
        EXPECT_TRUE(Exists("povsnap0000.png"));
    };

    // The advanced dialog: typed and taken with OK.
    const struct Typed {
        const char* what;
        int index;
        const char* text;
    } typedAdvanced[] = {
        {"display gamma 0", gui->mIdxAdvGamma + 1, "0"},
        {"file gamma -1", gui->mIdxAdvGamma + 2, "-1"},
        {"file gamma 1e6", gui->mIdxAdvGamma + 2, "1000000"},
        {"block size 2", gui->mIdxAdvThread + 2, "2"},
    };
    for (const Typed& c : typedAdvanced) {
        fresh();
        ModalDialogAnswerer answer([&](wxDialog&) {
            auto* field = dynamic_cast<wxTextCtrl*>(advanced->GetPCwxWindow(c.index));
            EXPECT_NE(field, nullptr) << c.what;
            if (field != nullptr)
                field->ChangeValue(c.text);
            Press(advanced->mpCButtonOK, advanced->mpCButtonOK->GetId());
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6070);
        ASSERT_EQ(answer.count(), 1);
        renders(c.what);
    }
    // The field goes no lower than the renderer's least block size.
    EXPECT_EQ(pov->mCRenderBlockSize.mValue, 4u);

    // The radiosity page: typed with the keyboard and left with Tab.
    const Typed typedRadiosity[] = {
        {"error bound 0", radiosity.mIdxError + 2, "0"},
        {"pretrace end 0", radiosity.mIdxTrace + 2, "0"},
        {"pretrace start 2", radiosity.mIdxTrace + 1, "2"},
        {"pretrace start below the end", radiosity.mIdxTrace + 1, "0.02"},
        {"minimum reuse -0.1", radiosity.mIdxMinimumReuse + 2, "-0.1"},
    };
    for (const Typed& c : typedRadiosity) {
        SCOPED_TRACE(c.what);
        fresh();
        ASSERT_TRUE(SelectPageOf(page));
        auto* field = dynamic_cast<wxTextCtrl*>(page->GetPCwxWindow(c.index));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(WaitFor([field] { return field->IsShownOnScreen(); }, 5000));
        field->SetFocus();
        ASSERT_TRUE(WaitFor([field] { return HasFocusIn(field); }, 5000));
        field->SelectAll();
        wxUIActionSimulator sim;
        sim.Text(c.text);
        ASSERT_TRUE(WaitFor([&] { return field->GetValue() == c.text; }, 5000)) << field->GetValue();
        sim.Char(WXK_TAB);
        ASSERT_TRUE(WaitFor([field] { return !HasFocusIn(field); }, 5000));
        ASSERT_TRUE(QueuedEventsHandled());
        renders(c.what);
    }
    EXPECT_FLOAT_EQ(radiosity.mCRadiosityMinimumReuse.mValue, -0.1f) << "the page's value as typed";

    // A project: its values are read as they stand and render.
    fresh();
    const std::string path = mDir.file("refused.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));
    WriteFileBytes(path, WithKeyValues(ReadFileBytes(path), {{"PovRadiosityType=", "2"},
                                                             {"PovDisplayGamma=", "0"},
                                                             {"PovFileGamma=", "-2"},
                                                             {"PovRadiosityError=", "0"},
                                                             {"PovRadiosityTraceStrat=", "1.5"},
                                                             {"PovRadiosityTraceEnd=", "0"},
                                                             {"PovRadiosityMinimumReuse=", "-1"}}));
    ASSERT_TRUE(OpenProjectByMenu(frame, path));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_FLOAT_EQ(pov->mCFileGamma.mValue, -2.0f);
    EXPECT_FLOAT_EQ(radiosity.mCRadiosityTraceStrat.mValue, 1.5f);
    pov->mCWorkingDir.mStrValue = mDir.path();
    renders("a project's values");
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
}
