// Scenes of the running program drawn by the real renderer: every kind of
// object in the picture, the surface's outline against view 0, lights that
// ride with the camera, image stacks refused, the boxes and the render
// dialog drawn while an animation is written and rendered, and a turned
// box's pattern bands in view 0 as in the render.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <functional>

#include <wx/image.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "ProgramFixture.h"
#include "harness/QueuedEvents.h"
#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsCLocale.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "boxtree/clsTreeBoxRuleGUI.h"
#include "filters/clsBoxCopy.h"
#include "filters/clsClipping.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterWithSelect.h"
#include "harness/PovRender.h"
#include "harness/ScreenGrab.h"
#include "objects/clsPovCrossSection.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsPovStreamLine.h"
#include "objects/clsPovThreeView.h"
#include "objects/clsPovVelField.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "povray/clsPovRay.h"
#include "povray/clsPovRayGUI.h"
#include "preview/clsCustomColor.h"
#include "preview/clsPreviewProperty.h"
#include "primitives/clsLightSRC.h"
#include "primitives/clsPovObject.h"
#include "surfaces/clsTexProperty.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "surfaces/clsTexPropertyGUI.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsImageIO.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsGraphPanel.h"

namespace {

// Pixels brighter than this (sum of the three channels) count as drawn.
constexpr int kDrawnSum = 30;

int DrawnPixels(const wxImage& image)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const Rgb p = PixelOf(image, x, y);
            n += p.r + p.g + p.b > kDrawnSum ? 1 : 0;
        }
    return n;
}

// Sum over all pixels of the channel differences, per pixel.
double MeanDifference(const wxImage& a, const wxImage& b)
{
    double sum = 0.0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            const Rgb p = PixelOf(a, x, y);
            const Rgb q = PixelOf(b, x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum / (a.GetWidth() * a.GetHeight());
}

// The toolkit's own message boxes, reached through the GTK library the
// program has loaded: a test finds the box on the screen, takes its
// picture and presses a button as a user would.
class ToolkitBoxes {
public:
    ToolkitBoxes()
    {
        Get(mListToplevels, "gtk_window_list_toplevels");
        Get(mListFree, "g_list_free");
        Get(mMapped, "gtk_widget_get_mapped");
        Get(mMessageDialogType, "gtk_message_dialog_get_type");
        Get(mIsA, "g_type_check_instance_is_a");
        Get(mWidgetWindow, "gtk_widget_get_window");
        Get(mOrigin, "gdk_window_get_origin");
        Get(mWidth, "gdk_window_get_width");
        Get(mHeight, "gdk_window_get_height");
        Get(mRespond, "gtk_dialog_response");
        Get(mTitle, "gtk_window_get_title");
    }
    bool ok() const { return mOk; }
    // The message box on the screen, or null.
    void* Shown() const
    {
        void* found = nullptr;
        Node* list = mListToplevels();
        for (Node* n = list; n != nullptr && found == nullptr; n = n->next)
            if (mIsA(n->data, mMessageDialogType()) && mMapped(n->data))
                found = n->data;
        mListFree(list);
        return found;
    }
    wxRect Rect(void* box) const
    {
        void* window = mWidgetWindow(box);
        int x = 0, y = 0;
        mOrigin(window, &x, &y);
        return wxRect(x, y, mWidth(window), mHeight(window));
    }
    std::string Title(void* box) const
    {
        const char* title = mTitle(box);
        return title != nullptr ? title : "";
    }
    // The toolkit's answer ids: Yes is -8.
    void Respond(void* box, int response) const { mRespond(box, response); }

private:
    struct Node {
        void* data;
        Node* next;
        Node* prev;
    };
    template <typename F>
    void Get(F& slot, const char* name)
    {
        slot = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
        mOk = mOk && slot != nullptr;
    }
    Node* (*mListToplevels)() = nullptr;
    void (*mListFree)(Node*) = nullptr;
    int (*mMapped)(void*) = nullptr;
    unsigned long (*mMessageDialogType)() = nullptr;
    int (*mIsA)(void*, unsigned long) = nullptr;
    void* (*mWidgetWindow)(void*) = nullptr;
    int (*mOrigin)(void*, int*, int*) = nullptr;
    int (*mWidth)(void*) = nullptr;
    int (*mHeight)(void*) = nullptr;
    void (*mRespond)(void*, int) = nullptr;
    const char* (*mTitle)(void*) = nullptr;
    bool mOk = true;
};

// Why a picture is not one of a drawn window, empty when it is: a drawn
// window has hardly any black, and some text darker than its background.
std::string NotDrawn(const wxImage& image)
{
    const int area = image.GetWidth() * image.GetHeight();
    int black = 0, dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const Rgb p = PixelOf(image, x, y);
            black += p.r + p.g + p.b <= kDrawnSum ? 1 : 0;
            dark += p.r + p.g + p.b < 300 ? 1 : 0;
        }
    std::string why;
    if (area <= 1000)
        why += "area " + std::to_string(area) + " ";
    if (black >= area / 5)
        why += "black " + std::to_string(black) + " of " + std::to_string(area) + " ";
    if (dark <= 20)
        why += "dark " + std::to_string(dark) + " ";
    return why;
}

void ExpectDrawn(const wxImage& image, const std::string& what)
{
    const std::string why = NotDrawn(image);
    EXPECT_TRUE(why.empty()) << what << ": " << why;
}

// The picture once drawing has come to rest: grabbed again, with every
// pending event and paint handled in between, until two grabs in a row are
// the same and ready() holds. A fixed wait would take a half-drawn window
// on a busy machine.
wxImage SettledGrab(const std::function<wxImage()>& grab, const std::function<bool(const wxImage&)>& ready,
                    int timeoutMs = 20000)
{
    wxImage last;
    wxImage now;
    const bool settled = WaitFor(
        [&] {
            now = grab();
            const bool same = last.IsOk() && MeanDifference(last, now) == 0.0;
            last = now;
            return same && ready(now);
        },
        timeoutMs);
    EXPECT_TRUE(settled) << "the picture did not come to rest";
    return now;
}

// The slots' idle work is done: every object a paint asked for is built.
bool ObjectsBuilt()
{
    return WaitFor([] { return GpCMainFrameCLS != nullptr && GpCMainFrameCLS->mpCDF3SeqCtrl->CheckUpdate(); },
                   20000);
}

class SceneRender : public ProgramTest {
protected:
    FrameMain_cls* StartSmall(int width, int height)
    {
        FrameMain_cls* frame = Start();
        SmallScenes(frame, width, height);
        return frame;
    }
    // Loads a data file into the active slot and waits until it is ready.
    void LoadInto(FrameMain_cls* frame, const std::string& path)
    {
        mpMain->AddFileSequence(wxString::FromUTF8(path), true);
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    }
    void LoadBallVolume(FrameMain_cls* frame, int n)
    {
        LoadInto(frame, BallDf3("ball.df3", n));
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); }, 20000));
    }
    // An 8-bit n^3 data file of one value.
    std::string EvenDf3(const std::string& name, int n, unsigned char value)
    {
        std::string bytes = {0, static_cast<char>(n), 0, static_cast<char>(n), 0, static_cast<char>(n)};
        bytes.append(static_cast<size_t>(n) * n * n, static_cast<char>(value));
        WriteFileBytes(mDir.file(name), bytes);
        return mDir.file(name);
    }
    // A window of the given size whose view 0 keeps its pictures and shows
    // no grid, items, box or wire; the manipulator buttons drawn in view 1
    // (the caller puts `current` back); the render camera's angle is the
    // view's own.
    FrameMain_cls* StartView0(const wxSize& client, MainGLCanvas_cls*& view, MainGLCanvas_cls*& current)
    {
        FrameMain_cls* frame = StartSmall(64, 48);
        frame->SetClientSize(client);
        EXPECT_TRUE(WaitFor([&] { return frame->GetClientSize() == client; }, 10000));
        EXPECT_TRUE(WaitLaidOut(frame));
        view = frame->GetPCGLCanvas(0);
        view->mbKeepPicture = true;
        view->mCShowGrid.mValue = false;
        view->mCShowItems.mValue = false;
        view->mCShowBox.mValue = false;
        view->mCShowWire.mValue = false;
        // The manipulator buttons are drawn in the current view only.
        current = GpCurrentGLPanel;
        GpCurrentGLPanel = frame->GetPCGLCanvas(1);
        // The render camera takes view 0's pose and the camera path's angle:
        // the same angle as the view's own.
        EXPECT_NE(frame->mpCCameraPathCtrl->GetActivePath(), nullptr);
        if (frame->mpCCameraPathCtrl->GetActivePath() != nullptr)
            frame->mpCCameraPathCtrl->GetActivePath()->mCVAngle.mValue = view->mCGLPersAngle.mValue;
        return frame;
    }
    // View 0 of a small window that shows the slot's objects alone, the
    // manipulator buttons drawn in view 1, and the render camera's angle
    // the view's own; the ball loaded and an isosurface added.
    // Another data file instead of the ball when one is given.
    FrameMain_cls* StartBallIsosurfaceInView0(MainGLCanvas_cls*& view, MainGLCanvas_cls*& current,
                                              const std::string& data = std::string(),
                                              const wxSize& client = wxSize(480, 360))
    {
        FrameMain_cls* frame = StartView0(client, view, current);
        if (data.empty()) {
            LoadBallVolume(frame, 24);
        } else {
            LoadInto(frame, data);
            EXPECT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); }, 20000));
        }
        Menu(frame, 6035);
        return frame;
    }
    // View 0 and the render look at the slot's isosurface alone, at the
    // critical value 0.2, from +z; the isosurface (null when there is none).
    PovIsosurface_cls* IsosurfaceAloneFromPlusZ(FrameMain_cls* frame, MainGLCanvas_cls* view)
    {
        SetKindValid(frame, 0, kFilterVolume, false);
        PovIsosurface_cls* iso = nullptr;
        for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetList())
            if (item->mType == kFilterIsosurface)
                iso = static_cast<PovIsosurface_cls*>(item);
        if (iso == nullptr)
            return nullptr;
        const double values[2] = {0.2, 1.0};
        iso->GetPParamActive()->ExecCommandInitSet(values);
        frame->mpCPovRay->mCPovRender.mCPovRenderCamera.mValue = 1;
        view->SetDisplayMode(0, false);
        view->mCCamPos =
            PositionAndDirection_cls(Position_cls(0.0, 0.0, 6.0), Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0));
        return iso;
    }
    // The same with the default material, the scene's light far to the
    // left.
    void LightIsosurfaceFromTheLeft(FrameMain_cls* frame, MainGLCanvas_cls* view)
    {
        ASSERT_NE(IsosurfaceAloneFromPlusZ(frame, view), nullptr);
        LightSRC_cls* lights = mpMain->mpCLightSRC;
        ASSERT_GE(lights->GetLightNum(), 1u);
        const double point[4] = {-8.0, 0.0, 2.0, 1.0};
        lights->GetPPoint(0)->ExecCommandInitSet(point);
        lights->UpdateInterpolatedValues(0.0);
    }
    // A window of the given size whose view 0 shows the scene's objects
    // alone, kept after each paint, from +z at 6 as the render camera sees
    // it, lit by a head light; the manipulator buttons drawn in view 1 (the
    // caller puts `current` back).
    FrameMain_cls* StartPrimitivesInView0(const wxSize& client, MainGLCanvas_cls*& view, MainGLCanvas_cls*& current)
    {
        FrameMain_cls* frame = StartView0(client, view, current);
        view->mCShowData.mValue = false;
        frame->mpCPovRay->mCPovRender.mCPovRenderCamera.mValue = 1;
        view->SetDisplayMode(0, false);
        view->mCCamPos =
            PositionAndDirection_cls(Position_cls(0.0, 0.0, 6.0), Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0));
        HeadLight(frame);
        return frame;
    }
    // View 0's last picture and the render, kept for a look under
    // BRANTHOLM_KEEP_PICTURES as <name>_view0.png and <name>_povray.png.
    static void KeepPictures(const std::string& name, MainGLCanvas_cls* view, const wxImage& render)
    {
        const char* keep = std::getenv("BRANTHOLM_KEEP_PICTURES");
        const int w = view->mWidth, h = view->mHeight;
        if (keep == nullptr || view->mVPicture.size() != static_cast<size_t>(w) * h * 4)
            return;
        wxImage shown(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* px = &view->mVPicture[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
                shown.SetRGB(x, y, px[0], px[1], px[2]);
            }
        shown.SaveFile(wxString::FromUTF8(std::string(keep) + "/" + name + "_view0.png"), wxBITMAP_TYPE_PNG);
        render.SaveFile(wxString::FromUTF8(std::string(keep) + "/" + name + "_povray.png"), wxBITMAP_TYPE_PNG);
    }
    // Switches every item of the kind in the slot on or off.
    void SetKindValid(FrameMain_cls* frame, int slot, int kind, bool valid)
    {
        for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned>(slot))->GetList())
            if (item->mType == kind)
                item->GetPData()->mCValid.mValue = valid;
    }
    // One white light where view 0's camera stands.
    void HeadLight(FrameMain_cls* frame)
    {
        LightSRC_cls* lights = mpMain->mpCLightSRC;
        ASSERT_TRUE(lights->InsertLightProc(static_cast<unsigned>(lights->GetLightNum())));
        const double* eye = frame->GetPCGLCanvas(0)->mCCamPos.mCPos.mPos;
        const double point[4] = {eye[0], eye[1], eye[2], 1.0};
        lights->GetPPoint(lights->GetLightNum() - 1)->ExecCommandInitSet(point);
    }
    // Writes the scene with the program's writer and renders it.
    PovRenderResult WriteAndRender(const std::string& name, int width, int height)
    {
        EXPECT_TRUE(mpMain->OutputPovRayIO(wxString::FromUTF8(name), 0)) << name;
        return RenderPovScene(mDir.file(name + ".pov"), width, height);
    }
    // "Render Snapshot" with the real renderer; the picture it made.
    wxImage RenderSnapshot(FrameMain_cls* frame, const MsgBoxRecorder& boxes, const std::string& name)
    {
        Menu(frame, 6073);
        frame->mpCPovRay->JoinAll();
        EXPECT_TRUE(WaitQueuedHandled(frame));
        EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
        wxImage picture;
        EXPECT_TRUE(picture.LoadFile(mDir.file(name + ".png"), wxBITMAP_TYPE_PNG)) << name;
        return picture;
    }
    // The clock moved to the frame and the views drawn until its data is up.
    static void ShowFrameDrawn(FrameMain_cls* frame, int index)
    {
        TimeCtrl_cls* clock = frame->GetTimeCtrl();
        clock->SetIndex(static_cast<unsigned>(index));
        clock->SettleAfterMove(true);
        frame->PaintGLPanel(-1, true);
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        ASSERT_TRUE(QueuedEventsHandled());
    }
    // The active camera path moves from a at the first frame to b at the
    // last.
    CameraPath_cls* KeyedPath(FrameMain_cls* frame, const double* a, const double* b)
    {
        CameraPathCtrl_cls* paths = frame->mpCCameraPathCtrl;
        paths->mCCameraNum.mValue = std::max(1, paths->GetCameraNum());
        CameraPath_cls* path = paths->GetActivePath();
        path->mCCamPos.InsertKey(0.0, a);
        path->mCCamPos.InsertKey(1.0, b);
        return path;
    }
    // A small program with the field along x, its lines and arrows, and a
    // head light; null when that failed.
    FrameMain_cls* StartWithFlow(PovStreamLine_cls*& lines, PovVelField_cls*& arrows)
    {
        FrameMain_cls* frame = StartSmall(64, 48);
        FlowAlongX(frame, lines, arrows);
        if (HasFatalFailure())
            return nullptr;
        HeadLight(frame);
        return frame;
    }
    // The last stream line and the last arrows of slot 0's chain; false
    // when either is missing.
    static bool FindFlowItems(FrameMain_cls* frame, PovStreamLine_cls*& lines, PovVelField_cls*& arrows)
    {
        lines = nullptr;
        arrows = nullptr;
        for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetList()) {
            if (item->mType == kFilterStreamLine)
                lines = static_cast<PovStreamLine_cls*>(item);
            else if (item->mType == kFilterVelocityField)
                arrows = static_cast<PovVelField_cls*>(item);
        }
        return lines != nullptr && arrows != nullptr;
    }
    // A field that flows along x in slots 0 to 2 (at rest for an x value
    // of 128), with two stream lines made and the arrows of one layer in
    // slot 0's chain.
    void FlowAlongX(FrameMain_cls* frame, PovStreamLine_cls*& lines, PovVelField_cls*& arrows,
                    unsigned char x = 128 + 51)
    {
        DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
        slots->SetActiveSlot(0);
        Menu(frame, 6066);
        Menu(frame, 6067);
        const unsigned char components[3] = {x, 128, 128};
        for (int s = 0; s < 3; ++s) {
            slots->SetActiveSlot(s);
            // Names without a level number: the blocks of a split tree
            // read the slot's own file.
            LoadInto(frame, EvenDf3(std::string("flow_") + "xyz"[s] + ".df3", 9, components[s]));
        }
        slots->SetActiveSlot(0);
        ASSERT_TRUE(FindFlowItems(frame, lines, arrows));
        PovStreamLineData_cls& data = *lines->GetPCData();
        data.mCLineNumber.mAValue[0] = 1;
        data.mCLineNumber.mAValue[1] = 2;
        data.mCLineNumber.mAValue[2] = 1;
        data.mCLength.mValue = 30;
        data.mCLineWidth.mValue = 20;
        // The panel's "Construct" button.
        lines->GetPFilterGUI()->CustomA();
        ASSERT_EQ(lines->mLineCount, 2);
        arrows->GetPCData()->mCArrowNumber.mAValue[2] = 1;
    }
    // The ball of the given file loaded into the active slot with its
    // volume, a head light, and an octree of one level at most.
    TreeBoxRule_cls& LoadBallUnderOctree(FrameMain_cls* frame, int n)
    {
        LoadInto(frame, BallDf3("ball_0.df3", n));
        EXPECT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); }, 20000));
        HeadLight(frame);
        TreeBoxRule_cls& rules = *mpMain->mpCTreeBoxRule;
        rules.mCTreeType.mValue = TreeBoxRule_cls::TREE_OCTREE;
        rules.mCDepthMax.mValue = 1;
        rules.mCDepthMin.mValue = 0;
        return rules;
    }
    // The eight finer files of level 1 beside ball_0.df3, one for each
    // octree leaf, of one even value.
    void WriteFinerFiles(int n)
    {
        for (int i = 0; i < 8; ++i) {
            const std::string dir = mDir.file("ball_1_0" + std::to_string(i));
            std::filesystem::create_directories(dir);
            std::string bytes = {0, static_cast<char>(n), 0, static_cast<char>(n), 0, static_cast<char>(n)};
            bytes.append(static_cast<size_t>(n) * n * n, '\x80');
            WriteFileBytes(dir + "/1.df3", bytes);
        }
    }
    // An 8-bit X x Y x Z data file whose voxel is x + 10 y + 50 z.
    std::string RampDf3(const std::string& name, int X, int Y, int Z)
    {
        std::string bytes = {0, static_cast<char>(X), 0, static_cast<char>(Y), 0, static_cast<char>(Z)};
        for (int z = 0; z < Z; ++z)
            for (int y = 0; y < Y; ++y)
                for (int x = 0; x < X; ++x)
                    bytes += static_cast<char>(std::min(255, x + 10 * y + 50 * z));
        WriteFileBytes(mDir.file(name), bytes);
        return mDir.file(name);
    }
    // The last item of the kind in the active slot's chain.
    // View 0 keeps its pictures, shows no grid, items, box or wire and looks
    // from (0, 0, z) down -z; a head light; a box copy added by the menu,
    // switched on. Null (after a failure) when none was added.
    BoxCopyData_cls* View0AndABoxCopy(FrameMain_cls* frame, double z);
    // The scene written under name, seen from view 0's camera at (0, 0, z)
    // over a w x h picture, rendered: its runs of lit columns.
    void RenderedColumnRuns(const std::string& name, double z, int w, int h, std::vector<double>& runs);
    static FilterBase_cls* LastOfKind(FrameMain_cls* frame, int kind)
    {
        FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
        for (int i = chain->GetItemCount() - 1; i >= 0; --i)
            if (chain->GetPItem(i)->mType == kind)
                return chain->GetPItem(i);
        return nullptr;
    }
    // The form row bound to the variable.
    static int RowOf(MultiNumericalInputsBase_cls* form, const void* variable)
    {
        for (size_t i = 0; i < form->mVCPointer.size(); ++i)
            if (form->mVCPointer[i].mpVariable == variable)
                return static_cast<int>(i);
        return -1;
    }
    // The declaration of the scene that starts with `head`, up to its end.
    static std::string Declaration(const std::string& scene, const std::string& head)
    {
        const size_t at = scene.find(head);
        if (at == std::string::npos)
            return std::string();
        return scene.substr(at, scene.find("}\n", at) - at);
    }
    std::vector<std::string> FilesLike(const std::string& part) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mDir.path()))
            if (entry.path().filename().string().find(part) != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }
    // A clip box added to the slot's chain from the menu, aimed at "Object",
    // with the box (min x y z, max x y z) and its frame hidden from the views.
    static FilterClipping_cls* AddClipBoxAimedAtObjects(FrameMain_cls* frame, FilterCtrl_cls* chain,
                                                        const double box[6])
    {
        frame->AddFilterFromMenu(kFilterClipBox);
        auto* clip = dynamic_cast<FilterClipping_cls*>(chain->GetPFilterBase(kFilterClipBox));
        auto* clipPanel = clip != nullptr ? dynamic_cast<FilterWithTargetGUI_cls*>(clip->GetPFilterGUI()) : nullptr;
        if (clipPanel == nullptr)
            return nullptr;
        const std::vector<wxString> targets = FilterWithTargetGUI_cls::GetTargetChoices(clip);
        const auto object = std::find(targets.begin(), targets.end(), _("Object"));
        if (object == targets.end())
            return nullptr;
        Choose(clipPanel->mpCMNumPanel, clipPanel->mTargetItem, static_cast<int>(object - targets.begin()));
        if (clipPanel->GetTargetLabelStr() != _("Object"))
            return nullptr;
        clip->GetPParamActive()->ExecCommandInitSet(box);
        // The views draw the clip box's frame while its row is visible; the
        // render has none.
        clip->GetPParamActive()->mCVisible.mValue = false;
        return clip;
    }
};

} // namespace

TEST_F(SceneRender, EveryKindOfObjectIsInTheRenderedPicture)
{
    FrameMain_cls* frame = StartSmall(64, 48);
    LoadBallVolume(frame, 16);
    HeadLight(frame);
    MsgBoxRecorder boxes;

    // The volume alone, then with fog: the fog changes the picture.
    const PovRenderResult volume = WriteAndRender("volume", 64, 48);
    ASSERT_TRUE(volume.ok) << volume.log;
    Menu(frame, 6040);
    ASSERT_TRUE(frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterFog));
    const PovRenderResult fog = WriteAndRender("fog", 64, 48);
    ASSERT_TRUE(fog.ok) << fog.log;
    const std::string fogScene = ReadFileBytes(mDir.file("fog.pov"));
    EXPECT_NE(fogScene.find("#declare MediaFog"), std::string::npos);
    const Rgb centre = PixelOf(fog.image, 32, 24);
    const Rgb corner = PixelOf(fog.image, 1, 1);
    EXPECT_GT(centre.r + centre.g + centre.b, corner.r + corner.g + corner.b + 30) << "the volume shows in the fog";
    EXPECT_GT(MeanDifference(volume.image, fog.image), 3.0) << "the fog shows";
    SetKindValid(frame, 0, kFilterFog, false);
    SetKindValid(frame, 0, kFilterVolume, false);

    // A cross-section rendered by the program's own render command: its
    // height-field image is there when the renderer reads it and is gone
    // once the render has ended.
    Menu(frame, 6050);
    const wxImage section = RenderSnapshot(frame, boxes, "povsnap0000");
    EXPECT_GT(DrawnPixels(section), 100);
    EXPECT_NE(ReadFileBytes(mDir.file("povsnap0000.pov")).find("GEOM_C_SECTION_"), std::string::npos);
    EXPECT_TRUE(FilesLike("_GEOM_C_SECTION_").empty());
    SetKindValid(frame, 0, kFilterCrossSection, false);

    // A three-view: its projections are height-field images in the working
    // folder, and they stay there.
    Menu(frame, 6064);
    const wxImage threeView = RenderSnapshot(frame, boxes, "povsnap0001");
    EXPECT_GT(DrawnPixels(threeView), 100);
    EXPECT_GE(FilesLike("Frame_0_GEOM_THREE_VIEW_").size(), 3u);
}

// With absolute names ("Absolute path" of the format page) the scene names
// the height-field images of its cross-section and three-view by the
// working folder as it names its other files: moved to another folder, it
// still renders them. With relative names it finds them only at home.
TEST_F(SceneRender, AbsoluteNamesFindTheHeightFieldsFromAnotherFolder)
{
    FrameMain_cls* frame = StartSmall(64, 48);
    LoadBallVolume(frame, 16);
    HeadLight(frame);
    SetKindValid(frame, 0, kFilterVolume, false);
    Menu(frame, 6050);
    Menu(frame, 6064);
    PovRay_cls* pov = frame->mpCPovRay;
    const std::string elsewhere = mDir.file("elsewhere");
    std::filesystem::create_directory(elsewhere);
    const std::string folder = pov->GetWorkingDirWithSep(true).ToStdString();
    for (bool absolute : {true, false}) {
        SCOPED_TRACE(absolute ? "absolute" : "relative");
        pov->mCFormat.mCbFileAbsolute.mValue = absolute;
        pov->mSnapCounter = 0;
        MsgBoxRecorder boxes;
        Menu(frame, 6071);
        EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
        GCImgIO.JoinAll();
        const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
        const std::string prefix = absolute ? folder : "./";
        EXPECT_NE(scene.find("\tpng \"" + prefix + "Frame_0_GEOM_C_SECTION_"), std::string::npos) << scene;
        for (const char* axis : {"X", "Y", "Z"})
            EXPECT_NE(scene.find("\tpng \"" + prefix + "Frame_0_GEOM_THREE_VIEW_" + axis + "_"), std::string::npos)
                << axis;
        if (absolute) {
            EXPECT_EQ(scene.find("\"./Frame_"), std::string::npos) << "no image is named relatively";
        }
        WriteFileBytes(elsewhere + "/moved.pov", scene);
        const PovRenderResult moved = RenderPovScene(elsewhere + "/moved.pov", 64, 48);
        if (absolute) {
            ASSERT_TRUE(moved.ok) << moved.log;
            EXPECT_GT(DrawnPixels(moved.image), 100);
            const PovRenderResult home = RenderPovScene(mDir.file("povsnap0000.pov"), 64, 48);
            ASSERT_TRUE(home.ok) << home.log;
            EXPECT_LT(MeanDifference(home.image, moved.image), 1.0) << "the same picture from either folder";
        } else {
            EXPECT_FALSE(moved.ok) << "./ names the folder the renderer runs in";
            EXPECT_NE(moved.log.find("Frame_0_GEOM_"), std::string::npos) << moved.log;
        }
    }
}

// One loaded image is a volume one layer deep: a cross-section across x is
// a grid of one row, and so are the x and y walls of a three-view. Smoothing
// such a grid stops the renderer before it draws anything, so only grids
// with neighbours both ways are smoothed, and the scene renders.
TEST_F(SceneRender, AVolumeOneLayerDeepRendersItsSectionAndThreeView)
{
    FrameMain_cls* frame = StartSmall(64, 48);
    LoadInto(frame, RampDf3("flat.df3", 10, 6, 1));
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); }, 20000));
    HeadLight(frame);
    SetKindValid(frame, 0, kFilterVolume, false);
    PovRay_cls* pov = frame->mpCPovRay;
    struct Case {
        const char* name;
        int menu;
        int kind;
        // Declaration head and whether it is smoothed.
        std::vector<std::pair<std::string, bool>> grids;
    };
    const Case cases[] = {
        {"cross-section across x", 6050, kFilterCrossSection, {{"#declare GEOM_C_SECTION_", false}}},
        {"three-view",
         6064,
         kFilterThreeView,
         {{"#declare GEOM_THREE_VIEW_X_", false},
          {"#declare GEOM_THREE_VIEW_Y_", false},
          {"#declare GEOM_THREE_VIEW_Z_", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu(frame, c.menu);
        FilterBase_cls* item = LastOfKind(frame, c.kind);
        ASSERT_NE(item, nullptr);
        if (c.kind == kFilterCrossSection) {
            auto* section = static_cast<PovCrossSection_cls*>(item);
            MultiNumericalInputsPanel_cls* form =
                static_cast<PovCrossSectionGUI_cls*>(section->GetPFilterGUI())->mpCMNumPanel;
            ASSERT_NE(form, nullptr);
            const int axis = RowOf(form, &section->GetPCData()->mCAxis.mValue);
            ASSERT_GE(axis, 0);
            Choose(form, axis, 0);
            ASSERT_TRUE(WaitFor([&] { return section->mGridColumns == 6 && section->mGridRows == 1; }, 10000))
                << section->mGridColumns << " x " << section->mGridRows;
        } else {
            auto* view = static_cast<PovThreeView_cls*>(item);
            ASSERT_TRUE(WaitFor([&] { return view->mGridRows[0] == 1 && view->mGridRows[1] == 1 &&
                                             view->mGridColumns[2] == 10 && view->mGridRows[2] == 6; },
                                10000));
        }
        pov->mSnapCounter = 0;
        MsgBoxRecorder boxes;
        Menu(frame, 6071);
        ASSERT_TRUE(WaitQueuedHandled(frame));
        EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
        const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
        for (const auto& [head, smoothed] : c.grids) {
            const std::string declared = Declaration(scene, head);
            ASSERT_FALSE(declared.empty()) << head;
            EXPECT_EQ(declared.find("\tsmooth\n") != std::string::npos, smoothed) << declared;
        }
        const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 64, 48);
        const size_t parsing = r.log.find("[Parsing...]");
        ASSERT_TRUE(r.ok) << (parsing == std::string::npos ? r.log : r.log.substr(parsing, 600));
        if (c.kind == kFilterThreeView) {
            EXPECT_GT(DrawnPixels(r.image), 100) << "the z wall is a relief of its own";
        }
        SetKindValid(frame, 0, c.kind, false);
    }
}

// A height-field image the image writer cannot save (a folder has taken its
// name): the user is told in the object's words, once for every such image
// and naming it, and not by the writer's general box as well.
TEST_F(SceneRender, AHeightFieldImageThatCannotBeSavedIsToldByName)
{
    FrameMain_cls* frame = StartSmall(64, 48);
    LoadBallVolume(frame, 8);
    Menu(frame, 6050);
    Menu(frame, 6064);
    {
        MsgBoxRecorder boxes;
        Menu(frame, 6071);
        ASSERT_TRUE(WaitQueuedHandled(frame));
        ASSERT_EQ(boxes.count(), 0u) << boxes.last().message;
    }
    const std::vector<std::string> images = FilesLike("Frame_0_GEOM_");
    ASSERT_EQ(images.size(), 4u) << "a cross-section and three walls";
    for (const std::string& name : images) {
        std::filesystem::remove(mDir.file(name));
        std::filesystem::create_directory(mDir.file(name));
    }
    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    std::set<std::string> named;
    for (const auto& box : boxes.shown()) {
        EXPECT_EQ(box.caption.utf8_string(), "Save Error") << box.message;
        EXPECT_EQ(box.message.BeforeFirst('\n').utf8_string(), "Height Field Image Save Error") << box.message;
        for (const std::string& name : images)
            if (box.message.Contains(wxString::FromUTF8(name)))
                named.insert(name);
    }
    EXPECT_EQ(boxes.count(), images.size());
    EXPECT_EQ(named.size(), images.size());
}

TEST_F(SceneRender, StreamLinesAndArrowsAreInTheRenderedPicture)
{
    PovStreamLine_cls* lines = nullptr;
    PovVelField_cls* arrows = nullptr;
    if (StartWithFlow(lines, arrows) == nullptr)
        return;

    MsgBoxRecorder boxes;
    struct Row {
        const char* name;
        bool lines, arrows;
        const char* declared;
    };
    for (const Row& row : {Row{"lines", true, false, "#declare OBJECT_STREAM_LINES_"},
                           Row{"arrows", false, true, "#declare OBJECT_VELOCITYFIELD_"}}) {
        lines->GetPData()->mCValid.mValue = row.lines;
        arrows->GetPData()->mCValid.mValue = row.arrows;
        const PovRenderResult r = WriteAndRender(row.name, 64, 48);
        ASSERT_TRUE(r.ok) << row.name << "\n" << r.log;
        EXPECT_NE(ReadFileBytes(mDir.file(std::string(row.name) + ".pov")).find(row.declared), std::string::npos)
            << row.name;
        EXPECT_GT(DrawnPixels(r.image), 5) << row.name;
    }
    EXPECT_EQ(boxes.count(), 0u);
}

// The line density chosen in the stream-line panel while every view hides
// the data: the scene written next holds the lines of that density, as many
// tube segments as the same scene written after the views drew them.
TEST_F(SceneRender, ALineDensityChosenWhileTheViewsHideTheDataReachesTheScene)
{
    PovStreamLine_cls* lines = nullptr;
    PovVelField_cls* arrows = nullptr;
    FrameMain_cls* frame = StartWithFlow(lines, arrows);
    if (frame == nullptr)
        return;
    arrows->GetPData()->mCValid.mValue = false;
    // 4 x 4 x 4 lines, one of them drawn at the first density ("Middle").
    PovStreamLineData_cls& data = *lines->GetPCData();
    for (int a = 0; a < 3; ++a)
        data.mCLineNumber.mAValue[a] = 4;
    lines->GetPFilterGUI()->CustomA();
    ASSERT_EQ(lines->mLineCount, 64);
    frame->PaintGLPanel(-1, true);
    ASSERT_TRUE(QueuedEventsHandled());
    // The tube segments of a snapshot written by the menu.
    auto snapshotSegments = [&] {
        frame->mpCPovRay->mSnapCounter = 0;
        Menu(frame, 6071);
        EXPECT_TRUE(WaitQueuedHandled(frame));
        const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
        int count = 0;
        for (size_t at = scene.find("\tTUBE"); at != std::string::npos; at = scene.find("\tTUBE", at + 1))
            ++count;
        return count;
    };
    MsgBoxRecorder boxes;
    const int few = snapshotSegments();
    EXPECT_GT(few, 0);

    for (int v = 0; v < 5; ++v)
        frame->GetPCGLCanvas(v)->mCShowData.mValue = false;
    MultiNumericalInputsPanel_cls* form = lines->GetPFilterGUI()->mpCMNumPanel;
    ASSERT_NE(form, nullptr);
    const int row = RowOf(form, &data.mCLineIntensity.mValue);
    ASSERT_GE(row, 0);
    // "Very High": every line.
    Choose(form, row, 0);
    ASSERT_EQ(data.mCLineIntensity.mValue, 0u);
    frame->PaintGLPanel(-1, true);
    ASSERT_TRUE(QueuedEventsHandled());
    const int hidden = snapshotSegments();
    const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 48, 36);
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_GT(DrawnPixels(r.image), 5);

    // The same scene once the views have drawn the lines.
    for (int v = 0; v < 5; ++v)
        frame->GetPCGLCanvas(v)->mCShowData.mValue = true;
    frame->PaintGLPanel(-1, true);
    ASSERT_TRUE(QueuedEventsHandled());
    const int drawn = snapshotSegments();
    EXPECT_GT(drawn, 4 * few);
    EXPECT_EQ(hidden, drawn) << "the scene written while the views hid the data has the old line density";
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
}

// A field at rest leaves every point of a stream line on its seed, and a
// head size, width or length of 0 gives arrows without a head or a shaft:
// what is written has no cylinder or cone without length, which the
// renderer refuses, and the scene renders.
TEST_F(SceneRender, LinesThatStandStillAndArrowsWithoutLengthRender)
{
    struct Row {
        const char* name;
        unsigned char x;  // 128: the field is at rest
        int colourType;
        float width, head, length;
    };
    const Row rows[] = {
        {"still", 128, 0, 1, 1, 0.2f},   {"stillcolour", 128, 1, 1, 1, 0.2f}, {"nolength", 179, 0, 1, 0, 0},
        {"nowidth", 179, 0, 0, 1, 0.2f}, {"nohead", 179, 0, 1, 0, 0.2f},
    };
    unsigned char loaded = 0;
    PovStreamLine_cls* lines = nullptr;
    PovVelField_cls* arrows = nullptr;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.x != loaded) {
            if (loaded != 0)
                Stop();
            FrameMain_cls* frame = StartSmall(64, 48);
            FlowAlongX(frame, lines, arrows, row.x);
            if (HasFatalFailure())
                return;
            HeadLight(frame);
            // Every line is drawn, built again by "Construct".
            lines->GetPCData()->mCLineIntensity.mValue = 0;
            lines->GetPFilterGUI()->CustomA();
            loaded = row.x;
        }
        MsgBoxRecorder boxes;
        lines->GetPData()->mCValid.mValue = true;
        arrows->GetPData()->mCValid.mValue = true;
        lines->GetPCData()->mCTexProperty.mCColorType.mValue = row.colourType;
        PovVelFieldData_cls& data = *arrows->GetPCData();
        data.mCArrowWidth.mValue = row.width;
        data.mCArrowHeadSize.mValue = row.head;
        data.mCArrowLength.mValue = row.length;
        const PovRenderResult r = WriteAndRender(row.name, 64, 48);
        EXPECT_TRUE(r.ok) << r.log;
        const std::string scene = ReadFileBytes(mDir.file(std::string(row.name) + ".pov"));
        EXPECT_NE(scene.find("\tTUBE"), std::string::npos) << scene;
        EXPECT_GT(DrawnPixels(r.image), 0);
        EXPECT_EQ(boxes.count(), 0u);
    }
}

// A user whose numbers have a decimal comma: every kind of object and
// primitive, the stream lines and the arrows of a velocity field, written
// by the program and drawn by the real renderer.
TEST_F(SceneRender, EveryKindOfObjectRendersUnderADecimalCommaLocale)
{
    CommaLocale comma;
    ASSERT_TRUE(comma.ok()) << "de_DE.UTF-8 is made by scripts/install-deps.sh";
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    FrameMain_cls* frame = StartSmall(48, 36);
    PovStreamLine_cls* lines = nullptr;
    PovVelField_cls* arrows = nullptr;
    FlowAlongX(frame, lines, arrows);
    if (HasFatalFailure())
        return;
    // Points of their own radius along the lines, not only the line's.
    lines->GetPCData()->mCPointType.mValue = 1;
    // The density objects and every primitive on a ball in slot 3.
    frame->mpCDF3SeqCtrl->SetActiveSlot(3);
    LoadBallVolume(frame, 12);
    for (int id : {6035, 6040, 6050, 6064, 6054, 6055, 6056, 6057, 6058, 6059, 6060, 6061})
        Menu(frame, id);
    HeadLight(frame);
    // The preview's shading in the volume's media, photons on a glass.
    frame->mpCPovRay->mCPhotons.mCPhotonsType.mValue = 1;

    MsgBoxRecorder boxes;
    const PovRenderResult r = WriteAndRender("comma", 48, 36);
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
    const std::string scene = ReadFileBytes(mDir.file("comma.pov"));
    for (const char* declared : {"#declare OBJECT_STREAM_LINES_", "#declare OBJECT_VELOCITYFIELD_", "#declare MediaFog",
                                 "GEOM_C_SECTION_", "GEOM_THREE_VIEW_", "#declare POVOBJ_GEOM_"})
        EXPECT_NE(scene.find(declared), std::string::npos) << declared;
    EXPECT_GT(DrawnPixels(r.image), 50);
    // The .ini of a render: its gammas, and every number of the project.
    const std::string ini = ReadFileBytes(mDir.file("comma.ini"));
    EXPECT_NE(ini.find("Display_Gamma=1.000000\n"), std::string::npos) << ini;
}

TEST_F(SceneRender, TheSurfaceOutlineIsTheOneView0Shows)
{
    // A small window: both pictures are view 0's size.
    MainGLCanvas_cls* view = nullptr;
    MainGLCanvas_cls* current = nullptr;
    FrameMain_cls* frame = StartBallIsosurfaceInView0(view, current);
    HeadLight(frame);
    MsgBoxRecorder boxes;

    // Both pictures at the view's size from the same camera; the overlap
    // of what is drawn in each.
    auto overlap = [&](const char* name) {
        int before = view->mRenderCount;
        view->ForceNewDraw();
        view->Refresh(false);
        EXPECT_TRUE(WaitFor([&] { return view->mRenderCount > before; }, 20000));
        // A frame whose objects arrived after the paint is drawn again.
        EXPECT_TRUE(ObjectsBuilt());
        before = view->mRenderCount;
        view->ForceNewDraw();
        view->Refresh(false);
        EXPECT_TRUE(WaitFor([&] { return view->mRenderCount > before; }, 20000));
        const int w = view->mWidth, h = view->mHeight;
        EXPECT_EQ(view->mVPicture.size(), static_cast<size_t>(w) * h * 4);
        frame->mpCPovRay->mCWidth.mValue = w;
        frame->mpCPovRay->mCHeight.mValue = h;
        const PovRenderResult r = WriteAndRender(name, w, h);
        EXPECT_TRUE(r.ok) << r.log;
        if (!r.ok || view->mVPicture.size() != static_cast<size_t>(w) * h * 4)
            return 0.0;
        int both = 0, either = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The GL picture is stored bottom row first.
                const unsigned char* px = &view->mVPicture[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
                const bool inGL = px[0] + px[1] + px[2] > kDrawnSum;
                const Rgb p = PixelOf(r.image, x, y);
                const bool inPov = p.r + p.g + p.b > kDrawnSum;
                both += inGL && inPov ? 1 : 0;
                either += inGL || inPov ? 1 : 0;
            }
        EXPECT_GT(either, 100) << name;
        return either > 0 ? static_cast<double>(both) / either : 0.0;
    };

    SetKindValid(frame, 0, kFilterVolume, false);
    const double surface = overlap("surface");
    // Measured 0.997 on a 24^3 ball: the view places the mesh and the
    // volume's texture where the renderer reads the same samples.
    EXPECT_GE(surface, 0.95);
    SetKindValid(frame, 0, kFilterVolume, true);
    SetKindValid(frame, 0, kFilterIsosurface, false);
    const double volume = overlap("volume");
    // Measured 0.973: media thin out toward the edge, where the two
    // renderers' thresholds differ a little.
    RecordProperty("surface_outline_iou", std::to_string(surface));
    RecordProperty("volume_outline_iou", std::to_string(volume));
    std::printf("outline overlap: isosurface %.3f, volume %.3f\n", surface, volume);
    EXPECT_GE(volume, 0.95);
    GpCurrentGLPanel = current;
    EXPECT_EQ(boxes.count(), 0u);
}

namespace {

// How a lit surface is shaded in a picture: over the drawn pixels, the
// luminance of the brightest and the darkest tenth, and of the left and
// right thirds of the silhouette.
struct Shading {
    int drawn = 0;
    double brightest = 0, darkest = 0, left = 0, right = 0;
};

template <typename PixelFn>
Shading MeasureShading(int w, int h, PixelFn pixel)
{
    Shading s;
    std::vector<double> lum;
    std::vector<int> xs;
    int lo = w, hi = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb p = pixel(x, y);
            if (p.r + p.g + p.b <= kDrawnSum)
                continue;
            lum.push_back(0.299 * p.r + 0.587 * p.g + 0.114 * p.b);
            xs.push_back(x);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    s.drawn = static_cast<int>(lum.size());
    if (lum.size() < 20)
        return s;
    double leftSum = 0, rightSum = 0;
    int leftN = 0, rightN = 0;
    const double third = (hi - lo + 1) / 3.0;
    for (size_t i = 0; i < lum.size(); ++i) {
        if (xs[i] < lo + third) {
            leftSum += lum[i];
            ++leftN;
        } else if (xs[i] > hi - third) {
            rightSum += lum[i];
            ++rightN;
        }
    }
    s.left = leftN > 0 ? leftSum / leftN : 0;
    s.right = rightN > 0 ? rightSum / rightN : 0;
    std::sort(lum.begin(), lum.end());
    const size_t tenth = lum.size() / 10;
    for (size_t i = 0; i < tenth; ++i) {
        s.darkest += lum[i] / tenth;
        s.brightest += lum[lum.size() - 1 - i] / tenth;
    }
    return s;
}

// Draws the view twice, so that a frame whose surface arrived after the
// first paint is drawn again; false when a paint did not come.
bool DrawTwice(MainGLCanvas_cls* view)
{
    for (int pass = 0; pass < 2; ++pass) {
        const int before = view->mRenderCount;
        view->ForceNewDraw();
        view->Refresh(false);
        if (!WaitFor([&] { return view->mRenderCount > before; }, 20000))
            return false;
        if (!ObjectsBuilt())
            return false;
    }
    return true;
}

// The pixels drawn (brighter than the background) in view 0's last picture
// and in a render of its size: in both, in the view only, in the render only.
struct Outlines {
    int both = 0, viewOnly = 0, renderOnly = 0;
};
Outlines CompareOutlines(const MainGLCanvas_cls* view, const wxImage& render)
{
    Outlines o;
    const int w = view->mWidth, h = view->mHeight;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The GL picture is stored bottom row first.
            const unsigned char* px = &view->mVPicture[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            const bool inGL = px[0] + px[1] + px[2] > kDrawnSum;
            const Rgb p = PixelOf(render, x, y);
            const bool inPov = p.r + p.g + p.b > kDrawnSum;
            o.both += inGL && inPov ? 1 : 0;
            o.viewOnly += inGL && !inPov ? 1 : 0;
            o.renderOnly += inPov && !inGL ? 1 : 0;
        }
    return o;
}

} // namespace

TEST_F(SceneRender, TheIsosurfaceOfABallLitFromTheLeftIsShadedInView0AsInTheRender)
{
    MainGLCanvas_cls* view = nullptr;
    MainGLCanvas_cls* current = nullptr;
    FrameMain_cls* frame = StartBallIsosurfaceInView0(view, current);
    LightIsosurfaceFromTheLeft(frame, view);
    MsgBoxRecorder boxes;

    ASSERT_TRUE(DrawTwice(view));
    const int w = view->mWidth, h = view->mHeight;
    ASSERT_EQ(view->mVPicture.size(), static_cast<size_t>(w) * h * 4);
    const Shading gl = MeasureShading(w, h, [&](int x, int y) {
        // The GL picture is stored bottom row first.
        const unsigned char* px = &view->mVPicture[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        return Rgb{px[0], px[1], px[2]};
    });
    // Both pictures kept for a look when asked.
    const char* keep = std::getenv("BRANTHOLM_KEEP_PICTURES");
    if (keep != nullptr) {
        wxImage shown(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* px = &view->mVPicture[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
                shown.SetRGB(x, y, px[0], px[1], px[2]);
            }
        shown.SaveFile(wxString::FromUTF8(std::string(keep) + "/litball_view0.png"), wxBITMAP_TYPE_PNG);
    }
    frame->mpCPovRay->mCWidth.mValue = w;
    frame->mpCPovRay->mCHeight.mValue = h;
    const PovRenderResult r = WriteAndRender("litball", w, h);
    ASSERT_TRUE(r.ok) << r.log;
    if (keep != nullptr)
        r.image.SaveFile(wxString::FromUTF8(std::string(keep) + "/litball_povray.png"), wxBITMAP_TYPE_PNG);
    const Shading pov = MeasureShading(w, h, [&](int x, int y) { return PixelOf(r.image, x, y); });
    std::printf("lit ball: view 0 brightest %.0f darkest %.0f left %.0f right %.0f (%d px); "
                "povray brightest %.0f darkest %.0f left %.0f right %.0f (%d px)\n",
                gl.brightest, gl.darkest, gl.left, gl.right, gl.drawn, pov.brightest, pov.darkest, pov.left,
                pov.right, pov.drawn);
    for (const auto& [what, s] : {std::pair<const char*, Shading>{"view 0", gl}, {"povray", pov}}) {
        EXPECT_GT(s.drawn, 200) << what;
        EXPECT_GE(s.brightest - s.darkest, 60.0) << what;
        EXPECT_GT(s.left, s.right + 30.0) << what << ": lit from the left";
    }
    GpCurrentGLPanel = current;
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(SceneRender, LightsOnTheCameraFollowTheRenderPose)
{
    FrameMain_cls* frame = StartSmall(64, 48);
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_TRUE(lights->InsertLightProc(0));
    lights->mVCLightParam[0].mCChildOfCamera.mValue = true;
    // One unit in front of the camera, in the camera's frame.
    const double local[4] = {0.0, 0.0, -1.0, 1.0};
    lights->GetPPoint(0)->ExecCommandInitSet(local);
    lights->UpdateInterpolatedValues(0.0);
    PovRay_cls* pov = frame->mpCPovRay;
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    MsgBoxRecorder boxes;

    // The light's line of the scene where the camera stands at `at` looking
    // along `front`.
    auto lightLine = [&](const std::string& name) {
        EXPECT_TRUE(mpMain->OutputPovRayIO(wxString::FromUTF8(name), 0));
        const std::string scene = ReadFileBytes(mDir.file(name + ".pov"));
        const size_t at = scene.find("light_source{\n");
        if (at == std::string::npos)
            return std::string("no light in ") + name;
        const size_t from = at + 14;
        return scene.substr(from, scene.find('\n', from) - from);
    };
    auto expected = [](const PositionAndDirection_cls& pose) {
        // The light list keeps positions as floats.
        double p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = static_cast<float>(pose.mCPos.mPos[k] + pose.mCDir.mFront[k]);
        char text[128];
        std::snprintf(text, sizeof text, "\t<%.8f,%.8f,%.8f>", p[0], p[1], p[2]);
        return std::string(text);
    };

    // The free camera of view 0 as the render camera, in two places.
    pov->mCPovRender.mCPovRenderCamera.mValue = 1;
    view->SetDisplayMode(0, false);
    view->mCCamPos = PositionAndDirection_cls(Position_cls(1.0, 2.0, 6.0), Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0));
    const PositionAndDirection_cls first = view->mCCamPos;
    EXPECT_EQ(lightLine("free1"), expected(first));
    view->mCCamPos = PositionAndDirection_cls(Position_cls(-6.0, 0.5, 0.0), Direction_cls(1, 0, 0, 0, 1, 0, 0, 0, 1));
    const PositionAndDirection_cls second = view->mCCamPos;
    EXPECT_EQ(lightLine("free2"), expected(second));

    // The camera path as the render camera: the light rides with it from
    // frame to frame.
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mCMaxFrame.mValue = 10;
    const double a[3] = {0.0, 0.0, -5.0};
    const double b[3] = {4.0, 1.0, -3.0};
    CameraPath_cls* path = KeyedPath(frame, a, b);
    view->LinkageConnect(0);
    pov->mCPovRender.mCPovRenderCamera.mValue = 0;
    std::string previous;
    for (int f : {0, 10}) {
        time->mCurrentFrame = f;
        const std::string line = lightLine("path" + std::to_string(f));
        EXPECT_EQ(line, expected(path->mCPosDir)) << f;
        EXPECT_EQ(line, expected(view->mCCamPos)) << f;
        EXPECT_NE(line, previous) << f;
        previous = line;
    }
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(SceneRender, AnImageStackIsRefusedBeforeAnythingIsWritten)
{
    FrameMain_cls* frame = StartSmall(64, 48);
    for (int i = 0; i < 3; ++i) {
        wxImage layer(8, 8);
        layer.SetRGB(wxRect(2, 2, 4, 4), 200, 200, 200);
        ASSERT_TRUE(layer.SaveFile(mDir.file(wxString::Format("stack%04d.png", i).ToStdString()), wxBITMAP_TYPE_PNG));
    }
    MsgBoxRecorder boxes;
    {
        // "Select Color Channel": the first one.
        ModalDialogAnswerer channel([](wxDialog&) { return static_cast<int>(wxID_OK); });
        LoadInto(frame, mDir.file("stack0000.png"));
    }
    ASSERT_FALSE(frame->mpCDF3SeqCtrl->IsAllDataDF3());
    // The snapshot and the animation, exported or rendered.
    for (int command : {6071, 6072, 6073, 6074}) {
        boxes.clear();
        boxes.Answer(wxID_YES);
        Menu(frame, command);
        ASSERT_FALSE(boxes.shown().empty()) << command;
        EXPECT_EQ(boxes.last().message, "Please Use DF3 File") << command;
        EXPECT_EQ(boxes.last().caption, "Can not Render") << command;
    }
    EXPECT_TRUE(FilesLike(".pov").empty());
    EXPECT_TRUE(FilesLike(".ini").empty());
    EXPECT_EQ(frame->mpCPovRay->GetBusyRunCount(), 0);
}

// An image stack whose frame is not read yet (let go by Reload data, or
// never drawn while the views hide the data, or a later frame of the slot)
// is refused as a read one is: no scene names a picture as a density file,
// which the renderer cannot read. A density-file frame of the same slot is
// written and rendered.
TEST_F(SceneRender, AnImageStackNotReadYetIsRefusedToo)
{
    FrameMain_cls* frame = StartSmall(32, 24);
    LoadBallVolume(frame, 12);
    for (int i = 0; i < 4; ++i) {
        wxImage layer(8, 8);
        layer.SetRGB(wxRect(2, 2, 4, 4), 200, 200, 200);
        ASSERT_TRUE(layer.SaveFile(mDir.file(wxString::Format("stack%04d.png", i).ToStdString()), wxBITMAP_TYPE_PNG));
    }
    MsgBoxRecorder boxes;
    {
        // Read as one volume; "Select Color Channel": the first one.
        boxes.Answer(wxID_YES);
        ModalDialogAnswerer channel([](wxDialog&) { return static_cast<int>(wxID_OK); });
        mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("stack0000.png")), false);
        ASSERT_TRUE(QueuedEventsHandled());
    }
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    ASSERT_EQ(slot->GetLastIndex(), 1) << "the ball, then the stack";
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    int stackFrame = -1;
    for (int f = 0; f <= time->GetMaxFrame() && stackFrame < 0; ++f)
        if (slot->GetRemappedIndex(f) == 1)
            stackFrame = f;
    ASSERT_GT(stackFrame, 0);
    auto scenes = [&] {
        std::vector<std::string> names;
        for (const std::string& name : FilesLike(".pov")) {
            names.push_back(name);
            std::filesystem::remove(mDir.file(name));
        }
        return names;
    };
    // Refused with the box, and nothing written.
    auto refused = [&](const char* what, int command) {
        SCOPED_TRACE(what);
        scenes();
        boxes.clear();
        Menu(frame, command);
        ASSERT_TRUE(WaitQueuedHandled(frame));
        EXPECT_FALSE(boxes.shown().empty());
        if (!boxes.shown().empty()) {
            EXPECT_EQ(boxes.shown().front().message, "Please Use DF3 File");
            EXPECT_EQ(boxes.shown().front().caption, "Can not Render");
        }
        for (const std::string& name : scenes()) {
            const std::string text = ReadFileBytes(mDir.file(name));
            ADD_FAILURE() << name << " written (" << text.size() << " bytes), naming the pictures: "
                          << (text.find(".png\"") != std::string::npos);
        }
    };

    // The density file's frame: written, and the renderer reads it.
    time->SetIndex(0);
    time->UpdateDF3SeqGUI(false);
    boxes.clear();
    Menu(frame, 6071);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
    const std::vector<std::string> written = FilesLike(".pov");
    ASSERT_EQ(written.size(), 1u);
    const std::string scene = ReadFileBytes(mDir.file(written[0]));
    EXPECT_NE(scene.find("ball.df3\""), std::string::npos);
    EXPECT_EQ(scene.find(".png\""), std::string::npos);
    const PovRenderResult r = RenderPovScene(mDir.file(written[0]), 32, 24);
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_GT(DrawnPixels(r.image), 0);
    // The stack's frame made current: not read until a view draws it.
    time->SetIndex(static_cast<unsigned>(stackFrame));
    time->UpdateDF3SeqGUI(false);
    ASSERT_FALSE(slot->GetPDF3()->IsAllocated());
    refused("not drawn yet", 6071);
    // Read, then let go by Reload data.
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    ASSERT_TRUE(slot->GetPDF3()->IsAllocated());
    refused("read", 6071);
    Menu(frame, 6030);
    ASSERT_FALSE(slot->GetPDF3()->IsAllocated());
    refused("reloaded", 6071);
    // The views hide the data: it is never read, drawn or not.
    for (int v = 0; v < 5; ++v)
        if (MainGLCanvas_cls* view = frame->GetPCGLCanvas(v))
            view->mCShowData.mValue = false;
    Menu(frame, 6030);
    frame->PaintGLPanel(-1, true);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    ASSERT_FALSE(slot->GetPDF3()->IsAllocated());
    refused("hidden in the views", 6071);
    // The animation's frames include the stack's, though the current one
    // is the density file's: nothing is written.
    time->SetIndex(0);
    time->UpdateDF3SeqGUI(false);
    refused("animation", 6072);
}

// Scenes written while the views hide the data hold the objects of the
// frame they are written for: the packed isosurface mesh and the relief
// images of the three-view and the cross-section, in every frame of an
// animation (view 0 hides the data) and in a snapshot of the frame shown
// (every view hides it). So do the frames of an animation written while
// QuickShow, which loads nothing, is on, and the first frame of one written
// while the views show another frame.
TEST_F(SceneRender, ScenesWrittenWhileTheViewsHideTheDataHoldTheObjectsOfTheirOwnFrame)
{
    // Frame 0: a large ball of 200; frame 1: a small one of 180.
    BallDf3("g0000.df3", 14, 5.5, 200);
    BallDf3("g0001.df3", 14, 3.0, 180);
    FrameMain_cls* frame = StartSmall(32, 24);
    ASSERT_NO_FATAL_FAILURE(LoadInto(frame, mDir.file("g0000.df3")));
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_GE(time->GetMaxFrame(), 1);
    Menu(frame, 6035);
    frame->AddFilterFromMenu(kFilterThreeView);
    Menu(frame, 6050);
    ASSERT_TRUE(QueuedEventsHandled());
    auto* cut = static_cast<PovCrossSection_cls*>(LastOfKind(frame, kFilterCrossSection));
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(LastOfKind(frame, kFilterThreeView), nullptr);
    // The cross-section's layer through the ball's middle.
    Parameters_cls* layer = cut->GetPParamActive();
    std::vector<double> values(layer->mpCurrentValue, layer->mpCurrentValue + 4);
    values[0] = 6.5;
    layer->ExecCommandInitSet(values.data());
    const unsigned typeBefore = PovIsosurface_cls::msCOutputType.mValue;
    PovIsosurface_cls::msCOutputType.mValue = 2;
    auto vertices = [&](const std::string& name) {
        const std::string text = ReadFileBytes(mDir.file(name));
        const size_t at = text.find("vertex_vectors{");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + text.find_first_of("0123456789", at));
    };
    // The highest grey of frame f's image of the kind.
    auto highest = [&](int f, const std::string& kind) {
        const std::vector<std::string> names = FilesLike(wxString::Format("Frame_%d_", f).ToStdString() + kind);
        wxImage image;
        if (names.size() != 1 || !image.LoadFile(wxString::FromUTF8(mDir.file(names[0])), wxBITMAP_TYPE_PNG))
            return -static_cast<int>(names.size()) - 1;
        int top = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                top = std::max(top, static_cast<int>(image.GetRed(x, y)));
        return top;
    };
    const struct Case {
        const char* what;
        int hidingViews; // views 0 .. hidingViews - 1 hide the data
        int menu;
        bool quick; // QuickShow on, frame 0 alone loaded
        int shown = 0; // the frame the views drew before
    } cases[] = {{"animation, view 0 hides the data", 1, 6072, false},
                 {"snapshot, every view hides the data", 5, 6071, false},
                 {"animation, QuickShow on", 0, 6072, true},
                 {"animation from frame 0 while the views show frame 1", 0, 6072, false, 1}};
    int small = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Frame 0 drawn with the data shown: its objects are made.
        for (int v = 0; v < 5; ++v)
            frame->GetPCGLCanvas(v)->mCShowData.mValue = true;
        if (c.quick)
            frame->mpCDF3SeqCtrl->ReleaseAllDF3Seq(255, false);
        ASSERT_NO_FATAL_FAILURE(ShowFrameDrawn(frame, 0));
        if (c.shown != 0)
            ASSERT_NO_FATAL_FAILURE(ShowFrameDrawn(frame, c.shown));
        frame->mpCDF3SeqCtrl->mbQuickShow = c.quick;
        for (const std::string& name : FilesLike("Frame_"))
            std::filesystem::remove(mDir.file(name));
        for (int v = 0; v < c.hidingViews; ++v)
            frame->GetPCGLCanvas(v)->mCShowData.mValue = false;
        MsgBoxRecorder boxes;
        std::string scene1;
        if (c.menu == 6072) {
            time->mCWorkAreaMin.mValue = 0;
            time->mCWorkAreaMax.mValue = 1;
            boxes.Answer(wxID_NO);  // "Panel 0 is not linked to camera"
            boxes.Answer(wxID_YES); // the large files of packed meshes
            Menu(frame, 6072);
            ASSERT_TRUE(WaitQueuedHandled(frame));
            EXPECT_EQ(highest(0, "GEOM_THREE_VIEW_Z_"), 200);
            EXPECT_EQ(highest(0, "GEOM_C_SECTION_"), 200);
            const int large = vertices("povanim0000.pov");
            const int written = vertices("povanim0001.pov");
            EXPECT_GT(written, 8) << "frame 1's surface is missing";
            EXPECT_GT(large, written) << "frame 1 was written with frame 0's surface";
            if (small < 0)
                small = written;
            EXPECT_EQ(written, small);
            scene1 = "povanim0001.pov";
        } else {
            time->SetIndex(1);
            time->UpdateDF3SeqGUI(true);
            ASSERT_TRUE(QueuedEventsHandled());
            frame->mpCPovRay->mSnapCounter = 0;
            Menu(frame, 6071);
            ASSERT_TRUE(WaitQueuedHandled(frame));
            EXPECT_EQ(vertices("povsnap0000.pov"), small) << "the snapshot of frame 1 holds another surface";
            scene1 = "povsnap0000.pov";
        }
        EXPECT_EQ(boxes.count(), c.menu == 6072 ? 2u : 0u) << boxes.last().message;
        EXPECT_EQ(highest(1, "GEOM_THREE_VIEW_Z_"), 180) << "frame 1's three-view image holds another frame's values";
        EXPECT_EQ(highest(1, "GEOM_C_SECTION_"), 180) << "frame 1's cross-section image holds another frame's values";
        const PovRenderResult r = RenderPovScene(mDir.file(scene1), 32, 24);
        EXPECT_TRUE(r.ok) << r.log;
        // QuickShow stays as the user left it.
        EXPECT_EQ(frame->mpCDF3SeqCtrl->mbQuickShow, c.quick);
        frame->mpCDF3SeqCtrl->mbQuickShow = false;
    }
    PovIsosurface_cls::msCOutputType.mValue = typeBefore;
}

// The velocity arrows of a snapshot while every view hides the data: the
// arrows of the frame shown (a field along x), not of the frame read last
// (at rest).
TEST_F(SceneRender, ArrowsOfASnapshotWhileEveryViewHidesTheDataAreThoseOfTheFrameShown)
{
    FrameMain_cls* frame = StartSmall(32, 24);
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    for (int s = 1; s <= 3; ++s) {
        for (int f = 0; f < 2; ++f)
            EvenDf3(wxString::Format("v%c%04d.df3", "xyz"[s - 1], f).ToStdString(), 9,
                    s == 1 && f == 1 ? 220 : 128);
        slots->SetActiveSlot(s);
        ASSERT_NO_FATAL_FAILURE(LoadInto(frame, mDir.file(wxString::Format("v%c0000.df3", "xyz"[s - 1]).ToStdString())));
    }
    slots->SetActiveSlot(0);
    EvenDf3("b0000.df3", 9, 200);
    EvenDf3("b0001.df3", 9, 200);
    ASSERT_NO_FATAL_FAILURE(LoadInto(frame, mDir.file("b0000.df3")));
    Menu(frame, 6067);
    ASSERT_TRUE(QueuedEventsHandled());
    auto* arrows = static_cast<PovVelField_cls*>(LastOfKind(frame, kFilterVelocityField));
    ASSERT_NE(arrows, nullptr);
    arrows->GetPCData()->mCCompX.mValue = 1;
    arrows->GetPCData()->mCCompY.mValue = 2;
    arrows->GetPCData()->mCCompZ.mValue = 3;
    ASSERT_NO_FATAL_FAILURE(ShowFrameDrawn(frame, 0));
    for (int v = 0; v < 5; ++v)
        frame->GetPCGLCanvas(v)->mCShowData.mValue = false;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->SetIndex(1);
    time->UpdateDF3SeqGUI(true);
    frame->PaintGLPanel(-1, true);
    ASSERT_TRUE(QueuedEventsHandled());
    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
    const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
    // The union of the arrows, to its closing brace on a line of its own.
    const size_t at = scene.find("#declare OBJECT_VELOCITYFIELD_");
    ASSERT_NE(at, std::string::npos) << "no arrows declared";
    const std::string declared = scene.substr(at, scene.find("\n}", at) - at);
    EXPECT_NE(declared.find("cone"), std::string::npos)
        << "frame 1's field (along x) written as frame 0's field at rest:\n" << declared.substr(0, 600);
    const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 32, 24);
    EXPECT_TRUE(r.ok) << r.log;
}

TEST_F(SceneRender, AnAnimationRenderDrawsItsBoxesAndTheRenderDialogMeanwhile)
{
    ToolkitBoxes toolkit;
    ASSERT_TRUE(toolkit.ok());
    FrameMain_cls* frame = StartSmall(16, 12);
    LoadBallVolume(frame, 8);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mCMaxFrame.mValue = 19;
    time->mCWorkAreaMin.mValue = 0;
    time->mCWorkAreaMax.mValue = 19;
    const double a[3] = {0.0, 0.0, -5.0};
    const double b[3] = {2.0, 0.0, -5.0};
    KeyedPath(frame, a, b);
    PovRay_cls* pov = frame->mpCPovRay;

    // The render dialog stands in the middle of the main window, where the
    // boxes come up over it.
    Menu(frame, 6069);
    PovRayGUI_cls* dialog = pov->mpCPovRayGUI;
    ASSERT_NE(dialog, nullptr);
    pov->mCWidth.mValue = 16;
    pov->mCHeight.mValue = 12;
    pov->UpdateItems(false);
    const wxRect area = frame->GetScreenRect();
    const wxPoint at(area.GetX() + (area.GetWidth() - dialog->GetSize().x) / 2,
                     area.GetY() + (area.GetHeight() - dialog->GetSize().y) / 2);
    dialog->Move(at);
    EXPECT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen() && dialog->GetScreenPosition() == at; }, 10000));
    EXPECT_TRUE(WaitLaidOut(dialog));
    const wxImage before =
        SettledGrab([&] { return GrabWindow(dialog); }, [](const wxImage& image) { return NotDrawn(image).empty(); });
    ExpectDrawn(before, "the render dialog");

    // The renderer waits for the test's word before it starts: the render
    // is still running while the test looks at the dialog, however slow or
    // fast the machine.
    const wxString real = pov->mCPovRayPath.mStrValue;
    const std::string gate = mDir.file("gate");
    const std::string renderer = mDir.file("gated-povray");
    WriteFileBytes(renderer, "#!/bin/sh\nwhile [ ! -e \"" + gate + "\" ]; do sleep 0.05; done\nexec \"" +
                                 std::string(real.utf8_str()) + "\" \"$@\"\n");
    std::filesystem::permissions(renderer, std::filesystem::perms::owner_all);
    pov->mCPovRayPath.mStrValue = wxString::FromUTF8(renderer);

    // No test handler: the program's boxes are the toolkit's. The watcher
    // takes each box's picture once it has been up a while and answers Yes.
    struct Shot {
        std::string title;
        wxImage image;
    };
    std::vector<Shot> boxes;
    void* up = nullptr;
    void* answered = nullptr;
    int ticks = 0;
    int answeredTicks = 0;
    bool raise = false;
    bool raised = false;
    wxTimer watcher;
    watcher.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (void* box = toolkit.Shown()) {
            // A box just answered may still be on the screen for a moment.
            if (box == answered && ++answeredTicks < 10)
                return;
            if (box != up) {
                up = box;
                ticks = 0;
            } else if (++ticks == 3) {
                boxes.push_back({toolkit.Title(box), GrabScreenRect(toolkit.Rect(box))});
                toolkit.Respond(box, -8);
                answered = box;
                answeredTicks = 0;
                up = nullptr;
                raise = true;
                raised = false;
            }
            return;
        }
        // A window manager keeps the dialog above the main window, which
        // the toolkit raises when a box closes; here the test does.
        if (raise) {
            dialog->Raise();
            raise = false;
            raised = true;
        }
    });
    watcher.Start(40);
    Menu(frame, 6074);

    // The frames are written and the first one's render is held: once the
    // boxes are gone, the dialog they covered is drawn again as before.
    auto dialogNow = [&] {
        return GrabScreenRect(wxRect(dialog->ClientToScreen(wxPoint(0, 0)), dialog->GetClientSize()));
    };
    const bool held = pov->IsRenderAnimRunning() || pov->GetBusyRunCount() > 0;
    EXPECT_TRUE(held) << "the render ended before the renderer was let go";
    wxImage during;
    const bool redrawn = WaitFor(
        [&] {
            if (!raised || toolkit.Shown() != nullptr)
                return false;
            during = dialogNow();
            return MeanDifference(before, during) < 30.0;
        },
        20000);
    const wxString duringStatus = frame->GetStatusBar()->GetStatusText(2);
    WriteFileBytes(gate, "");
    ASSERT_TRUE(WaitFor([&] { return !pov->IsRenderAnimRunning() && pov->GetBusyRunCount() == 0; }, 120000));
    pov->JoinAll();
    watcher.Stop();
    pov->mCPovRayPath.mStrValue = real;

    // The question and the link offer, each drawn and answered.
    std::string titles;
    for (const Shot& shot : boxes)
        titles += "\"" + shot.title + "\" ";
    ASSERT_EQ(boxes.size(), 2u) << titles;
    EXPECT_EQ(boxes[0].title, "Render Anim by Pov-Ray");
    EXPECT_EQ(boxes[1].title, "Output .pov file");
    for (const Shot& shot : boxes)
        ExpectDrawn(shot.image, shot.title);
    // While the frames render, the dialog looks as before.
    EXPECT_TRUE(redrawn) << "the render dialog was not drawn again, mean difference "
                         << (during.IsOk() ? MeanDifference(before, during) : -1.0);
    EXPECT_TRUE(duringStatus.StartsWith("PovRendering 1/20")) << duringStatus;
    ExpectDrawn(during, "the render dialog while the frames render");
    // Every frame rendered from its own camera.
    std::vector<wxImage> pictures;
    for (int f = 0; f < 20; ++f) {
        wxImage picture;
        ASSERT_TRUE(picture.LoadFile(mDir.file(wxString::Format("povanim%04d.png", f).ToStdString()), wxBITMAP_TYPE_PNG))
            << f;
        pictures.push_back(picture);
    }
    EXPECT_GT(MeanDifference(pictures.front(), pictures.back()), 1.0);
}

TEST_F(SceneRender, TheViewShowsItsPictureWhereABoxWasWhileTheScenesAreWritten)
{
    ToolkitBoxes toolkit;
    ASSERT_TRUE(toolkit.ok());
    FrameMain_cls* frame = StartSmall(16, 12);
    LoadBallVolume(frame, 8);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mCMaxFrame.mValue = 29;
    time->mCWorkAreaMin.mValue = 0;
    time->mCWorkAreaMax.mValue = 29;
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    // The camera stands still: every frame's picture is the first one's.
    const double* eye = view->mCCamPos.mCPos.mPos;
    KeyedPath(frame, eye, eye);
    PovRay_cls* pov = frame->mpCPovRay;
    // The view has drawn the loaded ball and come to rest.
    EXPECT_TRUE(WaitLaidOut(frame));
    EXPECT_TRUE(ObjectsBuilt());
    const int drawn = view->mRenderCount;
    view->ForceNewDraw();
    view->Refresh(false);
    EXPECT_TRUE(WaitFor([&] { return view->mRenderCount > drawn; }, 20000));
    const wxRect viewRect(view->GetScreenPosition(), view->GetClientSize());
    const wxImage before = SettledGrab([&] { return GrabScreenRect(viewRect); }, [](const wxImage&) { return true; });

    // "Panel 0 is not linked to camera" comes up before the first frame is
    // written; once it is gone and a few frames are written, the part of
    // the view it covered is taken.
    wxRect boxRect;
    void* answered = nullptr;
    int ticks = 0;
    int startFrame = -1;
    wxImage during;
    wxTimer watcher;
    watcher.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (void* box = toolkit.Shown()) {
            if (box != answered && ++ticks >= 3) {
                boxRect = toolkit.Rect(box);
                toolkit.Respond(box, -8);
                answered = box;
            }
            return;
        }
        if (answered == nullptr || !pov->mbExportAnim || during.IsOk())
            return;
        if (startFrame < 0)
            startFrame = time->mCurrentFrame;
        else if (time->mCurrentFrame >= startFrame + 5)
            during = GrabScreenRect(viewRect);
    });
    watcher.Start(40);
    Menu(frame, 6072);
    EXPECT_TRUE(WaitFor([&] { return !pov->mbExportAnim; }, 60000));
    EXPECT_TRUE(WaitQueuedHandled(frame));
    watcher.Stop();

    ASSERT_NE(answered, nullptr) << "no box";
    ASSERT_TRUE(during.IsOk()) << "the export ended before the view was taken";
    EXPECT_FALSE(FilesLike("povanim0029.pov").empty());
    // The box stood over the view: where it was, the view shows what it
    // showed before.
    const wxRect covered = boxRect.Intersect(viewRect);
    ASSERT_GT(covered.GetWidth() * covered.GetHeight(), 1000) << "the box was not over the view";
    const wxRect local(covered.GetPosition() - viewRect.GetPosition(), covered.GetSize());
    EXPECT_LT(MeanDifference(before.GetSubImage(local), during.GetSubImage(local)), 20.0);
}

namespace {

// An 8-bit n^3 head-like volume, as an MRI shows one: a bright scalp shell,
// a dark skull gap, a folded brain with its own texture, and noise all
// through, the background included.
std::string NoisyHeadBytes(int n)
{
    std::string bytes = {0, static_cast<char>(n), 0, static_cast<char>(n), 0, static_cast<char>(n)};
    const double c = (n - 1) / 2.0;
    const double big = n / 2.2;
    unsigned state = 12345u;
    auto noise = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) & 0xFFFF) / 65535.0 - 0.5;
    };
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const double dx = x - c, dy = y - c, dz = z - c;
                const double r = std::sqrt(dx * dx + dy * dy + dz * dz) / big;
                double v = 0.03;
                if (r < 0.72) {
                    // Folds: the brain's surface waves in and out.
                    const double fold = 0.05 * std::sin(dx * 1.3) * std::sin(dy * 1.1) * std::cos(dz * 0.9);
                    v = r < 0.66 + fold ? 0.35 + 0.12 * std::sin(dx * 0.8 + dz * 0.6) : 0.08;
                } else if (r > 0.82 && r < 0.95) {
                    v = 0.6;
                } else if (r >= 0.95 && r < 1.0) {
                    v = 0.25;
                }
                v += 0.16 * noise();
                bytes += static_cast<char>(static_cast<unsigned char>(std::clamp(v, 0.0, 1.0) * 255.0));
            }
    return bytes;
}

} // namespace

// A head as an MRI shows it, noise and thin shells, at the critical value
// 0.2 with the default material, lit from the left: view 0 shades it as the
// render does, with neither holes nor dark spots on the lit side.
TEST_F(SceneRender, ANoisyHeadsIsosurfaceIsShadedWithoutHolesInView0)
{
    MainGLCanvas_cls* view = nullptr;
    MainGLCanvas_cls* current = nullptr;
    WriteFileBytes(mDir.file("head.df3"), NoisyHeadBytes(40));
    FrameMain_cls* frame = StartBallIsosurfaceInView0(view, current, mDir.file("head.df3"), wxSize(720, 400));
    LightIsosurfaceFromTheLeft(frame, view);
    MsgBoxRecorder boxes;
    ASSERT_TRUE(DrawTwice(view));
    const int w = view->mWidth, h = view->mHeight;
    ASSERT_EQ(view->mVPicture.size(), static_cast<size_t>(w) * h * 4);
    auto at = [&](int x, int y) {
        const unsigned char* px = &view->mVPicture[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        return Rgb{px[0], px[1], px[2]};
    };
    const Shading gl = MeasureShading(w, h, at);
    const char* keep = std::getenv("BRANTHOLM_KEEP_PICTURES");
    if (keep != nullptr) {
        wxImage shown(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb p = at(x, y);
                shown.SetRGB(x, y, p.r, p.g, p.b);
            }
        shown.SaveFile(wxString::FromUTF8(std::string(keep) + "/noisyhead_view0.png"), wxBITMAP_TYPE_PNG);
    }
    // Holes: background pixels between the first and the last drawn pixel
    // of a row.
    int holes = 0;
    for (int y = 0; y < h; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            const Rgb p = at(x, y);
            if (p.r + p.g + p.b > kDrawnSum) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        for (int x = first + 1; first >= 0 && x < last; ++x) {
            const Rgb p = at(x, y);
            holes += p.r + p.g + p.b <= kDrawnSum ? 1 : 0;
        }
    }
    std::printf("noisy head: view 0 brightest %.0f darkest %.0f (%d px, %d holes)\n", gl.brightest, gl.darkest,
                gl.drawn, holes);
    frame->mpCPovRay->mCWidth.mValue = w;
    frame->mpCPovRay->mCHeight.mValue = h;
    const PovRenderResult r = WriteAndRender("noisyhead", w, h);
    ASSERT_TRUE(r.ok) << r.log;
    if (keep != nullptr)
        r.image.SaveFile(wxString::FromUTF8(std::string(keep) + "/noisyhead_povray.png"), wxBITMAP_TYPE_PNG);
    const Shading pov = MeasureShading(w, h, [&](int x, int y) { return PixelOf(r.image, x, y); });
    std::printf("noisy head: povray brightest %.0f darkest %.0f (%d px)\n", pov.brightest, pov.darkest, pov.drawn);
    for (const auto& [what, s] : {std::pair<const char*, Shading>{"view 0", gl}, {"povray", pov}}) {
        EXPECT_GT(s.drawn, 200) << what;
        EXPECT_GE(s.brightest - s.darkest, 60.0) << what;
        EXPECT_GT(s.left, s.right + 30.0) << what << ": lit from the left";
    }
    // Normals the noise turned away from the light would show as dark
    // spots on the lit side, open or reversed triangles as holes.
    EXPECT_LT(holes, gl.drawn / 100);
    EXPECT_GT(gl.left, gl.darkest + 60.0);
    GpCurrentGLPanel = current;
    EXPECT_EQ(boxes.count(), 0u);
}

// A block of the level-of-detail tree that wants to split samples its
// media twice as finely; without the tree, or with a criterion that keeps
// the box whole, the volume's own sample counts stand. (The finer files of
// level 1, ball_1_0?/1.df3, are not there: the root block stands alone.)
TEST_F(SceneRender, ABlockThatSplitsSamplesItsMediaMoreFinely)
{
    FrameMain_cls* frame = StartSmall(32, 24);
    TreeBoxRule_cls& rules = LoadBallUnderOctree(frame, 16);
    if (HasFailure())
        return;
    const struct {
        const char* name;
        bool tree;
        double scale;
        bool boosted;
    } rows[] = {{"flat", false, 100.0, false}, {"whole", true, 1e-4, false}, {"split", true, 100.0, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DrawingBlock_cls::msCRootBlock.mbUse8Tree = row.tree;
        rules.mCCritScale.mValue = row.scale;
        const PovRenderResult result = WriteAndRender(row.name, 32, 24);
        EXPECT_TRUE(result.ok) << result.log;
        const std::string scene = ReadFileBytes(mDir.file(std::string(row.name) + ".pov"));
        if (!row.boosted)
            EXPECT_NE(scene.find("\t\tsamples 64,128\n"), std::string::npos);
        EXPECT_EQ(scene.find("\t\tsamples 128,256\n") != std::string::npos, row.boosted);
    }
    DrawingBlock_cls::msCRootBlock.mbUse8Tree = false;
}

// An octree split over finer files: every leaf reads its own file through
// density functions the scene declares, once each, so the renderer takes
// the scene and the ball shows whole across the eight leaves.
TEST_F(SceneRender, AnOctreeOverFinerFilesRendersItsLeaves)
{
    // The finer files of level 1 beside the main file: leaf i holds the
    // octant (x by bit 0, y by bit 1, z by bit 2 of i) of a ball twice as
    // fine as the main file's.
    const int n = 8, fine = 2 * n;
    const double c = (fine - 1) / 2.0;
    for (int i = 0; i < 8; ++i) {
        const std::string dir = mDir.file("ball_1_0" + std::to_string(i));
        ASSERT_TRUE(std::filesystem::create_directory(dir));
        std::string bytes = {0, static_cast<char>(n), 0, static_cast<char>(n), 0, static_cast<char>(n)};
        for (int z = 0; z < n; ++z)
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const double dx = x + ((i & 1) ? n : 0) - c, dy = y + ((i & 2) ? n : 0) - c,
                                 dz = z + ((i & 4) ? n : 0) - c;
                    bytes += std::sqrt(dx * dx + dy * dy + dz * dz) < fine / 3.0 ? '\xc8' : '\0';
                }
        WriteFileBytes(dir + "/1.df3", bytes);
    }
    FrameMain_cls* frame = StartSmall(64, 48);
    TreeBoxRule_cls& rules = LoadBallUnderOctree(frame, n);
    if (HasFailure())
        return;
    rules.mCCritScale.mValue = 100.0;
    DrawingBlock_cls::msCRootBlock.mbUse8Tree = true;
    const PovRenderResult octree = WriteAndRender("octree", 64, 48);
    DrawingBlock_cls::msCRootBlock.mbUse8Tree = false;
    const PovRenderResult whole = WriteAndRender("whole", 64, 48);
    const std::string scene = ReadFileBytes(mDir.file("octree.pov"));
    ASSERT_TRUE(octree.ok) << octree.log;
    ASSERT_TRUE(whole.ok) << whole.log;

    // Each leaf reads its own finer file.
    for (int i = 0; i < 8; ++i) {
        const std::string file = "ball_1_0" + std::to_string(i) + "/1.df3\"";
        EXPECT_NE(scene.find(file), std::string::npos) << file;
    }
    // Every density function a profile reads is declared, and only once.
    std::set<std::string> used;
    for (size_t at = scene.find("DF3A_"); at != std::string::npos; at = scene.find("DF3A_", at + 1)) {
        const size_t end = scene.find_first_of("=(", at);
        if (end != std::string::npos && scene[end] == '(')
            used.insert(scene.substr(at, end - at));
    }
    EXPECT_EQ(used.size(), 8u) << "one function per leaf";
    for (const std::string& name : used) {
        const std::string declaration = "#declare " + name + "=function{";
        const size_t first = scene.find(declaration);
        EXPECT_NE(first, std::string::npos) << name << " is read but never declared";
        EXPECT_EQ(scene.find(declaration, first + 1), std::string::npos) << name << " is declared twice";
    }
    // The ball shows in the middle over the background, much as the
    // unsplit main file shows it.
    const Rgb centre = PixelOf(octree.image, 32, 24);
    const Rgb corner = PixelOf(octree.image, 1, 1);
    EXPECT_GT(centre.r + centre.g + centre.b, corner.r + corner.g + corner.b + 30) << "the ball shows";
    EXPECT_LT(MeanDifference(octree.image, whole.image), 20.0) << "the leaves show the same ball";
}

// The objects that stand once in the scene (a primitive, the stream lines
// and the arrows of the root block) are declared once and placed once
// however the box tree is split, and Render Snapshot draws the scene.
TEST_F(SceneRender, TheSceneWideObjectsStandOnceInASplitTree)
{
    FrameMain_cls* frame = StartSmall(40, 30);
    // A split tree goes one level deep, no more and no less; the program
    // takes the depths in with the data.
    TreeBoxRule_cls& rules = *mpMain->mpCTreeBoxRule;
    rules.mCDepthMin.mValue = 1;
    rules.mCDepthMax.mValue = 1;
    PovStreamLine_cls* lines = nullptr;
    PovVelField_cls* arrows = nullptr;
    FlowAlongX(frame, lines, arrows);
    if (HasFatalFailure())
        return;
    Menu(frame, 6056);
    HeadLight(frame);
    // The root block outlives the program the test starts.
    struct Unsplit {
        ~Unsplit() { DrawingBlock_cls::msCRootBlock.mbUse8Tree = false; }
    } unsplit;
    struct Tree {
        const char* name;
        bool split;
        unsigned type;
    };
    const Tree trees[] = {{"one block", false, TreeBoxRule_cls::TREE_OCTREE},
                          {"octree 1..1", true, TreeBoxRule_cls::TREE_OCTREE},
                          {"nested 1..1", true, TreeBoxRule_cls::TREE_NESTED}};
    // What declares an object and what places it, for each kind.
    struct Object {
        const char* name;
        std::string declared, placed;
    };
    const Object objects[] = {{"box", "#declare POVOBJ_00=", "\tPOVOBJ_00\n"},
                              {"stream lines", "#declare OBJECT_STREAM_LINES_", "object { OBJECT_STREAM_LINES_"},
                              {"arrows", "#declare OBJECT_VELOCITYFIELD_", "object { OBJECT_VELOCITYFIELD_"}};
    auto count = [](const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    int shot = 0;
    for (const Tree& tree : trees) {
        SCOPED_TRACE(tree.name);
        rules.mCTreeType.mValue = tree.type;
        DrawingBlock_cls::msCRootBlock.mbUse8Tree = tree.split;
        frame->mpCPovRay->mSnapCounter = shot;
        boxes.clear();
        const std::string name = wxString::Format("povsnap%04d", shot++).ToStdString();
        const wxImage picture = RenderSnapshot(frame, boxes, name);
        EXPECT_TRUE(picture.IsOk()) << "Render Snapshot drew no picture";
        const std::string scene = ReadFileBytes(mDir.file(name + ".pov"));
        ASSERT_FALSE(scene.empty());
        // The first child's media stand in the scene of a split tree.
        EXPECT_EQ(scene.find("BOX_00") != std::string::npos, tree.split);
        for (const Object& o : objects) {
            EXPECT_EQ(count(scene, o.declared), 1u) << o.name << " declared";
            EXPECT_EQ(count(scene, o.placed), 1u) << o.name << " placed";
        }
        // The renderer reads the scene the export writes too.
        const PovRenderResult r = RenderPovScene(mDir.file(name + ".pov"), 40, 30);
        EXPECT_TRUE(r.ok) << r.log.substr(r.log.size() > 400 ? r.log.size() - 400 : 0);
    }
}

namespace {

// How a picture's colour runs across an object: the spread of the green of
// its columns' means and of its rows' means, over the object's pixels (red
// well above blue: the red-to-yellow curve, lit).
struct Bands {
    double across = 0.0; // spread of the column means: bands standing upright
    double down = 0.0;   // spread of the row means: bands lying flat
    int drawn = 0;
};

Bands MeasureBands(int w, int h, const std::function<Rgb(int, int)>& pixel)
{
    std::vector<double> colSum(static_cast<size_t>(w), 0.0), rowSum(static_cast<size_t>(h), 0.0);
    std::vector<int> colN(static_cast<size_t>(w), 0), rowN(static_cast<size_t>(h), 0);
    Bands b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb p = pixel(x, y);
            if (!(p.r > 90 && p.r > p.b + 60))
                continue;
            ++b.drawn;
            colSum[static_cast<size_t>(x)] += p.g;
            ++colN[static_cast<size_t>(x)];
            rowSum[static_cast<size_t>(y)] += p.g;
            ++rowN[static_cast<size_t>(y)];
        }
    auto spread = [](const std::vector<double>& sum, const std::vector<int>& n) {
        double lo = 1e9, hi = -1e9;
        for (size_t i = 0; i < sum.size(); ++i)
            if (n[i] >= 4) {
                lo = std::min(lo, sum[i] / n[i]);
                hi = std::max(hi, sum[i] / n[i]);
            }
        return hi > lo ? hi - lo : 0.0;
    };
    b.across = spread(colSum, colN);
    b.down = spread(rowSum, rowN);
    return b;
}

} // namespace

// A box turned about all three axes (z, x and y by its first three angles)
// with a gradient along world x in global coordinates: seen from +z, view 0
// shows the bands standing upright, as the renderer does.
TEST_F(SceneRender, ATurnedBoxsPatternBandsRunAlongTheSameWorldAxisInView0AsInTheRender)
{
    MainGLCanvas_cls* view = nullptr;
    MainGLCanvas_cls* current = nullptr;
    FrameMain_cls* frame = StartPrimitivesInView0(wxSize(480, 360), view, current);
    MsgBoxRecorder boxes;

    // The first custom curve runs from red to yellow.
    CustomColor_cls* curves = mpMain->mpCCustomColor;
    ASSERT_NE(curves, nullptr);
    ASSERT_GE(curves->GetItemNum(), 1u);
    curves->mActiveItem = 0;
    curves->SetColorTemplate(1);
    curves->UpdateItems(false);

    Menu(frame, 6056);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    auto* box = dynamic_cast<PovObject_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetKind(), static_cast<int>(PovObjectData_cls::kBox));
    MainGLCanvas_cls::SelectItem(nullptr);
    TexProperty_cls* m = box->GetPCTexProperty();
    m->mCColorType.mValue = 1;
    m->mCMappingType.mValue = 1;
    m->mCMappingCoord.mValue = 0;
    m->mCPatternType.mValue = 9;
    m->mCMappingAxis.mValue = 0;
    m->mCMappingScale.mValue = 1.0f;
    m->mCMappingTurb.mValue = 0.0f;
    for (float& c : m->mCMappingPos.mAValue)
        c = 0.0f;
    m->mCColorAmbient.mValue = 0.6f;
    Parameters_cls* pose = box->GetPParamActive();
    std::vector<double> v(pose->mpCurrentValue, pose->mpCurrentValue + pose->GetDimension());
    v[0] = v[1] = v[2] = 0.0;
    v[3] = v[4] = v[5] = 1.6;
    // The turns that tell the angles' order apart: in the other order the
    // gradient would run along world y.
    v[6] = 90.0;
    v[7] = 90.0;
    v[8] = 90.0;
    v[9] = 0.0;
    pose->ExecCommandInitSet(v.data());
    pose->GetPInterpolatedValue(0.0);

    ASSERT_TRUE(DrawTwice(view));
    const int w = view->mWidth, h = view->mHeight;
    ASSERT_EQ(view->mVPicture.size(), static_cast<size_t>(w) * h * 4);
    const Bands gl = MeasureBands(w, h, [&](int x, int y) {
        const unsigned char* px = &view->mVPicture[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        return Rgb{px[0], px[1], px[2]};
    });
    frame->mpCPovRay->mCWidth.mValue = w;
    frame->mpCPovRay->mCHeight.mValue = h;
    const PovRenderResult r = WriteAndRender("turnedbox", w, h);
    ASSERT_TRUE(r.ok) << r.log;
    const Bands pov = MeasureBands(w, h, [&](int x, int y) { return PixelOf(r.image, x, y); });
    std::printf("turned box bands: view 0 across %.0f down %.0f (%d px); povray across %.0f down %.0f (%d px)\n",
                gl.across, gl.down, gl.drawn, pov.across, pov.down, pov.drawn);
    KeepPictures("turnedbox", view, r.image);
    for (const auto& [what, b] : {std::pair<const char*, Bands>{"view 0", gl}, {"povray", pov}}) {
        EXPECT_GT(b.drawn, 200) << what;
        EXPECT_GT(b.across, 60.0) << what << ": the colour changes along x";
        EXPECT_LT(b.down, b.across / 3.0) << what << ": and not along y";
    }
    GpCurrentGLPanel = current;
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
}

// An isosurface, stream lines and velocity arrows whose colour curve is
// mapped "by imagefile" write their material's plain colour and name no
// image: the scene is written without a box, names no image, and the
// renderer draws all three. Each is set up in its panel and the material
// dialog its colour bar opens.
TEST_F(SceneRender, ObjectsThatNameNoImageAreNeverRefusedForTheImageOfTheirMaterial)
{
    FrameMain_cls* frame = StartSmall(64, 48);
    PovStreamLine_cls* lines = nullptr;
    PovVelField_cls* arrows = nullptr;
    FlowAlongX(frame, lines, arrows);
    if (HasFatalFailure())
        return;
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    slots->SetActiveSlot(3);
    LoadBallVolume(frame, 16);
    SetKindValid(frame, 3, kFilterVolume, false);
    Menu(frame, 6035);
    HeadLight(frame);
    ASSERT_GE(mpMain->mpCCustomColor->GetItemNum(), 1u);
    TexPropertyCtrl_cls* ctrl = frame->GetTexPropertyCtrl();
    ASSERT_NE(ctrl, nullptr);
    const auto panelOf = [&](int slot, int type) -> FilterWithTextureGUI_cls* {
        FilterWithTextureGUI_cls* panel = nullptr;
        for (FilterBase_cls* item : slots->GetPFilterCtrl(static_cast<unsigned>(slot))->GetList())
            if (item->mType == type)
                panel = dynamic_cast<FilterWithTextureGUI_cls*>(item->GetPFilterGUI());
        return panel;
    };
    const struct {
        int slot, type;
    } kinds[] = {{3, kFilterIsosurface}, {0, kFilterStreamLine}, {0, kFilterVelocityField}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.type);
        slots->SetActiveSlot(kind.slot);
        FilterWithTextureGUI_cls* panel = panelOf(kind.slot, kind.type);
        ASSERT_NE(panel, nullptr);
        // "Color 0" in the panel, then "by imagefile" in the dialog that a
        // click on the panel's colour bar opens.
        Choose(panel->mpCMNumPanel, panel->mColorItem, 1);
        ASSERT_NE(panel->mpCColorBar, nullptr);
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetEventObject(panel->mpCColorBar);
        click.SetId(panel->mpCColorBar->GetId());
        panel->mpCColorBar->GetEventHandler()->ProcessEvent(click);
        ASSERT_TRUE(WaitFor([ctrl] { return ctrl->IsGUIShownOnScreen(); }, 10000));
        ASSERT_EQ(ctrl->mpCConnectedTex, panel->mpCTexProperty);
        TexPropertyGUI_cls* dialog = ctrl->mpCGUI;
        ASSERT_TRUE(Shown(dialog->mpCMNumMain, dialog->mMappingRow));
        Choose(dialog->mpCMNumMain, dialog->mMappingRow + 1, 2);
        const TexProperty_cls& material = *panel->mpCTexProperty;
        EXPECT_EQ(material.mCColorType.mValue, 1u);
        EXPECT_EQ(material.mCMappingType.mValue, 2u);
        EXPECT_EQ(material.mCImagePath.mStrValue, "NONE");
    }
    slots->SetActiveSlot(0);

    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
    ASSERT_TRUE(std::filesystem::exists(mDir.file("povsnap0000.pov")));
    const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
    EXPECT_EQ(scene.find("image_map"), std::string::npos);
    EXPECT_EQ(scene.find("NONE"), std::string::npos);
    for (const char* declared : {"#declare ISOBOX_", "#declare OBJECT_STREAM_LINES_", "#declare OBJECT_VELOCITYFIELD_"})
        EXPECT_NE(scene.find(declared), std::string::npos) << declared;
    const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 64, 48);
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_GT(DrawnPixels(r.image), 100);
}

// A primitive the scene leaves out names no image of its material: a Text
// with no text, a Text or a Box switched off, each with its colour "by
// imagefile" from a file that is missing, is no reason to refuse the
// scene. Export (Snap) writes the scene without a box and the renderer
// draws it; with its text shown, the Text is refused for the file.
TEST_F(SceneRender, APrimitiveTheSceneLeavesOutIsNotRefusedForItsMaterialImage)
{
    FrameMain_cls* frame = StartSmall(64, 48);
    HeadLight(frame);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    const std::string missing = mDir.file("missing.png");
    auto add = [&](int menu) -> PovObjectData_cls* {
        Menu(frame, menu);
        auto* item = dynamic_cast<PovObject_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
        EXPECT_NE(item, nullptr);
        if (item == nullptr)
            return nullptr;
        TexProperty_cls* material = item->GetPCTexProperty();
        material->mCColorType.mValue = 1;
        material->mCMappingType.mValue = 2;
        material->mCImagePath.mStrValue = wxString::FromUTF8(missing);
        return item->GetPCData();
    };
    // Export (Snap): what its boxes said, and whether it wrote the scene.
    auto exportSnap = [&](std::string& said) {
        std::filesystem::remove(mDir.file("povsnap0000.pov"));
        MsgBoxRecorder boxes;
        boxes.Answer(wxID_YES);
        boxes.Answer(wxID_YES);
        Menu(frame, 6071);
        EXPECT_TRUE(QueuedEventsHandled());
        said.clear();
        for (const MsgBoxRecorder::Shown& box : boxes.shown())
            said += box.message.utf8_string() + "\n";
        return std::filesystem::exists(mDir.file("povsnap0000.pov"));
    };
    PovObjectData_cls* text = add(6061);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->mCType.mValue, static_cast<unsigned>(PovObjectData_cls::kText));
    ASSERT_FALSE(text->mCStr.mStrValue.empty());
    std::string said;
    EXPECT_FALSE(exportSnap(said));
    EXPECT_NE(said.find("missing.png"), std::string::npos) << said;

    PovObjectData_cls* box = add(6056);
    ASSERT_NE(box, nullptr);
    box->mCValid.mValue = false;
    const wxString words = text->mCStr.mStrValue;
    const struct {
        const char* name;
        std::function<void()> leaveOut, restore;
    } cases[] = {
        {"a text with no text", [&] { text->mCStr.mStrValue = wxString(); }, [&] { text->mCStr.mStrValue = words; }},
        {"a text switched off", [&] { text->mCValid.mValue = false; }, [&] { text->mCValid.mValue = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.leaveOut();
        ASSERT_TRUE(exportSnap(said)) << said;
        EXPECT_EQ(said.find("missing.png"), std::string::npos) << said;
        const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
        EXPECT_EQ(scene.find("missing.png"), std::string::npos);
        const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 64, 48);
        EXPECT_TRUE(r.ok) << r.log;
        c.restore();
    }
}

// A clip box aimed at the primitives that cuts x alone (0..0.5) cuts an
// arrow turned across view 0 in x alone, in the view and in the render:
// the render keeps the shaft below the arrow's own z = 0 and the half
// behind its y = 0, as the view does. A sphere, cut in its 0..1 frame,
// stays cut alike too.
TEST_F(SceneRender, AClippedPrimitiveIsCutInTheRenderAsView0CutsIt)
{
    MainGLCanvas_cls* view = nullptr;
    MainGLCanvas_cls* current = nullptr;
    FrameMain_cls* frame = StartPrimitivesInView0(wxSize(960, 720), view, current);
    MsgBoxRecorder boxes;

    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    const double box[6] = {0.0, 0.0, 0.0, 0.5, 1.0, 1.0};
    ASSERT_NE(AddClipBoxAimedAtObjects(frame, chain, box), nullptr);

    const struct {
        const char* name;
        int menu;
        double turnX;
    } rows[] = {{"arrow", 6060, 90.0}, {"sphere", 6058, 0.0}};
    PovObject_cls* previous = nullptr;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (previous != nullptr)
            previous->GetPData()->mCValid.mValue = false;
        Menu(frame, row.menu);
        auto* primitive = dynamic_cast<PovObject_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
        ASSERT_NE(primitive, nullptr);
        previous = primitive;
        MainGLCanvas_cls::SelectItem(nullptr);
        primitive->GetPCData()->mCClipping.mValue = true;
        TexProperty_cls* m = primitive->GetPCTexProperty();
        m->mCColorAmbient.mValue = 0.6f;
        Parameters_cls* pose = primitive->GetPParamActive();
        std::vector<double> v(pose->mpCurrentValue, pose->mpCurrentValue + pose->GetDimension());
        v[0] = v[1] = v[2] = 0.0;
        v[3] = v[4] = v[5] = 2.0;
        // The arrow's own z (its shaft below 0, its head above) runs down
        // the picture, its own y toward the camera.
        v[6] = 0.0;
        v[7] = row.turnX;
        v[8] = v[9] = 0.0;
        pose->ExecCommandInitSet(v.data());
        pose->GetPInterpolatedValue(0.0);
        double lower[3] = {0, 0, 0}, upper[3] = {1, 1, 1};
        primitive->GetClippingInformation(lower, upper, _("Object"));
        ASSERT_EQ((std::vector<double>{lower[0], lower[1], lower[2], upper[0], upper[1], upper[2]}),
                  (std::vector<double>{0, 0, 0, 0.5, 1, 1}));

        ASSERT_TRUE(DrawTwice(view));
        const int w = view->mWidth, h = view->mHeight;
        ASSERT_EQ(view->mVPicture.size(), static_cast<size_t>(w) * h * 4);
        frame->mpCPovRay->mCWidth.mValue = w;
        frame->mpCPovRay->mCHeight.mValue = h;
        const PovRenderResult r = WriteAndRender(row.name, w, h);
        ASSERT_TRUE(r.ok) << r.log;
        const auto [both, viewOnly, renderOnly] = CompareOutlines(view, r.image);
        std::printf("clipped %s: %d pixels in both, %d in view 0 only, %d in the render only\n", row.name, both,
                    viewOnly, renderOnly);
        KeepPictures(std::string("clipped_") + row.name, view, r.image);
        EXPECT_GT(both, 200);
        // The outlines agree but for a rim of pixels.
        EXPECT_GE(both, 9 * (both + viewOnly + renderOnly) / 10)
            << both << " in both, " << viewOnly << " in view 0 only, " << renderOnly << " in the render only";
    }
    GpCurrentGLPanel = current;
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
}

// A plane with "Use Clipping" on and no clip box narrowing any axis: view 0
// sets no clip plane and shows it across the whole picture, and so does the
// render, not a small square of it. A clip box that then narrows x alone
// cuts the plane in x alone, in the view and in the render alike.
TEST_F(SceneRender, AClippedPlaneWithAWholeClipBoxRendersAsWideAsTheView)
{
    MainGLCanvas_cls* view = nullptr;
    MainGLCanvas_cls* current = nullptr;
    FrameMain_cls* frame = StartPrimitivesInView0(wxSize(960, 720), view, current);
    MsgBoxRecorder boxes;
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    Menu(frame, 6055);
    auto* plane = dynamic_cast<PovObject_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    ASSERT_NE(plane, nullptr);
    ASSERT_EQ(plane->GetKind(), static_cast<int>(PovObjectData_cls::kPlane));
    MainGLCanvas_cls::SelectItem(nullptr);
    plane->GetPCData()->mCClipping.mValue = true;
    plane->GetPCTexProperty()->mCColorAmbient.mValue = 0.6f;
    Parameters_cls* pose = plane->GetPParamActive();
    std::vector<double> v(pose->mpCurrentValue, pose->mpCurrentValue + pose->GetDimension());
    v[0] = v[1] = v[2] = 0.0;
    v[3] = v[4] = v[5] = 1.0;
    v[6] = v[7] = v[8] = v[9] = 0.0;
    pose->ExecCommandInitSet(v.data());
    pose->GetPInterpolatedValue(0.0);

    const struct {
        const char* name;
        double upperX;
    } rows[] = {{"whole", 1.0}, {"half", 0.5}};
    int whole = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.upperX < 1.0) {
            // A clip box aimed at "Object" that narrows x alone.
            const double box[6] = {0.0, 0.0, 0.0, row.upperX, 1.0, 1.0};
            ASSERT_NE(AddClipBoxAimedAtObjects(frame, chain, box), nullptr);
            MainGLCanvas_cls::SelectItem(nullptr);
        }
        double lower[3] = {0, 0, 0}, upper[3] = {1, 1, 1};
        plane->GetClippingInformation(lower, upper, _("Object"));
        ASSERT_EQ((std::vector<double>{lower[0], lower[1], lower[2], upper[0], upper[1], upper[2]}),
                  (std::vector<double>{0, 0, 0, row.upperX, 1, 1}));

        ASSERT_TRUE(DrawTwice(view));
        const int w = view->mWidth, h = view->mHeight;
        ASSERT_EQ(view->mVPicture.size(), static_cast<size_t>(w) * h * 4);
        frame->mpCPovRay->mCWidth.mValue = w;
        frame->mpCPovRay->mCHeight.mValue = h;
        const PovRenderResult r = WriteAndRender(std::string("plane_") + row.name, w, h);
        ASSERT_TRUE(r.ok) << r.log;
        const auto [both, viewOnly, renderOnly] = CompareOutlines(view, r.image);
        std::printf("clipped plane, %s: %d pixels in both, %d in view 0 only, %d in the render only (%dx%d)\n",
                    row.name, both, viewOnly, renderOnly, w, h);
        KeepPictures(std::string("clipped_plane_") + row.name, view, r.image);
        EXPECT_GE(both, 9 * (both + viewOnly + renderOnly) / 10)
            << both << " in both, " << viewOnly << " in view 0 only, " << renderOnly << " in the render only";
        if (row.upperX == 1.0) {
            whole = both + viewOnly;
            // The view shows the plane across most of the picture.
            EXPECT_GT(whole, w * h / 2);
        } else {
            // Cut in x, the plane keeps part of its width only.
            EXPECT_GT(both, 200);
            EXPECT_LT(both + viewOnly, whole);
        }
    }
    GpCurrentGLPanel = current;
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
}

// A gradient and a checker in the surface's own ("local") coordinates on a
// data box moved along x (-0.6..1.4): view 0 puts the pattern where the
// render does, measured from the box's centre, which the surface moves
// with. Global coordinates on the same box stay measured from the world's
// origin. The measure: which half of the red-to-yellow ramp a pixel lit in
// both pictures shows.
TEST_F(SceneRender, ALocalPatternOnAMovedBoxIsWhereTheRenderPutsIt)
{
    MainGLCanvas_cls* view = nullptr;
    MainGLCanvas_cls* current = nullptr;
    FrameMain_cls* frame = StartBallIsosurfaceInView0(view, current);
    PovIsosurface_cls* iso = IsosurfaceAloneFromPlusZ(frame, view);
    ASSERT_NE(iso, nullptr);
    HeadLight(frame);
    CustomColor_cls* curves = mpMain->mpCCustomColor;
    ASSERT_GE(curves->GetItemNum(), 1u);
    curves->mActiveItem = 0;
    curves->SetColorTemplate(1); // red to yellow
    curves->UpdateItems(false);
    const double box[6] = {-0.6, -1.0, -1.0, 1.4, 1.0, 1.0};
    mpMain->mpCBoxSize->ExecCommandInitSet(box);
    mpMain->mpCBoxSize->GetPInterpolatedValue(0.0);
    MsgBoxRecorder boxes;

    const struct {
        const char* name;
        unsigned pattern, coord;
        float scale;
    } cases[] = {{"moved_grad_global", 9, 0, 1.0f}, {"moved_grad_local", 9, 1, 1.0f}, {"moved_checker_local", 5, 1, 0.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TexProperty_cls* m = iso->GetPCTexProperty();
        m->mCColorType.mValue = 1;
        m->mCMappingType.mValue = 1;
        m->mCMappingCoord.mValue = c.coord;
        m->mCPatternType.mValue = c.pattern;
        m->mCMappingAxis.mValue = 0;
        m->mCMappingScale.mValue = c.scale;
        m->mCMappingTurb.mValue = 0.0f;
        for (int k = 0; k < 3; ++k)
            m->mCMappingPos.mAValue[k] = 0.0f;
        m->mCColorAmbient.mValue = 0.2f;
        m->mCColorSpecular.mValue = 0.0f;
        ASSERT_TRUE(DrawTwice(view));
        const int w = view->mWidth, h = view->mHeight;
        ASSERT_EQ(view->mVPicture.size(), static_cast<size_t>(w) * h * 4);
        frame->mpCPovRay->mCWidth.mValue = w;
        frame->mpCPovRay->mCHeight.mValue = h;
        ASSERT_TRUE(mpMain->OutputPovRayIO(wxString::FromUTF8(c.name), 0));
        const PovRenderResult r = RenderPovScene(mDir.file(std::string(c.name) + ".pov"), w, h, {"File_Gamma=1.0"});
        ASSERT_TRUE(r.ok) << r.log;
        int both = 0, disagree = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The GL picture is stored bottom row first.
                const unsigned char* px = &view->mVPicture[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
                const Rgb p = PixelOf(r.image, x, y);
                if (px[0] < 60 || p.r < 60 || px[0] > 250 || p.r > 250)
                    continue;
                const double shown = std::min(1.0, static_cast<double>(px[1]) / px[0]);
                const double rendered = std::min(1.0, static_cast<double>(p.g) / p.r);
                ++both;
                disagree += (shown < 0.5) != (rendered < 0.5) ? 1 : 0;
            }
        ASSERT_GT(both, 200);
        // Measured 0.01 to 0.05 where the two agree (cell edges smeared
        // across the mesh's triangles), 0.46 to 0.78 where the origins
        // differed.
        EXPECT_LT(static_cast<double>(disagree) / both, 0.12);
    }
    EXPECT_EQ(boxes.count(), 0u);
    GpCurrentGLPanel = current;
}

namespace {

// How often each name is declared in a scene.
std::map<std::string, int> DeclaredNames(const std::string& scene)
{
    static const std::regex declare("#declare[ \t]+([A-Za-z_0-9]+)[ \t]*=");
    std::map<std::string, int> names;
    for (auto it = std::sregex_iterator(scene.begin(), scene.end(), declare); it != std::sregex_iterator(); ++it)
        ++names[(*it)[1].str()];
    return names;
}

// The scene in which every media box declared more than once is renamed
// per declaration, BOX_x to BOX_x_k for the k-th, and the k-th block that
// places it takes the k-th: each box copy gets the box written for it.
std::string EachCopyItsOwnBox(const std::string& scene)
{
    std::string out = scene;
    for (const auto& [name, n] : DeclaredNames(scene)) {
        if (n < 2 || name.rfind("BOX_", 0) != 0)
            continue;
        for (const std::string& head : {"#declare " + name + "=", "object { " + name + "}"}) {
            int k = 0;
            for (size_t at = out.find(head); at != std::string::npos; at = out.find(head, at + 1)) {
                // "#declare " and "object { " are as long.
                out.insert(at + 9 + name.size(), "_" + std::to_string(k++));
            }
        }
    }
    return out;
}

// Whether the pixel is lit in the picture.
bool Lit(const wxImage& image, int x, int y)
{
    const Rgb p = PixelOf(image, x, y);
    return p.r + p.g + p.b > kDrawnSum;
}

// The trees the box copies are written over: one block, octrees and a
// nested grid one level deep.
struct SplitTree {
    const char* name;
    bool split;
    unsigned type, dmin, dmax;
};
const SplitTree kSplitTrees[] = {{"one block", false, TreeBoxRule_cls::TREE_OCTREE, 0, 0},
                                 {"octree 0..1", true, TreeBoxRule_cls::TREE_OCTREE, 0, 1},
                                 {"octree 1..1", true, TreeBoxRule_cls::TREE_OCTREE, 1, 1},
                                 {"nested 1..1", true, TreeBoxRule_cls::TREE_NESTED, 1, 1}};

// Splits the data box as the tree says while it lives; the root block
// outlives the program the test starts, so it is left unsplit.
class UseTree {
public:
    UseTree(TreeBoxRule_cls& rules, const SplitTree& tree)
    {
        rules.mCTreeType.mValue = tree.type;
        rules.mCDepthMin.mValue = tree.dmin;
        rules.mCDepthMax.mValue = tree.dmax;
        DrawingBlock_cls::msCRootBlock.mbUse8Tree = tree.split;
    }
    ~UseTree() { DrawingBlock_cls::msCRootBlock.mbUse8Tree = false; }
    UseTree(const UseTree&) = delete;
    UseTree& operator=(const UseTree&) = delete;
};

} // namespace

// A difference object cuts the half x > 0 out of the data box, and a box
// copy mirrors the box along x (and repeats it along y): every copy is cut
// where the data box alone is cut, in one block and in split trees. Each
// name stands once in the scene; the picture is the one in which every copy
// takes the box written for it, and the mirrored copy lights no pixel that
// the data box alone leaves dark.
TEST_F(SceneRender, EveryBoxCopyIsCutAsTheDataBoxAlone)
{
    FrameMain_cls* frame = StartSmall(64, 48);
    LoadBallVolume(frame, 16);
    if (HasFatalFailure())
        return;
    HeadLight(frame);
    Menu(frame, 6054);
    ASSERT_TRUE(QueuedEventsHandled());
    auto* diff = dynamic_cast<FilterWithParameter_cls*>(LastOfKind(frame, kFilterPovDiffObject));
    ASSERT_NE(diff, nullptr);
    // A box 2 x 4 x 4 at x = 1: the half x > 0 of the data box.
    diff->SetParam(0, 1.0);
    diff->SetParam(3, 2.0);
    diff->SetParam(4, 4.0);
    diff->SetParam(5, 4.0);
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    int shot = 0;
    for (const SplitTree& tree : kSplitTrees) {
        SCOPED_TRACE(tree.name);
        const UseTree use(*mpMain->mpCTreeBoxRule, tree);
        // The data box alone.
        SetKindValid(frame, 0, kFilterBoxCopy, false);
        const PovRenderResult alone = WriteAndRender("alone" + std::to_string(shot), 64, 48);
        ASSERT_TRUE(alone.ok) << alone.log.substr(alone.log.size() > 600 ? alone.log.size() - 600 : 0);
        // (A nested grid that starts one level down shows its inner box.)
        ASSERT_GT(DrawnPixels(alone.image), 20);
        for (int layout = 0; layout < 2; ++layout) {
            SCOPED_TRACE(layout == 0 ? "mirror x" : "mirror x, repeat y");
            if (LastOfKind(frame, kFilterBoxCopy) == nullptr) {
                Menu(frame, 6041);
                ASSERT_TRUE(QueuedEventsHandled());
            }
            auto* copy = dynamic_cast<BoxCopy_cls*>(LastOfKind(frame, kFilterBoxCopy));
            ASSERT_NE(copy, nullptr);
            BoxCopyData_cls& c = *copy->GetPCData();
            c.mCValid.mValue = true;
            c.mCMirror.mAValue[0] = true;
            c.mCCopy.mAValue[1] = layout == 1;
            const std::string name = "copies" + std::to_string(shot++);
            boxes.clear();
            const PovRenderResult written = WriteAndRender(name, 64, 48);
            EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().message : wxString());
            ASSERT_TRUE(written.ok) << written.log.substr(written.log.size() > 600 ? written.log.size() - 600 : 0);
            const std::string scene = ReadFileBytes(mDir.file(name + ".pov"));
            for (const auto& [id, n] : DeclaredNames(scene))
                EXPECT_EQ(n, 1) << id << " declared " << n << " times";
            // Every box a block places is declared.
            static const std::regex placed("object \\{ (BOX_[A-Za-z_0-9]+)\\}");
            const std::map<std::string, int> declared = DeclaredNames(scene);
            int places = 0;
            for (auto it = std::sregex_iterator(scene.begin(), scene.end(), placed); it != std::sregex_iterator();
                 ++it, ++places)
                EXPECT_EQ(declared.count((*it)[1].str()), 1u) << (*it)[1].str() << " placed, not declared";
            EXPECT_GT(places, 1);
            const std::string own = mDir.file(name + "_own.pov");
            WriteFileBytes(own, EachCopyItsOwnBox(scene));
            const PovRenderResult meant = RenderPovScene(own, 64, 48);
            ASSERT_TRUE(meant.ok) << meant.log.substr(meant.log.size() > 600 ? meant.log.size() - 600 : 0);
            EXPECT_LT(MeanDifference(written.image, meant.image), 0.5)
                << "the copies show other cuts than the ones written for them";
            if (layout == 0) {
                // The mirror image of the cut data box lies on it: nothing
                // lights up where the data box alone is dark.
                int outside = 0;
                for (int y = 0; y < 48; ++y)
                    for (int x = 0; x < 64; ++x)
                        outside += Lit(written.image, x, y) && !Lit(alone.image, x, y) ? 1 : 0;
                EXPECT_LT(outside, DrawnPixels(alone.image) / 10)
                    << "the mirrored copy is lit where the data box alone is cut";
            }
        }
    }
}

// A three-view with box copies (a mirror along x, repeats along y), in one
// block and in split trees: the walls, height fields, colour maps and
// textures that the copies share stand once, each placed wall is declared,
// and the renderer reads the scene.
TEST_F(SceneRender, BoxCopiesShareTheThreeViewDeclarations)
{
    FrameMain_cls* frame = StartSmall(48, 36);
    LoadBallVolume(frame, 12);
    if (HasFatalFailure())
        return;
    HeadLight(frame);
    SetKindValid(frame, 0, kFilterVolume, false);
    Menu(frame, 6064);
    Menu(frame, 6041);
    ASSERT_TRUE(QueuedEventsHandled());
    auto* view = dynamic_cast<PovThreeView_cls*>(LastOfKind(frame, kFilterThreeView));
    auto* copy = dynamic_cast<BoxCopy_cls*>(LastOfKind(frame, kFilterBoxCopy));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(ObjectsBuilt());
    BoxCopyData_cls& c = *copy->GetPCData();
    c.mCValid.mValue = true;
    c.mCMirror.mAValue[0] = true;
    c.mCCopy.mAValue[1] = true;
    // The walls with their height as colour, and with a pattern in the
    // block's own coordinates (which scale with the block).
    struct Case {
        const SplitTree& tree;
        unsigned mapping;
    };
    const Case cases[] = {{kSplitTrees[0], 0}, {kSplitTrees[0], 1}, {kSplitTrees[1], 0},
                          {kSplitTrees[2], 1}, {kSplitTrees[3], 0}};
    TexProperty_cls& material = *view->GetPCTexProperty();
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    int shot = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.tree.name << ", mapping " << k.mapping);
        const UseTree use(*mpMain->mpCTreeBoxRule, k.tree);
        material.mCColorType.mValue = k.mapping;
        material.mCMappingType.mValue = k.mapping;
        material.mCMappingCoord.mValue = k.mapping;
        const std::string name = "walls" + std::to_string(shot++);
        boxes.clear();
        const PovRenderResult r = WriteAndRender(name, 48, 36);
        EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().message : wxString());
        EXPECT_TRUE(r.ok) << r.log.substr(r.log.size() > 600 ? r.log.size() - 600 : 0);
        const std::string scene = ReadFileBytes(mDir.file(name + ".pov"));
        const std::map<std::string, int> declared = DeclaredNames(scene);
        int walls = 0;
        for (const auto& [id, n] : declared) {
            EXPECT_EQ(n, 1) << id << " declared " << n << " times";
            walls += id.rfind("OBJECT_THREE_VIEW_", 0) == 0 ? 1 : 0;
        }
        EXPECT_GE(walls, 6);
        static const std::regex placed("object \\{ (OBJECT_THREE_VIEW_[A-Za-z_0-9]+)\\}");
        int places = 0;
        std::set<std::string> names;
        for (auto it = std::sregex_iterator(scene.begin(), scene.end(), placed); it != std::sregex_iterator();
             ++it, ++places) {
            EXPECT_EQ(declared.count((*it)[1].str()), 1u) << (*it)[1].str() << " placed, not declared";
            names.insert((*it)[1].str());
        }
        // The copies place the walls they share with the data box.
        EXPECT_GT(places, static_cast<int>(names.size()));
    }
}

// With the preview's shading the media of a block sit a little toward the
// light, in the block's own coordinates: a copy mirrored along x takes the
// offset mirrored along x, declared under a name of its own, while the data
// box keeps its own names.
TEST_F(SceneRender, AMirroredCopyIsShadedTowardTheLightFromItsOwnSide)
{
    FrameMain_cls* frame = StartSmall(48, 36);
    LoadBallVolume(frame, 12);
    if (HasFatalFailure())
        return;
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_TRUE(lights->InsertLightProc(static_cast<unsigned>(lights->GetLightNum())));
    const double left[4] = {-8.0, 1.0, 2.0, 1.0};
    lights->GetPPoint(lights->GetLightNum() - 1)->ExecCommandInitSet(left);
    lights->UpdateInterpolatedValues(0.0);
    PreviewProperty_cls* preview = FilterCtrl_cls::mspCPreviewPropertyLink;
    ASSERT_NE(preview, nullptr);
    struct Unshaded {
        PreviewProperty_cls* p;
        ~Unshaded() { p->mCShading.mValue = 0; }
    } unshaded{preview};
    preview->mCShading.mValue = 1;
    Menu(frame, 6041);
    ASSERT_TRUE(QueuedEventsHandled());
    auto* copy = dynamic_cast<BoxCopy_cls*>(LastOfKind(frame, kFilterBoxCopy));
    ASSERT_NE(copy, nullptr);
    copy->GetPCData()->mCMirror.mAValue[0] = true;
    MsgBoxRecorder boxes;
    const PovRenderResult r = WriteAndRender("shaded", 48, 36);
    EXPECT_TRUE(r.ok) << r.log.substr(r.log.size() > 600 ? r.log.size() - 600 : 0);
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().message : wxString());
    const std::string scene = ReadFileBytes(mDir.file("shaded.pov"));
    for (const auto& [id, n] : DeclaredNames(scene))
        EXPECT_EQ(n, 1) << id << " declared " << n << " times";
    // The offsets declared, in the order of the blocks.
    static const std::regex offset("#declare (ShadeOffset_[A-Za-z_0-9]+)=<([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)>;");
    std::vector<std::pair<std::string, double>> offsets;
    for (auto it = std::sregex_iterator(scene.begin(), scene.end(), offset); it != std::sregex_iterator(); ++it)
        offsets.emplace_back((*it)[1].str(), std::stod((*it)[2].str()));
    ASSERT_EQ(offsets.size(), 2u) << "one shade offset for the data box and its mirror image";
    EXPECT_EQ(offsets[0].first, "ShadeOffset_000") << "the data box keeps its name";
    EXPECT_NE(offsets[0].second, 0.0);
    EXPECT_DOUBLE_EQ(offsets[1].second, -offsets[0].second);
    // The mirrored copy's box reads the interior that takes its offset.
    const std::string tag = offsets[1].first.substr(std::string("ShadeOffset_").size());
    EXPECT_NE(scene.find("\tINTERIOR_" + tag + "()"), std::string::npos) << tag;
    static const std::regex placed("object \\{ (BOX_[A-Za-z_0-9]+)\\}");
    const std::map<std::string, int> declared = DeclaredNames(scene);
    std::set<std::string> boxNames;
    for (auto it = std::sregex_iterator(scene.begin(), scene.end(), placed); it != std::sregex_iterator(); ++it) {
        EXPECT_EQ(declared.count((*it)[1].str()), 1u) << (*it)[1].str() << " placed, not declared";
        boxNames.insert((*it)[1].str());
    }
    EXPECT_EQ(boxNames.size(), 2u);
}

// Stream-line and arrow settings from a project past what their dialogs
// offer: the skip, the colour step, the start frame and the arrow counts
// are taken as read and nothing is listed. The "Advanced Setting" dialogs
// show what their fields can, and OK without an edit gives nothing back.
// The scene holds an arrow for each of the 50 x 50 x 2 places and renders.
// A skip below 1, a negative colour step and arrow counts past what the
// program can hold are held and listed.
TEST_F(SceneRender, VelocityObjectSettingsFromAProjectAreTakenAsRead)
{
    PovStreamLine_cls* lines = nullptr;
    PovVelField_cls* arrows = nullptr;
    FrameMain_cls* frame = StartWithFlow(lines, arrows);
    if (frame == nullptr)
        return;
    const std::string saved = mDir.file("flow.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
    auto withValues = [&](const std::vector<std::pair<std::string, std::string>>& values) {
        return WithKeyValues(ReadFileBytes(saved), values);
    };
    auto findItems = [&] { return FindFlowItems(frame, lines, arrows); };

    const std::string taken = mDir.file("taken.qvr");
    WriteFileBytes(taken, withValues({{"PovStreamSkip=", "12"},
                                      {"PovStreamClrStep=", "500"},
                                      {"PovStreamInitAnim=", "-20000"},
                                      {"PovVelFieldArrowNumber=", "50 50 2"}}));
    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, taken));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() > 0 ? boxes.last().message : wxString());
    ASSERT_TRUE(findItems());
    auto expectRead = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(lines->GetPCData()->mCSkip.mValue, 12);
        EXPECT_EQ(lines->GetPCData()->mCClrStep.mValue, 500);
        EXPECT_EQ(lines->GetPCData()->mCInitAnim.mValue, -20000);
        const int* n = arrows->GetPCData()->mCArrowNumber.mAValue;
        EXPECT_EQ(n[0], 50);
        EXPECT_EQ(n[1], 50);
        EXPECT_EQ(n[2], 2);
    };
    expectRead("as read");

    // Each item's "Advanced Setting" left by OK without an edit.
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    for (FilterBase_cls* item : {static_cast<FilterBase_cls*>(lines), static_cast<FilterBase_cls*>(arrows)}) {
        chain->SelectItem(item->mpCFilterGUI, false);
        ASSERT_TRUE(QueuedEventsHandled());
        int shown = 0;
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
            if (form == nullptr)
                return static_cast<int>(wxID_CANCEL);
            ++shown;
            return LeaveFormDialog(*form, Leave::kOK);
        });
        Menu(frame, 6068);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(shown, 1);
    }
    expectRead("after OK in the dialogs");

    lines->GetPData()->mCValid.mValue = false;
    const PovRenderResult r = WriteAndRender("arrows", 64, 48);
    ASSERT_TRUE(r.ok) << r.log;
    const std::string scene = ReadFileBytes(mDir.file("arrows.pov"));
    size_t cones = 0;
    for (size_t at = scene.find("cone{"); at != std::string::npos; at = scene.find("cone{", at + 1))
        ++cones;
    EXPECT_EQ(cones, 50u * 50u * 2u);
    lines->GetPData()->mCValid.mValue = true;
    arrows->GetPData()->mCValid.mValue = false;
    EXPECT_TRUE(WriteAndRender("lines", 64, 48).ok);

    // Past what the program can hold: held and listed.
    const std::string held = mDir.file("held.qvr");
    WriteFileBytes(held, withValues({{"PovStreamSkip=", "0"},
                                     {"PovStreamClrStep=", "-3"},
                                     {"PovVelFieldArrowNumber=", "100 -1 64"}}));
    MsgBoxRecorder heldBoxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, held));
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(heldBoxes.count(), 1u);
    const wxString said = heldBoxes.last().message;
    for (const char* line : {"PovStreamSkip=0 (read as 1)", "PovStreamClrStep=-3 (read as 0)",
                             "PovVelFieldArrowNumber=100 -1 64 (read as 64 0 64)"})
        EXPECT_NE(said.Find(line), wxNOT_FOUND) << line << "\n" << said;
    ASSERT_TRUE(findItems());
    EXPECT_EQ(lines->GetPCData()->mCSkip.mValue, 1);
    EXPECT_EQ(lines->GetPCData()->mCClrStep.mValue, 0);
    EXPECT_EQ(arrows->GetPCData()->mCArrowNumber.mAValue[0], 64);
}

// A scene of a split tree takes the finer files as they are when it is
// written: one removed since the last scene is no longer named (the
// renderer could not read it), and ones made since are taken.
TEST_F(SceneRender, ASplitTreeTakesTheFinerFilesAsTheyAreWhenTheSceneIsWritten)
{
    const int n = 8;
    const std::string leaf3 = "ball_1_03/1.df3";
    const struct {
        const char* name;
        bool before, after; // the finer file of leaf 3 is there
    } rows[] = {{"a finer file removed", true, false}, {"a finer file made", false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFinerFiles(n);
        if (!row.before)
            std::filesystem::remove(mDir.file(leaf3));
        FrameMain_cls* frame = StartSmall(32, 24);
        TreeBoxRule_cls& rules = LoadBallUnderOctree(frame, n);
        if (HasFailure())
            return;
        const SplitTree octree = {"octree 0..1", true, TreeBoxRule_cls::TREE_OCTREE, 0, 1};
        UseTree tree(rules, octree);
        rules.mCCritScale.mValue = 100.0;

        const PovRenderResult first = WriteAndRender("first", 32, 24);
        EXPECT_TRUE(first.ok) << first.log;
        ASSERT_EQ(ReadFileBytes(mDir.file("first.pov")).find(leaf3) != std::string::npos, row.before);
        if (row.after)
            WriteFinerFiles(n);
        else
            std::filesystem::remove(mDir.file(leaf3));
        const PovRenderResult second = WriteAndRender("second", 32, 24);
        const std::string scene = ReadFileBytes(mDir.file("second.pov"));
        EXPECT_EQ(scene.find(leaf3) != std::string::npos, row.after);
        EXPECT_EQ(scene.find("ball_1_05/1.df3") != std::string::npos, row.after) << "the other leaves go with it";
        EXPECT_TRUE(second.ok) << second.log.substr(second.log.size() > 600 ? second.log.size() - 600 : 0);
        Stop();
    }
}

// "Data Slot with Tree" names the slots whose finer files decide a split:
// with slot 1's finer files missing the tree stays whole, and once the
// user names slot 0 alone in the tree dialog the next scene splits over
// slot 0's files.
TEST_F(SceneRender, TheSlotsNamedInTheTreeDialogDecideTheNextScenesSplit)
{
    const int n = 8;
    WriteFinerFiles(n);
    FrameMain_cls* frame = StartSmall(32, 24);
    TreeBoxRule_cls& rules = LoadBallUnderOctree(frame, n);
    if (HasFailure())
        return;
    // Slot 1 holds data without finer files.
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    LoadInto(frame, BallDf3("other_0.df3", n));
    frame->mpCDF3SeqCtrl->SetActiveSlot(0);
    if (HasFatalFailure())
        return;
    const SplitTree octree = {"octree 0..1", true, TreeBoxRule_cls::TREE_OCTREE, 0, 1};
    UseTree tree(rules, octree);
    rules.mCCritScale.mValue = 100.0;
    // The slot list is shared by the whole program, and outlives it.
    struct KeepSlots {
        const wxString kept = TreeBoxRule_cls::msCStrDataSlot.mStrValue;
        ~KeepSlots() { TreeBoxRule_cls::msCStrDataSlot.mStrValue = kept; }
    } keep;
    TreeBoxRule_cls::msCStrDataSlot.mStrValue = "0123";
    const std::string leaf3 = "ball_1_03/1.df3";

    const PovRenderResult both = WriteAndRender("both", 32, 24);
    EXPECT_TRUE(both.ok) << both.log;
    EXPECT_EQ(ReadFileBytes(mDir.file("both.pov")).find(leaf3), std::string::npos)
        << "slot 1's finer files are missing: no split";

    Menu(frame, 6096);
    ASSERT_TRUE(rules.mpCGUI != nullptr && WaitFor([&] { return rules.mpCGUI->IsShownOnScreen(); }, 10000));
    MultiNumericalInputsPanel_cls* form = TreeBoxRuleGUI_cls::mpCMNumRuleB;
    ASSERT_NE(form, nullptr);
    int row = -1;
    for (size_t i = 0; i < form->mVCPointer.size(); ++i)
        if (form->mVCPointer[i].mpVariable == &TreeBoxRule_cls::msCStrDataSlot.mStrValue)
            row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    auto* field = dynamic_cast<wxTextCtrl*>(form->Item(row).GetPCtrlWindow());
    ASSERT_NE(field, nullptr);
    field->ChangeValue("0");
    form->UpdateFromText(MultiNumericalInputsBase_cls::kAll);
    form->AssignBase(MultiNumericalInputsBase_cls::kAll);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(TreeBoxRule_cls::msCStrDataSlot.mStrValue, "0");

    const PovRenderResult slot0 = WriteAndRender("slot0", 32, 24);
    EXPECT_TRUE(slot0.ok) << slot0.log;
    EXPECT_NE(ReadFileBytes(mDir.file("slot0.pov")).find(leaf3), std::string::npos)
        << "with slot 0 alone named the tree splits over slot 0's finer files";
}

namespace {

// The runs of lit columns across the middle third of a picture (a column
// is lit where a pixel's channels sum above 60): the centres of the runs,
// from the picture's middle, in fractions of its width.
std::vector<double> LitColumnRuns(int w, int h, const std::function<int(int, int)>& sum)
{
    std::vector<double> out;
    int start = -1;
    for (int x = 0; x <= w; ++x) {
        bool lit = false;
        for (int y = h / 3; x < w && y < 2 * h / 3 && !lit; ++y)
            lit = sum(x, y) > 60;
        if (lit && start < 0)
            start = x;
        if (!lit && start >= 0) {
            out.push_back(((start + x - 1) / 2.0 - w / 2.0) / w);
            start = -1;
        }
    }
    return out;
}

// View 0's picture drawn anew with the box copies, and its runs of lit
// columns.
void DrawnColumnRuns(MainGLCanvas_cls* view, std::vector<double>& runs)
{
    for (int i = 0; i < 2; ++i) {
        const int before = view->mRenderCount;
        ASSERT_TRUE(WaitFor(
            [&] {
                view->ForceNewDraw();
                view->Refresh(false);
                return WaitFor([&] { return view->mRenderCount > before; }, 2000);
            },
            20000));
    }
    const int w = view->mWidth, h = view->mHeight;
    const std::vector<unsigned char> picture = view->mVPicture;
    ASSERT_EQ(picture.size(), static_cast<size_t>(w) * h * 4);
    runs = LitColumnRuns(w, h, [&](int x, int y) {
        const unsigned char* p = &picture[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        return p[0] + p[1] + p[2];
    });
}

// The scene's camera replaced by the view's: at <0,0,z> looking at the
// origin, its right vector along -x as the program writes it, the view's
// angle over a w x h picture.
bool SeenFromTheView(std::string& scene, double z, int w, int h)
{
    const size_t cam = scene.find("camera {");
    if (cam == std::string::npos)
        return false;
    size_t end = cam + 8;
    for (int depth = 1; depth > 0 && end < scene.size(); ++end)
        depth += scene[end] == '{' ? 1 : scene[end] == '}' ? -1 : 0;
    const double horizontal = 2.0 * std::atan(std::tan(22.5 * M_PI / 180.0) * w / h) * 180.0 / M_PI;
    scene.replace(cam, end - cam,
                  "camera { perspective location <0,0," + CLocale_cls::Format("%g", z) +
                      "> look_at <0,0,0> sky <0,1,0> right -x*" + CLocale_cls::Format("%f", static_cast<double>(w) / h) +
                      " up y angle " + CLocale_cls::Format("%f", horizontal) + " }");
    return true;
}

BoxCopyData_cls* SceneRender::View0AndABoxCopy(FrameMain_cls* frame, double z)
{
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    view->mbKeepPicture = true;
    view->mCShowGrid.mValue = false;
    view->mCShowItems.mValue = false;
    view->mCShowBox.mValue = false;
    view->mCShowWire.mValue = false;
    view->mCCamPos = PositionAndDirection_cls(0, 0, z, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    HeadLight(frame);
    Menu(frame, 6041);
    EXPECT_TRUE(QueuedEventsHandled());
    auto* copy = dynamic_cast<BoxCopy_cls*>(LastOfKind(frame, kFilterBoxCopy));
    EXPECT_NE(copy, nullptr);
    if (copy == nullptr)
        return nullptr;
    copy->GetPCData()->mCValid.mValue = true;
    return copy->GetPCData();
}

void SceneRender::RenderedColumnRuns(const std::string& name, double z, int w, int h, std::vector<double>& runs)
{
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    ASSERT_TRUE(mpMain->OutputPovRayIO(wxString::FromUTF8(name), 0));
    // The renderer looks from the view's camera (the scene's own is the
    // active camera path's).
    std::string seen = ReadFileBytes(mDir.file(name + ".pov"));
    ASSERT_TRUE(SeenFromTheView(seen, z, w, h));
    WriteFileBytes(mDir.file(name + "_seen.pov"), seen);
    const PovRenderResult rendered = RenderPovScene(mDir.file(name + "_seen.pov"), w, h);
    ASSERT_TRUE(rendered.ok) << rendered.log;
    runs = LitColumnRuns(w, h, [&](int x, int y) {
        const Rgb p = PixelOf(rendered.image, x, y);
        return p.r + p.g + p.b;
    });
}

} // namespace

// A box copy that mirrors along x of a box centred on the mirror plane lies
// on the data box: the view shows the data and its mirror image, and so does
// the render (the renderer keeps one medium of two containers on each other).
TEST_F(SceneRender, AMirrorCopyLyingOnTheDataBoxKeepsItsMediaInTheRender)
{
    FrameMain_cls* frame = StartSmall(96, 48);
    // A small ball at four fifths of the box along x.
    const int n = 16;
    std::string bytes = {0, static_cast<char>(n), 0, static_cast<char>(n), 0, static_cast<char>(n)};
    const double c = (n - 1) / 2.0;
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const double dx = x - 0.8 * (n - 1), dy = y - c, dz = z - c;
                bytes += static_cast<char>(std::sqrt(dx * dx + dy * dy + dz * dz) < 0.1 * n ? 200 : 0);
            }
    WriteFileBytes(mDir.file("aside.df3"), bytes);
    LoadInto(frame, mDir.file("aside.df3"));
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); }, 20000));
    BoxCopyData_cls* copy = View0AndABoxCopy(frame, 5.0);
    ASSERT_NE(copy, nullptr);
    copy->mCMirror.mAValue[0] = true;

    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    std::vector<double> drawn;
    ASSERT_NO_FATAL_FAILURE(DrawnColumnRuns(view, drawn));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[0], -drawn[1], 0.03);
    std::vector<double> shown;
    ASSERT_NO_FATAL_FAILURE(RenderedColumnRuns("mirror", 5.0, view->mWidth, view->mHeight, shown));
    ASSERT_EQ(shown.size(), 2u) << "the mirror image is missing in the render";
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(shown[i], drawn[i], 0.03) << i;
}

// A box copy that mirrors along x and repeats along x (steps 0 and 1): the
// view draws the mirrored repeat on the mirror side of the data box and the
// repeat on the other; the render, seen from the view's camera, shows them
// where the view does.
TEST_F(SceneRender, AMirroredRepeatStandsOnTheMirrorSideAsInTheView)
{
    FrameMain_cls* frame = StartSmall(96, 48);
    LoadBallVolume(frame, 16);
    if (HasFatalFailure())
        return;
    BoxCopyData_cls* c = View0AndABoxCopy(frame, 14.0);
    ASSERT_NE(c, nullptr);
    c->mCMirror.mAValue[0] = true;
    c->mCCopy.mAValue[0] = true;
    c->mCFrom.mAValue[0] = 0;
    c->mCTo.mAValue[0] = 1;

    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    std::vector<double> drawn;
    ASSERT_NO_FATAL_FAILURE(DrawnColumnRuns(view, drawn));
    // Three balls side by side: the mirrored repeat, the data box (and its
    // mirror image on it), the repeat.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_LT(drawn[0], -0.02);
    EXPECT_NEAR(drawn[1], 0.0, 0.02);
    EXPECT_GT(drawn[2], 0.02);
    std::vector<double> shown;
    ASSERT_NO_FATAL_FAILURE(RenderedColumnRuns("copies", 14.0, view->mWidth, view->mHeight, shown));
    ASSERT_EQ(shown.size(), 3u) << "a copy of the view is missing in the render";
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(shown[i], drawn[i], 0.03) << i;
}

// A panoramic render camera sees all around: the data behind it is in the
// scene and in the picture. A perspective camera looking away leaves it out.
TEST_F(SceneRender, APanoramicCameraKeepsTheDataBehindIt)
{
    FrameMain_cls* frame = StartSmall(64, 48);
    LoadBallVolume(frame, 16);
    if (HasFatalFailure())
        return;
    CameraPath_cls* path = frame->mpCCameraPathCtrl->GetActivePath();
    ASSERT_NE(path, nullptr);
    frame->GetPCGLCanvas(0)->LinkageConnect(frame->mpCCameraPathCtrl->GetActiveIndex());
    ASSERT_TRUE(QueuedEventsHandled());
    const struct Case {
        int geometry;
        double anchorZ; // the camera stands at z = 3, the data at the origin
        bool seen;
    } cases[] = {{0, 0.0, true}, {0, 6.0, false}, {3, 0.0, true}, {3, 6.0, true}};
    MsgBoxRecorder boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "geometry " << c.geometry << ", anchor at z " << c.anchorZ);
        const double pos[3] = {0.0, 0.0, 3.0};
        const double anc[3] = {0.0, 0.001, c.anchorZ};
        path->mCCamPos.ExecCommandInitSet(pos);
        path->mCAncPos.ExecCommandInitSet(anc);
        path->mCGeometry.mValue = c.geometry;
        path->mCVAngle.mValue = 60;
        path->GetSetCurrentPos(0.0);
        const std::string name = "pano" + std::to_string(c.geometry) + (c.anchorZ > 0.0 ? "away" : "at");
        const PovRenderResult r = WriteAndRender(name, 64, 48);
        ASSERT_TRUE(r.ok) << r.log.substr(r.log.size() > 600 ? r.log.size() - 600 : 0);
        const std::string scene = ReadFileBytes(mDir.file(name + ".pov"));
        EXPECT_EQ(scene.find("density_file") != std::string::npos, c.seen);
        if (c.seen)
            EXPECT_GT(DrawnPixels(r.image), 10);
        else
            EXPECT_EQ(DrawnPixels(r.image), 0);
    }
}

// A stream line leaving the data box through a + face ends at the face in
// the render, as in the views: the tube is cut there and no sphere of it
// stands past the face.
TEST_F(SceneRender, AStreamLineLeavingThroughAPlusFaceEndsAtTheFace)
{
    FrameMain_cls* frame = StartSmall(64, 48);
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    slots->SetActiveSlot(0);
    Menu(frame, 6066);
    // A flow along +x over a 9^3 grid.
    const unsigned char components[3] = {128 + 51, 128, 128};
    for (int s = 0; s < 3; ++s) {
        slots->SetActiveSlot(s);
        LoadInto(frame, EvenDf3(std::string("flow_") + "xyz"[s] + ".df3", 9, components[s]));
    }
    slots->SetActiveSlot(0);
    auto* lines = dynamic_cast<PovStreamLine_cls*>(LastOfKind(frame, kFilterStreamLine));
    ASSERT_NE(lines, nullptr);
    PovStreamLineData_cls& data = *lines->GetPCData();
    for (int a = 0; a < 3; ++a)
        data.mCLineNumber.mAValue[a] = 1;
    data.mCLength.mValue = 400;
    data.mCLineWidth.mValue = 20;
    data.mCLineIntensity.mValue = 0;
    data.mCStepFactor.mValue = 0.01f;
    data.mCShowPoints.mValue = true;
    data.mCPointNum.mValue = 40;
    lines->GetPFilterGUI()->CustomA();
    ASSERT_EQ(lines->mLineCount, 1);
    ASSERT_GT(lines->mVpLinePoint[0][3 * 399], 1.2f) << "the line leaves the grid";
    const int n = lines->mANumGrid[0];
    MsgBoxRecorder boxes;
    ASSERT_TRUE(mpMain->OutputPovRayIO("tube", 0));
    const std::string scene = ReadFileBytes(mDir.file("tube.pov"));

    // The spheres, in grid units: none past the face at (n - 1) / n.
    const size_t points = scene.find("#declare OBJECT_STREAM_POINTS_");
    ASSERT_NE(points, std::string::npos);
    double S = 0.0;
    {
        static const std::regex scale("//[-0-9.e]+,[-0-9.e]+,[-0-9.e]+\n//([-0-9.e]+),");
        std::smatch m;
        const std::string tail = scene.substr(points);
        ASSERT_TRUE(std::regex_search(tail, m, scale));
        S = std::stod(m[1]);
    }
    static const std::regex sphere("\tsphere \\{<([-0-9.]+),[^>]*>,");
    int inside = 0, past = 0;
    for (std::sregex_iterator it(scene.begin() + static_cast<long>(points), scene.end(), sphere), end; it != end; ++it)
        (std::stod((*it)[1]) / S > (n - 1.0) / n ? past : inside) += 1;
    EXPECT_GT(inside, 0);
    EXPECT_EQ(past, 0) << "spheres past the face";

    // The tubes alone in the data box's unit box, seen from +z.
    const size_t from = scene.find("#declare STREAMLINE_FINISH_");
    const size_t head = scene.find("#declare OBJECT_STREAM_LINES_");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(head, std::string::npos);
    const size_t to = scene.find("\n}\n", head);
    ASSERT_NE(to, std::string::npos);
    const std::string name = scene.substr(head + 9, scene.find('=', head) - head - 9);
    WriteFileBytes(mDir.file("alone.pov"),
                   "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\nbackground { rgb 0 }\n"
                   "camera { orthographic location <0, 0, 5> look_at <0, 0, 0> right x*2 up y*2 sky y }\n"
                   "light_source { <0, 0, 50> rgb 1 }\n" +
                       scene.substr(from, to + 3 - from) + "object { " + name +
                       " texture { pigment { rgb 1 } finish { ambient 1 } } }\n");
    const PovRenderResult r = RenderPovScene(mDir.file("alone.pov"), 200, 200);
    ASSERT_TRUE(r.ok) << r.log;
    // Seen from +z, +x runs to the left: column c shows x = (100 - c) / 100.
    int left = 1000;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const Rgb p = PixelOf(r.image, x, y);
            if (p.r + p.g + p.b > 200)
                left = std::min(left, x);
        }
    ASSERT_LT(left, 1000) << "no tube in the picture";
    EXPECT_LE((100.0 - left) / 100.0, 0.52) << "the tube reaches past the data box's face at 0.5";
}
