// The main window's sequence exports and recordings: the work area as .df3
// files, the current frame as an image stack, an image sequence recorded
// from view 0 while the work area plays, and the isosurface mesh exports.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "ProgramFixture.h"
#include "app/clsControlPanel.h"
#include "harness/QueuedEvents.h"
#include "animation/clsAnimationSeam.h"
#include "animation/clsKeyFrame.h"
#include "animation/clsParameters.h"
#include "animation/clsStereoGram.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsDrawingGates.h"
#include "filters/clsCenterOfMass.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFixPosition.h"
#include "filters/clsFilterWithParameter.h"
#include "harness/PovRender.h"
#include "objects/clsPovIsosurface.h"
#include "surfaces/clsExportIsosurfSeq.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "volume/clsImageIO.h"
#include "volume/clsImgSequence.h"
#include "volume/clsImgSequenceGUI.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetEX.h"

namespace {

namespace fs = std::filesystem;

std::vector<wxString>& ProgressTexts()
{
    static std::vector<wxString> texts;
    return texts;
}
int gStopAfter = -1;
bool RecordProgress(int, const wxString& text)
{
    ProgressTexts().push_back(text);
    return gStopAfter < 0 || static_cast<int>(ProgressTexts().size()) < gStopAfter;
}

// The triangles of a mesh file, each as the sorted texts of its three
// corners: OBJ "v" and "f" lines, or a mesh2's vertex_vectors and
// face_indices. Empty when the text is not such a mesh.
using MeshFace = std::array<std::string, 3>;
std::vector<MeshFace> MeshFaces(const std::string& text)
{
    std::vector<std::string> vertices;
    std::vector<std::array<size_t, 3>> faces;
    if (text.rfind("o Isosurface\n", 0) == 0) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("v ", 0) == 0)
                vertices.push_back(line.substr(2));
            size_t a, b, c;
            if (std::sscanf(line.c_str(), "f %zu %zu %zu", &a, &b, &c) == 3)
                faces.push_back({a - 1, b - 1, c - 1});
        }
    } else {
        // "<...>" items after the section's count.
        auto items = [&text](const std::string& section) {
            std::vector<std::string> out;
            size_t at = text.find(section + "{");
            if (at == std::string::npos)
                return out;
            const size_t end = text.find('}', at);
            while ((at = text.find('<', at)) != std::string::npos && at < end) {
                const size_t close = text.find('>', at);
                out.push_back(text.substr(at + 1, close - at - 1));
                at = close;
            }
            return out;
        };
        vertices = items("vertex_vectors");
        for (const std::string& f : items("face_indices")) {
            size_t a, b, c;
            if (std::sscanf(f.c_str(), "%zu,%zu,%zu", &a, &b, &c) == 3)
                faces.push_back({a, b, c});
        }
    }
    std::vector<MeshFace> out;
    for (const auto& f : faces) {
        MeshFace face;
        for (int c = 0; c < 3; ++c)
            face[static_cast<size_t>(c)] = f[static_cast<size_t>(c)] < vertices.size() ? vertices[f[static_cast<size_t>(c)]] : "?";
        std::sort(face.begin(), face.end());
        out.push_back(face);
    }
    return out;
}

class FrameMainExportSeq : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ProgressTexts().clear();
        gStopAfter = -1;
        Main_cls::mspExportProgressHook = RecordProgress;
    }
    void TearDown() override
    {
        Main_cls::mspExportProgressHook = nullptr;
        ProgramTest::TearDown();
    }
    // Frame i: 4 x 3 x 2 voxels that differ from frame to frame.
    std::string Frame(int i)
    {
        std::string bytes = {0, 4, 0, 3, 0, 2};
        for (int v = 0; v < 24; ++v)
            bytes += static_cast<char>(10 * i + v);
        return bytes;
    }
    FrameMain_cls* StartWithThreeFrames() { return StartWithFrames(3); }
    FrameMain_cls* StartWithFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            WriteFileBytes(mDir.file(wxString::Format("in%04d.df3", i).ToStdString()), Frame(i));
        FrameMain_cls* frame = Start();
        mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("in0000.df3")), true);
        EXPECT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        return frame;
    }
    // The user picks a view mode ("MEMO", "Free", ...) in a view panel's
    // mode box.
    static void PickViewMode(GLCanvasCtrl_cls* panel, const wxString& name)
    {
        wxComboBox* box = panel->mpCComboBox;
        const int entry = box->FindString(name, true);
        ASSERT_NE(entry, wxNOT_FOUND) << name;
        box->SetSelection(entry);
        wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
        event.SetInt(entry);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
        ASSERT_TRUE(QueuedEventsHandled());
    }
    // The image-sequence dialog from its menu, on the screen, with the
    // pattern and output size typed into its form.
    void OpenSizedRecordingDialog(FrameMain_cls* frame, const std::string& pattern, int width, int height,
                                  ImgSequenceGUI_cls** dialog)
    {
        ImgSequenceGUI_cls* shown = OpenRecordingDialog(frame, "rec%04d.png");
        ASSERT_NE(shown, nullptr);
        MultiNumericalInputsPanel_cls* form = shown->mpCMNum;
        auto* typedW = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(shown->mOutputWidthIndex));
        auto* typedH = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(shown->mOutputHeightIndex));
        auto* typedPattern = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(form->GetLastVCIndex()));
        ASSERT_TRUE(typedW != nullptr && typedH != nullptr && typedPattern != nullptr);
        typedW->SetValue(width);
        typedH->SetValue(height);
        typedPattern->ChangeValue(wxString::FromUTF8(pattern));
        *dialog = shown;
    }
    // A program with `frames` frames of data, the recording dialog opened
    // with the pattern, and "Render Anim" pressed; playback steps at the
    // given interval ("Wait(ms)" of the play options).
    void StartRecording(int frames, const std::string& pattern, int intervalMs, FrameMain_cls** started,
                        ImgSequenceGUI_cls** dialog)
    {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        FrameMain_cls* frame = StartWithFrames(frames);
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
        frame->mpCIdleLoop->mFrameInterval = intervalMs;
        ASSERT_NO_FATAL_FAILURE(OpenSizedRecordingDialog(frame, pattern, 32, 24, dialog));
        *started = frame;
        Press(*dialog, ImgSequenceGUI_cls::ID_RENDER);
    }
    // The numbers k of the files name%04d.png in the test folder.
    std::vector<int> RecordedNumbers(const std::string& name, int upTo)
    {
        GCImgIO.JoinAll();
        std::vector<int> numbers;
        for (int k = 0; k < upTo; ++k)
            if (fs::exists(mDir.file(name + wxString::Format("%04d.png", k).ToStdString())))
                numbers.push_back(k);
        return numbers;
    }
    // A df3 file of n x n x n voxels, value(i, j, k) each.
    template <typename Value>
    void WriteVolume(const std::string& path, int n, Value&& value)
    {
        std::string bytes = {0, static_cast<char>(n), 0, static_cast<char>(n), 0, static_cast<char>(n)};
        for (int k = 0; k < n; ++k)
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    bytes += static_cast<char>(value(i, j, k));
        WriteFileBytes(path, bytes);
    }
    // The files ball0000.df3 ...: a ball that grows frame by frame, read as
    // the data of slot 0.
    FrameMain_cls* StartWithGrowingBall(int frames)
    {
        for (int f = 0; f < frames; ++f)
            WriteVolume(mDir.file(wxString::Format("ball%04d.df3", f).ToStdString()), 14, [f](int i, int j, int k) {
                const double d = std::sqrt((i - 6.6) * (i - 6.6) + (j - 7.1) * (j - 7.1) + (k - 6.8) * (k - 6.8));
                return std::lround(std::clamp(127.5 + 60.0 * (2.5 + f - d), 0.0, 255.0));
            });
        FrameMain_cls* frame = Start();
        mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("ball0000.df3")), true);
        EXPECT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        return frame;
    }
    // The isosurface-sequence dialog from its menu, on the screen, and its
    // file-name pattern field.
    void OpenIsosurfaceSequenceDialog(FrameMain_cls* frame, ExportIsosurfSeqGUI_cls** dialog, wxTextCtrl** pattern)
    {
        Menu(frame, 6015);
        ExportIsosurfSeqGUI_cls* shown = mpMain->mpCExportIsosurfSeq->mpCGUI;
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(WaitFor([shown] { return shown->IsShownOnScreen(); }, 10000));
        *dialog = shown;
        *pattern = dynamic_cast<wxTextCtrl*>(shown->mpCMNum->GetPCwxWindow(4));
        ASSERT_NE(*pattern, nullptr);
    }
    // The time moved to the frame and the views drawn until its data is up.
    static void ShowFrame(FrameMain_cls* frame, int index)
    {
        TimeCtrl_cls* clock = frame->GetTimeCtrl();
        clock->SetIndex(index);
        clock->SettleAfterMove(true);
        frame->PaintGLPanel(-1, true);
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        ASSERT_TRUE(QueuedEventsHandled());
    }
    // The files in0000.df3 ... read as slot 0's data; its chain gets Level
    // and Gamma (a data filter, so that the chain runs over every frame an
    // export writes), then items of the kinds given.
    FrameMain_cls* StartWithFilteredChain(std::initializer_list<int> kinds)
    {
        FrameMain_cls* frame = Start();
        mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("in0000.df3")), true);
        EXPECT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        frame->AddFilterFromMenu(kFilterLevelAndGamma);
        EXPECT_TRUE(QueuedEventsHandled());
        for (int kind : kinds) {
            frame->AddFilterFromMenu(kind);
            EXPECT_TRUE(QueuedEventsHandled());
        }
        return frame;
    }
    // The user ticks Prefetch on the control panel.
    static void TickPrefetch(FrameMain_cls* frame)
    {
        wxCheckBox* prefetch = frame->mpCControlPanel->mpCCheckBoxPrefetch;
        prefetch->SetValue(true);
        wxCommandEvent tick(wxEVT_CHECKBOX, prefetch->GetId());
        tick.SetInt(1);
        tick.SetEventObject(prefetch);
        prefetch->GetEventHandler()->ProcessEvent(tick);
    }
    // Answers the path editor with the path and start number, or cancels.
    static int AnswerEditor(wxDialog& dialog, const std::string& path, int start, bool ok)
    {
        auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
        if (form == nullptr || !ok)
            return static_cast<int>(wxID_CANCEL);
        dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(0))->ChangeValue(wxString::FromUTF8(path));
        dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(2))->SetValue(start);
        wxCommandEvent click(wxEVT_BUTTON, form->mpCButtonOK->GetId());
        click.SetEventObject(form->mpCButtonOK);
        form->mpCButtonOK->ProcessWindowEvent(click);
        return dialog.GetReturnCode();
    }
};

TEST_F(FrameMainExportSeq, Df3SequenceWritesTheWorkAreaFrameByFrame)
{
    FrameMain_cls* frame = StartWithThreeFrames();
    MsgBoxRecorder boxes;
    const std::string out = mDir.file("out0000.df3");
    {
        ModalDialogAnswerer user([&](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Exoprt DF3-Edit path");
            return AnswerEditor(d, out, 0, true);
        });
        Menu(frame, 6012);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadFileBytes(mDir.file(wxString::Format("out%04d.df3", i).ToStdString())), Frame(i)) << i;
    EXPECT_EQ(ProgressTexts(), (std::vector<wxString>{"frame 0 (0%)", "frame 1 (33%)", "frame 2 (66%)"}));
    EXPECT_EQ(frame->mCLastExportFileDF3.mStrValue, wxString::FromUTF8(out));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(2), "field_2");
    EXPECT_EQ(boxes.count(), 0u);

    // The path is offered again; a start number moves the numbers; Cancel
    // in the progress stops after the frame being written.
    ProgressTexts().clear();
    gStopAfter = 2;
    {
        ModalDialogAnswerer user([&](wxDialog& d) {
            EXPECT_EQ(dynamic_cast<wxTextCtrl*>(mpMain->mCFPathEdit.mpCForm->GetPCwxWindow(0))->GetValue(),
                      wxString::FromUTF8(out));
            return AnswerEditor(d, out, 5, true);
        });
        Menu(frame, 6012);
    }
    EXPECT_TRUE(fs::exists(mDir.file("out0005.df3")));
    EXPECT_TRUE(fs::exists(mDir.file("out0006.df3")));
    EXPECT_FALSE(fs::exists(mDir.file("out0007.df3")));

    // Cancel in the editor: nothing written, nothing remembered.
    const size_t files = std::distance(fs::directory_iterator(mDir.path()), fs::directory_iterator());
    {
        ModalDialogAnswerer user([&](wxDialog& d) { return AnswerEditor(d, mDir.file("x0000.df3"), 0, false); });
        Menu(frame, 6012);
    }
    EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(mDir.path()), fs::directory_iterator())),
              files);
    EXPECT_EQ(frame->mCLastExportFileDF3.mStrValue, wxString::FromUTF8(out));

    // A folder that cannot be written: one box that names the file.
    gStopAfter = -1;
    const std::string bad = mDir.file("missing/y0000.df3");
    {
        ModalDialogAnswerer user([&](wxDialog& d) { return AnswerEditor(d, bad, 0, true); });
        Menu(frame, 6012);
    }
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find(wxString::FromUTF8(bad)), wxNOT_FOUND) << boxes.last().message;
    EXPECT_FALSE(fs::exists(mDir.file("missing")));
}

// How a frame came to hold filtered voxels before it is written.
enum class FilteredBefore {
    // The user looked at frame 2, went back to frame 0 and halved the
    // Level-and-Gamma output maximum there (one value for every frame).
    kViewedThenEdited,
    // Prefetch read frames 1 and 2 ahead while frame 0 was current, with an
    // output maximum key-framed from 1 at frame 0 to 0.5 at frame 2.
    kPrefetchedWithKeys,
    // The current frame, edited while view 0 shows the memo: no view has
    // drawn it since (the single-frame export).
    kCurrentEditedUnseen,
};

struct FilteredExportCase {
    FilteredBefore how;
    int size;                   // voxels along each axis of the three frames
    std::vector<int> expected;  // the voxel every written frame holds
    bool stack = false;         // the current frame as an image stack, not a .df3
};

void PrintTo(const FilteredExportCase& c, std::ostream* out)
{
    *out << "case " << static_cast<int>(c.how) << ", " << c.size << " voxels a side" << (c.stack ? ", stack" : "");
}

class FrameMainExportFiltered : public FrameMainExportSeq,
                                public ::testing::WithParamInterface<FilteredExportCase> {
protected:
    // Level and Gamma added to slot 0's chain, placed before its volume.
    void AddLevelAndGamma(FrameMain_cls* frame, FilterWithParameter_cls** added)
    {
        frame->AddFilterFromMenu(kFilterLevelAndGamma);
        ASSERT_TRUE(QueuedEventsHandled());
        FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
        auto types = [chain] {
            std::vector<int> out;
            for (FilterBase_cls* item : chain->GetList())
                out.push_back(item->mType);
            return out;
        };
        if (types() == std::vector<int>{kFilterVolume, kFilterLevelAndGamma}) {
            chain->SelectLastItem();
            Menu(frame, 6579);
            ASSERT_TRUE(QueuedEventsHandled());
        }
        ASSERT_EQ(types(), (std::vector<int>{kFilterLevelAndGamma, kFilterVolume}));
        *added = dynamic_cast<FilterWithParameter_cls*>(chain->GetList().front());
        ASSERT_NE(*added, nullptr);
        ASSERT_NE((*added)->GetPParamActive(), nullptr);
    }
};

// Every written frame holds its voxels filtered with the chain's values at
// its own time, also when the frame was filtered earlier for other values.
TEST_P(FrameMainExportFiltered, EveryFrameIsWrittenWithItsOwnFilterValues)
{
    const FilteredExportCase& c = GetParam();
    std::string bytes = {0, static_cast<char>(c.size), 0, static_cast<char>(c.size), 0, static_cast<char>(c.size)};
    const size_t count = static_cast<size_t>(c.size) * c.size * c.size;
    bytes += std::string(count, static_cast<char>(200));
    for (int i = 0; i < 3; ++i)
        WriteFileBytes(mDir.file(wxString::Format("in%04d.df3", i).ToStdString()), bytes);
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("in0000.df3")), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    FilterWithParameter_cls* levels = nullptr;
    ASSERT_NO_FATAL_FAILURE(AddLevelAndGamma(frame, &levels));
    Parameters_cls* values = levels->GetPParamActive();
    TimeCtrl_cls* clock = frame->GetTimeCtrl();
    clock->mCWorkAreaMin.mValue = 0;
    clock->mCWorkAreaMax.mValue = 2;
    DF3Sequence_cls* seq = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    const int kOutMax = 3;

    switch (c.how) {
    case FilteredBefore::kViewedThenEdited:
        ASSERT_NO_FATAL_FAILURE(ShowFrame(frame, 2));
        ASSERT_TRUE(seq->GetPDF3(2)->IsProcessed());
        ASSERT_NO_FATAL_FAILURE(ShowFrame(frame, 0));
        // As the filter's form sets an edited value.
        values->GetPInterpolatedValue(0, 0);
        levels->SetParam(kOutMax, 0.5);
        Menu(frame, FrameMain_cls::ID_MENU_REFRESH);
        ASSERT_NO_FATAL_FAILURE(ShowFrame(frame, 0));
        ASSERT_TRUE(seq->GetPDF3(2)->IsReadFinished()) << "frame 2 was released: nothing stale is left";
        break;
    case FilteredBefore::kPrefetchedWithKeys: {
        ASSERT_FALSE(values->mCTimeDepend.mValue);
        values->mCTimeDepend.mValue = true;
        std::vector<double> atTwo(values->GetPKeyFrameValue(0), values->GetPKeyFrameValue(0) + values->GetDimension());
        ASSERT_DOUBLE_EQ(atTwo[kOutMax], 1.0);
        atTwo[kOutMax] = 0.5;
        values->ExecCommandSetKey(clock->GetDoubleIndex(2), atTwo.data(), KeyFrame_cls::INTERP_LINEAR, nullptr,
                                  nullptr);
        ASSERT_EQ(values->GetKeyNumber(), 2u);
        values->ExecCommandSetKeyType(0, KeyFrame_cls::INTERP_LINEAR);
        ASSERT_TRUE(QueuedEventsHandled());
        // The user ticks Prefetch: the frames ahead are read and filtered
        // while frame 0 is current.
        TickPrefetch(frame);
        ASSERT_TRUE(frame->mpCDF3SeqCtrl->mbPrefetch);
        frame->PaintGLPanel(-1, true);
        ASSERT_TRUE(WaitFor([&] { return seq->GetPDF3(1)->IsProcessed() && seq->GetPDF3(2)->IsProcessed(); },
                            20000))
            << "the frames ahead were not prefetched";
        ASSERT_EQ(clock->mCurrentFrame, 0);
        break;
    }
    case FilteredBefore::kCurrentEditedUnseen:
        ASSERT_NO_FATAL_FAILURE(ShowFrame(frame, 0));
        ASSERT_TRUE(seq->GetPDF3(0)->IsProcessed());
        ASSERT_NO_FATAL_FAILURE(PickViewMode(frame->mpCGLCanvasCtrl[0], "MEMO"));
        values->GetPInterpolatedValue(0, 0);
        levels->SetParam(kOutMax, 0.5);
        Menu(frame, FrameMain_cls::ID_MENU_REFRESH);
        ASSERT_TRUE(QueuedEventsHandled());
        break;
    }

    std::vector<int> written;
    if (c.stack) {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        {
            ModalDialogAnswerer user([&](wxDialog& d) { return AnswerEditor(d, mDir.file("layer.png"), 0, true); });
            Menu(frame, 6013);
        }
        for (int z = 0; z < c.size; ++z) {
            wxImage image(wxString::FromUTF8(mDir.file(wxString::Format("layer%04d.png", z).ToStdString())));
            ASSERT_TRUE(image.IsOk()) << z;
            written.push_back(image.GetRed(1, 1));
        }
        written.erase(std::unique(written.begin(), written.end()), written.end());
    } else if (c.how == FilteredBefore::kCurrentEditedUnseen) {
        const std::string out = mDir.file("snap.df3");
        int asked = 0;
        {
            ModalDialogAnswerer user(Choose(out, &asked));
            Menu(frame, 6011);
        }
        ASSERT_EQ(asked, 1);
        const std::string file = ReadFileBytes(out);
        ASSERT_EQ(file.size(), 6 + count);
        written.push_back(static_cast<unsigned char>(file[6]));
    } else {
        {
            ModalDialogAnswerer user([&](wxDialog& d) { return AnswerEditor(d, mDir.file("out0000.df3"), 0, true); });
            Menu(frame, 6012);
        }
        for (int i = 0; i < 3; ++i) {
            const std::string file = ReadFileBytes(mDir.file(wxString::Format("out%04d.df3", i).ToStdString()));
            ASSERT_EQ(file.size(), 6 + count) << i;
            // Every voxel of a frame alike.
            EXPECT_EQ(file.find_first_not_of(file[6], 6), std::string::npos) << i;
            written.push_back(static_cast<unsigned char>(file[6]));
        }
    }
    EXPECT_EQ(written, c.expected);
    EXPECT_EQ(boxes.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    ThreeFramesAt200, FrameMainExportFiltered,
    ::testing::Values(FilteredExportCase{FilteredBefore::kViewedThenEdited, 4, {100, 100, 100}},
                      FilteredExportCase{FilteredBefore::kPrefetchedWithKeys, 128, {200, 150, 100}},
                      FilteredExportCase{FilteredBefore::kCurrentEditedUnseen, 4, {100}},
                      FilteredExportCase{FilteredBefore::kCurrentEditedUnseen, 4, {100}, true}),
    [](const ::testing::TestParamInfo<FilteredExportCase>& info) {
        switch (info.param.how) {
        case FilteredBefore::kViewedThenEdited: return std::string("SequenceViewedThenEdited");
        case FilteredBefore::kPrefetchedWithKeys: return std::string("SequencePrefetchedWithKeys");
        case FilteredBefore::kCurrentEditedUnseen:
            return std::string(info.param.stack ? "StackEditedUnseen" : "SnapEditedUnseen");
        }
        return std::string();
    });

// Frame f of 40 x 40 x 40 voxels holds a block of 10 voxels a side whose
// left side is at x = 14 + 2 f, brighter to its right.
std::string MovingBlockFrame(int f)
{
    const int n = 40;
    std::string bytes = {0, n, 0, n, 0, n};
    std::string voxels(static_cast<size_t>(n * n * n), '\0');
    const int x0 = 14 + 2 * f;
    for (int z = 15; z < 25; ++z)
        for (int y = 15; y < 25; ++y)
            for (int x = x0; x < x0 + 10; ++x)
                voxels[static_cast<size_t>(x + n * (y + n * z))] = static_cast<char>(100 + 10 * (x - x0));
    return bytes + voxels;
}

// The chain's measuring items run over every frame the .df3 sequence
// export writes: what they find is keyed by the written frame, not by the
// frame on the screen, which keeps its own centre of mass.
TEST_F(FrameMainExportSeq, ASequenceExportKeysWhatTheChainMeasuresByTheWrittenFrame)
{
    for (int f = 0; f < 3; ++f)
        WriteFileBytes(mDir.file(wxString::Format("in%04d.df3", f).ToStdString()), MovingBlockFrame(f));
    FrameMain_cls* frame = StartWithFilteredChain({kFilterCenterOfMass, kFilterFixPosition});
    MsgBoxRecorder boxes;
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    auto* centre = dynamic_cast<FilterCenterOfMass_cls*>(chain->GetPFilterBase(kFilterCenterOfMass));
    auto* fix = dynamic_cast<FilterFixPosition_cls*>(chain->GetPFilterBase(kFilterFixPosition));
    ASSERT_TRUE(centre != nullptr && fix != nullptr);
    // "Do Calc" with every axis tracked.
    fix->mbDoCalc = true;
    for (int a = 0; a < 3; ++a)
        fix->GetPCData()->mCTrackingAxis.mAValue[a] = true;
    ASSERT_NO_FATAL_FAILURE(ShowFrame(frame, 0));
    ASSERT_TRUE(WaitFor([&] { return centre->GetFrameCentre(0)[0] != 0.0; }, 10000));
    const std::array<double, 3> first = centre->GetFrameCentre(0);

    TimeCtrl_cls* clock = frame->GetTimeCtrl();
    clock->mCWorkAreaMin.mValue = 0;
    clock->mCWorkAreaMax.mValue = 2;
    {
        ModalDialogAnswerer user([&](wxDialog& d) { return AnswerEditor(d, mDir.file("out0000.df3"), 0, true); });
        Menu(frame, 6012);
    }
    ASSERT_TRUE(fs::exists(mDir.file("out0002.df3")));
    ASSERT_EQ(clock->mCurrentFrame, 0);
    auto measured = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(centre->GetFrameCentre(0), first) << "frame 0's centre x became " << centre->GetFrameCentre(0)[0];
        // The block moves two voxels of forty along x from frame to frame.
        EXPECT_NEAR(centre->GetFrameCentre(1)[0] - first[0], 0.05, 1e-9);
        EXPECT_NEAR(centre->GetFrameCentre(2)[0] - first[0], 0.10, 1e-9);
        const std::array<double, 3> d1 = fix->GetDisplacement(1), d2 = fix->GetDisplacement(2);
        EXPECT_EQ(std::fabs(d1[0]), 2.0) << "frame 1 measured against another frame than frame 0";
        EXPECT_EQ(d1, d2);
    };
    measured("after the export");
    ASSERT_NO_FATAL_FAILURE(ShowFrame(frame, 0));
    measured("frame 0 drawn again");
    ASSERT_NO_FATAL_FAILURE(ShowFrame(frame, 1));
    ASSERT_NO_FATAL_FAILURE(ShowFrame(frame, 2));
    measured("frames 1 and 2 shown");
    EXPECT_EQ(boxes.count(), 0u);
}

// Frames that Prefetch reads and filters ahead while frame 0 is current
// are measured as themselves.
TEST_F(FrameMainExportSeq, FramesReadAheadAreMeasuredAsThemselves)
{
    // Frames large enough that the data of the first does not take all three.
    const int n = 128;
    for (int f = 0; f < 3; ++f) {
        std::string bytes = {0, static_cast<char>(n), 0, static_cast<char>(n), 0, static_cast<char>(n)};
        std::string voxels(static_cast<size_t>(n) * n * n, '\0');
        voxels[static_cast<size_t>((64 * n + 64) * n + 10 + 40 * f)] = static_cast<char>(250);
        WriteFileBytes(mDir.file(wxString::Format("in%04d.df3", f).ToStdString()), bytes + voxels);
    }
    FrameMain_cls* frame = StartWithFilteredChain({kFilterCenterOfMass});
    MsgBoxRecorder boxes;
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    auto* centre = dynamic_cast<FilterCenterOfMass_cls*>(chain->GetPFilterBase(kFilterCenterOfMass));
    ASSERT_NE(centre, nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowFrame(frame, 0));
    ASSERT_TRUE(WaitFor([&] { return centre->GetFrameCentre(0)[0] != 0.0; }, 10000));
    const double x0 = centre->GetFrameCentre(0)[0];

    // The user ticks Prefetch.
    TickPrefetch(frame);
    frame->PaintGLPanel(-1, true);
    DF3Sequence_cls* seq = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    ASSERT_TRUE(WaitFor([&] { return seq->GetPDF3(1)->IsProcessed() && seq->GetPDF3(2)->IsProcessed(); }, 20000))
        << "the frames ahead were not prefetched";
    ASSERT_EQ(frame->GetTimeCtrl()->mCurrentFrame, 0);
    EXPECT_DOUBLE_EQ(centre->GetFrameCentre(0)[0], x0) << "frame 0's centre was taken from a frame read ahead";
    EXPECT_NEAR(centre->GetFrameCentre(1)[0] - x0, 40.0 / n, 1e-9);
    EXPECT_NEAR(centre->GetFrameCentre(2)[0] - x0, 80.0 / n, 1e-9);
    EXPECT_EQ(boxes.count(), 0u);
}

// Under a time remap held between data frames the views blend the frame
// with the next one. The .df3 sequence export writes every data frame as it
// is: frame 0 was blended by the factor of the time the cursor stood at.
// The views blend again after it.
TEST_F(FrameMainExportSeq, UnderATimeRemapEveryFrameIsWrittenAsItIs)
{
    const int values[3] = {100, 200, 50};
    for (int i = 0; i < 3; ++i) {
        std::string bytes = {0, 4, 0, 4, 0, 4};
        bytes += std::string(64, static_cast<char>(values[i]));
        WriteFileBytes(mDir.file(wxString::Format("in%04d.df3", i).ToStdString()), bytes);
    }
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered ? "with a data filter" : "the time remap alone");
        FrameMain_cls* frame = Start();
        MsgBoxRecorder boxes;
        mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("in0000.df3")), true);
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        if (filtered) {
            frame->AddFilterFromMenu(kFilterLevelAndGamma);
            ASSERT_TRUE(QueuedEventsHandled());
        }
        TimeCtrl_cls* clock = frame->GetTimeCtrl();
        clock->SetBUseTimeRemap(true);
        const double half = 0.5;
        clock->mCTimeRemap.InitSet(&half);
        ASSERT_NO_FATAL_FAILURE(ShowFrame(frame, 0));
        DF3Sequence_cls* seq = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
        ASSERT_NEAR(seq->GetRemapInterpolateFactor(), 0.5, 1e-6);
        ASSERT_TRUE(WaitFor([&] { return seq->GetPDF3(0)->GetPTextureVoxels()[0] == 150; }, 10000))
            << "the view does not blend frames 0 and 1";
        clock->mCWorkAreaMin.mValue = 0;
        clock->mCWorkAreaMax.mValue = 2;
        {
            ModalDialogAnswerer user([&](wxDialog& d) { return AnswerEditor(d, mDir.file("out0000.df3"), 0, true); });
            Menu(frame, 6012);
        }
        std::vector<int> written;
        for (int i = 0; i < 3; ++i) {
            const std::string file = ReadFileBytes(mDir.file(wxString::Format("out%04d.df3", i).ToStdString()));
            ASSERT_EQ(file.size(), 70u) << i;
            written.push_back(static_cast<unsigned char>(file[6]));
        }
        EXPECT_EQ(written, (std::vector<int>{100, 200, 50}));
        ASSERT_NO_FATAL_FAILURE(ShowFrame(frame, 0));
        EXPECT_TRUE(WaitFor([&] { return seq->GetPDF3(0)->GetPTextureVoxels()[0] == 150; }, 10000))
            << "the view no longer blends after the export";
        EXPECT_EQ(boxes.count(), 0u);
        Stop();
        for (int i = 0; i < 3; ++i)
            fs::remove(mDir.file(wxString::Format("out%04d.df3", i).ToStdString()));
    }
}

TEST_F(FrameMainExportSeq, ImageStackHasOneGreyImagePerLayer)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    FrameMain_cls* frame = StartWithThreeFrames();
    MsgBoxRecorder boxes;
    {
        ModalDialogAnswerer user([&](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Exoprt IMG-Edit path");
            return AnswerEditor(d, mDir.file("layer.png"), 0, true);
        });
        Menu(frame, 6013);
    }
    EXPECT_EQ(boxes.count(), 0u);
    // A name without number gets four digits: one file per z layer.
    for (int z = 0; z < 2; ++z) {
        wxImage image(wxString::FromUTF8(mDir.file(wxString::Format("layer%04d.png", z).ToStdString())));
        ASSERT_TRUE(image.IsOk()) << z;
        EXPECT_EQ(image.GetWidth(), 4);
        EXPECT_EQ(image.GetHeight(), 3);
        // Frame 0's voxel (1, 2, z) is 12 z + 2 4 + 1.
        EXPECT_EQ(image.GetRed(1, 2), 12 * z + 9);
        EXPECT_EQ(image.GetBlue(1, 2), 12 * z + 9);
    }
    EXPECT_FALSE(fs::exists(mDir.file("layer0002.png")));
    EXPECT_EQ(frame->mCLastExportFileIMG.mStrValue, wxString::FromUTF8(mDir.file("layer.png")));
}

// The stack export takes its format from every extension that an image
// handler of the program registers, in any case of its letters, as the
// snapshot writer does: ".jpe" and ".JPE" are JPEG in both, ".Png" is PNG,
// and a name no handler claims is refused by both.
TEST_F(FrameMainExportSeq, ImageStackAndSnapshotTakeEveryRegisteredExtensionInAnyCase)
{
    FrameMain_cls* frame = StartWithThreeFrames();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
    const struct {
        const char* ext;
        std::string magic; // the first bytes of a written file; empty: refused
    } cases[] = {
        {".jpe", "\xFF\xD8\xFF"}, {".JPE", "\xFF\xD8\xFF"}, {".Jpeg", "\xFF\xD8\xFF"},
        {".Png", "\x89PNG"},       {".TiF", "II*"},            {".xyz", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ext);
        const std::string stem = "s" + std::to_string(n++) + "_";
        MsgBoxRecorder boxes;
        {
            ModalDialogAnswerer user([&](wxDialog& d) { return AnswerEditor(d, mDir.file(stem) + c.ext, 0, true); });
            Menu(frame, 6013);
        }
        const std::string first = mDir.file(stem + "0000" + c.ext);
        if (c.magic.empty()) {
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().message, wxString::FromUTF8(first) + " save failed\n" +
                                                _("No image format has this file name's extension."));
            EXPECT_FALSE(fs::exists(first));
        } else {
            EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
            EXPECT_EQ(ReadFileBytes(first).substr(0, c.magic.size()), c.magic);
            EXPECT_TRUE(fs::exists(mDir.file(stem + "0001" + c.ext)));
        }

        // The snapshot of view 0 under the same kind of name.
        const std::string snap = mDir.file("snap" + std::to_string(n) + c.ext);
        {
            ModalDialogAnswerer user([&](wxDialog& d) {
                auto* files = dynamic_cast<wxFileDialog*>(&d);
                if (files == nullptr)
                    return static_cast<int>(wxID_CANCEL);
                files->SetPath(wxString::FromUTF8(snap));
                return static_cast<int>(wxID_OK);
            });
            Menu(frame, 6017);
            if (c.magic.empty()) {
                ASSERT_TRUE(WaitFor([&] { return boxes.count() == 2; }, 10000));
            } else {
                ASSERT_TRUE(WaitFor([&] { return fs::exists(snap); }, 10000));
            }
        }
        GCImgIO.JoinAll();
        EXPECT_TRUE(QueuedEventsHandled());
        if (c.magic.empty()) {
            EXPECT_FALSE(fs::exists(snap));
        } else {
            EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
            EXPECT_EQ(ReadFileBytes(snap).substr(0, c.magic.size()), c.magic);
        }
    }
}

// An image stack into a disk that fills up half way: one box names the
// file and the system's reason, the export stops there, and every file it
// left is a whole image (none empty, none cut).
TEST_F(FrameMainExportSeq, ImageStackIntoAFullDiskStopsWithTheReasonAndLeavesOnlyWholeImages)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    SmallTmpfs disk(mDir.file("disk"), "size=64k");
    if (!disk.Mounted())
        GTEST_SKIP() << "no small disk to fill: " << disk.Why();
    // 64 x 64 x 40 voxels of noise: each layer's PNG takes about 12 KB,
    // the stack about 500 KB.
    std::string bytes = {0, 64, 0, 64, 0, 40};
    uint32_t noise = 12345;
    for (int v = 0; v < 64 * 64 * 40; ++v) {
        noise = noise * 1664525u + 1013904223u;
        bytes += static_cast<char>(noise >> 24);
    }
    WriteFileBytes(mDir.file("noise0000.df3"), bytes);
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("noise0000.df3")), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    MsgBoxRecorder boxes;
    {
        ModalDialogAnswerer user([&](wxDialog& d) { return AnswerEditor(d, mDir.file("disk/slice.png"), 0, true); });
        Menu(frame, 6013);
    }
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, _("Write Error"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(mDir.file("disk")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty());
    ASSERT_LT(names.size(), 40u);
    // The box names the first layer that did not fit.
    const wxString failed = wxString::FromUTF8(mDir.file(wxString::Format("disk/slice%04d.png", int(names.size())).ToStdString()));
    EXPECT_EQ(boxes.last().message, failed + " save failed\nNo space left on device");
    for (size_t z = 0; z < names.size(); ++z) {
        EXPECT_EQ(names[z], wxString::Format("slice%04d.png", int(z)).ToStdString());
        wxLogNull quiet;
        wxImage image(wxString::FromUTF8(mDir.file("disk/" + names[z])));
        ASSERT_TRUE(image.IsOk()) << names[z] << " is not a whole image";
        // Layer z's voxel (5, 7) is byte 6 + z 4096 + 7 64 + 5 of the file.
        EXPECT_EQ(image.GetRed(5, 7), static_cast<unsigned char>(bytes[6 + z * 4096 + 7 * 64 + 5])) << z;
    }
    EXPECT_NE(frame->GetStatusBar()->GetStatusText(0).Find(wxString::Format("export %d/40", int(names.size()) - 1)),
              wxNOT_FOUND)
        << frame->GetStatusBar()->GetStatusText(0);
}

TEST_F(FrameMainExportSeq, ImageSequenceRecordsEveryFrameAtTheOutputSizeAndStopEndsIt)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    FrameMain_cls* frame = StartWithThreeFrames();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
    view->mbKeepPicture = true;
    view->mCShowGrid.mValue = false;
    MsgBoxRecorder boxes; // "not linked to camera": No
    ImgSequence_cls* sequence = mpMain->mpCImgSequence;
    frame->mCLastOpenedFileIMG.mStrValue = wxString::FromUTF8(mDir.file("rec%04d.png"));
    // What the view shows of frame 0 before anything records.
    view->ForceNewDraw();
    const int paintsBefore = view->mRenderCount + view->mCachedCount;
    view->Refresh(false);
    ASSERT_TRUE(WaitFor([&] { return view->mRenderCount + view->mCachedCount != paintsBefore; }, 10000));
    ASSERT_EQ(view->mLastFrameIndex, 0);
    const std::vector<unsigned char> unrecorded = view->mVPicture;
    const int unrecordedW = view->mWidth, unrecordedH = view->mHeight;

    Menu(frame, 6019);
    EXPECT_EQ(view->mpCImgSequence, sequence);
    // The preview is the view itself, not its panel, which holds the view
    // below its row of controls.
    const int previewHeight = sequence->mPreviewHeight;
    EXPECT_EQ(sequence->mPreviewWidth, view->GetClientSize().GetWidth());
    EXPECT_EQ(previewHeight, view->GetClientSize().GetHeight());
    EXPECT_GT(frame->mpCGLCanvasCtrl[0]->GetClientSize().GetHeight(), previewHeight);
    ImgSequenceGUI_cls* dialog = sequence->mpCGUI;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen(); }, 5000));
    // The dialog's "Preview (W, H, V)" row shows the view's size.
    {
        MultiNumericalInputsPanel_cls* form = dialog->mpCMNum;
        auto* width = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(1));
        auto* height = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(2));
        ASSERT_TRUE(width != nullptr && height != nullptr);
        EXPECT_EQ(width->GetValue(), wxString::Format("%d", view->GetClientSize().GetWidth()));
        EXPECT_EQ(height->GetValue(), wxString::Format("%d", previewHeight));
    }

    // The user types the output size and presses "Render Anim".
    const int outW = 64, outH = 48;
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNum;
    auto* typedW = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(dialog->mOutputWidthIndex));
    auto* typedH = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(dialog->mOutputHeightIndex));
    ASSERT_TRUE(typedW != nullptr && typedH != nullptr);
    typedW->SetValue(outW);
    typedH->SetValue(outH);
    // The view's size changes meanwhile (the window settles, or the user
    // resizes it): the preview row follows, the typed size stays.
    {
        wxSizeEvent resized(view->GetSize(), view->GetId());
        resized.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(resized);
    }
    EXPECT_EQ(typedW->GetValue(), outW);
    EXPECT_EQ(typedH->GetValue(), outH);
    wxButton* render = dialog->mpCButtonRender;
    wxUIActionSimulator sim;
    const wxPoint target = render->GetScreenPosition() + render->GetSize() / 2;
    sim.MouseMove(target);
    ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == target; }, 5000));
    sim.MouseClick();

    // While it records: every frame view 0 draws, the angle used and the
    // picture shown.
    std::map<int, std::vector<unsigned char>> shown;
    std::vector<double> angles;
    double configured = 0.0;
    int viewW = 0, viewH = 0, paints = -1;
    ASSERT_TRUE(WaitFor(
        [&] {
            const int now = view->mRenderCount + view->mCachedCount;
            // The paints from the first one seen while recording on.
            if (view->mbRecording && paints < 0)
                paints = now;
            if (view->mbRecording && now != paints && view->mProjection[5] > 0.0) {
                paints = now;
                angles.push_back(2.0 * std::atan(1.0 / view->mProjection[5]) * 180.0 / M_PI);
                configured = view->mCGLPerspective.mAngle;
                viewW = view->mWidth;
                viewH = view->mHeight;
                shown[view->mLastFrameIndex] = view->mVPicture;
            }
            return boxes.count() >= 2;
        },
        30000));
    EXPECT_EQ(boxes.shown()[0].message, "Panel 0 is not linked to camera");
    EXPECT_EQ(boxes.shown()[1].message, "Image sequence output finished.");
    EXPECT_EQ(boxes.shown()[1].caption, "Finished");
    EXPECT_EQ(render->GetLabel(), "Render Anim");

    // The configured angle spans the preview frame, which is the view: the
    // recording frames the scene as the view shows it.
    ASSERT_FALSE(angles.empty());
    EXPECT_EQ(viewH, previewHeight);
    // GL keeps the projection in single precision: a few millionths of a
    // degree at this angle, depending on the view's height.
    for (double angle : angles)
        EXPECT_NEAR(angle, configured, 1e-5);

    // Every frame of the work area is saved, at the output size, as the
    // centre of what the view showed.
    GCImgIO.JoinAll();
    std::vector<wxImage> images;
    for (int k = 0; k < 3; ++k) {
        images.emplace_back(wxString::FromUTF8(mDir.file(wxString::Format("rec%04d.png", k).ToStdString())));
        ASSERT_TRUE(images.back().IsOk()) << k;
        EXPECT_EQ(images.back().GetWidth(), outW);
        EXPECT_EQ(images.back().GetHeight(), outH);
    }
    EXPECT_FALSE(fs::exists(mDir.file("rec0003.png")));
    EXPECT_NE(std::vector<unsigned char>(images[0].GetData(), images[0].GetData() + outW * outH * 3),
              std::vector<unsigned char>(images[2].GetData(), images[2].GetData() + outW * outH * 3))
        << "the frames differ";
    ASSERT_FALSE(shown.empty());
    const int x0 = (viewW - outW) / 2, y0 = (viewH - outH) / 2;
    for (const auto& [index, picture] : shown) {
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ASSERT_EQ(picture.size(), static_cast<size_t>(viewW) * viewH * 4);
        int differing = 0;
        // Inside the outline the view draws round the recorded region.
        for (int j = 2; j < outH - 2; ++j)
            for (int i = 2; i < outW - 2; ++i) {
                const unsigned char* px = &picture[(static_cast<size_t>(y0 + outH - 1 - j) * viewW + x0 + i) * 4];
                const wxImage& image = images[static_cast<size_t>(index)];
                differing += px[0] != image.GetRed(i, j) || px[1] != image.GetGreen(i, j) ||
                             px[2] != image.GetBlue(i, j);
            }
        EXPECT_EQ(differing, 0) << "frame " << index;
    }
    // The first image is the centre of what the view showed of frame 0
    // before the recording: nothing is cut tighter.
    ASSERT_EQ(unrecordedW, viewW);
    ASSERT_EQ(unrecordedH, viewH);
    {
        int differing = 0;
        for (int j = 0; j < outH; ++j)
            for (int i = 0; i < outW; ++i) {
                const unsigned char* px = &unrecorded[(static_cast<size_t>(y0 + outH - 1 - j) * viewW + x0 + i) * 4];
                differing += px[0] != images[0].GetRed(i, j) || px[1] != images[0].GetGreen(i, j) ||
                             px[2] != images[0].GetBlue(i, j);
            }
        EXPECT_EQ(differing, 0);
    }
    EXPECT_FALSE(view->mbRecording);
    EXPECT_FALSE(view->mbSaveRequest);
    EXPECT_FALSE(frame->GetTimeCtrl()->mbPlay);
    EXPECT_FALSE(sequence->mbRecording);

    // 6022 while nothing records changes nothing and shows nothing.
    Menu(frame, 6022);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(boxes.count(), 2u);
}

// A stereo recording saves a left and a right picture per frame, each
// once: a frame drawn again as playback repeats it is not saved again
// under the next number.
TEST_F(FrameMainExportSeq, AStereoRecordingSavesBothEyesOncePerFrame)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    FrameMain_cls* frame = StartWithThreeFrames();
    frame->mpCStereoGram->mCStereogramType.mValue = 1;
    frame->mpCStereoGram->mCStereogramEye.mValue = 4;
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
    MsgBoxRecorder boxes; // "not linked to camera": No
    boxes.Answer(wxID_NO);
    ImgSequence_cls* sequence = mpMain->mpCImgSequence;
    ImgSequenceGUI_cls* dialog = OpenRecordingDialog(frame, "rec%04d.png");
    ASSERT_NE(dialog, nullptr);
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNum;
    auto* typedW = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(dialog->mOutputWidthIndex));
    auto* typedH = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(dialog->mOutputHeightIndex));
    ASSERT_TRUE(typedW != nullptr && typedH != nullptr);
    typedW->SetValue(32);
    typedH->SetValue(24);
    Press(dialog, 6562);
    ASSERT_TRUE(WaitFor([&] { return sequence->mbRecording; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return !sequence->mbRecording; }, 30000));
    GCImgIO.JoinAll();
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(mDir.path()))
        if (e.path().filename().string().rfind("rec", 0) == 0)
            files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"recL0000.png", "recL0001.png", "recL0002.png", "recR0000.png",
                                               "recR0001.png", "recR0002.png"}));
    // The next recording is offered the series, not a name with an eye
    // mark that would be marked again.
    ASSERT_TRUE(QueuedEventsHandled());
    Menu(frame, 6019);
    EXPECT_EQ(sequence->mStrPattern, wxString::FromUTF8(mDir.file("rec%04d.png")));
}

// A stereo recording of the whole view, red-cyan: each eye's picture of a
// frame holds that eye as the mode draws it and the navigator in its
// corner, as a mono recording does; the view, while it records, shows both
// eyes composed with the navigator, not the right eye it saved last.
TEST_F(FrameMainExportSeq, AStereoRecordingKeepsTheNavigatorInEachEyeAndShowsTheStereoPicture)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    FrameMain_cls* frame = StartWithThreeFrames();
    // A small window keeps the recorded pictures small.
    frame->SetClientSize(wxSize(640, 480));
    StereoGram_cls* stereo = frame->mpCStereoGram;
    stereo->mCStereogramType.mValue = 1;
    stereo->mCStereogramEye.mValue = 4;
    stereo->mCDistanceOfEyes.mpCurrentValue[0] = 0.5;
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady && view->IsShownOnScreen(); }, 10000));
    ASSERT_TRUE(QueuedEventsHandled());
    // Texts of other cameras and axes could fall into the middle, and the
    // volume would cover the eyes' lines there.
    view->mCShowOtherCam.mValue = false;
    view->mCGridShowTag.mValue = false;
    view->mCShowData.mValue = false;
    view->mbKeepPicture = true;
    MsgBoxRecorder boxes; // "not linked to camera": No
    boxes.Answer(wxID_NO);
    ImgSequence_cls* sequence = mpMain->mpCImgSequence;
    const int w = view->GetClientSize().GetWidth(), h = view->GetClientSize().GetHeight();
    ImgSequenceGUI_cls* dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSizedRecordingDialog(frame, mDir.file("rec%04d.png"), w, h, &dialog));
    Press(dialog, ImgSequenceGUI_cls::ID_RENDER);
    // What view 0 shows of each frame it draws while it records, from the
    // first frame drawn after the recording was seen on.
    std::map<int, std::vector<unsigned char>> shown;
    int paints = -1;
    auto keep = [&] {
        const int now = view->mRenderCount + view->mCachedCount;
        if (view->mbRecording && paints < 0)
            paints = now;
        else if (view->mbRecording && now != paints) {
            paints = now;
            shown[view->mLastFrameIndex] = view->mVPicture;
        }
    };
    ASSERT_TRUE(WaitFor(
        [&] {
            keep();
            return sequence->mbRecording;
        },
        10000));
    ASSERT_TRUE(WaitFor(
        [&] {
            keep();
            return !sequence->mbRecording;
        },
        30000));
    ASSERT_EQ(view->mWidth, w);
    ASSERT_EQ(view->mHeight, h);
    GCImgIO.JoinAll();
    // The middle of the view, where only the scene is.
    const int x0 = w / 4, x1 = 3 * w / 4, y0 = h / 4, y1 = 3 * h / 4;
    std::vector<wxImage> lefts, rights;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        lefts.emplace_back(wxString::FromUTF8(mDir.file(wxString::Format("recL%04d.png", k).ToStdString())));
        rights.emplace_back(wxString::FromUTF8(mDir.file(wxString::Format("recR%04d.png", k).ToStdString())));
        ASSERT_TRUE(lefts.back().IsOk() && rights.back().IsOk());
        EXPECT_EQ(lefts.back().GetWidth(), w / 8 * 8);
        EXPECT_EQ(lefts.back().GetHeight(), h);
        const PicturePixels l = PicturePixels::Of(lefts.back()), r = PicturePixels::Of(rights.back());
        EXPECT_TRUE(l.HasNavigator()) << "left eye";
        EXPECT_TRUE(r.HasNavigator()) << "right eye";
        // The left eye in red, the right in green and blue.
        EXPECT_GT(l.Count(x0, y0, x1, y1, PicturePixels::RedOnly), 20);
        EXPECT_EQ(l.Count(x0, y0, x1, y1, PicturePixels::AnyGreenOrBlue), 0);
        EXPECT_GT(r.Count(x0, y0, x1, y1, PicturePixels::CyanOnly), 20);
        EXPECT_EQ(r.Count(x0, y0, x1, y1, PicturePixels::AnyRed), 0);
    }
    EXPECT_FALSE(fs::exists(mDir.file("recL0003.png")));
    // The view: the navigator, red from the left eye and green from the
    // right eye of the frame it shows.
    ASSERT_FALSE(shown.empty());
    for (const auto& [index, picture] : shown) {
        SCOPED_TRACE(index);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ASSERT_EQ(picture.size(), static_cast<size_t>(w) * h * 4);
        const PicturePixels s = PicturePixels::Of(picture, w, h);
        const PicturePixels l = PicturePixels::Of(lefts[static_cast<size_t>(index)]);
        const PicturePixels r = PicturePixels::Of(rights[static_cast<size_t>(index)]);
        EXPECT_TRUE(s.HasNavigator());
        int redDiffers = 0, greenDiffers = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                redDiffers += s.at(x, y)[0] != l.at(x, y)[0];
                greenDiffers += s.at(x, y)[1] != r.at(x, y)[1];
            }
        EXPECT_EQ(redDiffers, 0);
        EXPECT_EQ(greenDiffers, 0);
    }
}

// Both recordings are taken by view 0's paint, which a view showing the
// memo never does: with view 0 hidden the start is refused with a box that
// says why, nothing plays and no file or "finished" box comes; the
// dialog's button is back to its start. With the view shown again the same
// press records every frame.
TEST_F(FrameMainExportSeq, ARecordingRefusesToStartWhileViewZeroIsNotShown)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    struct Case {
        bool images;
        const char* caption;
        const char* finished;
    };
    for (const Case& c : {Case{true, "Output Image Sequence", "Image sequence output finished."},
                          Case{false, "Export Isosurface Sequence", "Isosurface sequence output finished."}}) {
        SCOPED_TRACE(c.caption);
        if (mpMain != nullptr)
            Stop();
        FrameMain_cls* frame = StartWithThreeFrames();
        GLCanvasCtrl_cls* panel = frame->mpCGLCanvasCtrl[0];
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
        TimeCtrl_cls* time = frame->GetTimeCtrl();
        MsgBoxRecorder boxes; // "not linked to camera": No
        wxButton* start = nullptr;
        wxString idle;
        const std::string stem = c.images ? "rec" : "iso";
        if (c.images) {
            ImgSequenceGUI_cls* dialog = nullptr;
            ASSERT_NO_FATAL_FAILURE(OpenSizedRecordingDialog(frame, mDir.file("rec%04d.png"), 32, 24, &dialog));
            start = dialog->mpCButtonRender;
        } else {
            Menu(frame, 6035);
            ExportIsosurfSeqGUI_cls* dialog = nullptr;
            wxTextCtrl* pattern = nullptr;
            ASSERT_NO_FATAL_FAILURE(OpenIsosurfaceSequenceDialog(frame, &dialog, &pattern));
            pattern->ChangeValue(wxString::FromUTF8(mDir.file("iso%04d.obj")));
            start = dialog->mpCButtonExport;
        }
        idle = start->GetLabel();
        auto files = [&] {
            GCImgIO.JoinAll();
            int n = 0;
            for (const auto& entry : fs::directory_iterator(mDir.path()))
                n += entry.path().filename().string().rfind(stem, 0) == 0;
            return n;
        };

        ASSERT_NO_FATAL_FAILURE(PickViewMode(panel, "MEMO"));
        ASSERT_TRUE(WaitFor([&] { return !view->IsShownOnScreen(); }, 5000));
        Press(start->GetParent(), start->GetId());
        ASSERT_TRUE(WaitFor([&] { return boxes.count() >= 1; }, 10000));
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(boxes.count(), 1u) << boxes.last().message;
        EXPECT_TRUE(boxes.last().message.StartsWith("View 0 is not shown, so there is nothing to"))
            << boxes.last().message;
        EXPECT_EQ(boxes.last().caption, c.caption);
        EXPECT_FALSE(time->mbPlay);
        EXPECT_FALSE(view->mbRecording || view->mbRecordingIso || frame->mbImgSeqRecording);
        EXPECT_EQ(start->GetLabel(), idle);
        EXPECT_EQ(files(), 0);

        ASSERT_NO_FATAL_FAILURE(PickViewMode(panel, "Free"));
        ASSERT_TRUE(WaitFor([&] { return view->IsShownOnScreen(); }, 5000));
        boxes.clear();
        Press(start->GetParent(), start->GetId());
        ASSERT_TRUE(WaitFor([&] { return boxes.count() > 0 && boxes.last().message == c.finished; }, 30000))
            << (boxes.count() > 0 ? boxes.last().message : wxString("no box"));
        EXPECT_EQ(files(), 3);
        EXPECT_EQ(start->GetLabel(), idle);
    }
}

// View 0 switched to the memo for a while during a recording, and later
// its drawing held for longer than plain playback waits (as while a
// filter's workers run): the recording waits for view 0 each time, so
// every frame of the work area gets an image of its own and the end box
// says "finished" truly.
TEST_F(FrameMainExportSeq, ARecordingWaitsForViewZeroWhileItIsHiddenOrItsDrawingHeld)
{
    const int frames = 10;
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = nullptr;
    ImgSequenceGUI_cls* dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartRecording(frames, mDir.file("gap%04d.png"), 200, &frame, &dialog));
    GLCanvasCtrl_cls* panel = frame->mpCGLCanvasCtrl[0];
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ImgSequence_cls* sequence = mpMain->mpCImgSequence;

    // Hidden once frame 2 is saved, shown again a second later.
    ASSERT_TRUE(WaitFor([&] { return sequence->mOutputCount >= 3; }, 20000));
    ASSERT_NO_FATAL_FAILURE(PickViewMode(panel, "MEMO"));
    const int hiddenAt = time->mCurrentFrame;
    WaitFor([] { return false; }, 1000);
    EXPECT_LE(time->mCurrentFrame, hiddenAt + 1) << "the time ran on without view 0";
    EXPECT_TRUE(time->mbPlay);
    ASSERT_NO_FATAL_FAILURE(PickViewMode(panel, "Free"));

    // The drawing held for six seconds once frame 5 is saved.
    ASSERT_TRUE(WaitFor([&] { return sequence->mOutputCount >= 6; }, 20000));
    GbGLLockForMultithread = true;
    const int heldAt = time->mCurrentFrame;
    WaitFor([] { return false; }, 6000);
    EXPECT_LE(time->mCurrentFrame, heldAt + 1) << "the time ran on without view 0's paint";
    GbGLLockForMultithread = false;

    ASSERT_TRUE(WaitFor([&] { return boxes.count() >= 2; }, 30000));
    EXPECT_EQ(boxes.last().message, "Image sequence output finished.");
    EXPECT_EQ(boxes.last().caption, "Finished");
    std::vector<int> all(frames);
    for (int k = 0; k < frames; ++k)
        all[static_cast<size_t>(k)] = k;
    EXPECT_EQ(RecordedNumbers("gap", frames + 2), all);
}

// The user steps the time on while the recording waits for view 0 (shown
// the memo): the frames passed over have no image, every frame recorded
// keeps its own file number, never another frame's, and the end box says
// what is missing instead of "finished".
TEST_F(FrameMainExportSeq, FramesPassedOverLeaveAGapAndTheEndBoxSaysSo)
{
    const int frames = 8;
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = nullptr;
    ImgSequenceGUI_cls* dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartRecording(frames, mDir.file("step%04d.png"), 200, &frame, &dialog));
    GLCanvasCtrl_cls* panel = frame->mpCGLCanvasCtrl[0];
    ImgSequence_cls* sequence = mpMain->mpCImgSequence;
    ASSERT_TRUE(WaitFor([&] { return sequence->mOutputCount >= 3; }, 20000));
    ASSERT_NO_FATAL_FAILURE(PickViewMode(panel, "MEMO"));
    // Two steps forward on the play strip, while nothing can be recorded.
    for (int i = 0; i < 2; ++i)
        Press(frame->mpCControlPanel, ControlPanel_cls::ID_BUTTON_STEP_FWD1);
    ASSERT_NO_FATAL_FAILURE(PickViewMode(panel, "Free"));
    ASSERT_TRUE(WaitFor([&] { return boxes.count() >= 2; }, 30000));

    const std::vector<int> numbers = RecordedNumbers("step", frames + 2);
    const int written = static_cast<int>(numbers.size());
    // One or two frames were passed over (the clock may have stepped once
    // before the first press), and the rest kept their numbers.
    EXPECT_GE(written, frames - 2);
    EXPECT_LT(written, frames);
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), frames - 1);
    EXPECT_EQ(boxes.last().message,
              wxString::Format("Image sequence output is incomplete: %d images were written, %d frames have none.",
                               written, frames - written));
    EXPECT_NE(boxes.last().caption, "Finished");
}

// The readiness answer of the idle loop, with frames 2 and 3 not ready at
// first, as frames released after an earlier playback are.
bool (*gRealPlayTexReady)(DF3SeqCtrl_cls*, unsigned int) = nullptr;
bool ReadyButFramesTwoAndThreeReleased(DF3SeqCtrl_cls* slots, unsigned int frame)
{
    if (frame == 2 || frame == 3) {
        AnimationSeam_cls::mspFnPlayTexReady = gRealPlayTexReady;
        return false;
    }
    return gRealPlayTexReady(slots, frame);
}

// A recording started at the work area's end, with the frames before the
// last one released, still covers the whole work area: the released frames
// are read again as playback reaches them.
TEST_F(FrameMainExportSeq, ARecordingCoversTheWorkAreaWhenItsFirstFramesWereReleased)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    FrameMain_cls* frame = StartWithFrames(6);
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
    TimeCtrl_cls* clock = frame->GetTimeCtrl();
    clock->mCWorkAreaMin.mValue = 2;
    clock->mCWorkAreaMax.mValue = 5;
    clock->mCurrentFrame = 5;
    clock->UpdateDF3SeqGUI(true);
    // The play options were on another range.
    clock->mPlayMode = 0;
    frame->mpCMNumPlayOption->UpdateValuesAll(true);
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_NO); // "not linked to camera"
    ImgSequenceGUI_cls* dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSizedRecordingDialog(frame, mDir.file("rel%04d.png"), 32, 24, &dialog));
    ImgSequence_cls* sequence = mpMain->mpCImgSequence;
    gRealPlayTexReady = AnimationSeam_cls::mspFnPlayTexReady;
    AnimationSeam_cls::mspFnPlayTexReady = &ReadyButFramesTwoAndThreeReleased;
    Press(dialog, ImgSequenceGUI_cls::ID_RENDER);
    const bool started = WaitFor([&] { return sequence->mbRecording; }, 10000);
    const bool ended = started && WaitFor([&] { return !sequence->mbRecording; }, 60000);
    AnimationSeam_cls::mspFnPlayTexReady = gRealPlayTexReady;
    ASSERT_TRUE(started && ended);
    EXPECT_EQ(RecordedNumbers("rel", 8), (std::vector<int>{2, 3, 4, 5}));
    // The play options show the range the recording played.
    ASSERT_EQ(clock->mPlayMode, TimeCtrl_cls::PLAY_FULL);
    wxComboBox* range = nullptr;
    for (wxWindow* child : frame->mpCMNumPlayOption->GetChildren())
        if (range == nullptr)
            range = dynamic_cast<wxComboBox*>(child);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetValue(), "Full");
    ASSERT_TRUE(WaitFor([&] { return boxes.count() >= 2; }, 10000));
    EXPECT_EQ(boxes.last().message, "Image sequence output finished.");
}

// A recording with the play bar's QuickShow on: each image is named by its
// frame and shows that frame, not the nearest one whose data happened to be
// ready. QuickShow rests while the recording plays and is on again after.
TEST_F(FrameMainExportSeq, ARecordingWithQuickShowOnRecordsEveryFrameAsItself)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    // Three balls of the same size and value whose radii differ.
    for (int f = 0; f < 3; ++f)
        WriteVolume(mDir.file(wxString::Format("ball%04d.df3", f).ToStdString()), 16, [f](int i, int j, int k) {
            const double d = std::sqrt((i - 7.5) * (i - 7.5) + (j - 7.5) * (j - 7.5) + (k - 7.5) * (k - 7.5));
            return d < 2.0 + 2.5 * f ? 200 : 0;
        });
    FrameMain_cls* frame = Start();
    for (int v = 0; v < 5; ++v) {
        frame->GetPCGLCanvas(v)->mCShowGrid.mValue = false;
        frame->GetPCGLCanvas(v)->mCShowItems.mValue = false;
    }
    mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("ball0000.df3")), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady && view->IsShownOnScreen(); }, 10000));
    view->mCShowData.mValue = true;
    view->mCShowBox.mValue = false;
    view->mCShowWire.mValue = false;
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    wxCheckBox* quick = frame->mpCControlPanel->mpCCheckBoxQuickShow;
    MsgBoxRecorder boxes; // "not linked to camera": No
    auto record = [&](const std::string& name) {
        ImgSequenceGUI_cls* dialog = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenSizedRecordingDialog(frame, mDir.file(name + "%04d.png"), 64, 48, &dialog));
        ImgSequence_cls* sequence = mpMain->mpCImgSequence;
        const size_t before = boxes.count();
        Press(dialog, ImgSequenceGUI_cls::ID_RENDER);
        // While it plays, the switch shows QuickShow off and takes no
        // click.
        bool seen = false;
        ASSERT_TRUE(WaitFor(
            [&] {
                if (view->mbRecording && !seen) {
                    seen = true;
                    EXPECT_FALSE(slots->mbQuickShow);
                    EXPECT_FALSE(quick->GetValue());
                    EXPECT_FALSE(quick->IsEnabled());
                }
                return !sequence->mbRecording && boxes.count() >= before + 2;
            },
            60000));
        EXPECT_TRUE(seen);
        EXPECT_EQ(boxes.last().message, "Image sequence output finished.");
        GCImgIO.JoinAll();
    };
    auto pixels = [&](const std::string& name) {
        wxImage image;
        EXPECT_TRUE(image.LoadFile(wxString::FromUTF8(mDir.file(name)), wxBITMAP_TYPE_PNG)) << name;
        return image.IsOk() ? std::vector<unsigned char>(image.GetData(), image.GetData() + 64 * 48 * 3)
                            : std::vector<unsigned char>();
    };
    ASSERT_NO_FATAL_FAILURE(record("plain"));
    ASSERT_FALSE(pixels("plain0000.png") == pixels("plain0002.png")) << "the frames differ";

    // Only frame 0 is loaded again; the user ticks QuickShow.
    slots->ReleaseAllDF3Seq(255, false);
    ShowFrame(frame, 0);
    quick->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, quick->GetId());
    tick.SetInt(1);
    tick.SetEventObject(quick);
    quick->GetEventHandler()->ProcessEvent(tick);
    ASSERT_TRUE(slots->mbQuickShow);
    ASSERT_NO_FATAL_FAILURE(record("quick"));
    for (int k = 0; k < 3; ++k) {
        const std::string plain = wxString::Format("plain%04d.png", k).ToStdString();
        const std::string shown = wxString::Format("quick%04d.png", k).ToStdString();
        EXPECT_TRUE(pixels(shown) == pixels(plain)) << shown << " does not show frame " << k;
    }
    // QuickShow is on again, as the user left it.
    EXPECT_TRUE(slots->mbQuickShow);
    EXPECT_TRUE(quick->GetValue());
    EXPECT_TRUE(quick->IsEnabled());
}

// A recording whose images cannot be saved (their folder is missing)
// says why once, and its end box does not call it finished.
TEST_F(FrameMainExportSeq, ARecordingThatCannotSaveItsImagesIsNotReportedFinished)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = nullptr;
    ImgSequenceGUI_cls* dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartRecording(6, mDir.file("missing/rec%04d.png"), 25, &frame, &dialog));
    ImgSequence_cls* sequence = mpMain->mpCImgSequence;
    ASSERT_TRUE(WaitFor([&] { return sequence->mbRecording; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return !sequence->mbRecording && !frame->mbImgSeqRecording; }, 30000));
    ASSERT_TRUE(QueuedEventsHandled());
    int failures = 0;
    for (const MsgBoxRecorder::Shown& box : boxes.shown()) {
        failures += box.message.StartsWith("The image could not be saved:\n" + wxString::FromUTF8(mDir.file("missing/")));
        EXPECT_NE(box.message, "Image sequence output finished.");
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(boxes.last().message, "Image sequence output stopped: not every frame could be saved.");
    EXPECT_EQ(dialog->mpCButtonRender->GetLabel(), "Render Anim");
    EXPECT_FALSE(frame->GetTimeCtrl()->mbPlay);
}

// The pattern of a recorded sequence is the last image-sequence path
// ("MainLastOpenedFileIMG="): a saved project offers it again to the next
// recording. The image-stack export keeps its own path
// ("MainLastExportFileIMG="), which the recording leaves alone.
TEST_F(FrameMainExportSeq, ASavedProjectOffersTheRecordedSequenceAndTheStackPathAgain)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const std::string project = mDir.file("seq.qvr");
    const std::string stack = mDir.file("layer.png");
    {
        FrameMain_cls* frame = StartWithThreeFrames();
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
        MsgBoxRecorder boxes;
        {
            ModalDialogAnswerer user([&](wxDialog& d) { return AnswerEditor(d, stack, 0, true); });
            Menu(frame, 6013);
        }
        ImgSequenceGUI_cls* dialog = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenSizedRecordingDialog(frame, mDir.file("seqA%04d.png"), 32, 24, &dialog));
        Press(dialog, ImgSequenceGUI_cls::ID_RENDER);
        ASSERT_TRUE(WaitFor([&] { return boxes.count() >= 2; }, 30000));
        EXPECT_EQ(boxes.last().message, "Image sequence output finished.");
        GCImgIO.JoinAll();
        ASSERT_TRUE(fs::exists(mDir.file("seqA0002.png")));
        int shown = 0;
        ModalDialogAnswerer user(Choose(project, &shown));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
        ASSERT_EQ(shown, 1);
        Stop();
    }
    const std::string text = ReadFileBytes(project);
    EXPECT_NE(text.find("MainLastOpenedFileIMG=" + mDir.file("seqA%04d.png") + "\n"), std::string::npos);
    EXPECT_NE(text.find("MainLastExportFileIMG=" + stack + "\n"), std::string::npos);

    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    Menu(frame, 6019);
    ImgSequenceGUI_cls* dialog = mpMain->mpCImgSequence->mpCGUI;
    ASSERT_NE(dialog, nullptr);
    auto* pattern = dynamic_cast<wxTextCtrl*>(dialog->mpCMNum->GetPCwxWindow(dialog->mpCMNum->GetLastVCIndex()));
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->GetValue(), wxString::FromUTF8(mDir.file("seqA%04d.png")));
    // The stack export starts from its own last path.
    wxString offered;
    {
        ModalDialogAnswerer user([&](wxDialog& d) {
            if (auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&d))
                offered = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(0))->GetValue();
            return static_cast<int>(wxID_CANCEL);
        });
        Menu(frame, 6013);
    }
    EXPECT_EQ(offered, wxString::FromUTF8(stack));
}

TEST_F(FrameMainExportSeq, IsosurfacesExportOnceAndAsASequence)
{
    FrameMain_cls* frame = StartWithThreeFrames();
    MsgBoxRecorder boxes;
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    PovIsosurfaceData_cls settings(chain, true);
    PovIsosurface_cls* iso[2];
    for (auto*& item : iso) {
        item = dynamic_cast<PovIsosurface_cls*>(chain->GetPItem(settings.MakeFilterInstanceAndAddToList(-1, chain)));
        ASSERT_NE(item, nullptr);
    }
    // The export builds the surfaces from the frame first, as a scene does:
    // once built, each keeps the triangle given here until the frame or its
    // settings change.
    frame->mpCDF3SeqCtrl->ProcessForOutput();
    for (PovIsosurface_cls* item : iso) {
        item->mCMesh.mVFullVertex = {{0.2f, 0.2f, 0.2f, 0.8f, 0.2f, 0.2f, 0.5f, 0.8f, 0.5f}};
        item->mCMesh.mVFullNormal = {{0, 0, 1, 0, 0, 1, 0, 0, 1}};
        item->mCMesh.mVFullIndex = {{0, 1, 2}};
    }
    // The second one is off: the snapshot writes it too.
    iso[1]->GetPData()->mCValid.mValue = false;
    int asked = 0;
    {
        ModalDialogAnswerer user([&](wxDialog& d) {
            ++asked;
            auto* files = dynamic_cast<wxFileDialog*>(&d);
            EXPECT_EQ(files->GetMessage(), "Export isosurfece (POV mesh2 Format)");
            files->SetPath(wxString::FromUTF8(mDir.file("Isosurface.pov")));
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6014);
    }
    EXPECT_EQ(asked, 1);
    const std::string first = mDir.file(("Isosurface" + iso[0]->GetIdString() + ".pov").ToStdString());
    ASSERT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(mDir.file(("Isosurface" + iso[1]->GetIdString() + ".pov").ToStdString())));
    // The renderer reads the mesh2 it declares.
    WriteFileBytes(mDir.file("scene.pov"),
                   "#version 3.7;\nbackground { color rgb 0 }\n"
                   "camera { location <0.5, 0.5, -2> look_at <0.5, 0.5, 0.5> }\n"
                   "#include \"" + fs::path(first).filename().string() + "\"\n"
                   "object { ISOSURF_" + (iso[0]->GetIdString() + "0").ToStdString() +
                   " pigment { rgb 1 } finish { ambient 1 diffuse 0 } }\n");
    const PovRenderResult render = RenderPovScene(mDir.file("scene.pov"));
    ASSERT_TRUE(render.ok) << render.log;
    EXPECT_GT(PixelOf(render.image, 32, 24).r, 200);

    // The sequence: the wrong extension starts nothing and says why.
    ExportIsosurfSeq_cls* series = mpMain->mpCExportIsosurfSeq;
    Menu(frame, 6015);
    series->SetPath(wxString::FromUTF8(mDir.file("iso%04d.stl")));
    Menu(frame, 6016);
    EXPECT_FALSE(frame->GetPCGLCanvas(0)->mbRecordingIso);
    EXPECT_FALSE(frame->GetTimeCtrl()->mbPlay);
    ASSERT_EQ(boxes.count(), 1u);

    // One OBJ file per drawn frame from the first number on, written by
    // the first valid isosurface; playback's end finishes it. Each file
    // holds the surface extracted from its frame: at this level every
    // frame has one.
    const double level[2] = {0.08, 1.0};
    iso[0]->GetPParamActive()->ExecCommandInitSet(level);
    iso[0]->GetPCData()->GetPInterpolated()[0] = level[0];
    series->SetPath(wxString::FromUTF8(mDir.file("iso%04d.obj")));
    series->mCInitNum.mValue = 5;
    Menu(frame, 6016);
    EXPECT_TRUE(frame->GetPCGLCanvas(0)->mbRecordingIso);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() >= 2; }, 30000));
    EXPECT_EQ(boxes.last().message, "Isosurface sequence output finished.");
    EXPECT_FALSE(frame->GetPCGLCanvas(0)->mbRecordingIso);
    const std::string obj = ReadFileBytes(mDir.file("iso0005.obj"));
    EXPECT_EQ(obj.substr(0, 13), "o Isosurface\n");
    EXPECT_NE(obj.find("f 1 2 3\n"), std::string::npos);
    EXPECT_GE(series->mFrameCounter, 2);
    EXPECT_TRUE(fs::exists(mDir.file("iso0006.obj")));

    // The pattern is what the configuration keeps.
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(mDir.file("conf.txt")), false));
    EXPECT_EQ(frame->mCLastExportFileISO.mStrValue, wxString::FromUTF8(mDir.file("iso%04d.obj")));
}

// A noise volume's isosurface, exported from the Isosurface menu as OBJ
// and as mesh2: every triangle once in each file (two neighbouring cubes
// never both write one that lies in the face between them), as many as the
// polygon counts give, and no triangle in a cube face.
TEST_F(FrameMainExportSeq, AnExportedIsosurfaceHoldsEveryTriangleOnce)
{
    const int n = 20;
    unsigned int seed = 2024u;
    WriteVolume(mDir.file("noise0000.df3"), n, [&seed](int, int, int) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0xFF;
    });
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("noise0000.df3")), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    MsgBoxRecorder boxes;
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    Menu(frame, 6035);
    auto* iso = dynamic_cast<PovIsosurface_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    ASSERT_NE(iso, nullptr);
    ASSERT_TRUE(WaitFor([&] { return iso->mCMesh.GetVertexNumber() > 0; }, 20000));
    for (const char* name : {"noise.obj", "noise.pov"}) {
        SCOPED_TRACE(name);
        int shown = 0;
        {
            ModalDialogAnswerer user(Choose(mDir.file(name), &shown));
            Menu(frame, 6014);
        }
        ASSERT_EQ(shown, 1);
        const std::string stem = fs::path(name).stem().string(), ext = fs::path(name).extension().string();
        const std::vector<MeshFace> faces =
            MeshFaces(ReadFileBytes(mDir.file(stem + iso->GetIdString().ToStdString() + ext)));
        ASSERT_GT(faces.size(), 1000u);
        const std::set<MeshFace> distinct(faces.begin(), faces.end());
        EXPECT_EQ(distinct.size(), faces.size());
        EXPECT_EQ(iso->mCMesh.GetFaceNumberOptFull(), static_cast<int>(faces.size()));
        EXPECT_EQ(iso->mCMesh.GetVertexNumber(), static_cast<int>(3 * faces.size()));
        // A triangle in a cube face has one coordinate, a whole number of
        // voxels, at all three corners.
        int inFace = 0;
        for (const MeshFace& face : faces) {
            double p[3][3];
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(std::sscanf(face[static_cast<size_t>(c)].c_str(), ext == ".obj" ? "%lf %lf %lf" : "%lf,%lf,%lf",
                                      &p[c][0], &p[c][1], &p[c][2]),
                          3);
            for (int a = 0; a < 3; ++a) {
                // (An OBJ centred on the box is moved by 0.5, ten voxels.)
                const double v = p[0][a] * n;
                inFace += p[0][a] == p[1][a] && p[0][a] == p[2][a] && std::fabs(v - std::round(v)) < 1e-4;
            }
        }
        EXPECT_EQ(inFace, 0);
    }
    EXPECT_EQ(boxes.count(), 0u);

    // A name whose extension names neither format (the writer takes
    // ".pov" and ".POV", not ".Pov"), and a folder that is not there:
    // nothing is written and a box says why.
    for (const char* name : {"mesh.stl", "mesh", "mesh.Pov", "gone/mesh.obj"}) {
        SCOPED_TRACE(name);
        const bool badName = std::string(name).rfind("gone/", 0) != 0;
        boxes.clear();
        int shown = 0;
        {
            ModalDialogAnswerer user(Choose(mDir.file(name), &shown));
            Menu(frame, 6014);
        }
        ASSERT_EQ(shown, 1);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().caption, "Export Isosurface");
        EXPECT_TRUE(boxes.last().message.Contains("mesh")) << boxes.last().message;
        EXPECT_EQ(boxes.last().message.Contains("must end in .obj or .pov"), badName) << boxes.last().message;
        for (const auto& entry : fs::directory_iterator(mDir.path()))
            EXPECT_NE(entry.path().filename().string().rfind("mesh", 0), 0u) << entry.path();
    }
}

// A ball that grows over four frames, exported as an isosurface sequence
// from the first frame and again from the third: one file per frame each
// time, the first frame included, numbered with the frames and holding
// each frame's own (larger) surface, although the view paints a frame more
// than once while it plays.
TEST_F(FrameMainExportSeq, AnIsosurfaceSequenceWritesOneFilePerFrame)
{
    FrameMain_cls* frame = StartWithGrowingBall(4);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_EQ(time->GetMaxFrame(), 3);
    MsgBoxRecorder boxes;
    Menu(frame, 6035);
    ExportIsosurfSeqGUI_cls* dialog = nullptr;
    wxTextCtrl* pattern = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenIsosurfaceSequenceDialog(frame, &dialog, &pattern));
    for (const int start : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "from frame " << start);
        // The time moved there by the control bar's step buttons, and shown.
        while (time->mCurrentFrame != start)
            Press(frame->mpCControlPanel, time->mCurrentFrame < start ? ControlPanel_cls::ID_BUTTON_STEP_FWD1
                                                                      : ControlPanel_cls::ID_BUTTON_STEP_BCK1);
        ASSERT_TRUE(WaitFor([&] { return frame->mpCIdleLoop->mDrawnFrame == start; }, 10000));
        const std::string stem = "from" + std::to_string(start) + "_";
        pattern->ChangeValue(wxString::FromUTF8(mDir.file(stem + "%04d.obj")));
        const size_t before = boxes.count();
        Press(dialog, ExportIsosurfSeqGUI_cls::ID_EXPORT);
        ASSERT_TRUE(WaitFor([&] { return boxes.count() > before; }, 30000));
        EXPECT_EQ(boxes.last().message, "Isosurface sequence output finished.");
        std::vector<std::string> written;
        for (const auto& entry : fs::directory_iterator(mDir.path()))
            if (entry.path().filename().string().rfind(stem, 0) == 0)
                written.push_back(entry.path().filename().string());
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, (std::vector<std::string>{stem + "0000.obj", stem + "0001.obj", stem + "0002.obj",
                                                      stem + "0003.obj"}));
        size_t last = 0;
        for (const std::string& file : written) {
            const size_t faces = MeshFaces(ReadFileBytes(mDir.file(file))).size();
            EXPECT_GT(faces, last) << file;
            last = faces;
        }
    }
}

// A name without a number typed into the dialog: the export numbers the
// files itself, so every frame keeps its own file, and the dialog shows the
// name the files were given.
TEST_F(FrameMainExportSeq, AnIsosurfaceSequenceToANameWithoutDigitsKeepsEveryFrame)
{
    FrameMain_cls* frame = StartWithThreeFrames();
    MsgBoxRecorder boxes;
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    PovIsosurfaceData_cls settings(chain, true);
    auto* iso = dynamic_cast<PovIsosurface_cls*>(chain->GetPItem(settings.MakeFilterInstanceAndAddToList(-1, chain)));
    ASSERT_NE(iso, nullptr);
    const double level[2] = {0.08, 1.0};
    iso->GetPParamActive()->ExecCommandInitSet(level);
    iso->GetPCData()->GetPInterpolated()[0] = level[0];

    ExportIsosurfSeq_cls* series = mpMain->mpCExportIsosurfSeq;
    ExportIsosurfSeqGUI_cls* dialog = nullptr;
    wxTextCtrl* pattern = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenIsosurfaceSequenceDialog(frame, &dialog, &pattern));
    pattern->ChangeValue(wxString::FromUTF8(mDir.file("surface.obj")));
    Press(dialog, ExportIsosurfSeqGUI_cls::ID_EXPORT);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() >= 1; }, 30000));
    EXPECT_EQ(boxes.last().message, "Isosurface sequence output finished.");
    EXPECT_EQ(pattern->GetValue(), wxString::FromUTF8(mDir.file("surface%04d.obj")));
    EXPECT_FALSE(fs::exists(mDir.file("surface.obj")));
    ASSERT_GE(series->mFrameCounter, 2);
    // One file per written frame, each a whole surface.
    for (int f = 0; f < series->mFrameCounter; ++f) {
        const std::string file = mDir.file(wxString::Format("surface%04d.obj", f).ToStdString());
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_NE(ReadFileBytes(file).find("\nf "), std::string::npos) << file;
    }
}

// An isosurface sequence that cannot write one of its files stops there:
// one box names the file and the reason (asked for after view 0's paint,
// not inside it), playback ends, the dialog's button is "Export Isosurface"
// again, no later frame gets a file and the output is not called finished.
// The next sequence into a folder that takes its files finishes as usual.
TEST_F(FrameMainExportSeq, AnIsosurfaceSequenceThatCannotWriteAFileStopsThereAndSaysWhich)
{
    FrameMain_cls* frame = StartWithGrowingBall(4);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    MsgBoxRecorder boxes;
    Menu(frame, 6035);
    ExportIsosurfSeq_cls* series = mpMain->mpCExportIsosurfSeq;
    ExportIsosurfSeqGUI_cls* dialog = nullptr;
    wxTextCtrl* pattern = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenIsosurfaceSequenceDialog(frame, &dialog, &pattern));
    // A folder stands where the second file of "blocked" would go.
    ASSERT_TRUE(fs::create_directory(mDir.file("blocked0001.pov")));
    auto filesOf = [&](const std::string& stem) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(mDir.path()))
            if (entry.is_regular_file() && entry.path().filename().string().rfind(stem, 0) == 0)
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    struct Case {
        std::string pattern;
        std::string failing; // the file that cannot be written
        const char* reason;
        std::string stem;
        std::vector<std::string> written;
    };
    const std::vector<Case> cases = {
        {"missing/iso%04d.obj", "missing/iso0000.obj", "No such file or directory", "iso", {}},
        {"blocked%04d.pov", "blocked0001.pov", "Is a directory", "blocked", {"blocked0000.pov"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        boxes.clear();
        const int deferred = ModalSeam_cls::DeferredCount();
        pattern->ChangeValue(wxString::FromUTF8(mDir.file(c.pattern)));
        Press(dialog, ExportIsosurfSeqGUI_cls::ID_EXPORT);
        ASSERT_TRUE(WaitFor([&] { return boxes.count() > 0 && !time->mbPlay; }, 30000));
        ASSERT_TRUE(QueuedEventsHandled());
        std::string all;
        for (const MsgBoxRecorder::Shown& box : boxes.shown())
            all += "[" + box.caption.utf8_string() + ": " + box.message.utf8_string() + "] ";
        ASSERT_EQ(boxes.count(), 1u) << all;
        const wxString message = boxes.last().message;
        EXPECT_TRUE(message.StartsWith("Isosurface sequence output stopped")) << all;
        EXPECT_NE(message.Find(wxString::FromUTF8(mDir.file(c.failing))), wxNOT_FOUND) << all;
        EXPECT_NE(message.Find(c.reason), wxNOT_FOUND) << all;
        EXPECT_EQ(boxes.last().caption, "Export Isosurface Sequence");
        EXPECT_EQ(ModalSeam_cls::DeferredCount(), deferred) << "a box asked for inside the paint";
        EXPECT_EQ(filesOf(c.stem), c.written);
        EXPECT_EQ(dialog->mpCButtonExport->GetLabel(), "Export Isosurface");
        EXPECT_FALSE(series->mbExporting);
        EXPECT_FALSE(view->mbRecordingIso);
        EXPECT_FALSE(time->mbPlay);
    }

    boxes.clear();
    pattern->ChangeValue(wxString::FromUTF8(mDir.file("good%04d.obj")));
    Press(dialog, ExportIsosurfSeqGUI_cls::ID_EXPORT);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() > 0 && !time->mbPlay; }, 30000));
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(boxes.count(), 1u) << boxes.last().message;
    EXPECT_EQ(boxes.last().message, "Isosurface sequence output finished.");
    EXPECT_EQ(boxes.last().caption, "Finished");
    EXPECT_EQ(filesOf("good"),
              (std::vector<std::string>{"good0000.obj", "good0001.obj", "good0002.obj", "good0003.obj"}));
}

// The largest preset, "4096x4096", is more than the output fields take when
// typed (2048): chosen in the list, the fields show it, and "Render Anim"
// keeps it when it reads the fields back (the box names the size chosen,
// which the view cannot hold). "Custom" then keeps the size; a smaller
// preset brings the typed limit back.
TEST_F(FrameMainExportSeq, TheLargestPresetKeepsItsSizeAndAnEmptySizeIsToldAsSuch)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    ImgSequence_cls* sequence = mpMain->mpCImgSequence;
    ImgSequenceGUI_cls* dialog = OpenRecordingDialog(frame, "rec%04d.png");
    ASSERT_NE(dialog, nullptr);
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNum;
    auto* width = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(dialog->mOutputWidthIndex));
    auto* height = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(dialog->mOutputHeightIndex));
    ASSERT_TRUE(width != nullptr && height != nullptr);

    ASSERT_EQ(dialog->GetStrGeom(12), "4096x4096");
    ASSERT_TRUE(ChooseInFormList(form, dialog->mGeomItemIndex, 12));
    EXPECT_EQ(width->GetValue(), 4096);
    EXPECT_EQ(height->GetValue(), 4096);
    EXPECT_FALSE(width->IsEnabled());
    const size_t before = boxes.count();
    wxCommandEvent click(wxEVT_BUTTON, dialog->mpCButtonRender->GetId());
    click.SetEventObject(dialog->mpCButtonRender);
    dialog->mpCButtonRender->Command(click);
    EXPECT_EQ(sequence->mOutputWidth, 4096);
    EXPECT_EQ(sequence->mOutputHeight, 4096);
    EXPECT_FALSE(sequence->mbRecording);
    ASSERT_EQ(boxes.count(), before + 1);
    EXPECT_NE(boxes.last().message.Find("4096 x 4096"), wxNOT_FOUND) << boxes.last().message;

    ASSERT_TRUE(ChooseInFormList(form, dialog->mGeomItemIndex, 0));
    EXPECT_TRUE(width->IsEnabled());
    EXPECT_EQ(width->GetValue(), 4096);
    ASSERT_TRUE(ChooseInFormList(form, dialog->mGeomItemIndex, 4));
    ASSERT_TRUE(ChooseInFormList(form, dialog->mGeomItemIndex, 0));
    EXPECT_EQ(width->GetValue(), 640);
    EXPECT_EQ(width->GetMax(), 2048);
    EXPECT_EQ(height->GetMax(), 2048);

    // A width of 0, the field's least: refused as a size that holds no
    // picture, not as one too large for the view.
    width->SetValue(0);
    height->SetValue(16);
    dialog->mpCButtonRender->Command(click);
    EXPECT_FALSE(sequence->mbRecording);
    ASSERT_EQ(boxes.count(), before + 2);
    EXPECT_TRUE(boxes.last().message.StartsWith("The output size 0 x 16 holds no pixel")) << boxes.last().message;
}

// "Reference" picks the series' name in a save dialog; a chosen name that
// carries a number starts the series there, once (surf0120.obj gives the
// pattern surf%04d.obj and the first number 120, so the first file is
// surf0120.obj). Cancelling the dialog changes nothing.
TEST_F(FrameMainExportSeq, ReferenceTakesTheChosenNameAndItsNumberOnce)
{
    FrameMain_cls* frame = StartWithThreeFrames();
    ExportIsosurfSeq_cls* series = mpMain->mpCExportIsosurfSeq;
    ExportIsosurfSeqGUI_cls* dialog = nullptr;
    wxTextCtrl* pattern = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenIsosurfaceSequenceDialog(frame, &dialog, &pattern));
    const wxString before = pattern->GetValue();
    const int firstBefore = series->mCInitNum.mValue;
    const std::string chosen = mDir.file("surf0120.obj");
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        int asked = 0;
        ModalDialogAnswerer user([&](wxDialog& d) {
            ++asked;
            auto* files = dynamic_cast<wxFileDialog*>(&d);
            if (files == nullptr)
                return static_cast<int>(wxID_CANCEL);
            EXPECT_EQ(files->GetMessage(), "Select a image file to save");
            EXPECT_EQ(files->GetWildcard(),
                      "all possible(*.obj, *.pov)|*.obj;*.pov|wavefront object(*.obj)|*.obj|mesh2 (*.pov)|*.pov");
            EXPECT_TRUE(files->HasFdFlag(wxFD_SAVE));
            EXPECT_TRUE(files->HasFdFlag(wxFD_OVERWRITE_PROMPT));
            files->SetPath(wxString::FromUTF8(chosen));
            return static_cast<int>(confirm ? wxID_OK : wxID_CANCEL);
        });
        Press(dialog, ExportIsosurfSeqGUI_cls::ID_REFERENCE);
        EXPECT_EQ(asked, 1);
        if (!confirm) {
            EXPECT_EQ(pattern->GetValue(), before);
            EXPECT_EQ(series->mCInitNum.mValue, firstBefore);
        }
    }
    EXPECT_EQ(pattern->GetValue(), wxString::FromUTF8(mDir.file("surf%04d.obj")));
    EXPECT_EQ(series->mCInitNum.mValue, 120);
    ASSERT_TRUE(series->BeginExport());
    EXPECT_EQ(series->GetModifiedPath(), wxString::FromUTF8(mDir.file("surf0120.obj")));
    series->Increment();
    EXPECT_EQ(series->GetModifiedPath(), wxString::FromUTF8(mDir.file("surf0121.obj")));
}

} // namespace
