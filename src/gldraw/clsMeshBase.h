// One imported polygon mesh as the views draw it: positions, normals,
// texture coordinates, three index arrays (one entry per polygon corner, in
// drawing order) and a command list that says how the corners form polygons,
// where long runs of equal polygons go to the GL as one indexed batch, and
// where the material changes. The mesh objects own one each and fill it
// from Wavefront OBJ or POV-Ray mesh2 files.
//
// Command list, read from the start:
//   n > 0          one polygon of n corners
//   0              a face without corners; it draws nothing
//   -1, m          switch to material m through the callback
//   -2, prim, c    a batch of c triangles (GL_TRIANGLES) or quads (GL_QUADS)
//                  through the vertex-index array alone
#pragma once

#include <cstddef>
#include <vector>

#include <wx/string.h>

// Whoever owns the materials of a mesh: makes material m current for the
// polygons that follow.
class CallBackMaterial_cls {
public:
    virtual ~CallBackMaterial_cls() = default;
    virtual void CallMaterial(int materialIndex) = 0;
};

class MeshBase_cls {
public:
    enum { CMD_MATERIAL = -1, CMD_BATCH = -2 };

    explicit MeshBase_cls(CallBackMaterial_cls* callback);

    void ClearAll();
    void ReserveVertexNumber(int n);
    void ReserveFaceNumber(int n);
    void SetVertexNumber(int n);
    void SetFaceNumber(int n);
    void MinimizeMemoryUse();

    // Checks the command list, the polygon sizes, the batches and every
    // corner index against the arrays, as the readers must after filling: a
    // mesh file is outside input. Until it passes (and after any later change
    // of the arrays' sizes) the mesh draws nothing. error says what is wrong.
    bool Validate(wxString* error);
    bool IsValid() const;

    void GLDraw(bool useNormals, bool useTexture);
    void GLDrawUseNormalUseTexture();
    void GLDrawUseNormal();
    void GLDrawArrayMesh(int primitive, int count, int& cursor, bool useNormals, bool useTexture);

    // Calls triangle(a, b, c, material) for every triangle of the command
    // list over one of the index lists, polygons cut into fans from their
    // first corner; material is the last switch (0 before the first). A
    // polygon that runs past the index list ends the walk.
    template <class Triangle>
    static void ForEachTriangle(const int* commands, size_t commandCount, const unsigned int* indices,
                                size_t indexCount, Triangle triangle)
    {
        size_t cursor = 0;
        int material = 0;
        auto polygon = [&](size_t n) {
            if (cursor + n > indexCount) {
                cursor = indexCount;
                return;
            }
            for (size_t k = 2; k < n; ++k)
                triangle(indices[cursor], indices[cursor + k - 1], indices[cursor + k], material);
            cursor += n;
        };
        for (size_t i = 0; i < commandCount;) {
            const int c = commands[i];
            if (c == CMD_MATERIAL) {
                if (i + 1 < commandCount)
                    material = commands[i + 1];
                i += 2;
            } else if (c == CMD_BATCH) {
                if (i + 2 >= commandCount)
                    break;
                // 7 is GL_QUADS.
                const size_t n = commands[i + 1] == 7 ? 4 : 3;
                for (int k = 0; k < commands[i + 2]; ++k)
                    polygon(n);
                i += 3;
            } else {
                if (c > 0)
                    polygon(static_cast<size_t>(c));
                i += 1;
            }
        }
    }

    // The GL call that draws a batch (glDrawElements with unsigned-int
    // indices); tests put a recorder in front of it.
    static void (*mspDrawElements)(unsigned mode, int count, const unsigned int* indices);

    CallBackMaterial_cls* mpCallBack;
    std::vector<float> mVVertex;
    std::vector<float> mVNormal;
    std::vector<float> mVTexCoord;
    std::vector<unsigned int> mVVertexIndex;
    std::vector<unsigned int> mVNormalIndex;
    std::vector<unsigned int> mVTexCoordIndex;
    std::vector<int> mVCommand;

private:
    // The array sizes that Validate accepted; the mesh draws only while they
    // still hold.
    struct Sizes {
        size_t v = 0, n = 0, t = 0, vi = 0, ni = 0, ti = 0, c = 0;
        bool operator==(const Sizes& o) const
        {
            return v == o.v && n == o.n && t == o.t && vi == o.vi && ni == o.ni && ti == o.ti && c == o.c;
        }
    };
    Sizes CurrentSizes() const;
    void DrawPlain(bool useTexture);
    // Walks the command list: materials through the callback, batches
    // through vertex arrays, and each polygon corner through corner.
    template <class Corner> void Walk(bool useNormals, bool useTexture, Corner corner);
    bool mbValid = false;
    Sizes mValidSizes;
};
