// The main window's scene evaluation and the refresh requests that other
// parts of the program post to it.
#include "app/clsFrameMain.h"

#include <algorithm>
#include <atomic>

#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>

#include "animation/clsCameraPathCtrl.h"
#include "animation/clsCameraPathGLGUI.h"
#include "animation/clsParameters.h"
#include "animation/clsStereoGram.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsCameraPathGUI.h"
#include "app/clsMain.h"
#include "base/clsModalSeam.h"
#include "widgets/clsPreference.h"
#include "base/clsFilename.h"
#include "base/clsMsgBox.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "boxtree/clsTreeBoxRuleGUI.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanelPain.h"
#include "povray/clsPovRay.h"
#include "povray/clsPovRayGUI.h"
#include "preview/clsCustomColor.h"
#include "volume/clsDF3GL.h"
#include "preview/clsPreviewProperty.h"
#include "preview/clsPreviewPropertyGUI.h"
#include "primitives/clsLightSRC.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "timeline/clsDF3SeqGUI.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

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

    if (mpCDF3SeqCtrl != nullptr) {
        // Level mappings read through the current map: it is the one of the
        // frame the views show.
        if (DF3GL_cls* frame = mpCDF3SeqCtrl->GetPDF3Active())
            LevelMap_cls::SetCurrent(&frame->GetLevelMap());
        // The drift a fix-position filter measured moves the drawing; a
        // chain without one (or a filter just removed) leaves no drift.
        DF3Sequence_cls* slot = mpCDF3SeqCtrl->GetPDF3SeqActive();
        const unsigned int size[3] = {slot->GetDataSize(0), slot->GetDataSize(1), slot->GetDataSize(2)};
        std::fill(DrawingBlock_cls::msTranslate, DrawingBlock_cls::msTranslate + 3, 0.0);
        if (time != nullptr)
            mpCDF3SeqCtrl->GetPFilterCtrlActive()->GetTranslate(DrawingBlock_cls::msTranslate, time->mCurrentFrame,
                                                                 time->GetMaxFrame(), size);
        mpCDF3SeqCtrl->UpdateFilterParametersAll(t);
    }
    // The material dialog shows the opacity its material follows at this
    // time.
    if (TexPropertyCtrl_cls* texture = GetTexPropertyCtrl()) {
        texture->UpdateLinkedProperty();
        texture->UpdateItems(false);
    }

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
        if (mpCStereoGram != nullptr && IsOnScreen(mpCStereoGram->mpCGUI))
            mpCStereoGram->UpdateItems(false);
        if (mpCCameraPathCtrl != nullptr)
            mpCCameraPathCtrl->UpdateItems(false);
    }
    if (mRefreshLevel > 1 && rules != nullptr && IsOnScreen(rules->mpCGUI))
        rules->UpdateItems(false);

    if (mpCMain != nullptr && mpCMain->mpCLightSRC != nullptr)
        mpCMain->mpCLightSRC->UpdateInterpolatedValues(t);
    // The hot spots are taken for every frame drawn: a drag in a view or a
    // key edit moves them without a change of time. Their dialog, when on
    // the screen, shows them as they are taken, as the lights' does.
    DrawingBlock_cls::msCHotSpot.UpdateInterpolatedValues();
    DrawingBlock_cls::msCHotSpot.SnapshotAt(t);
    if (mpCDF3SeqCtrl != nullptr)
        mpCDF3SeqCtrl->GetBaseAlpha(t);
    if (mpCMain != nullptr) {
        if (mpCMain->mpCBoxSize != nullptr && mpCMain->mpCBoxSize->GetKeyNumber() > 0)
            mpCMain->mpCBoxSize->GetPInterpolatedValue(t);
        if (mpCMain->mpCBoxRotate != nullptr && mpCMain->mpCBoxRotate->GetKeyNumber() > 0)
            mpCMain->mpCBoxRotate->GetPInterpolatedValue(t);
    }

    // The box form shows the box and alpha of the time just evaluated.
    if (mRefreshLevel > 0 && mpCMNumBoxInformation != nullptr)
        mpCMNumBoxInformation->UpdateValuesAll(false);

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
    if (mpCMNumBoxInformation != nullptr)
        mpCMNumBoxInformation->UpdateValuesAll(false);
    if (mpCCameraPathCtrl != nullptr)
        mpCCameraPathCtrl->UpdateItems(false);
    if (PreviewProperty_cls* preview = PreviewProperty_cls::mspCThis) {
        preview->UpdateItems(false);
        // The rows the settings read show or hide as the settings say.
        if (preview->mpCGUI != nullptr)
            preview->mpCGUI->HideAndShowAll();
    }
    // The render dialog shows settings a project or a command just changed.
    if (mpCPovRay != nullptr && mpCPovRay->IsGUIShownOnScreen())
        mpCPovRay->UpdateItems(false);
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
    UpdateStatusText();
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

// ---- status bar ----

std::atomic<int> GOutputPercentage{100};

void FrameMain_cls::UpdateStatusText()
{
    if (TreeBoxRule_cls* rules = TreeBoxRule_cls::mspCThis; rules != nullptr && rules->mpCGUI != nullptr)
        rules->mpCGUI->UpdateDisplayStrings();
    if (wxStatusBar* bar = GetStatusBar(); bar != nullptr && bar->GetFieldsCount() > 1) {
        const wxString path = GetCurrentActiveFileWXStr();
        const SplitPathWX_cls split(path);
        // Replaced, not pushed: the field always names the active file, and
        // shows its start-up text while there is none.
        bar->SetStatusText(path.empty() ? wxString("field_1") : split.GetPathDirLast() + split.GetPathWXStr(12), 1);
    }
    UpdateStatusThreads();
    const int percent = GOutputPercentage.load();
    if (mpCGauge != nullptr && percent != -1)
        mpCGauge->SetValue(std::clamp(percent, 0, 100));
    // The gauge covers field 2 only while a job runs: between jobs the
    // texts pushed there stay readable.
    if (mpCGauge != nullptr) {
        const bool running = percent >= 0 && percent < 100;
        if (mpCGauge->IsShown() != running)
            mpCGauge->Show(running);
    }
}

void FrameMain_cls::UpdateStatusThreads()
{
    wxStatusBar* bar = GetStatusBar();
    if (bar == nullptr || bar->GetFieldsCount() < 4 || mpCPreference == nullptr)
        return;
    const wxString text = StatusThreadsText(mpCPreference->GetThreadNumFilter());
    if (bar->GetStatusText(3) != text)
        bar->SetStatusText(text, 3);
}

wxString FrameMain_cls::StatusThreadsText(int threads)
{
    return _("Threads:") + wxString::Format(" %d", threads);
}

void FrameMain_cls::OnSize(wxSizeEvent& event)
{
    PlaceGauge();
    event.Skip();
}

void FrameMain_cls::OnStatusBarSize(wxSizeEvent& event)
{
    // The bar lays its fields out for its new width in its own handling of
    // the event: the gauge follows field 2 once that is done.
    event.Skip();
    CallAfter(&FrameMain_cls::PlaceGauge);
}

void FrameMain_cls::PlaceGauge()
{
    // The gauge sits over the last field, a little inside its frame.
    wxStatusBar* bar = GetStatusBar();
    if (bar != nullptr && mpCGauge != nullptr && bar->GetFieldsCount() > 2) {
        wxRect rect;
        if (bar->GetFieldRect(2, rect)) {
            mpCGauge->SetSize(rect.x, rect.y + 2, rect.width, rect.height - 4);
            mpCGauge->SetRange(100);
        }
    }
}

void FrameMain_cls::OnPaint(wxPaintEvent& event)
{
    const ModalSeam_cls::Scope noBoxes(ModalSeam_cls::kPlacePaint);
    // The window's own area holds nothing to draw; the views and the
    // control strip paint themselves. A repaint of the window follows a
    // new file or a new frame: the active file's field goes with it.
    wxPaintDC dc(this);
    UpdateStatusText();
    event.Skip();
}

void FrameMain_cls::OnMouseMotion(wxMouseEvent& event)
{
    // A click on the window's own area (outside every child) shows the
    // Control key's state.
    MsgBox(this, wxString::Format("%d", event.ControlDown() ? 1 : 0), wxString("!!"));
    event.Skip();
}

void FrameMain_cls::OnMenuDF3GUIChanged(wxCommandEvent&)
{
    // The time line's rows were laid out again: the splitter gives it room
    // and its scroll range follows the rows.
    FitSplitterWindow(false);
}

void FrameMain_cls::OnMenuSyncGLCtrl(wxCommandEvent&)
{
    for (GLCanvasCtrl_cls* panel : mpCGLCanvasCtrl)
        if (panel != nullptr)
            panel->UpdateWindow();
}

void FrameMain_cls::OnMenuRefreshSB(wxCommandEvent&)
{
    UpdateStatusText();
}

// ---- lists and colour bars ----

void FrameMain_cls::OnMenuRefreshViewList(wxCommandEvent&)
{
    const int cameras = mpCCameraPathCtrl != nullptr ? mpCCameraPathCtrl->GetCameraNum() : 1;
    for (GLCanvasCtrl_cls* panel : mpCGLCanvasCtrl)
        if (panel != nullptr)
            panel->UpdateComboBoxList(cameras);
    // The render settings offer the same cameras: whatever changed them (an
    // add or delete, its undo or redo, a project or an import read), their
    // list shows the render camera among the cameras in use. Only that page
    // is laid out again: the other pages' rules (the size preset) are not
    // for a change of the cameras to apply.
    if (mpCPovRay != nullptr && mpCPovRay->mpCPovRayGUI != nullptr) {
        mpCPovRay->mpCPovRayGUI->UpdateCameraList();
        mpCPovRay->mCPovRender.HideAndShow();
    }
}

void FrameMain_cls::RefreshCameraCombobox()
{
    if (mpCPovRay != nullptr && mpCPovRay->mpCPovRayGUI != nullptr) {
        mpCPovRay->mpCPovRayGUI->UpdateComboboxList();
        mpCPovRay->HideAndShow();
    }
    if (mpCCameraPathCtrl != nullptr && mpCCameraPathCtrl->mpCPathDialog != nullptr)
        mpCCameraPathCtrl->mpCPathDialog->UpdateComboboxList();
}

void FrameMain_cls::OnMenuRefreshCameraCombobox(wxCommandEvent&)
{
    RefreshCameraCombobox();
}

void FrameMain_cls::OnMenuRefreshCombo(wxCommandEvent&)
{
    RefreshColorLists();
}

void FrameMain_cls::RefreshColorLists()
{
    // The colour maps changed: every chain's colour-type lists and the
    // material dialog's follow.
    if (mpCDF3SeqCtrl != nullptr)
        mpCDF3SeqCtrl->UpdateFilterColorsAll();
    if (TexPropertyCtrl_cls* texture = GetTexPropertyCtrl())
        texture->UpdateColorList();
}

void FrameMain_cls::OnMenuRefreshColorBar(wxCommandEvent&)
{
    if (mpCMain != nullptr && mpCMain->mpCCustomColor != nullptr)
        mpCMain->mpCCustomColor->UpdateColorBar();
    if (TexPropertyCtrl_cls* texture = GetTexPropertyCtrl())
        texture->UpdateColorBar();
    if (mpCDF3SeqCtrl != nullptr)
        mpCDF3SeqCtrl->UpdateFilterColorBarAll();
}
