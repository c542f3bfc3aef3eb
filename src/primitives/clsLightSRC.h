// The light sources of the scene. So far a table of point and parallel
// lights with colour and attenuation, as the views light their picture by
// it and draw each light as a star; the key-framed light kinds (spot,
// cylinder, area and object lights) and their POV-Ray text come with the
// light editor.
#pragma once

#include <vector>

#include "animation/clsPositionAndDirection.h"

class LightSRC_cls {
public:
    static constexpr int kMaxLights = 64;

    struct Light {
        double mPos[3] = {0.0, 0.0, 0.0};
        float mColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        float mLinear = 0.0f;
        float mQuadratic = 0.0f;
        // A parallel light shines from the direction of mPos (w = 0).
        bool mbParallel = false;
        // A child of the camera follows the parent pose (the camera).
        bool mbChildOfCamera = false;
    };

    // Fills the GL light table of at most 64 lights and returns the count.
    int GetLightInfo(float (*positions)[4], float (*colours)[4], float* linear, float* quadratic) const;
    // Turns the offset toward the first light, its length the preview's
    // "PreviewShadeOffset="; without lights the offset stays.
    void GetShadeOffset(double* offset, double t) const;
    // Spot and cylinder settings of a GL light; the lights of the table
    // have none, so the GL light stays as set.
    void SetGLLightOptional(unsigned int glLight, int index, const float* position, const float* colour) const;
    void SetParentObjPos(const PositionAndDirection_cls& pose) { msCParentObjPos = pose; }
    // Rewrites v in the camera's frame when the light is a child of it.
    void TransformCoordinate(int index, double* v) const;
    // Every light as a star of the given size under the selection names
    // (1, index).
    void DrawGLPath(int kind, double size, const PositionAndDirection_cls& view) const;

    // The light a pick selected, -1 for none.
    int GetSelectedIndex() const { return mSelectedIndex; }
    void SelectLight(int index) { mSelectedIndex = index >= 0 && index < static_cast<int>(mVCLight.size()) ? index : -1; }

    std::vector<Light> mVCLight;
    int mSelectedIndex = -1;
    static PositionAndDirection_cls msCParentObjPos;
};
