// The imported mesh of a "Mesh" scene primitive: a Wavefront OBJ file with
// its MTL materials and images, or a POV-Ray mesh2 file such as the
// isosurface export. It reads the file once per path, keeps the geometry as
// the views draw it and the materials as the scene text needs them, draws
// itself in its own colours or the caller's, and declares itself as
// MESH_<id> for a scene.
//
// Mesh files are outside input: a file the readers cannot take whole is
// refused with one message naming the file and its line, and leaves the
// mesh and its materials empty. Every read ends with MeshBase_cls::Validate.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "base/clsAsciiReader.h"
#include "base/clsMultiThreadCtrl.h"
#include "base/clsPovSerialize.h"
#include "surfaces/clsWavefrontMaterial.h"
#include "gldraw/clsMeshBase.h"

class PovObjectMesh_cls : public AsciiReader_cls,
                          public PovSerialize_cls,
                          public CallBackMaterial_cls,
                          public MultiThreadCtrl_cls {
public:
    PovObjectMesh_cls();
    ~PovObjectMesh_cls() override;
    PovObjectMesh_cls(const PovObjectMesh_cls&) = delete;
    PovObjectMesh_cls& operator=(const PovObjectMesh_cls&) = delete;

    // Reads the file when the path is not the one loaded: "pov"/"POV" as
    // mesh2, "obj"/"OBJ" as OBJ; any other extension reads nothing.
    void ReadMeshFromFile(const wxString& path);
    bool ReadObjFile(const wxString& path);
    bool ReadMesh2File(const wxString& path);

    // Joins 16 or more consecutive triangles or quads into one run when no
    // corner has its own normal or texture index.
    void CheckGeometry();
    static void FlushPolyList(std::vector<int>& list, int& size, int& count);
    // One normal per vertex, the mean of the faces around it.
    void ConstructNormalVectors();
    // Empties the materials and the mesh; the loaded path stays.
    void ClearMesh();
    int GetFaceNum() const;
    int GetFaceNumTriangle() const;
    static int GetGLPolygon(int corners);

    // Draws the mesh, in its materials' colours when useOwnColours is set,
    // else in the colours the caller has set (the images stay).
    void GLDraw(bool useOwnColours);
    void CallMaterial(int materialIndex) override;

    // Appends the declaration of MESH_<id>: a mesh2 of an OBJ import, an
    // object naming the declared mesh of a mesh2 import (whose file the
    // caller includes). table is the caller's colours (ambient, diffuse,
    // specular); finish and normal are its finish items and normal.
    void GetStrPovInclude(wxString& out, const wxString& id, bool useOwnColours, const float (*table)[4],
                          const wxString& finish, const wxString& normal);
    void GetStrPovMesh2(wxString& out, bool useOwnColours, const float (*table)[4], const wxString& finish,
                        const wxString& normal);
    // Whether the loaded file is a mesh2 file (extension "pov" or "POV").
    bool IsMesh2Path() const;

    // The messages of the last read (a refusal, then notices) not yet
    // taken; the owner shows them once, outside any paint.
    wxString TakeMessages();

    WavefrontMaterialCtrl_cls mCMaterial;
    MeshBase_cls mCMesh;
    bool mbUseOwnColor = false;
    wxString mStrLoadedPath;
    wxString mStrDeclaredName;
    wxString mStrMeshId;
    // Why the last read was refused; empty when it was not.
    wxString mStrRefusal;
    // Called between chunks of a read with the share of the file read so
    // far (0 to 1); false cancels the read. Unset, a read runs to its end,
    // unless a termination request stops it (ModalSeam_cls::IsEndRequested).
    std::function<bool(double share)> mFnProgress;
    // The last read was cancelled or stopped: the mesh is empty, and the
    // messages say so. The path counts as loaded, so that the views do not
    // start the read again; Forget makes the next read take the file anew.
    bool mbReadCancelled = false;
    void Forget() { mStrLoadedPath.clear(); }
    // Whether the mesh held is the file of this path read whole: not
    // cancelled, not refused, not missing when it was looked for.
    bool IsReadWhole(const wxString& path) const { return mbReadWhole && path == mStrLoadedPath; }
    // A read is under way: its progress lets the views paint meanwhile, and
    // they must neither draw the half-read mesh nor start a read of their
    // own.
    bool IsReading() const { return mbReading; }

private:
    // Polygons of three or more corners, or the triangles of their fans.
    int CountPolygons(bool triangles) const;
    // Starts a read: false when the path is loaded already.
    bool BeginRead(const wxString& path);
    // Refuses the file: empties everything and keeps the message.
    bool Refuse(const wxString& path, const wxString& message);
    // Whether a read goes on after a chunk: asks the progress hook and
    // looks for a termination request.
    bool ContinueRead(double share);
    // Ends a read that was cancelled or stopped: empties everything and
    // keeps the message.
    bool Cancelled(const wxString& path);
    // Runs and compacts the mesh and validates it; false (refused) when it
    // does not pass.
    bool FinishRead(const wxString& path);
    // Normals that are not one to a vertex, with no normal index list to map
    // them to the corners, cannot be drawn per vertex: they are built anew
    // from the faces. A mesh read without normals gets smooth ones only when
    // asked (a Wavefront file's faces that name none).
    void BuildNormalsNotOnePerVertex(bool smoothWhenNone);
    std::vector<wxString> mVStrPending;
    bool mbReading = false;
    bool mbReadWhole = false;
    // A missing mesh2 file is looked for at every call, told of once.
    wxString mStrMissingNoticed;
};
