/*
 * Implements the chain item that renders a slot's voxels as media: its stored settings, its panel
 * and advanced dialog, and the program-wide sampling defaults. A project block is read into a
 * settings object, which then creates a volume holding its own copy; the panel and the dialog bind
 * their controls to the fields of that copy by address. The colouring number steers most of the
 * panel: 0 is the mono colour, 1 to 9 are built-in maps, and from 10 on it names a custom curve of
 * the shared colouring object. Form hooks are static, so they look up their panel or volume first
 * and do nothing when there is none. The static settings are shared by all volumes and are handed
 * to other modules through function pointers installed during static initialisation.
 */
#include "objects/clsPovVolume.h"
#include "widgets/clsWidgetCommon.h"

#include <algorithm>

#include <wx/intl.h>

#include "base/clsMsgBox.h"
#include "boxtree/clsBoxtreeSeam.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterRegistry.h"
#include "objects/clsPovFog.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "preview/clsPreviewProperty.h"
#include "preview/clsPreviewPropertyGUI.h"
#include "surfaces/clsSurfacesSeam.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsVolumeSeam.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clswxColourDialogEX.h"

// ---------------------------------------------------------------------------
// settings

PovVolumeData_cls::PovVolumeData_cls()
    : mCColor(wxT("VolumeColor="), wxT("0"))
    , mCEmission(wxT("VolumeEmission="), wxT("1"))
    , mCAbsorption(wxT("VolumeAbsorption="), wxT("1"))
    , mCScattering(wxT("VolumeScattering="), wxT("0"))
    , mCScatterType(wxT("VolumeScatterType="), wxT("0"))
    , mCNoise(wxT("VolumeNoise="), wxT("0"))
    , mCNoiseScale(wxT("VolumeNoiseScale="), wxT("0.01"))
    , mCComplementaryAbsorption(wxT("VolumeComplementaryAbsorption="), wxT("0.5"))
    , mCMonoColor(wxT("VolumeMonoColor="), wxT("1 0 0"))
    , mCScatterColor(wxT("VolumeScatterColor="), wxT("1 1 1"))
    , mCUseLocalSet(wxT("VolumeUseLocalSet"), wxT("0"))
    , mCSampleMin(wxT("VolumeSampleMin="), wxT("64"))
    , mCSampleMax(wxT("VolumeSampleMax="), wxT("128"))
    , mCMultiValue(wxT("VolumeMultiValue="), wxT("0"))
    , mCDataForColoring(wxT("VolumeDataForColoring="), wxT("0"))
{
    // Inside a constructor this virtual call resolves to this class's own version, so a derived
    // class that adds settings has to fill the list again itself.
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
    // A file's colouring method keeps to what the panel offers.
    mCDataForColoring.SetReadRange(0, 4);
    // The advanced dialog's lists: five scattering types, three noises.
    mCScatterType.SetReadRange(0, PovFog_cls::kScatterTypeCount - 1);
    mCNoise.SetReadRange(0, 2);
    // The sample counts of the volume's own settings, as its dialog offers.
    mCSampleMin.SetReadRange(1, 2048);
    mCSampleMax.SetReadRange(2, 2048);
    // No colouring has a number below 0: the scene would name a colour map
    // the renderer cannot read ("CLRMAP0-1"). A block read takes the
    // colourings there are (ReadDataBlock).
    mCColor.SetReadAccepted(0, 2147483647.0);
}

// Enters each setting in the base list under its key. The keys are the same strings the
// constructor gives the items, so a renamed key has to change in both places, and a new field
// needs an entry here as well as an initialiser there.
void PovVolumeData_cls::ReDefineList()
{
    ReDefineListBase();
    ConfItemList_cls& list = mCConfItemList;
    list.Add(&mCColor, wxT("VolumeColor="), wxT(""));
    list.Add(&mCEmission, wxT("VolumeEmission="), wxT(""));
    list.Add(&mCAbsorption, wxT("VolumeAbsorption="), wxT(""));
    list.Add(&mCScattering, wxT("VolumeScattering="), wxT(""));
    list.Add(&mCScatterType, wxT("VolumeScatterType="), wxT(""));
    list.Add(&mCNoise, wxT("VolumeNoise="), wxT(""));
    list.Add(&mCNoiseScale, wxT("VolumeNoiseScale="), wxT(""));
    list.Add(&mCComplementaryAbsorption, wxT("VolumeComplementaryAbsorption="), wxT(""));
    list.Add(&mCMonoColor, wxT("VolumeMonoColor="), wxT(""));
    list.Add(&mCScatterColor, wxT("VolumeScatterColor="), wxT(""));
    // Written and matched without "=".
    list.Add(&mCUseLocalSet, wxT("VolumeUseLocalSet"), wxT(""));
    list.Add(&mCSampleMin, wxT("VolumeSampleMin="), wxT(""));
    list.Add(&mCSampleMax, wxT("VolumeSampleMax="), wxT(""));
    list.Add(&mCMultiValue, wxT("VolumeMultiValue="), wxT(""));
    list.Add(&mCDataForColoring, wxT("VolumeDataForColoring="), wxT(""));
}

int PovVolumeData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    // The new volume copies these settings in its constructor, so later edits in its panel do not
    // reach this object.
    return chain->AddToList(index, new PovVolume_cls(chain, this));
}

void PovVolumeData_cls::SetDefaultColour(int slot)
{
    static const float kColour[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    // A slot number outside the table leaves the colour as it is. The table is indexed by slot, so
    // slot 2 gives 0 0 1.
    if (slot < 0 || slot > 3)
        return;
    for (int c = 0; c < 3; ++c)
        mCMonoColor.mAValue[c] = kColour[slot][c];
}

// ---------------------------------------------------------------------------
// panel

bool PovVolumeGUI_cls::msbWarningForRGBA = false;

namespace {

// Menu commands the panel asks of the main window.

// The ten built-in colourings, translated.
std::vector<wxString> BuiltInColorNames()
{
    // The position in this list is the stored colouring number, so the order must not change and
    // "Monochrome" has to stay first, because 0 is tested as the mono colour. The number of names
    // has to match kBuiltInColors, since custom curves are numbered from there.
    const wxString pair = wxT("%s(%s)");
    return {_("Monochrome"),
            _("Red-Yellow"),
            _("Pink"),
            wxString::Format(pair, _("Thin Blue"), _("Red-White")),
            _("Green"),
            _("GreenYellow"),
            wxString::Format(pair, _("Wine red"), _("Green-White")),
            _("purple"),
            _("blue"),
            wxString::Format(pair, _("Blue-Yellow"), _("Blue-White"))};
}

// The number of custom curves a volume can choose from; 0 while no colouring object is linked.
// Both the panel list and the range check of ReadDataBlock use it, so a colouring accepted from a
// project always has an entry in the full list.
int CustomCurveCount()
{
    const CustomColor_cls* curves = GCColoring.GetCustomColorLink();
    const int count = curves != nullptr ? static_cast<int>(curves->GetItemNum()) : 0;
    // The material panels list as many curves as the material dialog.
    return std::clamp(count, 0, TexPropertyCtrl_cls::kColorListMax - 1);
}

// The dynamic cast gives null when the form belongs to another kind of panel, so callers have to
// test the result.
PovVolumeGUI_cls* VolumePanelOfForm(void* form)
{
    return dynamic_cast<PovVolumeGUI_cls*>(FindPanelOfForm(form));
}

// Whether the preview's textures carry the volume's colours.
bool TexturesCarryColours()
{
    // Without linked preview settings the answer is no, and callers then take the plain refresh.
    const PreviewProperty_cls* preview = FilterCtrl_cls::mspCPreviewPropertyLink;
    return preview != nullptr && preview->mCTextureType.mValue == PreviewProperty_cls::TEXTURE_RGBA;
}

} // namespace

PovVolumeGUI_cls::PovVolumeGUI_cls(PovVolume_cls* item) : FilterGUI_cls(item), mpCPovVolume(item) {}

// Builds the rows in display order and keeps the item numbers of the two lists, which the show
// rules, the list update and TexturesShowItem need later. Each SetRange call names no item and
// belongs to the row added just before it, so the pairs must stay together.
void PovVolumeGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 80;
    form->mControlWidth = 98;
    PovVolumeData_cls& data = mpCPovVolume->mCData;
    mVStrColorChoices = BuiltInColorNames();
    form->CombinePointerSizer(2, _("Coloring"));
    mColorItem = form->CombinePointer(6, &data.mCColor.mValue, wxString(), true,
                                      static_cast<unsigned>(mVStrColorChoices.size()), mVStrColorChoices.data(), 0, 0);
    mpCColorBar = new PanelColorBar_cls(form, wxID_ANY, wxDefaultPosition, wxSize(-1, 20));
    mpCColorBar->UseItemPanelLayout();
    mpCColorBar->SetFunction(GetColorR, 100);
    mpCColorBar->SetFunction(GetColorG, 100);
    mpCColorBar->SetFunction(GetColorB, 100);
    // The three colour functions are static and cast this pointer back to PovVolumeGUI_cls, so it
    // must be the panel itself and not the form or the volume.
    mpCColorBar->mpUserData = this;
    // The width of -1 is meant for the colour bar's row alone; the old width is put back so that
    // the rows after it keep theirs.
    const int keepWidth = form->mControlWidth;
    form->mControlWidth = -1;
    form->CombinePointer(15, static_cast<wxWindow*>(mpCColorBar), wxString());
    form->mControlWidth = keepWidth;
    static wxString methods[5];
    // The position is the stored value: 0 colours by this volume, and k by slot k - 1, so 3 means
    // Slot2. The read range in the constructor covers the same five entries. The texts are
    // assigned on each build, so they follow the language in force then.
    methods[0] = _("color by this");
    methods[1] = _("color by Slot0");
    methods[2] = _("color by Slot1");
    methods[3] = _("color by Slot2");
    methods[4] = _("color by Slot3");
    mColoringMethodItem = form->CombinePointer(6, &data.mCDataForColoring.mValue, _("Coloring Method"), true, 5,
                                               methods, 0, 0);
    form->SetInputAndSlider(2, &data.mCEmission.mValue, _("Emission Factor"), -2, 98);
    form->SetRange(0, 200, -5, 100);
    form->SetInputAndSlider(2, &data.mCAbsorption.mValue, _("Absorption Factor"), -2, 98);
    form->SetRange(0, 200, -5, 100);
    form->SetInputAndSlider(2, &data.mCComplementaryAbsorption.mValue, _("Complement"), -2, 98);
    form->SetRange(0, 100, -5, 100);
    form->SetInputAndSlider(2, &data.mCScattering.mValue, _("Scattering Factor"), -2, 98);
    form->SetRange(0, 200, -5, 100);
    form->FinishSetting(sizer, true, index);
    form->UpdateValuesAll(true);
    form->SetFuncHook(FuncHookComboBox, 5, -1, nullptr);
    form->SetFuncHook(FuncHookPanelClick, 9, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
    // The list was built with the built-in names only, so the custom curves are added now; the row
    // visibility and the bar's caption are then set for the stored colouring.
    UpdateColorList();
    HideAndShowItems();
}

// Brings the list to ten built-in names plus one entry per curve. With 3 curves there are 13
// entries, and the loop appends "Color 0" to "Color 2". Curves are listed by number only, so an
// edited curve needs no rebuild as long as the count stays the same.
void PovVolumeGUI_cls::UpdateColorList()
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    if (form == nullptr || mColorItem < 0 || GCColoring.GetCustomColorLink() == nullptr)
        return;
    const size_t entries = static_cast<size_t>(kBuiltInColors + CustomCurveCount());
    if (mVStrColorChoices.size() == entries)
        return;
    mVStrColorChoices = BuiltInColorNames();
    for (int k = 0; mVStrColorChoices.size() < entries; ++k)
        mVStrColorChoices.push_back(wxString::Format(wxT("Color %d"), k));
    // Rebinding the list must not change the volume: a choice beyond the
    // list stays as it is, only not shown.
    int& colour = mpCPovVolume->mCData.mCColor.mValue;
    const int kept = colour;
    GeneralPointer_cls& list = form->Item(mColorItem);
    // Refilling the vector can move its strings, so the list is handed their address and the new
    // count again; its enabled state is passed through unchanged.
    list.CombinePointer(6, nullptr, wxString(), list.mbEnabled, static_cast<unsigned>(entries),
                        mVStrColorChoices.data(), 0, 0);
    // The value goes back before UpdateValue, so the control displays the volume's own choice and
    // not one left behind by the rebinding.
    colour = kept;
    list.UpdateValue(true);
}

// Applies the rules that depend on the colouring number: which rows show and what the bar is
// called. It changes no settings, so it can be called after each change of the colouring, and it
// returns early while the panel has not been built.
void PovVolumeGUI_cls::HideAndShowItems()
{
    if (mpCMNumPanel == nullptr || mColoringMethodItem < 0)
        return;
    const int colour = mpCPovVolume->mCData.mCColor.mValue;
    // Colouring by another slot only means something for a colour map. A
    // folded panel shows no row; unfolding it applies the rule.
    if (mpCMNumPanel->mbOpen)
        mpCMNumPanel->ShowItem(static_cast<unsigned>(mColoringMethodItem), colour != 0);
    if (mpCColorBar != nullptr) {
        if (colour == 0)
            mpCColorBar->SetCaption(_("Mono Color"));
        else if (colour < kBuiltInColors)
            mpCColorBar->SetCaption(_("Pseudo Color"));
        else
            mpCColorBar->SetCaption(_("Color Curve"));
    }
    // Hiding or showing a row changes the panel's height, so the panel is laid out first and the
    // column around it afterwards.
    mpCMNumPanel->Layout();
    UpdateColumnLayout(mpCPovVolume);
}

void PovVolumeGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

bool PovVolumeGUI_cls::TexturesShowItem(int item) const
{
    // Both item members are -1 until the panel is built, so without the first test an item of -1
    // would match them.
    return item >= 0 && (item == mColorItem || item == mColoringMethodItem) && TexturesCarryColours();
}

void PovVolumeGUI_cls::RefreshColorBar()
{
    if (mpCColorBar != nullptr)
        mpCColorBar->Refresh();
}

// Evaluates one channel of the current colouring for the colour bar. The mono colour ignores t, so
// the bar is then uniform, and a channel outside 0 to 2 gives 0.
double PovVolumeGUI_cls::GetColor(double t, int channel) const
{
    if (channel < 0 || channel > 2)
        return 0.0;
    const int colour = mpCPovVolume->mCData.mCColor.mValue;
    if (colour <= 0)
        return mpCPovVolume->mCData.mCMonoColor.mAValue[channel];
    if (colour < kBuiltInColors) {
        float rgb[3] = {0.0f, 0.0f, 0.0f};
        GCColoring.GetColor(rgb, static_cast<float>(t), colour, true);
        return rgb[channel];
    }
    CustomColor_cls* curves = GCColoring.GetCustomColorLink();
    // Colouring 12 reads curve 2. The volume keeps its choice when a curve is gone, so a number
    // past the last curve is an expected state; it gives 0.5 on each channel, a mid grey.
    const int curve = colour - kBuiltInColors;
    if (curves == nullptr || curve >= static_cast<int>(curves->GetItemNum()))
        return 0.5;
    return curves->GetCustomColor(t, static_cast<unsigned>(channel), true, curve);
}

// This and the next two adapt GetColor to the plain function pointers the bar takes, one per
// channel; a null panel yields 0.
double PovVolumeGUI_cls::GetColorR(double t, void* panel)
{
    return panel != nullptr ? static_cast<PovVolumeGUI_cls*>(panel)->GetColor(t, 0) : 0.0;
}

double PovVolumeGUI_cls::GetColorG(double t, void* panel)
{
    return panel != nullptr ? static_cast<PovVolumeGUI_cls*>(panel)->GetColor(t, 1) : 0.0;
}

double PovVolumeGUI_cls::GetColorB(double t, void* panel)
{
    return panel != nullptr ? static_cast<PovVolumeGUI_cls*>(panel)->GetColor(t, 2) : 0.0;
}

// Handles a change in either list. It first updates the rows, then deals with the colouring slot
// and the preview mode, and asks for the redraw last, because the earlier steps may change the
// very settings the redraw depends on.
void PovVolumeGUI_cls::FuncHookComboBox(void* form, void*)
{
    PovVolumeGUI_cls* panel = VolumePanelOfForm(form);
    if (panel == nullptr || panel->mpCMNumPanel == nullptr)
        return;
    MultiNumericalInputsPanel_cls* window = panel->mpCMNumPanel;
    PovVolumeData_cls& data = panel->mpCPovVolume->mCData;
    panel->HideAndShowItems();

    // Colouring by another slot needs that slot's frames of the same size.
    FilterCtrl_cls* chain = panel->mpCPovVolume->GetPFilterCtrl();
    DF3SeqCtrl_cls* slots = FilterCtrl_cls::Slots();
    const int target = data.mCDataForColoring.mValue - 1;
    const int own = chain != nullptr ? chain->GetSlotIndex() : -1;
    if (slots != nullptr && target > 0 && target < 4 && target != own && own >= 0) {
        bool same = true;
        for (int axis = 0; axis < 3; ++axis)
            same = same && slots->GetCurrentSizeOf1Data(axis, own) == slots->GetCurrentSizeOf1Data(axis, target);
        if (!same) {
            MsgBox(window, _("Size of target slot is not the same."), wxString(wxT("warning")));
            // Falls back to colouring by this volume. The value is set behind the controls, which
            // still show the refused slot until the form is updated.
            data.mCDataForColoring.mValue = 0;
            window->UpdateValuesAll(true);
        }
    }

    // A colour curve shows in the preview only with RGBA textures.
    PreviewProperty_cls* preview = FilterCtrl_cls::mspCPreviewPropertyLink;
    if (data.mCColor.mValue >= kBuiltInColors && preview != nullptr &&
        preview->mCTextureType.mValue != PreviewProperty_cls::TEXTURE_RGBA && !msbWarningForRGBA) {
        // Set before the question appears, so a "no" counts as asked too, and a further list
        // change while the message is open cannot raise it again.
        msbWarningForRGBA = true;
        const wxString question = _("To use color curvem, preview mode must be RGBA");
        if (MsgBoxYesno(window, L"warning", question.wc_str())) {
            preview->mCTextureType.mValue = PreviewProperty_cls::TEXTURE_RGBA;
            // The texture type was changed directly in the settings, so the preview's own form has
            // to be told, if it exists.
            if (PreviewPropertyGUI_cls::mspCThis != nullptr)
                PreviewPropertyGUI_cls::mspCThis->UpdateForms(true);
        }
    }
    // Both lists of the panel choose what RGBA textures are coloured by.
    if (TexturesCarryColours())
        WidgetCommon_cls::SendMenuEventToTop(window, WidgetCommon_cls::kIdRebuildTextures);
    else
        FilterCtrl_cls::FuncHookRefreshTop(window, nullptr);
}

// Clicks on other parts of the panel arrive here as well, so the event's source is compared with
// the bar. The built-in maps 1 to 9 have nothing to edit, and a click on the bar then does
// nothing.
void PovVolumeGUI_cls::FuncHookPanelClick(void* form, void* detail)
{
    PovVolumeGUI_cls* panel = VolumePanelOfForm(form);
    auto* event = static_cast<wxMouseEvent*>(detail);
    if (panel == nullptr || panel->mpCColorBar == nullptr || event == nullptr ||
        event->GetEventObject() != panel->mpCColorBar)
        return;
    const int colour = panel->mpCPovVolume->mCData.mCColor.mValue;
    if (colour == 0) {
        const wxPoint bar = panel->mpCColorBar->GetScreenPosition();
        // The click position is relative to the bar, so the bar's screen position is added before
        // the dialog is offset. With the bar at (500, 300) and a click at x = 60 the dialog is
        // placed at (320, 336). A cancelled dialog returns false and causes no refresh.
        if (panel->mpCPovVolume->ChooseColor(event->GetX() + bar.x - 240, bar.y + 36))
            FilterCtrl_cls::FuncHookRefreshTop(panel->mpCMNumPanel, nullptr);
    } else if (colour >= kBuiltInColors) {
        WidgetCommon_cls::SendMenuEventToTop(panel->mpCMNumPanel, WidgetCommon_cls::kIdCustomColors);
    }
}

// ---------------------------------------------------------------------------
// the object

ConfItemUINT_cls PovVolume_cls::msCInterpolate(wxT("PovVolumeInterpolate="), wxT("1"));
// Each shared setting carries its key here; a new one also has to be added to SerializeStaticConf
// and ReadStrLineStaticConf to be saved and read back.
ConfItemUINT_cls PovVolume_cls::msCMethod(wxT("PovVolumeSamplingMethod="), wxT("3"));
ConfItemINT_cls PovVolume_cls::msCInterval(wxT("PovVolumeIntervals="), wxT("1"));
ConfItemINT_cls PovVolume_cls::msCSampleMin(wxT("PovVolumeSampleMin="), wxT("64"));
ConfItemINT_cls PovVolume_cls::msCSampleMax(wxT("PovVolumeSampleMax="), wxT("128"));
ConfItemINT_cls PovVolume_cls::msCAALevel(wxT("PovVolumeAALevel="), wxT("4"));
ConfItemFLOAT_cls PovVolume_cls::msCAAThreshould(wxT("PovVolumeAAThreshold="), wxT("0.05"));
ConfItemBOOL_cls PovVolume_cls::msCbPeriodic(wxT("PovVolumePeriodic="), wxT("1"));
ConfItemFLOAT_cls PovVolume_cls::msCSplitBox(wxT("PovVolumeSplitBox="), wxT("-3"));
namespace {
// A project may hold any number: the ranges of the render dialog's Volume
// page and of the box rules' split slider; the interpolation and the method
// pick from lists.
[[maybe_unused]] const bool kVolumeDefaultsRanged = [] {
    // Runs once during static initialisation. Objects in one source file are initialised in the
    // order of their definitions, so this block has to stay below the settings it touches. The
    // antialiasing threshold and the periodic switch get no range here.
    PovVolume_cls::msCInterpolate.SetReadRange(0, 2);
    PovVolume_cls::msCMethod.SetReadRange(1, 3);
    PovVolume_cls::msCInterval.SetReadRange(1, 63);
    PovVolume_cls::msCSampleMin.SetReadRange(4, 2048);
    PovVolume_cls::msCSampleMax.SetReadRange(8, 2048);
    PovVolume_cls::msCAALevel.SetReadRange(2, 16);
    PovVolume_cls::msCSplitBox.SetReadRange(-6, -2);
    return true;
}();
} // namespace
PovRay_cls* PovVolume_cls::mspCPov = nullptr;
LightSRC_cls* PovVolume_cls::mspCLightSRC = nullptr;
PovVolume_cls* PovVolume_cls::mspCConnectedToDLG = nullptr;

// Copies the settings, or keeps the defaults when data is null. A volume made from the menu takes
// its slot's start colour even when settings were passed, so one in slot 1 becomes green; without
// a chain there is no slot to ask and the colour stays.
PovVolume_cls::PovVolume_cls(FilterCtrl_cls* chain, const PovVolumeData_cls* data) : FilterBase_cls(chain)
{
    if (data != nullptr)
        mCData = *data;
    ConstructorCommon(chain, _("Volume"), kFilterVolume);
    mpCFilterGUI = new PovVolumeGUI_cls(this);
    // A volume read from a project keeps its stored colour.
    if ((data == nullptr || msbConstructedFromMenu) && chain != nullptr)
        mCData.SetDefaultColour(chain->GetSlotIndex());
}

PovVolume_cls::~PovVolume_cls()
{
    // Keeps FuncHookScatterColor from reaching a volume that is gone.
    if (mspCConnectedToDLG == this)
        mspCConnectedToDLG = nullptr;
    // The form is bound to the settings, which go before the base part.
    delete mpCFilterGUI;
    // The pointer is a member of the base part, whose destructor runs after this one, so it must
    // not be left pointing at the deleted panel.
    mpCFilterGUI = nullptr;
}

void PovVolume_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    auto* gui = static_cast<PovVolumeGUI_cls*>(mpCFilterGUI);
    // The largest unsigned value stands for -1 and is turned back into it explicitly, because the
    // panel takes a signed index.
    gui->SetMNumPanel(column, panels, index == static_cast<unsigned int>(-1) ? -1 : static_cast<int>(index));
    if (GetPForm() != nullptr)
        FilterCtrl_cls::FuncHookRefreshTop(GetPForm(), nullptr);
}

// The colouring range is narrowed before the lines are read, since it has to be in place when the
// value arrives. With 3 custom curves the highest accepted number is 9 + 3 = 12. Without a
// colouring object the wider rule from the constructor stays in force.
PovVolumeData_cls PovVolume_cls::ReadDataBlock(std::wistream& in)
{
    PovVolumeData_cls data;
    // The colouring keeps to the built-in maps and the custom curves there
    // are now (a project's were read before its objects).
    if (GCColoring.GetCustomColorLink() != nullptr)
        data.mCColor.SetReadRange(0, PovVolumeGUI_cls::kBuiltInColors - 1 + CustomCurveCount());
    data.ReadDataBlockLines(in);
    // POV-Ray knows five scattering types; any other only draws a warning
    // and is read as the first.
    if (data.mCScatterType.mValue >= PovFog_cls::kScatterTypeCount)
        data.mCScatterType.mValue = 0;
    return data;
}

void PovVolume_cls::UpdateColors()
{
    if (auto* gui = static_cast<PovVolumeGUI_cls*>(mpCFilterGUI)) {
        gui->UpdateColorList();
        gui->HideAndShowItems();
    }
}

bool PovVolume_cls::ChooseColor(int x, int y)
{
    if (GpCClrDialog == nullptr)
        return false;
    // Only both coordinates together stand for "no position given". A single -1 is a real place,
    // as screen coordinates can be negative with several monitors.
    const wxPoint at = x == wxDefaultCoord && y == wxDefaultCoord ? wxDefaultPosition : wxPoint(x, y);
    // The dialog works on the settings' own array, so the mono colour has already changed when
    // this returns true; what follows only brings the panel up to date.
    if (!GpCClrDialog->EditColorFloat(mCData.mCMonoColor.mAValue, at))
        return false;
    if (auto* gui = static_cast<PovVolumeGUI_cls*>(mpCFilterGUI)) {
        if (gui->mpCMNumPanel != nullptr)
            gui->mpCMNumPanel->UpdateValuesAll(true);
        gui->HideAndShowItems();
    }
    return true;
}

// Builds the dialog with its controls bound to this volume's settings, so it serves this volume
// alone. The sample limits match the read ranges set in the PovVolumeData_cls constructor and
// should be changed together with them.
void PovVolume_cls::SetMNumAdvanced(wxWindow* parent)
{
    auto* dialog = new MultiNumericalInputs_cls(&mpCAdvanced, parent, wxID_ANY, wxT("Advanced Setting"));
    dialog->SetDefaultButtonType(3);
    dialog->mLabelWidth = 100;
    dialog->mControlWidth = 70;
    dialog->CombinePointer(4, &mCData.mCUseLocalSet.mValue, _("Use followings instead of common settings"));
    dialog->CombinePointerSizer(2, _("Samples(min,max)"));
    dialog->CombinePointer(11, &mCData.mCSampleMin.mValue, wxString());
    dialog->SetRange(1, 2048);
    dialog->CombinePointer(11, &mCData.mCSampleMax.mValue, wxString());
    dialog->SetRange(2, 2048);
    dialog->CombinePointerSizer(2, _("Scattering Type"));
    dialog->CombinePointer(6, &mCData.mCScatterType.mValue, wxString(), true, PovFog_cls::kScatterTypeCount,
                           PovFog_cls::ScatterTypeNames(), 0, 0);
    // The button's item number is kept so that FuncHookScatterColor can recolour it after a new
    // choice.
    mColorButtonItem = dialog->CombinePointerButton(-1, _("Color"));
    dialog->SetFuncHook(FuncHookScatterColor, 6, -1, nullptr);
    static wxString noises[3];
    // The position is the stored value, 0 to 2, so a further noise type also needs a wider read
    // range for mCNoise.
    noises[0] = _("No noise");
    noises[1] = _("noise");
    noises[2] = _("agate");
    dialog->CombinePointerSizer(2, _("AddNoise"));
    dialog->CombinePointer(6, &mCData.mCNoise.mValue, wxString(), true, 3, noises, 0, 0);
    dialog->CombinePointer(2, &mCData.mCNoiseScale.mValue, wxString());
    dialog->FinishSettingDLG(false, false, true);
    dialog->SetMinSize(wxSize(300, -1));
    // Gives the button the stored scattering colour for the first showing; the hook repeats this
    // after each change.
    dialog->ColoringItem(mColorButtonItem, wxColourDialogEX::ToColour(mCData.mCScatterColor.mAValue));
    mpCAdvanced = dialog;
}

// The dialog's static hook receives no volume, so this one is named for the duration of the call.
// Outside it the pointer is null and the hook does nothing.
void PovVolume_cls::AdvancedSetting()
{
    mspCConnectedToDLG = this;
    AdvancedSettingCommon(false);
    mspCConnectedToDLG = nullptr;
}

void PovVolume_cls::FuncHookScatterColor(void*, void*)
{
    PovVolume_cls* volume = mspCConnectedToDLG;
    if (volume == nullptr || GpCClrDialog == nullptr)
        return;
    // The colour is edited in place; when the dialog is cancelled, the button keeps its colour as
    // well.
    if (!GpCClrDialog->EditColorFloat(volume->mCData.mCScatterColor.mAValue))
        return;
    if (volume->mpCAdvanced != nullptr && volume->mColorButtonItem >= 0)
        volume->mpCAdvanced->ColoringItem(volume->mColorButtonItem,
                                          wxColourDialogEX::ToColour(volume->mCData.mCScatterColor.mAValue));
}

// Only stores the pointers: the class does not create these objects, so they have to outlive the
// volumes' use of them.
void PovVolume_cls::InitializeStaticMember(PovRay_cls* pov, LightSRC_cls* lights)
{
    mspCPov = pov;
    mspCLightSRC = lights;
}

// Joins the text of the shared settings. The same items have to stand in ReadStrLineStaticConf,
// otherwise a value would be written but not read back.
wxString PovVolume_cls::SerializeStaticConf()
{
    return msCInterpolate.Serialize() + msCMethod.Serialize() + msCInterval.Serialize() + msCSampleMin.Serialize() +
           msCSampleMax.Serialize() + msCAALevel.Serialize() + msCAAThreshould.Serialize() +
           msCbPeriodic.Serialize() + msCSplitBox.Serialize();
}

bool PovVolume_cls::ReadStrLineStaticConf(const std::wstring& line)
{
    ConfItem_cls* items[] = {&msCInterpolate, &msCMethod,       &msCInterval,  &msCSampleMin, &msCSampleMax,
                             &msCAALevel,     &msCAAThreshould, &msCbPeriodic, &msCSplitBox};
    // Each item is offered the line, even after another has taken it. The call stands left of the
    // "or" for that reason; with the operands swapped, the short circuit would skip the remaining
    // items.
    bool taken = false;
    for (ConfItem_cls* item : items)
        taken = item->ReadStrLine(line) || taken;
    return taken;
}

namespace {

// Moves the settings to the heap for the registry, which handles them as FilterData_cls pointers.
// Nothing here keeps the pointer, so it passes to the caller.
FilterData_cls* ReadVolumeBlock(FilterCtrl_cls*, std::wistream& in)
{
    return new PovVolumeData_cls(PovVolume_cls::ReadDataBlock(in));
}

} // namespace

// Links the volume's type id to the functions for reading its block, for copying its settings and
// for taking a line of the shared settings, so generic code can handle volumes without naming this
// class.
void PovVolume_cls::RegisterType()
{
    FilterTypeEntry_cls entry;
    entry.mpReadBlock = ReadVolumeBlock;
    entry.mpMakeSettings = FilterRegistry_cls::MakeSettingsByCopy<PovVolumeData_cls>;
    entry.mpReadStaticConfLine = ReadStrLineStaticConf;
    FilterRegistry_cls::Register(kFilterVolume, entry);
}

namespace {
// Lets the volume module ask for the sample placement without depending on this class. The setting
// is read at each call, so a later change applies at once; 1 and 2 both count as interpolated.
const bool gVolumeSeamInstalledByPovVolume = [] {
    VolumeSeam_cls::mspFnSamplePlacement = [](unsigned int n, double* first, double* step) {
        PovVolume_cls::GetSamplePlacement(n, PovVolume_cls::msCInterpolate.mValue != 0, first, step);
    };
    return true;
}();
} // namespace

namespace {
// Passes on the setting's full value, 0 to 2, where the placement function above reduces it to yes
// or no.
const bool gSurfacesSeamInstalledByPovVolume = [] {
    SurfacesSeam_cls::mspFnVolumeInterpolate = [] { return PovVolume_cls::msCInterpolate.mValue; };
    return true;
}();
} // namespace

namespace {
// Hands out the address of the setting and not a copy, so a holder of the pointer sees later
// changes; the setting is static, so the address does not depend on any volume existing.
const bool gBoxtreeSeamInstalledByPovVolume = [] {
    BoxtreeSeam_cls::mspFnSplitBoxValue = [] { return &PovVolume_cls::msCSplitBox.mValue; };
    return true;
}();
} // namespace
