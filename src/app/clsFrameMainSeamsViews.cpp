// The main window's answers to the GL views.
#include "app/clsFrameMain.h"

void FrameMain_cls::InstallViewsSeams()
{
}
