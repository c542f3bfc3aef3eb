/*
 * Fills the controls in item panels that choose a target or a surface colouring, and carries the
 * choices into the settings. Target names run from GetTargetChoices through UpdateListMain into
 * the combo box; a choice goes back through StoreTarget, which updates the deleted-target flag and
 * then calls UpdateTargetInfo. The colouring side reads the material itself: the colour bar
 * samples it through static channel functions, while the material dialog, shared by the panels
 * through one static link, holds copies that FollowColorChoice refreshes. Both sides depend on
 * item numbers that are set while the form is built; until then the list functions return without
 * effect.
 */
#include "filters/clsFilterWithSelect.h"

#include <wx/intl.h>

#include <algorithm>

#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "surfaces/clsSurfacesSeam.h"
#include "surfaces/clsTexProperty.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

// Null until LinkTexturePropertyCtrl sets it; while it is null, FollowColorChoice leaves out the
// dialog and OpenTextureDLG does nothing.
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
    // The parent window owns the bar, since wxWidgets destroys children with their parent;
    // mpCColorBar is only a link to it.
    mpCColorBar = new PanelColorBar_cls(parent, -1, wxDefaultPosition, wxSize(-1, 20));
    mpCColorBar->UseItemPanelLayout();
    mpCColorBar->SetFunction(red, 100);
    mpCColorBar->SetFunction(green, 100);
    mpCColorBar->SetFunction(blue, 100);
    // The channel functions get this pointer back as a bare void pointer, so it must be of the
    // type they cast to. GetColorR, GetColorG and GetColorB expect a FilterWithTextureGUI_cls,
    // which is what AddColorRows passes.
    mpCColorBar->mpUserData = data;
    mpCColorBar->SetCaption(caption);
}

void FilterWithTextureGUI_cls::RefreshColorBar()
{
    if (mpCColorBar != nullptr)
        mpCColorBar->Refresh();
}

FilterWithTargetGUI_cls::FilterWithTargetGUI_cls(FilterBase_cls* item) : FilterWithTextureGUI_cls(item)
{
    // The base constructor has already set mbHasMaterial, so an item with a target panel carries
    // both flags.
    if (item != nullptr)
        item->mbHasTarget = true;
}

std::vector<wxString> FilterWithTargetGUI_cls::GetTargetChoices(const FilterBase_cls* item)
{
    std::vector<wxString> choices;
    if (item == nullptr)
        return choices;
    const FilterCtrl_cls* chain = item->GetPFilterCtrl();
    // Visits in chain order, so the item entries of a list follow the order of the chain. Without
    // a chain only the fixed entries remain.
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
                // A stream line can be aimed at in two places and gives two entries: an item named
                // Flow is listed as Flow_Root and Flow_Clip. UpdateList knows the same two endings
                // when it follows a rename, so they must stay alike in both places.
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
    // Item 0 means that no target row was set, so valid numbers run from 1 to GetLastVCIndex. The
    // cast also yields null when the row holds another kind of control; callers take null as
    // having no list to work on.
    if (mpCMNumPanel == nullptr || mTargetItem <= 0 || mTargetItem > mpCMNumPanel->GetLastVCIndex())
        return nullptr;
    return dynamic_cast<AtoiComboCtrl_cls*>(mpCMNumPanel->GetPCwxWindow(mTargetItem));
}

void FilterWithTargetGUI_cls::UpdateListMain()
{
    AtoiComboCtrl_cls* combo = GetPCombo();
    if (combo == nullptr)
        return;
    // Only the entries are renewed here; showing the former choice again is the work of
    // UpdateList.
    combo->Clear();
    for (const wxString& choice : GetTargetChoices(mpCFilterBase))
        combo->Append(choice);
}

void FilterWithTargetGUI_cls::UpdateList(const wxString& renamedFrom, const wxString& renamedTo)
{
    AtoiComboCtrl_cls* combo = GetPCombo();
    if (combo == nullptr)
        return;
    // The choice is kept by what it names, not by its place in the list:
    // an item added or deleted in front of the target moves its entry.
    const wxString shown = combo->GetValue();
    // The shown text had to be read before this call, because the refill clears the combo box.
    UpdateListMain();
    auto listed = [combo](const wxString& text) {
        return std::find(combo->mVChoice.begin(), combo->mVChoice.end(), text) != combo->mVChoice.end();
    };
    // Clears the display and the index only. The stored target stays in the settings, so a later
    // UpdateList can still find it.
    auto showNothing = [this, combo] {
        combo->SetValueInt(-1);
        mTargetIndex = -1;
    };
    FilterData_cls* data = mpCFilterBase != nullptr ? mpCFilterBase->GetPData() : nullptr;
    bool byTag = false;
    ConfItemSTR_cls* stored = mpCFilterBase != nullptr ? mpCFilterBase->GetPTargetStr(&byTag) : nullptr;
    if (data != nullptr && data->IsTargetGone()) {
        // The target was deleted: only the undo that brings that very item
        // back aims at it again, under the name or tag it has now.
        const FilterCtrl_cls* chain = mpCFilterBase->GetPFilterCtrl();
        FilterBase_cls* back = chain != nullptr ? chain->GetPFromIdentity(data->mGoneTargetIdentity) : nullptr;
        // The label is built from the item's present name or tag plus the ending kept at deletion:
        // with the ending _Clip and an item now called Flow2 it becomes Flow2_Clip.
        const wxString label =
            back != nullptr ? (byTag ? back->GetTag() : back->GetName()) + data->mStrGoneTargetEnding : wxString();
        // The gone flag stays set on this way out, so the next UpdateList searches for the deleted
        // item again.
        if (back == nullptr || !listed(label)) {
            showNothing();
            return;
        }
        data->SetTargetGone(false);
        SetTargetLabelStr(label);
        mpCFilterBase->UpdateTargetInfo();
        return;
    }
    wxString label = shown;
    // The settings are asked only when the combo box shows no text. The stored value passes
    // through GetLocaleStrLabel first, because it is compared with entries that may be translated.
    if (label.empty() && stored != nullptr)
        label = FilterBase_cls::GetLocaleStrLabel(stored->mStrValue);
    if (label.empty()) {
        combo->UpdateDisplay();
        return;
    }
    // A renamed target keeps its choice under the new name (a stream
    // line's two entries carry their endings), and the settings take it.
    wxString ending;
    // The ending test keeps a longer name from passing as the renamed one. With Iso renamed to
    // Skin, Iso becomes Skin and Iso_Clip becomes Skin_Clip, but Iso2 leaves the ending 2 and is
    // not touched. A label that is still listed is never treated as renamed.
    const bool renamed = !listed(label) && !renamedFrom.empty() && label.StartsWith(renamedFrom, &ending) &&
                         (ending.empty() || ending == wxT("_Root") || ending == wxT("_Clip"));
    if (renamed)
        label = renamedTo + ending;
    if (listed(label)) {
        SetTargetLabelStr(label);
        if (renamed)
            mpCFilterBase->UpdateTargetInfo();
        return;
    }
    // A target not (yet) listed: the list shows nothing, the settings keep
    // it.
    showNothing();
}

void FilterWithTargetGUI_cls::SetTargetLabelStr(const wxString& label)
{
    AtoiComboCtrl_cls* combo = GetPCombo();
    if (combo == nullptr)
        return;
    FilterData_cls* data = mpCFilterBase != nullptr ? mpCFilterBase->GetPData() : nullptr;
    if (label.empty() && data != nullptr && data->IsTargetGone()) {
        combo->SetValueInt(-1);
        mTargetIndex = -1;
        return;
    }
    // The text is set first and the index is then derived from it, so mTargetIndex follows the
    // list as it is now.
    combo->SetValue(label);
    mTargetIndex = combo->UpdateValueFromText();
}

void FilterWithTargetGUI_cls::StoreTarget()
{
    FilterData_cls* data = mpCFilterBase != nullptr ? mpCFilterBase->GetPData() : nullptr;
    // Without a combo box GetTargetLabelStr returns an empty text, which would be stored below as
    // a deleted target; hence the return before that.
    if (data == nullptr || GetPCombo() == nullptr)
        return;
    // A choice of nothing is the undo of a choice made while the target
    // was deleted: the item aims at nothing again.
    data->SetTargetGone(GetTargetLabelStr().empty());
    mpCFilterBase->UpdateTargetInfo();
}

wxString FilterWithTargetGUI_cls::GetTargetLabelStr() const
{
    AtoiComboCtrl_cls* combo = GetPCombo();
    return combo != nullptr ? combo->GetValue() : wxString();
}

// ---------------------------------------------------------------------------
// material panels: colour list, colour bar and the material dialog

void FilterWithTextureGUI_cls::UpdateColorList()
{
    if (mpCMNumPanel == nullptr || mpCTexProperty == nullptr || mColorItem <= 0 ||
        mColorItem >= static_cast<int>(mpCMNumPanel->mVCPointer.size()))
        return;
    CustomColor_cls* curves = GCColoring.GetCustomColorLink();
    const int curveCount = curves != nullptr ? static_cast<int>(curves->GetItemNum()) : 0;
    // One entry is for the mono colour: 5 curves give 6 entries, 20 curves give 12 + 1 = 13, and
    // no curves give 1. The list is rebuilt only when this number changes.
    const int entries = std::min(curveCount, kColorCurvesListed) + 1;
    if (static_cast<int>(mVStrColorChoices.size()) != entries) {
        mVStrColorChoices.assign(1, _("Mono Color"));
        // Entry 0 is the mono colour, so Color 0 is entry 1 and Color k is entry k + 1.
        for (int k = 0; k + 1 < entries; ++k)
            mVStrColorChoices.push_back(wxString::Format(wxT("Color %d"), k));
        // Rebuilding the list must not change the material: a colour type
        // beyond the list stays as it is, only not shown.
        const unsigned kept = mpCTexProperty->mCColorType.mValue;
        GeneralPointer_cls& list = mpCMNumPanel->Item(mColorItem);
        list.CombinePointer(6, nullptr, wxString(), list.mbEnabled, static_cast<unsigned>(entries),
                            mVStrColorChoices.data(), 0, 0);
        mpCTexProperty->mCColorType.mValue = kept;
        list.UpdateValue(true);
    }
    if (mpCColorBar != nullptr) {
        mpCColorBar->SetCaption(mpCTexProperty->mCColorType.mValue != 0 ? _("Color Curve") : _("Texture"));
    }
}

namespace {

double MaterialChannel(double x, void* panel, unsigned channel)
{
    // A null panel ends up as a null material, for which GetMaterialColor returns 0.
    auto* gui = static_cast<FilterWithTextureGUI_cls*>(panel);
    return FilterWithTextureGUI_cls::GetMaterialColor(gui != nullptr ? gui->mpCTexProperty : nullptr, x, channel);
}

FilterWithTextureGUI_cls* MaterialPanelOfForm(void* form)
{
    // Gives null when the form belongs to no panel or to one without a material, and the form
    // hooks then do nothing.
    return dynamic_cast<FilterWithTextureGUI_cls*>(FindPanelOfForm(form));
}

} // namespace

double FilterWithTextureGUI_cls::GetMaterialColor(const TexProperty_cls* material, double x, unsigned channel)
{
    if (material == nullptr || channel > 2)
        return 0.0;
    // Type 0 is the mono colour. Curves are counted from 0, so 1 is taken off the index below;
    // with no curves linked each channel gives a middle 0.5.
    if (material->mCColorType.mValue >= 1) {
        CustomColor_cls* curves = GCColoring.GetCustomColorLink();
        if (curves == nullptr)
            return 0.5;
        return curves->GetCustomColor(x, channel, true, material->ColorTypeIndex() - 1);
    }
    return material->mCColorArray.mAValue[channel];
}

int FilterWithTextureGUI_cls::AddColorRows(MultiNumericalInputsPanel_cls* form, TexProperty_cls* material,
                                           const wxString& caption)
{
    mpCTexProperty = material;
    // The list starts with the mono colour alone; UpdateColorList adds the curves once its entry
    // count differs from this one.
    mVStrColorChoices.assign(1, _("Mono Color"));
    form->CombinePointerSizer(2, wxString());
    mColorItem = form->CombinePointer(6, &material->mCColorType.mValue, wxString(), true, 1,
                                      mVStrColorChoices.data(), 0, 0);
    InitializeColorPanel(form, this, GetColorR, GetColorG, GetColorB, caption);
    // The width is lifted for the bar's row only and put back afterwards, so that rows added later
    // keep the form's own width.
    const int keepWidth = form->mControlWidth;
    form->mControlWidth = -1;
    mColorBarItem = form->CombinePointer(15, static_cast<wxWindow*>(mpCColorBar), wxString());
    form->mControlWidth = keepWidth;
    return mColorItem;
}

double FilterWithTextureGUI_cls::GetColorR(double x, void* panel)
{
    return MaterialChannel(x, panel, 0);
}

double FilterWithTextureGUI_cls::GetColorG(double x, void* panel)
{
    return MaterialChannel(x, panel, 1);
}

double FilterWithTextureGUI_cls::GetColorB(double x, void* panel)
{
    return MaterialChannel(x, panel, 2);
}

void FilterWithTextureGUI_cls::FuncHookUpdateTextureDLG(void* form, void*)
{
    if (FilterWithTextureGUI_cls* panel = MaterialPanelOfForm(form))
        panel->FollowColorChoice();
}

void FilterWithTextureGUI_cls::FollowColorChoice()
{
    if (mpCColorBar != nullptr) {
        mpCColorBar->SetCaption(mpCTexProperty != nullptr && mpCTexProperty->mCColorType.mValue != 0 ? _("Color Curve")
                                                                                                   : _("Texture"));
        mpCColorBar->Refresh(false);
    }
    // The dialog edits copies of the material's values: without taking the
    // new colour type its next edit would write the old one back.
    TexPropertyCtrl_cls* ctrl = mspCLinkTexpropertyCtrl;
    if (ctrl == nullptr)
        return;
    ctrl->UpdateColorType();
    ctrl->UpdateColorList();
    // The dialog may be showing another item's material; its items and colour bar are refreshed
    // only when it is connected to this one.
    if (mpCTexProperty != nullptr && ctrl->mpCConnectedTex == mpCTexProperty) {
        ctrl->UpdateItems(false);
        ctrl->UpdateColorBar();
    }
}

void FilterWithTextureGUI_cls::OpenTextureDLG(bool open)
{
    TexPropertyCtrl_cls* ctrl = mspCLinkTexpropertyCtrl;
    if (ctrl == nullptr || mpCTexProperty == nullptr)
        return;
    ctrl->UpdateColorList();
    ctrl->ConnectProperty(mpCTexProperty, mpCFilterBase->GetName(), mpCMNumPanel);
    if (open)
        ctrl->OpenWindow(mpCMNumPanel != nullptr ? mpCMNumPanel->GetParent() : nullptr);
}

void FilterWithTextureGUI_cls::FuncHookOpenTextureDLG(void* form, void*)
{
    if (FilterWithTextureGUI_cls* panel = MaterialPanelOfForm(form))
        panel->OpenTextureDLG(true);
}

// The material dialog the material buttons open.
namespace {
// The constant exists for its initialiser, which installs both hooks during static initialisation.
// They read or set the link when called, so the dialog may be linked later.
const bool gSurfacesSeamInstalledByFilterWithSelect = [] {
    SurfacesSeam_cls::mspFnLinkedMaterialDialog = [] { return FilterWithTextureGUI_cls::mspCLinkTexpropertyCtrl; };
    SurfacesSeam_cls::mspFnUnlinkMaterialDialog = [] { FilterWithTextureGUI_cls::LinkTexturePropertyCtrl(nullptr); };
    return true;
}();
} // namespace
