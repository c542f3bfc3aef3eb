// The main window's answers to the filter chain and its panels.
#include "app/clsFrameMain.h"

void FrameMain_cls::InstallFiltersSeams()
{
}
