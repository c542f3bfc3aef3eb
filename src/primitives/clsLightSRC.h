// The light sources of the scene: each light a key-framed point (x, y, z,
// emission) with a record of its settings, kept in projects and edited in
// the "Light Source Configure" dialog; and the table of point and parallel
// lights with colour and attenuation made from them, by which the views
// light their picture and draw each light as a star; and their POV-Ray
// text. Spot, cylinder, area and object lights in the views come later.
//
// Light i is point i of the dialog's point list and record i of
// mVCLightParam: every change of the count changes both under the same
// index (one undo block in the dialog, one pass in the project reader).
#pragma once

#include <istream>
#include <string>
#include <vector>

#include <wx/string.h>

#include <wx/colour.h>

#include "animation/clsMultiPointInput.h"
#include "animation/clsParameters.h"
#include "animation/clsPositionAndDirection.h"
#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "base/clsPovSerialize.h"
#include "base/clsUndoManager.h"

class FrameMain_cls;
class GLGuides_cls;
class LightSRCGUI_cls;

// The settings of one light besides its key-framed point: colour, kind,
// fade, spot and area settings. Written as seventeen key lines.
class LightParam_cls {
public:
    LightParam_cls();
    LightParam_cls(const LightParam_cls& other);
    LightParam_cls& operator=(const LightParam_cls& other);

    // Registers the seventeen items again in the order of their lines.
    void ReDefineList();
    wxString Serialize() { return mCConfItemList.SerializeAll(); }
    // True when a key of the record was in the line.
    bool ReadStrLine(const std::wstring& line) { return mCConfItemList.ReadStrLineAll(line); }

    ConfItemList_cls mCConfItemList;
    ConfItemFLOATARRAY_cls mCColor;
    ConfItemFLOATARRAY_cls mCSpotPos;
    ConfItemBOOL_cls mCShadow;
    ConfItemBOOL_cls mCChildOfCamera;
    ConfItemBOOL_cls mCArea;
    ConfItemBOOL_cls mCObject;
    // 0 none, 1 fade power 1, 2 fade power 2.
    ConfItemUINT_cls mCFadeType;
    // 0 the origin, 1 the anchor, 2 an absolute point, 3 a point relative
    // to the light.
    ConfItemUINT_cls mCSpotTarget;
    ConfItemFLOAT_cls mCFadeDistance;
    // 0 point, 1 spot, 2 cylinder, 3 parallel.
    ConfItemUINT_cls mCType;
    ConfItemFLOAT_cls mCAreaSize;
    ConfItemUINT_cls mCAreaQuality;
    ConfItemBOOL_cls mCAreaJitter;
    ConfItemFLOAT_cls mCSpotAngle;
    ConfItemFLOAT_cls mCBeamRadius;
    ConfItemFLOAT_cls mCObjectSize;
    ConfItemFLOAT_cls mCObjectEmission;

private:
    void CopyValues(const LightParam_cls& other);
};

class LightSRC_cls : public MultiPointInput_cls, public PovSerialize_cls {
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

    // Creates the dialog at once, over the main window (without one, as a
    // window of its own).
    explicit LightSRC_cls(FrameMain_cls* frame = nullptr);
    ~LightSRC_cls() override;

    // Makes the dialog when there is none (the constructor made one).
    void InitGUI(wxWindow* parent) override;

    // Fills the GL light table of at most 64 lights and returns the count.
    int GetLightInfo(float (*positions)[4], float (*colours)[4], float* linear, float* quadratic) const;
    // Turns the offset from the first light, where it stands at time t,
    // towards the origin, its length the preview's "PreviewShadeOffset=";
    // without lights the offset stays.
    void GetShadeOffset(double* offset, double t) const;
    // Spot and cylinder settings of a GL light; the lights of the table
    // have none, so the GL light stays as set. True when the light is a spot
    // or cylinder light and GL light 7 now stands at it as its fill light.
    bool SetGLLightOptional(unsigned int glLight, int index, const float* position, const float* colour) const;
    void SetParentObjPos(const PositionAndDirection_cls& pose) { msCParentObjPos = pose; }
    // Rewrites v in the camera's frame when the light is a child of it.
    void TransformCoordinate(int index, double* v) const;
    // Every light as a star of the given size under the selection names
    // (1, index).
    // Spot and cylinder lights add the line to their target and their cone
    // or beam; a hidden point draws nothing. Evaluates every point.
    void DrawGLPath(int kind, double size, const PositionAndDirection_cls& view);

    // The guides of light index: its keys and current position, in the
    // camera's frame for a child of the camera.
    void DrawSelectedPath(GLGuides_cls* guides, double* offset, double size, unsigned int index);
    // Makes light index the active point and its row the active time-line
    // row, which selects it in the views; false without such a light.
    bool SelectLight(int index);

    // ---- the list (clsLightSRCList.cpp) ----
    // One undo step that inserts the record at index; the dialog puts the
    // point beside it in the same undo block.
    void AddLight(unsigned int index, LightParam_cls record);
    // One undo step that removes record index; undo puts a copy back.
    void RemoveLight(unsigned int index);
    // Inserts or removes a record without undo (index up to the count).
    void AddLightProc(unsigned int index, LightParam_cls record);
    void RemoveLightProc(unsigned int index);
    // A whole light, point with the initial values and default record, at
    // index without undo (project reading). False when the list is full.
    bool InsertLightProc(unsigned int index);
    size_t GetLightNum() const { return mVCLightParam.size(); }
    // Point i (x, y, z, emission), null without it.
    Parameters_cls* GetPPoint(size_t i) const;
    // One channel of a record's colour on the 0..1 scale the light is drawn
    // with: a project may give a channel above 1, on the 0..255 scale.
    static float ChannelAsDrawn(float channel);
    // The record's colour for the toolkit as the light is drawn (each
    // channel held to 0..1, x 255, 8 bits); the record keeps its scale.
    wxColour GetColour(int index) const;
    void SetColour(int index, float r, float g, float b);

    // Evaluates every light's point at t and fills the drawing table from
    // the points and the records; an open dialog shows the values. Without
    // points the table is left as it was set.
    void UpdateInterpolatedValues(double t);
    // The same at the current time.
    bool UpdateInterpolatedValues();

    // ---- the lights in scenes (clsLightSRCPov.cpp) ----
    // The lights of a scene at time t: the macro "LIGHTSRC_SPHERE()" when a
    // light other than a parallel one shines, then a light_source block for
    // every light that shines (emission above 0). Keeps the sphere list in
    // msstrLightSRCSphere for the media that leave the lights out.
    wxString GetPovStrLightSource(double t);
    // One sphere line per shining light that is not parallel.
    wxString GetPovStrLightSourceForFog(double t);
    // Whether light i's emission at t is above 0; a light of the table
    // without a point shines.
    bool IsShiningAt(size_t i, double t) const;

    // ---- the lights of the project (clsLightSRCText.cpp) ----
    // "--LightSource", the count line, each light's point block and record,
    // "--FinishLightSource".
    wxString Serialize();
    // At the block's marker: replaces the lights by the block's. A count
    // line without its key leaves the lights as they are.
    void ReadStrLine(std::wistream& stream, const std::wstring& line);

    // The dialog, which also holds the lights' points.
    LightSRCGUI_cls* mpCLightSRCGUI = nullptr;
    // The table the views draw, made from the points and records (or set
    // directly by whoever draws lights of its own).
    std::vector<Light> mVCLight;
    // Record i belongs to light i. Room for every light is reserved: the
    // dialog binds its form to the active record by address.
    std::vector<LightParam_cls> mVCLightParam;
    static PositionAndDirection_cls msCParentObjPos;
    // The light spheres of the last scene written.
    static wxString msstrLightSRCSphere;

private:
    static void DrawSpotGuide(const LightParam_cls& record, const double* q, double size);
};

// The undo commands of the records (the points have their own).
class ComLightParamBase_cls {
public:
    explicit ComLightParamBase_cls(LightSRC_cls* lights) : mpCLightSRC(lights) {}
    LightSRC_cls* mpCLightSRC;
};

class ComLightParamAdd_cls : public CommandItem_cls, public ComLightParamBase_cls {
public:
    ComLightParamAdd_cls(LightSRC_cls* lights, const LightParam_cls& record, unsigned int index)
        : ComLightParamBase_cls(lights), mCLightParam(record), mIndex(index)
    {
    }
    bool Execute(bool undo) override;

    LightParam_cls mCLightParam;
    unsigned int mIndex;
};

// keepInto: the add command of the same step (the history owns and deletes
// both together), or null. The light's record as it is when it is removed
// goes into it, so that the add brings back the light that was taken away.
class ComLightParamRemove_cls : public CommandItem_cls, public ComLightParamBase_cls {
public:
    ComLightParamRemove_cls(LightSRC_cls* lights, unsigned int index, ComLightParamAdd_cls* keepInto = nullptr)
        : ComLightParamBase_cls(lights), mIndex(index), mpCKeepInto(keepInto)
    {
    }
    bool Execute(bool undo) override;

    unsigned int mIndex;
    ComLightParamAdd_cls* mpCKeepInto;
};
