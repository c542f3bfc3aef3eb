// What the preview settings need of the data slots, which sit above them:
// hooks the slots set when their files are linked in. An unset hook behaves
// as a missing slot controller does.
#pragma once

class DF3SeqCtrl_cls;

struct PreviewSeam_cls {
    // The total level mapping of x by a slot's filter chain, slot -1 for the
    // active slot (set in volume/clsDF3SeqCtrl.cpp).
    static double (*mspFnTotalLevelMapping)(DF3SeqCtrl_cls* slots, int slot, double x);
    // Drops the textures of all slots, as ReleaseAllDF3Seq(mode, keepCurrent)
    // (set in volume/clsDF3SeqCtrl.cpp).
    static void (*mspFnReleaseAllSlots)(DF3SeqCtrl_cls* slots, int mode, bool keepCurrent);
    // The current frame's level histogram as a plotted curve (set in
    // volume/clsDF3.cpp).
    static double (*mspFnLevelMapCurve)(double x, void* unused);
};
