// The rules of the level-of-detail box tree: octree or nested grid, the
// depth limits and the split criterion, the nested child's box, which slots'
// files are tested, and the alias rule that lets rendering read other data
// files than the preview (a high-resolution copy on another disk, say).
// One set in the program; its lines are part of the project.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include <wx/string.h>

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "widgets/clsDialogControl.h"

class DF3SeqCtrl_cls;
class TreeBoxRuleGUI_cls;
class wxWindow;

class TreeBoxRule_cls : public DialogControl_cls {
public:
    enum { TREE_OCTREE = 0, TREE_NESTED = 1 };
    enum { FOCUS_CAMERA = 0, FOCUS_STEREO = 1, FOCUS_ANCHOR = 2 };
    // The smallest nest scale taken: its inverse, which a scene writes,
    // is still a number.
    static constexpr float kNestScaleMin = std::numeric_limits<float>::min();

    // parent null: no dialog (components under test).
    explicit TreeBoxRule_cls(wxWindow* parent);
    ~TreeBoxRule_cls() override;

    void InitGUI(wxWindow* parent) override;
    void UpdateItems(bool force) override;

    // Every item's line in list order, then the "TreeBoxDataSlot=" line.
    wxString SerializeConf();
    // Offers the line to every item and to "TreeBoxDataSlot=". A nest scale
    // of zero or less is refused: the old value stays.
    bool ReadStrLine(const std::wstring& line);

    // The active slot's current file with the alias rule's first
    // replacement, for display.
    wxString GetConvertedStrWX() const;
    // The current files of slots 0 to 3, then their next files, every
    // occurrence of the alias text replaced when the rule is on.
    std::vector<wxString> GetConvertedStrVector() const;
    // Plain forms of both conversions.
    static wxString ConvertFirst(const wxString& path, bool use, const wxString& from, const wxString& to);
    static wxString ConvertAll(const wxString& path, bool use, const wxString& from, const wxString& to);
    // The data file of slot's current frame, or of the frame after it;
    // empty when there is none.
    static wxString GetSlotFilePath(DF3SeqCtrl_cls* slots, int slot, bool next);

    // The nested child's box in the parent's unit box [0, 1].
    void GetChildNestPos(float* min, float* max) const;
    // Scale and offset that take the parent's unit box to the child's.
    void GetCoordinateInChild(float* scale, float* offset) const;

    unsigned int GetTreeType() const { return mCTreeType.mValue; }
    // Values above 2 name no point: they mean the camera position.
    unsigned int GetFocusType() const { return mCFocusType.mValue > 2 ? 0u : mCFocusType.mValue; }
    bool IsUseAlias() const { return mCAliasUse.mValue == 1; }
    // A refused scale (zero or less) never reaches the tree.
    bool SetNestScale(float scale);

    static TreeBoxRule_cls* mspCThis;
    // The slots whose data files the tree tests, shared by the program.
    static ConfItemSTR_cls msCStrDataSlot;

    TreeBoxRuleGUI_cls* mpCGUI = nullptr;
    ConfItemList_cls mCConfItemList;
    ConfItemUINT_cls mCTreeType;
    ConfItemFLOAT_cls mCNestScale;
    ConfItemFLOATARRAY_cls mCNestOffset;
    ConfItemFLOAT_cls mCNestRoundCurve;
    ConfItemUINT_cls mCFocusType;
    ConfItemUINT_cls mCAliasUse;
    ConfItemSTR_cls mCAliasFrom;
    ConfItemSTR_cls mCAliasTo;
    ConfItemBOOL_cls mCScanFile;
    ConfItemINT_cls mCDepthMax;
    ConfItemINT_cls mCDepthMin;
    ConfItemDOUBLE_cls mCCritScale;
    ConfItemUINT_cls mCVolumeQuality;
    ConfItemDOUBLE_cls mCDepthParam[5];

private:
    void SetToDefault();
    wxWindow* mpParent;
};
