// The panel that holds one view: a row of controls above it (the view-mode
// box, the off-screen rendering check box and the five show/hide toggles),
// the view itself, and the memo text that takes the view's place in the
// memo mode. The four panels of the main window's view area and the panel
// of the extra window are of this class.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include <wx/panel.h>
#include <wx/string.h>

#include "widgets/clsWidgetCommon.h"

class FrameMain_cls;
class MainGLCanvas_cls;
class wxBoxSizer;
class wxCheckBoxEX;
class wxColourPickerEvent;
class wxComboBox;
class wxGLContext;
class wxTextCtrl;
class wxToggleButton;

class GLCanvasCtrl_cls : public wxPanel, public WidgetCommon_cls {
public:
    static constexpr int ID_MENU_HIDE_PANEL = 6573;
    static constexpr int ID_MENU_REFRESH = 6103;
    static constexpr int kNameNum = 26;

    GLCanvasCtrl_cls(wxWindow* parent, FrameMain_cls* frame, long style, const wxString& name, wxGLContext* shared,
                     unsigned int panel, int mode);
    ~GLCanvasCtrl_cls() override;

    MainGLCanvas_cls* GetPGLCanvas() const { return mpCGLCanvas; }
    // The controls show the view's mode, memo and off-screen switch. The
    // switch shows off, and takes no click, where the GL has no frame
    // buffers: the view then draws without them, whatever it keeps set.
    void UpdateWindow();
    // The off-screen switch can be used (frame buffers not known missing).
    bool OffersFrameBuffers() const;
    // The mode box offers the fixed views, "Cam0" to "Cam<n-1>" and, in the
    // extra window, "Copy of View 0".
    void UpdateComboBoxList(int pathCount);
    void SyncDisplayModeToCombobox();
    void SyncComboboxToDisplayMode();
    // Memo mode shows the memo in place of the view and its switches.
    void HideAndShow();
    void ShowPanel();
    // Hides the control row (the view keeps the whole panel).
    void HidePanel();
    void AutoHideAndShow(wxWindow* window);
    bool IsPanelShown() const { return mbPanelShown; }
    int GetDisplayMode() const;
    // After settings were read: toggles and projection follow the view.
    void UpdateToggleButtonsAndParams();
    // The view's name in the mode box for mode m (empty outside 0..25).
    wxString GetViewName(int mode) const;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMenuHide(wxCommandEvent& event);
    void OnComboBox(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnToggleItem(wxCommandEvent& event);
    void OnToggleWire(wxCommandEvent& event);
    void OnToggleBox(wxCommandEvent& event);
    void OnToggleGrid(wxCommandEvent& event);
    void OnToggleData(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnBGColor(wxColourPickerEvent& event);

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

    FrameMain_cls* mpCFrameMain;
    MainGLCanvas_cls* mpCGLCanvas = nullptr;
    wxPanel* mpCPanel = nullptr;
    wxBoxSizer* mpCRowSizer = nullptr;
    wxComboBox* mpCComboBox = nullptr;
    wxCheckBoxEX* mpCCheckBox = nullptr;
    wxToggleButton* mpCToggleItem = nullptr;
    wxToggleButton* mpCToggleWire = nullptr;
    wxToggleButton* mpCToggleBox = nullptr;
    wxToggleButton* mpCToggleGrid = nullptr;
    wxToggleButton* mpCToggleData = nullptr;
    wxTextCtrl* mpCMemo = nullptr;
    wxString mStrViewName[kNameNum];
    std::vector<wxWindow*> mVpControls;
    unsigned int mPanelNumber;
    // Set from construction until the views are linked, and while the memo
    // text is pushed into the other panels.
    bool mbUpdating = true;
    bool mbPanelShown = true;

private:
    void Toggled(wxToggleButton* button, bool& flag);
    // The off-screen switch as the GL's frame buffers allow it.
    void ShowFrameBufferSwitch();
    // Every item of the control row, shown or hidden.
    void ShowRow(bool show);
};
