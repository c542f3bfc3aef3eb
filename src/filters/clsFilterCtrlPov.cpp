// The chain's part of a POV-Ray scene: its items' declarations in chain
// order, as the slots' writer gathers them slot by slot. Only the volume
// object writes scene text so far; fogs, difference objects and the surface
// objects add theirs as they join the chain.
#include <algorithm>

#include <wx/intl.h>

#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovStreamLine.h"
#include "objects/clsPovVelField.h"
#include "objects/clsPovVolume.h"
#include "preview/clsColoring.h"
#include "preview/clsPreviewProperty.h"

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
    // Fog items are not part of the chain yet.
    return wxString();
}

wxString FilterCtrl_cls::GetPovStrGlobalObject(const wxString& name, PositionAndDirection_cls camera,
                                               std::vector<wxString> perSlot)
{
    // Scene primitives are not part of the chain yet.
    (void)name;
    (void)camera;
    (void)perSlot;
    return wxString();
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
    (void)file;
    (void)camera;
    out += wxString::Format("// Data%d\n", mSlotIndex);
    // A block keeps no split criterion of its own: no sample boost.
    const float criterion = 0.0f;
    const unsigned depth = block != nullptr ? static_cast<unsigned>(std::max(0, block->mDepth)) : 0;
    for (FilterBase_cls* item : mLpCFilter) {
        if (item->mType != kFilterVolume)
            continue;
        PovVolume_cls* volume = static_cast<PovVolume_cls*>(item);
        out += volume->GetPovStrVolumeBox(name, extra, criterion, depth, alpha, time, block);
        if (volume->IsValid() && interiors != nullptr)
            interiors->push_back("\tINTERIOR_" + volume->GetIdString() + name + "()\n");
    }
    // The surface objects (isosurface, cross-section, primitive, three views)
    // follow here once they join the chain.
    for (FilterBase_cls* item : mLpCFilter) {
        if (item->mType == kFilterStreamLine)
            static_cast<PovStreamLine_cls*>(item)->GetPovStrStreamLines(out, name, wxString(), n, block);
        else if (item->mType == kFilterVelocityField)
            static_cast<PovVelField_cls*>(item)->GetPovStrVelocityField(out, name, wxString(), n, block);
    }
}

bool FilterCtrl_cls::GetClippingInformation(const wxString& target, double* min, double* max, bool follow)
{
    ClipList minList, maxList;
    return GetClippingInformation(target, min, max, &minList, &maxList, nullptr, nullptr, follow, wxString(), nullptr);
}

PovFog_cls* FilterCtrl_cls::GetPFogTargettingMe(const wxString& label, bool restart)
{
    (void)label;
    (void)restart;
    return nullptr;
}

wxString FilterCtrl_cls::GetPovStrDiffObj(const wxString& inverse)
{
    // Difference objects are not part of the chain yet.
    (void)inverse;
    return wxString();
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
        case kFilterPovObject:
            // A primitive declares nothing in the scene yet, and a placement
            // naming an undeclared object would stop the renderer.
            o.mbValid = false;
            break;
        case kFilterIsosurface:
        case kFilterCrossSection:
        case kFilterThreeView:
            o.mbClippingEmpty = item->IsClippingEmpty();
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
