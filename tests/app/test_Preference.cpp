#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/combobox.h>
#include <wx/notebook.h>

#include "app/clsPreference.h"
#include "app/clsPreferenceGUI.h"
#include "app/clsShortcut.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetEX.h"

namespace {

enum Action { GYRATION, ZOOM, CENTER, ITEM, MENU, HITTEST, INNERTIA, NONE };

// Which of the seven actions a press reports.
std::vector<Action> Actions(const Preference_cls& p, bool shift, bool ctrl, bool alt, int button)
{
    bool mods[3] = {shift, ctrl, alt};
    bool buttons[3] = {button == 0, button == 1, button == 2};
    p.ModulateBTN(mods, buttons);
    std::vector<Action> out;
    if (p.IsMouse4Gyration(mods, buttons)) out.push_back(GYRATION);
    if (p.IsMouse4Zoom(mods, buttons)) out.push_back(ZOOM);
    if (p.IsMouse4MoveCenter(mods, buttons)) out.push_back(CENTER);
    if (p.IsMouse4MoveItem(mods, buttons)) out.push_back(ITEM);
    if (p.IsMouse4Menu(mods, buttons)) out.push_back(MENU);
    if (p.IsMouse4HitTest(mods, buttons)) out.push_back(HITTEST);
    if (p.IsMouse4Innertia(mods, buttons)) out.push_back(INNERTIA);
    return out;
}

void Read(Preference_cls& p, const char* line)
{
    p.ReadStrLine(wxString(line).ToStdWstring());
}

TEST(Preference, MouseMatching)
{
    struct Case {
        const char* setting; // a line read first, or null
        bool shift, ctrl, alt;
        int button;
        std::vector<Action> expected;
    };
    const Case cases[] = {
        // The defaults.
        {nullptr, false, false, false, 0, {GYRATION}},
        {nullptr, false, false, false, 1, {ZOOM}},
        {nullptr, true, true, false, 0, {CENTER}},
        {nullptr, true, false, false, 0, {ITEM}},
        {nullptr, false, false, false, 2, {MENU}},
        {nullptr, true, false, false, 2, {HITTEST}},
        {nullptr, false, true, false, 0, {INNERTIA}},
        // Alt + left is the middle button: it zooms and never rotates.
        {nullptr, false, false, true, 0, {ZOOM}},
        // Zoom asking for Alt while Alt emulates can never match ...
        {"GUI_ZOOM_MOD=0 0 1", false, false, true, 1, {}},
        {"GUI_ZOOM_MOD=0 0 1", false, false, true, 0, {}},
        {"GUI_ZOOM_MOD=0 0 1", false, false, false, 1, {}},
        // ... while rotation asking for Alt still rotates with a plain left.
        {"GUI_GYRATION_MOD=0 0 1", false, false, false, 0, {GYRATION}},
        // Not assigned disables the action.
        {"GUI_GYRATION=3", false, false, false, 0, {}},
        // Without emulation all modifiers are compared and Alt + left is
        // just that.
        {"GUI_MBUTTON_EMULATE=3", false, false, true, 0, {}},
        {"GUI_MBUTTON_EMULATE=3", false, false, false, 0, {GYRATION}},
        // Emulation by Ctrl: Ctrl + left zooms.
        {"GUI_MBUTTON_EMULATE=1", false, true, false, 0, {ZOOM}},
    };
    for (const Case& c : cases) {
        Preference_cls p;
        if (c.setting)
            Read(p, c.setting);
        EXPECT_EQ(Actions(p, c.shift, c.ctrl, c.alt, c.button), c.expected)
            << (c.setting ? c.setting : "defaults") << " shift " << c.shift << " ctrl " << c.ctrl << " alt "
            << c.alt << " button " << c.button;
    }
}

TEST(Preference, LinesInOrderAndTemplatesTouchOnlyTheMouseItems)
{
    Preference_cls p;
    const wxString defaults = p.Serialize();
    EXPECT_TRUE(defaults.StartsWith("GUI_GYRATION=0\nGUI_GYRATION_MOD=0 0 0\nGUI_GYRATION_INVERT=0\n"));
    EXPECT_NE(defaults.Find("GUI_CENTER_MOD=1 1 0\n"), wxNOT_FOUND);
    EXPECT_NE(defaults.Find("GUI_MBUTTON_EMULATE=2\nMultiThreadImgRead=0\n"), wxNOT_FOUND);
    EXPECT_TRUE(defaults.EndsWith("ThreadNumFilter=1\nUseVertexArray=1\nCompressTexture=0\n"));
    EXPECT_EQ(defaults.Freq('\n'), 24);

    Read(p, "ThreadNumFilter=4");
    Read(p, "MultiThreadFilter=1");
    p.SetToDefaultGUI(1);
    const wxString blender = p.Serialize();
    EXPECT_NE(blender.Find("GUI_GYRATION=1\n"), wxNOT_FOUND);
    EXPECT_NE(blender.Find("GUI_ZOOM_MOD=0 1 0\nGUI_ZOOM_INVERT=1\n"), wxNOT_FOUND);
    EXPECT_NE(blender.Find("GUI_MENU_MOD=1 0 0\n"), wxNOT_FOUND);
    EXPECT_NE(blender.Find("MultiThreadFilter=1\nThreadNumFilter=4\n"), wxNOT_FOUND);
    p.SetToDefaultGUI(0);
    wxString restored = p.Serialize();
    EXPECT_NE(restored.Find("MultiThreadFilter=1\nThreadNumFilter=4\n"), wxNOT_FOUND);
    restored.Replace("MultiThreadFilter=1\nThreadNumFilter=4\n", "MultiThreadFilter=0\nThreadNumFilter=1\n");
    EXPECT_EQ(restored, defaults);

    // A written block reads back into a fresh object.
    p.SetToDefaultGUI(1);
    Preference_cls copy;
    std::wistringstream in(p.Serialize().ToStdWstring());
    std::wstring line;
    while (std::getline(in, line))
        copy.ReadStrLine(line);
    EXPECT_EQ(copy.Serialize(), p.Serialize());
}

TEST(Preference, FilterThreadCountIsOneUnlessMultiThreadedAndKeptWithinTwelve)
{
    struct Case {
        const char* multi;
        const char* num;
        int expected;
        int raw;
    };
    const Case cases[] = {
        {"MultiThreadFilter=0", "ThreadNumFilter=8", 1, 8},
        {"MultiThreadFilter=1", "ThreadNumFilter=8", 8, 8},
        {"MultiThreadFilter=1", "ThreadNumFilter=40", 12, 12},
        {"MultiThreadFilter=1", "ThreadNumFilter=0", 1, 1},
        {"MultiThreadFilter=1", "ThreadNumFilter=-3", 12, 12}, // wraps to a huge unsigned value
    };
    for (const Case& c : cases) {
        Preference_cls p;
        Read(p, c.multi);
        Read(p, c.num);
        EXPECT_EQ(p.GetThreadNumFilter(), c.expected) << c.multi << " " << c.num;
        EXPECT_EQ(p.GetThreadNumFilterRaw(), c.raw) << c.num;
        EXPECT_EQ(static_cast<int>(p.mCThreadNumFilter.mValue), c.raw) << "clamped where read";
    }
}

class PreferenceDialog : public GuiTest {
protected:
    void SetUp() override
    {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "main");
        mpFrame->Show();
        mpShortcut = std::make_unique<Shortcut_cls>(mpFrame);
        mpPreference = std::make_unique<Preference_cls>(mpFrame, mpShortcut.get(), "wxART_PREFERENCE");
        mpPreference->OpenWindow(mpFrame);
        PumpEvents(30);
    }
    void TearDown() override
    {
        mpPreference.reset();
        mpShortcut.reset();
        GuiTest::TearDown();
    }
    // Picks an entry of a list item of a form as the user would.
    static void Choose(MultiNumericalInputsPanel_cls* form, int item, int selection)
    {
        auto* combo = dynamic_cast<AtoiComboCtrl_cls*>(form->GetPCwxWindow(item));
        ASSERT_NE(combo, nullptr);
        combo->SetSelection(selection);
        wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
        event.SetEventObject(combo);
        event.SetInt(selection);
        combo->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* mpFrame = nullptr;
    std::unique_ptr<Shortcut_cls> mpShortcut;
    std::unique_ptr<Preference_cls> mpPreference;
};

TEST_F(PreferenceDialog, FivePagesAndTemplatesThatKeepToTheirOwnSettings)
{
    PreferenceGUI_cls* gui = mpPreference->mpCGUI;
    ASSERT_NE(gui, nullptr);
    EXPECT_TRUE(gui->IsShown());
    EXPECT_EQ(gui->GetTitle(), "Preference");
    ASSERT_EQ(gui->mpCNotebook->GetPageCount(), 5u);
    const char* titles[] = {"Mouse", "Shortcut", "Time Line", "Memory", "Performance"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(gui->mpCNotebook->GetPageText(i), titles[i]);
    EXPECT_EQ(gui->mpCNotebook->GetId(), 9000);
    EXPECT_EQ(gui->mpCListShortcut->GetItemCount(), 80);
    EXPECT_EQ(gui->mpCListShortcut->GetColumnCount(), 5);

    const wxString shortcuts = mpShortcut->SerializeForConfigure();
    const wxString performanceBefore = mpPreference->mCConfPerformance.SerializeAll();
    Choose(gui->mpCMNumMouse, gui->mMouseTemplateIndex, 1);
    EXPECT_EQ(mpPreference->mCGyration.mValue, 1u);
    EXPECT_TRUE(mpPreference->mCZoomInvert.mValue);
    EXPECT_EQ(mpShortcut->SerializeForConfigure(), shortcuts);
    EXPECT_EQ(mpPreference->mCConfPerformance.SerializeAll(), performanceBefore);
    // The widgets show the template's values.
    auto* zoomInvert = dynamic_cast<wxCheckBox*>(gui->mpCMNumMouse->GetPCwxWindow(gui->mEmulateIndex + 2));
    ASSERT_NE(zoomInvert, nullptr);
    EXPECT_TRUE(zoomInvert->GetValue());

    Choose(gui->mpCMNumMouse, gui->mMouseTemplateIndex, 0);
    EXPECT_EQ(mpPreference->mCGyration.mValue, 0u);

    // A shortcut template leaves the mouse settings alone. The template is
    // read from the working folder.
    const wxString mouse = mpPreference->mCConfMouse.SerializeAll();
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(BRANTHOLM_RESOURCE_DIR), 0);
    MsgBoxRecorder boxes;
    Choose(gui->mpCMNumShortcut, gui->mShortcutTemplateIndex, 1);
    ASSERT_EQ(chdir(old), 0);
    EXPECT_EQ(boxes.count(), 0u);
    PumpEvents(10);
    EXPECT_EQ(mpPreference->mCConfMouse.SerializeAll(), mouse);
    EXPECT_NE(mpShortcut->SerializeForConfigure(), shortcuts);
}

TEST_F(PreferenceDialog, EmulationModifierIsColouredInEveryActionRow)
{
    PreferenceGUI_cls* gui = mpPreference->mpCGUI;
    ASSERT_NE(gui, nullptr);
    auto colourOf = [&](int row, int k) {
        return gui->mpCMNumMouse->GetPCwxWindow(gui->mModifierIndex[row] + k)->GetBackgroundColour();
    };
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(colourOf(row, 2), PreferenceGUI_cls::kEmulationColour) << row;
    Choose(gui->mpCMNumMouse, gui->mEmulateIndex, 0);
    EXPECT_EQ(mpPreference->mCMButtonEmulate.mValue, 0u);
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(colourOf(row, 0), PreferenceGUI_cls::kEmulationColour) << row;
        EXPECT_NE(colourOf(row, 2), PreferenceGUI_cls::kEmulationColour) << row;
    }
}

} // namespace
