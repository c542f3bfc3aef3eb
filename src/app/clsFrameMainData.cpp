// Data files (open, append, by name, close) and the Filter menu's commands.
#include <memory>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "widgets/clsPreference.h"
#include "app/clsMain.h"
#include "preview/clsCustomColor.h"
#include "preview/clsPreviewProperty.h"
#include "base/clsMsgBox.h"
#include "base/clsUndoManager.h"
#include "boxtree/clsTreeBoxRule.h"
#include "boxtree/clsTreeBoxRuleGUI.h"
#include "filters/FilterUndo.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clswxFileDialogEX.h"

namespace {

// The Filter menu: command id and the item type it adds.
struct FilterMenuEntry {
    int id;
    int type;
};

const FilterMenuEntry kFilterMenu[] = {
    {6043, kFilterVolume},         {6035, kFilterIsosurface},   {6050, kFilterCrossSection},
    {6064, kFilterThreeView},      {6040, kFilterFog},          {6054, kFilterPovDiffObject},
    {6041, kFilterBoxCopy},        {6042, kFilterClipBox},     {6047, kFilterFixPosition},
    {6045, kFilterLevelAndGamma},  {6044, kFilterBlurGauss},    {6046, kFilterInvDiffuse},
    {6048, kFilterDataRotate},     {6049, kFilterLayerColorCurve}, {6066, kFilterStreamLine},
    {6067, kFilterVelocityField},    {6052, kFilterCenterOfMass}, {6053, kFilterMorphOpenClose},
};

// The shared dialog at the directory of the last data file.
bool ChooseDataFile(const wxString& message, const wxString& last)
{
    if (GpCFileDialog == nullptr)
        return false;
    GpCFileDialog->SetMessage(message);
    GpCFileDialog->SetStyle(wxFD_OPEN);
    if (!last.empty())
        GpCFileDialog->SetInitPath(wxFileName(last).GetPath(), wxString());
    return GpCFileDialog->ShowModal() == wxID_OK;
}

} // namespace

// ---- data files ----

bool FrameMain_cls::NeedsVolumeObject() const
{
    if (mpCDF3SeqCtrl == nullptr)
        return false;
    if (mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterStreamLine))
        return false;
    for (FilterBase_cls* item : mpCDF3SeqCtrl->GetPFilterCtrlActive()->GetList())
        if (item->mType == kFilterVolume || item->mType == kFilterIsosurface)
            return false;
    return true;
}

void FrameMain_cls::OnOpenData(wxCommandEvent&)
{
    if (!ChooseDataFile("Coose first file", mCLastOpenedFileDF3.mStrValue)) {
        mCStopWatch.Start();
        return;
    }
    const wxString path = GpCFileDialog->GetPath();
    // Only the lower-case extension offers the project.
    if (path.EndsWith(".qvr") && MsgBoxYesno(this, "Opening .qvr File", "Read as a Project file?")) {
        // A refused file leaves the scene as it is.
        if (OpenProjectMain(path))
            UpdateAfterProjectOpen();
        return;
    }
    PushStatusTextMain("Open file " + path, 0);
    // A refused file leaves the slot, its chain and the project as they were.
    if (mpCMain == nullptr || !mpCMain->OpenFileSequence(path)) {
        // The status bar does not go on naming a file that was not opened.
        PopStatusTextMain(0);
        mCStopWatch.Start();
        return;
    }
    mbProjectOpened = false;
    if (NeedsVolumeObject()) {
        wxCommandEvent volume(wxEVT_MENU, 6043);
        volume.SetEventObject(this);
        GetEventHandler()->AddPendingEvent(volume);
    }
    mCStopWatch.Start();
}

void FrameMain_cls::OnAppendData(wxCommandEvent&)
{
    if (ChooseDataFile("Append::Coose first file", mCLastOpenedFileDF3.mStrValue) && mpCMain != nullptr)
        mpCMain->AddFileSequence(GpCFileDialog->GetPath(), false);
    GCUndoList.Clear();
    mCStopWatch.Start();
}

void FrameMain_cls::OnOpenDataByName(wxCommandEvent&)
{
    if (mpCMain != nullptr)
        mpCMain->OpenFileEdit(_("Open Data file"), true);
}

void FrameMain_cls::OnAppendDataByName(wxCommandEvent&)
{
    if (mpCMain != nullptr)
        mpCMain->OpenFileEdit(_("Append Data file"), false);
}

void FrameMain_cls::OnCloseData(wxCommandEvent&)
{
    if (mpCDF3SeqCtrl == nullptr)
        return;
    mpCDF3SeqCtrl->GetPDF3SeqActive()->CloseData();
    mpCDF3SeqCtrl->GetPFilterCtrlActive()->ClearData();
    SetDataTitle();
    Refresh(true);
}

// ---- import ----

namespace {

// One import, then what it may have changed is shown again.
void ImportAndRefresh(FrameMain_cls& frame, unsigned int type)
{
    Main_cls* main = frame.mpCMain;
    // A cancelled or refused import changes nothing.
    if (main == nullptr || !main->ImportParam(type))
        return;
    // Imported curves recolour whatever is drawn with them.
    if (main->mCImportList.mCCustomColor.mValue && main->mpCCustomColor != nullptr) {
        main->mpCCustomColor->ShowNewCurves(true);
        frame.RefreshColorLists();
    }
    // The objects and the volume box's material come with the file: the
    // material dialog's copies of the box's material follow what was read.
    if (TexPropertyCtrl_cls* ctrl = frame.GetTexPropertyCtrl())
        ctrl->FollowConnectedMaterial();
    if (frame.mpCDF3SeqCtrl != nullptr) {
        frame.mpCDF3SeqCtrl->UpdateFilterPanelListAll();
        frame.mpCDF3SeqCtrl->UpdateFilterTargetsAll();
    }
    // The data stay loaded: RGBA textures take the colours of the volume an
    // imported chain made the last one.
    const PreviewProperty_cls* preview = FilterCtrl_cls::mspCPreviewPropertyLink;
    if (main->mCImportList.mCFilters.mValue && preview != nullptr &&
        preview->mCTextureType.mValue == PreviewProperty_cls::TEXTURE_RGBA) {
        wxCommandEvent rebuild(wxEVT_MENU, FrameMain_cls::ID_MENU_REBUILD_TEXTURES);
        rebuild.SetEventObject(&frame);
        frame.GetEventHandler()->AddPendingEvent(rebuild);
    }
    // An imported scene clock brings its own step and play range.
    if (frame.mpCMNumPlayOption != nullptr)
        frame.mpCMNumPlayOption->UpdateValuesAll(false);
    // Imported render parameters bring the memory limits and the appending
    // choice an open Preference dialog shows.
    if (frame.mpCPreference != nullptr)
        frame.mpCPreference->UpdateItems(false);
    frame.RefreshPanels();
    // The tree dialog shows the fields of the tree type and alias rule read.
    if (TreeBoxRule_cls::mspCThis != nullptr && TreeBoxRule_cls::mspCThis->mpCGUI != nullptr)
        TreeBoxRule_cls::mspCThis->mpCGUI->HideAndShowAll();
    frame.UpdateMenu();
    frame.RefreshCameraCombobox();
    if (TimeCtrl_cls* time = frame.GetTimeCtrl())
        time->UpdateDF3SeqGUI(true);
}

} // namespace

void FrameMain_cls::OnImportPath(wxCommandEvent&)
{
    ImportAndRefresh(*this, ImportList_cls::kTypeScene);
}

void FrameMain_cls::OnImportRenderParam(wxCommandEvent&)
{
    ImportAndRefresh(*this, ImportList_cls::kTypeData);
}

// ---- filter and object commands ----

int FrameMain_cls::FilterTypeOfMenu(int id)
{
    for (const FilterMenuEntry& entry : kFilterMenu)
        if (entry.id == id)
            return entry.type;
    return -1;
}

void FrameMain_cls::EnableFilterMenuItems(wxMenu* menu)
{
    // Objects whose class the program does not have yet are greyed out.
    for (const FilterMenuEntry& entry : kFilterMenu)
        if (menu->FindItem(entry.id) != nullptr)
            menu->Enable(entry.id, FilterRegistry_cls::IsRegistered(entry.type));
}

void FrameMain_cls::AddFilterFromMenu(int type)
{
    // A shortcut or a posted command for an object the program cannot make
    // yet records no empty step.
    if (mpCDF3SeqCtrl == nullptr || !FilterRegistry_cls::IsRegistered(type))
        return;
    FilterCtrl_cls* chain = mpCDF3SeqCtrl->GetPFilterCtrlActive();
    const int count = chain->GetItemCount();
    ComFilterParamAdd_cls* add = MakeFilterAddCommand(type, chain, -1, nullptr);
    GCUndoList.SetNewCommand(add, new ComFilterParamRemove_cls(chain, count, add));
    // Constructors tell a new item from one read or redone by this flag.
    FilterBase_cls::msbConstructedFromMenu = true;
    GCUndoList.ExecCurrent();
    FilterBase_cls::msbConstructedFromMenu = false;
    if (type == kFilterPovDiffObject)
        chain->SelectLastItem();
}

void FrameMain_cls::OnMenuAddFilter(wxCommandEvent& event)
{
    const int type = FilterTypeOfMenu(event.GetId());
    if (type >= 0)
        AddFilterFromMenu(type);
}

void FrameMain_cls::OnMenuFilterSwapUp(wxCommandEvent&)
{
    if (mpCDF3SeqCtrl == nullptr)
        return;
    mpCDF3SeqCtrl->GetPFilterCtrlActive()->SwapFilter(-1);
    // The chain's order is part of the frame's result: the views draw the
    // frame processed again at once.
    PaintGLPanel(-1, true);
}

void FrameMain_cls::OnMenuFilterSwapDown(wxCommandEvent&)
{
    if (mpCDF3SeqCtrl == nullptr)
        return;
    mpCDF3SeqCtrl->GetPFilterCtrlActive()->SwapFilter(1);
    // The chain's order is part of the frame's result: the views draw the
    // frame processed again at once.
    PaintGLPanel(-1, true);
}

void FrameMain_cls::OnMenuFilterAdvanced(wxCommandEvent&)
{
    if (mpCDF3SeqCtrl != nullptr)
        mpCDF3SeqCtrl->GetPFilterCtrlActive()->AdvancedSetting();
}

void (*FrameMain_cls::mspPopupMenuHook)(wxWindow*, wxMenu*) = nullptr;

namespace {

// A menu with the same items, labels, help texts and bitmaps, submenus
// copied too.
wxMenu* CopyMenu(const wxMenu& menu)
{
    auto* copy = new wxMenu();
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) {
            copy->AppendSeparator();
            continue;
        }
        wxMenu* sub = item->GetSubMenu() != nullptr ? CopyMenu(*item->GetSubMenu()) : nullptr;
        auto* added = new wxMenuItem(copy, item->GetId(), item->GetItemLabel(), item->GetHelp(), item->GetKind(), sub);
        if (item->GetBitmap().IsOk())
            added->SetBitmap(item->GetBitmap());
        copy->Append(added);
    }
    return copy;
}

} // namespace

void FrameMain_cls::PopUpFilterMenu(wxWindow* window)
{
    if (window == nullptr || mpCMenuFilter == nullptr)
        return;
    // The bar's own Filter menu cannot pop up; a copy with the same
    // commands can, and its commands rise from the window to this one.
    std::unique_ptr<wxMenu> menu(CopyMenu(*mpCMenuFilter));
    if (mspPopupMenuHook != nullptr)
        mspPopupMenuHook(window, menu.get());
    else
        window->PopupMenu(menu.get());
}
