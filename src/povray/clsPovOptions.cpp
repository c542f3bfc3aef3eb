/*
 * Carries out the page handling that the settings sections share, passing each step on to the
 * section's form and doing nothing where no form exists. A section brackets its ShowItem calls
 * with HideAndShowBegin and HideAndShowEnd, which lay out the page alone; fitting the dialog
 * around it is the separate step RecalcSize. The dialog pointer is static, so one dialog serves
 * every section.
 */
#include "povray/clsPovOptions.h"

#include <algorithm>

#include "povray/clsPovRayGUI.h"
#include "widgets/clsGeneralPointer.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetEX.h"

PovRayGUI_cls* PovOptions_cls::mspCDialogLink = nullptr;

void PovOptions_cls::UpdateValues()
{
    if (mpCMNumPanel != nullptr)
        mpCMNumPanel->UpdateValues(MultiNumericalInputsBase_cls::kAll, MultiNumericalInputsBase_cls::kSkipNone,
                                   false);
}

int PovOptions_cls::GetPaddingWidth(int w)
{
    if (mpCMNumPanel == nullptr)
        return w;
    // What the page's rows need, whether or not its book has laid it out.
    return mpCMNumPanel->GetPaddingWidth(w);
}

void PovOptions_cls::SetPaddingWidth(int w)
{
    if (mpCMNumPanel != nullptr)
        mpCMNumPanel->SetPaddingWidth(w);
}

void PovOptions_cls::HideAndShowBegin()
{
    if (mpCMNumPanel != nullptr)
        mpCMNumPanel->Freeze();
}

void PovOptions_cls::HideAndShowEnd()
{
    if (mpCMNumPanel == nullptr)
        return;
    // Laid out while still frozen, so the rows appear in their final places at once. Thaw needs a
    // matching Freeze, hence the test.
    mpCMNumPanel->Layout();
    if (mpCMNumPanel->IsFrozen())
        mpCMNumPanel->Thaw();
}

void PovOptions_cls::RecalcSize()
{
    PovRayGUI_cls* dialog = mspCDialogLink;
    if (dialog == nullptr)
        return;
    if (mpCMNumPanel != nullptr)
        mpCMNumPanel->Freeze();
    dialog->Freeze();
    dialog->RecalcSize();
    dialog->ResizeDialog();
    dialog->Thaw();
    if (mpCMNumPanel != nullptr)
        mpCMNumPanel->Thaw();
}

void PovOptions_cls::SetItemTips(MultiNumericalInputsBase_cls* form,
                                 std::initializer_list<std::pair<int, wxString>> tips)
{
    for (const auto& tip : tips) {
        // An index that was never set is still -1 and is skipped, as is one past the last item.
        if (tip.first < 0 || tip.first > form->GetLastVCIndex())
            continue;
        if (wxWindow* window = form->GetPCwxWindow(tip.first)) {
            window->SetToolTip(tip.second);
            continue;
        }
        // A row has no control of its own: its label and the controls it
        // holds carry the tip.
        GeneralPointer_cls& row = form->Item(tip.first);
        if (row.mpLabel != nullptr)
            row.mpLabel->SetToolTip(tip.second);
        // The scan runs to the last item instead of stopping at the first one outside the row.
        for (int i = tip.first + 1; i <= form->GetLastVCIndex(); ++i) {
            GeneralPointer_cls& item = form->Item(i);
            if (!item.mbInRow || item.mRowIndex != tip.first)
                continue;
            if (wxWindow* window = form->GetPCwxWindow(i))
                window->SetToolTip(tip.second);
        }
    }
}
