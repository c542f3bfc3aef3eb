#include "filters/clsFilterCtrl.h"

#include <algorithm>
#include <vector>
#include <iterator>

#include <wx/intl.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsModalSeam.h"
#include "base/clsMsgBox.h"
#include "base/clsUndoManager.h"
#include "filters/FilterUndo.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsCenterOfMass.h"
#include "filters/clsClipping.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterRegistry.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/clsFilterWithSelect.h"
#include "filters/clsFixPosition.h"
#include "filters/clsLevelAndGamma.h"
#include "filters/clsFiltersSeam.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetCommon.h"

Preference_cls* FilterCtrl_cls::mspCPreferenceLink = nullptr;
DF3SeqCtrl_cls* FilterCtrl_cls::mspCDF3SeqCtrlLink = nullptr;
PreviewProperty_cls* FilterCtrl_cls::mspCPreviewPropertyLink = nullptr;
int FilterCtrl_cls::msOmitUpdateList = 0;
PositionAndDirection_cls FilterCtrl_cls::msCCameraPosBase(0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
int FilterCtrl_cls::msStereoTmpFileIOMode = 3;

// The slot controller that spans the four chains (null in a chain of its
// own, as in tests).
DF3SeqCtrl_cls* FilterCtrl_cls::Slots()
{
    return SlotsOrProgram(mspCDF3SeqCtrlLink);
}

// ---------------------------------------------------------------------------
// life and statics

FilterCtrl_cls::FilterCtrl_cls(DF3Sequence_cls* owner)
    : mSlotIndex(owner != nullptr && FiltersSeam_cls::mspFnSlotNumber != nullptr ? FiltersSeam_cls::mspFnSlotNumber(owner) : 0)
    , mSlotIndex2(mSlotIndex)
    , mpOwner(owner)
    , mVStrSignature(kFrameCount)
{
    FilterRegistry_cls::RegisterBuiltIn();
}

FilterCtrl_cls::~FilterCtrl_cls()
{
    for (FilterBase_cls* item : mLpCFilter)
        delete item;
    mLpCFilter.clear();
    FreeBuffers();
}

void FilterCtrl_cls::SetFilterPanelsLinkMutual(FilterPanels_cls* panels)
{
    mpCFilterPanels = panels;
    if (panels != nullptr)
        panels->SetFilterCtrlLink(this);
}

FilterBase_cls* FilterCtrl_cls::GetPItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return *std::next(mLpCFilter.begin(), index);
}

std::list<FilterBase_cls*>::iterator FilterCtrl_cls::IteratorAt(int index)
{
    if (index < 0 || index >= GetItemCount())
        return mLpCFilter.end();
    return std::next(mLpCFilter.begin(), index);
}

// ---------------------------------------------------------------------------
// tags, ids and lookups

wxString FilterCtrl_cls::GetIdString(unsigned int type) const
{
    // The first counter no item of the kind holds, found by walking the
    // counters the chain keeps in order as items come and go: no id is
    // formatted or compared, which made a project of many items of one kind
    // slow to read.
    long counter = 0;
    const auto kind = mMIdCounters.find(static_cast<int>(type));
    if (kind != mMIdCounters.end())
        for (const auto& [held, uses] : kind->second) {
            if (held != counter || uses <= 0)
                break;
            ++counter;
        }
    return wxString::Format(wxT("%d%ld"), mSlotIndex, counter);
}

wxString FilterCtrl_cls::TakeIdString(unsigned int type)
{
    const wxString wanted = mStrReusedId;
    const bool ofKind = mReusedIdType == static_cast<int>(type);
    mStrReusedId.clear();
    mReusedIdType = -1;
    long counter = -1;
    if (ofKind && CounterOfId(wanted, &counter)) {
        const auto kind = mMIdCounters.find(static_cast<int>(type));
        if (kind == mMIdCounters.end() || kind->second.find(counter) == kind->second.end())
            return wanted;
    }
    return GetIdString(type);
}

bool FilterCtrl_cls::CounterOfId(const wxString& id, long* counter) const
{
    // Only an id of the form this chain gives out holds one of its counters.
    wxString rest;
    return id.StartsWith(wxString::Format(wxT("%d"), mSlotIndex), &rest) && rest.ToCLong(counter) && *counter >= 0 &&
           wxString::Format(wxT("%ld"), *counter) == rest;
}

void FilterCtrl_cls::CountId(const FilterBase_cls* item, int change)
{
    long counter = -1;
    if (!CounterOfId(item->mStrIdString, &counter))
        return;
    std::map<long, int>& counters = mMIdCounters[item->mType];
    if ((counters[counter] += change) <= 0)
        counters.erase(counter);
}

wxString FilterCtrl_cls::GetNameAsReadBack(const wxString& target, bool byTag) const
{
    // A project holds no names: reading it names the items again, each kind
    // counting from 0 in list order. A target written by the current name
    // would miss its item, or find another, once a gap in the counters
    // closes; so the block holds the name the item gets on reading.
    static const wxChar* const kEndings[] = {wxT(""), wxT("_Root"), wxT("_Clip")};
    std::map<int, long> rank;
    for (FilterBase_cls* item : mLpCFilter) {
        const long counter = rank[item->mType]++;
        const wxString name = byTag ? item->mStrTag : item->GetName();
        wxString ending;
        if (name.empty() || !target.StartsWith(name, &ending) ||
            std::find(std::begin(kEndings), std::end(kEndings), ending) == std::end(kEndings))
            continue;
        if (!item->mStrTag.EndsWith(item->mStrIdString))
            return target;
        const wxString label = item->mStrTag.Left(item->mStrTag.length() - item->mStrIdString.length());
        return label + wxString::Format(wxT("%d%ld"), mSlotIndex, counter) + ending;
    }
    return target;
}

wxString FilterCtrl_cls::GetIdStringFromTag(const wxString& tag) const
{
    const FilterBase_cls* item = GetPFromTag(tag);
    return item != nullptr ? item->mStrIdString : wxString();
}

int FilterCtrl_cls::GetIndexFromTag(const wxString& tag) const
{
    int index = 0;
    for (const FilterBase_cls* item : mLpCFilter) {
        if (item->mStrTag == tag)
            return index;
        ++index;
    }
    return -1;
}

int FilterCtrl_cls::GetSelfIndex(const FilterBase_cls* item) const
{
    int index = 0;
    for (const FilterBase_cls* other : mLpCFilter) {
        if (other == item)
            return index;
        ++index;
    }
    return -1;
}

FilterBase_cls* FilterCtrl_cls::GetPFromTag(const wxString& tag) const
{
    for (FilterBase_cls* item : mLpCFilter)
        if (item->mStrTag == tag)
            return item;
    return nullptr;
}

FilterBase_cls* FilterCtrl_cls::GetPFromIdentity(unsigned long identity) const
{
    if (identity == 0)
        return nullptr;
    for (FilterBase_cls* item : mLpCFilter)
        if (item->GetPData() != nullptr && item->GetPData()->mIdentity == identity)
            return item;
    return nullptr;
}

int FilterCtrl_cls::DoesFilterExist(int type, int mode, FilterBase_cls** out, int skip) const
{
    int seen = 0;
    for (FilterBase_cls* item : mLpCFilter) {
        const int itemType = item->mpCFilterGUI != nullptr ? item->mpCFilterGUI->mType : item->mType;
        if (itemType != type)
            continue;
        if (mode != 1 && !item->IsValid())
            continue;
        if (seen++ < skip)
            continue;
        if (out != nullptr)
            *out = item;
        return 1;
    }
    return 0;
}

int FilterCtrl_cls::DoesSameFilterNameExist(const wxString& text, const FilterBase_cls* except) const
{
    for (FilterBase_cls* item : mLpCFilter) {
        if (item == except)
            continue;
        if (item->mStrTag == text || item->GetName() == text)
            return 1;
    }
    return 0;
}

FilterBase_cls* FilterCtrl_cls::GetPFilterBase(int type) const
{
    for (FilterBase_cls* item : mLpCFilter) {
        const int itemType = item->mpCFilterGUI != nullptr ? item->mpCFilterGUI->mType : item->mType;
        if (itemType == type)
            return item;
    }
    return nullptr;
}

FilterData_cls* FilterCtrl_cls::GetPFilterData(int type) const
{
    FilterBase_cls* item = GetPFilterBase(type);
    return item != nullptr ? item->GetPData() : nullptr;
}

FilterGUI_cls* FilterCtrl_cls::GetPFilterGUI(const void* window) const
{
    if (window == nullptr)
        return nullptr;
    for (FilterBase_cls* item : mLpCFilter) {
        FilterGUI_cls* gui = item->mpCFilterGUI;
        if (gui != nullptr && static_cast<const void*>(gui->mpCMNumPanel) == window)
            return gui;
    }
    return nullptr;
}

FilterBase_cls* FilterCtrl_cls::GetPSelectedItem() const
{
    for (FilterBase_cls* item : mLpCFilter)
        if (item->mpCFilterGUI != nullptr && item->mpCFilterGUI->mbSelected)
            return item;
    return nullptr;
}

int FilterCtrl_cls::GetSelectedItemIndex() const
{
    const FilterBase_cls* item = GetPSelectedItem();
    return item != nullptr ? GetSelfIndex(item) : -1;
}

// ---------------------------------------------------------------------------
// editing

void FilterCtrl_cls::LayoutColumn()
{
    if (mpCFilterPanels != nullptr)
        mpCFilterPanels->UpdatePanelLayout();
}

void FilterCtrl_cls::RefillTargetsUnlessOmitted()
{
    if (msOmitUpdateList <= 0)
        UpdateList();
}

int FilterCtrl_cls::AddToList(int index, FilterBase_cls* item)
{
    if (item == nullptr)
        return -1;
    if (index < 0 || index > GetItemCount())
        index = -1;
    const FilterBase_cls* lastVolume = GetPLastVolume();
    // A new item is named by its tag, an item brought back by undo by the
    // name it had: either may have been given to another item meanwhile.
    if (FilterData_cls* data = item->GetPData(); data != nullptr && !data->mCName.mStrValue.empty())
        data->mCName.mStrValue = UniqueName(data->mCName.mStrValue, item);
    if (mpCFilterPanels != nullptr)
        item->AddFilterItem(mpCFilterPanels, index);
    int taken = index;
    if (index < 0) {
        mLpCFilter.push_back(item);
        taken = GetItemCount() - 1;
    } else {
        mLpCFilter.insert(std::next(mLpCFilter.begin(), index), item);
    }
    CountId(item, 1);
    RefillTargetsUnlessOmitted();
    LayoutColumn();
    RetextureForLastVolume(GetPLastVolume() != lastVolume);
    return taken;
}

void FilterCtrl_cls::DeleteFilterItem(int index)
{
    auto it = IteratorAt(index);
    if (it == mLpCFilter.end())
        return;
    FilterBase_cls* item = *it;
    const bool lastVolumeGoes = item == GetPLastVolume();
    LoseTargetsOn(item);
    if (mpCFilterPanels != nullptr)
        mpCFilterPanels->RemoveItemList(item->GetPForm());
    item->RemoveFilterItem();
    mLpCFilter.erase(it);
    CountId(item, -1);
    // A section being read forgets the item.
    ReadSection_cls& section = mCReadSection;
    section.mVpCRead.erase(std::remove(section.mVpCRead.begin(), section.mVpCRead.end(), item), section.mVpCRead.end());
    for (auto named = section.mMItemOfFileName.begin(); named != section.mMItemOfFileName.end();)
        named = named->second == item ? section.mMItemOfFileName.erase(named) : std::next(named);
    delete item;
    RefillTargetsUnlessOmitted();
    LayoutColumn();
    RetextureForLastVolume(lastVolumeGoes);
    // The views draw what the item gave them besides the voxels (a global
    // fog's colour, a measured cross, a drift), in a slot without data as
    // well: they draw again without it. While the lists are held (a file
    // read, a chain emptied whole) nothing is asked, as for the textures.
    if (mpCFilterPanels != nullptr && msOmitUpdateList <= 0)
        WidgetCommon_cls::SendMenuEventToTop(mpCFilterPanels, WidgetCommon_cls::kIdRefresh);
}

void FilterCtrl_cls::LoseTargetsOn(FilterBase_cls* gone)
{
    FilterData_cls* goneData = gone != nullptr ? gone->GetPData() : nullptr;
    if (goneData == nullptr)
        return;
    static const wxChar* const kEndings[] = {wxT(""), wxT("_Root"), wxT("_Clip")};
    for (FilterBase_cls* item : mLpCFilter) {
        bool byTag = false;
        ConfItemSTR_cls* target = item != gone ? item->GetPTargetStr(&byTag) : nullptr;
        FilterData_cls* data = item->GetPData();
        if (target == nullptr || data == nullptr || data->IsTargetGone())
            continue;
        auto* gui = dynamic_cast<FilterWithTargetGUI_cls*>(item->mpCFilterGUI);
        // The panel shows what the item aims at; without one, its settings.
        wxString label = gui != nullptr && item->GetPForm() != nullptr ? gui->GetTargetLabelStr() : wxString();
        if (label.empty())
            label = FilterBase_cls::GetLocaleStrLabel(target->mStrValue);
        const wxString name = byTag ? gone->GetTag() : gone->GetName();
        wxString ending;
        if (name.empty() || !label.StartsWith(name, &ending) ||
            std::find(std::begin(kEndings), std::end(kEndings), ending) == std::end(kEndings))
            continue;
        data->SetTargetGone(true);
        data->mGoneTargetIdentity = goneData->mIdentity;
        data->mStrGoneTargetEnding = ending;
        target->mStrValue.clear();
        if (gui != nullptr)
            gui->SetTargetLabelStr(wxString());
    }
}

void FilterCtrl_cls::DeleteFilter(void* itemPointer)
{
    auto* item = static_cast<FilterBase_cls*>(itemPointer);
    const int index = GetSelfIndex(item);
    if (index < 0)
        return;
    if (MultiNumericalInputsPanel_cls* form = item->GetPForm())
        form->SetFocusIgnoringChildren();
    const int type = item->mType;
    if (type == kFilterClipBox || type == kFilterFog || type == kFilterIsosurface)
        item->UpdateTargetInfo();
    ComFilterParamAdd_cls* undo = MakeFilterAddCommand(type, this, index, item->GetPData());
    CommandItem_cls* redo = new ComFilterParamRemove_cls(this, index, undo);
    GCUndoList.SetNewCommand(redo, undo);
    GCUndoList.ExecCurrent();
}

void FilterCtrl_cls::DeleteSelectedItem()
{
    FilterBase_cls* item = GetPSelectedItem();
    if (item == nullptr)
        return;
    DeleteFilter(item);
    RefillTargetsUnlessOmitted();
    LayoutColumn();
}

void FilterCtrl_cls::ClearFilter()
{
    // Every item goes: neither the target lists of the items still there
    // nor the column are brought up to date once per item removed, which
    // made clearing a chain of n items take time in n squared.
    PushListOmit();
    if (mpCFilterPanels != nullptr)
        mpCFilterPanels->HoldLayout();
    while (!mLpCFilter.empty())
        DeleteFilterItem(0);
    if (mpCFilterPanels != nullptr)
        mpCFilterPanels->ReleaseLayout();
    PopListOmit();
}

void FilterCtrl_cls::SwapFilterList(int index, int direction)
{
    const int other = index + direction;
    if ((direction != -1 && direction != 1) || index < 0 || index >= GetItemCount() || other < 0 ||
        other >= GetItemCount())
        return;
    std::iter_swap(IteratorAt(index), IteratorAt(other));
}

void FilterCtrl_cls::SwapFilterExecute(int index, int direction)
{
    const FilterBase_cls* lastVolume = GetPLastVolume();
    SwapFilterList(index, direction);
    RetextureForLastVolume(GetPLastVolume() != lastVolume);
    if (mpCFilterPanels == nullptr)
        return;
    mpCFilterPanels->SwapItemList(index, direction);
    mpCFilterPanels->UpdateSizer();
    mpCFilterPanels->UpdatePanelLayout();
    mpCFilterPanels->Refresh();
}

void FilterCtrl_cls::SwapFilter(int direction)
{
    const int i = GetSelectedItemIndex();
    if (i < 0)
        return;
    const int j = i + direction;
    if (j < 0 || j >= GetItemCount())
        return;
    GCUndoList.SetNewCommand(new ComFilterParamSwap_cls(this, i, direction),
                             new ComFilterParamSwap_cls(this, j, -direction));
    GCUndoList.ExecCurrent();
}

void FilterCtrl_cls::Rename()
{
    FilterBase_cls* item = GetPSelectedItem();
    if (item == nullptr)
        return;
    const wxString name = item->GetName();
    const wxPoint mouse = wxGetMousePosition();
    const wxString question =
        CatalogText("Change from 1", "Rename \"") + name + CatalogText("Change from 2", "\" to:");
    wxTextEntryDialog dialog(item->GetPForm(), question, _("Rename"), name, wxOK | wxCANCEL);
    dialog.Move(mouse.x - 120, mouse.y - 24);
    if (ModalSeam_cls::ShowModal(dialog) != wxID_OK)
        return;
    RenameItem(item, dialog.GetValue());
}

wxString FilterCtrl_cls::UniqueName(wxString name, const FilterBase_cls* except) const
{
    DF3SeqCtrl_cls* slots = Slots();
    const bool allSlots = slots != nullptr && FiltersSeam_cls::mspFnChainOf != nullptr &&
                          FiltersSeam_cls::mspFnSameNameInAllSlots != nullptr &&
                          FiltersSeam_cls::mspFnChainOf(slots, static_cast<unsigned int>(mSlotIndex)) == this;
    ParametersPanelList_cls* rows = FilterBase_cls::mspCDF3SeqGUI != nullptr && AnimationSeam_cls::mspFnRowList != nullptr &&
                                            AnimationSeam_cls::mspFnRowTextTaken != nullptr
                                        ? AnimationSeam_cls::mspFnRowList(FilterBase_cls::mspCDF3SeqGUI)
                                        : nullptr;
    const ParametersPanel_cls* ownRow =
        except != nullptr && except->mbHasParameter ? static_cast<const FilterWithParameter_cls*>(except)->GetPPanel() : nullptr;
    auto taken = [&]() {
        if (rows != nullptr && AnimationSeam_cls::mspFnRowTextTaken(rows, name, ownRow))
            return true;
        if (allSlots)
            return FiltersSeam_cls::mspFnSameNameInAllSlots(slots, name, except) != 0;
        return DoesSameFilterNameExist(name, except) != 0;
    };
    while (taken())
        name += wxT("@");
    return name;
}

void FilterCtrl_cls::RenameItem(FilterBase_cls* item, wxString answer)
{
    if (item == nullptr || answer.empty() || item->GetPData() == nullptr)
        return;
    answer = UniqueName(answer, item);
    const wxString before = item->GetName();
    item->GetPData()->mCName.mStrValue = answer;
    UpdateList(before, answer);
    if (MultiNumericalInputsPanel_cls* form = item->GetPForm()) {
        if (wxWindow* header = form->GetPCwxWindow(FilterGUI_cls::kHeaderButtonItem))
            header->SetLabel(wxT("[+]") + answer);
    }
    if (item->mbHasParameter) {
        auto* withParameter = static_cast<FilterWithParameter_cls*>(item);
        if (ParametersPanel_cls* row = withParameter->GetPPanel(); row != nullptr && AnimationSeam_cls::mspFnRenameRow != nullptr)
            AnimationSeam_cls::mspFnRenameRow(row, answer);
        if (FilterBase_cls::mspCDF3SeqGUI != nullptr && AnimationSeam_cls::mspFnRefreshTimeLine != nullptr)
            AnimationSeam_cls::mspFnRefreshTimeLine(FilterBase_cls::mspCDF3SeqGUI);
    }
}

namespace {

template <class Apply>
void ChangeConf(FilterCtrl_cls* chain, const wxString& tag, int formItem, bool rerunVisibility, Apply apply)
{
    FilterBase_cls* item = chain->GetPFromTag(tag);
    if (item == nullptr || item->mpCFilterGUI == nullptr)
        return;
    FilterGUI_cls* gui = item->mpCFilterGUI;
    apply(gui);
    if (gui->mpCMNumPanel != nullptr)
        gui->mpCMNumPanel->UpdateValuesAll(false);
    if (rerunVisibility)
        gui->HideAndShowItems();
    // A value the preview's textures are made of, undone or redone, makes
    // them again as its change in the panel did; the views only repaint
    // otherwise.
    if (gui->mpCMNumPanel != nullptr && gui->TexturesShowItem(formItem))
        FilterCtrl_cls::FuncHookRetexture(gui->mpCMNumPanel, nullptr);
}

} // namespace

void FilterCtrl_cls::ChangeConfFLOATExecute(const wxString& tag, int item, float value)
{
    ChangeConf(this, tag, item, false, [&](FilterGUI_cls* gui) { gui->SetValueFLOAT(item, value); });
}

void FilterCtrl_cls::ChangeConfINTExecute(const wxString& tag, int item, int value)
{
    ChangeConf(this, tag, item, true, [&](FilterGUI_cls* gui) {
        gui->SetValueINT(item, value);
        // An undone or redone colour choice does what the choice did, or the
        // open material dialog's next edit writes the other choice back.
        auto* material = dynamic_cast<FilterWithTextureGUI_cls*>(gui);
        if (material != nullptr && material->mpCTexProperty != nullptr && item == material->mColorItem)
            material->FollowColorChoice();
    });
    // An undone or redone target choice is stored as the choice was, once
    // the list shows it.
    FilterBase_cls* changed = GetPFromTag(tag);
    auto* withTarget = changed != nullptr ? dynamic_cast<FilterWithTargetGUI_cls*>(changed->mpCFilterGUI) : nullptr;
    if (withTarget != nullptr && item == withTarget->mTargetItem)
        withTarget->StoreTarget();
}

void FilterCtrl_cls::ChangeConfBOOLExecute(const wxString& tag, int item, bool value)
{
    ChangeConf(this, tag, item, true, [&](FilterGUI_cls* gui) { gui->SetValueBOOL(item, value); });
}

void FilterCtrl_cls::ChangeConfSTRExecute(const wxString& tag, int item, wxString value)
{
    ChangeConf(this, tag, item, false, [&](FilterGUI_cls* gui) { gui->SetValueSTR(item, value); });
}

// ---------------------------------------------------------------------------
// selection

void FilterCtrl_cls::SelectFilter(const wxString& tag, bool alone, bool noTimeLine)
{
    FilterBase_cls* chosen = GetPFromTag(tag);
    if (chosen == nullptr)
        return;
    for (FilterBase_cls* item : mLpCFilter)
        item->SelectPanel(item == chosen, alone, noTimeLine);
}

void FilterCtrl_cls::DeselectFilter(const wxString& tag)
{
    const bool all = tag == wxT("all");
    for (FilterBase_cls* item : mLpCFilter)
        if (all || item->mStrTag == tag)
            item->SelectPanel(false, false, false);
}

void FilterCtrl_cls::SelectItem(FilterGUI_cls* panel, bool keepOthers)
{
    if (panel == nullptr || panel->mpCFilterBase == nullptr)
        return;
    DF3SeqCtrl_cls* slots = Slots();
    if (slots != nullptr && FiltersSeam_cls::mspFnDeselectAllFilter != nullptr)
        FiltersSeam_cls::mspFnDeselectAllFilter(slots);
    else
        DeselectFilter(wxT("all"));
    panel->mpCFilterBase->SelectPanel(true, !keepOthers, false);
    // The slot of the chosen item becomes the one the menus act on.
    if (slots != nullptr && FiltersSeam_cls::mspFnSetActiveSlot != nullptr)
        FiltersSeam_cls::mspFnSetActiveSlot(slots, GetSlotIndex());
    if (panel->mpCFilterBase->mbHasMaterial) {
        if (auto* texture = dynamic_cast<FilterWithTextureGUI_cls*>(panel))
            texture->OpenTextureDLG(false);
    }
    if (panel->mpCMNumPanel != nullptr)
        WidgetCommon_cls::SendMenuEventToTop(panel->mpCMNumPanel, 6109);
}

void FilterCtrl_cls::SelectLastItem()
{
    if (mLpCFilter.empty())
        return;
    SelectItem(mLpCFilter.back()->mpCFilterGUI, false);
}

// ---------------------------------------------------------------------------
// refreshes

void FilterCtrl_cls::UpdateList(const wxString& renamedFrom, const wxString& renamedTo)
{
    for (FilterBase_cls* item : mLpCFilter) {
        if (!item->mbHasTarget)
            continue;
        if (auto* target = dynamic_cast<FilterWithTargetGUI_cls*>(item->mpCFilterGUI))
            target->UpdateList(renamedFrom, renamedTo);
    }
}

void FilterCtrl_cls::UpdateTarget()
{
    for (FilterBase_cls* item : mLpCFilter) {
        const int type = item->mType;
        if (type == kFilterClipBox || type == kFilterFog || type == kFilterIsosurface)
            item->UpdateTarget();
    }
}

void FilterCtrl_cls::UpdateColors()
{
    for (FilterBase_cls* item : mLpCFilter) {
        switch (item->mType) {
        case kFilterVolume:
        case kFilterCrossSection:
        case kFilterIsosurface:
        case kFilterPovObject:
        case kFilterThreeView:
        case kFilterStreamLine:
        case kFilterVelocityField:
            item->UpdateColors();
            break;
        default:
            break;
        }
    }
}

void FilterCtrl_cls::UpdateColorBar()
{
    for (FilterBase_cls* item : mLpCFilter) {
        if (auto* texture = dynamic_cast<FilterWithTextureGUI_cls*>(item->mpCFilterGUI))
            texture->RefreshColorBar();
        else if (FiltersSeam_cls::mspFnRefreshVolumeColorBar != nullptr && item->mpCFilterGUI != nullptr)
            FiltersSeam_cls::mspFnRefreshVolumeColorBar(item->mpCFilterGUI);
    }
}

void FilterCtrl_cls::UpdateParameters(double t)
{
    for (FilterBase_cls* item : mLpCFilter)
        if (item->mbHasParameter)
            static_cast<FilterWithParameter_cls*>(item)->UpdateParameters(t);
}

void FilterCtrl_cls::ClearData()
{
    for (FilterBase_cls* item : mLpCFilter)
        if (item->mType == kFilterIsosurface)
            item->ClearData();
}

void FilterCtrl_cls::AdvancedSetting()
{
    FilterBase_cls* item = GetPSelectedItem();
    if (item == nullptr)
        return;
    switch (item->mType) {
    case kFilterIsosurface:
    case kFilterFog:
    case kFilterVolume:
    case kFilterCrossSection:
    case kFilterThreeView:
        // These classes connect their own dialog first.
        item->AdvancedSetting();
        break;
    case kFilterFixPosition:
        // The tracking axes count from the next measurement on.
        item->AdvancedSettingCommon(false);
        break;
    // The clip box's "Follow Tracking" moves every clip box in the views.
    case kFilterClipBox:
    case kFilterLevelAndGamma:
    case kFilterDataRotate:
    case kFilterPovObject:
    case kFilterStreamLine:
    case kFilterVelocityField:
        item->AdvancedSettingCommon(true);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// persistence

bool FilterCtrl_cls::ReadStrLine(std::wistream& in, const std::wstring& line)
{
    // The classes without animated parameter first, as the files were always
    // read.
    static const int kOrder[kFilterTypeCount] = {1, 2, 4, 5, 7, 13, 15, 0, 3, 6, 8, 9, 10, 11, 12, 14, 16, 17, 18};
    for (int type : kOrder) {
        if (!FilterData_cls::IsMarkerLine(line, FilterData_cls::msDataBlockTagStr[type]))
            continue;
        const FilterTypeEntry_cls entry = FilterRegistry_cls::Find(type);
        if (!entry.IsSet()) {
            // The block's lines must not reach the other readers.
            std::wstring skipped;
            while (std::getline(in, skipped) && !FilterData_cls::IsEndLine(skipped)) {
            }
            MsgBox(nullptr,
                   wxString(_("This program cannot read the filter block ")) + FilterData_cls::msDataBlockTagStr[type] +
                       _(" yet; it was left out."),
                   wxString(_("Warning")));
            NoteReadItem(type, nullptr);
            return true;
        }
        FilterData_cls* data = entry.mpReadBlock(this, in);
        FilterBase_cls* item = nullptr;
        if (data != nullptr) {
            const int before = GetItemCount();
            data->MakeFilterInstanceAndAddToList(-1, this);
            delete data;
            if (GetItemCount() > before)
                item = mLpCFilter.back();
        }
        NoteReadItem(type, item);
        return true;
    }
    return false;
}

void FilterCtrl_cls::BeginReadSection(const wxString& fileSlot)
{
    EndReadSection();
    mCReadSection.mbOpen = true;
    mCReadSection.mStrSlot = fileSlot;
}

void FilterCtrl_cls::NoteReadItem(int type, FilterBase_cls* item)
{
    ReadSection_cls& section = mCReadSection;
    if (!section.mbOpen)
        return;
    // The file names its items as reading it does: each kind counts from
    // 0 in list order after the slot's number.
    const long rank = section.mMRank[type]++;
    if (item == nullptr)
        return;
    section.mVpCRead.push_back(item);
    const wxString& tag = item->GetTag();
    const wxString& id = item->GetIdString();
    if (id.empty() || !tag.EndsWith(id))
        return;
    const wxString name = tag.Left(tag.length() - id.length()) + section.mStrSlot + wxString::Format(wxT("%ld"), rank);
    section.mMItemOfFileName[name] = item;
}

void FilterCtrl_cls::EndReadSection()
{
    ReadSection_cls section = std::move(mCReadSection);
    mCReadSection = ReadSection_cls();
    if (!section.mbOpen || section.mVpCRead.empty())
        return;
    static const wxChar* const kEndings[] = {wxT("_Root"), wxT("_Clip"), wxT("")};
    bool aimed = false;
    for (FilterBase_cls* item : section.mVpCRead) {
        bool byTag = false;
        ConfItemSTR_cls* target = item->GetPTargetStr(&byTag);
        if (target == nullptr)
            continue;
        for (const wxChar* ending : kEndings) {
            wxString named;
            if (!target->mStrValue.EndsWith(ending, &named))
                continue;
            const auto found = section.mMItemOfFileName.find(named);
            if (found == section.mMItemOfFileName.end())
                continue;
            target->mStrValue = (byTag ? found->second->GetTag() : found->second->GetName()) + ending;
            aimed = true;
            break;
        }
    }
    if (!aimed)
        return;
    // The lists offer the items read, and the items show their targets.
    UpdateList();
    for (FilterBase_cls* item : section.mVpCRead) {
        bool byTag = false;
        if (item->GetPTargetStr(&byTag) != nullptr)
            item->UpdateTarget();
    }
}

wxString FilterCtrl_cls::SerializeConf()
{
    wxString text;
    for (FilterBase_cls* item : mLpCFilter)
        text += item->SerializeConf();
    const FilterTypeEntry_cls iso = FilterRegistry_cls::Find(kFilterIsosurface);
    if (iso.mpSerializeStaticConf != nullptr)
        text += iso.mpSerializeStaticConf();
    if (FiltersSeam_cls::mspFnVolumeStaticConf != nullptr)
        text += FiltersSeam_cls::mspFnVolumeStaticConf();
    return text;
}

// ---------------------------------------------------------------------------
// volume answers

FilterBase_cls* FilterCtrl_cls::GetPLastVolume() const
{
    for (auto it = mLpCFilter.rbegin(); it != mLpCFilter.rend(); ++it)
        if ((*it)->mType == kFilterVolume)
            return *it;
    return nullptr;
}

int FilterCtrl_cls::GetVolumeValidity() const
{
    for (FilterBase_cls* item : mLpCFilter)
        if (item->mType == kFilterVolume && item->IsValid())
            return 1;
    return 0;
}

int FilterCtrl_cls::GetVolumeColorType() const
{
    const FilterBase_cls* volume = GetPLastVolume();
    return volume != nullptr && FiltersSeam_cls::mspFnVolumeColorType != nullptr ? FiltersSeam_cls::mspFnVolumeColorType(volume)
                                                                                 : -1;
}

int FilterCtrl_cls::GetVolumeDataType() const
{
    const FilterBase_cls* volume = GetPLastVolume();
    return volume != nullptr && FiltersSeam_cls::mspFnVolumeDataType != nullptr ? FiltersSeam_cls::mspFnVolumeDataType(volume) : 0;
}

double FilterCtrl_cls::GetVolumeParameter(int which) const
{
    if (GetVolumeValidity() != 1)
        return 0.0;
    const FilterBase_cls* volume = GetPLastVolume();
    if (volume == nullptr || FiltersSeam_cls::mspFnVolumeParameter == nullptr)
        return 0.0;
    return FiltersSeam_cls::mspFnVolumeParameter(volume, which);
}

float FilterCtrl_cls::GetVolumeColor(int i) const
{
    const FilterBase_cls* volume = GetPLastVolume();
    if (volume == nullptr || i < 0 || i > 2 || FiltersSeam_cls::mspFnVolumeColor == nullptr)
        return 0.0f;
    return FiltersSeam_cls::mspFnVolumeColor(volume, i);
}

// ---------------------------------------------------------------------------
// what the views, the preview, the box tree and the scene writer ask: clip
// regions, drift, level mapping and item drawing

namespace {

const wxString kAllTargets = wxT("_FILTER_ALLINFO");

// One item's part of the clip query: whether it applies, and its flags.
bool NarrowByClipBox(FilterClipping_cls* box, const wxString& target, double* min, double* max, bool* selected,
                     bool* frame)
{
    if (!box->IsValid())
        return false;
    const wxString label = box->GetClipTargetLabel();
    if (label != target && target != kAllTargets && label != wxT("All"))
        return false;
    double lower[3], upper[3];
    box->GetBox(lower, upper);
    for (int a = 0; a < 3; ++a) {
        const double r = max[a] - min[a];
        min[a] = min[a] + lower[a] * r;
        max[a] = max[a] - (1.0 - upper[a]) * r;
    }
    *selected = box->GetPFilterGUI() != nullptr && box->GetPFilterGUI()->mbSelected;
    Parameters_cls* param = box->GetPParamActive();
    *frame = param != nullptr && param->mCVisible.mValue;
    return true;
}

// Nothing shifts the data while no box tree is there.
const double kNoBoxShift[3] = {0.0, 0.0, 0.0};

} // namespace

bool FilterCtrl_cls::GetClippingInformation(const wxString& target, double* min, double* max, ClipList* minList,
                                            ClipList* maxList, std::vector<bool>* selList,
                                            std::vector<bool>* frameList, bool follow, const wxString& exclusion,
                                            bool* stopped) const
{
    bool result = false;
    for (FilterBase_cls* item : mLpCFilter) {
        const int type = item->mType;
        if (type != kFilterClipBox && type != kFilterCrossSection)
            continue;
        // The excluded item ends the walk before its own state counts: what
        // stands behind it in the chain does not clip it.
        if (!exclusion.empty() && item->GetTag() == exclusion) {
            if (stopped != nullptr)
                *stopped = true;
            return false;
        }
        bool selected = false, frame = false, applied = false;
        if (auto* box = dynamic_cast<FilterClipping_cls*>(item))
            applied = NarrowByClipBox(box, target, min, max, &selected, &frame);
        else if (FiltersSeam_cls::mspFnNarrowBySection != nullptr)
            applied = FiltersSeam_cls::mspFnNarrowBySection(item, min, max, &selected, &frame);
        if (!applied)
            continue;
        result = true;
        if (minList != nullptr)
            minList->push_back({min[0], min[1], min[2]});
        if (maxList != nullptr)
            maxList->push_back({max[0], max[1], max[2]});
        if (selList != nullptr)
            selList->push_back(selected);
        if (frameList != nullptr)
            frameList->push_back(frame);
    }
    if (follow && !FilterClipping_cls::msCConfClippingFollowTracking.mValue) {
        const double* shift = FiltersSeam_cls::mspFnBoxTranslate != nullptr ? FiltersSeam_cls::mspFnBoxTranslate() : kNoBoxShift;
        for (int a = 0; a < 3; ++a) {
            if (min[a] != 0.0)
                min[a] -= shift[a];
            if (max[a] != 1.0)
                max[a] -= shift[a];
            min[a] = std::clamp(min[a], 0.0, 1.0);
            max[a] = std::clamp(max[a], 0.0, 1.0);
        }
        if (minList != nullptr && maxList != nullptr && !minList->empty() && !maxList->empty()) {
            minList->front() = {min[0], min[1], min[2]};
            maxList->front() = {max[0], max[1], max[2]};
        }
    }
    return result;
}

void FilterCtrl_cls::GetTranslate(double* out, int frame, int maxFrame, const unsigned int* size) const
{
    for (FilterBase_cls* item : mLpCFilter) {
        if (item->mType != kFilterFixPosition || !item->IsValid())
            continue;
        if (auto* fix = dynamic_cast<FilterFixPosition_cls*>(item)) {
            fix->GetTranslate(out, frame, maxFrame, size);
            return;
        }
    }
}

double FilterCtrl_cls::GetTotalLevelMapping(double x, FilterBase_cls* stop) const
{
    const bool inChain = stop != nullptr && GetSelfIndex(stop) >= 0;
    for (FilterBase_cls* item : mLpCFilter) {
        if (inChain && item == stop)
            break;
        if (item->mType != kFilterLevelAndGamma)
            continue;
        if (auto* level = dynamic_cast<LevelAndGamma_cls*>(item))
            x = level->GetLevelMapping(x);
    }
    return x;
}

double FilterCtrl_cls::GetRemappedDoubleIndex() const
{
    TimeCtrl_cls* time = SlotsClock();
    const double remapped = time != nullptr ? time->GetRemappedIndexDouble(-1) : 0.0;
    const int highest =
        mpOwner != nullptr && FiltersSeam_cls::mspFnLastIndex != nullptr ? FiltersSeam_cls::mspFnLastIndex(mpOwner) : 0;
    return std::min(static_cast<double>(highest), remapped);
}

void FilterCtrl_cls::DrawItems(const double* centre, const double* scale) const
{
    DF3SeqCtrl_cls* slots = Slots();
    const int frame =
        slots != nullptr && FiltersSeam_cls::mspFnCurrentFrame != nullptr ? FiltersSeam_cls::mspFnCurrentFrame(slots) : 0;
    for (FilterBase_cls* item : mLpCFilter) {
        if (item->mType != kFilterCenterOfMass) {
            if (FiltersSeam_cls::mspFnDrawObjectItem != nullptr)
                FiltersSeam_cls::mspFnDrawObjectItem(item, frame, centre, scale);
            continue;
        }
        if (auto* centreOfMass = dynamic_cast<FilterCenterOfMass_cls*>(item))
            centreOfMass->DrawBox(frame, centre, scale);
    }
}

double FilterCtrl_cls::GetFogDistAndClr(float* rgb, const wxString& label)
{
    for (FilterBase_cls* item : mLpCFilter) {
        if (item->mType != kFilterFog || !item->IsValid())
            continue;
        double distance = -1.0;
        if (FiltersSeam_cls::mspFnFogDistAndClr != nullptr &&
            FiltersSeam_cls::mspFnFogDistAndClr(item, rgb, label, &distance))
            return distance;
    }
    return -1.0;
}

namespace {

// The last active fog of the chain that targets the volume.
FilterBase_cls* LastVolumeFog(const std::list<FilterBase_cls*>& items)
{
    if (FiltersSeam_cls::mspFnFogTargetLabel == nullptr)
        return nullptr;
    FilterBase_cls* last = nullptr;
    for (FilterBase_cls* item : items)
        if (item->mType == kFilterFog && item->IsValid() && FiltersSeam_cls::mspFnFogTargetLabel(item) == _("Volume"))
            last = item;
    return last;
}

} // namespace

double FilterCtrl_cls::GetFogEmission()
{
    FilterBase_cls* fog = LastVolumeFog(mLpCFilter);
    return fog != nullptr && FiltersSeam_cls::mspFnFogMedia != nullptr ? FiltersSeam_cls::mspFnFogMedia(fog, 0) : 0.0;
}

double FilterCtrl_cls::GetFogAbsorption()
{
    FilterBase_cls* fog = LastVolumeFog(mLpCFilter);
    return fog != nullptr && FiltersSeam_cls::mspFnFogMedia != nullptr ? FiltersSeam_cls::mspFnFogMedia(fog, 1) : 0.0;
}

int FilterCtrl_cls::DoesVolumeBoxRequired() const
{
    if (GetVolumeValidity() == 1)
        return 1;
    // A fog aimed at the volume fills the box even without a volume.
    for (FilterBase_cls* item : mLpCFilter) {
        if (item->mType != kFilterFog)
            continue;
        if (FiltersSeam_cls::mspFnFogFillsVolume != nullptr && FiltersSeam_cls::mspFnFogFillsVolume(item))
            return 1;
    }
    return 0;
}
