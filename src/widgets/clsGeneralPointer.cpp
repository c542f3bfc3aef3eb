/*
 * Ties one row of a form to a program variable through a type number, which decides both how the
 * untyped variable pointer is read and which control class edits it. An item is first described
 * (CombinePointer or CombinePointerButton, then SetRange), then MakeControl builds the control,
 * and ApplyRange can pass the range on once that control exists. After that, UpdateValue carries
 * the variable to the control and Assign carries the control's value back, while IsDirty compares
 * the two. Text being typed and values past a control's range are held apart, so that a refresh
 * does not wipe the first and a read does not cut down the second. A new type number needs a case
 * in each of the switches and, if it is bound, in the type tests at the top.
 */
#include "widgets/clsGeneralPointer.h"

#include <algorithm>
#include <cmath>

#include <wx/statline.h>
#include <wx/valgen.h>

#include "base/clsCLocale.h"
#include "base/clsFatal.h"
#include "base/clsMsgBox.h"
#include "widgets/clsAtoWXSTextCtrl.h"
#include "widgets/clsAtoWXSTextPathCtrl.h"
#include "widgets/clsAtofTextCtrl.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsAtoiSpinCtrl.h"
#include "widgets/clsAtoiTextCtrl.h"
#include "widgets/clsDualSlider.h"
#include "widgets/clsIconSelector.h"
#include "widgets/clsSliderInt.h"
#include "widgets/clsWidgetCommon.h"
#include "widgets/clsWidgetEX.h"
#include "widgets/clswxColourDialogEX.h"

namespace {
// Pixels of free space beside the labels, controls and rows added to the sizers.
constexpr int kPointerBorder = 2;

// Several controls share one variable type: text fields, the list, the slider, the spin fields and
// the icon selector all edit an int. A type left out here fails the assertion in IntVar even when
// its control works with ints.
bool IsIntType(int type)
{
    switch (type) {
    case 1: case 5: case 6: case 7: case 11: case 12: case 17:
        return true;
    default:
        return false;
    }
}
bool IsFloatType(int type) { return type == 2 || type == 8; }
bool IsDoubleType(int type) { return type == 3 || type == 9; }
bool IsStrType(int type) { return type == 10 || type == 13 || type == 14; }
} // namespace

// ---------------------------------------------------------------------------
// Typed access

int* GeneralPointer_cls::IntVar()
{
    // The variable is kept as a void pointer, so mType is all that tells what it points to. The
    // cast itself checks nothing, which is why type and null are tested first in each of these
    // accessors.
    BTH_ASSERT(IsIntType(mType) && mpVariable != nullptr, "form item is not a bound int");
    return static_cast<int*>(mpVariable);
}

float* GeneralPointer_cls::FloatVar()
{
    BTH_ASSERT(IsFloatType(mType) && mpVariable != nullptr, "form item is not a bound float");
    return static_cast<float*>(mpVariable);
}

double* GeneralPointer_cls::DoubleVar()
{
    BTH_ASSERT(IsDoubleType(mType) && mpVariable != nullptr, "form item is not a bound double");
    return static_cast<double*>(mpVariable);
}

double* GeneralPointer_cls::DualVar()
{
    // The pointer leads to two doubles in a row, read by the callers as [0] and [1]. Binding a
    // single double as type 16 would make them read past it.
    BTH_ASSERT(mType == 16 && mpVariable != nullptr, "form item is not a bound double pair");
    return static_cast<double*>(mpVariable);
}

bool* GeneralPointer_cls::BoolVar()
{
    BTH_ASSERT(mType == 4 && mpVariable != nullptr, "form item is not a bound bool");
    return static_cast<bool*>(mpVariable);
}

wxString* GeneralPointer_cls::StrVar()
{
    BTH_ASSERT(IsStrType(mType) && mpVariable != nullptr, "form item is not a bound string");
    return static_cast<wxString*>(mpVariable);
}

template <class T>
T* GeneralPointer_cls::Ctrl() const
{
    // A null mpCtrl also gives a null cast and fails the assertion, so callers test mpCtrl first.
    // The cast also works for a base class, which lets one call serve several types, as with
    // TextCtrlEX_cls and TabCtrl_cls.
    T* control = dynamic_cast<T*>(mpCtrl);
    BTH_ASSERT(control != nullptr, "form item control does not match its type");
    return control;
}

int GeneralPointer_cls::GetValueInt()
{
    // An unbound item reads as 0 whatever its type, because this test comes before the type test.
    // The other getters keep the same order with their own empty value.
    if (mpVariable == nullptr)
        return 0;
    if (!IsIntType(mType))
        MsgBoxExit(nullptr, "Error", "Called GetValueInt() for Not-Int member");
    return *IntVar();
}

float GeneralPointer_cls::GetValueFloat()
{
    if (mpVariable == nullptr)
        return 0.0f;
    if (!IsFloatType(mType))
        MsgBoxExit(nullptr, "Called GetValueFloat() for Not-Float member", "Error");
    return *FloatVar();
}

double GeneralPointer_cls::GetValueDouble(int index)
{
    if (mpVariable == nullptr)
        return 0.0;
    // Only index 1 picks the second value of a pair; any other index gives the first. For a single
    // double the index has no effect.
    if (mType == 16)
        return DualVar()[index == 1 ? 1 : 0];
    if (!IsDoubleType(mType))
        MsgBoxExit(nullptr, "Error", "Called GetValueDouble() for Not-Double member");
    return *DoubleVar();
}

bool GeneralPointer_cls::GetValueBool()
{
    if (mpVariable == nullptr)
        return false;
    if (mType != 4)
        MsgBoxExit(nullptr, "Called GetValueBool() for Not-Bool member", "Error");
    return *BoolVar();
}

wxString GeneralPointer_cls::GetValueWXStr()
{
    if (mpVariable == nullptr)
        return wxString();
    // Narrower than StrVar: the fixed text of type 10 is bound to a string too, but is not read
    // through here.
    if (mType != 13 && mType != 14)
        MsgBoxExit(nullptr, "Called GetValeuWXStr() for Not-WXString member", "Error");
    return *StrVar();
}

void GeneralPointer_cls::SetValueInt(int value)
{
    // Writing to an unbound item is reported and dropped, whereas a wrong type goes to MsgBoxExit.
    // The setters change the variable alone and check no range; the control follows at the next
    // UpdateValue.
    if (mpVariable == nullptr) {
        MsgBox(nullptr, "SetValueInt() for NULL member", "Error");
        return;
    }
    if (!IsIntType(mType))
        MsgBoxExit(nullptr, "SetValueInt() for Not-Int member", "Error");
    *IntVar() = value;
}

void GeneralPointer_cls::SetValueFloat(float a, float b)
{
    if (mpVariable == nullptr) {
        MsgBox(nullptr, "Called SetValueFloat() for NULL member", "Error");
        return;
    }
    // A pair takes both arguments, narrowed to float by the caller and widened again here. For a
    // plain float b is ignored, and the single doubles of types 3 and 9 are not accepted.
    if (mType == 16) {
        DualVar()[0] = a;
        DualVar()[1] = b;
        return;
    }
    if (!IsFloatType(mType))
        MsgBoxExit(nullptr, "SetValueFloat() for Not-Float member", "Error");
    *FloatVar() = a;
}

void GeneralPointer_cls::SetValueBool(bool value)
{
    if (mpVariable == nullptr) {
        MsgBox(nullptr, "SetValueBool() for NULL member", "Error");
        return;
    }
    if (mType != 4)
        MsgBoxExit(nullptr, "SetValueBool() for Not-Bool member", "Error");
    *BoolVar() = value;
}

// ---------------------------------------------------------------------------
// Declaring and binding

void GeneralPointer_cls::CombinePointer(int type, void* variable, const wxString& label,
                                        bool enabled, unsigned choiceCount, wxString* choices,
                                        unsigned initialValue, unsigned firstValue)
{
    // May be called again for an item that already has its control. The type must then still fit
    // that control, since Ctrl checks the two against each other at each use.
    mType = type;
    // A path field holds a file name, where a blank is part of the name.
    if (type == 14)
        mbHookSpace = false;
    // A list given without a variable keeps the one bound before, so its choices can be exchanged
    // without binding it anew.
    if (!(type == 6 && variable == nullptr))
        mpVariable = variable;
    mLabel = label;
    mbEnabled = enabled;
    mChoiceCount = static_cast<int>(choiceCount);
    // Only the pointer is kept. The array must outlive the item or be replaced by another call, as
    // RemakeList and GetInitStr read it later.
    mpChoice = choices;
    // The cast back to int restores a negative number passed as unsigned: -1 arrives as 4294967295
    // and becomes -1 again.
    mInitValue = static_cast<int>(initialValue);
    mFirstValue = static_cast<int>(firstValue);

    if (mpCtrl == nullptr)
        return;
    // A live check box still has a validator that points to the old bool, and a live list still
    // shows the old choices. Both are brought in line here; other controls get the new variable's
    // value from UpdateValue.
    if (mType == 4 && mpVariable != nullptr)
        ReconnectValidator();
    if (mType == 6 && mChoiceCount >= 1)
        RemakeList();
}

void GeneralPointer_cls::CombinePointerButton(int commandId, const wxString& label, bool enabled,
                                              bool highlightable)
{
    // Type 50 and type 20 build the same button, but UpdateValue refreshes label and colours for
    // type 20 only.
    mType = highlightable ? 50 : 20;
    mpVariable = nullptr;
    mLabel = label;
    mbEnabled = enabled;
    mChoiceCount = 0;
    mpChoice = nullptr;
    // A button has no first list value, so the field holds its command id instead. With -1,
    // GPConnect_Button puts the window's own id here.
    mFirstValue = commandId;
}

void GeneralPointer_cls::ReconnectValidator()
{
    if (mType != 4 || mpCtrl == nullptr || mpVariable == nullptr)
        return;
    // wxGenericValidator stores the address of the bool it was made with, so a new variable needs
    // a new validator.
    Ctrl<wxCheckBoxEX>()->SetValidator(wxGenericValidator(BoolVar()));
}

void GeneralPointer_cls::RemakeList()
{
    if (mType != 6 || mpCtrl == nullptr)
        return;
    auto* combo = Ctrl<AtoiComboCtrl_cls>();
    combo->Clear();
    // Has to match the new choices, as the list's values are counted from it: with a first value
    // of 1, the third choice stands for 3.
    combo->mFirstValue = mFirstValue;
    // A null array leaves the list empty even when the count is above zero.
    for (int i = 0; i < mChoiceCount && mpChoice != nullptr; ++i)
        combo->Append(mpChoice[i]);
    // GetInitStr tests its index against mMax as well as mChoiceCount, so the two are kept equal
    // for a list.
    mMax = mChoiceCount;
    // When CheckRange returns true, the value the list holds after it is copied to the variable,
    // so that the two agree again.
    if (combo->CheckRange() && mpVariable != nullptr)
        Assign();
}

void GeneralPointer_cls::SetRange(double min, double max, int steps)
{
    // Stores the numbers only. For the sliders of types 8, 9 and 16 the ends are slider positions,
    // already multiplied by the steps: with 100 steps, a range of 0 to 1 is given as 0 and 100.
    mMin = min;
    mMax = max;
    mSteps = steps;
}

void GeneralPointer_cls::ApplyRange()
{
    // Without a control there is nothing to set, so a call made before MakeControl has no effect
    // and must be repeated after it.
    if (mpCtrl == nullptr)
        return;
    // Cuts toward zero, so 9.9 becomes 9 and -0.5 becomes 0. The float and double text fields
    // below get the uncut ends instead.
    const int lo = static_cast<int>(mMin);
    const int hi = static_cast<int>(mMax);
    switch (mType) {
    case 1:
    case 5:
        Ctrl<AtoiTextCtrl_cls>()->SetRange(lo, hi);
        break;
    case 2:
    case 3:
        Ctrl<AtofTextCtrl_cls>()->SetRange(mMin, mMax);
        break;
    case 7:
        Ctrl<SliderInt_cls>()->SetRangeSliderWrapperInt(lo, hi);
        break;
    case 8:
        // The constructor is given the position and the ends but not the steps. They arrive here,
        // and the slider needs them to turn a position back into a value.
        Ctrl<SliderFloat_cls>()->SetRangeSliderWrapperFloat(lo, hi, mSteps);
        break;
    case 9:
        Ctrl<SliderDouble_cls>()->SetRangeSliderWrapperDouble(lo, hi, mSteps);
        break;
    case 11:
    case 12:
        Ctrl<AtoiSpinCtrl_cls>()->SetRange(lo, hi);
        break;
    case 13:
        // A text has no range. What is passed on here is the setting for the space key, which
        // CombinePointer turns off for a path.
        Ctrl<AtoWXSTextCtrl_cls>()->EnableHookSpace(mbHookSpace);
        break;
    case 14:
        Ctrl<AtoWXSTextPathCtrl_cls>()->mpCText->EnableHookSpace(mbHookSpace);
        break;
    case 16:
        Ctrl<DualSlider_cls>()->SetRangeSliderWrapperDouble(lo, hi, mSteps);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Layout

wxBoxSizer* GeneralPointer_cls::GetPSizer(wxWindow* parent)
{
    // The caller gets the row and has to add it to a sizer. The control is not in it yet:
    // MakeControl adds it when given this row.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // A button carries its label on itself, so it gets no text in front of it.
    if (!IsButton() && !mLabel.empty()) {
        mpLabel = new wxStaticTextEX(parent, wxID_ANY, mLabel, wxDefaultPosition,
                                     wxSize(mLabelWidth, -1), 0, "staticText");
        // A label without a set width has proportion 1 and shares the free width of the row; one
        // with a width keeps it.
        row->Add(mpLabel, mLabelWidth == -1 ? 1 : 0,
                 wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL | wxLEFT, kPointerBorder);
    }
    return row;
}

int GeneralPointer_cls::GetSizerFlagV() const
{
    // Either aligned or expanded, not both: an expanded item fills the whole width, which leaves
    // nothing to align.
    if (mAlignRight)
        return wxFIXED_MINSIZE | wxALIGN_RIGHT | wxLEFT;
    return wxFIXED_MINSIZE | wxEXPAND | wxLEFT;
}

wxSize GeneralPointer_cls::CtrlSize(int fallbackWidth) const
{
    // The -1 as height leaves the height to the toolkit.
    return wxSize(mCtrlWidth == -1 ? fallbackWidth : mCtrlWidth, -1);
}

void GeneralPointer_cls::PlaceControl(wxSizer* sizer, wxWindow* control, int border)
{
    // A control with a set width keeps it, with proportion 0; one without takes the free width of
    // the row. The text of type 10 counts as fixed in either case, so it does not stretch.
    const bool fixed = mCtrlWidth != -1 || mType == 10;
    if (fixed && !mAlignRight)
        sizer->Add(control, 0, wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL | wxLEFT, border);
    else if (fixed)
        sizer->Add(control, 0, wxFIXED_MINSIZE | wxLEFT | wxRIGHT, border);
    else if (!mAlignRight)
        sizer->Add(control, 1, wxFIXED_MINSIZE | wxEXPAND | wxLEFT, border);
    else
        sizer->Add(control, 0, 0, 0);
}

wxString GeneralPointer_cls::WidestNumberText() const
{
    const bool whole = mType == 1 || mType == 5 || mType == 11 || mType == 12;
    // Both ends at zero mean that no range was set, so a sample text of usual length is measured
    // instead.
    if (mMin == 0.0 && mMax == 0.0)
        return whole ? wxString("-99999") : wxString("-0.000");
    const wxString low = whole ? CLocale_cls::FormatWX("%.0f", mMin) : CLocale_cls::FormatWX("%g", mMin);
    const wxString high = whole ? CLocale_cls::FormatWX("%.0f", mMax) : CLocale_cls::FormatWX("%g", mMax);
    // The longer text wins, not the larger number: for -1000 to 10 that is "-1000", with its minus
    // sign. A float field from 0 to 100 gives "100" and, with the decimals below, "100.00". The
    // text is only measured, not shown.
    wxString text = low.length() > high.length() ? low : high;
    // A fraction between the ends needs its decimals as well.
    if (!whole)
        text += ".00";
    return text;
}

void GeneralPointer_cls::FitNumberField()
{
    // Controls that are not text controls are left as they are.
    auto* field = dynamic_cast<wxTextCtrl*>(mpCtrl);
    if (field == nullptr)
        return;
    // GetTextExtent gives the bare text; GetSizeFromTextSize adds the field's own borders and
    // margins to it.
    const int need = field->GetSizeFromTextSize(field->GetTextExtent(WidestNumberText()).GetWidth()).GetWidth();
    // The field only grows. This has to happen before PlaceControl, because wxFIXED_MINSIZE takes
    // the size the window has when it is added as its least size. The range must be set before
    // that too, as the sample text comes from it.
    if (field->GetSize().GetWidth() < need) {
        field->SetMinSize(wxSize(need, -1));
        field->SetSize(wxSize(need, field->GetSize().GetHeight()));
    }
}

void GeneralPointer_cls::GPConnect_Integer(wxSizer* sizer, wxWindow* parent)
{
    mpCtrl = new AtoiTextCtrl_cls(parent, wxID_ANY, *IntVar(), wxDefaultPosition, wxSize(40, -1));
    FitNumberField();
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_Float(wxSizer* sizer, wxWindow* parent)
{
    mpCtrl = new AtofTextCtrl_cls(parent, wxID_ANY, *FloatVar(), wxDefaultPosition, CtrlSize(40));
    FitNumberField();
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_Double(wxSizer* sizer, wxWindow* parent)
{
    // The field works with a float, so a double is shown at float precision from the start.
    const double value = GetValueDouble(0);
    mpCtrl = new AtofTextCtrl_cls(parent, wxID_ANY, static_cast<float>(value), wxDefaultPosition,
                                  wxSize(40, -1));
    FitNumberField();
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_Bool(wxSizer* sizer, wxWindow* parent)
{
    // Inside a shared row the box shows the label itself; otherwise its text stays empty.
    const wxString text = mbInRow ? mLabel : wxString();
    // Without a variable the box still works, but its state lives in the control alone, and
    // UpdateValue and Assign pass it by.
    if (mpVariable != nullptr)
        mpCtrl = new wxCheckBoxEX(parent, wxID_ANY, text, wxGenericValidator(BoolVar()),
                                  wxDefaultPosition, wxSize(mCtrlWidth, -1), 0, "checkBox");
    else
        mpCtrl = new wxCheckBoxEX(parent, wxID_ANY, text, wxDefaultValidator, wxDefaultPosition,
                                  wxSize(mCtrlWidth, -1), 0, "checkBox");
    // A validator moves its value only when the window transfers its data, so the box is set by
    // hand to be right from the start.
    if (mpVariable != nullptr)
        Ctrl<wxCheckBoxEX>()->SetValue(*BoolVar());
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_List(wxSizer* sizer, wxWindow* parent, int listWidth)
{
    // Must come before the constructor call, whose GetInitStr argument checks the index against
    // mMax.
    mMax = mChoiceCount;
    // The text shown first comes from mInitValue, not from the variable; the variable's value
    // appears with the first UpdateValue.
    mpCtrl = new AtoiComboCtrl_cls(parent, wxID_ANY, GetInitStr(),
                                   static_cast<unsigned>(mChoiceCount), mpChoice, mFirstValue,
                                   wxSize(listWidth, -1));
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_SliderInt(wxSizer* sizer, wxWindow* parent)
{
    mpCtrl = new SliderInt_cls(parent, wxID_ANY, *IntVar(), static_cast<int>(mMin),
                               static_cast<int>(mMax), wxDefaultPosition, CtrlSize(40));
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_SliderFloat(wxSizer* sizer, wxWindow* parent)
{
    // The slider counts whole positions, so the value is multiplied by the steps and cut: with 10
    // steps, 2.57 gives 25.7 and so position 25. The variable keeps 2.57 until Assign finds
    // another value in the slider.
    const int position = static_cast<int>(static_cast<float>(mSteps) * *FloatVar());
    mpCtrl = new SliderFloat_cls(parent, wxID_ANY, position, static_cast<int>(mMin),
                                 static_cast<int>(mMax), wxDefaultPosition, CtrlSize(40));
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_SliderDouble(wxSizer* sizer, wxWindow* parent)
{
    const int position = static_cast<int>(static_cast<double>(mSteps) * *DoubleVar());
    mpCtrl = new SliderDouble_cls(parent, wxID_ANY, position, static_cast<int>(mMin),
                                  static_cast<int>(mMax), wxDefaultPosition, wxSize(40, -1));
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_SText(wxSizer* sizer, wxWindow* parent)
{
    // With no variable the label serves as a text that stays fixed, as UpdateValue returns early
    // for unbound items.
    const wxString text = mpVariable != nullptr ? *StrVar() : mLabel;
    mpCtrl = new wxStaticTextEX(parent, wxID_ANY, text, wxDefaultPosition, wxSize(mCtrlWidth, -1),
                                0, "staticText");
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_IntegerSpin(wxSizer* sizer, wxWindow* parent)
{
    mpCtrl = new AtoiSpinCtrl_cls(parent, wxID_ANY, *IntVar(), wxDefaultPosition, CtrlSize(40));
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_WXString(wxSizer* sizer, wxWindow* parent)
{
    // A one-line field leaves its height to the toolkit. A multi-line one is given its least
    // height before PlaceControl, which fixes the size it finds.
    const bool multiLine = (mTextStyle & wxTE_MULTILINE) != 0;
    auto* field = new AtoWXSTextCtrl_cls(parent, wxID_ANY, *StrVar(), wxDefaultPosition,
                                         wxSize(mCtrlWidth, multiLine ? 36 : -1), mTextStyle);
    if (multiLine) {
        // Two lines' height at the least, and never below what the toolkit
        // asks for the field with its scroll bar.
        const int least = std::max(36, WidgetCommon_cls::ToolkitLeastHeight(field));
        field->SetMinSize(wxSize(mCtrlWidth, least));
        field->SetSize(wxSize(mCtrlWidth, least));
        field->mbNavigateOnEnter = false;
        // A multi-line field asked to process tabs takes them as text.
        field->mbTypeTab = (mTextStyle & wxTE_PROCESS_TAB) != 0;
    }
    mpCtrl = field;
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_WXString_Path(wxSizer* sizer, wxWindow* parent)
{
    mpCtrl = new AtoWXSTextPathCtrl_cls(parent, wxID_ANY, *StrVar(), wxDefaultPosition,
                                        wxDefaultSize, 0, wxDefaultValidator);
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_WXPanel(wxSizer* sizer, wxWindow* parent)
{
    BTH_ASSERT(mType == 15 && mpVariable != nullptr, "panel item without panel");
    // Here the variable is the window itself, built elsewhere. The pointer is read back as a
    // wxWindow*, so it must have been one when it was turned into a void pointer.
    auto* panel = static_cast<wxWindow*>(mpVariable);
    // A sizer may only lay out children of its own window, so a panel built under another parent
    // is moved first.
    if (panel->GetParent() != parent)
        panel->Reparent(parent);
    mpCtrl = panel;
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_DualSlider(wxSizer* sizer, wxWindow* parent)
{
    const double* values = DualVar();
    // A step count below 1 counts as 1, or a count of 0 would put both ends at position 0. With 10
    // steps the pair 0.25 and 0.75 gives the positions 2 and 7.
    const int scale = mSteps < 1 ? 1 : mSteps;
    mpCtrl = new DualSlider_cls(parent, wxID_ANY, static_cast<int>(values[0] * scale),
                                static_cast<int>(values[1] * scale), static_cast<int>(mMin),
                                static_cast<int>(mMax), wxDefaultPosition, wxSize(mCtrlWidth, -1));
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_IconSelect(wxSizer* sizer, wxWindow* parent)
{
    // mMax and mpVIcon must be set before the control is made, since the selector gets both here.
    mpCtrl = new IconSelector_cls(parent, wxID_ANY, static_cast<unsigned>(*IntVar()),
                                  static_cast<unsigned>(static_cast<int>(mMax)), mpVIcon);
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_SLine(wxSizer* sizer, wxWindow* parent)
{
    mpCtrl = new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    PlaceControl(sizer, mpCtrl, kPointerBorder);
    mCtrlId = mpCtrl->GetId();
}

void GeneralPointer_cls::GPConnect_Button(wxSizer* sizer, wxWindow* parent, bool border)
{
    mpCtrl = new wxButtonEX(parent, wxID_ANY, mLabel, wxDefaultPosition, wxSize(mCtrlWidth, -1), 0,
                            wxDefaultValidator, "button");
    PlaceControl(sizer, mpCtrl, border ? kPointerBorder : 0);
    mCtrlId = mpCtrl->GetId();
    // Only now is the window id known. A button without a command id of its own is then told apart
    // by that id.
    if (mFirstValue == -1)
        mFirstValue = mCtrlId;
}

int GeneralPointer_cls::GPConnect_BoxSizer(wxSizer* formSizer, wxWindow* parent)
{
    // Kept in the item so that the controls that follow can be added to the same row. The form's
    // sizer owns it once it is added.
    mpCRowSizer = new wxBoxSizer(wxHORIZONTAL);
    formSizer->Add(mpCRowSizer, 0, wxFIXED_MINSIZE | wxEXPAND | wxLEFT, kPointerBorder);
    // A row without a label has no window of its own, so there is no id to return and mpLabel is
    // not set.
    if (mLabel.empty())
        return -1;
    mpLabel = new wxStaticTextEX(parent, wxID_ANY, mLabel, wxDefaultPosition,
                                 wxSize(mLabelWidth, -1), 0, "staticText");
    mpCRowSizer->Add(mpLabel, mLabelWidth == -1 ? 1 : 0,
                     wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL | wxLEFT, kPointerBorder);
    return mpLabel->GetId();
}

bool GeneralPointer_cls::MakeControl(wxSizer* sizer, wxWindow* parent, int listWidth)
{
    // Most of the branches read the variable at once, so it must be bound before this call.
    // listWidth matters to the list only. False means the type has no control of its own, as with
    // type 60.
    switch (mType) {
    case 1: case 5: GPConnect_Integer(sizer, parent); return true;
    case 2: GPConnect_Float(sizer, parent); return true;
    case 3: GPConnect_Double(sizer, parent); return true;
    case 4: GPConnect_Bool(sizer, parent); return true;
    case 6: GPConnect_List(sizer, parent, listWidth); return true;
    case 7: GPConnect_SliderInt(sizer, parent); return true;
    case 8: GPConnect_SliderFloat(sizer, parent); return true;
    case 9: GPConnect_SliderDouble(sizer, parent); return true;
    case 10: GPConnect_SText(sizer, parent); return true;
    case 11: case 12: GPConnect_IntegerSpin(sizer, parent); return true;
    case 13: GPConnect_WXString(sizer, parent); return true;
    case 14: GPConnect_WXString_Path(sizer, parent); return true;
    case 15: GPConnect_WXPanel(sizer, parent); return true;
    case 16: GPConnect_DualSlider(sizer, parent); return true;
    case 17: GPConnect_IconSelect(sizer, parent); return true;
    case 19: GPConnect_SLine(sizer, parent); return true;
    case 20: case 50: GPConnect_Button(sizer, parent, mbButtonBorder); return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// Values

wxColour GeneralPointer_cls::LabelColourOn(float r, float g, float b)
{
    // A plain sum of the stored parts: dark buttons are those whose parts
    // add up to less than one full channel.
    return r + g + b < 1.0f ? *wxWHITE : *wxBLACK;
}

// Carries the variable to the control. A number is written only when it differs from what the
// control holds, unless force is set; buttons, check boxes and fixed texts compare in either case.
void GeneralPointer_cls::UpdateValue(bool force)
{
    if (mpCtrl == nullptr)
        return;
    if (mType == 20) {
        auto* button = Ctrl<wxButtonEX>();
        if (button->GetLabel() != mLabel)
            button->SetLabel(mLabel);
        // Points to three floats, red, green and blue, read afresh on each call, so a change shows
        // at the next refresh.
        if (mpButtonColour != nullptr) {
            if (button->IsEnabled()) {
                // Held to 0..1 first: a channel above 1 scaled to 8 bits
                // would wrap round (1.5 to 126).
                float shown[3];
                for (int k = 0; k < 3; ++k) {
                    // The optional function converts each stored channel for display; the stored
                    // colour itself is not changed.
                    const float c = mpButtonChannel != nullptr ? mpButtonChannel(mpButtonColour[k]) : mpButtonColour[k];
                    shown[k] = wxColourDialogEX::ToUnit(c);
                }
                button->SetBackgroundColour(wxColourDialogEX::ToColour(shown));
                // Judged by the colour as shown, after conversion and limiting: 0.2, 0.3 and 0.4
                // add up to 0.9 and give white text.
                button->SetForegroundColour(LabelColourOn(shown[0], shown[1], shown[2]));
            } else {
                // A disabled button is plain grey with white text whatever its colour, and gets
                // the colour back at the first refresh after it is enabled.
                button->SetBackgroundColour(wxColour(196, 196, 196));
                button->SetForegroundColour(*wxWHITE);
            }
        }
        return;
    }
    if (mpVariable == nullptr)
        return;
    // Comes before the switch so that even a forced refresh leaves a field being typed in alone.
    // The call can also change what the field counts as its last value.
    if (KeepsTyping())
        return;
    switch (mType) {
    // A field refreshed from its variable takes the variable as what it
    // last reported: the same value typed again after the program changed
    // it is a change and reaches the variable on Tab or focus loss.
    case 1:
    case 5:
        if (force || Ctrl<AtoiTextCtrl_cls>()->GetValueNumber() != *IntVar()) {
            Ctrl<AtoiTextCtrl_cls>()->SetValueInt(*IntVar());
            Ctrl<AtoiTextCtrl_cls>()->mLastValue = *IntVar();
        }
        break;
    case 2:
        if (force || Ctrl<AtofTextCtrl_cls>()->GetValueNumber() != *FloatVar()) {
            Ctrl<AtofTextCtrl_cls>()->SetValueDouble(*FloatVar());
            Ctrl<AtofTextCtrl_cls>()->mLastValue = *FloatVar();
        }
        break;
    case 3:
        if (force || static_cast<double>(Ctrl<AtofTextCtrl_cls>()->GetValueNumber()) != *DoubleVar()) {
            Ctrl<AtofTextCtrl_cls>()->SetValueDouble(*DoubleVar());
            Ctrl<AtofTextCtrl_cls>()->mLastValue = static_cast<float>(*DoubleVar());
        }
        break;
    case 4:
        if (Ctrl<wxCheckBoxEX>()->GetValue() != *BoolVar())
            Ctrl<wxCheckBoxEX>()->SetValue(*BoolVar());
        break;
    case 6:
        if (force || Ctrl<AtoiComboCtrl_cls>()->mValue != *IntVar())
            Ctrl<AtoiComboCtrl_cls>()->SetValueInt(*IntVar());
        break;
    case 7:
        if (force || Ctrl<SliderInt_cls>()->GetValue() != *IntVar())
            Ctrl<SliderInt_cls>()->SetValueInt(*IntVar());
        break;
    case 8:
        if (force || Ctrl<SliderFloat_cls>()->GetValueNumber() != *FloatVar())
            Ctrl<SliderFloat_cls>()->SetValueFloat(*FloatVar());
        break;
    case 9:
        if (force || Ctrl<SliderDouble_cls>()->GetValueNumber() != *DoubleVar())
            Ctrl<SliderDouble_cls>()->SetValueDouble(*DoubleVar());
        break;
    case 10:
        if (Ctrl<wxStaticTextEX>()->GetLabel() != *StrVar())
            Ctrl<wxStaticTextEX>()->SetLabel(*StrVar());
        break;
    case 11:
    case 12:
        if (force || Ctrl<AtoiSpinCtrl_cls>()->GetValue() != *IntVar())
            Ctrl<AtoiSpinCtrl_cls>()->SetValueInt(*IntVar());
        break;
    case 13:
        // Not over a character typed after Space, before that text is
        // taken over.
        if (Ctrl<AtoWXSTextCtrl_cls>()->TypedOverTaken() && Ctrl<AtoWXSTextCtrl_cls>()->mLastText == *StrVar())
            break;
        Ctrl<AtoWXSTextCtrl_cls>()->SetValue(*StrVar());
        Ctrl<AtoWXSTextCtrl_cls>()->mLastText = *StrVar();
        break;
    case 14:
        Ctrl<AtoWXSTextPathCtrl_cls>()->SetValue(*StrVar());
        Ctrl<AtoWXSTextPathCtrl_cls>()->mpCText->mLastText = *StrVar();
        break;
    case 16: {
        auto* slider = Ctrl<DualSlider_cls>();
        const double* values = DualVar();
        // Both ends are set in one call even when only one of them differs.
        if (force || slider->GetValue(0) != values[0] || slider->GetValue(1) != values[1])
            slider->SetValueDouble(values[0], values[1]);
        break;
    }
    case 17:
        if (force || Ctrl<IconSelector_cls>()->mSelected != *IntVar())
            Ctrl<IconSelector_cls>()->SetValueInt(*IntVar());
        break;
    default:
        break;
    }
}

TextCtrlEX_cls* GeneralPointer_cls::TextField() const
{
    if (mpCtrl == nullptr)
        return nullptr;
    // The path control is a compound one, so its inner text field is returned; the spin fields are
    // not covered and have their own branch in the callers.
    switch (mType) {
    case 1: case 2: case 3: case 5: case 13:
        return Ctrl<TextCtrlEX_cls>();
    case 14:
        return Ctrl<AtoWXSTextPathCtrl_cls>()->mpCText;
    default:
        return nullptr;
    }
}

bool GeneralPointer_cls::KeepsTyping()
{
    // A field the user is typing in keeps the text, forced or not: every
    // drawing of a playing animation refreshes the forms, and the number
    // being typed would be put back under the cursor. The variable is what
    // the field stands for meanwhile, so the text typed reaches it when it
    // is taken over, even when it is the value shown before.
    if (TextCtrlEX_cls* field = TextField()) {
        // Not being edited, so the refresh may go on. The caller has made sure that the variable
        // is not null, which the lines below depend on.
        if (!field->IsBeingEdited())
            return false;
        // When the field reports text typed over text already taken, its last value is left as it
        // is.
        if (!field->TypedOverTaken()) {
            if (mType == 1 || mType == 5)
                Ctrl<AtoiTextCtrl_cls>()->mLastValue = *IntVar();
            else if (mType == 2)
                Ctrl<AtofTextCtrl_cls>()->mLastValue = *FloatVar();
            else if (mType == 3)
                Ctrl<AtofTextCtrl_cls>()->mLastValue = static_cast<float>(*DoubleVar());
            else if (auto* text = dynamic_cast<AtoWXSTextCtrl_cls*>(field))
                text->mLastText = *StrVar();
        }
        return true;
    }
    // A spin field is only asked whether it is being edited; no last value is moved for it.
    if (mType == 11 || mType == 12)
        return Ctrl<AtoiSpinCtrl_cls>()->IsBeingEdited();
    return false;
}

void GeneralPointer_cls::DropEdit()
{
    // Neither reads the control nor writes the variable: the field is merely told that its text
    // counts as taken.
    if (TextCtrlEX_cls* field = TextField())
        field->NoteTextTaken();
    else if (mpCtrl != nullptr && (mType == 11 || mType == 12))
        Ctrl<AtoiSpinCtrl_cls>()->NoteTextTaken();
}

bool GeneralPointer_cls::ShowsVariableAtItsEnd()
{
    // A value from a project may lie past the range of the control that
    // edits it: the control shows the nearer end, and until the user moves
    // or types in it that end is not taken for the value.
    const int value = *IntVar();
    if (mType == 7) {
        auto* slider = Ctrl<SliderInt_cls>();
        const int shown = slider->GetValue();
        // With a slider from 0 to 100 and a variable of 150, the slider stands at 100, the nearest
        // end, and this is true, so Assign leaves 150 alone. Once the user moves it to 80, it is
        // false and 80 is stored.
        return (value < slider->GetMin() || value > slider->GetMax()) &&
               shown == std::clamp(value, slider->GetMin(), slider->GetMax());
    }
    if (mType == 11 || mType == 12) {
        auto* spin = Ctrl<AtoiSpinCtrl_cls>();
        // The spin field itself knows whether its number came from the program, so a typed end
        // value can be told from a shown one.
        return (value < spin->GetMin() || value > spin->GetMax()) && spin->ShowsProgramValue();
    }
    return false;
}

bool GeneralPointer_cls::Assign()
{
    // Returns true only when the variable has changed, so a caller can tell a real change from a
    // control that was merely read.
    if (mpCtrl == nullptr || mpVariable == nullptr)
        return false;
    // The field is told before its value is fetched that its text is being read, even when the
    // value then proves unchanged.
    if (TextCtrlEX_cls* field = TextField())
        field->NoteTextRead();
    else if (mType == 11 || mType == 12)
        Ctrl<AtoiSpinCtrl_cls>()->NoteTextRead();
    // Compares before it writes and reports whether it wrote; the result becomes the return value
    // of Assign.
    auto store = [](auto* variable, auto value) {
        if (*variable == value)
            return false;
        *variable = value;
        return true;
    };
    switch (mType) {
    case 1:
    case 5:
        return store(IntVar(), Ctrl<AtoiTextCtrl_cls>()->GetValueNumber());
    case 2:
        return store(FloatVar(), Ctrl<AtofTextCtrl_cls>()->GetValueNumber());
    case 3:
        // Read at float precision and widened, as the field holds a float.
        return store(DoubleVar(), static_cast<double>(Ctrl<AtofTextCtrl_cls>()->GetValueNumber()));
    case 4:
        return store(BoolVar(), Ctrl<wxCheckBoxEX>()->GetValue());
    case 6:
        return store(IntVar(), Ctrl<AtoiComboCtrl_cls>()->mValue);
    case 7:
        // Storing the slider's end here would cut a variable that lies past the range without the
        // user having touched it.
        if (ShowsVariableAtItsEnd())
            return false;
        return store(IntVar(), Ctrl<SliderInt_cls>()->GetValue());
    case 8:
        return store(FloatVar(), Ctrl<SliderFloat_cls>()->GetValueNumber());
    case 9:
        return store(DoubleVar(), Ctrl<SliderDouble_cls>()->GetValueNumber());
    case 11:
    case 12:
        if (ShowsVariableAtItsEnd())
            return false;
        return store(IntVar(), Ctrl<AtoiSpinCtrl_cls>()->GetValue());
    case 13:
        return store(StrVar(), Ctrl<AtoWXSTextCtrl_cls>()->GetValueText());
    case 14:
        return store(StrVar(), Ctrl<AtoWXSTextPathCtrl_cls>()->mpCText->GetValue());
    case 16: {
        auto* slider = Ctrl<DualSlider_cls>();
        double* values = DualVar();
        // Both stores run before the results are joined. Written as one expression with ||, the
        // second value would be skipped whenever the first had changed.
        const bool first = store(&values[0], slider->GetValue(0));
        const bool second = store(&values[1], slider->GetValue(1));
        return first || second;
    }
    case 17:
        return store(IntVar(), Ctrl<IconSelector_cls>()->mSelected);
    default:
        return false;
    }
}

void GeneralPointer_cls::UpdateFromText()
{
    // Makes the control take over its own text or slider position. The variable is not written by
    // this method; that is the work of Assign.
    if (mpCtrl == nullptr)
        return;
    switch (mType) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 13:
        Ctrl<TextCtrlEX_cls>()->UpdateValueFromText();
        break;
    case 14:
        Ctrl<AtoWXSTextPathCtrl_cls>()->mpCText->UpdateValueFromText();
        break;
    case 11:
    case 12:
        Ctrl<AtoiSpinCtrl_cls>()->UpdateValueFromText(false);
        break;
    case 7:
    case 8:
    case 9:
        // One call serves all three slider types, so SliderFloat_cls and SliderDouble_cls have to
        // be derived from SliderInt_cls, or the check in Ctrl fails.
        Ctrl<SliderInt_cls>()->UpdateValueFromSlider();
        break;
    case 16:
        Ctrl<DualSlider_cls>()->UpdateValueFromSlider();
        break;
    default:
        break;
    }
}

bool GeneralPointer_cls::IsDirty()
{
    // Makes the same comparisons as Assign without writing, so it is true just where Assign would
    // change the variable. A change to a case in one of them belongs in the other as well.
    if (mpCtrl == nullptr || mpVariable == nullptr)
        return false;
    switch (mType) {
    case 1:
    case 5:
        return Ctrl<AtoiTextCtrl_cls>()->GetValueNumber() != *IntVar();
    case 2:
        return Ctrl<AtofTextCtrl_cls>()->GetValueNumber() != *FloatVar();
    case 3:
        return static_cast<double>(Ctrl<AtofTextCtrl_cls>()->GetValueNumber()) != *DoubleVar();
    case 4:
        return Ctrl<wxCheckBoxEX>()->GetValue() != *BoolVar();
    case 6:
        return Ctrl<AtoiComboCtrl_cls>()->mValue != *IntVar();
    case 7:
        // A slider resting at its end for a variable past the range differs from it, but does not
        // count as changed by the user.
        return Ctrl<SliderInt_cls>()->GetValue() != *IntVar() && !ShowsVariableAtItsEnd();
    case 8:
        return Ctrl<SliderFloat_cls>()->GetValueNumber() != *FloatVar();
    case 9:
        return Ctrl<SliderDouble_cls>()->GetValueNumber() != *DoubleVar();
    case 11:
    case 12:
        return Ctrl<AtoiSpinCtrl_cls>()->GetValue() != *IntVar() && !ShowsVariableAtItsEnd();
    case 13:
        return Ctrl<AtoWXSTextCtrl_cls>()->GetValueText() != *StrVar();
    case 14:
        return Ctrl<AtoWXSTextPathCtrl_cls>()->mpCText->GetValue() != *StrVar();
    case 16: {
        auto* slider = Ctrl<DualSlider_cls>();
        const double* values = DualVar();
        return slider->GetValue(0) != values[0] || slider->GetValue(1) != values[1];
    }
    case 17:
        return Ctrl<IconSelector_cls>()->mSelected != *IntVar();
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Widget access and state

wxWindow* GeneralPointer_cls::GetPCtrlWindow() const
{
    // Fixed texts (10) and lines (19) give null even though they have a control, as do rows (60).
    if ((mType >= 1 && mType <= 9) || (mType >= 11 && mType <= 17) || mType == 20 || mType == 50)
        return mpCtrl;
    return nullptr;
}

bool GeneralPointer_cls::IsTabstop() const
{
    // A disabled item is passed over by the Tab order whatever its type. Check boxes, panels, icon
    // selectors and buttons are no stops even when enabled.
    if (!mbEnabled)
        return false;
    switch (mType) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 9:
    case 11: case 12: case 13: case 14: case 16:
        return true;
    default:
        return false;
    }
}

void GeneralPointer_cls::PushBackNextWindow(wxWindow* window)
{
    if (mpCtrl == nullptr)
        return;
    // The inner text field has the focus, not the compound control around it, so the link to the
    // next window belongs there.
    if (mType == 14) {
        Ctrl<AtoWXSTextPathCtrl_cls>()->mpCText->PushBackNextWindow(window);
        return;
    }
    switch (mType) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 9:
    case 11: case 12: case 13: case 16: case 17:
        // The cast goes from the window to TabCtrl_cls, which each of these control classes must
        // have as a base. Check boxes and buttons are not linked.
        Ctrl<TabCtrl_cls>()->PushBackNextWindow(window);
        break;
    default:
        break;
    }
}

void GeneralPointer_cls::PushBackPrevWindow(wxWindow* window)
{
    if (mpCtrl == nullptr)
        return;
    // Same split as in PushBackNextWindow. The two must accept the same types, or the order would
    // work in one direction only.
    if (mType == 14) {
        Ctrl<AtoWXSTextPathCtrl_cls>()->mpCText->PushBackPrevWindow(window);
        return;
    }
    switch (mType) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 9:
    case 11: case 12: case 13: case 16: case 17:
        Ctrl<TabCtrl_cls>()->PushBackPrevWindow(window);
        break;
    default:
        break;
    }
}

void GeneralPointer_cls::Enable(bool enable)
{
    // Remembered even without a control, as IsTabstop reads it. MakeControl does not apply it, so
    // a new control has to be enabled or disabled through a call made after it.
    mbEnabled = enable;
    // A row has no control, so its label stands for it. For the other types the label keeps its
    // look.
    if (mType == 60) {
        if (mpLabel != nullptr)
            mpLabel->Enable(enable);
        return;
    }
    if (mpCtrl != nullptr)
        mpCtrl->Enable(enable);
}

void GeneralPointer_cls::Disable()
{
    mbEnabled = false;
    if (mType != 60 && mpCtrl != nullptr)
        mpCtrl->Disable();
}

void GeneralPointer_cls::Show(bool show)
{
    // A label can exist without a control and the reverse, so each is tested by itself. The sizer
    // leaves out hidden windows, but the room is given up only at the parent's next layout.
    if (mType != 60 && mpCtrl != nullptr)
        mpCtrl->Show(show);
    if (mpLabel != nullptr)
        mpLabel->Show(show);
}

void GeneralPointer_cls::UpdateLabel()
{
    // Concerns the text in front of the control. The caption of a type 20 button is refreshed by
    // UpdateValue.
    if (mpLabel != nullptr && mpLabel->GetLabel() != mLabel)
        mpLabel->SetLabel(mLabel);
}

wxString GeneralPointer_cls::GetInitStr() const
{
    // The unsigned cast lets one comparison cover both ends. With a first value of 1, an initial
    // value of 3 gives index 2, the third choice; an initial value of 0 gives -1, which turns into
    // 4294967295 and fails the test.
    const unsigned index = static_cast<unsigned>(mInitValue - mFirstValue);
    if (mpChoice != nullptr && index < static_cast<unsigned>(mMax) &&
        index < static_cast<unsigned>(mChoiceCount))
        return mpChoice[index];
    // Returned as ordinary text, so a list with an initial value outside its choices is created
    // with this message as its text.
    return "Error in GetInitStr()";
}
