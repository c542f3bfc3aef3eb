/*
 * Turns stop watch readings into short duration texts. Milliseconds pass through WholeSeconds,
 * which makes them fit an int, and then through FormatDuration.
 */
#include "base/clsExpectTime.h"

#include <climits>
#include <cmath>

namespace {
// Whole seconds of a number of milliseconds, truncated, saturated to the
// int range (a tiny percentage can make the expected time huge).
int WholeSeconds(double milliseconds)
{
    if (std::isnan(milliseconds))
        return 0;
    const double seconds = std::trunc(std::trunc(milliseconds) / 1000.0);
    // Converting a double outside the int range is undefined behaviour, so both ends are clamped
    // before the cast.
    if (seconds >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (seconds <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(seconds);
}
} // namespace

wxString ExpectTime_cls::FormatDuration(int seconds)
{
    const int days = seconds / 86400;
    // For 90061 seconds, 90061 / 3600 is 25, and 25 % 24 leaves 1 hour beside the 1 day.
    const int hours = (seconds / 3600) % 24;
    const int minutes = (seconds / 60) % 60;
    const int secs = seconds % 60;
    wxString text;
    if (days > 0)
        text << wxString::Format("%dday", days);
    if (hours > 0)
        text << wxString::Format("%dhour", hours);
    if (minutes > 0)
        text << wxString::Format("%dmin", minutes);
    text << wxString::Format("%dsec", secs);
    return text;
}

wxString ExpectTime_cls::GetStrCurrentLapseTime() const
{
    return FormatDuration(WholeSeconds(static_cast<double>(GetElapsedMilliseconds())));
}

wxString ExpectTime_cls::GetStrExpectedFinishTime(double percent) const
{
    if (percent == 0.0)
        return "estimating...";
    // 30000 ms at 25 percent gives 120000 ms, shown as "2min0sec". Zero was handled above because
    // it would divide by zero.
    const double total = static_cast<double>(GetElapsedMilliseconds()) / percent * 100.0;
    return FormatDuration(WholeSeconds(total));
}
