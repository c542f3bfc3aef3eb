// The owner of the four data slots: which slot is active, the base opacity
// of the volume preview, the memory limits and switches of idle loading, one
// tree-file existence cache per data index, and the slot section of
// projects. Most of the program reaches the volume data through it.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "animation/clsParameters.h"
#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "volume/clsCheckTreeFile.h"

class DF3_cls;
class DF3GL_cls;
class DrawingBlock_cls;
class PositionAndDirection_cls;
class SlotPovChain_cls;
class wxFile;
class DF3SeqGUI_cls;
class DF3Sequence_cls;
class FilterBase_cls;
class FilterCtrl_cls;
class FilterData_cls;
class Parameters_cls;
class FilterGUI_cls;
class Texture3DPool_cls;
class TimeCtrl_cls;
class wxWindow;

// The frames kept ahead of and behind the current one.
struct PrefetchWindow_cls {
    int mAhead = 0;
    int mBehind = 0;
};

class DF3SeqCtrl_cls {
public:
    static constexpr int kSlotCount = 4;
    // Menu command posted to the main window when playback stops.
    static constexpr int ID_MENU_STOP_PLAY = 6022;

    DF3SeqCtrl_cls(wxWindow* parent, TimeCtrl_cls* time);
    virtual ~DF3SeqCtrl_cls();
    DF3SeqCtrl_cls(const DF3SeqCtrl_cls&) = delete;
    DF3SeqCtrl_cls& operator=(const DF3SeqCtrl_cls&) = delete;

    // ---- slots and frames
    DF3Sequence_cls* GetPDF3Seq(unsigned int slot) const { return mpSlots[slot]; }
    DF3Sequence_cls* GetPDF3SeqActive() const { return mpSlots[GetActiveSlot()]; }
    FilterCtrl_cls* GetPFilterCtrl(unsigned int slot) const;
    FilterCtrl_cls* GetPFilterCtrlActive() const { return GetPFilterCtrl(GetActiveSlot()); }
    DF3GL_cls* GetPDF3Active() const;
    int GetActiveSlot() const;
    void SetActiveSlot(int slot);
    int GetMaxActiveSlot() const;
    // The tree-file cache of the current data index.
    CheckTreeFile_cls* GetPCheckTreeFile();
    void ClearTreeInfo(int dataIndex);
    unsigned int GetCurrentSizeOf1Data(int axis, int slot) const;
    uint64_t GetCurrentTotalSizeAllChannel() const;
    std::vector<wxString> GetCurrentFWXStrAllChannel() const;
    // No slot shows data read from image files at the time frame (-1: the
    // current one), nor blends such a frame in: a scene can only name
    // density files. Told by the frame's file, whether or not it is read.
    bool IsAllDataDF3(int frame = -1) const;
    int GetMaxColorLayerNum() const;
    int GetCurrentFrame() const;
    int GetMaxFrame() const;
    int GetRemappedIndex(int slot, int frame) const;
    double GetRemappedIndexDouble(int slot, int frame) const;
    // How far the slot's time lies past its current frame (0..1): the
    // weight of its next frame where a scene blends two frames.
    float GetNextFrameWeight(int slot) const;
    // Operations over the four filter chains, slot 0 first
    // (clsDF3SeqCtrlFilter.cpp).
    void DeselectAllFilter();
    // The panel object of that form in any slot's chain; null when none.
    FilterGUI_cls* GetPFilterGUI(const void* form) const;
    // 1 when an item of any slot other than except has text as tag or name.
    int DoesSameFilterNameExistInAllDF3(const wxString& text, const FilterBase_cls* except) const;
    // Whether a switched-on item of that type id is in any slot's chain.
    bool DoesFilterExistInAllDF3(int type) const;
    // The first item with that tag, slots in order; null when none.
    FilterBase_cls* GetPFilterFromTag(const wxString& tag) const;
    // Whether any slot's scene needs its density box.
    bool DoesVolumeBoxRequiredAll() const;
    // The clip box (fractions 0..1 of the data box) that applies to target:
    // a target other than the translated "Volume" is asked of the active
    // slot's chain; "Volume" of the first slot whose chain holds a volume.
    // min and max start as the whole box; true when any clipping applies.
    // Items tagged exclusion end the walk.
    bool GetClippingInformation(double* min, double* max, const wxString& target, const wxString& exclusion) const;
    // The region a clip box's limits are fractions of (fractions 0..1 of the
    // data box): the whole box narrowed by the boxes before it in its chain
    // that clip its target, and for the volume by the earlier slots' boxes,
    // as the views narrow the volume. param is the box's animated limits;
    // false (min and max the whole box) when no clip box has them.
    bool GetClipBoxOuterRegion(const Parameters_cls* param, double* min, double* max) const;
    // The settings of the first item of that type id, slots in order; null
    // when none.
    FilterData_cls* GetFirstPFilterDataInAllDF3(int type) const;
    // What the slots' chains draw into the data box (drawing box centre and
    // scale), slot by slot.
    void DrawItems(const double* centre, const double* scale) const;
    void ClearFilterAll();
    void UpdateFilterColorsAll();
    void UpdateFilterColorBarAll();
    void UpdateFilterParametersAll(double t);
    void UpdateFilterTargetsAll();
    void UpdateFilterPanelListAll();

    // Whether the slot's current frame must be filtered again (also when the
    // box proportions a filter works in have changed).
    bool IsReprocessRequired(int slot, int withVolume) const;
    bool ProcessXYZDataAllChannel();
    // The refresh the views make before they draw, for what is written
    // without being drawn (a scene, a mesh export): every slot whose current
    // frame must be filtered again is, and the objects are built from the
    // filtered frames; QuickShow rests meanwhile.
    void ProcessForOutput();
    // The slots' current frames with the versions of their voxels: another
    // frame, or the same frame read or filtered again, gives another state.
    using CurrentVoxels = std::array<std::pair<const DF3_cls*, unsigned int>, kSlotCount>;
    CurrentVoxels GetCurrentVoxels() const;
    // The filters' box proportions: half the box's edges at the current time.
    static void TakeBoxScale();
    void SetRGBAtoGLAllChannel(unsigned int layer);

    // ---- drawing
    // Fills the frames drawn together with data index d of slot s.
    void SetDF3GLVector(int dataIndex, int slot);
    // Opacity of a slot's frames: emission plus half the scattering of its
    // Volume object (0 without a valid one).
    double GetSlotOpacity(int slot) const;
    double GetBaseAlpha(double time);
    // The volume of every slot for one axis of one block, by the hiding
    // mode: all slots interleaved (the first slot that draws draws them
    // all), or each valid slot by itself, slot 0 first or last
    // (clsDF3SequenceDraw.cpp).
    void DrawDataSlot(const PositionAndDirection_cls& pose, double scaleX, double scaleY, double scaleZ,
                      unsigned axis, const bool* mirror, const double* lower, const double* upper,
                      const double* shade);
    static void DrawDataInitSetting();
    static void DrawDataEndSetting();
    // What the views ask of the slots' scene objects (clsDF3SeqCtrlView.cpp).
    // The fog of the label over all slots: its distance and colour, -1 (and
    // the colour untouched) when no fog applies.
    double GetFogInfoAll(float* rgb, const wxString& label) const;
    // Draws the slots' scene primitives and cut-out objects as asked.
    void DrawObject(double sceneScale, bool primitives, bool difference, int frame, int lights);

    // ---- idle loading (clsDF3SeqCtrlIdle.cpp)
    uint64_t GetTexMemoryFor1StepAllChannelMB() const;
    void CalcPrefetchRange(uint64_t stepMB);
    void CalcCurrentUsedMemory();
    int IdleProcessesFetch();
    bool IdleProcessesRelease(int slot, bool forced);
    bool CheckUpdate();
    bool IdleProcessesMainEach(int slot, unsigned int index, bool force, bool dataOnly);
    void ReleaseStepDF3(int slot, int index, int mode, bool keepCurrent);
    // Releases what every slot holds for drawing so that it is built anew:
    // mode 1 the frames' GL textures (the voxels stay), bit 2 the voxels;
    // keepCurrent keeps each slot's current frame loaded.
    virtual void ReleaseAllDF3Seq(int mode, bool keepCurrent);
    void SetFileChangedTagAllChannel();
    // One idle pass while not playing: the release pass, then, when it
    // freed nothing, the fetch pass. True when either did work.
    bool IdlePass();
    // After "Use 3D Texture", the texture type or (for luminance-alpha
    // textures) the luminance factor changed elsewhere than in the preview
    // dialog, a project's settings for one: every texture is released, as
    // the dialog's switch does. True when it did so.
    bool ReleaseOnTextureModeChange();
    // Whether a frame's upload is between two of its slices: wx sends no
    // idle events on an empty queue, so the idle handler asks for more.
    bool IsUploadInProgress() const;

    // The spare 3D textures of frames that were let go, for the next frames
    // of the same size and format.
    Texture3DPool_cls* GetPTexturePool() const { return mpTexturePool.get(); }
    // Bounds the spares: only sizes and formats a slot's current frame
    // wants, at most one time step of them, and frames and spares together
    // within the texture limit plus that step (the room the prefetch window
    // leaves free). Needs the used memory of this pass.
    void UpdateTexturePool();

    // Plain arithmetic of idle loading.
    static PrefetchWindow_cls CalcPrefetchWindow(int64_t n);
    static uint64_t CalcStepBytes(uint64_t voxels, bool use3D, int textureType, bool compress);
    static uint64_t CalcStepMB(uint64_t voxels, bool use3D, int textureType, bool compress);
    // The room spares may take: limit + step - frames, within 0..step.
    static uint64_t CalcSpareRoom(uint64_t limitBytes, uint64_t stepBytes, uint64_t frameBytes);
    // Age added to an unused frame per evaluation.
    static unsigned int AgeIncrement(bool marked, int playDirection, int index, int currentFrame);

    // ---- playback (clsDF3SeqCtrlPlay.cpp)
    virtual bool IsPlayTexConditionSatisfied(unsigned int frame);
    // One playback step; false when playback stopped or the following step
    // is not ready yet.
    bool PlayTex();
    void StopPlayTex();

    // ---- POV-Ray text (clsDF3SeqCtrlPov.cpp): the chains' texts slot by
    // slot; the writers that take the active slot as theirs run with each
    // slot active in turn, and the active slot is restored afterwards.
    // The chain the scene writers ask for a slot's text.
    virtual SlotPovChain_cls* GetPPovChain(int slot) const;
    wxString GetPovStrColorMapsAllDF3();
    wxString GetPovStrFog();
    wxString GetPovStrGlobalObject(const wxString& prefix, const PositionAndDirection_cls& camera,
                                   const std::vector<wxString>& perSlot);
    // The surface objects of all slots placed in the block copies.
    wxString GetPovStrPolygonObject(const std::vector<DrawingBlock_cls>& blocks);
    // Why a material of the scene (the drawing box's, or one of a switched-on
    // chain item) cannot be written, naming its image file; empty when
    // every one can. A scene is refused before anything of it is written.
    wxString GetPovStrMaterialProblem() const;
    // Writes the media of one block (name: its tree path; paths: its data
    // files, current then next of slots 0 to 3). A block that the Volume
    // clip boxes leave nothing of gets its density files but no box and
    // turns invisible. False when the file could not be written.
    bool GetPovStrDensityBox(wxFile& file, const wxString& name, const std::vector<wxString>& paths,
                             const wxString& extra, DrawingBlock_cls* block, const PositionAndDirection_cls& camera,
                             int n);
    // The text of the root block's own objects (stream lines, arrows) of
    // all slots, those not written with its media already.
    wxString GetPovStrRootBlockObject(const wxString& name, DrawingBlock_cls* block, int n);
    // A new scene declares every chain item's text again.
    void ClearPovWrittenTagsAll();

    // ---- project text (clsDF3SeqCtrlText.cpp)
    wxString SerializeRenderParam();
    bool ReadStrLineRenderParam(const std::wstring& line);
    wxString SerializeSceneConf();
    bool ReadStrLineSceneConf(const std::wstring& line);
    wxString SerializeAllDF3Sequence();
    // True when the line belongs to the section of a refused "ActiveDataSlot="
    // line (a slot that does not exist): that section is passed over whole
    // and no other reader may take its lines.
    bool ReadStrLineAllDF3Sequence(std::wistream& stream, const std::wstring& line);

    // The time-line window, null while there is none.
    DF3SeqGUI_cls* mpCDF3SeqGUI = nullptr;
    wxWindow* GetParent() const { return mpParent; }

    Parameters_cls mCBaseAlpha{1, L"BaseAlpha"};
    ConfItemINT_cls mCActiveSlot{"ActiveDataSlot=", "0"};
    ConfItemList_cls mCRenderList;
    ConfItemUINT_cls mCCritTexMemoryMB{"DF3CritTexMemoryMB=", "100"};
    ConfItemUINT_cls mCCritXYMemoryMB{"DF3CritXYMemoryMB=", "200"};
    ConfItemUINT_cls mCCritXYZMemoryMB{"DF3CritXYZMemoryMB=", "400"};
    ConfItemList_cls mCSceneList;
    ConfItemINT_cls mCAppendType{"DF3SequenceAppendType=", "0"};
    // Used memory in MB: textures, X/Y stacks, voxels.
    uint64_t mUsedTexMB = 0, mUsedXYMB = 0, mUsedXYZMB = 0;
    // The frames' texture memory in KB, before the rounding to MB.
    uint64_t mUsedTexKB = 0;
    bool mbPrefetch = false;
    bool mbQuickShow = false;
    // Reading a project: the slot section being read was refused.
    bool mbSectionRefused = false;
    int mWindowLower = 0, mWindowUpper = 0;
    bool mbDrawAxis[3] = {true, true, true};
    // The texture mode, type and luminance factor the frames were last
    // loaded in.
    bool mbLoadedUse3D = false;
    int mLoadedTextureType = 0;
    double mLoadedLuminanceFactor = 1.0;

    static DF3SeqCtrl_cls* mspCThis;
    static TimeCtrl_cls* mspCTimeLink;

private:
    wxWindow* mpParent;
    DF3Sequence_cls* mpSlots[kSlotCount];
    std::unique_ptr<CheckTreeFile_cls[]> mpCheckTree;
    // Outlives the destructor's body, where the frames of the deleted slots
    // still give their textures to it.
    std::unique_ptr<Texture3DPool_cls> mpTexturePool;
};
