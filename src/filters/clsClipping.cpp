/*
 * Holds an animated clip box and the label of the target it applies to. The six limits live in a
 * pool shared by the slots, and the settings keep only an index into it; GetBox reads the
 * interpolated values for the status text. The target exists twice, as the stored string and as
 * the choice shown in the panel's list. UpdateTarget carries the stored one to the list in the
 * current language, and UpdateTargetInfo carries the list's choice back in locale-independent
 * form, which has to happen before the settings are written out.
 */
#include "filters/clsClipping.h"

#include <wx/intl.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsParameters.h"
#include "base/clsCLocale.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

ConfItemBOOL_cls FilterClipping_cls::msCConfClippingFollowTracking(wxT("ClippingFollowTracking="), wxT("1"));

// ---------------------------------------------------------------------------
// settings

FilterClippingData_cls::FilterClippingData_cls(FilterCtrl_cls* chain, bool takeEntry)
    : FilterWithParameterData_cls(chain), mCTargetStr(wxT("ClippingTargetStr="), _("Volume"))
{
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
    // An object made only to be overwritten by a copy skips this, and its index stays -1 until the
    // assignment.
    if (takeEntry)
        mParamIndex = Pool().TakeEntry(GetSlotIndex());
}

FilterParameterPool_cls& FilterClippingData_cls::Pool()
{
    // Built at the first call and then shared by every slot. An entry has six values, lower x, y,
    // z before upper x, y, z, and GetBox relies on that order.
    static FilterParameterPool_cls pool(6, L"ClippingBox", {0.0, 0.0, 0.0, 1.0, 1.0, 1.0});
    return pool;
}

void FilterClippingData_cls::ReDefineList()
{
    ReDefineListBase();
    mCConfItemList.Add(&mCTargetStr, wxT("ClippingTargetStr="), wxT(""));
    mCConfItemList.Add(&mCTargetGone, wxT("ClippingTargetGone="), wxT(""));
}

int FilterClippingData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new FilterClipping_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

FilterClippingGUI_cls::FilterClippingGUI_cls(FilterClipping_cls* item)
    : FilterWithTargetGUI_cls(item), mpCClipping(item)
{
    // A clip box carries no material of its own.
    item->mbHasMaterial = false;
}

void FilterClippingGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 80;
    form->mListWidth = 108;
    static wxString first[1];
    first[0] = _("Volume");
    // The list starts with the volume as its single choice, at index 0. UpdateListMain below
    // brings it up to date before the stored target is selected in it.
    mTargetIndex = 0;
    mTargetItem = form->CombinePointer(6, &mTargetIndex, _("Clip target"), true, 1, first, 0, 0);
    form->FinishSetting(sizer, true, index);
    SetHookCommonSettings(form, FuncHookHideItem);
    UpdateListMain();
    // The stored label may be locale-independent, so it is translated before it is matched with
    // the list.
    SetTargetLabelStr(FilterBase_cls::GetLocaleStrLabel(mpCClipping->GetPCData()->mCTargetStr.mStrValue));
}

void FilterClippingGUI_cls::HideAndShowItems()
{
    if (mpCMNumPanel == nullptr)
        return;
    mpCMNumPanel->Layout();
    UpdateColumnLayout(mpCClipping);
}

void FilterClippingGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// ---------------------------------------------------------------------------
// the clip box

FilterClipping_cls::FilterClipping_cls(FilterCtrl_cls* chain, const FilterClippingData_cls* data)
    : FilterWithParameter_cls(chain)
{
    // Takes a pool entry only when there is no source. With one, the assignment below replaces
    // mParamIndex, and an entry taken here would be left without an owner.
    auto* own = new FilterClippingData_cls(chain, data == nullptr);
    // A copy shares the source's pool entry.
    if (data != nullptr)
        *own = *data;
    // GetPCData casts the pointer stored here, so this has to come before anything that reads the
    // settings.
    SetPData(own);
    ConstructorCommon(chain, _("Clipping"), kFilterClipBox);
    mpCFilterGUI = new FilterClippingGUI_cls(this);
}

FilterClipping_cls::~FilterClipping_cls()
{
    // The views must not keep dragging the box of a clip box that is gone.
    if (GetPParamActive() != nullptr && AnimationSeam_cls::mspFnParameterGone != nullptr)
        AnimationSeam_cls::mspFnParameterGone(GetPParamActive());
}

void FilterClipping_cls::SetMNumAdvanced(wxWindow* parent)
{
    auto* dialog = new MultiNumericalInputs_cls(&mpCAdvanced, parent, wxID_ANY, wxT("Advanced Setting"));
    dialog->SetDefaultButtonType(3);
    dialog->mLabelWidth = 180;
    dialog->CombinePointer(4, &msCConfClippingFollowTracking.mValue, wxT("Follow Tracking"));
    dialog->FinishSettingDLG(false, false, true);
    mpCAdvanced = dialog;
}

void FilterClipping_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<FilterClippingGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
    // Runs each time the item is added to a column, after its panel has been built.
    ConnectParameterToTL();
}

// Splits the six values in pool order: 0.1, 0.2, 0.3, 0.8, 0.9, 1 gives lower (0.1, 0.2, 0.3) and
// upper (0.8, 0.9, 1).
void FilterClipping_cls::GetBox(double lower[3], double upper[3])
{
    const double* v = GetPCData()->GetPInterpolated();
    for (int a = 0; a < 3; ++a) {
        lower[a] = v != nullptr ? v[a] : 0.0;
        upper[a] = v != nullptr ? v[3 + a] : 1.0;
    }
}

wxString FilterClipping_cls::GetFilterStatusStr()
{
    // A box that is switched off has one fixed text, so moving its limits does not change the key.
    if (!GetPCData()->mCValid.mValue)
        return wxT("Clipping::0::");
    double lower[3], upper[3];
    GetBox(lower, upper);
    // The flag runs into the first value: the text is a cache key that
    // saved signatures were always compared with.
    return CLocale_cls::FormatWX("Clipping::1%g:%g:%g:%g:%g:%g::", lower[0], lower[1], lower[2], upper[0], upper[1],
                                 upper[2]);
}

// Has a side effect: the stored target is first refreshed from the panel, so the block holds the
// choice now shown.
wxString FilterClipping_cls::SerializeConf()
{
    UpdateTargetInfo();
    return SerializeConfWithTarget(GetPCData()->mCTargetStr, false);
}

// Reads the target without changing the stored string, unlike UpdateTargetInfo.
wxString FilterClipping_cls::GetClipTargetLabel()
{
    if (GetPForm() != nullptr)
        return GetTargetLabelStr();
    return GetLocaleStrLabel(GetPCData()->mCTargetStr.mStrValue);
}

// Leaves the stored label in the current language, not in the saved form; UpdateTargetInfo turns
// it back before a save. An item whose panel object is of another type gets only the stored label
// updated.
void FilterClipping_cls::UpdateTarget()
{
    const wxString label = GetLocaleStrLabel(GetPCData()->mCTargetStr.mStrValue);
    GetPCData()->mCTargetStr.mStrValue = label;
    if (auto* gui = dynamic_cast<FilterWithTargetGUI_cls*>(mpCFilterGUI))
        gui->SetTargetLabelStr(label);
}

void FilterClipping_cls::UpdateTargetInfo()
{
    FilterClippingData_cls* data = GetPCData();
    // A deleted target is stored as none.
    if (data->IsTargetGone()) {
        data->mCTargetStr.mStrValue.clear();
        // Returning here keeps a label still shown in the list from being stored again.
        return;
    }
    // Without a panel the stored target is all there is; a list that shows
    // nothing keeps it too.
    wxString label = GetPForm() != nullptr ? GetTargetLabelStr() : wxString();
    if (label.empty())
        label = data->mCTargetStr.mStrValue;
    data->mCTargetStr.mStrValue = GetLocaleIndependentStrLabel(label);
}

// Sets the flag to false to tell the caller that the string holds a label and not a tag.
ConfItemSTR_cls* FilterClipping_cls::GetPTargetStr(bool* byTag)
{
    *byTag = false;
    return &GetPCData()->mCTargetStr;
}

// Needs the chain, because the settings find their pool entry through the chain's slot.
FilterClippingData_cls* FilterClipping_cls::GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in)
{
    return FilterRegistry_cls::ReadParameterBlock<FilterClippingData_cls>(chain, in);
}

void FilterClipping_cls::RegisterType()
{
    FilterRegistry_cls::RegisterParameterType<FilterClippingData_cls>(kFilterClipBox);
}
