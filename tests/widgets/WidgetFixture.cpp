#include "WidgetFixture.h"

#include "harness/ScreenGrab.h"

wxImage WidgetTest::Grab(wxWindow* window)
{
    return GrabWindow(window);
}
