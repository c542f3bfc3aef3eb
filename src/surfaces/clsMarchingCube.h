// The isosurface extractor of an isosurface object: marching cubes over one
// 8-bit volume at an iso level, on worker threads, 8 x 8 x 8 blocks.
//
// Every block that crosses the level is marched by its own worker: each cut
// edge's vertex and normal is computed once into the block's vertex list and
// the triangles index it; the block is handed over as an unindexed triangle
// list with one normal per vertex (raw). Welding turns the raw lists into
// indexed meshes in two stages, both per block: light welding merges a
// vertex with an identical one among the last nine kept; full welding merges
// it with the latest equal one unless a vertex kept since lies more than
// three voxel layers below. The marcher numbers the block's distinct
// positions, so both stages match those numbers instead of searching, and
// when the extraction welds at once the worker welds its block straight
// from its vertex list. A block is drawn and written at the most advanced stage it
// reached; the mesh files are written from the fully welded vectors, which
// this class inherits from the mesh the file writers take.
//
// Positions are unit-box coordinates: voxel (i, j, k) of an X x Y x Z
// volume lies at (i/X, j/Y, k/Z). The volume is periodic: the neighbour
// beyond the last layer of an axis is the first layer, so cubes of the last
// layer reach 1.0. Normals point from higher towards lower voxel values.
#pragma once

#include <array>
#include <vector>

#include "base/clsMultiThreadCtrl.h"
#include "surfaces/clsIsoMeshText.h"
#include "surfaces/clsTextureMapping.h"

class TexProperty_cls;

// The cases of one cube: bit v of a case is set when corner v lies at or
// below the level. Corners (x, y, z): 0 (0,0,0), 1 (1,0,0), 2 (1,1,0),
// 3 (0,1,0), 4 (0,0,1), 5 (1,0,1), 6 (1,1,1), 7 (0,1,1); edges join
// 0-1, 1-2, 2-3, 3-0, 4-5, 5-6, 6-7, 7-4, 0-4, 1-5, 2-6, 3-7.
struct MarchingCubeTables_cls {
    // A case makes at most five triangles.
    static constexpr int kMaxTriangles = 5;
    static constexpr int kRowSize = 3 * kMaxTriangles + 1;

    // Bit e set when the corners of edge e lie on different sides.
    int aiCubeEdgeFlags[256];
    // The published 256-case triangle table: edge triples ended by -1; each
    // triangle winds counter-clockwise seen from the side of the lower
    // values. None lies flat in a cube face, so neighbouring cubes never
    // write one triangle twice, and the cubes of a face always agree, so
    // the surface stays closed.
    static const int a2iTriangleConnectionTable[256][kRowSize];

    static const int a2iEdgeConnection[12][2];
    static const float a2fEdgeDirection[12][3];
    static const int VOffset[8][3];

    // Built once: the edge flags follow from the corners of each case.
    static const MarchingCubeTables_cls& Get();

private:
    MarchingCubeTables_cls();
};

// The raw triangles of one block's cubes: vertex x, y, z and normal x, y, z
// per vertex, three vertices per triangle.
struct MarchBlockJob_cls {
    const unsigned char* mpData = nullptr;
    int mX = 0, mY = 0, mZ = 0;
    int mX0 = 0, mX1 = 0, mY0 = 0, mY1 = 0, mZ0 = 0, mZ1 = 0;
    float mLevel = 0.0f;
    bool mbSSE = false;
    bool mbHighPrecision = false;
};
void MarchBlock(const MarchBlockJob_cls& job, std::vector<float>& vertices, std::vector<float>& normals);

class MarchingCube_cls : public IsoMeshBlocks_cls, public MultiThreadCtrl_cls, public TextureMapping_cls {
public:
    static constexpr int kBlocks = 512;
    static constexpr int kSlots = 1024;

    MarchingCube_cls() = default;
    ~MarchingCube_cls();
    MarchingCube_cls(const MarchingCube_cls&) = delete;
    MarchingCube_cls& operator=(const MarchingCube_cls&) = delete;

    // Extracts the surface of the X x Y x Z voxels (x fastest) at mLevel.
    // The two doubles are not read. With changed the block ranges are
    // measured again (the first extraction must set it); optimise welds
    // lightly afterwards; close zeroes the six outer faces first.
    void ConstructVertices(const unsigned char* data, int x, int y, int z, double, double, bool sse, bool changed,
                           bool optimise, bool close, bool highPrecision);
    // {min, max} of the voxels in the ranges; an empty range gives {255, 0}.
    static std::array<unsigned char, 2> GetMinMaxValue(const unsigned char* data, int X, int Y, int z0, int z1,
                                                       int y0, int y1, int x0, int x1);
    // With weld, each block is welded lightly by the worker that marched it,
    // from the marcher's own vertex list, and keeps no raw triangles. With
    // measure, each block's range is measured first, by its worker.
    bool ThreadControlMain(const unsigned char* data, bool sse, bool highPrecision, bool weld = false,
                           bool measure = false);
    // Frees every result; every per-block container becomes kSlots slots.
    void Clear(int unused = 0);

    // Welding; both return at once while GbGLLockForMultithread is set.
    void OptimizeVertices();
    void OptimizeVerticesFull();
    void OptimizeVerticesMainBlock();
    void OptimizeVerticesMainBlockFull();
    void ClearOpt();
    void ClearOptFull();

    // Vertex counts of the three stages and the welded triangle count.
    int GetVertexNumber() const;
    int GetVertexNumberOpt() const;
    int GetVertexNumberOptFull() const;
    int GetFaceNumberOptFull() const;
    // Raw floats per voxel, and the largest live raw count per X*Y.
    float GetVertexDensity() const;
    float GetMaxVertexDensity() const;

    // Draws every block at its most advanced stage, in unit-box
    // coordinates; mode is the GL primitive of raw blocks.
    void GLDraw(const double* centre, const double* size, bool cull, unsigned int mode, TexProperty_cls* material,
                float colourPosition);
    // The two halves of GLDraw, for a caller whose shader program must see
    // the material's texture bound before it begins: the colours, the 1D
    // texture and the coordinates; then the blocks.
    void GLDrawMaterial(const double* centre, const double* size, bool cull, TexProperty_cls* material,
                        float colourPosition);
    void GLDrawBlocks(unsigned int mode);

    // One pattern coordinate per welded vertex (mVLightUV, mVFullUV), made
    // again when a mapping input changed or a weld replaced vertices; false
    // when nothing had to be made.
    bool MakeUV1D(TexProperty_cls* material, double* boxMin, double* boxSize) override;
    // True when the last linked material maps a pattern the vertices carry.
    bool DoesUseMapping() override;

    // The mesh2 and OBJ texts of the fully welded surface.
    void GetStrPovMesh2(wxString* out, const wxString& prefix, const wxString& name, bool normals) const;
    void GetStrWaveFrontObj(wxString* out, bool centre, bool normals) const;

    std::array<unsigned char, kBlocks> mBlockMin{};
    std::array<unsigned char, kBlocks> mBlockMax{};
    std::vector<float*> mVpRawVertex;
    std::vector<float*> mVpRawNormal;
    std::vector<char> mVbLightDone;
    std::vector<int> mVRawCount;
    std::vector<int> mVRawCountCopy;
    std::vector<std::vector<float>> mVLightVertex;
    std::vector<std::vector<float>> mVLightNormal;
    std::vector<std::vector<float>> mVLightUV;
    std::vector<std::vector<unsigned int>> mVLightIndex;
    std::vector<char> mVbFullDone;
    std::vector<unsigned int> mVLightCount;
    bool mbLightPrepared = false;
    std::vector<std::vector<float>> mVFullUV;
    bool mbFullPrepared = false;
    // Per block: the class of each raw and of each light-welded vertex (equal
    // positions, equal class) and the number of classes; the welding stages
    // match classes instead of searching positions. Empty when unknown.
    std::vector<std::vector<unsigned int>> mVRawClass;
    std::vector<std::vector<unsigned int>> mVLightClass;
    std::vector<unsigned int> mVClassCount;
    int mX = 0, mY = 0, mZ = 0;
    // Iso level in [0, 1]; the owner sets it before ConstructVertices.
    float mLevel = 0.5f;
    float mLevel255 = 0.0f;
    // The block ranges are of a frame of the present size (a guess of the
    // blocks the next extraction marches).
    bool mbRangesGuess = false;
    // The block ranges were measured on data with zeroed faces.
    bool mbRangesClosed = false;

private:
    void FreeRaw();
};

// The two welding stages of one block as plain functions (the workers run
// them). Light: raw floats into welded vertices, normals and indices.
void WeldLight(const float* vertices, const float* normals, int count, std::vector<float>& outVertices,
               std::vector<float>& outNormals, std::vector<unsigned int>& outIndex);
// Full: light-welded vectors into fully welded ones; z is the volume depth.
void WeldFull(const std::vector<float>& vertices, const std::vector<float>& normals,
              const std::vector<unsigned int>& index, double z, std::vector<float>& outVertices,
              std::vector<float>& outNormals, std::vector<unsigned int>& outIndex);
