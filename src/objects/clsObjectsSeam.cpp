#include "objects/clsObjectsSeam.h"

wxString (*ObjectsSeam_cls::mspFnPhotonText)(double, double, double, bool) = nullptr;
