/*
 * Stores the settings of a chain's items as text blocks and connects each item to its panel form,
 * its chain and the undo list. Writing rebuilds a list of pointers to the settings' own members
 * and puts their lines between a tag line and an end line; reading offers each line of a block to
 * that same list. An item gets its tag and default name in ConstructorCommon and its form in
 * AddFilterItem, and it asks for redraws through RefreshTop, which a held panel column gathers.
 * Dialogs edit settings in place, so RecordDialogStep compares the lines from before and after to
 * find what to undo or put back.
 */
#include "filters/clsFilterBase.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsReadRefusals.h"
#include "base/clsBlockMarker.h"
#include "base/clsMsgBox.h"
#include "base/clsUndoManager.h"
#include "filters/FilterUndo.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterWithSelect.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

#include <cstring>

// ---------------------------------------------------------------------------
// the type table

const wxString FilterData_cls::msDataBlockTagStr[kFilterTypeCount] = {
    wxT("--Isosurface"),    wxT("--Fog"),           wxT("--BoxCopy"),         wxT("--ClipBox"),
    wxT("--Volume"),        wxT("--BlurGauss"),     wxT("--LevelAndGamma"),   wxT("--InvDiffuse"),
    wxT("--FixPosition"),   wxT("--DataRotate"),    wxT("--LayerColorCurve"), wxT("--CrossSection"),
    wxT("--PovObject"),     wxT("--CenterOfMass"),  wxT("--PovDiffObject"),   wxT("--MorphOpenClose"),
    wxT("--PovThreeView"),  wxT("--PovStreamLine"), wxT("--PovVelocityField")};

// Indexed by type id like the tag table above, so both must keep the order of FilterType_enm:
// index 9 holds "--DataRotate" there and "Data Rotate" here. An entry moved in one table alone
// would pair a kind with a foreign tag or label.
const wxString FilterData_cls::msLabelStr[kFilterTypeCount] = {
    wxT("Isosurface"),  wxT("Fog"),          wxT("Box Copy"),      wxT("Clipping"),
    wxT("Volume"),      wxT("Gauss Blur"),   wxT("Level Gamma"),   wxT("Inverse Diffuse"),
    wxT("FixPosition"), wxT("Data Rotate"),  wxT("Density Curve"), wxT("Cross-section"),
    wxT("Object"),      wxT("CenterOfMass"), wxT("DiffObject"),    wxT("Morph Filter"),
    wxT("Three-view"),  wxT("Streamline"),   wxT("VelocityField")};

bool FilterData_cls::IsMarkerLine(const std::wstring& line, const wxString& marker)
{
    return BlockMarker_cls::IsLine(line, marker.ToStdWstring());
}

bool FilterData_cls::IsEndLine(const std::wstring& line)
{
    return BlockMarker_cls::OpensLine(line, kEndTag);
}

// ---------------------------------------------------------------------------
// FilterData_cls

namespace {
unsigned long NextDataIdentity()
{
    // The increment comes before the return, so the first identity is 1 and 0 stays free to mean
    // "no target" in mGoneTargetIdentity.
    static unsigned long last = 0;
    return ++last;
}
} // namespace

FilterData_cls::FilterData_cls() : mIdentity(NextDataIdentity())
{
    mCConfItemList.Add(&mCValid, wxT("FilterValid="), wxT("1"));
    // Registered without a default: the name keeps "NONE" until the item
    // names itself by its tag.
    mCConfItemList.Add(&mCName, wxT("FilterName="), wxT(""));
    // The base registers only the two common items, here and in ReDefineListBase; a class that
    // aims at a target has to add this one to the list itself.
    mCTargetGone.mStrValue = wxString();
}

// The list is not copied because its entries are pointers to the source's members. It cannot be
// rebuilt here either: ReDefineList is virtual and the derived part of the copy does not exist
// yet. The stale flag puts the rebuild off until the first read or write.
FilterData_cls::FilterData_cls(const FilterData_cls& other)
    : mCValid(other.mCValid)
    , mCName(other.mCName)
    , mCTargetGone(other.mCTargetGone)
    , mIdentity(other.mIdentity)
    , mGoneTargetIdentity(other.mGoneTargetIdentity)
    , mStrGoneTargetEnding(other.mStrGoneTargetEnding)
    , mbListStale(true)
{
    mCConfItemList.mbSetDefault = other.mCConfItemList.mbSetDefault;
}

FilterData_cls& FilterData_cls::operator=(const FilterData_cls& other)
{
    if (this == &other)
        return *this;
    mCValid = other.mCValid;
    mCName = other.mCName;
    mCTargetGone = other.mCTargetGone;
    // The identity goes along with the values, so after an assignment both objects count as the
    // settings of the same item.
    mIdentity = other.mIdentity;
    mGoneTargetIdentity = other.mGoneTargetIdentity;
    mStrGoneTargetEnding = other.mStrGoneTargetEnding;
    // The list keeps pointing at this object's own items.
    mCConfItemList.mbSetDefault = other.mCConfItemList.mbSetDefault;
    return *this;
}

void FilterData_cls::EnsureList()
{
    // Only reading a block line takes this shortcut; the serializing methods and ReadItemLines
    // rebuild the list each time.
    if (mbListStale)
        RebuildList();
}

void FilterData_cls::RebuildList()
{
    // Switched off before the items are registered again, since a registration that applied
    // defaults would overwrite the values the item holds now.
    mCConfItemList.mbSetDefault = false;
    ReDefineList();
    mbListStale = false;
}

void FilterData_cls::ReDefineListBase()
{
    // The list is emptied here, so a class must call this before it adds its own items or they are
    // lost. The two common items then take places 0 and 1 and the class's items start at place 2,
    // the numbering that SerializeEachItem and ReadItemLines rely on.
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCValid, wxT("FilterValid="), wxT(""));
    mCConfItemList.Add(&mCName, wxT("FilterName="), wxT(""));
    mbListStale = false;
}

// The name and the gone flag are overwritten for a moment with a marker that keeps their lines out
// of the block, then put back. The object is therefore changed while this runs, although its
// values are the same afterwards. A type outside the table gives an empty first line in place of a
// tag.
wxString FilterData_cls::SerializeConf(int type)
{
    RebuildList();
    const wxString name = mCName.mStrValue;
    mCName.mStrValue = wxT("!!SKIP!!");
    const wxString gone = mCTargetGone.mStrValue;
    if (!IsTargetGone())
        mCTargetGone.mStrValue = wxT("!!SKIP!!");
    // The name still holds the marker at this point, so an override of SerializeConfPolymorph that
    // asks for GetName gets "!!SKIP!!" and not the item's name.
    const wxString extra = SerializeConfPolymorph();
    const wxString lines = mCConfItemList.SerializeAll();
    mCName.mStrValue = name;
    mCTargetGone.mStrValue = gone;
    const wxString tag = (type >= 0 && type < kFilterTypeCount) ? msDataBlockTagStr[type] : wxString();
    return tag + wxT("\n") + lines + extra + kEndTag + wxT("\n");
}

void FilterData_cls::ReadStrLine(std::wistream& in, const std::wstring& line)
{
    EnsureList();
    mCConfItemList.ReadStrLineAll(line);
    // The class's part sees the line even when a listed item has taken it, and it also gets the
    // stream, so it can read further lines that belong to its extra text.
    ReadStrLinePolymorph(in, line);
}

// Unlike SerializeConf this leaves nothing out, the name included, so the position in the result
// equals the place in the list. The places stay comparable between calls as long as ReDefineList
// registers the same items in the same order.
std::vector<wxString> FilterData_cls::SerializeEachItem()
{
    RebuildList();
    std::vector<wxString> lines;
    lines.reserve(mCConfItemList.mVpItem.size());
    for (ConfItem_cls* item : mCConfItemList.mVpItem)
        lines.push_back(item->Serialize());
    return lines;
}

void FilterData_cls::ReadItemLines(const std::vector<std::pair<size_t, wxString>>& lines)
{
    RebuildList();
    const std::vector<ConfItem_cls*>& items = mCConfItemList.mVpItem;
    for (const auto& [place, line] : lines) {
        // A place beyond the list is skipped and the remaining lines are still read.
        if (place >= items.size())
            continue;
        wxString text = line;
        // Serialize ends its text with a line feed, while the items expect a line as getline
        // delivers it, without one.
        if (text.EndsWith(wxT("\n")))
            text.RemoveLast();
        items[place]->ReadStrLine(text.ToStdWstring());
    }
}

bool FilterData_cls::StartsBlockOrSlot(const std::wstring& line)
{
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // the slot line carries a value after the equals sign. Block tags, in contrast, must stand
    // alone on their line.
    bool another = line.rfind(L"ActiveDataSlot=", 0) == 0;
    for (int type = 0; type < kFilterTypeCount && !another; ++type)
        another = IsMarkerLine(line, msDataBlockTagStr[type]);
    return another;
}

void FilterData_cls::ReadDataBlockLines(std::wistream& in)
{
    std::wstring line;
    for (;;) {
        // Taken before the line is read so that a line belonging to the next block can be handed
        // back; this needs a stream that can seek.
        const std::wistream::pos_type at = in.tellg();
        if (!std::getline(in, line))
            break;
        // A block whose end marker is missing ends where the next item's
        // block or the next slot's section begins: that line is left to its
        // own reader instead of being swallowed here.
        if (StartsBlockOrSlot(line)) {
            ReadRefusals_cls::Refuse(L"(end marker missing before) " + line);
            // Reading a last line that has no line feed sets the end-of-file state, which is
            // cleared so that the stream can go back and the next reader can take the line again.
            in.clear();
            in.seekg(at);
            break;
        }
        // The end line is offered as well, before the loop stops, because a key may follow "--END"
        // on the same line.
        ReadStrLine(in, line);
        if (IsEndLine(line))
            break;
    }
}

// ---------------------------------------------------------------------------
// FilterBase_cls

float FilterBase_cls::msBestLineWidth = 1.0f;
double FilterBase_cls::msABoxScale[3] = {1.0, 1.0, 1.0};
PositionAndDirection_cls* FilterBase_cls::mspCCamPos = nullptr;
bool FilterBase_cls::msbConstructedFromMenu = false;
TreeBoxRule_cls* FilterBase_cls::mspCTreeBoxRuleLink = nullptr;
PovRay_cls* FilterBase_cls::mspCPovRayLink = nullptr;
Preference_cls* FilterBase_cls::mspCPreferenceLink = nullptr;
DF3SeqCtrl_cls* FilterBase_cls::mspCDF3SeqCtrlLink = nullptr;
DF3SeqGUI_cls* FilterBase_cls::mspCDF3SeqGUI = nullptr;
bool FilterObject_cls::msbRetex = false;

FilterBase_cls::FilterBase_cls(FilterCtrl_cls* chain) : mpCFilterCtrl(chain) {}

FilterBase_cls::~FilterBase_cls()
{
    delete mpCFilterGUI;
    mpCFilterGUI = nullptr;
    delete mpCAdvanced;
}

void FilterBase_cls::AddFilterItemPolymorph(wxBoxSizer*, FilterPanels_cls*, unsigned int) {}

void FilterBase_cls::ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims)
{
    // The first factor is widened so that the product is formed in size_t. With 32-bit arithmetic
    // a frame of 2048 x 2048 x 1024 voxels, 4294967296 bytes, would wrap to 0 and nothing would be
    // copied.
    const size_t n = size_t(dims[0]) * dims[1] * dims[2];
    if (out != in)
        std::memcpy(out, in, n);
}

// Has to be called from the constructor of the item's own class, once its settings exist: GetPData
// is pure virtual here and reaches the override only from that level on. Without a chain the id is
// "00", so the label "Fog" gives the tag "Fog00".
void FilterBase_cls::ConstructorCommon(FilterCtrl_cls* chain, const wxString& label, int type)
{
    mType = type;
    mStrIdString = chain != nullptr ? chain->TakeIdString(static_cast<unsigned int>(type)) : wxString(wxT("00"));
    mStrTag = label + mStrIdString;
    FilterData_cls* data = GetPData();
    // Only settings that were never named take the tag as their name; settings copied from another
    // item keep the name they came with.
    if (data != nullptr && data->mCName.mStrValue == wxT("NONE"))
        data->mCName.mStrValue = mStrTag;
}

int FilterBase_cls::GetDF3Index() const
{
    return mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetSlotIndex() : 0;
}

int FilterBase_cls::GetRemappedIndex() const
{
    // The cast drops the fraction, so a position of 2.9 between two frames gives index 2.
    return static_cast<int>(GetRemappedIndexDouble());
}

double FilterBase_cls::GetRemappedIndexDouble() const
{
    // The slot controller's remapped index is not there yet: the scene clock
    // gives the same position while no time remap is active.
    DF3SeqCtrl_cls* slots = SlotsOrProgram(mspCDF3SeqCtrlLink);
    TimeCtrl_cls* time = SlotsClock();
    if (slots == nullptr || time == nullptr)
        return 0.0;
    return time->GetRemappedIndexDouble(-1);
}

namespace {

// The translated words a target's name may hold: the fixed choices and the
// default names of every kind a target list offers.
const wchar_t* const kLocaleWords[] = {L"Solid",  L"Empty",      L"Volume",        L"Isosurface",  L"FixPosition",
                                       L"Global", L"Object",     L"Streamline",    L"VelocityField", L"CenterOfMass"};

void ReplaceAllWords(wxString& text, bool toIndependent)
{
    // The words are replaced wherever they occur in the text, so a name with a number or an
    // ending, such as "Volume00", is converted too. A word whose translation equals the original
    // is passed over.
    for (const wchar_t* word : kLocaleWords) {
        const wxString plain(word);
        const wxString translated = wxGetTranslation(plain);
        if (translated == plain)
            continue;
        if (toIndependent)
            text.Replace(translated, plain, true);
        else
            text.Replace(plain, translated, true);
    }
}

} // namespace

wxString FilterBase_cls::GetLocaleIndependentStrLabel(wxString label)
{
    ReplaceAllWords(label, true);
    return label;
}

wxString FilterBase_cls::GetLocaleStrLabel(wxString label)
{
    ReplaceAllWords(label, false);
    return label;
}

// The setting itself has to hold the rewritten name while the block is made, because the list
// serializes the member directly; the current name is put back afterwards. The name is turned into
// the user's language before the chain looks it up and back into the independent form after that.
// Without a chain it is written unchanged.
wxString FilterBase_cls::SerializeConfWithTarget(ConfItemSTR_cls& target, bool byTag)
{
    const wxString kept = target.mStrValue;
    if (mpCFilterCtrl != nullptr)
        target.mStrValue =
            GetLocaleIndependentStrLabel(mpCFilterCtrl->GetNameAsReadBack(GetLocaleStrLabel(kept), byTag));
    const wxString text = GetPData()->SerializeConf(mType);
    target.mStrValue = kept;
    return text;
}

void FilterBase_cls::SelectPanel(bool select, bool alone, bool noTimeLine)
{
    // An item that is not selected has no highlight to take away; a
    // deselect of the whole chain passes every item.
    if (mpCFilterGUI == nullptr || (!select && !mpCFilterGUI->mbSelected))
        return;
    mpCFilterGUI->mbSelected = select;
    if (mpCFilterGUI->mpCMNumPanel != nullptr)
        mpCFilterGUI->mpCMNumPanel->SetHilight(select);
    // Only a selection reaches the time line; a deselect leaves its rows alone. The other rows are
    // deactivated before this item's row is activated, as the reverse order would switch that row
    // off again.
    if (select && !noTimeLine && mspCDF3SeqGUI != nullptr) {
        ParametersPanelList_cls* rows =
            AnimationSeam_cls::mspFnRowList != nullptr ? AnimationSeam_cls::mspFnRowList(mspCDF3SeqGUI) : nullptr;
        if (rows != nullptr)
            AnimationSeam_cls::mspFnDeactivateAllRows(rows, true);
        if (AnimationSeam_cls::mspFnActivateRow != nullptr)
            AnimationSeam_cls::mspFnActivateRow(mspCDF3SeqGUI, mStrTag, alone, true);
    }
}

void FilterBase_cls::RefreshTop()
{
    // An item without a form, for instance after RemoveFilterItem, asks for no redraw.
    MultiNumericalInputsPanel_cls* form = GetPForm();
    if (form == nullptr)
        return;
    // Each refresh goes over every item of every slot: the items of a
    // project read into a held column ask for one between them.
    FilterPanels_cls* column = mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetPFilterPanels() : nullptr;
    if (column != nullptr && column->IsLayoutHeld())
        column->NoteRefresh();
    else
        FilterCtrl_cls::FuncHookRefreshTop(form, nullptr);
}

wxString FilterBase_cls::GetTargetLabelStr() const
{
    if (!mbHasTarget || mpCFilterGUI == nullptr)
        return wxString();
    auto* target = dynamic_cast<FilterWithTargetGUI_cls*>(mpCFilterGUI);
    return target != nullptr ? target->GetTargetLabelStr() : wxString();
}

void FilterBase_cls::AdvancedSettingCommon(bool refresh)
{
    MultiNumericalInputsPanel_cls* form = GetPForm();
    // The class's override is expected to create mpCAdvanced. The base version creates nothing,
    // and then no dialog opens.
    SetMNumAdvanced(form);
    if (mpCAdvanced == nullptr)
        return;
    mpCAdvanced->UpdateValuesAll(true);
    RecordDialogStep([this] { return mpCAdvanced->OpenDialogEX() == wxID_OK; }, GetSharedAdvancedItems());
    delete mpCAdvanced;
    mpCAdvanced = nullptr;
    if (refresh)
        RefreshTop();
}

// Works without knowing what the dialog edits: each setting is serialized before and after, and
// the lines that differ make up the step. If only the setting at place 4 changed, undo holds place
// 4 with its old line, redo holds place 4 with the new one, and no other place is written by
// either command.
void FilterBase_cls::RecordDialogStep(const std::function<bool()>& dialog, const std::vector<ConfItem_cls*>& shared)
{
    FilterData_cls* data = GetPData();
    if (data == nullptr) {
        dialog();
        return;
    }
    const std::vector<wxString> before = data->SerializeEachItem();
    std::vector<wxString> sharedBefore;
    for (ConfItem_cls* item : shared)
        sharedBefore.push_back(item->Serialize());
    const bool ok = dialog();
    // Only the settings the dialog changed go into the step: the others keep
    // their exact values through undo and redo.
    const std::vector<wxString> after = data->SerializeEachItem();
    std::vector<std::pair<size_t, wxString>> undo;
    std::vector<std::pair<size_t, wxString>> redo;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i]) {
            undo.emplace_back(i, before[i]);
            redo.emplace_back(i, after[i]);
        }
    std::vector<std::pair<ConfItem_cls*, wxString>> sharedUndo;
    std::vector<std::pair<ConfItem_cls*, wxString>> sharedRedo;
    for (size_t i = 0; i < shared.size(); ++i) {
        const wxString now = shared[i]->Serialize();
        if (now != sharedBefore[i]) {
            sharedUndo.emplace_back(shared[i], sharedBefore[i]);
            sharedRedo.emplace_back(shared[i], now);
        }
    }
    // A dialog that changed nothing ends here whether it was kept or cancelled, with no undo step
    // and no refresh.
    if (redo.empty() && sharedRedo.empty())
        return;
    if (!ok) {
        // A check box or a list of the dialog assigns as soon as it is
        // clicked; Cancel (or the close box) puts back what the item, and
        // the class-wide settings the dialog showed, held when the dialog
        // opened, and leaves nothing to undo.
        ComFilterSettingLines_cls::ReadSharedLines(sharedUndo);
        data->ReadItemLines(undo);
        if (mpCFilterGUI != nullptr) {
            // The form takes over the restored values first, then the class decides which of its
            // items to show.
            if (mpCFilterGUI->mpCMNumPanel != nullptr)
                mpCFilterGUI->mpCMNumPanel->UpdateValuesAll(false);
            mpCFilterGUI->HideAndShowItems();
        }
        RefreshTop();
        return;
    }
    if (mpCFilterCtrl == nullptr)
        return;
    const int type = mbHasMaterial ? 4 : 0;
    // The commands are given the chain and the item's tag, not a pointer to the item. The shared
    // settings are passed as plain pointers, so they must outlive the undo list. The settings
    // already hold the redo values when the step is recorded.
    GCUndoList.SetNewCommand(new ComFilterSettingLines_cls(mpCFilterCtrl, mStrTag, redo, type, sharedRedo),
                             new ComFilterSettingLines_cls(mpCFilterCtrl, mStrTag, undo, type, sharedUndo));
    GCUndoList.SkipCurrent();
}

MultiNumericalInputsPanel_cls* FilterBase_cls::GetPForm() const
{
    return mpCFilterGUI != nullptr ? mpCFilterGUI->mpCMNumPanel : nullptr;
}

// The item's form does not exist until AddFilterItemPolymorph has built it, so GetPForm is asked
// again afterwards for the column's list. The column is frozen from before the form is built until
// the layout is done. The time line's rows are brought up to date last.
void FilterBase_cls::AddFilterItem(FilterPanels_cls* panels, int index)
{
    if (panels == nullptr)
        return;
    if (GetPForm() != nullptr && panels->IsItemExist(GetPForm())) {
        MsgBox(panels, wxString(wxT("!!")), wxString(wxT("Exist")));
        return;
    }
    mpCSizer = panels->GetPSizer();
    panels->Freeze();
    // Any negative index is passed on as -1, which becomes the largest unsigned value; AddItemList
    // below gets the index as it came.
    AddFilterItemPolymorph(mpCSizer, panels, static_cast<unsigned int>(index < 0 ? -1 : index));
    panels->AddItemList(this, GetPForm(), index);
    if (GetPForm() != nullptr)
        GetPForm()->Show(true);
    panels->LayoutForms();
    panels->Thaw();
    UpdateRowLayout(panels);
}

// Removes only the panel; the item and its settings stay. Afterwards GetPForm returns null, so
// SelectPanel and RefreshTop do nothing until a form is added again.
void FilterBase_cls::RemoveFilterItem()
{
    MultiNumericalInputsPanel_cls* form = GetPForm();
    if (form != nullptr)
        form->SetFocusIgnoringChildren();
    // The panel object deletes its form.
    delete mpCFilterGUI;
    mpCFilterGUI = nullptr;
    UpdateRowLayout(mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetPFilterPanels() : nullptr);
}

void FilterBase_cls::UpdateRowLayout(FilterPanels_cls* panels)
{
    if (panels != nullptr && panels->IsLayoutHeld())
        panels->NoteRowLayout();
    else if (mspCDF3SeqGUI != nullptr && AnimationSeam_cls::mspFnUpdateRowLayout != nullptr)
        AnimationSeam_cls::mspFnUpdateRowLayout(mspCDF3SeqGUI);
}

void FilterBase_cls::GetClippingInformation(double* min, double* max, wxString target)
{
    // An empty target means the item itself. Without a chain min and max keep what the caller put
    // in, so the caller has to fill them beforehand.
    if (target.empty())
        target = GetName();
    if (mpCFilterCtrl == nullptr)
        return;
    FilterCtrl_cls::ClipList minList, maxList;
    mpCFilterCtrl->GetClippingInformation(target, min, max, &minList, &maxList, nullptr, nullptr, true, wxString(),
                                          nullptr);
}

bool FilterBase_cls::IsClippingEmpty()
{
    // The full range 0 to 1 is the starting box, so an item without a chain counts as not empty.
    double min[3] = {0.0, 0.0, 0.0};
    double max[3] = {1.0, 1.0, 1.0};
    GetClippingInformation(min, max, wxString());
    for (int a = 0; a < 3; ++a)
        if (min[a] >= max[a])
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// FilterGUI_cls

DF3SeqCtrl_cls* FilterGUI_cls::mspCDF3SeqCtrlLink = nullptr;

FilterGUI_cls::FilterGUI_cls(FilterBase_cls* item) : mpCFilterBase(item), mType(item != nullptr ? item->mType : -1) {}

FilterGUI_cls::~FilterGUI_cls()
{
    if (mpCMNumPanel != nullptr) {
        MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
        mpCMNumPanel = nullptr;
        // The form was given the address of mpCMNumPanel when it was created. That link is cut
        // before the form is destroyed, so it no longer refers to a member of an object that is
        // going away.
        form->mppSlot = nullptr;
        form->Destroy();
    }
}

MultiNumericalInputsPanel_cls* FilterGUI_cls::InitializeMNumPanel(wxWindow* parent)
{
    // Read again here because the panel object may have been made before ConstructorCommon set the
    // item's type, in which case its constructor saw -1.
    mType = mpCFilterBase->mType;
    mpCMNumPanel = new MultiNumericalInputsPanel_cls(&mpCMNumPanel, parent, wxID_ANY, wxDefaultPosition,
                                                     wxSize(-1, -1), wxBORDER_SIMPLE, wxT("window"));
    mpCMNumPanel->SetDefaultButtonType(0);
    FilterData_cls* data = mpCFilterBase->GetPData();
    // The form edits this member directly through the pointer, so the settings must live at least
    // as long as the form.
    SetFilterBaseCommonSettings(&data->mCValid.mValue);
    return mpCMNumPanel;
}

// These calls fill form items 0, 1 and 2: the sizer, the validity check box and the header button.
// kHeaderButtonItem and the numbers of every class's own items depend on that order, so a further
// common item would shift them all.
void FilterGUI_cls::SetFilterBaseCommonSettings(bool* valid)
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    form->CombinePointerSizer(2, wxString(), true);
    const int keepWidth = form->mControlWidth;
    // The narrow width is meant for the check box alone; the form's own width is restored before
    // the header button is added.
    form->mControlWidth = 16;
    form->CombinePointer(4, valid, wxString(), true);
    form->mControlWidth = keepWidth;
    form->CombinePointerButton(kHeaderButtonId, wxT("[+]") + mpCFilterBase->GetName(), true, true);
    form->SetFuncHook(FilterCtrl_cls::FuncHookValidityCheckbox, 4, -1, nullptr);
    form->SetFuncHook(FilterCtrl_cls::FuncHookMouse, 1, -1, nullptr);
    form->SetFuncHook(FilterCtrl_cls::FuncHookShow, 3, -1, nullptr);
}

// Looks the header button up by its item number, so the common items must already be in the form.
// With a hide hook, two hooks are set on that button: one that toggles the open state, then the
// class's own.
void FilterGUI_cls::SetHookCommonSettings(MultiNumericalInputsPanel_cls* form, void (*hideHook)(void*, void*))
{
    form->SetFuncHook(FilterCtrl_cls::FuncHookRefreshTop, 2, -1, nullptr);
    // A new entry picked in a list is no assignment of the form: it asks
    // for the redraw itself, as a typed value does.
    form->SetFuncHook(FilterCtrl_cls::FuncHookRefreshTop, 5, -1, nullptr);
    form->SetFuncHook(FilterCtrl_cls::FuncHookChanged, 8, -1, nullptr);
    const int headerId = form->GetItemId(kHeaderButtonItem);
    if (hideHook != nullptr) {
        form->SetFuncHook(FuncHookHideButtonPendResize, 6, headerId, nullptr);
        form->SetFuncHook(hideHook, 6, headerId, nullptr);
    } else {
        form->SetFuncHook(FuncHookHideButton, 6, headerId, nullptr);
    }
}

void FilterGUI_cls::FuncHookHideButton(void* form, void* data)
{
    auto* panel = static_cast<MultiNumericalInputsPanel_cls*>(form);
    panel->TogglePanelOpenStatus(3);
    FilterCtrl_cls::FuncHookShow(form, data);
}

void FilterGUI_cls::FuncHookHideButtonPendResize(void* form, void* data)
{
    auto* panel = static_cast<MultiNumericalInputsPanel_cls*>(form);
    panel->TogglePanelOpenStatus(3);
    // The toggle has already happened, so this tests the new state: closing calls FuncHookShow at
    // once, while opening does not call it here.
    if (!panel->mbOpen)
        FilterCtrl_cls::FuncHookShow(form, data);
}

namespace {

bool IsFloatItem(int type) { return type == 2 || type == 8; }
bool IsIntItem(int type) { return type == 1 || type == 5 || type == 6 || type == 7 || type == 11 || type == 12; }
// Path fields (14) are left out: a path taken over loads its file, which an
// undo step does not do.
bool IsTextItem(int type) { return type == 13; }

} // namespace

// A command may name an item number that the form no longer has, or one of
// another kind: nothing is written then.
GeneralPointer_cls* FilterGUI_cls::FormItem(int item, bool (*kind)(int))
{
    // The form is tested before it is asked for its last index, and Item is reached only with a
    // number from 0 to that index.
    if (mpCMNumPanel == nullptr || item < 0 || item > mpCMNumPanel->GetLastVCIndex())
        return nullptr;
    GeneralPointer_cls& entry = mpCMNumPanel->Item(item);
    // An entry bound to no variable gives null even when its number is valid, so the setters below
    // never write through a null pointer.
    if (entry.mpVariable == nullptr || !kind(entry.mType))
        return nullptr;
    return &entry;
}

void FilterGUI_cls::SetValueFLOAT(int item, float value)
{
    if (GeneralPointer_cls* entry = FormItem(item, IsFloatItem))
        entry->SetValueFloat(value, value);
}

void FilterGUI_cls::SetValueINT(int item, int value)
{
    if (GeneralPointer_cls* entry = FormItem(item, IsIntItem))
        entry->SetValueInt(value);
}

void FilterGUI_cls::SetValueBOOL(int item, bool value)
{
    if (GeneralPointer_cls* entry = FormItem(item, [](int type) { return type == 4; }))
        entry->SetValueBool(value);
}

void FilterGUI_cls::SetValueSTR(int item, const wxString& value)
{
    if (GeneralPointer_cls* entry = FormItem(item, IsTextItem))
        *static_cast<wxString*>(entry->mpVariable) = value;
}
