#include "views/clsGLCanvasCtrl.h"

#include <wx/glcanvas.h>
#include <wx/sizer.h>

#include "views/clsMainGLCanvas.h"

const int GLCanvasCtrl_cls::msGLAttribList[] = {WX_GL_DOUBLEBUFFER, WX_GL_RGBA, WX_GL_STENCIL_SIZE, 1,
                                                WX_GL_DEPTH_SIZE, 24, 0};

GLCanvasCtrl_cls::GLCanvasCtrl_cls(wxWindow* parent, FrameMain_cls* frame, long style, const wxString& name,
                                   wxGLContext* shared, unsigned int panel, int mode)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, name)
{
    mpCGLCanvas = new MainGLCanvas_cls(frame, this, msGLAttribList, style, name, shared, panel, mode);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(mpCGLCanvas, 1, wxEXPAND);
    SetSizer(sizer);
}

wxString GLCanvasCtrl_cls::SerializeConf()
{
    return mpCGLCanvas->SerializePanel();
}

void GLCanvasCtrl_cls::ReadStrLine(std::wistream& stream, const std::wstring& line)
{
    mpCGLCanvas->ReadStrLinePanel(stream, line);
}

wxString GLCanvasCtrl_cls::GetPovStrCamPos()
{
    return mpCGLCanvas->GetPovStrCamPos();
}

wxString GLCanvasCtrl_cls::GetPovStrCamMatrix()
{
    return mpCGLCanvas->GetPovStrCamMatrix();
}

wxString GLCanvasCtrl_cls::GetPovStrMask(int x, int y, int width, double angle)
{
    return mpCGLCanvas->GetPovStrMask(x, y, width, angle);
}
