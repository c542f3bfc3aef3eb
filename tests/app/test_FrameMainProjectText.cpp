// Project text as other systems and hostile files bring it: line ends of
// every system, lines too long for any setting, text values that hold
// backslashes or control characters, and files of very many refused lines.
// Each is opened through File › Open in the real window.
#include <gtest/gtest.h>

#include <sstream>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsStereoGram.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsReadRefusals.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsHotSpots.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterWithParameter.h"
#include "harness/QueuedEvents.h"
#include "preview/clsCustomColor.h"
#include "primitives/clsLightSRC.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {

class ProjectText : public ProgramTest {
protected:
    // The project text with every "\n" written as `end`.
    static std::string WithLineEnds(const std::string& text, const std::string& end)
    {
        std::string out;
        out.reserve(text.size() * end.size());
        for (char c : text)
            if (c == '\n')
                out += end;
            else
                out += c;
        return out;
    }
    // The text with the line that starts with `prefix` replaced by `line`.
    static std::string WithLine(std::string text, const std::string& prefix, const std::string& line)
    {
        const size_t at = text.find("\n" + prefix);
        EXPECT_NE(at, std::string::npos) << prefix;
        if (at != std::string::npos)
            text.replace(at + 1, text.find('\n', at + 1) - at - 1, line);
        return text;
    }
    // File › Open with the chooser answered by `path`; the seconds until the
    // window had settled.
    double OpenTimed(FrameMain_cls* frame, const std::string& path)
    {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(OpenProjectByMenu(frame, path));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // File › Quit, answered Yes; the configuration it wrote.
    std::string Quit(FrameMain_cls* frame)
    {
        MsgBoxRecorder boxes;
        boxes.Answer(wxID_YES);
        Menu(frame, FrameMain_cls::ID_MENU_QUIT);
        EXPECT_TRUE(WaitClosed());
        Stop();
        return ReadFileBytes(mDir.file("BrantholmConfigure.txt"));
    }
    // A project away from the defaults: a memo of two lines, filters in two
    // slots, a second camera path.
    std::string SavedProject()
    {
        FrameMain_cls* frame = Start();
        frame->mCMemoString.mStrValue = wxString::FromUTF8("first line\nsecond ---END line");
        for (int id : {6043, 6035})
            Menu(frame, id);
        frame->mpCDF3SeqCtrl->SetActiveSlot(2);
        Menu(frame, 6050);
        EXPECT_TRUE(frame->mpCCameraPathCtrl->AddPath());
        const std::string path = mDir.file("made.qvr");
        EXPECT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));
        Stop();
        std::filesystem::remove(mDir.file("BrantholmConfigure.txt"));
        return ReadFileBytes(path);
    }
};

} // namespace

// A project saved with "\r" alone at its line ends was read as one line: the
// memo took the whole file, the scene came up empty and Quit wrote the file
// into the configuration. With "\r", "\r\n" or "\n" the same project opens
// alike, saves alike, and leaves the same configuration after Quit.
TEST_F(ProjectText, AProjectOfAnyLineEndsOpensAsItsLfTwinAndQuitWritesTheSameConfiguration)
{
    const std::string text = SavedProject();
    const std::string twin = mDir.file("twin.qvr");
    struct Result {
        std::string saved, config;
        size_t boxes;
    };
    auto run = [&](const std::string& end) {
        WriteFileBytes(twin, WithLineEnds(text, end));
        FrameMain_cls* frame = Start();
        MsgBoxRecorder boxes;
        OpenTimed(frame, twin);
        Result result;
        result.boxes = boxes.count();
        EXPECT_EQ(frame->mCMemoString.mStrValue, wxString::FromUTF8("first line\nsecond ---END line"));
        EXPECT_EQ(frame->mpCCameraPathCtrl->GetCameraNum(), 2);
        const std::string resaved = mDir.file("resaved.qvr");
        EXPECT_TRUE(frame->SaveConfigure(wxString::FromUTF8(resaved), true));
        result.saved = ReadFileBytes(resaved);
        result.config = Quit(frame);
        std::filesystem::remove(mDir.file("BrantholmConfigure.txt"));
        return result;
    };
    const Result lf = run("\n");
    EXPECT_EQ(lf.boxes, 0u);
    EXPECT_NE(lf.config.find("MemoString=first line\\nsecond ---END line\n"), std::string::npos) << lf.config;
    for (const char* end : {"\r", "\r\n"}) {
        SCOPED_TRACE(end[1] == '\n' ? "CR LF" : "CR");
        const Result other = run(end);
        EXPECT_EQ(other.boxes, 0u);
        EXPECT_EQ(other.saved, lf.saved);
        EXPECT_EQ(other.config, lf.config);
    }
}

// A block's marker line with blanks after it (a hand edit) was no marker:
// the block was skipped (the stereo eye distance, the lights, the cameras
// kept what they held) and no box said so. Blanks and tabs after a marker
// are passed over, as a "\r" is.
TEST_F(ProjectText, BlockMarkersWithBlanksAfterThemStillOpenTheirBlocks)
{
    const std::string text = SavedProject();
    std::string blanked;
    std::istringstream lines(text);
    size_t markers = 0;
    for (std::string line; std::getline(lines, line);) {
        const bool marker = line.compare(0, 2, "--") == 0;
        markers += marker ? 1 : 0;
        blanked += line + (marker ? " \t" : "") + "\n";
    }
    ASSERT_GT(markers, 10u);
    auto openAndSave = [&](const std::string& project) {
        const std::string path = mDir.file("marked.qvr");
        WriteFileBytes(path, project);
        FrameMain_cls* frame = Start();
        MsgBoxRecorder boxes;
        OpenTimed(frame, path);
        EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
        const std::string resaved = mDir.file("resaved.qvr");
        EXPECT_TRUE(frame->SaveConfigure(wxString::FromUTF8(resaved), true));
        Stop();
        std::filesystem::remove(mDir.file("BrantholmConfigure.txt"));
        return ReadFileBytes(resaved);
    };
    const std::string plain = openAndSave(text);
    EXPECT_EQ(openAndSave(blanked), plain);
}

// A block of fixed lines (the anchor's "Position=", a view's "Position="
// and "Direction=") that lost one took the next line for it, whatever it
// was: the colour curves' block header after the anchor, or the view's
// first setting, were lost without a word. Now the line is read as what
// it is, and the block's header is listed in the open's box.
TEST_F(ProjectText, ABlockThatLostAFixedLineTakesNoOtherLineForIt)
{
    FrameMain_cls* frame = Start();
    CustomColor_cls* curves = mpMain->mpCCustomColor;
    Menu(frame, 6094);
    ASSERT_TRUE(WaitFor([&] { return curves->mpCGUI != nullptr && curves->mpCGUI->IsShownOnScreen(); }, 5000));
    curves->SetColorTemplate(6);
    ASSERT_TRUE(QueuedEventsHandled());
    const unsigned keys = curves->GetPActiveItem()->GetKeyNumber();
    ASSERT_GT(keys, 2u);
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    for (int c = 0; c < 3; ++c)
        view->mCBGColor0.mAValue[c] = 0.25f;
    const std::string saved = mDir.file("made.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
    Stop();
    std::filesystem::remove(mDir.file("BrantholmConfigure.txt"));
    const std::string text = ReadFileBytes(saved);

    // The text without the line after the first `after` that starts with
    // `prefix`.
    auto without = [&](const std::string& after, const std::string& prefix) {
        const size_t block = text.find(after + "\n");
        EXPECT_NE(block, std::string::npos) << after;
        const size_t at = text.find("\n" + prefix, block);
        EXPECT_NE(at, std::string::npos) << prefix;
        std::string out = text;
        out.erase(at + 1, text.find('\n', at + 1) - at);
        return out;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* listed;
    };
    const Case cases[] = {
        {"anchor without its position", without("--AnchorPos", "Position="), "--AnchorPos"},
        {"view without its direction", without("--GLCanvas0", "Direction="), "--GLCanvas0"},
        {"view without its position and direction",
         [&] {
             std::string out = without("--GLCanvas0", "Position=");
             const size_t at = out.find("--GLCanvas0\nDirection=");
             EXPECT_NE(at, std::string::npos);
             out.erase(at + 12, out.find('\n', at + 12) - at - 11);
             return out;
         }(),
         "--GLCanvas0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = mDir.file("lost.qvr");
        WriteFileBytes(path, c.text);
        frame = Start();
        curves = mpMain->mpCCustomColor;
        view = frame->GetPCGLCanvas(0);
        MsgBoxRecorder boxes;
        ASSERT_TRUE(OpenProjectByMenu(frame, path));
        EXPECT_EQ(curves->GetPActiveItem()->GetKeyNumber(), keys) << "the curves' block was not read";
        EXPECT_EQ(view->mCBGColor0.mAValue[0], 0.25f) << "the view's first setting was not read";
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_NE(boxes.last().message.Find(c.listed), wxNOT_FOUND) << boxes.last().message;
        Stop();
        std::filesystem::remove(mDir.file("BrantholmConfigure.txt"));
    }
}

// Blank lines a hand edit left inside a view's or the anchor's block carry
// nothing: the position and direction after them are read, and no box.
TEST_F(ProjectText, BlankLinesInAViewOrAnchorBlockAreNoLostLines)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    view->mCCamPos.mCPos.mPos[0] = 7.5;
    MainGLCanvas_cls::msCAnchorPos.mPos[1] = 0.625;
    const std::string saved = mDir.file("made.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
    Stop();
    std::filesystem::remove(mDir.file("BrantholmConfigure.txt"));
    std::string text = ReadFileBytes(saved);
    for (const std::string& line : {std::string("--AnchorPos\n"), std::string("--GLCanvas0\n")}) {
        const size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        text.insert(at + line.size(), " \t\n\n");
    }
    const size_t direction = text.find("Direction=", text.find("--GLCanvas0\n"));
    ASSERT_NE(direction, std::string::npos);
    text.insert(direction, "\n");
    const std::string path = mDir.file("blank.qvr");
    WriteFileBytes(path, text);

    // The camera the file without blank lines gives.
    frame = Start();
    ASSERT_TRUE(OpenProjectByMenu(frame, saved));
    const PositionAndDirection_cls read = frame->GetPCGLCanvas(0)->mCCamPos;
    EXPECT_DOUBLE_EQ(read.mCPos.mPos[0], 7.5);
    MainGLCanvas_cls::msCAnchorPos.mPos[1] = 0.0;
    frame->GetPCGLCanvas(0)->mCCamPos = PositionAndDirection_cls();

    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, path));
    EXPECT_TRUE(frame->GetPCGLCanvas(0)->mCCamPos == read);
    EXPECT_DOUBLE_EQ(MainGLCanvas_cls::msCAnchorPos.mPos[1], 0.625);
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
}

// A block header counts only as a line of its own: a project saved under
// the name "--GLCanvas0.qvr" or "--AnchorPos.qvr" left the configuration's
// remembered-path line looking like a view's or the anchor's header, and
// the next start took the lines after it (the remembered image path) for
// the block's position and direction.
TEST_F(ProjectText, AHeaderInsideAPathOpensNoBlock)
{
    for (const char* name : {"--GLCanvas0.qvr", "--AnchorPos.qvr"}) {
        SCOPED_TRACE(name);
        FrameMain_cls* frame = Start();
        const wxString images = wxString::FromUTF8(mDir.file("pictures/shot_%04d.png"));
        frame->mCLastOpenedFileIMG.mStrValue = images;
        const PositionAndDirection_cls camera = frame->GetPCGLCanvas(0)->mCCamPos;
        const std::string project = mDir.file(name);
        int asked = 0;
        {
            ModalDialogAnswerer user(Choose(project, &asked));
            Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
        }
        ASSERT_TRUE(std::filesystem::exists(project));
        const std::string config = Quit(frame);
        ASSERT_NE(config.find(std::string("/") + name + "\n"), std::string::npos);

        MsgBoxRecorder boxes;
        frame = Start();
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(frame->mCLastOpenedFileIMG.mStrValue, images);
        EXPECT_TRUE(frame->GetPCGLCanvas(0)->mCCamPos == camera);
        EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
        Stop();
        std::filesystem::remove(mDir.file("BrantholmConfigure.txt"));
    }
}

// The stereo block, the time remap, the hot spots and a camera each take
// the block or the line after their header at a fixed place. That place
// took the next line whatever it was: a blank line left by a hand edit, or
// the next block's header where a block was removed, was neither read nor
// listed, and what followed was lost without a word (the stereo settings,
// the remap's curve, the hot spots of the project, a camera's anchor or
// the whole camera). Now blank lines are passed over, a line that is not
// the block's own is read as what it is, and a missing block's header is
// listed in the open's box (a hot-spot list without its count line
// stays as it was).
TEST_F(ProjectText, ABlockOfFixedOrderThatLostALineTakesNoOtherLineForIt)
{
    FrameMain_cls* frame = Start();
    StereoGram_cls* stereo = frame->mpCStereoGram;
    const double eyes = 0.375;
    stereo->mCDistanceOfEyes.ExecCommandInitSet(&eyes);
    stereo->mCStereogramType.mValue = 2;
    stereo->mCStereogramEye.mValue = 1;
    stereo->mCToeInAngle.mValue = 1.5;
    // The remap maps frame t to 99 - t.
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->SetBUseTimeRemap(true);
    double first[1] = {99.0};
    double last[1] = {0.0};
    time->mCTimeRemap.ExecCommandInitSet(first);
    time->mCTimeRemap.InsertKey(1.0, last);
    ASSERT_EQ(time->GetRemappedIndex(0), 99);
    Menu(frame, 6077);
    ASSERT_TRUE(QueuedEventsHandled());
    HotSpotGUI_cls* spots = DrawingBlock_cls::msCHotSpot.GetPGUI();
    ASSERT_NE(spots, nullptr);
    const double spot[5] = {0.6, 0.1, 0.2, 0.3, 2.0};
    spots->GetPActiveItem()->ExecCommandInitSet(spot);
    const std::string saved = mDir.file("made.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
    Stop();
    std::filesystem::remove(mDir.file("BrantholmConfigure.txt"));
    std::string text = ReadFileBytes(saved);

    // The camera at (4, 5, 6) looking at its anchor (1, 2, 3).
    const std::string pos = "itemnum 1\n0 3 1 0 0 1.5 0 0 0 0 0 0\n";
    const std::string anc = "Parameter_AncPos\ndimension 3\ntimeDepend 0\nvisible 1\nshow 1\nselectable 1\nitemnum 1\n"
                            "0 3 1 0 0 0 0 0 0 0 0 0\n";
    ASSERT_NE(text.find(pos), std::string::npos);
    ASSERT_NE(text.find(anc), std::string::npos);
    text.replace(text.find(pos), pos.size(), "itemnum 1\n0 3 1 4 5 6 0 0 0 0 0 0\n");
    std::string ownAnc = anc;
    ownAnc.replace(ownAnc.find("0 3 1 0 0 0 0"), 13, "0 3 1 1 2 3 0");
    text.replace(text.find(anc), anc.size(), ownAnc);

    // The text with `from` up to (not including) `to`, both after `marker`,
    // replaced by `by`.
    auto edited = [&](const std::string& marker, const std::string& from, const std::string& to,
                      const std::string& by) {
        const size_t block = text.find(marker + "\n");
        EXPECT_NE(block, std::string::npos) << marker;
        const size_t at = text.find(from, block);
        const size_t end = text.find(to, at);
        EXPECT_NE(end, std::string::npos) << from << " .. " << to;
        std::string out = text;
        out.replace(at, end - at, by);
        return out;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* listed; // nullptr: no box
        bool eyesKept;
        unsigned spotsAfter = 1; // the list without its count is left as it was
    };
    const Case cases[] = {
        {"stereo block without its distance block", edited("--StereoGram", "Parameter_", "StereogramType=", ""),
         "--StereoGram", false},
        {"blank line after the stereo marker", edited("--StereoGram", "Parameter_", "Parameter_", " \t\n\r\n"),
         nullptr, true},
        {"blank line after the remap marker", edited("--TimeRemap", "Parameter_", "Parameter_", "\n"), nullptr,
         true},
        {"blank line after the hot spots' marker", edited("--MultiParameter:HSpot", "HOTSPOT_NUM=", "HOTSPOT_NUM=", "\n"),
         nullptr, true},
        {"hot spots without their count line",
         edited("--MultiParameter:HSpot", "HOTSPOT_NUM=", "Parameter_HSpot", ""), "--MultiParameter:HSpot", true,
         3},
        {"camera without its up block", edited("--CameraPath", "Parameter_CamTop", "Parameter_AncPos", ""),
         "--CameraPath", true},
        {"blank line after the camera's header", edited("--CameraPath", "Parameter_", "Parameter_", "\n"), nullptr,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = mDir.file("lost.qvr");
        WriteFileBytes(path, c.text);
        frame = Start();
        // Hot spots of the project open before: none of them stays.
        for (int i = 0; i < 3; ++i)
            Menu(frame, 6077);
        ASSERT_TRUE(QueuedEventsHandled());
        spots = DrawingBlock_cls::msCHotSpot.GetPGUI();
        ASSERT_NE(spots, nullptr);
        ASSERT_EQ(spots->GetItemNum(), 3u);
        MsgBoxRecorder boxes;
        ASSERT_TRUE(OpenProjectByMenu(frame, path));
        stereo = frame->mpCStereoGram;
        EXPECT_EQ(stereo->mCStereogramType.mValue, 2u);
        EXPECT_EQ(stereo->mCStereogramEye.mValue, 1u);
        EXPECT_DOUBLE_EQ(stereo->mCToeInAngle.mValue, 1.5);
        if (c.eyesKept)
            EXPECT_DOUBLE_EQ(stereo->mCDistanceOfEyes.GetPInterpolatedValue(0.0)[0], eyes);
        time = frame->GetTimeCtrl();
        EXPECT_TRUE(time->mCUseTimeRemap.mValue);
        EXPECT_EQ(time->GetRemappedIndex(0), 99);
        EXPECT_EQ(spots->GetItemNum(), c.spotsAfter);
        if (c.spotsAfter == 1 && spots->GetItemNum() > 0)
            EXPECT_DOUBLE_EQ(spots->GetPActiveItem()->GetPInterpolatedValue(0.0)[0], 0.6);
        CameraPath_cls* camera = frame->mpCCameraPathCtrl->mVpCPath[0];
        const double* a = camera->mCAncPos.GetPInterpolatedValue(0.0);
        const double* p = camera->mCCamPos.GetPInterpolatedValue(0.0);
        EXPECT_EQ(std::vector<double>(a, a + 3), (std::vector<double>{1, 2, 3}));
        EXPECT_EQ(std::vector<double>(p, p + 3), (std::vector<double>{4, 5, 6}));
        if (c.listed == nullptr) {
            EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().message : wxString());
        } else {
            EXPECT_EQ(boxes.count(), 1u);
            if (boxes.count() > 0)
                EXPECT_NE(boxes.last().message.Find(c.listed), wxNOT_FOUND) << boxes.last().message;
        }
        Stop();
        std::filesystem::remove(mDir.file("BrantholmConfigure.txt"));
    }
}

// Blank lines inside a block carry nothing wherever a hand edit leaves
// them: between a parameter's key lines, after its key count, between the
// items of a list (hot spots, colour curves) and after the list's count,
// and around a data slot's entries.
// They ended the key lines or the list there, so a filter, the time remap,
// a camera or a hot spot lost what followed and the box said the settings
// kept their values. A project with a blank line after every line (with
// either line end) opens as the one without and saves the same text.
TEST_F(ProjectText, BlankLinesBetweenKeysAndItemsOfABlockCarryNothing)
{
    FrameMain_cls* frame = Start();
    BallDf3("ball0001.df3", 8);
    ASSERT_TRUE(mpMain->OpenFileSequence(wxString::FromUTF8(BallDf3("ball0000.df3", 8))));
    ASSERT_TRUE(QueuedEventsHandled());
    Menu(frame, 6045);
    Menu(frame, 6077);
    Menu(frame, 6077);
    ASSERT_TRUE(QueuedEventsHandled());
    FilterWithParameter_cls* level = nullptr;
    for (FilterBase_cls* f : frame->mpCDF3SeqCtrl->GetPFilterCtrlActive()->GetList())
        if (f->GetType() == kFilterLevelAndGamma)
            level = dynamic_cast<FilterWithParameter_cls*>(f);
    ASSERT_NE(level, nullptr);
    const double low[6] = {0.1, 0.9, 0, 1, 2, 0};
    const double high[6] = {0.3, 0.7, 0, 1, 0.5, 0};
    level->GetPParamActive()->InsertKey(0.0, low);
    level->GetPParamActive()->InsertKey(1.0, high);
    HotSpotGUI_cls* spots = DrawingBlock_cls::msCHotSpot.GetPGUI();
    ASSERT_NE(spots, nullptr);
    ASSERT_EQ(spots->GetItemNum(), 2u);
    const double spot[5] = {0.25, 0.5, 0.75, 0.125, 3.0};
    spots->mVCParameters[1].ExecCommandInitSet(spot);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->SetBUseTimeRemap(true);
    time->mCTimeRemap.mCTimeDepend.mValue = true;
    const double remap[1] = {3};
    time->mCTimeRemap.ExecCommandSetKey(0.75, remap, KeyFrame_cls::INTERP_LINEAR, nullptr, nullptr);
    ASSERT_GE(time->mCTimeRemap.GetKeyNumber(), 3u);
    ASSERT_TRUE(frame->mpCCameraPathCtrl->AddPath());
    Parameters_cls& camera = frame->mpCCameraPathCtrl->GetPath(1)->mCCamPos;
    camera.mCTimeDepend.mValue = true;
    const double at[3] = {0.5, 1.5, 2.5};
    camera.ExecCommandSetKey(0.5, at, KeyFrame_cls::INTERP_HERMITE, nullptr, nullptr);
    ASSERT_TRUE(mpMain->mpCLightSRC->InsertLightProc(1));
    const double light[4] = {0.5, -2.0, 3.0, 1.0};
    mpMain->mpCLightSRC->GetPPoint(1)->ExecCommandInitSet(light);
    const std::string first = mDir.file("first.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(first), true));
    const std::string text = ReadFileBytes(first);
    ASSERT_NE(text.find("CUSTOMCOLOR_NUM=1\n"), std::string::npos);
    ASSERT_NE(text.find("LIGHTSRC_NUM=2\n"), std::string::npos);
    ASSERT_NE(text.find("ball0000.df3\n"), std::string::npos);

    // The custom-colour section is sixteen lines, an empty one a black
    // colour in its place: it keeps its lines.
    const size_t colours = text.find("---CustomColors\n");
    ASSERT_NE(colours, std::string::npos);
    std::string blank;
    for (size_t i = 0; i < colours; ++i) {
        blank += text[i];
        if (text[i] == '\n')
            blank += '\n';
    }
    blank += text.substr(colours);
    // One blank line after the line that `after` begins (its first one
    // after `from`).
    auto oneBlank = [&](const std::string& from, const std::string& after) {
        const size_t block = text.find(from);
        const size_t line = text.find(after, block);
        EXPECT_NE(line, std::string::npos) << from << " " << after;
        std::string out = text;
        if (line != std::string::npos)
            out.insert(text.find('\n', line) + 1, "\n");
        return out;
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a blank line after every line", blank},
        {"CR LF and a blank line after every line", WithLineEnds(blank, "\r\n")},
        {"between the level's key lines", oneBlank("--LevelAndGamma", "itemnum 2\n0 ")},
        {"after the remap curve's key count", oneBlank("--TimeRemap", "itemnum ")},
        {"between the two hot spots", oneBlank("Parameter_HSpot", "selectable ")},
        {"after the hot-spot count", oneBlank("--MultiParameter:HSpot", "HOTSPOT_NUM=")},
        {"after the colour-curve count", oneBlank("--MultiParameter:Color", "CUSTOMCOLOR_NUM=")},
        {"after the slot's frame count", oneBlank("DF3SequenceNumber=1", "\n")},
        {"after the lights' marker", oneBlank("--LightSource", "--LightSource")},
        {"inside a light's settings", oneBlank("--LightSource", "LightColor=")},
        {"between the two lights", oneBlank("--LightSource", "LightObjectEmission=")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = mDir.file("blank.qvr");
        WriteFileBytes(path, c.text);
        // A scene of other points, lights and keys, so that nothing is kept
        // by luck.
        Menu(frame, 6077);
        ASSERT_TRUE(mpMain->mpCLightSRC->InsertLightProc(0));
        ASSERT_TRUE(QueuedEventsHandled());
        MsgBoxRecorder boxes;
        ASSERT_TRUE(OpenProjectByMenu(frame, path));
        EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
        EXPECT_EQ(spots->GetItemNum(), 2u);
        const std::string again = mDir.file("again.qvr");
        ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(again), true));
        // The first line that differs, where one does.
        std::istringstream saved(RememberedAs(ReadFileBytes(again), again, first)), made(text);
        for (std::string got, want; std::getline(made, want);) {
            std::getline(saved, got);
            if (got != want) {
                ADD_FAILURE() << "saved [" << got << "] where the project had [" << want << "]";
                break;
            }
        }
    }
}

// A line longer than any the program writes is no value, whatever key it
// holds: it is listed in the open's box, the setting keeps its value, and
// neither the project saved again nor the configuration holds it.
TEST_F(ProjectText, ALineLongerThanAnyTheProgramWritesIsListedAndTakenNowhere)
{
    const std::string text = SavedProject();
    const std::string huge = "MemoString=" + std::string(ReadRefusals_cls::kLongestLine + 100, 'q');
    const std::string path = mDir.file("huge.qvr");
    WriteFileBytes(path, WithLineEnds(WithLine(text, "MemoString=", huge), "\r"));
    FrameMain_cls* frame = Start();
    const wxString memo = frame->mCMemoString.mStrValue;
    MsgBoxRecorder boxes;
    OpenTimed(frame, path);
    ASSERT_EQ(boxes.count(), 1u);
    const wxString said = boxes.last().message;
    EXPECT_TRUE(said.Contains("MemoString=qqqqqqqqqq")) << said;
    EXPECT_TRUE(said.Contains("(a line of 1048687 characters, longer than any this program writes)")) << said;
    EXPECT_EQ(frame->mCMemoString.mStrValue, memo);
    // The rest of the project was read.
    EXPECT_EQ(frame->mpCCameraPathCtrl->GetCameraNum(), 2);
    const std::string resaved = mDir.file("resaved.qvr");
    EXPECT_TRUE(frame->SaveConfigure(wxString::FromUTF8(resaved), true));
    EXPECT_EQ(ReadFileBytes(resaved).find("qqqqqqqqqq"), std::string::npos);
    const std::string config = Quit(frame);
    EXPECT_LT(config.size(), 100000u);
    EXPECT_EQ(config.find("qqqqqqqqqq"), std::string::npos);
}

// A working folder named with backslash-n was read back with a line feed in
// its place, and the render refused the folder; a NUL byte in a memo was
// saved back, after which Save as refused the program's own file. The folder
// comes back as it was written; the NUL memo is refused when read, with a
// word, and what is saved holds no NUL.
TEST_F(ProjectText, ABackslashNFolderRoundTripsAndANulMemoIsRefusedOnRead)
{
    FrameMain_cls* frame = Start();
    frame->mSaveMessageMs = 0;
    const std::string folder = mDir.file("back\\new/POV");
    ASSERT_TRUE(std::filesystem::create_directories(folder));
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCWorkingDir.mStrValue = wxString::FromUTF8(folder);
    frame->mCMemoString.mStrValue = "memo\\none";
    const std::string path = mDir.file("folder.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));
    const std::string text = ReadFileBytes(path);
    pov->mCWorkingDir.mStrValue = wxString::FromUTF8(mDir.path());
    frame->mCMemoString.mStrValue = "other";
    MsgBoxRecorder boxes;
    {
        // The project proposes its folder: taken for this session.
        boxes.Answer(wxID_YES);
        OpenTimed(frame, path);
        ASSERT_TRUE(WaitFor([&] { return boxes.count() == 1u; }, 5000));
        EXPECT_TRUE(boxes.last().message.Contains("Working folder: " + wxString::FromUTF8(folder) + "\n"))
            << boxes.last().message;
    }
    EXPECT_EQ(pov->mCWorkingDir.mStrValue, wxString::FromUTF8(folder));
    EXPECT_EQ(frame->mCMemoString.mStrValue, "memo\\none");
    // The scene is written into that folder.
    ASSERT_TRUE(mpMain->OutputPovRayIO("inside", 0));
    EXPECT_TRUE(std::filesystem::exists(folder + "/inside.pov"));

    // A NUL byte in the memo's line.
    const std::string nul = WithLine(text, "MemoString=", std::string("MemoString=a\0b", 14));
    WriteFileBytes(path, nul);
    boxes.clear();
    OpenTimed(frame, path);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().message.Contains("MemoString=a")) << boxes.last().message;
    EXPECT_TRUE(boxes.last().message.Contains("(a control character in the text)")) << boxes.last().message;
    EXPECT_EQ(frame->mCMemoString.mStrValue, "memo\\none");
    // Saved over and then Save as onto itself: the file holds no NUL, and
    // is the program's own project.
    Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE);
    EXPECT_EQ(ReadFileBytes(path).find('\0'), std::string::npos);
    boxes.clear();
    {
        int shown = 0;
        ModalDialogAnswerer user(Choose(path, &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
        EXPECT_EQ(shown, 1);
    }
    EXPECT_EQ(boxes.count(), 0u);
    OpenTimed(frame, path);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(frame->mCMemoString.mStrValue, "memo\\none");
}

// 100 000 refused lines took 51 s before the box (each line's number was
// counted from the start of the file). The box lists a few and counts the
// rest, and ten times the lines take about ten times as long.
TEST_F(ProjectText, ManyRefusedLinesOpenInTimeThatGrowsWithTheirNumber)
{
    const std::string text = SavedProject();
    const size_t at = text.find("\nMemoString=");
    ASSERT_NE(at, std::string::npos);
    auto project = [&](int n) {
        std::string lines;
        for (int i = 0; i < n; ++i)
            lines += "Panel0DisplayMode=x\n";
        const std::string path = mDir.file("refused" + std::to_string(n) + ".qvr");
        WriteFileBytes(path, std::string(text).insert(at + 1, lines));
        return path;
    };
    constexpr int kFew = 10000;
    constexpr int kMany = 10 * kFew;
    const std::string few = project(kFew), many = project(kMany);
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    const double fewSeconds = OpenTimed(frame, few);
    const double manySeconds = OpenTimed(frame, many);
    ASSERT_EQ(boxes.count(), 2u);
    for (int i = 0; i < 2; ++i) {
        const int n = i == 0 ? kFew : kMany;
        const wxString said = boxes.shown()[static_cast<size_t>(i)].message;
        size_t listed = 0;
        for (const wxString& line : wxSplit(said, '\n'))
            if (line.StartsWith("line "))
                ++listed;
        EXPECT_LE(listed, 300u);
        EXPECT_TRUE(said.Contains(wxString::Format("\n... and %d more", n - static_cast<int>(listed)))) << said;
    }
    EXPECT_LE(manySeconds, 25.0 * fewSeconds) << fewSeconds << " s, then " << manySeconds << " s";
}
