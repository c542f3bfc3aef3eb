#include "filters/clsFilterWithSelect.h"

#include <wx/intl.h>

#include "filters/clsFilterCtrl.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

TexPropertyCtrl_cls* FilterWithTextureGUI_cls::mspCLinkTexpropertyCtrl = nullptr;

FilterWithTextureGUI_cls::FilterWithTextureGUI_cls(FilterBase_cls* item) : FilterGUI_cls(item)
{
    if (item != nullptr)
        item->mbHasMaterial = true;
}

void FilterWithTextureGUI_cls::InitializeColorPanel(wxWindow* parent, void* data, double (*red)(double, void*),
                                                    double (*green)(double, void*),
                                                    double (*blue)(double, void*), const wxString& caption)
{
    mpCColorBar = new PanelColorBar_cls(parent, -1, wxDefaultPosition, wxSize(-1, 20));
    mpCColorBar->SetFunction(red, 100);
    mpCColorBar->SetFunction(green, 100);
    mpCColorBar->SetFunction(blue, 100);
    mpCColorBar->mpUserData = data;
    mpCColorBar->mstrCaption = caption;
}

void FilterWithTextureGUI_cls::RefreshColorBar()
{
    if (mpCColorBar != nullptr)
        mpCColorBar->Refresh();
}

FilterWithTargetGUI_cls::FilterWithTargetGUI_cls(FilterBase_cls* item) : FilterWithTextureGUI_cls(item)
{
    if (item != nullptr)
        item->mbHasTarget = true;
}

std::vector<wxString> FilterWithTargetGUI_cls::GetTargetChoices(const FilterBase_cls* item)
{
    std::vector<wxString> choices;
    if (item == nullptr)
        return choices;
    const FilterCtrl_cls* chain = item->GetPFilterCtrl();
    auto eachItem = [chain](auto&& visit) {
        if (chain == nullptr)
            return;
        for (FilterBase_cls* other : chain->GetList())
            visit(other);
    };
    switch (item->GetType()) {
    case kFilterClipBox:
        choices.push_back(wxT("All"));
        choices.push_back(_("Volume"));
        choices.push_back(_("Object"));
        eachItem([&choices](FilterBase_cls* other) {
            const int type = other->GetType();
            if (type == kFilterIsosurface || type == kFilterFixPosition || type == kFilterCenterOfMass ||
                type == kFilterVelocityField) {
                choices.push_back(other->GetName());
            } else if (type == kFilterStreamLine) {
                choices.push_back(other->GetName() + wxT("_Root"));
                choices.push_back(other->GetName() + wxT("_Clip"));
            }
        });
        break;
    case kFilterFog:
        choices.push_back(_("Volume"));
        choices.push_back(_("Global"));
        eachItem([&choices](FilterBase_cls* other) {
            if (other->GetType() == kFilterIsosurface || other->GetType() == kFilterPovObject)
                choices.push_back(other->GetName());
        });
        break;
    case kFilterIsosurface:
        choices.push_back(_("Solid"));
        choices.push_back(_("Empty"));
        // By tag: renaming a volume does not change the list.
        eachItem([&choices](FilterBase_cls* other) {
            if (other->GetType() == kFilterVolume)
                choices.push_back(other->GetTag());
        });
        break;
    default:
        break;
    }
    return choices;
}

AtoiComboCtrl_cls* FilterWithTargetGUI_cls::GetPCombo() const
{
    if (mpCMNumPanel == nullptr || mTargetItem <= 0 || mTargetItem > mpCMNumPanel->GetLastVCIndex())
        return nullptr;
    return dynamic_cast<AtoiComboCtrl_cls*>(mpCMNumPanel->GetPCwxWindow(mTargetItem));
}

void FilterWithTargetGUI_cls::UpdateListMain()
{
    AtoiComboCtrl_cls* combo = GetPCombo();
    if (combo == nullptr)
        return;
    combo->Clear();
    for (const wxString& choice : GetTargetChoices(mpCFilterBase))
        combo->Append(choice);
}

void FilterWithTargetGUI_cls::UpdateList()
{
    UpdateListMain();
    if (AtoiComboCtrl_cls* combo = GetPCombo())
        combo->UpdateDisplay();
}

void FilterWithTargetGUI_cls::SetTargetLabelStr(const wxString& label)
{
    AtoiComboCtrl_cls* combo = GetPCombo();
    if (combo == nullptr)
        return;
    combo->SetValue(label);
    mTargetIndex = combo->UpdateValueFromText();
}

wxString FilterWithTargetGUI_cls::GetTargetLabelStr() const
{
    AtoiComboCtrl_cls* combo = GetPCombo();
    return combo != nullptr ? combo->GetValue() : wxString();
}
