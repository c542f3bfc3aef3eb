/*
 * Keeps the table of keyboard shortcuts and a second table that pairs command ids with menu ids. A
 * key press is looked up in the first table; a command with a menu id is posted to the owner
 * window as a menu event, and the others act directly on the current view or the time control. The
 * same two tables supply the texts and keys shown in the menus. Saved sections and templates only
 * change the keys of entries found by name, so the default table has to be loaded before either is
 * read.
 */
#include "app/clsShortcut.h"

#include <sstream>

#include <wx/artprov.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/window.h>

#include "animation/clsTimeCtrl.h"
#include "app/clsConfigureFile.h"
#include "app/clsFrameMain.h"
#include "base/clsMsgBox.h"
#include "base/clsReadRefusals.h"
#include "views/clsViewsSeam.h"

const char* const Shortcut_cls::kTemplatePath = "Resource/SCTemplateBlender.txt";

// The stored key codes are wxWidgets key codes; files written by earlier
// runs keep these numbers.
static_assert(WXK_LEFT == 314 && WXK_UP == 315 && WXK_RIGHT == 316 && WXK_DOWN == 317,
              "arrow key codes");
// The tables below write a keypad key as 324 plus its digit, so 329 is the keypad 5.
static_assert(WXK_NUMPAD0 == 324 && WXK_NUMPAD9 == 333, "keypad key codes");
static_assert(WXK_F1 == 340 && WXK_F12 == 351, "function key codes");
static_assert(WXK_SPACE == 32 && WXK_ESCAPE == 27 && WXK_RETURN == 13, "plain key codes");

namespace {

struct SpecialKey {
    int code;
    const char* name;
};

// Index 1..29 of the key editor's choice, in this order.
const SpecialKey kSpecialKeys[Shortcut_cls::kSpecialKeyCount] = {
    {340, "F1"},   {341, "F2"},   {342, "F3"},    {343, "F4"},   {344, "F5"},   {345, "F6"},
    {346, "F7"},   {347, "F8"},   {348, "F9"},    {349, "F10"},  {350, "F11"},  {351, "F12"},
    {314, "LEFT"}, {316, "RIGHT"}, {315, "UP"},   {317, "DOWN"}, {32, "SPACE"}, {27, "ESC"},
    {13, "ENTER"}, {324, "NUM0"}, {325, "NUM1"},  {326, "NUM2"}, {327, "NUM3"}, {328, "NUM4"},
    {329, "NUM5"}, {330, "NUM6"}, {331, "NUM7"},  {332, "NUM8"}, {333, "NUM9"},
};

// Modifier letters of the default table.
enum : int { N = 0, C = 2, A = 1, S = 4 };

// One row of the default table. The key is a character or a wxWidgets key code, with 0 for no key;
// the modifiers are added as bits, so S | C is 6.
struct DefaultEntry {
    int id;
    const char* name;
    // Label: 0 the translated name, 1 the name as it is, 2 the given text
    // translated.
    int labelKind;
    // Read only for label kind 2; the other rows leave it null.
    const char* label;
    int key;
    int mods;
};

// A command may have several rows, one per key: 48 answers to '0' and to 324. Row order counts,
// since lookups by key or by command take the first match. The names identify entries in saved
// files, so they must stay distinct, and changing even one letter makes the stored entry unknown.
const DefaultEntry kDefaults[] = {
    {1, "Open project", 0, nullptr, 'O', C},
    {2, "Save project", 0, nullptr, 'S', C},
    {3, "Save project as", 0, nullptr, 'S', S | C},
    {4, "Open data file", 0, nullptr, 'O', A | C},
    {5, "Apend data file", 0, nullptr, 'O', A | S | C},
    {6, "Open data file by name", 0, nullptr, 'E', A | C},
    {7, "apend data file by name", 0, nullptr, 'E', A | S | C},
    {8, "Import camera path", 0, nullptr, 0, N},
    {9, "Import render parameter", 0, nullptr, 0, N},
    {10, "Export DF3 snap", 0, nullptr, 0, N},
    {11, "Export DF3 sequence", 0, nullptr, 0, N},
    {12, "Export image sequence for a snap", 0, nullptr, 0, N},
    {13, "Export isosurface", 0, nullptr, 0, N},
    {14, "Export isosurface sequence", 0, nullptr, 0, N},
    {15, "Save snapshot", 0, nullptr, 346, N},
    {16, "Copy snapshot", 0, nullptr, 'C', A | C},
    {17, "Save image sequence", 0, nullptr, 347, N},
    {18, "Close active data", 0, nullptr, 'W', C},
    {19, "Quit", 0, nullptr, 'Q', C},
    {20, "Undo", 0, nullptr, 'Z', C},
    {21, "Redo", 0, nullptr, 'Y', C},
    {22, "Move Frame", 0, nullptr, 'G', C},
    {23, "Auto rescale", 0, nullptr, 0, N},
    {24, "Reload data", 0, nullptr, 0, N},
    {25, "Scene config", 0, nullptr, 'K', C},
    {26, "Preference", 0, nullptr, 'P', A | C},
    {27, "Advanced filter setting", 0, nullptr, 'F', C},
    {28, "Rendering preference", 0, nullptr, 'R', C},
    {29, "Advanced PovRay setting", 0, nullptr, 0, N},
    {30, "1 panel", 0, nullptr, '1', A},
    {31, "2 panels (vertical)", 0, nullptr, '2', A},
    {32, "2 panels (horizontal)", 0, nullptr, '3', A},
    {33, "4 panelsA", 0, nullptr, '4', A},
    {34, "4 panelsB", 0, nullptr, '5', A},
    {35, "Extra Panel", 0, nullptr, '0', A},
    {36, "Preview property", 0, nullptr, 'P', C},
    {37, "View and camera config", 0, nullptr, 'U', C},
    {38, "Stereogram preference", 0, nullptr, 'M', C},
    {39, "Texture", 0, nullptr, 'T', C},
    {40, "Custom color", 0, nullptr, 'J', C},
    {41, "Light preference", 0, nullptr, 'L', C},
    {42, "Tree preference", 0, nullptr, 'T', A | C},
    {43, "Hotspot preference", 0, nullptr, 'H', C},
    {45, "Help", 0, nullptr, 340, N},
    {44, "About", 0, nullptr, 340, C},
    {47, "Center Item", 0, nullptr, '.', C},
    {46, "Center Origin", 0, nullptr, '.', N},
    {48, "Free 1", 1, nullptr, '0', N},
    {48, "Free 2", 1, nullptr, 324, N},
    {51, "Toggle Perspective 1", 2, "Toggle Perspective", '5', N},
    {51, "Toggle Perspective 2", 2, "Toggle Perspective", 329, N},
    {49, "+X to -X 1", 1, nullptr, '1', N},
    {49, "+X to -X 2", 1, nullptr, 325, N},
    {53, "-X to +X 1", 1, nullptr, '1', C},
    {53, "-X to +X 2", 1, nullptr, 325, C},
    {50, "+Y to -Y 1", 1, nullptr, '3', N},
    {50, "+Y to -Y 2", 1, nullptr, 327, N},
    {54, "-Y to +Y 1", 1, nullptr, '3', C},
    {54, "-Y to +Y 2", 1, nullptr, 327, C},
    {52, "-Z to +Z 1", 1, nullptr, '7', N},
    {52, "-Z to +Z 2", 1, nullptr, 331, N},
    {55, "+Z to -Z 1", 1, nullptr, '7', C},
    {55, "+Z to -Z 2", 1, nullptr, 331, C},
    {56, "Rotation mode", 1, nullptr, 'R', N},
    {57, "Scale mode", 1, nullptr, 'S', N},
    {58, "Translation mode", 1, nullptr, 'T', N},
    {59, "Drag X", 1, nullptr, 'X', N},
    {60, "Drag Y", 1, nullptr, 'Y', N},
    {61, "Drag Z", 1, nullptr, 'Z', N},
    {62, "Next key", 0, nullptr, 'K', N},
    {63, "Prev key", 0, nullptr, 'J', N},
    {64, "Set working area min", 0, nullptr, 'B', N},
    {65, "Set working area max", 0, nullptr, 'N', N},
    {67, "Timeline zoom out", 0, nullptr, '-', N},
    {66, "Timeline zoom in", 0, nullptr, '\'', N},
    {68, "Play", 0, nullptr, ' ', N},
    {69, "Prev Frame", 0, nullptr, 314, N},
    {70, "Next Frame", 0, nullptr, 316, N},
    {71, "Full Screen", 0, nullptr, 13, A},
    {72, "Full Screen Off", 0, nullptr, 27, N},
};

// Command id to menu id, in this order.
const int kMenuMap[][2] = {
    {1, 6000},  {2, 6002},  {3, 6003},  {4, 6001},  {5, 6004},  {6, 6005},  {7, 6006},
    {8, 6008},  {9, 6009},  {10, 6011}, {11, 6012}, {12, 6013}, {13, 6014}, {14, 6015},
    {15, 6017}, {16, 6018}, {17, 6019}, {18, 6021}, {19, 5006}, {20, 6026}, {21, 6027},
    {22, 6028}, {23, 6029}, {24, 6030}, {26, 6032}, {25, 6031}, {27, 6068}, {28, 6069},
    {29, 6070}, {30, 6083}, {31, 6084}, {32, 6085}, {33, 6086}, {34, 6087}, {35, 6088},
    {36, 6090}, {37, 6091}, {38, 6092}, {39, 6093}, {40, 6094}, {41, 6095}, {42, 6096},
    {43, 6097}, {45, 6098}, {44, 5014}, {71, 6099}, {72, 6100}, {51, 6575}, {47, 6577},
    {46, 6576},
};

// Parses "shift ctrl alt key": three flags 0 or 1 and a key code of 0 or
// more, nothing else on the line.
bool ParseKeyLine(const std::wstring& line, bool& shift, bool& ctrl, bool& alt, int& key)
{
    std::wistringstream in(line);
    // A stream starts with the global locale, whose digit grouping could change how numbers are
    // read; the classic locale keeps the format the same everywhere.
    in.imbue(std::locale::classic());
    long values[4];
    for (long& v : values) {
        if (!(in >> v))
            return false;
    }
    // A fifth word refuses the line, while trailing blanks pass.
    std::wstring rest;
    if (in >> rest)
        return false;
    // "1 0 0 83" is Shift with S; "2 0 0 83" is refused.
    for (int i = 0; i < 3; ++i) {
        if (values[i] != 0 && values[i] != 1)
            return false;
    }
    // A key code of 0 is valid and leaves the entry without a key.
    if (values[3] < 0 || values[3] > 0xFFFF)
        return false;
    // The results are written only after every check, so a refused line leaves the caller's
    // variables untouched.
    shift = values[0] != 0;
    ctrl = values[1] != 0;
    alt = values[2] != 0;
    key = static_cast<int>(values[3]);
    return true;
}

// std::getline() keeps the carriage return of a CRLF line, and with it neither a marker nor a name
// would compare equal.
std::wstring WithoutCarriageReturn(std::wstring line)
{
    if (!line.empty() && line.back() == L'\r')
        line.pop_back();
    return line;
}

} // namespace

Shortcut_cls::Shortcut_cls(wxWindow* owner) : mpOwner(owner)
{
    SetDefault(0);
    BuildMenuMap();
}

// Type 0 rebuilds the table from the built-in rows. Type 1 lays the template over the current
// entries, so those it does not name keep their present keys. Other types change nothing.
void Shortcut_cls::SetDefault(int type)
{
    if (type == 1) {
        ReadTemplate(wxString::FromUTF8(kTemplatePath));
        return;
    }
    if (type != 0)
        return;
    mVCItem.clear();
    // Labels are translated as the rows are added, so they keep the language in force at this
    // moment until the table is rebuilt.
    for (const DefaultEntry& e : kDefaults) {
        const wxString name = wxString::FromUTF8(e.name);
        wxString label;
        if (e.labelKind == 0)
            label = wxGetTranslation(name);
        else if (e.labelKind == 1)
            label = name;
        else
            label = wxGetTranslation(wxString::FromUTF8(e.label));
        // The bits are unpacked again: 6 sets Shift and Ctrl and leaves Alt clear.
        Add(e.id, name, label, e.key, (e.mods & S) != 0, (e.mods & C) != 0, (e.mods & A) != 0);
    }
}

void Shortcut_cls::BuildMenuMap()
{
    // Cleared first because a pair listed twice would post its menu event twice for one key press.
    mVCMenuCommand.clear();
    for (const auto& pair : kMenuMap)
        AddMenuCommand(pair[0], pair[1]);
}

// Appends without looking for an equal name or key; an empty label falls back to the name.
void Shortcut_cls::Add(int id, const wxString& name, const wxString& label, int keyCode, bool shift,
                       bool ctrl, bool alt)
{
    ShortcutItem_cls item;
    item.mCommandId = id;
    item.mStrName = name;
    item.mStrLabel = label.empty() ? name : label;
    item.mKeyCode = keyCode;
    item.mbShift = shift;
    item.mbCtrl = ctrl;
    item.mbAlt = alt;
    mVCItem.push_back(item);
}

void Shortcut_cls::AddMenuCommand(int id, int menuId)
{
    mVCMenuCommand.push_back(MenuCommandItem_cls{id, menuId});
}

// ---- section text ----

void Shortcut_cls::ReadStrLine(std::wistream& stream, const std::wstring& line)
{
    // Meant to be called with each line of a file: it ignores all but the start marker, then reads
    // the rest of the section from the stream itself.
    if (WithoutCarriageReturn(line) != L"-ShortcutBegin")
        return;
    std::wstring name;
    bool named = false; // the name of the next entry was read already
    // When a name is already held, the test stops before std::getline(), so no line is lost.
    while (named || std::getline(stream, name)) {
        named = false;
        name = WithoutCarriageReturn(name);
        if (name == L"-ShortcutEnd")
            return;
        // Taken before the key line is read, because the stream moves on with that line.
        const std::wistream::pos_type nameEnd = stream.tellg();
        // The lookup uses the untranslated name, so a file can be read under another interface
        // language.
        const int index = GetIndexFromBase(wxString(name));
        // A command this program does not know (a damaged name, or one of a
        // newer version) is listed, and its key line passed over with it.
        if (index < 0)
            ReadRefusals_cls::Refuse(name + L" (unknown command)", nameEnd);
        std::wstring values;
        if (!std::getline(stream, values))
            return;
        values = WithoutCarriageReturn(values);
        // A name followed directly by the end marker closes the section.
        if (values == L"-ShortcutEnd")
            return;
        if (index < 0) {
            // An unknown name without its key line: the line after it names
            // the next entry.
            if (GetIndexFromBase(wxString(values)) >= 0) {
                // If an unknown "Foo" is followed directly by "Undo", that second line becomes the
                // next entry's name; had it been "0 1 0 70", it would be passed over.
                name = values;
                named = true;
            }
            continue;
        }
        bool shift = false;
        bool ctrl = false;
        bool alt = false;
        int key = 0;
        // A value line that is not four numbers leaves the entry as it was,
        // and is listed among the file's refused lines.
        if (!ParseKeyLine(values, shift, ctrl, alt, key)) {
            ReadRefusals_cls::Refuse(values);
            continue;
        }
        // Only the key and modifiers are replaced; command id, name and label stay as the default
        // table set them. Two entries may end up with the same key, and then the earlier one
        // answers.
        ShortcutItem_cls& item = mVCItem[static_cast<size_t>(index)];
        item.mbShift = shift;
        item.mbCtrl = ctrl;
        item.mbAlt = alt;
        item.mKeyCode = key;
    }
}

void Shortcut_cls::ReadTemplate(const wxString& path)
{
    std::wistringstream stream;
    if (!OpenConfigureTextOrTell(path, stream, nullptr))
        return;
    std::wstring line;
    // ReadStrLine() reads on in this same stream, so after a section the loop resumes behind its
    // end marker.
    while (std::getline(stream, line))
        ReadStrLine(stream, line);
}

// Writes what ReadStrLine() reads, with the flags in the order Shift, Ctrl, Alt. By default "Save
// project as" is followed by "1 1 0 83". Labels are left out, as they depend on the language.
wxString Shortcut_cls::SerializeForConfigure() const
{
    wxString text = "-ShortcutBegin\n";
    for (const ShortcutItem_cls& item : mVCItem) {
        text += item.mStrName + "\n";
        text += wxString::Format("%d %d %d %d\n", item.mbShift ? 1 : 0, item.mbCtrl ? 1 : 0,
                                 item.mbAlt ? 1 : 0, item.mKeyCode);
    }
    text += "-ShortcutEnd\n";
    return text;
}

// ---- key dispatch ----

bool Shortcut_cls::ProcShortcutKey(int modifiers, int keyCode)
{
    // True means that the views need painting, not that the key was known: a shortcut that posts a
    // menu event also gives false.
    const bool repaint = ProcFromList(keyCode, (modifiers & kModShift) != 0,
                                      (modifiers & kModCtrl) != 0, (modifiers & kModAlt) != 0);
    // A manipulator or drag axis is part of every view's snapshot: only the
    // views whose picture shows it render again.
    if (repaint && GpCMainFrameCLS != nullptr)
        GpCMainFrameCLS->PaintGLPanel(-1, false);
    return repaint;
}

// All three modifiers must match exactly: by default plain S is command 57 and Ctrl with S is
// command 2. The first match wins, and -1 means none.
int Shortcut_cls::FindEntry(int keyCode, bool shift, bool ctrl, bool alt) const
{
    for (size_t i = 0; i < mVCItem.size(); ++i) {
        const ShortcutItem_cls& item = mVCItem[i];
        if (item.mKeyCode == keyCode && item.mbShift == shift && item.mbCtrl == ctrl && item.mbAlt == alt)
            return static_cast<int>(i);
    }
    return -1;
}

bool Shortcut_cls::ProcFromList(int keyCode, bool shift, bool ctrl, bool alt)
{
    // Entries without a key must not fire for a key code of 0.
    const int index = keyCode != 0 ? FindEntry(keyCode, shift, ctrl, alt) : -1;
    if (index >= 0) {
        const ShortcutItem_cls& item = mVCItem[static_cast<size_t>(index)];
        bool paired = false;
        // The menu pair takes precedence; ExecDirect() sees only commands that have none.
        for (const MenuCommandItem_cls& pair : mVCMenuCommand) {
            if (pair.mCommandId == item.mCommandId) {
                QueueMenu(pair.mMenuId);
                paired = true;
            }
        }
        // The event is only queued at this point and its command has not run, so there is nothing
        // to paint yet.
        if (paired)
            return false;
        return ExecDirect(item.mCommandId);
    }
    return false;
}

// AddPendingEvent() stores a copy, so the local event may go out of scope; the command runs later
// from the event loop, after the key handler has returned. Without an owner the request is
// dropped.
void Shortcut_cls::QueueMenu(int menuId)
{
    if (mpOwner == nullptr)
        return;
    wxCommandEvent event(wxEVT_MENU, menuId);
    event.SetEventObject(mpOwner);
    mpOwner->GetEventHandler()->AddPendingEvent(event);
}

// Runs the commands that have no menu pair. True asks ProcShortcutKey() to paint, which only the
// manipulator and drag axis commands do.
bool Shortcut_cls::ExecDirect(int commandId)
{
    // View modes of the current view, by command.
    static const int kViewModes[][2] = {{48, 0}, {49, 1}, {53, 2}, {50, 3}, {54, 4}, {55, 5}, {52, 6}};
    // The modes do not follow the order of the ids (53 is mode 2, 52 is mode 6), hence a table and
    // not a subtraction.
    for (const auto& mode : kViewModes) {
        if (mode[0] == commandId) {
            if (GpCMainFrameCLS != nullptr)
                GpCMainFrameCLS->ProcViewCommand(FrameMain_cls::VIEW_COMMAND_DISPLAY_MODE, mode[1]);
            return false;
        }
    }
    switch (commandId) {
    // The manipulator number is the distance from 56, giving 0, 1 and 2, so these three ids must
    // stay consecutive and in this order.
    case 56:
    case 57:
    case 58:
        if (GpCMainFrameCLS != nullptr)
            GpCMainFrameCLS->ProcViewCommand(FrameMain_cls::VIEW_COMMAND_MANIPULATOR, commandId - 56);
        return true;
    // The axis is found the same way: 59, 60 and 61 give 0, 1 and 2.
    case 59:
    case 60:
    case 61:
        if (GpCMainFrameCLS != nullptr)
            GpCMainFrameCLS->ProcViewCommand(FrameMain_cls::VIEW_COMMAND_DRAG_AXIS, commandId - 59);
        return true;
    // This command has no row in the menu map, so its menu event is posted from here.
    case 68:
        QueueMenu(6023);
        return false;
    default:
        break;
    }
    // The commands below act on the time control and do nothing without one; those above do not
    // need it.
    if (mpCTimeCtrl == nullptr)
        return false;
    switch (commandId) {
    case 62: mpCTimeCtrl->SnipNext(); break;
    case 63: mpCTimeCtrl->SnipPrev(); break;
    case 64: mpCTimeCtrl->SetWAInHere(); break;
    case 65: mpCTimeCtrl->SetWAOutHere(); break;
    case 66: mpCTimeCtrl->ZoomIn(); break;
    case 67: mpCTimeCtrl->ZoomOut(); break;
    case 69: mpCTimeCtrl->FrameStep(-1, true); break;
    case 70: mpCTimeCtrl->FrameStep(1, true); break;
    default: break;
    }
    return false;
}

// ---- texts ----

wxString Shortcut_cls::GetStrSpecialKey(int keyCode)
{
    // An empty result means that the key has no name of its own, which GetStrShortcut() takes as
    // the sign to show a character.
    for (const SpecialKey& key : kSpecialKeys) {
        if (key.code == keyCode)
            return wxString::FromUTF8(key.name);
    }
    return wxString();
}

// Returns 0 for a key that is not in the list, which is why the positions are shifted by one:
// LEFT, code 314, is the thirteenth row and gives 13.
int Shortcut_cls::GetSpecialKeyIndex(int keyCode)
{
    for (int i = 0; i < kSpecialKeyCount; ++i) {
        if (kSpecialKeys[i].code == keyCode)
            return i + 1;
    }
    return 0;
}

// The inverse of GetSpecialKeyIndex(): 13 gives 314 again. Index 0 and numbers outside the list
// give 0, the code for no key.
int Shortcut_cls::GetSpecialKeyFromIndex(int index)
{
    if (index < 1 || index > kSpecialKeyCount)
        return 0;
    return kSpecialKeys[index - 1].code;
}

// Modifiers come in the order Alt, Shift, Ctrl, so the default of "Open data file" reads
// "Alt-Ctrl-O". GetStrFullString() calls this only for entries that have a key.
wxString Shortcut_cls::GetStrShortcut(int entryIndex) const
{
    if (entryIndex < 0 || entryIndex >= static_cast<int>(mVCItem.size()))
        return wxString();
    const ShortcutItem_cls& item = mVCItem[static_cast<size_t>(entryIndex)];
    wxString text;
    if (item.mbAlt)
        text += "Alt-";
    if (item.mbShift)
        text += "Shift-";
    if (item.mbCtrl)
        text += "Ctrl-";
    // Named keys are tried first, since the low byte alone would mislead: F1 is 340, and 340 &
    // 0xFF is 84, the letter T.
    const wxString special = GetStrSpecialKey(item.mKeyCode);
    if (!special.empty())
        text += special;
    else
        text += wxUniChar(static_cast<unsigned>(item.mKeyCode & 0xFF));
    return text;
}

// Takes the first entry of the command, so where a command has two keys the menu shows the one
// listed first. The tab separates the label from the key, as wxWidgets expects in a menu text.
wxString Shortcut_cls::GetStrFullString(int commandId, bool withKey) const
{
    for (size_t i = 0; i < mVCItem.size(); ++i) {
        const ShortcutItem_cls& item = mVCItem[i];
        if (item.mCommandId != commandId)
            continue;
        if (withKey && item.mKeyCode != 0)
            return item.mStrLabel + "\t" + GetStrShortcut(static_cast<int>(i));
        return item.mStrLabel;
    }
    return wxString();
}

// The pointer leads into the vector, so it is valid only until the menu map is changed or rebuilt.
const MenuCommandItem_cls* Shortcut_cls::FindMenuPair(int menuId) const
{
    for (const MenuCommandItem_cls& pair : mVCMenuCommand) {
        if (pair.mMenuId == menuId)
            return &pair;
    }
    return nullptr;
}

// "!!" makes a menu id without a pair visible in the menu; a paired command that has no entry
// gives an empty text.
wxString Shortcut_cls::GetMenuString(int menuId) const
{
    const MenuCommandItem_cls* pair = FindMenuPair(menuId);
    return pair ? GetStrFullString(pair->mCommandId, true) : wxString("!!");
}

// Rewrites keypad keys the way wxWidgets reads them in a menu text: "NUM5" at the end becomes
// "KP_5", with any modifiers before it kept.
wxString Shortcut_cls::GetMenuItemLabel(int menuId) const
{
    wxString label = GetMenuString(menuId);
    // Searched from the end, because the key follows the last tab.
    const int tab = label.Find('\t', true);
    if (tab == wxNOT_FOUND)
        return label;
    // The key's name ends the text: "NUM0".."NUM9", after any modifiers.
    const wxString key = label.Mid(static_cast<size_t>(tab) + 1);
    // Last() needs a character to return, so an empty key is given a blank, which fails the digit
    // test below.
    const wxUniChar digit = key.empty() ? wxUniChar(' ') : key.Last();
    // The length is tested first, because subtracting 4 from a shorter unsigned length would wrap
    // round.
    if (key.length() >= 4 && key.Mid(key.length() - 4, 3) == "NUM" && digit >= '0' && digit <= '9')
        label = label.Left(label.length() - 4) + "KP_" + digit;
    return label;
}

wxString Shortcut_cls::GetMenuHelpString(int menuId) const
{
    const MenuCommandItem_cls* pair = FindMenuPair(menuId);
    return pair ? GetStrFullString(pair->mCommandId, false) : wxString("!!");
}

// The comparison is exact, including case. The index holds until the table is rebuilt.
int Shortcut_cls::GetIndexFromBase(const wxString& name) const
{
    for (size_t i = 0; i < mVCItem.size(); ++i) {
        if (mVCItem[i].mStrName == name)
            return static_cast<int>(i);
    }
    return -1;
}

// ---- menu items ----

wxMenuItem* Shortcut_cls::GetPNewMenuItem(wxMenu* menu, int menuId, const wxString& help, bool check)
{
    // The item is only created here; it belongs to no menu until the caller appends it.
    const wxString helpText = help.empty() ? GetMenuHelpString(menuId) : help;
    return new wxMenuItem(menu, menuId, GetMenuItemLabel(menuId), helpText,
                          check ? wxITEM_CHECK : wxITEM_NORMAL);
}

namespace {

wxMenuItem* AppendWithArt(wxMenu* menu, wxMenuItem* item, const wxString& artId)
{
    // The bitmap is set before the item is appended, as some wxWidgets ports require. An art id
    // without a usable bitmap leaves a plain text item.
    if (!artId.empty()) {
        const wxBitmap bitmap = wxArtProvider::GetBitmap(artId, "wxART_OTHER_C");
        if (bitmap.IsOk())
            item->SetBitmap(bitmap);
    }
    // From here on the menu owns the item and deletes it.
    return menu->Append(item);
}

} // namespace

wxMenuItem* Shortcut_cls::SetMenuItem(wxMenu* menu, int menuId, const wxString& artId, const wxString& help)
{
    return AppendWithArt(menu, GetPNewMenuItem(menu, menuId, help, false), artId);
}

wxMenuItem* Shortcut_cls::SetMenuCheckItem(wxMenu* menu, int menuId, const wxString& artId,
                                           const wxString& help)
{
    // A check item shows its check mark in place of a bitmap.
    (void)artId;
    return AppendWithArt(menu, GetPNewMenuItem(menu, menuId, help, true), wxString());
}

namespace {
// A view's pop-up menu shows its commands with the texts and keys of the table.
const bool gViewsSeamInstalledByShortcut = [] {
    // Installed while static objects are initialised, so no call is needed to connect the views
    // with this table.
    ViewsSeam_cls::mspFnAppendMenuItem = [](Shortcut_cls* keys, wxMenu* menu, int id) {
        keys->SetMenuItem(menu, id, wxString(), wxString());
    };
    // The value itself carries nothing; the constant exists so that its initialiser runs.
    return true;
}();
} // namespace
