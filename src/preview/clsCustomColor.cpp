/*
 * Evaluates the key-framed colour curves and turns edits made in the dialog into changes of the
 * active curve's keys. The dialog's rows write into the index, colour and density fields held
 * here; SyncFromCache compares them with the curve and either recolours or moves a key, while
 * UpdateCacheColor carries values the other way. Templates, inversion and channel shift rework a
 * whole curve, and ShowNewCurves must follow so that the dialog, colour textures and views catch
 * up: SetColorTemplate calls it itself, the other two leave it to their caller.
 */
#include "preview/clsCustomColor.h"

#include <algorithm>
#include <cmath>

#include "base/clsUndoManager.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColorGUI.h"
#include "preview/clsPreviewProperty.h"
#include "widgets/clsWidgetCommon.h"

namespace {


// Position and colours are fractions of 1, not 0..255. The fourth channel is not kept here;
// SetColorTemplate adds it as 1.
struct TemplateKey {
    double t;
    double r, g, b;
};

// The keys of templates 1 to 10, in position order.
const std::vector<TemplateKey> kTemplates[CustomColor_cls::kTemplateNum] = {
    {},
    {{0, 1, 0, 0}, {1, 1, 1, 0}},
    {{0, 0, 0, 1}, {1, 0, 1, 1}},
    {{0, 0, 1, 0}, {0.5, 1, 1, 0}, {1, 1, 0, 0}},
    {{0, 0, 0, 0}, {1, 1, 1, 1}},
    {{0, 0.5, 0.5, 0.5}, {1, 0.75, 0.75, 0.75}},
    {{0, 0.03, 0, 0.07},
     {0.167, 0.32, 0, 0.77},
     {0.333, 0, 0.31, 0.59},
     {0.5, 0, 0.78, 0},
     {0.666, 0.82, 0.56, 0},
     {0.833, 0.84, 0, 0},
     {1, 0.26, 0, 0}},
    {{0, 1, 0, 0}, {0.25, 0.5, 0, 0.5}, {0.5, 0, 0, 1}, {0.75, 0, 0.5, 0.5}, {1, 0, 1, 0}},
    {{0, 1, 0, 0},
     {0.167, 0.5, 0, 0.5},
     {0.333, 0, 0, 1},
     {0.5, 0, 0.5, 0.5},
     {0.666, 0, 1, 0},
     {0.833, 0.5, 0.5, 0},
     {1, 1, 0, 0}},
    {{0, 0, 0, 0}, {0.594, 0.73, 0, 0}, {0.8097, 1, 0.55, 0.2}, {0.8998, 0.97, 0.94, 0.07}, {1, 0.97, 0.97, 0.83}},
    {{0, 1, 1, 1}, {0.6477, 0.05, 0.02, 0.14}, {1, 0.36, 0.73, 0.76}},
};

// A curve value made into a 0..255 number without overflowing: a project
// may hold any value in a key.
double Held(double v)
{
    // NaN and infinities become 0. The limit of a million leaves room for the later factor of 255:
    // 255 million still fits a 32-bit int.
    return std::isfinite(v) ? std::clamp(v, -1.0e6, 1.0e6) : 0.0;
}

} // namespace

// The order must match kTemplates, as the row chosen in the list is used directly as the template
// number; row 0 pairs with the empty key list.
const wxString CustomColor_cls::msAStrTemplate[kTemplateNum] = {
    wxT("-- select --"), wxT("Red Yellow"),  wxT("Cold Color"),   wxT("Green Red"),
    wxT("Black White"),  wxT("Modelate Gray"), wxT("Optical"),    wxT("SpectrumRBG"),
    wxT("SpectrumRBGR"), wxT("Incandescent"), wxT("Cold Steel")};

CustomColor_cls::CustomColor_cls(wxWindow* parent, Coloring_cls* table)
    : MultiParameters_cls(L"CUSTOMCOLOR_NUM=", L"Color", 4, false), mpCColoring(table), mpParent(parent)
{
    const double initial[4] = {1.0, 0.0, 0.0, 1.0};
    // A new curve starts opaque red. This is set before InitGUI because the dialog's constructor
    // already reads the controller through UpdateValues.
    SetInitParam(initial);
    InitGUI(parent);
}

CustomColor_cls::~CustomColor_cls()
{
    // The dialog refers to this controller; it goes first.
    delete mpCGUI;
    mpCGUI = nullptr;
    mpCDialog = nullptr;
}

void CustomColor_cls::InitGUI(wxWindow* parent)
{
    if (mpCGUI != nullptr)
        return;
    // mpCGUI is still null while the dialog's constructor runs, so nothing called from there may
    // rely on it.
    mpCGUI = new CustomColorGUI_cls(this, parent, mPosition, mSize);
    SetPDialog(mpCGUI);
}

void CustomColor_cls::UpdateItems(bool force)
{
    if (mpCGUI != nullptr)
        mpCGUI->UpdateParamForm(force);
    // Counted up even without a dialog, so that whoever holds an older count gets true from
    // IsRefreshed.
    ++mRefreshCounter;
}

void CustomColor_cls::AddItemPropagate()
{
    if (mpCGUI != nullptr)
        mpCGUI->UpdateValues(false);
}

void CustomColor_cls::RemoveItemPropagate()
{
    if (mpCGUI != nullptr)
        mpCGUI->UpdateValues(false);
}

Parameters_cls* CustomColor_cls::GetPCurve(int curve)
{
    if (mVCParameters.empty())
        return nullptr;
    // The sign is tested before the cast, which would turn -1 into a huge number. With 3 curves, 2
    // gives the last one, while 3 and -1 both give the active one.
    if (curve < 0 || static_cast<unsigned>(curve) >= GetItemNum())
        return GetPActiveItem();
    return &mVCParameters[static_cast<size_t>(curve)];
}

double CustomColor_cls::GetCustomColor(double x, unsigned channel, bool clamp, int curve)
{
    Parameters_cls* p = GetPCurve(curve);
    if (p == nullptr)
        return 0.5;
    // The min keeps the channel within the four values of a key.
    const double v = p->GetPInterpolatedValue(x, kTolerance)[std::min(channel, 3u)];
    return clamp ? std::clamp(v, 0.0, 1.0) : v;
}

std::vector<float> CustomColor_cls::GetV4CustomColor(double x, bool clamp, int curve, float scale)
{
    std::vector<float> out(4, 1.0f);
    // Clamping comes before scaling, so a scale of 2 can still give 2.0. The fourth value stays 1
    // whatever the scale.
    for (unsigned c = 0; c < 3; ++c)
        out[c] = scale * static_cast<float>(GetCustomColor(x, c, clamp, curve));
    return out;
}

wxString CustomColor_cls::GetShortClrMap(int curve, int slot, bool complementMix, float mixFactor,
                                         bool multiplyByLevel, float transmit, const wxString& prefix, bool shift,
                                         bool useLevelMapping, bool darken)
{
    wxString text;
    Parameters_cls* p = GetPCurve(curve);
    if (p == nullptr || mpCColoring == nullptr)
        return text;
    // The map number names the curve as the caller gave it; an index out of
    // range reads the active curve in both places.
    const int map = curve + Coloring_cls::kBuiltInNum;
    for (unsigned k = 0; k < p->GetKeyNumber(); ++k) {
        const float x = std::min(static_cast<float>(p->GetKeyFrameDoubleIndex(k)), 0.998f);
        // Only the map number and the position are passed on, not the key's own colour.
        text += mpCColoring->GetClrMapItem(map, slot, x, complementMix, mixFactor, multiplyByLevel, transmit, prefix,
                                           shift, useLevelMapping, darken, nullptr);
    }
    return text;
}

bool CustomColor_cls::IsKeyPoint()
{
    Parameters_cls* p = GetPActiveItem();
    return p != nullptr && p->GetKeyFrameIndexFromDouble(mCurrentIndex / 255.0, kTolerance, false) >= 0;
}

bool CustomColor_cls::GetDensityFlag(unsigned curve) const
{
    return curve >= mVbDensity.size() || mVbDensity[curve];
}

void CustomColor_cls::UpdateCacheColor()
{
    Parameters_cls* p = GetPActiveItem();
    if (p == nullptr) {
        // Mid grey, in line with the 0.5 that GetCustomColor gives without a curve.
        std::fill(mAEditColor, mAEditColor + 3, 127);
        std::fill(mADispColor, mADispColor + 3, 127);
    } else {
        const double* v = p->GetPInterpolatedValue(mCurrentIndex / 255.0, kTolerance);
        for (int c = 0; c < 3; ++c) {
            const double value = Held(v[c]);
            // The 0.1 makes up for rounding errors: a colour stored as 77/255 may come back as
            // 76.9999 and would be cut to 76. This number is not limited to 0..255: a value of 1.2
            // gives 306 here but 255 in mADispColor.
            mAEditColor[c] = static_cast<int>(255.0 * value + 0.1);
            mADispColor[c] = value < 0.0 ? 0 : (value > 1.0 ? 255 : static_cast<int>(255.0 * value));
        }
    }
    mbDensity = GetDensityFlag(static_cast<unsigned>(std::max(mActiveItem, 0)));
}

// Tells two kinds of edit apart by the index: unchanged since mPrevIndex, the colour under it was
// edited; changed, the key at mPrevIndex is to move to the new index. Hence mPrevIndex must be
// brought up to date whenever a key is selected, as the dialog's UpdateValues does.
void CustomColor_cls::SyncFromCache()
{
    Parameters_cls* p = GetPActiveItem();
    if (p == nullptr)
        return;
    const size_t active = static_cast<size_t>(mActiveItem);
    if (mVbDensity.size() <= active)
        mVbDensity.resize(active + 1, true);
    // Stored before the early returns below, so the density flag is kept even where the index has
    // no key.
    mVbDensity[active] = mbDensity;

    const double value[4] = {mAEditColor[0] / 255.0, mAEditColor[1] / 255.0, mAEditColor[2] / 255.0, 1.0};
    if (mCurrentIndex == mPrevIndex) {
        const double t = mCurrentIndex / 255.0;
        const int k = p->GetKeyFrameIndexFromDouble(t, kTolerance, false);
        if (k < 0)
            return;
        const double* held = p->GetPKeyFrameValue(static_cast<unsigned>(k));
        // Stops when the fields still say what the key holds, so no key is written and no redraw
        // follows.
        if (held[0] == value[0] && held[1] == value[1] && held[2] == value[2])
            return;
        KeyFrame_cls key(4);
        key.Set(t, KeyFrame_cls::INTERP_HERMITE_AUTO, value, nullptr, nullptr, false);
        p->SetKey(key, KeyFrame_cls(), kTolerance);
        if (mpCGUI != nullptr)
            mpCGUI->UpdateValues(true);
    } else {
        const int k = p->GetKeyFrameIndexFromDouble(mPrevIndex / 255.0, kTolerance, false);
        if (k < 0)
            return;
        // MoveKey gets the distance, not the target: from index 51 to 102 it is 51/255 = 0.2.
        p->MoveKey(k, (mCurrentIndex - mPrevIndex) / 255.0, 255, false);
        if (mpCGUI != nullptr) {
            // The slider must be set first, because UpdateCurrentIndex reads mCurrentIndex back
            // from it; otherwise the slider's old position would undo the move in the dialog.
            mpCGUI->SetSliderIndex(mCurrentIndex);
            mpCGUI->UpdateCurrentIndex(true);
        }
    }
    UpdateItems(false);
    PostRebuildIfRGBA();
}

void CustomColor_cls::SetColorTemplate(int n)
{
    if (n <= 0 || n >= kTemplateNum)
        return;
    Parameters_cls* p = GetPActiveItem();
    if (p == nullptr)
        return;
    // The keys go onto a grid of 256 steps so that close template keys stay
    // apart; the scene's own frame count is given back afterwards, as the
    // time line's keys rely on it.
    const int frames = Parameters_cls::msFrameNumber;
    Parameters_cls::SetFrameNumber(256, 0);
    // One block around all the keys, so that a template is undone as one step.
    GCUndoList.OpenBlock();
    const std::vector<TemplateKey>& keys = kTemplates[n];
    for (size_t i = 0; i < keys.size(); ++i) {
        const double v[4] = {keys[i].r, keys[i].g, keys[i].b, 1.0};
        // The first key starts the curve afresh and its position is not read; that works because
        // every template's first key is at 0.
        if (i == 0)
            p->InitSet(v);
        else
            p->InsertKey(keys[i].t, v);
    }
    if (mpCGUI != nullptr)
        mpCGUI->mTemplateChoice = 0;
    GCUndoList.CloseBlock();
    Parameters_cls::SetFrameNumber(frames, 0);

    ShowNewCurves(true);
}

void CustomColor_cls::ShowNewCurves(bool refreshViews)
{
    // The raised counter has the texture-mapped objects make their colour
    // textures again; the dialog's refresh reads the colour under the index
    // anew, so its rows never write an old colour back into a key.
    UpdateItems(true);
    if (mpCGUI != nullptr) {
        mpCGUI->UpdateValues(refreshViews);
    } else {
        // Without a dialog, its UpdateValues cannot refresh the cached colour or post the redraw,
        // so both are done here.
        UpdateCacheColor();
        if (refreshViews)
            PostToMain(WidgetCommon_cls::kIdRefresh);
    }
    if (refreshViews)
        PostRebuildIfRGBA();
}

namespace {

// Undoably replaces the curve by a copy that edit changed (settings and
// time dependence stay the curve's own).
template <class Edit>
bool ReplaceCurve(Parameters_cls* curve, Edit edit)
{
    if (curve == nullptr)
        return false;
    Parameters_cls copy(curve->GetDimension(), curve->mStrName.ToStdWstring());
    copy.CopyFromP(curve);
    // The copy dies at the end of this function, so it must not stay tied to other parameters.
    copy.SetMasterParam(nullptr);
    copy.SetSlaveParam(nullptr);
    edit(copy);
    curve->CopyParameterFromP(&copy, false);
    return true;
}

} // namespace

bool CustomColor_cls::InvertActiveCurve()
{
    return ReplaceCurve(GetPActiveItem(), [](Parameters_cls& copy) {
        for (KeyFrame_cls& key : copy.mVCKeyFrame)
            key.mTime = 1.0 - key.mTime;
        // Mirroring reverses the order of the keys: 0, 0.25, 1 become 1, 0.75, 0. They are sorted
        // first, as the automatic control values are then worked out from the new neighbours.
        copy.SortKey();
        copy.AdjustAutoControl();
    });
}

bool CustomColor_cls::ShiftActiveCurveChannels()
{
    return ReplaceCurve(GetPActiveItem(), [](Parameters_cls& copy) {
        for (KeyFrame_cls& key : copy.mVCKeyFrame) {
            // The control values rotate along with the colours, so each channel's curve keeps its
            // shape and only changes its colour. A key of (1, 0.5, 0) becomes (0.5, 0, 1), and
            // three shifts restore it. Positions stay, so no sorting is needed.
            for (double* a : {key.mpValue, key.mpD1, key.mpD2}) {
                const double red = a[0];
                a[0] = a[1];
                a[1] = a[2];
                a[2] = red;
            }
        }
    });
}

void CustomColor_cls::UpdateColorBar()
{
    if (mpCGUI == nullptr)
        return;
    mpCGUI->RemakeIconList();
    mpCGUI->RefreshBars();
}

void CustomColor_cls::PostToMain(int id) const
{
    if (mpParent != nullptr)
        WidgetCommon_cls::SendMenuEvent(mpParent, id);
}

void CustomColor_cls::PostRebuildIfRGBA() const
{
    if (PreviewProperty_cls::mspCThis != nullptr &&
        PreviewProperty_cls::mspCThis->GetTextureType() == PreviewProperty_cls::TEXTURE_RGBA)
        PostToMain(WidgetCommon_cls::kIdRebuildTextures);
}
