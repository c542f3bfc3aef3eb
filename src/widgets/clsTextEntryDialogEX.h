// The modal text editor for scripts and scene texts: a rich-text field with
// tab stops every four blanks, a search field, a live line display, OK and
// Cancel, and optionally Open and Save for script files.
//
// The caller builds it, shows it modally and on OK takes GetValue.
#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "widgets/clsWidgetCommon.h"

class FrameMain_cls;
class wxRichTextCtrl;
class wxStaticText;

class TextEntryDialogEX_cls : public wxDialog, public WidgetCommon_cls {
public:
    enum {
        ID_EDITOR = 6591,
        ID_SEARCH = 6592,
        ID_OPEN = 6593,
        ID_SAVE = 6594,
    };

    // mode: 0 plain text (the only mode the program uses); modeValue is
    // kept for the callers' sake and not used; fileButtons 1 adds Open and
    // Save.
    TextEntryDialogEX_cls(wxWindow* parent, const wxString& message, const wxString& caption,
                          const wxString& text, int mode, int modeValue, int fileButtons);
    ~TextEntryDialogEX_cls() override;

    // The editor's text; after the dialog was closed by its frame, the text
    // it held at that moment.
    wxString GetValue();

    // Finds the search text after the cursor and moves the cursor to it;
    // unless wrapped, starts once more from the top when nothing follows.
    bool Search(bool wrapped);

    void OnClose(wxCloseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSearch(wxCommandEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnSearchKey(wxKeyEvent& event);

    // Dialog height for the number of line breaks in the text and message.
    static int GetHeightForLines(int lineBreaks, bool fileButtons);

    wxRichTextCtrl* mpRichText = nullptr;
    wxTextAttr mAttrDefault;
    wxTextAttr mAttrGrey;
    wxTextAttr mAttrGreen;
    wxTextAttr mAttrRed;
    wxTextCtrl* mpSearchText = nullptr;
    wxStaticText* mpLineLabel = nullptr;
    int mMode = 0;
    wxString mstrValue;
    wxString mstrWildcard;
    int mLastLine = 1;

    // The main window, whose "MainLastOpenedFileTXT=" Open and Save use.
    static FrameMain_cls* mspCFrameMainLink;

    // Writes the text to the file through a temporary file in the same
    // folder; false (the old file untouched) when that fails. Every text
    // file the program writes over an old one goes through here.
    static bool WriteTextFile(const wxString& path, const wxString& text, wxString& error);

private:
    void BuildStyles();

    wxDECLARE_EVENT_TABLE();
};
