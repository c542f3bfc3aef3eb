// What the slots' POV-Ray writer asks of one slot's filter chain: the
// chain's declarations for a scene (colour maps, fog, primitives, density
// files and profiles, the data part of a block's media box), its clip region
// and fogs for the media box, and the scene objects placed in the block
// copies. The slot controller gathers these texts slot by slot; the filter
// chain answers them.
#pragma once

#include <vector>

#include <wx/string.h>

#include "animation/clsPositionAndDirection.h"

class DrawingBlock_cls;
class PovFog_cls;

// One chain item that may stand in the block unions of the scene.
struct SlotPovObject_cls {
    int mType = -1;
    // "FilterValid=".
    bool mbValid = false;
    // The clip box that applies to the item leaves nothing of the data.
    bool mbClippingEmpty = false;
    wxString mStrTag;
    // The three-view faces per axis (minus and plus); unused by others.
    bool mbMinus[3] = {false, false, false};
    bool mbPlus[3] = {false, false, false};
};

class SlotPovChain_cls {
public:
    virtual ~SlotPovChain_cls() = default;

    virtual wxString GetColorMaps() = 0;
    virtual wxString GetPovStrFog() = 0;
    virtual wxString GetPovStrGlobalObject(const wxString& name, PositionAndDirection_cls camera,
                                           std::vector<wxString> perSlot) = 0;
    virtual wxString GetPovStrDensityFile(const wxString& name, std::vector<wxString> files, bool blend,
                                          float factor) = 0;
    virtual void GetPovStrDProfile(wxString& out, const wxString& name, std::vector<wxString> files,
                                   DrawingBlock_cls* block, bool blend, float factor) = 0;
    virtual void GetPovStrDensityBox(wxString& out, double alpha, double time, const wxString& name,
                                     const wxString& file, const wxString& extra, DrawingBlock_cls* block,
                                     std::vector<wxString>* interiors, PositionAndDirection_cls camera, int n) = 0;
    // The text of the items that belong to the root block alone (stream
    // lines, arrows), each once per scene: what the root's media text holds
    // when the root writes media of its own.
    virtual void GetPovStrRootBlockObject(wxString& out, const wxString& name, DrawingBlock_cls* block, int n) = 0;
    // Narrows min and max (fractions of the data box) by the clip items
    // that apply to target; true when any applied.
    virtual bool GetClippingInformation(const wxString& target, double* min, double* max, bool follow) = 0;
    // The fogs that target label, one per call: restart from the front,
    // then go on until null.
    virtual PovFog_cls* GetPFogTargettingMe(const wxString& label, bool restart) = 0;
    virtual wxString GetPovStrDiffObj(const wxString& inverse) = 0;
    // The chain's items in chain order, as the block unions need them.
    virtual std::vector<SlotPovObject_cls> GetPovObjects() = 0;
};
