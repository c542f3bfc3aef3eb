// The chain's part of a POV-Ray scene: its items' declarations in chain
// order, as the slots' writer gathers them slot by slot.
#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovDiffObject.h"
#include "objects/clsPovFog.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsPovCrossSection.h"
#include "objects/clsPovThreeView.h"
#include "objects/clsPovStreamLine.h"
#include "objects/clsPovVelField.h"
#include "objects/clsPovVolume.h"
#include "preview/clsColoring.h"
#include "primitives/clsPovObject.h"
#include "preview/clsPreviewProperty.h"
#include "volume/clsDF3Sequence.h"

namespace {

// Stream lines and arrows write their text for the root block alone, once
// per scene; other items write nothing here.
void AppendRootBlockObject(wxString& out, FilterBase_cls* item, const wxString& name, int n, DrawingBlock_cls* block)
{
    if (item->mType == kFilterStreamLine)
        static_cast<PovStreamLine_cls*>(item)->GetPovStrStreamLines(out, name, wxString(), n, block);
    else if (item->mType == kFilterVelocityField)
        static_cast<PovVelField_cls*>(item)->GetPovStrVelocityField(out, name, wxString(), n, block);
}

} // namespace

wxString FilterCtrl_cls::GetColorMaps()
{
    const unsigned pattern = mspCPreviewPropertyLink != nullptr ? mspCPreviewPropertyLink->GetShadingPattern() : 0;
    const float white[3] = {1.0f, 1.0f, 1.0f};
    wxString text;
    for (FilterBase_cls* item : mLpCFilter) {
        if (item->mType != kFilterVolume)
            continue;
        const PovVolumeData_cls& d = static_cast<PovVolume_cls*>(item)->mCData;
        const int map = d.mCColor.mValue;
        const float absorb = d.mCComplementaryAbsorption.mValue;
        bool first = true;
        if (d.mCDataForColoring.mValue != 0) {
            text += GCColoring.GetPovStrColorMapMacro(mSlotIndex, map, false, 0.0f, white, true, 0);
            text += GCColoring.GetPovStrColorMapMacro(mSlotIndex, map, true, absorb, white, true, pattern);
            first = false;
        }
        const float* colour = map != 0 ? nullptr : d.mCMonoColor.mAValue;
        text += GCColoring.GetPovStrColorMapMacro(mSlotIndex, map, false, 0.0f, colour, first, 0);
        text += GCColoring.GetPovStrColorMapMacro(mSlotIndex, map, true, absorb, colour, first, pattern);
    }
    return text;
}

wxString FilterCtrl_cls::GetPovStrFog()
{
    wxString text;
    for (FilterBase_cls* item : mLpCFilter)
        if (item->mType == kFilterFog)
            text += static_cast<PovFog_cls*>(item)->GetPovStrFog(PovVolume_cls::GetPovStrCommonDensityModifier("\t", 0));
    return text;
}

wxString FilterCtrl_cls::GetPovStrGlobalObject(const wxString& name, PositionAndDirection_cls camera,
                                               std::vector<wxString> perSlot)
{
    // The scene primitives declare themselves once per scene; the block
    // tree places them by name.
    const wxString slotText = mSlotIndex >= 0 && static_cast<size_t>(mSlotIndex) < perSlot.size()
                                  ? perSlot[static_cast<size_t>(mSlotIndex)]
                                  : wxString();
    wxString text;
    for (FilterBase_cls* item : mLpCFilter) {
        if (item->mType != kFilterPovObject)
            continue;
        std::vector<wxString>& written = item->mVStrListA;
        if (std::find(written.begin(), written.end(), name) != written.end())
            continue;
        written.push_back(name);
        text += static_cast<PovObject_cls*>(item)->GetPovStrObject(0, name, camera, slotText);
    }
    return text;
}

wxString FilterCtrl_cls::GetPovStrDensityFile(const wxString& name, std::vector<wxString> files, bool blend,
                                              float factor)
{
    wxString text;
    for (FilterBase_cls* item : mLpCFilter)
        if (item->mType == kFilterVolume)
            text += static_cast<PovVolume_cls*>(item)->GetPovStrDensityFile(name, files, blend, factor);
    return text;
}

void FilterCtrl_cls::GetPovStrDProfile(wxString& out, const wxString& name, std::vector<wxString> files,
                                       DrawingBlock_cls* block, bool blend, float factor)
{
    for (FilterBase_cls* item : mLpCFilter)
        if (item->mType == kFilterVolume)
            out += static_cast<PovVolume_cls*>(item)->GetPovStrDProfile(name, files, block, blend, factor);
}

void FilterCtrl_cls::GetPovStrDensityBox(wxString& out, double alpha, double time, const wxString& name,
                                         const wxString& file, const wxString& extra, DrawingBlock_cls* block,
                                         std::vector<wxString>* interiors, PositionAndDirection_cls camera, int n)
{
    (void)camera;
    out += wxString::Format("// Data%d\n", mSlotIndex);
    // One table for every object text of the block: the voxel scale and the
    // volume's clip region.
    double table[3][4];
    GetDensityBoxTable(table);
    double* boxTable = &table[0][0];
    // A block that wanted to split samples its media more finely; the
    // boost is the criterion's whole part (an infinite one, at the focus,
    // stays infinite and counts as 1 in the media).
    const float criterion = block != nullptr && block->mCriterion > 0.0f ? std::trunc(block->mCriterion) : 0.0f;
    const unsigned depth = block != nullptr ? static_cast<unsigned>(std::max(0, block->mDepth)) : 0;
    for (FilterBase_cls* item : mLpCFilter) {
        if (item->mType != kFilterVolume)
            continue;
        PovVolume_cls* volume = static_cast<PovVolume_cls*>(item);
        wxString tag;
        out += volume->GetPovStrVolumeBox(name, extra, criterion, depth, alpha, time, block, &tag);
        if (volume->IsValid() && interiors != nullptr)
            interiors->push_back("\tINTERIOR_" + tag + "()\n");
    }
    // The object texts follow the chain's order, whatever their kinds: a
    // user who moves an item moves its text with it.
    for (FilterBase_cls* item : mLpCFilter) {
        switch (item->mType) {
        case kFilterIsosurface:
            static_cast<PovIsosurface_cls*>(item)->GetPovStrIsosurfBox(&out, name, file, extra, criterion, depth,
                                                                       time, boxTable, block);
            break;
        case kFilterCrossSection:
            // The surface objects declare their geometry per block; the
            // block tree places them later under the same id string and
            // tree path.
            if (auto* section = dynamic_cast<PovCrossSection_cls*>(item))
                out += section->GetPovStrCrossSection(name, file, extra, criterion, depth, alpha, boxTable, camera, n,
                                                      block);
            break;
        case kFilterThreeView: {
            auto* view = dynamic_cast<PovThreeView_cls*>(item);
            if (view == nullptr || !view->IsValid() || view->IsClippingEmpty())
                break;
            // The walls lie in the block's own unit box, so the box copies
            // that share its path share its declarations and images: they
            // are written once.
            std::vector<wxString>& written = view->mVStrListA;
            if (std::find(written.begin(), written.end(), name) != written.end())
                break;
            written.push_back(name);
            out += view->GetPovStrThreeViewColorMap(name);
            for (int a = 0; a < 3; ++a)
                out += view->GetPovStrThreeView(a, name, file, extra, criterion, depth, alpha, boxTable, camera, n,
                                                block);
            break;
        }
        case kFilterStreamLine:
        case kFilterVelocityField:
            AppendRootBlockObject(out, item, name, n, block);
            break;
        default:
            break;
        }
    }
}

void FilterCtrl_cls::GetPovStrRootBlockObject(wxString& out, const wxString& name, DrawingBlock_cls* block, int n)
{
    for (FilterBase_cls* item : mLpCFilter)
        AppendRootBlockObject(out, item, name, n, block);
}

bool FilterCtrl_cls::GetClippingInformation(const wxString& target, double* min, double* max, bool follow)
{
    ClipList minList, maxList;
    return GetClippingInformation(target, min, max, &minList, &maxList, nullptr, nullptr, follow, wxString(), nullptr);
}

wxString FilterCtrl_cls::GetPovStrDiffObj(const wxString& inverse)
{
    wxString text;
    for (FilterBase_cls* item : mLpCFilter)
        if (item->mType == kFilterPovDiffObject)
            text += static_cast<PovDiffObject_cls*>(item)->GetPovStrDiffObj(inverse);
    return text;
}

void FilterCtrl_cls::DrawObject(double scale, bool primitives, bool difference, int frame, int lights)
{
    if (!primitives && !difference)
        return;
    // One walk in list order: a difference object writes depth, so what
    // comes after it in the chain is hidden behind it and what came before
    // shows through.
    const double time = GetRemappedDoubleIndex();
    for (FilterBase_cls* item : mLpCFilter) {
        if (primitives && item->mType == kFilterPovObject)
            static_cast<PovObject_cls*>(item)->DrawGlobal(time, frame, lights, msCCameraPosBase);
        else if (difference && item->mType == kFilterPovDiffObject)
            static_cast<PovDiffObject_cls*>(item)->DrawGlobal(scale);
    }
}

std::vector<SlotPovObject_cls> FilterCtrl_cls::GetPovObjects()
{
    std::vector<SlotPovObject_cls> objects;
    for (FilterBase_cls* item : mLpCFilter) {
        SlotPovObject_cls o;
        o.mType = item->mType;
        o.mbValid = item->IsValid();
        o.mStrTag = item->GetTag();
        switch (o.mType) {
        case kFilterPovObject: {
            // Placed as POVOBJ_ + id; one that declares nothing (clipped
            // away, a mesh that shows nothing) is not placed, which would
            // stop the renderer.
            auto* primitive = static_cast<PovObject_cls*>(item);
            o.mStrTag = item->GetIdString();
            o.mbClippingEmpty = primitive->IsClippedAway();
            o.mbValid = o.mbValid && !o.mbClippingEmpty && primitive->HasSomethingToShow(PovObject_cls::GetSceneFrame());
            break;
        }
        case kFilterIsosurface:
        case kFilterCrossSection:
            // The block tree places these by id string and tree path
            // (the cross-section as OBJECT_C_SECTION_ + id + path).
            o.mStrTag = item->GetIdString();
            o.mbClippingEmpty = item->IsClippingEmpty();
            break;
        case kFilterThreeView:
            o.mStrTag = item->GetIdString();
            o.mbClippingEmpty = item->IsClippingEmpty();
            if (auto* view = dynamic_cast<PovThreeView_cls*>(item))
                for (int a = 0; a < 3; ++a) {
                    o.mbMinus[a] = view->GetPCData()->IsWallShown(a, -1);
                    o.mbPlus[a] = view->GetPCData()->IsWallShown(a, 1);
                }
            break;
        case kFilterStreamLine:
        case kFilterVelocityField:
            // Their declarations end with the id string and the block path.
            o.mStrTag = item->GetIdString();
            break;
        default:
            break;
        }
        objects.push_back(o);
    }
    return objects;
}

void FilterCtrl_cls::ClearPovWrittenTags()
{
    for (FilterBase_cls* item : mLpCFilter) {
        item->mVStrListA.clear();
        item->mVStrListB.clear();
        item->mVStrListC.clear();
    }
}
