// The two file forms of an isosurface mesh: a POV-Ray mesh2 declaration and
// a Wavefront OBJ object, written from the fully welded surface, block by
// block. The mesh2 header says at which character the normal and the index
// sections start, so that a reader can parse the sections in parallel.
//
// Blocks are concatenated in order; each block's indices count from its own
// first vertex and are shifted by the vertices of the blocks before it.
#pragma once

#include <vector>

#include <wx/string.h>

// The welded surface of an isosurface: per block x, y, z of each vertex
// (unit-box coordinates), its normal, and three vertex indices per triangle.
struct IsoMeshBlocks_cls {
    std::vector<std::vector<float>> mVFullVertex;
    std::vector<std::vector<float>> mVFullNormal;
    std::vector<std::vector<unsigned int>> mVFullIndex;

    // Vertices and triangles over all blocks.
    size_t GetVertexCount() const;
    size_t GetFaceCount() const;
    bool IsEmpty() const { return GetFaceCount() == 0; }
    void Clear();
};

class IsoMeshText_cls {
public:
    // Appends "#declare ISOSURF_<prefix><name>=mesh2{...}" with its three
    // comment lines to out; normal_vectors only when normals is set.
    static void AppendPovMesh2(wxString* out, const IsoMeshBlocks_cls& mesh, const wxString& prefix,
                               const wxString& name, bool normals);
    // Appends the object "o Isosurface" to out; with centre the coordinates
    // are moved by -0.5 into [-0.5, 0.5].
    static void AppendWavefrontObj(wxString* out, const IsoMeshBlocks_cls& mesh, bool centre, bool normals);

    // The program line of the mesh2 header.
    static const char* const kGenerator;
};
