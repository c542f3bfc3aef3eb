// The box tree's statics around a test: a rule set of the test's own, the
// default box and rotation, no hot spots, no data translation; all of it
// unlinked and reset afterwards.
#pragma once

#include <gtest/gtest.h>

#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"

class BoxTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DrawingBlock_cls::mspCTreeBoxRuleLink = &mRules;
        DrawingBlock_cls::mspCBoxSize = nullptr;
        DrawingBlock_cls::mspCRotate = nullptr;
        DrawingBlock_cls::msCHotSpot.SetSnapshot({});
        const double focus[3] = {0.0, 0.0, 0.0};
        DrawingBlock_cls::SetTreeParam(focus, 3, 0, 1.0);
    }
    void TearDown() override
    {
        DrawingBlock_cls::mspCTreeBoxRuleLink = nullptr;
        DrawingBlock_cls::mspCBoxSize = nullptr;
        DrawingBlock_cls::mspCRotate = nullptr;
        DrawingBlock_cls::msCHotSpot.SetSnapshot({});
        for (double& t : DrawingBlock_cls::msTranslate)
            t = 0.0;
        DrawingBlock_cls::msVSAlreadyCountedTag.clear();
    }

    TreeBoxRule_cls mRules{nullptr};
};
