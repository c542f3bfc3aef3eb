// The 3D views: the selection shared by all of them.
#pragma once

class Parameters_cls;

class MainGLCanvas_cls {
public:
    // Makes the item the one selected in all views. With an item, its first
    // three current values become both the running and the starting drag
    // position; with null the selection is cleared and the starting drag
    // position takes the running one.
    static void SelectItem(Parameters_cls* item);

    // The key-framed item selected in all views, null when none.
    static Parameters_cls* mspCSelectedItem;
    // Running item position and the position at the start of the drag.
    static double msSelectedItemPos[3];
    static double msSelectedItemPosOrg[3];
    // The rotation ring being dragged, 0 to 3; 4 while none is.
    static int msMoveMode;
};
