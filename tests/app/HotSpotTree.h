// The box tree of the hot-spot tests: an octree that splits the main box
// (the cube -1..1) only near a hot spot, and the question whether view 0's
// tree split it.
#pragma once

#include <vector>

#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "views/clsMainGLCanvas.h"

// Depth limit 0 and a criterion that always holds, for as long as it
// lives: the root block outlives the program a test starts, so the octree
// is switched off again at the end.
class HotSpotOnlyTree {
public:
    HotSpotOnlyTree()
    {
        TreeBoxRule_cls& rules = *TreeBoxRule_cls::mspCThis;
        rules.mCTreeType.mValue = 0;
        rules.mCDepthMax.mValue = 0;
        rules.mCDepthMin.mValue = 0;
        rules.mCCritScale.mValue = 100.0;
        DrawingBlock_cls::msCRootBlock.mbUse8Tree = true;
    }
    ~HotSpotOnlyTree() { DrawingBlock_cls::msCRootBlock.mbUse8Tree = false; }
    HotSpotOnlyTree(const HotSpotOnlyTree&) = delete;
    HotSpotOnlyTree& operator=(const HotSpotOnlyTree&) = delete;

    // True when the view's tree, seen from its camera, split the main box.
    static bool MainBoxSplit(MainGLCanvas_cls* view)
    {
        std::vector<DrawingBlock_cls> list;
        view->ConstructDrawingBoxes(list, view->mCCamPos);
        for (const DrawingBlock_cls& block : list)
            if (block.mbMainBox)
                return !block.mVCChild.empty();
        return false;
    }
};
