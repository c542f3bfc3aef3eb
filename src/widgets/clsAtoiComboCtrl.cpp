/*
 * Ties the entries of a read-only combo box to integers by their position, with a copy of the
 * texts kept beside the toolkit's list. A pick is turned into a number by searching the copy, and
 * a number set by the program into a text by indexing it. Append and Clear must change both lists
 * together, because CheckRange goes by the toolkit's count and the conversions by the copy.
 */
#include "widgets/clsAtoiComboCtrl.h"

#include "widgets/clsWidgetCommon.h"

AtoiComboCtrl_cls::AtoiComboCtrl_cls(wxWindow* parent, wxWindowID id, const wxString& text,
                                     unsigned choiceCount, const wxString* choices, int firstValue,
                                     const wxSize& size)
    : wxComboBox(parent, id, text, wxDefaultPosition, size, choices != nullptr ? choiceCount : 0,
                 choices, wxCB_READONLY | wxCB_DROPDOWN | wxWANTS_CHARS)
    , mFirstValue(firstValue)
{
    // With null choices the given count is ignored, here as in the base call, and the box starts
    // empty.
    if (choices != nullptr)
        mVChoice.assign(choices, choices + choiceCount);
    mChoiceCount = static_cast<unsigned>(mVChoice.size());
    UpdateValueFromText();
    // Tab from the list goes on to the next control of the form, not to
    // the list's own drop-down button.
    WidgetCommon_cls::SkipDropButtonOnTab(this);
    const int bindId = id == wxID_ANY ? wxID_ANY : GetId();
    Bind(wxEVT_COMBOBOX, &AtoiComboCtrl_cls::OnComboBox, this, bindId);
    Bind(wxEVT_CHAR, &AtoiComboCtrl_cls::OnChar, this, bindId);
    Bind(wxEVT_KEY_DOWN, &AtoiComboCtrl_cls::OnKeyDown, this, bindId);
}

void AtoiComboCtrl_cls::SetValueInt(int value)
{
    mValue = value;
    UpdateDisplay();
}

void AtoiComboCtrl_cls::UpdateDisplay()
{
    // The unsigned cast tests both ends at once: with a first value of 1, a value of 0 gives -1,
    // which wraps to the largest unsigned and fails the check below.
    const unsigned index = static_cast<unsigned>(mValue - mFirstValue);
    if (index < mChoiceCount && GetValue() != mVChoice[index])
        SetValue(mVChoice[index]);
}

int AtoiComboCtrl_cls::UpdateValueFromText()
{
    const wxString shown = GetValue();
    mValue = mFirstValue;
    // The scan runs to the end, so the last of several equal texts wins: "a", "b", "a" from 1
    // gives 3 for "a".
    for (unsigned i = 0; i < mChoiceCount; ++i)
        if (mVChoice[i] == shown)
            mValue = mFirstValue + static_cast<int>(i);
    return mValue;
}

int AtoiComboCtrl_cls::Append(const wxString& text)
{
    mVChoice.push_back(text);
    mChoiceCount = static_cast<unsigned>(mVChoice.size());
    return wxComboBox::Append(text);
}

void AtoiComboCtrl_cls::Clear()
{
    mVChoice.clear();
    mChoiceCount = 0;
    wxComboBox::Clear();
}

bool AtoiComboCtrl_cls::CheckRange()
{
    bool reset = false;
    // An empty list has a count of 0, so the value is then reset and true returned whatever it
    // was.
    if (static_cast<unsigned>(mValue - mFirstValue) >= GetCount()) {
        mValue = mFirstValue;
        reset = true;
    }
    UpdateDisplay();
    return reset;
}

void AtoiComboCtrl_cls::OnComboBox(wxCommandEvent& event)
{
    UpdateValueFromText();
    event.Skip();
}

void AtoiComboCtrl_cls::OnKeyDown(wxKeyEvent& event)
{
    // Tab is let through so that its char event follows, which OnChar handles.
    if (event.GetKeyCode() == WXK_TAB) {
        event.Skip();
        return;
    }
    wxWindow* parent = GetParent();
    if (parent != nullptr && parent->GetEventHandler() != nullptr)
        parent->GetEventHandler()->AddPendingEvent(event);
    // A key with Ctrl, Alt or Shift goes to the parent alone; a plain one also reaches the list.
    if (!event.HasAnyModifiers() && !event.ShiftDown())
        event.Skip();
}

void AtoiComboCtrl_cls::OnChar(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_TAB) {
        event.Skip();
        return;
    }
    TabNavigate(this, event);
}
