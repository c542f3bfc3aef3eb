/*
 * Binds each tree setting to a text key in one list, which writes the project lines and offers
 * incoming lines to the items. The list is filled before the dialog is built, because the dialog's
 * forms point straight at the same values. The path functions look up the data files of the
 * current and next frames and apply the alias texts, and the last two functions turn the nest
 * scale and offset into a box and a coordinate map. The slot string is static, so it is written
 * and read beside the list.
 */
#include "boxtree/clsTreeBoxRule.h"

#include <limits>

#include "boxtree/clsTreeBoxRuleGUI.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

TreeBoxRule_cls* TreeBoxRule_cls::mspCThis = nullptr;
ConfItemSTR_cls TreeBoxRule_cls::msCStrDataSlot(wxT("TreeBoxDataSlot="), wxT("0123"));

TreeBoxRule_cls::TreeBoxRule_cls(wxWindow* parent) : mpParent(parent)
{
    mspCThis = this;
    // Must come before InitGUI: the dialog's constructor copies the nest scale and binds its
    // fields to these items.
    SetToDefault();
    if (parent != nullptr)
        InitGUI(parent);
}

TreeBoxRule_cls::~TreeBoxRule_cls()
{
    // The dialog binds these settings; it goes first.
    delete mpCGUI;
    mpCGUI = nullptr;
    mpCDialog = nullptr;
    // A set made later may have taken the pointer over; then it stays.
    if (mspCThis == this)
        mspCThis = nullptr;
}

void TreeBoxRule_cls::SetToDefault()
{
    ConfItemList_cls& l = mCConfItemList;
    // Starting from an empty list keeps each key in it once, however often this runs.
    l.Clear();
    l.mbSetDefault = true;
    l.Add(&mCTreeType, wxT("TreeType="), wxT("0"));
    l.Add(&mCNestScale, wxT("TreeNestScale="), wxT("0.5"));
    l.Add(&mCNestOffset, wxT("TreeNestOffset="), wxT("0 0 0"));
    l.Add(&mCNestRoundCurve, wxT("TreeNestRoundCurve="), wxT("0"));
    l.Add(&mCFocusType, wxT("TreeFocusType="), wxT("0"));
    l.Add(&mCAliasUse, wxT("AliasRuleUse="), wxT("0"));
    l.Add(&mCAliasFrom, wxT("AliasRuleBaseFrom="), wxT("from"));
    l.Add(&mCAliasTo, wxT("AliasRuleBaseTo="), wxT("to"));
    l.Add(&mCScanFile, wxT("TreeScanFile="), wxT("0"));
    l.Add(&mCDepthMax, wxT("TreeDepthMax="), wxT("3"));
    l.Add(&mCDepthMin, wxT("TreeDepthMin="), wxT("0"));
    l.Add(&mCCritScale, wxT("TreeCritScale="), wxT("1"));
    l.Add(&mCVolumeQuality, wxT("TreeVolumeQuality="), wxT("0"));
    for (int i = 0; i < 5; ++i)
        l.Add(&mCDepthParam[i], wxString::Format(wxT("TreeDepthParam%d="), i), wxT("1"));
    // A file's choices keep to what the panel offers.
    mCTreeType.SetReadRange(0, 1);
    // The upper bounds are the last positions of the dialog's choice lists: three focus points,
    // five qualities, two alias choices. A longer list there needs a wider range here.
    mCFocusType.SetReadRange(0, 2);
    mCVolumeQuality.SetReadRange(0, 4);
    mCAliasUse.SetReadRange(0, 1);
    // A nest scale of zero or less would collapse or turn the nested
    // children inside out, and one whose inverse is no number cannot be
    // written in a scene: the file's value is refused, listed with the
    // others, and the scale held stays.
    mCNestScale.SetReadAccepted(kNestScaleMin, std::numeric_limits<float>::max());
}

void TreeBoxRule_cls::InitGUI(wxWindow* parent)
{
    if (mpCGUI != nullptr || parent == nullptr)
        return;
    mpParent = parent;
    mpCGUI = new TreeBoxRuleGUI_cls(this, parent, mPosition, mSize);
    // mpCGUI is set only once the dialog is fully built, so an UpdateItems call during its
    // construction does nothing. The dialog's destructor clears both pointers again.
    SetPDialog(mpCGUI);
}

void TreeBoxRule_cls::UpdateItems(bool force)
{
    if (mpCGUI != nullptr)
        mpCGUI->UpdateForms(force);
}

wxString TreeBoxRule_cls::SerializeConf()
{
    return mCConfItemList.SerializeAll() + msCStrDataSlot.Serialize();
}

bool TreeBoxRule_cls::ReadStrLine(const std::wstring& line)
{
    bool taken = mCConfItemList.ReadStrLineAll(line);
    // The call stands left of the ||, so the slot item sees the line even when the list has
    // already taken it.
    taken = msCStrDataSlot.ReadStrLine(line) || taken;
    return taken;
}

bool TreeBoxRule_cls::SetNestScale(float scale)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(scale > 0.0f))
        return false;
    mCNestScale.mValue = scale;
    return true;
}

wxString TreeBoxRule_cls::ConvertFirst(const wxString& path, bool use, const wxString& from, const wxString& to)
{
    // An empty search text gives Replace nothing to look for, so the path is returned as it is.
    if (!use || from.empty())
        return path;
    wxString out = path;
    // The false limits the change to the first match: with "a" to "b", "a/a" becomes "b/a", where
    // ConvertAll gives "b/b".
    out.Replace(from, to, false);
    return out;
}

wxString TreeBoxRule_cls::ConvertAll(const wxString& path, bool use, const wxString& from, const wxString& to)
{
    if (!use || from.empty())
        return path;
    wxString out = path;
    out.Replace(from, to, true);
    return out;
}

wxString TreeBoxRule_cls::GetConvertedStrWX() const
{
    DF3SeqCtrl_cls* slots = DF3SeqCtrl_cls::mspCThis;
    if (slots == nullptr)
        return wxString();
    const wxString path = slots->GetPDF3Active()->GetFilePathWXStr();
    return ConvertFirst(path, IsUseAlias(), mCAliasFrom.mStrValue, mCAliasTo.mStrValue);
}

wxString TreeBoxRule_cls::GetSlotFilePath(DF3SeqCtrl_cls* slots, int slot, bool next)
{
    if (slots == nullptr || slot < 0 || slot >= DF3SeqCtrl_cls::kSlotCount)
        return wxString();
    DF3Sequence_cls* seq = slots->GetPDF3Seq(static_cast<unsigned>(slot));
    // The frame after the last one does not wrap round: with last index 9 and current index 9,
    // next gives 10 and the result is empty.
    const int d = seq->GetRemappedIndex(-1) + (next ? 1 : 0);
    if (d > seq->GetLastIndex())
        return wxString();
    return seq->GetPDF3(d)->GetFilePathWXStr();
}

std::vector<wxString> TreeBoxRule_cls::GetConvertedStrVector() const
{
    const int n = DF3SeqCtrl_cls::kSlotCount;
    // Slot i's current file is at i and its next file at i + n. A slot without a file keeps an
    // empty entry, so the positions hold.
    std::vector<wxString> paths(2 * n);
    for (int i = 0; i < n; ++i) {
        paths[i] = GetSlotFilePath(DF3SeqCtrl_cls::mspCThis, i, false);
        paths[i + n] = GetSlotFilePath(DF3SeqCtrl_cls::mspCThis, i, true);
    }
    for (wxString& p : paths)
        p = ConvertAll(p, IsUseAlias(), mCAliasFrom.mStrValue, mCAliasTo.mStrValue);
    return paths;
}

void TreeBoxRule_cls::GetChildNestPos(float* min, float* max) const
{
    const float s = mCNestScale.mValue;
    for (int i = 0; i < 3; ++i) {
        // The child is centred in the parent and then shifted: scale 0.5 with offset 0.1 gives
        // 0.35 to 0.85. Nothing clamps the result to the unit box.
        min[i] = 0.5f - s / 2.0f + mCNestOffset.mAValue[i];
        max[i] = 0.5f + s / 2.0f + mCNestOffset.mAValue[i];
    }
}

void TreeBoxRule_cls::GetCoordinateInChild(float* scale, float* offset) const
{
    // A scale that is not positive counts as 1, which keeps the divisions below away from zero.
    const float s = mCNestScale.mValue > 0.0f ? mCNestScale.mValue : 1.0f;
    for (int i = 0; i < 3; ++i) {
        scale[i] = 1.0f / s;
        // With scale 0.5 and no offset the results are 2 and -0.5: x * 2 - 0.5 takes the child's
        // edges 0.25 and 0.75 to 0 and 1.
        offset[i] = mCNestOffset.mAValue[i] + 0.5f - 0.5f / s;
    }
}
