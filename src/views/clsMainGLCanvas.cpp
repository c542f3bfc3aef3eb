/*
 * Runs one OpenGL view: its context, its saved settings, its camera and its share in the GL
 * objects that all views use. The constructor sets a start pose and the mode. GL itself is set up
 * later, by InitializeGLIfNot with the context current, once per view for state and once per group
 * of views for textures, lists and shaders. The static members (anchor, selected item, textures)
 * are common to all views, so a change made through one shows in the others. Other modules are
 * reached through function slots that may be empty, and the end of the file fills such slots for
 * them.
 */
#include "views/clsMainGLCanvas.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/freeglut.h>

#include <cmath>

#include <wx/dcclient.h>
#include <wx/utils.h>

#include "animation/clsAnimationSeam.h"
#include "filters/clsFiltersSeam.h"
#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsParameters.h"
#include "preview/clsFBO.h"
#include "preview/clsGLInfo.h"
#include "preview/clsPreviewProperty.h"
#include "preview/clsGLTexture.h"
#include "preview/clsShaderCtrl.h"
#include "povray/clsPovraySeam.h"
#include "primitives/clsPrimitivesSeam.h"
#include "volume/clsDF3.h"
#include "volume/clsImgSequence.h"
#include "animation/clsStereoGram.h"
#include "views/clsDistortion.h"
#include "views/clsGLButton.h"
#include "views/clsGLCanvasCtrl.h"
#include "animation/clsGLGuides.h"
#include "gldraw/clsGLOBJ.h"
#include "views/clsMouseCtrl.h"
#include "views/clsViewsSeam.h"

// The view under the mouse as CheckFocusOnTheirCanvas last found it. Not owned; the destructor of
// the view it names sets it back to null.
MainGLCanvas_cls* GpCurrentGLPanel = nullptr;
MainGLCanvas_cls* GpGLPanelJustHandled = nullptr;

bool MainGLCanvas_cls::msbHoldCameraNumbers = false;
bool MainGLCanvas_cls::msbCameraNumbersHeldBack = false;
// The point that the free view looks at and turns about, one for all views. UpdateAnc reads it and
// SetPivotToItem moves it.
Position_cls MainGLCanvas_cls::msCAnchorPos;
int MainGLCanvas_cls::msGLLightIndex[8] = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3,
                                           GL_LIGHT4, GL_LIGHT5, GL_LIGHT6, GL_LIGHT7};
float MainGLCanvas_cls::msLineWidth = 1.0f;
// Five entries, as many as the read range 0 to 4 that RegisterSettings gives mCFBOSize; change
// both together.
int MainGLCanvas_cls::msAFBOSize[5] = {256, 512, 1024, 2048, 4096};
int MainGLCanvas_cls::msMoveMode = 4;
int MainGLCanvas_cls::msManipulatorMode = 0;
double MainGLCanvas_cls::msSelectedItemScale[3] = {1.0, 1.0, 1.0};
double MainGLCanvas_cls::msSelectedItemPos[3] = {0.0, 0.0, 0.0};
// The position at the time of selection: SelectItem sets it equal to msSelectedItemPos.
double MainGLCanvas_cls::msSelectedItemPosOrg[3] = {0.0, 0.0, 0.0};
double MainGLCanvas_cls::msSelectedItemDYPRY[4] = {0.0, 0.0, 0.0, 0.0};
// Not owned. The slot filled at the end of this file clears it when the item goes away, so that it
// does not dangle.
Parameters_cls* MainGLCanvas_cls::mspCSelectedItem = nullptr;
GLButton_cls MainGLCanvas_cls::msCGLBTNTrans(3, 80, 4);
GLButton_cls MainGLCanvas_cls::msCGLBTNRot(3, 56, 4);
GLButton_cls MainGLCanvas_cls::msCGLBTNScale(3, 32, 4);
// Also the mark of the shared set-up: null means that the next InitializeGLIfNot has to make the
// shared GL objects.
GLTexture_cls* MainGLCanvas_cls::mspCMask = nullptr;
GLTexture_cls* MainGLCanvas_cls::mspCFisheyeGrid = nullptr;
Distortion_cls* MainGLCanvas_cls::mspCDistortion = nullptr;
ShaderCtrl_cls* MainGLCanvas_cls::mspCShaderCtrl = nullptr;
DF3SeqCtrl_cls* MainGLCanvas_cls::mspCDF3SeqCtrl = nullptr;
FilterCtrl_cls* MainGLCanvas_cls::mspCFilterCtrl = nullptr;
StereoGram_cls* MainGLCanvas_cls::mspCStereogramLink = nullptr;
bool MainGLCanvas_cls::msbGLLockDrawing = false;
bool MainGLCanvas_cls::msbTrigAnchor = false;
int MainGLCanvas_cls::msSharedSetupCount = 0;
// Raised by the constructor and lowered by the destructor; the view that brings it to 0 releases
// the shared GL objects.
int MainGLCanvas_cls::msLiveViews = 0;

// The settings are registered before the mode is set, and the context is made only after that. The
// view issues no GL set-up calls here, since its window may not be realised yet.
MainGLCanvas_cls::MainGLCanvas_cls(FrameMain_cls* frame, GLCanvasCtrl_cls* panel, const int* attribList,
                                   long style, const wxString& name, wxGLContext* shared,
                                   unsigned int panelNumber, int mode)
    : wxGLCanvas(panel, wxID_ANY, attribList, wxDefaultPosition, wxDefaultSize, style | wxFULL_REPAINT_ON_RESIZE,
                 name),
      mpCFrameMain(frame), mpCGLCanvasCtrl(panel), mPanelNumber(panelNumber),
      mCGLPerspective(640, 480, 45.0, 0.003, 500.0)
{
    ++msLiveViews;
    mCStopWatch.Start();
    RegisterSettings();
    SetBackgroundColour(*wxBLACK);
    mVHitSubIndex.assign(2, 0);
    mStrMessage.clear();

    // The initial camera looks at the origin from the default table's
    // direction of the mode, 3.5 units away.
    const int entry = mode >= 0 && mode <= 6 ? mode : 0;
    double front[3], up[3];
    for (int k = 0; k < 3; ++k) {
        mCCamPos.mCPos.mPos[k] = GLPerspective_cls::sDefaultCameraPos[entry][k] * 3.5;
        // The camera stands at 3.5 times the table vector, so the negated vector looks back at the
        // origin.
        front[k] = -GLPerspective_cls::sDefaultCameraPos[entry][k];
        up[k] = GLPerspective_cls::sDefaultCameraTop[entry][k];
    }
    mCCamPos.mCDir.Setv(front, up);
    mCCamPos.mCDir.NormalizeAndOrthogonalize();
    // The free pose must hold something before SetDisplayMode runs, as that may store or restore
    // it. The panel is not updated by that call, because this view is still being built.
    mCCamPosFree = mCCamPos;
    SetDisplayMode(mode, false);

    // Sharing with the given context is what lets one set of textures and display lists serve
    // several views.
    mpContext = new wxGLContext(this, shared);
    mpCGLGuides[0] = new GLGuides_cls(4);
    mpCGLGuides[1] = new GLGuides_cls(1);
    mpCGLGuides[2] = new GLGuides_cls(3);
    mpCLinkedPath = nullptr;
    mpCImgSequence = nullptr;

    mpCMouse = new MouseCtrl_cls(GetPPreference());
    mpCMouseSpin = new MouseCtrl_cls(GetPPreference());
    Bind(wxEVT_PAINT, &MainGLCanvas_cls::OnPaint, this);
    // Eleven event types go to one handler. The double clicks are among them because a quick
    // second press arrives as its own event type.
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_RIGHT_DOWN,
                                   wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_MOUSEWHEEL, wxEVT_LEFT_DCLICK,
                                   wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DCLICK})
        Bind(type, &MainGLCanvas_cls::OnMouse, this);
    // wx demands a handler for a lost capture from any window that captures the mouse.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &MainGLCanvas_cls::OnMouseRelease, this);
    Bind(wxEVT_SIZE, &MainGLCanvas_cls::OnSize, this);
    // wx erases GL windows itself unless told otherwise: a flicker of the
    // background colour before every frame.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    BindViewCommands();
}

// Ties each setting to its key in the settings text, with its default. The list is emptied first,
// so a second call does not double the entries.
void MainGLCanvas_cls::RegisterSettings()
{
    // The panel number keeps the views' keys apart: panel 2 writes its box switch as
    // "Panel2ShowBox=".
    const wxString prefix = wxString::Format("Panel%u", mPanelNumber);
    ConfItemList_cls& list = mCConfItemList;
    list.Clear();
    list.Add(&mCBGColor0, prefix + "BGColor0=", "0 0 0");
    list.Add(&mCBGColor1, prefix + "BGColor1=", "0.5 0.5 0.5");
    list.Add(&mCShowBox, prefix + "ShowBox=", "1");
    list.Add(&mCShowWire, prefix + "ShowWire=", "1");
    list.Add(&mCShowData, prefix + "ShowData=", "1");
    list.Add(&mCShowGrid, prefix + "ShowGrid=", "1");
    list.Add(&mCShowItems, prefix + "ShowItems=", "1");
    list.Add(&mCGLPersAngle, prefix + "GLPersAngle=", "45");
    list.Add(&mCShowOtherCam, prefix + "ShowOtherCam=", "0");
    list.Add(&mCDrawItemByXOR, prefix + "DrawItemByXOR=", "0");
    list.Add(&mCGLGeometry, prefix + "GLGeometry=", "0");
    list.Add(&mCUseFBO, prefix + "UseFBO=", "0");
    list.Add(&mCFBOSize, prefix + "FBOSize=", "2");
    list.Add(&mCDisplayMode, prefix + "DisplayMode=", "0");
    list.Add(&mCGLPathIndex, prefix + "GLPathIndex=", "0");
    // These five keys have always been written without "=".
    list.Add(&mCGridType, prefix + "GridType", "0");
    list.Add(&mCGridAntialias, prefix + "GridAntialias", "0");
    list.Add(&mCGridShowTag, prefix + "GridShowTag", "0");
    list.Add(&mCDistortion, prefix + "Distortion", "0");
    list.Add(&mCFisheyeGrid, prefix + "FisheyeGrid", "0");
    // Choices and indices keep to what exists: four geometries, sixteen
    // camera paths, five buffer sizes, three grids (a number past a list
    // is held at its last entry). A view mode is no scale: one this
    // panel's list does not offer (the copy of view 0 is the extra
    // window's alone) is refused, and the mode held stays.
    mCGLGeometry.SetReadRange(0, 3);
    mCDisplayMode.SetReadAccepted(0, mPanelNumber == kExtraPanel ? kViewModeCopy0 : kViewModeCopy0 - 1);
    mCGLPathIndex.SetReadRange(0, 15);
    mCFBOSize.SetReadRange(0, 4);
    mCGridType.SetReadRange(0, 2);
}

// Order matters: the frame buffers go while the context still exists, then the shared objects if
// this was the last view, then the context itself. The global pointers to this view are cleared at
// the end.
MainGLCanvas_cls::~MainGLCanvas_cls()
{
    // Lowered first, so that the test further down sees 0 when this is the last view.
    --msLiveViews;
    // The buffers belong to this view's context: delete them with it current.
    const bool current = mpContext != nullptr && IsShownOnScreen() && SetCurrent(*mpContext);
    if (current) {
        for (int i = 0; i < kPassBufferNum; ++i) {
            delete mpCFBO[i];
            delete mpCFBOEnsemble[i];
        }
        delete mpCFBOGather;
        delete mpCFBONavigator;
    } else {
        // The window is gone from the screen: its context takes the GL
        // objects along; the records themselves are freed here.
        for (FBO_cls* buffer : {mpCFBOGather, mpCFBONavigator}) {
            // The record has to forget its GL names before it is deleted, as no context is current
            // to delete them in.
            if (buffer != nullptr)
                buffer->ForgetGL();
            delete buffer;
        }
        for (int i = 0; i < kPassBufferNum; ++i) {
            for (FBO_cls* buffer : {mpCFBO[i], mpCFBOEnsemble[i]}) {
                if (buffer != nullptr)
                    buffer->ForgetGL();
                delete buffer;
            }
        }
    }
    if (msLiveViews == 0)
        ReleaseSharedGL();
    for (GLGuides_cls* guides : mpCGLGuides)
        delete guides;
    // A window must not be destroyed while it holds the mouse capture; wx keeps a stack of
    // capturing windows.
    if (HasCapture())
        ReleaseMouse();
    delete mpCMouse;
    delete mpCMouseSpin;
    delete mpContext;
    if (GpCurrentGLPanel == this)
        GpCurrentGLPanel = nullptr;
    if (GpGLPanelJustHandled == this)
        GpGLPanelJustHandled = nullptr;
}

void MainGLCanvas_cls::ReleaseSharedGL()
{
    // The shared GL objects die with the last context of the group; the
    // names are forgotten so that the next first view makes them anew.
    delete mspCMask;
    // The null makes InitializeGLIfNot run the shared set-up again for the next view.
    mspCMask = nullptr;
    delete mspCFisheyeGrid;
    mspCFisheyeGrid = nullptr;
    delete mspCShaderCtrl;
    mspCShaderCtrl = nullptr;
    msCGLBTNTrans.ForgetTexture();
    msCGLBTNRot.ForgetTexture();
    msCGLBTNScale.ForgetTexture();
}

bool MainGLCanvas_cls::SetGLContext()
{
    // GTK realises the native window only once the canvas is shown; making
    // a context current on an unrealised window fails.
    if (mpContext == nullptr || !IsShownOnScreen() || GetXWindow() == 0)
        return false;
    // On false no GL call may follow, since another view's context, or none, may be current.
    return SetCurrent(*mpContext);
}

// Sets the state that each context keeps for itself. Shared contexts have textures and lists in
// common but not enables, lights or clear values, so every view needs this once.
void MainGLCanvas_cls::InitGL()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearStencil(0);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    // The fourth value 0 makes this a directional light: it shines from the direction (1, 1, 1)
    // and has no place or falloff.
    const GLfloat position[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    // With colour material off, glColor does not change lit surfaces; they take their colour from
    // glMaterial.
    glDisable(GL_COLOR_MATERIAL);
    // Alternate bits, each stretched to two pixels, give two pixels off and two on. It shows only
    // while GL_LINE_STIPPLE is enabled.
    glLineStipple(2, 0xAAAA);
}

void MainGLCanvas_cls::InitGLUT()
{
    GLOBJ::Strings2D::InitializeGlut();
}

void MainGLCanvas_cls::InitializeShader()
{
    // A return of 0 from glslInit means success. The controller is made either way and is told by
    // the flag whether shaders can be used, so the pointer is set after this call.
    const bool enable = glslInit() == 0;
    mspCShaderCtrl = new ShaderCtrl_cls();
    mspCShaderCtrl->InitializeShader(this, enable);
}

// Needs this view's context to be current. Two marks guard it: mbGLReady for the view's own state
// and mspCMask for what the group shares. With three views, InitGL runs three times and the shared
// block once.
void MainGLCanvas_cls::InitializeGLIfNot()
{
    if (mbGLReady)
        return;
    InitGL();
    // Must come before the shared block, which asks this record about pixel buffers and the GL
    // version.
    if (GLInfo_cls* info = GetPGLInfo())
        info->Initialize();
    UpdateWindowSizeInChildClass();
    if (mspCMask == nullptr) {
        // Counts the shared set-ups; it rises again only after the last view has gone and a new
        // one starts.
        ++msSharedSetupCount;
        InitGLUT();
        GLInfo_cls* info = GetPGLInfo();
        RedrawPBO_cls::msbSupported = info != nullptr && info->IsPBOCapable();
        // The preview draws by 3D textures where the context has them.
        if (info != nullptr && DF3_cls::mspCProperty != nullptr)
            DF3_cls::mspCProperty->Set3DTextureCondition(info->mMajor, info->mMinor);
        GLOBJ::InitializeSharedLists();
        // Texturing is on just while the textures are made and is switched off again below.
        glEnable(GL_TEXTURE_2D);
        mspCMask = new GLTexture_cls();
        mspCFisheyeGrid = new GLTexture_cls();
        mspCMask->LoadImage("Resource/DefaultMask.png", false);
        MakeFisheyeGridTexture();
        msCGLBTNRot.MakeTextureFromImage("ICONS/Rotation.png");
        msCGLBTNTrans.MakeTextureFromImage("ICONS/Translation.png");
        msCGLBTNScale.MakeTextureFromImage("ICONS/Scale.png");
        glDisable(GL_TEXTURE_2D);
        InitializeShader();
    }
    // Set last, so the view counts as ready only when all steps above have been run.
    mbGLReady = true;
}

void MainGLCanvas_cls::UpdateWindowSizeInChildClass()
{
    const wxSize size = GetClientSize();
    mCGLPerspective.SetWindowSize(size.GetWidth(), size.GetHeight());
}

// Keeps the projection in step with the window. The repaint is queued without erasing the
// background, and Skip lets wx do its own size handling too.
void MainGLCanvas_cls::OnSize(wxSizeEvent& event)
{
    UpdateWindowSizeInChildClass();
    // A linked image sequence follows the view's size.
    if (mpCImgSequence != nullptr) {
        const wxSize size = GetClientSize();
        mpCImgSequence->SetGeom(size.GetWidth(), size.GetHeight(), static_cast<float>(mCGLPersAngle.mValue), false);
    }
    Refresh(false);
    event.Skip();
}

// ---------------------------------------------------------------------------
// links

DF3SeqCtrl_cls* MainGLCanvas_cls::GetPDF3SeqCtrl() const
{
    // This getter and those below ask the main window through a function slot. Without an
    // installed slot or a main window the result is null, so callers must test it; the stereogram
    // and the GL record have a fallback instead.
    return FiltersSeam_cls::mspFnSlotsOf != nullptr && mpCFrameMain != nullptr ? FiltersSeam_cls::mspFnSlotsOf(mpCFrameMain)
                                                                           : nullptr;
}

TimeCtrl_cls* MainGLCanvas_cls::GetPTimeCtrl() const
{
    return AnimationSeam_cls::mspFnTimeCtrlOf != nullptr && mpCFrameMain != nullptr
               ? AnimationSeam_cls::mspFnTimeCtrlOf(mpCFrameMain)
               : nullptr;
}

TreeBoxRule_cls* MainGLCanvas_cls::GetPTreeBoxRule() const
{
    return ViewsSeam_cls::mspFnTreeBoxRule != nullptr && mpCFrameMain != nullptr
               ? ViewsSeam_cls::mspFnTreeBoxRule(mpCFrameMain)
               : nullptr;
}

CameraPathCtrl_cls* MainGLCanvas_cls::GetPCPathCtrl() const
{
    return ViewsSeam_cls::mspFnCameraPaths != nullptr && mpCFrameMain != nullptr
               ? ViewsSeam_cls::mspFnCameraPaths(mpCFrameMain)
               : nullptr;
}

StereoGram_cls* MainGLCanvas_cls::GetPStereoGram() const
{
    if (ViewsSeam_cls::mspFnStereoGram != nullptr && mpCFrameMain != nullptr)
        if (StereoGram_cls* stereo = ViewsSeam_cls::mspFnStereoGram(mpCFrameMain))
            return stereo;
    // Reached without a slot or a main window, and also when the slot returns null. The link
    // itself may be null.
    return mspCStereogramLink;
}

LightSRC_cls* MainGLCanvas_cls::GetPLightSRC() const
{
    return ViewsSeam_cls::mspFnLights != nullptr && mpCFrameMain != nullptr ? ViewsSeam_cls::mspFnLights(mpCFrameMain)
                                                                            : nullptr;
}

PovRay_cls* MainGLCanvas_cls::GetPPovRay() const
{
    return ViewsSeam_cls::mspFnPovRay != nullptr && mpCFrameMain != nullptr ? ViewsSeam_cls::mspFnPovRay(mpCFrameMain)
                                                                            : nullptr;
}

// Does not return null as long as an installed slot does not: the fallback is a single static
// record, common to all views that use it.
GLInfo_cls* MainGLCanvas_cls::GetPGLInfo() const
{
    // Views without a main window (tools, tests) keep one record of their own.
    static GLInfo_cls ownInfo;
    return ViewsSeam_cls::mspFnGLInfo != nullptr && mpCFrameMain != nullptr ? ViewsSeam_cls::mspFnGLInfo(mpCFrameMain)
                                                                            : &ownInfo;
}

double MainGLCanvas_cls::GetAspect() const
{
    // A window without height yet counts as square, which avoids a division by zero; 640 by 480
    // gives 1.333.
    return mHeight != 0 ? static_cast<double>(mWidth) / mHeight : 1.0;
}

CameraPath_cls* MainGLCanvas_cls::GetPLinkedPath() const
{
    // A path linked to this view goes before the active path of the path control. Null if there is
    // neither.
    if (mpCLinkedPath != nullptr)
        return mpCLinkedPath;
    CameraPathCtrl_cls* paths = GetPCPathCtrl();
    return paths != nullptr ? paths->GetActivePath() : nullptr;
}

// ---------------------------------------------------------------------------
// camera helpers

void MainGLCanvas_cls::UpdateCameraPos()
{
    if (mpCLinkedPath == nullptr)
        return;
    // Compared before the copy below, after which the two poses would be equal.
    const bool moved = !(mCCamPos == mpCLinkedPath->mCPosDir);
    mCCamPos = mpCLinkedPath->mCPosDir;
    // Remembered so that IsLinkedPathMoved can tell whether the path has moved since this view
    // last took its pose.
    mCLinkedPathPose = mpCLinkedPath->mCPosDir;
    // The camera dialog shows the view at its new place. Queued: a view
    // takes its camera's pose in its paint too.
    if (moved)
        PostCameraNumbers();
}

bool MainGLCanvas_cls::IsLinkedPathMoved() const
{
    return mpCLinkedPath != nullptr && !(mpCLinkedPath->mCPosDir == mCLinkedPathPose);
}

// Finds the point an axis view looks at, straight ahead of the camera. Modes 1 to 6 are x, y and
// z, odd ones looking towards plus and even ones towards minus; other modes return the camera's
// position.
void MainGLCanvas_cls::AxisViewAnchor(int mode, const double* camera, const double* common, double* anchor)
{
    for (int k = 0; k < 3; ++k)
        anchor[k] = camera[k];
    if (mode < 1 || mode > 6)
        return;
    const int axis = (mode - 1) / 2;
    const bool positive = (mode % 2) == 1;
    anchor[axis] += positive ? 1.0 : -1.0;
    // The common anchor gives the depth only if it lies ahead. Mode 3 at y = -3.5 with the common
    // y at 0 yields 0; with the common y at -5, which is behind, the point one unit ahead, -2.5,
    // stays.
    if (positive ? common[axis] > camera[axis] : common[axis] < camera[axis])
        anchor[axis] = common[axis];
}

// Chooses the view's anchor by its mode, then turns the camera to it. The fixed modes also set
// their direction anew, while the free mode and mode 8 take the common anchor as it is.
void MainGLCanvas_cls::UpdateAnc()
{
    const int mode = mCDisplayMode.mValue;
    double anchor[3];
    if (mode >= 1 && mode <= 6) {
        AxisViewAnchor(mode, mCCamPos.mCPos.mPos, msCAnchorPos.mPos, anchor);
        mCCamPos.mCDir.SetDirection(static_cast<unsigned int>(mode));
    } else if (mode == 7) {
        for (int k = 0; k < 3; ++k)
            anchor[k] = mCCamPos.mCPos.mPos[k];
        mCCamPos.mCDir.SetDirection(7);
    } else {
        for (int k = 0; k < 3; ++k)
            anchor[k] = msCAnchorPos.mPos[k];
    }
    // A linked path's own anchor overrides the choice above in every mode.
    if (mpCLinkedPath != nullptr)
        for (int k = 0; k < 3; ++k)
            anchor[k] = mpCLinkedPath->mCurrentAnc[k];
    // The anchor has to be set before PointAtAnc, which aims at it.
    mCCamPos.SetAncPos(anchor);
    mCCamPos.PointAtAnc();
}

// Pivot 0 moves the common anchor to the selected item and -1 to the origin; other values, or 0
// with nothing selected, leave it. All views are affected, as they share the anchor.
void MainGLCanvas_cls::SetPivotToItem(int pivot)
{
    if (pivot == 0) {
        if (mspCSelectedItem == nullptr)
            return;
        for (int k = 0; k < 3; ++k)
            msCAnchorPos.mPos[k] = msSelectedItemPos[k];
    } else if (pivot == -1) {
        msCAnchorPos.SetZero();
    }
}

// Gives the point one front vector ahead of the camera: from (0, 0, 3.5) looking along (0, 0, -1)
// it is (0, 0, 2.5). The reference is to one static object that the next call overwrites,
// whichever view makes it, so copy it to keep it.
const Position_cls& MainGLCanvas_cls::GetAnchorPosForRender()
{
    static Position_cls point;
    for (int k = 0; k < 3; ++k)
        point.mPos[k] = mCCamPos.mCPos.mPos[k] + mCCamPos.mCDir.mFront[k];
    return point;
}

bool MainGLCanvas_cls::IsMouseOnClient() const
{
    // Both the rectangle and the mouse position are in screen coordinates.
    const wxRect rect(GetScreenPosition(), GetSize());
    return rect.Contains(wxGetMousePosition());
}

// Makes the first other view under the mouse the current one. When there is none, GpCurrentGLPanel
// stays as it was.
bool MainGLCanvas_cls::CheckFocusOnTheirCanvas()
{
    const wxPoint mouse = wxGetMousePosition();
    for (MainGLCanvas_cls* other : mVpCOtherCanvas) {
        if (other != nullptr && wxRect(other->GetScreenPosition(), other->GetSize()).Contains(mouse)) {
            GpCurrentGLPanel = other;
            return true;
        }
    }
    return false;
}

// Switches the view's mode, along with pose and projection, and asks for the repaints. The order
// is fixed: the free pose is saved or restored first, since the axis modes overwrite the camera
// below.
void MainGLCanvas_cls::SetDisplayMode(int mode, bool updatePanel)
{
    const int old = mCDisplayMode.mValue;
    // Saved only on leaving mode 0, so going 0, 3, 5, 0 brings back the pose held before mode 3.
    if (old == 0 && mode != 0)
        mCCamPosFree = mCCamPos;
    // From mode 8 the pose is kept, so the free view goes on from where the copied view stood.
    if (old != 0 && old != 8 && mode == 0)
        mCCamPos = mCCamPosFree;
    mCDisplayMode.mValue = mode;
    // Every mode change drops the link, so a caller that wants a path linked has to set it after
    // this call.
    mpCLinkedPath = nullptr;
    // Geometry 1 belongs to the fixed modes: they force it, and the free mode turns it back to 0.
    // Geometries 2 and 3 survive a change to mode 0.
    if (mode == 0 && mCGLGeometry.mValue == 1)
        mCGLGeometry.mValue = 0;
    if (mode >= 1 && mode <= 7)
        mCGLGeometry.mValue = 1;
    if (mode >= 1 && mode <= 6) {
        // Measured before the position is overwritten, so the camera keeps its distance while it
        // moves onto the axis.
        const double distance = mCCamPos.GetDistanceToAnc();
        for (int k = 0; k < 3; ++k)
            mCCamPos.mCPos.mPos[k] = GLPerspective_cls::sDefaultCameraPos[mode][k] * distance;
        mCCamPos.mCDir.SetDirection(static_cast<unsigned int>(mode));
    }
    PendEventLists();
    if (mpCFrameMain != nullptr)
        SendMenuEventToTop(this, ID_MENU_REFRESH_CAMERA);
    if (updatePanel && mpCGLCanvasCtrl != nullptr)
        mpCGLCanvasCtrl->UpdateWindow();
    RefreshEX();
    RefreshOtherCameraViews(false);
}

void MainGLCanvas_cls::InitializeStaticMembers(FrameMain_cls*, DF3SeqCtrl_cls* slots, FilterCtrl_cls* filters)
{
    mspCDF3SeqCtrl = slots;
    mspCFilterCtrl = filters;
    // The model is read once only, while the two pointers above are replaced at each call.
    if (mspCDistortion == nullptr) {
        mspCDistortion = new Distortion_cls();
        mspCDistortion->ReadWavefrontObject("Resource/distortion.obj");
    }
}

// Makes the item the selection of all views; null clears it. The last position is kept on null,
// and the original position is set equal to it in both cases.
void MainGLCanvas_cls::SelectItem(Parameters_cls* item)
{
    mspCSelectedItem = item;
    if (item != nullptr) {
        // An item of fewer than three values drags as a point whose missing
        // coordinates are zero.
        const unsigned int n = item->GetDimension();
        // A two-value item holding 4 and 5 is placed at (4, 5, 0).
        for (unsigned int k = 0; k < 3; ++k)
            msSelectedItemPos[k] = k < n ? item->mpCurrentValue[k] : 0.0;
    }
    for (unsigned int k = 0; k < 3; ++k)
        msSelectedItemPosOrg[k] = msSelectedItemPos[k];
}

namespace {
// The constant exists so that its initialiser runs at start-up and fills the slots. The animation
// code can then reach the views without including their header.
const bool gAnimationSeamInstalledByMainGLCanvas = [] {
    AnimationSeam_cls::mspFnParameterGone = [](Parameters_cls* item) {
        // Only the selected item matters here; the loss of another parameter leaves the selection
        // alone.
        if (MainGLCanvas_cls::mspCSelectedItem == item)
            MainGLCanvas_cls::SelectItem(nullptr);
    };
    AnimationSeam_cls::mspFnMoveMode = [] { return MainGLCanvas_cls::msMoveMode; };
    return true;
}();
const bool gPrimitivesSeamInstalledByMainGLCanvas = [] {
    // Read at each call, because the controller is null before the first view's GL set-up and
    // again after the last view has gone.
    PrimitivesSeam_cls::mspFnViewShader = [] { return MainGLCanvas_cls::mspCShaderCtrl; };
    return true;
}();
const bool gPovraySeamInstalledByMainGLCanvas = [] {
    // Hands out the address of the common anchor, not a copy, so the reader sees its present
    // value.
    PovraySeam_cls::mspFnViewAnchor = []() -> const Position_cls* { return &MainGLCanvas_cls::msCAnchorPos; };
    return true;
}();
} // namespace
