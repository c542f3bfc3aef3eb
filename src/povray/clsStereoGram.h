// The stereo settings of the whole program: stereo type, chosen eye, the
// key-framed distance between the eyes, the toe-in angle and the pitch angle
// of the dome projection, and what the camera paths derive from them.
//
// Only what the camera paths use is here so far.
#pragma once

#include "animation/clsParameters.h"
#include "base/clsConfItem.h"

class StereoGram_cls {
public:
    // Defaults: mono, no eye, eye distance 0.1 (one key at time 0), toe-in
    // 0.5 degrees, pitch 0.
    StereoGram_cls();
    virtual ~StereoGram_cls() = default;
    StereoGram_cls(const StereoGram_cls&) = delete;
    StereoGram_cls& operator=(const StereoGram_cls&) = delete;

    // 0.5 x the eye distance at t / tan(toe-in angle): where the toe-in eyes
    // converge. Evaluates the eye distance at t.
    double GetDistanceToFocus(double t);
    // The dome pitch angle in degrees.
    double GetDomePitchAngle() const;
    // Sideways offset of an eye's camera before halving (eye -1: the chosen
    // eye): 0 for eye 0, minus the current eye distance for eye 1 (left),
    // the distance itself for any other eye.
    double GetOffsetRight(int eye) const;
    // Yaw of an eye's camera in degrees (eye -1: the chosen eye): 0 for eye
    // 0 or the off-axis type, else the toe-in angle, negated for eye 2.
    double GetStereogramYawAngle(int eye) const;

    // 0 monogram (stereo off), 1 off-axis, 2 toe-in.
    ConfItemUINT_cls mCStereogramType;
    ConfItemUINT_cls mCStereogramEye;
    ConfItemDOUBLE_cls mCToeInAngle;
    ConfItemDOUBLE_cls mCPitchAngle;
    // The eye distance; its value buffer holds the current distance.
    Parameters_cls mCDistanceOfEyes;

private:
    unsigned int ChosenEye(int eye) const;
};
