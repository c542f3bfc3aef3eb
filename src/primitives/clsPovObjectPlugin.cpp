/*
 * Gives a scene primitive its tree, both as a rough shape in the GL views and as POV-Ray text. The
 * static functions hold no state and work from plain family, tree and quality numbers; the
 * primitive's methods read those choices from its data, bring tree and quality into range and pass
 * them on. For a scene, the include lines have to come before the object body, because the body
 * uses the TREE those files declare. The panel rows edit the same stored choices.
 */
#include "primitives/clsPovObjectPlugin.h"

#include <GL/gl.h>

#include <algorithm>

#include <wx/intl.h>

#include "base/clsMsgBox.h"
#include "primitives/clsPovObject.h"
#include "gldraw/clsGLOBJ.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

void PovObjectPlugin_cls::DrawGLPlugin(int family, int tree)
{
    if (family == kTomTree)
        DrawGLPluginTomTree(tree);
}

// Crown and trunk share one matrix push, so the crown is placed inside the trunk's already scaled
// frame. The matrix is restored at the end, but the material and GL_NORMALIZE stay as set here;
// DrawGlobal turns the latter off afterwards.
void PovObjectPlugin_cls::DrawGLPluginTomTree(int tree)
{
    // The crown is the views' shared sphere; a context of its own (a test's,
    // or one made anew) compiles it first.
    GLOBJ::InitializeSharedLists();
    glPushMatrix();
    const float bark[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, bark);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, bark);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, bark);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 90.0f);
    // The box of +-0.5 becomes 0.8 tall and is raised by 0.4, so it stands on z = 0 and ends at
    // 0.8.
    glTranslated(0.0, 0.0, 0.4);
    glScaled(0.06, 0.06, 0.8);
    DrawBox();

    // Material applies to what is drawn after it, so the trunk must be finished before these
    // colours are set. Zero specular leaves the crown without a highlight.
    const float ambient[4] = {0.1f, 0.2f, 0.05f, 1.0f};
    const float diffuse[4] = {0.1f, 0.6f, 0.05f, 1.0f};
    const float specular[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    // The uneven scaling changes the length of the normals, which would falsify the lighting.
    glEnable(GL_NORMALIZE);
    // In the trunk's frame: z 0.5 is the trunk's top.
    switch (tree) {
    // Offsets and factors multiply with the trunk's 0.06 and 0.8: for the birch the sphere's
    // origin lands at z = 0.4 + 0.8 x 0.4 = 0.72, and its net scale is 0.3, 0.3, 0.4.
    case kBirch:
        glTranslated(0.0, 0.0, 0.4);
        glScaled(5.0, 5.0, 0.5);
        break;
    case kOlive:
        glTranslated(0.0, 0.0, 0.4);
        glScaled(7.0, 7.0, 0.5);
        break;
    case kPalm:
        glTranslated(0.0, 0.0, 0.6);
        glScaled(6.0, 6.0, 0.4);
        break;
    default:
        break;
    }
    glCallList(displayListSphere);
    glPopMatrix();
}

// These are parts of file names, not labels, so they must not be translated.
wxString PovObjectPlugin_cls::GetTreeFileStem(int tree)
{
    switch (tree) {
    case kBirch:
        return "BIRCH";
    case kOlive:
        return "OLIVE";
    case kPalm:
        return "PALM";
    default:
        return wxString();
    }
}

wxString PovObjectPlugin_cls::GetPovStrPluginParameters(int family, int tree, int quality)
{
    return family == kTomTree ? GetPovStrPluginParametersTomTree(tree, quality) : wxString();
}

// A low-quality birch includes "TomTree/BIRCH_LQ.inc", then TOMTREE.inc, which builds the tree
// from it. An unknown tree would give an empty stem, so callers pass a value already clamped.
wxString PovObjectPlugin_cls::GetPovStrPluginParametersTomTree(int tree, int quality)
{
    wxString name = GetTreeFileStem(tree);
    if (quality == kLowQuality)
        name += "_LQ";
    return "#include \"TomTree/" + name + ".inc\"\n#include \"TomTree/TOMTREE.inc\"\n";
}

wxString PovObjectPlugin_cls::GetPovStrPluginObject(int family, int tree)
{
    return family == kTomTree ? GetPovStrPluginObjectTomTree(tree) : wxString();
}

// The tree number is not needed: whichever tree file was included decides what TREE is.
wxString PovObjectPlugin_cls::GetPovStrPluginObjectTomTree(int)
{
    // The group stays open: the primitive's placement and its closing brace
    // follow, so the tree's own light moves with it.
    return "\nlight_group {\n"
           "light_source { <0, 0, 10> color rgb <1.5, 1.5, 1.5> shadowless }\n"
           "\tobject { TREE rotate <90, 0, 0> scale 1.5 double_illuminate }\n";
}

// ---------------------------------------------------------------------------
// the scene primitive of the kind "PlugIn"

int PovObject_cls::GetPluginFamily()
{
    // One family exists; a project may hold any number here.
    return kTomTree;
}

// A stored number past the end falls back to the last tree: 7 becomes 2, the palm.
int PovObject_cls::GetPluginTree()
{
    return static_cast<int>(std::min<unsigned int>(GetPCData()->mCPluginTree.mValue, kTreeCount - 1));
}

int PovObject_cls::GetPluginQuality()
{
    return static_cast<int>(std::min<unsigned int>(GetPCData()->mCPluginQuality.mValue, kQualityCount - 1));
}

// Expects the pose, clip planes and lighting that DrawGlobal has already set.
void PovObject_cls::DrawPlugin()
{
    DrawGLPlugin(GetPluginFamily(), GetPluginTree());
}

wxString PovObject_cls::GetPovStrPluginInclude()
{
    return GetPovStrPluginParameters(GetPluginFamily(), GetPluginTree(), GetPluginQuality());
}

wxString PovObject_cls::GetPovStrPluginBody()
{
    return GetPovStrPluginObject(GetPluginFamily(), GetPluginTree());
}

void PovObject_cls::ShowPluginHelp()
{
    wxWindow* parent = mpCFilterGUI != nullptr ? mpCFilterGUI->mpCMNumPanel : nullptr;
    // A translation catalogue gives the description in the user's language.
    const wxString text = CatalogText(
        "Description of TOMTREE.inc",
        "The \"PlugIn\" object is a tree: choose its kind (\"Birch\", \"Olive\" or \"Palm\") and "
        "\"Low Quality\" or \"High Quality\". It stands along the object's z axis from its "
        "origin; the object's position, size and rotation place it, and it brings a light of its "
        "own. The views show it as a box trunk with an ellipsoid crown.\n\n"
        "The scene includes the tree's file (\"TomTree/BIRCH.inc\", or \"TomTree/BIRCH_LQ.inc\" "
        "for low quality, and so on) and then \"TomTree/TOMTREE.inc\", which builds it. They come "
        "with the program in its \"povray\" folder, which the renderer is given as its library "
        "path; a scene exported to be rendered elsewhere needs that folder beside it.");
    MsgBox(parent, text, wxString(_("Plugin description")));
}

// Labels are stored at their enum values, so a choice's position is the number kept in the data.
// Returns the first row's index; the other two results are optional and skipped when null.
int PovObject_cls::AddPluginPanelRows(MultiNumericalInputsPanel_cls* form, int* treeRow, int* helpButton)
{
    PovObjectData_cls& data = *GetPCData();
    static wxString families[kFamilyCount];
    families[kTomTree] = wxT("TOMTREE.inc");
    static wxString trees[kTreeCount];
    trees[kBirch] = wxT("Birch");
    trees[kOlive] = wxT("Olive");
    trees[kPalm] = wxT("Palm");
    static wxString qualities[kQualityCount];
    qualities[kLowQuality] = wxT("Low Quality");
    qualities[kHighQuality] = wxT("High Quality");
    const int first = form->CombinePointerSizer(2, wxString());
    form->CombinePointer(6, &data.mCPluginType.mValue, wxString(), true, kFamilyCount, families, 0, 0);
    const int help = form->CombinePointerButton(6509, _("Plugin Help"));
    const int second = form->CombinePointerSizer(2, wxString());
    form->CombinePointer(6, &data.mCPluginTree.mValue, wxString(), true, kTreeCount, trees, 0, 0);
    form->CombinePointer(6, &data.mCPluginQuality.mValue, wxString(), true, kQualityCount, qualities, 0, 0);
    if (treeRow != nullptr)
        *treeRow = second;
    if (helpButton != nullptr)
        *helpButton = help;
    return first;
}

