// The application controller makes the custom colour curves, links them into
// the colour maps and takes them down again while wx still runs.
#include <wx/frame.h>

#include "app/clsMain.h"
#include "harness/GuiTest.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "preview/clsCustomColorGUI.h"

class MainCustomColorTest : public GuiTest {};

TEST_F(MainCustomColorTest, TheCurvesAreLinkedAndUnlinked)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    {
        Main_cls main;
        main.CreateCustomColor(frame);
        ASSERT_NE(main.mpCCustomColor, nullptr);
        EXPECT_EQ(GCColoring.GetCustomColorLink(), main.mpCCustomColor);
        EXPECT_NE(main.mpCCustomColor->mpCGUI, nullptr);
        EXPECT_EQ(main.mpCCustomColor->mpCGUI->GetParent(), frame);
    }
    EXPECT_EQ(GCColoring.GetCustomColorLink(), nullptr);
    float rgb[3];
    GCColoring.GetColor(rgb, 0.5f, 12, true);
    EXPECT_EQ(rgb[0], 0.5f);

    // The main window goes first, as when the program ends: its dialog
    // goes with it, and the controller is deleted afterwards.
    Main_cls main;
    main.CreateCustomColor(frame);
    frame->Destroy();
    EXPECT_TRUE(WaitFor([&] { return main.mpCCustomColor->mpCGUI == nullptr; }, 10000));
    EXPECT_EQ(main.mpCCustomColor->mpCGUI, nullptr);
    main.DeleteCustomColor();
    EXPECT_EQ(GCColoring.GetCustomColorLink(), nullptr);
}
