// The load-state strip: the work area (the frames that are played and
// rendered) over the active area, the frames that hold a key in any row, and
// how far every frame of every data slot is read, split into axis stacks and
// turned into textures. Its popup menu opens the Scene dialog and sets the
// play mode.
#pragma once

#include <wx/icon.h>

#include "timeline/clsTLPanel.h"

class DF3SeqCtrl_cls;
class DF3SeqGUI_cls;
class DF3Sequence_cls;
class wxMenu;

class DF3GL_cls;

class TLPanelMemory_cls : public TLPanel_cls {
public:
    static constexpr int ID_MENU_SCENE_SETTING = 6116;
    static constexpr int ID_MENU_PLAY_RANGE = 6117;
    static constexpr int ID_MENU_PLAY_ON_TEXTURE = 6118;
    static constexpr int ID_MENU_PLAY_FULL = 6121;
    // The Scene dialog's menu command of the main window.
    static constexpr int ID_MENU_SCENE = 6031;

    TLPanelMemory_cls(DF3SeqCtrl_cls* slots, DF3Sequence_cls* slot0, DF3Sequence_cls* slot1, DF3SeqGUI_cls* parent,
                      wxWindowID id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~TLPanelMemory_cls() override;

    void DrawStrip(wxDC& dc) override;
    // Checks exactly the play-mode item of the clock's play mode.
    void UpdateMenu();
    // What choosing a play-mode item does once the toolkit has flipped its
    // check mark: the first mode other than the current one whose item is
    // checked becomes the play mode.
    void ApplyPlayModeMenu();

    wxMenu* GetPMenu() const { return mpCMenu; }
    // Repaints the strip when the current frame's data is loaded further
    // (or given up) than it was when the strip drew it: a view's paint
    // loads that frame without the idle loading that refreshes the time
    // line.
    void RefreshIfLoadChanged();

    DF3SeqGUI_cls* mpCDF3SeqGUI;
    DF3SeqCtrl_cls* mpCDF3SeqCtrl;
    DF3Sequence_cls* mpCSlot0;
    DF3Sequence_cls* mpCSlot1;

private:
    void OnMouse(wxMouseEvent& event);
    void OnMenuScene(wxCommandEvent& event);
    void OnMenuPlayMode(wxCommandEvent& event);
    // The progress layers of the data slots for one frame cell.
    void DrawSlotLayers(wxDC& dc, int frame, int x0, int x1);
    // The slot's frame shown at that scene frame; null when none.
    static DF3GL_cls* FrameOf(DF3Sequence_cls* slot, int frame);
    // The current frame's loading progress in every slot, as one number.
    unsigned long long CurrentLoadKey() const;

    // The key of what the last paint drew.
    unsigned long long mDrawnLoadKey = ~0ull;

    wxIcon mCIcon;
    wxMenu* mpCMenu = nullptr;
    wxMenu* mpCMenuPlay = nullptr;
};
