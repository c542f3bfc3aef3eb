// Turns a frame's content about one of its box axes by an angle in degrees,
// in the box's physical proportions. A table gives, for every voxel of one
// cross-section, the source position to sample; each layer along the axis
// reuses it with its own offset.
#pragma once

#include <memory>

#include "filters/kernels/VoxelWork.h"

class MultiThreadCtrl_cls;

struct DataRotateSettings {
    // 0 X, 1 Y, 2 Z; anything else from a file is taken as 0.
    unsigned int axis = 0;
    // Positions outside the frame give 0; otherwise they are clamped to it.
    bool trim = true;
    // Trilinear blend of the 8 neighbours; otherwise the nearest voxel.
    bool trilinear = true;
    double angleDegrees = 0.0;
    // Half the box's extent along X, Y and Z.
    double boxScale[3] = {1.0, 1.0, 1.0};
};

// The cross-section tables: source x, y and z per voxel of a cross-section.
// Kept by the filter; renewed only when the cross-section size changes.
struct DataRotateTables {
    std::unique_ptr<float[]> x, y, z;
    int nU = 0, nV = 0;
};

enum class DataRotateResult { Done, NoTables };

// The in-plane axes U and V of a rotation axis (a cyclic order).
void DataRotateAxes(unsigned int axis, int& u, int& v, int& a);

// Fills the tables for the frame size; false when they cannot be allocated.
bool DataRotateMakeTable(DataRotateTables& tables, VoxelSize size, const DataRotateSettings& settings);

// src into dst (distinct buffers); the axis is cut into slabs of 16 layers
// that run through the pool (one slab with one thread). A frame with fewer
// than 2 voxels along an axis is copied, as is a frame whose tables cannot
// be had (NoTables).
DataRotateResult DataRotateRun(unsigned char* dst, const unsigned char* src, VoxelSize size,
                               const DataRotateSettings& settings, DataRotateTables& tables,
                               MultiThreadCtrl_cls& pool);
