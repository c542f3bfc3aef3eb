#include "primitives/clsPrimitivesSeam.h"

wxString* (*PrimitivesSeam_cls::mspFnWorkingDir)(PovRay_cls*) = nullptr;
ShaderCtrl_cls* (*PrimitivesSeam_cls::mspFnViewShader)() = nullptr;
wxString (*PrimitivesSeam_cls::mspFnFogInteriors)(FilterCtrl_cls*, const wxString&) = nullptr;
