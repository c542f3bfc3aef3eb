/*
 * Builds what the main window needs before use, in two steps that share only the frame pointer.
 * The first makes the program-wide colour and file dialogs unless they exist already. The second
 * fills the menus through Shortcut_cls or AppendPlain, hangs the submenus into them, puts them on
 * a new menu bar and stores bar and menus in the frame for later updates. Commands are tied to
 * their handlers by numeric id alone, so an id changed here must change wherever it is bound or
 * looked up. Two static builders of FrameMain_cls make fresh menus for the bar and for pop-ups
 * alike.
 */
#include "app/clsFrameMainInitializer.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsShortcut.h"
#include "widgets/clswxColourDialogEX.h"
#include "widgets/clswxFileDialogEX.h"

// Both global pointers must be null for a pair to be made: if just one is set, neither is
// replaced. mbDone becomes true on either path, so only mbCreated tells whether this frame made
// the dialogs.
void FrameMainInitializer01_cls::Run()
{
    mpCFrame->SetBackgroundColour(wxColour("WHEAT"));
    // There is one pair for the whole program; a window made while another
    // owns them (in tests) uses theirs.
    if (GpCClrDialog == nullptr && GpCFileDialog == nullptr) {
        // The frame is the parent of both dialogs, so its window must already be constructed when
        // this step runs.
        GpCClrDialog = new wxColourDialogEX(mpCFrame, wxColour("BLACK"), true);
        GpCFileDialog = new wxFileDialogEX(mpCFrame);
        mbCreated = true;
    }
    mbDone = true;
}

namespace {

// A plain item whose label and help text are given (and translated).
void AppendPlain(wxMenu* menu, int id, const wxString& label, const wxString& help)
{
    menu->Append(id, label, help);
}

// Translates the two parts separately and joins them, so "PovRay Export" with "Snap" gives "PovRay
// Export (Snap)" when the catalogue has neither. A part without a translation stays as written.
wxString Pair(const char* first, const char* second)
{
    return wxString::Format("%s (%s)", wxGetTranslation(first), wxGetTranslation(second));
}

} // namespace

// The menu bar holds one copy of these two menus; the views and the view
// area pop up copies of their own (a menu of the bar cannot pop up).
wxMenu* FrameMain_cls::NewObjectFilterMenu()
{
    // The ids are the same in each copy of the menu, so one handler per id serves the bar and the
    // pop-ups. The caller must attach or delete the returned menu.
    auto* object = new wxMenu();
    // The text inside _() is also the key of the catalogue lookup: rewording it loses the
    // translation until the catalogue follows.
    AppendPlain(object, 6043, _("Volume"), _("Add Volume"));
    AppendPlain(object, 6035, _("Isosurface"), _("Add Isosurface"));
    AppendPlain(object, 6050, _("Cross-section"), _("Add Cross-section"));
    AppendPlain(object, 6064, _("Three-view"), _("Add Three-View"));
    AppendPlain(object, 6040, _("Fog"), _("Add Fog"));
    AppendPlain(object, 6054, _("Diff Object"), _("Add Diff Object"));
    // Comes after the appends because the call gets nothing but the menu and can reach only the
    // items already in it.
    EnableFilterMenuItems(object);
    return object;
}

// Ids 6055 to 6063 are the ones BindObjectEvents binds; each handler there passes its own kind to
// AddPovObject. For example, 6056 leads to kBox.
wxMenu* FrameMain_cls::NewPrimitiveMenu()
{
    auto* primitive = new wxMenu();
    // The primitives' help texts and both texts of Mesh and Plugin are
    // used as written.
    AppendPlain(primitive, 6055, _("Plane"), "Add Plane");
    AppendPlain(primitive, 6056, _("Box"), "Add Box");
    AppendPlain(primitive, 6057, _("Wired Box"), "Add Wired Box");
    AppendPlain(primitive, 6058, _("Sphere"), "Add Sphere");
    AppendPlain(primitive, 6059, _("Cylinder/Cone"), "Add Cylinder/Cone");
    AppendPlain(primitive, 6060, _("Arrow"), "Add Arrow");
    AppendPlain(primitive, 6061, _("Text"), "Add Text");
    AppendPlain(primitive, 6062, "Mesh", "Add Mesh");
    AppendPlain(primitive, 6063, "Plugin", "Add Plugin");
    return primitive;
}

void FrameMainInitializer02_cls::Run()
{
    // The frame and its mpCShortcut are used without a null test, so both must exist before this
    // step.
    FrameMain_cls& f = *mpCFrame;
    Shortcut_cls& sc = *f.mpCShortcut;
    const wxString none;

    auto* file = new wxMenu();
    // No label is given for items made through Shortcut_cls. RelabelShortcutItems later finds the
    // table's ids in the finished bar and rewrites a label whose key has changed.
    sc.SetMenuItem(file, 6000, "wxART_OPEN", none);
    sc.SetMenuItem(file, 6002, none, none);
    sc.SetMenuItem(file, 6003, none, none);
    file->AppendSeparator();
    sc.SetMenuItem(file, 6001, "wxART_VOLUME", none);
    sc.SetMenuItem(file, 6004, none, none);
    file->AppendSeparator();
    sc.SetMenuItem(file, 6005, "wxART_VOLUME", none);
    sc.SetMenuItem(file, 6006, none, none);
    file->AppendSeparator();
    auto* import = new wxMenu();
    sc.SetMenuItem(import, 6008, none, none);
    sc.SetMenuItem(import, 6009, none, none);
    // The parent menu takes ownership of a submenu appended to it, so these are not deleted
    // separately.
    file->Append(6007, _("Import"), import, _("Import"));
    // "export" is a reserved word in C++, hence the longer name beside "import".
    auto* exportMenu = new wxMenu();
    sc.SetMenuItem(exportMenu, 6011, none, none);
    sc.SetMenuItem(exportMenu, 6012, none, none);
    sc.SetMenuItem(exportMenu, 6013, none, none);
    exportMenu->AppendSeparator();
    sc.SetMenuItem(exportMenu, 6014, none, none);
    sc.SetMenuItem(exportMenu, 6015, none, none);
    file->Append(6010, _("Export"), exportMenu, _("Export"));
    file->AppendSeparator();
    sc.SetMenuItem(file, 6017, none, none);
    sc.SetMenuItem(file, 6018, "wxART_COPY_IMAGE", none);
    sc.SetMenuItem(file, 6019, "wxART_IMG_SEQ", none);
    file->AppendSeparator();
    sc.SetMenuItem(file, 6021, none, none);
    sc.SetMenuItem(file, 5006, "wxART_QUIT", none);

    auto* edit = new wxMenu();
    sc.SetMenuItem(edit, 6026, "wxART_UNDO", none);
    sc.SetMenuItem(edit, 6027, "wxART_REDO", none);
    edit->AppendSeparator();
    sc.SetMenuItem(edit, 6028, none, none);
    edit->AppendSeparator();
    sc.SetMenuItem(edit, 6029, none, none);
    sc.SetMenuItem(edit, 6030, none, none);
    edit->AppendSeparator();
    // Items stand in the order they are appended, not by id: 6032 comes above 6031.
    sc.SetMenuItem(edit, 6032, "wxART_PREFERENCE", none);
    sc.SetMenuItem(edit, 6031, "wxART_SCENE", none);
    edit->AppendSeparator();
    edit->AppendCheckItem(6034, wxString::Format("%s", _("Use time-remap")),
                          CatalogText("Use time-remap 2", "Shows the data frames by the time remap"));

    auto* filter = new wxMenu();
    wxMenu* object = FrameMain_cls::NewObjectFilterMenu();
    filter->Append(6036, _("Object Filter"), object, _("Object Filter"));
    // Kept in a local because the frame also stores this submenu, as mpCMenuPrimitive, once the
    // bar is built.
    wxMenu* primitive = FrameMain_cls::NewPrimitiveMenu();
    filter->Append(6039, _("Add Primitive"), primitive, _("Add Primitive"));
    auto* box = new wxMenu();
    AppendPlain(box, 6041, _("Box Copy"), _("Add Box Copy"));
    AppendPlain(box, 6042, _("Clipping"), _("Add Clipping"));
    AppendPlain(box, 6047, _("FixPosition"), _("FixPosition"));
    filter->Append(6037, _("Box Filter"), box, _("Box Filter"));
    auto* data = new wxMenu();
    AppendPlain(data, 6045, _("Level and Gamma"), _("Add Level and Gamma"));
    AppendPlain(data, 6044, _("Gauss Blur"), _("Add Gauss Blur"));
    AppendPlain(data, 6046, _("Inverse Diffuse"), _("Add Inverse Diffuse"));
    AppendPlain(data, 6048, _("Data Rotate"), _("Add Data Rotate"));
    AppendPlain(data, 6049, _("Density Curve"), _("Composite Density Curve"));
    filter->Append(6038, _("Data Filter"), data, _("Data Filter"));
    auto* velocity = new wxMenu();
    AppendPlain(velocity, 6066, _("Stream Line"), _("Stream Line"));
    AppendPlain(velocity, 6067, _("Velocity Field"), _("Velocity Field"));
    // The object submenu had the same call inside its builder; the box, data and analizer submenus
    // are not passed to it here.
    FrameMain_cls::EnableFilterMenuItems(velocity);
    filter->Append(6065, _("Velocity Field"), velocity, _("Velocity Field"));
    auto* analizer = new wxMenu();
    AppendPlain(analizer, 6052, _("CenterOfMass"), _("CenterOfMass"));
    AppendPlain(analizer, 6053, _("Morphological Filter"), _("Morphological Filter"));
    filter->Append(6051, _("Analizer"), analizer, _("Analizer"));
    sc.SetMenuItem(filter, 6068, none, none);

    auto* povray = new wxMenu();
    sc.SetMenuItem(povray, 6069, "wxART_POVRAY", none);
    sc.SetMenuItem(povray, 6070, none, none);
    povray->AppendSeparator();
    const wxString exportHelp = CatalogText("PovRay Export 2", "Writes the POV-Ray scene");
    const wxString renderHelp = CatalogText("Export and Render 2", "Writes the POV-Ray scene and renders it");
    AppendPlain(povray, 6071, Pair("PovRay Export", "Snap"), exportHelp);
    AppendPlain(povray, 6072, Pair("PovRay Export", "Animation"), exportHelp);
    povray->AppendSeparator();
    AppendPlain(povray, 6073, Pair("Export and Render", "Snap"), renderHelp);
    AppendPlain(povray, 6074, Pair("Export and Render", "Animation"), renderHelp);
    povray->AppendSeparator();
    AppendPlain(povray, FrameMain_cls::ID_MENU_STOP_RENDERS, _("Stop Renders"), _("Ends the renders still running"));

    auto* panel = new wxMenu();
    sc.SetMenuItem(panel, 6083, none, none);
    sc.SetMenuItem(panel, 6084, "wxART_SPLIT_V", none);
    sc.SetMenuItem(panel, 6085, "wxART_SPLIT_H", none);
    sc.SetMenuItem(panel, 6086, "wxART_SPLIT_4", none);
    sc.SetMenuItem(panel, 6087, "wxART_SPLIT_4", none);
    panel->AppendSeparator();
    sc.SetMenuItem(panel, 6088, none, none);

    auto* dialog = new wxMenu();
    sc.SetMenuItem(dialog, 6090, "wxART_GL", none);
    sc.SetMenuItem(dialog, 6091, "wxART_CAMERA", none);
    sc.SetMenuItem(dialog, 6092, "wxART_STEREOGRAM", none);
    sc.SetMenuItem(dialog, 6093, "wxART_TEXTURE", none);
    sc.SetMenuItem(dialog, 6094, "wxART_COLOR", none);
    sc.SetMenuItem(dialog, 6095, "wxART_LIGHT", none);
    dialog->AppendSeparator();
    sc.SetMenuItem(dialog, 6096, "wxART_TREE", none);
    sc.SetMenuItem(dialog, 6097, "wxART_HOTSPOT", none);

    auto* help = new wxMenu();
    sc.SetMenuItem(help, 5014, none, none);
    sc.SetMenuItem(help, 6098, none, none);
    // The mark is not set in this step; UpdateMenu later sets the tooltip mark from
    // mpCMain->mCToolTip.
    help->AppendCheckItem(6089, _("ToolTip"), wxString());

    // Without a time control the item keeps the unchecked state of a new check item. UpdateMenu
    // repeats this from the same flag through mpCMenuEdit.
    if (TimeCtrl_cls* time = f.GetTimeCtrl())
        edit->Check(6034, time->mCUseTimeRemap.mValue);

    f.mpCMenuBar = new wxMenuBar();
    // The letter after & is the mnemonic, so "File(&F)" opens with Alt+F. The bar owns the menus
    // from here on; the pointers stored below only refer to them and become invalid when the bar
    // is destroyed.
    f.mpCMenuBar->Append(file, _("File(&F)"));
    f.mpCMenuBar->Append(edit, _("Edit(&E)"));
    f.mpCMenuBar->Append(filter, _("Filter(&L)"));
    f.mpCMenuBar->Append(povray, _("Pov-Ray(&P)"));
    f.mpCMenuBar->Append(panel, _("Panel(&D)"));
    f.mpCMenuBar->Append(dialog, _("Dialog(&D)"));
    f.mpCMenuBar->Append(help, _("Help(&H)"));
    f.mpCMenuEdit = edit;
    f.mpCMenuFilter = filter;
    f.mpCMenuPovRay = povray;
    f.mpCMenuPanel = panel;
    f.mpCMenuDialog = dialog;
    f.mpCMenuHelp = help;
    f.mpCMenuPrimitive = primitive;

    // Runs last, when the bar and all the menu pointers of the frame are set and can be reached
    // from it.
    f.RegisterOwnItems();
    mbDone = true;
}
