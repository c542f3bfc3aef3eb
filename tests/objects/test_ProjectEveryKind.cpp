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
#include "objects/clsPovFog.h"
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
    // The n-th item of the kind in the slot's chain (0: the first).
    static FilterBase_cls* Nth(FrameMain_cls* frame, int slot, int type, int n)
    {
        for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned>(slot))->GetList())
            if (item->mType == type && n-- == 0)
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

// Reading a project numbers each kind again from 0: a target that names an
// item whose number was freed by a deletion keeps naming it, for every
// setting that names an item (fog, isosurface interior, clip box).
TEST_F(ProjectEveryKind, TargetsKeepTheirItemsWhenReadingNumbersThemAgain)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    frame->mpCDF3SeqCtrl->SetActiveSlot(0);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    const int kinds[] = {kFilterVolume, kFilterIsosurface, kFilterStreamLine, kFilterPovObject};
    if (First(frame, 0, kFilterVolume) == nullptr)
        Menu(frame, 6043);
    for (int id : {6043, 6035, 6035, 6066, 6066, 6056, 6056})
        Menu(frame, id);
    // The first of each kind goes: the others keep the number 1.
    for (int type : kinds) {
        ASSERT_NE(Nth(frame, 0, type, 1), nullptr) << type;
        chain->DeleteFilter(First(frame, 0, type));
        ASSERT_TRUE(First(frame, 0, type)->GetTag().EndsWith("01")) << First(frame, 0, type)->GetTag();
    }
    for (int id : {6040, 6040, 6042, 6042})
        Menu(frame, id);

    struct Case {
        int type, n;       // the item that names a target
        int targetType;
        const char* ending;
        const char* key;
    };
    const Case cases[] = {
        {kFilterFog, 0, kFilterIsosurface, "", "FogTargetStr="},
        {kFilterFog, 1, kFilterPovObject, "", "FogTargetStr="},
        {kFilterIsosurface, 0, kFilterVolume, "", "IsosurfInteriorStr="},
        {kFilterClipBox, 0, kFilterIsosurface, "", "ClippingTargetStr="},
        {kFilterClipBox, 1, kFilterStreamLine, "_Root", "ClippingTargetStr="},
    };
    auto panel = [&frame](const Case& c) {
        FilterBase_cls* item = Nth(frame, 0, c.type, c.n);
        return item != nullptr ? dynamic_cast<FilterWithTargetGUI_cls*>(item->GetPFilterGUI()) : nullptr;
    };
    // The interior list names the volumes by tag, the others by name.
    auto target = [&frame](const Case& c) {
        FilterBase_cls* item = First(frame, 0, c.targetType);
        return (c.targetType == kFilterVolume ? item->GetTag() : item->GetName()) + c.ending;
    };
    for (const Case& c : cases) {
        ASSERT_NE(panel(c), nullptr) << c.type;
        panel(c)->SetTargetLabelStr(target(c));
        ASSERT_EQ(panel(c)->GetTargetLabelStr(), target(c));
    }
    auto fogReachesIsosurface = [&] {
        return chain->GetPFogTargettingMe(First(frame, 0, kFilterIsosurface)->GetName(), true) ==
               Nth(frame, 0, kFilterFog, 0);
    };
    ASSERT_TRUE(fogReachesIsosurface());

    const std::string path = mDir.file("targets.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));
    const std::string written = ReadFileBytes(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(target(c).ToStdString());
        wxString readBack = target(c);
        readBack.Replace("01", "00", false);
        EXPECT_NE(written.find(c.key + readBack.ToStdString() + "\n"), std::string::npos);
        // The running program keeps its own names.
        EXPECT_EQ(panel(c)->GetTargetLabelStr(), target(c));
    }
    EXPECT_TRUE(fogReachesIsosurface());

    chain = nullptr;
    Stop();
    frame = Start();
    int shown = 0;
    {
        ModalDialogAnswerer user(Choose(path, &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_OPEN);
    }
    ASSERT_EQ(shown, 1);
    chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(target(c).ToStdString());
        ASSERT_NE(panel(c), nullptr);
        EXPECT_TRUE(target(c).Contains("00")) << "numbered from 0";
        EXPECT_EQ(panel(c)->GetTargetLabelStr(), target(c));
    }
    EXPECT_TRUE(fogReachesIsosurface());
    EXPECT_NE(chain->IsIsosurfTargetingMeExist(First(frame, 0, kFilterVolume)->GetTag()), 0);

    // Deleting the fog's isosurface and undoing it gives the fog its
    // isosurface back.
    chain->DeleteFilter(First(frame, 0, kFilterIsosurface));
    ASSERT_EQ(First(frame, 0, kFilterIsosurface), nullptr);
    Menu(frame, wxID_UNDO);
    ASSERT_NE(First(frame, 0, kFilterIsosurface), nullptr);
    EXPECT_TRUE(fogReachesIsosurface());
}
