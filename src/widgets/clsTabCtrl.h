// An explicit Tab / Shift+Tab focus ring for a control.
#pragma once

#include <vector>

#include <wx/event.h>
#include <wx/window.h>

class TabCtrl_cls {
public:
    TabCtrl_cls() = default;
    virtual ~TabCtrl_cls() = default;

    // Appends one candidate for Tab (next) or Shift+Tab / Ctrl+Tab (prev).
    // The windows are not owned.
    void PushBackNextWindow(wxWindow* window) { mVpCNextWindow.push_back(window); }
    void PushBackPrevWindow(wxWindow* window) { mVpCPrevWindow.push_back(window); }

    // Gives the focus to the first window of the ring that is shown on
    // screen; true when it moved the focus.
    bool OnCharTab(wxKeyEvent& event);

    // Moves the focus along the ring, or with the toolkit's navigation when
    // the ring has nothing to offer: backward with Shift or Ctrl held.
    void TabNavigate(wxWindow* self, wxKeyEvent& event);

    std::vector<wxWindow*> mVpCNextWindow;
    std::vector<wxWindow*> mVpCPrevWindow;
};
