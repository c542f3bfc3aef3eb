// The view's own text forms: its settings block and the shared anchor block
// of projects and the configuration file, and its camera as POV-Ray text.
#include <cmath>
#include <istream>
#include <string>

#include "animation/clsCameraPathCtrl.h"
#include "base/clsBlockMarker.h"
#include "base/clsCLocale.h"
#include "base/clsReadRefusals.h"
#include "views/clsMainGLCanvas.h"

namespace {
wxString MatrixRow(const double* v)
{
    return CLocale_cls::FormatWX("%g,%g,%g,", v[0], v[1], v[2]);
}
} // namespace

wxString MainGLCanvas_cls::SerializePanel()
{
    // The view's own angle, as its own geometry draws it, is what a reader
    // must get back: worked out from the setting now, as a view that is
    // hidden (another layout, the extra window closed) or not yet redrawn
    // since its angle was typed still holds an older projection. Nor is it
    // the narrower angle a fish-eye or panoramic view is drawn with where
    // the GL lacks their buffers: the setting is kept for a GL that has them.
    // Nor is it the angle of a camera the view looks through: that one is
    // the camera's, written with the camera, and the view has its own back
    // when it leaves the camera.
    mCGLPersAngle.mValue = static_cast<float>(GetOwnVAngle());
    wxString text = CLocale_cls::FormatWX("--GLCanvas%u\n", mPanelNumber);
    text += mCCamPos.Serialize();
    text += mCConfItemList.SerializeAll();
    return text;
}

void MainGLCanvas_cls::ReadStrLinePanel(std::wistream& stream, std::wstring line)
{
    // "--GLCanvas1" starts with "--GLCanvas" followed by other digits too:
    // only this panel's own number takes the block, and only as a line of
    // its own (a path or a memo may hold the text).
    const std::wstring header = CLocale_cls::FormatWX("--GLCanvas%u", mPanelNumber).ToStdWstring();
    if (BlockMarker_cls::OpensLine(line, header)) {
        // A block that lost its position or direction line takes no other
        // line for it: that line is read as what it is.
        const std::wistream::pos_type after = ReadRefusals_cls::PositionOf(stream);
        if (!mCCamPos.ReadStrLine(stream))
            ReadRefusals_cls::Refuse(line + L" (no \"Position=\" and \"Direction=\" lines after it)", after);
        line.clear();
        std::getline(stream, line);
    }
    const int modeBefore = mCDisplayMode.mValue;
    if (mCConfItemList.ReadStrLineAll(line)) {
        if (line.find(mCDisplayMode.mStrKey.ToStdWstring()) != std::wstring::npos) {
            const int mode = mCDisplayMode.mValue;
            mCModeLineRead = ModeLineRead_cls();
            if (mode >= kViewModeFirstCamera && mode < kViewModeFirstCamera + CameraPathCtrl_cls::kPathNum)
                mCModeLineRead = {true, line, ReadRefusals_cls::PositionOf(stream), modeBefore};
        }
        // A project may hold any number here. The angle is taken for every
        // geometry that can draw it (a dome at 180 stays 180): the geometry
        // may be read after it, and the perspective limit is applied, with
        // its note, while drawing.
        mCGLPerspective.mAngle = UsableViewAngle(mCGLPersAngle.mValue);
        if (mCGLPerspective.mAngle != static_cast<double>(mCGLPersAngle.mValue) &&
            line.find(mCGLPersAngle.mStrKey.ToStdWstring()) != std::wstring::npos)
            ReadRefusals_cls::Refuse(line + CLocale_cls::FormatWX(" (read as %g)", mCGLPerspective.mAngle)
                                                .ToStdWstring());
    }
}

void MainGLCanvas_cls::EndModeLineCheck(int cameraCount)
{
    const ModeLineRead_cls read = mCModeLineRead;
    mCModeLineRead = ModeLineRead_cls();
    if (!read.mbRead || cameraCount < 0 || mCDisplayMode.mValue - kViewModeFirstCamera < cameraCount)
        return;
    // A camera the text does not hold is no mode this view's list offers:
    // the view keeps the mode it had, as for any mode past its list. When
    // that mode looks through a camera that went too, the view goes back to
    // the free camera once the list of cameras is renewed.
    mCDisplayMode.mValue = read.mHeld;
    const bool heldGoes = read.mHeld >= kViewModeFirstCamera && read.mHeld - kViewModeFirstCamera >= cameraCount;
    ReadRefusals_cls::Refuse(read.mLine + CLocale_cls::FormatWX(" (read as %d)", heldGoes ? 0 : read.mHeld)
                                              .ToStdWstring(),
                             read.mAfter);
}

wxString MainGLCanvas_cls::SerializeAnchor()
{
    return "--AnchorPos\n" + msCAnchorPos.Serialize();
}

void MainGLCanvas_cls::ReadStrLineAnchor(std::wistream& stream, const std::wstring& line)
{
    if (!BlockMarker_cls::IsLine(line, L"--AnchorPos"))
        return;
    // A block that lost its position line takes no other line for it: the
    // line after the header is left to the reader it belongs to.
    const std::wistream::pos_type after = ReadRefusals_cls::PositionOf(stream);
    if (!BlockMarker_cls::TakeFixedLine(stream, [](const std::wstring& next) { return msCAnchorPos.ReadStrLine(next); }))
        ReadRefusals_cls::Refuse(line + L" (no \"Position=\" line after it)", after);
}

wxString MainGLCanvas_cls::GetPovStrCamPos()
{
    const Position_cls& lookAt = GetAnchorPosForRender();
    wxString text = PovOut3d("\tlocation", mCCamPos.mCPos.mPos, 12) + "\n";
    text += PovOut3d("\tlook_at", lookAt.mPos, 12) + "\n";
    text += PovOut3d("\tsky", mCCamPos.mCDir.mUp, 12) + "\n";
    return text;
}

wxString MainGLCanvas_cls::GetPovStrCamMatrix()
{
    double distance = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double d = mCCamPos.mCPos.mPos[k] - msCAnchorPos.mPos[k];
        distance += d * d;
    }
    const Direction_cls& dir = mCCamPos.mCDir;
    wxString text = "#macro MatrixYZ2Cam()\n";
    text += "matrix < " + MatrixRow(dir.mFront) + "\n";
    text += "\t" + MatrixRow(dir.mSide) + "\n";
    text += "\t" + MatrixRow(dir.mUp) + "\n";
    text += "0, 0, 0>\n#end\n";
    text += CLocale_cls::FormatWX("#declare SCALE=%g;\n", std::sqrt(distance));
    return text;
}

wxString MainGLCanvas_cls::GetPovStrMask(int x, int y, int width, double angle)
{
    // A region of no width would divide by zero: one pixel stands in.
    const float w = static_cast<float>(width > 0 ? width : 1);
    const float t = static_cast<float>(std::tan(angle * M_PI / 180.0 * 0.5));
    // In double: rows from a project may be any int.
    const float u = static_cast<float>(static_cast<double>(width) - 2.0 * x + 2.0) / w * t;
    const float v = static_cast<float>(static_cast<double>(width) - 2.0 * y) / w * t;
    const double* pos = mCCamPos.mCPos.mPos;
    const double* front = mCCamPos.mCDir.mFront;
    double near1[3], near2[3];
    for (int k = 0; k < 3; ++k) {
        near1[k] = pos[k] + 0.00001 * front[k];
        near2[k] = pos[k] + 0.00002 * front[k];
    }
    auto point = [](double a, double b, double c) { return CLocale_cls::FormatWX("<%g,%g,%g>", a, b, c); };
    wxString text = CLocale_cls::FormatWX("//%d,%d,%d,%g\n", x, y, width, angle);
    text += "/*\n";
    text += "polygon {\n";
    text += "\t10, <0, -3, -2>, <0, 3, -2>, <0, 3, 2>, <0, -3, 2>, <0, -3, -2>,\n";
    text += "\t" + point(0, -2, v) + "," + point(0, 2, v) + "," + point(0, 2, u) + "," + point(0, -2, u) + "," +
            point(0, -2, v) + "\n";
    text += "\thollow\n";
    text += "\ttexture { pigment { color rgb <0, 0, 0> } }\n";
    text += "\tMatrixYZ2Cam()\n";
    text += "\tscale 0.00001\n";
    text += PovOut3d("\ttranslate", near1, 12) + "\n";
    text += "}\n\n";
    text += "plane {\n";
    text += "\t-x, 0\n";
    text += "\tMatrixYZ2Cam()\n";
    text += PovOut3d("\ttranslate", near2, 12) + "\n";
    text += "}\n\n";
    text += "*/\n";
    return text;
}
