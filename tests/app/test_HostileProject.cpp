// Crafted projects against the real window: each is opened, drawn in view 0,
// written as a scene and saved again. Whatever a reader accepts must neither
// crash, hang nor grow without bound later, and what it keeps must save the
// same way twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <cmath>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "HostileFixture.h"
#include "animation/clsCameraPathCtrl.h"
#include "boxtree/clsTreeBoxRule.h"
#include "boxtree/clsTreeBoxRuleGUI.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "filters/clsFilterCtrl.h"
#include "preview/clsPreviewProperty.h"
#include "views/clsGLCanvasCtrl.h"
#include "volume/clsDF3.h"
#include "volume/clsDF3Sequence.h"

TEST_F(HostileProject, NamedDamagesNeitherCrashNorHangAndSaveTheSameTwice)
{
    FrameMain_cls* frame = StartWithEveryKind();
    const std::string base = BaseText();
    struct Case {
        const char* from;
        const char* to;
        // The block whose line is changed; the first line of all when null.
        const char* block = nullptr;
    } cases[] = {
        {"TexColorType=0", "TexColorType=2147483648"},
        // Its low 32 bits are 2^31-1: the scene writers of these blocks
        // added the colour tables' offset to it.
        {"TexColorType=1", "TexColorType=-2147483649", "\n--PovThreeView\n"},
        {"TexColorType=1", "TexColorType=-2147483649", "\n--CrossSection\n"},
        {"DownSizeLayer=1 1 1", "DownSizeLayer=2147483648 2147483648 2147483648"},
        {"DownSizeLayer=1 1 1", "DownSizeLayer=-1 1 1"},
        {"InvDiffuseIteration=1", "InvDiffuseIteration=-2147483649"},
        {"CUSTOMCOLOR_NUM=", "CUSTOMCOLOR_NUM=1000\n#"},
    };
    for (const Case& c : cases) {
        // The slice drawing (3D textures off) is where the layer steps bite.
        const bool slices = std::string(c.from).rfind("DownSizeLayer", 0) == 0;
        for (const char* type3D : {"PreviewType3D=1", "PreviewType3D=0"}) {
            if (!slices && type3D[14] == '0')
                continue;
            SCOPED_TRACE(std::string(c.to) + " " + (c.block != nullptr ? c.block + 1 : "") + type3D);
            std::string text = base;
            if (c.block != nullptr) {
                const size_t at = base.find(c.block);
                ASSERT_NE(at, std::string::npos) << c.block;
                text = base.substr(0, at) + Replaced(base.substr(at), c.from, c.to);
            } else {
                text = Replaced(base, c.from, c.to);
            }
            text = Replaced(text, "PreviewType3D=1", type3D);
            Trial(frame, text);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }

    // Found by the full sweep. A view angle the reader replaces for drawing
    // was drawn as read, so the save after a paint wrote it back and the
    // next open read another angle. A project cut before its cameras left
    // none in use, where an open of that save brings one.
    for (const std::string& text :
         {Replaced(base, "Panel0GLPersAngle=45.000000", "Panel0GLPersAngle=-1"),
          Replaced(base, "Panel0GLPersAngle=45.000000", "Panel0GLPersAngle=nan"),
          base.substr(0, base.find("--CameraPath\n")), Replaced(base, "CameraNum=2", "CameraNum=0"),
          Replaced(base, "CameraNum=2", "CameraNum=7")}) {
        SCOPED_TRACE(hostile::ChangedLines(base, text));
        Trial(frame, text);
        EXPECT_GE(frame->mpCCameraPathCtrl->GetCameraNum(), 1);
        EXPECT_LE(frame->mpCCameraPathCtrl->GetCameraNum(), 2);
        if (::testing::Test::HasFatalFailure())
            return;
    }

    // Render settings and a light past their controls (the render mask's
    // rows overflowed in its text, the area grid sizes the renderer's work):
    // one box lists the refused and clamped lines, and the values held are
    // what is saved.
    {
        std::string text = Replaced(base, "PovEnRow=480",
                                    "PovEnRow=2147483648\nPovSubsetRow=1\nPovStartRow=-2147483649\nPovBufferSize=9\n"
                                    "PovWorkThread=-1");
        text = Replaced(text, "LightAreaQuality=5", "LightAreaQuality=2147483647\nLightArea=1\nLightType=4294967295");
        ASSERT_EQ(Trial(frame, text), 1u);
        const wxString said = mOpenBoxes[0].message;
        for (const char* line : {"PovEnRow=2147483648 (read as 480)", "PovStartRow=-2147483649 (read as 1)",
                                 "PovBufferSize=9 (read as 3)",
                                 "PovWorkThread=-1 (read as 0)", "LightAreaQuality=2147483647 (read as 12)",
                                 "LightType=4294967295 (read as 3)"})
            EXPECT_NE(said.Find(line), wxNOT_FOUND) << line << "\n" << said;
    }

    // Slot 2's section under a slot that does not exist: the line and the
    // section are refused in one box, and the section lands on no other
    // slot (clamped, it replaced slot 3's files; held, slot 0's).
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    const int chain0 = slots->GetPFilterCtrl(0)->GetItemCount();
    ASSERT_GT(chain0, 10);
    for (const char* slot : {"ActiveDataSlot=7\n", "ActiveDataSlot=-1\n", "ActiveDataSlot=nan\n", "ActiveDataSlot=\n"}) {
        SCOPED_TRACE(slot);
        ASSERT_EQ(Trial(frame, Replaced(base, "ActiveDataSlot=2\n", slot)), 1u);
        const wxString said = mOpenBoxes[0].message;
        EXPECT_NE(said.Find("line "), wxNOT_FOUND) << said;
        EXPECT_NE(said.Find(wxString::FromUTF8(std::string(slot, std::strlen(slot) - 1))), wxNOT_FOUND) << said;
        EXPECT_NE(said.Find("(section of a refused slot) DF3SequenceNumber=1"), wxNOT_FOUND) << said;
        EXPECT_EQ(slots->GetPDF3Seq(2)->GetFileSequenceCount(), 0u);
        EXPECT_EQ(slots->GetPFilterCtrl(2)->GetItemCount(), 0);
        EXPECT_EQ(slots->GetPDF3Seq(3)->GetFileSequenceCount(), 0u);
        EXPECT_EQ(slots->GetPFilterCtrl(3)->GetItemCount(), 0);
        EXPECT_EQ(slots->GetPDF3Seq(0)->GetFileSequenceCount(), 1u);
        EXPECT_EQ(slots->GetPFilterCtrl(0)->GetItemCount(), chain0);
        EXPECT_EQ(slots->GetActiveSlot(), 2) << "the last line still makes slot 2 active";
    }
}

TEST_F(HostileProject, SeededSweepOfValuesCutsMarkersBlocksAndCounts)
{
    FrameMain_cls* frame = StartWithEveryKind();
    const std::string base = BaseText();
    const std::vector<hostile::NumberAt> numbers = hostile::FindNumbers(base);
    ASSERT_GT(numbers.size(), 200u);
    std::mt19937 random(20261214);
    auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    size_t same = 0;
    // The full product tries every substitution, six at once in different
    // blocks.
    const hostile::Cases cases = hostile::ValueCases(base, numbers, random, 200, 50, &same, 6);

    // Every kind of damage besides the values runs each time.
    hostile::Cases always;
    for (int i = 0; i < 2; ++i)
        always.push_back([&base, at = pick(base.size())] { return base.substr(0, at); });
    always.push_back([&] { // a dropped end marker
        std::vector<size_t> ends;
        for (size_t at = base.find("\n--END\n"); at != std::string::npos; at = base.find("\n--END\n", at + 1))
            ends.push_back(at);
        std::string text = base;
        if (!ends.empty())
            text.erase(ends[pick(ends.size())] + 1, 6);
        return text;
    });
    always.push_back([&] { // a block twice
        const size_t at = base.find("\n--Isosurface\n");
        const size_t end = base.find("\n--END\n", at);
        std::string text = base;
        if (at != std::string::npos && end != std::string::npos)
            text.insert(end + 7, base.substr(at + 1, end + 6 - at));
        return text;
    });
    always.push_back([&] { // every count line claims 10^9 items
        std::string text = base;
        for (const char* key : {"_NUM=", "itemnum ", "DF3SequenceNumber=", "CameraNum="}) {
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
                const size_t from = at + std::strlen(key), to = text.find('\n', from);
                text.replace(from, to - from, "1000000000");
            }
        }
        return text;
    });

    // Another system's line ends and byte-order mark; NUL bytes.
    always.push_back([&base] { return hostile::WithCrLfAndBom(base); });
    always.push_back([&base, seed = pick(1000000)] {
        std::mt19937 nul(static_cast<unsigned>(seed));
        return hostile::WithNulBytes(base, nul);
    });

    // Every other case draws slices (3D textures off), where the layer
    // steps bite.
    size_t n = 0;
    hostile::RunSweep("project", cases, always, random, [&](std::string text) {
        const size_t type3D = text.find("PreviewType3D=1");
        if (n++ % 2 == 1 && type3D != std::string::npos)
            text.replace(type3D, 15, "PreviewType3D=0");
        Trial(frame, text);
    }, 6, &base, same);
}

namespace {

// The line of a text that starts with `prefix` (the first after `after`),
// without its line feed; empty when there is none.
std::string LineStarting(const std::string& text, const std::string& prefix, size_t after = 0)
{
    for (size_t at = text.find(prefix, after); at != std::string::npos; at = text.find(prefix, at + 1)) {
        if (at == 0 || text[at - 1] == '\n')
            return text.substr(at, text.find('\n', at) - at);
    }
    return std::string();
}

} // namespace

// A damaged entry or count line, an unknown line before a block's count
// and a second count line each took an item with them without a word (a
// data path, a camera path, a light, the hot spot, a block's key frames),
// and the next save wrote the loss. Each is listed in the one refusal box,
// and what can be read around it is kept: the save is the one the
// undamaged project gives.
TEST_F(HostileProject, DamagedEntryAndCountLinesAreListedAndTheItemsAroundThemKept)
{
    FrameMain_cls* frame = StartWithEveryKind();
    const std::string base = BaseText();
    ASSERT_EQ(Trial(frame, base), 0u);
    const std::string kept = ReadFileBytes(mDir.file("first.qvr"));

    const size_t slot0 = base.find("DF3SequenceNumber=1\n");
    ASSERT_NE(slot0, std::string::npos);
    const std::string entry = LineStarting(base, "", base.find('\n', slot0) + 1);
    ASSERT_EQ(entry, "0 0 0") << "the damaged entries below read as 0 0 0";
    // A block with key frames, and its count line.
    std::string keys;
    for (size_t at = base.find("\nitemnum "); at != std::string::npos && keys.empty(); at = base.find("\nitemnum ", at + 1)) {
        const std::string line = LineStarting(base, "itemnum ", at + 1);
        if (line != "itemnum 0")
            keys = line;
    }
    ASSERT_FALSE(keys.empty());
    const std::string cameras = LineStarting(base, "CameraNum=");
    ASSERT_EQ(cameras, "CameraNum=2");
    const std::string lights = LineStarting(base, "LIGHTSRC_NUM=");
    const std::string spots = LineStarting(base, "HOTSPOT_NUM=");
    ASSERT_FALSE(lights.empty());
    ASSERT_EQ(spots, "HOTSPOT_NUM=1");

    const struct Case {
        std::string from, to;
        // The line the box lists.
        std::string listed;
    } cases[] = {
        {"\n" + entry + "\n", "\n0 4294967295 0\n", "0 4294967295 0"},
        {"\n" + entry + "\n", "\n0 0 4294967296\n", "0 0 4294967296"},
        {"\n" + entry + "\n", "\n0 0.5 0\n", "0 0.5 0"},
        {"\n" + entry + "\n", "\n0 0 0 x\n", "0 0 0 x"},
        {"\n" + entry + "\n", "\n0 0 12abc\n", "0 0 12abc"},
        {cameras, "CameraNum=4294967295", "CameraNum=4294967295"},
        {cameras, "CameraNum=0.5", "CameraNum=0.5"},
        {cameras, cameras + "\nCameraNum=1", "CameraNum=1"},
        {lights, "LIGHTSRC_NUM=1e", "LIGHTSRC_NUM=1e"},
        {spots, "HOTSPOT_NUM=4294967295", "HOTSPOT_NUM=4294967295"},
        {keys, "itemnum 0.5", "itemnum 0.5"},
        {keys, "itemnum 0x10", "itemnum 0x10"},
        {keys, "itemnum -0", "itemnum -0"},
        // A setting of a newer version before the count.
        {"\n" + keys + "\n", "\nNewerSetting=1\n" + keys + "\n", "NewerSetting=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        ASSERT_EQ(Trial(frame, Replaced(base, c.from, c.to)), 1u);
        const wxString said = mOpenBoxes[0].message;
        EXPECT_NE(said.Find(wxString::FromUTF8(c.listed)), wxNOT_FOUND) << said;
        EXPECT_EQ(ReadFileBytes(mDir.file("first.qvr")), kept);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    // A blank line before the count carries nothing: nothing is listed and
    // the keys are kept.
    ASSERT_EQ(Trial(frame, Replaced(base, "\n" + keys + "\n", "\n\n" + keys + "\n")), 0u);
    EXPECT_EQ(ReadFileBytes(mDir.file("first.qvr")), kept);
}

// Another system's editor ends every line with "\r\n": the chain items'
// block readers kept the "\r" (an empty isosurface read as solid, a clip
// aimed at the volume as one aimed at all, string values saved back with
// it). The project reads as the one with this program's own line ends.
TEST_F(HostileProject, ACrLfProjectReadsAsItsLfSelf)
{
    FrameMain_cls* frame = StartWithEveryKind();
    std::string base = BaseText();
    for (const char* value : {"IsosurfInteriorStr=", "ClippingTargetStr="})
        ASSERT_NE(base.find(value), std::string::npos) << value;
    // The values whose "\r" changed what was drawn and written.
    const std::string interior = LineStarting(base, "IsosurfInteriorStr=");
    base = Replaced(base, interior + "\n", "IsosurfInteriorStr=Empty\n");
    const std::string target = LineStarting(base, "ClippingTargetStr=");
    base = Replaced(base, target + "\n", "ClippingTargetStr=Volume\n");
    ASSERT_EQ(Trial(frame, base), 0u);
    const std::string lf = ReadFileBytes(mDir.file("first.qvr"));
    const std::string scene = ReadFileBytes(mDir.file("hostile.pov"));
    ASSERT_NE(lf.find("IsosurfInteriorStr=Empty\n"), std::string::npos);
    ASSERT_NE(lf.find("ClippingTargetStr=Volume\n"), std::string::npos);
    // "\r" alone (an old Mac editor) read as one line of the whole file.
    std::string crOnly = base;
    for (char& c : crOnly)
        if (c == '\n')
            c = '\r';
    for (const std::string& text :
         {hostile::WithCrLfAndBom(base).substr(3), hostile::WithCrLfAndBom(base), crOnly}) {
        SCOPED_TRACE(text.size());
        EXPECT_EQ(Trial(frame, text), 0u);
        const std::string read = ReadFileBytes(mDir.file("first.qvr"));
        EXPECT_EQ(read.find('\r'), std::string::npos);
        EXPECT_EQ(read, lf) << hostile::FirstChangedLine(lf, read);
        EXPECT_EQ(ReadFileBytes(mDir.file("hostile.pov")), scene);
    }
}

// Values that a reader, a later clamp or a block's refusal changed without
// a word (hex, NaN, a number cut short, a kind past the list, a key block of
// another dimension told in a box of its own): each such line is listed in
// the open's one box, or saved as it was read.
TEST_F(HostileProject, AValueChangedAfterItsReadIsListed)
{
    FrameMain_cls* frame = StartWithEveryKind();
    const std::string base = BaseText();
    const struct Case {
        std::string prefix, to;
    } cases[] = {
        {"PovObjectType=", "PovObjectType=2147483648"},
        {"PovObjectShapeParam=", "PovObjectShapeParam=nan"},
        {"DrawingBoxMinZ=", "DrawingBoxMinZ=-2147483649"},
        {"TexMappingPos=", "TexMappingPos=0x10 0.000000 0.000000"},
        {"LightColor=", "LightColor=1.000000 1.000000 nan"},
        {"Direction=", "Direction=0 0 -1 0 1 0 2147483648 -0 0"},
        {"Direction=", "Direction=0 0 -1 0 1 0 12abc -0 0"},
        {"Position=", "Position=0  3.5"},
        {"dimension ", "dimension 65536"},
        {"dimension ", "dimension -1"},
        {"1 4 1 1 1 0 1 0 1 0 0 0 1 ", "1 4 1 1 1 0 1 0 1 0 0 0 1 -1 0"},
        {"1 4 1 1 1 0 1 0 1 0 0 0 1 ", "-0 4 1 1 1 0 1 0 1 0 0 0 1 0 0"},
        {"1 4 1 1 1 0 1 0 1 0 0 0 1 ", "1 4 1 1 1 4294967296 1 0 1 0 0 0 1 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const std::string line = LineStarting(base, c.prefix);
        ASSERT_FALSE(line.empty()) << c.prefix;
        // Trial fails the case for a line changed without a word.
        Trial(frame, Replaced(base, "\n" + line + "\n", "\n" + c.to + "\n"));
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// Lines a reader refuses are told in the open's one box, each naming the
// value it keeps, and the next save writes that value: a nest scale not
// above 0 (told in a box of its own), a box fraction that is no number
// (listed as read as nan while -1 was kept), the extra window's copy of
// view 0 on a view of the main window (kept without a word, its list left
// blank), and a NUL byte in a number (read as the part before it) or in a
// data file's name (the part before it opened, the rest saved back).
TEST_F(HostileProject, RefusedLinesAreToldInTheOneBoxWithTheValueKept)
{
    FrameMain_cls* frame = StartWithEveryKind();
    const std::string base = BaseText();
    const std::string nul(1, '\0');
    const struct Case {
        std::string prefix, to;
        bool listed;
    } cases[] = {
        {"TreeNestScale=", "TreeNestScale=0", true},
        {"DrawingBoxMinX=", "DrawingBoxMinX=nan", true},
        {"Panel0DisplayMode=", "Panel0DisplayMode=24", true},
        {"Panel3DisplayMode=", "Panel3DisplayMode=24", true},
        {"Panel4DisplayMode=", "Panel4DisplayMode=24", false},
        {"VolumeEmission=", "VolumeEmission=2" + nul + ".5", true},
    };
    std::string text = base;
    std::vector<std::string> kept;
    for (const Case& c : cases) {
        kept.push_back(LineStarting(base, c.prefix));
        ASSERT_FALSE(kept.back().empty()) << c.prefix;
        text = Replaced(text, "\n" + kept.back() + "\n", "\n" + c.to + "\n");
    }
    ASSERT_EQ(Trial(frame, text), 1u);
    const wxString said = mOpenBoxes[0].message;
    const std::string saved = ReadFileBytes(mDir.file("first.qvr"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.prefix);
        const std::string value = kept[i].substr(c.prefix.size());
        const std::string told = c.to.find('\0') != std::string::npos
                                     ? c.prefix + "2" + nul + ".5 (a control character in the text)"
                                     : c.to + " (read as " + value + ")";
        EXPECT_EQ(said.Find(wxString::FromUTF8(told.data(), told.size())) != wxNOT_FOUND, c.listed) << said;
        const std::string line = c.listed ? kept[i] : c.to;
        EXPECT_NE(saved.find("\n" + line + "\n"), std::string::npos) << line;
    }
    EXPECT_EQ(saved.find('\0'), std::string::npos);
    // Each view holds the mode saved, and its list shows that mode's name.
    for (int i : {0, 3, 4}) {
        GLCanvasCtrl_cls* panel = frame->GetPCGLCanvas(i)->mpCGLCanvasCtrl;
        const std::string key = "Panel" + std::to_string(i) + "DisplayMode=";
        EXPECT_EQ(key + std::to_string(panel->GetDisplayMode()), LineStarting(saved, key));
        EXPECT_EQ(panel->mpCComboBox->GetValue(), panel->GetViewName(panel->GetDisplayMode())) << key;
    }

    // The data file's name with a NUL: listed, and the slot keeps no part
    // of it; the save holds no NUL.
    const size_t slot0 = base.find("DF3SequenceNumber=1\n");
    ASSERT_NE(slot0, std::string::npos);
    const size_t pathAt = base.find('\n', base.find('\n', slot0) + 1) + 1;
    const std::string path = LineStarting(base, "", pathAt);
    ASSERT_NE(path.find("ball0000.df3"), std::string::npos) << path;
    const std::string damaged = path + nul + "more";
    ASSERT_EQ(Trial(frame, Replaced(base, "\n" + path + "\n", "\n" + damaged + "\n")), 1u);
    const std::string told = damaged + " (a control character in the text)";
    EXPECT_NE(mOpenBoxes[0].message.Find(wxString::FromUTF8(told.data(), told.size())), wxNOT_FOUND)
        << mOpenBoxes[0].message;
    const std::string without = ReadFileBytes(mDir.file("first.qvr"));
    EXPECT_EQ(without.find('\0'), std::string::npos);
    EXPECT_EQ(without.find("more"), std::string::npos);
    EXPECT_EQ(frame->mpCDF3SeqCtrl->GetPDF3Seq(0)->GetFileSequenceCount(), 0u);
}

// A view looking through a camera the project does not hold keeps the mode
// it had, and the line is listed in the open's one box, on every view; a
// view looking through the last camera in use takes it without a word.
TEST_F(HostileProject, AViewModeOfACameraTheProjectLacksIsHeldAndListed)
{
    FrameMain_cls* frame = StartWithEveryKind();
    const std::string base = BaseText();
    const std::string count = LineStarting(base, "CameraNum=");
    ASSERT_FALSE(count.empty());
    const int cameras = std::atoi(count.substr(std::strlen("CameraNum=")).c_str());
    ASSERT_GE(cameras, 1);
    ASSERT_LT(cameras, 15);
    const struct Case {
        int panel;
        int mode;
        bool held;
    } cases[] = {
        {0, 8 + cameras, true}, {1, 23, true}, {2, 8 + cameras - 1, false}, {3, 20, true}, {4, 8 + cameras, true},
    };
    std::string text = base;
    std::vector<std::string> before;
    for (const Case& c : cases) {
        const std::string key = "Panel" + std::to_string(c.panel) + "DisplayMode=";
        before.push_back(LineStarting(base, key));
        ASSERT_FALSE(before.back().empty()) << key;
        ASSERT_LT(std::atoi(before.back().substr(key.size()).c_str()), 8) << key;
        text = Replaced(text, "\n" + before.back() + "\n", "\n" + key + std::to_string(c.mode) + "\n");
        if (!c.held) {
            const std::string path = "Panel" + std::to_string(c.panel) + "GLPathIndex=";
            text = Replaced(text, "\n" + LineStarting(base, path) + "\n",
                            "\n" + path + std::to_string(cameras - 1) + "\n");
        }
    }
    ASSERT_EQ(Trial(frame, text), 1u);
    const wxString said = mOpenBoxes[0].message;
    const std::string saved = ReadFileBytes(mDir.file("first.qvr"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string key = "Panel" + std::to_string(c.panel) + "DisplayMode=";
        SCOPED_TRACE(key + std::to_string(c.mode));
        const std::string kept = c.held ? before[i] : key + std::to_string(c.mode);
        const std::string told = key + std::to_string(c.mode) + " (read as " + before[i].substr(key.size()) + ")";
        EXPECT_EQ(said.Find(told) != wxNOT_FOUND, c.held) << said;
        EXPECT_EQ(LineStarting(saved, key), kept);
        GLCanvasCtrl_cls* panel = frame->GetPCGLCanvas(c.panel)->mpCGLCanvasCtrl;
        EXPECT_EQ(key + std::to_string(panel->GetDisplayMode()), kept);
        // The list offers the project's cameras once the refresh the read
        // posted is through.
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(panel->mpCComboBox->GetValue(), panel->GetViewName(panel->GetDisplayMode()));
    }
}

// A NUL byte inside one line of every kind the project holds: a key line of
// each key (numbers, names, paths), and a line of numbers of each block
// (key frames of camera paths, colour curves, hot spots and item
// parameters, a data slot's entries). Whoever reads the line, from the
// line loop or from within its block, the line is listed in the open's one
// box, the save holds no NUL, and the blocks keep their shape: the save
// holds the base's block markers, in order.
TEST_F(HostileProject, ANulByteInALineOfEveryKindIsListedAndKeptOut)
{
    FrameMain_cls* frame = StartWithEveryKind();
    const std::vector<std::string> lines = hostile::Lines(BaseText());
    auto numbersOnly = [](const std::string& l) {
        const size_t at = l.size() > 1 && l[0] == '-' ? 1 : 0;
        return at < l.size() && std::isdigit(static_cast<unsigned char>(l[at])) && l.find('=') == std::string::npos;
    };
    // One line per key, and per block and width of a line of numbers (the
    // block named by the nearest line before it that is none).
    std::vector<size_t> picked;
    std::set<std::string> kinds;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const size_t eq = l.find('=');
        std::string kind;
        if (eq != std::string::npos && eq + 1 < l.size()) {
            kind = l.substr(0, eq);
        } else if (numbersOnly(l)) {
            size_t block = i;
            while (block > 0 && numbersOnly(lines[block]))
                --block;
            kind = "#" + lines[block] + "#" + std::to_string(std::count(l.begin(), l.end(), ' '));
        }
        if (!kind.empty() && kinds.insert(kind).second)
            picked.push_back(i);
    }
    ASSERT_GT(picked.size(), 100u);
    for (const char* block : {"Position=", "Direction="})
        ASSERT_TRUE(std::any_of(picked.begin(), picked.end(), [&](size_t i) { return lines[i].rfind(block, 0) == 0; }))
            << block;
    auto markers = [](const std::string& text) {
        std::vector<std::string> out;
        for (const std::string& l : hostile::Lines(text))
            if (l.rfind("--", 0) == 0)
                out.push_back(l);
        return out;
    };
    const std::vector<std::string> blocks = markers(BaseText());
    // Fifteen damaged lines a trial.
    const std::string nul(1, '\0');
    std::vector<std::string> untold;
    for (size_t from = 0; from < picked.size(); from += 15) {
        std::vector<std::string> crafted = lines;
        std::vector<size_t> batch;
        for (size_t k = from; k < picked.size() && k < from + 15; ++k) {
            const size_t i = picked[k];
            const size_t eq = crafted[i].find('=');
            crafted[i].insert((eq == std::string::npos ? 0 : eq + 1) + 1, nul + "5");
            batch.push_back(i);
        }
        std::string text;
        for (size_t i = 0; i < crafted.size(); ++i)
            text += (i == 0 ? "" : "\n") + crafted[i];
        Trial(frame, text);
        std::string told;
        for (const MsgBoxRecorder::Shown& box : mOpenBoxes)
            told += box.message.utf8_string() + "\n";
        for (size_t i : batch)
            if (told.find("line " + std::to_string(i + 1) + ":") == std::string::npos)
                untold.push_back("line " + std::to_string(i + 1) + ": " + lines[i]);
        const std::string saved = ReadFileBytes(mDir.file("first.qvr"));
        EXPECT_EQ(saved.find('\0'), std::string::npos);
        EXPECT_EQ(markers(saved), blocks) << "lines " << picked[from] + 1 << "..";
    }
    std::string all;
    for (const std::string& u : untold)
        all += u + "\n";
    EXPECT_TRUE(untold.empty()) << untold.size() << " lines with a NUL read without a word:\n" << all;
}

// Settings chosen from a list (the preview's slice method, layers, texture
// format, blending, hiding, shading and filter, the tree's alias switch and
// focus, a view's grid) past what their lists offer: one box lists each
// line with the entry it is held at, the next save writes that entry, and
// the dialogs that show these lists open on it.
TEST_F(HostileProject, ChoicesPastTheirListsAreHeldAtTheLastEntryAndListed)
{
    FrameMain_cls* frame = StartWithEveryKind();
    const std::string base = BaseText();
    const struct Case {
        const char* from;
        const char* to;
        const char* told;
        const char* saved;
    } cases[] = {
        {"PreviewType3D=1", "PreviewType3D=7", "PreviewType3D=7 (read as 1)", "PreviewType3D=1"},
        {"PreviewNormalQuality=4", "PreviewNormalQuality=40", "PreviewNormalQuality=40 (read as 12)",
         "PreviewNormalQuality=12"},
        {"PreviewTextureType=0", "PreviewTextureType=5", "PreviewTextureType=5 (read as 2)", "PreviewTextureType=2"},
        {"PreviewType=0", "PreviewType=2", "PreviewType=2 (read as 1)", "PreviewType=1"},
        {"PreviewHiding=0", "PreviewHiding=-1", "PreviewHiding=-1 (read as 0)", "PreviewHiding=0"},
        {"PreviewShading=0", "PreviewShading=9", "PreviewShading=9 (read as 1)", "PreviewShading=1"},
        {"PreviewShadingCoord=0", "PreviewShadingCoord=2", "PreviewShadingCoord=2 (read as 1)",
         "PreviewShadingCoord=1"},
        {"PreviewShadingPattern=0", "PreviewShadingPattern=3", "PreviewShadingPattern=3 (read as 1)",
         "PreviewShadingPattern=1"},
        {"PreviewTexFilter=1", "PreviewTexFilter=2", "PreviewTexFilter=2 (read as 1)", "PreviewTexFilter=1"},
        {"AliasRuleUse=0", "AliasRuleUse=2", "AliasRuleUse=2 (read as 1)", "AliasRuleUse=1"},
        {"TreeFocusType=0", "TreeFocusType=7", "TreeFocusType=7 (read as 2)", "TreeFocusType=2"},
        {"Panel0GridType0", "Panel0GridType3", "Panel0GridType3 (read as 2)", "Panel0GridType2"},
    };
    std::string text = base;
    for (const Case& c : cases)
        text = Replaced(text, std::string("\n") + c.from + "\n", std::string("\n") + c.to + "\n");
    ASSERT_EQ(Trial(frame, text), 1u);
    const wxString said = mOpenBoxes[0].message;
    const std::string saved = ReadFileBytes(mDir.file("first.qvr"));
    for (const Case& c : cases) {
        EXPECT_NE(said.Find(c.told), wxNOT_FOUND) << c.told << "\n" << said;
        EXPECT_NE(saved.find(std::string("\n") + c.saved + "\n"), std::string::npos) << c.saved;
    }
    PreviewProperty_cls* preview = DF3_cls::mspCProperty;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetNQuality(), 2048);
    EXPECT_EQ(preview->GetTextureType(), 2u);

    // The dialogs showing these lists open on the held entries (a list
    // bound past its entries asserts) and leave them as they are.
    MsgBoxRecorder boxes;
    for (int id : {6090, 6096, 6091})
        Menu(frame, id);
    EXPECT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(boxes.count(), 0u);
    TreeBoxRuleGUI_cls* tree = mpMain->mpCTreeBoxRule->mpCGUI;
    ASSERT_NE(tree, nullptr);
    auto* focus = dynamic_cast<wxItemContainerImmutable*>(TreeBoxRuleGUI_cls::mpCMNumRuleB->GetPCwxWindow(tree->mFocusIndex));
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->GetStringSelection(), "Anchor Pos");
    const std::string third = mDir.file("third.qvr");
    EXPECT_TRUE(frame->SaveConfigure(wxString::FromUTF8(third), true));
    EXPECT_EQ(RememberedAs(ReadFileBytes(third), third, mDir.file("first.qvr")), saved);
}

#include "objects/clsPovStreamLine.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "widgets/clsMultiNumericalInputs.h"

namespace {

// A project whose list-valued lines name entries past their lists: each is
// held at the nearest entry, listed with it in the one box of the open, and
// the crafted value is not saved again.
class HeldChoices : public HostileProject {
protected:
    struct Case {
        std::string from;
        std::string to;
        std::string told;
    };
    // The custom colour curves of the base project.
    static int Curves()
    {
        const CustomColor_cls* curves = GCColoring.GetCustomColorLink();
        return curves != nullptr ? static_cast<int>(curves->GetItemNum()) : 0;
    }
    void ExpectHeldAndListed(FrameMain_cls* frame, const std::vector<Case>& cases)
    {
        std::string text = BaseText();
        for (const Case& c : cases)
            text = Replaced(text, std::string("\n") + c.from + "\n", std::string("\n") + c.to + "\n");
        ASSERT_EQ(Trial(frame, text), 1u);
        const wxString said = mOpenBoxes[0].message;
        const std::string saved = ReadFileBytes(mDir.file("first.qvr"));
        for (const Case& c : cases) {
            EXPECT_NE(said.Find(wxString::FromUTF8(c.told)), wxNOT_FOUND) << c.told << "\n" << said;
            EXPECT_EQ(saved.find(std::string("\n") + c.to + "\n"), std::string::npos) << c.to << " saved again";
        }
    }
};

} // namespace

// The volume's, fog's, difference object's and cross-section's choices.
TEST_F(HeldChoices, ObjectChoicesPastTheirListsAreHeldAndListed)
{
    FrameMain_cls* frame = StartWithEveryKind();
    ASSERT_GT(Curves(), 0);
    ExpectHeldAndListed(frame, {
                                   {"VolumeScatterType=0", "VolumeScatterType=9", "VolumeScatterType=9 (read as 4)"},
                                   {"VolumeNoise=0", "VolumeNoise=7", "VolumeNoise=7 (read as 2)"},
                                   {"FogScatterType=0", "FogScatterType=9", "FogScatterType=9 (read as 4)"},
                                   {"FogGlobalType=0", "FogGlobalType=9", "FogGlobalType=9 (read as 1)"},
                                   {"FogGlobalContainer=0", "FogGlobalContainer=4", "FogGlobalContainer=4 (read as 1)"},
                                   {"PovDiffObjectType=1", "PovDiffObjectType=9", "PovDiffObjectType=9 (read as 3)"},
                                   {"CrossSectionAxis=2", "CrossSectionAxis=6", "CrossSectionAxis=6 (read as 2)"},
                                   {"CrossSectionClipping=0", "CrossSectionClipping=5",
                                    "CrossSectionClipping=5 (read as 2)"},
                                   {"VolumeScatterType=0", "VolumeScatterType=-1", "VolumeScatterType=-1 (read as 0)"},
                                   // The built-in colour maps, then the custom curves.
                                   {"VolumeColor=0", "VolumeColor=99",
                                    "VolumeColor=99 (read as " + std::to_string(9 + Curves()) + ")"},
                               });
}

// The stream lines' and the arrows' component slots keep to the four slots.
TEST_F(HeldChoices, VelocitySlotsPastTheFourSlotsAreHeldAndListed)
{
    FrameMain_cls* frame = StartWithEveryKind();
    ExpectHeldAndListed(frame, {
                                   {"PovStreamLineCompX=0", "PovStreamLineCompX=7", "PovStreamLineCompX=7 (read as 3)"},
                                   {"PovStreamLineCompY=1", "PovStreamLineCompY=4", "PovStreamLineCompY=4 (read as 3)"},
                                   {"PovStreamLineCompZ=2", "PovStreamLineCompZ=-2", "PovStreamLineCompZ=-2 (read as 0)"},
                                   {"PovVelocityFiledX=0", "PovVelocityFiledX=7", "PovVelocityFiledX=7 (read as 3)"},
                                   {"PovVelocityFiledY=1", "PovVelocityFiledY=99", "PovVelocityFiledY=99 (read as 3)"},
                                   {"PovVelocityFiledZ=2", "PovVelocityFiledZ=9", "PovVelocityFiledZ=9 (read as 3)"},
                               });
}

// The materials' lists (mapping, coordinates, pattern, plug-in, axis,
// transmission, render type, dissolve, normals, reflection, image colouring).
TEST_F(HeldChoices, ListKeysOfTheSceneObjectsPastTheirListsAreHeldAndListed)
{
    FrameMain_cls* frame = StartWithEveryKind();
    ExpectHeldAndListed(frame, {
                                   {"TexMappingType=0", "TexMappingType=9", "TexMappingType=9 (read as 3)"},
                                   {"TexMappingCoord=0", "TexMappingCoord=2", "TexMappingCoord=2 (read as 1)"},
                                   {"TexPatternType=0", "TexPatternType=13", "TexPatternType=13 (read as 12)"},
                                   {"TexPluginType=0", "TexPluginType=1", "TexPluginType=1 (read as 0)"},
                                   {"TexMappingAxis=2", "TexMappingAxis=3", "TexMappingAxis=3 (read as 2)"},
                                   {"TexTransmitType=0", "TexTransmitType=7", "TexTransmitType=7 (read as 2)"},
                                   {"TexRenderType=0", "TexRenderType=2", "TexRenderType=2 (read as 1)"},
                                   {"TexDissolve=0", "TexDissolve=3", "TexDissolve=3 (read as 2)"},
                                   {"TexNormalPattern=0", "TexNormalPattern=12", "TexNormalPattern=12 (read as 11)"},
                                   {"TexNormalPattern1=0", "TexNormalPattern1=40", "TexNormalPattern1=40 (read as 11)"},
                                   {"TexColorReflectionType=0", "TexColorReflectionType=3",
                                    "TexColorReflectionType=3 (read as 2)"},
                                   {"TexImageColoring=0", "TexImageColoring=5", "TexImageColoring=5 (read as 1)"},
                                   // Mono colour, then the custom curves.
                                   {"TexColorType=0", "TexColorType=99",
                                    "TexColorType=99 (read as " + std::to_string(Curves()) + ")"},
                               });
}

// A stream line whose x slot a project gives past the four slots: the slot
// dialog shows the slot the object then uses.
TEST_F(HeldChoices, AStreamLineSlotPastTheListIsShownAsAnotherSlot)
{
    FrameMain_cls* frame = StartWithEveryKind();
    Trial(frame, Replaced(BaseText(), "\nPovStreamLineCompX=0\n", "\nPovStreamLineCompX=7\n"));
    PovStreamLine_cls* line = nullptr;
    for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetList())
        if (item->GetType() == kFilterStreamLine && line == nullptr)
            line = static_cast<PovStreamLine_cls*>(item);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPCData()->mCCompX.mValue, 3u);
    wxString shown;
    ModalDialogAnswerer user([&shown](wxDialog& dialog) {
        if (auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog))
            if (auto* list = dynamic_cast<wxComboBox*>(form->GetPCwxWindow(0)))
                shown = list->GetValue();
        return static_cast<int>(wxID_CANCEL);
    });
    line->GetPFilterGUI()->CustomC();
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(shown, wxT("DataSlot3"));
}

// The numbers that size the stream lines are taken past the advanced
// dialog's ranges up to what the lines are built with; the arrows' counts
// keep to what the program can hold (past the dialog's 40, which a project
// may exceed).
TEST_F(HeldChoices, StreamLineSizesPastTheDialogsRangesAreListed)
{
    FrameMain_cls* frame = StartWithEveryKind();
    ExpectHeldAndListed(frame, {
                                   {"PovVelFieldArrowNumber=10 10 10", "PovVelFieldArrowNumber=100 100 100",
                                    "PovVelFieldArrowNumber=100 100 100 (read as 64 64 64)"},
                                   {"PovStreamLength=200", "PovStreamLength=500000",
                                    "PovStreamLength=500000 (read as 100000)"},
                                   {"PovStreamLineNumber=40 40 40", "PovStreamLineNumber=3000 -1 30",
                                    "PovStreamLineNumber=3000 -1 30 (read as 400 0 30)"},
                               });
}
