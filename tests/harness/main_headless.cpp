// Test main for tests that need no display.
#include <gtest/gtest.h>
#include <wx/init.h>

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
    return RUN_ALL_TESTS();
}
