// The shortcut list of the preferences and the small key editor.
#include <algorithm>

#include <wx/intl.h>
#include <wx/listctrl.h>

#include "app/clsShortcut.h"
#include "base/clsMsgBox.h"
#include "widgets/clsFontProvider.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsWidgetEX.h"

namespace {
// The list fills this width; the label column takes what the others leave.
constexpr int kListWidth = 355;
// Pixels added to the measured text width of each of the first four columns.
constexpr int kColumnPadding = 12;
} // namespace

// Builds one list row in the column order SetList creates: shift, ctrl, alt, key, label. An entry
// with Ctrl and key code 83, when GetStrSpecialKey has no name for that code, gives " ", "ctrl", "
// ", "S" and its label. entryIndex must be a valid table index.
std::vector<wxString> Shortcut_cls::GetVstrItem(int entryIndex) const
{
    const ShortcutItem_cls& item = mVCItem[static_cast<size_t>(entryIndex)];
    wxString key = GetStrSpecialKey(item.mKeyCode);
    // Key code 0 stays an empty text; without the second test it would become a NUL character.
    if (key.empty() && item.mKeyCode != 0)
        key = wxUniChar(static_cast<unsigned>(item.mKeyCode & 0xFF));
    return {item.mbShift ? "shift" : " ", item.mbCtrl ? "ctrl" : " ", item.mbAlt ? "alt" : " ", key,
            item.mStrLabel};
}

// Rebuilds columns and rows from nothing, so it can run again on a filled list. Row i shows table
// entry i, which UpdateListItem relies on.
void Shortcut_cls::SetList(wxListCtrlEX* list)
{
    if (list == nullptr)
        return;
    // The font is set before the widths are measured; the other way round the columns would be
    // sized for the previous font.
    if (wxFont* font = FontProvider_cls::GetFont(0); font != nullptr && font->IsOk())
        list->SetFont(*font);
    list->ClearAll();
    // Measured in the list's font, which is font 0 once the fonts are set up.
    const int shift = list->GetTextExtent("shift").x + kColumnPadding;
    const int ctrl = list->GetTextExtent("ctrl").x + kColumnPadding;
    const int alt = list->GetTextExtent("alt").x + kColumnPadding;
    const int key = list->GetTextExtent("RIGHT").x + kColumnPadding;
    list->InsertColumn(0, wxString(), wxLIST_FORMAT_CENTRE, shift);
    list->InsertColumn(1, wxString(), wxLIST_FORMAT_CENTRE, ctrl);
    list->InsertColumn(2, wxString(), wxLIST_FORMAT_CENTRE, alt);
    list->InsertColumn(3, wxString(), wxLIST_FORMAT_LEFT, key);
    // With the others at 45, 40, 35 and 60 the label column gets 355 - 180 = 175. Once they exceed
    // 315 together it stays at 40 and the columns grow past kListWidth.
    list->InsertColumn(4, "function", wxLIST_FORMAT_LEFT, std::max(40, kListWidth - shift - ctrl - alt - key));
    for (size_t i = 0; i < mVCItem.size(); ++i)
        list->AddListItem(static_cast<int>(i), GetVstrItem(static_cast<int>(i)));
}

// Row -1 rewrites the rows that exist in both table and list; another row outside either is
// ignored. After AssignKey has taken a key away two rows are stale: the edited one and
// mTakenIndex.
void Shortcut_cls::UpdateListItem(wxListCtrlEX* list, int row)
{
    if (list == nullptr)
        return;
    const int count = static_cast<int>(mVCItem.size());
    if (row == -1) {
        for (int i = 0; i < count && i < list->GetItemCount(); ++i)
            list->SetListItem(i, GetVstrItem(i));
        return;
    }
    if (row >= 0 && row < count && row < list->GetItemCount())
        list->SetListItem(row, GetVstrItem(row));
}

// Loads the entry into the edit members, runs the form on them and hands the outcome to AssignKey.
// The table entries are not touched before that, so a cancelled form leaves them as they were.
bool Shortcut_cls::PopupEditor(int entryIndex, wxWindow* parent)
{
    if (entryIndex < 0 || entryIndex >= static_cast<int>(mVCItem.size()))
        return false;
    const ShortcutItem_cls& item = mVCItem[static_cast<size_t>(entryIndex)];

    // Choice 0 means the key is the character in the text field. Choices 1 to 29 follow the
    // numbering of GetSpecialKeyFromIndex, so the chosen position converts straight back into a
    // key code.
    mStrEditChoices[0] = _("Basic Key");
    for (int i = 1; i <= kSpecialKeyCount; ++i)
        mStrEditChoices[i] = GetStrSpecialKey(GetSpecialKeyFromIndex(i));
    // The form keeps pointers to what it edits until it is gone, which is
    // after this call: the values live in the table, not on the stack.
    int& special = mEditSpecial;
    wxString& text = mStrEditText;
    bool& shift = mbEditFlags[0];
    bool& ctrl = mbEditFlags[1];
    bool& alt = mbEditFlags[2];
    special = GetSpecialKeyIndex(item.mKeyCode);
    text.clear();
    if (special == 0 && item.mKeyCode != 0)
        text = wxUniChar(static_cast<unsigned>(item.mKeyCode & 0xFF));
    shift = item.mbShift;
    ctrl = item.mbCtrl;
    alt = item.mbAlt;

    MultiNumericalInputs_cls* form = nullptr;
    wxDialogEXKey::InitializeMNumDLG(&form, parent, item.mStrLabel, 3);
    if (wxFont* font = FontProvider_cls::GetFont(0); font != nullptr && font->IsOk())
        form->SetFont(*font);
    form->CombinePointerSizer(2, wxString());
    form->CombinePointerList(&special, kSpecialKeyCount + 1, mStrEditChoices, wxString());
    form->CombinePointer(13, &text, wxString());
    form->CombinePointerSizer(3, wxString());
    form->CombinePointer(4, &shift, "Shift");
    form->CombinePointer(4, &ctrl, "Ctrl");
    form->CombinePointer(4, &alt, "Alt");
    form->FinishSettingDLG(false, false, true);
    const int answer = form->OpenDialogEX();
    // Deleted at once: events still queued for the form go with it.
    delete form;
    if (answer != wxID_OK)
        return false;

    int key = 0;
    // A chosen special key wins over text left in the field. Choice 0 with empty text leaves key
    // at 0, which AssignKey takes as removing the shortcut.
    if (special > 0)
        key = GetSpecialKeyFromIndex(special);
    else if (!text.empty()) {
        // A letter's key code is its ASCII capital: the locale's case rules
        // would make a typed "i" the Turkish dotted capital, a key no
        // keyboard sends.
        const wxUniChar::value_type c = text[0].GetValue();
        // Only the first character counts: a typed "s" (115) becomes 83.
        key = c >= 'a' && c <= 'z' ? static_cast<int>(c - 'a' + 'A') : static_cast<int>(text.Upper()[0].GetValue());
    }
    return AssignKey(entryIndex, key, shift, ctrl, alt);
}

// Returns false with the table unchanged for a bad index, an unchanged key or a refused conflict
// question. mTakenIndex is written only on the way to true, so after false it still holds an
// earlier result.
bool Shortcut_cls::AssignKey(int entryIndex, int keyCode, bool shift, bool ctrl, bool alt)
{
    if (entryIndex < 0 || entryIndex >= static_cast<int>(mVCItem.size()))
        return false;
    ShortcutItem_cls& item = mVCItem[static_cast<size_t>(entryIndex)];
    if (item.mKeyCode == keyCode && item.mbShift == shift && item.mbCtrl == ctrl && item.mbAlt == alt)
        return false;
    if (keyCode == 0)
        shift = ctrl = alt = false;
    const int other = FindEntry(keyCode, shift, ctrl, alt);
    // Key code 0 is exempt: several entries may have no key, and FindEntry would report the first
    // of those as a conflict.
    if (other >= 0 && other != entryIndex && keyCode != 0) {
        ShortcutItem_cls& taken = mVCItem[static_cast<size_t>(other)];
        const wxString question = GetStrShortcut(other) + "\n" + _("is already used in") + "\n" +
                                  taken.mStrLabel + "\n" + _("Overwrite it ?") + "\n";
        if (!MsgBoxYesno(nullptr, wxString("Conflict").wc_str(), question.wc_str()))
            return false;
        // The other entry keeps its place in the table but loses its key. Otherwise both would
        // match, and a key press would run whichever comes first.
        taken.mKeyCode = 0;
        taken.mbShift = taken.mbCtrl = taken.mbAlt = false;
        mTakenIndex = other;
    } else {
        mTakenIndex = -1;
    }
    item.mKeyCode = keyCode;
    item.mbShift = shift;
    item.mbCtrl = ctrl;
    item.mbAlt = alt;
    return true;
}
