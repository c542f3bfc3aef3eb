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
            wxClipboardLocker lock;
            ASSERT_FALSE(!lock);
            wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(clip)));
        }
        {
            MsgBoxRecorder boxes;
            wxKeyEvent key(wxEVT_KEY_DOWN);
            key.m_keyCode = 'V';
            key.m_controlDown = true;
            key.SetEventObject(strip);
            strip->ProcessWindowEvent(key);
            // A box the paste put off is this case's.
            EXPECT_TRUE(WaitQueuedHandled(frame));
        }
        DrawWriteAndSaveTwice(frame, start);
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
