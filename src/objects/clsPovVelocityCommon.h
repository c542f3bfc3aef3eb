// What the stream lines and the velocity arrows share: a velocity field is
// three data slots of 8-bit voxels of one grid size, one slot per component,
// and a voxel value v stands for the component (v - 128) / 255. Here are the
// settings that choose the three slots, the grid size with its POV-Ray scale
// line, the trilinear sampler, and the panel part with the slot dialog.
#pragma once

#include <cstdint>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "base/clsConfItem.h"
#include "base/clsPovSerialize.h"

class DF3SeqCtrl_cls;
class DrawingBlock_cls;
class FilterBase_cls;
class MultiNumericalInputs_cls;
class wxWindow;

// The three component-slot settings; the owning settings registers them
// under its own keys.
class PovVelocityDataCommon_cls {
public:
    PovVelocityDataCommon_cls(const wxString& keyX, const wxString& keyY, const wxString& keyZ);

    // The slot numbers of x, y and z; false when one of them names no slot
    // (a project may hold any number there).
    bool GetComponentSlots(int slots[3]) const;

    ConfItemUINT_cls mCCompX;
    ConfItemUINT_cls mCCompY;
    ConfItemUINT_cls mCCompZ;
};

// The voxel buffers of one velocity field and their common grid size.
struct VelocityField_str {
    const unsigned char* mpV[3] = {nullptr, nullptr, nullptr};
    int mANum[3] = {0, 0, 0};
};

// Why a field could not be read.
enum class VelocityFieldRead_enm {
    kOk,
    // A slot number outside 0..3, or no slots at all.
    kBadSlot,
    // The current frames of the three slots differ in size.
    kSizeMismatch,
    // One of the frames has no voxels (its sizes were taken all the same).
    kNoVoxels,
    // Fewer than 2 voxels along an axis: no cell to sample in.
    kTooSmall
};

// Reads the raw (unfiltered) current frames of the three slots.
VelocityFieldRead_enm FetchVelocityField(const DF3SeqCtrl_cls* slots, const PovVelocityDataCommon_cls& comps,
                                         VelocityField_str* field);

class PovVelocityCommonInterp_cls;

class PovVelocityCommon_cls : public PovSerialize_cls {
public:
    // "\tscale<sx,sy,sz>\n" with s = n/(n - 1): grid units (voxel centres at
    // k/n) stretched onto the unit box.
    wxString GetPovStrPeriodicOffset() const;
    // The gate of both scene writers: S gets the block's edge lengths in
    // world units; true when the item is valid, the block is the root and
    // the suffix was not written yet in this scene (it is recorded then).
    static bool TakeRootBlockSuffix(FilterBase_cls* item, const wxString& suffix, const DrawingBlock_cls* block,
                                    double S[3]);

    int32_t mANumGrid[3] = {0, 0, 0};
};

class PovVelocityCommonInterp_cls {
public:
    // Trilinear sample, on the raw 0..255 scale, of the cell whose lowest
    // corner is pos; fractions outside [0, 1] extrapolate. The caller keeps
    // the far corner inside the grid.
    float GetInterpolatedValue(const unsigned char* data, int pos, float fx, float fy, float fz) const;

    // Sets both strides from the grid size.
    void SetStrides(const int n[3])
    {
        mRowStride = n[0];
        mLayerStride = n[0] * n[1];
    }
    // The cell of a point p in grid units (coordinate times n is the voxel
    // coordinate) and its fractions: the index is cut toward zero and kept
    // in 0..n-2, the fraction is taken before that, so a point outside the
    // grid extrapolates from the edge cell.
    int LocateCell(const int n[3], const float p[3], float f[3]) const;
    // The mapped velocity (v - 128) / 255 at p, per component.
    void SampleVelocity(const VelocityField_str& field, const float p[3], float v[3]) const;

    int32_t mLayerStride = 0;
    int32_t mRowStride = 0;
};

// The panel part that chooses the three slots in the "VxVyVz Setting" dialog.
class PovVelocityGUICommon_cls {
public:
    PovVelocityGUICommon_cls() = default;
    virtual ~PovVelocityGUICommon_cls();
    PovVelocityGUICommon_cls(const PovVelocityGUICommon_cls&) = delete;
    PovVelocityGUICommon_cls& operator=(const PovVelocityGUICommon_cls&) = delete;

    // Builds the dialog hidden as a child of parent.
    void SetMNumCustomA(wxWindow* parent);
    // Builds it on first use, shows the bound values and runs it modally.
    int OpenSlotDialog(wxWindow* parent);

    PovVelocityDataCommon_cls* mpCDataCommon = nullptr;
    // Cleared by the dialog when it is destroyed.
    MultiNumericalInputs_cls* mpCDlgVxVyVz = nullptr;
    wxRect mCRectDlg{0, 0, 0, 0};
};
