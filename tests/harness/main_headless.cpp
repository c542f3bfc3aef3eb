// Test main for tests that need no display.
#include <gtest/gtest.h>
#include <wx/init.h>

#include "base/clsMultiThreadCtrl.h"
#include "harness/TestSupport.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer wx;
    if (!wx.IsOk()) {
        fprintf(stderr, "cannot initialise wxWidgets\n");
        return 1;
    }
    InstallFailingAssertHandler();
    // The test frames are small: every thread still takes part in their work.
    MultiThreadCtrl_cls::SetMinWorkPerThread(0);
    return RUN_ALL_TESTS();
}
