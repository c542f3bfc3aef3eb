// The owner of the four data slots.
//
// Only the part the volume frames and the preview settings use is declared
// here: the slots, their filter chains and the re-processing question.
#pragma once

class DF3SeqGUI_cls;
class DF3Sequence_cls;
class FilterBase_cls;
class FilterCtrl_cls;
class FilterData_cls;
class FilterGUI_cls;
class wxString;
class TimeCtrl_cls;
class wxWindow;

class DF3SeqCtrl_cls {
public:
    static constexpr int kSlotCount = 4;
    // Menu command posted to the main window when playback stops.
    static constexpr int ID_MENU_STOP_PLAY = 6022;

    DF3SeqCtrl_cls(wxWindow* parent, TimeCtrl_cls* time);
    virtual ~DF3SeqCtrl_cls();
    DF3SeqCtrl_cls(const DF3SeqCtrl_cls&) = delete;
    DF3SeqCtrl_cls& operator=(const DF3SeqCtrl_cls&) = delete;

    DF3Sequence_cls* GetPDF3Seq(unsigned int slot) const { return mpSlots[slot]; }
    FilterCtrl_cls* GetPFilterCtrl(unsigned int slot) const;
    // Operations over the four filter chains, slot 0 first
    // (clsDF3SeqCtrlFilter.cpp).
    void DeselectAllFilter();
    // The panel object of that form in any slot's chain; null when none.
    FilterGUI_cls* GetPFilterGUI(const void* form) const;
    // 1 when an item of any slot other than except has text as tag or name.
    int DoesSameFilterNameExistInAllDF3(const wxString& text, const FilterBase_cls* except) const;
    // Whether an item of that type id is in any slot's chain.
    bool DoesFilterExistInAllDF3(int type) const;
    // The settings of the first item of that type id, slots in order; null
    // when none.
    FilterData_cls* GetFirstPFilterDataInAllDF3(int type) const;
    void ClearFilterAll();
    void UpdateFilterColorsAll();
    void UpdateFilterColorBarAll();
    void UpdateFilterParametersAll(double t);
    void UpdateFilterTargetsAll();
    void UpdateFilterPanelListAll();

    // The filter chain of the active slot.
    FilterCtrl_cls* GetPFilterCtrlActive() const { return GetPFilterCtrl(static_cast<unsigned int>(mActiveSlot)); }
    // Releases what every slot holds for drawing so that it is built anew:
    // mode 1 the frames' GL textures (the voxels stay); keepCurrent keeps
    // each slot's current frame loaded.
    virtual void ReleaseAllDF3Seq(int mode, bool keepCurrent);
    // Whether the slot's current frame must be filtered again.
    bool IsReprocessRequired(int slot, int withVolume) const;

    // Playback (clsDF3SeqCtrlPlay.cpp). True when every slot accepts the
    // frame for playback.
    virtual bool IsPlayTexConditionSatisfied(unsigned int frame);
    // One playback step; stops playback at the end or before a frame that
    // is not ready.
    void PlayTex();
    void StopPlayTex();

    // The slot that commands and the filter panels address, 0 to 3.
    int mActiveSlot = 0;
    // The time-line window, null while there is none.
    DF3SeqGUI_cls* mpCDF3SeqGUI = nullptr;

    static DF3SeqCtrl_cls* mspCThis;
    static TimeCtrl_cls* mspCTimeLink;

private:
    wxWindow* mpParent;
    DF3Sequence_cls* mpSlots[kSlotCount];
};
