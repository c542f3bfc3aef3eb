// The volume's panel and advanced dialog in the running program: the
// colouring list with its colour bar, the colouring by another slot, the
// RGBA question for colour curves, and the advanced media settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/spinctrl.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>

#include "app/ProgramFixture.h"
#include "app/clsImportList.h"
#include "filters/clsFilterCtrl.h"
#include "harness/PovRender.h"
#include "harness/ScreenGrab.h"
#include "objects/clsPovVolume.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "preview/clsCustomColorGUI.h"
#include "preview/clsPreviewProperty.h"
#include "preview/clsPreviewPropertyGUI.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetEX.h"

namespace volume_panel_test {

// Drives the running program through its own controls and compares what the user does in a
// volume's panel with the stored settings, the saved project text, the rendered views and the
// generated scene text. A test gets the main frame from Start, finds a volume in a slot's filter
// chain, reaches its panel through it and sends list choices, button presses and menu commands.
// Loading, painting and texture building finish later than the call that causes them, so steps
// wait for queued events or a state before they check. The colour curves, the preview's texture
// type and several render settings are shared by the whole program, so tests that depend on them
// set them first.
constexpr int kMenuAddVolume = 6043;
constexpr int kMenuAdvanced = 6068;
constexpr int kMenuColorLists = FrameMain_cls::ID_MENU_REFRESH_COLOR_LISTS;

// Every menu command that reaches a window while it lives, in order.
class MenuSpy : public wxEventFilter {
public:
    // wxWidgets calls a registered filter for an event before any handler sees it, so a command is
    // recorded even when no window handles it.
    MenuSpy() { wxEvtHandler::AddFilter(this); }
    // The filter list holds a plain pointer to this object, so it must be taken out before the
    // object dies or the next event would go to freed memory.
    ~MenuSpy() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        // Filters see events of all types, paints and timers included, so the type is tested
        // before the id is kept.
        if (event.GetEventType() == wxEVT_MENU)
            mIds.push_back(event.GetId());
        // Event_Skip lets normal processing go on. Another result would end the event here, and
        // the command under test would never run.
        return Event_Skip;
    }
    // Looks at everything recorded since construction, so a test that cares about one action
    // creates the spy just before that action, in a scope of its own.
    bool Saw(int id) const { return std::find(mIds.begin(), mIds.end(), id) != mIds.end(); }
    std::vector<int> mIds;
};

// Fixture with the steps the tests share: finding a volume and its panel, working the panel,
// writing density files and taking pictures of a view. Helpers that use ASSERT return void, as the
// macro requires, and a failure there leaves the helper alone, while the calling test runs on
// unless it checks.
class VolumePanel : public ProgramTest {
protected:
    PovVolume_cls* Volume(FrameMain_cls* frame, int slot)
    {
        // A slot's chain can hold filters of other types, so the type is tested before the cast.
        // The first volume found is returned, and nullptr when the slot has none, which the tests
        // also use to wait for a volume to appear.
        FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned int>(slot));
        for (FilterBase_cls* item : chain->GetList())
            if (item->GetType() == kFilterVolume)
                return static_cast<PovVolume_cls*>(item);
        return nullptr;
    }
    static PovVolumeGUI_cls* Gui(PovVolume_cls* volume)
    {
        // The volume must not be null, so tests check the result of Volume first wherever it may
        // be missing.
        return static_cast<PovVolumeGUI_cls*>(volume->GetPFilterGUI());
    }
    // Picks an entry of a list of the form as the user would.
    static void Choose(MultiNumericalInputsBase_cls* form, int item, int selection)
    {
        // Going through the form's list runs the panel's own handling of a choice, such as undo
        // steps, warnings and row changes, which writing the field directly would not.
        ASSERT_TRUE(ChooseInFormList(form, item, selection));
    }
    static std::vector<wxString> Choices(MultiNumericalInputsBase_cls* form, int item)
    {
        // An item that is no such list gives an empty result, so a comparison with the expected
        // entries fails instead of crashing.
        auto* combo = dynamic_cast<AtoiComboCtrl_cls*>(form->GetPCwxWindow(item));
        std::vector<wxString> out;
        if (combo != nullptr)
            for (unsigned int i = 0; i < combo->GetCount(); ++i)
                out.push_back(combo->GetString(i));
        return out;
    }
    static bool Shown(MultiNumericalInputsPanel_cls* form, int index)
    {
        // IsShown reports the control's own flag and ignores its parents, so the answer tells what
        // the panel decided for the row, even if the panel itself is off screen.
        wxWindow* control = form->GetPCwxWindow(index);
        return control != nullptr && control->IsShown();
    }
    static void ClickBar(PovVolumeGUI_cls* gui)
    {
        // The press is built by hand and given straight to the bar's handler, so it needs neither
        // the real pointer nor the focus. Object and id are set as they would be for a real event.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(gui->mpCColorBar);
        down.SetId(gui->mpCColorBar->GetId());
        gui->mpCColorBar->GetEventHandler()->ProcessEvent(down);
    }
    // A volume file of x * 4 * 4 voxels in the test folder.
    std::string Df3(const std::string& name, int x)
    {
        // A DF3 header is three 16-bit sizes with the high byte first, so x = 6 gives 0 6 0 4 0 4.
        // The braces build the string from single characters and keep the zero bytes, where a
        // string literal would end at the first one. x must fit in one byte.
        std::string bytes = {0, static_cast<char>(x), 0, 4, 0, 4};
        // One byte per voxel, 4 * 4 = 16 for each step of x: 96 bytes for x = 6, all of the same
        // density.
        bytes += std::string(static_cast<size_t>(x) * 16, '\x40');
        const std::string path = mDir.file(name);
        WriteFileBytes(path, bytes);
        return path;
    }
    // A picture of the view rendered anew, once the textures are ready;
    // empty when the view never got to render.
    static std::vector<unsigned char> RenderedAnew(DF3SeqCtrl_cls* slots, MainGLCanvas_cls* view)
    {
        // Queued events go first because they may ask for new textures. Asking for readiness
        // before they ran could report the old textures as finished.
        if (!QueuedEventsHandled() || !WaitFor([&] { return slots->CheckUpdate(); }, 20000))
            return {};
        // The count is read before the redraw is asked for. Read afterwards, it could already
        // include the new picture, and the wait below would never end in time.
        const int before = view->mRenderCount;
        view->ForceNewDraw();
        // Refresh just marks the window for painting. The paint comes from the event loop, which
        // is why the render count is awaited instead of the picture being read at once.
        view->Refresh(false);
        if (!WaitFor([&] { return view->mRenderCount > before; }, 20000))
            return {};
        // Returned by value, so the caller's picture stays as it is when the view renders again,
        // and pictures of several states can be compared.
        return view->mVPicture;
    }
    // Layers of eight densities read into slot 0, with its volume.
    void LoadLayers(FrameMain_cls* frame, PovVolume_cls** volume)
    {
        // The layers differ along x, the fastest running index of the file: i % 8 * 20 + 60 gives
        // 60, 80 and so on up to 200, and then starts again. Different densities are needed for a
        // colour map to show several colours.
        std::string bytes = {0, 8, 0, 8, 0, 8};
        for (int i = 0; i < 512; ++i)
            bytes += static_cast<char>(i % 8 * 20 + 60);
        WriteFileBytes(mDir.file("layers.df3"), bytes);
        mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("layers.df3")), true);
        // Loading goes on after AddFileSequence returns, so the slots must report themselves up to
        // date before a volume is looked for.
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        // Opening data may bring a volume along. The menu adds one only if none turns up within
        // three seconds, so that the chain does not end up with two.
        if (!WaitFor([&] { return Volume(frame, 0) != nullptr; }, 3000))
            Menu(frame, kMenuAddVolume);
        *volume = Volume(frame, 0);
        // The caller's pointer is null when this fails, so callers wrap the whole call in
        // ASSERT_NO_FATAL_FAILURE and stop there.
        ASSERT_NE(*volume, nullptr);
    }
    // View 0 keeping its pictures and drawing the data alone (no grid, items,
    // box or wire), with the preview's textures made as RGBA.
    static MainGLCanvas_cls* DataOnlyViewWithRGBATextures(FrameMain_cls* frame)
    {
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        // Without this the view's picture is not there to compare, so it is set before the first
        // rendering.
        view->mbKeepPicture = true;
        view->mCShowGrid.mValue = false;
        view->mCShowItems.mValue = false;
        view->mCShowBox.mValue = false;
        view->mCShowWire.mValue = false;
        // This sets the type and nothing more. Callers follow it with command 6108 or a new
        // colouring, which bring the textures in line with it.
        FilterCtrl_cls::mspCPreviewPropertyLink->mCTextureType.mValue = PreviewProperty_cls::TEXTURE_RGBA;
        return view;
    }
    static void AddCurves(int count)
    {
        // The curves hang on a global object and outlive a single test, so the count is brought to
        // the wanted number from either side instead of counting on an empty list. The panels'
        // lists learn of the change when the caller sends kMenuColorLists.
        CustomColor_cls* curves = GCColoring.GetCustomColorLink();
        ASSERT_NE(curves, nullptr);
        // The assertion also ends the loop: if no curve can be added, the count never grows.
        while (static_cast<int>(curves->GetItemNum()) < count)
            ASSERT_TRUE(curves->AddItem());
        while (static_cast<int>(curves->GetItemNum()) > count)
            curves->RemoveItem();
    }
};

} // namespace volume_panel_test

using namespace volume_panel_test;

// The list is the ten built-in colourings followed by one entry for each curve, so curve n has
// index 10 + n. Checks that the list grows and shrinks with the curves while the volume's stored
// index is left alone.
TEST_F(VolumePanel, TheColouringListFollowsTheCurvesAndKeepsItsChoice)
{
    FrameMain_cls* frame = Start();
    // Curves left from elsewhere would add entries, so the list is brought down to the built-in
    // ones before it is compared.
    AddCurves(0);
    Menu(frame, kMenuColorLists);
    PovVolume_cls* volume = Volume(frame, 0);
    ASSERT_NE(volume, nullptr);
    PovVolumeGUI_cls* gui = Gui(volume);
    MultiNumericalInputsPanel_cls* form = gui->mpCMNumPanel;
    const std::vector<wxString> builtIn = {"Monochrome",
                                           "Red-Yellow",
                                           "Pink",
                                           "Thin Blue(Red-White)",
                                           "Green",
                                           "GreenYellow",
                                           "Wine red(Green-White)",
                                           "purple",
                                           "blue",
                                           "Blue-Yellow(Blue-White)"};
    EXPECT_EQ(Choices(form, gui->mColorItem), builtIn);

    AddCurves(3);
    // The curves were changed behind the panel's back, and this command makes it read them again.
    Menu(frame, kMenuColorLists);
    std::vector<wxString> withCurves = builtIn;
    for (const char* name : {"Color 0", "Color 1", "Color 2"})
        withCurves.push_back(name);
    EXPECT_EQ(Choices(form, gui->mColorItem), withCurves);
    // The last curve chosen, then taken away: the choice stays as it is.
    volume->mCData.mCColor.mValue = 12;
    AddCurves(2);
    Menu(frame, kMenuColorLists);
    // Ten built-in entries and two curves make the last valid index 11, so the stored 12 now
    // points past the end of the list.
    EXPECT_EQ(Choices(form, gui->mColorItem).size(), 12u);
    EXPECT_EQ(volume->mCData.mCColor.mValue, 12);
    // The project text keeps the index too, so a saved volume finds its colouring again when the
    // curve returns.
    EXPECT_NE(volume->SerializeConf().find("VolumeColor=12\n"), wxString::npos);
    AddCurves(0);
}

// Goes through one colouring of each kind, because the caption, the row for the colouring slot,
// the colour source and the reaction to a click all depend on the kind.
TEST_F(VolumePanel, EachColouringHasItsCaptionBarRowAndClick)
{
    FrameMain_cls* frame = Start();
    AddCurves(3);
    Menu(frame, kMenuColorLists);
    PreviewProperty_cls* preview = FilterCtrl_cls::mspCPreviewPropertyLink;
    ASSERT_NE(preview, nullptr);
    // A curve chosen with another texture type may raise the RGBA question, which would disturb
    // the count of dialogs below.
    preview->mCTextureType.mValue = PreviewProperty_cls::TEXTURE_RGBA;
    PovVolume_cls* volume = Volume(frame, 0);
    PovVolumeGUI_cls* gui = Gui(volume);
    MultiNumericalInputsPanel_cls* form = gui->mpCMNumPanel;
    ASSERT_NE(gui->mpCColorBar, nullptr);
    CustomColor_cls* curves = GCColoring.GetCustomColorLink();

    // What the panel should show and do for one entry of the colouring list.
    struct Case {
        int colour;
        const char* caption;
        bool methodRow;
        int dialogs;  // colour dialogs a click on the bar opens
        bool curveDialog;
    };
    // Index 0 is the single colour, 3 a built-in map, and 12 the third curve, since 12 - 10 = 2.
    const Case cases[] = {{0, "Mono Color", false, 1, false},
                          {3, "Pseudo Color", true, 0, false},
                          {12, "Color Curve", true, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        Choose(form, gui->mColorItem, c.colour);
        EXPECT_EQ(volume->mCData.mCColor.mValue, c.colour);
        EXPECT_EQ(gui->mpCColorBar->mstrCaption, c.caption);
        EXPECT_EQ(Shown(form, gui->mColoringMethodItem), c.methodRow);
        for (int channel = 0; channel < 3; ++channel) {
            // The single colour does not depend on the density, so it is the expected value unless
            // one of the branches below replaces it.
            double expected = volume->mCData.mCMonoColor.mAValue[channel];
            if (c.colour == 3) {
                float rgb[3];
                // The bar must take its colours from the same table as the rest of the program, so
                // the expected value is asked from there instead of being written down.
                GCColoring.GetColor(rgb, 0.25f, 3, true);
                expected = rgb[channel];
            } else if (c.colour == 12) {
                // The last argument is the curve's own number, the list index 12 less the ten
                // built-in entries.
                expected = curves->GetCustomColor(0.25, static_cast<unsigned>(channel), true, 2);
            }
            EXPECT_NEAR(gui->GetColor(0.25, channel), expected, 1e-6) << channel;
        }
        // Created after the choice, so that commands sent by the choice itself are not mistaken
        // for the click's.
        MenuSpy spy;
        const float before[3] = {volume->mCData.mCMonoColor.mAValue[0], volume->mCData.mCMonoColor.mAValue[1],
                                 volume->mCData.mCMonoColor.mAValue[2]};
        {
            // Picks blue and then cancels. If the panel took the colour without looking at the
            // dialog's result, the comparison with the earlier colour below would show it.
            ModalDialogAnswerer cancel([](wxDialog& dialog) {
                if (auto* colours = dynamic_cast<wxColourDialog*>(&dialog))
                    colours->GetColourData().SetColour(wxColour(0, 0, 255));
                return static_cast<int>(wxID_CANCEL);
            });
            ClickBar(gui);
            // A dialog that should come is awaited. One that should not come cannot be awaited, so
            // the queue is emptied instead to give a late one the chance to appear before the
            // count is checked.
            if (c.dialogs > 0)
                WaitFor([&] { return cancel.count() >= c.dialogs; });
            else
                EXPECT_TRUE(WaitQueuedHandled(wxTheApp)); // no dialog may open
            EXPECT_EQ(cancel.count(), c.dialogs);
        }
        // The click on a curve's bar sends a menu command instead of opening a colour dialog, so
        // it is seen by the spy and not by the dialog count.
        EXPECT_EQ(spy.Saw(6094), c.curveDialog);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(volume->mCData.mCMonoColor.mAValue[channel], before[channel]) << "a cancelled dialog";
    }

    // On the mono colour, the dialog's choice becomes the volume's colour.
    Choose(form, gui->mColorItem, 0);
    {
        ModalDialogAnswerer ok([](wxDialog& dialog) {
            // The dialog works in bytes and the volume in fractions: 0, 255 and 51 become 0, 1 and
            // 51 / 255 = 0.2.
            if (auto* colours = dynamic_cast<wxColourDialog*>(&dialog))
                colours->GetColourData().SetColour(wxColour(0, 255, 51));
            return static_cast<int>(wxID_OK);
        });
        ClickBar(gui);
        EXPECT_EQ(ok.count(), 1);
    }
    EXPECT_FLOAT_EQ(volume->mCData.mCMonoColor.mAValue[0], 0.0f);
    EXPECT_FLOAT_EQ(volume->mCData.mCMonoColor.mAValue[1], 1.0f);
    EXPECT_FLOAT_EQ(volume->mCData.mCMonoColor.mAValue[2], 0.2f);
    // Asked at another density than before, 0.9, since the single colour must be the same along
    // the whole bar.
    EXPECT_NEAR(gui->GetColor(0.9, 2), 0.2, 1e-6);
    AddCurves(0);
}

// The "Coloring Method" row follows the colour through the panel's head
// button and through undo and redo: a folded panel shows no row, and an
// unfolded one shows the row only for a colour map.
TEST_F(VolumePanel, TheColouringSlotRowFollowsTheColourThroughFoldsUndoAndRedo)
{
    FrameMain_cls* frame = Start();
    PovVolume_cls* volume = Volume(frame, 0);
    ASSERT_NE(volume, nullptr);
    PovVolumeGUI_cls* gui = Gui(volume);
    MultiNumericalInputsPanel_cls* form = gui->mpCMNumPanel;
    // Presses the head button and checks that the panel really changed sides. Without that check a
    // press that did nothing would let the row tests pass for the wrong reason.
    auto toggle = [&] {
        const bool open = form->mbOpen;
        Press(form, form->GetItemId(FilterGUI_cls::kHeaderButtonItem));
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_NE(form->mbOpen, open);
    };
    // The panel's state at the start is not assumed: the steps below count on an open one.
    if (!form->mbOpen)
        toggle();
    Choose(form, gui->mColorItem, 0);
    ASSERT_FALSE(Shown(form, gui->mColoringMethodItem));
    // Folded and unfolded again. Unfolding shows the panel's rows, and it must leave out the one
    // that does not belong to the single colour.
    toggle();
    toggle();
    EXPECT_FALSE(Shown(form, gui->mColoringMethodItem)) << "unfolded with the mono colour";

    Choose(form, gui->mColorItem, 3);
    ASSERT_TRUE(Shown(form, gui->mColoringMethodItem));
    toggle();
    // The panel was folded after the colour was chosen, yet one undo must reach the colour, so
    // folding may not leave an undo step of its own.
    Menu(frame, wxID_UNDO);
    ASSERT_EQ(volume->mCData.mCColor.mValue, 0);
    Menu(frame, wxID_REDO);
    ASSERT_EQ(volume->mCData.mCColor.mValue, 3);
    // Redo brings back a colour map, which would show the row in an open panel. The fold has to
    // win here.
    EXPECT_FALSE(Shown(form, gui->mColoringMethodItem)) << "redone in the folded panel";
    toggle();
    // The row hidden during the redo must appear now, so its state is worked out from the colour
    // at unfolding and not remembered from the folding.
    EXPECT_TRUE(Shown(form, gui->mColoringMethodItem)) << "unfolded with a colour map";
    Menu(frame, wxID_UNDO);
    EXPECT_FALSE(Shown(form, gui->mColoringMethodItem)) << "undone to the mono colour";
}

// The Custom Color dialog's two bars line up with its curve graph: the band
// and the curves start ten pixels in, the bars without a frame, the graph
// inside one. An item panel's bar starts four pixels in, inside its frame.
TEST_F(VolumePanel, TheColourBarsAndTheCurveGraphStartWhereTheirLayoutsSay)
{
    FrameMain_cls* frame = Start();
    PovVolume_cls* volume = Volume(frame, 0);
    ASSERT_NE(volume, nullptr);
    Menu(frame, 6094);
    CustomColorGUI_cls* editor = mpMain->mpCCustomColor->mpCGUI;
    ASSERT_NE(editor, nullptr);
    // The panels are drawn at their client size, so the editor has to be laid out and on screen
    // first.
    ASSERT_TRUE(WaitFor([&] { return editor->IsShownOnScreen(); }, 5000));
    // A panel, the x at which its band or curves start, and whether a frame line stands in the
    // column just left of that.
    struct Case {
        const char* what;
        GraphPanel_cls* panel;
        int margin;
        bool frame;
    };
    const Case cases[] = {{"color * density bar", editor->mpCDensityBar, 10, false},
                          {"colour bar", editor->mpCColorBar, 10, false},
                          {"curve graph", editor->mpCGraph, 10, true},
                          {"volume panel's bar", Gui(volume)->mpCColorBar, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.panel, nullptr);
        const wxSize size = c.panel->GetClientSize();
        // Wider than the margins of both sides together, so the columns looked at below belong to
        // the left edge.
        ASSERT_GT(size.GetWidth(), 40);
        wxBitmap bitmap(size.GetWidth(), size.GetHeight(), 24);
        {
            // The inner scope ends the drawing context before the bitmap is read: a bitmap should
            // not be converted while it is still selected into one.
            wxMemoryDC dc(bitmap);
            // White marks the pixels the panel did not touch, which is how the test below tells
            // margin from drawing.
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            c.panel->UpdateDisplay(dc);
        }
        const wxImage image = bitmap.ConvertToImage();
        // The middle row keeps clear of the top and bottom edges of a frame, which would count as
        // drawing at every x.
        const int y = size.GetHeight() / 2;
        auto white = [&](int x) {
            return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
        };
        // For a margin of 10 the columns 0 to 8 must be untouched and column 9 is judged by the
        // frame flag. For a margin of 4 they are 0 to 2, and column 3.
        for (int x = 0; x < c.margin - 1; ++x)
            EXPECT_TRUE(white(x)) << "drawn at x " << x;
        if (c.frame)
            EXPECT_FALSE(white(c.margin - 1)) << "no frame left of the band";
        else
            EXPECT_TRUE(white(c.margin - 1)) << "a frame left of the band";
    }
    // The editor belongs to the main program and not to this test, so it is hidden and not
    // destroyed.
    editor->Hide();
}

// The list's first entry means the volume's own slot and entry n means slot n - 1. Slots 0 and 2
// are four voxels wide and slot 1 is six, so from slot 0 the entry 2 must be refused and the entry
// 3 accepted.
TEST_F(VolumePanel, ColouringByAnotherSlotNeedsFramesOfTheSameSize)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    const int sizes[3] = {4, 6, 4};
    for (int slot = 0; slot < 3; ++slot) {
        // A file is opened into the active slot, so the slot is selected before each file.
        frame->mpCDF3SeqCtrl->SetActiveSlot(slot);
        mpMain->OpenFileSequence(wxString::FromUTF8(Df3("slot" + std::to_string(slot) + ".df3", sizes[slot])));
    }
    // Slot 3 gets a volume but no data, which leaves nothing to compare its colouring slot with.
    frame->mpCDF3SeqCtrl->SetActiveSlot(3);
    Menu(frame, kMenuAddVolume);
    // The sizes come in with the loading, and 6 is the width of the middle file alone, so seeing
    // it means that this file has arrived.
    WaitFor([&] { return frame->mpCDF3SeqCtrl->GetCurrentSizeOf1Data(0, 1) == 6u; });
    ASSERT_EQ(frame->mpCDF3SeqCtrl->GetCurrentSizeOf1Data(0, 1), 6u);
    // Messages from opening the files are dropped, so that the counts below belong to the choices.
    boxes.clear();

    // Slot 3 coloured by slot 0: nothing is compared.
    PovVolume_cls* fourth = Volume(frame, 3);
    ASSERT_NE(fourth, nullptr);
    fourth->mCData.mCColor.mValue = 1;
    Choose(Gui(fourth)->mpCMNumPanel, Gui(fourth)->mColoringMethodItem, 1);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(fourth->mCData.mCDataForColoring.mValue, 1);

    PovVolume_cls* first = Volume(frame, 0);
    PovVolumeGUI_cls* gui = Gui(first);
    first->mCData.mCColor.mValue = 1;
    Choose(gui->mpCMNumPanel, gui->mColoringMethodItem, 2);
    // Entry 2 is slot 1, six voxels against four.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().message, "Size of target slot is not the same.");
    EXPECT_EQ(boxes.last().caption, "warning");
    // The refused choice is not kept. Both the stored value and the list's text below have to be
    // back at the first entry, or the panel would show a colouring the volume does not have.
    EXPECT_EQ(first->mCData.mCDataForColoring.mValue, 0);
    auto* combo = dynamic_cast<AtoiComboCtrl_cls*>(gui->mpCMNumPanel->GetPCwxWindow(gui->mColoringMethodItem));
    EXPECT_EQ(combo->GetValue(), "color by this");

    // Entry 3 is slot 2, again four voxels wide, so it is taken and no further message is added.
    Choose(gui->mpCMNumPanel, gui->mColoringMethodItem, 3);
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(first->mCData.mCDataForColoring.mValue, 3);
}

// Slot 1 coloured by slot 0 whose frame has another size (slot 0 is not
// compared by the panel, and a project is not compared at all): the views
// keep drawing, slot 1 with its own colours, and the user is told once.
TEST_F(VolumePanel, ColouringByASlotOfAnotherSizeKeepsTheViewsDrawingInTheirOwnColours)
{
    FrameMain_cls* frame = Start();
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    MsgBoxRecorder boxes;
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    view->mbKeepPicture = true;
    // Cubes of different edge, so a density of slot 0 has no voxel of the same index everywhere in
    // slot 1.
    const int sizes[2] = {8, 10};
    for (int slot = 0; slot < 2; ++slot) {
        slots->SetActiveSlot(slot);
        mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball" + std::to_string(slot) + ".df3", sizes[slot])),
                                true);
        ASSERT_TRUE(WaitFor([&] { return slots->CheckUpdate(); }, 20000));
        if (!WaitFor([&] { return Volume(frame, slot) != nullptr; }, 3000))
            Menu(frame, kMenuAddVolume);
        ASSERT_NE(Volume(frame, slot), nullptr) << slot;
    }
    slots->SetActiveSlot(0);
    auto rendered = [&] { return RenderedAnew(slots, view); };
    // Two pictures show the same scene: equal but for the overlay's lines
    // of text at the top and the bottom (times, memory).
    auto sameScene = [&](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        // Four bytes per pixel, so the margin is 24 full rows in bytes. The size test comes before
        // the comparison in the condition, which keeps both iterators inside pictures that are
        // empty or too small.
        const size_t row = static_cast<size_t>(view->mWidth) * 4;
        const size_t margin = 24 * row;
        return a.size() == b.size() && a.size() > 2 * margin &&
               std::equal(a.begin() + margin, a.end() - margin, b.begin() + margin);
    };
    auto sizeBoxes = [&] {
        // Counts this one warning by text and caption, so that other messages of the program do
        // not upset the result.
        size_t n = 0;
        for (const MsgBoxRecorder::Shown& box : boxes.shown())
            n += box.message == "Size of target slot is not the same." && box.caption == "warning";
        return n;
    };

    // RGBA textures, chosen in the preview dialog.
    Menu(frame, 6090);
    PreviewPropertyGUI_cls* preview = DF3_cls::mspCProperty->mpCGUI;
    ASSERT_NE(preview, nullptr);
    ChooseText(preview->mpCMNumRender, preview->mTextureTypeIndex, "RGBA (High Quality)");
    ASSERT_EQ(DF3_cls::mspCProperty->mCTextureType.mValue, PreviewProperty_cls::TEXTURE_RGBA);
    PovVolume_cls* second = Volume(frame, 1);
    // The colouring slot has a meaning only with a colour map, so one is set before the list is
    // used.
    second->mCData.mCColor.mValue = 1;
    Choose(Gui(second)->mpCMNumPanel, Gui(second)->mColoringMethodItem, 0);
    // The picture of slot 1 in its own colours is the reference for what the views must still show
    // when slot 0 does not fit.
    const std::vector<unsigned char> own = rendered();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(sizeBoxes(), 0u);

    // The colouring list of slot 1's panel: slot 0.
    Choose(Gui(second)->mpCMNumPanel, Gui(second)->mColoringMethodItem, 1);
    ASSERT_EQ(second->mCData.mCDataForColoring.mValue, 1);
    const std::vector<unsigned char> byPanel = rendered();
    ASSERT_FALSE(byPanel.empty()) << "refresh requests " << view->mRefreshRequestCount;
    EXPECT_TRUE(sameScene(byPanel, own)) << "slot 1 keeps its own colours";
    // The textures must be completed despite the unfitting sizes: a build that stayed unfinished
    // would leave the view waiting.
    EXPECT_TRUE(slots->GetPDF3Seq(1)->GetPDF3()->IsTexObjectBindFinished());
    // One more rendering with the same setting. The warning count after it must still be 1, so the
    // message is not tied to each picture.
    ASSERT_FALSE(rendered().empty());
    EXPECT_EQ(sizeBoxes(), 1u) << "told once";

    // The same setting from a project: told again, drawn the same.
    const std::string project = mDir.file("coloured.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    const std::string text = ReadFileBytes(project);
    // Makes sure that the project carries both the colouring slot and the RGBA type. Without them
    // the reopened project would draw the same picture for lack of the setting.
    ASSERT_NE(text.find("VolumeDataForColoring=1\n"), std::string::npos);
    ASSERT_NE(text.find("PreviewTextureType=2\n"), std::string::npos);
    // Set back before the project is opened, so that a 1 found afterwards can only have come from
    // the file.
    Choose(Gui(second)->mpCMNumPanel, Gui(second)->mColoringMethodItem, 0);
    ASSERT_FALSE(rendered().empty());
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    // The volume and the view are fetched again, since pointers from before the opening may not
    // belong to the opened project's objects.
    second = Volume(frame, 1);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->mCData.mCDataForColoring.mValue, 1);
    view = frame->GetPCGLCanvas(0);
    view->mbKeepPicture = true;
    const std::vector<unsigned char> opened = rendered();
    ASSERT_FALSE(opened.empty()) << "refresh requests " << view->mRefreshRequestCount;
    // The message may come after the picture, so the second one is awaited instead of being
    // counted at once.
    EXPECT_TRUE(WaitFor([&] { return sizeBoxes() == 2u; }, 5000)) << sizeBoxes();
    Choose(Gui(second)->mpCMNumPanel, Gui(second)->mColoringMethodItem, 0);
    // The reference is rendered again after the opening, with slot 1 back on its own colours, so
    // both pictures come from the opened project.
    EXPECT_TRUE(sameScene(opened, rendered())) << "slot 1 keeps its own colours";
    EXPECT_EQ(sizeBoxes(), 2u);
}

// A volume coloured by another slot reads that slot's density in the
// scene: from the functions that slot's volume of the same number declares,
// or, when it has none, from functions of its own. Every scene renders.
TEST_F(VolumePanel, ColouringByAnotherSlotRendersWhateverThatSlotHolds)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    // Small pictures keep the three renderings short. The same 32 by 24 is used for the renderer
    // below.
    SmallScenes(frame, 32, 24);
    auto volumes = [frame](int slot) {
        // Unlike Volume, this collects all volumes of the slot in chain order, because one case
        // needs a second volume there.
        std::vector<PovVolume_cls*> out;
        for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned>(slot))->GetList())
            if (item->GetType() == kFilterVolume)
                out.push_back(static_cast<PovVolume_cls*>(item));
        return out;
    };
    for (int slot = 0; slot < 2; ++slot) {
        frame->mpCDF3SeqCtrl->SetActiveSlot(slot);
        mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball" + std::to_string(slot) + ".df3", 8)), true);
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        if (!WaitFor([&] { return !volumes(slot).empty(); }, 3000))
            Menu(frame, kMenuAddVolume);
        ASSERT_EQ(volumes(slot).size(), 1u) << slot;
    }
    auto colourBySlot0 = [&](PovVolume_cls* volume) {
        Choose(Gui(volume)->mpCMNumPanel, Gui(volume)->mColoringMethodItem, 1);
        ASSERT_EQ(volume->mCData.mCDataForColoring.mValue, 1);
    };

    // One arrangement of volumes. The change runs when its turn comes and works on what the cases
    // before it left, so their order matters.
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* colourFunction; // the function the coloured profile reads
        bool declaresItsOwn;
    };
    const Case cases[] = {
        // Volume10 by slot 0, which holds Volume00: its functions serve.
        {"counterpart", [&] { colourBySlot0(volumes(1)[0]); }, "DF3A_00", false},
        // Volume11 by slot 0, which holds no Volume01.
        {"second",
         [&] {
             frame->mpCDF3SeqCtrl->SetActiveSlot(1);
             Menu(frame, kMenuAddVolume);
             ASSERT_EQ(volumes(1).size(), 2u);
             ASSERT_EQ(volumes(1)[1]->GetIdString(), "11");
             colourBySlot0(volumes(1)[1]);
         },
         "DF3A_CLR11", true},
        // Slot 0's volume deleted: Volume10 reads slot 0's file itself.
        {"without",
         [&] {
             // Slot 1's first volume still points at slot 0 from the first case, so taking away
             // slot 0's volume is enough to change where it reads its colouring density.
             frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->DeleteFilter(volumes(0)[0]);
             ASSERT_TRUE(volumes(0).empty());
         },
         "DF3A_CLR10", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Writes the scene into the test folder under the case's name, where it is read back and
        // rendered below.
        ASSERT_TRUE(mpMain->OutputPovRayIO(c.name, 0));
        const std::string path = mDir.file(std::string(c.name) + ".pov");
        const std::string scene = ReadFileBytes(path);
        // The leading text ties the search to the place where the function is used, and not to its
        // declaration.
        const size_t profile = scene.find(std::string("\tfunction {  ") + c.colourFunction);
        EXPECT_NE(profile, std::string::npos) << scene;
        const size_t declared = scene.find(std::string("#declare ") + c.colourFunction);
        // The renderer reads from top to bottom, so a function must be declared before its use. A
        // missing declaration also fails here, as npos is the largest value.
        EXPECT_LT(declared, profile) << scene;
        if (c.declaresItsOwn) {
            // Searched from the declaration on, so a mention of the file earlier in the scene does
            // not count.
            EXPECT_NE(scene.find(mDir.file("ball0.df3"), declared), std::string::npos) << "reads slot 0's file";
        }
        const PovRenderResult render = RenderPovScene(path, 32, 24);
        ASSERT_TRUE(render.ok) << render.log << "\n" << scene;
        // The ball glows in the middle of the picture.
        EXPECT_GT(PixelOf(render.image, 16, 12).r + PixelOf(render.image, 16, 12).g + PixelOf(render.image, 16, 12).b,
                  PixelOf(render.image, 1, 1).r + PixelOf(render.image, 1, 1).g + PixelOf(render.image, 1, 1).b + 20);
    }
}

// With one curve, entry 10 of the list is that curve. Follows the question it raises through No,
// through silence after the first answer, and through Yes, and tells a refresh from a rebuild by
// the command sent.
TEST_F(VolumePanel, ACurveAsksForRGBAOnceAndListChangesRebuildOrRefresh)
{
    FrameMain_cls* frame = Start();
    AddCurves(1);
    Menu(frame, kMenuColorLists);
    PreviewProperty_cls* preview = FilterCtrl_cls::mspCPreviewPropertyLink;
    preview->mCTextureType.mValue = PreviewProperty_cls::TEXTURE_ALPHA;
    // The flag is static and remembers that the user was asked, so another test in the same
    // process may have set it already.
    PovVolumeGUI_cls::msbWarningForRGBA = false;
    PovVolume_cls* volume = Volume(frame, 0);
    MultiNumericalInputsPanel_cls* form = Gui(volume)->mpCMNumPanel;
    const int list = Gui(volume)->mColorItem;
    // No answer is set yet, so the recorder's own reply stands for the user's No in the first
    // part.
    MsgBoxRecorder boxes;

    // Answered No: the preview stays, the views are refreshed.
    {
        MenuSpy spy;
        Choose(form, list, 10);
        // The box and the command both have to arrive, and waiting for the box alone could end
        // before the refresh is sent.
        WaitFor([&] { return boxes.count() >= 1u && spy.Saw(6103); });
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().message, "To use color curvem, preview mode must be RGBA");
        EXPECT_EQ(boxes.last().caption, "warning");
        EXPECT_TRUE(boxes.last().style & wxYES_NO);
        // The braces turn the enumerator into the unsigned type the getter returns, so the
        // comparison is between equal types.
        EXPECT_EQ(preview->GetTextureType(), unsigned{PreviewProperty_cls::TEXTURE_ALPHA});
        EXPECT_TRUE(spy.Saw(6103));
        EXPECT_FALSE(spy.Saw(6108));
    }
    // Never asked again in this run.
    Choose(form, list, 1);
    // Entry 1 lies between, so the curve is really chosen a second time and the missing question
    // cannot be put down to an unchanged list.
    Choose(form, list, 10);
    EXPECT_EQ(boxes.count(), 1u);

    // Answered Yes (a fresh run): RGBA, and the textures are rebuilt.
    PovVolumeGUI_cls::msbWarningForRGBA = false;
    // Leaves the curve, so that choosing it below is a change again.
    Choose(form, list, 0);
    boxes.Answer(wxID_YES);
    {
        MenuSpy spy;
        Choose(form, list, 10);
        WaitFor([&] { return boxes.count() >= 2u && spy.Saw(6108); });
        EXPECT_EQ(boxes.count(), 2u);
        EXPECT_EQ(preview->GetTextureType(), unsigned{PreviewProperty_cls::TEXTURE_RGBA});
        EXPECT_TRUE(spy.Saw(6108));
    }
    // In RGBA every list change rebuilds the textures.
    {
        MenuSpy spy;
        // Entry 2 is a built-in map and raises no question, so the count checked below stays at 2
        // while the rebuild still comes.
        Choose(form, list, 2);
        EXPECT_TRUE(WaitFor([&] { return spy.Saw(6108); }, 10000));
    }
    EXPECT_EQ(boxes.count(), 2u);
    // The texture type is shared by the program, so it does not stay at RGBA for whoever comes
    // next.
    preview->mCTextureType.mValue = PreviewProperty_cls::TEXTURE_ALPHA;
    AddCurves(0);
}

// With RGBA textures the volume's colouring is in the textures: a colour
// map or a colouring slot chosen in the panel, then undone and redone by
// the Edit menu, shows the colours of the state each step brings back. With
// ALPHA textures the colouring is not in them, and an undo leaves them be.
TEST_F(VolumePanel, UndoAndRedoOfAColouringShowTheirColoursInRGBATextures)
{
    FrameMain_cls* frame = Start();
    SmallScenes(frame, 64, 48);
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    MsgBoxRecorder boxes;
    // Layers of eight densities; slot 1's are brighter than slot 0's.
    for (int slot = 0; slot < 2; ++slot) {
        // Slot 0 gets 40 to 180 and slot 1 gets 100 to 240, in steps of 20. The brighter range
        // stays below 256, so no byte wraps, and a change of the colouring slot is bound to pick
        // other colours.
        std::string bytes = {0, 8, 0, 8, 0, 8};
        for (int i = 0; i < 512; ++i)
            bytes += static_cast<char>(i % 8 * 20 + 40 + 60 * slot);
        const std::string path = mDir.file("layers" + std::to_string(slot) + ".df3");
        WriteFileBytes(path, bytes);
        slots->SetActiveSlot(slot);
        mpMain->AddFileSequence(wxString::FromUTF8(path), true);
        ASSERT_TRUE(WaitFor([&] { return slots->CheckUpdate(); }, 20000));
        if (!WaitFor([&] { return Volume(frame, slot) != nullptr; }, 3000))
            Menu(frame, kMenuAddVolume);
        ASSERT_NE(Volume(frame, slot), nullptr) << slot;
    }
    slots->SetActiveSlot(0);
    // View 0 shows slot 0's volume alone.
    Volume(frame, 1)->mCData.mCValid.mValue = false;
    MainGLCanvas_cls* view = DataOnlyViewWithRGBATextures(frame);
    PreviewProperty_cls* preview = FilterCtrl_cls::mspCPreviewPropertyLink;
    // The helper above just sets the type, and this command makes the textures anew with it before
    // the first picture.
    Menu(frame, 6108);
    auto rendered = [&] { return RenderedAnew(slots, view); };

    PovVolume_cls* volume = Volume(frame, 0);
    PovVolumeGUI_cls* gui = Gui(volume);
    MultiNumericalInputsPanel_cls* form = gui->mpCMNumPanel;
    // A setting, the list that changes it, and a pointer to the stored value, through which the
    // loop sees the effect of each menu step.
    struct Case {
        const char* what;
        int list;
        int* value;
        int from;
        int to;
    };
    // In this order: the colouring slot is offered once a colour map is on.
    const Case cases[] = {
        {"colour map", gui->mColorItem, &volume->mCData.mCColor.mValue, 0, 1},
        {"colouring slot", gui->mColoringMethodItem, &volume->mCData.mCDataForColoring.mValue, 0, 2},
    };
    // Each case ends with its choice redone, so the colour map is still on when the colouring slot
    // is chosen. Entry 2 there is slot 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(*c.value, c.from);
        const std::vector<unsigned char> before = rendered();
        Choose(form, c.list, c.to);
        ASSERT_EQ(*c.value, c.to);
        const std::vector<unsigned char> chosen = rendered();
        // Proves that the choice can be seen at all. If both pictures were alike, the comparisons
        // after undo and redo would pass with stale textures.
        ASSERT_GT(PictureDiff(before, chosen), 3.0) << "the choice shows no other colours";

        Menu(frame, wxID_UNDO);
        EXPECT_EQ(*c.value, c.from);
        const std::vector<unsigned char> undone = rendered();
        // Close to the picture before the choice, with room for the small differences between two
        // renderings.
        EXPECT_LT(PictureDiff(undone, before), 1.0)
            << "after undo, " << PictureDiff(undone, chosen) << " from the choice";

        Menu(frame, wxID_REDO);
        EXPECT_EQ(*c.value, c.to);
        const std::vector<unsigned char> redone = rendered();
        EXPECT_LT(PictureDiff(redone, chosen), 1.0)
            << "after redo, " << PictureDiff(redone, before) << " from before it";
    }

    // ALPHA textures: the panel's choice and its undo and redo only redraw.
    preview->mCTextureType.mValue = PreviewProperty_cls::TEXTURE_ALPHA;
    // Brings the textures in line with the type just set, so that the steps below start from
    // finished ALPHA textures.
    Menu(frame, 6108);
    ASSERT_FALSE(rendered().empty());
    Choose(form, gui->mColorItem, 2);
    ASSERT_FALSE(rendered().empty());
    {
        // Created after the choice and its picture, so it records the undo and the redo alone.
        MenuSpy spy;
        Menu(frame, wxID_UNDO);
        EXPECT_EQ(volume->mCData.mCColor.mValue, 1);
        Menu(frame, wxID_REDO);
        EXPECT_EQ(volume->mCData.mCColor.mValue, 2);
        // Rendering first handles the queued events, so a rebuild command still waiting would be
        // seen by the spy before the check.
        ASSERT_FALSE(rendered().empty());
        EXPECT_FALSE(spy.Saw(6108));
    }
    EXPECT_EQ(boxes.count(), 0u);
}

// RGBA textures are coloured by the chain's last volume. A volume added
// after it, deleted, moved past another, and each of these undone and
// redone by the Edit menu: the view shows what textures made anew show.
TEST_F(VolumePanel, AVolumeAddedDeletedOrMovedShowsTheLastVolumesColoursInRGBATextures)
{
    FrameMain_cls* frame = Start();
    SmallScenes(frame, 64, 48);
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    MsgBoxRecorder boxes;
    PovVolume_cls* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(LoadLayers(frame, &first));
    MainGLCanvas_cls* view = DataOnlyViewWithRGBATextures(frame);
    Choose(Gui(first)->mpCMNumPanel, Gui(first)->mColorItem, 3);
    ASSERT_EQ(first->mCData.mCColor.mValue, 3);
    FilterCtrl_cls* chain = slots->GetPFilterCtrl(0);
    // Walks the whole chain and keeps the latest hit, so filters of other types after the volume
    // make no difference.
    auto lastVolume = [&]() -> FilterBase_cls* {
        FilterBase_cls* last = nullptr;
        for (FilterBase_cls* item : chain->GetList())
            if (item->GetType() == kFilterVolume)
                last = item;
        return last;
    };
    // How far the view is from what a texture build now shows.
    auto behind = [&]() {
        // The picture as it stands is taken before the rebuild is ordered. The other way round
        // both pictures would come from new textures and could never differ.
        const std::vector<unsigned char> shown = RenderedAnew(slots, view);
        Menu(frame, 6108);
        const std::vector<unsigned char> anew = RenderedAnew(slots, view);
        // A view that did not render counts as 255.0, far above the limit of 1.0, so it fails the
        // check instead of comparing two empty pictures as equal.
        return shown.empty() || anew.empty() ? 255.0 : PictureDiff(shown, anew);
    };
    ASSERT_LT(behind(), 1.0);
    // Kept for the end, where the first volume is alone again and must look as it does here.
    const std::vector<unsigned char> one = RenderedAnew(slots, view);

    // An action, and whether the first volume should be the chain's last one after it.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool firstIsLast;
    };
    // With the first volume as A and the added one as B, the chain runs A B, A, A B, B A, A B, A,
    // A B. Each step builds on the one before, so none can be left out or moved.
    const Step steps[] = {
        {"a volume added", [&] { Menu(frame, kMenuAddVolume); }, false},
        {"the add undone", [&] { Menu(frame, wxID_UNDO); }, true},
        {"the add redone", [&] { Menu(frame, wxID_REDO); }, false},
        {"the first moved down, past the second",
         [&] {
             // The command moves the selected item, so the volume is selected first.
             chain->SelectItem(Gui(first), false);
             Menu(frame, 6580);
         },
         true},
        {"the move undone", [&] { Menu(frame, wxID_UNDO); }, false},
        {"the second deleted",
         [&] {
             // The move has been undone by now, so the last volume is the added one.
             chain->SelectItem(lastVolume()->GetPFilterGUI(), false);
             chain->DeleteSelectedItem();
         },
         true},
        {"the delete undone", [&] { Menu(frame, wxID_UNDO); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        ASSERT_TRUE(QueuedEventsHandled());
        // Checks that the step really changed the order as meant. Otherwise a step without effect
        // would pass the picture test easily.
        ASSERT_EQ(lastVolume() == first, step.firstIsLast);
        EXPECT_LT(behind(), 1.0);
    }
    // The first volume's colours are back once it is the last again.
    Menu(frame, wxID_REDO);
    // The redo repeats the delete, which leaves the first volume alone in the chain.
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(lastVolume(), first);
    EXPECT_LT(PictureDiff(RenderedAnew(slots, view), one), 1.0);
    EXPECT_EQ(boxes.count(), 0u);
}

// File › Import of a project's filters alone adds its volume after the
// chain's own, the data staying loaded: RGBA textures take the colours of
// the imported volume, now the last one, as textures made anew do.
TEST_F(VolumePanel, AVolumeImportedWithTheFiltersColoursRGBATextures)
{
    FrameMain_cls* frame = Start();
    SmallScenes(frame, 64, 48);
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_NO);
    PovVolume_cls* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(LoadLayers(frame, &first));
    // A project whose volume has a colour map.
    Choose(Gui(first)->mpCMNumPanel, Gui(first)->mColorItem, 1);
    const std::string project = mDir.file("mapped.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    // Back to the single colour after saving, so the project's volume and the loaded one differ
    // and it can be told whose colours are shown.
    Choose(Gui(first)->mpCMNumPanel, Gui(first)->mColorItem, 0);
    MainGLCanvas_cls* view = DataOnlyViewWithRGBATextures(frame);
    Menu(frame, 6108);
    ASSERT_FALSE(RenderedAnew(slots, view).empty());

    int dialogs = 0;
    {
        // The command opens two dialogs in turn, first the parts to import and then the file to
        // read, so the answer depends on how many have come.
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            if (++dialogs == 1) {
                // The import dialog: the filters alone.
                ImportList_cls& parts = mpMain->mCImportList;
                // The parts are switched off one by one instead of trusting their present state.
                // With the filters alone chosen, the loaded data stays in place.
                for (ConfItemBOOL_cls* part : {&parts.mCPathLine, &parts.mCStereo, &parts.mCHotSpot, &parts.mCLight,
                                               &parts.mCBoxSize, &parts.mCAlpha, &parts.mCSceneInfo, &parts.mCDF3Seq,
                                               &parts.mCPovray, &parts.mCCustomColor})
                    part->mValue = false;
                parts.mCFilters.mValue = true;
                return static_cast<int>(wxID_OK);
            }
            static_cast<wxFileDialog&>(dialog).SetPath(wxString::FromUTF8(project));
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6008);
    }
    // Also confirms that the second dialog came, which the cast above takes to be the file dialog.
    ASSERT_EQ(dialogs, 2);
    ASSERT_TRUE(QueuedEventsHandled());
    FilterCtrl_cls* chain = slots->GetPFilterCtrl(0);
    // The project's volume has colouring 1 and the loaded one 0, so a 1 means that the imported
    // volume stands last.
    ASSERT_EQ(chain->GetVolumeColorType(), 1) << "the imported volume is not the last";
    const std::vector<unsigned char> shown = RenderedAnew(slots, view);
    // The new build comes after the picture of the present state, for the reason given at the same
    // comparison in the test before.
    Menu(frame, 6108);
    const std::vector<unsigned char> anew = RenderedAnew(slots, view);
    ASSERT_FALSE(shown.empty() || anew.empty());
    EXPECT_LT(PictureDiff(shown, anew), 1.0);
}

TEST_F(VolumePanel, TheAdvancedDialogEditsTheMediaSettings)
{
    FrameMain_cls* frame = Start();
    PovVolume_cls* volume = Volume(frame, 0);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    // The advanced command works on the selected item of the chain, so the volume is selected
    // first.
    chain->SelectItem(Gui(volume), false);
    std::vector<wxString> labels;
    std::vector<wxString> scatter, noise;
    bool connected = false;
    {
        // Answers two dialogs, one inside the other: the advanced form is open when its colour
        // button brings up the colour dialog, which comes back into this same function and leaves
        // through the first branch.
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            if (auto* colours = dynamic_cast<wxColourDialog*>(&dialog)) {
                colours->GetColourData().SetColour(wxColour(255, 0, 0));
                return static_cast<int>(wxID_OK);
            }
            // Noted while the form is open and checked afterwards, because the link lasts as long
            // as the dialog does.
            connected = PovVolume_cls::mspCConnectedToDLG == volume;
            MultiNumericalInputs_cls* form = volume->mpCAdvanced;
            if (form == nullptr)
                return static_cast<int>(wxID_CANCEL);
            // The last index is a valid one, so the loop includes it.
            for (int i = 0; i <= form->GetLastVCIndex(); ++i) {
                GeneralPointer_cls& item = form->Item(i);
                if (!item.mLabel.empty())
                    labels.push_back(item.mLabel);
                // Items are recognised by the address of the value they edit, so the test does not
                // depend on their position or their labels.
                if (item.mpVariable == &volume->mCData.mCScatterType.mValue) {
                    scatter = Choices(form, i);
                    Choose(form, i, 4);
                } else if (item.mpVariable == &volume->mCData.mCNoise.mValue) {
                    noise = Choices(form, i);
                    Choose(form, i, 2);
                } else if (item.mpVariable == &volume->mCData.mCUseLocalSet.mValue) {
                    auto* check = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(i));
                    if (check != nullptr)
                        check->SetValue(true);
                } else if (item.mpVariable == &volume->mCData.mCSampleMin.mValue) {
                    if (auto* spin = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(i)))
                        spin->SetValue(9);
                }
            }
            // Found by the index the volume keeps for it. The click runs the whole colour dialog
            // before it returns, so red is chosen by the time OK is pressed.
            wxWindow* button = form->GetPCwxWindow(volume->mColorButtonItem);
            if (button != nullptr) {
                wxCommandEvent click(wxEVT_BUTTON, button->GetId());
                click.SetEventObject(button);
                button->ProcessWindowEvent(click);
            }
            // Pressing the form's own OK button takes the values over from the controls. Merely
            // returning wxID_OK would skip that handling.
            wxCommandEvent ok(wxEVT_BUTTON, form->mpCButtonOK->GetId());
            ok.SetEventObject(form->mpCButtonOK);
            form->mpCButtonOK->ProcessWindowEvent(ok);
            // Passes on the code the form ended itself with, so the answer does not cover up a
            // form that refused OK.
            return dialog.GetReturnCode();
        });
        Menu(frame, kMenuAdvanced);
        EXPECT_EQ(user.count(), 2);
    }
    EXPECT_TRUE(connected);
    // Both pointers must be cleared when the dialog closes, or they would point at a window that
    // is gone.
    EXPECT_EQ(PovVolume_cls::mspCConnectedToDLG, nullptr);
    EXPECT_EQ(volume->mpCAdvanced, nullptr);
    // The sample counts share one label, so there are fewer labels than controls.
    EXPECT_EQ(labels, (std::vector<wxString>{"Use followings instead of common settings", "Samples(min,max)",
                                             "Scattering Type", "Color", "AddNoise"}));
    EXPECT_EQ(scatter,
              (std::vector<wxString>{"Isotoropic", "Mie Haze", "Mie Murky", "Rayleigh", "Henyey-Greenstein"}));
    EXPECT_EQ(noise, (std::vector<wxString>{"No noise", "noise", "agate"}));

    const PovVolumeData_cls& data = volume->mCData;
    EXPECT_TRUE(data.mCUseLocalSet.mValue);
    EXPECT_EQ(data.mCSampleMin.mValue, 9);
    EXPECT_EQ(data.mCScatterType.mValue, 4u);
    EXPECT_EQ(data.mCNoise.mValue, 2u);
    EXPECT_FLOAT_EQ(data.mCScatterColor.mAValue[1], 0.0f);
    const wxString block = volume->SerializeConf();
    for (const char* line : {"VolumeUseLocalSet1\n", "VolumeSampleMin=9\n", "VolumeScatterType=4\n", "VolumeNoise=2\n",
                             "VolumeScatterColor=1.000000 0.000000 0.000000\n"})
        EXPECT_NE(block.find(line), wxString::npos) << line;
    // The media text follows: the local sample counts, the scattering type.
    EXPECT_NE(volume->GetPovStrDensityModifier("\t\t", 0.0f, 0).find("\t\tsamples 9,128\n"), wxString::npos);
    // In the scene text the scattering type counts from 1 while the list counts from 0, so the
    // stored 4 is written as 5. The samples line likewise pairs the new minimum 9 with the
    // untouched maximum 128.
    const float none[3] = {0, 0, 0}, red[3] = {1, 0, 0};
    const wxString media = volume->GetPovStrMedia(none, none, red, "P", 0.0f, "<1,1,1>", "<0,0,0>", 0, false);
    EXPECT_NE(media.find("\t\tscattering {5,rgb<1,0,0> }\n"), wxString::npos) << media;
}

namespace volume_panel_test {

// The mean green of the picture's pixels in the set, and the set of the
// pixels that show a clearly red volume.
struct RedPixels {
    // Pixel numbers, not byte offsets: pixel i has its red at 3 * i and its green at 3 * i + 1 of
    // the image data.
    std::vector<size_t> at;
    static RedPixels Of(const wxImage& image)
    {
        RedPixels red;
        const unsigned char* p = image.GetData();
        // Red must be above 90 and lead both other channels by more than 60. A pixel of 200, 40,
        // 30 belongs to the set, while 200, 180, 30 is yellow and does not.
        for (size_t i = 0; i < static_cast<size_t>(image.GetWidth()) * image.GetHeight(); ++i)
            if (p[3 * i] > 90 && p[3 * i] > p[3 * i + 1] + 60 && p[3 * i] > p[3 * i + 2] + 60)
                red.at.push_back(i);
        return red;
    }
    // The set comes from one picture and is applied to others, which must have the same size for
    // the pixel numbers to match. Turning from red to yellow raises green, so this mean follows
    // the change. An empty set gives 0 instead of a division by zero.
    double MeanGreen(const wxImage& image) const
    {
        double sum = 0;
        for (size_t i : at)
            sum += image.GetData()[3 * i + 1];
        return at.empty() ? 0.0 : sum / static_cast<double>(at.size());
    }
};

} // namespace volume_panel_test

TEST_F(VolumePanel, ANewUserColoursTheOpenedDataRedYellowAndBackToRed)
{
    FrameMain_cls* frame = Start();
    // A dense 8 x 8 x 8 volume, opened from the File menu.
    std::string bytes = {0, 8, 0, 8, 0, 8};
    // 8 * 8 * 8 = 512 voxels, all at the highest byte value, so the volume shows strongly enough
    // to be found by its colour.
    bytes += std::string(512, '\xff');
    const std::string path = mDir.file("dense.df3");
    WriteFileBytes(path, bytes);
    MsgBoxRecorder boxes;
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
            // A dialog other than the file dialog is cancelled, so an unexpected one cannot hold
            // the test up.
            if (files == nullptr)
                return static_cast<int>(wxID_CANCEL);
            files->SetPath(wxString::FromUTF8(path));
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6001);
        EXPECT_EQ(user.count(), 1);
    }
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    // Brings the window to the front, since the pictures below are grabbed from the view's window.
    frame->Raise();
    // The view redrawn until it shows what the user should see (or the time
    // is up, and the checks below tell what it shows).
    auto settle = [&](const std::function<bool(const wxImage&)>& shows) {
        // Declared outside the condition, so the last picture taken survives a wait that ran out
        // and can still be judged by the caller.
        wxImage picture;
        WaitFor(
            [&] {
                // Refresh marks the view as outdated and Update paints it at once, so the grab
                // that follows shows the present state.
                view->Refresh();
                view->Update();
                picture = GrabWindow(view);
                return shows(picture);
            },
            10000);
        return picture;
    };
    const wxImage mono = settle([](const wxImage& p) { return RedPixels::Of(p).at.size() > 50u; });
    // Fixed here and used for all later pictures: a set looked up anew in the yellowish picture
    // would lose the very pixels that changed.
    const RedPixels red = RedPixels::Of(mono);
    ASSERT_GT(red.at.size(), 50u) << "the red volume shows in view 0";

    PovVolume_cls* volume = Volume(frame, 0);
    PovVolumeGUI_cls* gui = Gui(volume);
    Choose(gui->mpCMNumPanel, gui->mColorItem, 1);
    EXPECT_EQ(gui->mpCColorBar->mstrCaption, "Pseudo Color");
    // The same bound is used for waiting and for the check after it, so the check fails only if
    // the time ran out.
    const wxImage yellowish = settle([&](const wxImage& p) { return red.MeanGreen(p) > red.MeanGreen(mono) + 40; });
    EXPECT_GT(red.MeanGreen(yellowish), red.MeanGreen(mono) + 40) << "from red toward yellow";

    Choose(gui->mpCMNumPanel, gui->mColorItem, 0);
    EXPECT_EQ(gui->mpCColorBar->mstrCaption, "Mono Color");
    const wxImage back =
        settle([&](const wxImage& p) { return std::abs(red.MeanGreen(p) - red.MeanGreen(mono)) <= 10; });
    EXPECT_NEAR(red.MeanGreen(back), red.MeanGreen(mono), 10) << "red again";
}

// The advanced dialog sets the two sample counts apart, and the render
// dialog the threshold: a maximum below the minimum (500, 100) or a
// threshold of 0 stopped the renderer at the scene's media. The media lines
// carry the nearest pair the renderer takes, and it draws them.
TEST_F(VolumePanel, SampleCountsAndThresholdsTheRendererRefusesAreNeverWritten)
{
    FrameMain_cls* frame = Start();
    PovVolume_cls* volume = Volume(frame, 0);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    chain->SelectItem(Gui(volume), false);
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            MultiNumericalInputs_cls* form = volume->mpCAdvanced;
            if (form == nullptr)
                return static_cast<int>(wxID_CANCEL);
            for (int i = 0; i <= form->GetLastVCIndex(); ++i) {
                GeneralPointer_cls& item = form->Item(i);
                if (item.mpVariable == &volume->mCData.mCUseLocalSet.mValue) {
                    if (auto* check = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(i)))
                        check->SetValue(true);
                } else if (item.mpVariable == &volume->mCData.mCSampleMin.mValue) {
                    if (auto* spin = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(i)))
                        spin->SetValue(500);
                } else if (item.mpVariable == &volume->mCData.mCSampleMax.mValue) {
                    if (auto* spin = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(i)))
                        spin->SetValue(100);
                }
            }
            // OK is pressed through the form's own button, so its handling sees the minimum of 500
            // together with the maximum of 100.
            wxCommandEvent ok(wxEVT_BUTTON, form->mpCButtonOK->GetId());
            ok.SetEventObject(form->mpCButtonOK);
            form->mpCButtonOK->ProcessWindowEvent(ok);
            return dialog.GetReturnCode();
        });
        Menu(frame, kMenuAdvanced);
        EXPECT_EQ(user.count(), 1);
    }
    // The volume keeps both numbers as typed. The pair is adjusted when the media text is written,
    // not in the stored settings.
    EXPECT_EQ(volume->mCData.mCSampleMin.mValue, 500);
    EXPECT_EQ(volume->mCData.mCSampleMax.mValue, 100);
    // The threshold is static and shared by all volumes, so its value is kept and put back at the
    // end.
    const float keptThreshold = PovVolume_cls::msCAAThreshould.mValue;
    // A threshold and the line it must lead to: 0.05 passes unchanged, while 0 and -1 are both
    // raised to 0.000001.
    const struct {
        float threshold;
        const char* line;
    } cases[] = {{0.05f, "\taa_threshold 0.05\n"}, {0.0f, "\taa_threshold 0.000001\n"},
                 {-1.0f, "\taa_threshold 0.000001\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.threshold);
        PovVolume_cls::msCAAThreshould.mValue = c.threshold;
        const wxString lines = volume->GetPovStrDensityModifier("\t", 0.0f, 0);
        // The maximum of 100 is lifted to the minimum, so 500, 100 is written as 500, 500.
        EXPECT_NE(lines.find("\tsamples 500,500\n"), wxString::npos) << lines;
        EXPECT_NE(lines.find(c.line), wxString::npos) << lines;
        // A small scene with a glowing, otherwise invisible box takes in the produced lines as
        // they are, so the renderer itself decides whether they are acceptable.
        const std::string scene = "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n"
                                  "background { color rgb <0, 0, 0> }\n"
                                  "camera { location <0, 0, -3> look_at <0, 0, 0> }\n"
                                  "box { -0.5, 0.5 hollow pigment { color rgbt <0, 0, 0, 1> }\n"
                                  " interior { media {\n" +
                                  lines.ToStdString() + "\temission rgb <1, 0, 0>\n\tdensity { spherical }\n} } }\n";
        WriteFileBytes(mDir.file("media.pov"), scene);
        const PovRenderResult render = RenderPovScene(mDir.file("media.pov"), 32, 24);
        ASSERT_TRUE(render.ok) << render.log << scene;
        // The box fills the middle of the picture and leaves the corner black, so more red in the
        // middle shows that the media was drawn and not just parsed.
        EXPECT_GT(PixelOf(render.image, 16, 12).r, PixelOf(render.image, 1, 1).r + 20);
    }
    // The fog's media take the program-wide counts the same way.
    PovVolume_cls::msCSampleMin.mValue = 300;
    PovVolume_cls::msCSampleMax.mValue = 200;
    // The shared counts follow the same rule as a volume's own: 300 and 200 are written as 300,
    // 300.
    EXPECT_NE(PovVolume_cls::GetPovStrCommonDensityModifier("\t", 0.0f).find("\tsamples 300,300\n"), wxString::npos);
    // These counts are static as well, so the unusual pair does not stay behind for later tests.
    PovVolume_cls::msCSampleMin.mValue = 64;
    PovVolume_cls::msCSampleMax.mValue = 128;
    PovVolume_cls::msCAAThreshould.mValue = keptThreshold;
}
