// The upper pages of the render settings dialog as a user meets them: the
// volume and isosurface defaults, radiosity and photons with the rows each
// choice brings, "Set to Defalt", the settings in projects, and a snapshot
// rendered with radiosity, photons and focal blur on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include <wx/colordlg.h>
#include <wx/ctrlsub.h>
#include <wx/notebook.h>

#include "ProgramFixture.h"
#include "harness/QueuedEvents.h"
#include "filters/clsFilterCtrl.h"
#include "harness/PovRender.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsPovVolume.h"
#include "povray/clsPovBG.h"
#include "povray/clsPovRay.h"
#include "povray/clsPovRayGUI.h"
#include "primitives/clsLightSRC.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsAtoiSpinCtrl.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetEX.h"

namespace {

// Tests here work the dialog through its controls and then compare the settings objects, the
// visible rows and the exported files. StartWithDialog has to come first wherever a page's
// mpCMNumPanel is used, and LoadBall takes the frame it returns.
class FrameMainRenderPages : public ProgramTest {
protected:
    // These three settings are static members, so they outlive the frame of a single test and
    // would carry over into the next one in the same process. Tests that leave msCAccuracy,
    // msCbPeriodic or msCSampleMin changed put them back at their own end, and a new test that
    // touches another static setting must do the same.
    void TearDown() override
    {
        // The pages edit program-wide defaults: the next test starts clean.
        PovVolume_cls::msCMethod.mValue = 3;
        PovIsosurface_cls::msCOutputType.mValue = 0;
        PovIsosurface_cls::msCTypeGradient.mValue = 1;
        ProgramTest::TearDown();
    }
    // Returns the frame with the render dialog open and the picture size set to 64x48. The size is
    // written to the width, the height and the preset list together so that they agree, and
    // UpdateItems(true) then passes the values on to the pages.
    FrameMain_cls* StartWithDialog()
    {
        FrameMain_cls* frame = StartWithRenderDialog();
        PovRay_cls* pov = frame->mpCPovRay;
        // A tiny picture, as the size list keeps it.
        pov->mCWidth.mValue = 64;
        pov->mCHeight.mValue = 48;
        pov->mCFormat.mCImgSizeTemplate.SetIndexFromGeometry(64, 48);
        pov->UpdateItems(true);
        PovRayGUI_cls* gui = pov->mpCPovRayGUI;
        // This must be an EXPECT, since a fatal gtest ASSERT returns without a value and would not
        // compile in a function that returns a pointer. The lambda holds a copy of gui, so a null
        // pointer here stays null and the wait fails after its 10 seconds instead of crashing.
        EXPECT_TRUE(WaitFor([gui] { return gui != nullptr && gui->IsShownOnScreen(); }, 10000));
        return frame;
    }
    // Loads a generated ball and returns once the sequence is ready and a volume filter exists in
    // it. The second wait relies on the first, because the filters belong to data that has to be
    // loaded before. A failed ASSERT in here leaves this helper but not the calling test, which
    // carries on.
    void LoadBall(FrameMain_cls* frame)
    {
        mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 16)), true);
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); }, 20000));
    }
    // Reads from the directory of the running test. The file is read anew on each call, so a call
    // made after a second export sees the second scene.
    std::string File(const std::string& name) const { return ReadFileBytes(mDir.file(name)); }
};

} // namespace

TEST_F(FrameMainRenderPages, UpperBookHoldsFourPagesAndAllPagesAreEquallyWide)
{
    // The width is compared after the radiosity type is set to 2, because that choice brings up
    // extra rows which could otherwise make one page wider than the others.
    FrameMain_cls* frame = StartWithDialog();
    PovRayGUI_cls* gui = frame->mpCPovRay->mpCPovRayGUI;
    ASSERT_NE(gui->mpCNotebookUpper, nullptr);
    EXPECT_EQ(gui->mpCNotebookUpper->GetId(), 9004);
    ASSERT_EQ(gui->mpCNotebookUpper->GetPageCount(), 4u);
    const char* labels[] = {"Volume", "Isosurface", "Radiosity", "Photons"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(gui->mpCNotebookUpper->GetPageText(i), labels[i]);
    // The upper book stands above the lower one.
    EXPECT_LT(gui->mpCNotebookUpper->GetPosition().y, gui->mpCNotebookLower->GetPosition().y);
    // Also after rows came and went.
    Choose(frame->mpCPovRay->mCRadiosity.mpCMNumPanel, frame->mpCPovRay->mCRadiosity.mIdxType, 2);
    frame->mpCPovRay->HideAndShow();
    // A value of -1 means that no page has been measured yet. The first section sets the width and
    // the later ones are held to it, so the test needs no fixed pixel number that would change
    // with the font or theme.
    int width = -1;
    for (PovOptions_cls* section : frame->mpCPovRay->GetSections()) {
        ASSERT_NE(section->mpCMNumPanel, nullptr);
        const int w = section->mpCMNumPanel->GetBestSize().GetWidth();
        if (width < 0)
            width = w;
        EXPECT_EQ(w, width);
        // Asked for 50 pixels more than its best width, a section may answer with more but not
        // with less.
        EXPECT_GE(section->GetPaddingWidth(w + 50), w + 50);
    }
}

TEST_F(FrameMainRenderPages, VolumeSamplingChoiceSwapsItsRowsAndTheMediaFollows)
{
    FrameMain_cls* frame = StartWithDialog();
    // The exported scene is searched for the sampling method of the media, so there has to be a
    // volume to export before the menu command is used.
    LoadBall(frame);
    PovPanelVolume_cls& volume = frame->mpCPovRay->mCPanelVolume;
    MultiNumericalInputsPanel_cls* form = volume.mpCMNumPanel;
    ASSERT_NE(form, nullptr);
    // Adaptive by default.
    EXPECT_TRUE(Shown(form, volume.mIdxAARow));
    EXPECT_FALSE(Shown(form, volume.mIdxIntervals));
    // The list counts from 0 while the setting counts from 1: position 0 stores method 1, and
    // position 2 further down stores method 3. Mixing up the two would write the wrong method into
    // the scene.
    Choose(form, volume.mIdxMethod, 0);
    EXPECT_EQ(PovVolume_cls::msCMethod.mValue, 1u);
    EXPECT_FALSE(Shown(form, volume.mIdxAARow));
    EXPECT_TRUE(Shown(form, volume.mIdxIntervals));
    Menu(frame, 6071);
    EXPECT_NE(File("povsnap0000.pov").find("method 1\n"), std::string::npos);
    Choose(form, volume.mIdxMethod, 2);
    EXPECT_EQ(PovVolume_cls::msCMethod.mValue, 3u);
    EXPECT_TRUE(Shown(form, volume.mIdxAARow));
    EXPECT_FALSE(Shown(form, volume.mIdxIntervals));
    // This export uses the name povsnap0000.pov again and replaces the earlier scene. A file left
    // over from the first export would still say method 1, so finding method 3 also shows that the
    // scene was written anew.
    Menu(frame, 6071);
    EXPECT_NE(File("povsnap0000.pov").find("method 3\n"), std::string::npos);
}

TEST_F(FrameMainRenderPages, IsosurfaceTypeAndGradientShowTheirRows)
{
    FrameMain_cls* frame = StartWithDialog();
    PovPanelIsosurf_cls& iso = frame->mpCPovRay->mCPanelIsosurf;
    MultiNumericalInputsPanel_cls* form = iso.mpCMNumPanel;
    ASSERT_NE(form, nullptr);
    // The row item itself only groups its controls, and the items that follow it are the controls.
    // The gradient list is the first of them, hence the + 1.
    const int gradientList = iso.mIdxGradientRow + 1;
    // The flags follow from the two choices. The mesh rows need type 1, the accuracy and gradient
    // rows need type 0, and the dynamic row needs type 0 together with gradient 1. The maximum
    // gradient depends on the gradient alone: it is enabled for 0 and disabled for 1, even where
    // type 2 hides the gradient row.
    struct Case {
        int type, gradient;
        bool mesh, accuracy, gradientRow, dynamicRow, maxEnabled;
    };
    const Case cases[] = {
        {1, 1, true, false, false, false, false},
        {0, 0, false, true, true, false, true},
        {0, 1, false, true, true, true, false},
        {2, 0, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        // The gradient is set before the type, so in the second case it changes while type 1 still
        // hides its row. Choosing type 0 afterwards must bring up the rows that fit gradient 0,
        // not those of the gradient last seen on screen.
        Choose(form, gradientList, c.gradient);
        Choose(form, iso.mIdxOutputType, c.type);
        EXPECT_EQ(PovIsosurface_cls::msCOutputType.mValue, static_cast<unsigned>(c.type));
        EXPECT_EQ(PovIsosurface_cls::msCTypeGradient.mValue, static_cast<unsigned>(c.gradient));
        EXPECT_EQ(form->Item(iso.mIdxMesh2Path).mLabel, "Mesh2 File");
        EXPECT_EQ(form->Item(iso.mIdxMesh2Path + 1).mLabel, "Sequential (%04d)");
        EXPECT_EQ(Shown(form, iso.mIdxMesh2Path), c.mesh) << c.type;
        EXPECT_EQ(Shown(form, iso.mIdxMesh2Path + 1), c.mesh) << c.type;
        EXPECT_EQ(Shown(form, iso.mIdxAccuracy), c.accuracy) << c.type;
        EXPECT_EQ(Shown(form, iso.mIdxGradientRow), c.gradientRow) << c.type;
        EXPECT_EQ(Shown(form, iso.mIdxDynamicRow), c.dynamicRow) << c.type << " " << c.gradient;
        // This checks whether the field can be edited, not whether it is visible. It keeps its
        // place on the page and is greyed out when gradient 1 is chosen.
        EXPECT_EQ(form->GetPCwxWindow(iso.mIdxMaxGradient)->IsEnabled(), c.maxEnabled) << c.gradient;
    }
}

TEST_F(FrameMainRenderPages, RadiosityAndPhotonRowsFollowTheirSwitches)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovRadiosity_cls& rad = pov->mCRadiosity;
    MultiNumericalInputsPanel_cls* form = rad.mpCMNumPanel;
    ASSERT_NE(form, nullptr);
    // Despite the name, these rows are hidden while the radiosity type is 0. They appear for types
    // 1 and 2, whatever the reuse and tweak settings are.
    const int always[] = {rad.mIdxRecursion, rad.mIdxCount, rad.mIdxError, rad.mIdxTrace, rad.mIdxChecks,
                          rad.mIdxReuse};
    // These rows need two things at once: a type other than 0 and mCShowTweaks set to 1.
    const int tweaks[] = {rad.mIdxMinimumReuse, rad.mIdxNearestCount, rad.mIdxHighReproduce};
    // The cache flag needs a type other than 0 and a reuse other than 0. For example, {2, 2, 0}
    // shows the cache file but no tweaks, {1, 0, 1} shows the tweaks but no cache file, and {0, 1,
    // 1} shows neither because radiosity is off.
    struct Case {
        int type, reuse, showTweaks;
        bool on, tweak, cache;
    };
    const Case cases[] = {
        {0, 1, 1, false, false, false}, {2, 0, 0, true, false, false}, {1, 0, 1, true, true, false},
        {2, 1, 1, true, true, true},    {2, 2, 0, true, false, true},  {0, 2, 0, false, false, false},
    };
    for (const Case& c : cases) {
        // Writing the value directly does not touch the page. The rows catch up when a list that
        // governs them is chosen, so this has to stand before the two Choose calls.
        pov->mCShowTweaks.mValue = static_cast<unsigned>(c.showTweaks);
        Choose(form, rad.mIdxReuse, c.reuse);
        Choose(form, rad.mIdxType, c.type);
        EXPECT_EQ(rad.mCRadiosityType.mValue, static_cast<unsigned>(c.type));
        EXPECT_EQ(rad.mCRadiosityReuse.mValue, static_cast<unsigned>(c.reuse));
        EXPECT_TRUE(Shown(form, rad.mIdxType));
        for (int row : always)
            EXPECT_EQ(Shown(form, row), c.on) << c.type << " row " << row;
        for (int row : tweaks)
            EXPECT_EQ(Shown(form, row), c.tweak) << c.type << " " << c.showTweaks << " row " << row;
        EXPECT_EQ(Shown(form, rad.mIdxCacheFile), c.cache) << c.type << " " << c.reuse;
    }

    // A list that switches nothing changes no row and not the dialog's size.
    Choose(form, rad.mIdxType, 2);
    pov->mCShowTweaks.mValue = 1;
    // The type is already 2, but choosing it again makes the page work out its rows anew. That
    // brings up the tweak rows, since mCShowTweaks has become 1 in the meantime.
    Choose(form, rad.mIdxType, 2);
    const wxSize size = pov->mpCPovRayGUI->GetSize();
    // The setting now disagrees with the page on purpose. If the next list also refreshed the
    // rows, the tweak rows would disappear, so finding mIdxMinimumReuse still shown proves that
    // this list left the layout alone.
    pov->mCShowTweaks.mValue = 0;
    Choose(form, rad.mIdxHighReproduce, 1);
    EXPECT_EQ(rad.mCRadHighReproduce.mValue, 1u);
    EXPECT_TRUE(Shown(form, rad.mIdxMinimumReuse));
    EXPECT_EQ(pov->mpCPovRayGUI->GetSize(), size);

    PovPhotons_cls& photons = pov->mCPhotons;
    MultiNumericalInputsPanel_cls* page = photons.mpCMNumPanel;
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Shown(page, photons.mIdxCount));
    EXPECT_FALSE(Shown(page, photons.mIdxMaxTrace));
    Choose(page, photons.mIdxType, 1);
    EXPECT_EQ(photons.mCPhotonsType.mValue, 1u);
    EXPECT_TRUE(Shown(page, photons.mIdxCount));
    EXPECT_TRUE(Shown(page, photons.mIdxMaxTrace));
    Choose(page, photons.mIdxType, 0);
    EXPECT_FALSE(Shown(page, photons.mIdxCount));
}

TEST_F(FrameMainRenderPages, SetToDefaltResetsTheVolumeDefaultsButKeepsTheRest)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    // The text in line is read into the item, changed is how the item writes itself back, and
    // reset is what it must write after Yes. The first two can differ in form: 0.5 is read and
    // 0.500000 is written.
    struct Item {
        ConfItem_cls* item;
        const wchar_t* line;
        std::string changed, reset;
    };
    // Where changed and reset are the same text, the item must survive the reset: the periodic
    // flag, the isosurface accuracy and output type, and the radiosity cache path. The types of
    // radiosity and photons do go back to 0, so the reset reaches further than the volume page.
    const Item items[] = {
        {&PovVolume_cls::msCInterpolate, L"PovVolumeInterpolate=2", "PovVolumeInterpolate=2\n",
         "PovVolumeInterpolate=1\n"},
        {&PovVolume_cls::msCMethod, L"PovVolumeSamplingMethod=1", "PovVolumeSamplingMethod=1\n",
         "PovVolumeSamplingMethod=3\n"},
        {&PovVolume_cls::msCInterval, L"PovVolumeIntervals=9", "PovVolumeIntervals=9\n", "PovVolumeIntervals=1\n"},
        {&PovVolume_cls::msCSampleMin, L"PovVolumeSampleMin=40", "PovVolumeSampleMin=40\n", "PovVolumeSampleMin=64\n"},
        {&PovVolume_cls::msCSampleMax, L"PovVolumeSampleMax=300", "PovVolumeSampleMax=300\n",
         "PovVolumeSampleMax=128\n"},
        {&PovVolume_cls::msCAALevel, L"PovVolumeAALevel=7", "PovVolumeAALevel=7\n", "PovVolumeAALevel=4\n"},
        {&PovVolume_cls::msCAAThreshould, L"PovVolumeAAThreshold=0.5", "PovVolumeAAThreshold=0.500000\n",
         "PovVolumeAAThreshold=0.050000\n"},
        {&PovVolume_cls::msCbPeriodic, L"PovVolumePeriodic=0", "PovVolumePeriodic=0\n", "PovVolumePeriodic=0\n"},
        {&PovIsosurface_cls::msCAccuracy, L"PovIsosurfaceAccuracy=0.25", "PovIsosurfaceAccuracy=0.250000\n",
         "PovIsosurfaceAccuracy=0.250000\n"},
        {&PovIsosurface_cls::msCOutputType, L"PovIsosurfaceOutputType=2", "PovIsosurfaceOutputType=2\n",
         "PovIsosurfaceOutputType=2\n"},
        {&pov->mCRadiosity.mCRadiosityPathDir, L"PovRadiosityPathDir=/tmp/cache.txt",
         "PovRadiosityPathDir=/tmp/cache.txt\n", "PovRadiosityPathDir=/tmp/cache.txt\n"},
        {&pov->mCPhotons.mCPhotonsType, L"PovPhotonsType=1", "PovPhotonsType=1\n", "PovPhotonsType=0\n"},
        {&pov->mCRadiosity.mCRadiosityType, L"PovRadiosityType=2", "PovRadiosityType=2\n", "PovRadiosityType=0\n"},
    };
    // Checking the written form straight after reading makes sure that each value was accepted.
    // Without it, an item that ignored its line could still hold its default and pass the check
    // after the reset.
    for (const Item& i : items) {
        i.item->ReadStrLine(i.line);
        EXPECT_EQ(std::string(i.item->Serialize().utf8_str()), i.changed);
    }
    pov->UpdateItems(true);
    MsgBoxRecorder boxes;
    // No keeps everything.
    boxes.Answer(wxID_NO);
    Press(pov->mpCPovRayGUI, PovRayGUI_cls::ID_DEFAULT);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Query");
    EXPECT_EQ(boxes.last().message, "Set to default ?");
    for (const Item& i : items)
        EXPECT_EQ(std::string(i.item->Serialize().utf8_str()), i.changed);
    boxes.Answer(wxID_YES);
    Press(pov->mpCPovRayGUI, PovRayGUI_cls::ID_DEFAULT);
    for (const Item& i : items)
        EXPECT_EQ(std::string(i.item->Serialize().utf8_str()), i.reset);
    // The pages show the defaults.
    PovPanelVolume_cls& volume = pov->mCPanelVolume;
    // The item gives the stored method, 3, and not the list position, which would be 2.
    EXPECT_EQ(volume.mpCMNumPanel->Item(volume.mIdxMethod).GetValueInt(), 3);
    EXPECT_TRUE(Shown(volume.mpCMNumPanel, volume.mIdxAARow));
    EXPECT_EQ(pov->mCPhotons.mpCMNumPanel->Item(pov->mCPhotons.mIdxType).GetValueInt(), 0);
    // The reset leaves these two static settings at 0.25 and 0, and TearDown does not cover them,
    // so they are put back by hand for the tests that follow.
    PovIsosurface_cls::msCAccuracy.SetItem("PovIsosurfaceAccuracy=", "0.001");
    PovVolume_cls::msCbPeriodic.SetItem("PovVolumePeriodic=", "1");
}

// "Set to Defalt" answered Yes: each page shows only the rows of its default
// choice at once, not the rows the user's choice had brought.
TEST_F(FrameMainRenderPages, SetToDefaltShowsOnlyTheRowsOfTheDefaultChoices)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    // Here choice is the item index of a list, value is the position picked in it, and row is the
    // row being watched. shownByDefault tells whether that row belongs to the default choice. The
    // volume method is listed twice to watch one row that must go away and one that must come
    // back.
    struct Case {
        const char* page;
        PovOptions_cls* section;
        int choice;
        int value;
        int row;
        bool shownByDefault;
    } const cases[] = {
        {"volume method", &pov->mCPanelVolume, pov->mCPanelVolume.mIdxMethod, 0, pov->mCPanelVolume.mIdxIntervals, false},
        {"volume method", &pov->mCPanelVolume, pov->mCPanelVolume.mIdxMethod, 0, pov->mCPanelVolume.mIdxAARow, true},
        {"radiosity", &pov->mCRadiosity, pov->mCRadiosity.mIdxType, 2, pov->mCRadiosity.mIdxCount, false},
        {"radiosity", &pov->mCRadiosity, pov->mCRadiosity.mIdxType, 2, pov->mCRadiosity.mIdxRecursion, false},
        {"photons", &pov->mCPhotons, pov->mCPhotons.mIdxType, 1, pov->mCPhotons.mIdxCount, false},
        {"size list", &pov->mCFormat, pov->mCFormat.mIdxSizePreset, 0, pov->mCFormat.mIdxWidthHeight, false},
        {"render region", &pov->mCPovRender, pov->mCPovRender.mIdxRegion, 2, pov->mCPovRender.mIdxCustomRegion, false},
        {"background", &pov->mCBG, pov->mCBG.mIdxBGType, 1, pov->mCBG.mIdxCloudStyle, false},
        {"focal blur", &pov->mCFocalBlur, pov->mCFocalBlur.mIdxFocalBlur, 1, pov->mCFocalBlur.mIdxScale, false},
    };
    // The user picks a choice other than the default on every page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_NE(c.section->mpCMNumPanel, nullptr);
        Choose(c.section->mpCMNumPanel, c.choice, c.value);
        // Row changes may be waiting in the event queue after a choice, so the queue is emptied
        // before the rows are looked at.
        ASSERT_TRUE(QueuedEventsHandled());
        // The user's choice must really have turned the row round. If it had not, the check after
        // the reset would pass even when the reset did nothing to the page.
        ASSERT_NE(Shown(c.section->mpCMNumPanel, c.row), c.shownByDefault) << "after the user's choice";
    }
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    Press(pov->mpCPovRayGUI, PovRayGUI_cls::ID_DEFAULT);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(boxes.count(), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // wxItemContainerImmutable is the wxWidgets interface that gives GetSelection for
        // different kinds of list controls. It does not derive from wxWindow, so a dynamic_cast
        // across the class tree is needed, and it yields null if the item is not a list.
        auto* list = dynamic_cast<wxItemContainerImmutable*>(c.section->mpCMNumPanel->GetPCwxWindow(c.choice));
        ASSERT_NE(list, nullptr);
        EXPECT_NE(list->GetSelection(), c.value) << "the list shows the default";
        EXPECT_EQ(Shown(c.section->mpCMNumPanel, c.row), c.shownByDefault) << "after the reset";
    }
}

TEST_F(FrameMainRenderPages, ProjectLinesKeepTheirOrderAndReadBackToTheSameBytes)
{
    // The render dialog is not opened here: the settings are read, saved and loaded through the
    // frame and the PovRay_cls object.
    FrameMain_cls* frame = Start();
    PovRay_cls* pov = frame->mpCPovRay;
    for (const wchar_t* line : {L"PovPhotonsType=1", L"PovPhotonsCount=7", L"PovPhotonsMaxTrace=3",
                                L"PovRadiosityType=1", L"PovRadiosityCount=100", L"PovFocalBlur=1",
                                L"PovFocalBlurQuality=4"})
        pov->ReadStrLine(line);
    const wxString text = pov->SerializeConf(true);
    // Each search starts where the previous one matched, so the strings must be found in this
    // order. A string that spans several lines also demands that those lines follow one another
    // directly, as with PovRadHighReproduce and PovRenderRegion.
    const std::string order[] = {"PovFocalBlur=1\n", "PovFocusLocation=", "PovOutputFomat=",
                                 "PovPhotonsType=1\nPovPhotonsCount=7\nPovPhotonsMaxTrace=3\nPovRadiosityType=1\n",
                                 "PovRadHighReproduce=0\nPovRenderRegion="};
    const std::string utf8(text.utf8_str());
    size_t at = 0;
    for (const std::string& s : order) {
        const size_t next = utf8.find(s, at);
        ASSERT_NE(next, std::string::npos) << s << "\n" << utf8;
        at = next;
    }
    // Through a project file: save, open, save gives the same bytes.
    const std::string first = mDir.file("first.qvr");
    const std::string second = mDir.file("second.qvr");
    MsgBoxRecorder boxes;
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(first), true));
    // The defaults are restored between saving and opening so that the values checked below can
    // only come from the file. The photon count goes from 7 to 20 here and must be 7 again after
    // the project is opened.
    pov->SetToDefault();
    EXPECT_EQ(pov->mCPhotons.mCPhotonsCount.mValue, 20);
    ASSERT_TRUE(frame->OpenProjectMain(wxString::FromUTF8(first)));
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(pov->mCPhotons.mCPhotonsCount.mValue, 7);
    EXPECT_EQ(pov->mCRadiosity.mCRadiosityType.mValue, 1u);
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(second), true));
    const std::string a = ReadFileBytes(first);
    // Only the remembered project path differs.
    EXPECT_EQ(RememberedAs(ReadFileBytes(second), second, first), a);
    EXPECT_NE(a.find("PovPhotonsType=1\nPovPhotonsCount=7\nPovPhotonsMaxTrace=3\n"), std::string::npos);
}

TEST_F(FrameMainRenderPages, RadiosityPhotonsAndFocalBlurRenderThroughTheWindow)
{
    FrameMain_cls* frame = StartWithDialog();
    LoadBall(frame);
    PovRay_cls* pov = frame->mpCPovRay;
    // A surface of the ball, lit from the camera; the volume is off.
    Menu(frame, 6035);
    // The volume filters are switched off through their valid flag and stay in the list.
    for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetList())
        if (item->mType == kFilterVolume)
            item->GetPData()->mCValid.mValue = false;
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    // The light has to be inserted before GetPPoint(0) is used to move it. It is then placed at
    // the camera position of canvas 0.
    ASSERT_TRUE(lights->InsertLightProc(0));
    const double* eye = frame->GetPCGLCanvas(0)->mCCamPos.mCPos.mPos;
    const double point[4] = {eye[0], eye[1], eye[2], 1.0};
    lights->GetPPoint(0)->ExecCommandInitSet(point);

    // The user turns the three on, on their pages.
    Choose(pov->mCRadiosity.mpCMNumPanel, pov->mCRadiosity.mIdxType, 2);
    Choose(pov->mCPhotons.mpCMNumPanel, pov->mCPhotons.mIdxType, 1);
    // The page counts photons in thousands, so 2 must reach the scene as "count 2000".
    pov->mCPhotons.mCPhotonsCount.mValue = 2;
    Choose(pov->mCFocalBlur.mpCMNumPanel, pov->mCFocalBlur.mIdxFocalBlur, 1);
    // Quality 0 must come out as the set of blur_samples 3, confidence 0.984375 and variance 1/64
    // looked for below, while the scale of 0.05 is written as the aperture.
    pov->mCFocalBlur.mCFocalBlurQuality.mValue = 0;
    pov->mCFocalBlur.mCFocalBlurScale.mValue = 0.05f;
    pov->UpdateItems(true);

    MsgBoxRecorder boxes;
    Press(pov->mpCPovRayGUI, PovRayGUI_cls::ID_RENDER_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    // The last message is read only when there is one, so that a failure prints the text of the
    // box that came up.
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().message : wxString());
    const std::string scene = File("povsnap0000.pov");
    ASSERT_FALSE(scene.empty());
    // The positions prove the nesting: both blocks start after global_settings opens and before it
    // closes. The closing brace is found as a brace alone at the start of a line, which the
    // tab-indented braces of the inner blocks do not match.
    const size_t global = scene.find("global_settings {\n");
    const size_t radiosity = scene.find("\tradiosity {\n\t\talways_sample on\n");
    const size_t photons = scene.find("\tphotons {\n\t\tcount 2000\t\tautostop 0");
    const size_t closing = scene.find("\n}\n", global);
    EXPECT_NE(scene.find("#include \"functions.inc\"\n"), std::string::npos);
    ASSERT_NE(global, std::string::npos);
    ASSERT_NE(radiosity, std::string::npos) << scene.substr(0, 800);
    ASSERT_NE(photons, std::string::npos) << scene.substr(0, 800);
    EXPECT_LT(global, radiosity);
    EXPECT_LT(radiosity, photons);
    EXPECT_LT(photons, closing);
    // The focal lines close the camera block.
    const size_t camera = scene.find("camera {\n");
    ASSERT_NE(camera, std::string::npos);
    // The second argument of substr is a length, so the start is subtracted from the end position.
    // The + 3 takes in the closing line break, brace and line break, which the pattern below needs
    // in order to show that the focal lines come last.
    const std::string block = scene.substr(camera, scene.find("\n}\n", camera) + 3 - camera);
    EXPECT_NE(block.find("\taperture 0.05\n\tblur_samples 3\n\tconfidence 0.984375\n\tvariance 1/64\n"
                         "\tfocal_point <0.000000000000,0.000000000000,0.000000000000>\n}\n"),
              std::string::npos)
        << block;
    // The surface takes part in the photons.
    EXPECT_NE(scene.find("\tphotons{ target off reflection off refraction off collect on }\n"
                         "\ttranslate < -0.5, -0.5, -0.5 >\n"),
              std::string::npos);

    // The renderer ends well and leaves its picture.
    ASSERT_TRUE(WaitFor([&] { return pov->GetBusyRunCount() == 0; }, 120000));
    // The wait above has a time limit, so the threads are joined only once no run is busy. The
    // queued events are handled after that, and the boxes are counted again because a message
    // about a failed run could arrive only then.
    pov->JoinAll();
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().message : wxString());
    EXPECT_TRUE(std::filesystem::exists(mDir.file("povsnap0000.png")));
    wxImage picture(wxString::FromUTF8(mDir.file("povsnap0000.png")));
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetWidth(), 64);
    // The scene is rendered a second time outside the dialog, at 32x24. This shows that the
    // written file stands on its own, and the log is printed if it does not.
    const PovRenderResult again = RenderPovScene(mDir.file("povsnap0000.pov"), 32, 24);
    EXPECT_TRUE(again.ok) << again.log;
    EXPECT_EQ(again.exitStatus, 0);
}

TEST_F(FrameMainRenderPages, TweaksShownInTheAdvancedSettingsAddTheRadiosityTweakRows)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovRadiosity_cls& rad = pov->mCRadiosity;
    Choose(rad.mpCMNumPanel, rad.mIdxType, 2);
    // The tweak rows must be absent at first, otherwise finding them at the end would say nothing
    // about the advanced settings.
    EXPECT_FALSE(Shown(rad.mpCMNumPanel, rad.mIdxMinimumReuse));
    MultiNumericalInputs_cls* advanced = pov->mpCPovRayGUI->mpCMNumAdvanced;
    ASSERT_NE(advanced, nullptr);
    // "Tweaks" is the advanced form's last list.
    const int tweaks = advanced->GetLastVCIndex();
    // The answerer must exist before the button is pressed, because it steps in when the modal
    // dialog is about to run. It sets the list, presses the form's own OK button so that the value
    // is taken over, and returns wxID_OK as the result of the dialog.
    ModalDialogAnswerer answer([&](wxDialog&) {
        Choose(advanced, tweaks, 1);
        Press(advanced->mpCButtonOK, advanced->mpCButtonOK->GetId());
        return static_cast<int>(wxID_OK);
    });
    Press(pov->mpCPovRayGUI, PovRayGUI_cls::ID_ADVANCED);
    ASSERT_TRUE(WaitQueuedHandled(pov->mpCPovRayGUI));
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(answer.count(), 1);
    EXPECT_EQ(pov->mCShowTweaks.mValue, 1u);
    // No list on the radiosity page is chosen again here: accepting the advanced settings has to
    // refresh the page by itself, unlike a direct write to mCShowTweaks.
    for (int row : {rad.mIdxMinimumReuse, rad.mIdxNearestCount, rad.mIdxHighReproduce})
        EXPECT_TRUE(Shown(rad.mpCMNumPanel, row)) << row;
}

TEST_F(FrameMainRenderPages, ASampleMinimumAboveTheMaximumTypedOnTheVolumePageIsCorrected)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovPanelVolume_cls& volume = pov->mCPanelVolume;
    // The minimum sits in the row after the method and intervals items.
    int minimum = -1;
    // The field is found by the address of the variable it edits, so the test keeps working when
    // rows are moved. GetLastVCIndex gives the last valid index, not a count, hence the <=.
    for (int i = 0; i <= volume.mpCMNumPanel->GetLastVCIndex(); ++i)
        if (volume.mpCMNumPanel->Item(i).mpVariable == &PovVolume_cls::msCSampleMin.mValue)
            minimum = i;
    ASSERT_GE(minimum, 0);
    auto* field = dynamic_cast<AtoiSpinCtrl_cls*>(volume.mpCMNumPanel->GetPCwxWindow(minimum));
    ASSERT_NE(field, nullptr);
    // Only the control is changed here; pressing the export button carries the number into the
    // setting. As 300 is above the default maximum of 128, the minimum must be lowered to 128,
    // both in the setting and in the field on the page.
    field->SetValue(300);
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    Press(pov->mpCPovRayGUI, PovRayGUI_cls::ID_EXPORT_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    // More boxes may follow during the export, so the count is only a lower limit and the warning
    // is looked for in the first one.
    ASSERT_GE(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Warning");
    EXPECT_NE(boxes.shown()[0].message.Find("!! Detect SampleMin > SampleMax\nSetting SampleMin to 128.\n"),
              wxNOT_FOUND)
        << boxes.shown()[0].message;
    EXPECT_EQ(PovVolume_cls::msCSampleMin.mValue, 128);
    EXPECT_EQ(field->GetValue(), 128);
    // The minimum is static and not covered by TearDown, so its default of 64 is restored here.
    PovVolume_cls::msCSampleMin.mValue = 64;
}

// The radiosity, photons and focal-blur pages size their labels by their
// text, as the other pages do: no label is cut short, every row ends at
// the page's right edge, and rows of the same controls start them at the
// same place (lists under lists, sliders under sliders).
TEST_F(FrameMainRenderPages, LabelsAreWholeAndControlsLineUpOnEveryPage)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovRayGUI_cls* gui = pov->mpCPovRayGUI;
    // Every row a user can bring up is shown.
    pov->mCShowTweaks.mValue = 1;
    // Reuse 1 with type 2 and the tweaks on is the combination that shows the cache file and the
    // tweak rows together. The type is chosen last so that the page is worked out with the other
    // two settings in place.
    Choose(pov->mCRadiosity.mpCMNumPanel, pov->mCRadiosity.mIdxReuse, 1);
    Choose(pov->mCRadiosity.mpCMNumPanel, pov->mCRadiosity.mIdxType, 2);
    Choose(pov->mCPhotons.mpCMNumPanel, pov->mCPhotons.mIdxType, 1);
    Choose(pov->mCFocalBlur.mpCMNumPanel, pov->mCFocalBlur.mIdxFocalBlur, 1);
    for (int location : {3, 4}) {
        Choose(pov->mCFocalBlur.mpCMNumPanel, pov->mCFocalBlur.mIdxLocationType, location);
        const struct {
            const char* page;
            PovOptions_cls* section;
        } pages[] = {{"Radiosity", &pov->mCRadiosity}, {"Photons", &pov->mCPhotons},
                     {"Focal Blur", &pov->mCFocalBlur}};
        for (const auto& p : pages) {
            SCOPED_TRACE(p.page);
            MultiNumericalInputsPanel_cls* form = p.section->mpCMNumPanel;
            // A page is laid out when it is shown.
            for (wxNotebook* book : {gui->mpCNotebookUpper, gui->mpCNotebookLower})
                for (size_t i = 0; i < book->GetPageCount(); ++i)
                    if (book->GetPageText(i) == p.page)
                        book->SetSelection(i);
            ASSERT_TRUE(WaitFor([form] { return form->IsShownOnScreen(); }, 5000));
            form->Layout();
            // A right edge of -1 means that no row has been measured; the first one sets it for
            // the page. The rows are counted so that the test can tell whether anything was
            // compared.
            int rightEdge = -1, rows = 0;
            // Where the first control of a row starts, by the row's kind:
            // its first control's type and its number of controls.
            std::map<std::pair<int, int>, int> starts;
            for (int i = 0; i <= form->GetLastVCIndex(); ++i) {
                const GeneralPointer_cls& item = form->Item(i);
                // Items without a visible label are passed over. They are either hidden or
                // controls inside a row, which are measured through the row that owns them.
                if (item.mpLabel == nullptr || !item.mpLabel->IsShown())
                    continue;
                const wxRect label = item.mpLabel->GetRect();
                EXPECT_GE(label.width, item.mpLabel->GetTextExtent(item.mLabel).GetWidth()) << item.mLabel;
                int first = i, last = i;
                // Type 60 is a row that carries the label while its controls are the items after
                // it, marked with mbInRow and the row's index. For a row at 5 with controls 6 and
                // 7, first becomes 6 and last moves from 5 to 7. The bound on last keeps Item(last
                // + 1) within the form.
                if (item.mType == 60) {
                    first = i + 1;
                    while (last < form->GetLastVCIndex() && form->Item(last + 1).mbInRow &&
                           form->Item(last + 1).mRowIndex == i)
                        ++last;
                }
                wxWindow* control = form->GetPCwxWindow(first);
                if (control == nullptr || !control->IsShown() || form->GetPCwxWindow(last) == nullptr)
                    continue;
                const int right = form->GetPCwxWindow(last)->GetRect().GetRight();
                if (rightEdge < 0)
                    rightEdge = right;
                EXPECT_EQ(right, rightEdge) << item.mLabel;
                // The second number is one less than the count of controls: 0 for a single control
                // and 1 for a pair. A plain item and a row holding one control of the same type
                // therefore fall into the same group and must line up.
                const auto kind = std::make_pair(form->Item(first).mType, last - first);
                const int left = control->GetRect().GetLeft();
                EXPECT_GT(left, label.GetLeft()) << item.mLabel;
                // The first row of a kind sets the place that later rows of that kind are compared
                // with.
                if (starts.count(kind) == 0)
                    starts[kind] = left;
                EXPECT_EQ(left, starts[kind]) << item.mLabel;
                ++rows;
            }
            // With fewer than two measured rows the comparisons above would pass without having
            // compared anything.
            EXPECT_GE(rows, 2);
        }
    }
}

// Colours above 1 from a project are written to the scene as they stand and
// shown on the background page's buttons by their low 8 bits, the colour the
// button's dialog opens with.
TEST_F(FrameMainRenderPages, BackgroundColoursAboveOneShowOnTheirButtonsAsTheirDialogsOpen)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovBG_cls& bg = pov->mCBG;
    const std::string project = mDir.file("bright.qvr");
    WriteFileBytes(project, "PovBGColor0=1.5 0.5 0\nPovBGType=2\nPovBGNebulaType=1\nPovBGNebulaColor1=2 1 0.25\n");
    {
        // The recorder lives only inside this block, so it catches the boxes of opening the
        // project and is gone before the buttons are clicked.
        MsgBoxRecorder boxes;
        ASSERT_TRUE(OpenProjectByMenu(frame, project));
    }
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_FLOAT_EQ(bg.mCBGColor0.mAValue[0], 1.5f);
    // The colours come from multiplying by 255, cutting off the fraction and keeping the low 8
    // bits. 1.5 gives 382, and 382 - 256 = 126; 0.5 gives 127; 2 gives 510, and 510 - 256 = 254;
    // 0.25 gives 63.
    const struct Case {
        int index;
        wxColour shown;
    } cases[] = {{bg.mIdxColor0, wxColour(126, 127, 0)}, {bg.mIdxNebulaColors + 1, wxColour(254, 255, 63)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        wxWindow* button = bg.mpCMNumPanel->GetPCwxWindow(c.index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetBackgroundColour(), c.shown);
        // The colour starts out invalid, so the comparison below fails if no colour dialog was
        // opened to fill it.
        wxColour preset;
        {
            // The colour is read from the dialog's data before it closes. The answer is Cancel, so
            // the stored 1.5 must stay as it was loaded, which is checked at the end.
            ModalDialogAnswerer seam([&](wxDialog& dialog) {
                if (auto* colours = dynamic_cast<wxColourDialog*>(&dialog))
                    preset = colours->GetColourData().GetColour();
                return static_cast<int>(wxID_CANCEL);
            });
            // The click is sent to the button's handler directly, and ProcessEvent runs it before
            // returning. The event object is set because a hand-made event does not name its
            // sender by itself.
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
            ASSERT_TRUE(QueuedEventsHandled());
            EXPECT_EQ(seam.count(), 1);
        }
        EXPECT_EQ(preset, c.shown) << "the button and its dialog disagree";
    }
    EXPECT_EQ(bg.GetColourBG(0), wxColour(126, 127, 0));
    EXPECT_EQ(bg.GetColourBGN(1), wxColour(254, 255, 63));
    // Showing 126 on the button must not change the setting. The float stays 1.5, and the scene
    // gets it with eight decimals.
    EXPECT_FLOAT_EQ(bg.mCBGColor0.mAValue[0], 1.5f);
    EXPECT_NE(bg.GetPovStr(false).find("background { rgb<1.50000000,0.50000000,0.00000000>}"), wxString::npos);
}
