// Four data slots on a real clock, with helpers that write numbered files.
#pragma once

#include <string>

#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "volume/VolumeTestSupport.h"

class SlotTest : public VolumeTest {
protected:
    void SetUp() override
    {
        VolumeTest::SetUp();
        mCtrl.reset();
        mCtrl = std::make_unique<DF3SeqCtrl_cls>(mpParent, &mClock);
        TimeCtrl_cls::mspCDF3SeqCtrlLink = mCtrl.get();
    }
    void TearDown() override
    {
        TimeCtrl_cls::mspCDF3SeqCtrlLink = nullptr;
        // The slots link this fixture's clock for everyone: a later test of
        // the binary must not reach it once the fixture is gone.
        if (DF3SeqCtrl_cls::mspCTimeLink == &mClock)
            DF3SeqCtrl_cls::mspCTimeLink = nullptr;
        Parameters_cls::mspVPInstancePrim = nullptr;
        VolumeTest::TearDown();
    }
    // count files prefix0000.df3 ... of n^3 voxels of value (frame * 10 + 1).
    std::string WriteSequence(const std::string& prefix, int count, int n = 2, int first = 0)
    {
        for (int i = 0; i < count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%s%04d.df3", prefix.c_str(), first + i);
            WriteFileBytes(mDir.file(name), Df3File8(n, n, n, [i](int, int, int) { return i * 10 + 1; }));
        }
        char name[64];
        std::snprintf(name, sizeof name, "%s%04d.df3", prefix.c_str(), first);
        return mDir.file(name);
    }
    DF3Sequence_cls* Slot(int i) { return mCtrl->GetPDF3Seq(static_cast<unsigned>(i)); }
    bool Append(int slot, const std::string& first, bool askChannel = false, bool noAsk = false)
    {
        DF3Sequence_cls* s = Slot(slot);
        bool ok = s->AppendFileSequence(wxString::FromUTF8(first), askChannel, noAsk);
        s->SetIndividualFileNames();
        return ok;
    }

    TimeCtrl_cls mClock;
};

// The slots linked into the box tree, with a rule set of the test's own and
// the default box, for the scene writers of both.
class BoxTreeSlotTest : public SlotTest {
protected:
    void SetUp() override
    {
        SlotTest::SetUp();
        LinkBoxTree();
    }
    void TearDown() override
    {
        DrawingBlock_cls::mspCTreeBoxRuleLink = nullptr;
        DrawingBlock_cls::mspCDF3SeqCtrlLink = nullptr;
        SlotTest::TearDown();
    }
    // Again after the slot controller was replaced.
    void LinkBoxTree()
    {
        TimeCtrl_cls::mspCDF3SeqCtrlLink = mCtrl.get();
        DrawingBlock_cls::mspCTreeBoxRuleLink = &mRules;
        DrawingBlock_cls::mspCDF3SeqCtrlLink = mCtrl.get();
        DrawingBlock_cls::mspCBoxSize = nullptr;
        DrawingBlock_cls::mspCRotate = nullptr;
    }

    TreeBoxRule_cls mRules{nullptr};
};
