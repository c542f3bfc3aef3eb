/*
 * Keeps a bounded list of equal-dimension parameter items in step with their count, their
 * time-line rows and the project text. User edits go through AddItem and RemoveItem, which hand
 * paired commands to the undo list; AddItemProc and RemoveItemProc change the list itself, and
 * reading a block calls those two directly. Rows are found by a name built from the item index and
 * hold on to an item's slot, so each shift of items must also rename and reconnect rows. Window
 * work goes through function pointers and is left out while no window is set.
 */
#include "animation/clsMultiParameters.h"

#include <algorithm>
#include <limits>

#include "animation/clsAnimationSeam.h"
#include "animation/clsComMultiParam.h"
#include "base/clsBlockMarker.h"
#include "base/clsCLocale.h"
#include "base/clsMsgBox.h"
#include "base/clsReadRefusals.h"
#include "base/clsUndoManager.h"

DF3SeqGUI_cls* MultiParameters_cls::mspCDF3SeqGUI = nullptr;

namespace {

const wchar_t kBlockMarker[] = L"--MultiParameter:";

} // namespace

MultiParameters_cls::MultiParameters_cls(const std::wstring& countKey, const std::wstring& itemName,
                                         unsigned int dimension, bool showOnTimeLine)
    : mbShowOnTimeLine(showOnTimeLine), mStrItemName(itemName), mWxStrItemName(itemName),
      mDimension(dimension), mpInitParam(new double[std::max(1u, dimension)]())
{
    mCItemNum.SetItem(countKey, wxT("0"));
    // AddItemProc stops at kMaxItem, so the vector does not reallocate as it grows and the item
    // addresses given to the rows stay valid.
    mVCParameters.reserve(kMaxItem);
}

MultiParameters_cls::~MultiParameters_cls()
{
    delete[] mpInitParam;
}

void MultiParameters_cls::ReadStrLinePropagate()
{
    MsgBox(nullptr, "!!", "!!");
}

void MultiParameters_cls::InitializeStaticMembers(DF3SeqGUI_cls* gui)
{
    mspCDF3SeqGUI = gui;
}

ParametersPanelList_cls* MultiParameters_cls::WindowRowList() const
{
    // Null until both the window and the row-list hook are set; callers treat null as having no
    // rows to update.
    return mspCDF3SeqGUI != nullptr && AnimationSeam_cls::mspFnRowList != nullptr
               ? AnimationSeam_cls::mspFnRowList(mspCDF3SeqGUI)
               : nullptr;
}

ParametersPanelList_cls* MultiParameters_cls::RowList() const
{
    // A list kept off the time line has no rows of its own, so adding and removing items skips the
    // row work.
    return mbShowOnTimeLine ? WindowRowList() : nullptr;
}

void MultiParameters_cls::SetInitParam(const double* values)
{
    // Reads mDimension numbers. A null pointer keeps the present start values, which are zeros
    // after construction.
    if (values != nullptr)
        std::copy(values, values + mDimension, mpInitParam);
}

void MultiParameters_cls::ClampActiveItem()
{
    const int count = static_cast<int>(mVCParameters.size());
    // The empty list is handled apart because std::clamp needs an upper bound no lower than its
    // lower one, and count - 1 would be -1.
    mActiveItem = count == 0 ? 0 : std::clamp(mActiveItem, 0, count - 1);
}

Parameters_cls* MultiParameters_cls::GetPActiveItem()
{
    if (mVCParameters.empty())
        return nullptr;
    // The stored index may be out of date, so it is clamped before use. The returned pointer names
    // a slot: after an add or removal it may show another item.
    ClampActiveItem();
    return &mVCParameters[static_cast<size_t>(mActiveItem)];
}

int MultiParameters_cls::GetActiveItemKeyNum()
{
    Parameters_cls* item = GetPActiveItem();
    return item != nullptr ? static_cast<int>(item->GetKeyNumber()) : 0;
}

void MultiParameters_cls::AdjustAutoControl()
{
    for (Parameters_cls& item : mVCParameters)
        item.AdjustAutoControl();
}

wxString MultiParameters_cls::GetRowName(unsigned int k) const
{
    return wxT("[") + mWxStrItemName + wxT("]") + CLocale_cls::FormatWX("%u", k);
}

bool MultiParameters_cls::AddItem()
{
    const unsigned int count = GetItemNum();
    if (count >= kMaxItem)
        return false;
    Parameters_cls fresh(mDimension, mStrItemName);
    // A new item starts from the values given to SetInitParam.
    fresh.ExecCommandInitSet(mpInitParam);
    // The new item goes to the end, and its counterpart command removes the same index.
    GCUndoList.SetNewCommand(new ComMultiParamAdd_cls(this, &fresh, count),
                             new ComMultiParamRemove_cls(this, count));
    GCUndoList.ExecCurrent();
    // This value may lie one past the last index; ClampActiveItem brings it back. With three
    // items, 3 becomes 2.
    mActiveItem = static_cast<int>(GetItemNum());
    return true;
}

void MultiParameters_cls::RemoveItem()
{
    // GetPActiveItem also clamps mActiveItem, so the index taken from it below is valid.
    Parameters_cls* active = GetPActiveItem();
    if (active == nullptr)
        return;
    const unsigned int index = static_cast<unsigned int>(mActiveItem);
    // The add command is built while the active item is still in its slot; once the removal has
    // run, the slot holds the next item or is gone.
    GCUndoList.SetNewCommand(new ComMultiParamRemove_cls(this, index),
                             new ComMultiParamAdd_cls(this, active, index));
    GCUndoList.ExecCurrent();
}

bool MultiParameters_cls::AddItemProc(const Parameters_cls* source, unsigned int index)
{
    const unsigned int n = GetItemNum();
    // An index equal to n appends; a larger one would leave a gap.
    if (n >= kMaxItem || index > n)
        return false;
    ParametersPanelList_cls* rows = RowList();
    mVCParameters.emplace_back(mDimension, mStrItemName);
    mCItemNum.mValue = static_cast<int32_t>(n + 1);
    // Goes from the top down so that no item is overwritten before it is copied. With n = 3 and
    // index 1, slot 2 goes to 3, then slot 1 to 2. Row names move the same way, so name k is free
    // when row k - 1 takes it.
    for (unsigned int k = n; k > index; --k) {
        mVCParameters[k].CopyFromP(&mVCParameters[k - 1]);
        if (rows != nullptr) {
            AnimationSeam_cls::mspFnReconnectRow(rows, GetRowName(k - 1), &mVCParameters[k]);
            AnimationSeam_cls::mspFnRetagRow(rows, GetRowName(k - 1), GetRowName(k));
        }
    }
    // Without a source an appended item stays as constructed, while a slot in the middle still
    // holds a copy of the item moved up from it.
    if (source != nullptr)
        mVCParameters[index].CopyFromP(source);
    if (rows != nullptr) {
        AnimationSeam_cls::mspFnDeactivateAllRows(rows, true);
        AnimationSeam_cls::mspFnAddRow(rows, &mVCParameters[index], GetRowName(index));
        AnimationSeam_cls::mspFnConnectMouse(mspCDF3SeqGUI);
        AnimationSeam_cls::mspFnUpdateRowLayout(mspCDF3SeqGUI);
    }
    AddItemPropagate();
    return true;
}

void MultiParameters_cls::RemoveItemProc(unsigned int index)
{
    const unsigned int n = GetItemNum();
    if (index >= n)
        return;
    if (ParametersPanelList_cls* rows = RowList()) {
        // The row goes first, which frees its name for the next one. With n = 4 and index 1, row 2
        // then becomes 1 and row 3 becomes 2.
        AnimationSeam_cls::mspFnRemoveRow(rows, GetRowName(index));
        for (unsigned int k = index + 1; k < n; ++k) {
            // Rows are tied to the slot one lower before the items move; the copy loop below then
            // fills those slots.
            AnimationSeam_cls::mspFnReconnectRow(rows, GetRowName(k), &mVCParameters[k - 1]);
            AnimationSeam_cls::mspFnRetagRow(rows, GetRowName(k), GetRowName(k - 1));
        }
        AnimationSeam_cls::mspFnUpdateRowLayout(mspCDF3SeqGUI);
    }
    // Goes upwards so that each item is copied down before its own slot is overwritten. The last
    // slot is then surplus and is popped.
    for (unsigned int k = index + 1; k < n; ++k)
        mVCParameters[k - 1].CopyFromP(&mVCParameters[k]);
    mVCParameters.pop_back();
    mCItemNum.mValue = static_cast<int32_t>(n - 1);
    // Removing the last item can leave the active index past the end.
    ClampActiveItem();
    RemoveItemPropagate();
}

void MultiParameters_cls::HideTLPanel(int i)
{
    ParametersPanelList_cls* rows = WindowRowList();
    if (rows == nullptr)
        return;
    // The hide call takes no index, so row i is made the only active one first. With a negative i
    // no row is activated.
    AnimationSeam_cls::mspFnDeactivateAllRows(rows, true);
    if (i >= 0)
        AnimationSeam_cls::mspFnActivateRowIn(rows, GetRowName(static_cast<unsigned int>(i)));
    AnimationSeam_cls::mspFnHideRows(rows);
}

wxString MultiParameters_cls::Serialize()
{
    // Marker, count and items are written in the order in which ReadStrLine expects them.
    wxString text = wxString(kBlockMarker) + mWxStrItemName + wxT("\n");
    text += mCItemNum.Serialize();
    for (Parameters_cls& item : mVCParameters)
        text += item.Serialize();
    return text;
}

void MultiParameters_cls::ReadStrLine(std::wistream& stream, const std::wstring& line)
{
    if (BlockMarker_cls::IsLine(line, kBlockMarker + mStrItemName)) {
        std::wstring next;
        const int32_t held = static_cast<int32_t>(GetItemNum());
        long long stated = 0;
        // The count line follows the marker (blank lines carry nothing). A
        // block that lost it takes no other line for it: the list is left
        // as it is, that line is read as what it is, and the header is
        // listed.
        const std::wistream::pos_type afterHeader = ReadRefusals_cls::PositionOf(stream);
        std::wstring countLine;
        if (BlockMarker_cls::TakeFixedLine(stream, [&](const std::wstring& l) {
                if (!mCItemNum.FindCount(l, stated))
                    return false;
                countLine = l;
                return true;
            })) {
            // Kept because the notes about the count are made only after the items have been read,
            // when the stream is further on.
            const std::wistream::pos_type countEnd = ReadRefusals_cls::PositionOf(stream);
            // A count that does not read is listed and taken from the items
            // that follow.
            if (stated < 0) {
                ReadRefusals_cls::Refuse(countLine + L" (count taken from the items that follow)");
                // With no usable count the loop runs until a line that begins no item or the end
                // of the stream. The same value later suppresses the note about missing items.
                stated = std::numeric_limits<long long>::max();
            }
            // The item count until the removals below bring it down.
            mCItemNum.mValue = held;
            // Removing from the end means that no item or row has to be shifted.
            for (unsigned int i = GetItemNum(); i > 0; --i)
                RemoveItemProc(i - 1);
            // Items past the last place are read and dropped, so that their
            // lines reach no other reader. The count is not trusted either:
            // the items end at the first line that does not begin one,
            // which is left to the next block's reader.
            const std::wstring itemHeader = L"Parameter_" + mStrItemName;
            long long i = 0;
            for (; i < stated; ++i) {
                // Blank lines between the items carry nothing.
                BlockMarker_cls::PassBlankLines(stream);
                const std::wistream::pos_type at = stream.tellg();
                if (!std::getline(stream, next))
                    break;
                if (next.compare(0, itemHeader.size(), itemHeader) != 0) {
                    // Reading a last line that has no line feed sets the end-of-file flag, so the
                    // state is cleared before going back to the start of that line.
                    stream.clear();
                    stream.seekg(at);
                    break;
                }
                if (i >= static_cast<long long>(kMaxItem)) {
                    Parameters_cls surplus(mDimension, mStrItemName);
                    surplus.ReadStrLine(stream, next);
                    continue;
                }
                const unsigned int index = static_cast<unsigned int>(i);
                // The list was emptied above, so index equals the present count and this appends.
                // The limit check above keeps it from being refused, which the access to the new
                // slot relies on.
                AddItemProc(nullptr, index);
                Parameters_cls& item = mVCParameters[index];
                item.ReadStrLine(stream, next);
                if (!item.mCShow.mValue)
                    HideTLPanel(static_cast<int>(index));
            }
            // Items past the last place are listed, as is a count past the
            // items that follow.
            if (i > static_cast<long long>(kMaxItem))
                ReadRefusals_cls::Refuse(
                    countLine + CLocale_cls::FormatWX(" (only the first %u items are read)", kMaxItem).ToStdWstring(),
                    countEnd);
            else if (stated != std::numeric_limits<long long>::max() && i < stated)
                ReadRefusals_cls::Refuse(countLine + CLocale_cls::FormatWX(" (%lld items follow)", i).ToStdWstring(),
                                         countEnd);
        } else {
            // Sets the count back to the number of items in the list, whatever the search for the
            // count line left in it.
            mCItemNum.mValue = held;
            ReadRefusals_cls::Refuse(line + L" (no \"" + mCItemNum.mStrKey.ToStdWstring() + L"\" line after it)",
                                     afterHeader);
        }
        if (ParametersPanelList_cls* rows = WindowRowList())
            AnimationSeam_cls::mspFnDeactivateAllRows(rows, true);
    }
    // Called for each line given to this method, whether or not it began a block of this list.
    ReadStrLinePropagate();
}

void MultiParameters_cls::FuncHookItemNumberChanged(void* /*form*/, void* list)
{
    // The pointer is cast without a check, so the caller must pass a MultiParameters_cls pointer.
    // Only the active index is adjusted; no items are added or removed here.
    if (list != nullptr)
        static_cast<MultiParameters_cls*>(list)->ClampActiveItem();
}
