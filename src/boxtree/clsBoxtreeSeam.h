// What the box tree asks of the scene objects above it. Each hook is set by
// the file named beside it; an unset hook answers as if there were nothing
// to ask.
#pragma once

struct BoxtreeSeam_cls {
    // The volume's split-box exponent the tree form edits (set in objects/clsPovVolume.cpp).
    static float* (*mspFnSplitBoxValue)();
};
