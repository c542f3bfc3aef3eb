// The isosurface in the running program: the Filter-menu command adds one
// to the active slot as one undo step with its panel, and a project with
// isosurfaces in two slots reads back and writes the same file.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/uiaction.h>

#include "app/ProgramFixture.h"
#include "harness/PovRender.h"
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
    // A slot filled from a 3D array of n^3 voxels, value(i, j, k).
    template <typename Value>
    FrameMain_cls* StartWithVolume(const std::string& name, int n, Value value)
    {
        std::string bytes = {0, static_cast<char>(n), 0, static_cast<char>(n), 0, static_cast<char>(n)};
        for (int k = 0; k < n; ++k)
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    bytes += static_cast<char>(value(i, j, k));
        WriteFileBytes(mDir.file(name), bytes);
        FrameMain_cls* frame = Start();
        mpMain->AddFileSequence(wxString::FromUTF8(mDir.file(name)), true);
        EXPECT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        return frame;
    }
    static wxCheckBox* CloseSwitch(PovIsosurface_cls* iso)
    {
        MultiNumericalInputsPanel_cls* form = iso->GetPForm();
        for (int i = 0; i < static_cast<int>(form->mVCPointer.size()); ++i)
            if (form->Item(i).mpVariable == &iso->GetPCData()->mCCloseSurface.mValue)
                return dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(i));
        return nullptr;
    }
    // A real mouse click on the panel's "Force Close" box.
    static bool ClickCloseSwitch(PovIsosurface_cls* iso)
    {
        wxCheckBox* box = CloseSwitch(iso);
        if (box == nullptr || !WaitFor([box] { return box->IsShownOnScreen(); }, 5000))
            return false;
        wxUIActionSimulator sim;
        InputSeen up(wxEVT_LEFT_UP);
        const wxRect r = box->GetScreenRect();
        sim.MouseMove(r.x + 8, r.y + r.height / 2);
        if (!WaitFor([&] { return box->GetScreenRect().Contains(wxGetMousePosition()); }, 5000))
            return false;
        sim.MouseClick();
        return up.Wait();
    }
    // Filter › "Advanced filter setting" on the item: the user flips the
    // check box with the label and presses OK. How many dialogs were shown.
    int FlipInAdvancedDialog(FrameMain_cls* frame, FilterBase_cls* item, const wxString& label)
    {
        frame->mpCDF3SeqCtrl->GetPFilterCtrlActive()->SelectItem(item->mpCFilterGUI, false);
        EXPECT_TRUE(QueuedEventsHandled());
        int flipped = 0;
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
            if (form == nullptr || form->mpCButtonOK == nullptr)
                return static_cast<int>(wxID_CANCEL);
            for (int i = 0; i <= form->GetLastVCIndex(); ++i) {
                auto* box = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(i));
                if (box == nullptr || form->Item(i).mLabel != label)
                    continue;
                const bool value = !box->GetValue();
                box->SetValue(value);
                wxCommandEvent tick(wxEVT_CHECKBOX, box->GetId());
                tick.SetInt(value ? 1 : 0);
                tick.SetEventObject(box);
                box->GetEventHandler()->ProcessEvent(tick);
                ++flipped;
            }
            Press(form->mpCButtonOK, wxID_OK);
            return dialog.GetReturnCode();
        });
        Menu(frame, 6068);
        EXPECT_EQ(flipped, 1) << label;
        return user.count();
    }
    // The normals of the surface the views draw, fully welded as "Do
    // optimize now" welds them (whatever stage it was at); empty while
    // workers run.
    static std::vector<float> WeldedNormals(PovIsosurface_cls* iso)
    {
        if (GbGLLockForMultithread)
            return {};
        iso->mCMesh.OptimizeVertices();
        iso->mCMesh.OptimizeVerticesFull();
        std::vector<float> normals;
        for (const std::vector<float>& block : iso->mCMesh.mVFullNormal)
            normals.insert(normals.end(), block.begin(), block.end());
        return normals;
    }
    // The surface keeps the marched triangles: it was not welded.
    static bool Unwelded(const PovIsosurface_cls* iso)
    {
        for (int count : iso->mCMesh.mVRawCount)
            if (count > 0)
                return true;
        return false;
    }
    // File › export isosurface to `name` (the item's id goes before the
    // extension); the "vn" lines of the OBJ written, empty when none was.
    std::string ExportedNormals(FrameMain_cls* frame, const PovIsosurface_cls* iso, const std::string& name)
    {
        int shown = 0;
        {
            ModalDialogAnswerer user(Choose(mDir.file(name), &shown));
            Menu(frame, 6014);
        }
        EXPECT_EQ(shown, 1);
        const std::string written =
            std::string(iso->GetExportPath(wxString::FromUTF8(mDir.file(name)), true).utf8_str());
        std::istringstream text(ReadFileBytes(written));
        std::string normals, line;
        while (std::getline(text, line))
            if (line.rfind("vn ", 0) == 0)
                normals += line + "\n";
        return normals;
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

// A volume full up to its border: open, the surface has nothing to cut; a
// click on "Force Close" closes it all round; undo opens it again.
TEST_F(IsosurfaceCommands, ForceCloseClickAndUndoReExtract)
{
    FrameMain_cls* frame = StartWithVolume("full0000.df3", 12, [](int, int, int) { return 200; });
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    Menu(frame, 6035);
    auto* iso = dynamic_cast<PovIsosurface_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    ASSERT_NE(iso, nullptr);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    EXPECT_EQ(iso->mCMesh.GetVertexNumber(), 0);
    ASSERT_TRUE(ClickCloseSwitch(iso));
    EXPECT_TRUE(iso->GetPCData()->mCCloseSurface.mValue);
    EXPECT_TRUE(WaitFor([&] { return iso->mCMesh.GetVertexNumber() > 0; }, 20000))
        << "Force Close turned on, yet no closing surface";
    Menu(frame, 6026);
    EXPECT_TRUE(WaitFor([&] { return !iso->GetPCData()->mCCloseSurface.mValue; }, 10000));
    EXPECT_TRUE(WaitFor([&] { return iso->mCMesh.GetVertexNumber() == 0; }, 20000)) << iso->mCMesh.GetVertexNumber();
    EXPECT_FALSE(CloseSwitch(iso)->GetValue());
}

// A slab that meets five faces of the box: the surface "Force Close" gives
// when clicked is the one the same project gives when it opens with the
// switch on (whose first extraction measures the closed data afresh).
TEST_F(IsosurfaceCommands, ForceCloseClickGivesTheSurfaceAProjectOpensWith)
{
    FrameMain_cls* frame = StartWithVolume("slab0000.df3", 16, [](int i, int, int) { return i < 10 ? 200 : 0; });
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    Menu(frame, 6035);
    auto* iso = dynamic_cast<PovIsosurface_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    ASSERT_NE(iso, nullptr);
    ASSERT_TRUE(WaitFor([&] { return iso->mCMesh.GetVertexNumber() > 0; }, 20000));
    const int open = iso->mCMesh.GetVertexNumber();
    ASSERT_TRUE(ClickCloseSwitch(iso));
    ASSERT_TRUE(iso->GetPCData()->mCCloseSurface.mValue);
    ASSERT_TRUE(WaitFor([&] { return iso->mCMesh.GetVertexNumber() != open; }, 20000));
    ASSERT_TRUE(QueuedEventsHandled());
    const int clicked = iso->mCMesh.GetVertexNumber();
    // The caps add to the open surface; none of it goes.
    EXPECT_GT(clicked, open);
    const std::string project = mDir.file("slab.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    Stop();
    frame = Start();
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    PovIsosurface_cls* again = nullptr;
    for (FilterBase_cls* item : Chain(frame, 0)->GetList())
        if (auto* i = dynamic_cast<PovIsosurface_cls*>(item))
            again = i;
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->GetPCData()->mCCloseSurface.mValue);
    ASSERT_TRUE(WaitFor([&] { return again->mCMesh.GetVertexNumber() > 0; }, 20000));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(clicked, again->mCMesh.GetVertexNumber()) << "open surface: " << open;
}

// Data one layer thick: the surface is extracted from the menu, every read
// inside the frame's voxels (the sanitizer build checks them).
TEST_F(IsosurfaceCommands, ADiscOneLayerThickHasASurface)
{
    std::string bytes = {0, 16, 0, 16, 0, 1};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            bytes += static_cast<char>((x - 8) * (x - 8) + (y - 8) * (y - 8) < 20 ? 200 : 10);
    WriteFileBytes(mDir.file("disc0000.df3"), bytes);
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("disc0000.df3")), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    Menu(frame, 6035);
    auto* iso = dynamic_cast<PovIsosurface_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    ASSERT_NE(iso, nullptr);
    EXPECT_TRUE(WaitFor([&] { return iso->mCMesh.GetVertexNumber() > 0; }, 20000));
}

// A surface packed into the scene that has no triangles at its level (a
// critical value above every voxel): povray still renders the scene.
TEST_F(IsosurfaceCommands, APackedSurfaceWithNoTrianglesStillRenders)
{
    FrameMain_cls* frame = StartWithVolume("ball0000.df3", 16, [](int i, int j, int k) {
        return (i - 8) * (i - 8) + (j - 8) * (j - 8) + (k - 8) * (k - 8) < 25 ? 200 : 0;
    });
    SmallScenes(frame, 32, 24);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    Menu(frame, 6035);
    auto* iso = dynamic_cast<PovIsosurface_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    ASSERT_NE(iso, nullptr);
    ASSERT_TRUE(WaitFor([&] { return iso->mCMesh.GetVertexNumber() > 0; }, 20000));
    const double level[2] = {0.95, 1.0};
    iso->GetPParamActive()->ExecCommandInitSet(level);
    iso->GetPCData()->GetPInterpolated()[0] = level[0];
    Menu(frame, 6103);
    ASSERT_TRUE(WaitFor([&] { return iso->mCMesh.GetVertexNumber() == 0; }, 20000));
    const unsigned int typeBefore = PovIsosurface_cls::msCOutputType.mValue;
    PovIsosurface_cls::msCOutputType.mValue = 2;
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    Menu(frame, 6071);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    PovIsosurface_cls::msCOutputType.mValue = typeBefore;
    const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
    ASSERT_NE(scene.find("=mesh2{"), std::string::npos);
    const PovRenderResult render = RenderPovScene(mDir.file("povsnap0000.pov"), 32, 24);
    const size_t at = render.log.find("Parse Error");
    EXPECT_TRUE(render.ok) << (at != std::string::npos ? render.log.substr(at > 300 ? at - 300 : 0, 600) : render.log);
}

// "HQ Normal" in the isosurface's advanced dialog gives the surface the
// other normals at once, in the views and in the exported mesh; Edit › Undo
// brings back the setting and the surface it made, Redo the new ones.
// "Optimize at ReTex" likewise decides at once whether the surface drawn is
// the welded one.
TEST_F(IsosurfaceCommands, SurfaceSwitchesOfTheAdvancedDialogAndTheirUndoReExtract)
{
    // The program-wide switches are set for the test and put back after it.
    struct Kept {
        ConfItemBOOL_cls& item;
        const bool value;
        explicit Kept(ConfItemBOOL_cls& setting) : item(setting), value(setting.mValue) { item.mValue = true; }
        ~Kept() { item.mValue = value; }
    } hq(PovIsosurface_cls::msCbHighPrecNormal), retex(PovIsosurface_cls::msCbReTexOptimize),
        smooth(PovIsosurface_cls::msCbExportNormal);
    // A soft ball: the two ways of taking the gradient part.
    FrameMain_cls* frame = StartWithVolume("soft0000.df3", 16, [](int i, int j, int k) {
        const double r = std::sqrt((i - 7.3) * (i - 7.3) + (j - 8.1) * (j - 8.1) + (k - 7.7) * (k - 7.7));
        return static_cast<int>(std::max(0.0, 250.0 - 31.0 * r));
    });
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    Menu(frame, 6035);
    auto* iso = dynamic_cast<PovIsosurface_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    ASSERT_NE(iso, nullptr);
    ASSERT_TRUE(WaitFor([&] { return iso->mCMesh.GetVertexNumber() > 0; }, 20000));
    ASSERT_TRUE(QueuedEventsHandled());

    // Optimize at ReTex: off, the surface drawn is the marched one; undo
    // welds it again.
    ASSERT_FALSE(Unwelded(iso));
    ASSERT_EQ(FlipInAdvancedDialog(frame, iso, wxT("Optimize at ReTex")), 1);
    ASSERT_FALSE(PovIsosurface_cls::msCbReTexOptimize.mValue);
    EXPECT_TRUE(WaitFor([&] { return Unwelded(iso); }, 20000)) << "the surface stays welded";
    ASSERT_TRUE(QueuedEventsHandled());
    Menu(frame, 6026);
    EXPECT_TRUE(PovIsosurface_cls::msCbReTexOptimize.mValue);
    EXPECT_TRUE(WaitFor([&] { return !Unwelded(iso) && iso->mCMesh.GetVertexNumber() > 0; }, 20000))
        << "the surface stays unwelded";
    ASSERT_TRUE(QueuedEventsHandled());

    // HQ Normal: the views' surface and the mesh written.
    const std::vector<float> fine = WeldedNormals(iso);
    ASSERT_FALSE(fine.empty());
    const std::string fineFile = ExportedNormals(frame, iso, "fine.obj");
    ASSERT_FALSE(fineFile.empty());
    ASSERT_EQ(FlipInAdvancedDialog(frame, iso, wxT("HQ Normal")), 1);
    ASSERT_FALSE(PovIsosurface_cls::msCbHighPrecNormal.mValue);
    EXPECT_TRUE(WaitFor([&] { return !WeldedNormals(iso).empty() && WeldedNormals(iso) != fine; }, 20000))
        << "the views keep the normals of HQ Normal";
    ASSERT_TRUE(QueuedEventsHandled());
    const std::vector<float> coarse = WeldedNormals(iso);
    const std::string coarseFile = ExportedNormals(frame, iso, "coarse.obj");
    EXPECT_NE(coarseFile, fineFile) << "the exported mesh keeps the normals of HQ Normal";
    // Edit › Undo, and the mesh exported straight after it.
    Menu(frame, 6026);
    EXPECT_TRUE(PovIsosurface_cls::msCbHighPrecNormal.mValue);
    EXPECT_EQ(ExportedNormals(frame, iso, "undone.obj"), fineFile);
    EXPECT_TRUE(WaitFor([&] { return WeldedNormals(iso) == fine; }, 20000));
    ASSERT_TRUE(QueuedEventsHandled());
    Menu(frame, 6027);
    EXPECT_FALSE(PovIsosurface_cls::msCbHighPrecNormal.mValue);
    EXPECT_EQ(ExportedNormals(frame, iso, "redone.obj"), coarseFile);
    EXPECT_TRUE(WaitFor([&] { return WeldedNormals(iso) == coarse; }, 20000));
    ASSERT_TRUE(QueuedEventsHandled());

    // File › Import of render parameters that switch HQ Normal on again.
    const std::string settings = mDir.file("hq.qvr");
    WriteFileBytes(settings, "PovIsosurfaceHighPrecNormal=1\n");
    MsgBoxRecorder boxes;
    ASSERT_EQ(ImportByMenu(frame, 6009, settings), 2);
    EXPECT_TRUE(PovIsosurface_cls::msCbHighPrecNormal.mValue);
    EXPECT_EQ(ExportedNormals(frame, iso, "imported.obj"), fineFile);
    EXPECT_TRUE(WaitFor([&] { return WeldedNormals(iso) == fine; }, 20000));
    EXPECT_EQ(boxes.count(), 0u);
}
