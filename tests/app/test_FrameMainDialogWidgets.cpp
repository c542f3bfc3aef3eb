// Dialogs and widgets of the running program, opened as a user opens them:
// the text primitive's editor with its script files, the hot-spot dialog's
// forms, the tree dialog's "Critical Factor" slider, the custom colour
// dialog's "+" on a full list and the icon selector rows of the custom
// colour, light and hot-spot dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/slider.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "ProgramFixture.h"
#include "harness/QueuedEvents.h"
#include "app/clsMain.h"
#include "base/clsUndoManager.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsHotSpots.h"
#include "boxtree/clsTreeBoxRule.h"
#include "boxtree/clsTreeBoxRuleGUI.h"
#include "filters/clsFilterCtrl.h"
#include "harness/InputWatch.h"
#include "preview/clsCustomColor.h"
#include "preview/clsCustomColorGUI.h"
#include "primitives/clsLightSRC.h"
#include "primitives/clsLightSRCGUI.h"
#include "primitives/clsPovObject.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsIconSelector.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsTextEntryDialogEX.h"
#include "widgets/clsWidgetEX.h"

namespace {

namespace fs = std::filesystem;

class FrameMainDialogWidgets : public ProgramTest {
protected:
    // A click on a control of a form or a panel, as the toolkit reports it.
    static void Click(wxWindow* control)
    {
        ASSERT_NE(control, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, control->GetId());
        click.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(click);
    }
    // The text primitive the user adds from the Primitive menu.
    PovObject_cls* AddTextPrimitive(FrameMain_cls* frame)
    {
        Menu(frame, 6061);
        FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
        if (chain->GetItemCount() == 0)
            return nullptr;
        return dynamic_cast<PovObject_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    }
    // The three dialogs whose items are chosen in an icon selector, opened
    // by their menu items.
    struct ListDialog {
        int menu;
        const char* name;
        std::function<MultiParametersGUI_cls*()> gui;
    };
    std::vector<ListDialog> ListDialogs()
    {
        return {
            {6094, "custom colour", [this] { return mpMain->mpCCustomColor->mpCGUI; }},
            {6095, "light", [this] { return mpMain->mpCLightSRC->mpCLightSRCGUI; }},
            {6097, "hot spots", [] { return DrawingBlock_cls::msCHotSpot.GetPGUI(); }},
        };
    }
    // A list dialog opened by its menu item and raised, with the controls of
    // its selector row; a part that is missing is null.
    struct OpenedList {
        MultiParametersGUI_cls* gui = nullptr;
        MultiNumericalInputsPanel_cls* form = nullptr;
        IconSelector_cls* selector = nullptr;
        const int* active = nullptr;
        wxWindow* plus = nullptr;
        wxWindow* minus = nullptr;
        bool complete() const { return gui && form && selector && active && plus && minus; }
    };
    OpenedList OpenListDialog(FrameMain_cls* frame, const ListDialog& dialog)
    {
        OpenedList list;
        Menu(frame, dialog.menu);
        list.gui = dialog.gui();
        if (list.gui == nullptr)
            return list;
        MultiParametersGUI_cls* gui = list.gui;
        EXPECT_TRUE(WaitFor([gui] { return gui->IsShownOnScreen(); }, 10000));
        gui->Raise();
        EXPECT_TRUE(WaitLaidOut(gui));
        list.form = gui->mpCMNumMain;
        if (list.form == nullptr)
            return list;
        list.selector = dynamic_cast<IconSelector_cls*>(list.form->GetPCwxWindow(gui->mSelectorIndex));
        list.active = static_cast<const int*>(list.form->Item(gui->mSelectorIndex).mpVariable);
        list.plus = list.form->GetPCwxWindow(gui->mAddButtonIndex);
        list.minus = list.form->GetPCwxWindow(gui->mRemoveButtonIndex);
        return list;
    }
    static std::string Lines(int n)
    {
        std::string text;
        for (int i = 1; i <= n; ++i)
            text += "line " + std::to_string(i) + "\n";
        return text;
    }
};

} // namespace

// The text primitive's "Editor" shows Open and Save: Open reads a script
// chosen in "Select Text Script", Save writes the text, the remembered
// script file follows both, and the editor is as high as its text asks
// with the file row.
TEST_F(FrameMainDialogWidgets, TheTextEditorOpensAndSavesScriptsAndRemembersTheLastOne)
{
    FrameMain_cls* frame = Start();
    fs::create_directories(mDir.file("scripts"));
    const std::string script = mDir.file("scripts/caption.txt");
    WriteFileBytes(script, Lines(30));
    PovObject_cls* text = AddTextPrimitive(frame);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetKind(), PovObjectData_cls::kText);
    wxWindow* editorButton = text->GetPFilterGUI()->mpCCustomD;
    ASSERT_NE(editorButton, nullptr);
    EXPECT_EQ(editorButton->GetLabel(), "Editor");
    const wxString shortText = text->GetPCData()->mCStr.mStrValue;
    ASSERT_EQ(shortText.Freq('\n'), 0u) << shortText;

    struct Seen {
        wxSize size;
        bool openShown = false, saveShown = false;
        wxString fileMessage, fileWildcard, fileDirectory;
        long fileStyle = 0;
        int files = 0;
    };
    // Opens the editor by its button; in it the user presses fileButton
    // and picks path (empty: no file button), then leaves with exit.
    auto useEditor = [&](int fileButton, const std::string& path, int exit) {
        Seen seen;
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(&dialog)) {
                ++seen.files;
                seen.fileMessage = files->GetMessage();
                seen.fileWildcard = files->GetWildcard();
                seen.fileDirectory = files->GetDirectory();
                seen.fileStyle = files->GetWindowStyle();
                files->SetPath(wxString::FromUTF8(path));
                return static_cast<int>(wxID_OK);
            }
            auto* editor = dynamic_cast<TextEntryDialogEX_cls*>(&dialog);
            EXPECT_NE(editor, nullptr) << dialog.GetTitle();
            if (editor == nullptr)
                return static_cast<int>(wxID_CANCEL);
            seen.size = editor->GetSize();
            wxWindow* open = editor->FindWindow(TextEntryDialogEX_cls::ID_OPEN);
            wxWindow* save = editor->FindWindow(TextEntryDialogEX_cls::ID_SAVE);
            seen.openShown = open != nullptr && open->IsShown() && open->GetLabel() == "Open";
            seen.saveShown = save != nullptr && save->IsShown() && save->GetLabel() == "Save";
            if (fileButton != 0)
                Click(editor->FindWindow(fileButton));
            return exit;
        });
        Click(editorButton);
        // The form passes the click on as the panel's command, queued.
        EXPECT_TRUE(WaitFor([&] { return user.count() == (fileButton != 0 ? 2 : 1); }, 5000)) << user.count();
        return seen;
    };

    // Open: the script becomes the text; OK gives it to the primitive.
    Seen first = useEditor(TextEntryDialogEX_cls::ID_OPEN, script, wxID_OK);
    EXPECT_TRUE(first.openShown);
    EXPECT_TRUE(first.saveShown);
    EXPECT_EQ(first.size, wxSize(520, 420)) << "one line with the file row";
    EXPECT_EQ(first.fileMessage, "Select Text Script");
    EXPECT_EQ(first.fileWildcard, "Script (*.txt)|*.txt;*.TXT");
    EXPECT_EQ(text->GetPCData()->mCStr.mStrValue, wxString::FromUTF8(Lines(30)).Trim(true));
    EXPECT_EQ(frame->mCLastOpenedFileTXT.mStrValue, wxString::FromUTF8(script));

    // Save: the dialog starts at the remembered script; the text is written
    // without its trailing line break; Cancel keeps the primitive's text.
    const std::string copy = mDir.file("scripts/copy.txt");
    Seen second = useEditor(TextEntryDialogEX_cls::ID_SAVE, copy, wxID_CANCEL);
    EXPECT_EQ(second.size, wxSize(520, 660)) << "29 line breaks with the file row";
    EXPECT_EQ(second.fileMessage, "Select Text Script");
    EXPECT_NE(second.fileStyle & wxFD_SAVE, 0);
    EXPECT_NE(second.fileStyle & wxFD_OVERWRITE_PROMPT, 0);
    EXPECT_EQ(second.fileDirectory, wxString::FromUTF8(mDir.file("scripts")));
    EXPECT_EQ(ReadFileBytes(copy), Lines(30).substr(0, Lines(30).size() - 1));
    EXPECT_EQ(frame->mCLastOpenedFileTXT.mStrValue, wxString::FromUTF8(copy));
    EXPECT_EQ(text->GetPCData()->mCStr.mStrValue, wxString::FromUTF8(Lines(30)).Trim(true));

    // Cancelled file dialogs change nothing.
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            if (dynamic_cast<wxFileDialog*>(&dialog) != nullptr)
                return static_cast<int>(wxID_CANCEL);
            Click(dialog.FindWindow(TextEntryDialogEX_cls::ID_OPEN));
            Click(dialog.FindWindow(TextEntryDialogEX_cls::ID_SAVE));
            return static_cast<int>(wxID_OK);
        });
        Click(editorButton);
        EXPECT_TRUE(WaitFor([&] { return user.count() == 3; }, 5000)) << user.count();
    }
    EXPECT_EQ(frame->mCLastOpenedFileTXT.mStrValue, wxString::FromUTF8(copy));
    EXPECT_EQ(text->GetPCData()->mCStr.mStrValue, wxString::FromUTF8(Lines(30)).Trim(true));
}

// The hot-spot dialog: its selector form is as wide as its padding of 220
// asks, and the point form names a bound point's fields in whole words.
TEST_F(FrameMainDialogWidgets, TheHotSpotFormsKeepTheirWidthAndShowWholeNames)
{
    FrameMain_cls* frame = Start();
    HotSpots_cls& spots = DrawingBlock_cls::msCHotSpot;
    Menu(frame, 6077);
    HotSpotGUI_cls* gui = spots.GetPGUI();
    ASSERT_NE(gui, nullptr);
    ASSERT_TRUE(WaitFor([&] { return gui->GetItemNum() == 1u; }, 3000));
    Menu(frame, 6097);
    ASSERT_TRUE(WaitFor([&] { return gui->IsShownOnScreen(); }, 10000));
    EXPECT_TRUE(WaitLaidOut(gui));

    // The selector row (choice, "+" and "-") is narrower than the padding:
    // the padding decides the form's width.
    MultiNumericalInputsPanel_cls* selector = gui->mpCMNumMain;
    ASSERT_NE(selector, nullptr);
    ASSERT_NE(selector->GetSizer(), nullptr);
    wxSizer* row = selector->Item(gui->mSelectorIndex - 1).mpCRowSizer;
    ASSERT_NE(row, nullptr);
    EXPECT_LT(row->GetMinSize().GetWidth(), 220);
    EXPECT_EQ(selector->GetSizer()->GetMinSize().GetWidth(), 220);

    MultiNumericalInputsPanel_cls* values = gui->mpCMNumParam;
    ASSERT_NE(values, nullptr);
    const char* names[5] = {"x", "y", "z", "scale", "strength"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        wxStaticText* label = values->Item(i).mpLabel;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetLabel(), names[i]);
        EXPECT_TRUE(label->IsShownOnScreen());
        EXPECT_GE(label->GetSize().GetWidth(), label->GetTextExtent(names[i]).GetWidth());
        // The field beside it starts after the whole name.
        wxWindow* field = values->GetPCwxWindow(i);
        ASSERT_NE(field, nullptr);
        EXPECT_GE(field->GetPosition().x, label->GetPosition().x + label->GetTextExtent(names[i]).GetWidth());
    }
}

// The tree dialog's "Critical Factor" slider has a track the mouse can use:
// it takes the room of its row beside its number field.
TEST_F(FrameMainDialogWidgets, TheCriticalFactorSliderHasAUsableTrack)
{
    FrameMain_cls* frame = Start();
    TreeBoxRule_cls* rules = mpMain->mpCTreeBoxRule;
    ASSERT_NE(rules, nullptr);
    ASSERT_NE(rules->GetTreeType(), TreeBoxRule_cls::TREE_NESTED);
    Menu(frame, 6096);
    ASSERT_NE(rules->mpCGUI, nullptr);
    auto* gui = static_cast<TreeBoxRuleGUI_cls*>(rules->mpCGUI);
    ASSERT_TRUE(WaitFor([&] { return gui->IsShownOnScreen(); }, 10000));
    EXPECT_TRUE(WaitLaidOut(gui));
    MultiNumericalInputsPanel_cls* form = TreeBoxRuleGUI_cls::mpCMNumRuleB;
    ASSERT_NE(form, nullptr);
    wxWindow* slider = form->GetPCwxWindow(gui->mCritRow + 1);
    wxWindow* field = form->GetPCwxWindow(gui->mCritRow + 2);
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(field, nullptr);
    auto* track = dynamic_cast<wxSlider*>(slider);
    EXPECT_TRUE(slider->IsShownOnScreen());
    EXPECT_GE(slider->GetSize().GetWidth(), 120);
    // Nothing of the slider lies under its field.
    EXPECT_LE(slider->GetPosition().x + slider->GetSize().GetWidth(), field->GetPosition().x);

    // The knob follows the pointer along the track: dragged a quarter and
    // three quarters along, the factor (0 to 3) is about there.
    gui->Raise();
    EXPECT_TRUE(WaitQueuedHandled(gui));
    wxUIActionSimulator sim;
    auto pointAt = [&](double fraction) {
        return slider->ClientToScreen(wxPoint(static_cast<int>(slider->GetClientSize().x * fraction),
                                              slider->GetClientSize().y / 2));
    };
    auto glide = [&](double from, double to) {
        for (int i = 1; i <= 12; ++i) {
            const wxPoint at = pointAt(from + (to - from) * i / 12);
            sim.MouseMove(at);
            EXPECT_TRUE(WaitFor([&] { return wxGetMousePosition() == at; }, 10000));
            EXPECT_TRUE(WaitQueuedHandled(gui));
        }
    };
    for (double fraction : {0.25, 0.75}) {
        SCOPED_TRACE(fraction);
        const wxPoint middle = pointAt(0.5);
        sim.MouseMove(middle);
        EXPECT_TRUE(WaitFor([&] { return wxGetMousePosition() == middle; }, 10000));
        EXPECT_TRUE(WaitQueuedHandled(gui));
        sim.MouseDown();
        EXPECT_TRUE(WaitFor([] { return wxGetMouseState().LeftIsDown(); }, 10000));
        EXPECT_TRUE(WaitQueuedHandled(gui));
        glide(0.5, fraction);
        // The knob has come under the pointer before the button goes up.
        if (track != nullptr)
            EXPECT_TRUE(WaitFor([&] {
                const double along = static_cast<double>(track->GetValue() - track->GetMin()) /
                                     std::max(1, track->GetMax() - track->GetMin());
                return std::fabs(along - fraction) < 0.1;
            }, 10000)) << track->GetValue();
        sim.MouseUp();
        EXPECT_TRUE(WaitFor([&] { return std::fabs(rules->mCCritScale.mValue - 3.0 * fraction) < 0.3; }, 2000))
            << rules->mCCritScale.mValue;
    }
}

// "+" in the custom colour dialog adds a red-to-yellow curve up to the 64th;
// on a full list it changes no curve, the active one included, and records
// no step.
TEST_F(FrameMainDialogWidgets, PlusOnAFullCustomColourListChangesNoCurve)
{
    FrameMain_cls* frame = Start();
    CustomColor_cls* curves = mpMain->mpCCustomColor;
    ASSERT_NE(curves, nullptr);
    Menu(frame, 6094);
    CustomColorGUI_cls* gui = curves->mpCGUI;
    ASSERT_NE(gui, nullptr);
    ASSERT_TRUE(WaitFor([gui] { return gui->IsShownOnScreen(); }, 10000));
    // 63 curves of one blue key each, as a project read puts them in.
    while (curves->GetItemNum() < MultiParameters_cls::kMaxItem - 1) {
        ASSERT_TRUE(curves->AddItemProc(nullptr, curves->GetItemNum()));
        const double blue[4] = {0.0, 0.0, 1.0, 1.0};
        curves->mVCParameters.back().ExecCommandSetKey(0.5, blue, KeyFrame_cls::INTERP_HERMITE_AUTO, nullptr,
                                                       nullptr);
    }
    curves->mActiveItem = 5;
    gui->UpdateValues(false);
    GCUndoList.Clear();
    wxWindow* plus = gui->mpCMNumMain->GetPCwxWindow(gui->mAddButtonIndex);
    ASSERT_NE(plus, nullptr);
    ASSERT_TRUE(WaitFor([plus] { return plus->IsShownOnScreen(); }, 5000));
    auto click = [plus] {
        wxUIActionSimulator sim;
        InputWatch input;
        const wxSize size = plus->GetClientSize();
        EXPECT_TRUE(input.MoveTo(sim, plus->ClientToScreen(wxPoint(size.x / 2, size.y / 2))));
        EXPECT_TRUE(input.Click(sim));
        EXPECT_TRUE(QueuedEventsHandled());
    };

    // The 64th is made as ever.
    click();
    ASSERT_EQ(curves->GetItemNum(), MultiParameters_cls::kMaxItem);
    const Parameters_cls& made = curves->mVCParameters.back();
    ASSERT_EQ(made.GetKeyNumber(), 2u);
    EXPECT_DOUBLE_EQ(made.mVCKeyFrame[1].mpValue[1], 1.0) << "yellow at 1";
    EXPECT_EQ(curves->mActiveItem, static_cast<int>(MultiParameters_cls::kMaxItem) - 1);
    const size_t steps = GCUndoList.GetSize();
    const size_t current = GCUndoList.GetCurrent();

    // The 65th is not, and nothing else changes.
    for (int active : {63, 5}) {
        curves->mActiveItem = active;
        gui->UpdateValues(false);
        std::vector<std::string> before;
        for (Parameters_cls& curve : curves->mVCParameters)
            before.push_back(curve.Serialize().utf8_string());
        click();
        EXPECT_EQ(curves->GetItemNum(), MultiParameters_cls::kMaxItem);
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(curves->mVCParameters[i].Serialize().utf8_string(), before[i])
                << "curve " << i << ", active " << active;
        EXPECT_EQ(curves->mActiveItem, active);
        EXPECT_EQ(GCUndoList.GetSize(), steps) << "active " << active;
        EXPECT_EQ(GCUndoList.GetCurrent(), current) << "active " << active;
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    }
}

// The selector row of the custom colour, light and hot-spot dialogs: "+" and
// "-" keep the narrow width the row gives them (24 pixels, or what GTK needs
// for the sign when that is more), so with five items the selector shows
// all five cells and its counter, and a real click on the fifth cell chooses
// the fifth item instead of landing on "+".
TEST_F(FrameMainDialogWidgets, TheSelectorRowShowsEveryCellAndItsCounter)
{
    FrameMain_cls* frame = Start();
    HotSpots_cls& spots = DrawingBlock_cls::msCHotSpot;
    Menu(frame, 6077);
    ASSERT_NE(spots.GetPGUI(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return spots.GetPGUI()->GetItemNum() == 1u; }, 3000));
    for (const ListDialog& dialog : ListDialogs()) {
        SCOPED_TRACE(dialog.name);
        const OpenedList list = OpenListDialog(frame, dialog);
        ASSERT_TRUE(list.complete());
        MultiParametersGUI_cls* gui = list.gui;
        MultiNumericalInputsPanel_cls* form = list.form;
        IconSelector_cls* selector = list.selector;
        const int* active = list.active;
        wxWindow* plus = list.plus;
        wxWindow* minus = list.minus;
        wxUIActionSimulator sim;
        InputWatch input;
        auto clickAt = [&](wxWindow* window, const wxPoint& at) {
            EXPECT_TRUE(input.MoveTo(sim, window->ClientToScreen(at)));
            EXPECT_TRUE(input.Click(sim));
            EXPECT_TRUE(QueuedEventsHandled());
        };
        for (int guard = 0; selector->mCount < 5 && guard < 5; ++guard)
            clickAt(plus, wxPoint(plus->GetClientSize().x / 2, plus->GetClientSize().y / 2));
        ASSERT_EQ(selector->mCount, 5);
        EXPECT_TRUE(WaitLaidOut(gui));

        // The signs' buttons are as narrow as GTK lets them be.
        for (wxWindow* button : {plus, minus}) {
            auto* sign = dynamic_cast<wxButton*>(button);
            ASSERT_NE(sign, nullptr);
            wxButton fit(form, wxID_ANY, sign->GetLabel(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
            const int least = std::max(24, fit.GetBestSize().GetWidth());
            fit.Hide();
            EXPECT_EQ(button->GetSize().GetWidth(), least) << "\"" << sign->GetLabel() << "\"";
        }
        // The strip of five cells and the counter "n/5" are in the selector.
        EXPECT_GE(selector->GetClientSize().GetWidth(), 5 * 20 + 4 + selector->GetTextExtent("4/5").GetWidth())
            << "selector " << selector->GetClientSize().GetWidth() << " px wide";
        EXPECT_LE(selector->GetPosition().x + selector->GetSize().GetWidth(), plus->GetPosition().x);

        // The user chooses the first, then the fifth item.
        const int middle = selector->GetClientSize().y / 2;
        clickAt(selector, wxPoint(10, middle));
        EXPECT_EQ(*active, 0);
        clickAt(selector, wxPoint(4 * 20 + 10, middle));
        EXPECT_EQ(*active, 4) << "the fifth cell chooses the fifth item";
        EXPECT_EQ(selector->mSelected, 4);
        EXPECT_EQ(selector->mCount, 5) << "no item was added";
        gui->Hide();
        EXPECT_TRUE(WaitQueuedHandled(frame));
    }
}

// A list longer than the selector's width (up to 64 items) is shown in rows
// of cells with room for the counter: every cell lies inside the selector,
// and a real click on a cell of any row chooses its item instead of landing
// on "+" or "-".
TEST_F(FrameMainDialogWidgets, ALongListIsShownInRowsAndEveryCellChoosesItsItem)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6077);
    ASSERT_NE(DrawingBlock_cls::msCHotSpot.GetPGUI(), nullptr);
    const int kItems = 23;
    for (const ListDialog& dialog : ListDialogs()) {
        SCOPED_TRACE(dialog.name);
        const OpenedList list = OpenListDialog(frame, dialog);
        ASSERT_TRUE(list.complete());
        MultiParametersGUI_cls* gui = list.gui;
        IconSelector_cls* selector = list.selector;
        const int* active = list.active;
        wxWindow* plus = list.plus;
        for (int guard = 0; selector->mCount < kItems && guard < kItems; ++guard) {
            Click(plus);
            ASSERT_TRUE(QueuedEventsHandled());
        }
        ASSERT_EQ(selector->mCount, kItems);
        // The dialog is laid out anew after the list grew; a click waits
        // until the selector stands still on the screen.
        auto settle = [&] {
            wxRect seen;
            for (int guard = 0; guard < 100 && seen != selector->GetScreenRect(); ++guard) {
                seen = selector->GetScreenRect();
                EXPECT_TRUE(QueuedEventsHandled());
                EXPECT_TRUE(WaitLaidOut(gui));
            }
            EXPECT_EQ(seen, selector->GetScreenRect());
        };
        settle();
        ASSERT_GT(selector->mHeight, -1) << "the selector was painted";
        EXPECT_GT(selector->Rows(), 1);
        EXPECT_LT(selector->CellsPerRow(), kItems);
        const wxSize client = selector->GetClientSize();
        for (int cell = 0; cell < kItems; ++cell) {
            const wxRect rect = selector->GetCellRect(cell);
            EXPECT_TRUE(wxRect(client).Contains(rect)) << "cell " << cell << " in " << client.x << "x" << client.y;
        }
        EXPECT_LE(selector->GetPosition().x + selector->GetSize().GetWidth(), plus->GetPosition().x);

        MsgBoxRecorder boxes;
        wxUIActionSimulator sim;
        InputWatch input;
        // Where the selector saw the press, in its own coordinates.
        wxPoint pressed(-1, -1);
        auto seePress = [&](wxMouseEvent& event) {
            pressed = event.GetPosition();
            event.Skip();
        };
        selector->Bind(wxEVT_LEFT_DOWN, seePress);
        for (int cell : {kItems - 1, selector->CellsPerRow(), 0}) {
            SCOPED_TRACE(cell);
            settle();
            const wxPoint at = selector->GetCellRect(cell).GetPosition() + wxPoint(10, 10);
            EXPECT_TRUE(input.MoveTo(sim, selector->ClientToScreen(at)));
            settle();
            EXPECT_TRUE(input.MoveTo(sim, selector->ClientToScreen(at)));
            EXPECT_TRUE(input.Click(sim));
            EXPECT_TRUE(QueuedEventsHandled());
            EXPECT_TRUE(WaitFor([&] { return *active == cell; }, 5000))
                << "active " << *active << ", pressed at " << pressed.x << "," << pressed.y << ", aimed at " << at.x
                << "," << at.y;
            EXPECT_EQ(selector->mSelected, cell);
        }
        selector->Unbind(wxEVT_LEFT_DOWN, seePress);
        EXPECT_EQ(selector->mCount, kItems) << "no item was added";
        EXPECT_TRUE(boxes.shown().empty()) << "a click asked " << (boxes.shown().empty() ? "" : boxes.shown()[0].message.utf8_string());
        gui->Hide();
        EXPECT_TRUE(WaitQueuedHandled(frame));
    }
}
