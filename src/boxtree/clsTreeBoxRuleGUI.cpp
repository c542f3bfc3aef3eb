/*
 * Shows the tree settings in two stacked forms whose fields point straight at the rule set's
 * values, so an edit needs no copy step. The form hooks are static and find their dialog through
 * the form's parent; they show or hide rows, renew the displayed paths, check the nest scale or
 * ask the views to draw. Item indices kept while the forms are built drive the showing and hiding,
 * so both forms must exist before HideAndShowAll runs. The last usable nest scale is remembered as
 * the value to fall back to.
 */
#include "boxtree/clsTreeBoxRuleGUI.h"

#include <algorithm>

#include <wx/textctrl.h>

#include "boxtree/clsBoxtreeSeam.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetCommon.h"

// Static, so the class serves one dialog at a time. Both are null before the forms are built and
// after the dialog is gone, which is why the update functions test them.
MultiNumericalInputsPanel_cls* TreeBoxRuleGUI_cls::mpCMNumRuleA = nullptr;
MultiNumericalInputsPanel_cls* TreeBoxRuleGUI_cls::mpCMNumRuleB = nullptr;

namespace {

constexpr int kItemWidth = 140;

} // namespace

TreeBoxRuleGUI_cls::TreeBoxRuleGUI_cls(TreeBoxRule_cls* rules, wxWindow* parent, const wxPoint& pos,
                                       const wxSize& size)
    : wxDialogEXKey(parent, -1, _("Tree Configure"), pos, size, wxT("wxART_CAMERA"),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxT("dialogBox")),
      mpCRules(rules), mAcceptedNestScale(rules->mCNestScale.mValue)
{
    SetCloseButtonID(ID_CLOSE);
    Bind(wxEVT_BUTTON, &TreeBoxRuleGUI_cls::OnButtonClose, this, ID_CLOSE);
    // Fills the two path strings before fields are bound to them. The upper form does not exist
    // yet, so the call refreshes nothing on the screen.
    UpdateDisplayStrings();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    BuildAliasForm(sizer);
    BuildTreeForm(sizer);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    // Read after SetSizeHints, which has fitted the window to its contents. Both forms get the
    // largest of the three widths: 392, 300 and 350 would make both 392.
    const int width = std::max({GetClientSize().GetWidth() - 8, mpCMNumRuleA->GetPaddingWidth(0),
                                mpCMNumRuleB->GetPaddingWidth(0)});
    mpCMNumRuleA->SetPaddingWidth(width);
    mpCMNumRuleB->SetPaddingWidth(width);
    // Comes last, as it needs the item indices of both forms and resizes the finished dialog.
    HideAndShowAll();
}

TreeBoxRuleGUI_cls::~TreeBoxRuleGUI_cls()
{
    // The forms are child windows and go with the dialog, so the shared pointers must not outlive
    // it.
    mpCMNumRuleA = nullptr;
    mpCMNumRuleB = nullptr;
    // The toolkit may destroy the dialog before the rule set goes. Clearing the owner's pointer
    // then keeps its destructor from deleting the dialog a second time.
    if (mpCRules->mpCGUI == this) {
        mpCRules->mpCGUI = nullptr;
        mpCRules->SetPDialog(nullptr);
    }
}

void TreeBoxRuleGUI_cls::BuildAliasForm(wxBoxSizer* sizer)
{
    TreeBoxRule_cls& r = *mpCRules;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNumRuleA, this, 1);
    form->mControlWidth = kItemWidth;
    wxString alias[] = {_("Not use alias"), _("Use alias file")};
    // The list position is the stored value: 0 is no alias, and 1 is what IsUseAlias tests for.
    mAliasIndex = form->CombinePointerList(&r.mCAliasUse.mValue, 2, alias, _("Alias"));
    mFromIndex = form->CombinePointer(13, &r.mCAliasFrom.mStrValue, _("replace from"));
    mToIndex = form->CombinePointer(13, &r.mCAliasTo.mStrValue, _("replace to"));
    // This field and the converted path below show strings held by the dialog, not settings;
    // UpdateDisplayStrings rewrites them.
    mPathIndex = form->CombinePointer(13, &mStrPath, wxString());
    form->AlignRight(mPathIndex);
    mConvertedIndex = form->CombinePointer(13, &mStrConverted, wxString());
    form->AlignRight(mConvertedIndex);
    // The four texts are parts of data paths, or paths: a blank belongs to
    // them.
    for (int i : {mFromIndex, mToIndex, mPathIndex, mConvertedIndex})
        form->DisableHookSpace(i);
    form->FinishSetting(sizer, true);
    if (wxWindow* list = form->GetPCwxWindow(mAliasIndex))
        list->SetToolTip(_("Use other files in rendering then previewing,\nusing following rule."));
    // Both paths are derived, so typed text would be lost at the next update. A read-only text
    // control still lets the path be selected and copied, which a disabled one may not.
    for (int i : {mPathIndex, mConvertedIndex}) {
        if (auto* text = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(i)))
            text->SetEditable(false);
    }
    form->SetFuncHook(FuncHookChoice, 5, -1, nullptr);
    form->SetFuncHook(FuncHookAssignA, 2, -1, nullptr);
}

void TreeBoxRuleGUI_cls::BuildTreeForm(wxBoxSizer* sizer)
{
    TreeBoxRule_cls& r = *mpCRules;
    // The two "Use Tree" fields edit the root block itself, so their values are not among the
    // items the rule set writes.
    DrawingBlock_cls& root = DrawingBlock_cls::msCRootBlock;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNumRuleB, this, 1);
    form->mControlWidth = kItemWidth;
    // The order of the entries must follow the TREE_ and FOCUS_ enums, since the chosen position
    // is stored as the value.
    wxString types[] = {_("Octo Tree"), _("Nested Grid")};
    wxString focus[] = {_("Camera Position"), _("Stereo Focus"), _("Anchor Pos")};
    wxString quality[] = {_("Constant for world coordinate"), _("deminish factor 1.75"), _("deminish factor 1.5"),
                          _("deminish factor 1.25"), _("Constant for nesting box")};
    mTypeIndex = form->CombinePointerList(&r.mCTreeType.mValue, 2, types, _("Tree Type"));
    // The count says how many of the following fields share this row. Adding a field to such a row
    // means raising its count too.
    form->CombinePointerSizer(2, _("Min / Max "));
    form->CombinePointer(1, &r.mCDepthMin.mValue, wxString());
    form->CombinePointer(1, &r.mCDepthMax.mValue, wxString());
    mFocusIndex = form->CombinePointerList(&r.mCFocusType.mValue, 3, focus, _("Tree Focus"));
    mNestScaleIndex = form->CombinePointer(2, &r.mCNestScale.mValue, _("Nest Scale"));
    mNestOffsetRow = form->CombinePointerSizer(3, _("Nest Offset"));
    for (float& v : r.mCNestOffset.mAValue)
        form->CombinePointer(2, &v, wxString());
    mRoundRow = form->SetInputAndSlider(2, &r.mCNestRoundCurve.mValue, _("rounded corner"), -2, -2);
    form->SetRange(0, 49, -2, 100);
    // A double slider keeps its narrow frame when given a width; without one
    // it takes the row's free room, so that its track can be used.
    mCritRow = form->SetInputAndSlider(3, &r.mCCritScale.mValue, _("Critical Factor"), -1, kItemWidth);
    form->SetRange(0, 60, -2, 20);
    form->CombinePointerSizer(2, _("Use Tree"));
    form->CombinePointer(4, &root.mbUse8Tree, _("Main Box"));
    form->CombinePointer(4, &root.mbUse8TreeForCopy, _("Copied Boxes"));
    form->CombinePointerSizer(2, _("Scan Files"));
    form->CombinePointer(4, &r.mCScanFile.mValue, _("Real Time"));
    form->CombinePointer(10, nullptr, wxString());
    // The split value lives outside the rule set and is reached through a function pointer that
    // may be unset. The row is asked for either way, with a null value in that case.
    float* splitBox =
        BoxtreeSeam_cls::mspFnSplitBoxValue != nullptr ? BoxtreeSeam_cls::mspFnSplitBoxValue() : nullptr;
    form->SetInputAndSlider(2, splitBox, _("Split Box"), -2, -2);
    form->SetRange(-60, -20, -2, 10);
    // Bound to the static string, so an edit here changes the slots for the whole program.
    form->CombinePointer(13, &TreeBoxRule_cls::msCStrDataSlot.mStrValue, _("Data Slot with Tree"));
    form->CombinePointerList(&r.mCVolumeQuality.mValue, 5, quality, _("Volume Quality"));
    form->FinishSetting(sizer, true);
    form->SetFuncHook(FuncHookChoice, 5, -1, nullptr);
    form->SetFuncHook(FuncHookAssignB, 2, -1, nullptr);
    form->SetFuncHook(FuncHookChangedB, 8, -1, nullptr);
}

void TreeBoxRuleGUI_cls::UpdateForms(bool force)
{
    // Runs before the forms are refreshed, so that a scale set from outside the dialog becomes the
    // one a later refused entry falls back to.
    NoteNestScaleInForce();
    UpdateDisplayStrings();
    if (mpCMNumRuleA != nullptr)
        mpCMNumRuleA->UpdateValuesAll(force);
    if (mpCMNumRuleB != nullptr)
        mpCMNumRuleB->UpdateValuesAll(force);
}

void TreeBoxRuleGUI_cls::UpdateDisplayStrings()
{
    DF3SeqCtrl_cls* slots = DF3SeqCtrl_cls::mspCThis;
    const wxString path = slots != nullptr ? slots->GetPDF3Active()->GetFilePathWXStr() : wxString();
    const wxString converted = mpCRules->GetConvertedStrWX();
    // Must be worked out before the two assignments below, after which the old and new texts are
    // equal.
    const bool changed = path != mStrPath || converted != mStrConverted;
    mStrPath = path;
    mStrConverted = converted;
    // The dialog on the screen follows the active file as it changes: data
    // opened or appended, another slot or frame.
    if (changed && mpCMNumRuleA != nullptr)
        mpCMNumRuleA->UpdateValuesAll(false);
}

void TreeBoxRuleGUI_cls::HideAndShowAll()
{
    const bool alias = mpCRules->mCAliasUse.mValue == 1;
    for (int i : {mFromIndex, mToIndex, mPathIndex, mConvertedIndex})
        mpCMNumRuleA->ShowItem(static_cast<unsigned>(i), alias);
    // An octree uses the focus and the critical factor, a nested grid the scale, offset and
    // rounded corner. Rows in neither list, such as the depth limits, stay visible for both.
    const bool nested = mpCRules->GetTreeType() == TreeBoxRule_cls::TREE_NESTED;
    for (int i : {mFocusIndex, mCritRow})
        mpCMNumRuleB->ShowItem(static_cast<unsigned>(i), !nested);
    for (int i : {mNestScaleIndex, mNestOffsetRow, mRoundRow})
        mpCMNumRuleB->ShowItem(static_cast<unsigned>(i), nested);
    NoteNestScaleInForce();
    UpdateDisplayStrings();
    // UpdateDisplayStrings refreshes the form only when a path has changed; this call also covers
    // rows just shown again with the same texts.
    mpCMNumRuleA->UpdateValuesAll(false);
    // Follows the showing and hiding, because the visible rows decide how much room the dialog
    // needs.
    ResizeDialog();
}

TreeBoxRuleGUI_cls* TreeBoxRuleGUI_cls::FromForm(void* form)
{
    auto* panel = static_cast<MultiNumericalInputsPanel_cls*>(form);
    // The form must be a direct child of the dialog. With any other parent, or a null form, the
    // result is null and the hooks do nothing.
    return panel != nullptr ? dynamic_cast<TreeBoxRuleGUI_cls*>(panel->GetParent()) : nullptr;
}

void TreeBoxRuleGUI_cls::AskViewsToDraw()
{
    // The views keep nothing of the tree settings that would tell them
    // their kept picture is out of date: they are told to draw anew.
    if (wxWindow* main = GetParent())
        WidgetCommon_cls::SendMenuEvent(main, WidgetCommon_cls::kIdRefresh);
}

void TreeBoxRuleGUI_cls::FuncHookChoice(void* form, void* /*detail*/)
{
    TreeBoxRuleGUI_cls* self = FromForm(form);
    if (self == nullptr)
        return;
    // Runs for a choice in either form, as the alias choice and the tree type each decide which
    // rows are visible.
    self->HideAndShowAll();
    // The tree type (and the rest of the lower form) changes what the
    // views draw; the alias only changes the files the renderer reads.
    if (form == mpCMNumRuleB)
        self->AskViewsToDraw();
}

void TreeBoxRuleGUI_cls::FuncHookChangedB(void* form, void* /*detail*/)
{
    if (TreeBoxRuleGUI_cls* self = FromForm(form))
        self->AskViewsToDraw();
}

void TreeBoxRuleGUI_cls::FuncHookAssignA(void* form, void* /*detail*/)
{
    if (TreeBoxRuleGUI_cls* self = FromForm(form)) {
        // A new alias text changes the converted path, so the string is worked out again before
        // the form is refreshed.
        self->UpdateDisplayStrings();
        self->mpCMNumRuleA->UpdateValuesAll(false);
    }
}

// The comparison is false for NaN as well as for zero and below, so such a value never replaces
// the remembered scale.
void TreeBoxRuleGUI_cls::NoteNestScaleInForce()
{
    // A project read, an import or an undo set the scale: a refused one
    // falls back to it.
    if (mpCRules->mCNestScale.mValue > 0.0f)
        mAcceptedNestScale = mpCRules->mCNestScale.mValue;
}

void TreeBoxRuleGUI_cls::FuncHookAssignB(void* form, void* /*detail*/)
{
    TreeBoxRuleGUI_cls* self = FromForm(form);
    if (self == nullptr)
        return;
    // A nest scale of zero or less would collapse the nested boxes; one
    // whose inverse is no number cannot be written in a scene.
    float& scale = self->mpCRules->mCNestScale.mValue;
    // The negation catches NaN too. If 0.5 was accepted last and 0 is entered, the setting goes
    // back to 0.5.
    if (!(scale >= TreeBoxRule_cls::kNestScaleMin)) {
        // The name is a reference, so this restores the rule set's own value. The forced update
        // then replaces the refused entry in the field.
        scale = self->mAcceptedNestScale;
        self->mpCMNumRuleB->UpdateValuesAll(true);
    }
    // Reached with a usable scale on both paths: the one just entered, or the old one put back.
    self->mAcceptedNestScale = scale;
}

void TreeBoxRuleGUI_cls::OnButtonClose(wxCommandEvent& /*event*/)
{
    // Goes through the rule set, which calls UpdateForms on this dialog, so the fields match the
    // settings before it closes.
    mpCRules->UpdateItems(false);
    CloseEXKey(ID_CLOSE);
}
