// The program's one table of keyboard commands.
//
// Every command has a stored name (its key in the configuration file and in
// key templates), a display label and an optional key with Shift, Ctrl and
// Alt. Commands are mapped to menu ids: the menu bar takes its labels from
// here, and a key press that reaches the main window either queues the
// mapped menu command or acts at once (view modes, manipulators, time
// steps). Order matters everywhere: a key press takes the first matching
// entry, a command id or name resolves to its first entry, and the section
// lists the entries in table order.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include <wx/string.h>

class TimeCtrl_cls;
class wxListCtrlEX;
class wxMenu;
class wxMenuItem;
class wxWindow;

class ShortcutItem_cls {
public:
    int mCommandId = 0;
    wxString mStrLabel;
    wxString mStrName;
    // wxWidgets key code; 0 = no key.
    int mKeyCode = 0;
    bool mbShift = false;
    bool mbCtrl = false;
    bool mbAlt = false;
};

class MenuCommandItem_cls {
public:
    int mCommandId = 0;
    int mMenuId = 0;
};

class Shortcut_cls {
public:
    // Modifier bits of ProcShortcutKey.
    static constexpr int kModAlt = 1;
    static constexpr int kModCtrl = 2;
    static constexpr int kModShift = 4;
    static constexpr int kModMeta = 8;
    static constexpr int kSpecialKeyCount = 29;

    // Key-template file, relative to the working directory.
    static const char* const kTemplatePath;

    // Builds the 80 default entries and the 50 menu pairs. Menu commands are
    // queued to the owner (nothing is queued without one).
    explicit Shortcut_cls(wxWindow* owner = nullptr);

    // 0: the 80 defaults; 1: the key template, changing only the entries it
    // names; anything else: nothing.
    void SetDefault(int type);
    void Add(int id, const wxString& name, const wxString& label, int keyCode, bool shift, bool ctrl,
             bool alt);
    void AddMenuCommand(int id, int menuId);

    // Section reader: acts only on the line "-ShortcutBegin" and then takes
    // the section's lines from the stream up to "-ShortcutEnd".
    void ReadStrLine(std::wistream& stream, const std::wstring& line);
    // Reads a key template; a file that cannot be opened is reported.
    void ReadTemplate(const wxString& path);
    wxString SerializeForConfigure() const;

    // Key dispatch. modifiers: kModAlt | kModCtrl | kModShift | kModMeta;
    // Meta is ignored. True when the command asks for a repaint of all
    // views (manipulator and drag-constraint commands).
    bool ProcShortcutKey(int modifiers, int keyCode);
    bool ProcFromList(int keyCode, bool shift, bool ctrl, bool alt);
    // Index of the first entry with that key and flags, or -1.
    int FindEntry(int keyCode, bool shift, bool ctrl, bool alt) const;

    // Texts.
    static wxString GetStrSpecialKey(int keyCode);
    static int GetSpecialKeyIndex(int keyCode);
    static int GetSpecialKeyFromIndex(int index);
    wxString GetStrShortcut(int entryIndex) const;
    wxString GetStrFullString(int commandId, bool withKey) const;
    wxString GetMenuString(int menuId) const;
    wxString GetMenuHelpString(int menuId) const;
    // The label a menu item is given: GetMenuString with the keypad keys
    // named as the menu toolkit reads them ("KP_7" for "NUM7"), so that the
    // item shows and takes every key the table can hold.
    wxString GetMenuItemLabel(int menuId) const;
    int GetIndexFromBase(const wxString& name) const;

    // Menu items labelled from the table.
    wxMenuItem* SetMenuItem(wxMenu* menu, int menuId, const wxString& artId, const wxString& help);
    wxMenuItem* SetMenuCheckItem(wxMenu* menu, int menuId, const wxString& artId, const wxString& help);
    wxMenuItem* GetPNewMenuItem(wxMenu* menu, int menuId, const wxString& help, bool check);

    // The shortcut list of the preferences and the key editor.
    void SetList(wxListCtrlEX* list);
    void UpdateListItem(wxListCtrlEX* list, int row);
    std::vector<wxString> GetVstrItem(int entryIndex) const;
    // True when the table changed; mTakenIndex then names the entry whose key
    // was taken away, or -1.
    bool PopupEditor(int entryIndex, wxWindow* parent);
    // Applies a key to an entry as the editor does after OK: the same checks
    // and the same conflict question.
    bool AssignKey(int entryIndex, int keyCode, bool shift, bool ctrl, bool alt);

    // The scene clock the time commands move (not owned; may stay null).
    void SetTimeCtrl(TimeCtrl_cls* time) { mpCTimeCtrl = time; }

    wxWindow* mpOwner;
    int mTakenIndex = -1;
    std::vector<ShortcutItem_cls> mVCItem;
    std::vector<MenuCommandItem_cls> mVCMenuCommand;

private:
    // Commands without a menu pair; true for the ones that ask for a repaint.
    bool ExecDirect(int commandId);
    void QueueMenu(int menuId);
    const MenuCommandItem_cls* FindMenuPair(int menuId) const;
    void BuildMenuMap();

    TimeCtrl_cls* mpCTimeCtrl = nullptr;

public:
    // What the key editor's form edits.
    int mEditSpecial = 0;
    wxString mStrEditText;
    bool mbEditFlags[3] = {false, false, false};
    wxString mStrEditChoices[kSpecialKeyCount + 1];
};
