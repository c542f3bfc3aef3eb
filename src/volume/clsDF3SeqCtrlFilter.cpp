/*
 * Spreads questions and commands about filter chains over the four slots, from slot 0 up.
 * Questions stop at the first chain that answers yes, while commands use the same walk with an
 * answer that is always no, and so reach every chain. The two clipping queries choose their chains
 * themselves, because the target and the slot order decide which ones count. The class-wide links
 * of the chains and filters are also set here and must be in place before code that reads them
 * runs.
 */
#include <wx/intl.h>
#include <wx/string.h>

#include "filters/clsClipping.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {

// Asks the four chains in slot order until ask returns true; true then.
template <class Ask>
bool AnyChain(const DF3SeqCtrl_cls& slots, Ask ask)
{
    for (int i = 0; i < DF3SeqCtrl_cls::kSlotCount; ++i)
        if (ask(slots.GetPFilterCtrl(static_cast<unsigned int>(i))))
            return true;
    return false;
}

template <class Do>
void EachChain(const DF3SeqCtrl_cls& slots, Do action)
{
    // The action is captured by reference, which is sound because the walk ends before this
    // function returns.
    AnyChain(slots, [&action](FilterCtrl_cls* chain) {
        action(chain);
        return false;
    });
}

} // namespace

// The chains' class-wide links, set by the main window once the slots and
// their time line exist.
void FilterCtrl_cls::InitializeStaticMembers(Preference_cls* preference, DF3SeqCtrl_cls* slots, PovRay_cls* pov,
                                             TreeBoxRule_cls* rules, PreviewProperty_cls* preview)
{
    mspCPreferenceLink = preference;
    mspCDF3SeqCtrlLink = slots;
    mspCPreviewPropertyLink = preview;
    FilterBase_cls::mspCPreferenceLink = preference;
    FilterBase_cls::mspCDF3SeqCtrlLink = slots;
    FilterBase_cls::mspCPovRayLink = pov;
    FilterBase_cls::mspCTreeBoxRuleLink = rules;
    // The window pointer is copied at this moment. If the time-line window is created or replaced
    // later, this link keeps the old value until the function is called again.
    FilterBase_cls::mspCDF3SeqGUI = slots != nullptr ? slots->mpCDF3SeqGUI : nullptr;
    FilterGUI_cls::mspCDF3SeqCtrlLink = slots;
    // The parameter classes prepare their pools for the four slots when they
    // register (their storage never moves, so nothing depends on the order).
    FilterRegistry_cls::RegisterBuiltIn();
}

void DF3SeqCtrl_cls::DeselectAllFilter()
{
    // The word is a fixed key and must stay untranslated, unlike the "Volume" label that the
    // clipping queries compare.
    EachChain(*this, [](FilterCtrl_cls* chain) { chain->DeselectFilter(wxT("all")); });
}

FilterGUI_cls* DF3SeqCtrl_cls::GetPFilterGUI(const void* form) const
{
    FilterGUI_cls* found = nullptr;
    // The assignment inside the condition keeps the last answer. The walk stops at the first hit,
    // so that is either the hit or, after four misses, null. The other finders here work the same
    // way.
    AnyChain(*this, [&](FilterCtrl_cls* chain) { return (found = chain->GetPFilterGUI(form)) != nullptr; });
    return found;
}

int DF3SeqCtrl_cls::DoesSameFilterNameExistInAllDF3(const wxString& text, const FilterBase_cls* except) const
{
    // The exception goes to every chain, so an item being renamed does not collide with itself
    // whichever slot holds it.
    return AnyChain(*this, [&](FilterCtrl_cls* chain) { return chain->DoesSameFilterNameExist(text, except) != 0; })
               ? 1
               : 0;
}

bool DF3SeqCtrl_cls::DoesFilterExistInAllDF3(int type) const
{
    return AnyChain(*this, [type](FilterCtrl_cls* chain) { return chain->DoesFilterExist(type, 0, nullptr, 0) != 0; });
}

FilterBase_cls* DF3SeqCtrl_cls::GetPFilterFromTag(const wxString& tag) const
{
    FilterBase_cls* found = nullptr;
    AnyChain(*this, [&](FilterCtrl_cls* chain) { return (found = chain->GetPFromTag(tag)) != nullptr; });
    return found;
}

bool DF3SeqCtrl_cls::DoesVolumeBoxRequiredAll() const
{
    return AnyChain(*this, [](FilterCtrl_cls* chain) { return chain->DoesVolumeBoxRequired() != 0; });
}

bool DF3SeqCtrl_cls::GetClippingInformation(double* min, double* max, const wxString& target,
                                            const wxString& exclusion) const
{
    // The whole box is set before any chain is asked, so the caller has usable limits even when
    // nothing clips.
    for (int a = 0; a < 3; ++a) {
        min[a] = 0.0;
        max[a] = 1.0;
    }
    // The lists live for this call only; the caller sees nothing but the limits and the result.
    FilterCtrl_cls::ClipList minList, maxList;
    const auto ask = [&](const FilterCtrl_cls* chain) {
        return chain->GetClippingInformation(target, min, max, &minList, &maxList, nullptr, nullptr, true, exclusion,
                                             nullptr);
    };
    // The comparison is with the label in the current language. The English word under another
    // language would count as an ordinary target and go to the active slot.
    if (target != _("Volume"))
        return ask(GetPFilterCtrlActive());
    // The first chain with a volume item decides alone: its answer is returned even when it is
    // false, and later slots are not asked.
    for (int i = 0; i < kSlotCount; ++i) {
        const FilterCtrl_cls* chain = GetPFilterCtrl(static_cast<unsigned int>(i));
        if (chain->GetPFilterBase(kFilterVolume) != nullptr)
            return ask(chain);
    }
    return false;
}

// Finds the clip box by walking all chains, then lets the chains narrow the limits in the order in
// which the boxes take effect. The limits are passed from call to call, so each call narrows what
// the earlier ones left.
bool DF3SeqCtrl_cls::GetClipBoxOuterRegion(const Parameters_cls* param, double* min, double* max) const
{
    for (int a = 0; a < 3; ++a) {
        min[a] = 0.0;
        max[a] = 1.0;
    }
    if (param == nullptr)
        return false;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        FilterCtrl_cls* chain = GetPFilterCtrl(static_cast<unsigned int>(slot));
        for (FilterBase_cls* item : chain->GetList()) {
            if (item->mType != kFilterClipBox)
                continue;
            // The cast relies on the type test just above it.
            auto* box = static_cast<FilterClipping_cls*>(item);
            // The box is recognised by the address of its parameter object, so another box with
            // equal limits does not match, nor does a copy of the parameters.
            if (box->GetPCData()->GetPParamActive() != param)
                continue;
            const wxString target = box->GetClipTargetLabel();
            const bool volume = target == _("Volume");
            // For a volume box in slot 2, the chains of slots 0 and 1 narrow the region first,
            // then slot 2's chain up to the box. For other targets the loop does not run, and only
            // the box's own chain counts.
            for (int before = 0; volume && before < slot; ++before)
                GetPFilterCtrl(static_cast<unsigned int>(before))
                    ->GetClippingInformation(target, min, max, nullptr, nullptr, nullptr, nullptr, false, wxString(),
                                             nullptr);
            // The box itself ends the walk: what it narrows is what came
            // before it.
            chain->GetClippingInformation(target, min, max, nullptr, nullptr, nullptr, nullptr, false, box->GetTag(),
                                          nullptr);
            // True says that the box was found, not that something narrowed the region; the limits
            // may still be the whole box.
            return true;
        }
    }
    return false;
}

FilterData_cls* DF3SeqCtrl_cls::GetFirstPFilterDataInAllDF3(int type) const
{
    FilterData_cls* found = nullptr;
    AnyChain(*this, [&](FilterCtrl_cls* chain) { return (found = chain->GetPFilterData(type)) != nullptr; });
    return found;
}

void DF3SeqCtrl_cls::DrawItems(const double* centre, const double* scale) const
{
    EachChain(*this, [&](FilterCtrl_cls* chain) { chain->DrawItems(centre, scale); });
}

void DF3SeqCtrl_cls::ClearFilterAll()
{
    EachChain(*this, [](FilterCtrl_cls* chain) { chain->ClearFilter(); });
}

void DF3SeqCtrl_cls::UpdateFilterColorsAll()
{
    EachChain(*this, [](FilterCtrl_cls* chain) { chain->UpdateColors(); });
}

void DF3SeqCtrl_cls::UpdateFilterColorBarAll()
{
    EachChain(*this, [](FilterCtrl_cls* chain) { chain->UpdateColorBar(); });
}

void DF3SeqCtrl_cls::UpdateFilterParametersAll(double t)
{
    // One time goes to all four chains in the same walk; a chain left out would keep the
    // parameters of an earlier time.
    EachChain(*this, [t](FilterCtrl_cls* chain) { chain->UpdateParameters(t); });
}

void DF3SeqCtrl_cls::UpdateFilterTargetsAll()
{
    EachChain(*this, [](FilterCtrl_cls* chain) { chain->UpdateTarget(); });
}

void DF3SeqCtrl_cls::UpdateFilterPanelListAll()
{
    // Inactive slots are included, so their lists are already current when the active slot
    // changes.
    EachChain(*this, [](FilterCtrl_cls* chain) { chain->UpdateList(); });
}
