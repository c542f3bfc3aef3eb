// The main window's settings forms show what the program holds after a
// project is opened or parts of one are imported, not what they showed
// before.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include "ProgramFixture.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsImportList.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanelPain.h"
#include "filters/clsLevelAndGamma.h"
#include "harness/GtkRoom.h"
#include "harness/QueuedEvents.h"
#include "base/clsUndoManager.h"
#include "harness/InputWatch.h"
#include "objects/clsPovVelField.h"
#include "animation/clsParameters.h"
#include "boxtree/clsTreeBoxRule.h"
#include "boxtree/clsTreeBoxRuleGUI.h"
#include "primitives/clsPovObject.h"
#include "widgets/clsAtoWXSTextCtrl.h"
#include "widgets/clsAtofTextCtrl.h"
#include "widgets/clsAtoiTextCtrl.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "volume/clsImgSequence.h"
#include "volume/clsImgSequenceGUI.h"
#include "widgets/clsDialogEXKey.h"
#include "widgets/clsDualSlider.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsSliderInt.h"

namespace {

class FrameMainForms : public ProgramTest {
protected:
    // What the form's widgets bound to the variable show, in form order
    // (spins and sliders).
    static std::vector<int> Shown(MultiNumericalInputsPanel_cls* form, const void* variable)
    {
        std::vector<int> values;
        for (int i = 0; i <= form->GetLastVCIndex(); ++i) {
            if (form->Item(i).mpVariable != variable)
                continue;
            wxWindow* control = form->GetPCwxWindow(i);
            if (auto* spin = dynamic_cast<wxSpinCtrl*>(control))
                values.push_back(spin->GetValue());
            else if (auto* slider = dynamic_cast<wxSlider*>(control))
                values.push_back(slider->GetValue());
        }
        return values;
    }
    std::vector<int> DownSizing(FrameMain_cls* frame)
    {
        std::vector<int> values;
        for (uint32_t& value : DF3Sequence_cls::msCDownSizeLayer.mAValue)
            for (int shown : Shown(frame->mpCMNumDownSizing, &value))
                values.push_back(shown);
        return values;
    }
    void SetDownSizing(FrameMain_cls* frame, uint32_t x, uint32_t y, uint32_t z)
    {
        uint32_t* layer = DF3Sequence_cls::msCDownSizeLayer.mAValue;
        layer[0] = x;
        layer[1] = y;
        layer[2] = z;
        frame->mpCMNumDownSizing->UpdateValuesAll(true);
    }
    void SetStep(FrameMain_cls* frame, int step)
    {
        frame->GetTimeCtrl()->mCStep.mValue = step;
        frame->mpCMNumPlayOption->UpdateValuesAll(true);
    }
    // The user presses the left button at one point of the window, glides to
    // another (client coordinates) and lets go; with shift, Shift is held
    // from before the press to after the release, and beforeRelease, when
    // given, is checked while the button is still down.
    static void Drag(wxWindow* window, const wxPoint& from, const wxPoint& to, bool shift = false,
                     const std::function<bool()>& beforeRelease = nullptr)
    {
        ASSERT_TRUE(window->IsShownOnScreen());
        wxWindow* top = wxGetTopLevelParent(window);
        top->Raise();
        EXPECT_TRUE(WaitQueuedHandled(top));
        wxUIActionSimulator sim;
        auto glideTo = [&](const wxPoint& client) {
            const wxPoint at = window->ClientToScreen(client);
            sim.MouseMove(at);
            EXPECT_TRUE(WaitFor([&] { return wxGetMousePosition() == at; }, 10000)) << at.x << "," << at.y;
            EXPECT_TRUE(WaitQueuedHandled(top));
        };
        glideTo(from);
        if (shift)
            EXPECT_TRUE(InputWatch::Modifier(sim, WXK_SHIFT, true));
        sim.MouseDown();
        EXPECT_TRUE(WaitFor([] { return wxGetMouseState().LeftIsDown(); }, 10000));
        EXPECT_TRUE(WaitQueuedHandled(top));
        for (int i = 1; i <= 12; ++i)
            glideTo(wxPoint(from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12));
        if (beforeRelease)
            EXPECT_TRUE(WaitFor(beforeRelease, 5000)) << "while the button is down";
        sim.MouseUp();
        EXPECT_TRUE(WaitFor([] { return !wxGetMouseState().LeftIsDown(); }, 10000));
        if (shift)
            EXPECT_TRUE(InputWatch::Modifier(sim, WXK_SHIFT, false));
        EXPECT_TRUE(WaitQueuedHandled(top));
    }
    // Drags a slider's thumb, from where its value puts it, past the right
    // end of the track.
    static void DragToEnd(wxWindow* control)
    {
        ASSERT_NE(control, nullptr);
        auto* slider = dynamic_cast<wxSlider*>(control);
        ASSERT_NE(slider, nullptr);
        const wxSize size = slider->GetClientSize();
        const double along = static_cast<double>(slider->GetValue() - slider->GetMin()) /
                             std::max(1, slider->GetMax() - slider->GetMin());
        const int x = static_cast<int>(size.x * (0.05 + 0.9 * along));
        Drag(slider, wxPoint(x, size.y / 2), wxPoint(size.x + 20, size.y / 2));
    }
};

} // namespace

TEST_F(FrameMainForms, AnOpenedProjectShowsItsDownSizingAndAnImportItsStep)
{
    FrameMain_cls* frame = Start();
    ASSERT_NE(frame->mpCMNumDownSizing, nullptr);
    ASSERT_NE(frame->mpCMNumPlayOption, nullptr);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_NE(time, nullptr);
    const std::string project = mDir.file("sized.qvr");
    SetDownSizing(frame, 2, 3, 1);
    SetStep(frame, 3);
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));

    // Back to the defaults, as a fresh scene shows them.
    SetDownSizing(frame, 1, 1, 1);
    SetStep(frame, 1);
    ASSERT_EQ(DownSizing(frame), (std::vector<int>{1, 1, 1}));
    ASSERT_EQ(Shown(frame->mpCMNumPlayOption, &time->mCStep.mValue), (std::vector<int>{1, 1}));

    int files = 0;
    {
        ModalDialogAnswerer user(Choose(project, &files));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_OPEN);
    }
    ASSERT_EQ(files, 1);
    ASSERT_EQ(DF3Sequence_cls::msCDownSizeLayer.mAValue[1], 3u);
    EXPECT_EQ(DownSizing(frame), (std::vector<int>{2, 3, 1}));

    // The camera-path import takes the scene clock: its step shows in
    // "Interval" (slider and spin). The import dialog carries its icon.
    SetStep(frame, 1);
    bool iconShown = false;
    int dialogs = 0;
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            if (++dialogs == 1) {
                iconShown = !dialog.GetIcons().IsEmpty();
                return static_cast<int>(wxID_OK);
            }
            static_cast<wxFileDialog&>(dialog).SetPath(wxString::FromUTF8(project));
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6008);
    }
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(iconShown);
    ASSERT_EQ(time->mCStep.mValue, 3);
    EXPECT_EQ(Shown(frame->mpCMNumPlayOption, &time->mCStep.mValue), (std::vector<int>{3, 3}));

    // Without the icon file the import still opens, only without an icon.
    std::filesystem::remove(mDir.file("ICONS/Import.png"));
    mpMain->mCImportList.mpCGUI->Destroy();
    ASSERT_TRUE(WaitFor([this] { return mpMain->mCImportList.mpCGUI == nullptr; }, 3000));
    dialogs = 0;
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            ++dialogs;
            iconShown = !dialog.GetIcons().IsEmpty();
            return static_cast<int>(wxID_CANCEL);
        });
        Menu(frame, 6009);
    }
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(iconShown);
}

namespace {

// One slider of a form as the user meets it: the value range its thumb can
// reach, one step, and the value it shows beside the value of its variable
// (both values of a dual slider).
struct SliderSeen {
    std::string where;
    std::string label;
    int type = 0;
    double lo = 0, hi = 0, step = 1;
    int count = 1;
    double held[2] = {0, 0};
    double shown[2] = {0, 0};
};

// Every form in the window and below it, but not in the dialogs it owns.
void CollectForms(wxWindow* window, std::vector<MultiNumericalInputsBase_cls*>& forms)
{
    if (auto* form = dynamic_cast<MultiNumericalInputsBase_cls*>(window))
        forms.push_back(form);
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            CollectForms(child, forms);
}

// The value range each slider row is meant to cover, by the window (or the
// chain item's kind) and the row.
struct SliderRange {
    const char* where;
    const char* label;
    double lo, hi;
};
const SliderRange kSliderRanges[] = {
    {"Volume", "Emission Factor", 0, 2},
    {"Volume", "Absorption Factor", 0, 2},
    {"Volume", "Complement", 0, 1},
    {"Volume", "Scattering Factor", 0, 2},
    {"Isosurface", "Critical Value", 0, 1},
    {"Cross-section", "Emboss", -4, 4},
    {"Cross-section", "Clip low value", 0, 1},
    {"Three-view", "layer X", 0, 100},
    {"Three-view", "layer Y", 0, 100},
    {"Three-view", "layer Z", 0, 100},
    {"Three-view", "offset X", 0, 1},
    {"Three-view", "offset Y", 0, 1},
    {"Three-view", "offset Z", 0, 1},
    {"Three-view", "Emboss", -4, 4},
    {"Three-view", "ClipBy Val.", 0, 1},
    {"Fog", "Emission Factor", 0, 1},
    {"Fog", "Absorption Factor", 0, 1},
    {"Fog", "Scattering Factor", 0, 1},
    {"Fog", "Distance Factor", 0, 20},
    {"Fog", "Fog Offset", -10, 10},
    {"Fog", "Scale Height", 0, 2},
    {"Diff Object", "Shape Param", 0, 2},
    {"Primitive", "Shape Param", 0, 2},
    {"Level and Gamma", "IN", 0, 1},
    {"Level and Gamma", "OUT", 0, 1},
    {"Stream Line", "Point Dens.", 0, 100},
    {"Stream Line advanced", "Stream Length", 0, 800},
    {"Stream Line advanced", "integration step", 0, 0.03},
    {"Stream Line advanced", "color step", 0, 200},
    {"Velocity Field", "Length", 0, 2},
    {"Velocity Field advanced", "Arrow Width", 0, 5},
    {"Velocity Field advanced", "Arrow Head Size", 0, 4},
    {"Pov-Ray Rendering Configure", "recursion_limit", 1, 20},
    {"Pov-Ray Rendering Configure", "ray count", 35, 3200},
    {"Pov-Ray Rendering Configure", "error bound", 0.01, 2},
    {"Pov-Ray Rendering Configure", "minimum_reuse", 0.001, 0.03},
    {"Pov-Ray Rendering Configure", "nearest_count", 3, 20},
    {"Pov-Ray Rendering Configure", "photon (x1000)", 2, 2500},
    {"Pov-Ray Rendering Configure", "max_trace_level", 2, 10},
    {"Pov-Ray Rendering Configure", "scale", 0, 0.5},
    {"Pov-Ray Rendering Configure", "Quality", 0, 5},
    {"Pov-Ray Rendering Configure", "distance", 0, 10},
    {"Pov-Ray Rendering Configure", "StarCount(x100)", 10, 100},
    {"Advanced PovRay setting", "AA Threshold", 0, 0.59},
    {"main", "Alpha", 0, 128},
    {"main", "Interval", 1, 30},
    {"main", "Wait(ms)", 25, 1000},
    {"Preview Property", "Luminance Factor", 0.01, 1},
    {"Preview Property", "Absorption Factor", 0, 100},
    {"Preview Property", "Complement", 0, 100},
    {"Preview Property", "Shade Factor", 0.0001, 0.03},
    {"Light Source Configure", "Fade Distance", 0.02, 1},
    {"Light Source Configure", "Spot Angle", 10, 70},
    {"Light Source Configure", "Beam Radius", 0.1, 5},
    {"Tree Configure", "rounded corner", 0, 0.49},
    {"Tree Configure", "Critical Factor", 0, 3},
    {"Tree Configure", "Split Box", -6, -2},
    {"View and Camera Configure", "Pitch Angle", -180, 180},
    {"View and Camera Configure", "View Angle", 1, 180},
    {"Preference", "jpeg quality", 2, 100},
    {"Custom Color", "Index", 0, 255},
    {"Custom Color", "R", 0, 255},
    {"Custom Color", "G", 0, 255},
    {"Custom Color", "B", 0, 255},
    {"Texture Property Configure", "Specular", 0, 2},
    {"Texture Property Configure", "Diffuse", 0, 2},
    {"Texture Property Configure", "Ambient", 0, 2},
    {"Texture Property Configure", "Roughness", 0.005, 0.5},
    {"Texture Property Configure", "Alpha", 0, 1},
    {"Texture Property Configure", "degree", 0, 1},
    {"Texture Property Configure", "scale", 0.0001, 2},
    {"Texture Property Configure", "turbulence", 0, 1},
    {"Texture Property Configure", "reflex min", 0, 1},
    {"Texture Property Configure", "reflex max", 0, 1},
    {"Texture Property Configure", "SSS Factor", 0, 2},
    {"Texture Property Configure", "Back Diffuse", 0, 2},
    {"Texture Property Configure", "Fade_Distance", 0, 1},
    {"Texture Property Configure", "IOR", 0, 2.5},
    {"Texture Property Configure", "Dispersion", 0, 2.5},
};

// The sliders of a form, named by their label or else by their row's.
std::vector<SliderSeen> SlidersOf(MultiNumericalInputsBase_cls* form, const std::string& where)
{
    std::vector<SliderSeen> seen;
    for (int i = 0; i <= form->GetLastVCIndex(); ++i) {
        const GeneralPointer_cls& item = form->Item(i);
        if ((item.mType < 7 || item.mType > 9) && item.mType != 16)
            continue;
        if (item.mpCtrl == nullptr || item.mpVariable == nullptr)
            continue;
        SliderSeen s;
        s.where = where;
        wxString label = item.mLabel;
        if (label.empty() && item.mbInRow)
            label = form->Item(item.mRowIndex).mLabel;
        s.label = label.utf8_string();
        s.type = item.mType;
        if (item.mType == 16) {
            auto* dual = dynamic_cast<DualSlider_cls*>(item.mpCtrl);
            if (dual == nullptr)
                continue;
            const double scale = std::max(1, dual->mScale);
            s.lo = dual->mMin / scale;
            s.hi = dual->mMax / scale;
            s.step = 1.0 / scale;
            s.count = 2;
            const auto* pair = static_cast<const double*>(item.mpVariable);
            for (int k = 0; k < 2; ++k) {
                s.held[k] = pair[k];
                s.shown[k] = dual->GetValue(k);
            }
        } else {
            auto* slider = dynamic_cast<SliderInt_cls*>(item.mpCtrl);
            if (slider == nullptr)
                continue;
            int lo = slider->GetMin(), hi = slider->GetMax();
            if (slider->mWrapMin != 0 || slider->mWrapMax != 0) {
                lo = std::max(lo, slider->mWrapMin);
                hi = std::min(hi, slider->mWrapMax);
            }
            int steps = 1;
            if (auto* f = dynamic_cast<SliderFloat_cls*>(slider))
                steps = f->mSteps;
            else if (auto* d = dynamic_cast<SliderDouble_cls*>(slider))
                steps = d->mSteps;
            steps = std::max(1, steps);
            s.lo = static_cast<double>(lo) / steps;
            s.hi = static_cast<double>(hi) / steps;
            s.step = 1.0 / steps;
            s.shown[0] = static_cast<double>(slider->GetValue()) / steps;
            if (item.mType == 7)
                s.held[0] = *static_cast<const int*>(item.mpVariable);
            else if (item.mType == 8)
                s.held[0] = *static_cast<const float*>(item.mpVariable);
            else
                s.held[0] = *static_cast<const double*>(item.mpVariable);
        }
        seen.push_back(s);
    }
    return seen;
}

} // namespace

// Every slider of every form the window builds (the main window's panels,
// one chain item of every kind with its advanced dialog, the render pages
// and the dialogs of the Dialog menu) reaches the values its row is meant
// to cover, and shows the value its field holds.
TEST_F(FrameMainForms, EverySliderReachesItsRowsRangeAndShowsItsFieldsValue)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    std::vector<SliderSeen> seen;
    auto walk = [&seen](MultiNumericalInputsBase_cls* form, const std::string& where) {
        for (const SliderSeen& s : SlidersOf(form, where))
            seen.push_back(s);
    };

    // One item of every kind in slot 1, each with its advanced dialog.
    struct Kind {
        int menu;
        const char* name;
    };
    const Kind kinds[] = {
        {6043, "Volume"},      {6035, "Isosurface"}, {6050, "Cross-section"}, {6064, "Three-view"},
        {6040, "Fog"},         {6054, "Diff Object"}, {6041, "Box Copy"},     {6042, "Clipping"},
        {6047, "FixPosition"}, {6045, "Level and Gamma"}, {6044, "Gauss Blur"}, {6046, "Inverse Diffuse"},
        {6048, "Data Rotate"}, {6049, "Density Curve"}, {6066, "Stream Line"}, {6067, "Velocity Field"},
        {6052, "CenterOfMass"}, {6053, "Morphological Filter"}, {6058, "Primitive"},
    };
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(1);
    std::set<MultiNumericalInputsBase_cls*> chainForms;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const int before = chain->GetItemCount();
        Menu(frame, kind.menu);
        ASSERT_EQ(chain->GetItemCount(), before + 1);
        FilterBase_cls* item = chain->GetPItem(before);
        MultiNumericalInputsPanel_cls* panel = item->GetPForm();
        ASSERT_NE(panel, nullptr);
        chainForms.insert(panel);
        walk(panel, kind.name);
        item->SelectPanel(true, true, true);
        const std::string advanced = std::string(kind.name) + " advanced";
        ModalDialogAnswerer answer([&](wxDialog& dialog) {
            std::vector<MultiNumericalInputsBase_cls*> forms;
            CollectForms(&dialog, forms);
            for (MultiNumericalInputsBase_cls* form : forms)
                walk(form, advanced);
            return static_cast<int>(wxID_CANCEL);
        });
        Menu(frame, 6068);
    }

    // The render dialog and the dialogs of the Dialog menu.
    frame->mpCPovRay->mCWorkingDir.mStrValue = mDir.path();
    {
        ModalDialogAnswerer answer([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
        for (int id : {6069, 6090, 6091, 6092, 6093, 6094, 6095, 6096, 6097})
            Menu(frame, id);
        EXPECT_TRUE(QueuedEventsHandled());
    }
    for (wxWindow* top : wxTopLevelWindows) {
        std::vector<MultiNumericalInputsBase_cls*> forms;
        CollectForms(top, forms);
        // The material dialog's title starts with the name of the item it
        // shows.
        std::string where = top == frame ? std::string("main") : top->GetLabel().utf8_string();
        where = where.substr(where.find(':') == std::string::npos ? 0 : where.find(':') + 1);
        for (MultiNumericalInputsBase_cls* form : forms)
            if (chainForms.count(form) == 0)
                walk(form, where);
    }
    EXPECT_EQ(boxes.count(), 0u);

    std::vector<int> matched(std::size(kSliderRanges), 0);
    for (const SliderSeen& s : seen) {
        SCOPED_TRACE(s.where + ": " + s.label);
        const double eps = 1e-6 * std::max(1.0, std::fabs(s.hi));
        // It reaches a range and shows the value its field holds.
        EXPECT_LT(s.lo, s.hi);
        for (int k = 0; k < s.count; ++k) {
            EXPECT_GE(s.held[k], s.lo - eps) << k;
            EXPECT_LE(s.held[k], s.hi + eps) << k;
            EXPECT_LT(std::fabs(s.shown[k] - s.held[k]), s.step + eps) << k << ": shows " << s.shown[k];
        }
        for (size_t r = 0; r < std::size(kSliderRanges); ++r) {
            const SliderRange& range = kSliderRanges[r];
            if (s.where != range.where || s.label != range.label)
                continue;
            ++matched[r];
            EXPECT_NEAR(s.lo, range.lo, eps);
            EXPECT_NEAR(s.hi, range.hi, eps);
        }
    }
    // The walk has met every row of the table.
    for (size_t r = 0; r < std::size(kSliderRanges); ++r)
        EXPECT_GT(matched[r], 0) << kSliderRanges[r].where << ": " << kSliderRanges[r].label;
}

// Dragged to the end of the track, the velocity arrows' "Length", "Arrow
// Width" and "Arrow Head Size" read 2, 5 and 4, and the level-and-gamma
// "IN" thumb, drawn on its track at 1, goes down to the middle and back up
// to 1.
TEST_F(FrameMainForms, SlidersDraggedToTheirEndReadTheirRowsMaximum)
{
    FrameMain_cls* frame = Start();
    // The user shows slot 1's column.
    frame->mpCFilterPanelPain->SelectSlot(1);
    ASSERT_EQ(frame->mpCDF3SeqCtrl->GetActiveSlot(), 1);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(1);
    Menu(frame, 6045);
    Menu(frame, 6067);
    ASSERT_EQ(chain->GetItemCount(), 2);
    auto* level = dynamic_cast<LevelAndGamma_cls*>(chain->GetPItem(0));
    auto* arrows = dynamic_cast<PovVelField_cls*>(chain->GetPItem(1));
    ASSERT_NE(level, nullptr);
    ASSERT_NE(arrows, nullptr);
    EXPECT_TRUE(WaitLaidOut(frame));

    // "Length": the slider beside its field.
    MultiNumericalInputsPanel_cls* panel = arrows->GetPForm();
    ASSERT_NE(panel, nullptr);
    PovVelFieldData_cls& data = *arrows->GetPCData();
    int lengthSlider = -1;
    for (int i = 0; i <= panel->GetLastVCIndex(); ++i)
        if (panel->Item(i).mType == 8 && panel->Item(i).mpVariable == &data.mCArrowLength.mValue)
            lengthSlider = i;
    ASSERT_GE(lengthSlider, 0);
    DragToEnd(panel->GetPCwxWindow(lengthSlider));
    EXPECT_FLOAT_EQ(data.mCArrowLength.mValue, 2.0f);

    // The advanced dialog's two sliders, then OK.
    arrows->SelectPanel(true, true, true);
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
            EXPECT_NE(form, nullptr);
            if (form == nullptr)
                return static_cast<int>(wxID_CANCEL);
            dialog.Show();
            EXPECT_TRUE(WaitLaidOut(&dialog));
            for (float* value : {&data.mCArrowWidth.mValue, &data.mCArrowHeadSize.mValue})
                for (int i = 0; i <= form->GetLastVCIndex(); ++i)
                    if (form->Item(i).mType == 8 && form->Item(i).mpVariable == value)
                        DragToEnd(form->GetPCwxWindow(i));
            Press(&dialog, wxID_OK);
            return dialog.GetReturnCode();
        });
        Menu(frame, 6068);
        EXPECT_EQ(user.count(), 1);
    }
    EXPECT_FLOAT_EQ(data.mCArrowWidth.mValue, 5.0f);
    EXPECT_FLOAT_EQ(data.mCArrowHeadSize.mValue, 4.0f);

    // "IN": the upper thumb stands on the track at 1.
    MultiNumericalInputsPanel_cls* levels = level->GetPForm();
    ASSERT_NE(levels, nullptr);
    DualSlider_cls* in = nullptr;
    for (int i = 0; i <= levels->GetLastVCIndex() && in == nullptr; ++i)
        if (levels->Item(i).mType == 16)
            in = dynamic_cast<DualSlider_cls*>(levels->GetPCwxWindow(i));
    ASSERT_NE(in, nullptr);
    const double* v = level->GetPCData()->GetPInterpolated();
    ASSERT_NE(v, nullptr);
    ASSERT_DOUBLE_EQ(v[1], 1.0);
    const wxSize size = in->GetClientSize();
    const int upper = in->GetSliderPosition(1);
    EXPECT_GE(upper, 0);
    EXPECT_LT(upper, size.x);
    Drag(in, wxPoint(upper, size.y / 2), wxPoint(size.x / 2, size.y / 2));
    EXPECT_NEAR(v[1], 0.5, 0.05);
    Drag(in, wxPoint(in->GetSliderPosition(1), size.y / 2), wxPoint(size.x + 20, size.y / 2));
    EXPECT_DOUBLE_EQ(v[1], 1.0);
    EXPECT_DOUBLE_EQ(v[0], 0.0);
}

// A drag of a level-and-gamma thumb is one undo step, as a slider's drag is,
// also when Shift is held and the thumb reports its value as it goes: one
// Undo from the menu brings back the value from before the drag, not one
// from its middle, and one Redo the value at its end.
TEST_F(FrameMainForms, ADualSliderDragIsOneUndoStep)
{
    FrameMain_cls* frame = Start();
    frame->mpCFilterPanelPain->SelectSlot(1);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(1);
    Menu(frame, 6045);
    ASSERT_EQ(chain->GetItemCount(), 1);
    auto* level = dynamic_cast<LevelAndGamma_cls*>(chain->GetPItem(0));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(WaitLaidOut(frame));
    MultiNumericalInputsPanel_cls* levels = level->GetPForm();
    ASSERT_NE(levels, nullptr);
    const double* v = level->GetPCData()->GetPInterpolated();
    ASSERT_NE(v, nullptr);
    // "IN" and "OUT", each bound to a pair of the values.
    std::vector<std::pair<DualSlider_cls*, const double*>> sliders;
    for (int i = 0; i <= levels->GetLastVCIndex(); ++i)
        if (levels->Item(i).mType == 16)
            sliders.emplace_back(dynamic_cast<DualSlider_cls*>(levels->GetPCwxWindow(i)),
                                 static_cast<const double*>(levels->Item(i).mpVariable));
    ASSERT_EQ(sliders.size(), 2u);
    int round = 0;
    wxStopWatch sinceRelease;
    sinceRelease.Start(-1000);
    for (const auto& [slider, pair] : sliders) {
        ASSERT_NE(slider, nullptr);
        ASSERT_TRUE(pair == v || pair == v + 2);
        for (bool shift : {false, true}) {
            SCOPED_TRACE(std::string(pair == v ? "IN" : "OUT") + (shift ? ", Shift held" : ", plain drag"));
            const double before = pair[1];
            const size_t steps = GCUndoList.GetCurrent();
            const wxSize size = slider->GetClientSize();
            const int to = size.x * (2 + round++ % 3) / 6;
            // A press soon after the last release would make a double click;
            // the toolkit's double-click time is waited out.
            const long wait = 500 - sinceRelease.Time();
            if (wait > 0)
                PumpEvents(static_cast<int>(wait));
            // With Shift the value follows the thumb before the release.
            Drag(slider, wxPoint(slider->GetSliderPosition(1), size.y / 2), wxPoint(to, size.y / 2), shift,
                 [&] { return !shift || pair[1] != before; });
            sinceRelease.Start();
            const double after = pair[1];
            ASSERT_NE(after, before);
            EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
            const size_t dragged = GCUndoList.GetCurrent();
            EXPECT_GT(dragged, steps);
            Menu(frame, 6026);
            EXPECT_TRUE(WaitFor([&] { return pair[1] == before; }, 3000))
                << "after one Undo " << pair[1] << ", before the drag " << before << ", after it " << after;
            EXPECT_EQ(GCUndoList.GetCurrent(), steps) << "one Undo takes back the whole drag";
            Menu(frame, 6027);
            EXPECT_TRUE(WaitFor([&] { return pair[1] == after; }, 3000)) << "after one Redo " << pair[1];
            EXPECT_EQ(GCUndoList.GetCurrent(), dragged) << "one Redo does the whole drag again";
        }
    }
}

namespace {

// The value field of the "Sim. Box" form's item (1: xmin, 2: xmax).
AtofTextCtrl_cls* BoxField(FrameMain_cls* frame, int index)
{
    MultiNumericalInputsPanel_cls* form = frame->mpCMNumBoxInformation;
    return form == nullptr ? nullptr : dynamic_cast<AtofTextCtrl_cls*>(form->GetPCwxWindow(index));
}

} // namespace

// A value field takes only finite numbers: "nan" or "inf" typed into the
// box's x range is refused at once, the field shows the value again, and
// neither the box nor a saved project holds it.
TEST_F(FrameMainForms, AValueFieldRefusesWhatIsNoFiniteNumber)
{
    FrameMain_cls* frame = Start();
    MultiNumericalInputsPanel_cls* form = frame->mpCMNumBoxInformation;
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Item(1).mLabel, "xmin");
    auto* field = dynamic_cast<AtofTextCtrl_cls*>(form->GetPCwxWindow(1));
    ASSERT_NE(field, nullptr);
    double* xmin = mpMain->mpCBoxSize->mpCurrentValue;
    ASSERT_EQ(form->Item(1).mpVariable, static_cast<void*>(xmin));

    ASSERT_TRUE(TypeAndTab(field, "-0.5", "-0.5")) << field->GetValue();
    ASSERT_DOUBLE_EQ(*xmin, -0.5);
    for (const char* typed : {"nan", "-nan", "inf", "1e999", "1e300"}) {
        SCOPED_TRACE(typed);
        EXPECT_TRUE(TypeAndTab(field, typed, "-0.5")) << field->GetValue();
        EXPECT_DOUBLE_EQ(*xmin, -0.5);
        EXPECT_TRUE(std::isfinite(mpMain->mpCBoxSize->mpCurrentValue[0]));
    }
    const std::string project = mDir.file("box.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    const std::string text = ReadFileBytes(project);
    std::smatch found;
    EXPECT_FALSE(std::regex_search(text, found, std::regex("[ =<,](-?nan|-?inf)\\b"))) << found.str();
}

// A box range typed into the "Sim. Box" form, then undone and redone: the
// form shows the box as it is after each step.
TEST_F(FrameMainForms, TheBoxFormShowsTheBoxAfterUndoAndRedo)
{
    FrameMain_cls* frame = Start();
    MultiNumericalInputsPanel_cls* form = frame->mpCMNumBoxInformation;
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Item(1).mLabel, "xmin");
    AtofTextCtrl_cls* field = BoxField(frame, 1);
    ASSERT_NE(field, nullptr);
    double* xmin = mpMain->mpCBoxSize->mpCurrentValue;
    const double before = *xmin;
    const wxString shownBefore = field->GetValue();
    ASSERT_TRUE(TypeAndTab(field, "-0.25", "-0.25")) << field->GetValue();
    ASSERT_DOUBLE_EQ(*xmin, -0.25);

    Menu(frame, 6026);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_TRUE(WaitFor([&] { return *xmin == before; }, 5000)) << *xmin;
    EXPECT_TRUE(WaitFor([&] { return field->GetValue() == shownBefore; }, 5000))
        << "after undo the field shows " << field->GetValue() << ", the box holds " << *xmin;

    Menu(frame, 6027);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_TRUE(WaitFor([&] { return *xmin == -0.25; }, 5000)) << *xmin;
    EXPECT_TRUE(WaitFor([&] { return field->GetValue() == "-0.25"; }, 5000))
        << "after redo the field shows " << field->GetValue() << ", the box holds " << *xmin;
}

// Under a decimal comma the fields show "0,5"; a decimal point typed there
// is the same number, never the 0 before it.
TEST_F(FrameMainForms, UnderADecimalCommaAFieldTakesEitherDecimalMark)
{
    CommaLocale comma;
    ASSERT_TRUE(comma.ok()) << "de_DE.UTF-8 is made by scripts/install-deps.sh";
    FrameMain_cls* frame = Start();
    MultiNumericalInputsPanel_cls* form = frame->mpCMNumBoxInformation;
    AtofTextCtrl_cls* field = BoxField(frame, 1);
    ASSERT_NE(field, nullptr);
    double* xmin = mpMain->mpCBoxSize->mpCurrentValue;
    ASSERT_EQ(form->Item(1).mpVariable, static_cast<void*>(xmin));

    *xmin = -0.5;
    form->UpdateValuesAll(true);
    EXPECT_EQ(field->GetValue(), "-0,5");
    ASSERT_TRUE(TypeAndTab(field, "0.25", "0.25")) << field->GetValue();
    EXPECT_DOUBLE_EQ(*xmin, 0.25);
    ASSERT_TRUE(TypeAndTab(field, "-0,75", "-0,75")) << field->GetValue();
    EXPECT_DOUBLE_EQ(*xmin, -0.75);
    form->UpdateValuesAll(true);
    EXPECT_EQ(field->GetValue(), "-0,75");
    ASSERT_TRUE(TypeAndTab(field, "nan", "-0,75")) << field->GetValue();
    EXPECT_DOUBLE_EQ(*xmin, -0.75);
}

namespace {

// Gives the field the focus with its whole text selected, as a click or Tab
// into it does; true once it has it.
bool FocusSelected(wxTextCtrl* field)
{
    field->SetFocus();
    if (!WaitFor([field] { return wxWindow::FindFocus() == field; }, 5000))
        return false;
    field->SelectAll();
    return true;
}

// Types one key into the focused field and waits until it and what it
// posted have been handled.
void TypeOne(wxTextCtrl* field, int key)
{
    const wxString before = field->GetValue();
    wxUIActionSimulator sim;
    sim.Char(key);
    WaitFor([&] { return field->GetValue() != before; }, 2000);
    EXPECT_TRUE(QueuedEventsHandled());
}

// File > "Save image sequence" (F8): its dialog, shown.
ImgSequenceGUI_cls* OpenImageSequenceDialog(Main_cls* main, FrameMain_cls* frame)
{
    wxCommandEvent event(wxEVT_MENU, 6019);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
    ImgSequenceGUI_cls* dialog = main->mpCImgSequence->mpCGUI;
    if (dialog == nullptr || !WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 5000))
        return nullptr;
    return dialog;
}

} // namespace

// Space takes a typed value over and leaves the whole text selected: the
// next digit typed starts a new value instead of going before the old one
// (7, Space, 2 is 2, not 27).
TEST_F(FrameMainForms, SpaceTakesTheValueOverAndTheNextDigitReplacesIt)
{
    FrameMain_cls* frame = Start();
    AtofTextCtrl_cls* xmin = BoxField(frame, 1);
    ASSERT_NE(xmin, nullptr);
    double* boxValues = mpMain->mpCBoxSize->mpCurrentValue;
    int* first = &mpMain->mpCImgSequence->mCInitNum.mValue;

    // The main window's float field first, then an int field of the F8
    // dialog, which takes the keyboard once it is open.
    struct Case {
        const char* what;
        std::function<wxTextCtrl*()> field;
        std::function<double()> held;
    } cases[] = {
        {"a float field of the main window", [&] { return static_cast<wxTextCtrl*>(xmin); },
         [&] { return boxValues[0]; }},
        {"an int field of a dialog",
         [&]() -> wxTextCtrl* {
             ImgSequenceGUI_cls* dialog = OpenImageSequenceDialog(mpMain, frame);
             if (dialog == nullptr)
                 return nullptr;
             MultiNumericalInputsPanel_cls* form = dialog->mpCMNum;
             for (int i = 0; i <= form->GetLastVCIndex(); ++i)
                 if (form->Item(i).mType == 1 && form->Item(i).mpVariable == first)
                     return dynamic_cast<AtoiTextCtrl_cls*>(form->GetPCwxWindow(i));
             return nullptr;
         },
         [&] { return static_cast<double>(*first); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxTextCtrl* field = c.field();
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(FocusSelected(field));
        TypeOne(field, '7');
        ASSERT_EQ(field->GetValue(), "7");
        TypeOne(field, WXK_SPACE);
        EXPECT_EQ(c.held(), 7.0);
        EXPECT_EQ(wxWindow::FindFocus(), field);
        TypeOne(field, '2');
        EXPECT_EQ(field->GetValue(), "2");
        TypeOne(field, WXK_SPACE);
        EXPECT_EQ(c.held(), 2.0);

        // Typed in one go, the keys after Space wait in the toolkit's queue
        // while it is handled: the digit still replaces the value, the form
        // takes the value Space took over, and a digit typed after that one
        // is added to it.
        ASSERT_TRUE(FocusSelected(field));
        wxUIActionSimulator sim;
        sim.Text("5 3");
        EXPECT_TRUE(WaitFor([&] { return field->GetValue() == "3"; }, 5000)) << field->GetValue();
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(field->GetValue(), "3");
        EXPECT_EQ(c.held(), 5.0);
        TypeOne(field, '4');
        EXPECT_EQ(field->GetValue(), "34");
        TypeOne(field, WXK_SPACE);
        EXPECT_EQ(c.held(), 34.0);
    }
}

// Numbers typed in one go into three fields of a form dialog, each left by
// Tab: the keys reach the program faster than its Enter reports are
// handled, and a field's report refreshes the form while the next field's
// report still waits. Every field keeps the number typed into it and its
// variable takes it, spin fields as text fields; then the same typed into
// the render dialog's Width and Height (a size of the user's own), spin
// fields of an embedded form.
TEST_F(FrameMainForms, NumbersTypedInOneGoIntoFieldAfterFieldEachReachTheirVariable)
{
    FrameMain_cls* frame = Start();
    struct Case {
        const char* what;
        int type;
    };
    for (const Case& c : {Case{"spin fields", 11}, Case{"number fields", 1}}) {
        SCOPED_TRACE(c.what);
        int a = 0, b = 0, d = 0;
        MultiNumericalInputs_cls* form = nullptr;
        wxDialogEXKey::InitializeMNumDLG(&form, frame, "burst", 1);
        form->CombinePointer(c.type, &a, "a");
        form->CombinePointer(c.type, &b, "b");
        form->CombinePointer(c.type, &d, "c");
        if (c.type == 11)
            for (int i = 0; i < 3; ++i)
                form->SetRange(0, 65535, i);
        form->FinishSettingDLG(true, false, true);
        ASSERT_TRUE(WaitFor([&] { return form->IsShownOnScreen(); }, 10000));
        form->Raise();
        form->GetPCwxWindow(0)->SetFocus();
        ASSERT_TRUE(FocusWithin(form->GetPCwxWindow(0)));
        wxUIActionSimulator sim;
        InputSeen up(wxEVT_KEY_UP);
        sim.Text("12");
        sim.Char(WXK_TAB);
        sim.Text("34");
        sim.Char(WXK_TAB);
        sim.Text("56");
        sim.Char(WXK_TAB);
        EXPECT_TRUE(up.Wait(9));
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(a, 12);
        EXPECT_EQ(b, 34);
        EXPECT_EQ(d, 56);
        auto shown = [&](int i) {
            if (auto* spin = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(i)))
                return wxString::Format("%d", spin->GetValue());
            return dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(i))->GetValue();
        };
        EXPECT_EQ(shown(1), "34");
        EXPECT_EQ(shown(2), "56");
        form->Destroy();
        ASSERT_TRUE(WaitFor([&] { return form == nullptr; }, 5000));
    }

    Menu(frame, 6069);
    PovRay_cls* pov = frame->mpCPovRay;
    ASSERT_TRUE(WaitFor([pov] { return pov->mpCPovRayGUI != nullptr && pov->mpCPovRayGUI->IsShownOnScreen(); }, 10000));
    MultiNumericalInputsPanel_cls* format = pov->mCFormat.mpCMNumPanel;
    ASSERT_NE(format, nullptr);
    wxWindow* width = nullptr;
    wxWindow* height = nullptr;
    for (int i = 0; i <= format->GetLastVCIndex(); ++i) {
        if (format->Item(i).mpVariable == &pov->mCFormat.mCWidth.mValue)
            width = format->GetPCwxWindow(i);
        if (format->Item(i).mpVariable == &pov->mCFormat.mCHeight.mValue)
            height = format->GetPCwxWindow(i);
    }
    ASSERT_NE(dynamic_cast<wxSpinCtrl*>(width), nullptr);
    ASSERT_NE(dynamic_cast<wxSpinCtrl*>(height), nullptr);
    // The size fields are on screen for a size of the user's own.
    ChooseText(format, pov->mCFormat.mIdxSizePreset, "Custom");
    ASSERT_TRUE(WaitFor([&] { return width->IsShownOnScreen() && height->IsShownOnScreen(); }, 5000));
    wxGetTopLevelParent(width)->Raise();
    width->SetFocus();
    ASSERT_TRUE(FocusWithin(width));
    wxUIActionSimulator sim;
    InputSeen up(wxEVT_KEY_UP);
    sim.Text("321");
    sim.Char(WXK_TAB);
    sim.Text("123");
    sim.Char(WXK_TAB);
    EXPECT_TRUE(up.Wait(8));
    EXPECT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(pov->mCFormat.mCWidth.mValue, 321);
    EXPECT_EQ(pov->mCFormat.mCHeight.mValue, 123);
    EXPECT_EQ(static_cast<wxSpinCtrl*>(height)->GetValue(), 123);
}

// A blank typed into the image sequence's file name is part of the name,
// not a command that scrambles it.
TEST_F(FrameMainForms, TheImageSequenceNameTakesABlank)
{
    FrameMain_cls* frame = Start();
    ImgSequenceGUI_cls* dialog = OpenImageSequenceDialog(mpMain, frame);
    ASSERT_NE(dialog, nullptr);
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNum;
    AtoWXSTextCtrl_cls* name = nullptr;
    for (int i = 0; i <= form->GetLastVCIndex(); ++i)
        if (form->Item(i).mpVariable == &mpMain->mpCImgSequence->mStrPattern)
            name = dynamic_cast<AtoWXSTextCtrl_cls*>(form->GetPCwxWindow(i));
    ASSERT_NE(name, nullptr);
    const std::string folder = mDir.file("my");
    ASSERT_TRUE(FocusSelected(name));
    // The focus has arrived (and selected the text) before the cursor is
    // put at the end, as a click there does.
    ASSERT_TRUE(QueuedEventsHandled());
    name->ChangeValue(wxString::FromUTF8(folder));
    name->SetInsertionPointEnd();
    wxUIActionSimulator sim;
    sim.Text(" dir");
    EXPECT_TRUE(WaitFor([&] { return name->GetValue().length() == folder.size() + 4; }, 5000)) << name->GetValue();
    EXPECT_EQ(name->GetValue(), wxString::FromUTF8(folder + " dir"));
    sim.Char(WXK_TAB);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() != name; }, 5000));
    EXPECT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(mpMain->mpCImgSequence->mStrPattern, wxString::FromUTF8(folder + " dir"));
}

namespace {

// Tools > Tree preference: the tree dialog, shown, with the alias rule on
// and the nested grid chosen, so that every field is on the screen.
TreeBoxRuleGUI_cls* OpenTreeDialog(Main_cls* main, FrameMain_cls* frame)
{
    TreeBoxRule_cls* rules = main->mpCTreeBoxRule;
    rules->mCAliasUse.mValue = 1;
    rules->mCTreeType.mValue = TreeBoxRule_cls::TREE_NESTED;
    wxCommandEvent event(wxEVT_MENU, 6096);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
    auto* gui = static_cast<TreeBoxRuleGUI_cls*>(rules->mpCGUI);
    if (gui == nullptr || !WaitFor([gui] { return gui->IsShownOnScreen(); }, 10000))
        return nullptr;
    gui->UpdateForms(true);
    gui->HideAndShowAll();
    return gui;
}

} // namespace

// Fields that hold a part of a path or a font's name take a blank as part
// of the text: the tree's alias rule ("/data/my dir/"), and the Text
// primitive's font ("DejaVu Sans 24").
TEST_F(FrameMainForms, AliasAndFontFieldsTakeABlank)
{
    FrameMain_cls* frame = Start();
    // A field of the alias rule, by the dialog's index member.
    auto AliasField = [this](FrameMain_cls* f, int TreeBoxRuleGUI_cls::*index) -> wxTextCtrl* {
        TreeBoxRuleGUI_cls* gui = OpenTreeDialog(mpMain, f);
        return gui ? dynamic_cast<wxTextCtrl*>(TreeBoxRuleGUI_cls::mpCMNumRuleA->GetPCwxWindow(gui->*index))
                   : nullptr;
    };
    struct Case {
        const char* what;
        std::function<wxTextCtrl*()> field;
        std::function<wxString()> held;
        const char* first;
        const char* typed;
    } cases[] = {
        {"the alias rule's replace from", [&] { return AliasField(frame, &TreeBoxRuleGUI_cls::mFromIndex); },
         [&] { return mpMain->mpCTreeBoxRule->mCAliasFrom.mStrValue; }, "/data/my", " dir/"},
        {"the alias rule's replace to", [&] { return AliasField(frame, &TreeBoxRuleGUI_cls::mToIndex); },
         [&] { return mpMain->mpCTreeBoxRule->mCAliasTo.mStrValue; }, "/render/our", " dir/"},
        {"the Text primitive's font",
         [&]() -> wxTextCtrl* {
             Menu(frame, 6061);
             FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
             if (chain->GetItemCount() == 0)
                 return nullptr;
             auto* text = dynamic_cast<PovObject_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
             auto* gui = text ? static_cast<PovObjectGUI_cls*>(text->GetPFilterGUI()) : nullptr;
             return gui ? dynamic_cast<wxTextCtrl*>(gui->mpCMNumPanel->GetPCwxWindow(gui->mIdxFontRow + 1))
                        : nullptr;
         },
         [&] {
             FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
             auto* text = dynamic_cast<PovObject_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
             return text->GetPCData()->mCTextFontDesc.mStrValue;
         },
         "DejaVu", " Sans 24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxTextCtrl* field = c.field();
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(WaitFor([field] { return field->IsShownOnScreen(); }, 5000));
        ASSERT_TRUE(FocusSelected(field));
        ASSERT_TRUE(QueuedEventsHandled());
        field->ChangeValue(c.first);
        field->SetInsertionPointEnd();
        const wxString whole = wxString(c.first) + c.typed;
        wxUIActionSimulator sim;
        sim.Text(c.typed);
        EXPECT_TRUE(WaitFor([&] { return field->GetValue().length() == whole.length(); }, 5000))
            << field->GetValue();
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(field->GetValue(), whole);
        sim.Char(WXK_TAB);
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() != field; }, 5000));
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(c.held(), whole);
    }
}

// The tree dialog's "Nest Scale" takes no scale that the project's reader
// refuses: what the field takes, a save writes and the next open reads back
// without a refused line.
TEST_F(FrameMainForms, TheNestScaleFieldTakesNoScaleAnOpenRefuses)
{
    for (const char* typed : {"0", "-0.5", "1e-40"}) {
        SCOPED_TRACE(typed);
        FrameMain_cls* frame = Start();
        TreeBoxRule_cls* rules = mpMain->mpCTreeBoxRule;
        TreeBoxRuleGUI_cls* gui = OpenTreeDialog(mpMain, frame);
        ASSERT_NE(gui, nullptr);
        auto* field = dynamic_cast<AtofTextCtrl_cls*>(TreeBoxRuleGUI_cls::mpCMNumRuleB->GetPCwxWindow(gui->mNestScaleIndex));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(WaitFor([field] { return field->IsShownOnScreen(); }, 5000));
        // Refused: the field shows the scale it holds again.
        EXPECT_TRUE(TypeAndTab(field, typed, field->GetValue())) << field->GetValue();
        const float taken = rules->mCNestScale.mValue;
        EXPECT_GT(taken, 0.0f);

        const std::string project = mDir.file("nest.qvr");
        ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
        rules->mCNestScale.mValue = 0.25f;
        MsgBoxRecorder boxes;
        ASSERT_TRUE(OpenProjectByMenu(frame, project));
        EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
        EXPECT_EQ(rules->mCNestScale.mValue, taken);

        // A scale a project brought is the one a refused scale falls back to.
        rules->mCNestScale.mValue = 0.25f;
        const std::string quarter = mDir.file("quarter.qvr");
        ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(quarter), true));
        rules->mCNestScale.mValue = taken;
        ASSERT_TRUE(OpenProjectByMenu(frame, quarter));
        ASSERT_EQ(rules->mCNestScale.mValue, 0.25f);
        ASSERT_TRUE(WaitFor([field] { return field->GetValue() == "0.25"; }, 5000)) << field->GetValue();
        EXPECT_TRUE(TypeAndTab(field, typed, "0.25")) << field->GetValue();
        EXPECT_EQ(rules->mCNestScale.mValue, 0.25f);
        EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
        Stop();
    }
}

// An int field never wraps a number past an int: without a range it is
// refused as "nan" is in a float field (the field shows its value again);
// the value held is kept.
TEST_F(FrameMainForms, AnIntegerFieldRefusesANumberPastAnInt)
{
    FrameMain_cls* frame = Start();
    ImgSequenceGUI_cls* dialog = OpenImageSequenceDialog(mpMain, frame);
    ASSERT_NE(dialog, nullptr);
    int& held = mpMain->mpCImgSequence->mCInitNum.mValue;
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNum;
    AtoiTextCtrl_cls* field = nullptr;
    for (int i = 0; i <= form->GetLastVCIndex(); ++i)
        if (form->Item(i).mType == 1 && form->Item(i).mpVariable == &held)
            field = dynamic_cast<AtoiTextCtrl_cls*>(form->GetPCwxWindow(i));
    ASSERT_NE(field, nullptr);
    for (const char* typed : {"32", "99999999999", "4294967297", "-99999999999", "99999999999999999999999"}) {
        SCOPED_TRACE(typed);
        const int before = held;
        ASSERT_TRUE(FocusSelected(field));
        wxUIActionSimulator sim;
        sim.Text(typed);
        ASSERT_TRUE(WaitFor([&] { return field->GetValue() == typed; }, 5000)) << field->GetValue();
        sim.Char(WXK_TAB);
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() != field; }, 5000));
        EXPECT_TRUE(QueuedEventsHandled());
        if (std::string(typed) == "32") {
            EXPECT_EQ(held, 32);
            continue;
        }
        EXPECT_EQ(held, before);
        EXPECT_EQ(field->GetValue(), wxString::Format("%d", before));
    }
}

// The box fields take no number that a project's reader refuses (past
// 1e15), under any locale: the X range typed beside such a number is saved
// and read back, with no refused line.
TEST_F(FrameMainForms, TheBoxFieldsTakeNoNumberAProjectRefuses)
{
    struct Case {
        const char* language; // nullptr: the C locale
        const char* typed;
    } cases[] = {
        {nullptr, "2000000000000000"},
        {"de_DE", "99999999999999999999"},
        {"tr_TR", "2000000000000000"},
        {"tr_TR", "-1e16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language ? c.language : "C") + " " + c.typed);
        std::optional<LanguageLocale> locale;
        if (c.language != nullptr) {
            locale.emplace(c.language);
            ASSERT_TRUE(locale->ok()) << c.language << " is made by scripts/install-deps.sh";
        }
        FrameMain_cls* frame = Start();
        ASSERT_EQ(frame->mpCMNumBoxInformation->Item(2).mLabel, "xmax");
        AtofTextCtrl_cls* xmin = BoxField(frame, 1);
        AtofTextCtrl_cls* xmax = BoxField(frame, 2);
        ASSERT_NE(xmin, nullptr);
        ASSERT_NE(xmax, nullptr);
        double* box = mpMain->mpCBoxSize->mpCurrentValue;
        const double xmaxBefore = box[3];
        const wxString xmaxShown = xmax->GetValue();

        ASSERT_TRUE(TypeAndTab(xmin, "-3", "-3")) << xmin->GetValue();
        EXPECT_TRUE(TypeAndTab(xmax, c.typed, xmaxShown)) << xmax->GetValue();
        EXPECT_EQ(box[3], xmaxBefore);
        EXPECT_EQ(box[0], -3.0);

        const std::string project = mDir.file("box.qvr");
        ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
        box[0] = 0.5;
        MsgBoxRecorder boxes;
        ASSERT_TRUE(OpenProjectByMenu(frame, project));
        EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
        EXPECT_EQ(mpMain->mpCBoxSize->mpCurrentValue[0], -3.0);
        EXPECT_EQ(mpMain->mpCBoxSize->mpCurrentValue[3], xmaxBefore);
        Stop();
    }
}

// The title bar's close box of each dialog of the Dialog menu closes the
// dialog. The toolkit's own answer to a close request clicks the first
// "Cancel" id among the children: in "Tree Configure" that was the alias
// form's "Hide", which hid the form and left the dialog up.
TEST_F(FrameMainForms, TheCloseBoxClosesEveryDialogAndHidesNoneOfItsForms)
{
    FrameMain_cls* frame = Start();
    frame->mpCPovRay->mCWorkingDir.mStrValue = mDir.path();
    using CloseRequest = void (*)(void*);
    const auto request = reinterpret_cast<CloseRequest>(dlsym(RTLD_DEFAULT, "gtk_window_close"));
    ASSERT_NE(request, nullptr);
    MsgBoxRecorder boxes;
    for (int id : {6069, 6090, 6091, 6092, 6093, 6094, 6095, 6096, 6097}) {
        SCOPED_TRACE(id);
        std::set<wxWindow*> before;
        for (wxWindow* top : wxTopLevelWindows)
            if (top->IsShown())
                before.insert(top);
        Menu(frame, id);
        ASSERT_TRUE(QueuedEventsHandled());
        wxWindow* dialog = nullptr;
        for (wxWindow* top : wxTopLevelWindows)
            if (top->IsShown() && before.count(top) == 0)
                dialog = top;
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 10000));
        std::vector<MultiNumericalInputsBase_cls*> forms;
        CollectForms(dialog, forms);
        std::vector<wxWindow*> shown;
        for (MultiNumericalInputsBase_cls* form : forms)
            if (auto* window = dynamic_cast<wxWindow*>(form); window != nullptr && window->IsShown())
                shown.push_back(window);
        // What the window manager's close button sends.
        request(dialog->GetHandle());
        EXPECT_TRUE(WaitFor([dialog] { return !dialog->IsShown(); }, 5000)) << dialog->GetLabel();
        for (wxWindow* form : shown)
            EXPECT_TRUE(form->IsShown()) << dialog->GetLabel() << ": a form was hidden";
        dialog->Hide();
        ASSERT_TRUE(QueuedEventsHandled());
    }
    EXPECT_EQ(boxes.count(), 0u);
}

// A dialog of the main window closed before the toolkit has put it on the
// screen (its close box, or its close button as Escape and Ctrl+W click
// it, handled right after the command that opened it) stays closed: the
// toolkit's late word that the window was mapped neither brings it back
// nor leaves it taken for shown while it is off the screen, which kept the
// next command from showing it. Opened again, it shows, and closed once on
// the screen it stays closed. GTK has nothing to say about any of it.
TEST_F(FrameMainForms, ADialogClosedRightAfterItsCommandStaysClosedAndOpensAgain)
{
    GtkWarningCatcher warnings;
    FrameMain_cls* frame = Start();
    frame->mpCPovRay->mCWorkingDir.mStrValue = mDir.path();
    ASSERT_TRUE(QueuedEventsHandled());
    MsgBoxRecorder boxes;
    GtkRoom room;
    const auto mapped = [&room](wxWindow* window) { return GtkRoomOf(window, &room) && room.mapped; };
    const auto closeBox = [](wxWindow* dialog) {
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
        close.SetEventObject(dialog);
        close.SetCanVeto(true);
        dialog->GetEventHandler()->ProcessEvent(close);
    };
    const auto closeButton = [](wxWindow* dialog) {
        auto* base = dynamic_cast<wxDialogEXKey*>(dialog);
        ASSERT_NE(base, nullptr) << dialog->GetLabel();
        wxCommandEvent click(wxEVT_BUTTON, base->mCloseButtonId);
        click.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(click);
    };
    // One dialog: a failed check ends its case only.
    const auto check = [&](int id) {
        wxWindow* dialog = nullptr;
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(std::to_string(id) + (round == 0 ? " by its close box" : " by its close button"));
            std::set<wxWindow*> before;
            for (wxWindow* top : wxTopLevelWindows)
                if (top->IsShown())
                    before.insert(top);
            Menu(frame, id);
            if (dialog == nullptr)
                for (wxWindow* top : wxTopLevelWindows)
                    if (top->IsShown() && before.count(top) == 0)
                        dialog = top;
            ASSERT_NE(dialog, nullptr) << "the command showed no dialog";
            EXPECT_TRUE(dialog->IsShown()) << "the command showed it: " << dialog->GetLabel();
            if (round == 0)
                closeBox(dialog);
            else
                closeButton(dialog);
            EXPECT_FALSE(dialog->IsShown()) << "hidden at once: " << dialog->GetLabel();
            // The toolkit hears of the mapping after the close and tells the
            // dialog it is shown; what follows runs before the checks.
            InputSeen shows(wxEVT_SHOW, dialog);
            shows.Wait(1, 5000);
            ASSERT_TRUE(QueuedEventsHandled());
            EXPECT_FALSE(dialog->IsShown()) << dialog->GetLabel();
            EXPECT_FALSE(mapped(dialog)) << dialog->GetLabel();
            dialog->Hide();
        }
        SCOPED_TRACE(std::to_string(id) + " opened again");
        Menu(frame, id);
        EXPECT_TRUE(WaitFor([&] { return mapped(dialog) && dialog->IsShownOnScreen(); }, 10000)) << dialog->GetLabel();
        ASSERT_TRUE(QueuedEventsHandled());
        closeBox(dialog);
        EXPECT_TRUE(WaitFor([&] { return !mapped(dialog); }, 5000)) << dialog->GetLabel();
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_FALSE(dialog->IsShown()) << dialog->GetLabel();
        dialog->Hide();
        ASSERT_TRUE(QueuedEventsHandled());
    };
    // Preferences, POV-Ray, preview settings, camera path, stereogram,
    // materials, custom colours, lights, tree rules, hot spots.
    for (int id : {6032, 6069, 6090, 6091, 6092, 6093, 6094, 6095, 6096, 6097})
        check(id);
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
    for (const std::string& message : warnings.Messages())
        ADD_FAILURE() << "GTK: " << message;
}

#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsHotSpots.h"
#include "primitives/clsLightSRCGUI.h"

// A number field writes its value to six digits. The user only passes
// through it (Tab, or a click elsewhere) where it shows a value it cannot
// write in full (a hot spot's or a light's point set to many digits, a
// key-framed value between two keys): nothing is taken, no key is set and
// no undo step is made. A number typed there is taken, as ever.
TEST_F(FrameMainForms, PassingThroughANumberFieldTakesNothing)
{
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    HotSpots_cls& spots = DrawingBlock_cls::msCHotSpot;
    Menu(frame, 6077);
    ASSERT_TRUE(WaitFor([&] { return spots.GetPGUI() != nullptr && spots.GetPGUI()->GetItemNum() == 1u; }, 5000));
    HotSpotGUI_cls* spotDialog = spots.GetPGUI();
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_GE(lights->GetLightNum(), 1u);

    struct Case {
        const char* what;
        std::function<Parameters_cls*()> param;
        std::function<void()> show;
        std::function<wxTextCtrl*()> field;
        bool keyed;
    };
    const Case cases[] = {
        {"a hot spot at many digits", [&] { return &spotDialog->mVCParameters[0]; },
         [&] {
             spots.UpdateInterpolatedValues();
             spotDialog->ReconnectMNumParam();
         },
         [&] { return dynamic_cast<wxTextCtrl*>(spotDialog->mpCMNumParam->GetPCwxWindow(0)); }, false},
        {"a hot spot between its keys", [&] { return &spotDialog->mVCParameters[0]; },
         [&] {
             spots.UpdateInterpolatedValues();
             spotDialog->ReconnectMNumParam();
         },
         [&] { return dynamic_cast<wxTextCtrl*>(spotDialog->mpCMNumParam->GetPCwxWindow(0)); }, true},
        {"a light at many digits", [&] { return lights->GetPPoint(0); },
         [&] { Menu(frame, 6095); },
         [&] {
             LightSRCGUI_cls* dialog = lights->mpCLightSRCGUI;
             return dialog == nullptr ? nullptr
                                      : dynamic_cast<wxTextCtrl*>(dialog->mpCMNumParam->GetPCwxWindow(dialog->mIdxPos));
         },
         false},
        {"the box between its keys", [&] { return mpMain->mpCBoxSize; },
         [&] {
             mpMain->mpCBoxSize->GetPInterpolatedValue(time->GetDoubleIndex(-1));
             frame->mpCMNumBoxInformation->UpdateValuesAll(true);
         },
         [&] { return dynamic_cast<wxTextCtrl*>(frame->mpCMNumBoxInformation->GetPCwxWindow(1)); }, true},
    };
    wxUIActionSimulator sim;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parameters_cls* p = c.param();
        ASSERT_NE(p, nullptr);
        std::vector<double> first(p->mpCurrentValue, p->mpCurrentValue + p->GetDimension());
        first[0] = c.keyed ? -1.0 : 0.123456789123;
        time->SetIndex(0);
        p->ExecCommandTimeDependent(c.keyed);
        p->ExecCommandInitSet(first.data());
        if (c.keyed) {
            std::vector<double> last = first;
            last[0] = -1.3;
            p->ExecCommandSetKey(1.0, last.data(), KeyFrame_cls::INTERP_LINEAR, nullptr, nullptr);
            time->SetIndex(50);
        }
        time->UpdateDF3SeqGUI(true);
        ASSERT_TRUE(QueuedEventsHandled());
        c.show();
        ASSERT_TRUE(QueuedEventsHandled());
        wxTextCtrl* x = c.field();
        ASSERT_NE(x, nullptr);
        ASSERT_TRUE(WaitFor([x] { return x->IsShownOnScreen(); }, 5000));
        const wxString before = p->Serialize();
        const size_t steps = GCUndoList.GetCurrent();
        // Tab out of it, then a click elsewhere.
        x->SetFocus();
        ASSERT_TRUE(WaitFor([x] { return HasFocusIn(x); }, 5000));
        sim.Char(WXK_TAB);
        ASSERT_TRUE(WaitFor([x] { return !HasFocusIn(x); }, 5000));
        ASSERT_TRUE(QueuedEventsHandled());
        x->SetFocus();
        ASSERT_TRUE(WaitFor([x] { return HasFocusIn(x); }, 5000));
        frame->GetPCGLCanvas(0)->SetFocus();
        ASSERT_TRUE(WaitFor([x] { return !HasFocusIn(x); }, 5000));
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(p->Serialize(), before) << x->GetValue();
        EXPECT_EQ(GCUndoList.GetCurrent(), steps);

        // Typed, it is taken.
        x->SetFocus();
        ASSERT_TRUE(WaitFor([x] { return HasFocusIn(x); }, 5000));
        x->SelectAll();
        sim.Text("-0.75");
        ASSERT_TRUE(WaitFor([x] { return x->GetValue() == "-0.75"; }, 5000)) << x->GetValue();
        sim.Char(WXK_TAB);
        ASSERT_TRUE(WaitFor([p] { return p->mpCurrentValue[0] == -0.75; }, 5000)) << p->Serialize();
        EXPECT_GT(GCUndoList.GetCurrent(), steps);
        ASSERT_TRUE(QueuedEventsHandled());
    }
}
