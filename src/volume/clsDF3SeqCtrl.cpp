/*
 * Answers the program's questions about the four data slots, mostly by forwarding them to a slot's
 * sequence, its current frame or its filter chain. A time frame becomes a data index through the
 * time link's remapping, with -1 standing for the current time. To refresh filtered data, the box
 * proportions are taken first, then slots whose frame is out of date are released, and then all
 * slots are processed. The constructor publishes the object through static pointers, and the
 * initialisers at the end fill hook tables through which other modules reach the slots.
 */
#include "volume/clsDF3SeqCtrl.h"

#include <algorithm>
#include <cmath>

#include "animation/clsAnimationSeam.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFiltersSeam.h"
#include "volume/clsDF3GL.h"
#include "preview/clsPreviewProperty.h"
#include "preview/clsPreviewSeam.h"
#include "surfaces/clsSurfacesSeam.h"
#include "volume/clsTexture3DPool.h"
#include "volume/clsDF3Sequence.h"
#include "volume/clsVolumeSeam.h"

DF3SeqCtrl_cls* DF3SeqCtrl_cls::mspCThis = nullptr;
TimeCtrl_cls* DF3SeqCtrl_cls::mspCTimeLink = nullptr;

// The static links are set before the slots are built, so they are already valid while the slot
// constructors run. There is one tree-file cache per data index, shared by the four slots.
DF3SeqCtrl_cls::DF3SeqCtrl_cls(wxWindow* parent, TimeCtrl_cls* time)
    : mpParent(parent), mpCheckTree(new CheckTreeFile_cls[DF3Sequence_cls::kFrameCount]),
      mpTexturePool(new Texture3DPool_cls)
{
    mspCThis = this;
    mspCTimeLink = time;
    // The down-sizing steps read from files keep to what their spins offer.
    DF3Sequence_cls::msCDownSizeLayer.SetReadRange(1, 8);
    DF3Sequence_cls::msCDownSizeSrc.SetReadRange(1, 8);
    // "Do not Remap Key Frame" or "Remap Key Frame": nothing else.
    mCAppendType.SetReadRange(0, 1);
    const double alpha = 32.0;
    mCBaseAlpha.ExecCommandInitSet(&alpha);
    for (int i = 0; i < kSlotCount; ++i)
        mpSlots[i] = new DF3Sequence_cls(i, this, time);
    // The lists are given pointers to members, so they must not be used after this object is gone.
    // Keys and defaults repeat those in the member declarations and have to be changed in both
    // places.
    mCRenderList.Add(&mCCritTexMemoryMB, "DF3CritTexMemoryMB=", "100");
    mCRenderList.Add(&mCCritXYMemoryMB, "DF3CritXYMemoryMB=", "200");
    mCRenderList.Add(&mCCritXYZMemoryMB, "DF3CritXYZMemoryMB=", "400");
    mCSceneList.Add(&mCAppendType, "DF3SequenceAppendType=", "0");
}

DF3SeqCtrl_cls::~DF3SeqCtrl_cls()
{
    for (DF3Sequence_cls* slot : mpSlots)
        delete slot;
    // Each link is cleared only while it still points here, so destroying an older controller
    // leaves the links of a newer one alone.
    if (mspCThis == this)
        mspCThis = nullptr;
    if (DF3Sequence_cls::mspCParentCtrlLink == this)
        DF3Sequence_cls::mspCParentCtrlLink = nullptr;
}

// The slot number is not checked here and must be 0 to 3; a negative number would turn into a huge
// unsigned index.
FilterCtrl_cls* DF3SeqCtrl_cls::GetPFilterCtrl(unsigned int slot) const
{
    return mpSlots[slot]->GetPFilterCtrl();
}

int DF3SeqCtrl_cls::GetActiveSlot() const
{
    // A project may hold any number here.
    return std::min(kSlotCount - 1, std::max(0, static_cast<int>(mCActiveSlot.mValue)));
}

void DF3SeqCtrl_cls::SetActiveSlot(int slot)
{
    // Clamped before it is stored: 7 becomes 3 and -2 becomes 0. A number read from a project
    // bypasses this, which is why the getter clamps again.
    mCActiveSlot.mValue = std::min(kSlotCount - 1, std::max(0, slot));
}

DF3GL_cls* DF3SeqCtrl_cls::GetPDF3Active() const
{
    return GetPDF3SeqActive()->GetPDF3();
}

int DF3SeqCtrl_cls::GetMaxActiveSlot() const
{
    // The loop stops above slot 0 because 0 is the answer either way. A result of 0 therefore does
    // not tell whether slot 0 has files.
    for (int i = kSlotCount - 1; i > 0; --i)
        if (mpSlots[i]->GetFileSequenceCount() != 0)
            return i;
    return 0;
}

CheckTreeFile_cls* DF3SeqCtrl_cls::GetPCheckTreeFile()
{
    // A remap curve may point past the data; there are only so many caches.
    const int index = GetRemappedIndex(-1, -1);
    return &mpCheckTree[std::min(DF3Sequence_cls::kFrameCount - 1, std::max(0, index))];
}

// Only -1 means the current index. Other negative numbers clear the first cache, and numbers past
// the end clear the last one.
void DF3SeqCtrl_cls::ClearTreeInfo(int dataIndex)
{
    if (dataIndex == -1) {
        GetPCheckTreeFile()->ClearTree();
        return;
    }
    mpCheckTree[std::min(DF3Sequence_cls::kFrameCount - 1, std::max(0, dataIndex))].ClearTree();
}

unsigned int DF3SeqCtrl_cls::GetCurrentSizeOf1Data(int axis, int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return 0;
    return mpSlots[slot]->GetPDF3()->GetCurrSize(axis);
}

uint64_t DF3SeqCtrl_cls::GetCurrentTotalSizeAllChannel() const
{
    uint64_t sum = 0;
    for (DF3Sequence_cls* slot : mpSlots)
        sum += slot->GetPDF3()->GetCurrentTotalSize();
    return sum;
}

// There is exactly one entry per slot, in slot order, so the position in the list is the slot
// number.
std::vector<wxString> DF3SeqCtrl_cls::GetCurrentFWXStrAllChannel() const
{
    std::vector<wxString> paths;
    for (DF3Sequence_cls* slot : mpSlots)
        paths.push_back(slot->GetCurrentFWXStr());
    return paths;
}

bool DF3SeqCtrl_cls::IsAllDataDF3(int frame) const
{
    // A frame not read yet (released by a reload, or never drawn) is an
    // image stack all the same: the scene would name its first picture as
    // a density file.
    auto isImages = [](DF3GL_cls* f) { return f->GetFileType() != 0 && !f->GetFilePathWXStr().empty(); };
    for (int s = 0; s < kSlotCount; ++s) {
        DF3Sequence_cls* slot = mpSlots[s];
        const int index = slot->GetRemappedIndex(frame);
        if (isImages(slot->GetPDF3(index)))
            return false;
        // Between two frames the scene blends the following one in.
        if (GetRemappedIndexDouble(s, frame) > index && index < slot->GetLastIndex() &&
            isImages(slot->GetPDF3(index + 1)))
            return false;
    }
    return true;
}

int DF3SeqCtrl_cls::GetMaxColorLayerNum() const
{
    int n = 1;
    for (DF3Sequence_cls* slot : mpSlots)
        n = std::max(n, slot->GetColorLayerNum());
    return n;
}

int DF3SeqCtrl_cls::GetCurrentFrame() const
{
    return mspCTimeLink ? mspCTimeLink->mCurrentFrame : 0;
}

int DF3SeqCtrl_cls::GetMaxFrame() const
{
    return mspCTimeLink ? mspCTimeLink->GetMaxFrame() : 0;
}

// Any number outside 0 to 3, such as -1, asks the time line itself instead of a slot's sequence.
// Without a time link the index is 0.
int DF3SeqCtrl_cls::GetRemappedIndex(int slot, int frame) const
{
    if (slot >= 0 && slot < kSlotCount)
        return mpSlots[slot]->GetRemappedIndex(frame);
    return mspCTimeLink ? mspCTimeLink->GetRemappedIndex(frame) : 0;
}

double DF3SeqCtrl_cls::GetRemappedIndexDouble(int slot, int frame) const
{
    if (!mspCTimeLink)
        return 0.0;
    double d = mspCTimeLink->GetRemappedIndexDouble(frame);
    // A valid slot holds the position to its own data: 7.5 in a slot whose last index is 5 gives
    // 5.0. For other slot numbers the position is returned unlimited.
    if (slot >= 0 && slot < kSlotCount)
        d = std::min(d, static_cast<double>(mpSlots[slot]->GetLastIndex()));
    return d;
}

float DF3SeqCtrl_cls::GetNextFrameWeight(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return 0.0f;
    // Position 3.25 with index 3 gives a weight of 0.25 for frame 4.
    return static_cast<float>(GetRemappedIndexDouble(slot, -1) - mpSlots[slot]->GetRemappedIndex(-1));
}

// Only a withVolume of exactly 1 hands the chain its volume item, and that may still be null when
// the chain has none. The box proportions must be refreshed before the chain compares its state,
// or a resized box would go unnoticed.
bool DF3SeqCtrl_cls::IsReprocessRequired(int slot, int withVolume) const
{
    if (slot < 0 || slot >= kSlotCount)
        return false;
    // The chain's state holds the proportions it runs in.
    TakeBoxScale();
    DF3Sequence_cls* seq = mpSlots[slot];
    FilterCtrl_cls* chain = seq->GetPFilterCtrl();
    FilterBase_cls* volume = withVolume == 1 ? chain->GetPFilterBase(4) : nullptr;
    const bool changed =
        chain->IsReprocessRequired(seq->GetRemappedIndex(-1), GetRemappedIndexDouble(slot, -1), volume);
    // A blend made before the following frame was read is made again once
    // it is.
    return changed || seq->GetPDF3()->IsBlendBehind();
}

void DF3SeqCtrl_cls::TakeBoxScale()
{
    // Rotations, stream lines and arrows work in the box's proportions:
    // half its edges at the current time.
    const Parameters_cls* box = VolumeSeam_cls::mspFnBoxSize != nullptr ? VolumeSeam_cls::mspFnBoxSize() : nullptr;
    if (box != nullptr) {
        for (int a = 0; a < 3; ++a) {
            // The box holds its three lower limits first and its three upper limits after them:
            // edges from -1 to 3 give 2. An empty, inverted or non-finite edge gives 1, so filters
            // get a positive proportion. With no box to ask, the previous proportions stay.
            const double half = 0.5 * (box->mpCurrentValue[a + 3] - box->mpCurrentValue[a]);
            FilterBase_cls::msABoxScale[a] = std::isfinite(half) && half > 0.0 ? half : 1.0;
        }
    }
}

bool DF3SeqCtrl_cls::ProcessXYZDataAllChannel()
{
    TakeBoxScale();
    bool any = false;
    // The call stands left of the "or" on purpose: the other way round, the first slot that did
    // work would keep the later slots from being processed.
    for (DF3Sequence_cls* slot : mpSlots)
        any = slot->GetPDF3()->ProcessXYZData() || any;
    // A rebuild of the surfaces asked for has been done by this run.
    FilterObject_cls::msbRetex = false;
    return any;
}

// Brings every slot up to date without drawing. Loading comes first, then the release of frames
// that need filtering, and processing last, because it works on what the first two steps leave.
// The volume item is left out of the check. A return added in the middle would have to restore the
// QuickShow switch.
void DF3SeqCtrl_cls::ProcessForOutput()
{
    // The data the objects read (the component slots of the arrows and
    // stream lines) is loaded for this time; QuickShow, which loads
    // nothing, rests meanwhile.
    const bool quick = mbQuickShow;
    mbQuickShow = false;
    CheckUpdate();
    for (int s = 0; s < kSlotCount; ++s) {
        if (IsReprocessRequired(s, 0)) {
            ReleaseStepDF3(s, GetRemappedIndex(s, -1), 1, true);
            ClearTreeInfo(-1);
        }
    }
    ProcessXYZDataAllChannel();
    mbQuickShow = quick;
}

DF3SeqCtrl_cls::CurrentVoxels DF3SeqCtrl_cls::GetCurrentVoxels() const
{
    CurrentVoxels state{};
    for (int i = 0; i < kSlotCount; ++i) {
        const DF3GL_cls* frame = mpSlots[i]->GetPDF3();
        state[static_cast<size_t>(i)] = {frame, frame->GetVoxelsVersion()};
    }
    return state;
}

void DF3SeqCtrl_cls::SetRGBAtoGLAllChannel(unsigned int layer)
{
    for (DF3Sequence_cls* slot : mpSlots)
        slot->SetRGBAtoGL(layer);
}

double DF3SeqCtrl_cls::GetSlotOpacity(int slot) const
{
    FilterCtrl_cls* chain = mpSlots[slot]->GetPFilterCtrl();
    if (!chain->GetVolumeValidity())
        return 0.0;
    // With emission 0.6 and scattering 0.4 the opacity is 0.8.
    return chain->GetVolumeParameter(0) + 0.5 * chain->GetVolumeParameter(2);
}

double DF3SeqCtrl_cls::GetBaseAlpha(double time)
{
    return mCBaseAlpha.GetPInterpolatedValue(time)[0];
}

// Fills two static lists in step: entry i of the opacities belongs to entry i of the frames. With
// a hiding mode set, only the given slot and index are entered. Otherwise, also when there are no
// preview settings, all four slots are entered at their own indices and both arguments are
// ignored.
void DF3SeqCtrl_cls::SetDF3GLVector(int dataIndex, int slot)
{
    DF3GL_cls::msVpDF3GL.clear();
    DF3GL_cls::msVAlpha.clear();
    const PreviewProperty_cls* property = DF3_cls::mspCProperty;
    const unsigned int hiding = property ? property->GetHiding() : 0;
    if (hiding != 0) {
        DF3GL_cls::msVpDF3GL.push_back(mpSlots[slot]->GetPDF3(dataIndex));
        DF3GL_cls::msVAlpha.push_back(GetSlotOpacity(slot));
        return;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        DF3Sequence_cls* seq = mpSlots[i];
        const int d = mbQuickShow ? seq->GetQuickIndex() : seq->GetRemappedIndex(-1);
        DF3GL_cls::msVpDF3GL.push_back(seq->GetPDF3(d));
        DF3GL_cls::msVAlpha.push_back(GetSlotOpacity(i));
    }
}

namespace {
// The constant exists so that its initialiser runs at program start and installs the hooks. Each
// hook receives the controller as an argument, so none has to exist yet. Static initialisers in
// other source files must not rely on the hooks, since the order between files is not fixed.
const bool gAnimationSeamInstalledByDF3SeqCtrl = [] {
    AnimationSeam_cls::mspFnTimeLineOf = [](DF3SeqCtrl_cls* slots) { return slots->mpCDF3SeqGUI; };
    AnimationSeam_cls::mspFnPlayTexReady = [](DF3SeqCtrl_cls* slots, unsigned int frame) {
        return slots->IsPlayTexConditionSatisfied(frame);
    };
    return true;
}();
} // namespace

namespace {
const bool gFiltersSeamInstalledByDF3SeqCtrl = [] {
    // The static pointers are read at each call and not at installation, so the hooks follow the
    // controller as it is created and destroyed. Callers get null while there is none.
    FiltersSeam_cls::mspFnSlotsThis = [] { return DF3SeqCtrl_cls::mspCThis; };
    FiltersSeam_cls::mspFnTimeLink = [] { return DF3SeqCtrl_cls::mspCTimeLink; };
    FiltersSeam_cls::mspFnChainOf = [](DF3SeqCtrl_cls* slots, unsigned int slot) { return slots->GetPFilterCtrl(slot); };
    FiltersSeam_cls::mspFnPanelOfForm = [](DF3SeqCtrl_cls* slots, const void* form) { return slots->GetPFilterGUI(form); };
    FiltersSeam_cls::mspFnSameNameInAllSlots = [](DF3SeqCtrl_cls* slots, const wxString& name,
                                                  const FilterBase_cls* except) {
        return slots->DoesSameFilterNameExistInAllDF3(name, except);
    };
    FiltersSeam_cls::mspFnDeselectAllFilter = [](DF3SeqCtrl_cls* slots) { slots->DeselectAllFilter(); };
    FiltersSeam_cls::mspFnSetActiveSlot = [](DF3SeqCtrl_cls* slots, int slot) { slots->SetActiveSlot(slot); };
    FiltersSeam_cls::mspFnCurrentFrame = [](DF3SeqCtrl_cls* slots) { return slots->GetCurrentFrame(); };
    FiltersSeam_cls::mspFnMaxFrame = [](DF3SeqCtrl_cls* slots) { return slots->GetMaxFrame(); };
    return true;
}();
} // namespace

// The preview settings sit below the slots: they reach the slots' chains
// through these hooks.
static_assert(PreviewProperty_cls::kSlotCount == DF3SeqCtrl_cls::kSlotCount,
              "the preview settings and the slot controller count the same slots");

namespace {
const bool gPreviewSeamInstalledByDF3SeqCtrl = [] {
    PreviewSeam_cls::mspFnTotalLevelMapping = [](DF3SeqCtrl_cls* slots, int slot, double x) {
        FilterCtrl_cls* chain =
            slot < 0 ? slots->GetPFilterCtrlActive() : slots->GetPFilterCtrl(static_cast<unsigned int>(slot));
        return chain->GetTotalLevelMapping(x, nullptr);
    };
    PreviewSeam_cls::mspFnReleaseAllSlots = [](DF3SeqCtrl_cls* slots, int mode, bool keepCurrent) {
        slots->ReleaseAllDF3Seq(mode, keepCurrent);
    };
    return true;
}();
} // namespace

namespace {
const bool gSurfacesSeamInstalledByDF3SeqCtrl = [] {
    // Surfaces take slot 0's position, held to its last index, as their time. The controller comes
    // from the chains' link, so the time is 0 until that link is set.
    SurfacesSeam_cls::mspFnSlotTime = [] {
        DF3SeqCtrl_cls* frames = FilterCtrl_cls::mspCDF3SeqCtrlLink;
        return frames != nullptr ? frames->GetRemappedIndexDouble(0, -1) : 0.0;
    };
    return true;
}();
} // namespace
