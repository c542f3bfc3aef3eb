/*
 * Supplies what velocity objects share: choosing three volume slots as components, checking and
 * fetching them, sampling between voxels, and parts of the scene text. FetchVelocityField fills a
 * field with sizes and voxel pointers; SampleVelocity then finds the cell of a point and blends
 * its eight corners for each component. Sampling relies on strides held in the object, which must
 * be set from the same field beforehand. The slot dialog writes straight into the settings and
 * restores them unless it ends with OK.
 */
#include "objects/clsPovVelocityCommon.h"

#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterBase.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsMultiNumericalInputs.h"

PovVelocityDataCommon_cls::PovVelocityDataCommon_cls(const wxString& keyX, const wxString& keyY,
                                                     const wxString& keyZ)
    : mCCompX(keyX, wxT("0")), mCCompY(keyY, wxT("1")), mCCompZ(keyZ, wxT("2"))
{
    // A file's component slots keep to the slots there are, which the slot
    // dialog lists.
    for (ConfItemUINT_cls* comp : {&mCCompX, &mCCompY, &mCCompZ})
        comp->SetReadRange(0, DF3SeqCtrl_cls::kSlotCount - 1);
}

// Checks the range while the value is still unsigned, because a huge number could turn negative in
// the cast and pass as a small index. When it returns false, the array may be partly filled.
bool PovVelocityDataCommon_cls::GetComponentSlots(int slots[3]) const
{
    const unsigned int values[3] = {mCCompX.mValue, mCCompY.mValue, mCCompZ.mValue};
    for (int a = 0; a < 3; ++a) {
        if (values[a] >= static_cast<unsigned int>(DF3SeqCtrl_cls::kSlotCount))
            return false;
        slots[a] = static_cast<int>(values[a]);
    }
    return true;
}

// Fills the field as it goes, so its contents count only when the result is kOk. The voxel
// pointers are borrowed from the slots' current frames, not copied, and hold only as long as those
// frames do. Nothing requires the three slots to differ.
VelocityFieldRead_enm FetchVelocityField(const DF3SeqCtrl_cls* slots, const PovVelocityDataCommon_cls& comps,
                                         VelocityField_str* field)
{
    int s[3];
    if (slots == nullptr || !comps.GetComponentSlots(s))
        return VelocityFieldRead_enm::kBadSlot;
    for (int a = 0; a < 3; ++a) {
        // The first component sets the size and the other two must match it on this axis, since
        // one voxel index is later used in all three volumes.
        const unsigned int n = slots->GetCurrentSizeOf1Data(a, s[0]);
        if (slots->GetCurrentSizeOf1Data(a, s[1]) != n || slots->GetCurrentSizeOf1Data(a, s[2]) != n)
            return VelocityFieldRead_enm::kSizeMismatch;
        field->mANum[a] = static_cast<int>(n);
    }
    for (int c = 0; c < 3; ++c) {
        DF3Sequence_cls* seq = slots->GetPDF3Seq(static_cast<unsigned int>(s[c]));
        DF3GL_cls* frame = seq != nullptr ? seq->GetPDF3() : nullptr;
        field->mpV[c] = frame != nullptr && frame->IsAllocated() ? frame->GetPRaw() : nullptr;
        if (field->mpV[c] == nullptr)
            return VelocityFieldRead_enm::kNoVoxels;
    }
    // Tested last, so a component without voxels is reported as kNoVoxels, whatever its size.
    // Interpolation needs two voxels per axis.
    for (int a = 0; a < 3; ++a)
        if (field->mANum[a] < 2)
            return VelocityFieldRead_enm::kTooSmall;
    return VelocityFieldRead_enm::kOk;
}

// Stretches the span of voxel centres, 0 to (n - 1)/n, to the full unit width; for n = 5 the
// factor is 1.25. The grid size must be above 1 on all axes, or this divides by zero or gives a
// useless factor, so AppendPovText checks it before calling.
wxString PovVelocityCommon_cls::GetPovStrPeriodicOffset() const
{
    float s[3];
    for (int a = 0; a < 3; ++a)
        s[a] = static_cast<float>(mANumGrid[a]) / static_cast<float>(mANumGrid[a] - 1);
    return PovOut3(wxT("\tscale"), s[0], s[1], s[2]) + wxT("\n");
}

bool PovVelocityCommon_cls::TakeRootBlockSuffix(FilterBase_cls* item, const wxString& suffix,
                                                const DrawingBlock_cls* block, double S[3])
{
    if (block == nullptr)
        return false;
    // The scale is filled in before the remaining tests, so with a block given, S is set even when
    // the result is false.
    for (unsigned a = 0; a < 3; ++a)
        S[a] = block->GetBoxScaleWorldCoord(a, false);
    // Lines and arrows belong to the root block only.
    if (!item->IsValid() || block->mDepth > 0)
        return false;
    // The item's list remembers which suffixes are written. A second request with the same suffix
    // returns false, which keeps one declaration from appearing twice; a suffix stays taken while
    // it is in the list.
    std::vector<wxString>& written = item->mVStrListA;
    if (std::find(written.begin(), written.end(), suffix) != written.end())
        return false;
    written.push_back(suffix);
    return true;
}

// Blends along x, then y, then z. With corners 100 and 200 and fx = 0.25, the first blend gives
// 125. It reads one voxel beyond pos on each axis, so pos must come from LocateCell, which stops
// at n - 2. A negative fraction extends the line below the first corner.
float PovVelocityCommonInterp_cls::GetInterpolatedValue(const unsigned char* data, int pos, float fx, float fy,
                                                        float fz) const
{
    const int r = mRowStride;
    const int l = mLayerStride;
    const float a = fx, b = fy, c = fz;
    const float d000 = data[pos], d100 = data[pos + 1], d010 = data[pos + r], d110 = data[pos + r + 1];
    const float d001 = data[pos + l], d101 = data[pos + l + 1], d011 = data[pos + l + r],
                d111 = data[pos + l + r + 1];
    const float lower = (d000 * (1 - a) + d100 * a) * (1 - b) + (d010 * (1 - a) + d110 * a) * b;
    const float upper = (d001 * (1 - a) + d101 * a) * (1 - b) + (d011 * (1 - a) + d111 * a) * b;
    return (1 - c) * lower + c * upper;
}

// Scales a box fraction to voxel units and splits it: n = 10 and p = 0.55 give u = 5.5, so cell 5
// and fraction 0.5. Sizes below 2 are not allowed, as the upper limit n - 2 would then be
// negative.
int PovVelocityCommonInterp_cls::LocateCell(const int n[3], const float p[3], float f[3]) const
{
    int i[3];
    for (int a = 0; a < 3; ++a) {
        const float u = static_cast<float>(n[a]) * p[a];
        // The fraction is u's own (it lies in (-1, 1)); only the cell is
        // held to the grid. Far outside the grid (or for no number at all)
        // the cast would overflow, and the edge cell is used there anyway.
        f[a] = u - std::trunc(u);
        int k;
        // Written as a negation so that NaN, which fails every ordered comparison, takes this
        // branch and never reaches the cast.
        if (!(u > -1.0f))
            k = 0;
        else if (!(u < static_cast<float>(n[a])))
            k = n[a] - 2;
        else
            k = static_cast<int>(u);
        if (k < 0)
            k = 0;
        if (k > n[a] - 2)
            k = n[a] - 2;
        i[a] = k;
    }
    // Voxels run x fastest, then y, then z. This uses the sizes passed in while the corner reads
    // use the stored strides, so both must describe the same volume.
    return i[0] + n[0] * i[1] + n[0] * n[1] * i[2];
}

void PovVelocityCommonInterp_cls::SampleVelocity(const VelocityField_str& field, const float p[3], float v[3]) const
{
    float f[3];
    const int pos = LocateCell(field.mANum, p, f);
    // Byte 128 stands for no motion. The range is slightly uneven: 255 gives about 0.498 and 0
    // gives about -0.502.
    for (int c = 0; c < 3; ++c)
        v[c] = (GetInterpolatedValue(field.mpV[c], pos, f[0], f[1], f[2]) - 128.0f) / 255.0f;
}

PovVelocityGUICommon_cls::~PovVelocityGUICommon_cls()
{
    // The dialog is a child of the panel and goes with it; it clears the
    // slot itself.
}

void PovVelocityGUICommon_cls::SetMNumCustomA(wxWindow* parent)
{
    auto* dialog = new MultiNumericalInputs_cls(&mpCDlgVxVyVz, parent, wxID_ANY, wxT("VxVyVz Setting"));
    dialog->SetDefaultButtonType(2);
    static wxString slots[4];
    // Filled on each call, so the names follow the language in use when the dialog is built. Their
    // order has to match the slot numbers.
    slots[0] = _("DataSlot0");
    slots[1] = _("DataSlot1");
    slots[2] = _("DataSlot2");
    slots[3] = _("DataSlot3");
    if (mpCDataCommon != nullptr) {
        dialog->CombinePointer(6, &mpCDataCommon->mCCompX.mValue, _("Comp X"), true, 4, slots, 0, 0);
        dialog->CombinePointer(6, &mpCDataCommon->mCCompY.mValue, _("Comp Y"), true, 4, slots, 0, 0);
        dialog->CombinePointer(6, &mpCDataCommon->mCCompZ.mValue, _("Comp Z"), true, 4, slots, 0, 0);
    }
    dialog->FinishSettingDLG(false, false, true);
    dialog->SetScreenRectPos(&mCRectDlg);
    mpCDlgVxVyVz = dialog;
}

int PovVelocityGUICommon_cls::OpenSlotDialog(wxWindow* parent)
{
    // The dialog is built on first use and then reused, so the update below brings its lists in
    // line with slots changed since it was last open.
    if (mpCDlgVxVyVz == nullptr)
        SetMNumCustomA(parent);
    mpCDlgVxVyVz->UpdateValuesAll(true);
    // A list assigns its slot as soon as it is chosen; Cancel puts back the
    // slots the dialog opened with.
    uint32_t before[3] = {0, 0, 0};
    if (mpCDataCommon != nullptr) {
        before[0] = mpCDataCommon->mCCompX.mValue;
        before[1] = mpCDataCommon->mCCompY.mValue;
        before[2] = mpCDataCommon->mCCompZ.mValue;
    }
    const int result = mpCDlgVxVyVz->OpenDialogEX();
    if (result != wxID_OK && mpCDataCommon != nullptr) {
        mpCDataCommon->mCCompX.mValue = before[0];
        mpCDataCommon->mCCompY.mValue = before[1];
        mpCDataCommon->mCCompZ.mValue = before[2];
        // Tested again because the dialog clears this pointer when it is destroyed. The update
        // makes the lists show the restored slots.
        if (mpCDlgVxVyVz != nullptr)
            mpCDlgVxVyVz->UpdateValuesAll(true);
    }
    return result;
}
