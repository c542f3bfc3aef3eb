// A project holding every kind of chain item, data in two slots, lights,
// hot spots, colour curves and camera paths; and the trial every crafted
// copy of it goes through in the real window: open, draw view 0, write the
// scene, save, and save once more after reading that save back.
#pragma once

#include <cmath>
#include <filesystem>
#include <ctime>
#include <string>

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
        const std::string first = mDir.file("first.qvr");
        const std::string second = mDir.file("second.qvr");
        WriteFileBytes(crafted, text);
        MsgBoxRecorder boxes;
        frame->OpenProjectMain(wxString::FromUTF8(crafted));
        const size_t shown = boxes.count();
        DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
        WaitFor([&] { return slots->CheckUpdate(); }, 10000);
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        if (view != nullptr) {
            view->ForceNewDraw();
            view->Refresh(false);
            view->Update();
        }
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
        return shown;
    }

    static double ThreadSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
    }

    std::string mBase;
    std::string mBaseText;
};
