// The part of a chain item's settings that carries a surface material
// (isosurface, cross-section, primitive, three-view, stream lines, velocity
// field). The material keeps its own key list; the owner writes and reads
// its lines inside the item's block.
#pragma once

#include "surfaces/clsTexProperty.h"

class FilterWithTextureData_cls {
public:
    TexProperty_cls* GetPCTexProperty() { return &mCTexProperty; }

    TexProperty_cls mCTexProperty;
};
