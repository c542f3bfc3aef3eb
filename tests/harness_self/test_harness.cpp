// Proves the test harness itself: event pumping, the assert handler, the
// message-box seam, a real GL context with read-back, and POV-Ray rendering.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>

#include <gtest/gtest-spi.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include "base/clsModalSeam.h"
#include "harness/GLTest.h"
#include "harness/GuiTest.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"

class HarnessGui : public GuiTest {};

TEST_F(HarnessGui, PostedEventsRunWhenPumped)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "pump");
    int calls = 0;
    // Adding up the ids checks both the id and the number of calls: one event gives 4711, two
    // would give 9422.
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { calls += e.GetId(); }, 4711);
    wxCommandEvent ev(wxEVT_MENU, 4711);
    frame->GetEventHandler()->AddPendingEvent(ev);
    // AddPendingEvent() only queues the event; the handler must not run before WaitFor() pumps the
    // loop.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(WaitFor([&] { return calls == 4711; }, 2000));
}

TEST_F(HarnessGui, WxAssertionFailsTheTest)
{
    // The macro catches the failure that the installed assert handler adds, and passes only if
    // there is exactly one and its text contains "deliberate".
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("deliberate"), "deliberate");
}

TEST_F(HarnessGui, MessageBoxesAreRecordedAndAnswered)
{
    MsgBoxRecorder boxes;
    // One answer for three boxes: the first takes it from the queue, the other two get the default
    // for their style.
    boxes.Answer(wxID_YES);
    EXPECT_EQ(ModalSeam_cls::ShowMessage(nullptr, "Really?", "Query", wxYES_NO | wxICON_QUESTION), wxID_YES);
    EXPECT_EQ(ModalSeam_cls::ShowMessage(nullptr, "Again?", "Query", wxYES_NO), wxID_NO);
    EXPECT_EQ(ModalSeam_cls::ShowMessage(nullptr, "Done", "Info", wxOK), wxID_OK);
    ASSERT_EQ(boxes.count(), 3u);
    EXPECT_EQ(boxes.shown()[0].message, "Really?");
    EXPECT_EQ(boxes.shown()[0].caption, "Query");
    EXPECT_EQ(boxes.last().message, "Done");
}

TEST_F(HarnessGui, ModalDialogsAreAnsweredWithoutBlocking)
{
    wxDialog* dialog = new wxDialog(nullptr, wxID_ANY, "modal");
    // The id depends on the title, so wxID_OK also proves that the handler was given this very
    // dialog.
    ModalDialogAnswerer answer([](wxDialog& d) { return d.GetTitle() == "modal" ? wxID_OK : wxID_CANCEL; });
    EXPECT_EQ(ModalSeam_cls::ShowModal(*dialog), wxID_OK);
    EXPECT_EQ(answer.count(), 1);
    dialog->Destroy();
}

class HarnessGL : public GLTest {};

TEST_F(HarnessGL, CompatibilityContextDrawsAndReadsBack)
{
    ASSERT_TRUE(mbContextOk);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // A compatibility profile: fixed-function drawing must be available.
    int major = 0, minor = 0;
    ASSERT_EQ(sscanf(version, "%d.%d", &major, &minor), 2) << version;
    // The profile mask can be queried from OpenGL 3.2 on. Version 4.6 gives 46 and is checked; 2.1
    // gives 21 and is skipped, as it has no profiles.
    if (major * 10 + minor >= 32) {
        GLint mask = 0;
        glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
        EXPECT_TRUE(mask & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) << version;
    }
    ASSERT_TRUE(BeginOffscreen(32, 32));
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Fixed-function drawing: a red quad over the left half.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel here, so the quad from x = 0 to 16 fills columns 0 to 15 of the 32.
    glOrtho(0, 32, 0, 32, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(16, 0);
    glVertex2f(16, 32);
    glVertex2f(0, 32);
    glEnd();
    glFinish();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The value is packed as red, green, blue, alpha from the top byte down. Column 4 lies in the
    // red quad, column 28 in the part that keeps the blue clear colour.
    EXPECT_EQ(PixelAt(4, 16), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(28, 16), 0x0000FFFFu);
    // 3D textures are part of what the views need.
    GLint max3d = 0;
    glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &max3d);
    EXPECT_GE(max3d, 256);
}

TEST(HarnessPov, RendersASceneFromItsOwnFolder)
{
    TempDir dir;
    // The scene includes a file by a relative name: it only renders when the
    // renderer runs in the scene's folder.
    WriteFileBytes(dir.file("colour.inc"), "#declare SphereColour = rgb <1, 0, 0>;\n");
    WriteFileBytes(dir.file("scene.pov"),
                   "#version 3.7;\n"
                   "global_settings { assumed_gamma 1.0 }\n"
                   "#include \"colour.inc\"\n"
                   "camera { location <0, 0, -4> look_at <0, 0, 0> }\n"
                   "light_source { <0, 0, -10> rgb 1 }\n"
                   "background { rgb <0, 0, 1> }\n"
                   "sphere { 0, 1 pigment { SphereColour } finish { ambient 1 diffuse 0 } }\n");
    PovRenderResult r = RenderPovScene(dir.file("scene.pov"), 64, 48);
    ASSERT_TRUE(r.ok) << r.log;
    ASSERT_EQ(r.image.GetWidth(), 64);
    ASSERT_EQ(r.image.GetHeight(), 48);
    // With ambient 1 and diffuse 0 the sphere shows its plain red whatever the light does. The
    // centre pixel lies on the sphere and the corner on the blue background; wide limits tell the
    // two apart without asking for exact values.
    Rgb centre = PixelOf(r.image, 32, 24);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.b, 50);
    Rgb corner = PixelOf(r.image, 1, 1);
    EXPECT_LT(corner.r, 50);
    EXPECT_GT(corner.b, 200);
}

TEST(HarnessPov, AFailingSceneIsReportedAsFailure)
{
    TempDir dir;
    // The colour is never declared, so the scene cannot be parsed. Both the flag and the exit
    // status must show it, or a failed render could pass for a finished one.
    WriteFileBytes(dir.file("broken.pov"), "sphere { 0, 1 pigment { NoSuchColour } }\n");
    PovRenderResult r = RenderPovScene(dir.file("broken.pov"), 16, 16);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.exitStatus, 0);
}
