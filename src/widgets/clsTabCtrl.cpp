/*
 * Tab handling in two stages: TabNavigate tries the control's own window list, then falls back to
 * toolkit navigation.
 */
#include "widgets/clsTabCtrl.h"

bool TabCtrl_cls::OnCharTab(wxKeyEvent& event)
{
    const bool backward = event.ShiftDown() || event.ControlDown();
    const std::vector<wxWindow*>& ring = backward ? mVpCPrevWindow : mVpCNextWindow;
    for (wxWindow* window : ring) {
        // List order is priority: null or hidden entries are passed over, and the first visible
        // window wins.
        if (window != nullptr && window->IsShownOnScreen()) {
            window->SetFocus();
            return true;
        }
    }
    return false;
}

void TabCtrl_cls::TabNavigate(wxWindow* self, wxKeyEvent& event)
{
    if (OnCharTab(event))
        return;
    const bool backward = event.ShiftDown() || event.ControlDown();
    self->Navigate(backward ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
}
