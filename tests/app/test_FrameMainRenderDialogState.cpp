// The render dialog over a session of use: its height across choices, pages
// and opens, the rows a choice shows, typed file names across Close, the
// advanced rows' tips, the animation buttons while an export and a render
// queue run, the refresh command, and where the status bar and the .ini say
// the files go.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "ProgramFixture.h"
#include "harness/QueuedEvents.h"
#include "animation/clsTimeCtrl.h"
#include "harness/GtkRoom.h"
#include "povray/clsPovRay.h"
#include "povray/clsPovRayGUI.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsAtoWXSTextCtrl.h"
#include "widgets/clsAtoiSpinCtrl.h"
#include "widgets/clsGeneralPointer.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetEX.h"

namespace {

class RenderDialogState : public ProgramTest {
protected:
    FrameMain_cls* StartWithDialog()
    {
        FrameMain_cls* frame = StartWithRenderDialog();
        frame->mpCPovRay->mCFormat.mCbPauseWhenDone.mValue = false;
        PovRayGUI_cls* gui = frame->mpCPovRay->mpCPovRayGUI;
        EXPECT_TRUE(WaitFor([gui] { return gui != nullptr && gui->IsShownOnScreen(); }, 10000));
        EXPECT_TRUE(WaitLaidOut(gui));
        return frame;
    }
    // "Close", then Pov-Ray > "Rendering preference" again.
    void CloseAndReopen(FrameMain_cls* frame)
    {
        PovRayGUI_cls* gui = frame->mpCPovRay->mpCPovRayGUI;
        Press(gui, PovRayGUI_cls::ID_CLOSE);
        EXPECT_TRUE(WaitFor([&] { return !gui->IsShown(); }, 3000));
        Menu(frame, 6069);
        EXPECT_TRUE(WaitFor([&] { return gui->IsShownOnScreen(); }, 10000));
        EXPECT_TRUE(WaitLaidOut(gui));
    }
    // The user types text into the field and ends it with the key.
    static void TypeAndConfirm(AtoWXSTextCtrl_cls* field, const wxString& text, int key)
    {
        field->SetFocus();
        field->SetValue(text);
        field->SetInsertionPointEnd();
        EXPECT_TRUE(WaitFor([field] { return HasFocusIn(field); }, 10000));
        wxUIActionSimulator sim;
        sim.Char(key);
    }
    static void SelectPage(wxNotebook* book, wxWindow* page)
    {
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPage(i) == page)
                book->SetSelection(i);
        EXPECT_TRUE(WaitLaidOut(wxGetTopLevelParent(book)));
    }
    static int DisplayHeight(wxWindow* window)
    {
        const int at = wxDisplay::GetFromWindow(window);
        return wxDisplay(at == wxNOT_FOUND ? 0u : static_cast<unsigned>(at)).GetClientArea().GetHeight();
    }
    // Every control shown on the page lies wholly within the book's frame
    // on the screen: none is cut off at the bottom.
    static void ExpectWholeInBook(wxNotebook* book, wxWindow* page, const std::string& what)
    {
        const int bottom = book->GetScreenRect().GetBottom();
        std::function<void(wxWindow*)> visit = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren()) {
                if (!child->IsShown() || child->IsTopLevel())
                    continue;
                EXPECT_LE(child->GetScreenRect().GetBottom(), bottom)
                    << what << ": " << child->GetClassInfo()->GetClassName() << " \"" << child->GetLabel() << "\"";
                visit(child);
            }
        };
        visit(page);
    }
    std::string MakeRenderer(const std::string& name, const std::string& body)
    {
        const std::string path = mDir.file(name);
        WriteFileBytes(path, "#!/bin/sh\n" + body);
        chmod(path.c_str(), 0755);
        return path;
    }
};

TEST_F(RenderDialogState, TheDialogKeepsItsHeightAcrossChoicesPagesAndOpens)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovRayGUI_cls* gui = pov->mpCPovRayGUI;
    PovRadiosity_cls& rad = pov->mCRadiosity;
    SelectPage(gui->mpCNotebookUpper, rad.mpCMNumPanel);
    // Each radiosity choice, three rounds: a choice gives the same height
    // each time it is made.
    const int types[] = {2, 0, 1};
    int first[3] = {0, 0, 0};
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 3; ++i) {
            Choose(rad.mpCMNumPanel, rad.mIdxType, types[i]);
            EXPECT_TRUE(WaitLaidOut(gui));
            const int height = gui->GetSize().y;
            if (round == 0)
                first[i] = height;
            EXPECT_EQ(height, first[i]) << "round " << round << " type " << types[i];
            EXPECT_LE(height, DisplayHeight(gui)) << "type " << types[i];
        }
    // The pages of both books: the dialog neither grows nor shrinks.
    const int height = gui->GetSize().y;
    for (wxNotebook* book : {gui->mpCNotebookUpper, gui->mpCNotebookLower})
        for (size_t i = 0; i < book->GetPageCount(); ++i) {
            book->SetSelection(i);
            EXPECT_TRUE(WaitLaidOut(gui));
            EXPECT_EQ(gui->GetSize().y, height) << "page " << i;
        }
    // Opened again and again, it keeps the height it had: a one-line field
    // laid out taller once must not ask for more at the next open.
    for (int open = 0; open < 6; ++open) {
        CloseAndReopen(frame);
        EXPECT_NEAR(gui->GetSize().y, height, 2) << "open " << open;
        EXPECT_LE(gui->GetSize().y, DisplayHeight(gui)) << "open " << open;
    }
    EXPECT_TRUE(ControlsShortOfRoom(gui).empty());

    // The advanced form, opened three times, keeps its height too.
    std::vector<int> heights;
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            heights.push_back(dialog.GetSize().y);
            return static_cast<int>(wxID_CANCEL);
        });
        for (int open = 0; open < 3; ++open) {
            Menu(frame, 6070);
            EXPECT_TRUE(WaitQueuedHandled(frame));
        }
    }
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_EQ(heights[1], heights[0]);
    EXPECT_EQ(heights[2], heights[0]);
}

TEST_F(RenderDialogState, RowsAChoiceShowsGetTheirFullHeight)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovRayGUI_cls* gui = pov->mpCPovRayGUI;
    struct Case {
        PovOptions_cls* section;
        int item;
        int value;
        const char* what;
    };
    const Case cases[] = {
        {&pov->mCFormat, pov->mCFormat.mIdxSizePreset, 0, "Output Format: Custom"},
        {&pov->mCFocalBlur, pov->mCFocalBlur.mIdxFocalBlur, 1, "Use Focal Blur"},
        {&pov->mCFormat, pov->mCFormat.mIdxSizePreset, 3, "Output Format: a preset"},
        {&pov->mCFocalBlur, pov->mCFocalBlur.mIdxFocalBlur, 0, "No Focal Blur"},
    };
    for (const Case& c : cases) {
        SelectPage(gui->mpCNotebookLower, c.section->mpCMNumPanel);
        Choose(c.section->mpCMNumPanel, c.item, c.value);
        EXPECT_TRUE(WaitLaidOut(gui));
        for (const std::string& line : ControlsShortOfRoom(gui))
            ADD_FAILURE() << c.what << ": " << line;
        ExpectWholeInBook(gui->mpCNotebookLower, c.section->mpCMNumPanel, c.what);
    }
    // Shown from the first open on, when the project brought the choice.
    pov->mCFocalBlur.mCFocalBlur.mValue = 1;
    CloseAndReopen(frame);
    SelectPage(gui->mpCNotebookLower, pov->mCFocalBlur.mpCMNumPanel);
    EXPECT_TRUE(Shown(pov->mCFocalBlur.mpCMNumPanel, pov->mCFocalBlur.mIdxLocationType));
    for (const std::string& line : ControlsShortOfRoom(gui))
        ADD_FAILURE() << "focal blur after an open: " << line;
    ExpectWholeInBook(gui->mpCNotebookLower, pov->mCFocalBlur.mpCMNumPanel, "focal blur after an open");
}

TEST_F(RenderDialogState, FileNamesConfirmedWithReturnOrTabAreKeptAfterClose)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    struct Case {
        ConfItemSTRWXGUI_cls* item;
        const char* text;
        int key;
    };
    const Case cases[] = {
        {&pov->mCAnimFile, "brainanim%04d", WXK_RETURN},
        {&pov->mCSnapFile, "brainsnap%03d", WXK_RETURN},
        {&pov->mCAnimFile, "take2_%05d", WXK_TAB},
    };
    for (const Case& c : cases) {
        TypeAndConfirm(c.item->mpText, c.text, c.key);
        EXPECT_TRUE(WaitFor([&] { return c.item->mStrValue == c.text; }, 3000)) << c.text;
        EXPECT_TRUE(pov->mpCPovRayGUI->IsShown()) << c.text;
        CloseAndReopen(frame);
        EXPECT_EQ(c.item->mStrValue, c.text);
        ASSERT_NE(c.item->mpText, nullptr);
        EXPECT_EQ(c.item->mpText->GetValue(), c.text);
    }
    // Typed and not confirmed, Close keeps the name taken last.
    pov->mCAnimFile.mpText->ChangeValue("neverconfirmed%04d");
    CloseAndReopen(frame);
    EXPECT_EQ(pov->mCAnimFile.mStrValue, "take2_%05d");
    EXPECT_EQ(pov->mCAnimFile.mpText->GetValue(), "take2_%05d");
    // An export writes under the kept names.
    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    EXPECT_TRUE(std::filesystem::exists(mDir.file("brainsnap000.pov")));
}

// A blank is part of a path or a file name: typed into the renderer's
// path, the working folder or a scene name it stays where it was typed.
// A name the scene text cannot carry (a blank in a scene name) is then
// refused with its box and set back, as any such name is.
TEST_F(RenderDialogState, ABlankTypedIntoAPathOrNameStaysInIt)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    const std::string work = mDir.file("my");
    struct Case {
        ConfItemSTRWXGUI_cls* item;
        std::string before; // set in the field, the cursor at its end
        const char* typed;  // typed by the keyboard
        const char* after;  // added after the typing
        std::string kept;   // what the setting holds after Return
        bool refused;       // told in the illegal-name box
    };
    const Case cases[] = {
        {&pov->mCWorkingDir, work, " dir", "", work + " dir", false},
        {&pov->mCPovRayPath, work, " pov", "", work + " pov", false},
        {&pov->mCSnapFile, "a", " b", "%04d", "povsnap%04d", true},
        {&pov->mCAnimFile, "a", " b", "%04d", "povanim%04d", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + c.typed + c.after);
        AtoWXSTextCtrl_cls* field = c.item->mpText;
        ASSERT_NE(field, nullptr);
        field->SetFocus();
        ASSERT_TRUE(WaitFor([field] { return HasFocusIn(field); }, 10000));
        // The focus has arrived (and selected the text) before the cursor
        // is put at the end, as a click there does.
        ASSERT_TRUE(QueuedEventsHandled());
        field->ChangeValue(wxString::FromUTF8(c.before));
        field->SetInsertionPointEnd();
        wxUIActionSimulator sim;
        sim.Text(c.typed);
        const wxString typed = wxString::FromUTF8(c.before + c.typed);
        EXPECT_TRUE(WaitFor([&] { return field->GetValue().length() == typed.length(); }, 5000));
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(field->GetValue(), typed);
        field->AppendText(c.after);
        MsgBoxRecorder boxes;
        sim.Char(WXK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return c.item->mStrValue == wxString::FromUTF8(c.kept); }, 5000))
            << c.item->mStrValue;
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(field->GetValue(), wxString::FromUTF8(c.kept));
        if (c.refused) {
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_TRUE(boxes.last().message.StartsWith("Illegal File Format. Reset to default\n" + typed + c.after))
                << boxes.last().message;
        } else {
            EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
        }
    }
}

TEST_F(RenderDialogState, TheAdvancedRowsShowTheirTips)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRayGUI_cls* gui = frame->mpCPovRay->mpCPovRayGUI;
    MultiNumericalInputs_cls* form = gui->mpCMNumAdvanced;
    ASSERT_NE(form, nullptr);
    auto rowNamed = [&](const wxString& label) {
        for (int i = 0; i <= form->GetLastVCIndex(); ++i)
            if (form->Item(i).mType == 60 && form->Item(i).mLabel == label)
                return i;
        return -1;
    };
    struct Case {
        int row;
        const char* tip;
    };
    const Case cases[] = {
        {gui->mIdxAdvGamma, "The gamma of the display and of the picture file (Display_Gamma, File_Gamma)"},
        {gui->mIdxAdvThread, "thread number and render block size."},
        {rowNamed("AA Threshold"), "Anti-aliasing threshold: a pixel that differs from its neighbours by more "
                                  "is sampled again; lower is smoother and slower"},
    };
    for (const Case& c : cases) {
        ASSERT_GE(c.row, 0) << c.tip;
        const GeneralPointer_cls& row = form->Item(c.row);
        ASSERT_NE(row.mpLabel, nullptr) << c.tip;
        EXPECT_EQ(row.mpLabel->GetToolTipText(), c.tip);
        int members = 0;
        for (int i = c.row + 1; i <= form->GetLastVCIndex(); ++i) {
            const GeneralPointer_cls& item = form->Item(i);
            if (!item.mbInRow || item.mRowIndex != c.row || form->GetPCwxWindow(i) == nullptr)
                continue;
            ++members;
            EXPECT_EQ(form->GetPCwxWindow(i)->GetToolTipText(), c.tip) << "item " << i;
        }
        EXPECT_EQ(members, 2) << c.tip;
    }
    // The tips of single items stay as they were.
    EXPECT_EQ(form->GetPCwxWindow(gui->mIdxAdvBuffer)->GetToolTipText(), "Max image buffer stored in memory.");
}

TEST_F(RenderDialogState, TheAnimationButtonsShowTheExportAndTheQueue)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovRayGUI_cls* gui = pov->mpCPovRayGUI;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mCMaxFrame.mValue = 39;
    time->mCWorkAreaMin.mValue = 0;
    time->mCWorkAreaMax.mValue = 39;
    // A renderer that runs until the test lets it end.
    const std::string gate = mDir.file("gate");
    pov->mCPovRayPath.mStrValue =
        MakeRenderer("slow", "while [ ! -e \"" + gate + "\" ]; do sleep 0.05; done\n");
    pov->UpdateItems(false);
    wxButton* exportAnim = gui->mpCButtonExportAnim;
    wxButton* renderAnim = gui->mpCButtonRenderAnim;
    const wxColour idleBack = renderAnim->GetBackgroundColour();
    const wxColour red("RED");
    const wxColour white("WHITE");
    EXPECT_EQ(exportAnim->GetLabel(), "ExportAnim");
    EXPECT_EQ(renderAnim->GetLabel(), "RenderAnim");

    // What the buttons say while the scenes are written: the dialog's own
    // timer reads them between two frames.
    struct Seen {
        wxString exportLabel, renderLabel;
        wxColour exportBack, exportFore;
    };
    std::vector<Seen> during;
    wxTimer watcher;
    watcher.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (pov->IsExportingAnim())
            during.push_back({exportAnim->GetLabel(), renderAnim->GetLabel(), exportAnim->GetBackgroundColour(),
                              exportAnim->GetForegroundColour()});
    });
    watcher.Start(5);
    MsgBoxRecorder boxes;
    // "Execute it now?", then the offer to link view 0.
    boxes.Answer(wxID_YES);
    boxes.Answer(wxID_NO);
    Press(gui, PovRayGUI_cls::ID_RENDER_ANIM);
    ASSERT_TRUE(WaitFor([&] { return pov->IsRenderAnimRunning() && pov->GetBusyRunCount() == 1; }, 60000));
    watcher.Stop();
    ASSERT_FALSE(during.empty()) << "no look at the buttons while the frames were written";
    for (const Seen& s : during) {
        EXPECT_EQ(s.exportLabel, "StopExport");
        EXPECT_EQ(s.renderLabel, "Waiting...");
        EXPECT_EQ(s.exportBack, red);
        EXPECT_EQ(s.exportFore, white);
    }

    // The queue runs: the export button is itself again, the render button
    // offers the stop.
    EXPECT_EQ(exportAnim->GetLabel(), "ExportAnim");
    EXPECT_NE(exportAnim->GetBackgroundColour(), red);
    EXPECT_EQ(renderAnim->GetLabel(), "StopAnim");
    EXPECT_EQ(renderAnim->GetBackgroundColour(), red);
    EXPECT_EQ(renderAnim->GetForegroundColour(), white);
    EXPECT_EQ(boxes.count(), 2u);

    // Pressed while the queue runs, it asks; Yes stops the queue after
    // the frame that renders, and the button is back at once.
    boxes.Answer(wxID_YES);
    Press(gui, PovRayGUI_cls::ID_RENDER_ANIM);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() == 3u; }, 5000));
    EXPECT_EQ(boxes.last().caption, "Render Anim by Pov-Ray");
    EXPECT_FALSE(pov->IsRenderAnimRunning());
    EXPECT_EQ(renderAnim->GetLabel(), "RenderAnim");
    EXPECT_EQ(renderAnim->GetBackgroundColour(), idleBack);
    EXPECT_EQ(pov->GetBusyRunCount(), 1);
    WriteFileBytes(gate, "");
    ASSERT_TRUE(WaitFor([&] { return pov->GetBusyRunCount() == 0; }, 20000));
    pov->JoinAll();
    // What the last render posted has been handled: the button stays.
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(renderAnim->GetLabel(), "RenderAnim");

    // A queue left to its end gives the button back by itself.
    time->mCWorkAreaMax.mValue = 1;
    boxes.Answer(wxID_YES);
    boxes.Answer(wxID_NO);
    Press(gui, PovRayGUI_cls::ID_RENDER_ANIM);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() == 5u; }, 5000));
    ASSERT_TRUE(WaitFor([&] { return !pov->IsRenderAnimRunning() && pov->GetBusyRunCount() == 0; }, 60000));
    pov->JoinAll();
    EXPECT_EQ(renderAnim->GetLabel(), "RenderAnim");
    EXPECT_EQ(renderAnim->GetBackgroundColour(), idleBack);
    EXPECT_EQ(exportAnim->GetLabel(), "ExportAnim");
}

TEST_F(RenderDialogState, TheStatusAndTheIniNameTheFolderTheFilesGoTo)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    // The working folder is not the folder the program started in.
    const std::string work = mDir.file("work");
    std::filesystem::create_directory(work);
    ASSERT_NE(std::filesystem::path(work), std::filesystem::current_path());
    pov->mCWorkingDir.mStrValue = wxString::FromUTF8(work);
    pov->UpdateItems(false);
    // The renderer notes the folder it runs in.
    pov->mCPovRayPath.mStrValue = MakeRenderer("note", "pwd > \"" + mDir.file("ran-in") + "\"\n");
    MsgBoxRecorder boxes;
    Menu(frame, 6073);
    pov->JoinAll();
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(boxes.count(), 0u);
    const wxString status = frame->GetStatusBar()->GetStatusText(0);
    EXPECT_TRUE(status.EndsWith("Render by Pov-Ray. Output to " + work)) << status;
    EXPECT_EQ(ReadFileBytes(mDir.file("ran-in")), work + "\n");
    const std::string rendered = ReadFileBytes(work + "/povsnap0000.ini");
    EXPECT_NE(rendered.find("\nInput_File_Name=\"" + work + "/povsnap0000.pov\"\n"), std::string::npos)
        << rendered;
    // An export's .ini stays relative: the folder may be rendered elsewhere.
    Menu(frame, 6071);
    const std::string exported = ReadFileBytes(work + "/povsnap0001.ini");
    EXPECT_NE(exported.find("\nInput_File_Name=povsnap0001.pov\n"), std::string::npos) << exported;
    // With absolute names the status says so in words.
    pov->mCFormat.mCbFileAbsolute.mValue = true;
    Menu(frame, 6073);
    pov->JoinAll();
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).EndsWith("Output to Working Directory"));
}

// A folder or a snapshot number typed into the dialog stays while the
// user types, whatever refreshes the program; left for the main window's
// view it is taken over, so a refresh (the refresh command, an import)
// shows it and the export writes there under that number. Typed and left
// by Escape it is dropped.
TEST_F(RenderDialogState, AFolderAndANumberTypedAreKeptThenTakenWhenTheFocusLeaves)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovRayGUI_cls* gui = pov->mpCPovRayGUI;
    AtoWXSTextCtrl_cls* folder = pov->mCWorkingDir.mpText;
    AtoiSpinCtrl_cls* counter = pov->mpCSnapCounterCtrl;
    ASSERT_TRUE(folder != nullptr && counter != nullptr);
    const std::string typed = mDir.file("typed");
    std::filesystem::create_directories(typed);
    const wxString before = pov->mCWorkingDir.mStrValue;
    wxUIActionSimulator sim;
    auto type = [&](wxWindow* field, const std::string& text, const std::function<wxString()>& shown) {
        gui->Raise();
        field->SetFocus();
        ASSERT_TRUE(FocusWithin(field));
        ASSERT_TRUE(QueuedEventsHandled());
        if (field == folder)
            folder->SelectAll();
        else
            counter->SetSelection(-1, -1);
        InputSeen up(wxEVT_KEY_UP);
        sim.Text(text.c_str());
        ASSERT_TRUE(up.Wait(static_cast<int>(text.size())));
        ASSERT_TRUE(WaitFor([&] { return shown() == wxString::FromUTF8(text); }, 5000)) << shown();
    };
    auto folderText = [&] { return folder->GetValue(); };
    auto counterText = [&] { return counter->GetTextValue(); };

    // While the field has the focus a refresh leaves the typing alone.
    type(folder, typed, folderText);
    Menu(frame, 6109);
    EXPECT_EQ(folder->GetValue(), wxString::FromUTF8(typed));
    EXPECT_EQ(pov->mCWorkingDir.mStrValue, before);
    type(counter, "12", counterText);
    Menu(frame, 6109);
    EXPECT_EQ(counter->GetTextValue(), "12");

    // The focus goes to the main window's view: both are taken over.
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    frame->Raise();
    view->SetFocus();
    ASSERT_TRUE(FocusWithin(view));
    EXPECT_TRUE(WaitFor([&] { return pov->mSnapCounter == 12; }, 5000)) << pov->mSnapCounter;
    EXPECT_EQ(pov->mCWorkingDir.mStrValue, wxString::FromUTF8(typed));
    MsgBoxRecorder boxes;
    Menu(frame, 6109);
    EXPECT_EQ(folder->GetValue(), wxString::FromUTF8(typed));
    EXPECT_EQ(counter->GetTextValue(), "12");
    Press(gui, PovRayGUI_cls::ID_EXPORT_SNAP);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(typed + "/povsnap0012.pov"); }, 10000));

    // Typed and left by Escape: dropped, the dialog shows what was taken.
    type(folder, mDir.file("never"), folderText);
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !gui->IsShown(); }, 5000));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(pov->mCWorkingDir.mStrValue, wxString::FromUTF8(typed));
    Menu(frame, 6069);
    ASSERT_TRUE(WaitFor([&] { return gui->IsShownOnScreen(); }, 10000));
    EXPECT_EQ(folder->GetValue(), wxString::FromUTF8(typed));
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
}

TEST_F(RenderDialogState, TheRefreshCommandShowsSettingsChangedBehindTheDialog)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    MultiNumericalInputsPanel_cls* form = pov->mCFormat.mpCMNumPanel;
    int widthItem = -1;
    for (int i = 0; i <= form->GetLastVCIndex(); ++i)
        if (form->Item(i).mpVariable == &pov->mCWidth.mValue)
            widthItem = i;
    ASSERT_GE(widthItem, 0);
    const wxString newDir = wxString::FromUTF8(mDir.file("elsewhere"));
    pov->mCWidth.mValue = 321;
    pov->mCWorkingDir.mStrValue = newDir;
    Menu(frame, 6109);
    EXPECT_EQ(form->Item(widthItem).GetValueInt(), 321);
    EXPECT_EQ(pov->mCWorkingDir.mpText->GetValue(), newDir);
}

} // namespace
