// Modal dialogs of the running program answered with the real keyboard:
// Return in the About box and in the channel question, and forms whose
// slot is a local of the function that showed them, deleted by the idle
// pass after that function returned; a key cleared in the preferences'
// key editor, typed again. This binary runs with the sanitizer's check for
// stack frames used after their return.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "ProgramFixture.h"
#include "preview/clsCustomColor.h"
#include "preview/clsCustomColorGUI.h"
#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsPreferenceGUI.h"
#include "app/clsShortcut.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterCtrl.h"
#include "harness/QueuedEvents.h"
#include "harness/ScreenGrab.h"
#include "objects/clsPovVolume.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsParametersPanelList.h"
#include "timeline/clsTimeLinePanel.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsAtofTextCtrl.h"
#include "widgets/clsAtoiTextCtrl.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsIconSelector.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsPreference.h"
#include "widgets/clsSliderInt.h"

namespace {

// The first window under `top`, depth first, that `match` takes.
wxWindow* FirstChild(wxWindow* top, const std::function<bool(wxWindow*)>& match)
{
    for (wxWindow* child : top->GetChildren()) {
        if (match(child))
            return child;
        if (wxWindow* found = FirstChild(child, match))
            return found;
    }
    return nullptr;
}

// Runs the dialog the seam is asked for as the toolkit does, modally, and
// types `keys` into it as a user would once it is on the screen with the
// keyboard focus inside. A dialog still open some seconds later is ended
// with wxID_ABORT, so that a key that does nothing fails the test instead
// of hanging it.
class TypedAnswer {
public:
    // `clickFirst` names a window of the dialog that gets a real click
    // before the keys.
    explicit TypedAnswer(std::vector<int> keys, std::function<void(wxDialog&)> before = {},
                         std::function<wxWindow*(wxDialog&)> clickFirst = {})
        : mKeys(std::move(keys)), mBefore(std::move(before)), mClickFirst(std::move(clickFirst)),
          mAnswer([this](wxDialog& dialog) { return Run(dialog); })
    {
    }
    int shown() const { return static_cast<int>(mTitles.size()); }
    const std::vector<wxString>& titles() const { return mTitles; }
    const std::vector<int>& results() const { return mResults; }
    // The window that had the focus when the keys went out.
    const std::vector<wxString>& focused() const { return mFocused; }

private:
    int Run(wxDialog& dialog)
    {
        mTitles.push_back(dialog.GetTitle());
        if (mBefore)
            mBefore(dialog);
        wxTimer timer;
        bool typed = false;
        wxStopWatch clock;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!dialog.IsModal())
                return;
            if (clock.Time() > 8000) {
                timer.Stop();
                dialog.EndModal(wxID_ABORT);
                return;
            }
            if (typed || !dialog.IsShownOnScreen() || !HasFocusIn(&dialog))
                return;
            typed = true;
            wxWindow* focus = wxWindow::FindFocus();
            mFocused.push_back(focus != nullptr ? wxString(focus->GetClassInfo()->GetClassName()) : wxString("none"));
            wxUIActionSimulator sim;
            if (wxWindow* target = mClickFirst ? mClickFirst(dialog) : nullptr) {
                const wxSize size = target->GetSize();
                sim.MouseMove(target->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
                sim.MouseClick();
            }
            for (int key : mKeys)
                sim.Char(key);
        });
        timer.Start(50);
        const int result = dialog.ShowModal();
        timer.Stop();
        mResults.push_back(result);
        return result;
    }

    std::vector<int> mKeys;
    std::function<void(wxDialog&)> mBefore;
    std::function<wxWindow*(wxDialog&)> mClickFirst;
    std::vector<wxString> mTitles;
    std::vector<int> mResults;
    std::vector<wxString> mFocused;
    ModalDialogAnswerer mAnswer;
};

class DialogKeys : public ProgramTest {
protected:
    // Windows destroyed for the idle pass are gone: their destructors ran.
    static bool DestroyedWindowsGone() { return WaitFor([] { return wxPendingDelete.IsEmpty(); }, 10000); }
    // Real Ctrl+<letter> typed with the keyboard focus in view 0; how many
    // modal dialogs it brought up (each answered with Cancel).
    int TypeCtrlInView(FrameMain_cls* frame, char letter)
    {
        return TypeIn(frame, frame->GetPCGLCanvas(0), letter, wxMOD_CONTROL);
    }
    // The same with the keyboard focus in `target`, a window of the main
    // window, and the given modifiers.
    int TypeIn(FrameMain_cls* frame, wxWindow* target, char letter, int modifiers)
    {
        frame->Raise();
        target->SetFocus();
        EXPECT_TRUE(FocusWithin(target));
        ModalDialogAnswerer user([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
        InputSeen up(wxEVT_KEY_UP);
        wxUIActionSimulator sim;
        sim.Char(letter, modifiers);
        EXPECT_TRUE(up.Wait());
        EXPECT_TRUE(QueuedEventsHandled());
        return user.count();
    }
    // The menu command's dialog, which was not on the screen before it;
    // null when none comes.
    wxWindow* OpenByMenu(FrameMain_cls* frame, int menu)
    {
        std::vector<wxWindow*> before;
        for (wxWindow* w : wxTopLevelWindows)
            if (w->IsShownOnScreen())
                before.push_back(w);
        Menu(frame, menu);
        wxWindow* dialog = nullptr;
        WaitFor(
            [&] {
                for (wxWindow* w : wxTopLevelWindows)
                    if (w->IsShownOnScreen() && std::find(before.begin(), before.end(), w) == before.end())
                        dialog = w;
                return dialog != nullptr;
            },
            5000);
        return dialog;
    }
};

} // namespace

TEST_F(DialogKeys, ReturnInTheAboutBoxClosesItAsOKAndTheLinkStaysAClick)
{
    FrameMain_cls* frame = Start();
    int links = 0;
    // Links the box would hand to the browser are counted instead.
    auto countLinks = [&links](wxDialog& dialog) {
        dialog.Bind(wxEVT_HYPERLINK, [&links](wxHyperlinkEvent&) { ++links; });
    };
    {
        TypedAnswer user({WXK_RETURN}, countLinks);
        Menu(frame, FrameMain_cls::ID_MENU_ABOUT);
        ASSERT_EQ(user.shown(), 1);
        EXPECT_EQ(user.titles()[0], "About Brantholm Quorvane");
        EXPECT_EQ(user.results()[0], wxID_OK) << "focus on " << (user.focused().empty() ? "-" : user.focused()[0]);
    }
    EXPECT_EQ(links, 0) << "Return followed the link";

    // A click on the link still follows it, and Return then closes the box,
    // though the click left the focus on the link.
    {
        TypedAnswer user({WXK_RETURN}, countLinks, [](wxDialog& dialog) -> wxWindow* {
            for (wxWindow* child : dialog.GetChildren())
                if (auto* link = dynamic_cast<wxGenericHyperlinkCtrl*>(child))
                    return link;
            return nullptr;
        });
        Menu(frame, FrameMain_cls::ID_MENU_ABOUT);
        ASSERT_EQ(user.shown(), 1);
        EXPECT_EQ(user.results()[0], wxID_OK);
    }
    EXPECT_EQ(links, 1);
}

// The box's link is drawn red, and blue once it was followed.
TEST_F(DialogKeys, TheAboutLinkIsRedAndBlueOnceFollowed)
{
    FrameMain_cls* frame = Start();
    // Pixels of the link near the colour, by channel distance.
    auto near = [](const wxImage& image, int r, int g, int b) {
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (std::abs(image.GetRed(x, y) - r) < 40 && std::abs(image.GetGreen(x, y) - g) < 40 &&
                    std::abs(image.GetBlue(x, y) - b) < 40)
                    ++count;
        return count;
    };
    int red = -1;
    int blue = -1;
    int redAfter = -1;
    int links = 0;
    ModalDialogAnswerer user([&](wxDialog& dialog) {
        dialog.Bind(wxEVT_HYPERLINK, [&links](wxHyperlinkEvent&) { ++links; });
        wxWindow* link = FirstChild(&dialog, [](wxWindow* w) { return dynamic_cast<wxGenericHyperlinkCtrl*>(w) != nullptr; });
        if (link == nullptr)
            return static_cast<int>(wxID_CANCEL);
        dialog.Show();
        if (!WaitUntilDrawn(link))
            return static_cast<int>(wxID_CANCEL);
        const wxRect rect(link->GetScreenPosition(), link->GetSize());
        red = near(GrabScreenRect(rect), 255, 32, 32);
        wxUIActionSimulator sim;
        sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
        sim.MouseClick();
        WaitFor([&] { return links > 0; }, 5000);
        link->Refresh();
        WaitUntilDrawn(link);
        const wxImage after = GrabScreenRect(rect);
        blue = near(after, 32, 32, 255);
        redAfter = near(after, 255, 32, 32);
        dialog.Hide();
        return static_cast<int>(wxID_OK);
    });
    Menu(frame, FrameMain_cls::ID_MENU_ABOUT);
    ASSERT_EQ(user.count(), 1);
    EXPECT_GT(red, 20) << "the link is not drawn red";
    EXPECT_EQ(links, 1);
    EXPECT_GT(blue, 20) << "the followed link is not drawn blue";
    EXPECT_EQ(redAfter, 0);
}

// An image series asks for its colour channel: Return takes the channel
// shown and the series is read. The form is deleted by the idle pass after
// the question returned, without touching the question's stack frame.
TEST_F(DialogKeys, ReturnInTheChannelQuestionTakesTheChannelShown)
{
    FrameMain_cls* frame = Start();
    for (int i = 0; i < 3; ++i) {
        wxImage layer(8, 8);
        layer.SetRGB(wxRect(2, 2, 4, 4), 200, 100, 50);
        ASSERT_TRUE(layer.SaveFile(mDir.file(wxString::Format("stack%04d.png", i).ToStdString()), wxBITMAP_TYPE_PNG));
    }
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES); // the series is one volume
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3SeqActive();
    {
        TypedAnswer user({WXK_RETURN});
        mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("stack0000.png")), false);
        ASSERT_EQ(user.shown(), 1);
        EXPECT_EQ(user.titles()[0], "Select Color Channel");
        EXPECT_EQ(user.results()[0], wxID_OK) << "focus on " << (user.focused().empty() ? "-" : user.focused()[0]);
    }
    EXPECT_TRUE(DestroyedWindowsGone());
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    EXPECT_EQ(slot->GetDataSize(0), 8u);
    EXPECT_EQ(slot->GetDataSize(2), 3u);
}

// The Edit Key dialog of the camera's time-line row, from the row's menu:
// answered with Return it sets the key; its form is deleted by the idle pass
// after the dialog's function returned, without touching that function's
// stack frame.
TEST_F(DialogKeys, TheEditKeyDialogTakesReturnAndIsDeletedCleanly)
{
    FrameMain_cls* frame = Start();
    DF3SeqGUI_cls* timeLine = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI;
    ASSERT_NE(timeLine, nullptr);
    CameraPath_cls* path = frame->mpCCameraPathCtrl->GetActivePath();
    ASSERT_NE(path, nullptr);
    ParametersPanel_cls* row = nullptr;
    ASSERT_NE(timeLine->mpCParametersPanelList, nullptr);
    for (ParametersPanel_cls* r : timeLine->mpCParametersPanelList->mVpCPanel)
        if (r->mpCTimeLinePanel != nullptr && r->mpCParam == &path->mCCamPos)
            row = r;
    ASSERT_NE(row, nullptr);
    const size_t keys = path->mCCamPos.GetKeyNumber();
    // In a number field Return takes the value over and moves on to the
    // next field: the dialog stays, and Escape then cancels it.
    {
        TypedAnswer user({WXK_RETURN, WXK_ESCAPE}, [](wxDialog& dialog) {
            wxWindow* field = FirstChild(&dialog, [](wxWindow* w) { return dynamic_cast<wxTextCtrl*>(w) != nullptr; });
            ASSERT_NE(field, nullptr) << "the Edit Key dialog has no number field";
            field->SetFocus();
        });
        wxCommandEvent edit(wxEVT_MENU, TimeLinePanel_cls::ID_MENU_EDIT_KEY);
        edit.SetEventObject(row->mpCTimeLinePanel);
        row->mpCTimeLinePanel->GetEventHandler()->ProcessEvent(edit);
        ASSERT_EQ(user.shown(), 1);
        EXPECT_EQ(user.results()[0], wxID_CANCEL) << "Return in a number field ended the dialog";
        EXPECT_TRUE(DestroyedWindowsGone());
    }
    // Elsewhere Return presses OK.
    for (int round = 0; round < 2; ++round) {
        TypedAnswer user({WXK_RETURN}, [](wxDialog& dialog) {
            wxWindow* other = FirstChild(&dialog, [](wxWindow* w) {
                return dynamic_cast<wxChoice*>(w) != nullptr || dynamic_cast<wxCheckBox*>(w) != nullptr;
            });
            ASSERT_NE(other, nullptr) << "the Edit Key dialog has no choice or check box";
            other->SetFocus();
        });
        wxCommandEvent edit(wxEVT_MENU, TimeLinePanel_cls::ID_MENU_EDIT_KEY);
        edit.SetEventObject(row->mpCTimeLinePanel);
        row->mpCTimeLinePanel->GetEventHandler()->ProcessEvent(edit);
        ASSERT_EQ(user.shown(), 1) << round;
        EXPECT_EQ(user.results()[0], wxID_OK) << round;
        EXPECT_TRUE(DestroyedWindowsGone()) << round;
    }
    EXPECT_GE(path->mCCamPos.GetKeyNumber(), std::max<size_t>(keys, 1u));
}

// A key taken away from a command in the preferences' key editor no longer
// runs that command from the window.
TEST_F(DialogKeys, AKeyClearedInThePreferencesNoLongerRunsItsCommand)
{
    FrameMain_cls* frame = Start();
    // Ctrl+O opens the project chooser, as the default table says.
    ASSERT_EQ(TypeCtrlInView(frame, 'o'), 1);

    Menu(frame, 6032);
    Preference_cls* prefs = frame->mpCPreference;
    ASSERT_TRUE(WaitFor([prefs] { return prefs->mpCGUI != nullptr && prefs->mpCGUI->IsShown(); }, 5000));
    auto* gui = dynamic_cast<PreferenceGUI_cls*>(prefs->mpCGUI);
    ASSERT_NE(gui, nullptr);
    const int row = frame->mpCShortcut->GetIndexFromBase("Open project");
    ASSERT_GE(row, 0);
    {
        // The user clears the key: no text, no modifiers, OK.
        ModalDialogAnswerer user([](wxDialog& dialog) {
            auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
            if (form == nullptr)
                return static_cast<int>(wxID_CANCEL);
            auto* choice = dynamic_cast<AtoiComboCtrl_cls*>(form->GetPCwxWindow(1));
            auto* text = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(2));
            if (choice == nullptr || text == nullptr)
                return static_cast<int>(wxID_CANCEL);
            choice->SetValueInt(0);
            text->ChangeValue("");
            for (int i = 4; i <= 6; ++i)
                if (auto* box = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(i)))
                    box->SetValue(false);
            wxCommandEvent ok(wxEVT_BUTTON, form->mpCButtonOK->GetId());
            ok.SetEventObject(form->mpCButtonOK);
            form->mpCButtonOK->ProcessWindowEvent(ok);
            return dialog.GetReturnCode();
        });
        wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, gui->mpCListShortcut->GetId());
        activate.m_itemIndex = row;
        activate.SetEventObject(gui->mpCListShortcut);
        gui->mpCListShortcut->GetEventHandler()->ProcessEvent(activate);
        ASSERT_EQ(user.count(), 1);
    }
    ASSERT_EQ(frame->mpCShortcut->GetMenuString(6000), "Open project");
    // The menu shows the item without a key.
    wxMenuItem* open = frame->GetMenuBar()->FindItem(6000);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetItemLabel(), "Open project");

    // A key the user moves elsewhere by a template (Redo from Ctrl+Y to
    // Shift+Ctrl+Z) leaves its old key too. The template is read from the
    // working folder.
    {
        char old[4096];
        ASSERT_NE(getcwd(old, sizeof old), nullptr);
        ASSERT_EQ(chdir(BRANTHOLM_RESOURCE_DIR), 0);
        MsgBoxRecorder boxes;
        ASSERT_TRUE(ChooseInFormList(gui->mpCMNumShortcut, gui->mShortcutTemplateIndex, 1));
        ASSERT_EQ(chdir(old), 0);
        EXPECT_EQ(boxes.count(), 0u);
        ASSERT_TRUE(QueuedEventsHandled());
    }
    const int redo = frame->mpCShortcut->GetIndexFromBase("Redo");
    ASSERT_GE(redo, 0);
    ASSERT_EQ(frame->mpCShortcut->mVCItem[redo].mKeyCode, 'Z');
    gui->Hide();

    // Neither a view nor a text field of the main window (the time line's
    // frame box and the like) runs the command of a cleared key.
    EXPECT_EQ(TypeCtrlInView(frame, 'o'), 0);
    auto shownField = [](wxWindow* w) { return dynamic_cast<wxTextCtrl*>(w) != nullptr && w->IsShownOnScreen(); };
    wxWindow* field = FirstChild(frame, shownField);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(TypeIn(frame, field, 'o', wxMOD_CONTROL), 0) << "Ctrl+O in a text field still opened a project";

    // A step to redo: a volume added and undone.
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3SeqActive();
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball_0000.df3", 8)), true);
    ASSERT_TRUE(WaitFor([&] { return slot->GetFileSequenceCount() > 0; }, 10000));
    ASSERT_TRUE(QueuedEventsHandled());
    const size_t before = GCUndoList.GetCurrent();
    Menu(frame, 6043);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(GCUndoList.GetCurrent(), before + 1);
    Menu(frame, 6026);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(GCUndoList.GetCurrent(), before);
    field = FirstChild(frame, shownField);
    ASSERT_NE(field, nullptr);
    TypeIn(frame, field, 'y', wxMOD_CONTROL);
    EXPECT_EQ(GCUndoList.GetCurrent(), before) << "Ctrl+Y redid after the template moved Redo";
    // The new key redoes.
    TypeIn(frame, field, 'z', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(GCUndoList.GetCurrent(), before + 1);
}

// Every key the key editor offers, with or without modifiers, stays the
// accelerator of its menu item, from the configuration and after an edit:
// the keypad keys too, which the menu toolkit names otherwise.
TEST_F(DialogKeys, EveryKeyOfTheTableIsTheAcceleratorOfItsMenuItem)
{
    WriteFileBytes(mDir.file("BrantholmConfigure.txt"),
                   "-ShortcutBegin\nSave snapshot\n0 0 0 331\nReload data\n0 1 0 324\n"
                   "-ShortcutEnd\n");
    FrameMain_cls* frame = Start();
    wxMenuBar* bar = frame->GetMenuBar();
    Shortcut_cls* table = frame->mpCShortcut;
    struct Row {
        int id;
        int key;
        int flags;
    } stored[] = {{6002, 'S', wxACCEL_CTRL}, {6017, WXK_NUMPAD7, wxACCEL_NORMAL}, {6030, WXK_NUMPAD0, wxACCEL_CTRL}};
    for (const Row& r : stored) {
        wxMenuItem* item = bar->FindItem(r.id);
        ASSERT_NE(item, nullptr) << r.id;
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        ASSERT_TRUE(accel != nullptr) << r.id << ": the menu shows no key";
        EXPECT_EQ(accel->GetKeyCode(), r.key) << r.id;
        EXPECT_EQ(accel->GetFlags(), r.flags) << r.id;
    }
    // Each of the editor's named keys given to "Save snapshot", alone and
    // with all three modifiers.
    const int entry = table->GetIndexFromBase("Save snapshot");
    ASSERT_GE(entry, 0);
    wxMenuItem* item = bar->FindItem(6017);
    for (int index = 1; index <= Shortcut_cls::kSpecialKeyCount; ++index) {
        for (bool all : {false, true}) {
            ShortcutItem_cls& key = table->mVCItem[static_cast<size_t>(entry)];
            key.mKeyCode = Shortcut_cls::GetSpecialKeyFromIndex(index);
            key.mbShift = key.mbCtrl = key.mbAlt = all;
            frame->UpdateMenu();
            std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
            EXPECT_EQ(item->GetItemLabelText(), "Save snapshot");
            // GTK takes an arrow key as an accelerator only with a modifier;
            // alone it works from the views as the table's key.
            if (!all && key.mKeyCode >= WXK_LEFT && key.mKeyCode <= WXK_DOWN)
                continue;
            ASSERT_TRUE(accel != nullptr) << Shortcut_cls::GetStrSpecialKey(key.mKeyCode);
            EXPECT_EQ(accel->GetKeyCode(), key.mKeyCode) << Shortcut_cls::GetStrSpecialKey(key.mKeyCode);
            EXPECT_EQ(accel->GetFlags(), all ? wxACCEL_SHIFT | wxACCEL_CTRL | wxACCEL_ALT : wxACCEL_NORMAL)
                << Shortcut_cls::GetStrSpecialKey(key.mKeyCode);
        }
    }
    // The table and the configuration keep their own names.
    EXPECT_EQ(table->GetMenuString(6017), "Save snapshot\tAlt-Shift-Ctrl-NUM9");
}

// Ctrl+W typed in a settings dialog closes the dialog and nothing else; in
// a view it still closes the active data.
TEST_F(DialogKeys, CtrlWClosesTheDialogItIsTypedInAndLeavesTheData)
{
    FrameMain_cls* frame = Start();
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3SeqActive();
    const std::string data = BallDf3("ball_0000.df3", 8);
    for (int menu : {6096, 6092, 6094}) {
        SCOPED_TRACE(menu);
        if (slot->GetFileSequenceCount() == 0)
            mpMain->AddFileSequence(wxString::FromUTF8(data), true);
        ASSERT_TRUE(WaitFor([&] { return slot->GetFileSequenceCount() > 0; }, 10000));
        wxWindow* dialog = OpenByMenu(frame, menu);
        ASSERT_NE(dialog, nullptr);
        dialog->Raise();
        dialog->SetFocus();
        ASSERT_TRUE(FocusWithin(dialog));
        InputSeen up(wxEVT_KEY_UP);
        wxUIActionSimulator sim;
        sim.Char('w', wxMOD_CONTROL);
        ASSERT_TRUE(up.Wait());
        ASSERT_TRUE(WaitFor([&] { return !dialog->IsShown(); }, 5000));
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_GT(slot->GetFileSequenceCount(), 0u) << "Ctrl+W in the dialog closed the data too";
    }
    // Typed in view 0, Ctrl+W closes the active data.
    ASSERT_EQ(TypeCtrlInView(frame, 'w'), 0);
    EXPECT_EQ(slot->GetFileSequenceCount(), 0u);
}

// A number typed into a settings dialog and not taken over is thrown away
// when the dialog is left by Escape, Ctrl+W or its close box: the value
// stays, and the dialog opened again shows it.
TEST_F(DialogKeys, EscapeCtrlWAndTheCloseBoxDropANumberBeingTyped)
{
    FrameMain_cls* frame = Start();
    enum Way { kEscape, kCtrlW, kCloseBox };
    struct Row {
        int menu;
        Way way;
    };
    // Light Source, Pov-Ray render, Camera Path and the material dialog.
    const Row rows[] = {{6095, kEscape}, {6069, kEscape}, {6091, kEscape},
                        {6093, kEscape}, {6095, kCtrlW},  {6095, kCloseBox}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.menu << " way " << row.way);
        wxWindow* dialog = OpenByMenu(frame, row.menu);
        ASSERT_NE(dialog, nullptr);
        auto* field = static_cast<TextCtrlEX_cls*>(FirstChild(dialog, [](wxWindow* w) {
            return (dynamic_cast<AtofTextCtrl_cls*>(w) != nullptr || dynamic_cast<AtoiTextCtrl_cls*>(w) != nullptr) &&
                   w->IsShownOnScreen() && w->IsEnabled();
        }));
        ASSERT_NE(field, nullptr);
        const wxString old = field->GetValue();
        dialog->Raise();
        field->SetFocus();
        ASSERT_TRUE(FocusWithin(field));
        ASSERT_TRUE(QueuedEventsHandled());
        field->SelectAll();
        wxUIActionSimulator sim;
        const char* typed = old == "3" ? "4" : "3";
        {
            InputSeen up(wxEVT_KEY_UP);
            sim.Text(typed);
            ASSERT_TRUE(up.Wait());
        }
        ASSERT_TRUE(WaitFor([&] { return field->GetValue() == typed; }, 3000)) << field->GetValue();
        if (row.way == kCloseBox) {
            dialog->Close();
        } else {
            InputSeen up(wxEVT_KEY_UP);
            if (row.way == kEscape)
                sim.Char(WXK_ESCAPE);
            else
                sim.Char('w', wxMOD_CONTROL);
            ASSERT_TRUE(up.Wait());
        }
        ASSERT_TRUE(WaitFor([&] { return !dialog->IsShownOnScreen(); }, 5000));
        ASSERT_TRUE(QueuedEventsHandled());
        Menu(frame, row.menu);
        ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen(); }, 5000));
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(field->GetValue(), old) << "the typed " << typed << " was kept";
        dialog->Hide();
        ASSERT_TRUE(QueuedEventsHandled());
    }
}

// Tab typed in a list of a form moves the focus on to another control of
// the same window, and Shift+Tab from there comes back to the list, as
// from a text field: every list of the material dialog, and the colouring
// list of the volume panel in the main window.
TEST_F(DialogKeys, TabFromAListMovesOnInItsWindowAndShiftTabComesBack)
{
    FrameMain_cls* frame = Start();
    wxWindow* dialog = OpenByMenu(frame, 6093);
    ASSERT_NE(dialog, nullptr);
    std::vector<AtoiComboCtrl_cls*> lists;
    std::function<void(wxWindow*)> collect = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            if (auto* list = dynamic_cast<AtoiComboCtrl_cls*>(child))
                if (list->IsShownOnScreen() && list->IsEnabled())
                    lists.push_back(list);
            collect(child);
        }
    };
    collect(dialog);
    ASSERT_FALSE(lists.empty()) << "the material dialog shows no list";
    const size_t inDialog = lists.size();

    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    PovVolume_cls* volume = nullptr;
    for (FilterBase_cls* item : chain->GetList())
        if (item->GetType() == kFilterVolume)
            volume = static_cast<PovVolume_cls*>(item);
    ASSERT_NE(volume, nullptr);

    wxUIActionSimulator sim;
    auto type = [&](int modifiers) {
        InputSeen up(wxEVT_KEY_UP);
        sim.Char(WXK_TAB, modifiers);
        EXPECT_TRUE(up.Wait());
        EXPECT_TRUE(QueuedEventsHandled());
    };
    auto name = [](wxWindow* w) {
        return w == nullptr ? std::string("no window") : wxString(w->GetClassInfo()->GetClassName()).utf8_string();
    };
    for (size_t i = 0; i <= inDialog; ++i) {
        if (i == inDialog) {
            // The main window's panel, once the dialog is out of the way.
            dialog->Hide();
            ASSERT_TRUE(QueuedEventsHandled());
            chain->SelectFilter(volume->GetTag(), true, true);
            ASSERT_TRUE(QueuedEventsHandled());
            auto* gui = static_cast<PovVolumeGUI_cls*>(volume->GetPFilterGUI());
            auto* colouring = dynamic_cast<AtoiComboCtrl_cls*>(gui->mpCMNumPanel->GetPCwxWindow(gui->mColorItem));
            ASSERT_NE(colouring, nullptr);
            ASSERT_TRUE(WaitFor([&] { return colouring->IsShownOnScreen(); }, 5000));
            lists.push_back(colouring);
        }
        AtoiComboCtrl_cls* list = lists[i];
        SCOPED_TRACE(testing::Message() << (i < inDialog ? "material dialog list " : "volume panel list ") << i);
        wxWindow* top = wxGetTopLevelParent(list);
        top->Raise();
        list->SetFocus();
        ASSERT_TRUE(FocusWithin(list));
        ASSERT_TRUE(QueuedEventsHandled());
        type(wxMOD_NONE);
        wxWindow* next = wxWindow::FindFocus();
        if (next == nullptr) {
            ADD_FAILURE() << "Tab from the list put the focus on no window";
            continue;
        }
        EXPECT_EQ(wxGetTopLevelParent(next), top) << "Tab from the list left its window";
        EXPECT_NE(next, list) << "Tab stayed on the list";
        // A field or a list handles Shift+Tab itself and goes back to the
        // list; a slider leaves its keys to the toolkit, whose order puts
        // the sliders after the fields.
        if (dynamic_cast<TabCtrl_cls*>(next) != nullptr && dynamic_cast<wxSlider*>(next) == nullptr) {
            type(wxMOD_SHIFT);
            EXPECT_TRUE(WaitFor([&] { return HasFocusIn(list); }, 3000))
                << "Shift+Tab from the " << name(next) << " after the list went to " << name(wxWindow::FindFocus());
        }
        // Shift+Tab from the list itself.
        list->SetFocus();
        ASSERT_TRUE(FocusWithin(list));
        ASSERT_TRUE(QueuedEventsHandled());
        type(wxMOD_SHIFT);
        wxWindow* previous = wxWindow::FindFocus();
        EXPECT_NE(previous, nullptr) << "Shift+Tab from the list put the focus on no window";
        EXPECT_EQ(wxGetTopLevelParent(previous), top) << "Shift+Tab from the list left its window";
        EXPECT_NE(previous, list) << "Shift+Tab stayed on the list";
    }
}

// A key pressed in a settings dialog left open beside the main window runs
// the main window's command for that key once, whichever control of the
// dialog has the focus: Right ("Next Frame") steps the scene clock by one
// frame. A slider of the dialog's forms passes its keys on through its form
// and to the dialog as well, and the Custom Color dialog used to pass every
// key on a second time; a focused slider still leaves the key to the
// windows around it and does not move.
TEST_F(DialogKeys, AKeyInASettingsDialogRunsTheMainWindowsCommandOnce)
{
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->SetMaxFrame(50);
    time->mCWorkAreaMin.mValue = 0;
    time->mCWorkAreaMax.mValue = 50;
    time->mCStep.mValue = 1;

    enum Kind { kSlider, kButton, kGraph, kIcons };
    struct Row {
        int menu;
        const char* dialog;
        Kind kind;
    };
    const Row rows[] = {
        {6091, "View and Camera Configure", kSlider}, {6091, "View and Camera Configure", kButton},
        {6096, "Tree Configure", kSlider},            {6096, "Tree Configure", kButton},
        {6094, "Custom Color", kSlider},              {6094, "Custom Color", kButton},
        // The bar the dialog gives the focus on opening, and its graph.
        {6094, "Custom Color", kGraph},               {6097, "Hot Spot Configure", kIcons},
    };
    const char* const kindNames[] = {", slider", ", button", ", graph", ", icon selector"};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.dialog << kindNames[row.kind]);
        wxWindow* dialog = OpenByMenu(frame, row.menu);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(static_cast<wxTopLevelWindow*>(dialog)->GetTitle(), row.dialog);
        wxWindow* control = FirstChild(dialog, [&](wxWindow* w) {
            bool kind = false;
            switch (row.kind) {
            case kSlider: kind = dynamic_cast<SliderInt_cls*>(w) != nullptr; break;
            case kButton: kind = dynamic_cast<wxButtonEX*>(w) != nullptr; break;
            case kGraph: kind = dynamic_cast<GraphPanel_cls*>(w) != nullptr; break;
            case kIcons: kind = dynamic_cast<IconSelector_cls*>(w) != nullptr; break;
            }
            return kind && w->IsShownOnScreen() && w->IsEnabled();
        });
        ASSERT_NE(control, nullptr) << "no such control on the screen";
        auto* slider = dynamic_cast<wxSlider*>(control);
        const int position = slider != nullptr ? slider->GetValue() : 0;

        time->mCurrentFrame = 10;
        dialog->Raise();
        control->SetFocus();
        ASSERT_TRUE(FocusWithin(control));
        ASSERT_TRUE(QueuedEventsHandled());
        {
            InputSeen up(wxEVT_KEY_UP);
            wxUIActionSimulator sim;
            sim.Char(WXK_RIGHT);
            ASSERT_TRUE(up.Wait());
        }
        EXPECT_TRUE(WaitFor([&] { return time->mCurrentFrame != 10; }, 5000)) << "the key ran no command";
        ASSERT_TRUE(WaitQueuedHandled(dialog));
        EXPECT_EQ(time->mCurrentFrame, 11) << "frames stepped: " << time->mCurrentFrame - 10;
        // Two presses typed at once are two steps, though the copies of the
        // first may still wait in the queue when the second comes.
        time->mCurrentFrame = 20;
        {
            InputSeen up(wxEVT_KEY_UP);
            wxUIActionSimulator sim;
            sim.Char(WXK_RIGHT);
            sim.Char(WXK_RIGHT);
            ASSERT_TRUE(up.Wait(2));
        }
        EXPECT_TRUE(WaitFor([&] { return time->mCurrentFrame >= 22; }, 5000));
        ASSERT_TRUE(WaitQueuedHandled(dialog));
        EXPECT_EQ(time->mCurrentFrame, 22) << "frames stepped: " << time->mCurrentFrame - 20;
        if (slider != nullptr) {
            EXPECT_EQ(slider->GetValue(), position) << "the slider moved";
        }
        EXPECT_TRUE(dialog->IsShown());
        dialog->Hide();
        ASSERT_TRUE(QueuedEventsHandled());
    }
}

// Page Down and Page Up on the colour-curve editor's index slider jump to the
// curve's next and previous key; the slider follows, and the main window's
// commands for those keys do not run.
TEST_F(DialogKeys, PageKeysOnTheIndexSliderJumpFromKeyToKey)
{
    FrameMain_cls* frame = Start();
    CustomColor_cls* colours = mpMain->mpCCustomColor;
    ASSERT_NE(colours, nullptr);
    wxWindow* dialog = OpenByMenu(frame, 6094);
    ASSERT_NE(dialog, nullptr);
    CustomColorGUI_cls* gui = colours->mpCGUI;
    ASSERT_NE(gui, nullptr);
    if (colours->GetItemNum() == 0) {
        Press(gui, 6547);
        ASSERT_TRUE(QueuedEventsHandled());
    }
    ASSERT_GT(colours->GetItemNum(), 0u);
    colours->SetColorTemplate(3); // keys at 0, 0.5 and 1
    ASSERT_TRUE(QueuedEventsHandled());
    gui->SetSliderIndex(10);
    gui->UpdateCurrentIndex(false);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(colours->mCurrentIndex, 10);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    const int frameBefore = time->mCurrentFrame;
    dialog->Raise();
    gui->mpCSlider->SetFocus();
    ASSERT_TRUE(FocusWithin(gui->mpCSlider));
    ASSERT_TRUE(QueuedEventsHandled());
    const struct Step {
        int key;
        int index;
    } steps[] = {{WXK_PAGEDOWN, 128}, {WXK_PAGEDOWN, 255}, {WXK_PAGEDOWN, 255}, {WXK_PAGEUP, 128}, {WXK_PAGEUP, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << (step.key == WXK_PAGEUP ? "Page Up to " : "Page Down to ") << step.index);
        {
            InputSeen up(wxEVT_KEY_UP);
            wxUIActionSimulator sim;
            sim.Char(step.key);
            ASSERT_TRUE(up.Wait());
        }
        ASSERT_TRUE(WaitQueuedHandled(dialog));
        EXPECT_EQ(colours->mCurrentIndex, step.index);
        EXPECT_EQ(gui->mpCSlider->GetValue(), step.index);
    }
    EXPECT_EQ(time->mCurrentFrame, frameBefore);
    dialog->Hide();
    ASSERT_TRUE(QueuedEventsHandled());
}
