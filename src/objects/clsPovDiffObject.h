// The difference object: a plane (half-space), box, sphere or cylinder that
// the user places, scales and turns with an animated pose and that is cut
// out of the volume media of every drawing block. It changes no voxels and
// writes no object of its own: the scene writer gathers the shape text of
// every active difference object of the four slots into the media boxes.
// In the views it fills the depth buffer almost invisibly, so whatever is
// drawn behind it is hidden as the cut hides it in the rendering.
//
// The poses live in a per-slot pool of the class (as the primitives' do):
// undo and redo re-create the object from a held copy of its settings,
// which refers to the same pool entry and so finds its key frames again.
#pragma once

#include <istream>

#include "base/clsConfItem.h"
#include "base/clsPovSerialize.h"
#include "filters/clsFilterWithParameter.h"
#include "primitives/clsPovObjectCommon.h"

class GLGuides_cls;
class PovDiffObject_cls;

class PovDiffObjectData_cls : public FilterWithParameterData_cls {
public:
    // The shapes, as "PovDiffObjectType=" holds them.
    enum Shape_enm : unsigned int { kPlane = 0, kBox = 1, kSphere = 2, kCylinder = 3, kShapeCount = 4 };
    // Values of the pose: position 0-2, size 3-5, angles 6-9.
    static constexpr unsigned int kParamDimension = 10;

    // With acquire the settings take a new entry of the slot's pool holding
    // the initial pose; without it the caller copies the index from a source.
    // The shape is the default of "PovDiffObjectType=": a block read without
    // that line keeps it.
    PovDiffObjectData_cls(FilterCtrl_cls* chain, bool acquire, int shape);
    PovDiffObjectData_cls(const PovDiffObjectData_cls&) = default;
    PovDiffObjectData_cls& operator=(const PovDiffObjectData_cls&) = default;

    void ReDefineList() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;
    Parameters_cls* GetPParamActive() override { return Pool().GetEntry(GetSlotIndex(), mParamIndex); }

    // The animated poses "PovDiffObject" of every slot.
    static FilterParameterPool_cls& Pool();
    static void InitializeStaticMember(int slot) { Pool().InitializeStaticMember(slot); }

    int mParamIndex = -1;
    int mDefaultShape;
    ConfItemUINT_cls mCType;
    // In the views: 1 a cylinder, 0 a cone, other values a cone of that
    // top-radius ratio. The POV-Ray text is always a cylinder.
    ConfItemFLOAT_cls mCShapeParam;
    ConfItemBOOL_cls mCHideWire;
};

class PovDiffObjectGUI_cls : public FilterGUI_cls {
public:
    explicit PovDiffObjectGUI_cls(PovDiffObject_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    // The shape parameter is shown for the cylinder/cone only.
    void HideAndShowItems() override;
    static void FuncHookHideItem(void* form, void* data);

    PovDiffObject_cls* mpCDiffObject;
    int mIdxObjectType = -1;
    int mIdxShapeParam = -1;
};

class PovDiffObject_cls : public PovSerialize_cls, public FilterWithParameter_cls, public FilterObject_cls,
                          public PovObjectCommon_cls {
public:
    // Without a source the object is a box with a new pool entry; with one it
    // takes the source's values and shares its pool entry.
    PovDiffObject_cls(FilterCtrl_cls* chain, const PovDiffObjectData_cls* source);

    PovDiffObjectData_cls* GetPCData() { return static_cast<PovDiffObjectData_cls*>(GetPData()); }
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    // A difference object never changes the voxels a later item sees.
    wxString GetFilterStatusStr() override { return wxT("DiffObject::"); }
    wxString SerializeConf() override { return GetPData()->SerializeConf(kFilterPovDiffObject); }

    // The shape as the body of a CSG difference, at the current pose, with
    // the placement text (a drawing block's inverse placement) applied after
    // the pose. Empty for an inactive object.
    wxString GetPovStrDiffObj(const wxString& placement);
    // Draws the shape at the current pose, all but invisible, into the depth
    // buffer (scale: the view's scale, which sizes the plane).
    void DrawGlobal(double scale);
    // The guides of the selected object: those of its selected keys, or
    // when none is selected its wire frame (unless hidden) and the
    // manipulator of the mode at the current pose plus the drags.
    void DrawGLGuide(GLGuides_cls* guides, const double* offset, double size, int mode, const double* scale,
                     const double* rotation);
    // The glyph of a key on the path: at the key's position plus the offset,
    // unturned and unscaled.
    void SetMatrix(Parameters_cls* path, int key, double* offset, int flag) override;

    static void InitializeStaticMember(int slot) { PovDiffObjectData_cls::InitializeStaticMember(slot); }
    // Reads one "--PovDiffObject" block (the marker line was taken) into new
    // box settings with their own pool entry; the caller owns them.
    static PovDiffObjectData_cls* GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in);
    static void RegisterType();
};
