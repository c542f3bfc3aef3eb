/*
 * Keeps working copies of one surface material's values and moves them both ways between that
 * material and the dialog. Connecting a material fills the copies first and then refreshes the
 * dialog, whose form items hold pointers to those copies. An edit changes a copy, and Apply then
 * writes the whole set back into the material and asks the main window to redraw. The copies must
 * therefore match the material before an edit, because Apply does not know which of them changed;
 * the linked opacity is the one value it compares first.
 */
#include "surfaces/clsTexPropertyCtrl.h"

#include <algorithm>

#include <wx/colordlg.h>
#include <wx/colourdata.h>
#include <wx/intl.h>

#include "base/clsModalSeam.h"
#include "surfaces/clsSurfacesSeam.h"
#include "surfaces/clsTexProperty.h"
#include "surfaces/clsTexPropertyGUI.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clswxColourDialogEX.h"

namespace {

// A colour channel in 0..1 as the colour dialogs take it (truncated).
unsigned char ToByte(float channel)
{
    // The clamp comes first because casting a float outside the range of unsigned char is
    // undefined. A channel of 0.5 gives 127 (from 127.5), and 1.0 gives 255.
    return static_cast<unsigned char>(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
}

} // namespace

const wxChar* const TexPropertyCtrl_cls::kNoItem = wxT("No Item is Linked");

TexPropertyCtrl_cls::TexPropertyCtrl_cls(wxWindow* parent) : mpParent(parent)
{
    InitGUI(parent);
}

TexPropertyCtrl_cls::~TexPropertyCtrl_cls()
{
    // The dialog reads this controller; it goes first.
    delete mpCGUI;
    mpCGUI = nullptr;
    mpCDialog = nullptr;
    // A later controller may have put itself here, so the pointer is cleared only while it still
    // names this one. The dialog's static hooks test it for null.
    if (TexPropertyGUI_cls::mspCParent == this)
        TexPropertyGUI_cls::mspCParent = nullptr;
    if (SurfacesSeam_cls::mspFnLinkedMaterialDialog != nullptr &&
        SurfacesSeam_cls::mspFnUnlinkMaterialDialog != nullptr && SurfacesSeam_cls::mspFnLinkedMaterialDialog() == this)
        SurfacesSeam_cls::mspFnUnlinkMaterialDialog();
}

void TexPropertyCtrl_cls::InitGUI(wxWindow* parent)
{
    if (mpCGUI != nullptr)
        return;
    mpCGUI = new TexPropertyGUI_cls(this, parent, mRectScreen.GetPosition(), mRectScreen.GetSize());
    SetPDialog(mpCGUI);
    // A rebuilt dialog starts with the plain title, so the name is put back when a material is
    // still connected: the name Box gives "Box:Texture Property Configure".
    if (mpCConnectedTex != nullptr)
        mpCGUI->SetTitle(mStrTitle + wxT(":") + _("Texture Property Configure"));
}

void TexPropertyCtrl_cls::UpdateItems(bool force)
{
    if (mpCGUI == nullptr || mpCConnectedTex == nullptr)
        return;
    mpCGUI->UpdateForms(force);
}

// Writes straight into the fields the form items point at; UpdateItems then makes the forms show
// them. A value that Apply writes must also be read here, or the next edit of any other setting
// would put a stale copy into the material.
void TexPropertyCtrl_cls::CopyFromMaterial(const TexProperty_cls& t)
{
    mTexColorType = t.ColorTypeIndex();
    mTexColorSpecular = t.mCColorSpecular.mValue;
    mTexColorDiffuse = t.mCColorDiffuse.mValue;
    mTexColorDiffuseBack = t.mCColorDiffuseBack.mValue;
    mTexColorAmbient = t.mCColorAmbient.mValue;
    mTexColorRoughness = t.mCColorRoughness.mValue;
    mTexTransmitType = static_cast<int>(t.mCTransmitType.mValue);
    std::copy(t.mCColorArray.mAValue, t.mCColorArray.mAValue + 3, mTexColorArray);
    mTexMappingType = static_cast<int>(t.mCMappingType.mValue);
    mTexMappingCoord = static_cast<int>(t.mCMappingCoord.mValue);
    mTexPatternType = static_cast<int>(t.mCPatternType.mValue);
    mTexPluginType = static_cast<int>(t.mCPluginType.mValue);
    std::copy(t.mCMappingPos.mAValue, t.mCMappingPos.mAValue + 3, mTexMappingPos);
    mTexMappingScale = t.mCMappingScale.mValue;
    mTexMappingTurb = t.mCMappingTurb.mValue;
    mTexMappingAxis = static_cast<int>(t.mCMappingAxis.mValue);
    mTexMappingRepeat = t.mCMappingRepeat.mValue;
    mTexMappingOptional = t.mCMappingOptional.mValue;
    // Narrowed with the same cast as in Apply's comparison, so an opacity nobody touched compares
    // equal there. A float held against an unnarrowed double would differ for values such as 0.1.
    mLinkedAlpha = static_cast<float>(t.GetLinkedParam());
    mTexSubsurfaceFactor = t.mCSubsurfaceFactor.mValue;
    mTexRenderType = static_cast<int>(t.mCRenderType.mValue);
    mTexDissolve = static_cast<int>(t.mCDissolve.mValue);
    mTexFadeDistance = t.mCFadeDistance.mValue;
    std::copy(t.mCFadeColorArray.mAValue, t.mCFadeColorArray.mAValue + 3, mTexFadeColorArray);
    mTexIOR = t.mCIOR.mValue;
    mTexDispersion = t.mCDispersion.mValue;
    mTexColorReflectionType = static_cast<int>(t.mCReflectionType.mValue);
    mTexColorReflectionMin = t.mCReflectionMin.mValue;
    mTexColorReflectionMax = t.mCReflectionMax.mValue;
    mTexNormalPattern[0] = static_cast<int>(t.mCNormalPattern.mValue);
    mTexNormalPattern[1] = static_cast<int>(t.mCNormalPattern1.mValue);
    mTexNormalDegree[0] = t.mCNormalDegree.mValue;
    mTexNormalDegree[1] = t.mCNormalDegree1.mValue;
    mTexNormalScale[0] = t.mCNormalScale.mValue;
    mTexNormalScale[1] = t.mCNormalScale1.mValue;
    mTexNormalTurbulence[0] = t.mCNormalTurbulence.mValue;
    mTexNormalTurbulence[1] = t.mCNormalTurbulence1.mValue;
    mTexImagePath = t.mCImagePath.mStrValue;
    mTexImageMapping = static_cast<int>(t.mCImageMapping.mValue);
    mTexImageColoring = static_cast<int>(t.mCImageColoring.mValue);
    mTexImageOn = t.mCImageOn.mValue;
    mTexShadowOn = t.mCShadowOn.mValue;
    mTexRadiosityOn = t.mCRadiosityOn.mValue;
    mTexReflectionOn = t.mCReflectionOn.mValue;
}

void TexPropertyCtrl_cls::ConnectProperty(TexProperty_cls* material, const wxString& name,
                                          MultiNumericalInputsPanel_cls* panel)
{
    // These three are stored before anything else, as the dialog's refresh methods read the
    // connected material through this controller.
    mpCConnectedTex = material;
    mStrTitle = name;
    mpCLinkedPanel = panel;
    // Letting go leaves the copies at their last values. They reach no material from here on,
    // since Apply returns at once while mpCConnectedTex is null.
    if (material == nullptr) {
        if (mpCGUI != nullptr) {
            mpCGUI->EnableMaterialForms(false);
            mpCGUI->HideAndShow();
        }
        UpdateItems(false);
        return;
    }
    // The copies come before the dialog calls: HideAndShow picks its rows from them, for instance
    // by the mapping and pattern types.
    CopyFromMaterial(*material);
    if (mpCGUI != nullptr) {
        mpCGUI->EnableMaterialForms(true);
        mpCGUI->HideAndShow();
        mpCGUI->SetTitle(name + wxT(":") + _("Texture Property Configure"));
    }
    UpdateColorList();
    UpdateItems(false);
}

void TexPropertyCtrl_cls::FollowConnectedMaterial()
{
    if (mpCConnectedTex == nullptr)
        return;
    // Connecting the same material again does the whole reload. The name passed is mStrTitle
    // itself, so the assignment inside is a self-assignment, which wxString permits.
    ConnectProperty(mpCConnectedTex, mStrTitle, mpCLinkedPanel.get());
    UpdateColorBar();
}

void TexPropertyCtrl_cls::Apply()
{
    TexProperty_cls* t = mpCConnectedTex;
    if (t == nullptr)
        return;
    // Stored first because the panel update just below displays it. A negative index counts as 0,
    // the mono colour.
    t->mCColorType.mValue = static_cast<unsigned>(std::max(mTexColorType, 0));
    // The object's own panel shows the colour type too.
    if (SurfacesSeam_cls::mspFnUpdateLinkedPanel != nullptr && t->mpCLinkedFilter != nullptr)
        SurfacesSeam_cls::mspFnUpdateLinkedPanel(t->mpCLinkedFilter);

    // A negative index becomes 0; a bare cast would wrap -1 to 4294967295 with a 32-bit unsigned,
    // far beyond the lists.
    auto toUnsigned = [](int v) { return static_cast<unsigned>(std::max(v, 0)); };
    t->mCColorSpecular.mValue = mTexColorSpecular;
    t->mCColorDiffuse.mValue = mTexColorDiffuse;
    t->mCColorDiffuseBack.mValue = mTexColorDiffuseBack;
    t->mCColorAmbient.mValue = mTexColorAmbient;
    t->mCColorRoughness.mValue = mTexColorRoughness;
    t->mCTransmitType.mValue = toUnsigned(mTexTransmitType);
    std::copy(mTexColorArray, mTexColorArray + 3, t->mCColorArray.mAValue);
    t->mCMappingType.mValue = toUnsigned(mTexMappingType);
    t->mCMappingCoord.mValue = toUnsigned(mTexMappingCoord);
    t->mCPatternType.mValue = toUnsigned(mTexPatternType);
    t->mCPluginType.mValue = toUnsigned(mTexPluginType);
    std::copy(mTexMappingPos, mTexMappingPos + 3, t->mCMappingPos.mAValue);
    t->mCMappingScale.mValue = mTexMappingScale;
    t->mCMappingTurb.mValue = mTexMappingTurb;
    t->mCMappingAxis.mValue = toUnsigned(mTexMappingAxis);
    t->mCMappingRepeat.mValue = mTexMappingRepeat;
    t->mCMappingOptional.mValue = mTexMappingOptional;
    t->mCSubsurfaceFactor.mValue = mTexSubsurfaceFactor;
    t->mCFadeDistance.mValue = mTexFadeDistance;
    std::copy(mTexFadeColorArray, mTexFadeColorArray + 3, t->mCFadeColorArray.mAValue);
    t->mCIOR.mValue = mTexIOR;
    t->mCDispersion.mValue = mTexDispersion;
    t->mCReflectionType.mValue = toUnsigned(mTexColorReflectionType);
    t->mCReflectionMin.mValue = mTexColorReflectionMin;
    t->mCReflectionMax.mValue = mTexColorReflectionMax;
    t->mCNormalPattern.mValue = toUnsigned(mTexNormalPattern[0]);
    t->mCNormalPattern1.mValue = toUnsigned(mTexNormalPattern[1]);
    t->mCNormalDegree.mValue = mTexNormalDegree[0];
    t->mCNormalDegree1.mValue = mTexNormalDegree[1];
    t->mCNormalScale.mValue = mTexNormalScale[0];
    t->mCNormalScale1.mValue = mTexNormalScale[1];
    t->mCNormalTurbulence.mValue = mTexNormalTurbulence[0];
    t->mCNormalTurbulence1.mValue = mTexNormalTurbulence[1];
    t->mCImagePath.mStrValue = mTexImagePath;
    t->mCImageMapping.mValue = toUnsigned(mTexImageMapping);
    t->mCImageColoring.mValue = toUnsigned(mTexImageColoring);
    t->mCImageOn.mValue = mTexImageOn;
    t->mCShadowOn.mValue = mTexShadowOn;
    t->mCRadiosityOn.mValue = mTexRadiosityOn;
    t->mCReflectionOn.mValue = mTexReflectionOn;

    // The opacity belongs to what the material follows, not to the
    // material's own alpha. Only an opacity the user changed is written:
    // written back untouched it may still differ from the parameter's curve
    // (a float copy, a current value not yet keyed), and an edit of any
    // other setting would key the animated parameter, an undo step of its
    // own in front of the one the user meant.
    if (mLinkedAlpha == static_cast<float>(t->GetLinkedParam())) {
    } else if (t->mpCLinkedFilter != nullptr) {
        // A linked filter takes precedence: the new opacity goes to its parameter number
        // mLinkedParamIndex, and the plain mpLinkedAlpha pointer is used only without a filter.
        // With 0.4 in the parameter and 0.6 in the copy the values differ and 0.6 is written; with
        // 0.4 in both, neither branch runs.
        if (SurfacesSeam_cls::mspFnSetLinkedParam != nullptr)
            SurfacesSeam_cls::mspFnSetLinkedParam(t->mpCLinkedFilter, t->mLinkedParamIndex, mLinkedAlpha);
    } else if (t->mpLinkedAlpha != nullptr)
        *t->mpLinkedAlpha = mLinkedAlpha;

    t->mCRenderType.mValue = toUnsigned(mTexRenderType);
    t->mCDissolve.mValue = toUnsigned(mTexDissolve);
    PostToMain(kMenuRefreshTimeLine);
    // The views draw the material's colours: they draw anew.
    PostToMain(kMenuRefresh);
}

void TexPropertyCtrl_cls::UpdateColorType()
{
    if (mpCConnectedTex != nullptr)
        mTexColorType = mpCConnectedTex->ColorTypeIndex();
}

void TexPropertyCtrl_cls::UpdateColorBar()
{
    if (mpCGUI != nullptr && mpCGUI->mpCColorBar != nullptr)
        mpCGUI->mpCColorBar->Refresh(false);
}

void TexPropertyCtrl_cls::UpdateColorList()
{
    if (mpCGUI != nullptr)
        mpCGUI->UpdateColorList();
}

void TexPropertyCtrl_cls::UpdateLinkedProperty()
{
    // Apply takes a difference between this copy and the parameter for a user's edit. When the
    // parameter has moved by itself the copy must follow, or the next edit of another setting
    // would write the old opacity into it.
    if (mpCConnectedTex != nullptr)
        mLinkedAlpha = static_cast<float>(mpCConnectedTex->GetLinkedParam());
}

void TexPropertyCtrl_cls::OpenColorDLG(int x, int y)
{
    if (GpCClrDialog == nullptr)
        return;
    const int rgb[3] = {ToByte(mTexColorArray[0]), ToByte(mTexColorArray[1]), ToByte(mTexColorArray[2])};
    GpCClrDialog->SetColourInt(rgb);
    if (GpCClrDialog->mpCDialog != nullptr)
        GpCClrDialog->mpCDialog->Move(x, y);
    if (GpCClrDialog->ShowModal() != wxID_OK)
        return;
    // The way through bytes loses precision: a channel of 0.5 goes in as 127, and 127 coming back
    // is stored as about 0.498.
    mTexColorArray[0] = GpCClrDialog->GetR() / 255.0f;
    mTexColorArray[1] = GpCClrDialog->GetG() / 255.0f;
    mTexColorArray[2] = GpCClrDialog->GetB() / 255.0f;
    Apply();
    PostToMain(kMenuRefreshColorBars);
}

void TexPropertyCtrl_cls::OpenFadeColorDLG()
{
    // The colour array is edited in place, and a false result means that nothing is written to the
    // material here.
    if (!wxColourDialogEX::EditColorFloatInOwnDialog(mpCGUI != nullptr ? static_cast<wxWindow*>(mpCGUI) : mpParent,
                                                     mTexFadeColorArray))
        return;
    Apply();
}

void TexPropertyCtrl_cls::RefreshLinkedPanel()
{
    if (MultiNumericalInputsPanel_cls* panel = mpCLinkedPanel.get())
        panel->UpdateValuesAll(false);
}

void TexPropertyCtrl_cls::PostToMain(int id)
{
    if (mpParent != nullptr)
        SendMenuEvent(mpParent, id);
}

void TexPropertyCtrl_cls::DisconnectIfConnected(const TexProperty_cls* material)
{
    TexPropertyCtrl_cls* ctrl = nullptr;
    if (SurfacesSeam_cls::mspFnLinkedMaterialDialog != nullptr)
        ctrl = SurfacesSeam_cls::mspFnLinkedMaterialDialog();
    // Only addresses are compared, and ConnectProperty replaces the stored pointer before it
    // refreshes the dialog, so the material is not read while its owner goes away. A null material
    // is ignored.
    if (ctrl != nullptr && material != nullptr && ctrl->mpCConnectedTex == material)
        ctrl->ConnectProperty(nullptr, kNoItem, nullptr);
}
