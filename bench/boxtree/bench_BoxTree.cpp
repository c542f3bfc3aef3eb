// Building and sorting the block list of the box tree as the views do every
// frame: a depth-3 octree split everywhere (the focus at the box centre and
// a large critical factor), with mirror x, y and repeat x -1..1 (12 top
// blocks), 8 file paths per block.
#include <benchmark/benchmark.h>

#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "volume/clsDF3.h"

namespace {

size_t CountBlocks(const DrawingBlock_cls& b)
{
    size_t n = 1;
    for (const DrawingBlock_cls& c : b.mVCChild)
        n += CountBlocks(c);
    return n;
}

// Builds the block list as a view's drawing does, `sort`ed far to near or
// not, for every round of the benchmark; counts the blocks of the last.
void BuildEveryRound(benchmark::State& state, DrawingBlock_cls& root, const std::vector<wxString>& paths,
                     const BoxCopyLayout_cls& copy, bool sort)
{
    size_t blocks = 0;
    for (auto _ : state) {
        std::vector<DrawingBlock_cls> list;
        DrawingBlock_cls::GainDrawingBlockCopies(list, root, paths, nullptr, false, copy);
        if (sort)
            DrawingBlock_cls::SortFarToNear(list);
        benchmark::DoNotOptimize(list.data());
        blocks = 0;
        for (const DrawingBlock_cls& b : list)
            blocks += CountBlocks(b);
    }
    state.counters["blocks"] = static_cast<double>(blocks);
}

void BM_BuildAndSortDepth3Octree12Copies(benchmark::State& state)
{
    // As at program start: every view frame builds and drops a list of a
    // few megabytes, which the allocator keeps for the next one.
    DF3_cls::KeepFreedFrameMemory();
    TreeBoxRule_cls rules(nullptr);
    DrawingBlock_cls::mspCTreeBoxRuleLink = &rules;
    const double focus[3] = {0.01, 0.02, 0.03};
    DrawingBlock_cls::SetTreeParam(focus, 3, 0, 1000.0);
    DrawingBlock_cls root;
    root.SetRoot();
    root.mbUse8Tree = true;
    root.mbUse8TreeForCopy = true;
    std::vector<wxString> paths(8);
    for (int i = 0; i < 4; ++i) {
        paths[i] = wxString::Format("/data/volumes/run_%d/density_0.df3", i);
        paths[i + 4] = wxString::Format("/data/volumes/run_%d/density_1.df3", i);
    }
    BoxCopyLayout_cls copy;
    copy.mbMirror[0] = copy.mbMirror[1] = true;
    copy.mbRepeat[0] = true;
    copy.mFrom[0] = -1;
    copy.mTo[0] = 1;
    BuildEveryRound(state, root, paths, copy, true);
    DrawingBlock_cls::mspCTreeBoxRuleLink = nullptr;
}
BENCHMARK(BM_BuildAndSortDepth3Octree12Copies)->Unit(benchmark::kMillisecond);

// A tree the block budget cannot hold whole (depth limit 16, a strong
// criterion, the focus at the box centre) is built to the deepest depth the
// budget holds everywhere, as a view's drawing builds it.
void BM_BuildDeepTreeCutEvenly(benchmark::State& state)
{
    DF3_cls::KeepFreedFrameMemory();
    TreeBoxRule_cls rules(nullptr);
    DrawingBlock_cls::mspCTreeBoxRuleLink = &rules;
    const double focus[3] = {0.0, 0.0, 0.0};
    DrawingBlock_cls::SetTreeParam(focus, static_cast<unsigned>(state.range(0)), 0, 60.0);
    DrawingBlock_cls root;
    root.SetRoot();
    root.mbUse8Tree = true;
    std::vector<wxString> paths(8, wxString("/data/volumes/run/density_0.df3"));
    BuildEveryRound(state, root, paths, BoxCopyLayout_cls(), false);
    DrawingBlock_cls::mspCTreeBoxRuleLink = nullptr;
}
BENCHMARK(BM_BuildDeepTreeCutEvenly)->Arg(5)->Arg(6)->Arg(10)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace
