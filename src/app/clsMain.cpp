#include "app/clsMain.h"

#include <algorithm>
#include <sstream>

#include <unistd.h>

#include <wx/image.h>
#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/tooltip.h>

#include "animation/clsCameraPathCtrl.h"
#include "animation/clsCameraPathGLGUI.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsConfigureFile.h"
#include "app/clsFrameMain.h"
#include "base/clsReadRefusals.h"
#include "povray/clsPovRay.h"
#include "primitives/clsLightSRC.h"
#include "primitives/clsLightSRCGUI.h"
#include "timeline/clsTimeLinePanel.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "app/clsScene.h"
#include "base/clsFilename.h"
#include "base/clsMsgBox.h"
#include "base/clsStartupPhases.h"
#include "base/clsUndoManager.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsHotSpots.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanelPain.h"
#include "filters/clsFilterWithSelect.h"
#include "animation/clsStereoGram.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "preview/clsCustomColorGUI.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "timeline/clsDF3SeqGUI.h"
#include "objects/clsPovVolume.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsArtProvider.h"
#include "widgets/clsFontProvider.h"
#include "widgets/clsSizeAdjuster.h"
#include "widgets/clswxFileDialogEX.h"
#include "volume/clsImgSequence.h"
#include "surfaces/clsExportIsosurfSeq.h"
#include "surfaces/clsNoise.h"

ClassProvider_cls GCClassProvider;

const char* const Main_cls::kTitle = "Brantholm Quorvane v 0.776";

namespace {

// A missing icon gives an empty bitmap, without the toolkit's error box.
wxBitmap* LoadIcon(const char* path)
{
    wxImage image;
    if (!FilenameWX_cls::LoadImage(image, path, wxBITMAP_TYPE_PNG))
        return new wxBitmap();
    return new wxBitmap(image);
}

} // namespace

TimeCtrl_cls* ClassProvider_cls::GetPCTimeCtrl() const
{
    return mpCMain != nullptr ? mpCMain->mpCTimeCtrl : nullptr;
}

FrameMain_cls* ClassProvider_cls::GetPCFrameMain() const
{
    return mpCMain != nullptr ? mpCMain->mpCFrameMain : nullptr;
}

Main_cls::Main_cls(bool build)
{
    if (!build)
        return;
    mbBuilt = true;
    GCClassProvider.mpCMain = this;
    mProcessId = static_cast<int>(getpid());
    Parameters_cls::mspVPInstancePrim = &mVpCParamInstancePrim;
    mpCBoxSize = new Parameters_cls(6, L"BoxSize");
    mpCBoxRotate = new Parameters_cls(4, L"BoxRotate");
    // The pattern preview's noise tables, before any view draws.
    InitTextureTable();
    InitSolidNoise();
    StartupPhases_cls::Mark("main_noise_tables");

    if (GpCArtProv == nullptr) {
        GpCArtProv = new MyArtProvider();
        wxArtProvider::Push(GpCArtProv);
    }
    FontProvider_cls::InitializeStatic();
    StartupPhases_cls::Mark("main_fonts");
    mpCBitmapColor = LoadIcon("ICONS/Color.png");
    mpCBitmapLight = LoadIcon("ICONS/LightSource.png");

    mpCTimeCtrl = new TimeCtrl_cls();
    StartupPhases_cls::Mark("main_tables");
    const wxRect rect = SizeAdjuster_cls::GetCRectWindowFitting(wxRect(10, 10, 1280, 960));
    mpCFrameMain = new FrameMain_cls(wxString::FromUTF8(kTitle), this, rect.x, rect.y, rect.width, rect.height);
    mpCDF3SeqCtrl = mpCFrameMain->mpCDF3SeqCtrl;
    StartupPhases_cls::Mark("frame_built");
    mpCScene = new Scene_cls(mpCFrameMain, mpCTimeCtrl);
    DrawingBlock_cls::mspCBoxSize = mpCBoxSize;
    DrawingBlock_cls::mspCRotate = mpCBoxRotate;
    DrawingBlock_cls::InitializeStaticMembers0();
    mpCTreeBoxRule = new TreeBoxRule_cls(mpCFrameMain);
    DrawingBlock_cls::InitializeStaticMembers(mpCFrameMain, mpCDF3SeqCtrl, nullptr, mpCTreeBoxRule);
    FilterBase_cls::mspCTreeBoxRuleLink = mpCTreeBoxRule;
    mpCLightSRC = new LightSRC_cls(mpCFrameMain);
    // The volumes' shade follows the first light of the scene.
    PovVolume_cls::InitializeStaticMember(mpCFrameMain->mpCPovRay, mpCLightSRC);
    // Activating a light's or a hot spot's time-line row makes it the
    // active point of its dialog.
    TimeLinePanel_cls::InitializeStaticMembers(mpCLightSRC, &DrawingBlock_cls::msCHotSpot,
                                               TimeLinePanel_cls::mspCDF3SeqGUILink);
    mpCImgSequence = new ImgSequence_cls(mpCFrameMain, mpCTimeCtrl);
    mpCExportIsosurfSeq = new ExportIsosurfSeq_cls(mpCFrameMain, mpCFrameMain->mCLastExportFileISO.mStrValue);

    mCToolTip.SetItem("ToolTip=", "1");
    mCFPathEdit.SetMNumEditor(mpCFrameMain);
    CreateCustomColor(mpCFrameMain);
    StartupPhases_cls::Mark("main_objects");
    mpCTexPropertyCtrl = new TexPropertyCtrl_cls(mpCFrameMain);
    StartupPhases_cls::Mark("texture_dialog");
    FilterWithTextureGUI_cls::LinkTexturePropertyCtrl(mpCTexPropertyCtrl);
    wxToolTip::SetDelay(400);
    if (mpCDF3SeqCtrl != nullptr && mpCDF3SeqCtrl->mpCDF3SeqGUI != nullptr) {
        mpCDF3SeqCtrl->mpCDF3SeqGUI->ShowItem("[Cam XYZ]", true);
        mpCDF3SeqCtrl->mpCDF3SeqGUI->ShowItem("[Anc XYZ]", true);
    }
    UpdateParamInstancePrim();
    mbSnapshotLengthAnswered = false;
    LinkViews();
    // A fresh scene holds one light and one custom colour curve, made by
    // their dialogs' add buttons once the event queue runs.
    mpCFrameMain->CallAfter([] {
        if (GCClassProvider.mpCMain != nullptr)
            GCClassProvider.mpCMain->AddStartItems();
    });
}

void Main_cls::AddStartItems()
{
    auto click = [](wxWindow* dialog, int id) {
        if (dialog == nullptr)
            return;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(event);
    };
    if (mpCLightSRC != nullptr && mpCLightSRC->GetLightNum() == 0)
        click(mpCLightSRC->mpCLightSRCGUI, LightSRCGUI_cls::ID_ADD);
    if (mpCCustomColor != nullptr && mpCCustomColor->GetItemNum() == 0)
        click(mpCCustomColor->mpCGUI, CustomColorGUI_cls::ID_ADD_CURVE);
    // They are where the user starts from: nothing to undo, nothing
    // selected.
    GCUndoList.Clear();
    if (mpCDF3SeqCtrl != nullptr && mpCDF3SeqCtrl->mpCDF3SeqGUI != nullptr)
        mpCDF3SeqCtrl->mpCDF3SeqGUI->DeactivateAllPanel(true);
}

void Main_cls::LinkViews()
{
    if (mpCFrameMain == nullptr)
        return;
    MainGLCanvas_cls::InitializeStaticMembers(mpCFrameMain, mpCDF3SeqCtrl,
                                              mpCDF3SeqCtrl != nullptr ? mpCDF3SeqCtrl->GetPFilterCtrl(0) : nullptr);
    MainGLCanvas_cls::mspCStereogramLink = mpCFrameMain->mpCStereoGram;
    for (int i = 0; i < 5; ++i) {
        MainGLCanvas_cls* view = mpCFrameMain->GetPCGLCanvas(i);
        if (view == nullptr)
            continue;
        view->mVpCOtherCanvas.clear();
        for (int j = 0; j < 5; ++j)
            if (j != i && mpCFrameMain->GetPCGLCanvas(j) != nullptr)
                view->mVpCOtherCanvas.push_back(mpCFrameMain->GetPCGLCanvas(j));
        // Linked: the panels' memos now keep each other up to date.
        if (view->mpCGLCanvasCtrl != nullptr)
            view->mpCGLCanvasCtrl->mbUpdating = false;
    }
}

Main_cls::~Main_cls()
{
    // Unlinks itself from the material panels.
    delete mpCTexPropertyCtrl;
    mpCTexPropertyCtrl = nullptr;
    DeleteCustomColor();
    if (!mbBuilt)
        return;
    DrawingBlock_cls::InitializeStaticMembers(nullptr, nullptr, nullptr, nullptr);
    DrawingBlock_cls::mspCBoxSize = nullptr;
    DrawingBlock_cls::mspCRotate = nullptr;
    if (FilterBase_cls::mspCTreeBoxRuleLink == mpCTreeBoxRule)
        FilterBase_cls::mspCTreeBoxRuleLink = nullptr;
    delete mpCTreeBoxRule;
    if (TimeLinePanel_cls::mspCLightSRCLink == mpCLightSRC)
        TimeLinePanel_cls::InitializeStaticMembers(nullptr, nullptr, TimeLinePanel_cls::mspCDF3SeqGUILink);
    if (PovVolume_cls::mspCLightSRC == mpCLightSRC)
        PovVolume_cls::InitializeStaticMember(nullptr, nullptr);
    delete mpCLightSRC;
    mpCLightSRC = nullptr;
    // Its dialog went with the main window.
    delete mpCImgSequence;
    mpCImgSequence = nullptr;
    delete mpCExportIsosurfSeq;
    mpCExportIsosurfSeq = nullptr;
    // The stereo settings went with the main window.
    MainGLCanvas_cls::mspCStereogramLink = nullptr;
    delete mpCBoxSize;
    delete mpCBoxRotate;
    delete mpCScene;
    // The slots' clock goes with the controller; no later drawing may reach it.
    if (DF3SeqCtrl_cls::mspCTimeLink == mpCTimeCtrl)
        DF3SeqCtrl_cls::mspCTimeLink = nullptr;
    delete mpCTimeCtrl;
    delete mpCBitmapColor;
    delete mpCBitmapLight;
    if (Parameters_cls::mspVPInstancePrim == &mVpCParamInstancePrim)
        Parameters_cls::mspVPInstancePrim = nullptr;
    if (GCClassProvider.mpCMain == this)
        GCClassProvider.mpCMain = nullptr;
}

void Main_cls::CreateCustomColor(wxWindow* frame)
{
    if (mpCCustomColor != nullptr)
        return;
    mpCCustomColor = new CustomColor_cls(frame, &GCColoring);
    GCColoring.SetCustomColorLink(mpCCustomColor);
}

void Main_cls::DeleteCustomColor()
{
    if (GCColoring.GetCustomColorLink() == mpCCustomColor)
        GCColoring.SetCustomColorLink(nullptr);
    delete mpCCustomColor;
    mpCCustomColor = nullptr;
}

void Main_cls::UpdateParamInstancePrim()
{
    mVpCParamInstancePrim.clear();
    // A set listed twice would have its keys moved twice.
    auto add = [this](Parameters_cls* p) {
        if (p != nullptr &&
            std::find(mVpCParamInstancePrim.begin(), mVpCParamInstancePrim.end(), p) == mVpCParamInstancePrim.end())
            mVpCParamInstancePrim.push_back(p);
    };
    if (mpCTimeCtrl != nullptr)
        add(&mpCTimeCtrl->mCTimeRemap);
    FrameMain_cls* frame = mpCFrameMain;
    // Every camera of the table (position, up, anchor, turn, sky) and the
    // stereo distance keep their keys' frames, as "fix key" keeps them.
    if (frame != nullptr && frame->mpCCameraPathCtrl != nullptr)
        for (Parameters_cls* p : frame->mpCCameraPathCtrl->GetAnimatedParameters())
            add(p);
    if (frame != nullptr && frame->mpCStereoGram != nullptr)
        add(&frame->mpCStereoGram->mCDistanceOfEyes);
    if (mpCLightSRC != nullptr) {
        for (size_t i = 0; i < mpCLightSRC->GetLightNum(); ++i)
            if (Parameters_cls* point = mpCLightSRC->GetPPoint(i))
                add(point);
    }
    if (HotSpotGUI_cls* spots = DrawingBlock_cls::msCHotSpot.GetPGUI()) {
        for (Parameters_cls& spot : spots->mVCParameters)
            add(&spot);
    }
    if (mpCDF3SeqCtrl != nullptr) {
        for (unsigned int slot = 0; slot < static_cast<unsigned int>(DF3SeqCtrl_cls::kSlotCount); ++slot)
            if (FilterCtrl_cls* chain = mpCDF3SeqCtrl->GetPFilterCtrl(slot))
                for (Parameters_cls* p : chain->GetVpCPrimParam())
                    add(p);
    }
    if (mpCBoxSize != nullptr)
        add(mpCBoxSize);
    // The box's turn is key-framed on the time line like the box's size.
    if (mpCBoxRotate != nullptr)
        add(mpCBoxRotate);
    if (mpCDF3SeqCtrl != nullptr)
        add(&mpCDF3SeqCtrl->mCBaseAlpha);
}

wxString Main_cls::Serialize()
{
    return mCToolTip.Serialize();
}

void Main_cls::ReadStrLine(const std::wstring& line)
{
    if (mCToolTip.ReadStrLine(line))
        SetToolTip(mCToolTip.mValue);
}

void Main_cls::ImportParamMain(std::wistream& stream, const std::wstring& line)
{
    const ImportList_cls& gates = mCImportList;
    FrameMain_cls* frame = mpCFrameMain;
    // A path's line is the path alone: the keys of other settings its name
    // may hold are no settings.
    if (frame != nullptr && frame->IsPathLine(line)) {
        if (gates.mCPovray.mValue && frame->mpCPovRay != nullptr && frame->mpCPovRay->IsPathLine(line))
            frame->mpCPovRay->ReadStrLine(line);
        return;
    }
    if (gates.mCPathLine.mValue && frame != nullptr && frame->mpCCameraPathCtrl != nullptr) {
        std::wstring copy = line;
        frame->mpCCameraPathCtrl->ReadStrLine(stream, copy);
    }
    if (gates.mCStereo.mValue && frame != nullptr && frame->mpCStereoGram != nullptr)
        frame->mpCStereoGram->ReadStrLine(stream, line);
    if (gates.mCHotSpot.mValue) {
        if (HotSpotGUI_cls* spots = DrawingBlock_cls::msCHotSpot.GetPGUI())
            spots->MultiParameters_cls::ReadStrLine(stream, line);
    }
    if (gates.mCLight.mValue && mpCLightSRC != nullptr)
        mpCLightSRC->ReadStrLine(stream, line);
    if (gates.mCBoxSize.mValue) {
        if (mpCBoxSize != nullptr)
            mpCBoxSize->ReadStrLine(stream, line);
        if (mpCBoxRotate != nullptr)
            mpCBoxRotate->ReadStrLine(stream, line);
    }
    if (gates.mCAlpha.mValue && mpCDF3SeqCtrl != nullptr)
        mpCDF3SeqCtrl->mCBaseAlpha.ReadStrLine(stream, line);
    if (gates.mCSceneInfo.mValue) {
        if (mpCDF3SeqCtrl != nullptr)
            mpCDF3SeqCtrl->ReadStrLineSceneConf(line);
        if (mpCTimeCtrl != nullptr)
            mpCTimeCtrl->ReadStrLine(stream, line);
    }
    if (gates.mCDF3Seq.mValue) {
        if (mpCDF3SeqCtrl != nullptr)
            mpCDF3SeqCtrl->ReadStrLineRenderParam(line);
        if (mpCTreeBoxRule != nullptr)
            mpCTreeBoxRule->ReadStrLine(line);
        DrawingBlock_cls::ReadStrLine(line);
    }
    // Filter blocks go to the active slot: a whole project makes each
    // slot active before its blocks, an import takes them all into one.
    if (gates.mCFilters.mValue) {
        if (mpCDF3SeqCtrl != nullptr)
            mpCDF3SeqCtrl->GetPFilterCtrlActive()->ReadStrLine(stream, line);
        DrawingBlock_cls::ReadStrLineTex(stream, line);
    }
    if (gates.mCCustomColor.mValue && mpCCustomColor != nullptr)
        mpCCustomColor->MultiParameters_cls::ReadStrLine(stream, line);
    if (gates.mCPovray.mValue && frame != nullptr && frame->mpCPovRay != nullptr)
        frame->mpCPovRay->ReadStrLine(line);
}

bool Main_cls::ImportParam(unsigned int type)
{
    mCImportList.SetToDefault(type);
    if (!mCImportList.OpenWindowModal(mpCFrameMain) || GpCFileDialog == nullptr)
        return false;
    GpCFileDialog->SetMessage("Select a file");
    GpCFileDialog->SetWildcard("Project file (*.qvr)|*.qvr");
    GpCFileDialog->SetStyle(wxFD_OPEN);
    if (GpCFileDialog->ShowModal() != wxID_OK)
        return false;
    // The camera paths give way to the imported ones only when there is a
    // file to take them from.
    std::wistringstream stream;
    if (!OpenConfigureTextOrTell(GpCFileDialog->GetPath(), stream, mpCFrameMain))
        return false;
    if (mCImportList.mCPathLine.mValue && mpCFrameMain != nullptr && mpCFrameMain->mpCCameraPathCtrl != nullptr)
        mpCFrameMain->mpCCameraPathCtrl->ClearPath();
    FilterPanelPain_cls* columns = mpCFrameMain != nullptr ? mpCFrameMain->mpCFilterPanelPain : nullptr;
    FilterCtrl_cls::PushListOmit();
    PovRay_cls* pov = mpCFrameMain != nullptr ? mpCFrameMain->mpCPovRay : nullptr;
    if (pov != nullptr)
        pov->BeginProjectRead();
    if (columns != nullptr)
        columns->HoldLayout();
    ReadRefusals_cls::Begin(stream);
    // Each slot of the file is a section of its own: its items name their
    // targets by that slot's names.
    FilterCtrl_cls* chain =
        mCImportList.mCFilters.mValue && mpCDF3SeqCtrl != nullptr ? mpCDF3SeqCtrl->GetPFilterCtrlActive() : nullptr;
    ForEachConfigureLine(stream, [this, &stream, chain](const std::wstring& line) {
        static const std::wstring kSlotKey = L"ActiveDataSlot=";
        if (chain != nullptr && line.rfind(kSlotKey, 0) == 0) {
            const std::wstring slot = line.substr(kSlotKey.size());
            const bool digits =
                !slot.empty() && slot.size() <= 2 && slot.find_first_not_of(L"0123456789") == std::wstring::npos;
            chain->BeginReadSection(digits ? wxString(slot) : wxString(wxT("-")));
        }
        // The memo is not imported, and what it holds is no setting.
        if (!FrameMain_cls::IsMemoLine(line))
            ImportParamMain(stream, line);
    });
    if (chain != nullptr)
        chain->EndReadSection();
    // The steps recorded before refer to the lights, points, curves, keys and
    // items the file replaced: none of them can be undone any more, as after
    // a project open.
    GCUndoList.Clear();
    // A render camera read past the cameras in use (those the file brought,
    // or the scene's own) is held at the last of them, and its line listed.
    if (pov != nullptr && mpCFrameMain->mpCCameraPathCtrl != nullptr)
        pov->mCPovRender.EndCameraLineCheck(mpCFrameMain->mpCCameraPathCtrl->GetCameraNum());
    const std::vector<wxString> refused = ReadRefusals_cls::End();
    // A file without cameras leaves the scene one, as opening it would:
    // the views and the next save need a camera.
    if (mCImportList.mCPathLine.mValue && mpCFrameMain != nullptr && mpCFrameMain->mpCCameraPathCtrl != nullptr)
        mpCFrameMain->mpCCameraPathCtrl->KeepOneCamera();
    if (columns != nullptr)
        columns->ReleaseLayout();
    // What the file held that was refused is told before the question
    // about its renderer.
    if (!refused.empty())
        MsgBox(mpCFrameMain, GpCFileDialog->GetPath() + "\n" + ReadRefusals_cls::Describe(refused),
               wxString("Warning"));
    if (pov != nullptr && pov->EndProjectRead())
        mpCFrameMain->AskProjectRenderer(GpCFileDialog->GetPath());
    FilterCtrl_cls::PopListOmit();
    return true;
}

// ---- data files ----

bool Main_cls::AddFileSequence(const wxString& path, bool noAsk, bool replace)
{
    if (mpCDF3SeqCtrl == nullptr)
        return false;
    // Key frames of every registered parameter follow a change of the
    // frame count.
    UpdateParamInstancePrim();
    DF3Sequence_cls* slot = mpCDF3SeqCtrl->GetPDF3SeqActive();
    // A refused file is not remembered: the folder goes into projects.
    if (!slot->AppendFileSequence(path, true, noAsk, replace))
        return false;
    if (mpCFrameMain != nullptr)
        mpCFrameMain->mCLastOpenedFileDF3.mStrValue = path;
    slot->SetIndividualFileNames();
    if (mpCFrameMain != nullptr) {
        if (slot->GetFileSequenceCount() > 0)
            mpCFrameMain->SetTitle(slot->GetFileSequence(0).GetInfoStr() + " - " + "Quorvane");
        mpCFrameMain->Refresh(false);
    }
    return true;
}

bool Main_cls::OpenFileSequence(const wxString& path)
{
    if (mpCDF3SeqCtrl == nullptr || mpCTimeCtrl == nullptr)
        return false;
    TimeCtrl_cls& time = *mpCTimeCtrl;
    const int oldLength = time.mCMaxFrame.mValue;
    const int oldMin = time.mCWorkAreaMin.mValue;
    const int oldMax = time.mCWorkAreaMax.mValue;
    // The slot's sequences are replaced only once the new file was read
    // as a volume.
    if (!AddFileSequence(path, false, true))
        return false;
    GCUndoList.Clear();
    if (oldLength != 0 && time.mCMaxFrame.mValue == 0) {
        // A single snapshot in a scene that had a length: the scene keeps
        // its length unless the user wants it gone (asked once per run).
        const bool toZero = !mbSnapshotLengthAnswered &&
                            MsgBoxYesno(mpCFrameMain, "Query", "Snap Shot is loaded. Set Scene Length to 0?");
        if (!toZero) {
            time.mCMaxFrame.mValue = oldLength;
            time.mCWorkAreaMin.mValue = oldMin;
            time.mCWorkAreaMax.mValue = oldMax;
            time.mCActiveAreaMin.mValue = oldMin;
            time.mCActiveAreaMax.mValue = oldMax;
            Parameters_cls::SetFrameNumber(time.GetMaxFrame(), static_cast<unsigned int>(time.GetStep()));
            time.UpdateDF3SeqGUI(false);
            mbSnapshotLengthAnswered = true;
        }
    }
    if (mpCDF3SeqCtrl->mpCDF3SeqGUI != nullptr)
        mpCDF3SeqCtrl->mpCDF3SeqGUI->UpdatePanelsBitmapState();
    return true;
}

void Main_cls::OpenFileEdit(const wxString& caption, bool clear)
{
    if (mpCDF3SeqCtrl == nullptr)
        return;
    DF3Sequence_cls* slot = mpCDF3SeqCtrl->GetPDF3SeqActive();
    // The form offers the slot's first sequence as it was opened.
    if (slot->GetFileSequenceCount() > 0) {
        const FileSequenceWX_cls& shown = slot->GetFileSequence(0);
        mCFPathEdit.mstrPath = shown.mstrFormat;
        mCFPathEdit.mStartNumber = shown.mStartNumber;
        mCFPathEdit.mSecondNumber = shown.mSecondNumber;
    } else {
        mCFPathEdit.mStartNumber = slot->GetFirstNumberNew();
        mCFPathEdit.mSecondNumber = slot->GetSecondNumberNew();
    }
    mCFPathEdit.mbStartEnabled = true;
    mCFPathEdit.mbSecondEnabled = true;
    mCFPathEdit.mbSaveDialog = false;
    mCFPathEdit.SetDisable();
    mCFPathEdit.SetToolTipText(CatalogText(
        "Tooltip for Open Data", "The first file of the data. A frame number in its name may stand as a field "
                                 "(\"%04d\"); \"Initial sequence\" gives the number to start from and, for "
                                 "names with two number fields, the second number. \"Reference\" picks the file."));
    if (!mCFPathEdit.OpenModalDialog(caption))
        return;
    // The numbers serve this open only: the slot's append takes them.
    slot->SetFirstNumberNew(mCFPathEdit.mStartNumber);
    slot->SetSecondNumberNew(mCFPathEdit.mSecondNumber);
    if (AddFileSequence(mCFPathEdit.mstrPath, true, clear))
        GCUndoList.Clear();
}

void Main_cls::SetToolTip(bool on)
{
    mCToolTip.mValue = on;
    wxToolTip::Enable(on);
}
