// The four slots' part of a POV-Ray scene: the texts of their filter chains
// gathered slot by slot, in slot order, each chain writing as the active
// slot; and, per drawing block, its density media with the part of the
// block that the Volume clip boxes leave.
#include <algorithm>

#include <wx/file.h>
#include <wx/intl.h>

#include "animation/clsTimeCtrl.h"
#include "base/clsPovSerialize.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterWithTexture.h"
#include "objects/clsPovVolume.h"
#include "surfaces/clsTexProperty.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "filters/clsSlotPovChain.h"

namespace {

// Keeps the active slot as it was, however the writers leave it.
class ActiveSlotKeeper {
public:
    explicit ActiveSlotKeeper(DF3SeqCtrl_cls* slots) : mpSlots(slots), mSaved(slots->mCActiveSlot.mValue) {}
    ~ActiveSlotKeeper() { mpSlots->mCActiveSlot.mValue = mSaved; }
    ActiveSlotKeeper(const ActiveSlotKeeper&) = delete;
    ActiveSlotKeeper& operator=(const ActiveSlotKeeper&) = delete;

private:
    DF3SeqCtrl_cls* mpSlots;
    int32_t mSaved;
};

} // namespace

SlotPovChain_cls* DF3SeqCtrl_cls::GetPPovChain(int slot) const
{
    return GetPFilterCtrl(static_cast<unsigned>(std::min(kSlotCount - 1, std::max(0, slot))));
}

wxString DF3SeqCtrl_cls::GetPovStrMaterialProblem() const
{
    // The box material is declared in every scene.
    if (TexProperty_cls* box = DrawingBlock_cls::GetPTexture()) {
        const wxString problem = box->GetPovStrImageProblem();
        if (!problem.empty())
            return problem;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        FilterCtrl_cls* chain = GetPFilterCtrl(static_cast<unsigned>(i));
        if (chain == nullptr)
            continue;
        for (FilterBase_cls* item : chain->GetList()) {
            if (item == nullptr || !item->IsValid() || !item->NamesMaterialImage())
                continue;
            auto* textured = dynamic_cast<FilterWithTextureData_cls*>(item->GetPData());
            if (textured == nullptr)
                continue;
            const wxString problem = textured->GetPCTexProperty()->GetPovStrImageProblem();
            if (!problem.empty())
                return problem;
        }
    }
    return wxString();
}

wxString DF3SeqCtrl_cls::GetPovStrColorMapsAllDF3()
{
    ActiveSlotKeeper keep(this);
    wxString text;
    for (int i = 0; i < kSlotCount; ++i) {
        SetActiveSlot(i);
        text += GetPPovChain(i)->GetColorMaps();
    }
    return text;
}

wxString DF3SeqCtrl_cls::GetPovStrFog()
{
    wxString text;
    for (int i = 0; i < kSlotCount; ++i)
        text += GetPPovChain(i)->GetPovStrFog();
    return text;
}

wxString DF3SeqCtrl_cls::GetPovStrGlobalObject(const wxString& prefix, const PositionAndDirection_cls& camera,
                                               const std::vector<wxString>& perSlot)
{
    wxString text;
    for (int i = 0; i < kSlotCount; ++i)
        text += GetPPovChain(i)->GetPovStrGlobalObject(prefix, camera, perSlot);
    return text;
}

wxString DF3SeqCtrl_cls::GetPovStrPolygonObject(const std::vector<DrawingBlock_cls>& blocks)
{
    wxString text;
    if (blocks.empty())
        return text;
    for (int i = 0; i < kSlotCount; ++i) {
        for (const SlotPovObject_cls& o : GetPPovChain(i)->GetPovObjects()) {
            if (!o.mbValid)
                continue;
            unsigned kind = 0;
            bool firstOnly = false;
            switch (o.mType) {
            case kFilterIsosurface:
                kind = DrawingBlock_cls::POV_ISOBOX;
                break;
            case kFilterCrossSection:
                kind = DrawingBlock_cls::POV_CROSS_SECTION;
                break;
            case kFilterPovObject:
                kind = DrawingBlock_cls::POV_OBJECT;
                firstOnly = true;
                break;
            case kFilterThreeView:
                kind = DrawingBlock_cls::POV_THREE_VIEW;
                break;
            case kFilterStreamLine:
                kind = DrawingBlock_cls::POV_STREAM_LINES;
                break;
            case kFilterVelocityField:
                kind = DrawingBlock_cls::POV_VELOCITY;
                break;
            default:
                continue;
            }
            // The surfaces that clip to nothing stand nowhere; lines and
            // arrows ignore the clip boxes.
            if (kind <= DrawingBlock_cls::POV_THREE_VIEW && o.mbClippingEmpty)
                continue;
            const bool faces = kind == DrawingBlock_cls::POV_THREE_VIEW;
            for (const DrawingBlock_cls& block : blocks) {
                text += block.GetPovStrDataBlock(wxString(), kind, o.mStrTag, faces ? o.mbMinus : nullptr,
                                                 faces ? o.mbPlus : nullptr);
                if (firstOnly)
                    break;
            }
        }
    }
    return text;
}

bool DF3SeqCtrl_cls::GetPovStrDensityBox(wxFile& file, const wxString& name, const std::vector<wxString>& paths,
                                         const wxString& extra, DrawingBlock_cls* block,
                                         const PositionAndDirection_cls& camera, int n)
{
    ActiveSlotKeeper keep(this);
    const int active = mCActiveSlot.mValue;
    const double time = mspCTimeLink != nullptr ? mspCTimeLink->GetDoubleIndex(-1) : 0.0;
    const double alpha = mCBaseAlpha.mpCurrentValue != nullptr ? mCBaseAlpha.mpCurrentValue[0] : GetBaseAlpha(time);
    const bool remap = mspCTimeLink != nullptr && mspCTimeLink->mCUseTimeRemap.mValue;
    float factor[kSlotCount];
    for (int i = 0; i < kSlotCount; ++i)
        factor[i] = GetNextFrameWeight(i);
    bool written = true;

    // Every block reads its own files: its profiles (or its merging
    // parent's) name this block's functions, and a split block's files are
    // its finer ones, so no block can lean on another's declarations. The
    // written-tag lists keep each declaration to one per scene.
    const bool parentMerges = block->IsParentNestOnDensity();
    for (int i = 0; i < kSlotCount; ++i) {
        SetActiveSlot(i);
        const wxString text = GetPPovChain(i)->GetPovStrDensityFile(name, paths, remap, factor[i]);
        written = PovSerialize_cls::WriteUtf8(file, text) && written;
    }
    // The parent reads this block's density through its own media.
    if (parentMerges)
        return written;

    wxString text;
    for (int i = 0; i < kSlotCount; ++i) {
        SetActiveSlot(i);
        GetPPovChain(i)->GetPovStrDProfile(text, name, paths, block, remap, factor[i]);
    }
    std::vector<wxString> interiors;
    for (int i = 0; i < kSlotCount; ++i) {
        SetActiveSlot(i);
        const wxString path = static_cast<size_t>(i) < paths.size() ? paths[static_cast<size_t>(i)] : wxString();
        GetPPovChain(i)->GetPovStrDensityBox(text, alpha, time, name, path, extra, block, &interiors, camera, n);
    }
    written = PovSerialize_cls::WriteUtf8(file, text) && written;
    mCActiveSlot.mValue = active;

    double min[3] = {0.0, 0.0, 0.0}, max[3] = {1.0, 1.0, 1.0};
    bool clip = false;
    const wxString volume = _("Volume");
    for (int i = 0; i < kSlotCount; ++i)
        clip = GetPPovChain(i)->GetClippingInformation(volume, min, max, i == 0) || clip;
    double childMin[3], childMax[3];
    block->ConvertMinAndMaxToChild(childMin, childMax, min, max);
    for (int a = 0; a < 3; ++a) {
        if (childMin[a] > 1.0 || childMax[a] < 0.0) {
            // Nothing of the data is left here: later unions skip the block.
            block->mbVisible = false;
            return written;
        }
    }

    std::vector<PovFog_cls*> fogs;
    for (int i = 0; i < kSlotCount; ++i) {
        PovFog_cls* fog = GetPPovChain(i)->GetPFogTargettingMe(volume, true);
        fogs.push_back(fog);
        while (fog != nullptr) {
            fog = GetPPovChain(i)->GetPFogTargettingMe(volume, false);
            fogs.push_back(fog);
        }
    }
    wxString difference;
    const wxString inverse = block->GetPovStrInverseCoordinate();
    for (int i = 0; i < kSlotCount; ++i)
        difference += GetPPovChain(i)->GetPovStrDiffObj(inverse);
    difference += block->GetPovStrDifference();
    // The box copies share the block's path: a copy whose box differs (its
    // mirrored cut, its own media) declares it under its copy tag, one
    // like the data box's leans on that declaration.
    const wxString key = "BOX_" + name;
    wxString box;
    const wxString tag = block->ClaimPovDeclaration(
        key, block->mCopyIndex <= 0 || !DrawingBlock_cls::IsPovDeclared(key),
        [&](const wxString& copy) {
            return PovVolume_cls::GetPovStrBox(key + copy, childMin, childMax, clip, fogs, interiors, difference,
                                               block);
        },
        &box);
    block->mbPovOwnBox = !tag.empty();
    return PovSerialize_cls::WriteUtf8(file, box) && written;
}

wxString DF3SeqCtrl_cls::GetPovStrRootBlockObject(const wxString& name, DrawingBlock_cls* block, int n)
{
    ActiveSlotKeeper keep(this);
    wxString text;
    for (int i = 0; i < kSlotCount; ++i) {
        SetActiveSlot(i);
        GetPPovChain(i)->GetPovStrRootBlockObject(text, name, block, n);
    }
    return text;
}

void DF3SeqCtrl_cls::ClearPovWrittenTagsAll()
{
    DrawingBlock_cls::ClearPovDeclarations();
    for (int i = 0; i < kSlotCount; ++i)
        GetPFilterCtrl(static_cast<unsigned>(i))->ClearPovWrittenTags();
}
