// Test main for tests that need a display: a wx application runs its main
// loop and the tests run from inside it, so events, idle processing and
// modal loops behave as in the program.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

#include "base/clsMultiThreadCtrl.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"

namespace {
int gResult = 1;

class TestApp : public wxApp {
public:
    bool OnInit() override
    {
        InstallFailingAssertHandler();
        wxInitAllImageHandlers();
        // The test frames are small: every thread still takes part in their
        // work.
        MultiThreadCtrl_cls::SetMinWorkPerThread(0);
        CallAfter([this] {
            gResult = RUN_ALL_TESTS();
            CloseAllTopLevelWindows();
            ExitMainLoop();
        });
        return true;
    }
    int OnExit() override { return 0; }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (getenv("DISPLAY") == nullptr || *getenv("DISPLAY") == '\0') {
        fprintf(stderr, "GUI tests need a display; run them through tests/with-display.sh\n");
        return 1;
    }
    // The views need GLX, as in the program.
    setenv("GDK_BACKEND", "x11", 0);
    wxEntry(argc, argv);
    return gResult;
}
