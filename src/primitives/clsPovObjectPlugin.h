// The plug-in objects a scene primitive can stand for: today one family,
// the trees of the TomTree include library (birch, olive, palm, each in a
// low- and a high-quality shape). POV-Ray builds the tree from the include
// files found through the renderer's library path; the program writes the
// include lines and one object that uses the TREE they declare, and the
// views show a simplified tree: a box trunk under an ellipsoid crown.
#pragma once

#include <wx/string.h>

#include "primitives/clsPovObjectCommon.h"

class PovObjectPlugin_cls : public virtual PovObjectCommon_cls {
public:
    // The families of "PovObjectPluginType=".
    enum Family_enm : int { kTomTree = 0, kFamilyCount = 1 };
    // The trees of "PovObjectPluginTree=" and the qualities of
    // "PovObjectPluginQuality=".
    enum Tree_enm : int { kBirch = 0, kOlive = 1, kPalm = 2, kTreeCount = 3 };
    enum Quality_enm : int { kLowQuality = 0, kHighQuality = 1, kQualityCount = 2 };

    // The simplified object of the family in the current GL matrix (the
    // primitive's unit frame); another family draws nothing.
    static void DrawGLPlugin(int family, int tree);
    // Trunk z 0..0.8, crown by tree; any other tree draws the crown
    // unplaced.
    static void DrawGLPluginTomTree(int tree);

    // The include lines the family's object needs, written right before the
    // object's declaration; another family gives an empty text.
    static wxString GetPovStrPluginParameters(int family, int tree, int quality);
    static wxString GetPovStrPluginParametersTomTree(int tree, int quality);
    // The body of the object's declaration: a light group holding the
    // object, left open for the placement that follows; another family
    // gives an empty text.
    static wxString GetPovStrPluginObject(int family, int tree);
    static wxString GetPovStrPluginObjectTomTree(int tree);

    // The shape part of a tree's file names ("BIRCH", "OLIVE", "PALM");
    // empty for any other tree.
    static wxString GetTreeFileStem(int tree);
};
