/*
 * Builds and runs the dialog in which the scene's lights are added, removed and edited. One
 * settings form serves whichever light is active: its controls work on variables by address, and
 * ReconnectMNumParam points them at the active light's interpolated point and record, or at spare
 * members when there is none. Hooks on the form apply an edit and then show just the rows that the
 * light's kind and switches call for. The points are kept by the dialog and the records by the
 * lights object, so adding and removing change both inside one undo block and remake the icons
 * afterwards.
 */
#include "primitives/clsLightSRCGUI.h"

#include <algorithm>

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "base/clsFilename.h"
#include "base/clsUndoManager.h"
#include "widgets/clsGeneralPointer.h"
#include "widgets/clsIconSelector.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clswxColourDialogEX.h"

MultiPointInputGUI_cls* LightSRCGUI_cls::mspCThis = nullptr;
LightSRC_cls* LightSRCGUI_cls::mspCParentLight = nullptr;

namespace {

// Starting values of a new light's point in channel order x, y, z, emission. The emission is above
// 0, so a new light shines at once.
const double kNewLight[4] = {1.2, 1.2, 1.2, 1.2};

// A missing or broken icon file gives a blank icon: the selector needs one
// icon per light.
wxIcon LoadIconFile(const wxString& path)
{
    wxIcon icon;
    wxImage image;
    if (FilenameWX_cls::LoadImage(image, path, wxBITMAP_TYPE_PNG)) {
        icon.CopyFromBitmap(wxBitmap(image));
        if (icon.IsOk())
            return icon;
    }
    wxImage blank(16, 16);
    blank.InitAlpha();
    std::fill(blank.GetAlpha(), blank.GetAlpha() + 16 * 16, 0);
    icon.CopyFromBitmap(wxBitmap(blank));
    return icon;
}

// Points an item at another variable under another label.
void Rebind(MultiNumericalInputsPanel_cls* form, int index, void* variable, const wxString& label)
{
    // A negative index stands for no item and is skipped.
    if (index < 0)
        return;
    GeneralPointer_cls& item = form->Item(index);
    item.mpVariable = variable;
    // Items of type 60 take the new variable but keep their label, whatever text the caller
    // passes.
    if (item.mType != 60) {
        item.mLabel = label;
        item.UpdateLabel();
    }
    // Type 4 is used in this form for the bool settings. Their validator is reconnected last,
    // after mpVariable already holds the new address.
    if (item.mType == 4)
        item.ReconnectValidator();
}

} // namespace

// The base class gets the key of the count line, the name of an item and the 4 channels of a
// light's point.
LightSRCGUI_cls::LightSRCGUI_cls(LightSRC_cls* lights, wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : MultiPointInputGUI_cls(parent, lights, _("Light Source Configure"), pos, size, L"LIGHTSRC_NUM=", L"Light", 4,
                             wxT("wxART_LIGHT")),
      mpCLights(lights)
{
    mspCThis = this;
    mspCParentLight = lights;
    // The order of the two icons counts: RemakeIconList takes index 1 for a spot light and index 0
    // for other kinds. Both must be loaded before SetMNumParam, which reaches RemakeIconList
    // through ReconnectMNumParam and HideAndShowAll and would index an empty vector if records
    // already exist.
    mVCIconLight.push_back(LoadIconFile(wxT("ICONS/LightSource.png")));
    mVCIconLight.push_back(LoadIconFile(wxT("ICONS/SpotLight.png")));
    SetInitParam(kNewLight);
    SetCloseButtonID(ID_CLOSE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetMNumMain(sizer, ID_ADD, ID_REMOVE);
    SetMNumParam(sizer);
    CloseOnFormHide();
    sizer->Add(new wxBoxSizer(wxHORIZONTAL), 0, wxALIGN_RIGHT);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    // Both forms end at the same width.
    const int width = std::max(GetClientSize().GetWidth() - 8,
                               std::max(mpCMNumMain->mPaddingWidth, mpCMNumParam->mPaddingWidth));
    // The common width is the largest of the three candidates. With a client width of 320 and
    // paddings of 230 and 250 it is max(312, 250) = 312.
    mpCMNumMain->SetPaddingWidth(width);
    mpCMNumParam->SetPaddingWidth(width);
    Bind(wxEVT_BUTTON, &LightSRCGUI_cls::OnClose, this, ID_CLOSE);
    Bind(wxEVT_BUTTON, &LightSRCGUI_cls::OnButtonAdd, this, ID_ADD);
    Bind(wxEVT_BUTTON, &LightSRCGUI_cls::OnButtonRemove, this, ID_REMOVE);
    Bind(wxEVT_BUTTON, &LightSRCGUI_cls::OnButtonClr, this, ID_COLOR);
    // No form has raised this hook, so the first argument is null; ReadStrLinePropagate calls it
    // the same way.
    FuncHookItemNumberChanged(nullptr, static_cast<MultiParameters_cls*>(this));
    RemakeIconList();
}

LightSRCGUI_cls::~LightSRCGUI_cls()
{
    // The shared pointers are cleared just when they still name this dialog, so that destroying an
    // old one does not cut off a newer one. The lights object is written to here and must
    // therefore still exist.
    if (mspCThis == this)
        mspCThis = nullptr;
    if (mpCLights->mpCGUI == this) {
        mpCLights->mpCGUI = nullptr;
        mpCLights->mpCLightSRCGUI = nullptr;
        mpCLights->SetPDialog(nullptr);
    }
}

// Creates the form's items bound to mCUnbound and mUnboundPos, remembering the indices by which
// they are later rebound, shown and hidden. A row's heading takes an index of its own and its
// inputs follow at +1, +2 and so on, so adding or moving an input inside a row also means changing
// the offsets in ReconnectMNumParam.
void LightSRCGUI_cls::SetMNumParam(wxBoxSizer* sizer)
{
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNumParam, this, 1);
    form->mLabelWidth = 110;
    form->mControlWidth = 80;
    form->mListWidth = 80;
    LightParam_cls& r = mCUnbound;
    // The arrays are static because the form is handed their addresses, which stay valid after
    // this method returns. The texts are assigned on each call, so they follow the language in use
    // then. An entry's place is the number kept in the record: kinds[1] is the spot light that
    // HideAndShowAll tests for as 1.
    static wxString fades[3], kinds[4], targets[4];
    fades[0] = _("No Fade");
    fades[1] = _("power 1");
    fades[2] = _("power 2");
    kinds[0] = _("Point Light");
    kinds[1] = _("Spot Light");
    kinds[2] = _("Cylinder Light");
    kinds[3] = _("Parallel Light");
    targets[0] = _("Origin");
    targets[1] = _("Anchor Pos");
    targets[2] = _("Numeric Abs.");
    targets[3] = _("Numeric Rel.");

    form->CombinePointerSizer(3, wxString());
    // Just the first of the three indices is kept; y and z are reached as mIdxPos + 1 and + 2, so
    // the three calls must stay together.
    mIdxPos = form->CombinePointer(3, &mUnboundPos[0], wxT("-"));
    form->CombinePointer(3, &mUnboundPos[1], wxT("-"));
    form->CombinePointer(3, &mUnboundPos[2], wxT("-"));
    form->CombinePointerSizer(2, _("emission"));
    mIdxEmission = form->CombinePointer(3, &mUnboundPos[3], wxString());
    mIdxColor = form->CombinePointerButton(ID_COLOR, _("Color"));
    form->Item(mIdxColor).mpButtonColour = r.mCColor.mAValue;
    // The button shows the colour the light is drawn in; the record keeps
    // the scale its project gave.
    form->Item(mIdxColor).mpButtonChannel = &LightSRC_cls::ChannelAsDrawn;
    form->CombinePointerSizer(2, wxString());
    mIdxShadow = form->CombinePointer(4, &r.mCShadow.mValue, _("cast shadow"));
    mIdxChild = form->CombinePointer(4, &r.mCChildOfCamera.mValue, _("Child of cam"));
    mIdxFadeType = form->CombinePointer(6, &r.mCFadeType.mValue, _("Fade Type"), true, 3, fades, 0, 0);
    // Returns the index of the row; the number input and the slider behind it, at +1 and +2, work
    // on the same variable.
    mIdxFadeRow = form->SetInputAndSlider(2, &r.mCFadeDistance.mValue, _("Fade Distance"), -2, -2);
    // SetRange names no item, so it has to stand directly after the one it is meant for.
    form->SetRange(1, 50, -2, 50);
    mIdxLightType = form->CombinePointer(6, &r.mCType.mValue, _("Light Type"), true, 4, kinds, 0, 0);
    mIdxSpotTarget = form->CombinePointer(6, &r.mCSpotTarget.mValue, _("Spot Target"), true, 4, targets, 0, 0);
    // The heading's index is kept so that the whole row can be hidden at once; the three
    // coordinates are at +1 to +3.
    mIdxTargetRow = form->CombinePointerSizer(3, wxString());
    form->CombinePointer(2, &r.mCSpotPos.mAValue[0], wxT("-"));
    form->CombinePointer(2, &r.mCSpotPos.mAValue[1], wxT("-"));
    form->CombinePointer(2, &r.mCSpotPos.mAValue[2], wxT("-"));
    mIdxSpotAngleRow = form->SetInputAndSlider(2, &r.mCSpotAngle.mValue, _("Spot Angle"), -2, -2);
    form->SetRange(10, 70, -5, 1);
    mIdxBeamRow = form->SetInputAndSlider(2, &r.mCBeamRadius.mValue, _("Beam Radius"), -2, -2);
    form->SetRange(1, 50, -2, 10);
    form->CombinePointerSizer(2, _("Area Light"));
    mIdxArea = form->CombinePointer(4, &r.mCArea.mValue, wxString());
    mIdxJitter = form->CombinePointer(4, &r.mCAreaJitter.mValue, _("Jitter"));
    mIdxAreaRow = form->CombinePointerSizer(2, _("Size/Quality"));
    form->CombinePointer(2, &r.mCAreaSize.mValue, wxString());
    form->CombinePointer(12, &r.mCAreaQuality.mValue, wxString());
    form->SetRange(2, 12, -1, 1);
    mIdxObject = form->CombinePointer(4, &r.mCObject.mValue, _("Object Light"));
    mIdxObjectRow = form->CombinePointerSizer(2, _("Size/Emission"));
    form->CombinePointer(2, &r.mCObjectSize.mValue, wxString());
    form->CombinePointer(2, &r.mCObjectEmission.mValue, wxString());
    form->SetPaddingWidth(230);
    form->FinishSetting(sizer, true);
    form->SetFuncHook(FuncHookApply, 2, -1, nullptr);
    form->SetFuncHook(FuncHookApply, 4, -1, nullptr);
    // A list choice is assigned as it is made: it is applied (the views
    // draw the light anew) before the rows that depend on it are shown.
    form->SetFuncHook(FuncHookApply, 0, -1, nullptr);
    form->SetFuncHook(FuncHookType, 0, -1, nullptr);
    // The bool items need this hook as well, since mCArea and mCObject decide whether their detail
    // rows show. As with the lists, it is set after the apply hook.
    form->SetFuncHook(FuncHookType, 4, -1, nullptr);
    form->SetColorForXYZ(static_cast<unsigned>(mIdxPos));
    form->SetColorForXYZ(static_cast<unsigned>(mIdxTargetRow + 1));
    // Ends by binding the new form to the active light, if there is one, which also sets the first
    // visibility of the rows.
    ReconnectMNumParam();
}

// Gives the record of the active light, or null without one. The index is checked against the
// records too, because points and records are changed one after the other and their counts differ
// for a moment while a light is added or removed. Don't keep the pointer across such a change: the
// records behind the index shift.
LightParam_cls* LightSRCGUI_cls::GetPActiveRecord()
{
    if (GetItemNum() == 0)
        return nullptr;
    ClampActiveItem();
    const size_t i = static_cast<size_t>(mActiveItem);
    return i < mpCLights->mVCLightParam.size() ? &mpCLights->mVCLightParam[i] : nullptr;
}

// Points every control at the active light. It has to run whenever another light becomes active or
// the records shift, or the controls would go on writing to the former address.
void LightSRCGUI_cls::ReconnectMNumParam()
{
    MultiNumericalInputsPanel_cls* form = mpCMNumParam;
    if (form == nullptr)
        return;
    LightParam_cls* record = GetPActiveRecord();
    Parameters_cls* point = record != nullptr ? GetPActiveItem() : nullptr;
    // The inputs edit the interpolated values at the current time: pos[0] to pos[2] are the
    // position and pos[3] the emission.
    double* pos = point != nullptr ? point->GetPInterpolatedValue(mpCLights->GetCurrentTime(), 0.0) : nullptr;
    const bool bound = pos != nullptr;
    // Point and record are bound together or not at all. Without a light the controls work on
    // mCUnbound, so input there changes no light.
    LightParam_cls& r = bound ? *record : mCUnbound;
    static const char* const kAxes[3] = {"x", "y", "z"};
    for (int k = 0; k < 3; ++k)
        Rebind(form, mIdxPos + k, bound ? &pos[k] : &mUnboundPos[k], bound ? wxString(kAxes[k]) : wxString("-"));
    Rebind(form, mIdxEmission, bound ? &pos[3] : &mUnboundPos[3], bound ? _("emission") : wxString());
    // The button has no variable to rebind; it reads its colour through this pointer, which must
    // follow the record as well.
    form->Item(mIdxColor).mpButtonColour = r.mCColor.mAValue;
    Rebind(form, mIdxShadow, &r.mCShadow.mValue, _("cast shadow"));
    Rebind(form, mIdxChild, &r.mCChildOfCamera.mValue, _("Child of cam"));
    Rebind(form, mIdxFadeType, &r.mCFadeType.mValue, bound ? _("Fade Type") : wxString("-"));
    // Input and slider are separate items and both must move to the new record; rebinding one
    // alone would leave the other on the previous light.
    Rebind(form, mIdxFadeRow + 1, &r.mCFadeDistance.mValue, wxString());
    Rebind(form, mIdxFadeRow + 2, &r.mCFadeDistance.mValue, wxString());
    Rebind(form, mIdxLightType, &r.mCType.mValue, bound ? _("Light Type") : wxString("-"));
    Rebind(form, mIdxSpotTarget, &r.mCSpotTarget.mValue, bound ? _("Spot Target") : wxString("-"));
    for (int k = 0; k < 3; ++k)
        Rebind(form, mIdxTargetRow + 1 + k, &r.mCSpotPos.mAValue[k], bound ? wxString() : wxString("-"));
    Rebind(form, mIdxSpotAngleRow + 1, &r.mCSpotAngle.mValue, wxString());
    Rebind(form, mIdxSpotAngleRow + 2, &r.mCSpotAngle.mValue, wxString());
    Rebind(form, mIdxBeamRow + 1, &r.mCBeamRadius.mValue, wxString());
    Rebind(form, mIdxBeamRow + 2, &r.mCBeamRadius.mValue, wxString());
    Rebind(form, mIdxArea, &r.mCArea.mValue, wxString());
    Rebind(form, mIdxJitter, &r.mCAreaJitter.mValue, _("Jitter"));
    Rebind(form, mIdxAreaRow + 1, &r.mCAreaSize.mValue, bound ? _("Area Size") : wxString());
    Rebind(form, mIdxAreaRow + 2, &r.mCAreaQuality.mValue, bound ? _("Area Quality") : wxString());
    Rebind(form, mIdxObject, &r.mCObject.mValue, _("Object Light"));
    Rebind(form, mIdxObjectRow + 1, &r.mCObjectSize.mValue, bound ? _("Object Size") : wxString());
    Rebind(form, mIdxObjectRow + 2, &r.mCObjectEmission.mValue, bound ? _("Object Emission") : wxString());
    form->EnableItems(mIdxSpotTarget, 1, true);
    HideAndShowAll();
    // Refreshes the controls after all of them have their new variables, so that none shows a
    // value of the previous light.
    form->UpdateValuesAll(true);
}

// Shows the rows that matter for the active record; without a record all the dependent rows are
// hidden. For example, a cylinder light (kind 2) with target 3 shows the target list, the target
// coordinates and the beam radius, but not the spot angle.
void LightSRCGUI_cls::HideAndShowAll()
{
    MultiNumericalInputsPanel_cls* form = mpCMNumParam;
    if (form == nullptr)
        return;
    const LightParam_cls* r = GetPActiveRecord();
    const unsigned int kind = r != nullptr ? r->mCType.mValue : 0;
    const bool spotOrCylinder = r != nullptr && (kind == 1 || kind == 2);
    form->ShowItem(static_cast<unsigned>(mIdxFadeRow), r != nullptr && r->mCFadeType.mValue != 0);
    form->ShowItem(static_cast<unsigned>(mIdxJitter), r != nullptr && r->mCArea.mValue);
    form->ShowItem(static_cast<unsigned>(mIdxAreaRow), r != nullptr && r->mCArea.mValue);
    // Targets 0 and 1, the origin and the anchor, need no numbers; 2 and 3 take their coordinates
    // from this row.
    form->ShowItem(static_cast<unsigned>(mIdxTargetRow), spotOrCylinder && r->mCSpotTarget.mValue > 1);
    form->ShowItem(static_cast<unsigned>(mIdxSpotTarget), spotOrCylinder);
    form->ShowItem(static_cast<unsigned>(mIdxSpotAngleRow), r != nullptr && kind == 1);
    form->ShowItem(static_cast<unsigned>(mIdxBeamRow), r != nullptr && kind == 2);
    form->ShowItem(static_cast<unsigned>(mIdxObjectRow), r != nullptr && r->mCObject.mValue);
    // The light type may be what changed, and the icon depends on it. The layout is then redone
    // before the dialog is fitted to the rows now showing.
    RemakeIconList();
    form->Layout();
    ResizeDialog();
}

// Rebuilds one icon per record, in record order, so that icon i belongs to light i. Cylinder and
// parallel lights share the icon of the point light.
void LightSRCGUI_cls::RemakeIconList()
{
    mVCIcon.clear();
    for (const LightParam_cls& r : mpCLights->mVCLightParam)
        mVCIcon.push_back(mVCIconLight[r.mCType.mValue == 1 ? 1 : 0]);
    // The list in mVCIcon is up to date even when there is no selector yet to show it.
    if (mpCMNumMain == nullptr || mSelectorIndex < 0)
        return;
    if (auto* icons = dynamic_cast<IconSelector_cls*>(mpCMNumMain->Item(mSelectorIndex).mpCtrl))
        icons->RemakeImageList(&mVCIcon);
}

void LightSRCGUI_cls::UpdateActiveOnTL()
{
    mpCLights->UpdateActiveOnTL();
}

void LightSRCGUI_cls::ReadStrLinePropagate()
{
    FuncHookItemNumberChanged(nullptr, static_cast<MultiParameters_cls*>(this));
    UpdateValues();
    UpdateComboBox();
}

void LightSRCGUI_cls::OnButtonAdd(wxCommandEvent& event)
{
    // A full list takes no light: no step is recorded that would undo
    // nothing.
    if (mpCLights->GetLightNum() >= static_cast<size_t>(LightSRC_cls::kMaxLights) || GetItemNum() >= kMaxItem)
        return;
    // The block makes record and point a single undo step. The record goes in first, at the end
    // (with 3 lights, at index 3), so that it is already there if the form is bound to the new
    // point while the base class adds it.
    GCUndoList.OpenBlock();
    mpCLights->AddLight(static_cast<unsigned int>(mpCLights->GetLightNum()), LightParam_cls());
    MultiParametersGUI_cls::OnButtonAdd(event);
    GCUndoList.CloseBlock();
    RemakeIconList();
}

void LightSRCGUI_cls::OnButtonRemove(wxCommandEvent&)
{
    if (GetItemNum() == 0)
        return;
    GCUndoList.OpenBlock();
    // The index is read before RemoveItem, which may change the active item; the record must go
    // from the place the point had.
    const unsigned int active = static_cast<unsigned int>(mActiveItem);
    // The record is removed only if the point was, which keeps the two lists in step; the block is
    // closed in either case.
    if (RemoveItem())
        mpCLights->RemoveLight(active);
    GCUndoList.CloseBlock();
    RemakeIconList();
}

void LightSRCGUI_cls::OnButtonClr(wxCommandEvent&)
{
    // Besides checking that there is a light, this call clamps mActiveItem, which is used below as
    // the index for reading and setting the colour.
    LightParam_cls* r = GetPActiveRecord();
    if (r == nullptr || GpCClrDialog == nullptr)
        return;
    GpCClrDialog->SetColour(mpCLights->GetColour(mActiveItem));
    if (GpCClrDialog->ShowModal() != wxID_OK)
        return;
    const float* c = GpCClrDialog->GetPColorFloat();
    mpCLights->SetColour(mActiveItem, c[0], c[1], c[2]);
    // The views light with the table made from the records: it takes the
    // new colour now, and the views draw with it without waiting for other
    // input.
    mpCLights->UpdateInterpolatedValues();
    PostRefresh();
}

void LightSRCGUI_cls::OnClose(wxCommandEvent& event)
{
    OnButtonClose(event);
}

// The hooks find their dialog from the form: the second argument is the
// event's detail.
void LightSRCGUI_cls::FuncHookApply(void* form, void*)
{
    // The cast gives null when the form belongs to no dialog of this class, and the event is then
    // ignored.
    if (auto* self = dynamic_cast<LightSRCGUI_cls*>(FromForm(form)))
        self->OnApplyBase();
}

void LightSRCGUI_cls::FuncHookType(void* form, void*)
{
    if (auto* self = dynamic_cast<LightSRCGUI_cls*>(FromForm(form)))
        self->HideAndShowAll();
}
