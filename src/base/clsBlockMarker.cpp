#include "base/clsBlockMarker.h"

bool BlockMarker_cls::IsLine(const std::wstring& line, const std::wstring& marker)
{
    if (line.size() == marker.size())
        return line == marker;
    return line.size() == marker.size() + 1 && line.back() == L'\r' && line.compare(0, marker.size(), marker) == 0;
}

bool BlockMarker_cls::StartsLine(const std::wstring& line, const std::wstring& marker)
{
    return line.compare(0, marker.size(), marker) == 0;
}
