// The preview meshes of the solid primitives (plane, box, sphere, cone) in
// the unit box 0..1, rebuilt only when the kind or the cone's shape
// changes, and the 1D colour coordinate of every vertex: the slot's data
// value where the vertex stands, or the material's pattern there.
#include <algorithm>
#include <cmath>

#include <wx/filename.h>

#include "base/clsMultiThreadCtrl.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "primitives/clsPovObject.h"
#include "surfaces/clsNoise.h"
#include "surfaces/clsTexProperty.h"
#include "gldraw/clsGLOBJ.h"

// Every MakeMesh method for a shape calls this first, because the tile, face and index helpers
// only append. The shrink requests hand back the storage of a larger former mesh before the new
// reserve. RefreshFilter takes an empty mVMeshVertex as a reason to build again.
void PovObject_cls::ClearMesh()
{
    for (auto* v : {&mVMeshVertex, &mVMeshUV, &mVMeshNormal}) {
        v->clear();
        v->shrink_to_fit();
    }
    for (auto* v : {&mVMeshIndex, &mVMeshNormalIndex}) {
        v->clear();
        v->shrink_to_fit();
    }
}

// Joins a square grid of count x count vertices, stored row by row from index first, into two
// triangles per cell. With first 0 and count 100 the first cell gives 0, 1, 100 and 100, 1, 101. A
// grid of 100 has 99 x 99 cells and so adds 58806 indices.
void PovObject_cls::MakeMeshBoxIndex(int first, int count)
{
    // One row or none has no cell; leaving here also keeps a negative count out of the unsigned
    // cast.
    if (count <= 1)
        return;
    const unsigned int n = static_cast<unsigned int>(count);
    for (unsigned int row = 0; row + 1 < n; ++row) {
        const unsigned int start = static_cast<unsigned int>(first) + row * n;
        for (unsigned int v = start; v + 1 < start + n; ++v) {
            for (unsigned int i : {v, v + 1, v + n, v + n, v + 1, v + n + 1}) {
                mVMeshIndex.push_back(i);
                // Vertices and normals are written in pairs, so both index lists hold the same
                // numbers.
                mVMeshNormalIndex.push_back(i);
            }
        }
    }
}

// Appends a flat grid at z 0.5, with x running fastest as MakeMeshBoxIndex expects. The corner is
// shifted by 0.5: x0 = -13 with width 9 covers -12.5 to -3.5, which is where the tile with x0 = -4
// begins, so neighbours meet without a gap.
void PovObject_cls::MakeMeshPlaneTile(double x0, double y0, double width, double height, int count)
{
    // The lower limit of 1 avoids a division by zero for a single vertex, and the double type
    // keeps j / last from being an integer division.
    const double last = std::max(count - 1, 1);
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j) {
            mVMeshVertex.insert(mVMeshVertex.end(), {static_cast<float>(x0 + 0.5 + j / last * width),
                                                     static_cast<float>(y0 + 0.5 + i / last * height), 0.5f});
            mVMeshNormal.insert(mVMeshNormal.end(), {0.0f, 0.0f, 1.0f});
        }
}

// Nine squares in a 3 x 3 layout, together -12.5 to 14.5 in x and y. The plane therefore reaches
// far beyond the unit box that the other shapes fill.
void PovObject_cls::MakeMeshPlane()
{
    ClearMesh();
    // The pair -4, -4 is left out on purpose: that square is added last with its own finer grid.
    static const double kTiles[8][2] = {{-13, -13}, {-4, -13}, {5, -13}, {-13, -4},
                                        {5, -4},    {-13, 5},  {-4, 5},  {5, 5}};
    // 8 x 10000 vertices of the outer tiles plus 200 x 200 of the centre make 120000, with three
    // floats each.
    mVMeshVertex.reserve(3 * 120000);
    mVMeshNormal.reserve(3 * 120000);
    for (const auto& t : kTiles)
        MakeMeshPlaneTile(t[0], t[1], 9.0, 9.0, 100);
    for (int k = 0; k < 8; ++k)
        MakeMeshBoxIndex(10000 * k, 100);
    // The centre square is finer: the views look at it most.
    MakeMeshPlaneTile(-4.0, -4.0, 9.0, 9.0, 200);
    // The base 80000 counts the eight tiles before it, so the centre's vertices must be appended
    // after theirs.
    MakeMeshBoxIndex(80000, 200);
}

// One face of 100 x 100 vertices at a fixed x, with y running inside and z outside. That order
// makes the triangles of MakeMeshBoxIndex face +x; flip reverses z and turns them to -x. The flag
// must agree with the sign of normal.
void PovObject_cls::MakeMeshBoxVertexX(double x, double normal, bool flip)
{
    for (int i = 0; i < 100; ++i) {
        const double outer = flip ? 1.0 - i / 99.0 : i / 99.0;
        for (int j = 0; j < 100; ++j) {
            mVMeshVertex.insert(mVMeshVertex.end(),
                                {static_cast<float>(x), static_cast<float>(j / 99.0), static_cast<float>(outer)});
            mVMeshNormal.insert(mVMeshNormal.end(), {static_cast<float>(normal), 0.0f, 0.0f});
        }
    }
}

// Here x runs inside and z outside, which makes the unflipped triangles face -y. The flip is
// therefore needed for the face at y = 1, the opposite of the x and z faces.
void PovObject_cls::MakeMeshBoxVertexY(double y, double normal, bool flip)
{
    for (int i = 0; i < 100; ++i) {
        const double outer = flip ? 1.0 - i / 99.0 : i / 99.0;
        for (int j = 0; j < 100; ++j) {
            mVMeshVertex.insert(mVMeshVertex.end(),
                                {static_cast<float>(j / 99.0), static_cast<float>(y), static_cast<float>(outer)});
            mVMeshNormal.insert(mVMeshNormal.end(), {0.0f, static_cast<float>(normal), 0.0f});
        }
    }
}

// With x inside and y outside the unflipped triangles face +z, so the face at z = 0 is the flipped
// one.
void PovObject_cls::MakeMeshBoxVertexZ(double z, double normal, bool flip)
{
    for (int i = 0; i < 100; ++i) {
        const double outer = flip ? 1.0 - i / 99.0 : i / 99.0;
        for (int j = 0; j < 100; ++j) {
            mVMeshVertex.insert(mVMeshVertex.end(),
                                {static_cast<float>(j / 99.0), static_cast<float>(outer), static_cast<float>(z)});
            mVMeshNormal.insert(mVMeshNormal.end(), {0.0f, 0.0f, static_cast<float>(normal)});
        }
    }
}

// The six faces share no vertices, not even along the edges. Each corner point is stored once per
// face with that face's normal, which keeps the shading of the edges sharp.
void PovObject_cls::MakeMeshBox()
{
    ClearMesh();
    mVMeshVertex.reserve(3 * 60000);
    mVMeshNormal.reserve(3 * 60000);
    // The flips wind every face outwards with the one index pattern.
    MakeMeshBoxVertexX(0.0, -1.0, true);
    MakeMeshBoxVertexX(1.0, 1.0, false);
    MakeMeshBoxVertexY(0.0, -1.0, false);
    MakeMeshBoxVertexY(1.0, 1.0, true);
    MakeMeshBoxVertexZ(0.0, -1.0, true);
    MakeMeshBoxVertexZ(1.0, 1.0, false);
    // Each face added exactly 10000 vertices, so face f starts at 10000 * f whatever the order of
    // the calls above.
    for (int f = 0; f < 6; ++f)
        MakeMeshBoxIndex(10000 * f, 100);
}

namespace {

// -1..1 to the unit box 0..1.
void PovObjectToUnitBox(std::vector<float>& vertices)
{
    // For example -1 becomes 0, 0 becomes 0.5 and 1 becomes 1. Only positions may pass through
    // here; normals are directions, and the shift would bend them.
    for (float& c : vertices)
        c = c * 0.5f + 0.5f;
}

} // namespace

void PovObject_cls::MakeMeshSphere()
{
    ClearMesh();
    // 20 x (4^5 + 2) vertices, 20 x 4^5 triangles: no reallocation.
    mVMeshVertex.reserve(61560);
    mVMeshNormal.reserve(61560);
    mVMeshIndex.reserve(61440);
    mVMeshNormalIndex.reserve(61440);
    GLOBJ::Sphere::MakeMeshSphere(5, mVMeshVertex, mVMeshNormal, mVMeshIndex, mVMeshNormalIndex);
    PovObjectToUnitBox(mVMeshVertex);
}

// The shape value and the open flag go into the vertices themselves, which is why RefreshFilter
// compares both with the values of the last build.
void PovObject_cls::MakeMeshCone()
{
    ClearMesh();
    for (auto* v : {&mVMeshVertex, &mVMeshNormal})
        v->reserve(120000);
    mVMeshIndex.reserve(120000);
    mVMeshNormalIndex.reserve(120000);
    const PovObjectData_cls& d = *GetPCData();
    GLOBJ::Cone::MakeMeshCone(mVMeshVertex, mVMeshNormal, mVMeshIndex, mVMeshNormalIndex, 120, 48,
                              d.mCShapeParam.mValue, d.mCOpen.mValue);
    PovObjectToUnitBox(mVMeshVertex);
}

// Gives 1 for a pov name, 0 for an obj name and -1 for anything else, so 0 is a valid type and not
// a failure. A mixed spelling such as "a.Pov" gives -1.
int PovObject_cls::GetMeshTypeOf(const wxString& name)
{
    // Only the all-lower and all-upper spellings.
    if (wxMatchWild(wxT("*.pov"), name, false) || wxMatchWild(wxT("*.POV"), name, false))
        return 1;
    if (wxMatchWild(wxT("*.obj"), name, false) || wxMatchWild(wxT("*.OBJ"), name, false))
        return 0;
    return -1;
}

// Values 0 to 2 hold the position and 3 to 5 the size. With the mesh offset on, the position is
// the middle of the box: position 10 and size 4 give the corner 8, while without it the corner is
// 10. Without values the corner is the origin.
void PovObject_cls::GetMeshLowerCorner(double* lowerCorner)
{
    const double* v = GetValues();
    for (int a = 0; a < 3; ++a) {
        if (v == nullptr)
            lowerCorner[a] = 0.0;
        else
            lowerCorner[a] = GetPCData()->mCMeshOffset.mValue ? v[a] - 0.5 * v[a + 3] : v[a];
    }
}

// Decides in two steps what has to be made anew: first the mesh, from kind and cone shape, then
// the colour coordinates, from voxels, time and material. Kinds after the cone have no mesh here
// and leave before the second step.
void PovObject_cls::RefreshFilter(const unsigned char* data, const unsigned int* dims, int)
{
    // While a project loads, the next processing hands the voxels again.
    if (GbGLLockForLoading) {
        ForgetVoxels();
        return;
    }
    const PovObjectData_cls& d = *GetPCData();
    const int k = GetKind();
    const float s = d.mCShapeParam.mValue;
    // The cone's open ends are part of its mesh too.
    const bool build = k <= static_cast<int>(PovObjectData_cls::kCone) &&
                       (mMeshTypeBuilt != k || mVMeshVertex.empty() ||
                        (k == static_cast<int>(PovObjectData_cls::kCone) &&
                         (!(s == mMeshShapeParamBuilt) || mMeshOpenBuilt != d.mCOpen.mValue)));
    const bool meshKind = k <= static_cast<int>(PovObjectData_cls::kCone);
    if (build) {
        switch (k) {
        case PovObjectData_cls::kPlane: MakeMeshPlane(); break;
        case PovObjectData_cls::kBox: MakeMeshBox(); break;
        case PovObjectData_cls::kSphere: MakeMeshSphere(); break;
        default: MakeMeshCone(); break;
        }
        // The old coordinates belong to another vertex count, 60000 for the box against 20520 for
        // the sphere. Emptying them also makes MakeUV1D fill them again when no material parameter
        // changed.
        mVMeshUV.clear();
    }
    // The kind is noted even when it has no mesh here. Going from box to such a kind and back
    // therefore builds the box again.
    mMeshTypeBuilt = k;
    mMeshShapeParamBuilt = s;
    mMeshOpenBuilt = d.mCOpen.mValue;
    if (!meshKind)
        return;
    // Mapping type 0 takes its colours from the voxels, so a new time alone is enough to make them
    // stale.
    const bool dataMapped = IsValid() && mPrevMappingType == 0;
    const double now = mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetRemappedDoubleIndex() : 0.0;
    const bool chainAsks =
        mpCFilterCtrl != nullptr && mpCFilterCtrl->IsReprocessRequired(GetRemappedIndex(), now, this);
    // Skips the work only if nothing asks for it: same mesh, no request from the chain, same time
    // for data colours, same voxel pointer and coordinates present. The pointer test notices
    // another buffer, not new contents in the same one.
    if (!build && !chainAsks && !(dataMapped && mPrevTime != now) && data == mpFieldData && !mVMeshUV.empty())
        return;
    double lower[3], size[3];
    GetMeshLowerCorner(lower);
    const double* v = GetValues();
    for (int a = 0; a < 3; ++a)
        size[a] = v != nullptr ? v[a + 3] : 1.0;
    // The voxels must be set before MakeUV1D, which reads them from the member and not from an
    // argument.
    SetPFieldData(data, dims);
    MakeUV1D(GetPCTexProperty(), lower, size);
}

// Fills one coordinate per vertex and returns true, or returns false when an argument or the
// values are missing or a pattern is still current. The mesh must already be built, since its
// vertex count sets the length.
bool PovObject_cls::MakeUV1D(TexProperty_cls* material, double* lowerCorner, double* size)
{
    const double* v = GetValues();
    if (material == nullptr || lowerCorner == nullptr || size == nullptr || v == nullptr)
        return false;
    const int m = static_cast<int>(material->mCMappingType.mValue);
    const double t = mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetRemappedDoubleIndex() : 0.0;
    // The turns from the outside in, as the views' matrix applies them
    // (about z, x, y, z): the pattern's world point is the drawn one.
    const double angles[4] = {v[6], v[7], v[8], v[9]};
    const bool changed = IsParameterIsNewOne(
        t, m, static_cast<int>(material->mCPatternType.mValue), static_cast<int>(material->mCMappingAxis.mValue),
        static_cast<int>(material->mCMappingCoord.mValue), material->mCMappingPos.mAValue,
        material->mCMappingScale.mValue, material->mCMappingTurb.mValue, lowerCorner, size, angles);
    // Type 0 is never skipped here, because voxels can change while every compared parameter stays
    // the same.
    if (m != 0 && !changed && !mVMeshUV.empty())
        return false;
    mVMeshUV.clear();
    const size_t n = mVMeshVertex.size() / 3;
    mVMeshUV.reserve(n);
    if (m == 0) {
        // The middle value 0.5 stands for every vertex as long as there are no voxels.
        mVMeshUV.resize(n, 0.5f);
        if (mpFieldData != nullptr)
            MakeUVByDataValue(v, lowerCorner, size);
    } else if (m == 1 && material->IsUVPatternReady()) {
        InitNoiseTables();
        // Local mapping takes the pattern at the point of the unit mesh, so the pattern moves and
        // turns with the primitive. Otherwise the point is first brought to the world, and the
        // primitive moves through a fixed pattern.
        const bool local = material->mCMappingCoord.mValue != 0;
        mVMeshUV.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const float* p = &mVMeshVertex[3 * i];
            if (local) {
                mVMeshUV[i] = GetMappingValueLocal(p);
            } else {
                float world[3];
                GetGlobalPos(world, p);
                mVMeshUV[i] = GetMappingValueGlobal(world);
            }
        }
    }
    // This is reached also when neither branch filled the list, for instance with a pattern that
    // is not ready. The list then stays empty, and that makes the next call try again even with
    // unchanged parameters.
    CopyCurrToPrev(material);
    return true;
}

void PovObject_cls::MakeUVByDataValue(const double* v, const double* lowerCorner, const double* size)
{
    MakeUVByDataValue(mVMeshVertex.data(), mVMeshVertex.size() / 3, v, lowerCorner, size, mpFieldData, mFieldSize,
                      mVMeshUV.data());
}

namespace {
// Vertices per piece of the worker pool's job.
constexpr unsigned int kUVPieceVertices = 4096;
// How many vertices ahead the voxels are fetched: the frame is far larger
// than the caches, and a turned mesh walks it across rows and slices.
constexpr size_t kUVFetchAhead = 8;
} // namespace

// Takes each vertex from the unit box to the world, turns it about the position, converts it to
// the frame's unit coordinates and reads the averaged voxel there. The caller provides room for
// count floats in uv.
void PovObject_cls::MakeUVByDataValue(const float* vertices, size_t count, const double* v, const double* lowerCorner,
                                      const double* size, const unsigned char* voxels, const unsigned int* dims,
                                      float* uv)
{
    // The same turns as the views' matrix, about the primitive's position.
    const double kDeg = 3.14159 / 180.0;
    const bool turned = v[6] != 0.0 || v[7] != 0.0 || v[8] != 0.0 || v[9] != 0.0;
    // The letters follow the order of use: A is v[9] and turns first, D is v[6] and turns last.
    // With only v[9] = 90, a point one unit along x from the position lands one unit along y.
    const double cA = std::cos(v[9] * kDeg), sA = std::sin(v[9] * kDeg);
    const double cB = std::cos(v[8] * kDeg), sB = std::sin(v[8] * kDeg);
    const double cC = std::cos(v[7] * kDeg), sC = std::sin(v[7] * kDeg);
    const double cD = std::cos(v[6] * kDeg), sD = std::sin(v[6] * kDeg);
    const bool rotated = TexProperty_cls::IsRotationRequired();
    // A point of the mesh's unit box to the frame's unit coordinates.
    const auto toLocal = [&](const double* p, double* local) {
        double w[3];
        for (int a = 0; a < 3; ++a)
            w[a] = p[a] * size[a] + lowerCorner[a];
        if (turned) {
            double x = w[0] - v[0], y = w[1] - v[1], z = w[2] - v[2];
            double t;
            // about z by A
            t = cA * x - sA * y;
            // The new x waits in t because this line still needs the old one; the next two turns
            // hold their first result back in the same way.
            y = sA * x + cA * y;
            x = t;
            // about y by B
            t = cB * x + sB * z;
            z = -sB * x + cB * z;
            x = t;
            // about x by C
            t = cC * y - sC * z;
            z = sC * y + cC * z;
            y = t;
            // about z by D
            t = cD * x - sD * y;
            y = sD * x + cD * y;
            x = t;
            w[0] = x + v[0];
            w[1] = y + v[1];
            w[2] = z + v[2];
        }
        if (rotated)
            TexProperty_cls::ConvertGlobal2Local(w, local);
        else
            TexProperty_cls::ConvertGlobal2LocalNoRot(w, local);
    };
    // Every step is affine: composed once, a vertex costs nine products.
    double origin[3], axis[3][3];
    const double zero[3] = {0.0, 0.0, 0.0};
    toLocal(zero, origin);
    for (int a = 0; a < 3; ++a) {
        double unit[3] = {0.0, 0.0, 0.0};
        unit[a] = 1.0;
        toLocal(unit, axis[a]);
        // The image of a unit point still contains the shift of the origin. Taking it away leaves
        // the pure direction, so that place can add three scaled directions to a single origin.
        for (int b = 0; b < 3; ++b)
            axis[a][b] -= origin[b];
    }
    const auto place = [&](size_t i, double* local) {
        const double p[3] = {vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]};
        for (int b = 0; b < 3; ++b)
            local[b] = origin[b] + axis[0][b] * p[0] + axis[1][b] * p[1] + axis[2][b] * p[2];
    };
    // Asks for the four rows of voxels a vertex will read.
    const auto fetch = [&](const double* local) {
        size_t at[3];
        for (int a = 0; a < 3; ++a) {
            const double q = dims[a] * local[a];
            // Written as negated comparisons so that a NaN also leaves here; casting it or a
            // negative number to size_t would be undefined.
            if (!(q >= 0.0) || !(q < dims[a]))
                return;
            at[a] = static_cast<size_t>(q);
        }
        const size_t X = dims[0], XY = X * dims[1];
        // On the last row or slice the step is 0, so the address stays inside the frame. With 50
        // rows, row 49 fetches itself a second time.
        const size_t row = at[1] + 1 < dims[1] ? X : 0, slice = at[2] + 1 < dims[2] ? XY : 0;
        // One byte per voxel with x fastest: in a frame 100 wide and 50 high, the voxel 2, 3, 4
        // lies at 2 + 300 + 20000 = 20302.
        const unsigned char* c = voxels + at[0] + X * at[1] + XY * at[2];
        __builtin_prefetch(c);
        __builtin_prefetch(c + row);
        __builtin_prefetch(c + slice);
        __builtin_prefetch(c + slice + row);
    };
    const int width = std::clamp(FilterThreadCount(), 1, MultiThreadCtrl_cls::kMaxThreadNum);
    const unsigned int pieces = MultiThreadCtrl_cls::PieceCount(
        width, static_cast<unsigned int>(std::min<size_t>(count, 0xffffffffu)), kUVPieceVertices);
    // Nothing to do, and the division below needs at least one piece.
    if (pieces == 0)
        return;
    // Rounded up so that the pieces cover the whole count: 10000 vertices in 3 pieces give steps
    // of 3334, and the last piece ends early at 10000.
    const size_t step = (count + pieces - 1) / pieces;
    MultiThreadCtrl_cls::RunPieces(width, pieces, [&](unsigned int piece, int) {
        // The pieces do not overlap, so the workers write to separate parts of uv without a lock.
        // If rounding puts a start past the count, the loop simply does not run.
        const size_t first = piece * step, end = std::min(count, first + step);
        for (size_t i = first; i < end; ++i) {
            if (voxels != nullptr && i + kUVFetchAhead < end) {
                double ahead[3];
                place(i + kUVFetchAhead, ahead);
                fetch(ahead);
            }
            double local[3];
            place(i, local);
            // A value of 0 gives 0.004 and 255 gives about 0.996, so byte values stay just inside
            // the ends of the 0..1 range.
            uv[i] = static_cast<float>(GetAveragedValue(dims, local, voxels) / 257.0 + 0.004);
        }
    });
}
