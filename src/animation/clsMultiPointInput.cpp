/*
 * Links a point set's dialog to the time line and the scene clock. Row names are the shared key:
 * UpdateActiveOnTL pushes the active point out to its row, and UpdateActiveFromTag takes a row
 * name back to a point. Main-window services are reached through function pointers that may be
 * unset, in which case the step is skipped or a fallback is used. SetPGUI must have supplied the
 * dialog before the point methods have any effect.
 */
#include "animation/clsMultiPointInput.h"

#include <wx/event.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsMultiPointInputGUI.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsCLocale.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetCommon.h"
#include "widgets/clsWidgetsSeam.h"

void MultiPointInput_cls::UpdateItems(bool force)
{
    if (mpCGUI == nullptr)
        return;
    if (mpCGUI->mpCMNumMain != nullptr)
        mpCGUI->mpCMNumMain->UpdateValuesAll(force);
    if (mpCGUI->mpCMNumParam != nullptr)
        mpCGUI->mpCMNumParam->UpdateValuesAll(force);
}

void MultiPointInput_cls::SetPGUI(MultiPointInputGUI_cls* gui)
{
    mpCGUI = gui;
    SetPDialog(gui);
}

void MultiPointInput_cls::SetParent(FrameMain_cls* frame)
{
    // A null frame or a repeated call changes nothing, so InitGUI is reached from here once at
    // most.
    if (mpCFrameMain != nullptr || frame == nullptr)
        return;
    mpCFrameMain = frame;
    mPosition = wxDefaultPosition;
    mSize = wxDefaultSize;
    InitGUI(WidgetsSeam_cls::mspFnFrameWindow != nullptr ? WidgetsSeam_cls::mspFnFrameWindow(frame) : nullptr);
}

wxString MultiPointInput_cls::GetRowName(int i) const
{
    // The tag must include the brackets to match the list's own row names: tag "[Spot]" and index
    // 2 give "[Spot]2".
    return mTag + CLocale_cls::FormatWX("%d", i);
}

double MultiPointInput_cls::GetCurrentTime() const
{
    if (mpCFrameMain != nullptr && AnimationSeam_cls::mspFnTimeCtrlOf != nullptr) {
        if (TimeCtrl_cls* clock = AnimationSeam_cls::mspFnTimeCtrlOf(mpCFrameMain))
            return clock->GetDoubleIndex(-1);
    }
    // Without a frame, a hook or a clock, the time shared by all parameter sets is used.
    return Parameters_cls::msCurrentDoubleIndex;
}

int MultiPointInput_cls::GetSelectedIndex()
{
    if (mpCGUI == nullptr || mpCFrameMain == nullptr || AnimationSeam_cls::mspFnIsPanelActive == nullptr)
        return -1;
    const int count = static_cast<int>(mpCGUI->GetItemNum());
    for (int i = 0; i < count; ++i) {
        if (AnimationSeam_cls::mspFnIsPanelActive(mpCFrameMain, GetRowName(i)))
            return i;
    }
    return -1;
}

void MultiPointInput_cls::EvaluateAll()
{
    if (mpCGUI == nullptr || mpCGUI->GetItemNum() == 0)
        return;
    // The time is read once, so every point is evaluated at the same moment.
    const double t = GetCurrentTime();
    for (Parameters_cls& item : mpCGUI->mVCParameters)
        item.GetPInterpolatedValue(t, 0.0);
    if (mpCGUI->IsShownOnScreen())
        UpdateItems(false);
}

void MultiPointInput_cls::DrawGLPath(int glyph, double scale, int index)
{
    if (mpCGUI == nullptr)
        return;
    const int count = static_cast<int>(mpCGUI->GetItemNum());
    for (int i = 0; i < count; ++i) {
        if (index != -1 && i != index)
            continue;
        const bool active = mpCFrameMain != nullptr && AnimationSeam_cls::mspFnIsPanelActive != nullptr &&
                            AnimationSeam_cls::mspFnIsPanelActive(mpCFrameMain, GetRowName(i));
        mpCGUI->DrawPath(static_cast<unsigned int>(i), active, static_cast<unsigned int>(glyph), scale);
    }
    // All points are evaluated even when index picked a single one or matched none.
    EvaluateAll();
}

void MultiPointInput_cls::UpdateActiveOnTL()
{
    if (mpCGUI == nullptr)
        return;
    const wxString row = GetRowName(mpCGUI->mActiveItem);
    DF3SeqGUI_cls* timeLine = mpCFrameMain != nullptr && AnimationSeam_cls::mspFnFrameTimeLine != nullptr
                                  ? AnimationSeam_cls::mspFnFrameTimeLine(mpCFrameMain)
                                  : nullptr;
    if (timeLine != nullptr && AnimationSeam_cls::mspFnActivateRow != nullptr)
        AnimationSeam_cls::mspFnActivateRow(timeLine, row, true, false);
    // The value form is re-bound even when there is no time line, since the active point may have
    // changed.
    mpCGUI->ReconnectMNumParam();
    if (wxWindow* parent = mpCGUI->GetParent()) {
        wxCommandEvent refresh(wxEVT_MENU, WidgetCommon_cls::kIdRefresh);
        // The refresh is queued, not run here, so the redraw comes after the current handler has
        // finished.
        parent->GetEventHandler()->AddPendingEvent(refresh);
    }
}

void MultiPointInput_cls::UpdateActiveFromTag(const wxString& rowName)
{
    if (mpCGUI == nullptr)
        return;
    const int count = static_cast<int>(mpCGUI->GetItemNum());
    for (int i = 0; i < count; ++i) {
        const wxString row = GetRowName(i);
        // Comparing lengths first rejects most names cheaply. Indices differ, so at most one row
        // matches; with no match the active point stays as it was.
        if (row.length() != rowName.length() || row != rowName)
            continue;
        // The index is set before the form is re-bound, because re-binding goes by the active
        // point. The row is not activated from here, so the two directions don't call each other.
        mpCGUI->mActiveItem = i;
        mpCGUI->ReconnectMNumParam();
        UpdateItems(false);
    }
}

bool MultiPointInput_cls::UpdateInterpolatedValues()
{
    EvaluateAll();
    return true;
}
