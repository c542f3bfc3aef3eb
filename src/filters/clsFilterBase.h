// The items of a data slot's filter chain: voxel filters, measuring filters,
// scene objects and scene primitives.
//
// Every item is a FilterBase_cls. It owns its settings (a FilterData_cls: the
// values the user edits and the text block that stores them in a project)
// and its panel (a FilterGUI_cls: its form in the slot's column of filter
// panels). Nineteen kinds exist; the kind is the item's type id, the index
// in the block-tag table below.
//
// An item class follows one pattern:
//   - `<Stem>Data_cls` registers its configuration items after the two
//     common ones ("FilterValid=", "FilterName="), in line order, and
//     re-registers them (empty defaults) in ReDefineList;
//     MakeFilterInstanceAndAddToList builds `<Stem>_cls` (chain, this) and
//     returns chain->AddToList (index, item).
//   - `<Stem>_cls` (chain, source settings or null) copies the source's
//     values, sets mbDataFilter when it rewrites voxels, calls
//     ConstructorCommon (chain, translated label, type id) and creates its
//     `<Stem>GUI_cls` panel object.
//   - The type is made known to the chain through FilterRegistry_cls
//     (reading a block, settings for the add command).
#pragma once

#include <atomic>
#include <istream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "base/clsDrawingGates.h"

class DF3SeqCtrl_cls;
class DF3SeqGUI_cls;
class FilterCtrl_cls;
class FilterGUI_cls;
class FilterPanels_cls;
class GeneralPointer_cls;
class MultiNumericalInputs_cls;
class MultiNumericalInputsPanel_cls;
class PositionAndDirection_cls;
class PovRay_cls;
class Preference_cls;
class TreeBoxRule_cls;
class wxBoxSizer;
class wxWindow;

// Type ids of the chain items (the index in FilterData_cls::msDataBlockTagStr).
enum FilterType_enm : int {
    kFilterIsosurface = 0,
    kFilterFog = 1,
    kFilterBoxCopy = 2,
    kFilterClipBox = 3,
    kFilterVolume = 4,
    kFilterBlurGauss = 5,
    kFilterLevelAndGamma = 6,
    kFilterInvDiffuse = 7,
    kFilterFixPosition = 8,
    kFilterDataRotate = 9,
    kFilterLayerColorCurve = 10,
    kFilterCrossSection = 11,
    kFilterPovObject = 12,
    kFilterCenterOfMass = 13,
    kFilterPovDiffObject = 14,
    kFilterMorphOpenClose = 15,
    kFilterThreeView = 16,
    kFilterStreamLine = 17,
    kFilterVelocityField = 18,
    kFilterTypeCount = 19
};

// The persistent settings of one item.
class FilterData_cls {
public:
    FilterData_cls();
    // A copy takes the values; its list is rebuilt from its own items before
    // it is next written or read (the list must never point into the source).
    FilterData_cls(const FilterData_cls& other);
    FilterData_cls& operator=(const FilterData_cls& other);
    virtual ~FilterData_cls() = default;

    // Re-registers every item of the object, in line order (each class calls
    // ReDefineListBase first).
    virtual void ReDefineList() = 0;
    // Text written after the key lines; ends with its own line feed.
    virtual wxString SerializeConfPolymorph() { return wxString(); }
    // Builds an item of this settings' class from a copy of these settings and
    // inserts it at index (-1: at the end). Returns AddToList's result.
    virtual int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) = 0;
    // Offers one block line to the extra part.
    virtual void ReadStrLinePolymorph(std::wistream& in, const std::wstring& line)
    {
        (void)in;
        (void)line;
    }

    void ReDefineListBase();
    // The item's block: tag line, key lines ("FilterValid=" first, no
    // "FilterName=" line), the extra text, "--END".
    wxString SerializeConf(int type);
    // Offers the line to every item, then to the extra part.
    void ReadStrLine(std::wistream& in, const std::wstring& line);
    // Reads lines up to and including the block's end line (a line that is
    // "--END"; a trailing carriage return is ignored) or the end of the
    // stream, offering each one to ReadStrLine.
    void ReadDataBlockLines(std::wistream& in);
    // The line of each item, in line order.
    std::vector<wxString> SerializeEachItem();
    // Reads each line into the item at that place of the line order.
    void ReadItemLines(const std::vector<std::pair<size_t, wxString>>& lines);

    wxString GetName() const { return mCName.mStrValue; }
    bool IsValid() const { return mCValid.mValue; }

    // Block tags by type id: "--Isosurface" .. "--PovVelocityField".
    static const wxString msDataBlockTagStr[kFilterTypeCount];
    // Untranslated labels by type id ("Isosurface", "Fog", "Box Copy", ...).
    static const wxString msLabelStr[kFilterTypeCount];
    static constexpr const wchar_t* kEndTag = L"--END";
    // Whether a file line is that marker alone (blanks around it and a
    // trailing "\r" ignored).
    static bool IsMarkerLine(const std::wstring& line, const wxString& marker);
    // Whether a file line ends a block: "--END" alone, or followed by a
    // blank and a key the block's reader takes from the same line.
    static bool IsEndLine(const std::wstring& line);
    // Whether a line starts a chain item's block or a slot's section.
    static bool StartsBlockOrSlot(const std::wstring& line);

    ConfItemList_cls mCConfItemList;
    ConfItemBOOL_cls mCValid;
    ConfItemSTR_cls mCName;
    // Items that aim at another (clip box, fog, isosurface interior): "1"
    // while the target was deleted and the item aims at nothing, else
    // empty. Each such class reads it under its own key; a block holds the
    // line only while it is "1", so the blocks of other items read as
    // before.
    ConfItemSTR_cls mCTargetGone{wxT("TargetGone="), wxT("")};
    bool IsTargetGone() const { return mCTargetGone.mStrValue == wxT("1"); }
    void SetTargetGone(bool gone) { mCTargetGone.mStrValue = gone ? wxT("1") : wxT(""); }
    // Which item the settings belong to: a copy keeps it, so the item an
    // undo brings back is told from a new one that took its name.
    unsigned long mIdentity;
    // The identity of the deleted target (0: none) and the ending of its
    // entry ("_Root", "_Clip" or none), while mCTargetGone is set.
    unsigned long mGoneTargetIdentity = 0;
    wxString mStrGoneTargetEnding;

protected:
    void EnsureList();
    // Builds the settings list anew from the item's current settings.
    void RebuildList();

private:
    bool mbListStale = false;
};

class FilterBase_cls {
public:
    explicit FilterBase_cls(FilterCtrl_cls* chain);
    virtual ~FilterBase_cls();
    FilterBase_cls(const FilterBase_cls&) = delete;
    FilterBase_cls& operator=(const FilterBase_cls&) = delete;

    virtual FilterData_cls* GetPData() = 0;
    virtual void SetMNumAdvanced(wxWindow* parent) { (void)parent; }
    // The settings shared by every item of the class that the item's
    // "Advanced Setting" shows besides the item's own (they live as long as
    // the program).
    virtual std::vector<ConfItem_cls*> GetSharedAdvancedItems() { return {}; }
    virtual void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index);
    // Begins with the class's stem and "::", then every value that changes
    // the item's result.
    virtual wxString GetFilterStatusStr() = 0;
    // Settings of the advanced dialog that change the item's result but are
    // left out of the status text; the chain's signature holds them too, so
    // a change in the dialog filters the frame again.
    virtual wxString GetAdvancedStatusStr() { return wxString(); }
    virtual wxString SerializeConf() = 0;

    // --- What the chain asks of an item while it processes a frame. ---
    // Data filters (mbDataFilter set): rewrite the voxels from in into out;
    // the buffers never overlap. The base copies.
    virtual void ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims);
    // Measuring filters and objects: take the data at the item's place in
    // the chain (frame: the slot controller's current frame).
    virtual void RefreshFilter(const unsigned char* data, const unsigned int* dims, int frame)
    {
        (void)data;
        (void)dims;
        (void)frame;
    }
    // Objects: whether their own state asks for new geometry.
    virtual bool IsReprocessRequired() { return false; }
    // Objects that keep what they build from the voxels (a surface, a
    // relief, a primitive coloured by the data) note which voxels they are
    // handed, by the stamp of the frame they come from. Other voxels than
    // the ones they hold void the chain's state they recorded, so they build
    // again; the same voxels handed again build nothing. 0: voxels without
    // a stamp, for which the chain's state alone decides.
    void TakeVoxelsOf(unsigned long long source)
    {
        if (source != 0 && source != mVoxelsSource)
            mStrStatus.clear();
        mVoxelsSource = source;
    }
    bool HoldsVoxelsOf(unsigned long long source) const { return source != 0 && source == mVoxelsSource; }
    // An object that could not build from the voxels it was handed takes
    // them again at the next processing.
    void ForgetVoxels()
    {
        mStrStatus.clear();
        mVoxelsSource = 0;
    }
    // Whether what the object shows now is built from the voxels handed.
    virtual bool IsBuiltFromVoxels() { return IsValid(); }

    // --- What the chain's refreshes ask (each class overrides its part). ---
    virtual void UpdateTarget() {}
    virtual void UpdateTargetInfo() {}
    // The setting that names the item's target (clip box, fog, isosurface
    // interior), null for the others; *byTag tells whether it names the
    // target by tag rather than by name.
    virtual ConfItemSTR_cls* GetPTargetStr(bool* byTag)
    {
        (void)byTag;
        return nullptr;
    }
    virtual void UpdateColors() {}
    virtual void ClearData() {}
    // The classes that open a dialog of their own (isosurface, fog, volume,
    // cross-section, three-view).
    virtual void AdvancedSetting() {}
    // Whether the item's scene text names the image of its material when
    // the material maps its colours "by imagefile". The image is checked
    // before a render only where a scene will name it: the items that write
    // their material's plain colour in its place say no.
    virtual bool NamesMaterialImage() { return true; }

    void ConstructorCommon(FilterCtrl_cls* chain, const wxString& label, int type);
    int GetDF3Index() const;
    int GetRemappedIndex() const;
    double GetRemappedIndexDouble() const;
    static wxString GetLocaleIndependentStrLabel(wxString label);
    static wxString GetLocaleStrLabel(wxString label);
    // The item's block with target (one of its settings that names a
    // target) written as the name that target gets when the block is read
    // back, in its locale-independent form; the setting itself keeps the
    // current name. byTag: the target names an item by its tag.
    wxString SerializeConfWithTarget(ConfItemSTR_cls& target, bool byTag);
    void SelectPanel(bool select, bool alone, bool noTimeLine);
    void RefreshTop();
    wxString GetTargetLabelStr() const;
    void AdvancedSettingCommon(bool refresh);
    // Runs a dialog that edits the item's settings in place (true: the user
    // kept its edits) and records what it changed as one undo step. shared:
    // settings of the whole class the dialog edits too; they go back on
    // Cancel and into the same step as the item's.
    void RecordDialogStep(const std::function<bool()>& dialog, const std::vector<ConfItem_cls*>& shared = {});
    void AddFilterItem(FilterPanels_cls* panels, int index);
    void RemoveFilterItem();
    // The time line's rows changed: laid out now, or noted in the item's
    // column while its layout is held.
    void UpdateRowLayout(FilterPanels_cls* panels);
    void GetClippingInformation(double* min, double* max, wxString target);
    bool IsClippingEmpty();

    int GetType() const { return mType; }
    const wxString& GetTag() const { return mStrTag; }
    const wxString& GetIdString() const { return mStrIdString; }
    FilterCtrl_cls* GetPFilterCtrl() const { return mpCFilterCtrl; }
    FilterGUI_cls* GetPFilterGUI() const { return mpCFilterGUI; }
    bool IsValid() { return GetPData() != nullptr && GetPData()->IsValid(); }
    wxString GetName() { return GetPData() != nullptr ? GetPData()->GetName() : wxString(); }
    // The item's form in the panel column, null while it has none.
    MultiNumericalInputsPanel_cls* GetPForm() const;

    bool mbHasParameter = false;
    bool mbHasTarget = false;
    bool mbHasMaterial = false;
    FilterCtrl_cls* mpCFilterCtrl;
    wxString mStrTag;
    wxString mStrIdString;
    int mType = -1;
    bool mbDataFilter = false;
    wxBoxSizer* mpCSizer = nullptr;
    FilterGUI_cls* mpCFilterGUI = nullptr;
    wxString mStrStatus;
    // The stamp of the voxels an object was last handed (TakeVoxelsOf).
    unsigned long long mVoxelsSource = 0;
    MultiNumericalInputs_cls* mpCAdvanced = nullptr;
    std::vector<wxString> mVStrListA;
    std::vector<wxString> mVStrListB;
    std::vector<wxString> mVStrListC;

    static float msBestLineWidth;
    static double msABoxScale[3];
    static PositionAndDirection_cls* mspCCamPos;
    // True only while a menu command runs the add command of a new item.
    static bool msbConstructedFromMenu;
    static TreeBoxRule_cls* mspCTreeBoxRuleLink;
    static PovRay_cls* mspCPovRayLink;
    static Preference_cls* mspCPreferenceLink;
    static DF3SeqCtrl_cls* mspCDF3SeqCtrlLink;
    static DF3SeqGUI_cls* mspCDF3SeqGUI;
};

// The panel of one item in its slot's column.
class FilterGUI_cls {
public:
    explicit FilterGUI_cls(FilterBase_cls* item);
    virtual ~FilterGUI_cls();
    FilterGUI_cls(const FilterGUI_cls&) = delete;
    FilterGUI_cls& operator=(const FilterGUI_cls&) = delete;

    virtual void HideAndShowItems() = 0;
    // The five custom buttons of a panel; most kinds have none to answer.
    virtual void CustomA() {}
    virtual void CustomB() {}
    virtual void CustomC() {}
    virtual void CustomD() {}
    virtual void CustomE() {}
    // Whether the preview's textures are made of the value of this form
    // item as things stand, so that a change of it makes them again.
    virtual bool TexturesShowItem(int item) const
    {
        (void)item;
        return false;
    }

    // Creates the embedded form in parent with the common items (the item's
    // own items then start at index 3).
    MultiNumericalInputsPanel_cls* InitializeMNumPanel(wxWindow* parent);
    void SetFilterBaseCommonSettings(bool* valid);
    void SetHookCommonSettings(MultiNumericalInputsPanel_cls* form, void (*hideHook)(void*, void*));
    static void FuncHookHideButton(void* form, void* data);
    static void FuncHookHideButtonPendResize(void* form, void* data);
    void SetValueFLOAT(int item, float value);
    void SetValueINT(int item, int value);
    void SetValueBOOL(int item, bool value);
    void SetValueSTR(int item, const wxString& value);
    // The form item of that number when it is of the kind; null otherwise.
    GeneralPointer_cls* FormItem(int item, bool (*kind)(int));
    // The item's form item number of the header button.
    static constexpr int kHeaderButtonItem = 2;
    static constexpr int kHeaderButtonId = 6535;

    FilterBase_cls* mpCFilterBase;
    int mType;
    bool mbSelected = false;
    MultiNumericalInputsPanel_cls* mpCMNumPanel = nullptr;
    wxWindow* mpCCustomA = nullptr;
    wxWindow* mpCCustomB = nullptr;
    wxWindow* mpCCustomC = nullptr;
    wxWindow* mpCCustomD = nullptr;
    wxWindow* mpCCustomE = nullptr;

    static DF3SeqCtrl_cls* mspCDF3SeqCtrlLink;
};

// Marker base of the objects with derived geometry.
class FilterObject_cls {
public:
    // Set by the re-texture and reload commands; cleared once every slot was
    // processed again. Objects rebuild their geometry while it is set.
    static bool msbRetex;
};
