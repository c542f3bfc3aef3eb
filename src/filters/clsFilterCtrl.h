// One data slot's filter chain: the ordered list of its voxel filters,
// measuring filters and scene objects.
//
// The chain owns its items. Every user edit (add, delete, move, value
// change) is one step of GCUndoList; the chain works without a panel column
// (the items then have no forms). For every frame the slot prepares, the
// chain runs its data filters from the raw voxels into the filtered voxels
// and lets the measuring filters and objects take the data at their place
// (clsFilterCtrlProcess.cpp). The hooks that the item panels install in their
// forms are in clsFilterCtrlHooks.cpp.
#pragma once

#include <array>
#include <istream>
#include <list>
#include <map>
#include <string>
#include <vector>

#include <wx/string.h>

#include "animation/clsPositionAndDirection.h"
#include "filters/clsSlotPovChain.h"

class DF3SeqCtrl_cls;
class DF3Sequence_cls;
class FilterBase_cls;
class FilterData_cls;
class FilterGUI_cls;
class FilterPanels_cls;
class Parameters_cls;
class PovRay_cls;
class PovVolume_cls;
class PovVolumeData_cls;
class Preference_cls;
class PreviewProperty_cls;
class TreeBoxRule_cls;

class FilterCtrl_cls : public SlotPovChain_cls {
public:
    // Frames whose signatures the chain keeps (as many as a slot holds).
    static constexpr int kFrameCount = 2400;

    explicit FilterCtrl_cls(DF3Sequence_cls* owner);
    ~FilterCtrl_cls();
    FilterCtrl_cls(const FilterCtrl_cls&) = delete;
    FilterCtrl_cls& operator=(const FilterCtrl_cls&) = delete;

    static void InitializeStaticMembers(Preference_cls* preference, DF3SeqCtrl_cls* slots, PovRay_cls* pov,
                                        TreeBoxRule_cls* rules, PreviewProperty_cls* preview);
    void SetFilterPanelsLinkMutual(FilterPanels_cls* panels);
    static void PushListOmit() { ++msOmitUpdateList; }
    static void PopListOmit() { --msOmitUpdateList; }
    // The slot controller the chains work on (null in a chain of its own).
    static DF3SeqCtrl_cls* Slots();

    DF3Sequence_cls* GetPOwner() const { return mpOwner; }
    int GetSlotIndex() const { return mSlotIndex; }
    FilterPanels_cls* GetPFilterPanels() const { return mpCFilterPanels; }
    const std::list<FilterBase_cls*>& GetList() const { return mLpCFilter; }
    int GetItemCount() const { return static_cast<int>(mLpCFilter.size()); }
    // The item at index, null outside the list.
    FilterBase_cls* GetPItem(int index) const;

    // --- Tags, ids and lookups (clsFilterCtrl.cpp) ---
    wxString GetIdString(unsigned int type) const;
    // The id a new item of the kind takes: the one handed to ReuseIdOnce
    // for that kind when no item of the kind holds it, else GetIdString's.
    wxString TakeIdString(unsigned int type);
    // The next item of the kind built takes this id back if it is free: an
    // item brought back by undo or redo keeps its tag, so the steps that
    // name it by its tag find it and no other.
    void ReuseIdOnce(int type, const wxString& id)
    {
        mReusedIdType = type;
        mStrReusedId = id;
    }
    wxString GetIdStringFromTag(const wxString& tag) const;
    // The target text (an item's name, or its tag with byTag, possibly
    // followed by "_Root" or "_Clip") as it must be written to a project:
    // with the name that item gets when the project is read back. Texts
    // that name no item come back unchanged.
    wxString GetNameAsReadBack(const wxString& target, bool byTag) const;
    int GetIndexFromTag(const wxString& tag) const;
    int GetSelfIndex(const FilterBase_cls* item) const;
    FilterBase_cls* GetPFromTag(const wxString& tag) const;
    // The item whose settings carry identity (FilterData_cls::mIdentity),
    // null for none.
    FilterBase_cls* GetPFromIdentity(unsigned long identity) const;
    int DoesFilterExist(int type, int mode, FilterBase_cls** out, int skip) const;
    int DoesSameFilterNameExist(const wxString& text, const FilterBase_cls* except) const;
    FilterBase_cls* GetPFilterBase(int type) const;
    FilterData_cls* GetPFilterData(int type) const;
    FilterGUI_cls* GetPFilterGUI(const void* window) const;
    FilterBase_cls* GetPSelectedItem() const;
    FilterBase_cls* GetPSelectedItemDeleteObject() const { return GetPSelectedItem(); }
    int GetSelectedItemIndex() const;

    // --- Editing ---
    // Inserts the item so that it gets index (-1: at the end) and builds its
    // panel; the chain owns it from now on. Returns the index it took.
    int AddToList(int index, FilterBase_cls* item);
    int AddVolume(int index, PovVolumeData_cls* settings);
    void DeleteFilterItem(int index);
    // User deletion: one undo step.
    void DeleteFilter(void* item);
    void DeleteSelectedItem();
    void ClearFilter();
    void SwapFilterList(int index, int direction);
    void SwapFilterExecute(int index, int direction);
    // User move of the selected item: one undo step; nothing at the ends.
    void SwapFilter(int direction);
    // Asks for a new name of the selected item.
    void Rename();
    // Renames the item to answer ("@" appended while any item of any slot
    // has it as tag or name); an empty answer changes nothing.
    void RenameItem(FilterBase_cls* item, wxString answer);
    // The name followed by as many "@" as it takes for no item of any slot
    // other than except to carry it as its tag or its name, and no row of the
    // time line other than except's to carry it: lookups by text find one.
    wxString UniqueName(wxString name, const FilterBase_cls* except) const;
    void ChangeConfFLOATExecute(const wxString& tag, int item, float value);
    void ChangeConfINTExecute(const wxString& tag, int item, int value);
    void ChangeConfBOOLExecute(const wxString& tag, int item, bool value);
    void ChangeConfSTRExecute(const wxString& tag, int item, wxString value);
    // Records the change of the text field formItem of the item's form from
    // before to the value it holds now as one undo step, made already; an
    // unchanged text records nothing. The field's own edits come here, and
    // so do the dialogs that set a text beside its field.
    void RecordTextChange(FilterBase_cls* item, int formItem, const wxString& before);

    // --- Selection ---
    void SelectFilter(const wxString& tag, bool alone, bool noTimeLine);
    void DeselectFilter(const wxString& tag);
    void SelectItem(FilterGUI_cls* panel, bool keepOthers);
    void SelectLastItem();

    // --- Refreshes ---
    // Refills the target lists; each keeps its target (renamedFrom: the
    // name an item had before it was just renamed to renamedTo).
    void UpdateList(const wxString& renamedFrom = wxString(), const wxString& renamedTo = wxString());
    void UpdateTarget();
    void UpdateColors();
    void UpdateColorBar();
    void UpdateParameters(double t);
    void ClearData();
    void AdvancedSetting();

    // --- Panel hooks (clsFilterCtrlHooks.cpp); form = the item's form. ---
    static void FuncHookRefreshTop(void* form, void* data);
    static void FuncHookRetexture(void* form, void* data);
    static void FuncHookValidityCheckbox(void* form, void* data);
    static void FuncHookShow(void* form, void* data);
    static void FuncHookAssign(void* form, void* data);
    static void FuncHookMouse(void* form, void* data);
    static void FuncHookChanged(void* form, void* data);
    void FilterCustom(void* window, int n);

    // --- Persistence ---
    // Reads one item block when the line is a block tag; true then.
    bool ReadStrLine(std::wistream& in, const std::wstring& line);
    // Reading the item blocks of one slot of another project into this
    // chain (an import): the items get names of this chain, so the targets
    // read with them are aimed again at the items they named in that file.
    // fileSlot is the slot's number as that file writes it; a section ends
    // where the next begins or at EndReadSection.
    void BeginReadSection(const wxString& fileSlot);
    void EndReadSection();
    wxString SerializeConf();

    // --- Processing (clsFilterCtrlProcess.cpp) ---
    // frame: the frame the measuring items key what they find by (a frame
    // read ahead or exported is not the current one); -1: the scene
    // clock's current frame. source: the stamp the frame gives the voxels
    // handed (the same voxels, the same stamp), 0 when they have none.
    void ProcessXYZData(unsigned char* dst, const unsigned char* src, const unsigned int* dims, bool blend,
                        float t, const unsigned char* src2, int frame = -1, unsigned long long source = 0);
    // Whether an object that keeps what it built from the voxels holds what
    // it built from others than the ones stamped source.
    bool IsObjectHoldingOtherVoxels(unsigned long long source) const;
    bool IsReprocessRequired(int frame, double time, FilterBase_cls* item);
    bool IsNextFilterIsVolume(int position) const;
    int CountDataFilterNumber() const;
    // x mapped through every level-and-gamma filter before stop, in chain
    // order (null or an item of another chain: through all of them).
    double GetTotalLevelMapping(double x, FilterBase_cls* stop) const;
    // The signature of the chain at time up to item (all items when null).
    wxString MakeSignature(double time, FilterBase_cls* item, bool* objectsAsk) const;

    // --- Queries for drawing and scene output (clsFilterCtrlQuery.cpp) ---
    // One clip region per applied item, x, y, z.
    using ClipList = std::vector<std::array<double, 3>>;
    // Narrows min and max (fractions of the data box) by every enabled clip
    // box that targets target ("_FILTER_ALLINFO": every one; a box aimed at
    // "All" serves every target) and every clipping cross-section, in chain
    // order. An item tagged exclusion stops the walk (*stopped set, false
    // returned). With follow, limits off the full range move against the
    // measured drift unless clip boxes follow it. True when any item applied.
    bool GetClippingInformation(const wxString& target, double* min, double* max, ClipList* minList,
                                ClipList* maxList, std::vector<bool>* selList, std::vector<bool>* frameList,
                                bool follow, const wxString& exclusion, bool* stopped) const;
    // The drift of the first enabled fix-position filter up to frame, as a
    // fraction of the box; out unchanged without one.
    void GetTranslate(double* out, int frame, int maxFrame, const unsigned int* size) const;
    // The smaller of the slot's highest frame index and the remapped time.
    double GetRemappedDoubleIndex() const;
    // What the items draw into a view's data box (centre and scale of the
    // drawing box, three values each).
    void DrawItems(const double* centre, const double* scale) const;
    // 1 when the slot's scene needs its density box: an enabled volume, or a
    // fog (enabled or not) aimed at the volume.
    int DoesVolumeBoxRequired() const;
    // 1 when an enabled isosurface takes the item of that tag as its
    // interior.
    int IsIsosurfTargetingMeExist(const wxString& label) const;
    // The box table the object texts of a density box take: row 0 the voxel
    // scale 1 - 1/n per axis (1 for an empty axis), rows 1 and 2 the
    // volume's clip minimum and maximum, in one pass of the clip query
    // (translated "Volume", following the drift). Column 3 is unused.
    void GetDensityBoxTable(double table[3][4]) const;
    // The animated parameter sets of the parameter objects, in chain order.
    std::vector<Parameters_cls*> GetVpCPrimParam() const;

    // --- POV-Ray text (clsFilterCtrlPov.cpp) ---
    wxString GetColorMaps() override;
    wxString GetPovStrFog() override;
    wxString GetPovStrGlobalObject(const wxString& name, PositionAndDirection_cls camera,
                                   std::vector<wxString> perSlot) override;
    wxString GetPovStrDensityFile(const wxString& name, std::vector<wxString> files, bool blend,
                                  float factor) override;
    void GetPovStrDProfile(wxString& out, const wxString& name, std::vector<wxString> files, DrawingBlock_cls* block,
                           bool blend, float factor) override;
    void GetPovStrDensityBox(wxString& out, double alpha, double time, const wxString& name, const wxString& file,
                             const wxString& extra, DrawingBlock_cls* block, std::vector<wxString>* interiors,
                             PositionAndDirection_cls camera, int n) override;
    void GetPovStrRootBlockObject(wxString& out, const wxString& name, DrawingBlock_cls* block, int n) override;
    bool GetClippingInformation(const wxString& target, double* min, double* max, bool follow) override;
    PovFog_cls* GetPFogTargettingMe(const wxString& label, bool restart) override;
    wxString GetPovStrDiffObj(const wxString& inverse) override;
    // The preview fog of the label: for the first active constant fog that
    // targets it, its distance and colour ("Global": the colour at infinity,
    // else its own); -1 and the colour untouched when there is none.
    double GetFogDistAndClr(float* rgb, const wxString& label);
    // Emission and absorption of the last active fog that targets the
    // volume; 0 when there is none.
    double GetFogEmission();
    double GetFogAbsorption();
    // Draws the chain's difference objects when asked (view scale).
    void DrawObject(double scale, bool primitives, bool difference, int frame, int lights);
    std::vector<SlotPovObject_cls> GetPovObjects() override;
    // Forgets which declarations the chain's items wrote: a new scene
    // declares everything again.
    void ClearPovWrittenTags();

    // --- Volume answers (the last volume item of the chain) ---
    int GetVolumeValidity() const;
    int GetVolumeColorType() const;
    int GetVolumeDataType() const;
    double GetVolumeParameter(int which) const;
    float GetVolumeColor(int i) const;

    static Preference_cls* mspCPreferenceLink;
    static DF3SeqCtrl_cls* mspCDF3SeqCtrlLink;
    static PreviewProperty_cls* mspCPreviewPropertyLink;
    static int msOmitUpdateList;
    static PositionAndDirection_cls msCCameraPosBase;
    static int msStereoTmpFileIOMode;
    // Allocates one processing buffer (new[] memory or null); tests put a
    // failing one in place.
    static unsigned char* (*mspAllocateBuffer)(size_t n);

    // Processing state (read by tests and benchmarks).
    const unsigned char* GetPBuffer(int i) const { return mpBuffer[i]; }
    int GetBufferAllocationCount() const { return mBufferAllocations; }

private:
    FilterBase_cls* GetPLastVolume() const;
    // Asks for new preview textures when the chain's last volume changed
    // and the textures carry its colours.
    void RetextureForLastVolume(bool changed);
    std::list<FilterBase_cls*>::iterator IteratorAt(int index);
    // Allocates both processing buffers for n voxels; false when that fails
    // (the frame then passes through).
    bool PrepareBuffers(size_t n);
    void FreeBuffers();
    void LayoutColumn();
    void RefillTargetsUnlessOmitted();
    // The items that aim at gone (about to be deleted) aim at nothing and
    // keep which item that was, for the undo that brings it back.
    void LoseTargetsOn(FilterBase_cls* gone);
    // The counter an id of this chain's form holds; false for another form.
    bool CounterOfId(const wxString& id, long* counter) const;
    // Counts (change +1) or uncounts (-1) the item's id among the ids of its
    // kind the chain holds.
    void CountId(const FilterBase_cls* item, int change);

    int mSlotIndex;
    int mSlotIndex2;
    DF3Sequence_cls* mpOwner;
    FilterPanels_cls* mpCFilterPanels = nullptr;
    unsigned char* mpBuffer[2] = {nullptr, nullptr};
    bool mbBufferAllocated = false;
    size_t mBufferSize = 0;
    int mPingPong = 0;
    int mBufferAllocations = 0;
    std::vector<wxString> mVStrSignature;
    std::list<FilterBase_cls*> mLpCFilter;
    // For each kind, how many items of the chain hold each counter of the
    // slot's ids ("<slot><counter>"), kept as items come and go.
    std::map<int, std::map<long, int>> mMIdCounters;
    int mReusedIdType = -1;
    wxString mStrReusedId;
    // The section being read (BeginReadSection): how many blocks of each
    // kind it held so far, and the item each named block became.
    struct ReadSection_cls {
        bool mbOpen = false;
        wxString mStrSlot;
        std::map<int, long> mMRank;
        std::map<wxString, FilterBase_cls*> mMItemOfFileName;
        std::vector<FilterBase_cls*> mVpCRead;
    };
    ReadSection_cls mCReadSection;
    // Notes a block of the type read in the open section (item null: the
    // block gave no item).
    void NoteReadItem(int type, FilterBase_cls* item);
};
