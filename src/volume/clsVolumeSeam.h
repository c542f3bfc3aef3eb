// What the slots ask of the box tree and the scene objects above them.
//
// Each hook is set by the file named beside it; an unset hook answers as if
// the object it stands for did not exist.
#pragma once

class Parameters_cls;

struct VolumeSeam_cls {
    // The box-size parameters of the drawing blocks, or null (set in boxtree/clsDrawingBlock.cpp).
    static const Parameters_cls* (*mspFnBoxSize)();
    // Where the renders put sample 0 of an axis of n voxels and the step between samples (set in objects/clsPovVolume.cpp).
    static void (*mspFnSamplePlacement)(unsigned int n, double* first, double* step);
};
