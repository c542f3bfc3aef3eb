// The scene clock: current frame, frame count and step, repeat switch, the
// work area (frames that are played, exported and rendered), the active
// area (frames the time line shows), the playback state and the optional
// time remap, a one-dimensional curve from scene time to the data frame the
// data slots show.
//
// Frames run from 0 to the max frame; the normalised time of frame n is
// n / max frame (0 when the max frame is 0). A frame argument of -1 means
// the current frame. After every change that it shows, the clock pushes the
// time values to the time-line rows and asks the time-line window to
// refresh.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include <wx/string.h>

#include "animation/clsParameters.h"
#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"

class DF3SeqCtrl_cls;
class DF3SeqGUI_cls;

class TimeCtrl_cls {
public:
    // Play modes: what a frame must have reached in every data slot before
    // playback shows it.
    enum { PLAY_ON_TEXTURE = 0, PLAY_ON_MEMORY_XYZ = 1, PLAY_ON_MEMORY_Z = 2, PLAY_FULL = 3 };
    // The largest max frame and step the clock takes (about eleven hours at
    // 25 frames per second); the frame marks hold max + 1 bits.
    static constexpr int kMaxFrameLimit = 1000000;

    TimeCtrl_cls();
    TimeCtrl_cls(const TimeCtrl_cls&) = delete;
    TimeCtrl_cls& operator=(const TimeCtrl_cls&) = delete;

    // Registers the nine settings; with setDefault their defaults are
    // applied, otherwise only the keys are bound again.
    void DefineConfList(bool setDefault);

    // ---- conversions (no side effects) ----
    double GetDoubleIndex(int n = -1) const;
    double GetDoubleIndexWAMin() const;
    double GetDoubleIndexWAMax() const;
    double GetDoubleIndexAAMin() const;
    double GetDoubleIndexAAMax() const;
    int GetIndexFromDouble(double t) const;
    // The data frame to show at frame n.
    int GetRemappedIndex(int n = -1);
    double GetRemappedIndexDouble(int n = -1);
    // Progress of the current frame through the work area, in percent.
    double GetPercentage() const;
    // Number of the current frame's image in an image-sequence export.
    int GetOffsetForImgSeq() const;
    // Frames between the samples of a drawn path, for a scene of that many
    // frames.
    static int GetInterval(int frames);
    bool IsWorkingArea(int n) const;

    // ---- moving the current frame ----
    void SetIndex(unsigned int n);
    void SetIndexFromDouble(double t);
    void SetIndexWithinWA();
    void FrameStep(int dir, bool clampToWorkArea);
    // The frame one step would reach; changes nothing.
    int CalcNextStep(int dir, bool clampToWorkArea, bool wrap) const;
    // The large step: moves while the data slots' readiness stays as at the
    // first step. No refresh.
    void FrameMoveL(int dir);
    // Jump to the next or previous marked frame.
    void SnipNext();
    void SnipPrev();

    // ---- areas and frame count ----
    void SetWorkingArea(int n);
    void CheckWorkingArea();
    void SetWAInHere();
    void SetWAOutHere();
    void ZoomIn();
    void ZoomOut();
    void SetMaxFrame(int n);
    void CheckAfterMaxFrameChange();
    // Resizes the frame marks to max + 1 entries, all clear.
    void EmptySnippingTag();

    // What a new scene length changes: the frame count, the areas and the
    // current frame that follow it, and the key-frame mode.
    struct SceneState_cls {
        int mMaxFrame = 0;
        int mPrevMaxFrame = 0;
        int mWorkAreaMin = 0;
        int mWorkAreaMax = 0;
        int mActiveAreaMin = 0;
        int mActiveAreaMax = 0;
        int mCurrentFrame = 0;
        unsigned int mSceneLengthType = 0;
        bool operator==(const SceneState_cls& other) const;
        bool operator!=(const SceneState_cls& other) const { return !(*this == other); }
    };
    SceneState_cls GetSceneState() const;
    // Puts the state back as it was and publishes the time; the caller
    // refreshes the time line.
    void SetSceneState(const SceneState_cls& state);
    // Records the change from before to the state the clock holds now as a
    // step of the history, without running it again; nothing when the
    // state is the same.
    void RecordSceneChange(const SceneState_cls& before);

    // ---- time remap ----
    void SetBUseTimeRemap(bool on);
    // Shows or hides the remap's time-line row as the switch says.
    void ShowRemapRow();
    // Scales the key times of every parameter on the time line by factor,
    // and those of others that no row shows (the cameras not active, ...),
    // as one undoable step; a parameter is scaled once.
    void RemapParameterKeys(double factor, const std::vector<Parameters_cls*>& others = {});

    // ---- refresh ----
    void DispatchTimeData();
    // After the current frame or the areas moved: keep them in the work
    // area, publish the time, re-evaluate the remap and refresh the time line.
    void SettleAfterMove(bool redrawViews);
    void UpdateDF3SeqGUI(bool redrawViews);
    void UpdateDF3SeqGUISlider();

    // ---- text ----
    wxString SerializeParam();
    void ReadStrLine(std::wistream& stream, const std::wstring& line);
    // Frame lines of a POV-Ray .ini file.
    wxString GetPovStrLength() const;

    // Frame step and max frame as the operations use them (step at least 1,
    // max frame at least 0, both at most kMaxFrameLimit).
    int GetStep() const;
    int GetMaxFrame() const;

    bool mbPlay = false;
    int mPlayMode = PLAY_FULL;
    int mPlayDirection = 1;
    Parameters_cls mCTimeRemap;
    int mCurrentFrame = 0;
    ConfItemList_cls mCConfItemList;
    ConfItemINT_cls mCMaxFrame;
    ConfItemINT_cls mCWorkAreaMin;
    ConfItemINT_cls mCWorkAreaMax;
    ConfItemINT_cls mCActiveAreaMin;
    ConfItemINT_cls mCActiveAreaMax;
    ConfItemBOOL_cls mCUseTimeRemap;
    ConfItemINT_cls mCStep;
    ConfItemBOOL_cls mCRepeat;
    ConfItemUINT_cls mCSceneLengthType;
    // The max frame seen at the last frame-count change.
    int mPrevMaxFrame = 99;

    // The data-slot controller, set once by the main window.
    static DF3SeqCtrl_cls* mspCDF3SeqCtrlLink;

private:
    // The time-line window, or null while there is none.
    DF3SeqGUI_cls* GetGUI() const;
    int RoundToStep(int n) const;
    // The area check without writing the frame box.
    void CheckAreas();
    // After reading: max frame and step into their valid ranges, the area
    // ends and the current frame into [0, max], the frame marks to max + 1
    // entries.
    void Sanitize();
    // Evaluates the remap curve at the current time.
    void EvaluateRemap();
    void ResizeMarks();
};
