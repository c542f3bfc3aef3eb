// A volume frame as the views draw it: the frame's voxels turned into GL
// textures, either one 3D texture of the whole box or three stacks of 2D
// slices (one texture per voxel layer along x, y and z). Names are made,
// filled and deleted by three idle-time jobs each, so that a large frame is
// uploaded over many idle calls; drawing forces them to completion.
#pragma once

#include <cstdint>
#include <vector>

#include "volume/clsTexture3DPool.h"
#include "volume/clsDF3.h"
#include "volume/clsResumableProgress.h"

class DF3GL_cls;
class DF3SeqCtrl_cls;
class DF3Sequence_cls;
class PositionAndDirection_cls;
class Preference_cls;
class wxWindow;

// One axis of one of the three texture jobs; it only knows its frame.
class TexObjectGen_cls : public ResumableProgress_cls {
public:
    DF3GL_cls* mpC = nullptr;
};
class TexObjectBind_cls : public ResumableProgress_cls {
public:
    DF3GL_cls* mpC = nullptr;
};
class TexObjectDelete_cls : public ResumableProgress_cls {
public:
    DF3GL_cls* mpC = nullptr;
};

// The texture settings of one upload, read from the preview settings and
// the preferences in one place.
struct TextureSettings_cls {
    bool mbUse3D = false;
    int mType = 0;               // 0 alpha, 1 luminance-alpha, 2 RGBA
    double mLuminanceFactor = 1.0;
    bool mbCompress = false;
};

class DF3GL_cls : public DF3_cls {
public:
    explicit DF3GL_cls(DF3Sequence_cls* slot);
    // A copy is a fresh frame without textures (see DF3_cls).
    DF3GL_cls(const DF3GL_cls& other);
    DF3GL_cls& operator=(const DF3GL_cls&) = delete;
    ~DF3GL_cls();

    // Creates the preview settings and stores the links; once, by the main
    // window.
    static void InitializeStaticMembers(wxWindow* parent, DF3SeqCtrl_cls* ctrl, Preference_cls* preferences);

    // One turn of each job kind (force: to its end). keep: the frame is its
    // slot's current frame. Each returns true when its kind finished in
    // this turn (delete also when there was nothing to delete).
    bool GenerateTexObjects(bool force, bool keep);
    bool BindTexObjects(bool force);
    bool DeleteTexObjects(bool force, bool keep);

    bool IsTexObjectGenFinished() const;
    bool IsTexObjectGenInProcess() const;
    bool IsTexObjectGenFinishConditionSatisfied();
    bool IsTexObjectBindFinished() const;
    bool IsTexObjectBindInProgress() const;
    bool IsTexObjectBindFinishConditionSatisfied();
    bool IsTexObjectDeleteFinished() const;
    bool IsTexObjectDeleteInProgress() const;
    bool IsTexObjectDeleteFinishConditionSatisfied();
    // Upload finished and the textures hold the frame (a frame too large
    // for GL finishes without textures and is not drawn).
    bool IsTexDrawable() const { return IsTexObjectBindFinished() && !mbTooLarge; }
    // Whether the textures were built as one 3D texture.
    bool IsBuilt3D() const { return mbBuilt3D; }
    // The textures took their colours from another slot's frame, and that
    // slot's current frame, or its voxels, is no longer the one they took.
    bool IsColouringBehind() const;

    int GetTextureBindPercent() const;
    uint64_t GetAllocatedTextureKB() const;

    unsigned int GetTexAge() const { return mTexAge; }
    void SetTexAge(unsigned int age) { mTexAge = age; }
    unsigned int Get3DName() const { return m3DName; }
    const std::vector<unsigned int>& GetSliceNames(int axis) const { return mVSliceNames[axis]; }
    int GetCompressed() const { return mCompressed; }
    int64_t GetTextureBytes() const { return mTextureBytes; }

    static void SetBoxScale(double x, double y, double z);
    // ---- drawing (clsDF3GLDraw.cpp)
    // The GL state of volume drawing around the whole box tree, and its
    // restoration.
    static void DrawDataInitSetting();
    static void DrawDataEndSetting();
    // Draws the volume of this frame (and, by the slice method, of the
    // other listed frames) for one axis. pose: the camera in the unit data
    // box; alphas: one per entry of msVpDF3GL, changed in place; lower,
    // upper: the clip box in fractions; shade: the emboss offset or null.
    void DrawData(const PositionAndDirection_cls& pose, double* alphas, unsigned axis, const bool* mirror,
                  const double* lower, const double* upper, const double* shade);
    // The slot colour and its complement (same length, opposite hue).
    void GetCurrentColour(float* colour, float* complement) const;
    static void GetComplement(const float* colour, float* complement);
    // How much the stack along axis shows from the view: the forward
    // vector divided by the box scales, normalised; weight max(0, 1.2|s| -
    // 0.2) of its component s. reverse: layers are drawn upward.
    static double CalcAxisWeight(const double* forward, const double* scale, unsigned axis, bool mirror,
                                 bool* reverse);
    // The slice alphas of one axis: every entry i becomes min(alpha_i x w x
    // b / n, 1), n the drawing frame's size along the axis, since all
    // frames are drawn on the drawing frame's layers. A frame without data
    // along the axis (sizes[i] 0), or a drawing frame without, gives 0.
    // Returns the sum of the new alphas.
    static double ScaleSliceAlphas(double* alphas, const unsigned* sizes, size_t count, double w, double b,
                                   unsigned n);
    void DrawSlice(unsigned axis, bool reverse, const double* lower, const double* upper, float alpha);
    void DrawSlice2D(unsigned axis, int layer, double s0, double s1, double t0, double t1, const float* colour,
                     const float* complement, float alpha);
    void Draw3DNormalWithOtherGL(const PositionAndDirection_cls& pose, const double* alphas, const bool* mirror,
                                 const double* lower, const double* upper, const double* shade);
    void DrawSlice3DWithOtherGL(unsigned axis, bool reverse, const double* lower, const double* upper,
                                const double* alphas, const double* shade);

    // The settings the next upload uses.
    static TextureSettings_cls GetTextureSettings();
    // Unpack alignment of a 3D upload for rows of x voxels.
    static int GetUnpackAlignment(unsigned int x);
    // Luminance byte of voxel value v (clamped to 0..255).
    static unsigned char GetLuminance(unsigned char v, double factor);
    // The 3D storage this frame's upload under those settings fills layer
    // by layer; not valid when it is built in one piece (compressed) or
    // holds nothing (unknown texture type).
    Storage3D_cls GetWanted3DStorage(const TextureSettings_cls& settings) const;
    // The pool of spare 3D textures of the slot controller; null without one.
    static Texture3DPool_cls* GetTexturePool();

    static Preference_cls* mspCPreferenceLink;
    static DF3SeqCtrl_cls* mspCDF3SeqCtrlLink;
    static double msBoxScaleX, msBoxScaleY, msBoxScaleZ;
    static std::vector<DF3GL_cls*> msVpDF3GL;
    static std::vector<double> msVAlpha;

    TexObjectGen_cls mCTexGen[3];
    TexObjectBind_cls mCTexBind[3];
    TexObjectDelete_cls mCTexDelete[3];

private:
    void LinkJobs();
    // One turn of the 3D upload, layer by layer along z within the turn's
    // time (a compressed texture in one piece). False while the voxels of
    // the slot that colours it are missing; *result then tells the caller
    // to go on (1, that slot holds no data) or to wait (0).
    bool Upload3D(const TextureSettings_cls& settings, bool force, int* result);
    // The 256 RGBA entries of a colour-mapped upload: the complemented
    // colour of each voxel value, and the value as alpha.
    void BuildColorTable(unsigned char table[256][4]) const;
    // Whether the frame fits GL's texture size limit; reports the first
    // frame of each size that does not.
    bool CheckSizeLimit(bool use3D);
    void DeleteNames(bool keep3D);
    // Makes new storage for the bound 3D name.
    void MakeStorage3D(const Storage3D_cls& storage);
    // The 3D name goes to the pool of spares (or is deleted).
    void GiveBack3DName();

    bool mbKept3DName = false;
    Storage3D_cls m3DStorage;
    bool mbBuilt3D = false;
    bool mbTooLarge = false;
    std::vector<unsigned int> mVSliceNames[3];
    unsigned int m3DName = 0;
    int mCompressed = 0;
    int64_t mTextureBytes = 0;
    unsigned int mTexAge = 0;
    // The frame whose voxels were to colour the last upload (none when
    // the colours came from this frame by choice; its own colours are also
    // used when that frame has another size) and their version then.
    const DF3_cls* mpColouredBy = nullptr;
    unsigned int mColouredByVersion = 0;
};
