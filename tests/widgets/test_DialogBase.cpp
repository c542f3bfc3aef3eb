// The dialog base (close keys, key forwarding, remembered rectangle) and the
// dialog controller (created on first use, reloaded on every new open).
#include <gtest/gtest.h>

#include <functional>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "harness/GtkRoom.h"
#include "harness/GuiTest.h"
#include "harness/ScreenGrab.h"
#include "harness/TestSupport.h"
#include "widgets/clsDialogControl.h"
#include "widgets/clsDialogEXKey.h"
#include "widgets/clsSizeAdjuster.h"
#include "widgets/clsSliderInt.h"

namespace {
// A parent frame that records the key-down events posted to it, and a
// dialog whose close button (id 5101 unless told otherwise) counts clicks.
class DialogKeyTest : public GuiTest {
protected:
    void SetUp() override
    {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "parent");
        mpFrame->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { mParentKeys.push_back(e.GetKeyCode()); });
        mpDialog = new wxDialogEXKey(mpFrame, wxID_ANY, "dialog");
        mpDialog->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { mClicks.push_back(e.GetId()); });
    }

    wxKeyEvent Key(int code, int modifiers = 0)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        event.SetAltDown((modifiers & wxMOD_ALT) != 0);
        event.SetId(mpDialog->GetId());
        event.SetEventObject(mpDialog);
        return event;
    }

    // Until every event queued so far for the dialog and the parent has
    // been handled.
    bool Drain() { return WaitForQueuedEvents(mpDialog) && WaitForQueuedEvents(mpFrame); }

    wxFrame* mpFrame = nullptr;
    wxDialogEXKey* mpDialog = nullptr;
    std::vector<int> mParentKeys;
    std::vector<int> mClicks;
};
} // namespace

TEST_F(DialogKeyTest, EscapeQueuesTheCloseClickAndForwardsTheKey)
{
    mpDialog->Show();
    wxKeyEvent escape = Key(WXK_ESCAPE);
    mpDialog->GetEventHandler()->ProcessEvent(escape);
    // Nothing happens before the queue is processed.
    EXPECT_TRUE(mClicks.empty());
    EXPECT_TRUE(mParentKeys.empty());
    WaitFor([&] { return !mClicks.empty() && !mParentKeys.empty(); });
    ASSERT_TRUE(Drain());
    EXPECT_EQ(mClicks, std::vector<int>{wxID_CANCEL});
    EXPECT_EQ(mParentKeys, std::vector<int>{WXK_ESCAPE});
}

TEST_F(DialogKeyTest, CtrlWClosesOnlyWithExactlyCtrl)
{
    struct Case {
        const char* what;
        int modifiers;
        int closeId;
        bool closes;
    };
    const Case cases[] = {
        {"Ctrl+W", wxMOD_CONTROL, wxID_CANCEL, true},
        {"Ctrl+Shift+W", wxMOD_CONTROL | wxMOD_SHIFT, wxID_CANCEL, false},
        {"Alt+W", wxMOD_ALT, wxID_CANCEL, false},
        {"plain W", 0, wxID_CANCEL, false},
        {"Ctrl+W switched off", wxMOD_CONTROL, -3, false},
    };
    mpDialog->Show();
    for (const Case& c : cases) {
        mClicks.clear();
        mParentKeys.clear();
        mpDialog->SetCloseButtonID(c.closeId);
        wxKeyEvent key = Key('W', c.modifiers);
        mpDialog->GetEventHandler()->ProcessEvent(key);
        if (!c.closes)
            WaitFor([&] { return !mParentKeys.empty(); });
        ASSERT_TRUE(Drain()) << c.what;
        EXPECT_EQ(mClicks.size(), c.closes ? 1u : 0u) << c.what;
        // Every other key of a modeless dialog goes on to the parent; the
        // Ctrl+W that closed it does not (in the main window it closes the
        // active data).
        EXPECT_EQ(mParentKeys, c.closes ? std::vector<int>{} : std::vector<int>{'W'}) << c.what;
    }
}

TEST_F(DialogKeyTest, EscapeRunsTheHandlerOfTheChosenCloseButton)
{
    auto* done = new wxButton(mpDialog, wxID_ANY, "Done");
    int doneClicks = 0;
    done->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++doneClicks; });
    mpDialog->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++doneClicks; }, done->GetId());
    mpDialog->SetCloseButtonID(done->GetId());
    mpDialog->Show();
    wxKeyEvent escape = Key(WXK_ESCAPE);
    mpDialog->GetEventHandler()->ProcessEvent(escape);
    WaitFor([&] { return doneClicks >= 1; });
    ASSERT_TRUE(WaitForQueuedEvents(done));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(doneClicks, 1);
}

TEST_F(DialogKeyTest, RealEscapeInAFieldQueuesOneCloseClick)
{
    auto* field = new wxTextCtrl(mpDialog, wxID_ANY, "text");
    mpDialog->Show();
    mpDialog->Raise();
    field->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == field; }, 10000));
    wxUIActionSimulator sim;
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !mClicks.empty(); }, 10000));
    WaitFor([&] { return !mParentKeys.empty(); });
    ASSERT_TRUE(WaitForQueuedEvents(field));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(mClicks, std::vector<int>{wxID_CANCEL});
    EXPECT_EQ(mParentKeys, std::vector<int>{WXK_ESCAPE});
    // The toolkit did not close the dialog on its own.
    EXPECT_TRUE(mpDialog->IsShown());
}

// A slider passes each of its keys to the dialog more than once (from
// itself, from the forwarding of its base, and to its top-level window):
// the parent is given every key typed once, also when two are typed at once.
TEST_F(DialogKeyTest, AKeyPassedOnSeveralTimesReachesTheParentOnce)
{
    auto* slider = new SliderInt_cls(mpDialog, wxID_ANY, 5, 0, 10, wxPoint(10, 10), wxSize(150, -1));
    mpDialog->Show();
    mpDialog->Raise();
    slider->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == slider; }, 10000));
    wxUIActionSimulator sim;
    sim.Char(WXK_RIGHT);
    sim.Char(WXK_LEFT);
    sim.Char(WXK_LEFT);
    ASSERT_TRUE(WaitFor([&] { return mParentKeys.size() >= 3; }, 10000));
    ASSERT_TRUE(WaitForQueuedEvents(slider));
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(Drain());
    EXPECT_EQ(mParentKeys, (std::vector<int>{WXK_RIGHT, WXK_LEFT, WXK_LEFT}));
    EXPECT_EQ(slider->GetValue(), 5);
}

TEST_F(DialogKeyTest, ModalDialogDoesNotForwardKeys)
{
    ModalDialogAnswerer answer([&](wxDialog& d) {
        d.CallAfter([&] {
            wxKeyEvent key = Key('A');
            mpDialog->GetEventHandler()->ProcessEvent(key);
            mpDialog->CallAfter([&] { mpDialog->CloseEXKey(wxID_OK); });
        });
        return d.ShowModal();
    });
    EXPECT_EQ(ModalSeam_cls::ShowModal(*mpDialog), wxID_OK);
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(mParentKeys.empty());
}

TEST_F(DialogKeyTest, CloseRemembersTheScreenRectangleAndOnlyHides)
{
    wxRect remembered(-1, -1, -1, -1);
    mpDialog->SetSize(wxRect(120, 80, 300, 200));
    mpDialog->SetScreenRectPos(&remembered);
    mpDialog->Show();
    ASSERT_TRUE(WaitUntilDrawn(mpDialog));
    const wxPoint where = mpDialog->GetScreenPosition();
    const wxSize size = mpDialog->GetSize();
    mpDialog->CloseEXKey(wxID_CANCEL);
    EXPECT_EQ(remembered, wxRect(where, size));
    EXPECT_FALSE(mpDialog->IsShown());
    EXPECT_EQ(mpDialog->GetReturnCode(), wxID_CANCEL);
    // Hidden, not destroyed: it can be shown again.
    mpDialog->Show();
    EXPECT_TRUE(mpDialog->IsShown());
}

TEST_F(DialogKeyTest, AdjustWindowFittingMovesButKeepsTheSize)
{
    const wxRect area = wxGetClientDisplayRect();
    mpFrame->SetSize(area.x + area.width - 100, area.y + area.height - 50, 300, 200);
    mpFrame->Show();
    ASSERT_TRUE(WaitUntilDrawn(mpFrame));
    const wxSize before = mpFrame->GetSize();
    const wxRect expected =
        SizeAdjuster_cls::GetCRectWindowFitting(wxRect(mpFrame->GetPosition(), before));
    SizeAdjuster_cls::AdjustWindowFitting(mpFrame);
    WaitFor([&] { return mpFrame->GetPosition() == expected.GetPosition(); });
    EXPECT_EQ(mpFrame->GetSize(), before);
    EXPECT_EQ(mpFrame->GetPosition(), expected.GetPosition());
    EXPECT_LE(mpFrame->GetPosition().x + before.x, area.x + area.width);
}

namespace {
// A controller whose dialog holds one text field showing its value.
class TestController : public DialogControl_cls {
public:
    void InitGUI(wxWindow* parent) override
    {
        ++mInitCount;
        auto* dialog = new wxDialogEXKey(parent, wxID_ANY, "controlled", mPosition, mSize);
        mpField = new wxTextCtrl(dialog, wxID_ANY);
        SetPDialog(dialog);
    }
    void UpdateItems(bool force) override
    {
        ++mUpdateCount;
        mbLastForce = force;
        mpField->ChangeValue(mValue);
    }
    int mInitCount = 0;
    int mUpdateCount = 0;
    bool mbLastForce = false;
    wxString mValue = "first";
    wxTextCtrl* mpField = nullptr;
};
} // namespace

class DialogControlTest : public GuiTest {};

TEST_F(DialogControlTest, DialogIsMadeOnceAndReloadedOnlyWhenReopened)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    TestController controller;
    EXPECT_FALSE(controller.IsGUIShownOnScreen());
    controller.OpenWindow(frame);
    WaitFor([&] { return controller.mpCDialog != nullptr && controller.IsGUIShownOnScreen(); });
    ASSERT_NE(controller.mpCDialog, nullptr);
    EXPECT_EQ(controller.mpCDialog->GetParent(), frame);
    EXPECT_TRUE(controller.IsGUIShownOnScreen());
    EXPECT_EQ(controller.mUpdateCount, 1);
    EXPECT_TRUE(controller.mbLastForce);

    // An open dialog is not reloaded: the edit in progress stays.
    controller.mpField->ChangeValue("typing");
    controller.mValue = "second";
    controller.OpenWindow(frame);
    EXPECT_EQ(controller.mpField->GetValue(), "typing");
    EXPECT_EQ(controller.mUpdateCount, 1);
    wxDialog* first = controller.mpCDialog;

    controller.mpCDialog->Hide();
    controller.OpenWindow(frame);
    EXPECT_EQ(controller.mpCDialog, first);
    EXPECT_EQ(controller.mInitCount, 1);
    EXPECT_EQ(controller.mpField->GetValue(), "second");
}

TEST_F(DialogControlTest, ModalOpenIsTrueOnlyForOK)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    TestController controller;
    for (int answer : {int(wxID_OK), int(wxID_CANCEL), int(wxID_NO), 0}) {
        ModalDialogAnswerer answerer([answer](wxDialog&) { return answer; });
        EXPECT_EQ(controller.OpenWindowModal(frame), answer == wxID_OK) << answer;
        EXPECT_EQ(answerer.count(), 1);
    }
    EXPECT_EQ(controller.mInitCount, 1);
    EXPECT_EQ(controller.mUpdateCount, 4);

    // Already on screen: only focused, false, and no modal run.
    controller.OpenWindow(frame);
    ModalDialogAnswerer answerer([](wxDialog&) { return static_cast<int>(wxID_OK); });
    EXPECT_FALSE(controller.OpenWindowModal(frame));
    EXPECT_EQ(answerer.count(), 0);
}

// A modeless dialog closed (or hidden by the program) before the toolkit
// heard that its window was mapped stays closed when that word comes, and
// is not taken for shown while it is off the screen: the next opening
// shows it, reloaded, and a modal run of it still ends as it should.
TEST_F(DialogControlTest, ADialogClosedBeforeItIsMappedStaysClosedAndOpensAgain)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    frame->Show();
    ASSERT_TRUE(WaitUntilDrawn(frame));
    TestController controller;
    GtkRoom room;
    const auto mapped = [&room](wxWindow* window) { return GtkRoomOf(window, &room) && room.mapped; };
    const struct {
        const char* name;
        std::function<void(wxDialogEXKey*)> close;
    } closes[] = {
        {"the base's close", [](wxDialogEXKey* dialog) { dialog->CloseEXKey(wxID_CANCEL); }},
        {"a plain hide", [](wxDialogEXKey* dialog) { dialog->Hide(); }},
    };
    int updates = 0;
    for (const auto& close : closes) {
        SCOPED_TRACE(close.name);
        controller.OpenWindow(frame);
        ASSERT_NE(controller.mpCDialog, nullptr);
        auto* dialog = dynamic_cast<wxDialogEXKey*>(controller.mpCDialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(controller.mUpdateCount, ++updates);
        close.close(dialog);
        EXPECT_FALSE(dialog->IsShown());
        // The word that the window was mapped comes after the close; what
        // follows it runs before the checks. (A handler bound later runs
        // before the base's own.)
        int shows = 0;
        const auto seen = [&shows](wxShowEvent& event) {
            ++shows;
            event.Skip();
        };
        dialog->Bind(wxEVT_SHOW, seen);
        WaitFor([&] { return shows > 0; }, 5000);
        dialog->Unbind(wxEVT_SHOW, seen);
        ASSERT_TRUE(WaitForQueuedEvents(dialog) && WaitForQueuedEvents(dialog));
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_FALSE(controller.IsGUIShownOnScreen());
        EXPECT_FALSE(mapped(dialog));
    }
    // Opened again: reloaded and on the screen; closed there, it stays so.
    controller.mValue = "again";
    controller.OpenWindow(frame);
    EXPECT_EQ(controller.mUpdateCount, ++updates);
    EXPECT_EQ(controller.mpField->GetValue(), "again");
    wxDialog* dialog = controller.mpCDialog;
    EXPECT_TRUE(WaitFor([&] { return mapped(dialog) && controller.IsGUIShownOnScreen(); }, 5000));
    ASSERT_TRUE(WaitForQueuedEvents(dialog));
    static_cast<wxDialogEXKey*>(dialog)->CloseEXKey(wxID_CANCEL);
    EXPECT_TRUE(WaitFor([&] { return !mapped(dialog); }, 5000));
    ASSERT_TRUE(WaitForQueuedEvents(dialog) && WaitForQueuedEvents(dialog));
    EXPECT_FALSE(dialog->IsShown());
    // A modal run still ends with its answer and leaves the dialog hidden.
    ModalDialogAnswerer answerer([](wxDialog&) { return static_cast<int>(wxID_OK); });
    EXPECT_TRUE(controller.OpenWindowModal(frame));
    EXPECT_EQ(answerer.count(), 1);
    EXPECT_FALSE(dialog->IsShown());
}
