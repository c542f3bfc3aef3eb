/*
 * Builds the render configuration dialog and ties its widgets to the settings kept in PovRay_cls,
 * which outlive it. The constructor lets each settings section make its own form and sets these
 * forms as pages into two notebooks. Edits in the path, name and counter fields reach the owner
 * through Assign(), whether Return, Tab, a lost focus or an output button starts it. The output
 * buttons share OutputCommand(), which needs a fixed order: take the edits over, check them,
 * refresh the pages, then post the menu command. Pointers from the owner back to the dialog and
 * its widgets are cut in the destructor.
 */
#include "povray/clsPovRayGUI.h"

#include <algorithm>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "animation/clsCameraPathCtrl.h"
#include "base/clsModalSeam.h"
#include "base/clsMsgBox.h"
#include "objects/clsPovVolume.h"
#include "povray/clsPovRay.h"
#include "animation/clsStereoGram.h"
#include "widgets/clsAtoWXSTextCtrl.h"
#include "widgets/clsAtoiSpinCtrl.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetEX.h"
#include "widgets/clswxColourDialogEX.h"
#include "widgets/clswxFileDialogEX.h"

// The dialog constructed last, or null. The constructor sets it and the destructor clears it only
// if it still points to the object being destroyed.
PovRayGUI_cls* PovRayGUI_cls::mspCThis = nullptr;

// Button events climb from a notebook page to the dialog, so the BG page's buttons can be handled
// here by their PovBG_cls ids. The constructor makes no button for ID_APPLY: that event is the one
// the text fields are told to send on Tab.
wxBEGIN_EVENT_TABLE(PovRayGUI_cls, wxDialogEXKey)
    EVT_BUTTON(ID_PATH_POVRAY, PovRayGUI_cls::OnButtonPathPovray)
    EVT_BUTTON(ID_WORKING_DIR, PovRayGUI_cls::OnButtonWorkingDir)
    EVT_BUTTON(ID_EXPORT_SNAP, PovRayGUI_cls::OnButtonExportSnap)
    EVT_BUTTON(ID_EXPORT_ANIM, PovRayGUI_cls::OnButtonExportAnim)
    EVT_BUTTON(ID_RENDER_SNAP, PovRayGUI_cls::OnButtonRenderSnap)
    EVT_BUTTON(ID_RENDER_ANIM, PovRayGUI_cls::OnButtonRenderAnim)
    EVT_BUTTON(ID_APPLY, PovRayGUI_cls::OnButtonApply)
    EVT_BUTTON(ID_DEFAULT, PovRayGUI_cls::OnButtonDefault)
    EVT_BUTTON(ID_ADVANCED, PovRayGUI_cls::OnButtonAdvanced)
    EVT_BUTTON(ID_CLOSE, PovRayGUI_cls::OnButtonClose)
    EVT_BUTTON(PovBG_cls::kIdBGColor0, PovRayGUI_cls::OnButtonBGColor0)
    EVT_BUTTON(PovBG_cls::kIdBGColor1, PovRayGUI_cls::OnButtonBGColor1)
    EVT_BUTTON(PovBG_cls::kIdNebulaColor1, PovRayGUI_cls::OnButtonBGNColor1)
    EVT_BUTTON(PovBG_cls::kIdNebulaColor2, PovRayGUI_cls::OnButtonBGNColor2)
    EVT_BUTTON(PovBG_cls::kIdNebulaColor3, PovRayGUI_cls::OnButtonBGNColor3)
    EVT_BUTTON(PovBG_cls::kIdPluginHelp, PovRayGUI_cls::OnButtonPluginHelp)
wxEND_EVENT_TABLE()

namespace {

// An empty panel has no content to give it a size, so the minimum size is what keeps the square
// visible once a sizer lays it out.
wxPanel* MakeOkSquare(wxWindow* parent)
{
    auto* square = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(10, 10), wxBORDER_SUNKEN);
    square->SetMinSize(wxSize(10, 10));
    return square;
}

// A null square is passed over, so a check may run whether or not the squares exist. The tooltip
// gives the state in words for those who cannot tell the two colours apart.
void ColourOkSquare(wxPanel* square, bool ok)
{
    if (square == nullptr)
        return;
    square->SetBackgroundColour(ok ? *wxGREEN : *wxRED);
    square->SetToolTip(ok ? _("green is valid.") : _("red if not valid."));
}

} // namespace

// The owner must be given, as its settings are read at once, and it must outlive the dialog, as
// the destructor writes to it. Widgets come first, then the sizers that arrange them, and last the
// steps that measure the finished layout.
PovRayGUI_cls::PovRayGUI_cls(PovRay_cls* owner, wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxDialogEXKey(parent, -1, _("Pov-Ray Rendering Configure"), pos, size, "wxART_POVRAY",
                    wxDEFAULT_DIALOG_STYLE, "dialogBox"),
      mpCPovRay(owner)
{
    mspCThis = this;
    Bind(wxEVT_SIZE, &wxDialogEXKey::OnSize, this);
    SetCloseButtonID(ID_CLOSE);
    SetScreenRectPos(&owner->mCRect);

    const wxSize pathSize(110, -1);
    const wxSize patternSize(125, -1);
    // The stored value is passed back in as the item's text, so a dialog opened again starts from
    // the settings as they stand.
    owner->mCPovRayPath.SetItem(this, _("Pov-Ray Path="), "POVRAY_PATH=", owner->mCPovRayPath.mStrValue, pathSize,
                                0, wxID_ANY);
    owner->mCWorkingDir.SetItem(this, _("Work Dir="), "WORKING_DIR=", owner->mCWorkingDir.mStrValue, pathSize, 0,
                                wxID_ANY);
    owner->mCSnapFile.SetItem(this, _("Snap File="), "POV_SNAP_FILE=", owner->mCSnapFile.mStrValue, patternSize, 0,
                              wxID_ANY);
    owner->mCAnimFile.SetItem(this, _("Anim File="), "POV_ANIM_FILE=", owner->mCAnimFile.mStrValue, patternSize, 0,
                              wxID_ANY);

    // Return or Tab in a path or file-name field takes the typed text over;
    // the dialog stays open, and Close keeps what was taken.
    for (ConfItemSTRWXGUI_cls* item :
         {&owner->mCPovRayPath, &owner->mCWorkingDir, &owner->mCSnapFile, &owner->mCAnimFile}) {
        if (item->mpText == nullptr)
            continue;
        // Tab sends a button event with ID_APPLY to this dialog, and the event table leads it to
        // OnButtonApply(). Return takes the other way, through OnPathEnter(); both end in
        // Assign().
        item->mpText->SetEventOnTab(this, wxEVT_BUTTON, ID_APPLY);
        item->mpText->Bind(wxEVT_TEXT_ENTER, &PovRayGUI_cls::OnPathEnter, this);
    }
    // Key events do not climb from a child to its parent in wxWidgets. This binding therefore
    // serves key events sent to the dialog itself, and the handler tells the sending field by the
    // event's id.
    Bind(wxEVT_CHAR, &PovRayGUI_cls::OnFieldTextTaken, this);

    auto* rowPovray = new wxBoxSizer(wxHORIZONTAL);
    mpCPanelPovrayOK = MakeOkSquare(this);
    rowPovray->AddSpacer(5);
    rowPovray->Add(mpCPanelPovrayOK, 0, wxALIGN_CENTER_VERTICAL);
    rowPovray->AddSpacer(5);
    owner->mCPovRayPath.AddToSizer(rowPovray, pathSize);
    rowPovray->Add(new wxButtonEX(this, ID_PATH_POVRAY, "...", wxDefaultPosition, wxDefaultSize), 0,
                   wxALIGN_CENTER_VERTICAL);

    auto* rowWorkDir = new wxBoxSizer(wxHORIZONTAL);
    mpCPanelWorkDirOK = MakeOkSquare(this);
    mpCPanelWorkDirOK->SetToolTip(_("red if not valid."));
    rowWorkDir->AddSpacer(5);
    rowWorkDir->Add(mpCPanelWorkDirOK, 0, wxALIGN_CENTER_VERTICAL);
    rowWorkDir->AddSpacer(5);
    owner->mCWorkingDir.AddToSizer(rowWorkDir, pathSize);
    rowWorkDir->Add(new wxButtonEX(this, ID_WORKING_DIR, "...", wxDefaultPosition, wxDefaultSize), 0,
                    wxALIGN_CENTER_VERTICAL);

    auto* rowSnap = new wxBoxSizer(wxHORIZONTAL);
    rowSnap->AddSpacer(8);
    owner->mCSnapFile.AddToSizer(rowSnap, patternSize);
    // The theme's own width: GTK3 draws a spin box no narrower than its
    // entry and two buttons, and one given less at the dialog's first show
    // is cut and complained about.
    auto* counter = new AtoiSpinCtrl_cls(this, wxID_ANY, owner->mSnapCounter, wxDefaultPosition, wxDefaultSize);
    counter->SetRange(0, 99999999);
    // Set again after the range: the default range of a wxWidgets spin control ends at 100, and a
    // stored counter such as 250 would not fit into it.
    counter->SetValueInt(owner->mSnapCounter);
    // The owner keeps this link so that Assign() can read the counter. It is valid only while the
    // dialog lives, and the destructor sets it back to null.
    owner->mpCSnapCounterCtrl = counter;
    rowSnap->Add(counter, 0, wxALIGN_CENTER_VERTICAL);

    auto* rowAnim = new wxBoxSizer(wxHORIZONTAL);
    rowAnim->AddSpacer(8);
    owner->mCAnimFile.AddToSizer(rowAnim, patternSize);

    SetMNumAdvanced();

    // The program-wide defaults of the volume and isosurface objects,
    // radiosity and photons.
    mpCNotebookUpper = new wxNotebook(this, ID_NOTE_UPPER);
    // The address is handed over, not the text, so a working folder chosen later can be seen
    // through it. The string belongs to the owner and therefore outlasts the pages.
    const wxString* workingDir = &owner->mCWorkingDir.mStrValue;
    // Each call creates the section's form with the notebook as its parent. They must run before
    // AddPages(), which reads the panel pointers.
    owner->mCPanelVolume.SetMNumVolume(mpCNotebookUpper);
    owner->mCPanelIsosurf.SetMNumIsosurf(mpCNotebookUpper);
    owner->mCRadiosity.SetMNumRadiosity(mpCNotebookUpper, workingDir);
    owner->mCPhotons.SetMNumPhotons(mpCNotebookUpper, workingDir);
    AddPages(mpCNotebookUpper, {{&owner->mCPanelVolume, _("Volume")},
                                {&owner->mCPanelIsosurf, _("Isosurface")},
                                {&owner->mCRadiosity, _("Radiosity")},
                                {&owner->mCPhotons, _("Photons")}});

    // The pages whose sections exist; the book keeps its page order.
    mpCNotebookLower = new wxNotebook(this, ID_NOTE_LOWER);
    // The order of these calls is not the order of the tabs, which follows from the AddPage()
    // calls below. Those calls take the panels without a null test, so all four sections must have
    // made theirs by then.
    owner->mCBG.SetMNumBG(mpCNotebookLower);
    owner->mCFocalBlur.SetMNumFocalBlur(mpCNotebookLower);
    owner->mCFormat.SetMNumFormat(mpCNotebookLower);
    owner->mCPovRender.SetMNumRender(mpCNotebookLower);
    mpCNotebookLower->AddPage(owner->mCFormat.mpCMNumPanel, _("Format"));
    mpCNotebookLower->AddPage(owner->mCPovRender.mpCMNumPanel, _("Render Type"));
    mpCNotebookLower->AddPage(owner->mCBG.mpCMNumPanel, _("BG"));
    mpCNotebookLower->AddPage(owner->mCFocalBlur.mpCMNumPanel, _("Focal Blur"));

    auto* rowOutput = new wxBoxSizer(wxHORIZONTAL);
    rowOutput->Add(new wxButtonEX(this, ID_EXPORT_SNAP, "ExportSnap"), 0, wxALL, 2);
    mpCButtonExportAnim = new wxButtonEX(this, ID_EXPORT_ANIM, "ExportAnim");
    rowOutput->Add(mpCButtonExportAnim, 0, wxALL, 2);
    rowOutput->Add(new wxButtonEX(this, ID_RENDER_SNAP, "RenderSnap"), 0, wxALL, 2);
    mpCButtonRenderAnim = new wxButtonEX(this, ID_RENDER_ANIM, "RenderAnim");
    rowOutput->Add(mpCButtonRenderAnim, 0, wxALL, 2);

    auto* rowAdvanced = new wxBoxSizer(wxHORIZONTAL);
    rowAdvanced->Add(new wxButtonEX(this, ID_ADVANCED, _("Advanced")), 0, wxALL, 2);

    auto* rowClose = new wxBoxSizer(wxHORIZONTAL);
    // The stretching space takes the free width and so pushes the two buttons to the right edge.
    rowClose->AddStretchSpacer(1);
    rowClose->Add(new wxButtonEX(this, ID_DEFAULT, _("Set to Defalt")), 0, wxALL, 2);
    auto* close = new wxButtonEX(this, ID_CLOSE, "Close");
    rowClose->Add(close, 0, wxALL, 2);

    auto* main = new wxBoxSizer(wxVERTICAL);
    for (wxBoxSizer* row : {rowPovray, rowWorkDir, rowSnap, rowAnim})
        main->Add(row, 0, wxEXPAND | wxTOP, 2);
    main->Add(mpCNotebookUpper, 0, wxEXPAND | wxTOP, 4);
    main->Add(mpCNotebookLower, 0, wxEXPAND | wxTOP, 4);
    main->Add(rowOutput, 0, wxEXPAND);
    main->Add(rowAdvanced, 0, wxEXPAND);
    main->Add(rowClose, 0, wxEXPAND);
    main->AddSpacer(main->GetMinSize().GetWidth() > 0 ? 2 : 0);
    SetSizer(main);
    Fit();

    // Done after Fit(), since only then does the client width match the rows above. It serves as a
    // lower limit: a client width of 520 makes every page at least 512 wide.
    EqualizePageWidths(GetClientSize().GetWidth() - 8);

    // With the focus on Close, keys typed right after opening do not land in a path field.
    close->SetFocus();
    // Called for the colours of the two squares. The mode changes only the result, which is not
    // used here.
    CheckFileExistence(1);
    // The notebooks get their final width and height first, so that the dialog is then sized
    // around them.
    RecalcSize();
    ResizeDialog();
}

// Ends a running modal loop, then removes the links others hold to this dialog. The settings
// themselves stay with the owner.
PovRayGUI_cls::~PovRayGUI_cls()
{
    if (IsModal())
        EndModal(wxID_CANCEL);
    // A second dialog may have put itself here in the meantime; its pointer must not be lost when
    // the older one goes.
    if (mspCThis == this)
        mspCThis = nullptr;
    if (PovOptions_cls::mspCDialogLink == this)
        PovOptions_cls::mspCDialogLink = nullptr;
    if (mpCPovRay != nullptr) {
        // The settings outlive their widgets.
        mpCPovRay->mCWorkingDir.ReleaseWX();
        mpCPovRay->mCPovRayPath.ReleaseWX();
        mpCPovRay->mCSnapFile.ReleaseWX();
        mpCPovRay->mCAnimFile.ReleaseWX();
        // Assign() and OnFieldTextTaken() test this pointer before they use the counter; left set,
        // it would lead to a destroyed widget.
        mpCPovRay->mpCSnapCounterCtrl = nullptr;
        // Only a link to this very dialog is cut. If the owner already holds another one, that one
        // stays registered.
        if (mpCPovRay->mpCPovRayGUI == this) {
            mpCPovRay->mpCPovRayGUI = nullptr;
            mpCPovRay->SetPDialog(nullptr);
        }
    }
}

// Builds the form of the advanced settings. Its rows are given the addresses of the owner's
// values, so no second copy of the settings is kept in this class. The row numbers returned on the
// way are collected, because the tooltips at the end are assigned by them.
void PovRayGUI_cls::SetMNumAdvanced()
{
    PovRay_cls& pov = *mpCPovRay;
    PovFormat_cls& format = pov.mCFormat;
    MultiNumericalInputs_cls* form = InitializeMNumDLG(&mpCMNumAdvanced, this, _("Advanced PovRay setting"), 2);
    form->mLabelWidth = 140;
    // The texts live in members because the form is given pointers to these arrays; local arrays
    // would be gone when this method returns.
    mAStrBounding[0] = "default";
    mAStrBounding[1] = "Binary Partitioning";
    mAStrBuffer[0] = "32 MB";
    mAStrBuffer[1] = "128 MB";
    mAStrBuffer[2] = "512 MB";
    mAStrBuffer[3] = "Never swap to HDD";
    mAStrRemove[0] = _("not remove .pov file");
    mAStrRemove[1] = _("remove .pov file");
    mAStrTweaks[0] = "hide";
    mAStrTweaks[1] = "show";
    // The lists write their unsigned settings as int.
    auto asInt = [](ConfItemUINT_cls& item) { return reinterpret_cast<int*>(&item.mValue); };
    // One labelled row for two values: the two calls that follow carry empty labels and fill it in
    // the order named, display first and file second.
    mIdxAdvGamma = form->CombinePointerSizer(2, _("Gamma(Disp,File)"));
    form->CombinePointer(2, &pov.mCDisplayGamma.mValue, wxString());
    form->CombinePointer(2, &pov.mCFileGamma.mValue, wxString());
    mIdxAdvThread = form->CombinePointerSizer(2, "Thread,blocksize");
    form->CombinePointer(11, asInt(pov.mCWorkThread), wxString());
    // The limit applies to the entry added just before. The lower end matters too: the setting is
    // unsigned but written through an int pointer, so -1 would read back as 4294967295.
    form->SetRange(0, 16);
    form->CombinePointer(1, asInt(pov.mCRenderBlockSize), wxString());
    // The renderer's least block size, as a project's is refused below it.
    form->SetRange(4, PovFormat_cls::kSizeMax);
    mIdxAdvBounding = form->CombinePointerList(asInt(pov.mCBoundingMethod), 2, mAStrBounding, "Bounding Method");
    mIdxAdvBuffer = form->CombinePointerList(asInt(pov.mCBufferSize), 4, mAStrBuffer, "Max Image Buffer");
    mIdxAdvSSS = form->CombinePointerSizer(2, "SSS Quality");
    form->CombinePointer(1, &pov.mCSSSQuality1.mValue, wxString());
    form->CombinePointer(1, &pov.mCSSSQuality2.mValue, wxString());
    form->CombinePointer(19, nullptr, wxString());
    const int trace = form->CombinePointer(11, &pov.mCMaxTraceLevel.mValue, "max_trace_level");
    form->SetRange(2, 128);
    const int threshold = form->CombinePointerSizer(2, _("AA Threshold"));
    // Both entries of this row are given the address of the same threshold, so one value is
    // offered in two kinds of control. The range set next belongs to the first of them.
    form->CombinePointer(8, &format.mCAntiAliasThreshold.mValue, wxString());
    form->SetRange(0, 59, -1, 100);
    form->CombinePointer(2, &format.mCAntiAliasThreshold.mValue, wxString());
    const int depth = form->CombinePointer(11, &format.mCAntiAliasDepth.mValue, _("AA Depth"));
    form->SetRange(2, 5);
    mIdxAdvJitter = form->CombinePointer(2, &format.mCJitterAmount.mValue, _("Jitter Amount"));
    form->CombinePointerList(asInt(pov.mCRemoveFile), 2, mAStrRemove, _("When finished"));
    form->CombinePointerList(asInt(pov.mCShowTweaks), 2, mAStrTweaks, _("Tweaks"));
    form->mPaddingWidth = 340;
    form->FinishSettingDLG(false, false, true);
    const wxString gammaTip = CatalogText(
        "Tip for Gamma(Disp,File)", "The gamma of the display and of the picture file (Display_Gamma, File_Gamma)");
    const wxString thresholdTip =
        CatalogText("AA Threshold Tip", "Anti-aliasing threshold: a pixel that differs from its neighbours by more "
                                        "is sampled again; lower is smoother and slower");
    const wxString depthTip = CatalogText(
        "AA Depth Tip", "Anti-aliasing depth: how many times a pixel may be divided to be sampled again (2 to 5)");
    // Placed after the last row and after the form is finished, as the list refers to rows by the
    // numbers gathered above.
    PovOptions_cls::SetItemTips(form, {{mIdxAdvGamma, gammaTip},
                                      {mIdxAdvThread, _("thread number and render block size.")},
                                      {mIdxAdvBounding, _("Argorithms for partition")},
                                      {mIdxAdvBuffer, _("Max image buffer stored in memory.")},
                                      {trace, _("max_trace_level")},
                                      {threshold, thresholdTip},
                                      {depth, depthTip}});
}

void PovRayGUI_cls::AddPages(wxNotebook* book, std::initializer_list<Page_cls> pages)
{
    // A section without a form gets no tab, and the later pages move up. With no Isosurface form,
    // Radiosity is page 1 instead of 2, so code must not count on fixed page numbers.
    for (const Page_cls& page : pages) {
        if (page.section->mpCMNumPanel != nullptr)
            book->AddPage(page.section->mpCMNumPanel, page.label);
    }
}

void PovRayGUI_cls::EqualizePageWidths(int width)
{
    // Two passes are needed, since an early section cannot know the width of a later one. The
    // first carries the largest width along, the second gives it to all: from 0, with sections
    // that need 300, 340 and 320, each ends up with 340.
    for (PovOptions_cls* section : mpCPovRay->GetSections())
        width = section->GetPaddingWidth(width);
    for (PovOptions_cls* section : mpCPovRay->GetSections())
        section->SetPaddingWidth(width);
}

// Widths are settled before the notebooks are fitted in height. The 0 sets no lower limit of its
// own, so the widest section decides.
void PovRayGUI_cls::RecalcSize()
{
    // A row that came may be wider than the pages were.
    EqualizePageWidths(0);
    FitNotebookToTallestPage(mpCNotebookUpper);
    FitNotebookToTallestPage(mpCNotebookLower);
}

// ---- paths ----

bool PovRayGUI_cls::CheckFileExistence(int mode)
{
    // Both squares are coloured in either mode. With mode 0 and an existing folder the result is
    // true even if the renderer's square is red.
    bool result = true;
    const bool renderer = !PovRay_cls::FindExecutable(mpCPovRay->mCPovRayPath.mStrValue).empty();
    ColourOkSquare(mpCPanelPovrayOK, renderer);
    if (!renderer && mode == 1)
        result = false;
    const bool dir = wxFileName::DirExists(mpCPovRay->mCWorkingDir.mStrValue + "/");
    ColourOkSquare(mpCPanelWorkDirOK, dir);
    if (!dir)
        result = false;
    // A new background colour shows only when the panel is painted again, so a repaint is asked
    // for.
    for (wxPanel* square : {mpCPanelPovrayOK, mpCPanelWorkDirOK})
        if (square != nullptr)
            square->Refresh(true);
    return result;
}

// The common end of both choosers and of Assign(). It runs after a cancelled chooser too: the
// values are then unchanged, but the disk is looked at afresh.
void PovRayGUI_cls::AfterPathChoice()
{
    CheckFileExistence(1);
    mpCPovRay->mCWorkingDir.SetLabels();
    mpCPovRay->mCPovRayPath.SetLabels();
}

void PovRayGUI_cls::OnButtonPathPovray(wxCommandEvent&)
{
    if (GpCFileDialog != nullptr) {
        // The file dialog is shared with other parts of the program, so message, start folder,
        // filter and style are all set anew before it is shown.
        GpCFileDialog->SetMessage(_("Choose povray execution file"));
        // Only the folder part of the stored path is used: "/usr/bin/povray" opens in "/usr/bin",
        // while a bare "povray" gives an empty start folder.
        GpCFileDialog->SetInitPath(wxFileName(mpCPovRay->mCPovRayPath.mStrValue).GetPath(), wxString());
        GpCFileDialog->SetWildcard("povray files (povray)|*povray*");
        GpCFileDialog->SetStyle(wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (GpCFileDialog->ShowModal() == wxID_OK)
            mpCPovRay->mCPovRayPath.mStrValue = GpCFileDialog->GetPath();
    }
    AfterPathChoice();
}

void PovRayGUI_cls::OnButtonWorkingDir(wxCommandEvent&)
{
    wxDirDialog chooser(this, "Choose Working Directory", mpCPovRay->mCWorkingDir.mStrValue);
    // An answer that names no folder keeps the working folder.
    if (ModalSeam_cls::ShowModal(chooser) == wxID_OK && !chooser.GetPath().empty())
        mpCPovRay->mCWorkingDir.mStrValue = chooser.GetPath();
    AfterPathChoice();
}

// ---- taking edits over ----

void PovRayGUI_cls::Assign()
{
    PovRay_cls& pov = *mpCPovRay;
    // The whole Volume page first: the sample range check reads it.
    if (pov.mCPanelVolume.mpCMNumPanel != nullptr)
        pov.mCPanelVolume.mpCMNumPanel->AssignBase(MultiNumericalInputsBase_cls::kAll);
    // OnAssign() has the signature of an event handler. It is called directly here, with an empty
    // event to fill the parameter.
    wxCommandEvent none;
    for (ConfItemSTRWXGUI_cls* item : {&pov.mCPovRayPath, &pov.mCWorkingDir, &pov.mCSnapFile, &pov.mCAnimFile})
        item->OnAssign(none);
    if (pov.mpCSnapCounterCtrl != nullptr) {
        // Digits just typed may not have become the control's value yet. Without this step
        // GetValue() could return the number from before the edit.
        pov.mpCSnapCounterCtrl->UpdateValueFromText(false);
        pov.mSnapCounter = pov.mpCSnapCounterCtrl->GetValue();
    }
    // Checked only after every field has been read; an earlier check would see the old names.
    pov.CheckIllegalFileName();
    AfterPathChoice();
}

void PovRayGUI_cls::OnButtonApply(wxCommandEvent&)
{
    Assign();
}

void PovRayGUI_cls::OnFieldTextTaken(wxKeyEvent& event)
{
    PovRay_cls& pov = *mpCPovRay;
    // The counter and the four text fields are known by their window ids. A widget that does not
    // exist is passed over rather than compared.
    bool field = pov.mpCSnapCounterCtrl != nullptr && event.GetId() == pov.mpCSnapCounterCtrl->GetId();
    for (ConfItemSTRWXGUI_cls* item : {&pov.mCPovRayPath, &pov.mCWorkingDir, &pov.mCSnapFile, &pov.mCAnimFile})
        field = field || (item->mpText != nullptr && event.GetId() == item->mpText->GetId());
    // Other keys, and Return from any other widget, are skipped, which lets their usual handling
    // go on. Only a Return that carries a field's id ends here.
    if (event.GetKeyCode() != WXK_RETURN || !field) {
        event.Skip();
        return;
    }
    Assign();
}

void PovRayGUI_cls::OnPathEnter(wxCommandEvent&)
{
    // Not skipped: the toolkit would press the dialog's default button.
    Assign();
}

bool PovRayGUI_cls::CheckConsistency(int mode)
{
    wxString message;
    ConfItemINT_cls& sampleMin = PovVolume_cls::msCSampleMin;
    const ConfItemINT_cls& sampleMax = PovVolume_cls::msCSampleMax;
    // A minimum of 20 with a maximum of 10 becomes 10. The correction is made before the question
    // is put, so it stays even if the user answers no.
    if (sampleMax.mValue < sampleMin.mValue) {
        sampleMin.mValue = sampleMax.mValue;
        message += wxString("!! Detect SampleMin > SampleMax") + "\n";
        message += wxString::Format("Setting SampleMin to %d.", sampleMax.mValue) + "\n";
    }
    // A working folder nobody has made yet is made now, as the output
    // would make it; one that cannot be made is named with the reason.
    wxString folder;
    if (!wxFileName::DirExists(mpCPovRay->GetWorkingDir() + "/") && !mpCPovRay->MakeWorkingDir(&folder))
        folder = "Work Dir=" + mpCPovRay->GetWorkingDir() + ": " + folder + "\n";
    // Runs after the attempt to make the folder, so one just made counts as present. The reason
    // for a failure is added only when this check fails; otherwise it would go unmentioned.
    if (!CheckFileExistence(mode))
        message += _("!! File path discrepancy. Please Check.") + "\n" + folder;
    if (!mpCPovRay->mCRadiosity.IsRadiosityFormatOK())
        message += _("!! Radiosity temporary file is not accessible.") + "\n";
    // Nothing collected means no question, and the output goes on at once. Otherwise all findings
    // appear together in a single box.
    if (message.empty())
        return true;
    // A corrected minimum shows on the page.
    mpCPovRay->mCPanelVolume.UpdateValues();
    message += _("Above warnings detected. Continue?") + "\n";
    return MsgBoxYesno(this, L"Warning", message.wc_str());
}

// ---- output buttons ----

void PovRayGUI_cls::OutputCommand(int mode, int menuId)
{
    // Text still standing in a field is taken over first, so the check sees what the user sees. If
    // the user then declines, the edits stay in the settings and no command is posted.
    Assign();
    if (!CheckConsistency(mode))
        return;
    // Comes before UpdateComboboxList(), which reads the stereogram's type and eye to choose the
    // eye that is rendered.
    mpCPovRay->CoupleToStereogram();
    UpdateComboboxList();
    mpCPovRay->mCFormat.UpdateValues();
    mpCPovRay->mCPovRender.UpdateValues();
    // Posted last, when the settings and the pages are complete.
    mpCPovRay->PostMenuCommand(menuId);
}

void PovRayGUI_cls::OnButtonExportSnap(wxCommandEvent&)
{
    // With mode 0 a missing renderer raises no warning; the working folder must still exist.
    OutputCommand(0, 6071);
}

void PovRayGUI_cls::OnButtonExportAnim(wxCommandEvent&)
{
    // A second press stops the export that runs; it notices the flag.
    if (mpCPovRay->mbExportAnim) {
        // Returns before OutputCommand(), so a press that stops the export neither takes edits
        // over nor starts a new export.
        mpCPovRay->mbExportAnim = false;
        return;
    }
    OutputCommand(0, 6072);
}

void PovRayGUI_cls::OnButtonRenderSnap(wxCommandEvent&)
{
    // Mode 1 makes a missing renderer one of the warnings the user has to confirm.
    OutputCommand(1, 6073);
}

void PovRayGUI_cls::OnButtonRenderAnim(wxCommandEvent&)
{
    OutputCommand(1, 6074);
}

// ---- camera choices ----

void PovRayGUI_cls::UpdateComboboxList()
{
    PovRay_cls& pov = *mpCPovRay;
    const StereoGram_cls* stereo = pov.mpCStereoGram;
    // 0 stays in force without a stereogram and when its type is 0. Otherwise the chosen eye is
    // used up to 3: 1 stays 1, and 5 becomes 3.
    int eye = 0;
    if (stereo != nullptr && stereo->mCStereogramType.mValue != 0) {
        // The anaglyph eyes show both images at once: both are rendered.
        eye = static_cast<int>(std::min(stereo->mCStereogramEye.mValue, 3u));
    }
    pov.mCPovRender.mCPovStereoEye.mValue = eye;
    // The camera choices are renewed before the page is updated, so that the update works on the
    // current list.
    UpdateCameraList();
    pov.mCPovRender.UpdateValues();
}

void PovRayGUI_cls::UpdateCameraList()
{
    CameraPathCtrl_cls* paths = mpCPovRay->GetPathCtrl();
    // Without a path control the list is built for 0 camera paths, which leaves the fixed choices.
    mpCPovRay->mCPovRender.SetCameraChoices(paths != nullptr ? paths->GetCameraNum() : 0);
}

// ---- other buttons ----

void PovRayGUI_cls::OnButtonDefault(wxCommandEvent&)
{
    // Any answer but yes leaves the settings as they are. After a yes the values are reset first,
    // because the updates that follow work from them.
    if (!MsgBoxYesno(this, _("Query").wc_str(), _("Set to default ?").wc_str()))
        return;
    mpCPovRay->SetToDefault();
    mpCPovRay->UpdateItems(false);
    // The rows a page shows follow its choices: the reset choices hide the
    // rows the old ones brought (radiosity counts, a custom region).
    mpCPovRay->HideAndShow();
}

void PovRayGUI_cls::OnButtonAdvanced(wxCommandEvent&)
{
    // Nothing is opened here: the form made by SetMNumAdvanced() appears when the main window
    // handles this command.
    mpCPovRay->PostMenuCommand(6070);
}

void PovRayGUI_cls::OnButtonClose(wxCommandEvent&)
{
    mpCPovRay->UpdateItems(false);
    // The running export reads the dialog's settings until it ends.
    if (mpCPovRay->mbExportAnim)
        return;
    // Reached only when no animation export runs. During one the dialog stays open, and its
    // ExportAnim button remains at hand to stop the export.
    CloseEXKey(ID_CLOSE);
}

// ---- BG page buttons ----

void PovRayGUI_cls::EditBGColor(int n)
{
    // n is 0 or 1. The shared dialog is first loaded with the present colour as whole numbers from
    // 0 to 255, since it may still hold another caller's; the choice comes back as floats. On
    // cancel the colour stays, and the page is updated all the same.
    PovBG_cls& bg = mpCPovRay->mCBG;
    if (GpCClrDialog != nullptr) {
        const wxColour now = bg.GetColourBG(n);
        const int rgb[3] = {now.Red(), now.Green(), now.Blue()};
        GpCClrDialog->SetColourInt(rgb);
        if (GpCClrDialog->ShowModal() == wxID_OK)
            bg.ChangeBGColor(GpCClrDialog->GetPColorFloat(), n);
    }
    bg.UpdateValues();
}

// n runs from 1 to 3 here, unlike the background colours, which are counted from 0.
void PovRayGUI_cls::EditBGNColor(int n)
{
    PovBG_cls& bg = mpCPovRay->mCBG;
    {
        // Not the shared dialog: it keeps the colour last chosen there.
        wxColourDialogEX chooser(this, bg.GetColourBGN(n), true);
        if (chooser.ShowModal() == wxID_OK)
            bg.ChangeBGNColor(chooser.GetPColorFloat(), n);
    }
    // The inner block has ended, so the chooser is already destroyed when the page is updated.
    bg.UpdateValues();
}

void PovRayGUI_cls::OnButtonBGColor0(wxCommandEvent&)
{
    EditBGColor(0);
}

void PovRayGUI_cls::OnButtonBGColor1(wxCommandEvent&)
{
    EditBGColor(1);
}

void PovRayGUI_cls::OnButtonBGNColor1(wxCommandEvent&)
{
    EditBGNColor(1);
}

void PovRayGUI_cls::OnButtonBGNColor2(wxCommandEvent&)
{
    EditBGNColor(2);
}

void PovRayGUI_cls::OnButtonBGNColor3(wxCommandEvent&)
{
    EditBGNColor(3);
}

void PovRayGUI_cls::OnButtonPluginHelp(wxCommandEvent&)
{
    // A translation catalogue gives the description in the user's language.
    const wxString text = CatalogText(
        "Description of Galaxy.inc",
        "The \"Nebular\" background draws three layers of stars (\"StarCount(x100)\" sets how many, "
        "in hundreds) and, unless \"No Nebula\" is chosen, a nebula in the chosen colours, scale, "
        "flattening, rotation and direction.\n\n"
        "The scene includes \"galaxy/GALAXY.SF\" for the stars and \"galaxy/GALAXY.OBJ\" for the "
        "nebula. Both come with the program in its \"povray\" folder, which the renderer is given "
        "as its library path; a scene exported to be rendered elsewhere needs that folder beside it.");
    MsgBox(this, text, _("Plugin description"));
}
