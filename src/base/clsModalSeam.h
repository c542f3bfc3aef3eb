// The one way the program shows a message box or runs a modal dialog.
//
// Everything that would block on the user goes through here, so that the
// tests can answer in place of a person: a test installs a handler that
// records what would have been shown and returns the button it chooses.
#pragma once

#include <functional>

#include <wx/string.h>

class wxWindow;
class wxDialog;

struct MessageRequest_cls {
    wxWindow* mpParent = nullptr;
    wxString mStrMessage;
    wxString mStrCaption;
    long mStyle = 0; // wxOK, wxYES_NO, wxICON_* ...
};

class ModalSeam_cls {
public:
    // Returns the button chosen, as a dialog id: wxID_OK, wxID_YES, wxID_NO
    // or wxID_CANCEL.
    using MessageHandler = std::function<int(const MessageRequest_cls&)>;
    // Runs a modal dialog in place of the user and returns its result code.
    using DialogHandler = std::function<int(wxDialog&)>;

    static int ShowMessage(wxWindow* parent, const wxString& message,
                           const wxString& caption, long style);
    static int ShowModal(wxDialog& dialog);

    // An empty handler restores the real dialogs.
    static void SetMessageHandler(MessageHandler handler);
    static void SetDialogHandler(DialogHandler handler);
    static bool HasMessageHandler();
    static bool HasDialogHandler();
};
