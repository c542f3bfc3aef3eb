#include "objects/clsPovVolume.h"

#include <wx/intl.h>

#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterRegistry.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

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
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
}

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
    return chain->AddToList(index, new PovVolume_cls(chain, this));
}

void PovVolumeData_cls::SetDefaultColour(int slot)
{
    static const float kColour[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    if (slot < 0 || slot > 3)
        return;
    for (int c = 0; c < 3; ++c)
        mCMonoColor.mAValue[c] = kColour[slot][c];
}

// ---------------------------------------------------------------------------
// panel

PovVolumeGUI_cls::PovVolumeGUI_cls(PovVolume_cls* item) : FilterGUI_cls(item), mpCPovVolume(item) {}

void PovVolumeGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 80;
    PovVolumeData_cls& data = mpCPovVolume->mCData;
    static wxString methods[5];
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
    SetHookCommonSettings(form, nullptr);
    HideAndShowItems();
}

void PovVolumeGUI_cls::HideAndShowItems()
{
    if (mpCMNumPanel == nullptr || mColoringMethodItem < 0)
        return;
    // Colouring by another slot only means something for a colour map.
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mColoringMethodItem), mpCPovVolume->mCData.mCColor.mValue != 0);
    mpCMNumPanel->Layout();
}

// ---------------------------------------------------------------------------
// the object

ConfItemUINT_cls PovVolume_cls::msCInterpolate(wxT("PovVolumeInterpolate="), wxT("1"));
ConfItemUINT_cls PovVolume_cls::msCMethod(wxT("PovVolumeSamplingMethod="), wxT("3"));
ConfItemINT_cls PovVolume_cls::msCInterval(wxT("PovVolumeIntervals="), wxT("1"));
ConfItemINT_cls PovVolume_cls::msCSampleMin(wxT("PovVolumeSampleMin="), wxT("64"));
ConfItemINT_cls PovVolume_cls::msCSampleMax(wxT("PovVolumeSampleMax="), wxT("128"));
ConfItemINT_cls PovVolume_cls::msCAALevel(wxT("PovVolumeAALevel="), wxT("4"));
ConfItemFLOAT_cls PovVolume_cls::msCAAThreshould(wxT("PovVolumeAAThreshold="), wxT("0.05"));
ConfItemBOOL_cls PovVolume_cls::msCbPeriodic(wxT("PovVolumePeriodic="), wxT("1"));
ConfItemFLOAT_cls PovVolume_cls::msCSplitBox(wxT("PovVolumeSplitBox="), wxT("-3"));
PovRay_cls* PovVolume_cls::mspCPov = nullptr;
LightSRC_cls* PovVolume_cls::mspCLightSRC = nullptr;
PovVolume_cls* PovVolume_cls::mspCConnectedToDLG = nullptr;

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
    if (mspCConnectedToDLG == this)
        mspCConnectedToDLG = nullptr;
    // The form is bound to the settings, which go before the base part.
    delete mpCFilterGUI;
    mpCFilterGUI = nullptr;
}

void PovVolume_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    auto* gui = static_cast<PovVolumeGUI_cls*>(mpCFilterGUI);
    gui->SetMNumPanel(column, panels, index == static_cast<unsigned int>(-1) ? -1 : static_cast<int>(index));
    if (GetPForm() != nullptr)
        FilterCtrl_cls::FuncHookRefreshTop(GetPForm(), nullptr);
}

PovVolumeData_cls PovVolume_cls::ReadDataBlock(std::wistream& in)
{
    PovVolumeData_cls data;
    data.ReadDataBlockLines(in);
    return data;
}

void PovVolume_cls::InitializeStaticMember(PovRay_cls* pov, LightSRC_cls* lights)
{
    mspCPov = pov;
    mspCLightSRC = lights;
}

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
    bool taken = false;
    for (ConfItem_cls* item : items)
        taken = item->ReadStrLine(line) || taken;
    return taken;
}

namespace {

FilterData_cls* ReadVolumeBlock(FilterCtrl_cls*, std::wistream& in)
{
    return new PovVolumeData_cls(PovVolume_cls::ReadDataBlock(in));
}

} // namespace

void PovVolume_cls::RegisterType()
{
    FilterTypeEntry_cls entry;
    entry.mpReadBlock = ReadVolumeBlock;
    entry.mpMakeSettings = FilterRegistry_cls::MakeSettingsByCopy<PovVolumeData_cls>;
    entry.mpReadStaticConfLine = ReadStrLineStaticConf;
    FilterRegistry_cls::Register(kFilterVolume, entry);
}
