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

class TimeLineTest : public GuiTest {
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
        mClickWatch.Start(-1000);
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
    void MoveTo(const wxPoint& at)
    {
        EXPECT_TRUE(mInput.MoveTo(mSim, at)) << "the pointer never reached " << at.x << "," << at.y << ", last seen at " << mInput.mLastMotion.x << ","
                                      << mInput.mLastMotion.y << ", now at " << wxGetMousePosition().x << "," << wxGetMousePosition().y;
    }
    // Two presses closer in time than the toolkit's double-click time make a
    // double-click; the helpers press only after it has passed. This wait is
    // a span of time the toolkit asks for, not a guess at a condition.
    // The gap is measured from the end of the last click: under load the
    // X server stamps a simulated press late, so a gap measured from its
    // start can shrink below the double-click time there.
    void WaitForSingleClick()
    {
        const long wait = 500 - mClickWatch.Time();
        if (wait > 0)
            PumpEvents(static_cast<int>(wait));
        mClickWatch.Start();
    }
    void ClickAt(const wxPoint& at, int modifiers = 0)
    {
        MoveTo(at);
        WaitForSingleClick();
        Press(modifiers, true);
        EXPECT_TRUE(mInput.Click(mSim)) << "the click was never handled";
        Press(modifiers, false);
        mClickWatch.Start();
    }
    // Presses or releases the modifier keys.
    void Press(int modifiers, bool down)
    {
        const wxKeyCode keys[] = {WXK_CONTROL, WXK_ALT, WXK_SHIFT};
        const int mods[] = {wxMOD_CONTROL, wxMOD_ALT, wxMOD_SHIFT};
        for (int i = 0; i < 3; ++i) {
            if ((modifiers & mods[i]) != 0) {
                EXPECT_TRUE(InputWatch::Modifier(mSim, keys[i], down)) << "modifier " << mods[i];
            }
        }
    }
    // Types a key and waits until its release was handled.
    void Type(int keycode, int modifiers = wxMOD_NONE)
    {
        EXPECT_TRUE(mInput.Char(mSim, keycode, modifiers)) << "key " << keycode << " never handled";
    }
    // A left drag in steps from one screen point to another.
    void DragFromTo(const wxPoint& from, const wxPoint& to, int modifiers = 0)
    {
        MoveTo(from);
        Press(modifiers, true);
        WaitForSingleClick();
        EXPECT_TRUE(mInput.ButtonDown(mSim)) << "the press was never handled";
        for (int i = 1; i <= 6; ++i)
            MoveTo(from + (to - from) * i / 6);
        EXPECT_TRUE(mInput.ButtonUp(mSim)) << "the release was never handled";
        Press(modifiers, false);
        mClickWatch.Start();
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
    wxUIActionSimulator mSim;
    InputWatch mInput;
    wxStopWatch mClickWatch;
    // A dialog a test did not expect is cancelled and counted, never left
    // open.
    int mUnexpectedDialogs = 0;
    std::unique_ptr<ModalDialogAnswerer> mpNoDialogs;
    int mRefreshes = 0;
    int mTopKeys = 0;
};
