#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsShortcut.h"
#include "views/clsMainGLCanvas.h"

namespace {

// Whether a window has a handler bound for a menu id, without running it.
struct ShortcutTableBindings : wxEvtHandler {
    static bool MenuBound(wxEvtHandler* handler, int id)
    {
        DynamicEvents* table = handler->*(&ShortcutTableBindings::m_dynamicEvents);
        if (table == nullptr)
            return false;
        for (const wxDynamicEventTableEntry* entry : *table) {
            if (entry == nullptr || entry->m_eventType != wxEVT_MENU)
                continue;
            const bool single = entry->m_lastId == wxID_ANY;
            if ((single && entry->m_id == id) || (!single && entry->m_id <= id && id <= entry->m_lastId))
                return true;
        }
        return false;
    }
};

// Takes the menu commands a key queues before the window runs them.
class ShortcutTableRecorder : public wxEvtHandler {
public:
    std::set<int> taken;
    std::vector<int> ids;
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU && taken.count(event.GetId()) != 0) {
            ids.push_back(event.GetId());
            return true;
        }
        return wxEvtHandler::ProcessEvent(event);
    }
};

class ShortcutTable : public ProgramTest {};

// Every one of the 80 entries, pressed with its default key in the main
// window: a menu entry reaches a command the window handles, every other
// entry changes the view or the scene clock as its command says.
TEST_F(ShortcutTable, EveryEntryOfTheTableDoesWhatItsCommandDoes)
{
    FrameMain_cls* frame = Start();
    Shortcut_cls* table = frame->mpCShortcut;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(table != nullptr && time != nullptr && view != nullptr);
    ASSERT_EQ(table->mVCItem.size(), 80u);
    GpCurrentGLPanel = view;

    std::map<int, int> menuOf;
    for (const MenuCommandItem_cls& pair : table->mVCMenuCommand)
        menuOf.emplace(pair.mCommandId, pair.mMenuId);

    // What the direct commands do, read back after the key.
    struct Direct {
        int command;
        std::function<void()> before;
        std::function<bool()> done;
    };
    auto mode = [view](int m) { return [view, m] { return view->mCDisplayMode.mValue == m; }; };
    auto setMode = [view](int m) { return [view, m] { view->SetDisplayMode(m, false); }; };
    auto atFrame = [time](int f) { return [time, f] { time->mCurrentFrame = f; }; };
    const std::vector<Direct> directs = {
        {48, setMode(1), mode(0)},
        {49, setMode(0), mode(1)},
        {53, setMode(0), mode(2)},
        {50, setMode(0), mode(3)},
        {54, setMode(0), mode(4)},
        {55, setMode(0), mode(5)},
        {52, setMode(0), mode(6)},
        {56, [] { MainGLCanvas_cls::msManipulatorMode = 0; }, [] { return MainGLCanvas_cls::msManipulatorMode == 2; }},
        {57, [] { MainGLCanvas_cls::msManipulatorMode = 0; }, [] { return MainGLCanvas_cls::msManipulatorMode == 1; }},
        {58, [] { MainGLCanvas_cls::msManipulatorMode = 2; }, [] { return MainGLCanvas_cls::msManipulatorMode == 0; }},
        {59, [] { MainGLCanvas_cls::msMoveMode = 4; }, [] { return MainGLCanvas_cls::msMoveMode == 0; }},
        {60, [] { MainGLCanvas_cls::msMoveMode = 4; }, [] { return MainGLCanvas_cls::msMoveMode == 1; }},
        {61, [] { MainGLCanvas_cls::msMoveMode = 4; }, [] { return MainGLCanvas_cls::msMoveMode == 2; }},
        // Without keys the next key is the end of the scene, the previous
        // one its start.
        {62, atFrame(50), [time] { return time->mCurrentFrame == time->GetMaxFrame(); }},
        {63, atFrame(50), [time] { return time->mCurrentFrame == 0; }},
        {64, atFrame(20), [time] { return time->mCWorkAreaMin.mValue == 20; }},
        {65, atFrame(80), [time] { return time->mCWorkAreaMax.mValue == 80; }},
        {66, atFrame(50), [time] { return time->mCActiveAreaMax.mValue - time->mCActiveAreaMin.mValue < 99; }},
        {67,
         [time] {
             time->mCurrentFrame = 50;
             time->mCActiveAreaMin.mValue = 25;
             time->mCActiveAreaMax.mValue = 74;
         },
         [time] { return time->mCActiveAreaMax.mValue - time->mCActiveAreaMin.mValue > 49; }},
        {68, [time] { time->mbPlay = false; }, [time] { return time->mbPlay; }},
        {69, atFrame(50), [time] { return time->mCurrentFrame == 49; }},
        {70, atFrame(50), [time] { return time->mCurrentFrame == 51; }},
    };

    auto* recorder = new ShortcutTableRecorder;
    for (const auto& pair : menuOf)
        recorder->taken.insert(pair.second);
    recorder->taken.insert(FrameMain_cls::ID_MENU_PLAY);
    frame->PushEventHandler(recorder);
    frame->mpCViewArea->SetFocus();
    auto press = [frame](const ShortcutItem_cls& item) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = item.mKeyCode;
        event.SetShiftDown(item.mbShift);
        event.SetControlDown(item.mbCtrl);
        event.SetAltDown(item.mbAlt);
        event.SetEventObject(frame->mpCViewArea);
        frame->ProcessWindowEvent(event);
        return !event.GetSkipped();
    };

    int keyless = 0;
    std::set<int> commandsSeen;
    for (const ShortcutItem_cls& item : table->mVCItem) {
        SCOPED_TRACE(item.mStrName.utf8_string());
        commandsSeen.insert(item.mCommandId);
        if (item.mKeyCode == 0) {
            // No default key: the menu item still runs the command.
            ++keyless;
            ASSERT_TRUE(menuOf.count(item.mCommandId));
            EXPECT_TRUE(ShortcutTableBindings::MenuBound(frame, menuOf[item.mCommandId]));
            continue;
        }
        // Entries sharing a key fire the first entry only; "Help" and
        // "About" (F1 and Ctrl-F1) and the like all have keys of their own.
        EXPECT_EQ(table->FindEntry(item.mKeyCode, item.mbShift, item.mbCtrl, item.mbAlt),
                  &item - &table->mVCItem[0]);
        const auto pair = menuOf.find(item.mCommandId);
        if (pair != menuOf.end()) {
            recorder->ids.clear();
            EXPECT_TRUE(press(item));
            ASSERT_TRUE(QueuedEventsHandled());
            EXPECT_EQ(recorder->ids, std::vector<int>{pair->second});
            EXPECT_TRUE(ShortcutTableBindings::MenuBound(frame, pair->second)) << pair->second;
            continue;
        }
        const Direct* direct = nullptr;
        for (const Direct& d : directs)
            if (d.command == item.mCommandId)
                direct = &d;
        ASSERT_NE(direct, nullptr) << "command " << item.mCommandId << " has no effect listed";
        direct->before();
        recorder->ids.clear();
        EXPECT_TRUE(press(item));
        if (item.mCommandId == 68) {
            // Play queues the play command; the window runs it.
            ASSERT_TRUE(QueuedEventsHandled());
            EXPECT_EQ(recorder->ids, std::vector<int>{FrameMain_cls::ID_MENU_PLAY});
            EXPECT_TRUE(ShortcutTableBindings::MenuBound(frame, FrameMain_cls::ID_MENU_PLAY));
            continue;
        }
        EXPECT_TRUE(direct->done());
    }
    frame->PopEventHandler(true);
    EXPECT_EQ(commandsSeen.size(), 72u);
    EXPECT_EQ(keyless, 10);

    // Play through the window itself: the key starts playback and stops it.
    time->mbPlay = false;
    time->mCurrentFrame = 0;
    const ShortcutItem_cls& play = table->mVCItem[static_cast<size_t>(table->GetIndexFromBase("Play"))];
    EXPECT_TRUE(press(play));
    EXPECT_TRUE(WaitFor([&] { return time->mbPlay; }, 3000));
    EXPECT_TRUE(press(play));
    EXPECT_TRUE(WaitFor([&] { return !time->mbPlay; }, 3000));
    MainGLCanvas_cls::msMoveMode = 4;
    MainGLCanvas_cls::msManipulatorMode = 0;
}

} // namespace
