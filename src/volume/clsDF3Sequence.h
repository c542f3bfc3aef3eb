// One data slot: its 2400 frames, the numbered file sequences appended to it
// and how their files map onto frames, its filter chain, its colour and
// opacity in the preview, and the idle-time loading of its frames around the
// current time (reading, layer stacks, textures, prefetch and eviction).
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include <wx/string.h>

#include "base/clsConfItem.h"
#include "base/clsFileSequence.h"
#include "volume/clsDF3GL.h"

class DF3SeqCtrl_cls;
class FilterCtrl_cls;
class PositionAndDirection_cls;
class TimeCtrl_cls;
class wxWindow;

class DF3Sequence_cls {
public:
    // Frames per slot: data indices 0 to 2399.
    static constexpr int kFrameCount = 2400;

    DF3Sequence_cls(int slotNumber, DF3SeqCtrl_cls* ctrl, TimeCtrl_cls* time);
    ~DF3Sequence_cls();
    DF3Sequence_cls(const DF3Sequence_cls&) = delete;
    DF3Sequence_cls& operator=(const DF3Sequence_cls&) = delete;

    int GetSlotNumber() const { return mSlotNumber; }
    FilterCtrl_cls* GetPFilterCtrl() const { return mpFilterCtrl; }

    // ---- frames and files (clsDF3SequenceFiles.cpp)
    // Adds the numbered sequence of first to the slot. askChannel: the user
    // picks the colour channel of an image series; noAsk: an image series
    // is never offered as one frame; replace: the new sequence takes the
    // place of the slot's sequences. The header of the first file is read
    // first: a file that is no volume is refused with its message and the
    // slot is left as it was. False when nothing was added.
    bool AppendFileSequence(const wxString& first, bool askChannel, bool noAsk, bool replace = false);
    // Gives frames 0..last their file paths from the sequences.
    void SetIndividualFileNames();
    // Called when frame `index` has read its header: a frame whose size
    // differs from the first frame of its series is told, once per series
    // and file naming (the first frame's own reading tells a later frame
    // read before it).
    void TellFrameOfAnotherSize(int index);
    // Forgets every sequence and path; loaded voxels stay until released.
    void ClearFileSequence();
    // Gives up the files and every voxel read from them (Close active data,
    // a slot a project leaves without files).
    void CloseData();
    size_t GetFileSequenceCount() const { return mVSequences.size(); }
    const FileSequenceWX_cls& GetFileSequence(size_t i) const { return mVSequences[i]; }
    int GetLastIndex() const { return mLastIndex; }
    // Frame i (0..2399; other values are clamped).
    DF3GL_cls* GetPDF3(int index);
    // The current frame.
    DF3GL_cls* GetPDF3();
    // The data index of time frame t (-1: the current one), at most the
    // last index.
    int GetRemappedIndex(int t = -1) const;
    // Whether the time remap blends frames, and the blend factor of the
    // current time.
    bool IsRemap() const;
    float GetRemapInterpolateFactor() const;
    unsigned int GetDataSize(int axis) const;
    wxString GetCurrentFWXStr();
    int GetColorLayerNum() const;
    void SetRGBAtoGL(unsigned int layer);
    float GetAlphaFactor() const { return mAlphaFactor; }
    const float* GetColor() const { return mColor; }

    // ---- project text (clsDF3SequenceFiles.cpp)
    wxString SerializeFile();
    void ReadStrLineSequence(std::wistream& stream, const std::wstring& line);
    // "<x,y,z>" of the size factors n / (n - 1) of the current frame.
    std::wstring SerializeLayerSize(unsigned int withSizes);
    // Size factor n / (n - 1) of an axis of n voxels (1 for fewer than 2).
    static float GetLayerSizeFactor(unsigned int n);

    // New sequences: first number (0: from the name), second number and
    // channel when it is not asked. The two numbers serve the next append
    // only, which sets them back to 0; reading a project's sequence lines
    // leaves all three at 0. A sequence keeps its second number, which is
    // also the index of the first layer file of an image stack.
    int GetFirstNumberNew() const { return mFirstNumberNew; }
    void SetFirstNumberNew(int n) { mFirstNumberNew = n; }
    int GetSecondNumberNew() const { return mSecondNumberNew; }
    void SetSecondNumberNew(int n) { mSecondNumberNew = n; }
    int GetChannelNew() const { return mChannelNew; }
    void SetChannelNew(int c) { mChannelNew = c < 0 ? 0 : (c > 2 ? 2 : c); }

    // ---- idle loading (clsDF3SequenceIdle.cpp)
    // One step for data index i: bit 1 work was done (yield), bit 2 ready.
    int IdleProcessesMain(int index, bool force, bool dataOnly);
    int IdleProcessesFetch();
    bool IdleProcessesRelease(bool forced);
    void UpdatePreFetchList();
    const std::vector<unsigned char>& GetPreFetchList() const { return mVPrefetch; }
    void EvaluateOldPoint();
    int GetQuickIndex();
    // The frame's textures are bound and show the file it names.
    bool IsQuickReady(int index) const;
    // The index of the greatest age above 0 among the eligible entries,
    // current excluded; ties go to the lowest index; -1 when none.
    static int PickOldest(const std::vector<unsigned int>& ages, const std::vector<bool>& eligible, int current);
    void ReleaseStep(unsigned int index, int mode, bool keepCurrent);
    void ReleaseAll(int mode, bool keepCurrent);
    void SetFileChangedTagAll();

    // ---- playback (clsDF3SequencePlay.cpp)
    bool IsPlayTexConditionSatisfied(unsigned int frame);

    // ---- drawing
    // The frames drawn together and the opacity of each entry; false when
    // there is nothing to draw.
    bool PrepareDrawData();
    const std::vector<double>& GetDrawAlpha() const { return mVDrawAlpha; }
    // Draws the slot's current frame (with the frames drawn together with
    // it) for one axis; false when nothing was drawn (clsDF3SequenceDraw.cpp).
    bool DrawData(const PositionAndDirection_cls& pose, double scaleX, double scaleY, double scaleZ, unsigned axis,
                  const bool* mirror, const double* lower, const double* upper, const double* shade);

    static DF3SeqCtrl_cls* mspCParentCtrlLink;
    static TimeCtrl_cls* mspCTimeLink;
    // The time-line window; its top-level window is the parent of reading
    // messages.
    static wxWindow* mspCGUILink;
    // Drawing step and reading step per axis ("1 1 1").
    static ConfItemUINTARRAY_cls msCDownSizeLayer;
    static ConfItemUINTARRAY_cls msCDownSizeSrc;

    // One "first channel second" line and its path line; false (the stream
    // left where it stood) when the next line begins no entry (a block
    // marker, a key line, a blank line or the end). A numbers line that does
    // not read as three whole numbers, the channel 0..2, still begins one:
    // the fields that did not read are 0, and with `report` the line is
    // listed among the file's refused lines.
    static bool ReadSequenceEntry(std::wistream& stream, int& first, int& channel, int& second, std::wstring& path,
                                  bool report);

private:
    // Adds a counted sequence and moves the last index and the clock. Keys
    // follow their frames as the append setting says, unless `keysOnFrames`:
    // a project's keys were saved on their frames and are read so.
    bool AddCountedSequence(FileSequenceWX_cls& sequence, bool keysOnFrames = false);
    // Whether an image series of one folder is read as one frame (asks).
    bool AskOneVolume(const FileSequenceWX_cls& sequence, bool askChannel, bool noAsk) const;
    int ClampIndex(int index) const;
    int CurrentDataIndex() const;
    void MarkUsed(int index);

    int mSlotNumber;
    int mEvaluatedIndex = 0;
    FilterCtrl_cls* mpFilterCtrl;
    std::vector<unsigned char> mVPrefetch;
    std::vector<double> mVDrawAlpha;
    int mLastIndex = 0;
    std::vector<DF3GL_cls> mVFrames;
    float mAlphaFactor = 1.0f;
    float mColor[3] = {1.0f, 1.0f, 1.0f};
    std::vector<FileSequenceWX_cls> mVSequences;
    // Per sequence: a frame of another size has been told.
    std::vector<bool> mVSizeTold;
    ConfItemUINT_cls mCSequenceNumber{"DF3SequenceNumber=", "0"};
    int mFirstNumberNew = 0;
    int mSecondNumberNew = 0;
    int mChannelNew = 0;
};
