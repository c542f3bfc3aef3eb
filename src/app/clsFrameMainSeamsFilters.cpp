// The main window's answers to the filter chain and its panels.
#include "app/clsFrameMain.h"
#include "filters/clsFiltersSeam.h"

// Hands the filter code its ways into the main window: the slots, the filter menu and the building
// of panel pages. The hooks use the frame as given, with no fallback to a global one, so callers
// must pass a real frame.
void FrameMain_cls::InstallFiltersSeams()
{
    FiltersSeam_cls::mspFnSlotsOf = [](FrameMain_cls* frame) { return frame->mpCDF3SeqCtrl; };
    FiltersSeam_cls::mspFnPopUpFilterMenu = [](FrameMain_cls* frame, wxWindow* window) {
        frame->PopUpFilterMenu(window);
    };
    FiltersSeam_cls::mspFnBuildPage = [](FrameMain_cls* frame, int page, wxBoxSizer* sizer, wxWindow* parent) {
        switch (page) {
        case 0:
            frame->SetMNumBoxInformation(sizer, parent);
            break;
        case 1:
            frame->SetMNumPlayOption(sizer, parent);
            break;
        case 2:
            frame->SetMNumDownSizing(sizer, parent);
            break;
        default:
            break;
        }
    };
}
