// Reading chain blocks from text in the object tests, as the project reader
// offers its lines.
#pragma once

#include <sstream>
#include <string>

#include "filters/clsFilterCtrl.h"

namespace objects_test {

inline void ReadIntoChain(FilterCtrl_cls& chain, const std::wstring& text)
{
    std::wistringstream in(text);
    std::wstring line;
    while (std::getline(in, line))
        chain.ReadStrLine(in, line);
}

} // namespace objects_test
