// The isosurface in the running program: the Filter-menu command adds one
// to the active slot as one undo step with its panel, and a project with
// isosurfaces in two slots reads back and writes the same file.
#include <gtest/gtest.h>

#include <string>

#include "app/ProgramFixture.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanelPain.h"
#include "filters/clsFilterPanels.h"
#include "objects/clsPovIsosurface.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

class IsosurfaceCommands : public ProgramTest {
protected:
    FilterCtrl_cls* Chain(FrameMain_cls* frame, int slot)
    {
        return frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned int>(slot));
    }
    int Isosurfaces(FrameMain_cls* frame, int slot)
    {
        int n = 0;
        for (FilterBase_cls* item : Chain(frame, slot)->GetList())
            n += item->mType == kFilterIsosurface;
        return n;
    }
};

} // namespace

TEST_F(IsosurfaceCommands, TheMenuAddsOneToTheActiveSlotAsOneUndoStep)
{
    FrameMain_cls* frame = Start();
    GCUndoList.Clear();
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(6035));
    frame->mpCDF3SeqCtrl->SetActiveSlot(2);
    const size_t before = GCUndoList.GetSize();
    Menu(frame, 6035);
    ASSERT_EQ(Isosurfaces(frame, 2), 1);
    EXPECT_EQ(GCUndoList.GetSize(), before + 1);
    auto* item = static_cast<PovIsosurface_cls*>(Chain(frame, 2)->GetPItem(Chain(frame, 2)->GetItemCount() - 1));
    EXPECT_EQ(item->GetTag(), "Isosurface20");
    // The panel: the interior list offers "Solid" and "Empty" and shows the
    // stored "Empty".
    FilterPanels_cls* column = frame->mpCFilterPanelPain->mpCFilterPanels[2];
    EXPECT_EQ(column->mVCItem.size(), static_cast<size_t>(Chain(frame, 2)->GetItemCount()));
    EXPECT_EQ(item->GetInteriorLabel(), wxString("Empty"));
    auto* gui = static_cast<PovIsosurfaceGUI_cls*>(item->GetPFilterGUI());
    auto* combo = dynamic_cast<AtoiComboCtrl_cls*>(item->GetPForm()->GetPCwxWindow(gui->mIdxInterior));
    ASSERT_NE(combo, nullptr);
    EXPECT_GE(combo->GetCount(), 2u);
    EXPECT_EQ(combo->GetString(0), wxString("Solid"));
    EXPECT_EQ(combo->GetString(1), wxString("Empty"));

    // A real Ctrl+Z takes it away, Ctrl+Y brings it back.
    Menu(frame, 6026);
    EXPECT_EQ(Isosurfaces(frame, 2), 0);
    Menu(frame, 6027);
    EXPECT_EQ(Isosurfaces(frame, 2), 1);
    EXPECT_EQ(Isosurfaces(frame, 0), 0);
}

TEST_F(IsosurfaceCommands, AProjectWithIsosurfacesInTwoSlotsWritesTheSameFileAgain)
{
    FrameMain_cls* frame = Start();
    frame->mpCDF3SeqCtrl->SetActiveSlot(0);
    Menu(frame, 6035);
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    Menu(frame, 6035);
    Menu(frame, 6035);
    auto* second = static_cast<PovIsosurface_cls*>(Chain(frame, 1)->GetPItem(Chain(frame, 1)->GetItemCount() - 1));
    second->GetPCData()->mCCloseSurface.mValue = true;
    const double values[2] = {0.25, 0.5};
    second->GetPParamActive()->ExecCommandInitSet(values);
    const bool hq = PovIsosurface_cls::msCbHighPrecNormal.mValue;
    PovIsosurface_cls::msCbHighPrecNormal.mValue = false;

    MsgBoxRecorder boxes;
    const std::string first = mDir.file("iso.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(first), true));
    const std::string written = ReadFileBytes(first);
    EXPECT_NE(written.find("IsosurfaceCloseSurface=1\n"), std::string::npos);
    EXPECT_NE(written.find("PovIsosurfaceHighPrecNormal=0\n"), std::string::npos);

    Stop();
    PovIsosurface_cls::msCbHighPrecNormal.mValue = true;
    frame = Start();
    ASSERT_TRUE(frame->OpenProjectMain(wxString::FromUTF8(first)));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(Isosurfaces(frame, 0), 1);
    EXPECT_EQ(Isosurfaces(frame, 1), 2);
    EXPECT_FALSE(PovIsosurface_cls::msCbHighPrecNormal.mValue);

    const std::string again = mDir.file("again.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(again), true));
    std::string text = ReadFileBytes(again);
    const std::string path = "MainLastOpenedFileQVR=" + again + "\n";
    const size_t at = text.find(path);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, path.size(), "MainLastOpenedFileQVR=" + first + "\n");
    EXPECT_EQ(text, written);
    PovIsosurface_cls::msCbHighPrecNormal.mValue = hq;
}

TEST_F(IsosurfaceCommands, PackedMeshesAskBeforeAnAnimationIsWritten)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6035);
    const unsigned int type = PovIsosurface_cls::msCOutputType.mValue;
    MsgBoxRecorder boxes;
    int first = 0, last = 0;
    // "Pack in pov": the answer No writes nothing.
    PovIsosurface_cls::msCOutputType.mValue = 2;
    EXPECT_FALSE(mpMain->OutputPovRayIOAnim(first, last, false));
    // Asked last, after the offer to link view 0 to the camera.
    ASSERT_GE(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Output .pov file");
    EXPECT_EQ(boxes.last().message,
              "You are making .pov files with isosurface data.\nThese file may be very large ones.\nContinue?");
    EXPECT_EQ(mpMain->mPovFilesWritten, 0);
    PovIsosurface_cls::msCOutputType.mValue = type;
}
