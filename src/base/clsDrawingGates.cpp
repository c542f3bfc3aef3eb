/*
 * Defines the drawing flags, which start with both locks clear.
 */
#include "base/clsDrawingGates.h"

std::atomic<bool> GbGLLockForMultithread{false};
bool GbGLLockForLoading = false;
bool GbGLUnlockOK = true;
