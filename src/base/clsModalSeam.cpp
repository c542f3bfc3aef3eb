#include "base/clsModalSeam.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

namespace {
ModalSeam_cls::MessageHandler& MessageHandlerSlot()
{
    static ModalSeam_cls::MessageHandler handler;
    return handler;
}
ModalSeam_cls::DialogHandler& DialogHandlerSlot()
{
    static ModalSeam_cls::DialogHandler handler;
    return handler;
}
} // namespace

int ModalSeam_cls::ShowMessage(wxWindow* parent, const wxString& message,
                               const wxString& caption, long style)
{
    if (MessageHandlerSlot()) {
        MessageRequest_cls request;
        request.mpParent = parent;
        request.mStrMessage = message;
        request.mStrCaption = caption;
        request.mStyle = style;
        return MessageHandlerSlot()(request);
    }
    wxMessageDialog dialog(parent, message, caption, style);
    return dialog.ShowModal();
}

int ModalSeam_cls::ShowModal(wxDialog& dialog)
{
    if (DialogHandlerSlot())
        return DialogHandlerSlot()(dialog);
    return dialog.ShowModal();
}

void ModalSeam_cls::SetMessageHandler(MessageHandler handler)
{
    MessageHandlerSlot() = std::move(handler);
}

void ModalSeam_cls::SetDialogHandler(DialogHandler handler)
{
    DialogHandlerSlot() = std::move(handler);
}

bool ModalSeam_cls::HasMessageHandler() { return static_cast<bool>(MessageHandlerSlot()); }
bool ModalSeam_cls::HasDialogHandler() { return static_cast<bool>(DialogHandlerSlot()); }
