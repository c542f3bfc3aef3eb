/*
 * Holds a form's list of items, which tie variables to widgets, and does the work that does not
 * depend on the window hosting them. Items are declared first and afterwards addressed by their
 * index; MakeGeometryBase then creates the widgets and wires them through the Connect methods.
 * UpdateValues carries values from the variables to the widgets, and AssignBase carries them back,
 * caching the old value and telling the hooks. The passes over the whole form clear mbDirty, while
 * assigning a single item leaves it alone, since other edits may still be pending.
 */
#include "widgets/clsMultiNumericalInputsBase.h"

#include <wx/window.h>

#include "base/clsFatal.h"
#include "widgets/clsAtoWXSTextPathCtrl.h"
#include "widgets/clsDualSlider.h"
#include "widgets/clsWidgetEX.h"

namespace {
constexpr int kBorder = 2;

// These are the types MakeGeometryBase passes to ConnectScroll. The two lists must agree, or the
// scroll handlers would pass over a slider that reports to them.
bool IsSliderType(int type) { return type == 7 || type == 8 || type == 9 || type == 16; }

// The window that takes the focus for an item in a tab ring.
wxWindow* FocusWindow(GeneralPointer_cls& item)
{
    wxWindow* control = item.GetPCtrlWindow();
    // A type-14 control is a composite, so the focus goes to the text field inside it; without one
    // the control itself is used.
    if (item.mType == 14 && control != nullptr) {
        auto* path = dynamic_cast<AtoWXSTextPathCtrl_cls*>(control);
        if (path != nullptr && path->mpCText != nullptr)
            return path->mpCText;
    }
    return control;
}
} // namespace

GeneralPointer_cls& MultiNumericalInputsBase_cls::Item(int index)
{
    // Relative indices such as -1 must have gone through ResolveIndex before this. The reference
    // points into mVCPointer and is good only until another item is added, which may move them
    // all.
    BTH_ASSERT(index >= 0 && index < static_cast<int>(mVCPointer.size()),
               "form item index out of range");
    return mVCPointer[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------------------
// Declaring

int MultiNumericalInputsBase_cls::AddItem(GeneralPointer_cls item, int rowCount)
{
    // The items declared right after a row become its members until its count is used up. A row of
    // 2 at index 4 takes items 5 and 6, both with mRowIndex 4; item 7 stands on its own again.
    if (mRowRemaining != 0) {
        item.mbInRow = true;
        item.mRowIndex = mRowItem;
        --mRowRemaining;
    }
    mVCPointer.push_back(item);
    const int index = GetLastVCIndex();
    // Done after the push, because the members refer to the row by its index in the list.
    if (item.mType == 60) {
        mRowItem = index;
        mRowRemaining = rowCount;
    }
    return index;
}

int MultiNumericalInputsBase_cls::CombinePointer(int type, void* variable, const wxString& label,
                                                 bool enabled, unsigned choiceCount,
                                                 wxString* choices, unsigned initialValue,
                                                 unsigned firstValue)
{
    int rowCount = 0;
    if (type == 60) {
        // A row has no variable; the pointer only carries its member count.
        if (variable != nullptr)
            rowCount = *static_cast<const int*>(variable);
        // The count is read at once and the pointer dropped: CombinePointerSizer passes the
        // address of its own parameter, which is gone when it returns. A null variable also makes
        // AssignBase skip the row.
        variable = nullptr;
    }
    GeneralPointer_cls item;
    item.CombinePointer(type, variable, label, enabled, choiceCount, choices, initialValue,
                        firstValue);
    // The widths are copied as they stand now, so changing the form's widths affects only the
    // items declared afterwards. Type 4 uses its own width unless that is -1.
    item.mLabelWidth = mLabelWidth;
    item.mCtrlWidth = (type == 4 && mCheckBoxWidth != -1) ? mCheckBoxWidth : mControlWidth;
    return AddItem(item, rowCount);
}

int MultiNumericalInputsBase_cls::CombinePointerList(void* variable, unsigned count,
                                                     wxString* choices, const wxString& label,
                                                     bool enabled)
{
    return CombinePointer(6, variable, label, enabled, count, choices, 0, 0);
}

int MultiNumericalInputsBase_cls::CombinePointerButton(int commandId, const wxString& label,
                                                       bool enabled, bool highlightable)
{
    GeneralPointer_cls item;
    item.CombinePointerButton(commandId, label, enabled, highlightable);
    // A button width of -1 means none was set, and the general control width applies.
    item.mCtrlWidth = mButtonWidth != -1 ? mButtonWidth : mControlWidth;
    return AddItem(item, 0);
}

int MultiNumericalInputsBase_cls::CombinePointerSizer(int count, const wxString& label,
                                                      bool enabled)
{
    return CombinePointer(60, &count, label, enabled);
}

int MultiNumericalInputsBase_cls::SetInputAndSlider(int type, void* variable,
                                                    const wxString& label, int sliderWidth,
                                                    int fieldWidth)
{
    // Puts a slider and a number field on the same variable into one row: type 2 gets slider type
    // 8, type 3 gets type 9. With the row at index 4 the slider is 5 and the field 6. Sharing the
    // variable is what makes the field follow the slider during a drag.
    const int row = CombinePointerSizer(2, label);
    if (type != 2 && type != 3)
        return row;
    // A width of -2 keeps the current one; any other value stays in force for items declared
    // later.
    if (sliderWidth != -2)
        mControlWidth = sliderWidth;
    CombinePointer(type == 2 ? 8 : 9, variable, wxString());
    if (fieldWidth != -2)
        mControlWidth = fieldWidth;
    CombinePointer(type, variable, wxString());
    return row;
}

int MultiNumericalInputsBase_cls::ResolveIndex(int index) const
{
    // With 7 items, -1 gives 6 and -2 gives 5. Other values pass through unchanged and are checked
    // by Item.
    if (index == -1)
        return GetLastVCIndex();
    if (index == -2)
        return GetLastVCIndex() - 1;
    return index;
}

void MultiNumericalInputsBase_cls::SetRange(double min, double max, int index, int steps)
{
    // Index -5 sets the last two items alike, which fits the pair SetInputAndSlider has just
    // declared: both must accept the same range.
    if (index == -5) {
        Item(GetLastVCIndex()).SetRange(min, max, steps);
        Item(GetLastVCIndex() - 1).SetRange(min, max, steps);
        return;
    }
    Item(ResolveIndex(index)).SetRange(min, max, steps);
}

void MultiNumericalInputsBase_cls::DisableHookSpace(int index)
{
    Item(ResolveIndex(index)).DisableHookSpace();
}

void MultiNumericalInputsBase_cls::AlignRight(int index) { Item(ResolveIndex(index)).AlignRight(); }

void MultiNumericalInputsBase_cls::SetItemTitle(unsigned index, const wxString& text)
{
    // An index past the end is ignored here, where Item would assert. Only the stored label
    // changes; UpdateLabel is called with the next refresh.
    if (index < mVCPointer.size())
        mVCPointer[index].mLabel = text;
}

void MultiNumericalInputsBase_cls::SetColorForXYZ(unsigned first)
{
    static const wxColour colours[3] = {wxColour(255, 244, 244), wxColour(244, 255, 244),
                                        wxColour(244, 244, 255)};
    // With first = 3, items 3, 4 and 5 turn reddish, greenish and bluish. The controls must exist
    // by then, since ColoringItem passes over items without a window.
    for (unsigned k = 0; k < 3; ++k)
        ColoringItem(static_cast<int>(first + k), colours[k]);
}

GeneralPointer_cls* MultiNumericalInputsBase_cls::GetPLastVCPointer()
{
    // Null for an empty form; otherwise valid only until the next item is declared.
    return mVCPointer.empty() ? nullptr : &mVCPointer.back();
}

int MultiNumericalInputsBase_cls::GetItemId(int index) { return Item(index).mCtrlId; }

wxWindow* MultiNumericalInputsBase_cls::GetPCwxWindow(int index)
{
    return Item(index).GetPCtrlWindow();
}

// ---------------------------------------------------------------------------
// Layout

void MultiNumericalInputsBase_cls::MakeGeometryBase(wxBoxSizer* sizer, wxWindow* window)
{
    for (size_t i = 0; i < mVCPointer.size(); ++i) {
        GeneralPointer_cls& item = mVCPointer[i];
        if (item.mType == 60) {
            // Clicks on the row's label reach the embedded form's mouse
            // handler through its event table (the label posts them there).
            item.GPConnect_BoxSizer(sizer, window);
            continue;
        }
        wxBoxSizer* own = nullptr;
        wxSizer* target = nullptr;
        // A row stands before its members in the list, so it has been processed when they are
        // reached. A member whose row has no sizer gets a line of its own.
        if (item.mbInRow && mVCPointer[static_cast<size_t>(item.mRowIndex)].mpCRowSizer != nullptr) {
            target = mVCPointer[static_cast<size_t>(item.mRowIndex)].mpCRowSizer;
        } else {
            own = item.GetPSizer(window);
            target = own;
        }
        if (item.MakeControl(target, window, mListWidth)) {
            const int id = item.mCtrlId;
            switch (item.mType) {
            case 20: case 50: case 14: ConnectButton(window, id); break;
            case 6: case 17: ConnectComboBox(window, id); break;
            case 4: ConnectCheckBox(window, id); break;
            case 7: case 8: case 9: case 16: ConnectScroll(window, id); break;
            case 15: ConnectClick(window, id); break;
            default: break;
            }
        }
        // The range may have been set during declaration, when there was no control to take it.
        item.ApplyRange();
        if (!item.mbEnabled)
            item.Disable();
        // A member's control went into the row's sizer, so only a sizer made for this item is
        // added to the form.
        if (own != nullptr)
            sizer->Add(own, 0, item.GetSizerFlagV(), kBorder);
    }

    // Without a row in the low two bits no button is built at all: 4 alone asks for Help, but 4 &
    // 3 is 0 and the block is skipped.
    if ((mDefaultButtonType & 3) != 0)
        BuildDefaultButtons(sizer, window);

    // Only a form of type 1 takes the focus when it is built. If no item is a tab stop, the first
    // one is tried.
    if (mFormType == 1 && !mVCPointer.empty()) {
        int index = SearchNextTabstop(-1, 1);
        if (index == -1 || mVCPointer.size() == 1)
            index = 0;
        if (wxWindow* control = FocusWindow(mVCPointer[static_cast<size_t>(index)]))
            control->SetFocus();
    }

    // The spacer sets the form's minimum width; it adds no height.
    mpCPaddingItem = sizer->Add(mPaddingWidth, 0, 0, 0);
    FitToBestWidth(window);

    // Comes last because it reorders existing controls.
    AdjustTabNavigationOrder();
}

void MultiNumericalInputsBase_cls::SetPaddingWidth(int width)
{
    // Owners set the width while they declare the items, before the layout
    // has made the spacer; a rebuilt form keeps the width last set.
    mPaddingWidth = width;
    if (mpCPaddingItem == nullptr)
        return;
    mpCPaddingItem->SetMinSize(width, 0);
    if (mpCFormWindow != nullptr)
        mpCFormWindow->Fit();
}

// The low two bits pick the row, while bits 4 and 8 add Help and Advanced before it. For example,
// 14 is 8 + 4 + 2: Help, Advanced, a stretching gap, then Cancel and OK. Row 3 differs from row 2
// only in putting OK before Cancel.
void MultiNumericalInputsBase_cls::BuildDefaultButtons(wxBoxSizer* sizer, wxWindow* window)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto make = [window](int id, const wxString& label, const wxSize& size = wxDefaultSize) {
        return new wxButtonEX(window, id, label, wxDefaultPosition, size, 0, wxDefaultValidator,
                              "button");
    };
    if (mDefaultButtonType & 4) {
        mpCButtonHelp = make(wxID_ANY, "Help");
        row->Add(mpCButtonHelp, 0, wxEXPAND);
    }
    if (mDefaultButtonType & 8) {
        mpCButtonAdvanced = make(wxID_ANY, "Advanced");
        row->Add(mpCButtonAdvanced, 0, wxEXPAND);
    }
    switch (mDefaultButtonType & 3) {
    case 1:
        mpCButtonAssign = make(wxID_ANY, " Assign");
        row->Add(mpCButtonAssign, 1, wxEXPAND);
        mpCButtonUpdate = make(wxID_ANY, "Update");
        row->Add(mpCButtonUpdate, 1, wxEXPAND);
        // Hide shares wxID_CANCEL with the Cancel button, so the same handler closes the form in
        // either row.
        if (mbHideButton) {
            mpCButtonCancel = make(wxID_CANCEL, "Hide", wxSize(40, -1));
            row->Add(mpCButtonCancel, 0, wxEXPAND);
        }
        break;
    case 2:
        row->AddStretchSpacer(1);
        mpCButtonCancel = make(wxID_CANCEL, "Cancel");
        row->Add(mpCButtonCancel, 0, wxEXPAND);
        mpCButtonOK = make(wxID_OK, "OK");
        row->Add(mpCButtonOK, 0, wxEXPAND);
        break;
    case 3:
        row->AddStretchSpacer(1);
        mpCButtonOK = make(wxID_OK, "OK");
        row->Add(mpCButtonOK, 0, wxEXPAND);
        mpCButtonCancel = make(wxID_CANCEL, "Cancel");
        row->Add(mpCButtonCancel, 0, wxEXPAND);
        break;
    default:
        break;
    }
    sizer->Add(row, 0, wxEXPAND, 0);
}

void MultiNumericalInputsBase_cls::AdjustTabNavigationOrder()
{
    // Moves each matching control behind the one before it, in declaration order. Items without a
    // window are passed over and do not break the chain.
    auto chain = [this](bool (*member)(int)) {
        wxWindow* previous = nullptr;
        for (GeneralPointer_cls& item : mVCPointer) {
            if (!member(item.mType))
                continue;
            wxWindow* control = item.GetPCtrlWindow();
            if (control == nullptr)
                continue;
            if (previous != nullptr)
                control->MoveAfterInTabOrder(previous);
            previous = control;
        }
    };
    // Inputs and buttons form one chain and sliders another, so Tab goes from field to field. With
    // field A, slider S and field B, moving B behind A gives A, B, S.
    chain([](int t) { return t == 1 || t == 2 || t == 3 || t == 5 || t == 6 || t == 11 || t == 20; });
    chain([](int t) { return IsSliderType(t); });
}

// The step must be 1 or -1: only then is the walk sure to come back to its start and end there. A
// form with a single item answers 0 whether or not that item is a tab stop.
int MultiNumericalInputsBase_cls::SearchNextTabstop(int start, int step) const
{
    const int n = static_cast<int>(mVCPointer.size());
    if (n == 0)
        return -1;
    if (n == 1)
        return 0;
    // A start of -1 asks for the first tab stop from the top, whatever the step; -1 comes back
    // when there is none.
    if (start == -1) {
        for (int i = 0; i < n; ++i)
            if (mVCPointer[static_cast<size_t>(i)].IsTabstop())
                return i;
        return -1;
    }
    int i = start;
    for (;;) {
        // Wraps at both ends: with 5 items, 4 + 1 becomes 0 and 0 - 1 becomes 4. Getting back to
        // the start means no other item qualifies.
        i += step;
        if (i >= n)
            i = 0;
        if (i < 0)
            i = n - 1;
        if (i == start)
            return start;
        if (mVCPointer[static_cast<size_t>(i)].IsTabstop())
            return i;
    }
}

// Links the forms so that the focus can pass from the last tab stop of one to the first of the
// next, and backwards. It needs the controls, so it must be called after the forms are laid out;
// null forms are skipped.
void MultiNumericalInputsBase_cls::SetTabRing(const std::vector<MultiNumericalInputsBase_cls*>& forms)
{
    struct Ends {
        MultiNumericalInputsBase_cls* form;
        int first;
        int last;
    };
    std::vector<Ends> ring;
    for (MultiNumericalInputsBase_cls* form : forms) {
        if (form == nullptr)
            continue;
        const int n = static_cast<int>(form->mVCPointer.size());
        int first = form->SearchNextTabstop(-1, 1);
        int last = -1;
        // Matches SearchNextTabstop, which returns 0 for a single item: that item is both ends of
        // its form.
        if (n == 1) {
            last = 0;
        } else {
            for (int i = n - 1; i >= 0; --i) {
                if (form->mVCPointer[static_cast<size_t>(i)].IsTabstop()) {
                    last = i;
                    break;
                }
            }
        }
        // A form without a tab stop is left out, and its neighbours are linked directly.
        if (first == -1 || last == -1)
            continue;
        ring.push_back({form, first, last});
    }
    const size_t m = ring.size();
    for (size_t i = 0; i < m; ++i) {
        GeneralPointer_cls& lastItem = ring[i].form->Item(ring[i].last);
        GeneralPointer_cls& firstItem = ring[i].form->Item(ring[i].first);
        // The candidates go in by distance, nearest form first and the own form last, since k = m
        // leads back to i. With 3 forms, form 0 lists 1, 2, 0.
        for (size_t k = 1; k <= m; ++k) {
            Ends& next = ring[(i + k) % m];
            if (wxWindow* w = FocusWindow(next.form->Item(next.first)))
                lastItem.PushBackNextWindow(w);
        }
        for (size_t k = 1; k <= m; ++k) {
            // Adding m before subtracting keeps the unsigned index from dropping below zero: for i
            // = 0, k = 1 and m = 3 this is form 2.
            Ends& prev = ring[(i + m - k) % m];
            if (wxWindow* w = FocusWindow(prev.form->Item(prev.last)))
                firstItem.PushBackPrevWindow(w);
        }
    }
}

// ---------------------------------------------------------------------------
// Values

void MultiNumericalInputsBase_cls::UpdateValues(int index, int skipId, bool force)
{
    if (mVCPointer.empty()) {
        mbDirty = false;
        return;
    }
    if (index == kAll) {
        for (GeneralPointer_cls& item : mVCPointer) {
            // OnScrollBase passes the id of the slider just moved, so that the control the user
            // worked with is not written again.
            if (item.mCtrlId == skipId)
                continue;
            item.UpdateLabel();
            item.UpdateValue(force);
        }
        mbDirty = false;
        return;
    }
    GeneralPointer_cls& item = Item(index);
    if (item.mCtrlId == skipId) {
        mbDirty = false;
        return;
    }
    // mbDirty stays as it is after refreshing one item, because other items may hold edits.
    item.UpdateLabel();
    item.UpdateValue(force);
}

void MultiNumericalInputsBase_cls::UpdateFromText(int index)
{
    if (mVCPointer.empty()) {
        mbDirty = false;
        return;
    }
    if (index == kAll) {
        // OnOK relies on this pass before it assigns, so that text still being typed is included.
        for (GeneralPointer_cls& item : mVCPointer)
            item.UpdateFromText();
        mbDirty = false;
        return;
    }
    Item(index).UpdateFromText();
}

void MultiNumericalInputsBase_cls::CacheOriginalVaues(int index)
{
    // Has to be called before Assign, while the variable still holds the old value. There is one
    // slot per kind of value, so what is cached lasts only until the next such item is assigned.
    GeneralPointer_cls& item = Item(index);
    if (item.mpVariable == nullptr)
        return;
    switch (item.mType) {
    case 1: case 5: case 6: case 7: case 11: case 12:
        mPrevInt = item.GetValueInt();
        break;
    case 2: case 8:
        mPrevFloat = item.GetValueFloat();
        break;
    case 4:
        // The check box has written its new state already.
        mbPrevBool = !item.GetValueBool();
        break;
    case 13:
        mStrPrev = item.GetValueWXStr();
        break;
    default:
        break;
    }
}

void MultiNumericalInputsBase_cls::AssignBase(int index)
{
    // The order matters: the old value is cached, the item assigned, and kind-8 hooks run only if
    // Assign reports true, so a hook finds both old and new value. Hooks get the address of a copy
    // of the index, valid during the call, and writing to it cannot disturb the loop.
    auto assignOne = [this](int i) {
        if (Item(i).mpVariable == nullptr)
            return;
        CacheOriginalVaues(i);
        if (Item(i).Assign()) {
            int changed = i;
            RunHooks(8, &changed);
        }
    };
    if (index == kAll) {
        for (int i = 0; i <= GetLastVCIndex(); ++i)
            assignOne(i);
        // Kind-2 hooks run once per pass, even if no value changed. A null detail stands for the
        // whole form; a single assign passes its item instead.
        RunHooks(2, nullptr);
        mbDirty = false;
        return;
    }
    assignOne(index);
    RunHooks(2, &Item(index));
}

void MultiNumericalInputsBase_cls::AssignBaseById(int id)
{
    for (int i = 0; i <= GetLastVCIndex(); ++i) {
        // Items sharing the id are each assigned; an id that matches none does nothing.
        if (mVCPointer[static_cast<size_t>(i)].mCtrlId == id)
            AssignBase(i);
    }
}

bool MultiNumericalInputsBase_cls::CheckDirty()
{
    // The first pending edit settles the answer.
    for (GeneralPointer_cls& item : mVCPointer)
        if (item.IsDirty())
            return true;
    return false;
}

void MultiNumericalInputsBase_cls::SetFuncHook(void (*func)(void*, void*), int kind, int id,
                                               void* data)
{
    // Hooks run in the order they were registered, and one registered twice runs twice. The id
    // matters only for kind 6, where -1 stands for every button.
    structFuncPointerVoidVoid hook;
    hook.mpFunc = func;
    hook.mKind = kind;
    hook.mId = id;
    hook.mpData = data;
    mVHook.push_back(hook);
}

void MultiNumericalInputsBase_cls::RunHooks(int kind, void* detail)
{
    // By index: a hook may register further hooks.
    for (size_t i = 0; i < mVHook.size(); ++i) {
        if (mVHook[i].mKind == kind && mVHook[i].mpFunc != nullptr)
            mVHook[i].mpFunc(mpHookForm, detail);
    }
}

void MultiNumericalInputsBase_cls::RunButtonHooks(int id, wxCommandEvent& event)
{
    for (size_t i = 0; i < mVHook.size(); ++i) {
        // A copy, since the hook may register another one and so move the contents of mVHook while
        // it runs.
        const structFuncPointerVoidVoid hook = mVHook[i];
        if (hook.mKind == 6 && (hook.mId == id || hook.mId == -1) && hook.mpFunc != nullptr)
            hook.mpFunc(mpHookForm, &event);
    }
}

void MultiNumericalInputsBase_cls::QueueSizeEvent(wxWindow* window)
{
    if (window == nullptr)
        return;
    // Carries the size the window already has, so nothing is resized; it only sets off the
    // window's size handler. The event is queued as a copy, so the local object may go out of
    // scope.
    wxSizeEvent size(window->GetSize(), window->GetId());
    size.SetEventObject(window);
    window->GetEventHandler()->AddPendingEvent(size);
}

// ---------------------------------------------------------------------------
// Shared event handling

void MultiNumericalInputsBase_cls::OnComboBoxBase(wxCommandEvent& event)
{
    bool changed = false;
    for (GeneralPointer_cls& item : mVCPointer) {
        if ((item.mType != 6 && item.mType != 17) || item.mCtrlId != event.GetId())
            continue;
        if (item.mpVariable == nullptr)
            continue;
        // Read before and after the assign to tell a real change from choosing the same entry
        // again. This path does not go through AssignBase, so kinds 2 and 8 do not run.
        const int before = item.GetValueInt();
        item.Assign();
        if (item.GetValueInt() != before)
            changed = true;
    }
    for (size_t i = 0; i < mVHook.size(); ++i) {
        const structFuncPointerVoidVoid hook = mVHook[i];
        if (hook.mpFunc == nullptr)
            continue;
        // Kind 0 hears of each combo event, kind 5 only of a changed variable. Choosing the
        // current entry again therefore runs kind 0 alone.
        if (hook.mKind == 0 || (hook.mKind == 5 && changed))
            hook.mpFunc(mpHookForm, &event);
    }
    event.Skip();
}

void MultiNumericalInputsBase_cls::OnScrollBase(wxScrollEvent& event)
{
    const int id = event.GetId();
    DualSlider_cls* dragEnded = nullptr;
    for (int i = 0; i <= GetLastVCIndex(); ++i) {
        const GeneralPointer_cls& item = mVCPointer[static_cast<size_t>(i)];
        if (!IsSliderType(item.mType) || item.mCtrlId != id)
            continue;
        // Assigning comes before the refresh below, which shows the new value in the other
        // widgets.
        AssignBase(i);
        if (item.mType == 16)
            dragEnded = dynamic_cast<DualSlider_cls*>(item.GetPCtrlWindow());
    }
    UpdateValues(kAll, id, false);
    mbDirty = false;
    // The end of a dual slider's drag: what its reports changed is one step.
    if (dragEnded != nullptr)
        dragEnded->SetThumbTracking(false);
    event.Skip();
}

void MultiNumericalInputsBase_cls::OnScrollThumbBase(wxScrollEvent& event)
{
    const int id = event.GetId();
    for (int i = 0; i <= GetLastVCIndex(); ++i) {
        if (!IsSliderType(mVCPointer[static_cast<size_t>(i)].mType) ||
            mVCPointer[static_cast<size_t>(i)].mCtrlId != id)
            continue;
        // A dual slider reports a drag as it goes (Shift held): the drag is
        // one undo step up to its end (a slider opens its own block).
        if (mVCPointer[static_cast<size_t>(i)].mType == 16)
            if (auto* dual = dynamic_cast<DualSlider_cls*>(mVCPointer[static_cast<size_t>(i)].GetPCtrlWindow()))
                dual->SetThumbTracking(true);
        AssignBase(i);
        // During a drag only widgets on the same variable are refreshed, such as the number field
        // beside its slider. Pending edits elsewhere are left alone until the scroll ends.
        void* variable = mVCPointer[static_cast<size_t>(i)].mpVariable;
        for (int k = 0; k <= GetLastVCIndex(); ++k) {
            GeneralPointer_cls& other = mVCPointer[static_cast<size_t>(k)];
            if (k == i || variable == nullptr || other.mpVariable != variable)
                continue;
            other.UpdateLabel();
            other.UpdateValue(false);
        }
    }
    event.Skip();
}

// ---------------------------------------------------------------------------
// Visibility

void MultiNumericalInputsBase_cls::ShowItem(unsigned index, bool show)
{
    GeneralPointer_cls& item = Item(static_cast<int>(index));
    item.Show(show);
    if (item.mType == 60) {
        // A row takes its members along, so callers need to name only the row.
        for (GeneralPointer_cls& member : mVCPointer)
            if (member.mbInRow && member.mRowIndex == static_cast<int>(index))
                member.Show(show);
    }
    if (mpCFormWindow != nullptr)
        mpCFormWindow->Layout();
}

void MultiNumericalInputsBase_cls::HideItem(unsigned index)
{
    Item(static_cast<int>(index)).Hide();
    if (mpCFormWindow != nullptr)
        mpCFormWindow->Layout();
}

void MultiNumericalInputsBase_cls::TogglePanelOpenStatus(unsigned first)
{
    mbOpen = !mbOpen;
    for (size_t i = first; i < mVCPointer.size(); ++i) {
        // With first = 3 and a row at 3 holding 4 and 5, ShowItem(3) covers all three and the
        // members are skipped. A member whose row lies before first is handled by itself, as that
        // row is not touched.
        if (mVCPointer[i].mbInRow && mVCPointer[i].mRowIndex >= static_cast<int>(first))
            continue; // shown or hidden with its row
        ShowItem(static_cast<unsigned>(i), mbOpen);
    }
}

void MultiNumericalInputsBase_cls::ColoringItem(int index, const wxColour& colour)
{
    auto paint = [&colour](GeneralPointer_cls& item) {
        if (wxWindow* control = item.GetPCtrlWindow()) {
            control->SetBackgroundColour(colour);
            control->Refresh();
        }
    };
    // Here -1 means all items, not the last one as in ResolveIndex.
    if (index == -1) {
        for (GeneralPointer_cls& item : mVCPointer)
            paint(item);
        return;
    }
    paint(Item(index));
}
