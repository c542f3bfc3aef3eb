/*
 * Keeps the mouse bindings and performance options in two groups of keyed items, which are written
 * to and read from text lines. The constructor registers the items, starting with mouse template
 * 0, and limits the values that may be read. The IsMouse4 queries compare the pressed buttons and
 * modifiers with the bindings through MatchAction, and ModulateBTN first turns an emulated middle
 * click into a real one. At program start, the end of the code hands the base layer a function for
 * the filter thread count.
 */
#include "widgets/clsPreference.h"

#include <algorithm>
#include <initializer_list>

#include "base/clsBaseSeam.h"

namespace {

// One mouse setting with its value in both templates.
struct MouseDefault {
    const char* key;
    // Indexed by the type passed to DefineMouseList, 0 or 1.
    const char* defaults[2];
};

// The rows must stand in the same order as items[] in DefineMouseList. The static_assert there
// compares only the counts, so two swapped rows would compile and tie keys to the wrong settings.
const MouseDefault kMouseItems[] = {
    {"GUI_GYRATION=", {"0", "1"}},
    {"GUI_GYRATION_MOD=", {"0 0 0", "0 0 0"}},
    {"GUI_GYRATION_INVERT=", {"0", "0"}},
    {"GUI_ZOOM=", {"1", "1"}},
    {"GUI_ZOOM_MOD=", {"0 0 0", "0 1 0"}},
    {"GUI_ZOOM_INVERT=", {"0", "1"}},
    {"GUI_CENTER=", {"0", "1"}},
    {"GUI_CENTER_MOD=", {"1 1 0", "1 0 0"}},
    {"GUI_ITEM=", {"0", "0"}},
    {"GUI_ITEM_MOD=", {"1 0 0", "0 0 0"}},
    {"GUI_MENU=", {"2", "2"}},
    {"GUI_MENU_MOD=", {"0 0 0", "1 0 0"}},
    {"GUI_HITTEST=", {"2", "2"}},
    {"GUI_HITTEST_MOD=", {"1 0 0", "0 0 0"}},
    {"GUI_INNERTIA=", {"0", "0"}},
    {"GUI_INNERTIA_MOD=", {"0 1 0", "0 1 0"}},
    {"GUI_MBUTTON_EMULATE=", {"2", "2"}},
};

} // namespace

Preference_cls::Preference_cls(wxWindow* frame, Shortcut_cls* shortcut, const wxString& artId)
    : mpFrame(frame), mpCShortcut(shortcut), mStrArtId(artId)
{
    DefineMouseList(0);
    mCConfPerformance.Add(&mCMultiThreadImgRead, "MultiThreadImgRead=", "0");
    mCConfPerformance.Add(&mCThreadNumImgRead, "ThreadNumImgRead=", "1");
    mCConfPerformance.Add(&mCSSEFilter, "SSEFilter=", "0");
    mCConfPerformance.Add(&mCMultiThreadFilter, "MultiThreadFilter=", "0");
    mCConfPerformance.Add(&mCThreadNumFilter, "ThreadNumFilter=", "1");
    mCConfPerformance.Add(&mCUseVertexArray, "UseVertexArray=", "1");
    mCConfPerformance.Add(&mCCompressTexture, "CompressTexture=", "0");
    // Thread counts keep to what the preferences offer, and so do the
    // choices of their lists: a button or emulation past "Not Assigned"
    // (3), a compression past "Compress (Slow)" (1).
    mCThreadNumImgRead.SetReadRange(1, 3);
    mCThreadNumFilter.SetReadRange(1, kMaxThreadNumFilter);
    for (ConfItemUINT_cls* list : {&mCGyration, &mCZoom, &mCCenter, &mCItem, &mCMenu, &mCHitTest, &mCInnertia,
                                   &mCMButtonEmulate})
        list->SetReadRange(0, 3);
    mCCompressTexture.SetReadRange(0, 1);
}

void Preference_cls::DefineMouseList(int type)
{
    // Needed because SetToDefaultGUI calls this again and the items would otherwise be registered
    // twice. It comes before the type check, so a type other than 0 or 1 leaves the group empty.
    mCConfMouse.Clear();
    if (type != 0 && type != 1)
        return;
    ConfItem_cls* items[] = {&mCGyration, &mCGyrationMod, &mCGyrationInvert, &mCZoom, &mCZoomMod,
                             &mCZoomInvert, &mCCenter, &mCCenterMod, &mCItem, &mCItemMod,
                             &mCMenu, &mCMenuMod, &mCHitTest, &mCHitTestMod, &mCInnertia,
                             &mCInnertiaMod, &mCMButtonEmulate};
    static_assert(sizeof(items) / sizeof(items[0]) == sizeof(kMouseItems) / sizeof(kMouseItems[0]),
                  "one default per mouse item");
    mCConfMouse.mbSetDefault = true;
    for (size_t i = 0; i < sizeof(items) / sizeof(items[0]); ++i)
        mCConfMouse.Add(items[i], kMouseItems[i].key, kMouseItems[i].defaults[type]);
}

void Preference_cls::SetToDefaultGUI(int type)
{
    DefineMouseList(type);
}

wxString Preference_cls::Serialize()
{
    return mCConfMouse.SerializeAll() + mCConfPerformance.SerializeAll();
}

void Preference_cls::ReadStrLine(const std::wstring& line)
{
    // Both groups are offered each line, whether or not the first one recognises it.
    mCConfMouse.ReadStrLineAll(line);
    if (mCConfPerformance.ReadStrLineAll(line)) {
        // A file may hold any count; the filters' thread tables hold 12.
        mCThreadNumFilter.mValue = static_cast<uint32_t>(GetThreadNumFilterRaw());
    }
}

int Preference_cls::GetThreadNumFilterRaw() const
{
    // A stored 0 gives 1, and a count above kMaxThreadNumFilter gives kMaxThreadNumFilter.
    return static_cast<int>(std::clamp<uint32_t>(mCThreadNumFilter.mValue, 1, kMaxThreadNumFilter));
}

int Preference_cls::GetThreadNumFilter() const
{
    // The stored count is left alone while multithreading is off, so it applies again once the
    // option is turned on.
    if (!mCMultiThreadFilter.mValue)
        return 1;
    return GetThreadNumFilterRaw();
}

// ---- mouse matching ----

void Preference_cls::ModulateBTN(bool modifiers[3], bool buttons[3]) const
{
    const uint32_t emulate = mCMButtonEmulate.mValue;
    // A value of 3 means no emulation; returning here also keeps it from indexing past the three
    // modifiers.
    if (emulate > 2)
        return;
    if (buttons[BUTTON_LEFT] && modifiers[emulate]) {
        buttons[BUTTON_LEFT] = false;
        buttons[BUTTON_MIDDLE] = true;
    }
    // Cleared even without a left click, and in the caller's own array. With emulate at 2,
    // modifiers {1, 0, 1} become {1, 0, 0}, which is why MatchAction can be told to expect this
    // modifier as released.
    modifiers[emulate] = false;
}

bool Preference_cls::MatchAction(const ConfItemUINT_cls& button, const ConfItemBOOLARRAY_cls& mods,
                                 const bool modifiers[3], const bool buttons[3], bool laxEmulation) const
{
    // The range test must come first, since 3 (not assigned) would read past the array. Other
    // buttons held at the same time do not prevent a match.
    if (button.mValue > 2 || !buttons[button.mValue])
        return false;
    const uint32_t emulate = mCMButtonEmulate.mValue;
    for (uint32_t i = 0; i < 3; ++i) {
        // Modifiers must match exactly, so an extra one held down fails too. With laxEmulation, a
        // binding of {1, 0, 1} and emulate at 2 matches {1, 0, 0}.
        bool expected = mods.mAValue[i];
        if (laxEmulation && i == emulate)
            expected = false;
        if (modifiers[i] != expected)
            return false;
    }
    return true;
}

bool Preference_cls::IsMouse4Gyration(const bool modifiers[3], const bool buttons[3]) const
{
    return MatchAction(mCGyration, mCGyrationMod, modifiers, buttons, true);
}

bool Preference_cls::IsMouse4Zoom(const bool modifiers[3], const bool buttons[3]) const
{
    // Passes false, as IsMouse4Menu does, so the emulation modifier is compared as configured.
    return MatchAction(mCZoom, mCZoomMod, modifiers, buttons, false);
}

bool Preference_cls::IsMouse4MoveCenter(const bool modifiers[3], const bool buttons[3]) const
{
    return MatchAction(mCCenter, mCCenterMod, modifiers, buttons, true);
}

bool Preference_cls::IsMouse4MoveItem(const bool modifiers[3], const bool buttons[3]) const
{
    return MatchAction(mCItem, mCItemMod, modifiers, buttons, true);
}

bool Preference_cls::IsMouse4Menu(const bool modifiers[3], const bool buttons[3]) const
{
    return MatchAction(mCMenu, mCMenuMod, modifiers, buttons, false);
}

bool Preference_cls::IsMouse4HitTest(const bool modifiers[3], const bool buttons[3]) const
{
    return MatchAction(mCHitTest, mCHitTestMod, modifiers, buttons, true);
}

bool Preference_cls::IsMouse4Innertia(const bool modifiers[3], const bool buttons[3]) const
{
    return MatchAction(mCInnertia, mCInnertiaMod, modifiers, buttons, true);
}

// The dialog's members (the destructor, InitGUI, UpdateItems, OpenWindow) are
// defined with the dialog, in app/clsPreferenceGUI.cpp.

namespace {
// The constant exists only so that the lambda runs during static initialization. The order between
// source files is not fixed, so other static initializers cannot count on the function being set.
// It dereferences prefs, which must not be null.
const bool gBaseSeamInstalledByPreference = [] {
    BaseSeam_cls::mspFnThreadNumFilter = [](const Preference_cls* prefs) { return prefs->GetThreadNumFilter(); };
    return true;
}();
} // namespace
