/*
 * Applies recorded edits to a Parameters_cls, from single keys up to the whole state. Constructors
 * copy the values, keys and tangents they are given, so Execute does not depend on the caller's
 * buffers. The target is held by raw pointer and must outlive the command. Indices and times refer
 * to the parameter as it is when a command runs, so the history has to replay commands in order.
 * Execute ends by returning CheckRepeat, which tells the history whether a linked partner's step
 * belongs to the same action.
 */
#include "animation/clsComParam.h"

#include <algorithm>

#include "animation/clsParameters.h"

namespace {

std::vector<double> CopyArray(const double* p, unsigned int n)
{
    // A missing array becomes n zeros, so a key set without tangents gets zero tangents. Otherwise
    // p must hold at least n values.
    if (p == nullptr)
        return std::vector<double>(n, 0.0);
    return std::vector<double>(p, p + n);
}

} // namespace

ComParamBase_cls::ComParamBase_cls(Parameters_cls* param)
    : mpCParam(param), mbHadSlave(param->mpCSlave != nullptr), mbHadMaster(param->mpCMaster != nullptr)
{
}

// The links are taken as they were when the command was made: a command
// recorded before a partner was linked never pulls in an unrelated step.
bool ComParamBase_cls::CheckRepeat(bool undo) const
{
    // The direction selects the partner: undo looks for a slave, redo for a master. For a
    // parameter that had just a slave, this gives true on undo and false on redo.
    return undo ? mbHadSlave : mbHadMaster;
}

int ComParamBase_cls::KeyCommandType() const
{
    // The comparison is exact, so "color" gives 0. Constructors store the result, and renaming the
    // parameter later does not change commands already made.
    return mpCParam->mStrName == wxT("Color") ? 12 : 0;
}

ComParamSetKey_cls::ComParamSetKey_cls(Parameters_cls* param, double time, unsigned int type,
                                       const double* value, const double* d1, const double* d2)
    : ComParamBase_cls(param), mTime(time), mpValue(CopyArray(value, param->GetDimension())),
      mpD1(CopyArray(d1, param->GetDimension())), mpD2(CopyArray(d2, param->GetDimension())), mType(type)
{
    mCommandType = KeyCommandType();
}

bool ComParamSetKey_cls::Execute(bool undo)
{
    mpCParam->ExecCommandSetKey(mTime, mpValue.data(), mType, mpD1.data(), mpD2.data());
    return CheckRepeat(undo);
}

ComParamSetKeyC_cls::ComParamSetKeyC_cls(Parameters_cls* param, const KeyFrame_cls& key)
    : ComParamBase_cls(param), mKey(key)
{
    mCommandType = KeyCommandType();
}

bool ComParamSetKeyC_cls::Execute(bool undo)
{
    mpCParam->ExecCommandSetKey(mKey);
    return CheckRepeat(undo);
}

ComParamOvwtKeyC_cls::ComParamOvwtKeyC_cls(Parameters_cls* param, unsigned int index,
                                           const KeyFrame_cls& key)
    : ComParamBase_cls(param), mIndex(index), mKey(key)
{
    mCommandType = KeyCommandType();
}

bool ComParamOvwtKeyC_cls::Execute(bool undo)
{
    mpCParam->ExecCommandOvwtKey(mIndex, mKey);
    return CheckRepeat(undo);
}

ComParamDelKey_cls::ComParamDelKey_cls(Parameters_cls* param, unsigned int index, const KeyFrame_cls* lone)
    : ComParamBase_cls(param), mIndex(index)
{
    // Without a lone key mLone stays default-constructed, and Execute tells the two cases apart by
    // its dimension.
    if (lone != nullptr)
        mLone = *lone;
    mCommandType = KeyCommandType();
}

bool ComParamDelKey_cls::Execute(bool undo)
{
    // The all-ones index makes the edit a no-op, yet the partner's step is still reported below.
    if (mIndex != ~0u) {
        mpCParam->ExecCommandDeleteKey(static_cast<int>(mIndex));
        // The count is read after the deletion. Going from two keys to one writes mLone over the
        // survivor at index 0; going from three to two leaves the remaining keys alone.
        if (mLone.GetDimension() > 0 && mpCParam->GetKeyNumber() == 1)
            mpCParam->ExecCommandOvwtKey(0, mLone);
    }
    return CheckRepeat(undo);
}

ComParamMoveKey_cls::ComParamMoveKey_cls(Parameters_cls* param, double fromTime, double toTime,
                                         double tolerance)
    : ComParamBase_cls(param), mFromTime(fromTime), mToTime(toTime), mTolerance(tolerance)
{
    mCommandType = KeyCommandType();
}

bool ComParamMoveKey_cls::Execute(bool undo)
{
    mpCParam->ExecCommandMoveKey(mFromTime, mToTime, mTolerance);
    return CheckRepeat(undo);
}

ComParamSetKeyType_cls::ComParamSetKeyType_cls(Parameters_cls* param, unsigned int index,
                                               unsigned int type, const KeyFrame_cls* tangents)
    : ComParamBase_cls(param), mIndex(index), mType(type)
{
    // Copied whole, though Execute uses it just for the tangents; the type comes from mType.
    if (tangents != nullptr)
        mTangents = *tangents;
}

bool ComParamSetKeyType_cls::Execute(bool undo)
{
    if (mTangents.GetDimension() > 0) {
        // Tangents first: the type's own recomputation has the last word.
        mpCParam->RestoreTangents(mIndex, mTangents);
    }
    mpCParam->ExecCommandSetKeyType(mIndex, mType);
    return CheckRepeat(undo);
}

// Indices and types are paired by position and the shorter list sets the count: three indices with
// two types change two keys.
ComParamSetKeyTypeMulti_cls::ComParamSetKeyTypeMulti_cls(Parameters_cls* param,
                                                         const std::vector<unsigned int>& indices,
                                                         const std::vector<unsigned int>& types,
                                                         const std::vector<KeyFrame_cls>* tangents)
    : ComParamBase_cls(param), mCount(static_cast<unsigned int>(std::min(indices.size(), types.size()))),
      mpIndex(indices), mpType(types)
{
    // A tangent list shorter than mCount is dropped as a whole, because Execute reads one entry
    // per changed key.
    if (tangents != nullptr && tangents->size() >= mCount)
        mVCTangents = *tangents;
}

bool ComParamSetKeyTypeMulti_cls::Execute(bool undo)
{
    if (!mVCTangents.empty()) {
        // Tangents go back before the types are set, as in the single-key command, so that the
        // type change is applied last.
        for (unsigned int k = 0; k < mCount; ++k)
            mpCParam->RestoreTangents(mpIndex[k], mVCTangents[k]);
    }
    mpCParam->ExecCommandSetKeyTypeMulti(mCount, mpIndex.data(), mpType.data());
    return CheckRepeat(undo);
}

ComParamClearKey_cls::ComParamClearKey_cls(Parameters_cls* param, const double* value)
    : ComParamBase_cls(param), mpValue(CopyArray(value, param->GetDimension()))
{
}

bool ComParamClearKey_cls::Execute(bool undo)
{
    // mpValue was sized to the parameter's dimension when the command was made, with zeros
    // standing in for a null value.
    mpCParam->ExecCommandInitSet(mpValue.data());
    return CheckRepeat(undo);
}

ComParamSetTimeDependent_cls::ComParamSetTimeDependent_cls(Parameters_cls* param, bool timeDepend)
    : ComParamBase_cls(param), mbTimeDepend(timeDepend)
{
}

bool ComParamSetTimeDependent_cls::Execute(bool undo)
{
    // The command stores the wanted state rather than a toggle, so running it twice gives the same
    // request.
    mpCParam->ExecCommandTimeDependent(mbTimeDepend);
    return CheckRepeat(undo);
}

ComParamMemento_cls::ComParamMemento_cls(Parameters_cls* param, const Parameters_cls* source)
    : ComParamBase_cls(param), mpCSnapshot(nullptr)
{
    // The snapshot is taken now, so an undo command has to be made before the edit, and a redo
    // command after it or from a source that holds the result.
    const Parameters_cls* from = source ? source : param;
    mpCSnapshot = new Parameters_cls(from->GetDimension(), L"Untitled");
    mpCSnapshot->CopyFromP(from);
    mCommandType = KeyCommandType();
}

ComParamMemento_cls::~ComParamMemento_cls()
{
    delete mpCSnapshot;
}

bool ComParamMemento_cls::Execute(bool undo)
{
    // The snapshot stays with the command, so the same state can be restored on later runs.
    mpCParam->CopyFromP(mpCSnapshot);
    return CheckRepeat(undo);
}
