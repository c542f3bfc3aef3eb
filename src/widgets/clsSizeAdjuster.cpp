/*
 * Fits a rectangle into an area one axis at a time, first by shifting it towards zero and then, if
 * it still overflows, by shrinking it. The window version feeds in the current position and size
 * and applies only the resulting position.
 */
#include "widgets/clsSizeAdjuster.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/window.h>

wxRect SizeAdjuster_cls::GetCRectWindowFitting(wxRect rect)
{
    return GetCRectWindowFitting(rect, wxGetClientDisplayRect());
}

wxRect SizeAdjuster_cls::GetCRectWindowFitting(wxRect r, const wxRect& area)
{
    const int right = area.x + area.width;
    const int bottom = area.y + area.height;

    // Move left / up by the overflow, but never past 0.
    if (r.x + r.width > right)
        r.x = r.x - std::min(r.x + r.width - right, r.x);
    if (r.y + r.height > bottom)
        r.y = r.y - std::min(r.y + r.height - bottom, r.y);

    // Still too large: deflate symmetrically so that the far edge lands on
    // the area's edge.
    if (r.x + r.width > right) {
        const int k = r.x + r.width - right;
        // With right at 1000, x 0 and width 1200, k is 200, giving x 200 and width 800, which ends
        // at 1000. When twice k exceeds the width, the rectangle collapses to zero width at its
        // middle, so the width never goes negative.
        if (2 * k > r.width) {
            r.x = r.x + r.width / 2;
            r.width = 0;
        } else {
            r.x = r.x + k;
            r.width = r.width - 2 * k;
        }
    }
    if (r.y + r.height > bottom) {
        const int k = r.y + r.height - bottom;
        if (2 * k > r.height) {
            r.y = r.y + r.height / 2;
            r.height = 0;
        } else {
            r.y = r.y + k;
            r.height = r.height - 2 * k;
        }
    }
    return r;
}

void SizeAdjuster_cls::AdjustWindowFitting(wxWindow* window)
{
    if (window == nullptr)
        return;
    wxRect rect(window->GetPosition(), window->GetSize());
    wxRect fitted = GetCRectWindowFitting(rect);
    window->Move(fitted.x, fitted.y);
}
