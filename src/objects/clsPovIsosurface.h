// The isosurface object of a slot's chain (type 0, "Isosurface"): the
// triangle surface of the slot's voxels at a critical value, drawn in the
// views, exported as mesh files and written into scenes.
//
// So far the object holds its welded surface and writes it as mesh files
// (POV-Ray mesh2 or Wavefront OBJ). Extraction, drawing, the panel and the
// scene text are not part of it yet, and it is not offered by the Filter
// menu or read from projects until they are.
#pragma once

#include <wx/string.h>

#include "animation/clsParameters.h"
#include "base/clsConfItem.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterWithParameter.h"
#include "surfaces/clsIsoMeshText.h"

// The settings of an isosurface: the common item settings and the animated
// set "Isosurface" (critical value 0.5, opacity 1).
class PovIsosurfaceData_cls : public FilterWithParameterData_cls {
public:
    // With acquire the settings take a new entry of the slot's pool.
    PovIsosurfaceData_cls(FilterCtrl_cls* chain, bool acquire);
    void ReDefineList() override { ReDefineListBase(); }
    Parameters_cls* GetPParamActive() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;

    static FilterParameterPool_cls& Pool();
    int mIndex = -1;
};

// The isosurface's panel in the filter column.
class PovIsosurfaceGUI_cls : public FilterGUI_cls {
public:
    explicit PovIsosurfaceGUI_cls(FilterBase_cls* item) : FilterGUI_cls(item) {}
    void HideAndShowItems() override {}
};

class PovIsosurface_cls : public FilterWithParameter_cls, public FilterObject_cls {
public:
    // The settings are a copy of source; without one, fresh ones.
    PovIsosurface_cls(FilterCtrl_cls* chain, const PovIsosurfaceData_cls* source);

    wxString GetFilterStatusStr() override { return wxT("PovIsosurface::"); }
    wxString SerializeConf() override;
    // The panel: the common items (on/off, name) and the time-line row.
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    void ClearData() override { ClearIsosurface(); }
    void ClearIsosurface() { mCMesh.Clear(); }

    // Writes the surface as mesh2 text for ".pov"/".POV" and as OBJ for
    // ".obj"/".OBJ"; with addId the item's id string goes before the
    // extension. Any other extension writes nothing. False when nothing
    // was written; a file that cannot be written is reported with its path.
    bool ExportIsosurface(const wxString& path, bool addId);
    bool ExportMesh2Pov(const wxString& path, bool addId);
    bool ExportWavefrontOBJ(const wxString& path, bool addId);
    // The file an export with addId writes: the id string before the
    // extension (Isosurface.pov of item 00: Isosurface00.pov).
    wxString GetExportPath(const wxString& path, bool addId) const;

    // The welded surface.
    IsoMeshBlocks_cls mCMesh;

    // Program-wide export switches: OBJ coordinates centred on the box, and
    // normals in both formats.
    static ConfItemBOOL_cls msCbOffset05;
    static ConfItemBOOL_cls msCbExportNormal;

private:
    bool WriteText(const wxString& path, const wxString& text);
};
