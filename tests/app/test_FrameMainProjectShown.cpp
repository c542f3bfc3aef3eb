// What a project open or an import brings is shown by the forms that are
// open at the time, whichever page shows them: the play options' step and
// an open Preference dialog's memory limits.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>

#include "ProgramFixture.h"
#include "animation/clsTimeCtrl.h"
#include "filters/clsFilterPanelPain.h"
#include "app/clsPreferenceGUI.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsPreference.h"

namespace project_shown_test {

class ProjectShown : public ProgramTest {
protected:
    static std::string ReadAll(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The step typed into the "Play" page's Interval field, saved in a project,
// comes back into the field when the project is opened or its scene parts
// imported, also while another page of the column is shown.
TEST_F(ProjectShown, TheIntervalFieldShowsTheStepAProjectBrings)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    MultiNumericalInputsPanel_cls* play = frame->mpCMNumPlayOption;
    ASSERT_NE(play, nullptr);
    wxSpinCtrl* interval = nullptr;
    wxSpinCtrl* wait = nullptr;
    for (int i = 0; i <= play->GetLastVCIndex(); ++i)
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(play->GetPCwxWindow(i))) {
            if (spin->GetMax() == 30)
                interval = spin;
            if (spin->GetMax() == 1000)
                wait = spin;
        }
    ASSERT_TRUE(interval != nullptr && wait != nullptr);
    wxNotebook* pages = frame->mpCFilterPanelPain->mpCControlNotebook;
    auto showPage = [&](int page) {
        pages->SetSelection(static_cast<size_t>(page));
        ASSERT_TRUE(QueuedEventsHandled());
    };
    wxUIActionSimulator sim;
    // The user types a value into a spin field and presses Return.
    auto type = [&](wxSpinCtrl* spin, const char* text) {
        frame->Raise();
        spin->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return HasFocusIn(spin); }, 3000));
        spin->SetSelection(-1, -1);
        sim.Text(text);
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return spin->GetValue() == atoi(text); }, 3000));
        ASSERT_TRUE(QueuedEventsHandled());
    };
    ASSERT_NO_FATAL_FAILURE(showPage(1));
    ASSERT_TRUE(WaitFor([&] { return interval->IsShownOnScreen(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(type(interval, "3"));
    ASSERT_EQ(time->mCStep.mValue, 3);
    const std::string three = mDir.file("three.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(three), true));
    ASSERT_NE(ReadAll(three).find("DF3SequenceStep=3\n"), std::string::npos);

    struct Case {
        int pageDuringOpen;
        bool import; // File > Import > camera path (the scene parts)
    } cases[] = {{1, false}, {0, false}, {1, true}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.pageDuringOpen << (c.import ? " import" : " open"));
        ASSERT_NO_FATAL_FAILURE(showPage(1));
        ASSERT_NO_FATAL_FAILURE(type(interval, "1"));
        ASSERT_EQ(time->mCStep.mValue, 1);
        ASSERT_NO_FATAL_FAILURE(showPage(c.pageDuringOpen));
        if (c.import) {
            ASSERT_EQ(ImportByMenu(frame, 6008, three), 2);
            ASSERT_TRUE(QueuedEventsHandled());
        } else {
            ASSERT_TRUE(OpenProjectByMenu(frame, three));
        }
        EXPECT_EQ(time->mCStep.mValue, 3);
        ASSERT_NO_FATAL_FAILURE(showPage(1));
        EXPECT_EQ(interval->GetValue(), 3) << "Interval shows another step than the scene plays with";
        // The user then sets the pace on the same page: the step stays what
        // the project brought.
        ASSERT_NO_FATAL_FAILURE(type(wait, c.import ? "120" : "100"));
        EXPECT_EQ(time->mCStep.mValue, 3);
    }
}

// An open Preference dialog shows the memory limits a project brings, by
// an open and by File > Import > render parameter; a limit typed afterwards
// leaves the others as the file brought them.
TEST_F(ProjectShown, TheOpenPreferencesShowTheLimitsAFileBrings)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    Preference_cls* prefs = frame->mpCPreference;
    slots->mCCritTexMemoryMB.mValue = 777;
    const std::string path = mDir.file("limits.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));
    ASSERT_NE(ReadAll(path).find("DF3CritTexMemoryMB=777\n"), std::string::npos);
    struct Case {
        const char* how;
        int command; // 0: File > Open project
    } cases[] = {{"open", 0}, {"import render parameter", 6009}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        slots->mCCritTexMemoryMB.mValue = 100;
        Menu(frame, FrameMain_cls::ID_MENU_PREFERENCE);
        ASSERT_TRUE(WaitFor([prefs] { return prefs->mpCGUI != nullptr && prefs->mpCGUI->IsShown(); }, 5000));
        PreferenceGUI_cls* gui = prefs->mpCGUI;
        gui->mpCNotebook->SetSelection(3);
        auto* field = dynamic_cast<wxTextCtrl*>(gui->mpCMNumMemory->GetPCwxWindow(gui->mMemoryLimitIndex[0]));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(WaitFor([&] { return field->GetValue() == "100"; }, 3000)) << field->GetValue();
        if (c.command == 0) {
            ASSERT_TRUE(OpenProjectByMenu(frame, path));
        } else {
            ASSERT_EQ(ImportByMenu(frame, c.command, path), 2);
            ASSERT_TRUE(QueuedEventsHandled());
        }
        EXPECT_EQ(slots->mCCritTexMemoryMB.mValue, 777u);
        EXPECT_EQ(field->GetValue(), "777") << "the open dialog shows the limit from before";
        // The user types a new XY limit and presses Return.
        auto* next = dynamic_cast<wxTextCtrl*>(gui->mpCMNumMemory->GetPCwxWindow(gui->mMemoryLimitIndex[1]));
        ASSERT_NE(next, nullptr);
        gui->Raise();
        next->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == next; }, 3000));
        next->SelectAll();
        wxUIActionSimulator sim;
        sim.Text("55");
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return slots->mCCritXYMemoryMB.mValue == 55u; }, 3000));
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(slots->mCCritTexMemoryMB.mValue, 777u) << "Return put the old Tex limit back";
        gui->Hide();
        ASSERT_TRUE(QueuedEventsHandled());
    }
}

} // namespace project_shown_test
