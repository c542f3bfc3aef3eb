/*
 * Builds the material dialog, a main form above a notebook of four pages, and decides which of its
 * rows apply. Form items point at fields of the controller, so an edit lands there first; then a
 * static hook runs, finds the controller through mspCParent and has it write the material. List
 * choices go further: the colour list and the visible rows are worked out again, partly from the
 * material, so the write has to come first. Item numbers returned while the forms are built are
 * kept, as later code addresses the rows by them.
 */
#include "surfaces/clsTexPropertyGUI.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include "base/clsMsgBox.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "surfaces/clsSurfacesSeam.h"
#include "surfaces/clsTexProperty.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "widgets/clsAtoWXSTextPathCtrl.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetEX.h"

namespace {

constexpr int kMainPadding = 300;
// The first row is narrow: the colour list and the colour bar side by side.
constexpr int kFirstRowLabelWidth = 60;
constexpr int kFirstRowControlWidth = 80;
// Where the shared colour dialog opens, relative to the click on the bar.
constexpr int kColorDialogOffsetX = -240;
constexpr int kColorDialogOffsetY = 36;

// The two literals join into one string, so the semicolon that ends the first is the separator
// before the next pattern. Both letter cases are listed because file filters are case-sensitive on
// some platforms.
const wxChar* const kImageWildcard =
    wxT("Image File|*.png;*.PNG;*.jpeg;*.JPEG;*.jpg;*.JPG;*.gif;*.GIF;*.hdr;*.HDR;*.exr;*.EXR;*.tga;*.TGA;")
    wxT("*.tif;*.TIF;*.tiff;*.TIFF|all|*");

// Gives one channel, 0 to 2, of the bar's colour at position x. Without a controller the bar is
// black, and a curve type without a curve set is drawn mid-grey at 0.5.
double BarChannel(double x, unsigned channel)
{
    const TexPropertyCtrl_cls* ctrl = TexPropertyGUI_cls::mspCParent;
    if (ctrl == nullptr)
        return 0.0;
    if (ctrl->mTexColorType >= 1) {
        CustomColor_cls* curves = GCColoring.GetCustomColorLink();
        if (curves == nullptr)
            return 0.5;
        // Entry 0 of the colour list is the mono colour, so type n stands for curve n - 1: type 3
        // reads curve 2.
        return curves->GetCustomColor(x, channel, true, ctrl->mTexColorType - 1);
    }
    return ctrl->mTexColorArray[channel];
}

} // namespace

// The hooks and colour functions are static and use no dialog object of their own, so these two
// pointers lead them to the current pair. The constructor sets both, so the dialog built last
// takes over; the controller's destructor clears this one and the dialog's destructor clears
// mspCThis.
TexPropertyCtrl_cls* TexPropertyGUI_cls::mspCParent = nullptr;
TexPropertyGUI_cls* TexPropertyGUI_cls::mspCThis = nullptr;

wxBEGIN_EVENT_TABLE(TexPropertyGUI_cls, wxDialogEXKey)
    EVT_SIZE(TexPropertyGUI_cls::OnSize)
wxEND_EVENT_TABLE()

TexPropertyGUI_cls::TexPropertyGUI_cls(TexPropertyCtrl_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                                       const wxSize& size)
    : wxDialogEXKey(parent, -1, _("Texture Property Configure"), pos, size, wxT("wxART_TEXTURE"),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxT("dialogBox")),
      mpCCtrl(ctrl)
{
    mspCParent = ctrl;
    mspCThis = this;
    // The rectangle is handed over by address. It lies in the controller, which deletes the dialog
    // in its destructor body, before its own members go.
    SetScreenRectPos(&ctrl->mRectScreen);
    // Closing only hides: the dialog and its forms live as long as the
    // controller. The rectangle is kept for the next build.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseEXKey(wxID_CANCEL); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseEXKey(wxID_CANCEL); }, wxID_CANCEL);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    BuildMainForm(mainSizer);

    mpCNotebook = new wxNotebook(this, kNotebookId);
    MultiNumericalInputsPanel_cls* bump = BuildBumpForm();
    MultiNumericalInputsPanel_cls* mirror = BuildMirrorForm();
    MultiNumericalInputsPanel_cls* interior = BuildInteriorForm();
    MultiNumericalInputsPanel_cls* options = BuildOptionsForm();
    mpCNotebook->AddPage(bump, _("Bump Map"));
    mpCNotebook->AddPage(mirror, _("Mirror"));
    mpCNotebook->AddPage(interior, _("Interior"));
    mpCNotebook->AddPage(options, _("Options"));

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->AddStretchSpacer(1);
    sizer->Add(mainSizer, 0, wxEXPAND);
    sizer->Add(mpCNotebook, 0, wxEXPAND);
    sizer->Add(bottom, 0, wxEXPAND);
    SetSizer(sizer);
    sizer->SetSizeHints(this);

    // All five forms as wide as the widest, so that they line up.
    int width = GetClientSize().GetWidth() - 8;
    // Two passes, because the widest form is known only after the first. With a client width of
    // 508 the start value is 500; padding widths of 300 and 530 raise it to 530, and the second
    // pass gives that to all the forms.
    for (MultiNumericalInputsPanel_cls* form : Forms())
        width = std::max(width, form->GetPaddingWidth(0));
    for (MultiNumericalInputsPanel_cls* form : Forms())
        form->SetPaddingWidth(width);

    WidgetCommon_cls::ConnectButton(this, mpCMNumMain->GetPCwxWindow(mPluginHelpItem),
                                    &TexPropertyGUI_cls::OnButtonHelp);
    WidgetCommon_cls::ConnectButton(this, mpCMNumInterior->GetPCwxWindow(mFadeColorItem),
                                    &TexPropertyGUI_cls::OnButtonFadeColor);

    EnableMaterialForms(ctrl->mpCConnectedTex != nullptr);
    // A dialog built again lists the curves there are now.
    UpdateColorList();
    // UpdateColorList ends with this call only when a material is connected; the call here covers
    // a dialog built without one.
    HideAndShow();
}

TexPropertyGUI_cls::~TexPropertyGUI_cls()
{
    // The parent window may destroy this dialog as its child before the controller goes. Clearing
    // the controller's pointer keeps it from deleting the dialog a second time and lets InitGUI
    // build a new one. The controller must still be alive at this point.
    if (mpCCtrl->mpCGUI == this) {
        mpCCtrl->mpCGUI = nullptr;
        mpCCtrl->SetPDialog(nullptr);
    }
    if (mspCThis == this)
        mspCThis = nullptr;
}

std::vector<MultiNumericalInputsPanel_cls*> TexPropertyGUI_cls::Forms() const
{
    return {mpCMNumMain, mpCMNumInterior, mpCMNumBump, mpCMNumMirror, mpCMNumOptions};
}

// The row number returned is how HideAndShow and SetLabelToolTip reach the slider later; callers
// that need neither drop it.
int TexPropertyGUI_cls::AddSlider(MultiNumericalInputsPanel_cls* form, float* value, const wxString& label,
                                  double min, double max, int steps)
{
    const int row = form->SetInputAndSlider(2, value, label, -2, -2);
    form->SetRange(min, max, -2, steps);
    return row;
}

void TexPropertyGUI_cls::SetLabelToolTip(MultiNumericalInputsPanel_cls* form, int item, const wxString& text)
{
    GeneralPointer_cls& entry = form->Item(item);
    if (entry.mpLabel != nullptr)
        entry.mpLabel->SetToolTip(text);
}

// The items take the addresses of controller fields, so the controller has to outlive the form.
// Each sizer row is followed by as many items as its count says; keep the two in step when a row
// gains an item.
void TexPropertyGUI_cls::BuildMainForm(wxBoxSizer* sizer)
{
    TexPropertyCtrl_cls& c = *mpCCtrl;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNumMain, this, 0);
    form->mPaddingWidth = kMainPadding;
    // These arrays are static: their texts are translated once, at the first build, and a dialog
    // built later reuses them. An entry's position is the number stored in the material, and the
    // counts passed with the arrays below are literals that must match their lengths.
    static wxString mapping[] = {_("by value"), _("by pattern"), _("by imagefile"), _("Plugins")};
    static wxString coords[] = {_("global mappng"), _("local mapping")};
    static wxString imageMap[] = {_("planer map"), _("spherical map"), _("cylingder map")};
    static wxString imageColor[] = {_("use image color"), _("use color curve")};
    // HideAndShow tests positions in this list: 1 is aoi, 7 cylindrical, 9 gradient, 11 hexagon
    // and 12 radial. Inserting an entry shifts them and also changes what a pattern number already
    // stored in a material means.
    static wxString patterns[] = {wxT("+agate"),   wxT("aoi"),      wxT("+bozo"),        wxT("brick"),
                                  wxT("cells"),    wxT("*checker"), wxT("crackle"),      wxT("*cylindrical"),
                                  wxT("+dents"),   wxT("*gradient"), wxT("+granite"),    wxT("*hexagon"),
                                  wxT("*radial")};
    static wxString plugins[] = {wxT("grasstex.inc")};
    static wxString axes[] = {wxT("x"), wxT("y"), wxT("z")};
    static wxString transmit[] = {_("no transmit"), _("transmit"), _("filtered")};
    static wxString render[] = {_("0: Alpha Blend"), _("1: Add")};
    static wxString dissolve[] = {_("No Dissolve"), _("Dissolve"), _("Dissolve Full")};
    mVColorChoices.assign(1, _("Mono Color"));

    form->mLabelWidth = kFirstRowLabelWidth;
    form->mControlWidth = kFirstRowControlWidth;
    form->CombinePointerSizer(2, wxString());
    mColorTypeItem = form->CombinePointerList(&c.mTexColorType, 1, mVColorChoices.data(), wxString());
    mpCColorBar = new PanelColorBar_cls(form, -1, wxDefaultPosition, wxSize(-1, 20));
    mpCColorBar->UseItemPanelLayout();
    mpCColorBar->SetFunction(GetColorR, 100);
    mpCColorBar->SetFunction(GetColorG, 100);
    mpCColorBar->SetFunction(GetColorB, 100);
    mpCColorBar->SetCaption(_("Mono Color"));
    // The bar takes what the row leaves.
    form->mControlWidth = -1;
    mColorBarItem = form->CombinePointer(15, static_cast<wxWindow*>(mpCColorBar), wxString());

    form->mLabelWidth = 100;
    mMappingRow = form->CombinePointerSizer(2, wxString());
    form->CombinePointerList(&c.mTexMappingType, 4, mapping, wxString());
    form->CombinePointerList(&c.mTexMappingCoord, 2, coords, wxString());
    mImagePathItem = form->CombinePointer(14, &c.mTexImagePath, wxString());
    mImageRow = form->CombinePointerSizer(2, wxString());
    form->CombinePointerList(&c.mTexImageMapping, 3, imageMap, wxString());
    form->CombinePointerList(&c.mTexImageColoring, 2, imageColor, wxString());
    mPatternItem = form->CombinePointerList(&c.mTexPatternType, 13, patterns, _("Pattern"));
    mPluginItem = form->CombinePointerList(&c.mTexPluginType, 1, plugins, _("Plugin Pattern"));
    mOriginRow = form->CombinePointerSizer(3, _("Origin"));
    for (float& v : c.mTexMappingPos)
        form->CombinePointer(2, &v, wxString());
    mScaleTurbRow = form->CombinePointerSizer(2, _("Scale/Turb"));
    form->CombinePointer(2, &c.mTexMappingScale, _("Scale"));
    form->CombinePointer(2, &c.mTexMappingTurb, _("Turb"));
    mAxisRepeatRow = form->CombinePointerSizer(2, _("Axis/Repeat"));
    form->CombinePointerList(&c.mTexMappingAxis, 3, axes, _("Axis"));
    form->CombinePointer(4, &c.mTexMappingRepeat, _("Repeat"));
    mOptionalRow = form->CombinePointerSizer(2, _("Optional"));
    form->CombinePointer(4, &c.mTexMappingOptional, wxString());
    mPluginHelpItem = form->CombinePointerButton(-1, _("Plugin Help"));
    AddSlider(form, &c.mTexColorSpecular, _("Specular"), 0, 200, 100);
    AddSlider(form, &c.mTexColorDiffuse, _("Diffuse"), 0, 200, 100);
    AddSlider(form, &c.mTexColorAmbient, _("Ambient"), 0, 200, 100);
    form->CombinePointer(19, nullptr, wxString());
    AddSlider(form, &c.mTexColorRoughness, _("Roughness"), 1, 100, 200);
    form->CombinePointerList(&c.mTexTransmitType, 3, transmit, _("Transmit Type"));
    mAlphaRow = AddSlider(form, &c.mLinkedAlpha, _("Alpha"), 0, 100, 100);
    form->CombinePointerSizer(2, wxString());
    mRenderTypeItem = form->CombinePointerList(&c.mTexRenderType, 2, render, _("Render Type"));
    mDissolveItem = form->CombinePointerList(&c.mTexDissolve, 3, dissolve, _("Dissolve"));
    form->FinishSetting(sizer, true);

    if (auto* path = dynamic_cast<AtoWXSTextPathCtrl_cls*>(form->GetPCwxWindow(mImagePathItem)))
        path->mWildcard = kImageWildcard;
    // Floats (2) and switches (4) only need the values written back. A list choice can change
    // which rows apply, so HookCombo also refreshes the colour list and the visibility.
    form->SetFuncHook(HookAssign, 2, -1, nullptr);
    form->SetFuncHook(HookAssign, 4, -1, nullptr);
    form->SetFuncHook(HookCombo, 0, -1, nullptr);
    form->SetFuncHook(HookPanelClick, 9, -1, nullptr);
}

MultiNumericalInputsPanel_cls* TexPropertyGUI_cls::BuildBumpForm()
{
    TexPropertyCtrl_cls& c = *mpCCtrl;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNumBump, mpCNotebook, 0);
    form->mLabelWidth = 100;
    static wxString normals[] = {_("no normal pattern"), wxT("agate"), wxT("bozo"),  wxT("bumps"),
                                 wxT("brick"),           wxT("cells"), wxT("checker"), wxT("crackle"),
                                 wxT("dents"),           wxT("facets"), wxT("marble"), wxT("ridged_mf")};
    // Both normal layers get the same four rows. The slider rows are stored per layer, because
    // HideAndShow hides the three sliders of a layer whose pattern is 0 while the other layer may
    // keep its own.
    for (int i = 0; i < 2; ++i) {
        form->CombinePointerList(&c.mTexNormalPattern[i], 12, normals, _("Normal"));
        mNormalDegreeRow[i] = AddSlider(form, &c.mTexNormalDegree[i], _("degree"), 0, 100, 100);
        mNormalScaleRow[i] = AddSlider(form, &c.mTexNormalScale[i], _("scale"), 1, 20000, 10000);
        mNormalTurbulenceRow[i] = AddSlider(form, &c.mTexNormalTurbulence[i], _("turbulence"), 0, 100, 100);
    }
    form->FinishSetting(nullptr, true);
    form->SetFuncHook(HookAssign, 2, -1, nullptr);
    form->SetFuncHook(HookCombo, 0, -1, nullptr);
    return form;
}

MultiNumericalInputsPanel_cls* TexPropertyGUI_cls::BuildMirrorForm()
{
    TexPropertyCtrl_cls& c = *mpCCtrl;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNumMirror, mpCNotebook, 0);
    form->mLabelWidth = 100;
    static wxString reflex[] = {_("no mirror"), _("mirror like"), _("metal like")};
    mReflexTypeItem = form->CombinePointerList(&c.mTexColorReflectionType, 3, reflex, _("Reflex Type"));
    mReflexMinRow = AddSlider(form, &c.mTexColorReflectionMin, _("reflex min"), 0, 100, 100);
    mReflexMaxRow = AddSlider(form, &c.mTexColorReflectionMax, _("reflex max"), 0, 100, 100);
    form->FinishSetting(nullptr, true);
    SetLabelToolTip(form, mReflexTypeItem, _("Metal like reflection is affected by the color of material itself."));
    SetLabelToolTip(form, mReflexMinRow, _("Reflection when viewed from a direction parallel to its normal."));
    SetLabelToolTip(form, mReflexMaxRow,
                    _("Reflection when viewed from shallow angle.\nMany materials are more reflective in shallow "
                      "angle."));
    form->SetFuncHook(HookAssign, 2, -1, nullptr);
    form->SetFuncHook(HookCombo, 0, -1, nullptr);
    return form;
}

MultiNumericalInputsPanel_cls* TexPropertyGUI_cls::BuildInteriorForm()
{
    TexPropertyCtrl_cls& c = *mpCCtrl;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNumInterior, mpCNotebook, 0);
    form->mLabelWidth = 90;
    AddSlider(form, &c.mTexSubsurfaceFactor, _("SSS Factor"), 0, 200, 100);
    mBackDiffuseRow = AddSlider(form, &c.mTexColorDiffuseBack, _("Back Diffuse"), 0, 200, 100);
    mFadeColorItem = form->CombinePointerButton(-1, _("Fade_Color"));
    form->AlignRight();
    mFadeDistanceRow = AddSlider(form, &c.mTexFadeDistance, _("Fade_Distance"), 0, 100, 100);
    mIORRow = AddSlider(form, &c.mTexIOR, _("IOR"), 0, 250, 100);
    mDispersionRow = AddSlider(form, &c.mTexDispersion, _("Dispersion"), 0, 250, 100);
    // The button gets a pointer to the controller's fade colour, not a copy of it, so an edited
    // colour shows at the button's next update. The array has to stay in place as long as the form
    // does.
    form->Item(mFadeColorItem).mpButtonColour = c.mTexFadeColorArray;
    form->FinishSetting(nullptr, true);
    SetLabelToolTip(form, mBackDiffuseRow, _("Diffuse for the back side of the surface."));
    SetLabelToolTip(form, mFadeDistanceRow, _("Lower value means denser color, but 0 is special for no color"));
    SetLabelToolTip(form, mIORRow, _("Default value is 1, where no effect apprears"));
    SetLabelToolTip(form, mDispersionRow, _("Default value is 1, where no effect apprears"));
    form->SetFuncHook(HookAssign, 2, -1, nullptr);
    return form;
}

MultiNumericalInputsPanel_cls* TexPropertyGUI_cls::BuildOptionsForm()
{
    TexPropertyCtrl_cls& c = *mpCCtrl;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNumOptions, mpCNotebook, 0);
    form->mLabelWidth = 80;
    form->CombinePointerSizer(2, wxString());
    form->CombinePointer(4, &c.mTexImageOn, _("Show Object"));
    form->CombinePointer(4, &c.mTexShadowOn, _("Cast Shadow"));
    form->CombinePointerSizer(2, wxString());
    form->CombinePointer(4, &c.mTexRadiosityOn, _("Calc Radiosity"));
    form->CombinePointer(4, &c.mTexReflectionOn, _("Show in Mirror"));
    form->FinishSetting(nullptr, true);
    form->SetFuncHook(HookAssign, 2, -1, nullptr);
    form->SetFuncHook(HookAssign, 4, -1, nullptr);
    return form;
}

void TexPropertyGUI_cls::UpdateForms(bool force)
{
    for (MultiNumericalInputsPanel_cls* form : Forms())
        if (form != nullptr)
            form->UpdateValuesAll(force);
}

void TexPropertyGUI_cls::EnableMaterialForms(bool enable)
{
    for (MultiNumericalInputsPanel_cls* form : {mpCMNumMain, mpCMNumBump, mpCMNumMirror, mpCMNumOptions})
        if (form != nullptr)
            form->Enable(enable);
}

void TexPropertyGUI_cls::UpdateColorList()
{
    CustomColor_cls* curves = GCColoring.GetCustomColorLink();
    const int curveCount = curves != nullptr ? static_cast<int>(curves->GetItemNum()) : 0;
    // One entry for the mono colour plus one per curve, at most 25: 3 curves give 4 entries, while
    // 30 curves give 25 and leave the last 6 unlisted.
    const int entries = std::min(curveCount + 1, TexPropertyCtrl_cls::kColorListMax);
    GeneralPointer_cls& list = mpCMNumMain->Item(mColorTypeItem);
    if (static_cast<int>(mVColorChoices.size()) != entries) {
        mVColorChoices.assign(1, _("Mono Color"));
        // Entry k + 1 is curve k, the offset that BarChannel takes off again. With 4 entries k
        // runs through 0, 1 and 2 and adds Color 0 to Color 2.
        for (int k = 0; k + 1 < entries; ++k)
            mVColorChoices.push_back(wxString::Format(wxT("Color %d"), k));
        // Rebuilding the list must not change the material: a colour type
        // beyond the list stays as it is, only not shown.
        const int kept = mpCCtrl->mTexColorType;
        list.CombinePointer(6, nullptr, wxString(), list.mbEnabled, static_cast<unsigned>(entries),
                            mVColorChoices.data(), 0, 0);
        mpCCtrl->mTexColorType = kept;
        list.UpdateValue(true);
    }
    const TexProperty_cls* material = mpCCtrl->mpCConnectedTex;
    if (material == nullptr)
        return;
    // The caption reads the material and not the copy, so a newly chosen colour type has to be
    // applied before this method runs.
    mpCColorBar->SetCaption(material->mCColorType.mValue != 0 ? _("Color Curve") : _("Mono Color"));
    GeneralPointer_cls& fade = mpCMNumInterior->Item(mFadeColorItem);
    fade.mpButtonColour = mpCCtrl->mTexFadeColorArray;
    fade.UpdateValue(true);
    HideAndShow();
}

void TexPropertyGUI_cls::HideAndShow()
{
    const TexPropertyCtrl_cls& c = *mpCCtrl;
    const TexProperty_cls* material = c.mpCConnectedTex;
    const bool connected = material != nullptr;
    // The mapping rows apply only to a material coloured by a curve. This test reads the material,
    // while most tests below read the controller's copies, so an edit has to be applied before
    // this method is called.
    const bool curve = connected && material->mCColorType.mValue != 0;
    const int m = c.mTexMappingType;
    const int p = c.mTexPatternType;
    MultiNumericalInputsPanel_cls* main = mpCMNumMain;
    auto show = [](MultiNumericalInputsPanel_cls* form, int item, bool on) {
        form->ShowItem(static_cast<unsigned>(item), on);
    };
    // Mapping 1 is by pattern, 2 by image file and 3 by plugin. With a curve, mapping 1 and
    // pattern 9 (gradient), the origin, pattern, axis and scale rows show while the image and
    // plugin rows hide; with the mono colour all of them hide.
    show(main, mMappingRow, curve);
    show(main, mOriginRow, curve && m == 1 && (p == 9 || p == 12));
    show(main, mImagePathItem, curve && m == 2);
    show(main, mImageRow, curve && m == 2);
    show(main, mPluginItem, curve && m == 3);
    show(main, mOptionalRow, curve && m == 3);
    show(main, mPatternItem, curve && m == 1);
    show(main, mAxisRepeatRow, curve && m == 1 && (p == 7 || p == 9 || p == 11));
    // Every listed pattern but aoi (1) gets scale and turbulence, and so does plugin 0,
    // grasstex.inc.
    show(main, mScaleTurbRow, (curve && m == 1 && p != 1) || (curve && m == 3 && c.mTexPluginType == 0));
    const bool transmit = c.mTexTransmitType != 0;
    show(main, mAlphaRow, transmit);
    show(main, mRenderTypeItem, transmit);
    show(main, mDissolveItem, transmit);
    const bool mirror = c.mTexColorReflectionType != 0;
    show(mpCMNumMirror, mReflexMinRow, mirror);
    show(mpCMNumMirror, mReflexMaxRow, mirror);
    for (int i = 0; i < 2; ++i) {
        const bool bump = connected && c.mTexNormalPattern[i] != 0;
        show(mpCMNumBump, mNormalDegreeRow[i], bump);
        show(mpCMNumBump, mNormalScaleRow[i], bump);
        show(mpCMNumBump, mNormalTurbulenceRow[i], bump);
    }
    // The subsurface and back diffuse sliders are not in this list and stay visible without
    // transmission too.
    for (int item : {mFadeColorItem, mFadeDistanceRow, mIORRow, mDispersionRow})
        show(mpCMNumInterior, item, transmit);

    // The image chooser starts in the renderer's working folder.
    if (auto* path = dynamic_cast<AtoWXSTextPathCtrl_cls*>(main->GetPCwxWindow(mImagePathItem))) {
        PovRay_cls* pov = TexProperty_cls::mspCPovRayLink;
        // Cleared first, so that without a renderer or the lookup function no pointer from an
        // earlier call is left behind.
        path->mpDefaultDir = nullptr;
        if (SurfacesSeam_cls::mspFnWorkingDir != nullptr && pov != nullptr)
            path->mpDefaultDir = SurfacesSeam_cls::mspFnWorkingDir(pov);
    }

    // Hiding rows changes the page heights, so the notebook is fitted first; then the sizers lay
    // out and the dialog is resized around them.
    RecalcSize();
    Layout();
    ResizeDialog();
    Refresh();
}

void TexPropertyGUI_cls::RecalcSize()
{
    FitNotebookToTallestPage(mpCNotebook);
}

// The text belongs to plugin 0, the one entry of the plugin list; a further plugin needs a text of
// its own here.
void TexPropertyGUI_cls::OnButtonHelp(wxCommandEvent&)
{
    // A translation catalogue gives the description in the user's language.
    const wxString text =
        mpCCtrl->mTexPluginType == 0
            ? CatalogText("Description of grasstex.inc",
                          "The \"grasstex.inc\" pattern covers the surface with grass: the ground, the "
                          "blades and, with \"Optional\" on, flowers. A colour curve (not \"Mono Color\") "
                          "gives their colours; \"Scale\" sets the size of the blades and their "
                          "spacing, \"Turb\" how much they are stirred.\n\n"
                          "The scene includes \"grasstex/grasstex.inc\". It comes with the program in "
                          "its \"povray\" folder, which the renderer is given as its library path; a "
                          "scene exported to be rendered elsewhere needs that folder beside it.")
            : wxString();
    MsgBox(this, text, wxString(wxT("Plugin description")));
}

// OpenFadeColorDLG already writes the material after an accepted colour. The steps that follow it
// run on a cancel too, where they write the unchanged copies and reload the forms.
void TexPropertyGUI_cls::OnButtonFadeColor(wxCommandEvent&)
{
    mpCCtrl->OpenFadeColorDLG();
    mpCCtrl->Apply();
    mpCCtrl->UpdateItems(false);
    mpCCtrl->RefreshLinkedPanel();
}

void TexPropertyGUI_cls::OnSize(wxSizeEvent& event)
{
    wxDialogEXKey::OnSize(event);
}

// The three colour functions differ only in the channel index, 0, 1 or 2, which is also the
// position in mTexColorArray. The second argument is unused, as the controller comes from
// mspCParent.
double TexPropertyGUI_cls::GetColorR(double x, void*)
{
    return BarChannel(x, 0);
}

double TexPropertyGUI_cls::GetColorG(double x, void*)
{
    return BarChannel(x, 1);
}

double TexPropertyGUI_cls::GetColorB(double x, void*)
{
    return BarChannel(x, 2);
}

// The edited value is already in the controller field the item points at, so the hook does not
// need its arguments.
void TexPropertyGUI_cls::HookAssign(void*, void*)
{
    if (mspCParent != nullptr)
        mspCParent->Apply();
}

void TexPropertyGUI_cls::HookCombo(void*, void*)
{
    TexPropertyCtrl_cls* ctrl = mspCParent;
    if (ctrl == nullptr)
        return;
    // The order matters: UpdateColorList and HideAndShow read the colour type from the material.
    // Going from the mono colour to Color 0 sets the copy to 1, Apply stores that 1, and only then
    // can the mapping rows appear.
    ctrl->Apply();
    ctrl->UpdateColorList();
    if (mspCThis != nullptr)
        mspCThis->HideAndShow();
    ctrl->PostToMain(TexPropertyCtrl_cls::kMenuRefreshColorBars);
    ctrl->PostToMain(TexPropertyCtrl_cls::kMenuRefresh);
}

// Opens the colour dialog for the mono colour and asks the main window for the curve editor
// otherwise. The detail argument is the mouse event of the click; null counts as a click at x 0.
void TexPropertyGUI_cls::HookPanelClick(void*, void* detail)
{
    TexPropertyCtrl_cls* ctrl = mspCParent;
    TexPropertyGUI_cls* self = mspCThis;
    if (ctrl == nullptr || self == nullptr || self->mpCColorBar == nullptr)
        return;
    if (ctrl->mTexColorType == 0) {
        const auto* mouse = static_cast<const wxMouseEvent*>(detail);
        const wxPoint bar = self->mpCColorBar->GetScreenPosition();
        const int clickX = mouse != nullptr ? mouse->GetX() : 0;
        // The height comes from the bar and not from the click, so the dialog opens at the same
        // level wherever the bar is hit. A click at x 30 on a bar at (500, 200) gives 30 + 500 -
        // 240 = 290 and 200 + 36 = 236.
        ctrl->OpenColorDLG(clickX + bar.x + kColorDialogOffsetX, bar.y + kColorDialogOffsetY);
        ctrl->Apply();
        ctrl->UpdateItems(false);
        ctrl->RefreshLinkedPanel();
        return;
    }
    // A colour curve is edited in the custom-colour dialog, on that curve.
    if (CustomColor_cls* curves = GCColoring.GetCustomColorLink()) {
        // Type 3 selects curve 2. The clamp is needed because the stored type can lie beyond the
        // curves there are now, as UpdateColorList keeps such a type unchanged.
        curves->mActiveItem = ctrl->mTexColorType - 1;
        curves->ClampActiveItem();
        curves->UpdateCacheColor();
    }
    ctrl->PostToMain(TexPropertyCtrl_cls::kMenuCustomColor);
}
