// The projection of one view: turns the window size, the projection kind
// and a camera pose into the GL viewport, projection and view matrices, and
// sets up pixel matrices for overlays. Its two tables hold the default
// camera direction and up vector of the free view and the six axis views.
#pragma once

class PositionAndDirection_cls;

class GLPerspective_cls {
public:
    // The views use (640, 480, 45, 0.003, 500).
    GLPerspective_cls(int width, int height, double angle, double nearClip, double farClip);

    // width / height; a window of no height counts as one pixel high.
    double GetAspectRatio() const;
    void SetWindowSize(int width, int height);
    void SetPerspective(bool perspective) { mbPerspective = perspective; }
    bool IsPerspective() const { return mbPerspective; }

    // Viewport (0, 0, width, height); projection matrix selected and reset.
    void SetViewportOnGL();
    // Multiplies the projection: perspective by the view angle, or
    // orthographic with half the pose's camera-anchor distance as half-height.
    void SetPerspectiveOnGL(const PositionAndDirection_cls* pose);
    // Loads the camera's view matrix (rows side, up, -front, then the
    // translation by -position) into the matrix of the given mode.
    void SetModelOrProjectionViewOnGL(const PositionAndDirection_cls* pose, unsigned int matrixMode);

    // Pixel matrices for overlays: 0..width, 0..height.
    void Push2DMatrix(int width, int height);
    void Pop2DMatrix();

    // The orthographic half-height for the pose, in single precision. A
    // camera on its anchor would give an empty view; it gets a small one.
    static double OrthoHalfHeight(const PositionAndDirection_cls& pose);
    static constexpr float kMinOrthoHalfHeight = 1e-3f;

    // Default camera position (looked at the origin from) and up vector of
    // view mode 0 (free) to 6 (the axis views).
    static const double sDefaultCameraPos[7][3];
    static const double sDefaultCameraTop[7][3];

    bool mbPerspective = true;
    double mAngle;
    double mNear;
    double mFar;
    int mWidth;
    int mHeight;
};
