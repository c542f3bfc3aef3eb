// Every item the Filter menu makes, side by side in the chains of two
// slots: the project reads back into the same chains and writes the same
// file again. The kinds' keys are matched anywhere in a line, so a key of
// one kind that another kind's line contains would show here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgramFixture.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "filters/clsFilterWithSelect.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {

// Every command of the Filter menu's item table, and a primitive.
const int kEveryKindMenu[] = {6043, 6035, 6050, 6064, 6040, 6054, 6041, 6042, 6047, 6045,
                              6044, 6046, 6048, 6049, 6066, 6067, 6052, 6053, 6056};

class ProjectEveryKind : public ProgramTest {
protected:
    std::vector<int> Types(FrameMain_cls* frame, int slot)
    {
        std::vector<int> types;
        for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned>(slot))->GetList())
            types.push_back(item->mType);
        return types;
    }
    std::vector<wxString> Names(FrameMain_cls* frame, int slot)
    {
        std::vector<wxString> names;
        for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned>(slot))->GetList())
            names.push_back(item->GetName());
        return names;
    }
    static FilterBase_cls* First(FrameMain_cls* frame, int slot, int type)
    {
        for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned>(slot))->GetList())
            if (item->mType == type)
                return item;
        return nullptr;
    }
    static FilterWithTargetGUI_cls* TargetPanel(FrameMain_cls* frame, int slot, int type)
    {
        FilterBase_cls* item = First(frame, slot, type);
        return item != nullptr ? dynamic_cast<FilterWithTargetGUI_cls*>(item->GetPFilterGUI()) : nullptr;
    }
};

} // namespace

TEST_F(ProjectEveryKind, ChainsOfEveryKindReadBackAndWriteTheSameFile)
{
    FrameMain_cls* frame = Start();
    // Every kind has its class now: no command of the table is greyed out.
    for (int type = 0; type < kFilterTypeCount; ++type)
        EXPECT_TRUE(FilterRegistry_cls::IsRegistered(type)) << type;
    frame->mpCDF3SeqCtrl->SetActiveSlot(0);
    const size_t before0 = Types(frame, 0).size(), before3 = Types(frame, 3).size();
    for (int id : kEveryKindMenu)
        Menu(frame, id);
    // Slot 3 gets them in the opposite order, and some twice.
    frame->mpCDF3SeqCtrl->SetActiveSlot(3);
    for (auto it = std::rbegin(kEveryKindMenu); it != std::rend(kEveryKindMenu); ++it)
        Menu(frame, *it);
    for (int id : {6035, 6040, 6066})
        Menu(frame, id);
    const std::vector<int> types0 = Types(frame, 0), types3 = Types(frame, 3);
    const std::vector<wxString> names0 = Names(frame, 0), names3 = Names(frame, 3);
    ASSERT_EQ(types0.size(), before0 + std::size(kEveryKindMenu));
    ASSERT_EQ(types3.size(), before3 + std::size(kEveryKindMenu) + 3);

    // In slot 3 the fog and the clip box come before the isosurface they
    // are aimed at: no default target.
    const wxString iso = First(frame, 3, kFilterIsosurface)->GetName();
    for (int type : {kFilterFog, kFilterClipBox}) {
        FilterWithTargetGUI_cls* panel = TargetPanel(frame, 3, type);
        ASSERT_NE(panel, nullptr) << type;
        panel->SetTargetLabelStr(iso);
        ASSERT_EQ(panel->GetTargetLabelStr(), iso);
    }

    const std::string first = mDir.file("every.qvr");
    MsgBoxRecorder boxes;
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(first), true));
    const std::string written = ReadFileBytes(first);
    for (const std::string key : {"FogTargetStr=", "ClippingTargetStr="})
        EXPECT_NE(written.find(key + iso.ToStdString() + "\n"), std::string::npos) << key;
    for (const char* tag : {"--Isosurface\n", "--CrossSection\n", "--PovThreeView\n", "--Fog\n", "--PovDiffObject\n",
                            "--PovStreamLine\n", "--PovVelocityField\n", "--Volume\n", "--PovObject\n"})
        EXPECT_NE(written.find(tag), std::string::npos) << tag;

    Stop();
    frame = Start();
    int shown = 0;
    {
        ModalDialogAnswerer user(Choose(first, &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_OPEN);
    }
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(boxes.count(), 0u);
    for (int type : {kFilterFog, kFilterClipBox}) {
        FilterWithTargetGUI_cls* panel = TargetPanel(frame, 3, type);
        ASSERT_NE(panel, nullptr) << type;
        EXPECT_EQ(panel->GetTargetLabelStr(), iso) << type;
    }
    EXPECT_EQ(Types(frame, 0), types0);
    EXPECT_EQ(Types(frame, 3), types3);
    EXPECT_EQ(Names(frame, 0), names0);
    EXPECT_EQ(Names(frame, 3), names3);

    const std::string second = mDir.file("again.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(second), true));
    EXPECT_EQ(RememberedAs(ReadFileBytes(second), second, first), written);
}
