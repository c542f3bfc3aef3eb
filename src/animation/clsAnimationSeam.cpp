/*
 * Gives storage to the hooks through which the animation code calls up into windows it doesn't
 * include. Each pointer starts at null, a constant, so it is set before any code of the program
 * runs, and a class that installs its function during start-up cannot have it reset afterwards.
 * Control then goes from a caller through the pointer to the installed function. A caller tests a
 * hook for null before the call unless something else proves it set, and a new hook needs a
 * declaration in the struct and a definition here.
 */
#include "animation/clsAnimationSeam.h"

DF3SeqGUI_cls* (*AnimationSeam_cls::mspFnTimeLineOf)(DF3SeqCtrl_cls*) = nullptr;
bool (*AnimationSeam_cls::mspFnPlayTexReady)(DF3SeqCtrl_cls*, unsigned int) = nullptr;

// The window types are merely declared in the header, so pointers to them can be passed through
// here but not followed.
void (*AnimationSeam_cls::mspFnUpdateTimeLine)(DF3SeqGUI_cls*, bool) = nullptr;
void (*AnimationSeam_cls::mspFnShowTimeLineItem)(DF3SeqGUI_cls*, const wxString&, bool) = nullptr;
void (*AnimationSeam_cls::mspFnUpdateItemsVisibility)(DF3SeqGUI_cls*) = nullptr;
void (*AnimationSeam_cls::mspFnUpdateRowsBitmapState)(DF3SeqGUI_cls*) = nullptr;
void (*AnimationSeam_cls::mspFnShowCurrentFrame)(DF3SeqGUI_cls*, int) = nullptr;
ParametersPanelList_cls* (*AnimationSeam_cls::mspFnRowList)(DF3SeqGUI_cls*) = nullptr;
void (*AnimationSeam_cls::mspFnActivateRow)(DF3SeqGUI_cls*, const wxString&, bool, bool) = nullptr;
void (*AnimationSeam_cls::mspFnDeactivateRows)(DF3SeqGUI_cls*, bool) = nullptr;
void (*AnimationSeam_cls::mspFnUpdateRowLayout)(DF3SeqGUI_cls*) = nullptr;
void (*AnimationSeam_cls::mspFnConnectMouse)(DF3SeqGUI_cls*) = nullptr;
void (*AnimationSeam_cls::mspFnRefreshTimeLine)(DF3SeqGUI_cls*) = nullptr;

ParametersPanel_cls* (*AnimationSeam_cls::mspFnAddRow)(ParametersPanelList_cls*, Parameters_cls*,
                                                       const wxString&) = nullptr;
void (*AnimationSeam_cls::mspFnRemoveRow)(ParametersPanelList_cls*, const wxString&) = nullptr;
void (*AnimationSeam_cls::mspFnRemoveRowPanel)(ParametersPanelList_cls*, ParametersPanel_cls*) = nullptr;
void (*AnimationSeam_cls::mspFnRetagRow)(ParametersPanelList_cls*, const wxString&, const wxString&) = nullptr;
void (*AnimationSeam_cls::mspFnReconnectRow)(ParametersPanelList_cls*, const wxString&, Parameters_cls*) = nullptr;
void (*AnimationSeam_cls::mspFnActivateRowIn)(ParametersPanelList_cls*, const wxString&) = nullptr;
void (*AnimationSeam_cls::mspFnDeactivateAllRows)(ParametersPanelList_cls*, bool) = nullptr;
void (*AnimationSeam_cls::mspFnHideRows)(ParametersPanelList_cls*) = nullptr;
void (*AnimationSeam_cls::mspFnRemapKeys)(ParametersPanelList_cls*, double,
                                          std::vector<const Parameters_cls*>&) = nullptr;

bool (*AnimationSeam_cls::mspFnRowTextTaken)(ParametersPanelList_cls*, const wxString&, const ParametersPanel_cls*) = nullptr;
void (*AnimationSeam_cls::mspFnRenameRow)(ParametersPanel_cls*, const wxString&) = nullptr;
void (*AnimationSeam_cls::mspFnOpenKeyDialog)(ParametersPanel_cls*, int, int, const wxPoint&) = nullptr;

// Three ints and then five doubles go by position, so two swapped arguments of one type would
// compile without complaint.
void (*AnimationSeam_cls::mspFnSetRowsTimeIndex)(int, int, int, double, double, double, double,
                                                 double) = nullptr;
// Hands out a pointer, so a caller works on the shared flags themselves and not on a copy.
std::vector<bool>* (*AnimationSeam_cls::mspFnSnippingTags)() = nullptr;

TimeCtrl_cls* (*AnimationSeam_cls::mspFnTimeCtrlOf)(FrameMain_cls*) = nullptr;
bool (*AnimationSeam_cls::mspFnIsPanelActive)(FrameMain_cls*, const wxString&) = nullptr;
void (*AnimationSeam_cls::mspFnDeselectAllIf)(FrameMain_cls*, const wxString&) = nullptr;
DF3SeqGUI_cls* (*AnimationSeam_cls::mspFnFrameTimeLine)(FrameMain_cls*) = nullptr;
void (*AnimationSeam_cls::mspFnRequestCameraUpdate)(FrameMain_cls*) = nullptr;
// The list filled here is what mspFnCameraInserted later takes as const; whoever removes a camera
// must keep it for as long as the removal can be undone.
void (*AnimationSeam_cls::mspFnCameraRemoved)(FrameMain_cls*, int, int, std::vector<CameraLinkGone_cls>&) = nullptr;
void (*AnimationSeam_cls::mspFnCameraInserted)(FrameMain_cls*, int, int,
                                               const std::vector<CameraLinkGone_cls>&) = nullptr;

void (*AnimationSeam_cls::mspFnParameterGone)(Parameters_cls*) = nullptr;
int (*AnimationSeam_cls::mspFnMoveMode)() = nullptr;

void (*AnimationSeam_cls::mspFnCameraPathListChanged)(CameraPathGUI_cls*) = nullptr;
void (*AnimationSeam_cls::mspFnCameraPathReconnect)(CameraPathGUI_cls*) = nullptr;
