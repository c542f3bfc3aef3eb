// The two 3D-texture slice methods of the volume preview: polygons cut from
// the data box by planes normal to the view (A) and axis-aligned layers
// through the 3D textures (B). Both interleave the frames of all slots
// slice by slice, so the slots' volumes hide each other by depth.
#pragma once

#include <vector>

#include "animation/clsPositionAndDirection.h"
#include "base/clsPosition.h"

class DF3SeqCtrl_cls;
class PreviewProperty_cls;

// A polygon vertex while it is put in order around the polygon.
class PositionEX_cls {
public:
    Position_cls mCPos;
    unsigned mIndex = 0;
    double mKey = 0.0;
    bool operator<(const PositionEX_cls& other) const { return mKey < other.mKey; }
};

// What both methods share: the settings, the blend choice and the emboss
// pass.
class DrawDataBoxBase_cls {
public:
    DrawDataBoxBase_cls(DF3SeqCtrl_cls* ctrl, PreviewProperty_cls* property);

    // By "PreviewType=": 0 alpha blend, 1 add; other values leave it.
    void SetBlendFunction() const;
    // The emboss pass's blend state; true when it draws (absorption set),
    // with its colour already set.
    bool BeginEmboss(const float* colour, const float* complement, float alpha) const;
    // The colour pass's blend state and colour.
    void BeginColourPass(const float* colour, float alpha) const;
    bool IsEmboss() const;
    // colour + (complement - colour) x "PreviewAbsorptionComplement=".
    static void AbsorptionColour(const float* colour, const float* complement, float factor, float* out);

protected:
    DF3SeqCtrl_cls* mpCtrl;
    PreviewProperty_cls* mpProperty;
};

class Draw3DTexBoxA_cls : public DrawDataBoxBase_cls {
public:
    // Planes a draw may cut: a huge box widens the spacing instead of
    // freezing the view.
    static constexpr int kMaxPlanes = 8193;

    Draw3DTexBoxA_cls(DF3SeqCtrl_cls* ctrl, PreviewProperty_cls* property);

    // Plane indices first..last (counting down) and their spacing for N
    // normal layers and a forward vector of length l. None (first < last)
    // for l = 0.
    static void GetPlaneRange(double n, double l, int* first, int* last, double* spacing);
    // Rebuilds the polygon list for the pose and the clip box.
    void CalcAllSlice(const PositionAndDirection_cls& pose, const double* lower, const double* upper);
    // Appends the polygon of the plane through p normal to the normalised
    // pose's forward vector.
    static void CalcSingleSlice(const PositionAndDirection_cls& pose, const double* p, const double* lower,
                                const double* upper);
    // fogs: per frame its slot's volume fog (absorption, emission, red,
    // green, blue), or null for none.
    void DrawAllSliceWithOtherGL(const double* alphas, int count, int filter, const float (*colours)[3],
                                 const float (*complements)[3], const int* names, double fog, const bool* valid,
                                 const double* shade, const float (*fogs)[5] = nullptr) const;

    static std::vector<std::vector<Position_cls>> mVVCIntersect;
};

class Draw3DTexBoxB_cls : public DrawDataBoxBase_cls {
public:
    using FuncDrawSlice3D = void (*)(double p, double s0, double s1, double t0, double t1, const double* offset);

    Draw3DTexBoxB_cls(DF3SeqCtrl_cls* ctrl, PreviewProperty_cls* property);

    void DrawSlice3DWithOtherGL(unsigned axis, int count, double n, bool reverse, const float (*colours)[3],
                                const float (*complements)[3], const unsigned* names, const double* lower,
                                const double* upper, const double* alphas, const double* shade) const;
    void DrawSlice3DMain(unsigned axis, double n, int layer, double s0, double s1, double t0, double t1,
                         const float* colour, const float* complement, float alpha, const double* shade) const;
    // One quad at position p; x: s over y, t over z; y: s over z, t over x;
    // z: s over x, t over y. Texture coordinates are the vertex minus offset.
    static void DrawSlice3DX(double p, double s0, double s1, double t0, double t1, const double* offset);
    static void DrawSlice3DY(double p, double s0, double s1, double t0, double t1, const double* offset);
    static void DrawSlice3DZ(double p, double s0, double s1, double t0, double t1, const double* offset);

    static FuncDrawSlice3D mspFuncDrawSlice3D[3];
};

// The extent of a slice on its two in-plane axes from the clip box:
// x: y by z; y: x by z; z: x by y.
void GetSliceExtent(unsigned axis, const double* lower, const double* upper, double* s0, double* s1, double* t0,
                    double* t1);
// The layers of a stack of n drawn with step k between the clip fractions,
// in drawing order: upward from the first when reverse, else downward from
// the last.
std::vector<int> GetSliceLayers(unsigned n, unsigned k, double lower, double upper, bool reverse);
