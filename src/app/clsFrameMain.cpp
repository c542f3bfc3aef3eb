// The main window: construction, destruction, close and quit, undo and redo.
#include "app/clsFrameMain.h"

#include "app/clsHelpLauncher.h"
#include "povray/clsPovRay.h"

#include <wx/image.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include "animation/clsCameraPathCtrl.h"
#include "animation/clsKeyFrame.h"
#include "animation/clsMultiParameters.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsConfigureFile.h"
#include "app/clsDnDFile.h"
#include "app/clsFrameMainInitializer.h"
#include "app/clsIdleLoop.h"
#include "app/clsMain.h"
#include "app/clsMyApp.h"
#include "widgets/clsPreference.h"
#include "app/clsShortcut.h"
#include "base/clsFilename.h"
#include "base/clsMsgBox.h"
#include "base/clsReadRefusals.h"
#include "base/clsStartupPhases.h"
#include "base/clsUndoManager.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanelPain.h"
#include "povray/clsPovRay.h"
#include "animation/clsStereoGram.h"
#include "volume/clsDF3GL.h"
#include "surfaces/clsTexProperty.h"
#include "objects/clsPovVolume.h"
#include "preview/clsPreviewProperty.h"
#include "preview/clsCustomColor.h"
#include "preview/clsCustomColorGUI.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsParametersPanelList.h"
#include "app/clsControlPanel.h"
#include "views/clsGLCanvasCtrl.h"
#include "app/clsGLExtraFrame.h"
#include "views/clsMainGLCanvas.h"
#include "app/clsPreviewPanel.h"
#include "volume/clsDF3.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "volume/clsDF3Sequence.h"
#include "volume/fileio/clsReadBodyImgSeq.h"
#include "widgets/clsFontProvider.h"
#include "widgets/clsTextEntryDialogEX.h"
#include "widgets/clswxColourDialogEX.h"
#include "widgets/clswxFileDialogEX.h"

FrameMain_cls* GpCMainFrameCLS = nullptr;
wxFrame* GpCMainFrame = nullptr;
FrameMain_cls* FrameMain_cls::mspCThis = nullptr;

const char* const FrameMain_cls::kConfigureFile = "BrantholmConfigure.txt";

IdleLoop_cls* NewFrameMainIdleLoop(FrameMain_cls* frame);

wxString FrameMain_cls::GetDefaultTitle()
{
    return wxString::FromUTF8("Brantholm Quorvane v 0.776");
}

FrameMain_cls::FrameMain_cls(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, GetDefaultTitle(), wxDefaultPosition, wxSize(1024, 768))
{
    InitBare();
    // The colour and file dialogs that all commands share.
    if (GpCClrDialog == nullptr && GpCFileDialog == nullptr) {
        GpCClrDialog = new wxColourDialogEX(this, wxColour("BLACK"), true);
        GpCFileDialog = new wxFileDialogEX(this);
        mbOwnsSharedDialogs = true;
    }
}

FrameMain_cls::FrameMain_cls(const wxString& title, Main_cls* main, int x, int y, int width, int height)
    : wxFrame(nullptr, wxID_ANY, title, wxPoint(x, y), wxSize(width, height), wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN)
{
    InitBare();
    BuildFull(main);
}

void FrameMain_cls::InitBare()
{
    GpCMainFrameCLS = this;
    GpCMainFrame = this;
    mspCThis = this;
    TextEntryDialogEX_cls::mspCFrameMainLink = this;
    InstallAnimationSeams();
    InstallFiltersSeams();
    InstallViewsSeams();
    InstallPovraySeams();
    // Both start empty (a string item's own default is "NONE").
    mCLastOpenedFileTXT.mStrValue.clear();
    mCLastOpenedFileDF3.mStrValue.clear();
    mCStopWatch.Start(0);
    Bind(wxEVT_MENU, &FrameMain_cls::OnUndo, this, wxID_UNDO);
    Bind(wxEVT_MENU, &FrameMain_cls::OnRedo, this, wxID_REDO);
    Bind(wxEVT_BUTTON, &FrameMain_cls::OnButtonRefEditor, this, FPathEdit_cls::ID_REFERENCE);
}

void FrameMain_cls::BuildFull(Main_cls* main)
{
    mbFull = true;
    mpCMain = main;
    TimeCtrl_cls* time = GetTimeCtrl();
    if (wxFont* font = FontProvider_cls::GetFont(0); font != nullptr && font->IsOk())
        SetFont(*font);

    mpCShortcut = new Shortcut_cls(this);
    mpCShortcut->SetTimeCtrl(time);
    mpCPreference = new Preference_cls(this, mpCShortcut, "wxART_PREFERENCE");
    // The user's keys are needed before the menu bar takes its labels; the
    // rest of the file is read at the first idle event.
    ReadShortcutsFromConfigure();
    StartupPhases_cls::Mark("frame_keys");

    // GTK is not thread-safe: both construction steps run here, in order.
    FrameMainInitializer01_cls dialogs(this);
    dialogs.Run();
    mbOwnsSharedDialogs = dialogs.mbCreated;
    StartupPhases_cls::Mark("frame_dialogs");

    wxImage iconImage;
    if (FilenameWX_cls::LoadImage(iconImage, "ICONS/QuorvaneS.png", wxBITMAP_TYPE_PNG)) {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(iconImage));
        SetIcon(icon);
    }

    SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    mpCSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D,
                                       "splitter");
    mpCSplitter->SetSashGravity(0.0);
    mpCSplitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &FrameMain_cls::OnSash, this);

    FrameMainInitializer02_cls(this).Run();
    StartupPhases_cls::Mark("frame_menus");

    mpCStereoGram = new StereoGram_cls();
    mpCCameraPathCtrl = new CameraPathCtrl_cls(this, mpCStereoGram);
    mpCPovRay = new PovRay_cls(mpCCameraPathCtrl);
    mpCPovRay->mpCEventSink = this;
    mpCPovRay->mpCStereoGram = mpCStereoGram;
    mpCStereoGram->mpCEventSink = this;
    mpCStereoGram->mpCTimeCtrl = time;
    // The render dialog exists from here on: the advanced settings and
    // the camera-list refreshes reach it whether it was opened or not.
    mpCPovRay->InitGUI(this);
    StartupPhases_cls::Mark("frame_render_dialog");
    mpCDF3SeqCtrl = new DF3SeqCtrl_cls(mpCSplitter, time);
    if (mpCDF3SeqCtrl->mpCDF3SeqGUI == nullptr)
        mpCDF3SeqCtrl->mpCDF3SeqGUI =
            new DF3SeqGUI_cls(mpCCameraPathCtrl->GetActivePath(), mpCDF3SeqCtrl, time, mpCSplitter);
    DF3SeqGUI_cls* timeLine = mpCDF3SeqCtrl->mpCDF3SeqGUI;
    StartupPhases_cls::Mark("frame_time_line");
    // The box size and rotation are made before this window, by the
    // application controller.
    if (mpCMain != nullptr) {
        timeLine->mpCParametersPanelList->Reconnect("[Box Size]", mpCMain->mpCBoxSize);
        timeLine->mpCParametersPanelList->Reconnect("[Box Rotate]", mpCMain->mpCBoxRotate);
    }
    DF3SeqGUI_cls::mspCFilterCtrlLink = mpCDF3SeqCtrl->GetPFilterCtrl(0);

    DF3Sequence_cls::mspCGUILink = timeLine;
    TimeCtrl_cls::mspCDF3SeqCtrlLink = mpCDF3SeqCtrl;
    ReadBodyImgSeq_cls::InitializeStaticMembers(mpCPreference);
    KeyFrame_cls::InitializeStaticMembers();
    MultiParameters_cls::InitializeStaticMembers(timeLine);
    // The one set of preview settings that every frame reads.
    // The frames' links to the slots and the preferences (texture
    // compression) come with it.
    mbOwnsPreviewProperty = DF3_cls::mspCProperty == nullptr;
    DF3GL_cls::InitializeStaticMembers(this, mpCDF3SeqCtrl, mpCPreference);

    // The filter chains reach the preferences, the slots, the render
    // controller (its working folder takes the height-field images) and the
    // preview settings through these; the tree rules arrive later.
    FilterCtrl_cls::InitializeStaticMembers(mpCPreference, mpCDF3SeqCtrl, mpCPovRay, nullptr, DF3_cls::mspCProperty);

    mRefreshLevel = 0;
    mpCIdleLoop = NewFrameMainIdleLoop(this);
    MultiThreadCtrl_cls::mspCPreferenceLink = mpCPreference;

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    // The view area makes the four view panels and the filter column.
    mpCPreviewPanel = new PreviewPanel_cls(mpCSplitter, this);
    mpCViewArea = mpCPreviewPanel;
    StartupPhases_cls::Mark("frame_views");
    for (int slot = 0; slot < FilterPanelPain_cls::kSlotCount; ++slot)
        mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned int>(slot))
            ->SetFilterPanelsLinkMutual(mpCFilterPanelPain->mpCFilterPanels[slot]);
    GpCurrentGLPanel = GetPCGLCanvas(0);
    GpGLPanelJustHandled = GpCurrentGLPanel;
    // Tab leaves the last field of one form for the first of the other.
    MultiNumericalInputsBase_cls::SetTabRing({mpCMNumBoxInformation, mpCMNumPlayOption});
    mpCSplitter->SplitHorizontally(mpCViewArea, timeLine, -30);
    mainSizer->Add(mpCSplitter, 1, wxEXPAND);
    mpCControlPanel = new ControlPanel_cls(this, this, mpCDF3SeqCtrl);
    mainSizer->Add(mpCControlPanel, 0, wxEXPAND);
    // Under GTK3 a button or label narrower than its text shows none of it.
    WidgetCommon_cls::FitToBestWidth(this);

    SetMenuBar(mpCMenuBar);
    SetSizer(mainSizer);
    FitSplitterWindow(true);
    SetFocus();
    Refresh(false);
    StartupPhases_cls::Mark("frame_layout");

    if (time != nullptr)
        time->mCMaxFrame.mValue = 99;
    CreateStatusBarFields();
    // A fresh window shows slot 0 as a volume.
    mpCDF3SeqCtrl->GetPFilterCtrl(0)->AddVolume(-1, nullptr);
    // The fifth view, in a window of its own, shares view 0's context.
    mpCGLExtraFrame = new GLExtraFrame_cls(this, GetPCGLCanvas(0)->GetGLContext());
    mpCGLCanvasCtrl[4] = mpCGLExtraFrame->mpCGLCanvasCtrl;
    StartupPhases_cls::Mark("frame_fifth_view");
    mpCPreference->InitGUI(this);
    StartupPhases_cls::Mark("frame_preferences_dialog");
    SetDropTarget(new DnDFile_cls(this));
    BindEvents();
}

void FrameMain_cls::CreateStatusBarFields()
{
    wxStatusBar* bar = CreateStatusBar(2, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0);
    SetStatusText("Powered by wxWidgets", 0);
    // Field 2 shows the progress of outputs and renders and a fourth field
    // how many threads the filters use: each as wide as the widest text it
    // shows (at the largest frame numbers), so no number is cut.
    const int widths[4] = {-1, -1, StatusFieldWidth(bar, 2), StatusFieldWidth(bar, 3)};
    bar->SetFieldsCount(4, widths);
    bar->PushStatusText("field_1", 1);
    bar->PushStatusText("field_2", 2);
    mStrStatus[0] = "Powered by wxWidgets";
    mStrStatus[1] = "field_1";
    mStrStatus[2] = "field_2";
    mpCGauge = new wxGauge(bar, wxID_ANY, 0, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
    mpCGauge->Hide();
    bar->Bind(wxEVT_SIZE, &FrameMain_cls::OnStatusBarSize, this);
    UpdateStatusThreads();
}

int FrameMain_cls::StatusFieldWidth(wxStatusBar* bar, int field)
{
    const int last = TimeCtrl_cls::kMaxFrameLimit;
    std::vector<wxString> texts;
    if (field == 2)
        texts = {wxString::Format("making .pov %d/%d", last, last), wxString::Format("PovRendering %d/%d", last, last),
                 wxString::Format("frame %d (100%%)", last), "not rendering"};
    else
        texts = {StatusThreadsText(999)};
    int width = 0;
    for (const wxString& text : texts)
        width = std::max(width, bar->GetTextExtent(text).GetWidth());
    // The field's frame and text margins; the last field also holds the
    // size grip, about as wide as the bar is high.
    const int frame = 2 * bar->GetBorderX() + 12;
    return width + frame + (field == 3 ? bar->GetSize().GetHeight() : 0);
}

void FrameMain_cls::ReadShortcutsFromConfigure()
{
    std::wistringstream stream;
    const wxString path = wxString::FromUTF8(kConfigureFile);
    if (!OpenConfigureText(path, stream))
        return;
    ReadRefusals_cls::Begin(stream);
    std::wstring line;
    while (std::getline(stream, line))
        mpCShortcut->ReadStrLine(stream, line);
    // Told with the rest of the file's refused lines when it is read at
    // the first idle event: one box for the file.
    mVStrKeyLinesRefused = ReadRefusals_cls::End();
}

void FrameMain_cls::RegisterOwnItems()
{
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCLastOpenedFileDF3, "MainLastOpenedFileDF3=", "");
    mCConfItemList.Add(&mCLastOpenedFileQVR, "MainLastOpenedFileQVR=", "");
    mCConfItemList.Add(&mCLastOpenedFileIMG, "MainLastOpenedFileIMG=", "");
    mCConfItemList.Add(&mCLastOpenedFileTXT, "MainLastOpenedFileTXT=", "");
    mCConfItemList.Add(&mCLastExportFileDF3, "MainLastExportFileDF3=", "");
    mCConfItemList.Add(&mCLastExportFileIMG, "MainLastExportFileIMG=", "");
    mCConfItemList.Add(&mCLastExportFileISO, "MainLastExportFileISO=", "");
    mCConfItemList.Add(&mCMemoString, "MemoString=", "Memo");
    // An empty default text does not reset a string item: start empty.
    for (ConfItemSTR_cls* item : {&mCLastOpenedFileDF3, &mCLastOpenedFileQVR, &mCLastOpenedFileIMG,
                                  &mCLastOpenedFileTXT, &mCLastExportFileDF3, &mCLastExportFileIMG,
                                  &mCLastExportFileISO})
        item->mStrValue.clear();
    mCPreviewPanelType.SetItem("MainPreviewPanelType=", "0");
    // The five layouts of the view area.
    mCPreviewPanelType.SetReadRange(0, 4);
}

void FrameMain_cls::BindEvents()
{
    Bind(wxEVT_CLOSE_WINDOW, &FrameMain_cls::OnClose, this);
    Bind(wxEVT_IDLE, &FrameMain_cls::OnIdle, this);
    Bind(wxEVT_KEY_DOWN, &FrameMain_cls::OnKeyDown, this);
    Bind(wxEVT_CHAR_HOOK, &FrameMain_cls::OnCharHook, this);
    Bind(wxEVT_MENU, &FrameMain_cls::OnQuit, this, ID_MENU_QUIT);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuPreference, this, ID_MENU_PREFERENCE);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuTimeRemap, this, ID_MENU_TIME_REMAP);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuScene, this, ID_MENU_SCENE);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuToolTip, this, ID_MENU_TOOLTIP);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuSetFocus, this, ID_MENU_SET_FOCUS);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuRefreshGL, this, ID_MENU_REFRESH_GL);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuSplitterResize, this, ID_MENU_SPLITTER_RESIZE);
    Bind(wxEVT_MENU, &FrameMain_cls::OnProjectOpen, this, ID_MENU_PROJECT_OPEN);
    Bind(wxEVT_MENU, &FrameMain_cls::OnProjectSave, this, ID_MENU_PROJECT_SAVE);
    Bind(wxEVT_MENU, &FrameMain_cls::OnProjectSaveAs, this, ID_MENU_PROJECT_SAVE_AS);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuViewPanelType, this, ID_MENU_VIEW_PANEL_TYPE_FIRST,
         ID_MENU_VIEW_PANEL_TYPE_LAST);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuViewExtra, this, 6088);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuFullScreen, this, 6099);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuEscape, this, 6100);
    // Only the ids a view or its panel handles: any other would come back.
    for (int id : {6567, 6568, 6569, 6570, 6573, 6574, 6575, 6576, 6577})
        Bind(wxEVT_MENU, &FrameMain_cls::OnMenuPassToCurrentView, this, id);
    Bind(wxEVT_MENU, &FrameMain_cls::OnPlayTex, this, ID_MENU_PLAY);
    Bind(wxEVT_MENU, &FrameMain_cls::OnPlayTexInv, this, 6024);
    Bind(wxEVT_MENU, &FrameMain_cls::OnOpenData, this, 6001);
    Bind(wxEVT_MENU, &FrameMain_cls::OnAppendData, this, 6004);
    Bind(wxEVT_MENU, &FrameMain_cls::OnOpenDataByName, this, 6005);
    Bind(wxEVT_MENU, &FrameMain_cls::OnAppendDataByName, this, 6006);
    Bind(wxEVT_MENU, &FrameMain_cls::OnCloseData, this, 6021);
    Bind(wxEVT_MENU, &FrameMain_cls::OnImportPath, this, 6008);
    Bind(wxEVT_MENU, &FrameMain_cls::OnImportRenderParam, this, 6009);
    for (int id = 6035; id <= 6067; ++id)
        if (FilterTypeOfMenu(id) >= 0)
            Bind(wxEVT_MENU, &FrameMain_cls::OnMenuAddFilter, this, id);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuFilterAdvanced, this, 6068);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuFilterSwapUp, this, 6579);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuFilterSwapDown, this, 6580);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuReTexture, this, ID_MENU_REBUILD_TEXTURES);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuReLoad, this, 6030);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuRefresh, this, ID_MENU_REFRESH);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuRefreshTL, this, ID_MENU_REFRESH_TIMELINE);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuRefreshPanels, this, ID_MENU_REFRESH_PANELS);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuRefreshCameraNumerical, this, ID_MENU_REFRESH_CAMERA_NUMERICAL);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuRefreshSB, this, ID_MENU_REFRESH_STATUS);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuRefreshViewList, this, ID_MENU_REFRESH_CAMERA_LIST);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuRefreshCameraCombobox, this, ID_MENU_REFRESH_CAMERA_COMBO);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuRefreshCombo, this, ID_MENU_REFRESH_COLOR_LISTS);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuRefreshColorBar, this, ID_MENU_REFRESH_COLOR_BARS);
    Bind(wxEVT_SIZE, &FrameMain_cls::OnSize, this);
    Bind(wxEVT_PAINT, &FrameMain_cls::OnPaint, this);
    ParametersPanelList_cls::msFuncCamPosKeyed = [this]() { NormalizeActiveCameraPath(); };
    Bind(wxEVT_LEFT_DOWN, &FrameMain_cls::OnMouseMotion, this);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuDF3GUIChanged, this, 6025);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuSyncGLCtrl, this, 6033);
    // The menu's Undo and Redo carry the program's own ids.
    Bind(wxEVT_MENU, &FrameMain_cls::OnUndo, this, 6026);
    Bind(wxEVT_MENU, &FrameMain_cls::OnRedo, this, 6027);
    BindRenderEvents();
    BindCameraEvents();
    BindExportEvents();
    BindRecordEvents();
    BindHelpEvents();
    BindObjectEvents();
    BindTextureEvents();
}

FrameMain_cls::~FrameMain_cls()
{
    // The help viewer does not outlive the window that started it.
    if (mpCHelpLauncher != nullptr) {
        HelpLauncher_cls* launcher = mpCHelpLauncher;
        mpCHelpLauncher = nullptr;
        launcher->Terminate();
    }
    if (mbFull) {
        // The extra window's view goes before what it draws from.
        if (mpCGLExtraFrame != nullptr) {
            mpCGLCanvasCtrl[4] = nullptr;
            delete mpCGLExtraFrame;
            mpCGLExtraFrame = nullptr;
        }
        if (MultiThreadCtrl_cls::mspCPreferenceLink == mpCPreference)
            MultiThreadCtrl_cls::mspCPreferenceLink = nullptr;
        ReadBodyImgSeq_cls::InitializeStaticMembers(nullptr);
        delete mpCStereoGram;
        mpCStereoGram = nullptr;
        ParametersPanelList_cls::msFuncCamPosKeyed = nullptr;
        if (TexProperty_cls::mspCPovRayLink == mpCPovRay)
            TexProperty_cls::mspCPovRayLink = nullptr;
        PovVolume_cls::InitializeStaticMember(nullptr, nullptr);
        delete mpCPovRay;
        mpCPovRay = nullptr;
        delete mpCShortcut;
        mpCShortcut = nullptr;
        DF3GL_cls::mspCPreferenceLink = nullptr;
        DF3GL_cls::mspCDF3SeqCtrlLink = nullptr;
        delete mpCPreference;
        mpCPreference = nullptr;
        // The time-line window dies with the splitter; the slots must not
        // reach it afterwards.
        if (mpCDF3SeqCtrl != nullptr)
            mpCDF3SeqCtrl->mpCDF3SeqGUI = nullptr;
        if (DF3Sequence_cls::mspCGUILink != nullptr)
            DF3Sequence_cls::mspCGUILink = nullptr;
        FilterBase_cls::mspCDF3SeqGUI = nullptr;
        MultiParameters_cls::InitializeStaticMembers(nullptr);
        // The hot spots outlive this window (their dialog dies with it); a
        // later window takes them over.
        if (DrawingBlock_cls::msCHotSpot.mpCFrameMain == this)
            DrawingBlock_cls::msCHotSpot.mpCFrameMain = nullptr;
        // The columns die with the splitter; the chains outlive them.
        if (mpCDF3SeqCtrl != nullptr)
            for (int slot = 0; slot < FilterPanelPain_cls::kSlotCount; ++slot)
                mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned int>(slot))->SetFilterPanelsLinkMutual(nullptr);
        mpCFilterPanelPain = nullptr;
        mpCSplitter->Destroy();
        mpCSplitter = nullptr;
        delete mpCCameraPathCtrl;
        mpCCameraPathCtrl = nullptr;
        if (TimeCtrl_cls::mspCDF3SeqCtrlLink == mpCDF3SeqCtrl)
            TimeCtrl_cls::mspCDF3SeqCtrlLink = nullptr;
        delete mpCDF3SeqCtrl;
        mpCDF3SeqCtrl = nullptr;
        FilterCtrl_cls::InitializeStaticMembers(nullptr, nullptr, nullptr, nullptr, nullptr);
        if (mbOwnsPreviewProperty) {
            delete DF3_cls::mspCProperty;
            DF3_cls::mspCProperty = nullptr;
        }
        delete mpCIdleLoop;
        mpCIdleLoop = nullptr;
    }
    if (mbOwnsSharedDialogs) {
        delete GpCClrDialog;
        GpCClrDialog = nullptr;
        delete GpCFileDialog;
        GpCFileDialog = nullptr;
    }
    if (TextEntryDialogEX_cls::mspCFrameMainLink == this)
        TextEntryDialogEX_cls::mspCFrameMainLink = nullptr;
    if (mspCThis == this)
        mspCThis = nullptr;
    if (GpCMainFrameCLS == this) {
        GpCMainFrameCLS = nullptr;
        GpCMainFrame = nullptr;
    }
}

// ---- close and quit ----

void FrameMain_cls::OnClose(wxCloseEvent& event)
{
    // Closing by the window manager saves nothing; only Quit does.
    event.Skip();
}

void FrameMain_cls::OnQuit(wxCommandEvent&)
{
    if (!MsgBoxYesno(this, "Query", "Really Quit ?"))
        return;
    if (!EndRendersForQuit())
        return;
    // A configuration that cannot be written has been reported; the user
    // asked to quit, so the window still closes.
    SaveConfigureAtQuit();
    if (mpCMNumBoxInformation != nullptr)
        mpCMNumBoxInformation->Hide();
    Close(true);
}

void FrameMain_cls::CloseAtSessionEnd()
{
    // A render may have run for hours, but the session ends: it would go on
    // without anyone to see it, holding the user's processor.
    if (mpCPovRay != nullptr)
        mpCPovRay->StopAllRenders();
    // A configuration that could not be read at start is not replaced
    // unasked, and nothing can be asked now.
    if (mbConfigureLookedFor && mStrConfigureUnread.empty() &&
        !SaveConfigure(wxString::FromUTF8(kConfigureFile), false))
        NoteConfigureUnwritten();
    if (mpCMNumBoxInformation != nullptr)
        mpCMNumBoxInformation->Hide();
    Close(true);
}

void FrameMain_cls::NoteConfigureUnwritten()
{
    // Outside the program's own application object (a test's) there is no
    // exit status to set.
    if (auto* app = dynamic_cast<MyApp*>(wxApp::GetInstance()))
        app->NoteConfigureUnwritten();
}

// ---- undo and redo ----

void FrameMain_cls::OnButtonRefEditor(wxCommandEvent&)
{
    if (mpCMain)
        mpCMain->mCFPathEdit.ProcFileDialog(mCLastOpenedFileDF3.mStrValue);
}

void FrameMain_cls::OnUndo(wxCommandEvent&)
{
    // A block's step ends with its close marker, whose undo command is an
    // open marker: look behind the markers for the last real command.
    int type = 0;
    for (int n = 1;; ++n) {
        type = GCUndoList.GetUndoCommandType(n);
        if (type != 1)
            break;
    }
    if (!GCUndoList.UndoCurrent())
        return;
    mLastUndoRedoType = type;
    RefreshAfterUndoRedo();
    ReactToCommandType(type);
}

void FrameMain_cls::OnRedo(wxCommandEvent&)
{
    GCUndoList.ExecCurrent();
    RefreshAfterUndoRedo();
    // The step just redone ends with its close markers; look behind them.
    int type = 0;
    for (int n = 1;; ++n) {
        type = GCUndoList.GetRedoCommandType(n);
        if (type != 2)
            break;
    }
    mLastUndoRedoType = type;
    ReactToCommandType(type);
}

void FrameMain_cls::RefreshAfterUndoRedo()
{
    // The next scene evaluation refreshes the open dialogs.
    mRefreshLevel = 1;
    // The time-remap tick follows a switch undone or redone.
    UpdateMenu();
    if (mpCDF3SeqCtrl != nullptr && mpCDF3SeqCtrl->mpCDF3SeqGUI != nullptr)
        mpCDF3SeqCtrl->mpCDF3SeqGUI->UpdatePanelsBitmapState();
    PaintGLPanel(-1, true);
    if (mpCViewArea != nullptr)
        mpCViewArea->Layout();
    if (TimeCtrl_cls* time = GetTimeCtrl())
        time->UpdateDF3SeqGUI(false);
    Refresh(false);
}

void FrameMain_cls::ReleaseAndReload(int mode, bool keepCurrent)
{
    // Workers read the buffers that a release would free.
    if (GbGLLockForMultithread.load())
        return;
    if (mpCDF3SeqCtrl != nullptr)
        mpCDF3SeqCtrl->ReleaseAllDF3Seq(mode, keepCurrent);
    if (TimeCtrl_cls* time = GetTimeCtrl())
        time->UpdateDF3SeqGUI(true);
    // Isosurfaces build their surfaces again at their next run.
    FilterObject_cls::msbRetex = true;
    wxCommandEvent refresh(wxEVT_MENU, ID_MENU_REFRESH);
    refresh.SetEventObject(this);
    GetEventHandler()->AddPendingEvent(refresh);
}

void FrameMain_cls::OnMenuReTexture(wxCommandEvent&)
{
    ReleaseAndReload(1, true);
}

void FrameMain_cls::OnMenuReLoad(wxCommandEvent&)
{
    ReleaseAndReload(255, false);
}

void FrameMain_cls::OnMenuRefresh(wxCommandEvent&)
{
    UpdateDrawingData();
    PaintGLPanel(-1, true);
    if (TimeCtrl_cls* time = GetTimeCtrl())
        time->UpdateDF3SeqGUI(false);
    // A finished renderer run asks for this: the next queued run starts.
    if (mpCPovRay != nullptr)
        mpCPovRay->ProcessRenderAnim();
}

void FrameMain_cls::ReactToCommandType(int type)
{
    // Bit 8: a colour-curve edit; the custom-colour dialog shows it, the
    // objects that colour from the curves make their colour textures again,
    // and every colour list (the panels', the material dialog's) lists the
    // curves there are now.
    if ((type & 8) && mpCMain != nullptr && mpCMain->mpCCustomColor != nullptr)
        mpCMain->mpCCustomColor->ShowNewCurves(false);
    if (type & 8)
        RefreshColorLists();
    if (type & 4) {
        wxCommandEvent rebuild(wxEVT_MENU, ID_MENU_REBUILD_TEXTURES);
        rebuild.SetEventObject(this);
        GetEventHandler()->AddPendingEvent(rebuild);
    }
}

bool FrameMain_cls::IsPanelActive(const wxString& name) const
{
    if (mpCDF3SeqCtrl == nullptr || mpCDF3SeqCtrl->mpCDF3SeqGUI == nullptr)
        return false;
    return mpCDF3SeqCtrl->mpCDF3SeqGUI->IsPanelActive(name);
}

void FrameMain_cls::DeselectAllIf(const wxString& tag)
{
    Parameters_cls* selected = MainGLCanvas_cls::mspCSelectedItem;
    if (!tag.empty() && (selected == nullptr || selected->mStrName != tag))
        return;
    MainGLCanvas_cls::SelectItem(nullptr);
    if (mpCDF3SeqCtrl != nullptr && mpCDF3SeqCtrl->mpCDF3SeqGUI != nullptr)
        mpCDF3SeqCtrl->mpCDF3SeqGUI->mpCParametersPanelList->DeactivateAllPanel(true);
    Refresh(false);
}

TimeCtrl_cls* FrameMain_cls::GetTimeCtrl() const
{
    return mpCMain != nullptr ? mpCMain->mpCTimeCtrl : nullptr;
}
