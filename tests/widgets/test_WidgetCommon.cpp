/*
 * Checks the helpers that post wxWidgets events: which window gets an event, that it is handled
 * only after the helper has returned, and in what order. Handlers record what arrives; the tests
 * wait for the expected number and then flush the queues, so that a surplus event would show too.
 * The button connection at the end is tested with events processed at once, without waiting.
 */
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/button.h>

#include "harness/GuiTest.h"
#include "harness/ScreenGrab.h"
#include "widgets/clsWidgetCommon.h"

// Deriving from the helper class lets the test bodies call its members directly.
class WidgetCommonTest : public GuiTest, public WidgetCommon_cls {};

TEST_F(WidgetCommonTest, MenuCommandsGoToTheControlsOwnTopLevelWindow)
{
    wxFrame* frame = new wxFrame(nullptr, 100, "main");
    wxPanel* framePanel = new wxPanel(frame, 101);
    wxDialog* dialog = new wxDialog(frame, 200, "dialog");
    wxPanel* dialogPanel = new wxPanel(dialog, 201);
    wxButton* deep = new wxButton(dialogPanel, 202, "b");

    std::vector<std::string> seen;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { seen.push_back("frame " + std::to_string(e.GetId())); });
    dialog->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { seen.push_back("dialog " + std::to_string(e.GetId())); });

    // The dialog is a child of the frame but a top-level window itself, so the way up from the
    // button ends there. SendEventToTopParent goes one step further, to the dialog's parent, which
    // is the frame.
    SendMenuEventToTop(deep, 6103);
    SendMenuEventToTop(framePanel, 6104);
    SendEventToTopParent(deep, wxEVT_MENU, 6105);
    // A top-level window without a parent has nowhere to send to.
    SendEventToTopParent(framePanel, wxEVT_MENU, 6106);
    EXPECT_TRUE(seen.empty()) << "nothing is handled synchronously";
    WaitFor([&] { return seen.size() >= 3; });
    // Behind everything queued so far, so that a stray fourth would show.
    ASSERT_TRUE(WaitForQueuedEvents(frame));
    ASSERT_TRUE(WaitForQueuedEvents(dialog));
    EXPECT_EQ(seen, (std::vector<std::string>{"dialog 6103", "frame 6104", "frame 6105"}));
}

TEST_F(WidgetCommonTest, QueuedEventsRunAfterTheCurrentHandlerInQueueOrder)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "order");
    std::vector<std::string> log;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) {
        // Three events are queued before the handler logs its end. A helper that called handlers
        // directly would put "menu 2" ahead of that entry. Menu and button events are mixed to
        // show that they share one order.
        if (e.GetId() == 1) {
            SendMenuEvent(frame, 2);
            SendButtonEvent(frame, 3);
            SendEvent(frame, wxEVT_MENU, 4);
            log.push_back("handler 1 ends");
        } else {
            log.push_back("menu " + std::to_string(e.GetId()));
        }
    });
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) { log.push_back("button " + std::to_string(e.GetId())); });
    SendMenuEvent(frame, 1);
    WaitFor([&] { return log.size() >= 4; });
    ASSERT_TRUE(WaitForQueuedEvents(frame));
    EXPECT_EQ(log, (std::vector<std::string>{"handler 1 ends", "menu 2", "button 3", "menu 4"}));
}

TEST_F(WidgetCommonTest, KeyHelpersRewriteTheCallersEventId)
{
    wxFrame* frame = new wxFrame(nullptr, 300, "keys");
    wxPanel* panel = new wxPanel(frame, 301);
    std::vector<std::pair<std::string, int>> got;
    panel->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) { got.push_back({"panel", e.GetId()}); });
    frame->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) { got.push_back({"frame", e.GetId()}); });

    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.SetId(999);
    SendKeyEvent(panel, key);
    // The id of the receiving window is written into the caller's own event, 999 becoming 301 and
    // then 300, so a caller that needs the old id has to keep it.
    EXPECT_EQ(key.GetId(), 301);
    SendKeyEventToTop(panel, key);
    EXPECT_EQ(key.GetId(), 300);
    EXPECT_TRUE(got.empty());
    WaitFor([&] { return got.size() >= 2; });
    ASSERT_TRUE(WaitForQueuedEvents(panel));
    ASSERT_TRUE(WaitForQueuedEvents(frame));
    // The panel still sees 301, although the caller's event held 300 before delivery: what was
    // queued is a separate copy.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"panel", 301}, {"frame", 300}}));
}

TEST_F(WidgetCommonTest, MouseHelpersQueueNewOrUnchangedEvents)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "mouse");
    std::vector<std::pair<int, int>> got; // id, x
    frame->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& e) { got.push_back({e.GetId(), e.GetX()}); });
    wxMouseEvent mouse(wxEVT_LEFT_UP);
    mouse.SetId(55);
    mouse.m_x = 17;
    // This form queues the given event with id 55 and x 17 intact; the one taking a type and an id
    // builds a new event, whose x is 0.
    SendMouseEvent(frame, mouse);
    SendMouseEvent(frame, wxEVT_LEFT_UP, 66);
    WaitFor([&] { return got.size() >= 2; });
    ASSERT_TRUE(WaitForQueuedEvents(frame));
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{55, 17}, {66, 0}}));
}

TEST_F(WidgetCommonTest, PaintRequestRepaintsTheWindowLater)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "paint", wxDefaultPosition, wxSize(200, 100));
    wxPanel* panel = new wxPanel(frame);
    int paints = 0;
    panel->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        // A paint handler has to create a wxPaintDC; without it some platforms keep the area
        // invalid and paint again and again, which would spoil the count.
        wxPaintDC dc(panel);
        ++paints;
    });
    frame->Show();
    ASSERT_TRUE(WaitFor([&] { return paints > 0; }));
    // Let the first exposures end, so that a later paint is the request's.
    ASSERT_TRUE(WaitUntilDrawn(frame));
    const int before = paints;
    SendPaintEvent(panel);
    EXPECT_EQ(paints, before);
    EXPECT_TRUE(WaitFor([&] { return paints > before; }));

    // A request for a window that goes away first does nothing.
    wxPanel* gone = new wxPanel(frame);
    SendPaintEvent(gone);
    // Destroy deletes a child window at once, while its paint request is still pending.
    gone->Destroy();
    EXPECT_TRUE(WaitForQueuedEvents(frame));
}

class ButtonOwner : public wxFrame {
public:
    ButtonOwner() : wxFrame(nullptr, wxID_ANY, "owner") {}
    void OnOk(wxCommandEvent& e) { clicks.push_back(e.GetId()); }
    std::vector<int> clicks;
};

TEST_F(WidgetCommonTest, ConnectButtonRoutesOnlyThatButtonsClicks)
{
    ButtonOwner* owner = new ButtonOwner;
    wxButton* ok = new wxButton(owner, 410, "ok");
    wxButton* other = new wxButton(owner, 411, "other");
    ConnectButton(owner, ok, &ButtonOwner::OnOk);
    wxCommandEvent click(wxEVT_BUTTON, 410);
    click.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(click);
    wxCommandEvent otherClick(wxEVT_BUTTON, 411);
    otherClick.SetEventObject(other);
    // Button clicks travel up to the parent, so this one can reach the owner as well, yet it must
    // not run OnOk.
    other->GetEventHandler()->ProcessEvent(otherClick);
    EXPECT_EQ(owner->clicks, std::vector<int>{410});
}
