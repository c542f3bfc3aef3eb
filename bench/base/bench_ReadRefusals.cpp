// Numbering the refused lines of a file: every line of a long file refused,
// read as a project is read. The time should grow with the number of lines,
// not with its square.
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/clsConfItem.h"
#include "base/clsReadRefusals.h"

namespace {

void BM_RefusedLinesNumbered(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::wstring text;
    for (int i = 0; i < n; ++i)
        text += L"GUI_ZOOM=x\n";
    ConfItemINT_cls zoom(wxT("GUI_ZOOM="), wxT("1"));
    for (auto _ : state) {
        std::wistringstream in(text);
        ReadRefusals_cls::Begin(in);
        std::wstring line;
        while (std::getline(in, line))
            zoom.ReadStrLine(line);
        const std::vector<wxString> refused = ReadRefusals_cls::End();
        benchmark::DoNotOptimize(refused.data());
    }
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_RefusedLinesNumbered)->Arg(10000)->Arg(30000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
