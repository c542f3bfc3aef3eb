// The three settings forms of the filter column: "Sim. Box", "Play" and
// "Down Size".
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsIdleLoop.h"
#include "app/clsMain.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterPanelPain.h"
#include "filters/clsFilterPanels.h"
#include "timeline/clsDF3SeqGUI.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

// After the box values were assigned: keys where the edited values differ
// from the curves, then everything is shown again.
void FuncHookParamChanged(void*, void*)
{
    FrameMain_cls* frame = FrameMain_cls::mspCThis;
    if (frame == nullptr || frame->mpCMain == nullptr)
        return;
    Main_cls* main = frame->mpCMain;
    if (main->mpCDF3SeqCtrl != nullptr)
        main->mpCDF3SeqCtrl->mCBaseAlpha.SetKeyIfChanged(-1);
    if (main->mpCBoxSize != nullptr)
        main->mpCBoxSize->SetKeyIfChanged(-1);
    if (main->mpCBoxRotate != nullptr)
        main->mpCBoxRotate->SetKeyIfChanged(-1);
    frame->PaintGLPanel(-1, true);
    if (TimeCtrl_cls* time = frame->GetTimeCtrl())
        time->UpdateDF3SeqGUI(false);
}

// After the box values were assigned: each axis runs from its smaller to
// its larger value, and the status bar shows it.
void FuncHookBoxInfoChanged(void*, void*)
{
    DrawingBlock_cls::msCRootBlock.CheckMinAndMax();
    if (FrameMain_cls* frame = FrameMain_cls::mspCThis)
        frame->UpdateStatusText();
}

// A press on the box form makes the box size the active time-line row and
// the box's material the one the material dialog edits.
void FuncHookMouseOnBoxConf(void*, void* detail)
{
    auto* mouse = static_cast<wxMouseEvent*>(detail);
    FrameMain_cls* frame = FrameMain_cls::mspCThis;
    if (mouse == nullptr || !(mouse->LeftDown() || mouse->RightDown()) || frame == nullptr)
        return;
    // The material dialog now edits the box, whether it is open or not.
    frame->ConnectVolumeBoxTexture();
    if (frame->mpCDF3SeqCtrl == nullptr || frame->mpCDF3SeqCtrl->mpCDF3SeqGUI == nullptr)
        return;
    DF3SeqGUI_cls* timeline = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI;
    timeline->DeactivateAllPanel(true);
    timeline->ActivatePanel(wxT("[Box Size]"), true, true);
}

// A form shown or hidden: the filter column lays itself out again and the
// panels follow.
void FuncHookPanelLayout(void*, void*)
{
    FrameMain_cls* frame = FrameMain_cls::mspCThis;
    if (frame == nullptr)
        return;
    if (frame->mpCFilterPanelPain != nullptr && frame->mpCFilterPanelPain->mpCFilterPanels[0] != nullptr)
        frame->mpCFilterPanelPain->mpCFilterPanels[0]->UpdatePanelLayout();
    WidgetCommon_cls::SendMenuEvent(frame, FrameMain_cls::ID_MENU_REFRESH_PANELS);
}

void FuncHookPlayChanged(void*, void*)
{
    FrameMain_cls* frame = FrameMain_cls::mspCThis;
    // The idle loop counts the wait in clock ticks.
    if (frame != nullptr && frame->mpCIdleLoop != nullptr)
        frame->mpCIdleLoop->mFrameIntervalTicks = static_cast<long>(frame->mpCIdleLoop->mFrameInterval) * 1000;
}

// Another reduction: every frame is read again, and the views show the
// current frames read at the new step (they draw anew once a current
// frame's voxels are new).
void FuncHookDownSizingChanged(void*, void*)
{
    FrameMain_cls* frame = FrameMain_cls::mspCThis;
    if (frame == nullptr || frame->mpCDF3SeqCtrl == nullptr)
        return;
    frame->mpCDF3SeqCtrl->SetFileChangedTagAllChannel();
    WidgetCommon_cls::SendMenuEvent(frame, FrameMain_cls::ID_MENU_REFRESH_GL);
}

MultiNumericalInputsPanel_cls* NewForm(MultiNumericalInputsPanel_cls** slot, wxWindow* parent)
{
    auto* form = new MultiNumericalInputsPanel_cls(slot, parent);
    form->SetDefaultButtonType(0);
    form->mLabelWidth = 70;
    return form;
}

} // namespace

void FrameMain_cls::SetMNumBoxInformation(wxBoxSizer* sizer, wxWindow* parent)
{
    if (mpCMain == nullptr || mpCMain->mpCBoxSize == nullptr || mpCMain->mpCBoxRotate == nullptr ||
        mpCDF3SeqCtrl == nullptr)
        return;
    MultiNumericalInputsPanel_cls* form = NewForm(&mpCMNumBoxInformation, parent);
    mpCMNumBoxInformation = form;
    double* box = mpCMain->mpCBoxSize->mpCurrentValue;
    double* rotation = mpCMain->mpCBoxRotate->mpCurrentValue;
    const char* axes[3] = {"x", "y", "z"};
    const char* rows[3] = {"Xrange", "Yrange", "Zrange"};
    for (int axis = 0; axis < 3; ++axis) {
        form->CombinePointerSizer(2, rows[axis]);
        form->CombinePointer(3, &box[axis], wxString(axes[axis]) + "min");
        form->CombinePointer(3, &box[axis + 3], wxString(axes[axis]) + "max");
    }
    form->CombinePointerSizer(4, "Rot(zxyz)");
    for (int i = 0; i < 4; ++i)
        form->CombinePointer(3, &rotation[i], wxString());
    form->SetInputAndSlider(3, mpCDF3SeqCtrl->mCBaseAlpha.mpCurrentValue, _("Alpha"), -2, -2);
    form->SetRange(0, 128, -5);
    form->SetFuncHook(FuncHookParamChanged, 2, -1, nullptr);
    form->SetFuncHook(FuncHookBoxInfoChanged, 2, -1, nullptr);
    form->SetFuncHook(FuncHookMouseOnBoxConf, 1, -1, nullptr);
    form->SetFuncHook(FuncHookPanelLayout, 3, -1, nullptr);
    form->FinishSetting(sizer, true);
}

void FrameMain_cls::SetMNumPlayOption(wxBoxSizer* sizer, wxWindow* parent)
{
    TimeCtrl_cls* time = GetTimeCtrl();
    if (time == nullptr || mpCIdleLoop == nullptr)
        return;
    MultiNumericalInputsPanel_cls* form = NewForm(&mpCMNumPlayOption, parent);
    mpCMNumPlayOption = form;
    static wxString modes[4] = {"On Texture", "On Memory XYZ", "On Memory Z", "Full"};
    form->CombinePointerList(&time->mPlayMode, 4, modes, _("Play Range"));
    form->CombinePointerSizer(2, _("Interval"));
    form->CombinePointer(7, &time->mCStep.mValue, wxString());
    form->SetRange(1, 30);
    form->CombinePointer(11, &time->mCStep.mValue, wxString());
    form->SetRange(1, 30);
    form->CombinePointerSizer(2, _("Wait(ms)"));
    form->CombinePointer(7, &mpCIdleLoop->mFrameInterval, wxString());
    form->SetRange(25, 1000);
    form->CombinePointer(11, &mpCIdleLoop->mFrameInterval, wxString());
    form->SetRange(25, 1000);
    form->SetFuncHook(FuncHookPlayChanged, 2, -1, nullptr);
    form->SetFuncHook(FuncHookPanelLayout, 3, -1, nullptr);
    form->FinishSetting(sizer, true);
    // A new play range changes which frames are ready: once the form has
    // taken the choice, the selection travels on up here and the scene is
    // refreshed.
    for (wxWindow* child : form->GetChildren()) {
        if (dynamic_cast<wxComboBox*>(child) != nullptr)
            Bind(wxEVT_COMBOBOX, &FrameMain_cls::OnMenuRefresh, this, child->GetId());
    }
}

void FrameMain_cls::SetMNumDownSizing(wxBoxSizer* sizer, wxWindow* parent)
{
    MultiNumericalInputsPanel_cls* form = NewForm(&mpCMNumDownSizing, parent);
    mpCMNumDownSizing = form;
    // The spins edit the unsigned values in place (same size and range).
    const struct {
        ConfItemUINTARRAY_cls* item;
        const char* label;
    } rows[] = {{&DF3Sequence_cls::msCDownSizeLayer, "Layer"}, {&DF3Sequence_cls::msCDownSizeSrc, "Source Date"}};
    for (const auto& row : rows) {
        form->CombinePointerSizer(3, row.label);
        for (uint32_t& value : row.item->mAValue) {
            form->CombinePointer(11, reinterpret_cast<int*>(&value), wxString());
            form->SetRange(1, 8);
        }
    }
    form->SetFuncHook(FuncHookDownSizingChanged, 2, -1, nullptr);
    form->FinishSetting(sizer, true);
}
