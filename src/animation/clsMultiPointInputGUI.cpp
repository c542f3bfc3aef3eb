/*
 * Joins the dialog and the point list in one object, so list changes, including undo and redo,
 * reach the forms directly. The propagate methods refresh the selector and re-bind the value form,
 * while edits travel the other way through OnApplyBase into a key. The owner supplies the time and
 * the main window and is used without a null check.
 */
#include "animation/clsMultiPointInputGUI.h"

#include <wx/event.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsMultiPointInput.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetCommon.h"
#include "widgets/clsWidgetsSeam.h"

MultiPointInputGUI_cls::MultiPointInputGUI_cls(wxWindow* parent, MultiPointInput_cls* owner, const wxString& title,
                                               const wxPoint& pos, const wxSize& size, const std::wstring& countKey,
                                               const std::wstring& itemName, unsigned int dimension,
                                               const wxString& iconArtId)
    : MultiParametersGUI_cls(this, parent, title, pos, size, iconArtId, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      MultiParameters_cls(countKey, itemName, dimension, true), mpCOwner(owner)
{
}

MultiPointInputGUI_cls::~MultiPointInputGUI_cls() = default;

void MultiPointInputGUI_cls::UpdateComboBoxPropagate()
{
    // With no points there is nothing to edit, so the whole value form is disabled.
    if (mpCMNumParam != nullptr)
        mpCMNumParam->Enable(GetItemNum() > 0);
}

void MultiPointInputGUI_cls::AddItemPropagate()
{
    UpdateComboBox();
    // An undo or redo brings a point back without choosing it: the form,
    // bound to placeholders while there was none, must show it now.
    ReconnectMNumParam();
    if (mpCMNumMain != nullptr)
        mpCMNumMain->UpdateValuesAll(false);
}

void MultiPointInputGUI_cls::RemoveItemPropagate()
{
    UpdateComboBox();
    // This also re-binds the value form, which must leave the removed point.
    mpCOwner->UpdateActiveOnTL();
    if (mpCMNumMain != nullptr)
        mpCMNumMain->UpdateValuesAll(false);
}

void MultiPointInputGUI_cls::UpdateValues()
{
    if (mpCMNumMain != nullptr)
        mpCMNumMain->UpdateValuesAll(false);
    if (mpCMNumParam != nullptr)
        mpCMNumParam->UpdateValuesAll(false);
}

void MultiPointInputGUI_cls::UpdateInterpolatedValues(double t)
{
    // Values are computed before the forms are reloaded, so the forms show time t.
    for (Parameters_cls& item : mVCParameters)
        item.GetPInterpolatedValue(t, 0.0);
    if (IsShownOnScreen())
        UpdateValues();
}

void MultiPointInputGUI_cls::OnApplyBase()
{
    Parameters_cls* active = GetPActiveItem();
    if (active == nullptr)
        return;
    // The key is stored before any redraw is requested, so camera, views and forms all work from
    // the edited curve.
    active->SetKeyIfChanged(mpCOwner->GetCurrentTime(), false);
    if (FrameMain_cls* frame = mpCOwner->mpCFrameMain) {
        if (AnimationSeam_cls::mspFnRequestCameraUpdate != nullptr)
            AnimationSeam_cls::mspFnRequestCameraUpdate(frame);
    }
    PostRefresh();
    mpCOwner->UpdateItems(true);
}

void MultiPointInputGUI_cls::PostRefresh()
{
    FrameMain_cls* frame = mpCOwner->mpCFrameMain;
    if (frame == nullptr || WidgetsSeam_cls::mspFnFrameWindow == nullptr)
        return;
    if (wxWindow* window = WidgetsSeam_cls::mspFnFrameWindow(frame)) {
        wxCommandEvent refresh(wxEVT_MENU, WidgetCommon_cls::kIdRefresh);
        window->GetEventHandler()->AddPendingEvent(refresh);
    }
}
