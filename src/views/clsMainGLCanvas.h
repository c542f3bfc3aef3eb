// One 3D view. The program has five: the four panels of the main window's
// view area (panels 0 to 3) and the view of the extra window (panel 4). All
// five share one GL context group, the glyph display lists, the mask, grid
// and button textures and the shader programs; each has its own camera,
// settings, off-screen buffers and redraw cache. Its definition is split:
//   clsMainGLCanvas.cpp          construction, settings, GL set-up, camera helpers
//   clsMainGLCanvasDraw.cpp      paint gates, the frame and the scene pass
//   clsMainGLCanvasGeometry.cpp  camera geometries, passes, eyes, composition
//   clsMainGLCanvasSnapshot.cpp  the drawing snapshot and the cached redraw
//   clsMainGLCanvasMenu.cpp      view commands, camera links and the context menu
//   clsMainGLCanvasMouse.cpp     mouse navigation, capture, wheel routing
//   clsMainGLCanvasPick.cpp      picking, manipulators, item dragging, guides
//   clsMainGLCanvasOverlay.cpp   navigator, saving the frame, overlay texts
//   clsMainGLCanvasText.cpp      settings and anchor blocks, POV-Ray camera text
#pragma once

#include <array>
#include <istream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/stopwatch.h>

#include "animation/clsPositionAndDirection.h"
#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "base/clsPosition.h"
#include "base/clsPovSerialize.h"
#include "preview/clsRedrawPBO.h"
#include "animation/clsGLPerspective.h"
#include "views/clsStructDrawInfo.h"
#include "widgets/clsPendEventList.h"
#include "widgets/clsWidgetCommon.h"

class CameraPath_cls;
struct CameraLinkGone_cls;
class CameraPathCtrl_cls;
class DF3_cls;
class DF3SeqCtrl_cls;
class Distortion_cls;
class DrawingBlock_cls;
class FBO_cls;
class FilterCtrl_cls;
class FrameMain_cls;
class GLButton_cls;
class GLCanvasCtrl_cls;
class GLGuides_cls;
class GLInfo_cls;
class GLTexture_cls;
class ImgSequence_cls;
class LightSRC_cls;
class MouseCtrl_cls;
class MouseNormalized_cls;
class Preference_cls;
class Parameters_cls;
class PovRay_cls;
class ShaderCtrl_cls;
class StereoGram_cls;
class TimeCtrl_cls;
class TreeBoxRule_cls;

class MainGLCanvas_cls : public wxGLCanvas,
                         public WidgetCommon_cls,
                         public PendEventList_cls,
                         public PovSerialize_cls {
public:
    static constexpr int ID_MENU_REFRESH_GL = 6104;
    static constexpr int ID_MENU_REFRESH_CAMERA = 6110;
    static constexpr int kViewModeCopy0 = 24;
    // Modes from here on look through camera path 0, 1, ...
    static constexpr int kViewModeFirstCamera = 8;
    // The panel of the extra window, the only one that offers kViewModeCopy0.
    static constexpr unsigned kExtraPanel = 4;
    static constexpr int kPassBufferNum = 4;
    // The widest view angle a geometry can span, in degrees.
    static constexpr double kFullTurnAngle = 360.0;

    // ---- construction, settings, GL set-up (clsMainGLCanvas.cpp) ----
    MainGLCanvas_cls(FrameMain_cls* frame, GLCanvasCtrl_cls* panel, const int* attribList, long style,
                     const wxString& name, wxGLContext* shared, unsigned int panelNumber, int mode);
    ~MainGLCanvas_cls() override;
    MainGLCanvas_cls(const MainGLCanvas_cls&) = delete;
    MainGLCanvas_cls& operator=(const MainGLCanvas_cls&) = delete;

    // Makes this view's context current when its native window exists.
    bool SetGLContext();
    void InitializeGLIfNot();
    void InitGL();
    static void InitGLUT();
    void InitializeShader();
    void UpdateWindowSizeInChildClass();
    wxGLContext* GetGLContext() const { return mpContext; }

    DF3SeqCtrl_cls* GetPDF3SeqCtrl() const;
    TimeCtrl_cls* GetPTimeCtrl() const;
    TreeBoxRule_cls* GetPTreeBoxRule() const;
    CameraPathCtrl_cls* GetPCPathCtrl() const;
    StereoGram_cls* GetPStereoGram() const;
    LightSRC_cls* GetPLightSRC() const;
    PovRay_cls* GetPPovRay() const;
    GLInfo_cls* GetPGLInfo() const;
    double GetAspect() const;
    // The linked path, else the active camera path (null without paths).
    CameraPath_cls* GetPLinkedPath() const;

    // The view takes the linked path's pose (nothing when not linked).
    void UpdateCameraPos();
    // The linked path's pose differs from the one the view last took: its
    // keys were edited, undone, pasted or moved since.
    bool IsLinkedPathMoved() const;
    void UpdateAnc();
    // The anchor an axis view (modes 1 to 6) takes from the camera and the
    // common anchor: one unit ahead, or the common anchor's coordinate on
    // the axis when that lies further ahead.
    static void AxisViewAnchor(int mode, const double* camera, const double* common, double* anchor);
    void SetPivotToItem(int pivot);
    const Position_cls& GetAnchorPosForRender();
    bool IsMouseOnClient() const;
    bool CheckFocusOnTheirCanvas();
    // Mode 0 free, 1..6 axis views, 7 memo, 8..23 camera path, 24 view 0.
    void SetDisplayMode(int mode, bool updatePanel);
    void LinkageConnect(int pathIndex);
    // After the set of camera paths changed: a view that looked through a
    // camera no longer in use goes back to the free camera, and a view in
    // a mode of its own keeps no link to a path.
    void DropLinkToMissingCamera();
    // The camera of slot left the table (count are in use now) and the
    // later ones moved down one: the view keeps the camera it looks
    // through, or that its link toggle names, under its new number; looking
    // through the one that went, it takes the free camera. True when it
    // named that camera; looking tells whether it looked through it.
    bool FollowCameraRemoved(int slot, int count, bool& looking);
    // A camera came into slot (count are in use now) and the later ones
    // moved up one: the view keeps the camera it names. With gone (what
    // the removal of that camera left) it names the camera of slot again,
    // and looks through it when it did and has stayed on the free camera.
    void FollowCameraInserted(int slot, int count, const CameraLinkGone_cls* gone);
    void OnSize(wxSizeEvent& event);

    // ---- view commands and the context menu (clsMainGLCanvasMenu.cpp) ----
    enum {
        ID_MENU_ADD_HOTSPOT = 6077,
        ID_MENU_ADD_PRIMITIVE = 6078,
        ID_MENU_ADD_LIGHT = 6079,
        ID_MENU_SET_KEY_POS_TOP = 6101,
        ID_MENU_SET_KEY_ANC_TOP = 6102,
        ID_MENU_MOVE_TO_CAMPOS = 6567,
        ID_MENU_SET_KEY_POS = 6568,
        ID_MENU_SET_KEY_ANC = 6569,
        ID_MENU_TOGGLE_LINK = 6570,
        ID_MENU_HIDE_PANEL = 6573,
        ID_MENU_SHOW_PANEL = 6574,
        ID_MENU_TOGGLE_PERSPECTIVE = 6575,
        ID_MENU_CENTER_ORIGIN = 6576,
        ID_MENU_CENTER_ITEM = 6577
    };
    // The context menu at (x, y) in window pixels; the mouse handling's
    // menu role calls it.
    void ShowMenu(int x, int y);
    void OnMenuToggleLink(wxCommandEvent& event);
    void OnMenuMoveToCamPos(wxCommandEvent& event);
    void OnMenuSetKeyPos(wxCommandEvent& event);
    void OnMenuSetKeyAnc(wxCommandEvent& event);
    void OnMenuPassToParent(wxCommandEvent& event);
    void OnMenuAddPrimitive(wxCommandEvent& event);
    void OnMenuShowPanel(wxCommandEvent& event);
    void OnMenuTogglePerspective(wxCommandEvent& event);
    void OnMenuCenterItem(wxCommandEvent& event);
    void OnMenuCenterOrigin(wxCommandEvent& event);
    void TogglePerspective();
    // Modes 1 to 6: the camera to the mode's side of its anchor, at its
    // present distance; other modes keep the camera.
    void SetDefaultPosition(int mode);
    Position_cls ModifyPosAndGetAnc();
    wxColour GetColourBG(int n) const;
    void ChangeBGColor(const float* rgb, int n);
    void SetGLBGColor(int n);
    void CopySettingToAll();
    void OnKeyDown(wxKeyEvent& event);
    static void HookGridComboBox(void* window, void*);
    // The path a link to index i would follow: null when the camera table
    // has no camera in use there.
    CameraPath_cls* PathOfIndex(int index) const;

    static void InitializeStaticMembers(FrameMain_cls* frame, DF3SeqCtrl_cls* slots, FilterCtrl_cls* filters);
    // Makes the item the one selected in all views. With an item, its first
    // three current values become both the running and the starting drag
    // position; with null the selection is cleared and the starting drag
    // position takes the running one.
    static void SelectItem(Parameters_cls* item);
    static bool IsGLBlendEquationEXOK() { return true; }

    // ---- the frame (clsMainGLCanvasDraw.cpp) ----
    void OnPaint(wxPaintEvent& event);
    void GLDrawMain();
    void ProcessXYZDataIfRequired();
    void ConstructDrawingBoxes(std::vector<DrawingBlock_cls>& list, const PositionAndDirection_cls& pose);
    void DrawDataMain(double sceneScale, double gridScale, std::vector<DrawingBlock_cls>& list);
    void DrawDataDrawObject(double sceneScale, double gridScale, double fogDistance, const float* fogColor,
                            std::vector<DrawingBlock_cls>& list, int mode);
    void ClearBuffer();
    void SetLight();
    void DrawGrid(double sceneScale, double gridScale);
    void DrawItems(double sceneScale);
    void DrawAnchor(double sceneScale);
    void DrawModeAxis(double sceneScale);
    void DrawCameraPos(double sceneScale, const PositionAndDirection_cls& pose);
    void SetModelView();
    // One scene pass into the current target (viewport, projection and
    // model-view already set).
    void DrawScenePass(float lineWidth, int eye, double sceneScale, double gridScale,
                       std::vector<DrawingBlock_cls>& list);
    // The power of ten s with s < scene scale <= 10 s (at least 0.0001).
    static double GridScale(double sceneScale);
    // GL lights enabled for n lights of the table: 1 for none, at most 8.
    static int EnabledLightCount(int lights);
    // Fog applies for a distance other than -1 and below 9998.
    static bool IsFogOn(double distance);

    // ---- camera geometries (clsMainGLCanvasGeometry.cpp) ----
    bool IsOrtographic() const;
    bool IsFishEye() const;
    bool IsPanoramic() const;
    bool IsFBOUse() const;
    bool IsStereo() const;
    // What the view draws on this machine: the geometries and the
    // off-screen use above where the GL has frame buffers; without them
    // these settings act as off (fish-eye and panoramic are drawn in
    // perspective) and keep their values for a machine that has them.
    bool DrawsFishEye() const;
    bool DrawsPanorama() const;
    bool DrawsOffscreen() const;
    // Fish-eye or panoramic set, and no buffers to draw it with.
    bool LacksBuffersForGeometry() const;
    void SetAngleIfLinked();
    // The vertical view angle (degrees) the view draws with under its
    // geometry setting: its linked camera path's, else its own, 120 at most
    // in perspective. Clamped says whether the clamp took effect.
    // SetAngleIfLinked may draw with less.
    double GetCurrentVAngle(bool* clamped = nullptr) const;
    // The view's own angle under its own geometry, whatever camera it looks
    // through: the angle a project keeps for the view ("GLPersAngle="), so
    // that a view unlinked from its camera has its own angle back.
    double GetOwnVAngle(bool* clamped = nullptr) const;
    // The clamp of a perspective view angle: 120 or more becomes 120 and
    // true is returned (the caller notes it).
    static bool ClampPerspectiveAngle(double& angle);
    // A view angle some geometry can draw with, taken as it is: fish-eye
    // and panoramic views span up to a full turn, a perspective view is
    // clamped while drawing. One that is not a number, not above 0 or above
    // 360 degrees gives the start angle, 45.
    static double UsableViewAngle(double angle);
    void SetPerspective();
    void SetViewport();
    void ModifyByDomeTilt(PositionAndDirection_cls* pose);
    static void ModifyByDome(PositionAndDirection_cls* pose, int pass);
    static void ModifyByPanorama(PositionAndDirection_cls* pose, int pass);
    void ModifyByStereogram(int eye);
    void RenderEyes(int width, int height, double sceneScale, double gridScale, std::vector<DrawingBlock_cls>& list);
    void RenderFBOImages(int eye, int passes, float lineWidth, double sceneScale, double gridScale,
                         const PositionAndDirection_cls& eyePose, std::vector<DrawingBlock_cls>& list);
    void AddEnsenbleBuffer(int pass, int sample, int samples);
    void GatherFBOImages(int width, int height);
    void DrawFishEye(int width, int height);
    void MakeFisheyeGridTexture();
    int GetBufferEdge() const;

    // ---- snapshot and cached redraw (clsMainGLCanvasSnapshot.cpp) ----
    void UpdateDrawInfo(int width, int height);
    void ForceNewDraw() { mCDrawInfo.ForceNewDraw(); }
    // Draws the cached picture back; false when the cache has none of
    // this size (the frame then renders).
    bool RedrawCached(int width, int height);
    // The last picture again, without drawing anything anew.
    void RedrawLastPicture();

    // ---- mouse navigation (clsMainGLCanvasMouse.cpp) ----
    void OnMouse(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseRelease(wxMouseCaptureLostEvent& event);
    bool ProcViewOrItemDragging(bool& anchorMoved, bool spinFirst);
    bool GyrationMain(double sensitivity, MouseNormalized_cls step);
    bool ZoomMain(double sensitivity, MouseNormalized_cls step);
    bool ZoomWheel(float amount);
    bool MoveCenter(double sensitivity, MouseNormalized_cls step, bool* anchorMoved);
    bool ProcCaptureMouse();
    bool ProcWheelOnOtherCanvas();
    bool SetThisToBeActiveGL();
    // Repaints without erasing; view 0 also repaints the extra window's
    // copy of it.
    void RefreshEX();
    // The views that show the other cameras (or the anchor being moved)
    // draw anew: where this view's camera is, is not among what their kept
    // pictures are compared by. `changed`: this view saw a change.
    void RefreshOtherCameraViews(bool changed);
    double CalcAutoScale() const;
    Preference_cls* GetPPreference() const;

    // ---- picking and dragging (clsMainGLCanvasPick.cpp) ----
    void StartHitTest();
    void ProcSelectItemForDragging();
    bool ProcSelectItemForSelection();
    bool CheckGLButton(int width, int height, int x, int y);
    void TranslationMode();
    void ScaleMode();
    void RotationMode();
    void SetDragMode(int constraint);
    bool MoveItem(double sensitivity, MouseNormalized_cls step, bool* anchorMoved);
    // The selected item's position at time t, as a press on it loads the
    // running position: a box rotation's from the box centre, a camera
    // rotation's from the active path's position; axes the item lacks keep
    // what pos holds.
    void SelectedItemPosAt(double t, double pos[3]) const;
    bool MoveItemCameraTop();
    bool MoveItemCameraApplyTop();
    bool MoveItemSelectedKeyCheckSpecial();
    // The release of a drag: the item's keys change as one undo step.
    // Returns whether something changed.
    bool CommitItemDrag();
    void DrawSelectedItem(double sceneScale);
    // Scale and turn of one drag step from the pointer's position relative
    // to the item's screen point (l, k) and the step (dx, dy); false when
    // the pointer sits on that point and the step has no direction.
    static bool ScaleStep(double l, double k, double dx, double dy, double* r);
    static bool RotateStep(double l, double k, double dx, double dy, double* r);
    // Status text of a selection pick.
    wxString mStrLastHit;

    // ---- navigator, saving, overlay (clsMainGLCanvasOverlay.cpp) ----
    void ShowNavigator(const PositionAndDirection_cls& camera, int width, int height);
    // The triad's picture of this frame in the lower left corner.
    void DrawNavigatorImage(int width, int height);
    void ProcessSaveImage();
    // A stereo frame's eye (0 left, 1 right) alone on the back buffer, with
    // the navigator, as its file holds it.
    void ShowEyeForSaving(int eye);
    // The eyes composed again with the navigator, once their files have
    // their pixels: the view shows the stereo picture, not the last eye.
    void ShowStereoAfterSaving();
    void ShowInformation(int width, int height, bool cached, int unused, std::vector<DrawingBlock_cls>* blocks);
    // Overlay texts of a frame, for the text drawer and its tests.
    static wxString BoxCountText(int boxes, int boxesWithFiles, unsigned long long totalBytes, bool scanFiles,
                                 int width, int height);
    static wxString ViewLabelText(unsigned int panel, long frameMs, long mainMs);
    // Requests of the main window: the next frame is saved to a chosen
    // file, or copied to the clipboard. The file is asked for here, before
    // the paint: a dialog opened inside a paint is never drawn. Cancelled,
    // nothing is requested.
    void RequestSnapshot(bool clipboard);
    // The main window's image-sequence recording through this view.
    void StartRecording(ImgSequence_cls* sequence);
    void StopRecording();
    // What the overlay drew last, in drawing order.
    std::vector<wxString> mVStrOverlay;
    // The last mode line read that named a camera: the line, where the text
    // stood after it, and the mode held before it.
    struct ModeLineRead_cls {
        bool mbRead = false;
        std::wstring mLine;
        std::wistream::pos_type mAfter = -1;
        int mHeld = 0;
    };
    ModeLineRead_cls mCModeLineRead;

    // ---- settings text and POV-Ray camera text (clsMainGLCanvasText.cpp) ----
    wxString SerializePanel();
    void ReadStrLinePanel(std::wistream& stream, std::wstring line);
    // A mode line naming a camera is judged once the whole text is read:
    // the count of cameras in use may stand after the views. Begin forgets
    // a line of an earlier read; End holds the mode the view had before a
    // line naming a camera past `cameraCount`, and lists that line among
    // the refused ones (cameraCount < 0 judges nothing).
    void BeginModeLineCheck() { mCModeLineRead = ModeLineRead_cls(); }
    void EndModeLineCheck(int cameraCount);
    static wxString SerializeAnchor();
    static void ReadStrLineAnchor(std::wistream& stream, const std::wstring& line);
    wxString GetPovStrCamPos();
    wxString GetPovStrCamMatrix();
    wxString GetPovStrMask(int x, int y, int width, double angle);

    // ---- links ----
    FrameMain_cls* mpCFrameMain;
    GLCanvasCtrl_cls* mpCGLCanvasCtrl;
    unsigned int mPanelNumber;
    int mWidth = 0;
    int mHeight = 0;
    int mLargerSide = 0;
    wxGLContext* mpContext = nullptr;
    bool mbGLReady = false;

    // ---- settings, in their construction order ----
    ConfItemList_cls mCConfItemList;
    ConfItemFLOATARRAY_cls mCBGColor0;
    ConfItemFLOATARRAY_cls mCBGColor1;
    ConfItemBOOL_cls mCShowData;
    ConfItemBOOL_cls mCShowGrid;
    ConfItemBOOL_cls mCShowBox;
    ConfItemBOOL_cls mCShowWire;
    ConfItemBOOL_cls mCShowItems;
    ConfItemFLOAT_cls mCGLPersAngle;
    ConfItemINT_cls mCGLGeometry;
    ConfItemINT_cls mCDisplayMode;
    ConfItemINT_cls mCGLPathIndex;
    ConfItemUINT_cls mCGridType;
    ConfItemBOOL_cls mCShowOtherCam;
    ConfItemBOOL_cls mCDrawItemByXOR;
    ConfItemBOOL_cls mCGridAntialias;
    ConfItemBOOL_cls mCGridShowTag;
    ConfItemBOOL_cls mCDistortion;
    ConfItemBOOL_cls mCFisheyeGrid;

    RedrawPBO_cls mCRedrawPBO[4];
    StructDrawInfo mCDrawInfo;
    StructDrawInfo mCDrawInfoPrev;
    // The slots' current frames and the versions of their voxels the last
    // drawn frame was made from (DF3SeqCtrl_cls::GetCurrentVoxels).
    std::array<std::pair<const DF3_cls*, unsigned int>, 4> mShownVoxels{};
    GLPerspective_cls mCGLPerspective;
    PositionAndDirection_cls mCCamPos;
    PositionAndDirection_cls mCCamPosFree;
    PositionAndDirection_cls mCBoxPos;
    ConfItemBOOL_cls mCUseFBO;
    ConfItemUINT_cls mCFBOSize;

    GLGuides_cls* mpCGLGuides[3] = {nullptr, nullptr, nullptr};
    CameraPath_cls* mpCLinkedPath = nullptr;
    // The linked path's pose when the view last took it.
    PositionAndDirection_cls mCLinkedPathPose;
    ImgSequence_cls* mpCImgSequence = nullptr;
    FBO_cls* mpCFBO[kPassBufferNum] = {};
    FBO_cls* mpCFBOEnsemble[kPassBufferNum] = {};
    FBO_cls* mpCFBOGather = nullptr;
    FBO_cls* mpCFBONavigator = nullptr;

    int mLightNum = 0;
    float mLightPos[64][4] = {};
    float mLightColor[64][4] = {};
    float mLightLinear[64] = {};
    float mLightQuadratic[64] = {};

    double mModelView[16] = {};
    double mProjection[16] = {};
    int mViewport[4] = {};
    double mAxisLabelPos[6][3] = {};
    bool mbAxisLabel[3] = {};
    double mOtherCamLabelPos[4][3] = {};

    std::vector<MainGLCanvas_cls*> mVpCOtherCanvas;
    MouseCtrl_cls* mpCMouse = nullptr;
    MouseCtrl_cls* mpCMouseSpin = nullptr;
    bool mbSpinning = false;
    bool mbDragContinue = false;
    bool mbItemMoved = false;
    std::vector<int> mVHitSubIndex;
    bool mbSaveRequest = false;
    bool mbClipboardRequest = false;
    bool mbRecording = false;
    bool mbRecordingIso = false;
    // Notes for the overlay's next drawing, each line once: a note made
    // while the overlay is hidden waits for it.
    void AddNote(const wxString& note);
    wxString mStrMessage;
    int mMessageCount = 0;
    wxStopWatch mCStopWatch;
    int mLastFrameIndex = -1;
    int mBufferEdge = 256;
    PositionAndDirection_cls mCSavedCamPos;

    // While set, every frame keeps a copy of its finished picture (RGBA,
    // bottom row first) before it is shown: the front buffer of a GL
    // window cannot be read back reliably.
    bool mbKeepPicture = false;
    std::vector<unsigned char> mVPicture;

    // What the last paints did, for the status of the view and its tests.
    bool mbLastFrameCached = false;
    int mRenderCount = 0;
    int mCachedCount = 0;
    int mRefreshRequestCount = 0;

    // ---- statics shared by all views ----
    // While held, a camera that reaches a new pose queues no reload of the
    // camera dialog; msbCameraNumbersHeldBack tells the holder that one was
    // wanted, to queue a single reload when it lets go.
    static bool msbHoldCameraNumbers;
    static bool msbCameraNumbersHeldBack;
    static Position_cls msCAnchorPos;
    static int msGLLightIndex[8];
    static float msLineWidth;
    static int msAFBOSize[5];
    static int msMoveMode;
    static int msManipulatorMode;
    static double msSelectedItemScale[3];
    static double msSelectedItemPos[3];
    static double msSelectedItemPosOrg[3];
    static double msSelectedItemDYPRY[4];
    static Parameters_cls* mspCSelectedItem;
    static GLButton_cls msCGLBTNTrans;
    static GLButton_cls msCGLBTNRot;
    static GLButton_cls msCGLBTNScale;
    static GLTexture_cls* mspCMask;
    static GLTexture_cls* mspCFisheyeGrid;
    static Distortion_cls* mspCDistortion;
    static ShaderCtrl_cls* mspCShaderCtrl;
    static DF3SeqCtrl_cls* mspCDF3SeqCtrl;
    static FilterCtrl_cls* mspCFilterCtrl;
    static StereoGram_cls* mspCStereogramLink;
    // The views' own drawing gate: set for the length of one frame.
    static bool msbGLLockDrawing;
    // A drag step or a release moved the anchor or an item: at the release
    // every other view repaints.
    static bool msbTrigAnchor;
    // How often the once-only shared GL set-up ran (once per context group).
    static int msSharedSetupCount;
    // Views alive: the last one to go takes the shared GL resources along.
    static int msLiveViews;

private:
    void BindViewCommands();
    // Back to the free view after a link: the camera stays where it is.
    void ReturnToFreeView();
    // 6110 to the main window: the camera dialog reloads its numbers.
    void PostCameraNumbers();
    void ReleaseSharedGL();
    void RegisterSettings();
};

// The view that has the keyboard focus, and the view that ran the last drag
// step (null until then).
extern MainGLCanvas_cls* GpCurrentGLPanel;
extern MainGLCanvas_cls* GpGLPanelJustHandled;
