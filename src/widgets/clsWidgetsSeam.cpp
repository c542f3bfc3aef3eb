/*
 * Defines the two hook pointers, null until something sets them.
 */
#include "widgets/clsWidgetsSeam.h"

wxWindow* (*WidgetsSeam_cls::mspFnFrameWindow)(FrameMain_cls*) = nullptr;
wxString* (*WidgetsSeam_cls::mspFnLastOpenedFile)(FrameMain_cls*) = nullptr;
