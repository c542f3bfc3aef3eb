/*
 * Creates a controller's dialog at its first opening; each opening then refreshes and shows it, or
 * just raises it when it is already on screen.
 */
#include "widgets/clsDialogControl.h"

#include "base/clsFatal.h"
#include "base/clsModalSeam.h"

bool DialogControl_cls::PrepareDialog(wxWindow* parent)
{
    if (mpCDialog == nullptr)
        InitGUI(parent);
    BTH_ASSERT(mpCDialog != nullptr, "InitGUI did not register its dialog");
    if (mpCDialog->IsShownOnScreen()) {
        mpCDialog->Raise();
        mpCDialog->SetFocus();
        return true;
    }
    return false;
}

void DialogControl_cls::OpenWindow(wxWindow* parent)
{
    if (PrepareDialog(parent))
        return;
    UpdateItems(true);
    mpCDialog->Show(true);
}

bool DialogControl_cls::OpenWindowModal(wxWindow* parent)
{
    // False here means that no modal run took place, which the caller cannot tell from a cancelled
    // one.
    if (PrepareDialog(parent))
        return false;
    UpdateItems(true);
    return ModalSeam_cls::ShowModal(*mpCDialog) == wxID_OK;
}

bool DialogControl_cls::IsGUIShownOnScreen() const
{
    return mpCDialog != nullptr && mpCDialog->IsShownOnScreen();
}
