// The shared base of the two objects that show a layer of a slot's voxels as
// a relief (the cross-section and the three-view): one layer or projection
// becomes a grid of 8-bit heights, every grid point gets a unit normal
// (computed on worker threads), the normals follow the drawing box's scale,
// and a prepared grid is drawn as quad strips from vertex arrays.
//
// The owner keeps the grids and the drawing arrays and passes them in; the
// base holds the data sizes and, per grid, the box scale its normals are
// scaled to.
//
// Grid orientation (rows, columns, height along the layer axis):
//   layer x: rows z, columns y, inverted normals; box axes (1, 2, 0)
//   layer y: rows z, columns x;                    box axes (0, 2, 1)
//   layer z: rows y, columns x, inverted normals; box axes (0, 1, 2)
// A grid value h stands at h * emboss / 4096 of the unit box along the
// layer axis; the normal factors assume that, with columns and rows spaced
// 1 / columns and 1 / rows.
#pragma once

#include <vector>

#include <wx/string.h>

#include "base/clsMultiThreadCtrl.h"
#include "filters/clsFilterWithParameter.h"

using HeightGrid_t = std::vector<std::vector<unsigned char>>;
using NormalGrid_t = std::vector<std::vector<double>>;

class PovCrossSectionCommon_cls : public FilterWithParameter_cls {
public:
    // Rows of 64 per piece of the normal work.
    static constexpr int kRowsPerWorker = 64;

    explicit PovCrossSectionCommon_cls(FilterCtrl_cls* chain);

    // The layer at position (a layer index, fractional between layers) along
    // x, y or z into the grid, which the caller sized rows x columns.
    void ConstructVerticesCoreX(const unsigned char* voxels, double position, HeightGrid_t* grid) const;
    void ConstructVerticesCoreY(const unsigned char* voxels, double position, HeightGrid_t* grid) const;
    void ConstructVerticesCoreZ(const unsigned char* voxels, double position, HeightGrid_t* grid) const;

    // Unit normals of every grid point (toward rising height, or away from it
    // with invert); runs the workers and returns when all have ended.
    static void CalcNormal(const HeightGrid_t* h, NormalGrid_t* nx, NormalGrid_t* ny, NormalGrid_t* nz, int columns,
                           int rows, double emboss, bool invert);
    // Scales the normals of grid `grid` (0..2) to the drawing box's scale;
    // nothing when that scale is the one they already have.
    void RecalcNorm(NormalGrid_t* nx, NormalGrid_t* ny, NormalGrid_t* nz, const double* scale, int columns, int rows,
                    int grid, int columnAxis, int rowAxis, int heightAxis);
    // Draws strips quad strips of 2 * columns points each; strip i joins grid
    // rows i and i + 1. index holds at least 2 * columns entries.
    static void DrawVertexArray(int useTexture, int columns, int strips, const float* texCoord, const float* normal,
                                const float* vertex, unsigned int* index, bool flip);
    // The index pairs of strip i (what DrawVertexArray hands to GL).
    static void FillStripIndices(unsigned int* index, int columns, int strip, bool flip);

    // The normals of rows first .. end - 1 (each with its own row
    // differences; the first and last rows of the grid one-sided).
    static void CalcNormalRows(const HeightGrid_t& h, NormalGrid_t& nx, NormalGrid_t& ny, NormalGrid_t& nz,
                               int columns, int rows, int first, int end, double sx, double sy);
    // Resets grid g's scale memory to (1, 1, 1).
    void ResetScaleMemory(int g);

    // The height-field image of a scene: the file written under the render
    // working directory, and the path the scene names it by, escaped: by the
    // working directory as the scene's other files ("./" unless names are
    // absolute). A path no scene can carry is refused with the scene.
    static void HeightFieldImagePaths(const wxString& fileName, wxString* scenePath, wxString* filePath);
    // Hands a grey RGB image of the grid (grid row 0 first; the image writer
    // stores it bottom-up) to the image writer. A save refused here, or one
    // that fails later on the writer's thread, shows "Height Field Image Save
    // Error" with the file and the reason. False when it was refused here.
    static bool SaveHeightFieldImage(const HeightGrid_t& grid, int columns, int rows, const wxString& filePath);
    // The height_field declaration of a grid's image; "smooth" only where
    // the grid has neighbours both ways (see the definition).
    static wxString GetPovStrHeightField(const wxString& identifier, const wxString& scenePath, bool smooth,
                                         int columns, int rows);
    // Images the user asked to have removed once the scene was rendered;
    // the render controller calls RemoveImagesAfterRender when its run ended.
    static std::vector<wxString> msVStrRemoveAfterRender;
    // Every height-field image the scene being written names, kept or not:
    // no other render's clean-up may take it before this scene is rendered.
    static std::vector<wxString> msVStrNamedByScene;
    static void RemoveImagesAfterRender();

    // Value i of the animated set now (0 without one).
    double GetValue(int i) const;
    // Value i as an emboss: strictly between -0.004 and 0.004 it is 0.004.
    double GetClampedEmboss(int i) const;

    // Whether a view has anything to draw: the item on, its set visible, a
    // box of some size and a frame the grids were built from.
    bool IsDrawable(const double* centre, const double* size);

    int GetDataSize(int axis) const { return axis >= 0 && axis < 3 ? mDataSize[axis] : 0; }
    void SetDataSizes(int x, int y, int z)
    {
        mDataSize[0] = x;
        mDataSize[1] = y;
        mDataSize[2] = z;
    }

    // Voxels per row, rows and layers of the frame the grids were built from.
    int mDataSize[3] = {0, 0, 0};
    // Per grid the box scale its normals are scaled to.
    double mScaleMemory[3][3] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};

private:
    // Interpolates between layers lo and hi with weight f; at(r, c, layer)
    // gives the voxel.
    template <class At>
    static void FillLayer(HeightGrid_t* grid, double position, int n, At at);
};
