// A shown frame holding a time-line window linked to a scene clock of 100
// frames, with helpers that drive real mouse and keys through the display.
#pragma once

#include <memory>
#include <vector>

#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include "animation/clsKeyFrame.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsUndoManager.h"
#include "harness/GtkRoom.h"
#include "harness/GuiTest.h"
#include "harness/ScreenGrab.h"
#include "harness/TestSupport.h"
#include "harness/InputWatch.h"
#include "harness/SimulatedPointer.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsTLPanel.h"
#include "timeline/clsTLPanelAA.h"
#include "timeline/clsTLPanelMemory.h"
#include "timeline/clsTLPanelTics.h"
#include "timeline/clsTimeLinePanel.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"

inline void ResetTimeLineGlobals()
{
    GCUndoList.Clear();
    GCUndoList.ResetBlockDepth();
    Parameters_cls::SetFrameNumber(1, 1);
    Parameters_cls::msCurrentDoubleIndex = 0.0;
    Parameters_cls::mspVPInstancePrim = nullptr;
    MainGLCanvas_cls::mspCSelectedItem = nullptr;
    TimeCtrl_cls::mspCDF3SeqCtrlLink = nullptr;
    TimeLinePanel_cls::msVBSnippingTag.clear();
    KeyFrame_cls::InitializeStaticMembers();
}

class TimeLineTest : public GuiTest, protected SimulatedPointer {
protected:
    static constexpr int kMaxFrame = 100;

    void SetUp() override
    {
        ResetTimeLineGlobals();
        mClock.mCMaxFrame.mValue = kMaxFrame;
        mClock.mPrevMaxFrame = kMaxFrame;
        mClock.mCWorkAreaMin.mValue = 0;
        mClock.mCWorkAreaMax.mValue = kMaxFrame;
        mClock.mCActiveAreaMin.mValue = 0;
        mClock.mCActiveAreaMax.mValue = kMaxFrame;
        mClock.mCurrentFrame = 0;
        mpFrame = new wxFrame(nullptr, wxID_ANY, "time line", wxPoint(0, 0), wxSize(520, 360));
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++mRefreshes; }, DF3SeqGUI_cls::ID_MENU_REFRESH);
        // The main window's Undo key.
        mpFrame->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
            if (e.GetKeyCode() == 'Z' && e.GetModifiers() == wxMOD_CONTROL)
                GCUndoList.UndoCurrent();
            ++mTopKeys;
        });
        mpNoDialogs = std::make_unique<ModalDialogAnswerer>([this](wxDialog&) {
            ++mUnexpectedDialogs;
            return static_cast<int>(wxID_CANCEL);
        });
        mpSlots = std::make_unique<DF3SeqCtrl_cls>(mpFrame, &mClock);
        TimeCtrl_cls::mspCDF3SeqCtrlLink = mpSlots.get();
    }
    void TearDown() override
    {
        EXPECT_EQ(mUnexpectedDialogs, 0);
        mpNoDialogs.reset();
        CloseAllTopLevelWindows();
        mpSlots.reset();
        for (Parameters_cls* p : mVpParams)
            delete p;
        mVpParams.clear();
        ResetTimeLineGlobals();
        GuiTest::TearDown();
    }

    // The window: bare (only the rows added here) or with its fixed rows.
    DF3SeqGUI_cls* MakeTimeLine(bool fixedRows = false)
    {
        if (fixedRows)
            mpGUI = new DF3SeqGUI_cls(nullptr, mpSlots.get(), &mClock, mpFrame);
        else
            mpGUI = new DF3SeqGUI_cls(mpFrame, &mClock);
        mpSlots->mpCDF3SeqGUI = mpGUI;
        return mpGUI;
    }

    // A one-value, time-dependent parameter with keys at the frames, of the
    // given kind, added as a shown row.
    ParametersPanel_cls* AddRow(const wxString& name, std::vector<int> frames,
                                unsigned int kind = KeyFrame_cls::INTERP_HERMITE_AUTO)
    {
        auto* p = new Parameters_cls(1, name.ToStdWstring());
        mVpParams.push_back(p);
        const double v = 1.0;
        p->ExecCommandInitSet(&v);
        p->mVCKeyFrame.clear();
        p->mCTimeDepend.mValue = true;
        p->mCShow.mValue = true;
        for (int f : frames) {
            const double value = f;
            p->ExecCommandSetKey(static_cast<double>(f) / kMaxFrame, &value, kind, nullptr, nullptr);
        }
        return mpGUI->mpCParametersPanelList->Add(p, name);
    }

    // Shows the frame with the window filling it, laid out.
    void ShowAll()
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(mpGUI, 1, wxEXPAND);
        mpFrame->SetSizer(sizer);
        mpGUI->UpdatePanelLayout();
        mpFrame->Show();
        mpFrame->Raise();
        mpFrame->Layout();
        mpGUI->UpdatePanelLayout();
        mClock.UpdateDF3SeqGUI(false);
        WaitFor([this] { return Settled(); });
    }
    // The window fills the frame and the toolkit has mapped the strips and
    // the shown rows' strips at the sizes the layout gave them.
    bool Settled()
    {
        if (mpGUI->GetSize() != mpFrame->GetClientSize())
            return false;
        std::vector<wxWindow*> strips = {mpGUI->mpCTLPanelTics, mpGUI->mpCTLPanelMemory, mpGUI->mpCTLPanelAA};
        for (ParametersPanel_cls* row : mpGUI->mpCParametersPanelList->mVpCPanel)
            if (row->IsShown())
                strips.push_back(row->mpCTimeLinePanel);
        for (wxWindow* w : strips) {
            GtkRoom room;
            if (!GtkRoomOf(w, &room))
                return true; // GTK's numbers are out of reach: nothing more to wait for
            if (!room.mapped || room.width != w->GetSize().GetWidth() || room.height != w->GetSize().GetHeight())
                return false;
        }
        return true;
    }

    static TimeLinePanel_cls* Strip(ParametersPanel_cls* row) { return row->mpCTimeLinePanel; }
    // Screen point of a frame on a row's strip, at the glyphs' height.
    wxPoint FramePoint(ParametersPanel_cls* row, int frame, int y = 8)
    {
        TimeLinePanel_cls* strip = Strip(row);
        const int w = strip->GetClientSize().GetWidth();
        const int x = TimeLinePanel_cls::ColumnFromDoubleIndex(static_cast<double>(frame) / kMaxFrame,
                                                              TimeLinePanel_cls::msDobAAMin,
                                                              TimeLinePanel_cls::msDobAAMax, w, TLPanelBase_cls::kMargin);
        return strip->ClientToScreen(wxPoint(x, y));
    }
    std::vector<int> KeyFrames(const Parameters_cls* p) const
    {
        std::vector<int> frames;
        for (const KeyFrame_cls& k : p->mVCKeyFrame)
            frames.push_back(static_cast<int>(k.mTime * kMaxFrame + 0.5));
        return frames;
    }
    std::vector<int> SelectedFrames(const Parameters_cls* p) const
    {
        std::vector<int> frames;
        for (const KeyFrame_cls& k : p->mVCKeyFrame)
            if (k.mbSelected)
                frames.push_back(static_cast<int>(k.mTime * kMaxFrame + 0.5));
        return frames;
    }

    TimeCtrl_cls mClock;
    wxFrame* mpFrame = nullptr;
    std::unique_ptr<DF3SeqCtrl_cls> mpSlots;
    DF3SeqGUI_cls* mpGUI = nullptr;
    std::vector<Parameters_cls*> mVpParams;
    // A dialog a test did not expect is cancelled and counted, never left
    // open.
    int mUnexpectedDialogs = 0;
    std::unique_ptr<ModalDialogAnswerer> mpNoDialogs;
    int mRefreshes = 0;
    int mTopKeys = 0;
};
