// What the filter chains and their panels ask of the slots, the scene
// objects, the box tree and the main window above them.
//
// Each hook is set by the file named beside it and takes the link the
// chain already holds; an unset hook answers as a null link does.
#pragma once

class DF3SeqCtrl_cls;
class DF3Sequence_cls;
class FilterBase_cls;
class FilterCtrl_cls;
class FilterGUI_cls;
class FrameMain_cls;
class TimeCtrl_cls;
class wxBoxSizer;
class wxString;
class wxWindow;

struct FiltersSeam_cls {
    // The slot controller of the program, or null (set in volume/clsDF3SeqCtrl.cpp).
    static DF3SeqCtrl_cls* (*mspFnSlotsThis)();
    // The clock the slots follow, or null (set in volume/clsDF3SeqCtrl.cpp).
    static TimeCtrl_cls* (*mspFnTimeLink)();
    // The chain of a slot (set in volume/clsDF3SeqCtrl.cpp).
    static FilterCtrl_cls* (*mspFnChainOf)(DF3SeqCtrl_cls* slots, unsigned int slot);
    // The item panel whose form is this, in any slot (set in volume/clsDF3SeqCtrl.cpp).
    static FilterGUI_cls* (*mspFnPanelOfForm)(DF3SeqCtrl_cls* slots, const void* form);
    // Whether another item of any slot has this name (set in volume/clsDF3SeqCtrl.cpp).
    static int (*mspFnSameNameInAllSlots)(DF3SeqCtrl_cls* slots, const wxString& name, const FilterBase_cls* except);
    // Deselects the items of every slot (set in volume/clsDF3SeqCtrl.cpp).
    static void (*mspFnDeselectAllFilter)(DF3SeqCtrl_cls* slots);
    // Makes a slot the one the menus act on (set in volume/clsDF3SeqCtrl.cpp).
    static void (*mspFnSetActiveSlot)(DF3SeqCtrl_cls* slots, int slot);
    // The frame shown now (set in volume/clsDF3SeqCtrl.cpp).
    static int (*mspFnCurrentFrame)(DF3SeqCtrl_cls* slots);
    // The highest frame of the slots (set in volume/clsDF3SeqCtrl.cpp).
    static int (*mspFnMaxFrame)(DF3SeqCtrl_cls* slots);

    // The number of the slot that owns a chain (set in volume/clsDF3Sequence.cpp).
    static int (*mspFnSlotNumber)(DF3Sequence_cls* owner);
    // The last frame index the owning slot holds (set in volume/clsDF3Sequence.cpp).
    static int (*mspFnLastIndex)(DF3Sequence_cls* owner);

    // The shift of the data in the box, three values (set in boxtree/clsDrawingBlock.cpp).
    static const double* (*mspFnBoxTranslate)();
    // The data box at time t as the views place it: its centre (the shift
    // included) and its edges, in scene units; false when the scene has no
    // box (set in boxtree/clsDrawingBlock.cpp).
    static bool (*mspFnBoxCentreAndSize)(double t, double* centre, double* size);

    // The volume item's colouring, data for colouring, emission/absorption/scattering
    // and mono colour (all four set in app/clsFilterTypes.cpp).
    static int (*mspFnVolumeColorType)(const FilterBase_cls* volume);
    static int (*mspFnVolumeDataType)(const FilterBase_cls* volume);
    static double (*mspFnVolumeParameter)(const FilterBase_cls* volume, int which);
    static float (*mspFnVolumeColor)(const FilterBase_cls* volume, int i);
    // The volume class's own settings text that every chain writes (set in app/clsFilterTypes.cpp).
    static wxString (*mspFnVolumeStaticConf)();
    // Redraws the colour bar of a volume panel; false for other panels (set in app/clsFilterTypes.cpp).
    static bool (*mspFnRefreshVolumeColorBar)(FilterGUI_cls* panel);
    // Narrows a clip region by a cross section; false when the item does not clip (set in app/clsFilterTypes.cpp).
    static bool (*mspFnNarrowBySection)(FilterBase_cls* item, double* min, double* max, bool* selected, bool* frame);
    // Draws the box glyph of a scene object item (set in app/clsFilterTypes.cpp).
    static void (*mspFnDrawObjectItem)(FilterBase_cls* item, int frame, const double* centre, const double* scale);
    // Whether a fog fills the volume's box (set in app/clsFilterTypes.cpp).
    static bool (*mspFnFogFillsVolume)(const FilterBase_cls* fog);
    // The label of what a fog is aimed at (set in app/clsFilterTypes.cpp).
    static wxString (*mspFnFogTargetLabel)(FilterBase_cls* fog);
    // A fog's emission (which 0) or absorption (which 1) (set in app/clsFilterTypes.cpp).
    static double (*mspFnFogMedia)(FilterBase_cls* fog, int which);
    // A plain fog aimed at label: its colour into rgb and its distance; false for a
    // layered fog or another target (set in app/clsFilterTypes.cpp).
    static bool (*mspFnFogDistAndClr)(FilterBase_cls* fog, float* rgb, const wxString& label, double* distance);

    // The slot controller of the main window (set in app/clsFrameMainSeamsFilters.cpp).
    static DF3SeqCtrl_cls* (*mspFnSlotsOf)(FrameMain_cls* frame);
    // Offers the Filter menu over a window (set in app/clsFrameMainSeamsFilters.cpp).
    static void (*mspFnPopUpFilterMenu)(FrameMain_cls* frame, wxWindow* window);
    // Fills page 0 (box), 1 (play) or 2 (down size) of the control notebook (set in app/clsFrameMainSeamsFilters.cpp).
    static void (*mspFnBuildPage)(FrameMain_cls* frame, int page, wxBoxSizer* sizer, wxWindow* parent);
};
