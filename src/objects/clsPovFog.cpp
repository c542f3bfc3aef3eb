/*
 * Holds the settings, the panel, the advanced dialog and the registration of the fog chain item. A
 * stored block is read line by line and sanitized, and the resulting settings are copied into a
 * new fog. The panel and dialog widgets are then bound by address to that fog's own copy, so edits
 * land directly in what is saved. The target travels in two forms: translated while the panel
 * shows it, locale-independent once it is written, so the conversion has to run before
 * serializing. At program start the last block also installs the function through which primitives
 * obtain the interior text of the fogs aimed at them.
 */
#include "objects/clsPovFog.h"

#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterRegistry.h"
#include "primitives/clsPrimitivesSeam.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clswxColourDialogEX.h"

namespace {

// The colour a button shows for three channels in 0..1.
wxColour ButtonColour(const float* rgb)
{
    return wxColourDialogEX::ToColour(rgb);
}

// Opens the shared colour dialog on the colour; on OK stores the choice.
bool EditColour(float* rgb)
{
    // Gives false both when the user cancels and when no shared dialog exists; callers need no
    // check of their own.
    return GpCClrDialog != nullptr && GpCClrDialog->EditColorFloat(rgb);
}

} // namespace

// ---------------------------------------------------------------------------
// settings

PovFogData_cls::PovFogData_cls()
    : mCEmission(wxT("FogEmission="), wxT("0.1"))
    , mCAbsorption(wxT("FogAbsorption="), wxT("0"))
    , mCScattering(wxT("FogScattering="), wxT("0"))
    , mCScatterType(wxT("FogScatterType="), wxT("0"))
    , mCScatterColor(wxT("FogScatterColor="), wxT("1 1 1"))
    , mCGlobalType(wxT("FogGlobalType="), wxT("0"))
    , mCDistance(wxT("FogDistance="), wxT("10"))
    , mCGlobalContainer(wxT("FogGlobalContainer="), wxT("0"))
    , mCLayerOffset(wxT("FogLayerOffset="), wxT("-1"))
    , mCLayerScaleHeight(wxT("FogLayerScaleHeight="), wxT("0.1"))
    , mCColor(wxT("FogColor="), wxT("1 1 1"))
    , mCTargetStr(wxT("FogTargetStr="), wxT(""))
    , mCContainerSize(wxT("FogContainerSize="), wxT("100 100 100"))
{
    // An empty text only re-binds a key: the target starts empty.
    mCTargetStr.mStrValue = wxString();
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
    // A file's choices keep to the lists the panel and its dialog offer.
    mCScatterType.SetReadRange(0, PovFog_cls::kScatterTypeCount - 1);
    mCGlobalType.SetReadRange(0, 1);
    mCGlobalContainer.SetReadRange(0, 1);
}

// Lists each setting under the same key the constructor gave it, after the entries of the base. A
// new setting needs a line here as well as its default in the constructor.
void PovFogData_cls::ReDefineList()
{
    ReDefineListBase();
    ConfItemList_cls& list = mCConfItemList;
    // Empty defaults: a re-registration keeps every value.
    list.Add(&mCEmission, wxT("FogEmission="), wxT(""));
    list.Add(&mCAbsorption, wxT("FogAbsorption="), wxT(""));
    list.Add(&mCScattering, wxT("FogScattering="), wxT(""));
    list.Add(&mCScatterType, wxT("FogScatterType="), wxT(""));
    list.Add(&mCScatterColor, wxT("FogScatterColor="), wxT(""));
    list.Add(&mCGlobalType, wxT("FogGlobalType="), wxT(""));
    list.Add(&mCDistance, wxT("FogDistance="), wxT(""));
    list.Add(&mCGlobalContainer, wxT("FogGlobalContainer="), wxT(""));
    list.Add(&mCLayerOffset, wxT("FogLayerOffset="), wxT(""));
    list.Add(&mCLayerScaleHeight, wxT("FogLayerScaleHeight="), wxT(""));
    list.Add(&mCColor, wxT("FogColor="), wxT(""));
    list.Add(&mCTargetStr, wxT("FogTargetStr="), wxT(""));
    list.Add(&mCTargetGone, wxT("FogTargetGone="), wxT(""));
    list.Add(&mCContainerSize, wxT("FogContainerSize="), wxT(""));
}

// The new fog copies these settings, so later edits in its panel do not reach this object.
int PovFogData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new PovFog_cls(chain, this));
}

// Takes its fallbacks from freshly constructed settings, so the defaults are written down in the
// constructor alone. ReadDataBlock runs this once the whole block is read.
void PovFogData_cls::Sanitize()
{
    const PovFogData_cls defaults;
    // Replaces NaN and infinities only. A finite number beyond the slider's reach stays: an
    // emission of 3 is kept, a NaN becomes 0.1.
    auto number = [](ConfItemFLOAT_cls& item, const ConfItemFLOAT_cls& fallback) {
        if (!std::isfinite(item.mValue))
            item.mValue = fallback.mValue;
    };
    // Each component is judged alone, so a colour of NaN, 0.5, 0.2 becomes 1, 0.5, 0.2.
    auto vector = [](ConfItemFLOATARRAY_cls& item, const ConfItemFLOATARRAY_cls& fallback) {
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(item.mAValue[c]))
                item.mAValue[c] = fallback.mAValue[c];
    };
    number(mCEmission, defaults.mCEmission);
    number(mCAbsorption, defaults.mCAbsorption);
    number(mCScattering, defaults.mCScattering);
    number(mCDistance, defaults.mCDistance);
    number(mCLayerOffset, defaults.mCLayerOffset);
    number(mCLayerScaleHeight, defaults.mCLayerScaleHeight);
    vector(mCScatterColor, defaults.mCScatterColor);
    vector(mCColor, defaults.mCColor);
    vector(mCContainerSize, defaults.mCContainerSize);
    // POV-Ray knows five scattering types; any other stops the render.
    if (mCScatterType.mValue >= PovFog_cls::kScatterTypeCount)
        mCScatterType.mValue = 0;
    // The choices are unsigned, so testing the upper bound is enough: a stored 7 falls back to 0,
    // constant.
    if (mCGlobalType.mValue > 1)
        mCGlobalType.mValue = 0;
    if (mCGlobalContainer.mValue > 1)
        mCGlobalContainer.mValue = 0;
}

// ---------------------------------------------------------------------------
// panel

PovFogGUI_cls::PovFogGUI_cls(PovFog_cls* item) : FilterWithTargetGUI_cls(item), mpCPovFog(item) {}

// Builds the form in an order that matters: rows first, then the target list, then the stored
// target, and last the colours and visibility that depend on them. The widgets write through
// pointers into mCData, so the form must not outlive the fog.
void PovFogGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    PovFogData_cls& data = mpCPovFog->mCData;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 65;
    form->mControlWidth = 70;
    // Static storage outlives this call, and the texts are filled in again at every build so that
    // they follow the current language.
    static wxString targets[2];
    targets[0] = _("Volume");
    targets[1] = _("Global");
    mTargetIndex = 0;
    form->CombinePointerSizer(2, wxString());
    mTargetItem = form->CombinePointer(6, &mTargetIndex, _("Fog target"), true, 2, targets, 0, 0);
    mIdxColorButton = form->CombinePointerButton(6509, _("Color"));
    form->AlignRight();
    // Sliders by position over a divisor; the fields beside them take any
    // number.
    mIdxEmission = form->SetInputAndSlider(2, &data.mCEmission.mValue, _("Emission Factor"), -2, -2);
    // Positions 0 to 200 over the divisor 200 give 0 to 1; the default emission 0.1 sits at
    // position 20.
    form->SetRange(0, 200, -2, 200);
    mIdxAbsorption = form->SetInputAndSlider(2, &data.mCAbsorption.mValue, _("Absorption Factor"), -2, -2);
    form->SetRange(0, 200, -2, 200);
    mIdxScattering = form->SetInputAndSlider(2, &data.mCScattering.mValue, _("Scattering Factor"), -2, -2);
    form->SetRange(0, 200, -2, 200);
    static wxString types[2];
    types[0] = _("Constant");
    types[1] = _("Layered");
    mIdxFogType = form->CombinePointer(6, &data.mCGlobalType.mValue, _("Fog type"), true, 2, types, 0, 0);
    mIdxDistance = form->SetInputAndSlider(2, &data.mCDistance.mValue, _("Distance Factor"), -2, -2);
    // Here the divisor is 10, so the slider spans 0 to 20 and the default 10 is at position 100.
    form->SetRange(0, 200, -2, 10);
    mIdxOffset = form->SetInputAndSlider(2, &data.mCLayerOffset.mValue, _("Fog Offset"), -2, -2);
    // Spans -10 to 10 in steps of 0.05; the default -1 is at position -20.
    form->SetRange(-200, 200, -2, 20);
    mIdxScaleHeight = form->SetInputAndSlider(2, &data.mCLayerScaleHeight.mValue, _("Scale Height"), -2, -2);
    // Spans 0 to 2 in steps of 0.02; the default 0.1 is at position 5.
    form->SetRange(0, 100, -2, 50);
    form->FinishSetting(sizer, true, index);
    mpCCustomA = form->GetPCwxWindow(mIdxColorButton);
    form->SetFuncHook(FilterCtrl_cls::FuncHookAssign, 2, -1, nullptr);
    form->SetFuncHook(FuncHookHideItem, 5, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
    UpdateListMain();
    // From here on the setting holds the label in the current language. UpdateTargetInfo turns it
    // back before the fog is saved.
    const wxString label = FilterBase_cls::GetLocaleStrLabel(data.mCTargetStr.mStrValue);
    data.mCTargetStr.mStrValue = label;
    // A new fog has no stored target: the list keeps its first entry. A
    // fog whose target was deleted shows nothing.
    if (!label.empty() || data.IsTargetGone())
        SetTargetLabelStr(label);
    ShowColor();
    // Must follow the selection of the target, because the visible rows depend on the label the
    // list shows.
    HideAndShowItems();
}

void PovFogGUI_cls::HideAndShowItems()
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    // A hook may call this before the form is ready. The index is -1 until the row exists, and the
    // casts below would turn that into a huge number.
    if (form == nullptr || !form->mbOpen || mIdxFogType < 0)
        return;
    // Both sides are in the current language, so the comparison works on the translated text; the
    // stored form would not do here.
    const bool global = GetTargetLabelStr() == _("Global");
    const bool layered = global && mpCPovFog->mCData.mCGlobalType.mValue == 1;
    form->ShowItem(static_cast<unsigned>(mIdxFogType), global);
    // Hiding the row leaves its setting alone: "FogDistance=" is still registered and keeps its
    // value.
    form->ShowItem(static_cast<unsigned>(mIdxDistance), false);
    form->ShowItem(static_cast<unsigned>(mIdxOffset), layered);
    form->ShowItem(static_cast<unsigned>(mIdxScaleHeight), layered);
    form->Layout();
    UpdateColumnLayout(mpCPovFog);
}

void PovFogGUI_cls::CustomA()
{
    ChooseColor();
}

// The refresh runs whether or not a colour was chosen.
void PovFogGUI_cls::ChooseColor()
{
    mpCPovFog->ChooseColor();
    if (mpCMNumPanel != nullptr)
        FilterCtrl_cls::FuncHookRefreshTop(mpCMNumPanel, nullptr);
}

void PovFogGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

void PovFogGUI_cls::ShowColor()
{
    if (mpCMNumPanel != nullptr && mIdxColorButton >= 0)
        mpCMNumPanel->ColoringItem(mIdxColorButton, ButtonColour(mpCPovFog->mCData.mCColor.mAValue));
}

// ---------------------------------------------------------------------------
// the object

PovFog_cls* PovFog_cls::mspCConnectedToDLG = nullptr;

// Null data leaves the default settings. Otherwise they are copied, and the caller keeps its own
// object.
PovFog_cls::PovFog_cls(FilterCtrl_cls* chain, const PovFogData_cls* data) : FilterBase_cls(chain)
{
    if (data != nullptr)
        mCData = *data;
    ConstructorCommon(chain, _("Fog"), kFilterFog);
    mpCFilterGUI = new PovFogGUI_cls(this);
    // The target panel is a material panel by descent; a fog has none.
    mbHasMaterial = false;
}

PovFog_cls::~PovFog_cls()
{
    // The scattering colour hook reaches the fog through this static pointer, which must not be
    // left on a destroyed object.
    if (mspCConnectedToDLG == this)
        mspCConnectedToDLG = nullptr;
    // The form is bound to the settings, which go before the base part.
    delete mpCFilterGUI;
    // Cleared so that the base destructor, which runs next, finds no pointer to the deleted panel
    // object.
    mpCFilterGUI = nullptr;
}

// Binds the dialog to mCData as the panel is bound, so its fields edit the settings themselves.
void PovFog_cls::SetMNumAdvanced(wxWindow* parent)
{
    auto* dialog = new MultiNumericalInputs_cls(&mpCAdvanced, parent, wxID_ANY, wxT("Advanced Setting"));
    dialog->SetDefaultButtonType(3);
    dialog->mLabelWidth = 100;
    dialog->mControlWidth = 70;
    static wxString containers[2];
    containers[0] = _("BOX");
    containers[1] = _("SPHERE");
    dialog->CombinePointer(6, &mCData.mCGlobalContainer.mValue, _("Fog Container"), true, 2, containers, 0, 0);
    // Binds the first component only; the other two stay as they were read and are not offered for
    // editing.
    dialog->CombinePointer(2, &mCData.mCContainerSize.mAValue[0], _("Half Size"));
    wxString* scatter = ScatterTypeNames();
    dialog->CombinePointerSizer(2, _("Scattering Type"));
    dialog->CombinePointer(6, &mCData.mCScatterType.mValue, wxString(), true, kScatterTypeCount, scatter, 0, 0);
    mIdxScatterColorButton = dialog->CombinePointerButton(-1, _("Color"));
    // The hook ignores its arguments and finds the fog through mspCConnectedToDLG, which
    // AdvancedSetting sets.
    dialog->SetFuncHook(FuncHookScatterColor, 6, -1, nullptr);
    dialog->FinishSettingDLG(false, false, true);
    dialog->SetMinSize(wxSize(300, -1));
    dialog->ColoringItem(mIdxScatterColorButton, ButtonColour(mCData.mCScatterColor.mAValue));
    mpCAdvanced = dialog;
}

// The connection lasts exactly as long as the common call. Outside it the scattering colour hook
// finds null and does nothing.
void PovFog_cls::AdvancedSetting()
{
    mspCConnectedToDLG = this;
    AdvancedSettingCommon(true);
    mspCConnectedToDLG = nullptr;
}

// The position in the array is the stored value, so the order must not change: Rayleigh is 3 here
// and type 4 in POV-Ray. The array is shared and refilled at each call; callers must not delete
// it.
wxString* PovFog_cls::ScatterTypeNames()
{
    static wxString names[kScatterTypeCount];
    names[0] = _("Isotoropic");
    names[1] = _("Mie Haze");
    names[2] = _("Mie Murky");
    names[3] = _("Rayleigh");
    names[4] = wxT("Henyey-Greenstein");
    return names;
}

void PovFog_cls::FuncHookScatterColor(void*, void*)
{
    PovFog_cls* fog = mspCConnectedToDLG;
    if (fog == nullptr)
        return;
    // Over the slot's filter column, not the shared dialog: the scattering
    // colour is not one of the colours the user passes between objects.
    FilterCtrl_cls* chain = fog->GetPFilterCtrl();
    wxWindow* column = chain != nullptr ? static_cast<wxWindow*>(chain->GetPFilterPanels()) : nullptr;
    // The dialog edits the stored colour in place. A cancel returns here, leaving the button as it
    // was painted.
    if (!wxColourDialogEX::EditColorFloatInOwnDialog(column, fog->mCData.mCScatterColor.mAValue))
        return;
    if (fog->mpCAdvanced != nullptr && fog->mIdxScatterColorButton >= 0)
        fog->mpCAdvanced->ColoringItem(fog->mIdxScatterColorButton,
                                       ButtonColour(fog->mCData.mCScatterColor.mAValue));
}

// The choice is written straight into mCData, then the open form and its button are brought up to
// date. Without a form only the setting changes.
bool PovFog_cls::ChooseColor()
{
    const bool chosen = EditColour(mCData.mCColor.mAValue);
    if (auto* gui = static_cast<PovFogGUI_cls*>(mpCFilterGUI)) {
        if (MultiNumericalInputsPanel_cls* form = GetPForm())
            form->UpdateValuesAll(true);
        gui->ShowColor();
    }
    return chosen;
}

void PovFog_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    // The cast holds because the constructor creates the panel object as a PovFogGUI_cls.
    static_cast<PovFogGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
    RefreshTop();
}

wxString PovFog_cls::SerializeConf()
{
    // Has to come first: it takes over the target currently shown and makes it locale-independent,
    // which is the form the block stores.
    UpdateTargetInfo();
    return SerializeConfWithTarget(mCData.mCTargetStr, false);
}

wxString PovFog_cls::GetFogTargetLabel()
{
    if (GetPForm() != nullptr)
        return static_cast<PovFogGUI_cls*>(mpCFilterGUI)->GetTargetLabelStr();
    // No stored target is the list's first entry, as the panel shows it,
    // unless the target was deleted.
    if (mCData.IsTargetGone())
        return wxString();
    // An empty target means "Volume" only after the deleted case is ruled out, since
    // UpdateTargetInfo empties the string of a deleted target too.
    if (mCData.mCTargetStr.mStrValue.empty())
        return _("Volume");
    return GetLocaleStrLabel(mCData.mCTargetStr.mStrValue);
}

// The reverse of UpdateTargetInfo: puts the stored target into the current language and selects it
// in the list. As when the panel is built, an empty label is passed on only for a deleted target,
// so that a new fog keeps the first entry.
void PovFog_cls::UpdateTarget()
{
    const wxString label = GetLocaleStrLabel(mCData.mCTargetStr.mStrValue);
    mCData.mCTargetStr.mStrValue = label;
    auto* gui = static_cast<PovFogGUI_cls*>(mpCFilterGUI);
    if (gui != nullptr && (!label.empty() || mCData.IsTargetGone()))
        gui->SetTargetLabelStr(label);
}

void PovFog_cls::UpdateTargetInfo()
{
    // A deleted target is stored as none.
    if (mCData.IsTargetGone()) {
        mCData.mCTargetStr.mStrValue.clear();
        return;
    }
    // Without a panel the stored target is all there is; a list that shows
    // nothing keeps it too.
    wxString shown = GetPForm() != nullptr ? static_cast<PovFogGUI_cls*>(mpCFilterGUI)->GetTargetLabelStr() : wxString();
    if (shown.empty())
        shown = mCData.mCTargetStr.mStrValue;
    // Leaves the locale-independent form in the setting even while the panel is open, so readers
    // of it must translate it, as GetFogTargetLabel does.
    mCData.mCTargetStr.mStrValue = GetLocaleIndependentStrLabel(shown);
}

// Hands out the address of the setting itself, so a write through it changes this fog's target. It
// is valid only while the fog lives.
ConfItemSTR_cls* PovFog_cls::GetPTargetStr(bool* byTag)
{
    *byTag = false;
    return &mCData.mCTargetStr;
}

PovFogData_cls PovFog_cls::ReadDataBlock(std::wistream& in)
{
    PovFogData_cls data;
    data.ReadDataBlockLines(in);
    // Runs after the last line, when the values from the file are in place; earlier it would check
    // nothing but defaults.
    data.Sanitize();
    return data;
}

namespace {

// Adapts ReadDataBlock to the registry's reader signature. The result is a heap copy that the
// caller receives as a raw pointer; the chain is not needed.
FilterData_cls* ReadFogBlock(FilterCtrl_cls*, std::wistream& in)
{
    return new PovFogData_cls(PovFog_cls::ReadDataBlock(in));
}

} // namespace

// Ties the fog type to its block reader and to the function that makes settings by copying.
void PovFog_cls::RegisterType()
{
    FilterTypeEntry_cls entry;
    entry.mpReadBlock = ReadFogBlock;
    entry.mpMakeSettings = FilterRegistry_cls::MakeSettingsByCopy<PovFogData_cls>;
    FilterRegistry_cls::Register(kFilterFog, entry);
}

namespace {
// The constant exists for its initializer, which runs during static initialization and sets the
// function pointer. Primitives can so ask for fog text without including this class.
const bool gPrimitivesSeamInstalledByPovFog = [] {
    PrimitivesSeam_cls::mspFnFogInteriors = [](FilterCtrl_cls* chain, const wxString& name) {
        wxString text;
        // True starts the search and false continues it. The arguments are otherwise the same, so
        // the position is remembered outside this loop, and nothing in the body may start another
        // search. Each fog found adds its own interior block; a name no fog targets gives empty
        // text.
        for (PovFog_cls* fog = chain->GetPFogTargettingMe(name, true); fog != nullptr;
             fog = chain->GetPFogTargettingMe(name, false))
            text += "\tinterior{\n\t" + fog->GetPovStrFogForUse() + "\t}\n";
        return text;
    };
    return true;
}();
} // namespace
