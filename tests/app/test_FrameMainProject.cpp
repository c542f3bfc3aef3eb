// Projects and the configuration file: one writer and one reader, files
// replaced as a whole, nothing lost when a save or a read fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iterator>
#include <random>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/statusbr.h>

#include "ProgramFixture.h"
#include "app/clsControlPanel.h"
#include "harness/PermissionsApply.h"
#include "harness/PovRender.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsKeyFrame.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsUndoManager.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsHotSpots.h"
#include "boxtree/clsTreeBoxRule.h"
#include "povray/clsPovRay.h"
#include "volume/clsDF3.h"
#include "preview/clsCustomColor.h"
#include "preview/clsCustomColorGUI.h"
#include "preview/clsPreviewProperty.h"
#include "animation/clsStereoGram.h"
#include "primitives/clsLightSRC.h"
#include "filters/FilterUndo.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterWithSelect.h"
#include "objects/clsPovVolume.h"
#include "objects/clsPovIsosurface.h"
#include "surfaces/clsTexProperty.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsParametersPanelList.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsAtoiSpinCtrl.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetCommon.h"
#include "widgets/clswxColourDialogEX.h"
#include "widgets/clswxFileDialogEX.h"

namespace {

// Seeded damages read in CI (half projects, half configurations).
constexpr int kMutationRounds = 1000;

class ProjectFiles : public ProgramTest {
protected:
    // A key line of a saved project made one past what it may hold: the
    // line as saved, as edited, the note its listing ends with, and the
    // line a save writes after the open.
    struct HeldLine {
        const char *from, *to, *note, *saved;
    };
    // The program's project with the lines edited, opened by the menu: its
    // one box lists each edited line with its note. The box's text.
    wxString OpenWithHeldLines(FrameMain_cls* frame, const std::vector<HeldLine>& lines);
    // A save after the open writes the held values, not the edited ones.
    void ExpectSavedHeld(FrameMain_cls* frame, const std::vector<HeldLine>& lines);
    static void AddFilter(FrameMain_cls* frame, int slot, int type)
    {
        FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned int>(slot));
        GCUndoList.SetNewCommand(MakeFilterAddCommand(type, chain, -1, nullptr),
                                 new ComFilterParamRemove_cls(chain, chain->GetItemCount()));
        GCUndoList.ExecCurrent();
    }
    static std::vector<int> Types(FrameMain_cls* frame, int slot)
    {
        std::vector<int> types;
        for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned int>(slot))->GetList())
            types.push_back(item->mType);
        return types;
    }
    static void ReadColours(const std::wstring& block)
    {
        std::wistringstream in(block);
        std::wstring first;
        std::getline(in, first);
        GpCClrDialog->ReadStrLine(in, first);
    }
    static wxColour Custom(int i) { return GpCClrDialog->mpCDialog->GetColourData().GetCustomColour(i); }
    // A scene with something in every part that exists.
    void BuildScene(FrameMain_cls* frame)
    {
        AddFilter(frame, 0, kFilterBlurGauss);
        AddFilter(frame, 2, kFilterMorphOpenClose);
        AddFilter(frame, 2, kFilterBlurGauss);
        // A fog and a clip box aimed at the isosurface after them.
        AddFilter(frame, 1, kFilterFog);
        AddFilter(frame, 1, kFilterClipBox);
        AddFilter(frame, 1, kFilterIsosurface);
        const wxString iso = frame->mpCDF3SeqCtrl->GetPFilterCtrl(1)->GetPItem(2)->GetName();
        for (int index : {0, 1}) {
            auto* panel = dynamic_cast<FilterWithTargetGUI_cls*>(
                frame->mpCDF3SeqCtrl->GetPFilterCtrl(1)->GetPItem(index)->GetPFilterGUI());
            ASSERT_NE(panel, nullptr);
            panel->SetTargetLabelStr(iso);
        }
        ASSERT_TRUE(frame->mpCCameraPathCtrl->AddPath());
        ASSERT_TRUE(frame->mpCCameraPathCtrl->AddPath());
        mCameras = frame->mpCCameraPathCtrl->GetCameraNum();
        KeyFrame_cls key(6);
        const double box[6] = {-1, -2, -3, 1, 2, 3.25};
        key.Set(0.5, KeyFrame_cls::INTERP_LINEAR, box, nullptr, nullptr, false);
        mpMain->mpCBoxSize->ExecCommandSetKey(key);
        // Values whose tangents nine digits would not keep.
        const double odd[6] = {-1.0 / 3.0, -2.0 / 7.0, -3.1012405555, 1.0 / 7.0, 2.0 / 3.0, 3.0 + 1e-9};
        key.Set(0.7, KeyFrame_cls::INTERP_HERMITE_AUTO, odd, nullptr, nullptr, false);
        mpMain->mpCBoxSize->ExecCommandSetKey(key);
        std::wstring colours = L"---CustomColors\n";
        for (int i = 0; i < 16; ++i)
            colours += std::to_wstring(i * 16) + L" " + std::to_wstring(255 - i) + L" " + std::to_wstring(i) + L"\n";
        ReadColours(colours + L"---END\n");
        // Markers inside a value are no markers; the memo and the paths may
        // hold any character.
        frame->mCMemoString.mStrValue = wxString::FromUTF8("Mémo --END");
        frame->mCLastOpenedFileDF3.mStrValue = wxString::FromUTF8("/daten/grüße ---CustomColors --Fog.df3");
        frame->mCPreviewPanelType.mValue = 4;
        frame->mpCDF3SeqCtrl->SetActiveSlot(2);
        // Stereo settings, tree rules and a hot spot away from their
        // defaults.
        StereoGram_cls& stereo = *frame->mpCStereoGram;
        stereo.mCStereogramType.mValue = 2;
        stereo.mCStereogramEye.mValue = 4;
        stereo.mCToeInAngle.mValue = 1.5;
        const double eyes = 0.25;
        stereo.mCDistanceOfEyes.ExecCommandInitSet(&eyes);
        mpMain->mpCTreeBoxRule->mCDepthMax.mValue = 7;
        mpMain->mpCTreeBoxRule->mCFocusType.mValue = 2;
        HotSpotGUI_cls* spots = DrawingBlock_cls::msCHotSpot.GetPGUI();
        ASSERT_NE(spots, nullptr);
        ASSERT_TRUE(spots->AddItem());
        const double spot[5] = {0.25, 0.5, 0.75, 0.125, 3.0};
        spots->mVCParameters.back().ExecCommandInitSet(spot);
        ASSERT_TRUE(mpMain->mpCLightSRC->InsertLightProc(0));
        mpMain->mpCLightSRC->mVCLightParam.back().mCType.mValue = 1;
    }

    int mCameras = 0;
};

TEST_F(ProjectFiles, SaveOpenSaveGivesTheSameFileAndEachBlockLandsOnceInItsSlot)
{
    FrameMain_cls* frame = Start();
    BuildScene(frame);
    // The drawing box's switches and material.
    DrawingBlock_cls::msCRootBlock.mbUse8Tree = true;
    DrawingBlock_cls::msCRootBlock.mFracMin[2] = -0.5;
    DrawingBlock_cls::GetPTexture()->mCColorDiffuse.mValue = 0.625f;
    // What surrounds the scene.
    frame->mpCPovRay->mCBG.mCSkySphereType.mValue = 2;
    frame->mpCPovRay->mCBG.mCNebulaType.mValue = 15;
    frame->mpCPovRay->mCBG.mCBGColor1.mAValue[1] = 0.5f;
    const std::string first = mDir.file("projekt-ä.qvr");
    MsgBoxRecorder boxes;
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(first), true));
    const std::string text = ReadFileBytes(first);
    EXPECT_NE(text.find("DrawingBoxUse8TRee=1\nDrawingBoxUse8TReeForCopy=0\n"), std::string::npos);
    EXPECT_NE(text.find("DrawingBoxMinZ=-0.5\nDrawingBoxMaxZ=1\n--TextureForVolumeBox\nTexColorType=0\n"),
              std::string::npos);
    EXPECT_NE(text.find("TexColorDiffuse=0.625000\n"), std::string::npos);
    DrawingBlock_cls::msCRootBlock.mbUse8Tree = false;
    DrawingBlock_cls::msCRootBlock.mFracMin[2] = -1.0;
    DrawingBlock_cls::GetPTexture()->mCColorDiffuse.mValue = 0.8f;
    EXPECT_NE(text.find("\nPovSkySphereType=2\nPovBGColor0=0.000000 0.000000 0.000000\n"
                        "PovBGColor1=0.000000 0.500000 0.000000\nPovBGType=0\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nPovBGNebulaType=15\nPovBGNebulaDirection=0\n"), std::string::npos);
    EXPECT_NE(text.find("MainPreviewPanelType=4\n"), std::string::npos);
    EXPECT_NE(text.find("MainLastOpenedFileQVR=" + first + "\n"), std::string::npos);
    EXPECT_NE(text.find("MemoString=Mémo --END\n"), std::string::npos);
    EXPECT_NE(text.find("ActiveDataSlot=2\n"), std::string::npos);
    EXPECT_EQ(text.find("-ShortcutBegin"), std::string::npos);
    EXPECT_NE(text.find("---CustomColors\n0 255 0\n16 254 1\n"), std::string::npos);
    EXPECT_NE(text.find("\n--StereoGram\nParameter_DistanceOfEyes\n"), std::string::npos);
    EXPECT_NE(text.find("\nStereogramType=2\nStereogramEye=4\nStereoGramToeInAngle=1.5\n"), std::string::npos);
    EXPECT_NE(text.find("\nTreeDepthMax=7\n"), std::string::npos);
    const std::string iso = frame->mpCDF3SeqCtrl->GetPFilterCtrl(1)->GetPItem(2)->GetName().ToStdString();
    EXPECT_NE(text.find("\nFogTargetStr=" + iso + "\n"), std::string::npos) << iso;
    EXPECT_NE(text.find("\nClippingTargetStr=" + iso + "\n"), std::string::npos) << iso;
    // The blocks in their order: render settings, camera paths, anchor,
    // curves, slots, clock, tree, box, stereo, hot spots, lights,
    // parameters, views, preview settings, colours.
    auto firstLine = [](const wxString& block) {
        const std::string all(block.utf8_str());
        return "\n" + all.substr(0, all.find('\n') + 1);
    };
    const std::string order[] = {"\nWORKING_DIR=",
                                 "\n--CameraPath\n",
                                 "\n--AnchorPos\n",
                                 "\n--MultiParameter:",
                                 "\nDownSizeLayer=",
                                 firstLine(frame->GetTimeCtrl()->SerializeParam()),
                                 "\nTreeDepthMax=",
                                 "\n--TextureForVolumeBox\n",
                                 "\n--StereoGram\n",
                                 "\n--LightSource",
                                 "\nParameter_BoxSize\n",
                                 "\nParameter_BoxRotate\n",
                                 "\n--GLCanvas0",
                                 "\n--GLCanvas4",
                                 firstLine(DF3_cls::mspCProperty->SerializeConf()),
                                 "\n---CustomColors\n"};
    size_t previous = 0;
    for (const std::string& marker : order) {
        const size_t at = text.find(marker, previous);
        EXPECT_NE(at, std::string::npos) << marker;
        if (at != std::string::npos)
            previous = at;
    }

    Stop();
    frame = Start();
    int shown = 0;
    {
        ModalDialogAnswerer user(Choose(first, &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_OPEN);
    }
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(Types(frame, 0), (std::vector<int>{kFilterVolume, kFilterBlurGauss}));
    EXPECT_EQ(Types(frame, 1), (std::vector<int>{kFilterFog, kFilterClipBox, kFilterIsosurface}));
    EXPECT_EQ(Types(frame, 2), (std::vector<int>{kFilterMorphOpenClose, kFilterBlurGauss}));
    EXPECT_EQ(frame->mpCDF3SeqCtrl->GetActiveSlot(), 2);
    EXPECT_EQ(frame->mCMemoString.mStrValue, wxString::FromUTF8("Mémo --END"));
    EXPECT_EQ(frame->mCLastOpenedFileDF3.mStrValue, wxString::FromUTF8("/daten/grüße ---CustomColors --Fog.df3"));
    EXPECT_EQ(frame->mCPreviewPanelType.mValue, 4u);
    EXPECT_EQ(frame->mpCPovRay->mCBG.mCSkySphereType.mValue, 2u);
    EXPECT_EQ(frame->mpCPovRay->mCBG.mCNebulaType.mValue, 15u);
    EXPECT_FLOAT_EQ(frame->mpCPovRay->mCBG.mCBGColor1.mAValue[1], 0.5f);
    EXPECT_EQ(frame->mpCCameraPathCtrl->GetCameraNum(), mCameras);
    EXPECT_TRUE(DrawingBlock_cls::msCRootBlock.mbUse8Tree);
    EXPECT_EQ(DrawingBlock_cls::msCRootBlock.mFracMin[2], -0.5);
    EXPECT_FLOAT_EQ(DrawingBlock_cls::GetPTexture()->mCColorDiffuse.mValue, 0.625f);
    // The box keeps its start-up key at 0 and the keys set at 0.5 and 0.7.
    ASSERT_EQ(mpMain->mpCBoxSize->mVCKeyFrame.size(), 3u);
    EXPECT_DOUBLE_EQ(mpMain->mpCBoxSize->mVCKeyFrame[1].mpValue[5], 3.25);
    EXPECT_EQ(Custom(15), wxColour(240, 240, 15));
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8(first));
    EXPECT_TRUE(frame->mbProjectOpened);
    EXPECT_EQ(GCUndoList.GetUndoCommandType(1), 0);
    EXPECT_EQ(frame->mpCStereoGram->mCStereogramType.mValue, 2u);
    EXPECT_EQ(frame->mpCStereoGram->mCStereogramEye.mValue, 4u);
    EXPECT_DOUBLE_EQ(frame->mpCStereoGram->mCToeInAngle.mValue, 1.5);
    EXPECT_DOUBLE_EQ(frame->mpCStereoGram->mCDistanceOfEyes.GetPInterpolatedValue(0.0, 0.0)[0], 0.25);
    EXPECT_EQ(mpMain->mpCTreeBoxRule->mCDepthMax.mValue, 7);
    EXPECT_EQ(mpMain->mpCTreeBoxRule->GetFocusType(), 2u);
    HotSpotGUI_cls* spots = DrawingBlock_cls::msCHotSpot.GetPGUI();
    ASSERT_NE(spots, nullptr);
    ASSERT_EQ(spots->GetItemNum(), 1u);
    EXPECT_DOUBLE_EQ(spots->mVCParameters[0].GetPInterpolatedValue(0.0, 0.0)[4], 3.0);
    // The scene's light and the fresh scene's one.
    ASSERT_EQ(mpMain->mpCLightSRC->GetLightNum(), 2u);
    EXPECT_EQ(mpMain->mpCLightSRC->mVCLightParam.back().mCType.mValue, 1u);

    const std::string second = mDir.file("again.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(second), true));
    std::string again = ReadFileBytes(second);
    // Only the remembered project path differs: it names the file written.
    const std::string written = "MainLastOpenedFileQVR=" + second + "\n";
    const size_t at = again.find(written);
    ASSERT_NE(at, std::string::npos);
    again.replace(at, written.size(), "MainLastOpenedFileQVR=" + first + "\n");
    EXPECT_EQ(again, text);
    DrawingBlock_cls::msCRootBlock.mbUse8Tree = false;
    DrawingBlock_cls::msCRootBlock.mFracMin[2] = -1.0;
    DrawingBlock_cls::GetPTexture()->mCColorDiffuse.mValue = 0.8f;
}

// A project with one camera whose view 0 looks through camera 12, opened
// by the menu: the line is listed in the one box, the view keeps the mode it
// had and its list shows that mode, and the next save writes it.
TEST_F(ProjectFiles, AViewModeOfACameraTheProjectLacksIsListedAndTheViewKeepsItsMode)
{
    FrameMain_cls* frame = Start();
    const std::string base = mDir.file("base.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(base), true));
    std::string text = ReadFileBytes(base);
    ASSERT_NE(text.find("\nCameraNum=1\n"), std::string::npos);
    const std::string from = "\nPanel0DisplayMode=0\n";
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), "\nPanel0DisplayMode=20\n");
    const std::string project = mDir.file("cam12.qvr");
    WriteFileBytes(project, text);
    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    ASSERT_TRUE(QueuedEventsHandled());
    GLCanvasCtrl_cls* panel = frame->GetPCGLCanvas(0)->mpCGLCanvasCtrl;
    EXPECT_EQ(panel->GetDisplayMode(), 0);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find("Panel0DisplayMode=20 (read as 0)"), wxNOT_FOUND) << boxes.last().message;
    EXPECT_EQ(panel->mpCComboBox->GetValue(), panel->GetViewName(0));
    const std::string again = mDir.file("again.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(again), true));
    EXPECT_NE(ReadFileBytes(again).find("\nPanel0DisplayMode=0\n"), std::string::npos);
}

TEST_F(ProjectFiles, TheConfigurationHoldsNoSceneAndEndsWithTheKeys)
{
    FrameMain_cls* frame = Start();
    BuildScene(frame);
    ASSERT_TRUE(frame->SaveConfigure("BrantholmConfigure.txt", false));
    const std::string text = ReadFileBytes(mDir.file("BrantholmConfigure.txt"));
    for (const char* scene : {"\nActiveDataSlot=", "\n--BlurGauss\n", "\n--CameraPath\n", "\nParameter_BoxSize\n",
                              "\n--MultiParameter:", "\n--LightSource"})
        EXPECT_EQ(text.find(scene), std::string::npos) << scene;
    // Views, anchor and colours are the scene's (the remembered data path
    // holds "---CustomColors" as text, not as a line).
    for (const char* block : {"\n---CustomColors\n", "\n--GLCanvas", "\n--AnchorPos\n"})
        EXPECT_EQ(text.find(block), std::string::npos) << block;
    ASSERT_GT(text.size(), 13u);
    EXPECT_EQ(text.substr(text.size() - 13), "-ShortcutEnd\n");
    EXPECT_NE(text.find("\n-ShortcutBegin\n"), std::string::npos);
    EXPECT_TRUE(frame->mCLastOpenedFileQVR.mStrValue.empty());
}

TEST_F(ProjectFiles, CustomColoursAreTakenModulo256AndTheBlockNeverReadsPastItsEnd)
{
    Start();
    ReadColours(L"---CustomColors\n300 -1 256\n");
    EXPECT_EQ(Custom(0), wxColour(44, 255, 0));
    EXPECT_EQ(Custom(1), wxColour(0, 0, 0));

    // A block cut short by its end marker leaves the next lines to others.
    std::wistringstream in(L"---CustomColors\n1 2 3\n---END\nToolTip=0\n");
    std::wstring first;
    std::getline(in, first);
    GpCClrDialog->ReadStrLine(in, first);
    std::wstring next;
    ASSERT_TRUE(std::getline(in, next));
    EXPECT_EQ(next, L"ToolTip=0");
    EXPECT_EQ(Custom(0), wxColour(1, 2, 3));
}

TEST_F(ProjectFiles, AFailedSaveKeepsTheOldFileThePathAndTheTitle)
{
    FrameMain_cls* frame = Start();
    BuildScene(frame);
    const std::string folder = mDir.file("locked");
    std::filesystem::create_directory(folder);
    const std::string target = folder + "/old.qvr";
    WriteFileBytes(target, "MemoString=old project\n");
    frame->mCLastOpenedFileQVR.mStrValue = "/somewhere/before.qvr";
    frame->SetTitle("before");

    // Read-only for users; for root, whom permissions do not stop, the file
    // size limit makes the write itself fail.
    ::chmod(folder.c_str(), 0555);
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = 16;
    auto* oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    {
        MsgBoxRecorder boxes;
        EXPECT_FALSE(frame->SaveConfigure(wxString::FromUTF8(target), true));
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().message.StartsWith("File open fails\n")) << boxes.last().message;
        EXPECT_NE(boxes.last().message.Find(wxString::FromUTF8(target)), wxNOT_FOUND) << boxes.last().message;
        EXPECT_EQ(boxes.last().caption, wxString::FromUTF8(target));

        // Save As to the same place: the project stays where it was.
        int shown = 0;
        ModalDialogAnswerer user(Choose(target, &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(boxes.count(), 2u);
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    ::chmod(folder.c_str(), 0755);

    EXPECT_EQ(ReadFileBytes(target), "MemoString=old project\n");
    EXPECT_FALSE(TempFileLeftBeside(target));
    EXPECT_EQ(frame->mCLastOpenedFileQVR.mStrValue, "/somewhere/before.qvr");
    EXPECT_EQ(frame->GetTitle(), "before");
    EXPECT_FALSE(frame->mbProjectOpened);
}

// A file the user made read-only is kept, as a save that opens it for
// writing would be refused: the project saved over it with Save As, and the
// render script an animation export writes. Each is told in a box naming
// the file. (Root writes any file: the test gives up that right.)
TEST_F(ProjectFiles, AReadOnlyProjectOrRenderScriptIsKeptAndTheSaveTold)
{
    FrameMain_cls* frame = Start();
    frame->mpCPovRay->mCWorkingDir.mStrValue = mDir.path();
    const std::string project = mDir.file("mine.qvr");
    const std::string script = mDir.file("RenderAnim.sh");
    WriteFileBytes(project, "MemoString=mine\n");
    WriteFileBytes(script, "echo mine\n");
    ::chmod(project.c_str(), 0444);
    ::chmod(script.c_str(), 0555);
    frame->SetTitle("before");
    {
        const PermissionsApply asAnyUser;
        MsgBoxRecorder boxes;
        int shown = 0;
        {
            ModalDialogAnswerer user(Choose(project, &shown));
            Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
        }
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(shown, 1);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().message.StartsWith("File open fails\n")) << boxes.last().message;
        EXPECT_EQ(boxes.last().caption, wxString::FromUTF8(project));
        EXPECT_EQ(frame->GetTitle(), "before");

        boxes.clear();
        TimeCtrl_cls* time = frame->GetTimeCtrl();
        time->mCWorkAreaMin.mValue = 0;
        time->mCWorkAreaMax.mValue = 0;
        Menu(frame, 6072);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_GE(boxes.count(), 1u);
        EXPECT_NE(boxes.last().message.Find("RenderAnim.sh"), wxNOT_FOUND) << boxes.last().message;
    }
    ::chmod(project.c_str(), 0644);
    ::chmod(script.c_str(), 0755);
    EXPECT_EQ(ReadFileBytes(project), "MemoString=mine\n");
    EXPECT_EQ(ReadFileBytes(script), "echo mine\n");
    EXPECT_FALSE(TempFileLeftBeside(project));
}

// A save through a symbolic link writes the file it points to and keeps the
// link; a save that cannot replace the file whole (a file with two names, a
// folder in its place, a full or a read-only disk) is refused, keeps every
// file and says which file and why.
TEST_F(ProjectFiles, ASaveFollowsLinksAndAFailedOneKeepsEveryFileAndSaysWhy)
{
    FrameMain_cls* frame = Start();
    frame->mCMemoString.mStrValue = "new project";
    std::filesystem::create_directory(mDir.file("store"));
    const std::string real = mDir.file("store/real.qvr");
    const std::string link = mDir.file("linked.qvr");
    WriteFileBytes(real, "MemoString=old project\n");
    std::filesystem::create_symlink("store/real.qvr", link);
    {
        MsgBoxRecorder boxes;
        EXPECT_TRUE(frame->SaveConfigure(wxString::FromUTF8(link), true));
        EXPECT_EQ(boxes.count(), 0u);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(ReadFileBytes(real).find("MemoString=new project\n"), std::string::npos);
    EXPECT_EQ(frame->mCLastOpenedFileQVR.mStrValue, wxString::FromUTF8(link));
    EXPECT_FALSE(TempFileLeftBeside(real));
    EXPECT_FALSE(TempFileLeftBeside(link));

    SmallTmpfs disk(mDir.file("disk"), "size=64k");
    const struct Case {
        const char* name;
        std::string path;
        std::function<bool()> make; // false: the case cannot be laid out here
        const char* says;
        std::vector<std::string> keep; // files that keep the old project
    } cases[] = {
        {"two names", mDir.file("hard.qvr"),
         [&] {
             WriteFileBytes(mDir.file("hard.qvr"), "MemoString=old project\n");
             std::filesystem::create_hard_link(mDir.file("hard.qvr"), mDir.file("store/hard.qvr"));
             return true;
         },
         "The file has 2 names (hard links)", {mDir.file("hard.qvr"), mDir.file("store/hard.qvr")}},
        {"folder in its place", mDir.file("folder.qvr"),
         [&] { return std::filesystem::create_directory(mDir.file("folder.qvr")); }, "Is a directory", {}},
        {"full disk", mDir.file("disk/full.qvr"),
         [&] {
             if (!disk.Mounted())
                 return false;
             WriteFileBytes(mDir.file("disk/full.qvr"), "MemoString=old project\n");
             FILE* filler = std::fopen(mDir.file("disk/filler").c_str(), "wb");
             const std::string block(4096, 'f');
             while (filler != nullptr && std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
                    std::fflush(filler) == 0) {
             }
             if (filler != nullptr)
                 std::fclose(filler);
             return true;
         },
         "No space left on device", {mDir.file("disk/full.qvr")}},
        {"read-only disk", mDir.file("disk/full.qvr"), [&] { return disk.Mounted() && disk.MakeReadOnly(); },
         "Read-only file system", {mDir.file("disk/full.qvr")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.make()) {
            std::printf("skipped \"%s\": no small disk to fill (%s)\n", c.name, disk.Why().c_str());
            continue;
        }
        MsgBoxRecorder boxes;
        EXPECT_FALSE(frame->SaveConfigure(wxString::FromUTF8(c.path), true));
        ASSERT_EQ(boxes.count(), 1u);
        const wxString message = boxes.last().message;
        EXPECT_TRUE(message.StartsWith("File open fails\n")) << message;
        EXPECT_NE(message.Find("\n" + wxString::FromUTF8(c.path) + "\n"), wxNOT_FOUND) << message;
        EXPECT_NE(message.Find(c.says), wxNOT_FOUND) << message;
        EXPECT_EQ(boxes.last().caption, wxString::FromUTF8(c.path));
        for (const std::string& kept : c.keep)
            EXPECT_EQ(ReadFileBytes(kept), "MemoString=old project\n") << kept;
        EXPECT_FALSE(TempFileLeftBeside(c.path));
        EXPECT_EQ(frame->mCLastOpenedFileQVR.mStrValue, wxString::FromUTF8(link));
    }
}

TEST_F(ProjectFiles, SaveWithoutAProjectAsksForANameOnceThenWritesThere)
{
    FrameMain_cls* frame = Start();
    frame->mSaveMessageMs = 0;
    BuildScene(frame);
    const std::string target = mDir.file("named.qvr");
    int shown = 0;
    {
        ModalDialogAnswerer user(Choose(target, &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(GpCFileDialog->GetMessage(), "Select a file");
    ASSERT_TRUE(std::filesystem::exists(target));
    EXPECT_TRUE(frame->mbProjectOpened);
    EXPECT_EQ(frame->mCLastOpenedFileQVR.mStrValue, wxString::FromUTF8(target));
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8(target));

    std::filesystem::remove(target);
    {
        ModalDialogAnswerer user(Choose("", &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(std::filesystem::exists(target));
    // "Saving..." was shown and taken back.
    EXPECT_EQ(frame->mStatusPushCount[0], 0);
}

TEST_F(ProjectFiles, SaveAsProposesAProjectNameAndNeverWritesOverData)
{
    FrameMain_cls* frame = Start();
    frame->mSaveMessageMs = 0;
    std::string density = {0, 4, 0, 4, 0, 4};
    density += std::string(64, '\x40');
    const std::string data = mDir.file("func0000.df3");
    WriteFileBytes(data, density);
    MsgBoxRecorder boxes;
    int shown = 0;
    {
        ModalDialogAnswerer user(Choose(data, &shown));
        Menu(frame, 6001);
    }
    ASSERT_EQ(frame->mpCDF3SeqCtrl->GetPDF3Seq(0)->GetFileSequenceCount(), 1u);
    ASSERT_TRUE(frame->mCLastOpenedFileQVR.mStrValue.empty());

    // No project yet: the data's name with the project extension, in the
    // data's folder.
    {
        ModalDialogAnswerer user(Choose("", &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
    }
    EXPECT_EQ(GpCFileDialog->GetFileName(), "func0000.qvr");
    EXPECT_EQ(GpCFileDialog->GetDirectory(), wxString::FromUTF8(mDir.path()));

    // Save, then Replace over the density file: refused with a box that
    // names it.
    boxes.clear();
    {
        ModalDialogAnswerer user(Choose(data, &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
    }
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().message.Contains(wxString::FromUTF8(data))) << boxes.last().message;
    EXPECT_EQ(ReadFileBytes(data), density);
    EXPECT_FALSE(frame->mbProjectOpened);
    EXPECT_TRUE(frame->mCLastOpenedFileQVR.mStrValue.empty());

    // A text that is not a project is kept too; an empty file or a project
    // is replaced.
    const std::string scene = mDir.file("scene.qvr");
    WriteFileBytes(scene, "#include \"colors.inc\"\n");
    {
        ModalDialogAnswerer user(Choose(scene, &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
    }
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_EQ(ReadFileBytes(scene), "#include \"colors.inc\"\n");
    const std::string named = mDir.file("name.qvr");
    WriteFileBytes(named, "");
    {
        ModalDialogAnswerer user(Choose(named, &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
    }
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_TRUE(frame->mbProjectOpened);
    EXPECT_NE(ReadFileBytes(named).find("\nMainLastOpenedFileQVR="), std::string::npos);
    {
        ModalDialogAnswerer user(Choose(named, &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
    }
    EXPECT_EQ(boxes.count(), 2u);

    // With the project remembered its own name is proposed.
    {
        ModalDialogAnswerer user(Choose("", &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
    }
    EXPECT_EQ(GpCFileDialog->GetFileName(), "name.qvr");
    EXPECT_EQ(GpCFileDialog->GetDirectory(), wxString::FromUTF8(mDir.path()));
}

TEST_F(ProjectFiles, AnUnreadableProjectOrAFileThatIsNoneChangesNothing)
{
    FrameMain_cls* frame = Start();
    BuildScene(frame);
    frame->SetTitle("kept");
    const std::vector<int> slot2 = Types(frame, 2);
    const int undo = GCUndoList.GetUndoCommandType(1);
    const wxString remembered = frame->mCLastOpenedFileQVR.mStrValue;
    // Files that hold no key line: no project, though the last two end
    // with the project's end marker.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90wS\xde", 33);
    const std::pair<const char*, std::string> none[] = {
        {"empty.qvr", ""},
        {"end.qvr", "\n---END\n"},
        {"picture.qvr", png + "\n---END\n"},
        {"words.qvr", "no project here\n--CameraPath\n--END\n"},
    };
    std::vector<std::string> paths = {mDir.file("missing.qvr"), mDir.path()};
    for (const auto& [name, bytes] : none) {
        WriteFileBytes(mDir.file(name), bytes);
        paths.push_back(mDir.file(name));
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        MsgBoxRecorder boxes;
        EXPECT_FALSE(frame->OpenProjectMain(wxString::FromUTF8(path)));
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().message.Contains(wxString::FromUTF8(path)));
        // A file that cannot be read says why after the known words.
        if (path == mDir.file("missing.qvr")) {
            EXPECT_EQ(boxes.last().message, "Read Configure Fails\n" + path + "\nNo such file or directory");
        }
        if (path == mDir.path()) {
            EXPECT_EQ(boxes.last().message, "Read Configure Fails\n" + path + "\nIt is a folder, not a file.");
        }
        EXPECT_EQ(frame->mCLastOpenedFileQVR.mStrValue, remembered);
    }
    EXPECT_EQ(Types(frame, 2), slot2);
    EXPECT_EQ(frame->mpCCameraPathCtrl->GetCameraNum(), mCameras);
    EXPECT_EQ(frame->GetTitle(), "kept");
    EXPECT_FALSE(frame->mbProjectOpened);
    EXPECT_EQ(GCUndoList.GetUndoCommandType(1), undo);
}

// A project file cut short is read as far as it is whole and told; a
// plain save then asks for a name, so the damaged file is only replaced
// when the user chooses it, and after that the chosen file is the project.
TEST_F(ProjectFiles, ACutShortProjectIsOnlyReplacedUnderANameTheUserChooses)
{
    FrameMain_cls* frame = Start();
    BuildScene(frame);
    const std::string whole = mDir.file("whole.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(whole), true));
    const std::string text = ReadFileBytes(whole);
    const std::string cut = mDir.file("cut.qvr");
    WriteFileBytes(cut, text.substr(0, text.size() / 2));
    const std::string bytes = ReadFileBytes(cut);
    MsgBoxRecorder boxes;
    ASSERT_TRUE(frame->OpenProjectMain(wxString::FromUTF8(cut)));
    ASSERT_GE(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().message.Contains("cut short")) << boxes.last().message;
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8(cut));
    {
        ModalDialogAnswerer user([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE);
        EXPECT_EQ(user.count(), 1) << "Save did not ask for a name";
    }
    EXPECT_EQ(ReadFileBytes(cut), bytes);
    const std::string chosen = mDir.file("chosen.qvr");
    {
        int shown = 0;
        ModalDialogAnswerer user(Choose(chosen, &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE);
        EXPECT_EQ(shown, 1);
    }
    EXPECT_EQ(ReadFileBytes(cut), bytes);
    ASSERT_TRUE(std::filesystem::exists(chosen));
    std::filesystem::remove(chosen);
    {
        ModalDialogAnswerer user([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE);
        EXPECT_EQ(user.count(), 0) << "a save to the chosen name asked again";
    }
    EXPECT_TRUE(std::filesystem::exists(chosen));
    EXPECT_EQ(ReadFileBytes(cut), bytes);
}

TEST_F(ProjectFiles, TheLayoutIsSavedAndStatusTextsKeepTheirFirstTime)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6087); // "4 panelsB"
    EXPECT_EQ(frame->mCPreviewPanelType.mValue, 4u);
    ASSERT_TRUE(frame->SaveConfigure("BrantholmConfigure.txt", false));
    EXPECT_NE(ReadFileBytes(mDir.file("BrantholmConfigure.txt")).find("MainPreviewPanelType=4\n"), std::string::npos);

    static std::time_t now = 0;
    FrameMain_cls::mspStatusClock = [] { return now; };
    std::tm at {};
    at.tm_year = 126;
    at.tm_mon = 0;
    at.tm_mday = 5;
    at.tm_hour = 9;
    at.tm_min = 5;
    at.tm_sec = 7;
    at.tm_isdst = -1;
    now = std::mktime(&at);
    wxStatusBar* bar = frame->GetStatusBar();
    frame->PushStatusTextMain("Open file /a/b.df3", 0);
    EXPECT_EQ(bar->GetStatusText(0), " 09:05:07 Open file /a/b.df3");
    now += 70;
    frame->PushStatusTextMain("Open file /a/b.df3", 0);
    EXPECT_EQ(bar->GetStatusText(0), " 09:05:07 Open file /a/b.df3");
    frame->PushStatusTextMain("Open file /a/c.df3", 0);
    EXPECT_EQ(bar->GetStatusText(0), " 09:06:17 Open file /a/c.df3");
    frame->PopStatusTextMain(0);
    EXPECT_EQ(bar->GetStatusText(0), "Powered by wxWidgets");
    // Field 2 comes back to its start-up text the same way, after one
    // message or after several that replaced each other (field 1 names the
    // active file at every refresh).
    frame->PushStatusTextMain("first", 2);
    frame->PushStatusTextMain("second", 2);
    EXPECT_EQ(bar->GetStatusText(2), " second");
    frame->PopStatusTextMain(2);
    EXPECT_EQ(bar->GetStatusText(2), "field_2");
    frame->PopStatusTextMain(2);
    EXPECT_EQ(bar->GetStatusText(2), "field_2");
    FrameMain_cls::mspStatusClock = nullptr;
}

} // namespace

namespace {

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// One seeded damage of a saved file: flipped bytes, a cut, lines doubled,
// dropped or swapped, numbers made huge, negative or not a number.
std::string Mutate(const std::string& text, std::mt19937& random)
{
    auto pick = [&random](size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::string out = text;
    std::vector<std::string> lines = SplitLines(text);
    switch (pick(7)) {
    case 0: // flipped bytes
        for (size_t i = 0, n = 1 + pick(4); i < n && !out.empty(); ++i)
            out[pick(out.size())] ^= static_cast<char>(1u << pick(8));
        return out;
    case 1: // cut short
        return out.substr(0, pick(out.size() + 1));
    case 2: { // a line doubled
        const size_t i = pick(lines.size());
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), lines[i]);
        return JoinLines(lines);
    }
    case 3: // a line dropped
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(pick(lines.size())));
        return JoinLines(lines);
    case 4: // two lines swapped
        std::swap(lines[pick(lines.size())], lines[pick(lines.size())]);
        return JoinLines(lines);
    default: { // a number replaced
        static const char* const kNumbers[] = {"99999999999999999999", "4294967296", "-1", "-2147483649", "nan",
                                               "-nan", "inf", "1e308", "-1e308", "0", "2147483647"};
        for (int attempt = 0; attempt < 20; ++attempt) {
            std::string& line = lines[pick(lines.size())];
            const size_t digit = line.find_first_of("0123456789");
            if (digit == std::string::npos)
                continue;
            size_t end = line.find_first_not_of("0123456789.-e", digit);
            if (end == std::string::npos)
                end = line.size();
            line.replace(digit, end - digit, kNumbers[pick(std::size(kNumbers))]);
            break;
        }
        return JoinLines(lines);
    }
    }
}

} // namespace

TEST_F(ProjectFiles, DamagedProjectsAndConfigurationsAreReadWithoutHarm)
{
    FrameMain_cls* frame = Start();
    BuildScene(frame);
    const std::string project = mDir.file("good.qvr");
    const std::string configuration = mDir.file("good.txt");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(configuration), false));
    const std::string texts[2] = {ReadFileBytes(project), ReadFileBytes(configuration)};
    const std::string damaged = mDir.file("damaged.qvr");

    // Every box the reading shows goes through the seam: a real one would
    // stop the test here.
    MsgBoxRecorder boxes;
    std::mt19937 random(20261213);
    const int rounds = kMutationRounds;
    for (int round = 0; round < rounds; ++round) {
        const bool isProject = round % 2 == 0;
        const std::string text = Mutate(texts[isProject ? 0 : 1], random);
        WriteFileBytes(damaged, text);
        SCOPED_TRACE(round);
        const size_t before = boxes.count();
        if (isProject) {
            // A project the program refuses says so.
            if (!frame->OpenProjectMain(wxString::FromUTF8(damaged))) {
                EXPECT_GT(boxes.count(), before);
            }
        } else {
            EXPECT_TRUE(frame->ReadConfigure(wxString::FromUTF8(damaged)));
        }
        if (::testing::Test::HasFatalFailure())
            return;
    }

    // Damages the readers must refuse, each reported through the seam with
    // what was refused.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = texts[0];
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    const size_t boxBlock = texts[0].find("\nParameter_BoxSize\n");
    ASSERT_NE(boxBlock, std::string::npos);
    const size_t countAt = texts[0].find("\nitemnum ", boxBlock);
    ASSERT_NE(countAt, std::string::npos);
    const std::string countLine = texts[0].substr(countAt, texts[0].find('\n', countAt + 1) - countAt);
    const struct Refusal {
        std::string text; // empty: a folder in the file's place
        const char* says;
    } refusals[] = {
        {std::string(), "Read Configure Fails"},
        {replaced("\nParameter_BoxSize\ndimension 6", "\nParameter_BoxSize\ndimension 5"), "were not read"},
        {replaced(countLine, "\nitemnum 40"), "were refused"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.says);
        std::filesystem::remove_all(damaged);
        if (refusal.text.empty())
            std::filesystem::create_directory(damaged);
        else
            WriteFileBytes(damaged, refusal.text);
        const size_t before = boxes.count();
        frame->OpenProjectMain(wxString::FromUTF8(damaged));
        ASSERT_GT(boxes.count(), before);
        EXPECT_NE(boxes.last().message.Find(refusal.says), wxNOT_FOUND) << boxes.last().message;
    }
    std::filesystem::remove_all(damaged);
    // The program still works: the good project reads as it was written.
    boxes.clear();
    ASSERT_TRUE(frame->OpenProjectMain(wxString::FromUTF8(project)));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(Types(frame, 2), (std::vector<int>{kFilterMorphOpenClose, kFilterBlurGauss}));
}

namespace {

// The check boxes of a window and the texts beside them, in creation order.
void CheckBoxLabels(wxWindow* window, std::vector<wxString>& labels, int& boxes)
{
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<wxCheckBox*>(child) != nullptr)
            ++boxes;
        else if (auto* text = dynamic_cast<wxStaticText*>(child))
            labels.push_back(text->GetLabel());
        CheckBoxLabels(child, labels, boxes);
    }
}

} // namespace

// The renderer is a program of the user's: a project from elsewhere that
// names another one (or another working folder) is asked about once, after
// the open command returned, and whatever the answer its values never reach
// the configuration.
TEST_F(ProjectFiles, AProjectNamingAnotherRendererIsAskedAboutAndNeverReachesTheConfiguration)
{
    FrameMain_cls* frame = Start();
    PovRay_cls* pov = frame->mpCPovRay;
    const wxString mine = pov->mCPovRayPath.mStrValue;
    const wxString myDir = pov->mCWorkingDir.mStrValue;
    const std::string same = mDir.file("same.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(same), true));
    const wxString planted = wxString::FromUTF8(mDir.file("planted/povray"));
    const wxString elsewhere = wxString::FromUTF8(mDir.file("elsewhere"));
    pov->mCPovRayPath.mStrValue = planted;
    pov->mCWorkingDir.mStrValue = elsewhere;
    const std::string other = mDir.file("other.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(other), true));
    pov->mCPovRayPath.mStrValue = mine;
    pov->mCWorkingDir.mStrValue = myDir;

    MsgBoxRecorder boxes;
    auto open = [&](const std::string& path) {
        int shown = 0;
        ModalDialogAnswerer user(Choose(path, &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_OPEN);
        EXPECT_EQ(shown, 1);
    };
    // No: the project opens, the user's renderer and folder stay.
    boxes.Answer(wxID_NO);
    open(other);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() == 1u; }, 5000));
    const wxString question = boxes.last().message;
    EXPECT_EQ(boxes.last().caption, "Query");
    EXPECT_TRUE(question.Contains(wxString::FromUTF8(other)));
    EXPECT_TRUE(question.Contains("Renderer: " + planted + "\n(yours: " + mine + ")"));
    EXPECT_TRUE(question.Contains("Working folder: " + elsewhere + "\n(yours: " + myDir + ")"));
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8(other));
    EXPECT_EQ(pov->mCPovRayPath.mStrValue, mine);
    EXPECT_EQ(pov->mCWorkingDir.mStrValue, myDir);
    EXPECT_EQ(pov->GetRenderCommand("x.ini")[4], std::string(mine.utf8_str()));
    // Asked once: nothing more comes.
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(boxes.count(), 1u);

    // A project naming what is in use asks nothing.
    open(same);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8(same));
    EXPECT_EQ(boxes.count(), 1u);

    // Yes: the project's renderer runs in this session ...
    boxes.Answer(wxID_YES);
    open(other);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() == 2u; }, 5000));
    EXPECT_EQ(pov->mCPovRayPath.mStrValue, planted);
    EXPECT_EQ(pov->mCWorkingDir.mStrValue, elsewhere);
    EXPECT_EQ(pov->GetRenderCommand("x.ini")[4], std::string(planted.utf8_str()));
    // ... and the project saved again keeps it, but Quit writes the user's
    // own values into the configuration.
    const std::string again = mDir.file("again.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(again), true));
    EXPECT_NE(ReadFileBytes(again).find("POVRAY_PATH=" + std::string(planted.utf8_str()) + "\n"), std::string::npos);
    boxes.Answer(wxID_YES);
    Menu(frame, FrameMain_cls::ID_MENU_QUIT);
    EXPECT_TRUE(WaitClosed());
    const std::string config = ReadFileBytes(mDir.file("BrantholmConfigure.txt"));
    EXPECT_NE(config.find("POVRAY_PATH=" + std::string(mine.utf8_str()) + "\n"), std::string::npos) << config;
    EXPECT_NE(config.find("WORKING_DIR=" + std::string(myDir.utf8_str()) + "\n"), std::string::npos);
    EXPECT_EQ(config.find(std::string(planted.utf8_str())), std::string::npos);
    EXPECT_EQ(config.find(std::string(elsewhere.utf8_str())), std::string::npos);
}

TEST_F(ProjectFiles, ImportPresetsTheGatesAndTakesOnlyTheChosenParts)
{
    FrameMain_cls* frame = Start();
    BuildScene(frame);
    const std::string source = mDir.file("source.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(source), true));
    // The scene the import goes into: other filters, one camera path.
    Stop();
    frame = Start();
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    AddFilter(frame, 1, kFilterInvDiffuse);
    ASSERT_TRUE(frame->mpCCameraPathCtrl->AddPath());
    const int paths = frame->mpCCameraPathCtrl->GetCameraNum();
    ImportList_cls& gates = mpMain->mCImportList;

    struct Seen {
        std::vector<bool> values;
        std::vector<wxString> labels;
        int boxes = 0;
    };
    auto gateValues = [&gates] {
        std::vector<bool> values;
        for (ConfItem_cls* item : gates.mCConfItemList.mVpItem)
            values.push_back(static_cast<ConfItemBOOL_cls*>(item)->mValue);
        return values;
    };
    // 6008: scene parts on, data parts off. Cancel in the dialog: nothing.
    Seen seen;
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            seen.values = gateValues();
            CheckBoxLabels(&dialog, seen.labels, seen.boxes);
            return static_cast<int>(wxID_CANCEL);
        });
        Menu(frame, 6008);
        EXPECT_EQ(user.count(), 1);
    }
    EXPECT_EQ(seen.values, (std::vector<bool>{true, true, true, true, true, true, true, false, false, false, false}));
    EXPECT_EQ(seen.boxes, 10);
    EXPECT_EQ(seen.labels, (std::vector<wxString>{"Path Line", "Stereo", "Hot Spot", "Light", "Box Size", "Scene Info",
                                                  "DF3Info", "PovRay Info", "Filters Info", "Custom Color"}));
    EXPECT_EQ(frame->mpCCameraPathCtrl->GetCameraNum(), paths);

    const wxString boxBefore = mpMain->mpCBoxSize->Serialize();
    // 6009 with only the render settings left on: lights, paths, data and
    // filters stay as they are.
    int dialogs = 0;
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            if (++dialogs == 1) {
                seen.values = gateValues();
                gates.mCDF3Seq.mValue = gates.mCFilters.mValue = gates.mCCustomColor.mValue = false;
                return static_cast<int>(wxID_OK);
            }
            static_cast<wxFileDialog&>(dialog).SetPath(wxString::FromUTF8(source));
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6009);
    }
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(seen.values, (std::vector<bool>{false, false, false, false, false, false, false, true, true, true, true}));
    EXPECT_EQ(Types(frame, 1), std::vector<int>{kFilterInvDiffuse});
    EXPECT_EQ(Types(frame, 2), std::vector<int>{});
    EXPECT_EQ(frame->mpCCameraPathCtrl->GetCameraNum(), paths);
    EXPECT_EQ(mpMain->mpCBoxSize->Serialize(), boxBefore);
    // The fresh scene's one light, not the source's.
    EXPECT_EQ(mpMain->mpCLightSRC->GetLightNum(), 1u);
    EXPECT_EQ(frame->mpCStereoGram->mCStereogramType.mValue, 0u);
    EXPECT_EQ(mpMain->mpCTreeBoxRule->mCDepthMax.mValue, 3);

    // The filters gate: the blocks of every slot land in the active one.
    dialogs = 0;
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            if (++dialogs == 1)
                return static_cast<int>(wxID_OK);
            static_cast<wxFileDialog&>(dialog).SetPath(wxString::FromUTF8(source));
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6009);
    }
    EXPECT_EQ(Types(frame, 1), (std::vector<int>{kFilterInvDiffuse, kFilterVolume, kFilterBlurGauss, kFilterFog,
                                                 kFilterClipBox, kFilterIsosurface, kFilterMorphOpenClose,
                                                 kFilterBlurGauss}));
    EXPECT_EQ(Types(frame, 2), std::vector<int>{});
    EXPECT_EQ(frame->mpCDF3SeqCtrl->GetActiveSlot(), 1);
    EXPECT_EQ(frame->mpCCameraPathCtrl->GetCameraNum(), paths);
}

// The "Custom Color" dialog open while a project is opened, or its curves
// imported: the dialog shows the curve read (its keys, the colour under the
// index and that colour in its rows), so the next edit of one row changes
// that value only and keeps the others of the key read.
TEST_F(ProjectFiles, CurvesReadWhileTheColourDialogShowsAreShownInIt)
{
    FrameMain_cls* frame = Start();
    CustomColor_cls* colours = mpMain->mpCCustomColor;
    Menu(frame, 6094); // Custom Color
    CustomColorGUI_cls* gui = colours->mpCGUI;
    ASSERT_NE(gui, nullptr);
    ASSERT_TRUE(WaitFor([gui] { return gui->IsShownOnScreen(); }));
    auto marks = [gui] { return gui->mpCGraph->mVVKeyPoint.empty() ? 0u : gui->mpCGraph->mVVKeyPoint[0].size(); };
    auto keys = [colours] { return colours->GetPActiveItem()->mVCKeyFrame.size(); };
    // "Optical": seven keys, the first (0.03, 0, 0.07) at position 0.
    colours->SetColorTemplate(6);
    const std::string project = mDir.file("optical.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));

    const struct {
        const char* how;
        std::function<void()> read;
    } kReads[] = {
        {"open", [&] { ASSERT_TRUE(OpenProjectByMenu(frame, project)); }},
        {"import of the custom colours only",
         [&] {
             ImportList_cls& gates = mpMain->mCImportList;
             int dialogs = 0;
             ModalDialogAnswerer user([&](wxDialog& dialog) {
                 if (++dialogs == 1) {
                     for (ConfItem_cls* gate : gates.mCConfItemList.mVpItem)
                         static_cast<ConfItemBOOL_cls*>(gate)->mValue = gate == &gates.mCCustomColor;
                     return static_cast<int>(wxID_OK);
                 }
                 static_cast<wxFileDialog&>(dialog).SetPath(wxString::FromUTF8(project));
                 return static_cast<int>(wxID_OK);
             });
             Menu(frame, 6009);
             EXPECT_EQ(dialogs, 2);
             ASSERT_TRUE(QueuedEventsHandled());
         }},
    };
    for (const auto& read : kReads) {
        SCOPED_TRACE(read.how);
        // "Black White": two keys, black at position 0.
        colours->SetColorTemplate(4);
        colours->mCurrentIndex = 0;
        gui->UpdateValues(false);
        ASSERT_EQ(marks(), 2u);
        ASSERT_EQ(colours->mAEditColor[2], 0);

        read.read();
        ASSERT_EQ(colours->GetItemNum(), 1u);
        ASSERT_EQ(keys(), 7u);
        EXPECT_EQ(marks(), 7u) << "the plot shows the keys of the curve before";
        EXPECT_EQ(gui->mpCButtonColor->GetBackgroundColour(), wxColour(7, 0, 17))
            << gui->mpCButtonColor->GetBackgroundColour().GetAsString();
        auto* blue = dynamic_cast<AtoiSpinCtrl_cls*>(gui->mpCMNumParam->GetPCwxWindow(gui->mARGBRow[2] + 2));
        ASSERT_NE(blue, nullptr);
        EXPECT_EQ(blue->GetValue(), 17);

        // The user types 100 into "R".
        auto* red = dynamic_cast<AtoiSpinCtrl_cls*>(gui->mpCMNumParam->GetPCwxWindow(gui->mARGBRow[0] + 2));
        ASSERT_NE(red, nullptr);
        red->SetValueInt(100);
        gui->mpCMNumParam->AssignBase(gui->mARGBRow[0] + 2);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(keys(), 7u);
        const double* key = colours->GetPActiveItem()->GetPKeyFrameValue(0);
        EXPECT_DOUBLE_EQ(key[0], 100 / 255.0);
        EXPECT_DOUBLE_EQ(key[1], 0.0);
        EXPECT_NEAR(key[2], 0.07, 1.0 / 255.0) << "the key took the blue of the curve before";
    }
}

namespace {
// Opens the project text through the menu and waits until the window is
// settled; the seconds it took.
double OpenAndSettle(const ModalSeam_cls::DialogHandler& choose, FrameMain_cls* frame)
{
    const auto start = std::chrono::steady_clock::now();
    {
        ModalDialogAnswerer user(choose);
        wxCommandEvent event(wxEVT_MENU, FrameMain_cls::ID_MENU_PROJECT_OPEN);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    EXPECT_TRUE(WaitFor([] { return !GbGLLockForLoading && !wxTheApp->HasPendingEvents(); }, 600000));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

TEST_F(ProjectFiles, ALongMemoWithoutBlanksOpensInTimeThatGrowsWithItsLength)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    const std::string base = mDir.file("base.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(base), true));
    const std::string text = ReadFileBytes(base);
    // View 0 shows the memo: a run of letters with no place to break.
    auto project = [&](size_t length) {
        std::string t = text;
        const size_t mode = t.find("Panel0DisplayMode=");
        t.replace(mode, t.find('\n', mode) - mode, "Panel0DisplayMode=7");
        const size_t memo = t.find("MemoString=");
        std::string run(length, 'x');
        for (size_t i = 0; i < length; ++i)
            run[i] = static_cast<char>('a' + i % 26);
        t.replace(memo, t.find('\n', memo) - memo, "MemoString=" + run);
        const std::string path = mDir.file("memo" + std::to_string(length) + ".qvr");
        WriteFileBytes(path, t);
        return path;
    };
    const std::string shortMemo = project(5000), longMemo = project(50000);
    int shown = 0;
    const double shortTime = OpenAndSettle(Choose(shortMemo, &shown), frame);
    EXPECT_EQ(frame->mCMemoString.mStrValue.length(), 5000u);
    const double longTime = OpenAndSettle(Choose(longMemo, &shown), frame);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(frame->mCMemoString.mStrValue.length(), 50000u);
    // Ten times the text takes at most ten times as long (a layout that
    // grows with the square took about a hundred times).
    EXPECT_LE(longTime, 10.0 * shortTime) << shortTime << " s, then " << longTime << " s";
    EXPECT_EQ(boxes.count(), 0u);
}

// The memo is the user's free text: the keys and block markers it names
// are neither settings nor blocks. Each project comes back as it was saved,
// with no box, and saved again it is the same text; the configuration Quit
// writes with such a memo is read at the next start without a box too.
TEST_F(ProjectFiles, AMemoNamingSettingsOrBlocksIsTheMemoOnly)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    // Four views: a view block read out of the memo's line would lose them.
    Menu(frame, 6086);
    ASSERT_EQ(frame->mCPreviewPanelType.mValue, 3u);
    const unsigned memory = frame->mpCDF3SeqCtrl->mCCritTexMemoryMB.mValue;
    const wxString exported = frame->mCLastExportFileDF3.mStrValue;
    const char* const memos[] = {
        "DF3CritTexMemoryMB=50 works",    "set DF3SequenceAppendType=1 first", "MainLastExportFileDF3=/tmp/elsewhere.df3",
        "try MainPreviewPanelType=0 later", "--GLCanvas1 is the top view",     "note --AnchorPos",
        "see --CameraPath",                "ToolTip=0 and more",
    };
    const std::string first = mDir.file("first.qvr"), again = mDir.file("again.qvr");
    for (const char* memo : memos) {
        SCOPED_TRACE(memo);
        frame->mCMemoString.mStrValue = memo;
        int shown = 0;
        {
            ModalDialogAnswerer user(Choose(first, &shown));
            Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
        }
        ASSERT_TRUE(OpenProjectByMenu(frame, first));
        EXPECT_EQ(frame->mCMemoString.mStrValue, memo);
        EXPECT_EQ(frame->mCPreviewPanelType.mValue, 3u);
        EXPECT_EQ(frame->mpCDF3SeqCtrl->mCCritTexMemoryMB.mValue, memory);
        EXPECT_EQ(frame->mCLastExportFileDF3.mStrValue, exported);
        EXPECT_TRUE(mpMain->mCToolTip.mValue);
        {
            ModalDialogAnswerer user(Choose(again, &shown));
            Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
        }
        EXPECT_EQ(shown, 2);
        const std::string saved = ReadFileBytes(first), resaved = RememberedAs(ReadFileBytes(again), again, first);
        size_t same = 0;
        while (same < saved.size() && same < resaved.size() && saved[same] == resaved[same])
            ++same;
        const size_t line = saved.rfind('\n', same) == std::string::npos ? 0 : saved.rfind('\n', same) + 1;
        EXPECT_TRUE(saved == resaved) << "first saved as \"" << saved.substr(line, 60) << "\", then \""
                                      << resaved.substr(line, 60) << "\"";
        EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
        boxes.clear();
    }
    boxes.Answer(wxID_YES);
    Menu(frame, FrameMain_cls::ID_MENU_QUIT);
    ASSERT_TRUE(WaitClosed());
    Stop();
    boxes.clear();
    frame = Start();
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(frame->mCMemoString.mStrValue, "ToolTip=0 and more");
    EXPECT_TRUE(mpMain->mCToolTip.mValue);
    EXPECT_EQ(frame->mCPreviewPanelType.mValue, 3u);
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
}

// A path is a name: a working folder, a renderer or a data file whose name
// holds other settings' keys, kept in a project or in the configuration,
// changes none of those settings when it is read again.
TEST_F(ProjectFiles, PathsNamingSettingsAreThosePathsOnly)
{
    FrameMain_cls* frame = Start();
    PovRay_cls* pov = frame->mpCPovRay;
    MsgBoxRecorder boxes;
    // Four views.
    Menu(frame, 6086);
    ASSERT_EQ(frame->mCPreviewPanelType.mValue, 3u);
    const unsigned memory = frame->mpCDF3SeqCtrl->mCCritTexMemoryMB.mValue;
    const wxString exported = frame->mCLastExportFileDF3.mStrValue;
    auto expectOthersKept = [&] {
        EXPECT_EQ(std::string(pov->mCAnimFile.mStrValue.utf8_str()), "povanim%04d");
        EXPECT_EQ(std::string(pov->mCSnapFile.mStrValue.utf8_str()), "povsnap%04d");
        EXPECT_EQ(frame->mCPreviewPanelType.mValue, 3u);
        EXPECT_EQ(frame->mpCDF3SeqCtrl->mCCritTexMemoryMB.mValue, memory);
        EXPECT_EQ(std::string(frame->mCLastExportFileDF3.mStrValue.utf8_str()), std::string(exported.utf8_str()));
        EXPECT_TRUE(mpMain->mCToolTip.mValue);
    };
    const char* const names[] = {
        "x POV_ANIM_FILE=zz%02d",
        "x POV_SNAP_FILE=qq%02d",
        "x MainPreviewPanelType=0 DF3CritTexMemoryMB=50 ToolTip=0 MainLastExportFileDF3=elsewhere.df3",
    };
    const std::string project = mDir.file("paths.qvr");
    wxString folder, renderer, data;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        folder = wxString::FromUTF8(mDir.file(std::string("w ") + name));
        renderer = wxString::FromUTF8(mDir.file(std::string("r ") + name + "/povray"));
        data = wxString::FromUTF8(mDir.file(std::string("d ") + name + "/a.df3"));
        pov->mCWorkingDir.mStrValue = folder;
        pov->mCPovRayPath.mStrValue = renderer;
        frame->mCLastOpenedFileDF3.mStrValue = data;
        ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
        const std::string text = ReadFileBytes(project);
        ASSERT_NE(text.find("\nWORKING_DIR=" + std::string(folder.utf8_str()) + "\n"), std::string::npos) << text;
        ASSERT_NE(text.find("\nPOVRAY_PATH=" + std::string(renderer.utf8_str()) + "\n"), std::string::npos);
        ASSERT_TRUE(OpenProjectByMenu(frame, project));
        EXPECT_EQ(pov->mCWorkingDir.mStrValue, folder);
        EXPECT_EQ(pov->mCPovRayPath.mStrValue, renderer);
        EXPECT_EQ(frame->mCLastOpenedFileDF3.mStrValue, data);
        expectOthersKept();
    }

    // The configuration keeps the last of them: the next start reads the
    // same.
    boxes.Answer(wxID_YES);
    Menu(frame, FrameMain_cls::ID_MENU_QUIT);
    ASSERT_TRUE(WaitClosed());
    Stop();
    const std::string config = ReadFileBytes(mDir.file("BrantholmConfigure.txt"));
    ASSERT_NE(config.find("WORKING_DIR=" + std::string(folder.utf8_str()) + "\n"), std::string::npos) << config;
    frame = Start();
    pov = frame->mpCPovRay;
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(pov->mCWorkingDir.mStrValue, folder);
    EXPECT_EQ(pov->mCPovRayPath.mStrValue, renderer);
    EXPECT_EQ(frame->mCLastOpenedFileDF3.mStrValue, data);
    expectOthersKept();
}

TEST_F(ProjectFiles, ManyObjectsOpenInTimeThatGrowsWithTheirNumber)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    AddFilter(frame, 0, kFilterIsosurface);
    const std::string base = mDir.file("base.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(base), true));
    const std::string text = ReadFileBytes(base);
    // The saved isosurface's block, written n times in its place.
    const size_t marker = text.find("\n--Isosurface\n");
    ASSERT_NE(marker, std::string::npos);
    const size_t begin = marker + 1;
    const size_t end = text.find("\n--END\n", begin);
    ASSERT_NE(end, std::string::npos);
    const std::string block = text.substr(begin, end + 7 - begin);
    auto project = [&](int n) {
        std::string blocks;
        for (int i = 0; i < n; ++i)
            blocks += block;
        const std::string path = mDir.file("objects" + std::to_string(n) + ".qvr");
        WriteFileBytes(path, std::string(text).replace(begin, block.size(), blocks));
        return path;
    };
    auto isosurfaces = [frame] {
        const std::vector<int> types = Types(frame, 0);
        return std::count(types.begin(), types.end(), static_cast<int>(kFilterIsosurface));
    };
    // What one open took, and what the time line did meanwhile: lay out its
    // rows and bring its display up to date (once per refresh of the views).
    struct Opened {
        double seconds;
        long layouts;
        long displays;
    };
    std::vector<wxString>& calls = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mVStrCallLog;
    int shown = 0;
    auto open = [&](const std::string& path) {
        calls.clear();
        Opened opened {OpenAndSettle(Choose(path, &shown), frame), 0, 0};
        opened.layouts = std::count(calls.begin(), calls.end(), wxString("UpdatePanelLayout"));
        opened.displays =
            std::count_if(calls.begin(), calls.end(), [](const wxString& call) { return call.StartsWith("UpdateDisplay"); });
        return opened;
    };
    constexpr int kFew = 6;
    constexpr int kMany = 10 * kFew;
    const std::string few = project(kFew), many = project(kMany);
    const Opened fewOpened = open(few);
    EXPECT_EQ(isosurfaces(), kFew);
    // The many replace the few, then the few the many.
    const Opened manyOpened = open(many);
    EXPECT_EQ(isosurfaces(), kMany);
    // The target lists were filled once all objects were read.
    FilterBase_cls* last = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetList().back();
    auto* panel = dynamic_cast<FilterWithTargetGUI_cls*>(last->GetPFilterGUI());
    ASSERT_NE(panel, nullptr);
    auto* targets = dynamic_cast<wxItemContainerImmutable*>(panel->mpCMNumPanel->GetPCwxWindow(panel->mTargetItem));
    ASSERT_NE(targets, nullptr);
    const wxArrayString listed = targets->GetStrings();
    const std::vector<wxString> choices = FilterWithTargetGUI_cls::GetTargetChoices(last);
    EXPECT_EQ(std::vector<wxString>(listed.begin(), listed.end()), choices);
    EXPECT_EQ(choices.size(), 3u);
    const Opened againOpened = open(few);
    EXPECT_EQ(isosurfaces(), kFew);
    EXPECT_EQ(shown, 3);
    // Ten times the objects take about ten times as long (bounded
    // generously: the machine may be busy).
    EXPECT_LE(manyOpened.seconds, 25.0 * fewOpened.seconds)
        << fewOpened.seconds << " s, then " << manyOpened.seconds << " s";
    // Neither reading the objects nor removing them lays out the time line
    // or refreshes the views once per object: that would be kMany times at
    // least.
    for (const Opened& opened : {fewOpened, manyOpened, againOpened}) {
        EXPECT_LT(opened.layouts, kMany / 3);
        EXPECT_LT(opened.displays, kMany / 3);
    }
    EXPECT_EQ(boxes.count(), 0u);
}

namespace {

// The text with the key lines of parameter `name` (the first block of that
// name) replaced by `keys`, its count line by their number, and its time
// dependence switched on.
std::string WithKeys(const std::string& text, const std::string& name, const std::vector<std::string>& keys)
{
    const size_t header = text.find("\nParameter_" + name + "\n");
    EXPECT_NE(header, std::string::npos) << name;
    if (header == std::string::npos)
        return text;
    const size_t count = text.find("\nitemnum ", header);
    const long stated = std::strtol(text.c_str() + count + 9, nullptr, 10);
    size_t end = text.find('\n', count + 1) + 1;
    for (long i = 0; i < stated; ++i)
        end = text.find('\n', end) + 1;
    std::string block = text.substr(header, count + 1 - header);
    const size_t depend = block.find("timeDepend 0");
    if (depend != std::string::npos)
        block.replace(depend, 12, "timeDepend 1");
    block += "itemnum " + std::to_string(keys.size()) + "\n";
    for (const std::string& key : keys)
        block += key + "\n";
    return text.substr(0, header) + block + text.substr(end);
}

// The number of the line of `text` that `line` is (the first that is).
size_t LineNumber(const std::string& text, const std::string& line)
{
    const size_t at = ("\n" + text).find("\n" + line + "\n");
    EXPECT_NE(at, std::string::npos) << line;
    return at == std::string::npos ? 0 : 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + at, '\n'));
}

// A refused line as the box lists it: its number, then its first 80
// characters.
std::string Listed(const std::string& text, const std::string& line, const std::string& note = std::string())
{
    const std::string shown = line + note;
    return "line " + std::to_string(LineNumber(text, line)) + ": " +
           (shown.size() > 80 ? shown.substr(0, 80) + "..." : shown);
}

// The text with its first line `from` (a whole line) made `to`.
std::string WithLine(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find("\n" + from + "\n");
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at + 1, from.size(), to);
    return text;
}

// The first key line of parameter `name` in the text.
std::string FirstKeyLine(const std::string& text, const std::string& name)
{
    const size_t count = text.find("\nitemnum ", text.find("\nParameter_" + name + "\n"));
    const size_t from = text.find('\n', count + 1) + 1;
    return text.substr(from, text.find('\n', from) - from);
}

wxString ProjectFiles::OpenWithHeldLines(FrameMain_cls* frame, const std::vector<HeldLine>& lines)
{
    const std::string base = mDir.file("base.qvr");
    EXPECT_TRUE(frame->SaveConfigure(wxString::FromUTF8(base), true));
    std::string crafted = ReadFileBytes(base);
    for (const HeldLine& c : lines)
        crafted = WithLine(crafted, c.from, c.to);
    const std::string path = mDir.file("crafted.qvr");
    WriteFileBytes(path, crafted);
    MsgBoxRecorder boxes;
    EXPECT_TRUE(OpenProjectByMenu(frame, path));
    EXPECT_EQ(boxes.count(), 1u);
    const wxString said = boxes.count() > 0 ? boxes.last().message : wxString();
    for (const HeldLine& c : lines) {
        const std::string entry = Listed(crafted, c.to, c.note);
        EXPECT_NE(said.Find(wxString::FromUTF8(entry)), wxNOT_FOUND) << entry << "\n" << said;
    }
    return said;
}

void ProjectFiles::ExpectSavedHeld(FrameMain_cls* frame, const std::vector<HeldLine>& lines)
{
    const std::string saved = mDir.file("saved.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
    const std::string again = ReadFileBytes(saved);
    for (const HeldLine& c : lines) {
        EXPECT_EQ(again.find(std::string("\n") + c.to + "\n"), std::string::npos) << c.to;
        EXPECT_NE(again.find(std::string("\n") + c.saved + "\n"), std::string::npos) << c.saved;
    }
}

} // namespace

// A project whose box keys stand out of time order (1, 0, 0.5 with the
// values 3, 1, 2, and a second key at 0.5) was read as written: every frame
// took the first-listed key. Opened with File > Open, the keys are taken in
// time order, the last of two at one time stays, each such line is listed
// in the open's one box, and the box follows the keys frame by frame.
TEST_F(ProjectFiles, KeysOutOfTimeOrderOpenInTimeOrderAndAreListed)
{
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* clock = frame->GetTimeCtrl();
    clock->SetMaxFrame(4);
    clock->SetWorkingArea(4);
    const std::string base = mDir.file("base.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(base), true));
    const std::string tangents = " 0 0 0 0 0 0 0 0 0 0 0 0";
    const std::string key1 = "1 6 0 -1 -1 -1 3 1 1" + tangents;
    const std::string key0 = "0 6 0 -1 -1 -1 1 1 1" + tangents;
    const std::string keyHalf = "0.5 6 0 -1 -1 -1 2 1 1" + tangents;
    const std::string keyHalfLast = "0.5 6 0 -1 -1 -1 2.5 1 1" + tangents;
    const std::string text = WithKeys(ReadFileBytes(base), "BoxSize", {key1, key0, keyHalf, keyHalfLast});
    const std::string crafted = mDir.file("crafted.qvr");
    WriteFileBytes(crafted, text);

    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, crafted));
    ASSERT_EQ(boxes.count(), 1u);
    const wxString said = boxes.last().message;
    const std::string before = " (taken in time order: before the key at 1 above it)";
    for (const std::string& entry : {Listed(text, key0, before),
                                     Listed(text, keyHalf, " (replaced by a later key at the same time)"),
                                     Listed(text, keyHalfLast, before)})
        EXPECT_NE(said.Find(wxString::FromUTF8(entry)), wxNOT_FOUND) << entry << "\n" << said;

    // Frame by frame with the play bar's step button: the box's largest x
    // follows the keys 1, 2.5 and 3 at the frames 0, 2 and 4.
    ASSERT_EQ(clock->GetMaxFrame(), 4);
    ASSERT_EQ(clock->mCurrentFrame, 0);
    const double expected[] = {1, 1.75, 2.5, 2.75, 3};
    for (int f = 0; f <= 4; ++f) {
        SCOPED_TRACE(f);
        if (f > 0)
            Press(frame->mpCControlPanel, ControlPanel_cls::ID_BUTTON_STEP_FWD1);
        EXPECT_TRUE(WaitFor([&] { return DrawingBlock_cls::msCRootBlock.mGeom[3] == expected[f]; }, 5000))
            << DrawingBlock_cls::msCRootBlock.mGeom[3];
        EXPECT_EQ(clock->mCurrentFrame, f);
    }

    // Saved, the block holds the keys in their order: the next open lists
    // nothing.
    const std::string saved = mDir.file("saved.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
    EXPECT_NE(ReadFileBytes(saved).find("itemnum 3\n" + key0 + "\n" + keyHalfLast + "\n" + key1 + "\n"),
              std::string::npos);
    boxes.clear();
    ASSERT_TRUE(frame->OpenProjectMain(wxString::FromUTF8(saved)));
    EXPECT_EQ(boxes.count(), 0u);
}

// A view whose camera has no direction ("Direction=0 0 0 ...") drew
// nothing and was saved back as read; frame counts of -5 and 2147483647
// became 0 and 1000000 without a word. Each is listed in the open's box;
// the view keeps the direction it had.
TEST_F(ProjectFiles, AViewWithoutDirectionAndFrameCountsPastTheRangeAreListed)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    const std::string base = mDir.file("base.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(base), true));
    const std::string text = ReadFileBytes(base);
    const size_t block = text.find("--GLCanvas0\n");
    ASSERT_NE(block, std::string::npos);
    const size_t direction = text.find("\nDirection=", block) + 1;
    const std::string directionLine = text.substr(direction, text.find('\n', direction) - direction);
    const size_t maxAt = text.find("\nDF3MaxFrame=") + 1;
    const std::string maxLine = text.substr(maxAt, text.find('\n', maxAt) - maxAt);

    const struct Case {
        std::string direction, max;
        std::vector<std::string> listed;  // with "line N: " before each
        int maxFrame;
    } cases[] = {
        // The view keeps the direction the last open gave it.
        {"Direction=0 0 0 0 0 0 0 0 0", "DF3MaxFrame=-5",
         {"Direction=0 0 0 0 0 0 0 0 0 (no direction to look along)", "DF3MaxFrame=-5 (read as 0)"}, 0},
        {directionLine, "DF3MaxFrame=2147483647", {"DF3MaxFrame=2147483647 (read as 1000000)"},
         TimeCtrl_cls::kMaxFrameLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        std::string crafted = text;
        crafted.replace(direction, directionLine.size(), c.direction);
        crafted.replace(crafted.find(maxLine), maxLine.size(), c.max);
        const std::string path = mDir.file("crafted.qvr");
        WriteFileBytes(path, crafted);
        MsgBoxRecorder boxes;
        ASSERT_TRUE(OpenProjectByMenu(frame, path));
        ASSERT_EQ(boxes.count(), 1u);
        const wxString said = boxes.last().message;
        for (const std::string& entry : c.listed) {
            const size_t note = entry.find(" (");
            const std::string numbered = Listed(crafted, entry.substr(0, note), entry.substr(note));
            EXPECT_NE(said.Find(wxString::FromUTF8(numbered)), wxNOT_FOUND) << numbered << "\n" << said;
        }
        EXPECT_EQ(view->mCCamPos.mCDir.Serialize(), wxString::FromUTF8(directionLine + "\n"));
        EXPECT_EQ(frame->GetTimeCtrl()->GetMaxFrame(), c.maxFrame);
        const std::string saved = mDir.file("saved.qvr");
        ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
        const std::string again = ReadFileBytes(saved);
        EXPECT_NE(again.find("--GLCanvas0\n"), std::string::npos);
        EXPECT_EQ(again.substr(again.find("\nDirection=", again.find("--GLCanvas0\n")) + 1, directionLine.size() + 1),
                  directionLine + "\n");
    }
}

// A key of 1e308 was read, and the scene writer's arithmetic made it
// "inf", which stops the renderer. Opened with File > Open, such a number
// is listed and read as 0; the key's other values are read as written (a
// save writes them again), and the real renderer draws the scene.
TEST_F(ProjectFiles, AHugeKeyValueIsListedAndTheSceneStillRenders)
{
    FrameMain_cls* frame = Start();
    SmallScenes(frame, 40, 30);
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 8)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    ASSERT_TRUE(mpMain->mpCLightSRC->InsertLightProc(0));
    ASSERT_TRUE(frame->mpCCameraPathCtrl->AddPath());
    const std::string base = mDir.file("base.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(base), true));
    const std::string text = ReadFileBytes(base);
    MsgBoxRecorder boxes;
    auto open = [&](const std::string& path) {
        ASSERT_TRUE(OpenProjectByMenu(frame, path));
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        // The scene writer takes the blocks of the box tree that the last
        // drawing of a view laid out.
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        view->ForceNewDraw();
        view->Refresh(false);
        view->Update();
    };
    // The scene of the project as saved (its cameras read back from their
    // text).
    open(base);
    ASSERT_EQ(boxes.count(), 0u) << boxes.last().caption << ": " << boxes.last().message;
    ASSERT_TRUE(mpMain->OutputPovRayIO("plain", 0));
    const std::string plain = ReadFileBytes(mDir.file("plain.pov"));
    ASSERT_FALSE(plain.empty());

    for (const char* name : {"BoxSize", "Light", "CamPos", "AncPos"}) {
        for (const char* value : {"1e308", "-1e308"}) {
            SCOPED_TRACE(std::string(name) + " " + value);
            const std::string key = FirstKeyLine(text, name);
            ASSERT_GT(key.size(), 10u);
            // The key's first value.
            size_t at = 0;
            for (int field = 0; field < 3; ++field)
                at = key.find(' ', at) + 1;
            const std::string huge = key.substr(0, at) + value + key.substr(key.find(' ', at));
            std::string crafted = text;
            crafted.replace(crafted.find("\n" + key + "\n", crafted.find("\nParameter_" + std::string(name) + "\n")) + 1,
                            key.size(), huge);
            const std::string path = mDir.file("crafted.qvr");
            WriteFileBytes(path, crafted);
            boxes.clear();
            open(path);
            if (::testing::Test::HasFatalFailure())
                return;
            EXPECT_EQ(boxes.count(), 1u);
            const std::string readAs = key.substr(0, at) + "0" + key.substr(key.find(' ', at));
            const std::string entry =
                Listed(crafted, huge, " (a number larger than 1e+15: read as " + readAs + ")");
            if (boxes.count() > 0) {
                EXPECT_NE(boxes.last().message.Find(wxString::FromUTF8(entry)), wxNOT_FOUND)
                    << entry << "\n" << boxes.last().message;
            }
            const std::string saved = mDir.file("again.qvr");
            ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
            EXPECT_EQ(FirstKeyLine(ReadFileBytes(saved), name), readAs);
            ASSERT_TRUE(mpMain->OutputPovRayIO("huge", 0));
            const std::string scene = ReadFileBytes(mDir.file("huge.pov"));
            std::smatch found;
            EXPECT_FALSE(std::regex_search(scene, found, std::regex("\\b(inf|nan)\\b|e\\+?[0-9]{3}")))
                << found.str();
            const PovRenderResult picture = RenderPovScene(mDir.file("huge.pov"), 40, 30);
            EXPECT_TRUE(picture.ok) << picture.log.substr(picture.log.size() > 2000 ? picture.log.size() - 2000 : 0);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

// A volume colouring below 0 made the scene name the colour map
// "CLRMAP0-1", and an image projection past the three of the material
// dialog "map_type 5": the renderer stops at either. Opened with File >
// Open, each is listed: the colouring is not read, the projection is held at
// the dialog's last; the saved project and the scene carry those.
TEST_F(ProjectFiles, AColouringBelowZeroAndAnUnknownImageProjectionAreListed)
{
    FrameMain_cls* frame = Start();
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    PovVolume_cls* volume = nullptr;
    for (FilterBase_cls* item : chain->GetList())
        if (item->mType == kFilterVolume)
            volume = static_cast<PovVolume_cls*>(item);
    ASSERT_NE(volume, nullptr);
    const std::string base = mDir.file("base.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(base), true));
    const std::string crafted = WithLine(WithLine(ReadFileBytes(base), "VolumeColor=0", "VolumeColor=-1"),
                                         "TexImageMapping=0", "TexImageMapping=5");
    const std::string path = mDir.file("crafted.qvr");
    WriteFileBytes(path, crafted);
    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, path));
    ASSERT_EQ(boxes.count(), 1u);
    const wxString said = boxes.last().message;
    for (const std::string& entry : {Listed(crafted, "VolumeColor=-1", " (read as 0)"),
                                     Listed(crafted, "TexImageMapping=5", " (read as 2)")})
        EXPECT_NE(said.Find(wxString::FromUTF8(entry)), wxNOT_FOUND) << entry << "\n" << said;
    volume = nullptr;
    for (FilterBase_cls* item : chain->GetList())
        if (item->mType == kFilterVolume)
            volume = static_cast<PovVolume_cls*>(item);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->mCData.mCColor.mValue, 0);
    EXPECT_EQ(chain->GetColorMaps().Find("CLRMAP0-"), wxNOT_FOUND);
    const std::string saved = mDir.file("saved.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
    const std::string again = ReadFileBytes(saved);
    EXPECT_EQ(again.find("VolumeColor=-1"), std::string::npos);
    EXPECT_EQ(again.find("TexImageMapping=5"), std::string::npos);
    EXPECT_NE(again.find("\nTexImageMapping=2\n"), std::string::npos);
}

// A camera geometry past its four entries, a scene length type past its two
// and a view angle past 180 degrees were read as written: the camera dialog
// showed an entry the scene did not use, and the scene's camera had no type.
// Each is listed in the open's box; a choice is held at its list's nearest
// entry, the angle at the nearest one the dialog offers, and a save writes
// those.
TEST_F(ProjectFiles, CameraAndClockChoicesPastTheirListsAreHeldAndListed)
{
    FrameMain_cls* frame = Start();
    const std::vector<HeldLine> lines = {
        {"CameraGeometry=0", "CameraGeometry=7", " (read as 3)", "CameraGeometry=3"},
        {"DF3SequenceSceneLengthType=0", "DF3SequenceSceneLengthType=5", " (read as 1)",
         "DF3SequenceSceneLengthType=1"},
        {"CameraVAngle=45", "CameraVAngle=500", " (read as 180)", "CameraVAngle=180"},
    };
    OpenWithHeldLines(frame, lines);
    CameraPath_cls* camera = frame->mpCCameraPathCtrl->GetActivePath();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->mCGeometry.mValue, 3);
    EXPECT_EQ(camera->mCVAngle.mValue, 180.0);
    EXPECT_EQ(frame->GetTimeCtrl()->mCSceneLengthType.mValue, 1u);
    ExpectSavedHeld(frame, lines);
}

// Every choice of the render settings, the program-wide volume and
// isosurface settings, the stereo and background settings, a light, a
// primitive and the data's sequence past its list: each was refused and kept
// whatever value was held before the open (another project's, after one
// was open), unlike the other lists of a file. Each is held at its list's
// nearest entry, listed in the open's one box, and saved as held.
TEST_F(ProjectFiles, EveryProgramWideChoicePastItsListIsHeldAtTheNearestEntry)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6056); // a box primitive, for its kind
    const std::string base = mDir.file("base.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(base), true));
    const struct Case {
        const char* key;
        const char* read;
        const char* held;
    } cases[] = {
        {"LightType=", "7", "3"},
        {"LightFadeType=", "5", "2"},
        {"LightSpotTarget=", "9", "3"},
        {"PovObjectType=", "12", "8"},
        {"PovBoundingMethod=", "4", "1"},
        {"PovBufferSize=", "9", "3"},
        {"PovRemoveFile=", "3", "1"},
        {"PovShowTweaks=", "2", "1"},
        {"PovRenderRegion=", "6", "2"},
        // Past the 21 entries a list can have; the scene has one camera,
        // whose list has six.
        {"PovRenderCamera=", "40", "5"},
        {"PovStereoEye=", "8", "3"},
        {"PovOutputFomat=", "9", "7"},
        {"PovPhotonsType=", "4", "1"},
        {"PovRadiosityType=", "5", "2"},
        {"PovRadiosityReuse=", "7", "2"},
        {"PovRadHighReproduce=", "3", "1"},
        {"PovFocalBlur=", "2", "1"},
        {"PovFocusLocationType=", "6", "4"},
        {"PovSkySphereType=", "3", "2"},
        {"PovBGType=", "5", "2"},
        {"PovBGCloudType=", "3", "2"},
        {"PovBGNebulaDirection=", "6", "5"},
        {"StereogramType=", "4", "2"},
        {"StereogramEye=", "9", "5"},
        {"DF3SequenceAppendType=", "2", "1"},
        // The program-wide object settings stand in every slot's section.
        {"PovVolumeInterpolate=", "6", "2"},
        {"PovVolumeSamplingMethod=", "0", "1"},
        {"PovIsosurfaceOutputType=", "5", "2"},
        {"PovIsosurfaceTypeGradient=", "4", "1"},
        {"PovIsosurfaceShowMode=", "3", "1"},
    };
    // The open's box names up to 20 lines: the cases go in three projects.
    const size_t groups[] = {0, 12, 25, std::size(cases)};
    for (size_t g = 0; g + 1 < std::size(groups); ++g) {
        const size_t from = groups[g], to = groups[g + 1];
        std::string text = ReadFileBytes(base);
        for (size_t i = from; i < to; ++i) {
            const Case& c = cases[i];
            // Every line of the key (the volume defaults stand in two sections).
            size_t at = text.find(std::string("\n") + c.key);
            ASSERT_NE(at, std::string::npos) << c.key;
            for (; at != std::string::npos; at = text.find(std::string("\n") + c.key, at + 1))
                text.replace(at + 1, text.find('\n', at + 1) - at - 1, std::string(c.key) + c.read);
        }
        const std::string crafted = mDir.file("crafted" + std::to_string(from) + ".qvr");
        WriteFileBytes(crafted, text);
        MsgBoxRecorder boxes;
        ASSERT_TRUE(OpenProjectByMenu(frame, crafted));
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(boxes.count(), 1u);
        const wxString said = boxes.last().message;
        const std::string saved = mDir.file("saved.qvr");
        ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
        const std::string again = ReadFileBytes(saved);
        for (size_t i = from; i < to; ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(std::string(c.key) + c.read);
            EXPECT_NE(said.Find(wxString::FromUTF8(std::string(c.key) + c.read + " (read as " + c.held + ")")),
                      wxNOT_FOUND)
                << said;
            const size_t at = again.find(std::string("\n") + c.key);
            EXPECT_EQ(at == std::string::npos ? std::string() : again.substr(at + 1, again.find('\n', at + 1) - at - 1),
                      std::string(c.key) + c.held);
        }
    }
    EXPECT_EQ(PovVolume_cls::msCMethod.mValue, 1u);
    EXPECT_EQ(PovIsosurface_cls::msCOutputType.mValue, 2u);
}

// Numbers past the ranges of the fields that edit them: the field showed
// the nearest value it holds and wrote it back when the focus passed
// through it, while the scene used the number read ("Interval" 30 shown,
// a step of 50 played). Each is held at the field's end and listed.
TEST_F(ProjectFiles, NumbersPastTheirFieldsRangesAreHeldAndListed)
{
    FrameMain_cls* frame = Start();
    const std::vector<HeldLine> lines = {
        {"DF3SequenceStep=1", "DF3SequenceStep=50", " (read as 30)", "DF3SequenceStep=30"},
        // The focal-blur quality and the photon count are taken as they
        // stand now (their fields keep a value past their ranges unless
        // edited); the star count and the ray count keep what the program
        // writes and the renderer takes.
        {"PovBGStarCount=20", "PovBGStarCount=30000000", " (read as 21474836)", "PovBGStarCount=21474836"},
        {"PovRadiosityCount=35", "PovRadiosityCount=0", " (read as 1)", "PovRadiosityCount=1"},
        {"VolumeSampleMin=64", "VolumeSampleMin=5000", " (read as 2048)", "VolumeSampleMin=2048"},
    };
    const wxString said = OpenWithHeldLines(frame, lines);
    // The heading does not say the values stayed where they were read as
    // others.
    EXPECT_NE(said.Find("or take the value named after \"read as\""), wxNOT_FOUND) << said;
    EXPECT_EQ(frame->GetTimeCtrl()->GetStep(), 30) << "the step played is the one the field shows";
    ExpectSavedHeld(frame, lines);
}

// Data read whole, then a project of the same data that reads every second
// voxel: the frames are read again at the project's steps, and back again.
TEST_F(ProjectFiles, AProjectsReadingStepsApplyToDataAlreadyLoaded)
{
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 8)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    ASSERT_EQ(slot->GetPDF3()->GetCurrSize(0), 8u);
    const std::string whole = mDir.file("whole.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(whole), true));
    const std::string text = WithLine(ReadFileBytes(whole), "DownSizeSRC=1 1 1", "DownSizeSRC=2 2 2");
    const std::string halved = mDir.file("halved.qvr");
    WriteFileBytes(halved, text);
    MsgBoxRecorder boxes;
    const struct {
        const std::string* path;
        unsigned side;
    } opens[] = {{&halved, 4u}, {&whole, 8u}};
    for (const auto& o : opens) {
        SCOPED_TRACE(*o.path);
        ASSERT_TRUE(OpenProjectByMenu(frame, *o.path));
        slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
        EXPECT_TRUE(WaitFor(
            [&] {
                return frame->mpCDF3SeqCtrl->CheckUpdate() && slot->GetPDF3()->GetCurrSize(0) == o.side &&
                       slot->GetPDF3()->GetCurrSize(2) == o.side;
            },
            20000))
            << slot->GetPDF3()->GetCurrSize(0);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

// Three frames read and shown, then a project of the same files whose
// reading step, texture type or luminance factor differ: every frame the
// user shows after it, and every frame the .df3 export writes, is read and
// made in the project's settings, not only the frame that was current.
TEST_F(ProjectFiles, AProjectOverLoadedFramesReadsAndTexturesEachFrameItsWay)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    for (int i = 0; i < 3; ++i)
        BallDf3(wxString::Format("ball%04d.df3", i).ToStdString(), 16);
    mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("ball0000.df3")), true);
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    ASSERT_EQ(slot->GetLastIndex(), 2);
    const std::string saved = mDir.file("saved.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
    const std::string text = ReadFileBytes(saved);
    // The clock on the frame and view 0 drawn until its textures are bound.
    auto show = [&](int index) {
        TimeCtrl_cls* time = frame->GetTimeCtrl();
        time->SetIndex(static_cast<unsigned>(index));
        time->UpdateDF3SeqGUI(true);
        return WaitFor(
            [&] {
                frame->PaintGLPanel(-1, true);
                return slot->GetPDF3(index)->IsTexObjectBindFinished() && slot->GetPDF3(index)->IsAllocated();
            },
            10000);
    };
    // File › Export DF3 sequence into out####.df3; the x sizes written.
    auto exported = [&] {
        Main_cls::mspExportProgressHook = [](int, const wxString&) { return true; };
        {
            ModalDialogAnswerer user([&](wxDialog& d) {
                auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&d);
                if (form == nullptr)
                    return static_cast<int>(wxID_CANCEL);
                dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(0))
                    ->ChangeValue(wxString::FromUTF8(mDir.file("out0000.df3")));
                wxCommandEvent click(wxEVT_BUTTON, form->mpCButtonOK->GetId());
                click.SetEventObject(form->mpCButtonOK);
                form->mpCButtonOK->ProcessWindowEvent(click);
                return d.GetReturnCode();
            });
            Menu(frame, 6012);
        }
        Main_cls::mspExportProgressHook = nullptr;
        std::vector<int> sizes;
        for (int i = 0; i < 3; ++i) {
            const std::string bytes = ReadFileBytes(mDir.file(wxString::Format("out%04d.df3", i).ToStdString()));
            sizes.push_back(bytes.size() < 6 ? -1 : static_cast<unsigned char>(bytes[1]));
        }
        return sizes;
    };
    const struct {
        const char* name;
        // The lines of the first project, and of the second one.
        std::vector<std::pair<std::string, std::string>> before, after;
        unsigned side; // of every frame read in the second project
        int kb;        // of a frame's textures then, in those of the first
    } cases[] = {
        {"reading step 2", {}, {{"DownSizeSRC=1 1 1", "DownSizeSRC=2 2 2"}}, 8u, 0},
        {"LUMINANCE_ALPHA", {}, {{"PreviewTextureType=0", "PreviewTextureType=1"}}, 16u, 2},
        {"luminance factor",
         {{"PreviewTextureType=0", "PreviewTextureType=1"}},
         {{"PreviewTextureType=0", "PreviewTextureType=1"}, {"PreviewLuminanceFactor=1.000000", "PreviewLuminanceFactor=2"}},
         16u,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string one = text, two = text;
        for (const auto& line : c.before)
            one = WithLine(one, line.first, line.second);
        for (const auto& line : c.after)
            two = WithLine(two, line.first, line.second);
        const std::string first = mDir.file("first.qvr"), second = mDir.file("second.qvr");
        WriteFileBytes(first, one);
        WriteFileBytes(second, two);
        // Every frame read and made in the first project's settings.
        ASSERT_TRUE(OpenProjectByMenu(frame, first));
        Menu(frame, 6030); // Reload data
        ASSERT_TRUE(QueuedEventsHandled());
        for (int i : {1, 2, 0})
            ASSERT_TRUE(show(i)) << i;
        ASSERT_EQ(slot->GetPDF3(2)->GetCurrSize(0), 16u);
        const uint64_t kb = slot->GetPDF3(2)->GetAllocatedTextureKB();
        ASSERT_GT(kb, 0u);

        ASSERT_TRUE(OpenProjectByMenu(frame, second));
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 10000));
        if (c.kb != 0) {
            // As the preview dialog's switch does: the textures of every
            // frame are let go, to be made again when shown.
            EXPECT_FALSE(slot->GetPDF3(2)->IsTexObjectBindFinished()) << "frame 2 keeps its textures";
        } else {
            EXPECT_EQ(exported(), (std::vector<int>{8, 8, 8})) << "the frames read before written at their step";
        }
        ASSERT_TRUE(show(2));
        EXPECT_EQ(slot->GetPDF3(2)->GetCurrSize(0), c.side) << "frame 2";
        EXPECT_EQ(slot->GetPDF3(0)->GetCurrSize(0), c.side) << "frame 0";
        if (c.kb != 0) {
            EXPECT_EQ(slot->GetPDF3(2)->GetAllocatedTextureKB(), c.kb * kb);
        }
    }
    // The reading steps are the program's own: the next test starts at 1.
    ASSERT_TRUE(OpenProjectByMenu(frame, saved));
    EXPECT_EQ(DF3Sequence_cls::msCDownSizeSrc.mAValue[0], 1u);
    for (const auto& box : boxes.shown())
        ADD_FAILURE() << box.message;
}

// A project saved with the time remap on opens with the remap's row shown
// on the time line and the menu ticked; one without it hides the row.
TEST_F(ProjectFiles, TheTimeRemapRowFollowsTheOpenedProject)
{
    FrameMain_cls* frame = Start();
    const std::string plain = mDir.file("plain.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(plain), true));
    // The user ticks the remap in the menu and saves.
    wxCommandEvent tick(wxEVT_MENU, FrameMain_cls::ID_MENU_TIME_REMAP);
    tick.SetEventObject(frame);
    tick.SetInt(1);
    frame->ProcessWindowEvent(tick);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_TRUE(frame->GetTimeCtrl()->mCUseTimeRemap.mValue);
    const std::string remapped = mDir.file("remapped.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(remapped), true));
    const struct {
        const std::string* path;
        bool on;
    } opens[] = {{&plain, false}, {&remapped, true}, {&plain, false}};
    MsgBoxRecorder boxes;
    for (const auto& o : opens) {
        SCOPED_TRACE(*o.path);
        ASSERT_TRUE(OpenProjectByMenu(frame, *o.path));
        EXPECT_EQ(frame->GetTimeCtrl()->mCUseTimeRemap.mValue, o.on);
        ParametersPanel_cls* row =
            frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mpCParametersPanelList->GetPPanel(wxT("[Time Remap]"));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->IsShown(), o.on);
        wxMenuItem* item = frame->GetMenuBar()->FindItem(FrameMain_cls::ID_MENU_TIME_REMAP);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->IsChecked(), o.on);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

namespace {

// The program with three cameras, the third active and shown in the
// camera rows.
class CameraRowsAfterARead : public ProgramTest {
protected:
    void ThirdCameraActive(FrameMain_cls* frame)
    {
        CameraPathCtrl_cls* cameras = frame->mpCCameraPathCtrl;
        ASSERT_TRUE(cameras->AddPath());
        ASSERT_TRUE(cameras->AddPath());
        cameras->SetActiveIndex(2);
        Menu(frame, WidgetCommon_cls::kIdRefreshTimeLine);
        ASSERT_TRUE(QueuedEventsHandled());
    }
    static Parameters_cls* RowParam(FrameMain_cls* frame, const wxString& tag)
    {
        ParametersPanel_cls* row = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mpCParametersPanelList->GetPPanel(tag);
        return row != nullptr ? row->mpCParam : nullptr;
    }
    // The row's strip menu › "Insert/Remove Key" at that frame.
    void InsertKeyThroughRow(FrameMain_cls* frame, const wxString& tag, int at)
    {
        TimeCtrl_cls* time = frame->GetTimeCtrl();
        time->SetIndex(static_cast<unsigned int>(at));
        time->UpdateDF3SeqGUI(true);
        ASSERT_TRUE(QueuedEventsHandled());
        DF3SeqGUI_cls* timeLine = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI;
        timeLine->ActivatePanel(tag, true, false);
        ParametersPanel_cls* row = timeLine->mpCParametersPanelList->GetPPanel(tag);
        ASSERT_NE(row, nullptr);
        wxCommandEvent insert(wxEVT_MENU, TimeLinePanel_cls::ID_MENU_INSERT_REMOVE_KEY);
        insert.SetEventObject(row->mpCTimeLinePanel);
        row->mpCTimeLinePanel->GetEventHandler()->ProcessEvent(insert);
        ASSERT_TRUE(QueuedEventsHandled());
    }
};

} // namespace

// A project with one camera opened while the third camera is active: the
// camera rows show the opened camera, a key set through them is its own,
// and the next save keeps that key.
TEST_F(CameraRowsAfterARead, AfterOpeningAProjectTheCameraRowsShowItsActiveCamera)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    const double at[3] = {1, 2, 3};
    frame->mpCCameraPathCtrl->GetActivePath()->mCCamPos.InsertKey(0.5, at);
    const unsigned int keys = frame->mpCCameraPathCtrl->GetActivePath()->mCCamPos.GetKeyNumber();
    const std::string project = mDir.file("cams.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    Stop();
    frame = Start();
    ThirdCameraActive(frame);
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    CameraPathCtrl_cls* cameras = frame->mpCCameraPathCtrl;
    ASSERT_EQ(cameras->GetCameraNum(), 1);
    CameraPath_cls* active = cameras->GetActivePath();
    ASSERT_EQ(active->mCCamPos.GetKeyNumber(), keys);
    // The row shows the opened camera's keys.
    ASSERT_NE(RowParam(frame, "[Cam XYZ]"), nullptr);
    EXPECT_EQ(RowParam(frame, "[Cam XYZ]")->GetKeyNumber(), keys);

    InsertKeyThroughRow(frame, "[Cam XYZ]", 20);
    EXPECT_EQ(active->mCCamPos.GetKeyNumber(), keys + 1) << "the key went to a camera not in use";
    const std::string again = mDir.file("again.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(again), true));
    Stop();
    frame = Start();
    ASSERT_TRUE(OpenProjectByMenu(frame, again));
    EXPECT_EQ(frame->mpCCameraPathCtrl->GetActivePath()->mCCamPos.GetKeyNumber(), keys + 1)
        << "the key set after the open was not saved";
    EXPECT_TRUE(boxes.shown().empty());
}

// "Import camera path" (which replaces the cameras) while the third camera
// is active: the camera rows show the active camera of the imported set.
TEST_F(CameraRowsAfterARead, AfterImportingCameraPathsTheCameraRowsShowTheActiveCamera)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    const std::string project = mDir.file("one.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    ThirdCameraActive(frame);
    ASSERT_EQ(ImportByMenu(frame, 6008, project), 2);
    ASSERT_TRUE(QueuedEventsHandled());
    CameraPathCtrl_cls* cameras = frame->mpCCameraPathCtrl;
    ASSERT_EQ(cameras->GetCameraNum(), 1);
    CameraPath_cls* active = cameras->GetActivePath();
    const struct {
        const char* tag;
        Parameters_cls* param;
        int at;
    } rows[] = {{"[Cam XYZ]", &active->mCCamPos, 20}, {"[Anc XYZ]", &active->mCAncPos, 30}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tag);
        const unsigned int keys = r.param->GetKeyNumber();
        InsertKeyThroughRow(frame, r.tag, r.at);
        EXPECT_EQ(r.param->GetKeyNumber(), keys + 1) << "the key went to a camera not in use";
    }
    EXPECT_TRUE(boxes.shown().empty());
}

// A parameter block stating no keys ("itemnum 0") with no key line after
// it is a parameter without keys: the project opens without a word and the
// parameter has none. The same count line with the block's key lines still
// after it (a hand edit that changed only the count) is listed in the
// open's one box, and the keys are the lines that follow: the box keeps the
// extent it was saved with.
TEST_F(ProjectFiles, AParameterBlockWithCountZero)
{
    FrameMain_cls* frame = Start();
    Parameters_cls* box = mpMain->mpCBoxSize;
    auto camera = [frame] { return &frame->mpCCameraPathCtrl->GetActivePath()->mCCamPos; };
    const std::vector<double> savedExtent(box->GetPInterpolatedValue(0.5), box->GetPInterpolatedValue(0.5) + 6);
    const std::string saved = mDir.file("saved.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
    const std::string base = ReadFileBytes(saved);

    const struct {
        const char* what;
        const char* header;
        std::function<Parameters_cls*()> param;
        bool keyLinesKept;
    } cases[] = {
        {"the box, its key line removed", "Parameter_BoxSize\n", [box] { return box; }, false},
        {"the camera's position, its key lines removed", "Parameter_CamPos\n", camera, false},
        {"the box, its key line kept", "Parameter_BoxSize\n", [box] { return box; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = base;
        const size_t block = text.find(c.header);
        ASSERT_NE(block, std::string::npos);
        const size_t count = text.find("\nitemnum ", block) + 1;
        ASSERT_NE(count, 0u);
        const size_t countEnd = text.find('\n', count) + 1;
        const int keys = std::atoi(text.c_str() + count + 8);
        ASSERT_GE(keys, 1) << "the saved parameter holds keys";
        size_t end = countEnd;
        if (!c.keyLinesKept)
            for (int k = 0; k < keys; ++k)
                end = text.find('\n', end) + 1;
        text.replace(count, end - count, "itemnum 0\n");
        const std::string project = mDir.file("zero.qvr");
        WriteFileBytes(project, text);

        const double extent[6] = {-2, -1, -0.5, 2, 1, 0.5};
        box->ExecCommandInitSet(extent);
        MsgBoxRecorder boxes;
        ASSERT_TRUE(OpenProjectByMenu(frame, project));
        if (c.keyLinesKept) {
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_NE(boxes.last().message.Find("itemnum 0"), wxNOT_FOUND) << boxes.last().message;
            EXPECT_EQ(c.param()->GetKeyNumber(), static_cast<unsigned int>(keys));
            const double* now = box->GetPInterpolatedValue(0.5);
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(now[k], savedExtent[static_cast<size_t>(k)]) << "value " << k;
        } else {
            for (const auto& b : boxes.shown())
                ADD_FAILURE() << "box: " << b.message;
            EXPECT_EQ(c.param()->GetKeyNumber(), 0u);
        }
    }
}

// File > Import replaces hot spots (and lights, curves, the remap curve):
// the steps recorded before it referred to what went, so the import clears
// the history as an open does. Undo after it neither runs on freed keys nor
// takes away what the import brought.
TEST_F(ProjectFiles, AnImportClearsTheUndoHistoryOfWhatItReplaced)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    Menu(frame, 6097);
    HotSpotGUI_cls* dialog = DrawingBlock_cls::msCHotSpot.GetPGUI();
    ASSERT_NE(dialog, nullptr);
    Press(dialog, HotSpotGUI_cls::ID_ADD);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(dialog->GetItemNum(), 1u);
    const std::string one = mDir.file("one.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(one), true));
    Press(dialog, HotSpotGUI_cls::ID_ADD);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(dialog->GetItemNum(), 2u);
    // A key set on the second point, then the point replaced by the import.
    Parameters_cls* second = &dialog->mVCParameters[1];
    second->SetTimeDependent(true, false);
    const double v[5] = {0.3, 0.3, 0.3, 0.1, 2.0};
    second->InsertKey(frame->GetTimeCtrl()->GetDoubleIndex(40), v);
    ASSERT_GT(GCUndoList.GetSize(), 0u);

    EXPECT_EQ(ImportByMenu(frame, 6008, one), 2);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(dialog->GetItemNum(), 1u);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
    for (int i = 0; i < 3; ++i) {
        Menu(frame, 6026);
        ASSERT_TRUE(QueuedEventsHandled());
    }
    EXPECT_EQ(dialog->GetItemNum(), 1u) << "an undo took away or added a hot spot the import had set";
}

// Hand-edited block lines of an imported file: an end marker with a key
// after it ended nothing (the block swallowed the lines after it and the
// next block was told to lack its end marker), and a block tag with a
// blank before it opened no block. The end line's key is read, the block
// ends there, and an indented tag opens its block.
TEST_F(ProjectFiles, HandEditedBlockLinesStillOpenAndEndTheirBlocks)
{
    FrameMain_cls* frame = Start();
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    const int before = chain->GetItemCount();
    const std::string path = mDir.file("blocks.qvr");
    WriteFileBytes(path, "--BlurGauss\n--END FilterValid=0\nPOV_ANIM_FILE=imported%04d\n"
                         "  --BlurGauss\nFilterValid=0\n--END\t\n--PovVelocityField\n--END\n");
    MsgBoxRecorder boxes;
    EXPECT_EQ(ImportByMenu(frame, 6009, path), 2);
    ASSERT_TRUE(QueuedEventsHandled());
    for (const auto& b : boxes.shown())
        ADD_FAILURE() << "box: " << b.caption << ": " << b.message;
    ASSERT_EQ(chain->GetItemCount(), before + 3);
    EXPECT_EQ(chain->GetPItem(before)->mType, 5);
    EXPECT_FALSE(chain->GetPItem(before)->IsValid());
    EXPECT_EQ(frame->mpCPovRay->mCAnimFile.mStrValue, "imported%04d");
    EXPECT_EQ(chain->GetPItem(before + 1)->mType, 5);
    EXPECT_FALSE(chain->GetPItem(before + 1)->IsValid());
    EXPECT_EQ(chain->GetPItem(before + 2)->mType, 18);
}

namespace {

// The file names of a slot's frames, in frame order.
std::vector<std::string> FrameNames(DF3Sequence_cls* slot)
{
    std::vector<std::string> names;
    for (int i = 0; i <= slot->GetLastIndex(); ++i)
        names.push_back(
            std::filesystem::path(slot->GetPDF3(i)->GetFilePathWXStr().ToStdString()).filename().string());
    return names;
}

} // namespace

// A camera that takes its up direction from its sky point looks the same
// way after the project is saved and opened again. A project written
// without the sky point (an older one) still opens: the camera keeps the
// default sky and the settings after the camera's blocks are read.
TEST_F(ProjectFiles, ACameraLookingUpToItsSkyPointLooksTheSameAfterSaveAndOpen)
{
    FrameMain_cls* frame = Start();
    CameraPath_cls* camera = frame->mpCCameraPathCtrl->GetActivePath();
    ASSERT_NE(camera, nullptr);
    const double sky[3] = {100.0, 0.0, 1.5};
    camera->mCCamSky.ExecCommandInitSet(sky);
    camera->mCUseSky.mValue = true;
    camera->mCVAngle.mValue = 30;
    camera->GetSetCurrentPos(0.0);
    const double* up = camera->mCPosDir.mCDir.mUp;
    const double before[3] = {up[0], up[1], up[2]};
    ASSERT_NEAR(before[0], 1.0, 1e-9) << "the sky point to the side turns the camera";

    const std::string path = mDir.file("sky.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));
    const double other[3] = {0.0, 0.0, 100.0};
    camera->mCCamSky.ExecCommandInitSet(other);
    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, path));
    camera = frame->mpCCameraPathCtrl->GetActivePath();
    ASSERT_TRUE(camera->mCUseSky.mValue);
    camera->GetSetCurrentPos(0.0);
    up = camera->mCPosDir.mCDir.mUp;
    EXPECT_NEAR(up[0], before[0], 1e-6);
    EXPECT_NEAR(up[1], before[1], 1e-6);
    EXPECT_NEAR(up[2], before[2], 1e-6);
    const double* s = camera->mCCamSky.mVCKeyFrame.at(0).mpValue;
    EXPECT_EQ(wxString::Format("%g %g %g", s[0], s[1], s[2]).utf8_string(), "100 0 1.5");
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;

    // The same project without the sky block.
    std::string text = ReadFileBytes(path);
    const size_t from = text.find("Parameter_CamSky\n");
    ASSERT_NE(from, std::string::npos);
    const size_t to = text.find("CameraUseSky=", from);
    ASSERT_NE(to, std::string::npos);
    text.erase(from, to - from);
    const std::string older = mDir.file("older.qvr");
    WriteFileBytes(older, text);
    ASSERT_TRUE(OpenProjectByMenu(frame, older));
    camera = frame->mpCCameraPathCtrl->GetActivePath();
    EXPECT_TRUE(camera->mCUseSky.mValue);
    EXPECT_EQ(camera->mCVAngle.mValue, 30);
    s = camera->mCCamSky.mVCKeyFrame.at(0).mpValue;
    EXPECT_EQ(wxString::Format("%g %g %g", s[0], s[1], s[2]).utf8_string(), "0 0 100");
    EXPECT_EQ(frame->mpCCameraPathCtrl->GetCameraNum(), 1);
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
}

// Two series opened into one slot through "Edit path", each with its own
// second number (the fixed second field of its names): the project names
// each series with its own number, and every file is found again.
TEST_F(ProjectFiles, EachSeriesKeepsItsOwnSecondNumberInTheProject)
{
    FrameMain_cls* frame = Start();
    for (int i = 0; i < 2; ++i) {
        BallDf3(wxString::Format("a%03d_005.df3", i).ToStdString(), 8, 0.0, 50);
        BallDf3(wxString::Format("b%03d_007.df3", i).ToStdString(), 8, 0.0, 200);
    }
    MsgBoxRecorder boxes;
    {
        ModalDialogAnswerer user(AnswerPathEditor(mDir.file("a%03d_%03d.df3"), 0, 5));
        Menu(frame, 6005);
    }
    ASSERT_TRUE(OpenSettled(frame));
    {
        ModalDialogAnswerer user(AnswerPathEditor(mDir.file("b%03d_%03d.df3"), 0, 7));
        Menu(frame, 6006);
    }
    ASSERT_TRUE(OpenSettled(frame));
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    const std::vector<std::string> opened = {"a000_005.df3", "a001_005.df3", "b000_007.df3", "b001_007.df3"};
    ASSERT_EQ(FrameNames(slot), opened);

    const std::string project = mDir.file("two.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    const std::string text = ReadFileBytes(project);
    EXPECT_NE(text.find("DF3SequenceNumber=2\n0 0 5\n" + mDir.file("a%03d_%03d.df3") + "\n0 0 7\n" +
                        mDir.file("b%03d_%03d.df3") + "\n"),
              std::string::npos);
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    EXPECT_EQ(FrameNames(slot), opened);
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
}

// A project whose data starts at file 1 leaves no first number behind: a
// plain File › Open after it takes the whole series the user picks.
TEST_F(ProjectFiles, APlainOpenAfterAProjectOpenStartsAtTheChosenFile)
{
    FrameMain_cls* frame = Start();
    for (int i = 1; i < 4; ++i)
        BallDf3(wxString::Format("c%04d.df3", i).ToStdString(), 8);
    for (int i = 0; i < 4; ++i)
        BallDf3(wxString::Format("b%04d.df3", i).ToStdString(), 8, 2.0);
    MsgBoxRecorder boxes;
    int shown = 0;
    {
        ModalDialogAnswerer user(Choose(mDir.file("c0001.df3"), &shown));
        Menu(frame, 6001);
    }
    ASSERT_TRUE(OpenSettled(frame));
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    ASSERT_EQ(slot->GetLastIndex(), 2);
    const std::string project = mDir.file("c.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    ASSERT_EQ(FrameNames(slot), (std::vector<std::string>{"c0001.df3", "c0002.df3", "c0003.df3"}));
    {
        ModalDialogAnswerer user(Choose(mDir.file("b0000.df3"), &shown));
        Menu(frame, 6001);
    }
    ASSERT_TRUE(OpenSettled(frame));
    EXPECT_EQ(FrameNames(slot), (std::vector<std::string>{"b0000.df3", "b0001.df3", "b0002.df3", "b0003.df3"}));
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
}

// An image series read as one volume whose project line gives it the
// second number 3 starts at its layer 3, also when a series with another
// second number follows it in the slot; a save writes each line's own.
TEST_F(ProjectFiles, AnImageStackNumbersItsLayersFromItsOwnSecondNumber)
{
    FrameMain_cls* frame = Start();
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    // Six 4 x 4 layers, layer i of red 10 * (i + 1).
    for (int i = 0; i < 6; ++i) {
        wxImage layer(4, 4);
        layer.SetRGB(wxRect(0, 0, 4, 4), static_cast<unsigned char>(10 * (i + 1)), 0, 0);
        ASSERT_TRUE(layer.SaveFile(wxString::FromUTF8(mDir.file(wxString::Format("s%04d.png", i).ToStdString())),
                                   wxBITMAP_TYPE_PNG));
    }
    const std::string ball = BallDf3("x0000.df3", 4);
    const std::string stack = mDir.file("s0000.png");
    MsgBoxRecorder boxes;
    int shown = 0;
    boxes.Answer(wxID_YES); // one volume
    {
        ModalDialogAnswerer user([&](wxDialog& d) {
            if (dynamic_cast<wxFileDialog*>(&d) != nullptr)
                return Choose(stack, &shown)(d);
            return AnswerPathEditor("", 0, 0)(d); // the channel form: red
        });
        Menu(frame, 6001);
    }
    ASSERT_TRUE(OpenSettled(frame));
    {
        ModalDialogAnswerer user(Choose(ball, &shown));
        Menu(frame, 6004);
    }
    ASSERT_TRUE(OpenSettled(frame));
    const std::string project = mDir.file("stack.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    std::string text = ReadFileBytes(project);
    const std::string lines = "DF3SequenceNumber=2\n0 0 0\n" + stack + "\n0 0 0\n" + ball + "\n";
    const size_t at = text.find(lines);
    ASSERT_NE(at, std::string::npos);
    const std::string edited = "DF3SequenceNumber=2\n0 0 3\n" + stack + "\n0 0 0\n" + ball + "\n";
    text.replace(at, lines.size(), edited);
    WriteFileBytes(project, text);

    // A fresh program reads the stack from its files.
    Stop();
    frame = Start();
    boxes.clear();
    boxes.Answer(wxID_YES); // one volume
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    ASSERT_GE(boxes.count(), 1u);
    EXPECT_TRUE(boxes.shown()[0].message.EndsWith("Read ImgSequence for 1 data snap.")) << boxes.shown()[0].message;
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    DF3Sequence_cls* slot = slots->GetPDF3Seq(0);
    ASSERT_EQ(FrameNames(slot), (std::vector<std::string>{"s0000.png", "x0000.df3"}));
    frame->GetTimeCtrl()->SetIndex(0);
    ASSERT_TRUE(WaitFor(
        [&] {
            frame->PaintGLPanel(-1, true);
            return slots->CheckUpdate();
        },
        10000));
    EXPECT_EQ(slot->GetPDF3(0)->GetTrueSize(2), 3u) << "s0003 to s0005";
    const unsigned char* voxels = slot->GetPDF3(0)->GetPTextureVoxels();
    ASSERT_NE(voxels, nullptr);
    EXPECT_EQ(static_cast<int>(voxels[0]), 40) << "layer 0 is s0003.png";

    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(mDir.file("again.qvr")), true));
    EXPECT_NE(ReadFileBytes(mDir.file("again.qvr")).find(edited), std::string::npos);
}
