/*
 * Holds the parts a layer relief is made of: sampling voxels into a byte grid, deriving normals,
 * drawing strips, and writing the grid as a grey image with its POV-Ray declaration. The grid is
 * sized by the caller, filled by one of the ConstructVerticesCore methods, and then passed to
 * CalcNormal. RecalcNorm follows before drawing, and mScaleMemory ties the two together by
 * remembering the box scale that the current normals stand for. For the renderer, the path names
 * and the image save are separate steps, and listed images are deleted by a later call.
 */
#include "objects/clsPovCrossSectionCommon.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <wx/intl.h>

#include "animation/clsParameters.h"
#include "base/clsMsgBox.h"
#include "base/clsPovSerialize.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterBase.h"
#include "objects/clsObjectsSeam.h"
#include "volume/clsImageIO.h"
#include <GL/gl.h>

PovCrossSectionCommon_cls::PovCrossSectionCommon_cls(FilterCtrl_cls* chain) : FilterWithParameter_cls(chain) {}

// Common to the three axes; at(r, c, layer) hides how each one addresses the voxels. The grid's
// own size decides how much is read, so it must not exceed the volume. Position 2.25 with bytes
// 100 in layer 2 and 200 in layer 3 gives 125.
template <class At>
void PovCrossSectionCommon_cls::FillLayer(HeightGrid_t* grid, double position, int n, At at)
{
    if (grid == nullptr || n <= 0)
        return;
    // A layer index from a key frame may be anything: NaN counts as 0 and the
    // index is limited before it is cast.
    const double p = std::isnan(position) ? 0.0 : std::clamp(position, -1e6, 1e6);
    // The small addition lets a position just short of a whole number choose that layer: 2.9999995
    // selects layer 3, where a plain cast would give 2.
    const double shifted = p + 0.000001;
    int lo = 0;
    if (shifted >= n - 1)
        lo = n - 1;
    else if (shifted > 0.0)
        lo = static_cast<int>(shifted);
    // On the last layer both indices are equal, which keeps the read inside the volume. With 64
    // layers, position 70 gives 63 for both and copies that layer.
    const int hi = std::min(lo + 1, n - 1);
    // Uses the unshifted position, so it is exactly 0 on whole layers. It goes negative below
    // layer 0: at -0.5 the bytes 200 and 20 blend to 290, which is then held at 255.
    const float f = static_cast<float>(p - lo);
    const int rows = static_cast<int>(grid->size());
    for (int r = 0; r < rows; ++r) {
        std::vector<unsigned char>& row = (*grid)[static_cast<size_t>(r)];
        const int columns = static_cast<int>(row.size());
        if (f == 0.0f || hi == lo) {
            // Past the last layer the blend is of the layer with itself.
            for (int c = 0; c < columns; ++c)
                row[static_cast<size_t>(c)] = at(r, c, lo);
            continue;
        }
        for (int c = 0; c < columns; ++c) {
            const float v = at(r, c, lo) * (1.0f - f) + at(r, c, hi) * f;
            // Below layer 0 the blend extrapolates and may leave the byte
            // range: it is held at its ends.
            const float kept = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 255.0f);
            // The cast cuts the fraction off instead of rounding, so 125.9 is stored as 125.
            row[static_cast<size_t>(c)] = static_cast<unsigned char>(static_cast<int>(kept));
        }
    }
}

// Voxels lie with x running fastest, then y, then z. Here columns are y and rows are z. With X =
// 64 and Y = 32, layer 5, column 2, row 1 is voxel 5 + 64 * (2 + 32 * 1) = 2181.
void PovCrossSectionCommon_cls::ConstructVerticesCoreX(const unsigned char* voxels, double position,
                                                       HeightGrid_t* grid) const
{
    if (voxels == nullptr)
        return;
    const size_t X = static_cast<size_t>(mDataSize[0]), Y = static_cast<size_t>(mDataSize[1]);
    FillLayer(grid, position, mDataSize[0], [&](int r, int c, int layer) {
        return voxels[static_cast<size_t>(layer) + X * (static_cast<size_t>(c) + Y * static_cast<size_t>(r))];
    });
}

void PovCrossSectionCommon_cls::ConstructVerticesCoreY(const unsigned char* voxels, double position,
                                                       HeightGrid_t* grid) const
{
    if (voxels == nullptr)
        return;
    // The sizes are widened first so that the index product of a large volume does not overflow an
    // int.
    const size_t X = static_cast<size_t>(mDataSize[0]), Y = static_cast<size_t>(mDataSize[1]);
    FillLayer(grid, position, mDataSize[1], [&](int r, int c, int layer) {
        return voxels[static_cast<size_t>(c) + X * (static_cast<size_t>(layer) + Y * static_cast<size_t>(r))];
    });
}

void PovCrossSectionCommon_cls::ConstructVerticesCoreZ(const unsigned char* voxels, double position,
                                                       HeightGrid_t* grid) const
{
    if (voxels == nullptr)
        return;
    const size_t X = static_cast<size_t>(mDataSize[0]), Y = static_cast<size_t>(mDataSize[1]);
    FillLayer(grid, position, mDataSize[2], [&](int r, int c, int layer) {
        // Here the neighbours along a row are adjacent in memory, as both row and layer are fixed.
        return voxels[static_cast<size_t>(c) + X * (static_cast<size_t>(r) + Y * static_cast<size_t>(layer))];
    });
}

// Handles rows first to end - 1. It reads neighbouring rows of h but writes only its own rows of
// the normals, which is why several threads may run it on separate ranges. The output rows first
// hold raw differences and are then overwritten with the finished normals, so no scratch memory is
// needed.
void PovCrossSectionCommon_cls::CalcNormalRows(const HeightGrid_t& h, NormalGrid_t& nx, NormalGrid_t& ny,
                                               NormalGrid_t& nz, int C, int R, int first, int end, double sx,
                                               double sy)
{
    for (int r = first; r < end; ++r) {
        const std::vector<unsigned char>& row = h[static_cast<size_t>(r)];
        double* dx = nx[static_cast<size_t>(r)].data();
        double* dy = ny[static_cast<size_t>(r)].data();
        double* z = nz[static_cast<size_t>(r)].data();
        auto H = [&](int rr, int c) { return static_cast<int>(h[static_cast<size_t>(rr)][static_cast<size_t>(c)]); };
        // Column differences: central inside, one-sided and not halved at the
        // two ends; a grid of one column has none.
        if (C >= 2) {
            // The bytes are promoted to int before subtracting, so a falling slope gives a
            // negative difference.
            dx[0] = row[1] - row[0];
            dx[C - 1] = row[static_cast<size_t>(C - 1)] - row[static_cast<size_t>(C - 2)];
            for (int c = 1; c <= C - 2; ++c)
                dx[c] = (row[static_cast<size_t>(c + 1)] - row[static_cast<size_t>(c - 1)]) * 0.5;
        } else {
            for (int c = 0; c < C; ++c)
                dx[c] = 0.0;
        }
        for (int c = 0; c < C; ++c) {
            if (R < 2)
                dy[c] = 0.0;
            else if (r == 0)
                dy[c] = H(1, c) - H(0, c);
            else if (r == R - 1)
                dy[c] = H(R - 1, c) - H(R - 2, c);
            else
                dy[c] = (H(r + 1, c) - H(r - 1, c)) * 0.5;
        }
        for (int c = 0; c < C; ++c) {
            // The normal of a height surface is (-slope, -slope, 1) brought to length 1. With sx =
            // 1/64, a rise of 64 per column and no row slope, x is -1, L about 1.414, and the
            // normal about (-0.707, 0, 0.707).
            const double x = -sx * dx[c];
            const double y = -sy * dy[c];
            const double L = std::sqrt(x * x + y * y + 1.0);
            z[c] = 1.0 / L;
            dx[c] = x / L;
            dy[c] = y / L;
        }
    }
}

// Checks the number of rows but not their lengths: each row of the four grids must hold at least C
// entries. The results fit a box of scale 1, so the grid's scale memory must be reset along with
// this call.
void PovCrossSectionCommon_cls::CalcNormal(const HeightGrid_t* h, NormalGrid_t* nx, NormalGrid_t* ny,
                                           NormalGrid_t* nz, int C, int R, double emboss, bool invert)
{
    if (h == nullptr || nx == nullptr || ny == nullptr || nz == nullptr || C <= 0 || R <= 0)
        return;
    if (static_cast<int>(h->size()) < R || static_cast<int>(nx->size()) < R || static_cast<int>(ny->size()) < R ||
        static_cast<int>(nz->size()) < R)
        return;
    // Turns a byte difference per column into a slope in box fractions: a byte lifts by emboss /
    // 4096 and neighbouring columns are 1 / C apart. With 64 columns and emboss 1 the factor is
    // 1/64.
    const double sx = C * emboss / 4096.0;
    const double sy = R * emboss / 4096.0;
    {
        // Held only for the threaded part; the border rows and the inversion run after the braces
        // have released it.
        FilterWorkerLock_cls lock;
        if (R > 2) {
            const int T = std::clamp(FilterThreadCount(), 1, MultiThreadCtrl_cls::kMaxThreadNum);
            // The number of inner rows. The first and last rows need one-sided differences and are
            // left for later.
            const int last = R - 2;
            // Rows 1 .. R-2 in pieces of kRowsPerWorker, taken by whichever
            // worker thread is free.
            const unsigned int pieces = static_cast<unsigned int>((last + kRowsPerWorker - 1) / kRowsPerWorker);
            MultiThreadCtrl_cls::RunPieces(T, pieces, [&](unsigned int piece, int) {
                const int first = 1 + kRowsPerWorker * static_cast<int>(piece);
                // Cuts the last piece off before row R - 1, which the calling thread writes.
                const int end = std::min(first + kRowsPerWorker, R - 1);
                CalcNormalRows(*h, *nx, *ny, *nz, C, R, first, end, sx, sy);
            });
        }
    }
    // The first and the last rows on the calling thread.
    CalcNormalRows(*h, *nx, *ny, *nz, C, R, 0, 1, sx, sy);
    // With a single row the first and last are the same, and it has been done already.
    if (R > 1)
        CalcNormalRows(*h, *nx, *ny, *nz, C, R, R - 1, R, sx, sy);
    // Turns the whole vector round, height part included, so its length stays 1.
    if (invert) {
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c) {
                (*nx)[static_cast<size_t>(r)][static_cast<size_t>(c)] *= -1.0;
                (*ny)[static_cast<size_t>(r)][static_cast<size_t>(c)] *= -1.0;
                (*nz)[static_cast<size_t>(r)][static_cast<size_t>(c)] *= -1.0;
            }
    }
}

// Returns 0 when there is no active set, no values or no such index, so callers cannot tell that
// from a stored 0.
double PovCrossSectionCommon_cls::GetValue(int i) const
{
    const Parameters_cls* param = GetPParamActive();
    if (param == nullptr || param->mpCurrentValue == nullptr || i < 0 ||
        static_cast<unsigned>(i) >= param->GetDimension())
        return 0.0;
    return param->mpCurrentValue[i];
}

double PovCrossSectionCommon_cls::GetClampedEmboss(int i) const
{
    const double e = GetValue(i);
    // An emboss near 0 would flatten the relief into its plane. Small negative values also become
    // positive: -0.002 gives 0.004, while -0.004 itself passes unchanged.
    return (e > -0.004 && e < 0.004) ? 0.004 : e;
}

void PovCrossSectionCommon_cls::ResetScaleMemory(int g)
{
    if (g < 0 || g > 2)
        return;
    // Scale 1 is what CalcNormal's fresh normals stand for.
    mScaleMemory[g][0] = mScaleMemory[g][1] = mScaleMemory[g][2] = 1.0;
}

// Multiplies the normals by new scale over remembered scale, so repeated changes do not pile up:
// going from 1 to 2 and then to 4 applies 2 twice. Afterwards the vectors are in general no longer
// of length 1. A new scale of 0 would wipe a component until the next CalcNormal; IsDrawable turns
// such sizes away before drawing.
void PovCrossSectionCommon_cls::RecalcNorm(NormalGrid_t* nx, NormalGrid_t* ny, NormalGrid_t* nz, const double* scale,
                                           int C, int R, int grid, int columnAxis, int rowAxis, int heightAxis)
{
    if (grid < 0 || grid > 2 || scale == nullptr || nx == nullptr || ny == nullptr || nz == nullptr)
        return;
    double* memory = mScaleMemory[grid];
    // Exact comparison is enough here, since the memory holds plain copies of earlier scales.
    if (scale[0] == memory[0] && scale[1] == memory[1] && scale[2] == memory[2])
        return;
    // The factors compare magnitudes: a mirrored block (negative scale) must
    // not flip the normals each time its size changes.
    auto factor = [&](int axis) {
        const double m = std::abs(memory[axis]);
        // A remembered 0 cannot be divided by, so that axis is left as it is.
        return m != 0.0 ? std::abs(scale[axis]) / m : 1.0;
    };
    const double fc = factor(columnAxis), fr = factor(rowAxis), fh = factor(heightAxis);
    const int rows = std::min<int>(R, static_cast<int>(nx->size()));
    for (int r = 0; r < rows; ++r) {
        const int columns = std::min<int>(C, static_cast<int>((*nx)[static_cast<size_t>(r)].size()));
        for (int c = 0; c < columns; ++c) {
            (*nx)[static_cast<size_t>(r)][static_cast<size_t>(c)] *= fc;
            (*ny)[static_cast<size_t>(r)][static_cast<size_t>(c)] *= fr;
            (*nz)[static_cast<size_t>(r)][static_cast<size_t>(c)] *= fh;
        }
    }
    memory[0] = scale[0];
    memory[1] = scale[1];
    memory[2] = scale[2];
}

// Pairs each point of a row with the one below it. Three columns and strip 1 give 3, 6, 4, 7, 5,
// 8; with flip 6, 3, 7, 4, 8, 5, which reverses the facing. The buffer needs room for 2 * columns
// entries.
void PovCrossSectionCommon_cls::FillStripIndices(unsigned int* index, int columns, int strip, bool flip)
{
    const unsigned g = static_cast<unsigned>(strip * columns);
    const unsigned h = g + static_cast<unsigned>(columns);
    for (int c = 0; c < columns; ++c) {
        index[2 * c] = flip ? h + static_cast<unsigned>(c) : g + static_cast<unsigned>(c);
        index[2 * c + 1] = flip ? g + static_cast<unsigned>(c) : h + static_cast<unsigned>(c);
    }
}

// Here columns are points per row and strips the gaps between rows, so the arrays must hold
// (strips + 1) * columns points.
void PovCrossSectionCommon_cls::DrawVertexArray(int useTexture, int columns, int strips, const float* texCoord,
                                                const float* normal, const float* vertex, unsigned int* index,
                                                bool flip)
{
    if (columns <= 0 || strips <= 0 || normal == nullptr || vertex == nullptr || index == nullptr)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertex);
    glNormalPointer(GL_FLOAT, 0, normal);
    if (useTexture != 0 && texCoord != nullptr) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(1, GL_FLOAT, 0, texCoord);
    }
    for (int i = 0; i < strips; ++i) {
        // The one buffer can be refilled for each strip because glDrawElements has finished
        // reading client memory when it returns.
        FillStripIndices(index, columns, i, flip);
        glDrawElements(GL_QUAD_STRIP, 2 * columns, GL_UNSIGNED_INT, index);
    }
    // Client array state is not covered by glPushAttrib, so it has to be switched off here, or
    // later drawing would still use these pointers.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

std::vector<wxString> PovCrossSectionCommon_cls::msVStrRemoveAfterRender;
std::vector<wxString> PovCrossSectionCommon_cls::msVStrNamedByScene;

// Either result pointer may be null. Escaping and reporting a refused name happen only when the
// scene's name is asked for.
void PovCrossSectionCommon_cls::HeightFieldImagePaths(const wxString& fileName, wxString* scenePath,
                                                      wxString* filePath)
{
    const PovRay_cls* pov = FilterBase_cls::mspCPovRayLink;
    // Both the hook and a renderer are needed; without them both names fall back to "./" before
    // the file name.
    const bool linked = ObjectsSeam_cls::mspFnWorkingDirWithSep != nullptr && pov != nullptr;
    // Saved under the working directory whatever the scene calls it; the
    // scene names it as it names its other files, so that with absolute
    // names it renders from any folder.
    const wxString file = (linked ? ObjectsSeam_cls::mspFnWorkingDirWithSep(pov, true) : wxString("./")) + fileName;
    const wxString named = (linked ? ObjectsSeam_cls::mspFnWorkingDirWithSep(pov, false) : wxString("./")) + fileName;
    if (filePath != nullptr)
        *filePath = file;
    if (scenePath == nullptr)
        return;
    // A name the renderer cannot open refuses the scene with its reason.
    if (!PovSerialize_cls::EscapePovFileName(named, scenePath)) {
        DrawingBlock_cls::DensityErrors_cls::Add(PovSerialize_cls::GetPovPathRefusal(named));
        *scenePath = "./" + fileName;
    }
}

namespace {

// The user learns which image is missing and why; the scene names it all
// the same, so the renderer's complaint about it follows.
void TellHeightFieldImageNotSaved(const wxString& path, const wxString& reason)
{
    wxString message = wxT("Height Field Image Save Error");
    message += wxT("\n") + path;
    if (!reason.empty())
        message += wxT("\n") + reason;
    MsgBox(nullptr, message, wxString(wxT("Save Error")));
}

} // namespace

bool PovCrossSectionCommon_cls::SaveHeightFieldImage(const HeightGrid_t& grid, int columns, int rows,
                                                     const wxString& filePath)
{
    // A grid that does not fit returns false without telling the user.
    if (columns <= 0 || rows <= 0 || static_cast<int>(grid.size()) < rows)
        return false;
    const size_t w = static_cast<size_t>(columns);
    // The image writer frees the buffer with free().
    auto* data = static_cast<unsigned char*>(std::malloc(w * static_cast<size_t>(rows) * 3));
    if (data == nullptr) {
        TellHeightFieldImageNotSaved(filePath, wxString(_("There is not enough memory for the image.")));
        return false;
    }
    for (int r = 0; r < rows; ++r) {
        const std::vector<unsigned char>& row = grid[static_cast<size_t>(r)];
        unsigned char* out = data + static_cast<size_t>(r) * w * 3;
        for (size_t c = 0; c < w; ++c) {
            // A row shorter than the image is filled up with black instead of being read past its
            // end.
            const unsigned char v = c < row.size() ? row[c] : 0;
            out[3 * c] = out[3 * c + 1] = out[3 * c + 2] = v;
        }
    }
    // The writer saves on its own thread: a failure there reaches the GUI
    // thread only when the writer is joined, long after this returns. It is
    // told in the words of this object, not in the writer's own box; a save
    // the writer refuses at once goes to the same handler.
    GCImgIO.SetFailureHandler([](const wxString& path, const wxString& reason) {
        TellHeightFieldImageNotSaved(path, reason);
    });
    // The buffer belongs to the writer from here on and must not be used or freed afterwards.
    return GCImgIO.SaveImageFromData(columns, rows, filePath, data);
}

// The path goes between the quotes as it is, so it must already be escaped, as the scene path from
// HeightFieldImagePaths is.
wxString PovCrossSectionCommon_cls::GetPovStrHeightField(const wxString& identifier, const wxString& scenePath,
                                                         bool smooth, int columns, int rows)
{
    wxString text = wxT("#declare ") + identifier + wxT("=height_field{\n\tpng \"") + scenePath + wxT("\"\n");
    // A grid of one row or one column has no triangle to take a normal
    // from: asked to smooth it, the renderer stops parsing the whole scene
    // ("Failed to find any normals"). Unsmoothed it parses.
    if (smooth && columns >= 2 && rows >= 2)
        text += wxT("\tsmooth\n");
    return text + wxT("}\n\n");
}

// May run only once the renderer has finished with the images. The error code form of remove does
// not throw for a file that is gone or locked, and since the list is cleared regardless, a failed
// removal is not tried again.
void PovCrossSectionCommon_cls::RemoveImagesAfterRender()
{
    for (const wxString& path : msVStrRemoveAfterRender) {
        std::error_code error;
        std::filesystem::remove(std::filesystem::path(path.utf8_string()), error);
    }
    msVStrRemoveAfterRender.clear();
}

bool PovCrossSectionCommon_cls::IsDrawable(const double* centre, const double* size)
{
    const Parameters_cls* param = GetPParamActive();
    if (!IsValid() || param == nullptr || !param->mCVisible.mValue || centre == nullptr || size == nullptr)
        return false;
    // Negative sizes pass, since a mirrored block is drawn too; a size of 0 would flatten the box
    // and spoil the rescaled normals.
    return size[0] != 0.0 && size[1] != 0.0 && size[2] != 0.0 && mDataSize[0] != 0 && mDataSize[1] != 0 &&
           mDataSize[2] != 0;
}
