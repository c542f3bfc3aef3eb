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
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "animation/clsCameraPathCtrl.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsHotSpots.h"
#include "primitives/clsLightSRC.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"

class HostileProject : public ProgramTest {
protected:

    // Starts the program and builds the scene every case starts from, saved
    // as base.qvr.
    FrameMain_cls* StartWithEveryKind()
    {
        FrameMain_cls* frame = Start();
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
        const size_t shown = boxes.count();
        mOpenBoxes = boxes.shown();
        DrawWriteAndSaveTwice(frame, start);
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
        frame->OpenProjectMain(wxString::FromUTF8(first));
        WaitFor([&] { return slots->CheckUpdate(); }, 10000);
        EXPECT_TRUE(frame->SaveConfigure(wxString::FromUTF8(second), true));
        EXPECT_EQ(RememberedAs(ReadFileBytes(second), second, first), once);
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
    static const std::vector<std::string> values = {"-1",   "0",   "2147483648", "-2147483649", "1e308",
                                                    "-1e308", "nan", "inf",       "",            std::string(100000, '7')};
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

// The value cases of a text: each number replaced (by each value with
// BRANTHOLM_HOSTILE_CASES=all, else by one drawn), `several` cases of two
// or three numbers at once, and `cuts` cuts at a random byte.
inline Cases ValueCases(const std::string& base, const std::vector<NumberAt>& numbers, std::mt19937& random,
                        size_t several, size_t cuts)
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
    for (size_t k = 0; k < numbers.size(); ++k) {
        if (all) {
            for (size_t v = 0; v < Values().size(); ++v)
                cases.push_back([substitute, k, v] { return substitute({{k, v}}); });
        } else {
            cases.push_back([substitute, k, v = pick(Values().size())] { return substitute({{k, v}}); });
        }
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

// Runs the trial on a seeded sample of the cases (all of them with
// BRANTHOLM_HOSTILE_CASES=all) and on every one of `always`; says how many
// ran of how many, so that a full run gives the count per reader.
inline void RunSweep(const char* reader, const Cases& cases, const Cases& always, std::mt19937& random,
                     const std::function<void(const std::string&)>& trial, size_t sample = 6)
{
    std::vector<size_t> order(cases.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    order.resize(SweepBudget(order.size(), sample));
    const auto began = std::chrono::steady_clock::now();
    for (size_t i : order) {
        SCOPED_TRACE(i);
        trial(cases[i]());
        if (::testing::Test::HasFatalFailure())
            return;
    }
    for (size_t i = 0; i < always.size(); ++i) {
        SCOPED_TRACE("always " + std::to_string(i));
        trial(always[i]());
        if (::testing::Test::HasFatalFailure())
            return;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("[ sweep    ] %s: %zu of %zu cases in %.0f s\n", reader, order.size() + always.size(),
                cases.size() + always.size(), seconds);
}

} // namespace hostile
