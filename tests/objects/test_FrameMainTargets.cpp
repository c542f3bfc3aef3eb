// The items that aim at another item of their slot by name (an isosurface's
// interior volume, a fog's target, a clip box's target) in the running
// program: deleting, restoring and renaming other items leaves each aimed at
// the item it named, and the scenes written then render. An item whose
// target was deleted aims at nothing, through its own delete and undo and
// through a project, until the undo that brings that very target back.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/ProgramFixture.h"
#include "filters/clsClipping.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterWithSelect.h"
#include "harness/PovRender.h"
#include "objects/clsPovFog.h"
#include "objects/clsPovIsosurface.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace targets_test {

class TargetCommands : public ProgramTest {
protected:
    // A ball of n^3 voxels in slot 0, read; the slot's volume is there.
    FrameMain_cls* StartWithBall(int n)
    {
        const std::string ball = BallDf3("ball0000.df3", n);
        FrameMain_cls* frame = Start();
        mpMain->AddFileSequence(wxString::FromUTF8(ball), true);
        EXPECT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        EXPECT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); }, 20000));
        SmallScenes(frame, 24, 18);
        return frame;
    }
    // The items of the menu commands added to slot 0; the last one.
    FilterBase_cls* Add(FrameMain_cls* frame, std::initializer_list<int> commands)
    {
        for (int id : commands)
            Menu(frame, id);
        return Last(Chain(frame));
    }
    static FilterCtrl_cls* Chain(FrameMain_cls* frame) { return frame->mpCDF3SeqCtrl->GetPFilterCtrl(0); }
    static FilterBase_cls* Last(FilterCtrl_cls* chain) { return chain->GetPItem(chain->GetItemCount() - 1); }
    static FilterWithTargetGUI_cls* Panel(FilterBase_cls* item)
    {
        return dynamic_cast<FilterWithTargetGUI_cls*>(item->GetPFilterGUI());
    }
    // The user picks the entry label in the item's target list.
    static void Aim(FilterBase_cls* item, const wxString& label)
    {
        FilterWithTargetGUI_cls* panel = Panel(item);
        ASSERT_NE(panel, nullptr);
        ChooseText(item->GetPForm(), panel->mTargetItem, label);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(panel->GetTargetLabelStr(), label);
    }
    // The item of that tag deleted as the column's Delete key does.
    static void Delete(FilterCtrl_cls* chain, const wxString& tag)
    {
        ASSERT_NE(chain->GetPFromTag(tag), nullptr) << tag;
        chain->SelectFilter(tag, true, true);
        chain->DeleteSelectedItem();
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(chain->GetPFromTag(tag), nullptr) << tag;
    }
    // Writes the scene of frame 0 and lets povray render it.
    std::string RenderedScene(const std::string& name)
    {
        EXPECT_TRUE(mpMain->OutputPovRayIO(wxString::FromUTF8(name), 0));
        const std::string path = mDir.file(name + ".pov");
        const PovRenderResult r = RenderPovScene(path, 24, 18);
        EXPECT_TRUE(r.ok) << name << ": " << r.log.substr(r.log.size() > 800 ? r.log.size() - 800 : 0);
        return ReadFileBytes(path);
    }
    static std::string WithoutCamera(std::string scene)
    {
        const size_t camera = scene.find("\ncamera {");
        if (camera != std::string::npos)
            scene.erase(camera, scene.find("\n}\n", camera) - camera);
        return scene;
    }
    // What the item aims at, as its scene and the clipping take it.
    static std::string Aimed(FilterBase_cls* item)
    {
        if (auto* clip = dynamic_cast<FilterClipping_cls*>(item))
            return clip->GetClipTargetLabel().ToStdString();
        if (auto* fog = dynamic_cast<PovFog_cls*>(item))
            return fog->GetFogTargetLabel().ToStdString();
        if (auto* iso = dynamic_cast<PovIsosurface_cls*>(item))
            return iso->GetInteriorLabel().ToStdString();
        return "(no target)";
    }
    // The last item of the type in the chain.
    static FilterBase_cls* LastOf(FilterCtrl_cls* chain, int type)
    {
        FilterBase_cls* found = nullptr;
        for (FilterBase_cls* item : chain->GetList())
            if (item->GetType() == type)
                found = item;
        return found;
    }
    // Each kind of item that aims at another: the commands that add the
    // target and then the item (slot 0 holds Volume00), the target, the
    // command that adds an item of the target's kind, and the key that
    // writes a deleted target.
    struct TargetKind {
        const char* kind;
        std::vector<int> commands;
        int type;
        const char* target;
        int addTargetKind;
        const char* goneKey;
    };
    static std::vector<TargetKind> Kinds()
    {
        return {{"clip box", {6035, 6042}, kFilterClipBox, "Isosurface00", 6035, "ClippingTargetGone=1"},
                {"fog", {6035, 6040}, kFilterFog, "Isosurface00", 6035, "FogTargetGone=1"},
                {"interior", {6043, 6035}, kFilterIsosurface, "Volume01", 6043, "IsosurfInteriorGone=1"}};
    }
    // Slot 0 with the kind's target and item, the item aimed at the target
    // in its panel; the item (null when it is not there).
    FilterBase_cls* AimedItem(FrameMain_cls* frame, const TargetKind& kind)
    {
        for (int id : kind.commands)
            Menu(frame, id);
        FilterBase_cls* item = LastOf(Chain(frame), kind.type);
        if (item != nullptr)
            Aim(item, kind.target);
        return item;
    }
    // A clip box with no target clips neither the volume nor the objects.
    static void ExpectClipsNothing(FilterCtrl_cls* chain, const char* when)
    {
        double min[3] = {0, 0, 0}, max[3] = {1, 1, 1};
        EXPECT_FALSE(chain->GetClippingInformation(wxT("All"), min, max, false)) << when;
        EXPECT_FALSE(chain->GetClippingInformation(_("Volume"), min, max, false)) << when;
        EXPECT_FALSE(chain->GetClippingInformation(_("Object"), min, max, false)) << when;
    }
};

} // namespace targets_test

using targets_test::TargetCommands;

// The volume an isosurface takes its interior from is deleted: the scene
// calls no interior macro that nothing declares, and the undo that brings
// the volume back fills the surface from it again.
TEST_F(TargetCommands, IsosurfaceInteriorWhenItsVolumeIsDeleted)
{
    FrameMain_cls* frame = StartWithBall(12);
    FilterCtrl_cls* chain = Chain(frame);
    auto* iso = dynamic_cast<PovIsosurface_cls*>(Add(frame, {6043, 6035}));
    ASSERT_NE(iso, nullptr);
    Aim(iso, "Volume01");
    auto surface = [](const std::string& scene) {
        const size_t box = scene.find("#declare ISOBOX_");
        return box == std::string::npos ? std::string() : scene.substr(box, scene.find("\n}\n", box) - box);
    };
    Delete(chain, "Volume01");
    const std::string gone = surface(RenderedScene("gone"));
    ASSERT_FALSE(gone.empty());
    EXPECT_EQ(gone.find("INTERIOR_"), std::string::npos) << gone;

    Menu(frame, 6026);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_NE(chain->GetPFromTag("Volume01"), nullptr);
    EXPECT_EQ(iso->GetInteriorLabel().ToStdString(), "Volume01");
    const std::string back = surface(RenderedScene("back"));
    EXPECT_NE(back.find("\tINTERIOR_010()"), std::string::npos) << back;
}

// Volume01 is the interior; Volume00 in front of it is deleted: the scene
// still fills the surface from Volume01, and so does the project written
// then, opened again.
TEST_F(TargetCommands, IsosurfaceInteriorFollowsItsVolumeThroughAProject)
{
    FrameMain_cls* frame = StartWithBall(12);
    FilterCtrl_cls* chain = Chain(frame);
    auto* iso = dynamic_cast<PovIsosurface_cls*>(Add(frame, {6043, 6035}));
    ASSERT_NE(iso, nullptr);
    Aim(iso, "Volume01");
    Delete(chain, "Volume00");
    EXPECT_EQ(iso->GetInteriorLabel().ToStdString(), "Volume01");
    EXPECT_NE(RenderedScene("kept").find("\tINTERIOR_010()"), std::string::npos);

    const std::string project = mDir.file("interior.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    Stop();
    frame = Start();
    SmallScenes(frame, 24, 18);
    {
        MsgBoxRecorder boxes;
        ASSERT_TRUE(OpenProjectByMenu(frame, project));
    }
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    chain = Chain(frame);
    PovIsosurface_cls* again = nullptr;
    for (FilterBase_cls* item : chain->GetList())
        if (auto* found = dynamic_cast<PovIsosurface_cls*>(item))
            again = found;
    ASSERT_NE(again, nullptr);
    // The one volume left is read back as Volume00.
    EXPECT_EQ(again->GetInteriorLabel().ToStdString(), "Volume00");
    EXPECT_NE(RenderedScene("reopened").find("\tINTERIOR_000()"), std::string::npos);
}

// Three volumes, the interior the second: deleting the first leaves the
// interior on the second, and so does the undo that brings the first back.
TEST_F(TargetCommands, IsosurfaceInteriorKeepsItsVolumeWhenAnEarlierOneIsDeleted)
{
    FrameMain_cls* frame = StartWithBall(12);
    FilterCtrl_cls* chain = Chain(frame);
    auto* iso = dynamic_cast<PovIsosurface_cls*>(Add(frame, {6043, 6043, 6035}));
    ASSERT_NE(iso, nullptr);
    Aim(iso, "Volume01");
    Delete(chain, "Volume00");
    EXPECT_EQ(iso->GetInteriorLabel().ToStdString(), "Volume01");
    Menu(frame, 6026);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_NE(chain->GetPFromTag("Volume00"), nullptr);
    EXPECT_EQ(iso->GetInteriorLabel().ToStdString(), "Volume01") << "after the undo of the delete";
    Menu(frame, 6027);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(iso->GetInteriorLabel().ToStdString(), "Volume01") << "after the redo of the delete";
}

// A fog aimed at the second of two isosurfaces; the first deleted: the fog
// still fills the surface it was aimed at.
TEST_F(TargetCommands, FogTargetFollowsItsSurfaceWhenAnotherIsDeleted)
{
    FrameMain_cls* frame = StartWithBall(12);
    FilterCtrl_cls* chain = Chain(frame);
    auto* fog = dynamic_cast<PovFog_cls*>(Add(frame, {6035, 6035, 6040}));
    ASSERT_NE(fog, nullptr);
    Aim(fog, "Isosurface01");
    Delete(chain, "Isosurface00");
    EXPECT_EQ(fog->GetFogTargetLabel().ToStdString(), "Isosurface01");
    const std::string scene = RenderedScene("fogged");
    const size_t box = scene.find("#declare ISOBOX_");
    ASSERT_NE(box, std::string::npos);
    EXPECT_NE(scene.find("MediaFog", box), std::string::npos) << "the surface's interior holds the fog";
}

// A clip box aimed at the second of two isosurfaces: it stays on it when the
// first is deleted and brought back, follows it through a rename, and clips
// nothing once its own surface is deleted.
TEST_F(TargetCommands, ClipBoxTargetFollowsItsSurface)
{
    FrameMain_cls* frame = Start();
    FilterCtrl_cls* chain = Chain(frame);
    FilterBase_cls* clip = Add(frame, {6035, 6035, 6042});
    ASSERT_EQ(clip->GetType(), kFilterClipBox);
    Aim(clip, "Isosurface01");
    Delete(chain, "Isosurface00");
    EXPECT_EQ(Panel(clip)->GetTargetLabelStr().ToStdString(), "Isosurface01");
    Menu(frame, 6026);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_NE(chain->GetPFromTag("Isosurface00"), nullptr);
    EXPECT_EQ(Panel(clip)->GetTargetLabelStr().ToStdString(), "Isosurface01") << "after the undo of the delete";
    chain->RenameItem(chain->GetPFromTag("Isosurface01"), "Shell");
    EXPECT_EQ(Panel(clip)->GetTargetLabelStr().ToStdString(), "Shell");
    double min[3] = {0, 0, 0}, max[3] = {1, 1, 1};
    EXPECT_TRUE(chain->GetClippingInformation("Shell", min, max, false));
    Delete(chain, "Isosurface01");
    EXPECT_FALSE(chain->GetClippingInformation(chain->GetPFromTag("Isosurface00")->GetName(), min, max, false));
}

// The target is deleted, then the item itself is deleted and brought back
// by undo: it still aims at nothing (not at its list's first entry), and
// the undo of the target's deletion aims it at the target again. The
// scenes written at each step are those of the same state before.
TEST_F(TargetCommands, AGoneTargetStaysGoneThroughTheItemsOwnDeleteAndUndo)
{
    for (const TargetKind& kind : Kinds()) {
        SCOPED_TRACE(kind.kind);
        FrameMain_cls* frame = StartWithBall(10);
        FilterCtrl_cls* chain = Chain(frame);
        FilterBase_cls* item = AimedItem(frame, kind);
        ASSERT_NE(item, nullptr);
        const wxString tag = item->GetTag();
        const std::string aimed = RenderedScene("aimed");
        Delete(chain, kind.target);
        EXPECT_EQ(Aimed(item), "");
        const std::string gone = RenderedScene("gone");
        EXPECT_NE(gone, aimed);

        Delete(chain, tag);
        Menu(frame, 6026);
        ASSERT_TRUE(QueuedEventsHandled());
        item = chain->GetPFromTag(tag);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Aimed(item), "") << "the item brought back";
        EXPECT_EQ(Panel(item)->GetTargetLabelStr().ToStdString(), "") << "the item brought back";
        if (kind.type == kFilterClipBox)
            ExpectClipsNothing(chain, "the clip box brought back");
        EXPECT_EQ(RenderedScene("restored"), gone);

        Menu(frame, 6026);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_NE(chain->GetPFromTag(kind.target), nullptr);
        EXPECT_EQ(Aimed(item), kind.target) << "both deletions undone";
        EXPECT_EQ(Panel(item)->GetTargetLabelStr().ToStdString(), kind.target);
        EXPECT_EQ(RenderedScene("back"), aimed);
        Stop();
    }
}

// An item whose target was deleted, saved and opened again: the file says
// the target is gone, and the item read back aims at nothing.
TEST_F(TargetCommands, AGoneTargetStaysGoneThroughAProject)
{
    for (const TargetKind& kind : Kinds()) {
        SCOPED_TRACE(kind.kind);
        FrameMain_cls* frame = StartWithBall(10);
        FilterCtrl_cls* chain = Chain(frame);
        FilterBase_cls* item = AimedItem(frame, kind);
        ASSERT_NE(item, nullptr);
        Delete(chain, kind.target);
        const std::string gone = RenderedScene("gone");
        const std::string project = mDir.file("gone.qvr");
        ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
        EXPECT_NE(ReadFileBytes(project).find(kind.goneKey), std::string::npos);
        Stop();

        frame = Start();
        SmallScenes(frame, 24, 18);
        {
            MsgBoxRecorder boxes;
            ASSERT_TRUE(OpenProjectByMenu(frame, project));
            // The key of the deleted target is read, not refused.
            for (const auto& box : boxes.shown())
                EXPECT_EQ(box.message.Find(wxT("Gone")), wxNOT_FOUND) << box.message;
        }
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        chain = Chain(frame);
        item = LastOf(chain, kind.type);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Aimed(item), "") << "reopened";
        EXPECT_EQ(Panel(item)->GetTargetLabelStr().ToStdString(), "") << "reopened";
        if (kind.type == kFilterClipBox)
            ExpectClipsNothing(chain, "reopened");
        // The reopened scene is the one before (the camera is read back
        // rounded).
        EXPECT_EQ(WithoutCamera(RenderedScene("gone")), WithoutCamera(gone));
        Stop();
    }
}

// The target is deleted and a new item of its kind takes the free name:
// the item is not aimed at the newcomer. Undoing the addition and then the
// deletion aims it at the target it had.
TEST_F(TargetCommands, ANewItemTakingAGoneTargetsNameIsNotAimedAt)
{
    for (const TargetKind& kind : Kinds()) {
        SCOPED_TRACE(kind.kind);
        FrameMain_cls* frame = StartWithBall(10);
        FilterCtrl_cls* chain = Chain(frame);
        FilterBase_cls* item = AimedItem(frame, kind);
        ASSERT_NE(item, nullptr);
        Delete(chain, kind.target);
        Menu(frame, kind.addTargetKind);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_NE(chain->GetPFromTag(kind.target), nullptr) << "the newcomer takes the free name";
        EXPECT_EQ(Aimed(item), "") << "after the newcomer";
        EXPECT_EQ(Panel(item)->GetTargetLabelStr().ToStdString(), "") << "after the newcomer";
        if (kind.type == kFilterClipBox) {
            double min[3] = {0, 0, 0}, max[3] = {1, 1, 1};
            EXPECT_FALSE(chain->GetClippingInformation(kind.target, min, max, false)) << "the newcomer is clipped";
        }
        Menu(frame, 6026);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(chain->GetPFromTag(kind.target), nullptr) << "the first undo takes the newcomer away";
        Menu(frame, 6026);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_NE(chain->GetPFromTag(kind.target), nullptr);
        EXPECT_EQ(Aimed(item), kind.target) << "the deletion undone";
        Stop();
    }
}
