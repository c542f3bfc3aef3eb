// The cross-section and three-view commands of the Filter menu in the
// running program: each adds its object to the active slot as one undo
// step, the panel shows the rows that belong to the settings, and the
// objects draw in the views without disturbing them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <GL/gl.h>
#include <wx/checkbox.h>

#include "app/ProgramFixture.h"
#include "harness/ScreenGrab.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "objects/clsPovCrossSection.h"
#include "objects/clsPovThreeView.h"
#include "objects/clsPovVolume.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

class ObjectMenus : public ProgramTest {
protected:
    FilterCtrl_cls* Chain(FrameMain_cls* frame, int slot)
    {
        return frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned int>(slot));
    }
    std::vector<int> Types(FrameMain_cls* frame, int slot)
    {
        std::vector<int> types;
        for (FilterBase_cls* item : Chain(frame, slot)->GetList())
            types.push_back(item->mType);
        return types;
    }
    static bool Shown(MultiNumericalInputsPanel_cls* form, int item)
    {
        wxWindow* window = form->GetPCwxWindow(item);
        return window != nullptr && window->IsShown();
    }
    // A dialog answer: the check box bound to `variable` ticked to `on`,
    // then OK.
    static ModalSeam_cls::DialogHandler Tick(const void* variable, bool on)
    {
        return [variable, on](wxDialog& dialog) {
            auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
            if (form == nullptr)
                return static_cast<int>(wxID_CANCEL);
            for (int i = 0; i <= form->GetLastVCIndex(); ++i)
                if (form->Item(i).mpVariable == variable)
                    if (auto* check = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(i))) {
                        check->SetValue(on);
                        wxCommandEvent e(wxEVT_CHECKBOX, check->GetId());
                        e.SetEventObject(check);
                        e.SetInt(on);
                        check->ProcessWindowEvent(e);
                    }
            wxCommandEvent ok(wxEVT_BUTTON, form->mpCButtonOK->GetId());
            ok.SetEventObject(form->mpCButtonOK);
            form->mpCButtonOK->ProcessWindowEvent(ok);
            return dialog.GetReturnCode();
        };
    }
    // Texel i (red) of a 1D colour texture as the views bind it.
    static int Texel(MainGLCanvas_cls* view, unsigned name, int i)
    {
        if (name == static_cast<unsigned>(-1) || !view->SetCurrent(*view->GetGLContext()))
            return -1;
        unsigned char texels[256 * 4] = {};
        glBindTexture(GL_TEXTURE_1D, name);
        glGetTexImage(GL_TEXTURE_1D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        return texels[4 * i];
    }
    // Every view painted now.
    static void Redraw(FrameMain_cls* frame)
    {
        for (int i = 0; i < 4; ++i)
            if (MainGLCanvas_cls* v = frame->GetPCGLCanvas(i)) {
                v->Refresh();
                v->Update();
            }
        QueuedEventsHandled();
    }
    // The mean of view 0's picture's channels, painted now.
    static double Brightness(FrameMain_cls* frame)
    {
        Redraw(frame);
        const wxImage picture = GrabWindow(frame->GetPCGLCanvas(0));
        double sum = 0;
        const unsigned char* p = picture.GetData();
        for (long i = 0; i < 3L * picture.GetWidth() * picture.GetHeight(); ++i)
            sum += p[i];
        return sum / (picture.GetWidth() * picture.GetHeight());
    }
};

} // namespace

TEST_F(ObjectMenus, TheCommandsAddTheObjectsAsOneUndoStepEach)
{
    FrameMain_cls* frame = Start();
    EXPECT_TRUE(FilterRegistry_cls::IsRegistered(kFilterCrossSection));
    EXPECT_TRUE(FilterRegistry_cls::IsRegistered(kFilterThreeView));
    GCUndoList.Clear();
    frame->mpCDF3SeqCtrl->SetActiveSlot(2);
    Menu(frame, 6050);
    Menu(frame, 6064);
    EXPECT_EQ(Types(frame, 2), (std::vector<int>{kFilterCrossSection, kFilterThreeView}));
    EXPECT_EQ(GCUndoList.GetCurrent(), 2u);
    FilterCtrl_cls* chain = Chain(frame, 2);
    EXPECT_EQ(chain->GetPItem(0)->GetTag(), "Cross-section20");
    EXPECT_EQ(chain->GetPItem(1)->GetTag(), "Three-view20");
    // A three-view made from the menu swaps the material's diffuse and
    // ambient parts.
    auto* view = static_cast<PovThreeView_cls*>(chain->GetPItem(1));
    EXPECT_FLOAT_EQ(view->GetPCTexProperty()->mCColorDiffuse.mValue, 0.2f);
    EXPECT_FLOAT_EQ(view->GetPCTexProperty()->mCColorAmbient.mValue, 0.8f);
    Menu(frame, 6026);
    EXPECT_EQ(Types(frame, 2), (std::vector<int>{kFilterCrossSection}));
    Menu(frame, 6026);
    EXPECT_TRUE(Types(frame, 2).empty());
    Menu(frame, 6027);
    EXPECT_EQ(Types(frame, 2), (std::vector<int>{kFilterCrossSection}));
}

// Objects added from the menu, taken away by Undo and brought back by Redo
// come back as the menu made them: the volume in its slot's colour, the
// three-view with its material and the cross-section with its colour curve.
TEST_F(ObjectMenus, RedoOfAnAdditionBringsBackTheObjectTheMenuMade)
{
    FrameMain_cls* frame = Start();
    frame->mpCDF3SeqCtrl->SetActiveSlot(2);
    Menu(frame, 6043);
    Menu(frame, 6064);
    Menu(frame, 6050);
    const std::vector<int> added{kFilterVolume, kFilterThreeView, kFilterCrossSection};
    ASSERT_EQ(Types(frame, 2), added);
    FilterCtrl_cls* chain = Chain(frame, 2);
    // What the user sees of each: the volume's colour, the three-view's
    // diffuse and ambient parts and colour type, the cross-section's colour
    // type.
    auto look = [&] {
        const float* mono = static_cast<PovVolume_cls*>(chain->GetPItem(0))->GetPCData()->mCMonoColor.mAValue;
        TexProperty_cls* view = static_cast<PovThreeView_cls*>(chain->GetPItem(1))->GetPCTexProperty();
        TexProperty_cls* section = static_cast<PovCrossSection_cls*>(chain->GetPItem(2))->GetPCTexProperty();
        return std::vector<float>{mono[0],
                                  mono[1],
                                  mono[2],
                                  view->mCColorDiffuse.mValue,
                                  view->mCColorAmbient.mValue,
                                  static_cast<float>(view->mCColorType.mValue),
                                  static_cast<float>(section->mCColorType.mValue)};
    };
    const std::vector<float> made = look();
    EXPECT_EQ(made, (std::vector<float>{0, 0, 1, 0.2f, 0.8f, 1, 1}));
    std::vector<std::string> blocks;
    for (FilterBase_cls* item : chain->GetList())
        blocks.push_back(item->SerializeConf().ToStdString());
    for (int step = 0; step < 3; ++step)
        Menu(frame, 6026);
    ASSERT_TRUE(Types(frame, 2).empty());
    for (int step = 0; step < 3; ++step)
        Menu(frame, 6027);
    ASSERT_EQ(Types(frame, 2), added);
    EXPECT_EQ(look(), made);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(chain->GetPItem(i)->SerializeConf().ToStdString(), blocks[static_cast<size_t>(i)]);
}

TEST_F(ObjectMenus, PanelsShowTheRowsTheSettingsAskFor)
{
    FrameMain_cls* frame = Start();
    GCUndoList.Clear();
    Menu(frame, 6050);
    Menu(frame, 6064);
    FilterCtrl_cls* chain = Chain(frame, frame->mpCDF3SeqCtrl->GetActiveSlot());
    // The two new items are the last of the slot's chain.
    const int count = chain->GetItemCount();
    ASSERT_GE(count, 2);
    ASSERT_EQ(chain->GetPItem(count - 2)->mType, kFilterCrossSection);
    ASSERT_EQ(chain->GetPItem(count - 1)->mType, kFilterThreeView);

    auto* section = static_cast<PovCrossSection_cls*>(chain->GetPItem(count - 2));
    auto* sectionPanel = static_cast<PovCrossSectionGUI_cls*>(section->GetPFilterGUI());
    MultiNumericalInputsPanel_cls* form = sectionPanel->mpCMNumPanel;
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(Shown(form, sectionPanel->mIdxClipRow + 1));
    section->GetPCData()->mCTransNull.mValue = true;
    sectionPanel->HideAndShowItems();
    EXPECT_TRUE(Shown(form, sectionPanel->mIdxClipRow + 1));
    // The panel starts on layer 0.5, opaque, unclipped.
    const double* v = section->GetPCData()->GetPInterpolated();
    EXPECT_DOUBLE_EQ(v[0], 0.5);
    EXPECT_DOUBLE_EQ(v[2], 1.0);

    auto* view = static_cast<PovThreeView_cls*>(chain->GetPItem(count - 1));
    auto* viewPanel = static_cast<PovThreeViewGUI_cls*>(view->GetPFilterGUI());
    MultiNumericalInputsPanel_cls* viewForm = viewPanel->mpCMNumPanel;
    ASSERT_NE(viewForm, nullptr);
    EXPECT_FALSE(Shown(viewForm, viewPanel->mIdxLayer[0] + 1));
    EXPECT_FALSE(Shown(viewForm, viewPanel->mIdxClip + 1));
    EXPECT_TRUE(Shown(viewForm, viewPanel->mIdxOffset[2] + 1));
    view->GetPCData()->mCMode.mValue = PovThreeViewData_cls::kLayer;
    view->GetPCData()->mCTransNull.mValue = true;
    viewPanel->HideAndShowItems();
    EXPECT_TRUE(Shown(viewForm, viewPanel->mIdxLayer[2] + 2));
    EXPECT_TRUE(Shown(viewForm, viewPanel->mIdxClip + 1));
}

// "multiply density" of a three-view darkens its colours in the views, and
// the undo and redo of that dialog step show the colours the setting then
// asks for, as a render does.
TEST_F(ObjectMenus, UndoAndRedoOfMultiplyDensityShowInTheViews)
{
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball0000.df3", 8)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    Menu(frame, 6064);
    ASSERT_TRUE(QueuedEventsHandled());
    FilterCtrl_cls* chain = Chain(frame, 0);
    PovThreeView_cls* three = nullptr;
    for (FilterBase_cls* item : chain->GetList())
        if (item->mType == kFilterThreeView)
            three = static_cast<PovThreeView_cls*>(item);
    ASSERT_NE(three, nullptr);
    ASSERT_NE(three->GetPCTexProperty()->ColorTypeIndex(), 0);
    MainGLCanvas_cls* canvas = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { Redraw(frame); return three->mTexName != static_cast<unsigned>(-1); }, 10000));
    const int plain = Texel(canvas, three->mTexName, 128);
    ASSERT_GT(plain, 40);
    // The volume off: view 0 shows the three-view alone (selected, as the
    // dialog wants it).
    for (FilterBase_cls* item : chain->GetList())
        if (item->mType == kFilterVolume)
            item->GetPData()->mCValid.mValue = false;
    chain->SelectItem(three->GetPFilterGUI(), false);
    const double plainLook = Brightness(frame);
    {
        ModalDialogAnswerer user(Tick(&three->GetPCData()->mCMultiply.mValue, true));
        Menu(frame, 6068);
        EXPECT_EQ(user.count(), 1);
    }
    ASSERT_TRUE(three->GetPCData()->mCMultiply.mValue);
    Redraw(frame);
    EXPECT_NEAR(Texel(canvas, three->mTexName, 128), plain / 2, 2);
    const double darkLook = Brightness(frame);
    ASSERT_LT(darkLook, plainLook - 1.0);

    const struct {
        int menu;
        bool multiply;
        int texel;
        double look;
    } steps[] = {{6026, false, plain, plainLook}, {6027, true, plain / 2, darkLook}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.menu == 6026 ? "undo" : "redo");
        Menu(frame, step.menu);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(three->GetPCData()->mCMultiply.mValue, step.multiply);
        Redraw(frame);
        EXPECT_NEAR(Texel(canvas, three->mTexName, 128), step.texel, 2);
        // Within a tenth of what the darkening takes away (the overlay's
        // text may change a little).
        EXPECT_NEAR(Brightness(frame), step.look, (plainLook - darkLook) / 10);
    }
}
