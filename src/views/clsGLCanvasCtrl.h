// The panel that holds one view. The four panels of the main window's view
// area and the panel of the extra window are of this class; the panel makes
// its view with the GL attributes every view needs. The control row above
// the view and the memo text come with the view panel.
#pragma once

#include <istream>
#include <string>

#include <wx/panel.h>

class FrameMain_cls;
class MainGLCanvas_cls;
class wxGLContext;

class GLCanvasCtrl_cls : public wxPanel {
public:
    GLCanvasCtrl_cls(wxWindow* parent, FrameMain_cls* frame, long style, const wxString& name, wxGLContext* shared,
                     unsigned int panel, int mode);

    MainGLCanvas_cls* GetPGLCanvas() const { return mpCGLCanvas; }
    // Shows the view's state in the controls; the panel has none yet.
    void UpdateWindow() {}
    // The view choice offers the cameras in use; the panel has no choice
    // yet.
    void UpdateComboBoxList(int cameras) { (void)cameras; }

    // The view's settings block, and its reader for one offered line.
    wxString SerializeConf();
    void ReadStrLine(std::wistream& stream, const std::wstring& line);
    // The view's camera as POV-Ray text, for the scene writer.
    wxString GetPovStrCamPos();
    wxString GetPovStrCamMatrix();
    wxString GetPovStrMask(int x, int y, int width, double angle);

    // Double buffer, RGBA, a stencil bit (fish-eye composition, interlaced
    // stereo and cut-out objects draw through it) and a 24-bit depth buffer.
    static const int msGLAttribList[];

private:
    MainGLCanvas_cls* mpCGLCanvas = nullptr;
};
