// The user's program-wide preferences: which mouse button and modifiers
// trigger each view action, middle-button emulation, the two invert
// switches, and the performance switches (threaded image-stack reading,
// threaded and SSE filtering with their thread counts, vertex arrays,
// texture compression). Written into the configuration file and into
// projects; edited in the five-page Preference dialog, whose other pages
// show the keyboard shortcuts and settings owned by the time line and the
// data slots.
#pragma once

#include <string>

#include <wx/string.h>

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "widgets/clsDialogControl.h"

class PreferenceGUI_cls;
class Shortcut_cls;
class wxWindow;

class Preference_cls : public DialogControl_cls {
public:
    // Mouse button values.
    enum { BUTTON_LEFT = 0, BUTTON_MIDDLE = 1, BUTTON_RIGHT = 2, BUTTON_NONE = 3 };
    // Modifier triples are Shift, Ctrl, Alt.
    enum { MOD_SHIFT = 0, MOD_CTRL = 1, MOD_ALT = 2 };
    // Filter thread counts the dialog offers; a file may hold anything.
    static constexpr unsigned kMaxThreadNumFilter = 12;

    explicit Preference_cls(wxWindow* frame = nullptr, Shortcut_cls* shortcut = nullptr,
                            const wxString& artId = "wxART_PREFERENCE");
    ~Preference_cls() override;

    // DialogControl_cls
    void InitGUI(wxWindow* parent) override;
    void UpdateItems(bool force) override;
    void OpenWindow(wxWindow* parent) override;

    // The mouse lines, then the performance lines.
    wxString Serialize();
    void ReadStrLine(const std::wstring& line);
    // Mouse items only: 0 the defaults, 1 "Blender Like". Any other value
    // leaves the mouse list empty.
    void SetToDefaultGUI(int type);

    // Mouse matching: the caller fills modifiers (Shift, Ctrl, Alt held) and
    // buttons (left, middle, right pressed), calls ModulateBTN, then asks.
    void ModulateBTN(bool modifiers[3], bool buttons[3]) const;
    bool IsMouse4Gyration(const bool modifiers[3], const bool buttons[3]) const;
    bool IsMouse4Zoom(const bool modifiers[3], const bool buttons[3]) const;
    bool IsMouse4MoveCenter(const bool modifiers[3], const bool buttons[3]) const;
    bool IsMouse4MoveItem(const bool modifiers[3], const bool buttons[3]) const;
    bool IsMouse4Menu(const bool modifiers[3], const bool buttons[3]) const;
    bool IsMouse4HitTest(const bool modifiers[3], const bool buttons[3]) const;
    bool IsMouse4Innertia(const bool modifiers[3], const bool buttons[3]) const;

    // Number of worker threads the filters may run at once: "ThreadNumFilter="
    // (1..12) when "MultiThreadFilter=" is on, else 1.
    int GetThreadNumFilter() const;
    // "ThreadNumFilter=" alone (1..12), for the filters that read it
    // whatever "MultiThreadFilter=" says.
    int GetThreadNumFilterRaw() const;

    wxWindow* mpFrame;
    Shortcut_cls* mpCShortcut;
    PreferenceGUI_cls* mpCGUI = nullptr;
    wxString mStrArtId;
    wxRect mCScreenRect{wxDefaultPosition, wxDefaultSize};

    // Mouse list (17 items).
    ConfItemList_cls mCConfMouse;
    ConfItemUINT_cls mCGyration;
    ConfItemBOOLARRAY_cls mCGyrationMod;
    ConfItemBOOL_cls mCGyrationInvert;
    ConfItemUINT_cls mCZoom;
    ConfItemBOOLARRAY_cls mCZoomMod;
    ConfItemBOOL_cls mCZoomInvert;
    ConfItemUINT_cls mCCenter;
    ConfItemBOOLARRAY_cls mCCenterMod;
    ConfItemUINT_cls mCItem;
    ConfItemBOOLARRAY_cls mCItemMod;
    ConfItemUINT_cls mCMenu;
    ConfItemBOOLARRAY_cls mCMenuMod;
    ConfItemUINT_cls mCHitTest;
    ConfItemBOOLARRAY_cls mCHitTestMod;
    ConfItemUINT_cls mCInnertia;
    ConfItemBOOLARRAY_cls mCInnertiaMod;
    ConfItemUINT_cls mCMButtonEmulate;

    // Performance list (7 items).
    ConfItemList_cls mCConfPerformance;
    // "MultiThreadImgRead=": image stacks are read on several threads
    // (default off).
    ConfItemBOOL_cls mCMultiThreadImgRead;
    // "ThreadNumImgRead=": the number of image reader threads (default 1);
    // the reader lowers it to the processor count and uses at most 3.
    ConfItemUINT_cls mCThreadNumImgRead;
    ConfItemBOOL_cls mCSSEFilter;
    // "MultiThreadFilter=": run filters on several threads (default off).
    ConfItemBOOL_cls mCMultiThreadFilter;
    // "ThreadNumFilter=": how many threads when multithreading is on; kept
    // within 1..12 whenever it is read.
    ConfItemUINT_cls mCThreadNumFilter;
    ConfItemBOOL_cls mCUseVertexArray;
    ConfItemUINT_cls mCCompressTexture;

private:
    void DefineMouseList(int type);
    // Whether the action's button and modifiers match; laxEmulation ignores
    // the emulation modifier in the action's triple.
    bool MatchAction(const ConfItemUINT_cls& button, const ConfItemBOOLARRAY_cls& mods,
                     const bool modifiers[3], const bool buttons[3], bool laxEmulation) const;
};
