/*
 * Builds the camera dialog and keeps its fields tied to the live views and cameras. The upper
 * notebook has a page for each of the five views; the lower one holds the advanced settings of the
 * selected view, the active camera path and the ensemble. The forms hold raw pointers into
 * canvases and paths, so a change of view page or active camera must be followed by a reconnect
 * step that redirects those pointers. Edits come back through static hooks, which repaint the
 * views, write keys or lay the pages out again. The end defines the camera table's members that
 * own the dialog and installs the callbacks the animation code reaches it through.
 */
#include "app/clsCameraPathGUI.h"

#include <algorithm>
#include <vector>

#include <wx/notebook.h>
#include <wx/sizer.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "base/clsCLocale.h"
#include "animation/clsStereoGram.h"
#include "preview/clsFBO.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clswxColourDialogEX.h"

// The form hooks are static functions without an object of their own, so they find the camera
// table and the dialog through these two, which the constructor sets.
CameraPathCtrl_cls* CameraPathGUI_cls::mspCCtrl = nullptr;
CameraPathGUI_cls* CameraPathGUI_cls::mspCThis = nullptr;

namespace {

// An optional row is three consecutive form items: heading, field and slider for the pitch angle,
// or the row sizer and its two check boxes for the distortion. Adding an item to either row means
// changing this count.
constexpr int kItemsPerOptionalRow = 3;

// Null both without a camera table and for a table without a main window, so callers test one
// result for both cases.
FrameMain_cls* PathDialogFrame(const CameraPathCtrl_cls* ctrl)
{
    return ctrl != nullptr ? ctrl->mpCFrameMain : nullptr;
}

double PathDialogTime(const CameraPathCtrl_cls* ctrl)
{
    return ctrl != nullptr ? ctrl->GetCurrentTime() : 0.0;
}

} // namespace

// The forms are built first, as the notebooks take them as pages; rows are hidden and sizes fitted
// next, and the events are bound last. The table passed in must have an active path, because the
// path page takes the addresses of its fields.
CameraPathGUI_cls::CameraPathGUI_cls(CameraPathCtrl_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                                     const wxSize& size)
    : wxDialogEXKey(parent, wxID_ANY, _("View and Camera Configure"), pos, size, wxT("wxART_CAMERA"),
                    wxDEFAULT_DIALOG_STYLE, wxT("dialogBox")),
      mpCCtrl(ctrl)
{
    mspCCtrl = ctrl;
    mspCThis = this;
    mStrGeometry[0] = _("Perspective");
    mStrGeometry[1] = "Orthographic";
    mStrGeometry[2] = _("FishEye");
    mStrGeometry[3] = _("Panoramic");
    for (int i = 0; i < 16; ++i)
        mStrCamera[i] = CLocale_cls::FormatWX("Cam%d", i);
    mStrGridType[0] = _("Grid");
    mStrGridType[1] = _("Grid+Circle");
    mStrGridType[2] = _("Polar");
    const char* fbo[5] = {"256x256", "512x512", "1024x1024", "2048x2048", "4096x4096"};
    for (int i = 0; i < 5; ++i)
        mStrFBOSize[i] = fbo[i];

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    mpCNoteView = new wxNotebook(this, ID_NOTE_VIEW);
    mpCNoteSetting = new wxNotebook(this, ID_NOTE_SETTING);
    for (int view = 0; view < 5; ++view)
        SetMNumView(view);
    SetMNumAdvanced();
    SetMNumPath();
    SetMNumEnsemble();
    const char* titles[5] = {"View0", "View1", "View2", "View3", "Extra"};
    for (int view = 0; view < 5; ++view)
        mpCNoteView->AddPage(mpCMNum[view], titles[view]);
    mpCNoteSetting->AddPage(mpCMNum[FORM_ADVANCED], "Advanced");
    mpCNoteSetting->AddPage(mpCMNum[FORM_PATH], "Camera Path");
    mpCNoteSetting->AddPage(mpCMNum[FORM_ENSEMBLE], _("Ensemble"));
    sizer->Add(mpCNoteView, 0, wxEXPAND);
    sizer->Add(mpCNoteSetting, 0, wxEXPAND);
    SetSizer(sizer);
    Fit();
    // The final width is known only after Fit, so the forms get it here. The loop stops before the
    // ensemble form, which keeps the padding width it set for itself.
    const int width = GetSize().GetWidth() - 8;
    for (int i = 0; i < FORM_ENSEMBLE; ++i)
        mpCMNum[i]->SetPaddingWidth(width);
    HideAndShowAll();

    // Bound after the pages were added, so a selection made while adding them does not run the
    // handler.
    mpCNoteView->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CameraPathGUI_cls::OnNoteViewChanged, this, ID_NOTE_VIEW);
    Bind(wxEVT_BUTTON, &CameraPathGUI_cls::OnBGColor, this, ID_BG_COLOR0);
    Bind(wxEVT_BUTTON, &CameraPathGUI_cls::OnBGColor, this, ID_BG_COLOR1);
    Bind(wxEVT_BUTTON, &CameraPathGUI_cls::OnApplyToAll, this, ID_APPLY_ALL);
    Bind(wxEVT_SIZE, &wxDialogEXKey::OnSize, this);
}

// The parent window may destroy the dialog before the table goes. Clearing the table's pointer
// here keeps its destructor from deleting the dialog a second time, and the comparisons with this
// leave the links of another dialog alone.
CameraPathGUI_cls::~CameraPathGUI_cls()
{
    if (mspCThis == this)
        mspCThis = nullptr;
    if (mpCCtrl != nullptr && mpCCtrl->mpCPathDialog == this) {
        mpCCtrl->mpCPathDialog = nullptr;
        mpCCtrl->SetPDialog(nullptr);
    }
}

int CameraPathGUI_cls::GetGeometryChoiceCount() const
{
    // The result cuts the name list from its end: 2 leaves Perspective and Orthographic, 4 adds
    // FishEye and Panoramic. The order of mStrGeometry therefore matters.
    FrameMain_cls* frame = PathDialogFrame(mpCCtrl);
    // Fish-eye and panoramic need frame buffers that work, as the views do.
    return frame != nullptr && frame->mCGLInfo.IsFBOCapable() && FBO_cls::msbSupported ? 4 : 2;
}

MainGLCanvas_cls* CameraPathGUI_cls::GetPCActiveGLCanvas() const
{
    FrameMain_cls* frame = PathDialogFrame(mpCCtrl);
    if (frame == nullptr || mpCNoteView == nullptr)
        return nullptr;
    // GetSelection gives -1 while no page is selected, which ends as null here. Page numbers and
    // view numbers are the same.
    const int page = mpCNoteView->GetSelection();
    return page >= 0 ? frame->GetPCGLCanvas(page) : nullptr;
}

// ---- pages ----

void CameraPathGUI_cls::SetMNumView(int view)
{
    FrameMain_cls* frame = PathDialogFrame(mpCCtrl);
    MainGLCanvas_cls* canvas = frame != nullptr ? frame->GetPCGLCanvas(view) : nullptr;
    ViewStandIn_cls& standIn = mCStandIn[view];
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNum[view], mpCNoteView, 0);
    form->mLabelWidth = 100;
    int* geometry = canvas != nullptr ? &canvas->mCGLGeometry.mValue : &standIn.mGeometry;
    double* pos = canvas != nullptr ? canvas->mCCamPos.mCPos.mPos : standIn.mPos;
    float* angle = canvas != nullptr ? &canvas->mCGLPersAngle.mValue : &standIn.mAngle;
    bool* distortion = canvas != nullptr ? &canvas->mCDistortion.mValue : &standIn.mDistortion;
    bool* grid = canvas != nullptr ? &canvas->mCFisheyeGrid.mValue : &standIn.mFisheyeGrid;
    StereoGram_cls* stereo = frame != nullptr ? frame->mpCStereoGram : nullptr;
    // Static because the form still points at it after this function has returned; the view pages
    // share it when there is no stereogram.
    static double noPitch = 0.0;

    mIdxGeometry = form->CombinePointerList(geometry, GetGeometryChoiceCount(), mStrGeometry, _("Geometry"));
    // This is the index of the row's sizer, and the three fields follow at +1 to +3. The path page
    // differs: its stored indices name the first field itself.
    mIdxPosition = form->CombinePointerSizer(3, "Position");
    for (int i = 0; i < 3; ++i)
        form->CombinePointer(3, &pos[i], wxString());
    // The anchor is a static member of the canvas class, so all five view pages edit the same
    // three numbers.
    mIdxAnchor = form->CombinePointerSizer(3, "Anchor");
    for (int i = 0; i < 3; ++i)
        form->CombinePointer(3, &MainGLCanvas_cls::msCAnchorPos.mPos[i], wxString());
    mIdxPitch = form->SetInputAndSlider(3, stereo != nullptr ? &stereo->mCPitchAngle.mValue : &noPitch,
                                        _("Pitch Angle"), -2, -2);
    form->SetRange(-180, 180, -5);
    form->SetInputAndSlider(2, angle, _("View Angle"), -2, -2);
    form->SetRange(1, 180, -5);
    mIdxDistortion = form->CombinePointerSizer(2, wxString());
    form->CombinePointer(4, distortion, _("Distortion"));
    form->CombinePointer(4, grid, _("Fisheye Grid"));
    form->SetFuncHook(FuncHookParamChanged, 2, -1, nullptr);
    form->SetFuncHook(FuncHookRefresh, 4, -1, nullptr);
    form->SetFuncHook(FuncHookRefresh, 5, -1, nullptr);
    form->SetPaddingWidth(320);
    form->FinishSetting(nullptr, true);
    // The colours go to the fields, which the form has built only now.
    form->SetColorForXYZ(static_cast<unsigned>(mIdxPosition + 1));
    form->SetColorForXYZ(static_cast<unsigned>(mIdxAnchor + 1));
}

void CameraPathGUI_cls::SetMNumAdvanced()
{
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNum[FORM_ADVANCED], mpCNoteSetting, 0);
    form->mLabelWidth = 100;
    ViewStandIn_cls& v = mCStandIn[0];
    form->CombinePointerSizer(3, wxString());
    mIdxBGColor0 = form->CombinePointerButton(ID_BG_COLOR0, _("BG Color 0"));
    mIdxBGColor1 = form->CombinePointerButton(ID_BG_COLOR1, _("Outside Color"));
    form->CombinePointerButton(ID_APPLY_ALL, _("Apply to All"));
    form->CombinePointerSizer(2, _("Grid and Width"));
    mIdxGridType = form->CombinePointerList(&v.mGridType, 3, mStrGridType, _("Grid Type"));
    mIdxLineWidth = form->CombinePointer(2, &MainGLCanvas_cls::msLineWidth, _("Line Width"));
    mIdxFBOSize = form->CombinePointerList(&v.mFBOSize, 5, mStrFBOSize, "FBO Size");
    form->CombinePointerSizer(2, wxString());
    mIdxCheck[0] = form->CombinePointer(4, &v.mCheck[0], _("AntiAlias"));
    mIdxCheck[1] = form->CombinePointer(4, &v.mCheck[1], _("Show Coordinate"));
    form->CombinePointerSizer(2, wxString());
    mIdxCheck[2] = form->CombinePointer(4, &v.mCheck[2], _("view point"));
    mIdxCheck[3] = form->CombinePointer(4, &v.mCheck[3], _("Draw item in XOR"));
    form->SetFuncHook(FuncHookRefresh, 4, -1, nullptr);
    form->SetFuncHook(FuncHookViewSetting, 8, -1, nullptr);
    form->SetPaddingWidth(320);
    form->FinishSetting(nullptr, true);
    ReconnectViewAdv();
}

void CameraPathGUI_cls::SetMNumPath()
{
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNum[FORM_PATH], mpCNoteSetting, 0);
    form->mLabelWidth = 110;
    CameraPath_cls* path = mpCCtrl->GetActivePath();
    form->CombinePointerSizer(3, _("Active Cam"));
    // The list gets at least one choice, even for a camera count of 0.
    mIdxActivePath = form->CombinePointerList(&mpCCtrl->mActive, static_cast<unsigned>(std::max(1, mpCCtrl->GetCameraNum())),
                                              mStrCamera, _("Active Path"));
    form->CombinePointerButton(ID_ADD, _("Add"));
    form->CombinePointerButton(ID_DELETE, _("Delete"));
    mIdxCameraGeom = form->CombinePointerList(&path->mCGeometry.mValue, GetGeometryChoiceCount(), mStrGeometry,
                                              _("Camera Geom."));
    mIdxVAngle = form->SetInputAndSlider(3, &path->mCVAngle.mValue, _("View Angle"), -2, -2);
    form->SetRange(1, 180, -5);
    // The fields are bound to the values evaluated for the current time, not to keys. A typed
    // number would be lost at the next evaluation of the curve, which is why FuncHookAssign turns
    // it into a key.
    Parameters_cls* rows[3] = {&path->mCCamPos, &path->mCAncPos, &path->mCCamRotYPR};
    const char* labels[3] = {"Position", "Anchor", "Y/P/R"};
    int* firsts[3] = {&mIdxPathPos, &mIdxPathAnc, &mIdxPathYPR};
    for (int r = 0; r < 3; ++r) {
        form->CombinePointerSizer(3, labels[r]);
        *firsts[r] = form->CombinePointer(3, &rows[r]->mpCurrentValue[0], wxString());
        form->CombinePointer(3, &rows[r]->mpCurrentValue[1], wxString());
        form->CombinePointer(3, &rows[r]->mpCurrentValue[2], wxString());
    }
    form->CombinePointerSizer(1, _("Point Sky"));
    mIdxPointSky = form->CombinePointer(4, &path->mCUseSky.mValue, wxString());
    // The sizer of this row sits directly before the first sky field, and HideAndShowPath relies
    // on that when it hides the row from mIdxPathSky - 1 on.
    form->CombinePointerSizer(3, "Sky Vector");
    mIdxPathSky = form->CombinePointer(3, &path->mCCamSky.mpCurrentValue[0], wxString());
    form->CombinePointer(3, &path->mCCamSky.mpCurrentValue[1], wxString());
    form->CombinePointer(3, &path->mCCamSky.mpCurrentValue[2], wxString());
    form->SetFuncHook(FuncHookParamChanged, 2, -1, nullptr);
    form->SetFuncHook(FuncHookAssign, 2, -1, nullptr);
    form->SetFuncHook(FuncHookRefresh, 4, -1, nullptr);
    form->SetFuncHook(FuncHookRefresh, 5, -1, nullptr);
    form->SetFuncHook(FuncHookButton, 6, -1, nullptr);
    form->SetPaddingWidth(340);
    form->FinishSetting(nullptr, true);
    form->SetColorForXYZ(static_cast<unsigned>(mIdxPathPos));
    form->SetColorForXYZ(static_cast<unsigned>(mIdxPathAnc));
}

void CameraPathGUI_cls::SetMNumEnsemble()
{
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNum[FORM_ENSEMBLE], mpCNoteSetting, 0);
    form->mLabelWidth = 100;
    form->CombinePointerSizer(3, wxString());
    form->CombinePointer(4, &mpCCtrl->mCUseEnsemble.mValue, _("Ensemble"));
    // This item and the one of kind 7 below share one variable, so both need the same range of 1
    // to 255.
    form->CombinePointer(1, &mpCCtrl->mCEnsembleSampleNum.mValue, wxString());
    form->SetRange(1, 255);
    form->CombinePointer(7, &mpCCtrl->mCEnsembleSampleNum.mValue, wxString());
    form->SetRange(1, 255);
    form->SetFuncHook(FuncHookViewSetting, 8, -1, nullptr);
    form->SetPaddingWidth(320);
    form->FinishSetting(nullptr, true);
}

// ---- re-binding ----

void CameraPathGUI_cls::ReconnectView()
{
    // Brings the page of the current GL panel to the front; if the panel belongs to none of the
    // five views, the selection stays. SetSelection sends a page-changed event, so
    // OnNoteViewChanged then binds the advanced page to that view.
    FrameMain_cls* frame = PathDialogFrame(mpCCtrl);
    if (frame == nullptr || GpCurrentGLPanel == nullptr)
        return;
    for (int view = 0; view < 5; ++view) {
        if (frame->GetPCGLCanvas(view) == GpCurrentGLPanel && mpCNoteView->GetSelection() != view) {
            mpCNoteView->SetSelection(static_cast<size_t>(view));
            break;
        }
    }
}

void CameraPathGUI_cls::ReconnectViewAdv()
{
    MultiNumericalInputsPanel_cls* form = mpCMNum[FORM_ADVANCED];
    if (form == nullptr)
        return;
    MainGLCanvas_cls* canvas = GetPCActiveGLCanvas();
    const int page = mpCNoteView != nullptr ? std::max(0, mpCNoteView->GetSelection()) : 0;
    ViewStandIn_cls& v = mCStandIn[page];
    form->Item(mIdxGridType).mpVariable = canvas != nullptr ? static_cast<void*>(&canvas->mCGridType.mValue) : &v.mGridType;
    form->Item(mIdxFBOSize).mpVariable = canvas != nullptr ? static_cast<void*>(&canvas->mCFBOSize.mValue) : &v.mFBOSize;
    bool* checks[4] = {&v.mCheck[0], &v.mCheck[1], &v.mCheck[2], &v.mCheck[3]};
    if (canvas != nullptr) {
        checks[0] = &canvas->mCGridAntialias.mValue;
        checks[1] = &canvas->mCGridShowTag.mValue;
        checks[2] = &canvas->mCShowOtherCam.mValue;
        checks[3] = &canvas->mCDrawItemByXOR.mValue;
    }
    for (int i = 0; i < 4; ++i) {
        form->Item(mIdxCheck[i]).mpVariable = checks[i];
        // A validator keeps its own link to the variable, so changing the item's pointer is not
        // enough: the box would go on working on the view bound before.
        form->Item(mIdxCheck[i]).ReconnectValidator();
    }
    // The buttons take their colour from the view's own array, so a colour picked later shows
    // after a plain update of the values.
    form->Item(mIdxBGColor0).mpButtonColour = canvas != nullptr ? canvas->mCBGColor0.mAValue : v.mBG[0];
    form->Item(mIdxBGColor1).mpButtonColour = canvas != nullptr ? canvas->mCBGColor1.mAValue : v.mBG[1];
    mAdvancedView = page;
    form->UpdateValuesAll(true);
}

void CameraPathGUI_cls::ReconnectPath()
{
    MultiNumericalInputsPanel_cls* form = mpCMNum[FORM_PATH];
    CameraPath_cls* path = mpCCtrl->GetActivePath();
    if (form == nullptr || path == nullptr)
        return;
    // Evaluated before binding, so the fields show the camera at the current time and not the
    // values left from an earlier one.
    path->GetSetCurrentPos(PathDialogTime(mpCCtrl));
    form->Item(mIdxCameraGeom).mpVariable = &path->mCGeometry.mValue;
    // The item at mIdxVAngle is the label; the field at +1 and the slider at +2 share the
    // variable. Their ranges are set again after the new binding.
    form->Item(mIdxVAngle + 1).mpVariable = &path->mCVAngle.mValue;
    form->Item(mIdxVAngle + 2).mpVariable = &path->mCVAngle.mValue;
    form->SetRange(1, 180, mIdxVAngle + 1);
    form->SetRange(1, 180, mIdxVAngle + 2);
    Parameters_cls* rows[4] = {&path->mCCamPos, &path->mCAncPos, &path->mCCamRotYPR, &path->mCCamSky};
    const int firsts[4] = {mIdxPathPos, mIdxPathAnc, mIdxPathYPR, mIdxPathSky};
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 3; ++k)
            form->Item(firsts[r] + k).mpVariable = &rows[r]->mpCurrentValue[k];
    }
    form->Item(mIdxPointSky).mpVariable = &path->mCUseSky.mValue;
    form->Item(mIdxPointSky).ReconnectValidator();
    form->UpdateValuesAll(true);
    // Another camera may point its sky where this one did not.
    FollowShowRules();
}

void CameraPathGUI_cls::UpdateComboboxList()
{
    MultiNumericalInputsPanel_cls* form = mpCMNum[FORM_PATH];
    if (form == nullptr)
        return;
    GeneralPointer_cls& list = form->Item(mIdxActivePath);
    // Keeps the count between 1 and kPathNum, so an empty table still offers one entry. The count
    // must be set before RemakeList, which rebuilds the choices from it.
    list.mChoiceCount = std::clamp(mpCCtrl->GetCameraNum(), 1, CameraPathCtrl_cls::kPathNum);
    list.mpVariable = &mpCCtrl->mActive;
    list.RemakeList();
    list.UpdateValue(true);
}

void CameraPathGUI_cls::UpdateValues()
{
    // The path page goes first because the active camera may have changed since the last update;
    // the loop would otherwise read the fields of the former one.
    ReconnectPath();
    for (MultiNumericalInputsPanel_cls* form : mpCMNum) {
        if (form != nullptr)
            form->UpdateValuesAll(false);
    }
    // A project or an undo may have changed a view's geometry.
    FollowShowRules();
}

// ---- show and hide ----

bool CameraPathGUI_cls::WantsFishEyeRows(int page) const
{
    MultiNumericalInputsPanel_cls* form = mpCMNum[page];
    if (form == nullptr)
        return false;
    const int* geometry = static_cast<const int*>(form->Item(mIdxGeometry).mpVariable);
    return geometry != nullptr && *geometry == 2;
}

bool CameraPathGUI_cls::WantsSkyRow() const
{
    const CameraPath_cls* path = mpCCtrl->GetActivePath();
    return path != nullptr && path->mCUseSky.mValue;
}

void CameraPathGUI_cls::HideAndShowView(int page)
{
    MultiNumericalInputsPanel_cls* form = mpCMNum[page];
    if (form == nullptr)
        return;
    const bool fishEye = WantsFishEyeRows(page);
    for (int i = 0; i < kItemsPerOptionalRow; ++i) {
        form->ShowItem(static_cast<unsigned>(mIdxPitch + i), fishEye);
        form->ShowItem(static_cast<unsigned>(mIdxDistortion + i), fishEye);
    }
    form->Layout();
    // Remembers what is on screen for FollowShowRules. It must be written wherever these rows are
    // shown or hidden, or that check would skip a needed layout or repeat a needless one.
    mFishEyeRowsShown[page] = fishEye ? 1 : 0;
}

void CameraPathGUI_cls::HideAndShowPath()
{
    MultiNumericalInputsPanel_cls* form = mpCMNum[FORM_PATH];
    if (form == nullptr || mpCCtrl->GetActivePath() == nullptr)
        return;
    const bool sky = WantsSkyRow();
    // Starts at -1 to take in the row's sizer with its heading; with mIdxPathSky at 30, items 29
    // to 32 are shown or hidden.
    for (int i = -1; i < 3; ++i)
        form->ShowItem(static_cast<unsigned>(mIdxPathSky + i), sky);
    form->Layout();
    mSkyRowShown = sky ? 1 : 0;
}

void CameraPathGUI_cls::RecalcSize()
{
    FitNotebookToTallestPage(mpCNoteView);
    FitNotebookToTallestPage(mpCNoteSetting);
}

void CameraPathGUI_cls::HideAndShowAll()
{
    // Rows first, then the notebooks, then the dialog: each size depends on the step before it.
    for (int view = 0; view < 5; ++view)
        HideAndShowView(view);
    HideAndShowPath();
    RecalcSize();
    ResizeDialog();
}

void CameraPathGUI_cls::FollowShowRules()
{
    // Runs on every refresh of the dialog, a played frame's too: the pages
    // are laid out again only when a row is to come or go.
    bool follows = mpCCtrl->GetActivePath() == nullptr || mSkyRowShown == (WantsSkyRow() ? 1 : 0);
    // Stops at the first view whose rows are out of date. If view 1 has just become a fish-eye
    // view, its record is 0 while 1 is wanted, and everything is laid out once. HideAndShowAll
    // does not come back here, so there is no recursion.
    for (int view = 0; view < 5 && follows; ++view)
        follows = mpCMNum[view] == nullptr || mFishEyeRowsShown[view] == (WantsFishEyeRows(view) ? 1 : 0);
    if (!follows)
        HideAndShowAll();
}

// ---- hooks ----

void CameraPathGUI_cls::FuncHookParamChanged(void*, void*)
{
    FrameMain_cls* frame = PathDialogFrame(mspCCtrl);
    if (frame == nullptr)
        return;
    // Set before the paint request, so that the flag is already there when the views are drawn.
    frame->mbUpdateCameraPos = true;
    frame->PaintGLPanel(-1, true);
    // Other pages show what was typed too (the common anchor, the pitch
    // angle, a camera a view looks through): every page reloads once the
    // edit has landed.
    frame->GetEventHandler()->AddPendingEvent(
        wxCommandEvent(wxEVT_MENU, FrameMain_cls::ID_MENU_REFRESH_CAMERA_NUMERICAL));
}

void CameraPathGUI_cls::FuncHookViewSetting(void* form, void* detail)
{
    // The views keep their last picture while nothing they were drawn from
    // changes; these settings are not among what they compare, so the
    // views a setting shows in are told to draw anew.
    CameraPathGUI_cls* self = mspCThis;
    // For this hook the detail is the index of the changed item, compared below with the indices
    // stored when the form was built.
    const int* changed = static_cast<const int*>(detail);
    FrameMain_cls* frame = PathDialogFrame(mspCCtrl);
    if (self == nullptr || changed == nullptr || frame == nullptr)
        return;
    std::vector<MainGLCanvas_cls*> views;
    if (form == self->mpCMNum[FORM_ADVANCED]) {
        if (*changed == self->mIdxGridType || *changed == self->mIdxFBOSize) {
            // May add a null pointer, as may the line width branch; the loop at the end skips
            // those.
            views.push_back(self->GetPCActiveGLCanvas());
        } else if (*changed == self->mIdxLineWidth) {
            // The line width is one static value, so a change shows in the five views, not just in
            // the selected one.
            for (int i = 0; i < 5; ++i)
                views.push_back(frame->GetPCGLCanvas(i));
        }
    } else if (form == self->mpCMNum[FORM_ENSEMBLE]) {
        // The samples are averaged only where a view renders off screen.
        for (int i = 0; i < 5; ++i)
            if (MainGLCanvas_cls* canvas = frame->GetPCGLCanvas(i))
                if (canvas->DrawsOffscreen())
                    views.push_back(canvas);
    }
    for (MainGLCanvas_cls* canvas : views) {
        if (canvas == nullptr)
            continue;
        canvas->ForceNewDraw();
        canvas->Refresh(false);
    }
}

void CameraPathGUI_cls::FuncHookRefresh(void* form, void*)
{
    CameraPathGUI_cls* self = mspCThis;
    if (self == nullptr)
        return;
    if (form == self->mpCMNum[FORM_VIEW0]) {
        self->ReconnectView();
        self->ReconnectViewAdv();
    }
    if (form == self->mpCMNum[FORM_PATH])
        self->ReconnectPath();
    // Comes after the reconnect steps, since which rows show depends on the geometry and sky
    // switch the forms now point at.
    self->HideAndShowAll();
    if (wxWindow* parent = self->GetParent()) {
        // AddPendingEvent queues a copy of the event and returns, so the temporary may go at once.
        // Both refreshes run from the event loop, after this hook has finished.
        parent->GetEventHandler()->AddPendingEvent(wxCommandEvent(wxEVT_MENU, FrameMain_cls::ID_MENU_REFRESH_TIMELINE));
        parent->GetEventHandler()->AddPendingEvent(wxCommandEvent(wxEVT_MENU, FrameMain_cls::ID_MENU_REFRESH));
    }
}

void CameraPathGUI_cls::FuncHookAssign(void* form, void* detail)
{
    CameraPathGUI_cls* self = mspCThis;
    if (self == nullptr || form != self->mpCMNum[FORM_PATH] || detail == nullptr)
        return;
    auto* panel = static_cast<MultiNumericalInputsPanel_cls*>(form);
    CameraPath_cls* path = self->mpCCtrl->GetActivePath();
    if (path == nullptr)
        return;
    // The detail here is the edited item itself, and its distance from item 0 gives the index.
    // This needs the form to keep its items in one contiguous array.
    const int changed = static_cast<int>(static_cast<GeneralPointer_cls*>(detail) - &panel->Item(0));
    const double t = PathDialogTime(self->mpCCtrl);
    Parameters_cls* rows[4] = {&path->mCCamPos, &path->mCAncPos, &path->mCCamRotYPR, &path->mCCamSky};
    const int firsts[4] = {self->mIdxPathPos, self->mIdxPathAnc, self->mIdxPathYPR, self->mIdxPathSky};
    bool keyed = false;
    for (int r = 0; r < 4; ++r) {
        // One edit changes one component: the others keep their values of
        // the curve at this time, not what the fields happened to show.
        const int k = changed - firsts[r];
        // With a position row starting at item 12, an edit of item 14 gives k = 2, the z
        // component; for a row starting at 16 it gives -2, so that row is just evaluated again.
        const bool here = k >= 0 && k < 3;
        // Saved first because the evaluation in the next step overwrites all components of the
        // row, the typed one included.
        const double edited = here ? rows[r]->mpCurrentValue[k] : 0.0;
        // A parameter that does not depend on time is evaluated at 0, whatever the clock shows.
        rows[r]->GetPInterpolatedValue(rows[r]->IsTimeDependent() ? t : 0.0, 0.0);
        if (!here)
            continue;
        rows[r]->mpCurrentValue[k] = edited;
        // SetKeyIfChanged stands on the left so that it runs whatever keyed holds; the other way
        // round, a true keyed would skip it.
        keyed = rows[r]->SetKeyIfChanged(t, false) || keyed;
    }
    // Also the way out for number fields outside these four rows, such as the view angle, and for
    // an edit that leaves the value as it was.
    if (!keyed)
        return;
    // The new key may change the curve, so the camera is evaluated again before the views, the
    // time line and the fields show it.
    path->GetSetCurrentPos(t);
    if (FrameMain_cls* frame = PathDialogFrame(self->mpCCtrl)) {
        frame->mbUpdateCameraPos = true;
        frame->Refresh(false);
        // The camera's row on the time line shows the new key.
        if (TimeCtrl_cls* time = frame->GetTimeCtrl())
            time->UpdateDF3SeqGUI(false);
    }
    self->mpCCtrl->UpdateItems(false);
}

void CameraPathGUI_cls::FuncHookButton(void*, void* detail)
{
    CameraPathGUI_cls* self = mspCThis;
    if (self == nullptr || detail == nullptr)
        return;
    const int id = static_cast<wxCommandEvent*>(detail)->GetId();
    CameraPathCtrl_cls* ctrl = self->mpCCtrl;
    if (id == ID_ADD) {
        ctrl->AddPath();
    } else if (id == ID_DELETE) {
        ctrl->DeletePath();
    }
    // Adding or deleting can change both the number of cameras and the active one. The list is
    // rebuilt and the fields are bound again, as they may still point at the camera that was
    // active before.
    self->UpdateComboboxList();
    self->ReconnectPath();
}

// ---- events ----

void CameraPathGUI_cls::OnNoteViewChanged(wxBookCtrlEvent& event)
{
    // Lets the notebook carry on with its own handling of the page change.
    event.Skip();
    ReconnectViewAdv();
}

void CameraPathGUI_cls::OnBGColor(wxCommandEvent& event)
{
    MainGLCanvas_cls* canvas = GetPCActiveGLCanvas();
    const int which = event.GetId() == ID_BG_COLOR0 ? 0 : 1;
    if (canvas != nullptr && GpCClrDialog != nullptr) {
        const wxColour now = canvas->GetColourBG(which);
        // The dialog works in 0 to 255 and the view in 0 to 1: a picked red of 51 is stored as 51
        // / 255 = 0.2.
        int rgb[3] = {now.Red(), now.Green(), now.Blue()};
        GpCClrDialog->SetColourInt(rgb);
        if (GpCClrDialog->ShowModal() == wxID_OK) {
            const float picked[3] = {GpCClrDialog->GetR() / 255.0f, GpCClrDialog->GetG() / 255.0f,
                                     GpCClrDialog->GetB() / 255.0f};
            canvas->ChangeBGColor(picked, which);
        }
    }
    // Runs after a cancelled choice too, where it just reloads the unchanged values.
    if (mpCMNum[FORM_ADVANCED] != nullptr)
        mpCMNum[FORM_ADVANCED]->UpdateValuesAll(true);
    if (canvas != nullptr)
        canvas->ForceNewDraw();
}

void CameraPathGUI_cls::OnApplyToAll(wxCommandEvent&)
{
    MainGLCanvas_cls* source = GetPCActiveGLCanvas();
    if (source == nullptr)
        return;
    // The grid, item and distortion settings, the colours and the clip
    // distances; what a view shows and through which camera stays its own.
    source->CopySettingToAll();
    // Every view page shows what its view holds now.
    for (int view = FORM_VIEW0; view <= FORM_EXTRA; ++view)
        if (mpCMNum[view] != nullptr)
            mpCMNum[view]->UpdateValuesAll(true);
}

// ---- the camera table's dialog members ----

CameraPathCtrl_cls::~CameraPathCtrl_cls()
{
    // The dialog goes before the paths because its forms point into them. Its destructor writes to
    // this table, setting mpCPathDialog to null and clearing the dialog link, so the table's
    // members must still be alive here.
    delete mpCPathDialog;
    for (CameraPathGLGUI_cls* path : mVpCPath)
        delete path;
}

void CameraPathCtrl_cls::InitGUI(wxWindow* parent)
{
    // A second call keeps the dialog that exists, so the table never has two.
    if (mpCPathDialog != nullptr)
        return;
    mpCPathDialog = new CameraPathGUI_cls(this, parent, mPosition, mSize);
    SetPDialog(mpCPathDialog);
}

void CameraPathCtrl_cls::UpdateItems(bool /*force*/)
{
    // Without a dialog the path is not evaluated either, so a caller that needs its values at the
    // current time must evaluate it itself.
    if (mpCPathDialog == nullptr)
        return;
    GetActivePathGLGUI()->GetSetCurrentPos(GetCurrentTime());
    mpCPathDialog->UpdateValues();
}

namespace {
// The variable exists for its initialiser, which runs during static initialisation and hands the
// two callbacks to the animation code. Both use the dialog pointer unchecked, so it must not be
// null when they are called.
const bool gAnimationSeamInstalledByCameraPathGUI = [] {
    AnimationSeam_cls::mspFnCameraPathListChanged = [](CameraPathGUI_cls* dialog) { dialog->UpdateComboboxList(); };
    AnimationSeam_cls::mspFnCameraPathReconnect = [](CameraPathGUI_cls* dialog) { dialog->ReconnectPath(); };
    return true;
}();
} // namespace
