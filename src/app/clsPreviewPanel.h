// The main window's view area: the four view panels in a tree of three
// splitters, shown one, two or four at a time in one of five layouts, and
// the filter pane beside them.
#pragma once

#include <wx/panel.h>

class FrameMain_cls;
class GLCanvasCtrl_cls;
class wxSplitterWindow;

class PreviewPanel_cls : public wxPanel {
public:
    // Layouts: 0 view 0 alone, 1 view 0 above view 1, 2 view 0 left of
    // view 1, 3 two rows (0 1 / 2 3), 4 two columns (0 over 1 / 2 over 3).
    static constexpr unsigned int kLayoutNum = 5;

    // Registers the four panels and the filter pane in the main window.
    PreviewPanel_cls(wxWindow* parent, FrameMain_cls* frame);
    ~PreviewPanel_cls() override;

    // Any other layout number changes nothing.
    void SplitPanel(unsigned int type);
    void OnMouse(wxMouseEvent& event);

    FrameMain_cls* mpCFrameMain;
    wxSplitterWindow* mpCSplitterOuter = nullptr;
    wxSplitterWindow* mpCSplitterA = nullptr;
    wxSplitterWindow* mpCSplitterB = nullptr;
    GLCanvasCtrl_cls* mpCPanel[4] = {nullptr, nullptr, nullptr, nullptr};
};
