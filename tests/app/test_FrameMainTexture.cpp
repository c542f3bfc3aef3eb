// The main window and the one material dialog: the controller made at
// start and linked to the material panels, the Texture command on the
// volume box's material, the refreshes that reach the dialog, and the
// controller's end.
#include <string>

#include <wx/combobox.h>

#include "ProgramFixture.h"
#include "preview/clsCustomColorGUI.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsIconSelector.h"
#include "base/clsUndoManager.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterPanelPain.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterWithSelect.h"
#include "preview/clsCustomColor.h"
#include "surfaces/clsTexProperty.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "surfaces/clsTexPropertyGUI.h"
#include "widgets/clsAtofTextCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

std::string Narrow(const wxString& s)
{
    return std::string(s.utf8_str());
}

// An undo step of a colour-curve edit: adds or removes the last curve.
class CurveStep : public CommandItem_cls {
public:
    CurveStep(CustomColor_cls* curves, bool add) : mpCurves(curves), mbAdd(add) { mCommandType = 8; }
    bool Execute(bool) override
    {
        if (mpCurves == nullptr)
            return false;
        if (mbAdd)
            mpCurves->AddItemProc(nullptr, mpCurves->GetItemNum());
        else if (mpCurves->GetItemNum() > 0)
            mpCurves->RemoveItemProc(mpCurves->GetItemNum() - 1);
        return false;
    }

private:
    CustomColor_cls* mpCurves;
    bool mbAdd;
};

class FrameMainTexture : public ProgramTest {
protected:
    // A number typed into a field of a form and taken over, as Enter does.
    static void Type(MultiNumericalInputsPanel_cls* form, int field, const wxString& text)
    {
        auto* edit = dynamic_cast<AtofTextCtrl_cls*>(form->GetPCwxWindow(field));
        ASSERT_NE(edit, nullptr);
        edit->ChangeValue(text);
        form->AssignBase(field);
    }
    static int RowOf(MultiNumericalInputsPanel_cls* form, const char* label)
    {
        for (int i = 0; i <= form->GetLastVCIndex(); ++i)
            if (form->Item(i).mLabel == label)
                return i;
        return -1;
    }
};

TEST_F(FrameMainTexture, TheTextureCommandEditsTheVolumeBox)
{
    FrameMain_cls* frame = Start();
    TexPropertyCtrl_cls* ctrl = mpMain->mpCTexPropertyCtrl;
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(FilterWithTextureGUI_cls::mspCLinkTexpropertyCtrl, ctrl);
    ASSERT_NE(ctrl->mpCGUI, nullptr);
    EXPECT_EQ(ctrl->mpCGUI->GetParent(), frame) << "made over the main window";
    EXPECT_FALSE(ctrl->mpCGUI->IsShown());

    Menu(frame, 6093);
    TexPropertyGUI_cls* gui = ctrl->mpCGUI;
    ASSERT_TRUE(WaitFor([gui] { return gui->IsShownOnScreen(); }));
    TexProperty_cls* box = DrawingBlock_cls::GetPTexture();
    EXPECT_EQ(ctrl->mpCConnectedTex, box);
    EXPECT_EQ(Narrow(ctrl->mStrTitle), "VolumeBox");
    EXPECT_EQ(Narrow(gui->GetTitle()), "VolumeBox:Texture Property Configure");
    EXPECT_TRUE(gui->mpCMNumMain->IsEnabled());

    // An edit reaches the box's scene text and the project at once.
    const int diffuse = RowOf(gui->mpCMNumMain, "Diffuse");
    ASSERT_GE(diffuse, 0);
    Type(gui->mpCMNumMain, diffuse + 2, "1.25");
    EXPECT_FLOAT_EQ(box->mCColorDiffuse.mValue, 1.25f);
    wxString problem;
    EXPECT_NE(DrawingBlock_cls::GetPovBoxTex(&problem).find("\tdiffuse 1.250000,"), wxString::npos);
    const wxString project = frame->SerializeConfigure(true);
    const size_t block = project.find("--TextureForVolumeBox\n");
    ASSERT_NE(block, wxString::npos);
    EXPECT_NE(project.find("TexColorDiffuse=1.250000\n", block), wxString::npos);

    // The box's alpha follows the time: the dialog shows it after the scene
    // is evaluated.
    const double alpha = DrawingBlock_cls::msTexAlpha;
    DrawingBlock_cls::msTexAlpha = 0.375;
    frame->UpdateDrawingData();
    EXPECT_FLOAT_EQ(ctrl->mLinkedAlpha, 0.375f);
    DrawingBlock_cls::msTexAlpha = alpha;

    // Open already: the command only brings it forward, on the same
    // material.
    Menu(frame, 6093);
    EXPECT_EQ(ctrl->mpCGUI, gui);
    EXPECT_EQ(ctrl->mpCConnectedTex, box);
    box->mCColorDiffuse.mValue = 0.8f;
}

// A press on the "Sim. Box" form: the dialog edits the box from then on.
TEST_F(FrameMainTexture, APressOnTheBoxFormConnectsTheBox)
{
    FrameMain_cls* frame = Start();
    TexPropertyCtrl_cls* ctrl = mpMain->mpCTexPropertyCtrl;
    TexProperty_cls other;
    ctrl->ConnectProperty(&other, "Sphere00", nullptr);
    ASSERT_NE(frame->mpCMNumBoxInformation, nullptr);
    wxMouseEvent move(wxEVT_MOTION);
    frame->mpCMNumBoxInformation->OnMouse(move);
    EXPECT_EQ(ctrl->mpCConnectedTex, &other) << "only a press connects";
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN}) {
        ctrl->ConnectProperty(&other, "Sphere00", nullptr);
        wxMouseEvent press(type);
        frame->mpCMNumBoxInformation->OnMouse(press);
        EXPECT_EQ(ctrl->mpCConnectedTex, DrawingBlock_cls::GetPTexture());
        EXPECT_EQ(Narrow(ctrl->mStrTitle), "VolumeBox");
        EXPECT_EQ(ctrl->mpCLinkedPanel.get(), nullptr);
        EXPECT_TRUE(frame->IsPanelActive("[Box Size]"));
    }
    EXPECT_FALSE(ctrl->mpCGUI->IsShown()) << "connected, not opened";
}

TEST_F(FrameMainTexture, ANewDialogOpensOverTheFirstSlotsColumn)
{
    FrameMain_cls* frame = Start();
    TexPropertyCtrl_cls* ctrl = mpMain->mpCTexPropertyCtrl;
    ctrl->mpCGUI->Destroy();
    ASSERT_TRUE(WaitFor([ctrl] { return ctrl->mpCGUI == nullptr; }, 5000));
    Menu(frame, 6093);
    ASSERT_NE(ctrl->mpCGUI, nullptr);
    ASSERT_NE(frame->mpCFilterPanelPain, nullptr);
    EXPECT_EQ(ctrl->mpCGUI->GetParent(), frame->mpCFilterPanelPain->mpCFilterPanels[0]);
    EXPECT_EQ(Narrow(ctrl->mpCGUI->GetTitle()), "VolumeBox:Texture Property Configure");
}

// New colour curves reach the dialog's list through the colour-list refresh
// and through an undone or redone curve edit.
TEST_F(FrameMainTexture, TheColourListFollowsTheCurves)
{
    FrameMain_cls* frame = Start();
    TexPropertyCtrl_cls* ctrl = mpMain->mpCTexPropertyCtrl;
    Menu(frame, 6093);
    auto* combo = dynamic_cast<wxComboBox*>(ctrl->mpCGUI->mpCMNumMain->GetPCwxWindow(ctrl->mpCGUI->mColorTypeItem));
    ASSERT_NE(combo, nullptr);
    const unsigned before = combo->GetCount();
    EXPECT_EQ(before, mpMain->mpCCustomColor->GetItemNum() + 1);
    EXPECT_EQ(Narrow(combo->GetString(0)), "Mono Color");

    mpMain->mpCCustomColor->AddItemProc(nullptr, mpMain->mpCCustomColor->GetItemNum());
    Menu(frame, FrameMain_cls::ID_MENU_REFRESH_COLOR_LISTS);
    ASSERT_EQ(combo->GetCount(), before + 1);
    EXPECT_EQ(Narrow(combo->GetString(before)), "Color " + std::to_string(before - 1));

    // A curve edit undone and redone: the step's bit 8 has the list follow.
    // (An earlier step first: the type of the history's very first step is
    // not looked at.)
    GCUndoList.SetNewCommand(new CurveStep(nullptr, false), new CurveStep(nullptr, false));
    GCUndoList.ExecCurrent();
    GCUndoList.SetNewCommand(new CurveStep(mpMain->mpCCustomColor, true), new CurveStep(mpMain->mpCCustomColor, false));
    GCUndoList.ExecCurrent();
    Menu(frame, FrameMain_cls::ID_MENU_REFRESH_COLOR_LISTS);
    ASSERT_EQ(combo->GetCount(), before + 2);
    const unsigned curves = mpMain->mpCCustomColor->GetItemNum();
    Menu(frame, 6026);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(mpMain->mpCCustomColor->GetItemNum(), curves - 1);
    EXPECT_TRUE(WaitFor([&] { return combo->GetCount() == before + 1; }, 5000)) << combo->GetCount();
    Menu(frame, 6027);
    EXPECT_TRUE(WaitFor([&] { return combo->GetCount() == before + 2; }, 5000)) << combo->GetCount();
}

// A click on the colour bar of a material coloured by a curve shows that
// curve in the custom-colour dialog, whether the dialog is up already or
// not.
TEST_F(FrameMainTexture, TheColourBarShowsItsCurveInTheCurveDialogOnScreenOrNot)
{
    FrameMain_cls* frame = Start();
    CustomColor_cls* curves = mpMain->mpCCustomColor;
    curves->AddItemProc(nullptr, curves->GetItemNum());
    Menu(frame, FrameMain_cls::ID_MENU_REFRESH_COLOR_LISTS);
    ASSERT_EQ(curves->GetItemNum(), 2u);
    TexPropertyCtrl_cls* ctrl = mpMain->mpCTexPropertyCtrl;
    Menu(frame, 6093);
    TexPropertyGUI_cls* dialog = ctrl->mpCGUI;
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 5000));
    Choose(dialog->mpCMNumMain, dialog->mColorTypeItem, 2); // "Color 1"
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(ctrl->mTexColorType, 2);
    for (const bool curveDialogUp : {true, false}) {
        SCOPED_TRACE(curveDialogUp);
        Menu(frame, 6094);
        auto* gui = dynamic_cast<CustomColorGUI_cls*>(curves->mpCGUI);
        ASSERT_NE(gui, nullptr);
        ASSERT_TRUE(WaitFor([&] { return curves->IsGUIShownOnScreen(); }, 5000));
        curves->mActiveItem = 0;
        gui->UpdateValues(false);
        auto* icons = dynamic_cast<IconSelector_cls*>(gui->mpCMNumMain->Item(gui->mSelectorIndex).mpCtrl);
        ASSERT_NE(icons, nullptr);
        ASSERT_EQ(icons->mSelected, 0);
        if (!curveDialogUp)
            gui->Hide();
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetId(dialog->mpCColorBar->GetId());
        click.SetEventObject(dialog->mpCColorBar);
        dialog->mpCColorBar->GetEventHandler()->ProcessEvent(click);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_TRUE(WaitFor([&] { return curves->IsGUIShownOnScreen(); }, 5000));
        EXPECT_EQ(curves->mActiveItem, 1);
        EXPECT_EQ(icons->mSelected, 1) << "the curve dialog shows curve " << icons->mSelected;
    }
}

// A project opened or imported while the dialog edits the volume box reads
// its own box material into that same record: the dialog shows what was
// read, and its next edit keeps it (the project saved then too).
TEST_F(FrameMainTexture, TheDialogOnTheBoxTakesTheMaterialAnOpenOrAnImportRead)
{
    FrameMain_cls* frame = Start();
    TexPropertyCtrl_cls* ctrl = mpMain->mpCTexPropertyCtrl;
    TexProperty_cls* box = DrawingBlock_cls::GetPTexture();
    // The box's material outlives the program: what the test sets is put
    // back at its end.
    struct BoxValues {
        float ambient, specular, ior, scale;
        unsigned bump;
    };
    auto take = [box] {
        return BoxValues{box->mCColorAmbient.mValue, box->mCColorSpecular.mValue, box->mCIOR.mValue,
                         box->mCMappingScale.mValue, box->mCNormalPattern.mValue};
    };
    auto set = [box](const BoxValues& v) {
        box->mCColorAmbient.mValue = v.ambient;
        box->mCColorSpecular.mValue = v.specular;
        box->mCIOR.mValue = v.ior;
        box->mCMappingScale.mValue = v.scale;
        box->mCNormalPattern.mValue = v.bump;
    };
    const BoxValues before = take();
    set({0.5f, 0.0f, 1.375f, 2.5f, 3u});
    const std::string path = mDir.file("boxmaterial.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));

    // File > Open, then File > Import render parameter, which takes the
    // objects and the box's material by default.
    for (bool import : {false, true}) {
        SCOPED_TRACE(import ? "import" : "open");
        set({0.2f, 0.0f, 1.0f, 1.0f, 0u});
        Menu(frame, 6093);
        TexPropertyGUI_cls* gui = ctrl->mpCGUI;
        ASSERT_NE(gui, nullptr);
        ASSERT_TRUE(WaitFor([gui] { return gui->IsShownOnScreen(); }));
        ASSERT_FLOAT_EQ(ctrl->mTexColorAmbient, 0.2f);
        MsgBoxRecorder boxes;
        if (import)
            ASSERT_EQ(ImportByMenu(frame, 6009, path), 2);
        else
            ASSERT_TRUE(OpenProjectByMenu(frame, path));
        ASSERT_TRUE(OpenSettled(frame));
        ASSERT_EQ(ctrl->mpCGUI, gui);
        ASSERT_EQ(ctrl->mpCConnectedTex, box);
        ASSERT_FLOAT_EQ(box->mCColorAmbient.mValue, 0.5f);

        // The dialog shows the material read.
        EXPECT_FLOAT_EQ(ctrl->mTexColorAmbient, 0.5f);
        EXPECT_EQ(ctrl->mTexNormalPattern[0], 3);
        const int ambient = RowOf(gui->mpCMNumMain, "Ambient");
        ASSERT_GE(ambient, 0);
        auto* field = dynamic_cast<AtofTextCtrl_cls*>(gui->mpCMNumMain->GetPCwxWindow(ambient + 2));
        ASSERT_NE(field, nullptr);
        EXPECT_FLOAT_EQ(field->GetValueNumber(), 0.5f);
        auto* bump = dynamic_cast<wxComboBox*>(gui->mpCMNumBump->GetPCwxWindow(0));
        ASSERT_NE(bump, nullptr);
        EXPECT_EQ(bump->GetSelection(), 3);

        // The user's next edit writes the copies back: they are the ones
        // read, not those from before.
        const int specular = RowOf(gui->mpCMNumMain, "Specular");
        ASSERT_GE(specular, 0);
        Type(gui->mpCMNumMain, specular + 2, "0.625");
        EXPECT_FLOAT_EQ(box->mCColorSpecular.mValue, 0.625f);
        EXPECT_FLOAT_EQ(box->mCColorAmbient.mValue, 0.5f);
        EXPECT_EQ(box->mCNormalPattern.mValue, 3u);
        EXPECT_FLOAT_EQ(box->mCIOR.mValue, 1.375f);
        EXPECT_FLOAT_EQ(box->mCMappingScale.mValue, 2.5f);
        const wxString project = frame->SerializeConfigure(true);
        const size_t block = project.find("--TextureForVolumeBox\n");
        ASSERT_NE(block, wxString::npos);
        const wxString material = project.substr(block, project.find("--END\n", block) - block);
        EXPECT_NE(material.find("TexColorAmbient=0.500000\n"), wxString::npos) << Narrow(material);
        EXPECT_NE(material.find("TexNormalPattern=3\n"), wxString::npos) << Narrow(material);
        gui->Hide();
        ASSERT_TRUE(WaitFor([gui] { return !gui->IsShownOnScreen(); }));
    }
    set(before);
}

TEST_F(FrameMainTexture, TheControllerGoesWithTheProgram)
{
    Start();
    ASSERT_NE(FilterWithTextureGUI_cls::mspCLinkTexpropertyCtrl, nullptr);
    Stop();
    EXPECT_EQ(FilterWithTextureGUI_cls::mspCLinkTexpropertyCtrl, nullptr);
    EXPECT_EQ(TexPropertyGUI_cls::mspCParent, nullptr);
}

} // namespace
