// The objects' material panels and the one material dialog in the running
// program: a colour curve chosen in a panel reaches the open dialog (whose
// next edit then keeps it), and so does its undo and redo; a click on a
// panel's colour bar opens the dialog on that object's material, and a panel
// lists at most twelve curves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/combobox.h>

#include "ProgramFixture.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterWithSelect.h"
#include "preview/clsCustomColor.h"
#include "surfaces/clsTexProperty.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "surfaces/clsTexPropertyGUI.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsAtofTextCtrl.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

constexpr int kMenuIsosurface = 6035;
constexpr int kMenuStreamLine = 6066;
constexpr int kMenuVelocityField = 6067;
constexpr int kMenuCrossSection = 6050;
constexpr int kMenuThreeView = 6064;
constexpr int kMenuBox = 6056;
constexpr int kMenuUndo = 6026;
constexpr int kMenuRedo = 6027;

class TexturePanels : public ProgramTest {
protected:
    // The material panel of the last item of the kind in the active slot.
    static FilterWithTextureGUI_cls* LastPanel(FrameMain_cls* frame, int type)
    {
        FilterWithTextureGUI_cls* panel = nullptr;
        for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrlActive()->GetList())
            if (item->mType == type)
                panel = dynamic_cast<FilterWithTextureGUI_cls*>(item->GetPFilterGUI());
        return panel;
    }
    static void Click(wxWindow* window)
    {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetEventObject(window);
        event.SetId(window->GetId());
        window->GetEventHandler()->ProcessEvent(event);
    }
    static wxComboBox* List(MultiNumericalInputsPanel_cls* form, int item)
    {
        return dynamic_cast<wxComboBox*>(form->GetPCwxWindow(item));
    }
    static int RowOf(MultiNumericalInputsPanel_cls* form, const char* label)
    {
        for (int i = 0; i <= form->GetLastVCIndex(); ++i)
            if (form->Item(i).mLabel == label)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(TexturePanels, ACurveChosenInTheIsosurfacePanelReachesTheOpenDialogAndItsNextEditKeepsIt)
{
    FrameMain_cls* frame = Start();
    ASSERT_GE(mpMain->mpCCustomColor->GetItemNum(), 1u);
    Menu(frame, kMenuIsosurface);
    FilterWithTextureGUI_cls* panel = LastPanel(frame, kFilterIsosurface);
    ASSERT_NE(panel, nullptr);
    TexProperty_cls* material = panel->mpCTexProperty;
    TexPropertyCtrl_cls* ctrl = frame->GetTexPropertyCtrl();
    ASSERT_NE(ctrl, nullptr);

    Click(panel->mpCColorBar);
    TexPropertyGUI_cls* dialog = ctrl->mpCGUI;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }));
    ASSERT_EQ(ctrl->mpCConnectedTex, material);
    ASSERT_EQ(material->mCColorType.mValue, 0u);
    EXPECT_FALSE(Shown(dialog->mpCMNumMain, dialog->mMappingRow));

    // "Color 0" in the panel: the dialog shows the curve with its mapping
    // row, both colour bars say so.
    Choose(panel->mpCMNumPanel, panel->mColorItem, 1);
    EXPECT_EQ(material->mCColorType.mValue, 1u);
    EXPECT_EQ(ctrl->mTexColorType, 1);
    ASSERT_NE(List(dialog->mpCMNumMain, dialog->mColorTypeItem), nullptr);
    EXPECT_EQ(List(dialog->mpCMNumMain, dialog->mColorTypeItem)->GetSelection(), 1);
    EXPECT_TRUE(Shown(dialog->mpCMNumMain, dialog->mMappingRow));
    EXPECT_EQ(dialog->mpCColorBar->mstrCaption, "Color Curve");
    EXPECT_EQ(panel->mpCColorBar->mstrCaption, "Color Curve");

    // An edit in the dialog writes its values back: the curve stays.
    const int diffuse = RowOf(dialog->mpCMNumMain, "Diffuse");
    ASSERT_GE(diffuse, 0);
    auto* field = dynamic_cast<AtofTextCtrl_cls*>(dialog->mpCMNumMain->GetPCwxWindow(diffuse + 2));
    ASSERT_NE(field, nullptr);
    field->ChangeValue("1.5");
    dialog->mpCMNumMain->AssignBase(diffuse + 2);
    EXPECT_FLOAT_EQ(material->mCColorDiffuse.mValue, 1.5f);
    EXPECT_EQ(material->mCColorType.mValue, 1u);
    const wxString project = frame->SerializeConfigure(true);
    const size_t block = project.find("--Isosurface\n");
    ASSERT_NE(block, wxString::npos);
    EXPECT_NE(project.find("TexColorType=1\n", block), wxString::npos);

    // Back to one colour in the panel: the dialog hides the mapping again.
    Choose(panel->mpCMNumPanel, panel->mColorItem, 0);
    EXPECT_EQ(ctrl->mTexColorType, 0);
    EXPECT_EQ(List(dialog->mpCMNumMain, dialog->mColorTypeItem)->GetSelection(), 0);
    EXPECT_FALSE(Shown(dialog->mpCMNumMain, dialog->mMappingRow));
    EXPECT_EQ(panel->mpCColorBar->mstrCaption, "Texture");
}

// Edit > Undo and Redo of a colour choice in every panel that has the list:
// the panel's bar and the open dialog follow, so the dialog's next edit
// keeps what the undo or redo put back, and so does the project.
TEST_F(TexturePanels, UndoAndRedoOfAColourChoiceReachTheBarAndTheOpenDialog)
{
    FrameMain_cls* frame = Start();
    ASSERT_GE(mpMain->mpCCustomColor->GetItemNum(), 1u);
    TexPropertyCtrl_cls* ctrl = frame->GetTexPropertyCtrl();
    ASSERT_NE(ctrl, nullptr);
    const struct {
        int menu;
        int type;
        const char* block;
    } kPanels[] = {
        {kMenuIsosurface, kFilterIsosurface, "--Isosurface\n"},
        {kMenuCrossSection, kFilterCrossSection, "--CrossSection\n"},
        {kMenuThreeView, kFilterThreeView, "--PovThreeView\n"},
        {kMenuBox, kFilterPovObject, "--PovObject\n"},
        {kMenuStreamLine, kFilterStreamLine, "--PovStreamLine\n"},
        {kMenuVelocityField, kFilterVelocityField, "--PovVelocityField\n"},
    };
    for (const auto& kind : kPanels) {
        SCOPED_TRACE(kind.type);
        Menu(frame, kind.menu);
        FilterWithTextureGUI_cls* panel = LastPanel(frame, kind.type);
        ASSERT_NE(panel, nullptr);
        TexProperty_cls* material = panel->mpCTexProperty;
        Click(panel->mpCColorBar);
        TexPropertyGUI_cls* dialog = ctrl->mpCGUI;
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }));
        ASSERT_EQ(ctrl->mpCConnectedTex, material);
        const int diffuse = RowOf(dialog->mpCMNumMain, "Diffuse");
        ASSERT_GE(diffuse, 0);
        auto* field = dynamic_cast<AtofTextCtrl_cls*>(dialog->mpCMNumMain->GetPCwxWindow(diffuse + 2));
        ASSERT_NE(field, nullptr);
        wxComboBox* dialogList = List(dialog->mpCMNumMain, dialog->mColorTypeItem);
        ASSERT_NE(dialogList, nullptr);
        // The dialog and both bars agree with the material; an edit in the
        // dialog then keeps its colour type.
        auto expectShown = [&](unsigned type, const char* value) {
            EXPECT_EQ(material->mCColorType.mValue, type);
            EXPECT_EQ(ctrl->mTexColorType, static_cast<int>(type));
            EXPECT_EQ(dialogList->GetSelection(), static_cast<int>(type));
            EXPECT_EQ(Shown(dialog->mpCMNumMain, dialog->mMappingRow), type != 0);
            EXPECT_EQ(dialog->mpCColorBar->mstrCaption, type != 0 ? "Color Curve" : "Mono Color");
            EXPECT_EQ(panel->mpCColorBar->mstrCaption, type != 0 ? "Color Curve" : "Texture");
            // The dialog's edit is no undo step (nor a key of the opacity
            // the material follows): the next Undo takes back the choice.
            const size_t steps = GCUndoList.GetCurrent();
            field->ChangeValue(value);
            dialog->mpCMNumMain->AssignBase(diffuse + 2);
            EXPECT_FLOAT_EQ(material->mCColorDiffuse.mValue, std::stof(value));
            EXPECT_EQ(GCUndoList.GetCurrent(), steps);
            EXPECT_EQ(material->mCColorType.mValue, type);
            const wxString project = frame->SerializeConfigure(true);
            const size_t block = project.rfind(kind.block);
            ASSERT_NE(block, wxString::npos);
            EXPECT_NE(project.find(wxString::Format("TexColorType=%u\n", type), block), wxString::npos);
        };

        // Cross-sections and three-views start on the first curve.
        const unsigned start = material->mCColorType.mValue;
        const unsigned other = start == 0 ? 1u : 0u;
        Choose(panel->mpCMNumPanel, panel->mColorItem, static_cast<int>(other));
        expectShown(other, "1.25");
        Menu(frame, kMenuUndo);
        ASSERT_EQ(material->mCColorType.mValue, start);
        expectShown(start, "1.5");
        Menu(frame, kMenuRedo);
        ASSERT_EQ(material->mCColorType.mValue, other);
        expectShown(other, "1.75");
        dialog->Hide();
        ASSERT_TRUE(WaitFor([dialog] { return !dialog->IsShownOnScreen(); }));
    }
}

// The dialog on an object's material while a project is read: File > Open
// replaces the object, and the dialog lets go of its material (its next
// edit reaches neither the object gone nor the one read); an import adds
// objects beside the connected one, whose material the dialog keeps
// editing with its own values.
TEST_F(TexturePanels, AnOpenOrAnImportLeavesNoOldCopiesOverAnObjectsMaterial)
{
    FrameMain_cls* frame = Start();
    TexPropertyCtrl_cls* ctrl = frame->GetTexPropertyCtrl();
    ASSERT_NE(ctrl, nullptr);
    const struct {
        int menu;
        int type;
    } kKinds[] = {
        {kMenuIsosurface, kFilterIsosurface},
        {kMenuCrossSection, kFilterCrossSection},
        {kMenuThreeView, kFilterThreeView},
        {kMenuBox, kFilterPovObject},
    };
    const std::string path = mDir.file("objectmaterial.qvr");
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.type);
        Menu(frame, kind.menu);
        FilterWithTextureGUI_cls* panel = LastPanel(frame, kind.type);
        ASSERT_NE(panel, nullptr);
        Click(panel->mpCColorBar);
        TexPropertyGUI_cls* dialog = ctrl->mpCGUI;
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }));
        ASSERT_EQ(ctrl->mpCConnectedTex, panel->mpCTexProperty);
        const int ambient = RowOf(dialog->mpCMNumMain, "Ambient");
        ASSERT_GE(ambient, 0);
        auto typeAmbient = [&](const char* value) {
            auto* field = dynamic_cast<AtofTextCtrl_cls*>(dialog->mpCMNumMain->GetPCwxWindow(ambient + 2));
            ASSERT_NE(field, nullptr);
            field->ChangeValue(value);
            dialog->mpCMNumMain->AssignBase(ambient + 2);
        };
        typeAmbient("0.5");
        ASSERT_FLOAT_EQ(panel->mpCTexProperty->mCColorAmbient.mValue, 0.5f);
        ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));
        typeAmbient("0.25");

        MsgBoxRecorder boxes;
        ASSERT_TRUE(OpenProjectByMenu(frame, path));
        EXPECT_EQ(ctrl->mpCConnectedTex, nullptr);
        EXPECT_EQ(ctrl->mStrTitle, TexPropertyCtrl_cls::kNoItem);
        EXPECT_FALSE(dialog->mpCMNumMain->IsEnabled());
        FilterWithTextureGUI_cls* read = LastPanel(frame, kind.type);
        ASSERT_NE(read, nullptr);
        TexProperty_cls* material = read->mpCTexProperty;
        TexPropertyGUI_cls::HookAssign(dialog->mpCMNumMain, nullptr);
        EXPECT_FLOAT_EQ(material->mCColorAmbient.mValue, 0.5f) << "the dialog's copy reached the object read";

        // Connected to the object read, then the same file imported: a
        // second object of the kind comes beside it.
        Click(read->mpCColorBar);
        ASSERT_EQ(ctrl->mpCConnectedTex, material);
        typeAmbient("0.75");
        ASSERT_EQ(ImportByMenu(frame, 6009, path), 2);
        ASSERT_TRUE(OpenSettled(frame));
        FilterWithTextureGUI_cls* imported = LastPanel(frame, kind.type);
        ASSERT_NE(imported, nullptr);
        ASSERT_NE(imported, read);
        EXPECT_EQ(ctrl->mpCConnectedTex, material);
        EXPECT_FLOAT_EQ(ctrl->mTexColorAmbient, 0.75f);
        EXPECT_FLOAT_EQ(material->mCColorAmbient.mValue, 0.75f);
        EXPECT_FLOAT_EQ(imported->mpCTexProperty->mCColorAmbient.mValue, 0.5f);
        typeAmbient("0.875");
        EXPECT_FLOAT_EQ(material->mCColorAmbient.mValue, 0.875f);
        EXPECT_FLOAT_EQ(imported->mpCTexProperty->mCColorAmbient.mValue, 0.5f);
        dialog->Hide();
        ASSERT_TRUE(WaitFor([dialog] { return !dialog->IsShownOnScreen(); }));
    }
}

// A click on the colour bar of a stream-line or velocity-arrow panel opens
// the dialog on that object's material.
TEST_F(TexturePanels, AClickOnAVelocityObjectsColourBarOpensTheDialogOnItsMaterial)
{
    FrameMain_cls* frame = Start();
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    Menu(frame, kMenuStreamLine);
    Menu(frame, kMenuVelocityField);
    TexPropertyCtrl_cls* ctrl = frame->GetTexPropertyCtrl();
    ASSERT_NE(ctrl, nullptr);
    ASSERT_FALSE(ctrl->IsGUIShownOnScreen());
    for (int type : {kFilterStreamLine, kFilterVelocityField}) {
        SCOPED_TRACE(type);
        FilterWithTextureGUI_cls* panel = LastPanel(frame, type);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->mpCColorBar, nullptr);
        Click(panel->mpCColorBar);
        ASSERT_TRUE(WaitFor([ctrl] { return ctrl->IsGUIShownOnScreen(); }));
        EXPECT_EQ(ctrl->mpCConnectedTex, panel->mpCTexProperty);
        EXPECT_TRUE(ctrl->mpCGUI->GetTitle().StartsWith(panel->mpCFilterBase->GetName() + ":"))
            << ctrl->mpCGUI->GetTitle();
        ctrl->mpCGUI->Hide();
        ASSERT_TRUE(WaitFor([ctrl] { return !ctrl->IsGUIShownOnScreen(); }));
    }
}

// Fourteen curves: every material panel lists "Mono Color" and the first
// twelve; the dialog lists all fourteen.
TEST_F(TexturePanels, APanelListsAtMostTwelveCurves)
{
    FrameMain_cls* frame = Start();
    for (int menu : {kMenuIsosurface, kMenuStreamLine, kMenuVelocityField})
        Menu(frame, menu);
    CustomColor_cls* curves = mpMain->mpCCustomColor;
    while (curves->GetItemNum() < 14)
        curves->AddItemProc(nullptr, curves->GetItemNum());
    Menu(frame, FrameMain_cls::ID_MENU_REFRESH_COLOR_LISTS);
    for (int type : {kFilterIsosurface, kFilterStreamLine, kFilterVelocityField}) {
        SCOPED_TRACE(type);
        FilterWithTextureGUI_cls* panel = LastPanel(frame, type);
        ASSERT_NE(panel, nullptr);
        wxComboBox* list = List(panel->mpCMNumPanel, panel->mColorItem);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 13u);
        EXPECT_EQ(list->GetString(0), "Mono Color");
        EXPECT_EQ(list->GetString(12), "Color 11");
    }
    TexPropertyGUI_cls* dialog = frame->GetTexPropertyCtrl()->mpCGUI;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(List(dialog->mpCMNumMain, dialog->mColorTypeItem)->GetCount(), 15u);
}
