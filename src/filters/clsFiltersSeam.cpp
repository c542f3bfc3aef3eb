/*
 * Defines the function pointers through which the filter chains and their panels reach the slots,
 * box tree, scene objects and main window without including their headers. They are null by
 * constant initialisation, which comes before any dynamic initialiser, so a hook installed during
 * start-up is not reset afterwards. A caller must test a pointer before using it, since calling
 * through null is undefined.
 */
#include "filters/clsFiltersSeam.h"

DF3SeqCtrl_cls* (*FiltersSeam_cls::mspFnSlotsThis)() = nullptr;
TimeCtrl_cls* (*FiltersSeam_cls::mspFnTimeLink)() = nullptr;
FilterCtrl_cls* (*FiltersSeam_cls::mspFnChainOf)(DF3SeqCtrl_cls*, unsigned int) = nullptr;
FilterGUI_cls* (*FiltersSeam_cls::mspFnPanelOfForm)(DF3SeqCtrl_cls*, const void*) = nullptr;
int (*FiltersSeam_cls::mspFnSameNameInAllSlots)(DF3SeqCtrl_cls*, const wxString&, const FilterBase_cls*) = nullptr;
void (*FiltersSeam_cls::mspFnDeselectAllFilter)(DF3SeqCtrl_cls*) = nullptr;
void (*FiltersSeam_cls::mspFnSetActiveSlot)(DF3SeqCtrl_cls*, int) = nullptr;
int (*FiltersSeam_cls::mspFnCurrentFrame)(DF3SeqCtrl_cls*) = nullptr;
int (*FiltersSeam_cls::mspFnMaxFrame)(DF3SeqCtrl_cls*) = nullptr;
int (*FiltersSeam_cls::mspFnSlotNumber)(DF3Sequence_cls*) = nullptr;
int (*FiltersSeam_cls::mspFnLastIndex)(DF3Sequence_cls*) = nullptr;
const double* (*FiltersSeam_cls::mspFnBoxTranslate)() = nullptr;
int (*FiltersSeam_cls::mspFnVolumeColorType)(const FilterBase_cls*) = nullptr;
int (*FiltersSeam_cls::mspFnVolumeDataType)(const FilterBase_cls*) = nullptr;
double (*FiltersSeam_cls::mspFnVolumeParameter)(const FilterBase_cls*, int) = nullptr;
float (*FiltersSeam_cls::mspFnVolumeColor)(const FilterBase_cls*, int) = nullptr;
// A forward declaration of wxString is enough to define a pointer to a function returning it by
// value; code that calls the hook needs the complete type.
wxString (*FiltersSeam_cls::mspFnVolumeStaticConf)() = nullptr;
bool (*FiltersSeam_cls::mspFnRefreshVolumeColorBar)(FilterGUI_cls*) = nullptr;
bool (*FiltersSeam_cls::mspFnNarrowBySection)(FilterBase_cls*, double*, double*, bool*, bool*) = nullptr;
void (*FiltersSeam_cls::mspFnDrawObjectItem)(FilterBase_cls*, int, const double*, const double*) = nullptr;
bool (*FiltersSeam_cls::mspFnFogFillsVolume)(const FilterBase_cls*) = nullptr;
DF3SeqCtrl_cls* (*FiltersSeam_cls::mspFnSlotsOf)(FrameMain_cls*) = nullptr;
void (*FiltersSeam_cls::mspFnPopUpFilterMenu)(FrameMain_cls*, wxWindow*) = nullptr;
void (*FiltersSeam_cls::mspFnBuildPage)(FrameMain_cls*, int, wxBoxSizer*, wxWindow*) = nullptr;
