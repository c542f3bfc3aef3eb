// Shared fixture of the colour-curve tests: a frame that records the menu
// commands posted to it, and a custom-colour controller linked into
// GCColoring.
#pragma once

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "animation/clsKeyFrame.h"
#include "animation/clsParameters.h"
#include "base/clsUndoManager.h"
#include "harness/GuiTest.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"

// One key of a curve. SetCurves reads rgb[0] to rgb[2] without a check, so each key needs at least
// three values.
struct TestKey {
    double t;
    std::vector<double> rgb;
};

class CustomColorFixture : public GuiTest {
protected:
    void SetUp() override
    {
        // The undo list is global, so steps or an open block depth left by an earlier test are
        // dropped before anything is built, and again in TearDown.
        GCUndoList.Clear();
        GCUndoList.ResetBlockDepth();
        Parameters_cls::SetFrameNumber(1, 0);
        mpFrame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(300, 200));
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { mMenus.push_back(e.GetId()); });
        mpCtrl = new CustomColor_cls(mpFrame, &GCColoring);
        GCColoring.SetCustomColorLink(mpCtrl);
    }
    void TearDown() override
    {
        // The link is cut before the controller is deleted; GCColoring outlives the test and would
        // otherwise keep a dangling pointer.
        GCColoring.SetCustomColorLink(nullptr);
        delete mpCtrl;
        mpCtrl = nullptr;
        GCUndoList.Clear();
        GCUndoList.ResetBlockDepth();
        Parameters_cls::SetFrameNumber(1, 0);
        GuiTest::TearDown();
    }

    // Replaces all curves, without undo steps.
    void SetCurves(const std::vector<std::vector<TestKey>>& curves)
    {
        // Removes from the back until no item is left, so the index passed is valid each time.
        while (mpCtrl->GetItemNum() > 0)
            mpCtrl->RemoveItemProc(mpCtrl->GetItemNum() - 1);
        for (const auto& keys : curves) {
            mpCtrl->AddItemProc(nullptr, mpCtrl->GetItemNum());
            Parameters_cls& curve = mpCtrl->mVCParameters.back();
            // Empties the new curve first, so that it holds exactly the given keys. The reference
            // is fetched again for each curve, as adding another may move the vector's elements.
            curve.mVCKeyFrame.clear();
            for (const TestKey& k : keys) {
                const double v[4] = {k.rgb[0], k.rgb[1], k.rgb[2], 1.0};
                curve.ExecCommandSetKey(k.t, v, KeyFrame_cls::INTERP_HERMITE_AUTO, nullptr, nullptr);
            }
        }
        mpCtrl->mActiveItem = 0;
        GCUndoList.Clear();
    }

    int CountMenu(int id) const
    {
        int n = 0;
        // The comparison counts as 0 or 1, so repeated commands are all counted.
        for (int m : mMenus)
            n += m == id;
        return n;
    }

    wxFrame* mpFrame = nullptr;
    CustomColor_cls* mpCtrl = nullptr;
    std::vector<int> mMenus;
};
