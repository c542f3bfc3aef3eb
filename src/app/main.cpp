#include <cstdlib>

#include "app/clsMyApp.h"
#include "base/clsStartupPhases.h"

wxIMPLEMENT_APP_NO_MAIN(MyApp);

int main(int argc, char** argv)
{
    StartupPhases_cls::Mark("main");
    // The views need GLX: GTK must talk to the X server, not to Wayland.
    // Set before GTK starts; a value the user set stays.
    setenv("GDK_BACKEND", "x11", 0);
    return wxEntry(argc, argv);
}
