// The POV-Ray commands of the main window: "RenderAnim.sh" and what may
// reach its shell, the stereo snapshot passes, failed renderer runs and an
// animation render that goes on by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filefn.h>
#include <wx/choicdlg.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/timer.h>
#include <wx/statusbr.h>

#include "ProgramFixture.h"
#include "harness/QueuedEvents.h"
#include "animation/clsTimeCtrl.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "base/clsProcess.h"
#include "filters/clsFilterCtrl.h"
#include "harness/PovRender.h"
#include "harness/RealBox.h"
#include "povray/clsPovRay.h"
#include "objects/clsPovIsosurface.h"
#include "povray/clsPovRayGUI.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsWidgetEX.h"
#include "primitives/clsPovObject.h"
#include "surfaces/clsTexProperty.h"
#include "primitives/clsWavefront.h"
#include "animation/clsStereoGram.h"

namespace {

const char* const kScriptHead = "trap ctrl_c INT\nfunction ctrl_c() {\n\techo -- Trapped CTRL-C\n\texit;\n}\n";

TEST(RenderAnimScript, QuotesThePatternAndTheArgumentsOrRefusesIt)
{
    struct Case {
        const char* pattern;
        std::string name; // empty: refused
    };
    // Each name as the program writes it: bash's printf fills the number.
    auto loop = [](const std::string& name) {
        return "for f in $(seq \"$1\" \"$2\" \"$3\"); do povray " + name + ".ini; done";
    };
    auto printed = [](const std::string& format) { return "\"$(printf '" + format + "' \"$f\")\""; };
    const std::string n4 = printed("%04d");
    const Case cases[] = {
        {"povanim%04d", "'povanim'" + n4},
        {"povanimL%04d", "'povanimL'" + n4},
        {"out/anim%05d_x", "'out/anim'" + printed("%05d") + "'_x'"},
        {"%04d", "./" + n4},
        {"plain", "'plain'" + n4},
        {"shot%d", "'shot'" + printed("%d")},
        {"shot%u", "'shot'" + printed("%u")},
        {"zero%0i", "'zero'" + printed("%0i")},
        // printf's other forms the renderer reads, and "%%" for a "%".
        {"hex%x", "'hex'" + printed("%x")},
        {"HEX%04X", "'HEX'" + printed("%04X")},
        {"oct%o", "'oct'" + printed("%o")},
        {"prec%.4d", "'prec'" + printed("%.4d")},
        {"%+d", "./" + printed("%+d")},
        {"plus%+03d", "'plus'" + printed("%+03d")},
        {"shot%%%04d", "'shot%'" + n4},
        {"%%a%d%%", "'%a'" + printed("%d") + "'%'"},
        // Single-quoted, the shell's own characters are names.
        {"$(id)%04d", "'$(id)'" + n4},
        {"a@b~c:(d)%04d", "'a@b~c:(d)'" + n4},
        // Not a switch of the renderer.
        {"+x%04d", "./'+x'" + n4},
        {"x;touch pwned;%04d", ""},
        {"it's%04d", ""},
        {"a b%04d", ""},
        // The exported .ini names its scene unquoted.
        {"a,b%04d", ""},
        {"povanim%04d%04d", ""},
        {"povanim%x%d", ""},
        {"povanim%s", ""},
        // printf pads these with blanks.
        {"povanim%4d", ""},
        {"povanim%6.4d", ""},
        {"povanim%08.4d", ""},
        {"povanim%-4d", ""},
        {"povanim% d", ""},
        {"povanim%", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        wxString script;
        wxString reason;
        const bool ok = FrameMain_cls::GetRenderAnimScript({c.pattern}, script, reason);
        if (c.name.empty()) {
            EXPECT_FALSE(ok) << c.pattern;
            EXPECT_FALSE(reason.empty()) << c.pattern;
        } else {
            ASSERT_TRUE(ok) << c.pattern << ": " << reason;
            EXPECT_EQ(script.ToStdString(), std::string(kScriptHead) + loop(c.name)) << c.pattern;
        }
    }
}

// Both eyes exported: a loop for the left eye's scenes, then one for the
// right eye's; a pattern the script cannot name refuses the whole script.
TEST(RenderAnimScript, RendersOneLoopPerEyeInTheirOrder)
{
    wxString script;
    wxString reason;
    ASSERT_TRUE(FrameMain_cls::GetRenderAnimScript({"+L%03d", "+R%03d"}, script, reason)) << reason;
    EXPECT_EQ(script.ToStdString(),
              std::string(kScriptHead) +
                  "for f in $(seq \"$1\" \"$2\" \"$3\"); do povray ./'+L'\"$(printf '%03d' \"$f\")\".ini; done\n"
                  "for f in $(seq \"$1\" \"$2\" \"$3\"); do povray ./'+R'\"$(printf '%03d' \"$f\")\".ini; done");
    EXPECT_FALSE(FrameMain_cls::GetRenderAnimScript({"povanimL%04d", "it'sR%04d"}, script, reason));
    EXPECT_FALSE(reason.empty());
}

TEST(PovFilePattern, FillsOnlyTheNumberFieldAndPutsTheEyeBeforeIt)
{
    EXPECT_EQ(PovRay_cls::ExpandFilePattern("povsnap%04d", 7), "povsnap0007");
    EXPECT_EQ(PovRay_cls::ExpandFilePattern("a%05d_%s", 12), "a00012_%s");
    EXPECT_EQ(PovRay_cls::ExpandFilePattern("no field", 3), "no field");
    EXPECT_EQ(PovRay_cls::ExpandFilePattern("%n%d", 3), "%n3");
    // The number field and "%%" as printf writes them.
    for (const char* pattern : {"shot%%%04d", "hex%x", "HEX%X", "oct%o", "%.4d", "%+d", "%+05d", "%.0d", "%03.1x",
                                "%+.3i", "%0u", "100%%_%d", "%%%%%d"}) {
        for (int number : {0, 7, 26, 255, 4096}) {
            char expected[64];
            std::snprintf(expected, sizeof expected, pattern, number);
            EXPECT_EQ(PovRay_cls::ExpandFilePattern(pattern, number).utf8_string(), std::string(expected))
                << pattern << " " << number;
        }
    }
    PovRay_cls pov(nullptr);
    EXPECT_EQ(pov.GetFileStr(1, 0), "povanim%04d");
    EXPECT_EQ(pov.GetFileStr(1, 1), "povanimL%04d");
    EXPECT_EQ(pov.GetFileStr(0, 2), "povsnapR%04d");
    pov.mCAnimFile.mStrValue = "a%%b%x";
    EXPECT_EQ(pov.GetFileStr(1, 1), "a%%bL%x");
    struct Pass {
        int setting, eye0, eye1, mode0, mode1;
    };
    for (const Pass& p : {Pass{0, 0, -1, 3, 3}, Pass{1, 1, -1, 3, 3}, Pass{2, 2, -1, 3, 3}, Pass{3, 1, 2, 1, 2}}) {
        pov.mCPovRender.mCPovStereoEye.mValue = p.setting;
        EXPECT_EQ(pov.GetStereoId(0), p.eye0) << p.setting;
        EXPECT_EQ(pov.GetStereoId(1), p.eye1) << p.setting;
        const std::vector<int> eyes = p.eye1 < 0 ? std::vector<int>{p.eye0} : std::vector<int>{p.eye0, p.eye1};
        EXPECT_EQ(pov.GetStereoIds(), eyes) << p.setting;
        EXPECT_EQ(pov.GetStereoTmpFileIOMode(0), p.mode0) << p.setting;
        if (p.eye1 >= 0) {
            EXPECT_EQ(pov.GetStereoTmpFileIOMode(1), p.mode1) << p.setting;
        }
    }
}

class FrameMainRender : public ProgramTest {
protected:
    // A stand-in renderer: appends its arguments to a log and exits with
    // the given status.
    std::string MakeScript(const std::string& name, const std::string& text, mode_t mode = 0755)
    {
        const std::string path = mDir.file(name);
        WriteFileBytes(path, text);
        chmod(path.c_str(), mode);
        return path;
    }
    std::string MakeRenderer(const std::string& name, int status)
    {
        return MakeScript(name, "#!/bin/sh\necho \"$@\" >> \"" + mDir.file(name + ".log") + "\"\nexit " +
                                    std::to_string(status) + "\n");
    }
    std::string Log(const std::string& name) const
    {
        const std::string path = mDir.file(name + ".log");
        return std::filesystem::exists(path) ? ReadFileBytes(path) : std::string();
    }
    // A tiny data file in slot 0 and a Mesh primitive added from the
    // Primitive menu, whose renders the recorder takes; null without one.
    PovObject_cls* StartWithMeshPrimitive(FrameMain_cls** started)
    {
        FrameMain_cls* frame = StartInWorkDir();
        *started = frame;
        frame->mpCPovRay->mCPovRayPath.mStrValue = MakeRenderer("recorder", 0);
        std::string voxels = {0, 2, 0, 2, 0, 2};
        voxels += std::string(8, '\x80');
        WriteFileBytes(mDir.file("v0000.df3"), voxels);
        mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("v0000.df3")), true, true);
        if (!WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000))
            return nullptr;
        Menu(frame, 6062);
        FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
        return dynamic_cast<PovObject_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    }
    FrameMain_cls* StartInWorkDir()
    {
        FrameMain_cls* frame = Start();
        frame->mpCPovRay->mCWorkingDir.mStrValue = mDir.path();
        TimeCtrl_cls* time = frame->GetTimeCtrl();
        time->mCWorkAreaMin.mValue = 0;
        time->mCWorkAreaMax.mValue = 2;
        return frame;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(mDir.file(name)); }
    // The picture size of the scenes the renderer is given.
    static void SceneSize(PovRay_cls* pov, int width, int height)
    {
        pov->mCWidth.mValue = width;
        pov->mCHeight.mValue = height;
        pov->mCFormat.mCImgSizeTemplate.SetIndexFromGeometry(width, height);
    }
    // The isosurface's scene form is the program's: put back as it starts.
    struct IsosurfaceOutputKeeper {
        ~IsosurfaceOutputKeeper()
        {
            PovIsosurface_cls::msCOutputType.mValue = 0;
            PovIsosurface_cls::msCMesh2Path.mStrValue = "NONE";
        }
    };
    // The menu command, and the renderers it started, run to their end.
    bool MenuToTheEnd(FrameMain_cls* frame, int menu)
    {
        Menu(frame, menu);
        if (!WaitFor([&] { return frame->mpCPovRay->GetBusyRunCount() == 0; }, 120000))
            return false;
        frame->mpCPovRay->JoinAll();
        return WaitQueuedHandled(frame);
    }
    // The data file loaded into slot 0 and an isosurface added by the menu.
    PovIsosurface_cls* LoadWithIsosurface(FrameMain_cls* frame, const std::string& file)
    {
        mpMain->AddFileSequence(wxString::FromUTF8(file), true);
        if (!WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000))
            return nullptr;
        Menu(frame, 6035);
        FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
        PovIsosurface_cls* iso = nullptr;
        for (FilterBase_cls* item : chain->GetList())
            if (item->mType == kFilterIsosurface)
                iso = static_cast<PovIsosurface_cls*>(item);
        return iso;
    }
    // The real renderer renders the program's scenes, without a window of
    // its own; null when none is installed (before anything starts).
    FrameMain_cls* StartWithRealRenderer()
    {
        const wxString povray = PovRay_cls::FindExecutable("povray");
        if (povray.empty())
            return nullptr;
        FrameMain_cls* frame = StartInWorkDir();
        frame->mpCPovRay->mCPovRayPath.mStrValue = povray;
        frame->mpCPovRay->mCFormat.mCbDisplay.mValue = false;
        return frame;
    }
};

TEST_F(FrameMainRender, RenderAnimScriptRendersTheAskedFramesAndNothingElse)
{
    FrameMain_cls* frame = StartInWorkDir();
    MsgBoxRecorder boxes;
    Menu(frame, 6072);
    // View 0 shows its free camera: the export offers to link it.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().message, "Panel 0 is not linked to camera");
    EXPECT_TRUE(Exists("povanim0000.pov"));
    EXPECT_TRUE(Exists("povanim0002.ini"));
    ASSERT_TRUE(Exists("RenderAnim.sh"));
    EXPECT_EQ(ReadFileBytes(mDir.file("RenderAnim.sh")),
              std::string(kScriptHead) +
                  "for f in $(seq \"$1\" \"$2\" \"$3\"); do povray 'povanim'\"$(printf '%04d' \"$f\")\".ini; done");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(2), "field_2");
    EXPECT_FALSE(frame->mpCPovRay->mbRenderAfterWrite);

    // The written scene is one the renderer takes.
    const PovRenderResult render = RenderPovScene(mDir.file("povanim0001.pov"));
    EXPECT_TRUE(render.ok) << render.log;

    const std::string bin = mDir.file("bin");
    std::filesystem::create_directory(bin);
    WriteFileBytes(bin + "/povray", "#!/bin/sh\necho \"$@\" >> \"" + mDir.file("povray.log") + "\"\n");
    chmod((bin + "/povray").c_str(), 0755);
    const std::string path = bin + ":" + std::getenv("PATH");
    Process_cls::Result_cls run =
        Process_cls::Run({"env", "PATH=" + path, "bash", "RenderAnim.sh", "1", "1", "3"}, mDir.path());
    EXPECT_EQ(run.mExitStatus, 0) << run.mStrOutput;
    EXPECT_EQ(Log("povray"), "povanim0001.ini\npovanim0002.ini\npovanim0003.ini\n");

    // Patterns from a crafted project never reach the shell: the export
    // resets them to the default and says so, and the script it writes
    // names the default files.
    for (const char* pattern : {"x;touch pwned;%04d", "it's%04d", "povanim%04d%04d"}) {
        std::filesystem::remove(mDir.file("RenderAnim.sh"));
        WriteFileBytes(mDir.file("crafted.qvr"), std::string("POV_ANIM_FILE=") + pattern + "\n");
        ASSERT_TRUE(frame->OpenProjectMain(mDir.file("crafted.qvr")));
        frame->mpCPovRay->mCWorkingDir.mStrValue = mDir.path();
        ASSERT_EQ(frame->mpCPovRay->mCAnimFile.mStrValue, pattern);
        boxes.clear();
        Menu(frame, 6072);
        ASSERT_GE(boxes.count(), 1u) << pattern;
        bool said = false;
        for (const MsgBoxRecorder::Shown& box : boxes.shown())
            said = said || box.message.Find("Illegal File Format. Reset to default") != wxNOT_FOUND;
        EXPECT_TRUE(said) << pattern;
        EXPECT_EQ(frame->mpCPovRay->mCAnimFile.mStrValue, "povanim%04d");
        if (Exists("RenderAnim.sh"))
            EXPECT_NE(ReadFileBytes(mDir.file("RenderAnim.sh")).find("'povanim'"), std::string::npos) << pattern;
    }
    EXPECT_FALSE(Exists("pwned"));

    // A working folder that cannot be made: one box names it, and nothing
    // is written.
    frame->mpCPovRay->mCAnimFile.mStrValue = "povanim%04d";
    WriteFileBytes(mDir.file("plain"), "a file\n");
    frame->mpCPovRay->mCWorkingDir.mStrValue = mDir.file("plain") + "/out";
    boxes.clear();
    Menu(frame, 6072);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find(mDir.file("plain") + "/out"), wxNOT_FOUND);
    EXPECT_FALSE(std::filesystem::exists(mDir.file("plain") + "/out/RenderAnim.sh"));
}

// The film's script renders the scenes its export has just written: those
// of the eye or eyes the render settings choose, whatever eye the stereo
// settings show in the views; both eyes render as a left, then a right
// loop. The real renderer renders them from the script.
TEST_F(FrameMainRender, TheAnimationScriptRendersTheScenesOfEachExportedEye)
{
    FrameMain_cls* frame = StartWithRealRenderer();
    if (frame == nullptr)
        GTEST_SKIP() << "no povray";
    PovRay_cls* pov = frame->mpCPovRay;
    StereoGram_cls* stereo = frame->mpCStereoGram;
    ASSERT_NE(stereo, nullptr);
    pov->mCWidth.mValue = 32;
    pov->mCHeight.mValue = 24;
    frame->GetTimeCtrl()->mCWorkAreaMax.mValue = 1;
    const std::string bin = mDir.file("bin");
    std::filesystem::create_directory(bin);
    std::filesystem::create_symlink(std::string(pov->mCPovRayPath.mStrValue.utf8_str()), bin + "/povray");
    const struct {
        int renderEye;
        unsigned int viewEye;
        std::vector<const char*> rendered;
        std::vector<const char*> absent;
    } cases[] = {
        {1, 0, {"povanimL0000.png", "povanimL0001.png"}, {"povanimR0000.png", "povanim0000.png"}},
        {2, 1, {"povanimR0000.png", "povanimR0001.png"}, {"povanimL0000.png", "povanim0000.png"}},
        {3, 0,
         {"povanimL0000.png", "povanimL0001.png", "povanimR0000.png", "povanimR0001.png"},
         {"povanim0000.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.renderEye);
        for (const auto& entry : std::filesystem::directory_iterator(mDir.path()))
            if (entry.path().extension() == ".png")
                std::filesystem::remove(entry.path());
        pov->mCPovRender.mCPovStereoEye.mValue = c.renderEye;
        stereo->mCStereogramEye.mValue = c.viewEye;
        MsgBoxRecorder boxes;
        Menu(frame, 6072);
        EXPECT_EQ(stereo->GetEye(), c.viewEye);
        ASSERT_TRUE(Exists("RenderAnim.sh"));
        const Process_cls::Result_cls run = Process_cls::Run(
            {"env", "PATH=" + bin + ":" + std::getenv("PATH"), "bash", "RenderAnim.sh", "0", "1", "1"}, mDir.path());
        EXPECT_EQ(run.mExitStatus, 0) << run.mStrOutput;
        for (const char* name : c.rendered) {
            wxImage picture;
            EXPECT_TRUE(Exists(name) && picture.LoadFile(mDir.file(name)) && picture.GetWidth() == 32)
                << name << "\n" << ReadFileBytes(mDir.file("RenderAnim.sh"));
        }
        for (const char* name : c.absent)
            EXPECT_FALSE(Exists(name)) << name;
    }
}

// A scene that cannot be written whole (the disk is full) never replaces the
// scene written before under its name: the earlier scene stays as it was,
// nothing is left beside it, and the box names the file and the reason.
TEST_F(FrameMainRender, AFailedSceneWriteKeepsThePreviousSceneAndSaysWhy)
{
    FrameMain_cls* frame = StartInWorkDir();
    SmallTmpfs disk(mDir.file("disk"), "size=256k");
    if (!disk.Mounted())
        GTEST_SKIP() << "no small disk to fill: " << disk.Why();
    frame->mpCPovRay->mCWorkingDir.mStrValue = mDir.file("disk");
    const std::string scene = mDir.file("disk/povsnap0000.pov");
    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    ASSERT_TRUE(std::filesystem::exists(scene));
    const std::string before = ReadFileBytes(scene);
    ASSERT_GT(before.size(), 0u);
    FILE* filler = std::fopen(mDir.file("disk/filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);

    boxes.clear();
    Menu(frame, 6071);
    EXPECT_EQ(ReadFileBytes(scene), before);
    EXPECT_FALSE(TempFileLeftBeside(scene));
    bool told = false;
    for (const MsgBoxRecorder::Shown& box : boxes.shown())
        told = told || (box.caption == "Disk I/O Error" && box.message.Contains(wxString::FromUTF8(scene)) &&
                        box.message.Contains("No space left on device"));
    EXPECT_TRUE(told) << (boxes.count() > 0 ? boxes.last().message : wxString("no box"));
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).EndsWith("Disk I/O Error"));
}

TEST_F(FrameMainRender, StereoSnapshotWritesAndRendersEachEyeAndRestoresTheSettings)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    StereoGram_cls* stereo = frame->mpCStereoGram;
    pov->mCPovRayPath.mStrValue = MakeRenderer("recorder", 0);
    stereo->mCStereogramEye.mValue = 4;
    MsgBoxRecorder boxes;
    int choice = 1;
    ModalDialogAnswerer answer([&choice](wxDialog& dialog) {
        if (choice < 0)
            return static_cast<int>(wxID_CANCEL);
        static_cast<wxSingleChoiceDialog&>(dialog).SetSelection(choice);
        return static_cast<int>(wxID_OK);
    });

    // One snapshot: eye 0, and the setting stays at 0.
    pov->mCPovRender.mCPovStereoEye.mValue = 3;
    Menu(frame, 6071);
    EXPECT_EQ(answer.count(), 1);
    EXPECT_TRUE(Exists("povsnap0000.pov"));
    EXPECT_FALSE(Exists("povsnapL0000.pov"));
    EXPECT_EQ(pov->mCPovRender.mCPovStereoEye.mValue, 0);
    Menu(frame, 6071);
    EXPECT_EQ(answer.count(), 1);

    // Two snapshots exported: left then right, nothing rendered.
    pov->mCPovRender.mCPovStereoEye.mValue = 3;
    choice = 0;
    Menu(frame, 6071);
    EXPECT_TRUE(Exists("povsnapL0000.pov"));
    EXPECT_TRUE(Exists("povsnapR0000.ini"));
    EXPECT_EQ(ReadFileBytes(mDir.file("povsnapL0000.ini")).find("Work_Threads"), std::string::npos);
    EXPECT_EQ(pov->GetBusyRunCount(), 0);
    EXPECT_EQ(Log("recorder"), "");
    EXPECT_EQ(pov->mSnapCounter, 0);

    // Rendered: each eye's render right after its scene, both scenes
    // written for two renders at once; the counter moves on.
    Menu(frame, 6073);
    EXPECT_EQ(pov->mSnapCounter, 1);
    EXPECT_NE(ReadFileBytes(mDir.file("povsnapL0000.ini")).find("Work_Threads"), std::string::npos);
    EXPECT_NE(ReadFileBytes(mDir.file("povsnapR0000.ini")).find("Work_Threads"), std::string::npos);
    pov->JoinAll();
    const std::string log = Log("recorder");
    EXPECT_NE(log.find("povsnapL0000.ini\n"), std::string::npos) << log;
    EXPECT_NE(log.find("povsnapR0000.ini\n"), std::string::npos) << log;
    EXPECT_EQ(stereo->mCStereogramEye.mValue, 4u);
    EXPECT_EQ(FilterCtrl_cls::msStereoTmpFileIOMode, 3);
    EXPECT_FALSE(pov->mbTwoRenders);
    EXPECT_EQ(pov->mCPovRender.mCPovStereoEye.mValue, 3);

    // Cancelled: nothing written, yet the counter moves on.
    choice = -1;
    Menu(frame, 6073);
    EXPECT_FALSE(Exists("povsnapL0001.pov"));
    EXPECT_EQ(pov->mSnapCounter, 2);

    // A failed write: reported, and everything put back.
    choice = 0;
    // A folder that stands, yet takes no file, even from root.
    pov->mCWorkingDir.mStrValue = "/proc/self";
    boxes.clear();
    Menu(frame, 6073);
    ASSERT_EQ(boxes.count(), 1u);
    // The box names the file and the system's reason.
    EXPECT_TRUE(boxes.last().message.StartsWith(
        "File output failed. Please check the working directory and its permission.\nThe file cannot be created.\n"
        "/proc/self/povsnapL0002.pov\n"))
        << boxes.last().message;
    EXPECT_EQ(stereo->mCStereogramEye.mValue, 4u);
    EXPECT_EQ(FilterCtrl_cls::msStereoTmpFileIOMode, 3);
    EXPECT_FALSE(pov->mbTwoRenders);
    pov->JoinAll();
    // What the run posted has been handled: no second box.
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(boxes.count(), 1u);
}

const char* const kFailedText =
    "Error is detected.\nInterrupted by user, or Pov-Ray is not installed or wrong path is set,\nor another Pov-Ray "
    "is already opend.\nYou can set path by configure dialog.";

TEST_F(FrameMainRender, EachFailedRunShowsItsOwnCommandAndStopsTheAnimation)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    const std::string failing = MakeRenderer("failing", 1);
    pov->mCPovRayPath.mStrValue = failing;
    MsgBoxRecorder boxes;

    ASSERT_TRUE(pov->RenderIni("one.ini"));
    ASSERT_TRUE(pov->RenderIni("two.ini"));
    ASSERT_TRUE(WaitFor([&] { return boxes.count() >= 2; }, 10000));
    // Both runs are over and all they posted is handled: one box each.
    pov->JoinAll();
    ASSERT_TRUE(WaitQueuedHandled(frame));
    ASSERT_EQ(boxes.count(), 2u);
    std::vector<wxString> messages = {boxes.shown()[0].message, boxes.shown()[1].message};
    std::sort(messages.begin(), messages.end());
    // The cause and the exit status follow the command, each on its line.
    const wxString cause = "\nCause: the renderer stopped with an error (its messages are on the program's standard "
                           "error).\nExit status: 1";
    EXPECT_EQ(messages[0], wxString(kFailedText) + failing + " one.ini" + cause);
    EXPECT_EQ(messages[1], wxString(kFailedText) + failing + " two.ini" + cause);
    EXPECT_EQ(boxes.last().caption, "Failed to start or finish Pov-Ray.");

    // During an animation render: the queue stops after the failed frame.
    boxes.clear();
    pov->PushBackCommands("f0.ini");
    pov->PushBackCommands("f1.ini");
    pov->PushBackCommands("f2.ini");
    pov->RenderByPovAnim();
    ASSERT_TRUE(WaitFor([&] { return boxes.count() >= 1; }, 10000));
    // Had the queue gone on, the next frame's run would have started when
    // the failure was handled, and failed in its turn.
    pov->JoinAll();
    ASSERT_TRUE(WaitQueuedHandled(frame));
    pov->JoinAll();
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().message,
              wxString(kFailedText) + failing + " f0.ini" + cause + "\nAnimation sequence is automatically stopped.");
    EXPECT_FALSE(pov->IsRenderAnimRunning());
    pov->JoinAll();
    EXPECT_NE(Log("failing").find("f0.ini"), std::string::npos);
    EXPECT_EQ(Log("failing").find("f1.ini"), std::string::npos);
}

// A renderer that is missing, cannot be run, or is killed: the box says
// which, with the exit status on its own line.
TEST_F(FrameMainRender, TheFailureBoxTellsTheCauseAndTheExitStatus)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    const std::string plain = MakeScript("plain", "not a program\n", 0644);
    const std::string killed = MakeScript("killed", "#!/bin/sh\nkill -9 $$\n");
    const struct {
        std::string renderer;
        wxString cause;
    } cases[] = {
        {mDir.file("missing/povray"),
         "Cause: the renderer \"" + mDir.file("missing/povray") + "\" could not be started: No such file or "
                                                                   "directory.\nExit status: 127"},
        {"no-such-renderer-anywhere",
         "Cause: the renderer \"no-such-renderer-anywhere\" could not be started: it is not found in any folder of "
         "PATH.\nExit status: 127"},
        {plain, "Cause: the renderer \"" + plain + "\" could not be started: Permission denied.\nExit status: 126"},
        {killed, "Cause: the renderer was ended by signal 9.\nExit status: 137"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.renderer);
        pov->mCPovRayPath.mStrValue = wxString::FromUTF8(c.renderer);
        MsgBoxRecorder boxes;
        ASSERT_TRUE(pov->RenderIni("one.ini"));
        ASSERT_TRUE(WaitFor([&] { return boxes.count() >= 1; }, 10000));
        pov->JoinAll();
        EXPECT_EQ(boxes.last().message.ToStdString(),
                  (wxString(kFailedText) + wxString::FromUTF8(c.renderer) + " one.ini\n" + c.cause).ToStdString());
    }
}

// A renderer path that begins with "-" is the program that runs, not an
// option of the wrapper; a scene name that begins with "-" is not read as
// a switch by the renderer.
TEST_F(FrameMainRender, ARendererPathBeginningWithADashIsRun)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    std::filesystem::create_directories(mDir.file("-bin"));
    const std::string log = mDir.file("dash.log");
    MakeScript("-bin/povray", "#!/bin/sh\necho \"$@\" >> \"" + log + "\"\n");
    // The renderer runs in the working folder: the path is relative to it.
    pov->mCPovRayPath.mStrValue = "-bin/povray";
    MsgBoxRecorder boxes;
    ASSERT_TRUE(pov->RenderIni("-scene.ini"));
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(log); }, 10000));
    pov->JoinAll();
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(ReadFileBytes(log), "./-scene.ini\n");
    (void)frame;
}

// Links planted under the names of the files a render writes: the scene,
// its .ini and the animation script replace the link itself; the files the
// links point to stay as they were.
TEST_F(FrameMainRender, GeneratedFilesReplaceAPlantedLinkAndNeverWriteThroughIt)
{
    FrameMain_cls* frame = StartInWorkDir();
    const std::string victim = mDir.file("victim.txt");
    WriteFileBytes(victim, "keep me\n");
    for (const char* name : {"povsnap0000.pov", "povsnap0000.ini", "povanim0000.pov", "povanim0001.ini",
                             "RenderAnim.sh"})
        ASSERT_EQ(::symlink(victim.c_str(), mDir.file(name).c_str()), 0) << name;
    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    Menu(frame, 6072);
    EXPECT_EQ(ReadFileBytes(victim), "keep me\n");
    for (const char* name : {"povsnap0000.pov", "povsnap0000.ini", "povanim0000.pov", "povanim0001.ini",
                             "RenderAnim.sh"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(mDir.file(name))));
        EXPECT_NE(ReadFileBytes(mDir.file(name)), "keep me\n");
    }
    EXPECT_NE(ReadFileBytes(mDir.file("povsnap0000.ini")).find("Version=3.7"), std::string::npos);
    EXPECT_NE(ReadFileBytes(mDir.file("RenderAnim.sh")).find("povray"), std::string::npos);
    (void)frame;
}

// Data files a scene cannot name: a name outside plain ASCII, and a path
// longer than the renderer reads a string. Each is told once, by one box
// that names the file (and the limit); no "Disk I/O Error" follows, and no
// scene is left for the renderer to refuse.
TEST_F(FrameMainRender, ADataPathTheRendererCannotReadIsRefusedWithOneBox)
{
    FrameMain_cls* frame = StartInWorkDir();
    std::string voxels = {0, 2, 0, 2, 0, 2};
    voxels += std::string(8, '\x80');
    const std::string longDir = mDir.file(std::string(250, 'l'));
    std::filesystem::create_directories(longDir);
    const struct {
        std::string file;
        wxString says;
    } cases[] = {
        {mDir.file("d\xc3\xa4ta0000.df3"), "a character outside plain ASCII"},
        {longDir + "/v0000.df3", wxString::Format("characters long, and POV-Ray reads names of at most 255 characters")},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFileBytes(c.file, voxels);
        mpMain->AddFileSequence(wxString::FromUTF8(c.file), true, true);
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        MsgBoxRecorder boxes;
        boxes.Answer(wxID_YES);
        frame->mpCPovRay->mSnapCounter = round;
        Menu(frame, 6071);
        std::vector<wxString> told;
        for (const auto& box : boxes.shown())
            if (box.message.Find("cannot be named") != wxNOT_FOUND || box.caption == _("Disk I/O Error"))
                told.push_back(box.message);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].Find(wxString::FromUTF8(c.file)), wxNOT_FOUND) << told[0].ToStdString();
        EXPECT_NE(told[0].Find(c.says), wxNOT_FOUND) << told[0];
        EXPECT_FALSE(Exists(wxString::Format("povsnap%04d.pov", round).ToStdString()));
        EXPECT_NE(frame->GetStatusBar()->GetStatusText(0).Find("Disk I/O Error"), 0);
        ++round;
    }
    // A path of 255 characters stands in the scene, and the renderer reads it.
    const std::string fits = mDir.file(std::string(255 - mDir.path().size() - 1 - 10, 'f'));
    std::filesystem::create_directories(fits);
    const std::string file = fits + "/v0000.df3";
    ASSERT_EQ(file.size(), 255u);
    WriteFileBytes(file, voxels);
    mpMain->AddFileSequence(wxString::FromUTF8(file), true, true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    frame->mpCPovRay->mSnapCounter = 5;
    Menu(frame, 6071);
    ASSERT_TRUE(Exists("povsnap0005.pov"));
    EXPECT_NE(ReadFileBytes(mDir.file("povsnap0005.pov")).find(file), std::string::npos);
    const PovRenderResult render = RenderPovScene(mDir.file("povsnap0005.pov"), 16, 12);
    EXPECT_TRUE(render.ok) << render.log;
    EXPECT_EQ(render.log.find("String too long"), std::string::npos) << render.log;

    // A working folder whose scene would be named by a path too long:
    // refused before anything is written, with the path and the limit.
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCFormat.mCbFileAbsolute.mValue = true;
    pov->mCWorkingDir.mStrValue = wxString::FromUTF8(longDir);
    MsgBoxRecorder refused;
    refused.Answer(wxID_YES);
    Menu(frame, 6071);
    ASSERT_EQ(refused.count(), 1u);
    EXPECT_NE(refused.last().message.Find(wxString::FromUTF8(longDir + "/povsnap")), wxNOT_FOUND)
        << refused.last().message.ToStdString();
    EXPECT_NE(refused.last().message.Find("at most 255 characters"), wxNOT_FOUND);
    EXPECT_FALSE(std::filesystem::exists(longDir + "/povsnap0006.pov"));
}

// Files a mesh names in the scene: the mesh2 file it includes and the
// images of its materials. One the renderer cannot read ("String too long")
// refuses the render with one box that names it and the limit, and no
// renderer is started; a path just under the limit renders.
TEST_F(FrameMainRender, AMeshPathTheRendererCannotReadRefusesTheRender)
{
    FrameMain_cls* frame = nullptr;
    PovObject_cls* mesh = StartWithMeshPrimitive(&frame);
    ASSERT_NE(mesh, nullptr);
    PovRay_cls* pov = frame->mpCPovRay;
    // A folder whose files are named by exactly `length` characters.
    auto folderFor = [&](size_t length, const std::string& name) {
        // Two folders: one name may hold no more than 255 bytes.
        const size_t letters = length - mDir.path().size() - 3 - name.size();
        const std::string dir = mDir.file(std::string(letters / 2, 'm') + "/" + std::string(letters - letters / 2, 'n'));
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/" + name;
        EXPECT_EQ(path.size(), length);
        return path;
    };
    const wxString triangle = Wavefront_cls::GetMesh2Format("t", false, {-1, -1, 0, 1, -1, 0, 0, 1, 0}, {}, {0, 1, 2});
    auto mesh2 = [&](size_t length) {
        const std::string path = folderFor(length, "t.pov");
        WriteFileBytes(path, triangle.ToStdString());
        return path;
    };
    // The library names its image beside itself, where it is looked for.
    auto textured = [&](size_t length) {
        const std::string image = folderFor(length, "i.png");
        wxImage picture(2, 2);
        picture.SetRGB(wxRect(0, 0, 2, 2), 0, 200, 0);
        EXPECT_TRUE(picture.SaveFile(wxString::FromUTF8(image), wxBITMAP_TYPE_PNG));
        const std::string dir = std::filesystem::path(image).parent_path().string();
        WriteFileBytes(dir + "/t.mtl", "newmtl a\nKd 1 1 1\nmap_Kd i.png\n");
        WriteFileBytes(dir + "/t.obj", "mtllib t.mtl\nv -1 -1 0\nv 1 -1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
                                      "usemtl a\nf 1/1 2/2 3/3\n");
        return std::make_pair(dir + "/t.obj", image);
    };
    const struct {
        const char* name;
        std::pair<std::string, std::string> files; // the mesh, the file it names
    } cases[] = {
        {"mesh2 file", {mesh2(256), ""}},
        {"material image", textured(300)},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string named = c.files.second.empty() ? c.files.first : c.files.second;
        mesh->GetPCData()->mCPath.mStrValue = wxString::FromUTF8(c.files.first);
        pov->mSnapCounter = round;
        MsgBoxRecorder boxes;
        boxes.Answer(wxID_YES);
        Menu(frame, 6073);
        std::vector<wxString> told;
        for (const auto& box : boxes.shown())
            if (box.message.Find("cannot be named") != wxNOT_FOUND || box.caption == _("Disk I/O Error"))
                told.push_back(box.message);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].Find(wxString::FromUTF8(named)), wxNOT_FOUND) << told[0];
        EXPECT_NE(told[0].Find("reads names of at most 255 characters"), wxNOT_FOUND) << told[0];
        EXPECT_FALSE(Exists(wxString::Format("povsnap%04d.pov", round).ToStdString()));
        pov->JoinAll();
        EXPECT_EQ(Log("recorder"), "");
        ++round;
    }
    // Just under the limit the scene names the mesh2 file, and the renderer
    // reads it and draws the triangle.
    const std::string fits = mesh2(255);
    mesh->GetPCData()->mCPath.mStrValue = wxString::FromUTF8(fits);
    pov->mSnapCounter = 7;
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    Menu(frame, 6073);
    pov->JoinAll();
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
    EXPECT_NE(Log("recorder").find("povsnap0007.ini"), std::string::npos);
    const std::string scene = ReadFileBytes(mDir.file("povsnap0007.pov"));
    EXPECT_NE(scene.find("#include \"" + fits + "\""), std::string::npos);
    const PovRenderResult render = RenderPovScene(mDir.file("povsnap0007.pov"), 16, 12);
    EXPECT_TRUE(render.ok) << render.log;
    EXPECT_EQ(render.log.find("String too long"), std::string::npos) << render.log;
}

// A mesh whose library names its image by an absolute path, as many
// exporters write it, in a folder of its own: the scene names the image
// where it stands, no box tells of a missing image, and the real renderer
// reads the scene.
TEST_F(FrameMainRender, AMeshImageNamedByAnAbsolutePathIsInTheScene)
{
    FrameMain_cls* frame = nullptr;
    PovObject_cls* mesh = StartWithMeshPrimitive(&frame);
    ASSERT_NE(mesh, nullptr);
    PovRay_cls* pov = frame->mpCPovRay;
    std::filesystem::create_directories(mDir.file("pics"));
    std::filesystem::create_directories(mDir.file("model"));
    const std::string image = mDir.file("pics/wood.png");
    wxImage picture(2, 2);
    picture.SetRGB(wxRect(0, 0, 2, 2), 0, 200, 0);
    ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8(image), wxBITMAP_TYPE_PNG));
    WriteFileBytes(mDir.file("model/t.mtl"), "newmtl a\nKd 1 1 1\nmap_Kd " + image + "\n");
    WriteFileBytes(mDir.file("model/t.obj"), "mtllib t.mtl\nv -1 -1 0\nv 1 -1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
                                             "usemtl a\nf 1/1 2/2 3/3\n");
    mesh->GetPCData()->mCPath.mStrValue = wxString::FromUTF8(mDir.file("model/t.obj"));
    pov->mSnapCounter = 3;
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    Menu(frame, 6073);
    pov->JoinAll();
    for (const auto& shown : boxes.shown())
        EXPECT_EQ(shown.message.Find("wood.png"), wxNOT_FOUND) << shown.message;
    EXPECT_NE(Log("recorder").find("povsnap0003.ini"), std::string::npos);
    const std::string scene = ReadFileBytes(mDir.file("povsnap0003.pov"));
    EXPECT_NE(scene.find("image_map { png \"" + image + "\""), std::string::npos) << "the image is not in the scene";
    const PovRenderResult render = RenderPovScene(mDir.file("povsnap0003.pov"), 16, 12);
    EXPECT_TRUE(render.ok) << render.log;
}

// An isosurface names two files in the scene: the slot's data file (as a
// density_file literal) and, when it links a mesh2 file, that file (as the
// string ISOLINK). A double quote in either is escaped and the real renderer
// reads the scene; a linked name the renderer cannot open (a control
// character, too long) refuses the scene with one box that names it.
TEST_F(FrameMainRender, IsosurfaceFileNamesAreEscapedAndCheckedLikeEveryOther)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCFormat.mCbDisplay.mValue = false;
    SceneSize(pov, 64, 48);
    const IsosurfaceOutputKeeper keeper;
    const std::string folder = mDir.file("da\"ta");
    std::filesystem::create_directories(folder);
    std::filesystem::rename(BallDf3("ball0000.df3", 16), folder + "/ball0000.df3");
    PovIsosurface_cls* iso = LoadWithIsosurface(frame, folder + "/ball0000.df3");
    ASSERT_NE(iso, nullptr);

    // Pov-Ray > Export and Render (Snap), with the real renderer.
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    ASSERT_TRUE(MenuToTheEnd(frame, 6073));
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
    const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
    // The surface's own function, not the volume's.
    EXPECT_NE(scene.find("\t\tdensity_file df3 \"" + mDir.file("da\\\"ta") +
                         "/ball0000.df3\"\n\t\tinterpolate 1\n\t\tscale "),
              std::string::npos)
        << scene;
    EXPECT_TRUE(Exists("povsnap0000.png")) << "the renderer read the scene";

    // The surface linked as a mesh2 file whose name holds a quote.
    ASSERT_TRUE(WaitFor([&] { return iso->mbExtracted; }, 20000));
    const std::string mesh = mDir.file("me\"sh.pov");
    ASSERT_TRUE(iso->ExportIsosurface(wxString::FromUTF8(mesh), false));
    PovIsosurface_cls::msCOutputType.mValue = 1;
    PovIsosurface_cls::msCMesh2Path.mStrValue = wxString::FromUTF8(mesh);
    pov->mSnapCounter = 1;
    boxes.clear();
    Menu(frame, 6071);
    const std::string linked = ReadFileBytes(mDir.file("povsnap0001.pov"));
    EXPECT_NE(linked.find("#declare ISOLINK=\"" + mDir.file("me\\\"sh.pov") + "\"\n#include ISOLINK\n"),
              std::string::npos)
        << linked;
    const PovRenderResult render = RenderPovScene(mDir.file("povsnap0001.pov"), 32, 24);
    EXPECT_TRUE(render.ok) << render.log;

    // Names the renderer cannot open.
    const std::string longDir = mDir.file(std::string(250, 'l'));
    std::filesystem::create_directories(longDir);
    const struct {
        std::string file;
        const char* says;
    } cases[] = {
        {mDir.file("me\x01sh.pov"), "control character"},
        {longDir + "/mesh.pov", "at most 255 characters"},
    };
    int round = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        std::filesystem::copy_file(mesh, c.file);
        PovIsosurface_cls::msCMesh2Path.mStrValue = wxString::FromUTF8(c.file);
        pov->mSnapCounter = round;
        MsgBoxRecorder refused;
        refused.Answer(wxID_YES);
        Menu(frame, 6071);
        std::vector<wxString> told;
        for (const auto& box : refused.shown())
            if (box.message.Find("cannot be named") != wxNOT_FOUND || box.caption == _("Disk I/O Error"))
                told.push_back(box.message);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].Find(wxString::FromUTF8(c.file)), wxNOT_FOUND) << told[0];
        EXPECT_NE(told[0].Find(c.says), wxNOT_FOUND) << told[0];
        EXPECT_FALSE(Exists(wxString::Format("povsnap%04d.pov", round).ToStdString()));
        ++round;
    }
}

// The main box split into eight blocks (octree, depth 1): with the surface
// as a density isosurface, as a linked mesh2 file and as a mesh2 written
// into the scene, each block cuts its part of the same surface; the real
// renderer reads every scene, and the linked mesh shows as the written one.
TEST_F(FrameMainRender, ASplitTreeRendersTheIsosurfaceInEveryOutputType)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCFormat.mCbDisplay.mValue = false;
    SceneSize(pov, 40, 30);
    TreeBoxRule_cls& rules = *TreeBoxRule_cls::mspCThis;
    rules.mCTreeType.mValue = 0;
    rules.mCDepthMax.mValue = 1;
    rules.mCDepthMin.mValue = 1;
    DrawingBlock_cls::msCRootBlock.mbUse8Tree = true;
    // The root block outlives the program the test starts.
    struct Unsplit {
        ~Unsplit() { DrawingBlock_cls::msCRootBlock.mbUse8Tree = false; }
    } unsplit;
    const IsosurfaceOutputKeeper keeper;
    PovIsosurface_cls* iso = LoadWithIsosurface(frame, BallDf3("ball.df3", 16));
    ASSERT_NE(iso, nullptr);
    ASSERT_TRUE(WaitFor([&] { return iso->mbExtracted; }, 20000));
    const std::string mesh = mDir.file("ball-mesh.pov");
    ASSERT_TRUE(iso->ExportIsosurface(wxString::FromUTF8(mesh), false));
    PovIsosurface_cls::msCMesh2Path.mStrValue = wxString::FromUTF8(mesh);

    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    wxImage pictures[3];
    for (unsigned type : {0u, 1u, 2u}) {
        SCOPED_TRACE(type);
        PovIsosurface_cls::msCOutputType.mValue = type;
        pov->mSnapCounter = static_cast<int>(type);
        boxes.clear();
        Menu(frame, 6071);
        ASSERT_TRUE(WaitQueuedHandled(frame));
        EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
        const std::string name = wxString::Format("povsnap%04u.pov", type).ToStdString();
        ASSERT_TRUE(Exists(name));
        const std::string scene = ReadFileBytes(mDir.file(name));
        // Eight blocks, each with its own box object.
        size_t blocks = 0;
        for (size_t at = scene.find("#declare ISOBOX_"); at != std::string::npos;
             at = scene.find("#declare ISOBOX_", at + 1))
            ++blocks;
        EXPECT_EQ(blocks, 8u);
        if (type == 1) {
            size_t includes = 0;
            for (size_t at = scene.find("#include ISOLINK"); at != std::string::npos;
                 at = scene.find("#include ISOLINK", at + 1))
                ++includes;
            EXPECT_EQ(includes, 1u) << "the mesh file is read once";
        }
        const PovRenderResult render = RenderPovScene(mDir.file(name), 40, 30);
        ASSERT_TRUE(render.ok) << render.log.substr(render.log.size() > 700 ? render.log.size() - 700 : 0);
        pictures[type] = render.image;
    }
    // The ball in the middle, over the background.
    const Rgb centre = PixelOf(pictures[1], 20, 15);
    const Rgb corner = PixelOf(pictures[1], 1, 1);
    EXPECT_GT(centre.r + centre.g + centre.b, corner.r + corner.g + corner.b + 30) << "the ball shows";
    // The linked mesh is the mesh the scene writes in itself.
    double difference = 0.0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const Rgb a = PixelOf(pictures[1], x, y), b = PixelOf(pictures[2], x, y);
            difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    EXPECT_LT(difference / (40 * 30 * 3), 3.0);
}

// A linked isosurface mesh that was never exported (neither the file the
// setting names, nor one in the scene folder, nor the fallback name) is
// told before the renderer could stop at it: Export writes no scene,
// Export and Render starts no renderer, and the one box names the file.
TEST_F(FrameMainRender, ALinkedIsosurfaceMeshThatWasNeverExportedIsTold)
{
    FrameMain_cls* frame = StartWithRealRenderer();
    if (frame == nullptr)
        GTEST_SKIP() << "no povray installed";
    PovRay_cls* pov = frame->mpCPovRay;
    SceneSize(pov, 32, 24);
    const IsosurfaceOutputKeeper keeper;
    PovIsosurface_cls* iso = LoadWithIsosurface(frame, BallDf3("ball.df3", 16));
    ASSERT_NE(iso, nullptr);
    PovIsosurface_cls::msCOutputType.mValue = 1;
    PovIsosurface_cls::msCMesh2Path.mStrValue = wxString::FromUTF8(mDir.file("never.pov"));
    const std::string fallback = mDir.file("Isosurface.pov");
    ASSERT_FALSE(std::filesystem::exists(fallback));
    for (const int menu : {6071, 6073}) {
        SCOPED_TRACE(menu);
        pov->mSnapCounter = menu;
        MsgBoxRecorder boxes;
        boxes.Answer(wxID_YES);
        ASSERT_TRUE(MenuToTheEnd(frame, menu));
        ASSERT_EQ(boxes.count(), 1u) << (boxes.count() > 0 ? boxes.last().message : wxString());
        EXPECT_NE(boxes.last().message.Find(wxString::FromUTF8(fallback)), wxNOT_FOUND) << boxes.last().message;
        EXPECT_EQ(boxes.last().message.Find("not installed"), wxNOT_FOUND) << boxes.last().message;
        EXPECT_FALSE(Exists(wxString::Format("povsnap%04d.pov", menu).ToStdString()));
        EXPECT_FALSE(Exists(wxString::Format("povsnap%04d.png", menu).ToStdString()));
    }
    // Exported, the same link renders.
    ASSERT_TRUE(WaitFor([&] { return iso->mbExtracted; }, 20000));
    ASSERT_TRUE(iso->ExportIsosurface(wxString::FromUTF8(mDir.file("never.pov")), false));
    pov->mSnapCounter = 1;
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    ASSERT_TRUE(MenuToTheEnd(frame, 6073));
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
    EXPECT_TRUE(Exists("povsnap0001.png")) << "the renderer read the scene";
}

// A material's image that no reader can take (text under a .png name, a
// PNG whose header claims 30000 x 30000 pixels) is refused before the
// render, with a box that names the file; no renderer is started. A real
// image of the same material renders.
TEST_F(FrameMainRender, ATextureThatIsNoReadableImageIsRefusedBeforeTheRender)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCPovRayPath.mStrValue = MakeRenderer("recorder", 0);
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 8)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    Menu(frame, 6056);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    auto* box = dynamic_cast<PovObject_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    ASSERT_NE(box, nullptr);
    TexProperty_cls& material = *box->GetPCTexProperty();
    material.mCColorType.mValue = 1;
    material.mCMappingType.mValue = 2;

    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30\x08\x02\0\0\0", 29);
    WriteFileBytes(mDir.file("words.png"), "not a picture\n");
    WriteFileBytes(mDir.file("huge.png"), huge);
    const struct {
        const char* file;
        const char* says;
    } cases[] = {{"words.png", "not a PNG image"}, {"huge.png", "30000 x 30000"}};
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        material.mCImagePath.mStrValue = wxString::FromUTF8(mDir.file(c.file));
        pov->mSnapCounter = round;
        MsgBoxRecorder boxes;
        boxes.Answer(wxID_YES);
        Menu(frame, 6073);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_NE(boxes.last().message.Find(wxString::FromUTF8(mDir.file(c.file))), wxNOT_FOUND)
            << boxes.last().message;
        EXPECT_NE(boxes.last().message.Find(c.says), wxNOT_FOUND) << boxes.last().message;
        EXPECT_FALSE(Exists(wxString::Format("povsnap%04d.pov", round).ToStdString()));
        pov->JoinAll();
        EXPECT_EQ(Log("recorder"), "");
        ++round;
    }

    // A real image: the scene names it by the type word it was checked
    // as (png also where the extension's case names no type), the render
    // starts, and the real renderer reads the scene.
    wxImage picture(2, 2);
    picture.SetRGB(wxRect(0, 0, 2, 2), 0, 200, 0);
    int number = 5;
    for (const char* file : {"good.png", "mixed.Png"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8(mDir.file(file)), wxBITMAP_TYPE_PNG));
        material.mCImagePath.mStrValue = wxString::FromUTF8(mDir.file(file));
        pov->mSnapCounter = number;
        MsgBoxRecorder boxes;
        boxes.Answer(wxID_YES);
        Menu(frame, 6073);
        pov->JoinAll();
        for (const auto& shown : boxes.shown())
            EXPECT_EQ(shown.message.Find("cannot be read"), wxNOT_FOUND) << shown.message;
        const std::string stem = wxString::Format("povsnap%04d", number).ToStdString();
        EXPECT_NE(Log("recorder").find(stem + ".ini"), std::string::npos);
        const std::string scene = ReadFileBytes(mDir.file(stem + ".pov"));
        EXPECT_NE(scene.find("image_map { png \"" + mDir.file(file) + "\""), std::string::npos);
        const PovRenderResult render = RenderPovScene(mDir.file(stem + ".pov"), 16, 12);
        EXPECT_TRUE(render.ok) << render.log;
        ++number;
    }
}

TEST_F(FrameMainRender, AnimationRenderQueuesEveryFrameAndCanBeStopped)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCPovRayPath.mStrValue = MakeRenderer("recorder", 0);
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    Menu(frame, 6074);
    EXPECT_TRUE(pov->mbRenderAfterWrite);
    ASSERT_TRUE(WaitFor([&] { return !pov->IsRenderAnimRunning(); }, 15000));
    pov->JoinAll();
    EXPECT_EQ(Log("recorder"), "povanim0000.ini\npovanim0001.ini\npovanim0002.ini\n");
    // Once the last run ended the queue says it is idle.
    ASSERT_TRUE(WaitFor([&] { return frame->GetStatusBar()->GetStatusText(2) == "not rendering"; }, 5000));

    // Asked while it runs: Yes stops the queue.
    pov->PushBackCommands("a.ini");
    pov->PushBackCommands("b.ini");
    pov->RenderByPovAnim();
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(2), "PovRendering 1/2");
    boxes.clear();
    boxes.Answer(wxID_YES);
    Menu(frame, 6074);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().message,
              "Rendering sequence is running.\nStop the rendering?\n(Rendering stops after the current frame is "
              "finished.)");
    EXPECT_FALSE(pov->IsRenderAnimRunning());
    pov->JoinAll();
}

// A pattern with a bare "%d" is the user's choice and stays: the export
// names its frames without padding, and the script it writes renders them.
TEST_F(FrameMainRender, ABareNumberFieldIsKeptAndNamesTheFramesAndTheScript)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCAnimFile.mStrValue = "shot%d";
    MsgBoxRecorder boxes;
    Menu(frame, 6072);
    for (const MsgBoxRecorder::Shown& box : boxes.shown())
        EXPECT_EQ(box.message.Find("Illegal"), wxNOT_FOUND) << box.message;
    EXPECT_EQ(pov->mCAnimFile.mStrValue, "shot%d");
    for (const char* name : {"shot0.pov", "shot1.ini", "shot2.pov"})
        EXPECT_TRUE(Exists(name)) << name;
    EXPECT_FALSE(Exists("shot0000.pov"));
    const std::string bin = mDir.file("bin");
    std::filesystem::create_directory(bin);
    MakeScript("bin/povray", "#!/bin/sh\necho \"$@\" >> \"" + mDir.file("povray.log") + "\"\n");
    Process_cls::Result_cls run = Process_cls::Run(
        {"env", "PATH=" + bin + ":" + std::getenv("PATH"), "bash", "RenderAnim.sh", "0", "1", "2"}, mDir.path());
    EXPECT_EQ(run.mExitStatus, 0) << run.mStrOutput;
    EXPECT_EQ(Log("povray"), "shot0.ini\nshot1.ini\nshot2.ini\n");
}

// A pattern without a number field names the frames of an animation as the
// script the export writes renders them: four digits after the name, so
// every frame keeps its own scene and .ini, each eye of a pair its own
// frames. A snapshot keeps such a name as it is.
TEST_F(FrameMainRender, APatternWithoutANumberFieldGivesEachFrameItsOwnFiles)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCAnimFile.mStrValue = "myanim";
    const std::string bin = mDir.file("bin");
    std::filesystem::create_directory(bin);
    MakeScript("bin/povray", "#!/bin/sh\necho \"$@\" >> \"" + mDir.file("povray.log") + "\"\n");
    const struct {
        int eye;
        std::vector<std::string> stems;
    } cases[] = {{0, {"myanim"}}, {3, {"myanimL", "myanimR"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eye);
        pov->mCPovRender.mCPovStereoEye.mValue = c.eye;
        std::filesystem::remove(mDir.file("povray.log"));
        MsgBoxRecorder boxes;
        Menu(frame, 6072);
        for (const MsgBoxRecorder::Shown& box : boxes.shown())
            EXPECT_EQ(box.message.Find("Illegal"), wxNOT_FOUND) << box.message;
        EXPECT_EQ(pov->mCAnimFile.mStrValue, "myanim");
        std::string rendered;
        for (const std::string& stem : c.stems) {
            EXPECT_FALSE(Exists(stem + ".pov")) << stem;
            EXPECT_FALSE(Exists(stem + ".ini")) << stem;
            for (int f = 0; f <= 2; ++f) {
                const std::string name = stem + wxString::Format("%04d", f).ToStdString();
                ASSERT_TRUE(Exists(name + ".pov")) << name;
                ASSERT_TRUE(Exists(name + ".ini")) << name;
                EXPECT_NE(ReadFileBytes(mDir.file(name + ".ini")).find("Input_File_Name=" + name + ".pov\n"),
                          std::string::npos)
                    << name;
                rendered += name + ".ini\n";
            }
        }
        const Process_cls::Result_cls run = Process_cls::Run(
            {"env", "PATH=" + bin + ":" + std::getenv("PATH"), "bash", "RenderAnim.sh", "0", "1", "2"}, mDir.path());
        EXPECT_EQ(run.mExitStatus, 0) << run.mStrOutput;
        EXPECT_EQ(Log("povray"), rendered) << ReadFileBytes(mDir.file("RenderAnim.sh"));
    }

    pov->mCPovRender.mCPovStereoEye.mValue = 0;
    pov->mCSnapFile.mStrValue = "still";
    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    EXPECT_TRUE(Exists("still.pov"));
    EXPECT_TRUE(Exists("still.ini"));
    EXPECT_FALSE(Exists("still0000.pov"));
}

// Rendered, such an animation leaves one picture per frame, each of its own
// frame: a large ball, then a small one.
TEST_F(FrameMainRender, AnAnimationRenderWithoutANumberFieldKeepsThePictureOfEveryFrame)
{
    BallDf3("g0000.df3", 14, 5.5, 200);
    BallDf3("g0001.df3", 14, 2.5, 200);
    FrameMain_cls* frame = StartWithRealRenderer();
    if (frame == nullptr)
        GTEST_SKIP() << "no povray";
    PovRay_cls* pov = frame->mpCPovRay;
    mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("g0000.df3")), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); }, 20000));
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_GE(time->GetMaxFrame(), 1);
    time->mCWorkAreaMin.mValue = 0;
    time->mCWorkAreaMax.mValue = 1;
    SceneSize(pov, 32, 24);
    pov->mCAnimFile.mStrValue = "myanim";
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    boxes.Answer(wxID_NO);
    Menu(frame, 6074);
    ASSERT_TRUE(WaitFor([&] { return !pov->IsRenderAnimRunning() && pov->GetBusyRunCount() == 0; }, 120000));
    pov->JoinAll();
    ASSERT_TRUE(WaitQueuedHandled(frame));
    for (const MsgBoxRecorder::Shown& box : boxes.shown())
        EXPECT_EQ(box.caption.Find("Failed"), wxNOT_FOUND) << box.message;
    EXPECT_FALSE(Exists("myanim.png"));
    wxImage pictures[2];
    for (int f = 0; f < 2; ++f) {
        const std::string name = wxString::Format("myanim%04d.png", f).ToStdString();
        ASSERT_TRUE(Exists(name)) << name;
        ASSERT_TRUE(pictures[f].LoadFile(wxString::FromUTF8(mDir.file(name)), wxBITMAP_TYPE_PNG)) << name;
        ASSERT_EQ(pictures[f].GetSize(), wxSize(32, 24)) << name;
    }
    // The large ball covers pixels the small one leaves to the background.
    int differing = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            const Rgb a = PixelOf(pictures[0], x, y);
            const Rgb b = PixelOf(pictures[1], x, y);
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30 ? 1 : 0;
        }
    EXPECT_GT(differing, 20);
}

// The render region's frames through the window: the custom range is cut
// to the work area for the export and the render queue alike, and a range
// that holds no frame asks the export's many-files question, then writes
// and queues nothing.
TEST_F(FrameMainRender, TheCustomRegionWithinTheWorkAreaIsWhatIsWrittenAndQueued)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->SetMaxFrame(30);
    time->mCWorkAreaMin.mValue = 10;
    time->mCWorkAreaMax.mValue = 20;
    PovRender_cls& render = pov->mCPovRender;
    render.mCRenderRegion.mValue = 2;
    render.mCRegionCustomMin.mValue = 0;
    render.mCRegionCustomMax.mValue = 1000;
    pov->mCPovRayPath.mStrValue = MakeRenderer("recorder", 0);
    auto written = [&] {
        std::vector<int> frames;
        for (int f = 0; f <= 30; ++f)
            if (Exists(wxString::Format("povanim%04d.pov", f).ToStdString()))
                frames.push_back(f);
        return frames;
    };
    auto asked = [](const MsgBoxRecorder& boxes) {
        int count = 0;
        for (const MsgBoxRecorder::Shown& box : boxes.shown())
            count += box.caption == "Exporting many files." ? 1 : 0;
        return count;
    };
    std::vector<int> tenToTwenty;
    std::string queued;
    for (int f = 10; f <= 20; ++f) {
        tenToTwenty.push_back(f);
        queued += wxString::Format("povanim%04d.ini\n", f).ToStdString();
    }

    MsgBoxRecorder boxes;
    Menu(frame, 6072);
    EXPECT_EQ(written(), tenToTwenty);
    EXPECT_EQ(asked(boxes), 0);
    // "Execute it now?"; the render queues the same frames.
    boxes.clear();
    boxes.Answer(wxID_YES);
    Menu(frame, 6074);
    ASSERT_TRUE(WaitFor([&] { return !pov->IsRenderAnimRunning() && pov->GetBusyRunCount() == 0; }, 30000));
    pov->JoinAll();
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(Log("recorder"), queued);
    EXPECT_EQ(asked(boxes), 0);

    // Reversed, and wholly after the work area: no frame.
    for (const auto& range : {std::pair<int, int>{15, 11}, std::pair<int, int>{25, 28}}) {
        SCOPED_TRACE(range.first);
        for (int f = 0; f <= 30; ++f)
            for (const char* ext : {".pov", ".ini"})
                std::filesystem::remove(mDir.file(wxString::Format("povanim%04d", f).ToStdString() + ext));
        render.mCRegionCustomMin.mValue = range.first;
        render.mCRegionCustomMax.mValue = range.second;
        frame->PushStatusTextMain("-", 0);
        boxes.clear();
        boxes.Answer(wxID_YES);
        Menu(frame, 6072);
        ASSERT_EQ(asked(boxes), 1);
        EXPECT_EQ(boxes.shown()[0].message, "You are goint to export many files.\nExecute it now?");
        EXPECT_EQ(written(), std::vector<int>{});
        EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).EndsWith(
            " Disk Output Suceed. povanim%04d.ini povanim%04d.pov"))
            << frame->GetStatusBar()->GetStatusText(0);
        // The render asks no such question and its queue stops at once.
        boxes.clear();
        boxes.Answer(wxID_YES);
        Menu(frame, 6074);
        EXPECT_FALSE(pov->IsRenderAnimRunning());
        EXPECT_EQ(pov->GetBusyRunCount(), 0);
        EXPECT_EQ(asked(boxes), 0);
        EXPECT_EQ(written(), std::vector<int>{});
        ASSERT_TRUE(WaitQueuedHandled(frame));
        EXPECT_EQ(Log("recorder"), queued);
    }
}

TEST_F(FrameMainRender, AFreshSetUpNamesTheSystemRendererAndMakesItsWorkingFolder)
{
    FrameMain_cls* frame = Start();
    PovRay_cls* pov = frame->mpCPovRay;
    const wxString pov_dir = wxString::FromUTF8(std::filesystem::current_path().u8string().c_str()) + "/POV";
    EXPECT_EQ(pov->mCPovRayPath.mStrValue, "/usr/bin/povray");
    EXPECT_EQ(pov->mCWorkingDir.mStrValue, pov_dir);
    EXPECT_EQ(pov->SerializeConf(false), "WORKING_DIR=" + pov_dir + "\nPOVRAY_PATH=/usr/bin/povray\n");
    pov->mCPovRayPath.mStrValue = "/opt/pov";
    pov->mCWorkingDir.mStrValue = "/tmp/elsewhere";
    pov->SetToDefault();
    EXPECT_EQ(pov->mCPovRayPath.mStrValue, "/usr/bin/povray");
    EXPECT_EQ(pov->mCWorkingDir.mStrValue, pov_dir);

    // The folder does not exist until the first scene is written into it.
    ASSERT_FALSE(std::filesystem::exists(mDir.file("POV")));
    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(mDir.file("POV")));
    EXPECT_TRUE(Exists("POV/povsnap0000.pov"));
    EXPECT_TRUE(Exists("POV/povsnap0000.ini"));

    // Folders above it are made too; one that cannot be made is told once,
    // naming it, and nothing is written.
    pov->mCWorkingDir.mStrValue = mDir.file("a/b/c");
    Menu(frame, 6071);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_TRUE(Exists("a/b/c/povsnap0000.pov"));
    WriteFileBytes(mDir.file("plain"), "a file\n");
    for (const std::string& dir : {mDir.file("plain"), mDir.file("plain/sub")}) {
        pov->mCWorkingDir.mStrValue = wxString::FromUTF8(dir.c_str());
        boxes.clear();
        Menu(frame, 6071);
        ASSERT_EQ(boxes.count(), 1u) << dir;
        EXPECT_TRUE(boxes.last().message.StartsWith("The working directory could not be made:\n" + dir + "\n"))
            << boxes.last().message;
        EXPECT_FALSE(std::filesystem::exists(mDir.file("plain/sub")));
    }
}

TEST_F(FrameMainRender, ASnapshotRenderTellsWhereItsPictureGoesAndPrintsWhatRan)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    const std::string renderer = MakeRenderer("recorder", 0);
    pov->mCPovRayPath.mStrValue = renderer;
    MsgBoxRecorder boxes;

    // A relative output name lands in the folder the program runs in.
    testing::internal::CaptureStdout();
    Menu(frame, 6073);
    pov->JoinAll();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).EndsWith("Render by Pov-Ray. Output to " + wxGetCwd()))
        << frame->GetStatusBar()->GetStatusText(0);
    EXPECT_NE(out.find("Return Value=0\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Commands="), std::string::npos) << "nothing is removed after this render";

    // Absolute names, and the scene's files removed after the render: the
    // run prints its command and what it removed.
    pov->mCFormat.mCbFileAbsolute.mValue = true;
    pov->mCRemoveFile.mValue = 1;
    testing::internal::CaptureStdout();
    Menu(frame, 6073);
    pov->JoinAll();
    out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).EndsWith("Render by Pov-Ray. Output to Working Directory"));
    const std::string dir = pov->GetWorkingDirWithSep(true).utf8_string();
    EXPECT_NE(out.find("Return Value=0\nCommands=nice -n 10 -- " + renderer + " povsnap0001.ini\nPostSceneCommands=" +
                       dir + "povsnap0001.pov " + dir + "povsnap0001.ini\n"),
              std::string::npos)
        << out;
    EXPECT_FALSE(Exists("povsnap0001.pov"));

    // A renderer that fails returns its status.
    pov->mCPovRayPath.mStrValue = MakeRenderer("failing", 3);
    pov->mCRemoveFile.mValue = 0;
    testing::internal::CaptureStdout();
    Menu(frame, 6073);
    pov->JoinAll();
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Return Value=3\n"), std::string::npos) << out;
    // The failure's box comes while the test still answers boxes.
    EXPECT_TRUE(WaitQueuedHandled(frame));
}

TEST_F(FrameMainRender, SixteenRunningRendersRefuseTheNextWithTheThreadMaxBox)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    // A renderer that runs until the test lets it end.
    const std::string gate = mDir.file("gate");
    const std::string path = mDir.file("waiting");
    WriteFileBytes(path, "#!/bin/sh\nwhile [ ! -e \"" + gate + "\" ]; do sleep 0.05; done\n");
    chmod(path.c_str(), 0755);
    pov->mCPovRayPath.mStrValue = path;
    MsgBoxRecorder boxes;
    for (int i = 0; i < PovRay_cls::kSnapWorkerNum; ++i)
        ASSERT_TRUE(pov->RenderIni(wxString::Format("s%d.ini", i)));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_FALSE(pov->RenderIni("one-too-many.ini"));
    WriteFileBytes(gate, "");
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().message, "thread max");
    EXPECT_EQ(boxes.last().caption, "thread max");
    EXPECT_EQ(boxes.last().parent, pov->mpCPovRayGUI);
    EXPECT_NE(boxes.last().parent, nullptr);
    pov->JoinAll();
    EXPECT_TRUE(WaitQueuedHandled(frame));
}

// A renderer that runs until it is ended: it notes its start and the
// signal that ends it.
std::string MakeSlowRenderer(const TempDir& dir)
{
    const std::string path = dir.file("slow");
    WriteFileBytes(path, "#!/bin/sh\necho $$ >> \"" + dir.file("slow.started") + "\"\ntrap 'echo TERM >> \"" +
                             dir.file("slow.ended") + "\"; exit 143' TERM\nwhile true; do sleep 0.05; done\n");
    chmod(path.c_str(), 0755);
    return path;
}

bool ProcessAlive(int pid) { return ::kill(pid, 0) == 0; }

std::vector<int> StartedPids(const TempDir& dir)
{
    std::vector<int> pids;
    const std::string path = dir.file("slow.started");
    if (!std::filesystem::exists(path))
        return pids;
    std::istringstream in(ReadFileBytes(path));
    for (int pid = 0; in >> pid;)
        pids.push_back(pid);
    return pids;
}

TEST_F(FrameMainRender, QuitWithRendersRunningAsksAndEndsThem)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCPovRayPath.mStrValue = MakeSlowRenderer(mDir);
    MsgBoxRecorder boxes;
    ASSERT_TRUE(pov->RenderIni("a.ini"));
    ASSERT_TRUE(pov->RenderIni("b.ini"));
    ASSERT_TRUE(WaitFor([&] { return StartedPids(mDir).size() == 2u; }, 10000));
    const std::vector<int> pids = StartedPids(mDir);

    // No: nothing ends, the program runs on.
    boxes.Answer(wxID_YES);
    boxes.Answer(wxID_NO);
    Menu(frame, FrameMain_cls::ID_MENU_QUIT);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.shown()[1].message, "Renders still running: 2.\nQuitting ends them. Quit anyway?");
    EXPECT_EQ(boxes.shown()[1].caption, "Query");
    // What the quit put off has run: the window stays.
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_NE(GpCMainFrameCLS, nullptr);
    EXPECT_FALSE(ConfigExists());
    EXPECT_EQ(pov->GetBusyRunCount(), 2);
    for (int pid : pids)
        EXPECT_TRUE(ProcessAlive(pid)) << pid;

    // Yes: the renderers are ended before the window closes, and no
    // failure is reported for them.
    boxes.clear();
    boxes.Answer(wxID_YES);
    boxes.Answer(wxID_YES);
    Menu(frame, FrameMain_cls::ID_MENU_QUIT);
    for (int pid : pids)
        EXPECT_FALSE(ProcessAlive(pid)) << pid;
    EXPECT_EQ(ReadFileBytes(mDir.file("slow.ended")), "TERM\nTERM\n");
    EXPECT_TRUE(WaitClosed());
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_TRUE(ConfigExists());
}

// The end of the session (what a termination request runs once no modal is
// open) is Quit without its questions: the renders and the film's queue
// end, the configuration is written, the window closes.
TEST_F(FrameMainRender, TheEndOfTheSessionEndsRendersAndSavesAsQuitWithoutAsking)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCPovRayPath.mStrValue = MakeSlowRenderer(mDir);
    MsgBoxRecorder boxes;
    ASSERT_TRUE(pov->RenderIni("a.ini"));
    for (const char* ini : {"f0.ini", "f1.ini"})
        pov->PushBackCommands(ini);
    pov->RenderByPovAnim();
    ASSERT_TRUE(WaitFor([&] { return StartedPids(mDir).size() == 2u; }, 10000));
    const std::vector<int> pids = StartedPids(mDir);
    ASSERT_FALSE(ConfigExists());

    frame->CloseAtSessionEnd();
    for (int pid : pids)
        EXPECT_FALSE(ProcessAlive(pid)) << pid;
    EXPECT_EQ(ReadFileBytes(mDir.file("slow.ended")), "TERM\nTERM\n");
    EXPECT_TRUE(WaitClosed());
    // Nothing asked, nothing reported, and the film did not go on.
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(StartedPids(mDir).size(), 2u);
    ASSERT_TRUE(ConfigExists());
    EXPECT_NE(ReadFileBytes(mDir.file("BrantholmConfigure.txt")).find("-ShortcutEnd\n"), std::string::npos);
}

// Before the first idle pass has read the configuration, the window holds
// the defaults: they must not replace the user's file. (A request that
// comes during the start is handled before that pass.)
TEST_F(FrameMainRender, TheEndOfTheSessionBeforeTheConfigurationIsReadWritesNothing)
{
    WriteFileBytes(mDir.file("BrantholmConfigure.txt"), "ToolTip=0\n");
    mpMain = new Main_cls(true);
    mpMain->mpCFrameMain->Show();
    ASSERT_FALSE(mpMain->mpCFrameMain->HasRunFirstIdle());
    MsgBoxRecorder boxes;
    mpMain->mpCFrameMain->CloseAtSessionEnd();
    EXPECT_TRUE(WaitClosed());
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(ReadFileBytes(mDir.file("BrantholmConfigure.txt")), "ToolTip=0\n");
}

TEST_F(FrameMainRender, StopRendersEndsTheRunningRenderAndTheAnimationQueue)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCPovRayPath.mStrValue = MakeSlowRenderer(mDir);
    wxMenuItem* item = frame->GetMenuBar()->FindItem(FrameMain_cls::ID_MENU_STOP_RENDERS);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabelText(), "Stop Renders");
    auto enabled = [&] {
        wxUpdateUIEvent update(FrameMain_cls::ID_MENU_STOP_RENDERS);
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        return update.GetEnabled();
    };
    EXPECT_FALSE(enabled());

    MsgBoxRecorder boxes;
    // An animation of three frames, rendered one after the other.
    for (const char* ini : {"f0.ini", "f1.ini", "f2.ini"})
        pov->PushBackCommands(ini);
    pov->RenderByPovAnim();
    ASSERT_TRUE(pov->IsRenderAnimRunning());
    ASSERT_TRUE(WaitFor([&] { return StartedPids(mDir).size() == 1u; }, 10000));
    const int pid = StartedPids(mDir)[0];
    EXPECT_TRUE(enabled());
    Menu(frame, FrameMain_cls::ID_MENU_STOP_RENDERS);
    EXPECT_FALSE(ProcessAlive(pid));
    EXPECT_FALSE(pov->IsRenderAnimRunning());
    EXPECT_EQ(pov->GetBusyRunCount(), 0);
    EXPECT_FALSE(enabled());
    // The queue does not go on, and a stopped render is no failure: what
    // the ended run posted has been handled.
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(StartedPids(mDir).size(), 1u);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(2), "not rendering");
}

// A film started and left alone: once its last question is answered the
// test only runs the toolkit's loop and posts nothing (no idle pass, no
// mouse, no timer; they would carry the queue on). The end of each
// renderer run must start the next frame by itself. On one processor the
// main window, woken by a run's report, runs before the render thread
// goes on: a report that came before the run was marked done would be
// handled while the run still looked busy, and the film would stop there.
TEST_F(FrameMainRender, AnUnattendedAnimationRenderRendersEveryFrame)
{
    FrameMain_cls* frame = StartInWorkDir();
    // The render threads take the processor set of the thread that starts
    // them, this one.
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(std::max(0, sched_getcpu()), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    struct Restore {
        cpu_set_t set;
        ~Restore() { sched_setaffinity(0, sizeof set, &set); }
    } restore{all};
    PovRay_cls* pov = frame->mpCPovRay;
    frame->GetTimeCtrl()->mCWorkAreaMax.mValue = 4;
    pov->mCPovRayPath.mStrValue = PovRay_cls::kDefaultPovRayPath;
    pov->mCWidth.mValue = 16;
    pov->mCHeight.mValue = 12;
    pov->mCFormat.mCbDisplay.mValue = false;
    pov->mCFormat.mCbPauseWhenDone.mValue = false;
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    Menu(frame, 6074);
    ASSERT_TRUE(pov->IsRenderAnimRunning());
    auto picture = [&](int f) { return mDir.file(wxString::Format("povanim%04d.png", f).ToStdString()); };
    auto rendered = [&] {
        int count = 0;
        for (int f = 0; f < 5; ++f)
            count += std::filesystem::exists(picture(f)) ? 1 : 0;
        return count;
    };
    const bool finished = RunLoopUntil([&] { return rendered() == 5 && pov->GetBusyRunCount() == 0; }, 60000);
    EXPECT_TRUE(finished) << rendered() << " of 5 frames rendered; status \""
                          << frame->GetStatusBar()->GetStatusText(2) << "\"";
    pov->JoinAll();
    for (int f = 0; f < 5; ++f) {
        wxImage image;
        ASSERT_TRUE(image.LoadFile(picture(f), wxBITMAP_TYPE_PNG)) << f;
        EXPECT_EQ(image.GetSize(), wxSize(16, 12)) << f;
    }
    EXPECT_FALSE(pov->IsRenderAnimRunning());
    EXPECT_EQ(boxes.count(), 2u);
}

// A stand-in renderer that reads its .ini (and fails without it, as the
// real one does), notes it and, for the frame named by `hold`, waits for
// the gate file before it ends.
std::string MakeReadingRenderer(const TempDir& dir, const std::string& hold)
{
    const std::string path = dir.file("reading");
    WriteFileBytes(path, "#!/bin/sh\ntest -e \"$1\" || exit 1\necho \"$1\" >> \"" + dir.file("reading.log") +
                             "\"\ncase \"$1\" in " + hold + ") while [ ! -e \"" + dir.file("gate") +
                             "\" ]; do sleep 0.05; done;; esac\nexit 0\n");
    chmod(path.c_str(), 0755);
    return path;
}

// "StopExport" pressed while an animation render writes its frames, then
// "RenderAnim" again: the second render shows and renders its own frames
// only, each once, although the stopped export had queued some. With the
// scene files removed after each render, no stale run takes the files
// just rewritten under the same names.
TEST_F(FrameMainRender, AnAnimationRenderAfterAStoppedExportRendersOnlyItsOwnFrames)
{
    FrameMain_cls* frame = StartWithRenderDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovRayGUI_cls* gui = pov->mpCPovRayGUI;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    // Frames enough that the press comes while they are written, however
    // fast the machine writes them.
    time->mCMaxFrame.mValue = 200;
    time->mCWorkAreaMin.mValue = 0;
    time->mCWorkAreaMax.mValue = 199;
    // The film's third frame waits for the gate, so that its progress is
    // on the status bar when the test looks, however busy the machine.
    pov->mCPovRayPath.mStrValue = MakeReadingRenderer(mDir, "*povanim0002.ini");
    pov->mCRemoveFile.mValue = 1;
    pov->UpdateItems(false);
    // The user presses "StopExport" once the fourth frame is written; the
    // export serves the dialog between two frames.
    bool pressed = false;
    std::vector<wxString> field2;
    wxTimer watcher;
    watcher.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!pressed && pov->IsExportingAnim() && Exists("povanim0003.ini")) {
            pressed = true;
            EXPECT_EQ(gui->mpCButtonExportAnim->GetLabel(), "StopExport");
            Press(gui, PovRayGUI_cls::ID_EXPORT_ANIM);
        }
        const wxString text = frame->GetStatusBar()->GetStatusText(2);
        if (field2.empty() || field2.back() != text)
            field2.push_back(text);
    });
    watcher.Start(2);
    MsgBoxRecorder boxes;
    // "Execute it now?", then the offer to link view 0.
    boxes.Answer(wxID_YES);
    boxes.Answer(wxID_NO);
    Press(gui, PovRayGUI_cls::ID_RENDER_ANIM);
    ASSERT_TRUE(WaitFor([&] { return pressed && !pov->IsExportingAnim(); }, 60000));
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_FALSE(pov->IsRenderAnimRunning());
    EXPECT_FALSE(Exists("povanim0199.ini")) << "the export was not stopped";
    EXPECT_EQ(Log("reading"), "");

    // A film of five frames.
    time->mCWorkAreaMax.mValue = 4;
    field2.clear();
    boxes.Answer(wxID_YES);
    boxes.Answer(wxID_NO);
    Press(gui, PovRayGUI_cls::ID_RENDER_ANIM);
    ASSERT_TRUE(WaitFor([&] { return Log("reading").find("povanim0002.ini") != std::string::npos; }, 60000));
    const wxString held = frame->GetStatusBar()->GetStatusText(2);
    EXPECT_EQ(held, "PovRendering 3/5");
    WriteFileBytes(mDir.file("gate"), "");
    ASSERT_TRUE(WaitFor(
        [&] { return !pov->IsRenderAnimRunning() && pov->GetBusyRunCount() == 0 && Log("reading").size() >= 75u; },
        60000));
    ASSERT_TRUE(WaitFor([&] { return frame->GetStatusBar()->GetStatusText(2) == "not rendering"; }, 10000));
    watcher.Stop();
    pov->JoinAll();
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(Log("reading"), "povanim0000.ini\npovanim0001.ini\npovanim0002.ini\npovanim0003.ini\npovanim0004.ini\n");
    bool counted = held.StartsWith("PovRendering ");
    for (const wxString& text : field2) {
        if (!text.StartsWith("PovRendering "))
            continue;
        counted = true;
        EXPECT_TRUE(text.EndsWith("/5")) << text;
    }
    EXPECT_TRUE(counted);
    // Every box was a question asked above; no render failed.
    EXPECT_EQ(boxes.count(), 4u) << boxes.last().message;
    // The rendered frames' files went after their renders.
    EXPECT_FALSE(Exists("povanim0000.pov"));
    EXPECT_FALSE(Exists("povanim0004.ini"));
}

// A second animation render started while the first one's last frame
// still renders rewrites that frame's files under the same names: the
// older run's clean-up, when it ends, leaves them to the newer scene,
// which then renders; the newer run removes them.
TEST_F(FrameMainRender, AnOlderRunsCleanUpLeavesTheFilesANewerSceneNames)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCPovRayPath.mStrValue = MakeReadingRenderer(mDir, "povanim0002.ini");
    pov->mCRemoveFile.mValue = 1;
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    boxes.Answer(wxID_NO);
    Menu(frame, 6074);
    // The queue is done while its last frame renders on.
    ASSERT_TRUE(WaitFor(
        [&] {
            return !pov->IsRenderAnimRunning() && pov->GetBusyRunCount() == 1 &&
                   Log("reading").find("povanim0002.ini") != std::string::npos;
        },
        30000));
    boxes.Answer(wxID_YES);
    boxes.Answer(wxID_NO);
    Menu(frame, 6074);
    ASSERT_TRUE(pov->IsRenderAnimRunning());
    const wxString scene = pov->GetWorkingDirWithSep(true) + "povanim0002.pov";
    EXPECT_EQ(PovRay_cls::GetFileClaimCount(scene), 2);
    WriteFileBytes(mDir.file("gate"), "");
    ASSERT_TRUE(WaitFor(
        [&] { return !pov->IsRenderAnimRunning() && pov->GetBusyRunCount() == 0 && Log("reading").size() >= 90u; },
        30000));
    pov->JoinAll();
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(Log("reading"), "povanim0000.ini\npovanim0001.ini\npovanim0002.ini\npovanim0000.ini\npovanim0001.ini\n"
                              "povanim0002.ini\n");
    EXPECT_EQ(boxes.count(), 4u) << boxes.last().message;
    EXPECT_FALSE(Exists("povanim0002.pov"));
    EXPECT_FALSE(Exists("povanim0002.ini"));
    EXPECT_EQ(PovRay_cls::GetFileClaimCount(scene), 0);
}

// A stand-in renderer that writes the picture its .ini names.
std::string MakePictureRenderer(const TempDir& dir)
{
    const std::string path = dir.file("picture");
    WriteFileBytes(path, "#!/bin/sh\necho \"$1\" >> \"" + dir.file("picture.log") +
                             "\"\necho \"$1\" > \"${1%.ini}.png\"\n");
    chmod(path.c_str(), 0755);
    return path;
}

// Two sessions in one working folder each render a snapshot: the counter
// starts at 0 in both, and the second takes the first number whose picture
// is free, so both pictures remain. A pattern without a number field names
// every snapshot alike: replacing its picture is asked.
TEST_F(FrameMainRender, SnapshotsOfTwoSessionsInOneFolderKeepBothPictures)
{
    const std::string renderer = MakePictureRenderer(mDir);
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session);
        FrameMain_cls* frame = StartInWorkDir();
        PovRay_cls* pov = frame->mpCPovRay;
        pov->mCPovRayPath.mStrValue = renderer;
        pov->mCRemoveFile.mValue = 1;
        EXPECT_EQ(pov->mSnapCounter, 0);
        MsgBoxRecorder boxes;
        Menu(frame, 6073);
        pov->JoinAll();
        ASSERT_TRUE(WaitQueuedHandled(frame));
        EXPECT_EQ(boxes.count(), 0u);
        EXPECT_EQ(pov->mSnapCounter, session + 1);
        Stop();
    }
    EXPECT_EQ(ReadFileBytes(mDir.file("povsnap0000.png")), "povsnap0000.ini\n");
    EXPECT_EQ(ReadFileBytes(mDir.file("povsnap0001.png")), "povsnap0001.ini\n");

    // Exported scenes are no pictures: a render takes their number.
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCPovRayPath.mStrValue = renderer;
    pov->mSnapCounter = 5;
    Menu(frame, 6071);
    ASSERT_TRUE(Exists("povsnap0005.pov"));
    Menu(frame, 6073);
    pov->JoinAll();
    EXPECT_TRUE(Exists("povsnap0005.png"));
    EXPECT_EQ(pov->mSnapCounter, 6);

    // Both eyes of a stereo pair must be free.
    WriteFileBytes(mDir.file("povsnapR0006.tga"), "x");
    pov->mCPovRender.mCPovStereoEye.mValue = 3;
    ModalDialogAnswerer both([](wxDialog& dialog) {
        static_cast<wxSingleChoiceDialog&>(dialog).SetSelection(0);
        return static_cast<int>(wxID_OK);
    });
    Menu(frame, 6073);
    pov->JoinAll();
    EXPECT_TRUE(Exists("povsnapL0007.png"));
    EXPECT_TRUE(Exists("povsnapR0007.png"));
    EXPECT_EQ(ReadFileBytes(mDir.file("povsnapR0006.tga")), "x");
    EXPECT_EQ(pov->mSnapCounter, 8);
    pov->mCPovRender.mCPovStereoEye.mValue = 0;

    // One name for every snapshot: No keeps the picture and renders
    // nothing, Yes replaces it.
    pov->mCSnapFile.mStrValue = "still";
    WriteFileBytes(mDir.file("still.png"), "first");
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_NO);
    Menu(frame, 6073);
    pov->JoinAll();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find(mDir.file("still") + ".*"), wxNOT_FOUND) << boxes.last().message;
    EXPECT_EQ(ReadFileBytes(mDir.file("still.png")), "first");
    EXPECT_FALSE(Exists("still.pov"));
    boxes.Answer(wxID_YES);
    Menu(frame, 6073);
    pov->JoinAll();
    EXPECT_EQ(ReadFileBytes(mDir.file("still.png")), "still.ini\n");
    ASSERT_TRUE(WaitQueuedHandled(frame));
}

// "Same view to Preview0" to "3": the render camera is that view's own,
// with its geometry and angle, not the active camera path's. A free
// orthographic view renders orthographic, and the real renderer takes it.
TEST_F(FrameMainRender, AViewAsRenderCameraLendsItsGeometryAndAngle)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCWidth.mValue = 32;
    pov->mCHeight.mValue = 24;
    for (int k = 0; k < 4; ++k) {
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(k);
        ASSERT_NE(view, nullptr);
        view->SetDisplayMode(0, false);
        view->mCGLPersAngle.mValue = 20.0f + 10.0f * k;
    }
    // View 1 is made orthographic as the user does it, by its command.
    wxCommandEvent toggle(wxEVT_MENU, MainGLCanvas_cls::ID_MENU_TOGGLE_PERSPECTIVE);
    frame->GetPCGLCanvas(1)->GetEventHandler()->ProcessEvent(toggle);
    ASSERT_EQ(frame->GetPCGLCanvas(1)->mCGLGeometry.mValue, 1);
    frame->GetPCGLCanvas(2)->mCGLGeometry.mValue = 2;
    frame->GetPCGLCanvas(3)->mCGLGeometry.mValue = 3;
    const struct {
        int source;
        const char* type;
        double angle;
    } cases[] = {
        {0, "\tperspective\n", 45.0},
        {1, "\tperspective\n", 20.0},
        {2, "\torthographic\n", 30.0},
        {3, "\tfisheye\n", 40.0},
        {4, "\tcylinder 1\n", 50.0},
    };
    MsgBoxRecorder boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        pov->mCPovRender.mCPovRenderCamera.mValue = c.source;
        pov->mSnapCounter = c.source;
        EXPECT_DOUBLE_EQ(pov->GetVAngle(), c.angle);
        EXPECT_FLOAT_EQ(pov->GetRadianForVisCheck(), PovRay_cls::RadianForVisCheck(c.angle, 32, 24));
        Menu(frame, 6071);
        const std::string name = wxString::Format("povsnap%04d.pov", c.source).ToStdString();
        ASSERT_TRUE(Exists(name));
        const std::string scene = ReadFileBytes(mDir.file(name));
        EXPECT_NE(scene.find("camera {\n" + std::string(c.type)), std::string::npos) << scene.substr(0, 800);
        // The views stay as they were.
        EXPECT_EQ(frame->GetPCGLCanvas(1)->mCGLGeometry.mValue, 1);
    }
    // The horizontal angle of view 1's 30 degrees at 4:3.
    const std::string ortho = ReadFileBytes(mDir.file("povsnap0002.pov"));
    const double a = std::atan(32.0 / 24.0 * std::tan(30.0 * 3.14159 / 180.0 * 0.5));
    EXPECT_NE(ortho.find(wxString::Format("\tangle %g", 2.0 * a * 180.0 / 3.14159).ToStdString()), std::string::npos);
    const PovRenderResult render = RenderPovScene(mDir.file("povsnap0002.pov"), 32, 24);
    EXPECT_TRUE(render.ok) << render.log;
    EXPECT_EQ(boxes.count(), 0u);
}

// The first render into a working folder that nobody made yet makes it
// without a warning; one that cannot be made is named in the warning.
TEST_F(FrameMainRender, TheRenderButtonMakesTheWorkingFolderOrNamesIt)
{
    FrameMain_cls* frame = StartWithRenderDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovRayGUI_cls* gui = pov->mpCPovRayGUI;
    pov->mCPovRayPath.mStrValue = MakeRenderer("recorder", 0);
    pov->mCWorkingDir.mStrValue = mDir.file("new/folder");
    pov->UpdateItems(false);
    MsgBoxRecorder boxes;
    Press(gui, PovRayGUI_cls::ID_RENDER_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    pov->JoinAll();
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
    EXPECT_TRUE(Exists("new/folder/povsnap0000.pov"));
    EXPECT_NE(Log("recorder").find("povsnap0000.ini"), std::string::npos);

    WriteFileBytes(mDir.file("plain"), "a file\n");
    pov->mCWorkingDir.mStrValue = mDir.file("plain/sub");
    pov->UpdateItems(false);
    boxes.Answer(wxID_NO);
    Press(gui, PovRayGUI_cls::ID_RENDER_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().message.StartsWith("!! File path discrepancy. Please Check.\nWork Dir=" +
                                                 mDir.file("plain/sub") + ": "))
        << boxes.last().message;
    EXPECT_FALSE(Exists("plain/sub"));
}

// The stereo snapshot question shows each of its four choices whole, and
// the scene's progress leaves the status bar once the snapshot is written.
TEST_F(FrameMainRender, TheStereoQuestionShowsAllChoicesAndTheProgressIsCleared)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCPovRender.mCPovStereoEye.mValue = 3;
    frame->GetStatusBar()->SetStatusText("before", 2);
    int rows = -1;
    unsigned count = 0;
    ModalDialogAnswerer answer([&](wxDialog& dialog) {
        wxListBox* list = nullptr;
        for (wxWindow* child : dialog.GetChildren())
            if ((list = dynamic_cast<wxListBox*>(child)) != nullptr)
                break;
        EXPECT_NE(list, nullptr);
        if (list == nullptr)
            return static_cast<int>(wxID_CANCEL);
        dialog.Show();
        EXPECT_TRUE(WaitLaidOut(&dialog));
        WaitFor([&] { return list->GetCountPerPage() >= static_cast<int>(list->GetCount()); }, 2000);
        rows = list->GetCountPerPage();
        count = list->GetCount();
        dialog.Hide();
        static_cast<wxSingleChoiceDialog&>(dialog).SetSelection(1);
        return static_cast<int>(wxID_OK);
    });
    Menu(frame, 6071);
    EXPECT_EQ(count, 4u);
    EXPECT_GE(rows, 4);
    EXPECT_TRUE(Exists("povsnap0000.pov"));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(2), "before");
}


// Whether another program could take a film's hold on the folder now: the
// lock taken the way the program takes it, on a file of its own opening.
bool FolderFreeForAFilm(const std::string& dir)
{
    const std::string lock = dir + "/" + PovRay_cls::kFilmLockName;
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// A film renders into the working folder of another program's film (a
// process holding the folder's lock as a film does): the film and its
// export are refused with a box naming the folder, nothing is written, and
// snapshots still render. Once the other film is over the film renders,
// and holds the folder for its whole length.
TEST_F(FrameMainRender, AFilmIntoAFolderAnotherProgramsFilmHoldsIsRefusedWhileSnapshotsRender)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCPovRayPath.mStrValue = MakeRenderer("recorder", 0);
    ASSERT_TRUE(FolderFreeForAFilm(mDir.path()));
    const std::string lock = mDir.file(PovRay_cls::kFilmLockName);
    pid_t other = -1;
    std::vector<std::string> argv = {"flock", lock, "sleep", "600"};
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    // In a process group of its own: the lock goes with the whole group
    // (flock and the command it runs both hold it).
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    const int spawned = posix_spawnp(&other, "flock", nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    ASSERT_EQ(spawned, 0);
    struct Reap {
        pid_t pid;
        ~Reap()
        {
            if (pid <= 0)
                return;
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } reap{other};
    ASSERT_TRUE(WaitFor([&] { return !FolderFreeForAFilm(mDir.path()); }, 10000));

    const wxString refusal = "Another program renders a film into the working folder\n" +
                             wxString::FromUTF8(mDir.path()) +
                             "\nIts frames would be overwritten: this film is not rendered. Render it when that "
                             "film is done, or choose another working folder.";
    for (int command : {6074, 6072}) {
        SCOPED_TRACE(command);
        MsgBoxRecorder boxes;
        boxes.Answer(wxID_YES);
        Menu(frame, command);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().caption, "Render Anim by Pov-Ray");
        EXPECT_EQ(boxes.last().message, refusal);
        EXPECT_FALSE(Exists("povanim0000.pov"));
        EXPECT_FALSE(Exists("RenderAnim.sh"));
        EXPECT_FALSE(pov->IsRenderAnimRunning());
        EXPECT_FALSE(pov->IsFilmFolderHeld());
    }
    // A snapshot takes no hold.
    {
        MsgBoxRecorder boxes;
        Menu(frame, 6073);
        pov->JoinAll();
        EXPECT_EQ(Log("recorder"), "povsnap0000.ini\n");
        EXPECT_EQ(boxes.count(), 0u);
    }

    // The other film is over: this one renders, holding the folder from its
    // first frame to the end of its last render.
    ::kill(-other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    reap.pid = 0;
    ASSERT_TRUE(WaitFor([&] { return FolderFreeForAFilm(mDir.path()); }, 10000));
    pov->mCPovRayPath.mStrValue = MakeSlowRenderer(mDir);
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    Menu(frame, 6074);
    ASSERT_TRUE(WaitFor([&] { return StartedPids(mDir).size() == 1u; }, 10000));
    EXPECT_TRUE(Exists("povanim0002.pov"));
    EXPECT_TRUE(pov->IsFilmFolderHeld());
    EXPECT_FALSE(FolderFreeForAFilm(mDir.path()));
    // Its own second film is not refused: asked whether to stop, No.
    boxes.clear();
    boxes.Answer(wxID_NO);
    Menu(frame, 6074);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Render Anim by Pov-Ray");
    EXPECT_NE(boxes.last().message, refusal);
    Menu(frame, FrameMain_cls::ID_MENU_STOP_RENDERS);
    EXPECT_FALSE(pov->IsFilmFolderHeld());
    EXPECT_TRUE(FolderFreeForAFilm(mDir.path()));

    // A link in the lock file's place is not followed: the film renders
    // without the hold, and nothing is made where the link points.
    std::filesystem::remove(lock);
    std::filesystem::create_symlink(mDir.file("elsewhere"), lock);
    std::filesystem::remove(mDir.file("povanim0000.pov"));
    pov->mCPovRayPath.mStrValue = MakeRenderer("recorder", 0);
    boxes.clear();
    boxes.Answer(wxID_YES);
    Menu(frame, 6074);
    EXPECT_TRUE(Exists("povanim0000.pov"));
    EXPECT_TRUE(WaitFor([&] { return !pov->IsRenderAnimRunning(); }, 15000));
    pov->JoinAll();
    EXPECT_FALSE(Exists("elsewhere"));
    EXPECT_FALSE(pov->IsFilmFolderHeld());
}

// Whether a second process takes the film's lock on the folder now, as
// another program's film would ("flock -n").
bool SecondProcessTakesTheLock(const std::string& dir)
{
    const Process_cls::Result_cls run =
        Process_cls::Run({"flock", "-n", dir + "/" + PovRay_cls::kFilmLockName, "true"});
    return run.mbStarted && run.mExitStatus == 0;
}

// A renderer that renders each frame until the test lets it end: it logs
// the .ini it was given and ends once "<ini>.go" stands in the gate folder.
std::string MakeGatedRenderer(const TempDir& dir)
{
    const std::string path = dir.file("gated");
    WriteFileBytes(path, "#!/bin/sh\necho \"$1\" >> \"" + dir.file("gated.log") + "\"\nwhile [ ! -e \"" +
                             dir.path() + "/$1.go\" ]; do sleep 0.05; done\n");
    chmod(path.c_str(), 0755);
    return path;
}

size_t GatedStarts(const TempDir& dir)
{
    const std::string path = dir.file("gated.log");
    if (!std::filesystem::exists(path))
        return 0;
    const std::string log = ReadFileBytes(path);
    return static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
}

void OpenGate(const TempDir& dir, const std::string& ini)
{
    WriteFileBytes(dir.file(ini + ".go"), "");
}

// A film holds its folder from its command on, through the questions a
// person takes time to answer (real boxes, with idle passes meanwhile), to
// the end of its last frame, started from the menu or the dialog's button
// alike; stopped by the dialog's "StopAnim", until its running frame ends.
// A second process tries the lock all along.
TEST_F(FrameMainRender, AFilmHoldsItsFolderFromItsQuestionsToItsLastFrame)
{
    FrameMain_cls* frame = StartWithRenderDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovRayGUI_cls* gui = pov->mpCPovRayGUI;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mCWorkAreaMin.mValue = 0;
    time->mCWorkAreaMax.mValue = 2;
    pov->mCPovRayPath.mStrValue = MakeGatedRenderer(mDir);
    // The dialog's buttons take its fields' values first.
    pov->UpdateItems(false);
    ASSERT_FALSE(ModalSeam_cls::HasMessageHandler());
    ASSERT_TRUE(SecondProcessTakesTheLock(mDir.path()));
    for (bool button : {false, true}) {
        SCOPED_TRACE(button ? "the dialog's button" : "the menu");
        std::filesystem::remove(mDir.file("gated.log"));
        for (const char* ini : {"povanim0000.ini", "povanim0001.ini", "povanim0002.ini"})
            std::filesystem::remove(mDir.file(std::string(ini) + ".go"));
        RealBoxClicker user({RealBoxClicker::kResponseYes});
        if (button)
            Press(gui, PovRayGUI_cls::ID_RENDER_ANIM);
        else
            Menu(frame, 6074);
        ASSERT_TRUE(WaitFor([&] { return GatedStarts(mDir) == 1u; }, 30000)) << user.clicked() << " boxes answered";
        EXPECT_GE(user.clicked(), 1);
        EXPECT_FALSE(SecondProcessTakesTheLock(mDir.path()));
        // Between two frames the queue still holds it.
        OpenGate(mDir, "povanim0000.ini");
        ASSERT_TRUE(WaitFor([&] { return GatedStarts(mDir) == 2u; }, 30000));
        EXPECT_FALSE(SecondProcessTakesTheLock(mDir.path()));
        if (button) {
            // "StopAnim": no further frame, the running one ends first.
            const int before = user.clicked();
            Press(gui, PovRayGUI_cls::ID_RENDER_ANIM);
            ASSERT_TRUE(WaitFor([&] { return user.clicked() > before && !pov->IsRenderAnimRunning(); }, 30000));
            EXPECT_FALSE(SecondProcessTakesTheLock(mDir.path()));
            OpenGate(mDir, "povanim0001.ini");
        } else {
            OpenGate(mDir, "povanim0001.ini");
            ASSERT_TRUE(WaitFor([&] { return GatedStarts(mDir) == 3u; }, 30000));
            // The last frame renders while the queue is done already.
            ASSERT_TRUE(WaitFor([&] { return !pov->IsRenderAnimRunning(); }, 10000));
            EXPECT_FALSE(SecondProcessTakesTheLock(mDir.path()));
            OpenGate(mDir, "povanim0002.ini");
        }
        ASSERT_TRUE(WaitFor([&] { return pov->GetBusyRunCount() == 0 && !pov->IsFilmFolderHeld(); }, 30000));
        EXPECT_TRUE(SecondProcessTakesTheLock(mDir.path()));
        EXPECT_EQ(GatedStarts(mDir), button ? 2u : 3u);
    }
}

// A film's last frame renders in folder A when the user starts a film in
// folder B: A stays held until that frame has ended, and B from its command
// on, each let go with the end of its own last frame. A film started in A
// again while A's last frame renders (after an export elsewhere) takes on
// that frame's hold rather than being refused by it.
TEST_F(FrameMainRender, AFolderStaysHeldUntilItsLastFrameEndsWhileAFilmStartsElsewhere)
{
    FrameMain_cls* frame = StartWithRenderDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    const std::string a = mDir.file("A");
    const std::string b = mDir.file("B");
    std::filesystem::create_directories(a);
    std::filesystem::create_directories(b);
    pov->mCPovRayPath.mStrValue = MakeGatedRenderer(mDir);
    // A one-frame film (or an export) of the frame into the folder; the
    // boxes it showed.
    auto command = [&](int menu, const std::string& dir, int number) {
        time->mCWorkAreaMin.mValue = number;
        time->mCWorkAreaMax.mValue = number;
        pov->mCWorkingDir.mStrValue = wxString::FromUTF8(dir);
        pov->UpdateItems(false);
        MsgBoxRecorder boxes;
        for (int i = 0; i < 6; ++i)
            boxes.Answer(wxID_YES);
        Menu(frame, menu);
        EXPECT_TRUE(QueuedEventsHandled());
        std::string said;
        for (const MsgBoxRecorder::Shown& box : boxes.shown())
            said += box.message.utf8_string() + "\n";
        return said;
    };

    command(6074, a, 0);
    ASSERT_TRUE(WaitFor([&] { return GatedStarts(mDir) == 1u; }, 30000));
    ASSERT_TRUE(WaitFor([&] { return !pov->IsRenderAnimRunning(); }, 10000));
    EXPECT_FALSE(SecondProcessTakesTheLock(a));
    command(6074, b, 1);
    ASSERT_EQ(pov->GetBusyRunCount(), 1) << "A's last frame still renders";
    EXPECT_FALSE(SecondProcessTakesTheLock(a)) << "A is let go while its last frame renders";
    EXPECT_FALSE(SecondProcessTakesTheLock(b));
    OpenGate(mDir, "povanim0000.ini");
    ASSERT_TRUE(WaitFor([&] { return GatedStarts(mDir) == 2u; }, 30000));
    EXPECT_TRUE(WaitFor([&] { return SecondProcessTakesTheLock(a); }, 10000));
    EXPECT_FALSE(SecondProcessTakesTheLock(b)) << "B's frame renders";
    OpenGate(mDir, "povanim0001.ini");
    ASSERT_TRUE(WaitFor([&] { return pov->GetBusyRunCount() == 0 && !pov->IsFilmFolderHeld(); }, 30000));
    EXPECT_TRUE(SecondProcessTakesTheLock(b));

    // A again: its last frame renders, an export goes to B, and a film of
    // A starts before that frame ends.
    std::filesystem::remove(mDir.file("povanim0000.ini.go"));
    command(6074, a, 0);
    ASSERT_TRUE(WaitFor([&] { return GatedStarts(mDir) == 3u; }, 30000));
    ASSERT_TRUE(WaitFor([&] { return !pov->IsRenderAnimRunning(); }, 10000));
    command(6072, b, 3);
    EXPECT_TRUE(std::filesystem::exists(b + "/povanim0003.ini"));
    EXPECT_FALSE(SecondProcessTakesTheLock(a));
    const std::string said = command(6074, a, 2);
    EXPECT_EQ(said.find("Another program"), std::string::npos) << said;
    EXPECT_TRUE(pov->IsRenderAnimRunning());
    OpenGate(mDir, "povanim0000.ini");
    ASSERT_TRUE(WaitFor([&] { return GatedStarts(mDir) == 4u; }, 30000));
    EXPECT_FALSE(SecondProcessTakesTheLock(a)) << "the second film of A renders";
    OpenGate(mDir, "povanim0002.ini");
    ASSERT_TRUE(WaitFor([&] { return pov->GetBusyRunCount() == 0 && !pov->IsFilmFolderHeld(); }, 30000));
    EXPECT_TRUE(SecondProcessTakesTheLock(a));
    EXPECT_TRUE(SecondProcessTakesTheLock(b));
}

// Patterns the renderer reads are kept: printf's other spellings of the
// number and the characters it takes in a name. Each is rendered through
// the window by the real renderer under the name the pattern gives, and a
// film exported under such a name renders from its own script.
TEST_F(FrameMainRender, PatternsTheRendererReadsAreKeptAndRendered)
{
    FrameMain_cls* frame = StartWithRealRenderer();
    if (frame == nullptr)
        GTEST_SKIP() << "no povray";
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCWidth.mValue = 48;
    pov->mCHeight.mValue = 36;
    const struct {
        const char* pattern;
        int number;
        const char* picture;
    } kept[] = {
        {"shot%u", 0, "shot0.png"},
        {"take%i", 0, "take0.png"},
        {"zero%0d", 0, "zero0.png"},
        {"a+b@c~d:e(f)%04d", 0, "a+b@c~d:e(f)0000.png"},
        {"+lead%03d", 0, "+lead000.png"},
        {"-dash%02u", 0, "-dash00.png"},
        // A render names its scene quoted: a comma is read there.
        {"a,b%02d", 0, "a,b00.png"},
        // printf's other forms, and "%%" for a "%" of the name.
        {"shot%%%04d", 1, "shot%0001.png"},
        {"hex%x", 26, "hex1a.png"},
        {"HEX%X", 26, "HEX1A.png"},
        {"oct%o", 8, "oct10.png"},
        {"prec%.4d", 7, "prec0007.png"},
        {"%+d", 7, "+7.png"},
    };
    for (const auto& c : kept) {
        SCOPED_TRACE(c.pattern);
        pov->mCSnapFile.mStrValue = c.pattern;
        pov->mSnapCounter = c.number;
        MsgBoxRecorder boxes;
        Menu(frame, 6073);
        pov->JoinAll();
        ASSERT_TRUE(WaitQueuedHandled(frame));
        EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
        EXPECT_EQ(pov->mCSnapFile.mStrValue, c.pattern);
        wxImage picture;
        EXPECT_TRUE(Exists(c.picture) && picture.LoadFile(mDir.file(c.picture)) && picture.GetWidth() == 48);
    }

    // Exported, the film's script quotes each name and numbers it as the
    // program does, in hexadecimal too; the real renderer renders its
    // frames from it.
    pov->mCAnimFile.mStrValue = "+f(%x)%%";
    frame->GetTimeCtrl()->mCWorkAreaMin.mValue = 9;
    frame->GetTimeCtrl()->mCWorkAreaMax.mValue = 11;
    MsgBoxRecorder boxes;
    Menu(frame, 6072);
    EXPECT_EQ(pov->mCAnimFile.mStrValue, "+f(%x)%%");
    ASSERT_TRUE(Exists("+f(a)%.ini"));
    ASSERT_TRUE(Exists("RenderAnim.sh"));
    const std::string bin = mDir.file("bin");
    std::filesystem::create_directory(bin);
    std::filesystem::create_symlink(std::string(pov->mCPovRayPath.mStrValue.utf8_str()), bin + "/povray");
    const Process_cls::Result_cls run = Process_cls::Run(
        {"env", "PATH=" + bin + ":" + std::getenv("PATH"), "bash", "RenderAnim.sh", "9", "1", "11"}, mDir.path());
    EXPECT_EQ(run.mExitStatus, 0) << run.mStrOutput;
    for (const char* picture : {"+f(9)%.png", "+f(a)%.png", "+f(b)%.png"})
        EXPECT_TRUE(Exists(picture)) << picture << "\n" << run.mStrOutput;

    // What the renderer cannot read is reset, with the box that says why;
    // a comma only where the .ini names the scene unquoted (an export).
    const struct {
        const char* pattern;
        int command;
        const char* why;
    } refused[] = {
        {"a b%04d", 6073, "a blank"},
        {"a=b%04d", 6073, "the character ="},
        {"a#b%04d", 6073, "the character #"},
        {"sch\xC3\xA9" "e%04d", 6073, "outside plain ASCII"},
        {"a,b%04d", 6071, "with a comma"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.pattern);
        const wxString pattern = wxString::FromUTF8(c.pattern);
        pov->mCSnapFile.mStrValue = pattern;
        boxes.clear();
        Menu(frame, c.command);
        pov->JoinAll();
        ASSERT_TRUE(WaitQueuedHandled(frame));
        ASSERT_GE(boxes.count(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, "Warning");
        EXPECT_TRUE(boxes.shown()[0].message.StartsWith("Illegal File Format. Reset to default\n" + pattern + "\n"))
            << boxes.shown()[0].message;
        EXPECT_NE(boxes.shown()[0].message.Find(c.why), wxNOT_FOUND) << boxes.shown()[0].message;
        EXPECT_EQ(pov->mCSnapFile.mStrValue, "povsnap%04d");
    }
}

// Stop Renders during a frame of a film, with the real renderer: the frame's
// earlier picture is there again, a frame that had none has no partial
// picture, and the renderer's state file is gone.
TEST_F(FrameMainRender, StoppingAFilmKeepsTheFramesEarlierPictureAndLeavesNoStateFile)
{
    FrameMain_cls* frame = StartWithRealRenderer();
    if (frame == nullptr)
        GTEST_SKIP() << "no povray";
    PovRay_cls* pov = frame->mpCPovRay;
    // A frame that renders for long on one thread: the stop comes during it.
    pov->mCWidth.mValue = 8192;
    pov->mCHeight.mValue = 8192;
    pov->mCWorkThread.mValue = 1;
    frame->GetTimeCtrl()->mCWorkAreaMax.mValue = 1;
    const std::string earlier = "the frame's earlier picture";
    for (bool hadPicture : {true, false}) {
        SCOPED_TRACE(hadPicture ? "a frame with a picture" : "a frame without one");
        if (hadPicture)
            WriteFileBytes(mDir.file("povanim0000.png"), earlier);
        else
            std::filesystem::remove(mDir.file("povanim0000.png"));
        MsgBoxRecorder boxes;
        boxes.Answer(wxID_YES);
        boxes.Answer(wxID_YES);
        Menu(frame, 6074);
        ASSERT_TRUE(pov->IsRenderAnimRunning());
        // The renderer is at work once it has begun its state file.
        ASSERT_TRUE(WaitFor([&] { return Exists("povanim0000.pov-state"); }, 60000));
        Menu(frame, FrameMain_cls::ID_MENU_STOP_RENDERS);
        EXPECT_EQ(pov->GetBusyRunCount(), 0);
        EXPECT_FALSE(Exists("povanim0000.pov-state"));
        if (hadPicture) {
            ASSERT_TRUE(Exists("povanim0000.png"));
            EXPECT_EQ(ReadFileBytes(mDir.file("povanim0000.png")), earlier);
        } else {
            EXPECT_FALSE(Exists("povanim0000.png"));
        }
        EXPECT_FALSE(Exists("povanim0001.png"));
        // Nothing else is left in the folder: only the scenes, their .ini
        // files and the film's lock file.
        for (const auto& entry : std::filesystem::directory_iterator(mDir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("povanim", 0) == 0 || name.rfind(".brantholm", 0) == 0)
                EXPECT_TRUE(name == "povanim0000.png" || name == PovRay_cls::kFilmLockName ||
                            entry.path().extension() == ".pov" || entry.path().extension() == ".ini")
                    << name;
        }
        // The questions only: the stop is no failure.
        ASSERT_TRUE(WaitQueuedHandled(frame));
        for (const MsgBoxRecorder::Shown& box : boxes.shown())
            EXPECT_NE(box.caption, "Failed to start or finish Pov-Ray.") << box.message;
    }
}

// A film in PNG; while its first frame renders the user picks BMP in the
// render dialog (the frames' .ini files, written already, still ask for
// PNG). Stop Renders during the second frame, with the real renderer: that
// frame's earlier PNG picture is there again, and no state file is left.
TEST_F(FrameMainRender, AFormatPickedDuringTheFilmDoesNotCostTheStoppedFramesPicture)
{
    const wxString povray = PovRay_cls::FindExecutable("povray");
    if (povray.empty())
        GTEST_SKIP() << "no povray";
    FrameMain_cls* frame = StartWithRenderDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    // The first frame renders small once the test lets it; the second
    // renders long on one thread, so that the stop comes during it.
    const std::string real(povray.utf8_str());
    pov->mCPovRayPath.mStrValue = MakeScript(
        "wrap", "#!/bin/sh\nif [ \"$1\" = \"povanim0000.ini\" ]; then\n  while [ ! -e \"" + mDir.path() +
                    "/go0\" ]; do sleep 0.05; done\n  exec \"" + real + "\" \"$1\" +W16 +H16\nfi\nexec \"" + real +
                    "\" \"$1\"\n");
    pov->mCFormat.mCbPauseWhenDone.mValue = false;
    pov->mCWidth.mValue = 8192;
    pov->mCHeight.mValue = 8192;
    pov->mCWorkThread.mValue = 1;
    pov->mCFormat.mCOutputFormat.mValue = 0;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mCWorkAreaMin.mValue = 0;
    time->mCWorkAreaMax.mValue = 1;
    const std::string earlier = "the frame's earlier picture";
    WriteFileBytes(mDir.file("povanim0001.png"), earlier);
    MsgBoxRecorder boxes;
    for (int i = 0; i < 6; ++i)
        boxes.Answer(wxID_YES);
    Menu(frame, 6074);
    ASSERT_TRUE(pov->IsRenderAnimRunning());
    ASSERT_TRUE(WaitFor([&] { return pov->GetBusyRunCount() == 1; }, 30000));
    // The format page's choice, while the first frame renders.
    pov->mCFormat.mCOutputFormat.mValue = 3;
    ASSERT_EQ(pov->mCFormat.GetPictureExtension(), ".bmp");
    WriteFileBytes(mDir.file("go0"), "");
    ASSERT_TRUE(WaitFor([&] { return Exists("povanim0001.pov-state"); }, 60000));
    wxImage first;
    EXPECT_TRUE(first.LoadFile(mDir.file("povanim0000.png")) && first.GetWidth() == 16);
    Menu(frame, FrameMain_cls::ID_MENU_STOP_RENDERS);
    EXPECT_EQ(pov->GetBusyRunCount(), 0);
    EXPECT_FALSE(Exists("povanim0001.pov-state"));
    ASSERT_TRUE(Exists("povanim0001.png")) << "the earlier picture is gone";
    EXPECT_EQ(ReadFileBytes(mDir.file("povanim0001.png")), earlier);
    EXPECT_FALSE(Exists(".povanim0001.png.brantholm-kept"));
}

// The working folder removed while a film renders: the next frame cannot
// start there, and the box names the folder and why, not the priority
// wrapper; the film stops.
TEST_F(FrameMainRender, AWorkingFolderRemovedDuringAFilmIsNamedInTheBox)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    const std::string films = mDir.file("films");
    pov->mCWorkingDir.mStrValue = films;
    pov->mCPovRayPath.mStrValue = MakeGatedRenderer(mDir);
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    boxes.Answer(wxID_YES);
    Menu(frame, 6074);
    ASSERT_TRUE(WaitFor([&] { return GatedStarts(mDir) == 1u; }, 30000));
    std::filesystem::remove_all(films);
    OpenGate(mDir, "povanim0000.ini");
    ASSERT_TRUE(WaitFor([&] { return boxes.count() >= 3u; }, 30000));
    ASSERT_TRUE(WaitFor([&] { return pov->GetBusyRunCount() == 0; }, 10000));
    ASSERT_TRUE(WaitQueuedHandled(frame));
    ASSERT_EQ(boxes.count(), 3u);
    const wxString message = boxes.last().message;
    EXPECT_EQ(boxes.last().caption, "Failed to start or finish Pov-Ray.");
    EXPECT_NE(message.Find("\nCause: the renderer could not be started in the working folder \"" +
                           wxString::FromUTF8(films) + "\": No such file or directory.\n"),
              wxNOT_FOUND)
        << message;
    EXPECT_EQ(message.Find("nice"), wxNOT_FOUND) << message;
    EXPECT_TRUE(message.EndsWith("\nAnimation sequence is automatically stopped.")) << message;
    EXPECT_FALSE(pov->IsRenderAnimRunning());
    EXPECT_EQ(GatedStarts(mDir), 1u);
}

} // namespace
