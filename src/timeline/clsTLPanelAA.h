// The active-area strip: which range of frames the time line shows, over
// the whole scene, with the work area behind it and the current frame.
#pragma once

#include <wx/icon.h>

#include "timeline/clsTLPanel.h"

class TLPanelAA_cls : public TLPanel_cls {
public:
    TLPanelAA_cls(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);

    void DrawStrip(wxDC& dc) override;

private:
    void OnMouse(wxMouseEvent& event);

    wxIcon mCIcon;
};
