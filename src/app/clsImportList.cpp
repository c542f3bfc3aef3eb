/*
 * Holds the gates that Main_cls::ImportParamMain tests for each line it reads. An import first
 * presets them with SetToDefault, then lets the user change them through OpenWindowModal, and only
 * afterwards reads the file. The form is built on first use and kept, and it holds addresses
 * inside this object, so the two must be separated when either goes.
 */
#include "app/clsImportList.h"

#include <wx/button.h>
#include <wx/intl.h>

#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsWidgetEX.h"

ImportList_cls::ImportList_cls()
{
    SetToDefault(kTypeAll);
}

ImportList_cls::~ImportList_cls()
{
    if (mpCGUI != nullptr) {
        // The form would clear our pointer when it goes; we go first.
        mpCGUI->mppSlot = nullptr;
        // Destroy may put off the real deletion, so the form can outlive this object; hence its
        // slot pointer is cleared beforehand.
        mpCGUI->Destroy();
        mpCGUI = nullptr;
    }
}

void ImportList_cls::InitGUI(wxWindow* parent)
{
    // A form that went with its parent has cleared mpCGUI, so the next call builds a new one.
    if (mpCGUI != nullptr)
        return;
    mpCGUI = new MultiNumericalInputs_cls(&mpCGUI, parent, wxID_ANY, _("Import"), wxDefaultPosition,
                                          wxDefaultSize, wxString(), "dialogBox");
    mpCGUI->SetDefaultButtonType(3);
    // A missing icon file leaves the dialog without one.
    mpCGUI->SetIconFile(wxT("ICONS/Import.png"));
    const struct {
        ConfItemBOOL_cls* gate;
        const char* label;
    } boxes[] = {{&mCPathLine, "Path Line"},     {&mCStereo, "Stereo"},         {&mCHotSpot, "Hot Spot"},
                 {&mCLight, "Light"},            {&mCBoxSize, "Box Size"},      {&mCSceneInfo, "Scene Info"},
                 {&mCDF3Seq, "DF3Info"},         {&mCPovray, "PovRay Info"},    {&mCFilters, "Filters Info"},
                 {&mCCustomColor, "Custom Color"}};
    // Each box is bound to the address of its gate's value. The alpha gate has no box and keeps
    // its preset.
    for (const auto& box : boxes)
        mpCGUI->CombinePointer(4, &box.gate->mValue, box.label);
    mpCGUI->FinishSettingDLG(false, false, true);
    if (mpCGUI->mpCButtonOK != nullptr)
        mpCGUI->mpCButtonOK->SetLabel(_("Import"));
    mpCGUI->Fit();
}

bool ImportList_cls::OpenWindowModal(wxWindow* parent)
{
    InitGUI(parent);
    if (mpCGUI == nullptr)
        return false;
    // The form is reused while SetToDefault changes the gates behind it, so the boxes are
    // refreshed before each showing.
    mpCGUI->UpdateValuesAll(true);
    return mpCGUI->OpenDialogEX() == wxID_OK;
}

void ImportList_cls::SetToDefault(unsigned int type)
{
    // For example, kTypeScene gives "1" to the scene gates and "0" to the data gates.
    const wxString scene = type == kTypeAll || type == kTypeScene ? "1" : type == kTypeData ? "0" : "";
    const wxString data = type == kTypeAll || type == kTypeData ? "1" : type == kTypeScene ? "0" : "";
    // This runs again for each import; without clearing, the gates would be registered repeatedly.
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCPathLine, "ImportPathLine=", scene);
    mCConfItemList.Add(&mCStereo, "ImportStereo=", scene);
    mCConfItemList.Add(&mCHotSpot, "ImportHotSpot=", scene);
    mCConfItemList.Add(&mCLight, "ImportLight=", scene);
    mCConfItemList.Add(&mCBoxSize, "ImportBoxSize=", scene);
    mCConfItemList.Add(&mCAlpha, "ImportAlpha=", scene);
    mCConfItemList.Add(&mCSceneInfo, "ImportSceneInfo=", scene);
    mCConfItemList.Add(&mCDF3Seq, "ImportDF3Seq=", data);
    mCConfItemList.Add(&mCPovray, "ImportPovray=", data);
    mCConfItemList.Add(&mCFilters, "ImportFilters=", data);
    mCConfItemList.Add(&mCCustomColor, "ImportCustomColor", data);
}
