// Crafted key text on the clipboard, pasted by Ctrl+V on a strip of the
// real time line: the keys that are taken must draw, write into the scene
// and save the same way twice.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <wx/clipbrd.h>

#include "HostileFixture.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "timeline/clsTimeLinePanel.h"

namespace {

class HostilePaste : public HostileProject {
protected:
    // The time line's strip of a parameter with a slave (the camera path:
    // position and top) or without one.
    static TimeLinePanel_cls* Strip(wxWindow* window, bool withSlave)
    {
        auto* strip = dynamic_cast<TimeLinePanel_cls*>(window);
        if (strip != nullptr && strip->mpCParam != nullptr && !strip->mpCParam->mVCKeyFrame.empty() &&
            (strip->mpCParam->mpCSlave != nullptr) == withSlave)
            return strip;
        for (wxWindow* child : window->GetChildren())
            if (TimeLinePanel_cls* found = Strip(child, withSlave))
                return found;
        return nullptr;
    }

    // The text put on the clipboard and pasted on the strip by its key;
    // then the trial's drawing and saving. The keys of one case stay for
    // the next.
    void PasteTrial(FrameMain_cls* frame, bool withSlave, const std::string& clip)
    {
        const double start = ThreadSeconds();
        TimeLinePanel_cls* strip = Strip(frame, withSlave);
        ASSERT_NE(strip, nullptr);
        {
            MsgBoxRecorder boxes;
            ASSERT_TRUE(PasteByKey(strip, clip));
            // A box the paste put off is this case's.
            EXPECT_TRUE(WaitQueuedHandled(frame));
        }
        DrawWriteAndSaveTwice(frame, start);
    }

    // The text put on the real clipboard, then Ctrl+V on the strip; false
    // when the clipboard cannot be had.
    static bool PasteByKey(TimeLinePanel_cls* strip, const std::string& clip)
    {
        {
            wxClipboardLocker lock;
            if (!lock)
                return false;
            wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(clip)));
        }
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = 'V';
        key.m_controlDown = true;
        key.SetEventObject(strip);
        strip->ProcessWindowEvent(key);
        return true;
    }

    // The key text a copy of all the strip's keys puts on the clipboard.
    static std::string CopiedKeys(TimeLinePanel_cls* strip)
    {
        for (KeyFrame_cls& key : strip->mpCParam->mVCKeyFrame)
            key.mbSelected = true;
        return strip->mpCParam->SerializeSelectedKeys().utf8_string();
    }
};

} // namespace

TEST_F(HostilePaste, KeyTextSweepPastesDrawsAndSavesTheSameTwice)
{
    FrameMain_cls* frame = StartWithEveryKind();
    std::string base[2];
    for (bool withSlave : {false, true}) {
        TimeLinePanel_cls* strip = Strip(frame, withSlave);
        ASSERT_NE(strip, nullptr) << withSlave;
        base[withSlave] = CopiedKeys(strip);
        ASSERT_NE(base[withSlave].find("itemnum "), std::string::npos) << base[withSlave];
    }
    std::mt19937 random(20261217);
    hostile::Cases cases, always;
    size_t same = 0;
    for (bool withSlave : {false, true}) {
        const std::string& text = base[withSlave];
        const hostile::Cases more = hostile::ValueCases(text, hostile::FindNumbers(text), random, 20, 10, &same);
        // The slave's cases are told apart by a mark the trial takes off.
        const std::string mark = withSlave ? "S" : "-";
        for (const auto& make : more)
            cases.push_back([make, mark] { return mark + make(); });
        always.push_back([&text, mark] { return mark + hostile::WithCrLfAndBom(text).substr(3); });
        // A count of 10^9 keys that are not there; a dimension of 10^9.
        const char* line = withSlave ? "dimension 1000000000\n" : "itemnum 1000000000\n";
        always.push_back([&text, mark, line] {
            const std::string key(line, std::strchr(line, ' ') + 1);
            return mark + text.substr(0, text.find(key)) + line;
        });
    }
    hostile::RunSweep("clipboard keys", cases, always, random, [&](const std::string& text) {
        PasteTrial(frame, text[0] == 'S', text.substr(1));
    }, 1, nullptr, same);
}

// A camera key pasted by Ctrl+V on the camera's strip is a pair of lines:
// one whose top line stands at another time than its position line, or
// holds 1e300, is refused whole and both lines are listed. The camera keeps
// the keys it had, and its project opens again without a refusal.
TEST_F(HostilePaste, AMismatchedCameraPairIsRefusedAndListed)
{
    FrameMain_cls* frame = Start();
    ASSERT_TRUE(frame->mpCCameraPathCtrl->AddPath());
    TimeLinePanel_cls* strip = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (strip = Strip(frame, true)) != nullptr; }, 10000));
    Parameters_cls* position = strip->mpCParam;
    Parameters_cls* top = position->mpCSlave;
    ASSERT_NE(top, nullptr);
    auto times = [](const Parameters_cls* p) {
        std::vector<double> t;
        for (const KeyFrame_cls& key : p->mVCKeyFrame)
            t.push_back(key.mTime);
        return t;
    };
    const std::vector<double> positionTimes = times(position);
    const std::vector<double> topTimes = times(top);
    ASSERT_EQ(positionTimes, topTimes);

    const std::string head = "Parameter_" + position->mStrName.utf8_string() + "\ndimension 3\nitemnum 1\n";
    const std::string first = "0.5 3 0 1 2 3 0 0 0 0 0 0";
    for (const std::string second : {"1.4 3 0 0 1 0 0 0 0 0 0 0", "0.5 3 0 0 1e300 0 0 0 0 0 0 0"}) {
        SCOPED_TRACE(second);
        MsgBoxRecorder boxes;
        ASSERT_TRUE(PasteByKey(strip, head + first + "\n" + second + "\n"));
        EXPECT_TRUE(WaitQueuedHandled(frame));
        EXPECT_EQ(times(position), positionTimes);
        EXPECT_EQ(times(top), topTimes);
        ASSERT_EQ(boxes.count(), 1u);
        const wxString message = boxes.last().message;
        EXPECT_TRUE(message.Contains(wxString::FromUTF8("\nline 4: " + first + " ("))) << message;
        EXPECT_TRUE(message.Contains(wxString::FromUTF8("\nline 5: " + second + " ("))) << message;
    }

    const std::string project = mDir.file("camera.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    for (const MsgBoxRecorder::Shown& box : boxes.shown())
        ADD_FAILURE() << box.message;
}

// A pasted count line that is no plain count is read for its number, none
// giving no keys, and listed in the one box, as opening a file lists it.
TEST_F(HostilePaste, ACountLineThatIsNoCountPastesWhatItsNumberSaysAndIsListed)
{
    FrameMain_cls* frame = Start();
    Parameters_cls* anchor = &frame->mpCCameraPathCtrl->GetActivePath()->mCAncPos;
    anchor->mCTimeDepend.mValue = true;
    TimeLinePanel_cls* strip = StripOf(frame, anchor);
    ASSERT_NE(strip, nullptr);
    // The pasted keys land from frame 10 on, after the anchor's own key.
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->SetIndex(10);
    time->UpdateDF3SeqGUI(false);
    const std::string keys = "0.3 3 0 1 2 3 0 0 0 0 0 0\n0.5 3 0 4 5 6 0 0 0 0 0 0\n";
    const struct {
        const char* count;
        size_t keys; // the anchor's own one and those pasted
        const char* why; // empty: no box
    } cases[] = {
        {"itemnum x", 1, "no count of 1 or more: no keys were pasted"},
        {"itemnum -2", 1, "no count of 1 or more: no keys were pasted"},
        {"itemnum", 1, "no count of 1 or more: no keys were pasted"},
        {"itemnum  1 key", 2, "read as 1"},
        {"itemnum 2", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        GCUndoList.Clear();
        const double origin[3] = {0.0, 0.0, 0.0};
        anchor->ExecCommandInitSet(origin);
        MsgBoxRecorder boxes;
        ASSERT_TRUE(PasteByKey(strip, "Parameter_AncPos\ndimension 3\n" + std::string(c.count) + "\n" + keys));
        EXPECT_TRUE(WaitQueuedHandled(frame));
        EXPECT_EQ(static_cast<size_t>(anchor->GetKeyNumber()), c.keys);
        if (*c.why == '\0') {
            EXPECT_EQ(boxes.count(), 0u);
            continue;
        }
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().message.Contains(wxString::FromUTF8(std::string("\nline 3: ") + c.count + " (" +
                                                                       c.why + ")")))
            << boxes.last().message;
    }
}
