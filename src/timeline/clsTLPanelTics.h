// The tick ruler: a tick for the frames of the active area, darker ticks and
// labels at the spacings the span asks for, and the current frame.
#pragma once

#include "timeline/clsTLPanel.h"

class TLPanelTics_cls : public TLPanel_cls {
public:
    TLPanelTics_cls(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);

    void DrawStrip(wxDC& dc) override;
};
