// A project holding every kind of chain item, data in two slots, lights,
// hot spots, colour curves and camera paths; and the trial every crafted
// copy of it goes through in the real window: open, draw view 0, write the
// scene, save, and save once more after reading that save back.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "harness/QueuedEvents.h"
#include "base/clsCLocale.h"
#include "animation/clsCameraPathCtrl.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsHotSpots.h"
#include "objects/clsPovCrossSection.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsPovVolume.h"
#include "primitives/clsLightSRC.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"

namespace hostile {
inline std::vector<std::string> UntoldChanges(const std::string& base, const std::string& text,
                                              const std::string& saved, const std::string& told);
} // namespace hostile

class HostileProject : public ProgramTest {
protected:

    // Starts the program and builds the scene every case starts from, saved
    // as base.qvr.
    FrameMain_cls* StartWithEveryKind()
    {
        FrameMain_cls* frame = Start();
        // A small window: the views' software rendering and the panels'
        // layout are most of a case.
        frame->SetSize(800, 600);
        EXPECT_TRUE(WaitLaidOut(frame));
        MsgBoxRecorder boxes;
        DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
        slots->SetActiveSlot(0);
        mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball0000.df3", 12)), true);
        slots->SetActiveSlot(2);
        mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("other0000.df3", 10)), true);
        static const int kEveryKind[] = {6043, 6035, 6050, 6064, 6040, 6054, 6041, 6042, 6047, 6045,
                                         6044, 6046, 6048, 6049, 6066, 6067, 6052, 6053, 6056};
        for (int slot : {0, 2}) {
            slots->SetActiveSlot(static_cast<unsigned>(slot));
            for (int id : kEveryKind)
                Menu(frame, id);
        }
        EXPECT_TRUE(frame->mpCCameraPathCtrl->AddPath());
        HotSpotGUI_cls* spots = DrawingBlock_cls::msCHotSpot.GetPGUI();
        if (spots != nullptr)
            EXPECT_TRUE(spots->AddItem());
        EXPECT_TRUE(mpMain->mpCLightSRC->InsertLightProc(0));
        EXPECT_TRUE(WaitFor([&] { return slots->CheckUpdate(); }, 20000));
        mBase = mDir.file("base.qvr");
        EXPECT_TRUE(frame->SaveConfigure(wxString::FromUTF8(mBase), true));
        mBaseText = ReadFileBytes(mBase);
        return frame;
    }
    const std::string& BaseText() const { return mBaseText; }

    // The text with the first `from` replaced by `to`; a case whose `from`
    // is missing fails, so a renamed key cannot quietly test nothing.
    static std::string Replaced(std::string text, const std::string& from, const std::string& to)
    {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }

    // Opens the text as a project, draws view 0, writes the scene and saves;
    // the saved project read back saves to the same bytes. Returns the boxes
    // shown while opening.
    size_t Trial(FrameMain_cls* frame, const std::string& text)
    {
        // The time bound is on this thread's processor time, so that a busy
        // machine does not count: a hang (2^31 passes, a blocked read)
        // still shows.
        const double start = ThreadSeconds();
        const std::string crafted = mDir.file("crafted.qvr");
        WriteFileBytes(crafted, text);
        MsgBoxRecorder boxes;
        frame->OpenProjectMain(wxString::FromUTF8(crafted));
        DeleteClosedWindows();
        const size_t shown = boxes.count();
        mOpenBoxes = boxes.shown();
        DrawWriteAndSaveTwice(frame, start);
        // What was read is what the crafted file held, or its line was
        // listed in the box.
        if (!mBaseText.empty()) {
            std::string told;
            for (const MsgBoxRecorder::Shown& box : mOpenBoxes)
                told += box.message.utf8_string() + "\n";
            for (const std::string& line :
                 hostile::UntoldChanges(mBaseText, text, ReadFileBytes(mDir.file("first.qvr")), told))
                ADD_FAILURE() << "read otherwise without a word: " << line;
        }
        return shown;
    }

    // What every trial ends with, whatever it changed: view 0 drawn, the
    // scene written, the project saved, and that save read back saving to
    // the same bytes, all within the bound from `start`.
    void DrawWriteAndSaveTwice(FrameMain_cls* frame, double start)
    {
        const std::string first = mDir.file("first.qvr");
        const std::string second = mDir.file("second.qvr");
        MsgBoxRecorder boxes;
        DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
        WaitFor([&] { return slots->CheckUpdate(); }, 10000);
        DrawView0(frame);
        // The scene through the program's own writer, whatever the checks
        // before it ask (the recorder answers them).
        std::filesystem::remove(mDir.file("hostile.pov"));
        if (mpMain->OutputPovRayIO("hostile", 0))
            EXPECT_FALSE(ReadFileBytes(mDir.file("hostile.pov")).empty());
        EXPECT_TRUE(frame->SaveConfigure(wxString::FromUTF8(first), true));
        // Seconds of work under the sanitizers for a window of two full
        // chains; a loop bounded by a crafted value would take hours.
        EXPECT_LT(ThreadSeconds() - start, 60.0);
        const std::string once = ReadFileBytes(first);
        // A save that an earlier trial of this window already read back to
        // the same bytes reads back the same way again: an open starts from
        // nothing, which every trial checks anew by opening over whatever
        // the one before left. Most crafted values are refused and leave the
        // base's own save, so this spares about half of the second opens.
        const std::pair<size_t, size_t> key(std::hash<std::string>()(once), once.size());
        if (mRoundTripped.count(key) != 0)
            return;
        frame->OpenProjectMain(wxString::FromUTF8(first));
        DeleteClosedWindows();
        WaitFor([&] { return slots->CheckUpdate(); }, 10000);
        EXPECT_TRUE(frame->SaveConfigure(wxString::FromUTF8(second), true));
        const std::string again = RememberedAs(ReadFileBytes(second), second, first);
        EXPECT_EQ(again, once);
        if (again == once)
            mRoundTripped.insert(key);
    }

    // The dialogs of the chain items an open replaced are deleted by the
    // toolkit at the top of its main loop, which a test body running inside
    // an event handler never returns to: thousands of cases would pile them
    // up, hidden, and every idle pass would visit them.
    static void DeleteClosedWindows()
    {
        struct App : wxAppConsole {
            using wxAppConsole::DeletePendingObjects;
        };
        if (wxTheApp != nullptr)
            (wxTheApp->*(&App::DeletePendingObjects))();
    }

    static void DrawView0(FrameMain_cls* frame)
    {
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        if (view != nullptr) {
            view->ForceNewDraw();
            view->Refresh(false);
            view->Update();
        }
    }

    static double ThreadSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
    }

    std::string mBase;
    std::string mBaseText;
    // The saves (by hash and size) already read back to themselves.
    std::set<std::pair<size_t, size_t>> mRoundTripped;
    // The boxes shown while the last trial opened its text.
    std::vector<MsgBoxRecorder::Shown> mOpenBoxes;
};

namespace hostile {

// A number in a text: where it starts and ends.
struct NumberAt {
    size_t begin, end;
};

// The numbers of a text: each run of digits (with its sign, point and
// exponent) that follows one of `starts` or the start of the text and ends
// at one of `ends` or the end, so that digits inside key names ("Preview0",
// "MESH_3") are not taken for values.
inline std::vector<NumberAt> FindNumbers(const std::string& text, const std::string& starts = "= \n",
                                         const std::string& ends = " \n\r")
{
    std::vector<NumberAt> found;
    size_t i = 0;
    while (i < text.size()) {
        const bool startsField = i == 0 || starts.find(text[i - 1]) != std::string::npos;
        const char c = text[i];
        if (startsField && (std::isdigit(static_cast<unsigned char>(c)) || c == '-')) {
            size_t end = i + 1;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                         text[end] == 'e' || text[end] == '-' || text[end] == '+'))
                ++end;
            const bool field = end == text.size() || ends.find(text[end]) != std::string::npos;
            if (field && std::any_of(text.begin() + static_cast<std::ptrdiff_t>(i),
                                     text.begin() + static_cast<std::ptrdiff_t>(end),
                                     [](char d) { return std::isdigit(static_cast<unsigned char>(d)); }))
                found.push_back({i, end});
            i = end;
            continue;
        }
        ++i;
    }
    return found;
}

// What each number is replaced by.
inline const std::vector<std::string>& Values()
{
    static const std::vector<std::string> values = {"-1",         "0",          "2147483648", "-2147483649",
                                                    "1e308",      "-1e308",     "nan",        "inf",
                                                    "",           std::string(100000, '7'),
                                                    "4294967295", "4294967296", "65535",      "65536",
                                                    "0x10",       "12abc",      "1e-320",     "-0",
                                                    "+5",         " 12"};
    return values;
}

// How many cases a sweep tries: a seeded sample in CI, every case when
// BRANTHOLM_HOSTILE_CASES=all, that many when it is a number.
inline size_t SweepBudget(size_t all, size_t sample = 6)
{
    const char* env = std::getenv("BRANTHOLM_HOSTILE_CASES");
    if (env == nullptr)
        return std::min<size_t>(all, sample);
    if (std::string(env) == "all")
        return all;
    return std::min<size_t>(all, static_cast<size_t>(std::strtoul(env, nullptr, 10)));
}

using Cases = std::vector<std::function<std::string()>>;

// The text as another system's editor saves it: a byte-order mark, and
// "\r\n" line ends.
inline std::string WithCrLfAndBom(const std::string& text)
{
    std::string out = "\xEF\xBB\xBF";
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The text with a NUL byte at the end of one line (drawn) and in the middle
// of another.
inline std::string WithNulBytes(const std::string& text, std::mt19937& random)
{
    std::string out = text;
    for (int i = 0; i < 2; ++i) {
        const size_t at = std::uniform_int_distribution<size_t>(0, out.size() - 1)(random);
        const size_t end = out.find('\n', at);
        out.insert(i == 0 && end != std::string::npos ? end : at, 1, '\0');
    }
    return out;
}

// The block of a text a position lies in: the lines between two markers
// (in a project, lines that start with "--": a block's name or its end)
// are one block; with the marker "\n" each line is its own.
inline size_t BlockOf(const std::string& text, size_t at, const std::string& marker)
{
    size_t block = 0;
    for (size_t line = text.find(marker); line != std::string::npos && line < at; line = text.find(marker, line + 1))
        ++block;
    return block;
}

// Whether the number at `at` is on a line that sizes or places a section
// (a count, a slot): such a value can take other lines with it when it is
// refused, so in a product of several changes at once it goes alone.
inline bool SizesASection(const std::string& text, size_t at)
{
    const size_t begin = text.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = begin == std::string::npos || at == 0 ? 0 : begin + 1;
    const std::string line = text.substr(from, at - from);
    for (const char* key : {"_NUM=", "itemnum ", "Number=", "Num=", "ActiveDataSlot="})
        if (line.find(key) != std::string::npos)
            return true;
    return false;
}

// The value cases of a text: each number replaced (by each value with
// BRANTHOLM_HOSTILE_CASES=all, else by one drawn), `several` cases of two
// or three numbers at once, and `cuts` cuts at a random byte. In the full
// product the substitutions that leave the text as it is (a number already
// written as its substitute) are one case, the base text: `same`, when
// given, counts the others. With `together` over 1 the full product puts
// that many substitutions into one text, each in a different block (lines
// that size a section alone), so that every substitution is tried once in a
// fraction of the texts; blocks are told apart by `blockMarker`.
inline Cases ValueCases(const std::string& base, const std::vector<NumberAt>& numbers, std::mt19937& random,
                        size_t several, size_t cuts, size_t* same = nullptr, size_t together = 1,
                        const std::string& blockMarker = "\n--")
{
    auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    // The cases share one copy of the text and its numbers.
    const auto text = std::make_shared<const std::string>(base);
    const auto at = std::make_shared<const std::vector<NumberAt>>(numbers);
    auto substitute = [text, at](std::vector<std::pair<size_t, size_t>> which) {
        std::string changed = *text;
        // From the back, so that earlier positions stay valid.
        std::sort(which.rbegin(), which.rend());
        for (const auto& [k, v] : which)
            changed.replace((*at)[k].begin, (*at)[k].end - (*at)[k].begin, Values()[v]);
        return changed;
    };
    const bool all = SweepBudget(2, 1) == 2;
    Cases cases;
    size_t unchanged = 0;
    if (all) {
        std::vector<std::pair<size_t, size_t>> pairs;
        for (size_t k = 0; k < numbers.size(); ++k) {
            for (size_t v = 0; v < Values().size(); ++v) {
                if (base.compare(numbers[k].begin, numbers[k].end - numbers[k].begin, Values()[v]) == 0)
                    ++unchanged;
                else
                    pairs.emplace_back(k, v);
            }
        }
        if (together <= 1) {
            for (const auto& pair : pairs)
                cases.push_back([substitute, pair] { return substitute({pair}); });
        } else {
            // Seeded, so every process of a sharded run makes the same texts.
            std::shuffle(pairs.begin(), pairs.end(), random);
            std::vector<std::vector<std::pair<size_t, size_t>>> groups;
            std::vector<std::vector<size_t>> blocks;
            std::vector<size_t> open;
            for (const auto& pair : pairs) {
                const size_t position = numbers[pair.first].begin;
                if (SizesASection(base, position)) {
                    groups.push_back({pair});
                    blocks.push_back({});
                    continue;
                }
                const size_t block = BlockOf(base, position, blockMarker);
                size_t g = 0;
                while (g < open.size() && std::find(blocks[open[g]].begin(), blocks[open[g]].end(), block) !=
                                              blocks[open[g]].end())
                    ++g;
                if (g == open.size()) {
                    open.push_back(groups.size());
                    groups.emplace_back();
                    blocks.emplace_back();
                }
                const size_t into = open[g];
                groups[into].push_back(pair);
                blocks[into].push_back(block);
                if (groups[into].size() == together)
                    open.erase(open.begin() + static_cast<std::ptrdiff_t>(g));
            }
            for (const auto& group : groups)
                cases.push_back([substitute, group] { return substitute(group); });
            std::printf("[ product  ] %zu substitutions in %zu texts, up to %zu at once\n", pairs.size(),
                        groups.size(), together);
        }
    } else {
        for (size_t k = 0; k < numbers.size(); ++k)
            cases.push_back([substitute, k, v = pick(Values().size())] { return substitute({{k, v}}); });
    }
    if (unchanged > 0) {
        cases.push_back([text] { return *text; });
        if (same != nullptr)
            *same += unchanged - 1;
    }
    for (size_t i = 0; i < several; ++i) {
        std::vector<std::pair<size_t, size_t>> which;
        for (size_t n = 2 + pick(2); n > 0; --n) {
            const size_t k = pick(numbers.size());
            if (std::none_of(which.begin(), which.end(), [k](const auto& w) { return w.first == k; }))
                which.emplace_back(k, pick(Values().size()));
        }
        cases.push_back([substitute, which] { return substitute(which); });
    }
    for (size_t i = 0; i < cuts; ++i)
        cases.push_back([text, cut = pick(base.size())] { return text->substr(0, cut); });
    return cases;
}

// The part of a run this process takes: BRANTHOLM_HOSTILE_SHARD=k/n runs
// the cases whose place in the (seeded, so shared) order is k modulo n, so
// that n processes share the full product; without it, all of them.
inline std::pair<size_t, size_t> SweepShard()
{
    const char* env = std::getenv("BRANTHOLM_HOSTILE_SHARD");
    unsigned long k = 0, n = 1;
    if (env == nullptr || std::sscanf(env, "%lu/%lu", &k, &n) != 2 || n == 0 || k >= n)
        return {0, 1};
    return {k, n};
}

// The first line where a case's text differs from the text it was made
// from, to name a failing case by its key and value.
inline std::string FirstChangedLine(const std::string& base, const std::string& text)
{
    const size_t n = std::min(base.size(), text.size());
    size_t at = 0;
    while (at < n && base[at] == text[at])
        ++at;
    if (at == base.size() && at == text.size())
        return "(unchanged)";
    if (at == text.size())
        return "(cut at byte " + std::to_string(at) + ")";
    const size_t begin = text.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = begin == std::string::npos ? 0 : begin + 1;
    const size_t end = text.find('\n', at);
    std::string line = text.substr(from, (end == std::string::npos ? text.size() : end) - from);
    if (line.size() > 120)
        line = line.substr(0, 120) + "... (" + std::to_string(line.size()) + " bytes)";
    return line;
}

// Every line a case changed, when it kept the number of lines (a case of
// several substitutions at once), else the first one.
inline std::string ChangedLines(const std::string& base, const std::string& text)
{
    auto lines = [](const std::string& t) {
        std::vector<std::string> out;
        size_t from = 0;
        for (size_t end = t.find('\n'); end != std::string::npos; end = t.find('\n', from)) {
            out.push_back(t.substr(from, end - from));
            from = end + 1;
        }
        out.push_back(t.substr(from));
        return out;
    };
    const std::vector<std::string> a = lines(base), b = lines(text);
    if (a.size() != b.size())
        return FirstChangedLine(base, text);
    std::string said;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        std::string line = b[i].size() > 120 ? b[i].substr(0, 120) + "... (" + std::to_string(b[i].size()) + " bytes)"
                                             : b[i];
        said += (said.empty() ? "" : " | ") + line;
    }
    return said.empty() ? "(unchanged)" : said;
}

// The lines of a text, split at "\n".
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
        out.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    out.push_back(text.substr(from));
    return out;
}

// Whether two lines say the same: the same words ("key=" a word of its own),
// and numbers of the same value as far as a float holds it ("+5" is "5",
// "1e-320" is "0.000000", "0x10" is "16").
inline bool SameMeaning(const std::string& a, const std::string& b)
{
    auto words = [](const std::string& line) {
        std::vector<std::string> out;
        std::string word;
        for (char c : line) {
            if (c == ' ') {
                if (!word.empty())
                    out.push_back(word);
                word.clear();
                continue;
            }
            word += c;
            if (c == '=' && out.empty()) {
                out.push_back(word);
                word.clear();
            }
        }
        if (!word.empty())
            out.push_back(word);
        return out;
    };
    auto number = [](const std::string& word, double& value) {
        char* end = nullptr;
        value = CLocale_cls::Strtod(word.c_str(), &end);
        return end != word.c_str() && *end == '\0';
    };
    const std::vector<std::string> x = words(a), y = words(b);
    if (x.size() != y.size())
        return false;
    // A key line ("time dimension type values D1 D2") of an automatic
    // Hermite key: the program derives D1 (type 1 also D2) from the
    // neighbouring keys, whatever the line held.
    size_t compared = x.size();
    double dimension = 0.0, type = 0.0, time = 0.0;
    if (x.size() >= 3 && a.find('=') == std::string::npos && number(x[0], time) && number(x[1], dimension) &&
        number(x[2], type) && (type == 1.0 || type == 2.0) && dimension >= 0.0 && dimension < 1000.0)
        compared = std::min(compared, 3 + static_cast<size_t>(dimension));
    for (size_t i = 0; i < x.size(); ++i) {
        if (i >= compared && !(type == 2.0 && i >= compared + static_cast<size_t>(dimension)))
            continue;
        double u = 0.0, v = 0.0;
        if (x[i] == y[i])
            continue;
        if (!number(x[i], u) || !number(y[i], v))
            return false;
        if (std::isnan(u) && std::isnan(v))
            continue;
        // Points and directions are written with six significant digits
        // ("%g"): a number that needs more is saved rounded to them.
        const float fu = static_cast<float>(u), fv = static_cast<float>(v);
        if (fu == fv || std::fabs(u - v) <= 1e-5 * std::max({1.0, std::fabs(u), std::fabs(v)}))
            continue;
        return false;
    }
    return true;
}

// The lines a crafted text changed in its base (a case that kept the
// number of lines) that neither the refusal box told (`told`, the boxes'
// texts) nor the save (`saved`) holds as they stand: a value changed
// without a word.
// The program-wide settings that every object of a kind writes into its
// block: the file's last block sets them, so a changed value in an earlier
// block is rightly superseded by the later one.
inline bool SupersededLater(const std::vector<std::string>& lines, size_t i)
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        using I = PovIsosurface_cls;
        using V = PovVolume_cls;
        using C = PovCrossSection_cls;
        for (const ConfItem_cls* item : std::initializer_list<const ConfItem_cls*>{
                 &I::msCMaxTrace, &I::msCTypeGradient, &I::msCMaxGradient, &I::msCAccuracy, &I::msCEvaluate,
                 &I::msCbCullFace, &I::msCbReTexOptimize, &I::msCbOffset05, &I::msCbExportNormal,
                 &I::msCbHighPrecNormal, &I::msCbClipForPeriodic, &I::msCOutputType, &I::msCbMesh2Sequential,
                 &I::msCMesh2Path, &I::msCShowMode, &C::msCbCullFace, &C::msCShowMode, &V::msCInterpolate,
                 &V::msCMethod, &V::msCInterval, &V::msCSampleMin, &V::msCSampleMax, &V::msCAALevel,
                 &V::msCAAThreshould, &V::msCbPeriodic, &V::msCSplitBox})
            out.push_back(item->mStrKey.utf8_string());
        return out;
    }();
    for (const std::string& key : keys) {
        if (lines[i].rfind(key, 0) != 0)
            continue;
        for (size_t j = i + 1; j < lines.size(); ++j)
            if (lines[j].rfind(key, 0) == 0)
                return true;
    }
    return false;
}

inline std::vector<std::string> UntoldChanges(const std::string& base, const std::string& text,
                                              const std::string& saved, const std::string& told)
{
    const std::vector<std::string> a = Lines(base);
    std::vector<std::string> b = Lines(text);
    std::vector<std::string> untold;
    if (a.size() != b.size())
        return untold;
    // Line ends and a byte-order mark from another system's editor say
    // nothing; a line with a NUL byte in it is one no reader knows, passed
    // over as every unknown line is.
    if (b[0].rfind("\xEF\xBB\xBF", 0) == 0)
        b[0].erase(0, 3);
    for (std::string& line : b)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    const std::vector<std::string> kept = Lines(saved);
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i] || b[i].find('\0') != std::string::npos || SupersededLater(b, i))
            continue;
        // A listed line shows its first 80 characters.
        if (!b[i].empty() && told.find(b[i].substr(0, 80)) != std::string::npos)
            continue;
        if (std::any_of(kept.begin(), kept.end(), [&](const std::string& k) { return SameMeaning(b[i], k); }))
            continue;
        untold.push_back(b[i].size() > 120 ? b[i].substr(0, 120) + "..." : b[i]);
    }
    // A box lists 20 lines and counts the rest ("... and 31 more"): as many
    // lines not found may be among those.
    static const char kMore[] = "\n... and ";
    const size_t more = told.rfind(kMore);
    if (more != std::string::npos) {
        const size_t counted = std::strtoul(told.c_str() + more + sizeof kMore - 1, nullptr, 10);
        untold.resize(untold.size() > counted ? untold.size() - counted : 0);
    }
    return untold;
}

// Runs the trial on a seeded sample of the cases (all of them with
// BRANTHOLM_HOSTILE_CASES=all, this process's share of them with
// BRANTHOLM_HOSTILE_SHARD) and on every one of `always`; says how many ran
// of how many, the time a case took and, for each failing case, the line it
// changed in `base`. BRANTHOLM_HOSTILE_READER=name runs that reader's sweep
// alone.
inline void RunSweep(const char* reader, const Cases& cases, const Cases& always, std::mt19937& random,
                     const std::function<void(const std::string&)>& trial, size_t sample = 6,
                     const std::string* base = nullptr, size_t same = 0)
{
    std::vector<size_t> order(cases.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    order.resize(SweepBudget(order.size(), sample));
    const char* only = std::getenv("BRANTHOLM_HOSTILE_READER");
    if (only != nullptr && std::string(only) != reader)
        return;
    const auto [shard, shards] = SweepShard();
    const auto began = std::chrono::steady_clock::now();
    // BRANTHOLM_HOSTILE_SKIP=m resumes a shard: its first m cases ran
    // before.
    const char* resume = std::getenv("BRANTHOLM_HOSTILE_SKIP");
    const size_t skip = resume != nullptr ? static_cast<size_t>(std::strtoul(resume, nullptr, 10)) : 0;
    const char* slowEnv = std::getenv("BRANTHOLM_HOSTILE_SLOW");
    const double slowBound = slowEnv != nullptr ? std::strtod(slowEnv, nullptr) : 10.0;
    size_t ran = 0, failed = 0;
    double slowest = 0.0;
    // BRANTHOLM_HOSTILE_SHOW=1 names each case before it runs, so that a
    // case that ends the process (a sanitizer report) is known by its lines.
    const bool show = std::getenv("BRANTHOLM_HOSTILE_SHOW") != nullptr && base != nullptr;
    auto run = [&](const std::string& text) {
        if (show) {
            std::printf("[ case     ] %s %zu: %s\n", reader, skip + ran + 1, ChangedLines(*base, text).c_str());
            std::fflush(stdout);
        }
        const auto start = std::chrono::steady_clock::now();
        const int before = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        trial(text);
        if (++ran % 10 == 0) {
            // The count a later run of this shard resumes from.
            std::printf("[ progress ] %s: %zu cases in %.0f s\n", reader, skip + ran,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
            std::fflush(stdout);
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, took);
        // Cases over the bound a case should keep (BRANTHOLM_HOSTILE_SLOW
        // seconds, 10 by default) are named, by wall time on a busy machine.
        if (took > slowBound && base != nullptr)
            std::printf("[ slow     ] %s: %.1f s: %s\n", reader, took, ChangedLines(*base, text).c_str());
        if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != before) {
            ++failed;
            if (base != nullptr)
                std::printf("[ failed   ] %s: %s\n", reader, ChangedLines(*base, text).c_str());
        }
    };
    // BRANTHOLM_HOSTILE_SECONDS=s ends a long run after s seconds, with
    // its count so far.
    const char* limit = std::getenv("BRANTHOLM_HOSTILE_SECONDS");
    const double seconds = limit != nullptr ? std::strtod(limit, nullptr) : 0.0;
    auto overTime = [&] {
        return seconds > 0.0 &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() > seconds;
    };
    size_t mine = 0;
    for (size_t p = shard; p < order.size() && !overTime(); p += shards) {
        if (mine++ < skip)
            continue;
        SCOPED_TRACE(order[p]);
        run(cases[order[p]]());
        if (::testing::Test::HasFatalFailure())
            return;
    }
    for (size_t i = 0; i < always.size(); ++i) {
        if ((order.size() + i) % shards != shard || overTime() || mine++ < skip)
            continue;
        SCOPED_TRACE("always " + std::to_string(i));
        run(always[i]());
        if (::testing::Test::HasFatalFailure())
            return;
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("[ sweep    ] %s: %zu of %zu cases (shard %zu/%zu%s; %zu more leave the text as it is) in %.0f s, "
                "%.2f s a case, slowest %.2f s, %zu failing\n",
                reader, ran, cases.size() + always.size(), shard, shards, overTime() ? ", time limit" : "", same,
                took, ran == 0 ? 0.0 : took / static_cast<double>(ran), slowest, failed);
    std::fflush(stdout);
}

} // namespace hostile
