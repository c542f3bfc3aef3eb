// Base of every dialog of the program: the common background and window
// icon, Escape and Ctrl+W as a queued click of the close button, key
// forwarding from modeless dialogs to their parent, and the remembered
// screen rectangle.
#pragma once

#include <deque>

#include <wx/dialog.h>

class MultiNumericalInputsPanel_cls;
class wxNotebook;
class MultiNumericalInputs_cls;

class wxDialogEXKey : public wxDialog {
public:
    // artId names the window icon in the art provider; an empty id, an id
    // without file or a file that does not load leave the dialog without one.
    wxDialogEXKey(wxWindow* parent, int id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  const wxString& artId = wxString(), long style = wxDEFAULT_DIALOG_STYLE,
                  const wxString& name = wxDialogNameStr);
    ~wxDialogEXKey() override;

    // Notes whether the program last asked for the dialog shown or hidden:
    // the toolkit's late word that a closed dialog was mapped hides it again.
    bool Show(bool show = true) override;

    // -3 switches Ctrl+W off.
    void SetCloseButtonID(int id) { mCloseButtonId = id; }
    // The caller keeps the rectangle alive while it is set.
    void SetScreenRectPos(wxRect* rect) { mpScreenRect = rect; }

    // Ends a modal run with the code, or hides a modeless dialog. The code
    // is kept as the dialog's return code in both cases.
    void CloseEXKey(int code);
    // Lays the sizer out again and fits the dialog to it.
    void ResizeDialog();
    // The PNG file (read from the working folder when relative) becomes the
    // window icon; false, and no icon change, when it does not load.
    bool SetIconFile(const wxString& file);

    void OnKeyDown(wxKeyEvent& event);
    // For subclasses' event tables: refits the dialog to its sizer.
    void OnSize(wxSizeEvent& event);

    // A notebook as tall as its tallest page (its minimum height, else its
    // best height) plus its tabs and border (at least 30 pixels); a null
    // book is left alone.
    static void FitNotebookToTallestPage(wxNotebook* book);

    // The two form factories; they store the new form in *slot.
    static MultiNumericalInputsPanel_cls* InitializeMNumPanel(MultiNumericalInputsPanel_cls** slot,
                                                              wxWindow* parent, int buttonType);
    static MultiNumericalInputs_cls* InitializeMNumDLG(MultiNumericalInputs_cls** slot,
                                                       wxWindow* parent, const wxString& title,
                                                       int buttonType);

    int mCloseButtonId = wxID_CANCEL;
    wxRect* mpScreenRect = nullptr;

protected:
    // Escape / Ctrl+W queue the close button's click; every key of a
    // modeless dialog goes on to its parent, once however many copies of it
    // the dialog's controls pass here.
    void HandleKey(wxKeyEvent& event);

private:
    bool IsCloseKey(const wxKeyEvent& event) const;
    // Escape, Ctrl+W and the close box leave the dialog without what is
    // typed in its focused field and not taken over: the field shows its
    // value again, so the focus loss of the hide takes nothing over.
    void DropFocusedTyping();
    void OnCharHook(wxKeyEvent& event);
    void FitToSizer();

    // One key press reaches the dialog as several queued copies when more
    // than one layer of its controls passes it on (a slider posts it to its
    // form and to the dialog, the form posts it to the dialog again). The
    // dialog acts on a press once: the first copy is taken, the later ones
    // are dropped.
    struct KeyPress {
        long timestamp;
        int keyCode;
        int modifiers;
        unsigned rawKeyCode;
        bool operator==(const KeyPress& other) const
        {
            return timestamp == other.timestamp && keyCode == other.keyCode &&
                   modifiers == other.modifiers && rawKeyCode == other.rawKeyCode;
        }
    };
    struct KeyPressSeen {
        KeyPress press;
        bool taken;
    };
    static KeyPress PressOf(const wxKeyEvent& event);
    // Notes a press typed in the dialog, before any control has seen it.
    void NotePress(const wxKeyEvent& event);
    // True for the first copy of a press, false for a later copy of one.
    bool TakePress(const wxKeyEvent& event);

    std::deque<KeyPressSeen> mPressesSeen;
    bool mbFitting = false;
    bool mbShowAsked = false;
};
