/*
 * Shows the preview settings in two forms and a graph of the level mapping. The controls are tied
 * to the setting values by pointer, so the hooks find a changed value already in place and only
 * deal with its consequences: which rows are shown or enabled, and whether the main window must
 * redraw, release textures or build them again. The builders store the index of each row that the
 * show rules or hooks need later. HideAndShowAll is the one place where those rules are applied,
 * and it may itself change a setting.
 */
#include "preview/clsPreviewPropertyGUI.h"

#include <algorithm>

#include <wx/sizer.h>

#include "base/clsCLocale.h"
#include "preview/clsPreviewProperty.h"
#include "preview/clsPreviewSeam.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetCommon.h"

namespace {

constexpr int kFormMinWidth = 400;
constexpr unsigned kGraphSamples = 256;

// The hooks are static and receive their form as a bare pointer, so the dialog is found through
// the form's parent. The result is null when the form is null or its parent is another kind of
// window; the pointer itself must really be a form, as the first cast checks nothing.
PreviewPropertyGUI_cls* FromForm(void* form)
{
    auto* panel = static_cast<MultiNumericalInputsPanel_cls*>(form);
    return panel != nullptr ? dynamic_cast<PreviewPropertyGUI_cls*>(panel->GetParent()) : nullptr;
}

} // namespace

PreviewPropertyGUI_cls* PreviewPropertyGUI_cls::mspCThis = nullptr;

wxBEGIN_EVENT_TABLE(PreviewPropertyGUI_cls, wxDialogEXKey)
    EVT_SIZE(PreviewPropertyGUI_cls::OnSize)
    EVT_BUTTON(PreviewPropertyGUI_cls::ID_CLOSE, PreviewPropertyGUI_cls::OnButtonClose)
wxEND_EVENT_TABLE()

PreviewPropertyGUI_cls::PreviewPropertyGUI_cls(PreviewProperty_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                                               const wxSize& size)
    : wxDialogEXKey(parent, -1, _("Preview Property"), pos, size, wxT("wxART_GL"),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxT("dialogBox")),
      mpCCtrl(ctrl)
{
    mspCThis = this;
    SetCloseButtonID(ID_CLOSE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    BuildRenderForm(sizer);
    BuildShadeForm(sizer);
    mpCGraph = new GraphPanel_cls(this, wxID_ANY, wxDefaultPosition, wxSize(kFormMinWidth, 60));
    mpCGraph->SetFunction(PreviewProperty_cls::GetLevelMapping, kGraphSamples);
    // The pointer is looked at only while the dialog is built, so it must be set before that for
    // the grey curve to appear.
    if (PreviewSeam_cls::mspFnLevelMapCurve != nullptr) {
        mpCGraph->SetFunction(PreviewSeam_cls::mspFnLevelMapCurve, kGraphSamples);
        mpCGraph->SetColorLastItem(wxColour(128, 128, 128));
    }
    sizer->Add(mpCGraph, 0, wxEXPAND | wxALL, 2);
    sizer->AddSpacer(4);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    // Both forms as wide as the wider one, and as the dialog allows.
    const int width = std::max({GetClientSize().GetWidth() - 8, mpCMNumRender->GetPaddingWidth(0),
                                mpCMNumShade->GetPaddingWidth(0)});
    mpCMNumRender->SetPaddingWidth(width);
    mpCMNumShade->SetPaddingWidth(width);
    // The show rules run when the dialog is opened: they may change a
    // setting, which building the dialog must not.
    ResizeDialog();
}

PreviewPropertyGUI_cls::~PreviewPropertyGUI_cls()
{
    if (mspCThis == this)
        mspCThis = nullptr;
    // Clears the owner's pointers only if they still mean this dialog, after which InitGUI can
    // build a new one. The settings object must still be alive at this point.
    if (mpCCtrl->mpCGUI == this) {
        mpCCtrl->mpCGUI = nullptr;
        mpCCtrl->SetPDialog(nullptr);
    }
}

// The caller provides room for kQualityNum strings. An entry's position is the value of the
// quality setting, so the texts follow the table's order: entry 4 reads "128 normal layers".
void PreviewPropertyGUI_cls::LayerChoices(wxString* out)
{
    for (unsigned i = 0; i < PreviewProperty_cls::kQualityNum; ++i)
        out[i] = CLocale_cls::FormatWX("%d normal layers", PreviewProperty_cls::msQuality[i]);
    // As the list has always read.
    out[1] = wxT("48 noamal layers");
}

void PreviewPropertyGUI_cls::BuildRenderForm(wxBoxSizer* sizer)
{
    PreviewProperty_cls& p = *mpCCtrl;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNumRender, this, 0);
    form->SetPaddingWidth(kFormMinWidth);
    // In each of these arrays the position of a text is the value stored in the setting, so
    // reordering one would change the meaning of saved files. The counts passed below must also
    // agree with the read ranges in SetToDefault: three texture types, values 0 to 2.
    wxString hiding[] = {_("Mutual Hide"), _("No Hide"), _("Inverse Hide")};
    wxString textureTypes[] = {wxT("ALPHA (Less Memory)"), wxT("LUMINANCE_ALPHA"), wxT("RGBA (High Quality)")};
    wxString blend[] = {_("0: Alpha Blend"), _("1: Add")};
    wxString filters[] = {wxT("NEAREST"), wxT("LINEAR")};
    wxString type3D[] = {_("Lattice like"), _("Normal to Camera")};
    wxString layers[PreviewProperty_cls::kQualityNum];
    LayerChoices(layers);

    form->CombinePointerSizer(3, _("Draw Texture Method"));
    // The returned index is kept because FuncHookFormat later recognises this control by it.
    mUse3DIndex = form->CombinePointer(4, &p.mbUse3DTexture, _("Use 3D Texture"));
    form->CombinePointerList(&p.mCHiding.mValue, 3, hiding, wxString());
    mTextureTypeIndex = form->CombinePointerList(&p.mCTextureType.mValue, 3, textureTypes, _("Texture Type"));
    form->CombinePointerSizer(2, _("Draw Texture Method"));
    form->CombinePointerList(&p.mCPreviewType.mValue, 2, blend, wxString());
    form->CombinePointerList(&p.mCTexFilter.mValue, 2, filters, wxString());
    form->CombinePointerSizer(2, _("Preview Type"));
    mType3DIndex = form->CombinePointerList(&p.mCPreviewType3D.mValue, 2, type3D, wxString());
    mQualityIndex = form->CombinePointerList(&p.mCNormalQuality.mValue, PreviewProperty_cls::kQualityNum,
                                             layers, wxString());
    form->FinishSetting(sizer, true);
    form->SetFuncHook(FuncHookRefresh, 4, -1, nullptr);
    form->SetFuncHook(FuncHookRefresh, 0, -1, nullptr);
    form->SetFuncHook(FuncHookFormat, 5, -1, nullptr);
    form->SetFuncHook(FuncHookFormat, 4, -1, nullptr);
}

void PreviewPropertyGUI_cls::BuildShadeForm(wxBoxSizer* sizer)
{
    PreviewProperty_cls& p = *mpCCtrl;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNumShade, this, 0);
    form->SetPaddingWidth(kFormMinWidth);
    wxString shading[] = {_("no Emboss"), _("Emboss Shading")};
    wxString pattern[] = {_("constant absorption"), _("weak at dense")};
    wxString coord[] = {_("local offset"), _("global offset")};

    // Placed ahead of the rows it folds away; FuncHookHideButton addresses the panel by the index
    // following this one.
    mShadeButtonIndex = form->CombinePointerButton(ID_SHADE_SETTINGS, _("[+]Shade Settings"));
    form->CombinePointerSizer(2, _("Shading"));
    mShadingIndex = form->CombinePointerList(&p.mCShading.mValue, 2, shading, wxString());
    form->CombinePointerList(&p.mCShadingPattern.mValue, 2, pattern, wxString());
    mLuminanceRow = form->SetInputAndSlider(2, &p.mCLuminanceFactor.mValue, _("Luminance Factor"), -2, -2);
    // SetRange names no row, so each call stays directly behind the row it is meant for.
    form->SetRange(1, 100, -2, 100);
    mAbsorptionRow = form->SetInputAndSlider(2, &p.mCAbsorption.mValue, _("Absorption Factor"), -2, -2);
    form->SetRange(0, 100, -2, 1);
    mComplementRow = form->SetInputAndSlider(2, &p.mCAbsorptionComplement.mValue, _("Complement"), -2, -2);
    form->SetRange(0, 100, -2, 1);
    mShadeFactorRow = form->SetInputAndSlider(2, &p.mCShadeOffset.mValue, _("Shade Factor"), -2, -2);
    form->SetRange(1, 300, -2, 10000);
    mShadingCoordIndex = form->CombinePointerList(&p.mCShadingCoord.mValue, 2, coord, _("Shading Pattern"));
    form->FinishSetting(sizer, true);
    form->SetFuncHook(FuncHookHideButton, 6, -1, nullptr);
    form->SetFuncHook(FuncHookRefresh, 0, -1, nullptr);
    form->SetFuncHook(FuncHookRefresh, 2, -1, nullptr);
    form->SetFuncHook(FuncHookBaked, 8, -1, nullptr);
}

void PreviewPropertyGUI_cls::UpdateForms(bool force)
{
    if (mpCMNumRender != nullptr)
        mpCMNumRender->UpdateValuesAll(force);
    if (mpCMNumShade != nullptr)
        mpCMNumShade->UpdateValuesAll(force);
}

void PreviewPropertyGUI_cls::HideAndShowAll()
{
    PreviewProperty_cls& p = *mpCCtrl;
    // The camera-normal method needs 3D textures, so switching them off puts the type back to 0.
    // This comes before the reload so that the list shows the new value, and before the enabling
    // below, which then greys out the layer count as well. The earlier choice is not kept:
    // switching 3D textures on again leaves type 0.
    if (!p.mbUse3DTexture)
        p.mCPreviewType3D.mValue = 0;
    mpCMNumRender->UpdateValuesAll(false);
    mpCMNumRender->EnableItems(mType3DIndex, 1, p.mbUse3DTexture);
    mpCMNumRender->EnableItems(mQualityIndex, 1, p.mCPreviewType3D.mValue != 0);

    // Rows of a folded panel are left alone. Nothing is missed by that, since unfolding goes
    // through FuncHookHideButton, which calls this method again after the toggle.
    if (mpCMNumShade->mbOpen) {
        const bool emboss = p.mCShading.mValue == 1;
        mpCMNumShade->EnableItems(mShadingIndex, 1, p.mbBlendEquationEXT);
        // The factor matters here only for emboss with LUMINANCE_ALPHA. With emboss and RGBA this
        // row is hidden while the four below are shown; without emboss all five are hidden.
        mpCMNumShade->ShowItem(static_cast<unsigned>(mLuminanceRow),
                               emboss && p.mCTextureType.mValue == PreviewProperty_cls::TEXTURE_LUMINANCE_ALPHA);
        for (int row : {mAbsorptionRow, mComplementRow, mShadeFactorRow, mShadingCoordIndex})
            mpCMNumShade->ShowItem(static_cast<unsigned>(row), emboss);
    }
    // Comes after the show and hide calls, because they change the height the forms need.
    ResizeDialog();
    UpdateGraph();
}

void PreviewPropertyGUI_cls::UpdateGraph()
{
    if (mpCGraph != nullptr)
        mpCGraph->Refresh(false);
}

void PreviewPropertyGUI_cls::FuncHookRefresh(void* form, void* /*detail*/)
{
    PreviewPropertyGUI_cls* self = FromForm(form);
    if (self == nullptr)
        return;
    // The rules run before the redraw is requested, so the views do not meet a camera-normal type
    // with 3D textures switched off.
    self->HideAndShowAll();
    if (wxWindow* main = self->mpCCtrl->GetPParent())
        WidgetCommon_cls::SendMenuEvent(main, WidgetCommon_cls::kIdRefresh);
}

void PreviewPropertyGUI_cls::FuncHookFormat(void* form, void* detail)
{
    PreviewPropertyGUI_cls* self = FromForm(form);
    // Here the detail is taken as a command event, in FuncHookBaked as a pointer to a row number.
    // The casts check nothing, so a hook must stay registered under a number that delivers the
    // kind it expects.
    auto* event = static_cast<wxCommandEvent*>(detail);
    if (self == nullptr || event == nullptr)
        return;
    // A new texture format, or 3D textures switched, needs new textures;
    // the voxels stay.
    const int id = event->GetId();
    // Any other control of the form, such as the blend list, ends here without costing the slots
    // their textures.
    if (id != self->mpCMNumRender->GetItemId(self->mTextureTypeIndex) &&
        id != self->mpCMNumRender->GetItemId(self->mUse3DIndex))
        return;
    DF3SeqCtrl_cls* slots = self->mpCCtrl->GetPDF3SeqCtrl();
    // Released before the refresh is sent; in the other order the redraw could still use textures
    // of the old format.
    if (PreviewSeam_cls::mspFnReleaseAllSlots != nullptr && slots != nullptr)
        PreviewSeam_cls::mspFnReleaseAllSlots(slots, 1, true);
    if (wxWindow* main = self->mpCCtrl->GetPParent())
        WidgetCommon_cls::SendMenuEvent(main, WidgetCommon_cls::kIdRefresh);
}

void PreviewPropertyGUI_cls::FuncHookBaked(void* form, void* detail)
{
    PreviewPropertyGUI_cls* self = FromForm(form);
    const int* changed = static_cast<const int*>(detail);
    if (self == nullptr || changed == nullptr)
        return;
    // The luminance factor is baked into LUMINANCE_ALPHA textures when they
    // are made: a new factor shows once they are made again.
    auto* panel = static_cast<MultiNumericalInputsPanel_cls*>(form);
    PreviewProperty_cls& p = *self->mpCCtrl;
    // The row is recognised by the variable it edits, not by its number, so moving rows does not
    // break the test. A new absorption factor stops here, and so does a new luminance factor while
    // the format is RGBA.
    if (panel->Item(*changed).mpVariable != &p.mCLuminanceFactor.mValue ||
        p.GetTextureType() != PreviewProperty_cls::TEXTURE_LUMINANCE_ALPHA)
        return;
    if (wxWindow* main = p.GetPParent())
        WidgetCommon_cls::SendMenuEvent(main, WidgetCommon_cls::kIdRebuildTextures);
}

void PreviewPropertyGUI_cls::FuncHookHideButton(void* form, void* /*detail*/)
{
    PreviewPropertyGUI_cls* self = FromForm(form);
    if (self == nullptr)
        return;
    // The index after the button is passed, so the button's own row is not the one named. The
    // toggle must come first because HideAndShowAll looks at the panel's open state.
    self->mpCMNumShade->TogglePanelOpenStatus(static_cast<unsigned>(self->mShadeButtonIndex + 1));
    self->HideAndShowAll();
}

void PreviewPropertyGUI_cls::OnSize(wxSizeEvent& event)
{
    // The event table entry of this class takes the size event before the base class sees it, so
    // the base handling runs only through this call.
    wxDialogEXKey::OnSize(event);
}

void PreviewPropertyGUI_cls::OnButtonClose(wxCommandEvent& /*event*/)
{
    // The forms are reloaded from the settings while the dialog is still open, before the close
    // call takes over.
    mpCCtrl->UpdateItems(false);
    CloseEXKey(ID_CLOSE);
}
