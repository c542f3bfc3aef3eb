// The primitive in the GL views: its pose as a GL matrix, the slot's clip
// box as clip planes, the material's colours and the drawing of each kind.
// What it leaves behind is fixed (lighting, 1D texturing, clip planes and
// depth writes off), whatever was on before.
#include <GL/gl.h>

#include <algorithm>
#include <memory>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/progdlg.h>
#include <wx/stopwatch.h>

#include "animation/clsParameters.h"
#include "base/clsFileSequence.h"
#include "base/clsModalSeam.h"
#include "base/clsMsgBox.h"
#include "filters/clsFilterCtrl.h"
#include "preview/clsShaderCtrl.h"
#include "primitives/clsPovObject.h"
#include "primitives/clsPrimitivesSeam.h"
#include "surfaces/clsTexProperty.h"
#include "gldraw/clsGLOBJ.h"

namespace {

// The clip planes of one axis in the primitive's frame: none unless the
// range is narrower than 0..1.
void PovObjectSetClipPlanes(int axis, double min, double max)
{
    if (!PovObject_cls::IsClipAxisCut(min, max))
        return;
    GLdouble lower[4] = {0, 0, 0, -min};
    GLdouble upper[4] = {0, 0, 0, max};
    lower[axis] = 1.0;
    upper[axis] = -1.0;
    const GLenum first = static_cast<GLenum>(GL_CLIP_PLANE0 + 2 * axis);
    glClipPlane(first, lower);
    glClipPlane(first + 1, upper);
    glEnable(first);
    glEnable(first + 1);
}

} // namespace

long PovObject_cls::msMeshProgressDelayMs = 300;

wxString PovObject_cls::GetMeshPath(int frame)
{
    // Only a number field is filled: the path is never a format.
    return ExpandFilePattern(GetPCData()->mCPath.mStrValue, frame);
}

bool PovObject_cls::PrepareMesh(int frame, bool interactive)
{
    // Painted while its read shows its progress: nothing to show yet.
    if (mCMesh.IsReading())
        return false;
    const wxString path = GetMeshPath(frame);
    if (interactive) {
        // A large mesh reads for a while: the window tells how far it is
        // and can stop it. Only where a window may open and wait.
        std::unique_ptr<wxProgressDialog> progress;
        const wxStopWatch watch;
        wxWindow* parent = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
        if (ModalSeam_cls::CurrentPlace() == ModalSeam_cls::kPlaceNone && parent != nullptr) {
            mCMesh.mFnProgress = [&](double share) {
                const int permille = static_cast<int>(share * 1000.0);
                if (progress == nullptr) {
                    // A read that is over at once shows nothing.
                    if (watch.Time() < msMeshProgressDelayMs)
                        return true;
                    progress = std::make_unique<wxProgressDialog>(
                        _("Reading mesh"), wxString::Format(_("Reading the mesh file \"%s\""), path), 1000,
                        parent, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_REMAINING_TIME);
                }
                return progress->Update(std::min(permille, 999));
            };
        }
        mCMesh.ReadMeshFromFile(path);
        mCMesh.mFnProgress = nullptr;
        progress.reset();
    } else {
        mCMesh.ReadMeshFromFile(path);
    }
    mstrMeshFileLoaded = path;
    wxString messages = mCMesh.TakeMessages();
    // A read the user cancelled is told each time, not once per path.
    if (mCMesh.mbReadCancelled && !messages.empty())
        mVStrMeshRefused.erase(std::remove(mVStrMeshRefused.begin(), mVStrMeshRefused.end(), path),
                               mVStrMeshRefused.end());
    const bool something = !path.empty() && mCMesh.GetFaceNumTriangle() > 0;
    // A cancelled read has said why there is nothing. A name of another kind
    // is not read at all: the user is told that, not that the file is empty.
    if (!something && messages.empty() && !path.empty() && !mCMesh.mbReadCancelled)
        messages = GetMeshTypeOf(path) < 0
                       ? wxString::Format(_("The mesh file \"%s\" must end in .obj or .pov (or .OBJ, .POV): "
                                            "the primitive shows nothing."),
                                          path)
                       : wxString::Format(_("The mesh file \"%s\" holds no triangles: the primitive shows nothing."),
                                          path);
    // Told once per file: the views draw it again and again.
    if (!messages.empty() &&
        std::find(mVStrMeshRefused.begin(), mVStrMeshRefused.end(), path) == mVStrMeshRefused.end()) {
        mVStrMeshRefused.push_back(path);
        // Asked for by a paint, the box waits until the paint is over.
        MsgBox(nullptr, messages, wxString(_("Mesh")));
    }
    return something;
}

void PovObject_cls::RequestMeshReread(int frame)
{
    const wxString path = GetMeshPath(frame);
    if (mCMesh.IsReadWhole(path))
        return;
    mCMesh.Forget();
    mVStrMeshRefused.erase(std::remove(mVStrMeshRefused.begin(), mVStrMeshRefused.end(), path),
                           mVStrMeshRefused.end());
}

bool PovObject_cls::HasSomethingToShow(int frame)
{
    if (!IsValid() || GetValues() == nullptr)
        return false;
    switch (GetKind()) {
    case PovObjectData_cls::kMesh: {
        if (!PrepareMesh(frame))
            return false;
        // A mesh2 file is included by its name: one no scene can carry
        // leaves nothing to place.
        wxString name;
        return GetMeshType() != 1 || GetMeshIncludeName(mstrMeshFileLoaded, &name);
    }
    case PovObjectData_cls::kText:
        MeasureTextItems();
        return !mVTextItem.empty();
    default:
        return true;
    }
}

void PovObject_cls::DrawMesh(int frame)
{
    if (!PrepareMesh(frame))
        return;
    const bool own = GetPCData()->mCMaterialType.mValue == 1;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (!own) {
        float table[3][4];
        GetMeshColourTable(table);
        glColor4fv(table[1]);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, table[0]);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, table[1]);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, table[2]);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
    }
    mCMesh.GLDraw(own);
    glPopAttrib();
}

void PovObject_cls::DrawGlobal(double, int frame, int lights, PositionAndDirection_cls camera)
{
    PovObjectData_cls& d = *GetPCData();
    Parameters_cls* param = GetPParamActive();
    const double* v = GetValues();
    if (!d.mCValid.mValue || param == nullptr || v == nullptr || !param->mCVisible.mValue)
        return;
    mCCameraPos = camera;
    double min[3] = {0.0, 0.0, 0.0};
    double max[3] = {1.0, 1.0, 1.0};
    if (d.mCClipping.mValue)
        GetClippingInformation(min, max, _("Object"));
    const int k = GetKind();
    glPushMatrix();
    SetGLMatrix(v);
    const bool meshFrame = k <= static_cast<int>(PovObjectData_cls::kCone) || k == PovObjectData_cls::kMesh;
    if (meshFrame && d.mCMeshOffset.mValue)
        glTranslated(-0.5, -0.5, -0.5);
    if (d.mCClipping.mValue)
        for (int a = 0; a < 3; ++a)
            PovObjectSetClipPlanes(a, min[a], max[a]);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_TEXTURE_2D);
    TexProperty_cls* material = GetPCTexProperty();
    SetGLColoring(material, 0.5f);
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_NORMALIZE);
    ShaderCtrl_cls* shader =
        PrimitivesSeam_cls::mspFnViewShader != nullptr ? PrimitivesSeam_cls::mspFnViewShader() : nullptr;
    const float s = d.mCShapeParam.mValue;
    switch (k) {
    case PovObjectData_cls::kPlane:
    case PovObjectData_cls::kBox:
    case PovObjectData_cls::kSphere:
    case PovObjectData_cls::kCone: {
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
        // Builds what is missing or stale (a kind changed by a project or
        // an undo); a mesh already right is kept.
        if (!GbGLLockForLoading)
            RefreshFilter(mpFieldData, mFieldSize, frame);
        if (mVMeshVertex.empty() || mMeshTypeBuilt != k)
            break;
        double lower[3], size[3];
        GetMeshLowerCorner(lower);
        for (int a = 0; a < 3; ++a)
            size[a] = v[a + 3];
        Configure1DMapping(material, lower, size, true, true, false);
        if (mVMeshVertex.size() == mVMeshNormal.size()) {
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_NORMAL_ARRAY);
            glVertexPointer(3, GL_FLOAT, 0, mVMeshVertex.data());
            glNormalPointer(GL_FLOAT, 0, mVMeshNormal.data());
            const bool uv = DoesUseMapping() && mVMeshUV.size() == mVMeshVertex.size() / 3;
            if (uv) {
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(1, GL_FLOAT, 0, mVMeshUV.data());
            }
            if (shader != nullptr)
                shader->BeginShaderPhong(lights, static_cast<int>(material->mCDissolve.mValue));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mVMeshIndex.size()), GL_UNSIGNED_INT,
                           mVMeshIndex.data());
            if (shader != nullptr)
                shader->EndShader();
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glDisableClientState(GL_NORMAL_ARRAY);
            glDisableClientState(GL_VERTEX_ARRAY);
        } else {
            glBegin(GL_TRIANGLES);
            const size_t n = std::min(mVMeshIndex.size(), mVMeshNormalIndex.size());
            for (size_t i = 0; i < n; ++i) {
                const size_t ni = 3 * static_cast<size_t>(mVMeshNormalIndex[i]);
                const size_t vi = 3 * static_cast<size_t>(mVMeshIndex[i]);
                if (ni + 2 < mVMeshNormal.size())
                    glNormal3fv(&mVMeshNormal[ni]);
                if (vi + 2 < mVMeshVertex.size())
                    glVertex3fv(&mVMeshVertex[vi]);
            }
            glEnd();
        }
        break;
    }
    case PovObjectData_cls::kArrow:
        GLOBJ::InitializeSharedLists();
        glPushMatrix();
        glTranslated(0.0, 0.0, (2.0 - s) * 0.3 - 0.6);
        glScaled(0.1, 0.1, (2.0 - s) * 0.3);
        glCallList(displayListCylinder);
        glPopMatrix();
        glTranslated(0.0, 0.0, 0.6 - 0.3 * s);
        glScaled(0.25, 0.25, 0.3 * s);
        glCallList(displayListCone);
        break;
    case PovObjectData_cls::kText:
        DrawText();
        break;
    case PovObjectData_cls::kWiredBox:
        GLOBJ::InitializeSharedLists();
        glPushMatrix();
        glLineWidth(1.0f + s);
        glTranslated(-0.5, -0.5, -0.5);
        glCallList(displayListWireBox[4]);
        glLineWidth(1.0f);
        glPopMatrix();
        break;
    case PovObjectData_cls::kMesh:
        if (!PrepareMesh(frame))
            break;
        glDisable(GL_TEXTURE_1D);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        if (shader != nullptr)
            shader->BeginShaderPhong(lights, static_cast<int>(material->mCDissolve.mValue));
        DrawMesh(frame);
        if (shader != nullptr)
            shader->EndShader();
        break;
    case PovObjectData_cls::kPlugin:
        DrawPlugin();
        break;
    default:
        break;
    }
    if (cull)
        glEnable(GL_CULL_FACE);
    glDisable(GL_NORMALIZE);
    for (int p = 5; p >= 0; --p)
        glDisable(static_cast<GLenum>(GL_CLIP_PLANE0 + p));
    glPopMatrix();
    EndGLDrawing();
}

void PovObject_cls::DrawGLGuide(GLGuides_cls* guides, const double* offset, double size, int mode,
                                const double* scale, const double* rotation)
{
    // A text's wire shape is none: its item frames stand for it. The guides
    // of selected keys are drawn alone, without the frames at the current
    // pose.
    const bool keysDrawn = DrawGLGuideOfPose(guides, GetPParamActive(), offset, size, mode, scale, rotation,
                                             GetValues(), GetKind(), GetPCData()->mCShapeParam.mValue, false);
    if (!keysDrawn && GetKind() == PovObjectData_cls::kText)
        DrawGLGuideText(scale, rotation);
}
