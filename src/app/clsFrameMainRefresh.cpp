// The main window's scene evaluation and the refresh requests that other
// parts of the program post to it.
#include "app/clsFrameMain.h"

#include <algorithm>

#include <wx/notebook.h>

#include "animation/clsCameraPathCtrl.h"
#include "animation/clsCameraPathGLGUI.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsMain.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "boxtree/clsTreeBoxRuleGUI.h"
#include "filters/clsFilterPanelPain.h"
#include "preview/clsPreviewProperty.h"
#include "preview/clsPreviewPropertyGUI.h"
#include "timeline/clsDF3SeqGUI.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {

bool IsOnScreen(const wxWindow* window)
{
    return window != nullptr && window->IsShownOnScreen();
}

} // namespace

void FrameMain_cls::UpdateDrawingData()
{
    DF3SeqGUI_cls* timeline = mpCDF3SeqCtrl != nullptr ? mpCDF3SeqCtrl->mpCDF3SeqGUI : nullptr;
    if (timeline != nullptr)
        mRefreshLevel += timeline->mTimeChanged;

    TimeCtrl_cls* time = GetTimeCtrl();
    const double t = time != nullptr ? time->GetDoubleIndex(-1) : 0.0;
    Parameters_cls::SetCurrentDoubleIndex(t);

    if (mpCCameraPathCtrl != nullptr)
        for (CameraPathGLGUI_cls* path : mpCCameraPathCtrl->mVpCPath)
            if (path != nullptr)
                path->GetSetCurrentPos(t);

    if (mpCDF3SeqCtrl != nullptr)
        mpCDF3SeqCtrl->UpdateFilterParametersAll(t);

    // The level-of-detail tree refines around the point the rules name.
    TreeBoxRule_cls* rules = TreeBoxRule_cls::mspCThis;
    double focus[3] = {0.0, 0.0, 0.0};
    if (CameraPath_cls* path = mpCCameraPathCtrl != nullptr ? mpCCameraPathCtrl->GetActivePath() : nullptr) {
        const unsigned focusType = rules != nullptr ? rules->GetFocusType() : 0u;
        const double* point = focusType == 1   ? path->mFocusPoint
                              : focusType == 2 ? path->mCurrentAnc
                                               : path->mCPosDir.mCPos.mPos;
        std::copy(point, point + 3, focus);
    }
    DrawingBlock_cls::msCurrentDoubleIndex = t;
    if (rules != nullptr)
        DrawingBlock_cls::SetTreeParam(focus, static_cast<unsigned>(std::max(0, rules->mCDepthMax.mValue)),
                                       static_cast<unsigned>(std::max(0, rules->mCDepthMin.mValue)),
                                       rules->mCCritScale.mValue);
    DrawingBlock_cls::msCRootBlock.SetRoot();

    if (mRefreshLevel > 0) {
        PreviewProperty_cls* preview = PreviewProperty_cls::mspCThis;
        if (preview != nullptr && IsOnScreen(preview->mpCGUI))
            preview->mpCGUI->UpdateGraph();
        if (mpCCameraPathCtrl != nullptr)
            mpCCameraPathCtrl->UpdateItems(false);
    }
    if (mRefreshLevel > 1 && rules != nullptr && IsOnScreen(rules->mpCGUI))
        rules->UpdateItems(false);

    if (mRefreshLevel > 0) {
        DrawingBlock_cls::msCHotSpot.UpdateInterpolatedValues();
        DrawingBlock_cls::msCHotSpot.Snapshot();
    }
    if (mpCDF3SeqCtrl != nullptr)
        mpCDF3SeqCtrl->GetBaseAlpha(t);
    if (mpCMain != nullptr) {
        if (mpCMain->mpCBoxSize != nullptr && mpCMain->mpCBoxSize->GetKeyNumber() > 0)
            mpCMain->mpCBoxSize->GetPInterpolatedValue(t);
        if (mpCMain->mpCBoxRotate != nullptr && mpCMain->mpCBoxRotate->GetKeyNumber() > 0)
            mpCMain->mpCBoxRotate->GetPInterpolatedValue(t);
    }

    mRefreshLevel = 0;
    if (timeline != nullptr)
        timeline->mTimeChanged = 0;
}

void FrameMain_cls::OnMenuRefreshTL(wxCommandEvent&)
{
    CameraPath_cls* path = mpCCameraPathCtrl != nullptr ? mpCCameraPathCtrl->GetActivePath() : nullptr;
    if (path == nullptr)
        return;
    if (mpCDF3SeqCtrl != nullptr && mpCDF3SeqCtrl->mpCDF3SeqGUI != nullptr) {
        mpCDF3SeqCtrl->mpCDF3SeqGUI->LinkParameter(wxT("[Cam XYZ]"), &path->mCCamPos);
        mpCDF3SeqCtrl->mpCDF3SeqGUI->LinkParameter(wxT("[Anc XYZ]"), &path->mCAncPos);
    }
    // A selection of another camera's position or anchor follows the
    // active camera.
    Parameters_cls* selected = MainGLCanvas_cls::mspCSelectedItem;
    if (selected == nullptr)
        return;
    if (selected->mStrName == wxT("CamPos") && selected != &path->mCCamPos)
        MainGLCanvas_cls::SelectItem(&path->mCCamPos);
    else if (selected->mStrName == wxT("AncPos") && selected != &path->mCAncPos)
        MainGLCanvas_cls::SelectItem(&path->mCAncPos);
}

void FrameMain_cls::RefreshPanels()
{
    if (mpCCameraPathCtrl != nullptr)
        mpCCameraPathCtrl->UpdateItems(false);
    if (PreviewProperty_cls::mspCThis != nullptr)
        PreviewProperty_cls::mspCThis->UpdateItems(false);
    if (TreeBoxRule_cls::mspCThis != nullptr)
        TreeBoxRule_cls::mspCThis->UpdateItems(false);
    if (FilterPanelPain_cls* column = mpCFilterPanelPain) {
        if (column->mpCSlotNotebook != nullptr) {
            column->mpCSlotNotebook->Layout();
            column->mpCSlotNotebook->FitInside();
        }
        column->Layout();
        column->FitInside();
    }
}

void FrameMain_cls::RefreshCameraNumerical()
{
    UpdateDrawingData();
    if (mpCCameraPathCtrl != nullptr)
        mpCCameraPathCtrl->UpdateItems(false);
}

void FrameMain_cls::OnMenuRefreshPanels(wxCommandEvent&)
{
    RefreshPanels();
}

void FrameMain_cls::OnMenuRefreshCameraNumerical(wxCommandEvent&)
{
    RefreshCameraNumerical();
}
