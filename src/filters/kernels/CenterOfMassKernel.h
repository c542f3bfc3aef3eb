// The density-weighted centre and the mean density of the voxels inside a
// clip region, summed in chunks of 8 layers on worker threads.
#pragma once

#include "filters/kernels/VoxelWork.h"

struct CentreOfMassResult {
    // Within the data box, 0..1 per axis; (0, 0, 0) when the region holds no
    // density.
    double centre[3] = {0.0, 0.0, 0.0};
    // Mean voxel level over the region; 0 for an empty region.
    double mean = 0.0;
};

// Layers summed by one worker.
constexpr unsigned int kCentreChunkLayers = 8;

// The region is min..max (fractions of the box per axis, truncated to
// voxels, ends exclusive); at most `threads` chunks run at once. Each voxel
// weighs at its centre (index + 0.5).
CentreOfMassResult CentreOfMassRun(const unsigned char* voxels, VoxelSize size, const double* min,
                                   const double* max, int threads);
