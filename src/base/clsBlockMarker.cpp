#include "base/clsBlockMarker.h"

bool BlockMarker_cls::IsLine(const std::wstring& line, const std::wstring& marker)
{
    if (line.compare(0, marker.size(), marker) != 0)
        return false;
    // Blanks, tabs and a "\r" a hand edit or another system left after it.
    for (size_t i = marker.size(); i < line.size(); ++i)
        if (line[i] != L' ' && line[i] != L'\t' && line[i] != L'\r')
            return false;
    return true;
}

bool BlockMarker_cls::StartsLine(const std::wstring& line, const std::wstring& marker)
{
    return line.compare(0, marker.size(), marker) == 0;
}
