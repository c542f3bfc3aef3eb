// Shared helpers of the animation tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "animation/clsKeyFrame.h"
#include "animation/clsParameters.h"
#include "base/clsUndoManager.h"
#include "views/clsMainGLCanvas.h"

// Short names of the interpolation types, as key tables read best.
enum : unsigned int { LIN = 0, AUTO = 1, SEMI = 2, HERM = 3, STEP = 4 };

// Puts every global the animation code touches back to its start value.
inline void ResetAnimationGlobals()
{
    GCUndoList.Clear();
    GCUndoList.ResetBlockDepth();
    Parameters_cls::msFrameNumber = 1;
    Parameters_cls::msResolution = 1.0;
    Parameters_cls::msCurrentDoubleIndex = 0.0;
    Parameters_cls::mspVPInstancePrim = nullptr;
    for (wxString& name : KeyFrame_cls::msAstrInterp)
        name.clear();
    MainGLCanvas_cls::mspCSelectedItem = nullptr;
    for (int k = 0; k < 3; ++k) {
        MainGLCanvas_cls::msSelectedItemPos[k] = 0.0;
        MainGLCanvas_cls::msSelectedItemPosOrg[k] = 0.0;
    }
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAnimationGlobals(); }
    void TearDown() override { ResetAnimationGlobals(); }
};

// A key of dimension values.size() with zero tangents.
inline KeyFrame_cls MakeKey(double time, unsigned int type, std::initializer_list<double> values)
{
    KeyFrame_cls key(static_cast<unsigned int>(values.size()));
    std::vector<double> v(values);
    key.Set(time, type, v.data(), nullptr, nullptr, false);
    return key;
}

// Adds keys without recording anything.
inline void AddKey(Parameters_cls& p, double time, unsigned int type, std::initializer_list<double> values)
{
    p.ExecCommandSetKey(MakeKey(time, type, values));
}

// The key lines of a parameter, plus its time dependence.
inline std::vector<std::string> KeyLines(const Parameters_cls& p)
{
    std::vector<std::string> lines;
    lines.push_back(p.IsTimeDependent() ? "timeDepend 1" : "timeDepend 0");
    for (const KeyFrame_cls& key : p.mVCKeyFrame)
        lines.push_back(key.Serialize().ToStdString());
    return lines;
}

inline std::string KeyLine(const KeyFrame_cls& key)
{
    return key.Serialize().ToStdString();
}

// Times of the keys.
inline std::vector<double> KeyTimes(const Parameters_cls& p)
{
    std::vector<double> times;
    for (const KeyFrame_cls& key : p.mVCKeyFrame)
        times.push_back(key.mTime);
    return times;
}

// First value of each key.
inline std::vector<double> KeyValues0(const Parameters_cls& p)
{
    std::vector<double> values;
    for (const KeyFrame_cls& key : p.mVCKeyFrame)
        values.push_back(key.mpValue[0]);
    return values;
}

// Runs redo until the history's cursor is at its end.
inline void RedoAll()
{
    while (GCUndoList.GetCurrent() < GCUndoList.GetSize()) {
        const size_t before = GCUndoList.GetCurrent();
        GCUndoList.ExecCurrent();
        if (GCUndoList.GetCurrent() == before)
            break;
    }
}

inline void UndoAll()
{
    while (GCUndoList.UndoCurrent()) {
    }
}
