// The panel rows of the kinds "Text" and "PlugIn" as the primitive's panel
// appends them: the plug-in choices and "Plugin Help", the multi-line
// "Text" field that keeps typed blanks and tabs with "Editor", the font
// row with "Font".
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "harness/GuiTest.h"
#include "harness/QueuedEvents.h"
#include "harness/TestSupport.h"
#include "primitives/PrimitiveTestSupport.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

class PanelRowsTest : public GuiTest {};

// The choices of a list control of the form.
std::vector<wxString> RowChoices(wxWindow* control)
{
    std::vector<wxString> out;
    if (auto* items = dynamic_cast<wxItemContainerImmutable*>(control))
        for (unsigned i = 0; i < items->GetCount(); ++i)
            out.push_back(items->GetString(i));
    return out;
}

} // namespace

TEST_F(PanelRowsTest, PluginAndTextRowsWithTheirButtons)
{
    TestPrimitive primitive(PovObjectData_cls::kText);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "rows");
    MultiNumericalInputsPanel_cls* form = nullptr;
    form = new MultiNumericalInputsPanel_cls(&form, frame);
    int treeRow = -1, help = -1, editor = -1, font = -1;
    const int pluginRow = primitive.item->AddPluginPanelRows(form, &treeRow, &help);
    const int textRow = primitive.item->AddTextPanelRow(form, &editor);
    const int fontRow = primitive.item->AddFontPanelRow(form, &font);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    frame->SetSizer(sizer);
    form->FinishSetting(sizer, true);
    frame->Show();
    frame->Layout();
    EXPECT_TRUE(WaitLaidOut(frame));

    EXPECT_EQ(RowChoices(form->GetPCwxWindow(pluginRow + 1)), std::vector<wxString>{"TOMTREE.inc"});
    EXPECT_EQ(form->GetPCwxWindow(help)->GetLabel(), "Plugin Help");
    EXPECT_EQ(RowChoices(form->GetPCwxWindow(treeRow + 1)), (std::vector<wxString>{"Birch", "Olive", "Palm"}));
    EXPECT_EQ(RowChoices(form->GetPCwxWindow(treeRow + 2)), (std::vector<wxString>{"Low Quality", "High Quality"}));
    EXPECT_EQ(form->GetPCwxWindow(editor)->GetLabel(), "Editor");
    EXPECT_EQ(form->GetPCwxWindow(font)->GetLabel(), "Font");
    auto* fontField = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(fontRow + 1));
    ASSERT_NE(fontField, nullptr);
    EXPECT_EQ(fontField->GetValue(), "Arial 24");

    auto* text = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(textRow + 1));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsMultiLine());
    EXPECT_EQ(text->GetValue(), "Text");
    // The field selects its text when the toolkit's focus reaches it, which
    // comes after wx already names it focused.
    bool focused = false;
    text->Bind(wxEVT_SET_FOCUS, [&focused](wxFocusEvent& event) {
        focused = true;
        event.Skip();
    });
    text->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return focused && wxWindow::FindFocus() == text; }, 10000));
    text->SetInsertionPointEnd();
    wxUIActionSimulator sim;
    sim.Char(' ');
    sim.Char(WXK_TAB);
    sim.Char('x');
    EXPECT_TRUE(WaitFor([&] { return text->GetValue() == "Text \tx"; }, 2000)) << text->GetValue();
}
