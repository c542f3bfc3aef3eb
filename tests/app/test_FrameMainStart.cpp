#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "animation/clsTimeCtrl.h"
#include "harness/PermissionsApply.h"
#include "app/clsFrameMain.h"
#include "app/clsIdleLoop.h"
#include "app/clsMain.h"
#include "app/clsMyApp.h"
#include "widgets/clsPreference.h"
#include "app/clsPreferenceGUI.h"
#include "app/clsShortcut.h"
#include "base/clsMultiThreadCtrl.h"
#include "filters/clsFilterBase.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsTabCtrl.h"
#include "surfaces/clsNoise.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovVolume.h"
#include "povray/clsPovRay.h"
#include "widgets/clswxColourDialogEX.h"
#include "views/clsMainGLCanvas.h"
#include "primitives/clsLightSRCGUI.h"
#include "primitives/clsLightSRC.h"
#include "preview/clsCustomColor.h"
#include "preview/clsColoring.h"
#include "base/clsUndoManager.h"
#include "volume/clsDF3GL.h"
#include "surfaces/clsTexProperty.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "ProgramFixture.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsParametersPanelList.h"
#include "timeline/clsTimeLinePanel.h"
#include "volume/VolumeTestSupport.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {

class FrameMainStart : public ProgramTest {};

TEST_F(FrameMainStart, AFreshStartShowsTitleMenusStatusAndTheLinkedObjects)
{
    FrameMain_cls* frame = Start();
    EXPECT_EQ(frame->GetTitle(), "Brantholm Quorvane v 0.776");
    // The pattern preview's noise tables are there before any view draws.
    EXPECT_EQ(hashTable[0], 2291);
    EXPECT_EQ(NoisePermutationAt(2), 386);
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    const char* titles[] = {"File(&F)", "Edit(&E)", "Filter(&L)", "Pov-Ray(&P)", "Panel(&D)", "Dialog(&D)", "Help(&H)"};
    ASSERT_EQ(bar->GetMenuCount(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    ASSERT_EQ(status->GetFieldsCount(), 4);
    EXPECT_EQ(status->GetStatusText(0), "Powered by wxWidgets");
    // Field 1 names the active data file; with none open it keeps its
    // start-up text through every refresh.
    frame->UpdateStatusText();
    EXPECT_EQ(status->GetStatusText(1), "field_1");
    EXPECT_EQ(status->GetStatusText(2), "field_2");
    // Field 2 holds the longest progress text whole.
    EXPECT_GE(status->GetStatusWidth(2), status->GetTextExtent("making .pov 1000000/1000000").GetWidth());
    // The last field: the threads the filters use (one by default).
    EXPECT_EQ(status->GetStatusText(3), "Threads: 1");

    // The scene-wide objects and their links.
    EXPECT_EQ(GCClassProvider.GetPCFrameMain(), frame);
    EXPECT_EQ(GCClassProvider.GetPCTimeCtrl(), mpMain->mpCTimeCtrl);
    EXPECT_EQ(mpMain->mpCDF3SeqCtrl, frame->mpCDF3SeqCtrl);
    EXPECT_EQ(TimeCtrl_cls::mspCDF3SeqCtrlLink, frame->mpCDF3SeqCtrl);
    EXPECT_EQ(MultiThreadCtrl_cls::mspCPreferenceLink, frame->mpCPreference);
    EXPECT_EQ(mpMain->mpCTimeCtrl->GetMaxFrame(), 99);
    EXPECT_EQ(frame->mpCIdleLoop->mFrameInterval, 25);
    ASSERT_NE(frame->mpCSplitter, nullptr);
    EXPECT_TRUE(frame->mpCSplitter->IsSplit());
    EXPECT_EQ(frame->mpCSplitter->GetWindow2(), static_cast<wxWindow*>(frame->mpCDF3SeqCtrl->mpCDF3SeqGUI));
    EXPECT_TRUE(frame->HasExtraStyle(wxWS_EX_PROCESS_IDLE));
    EXPECT_TRUE(mpMain->mCToolTip.mValue);
    // Slot 0 starts with a volume object, the other slots empty.
    ASSERT_EQ(frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetItemCount(), 1);
    EXPECT_TRUE(frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetPItem(0)->mStrTag.StartsWith("Volume"));
    EXPECT_EQ(frame->mpCDF3SeqCtrl->GetPFilterCtrl(1)->GetItemCount(), 0);
    // The preference dialog exists from the start, hidden.
    ASSERT_NE(frame->mpCPreference->mpCGUI, nullptr);
    EXPECT_FALSE(frame->mpCPreference->mpCGUI->IsShown());
    // The first idle pass read the (missing) configuration and went on.
    EXPECT_FALSE(frame->mpCIdleLoop->mbFirstPass);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(FrameMain_cls::ID_MENU_TOOLTIP));

    // Links the window hands out: the frames reach the preferences (the
    // texture compression asked for there is what they upload with), the
    // chains the tree rules, the volume objects the renderer and the
    // lights, the material dialog's image chooser the working folder.
    EXPECT_EQ(DF3GL_cls::mspCPreferenceLink, frame->mpCPreference);
    EXPECT_EQ(DF3GL_cls::mspCDF3SeqCtrlLink, frame->mpCDF3SeqCtrl);
    frame->mpCPreference->mCCompressTexture.mValue = 1;
    EXPECT_TRUE(DF3GL_cls::GetTextureSettings().mbCompress);
    frame->mpCPreference->mCCompressTexture.mValue = 0;
    EXPECT_FALSE(DF3GL_cls::GetTextureSettings().mbCompress);
    EXPECT_EQ(FilterBase_cls::mspCTreeBoxRuleLink, mpMain->mpCTreeBoxRule);
    EXPECT_EQ(PovVolume_cls::mspCPov, frame->mpCPovRay);
    EXPECT_EQ(PovVolume_cls::mspCLightSRC, mpMain->mpCLightSRC);
    EXPECT_EQ(TexProperty_cls::mspCPovRayLink, frame->mpCPovRay);
}

TEST_F(FrameMainStart, MenuItemsFollowTheirTables)
{
    FrameMain_cls* frame = Start();
    wxMenuBar* bar = frame->GetMenuBar();
    Shortcut_cls* table = frame->mpCShortcut;
    struct Row {
        int id;
        const char* label; // through the table, or the item's own
        const char* help;
        wxItemKind kind;
        bool bitmap;
    };
    const Row rows[] = {
        {6000, "Open project\tCtrl-O", "Open project", wxITEM_NORMAL, true},
        {6002, "Save project\tCtrl-S", "Save project", wxITEM_NORMAL, false},
        {6001, "Open data file\tAlt-Ctrl-O", "Open data file", wxITEM_NORMAL, true},
        {6008, "Import camera path", "Import camera path", wxITEM_NORMAL, false},
        {6018, "Copy snapshot\tAlt-Ctrl-C", "Copy snapshot", wxITEM_NORMAL, true},
        {5006, "Quit\tCtrl-Q", "Quit", wxITEM_NORMAL, true},
        {6026, "Undo\tCtrl-Z", "Undo", wxITEM_NORMAL, true},
        {6032, "Preference\tAlt-Ctrl-P", "Preference", wxITEM_NORMAL, true},
        {6068, "Advanced filter setting\tCtrl-F", "Advanced filter setting", wxITEM_NORMAL, false},
        {6088, "Extra Panel\tAlt-0", "Extra Panel", wxITEM_NORMAL, false},
        {5014, "About\tCtrl-F1", "About", wxITEM_NORMAL, false},
    };
    for (const Row& r : rows) {
        wxMenuItem* item = bar->FindItem(r.id);
        ASSERT_NE(item, nullptr) << r.id;
        EXPECT_EQ(table->GetMenuString(r.id), r.label) << r.id;
        EXPECT_EQ(item->GetHelp(), r.help) << r.id;
        EXPECT_EQ(item->GetKind(), r.kind) << r.id;
        EXPECT_EQ(item->GetBitmap().IsOk(), r.bitmap) << r.id;
    }
    wxMenuItem* remap = bar->FindItem(6034);
    ASSERT_NE(remap, nullptr);
    EXPECT_EQ(remap->GetKind(), wxITEM_CHECK);
    // Help texts a catalogue key names read as our own English without a
    // catalogue.
    EXPECT_EQ(remap->GetHelp(), "Shows the data frames by the time remap");
    EXPECT_EQ(remap->GetItemLabelText(), "Use time-remap");
    EXPECT_FALSE(remap->IsChecked());
    EXPECT_EQ(bar->FindItem(6071)->GetItemLabelText(), "PovRay Export (Snap)");
    EXPECT_EQ(bar->FindItem(6074)->GetItemLabelText(), "Export and Render (Animation)");
    EXPECT_EQ(bar->FindItem(6074)->GetHelp(), "Writes the POV-Ray scene and renders it");
    EXPECT_EQ(bar->FindItem(6071)->GetHelp(), "Writes the POV-Ray scene");
    EXPECT_EQ(bar->FindItem(6062)->GetHelp(), "Add Mesh");
    EXPECT_EQ(bar->FindItem(6089)->GetKind(), wxITEM_CHECK);
    EXPECT_EQ(table->GetMenuString(6016), "!!");

    // The Filter menu: six submenus, then the advanced setting.
    wxMenu* filter = bar->GetMenu(2);
    ASSERT_EQ(filter->GetMenuItemCount(), 7u);
    const int submenus[] = {6036, 6039, 6037, 6038, 6065, 6051};
    for (size_t i = 0; i < 6; ++i) {
        wxMenuItem* item = filter->FindItemByPosition(i);
        EXPECT_EQ(item->GetId(), submenus[i]);
        EXPECT_TRUE(item->IsSubMenu());
    }
    EXPECT_EQ(filter->FindItemByPosition(6)->GetId(), 6068);
    EXPECT_EQ(frame->mpCMenuPrimitive->GetMenuItemCount(), 9u);
    // The File menu, separators included.
    EXPECT_EQ(bar->GetMenu(0)->GetMenuItemCount(), 19u);
}

TEST_F(FrameMainStart, ClosingByTheWindowManagerOrAnsweringNoWritesNothing)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_NO);
    Menu(frame, FrameMain_cls::ID_MENU_QUIT);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().message, "Really Quit ?");
    EXPECT_EQ(boxes.last().caption, "Query");
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_NE(GpCMainFrameCLS, nullptr);
    EXPECT_FALSE(ConfigExists());

    frame->Close(); // the close button
    EXPECT_TRUE(WaitClosed());
    EXPECT_FALSE(ConfigExists());
}

TEST_F(FrameMainStart, QuitWritesTheConfigurationAndTheNextStartShowsItsKeys)
{
    FrameMain_cls* frame = Start();
    frame->mpCShortcut->AssignKey(frame->mpCShortcut->GetIndexFromBase("Open project"), WXK_F6, false, false, false);
    frame->mpCPreference->mCGyration.mValue = 2;
    frame->mpCDF3SeqCtrl->mCCritTexMemoryMB.mValue = 321;
    frame->mpCDF3SeqCtrl->mCAppendType.mValue = 1;
    mpMain->SetToolTip(false);
    // A custom colour the user made in the colour dialog.
    ASSERT_NE(GpCClrDialog, nullptr);
    GpCClrDialog->mpCDialog->GetColourData().SetCustomColour(3, wxColour(12, 200, 77));
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    Menu(frame, FrameMain_cls::ID_MENU_QUIT);
    EXPECT_TRUE(WaitClosed());
    EXPECT_EQ(boxes.count(), 1u);
    ASSERT_TRUE(ConfigExists());
    const std::string text = ReadFileBytes(mDir.file("BrantholmConfigure.txt"));
    // The slots' memory limits and append rule lead the file.
    EXPECT_EQ(text.rfind("DF3CritTexMemoryMB=321\nDF3CritXYMemoryMB=200\nDF3CritXYZMemoryMB=400\n"
                         "DF3SequenceAppendType=1\n", 0), 0u);
    EXPECT_NE(text.find("MainLastOpenedFileDF3=\n"), std::string::npos);
    EXPECT_NE(text.find("MemoString=Memo\nMainPreviewPanelType=0\nGUI_GYRATION=2\n"), std::string::npos);
    EXPECT_NE(text.find("ToolTip=0\n"), std::string::npos);
    EXPECT_NE(text.find("-ShortcutBegin\nOpen project\n0 0 0 345\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 13), "-ShortcutEnd\n");
    // The renderer's two settings follow the tooltip; the keys close the
    // file.
    const size_t tip = text.find("ToolTip=0\n");
    const size_t renderer = text.find("WORKING_DIR=");
    EXPECT_LT(tip, renderer);
    EXPECT_LT(renderer, text.find("POVRAY_PATH="));
    EXPECT_LT(text.find("POVRAY_PATH="), text.find("-ShortcutBegin"));
    // Views, anchor, colours, custom curves and lights belong to the scene:
    // none of them goes into the configuration.
    for (const char* block : {"--GLCanvas", "--AnchorPos", "---CustomColors", "--MultiParameter:", "--LightSource"})
        EXPECT_EQ(text.find(block), std::string::npos) << block;
    Stop();

    frame = Start();
    EXPECT_EQ(frame->mpCShortcut->GetMenuString(6000), "Open project\tF6");
    EXPECT_EQ(frame->mpCPreference->mCGyration.mValue, 2u);
    EXPECT_EQ(frame->mpCDF3SeqCtrl->mCCritTexMemoryMB.mValue, 321u);
    EXPECT_EQ(frame->mpCDF3SeqCtrl->mCAppendType.mValue, 1);
    EXPECT_FALSE(mpMain->mCToolTip.mValue);
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(FrameMain_cls::ID_MENU_TOOLTIP));
    // The last session's colours do not come back with the settings.
    ASSERT_NE(GpCClrDialog, nullptr);
    EXPECT_NE(GpCClrDialog->mColourData.GetCustomColour(3), wxColour(12, 200, 77));
}

// A configuration written before views, anchor and colours left it still
// reads: its blocks are taken whole, the keys after them are read, and the
// next Quit writes the file without them.
TEST_F(FrameMainStart, AnOlderConfigurationWithViewAndColourBlocksStillReads)
{
    FrameMain_cls* frame = Start();
    ASSERT_NE(GpCClrDialog, nullptr);
    GpCClrDialog->mpCDialog->GetColourData().SetCustomColour(5, wxColour(1, 2, 3));
    GpCClrDialog->mColourData.SetCustomColour(5, wxColour(1, 2, 3));
    const wxString blocks = frame->SerializeViews() + MainGLCanvas_cls::SerializeAnchor() +
                            GpCClrDialog->SerializeCustomColors();
    ASSERT_NE(blocks.Find("--GLCanvas0"), wxNOT_FOUND);
    const std::string old = std::string(blocks.utf8_str()) + "GUI_GYRATION=2\nMemoString=old memo\n" +
                            std::string(frame->mpCShortcut->SerializeForConfigure().utf8_str());
    Stop();
    WriteFileBytes(mDir.file("BrantholmConfigure.txt"), old);

    MsgBoxRecorder boxes;
    frame = Start();
    ASSERT_TRUE(WaitFor([&] { return frame->mpCPreference->mCGyration.mValue == 2u; }, 5000));
    EXPECT_EQ(frame->mCMemoString.mStrValue, "old memo");
    ASSERT_NE(GpCClrDialog, nullptr);
    EXPECT_EQ(GpCClrDialog->mColourData.GetCustomColour(5), wxColour(1, 2, 3));
    // Nothing in it was refused.
    EXPECT_EQ(boxes.count(), 0u);

    boxes.Answer(wxID_YES);
    Menu(frame, FrameMain_cls::ID_MENU_QUIT);
    EXPECT_TRUE(WaitClosed());
    const std::string text = ReadFileBytes(mDir.file("BrantholmConfigure.txt"));
    EXPECT_NE(text.find("GUI_GYRATION=2\n"), std::string::npos);
    for (const char* block : {"--GLCanvas", "--AnchorPos", "---CustomColors"})
        EXPECT_EQ(text.find(block), std::string::npos) << block;
}

TEST_F(FrameMainStart, AFreshSceneHoldsOneLightAndOneCustomCurveAndNothingToUndo)
{
    FrameMain_cls* frame = Start();
    ASSERT_TRUE(WaitFor([&] { return mpMain->mpCLightSRC->GetLightNum() == 1u; }, 3000));
    ASSERT_NE(mpMain->mpCCustomColor, nullptr);
    EXPECT_EQ(mpMain->mpCCustomColor->GetItemNum(), 1u);
    // Made by the dialogs' add buttons: the light's record and icon, its
    // time-line row, a curve from red to yellow.
    EXPECT_EQ(mpMain->mpCLightSRC->mVCLightParam.size(), 1u);
    EXPECT_EQ(mpMain->mpCLightSRC->mpCLightSRCGUI->mVCIcon.size(), 1u);
    EXPECT_FALSE(mpMain->mpCLightSRC->mpCLightSRCGUI->IsShown());
    float rgb[3];
    GCColoring.GetColor(rgb, 1.0f, 10, true);
    EXPECT_FLOAT_EQ(rgb[0], 1.0f);
    EXPECT_FLOAT_EQ(rgb[1], 1.0f);
    EXPECT_FLOAT_EQ(rgb[2], 0.0f);
    // Where the user starts from: no undo step, nothing selected.
    EXPECT_EQ(GCUndoList.GetCurrent(), 0u);
    EXPECT_NE(MainGLCanvas_cls::mspCSelectedItem, mpMain->mpCLightSRC->GetPPoint(0));
    EXPECT_FALSE(frame->IsPanelActive("[Light]0"));
    // The scene the program writes lights it.
    const std::string text = std::string(mpMain->mpCLightSRC->Serialize().utf8_str());
    EXPECT_NE(text.find("LIGHTSRC_NUM=1"), std::string::npos);
}

TEST_F(FrameMainStart, TheTimeLineShowsItsRowsWithTheirKeyStripsFromTheStart)
{
    FrameMain_cls* frame = Start();
    DF3SeqGUI_cls* timeLine = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI;
    ParametersPanelList_cls* rows = timeLine->mpCParametersPanelList;
    ASSERT_NE(rows, nullptr);
    // Without a filter added first: the camera, anchor and light rows and
    // their key strips are on screen inside the time line's pane.
    for (const char* name : {"[Cam XYZ]", "[Anc XYZ]", "[Light]0"}) {
        ParametersPanel_cls* row = rows->GetPPanel(wxString(name));
        ASSERT_NE(row, nullptr) << name;
        TimeLinePanel_cls* strip = row->mpCTimeLinePanel;
        ASSERT_NE(strip, nullptr) << name;
        EXPECT_TRUE(WaitFor([&] {
            return strip->IsShownOnScreen() && strip->GetSize().GetWidth() > 100 && strip->GetSize().GetHeight() > 4;
        }, 10000)) << name << " " << strip->GetSize().GetWidth() << "x" << strip->GetSize().GetHeight();
        // The splitter's first fit moves the pane after the rows are laid
        // out; the screen has both once the strip stands below the pane's top.
        WaitFor([&] { return strip->GetScreenPosition().y >= timeLine->GetScreenPosition().y; }, 10000);
        const wxRect pane(timeLine->GetScreenPosition(), timeLine->GetSize());
        const wxRect shown(strip->GetScreenPosition(), strip->GetSize());
        // The rows are as high as the theme's check box (20 pixels under
        // GTK3's default theme): under the pane's 120-pixel cap the first
        // row stands inside the pane and the others follow it in the rows'
        // scrolled part, below the ruler and the bars.
        if (std::string(name) == "[Cam XYZ]") {
            EXPECT_TRUE(pane.Contains(shown.GetTopLeft())) << name;
        }
        EXPECT_GE(shown.GetTop(), pane.GetTop()) << name;
        EXPECT_TRUE(shown.GetLeft() >= pane.GetLeft() && shown.GetRight() <= pane.GetRight()) << name;
    }
    // The splitter gave the time line the room its rows need (at most 120).
    EXPECT_TRUE(WaitFor([&] { return timeLine->GetSize().GetHeight() + 2 >= std::min(120, timeLine->GetBestSize().GetHeight()); }, 3000))
        << timeLine->GetSize().GetHeight() << " against " << timeLine->GetBestSize().GetHeight();
}

TEST_F(FrameMainStart, AnUnwritableConfigurationIsReportedAndTheWindowStillCloses)
{
    // A folder in the file's place cannot be replaced by a file.
    std::filesystem::create_directory(mDir.file("BrantholmConfigure.txt"));
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    // It cannot be read either: told at start, and asked about at Quit.
    ASSERT_TRUE(WaitFor([&] { return boxes.count() == 1u; }, 5000));
    EXPECT_NE(boxes.last().message.Find("It is a folder, not a file."), wxNOT_FOUND) << boxes.last().message;
    boxes.Answer(wxID_YES);
    boxes.Answer(wxID_YES);
    boxes.Answer(wxID_OK);
    Menu(frame, FrameMain_cls::ID_MENU_QUIT);
    EXPECT_TRUE(WaitClosed());
    ASSERT_EQ(boxes.count(), 4u);
    // The file is named with its folder.
    EXPECT_EQ(boxes.shown()[3].message, "File open fails\nThe file cannot be replaced.\n" +
                                            wxString::FromUTF8(mDir.file("BrantholmConfigure.txt")) + "\nIs a directory");
    EXPECT_EQ(boxes.shown()[3].caption, "BrantholmConfigure.txt");
    EXPECT_TRUE(std::filesystem::is_directory(mDir.file("BrantholmConfigure.txt")));
    EXPECT_FALSE(TempFileLeftBeside(mDir.file("BrantholmConfigure.txt")));
}

// The program's folder removed while it runs: the scene written into it
// (the working folder ".") and the configuration saved at Quit are each
// told with their whole path and what happened, not the system's bare
// "Operation not permitted".
TEST_F(FrameMainStart, AFolderRemovedWhileTheProgramRunsIsNamedWithWhatHappened)
{
    const std::string run = mDir.file("run");
    ASSERT_TRUE(std::filesystem::create_directory(run));
    std::filesystem::copy(BRANTHOLM_RESOURCE_DIR, run, std::filesystem::copy_options::recursive);
    ASSERT_EQ(chdir(run.c_str()), 0);
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 8)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); }, 20000));
    frame->mpCPovRay->mCWorkingDir.mStrValue = ".";
    std::filesystem::remove_all(run);
    const wxString gone = _("Its folder no longer exists: it was removed while the program ran.");

    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_GE(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Disk I/O Error");
    EXPECT_TRUE(boxes.last().message.Contains("\n" + wxString::FromUTF8(run + "/povsnap0000.pov") + "\n" + gone))
        << boxes.last().message;

    boxes.clear();
    boxes.Answer(wxID_YES);
    boxes.Answer(wxID_OK);
    Menu(frame, FrameMain_cls::ID_MENU_QUIT);
    EXPECT_TRUE(WaitClosed());
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().message, "File open fails\nThe file cannot be created.\n" +
                                        wxString::FromUTF8(run + "/BrantholmConfigure.txt") + "\n" + gone);
    for (const MsgBoxRecorder::Shown& box : boxes.shown())
        EXPECT_FALSE(box.message.Contains("not permitted")) << box.message;
}

// Under a decimal comma the time line's values stay apart: "1,5" is one
// number, and the numbers are parted by semicolons.
TEST_F(FrameMainStart, UnderADecimalCommaTheTimeLineKeepsItsNumbersApart)
{
    FrameMain_cls* frame = nullptr;
    TimeLinePanel_cls* strip = nullptr;
    {
        CommaLocale comma;
        ASSERT_TRUE(comma.ok()) << "de_DE.UTF-8 is made by scripts/install-deps.sh";
        frame = Start();
        ParametersPanel_cls* row = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mpCParametersPanelList->GetPPanel("[Light]0");
        ASSERT_NE(row, nullptr);
        strip = row->mpCTimeLinePanel;
        ASSERT_NE(strip, nullptr);
        const double point[4] = {0.0, 0.0, 1.5, 2.0};
        mpMain->mpCLightSRC->GetPPoint(0)->ExecCommandInitSet(point);
        mpMain->mpCLightSRC->UpdateInterpolatedValues();
        ASSERT_TRUE(WaitFor([&] { return strip->IsShownOnScreen() && strip->GetSize().GetWidth() > 200; }, 10000));
        strip->Refresh();
        EXPECT_TRUE(WaitFor([&] { return strip->mStrShownValue == "[ 0; 0; 1,5; 2] "; }, 5000))
            << strip->mStrShownValue;
    }
    // Back in the C locale the commas part them again.
    strip->Refresh();
    EXPECT_TRUE(WaitFor([&] { return strip->mStrShownValue == "[ 0, 0, 1.5, 2] "; }, 5000)) << strip->mStrShownValue;
    // One value stands alone.
    const double one = 2.5;
    EXPECT_EQ(TimeLinePanel_cls::FormatValues(&one, 1), "2.5");
}

TEST_F(FrameMainStart, KeysReachTheTableFromAChildWithTheFocus)
{
    FrameMain_cls* frame = Start();
    // The time line has the focus; Alt+Ctrl+P opens the preferences once.
    frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->SetFocus();
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = 'P';
    key.SetControlDown(true);
    key.SetAltDown(true);
    key.SetEventObject(frame->mpCDF3SeqCtrl->mpCDF3SeqGUI);
    frame->ProcessWindowEvent(key);
    Preference_cls* prefs = frame->mpCPreference;
    EXPECT_TRUE(WaitFor([prefs] { return prefs->mpCGUI != nullptr && prefs->mpCGUI->IsShown(); }, 5000));
}

TEST_F(FrameMainStart, ThePreferencesShowTheThreadsInUseHereAndInTheStatusBar)
{
    FrameMain_cls* frame = Start();
    Preference_cls* prefs = frame->mpCPreference;
    prefs->mCThreadNumFilter.mValue = 5;
    Menu(frame, FrameMain_cls::ID_MENU_PREFERENCE);
    ASSERT_TRUE(WaitFor([prefs] { return prefs->mpCGUI != nullptr && prefs->mpCGUI->IsShown(); }, 5000));
    PreferenceGUI_cls* gui = prefs->mpCGUI;
    gui->mpCNotebook->SetSelection(4);
    gui->Raise();
    MultiNumericalInputsPanel_cls* form = gui->mpCMNumPerformance;
    auto* inUse = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(gui->mThreadsInUseIndex));
    ASSERT_NE(inUse, nullptr);
    EXPECT_FALSE(inUse->IsEnabled()) << "shown, not edited";
    // Multithreading is off: five threads set, one in use.
    EXPECT_EQ(inUse->GetValue(), "1");
    wxStatusBar* status = frame->GetStatusBar();
    EXPECT_EQ(status->GetStatusText(3), "Threads: 1");

    // The user ticks "Multi Thread" of the filters: five in use.
    auto* multi = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(gui->mThreadsInUseIndex - 2));
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->GetLabel(), "Multi Thread");
    // The click goes where the box is on the screen: the page is up first.
    ASSERT_TRUE(WaitFor([multi] { return multi->IsShownOnScreen() && multi->GetScreenRect().GetWidth() > 0; }, 5000));
    wxUIActionSimulator sim;
    sim.MouseMove(multi->GetScreenPosition() + wxPoint(6, multi->GetSize().y / 2));
    sim.MouseClick();
    EXPECT_TRUE(WaitFor([&] { return prefs->mCMultiThreadFilter.mValue; }, 3000));
    EXPECT_TRUE(WaitFor([&] { return inUse->GetValue() == "5"; }, 2000)) << inUse->GetValue();
    EXPECT_EQ(status->GetStatusText(3), "Threads: 5");

    // Then types 3 into the count: three in use, and the pool follows with
    // the next job.
    wxWindow* spin = form->GetPCwxWindow(gui->mThreadsInUseIndex - 1);
    ASSERT_NE(spin, nullptr);
    spin->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == spin || spin->IsDescendant(wxWindow::FindFocus()); }, 2000));
    if (auto* spinCtrl = dynamic_cast<wxSpinCtrl*>(spin))
        spinCtrl->SetSelection(-1, -1);
    sim.Text("3");
    sim.Char(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return prefs->mCThreadNumFilter.mValue == 3u; }, 3000));
    EXPECT_TRUE(WaitFor([&] { return inUse->GetValue() == "3"; }, 2000)) << inUse->GetValue();
    EXPECT_EQ(status->GetStatusText(3), "Threads: 3");
    MultiThreadCtrl_cls pool;
    pool.InitializeThreadCtrl();
    EXPECT_EQ(pool.mThreadNum, 3);
    EXPECT_TRUE(WaitFor([] { return MultiThreadCtrl_cls::PoolThreadCount() == 3; }, 3000));
}

TEST_F(FrameMainStart, PlainKeysTypedIntoATextFieldStayThere)
{
    FrameMain_cls* frame = Start();
    int plays = 0;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++plays; }, FrameMain_cls::ID_MENU_PLAY);
    auto hook = [frame](wxWindow* focus, int key, bool ctrl) {
        focus->SetFocus();
        WaitFor([focus] { return wxWindow::FindFocus() == focus; }, 2000);
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetControlDown(ctrl);
        event.SetEventObject(focus);
        frame->ProcessWindowEvent(event);
        return event.GetSkipped();
    };
    wxTextCtrl* box = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mpCTextCurrentFrame;
    ASSERT_NE(box, nullptr);
    // Space in the frame box is a space, not Play.
    EXPECT_TRUE(hook(box, WXK_SPACE, false));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(plays, 0);
    // Elsewhere it plays, once.
    EXPECT_FALSE(hook(frame->mpCViewArea, WXK_SPACE, false));
    EXPECT_TRUE(WaitFor([&] { return plays > 0; }, 5000));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(plays, 1);
    // A key that is no shortcut goes on to the focused window.
    EXPECT_TRUE(hook(frame->mpCViewArea, 'Q', false));
}

// A playback step spends the rest of the frame interval loading the frame
// after the one it shows, in every slot, each slot at its own data index.
TEST_F(FrameMainStart, PlaybackStepsPrefetchTheFollowingFrameOfEverySlot)
{
    FrameMain_cls* frame = Start();
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_NE(time, nullptr);
    // Slot 0 holds six frames, slot 1 two: its data index stops at 1.
    auto append = [&](int slot, const char* prefix, int count) {
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%04d.df3", prefix, i);
            WriteFileBytes(mDir.file(name), Df3File8(8, 8, 8, Pattern));
        }
        DF3Sequence_cls* seq = slots->GetPDF3Seq(static_cast<unsigned>(slot));
        ASSERT_TRUE(seq->AppendFileSequence(wxString::FromUTF8(mDir.file(std::string(prefix) + "0000.df3")), false, true));
        seq->SetIndividualFileNames();
    };
    append(0, "a_", 6);
    append(1, "b_", 2);
    auto allocated = [&](int slot, int index) { return slots->GetPDF3Seq(static_cast<unsigned>(slot))->GetPDF3(index)->IsAllocated(); };

    for (bool prefetch : {false, true}) {
        SCOPED_TRACE(prefetch ? "prefetch on" : "prefetch off");
        slots->ReleaseAllDF3Seq(255, false);
        slots->mbPrefetch = prefetch;
        time->mCMaxFrame.mValue = 5;
        time->mCWorkAreaMin.mValue = 0;
        time->mCWorkAreaMax.mValue = 5;
        time->mPlayMode = TimeCtrl_cls::PLAY_FULL;
        time->mPlayDirection = 1;
        time->mCurrentFrame = 0;
        time->mbPlay = true;
        // The step follows the previous one at once: the whole interval is
        // left for loading.
        frame->mpCIdleLoop->StampNow();
        frame->ProcPlayTex();
        time->mbPlay = false;
        ASSERT_EQ(time->mCurrentFrame, 1);
        EXPECT_EQ(allocated(0, 2), prefetch);
        EXPECT_EQ(allocated(1, 1), prefetch);
        // Only the following frame: neither the one shown nor any later one.
        EXPECT_FALSE(allocated(0, 1));
        EXPECT_FALSE(allocated(0, 4));
    }
}


// The bytes of a file of mode 000, read as its owner may.
std::string ReadLockedFile(const std::string& path)
{
    ::chmod(path.c_str(), 0600);
    const std::string bytes = ReadFileBytes(path);
    ::chmod(path.c_str(), 0);
    return bytes;
}

TEST_F(FrameMainStart, AnUnreadableConfigurationIsToldAtStartAndReplacedOnlyWhenTheUserAgrees)
{
    const std::string config = mDir.file("BrantholmConfigure.txt");
    const std::string mine = "GUI_GYRATION=2\nMemoString=mine\n";
    WriteFileBytes(config, mine);
    ASSERT_EQ(::chmod(config.c_str(), 0), 0);
    struct Round {
        int replace; // the answer to the question at Quit
        bool replaced;
    };
    for (const Round round : {Round{wxID_NO, false}, Round{wxID_YES, true}}) {
        SCOPED_TRACE(round.replace == wxID_YES ? "replace" : "keep");
        FrameMain_cls* frame = nullptr;
        MsgBoxRecorder boxes;
        {
            PermissionsApply unreadable;
            const int probe = ::open(config.c_str(), O_RDONLY);
            if (probe >= 0)
                ::close(probe);
            ASSERT_LT(probe, 0) << "the file stays readable here";
            frame = Start();
            // Told once the first idle pass is over, with the system's
            // reason.
            ASSERT_TRUE(WaitFor([&] { return boxes.count() >= 1; }, 5000));
        }
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().caption, "Warning");
        EXPECT_NE(boxes.last().message.Find("The configuration file could not be read"), wxNOT_FOUND);
        EXPECT_NE(boxes.last().message.Find("BrantholmConfigure.txt"), wxNOT_FOUND);
        EXPECT_NE(boxes.last().message.Find("Permission denied"), wxNOT_FOUND) << boxes.last().message;
        // The program runs on defaults.
        EXPECT_EQ(frame->mCMemoString.mStrValue, "Memo");

        boxes.Answer(wxID_YES); // Really Quit ?
        boxes.Answer(round.replace);
        Menu(frame, FrameMain_cls::ID_MENU_QUIT);
        EXPECT_TRUE(WaitClosed());
        ASSERT_EQ(boxes.count(), 3u);
        EXPECT_EQ(boxes.shown()[1].message, "Really Quit ?");
        EXPECT_NE(boxes.shown()[2].message.Find("could not be read at start"), wxNOT_FOUND);
        EXPECT_NE(boxes.shown()[2].message.Find("Permission denied"), wxNOT_FOUND);
        EXPECT_NE(boxes.shown()[2].message.Find("Replace it"), wxNOT_FOUND);
        Stop();
        const std::string text = ReadLockedFile(config);
        if (round.replaced) {
            EXPECT_NE(text.find("MemoString=Memo\n"), std::string::npos);
            EXPECT_NE(text.find("-ShortcutEnd\n"), std::string::npos);
        } else {
            EXPECT_EQ(text, mine);
        }
    }
}

TEST_F(FrameMainStart, TabGoesRoundTheBoxAndPlayFormsAndQuitHidesTheBoxForm)
{
    FrameMain_cls* frame = Start();
    MultiNumericalInputsPanel_cls* box = frame->mpCMNumBoxInformation;
    MultiNumericalInputsPanel_cls* play = frame->mpCMNumPlayOption;
    ASSERT_NE(box, nullptr);
    ASSERT_NE(play, nullptr);
    // The last stop of each form leads to the first of the other, then to
    // its own first (when the other form's page is not shown).
    auto ringEnd = [](wxWindow* form) -> TabCtrl_cls* {
        TabCtrl_cls* found = nullptr;
        std::vector<wxWindow*> todo{form};
        while (!todo.empty()) {
            wxWindow* w = todo.back();
            todo.pop_back();
            if (auto* tab = dynamic_cast<TabCtrl_cls*>(w); tab != nullptr && !tab->mVpCNextWindow.empty())
                found = tab;
            for (wxWindow* child : w->GetChildren())
                todo.push_back(child);
        }
        return found;
    };
    TabCtrl_cls* boxLast = ringEnd(box);
    TabCtrl_cls* playLast = ringEnd(play);
    ASSERT_NE(boxLast, nullptr);
    ASSERT_NE(playLast, nullptr);
    ASSERT_EQ(boxLast->mVpCNextWindow.size(), 2u);
    EXPECT_TRUE(play->IsDescendant(boxLast->mVpCNextWindow[0]));
    EXPECT_TRUE(box->IsDescendant(boxLast->mVpCNextWindow[1]));
    ASSERT_EQ(playLast->mVpCNextWindow.size(), 2u);
    EXPECT_TRUE(box->IsDescendant(playLast->mVpCNextWindow[0]));
    EXPECT_TRUE(play->IsDescendant(playLast->mVpCNextWindow[1]));

    // Quit: asked, the configuration written, the form hidden, the window
    // closed.
    EXPECT_TRUE(box->IsShown());
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    Menu(frame, FrameMain_cls::ID_MENU_QUIT);
    ASSERT_NE(GpCMainFrameCLS, nullptr); // closed at the next idle pass
    EXPECT_FALSE(box->IsShown());
    EXPECT_TRUE(ConfigExists());
    EXPECT_TRUE(WaitClosed());
}

// This machine's GL is newer than 1.x: the context's version is set to
// 1.5 once the views have set GL up, as a GL 1.x driver reports it.
TEST_F(FrameMainStart, OnAGL1ContextTextureCompressionIsOffAndItsListDisabled)
{
    FrameMain_cls* frame = Start();
    for (int panel = 0; panel < 4; ++panel) {
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(panel);
        if (view != nullptr && view->IsShownOnScreen()) {
            ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000)) << panel;
        }
    }
    ASSERT_GT(frame->mCGLInfo.mMajor, 1);
    Menu(frame, FrameMain_cls::ID_MENU_PREFERENCE);
    PreferenceGUI_cls* gui = frame->mpCPreference->mpCGUI;
    ASSERT_NE(gui, nullptr);
    auto* list = dynamic_cast<wxItemContainer*>(gui->mpCMNumPerformance->GetPCwxWindow(gui->mCompressIndex));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 2u);
    EXPECT_TRUE(gui->mpCMNumPerformance->GetPCwxWindow(gui->mCompressIndex)->IsEnabled());

    frame->mpCPreference->mCCompressTexture.mValue = 1;
    frame->mCGLInfo.mStrVersion = "1.5 Mesa";
    frame->mCGLInfo.mMajor = 1;
    frame->mCGLInfo.mMinor = 5;
    // The idle pass takes the version in.
    ASSERT_TRUE(WaitFor([&] { return frame->mpCPreference->mCCompressTexture.mValue == 0u; }, 5000));
    EXPECT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetString(0), "Not compress");
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_FALSE(gui->mpCMNumPerformance->GetPCwxWindow(gui->mCompressIndex)->IsEnabled());
    // A file from another machine asks for compression: it stays off.
    const std::string project = mDir.file("compressed.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    std::string text = ReadFileBytes(project);
    const size_t at = text.find("CompressTexture=0\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 18, "CompressTexture=1\n");
    WriteFileBytes(project, text);
    ASSERT_TRUE(frame->OpenProjectMain(wxString::FromUTF8(project)));
    EXPECT_EQ(frame->mpCPreference->mCCompressTexture.mValue, 0u);
    // Opened again, the dialog still offers one choice.
    Menu(frame, FrameMain_cls::ID_MENU_PREFERENCE);
    EXPECT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetSelection(), 0);
}

} // namespace

// The program reads every image kind its scenes take for a material (the
// test harness adds all the toolkit's kinds, so the program's own set is
// checked here): a GIF or TGA image shows in the views as in the render.
TEST(ProgramImageKinds, EveryKindAMaterialImageMayHaveIsRead)
{
    const struct Kind {
        wxBitmapType type;
        const char* name;
    } kinds[] = {{wxBITMAP_TYPE_BMP, "BMP"}, {wxBITMAP_TYPE_PNG, "PNG"},   {wxBITMAP_TYPE_JPEG, "JPEG"},
                 {wxBITMAP_TYPE_TIFF, "TIFF"}, {wxBITMAP_TYPE_GIF, "GIF"}, {wxBITMAP_TYPE_TGA, "TGA"}};
    for (const Kind& k : kinds) {
        if (wxImageHandler* handler = wxImage::FindHandler(k.type))
            ASSERT_TRUE(wxImage::RemoveHandler(handler->GetName())) << k.name;
        ASSERT_EQ(wxImage::FindHandler(k.type), nullptr) << k.name;
    }
    MyApp::AddImageHandlers();
    for (const Kind& k : kinds)
        EXPECT_NE(wxImage::FindHandler(k.type), nullptr) << k.name;
    // Added once.
    const size_t count = wxImage::GetHandlers().GetCount();
    MyApp::AddImageHandlers();
    EXPECT_EQ(wxImage::GetHandlers().GetCount(), count);
}
