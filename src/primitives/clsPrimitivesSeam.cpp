/*
 * Defines the hook pointers, all null at program start until other code assigns them.
 */
#include "primitives/clsPrimitivesSeam.h"

ShaderCtrl_cls* (*PrimitivesSeam_cls::mspFnViewShader)() = nullptr;
wxString (*PrimitivesSeam_cls::mspFnFogInteriors)(FilterCtrl_cls*, const wxString&) = nullptr;
wxString (*PrimitivesSeam_cls::mspFnPhotonText)(double, double, double, bool) = nullptr;
