// A camera path as the 3D views draw it: camera glyphs at the position keys,
// the sampled paths, the evaluated camera and anchor (pickable), and the
// manipulators of the selected path.
#pragma once

#include "animation/clsCameraPath.h"
#include "gldraw/clsDrawItem.h"

class GLGuides_cls;

class CameraPathGLGUI_cls : public CameraPath_cls, public DrawItem_cls {
public:
    // Picking names pushed around the evaluated camera and anchor glyphs.
    static constexpr unsigned int kPickCamera = 2;
    static constexpr unsigned int kPickAnchor = 3;
    // Time-line rows of the active camera's position and anchor.
    static const wxString msStrCamRow;
    static const wxString msStrAncRow;

    CameraPathGLGUI_cls() = default;
    CameraPathGLGUI_cls(const CameraPathGLGUI_cls& other) = default;
    CameraPathGLGUI_cls& operator=(const CameraPathGLGUI_cls&) = delete;
    ~CameraPathGLGUI_cls() override = default;

    // Placement of the glyph at key `key` of path (position or anchor path)
    // plus offset; with flag 0 the glyph looks at the anchor with the key's
    // up direction and turn. Then scaled by DrawItem_cls::mScale.
    void SetMatrix(Parameters_cls* path, int key, double* offset, int flag) override;
    // The camera's paths and glyphs; needs a current GL context.
    void DrawPath();
    // Manipulators of the position path (its selected keys, else the
    // evaluated camera) and of the anchor path.
    void DrawCamPath(GLGuides_cls* guides, double* offset, int mode, double* unused, double* extra);
    void DrawAncPath(GLGuides_cls* guides, double* offset, int mode);
    void CopyFromP(const CameraPath_cls* other) { CameraPath_cls::CopyFromP(other); }

private:
    int GlyphType() const;
    static bool IsRowActive(const wxString& row);
};
