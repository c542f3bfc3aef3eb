// The main window's answers to the key frames, the clock and the widgets.
#include "app/clsFrameMain.h"

void FrameMain_cls::InstallAnimationSeams()
{
}
