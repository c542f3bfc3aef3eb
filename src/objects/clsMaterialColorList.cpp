/*
 * Ties a material's colour type to a choice list and a colour bar. Type 0 is the material's own
 * colour and type k + 1 is colour curve k, a numbering that the list entries and
 * MaterialColorChannel must share. AddMaterialColorRows comes first, as it returns the item index
 * that UpdateMaterialColorList needs to refill the list.
 */
#include "objects/clsMaterialColorList.h"

#include <algorithm>

#include <wx/intl.h>

#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterWithSelect.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "surfaces/clsTexProperty.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

// data is cast unchecked, so it must be the material handed to InitializeColorPanel along with
// these callbacks.
double MaterialBarRed(double x, void* data)
{
    return MaterialColorChannel(static_cast<TexProperty_cls*>(data), x, 0);
}
double MaterialBarGreen(double x, void* data)
{
    return MaterialColorChannel(static_cast<TexProperty_cls*>(data), x, 1);
}
double MaterialBarBlue(double x, void* data)
{
    return MaterialColorChannel(static_cast<TexProperty_cls*>(data), x, 2);
}

// One entry for the single colour plus one per curve, up to the limit: 3 curves give 4 entries, no
// curve object gives 1.
int MaterialColorListEntryCount()
{
    CustomColor_cls* curves = GCColoring.GetCustomColorLink();
    const int curveCount = curves != nullptr ? static_cast<int>(curves->GetItemNum()) : 0;
    return std::min(curveCount + 1, TexPropertyCtrl_cls::kColorListMax);
}

} // namespace

double MaterialColorChannel(const TexProperty_cls* material, double x, unsigned channel)
{
    if (material == nullptr || channel > 2)
        return 0.0;
    // Type 3 reads curve 2, the entry "Color 2". Without a curve object every channel is 0.5, a
    // middle grey.
    if (material->mCColorType.mValue >= 1) {
        CustomColor_cls* curves = GCColoring.GetCustomColorLink();
        if (curves == nullptr)
            return 0.5;
        return curves->GetCustomColor(x, channel, true, static_cast<int>(material->mCColorType.mValue) - 1);
    }
    return material->mCColorArray.mAValue[channel];
}

int AddMaterialColorRows(FilterWithTextureGUI_cls* panel, MultiNumericalInputsPanel_cls* form,
                         TexProperty_cls* material, const wxString& caption, std::vector<wxString>* store)
{
    std::vector<wxString>& choices = *store;
    // Only the first entry exists at this point; the curves are added by UpdateMaterialColorList.
    choices.assign(1, wxT("Mono Color"));
    form->CombinePointerSizer(2, wxString());
    const int item = form->CombinePointer(6, &material->mCColorType.mValue, wxString(), true, 1, choices.data(), 0,
                                          0);
    panel->InitializeColorPanel(form, material, MaterialBarRed, MaterialBarGreen, MaterialBarBlue, caption);
    form->CombinePointer(15, static_cast<wxWindow*>(panel->mpCColorBar), wxString());
    return item;
}

void UpdateMaterialColorList(FilterWithTextureGUI_cls* panel, int item, std::vector<wxString>* store)
{
    MultiNumericalInputsPanel_cls* form = panel != nullptr ? panel->mpCMNumPanel : nullptr;
    if (form == nullptr || item < 0)
        return;
    std::vector<wxString>& choices = *store;
    const int entries = MaterialColorListEntryCount();
    GeneralPointer_cls& list = form->Item(item);
    unsigned int* type = static_cast<unsigned int*>(list.mpVariable);
    // Saved before the list is rebuilt and written back before UpdateValue, so the rebuild cannot
    // change the material's choice.
    const unsigned int kept = type != nullptr ? *type : 0;
    choices.assign(1, wxT("Mono Color"));
    for (int k = 0; k + 1 < entries; ++k)
        choices.push_back(wxString::Format(wxT("Color %d"), k));
    // Refilling choices may have moved its strings, so the form must be given the new data()
    // pointer.
    list.CombinePointer(6, nullptr, wxString(), list.mbEnabled, static_cast<unsigned>(entries), choices.data(), 0,
                        0);
    if (type != nullptr)
        *type = kept;
    list.UpdateValue(true);
    panel->RefreshColorBar();
}

void FuncHookMaterialListChanged(void* form, void*)
{
    auto* panel = dynamic_cast<FilterWithTextureGUI_cls*>(FindPanelOfForm(form));
    if (panel == nullptr)
        return;
    panel->RefreshColorBar();
    if (panel->mpCFilterBase != nullptr)
        panel->mpCFilterBase->RefreshTop();
}
