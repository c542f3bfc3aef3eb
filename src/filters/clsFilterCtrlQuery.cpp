// What the views, the preview, the box tree and the scene writer ask of a
// slot's chain: clip regions, drift, level mapping, item drawing and the
// chain's pieces of scene text.
#include <algorithm>

#include <wx/intl.h>

#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsCenterOfMass.h"
#include "filters/clsClipping.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFixPosition.h"
#include "filters/clsLevelAndGamma.h"
#include "objects/clsPovCrossSection.h"
#include "objects/clsPovFog.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsPovThreeView.h"
#include "objects/clsPovStreamLine.h"
#include "objects/clsPovVelField.h"
#include "objects/clsPovVolume.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {

// A query with this target takes in each valid clip box, whatever target the box itself names.
const wxString kAllTargets = wxT("_FILTER_ALLINFO");

// One item's part of the clip query: whether it applies, and its flags.
bool NarrowByClipBox(FilterClipping_cls* box, const wxString& target, double* min, double* max, bool* selected,
                     bool* frame)
{
    // On a false return the region and both flags are left as they were, and the caller adds no
    // list entry.
    if (!box->IsValid())
        return false;
    const wxString label = box->GetClipTargetLabel();
    // A box applies when its target is the one asked for, when the query covers all targets, or
    // when the box itself is set to "All".
    if (label != target && target != kAllTargets && label != wxT("All"))
        return false;
    double lower[3], upper[3];
    box->GetBox(lower, upper);
    for (int a = 0; a < 3; ++a) {
        // The box's limits are fractions of the region left so far, not of the whole volume, so
        // the extent is taken before min moves. With min 0.2, max 0.8, lower 0.25 and upper 0.5
        // the extent is 0.6, and the region becomes 0.35 to 0.5.
        const double r = max[a] - min[a];
        min[a] = min[a] + lower[a] * r;
        max[a] = max[a] - (1.0 - upper[a]) * r;
    }
    *selected = box->GetPFilterGUI() != nullptr && box->GetPFilterGUI()->mbSelected;
    Parameters_cls* param = box->GetPParamActive();
    *frame = param != nullptr && param->mCVisible.mValue;
    return true;
}

// Unlike a clip box, a cross-section has no target test and clips for whichever target is asked.
// Its positions are also compared with the region directly instead of being scaled into it.
bool NarrowByCrossSection(PovCrossSection_cls* section, double* min, double* max, bool* selected, bool* frame)
{
    const int mode = section->GetPCData()->mCClipping.mValue;
    if (!section->IsValid() || mode == 0)
        return false;
    for (int i = 0; i < 3; ++i) {
        // Mode 1 keeps the part below the section's position and mode 2 the part above it. If
        // GetPos gives 0.6 for an axis running from 0 to 1, mode 1 leaves 0.0001 to 0.6 and mode 2
        // leaves 0.6 to 0.9999.
        if (mode == 1) {
            min[i] = std::max(min[i], 1e-4);
            max[i] = std::min(max[i], section->GetPos(i, 0.9999));
        } else if (mode == 2) {
            min[i] = std::max(min[i], section->GetPos(i, 1e-4));
            max[i] = std::min(max[i], 0.9999);
        }
    }
    *selected = section->GetPFilterGUI() != nullptr && section->GetPFilterGUI()->mbSelected;
    *frame = section->IsFrameVisible() && section->GetPCData()->mCDrawFrame.mValue;
    return true;
}

} // namespace

// Narrows min and max in place, item by item in chain order, so the caller must fill them with the
// starting region. The lists and stopped may be null. stopped is only ever set to true, so the
// caller has to clear it beforehand.
bool FilterCtrl_cls::GetClippingInformation(const wxString& target, double* min, double* max, ClipList* minList,
                                            ClipList* maxList, std::vector<bool>* selList,
                                            std::vector<bool>* frameList, bool follow, const wxString& exclusion,
                                            bool* stopped) const
{
    bool result = false;
    for (FilterBase_cls* item : mLpCFilter) {
        const int type = item->mType;
        // Other types are passed over before the tag is compared, so an exclusion ends the walk
        // only if it names a clip box or a cross-section.
        if (type != kFilterClipBox && type != kFilterCrossSection)
            continue;
        // The excluded item ends the walk before its own state counts: what
        // stands behind it in the chain does not clip it.
        if (!exclusion.empty() && item->GetTag() == exclusion) {
            if (stopped != nullptr)
                *stopped = true;
            // The narrowing done by earlier items stays in min and max, without the drift shift
            // below. stopped is what tells this false from a walk in which nothing applied.
            return false;
        }
        bool selected = false, frame = false, applied = false;
        if (auto* box = dynamic_cast<FilterClipping_cls*>(item))
            applied = NarrowByClipBox(box, target, min, max, &selected, &frame);
        else if (auto* section = dynamic_cast<PovCrossSection_cls*>(item))
            applied = NarrowByCrossSection(section, min, max, &selected, &frame);
        if (!applied)
            continue;
        result = true;
        // Each entry is the region after this item and all applied ones before it, not the item's
        // own box. The lists that are given grow together, so equal indexes belong to the same
        // item.
        if (minList != nullptr)
            minList->push_back({min[0], min[1], min[2]});
        if (maxList != nullptr)
            maxList->push_back({max[0], max[1], max[2]});
        if (selList != nullptr)
            selList->push_back(selected);
        if (frameList != nullptr)
            frameList->push_back(frame);
    }
    if (follow && !FilterClipping_cls::msCConfClippingFollowTracking.mValue) {
        for (int a = 0; a < 3; ++a) {
            // A limit of exactly 0 or 1 counts as an unclipped side and stays on the face of the
            // volume. With a drift of 0.1, a min of 0.25 moves to 0.15, while a max of 1 stays; a
            // min of 0.05 would reach -0.05 and is clamped to 0.
            if (min[a] != 0.0)
                min[a] -= DrawingBlock_cls::msTranslate[a];
            if (max[a] != 1.0)
                max[a] -= DrawingBlock_cls::msTranslate[a];
            min[a] = std::clamp(min[a], 0.0, 1.0);
            max[a] = std::clamp(max[a], 0.0, 1.0);
        }
        if (minList != nullptr && maxList != nullptr && !minList->empty() && !maxList->empty()) {
            minList->front() = {min[0], min[1], min[2]};
            maxList->front() = {max[0], max[1], max[2]};
        }
    }
    return result;
}

// The first valid item of this type decides and later ones are ignored. Without one, out is not
// written, so the caller must set it first.
void FilterCtrl_cls::GetTranslate(double* out, int frame, int maxFrame, const unsigned int* size) const
{
    for (FilterBase_cls* item : mLpCFilter) {
        if (item->mType != kFilterFixPosition || !item->IsValid())
            continue;
        if (auto* fix = dynamic_cast<FilterFixPosition_cls*>(item)) {
            fix->GetTranslate(out, frame, maxFrame, size);
            return;
        }
    }
}

// Feeds the output of each level item into the next, in chain order, and stops before the given
// item. With two such items f and g the result is g(f(x)); with g as stop it is f(x). A null stop,
// or one outside the chain, runs through all of them.
double FilterCtrl_cls::GetTotalLevelMapping(double x, FilterBase_cls* stop) const
{
    const bool inChain = stop != nullptr && GetSelfIndex(stop) >= 0;
    for (FilterBase_cls* item : mLpCFilter) {
        if (inChain && item == stop)
            break;
        if (item->mType != kFilterLevelAndGamma)
            continue;
        if (auto* level = dynamic_cast<LevelAndGamma_cls*>(item))
            x = level->GetLevelMapping(x);
    }
    return x;
}

double FilterCtrl_cls::GetRemappedDoubleIndex() const
{
    TimeCtrl_cls* time = DF3SeqCtrl_cls::mspCTimeLink;
    const double remapped = time != nullptr ? time->GetRemappedIndexDouble(-1) : 0.0;
    const int highest = mpOwner != nullptr ? mpOwner->GetLastIndex() : 0;
    // Caps the index at the slot's last frame: with a last index of 9, 11.5 becomes 9 while 7.25
    // stays. Without a clock the index is 0, and without an owner the cap is 0.
    return std::min(static_cast<double>(highest), remapped);
}

void FilterCtrl_cls::DrawItems(const double* centre, const double* scale) const
{
    DF3SeqCtrl_cls* slots = Slots();
    const int frame = slots != nullptr ? slots->GetCurrentFrame() : 0;
    for (FilterBase_cls* item : mLpCFilter) {
        if (item->mType == kFilterIsosurface)
            static_cast<PovIsosurface_cls*>(item)->DrawBox(centre, scale);
        if (item->mType == kFilterCrossSection) {
            if (auto* section = dynamic_cast<PovCrossSection_cls*>(item))
                section->DrawBox(centre, scale);
        } else if (item->mType == kFilterThreeView) {
            if (auto* view = dynamic_cast<PovThreeView_cls*>(item))
                view->DrawBox(centre, scale);
        }
        if (item->mType == kFilterStreamLine)
            static_cast<PovStreamLine_cls*>(item)->DrawBox(frame);
        else if (item->mType == kFilterVelocityField)
            static_cast<PovVelField_cls*>(item)->DrawBox();
        // Anything below this line runs for centre of mass items only, so drawing for a further
        // type belongs above it.
        if (item->mType != kFilterCenterOfMass)
            continue;
        if (auto* centreOfMass = dynamic_cast<FilterCenterOfMass_cls*>(item))
            centreOfMass->DrawBox(frame, centre, scale);
    }
}

int FilterCtrl_cls::DoesVolumeBoxRequired() const
{
    // Only the value 1 settles the question here; any other result leaves it to the fogs.
    if (GetVolumeValidity() == 1)
        return 1;
    // A fog aimed at the volume fills the box even without a volume.
    const wxString volume = _("Volume");
    for (FilterBase_cls* item : mLpCFilter) {
        if (item->mType != kFilterFog)
            continue;
        // A fog without a stored target shows the volume as its target.
        if (auto* fog = dynamic_cast<PovFog_cls*>(item);
            fog != nullptr && (fog->mCData.mCTargetStr.mStrValue.empty() || fog->mCData.mCTargetStr.mStrValue == volume))
            return 1;
    }
    return 0;
}

// The label must match the surface's interior label exactly, and surfaces that are not valid do
// not count.
int FilterCtrl_cls::IsIsosurfTargetingMeExist(const wxString& label) const
{
    for (FilterBase_cls* item : mLpCFilter) {
        if (item->mType != kFilterIsosurface || !item->IsValid())
            continue;
        if (auto* surface = dynamic_cast<PovIsosurface_cls*>(item); surface != nullptr && surface->GetInteriorLabel() == label)
            return 1;
    }
    return 0;
}

// Row 0 holds a scale per axis, row 1 the lower and row 2 the upper clip limits; the fourth column
// is set to zero.
void FilterCtrl_cls::GetDensityBoxTable(double table[3][4]) const
{
    for (int a = 0; a < 3; ++a) {
        const unsigned int n = mpOwner != nullptr ? mpOwner->GetDataSize(a) : 0u;
        // The scale is (n - 1) / n: 256 voxels give 0.99609375. An axis without data takes 1.0,
        // which avoids the division by zero.
        table[0][a] = n == 0 ? 1.0 : 1.0 - 1.0 / n;
        table[1][a] = 0.0;
        table[2][a] = 1.0;
    }
    table[0][3] = table[1][3] = table[2][3] = 0.0;
    // One pass: narrowing and shifting again would clip the box that the
    // first pass already clipped.
    ClipList minList, maxList;
    // Rows 1 and 2 are narrowed in place, so they must hold 0 and 1 before this call. The result
    // can be ignored: if nothing clips, the full range is already the answer.
    GetClippingInformation(_("Volume"), table[1], table[2], &minList, &maxList, nullptr, nullptr, true, wxString(),
                           nullptr);
}

// The entries are the pointers the items return, not copies, in chain order. A new item type has
// to be added to the cases to be included.
std::vector<Parameters_cls*> FilterCtrl_cls::GetVpCPrimParam() const
{
    std::vector<Parameters_cls*> list;
    for (FilterBase_cls* item : mLpCFilter) {
        switch (item->mType) {
        case kFilterIsosurface:
        case kFilterDataRotate:
        case kFilterCrossSection:
        case kFilterPovObject:
        case kFilterPovDiffObject:
        case kFilterThreeView:
        case kFilterStreamLine:
        case kFilterVelocityField:
            // The flag guards the cast; an item of a listed type without parameters adds no entry,
            // so positions in the list are not positions in the chain.
            if (item->mbHasParameter)
                list.push_back(static_cast<FilterWithParameter_cls*>(item)->GetPParamActive());
            break;
        default:
            break;
        }
    }
    return list;
}
