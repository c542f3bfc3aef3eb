/*
 * Prepares a loaded mesh, draws it with GL and writes it as POV-Ray scene text. The mesh's command
 * list ties these together: a positive entry is a polygon with that many corners, CMD_MATERIAL is
 * followed by one operand, and CMD_BATCH by a primitive type and a count. CheckGeometry shortens
 * that list, while the normal builder, the counters and the text writers interpret it. Polygons
 * take their corners from the index list in command order, so the two lists must stay in step. For
 * scene text, GetStrPovInclude chooses the form and GetStrPovMesh2 writes the mesh.
 */
#include "surfaces/clsPovObjectMesh.h"

#include <cmath>

#include <GL/gl.h>

#include <wx/filename.h>

#include "base/clsCLocale.h"
#include "surfaces/clsThreadWriter.h"

PovObjectMesh_cls::PovObjectMesh_cls() : mCMesh(this) {}

PovObjectMesh_cls::~PovObjectMesh_cls() = default;

void PovObjectMesh_cls::ClearMesh()
{
    mCMaterial.Clear();
    mCMesh.ClearAll();
    // With this name empty, GetStrPovInclude no longer refers to a declared object, even while the
    // loaded path still ends in pov.
    mStrDeclaredName.clear();
}

bool PovObjectMesh_cls::IsMesh2Path() const
{
    wxString ext;
    wxFileName::SplitPath(mStrLoadedPath, nullptr, nullptr, &ext);
    return ext == "pov" || ext == "POV";
}

// ---------------------------------------------------------------------------
// geometry

int PovObjectMesh_cls::GetGLPolygon(int corners)
{
    return corners == 4 ? GL_QUADS : GL_TRIANGLES;
}

void PovObjectMesh_cls::FlushPolyList(std::vector<int>& list, int& size, int& count)
{
    // Only triangles and quads have a batch form, and only runs of at least 16 use it: 16
    // triangles shrink to three entries. Shorter runs and larger polygons are written back one by
    // one.
    if (count > 15 && (size == 3 || size == 4)) {
        list.push_back(MeshBase_cls::CMD_BATCH);
        list.push_back(GetGLPolygon(size));
        list.push_back(count);
    } else {
        for (int i = 0; i < count; ++i)
            list.push_back(size);
    }
    // Resetting both values lets callers flush again at once without emitting the run twice.
    size = 0;
    count = 0;
}

void PovObjectMesh_cls::CheckGeometry()
{
    // A run is drawn through the vertex index list alone.
    if (!mCMesh.mVTexCoordIndex.empty() || !mCMesh.mVNormalIndex.empty())
        return;
    // The old list is moved out and a new one built in its place. The order of the polygons does
    // not change, so the index list still fits.
    const std::vector<int> old = std::move(mCMesh.mVCommand);
    std::vector<int>& list = mCMesh.mVCommand;
    list.clear();
    list.reserve(old.size());
    int size = 0, count = 0;
    for (size_t i = 0; i < old.size();) {
        const int c = old[i];
        if (c == MeshBase_cls::CMD_MATERIAL && i + 1 < old.size()) {
            // The pending run belongs to the previous material and must go out before the switch.
            // The operand is copied along with its command, or it would be read as a polygon size.
            FlushPolyList(list, size, count);
            list.push_back(c);
            list.push_back(old[i + 1]);
            i += 2;
        } else if (c == MeshBase_cls::CMD_BATCH && i + 2 < old.size()) {
            // Finished batches pass through unchanged, so running this again on its own result
            // does no harm.
            FlushPolyList(list, size, count);
            list.insert(list.end(), old.begin() + static_cast<long>(i), old.begin() + static_cast<long>(i) + 3);
            i += 3;
        } else if (c >= 0 && c == size) {
            ++count;
            ++i;
        } else {
            FlushPolyList(list, size, count);
            // Anything the walk cannot take stays as it is, for Validate.
            if (c < 0) {
                list.insert(list.end(), old.begin() + static_cast<long>(i), old.end());
                return;
            }
            size = c;
            count = 1;
            ++i;
        }
    }
    FlushPolyList(list, size, count);
}

void PovObjectMesh_cls::ConstructNormalVectors()
{
    const std::vector<float>& v = mCMesh.mVVertex;
    const std::vector<unsigned int>& index = mCMesh.mVVertexIndex;
    const std::vector<int>& commands = mCMesh.mVCommand;
    std::vector<float>& normal = mCMesh.mVNormal;
    // Discards any normals held before and starts one zero vector per vertex; faces counts how
    // many polygons have contributed to each.
    normal.assign(v.size(), 0.0f);
    std::vector<unsigned int> faces(v.size() / 3, 0);
    const size_t vertexCount = v.size() / 3;
    size_t cursor = 0;
    auto polygon = [&](size_t n) {
        // When the indices run out, the cursor is parked at the end so that the remaining polygons
        // find nothing either.
        if (cursor + n > index.size()) {
            cursor = index.size();
            return;
        }
        // A polygon with fewer than three corners or an index outside the vertices adds no normal,
        // but the cursor still moves past it to keep later polygons aligned.
        bool inside = n >= 3;
        for (size_t k = 0; k < n && inside; ++k)
            inside = index[cursor + k] < vertexCount;
        if (inside) {
            const float* p0 = &v[3 * index[cursor]];
            const float* p1 = &v[3 * index[cursor + 1]];
            const float* p2 = &v[3 * index[cursor + 2]];
            const double a[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
            const double b[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
            // The cross product of the first two edges; further corners are not consulted. The
            // corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), so the winding decides the side.
            double f[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
            const double len = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
            if (len > 0.0 && std::isfinite(len)) {
                for (double& c : f)
                    c /= len;
            } else {
                // A polygon without area has no direction, and dividing by its zero length would
                // spread NaN to its vertices, so it counts as facing +z.
                f[0] = f[1] = 0.0;
                f[2] = 1.0;
            }
            for (size_t k = 0; k < n; ++k) {
                const unsigned int vi = index[cursor + k];
                const double m = ++faces[vi];
                float* out = &normal[3 * vi];
                // A running mean over unit normals, so each face weighs the same whatever its
                // area. A component of 1 followed by 0 becomes 0.5.
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<float>((out[c] * (m - 1.0) + f[c]) / m);
            }
        }
        cursor += n;
    };
    for (size_t i = 0; i < commands.size();) {
        const int c = commands[i];
        if (c == MeshBase_cls::CMD_MATERIAL) {
            // Steps over the operand as well, which would otherwise be taken for a polygon size.
            i += 2;
        } else if (c == MeshBase_cls::CMD_BATCH) {
            if (i + 2 >= commands.size())
                break;
            for (int k = 0; k < commands[i + 2]; ++k)
                polygon(commands[i + 1] == GL_QUADS ? 4 : 3);
            i += 3;
        } else {
            if (c > 0)
                polygon(static_cast<size_t>(c));
            ++i;
        }
    }
    for (size_t i = 0; i + 2 < normal.size(); i += 3) {
        float* n = &normal[i];
        // A mean of unit vectors is usually shorter than 1, so it is normalised again. Vertices
        // without faces, or whose faces cancel out, get +z.
        const double len = std::sqrt(double(n[0]) * n[0] + double(n[1]) * n[1] + double(n[2]) * n[2]);
        if (len > 0.0 && std::isfinite(len)) {
            for (int c = 0; c < 3; ++c)
                n[c] = static_cast<float>(n[c] / len);
        } else {
            n[0] = n[1] = 0.0f;
            n[2] = 1.0f;
        }
    }
}

int PovObjectMesh_cls::CountPolygons(bool triangles) const
{
    const std::vector<int>& c = mCMesh.mVCommand;
    // Summed in 64 bits because batch counts can add up beyond an int; the result is capped on
    // return.
    long long n = 0;
    for (size_t i = 0; i < c.size();) {
        if (c[i] == MeshBase_cls::CMD_MATERIAL) {
            i += 2;
        } else if (c[i] == MeshBase_cls::CMD_BATCH) {
            // A batch of 20 quads counts as 20 faces or 40 triangles.
            if (i + 2 < c.size() && c[i + 2] > 0)
                n += static_cast<long long>(c[i + 2]) * (triangles && c[i + 1] == GL_QUADS ? 2 : 1);
            i += 3;
        } else {
            if (c[i] >= 3)
                n += triangles ? c[i] - 2 : 1;
            ++i;
        }
    }
    return static_cast<int>(std::min<long long>(n, 0x7fffffff));
}

int PovObjectMesh_cls::GetFaceNum() const
{
    return CountPolygons(false);
}

int PovObjectMesh_cls::GetFaceNumTriangle() const
{
    return CountPolygons(true);
}

// ---------------------------------------------------------------------------
// drawing

void PovObjectMesh_cls::GLDraw(bool useOwnColours)
{
    if (mCMesh.mVVertex.empty())
        return;
    // Stored before the mesh draws, because CallMaterial receives only an index and reads the
    // colour choice from here.
    mbUseOwnColor = useOwnColours;
    const bool normals = !mCMesh.mVNormal.empty();
    if (!mCMesh.mVTexCoord.empty()) {
        glEnable(GL_TEXTURE_2D);
        // Binding name 0 releases whatever image earlier drawing left bound, so it cannot appear
        // on this mesh.
        glBindTexture(GL_TEXTURE_2D, 0);
        mCMesh.GLDraw(normals, true);
    } else {
        glDisable(GL_TEXTURE_2D);
        mCMesh.GLDraw(normals, false);
    }
}

void PovObjectMesh_cls::CallMaterial(int materialIndex)
{
    mCMaterial.GLSetMaterial(materialIndex, mbUseOwnColor);
}

// ---------------------------------------------------------------------------
// scene text

void PovObjectMesh_cls::GetStrPovInclude(wxString& out, const wxString& id, bool useOwnColours,
                                         const float (*table)[4], const wxString& finish, const wxString& normal)
{
    // Set before either form is written, since the texture declarations and the references to them
    // are built from this id.
    mStrMeshId = "MESH_" + id;
    if (IsMesh2Path() && !mStrDeclaredName.empty()) {
        mCMaterial.MakeMaterialIfEmpty();
        // The textures are declared ahead of the object because POV-Ray resolves an identifier
        // only after its declaration. This form takes the caller's table whatever useOwnColours
        // says.
        mCMaterial.GetStrPovTextureDeclare(out, mStrMeshId, &table[0][0], finish, normal);
        out += "#declare " + mStrMeshId + "=object{" + "\n" + "\t" + mStrDeclaredName + "\n";
        mCMaterial.GetStrPovTextureSingle(out, mStrMeshId);
        out += "};\n";
    } else if (mCMesh.mVVertex.empty() || GetFaceNumTriangle() == 0) {
        // The renderer takes an empty union; a mesh2 needs a triangle.
        out += "#declare " + mStrMeshId + "=union{};\n";
    } else {
        GetStrPovMesh2(out, useOwnColours, table, finish, normal);
    }
}

void PovObjectMesh_cls::GetStrPovMesh2(wxString& out, bool useOwnColours, const float (*table)[4],
                                       const wxString& finish, const wxString& normal)
{
    // A null table stands for the mesh's own colours. The declarations are written here since they
    // must precede the mesh2 block that uses them.
    mCMaterial.GetStrPovTextureDeclare(out, mStrMeshId, useOwnColours ? nullptr : &table[0][0], finish, normal);
    out += "#declare " + mStrMeshId + "=mesh2{" + "\n";

    const MeshBase_cls& m = mCMesh;
    const int materials = static_cast<int>(mCMaterial.GetCount());
    std::string vertexText, normalText, uvText, faceText, normalIndexText, uvIndexText;
    // Each writer fills its own string while reading the mesh's arrays, so the mesh must not
    // change until WaitAllThreadsEnd returns.
    InitializeThreadCtrl();
    auto vectors = [this](ThreadWriterVectors3_cls* w, std::string* text, const std::vector<float>& v, int decimals,
                          int perLine) {
        w->SetParameters(text, v.size(), v.data(), decimals, perLine);
        WaitForThreadsAndRun(w);
    };
    auto faces = [this, &m](std::string* text, const std::vector<unsigned int>& index, int materialCount) {
        auto* w = new ThreadWriterFaces_cls;
        w->SetParameters(text, m.mVCommand.size(), m.mVCommand.data(), index.data(), index.size(), materialCount, 5);
        WaitForThreadsAndRun(w);
    };
    vectors(new ThreadWriterVectors3_cls, &vertexText, m.mVVertex, 6, 3);
    if (!m.mVNormal.empty())
        vectors(new ThreadWriterVectors3_cls, &normalText, m.mVNormal, 3, 4);
    if (!m.mVTexCoord.empty())
        vectors(new ThreadWriterVectors2_cls, &uvText, m.mVTexCoord, 6, 5);
    // Only the face list gets the real number of materials, as mesh2 carries texture indices in
    // face_indices alone; the other two lists pass 1.
    faces(&faceText, m.mVVertexIndex, materials);
    if (!m.mVNormalIndex.empty())
        faces(&normalIndexText, m.mVNormalIndex, 1);
    if (!m.mVTexCoordIndex.empty())
        faces(&uvIndexText, m.mVTexCoordIndex, 1);
    // The strings are locals and are read just below, so all writers have to finish before this
    // point.
    WaitAllThreadsEnd();

    // A mesh2 holds triangles only, so the announced count is that of the split polygons, the same
    // for all three index sections.
    const int triangles = GetFaceNumTriangle();
    auto section = [&out](const char* head, unsigned long count, const std::string& text) {
        out += CLocale_cls::FormatWX("\t%s{\n\t\t%lu,\n", head, count);
        out += wxString::FromAscii(text.c_str());
    };
    section("vertex_vectors", m.mVVertex.size() / 3, vertexText);
    if (!m.mVNormal.empty())
        section("normal_vectors", m.mVNormal.size() / 3, normalText);
    if (!m.mVTexCoord.empty())
        section("uv_vectors", m.mVTexCoord.size() / 2, uvText);
    // POV-Ray expects the mesh2 sections in this order, with the texture list ahead of the faces
    // that refer to it by number.
    mCMaterial.GetStrPovTextureList(out, mStrMeshId);
    section("face_indices", static_cast<unsigned long>(triangles), faceText);
    // Without this section POV-Ray takes the face indices for the normals too, so it is written
    // only for a mesh with separate normal indices.
    if (!m.mVNormalIndex.empty())
        section("normal_indices", static_cast<unsigned long>(triangles), normalIndexText);
    if (!m.mVTexCoordIndex.empty())
        section("uv_indices", static_cast<unsigned long>(triangles), uvIndexText);
    mCMaterial.GetStrPovTextureSingle(out, mStrMeshId);
    out += "};\n";
}
