// The main window of the program.
#pragma once

#include <wx/frame.h>

#include "base/clsConfItem.h"

class DF3SeqCtrl_cls;
class Main_cls;
class TimeCtrl_cls;

class FrameMain_cls : public wxFrame {
public:
    explicit FrameMain_cls(wxWindow* parent = nullptr);
    ~FrameMain_cls() override;

    // The title the main window carries when no data is open.
    static wxString GetDefaultTitle();

    // Menu command the window sends itself to rebuild the textures.
    static constexpr int ID_MENU_REBUILD_TEXTURES = 6108;

    // The Undo and Redo menu commands.
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    // The path editor's "Reference" button (command 6519): the editor picks
    // its file, starting at the last data file opened.
    void OnButtonRefEditor(wxCommandEvent& event);

    // Type word of the last real command of the step last undone or redone.
    int mLastUndoRedoType = 0;

    // The last script file opened or saved in the script editor, and the
    // last data file opened (saved in the configuration file).
    ConfItemSTR_cls mCLastOpenedFileTXT{"MainLastOpenedFileTXT=", ""};
    ConfItemSTR_cls mCLastOpenedFileDF3{"MainLastOpenedFileDF3=", ""};

    // Menu commands that components post to the main window.
    static constexpr int ID_MENU_REFRESH = 6103;
    static constexpr int ID_MENU_REFRESH_TIMELINE = 6105;
    static constexpr int ID_MENU_REFRESH_CAMERA_LIST = 6107;

    // Whether the time-line row of that name is the active row (false while
    // there is no time-line window).
    bool IsPanelActive(const wxString& name) const;
    // With an empty tag, or when the item selected in the views bears the
    // tag (its parameter name): deselects it and deactivates every
    // time-line row. Otherwise nothing.
    void DeselectAllIf(const wxString& tag);
    // The scene clock, null while there is no application controller or no
    // clock.
    TimeCtrl_cls* GetTimeCtrl() const;

    // The data-slot controller (not owned here), null until it is made.
    DF3SeqCtrl_cls* mpCDF3SeqCtrl = nullptr;
    // Request to evaluate the camera paths again at the next repaint.
    bool mbUpdateCameraPos = false;
    // The application controller (not owned).
    Main_cls* mpCMain = nullptr;

private:
    bool mbOwnsSharedDialogs = false;

    void RefreshAfterUndoRedo();
    void ReactToCommandType(int type);
};

// The one main window, set while it exists.
extern FrameMain_cls* GpCMainFrameCLS;
extern wxFrame* GpCMainFrame;
