/*
 * Keeps a parameter's curve as keys in time order and evaluates it into one shared buffer,
 * mpCurrentValue. Undoable edits such as SetKey, DeleteKey and MoveKey first pass the edit on to a
 * linked slave, then hand GCUndoList a do and an undo command built from the present keys and have
 * it run. The raw edits that add or retime keys sort first and derive automatic tangents second,
 * because those tangents come from the neighbours by index. Times are fractions of the scene, and
 * Tolerance() turns a tolerance of 0 into one frame, msResolution.
 */
#include "animation/clsParameters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "animation/clsAnimationSeam.h"
#include "animation/clsComParam.h"
#include "base/clsCLocale.h"
#include "base/clsUndoManager.h"

// SetFrameNumber sets this count and msResolution together: the resolution is one frame's share of
// the scene, 0.01 for 100 frames, and serves as the default tolerance of the key searches.
int Parameters_cls::msFrameNumber = 1;
double Parameters_cls::msResolution = 1.0;
// SetKeyIfChanged works at this time when it is called with -1.
double Parameters_cls::msCurrentDoubleIndex = 0.0;
std::vector<Parameters_cls*>* Parameters_cls::mspVPInstancePrim = nullptr;

namespace {

struct LabelSet {
    const wchar_t* name;
    std::vector<const wchar_t*> values;
    std::vector<const wchar_t*> derivatives;
};

const std::vector<LabelSet>& LabelTable()
{
    static const std::vector<LabelSet> table = {
        {L"Light", {L"x", L"y", L"z", L"Energy"}, {L"vx", L"vy", L"vz", L"dEnergy"}},
        {L"CamPos", {L"x", L"y", L"z"}, {L"vx", L"vy", L"vz"}},
        {L"AncPos", {L"x", L"y", L"z"}, {L"vx", L"vy", L"vz"}},
        {L"CamRotYPR", {L"Yaw", L"Pitch", L"Row"}, {}},
        {L"HSpot", {L"x", L"y", L"z", L"size", L"pow"}, {L"vx", L"vy", L"vz", L"size", L"pow"}},
        {L"BoxSize",
         {L"minX", L"minY", L"minZ", L"maxX", L"maxY", L"maxZ"},
         {L"dminX", L"dminY", L"dminZ", L"dmaxX", L"dmaxY", L"dmaxZ"}},
        {L"ClippingBox",
         {L"minX", L"minY", L"minZ", L"maxX", L"maxY", L"maxZ"},
         {L"dminX", L"dminY", L"dminZ", L"dmaxX", L"dmaxY", L"dmaxZ"}},
        {L"BoxRotate", {L"z", L"x", L"y", L"z"}, {L"z", L"x", L"y", L"z"}},
        {L"Isosurface", {L"Critical", L"Alpha"}, {}},
        {L"DataRotate", {L"degree"}, {}},
        {L"CrossSection", {L"Z layer", L"Emboss", L"Alpha", L"Crit"}, {}},
        {L"PovObject",
         {L"X", L"Y", L"Z", L"scaleX", L"scaleY", L"scaleZ", L"rotY", L"rotP", L"rotR", L"rotY2", L"Alpha"},
         {}},
        {L"PovDiffObject",
         {L"X", L"Y", L"Z", L"scaleX", L"scaleY", L"scaleZ", L"rotY", L"rotP", L"rotR", L"rotY2"},
         {}},
        {L"BaseAlpha", {L"Alpha"}, {L"dAlpha"}},
        {L"DensityCurvePoints", {L"x(in)", L"y", L"z", L"x(out)", L"y", L"z"}, {}},
        {L"LevelAndGamma", {L"InMin", L"InMax", L"OutMin", L"OutMax", L"gamma", L"offset"}, {}},
        {L"ThreeView", {L"LayerX", L"LayerY", L"LayerZ", L"Emboss", L"Alpha", L"Crit"}, {}},
        {L"StreamLine", {L"L Alpha", L"P Alpha", L"P Size"}, {}},
        {L"VelField", {L"alpha", L"length"}, {}},
    };
    return table;
}

// Slope between two values over a time interval; a zero or non-finite
// interval (keys read from text may share a time) gives a flat tangent.
inline double Slope(double v0, double v1, double dt)
{
    if (dt == 0.0)
        return 0.0;
    // A tiny dt can push the quotient past the range of a double, so the result is tested as well
    // as dt. Values 2 and 5 over 0.5 give 6.
    const double d = (v1 - v0) / dt;
    return std::isfinite(d) ? d : 0.0;
}

// Edits of a parameter that has a master or a slave are wrapped in one undo
// block, so that one undo or redo step always covers both partners, also
// when only one of them recorded anything.
class PartnerBlock {
public:
    // The choice is stored when the block opens, so the destructor closes exactly what was opened
    // even if the links change meanwhile. Early returns of an edit close it too.
    explicit PartnerBlock(const Parameters_cls* param)
        : mbOpen(param->mpCSlave != nullptr || param->mpCMaster != nullptr)
    {
        if (mbOpen)
            GCUndoList.OpenBlock();
    }
    ~PartnerBlock()
    {
        if (mbOpen)
            GCUndoList.CloseBlock();
    }
    PartnerBlock(const PartnerBlock&) = delete;
    PartnerBlock& operator=(const PartnerBlock&) = delete;

private:
    bool mbOpen;
};

// Runs every recorded step that is still ahead of the history's cursor.
void ExecAllPending()
{
    while (GCUndoList.GetCurrent() < GCUndoList.GetSize()) {
        const size_t before = GCUndoList.GetCurrent();
        GCUndoList.ExecCurrent();
        if (GCUndoList.GetCurrent() == before)
            break;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// construction and copying

Parameters_cls::Parameters_cls(unsigned int n, const std::wstring& name) : mStrName(name), mDimension(n)
{
    SetColorByName(mStrName);
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCDimension, wxT("dimension "), CLocale_cls::FormatWX("%u", n));
    mCConfItemList.Add(&mCTimeDepend, wxT("timeDepend "), wxT("0"));
    mCConfItemList.Add(&mCVisible, wxT("visible "), wxT("1"));
    mCConfItemList.Add(&mCShow, wxT("show "), wxT("1"));
    mCConfItemList.Add(&mCSelectable, wxT("selectable "), wxT("1"));
    SetLabelsByName();
    if (mStrName == wxT("TimeRemap"))
        mCSelectable.mValue = false;
    if (mStrName == wxT("Color"))
        mCTimeDepend.mValue = true;
    mpCurrentValue = new double[std::max(1u, n)]();
}

Parameters_cls::Parameters_cls(const Parameters_cls& other)
    : ParamGL_cls(other), mCDimension(other.mCDimension), mCTimeDepend(other.mCTimeDepend),
      mCVisible(other.mCVisible), mCShow(other.mCShow), mCSelectable(other.mCSelectable),
      mStrName(other.mStrName), mVStrLabel(other.mVStrLabel), mVStrDerivLabel(other.mVStrDerivLabel),
      mbCameraParam(other.mbCameraParam), mpCMaster(other.mpCMaster), mpCSlave(other.mpCSlave),
      mVCKeyFrame(other.mVCKeyFrame), mDimension(other.mDimension)
{
    mCConfItemList.mbSetDefault = other.mCConfItemList.mbSetDefault;
    // The list refers to its items by address, so it is filled with this object's own members
    // instead of being copied from the source.
    DefineConfList();
    mpCurrentValue = new double[std::max(1u, mDimension)]();
    std::copy(other.mpCurrentValue, other.mpCurrentValue + mDimension, mpCurrentValue);

    // The copy takes the source's place.
    if (mpCSlave == &other || mpCSlave == this)
        mpCSlave = nullptr;
    if (mpCMaster == &other || mpCMaster == this)
        mpCMaster = nullptr;
    if (mpCSlave != nullptr)
        mpCSlave->mpCMaster = this;
    if (mpCMaster != nullptr)
        mpCMaster->mpCSlave = this;
    // RemapKeyFrameAll goes by this list, so the source's entry is handed over; otherwise a change
    // of the frame count would miss the copy.
    if (mspVPInstancePrim != nullptr) {
        for (Parameters_cls*& entry : *mspVPInstancePrim) {
            if (entry == &other)
                entry = this;
        }
    }
}

Parameters_cls::~Parameters_cls()
{
    // The partners are not touched: after a copy took this parameter's
    // place they belong to the copy, and this one's links may be stale.
    delete[] mpCurrentValue;
    // The value buffer is already freed when the hook runs, so the hook may use the address but
    // must not read mpCurrentValue.
    if (AnimationSeam_cls::mspFnParameterGone != nullptr)
        AnimationSeam_cls::mspFnParameterGone(this);
}

// Takes over the other parameter's settings, links and keys directly, with no undo step. Unlike
// the copy constructor it leaves the partners' back links and mspVPInstancePrim alone.
void Parameters_cls::CopyFromP(const Parameters_cls* other)
{
    if (other == nullptr || other == this)
        return;
    mStrName = other->mStrName;
    mCDimension = other->mCDimension;
    mCTimeDepend = other->mCTimeDepend;
    mCVisible = other->mCVisible;
    mCShow = other->mCShow;
    mCSelectable = other->mCSelectable;
    DefineConfList();
    std::memcpy(mColor, other->mColor, sizeof mColor);
    mbCameraParam = other->mbCameraParam;
    // A link to this parameter itself would make every edit recurse.
    mpCMaster = other->mpCMaster == this ? nullptr : other->mpCMaster;
    mpCSlave = other->mpCSlave == this ? nullptr : other->mpCSlave;
    // mDimension has to change together with the buffer, since the copy below writes that many
    // values. A pointer obtained earlier from GetPInterpolatedValue is dead after this.
    if (mDimension != other->mDimension) {
        delete[] mpCurrentValue;
        mDimension = other->mDimension;
        mpCurrentValue = new double[std::max(1u, mDimension)]();
    }
    std::copy(other->mpCurrentValue, other->mpCurrentValue + mDimension, mpCurrentValue);
    mVCKeyFrame = other->mVCKeyFrame;
}

void Parameters_cls::DefineConfList()
{
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCDimension, wxT("dimension "), mCDimension.GetItemStr());
    mCConfItemList.Add(&mCTimeDepend, wxT("timeDepend "), mCTimeDepend.GetItemStr());
    mCConfItemList.Add(&mCVisible, wxT("visible "), mCVisible.GetItemStr());
    mCConfItemList.Add(&mCShow, wxT("show "), mCShow.GetItemStr());
    mCConfItemList.Add(&mCSelectable, wxT("selectable "), mCSelectable.GetItemStr());
}

// Edits travel down through mpCSlave and RemapKeysOnce climbs up through mpCMaster, so a pair
// needs both pointers set.
void Parameters_cls::SetSlaveParam(Parameters_cls* p)
{
    if (p == this)
        return;
    mpCSlave = p;
    if (p != nullptr)
        p->mpCMaster = this;
}

// Both lists get mDimension entries, which stay empty for unknown names. A Light of dimension 3
// gets x, y and z, and the fourth label, Energy, is dropped.
void Parameters_cls::SetLabelsByName()
{
    mVStrLabel.assign(mDimension, wxString());
    mVStrDerivLabel.assign(mDimension, wxString());
    for (const LabelSet& set : LabelTable()) {
        if (mStrName != set.name)
            continue;
        // Only the labels of values the parameter has.
        for (size_t k = 0; k < set.values.size() && k < mDimension; ++k)
            mVStrLabel[k] = set.values[k];
        for (size_t k = 0; k < set.derivatives.size() && k < mDimension; ++k)
            mVStrDerivLabel[k] = set.derivatives[k];
        break;
    }
}

void Parameters_cls::CopyValuesToCurrent(const double* values)
{
    for (unsigned int k = 0; k < mDimension; ++k)
        mpCurrentValue[k] = values ? values[k] : 0.0;
}

// ---------------------------------------------------------------------------
// statics

void Parameters_cls::SetFrameNumber(int n, unsigned int /*step*/)
{
    msFrameNumber = n;
    msResolution = n > 0 ? 1.0 / n : 1.0;
}

// Snaps t to the nearest frame, with n 0 meaning msFrameNumber. For t 0.26 and n 10 the steps are
// 5.2, 5, 6 and 3, giving 0.3; t 0.24 goes 4.8, 4, 5, 2 and gives 0.2.
double Parameters_cls::Quantize(double t, unsigned int n)
{
    const double frames = n != 0 ? static_cast<double>(n) : static_cast<double>(msFrameNumber);
    if (frames <= 0.0)
        return 0.0;
    // (integer part of 2tn, plus 1) / 2, truncated; done in doubles so that
    // no time overflows an integer.
    const double frame = std::trunc((std::trunc(2.0 * t * frames) + 1.0) / 2.0);
    return frame / frames;
}

void Parameters_cls::RemapKeyFrameAll(int a, int b)
{
    if (mspVPInstancePrim == nullptr)
        return;
    for (Parameters_cls* p : *mspVPInstancePrim) {
        if (p != nullptr)
            p->RemapKeyFrame(a, b);
    }
}

void Parameters_cls::RemapKeyFrame(int a, int b)
{
    // A frame count of 0 (or less) on either side keeps no frame numbers to
    // follow: the keys stay where they are (scaling by 0 would move every
    // key to time 0, without an undo step).
    if (a <= 0 || b <= 0)
        return;
    // a is the old frame count and b the new one: with 100 and 200, a key at 0.5 moves to 0.25 and
    // stays on frame 50. The factor is positive, so the keys keep their order and need no sort.
    const double factor = static_cast<double>(a) / static_cast<double>(b);
    for (KeyFrame_cls& key : mVCKeyFrame)
        key.mTime *= factor;
    // The automatic tangents follow the keys' new spacing, as a project
    // read gives them, so the curve keeps its values over the frames.
    AdjustAutoControl();
}

double Parameters_cls::Tolerance(double tolerance)
{
    return tolerance > 0.0 ? tolerance : msResolution;
}

// ---------------------------------------------------------------------------
// evaluation

double* Parameters_cls::GetPInterpolatedValue(double t, double tolerance)
{
    // The returned pointer is mpCurrentValue, which belongs to the parameter and is overwritten by
    // the next evaluation, so callers copy what they want to keep. The search below relies on the
    // keys being in time order.
    const size_t n = mVCKeyFrame.size();
    if (n == 0) {
        std::fill(mpCurrentValue, mpCurrentValue + mDimension, 0.0);
        return mpCurrentValue;
    }
    const KeyFrame_cls* keys = mVCKeyFrame.data();
    if (!mCTimeDepend.mValue || t <= keys[0].mTime) {
        std::copy(keys[0].mpValue, keys[0].mpValue + mDimension, mpCurrentValue);
        return mpCurrentValue;
    }
    if (t >= keys[n - 1].mTime) {
        std::copy(keys[n - 1].mpValue, keys[n - 1].mpValue + mDimension, mpCurrentValue);
        return mpCurrentValue;
    }
    const double h = Tolerance(tolerance) / 2.0;
    // First j in [1, n - 1] with time(j) - h > t; the interval is j - 1.
    size_t lo = 1;
    size_t hi = n;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (keys[mid].mTime - h > t)
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo >= n) { // within h before the last key, or t is not a number
        std::copy(keys[n - 1].mpValue, keys[n - 1].mpValue + mDimension, mpCurrentValue);
        return mpCurrentValue;
    }
    // Shifting by h lets a key count as reached up to half a tolerance early. With keys at 0, 0.5
    // and 1 and tolerance 0.1, t 0.46 ends with lo 2, so interval 1 is used and x comes out as
    // -0.08.
    const unsigned int i = static_cast<unsigned int>(lo - 1);
    const double delta = keys[i + 1].mTime - keys[i].mTime;
    // The negated comparison catches a NaN delta along with keys that share a time. There is no
    // usable fraction x then, so key i's value is held.
    if (!(delta > 0.0) || !std::isfinite(delta)) {
        CalcInterpolateStep(0.0, i);
        return mpCurrentValue;
    }
    const double x = (t - keys[i].mTime) / delta;
    // The left key's type decides the shape of the whole interval; the right key's type matters
    // only for the scale of its Hermite tangent.
    switch (keys[i].mType) {
    case KeyFrame_cls::INTERP_STEP:
        CalcInterpolateStep(x, i);
        break;
    case KeyFrame_cls::INTERP_HERMITE_AUTO:
    case KeyFrame_cls::INTERP_HERMITE_SEMIAUTO:
    case KeyFrame_cls::INTERP_HERMITE:
        CalcInterpolateHermite(x, i);
        break;
    default:
        CalcInterpolateLinear(x, i);
        break;
    }
    return mpCurrentValue;
}

void Parameters_cls::CalcInterpolateLinear(double x, unsigned int i)
{
    if (static_cast<size_t>(i) + 1 >= mVCKeyFrame.size())
        return;
    const double* a = mVCKeyFrame[i].mpValue;
    const double* b = mVCKeyFrame[i + 1].mpValue;
    for (unsigned int k = 0; k < mDimension; ++k) {
        const double v = a[k] + (b[k] - a[k]) * x;
        mpCurrentValue[k] = std::isfinite(v) ? v : a[k];
    }
}

// Cubic between two keys with a tangent at each end. The test for dimension 0 also protects the
// reads of mpD2[0] below.
void Parameters_cls::CalcInterpolateHermite(double x, unsigned int i)
{
    if (static_cast<size_t>(i) + 1 >= mVCKeyFrame.size() || mDimension == 0)
        return;
    const KeyFrame_cls& k0 = mVCKeyFrame[i];
    const KeyFrame_cls& k1 = mVCKeyFrame[i + 1];
    const double delta = k1.mTime - k0.mTime;
    // A HERMITE_SEMIAUTO key uses the first entry of its second array as one scale factor for all
    // components of its tangent; other types use the tangent as stored.
    const double s0 = k0.mType == KeyFrame_cls::INTERP_HERMITE_SEMIAUTO ? k0.mpD2[0] : 1.0;
    const double s1 = k1.mType == KeyFrame_cls::INTERP_HERMITE_SEMIAUTO ? k1.mpD2[0] : 1.0;
    const double x2 = x * x;
    const double x3 = x2 * x;
    for (unsigned int k = 0; k < mDimension; ++k) {
        const double p0 = k0.mpValue[k];
        const double p1 = k1.mpValue[k];
        // Tangents are stored per unit of time, while x runs from 0 to 1 over the interval, so
        // they are multiplied by its length. A slope of 4 over 0.25 becomes 1.
        const double m0 = k0.mpD1[k] * s0 * delta;
        const double m1 = k1.mpD1[k] * s1 * delta;
        // At x 0 this yields p0 with slope m0, at x 1 it yields p1 with slope m1. With p0 0, p1 1
        // and flat tangents, x 0.25 gives 0.1875 - 0.03125 = 0.15625.
        const double v = p0 + m0 * x + (-3.0 * p0 - 2.0 * m0 + 3.0 * p1 - m1) * x2 +
                         (2.0 * p0 + m0 - 2.0 * p1 + m1) * x3;
        mpCurrentValue[k] = std::isfinite(v) ? v : p0;
    }
}

void Parameters_cls::CalcInterpolateStep(double /*x*/, unsigned int i)
{
    if (i >= mVCKeyFrame.size())
        return;
    std::copy(mVCKeyFrame[i].mpValue, mVCKeyFrame[i].mpValue + mDimension, mpCurrentValue);
}

// Derives tangents for the two automatic Hermite types from the neighbours; other types keep
// theirs. The keys must be sorted already, since neighbours are taken by index.
void Parameters_cls::AdjustAutoControl()
{
    const size_t n = mVCKeyFrame.size();
    // A lone key has no neighbour to measure against and keeps its tangents, which is why SetKey
    // saves them for undo.
    if (n < 2)
        return;
    for (size_t i = 0; i < n; ++i) {
        KeyFrame_cls& key = mVCKeyFrame[i];
        if (key.mType != KeyFrame_cls::INTERP_HERMITE_AUTO && key.mType != KeyFrame_cls::INTERP_HERMITE_SEMIAUTO)
            continue;
        // An inner key gets the slope from its predecessor to its successor, an end key the slope
        // to its one neighbour. With values 0, 2 and 3 at times 0, 0.5 and 1, the tangents are 4,
        // 3 and 2.
        const KeyFrame_cls& a = mVCKeyFrame[i == 0 ? 0 : i - 1];
        const KeyFrame_cls& b = mVCKeyFrame[i + 1 < n ? i + 1 : i];
        const double dt = b.mTime - a.mTime;
        for (unsigned int k = 0; k < mDimension; ++k) {
            key.mpD1[k] = Slope(a.mpValue[k], b.mpValue[k], dt);
            // A HERMITE_SEMIAUTO key's mpD2 holds the scale read by CalcInterpolateHermite, so it
            // must survive this pass.
            if (key.mType == KeyFrame_cls::INTERP_HERMITE_AUTO)
                key.mpD2[k] = key.mpD1[k];
        }
    }
}

// The slave is sorted too, because paired edits address both partners' keys by the same index.
void Parameters_cls::SortKey()
{
    if (mpCSlave != nullptr && mpCSlave != this)
        mpCSlave->SortKey();
    // Stability matters: a key appended at the end lands behind others of the same time, and
    // SetKey computes its undo index on that basis.
    std::stable_sort(mVCKeyFrame.begin(), mVCKeyFrame.end(),
                     [](const KeyFrame_cls& a, const KeyFrame_cls& b) { return a.mTime < b.mTime; });
}

// out must have room for mDimension values. Swapping i and j gives the same slope, as both
// differences change sign; equal or invalid indices give zeros.
void Parameters_cls::CalcVelocity(int i, int j, double* out) const
{
    const int n = static_cast<int>(mVCKeyFrame.size());
    if (i == j || i < 0 || j < 0 || i >= n || j >= n) {
        std::fill(out, out + mDimension, 0.0);
        return;
    }
    const KeyFrame_cls& a = mVCKeyFrame[static_cast<size_t>(i)];
    const KeyFrame_cls& b = mVCKeyFrame[static_cast<size_t>(j)];
    for (unsigned int k = 0; k < mDimension; ++k)
        out[k] = Slope(a.mpValue[k], b.mpValue[k], b.mTime - a.mTime);
}

// Fills key with what the curve has at t, namely value, tangent and type, without inserting it.
// Evaluating the curve overwrites mpCurrentValue, so pending values there must be saved before the
// call.
void Parameters_cls::SetKeyToValueAt(KeyFrame_cls* key, double t)
{
    if (key->GetDimension() != mDimension)
        *key = KeyFrame_cls(mDimension);
    const int n = static_cast<int>(mVCKeyFrame.size());
    std::vector<double> zeros(mDimension, 0.0);
    if (n == 0) {
        key->Set(t, KeyFrame_cls::INTERP_LINEAR, zeros.data(), nullptr, nullptr, false);
        return;
    }
    const double h = msResolution / 2.0;
    const int k = KeyAt(t, h);
    int prev = 0;
    int next = n - 1;
    // On an existing key the tangent is measured across its two neighbours, as AdjustAutoControl
    // does; between keys it spans the surrounding pair. Outside the curve both indices meet on the
    // end key and the tangent stays zero.
    if (k >= 0) {
        prev = k > 0 ? k - 1 : 0;
        next = k + 1 < n ? k + 1 : n - 1;
    } else {
        for (int j = 0; j < n; ++j) {
            if (mVCKeyFrame[j].mTime < t)
                prev = j;
        }
        for (int j = 0; j < n; ++j) {
            if (mVCKeyFrame[j].mTime > t) {
                next = j;
                break;
            }
        }
    }
    std::vector<double> d1(mDimension, 0.0);
    if (prev != next)
        CalcVelocity(prev, next, d1.data());

    // The type comes from the key at t, before the curve from the first key, and otherwise from
    // the last key at or before t, so a new key continues the interpolation it splits.
    unsigned int type = 0;
    if (k >= 0) {
        type = mVCKeyFrame[k].mType;
    } else if (t + h < mVCKeyFrame[0].mTime) {
        type = mVCKeyFrame[0].mType;
    } else {
        for (int j = 0; j < n; ++j) {
            if (mVCKeyFrame[j].mTime <= t + h)
                type = mVCKeyFrame[j].mType;
        }
    }
    const double* values = GetPInterpolatedValue(t, 0.0);
    key->Set(t, type, values, d1.data(), nullptr, false);
}

// ---------------------------------------------------------------------------
// key queries

int Parameters_cls::KeyAt(double t, double h) const
{
    // The window is half open: a key at t - h matches, one at t + h does not, so adjoining windows
    // share no key. The first match wins.
    for (size_t i = 0; i < mVCKeyFrame.size(); ++i) {
        const double time = mVCKeyFrame[i].mTime;
        if (t - h <= time && time < t + h)
            return static_cast<int>(i);
    }
    return -1;
}

bool Parameters_cls::IsKeyFrame(double t, double tolerance) const
{
    return KeyAt(t, Tolerance(tolerance) / 2.0) >= 0;
}

// Returns the key at t or, with nearest set, the one whose interval contains t, which need not be
// the closest. With keys at 0, 0.5 and 1 and a tolerance of 0.01, t 0.4 gives index 0. Without
// nearest, a miss is -1.
int Parameters_cls::GetKeyFrameIndexFromDouble(double t, double tolerance, bool nearest) const
{
    const int n = static_cast<int>(mVCKeyFrame.size());
    if (n == 0)
        return -1;
    const double h = Tolerance(tolerance) / 2.0;
    const int k = KeyAt(t, h);
    if (k >= 0 || !nearest)
        return k;
    if (mVCKeyFrame[0].mTime > t + h)
        return 0;
    int last = 0;
    for (int j = 0; j < n; ++j) {
        if (mVCKeyFrame[j].mTime <= t + h)
            last = j;
    }
    return last;
}

int Parameters_cls::GetKeyFrameIndexToInsert(double t, double tolerance) const
{
    const double h = Tolerance(tolerance) / 2.0;
    int count = 0;
    for (const KeyFrame_cls& key : mVCKeyFrame) {
        if (key.mTime <= t + h)
            ++count;
    }
    return count;
}

// The tolerance is used as given, so 0 matches nothing and callers here resolve the default first.
// The window excludes both its ends and the last match wins, unlike in KeyAt.
int Parameters_cls::CheckOverWrite(double t, double tolerance) const
{
    int found = -1;
    for (size_t i = 0; i < mVCKeyFrame.size(); ++i) {
        if (std::fabs(t - mVCKeyFrame[i].mTime) < tolerance / 2.0)
            found = static_cast<int>(i);
    }
    return found;
}

bool Parameters_cls::HoldsKey(const KeyFrame_cls& key, double tolerance) const
{
    if (key.GetDimension() != mDimension || !std::isfinite(key.mTime))
        return false;
    const int g = CheckOverWrite(key.mTime, Tolerance(tolerance));
    if (g < 0)
        return false;
    const KeyFrame_cls& held = mVCKeyFrame[static_cast<size_t>(g)];
    if (held.mTime != key.mTime || held.mType != key.mType)
        return false;
    if (!std::equal(key.mpValue, key.mpValue + mDimension, held.mpValue))
        return false;
    // With a neighbour, the tangents of HERMITE (AUTO) and (SEMIAUTO) keys
    // are derived again after every edit; other keys keep the tangents they
    // are given. The second array is read only as the scale of a HERMITE
    // (SEMIAUTO) key.
    const bool derived = mVCKeyFrame.size() >= 2 && (key.mType == KeyFrame_cls::INTERP_HERMITE_AUTO ||
                                                     key.mType == KeyFrame_cls::INTERP_HERMITE_SEMIAUTO);
    if (!derived && !std::equal(key.mpD1, key.mpD1 + mDimension, held.mpD1))
        return false;
    return key.mType != KeyFrame_cls::INTERP_HERMITE_SEMIAUTO || mDimension == 0 || key.mpD2[0] == held.mpD2[0];
}

// Keys within half a tolerance of t are skipped, so repeated calls advance from key to key. Past
// the last key, that key's own time is returned.
double Parameters_cls::GetNextKeyPosDoubleIndex(double t, double tolerance) const
{
    if (mVCKeyFrame.empty())
        return t; // nowhere to go
    const double h = Tolerance(tolerance) / 2.0;
    for (const KeyFrame_cls& key : mVCKeyFrame) {
        if (key.mTime > t + h)
            return key.mTime;
    }
    return mVCKeyFrame.back().mTime;
}

double Parameters_cls::GetPrevKeyPosDoubleIndex(double t, double tolerance) const
{
    const double h = Tolerance(tolerance) / 2.0;
    double found = 0.0;
    for (const KeyFrame_cls& key : mVCKeyFrame) {
        if (key.mTime < t - h)
            found = key.mTime;
    }
    return found;
}

// On a key, direction is added to its index and clamped to the list. Between keys, -1 gives the
// last key before t and 1 the first after it, each stopping at the end key; other directions give
// 0. An empty list gives -1.
int Parameters_cls::GetAdjacentKey(double t, int direction) const
{
    const int n = static_cast<int>(mVCKeyFrame.size());
    if (n == 0)
        return -1;
    const int k = KeyAt(t, msResolution / 2.0);
    if (k >= 0)
        return std::clamp(k + direction, 0, n - 1);
    if (direction == -1) {
        int found = 0;
        for (int j = 0; j < n; ++j) {
            if (mVCKeyFrame[j].mTime < t)
                found = j;
        }
        return found;
    }
    if (direction == 1) {
        for (int j = 0; j < n; ++j) {
            if (mVCKeyFrame[j].mTime > t)
                return j;
        }
        return n - 1;
    }
    return 0;
}

unsigned int Parameters_cls::GetInterpTypeFromDouble(double t) const
{
    const size_t n = mVCKeyFrame.size();
    if (n == 0)
        return 0;
    const double h = msResolution / 2.0;
    const int k = KeyAt(t, h);
    if (k >= 0)
        return mVCKeyFrame[static_cast<size_t>(k)].mType;
    for (size_t j = 0; j < n; ++j) {
        if (mVCKeyFrame[j].mTime > t + h)
            return mVCKeyFrame[j == 0 ? 0 : j - 1].mType;
    }
    return mVCKeyFrame.back().mType;
}

int Parameters_cls::OnWhichKeyFrame(double t, double tolerance)
{
    const double tol = Tolerance(tolerance);
    int found = -1;
    for (size_t i = 0; i < mVCKeyFrame.size(); ++i) {
        if (mVCKeyFrame[i].Select(t, tol, true))
            found = static_cast<int>(i);
    }
    return found;
}

int Parameters_cls::GetSelectedKeyNum() const
{
    return static_cast<int>(std::count_if(mVCKeyFrame.begin(), mVCKeyFrame.end(),
                                          [](const KeyFrame_cls& k) { return k.mbSelected; }));
}

int Parameters_cls::GetSelectedKeyIndex() const
{
    for (size_t i = 0; i < mVCKeyFrame.size(); ++i) {
        if (mVCKeyFrame[i].mbSelected)
            return static_cast<int>(i);
    }
    return -1;
}

double Parameters_cls::GetKeyFrameDoubleIndex(unsigned int i) const
{
    return i < mVCKeyFrame.size() ? mVCKeyFrame[i].mTime : -1.0;
}

// Leads straight into the key, so writes skip the undo list and AdjustAutoControl, and edits that
// add, remove or sort keys can make the pointer stale. An index past the end gives null.
double* Parameters_cls::GetPKeyFrameValue(unsigned int i)
{
    return i < mVCKeyFrame.size() ? mVCKeyFrame[i].mpValue : nullptr;
}

double* Parameters_cls::GetPKeyFrameValueD1(unsigned int i)
{
    return i < mVCKeyFrame.size() ? mVCKeyFrame[i].mpD1 : nullptr;
}

double* Parameters_cls::GetPKeyFrameValueD2(unsigned int i)
{
    return i < mVCKeyFrame.size() ? mVCKeyFrame[i].mpD2 : nullptr;
}

void Parameters_cls::SetSnippingTag(std::vector<bool>& tags, int n) const
{
    for (const KeyFrame_cls& key : mVCKeyFrame) {
        // The 0.1 lifts products that fall just short of a whole number: 0.29 * 100 is slightly
        // below 29 in doubles and would be cut to 28.
        const double slot = std::trunc(key.mTime * n + 0.1);
        // Keys read from text may lie outside the scene.
        if (slot >= 0.0 && slot < static_cast<double>(tags.size()))
            tags[static_cast<size_t>(slot)] = true;
    }
}

// ---------------------------------------------------------------------------
// raw edits

void Parameters_cls::ExecCommandInitSet(const double* values)
{
    // values is read after the keys are cleared, so it must not point into one of them. It may be
    // mpCurrentValue, which the clearing leaves intact.
    mVCKeyFrame.clear();
    KeyFrame_cls key(mDimension);
    std::vector<double> zeros(mDimension, 0.0);
    key.Set(0.0, KeyFrame_cls::INTERP_HERMITE_AUTO, values ? values : zeros.data(), nullptr, nullptr, false);
    mVCKeyFrame.push_back(std::move(key));
    CopyValuesToCurrent(values);
}

void Parameters_cls::ExecCommandSetKey(const KeyFrame_cls& key)
{
    if (key.GetDimension() != mDimension)
        return;
    mVCKeyFrame.push_back(key);
    SortKey();
    AdjustAutoControl();
}

void Parameters_cls::ExecCommandSetKey(double t, const double* values, unsigned int type, const double* d1,
                                       const double* d2)
{
    KeyFrame_cls key(mDimension);
    std::vector<double> zeros(mDimension, 0.0);
    key.Set(t, type, values ? values : zeros.data(), d1, d2, false);
    mVCKeyFrame.push_back(std::move(key));
    SortKey();
    AdjustAutoControl();
}

void Parameters_cls::ExecCommandOvwtKey(unsigned int i, const KeyFrame_cls& key)
{
    if (i >= mVCKeyFrame.size() || key.GetDimension() != mDimension)
        return;
    // The new key may bring another time, so the list is sorted again although its length is
    // unchanged; index i may name a different key afterwards.
    mVCKeyFrame[i].CopyWithoutConstruct(key);
    SortKey();
    AdjustAutoControl();
}

void Parameters_cls::ExecCommandDeleteKey(int i)
{
    if (i < 0 || static_cast<size_t>(i) >= mVCKeyFrame.size())
        return;
    mVCKeyFrame.erase(mVCKeyFrame.begin() + i);
    AdjustAutoControl();
}

void Parameters_cls::ExecCommandMoveKey(double from, double to, double tolerance)
{
    const int k = KeyAt(from, Tolerance(tolerance) / 2.0);
    if (k < 0)
        return;
    mVCKeyFrame[static_cast<size_t>(k)].mTime = to;
    SortKey();
    AdjustAutoControl();
}

void Parameters_cls::ExecCommandSetKeyType(unsigned int i, unsigned int type)
{
    if (i >= mVCKeyFrame.size())
        return;
    mVCKeyFrame[i].mType = type;
    AdjustAutoControl();
}

// Belongs after the raw edit that disturbed the tangents. AdjustAutoControl is not run here, since
// it would replace the restored values of automatic keys.
void Parameters_cls::RestoreTangents(unsigned int i, const KeyFrame_cls& key)
{
    if (i >= mVCKeyFrame.size() || key.GetDimension() != mDimension)
        return;
    std::copy(key.mpD1, key.mpD1 + mDimension, mVCKeyFrame[i].mpD1);
    std::copy(key.mpD2, key.mpD2 + mDimension, mVCKeyFrame[i].mpD2);
}

void Parameters_cls::ExecCommandSetKeyTypeMulti(unsigned int count, const unsigned int* indices,
                                                const unsigned int* types)
{
    for (unsigned int k = 0; k < count; ++k) {
        if (indices[k] < mVCKeyFrame.size())
            mVCKeyFrame[indices[k]].mType = types[k];
    }
    AdjustAutoControl();
}

void Parameters_cls::ExecCommandTimeDependent(bool on)
{
    mCTimeDepend.mValue = on;
}

// ---------------------------------------------------------------------------
// undoable edits

void Parameters_cls::SetKey(const KeyFrame_cls& key, const KeyFrame_cls& slaveKey, double tolerance)
{
    if (key.GetDimension() != mDimension || !std::isfinite(key.mTime))
        return;
    PartnerBlock block(this);
    if (mpCSlave != nullptr) {
        // A slaveKey without dimensions means that none was supplied; the slave then gets a key at
        // the same time with its own curve's value, so both partners gain one.
        if (slaveKey.GetDimension() > 0)
            mpCSlave->SetKey(slaveKey, slaveKey, tolerance);
        else
            mpCSlave->InsertKey(key.mTime, nullptr);
    }
    const int g = CheckOverWrite(key.mTime, Tolerance(tolerance));
    CommandItem_cls* doCommand = nullptr;
    CommandItem_cls* undoCommand = nullptr;
    if (g >= 0) {
        // The overwritten key may change places when its time changes; the
        // undo command finds it where the sort puts it.
        size_t sorted = 0;
        // With keys at 0.30 and 0.31, tolerance 0.1 and a new time of 0.28, g is 1, but the
        // changed key sorts to index 0, which is where undo must look.
        for (size_t j = 0; j < mVCKeyFrame.size(); ++j) {
            if (static_cast<int>(j) == g)
                continue;
            const double time = mVCKeyFrame[j].mTime;
            if (time < key.mTime || (time == key.mTime && static_cast<int>(j) < g))
                ++sorted;
        }
        doCommand = new ComParamOvwtKeyC_cls(this, static_cast<unsigned int>(g), key);
        undoCommand = new ComParamOvwtKeyC_cls(this, static_cast<unsigned int>(sorted), mVCKeyFrame[g]);
    } else {
        // A new key goes behind every key of the same or an earlier time.
        unsigned int index = 0;
        for (const KeyFrame_cls& existing : mVCKeyFrame) {
            if (existing.mTime <= key.mTime)
                ++index;
        }
        doCommand = new ComParamSetKeyC_cls(this, key);
        // A lone key's tangents are not derived from neighbours: the undo
        // gives them back as they were.
        undoCommand = new ComParamDelKey_cls(this, index, mVCKeyFrame.size() == 1 ? &mVCKeyFrame[0] : nullptr);
    }
    // Both commands are complete before anything runs, because the undo side is built from keys
    // that ExecCurrent is about to change. They are handed to the list and not deleted here.
    GCUndoList.SetNewCommand(doCommand, undoCommand);
    GCUndoList.ExecCurrent();
}

// Null values keep the curve's own value at t. Otherwise values must not be mpCurrentValue,
// because SetKeyToValueAt overwrites that buffer before values is read.
void Parameters_cls::InsertKey(double t, const double* values)
{
    if (!std::isfinite(t))
        return;
    KeyFrame_cls key(mDimension);
    SetKeyToValueAt(&key, t);
    if (values != nullptr)
        key.SetValue(values);
    KeepOverwrittenKeyData(&key, t);
    SetKey(key, KeyFrame_cls(), 0.0);
}

// When a key is about to replace one at the same time, the selection is kept, and so is the data
// that AdjustAutoControl does not derive: the scale of a HERMITE_SEMIAUTO key and both arrays of a
// HERMITE key. The search window is the one SetKey uses for tolerance 0, so both find the same
// key.
void Parameters_cls::KeepOverwrittenKeyData(KeyFrame_cls* key, double t) const
{
    const int existing = CheckOverWrite(t, msResolution);
    if (existing < 0 || key->GetDimension() != mDimension)
        return;
    const KeyFrame_cls& old = mVCKeyFrame[static_cast<size_t>(existing)];
    key->mbSelected = old.mbSelected;
    if (key->mType == old.mType && key->mType == KeyFrame_cls::INTERP_HERMITE_SEMIAUTO)
        std::copy(old.mpD2, old.mpD2 + mDimension, key->mpD2);
    if (key->mType == old.mType && key->mType == KeyFrame_cls::INTERP_HERMITE) {
        std::copy(old.mpD1, old.mpD1 + mDimension, key->mpD1);
        std::copy(old.mpD2, old.mpD2 + mDimension, key->mpD2);
    }
}

bool Parameters_cls::SetKeyIfChanged(double t, bool force)
{
    // -1 asks for the current time. A parameter that does not depend on time is read from its
    // first key, so its edits go to time 0.
    if (t == -1.0)
        t = msCurrentDoubleIndex;
    if (!mCTimeDepend.mValue)
        t = 0.0;
    // mpCurrentValue arrives holding the edited values; they are saved first because evaluating
    // the curve writes to the same buffer.
    std::vector<double> saved(mpCurrentValue, mpCurrentValue + mDimension);
    const double* curve = GetPInterpolatedValue(t, 0.0);
    bool changed = false;
    for (unsigned int k = 0; k < mDimension; ++k) {
        // A value that is not a finite number never becomes part of a key.
        if (!std::isfinite(saved[k]))
            saved[k] = curve[k];
        if (saved[k] != curve[k])
            changed = true;
    }
    if (!changed && !force)
        return false;
    InsertKey(t, saved.data());
    // InsertKey may have left the previous curve's value in the buffer, so it is evaluated again
    // to show the new key.
    GetPInterpolatedValue(t, 0.0);
    return true;
}

bool Parameters_cls::DeleteKey(double t, double tolerance)
{
    PartnerBlock block(this);
    if (mpCSlave != nullptr)
        mpCSlave->DeleteKey(t, 0.0);
    const size_t n = mVCKeyFrame.size();
    if (n == 0)
        return false;
    if (n == 1) {
        // The last key is never removed: it moves to time 0. The move is
        // recorded, so that undo gives the key its time back.
        const double old = mVCKeyFrame[0].mTime;
        if (old != 0.0) {
            GCUndoList.SetNewCommand(new ComParamMoveKey_cls(this, old, 0.0, msResolution),
                                     new ComParamMoveKey_cls(this, 0.0, old, msResolution));
            GCUndoList.ExecCurrent();
        }
        // Reporting false lets DeleteSelectedKey step past the remaining key instead of trying the
        // same index again without end.
        return false;
    }
    const int k = KeyAt(t, Tolerance(tolerance) / 2.0);
    if (k < 0)
        return false;
    const KeyFrame_cls& key = mVCKeyFrame[static_cast<size_t>(k)];
    // The undo command puts the key back at its own time.
    CommandItem_cls* undoCommand =
        new ComParamSetKey_cls(this, key.mTime, key.mType, key.mpValue, key.mpD1, key.mpD2);
    GCUndoList.SetNewCommand(new ComParamDelKey_cls(this, static_cast<unsigned int>(k)), undoCommand);
    GCUndoList.ExecCurrent();
    return true;
}

bool Parameters_cls::DeleteSelectedKey()
{
    // The block makes the deletions one undo step. DeleteKey does not remove a last key, so a
    // selection of all keys still leaves one.
    GCUndoList.OpenBlock();
    bool deleted = false;
    size_t i = 0;
    while (i < mVCKeyFrame.size()) {
        if (mVCKeyFrame[i].mbSelected && DeleteKey(mVCKeyFrame[i].mTime, 0.0)) {
            deleted = true;
            continue; // the same index holds the next key now
        }
        ++i;
    }
    GCUndoList.CloseBlock();
    return deleted;
}

int Parameters_cls::MoveKey(int i, double dt, unsigned int frames, bool nested)
{
    // The result is a set of bits: 0 for no change, 1 for a move, 3 for a move that merged with
    // another key, where bit 2 tells the caller that the list is one key shorter.
    if (i < 0 || static_cast<size_t>(i) >= mVCKeyFrame.size())
        return 0;
    const double n = frames != 0 ? static_cast<double>(frames) : static_cast<double>(msFrameNumber);
    const double tol = frames != 0 ? 1.0 / frames : msResolution;
    const double old = mVCKeyFrame[static_cast<size_t>(i)].mTime;
    double m = 0.0;
    if (n > 0.0) {
        // Same rounding as Quantize, then limited to the scene. With old 0.5, dt 0.13 and 10
        // frames the steps are 12.6, 12, 13 and 6, giving 0.6.
        m = std::trunc((std::trunc(2.0 * (old + dt) * n) + 1.0) / 2.0) / n;
        m = std::clamp(m, 0.0, 1.0);
    }
    if (!std::isfinite(m) || m == old)
        return 0;
    int r = -1;
    for (size_t j = 0; j < mVCKeyFrame.size(); ++j) {
        if (static_cast<int>(j) != i && std::fabs(mVCKeyFrame[j].mTime - m) < tol / 2.0)
            r = static_cast<int>(j);
    }
    if (!nested)
        GCUndoList.OpenBlock();
    // The slave moves its key of the same index before this list changes; nested is true because
    // the block is already open.
    if (mpCSlave != nullptr)
        mpCSlave->MoveKey(i, dt, frames, true);

    int result = 1;
    if (r < 0) {
        GCUndoList.SetNewCommand(new ComParamMoveKey_cls(this, old, m, tol),
                                 new ComParamMoveKey_cls(this, m, old, tol));
        GCUndoList.ExecCurrent();
    } else {
        const KeyFrame_cls& moving = mVCKeyFrame[static_cast<size_t>(i)];
        KeyFrame_cls merged(moving);
        // Taking r's exact time keeps the order when r is overwritten, so index i still names the
        // moving key when the second command deletes it.
        merged.mTime = mVCKeyFrame[static_cast<size_t>(r)].mTime;
        GCUndoList.SetNewCommand(new ComParamOvwtKeyC_cls(this, static_cast<unsigned int>(r), merged),
                                 new ComParamOvwtKeyC_cls(this, static_cast<unsigned int>(r),
                                                          mVCKeyFrame[static_cast<size_t>(r)]));
        GCUndoList.PushNewCommand(
            new ComParamDelKey_cls(this, static_cast<unsigned int>(i)),
            new ComParamSetKey_cls(this, old, moving.mType, moving.mpValue, moving.mpD1, moving.mpD2));
        ExecAllPending();
        if (!nested) {
            // Deleting a key in front of r shifts it down by one: i 1 and r 3 leave the survivor
            // at 2.
            const int survivor = i < r ? r - 1 : r;
            if (static_cast<size_t>(survivor) < mVCKeyFrame.size())
                mVCKeyFrame[static_cast<size_t>(survivor)].mbSelected = true;
        }
        result = 3;
    }
    if (!nested)
        GCUndoList.CloseBlock();
    return result;
}

bool Parameters_cls::MoveTimeSelectedKey(double dt)
{
    if (!(std::fabs(dt) >= msResolution / 2.0) || mVCKeyFrame.empty())
        return false;
    GCUndoList.OpenBlock();
    bool moved = false;
    // Keys moving left are taken from the front, keys moving right from the back, so each enters
    // space its neighbour has already left. With 0.1 and 0.2 selected and dt 0.1, starting at the
    // front would merge the first key into the second.
    if (dt < 0.0) {
        size_t i = 0;
        while (i < mVCKeyFrame.size()) {
            if (mVCKeyFrame[i].mbSelected) {
                const int flags = MoveKey(static_cast<int>(i), dt, 0, false);
                if (flags != 0)
                    moved = true;
                if (flags & 2)
                    continue; // one key fewer: look at this index again
            }
            ++i;
        }
    } else {
        for (size_t i = mVCKeyFrame.size(); i-- > 0;) {
            if (i < mVCKeyFrame.size() && mVCKeyFrame[i].mbSelected && MoveKey(static_cast<int>(i), dt, 0, false) != 0)
                moved = true;
        }
    }
    GCUndoList.CloseBlock();
    return moved;
}

void Parameters_cls::RemapKeys(double factor)
{
    if (!std::isfinite(factor))
        return;
    GCUndoList.OpenBlock();
    // MoveKey takes a shift, and adding (factor - 1) * time turns time into factor * time: factor
    // 0.5 moves 0.8 by -0.4 to 0.4. The walk follows the direction of movement, as in
    // MoveTimeSelectedKey. Stretched keys stop at 1 and merge there, as 0.6 and 0.8 do with factor
    // 2.
    if (factor < 1.0) {
        size_t i = 0;
        while (i < mVCKeyFrame.size()) {
            const double time = mVCKeyFrame[i].mTime;
            if (time != 0.0 && (MoveKey(static_cast<int>(i), (factor - 1.0) * time, 0, false) & 2))
                continue;
            ++i;
        }
    } else {
        for (size_t i = mVCKeyFrame.size(); i-- > 0;) {
            if (i >= mVCKeyFrame.size())
                continue;
            const double time = mVCKeyFrame[i].mTime;
            if (time != 0.0)
                MoveKey(static_cast<int>(i), (factor - 1.0) * time, 0, false);
        }
    }
    GCUndoList.CloseBlock();
}

void Parameters_cls::RemapKeysOnce(double factor, std::vector<const Parameters_cls*>& moved)
{
    auto isMoved = [&moved](const Parameters_cls* p) {
        return std::find(moved.begin(), moved.end(), p) != moved.end();
    };
    // A partner's keys move with the first parameter of its pair (the
    // camera's up vector with its position), never on their own.
    Parameters_cls* first = this;
    // The climb is capped at 8 steps, so a ring of master links cannot hold it forever.
    for (int i = 0; i < 8 && first->mpCMaster != nullptr && first->mpCMaster != this; ++i)
        first = first->mpCMaster;
    if (isMoved(first))
        return;
    first->RemapKeys(factor);
    // The chain of slaves is recorded as well, since MoveKey has already moved their keys. One
    // remap over several parameters has to pass the same moved list throughout, so that none is
    // scaled twice.
    for (const Parameters_cls* p = first; p != nullptr && !isMoved(p); p = p->mpCSlave)
        moved.push_back(p);
}

void Parameters_cls::SetKeyType(unsigned int i, unsigned int type)
{
    PartnerBlock block(this);
    if (mpCSlave != nullptr)
        mpCSlave->SetKeyType(i, type);
    if (i >= mVCKeyFrame.size() || mVCKeyFrame[i].mType == type)
        return;
    // The undo also gives back the tangents, which the new type may have
    // made automatic.
    GCUndoList.SetNewCommand(new ComParamSetKeyType_cls(this, i, type),
                             new ComParamSetKeyType_cls(this, i, mVCKeyFrame[i].mType, &mVCKeyFrame[i]));
    GCUndoList.ExecCurrent();
}

void Parameters_cls::SetKeyTypeMulti(unsigned int type)
{
    PartnerBlock block(this);
    if (mpCSlave != nullptr) {
        // The selection is mirrored as far as both lists reach, so that the slave changes the keys
        // at the same positions.
        const size_t common = std::min(mVCKeyFrame.size(), mpCSlave->mVCKeyFrame.size());
        for (size_t k = 0; k < common; ++k)
            mpCSlave->mVCKeyFrame[k].mbSelected = mVCKeyFrame[k].mbSelected;
        mpCSlave->SetKeyTypeMulti(type);
    }
    std::vector<unsigned int> indices;
    std::vector<unsigned int> oldTypes;
    for (size_t k = 0; k < mVCKeyFrame.size(); ++k) {
        if (mVCKeyFrame[k].mbSelected) {
            indices.push_back(static_cast<unsigned int>(k));
            oldTypes.push_back(mVCKeyFrame[k].mType);
        }
    }
    if (indices.empty())
        return;
    std::vector<unsigned int> newTypes(indices.size(), type);
    // Whole keys are copied, not just their types, because deriving automatic tangents may change
    // stored ones that the undo has to give back.
    std::vector<KeyFrame_cls> oldKeys;
    for (unsigned int index : indices)
        oldKeys.push_back(mVCKeyFrame[index]);
    GCUndoList.SetNewCommand(new ComParamSetKeyTypeMulti_cls(this, indices, newTypes),
                             new ComParamSetKeyTypeMulti_cls(this, indices, oldTypes, &oldKeys));
    GCUndoList.ExecCurrent();
}

void Parameters_cls::InitSet(const double* values)
{
    PartnerBlock block(this);
    // The memento is built from this parameter before ExecCurrent runs, while the old keys are
    // still there.
    GCUndoList.SetNewCommand(new ComParamClearKey_cls(this, values), new ComParamMemento_cls(this));
    GCUndoList.ExecCurrent();
}

// Records two steps, a clear that is given the values now in mpCurrentValue and then the new flag.
// The outer block joins them with the slave's changes, which is why the slave is called with
// nested set.
void Parameters_cls::SetTimeDependent(bool on, bool nested)
{
    if (!nested)
        GCUndoList.OpenBlock();
    if (mpCSlave != nullptr)
        mpCSlave->SetTimeDependent(on, true);
    GCUndoList.SetNewCommand(new ComParamClearKey_cls(this, mpCurrentValue), new ComParamMemento_cls(this));
    ExecAllPending();
    GCUndoList.PushNewCommand(new ComParamSetTimeDependent_cls(this, on),
                              new ComParamSetTimeDependent_cls(this, !on));
    ExecAllPending();
    if (!nested)
        GCUndoList.CloseBlock();
}

void Parameters_cls::CopyParameterFromP(const Parameters_cls* source, bool nested)
{
    if (source == nullptr)
        return;
    if (!nested)
        GCUndoList.OpenBlock();
    if (mpCSlave != nullptr)
        mpCSlave->SetTimeDependent(true, false);
    CommandItem_cls* undoCommand = new ComParamMemento_cls(this);
    CommandItem_cls* doCommand = new ComParamMemento_cls(this, source);
    GCUndoList.SetNewCommand(doCommand, undoCommand);
    GCUndoList.ExecCurrent();
    if (!nested)
        GCUndoList.CloseBlock();
}

// ---------------------------------------------------------------------------
// selection

int Parameters_cls::SelectKeyFrame(double t, double tolerance, bool keepOnMiss, bool exclusive)
{
    const double tol = Tolerance(tolerance);
    int hit = -1;
    bool wasSelected = false;
    for (size_t i = 0; i < mVCKeyFrame.size(); ++i) {
        const bool before = mVCKeyFrame[i].mbSelected;
        if (mVCKeyFrame[i].Select(t, tol, false)) {
            hit = static_cast<int>(i);
            wasSelected = before;
            break;
        }
    }
    if (exclusive) {
        // A hit on a key that was already selected leaves the others as they are, so a selected
        // group stays together; a hit on an unselected key drops the rest. A miss clears the
        // selection unless keepOnMiss is set.
        if (hit >= 0 && !wasSelected) {
            for (size_t i = 0; i < mVCKeyFrame.size(); ++i) {
                if (static_cast<int>(i) != hit)
                    mVCKeyFrame[i].mbSelected = false;
            }
        } else if (hit < 0 && !keepOnMiss) {
            for (KeyFrame_cls& key : mVCKeyFrame)
                key.mbSelected = false;
        }
    }
    return hit;
}

// The bounds may come in either order and both belong to the region. The result tells whether a
// key lay inside, not whether a flag changed.
bool Parameters_cls::SelectKeyFrameRegion(double t0, double t1, bool select)
{
    const double lo = std::min(t0, t1);
    const double hi = std::max(t0, t1);
    bool any = false;
    for (KeyFrame_cls& key : mVCKeyFrame) {
        if (lo <= key.mTime && key.mTime <= hi) {
            key.mbSelected = select;
            any = true;
        }
    }
    return any;
}
