// Undo commands of animated-parameter edits. Each edit records a pair of
// these on GCUndoList; Execute does the same for do and undo, the pair
// differs only in its data.
#pragma once

#include <vector>

#include "animation/clsKeyFrame.h"
#include "base/clsUndoManager.h"

class Parameters_cls;

class ComParamBase_cls {
public:
    explicit ComParamBase_cls(Parameters_cls* param);

    // Undoing: true when the parameter had a slave when the command was
    // made; redoing: true when it had a master. The history then runs the
    // partner's step as part of the same action.
    bool CheckRepeat(bool undo) const;
    // Type word of a key command: 12 (rebuild the textures, refresh the
    // colour dialog) for the parameter named "Color", else 0.
    int KeyCommandType() const;

    Parameters_cls* mpCParam;

private:
    bool mbHadSlave;
    bool mbHadMaster;
};

// Sets a key built from time, type, values and tangents (not selected).
class ComParamSetKey_cls : public CommandItem_cls, public ComParamBase_cls {
public:
    ComParamSetKey_cls(Parameters_cls* param, double time, unsigned int type, const double* value,
                       const double* d1, const double* d2);
    bool Execute(bool undo) override;

    double mTime;
    std::vector<double> mpValue;
    std::vector<double> mpD1;
    std::vector<double> mpD2;
    unsigned int mType;
};

// Sets a copy of a whole key, selection flag included.
class ComParamSetKeyC_cls : public CommandItem_cls, public ComParamBase_cls {
public:
    ComParamSetKeyC_cls(Parameters_cls* param, const KeyFrame_cls& key);
    bool Execute(bool undo) override;

    KeyFrame_cls mKey;
};

// Overwrites key mIndex in place.
class ComParamOvwtKeyC_cls : public CommandItem_cls, public ComParamBase_cls {
public:
    ComParamOvwtKeyC_cls(Parameters_cls* param, unsigned int index, const KeyFrame_cls& key);
    bool Execute(bool undo) override;

    unsigned int mIndex;
    KeyFrame_cls mKey;
};

// Removes key mIndex (nothing when mIndex is all ones). With a lone key
// given, a removal that leaves one key gives that key this content back.
class ComParamDelKey_cls : public CommandItem_cls, public ComParamBase_cls {
public:
    ComParamDelKey_cls(Parameters_cls* param, unsigned int index, const KeyFrame_cls* lone = nullptr);
    bool Execute(bool undo) override;

    unsigned int mIndex;
    KeyFrame_cls mLone;
};

// Moves the key at mFromTime to mToTime.
class ComParamMoveKey_cls : public CommandItem_cls, public ComParamBase_cls {
public:
    ComParamMoveKey_cls(Parameters_cls* param, double fromTime, double toTime, double tolerance);
    bool Execute(bool undo) override;

    double mFromTime;
    double mToTime;
    double mTolerance;
};

// Sets the type of key mIndex. With a key given (the undo half), the key
// also gets that key's tangents back.
class ComParamSetKeyType_cls : public CommandItem_cls, public ComParamBase_cls {
public:
    ComParamSetKeyType_cls(Parameters_cls* param, unsigned int index, unsigned int type,
                           const KeyFrame_cls* tangents = nullptr);
    bool Execute(bool undo) override;

    unsigned int mIndex;
    unsigned int mType;
    KeyFrame_cls mTangents;
};

class ComParamSetKeyTypeMulti_cls : public CommandItem_cls, public ComParamBase_cls {
public:
    ComParamSetKeyTypeMulti_cls(Parameters_cls* param, const std::vector<unsigned int>& indices,
                                const std::vector<unsigned int>& types,
                                const std::vector<KeyFrame_cls>* tangents = nullptr);
    bool Execute(bool undo) override;

    unsigned int mCount;
    std::vector<unsigned int> mpIndex;
    std::vector<unsigned int> mpType;
    std::vector<KeyFrame_cls> mVCTangents;
};

// Resets the parameter to one key at time 0 holding mpValue.
class ComParamClearKey_cls : public CommandItem_cls, public ComParamBase_cls {
public:
    ComParamClearKey_cls(Parameters_cls* param, const double* value);
    bool Execute(bool undo) override;

    std::vector<double> mpValue;
};

class ComParamSetTimeDependent_cls : public CommandItem_cls, public ComParamBase_cls {
public:
    ComParamSetTimeDependent_cls(Parameters_cls* param, bool timeDepend);
    bool Execute(bool undo) override;

    bool mbTimeDepend;
};

// Restores the parameter from a snapshot (of source, or of the parameter
// itself when source is null) taken when the command is made.
class ComParamMemento_cls : public CommandItem_cls, public ComParamBase_cls {
public:
    ComParamMemento_cls(Parameters_cls* param, const Parameters_cls* source = nullptr);
    ~ComParamMemento_cls() override;
    ComParamMemento_cls(const ComParamMemento_cls&) = delete;
    ComParamMemento_cls& operator=(const ComParamMemento_cls&) = delete;
    bool Execute(bool undo) override;

    Parameters_cls* mpCSnapshot;
};
