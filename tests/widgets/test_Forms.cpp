// The form builder: one form that declares every item type over real
// variables, the default button rows, the marks of unassigned edits, the
// hooks, the tab ring across forms, and the typed access of single items.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textentry.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "harness/GuiTest.h"
#include "harness/ScreenGrab.h"
#include "harness/TestSupport.h"
#include "widgets/clsAtoWXSTextCtrl.h"
#include "widgets/clsAtoWXSTextPathCtrl.h"
#include "widgets/clsAtofTextCtrl.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsAtoiSpinCtrl.h"
#include "widgets/clsAtoiTextCtrl.h"
#include "widgets/clsDualSlider.h"
#include "widgets/clsIconSelector.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsSliderInt.h"
#include "widgets/clsWidgetEX.h"

namespace {
// What the hooks saw, in order.
struct HookCall {
    int kind;
    int index;          // kind 8: the item index; else -1
    const void* detail; // the detail pointer as passed
};
std::vector<HookCall> gHookCalls;

template <int Kind>
void RecordHook(void*, void* detail)
{
    HookCall call{Kind, -1, detail};
    if (Kind == 8)
        call.index = *static_cast<int*>(detail);
    gHookCalls.push_back(call);
}

void RegisterRecorders(MultiNumericalInputsBase_cls& form)
{
    form.SetFuncHook(&RecordHook<0>, 0, -1, nullptr);
    form.SetFuncHook(&RecordHook<2>, 2, -1, nullptr);
    form.SetFuncHook(&RecordHook<4>, 4, -1, nullptr);
    form.SetFuncHook(&RecordHook<5>, 5, -1, nullptr);
    form.SetFuncHook(&RecordHook<6>, 6, -1, nullptr);
    form.SetFuncHook(&RecordHook<7>, 7, -1, nullptr);
    form.SetFuncHook(&RecordHook<8>, 8, -1, nullptr);
}

std::vector<int> Kinds()
{
    std::vector<int> kinds;
    for (const HookCall& c : gHookCalls)
        kinds.push_back(c.kind);
    return kinds;
}

// The owner's variables, one per item type.
struct Values {
    int i1 = 3;
    float f2 = 1.5f;
    double d3 = 2.25;
    bool b4 = false;
    int i5 = 4;
    int list6 = 11;
    int slider7 = 5;
    float slider8 = 0.5f;
    double slider9 = 0.25;
    wxString static10 = "shown";
    int spin11 = 7;
    int spin12 = 8;
    wxString text13 = "text";
    wxString path14 = "/tmp/file.txt";
    double dual16[2] = {0.2, 0.6};
    int icon17 = 1;
    bool rowCheck = true;
};

wxString gChoices[3] = {"ten", "eleven", "twelve"};

class FormTest : public GuiTest {
protected:
    void SetUp() override
    {
        gHookCalls.clear();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(0, 0), wxSize(500, 400));
        mpFrame->Show();
        for (int k = 0; k < 3; ++k)
            mIcons.push_back(wxIcon(wxArtProvider::GetIcon(wxART_INFORMATION, wxART_OTHER, wxSize(16, 16))));
    }

    // A form dialog that declares every type code over mValues. Item indices
    // are kept in the members below.
    MultiNumericalInputs_cls* MakeEveryTypeForm(int buttonType)
    {
        wxDialogEXKey::InitializeMNumDLG(&mpForm, mpFrame, "Every type", buttonType);
        MultiNumericalInputs_cls& f = *mpForm;
        Values& v = mValues;
        mIdx[1] = f.CombinePointer(1, &v.i1, "int");
        f.SetRange(0, 100);
        mIdx[2] = f.CombinePointer(2, &v.f2, "float");
        mIdx[3] = f.CombinePointer(3, &v.d3, "double");
        mIdx[4] = f.CombinePointer(4, &v.b4, "bool");
        mIdx[5] = f.CombinePointer(5, &v.i5, "int 5");
        mIdx[6] = f.CombinePointer(6, &v.list6, "list", true, 3, gChoices, 11, 10);
        mIdx[7] = f.CombinePointer(7, &v.slider7, "slider");
        f.SetRange(0, 10);
        mIdx[8] = f.CombinePointer(8, &v.slider8, "fslider");
        f.SetRange(0, 200, -1, 100);
        mIdx[9] = f.CombinePointer(9, &v.slider9, "dslider");
        f.SetRange(0, 100, -1, 100);
        mIdx[10] = f.CombinePointer(10, &v.static10, "static");
        mIdx[11] = f.CombinePointer(11, &v.spin11, "spin");
        f.SetRange(0, 50);
        mIdx[12] = f.CombinePointer(12, &v.spin12, "spin 12");
        f.SetRange(0, 50);
        mIdx[13] = f.CombinePointer(13, &v.text13, "string");
        mIdx[14] = f.CombinePointer(14, &v.path14, "path");
        mpPanel15 = new wxPanel(mpForm, wxID_ANY, wxDefaultPosition, wxSize(30, 10));
        mIdx[15] = f.CombinePointer(15, static_cast<wxWindow*>(mpPanel15), "panel");
        mIdx[16] = f.CombinePointer(16, v.dual16, "dual");
        f.SetRange(0, 100, -1, 100);
        mIdx[17] = f.CombinePointer(17, &v.icon17, "icons");
        f.GetPLastVCPointer()->mpVIcon = &mIcons;
        f.SetRange(0, 3);
        mIdx[19] = f.CombinePointer(19, nullptr, "");
        mIdx[20] = f.CombinePointerButton(6103, "Refresh");
        mIdx[50] = f.CombinePointerButton(-1, "Light", true, true);
        mIdx[60] = f.CombinePointerSizer(1, "row");
        mIdx[61] = f.CombinePointer(4, &v.rowCheck, "in row");
        RegisterRecorders(f);
        return mpForm;
    }

    template <class T>
    T* Control(int type)
    {
        T* control = dynamic_cast<T*>(mpForm->GetPCwxWindow(mIdx[type]));
        EXPECT_NE(control, nullptr) << "type " << type;
        return control;
    }

    // Until the form is on the screen and every event queued so far for it
    // and its owner has been handled.
    bool Settle(wxWindow* form) { return WaitUntilDrawn(form) && Drain(form); }
    bool Drain(wxWindow* form) { return WaitForQueuedEvents(form) && WaitForQueuedEvents(mpFrame); }

    // Clicks a button of the form the way the toolkit reports it.
    static void Click(wxWindow* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    wxFrame* mpFrame = nullptr;
    MultiNumericalInputs_cls* mpForm = nullptr;
    wxPanel* mpPanel15 = nullptr;
    Values mValues;
    std::vector<wxIcon> mIcons;
    std::map<int, int> mIdx;
};
} // namespace

TEST_F(FormTest, EveryTypeShowsItsVariableAndOKAssignsTheEdits)
{
    MakeEveryTypeForm(2);
    EXPECT_EQ(mpForm->FinishSettingDLG(true, false, true), 0);
    ASSERT_TRUE(Settle(mpForm));

    EXPECT_EQ(Control<AtoiTextCtrl_cls>(1)->GetValue(), "3");
    EXPECT_EQ(Control<AtofTextCtrl_cls>(2)->GetValue(), "1.5");
    EXPECT_EQ(Control<AtofTextCtrl_cls>(3)->GetValue(), "2.25");
    EXPECT_FALSE(Control<wxCheckBoxEX>(4)->GetValue());
    EXPECT_EQ(Control<AtoiComboCtrl_cls>(6)->GetValue(), "eleven");
    EXPECT_EQ(Control<SliderInt_cls>(7)->GetValue(), 5);
    EXPECT_EQ(Control<SliderFloat_cls>(8)->GetValue(), 50);
    EXPECT_EQ(Control<SliderDouble_cls>(9)->GetValue(), 25);
    EXPECT_EQ(Control<AtoiSpinCtrl_cls>(11)->GetValue(), 7);
    EXPECT_EQ(Control<AtoWXSTextCtrl_cls>(13)->GetValue(), "text");
    EXPECT_EQ(Control<AtoWXSTextPathCtrl_cls>(14)->mpCText->GetValue(), "/tmp/file.txt");
    EXPECT_EQ(mpForm->GetPCwxWindow(mIdx[15]), mpPanel15);
    EXPECT_DOUBLE_EQ(Control<DualSlider_cls>(16)->GetValue(1), 0.6);
    EXPECT_EQ(Control<IconSelector_cls>(17)->mSelected, 1);
    EXPECT_EQ(mpForm->GetPCwxWindow(mIdx[19]), nullptr);
    EXPECT_EQ(mpForm->Item(mIdx[10]).mpCtrl->GetLabel(), "shown");
    // A check box in a row shows its label as its own text.
    EXPECT_EQ(mpForm->GetPCwxWindow(mIdx[61])->GetLabel(), "in row");
    EXPECT_FALSE(mpForm->mbDirty);
    EXPECT_FALSE(mpForm->CheckDirty());

    // Scripted edits in every widget, none of them committed yet.
    Control<AtoiTextCtrl_cls>(1)->ChangeValue("150"); // clamped to 100 on OK
    Control<AtofTextCtrl_cls>(2)->ChangeValue("2.5");
    Control<AtofTextCtrl_cls>(3)->ChangeValue("0.1");
    Control<AtoiTextCtrl_cls>(5)->ChangeValue("-9");
    Control<wxCheckBoxEX>(4)->SetValue(true);
    Control<AtoiComboCtrl_cls>(6)->SetValueInt(12);
    Control<SliderInt_cls>(7)->SetValue(9);
    Control<SliderFloat_cls>(8)->SetValue(125);
    Control<SliderDouble_cls>(9)->SetValue(75);
    Control<AtoiSpinCtrl_cls>(11)->SetValue(20);
    Control<AtoiSpinCtrl_cls>(12)->SetValue(21);
    Control<AtoWXSTextCtrl_cls>(13)->ChangeValue("edited");
    Control<AtoWXSTextPathCtrl_cls>(14)->mpCText->ChangeValue("/tmp/other.txt");
    Control<DualSlider_cls>(16)->SetValueDouble(0.1, 0.9);
    Control<IconSelector_cls>(17)->SetValueInt(2);
    Control<wxCheckBoxEX>(61)->SetValue(false);
    mValues.static10 = "changed";
    EXPECT_TRUE(mpForm->CheckDirty());
    EXPECT_EQ(mValues.i1, 3);

    gHookCalls.clear();
    Click(mpForm->mpCButtonOK);
    EXPECT_FALSE(mpForm->IsShown());
    EXPECT_EQ(mpForm->GetReturnCode(), wxID_OK);
    EXPECT_EQ(mValues.i1, 100);
    EXPECT_FLOAT_EQ(mValues.f2, 2.5f);
    // A double passes through float on its way from the field.
    EXPECT_EQ(mValues.d3, static_cast<double>(0.1f));
    EXPECT_TRUE(mValues.b4);
    EXPECT_EQ(mValues.i5, -9);
    EXPECT_EQ(mValues.list6, 12);
    EXPECT_EQ(mValues.slider7, 9);
    EXPECT_FLOAT_EQ(mValues.slider8, 1.25f);
    EXPECT_DOUBLE_EQ(mValues.slider9, 0.75);
    EXPECT_EQ(mValues.spin11, 20);
    EXPECT_EQ(mValues.spin12, 21);
    EXPECT_EQ(mValues.text13, "edited");
    EXPECT_EQ(mValues.path14, "/tmp/other.txt");
    EXPECT_DOUBLE_EQ(mValues.dual16[0], 0.1);
    EXPECT_DOUBLE_EQ(mValues.dual16[1], 0.9);
    EXPECT_EQ(mValues.icon17, 2);
    EXPECT_FALSE(mValues.rowCheck);
    // Every changed item reported its index (kind 8), then one kind-2 call.
    ASSERT_FALSE(gHookCalls.empty());
    EXPECT_EQ(gHookCalls.back().kind, 2);
    EXPECT_EQ(gHookCalls.back().detail, nullptr);
    std::vector<int> changed;
    for (const HookCall& c : gHookCalls)
        if (c.kind == 8)
            changed.push_back(c.index);
    const std::vector<int> expected = {mIdx[1], mIdx[2], mIdx[3], mIdx[4], mIdx[5], mIdx[6],
                                       mIdx[7], mIdx[8], mIdx[9], mIdx[11], mIdx[12], mIdx[13],
                                       mIdx[14], mIdx[16], mIdx[17], mIdx[61]};
    EXPECT_EQ(changed, expected);
    // The static text follows its variable at the next refresh.
    mpForm->UpdateValuesAll(false);
    EXPECT_EQ(mpForm->Item(mIdx[10]).mpCtrl->GetLabel(), "changed");
}

TEST_F(FormTest, CancelRestoresPendingEditsOnlyInAnOKCancelDialog)
{
    for (int buttonType : {2, 3, 1}) {
        mValues = Values();
        MakeEveryTypeForm(buttonType);
        mpForm->FinishSettingDLG(true, false, true);
        Control<AtofTextCtrl_cls>(2)->ChangeValue("9");
        Control<AtoWXSTextCtrl_cls>(13)->ChangeValue("pending");
        Control<SliderInt_cls>(7)->SetValue(8);
        ASSERT_NE(mpForm->mpCButtonCancel, nullptr);
        Click(mpForm->mpCButtonCancel);
        EXPECT_FALSE(mpForm->IsShown()) << buttonType;
        EXPECT_FLOAT_EQ(mValues.f2, 1.5f);
        EXPECT_EQ(mValues.text13, "text");
        const bool restores = buttonType != 1;
        EXPECT_EQ(Control<AtofTextCtrl_cls>(2)->GetValue(), restores ? "1.5" : "9") << buttonType;
        EXPECT_EQ(Control<AtoWXSTextCtrl_cls>(13)->GetValue(), restores ? "text" : "pending");
        EXPECT_EQ(Control<SliderInt_cls>(7)->GetValue(), restores ? 5 : 8);
        mpForm->Destroy();
        ASSERT_TRUE(WaitFor([&] { return mpForm == nullptr; })) << buttonType;
    }
}

TEST_F(FormTest, EscapeActsAsTheCancelButton)
{
    MakeEveryTypeForm(2);
    mpForm->FinishSettingDLG(true, false, true);
    Control<AtofTextCtrl_cls>(2)->ChangeValue("9");
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetId(mpForm->GetId());
    mpForm->GetEventHandler()->ProcessEvent(escape);
    WaitFor([&] { return !mpForm->IsShown(); });
    ASSERT_TRUE(Drain(mpForm));
    EXPECT_FALSE(mpForm->IsShown());
    EXPECT_EQ(Control<AtofTextCtrl_cls>(2)->GetValue(), "1.5");
    EXPECT_EQ(mpForm->GetReturnCode(), wxID_CANCEL);
}

TEST_F(FormTest, DirtyMarksAppearOnFocusChangeAndClear)
{
    MakeEveryTypeForm(1);
    mpForm->FinishSettingDLG(true, false, true);
    ASSERT_NE(mpForm->mpCButtonAssign, nullptr);
    EXPECT_EQ(mpForm->mpCButtonAssign->GetLabel(), " Assign");
    EXPECT_EQ(mpForm->GetTitle(), "Every type");

    // An edit alone marks nothing; moving the focus to another child does.
    Control<AtofTextCtrl_cls>(2)->ChangeValue("7.5");
    EXPECT_FALSE(mpForm->mbDirty);
    wxChildFocusEvent focus(Control<AtoiTextCtrl_cls>(1));
    mpForm->GetEventHandler()->ProcessEvent(focus);
    EXPECT_TRUE(mpForm->mbDirty);
    EXPECT_EQ(mpForm->mpCButtonAssign->GetLabel(), "*Assign");
    EXPECT_EQ(mpForm->GetTitle(), "*Every type");

    // Update throws the edit away without assigning and clears both marks.
    Click(mpForm->mpCButtonUpdate);
    EXPECT_FALSE(mpForm->mbDirty);
    EXPECT_FLOAT_EQ(mValues.f2, 1.5f);
    EXPECT_EQ(Control<AtofTextCtrl_cls>(2)->GetValue(), "1.5");
    EXPECT_EQ(mpForm->mpCButtonAssign->GetLabel(), " Assign");
    EXPECT_EQ(mpForm->GetTitle(), "Every type");

    // Assign takes the edit over and clears the marks as well.
    Control<AtofTextCtrl_cls>(2)->ChangeValue("7.5");
    mpForm->GetEventHandler()->ProcessEvent(focus);
    EXPECT_EQ(mpForm->GetTitle(), "*Every type");
    Click(mpForm->mpCButtonAssign);
    EXPECT_FLOAT_EQ(mValues.f2, 7.5f);
    EXPECT_FALSE(mpForm->mbDirty);
    EXPECT_EQ(mpForm->mpCButtonAssign->GetLabel(), " Assign");
    EXPECT_EQ(mpForm->GetTitle(), "Every type");
    EXPECT_TRUE(mpForm->IsShown());
}

TEST_F(FormTest, EnterAndSpaceAssignTheItemAndRunHooksInOrder)
{
    MakeEveryTypeForm(1);
    // A second item on the same variable shows the refresh of every item.
    const int twin = mpForm->CombinePointer(2, &mValues.f2, "twin");
    mpForm->FinishSettingDLG(true, false, true);
    for (int key : {WXK_RETURN, WXK_SPACE}) {
        gHookCalls.clear();
        const float typed = key == WXK_RETURN ? 4.5f : 6.5f;
        Control<AtofTextCtrl_cls>(2)->ChangeValue(key == WXK_RETURN ? "4.5" : "6.5");
        mpForm->mbDirty = true;
        wxKeyEvent press(wxEVT_CHAR);
        press.m_keyCode = key;
        press.SetId(mpForm->GetItemId(mIdx[2]));
        mpForm->GetEventHandler()->ProcessEvent(press);
        EXPECT_FLOAT_EQ(mValues.f2, typed) << key;
        ASSERT_EQ(Kinds(), (std::vector<int>{8, 2})) << key;
        EXPECT_EQ(gHookCalls[0].index, mIdx[2]);
        EXPECT_EQ(gHookCalls[1].detail, &mpForm->Item(mIdx[2]));
        EXPECT_FLOAT_EQ(dynamic_cast<AtofTextCtrl_cls*>(mpForm->GetPCwxWindow(twin))->GetValueNumber(),
                        typed);
        EXPECT_FALSE(mpForm->mbDirty);
    }
    // Other keys are ignored.
    gHookCalls.clear();
    Control<AtofTextCtrl_cls>(2)->ChangeValue("1");
    wxKeyEvent other(wxEVT_CHAR);
    other.m_keyCode = 'a';
    other.SetId(mpForm->GetItemId(mIdx[2]));
    mpForm->GetEventHandler()->ProcessEvent(other);
    EXPECT_TRUE(gHookCalls.empty());
    EXPECT_FLOAT_EQ(mValues.f2, 6.5f);
}

TEST_F(FormTest, TypedEnterInANumberFieldReachesTheVariable)
{
    wxDialogEXKey::InitializeMNumDLG(&mpForm, mpFrame, "typed", 1);
    const int field = mpForm->CombinePointer(1, &mValues.i1, "int");
    mpForm->CombinePointer(1, &mValues.i5, "next");
    RegisterRecorders(*mpForm);
    mpForm->FinishSettingDLG(true, false, true);
    mpForm->Raise();
    wxWindow* control = mpForm->GetPCwxWindow(field);
    // The form dialog opens with the focus on its first field.
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == control; }, 10000));
    wxUIActionSimulator sim;
    sim.Text("42");
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return mValues.i1 == 42; }, 10000));
    WaitFor([&] { return gHookCalls.size() >= 2; });
    ASSERT_TRUE(Drain(mpForm));
    ASSERT_FALSE(gHookCalls.empty());
    EXPECT_EQ(gHookCalls[0].kind, 8);
    EXPECT_EQ(gHookCalls[0].index, field);
    EXPECT_EQ(gHookCalls[1].kind, 2);
    EXPECT_FALSE(mpForm->mbDirty);
    // Enter moved the focus on.
    EXPECT_EQ(wxWindow::FindFocus(), mpForm->GetPCwxWindow(field + 1));
}

// A value typed into a field of a form dialog and taken over by Tab: the
// focus change marks the form, the field's Enter assigns the value, and the
// marks go with it, as after Assign or Enter.
TEST_F(FormTest, TabAssignsTheTypedValueAndLeavesNoMarks)
{
    wxDialogEXKey::InitializeMNumDLG(&mpForm, mpFrame, "typed", 1);
    int i = 3;
    float f = 1.5f;
    wxString s = "text";
    int next = 0;
    struct Field {
        const char* name;
        int index;
        const char* typed;
        std::function<bool()> reached;
    };
    const std::vector<Field> fields = {
        {"int", mpForm->CombinePointer(1, &i, "int"), "42", [&] { return i == 42; }},
        {"float", mpForm->CombinePointer(2, &f, "float"), "7.25", [&] { return f == 7.25f; }},
        {"text", mpForm->CombinePointer(13, &s, "text"), "typed", [&] { return s == "typed"; }},
    };
    mpForm->CombinePointer(1, &next, "next");
    mpForm->FinishSettingDLG(true, false, true);
    mpForm->Raise();
    ASSERT_TRUE(Settle(mpForm));
    ASSERT_NE(mpForm->mpCButtonAssign, nullptr);

    wxUIActionSimulator sim;
    for (const Field& field : fields) {
        auto* control = mpForm->GetPCwxWindow(field.index);
        auto* entry = dynamic_cast<wxTextEntry*>(control);
        ASSERT_NE(entry, nullptr) << field.name;
        control->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == control; }, 10000)) << field.name;
        entry->SelectAll();
        sim.Text(field.typed);
        ASSERT_TRUE(WaitFor([&] { return entry->GetValue() == field.typed; }, 10000)) << field.name;
        EXPECT_FALSE(mpForm->mbDirty) << field.name << ": typing alone marks nothing";
        sim.Char(WXK_TAB);
        EXPECT_TRUE(WaitFor(field.reached, 10000)) << field.name << ": Tab did not assign";
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() != control; }, 10000)) << field.name;
        ASSERT_TRUE(Drain(mpForm));
        EXPECT_FALSE(mpForm->mbDirty) << field.name;
        EXPECT_EQ(mpForm->mpCButtonAssign->GetLabel().ToStdString(), " Assign") << field.name;
        EXPECT_EQ(mpForm->GetTitle().ToStdString(), "typed") << field.name;
    }
}

TEST_F(FormTest, DefaultButtonRows)
{
    struct Case {
        int bits;
        bool hide;
        std::vector<wxString> row; // "|" stands for the stretching spacer
    };
    const Case cases[] = {
        {2, true, {"|", "Cancel", "OK"}},
        {3, true, {"|", "OK", "Cancel"}},
        {1, true, {" Assign", "Update", "Hide"}},
        {1, false, {" Assign", "Update"}},
        {12, true, {}},
        {13, true, {"Help", "Advanced", " Assign", "Update", "Hide"}},
    };
    for (const Case& c : cases) {
        MultiNumericalInputs_cls* form = nullptr;
        wxDialogEXKey::InitializeMNumDLG(&form, mpFrame, "buttons", c.bits);
        form->mbHideButton = c.hide;
        form->CombinePointer(1, &mValues.i1, "int");
        form->FinishSettingDLG(false, false, true);
        // The form sizer holds the item row, then the button row (when
        // there is one), then the padding spacer.
        wxSizerItemList& items = form->mpCSizer->GetChildren();
        std::vector<wxString> row;
        if (items.size() == 3) {
            for (wxSizerItem* it : items[1]->GetSizer()->GetChildren()) {
                if (it->IsSpacer()) {
                    row.push_back("|");
                } else {
                    row.push_back(it->GetWindow()->GetLabel());
                    const wxString label = it->GetWindow()->GetLabel();
                    if (label == "OK") {
                        EXPECT_EQ(it->GetWindow()->GetId(), wxID_OK);
                    }
                    if (label == "Cancel" || label == "Hide") {
                        EXPECT_EQ(it->GetWindow()->GetId(), wxID_CANCEL);
                    }
                }
            }
        } else {
            EXPECT_EQ(items.size(), 2u) << c.bits;
        }
        EXPECT_EQ(row, c.row) << "bits " << c.bits << " hide " << c.hide;
        form->Destroy();
    }
}

TEST_F(FormTest, HelpAndAdvancedButtons)
{
    MultiNumericalInputs_cls* advanced = nullptr;
    wxDialogEXKey::InitializeMNumDLG(&advanced, mpFrame, "more", 2);
    int more = 1;
    advanced->CombinePointer(1, &more, "more");
    advanced->FinishSettingDLG(false, false, true);
    advanced->SetFuncHook(&RecordHook<7>, 7, -1, nullptr);

    MakeEveryTypeForm(13);
    mpForm->mStrHelp = "How to use it";
    mpForm->mpCAdvancedForm = advanced;
    mpForm->FinishSettingDLG(true, false, true);

    MsgBoxRecorder boxes;
    Click(mpForm->mpCButtonHelp);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Help Message");
    EXPECT_EQ(boxes.last().message, "How to use it");
    EXPECT_EQ(boxes.last().parent, mpForm);
    EXPECT_NE(boxes.last().style & wxICON_INFORMATION, 0);

    // The advanced form is refreshed, its kind-7 hooks run, then it is shown
    // modally.
    more = 5;
    gHookCalls.clear();
    ModalDialogAnswerer answer([&](wxDialog& d) {
        EXPECT_EQ(&d, advanced);
        EXPECT_EQ(Kinds(), std::vector<int>{7});
        EXPECT_EQ(dynamic_cast<AtoiTextCtrl_cls*>(advanced->GetPCwxWindow(0))->GetValue(), "5");
        return static_cast<int>(wxID_OK);
    });
    Click(mpForm->mpCButtonAdvanced);
    EXPECT_EQ(answer.count(), 1);
}

TEST_F(FormTest, ModalRunReturnsOKAfterTheOKButton)
{
    MakeEveryTypeForm(2);
    ModalDialogAnswerer answer([this](wxDialog& d) {
        EXPECT_EQ(&d, mpForm);
        Control<AtoiTextCtrl_cls>(1)->ChangeValue("12");
        Click(mpForm->mpCButtonOK);
        return d.GetReturnCode();
    });
    EXPECT_EQ(mpForm->FinishSettingDLG(false, true, true), wxID_OK);
    EXPECT_EQ(mValues.i1, 12);
    // OpenDialogEX runs the kind-7 hooks first, with no detail.
    gHookCalls.clear();
    mpForm->OpenDialogEX();
    ASSERT_FALSE(gHookCalls.empty());
    EXPECT_EQ(gHookCalls[0].kind, 7);
    EXPECT_EQ(gHookCalls[0].detail, nullptr);
}

TEST_F(FormTest, ListSelectionHooksAndButtonRepost)
{
    MakeEveryTypeForm(1);
    mpForm->FinishSettingDLG(true, false, true);
    auto* combo = Control<AtoiComboCtrl_cls>(6);
    auto select = [&](int choice) {
        combo->SetSelection(choice);
        wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
        event.SetEventObject(combo);
        combo->GetEventHandler()->ProcessEvent(event);
    };
    // The entry already chosen: kind 0 only.
    gHookCalls.clear();
    select(1);
    EXPECT_EQ(Kinds(), std::vector<int>{0});
    EXPECT_EQ(mValues.list6, 11);
    // Another entry: kind 0 and kind 5, in registration order.
    gHookCalls.clear();
    select(2);
    EXPECT_EQ(Kinds(), (std::vector<int>{0, 5}));
    EXPECT_EQ(mValues.list6, 12);

    // A button item with command id 6103 queues that command to the parent.
    int refreshes = 0;
    mpFrame->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++refreshes; }, 6103);
    gHookCalls.clear();
    wxWindow* button = mpForm->GetPCwxWindow(mIdx[20]);
    Click(button);
    EXPECT_EQ(Kinds(), std::vector<int>{6});
    EXPECT_EQ(refreshes, 0);
    WaitFor([&] { return refreshes >= 1; });
    ASSERT_TRUE(Drain(mpForm));
    EXPECT_EQ(refreshes, 1);
    // A highlightable button is not re-posted: only the hooks see it.
    gHookCalls.clear();
    Click(mpForm->GetPCwxWindow(mIdx[50]));
    ASSERT_TRUE(Drain(mpForm));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Kinds(), std::vector<int>{6});
}

TEST_F(FormTest, SliderDragRefreshesOnlyItsTwin)
{
    wxDialogEXKey::InitializeMNumDLG(&mpForm, mpFrame, "slider", 1);
    const int row = mpForm->SetInputAndSlider(2, &mValues.f2, "value", 120, 60);
    mpForm->SetRange(0, 200, -5, 100);
    const int other = mpForm->CombinePointer(2, &mValues.slider8, "other");
    mpForm->FinishSettingDLG(true, false, true);
    auto* slider = dynamic_cast<SliderFloat_cls*>(mpForm->GetPCwxWindow(row + 1));
    auto* field = dynamic_cast<AtofTextCtrl_cls*>(mpForm->GetPCwxWindow(row + 2));
    auto* otherField = dynamic_cast<AtofTextCtrl_cls*>(mpForm->GetPCwxWindow(other));
    ASSERT_TRUE(slider && field && otherField);
    otherField->ChangeValue("3");
    slider->SetValue(175);
    wxScrollEvent drag(wxEVT_SCROLL_THUMBTRACK, slider->GetId(), 175);
    drag.SetEventObject(slider);
    mpForm->GetEventHandler()->ProcessEvent(drag);
    EXPECT_FLOAT_EQ(mValues.f2, 1.75f);
    EXPECT_EQ(field->GetValue(), "1.75");
    EXPECT_EQ(otherField->GetValue(), "3"); // not refreshed while dragging
    wxScrollEvent release(wxEVT_SCROLL_CHANGED, slider->GetId(), 175);
    release.SetEventObject(slider);
    mpForm->GetEventHandler()->ProcessEvent(release);
    EXPECT_EQ(otherField->GetValue(), "0.5"); // the whole form now
}

TEST_F(FormTest, TabRingSpansTwoFormsAndSkipsHiddenOnes)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    mpFrame->SetSizer(sizer);
    MultiNumericalInputsPanel_cls* first = nullptr;
    MultiNumericalInputsPanel_cls* second = nullptr;
    int a = 1, b = 2, c = 3, d = 4;
    wxDialogEXKey::InitializeMNumPanel(&first, mpFrame, 0);
    first->CombinePointer(1, &a, "a");
    first->CombinePointer(10, nullptr, "not a stop");
    first->CombinePointer(1, &b, "b");
    first->FinishSetting(sizer, true);
    wxDialogEXKey::InitializeMNumPanel(&second, mpFrame, 0);
    second->CombinePointer(1, &c, "c");
    second->CombinePointer(1, &d, "d");
    second->FinishSetting(sizer, true);
    MultiNumericalInputsBase_cls::SetTabRing({first, second});
    mpFrame->Layout();
    mpFrame->Raise();
    ASSERT_TRUE(WaitUntilDrawn(mpFrame));

    wxWindow* firstA = first->GetPCwxWindow(0);
    wxWindow* firstB = first->GetPCwxWindow(2);
    wxWindow* secondC = second->GetPCwxWindow(0);
    wxWindow* secondD = second->GetPCwxWindow(1);
    // The lists the ring was built from.
    EXPECT_EQ(dynamic_cast<TabCtrl_cls*>(firstB)->mVpCNextWindow,
              (std::vector<wxWindow*>{secondC, firstA}));
    EXPECT_EQ(dynamic_cast<TabCtrl_cls*>(secondC)->mVpCPrevWindow,
              (std::vector<wxWindow*>{firstB, secondD}));

    wxUIActionSimulator sim;
    // Where the focus lands, once it has reached the expected field or
    // the time is up.
    auto tabFrom = [&](wxWindow* from, bool back, wxWindow* expected) {
        from->SetFocus();
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == from; }, 10000));
        sim.Char(WXK_TAB, back ? wxMOD_SHIFT : wxMOD_NONE);
        WaitFor([&] { return wxWindow::FindFocus() == expected; });
        return wxWindow::FindFocus();
    };
    EXPECT_EQ(tabFrom(firstB, false, secondC), secondC);
    EXPECT_EQ(tabFrom(secondD, false, firstA), firstA);
    EXPECT_EQ(tabFrom(secondC, true, firstB), firstB);
    second->ShowPanel(false);
    EXPECT_EQ(tabFrom(firstB, false, firstA), firstA);
}

// What is typed into a text field of a form reaches its variable whichever
// way the user leaves the field: Return, Tab or a click into another field;
// also the path field, whose text sits inside a panel of its own, and also
// a value typed again after the program had changed the variable.
TEST_F(FormTest, EveryTextFieldCommitsOnReturnTabAndAClickElsewhere)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    mpFrame->SetSizer(sizer);
    MultiNumericalInputsPanel_cls* form = nullptr;
    wxDialogEXKey::InitializeMNumPanel(&form, mpFrame, 0);
    int i = 0;
    float f = 0.0f;
    double d = 0.0;
    wxString s = "start", p = "/start", other = "other";
    struct Field {
        const char* name;
        int index;
        std::function<wxString(int)> typed;
        std::function<bool(int)> reached;
    };
    std::vector<Field> fields = {
        {"int", form->CombinePointer(1, &i, "int"), [](int r) { return wxString::Format("%d", 10 + r); },
         [&](int r) { return i == 10 + r; }},
        {"float", form->CombinePointer(2, &f, "float"), [](int r) { return wxString::Format("%d.5", 1 + r); },
         [&](int r) { return f == 1.5f + static_cast<float>(r); }},
        {"double", form->CombinePointer(3, &d, "double"), [](int r) { return wxString::Format("%d.25", 2 + r); },
         [&](int r) { return d == 2.25 + r; }},
        {"text", form->CombinePointer(13, &s, "text"), [](int r) { return wxString::Format("typed%d", r); },
         [&](int r) { return s == wxString::Format("typed%d", r); }},
        {"path", form->CombinePointer(14, &p, "path"), [](int r) { return wxString::Format("/tmp/typed%d", r); },
         [&](int r) { return p == wxString::Format("/tmp/typed%d", r); }},
    };
    const int elsewhere = form->CombinePointer(13, &other, "other");
    form->FinishSetting(sizer, true);
    mpFrame->Layout();
    mpFrame->Raise();
    ASSERT_TRUE(WaitUntilDrawn(mpFrame));

    wxUIActionSimulator sim;
    auto click = [&](wxWindow* window) {
        const wxSize size = window->GetSize();
        const wxPoint target = window->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
        sim.MouseMove(target);
        EXPECT_TRUE(WaitFor([&] { return wxGetMousePosition() == target; }));
        sim.MouseClick();
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == window; }, 10000));
    };
    auto textOf = [&](const Field& field) {
        wxWindow* control = form->GetPCwxWindow(field.index);
        if (auto* path = dynamic_cast<AtoWXSTextPathCtrl_cls*>(control))
            return static_cast<wxWindow*>(path->mpCText);
        return control;
    };
    // 0: Return, 1: Tab, 2: a click into another field.
    auto typeAndLeave = [&](const Field& field, int round, int how) {
        wxWindow* text = textOf(field);
        auto* entry = dynamic_cast<wxTextEntry*>(text);
        EXPECT_NE(entry, nullptr) << field.name;
        if (entry == nullptr)
            return false;
        click(text);
        sim.Char('a', wxMOD_CONTROL);
        EXPECT_TRUE(WaitFor([&] { return entry->GetStringSelection() == entry->GetValue(); }))
            << field.name << ": Ctrl+A selected " << entry->GetStringSelection();
        sim.Text(field.typed(round).c_str());
        EXPECT_TRUE(WaitFor([&] { return entry->GetValue() == field.typed(round); }))
            << field.name << " shows " << entry->GetValue();
        if (how == 0)
            sim.Char(WXK_RETURN);
        else if (how == 1)
            sim.Char(WXK_TAB);
        else
            click(form->GetPCwxWindow(elsewhere));
        return WaitFor([&] { return field.reached(round); }, 10000);
    };
    const char* const ways[] = {"Return", "Tab", "click"};
    for (int how = 0; how < 3; ++how)
        for (const Field& field : fields)
            EXPECT_TRUE(typeAndLeave(field, how, how)) << field.name << " by " << ways[how];

    // The program sets other values; the user types the last ones again.
    i = 0;
    f = 0.0f;
    d = 0.0;
    s = "program";
    p = "/program";
    form->UpdateValuesAll(true);
    ASSERT_TRUE(Drain(form));
    for (const Field& field : fields)
        EXPECT_TRUE(typeAndLeave(field, 2, 1)) << field.name << " typed again";
}

TEST_F(FormTest, DestroyingAFormClearsTheOwnersSlot)
{
    MultiNumericalInputsPanel_cls* panel = nullptr;
    wxDialogEXKey::InitializeMNumPanel(&panel, mpFrame, 1);
    ASSERT_NE(panel, nullptr);
    MakeEveryTypeForm(1);
    ASSERT_NE(mpForm, nullptr);
    delete panel;
    EXPECT_EQ(panel, nullptr);
    mpForm->Destroy();
    WaitFor([&] { return mpForm == nullptr; });
    EXPECT_EQ(mpForm, nullptr);
}

TEST_F(FormTest, DeclarationWidthsRangesAndRows)
{
    wxDialogEXKey::InitializeMNumDLG(&mpForm, mpFrame, "decl", 0);
    MultiNumericalInputs_cls& f = *mpForm;
    const int row = f.SetInputAndSlider(2, &mValues.f2, "value", 120, 60);
    f.SetRange(0, 200, -5, 100);
    const int after = f.CombinePointer(2, &mValues.slider8, "after");
    EXPECT_EQ(row, 0);
    EXPECT_EQ(f.GetLastVCIndex(), 3);
    EXPECT_EQ(f.Item(1).mType, 8);
    EXPECT_EQ(f.Item(1).mCtrlWidth, 120);
    EXPECT_EQ(f.Item(2).mType, 2);
    EXPECT_EQ(f.Item(2).mCtrlWidth, 60);
    EXPECT_EQ(f.Item(after).mCtrlWidth, 60);
    for (int i : {1, 2}) {
        EXPECT_EQ(f.Item(i).mMax, 200);
        EXPECT_EQ(f.Item(i).mSteps, 100);
        EXPECT_TRUE(f.Item(i).mbInRow);
        EXPECT_EQ(f.Item(i).mRowIndex, row);
    }
    EXPECT_FALSE(f.Item(after).mbInRow);

    // Widths: int, double and double slider are built 40 wide whatever the
    // control width says (the width only stops them from stretching); a
    // number field widens to show its widest number (with no range, a
    // five-digit int or a signed number with three decimals) in its frame.
    f.mControlWidth = 90;
    const int i1 = f.CombinePointer(1, &mValues.i1, "i");
    const int d3 = f.CombinePointer(3, &mValues.d3, "d");
    const int s9 = f.CombinePointer(9, &mValues.slider9, "s");
    const int f2 = f.CombinePointer(2, &mValues.f2, "f");
    // An unset spin range is still applied: 0..0.
    const int spin = f.CombinePointer(11, &mValues.spin11, "spin");
    // Codes without a control.
    const int odd18 = f.CombinePointer(18, nullptr, "eighteen");
    const int odd30 = f.CombinePointer(30, &mValues.i1, "");
    f.FinishSettingDLG(true, false, true);
    ASSERT_TRUE(Settle(&f));
    EXPECT_EQ(f.GetPCwxWindow(s9)->GetMinSize().x, 40);
    for (auto [i, widest] : {std::pair<int, const char*>{i1, "-99999"}, {d3, "-0.000"}}) {
        auto* field = dynamic_cast<wxTextCtrl*>(f.GetPCwxWindow(i));
        ASSERT_NE(field, nullptr);
        // The text and at least the entry's padding on both sides.
        EXPECT_GE(field->GetMinSize().x, field->GetTextExtent(widest).GetWidth() + 16) << i;
        EXPECT_GT(field->GetMinSize().x, 40) << i;
    }
    EXPECT_EQ(f.GetPCwxWindow(f2)->GetMinSize().x, 90);
    auto* spinCtrl = dynamic_cast<AtoiSpinCtrl_cls*>(f.GetPCwxWindow(spin));
    EXPECT_EQ(spinCtrl->GetMin(), 0);
    EXPECT_EQ(spinCtrl->GetMax(), 0);
    EXPECT_EQ(spinCtrl->GetValue(), 0);
    EXPECT_EQ(f.GetPCwxWindow(odd18), nullptr);
    EXPECT_NE(f.Item(odd18).mpLabel, nullptr);
    EXPECT_EQ(f.GetPCwxWindow(odd30), nullptr);
    f.Item(odd30).UpdateValue(true);
    EXPECT_FALSE(f.Item(odd30).Assign());
    EXPECT_FALSE(f.Item(odd30).IsDirty());

    // A float slider with range 0..200 and 100 steps truncates value x steps.
    auto* slider = dynamic_cast<SliderFloat_cls*>(f.GetPCwxWindow(1));
    mValues.f2 = 0.019f;
    f.UpdateValues(1, MultiNumericalInputsBase_cls::kSkipNone, true);
    EXPECT_EQ(slider->GetValue(), 1);
}

TEST_F(FormTest, DoubleFieldPassesThroughFloat)
{
    wxDialogEXKey::InitializeMNumDLG(&mpForm, mpFrame, "double", 0);
    double value = 0.1;
    const int item = mpForm->CombinePointer(3, &value, "d");
    mpForm->FinishSettingDLG(true, false, true);
    EXPECT_EQ(dynamic_cast<AtofTextCtrl_cls*>(mpForm->GetPCwxWindow(item))->GetValue(), "0.1");
    EXPECT_TRUE(mpForm->Item(item).IsDirty());
    EXPECT_TRUE(mpForm->Item(item).Assign());
    EXPECT_EQ(value, 0.10000000149011612);
    EXPECT_FALSE(mpForm->Item(item).IsDirty());
}

TEST_F(FormTest, SingleIndexRefreshAndAssign)
{
    MakeEveryTypeForm(1);
    mpForm->FinishSettingDLG(true, false, true);
    // A single index whose control is the skip id: nothing changes, clean.
    Control<AtofTextCtrl_cls>(2)->ChangeValue("8");
    mpForm->mbDirty = true;
    mpForm->UpdateValues(mIdx[2], mpForm->GetItemId(mIdx[2]), true);
    EXPECT_EQ(Control<AtofTextCtrl_cls>(2)->GetValue(), "8");
    EXPECT_FALSE(mpForm->mbDirty);
    // Another single index refreshes but keeps the dirty state.
    mpForm->mbDirty = true;
    mpForm->UpdateValues(mIdx[2], MultiNumericalInputsBase_cls::kSkipNone, false);
    EXPECT_EQ(Control<AtofTextCtrl_cls>(2)->GetValue(), "1.5");
    EXPECT_TRUE(mpForm->mbDirty);
    // An item without variable: only the kind-2 hooks run.
    gHookCalls.clear();
    mpForm->AssignBase(mIdx[20]);
    EXPECT_EQ(Kinds(), std::vector<int>{2});
    EXPECT_EQ(gHookCalls[0].detail, &mpForm->Item(mIdx[20]));
    // A new label shows at the next refresh.
    mpForm->SetItemTitle(mIdx[1], "renamed");
    mpForm->UpdateValuesAll(false);
    EXPECT_EQ(mpForm->Item(mIdx[1]).mpLabel->GetLabel(), "renamed");
}

TEST_F(FormTest, EmbeddedFormCheckBoxShowHideAndToggle)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    mpFrame->SetSizer(sizer);
    MultiNumericalInputsPanel_cls* panel = nullptr;
    wxDialogEXKey::InitializeMNumPanel(&panel, mpFrame, 1);
    bool flag = false;
    int a = 1, b = 2;
    const int check = panel->CombinePointer(4, &flag, "flag");
    const int row = panel->CombinePointerSizer(2, "pair");
    const int ra = panel->CombinePointer(1, &a, "");
    const int rb = panel->CombinePointer(1, &b, "");
    RegisterRecorders(*panel);
    panel->SetFuncHook([](void* form, void* detail) {
        static_cast<MultiNumericalInputsPanel_cls*>(form)->mStrHelp = *static_cast<bool*>(detail) ? "on" : "off";
    }, 3, -1, nullptr);
    // Already on screen when finished: no change, no kind-3 call.
    panel->FinishSetting(sizer, true);
    EXPECT_EQ(panel->mStrHelp, "");
    ASSERT_TRUE(Drain(panel));

    // A click writes the bool through the validator; the form records the
    // previous value and runs kind 4, then kind 8 with the index.
    auto* box = dynamic_cast<wxCheckBoxEX*>(panel->GetPCwxWindow(check));
    box->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(1);
    gHookCalls.clear();
    box->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(panel->mbPrevBool);
    ASSERT_EQ(Kinds(), (std::vector<int>{4, 8}));
    EXPECT_EQ(gHookCalls[1].index, check);

    // Toggling the tail twice restores its visibility; row members follow
    // their row.
    panel->TogglePanelOpenStatus(row);
    EXPECT_FALSE(panel->GetPCwxWindow(ra)->IsShown());
    EXPECT_FALSE(panel->GetPCwxWindow(rb)->IsShown());
    EXPECT_FALSE(panel->Item(row).mpLabel->IsShown());
    EXPECT_TRUE(panel->GetPCwxWindow(check)->IsShown());
    panel->TogglePanelOpenStatus(row);
    EXPECT_TRUE(panel->GetPCwxWindow(ra)->IsShown());
    EXPECT_TRUE(panel->Item(row).mpLabel->IsShown());

    // A row's Disable leaves its label alone; Enable(false) greys it.
    panel->Item(row).Disable();
    EXPECT_TRUE(panel->Item(row).mpLabel->IsEnabled());
    panel->Item(row).Enable(false);
    EXPECT_FALSE(panel->Item(row).mpLabel->IsEnabled());

    // Showing and hiding run the kind-3 hooks with the requested state, and
    // only when the on-screen state changes.
    panel->ShowPanel(false);
    EXPECT_EQ(panel->mStrHelp, "off");
    panel->mStrHelp = "unchanged";
    panel->ShowPanel(false);
    EXPECT_EQ(panel->mStrHelp, "unchanged");
    panel->OnShow();
    EXPECT_EQ(panel->mStrHelp, "on");
}

TEST_F(FormTest, RebindingAListResetsAnOutOfRangeValue)
{
    wxDialogEXKey::InitializeMNumDLG(&mpForm, mpFrame, "list", 0);
    int value = 12;
    const int item = mpForm->CombinePointer(6, &value, "list", true, 3, gChoices, 12, 10);
    mpForm->FinishSettingDLG(true, false, true);
    auto* combo = dynamic_cast<AtoiComboCtrl_cls*>(mpForm->GetPCwxWindow(item));
    EXPECT_EQ(combo->GetValue(), "twelve");
    wxString fewer[2] = {"zero", "one"};
    // A null variable keeps the list's variable.
    mpForm->Item(item).CombinePointer(6, nullptr, "list", true, 2, fewer, 0, 0);
    EXPECT_EQ(mpForm->Item(item).mpVariable, &value);
    EXPECT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(value, 0);
    // A list whose initial value has no choice says so.
    GeneralPointer_cls bad;
    bad.CombinePointer(6, &value, "bad", true, 2, fewer, 7, 0);
    bad.mMax = 2;
    EXPECT_EQ(bad.GetInitStr(), "Error in GetInitStr()");
}

// --- Typed access of a single item.

TEST(GeneralPointer, TypedAccessorsAndMissingVariables)
{
    float f = 1.0f;
    double pair[2] = {0, 0};
    int i = 0;
    GeneralPointer_cls floatItem;
    floatItem.CombinePointer(2, &f, "f", true, 0, nullptr, 0, 0);
    GeneralPointer_cls dualItem;
    dualItem.CombinePointer(16, pair, "d", true, 0, nullptr, 0, 0);
    GeneralPointer_cls intItem;
    intItem.CombinePointer(17, &i, "i", true, 0, nullptr, 0, 0);

    floatItem.SetValueFloat(2.5f, 9.0f);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(floatItem.GetValueFloat(), 2.5f);
    dualItem.SetValueFloat(0.25f, 0.75f);
    EXPECT_EQ(pair[0], 0.25);
    EXPECT_EQ(pair[1], 0.75);
    EXPECT_EQ(dualItem.GetValueDouble(1), 0.75);
    intItem.SetValueInt(4);
    EXPECT_EQ(intItem.GetValueInt(), 4);

    // Without a variable: getters give nothing, setters report and go on,
    // whatever the type.
    MsgBoxRecorder boxes;
    struct Missing {
        int type;
        std::function<void(GeneralPointer_cls&)> call;
        const char* caption;
        const char* message;
    };
    const Missing missing[] = {
        {3, [](GeneralPointer_cls& g) { g.SetValueFloat(1, 2); }, "Called SetValueFloat() for NULL member", "Error"},
        {13, [](GeneralPointer_cls& g) { g.SetValueBool(true); }, "SetValueBool() for NULL member", "Error"},
        {4, [](GeneralPointer_cls& g) { g.SetValueInt(1); }, "SetValueInt() for NULL member", "Error"},
    };
    for (const Missing& m : missing) {
        GeneralPointer_cls item;
        item.CombinePointer(m.type, nullptr, "none", true, 0, nullptr, 0, 0);
        boxes.clear();
        m.call(item);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().caption, m.caption);
        EXPECT_EQ(boxes.last().message, m.message);
    }
    GeneralPointer_cls empty;
    empty.CombinePointer(13, nullptr, "none", true, 0, nullptr, 0, 0);
    boxes.clear();
    EXPECT_EQ(empty.GetValueInt(), 0);
    EXPECT_EQ(empty.GetValueFloat(), 0.0f);
    EXPECT_EQ(empty.GetValueBool(), false);
    EXPECT_EQ(empty.GetValueWXStr(), "");
    EXPECT_EQ(boxes.count(), 0u);
}

namespace {
MsgBoxRecorder* gDeathRecorder = nullptr;

// Runs at exit in the dying child: the boxes it showed go to stderr.
void PrintBoxesAtExit()
{
    if (gDeathRecorder == nullptr)
        return;
    for (const MsgBoxRecorder::Shown& s : gDeathRecorder->shown())
        std::fprintf(stderr, "box caption=[%s] message=[%s]\n", s.caption.utf8_str().data(),
                     s.message.utf8_str().data());
    std::fflush(stderr);
}

bool ExitedNonZero(int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }
} // namespace

TEST(GeneralPointerDeathTest, WrongTypeAccessShowsItsBoxAndEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        int type;
        std::function<void(GeneralPointer_cls&)> call;
        const char* expected;
    };
    const Case cases[] = {
        {2, [](GeneralPointer_cls& g) { g.GetValueInt(); },
         R"(caption=\[Error\] message=\[Called GetValueInt\(\) for Not-Int member\])"},
        {1, [](GeneralPointer_cls& g) { g.GetValueFloat(); },
         R"(caption=\[Called GetValueFloat\(\) for Not-Float member\] message=\[Error\])"},
        {2, [](GeneralPointer_cls& g) { g.GetValueDouble(0); },
         R"(caption=\[Error\] message=\[Called GetValueDouble\(\) for Not-Double member\])"},
        {1, [](GeneralPointer_cls& g) { g.GetValueBool(); },
         R"(caption=\[Called GetValueBool\(\) for Not-Bool member\] message=\[Error\])"},
        {1, [](GeneralPointer_cls& g) { g.GetValueWXStr(); },
         R"(caption=\[Called GetValeuWXStr\(\) for Not-WXString member\] message=\[Error\])"},
        {2, [](GeneralPointer_cls& g) { g.SetValueInt(1); },
         R"(caption=\[SetValueInt\(\) for Not-Int member\] message=\[Error\])"},
        {3, [](GeneralPointer_cls& g) { g.SetValueFloat(1, 2); },
         R"(caption=\[SetValueFloat\(\) for Not-Float member\] message=\[Error\])"},
        {1, [](GeneralPointer_cls& g) { g.SetValueBool(true); },
         R"(caption=\[SetValueBool\(\) for Not-Bool member\] message=\[Error\])"},
    };
    // Big enough for every variable type; the accessor must not touch it.
    alignas(double) unsigned char storage[64] = {};
    for (const Case& c : cases) {
        GeneralPointer_cls item;
        item.CombinePointer(c.type, storage, "wrong", true, 0, nullptr, 0, 0);
        EXPECT_EXIT(
            {
                MsgBoxRecorder boxes;
                gDeathRecorder = &boxes;
                std::atexit(&PrintBoxesAtExit);
                c.call(item);
                gDeathRecorder = nullptr;
                std::exit(0);
            },
            ExitedNonZero, c.expected);
    }
}

// A colour button's label is white when the colour's three parts add up to
// less than 1, black from 1 on: a pure blue and the greys from a third up
// carry a black label, a dark red or blue a white one.
TEST(ColourButtonLabel, WhiteBelowOneBlackFromOneOn)
{
    struct Case {
        float r, g, b;
        bool white;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, true},    {0.0f, 0.0f, 0.5f, true},   {0.3f, 0.3f, 0.3f, true},
        {0.9f, 0.0f, 0.0f, true},    {0.5f, 0.2f, 0.29f, true},  // just below 1
        {0.0f, 0.0f, 1.0f, false},   // pure blue: the sum is 1
        {0.5f, 0.5f, 0.0f, false},   {0.4f, 0.4f, 0.4f, false},  {0.5f, 0.5f, 0.5f, false},
        {1.0f, 0.0f, 0.0f, false},   {0.0f, 1.0f, 0.0f, false},  {1.0f, 1.0f, 1.0f, false},
        {0.2f, 0.3f, 0.9f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeneralPointer_cls::LabelColourOn(c.r, c.g, c.b), c.white ? *wxWHITE : *wxBLACK)
            << c.r << " " << c.g << " " << c.b;
}

// A colour button shows each stored channel held to 0..1 before it is scaled
// to 0..255: a channel above 1 is full, one below 0 or not a number is
// none, never a channel that wrapped round (1.5 is not 126, 255 not 1). An
// owner that keeps channels on another scale gives the item the function
// that reads them as 0..1, and the label follows the colour shown.
TEST_F(FormTest, ColourButtonHoldsEachChannelTo0To1)
{
    // A channel above 1 given on the 0..255 scale.
    static float (*const upTo255)(float) = [](float c) { return c > 1.0f ? c / 255.0f : c; };
    struct Case {
        float rgb[3];
        float (*channel)(float);
        wxColour shown;
        wxColour label;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {{0.5f, 0.25f, 1.0f}, nullptr, wxColour(127, 63, 255), *wxBLACK},
        {{1.5f, 0.5f, 0.25f}, nullptr, wxColour(255, 127, 63), *wxBLACK},
        {{255.0f, 128.0f, 0.0f}, nullptr, wxColour(255, 255, 0), *wxBLACK},
        {{-0.5f, nan, 0.75f}, nullptr, wxColour(0, 0, 191), *wxWHITE},
        {{1e30f, -1e30f, 0.0f}, nullptr, wxColour(255, 0, 0), *wxBLACK},
        {{255.0f, 128.0f, 0.0f}, upTo255, wxColour(255, 128, 0), *wxBLACK},
        {{0.5f, 51.0f, 0.0f}, upTo255, wxColour(127, 51, 0), *wxWHITE},
        {{0.25f, 0.25f, 0.25f}, upTo255, wxColour(63, 63, 63), *wxWHITE},
    };
    MultiNumericalInputs_cls* dlg = nullptr;
    wxDialogEXKey::InitializeMNumDLG(&dlg, mpFrame, "colour", 0);
    const int item = dlg->CombinePointerButton(-1, "Color");
    float colour[3] = {0.0f, 0.0f, 0.0f};
    dlg->Item(item).mpButtonColour = colour;
    dlg->FinishSettingDLG(true, false, true);
    wxWindow* button = dlg->GetPCwxWindow(item);
    for (const Case& c : cases) {
        std::copy(c.rgb, c.rgb + 3, colour);
        dlg->Item(item).mpButtonChannel = c.channel;
        dlg->UpdateValuesAll(true);
        const wxColour shown = button->GetBackgroundColour();
        EXPECT_EQ(shown, c.shown) << c.rgb[0] << " " << c.rgb[1] << " " << c.rgb[2] << " shown as "
                                  << int(shown.Red()) << " " << int(shown.Green()) << " " << int(shown.Blue());
        EXPECT_EQ(shown.Alpha(), 255);
        EXPECT_EQ(button->GetForegroundColour(), c.label) << c.rgb[0] << " " << c.rgb[1] << " " << c.rgb[2];
    }
    dlg->Destroy();
}

// The least width an owner gives a form holds whether it is set while the
// items are declared (before the layout) or afterwards; a width set later
// wins, and a narrower one lets the form shrink back to its rows.
TEST_F(FormTest, PaddingWidthHoldsBeforeAndAfterTheLayout)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    mpFrame->SetSizer(sizer);
    int a = 1;
    MultiNumericalInputsPanel_cls* narrow = nullptr;
    wxDialogEXKey::InitializeMNumPanel(&narrow, mpFrame, 0);
    narrow->CombinePointer(1, &a, "a");
    narrow->SetPaddingWidth(10);
    narrow->FinishSetting(sizer, true);
    const int rows = narrow->GetSize().GetWidth();
    ASSERT_LT(rows, 400) << "one short row must be narrower than the widths below";

    MultiNumericalInputsPanel_cls* form = nullptr;
    wxDialogEXKey::InitializeMNumPanel(&form, mpFrame, 0);
    form->CombinePointer(1, &a, "a");
    form->SetPaddingWidth(420);
    form->FinishSetting(sizer, true);
    mpFrame->Layout();
    EXPECT_GE(form->GetSize().GetWidth(), 420) << "set before the layout";
    EXPECT_GE(form->GetBestSize().GetWidth(), 420);

    form->SetPaddingWidth(470);
    EXPECT_GE(form->GetSize().GetWidth(), 470) << "widened after the layout";
    form->SetPaddingWidth(10);
    EXPECT_LT(form->GetSize().GetWidth(), 420) << "narrowed after the layout";
    EXPECT_EQ(form->GetSize().GetWidth(), rows);
}

// A button given a width keeps it: the theme's default button width (85 at
// the test font) does not override it, in a row of the form, in the default
// button row ("Hide", 40) and in a path field (".." 30). A label wider than
// its width is still shown whole, and a button without a width still takes
// the theme's default width.
TEST_F(FormTest, AButtonGivenAWidthKeepsIt)
{
    MultiNumericalInputs_cls* form = nullptr;
    wxDialogEXKey::InitializeMNumDLG(&form, mpFrame, "widths", 1);
    form->mbHideButton = true;
    form->CombinePointerSizer(3, wxString());
    form->CombinePointer(17, &mValues.icon17, wxString());
    form->GetPLastVCPointer()->mpVIcon = &mIcons;
    form->SetRange(0, 3);
    form->mButtonWidth = 24;
    const int plus = form->CombinePointerButton(-1, "+");
    const int minus = form->CombinePointerButton(-1, "-");
    form->mButtonWidth = -1;
    form->mControlWidth = 70;
    const int colour = form->CombinePointerButton(-1, "Color");
    form->mControlWidth = 30;
    const wxString longLabel = "Construct Streamlines";
    const int wide = form->CombinePointerButton(-1, longLabel);
    form->mControlWidth = -1;
    const int natural = form->CombinePointerButton(-1, "Go");
    const int path = form->CombinePointer(14, &mValues.path14, "path");
    form->FinishSettingDLG(true, false, true);
    ASSERT_TRUE(Settle(form));

    const int themeWidth = wxButton::GetDefaultSize(form).GetWidth();
    ASSERT_GT(themeWidth, 70) << "the widths below must be narrower than the theme's";
    auto width = [form](int index) { return form->GetPCwxWindow(index)->GetSize().GetWidth(); };
    EXPECT_EQ(width(plus), 24);
    EXPECT_EQ(width(minus), 24);
    EXPECT_EQ(width(colour), 70);
    EXPECT_GE(width(wide), form->GetPCwxWindow(wide)->GetTextExtent(longLabel).GetWidth()) << "the label is whole";
    EXPECT_GE(width(natural), themeWidth);
    ASSERT_NE(form->mpCButtonCancel, nullptr);
    EXPECT_EQ(form->mpCButtonCancel->GetLabel(), "Hide");
    EXPECT_EQ(form->mpCButtonCancel->GetSize().GetWidth(), 40);
    auto* field = dynamic_cast<AtoWXSTextPathCtrl_cls*>(form->GetPCwxWindow(path));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->mpCButton, nullptr);
    EXPECT_EQ(field->mpCButton->GetSize().GetWidth(), 30);
    // The narrow buttons are no lower than the others.
    EXPECT_GE(form->GetPCwxWindow(plus)->GetSize().GetHeight(), wxButton::GetDefaultSize(form).GetHeight());
    form->Destroy();
}
