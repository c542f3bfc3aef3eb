// The main window's primitive, light and hot-spot commands in the running
// program: each addition is one undo step, the new primitive is selected,
// and a project with one primitive of every kind reads back and writes the
// same file again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/colordlg.h>

#include "app/ProgramFixture.h"
#include "base/clsUndoManager.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsHotSpots.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanelPain.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterRegistry.h"
#include "harness/ScreenGrab.h"
#include "harness/SimulatedPointer.h"
#include "primitives/clsLightSRC.h"
#include "primitives/clsLightSRCGUI.h"
#include "primitives/clsPovObject.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

// The primitive commands: menu id and the kind each adds.
struct PrimitiveCommand {
    int id;
    unsigned int kind;
};
const PrimitiveCommand kPrimitiveCommands[] = {
    {6055, PovObjectData_cls::kPlane}, {6056, PovObjectData_cls::kBox},    {6057, PovObjectData_cls::kWiredBox},
    {6058, PovObjectData_cls::kSphere}, {6059, PovObjectData_cls::kCone},  {6060, PovObjectData_cls::kArrow},
    {6061, PovObjectData_cls::kText},  {6062, PovObjectData_cls::kMesh},   {6063, PovObjectData_cls::kPlugin},
};

// Settings that record whether the menu flag was set when the chain asked
// them for their item; they add nothing.
class FlagProbeData_cls : public FilterData_cls {
public:
    void ReDefineList() override { ReDefineListBase(); }
    int MakeFilterInstanceAndAddToList(int, FilterCtrl_cls*) override
    {
        msVbFlag.push_back(FilterBase_cls::msbConstructedFromMenu);
        return 0;
    }
    static std::vector<bool> msVbFlag;
};
std::vector<bool> FlagProbeData_cls::msVbFlag;

class ObjectCommands : public ProgramTest {
protected:
    FilterCtrl_cls* Chain(FrameMain_cls* frame, int slot)
    {
        return frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned int>(slot));
    }
    // The kinds of the slot's primitives in chain order (other items: -1).
    std::vector<int> Kinds(FrameMain_cls* frame, int slot)
    {
        std::vector<int> kinds;
        for (FilterBase_cls* item : Chain(frame, slot)->GetList())
            kinds.push_back(item->mType == kFilterPovObject
                                ? static_cast<int>(static_cast<PovObject_cls*>(item)->GetPCData()->mCType.mValue)
                                : -1);
        return kinds;
    }
    // The text of the program's project saved as it stands; empty when the
    // save fails.
    std::string SavedText(FrameMain_cls* frame)
    {
        const std::string saved = mDir.file("one.qvr");
        MsgBoxRecorder quiet;
        return frame->SaveConfigure(wxString::FromUTF8(saved), true) ? ReadFileBytes(saved) : std::string();
    }
    // The light dialog opened by its menu command and shown on screen; null
    // when it does not show.
    LightSRCGUI_cls* OpenLightDialog(FrameMain_cls* frame)
    {
        LightSRC_cls* lights = mpMain->mpCLightSRC;
        if (lights == nullptr || lights->mpCLightSRCGUI == nullptr)
            return nullptr;
        LightSRCGUI_cls* dialog = lights->mpCLightSRCGUI;
        Menu(frame, 6095);
        return WaitFor([&] { return dialog->IsShownOnScreen(); }, 10000) ? dialog : nullptr;
    }
};

TEST_F(ObjectCommands, EachPrimitiveCommandAddsOneSelectedPrimitiveAsOneUndoStep)
{
    FrameMain_cls* frame = Start();
    GCUndoList.Clear();
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    FilterCtrl_cls* chain = Chain(frame, 1);
    ASSERT_EQ(chain->GetItemCount(), 0);

    std::vector<int> expected;
    for (const PrimitiveCommand& c : kPrimitiveCommands) {
        SCOPED_TRACE(c.id);
        Menu(frame, c.id);
        expected.push_back(static_cast<int>(c.kind));
        EXPECT_EQ(Kinds(frame, 1), expected);
        EXPECT_FALSE(FilterBase_cls::msbConstructedFromMenu);
        EXPECT_EQ(GCUndoList.GetCurrent(), expected.size());
        auto* added = static_cast<PovObject_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
        EXPECT_EQ(chain->GetPSelectedItem(), added);
        // Only the wired box swaps the material's diffuse and ambient parts.
        const TexProperty_cls& material = *added->GetPCTexProperty();
        const bool wired = c.kind == PovObjectData_cls::kWiredBox;
        EXPECT_FLOAT_EQ(material.mCColorDiffuse.mValue, wired ? 0.2f : 0.8f);
        EXPECT_FLOAT_EQ(material.mCColorAmbient.mValue, wired ? 0.8f : 0.2f);
        // The material's opacity follows the primitive's own pose.
        EXPECT_EQ(material.mpCLinkedFilter, added);
        EXPECT_EQ(frame->mpCFilterPanelPain->mpCFilterPanels[1]->mVCItem.size(), expected.size());
    }

    // Two undos take the two newest away, newest first.
    Menu(frame, 6026);
    EXPECT_EQ(Kinds(frame, 1), std::vector<int>(expected.begin(), expected.end() - 1));
    Menu(frame, 6026);
    expected.resize(expected.size() - 2);
    EXPECT_EQ(Kinds(frame, 1), expected);
    // A new addition drops the step that could have been redone.
    Menu(frame, 6056);
    expected.push_back(PovObjectData_cls::kBox);
    EXPECT_EQ(GCUndoList.GetSize(), GCUndoList.GetCurrent());
    Menu(frame, 6027);
    EXPECT_EQ(Kinds(frame, 1), expected);
    // Undoing every step empties the slot again: the first step's undo
    // removed the item at index 0.
    while (GCUndoList.UndoCurrent()) {
    }
    EXPECT_TRUE(Kinds(frame, 1).empty());
    // Redo brings a primitive back with its kind and its own material.
    Menu(frame, 6027);
    EXPECT_EQ(Kinds(frame, 1), std::vector<int>{PovObjectData_cls::kPlane});
}

TEST_F(ObjectCommands, TheMenuFlagIsSetOnlyWhileAFilterCommandRunsFirst)
{
    FrameMain_cls* frame = Start();
    GCUndoList.Clear();
    FilterTypeEntry_cls probe;
    probe.mpReadBlock = [](FilterCtrl_cls*, std::wistream&) -> FilterData_cls* { return new FlagProbeData_cls(); };
    probe.mpMakeSettings = [](FilterCtrl_cls*, const FilterData_cls*) -> FilterData_cls* {
        return new FlagProbeData_cls();
    };
    const FilterTypeEntry_cls previous = FilterRegistry_cls::Register(kFilterFog, probe);
    FlagProbeData_cls::msVbFlag.clear();
    Menu(frame, 6040);
    EXPECT_FALSE(FilterBase_cls::msbConstructedFromMenu);
    GCUndoList.UndoCurrent();
    GCUndoList.ExecCurrent();
    EXPECT_EQ(FlagProbeData_cls::msVbFlag, (std::vector<bool>{true, false}));
    FilterRegistry_cls::Register(kFilterFog, previous);
}

TEST_F(ObjectCommands, AProjectWithEveryKindOfPrimitiveReadsBackAndWritesTheSameFile)
{
    FrameMain_cls* frame = Start();
    for (const PrimitiveCommand& c : kPrimitiveCommands)
        Menu(frame, c.id);
    FilterCtrl_cls* chain = Chain(frame, 0);
    ASSERT_EQ(chain->GetItemCount(), 10);
    // Values away from their defaults: a text with a space and a line
    // break, a mesh path, a shape, a switched-off item and a moved pose.
    auto* text = static_cast<PovObject_cls*>(chain->GetPItem(7));
    text->GetPCData()->mCStr.mStrValue = wxString::FromUTF8("Grüße an\nalle");
    text->GetPCData()->mCTextFontDesc.mStrValue = "Sans Bold 12";
    auto* mesh = static_cast<PovObject_cls*>(chain->GetPItem(8));
    mesh->GetPCData()->mCPath.mStrValue = "meshes/teapot.obj";
    mesh->GetPCData()->mCMaterialType.mValue = 1;
    auto* cone = static_cast<PovObject_cls*>(chain->GetPItem(5));
    cone->GetPCData()->mCShapeParam.mValue = 0.25f;
    cone->GetPCData()->mCOpen.mValue = true;
    cone->GetPCData()->mCValid.mValue = false;
    const double pose[11] = {0.5, -0.25, 1, 2, 2, 2, 45, 0, 0, 10, 0.5};
    cone->GetPParamActive()->ExecCommandInitSet(pose);
    auto* tree = static_cast<PovObject_cls*>(chain->GetPItem(9));
    tree->GetPCData()->mCPluginTree.mValue = 2;
    tree->GetPCTexProperty()->mCColorArray.mAValue[0] = 0.125f;

    const std::string first = mDir.file("primitives.qvr");
    MsgBoxRecorder boxes;
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(first), true));
    const std::string written = ReadFileBytes(first);
    // A plane's block: no name line, the kind first, the default shape, the
    // material's lines, then the pose's block.
    const size_t plane = written.find("--PovObject\nFilterValid=1\nPovObjectType=0\nTextAdjustType=0\n");
    ASSERT_NE(plane, std::string::npos) << written;
    const std::string block = written.substr(plane, written.find("--END\n", plane) - plane);
    EXPECT_EQ(block.find("FilterName="), std::string::npos);
    EXPECT_NE(block.find("\nPovObjectShapeParam=1.000000\n"), std::string::npos);
    EXPECT_NE(block.find("\nPovObjectPluginQuality=0\nTexColorType=0\n"), std::string::npos);
    EXPECT_NE(block.find("\nTexReflectionOn=1\nParameter_PovObject\n"), std::string::npos);
    EXPECT_NE(written.find("PovObjectStr=Grüße an\\nalle\n"), std::string::npos);

    Stop();
    frame = Start();
    ASSERT_TRUE(frame->OpenProjectMain(wxString::FromUTF8(first)));
    // The mesh file is not there: each run of the program tells of it once
    // (the first after its paint found it missing), naming it.
    EXPECT_TRUE(WaitQueuedHandled(frame));
    EXPECT_LE(boxes.count(), 2u);
    for (const auto& box : boxes.shown())
        EXPECT_NE(box.message.Find("teapot.obj"), wxNOT_FOUND) << box.message;
    EXPECT_EQ(Kinds(frame, 0), (std::vector<int>{-1, 0, 1, 6, 2, 3, 4, 5, 7, 8}));
    chain = Chain(frame, 0);
    text = static_cast<PovObject_cls*>(chain->GetPItem(7));
    EXPECT_EQ(text->GetPCData()->mCStr.mStrValue, wxString::FromUTF8("Grüße an\nalle"));
    cone = static_cast<PovObject_cls*>(chain->GetPItem(5));
    EXPECT_FALSE(cone->GetPCData()->mCValid.mValue);
    EXPECT_DOUBLE_EQ(cone->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0)[6], 45.0);
    EXPECT_EQ(cone->GetPCTexProperty()->mpCLinkedFilter, cone);

    const std::string second = mDir.file("again.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(second), true));
    EXPECT_EQ(RememberedAs(ReadFileBytes(second), second, first), written);
    // Closing while the recorder still answers a notice that comes late.
    Stop();
}

TEST_F(ObjectCommands, HotSpotCommandsOpenTheDialogAndTheViewsCommandAddsOneSpot)
{
    FrameMain_cls* frame = Start();
    HotSpots_cls& spots = DrawingBlock_cls::msCHotSpot;
    HotSpotGUI_cls* dialog = spots.GetPGUI();
    ASSERT_NE(dialog, nullptr);
    const unsigned int before = dialog->GetItemNum();
    GCUndoList.Clear();
    Menu(frame, 6077);
    // The click is queued: it lands after the command returned.
    EXPECT_EQ(dialog->GetItemNum(), before);
    EXPECT_TRUE(WaitFor([&] { return dialog->GetItemNum() == before + 1; }, 3000));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);
    // One undo step takes it away again.
    Menu(frame, 6026);
    EXPECT_EQ(dialog->GetItemNum(), before);

    dialog->Hide();
    Menu(frame, 6097);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(spots.GetPGUI(), dialog);
}

TEST_F(ObjectCommands, TheViewsAddLightCommandAddsOneLightInOneUndoStep)
{
    FrameMain_cls* frame = Start();
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_NE(lights, nullptr);
    LightSRCGUI_cls* dialog = lights->mpCLightSRCGUI;
    ASSERT_NE(dialog, nullptr);
    // The fresh scene's light is there from the start.
    ASSERT_EQ(lights->GetLightNum(), 1u);
    GCUndoList.Clear();
    Menu(frame, 6079);
    EXPECT_TRUE(WaitFor([&] { return lights->GetLightNum() == 2u; }, 3000));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetItemNum(), 2u);
    EXPECT_EQ(dialog->mVCIcon.size(), 2u);
    // The new light: the initial point and the default record.
    EXPECT_DOUBLE_EQ(lights->GetPPoint(1)->GetPInterpolatedValue(0.0, 0.0)[3], 1.2);
    EXPECT_EQ(lights->mVCLightParam[1].mCType.mValue, 0u);
    // The form is bound to it: a spot light gets the spot icon and shows
    // its target list.
    lights->mVCLightParam[1].mCType.mValue = 1;
    dialog->HideAndShowAll();
    EXPECT_TRUE(dialog->mpCMNumParam->Item(dialog->mIdxSpotTarget).mpCtrl->IsShown());
    EXPECT_FALSE(dialog->mpCMNumParam->Item(dialog->mIdxBeamRow + 1).mpCtrl->IsShown());
    EXPECT_EQ(dialog->mpCMNumParam->Item(dialog->mIdxLightType).mpVariable, &lights->mVCLightParam[1].mCType.mValue);
    lights->mVCLightParam[1].mCType.mValue = 0;

    // One undo removes point and record together; redo brings both back.
    Menu(frame, 6026);
    EXPECT_EQ(lights->GetLightNum(), 1u);
    EXPECT_EQ(dialog->GetItemNum(), 1u);
    Menu(frame, 6027);
    EXPECT_EQ(lights->GetLightNum(), 2u);
    EXPECT_EQ(dialog->GetItemNum(), 2u);

    // The menu's command opens the dialog and shows one icon per light.
    dialog->Hide();
    Menu(frame, 6095);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->mVCIcon.size(), 2u);
}

// "+" with 64 lights adds none and records nothing: the next Undo takes back
// the 64th light, not a step that does nothing.
TEST_F(ObjectCommands, PlusWithAFullLightListRecordsNoStep)
{
    FrameMain_cls* frame = Start();
    LightSRCGUI_cls* dialog = OpenLightDialog(frame);
    ASSERT_NE(dialog, nullptr);
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    wxWindow* plus = dialog->mpCMNumMain->GetPCwxWindow(dialog->mAddButtonIndex);
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->GetLabel(), "+");
    // 63 lights, as a project read puts them in; "+" adds the 64th.
    while (lights->GetLightNum() < 63u)
        ASSERT_TRUE(lights->InsertLightProc(static_cast<unsigned int>(lights->GetLightNum())));
    dialog->ReadStrLinePropagate();
    GCUndoList.Clear();
    Press(plus, plus->GetId());
    ASSERT_TRUE(WaitFor([&] { return lights->GetLightNum() == 64u; }, 5000));
    ASSERT_EQ(dialog->GetItemNum(), 64u);
    const size_t steps = GCUndoList.GetSize();
    const size_t current = GCUndoList.GetCurrent();

    Press(plus, plus->GetId());
    EXPECT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(lights->GetLightNum(), 64u);
    EXPECT_EQ(dialog->GetItemNum(), 64u);
    EXPECT_EQ(GCUndoList.GetSize(), steps);
    EXPECT_EQ(GCUndoList.GetCurrent(), current);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);

    // Undo removes the 64th light, point and record together.
    Menu(frame, 6026);
    EXPECT_EQ(lights->GetLightNum(), 63u);
    EXPECT_EQ(dialog->GetItemNum(), 63u);
    EXPECT_EQ(dialog->mVCIcon.size(), 63u);
}

// "-" asks first. No keeps everything and records nothing; Yes removes the
// active light's point and record together, the form shows the light that
// took its place, and one Undo puts the light back at its index with its
// own settings.
TEST_F(ObjectCommands, MinusRemovesTheActiveLightWithItsRecordAndUndoPutsItBack)
{
    FrameMain_cls* frame = Start();
    LightSRCGUI_cls* dialog = OpenLightDialog(frame);
    ASSERT_NE(dialog, nullptr);
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    wxWindow* plus = dialog->mpCMNumMain->GetPCwxWindow(dialog->mAddButtonIndex);
    wxWindow* minus = dialog->mpCMNumMain->GetPCwxWindow(dialog->mRemoveButtonIndex);
    ASSERT_NE(plus, nullptr);
    ASSERT_NE(minus, nullptr);
    EXPECT_EQ(minus->GetLabel(), "-");
    Press(plus, plus->GetId());
    Press(plus, plus->GetId());
    ASSERT_TRUE(WaitFor([&] { return lights->GetLightNum() == 3u; }, 5000));
    // A point, a spot of 20 degrees and a cylinder, each in its own red.
    for (unsigned int i = 0; i < 3; ++i) {
        lights->mVCLightParam[i].mCType.mValue = i;
        lights->mVCLightParam[i].mCColor.mAValue[0] = 0.25f * static_cast<float>(i + 1);
    }
    lights->mVCLightParam[1].mCSpotAngle.mValue = 20.0f;
    // The spot is chosen, as a click on its time-line row does.
    ASSERT_TRUE(lights->SelectLight(1));
    const wxString three = lights->Serialize();
    const size_t steps = GCUndoList.GetCurrent();
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNumParam;
    auto typeShown = [&] {
        auto* list = dynamic_cast<wxItemContainerImmutable*>(form->GetPCwxWindow(dialog->mIdxLightType));
        return list != nullptr ? list->GetSelection() : -1;
    };

    MsgBoxRecorder boxes;
    // The button's command reaches the dialog once the handler returned.
    boxes.Answer(wxID_NO);
    Press(minus, minus->GetId());
    ASSERT_TRUE(WaitFor([&] { return boxes.count() == 1u; }, 5000));
    EXPECT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(boxes.last().caption, "Remove Item");
    EXPECT_EQ(boxes.last().message, "Remove Item 1 ?\n");
    EXPECT_EQ(lights->GetLightNum(), 3u);
    EXPECT_EQ(dialog->GetItemNum(), 3u);
    EXPECT_EQ(lights->Serialize(), three);
    // The empty block is no step: the last "+" is still the step to undo.
    EXPECT_EQ(GCUndoList.GetCurrent(), steps);

    boxes.Answer(wxID_YES);
    Press(minus, minus->GetId());
    ASSERT_TRUE(WaitFor([&] { return lights->GetLightNum() == 2u; }, 5000));
    EXPECT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_EQ(dialog->GetItemNum(), 2u);
    EXPECT_EQ(dialog->mVCIcon.size(), 2u);
    EXPECT_EQ(lights->mVCLightParam[0].mCType.mValue, 0u);
    EXPECT_EQ(lights->mVCLightParam[1].mCType.mValue, 2u);
    EXPECT_FLOAT_EQ(lights->mVCLightParam[1].mCColor.mAValue[0], 0.75f);
    // The form is bound to the record now under the active index and shows
    // its kind, not the removed spot's.
    const int active = dialog->mActiveItem;
    ASSERT_GE(active, 0);
    ASSERT_LT(active, 2);
    LightParam_cls& shownRecord = lights->mVCLightParam[static_cast<size_t>(active)];
    EXPECT_EQ(form->Item(dialog->mIdxLightType).mpVariable, &shownRecord.mCType.mValue);
    EXPECT_EQ(typeShown(), static_cast<int>(shownRecord.mCType.mValue));
    EXPECT_EQ(Shown(form, dialog->mIdxBeamRow), shownRecord.mCType.mValue == 2u);
    EXPECT_FALSE(Shown(form, dialog->mIdxSpotAngleRow));
    // A project saved now holds each remaining light with its own settings.
    const std::string two(lights->Serialize().utf8_str());
    const size_t first = two.find("LightColor=0.250000 ");
    const size_t second = two.find("LightColor=0.750000 ");
    ASSERT_NE(first, std::string::npos) << two;
    ASSERT_NE(second, std::string::npos) << two;
    EXPECT_LT(first, second);
    EXPECT_EQ(two.find("LightColor=0.500000 "), std::string::npos) << two;
    EXPECT_NE(two.find("LightType=0\n", first), std::string::npos);
    EXPECT_NE(two.find("LightType=2\n", second), std::string::npos);

    // One Undo brings the spot back at index 1, point and record; Redo
    // takes it away again.
    Menu(frame, 6026);
    ASSERT_EQ(lights->GetLightNum(), 3u);
    EXPECT_EQ(dialog->GetItemNum(), 3u);
    EXPECT_EQ(lights->mVCLightParam[1].mCType.mValue, 1u);
    EXPECT_FLOAT_EQ(lights->mVCLightParam[1].mCSpotAngle.mValue, 20.0f);
    EXPECT_EQ(lights->Serialize(), three);
    EXPECT_EQ(dialog->mVCIcon.size(), 3u);
    Menu(frame, 6027);
    EXPECT_EQ(lights->GetLightNum(), 2u);
    EXPECT_EQ(dialog->GetItemNum(), 2u);
    EXPECT_EQ(std::string(lights->Serialize().utf8_str()), two);
    dialog->Hide();
}

// A project with more lights than the list holds opens with the first 64 and
// says so in the open's one box of listed lines, not in a box of its own.
TEST_F(ObjectCommands, AProjectWithMoreLightsThanTheListHoldsToldInTheOneBox)
{
    FrameMain_cls* frame = Start();
    std::string text = SavedText(frame);
    ASSERT_FALSE(text.empty());
    const size_t block = text.find("--LightSource\nLIGHTSRC_NUM=1\n");
    ASSERT_NE(block, std::string::npos);
    const size_t first = text.find("Parameter_Light", block);
    const size_t end = text.find("--FinishLightSource\n", block);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string light = text.substr(first, end - first);
    std::string many = "--LightSource\nLIGHTSRC_NUM=70\n";
    for (int i = 0; i < 70; ++i)
        many += light;
    text.replace(block, end - block, many);
    const std::string crafted = mDir.file("many.qvr");
    WriteFileBytes(crafted, text);
    MsgBoxRecorder boxes;
    ASSERT_TRUE(frame->OpenProjectMain(wxString::FromUTF8(crafted)));
    EXPECT_TRUE(OpenSettled(frame));
    EXPECT_EQ(mpMain->mpCLightSRC->GetLightNum(), static_cast<size_t>(LightSRC_cls::kMaxLights));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find("LIGHTSRC_NUM=70 (only the first 64 lights are read)"), wxNOT_FOUND)
        << boxes.last().message;
}

// Edit > Undo that brings back the only light (after "-" took it), and Redo
// of "+" from no light: the form shows the light that came back, as after
// "+" and "-": its labels, the rows of its kind, and a kind chosen in the
// form reaches its record.
TEST_F(ObjectCommands, UndoAndRedoThatBringBackTheOnlyLightBindTheFormToIt)
{
    FrameMain_cls* frame = Start();
    LightSRCGUI_cls* dialog = OpenLightDialog(frame);
    ASSERT_NE(dialog, nullptr);
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_EQ(lights->GetLightNum(), 1u);
    wxWindow* plus = dialog->mpCMNumMain->GetPCwxWindow(dialog->mAddButtonIndex);
    wxWindow* minus = dialog->mpCMNumMain->GetPCwxWindow(dialog->mRemoveButtonIndex);
    ASSERT_NE(plus, nullptr);
    ASSERT_NE(minus, nullptr);
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNumParam;
    auto typeShown = [&] {
        auto* list = dynamic_cast<wxItemContainerImmutable*>(form->GetPCwxWindow(dialog->mIdxLightType));
        return list != nullptr ? list->GetSelection() : -1;
    };
    auto expectBound = [&](unsigned int kind) {
        ASSERT_EQ(lights->GetLightNum(), 1u);
        ASSERT_EQ(dialog->GetItemNum(), 1u);
        EXPECT_TRUE(form->IsEnabled());
        EXPECT_EQ(form->Item(dialog->mIdxPos).mLabel, "x");
        EXPECT_EQ(form->Item(dialog->mIdxPos + 2).mLabel, "z");
        EXPECT_EQ(form->Item(dialog->mIdxPos).mpVariable,
                  static_cast<void*>(lights->GetPPoint(0)->GetPInterpolatedValue(lights->GetCurrentTime(), 0.0)));
        EXPECT_EQ(form->Item(dialog->mIdxLightType).mLabel, "Light Type");
        EXPECT_EQ(typeShown(), static_cast<int>(kind));
        EXPECT_EQ(Shown(form, dialog->mIdxSpotTarget), kind == 1u);
        EXPECT_EQ(Shown(form, dialog->mIdxSpotAngleRow), kind == 1u);
        Choose(form, dialog->mIdxLightType, 3);
        EXPECT_EQ(lights->mVCLightParam[0].mCType.mValue, 3u);
        EXPECT_FALSE(Shown(form, dialog->mIdxSpotAngleRow));
        Choose(form, dialog->mIdxLightType, static_cast<int>(kind));
        EXPECT_EQ(lights->mVCLightParam[0].mCType.mValue, kind);
    };
    auto removeTheLight = [&](MsgBoxRecorder& boxes) {
        boxes.Answer(wxID_YES);
        Press(minus, minus->GetId());
        ASSERT_TRUE(WaitFor([&] { return lights->GetLightNum() == 0u; }, 5000));
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(dialog->GetItemNum(), 0u);
        EXPECT_FALSE(form->IsEnabled());
        EXPECT_EQ(form->Item(dialog->mIdxPos).mLabel, "-");
    };
    // The fresh scene's light made a spot light through the form.
    Choose(form, dialog->mIdxLightType, 1);
    ASSERT_EQ(lights->mVCLightParam[0].mCType.mValue, 1u);
    ASSERT_TRUE(Shown(form, dialog->mIdxSpotAngleRow));

    MsgBoxRecorder boxes;
    removeTheLight(boxes);
    Menu(frame, 6026);
    {
        SCOPED_TRACE("undo of -");
        expectBound(1u);
    }

    removeTheLight(boxes);
    Press(plus, plus->GetId());
    ASSERT_TRUE(WaitFor([&] { return lights->GetLightNum() == 1u; }, 5000));
    EXPECT_TRUE(QueuedEventsHandled());
    {
        SCOPED_TRACE("+");
        expectBound(0u);
    }
    Menu(frame, 6026);
    ASSERT_EQ(lights->GetLightNum(), 0u);
    EXPECT_FALSE(form->IsEnabled());
    Menu(frame, 6027);
    {
        SCOPED_TRACE("redo of +");
        expectBound(0u);
    }
    dialog->Hide();
}

// Real clicks on the light dialog's buttons.
class LightColourButton : public ObjectCommands, public SimulatedPointer {};

// A project may give a light's colour on the 0..255 scale (the light is
// drawn with each channel above 1 divided by 255). The Color button shows
// the colour the light is drawn in, and the chooser opened from it starts
// there: cancelled, the stored colour stays as it was; OK without a change
// keeps the colour the light is drawn in.
TEST_F(LightColourButton, ALightColourOnThe255ScaleIsShownAndChosenAsTheLightIsDrawn)
{
    FrameMain_cls* frame = Start();
    std::string text = SavedText(frame);
    ASSERT_FALSE(text.empty());
    const size_t at = text.find("LightColor=");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, text.find('\n', at) - at, "LightColor=255 128 0");
    const std::string orange = mDir.file("orange.qvr");
    WriteFileBytes(orange, text);
    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, orange));
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_EQ(lights->GetLightNum(), 1u);
    const float* stored = lights->mVCLightParam[0].mCColor.mAValue;
    ASSERT_FLOAT_EQ(stored[0], 255.0f) << "the project's scale is kept";
    lights->UpdateInterpolatedValues(0.0);
    ASSERT_EQ(lights->mVCLight.size(), 1u);
    const std::vector<float> drawn(lights->mVCLight[0].mColor, lights->mVCLight[0].mColor + 3);

    LightSRCGUI_cls* dialog = OpenLightDialog(frame);
    ASSERT_NE(dialog, nullptr);
    wxWindow* button = dialog->mpCMNumParam->GetPCwxWindow(dialog->mIdxColor);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitUntilDrawn(button));
    auto channels = [](const wxColour& c) {
        return std::to_string(c.Red()) + " " + std::to_string(c.Green()) + " " + std::to_string(c.Blue());
    };
    EXPECT_EQ(button->GetBackgroundColour(), wxColour(255, 128, 0)) << channels(button->GetBackgroundColour());

    struct Case {
        int answer;
        float after[3];
    };
    const Case cases[] = {
        {wxID_CANCEL, {255.0f, 128.0f, 0.0f}},
        {wxID_OK, {1.0f, 128.0f / 255.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == wxID_OK ? "OK" : "cancel");
        wxColour start;
        int shown = 0;
        {
            ModalDialogAnswerer user([&](wxDialog& modal) {
                auto* colours = dynamic_cast<wxColourDialog*>(&modal);
                if (colours == nullptr)
                    return static_cast<int>(wxID_CANCEL);
                ++shown;
                start = colours->GetColourData().GetColour();
                return c.answer;
            });
            ClickAt(button->ClientToScreen(wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2)));
            ASSERT_TRUE(WaitFor([&] { return shown == 1; }, 5000));
        }
        EXPECT_EQ(start, wxColour(255, 128, 0)) << channels(start);
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(stored[k], c.after[k]) << k;
        EXPECT_EQ(button->GetBackgroundColour(), wxColour(255, 128, 0)) << channels(button->GetBackgroundColour());
        lights->UpdateInterpolatedValues(0.0);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(lights->mVCLight[0].mColor[k], drawn[k], 1e-6f) << k;
    }
    EXPECT_TRUE(boxes.shown().empty());
    dialog->Hide();
}

} // namespace

// A primitive's "Advanced Setting" kept with OK is one undo step of its own:
// Undo takes back "Use Clipping" and leaves the primitive, Redo puts it back.
TEST_F(ObjectCommands, APrimitivesAdvancedSettingIsOneUndoStepOfItsOwn)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6056);
    FilterCtrl_cls* chain = Chain(frame, 0);
    const int count = chain->GetItemCount();
    ASSERT_EQ(Kinds(frame, 0).back(), static_cast<int>(PovObjectData_cls::kBox));
    auto box = [chain, count] { return static_cast<PovObject_cls*>(chain->GetPItem(count - 1)); };
    auto clipping = [box] { return box()->GetPCData()->mCClipping.mValue; };
    ASSERT_FALSE(clipping());
    const size_t steps = GCUndoList.GetCurrent();
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
            EXPECT_NE(form, nullptr);
            if (form == nullptr)
                return static_cast<int>(wxID_CANCEL);
            PovObjectData_cls* data = box()->GetPCData();
            for (int i = 0; i <= form->GetLastVCIndex(); ++i)
                if (form->Item(i).mpVariable == &data->mCClipping.mValue)
                    if (auto* check = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(i)))
                        check->SetValue(true);
            Press(form->mpCButtonOK, form->mpCButtonOK->GetId());
            return static_cast<int>(wxID_OK);
        });
        chain->AdvancedSetting();
        EXPECT_EQ(user.count(), 1);
    }
    EXPECT_TRUE(QueuedEventsHandled());
    ASSERT_TRUE(clipping());
    EXPECT_EQ(GCUndoList.GetCurrent(), steps + 1);
    Menu(frame, 6026);
    EXPECT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(chain->GetItemCount(), count);
    EXPECT_FALSE(clipping());
    Menu(frame, 6027);
    EXPECT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(chain->GetItemCount(), count);
    EXPECT_TRUE(clipping());
}

// A light added and given a kind in the light dialog, taken away by Undo,
// comes back by Redo with the kind it had.
TEST_F(ObjectCommands, RedoOfAnAddedLightBringsItBackAsItWas)
{
    FrameMain_cls* frame = Start();
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_TRUE(lights != nullptr && lights->mpCLightSRCGUI != nullptr);
    LightSRCGUI_cls* dialog = lights->mpCLightSRCGUI;
    Menu(frame, 6079);
    ASSERT_TRUE(WaitFor([&] { return lights->GetLightNum() == 2u; }, 5000));
    EXPECT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(dialog->mActiveItem, 1);
    Choose(dialog->mpCMNumParam, dialog->mIdxLightType, 1);
    EXPECT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(lights->mVCLightParam[1].mCType.mValue, 1u);
    const wxString two = lights->Serialize();
    Menu(frame, 6026);
    ASSERT_EQ(lights->GetLightNum(), 1u);
    Menu(frame, 6027);
    ASSERT_EQ(lights->GetLightNum(), 2u);
    EXPECT_EQ(lights->mVCLightParam[1].mCType.mValue, 1u);
    EXPECT_EQ(lights->Serialize(), two);
    dialog->Hide();
}
