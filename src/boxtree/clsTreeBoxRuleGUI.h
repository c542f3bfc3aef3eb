// The "Tree Configure" dialog of the box-tree rules: the alias rule on top,
// the tree settings below; each form shows only what applies to the chosen
// alias use and tree type.
#pragma once

#include <wx/sizer.h>
#include <wx/string.h>

#include "widgets/clsDialogEXKey.h"

class MultiNumericalInputsPanel_cls;
class TreeBoxRule_cls;

class TreeBoxRuleGUI_cls : public wxDialogEXKey {
public:
    enum { ID_CLOSE = 5101 };

    TreeBoxRuleGUI_cls(TreeBoxRule_cls* rules, wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~TreeBoxRuleGUI_cls() override;

    void UpdateForms(bool force);
    // Shows the items that apply, refreshes the display strings, refits.
    void HideAndShowAll();
    void UpdateDisplayStrings();

    static MultiNumericalInputsPanel_cls* mpCMNumRuleA;
    static MultiNumericalInputsPanel_cls* mpCMNumRuleB;

    // The active data path and its alias-converted form.
    wxString mStrPath;
    wxString mStrConverted;

    // Item indexes the show rules address.
    int mAliasIndex = -1;
    int mFromIndex = -1, mToIndex = -1, mPathIndex = -1, mConvertedIndex = -1;
    int mTypeIndex = -1, mFocusIndex = -1, mNestScaleIndex = -1, mNestOffsetRow = -1, mRoundRow = -1,
        mCritRow = -1;

private:
    void BuildAliasForm(wxBoxSizer* sizer);
    void BuildTreeForm(wxBoxSizer* sizer);
    static TreeBoxRuleGUI_cls* FromForm(void* form);
    static void FuncHookChoice(void* form, void* detail);
    static void FuncHookAssignA(void* form, void* detail);
    static void FuncHookAssignB(void* form, void* detail);
    // A value of the lower form changed (typed, ticked or slid).
    static void FuncHookChangedB(void* form, void* detail);
    // Has the main window's views draw anew at its next turn.
    void AskViewsToDraw();
    // The scale in force becomes the one a refused scale falls back to.
    void NoteNestScaleInForce();
    void OnButtonClose(wxCommandEvent& event);

    TreeBoxRule_cls* mpCRules;
    // The nest scale last accepted; a value of zero or less goes back to it.
    float mAcceptedNestScale;
};
