#include "animation/clsCameraPathCtrl.h"

#include <algorithm>
#include <memory>

#include <wx/event.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsComCamera.h"
#include "animation/clsStereoGram.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsBlockMarker.h"
#include "base/clsCLocale.h"
#include "base/clsReadRefusals.h"
#include "base/clsUndoManager.h"
#include "widgets/clsWidgetCommon.h"
#include "widgets/clsWidgetsSeam.h"

CameraPathCtrl_cls::CameraPathCtrl_cls(FrameMain_cls* frame, StereoGram_cls* stereo) : mpCFrameMain(frame)
{
    mVpCPath.reserve(kPathNum);
    for (int i = 0; i < kPathNum; ++i) {
        mVpCPath.push_back(new CameraPathGLGUI_cls);
        mVpCPath.back()->LinkStereoGramCLS(stereo);
    }
    mCConfItemList.Clear();
    mCConfItemList.mbSetDefault = true;
    mCConfItemList.Add(&mCCameraNum, wxT("CameraNum="), wxT("1"));
    mCConfItemList.Add(&mCUseEnsemble, wxT("UseEnsemble="), wxT("0"));
    mCConfItemList.Add(&mCEnsembleSampleNum, wxT("EnsembleSampleNum="), wxT("4"));
    // Each sample is a full pass of the view: as many as the panel offers.
    mCEnsembleSampleNum.SetReadRange(1, 255);
    mCConfItemListConf.Clear();
}

// The destructor, InitGUI and UpdateItems are defined with the dialog they
// create, in app/clsCameraPathGUI.cpp.

int CameraPathCtrl_cls::CameraNumInTable() const
{
    return std::clamp(static_cast<int>(mCCameraNum.mValue), 0, kPathNum);
}

int CameraPathCtrl_cls::GetActiveIndex()
{
    if (mActive == -1)
        mActive = 0;
    mActive = std::clamp(mActive, 0, kPathNum - 1);
    return mActive;
}

void CameraPathCtrl_cls::SetActiveIndex(int index)
{
    mActive = index;
    GetActiveIndex();
}

CameraPath_cls* CameraPathCtrl_cls::GetActivePath()
{
    return GetActivePathGLGUI();
}

CameraPathGLGUI_cls* CameraPathCtrl_cls::GetActivePathGLGUI()
{
    return mVpCPath[static_cast<size_t>(GetActiveIndex())];
}

CameraPathGLGUI_cls* CameraPathCtrl_cls::GetPath(int slot) const
{
    if (slot < 0 || slot >= kPathNum)
        return nullptr;
    return mVpCPath[static_cast<size_t>(slot)];
}

std::vector<Parameters_cls*> CameraPathCtrl_cls::GetAnimatedParameters() const
{
    std::vector<Parameters_cls*> params;
    StereoGram_cls* stereo = nullptr;
    for (int i = 0; i < CameraNumInTable(); ++i) {
        CameraPathGLGUI_cls* path = mVpCPath[static_cast<size_t>(i)];
        for (Parameters_cls* p :
             {&path->mCCamPos, &path->mCCamTop, &path->mCAncPos, &path->mCCamRotYPR, &path->mCCamSky})
            params.push_back(p);
        if (stereo == nullptr)
            stereo = path->mpCStereoGram;
    }
    if (stereo != nullptr)
        params.push_back(&stereo->mCDistanceOfEyes);
    return params;
}

double CameraPathCtrl_cls::GetCurrentTime() const
{
    if (AnimationSeam_cls::mspFnTimeCtrlOf != nullptr) {
        if (TimeCtrl_cls* clock = AnimationSeam_cls::mspFnTimeCtrlOf(nullptr))
            return clock->GetDoubleIndex(-1);
    }
    return Parameters_cls::msCurrentDoubleIndex;
}

void CameraPathCtrl_cls::ClearPath()
{
    mCCameraNum.mValue = 0;
    mActive = 0;
    mbCountRead = false;
    // A read that brings fewer cameras (or none) must not leave the views
    // offering, or looking through, the ones that went, nor the time line's
    // camera rows taking keys for them.
    Post(WidgetCommon_cls::kIdRefreshCameraList);
    Post(WidgetCommon_cls::kIdRefreshTimeLine);
    Post(WidgetCommon_cls::kIdRefresh);
}

bool CameraPathCtrl_cls::AddPath()
{
    const int count = CameraNumInTable();
    if (count >= kPathNum)
        return false;
    auto links = std::make_shared<std::vector<CameraLinkGone_cls>>();
    GCUndoList.SetNewCommand(new ComCameraAdd_cls(this, count, nullptr, links),
                             new ComCameraDelete_cls(this, count, links));
    GCUndoList.ExecCurrent();
    return true;
}

void CameraPathCtrl_cls::DeletePath()
{
    if (CameraNumInTable() <= 1)
        return;
    const int active = GetActiveIndex();
    if (active >= CameraNumInTable())
        return;
    auto links = std::make_shared<std::vector<CameraLinkGone_cls>>();
    GCUndoList.SetNewCommand(new ComCameraDelete_cls(this, active, links),
                             new ComCameraAdd_cls(this, active, mVpCPath[static_cast<size_t>(active)], links));
    GCUndoList.ExecCurrent();
}

void CameraPathCtrl_cls::CopySlot(int to, int from)
{
    mVpCPath[static_cast<size_t>(to)]->CopyFromP(mVpCPath[static_cast<size_t>(from)]);
}

void CameraPathCtrl_cls::AddPathExecute(int slot, const CameraPathGLGUI_cls* copy, bool updateDialog,
                                        const std::vector<CameraLinkGone_cls>* linksGone)
{
    const int count = CameraNumInTable();
    if (count >= kPathNum || slot < 0 || slot > count)
        return;
    // A camera put back between others (the undo of a delete) pushes the
    // cameras behind it up again.
    for (int i = count; i > slot; --i)
        CopySlot(i, i - 1);
    CameraPathGLGUI_cls* path = mVpCPath[static_cast<size_t>(slot)];
    if (copy != nullptr)
        path->CopyFromP(copy);
    else
        path->InitializeCamera();
    mCCameraNum.mValue = count + 1;
    // The views name their cameras by number: those behind slot move up
    // with their camera. The poses are taken anew at the next paint: a slot
    // still holds the pose of the camera that was in it.
    if (mpCFrameMain != nullptr && AnimationSeam_cls::mspFnCameraInserted != nullptr)
        AnimationSeam_cls::mspFnCameraInserted(mpCFrameMain, slot, count + 1,
                                               linksGone != nullptr ? *linksGone
                                                                    : std::vector<CameraLinkGone_cls>());
    if (mpCFrameMain != nullptr && AnimationSeam_cls::mspFnRequestCameraUpdate != nullptr)
        AnimationSeam_cls::mspFnRequestCameraUpdate(mpCFrameMain);
    if (updateDialog && mpCPathDialog != nullptr && AnimationSeam_cls::mspFnCameraPathListChanged != nullptr)
        AnimationSeam_cls::mspFnCameraPathListChanged(mpCPathDialog);
    Post(WidgetCommon_cls::kIdRefreshCameraList);
    Post(WidgetCommon_cls::kIdRefresh);
}

void CameraPathCtrl_cls::DeletePathExecute(int slot, std::vector<CameraLinkGone_cls>* linksGone)
{
    const int count = CameraNumInTable();
    if (linksGone != nullptr)
        linksGone->clear();
    if (slot < 0 || slot >= count)
        return;
    if (mpCFrameMain != nullptr && AnimationSeam_cls::mspFnDeselectAllIf != nullptr) {
        AnimationSeam_cls::mspFnDeselectAllIf(mpCFrameMain, wxT("CamPos"));
        AnimationSeam_cls::mspFnDeselectAllIf(mpCFrameMain, wxT("AncPos"));
    }
    for (int i = slot + 1; i < kPathNum; ++i)
        CopySlot(i - 1, i);
    mCCameraNum.mValue = count - 1;
    if (mActive >= slot)
        --mActive;
    // The views name their cameras by number: those behind slot move down
    // with their camera. The poses are taken anew at the next paint: a slot
    // still holds the pose of the camera that was in it.
    if (mpCFrameMain != nullptr && AnimationSeam_cls::mspFnCameraRemoved != nullptr) {
        std::vector<CameraLinkGone_cls> gone;
        AnimationSeam_cls::mspFnCameraRemoved(mpCFrameMain, slot, count - 1, linksGone != nullptr ? *linksGone : gone);
    }
    if (mpCFrameMain != nullptr && AnimationSeam_cls::mspFnRequestCameraUpdate != nullptr)
        AnimationSeam_cls::mspFnRequestCameraUpdate(mpCFrameMain);
    if (mpCPathDialog != nullptr && AnimationSeam_cls::mspFnCameraPathReconnect != nullptr &&
        AnimationSeam_cls::mspFnCameraPathListChanged != nullptr) {
        AnimationSeam_cls::mspFnCameraPathReconnect(mpCPathDialog);
        AnimationSeam_cls::mspFnCameraPathListChanged(mpCPathDialog);
    }
    Post(WidgetCommon_cls::kIdRefreshCameraList);
    Post(WidgetCommon_cls::kIdRefreshTimeLine);
    Post(WidgetCommon_cls::kIdRefresh);
}

void CameraPathCtrl_cls::DrawPath(const PositionAndDirection_cls& viewPose)
{
    const int count = CameraNumInTable();
    for (int i = 0; i < count; ++i) {
        CameraPathGLGUI_cls* path = mVpCPath[static_cast<size_t>(i)];
        if (path->mCPosDir == viewPose)
            continue;
        path->DrawPath();
    }
}

wxString CameraPathCtrl_cls::Serialize(bool project)
{
    if (!project)
        return mCConfItemListConf.SerializeAll();
    wxString text;
    const int count = CameraNumInTable();
    for (int i = 0; i < count; ++i)
        text += mVpCPath[static_cast<size_t>(i)]->Serialize();
    text += mCConfItemList.SerializeAll();
    return text;
}

void CameraPathCtrl_cls::ReadStrLine(std::wistream& stream, std::wstring& line)
{
    if (BlockMarker_cls::IsLine(line, CameraPath_cls::kBlockStart)) {
        const int count = CameraNumInTable();
        if (count < kPathNum) {
            CameraPathGLGUI_cls* path = mVpCPath[static_cast<size_t>(count)];
            path->InitializeCamera();
            mCCameraNum.mValue = count + 1;
            Post(WidgetCommon_cls::kIdRefreshCameraList);
            Post(WidgetCommon_cls::kIdRefresh);
            path->ReadStrLine(stream, line);
        } else {
            // No slot left: the block is read past and dropped.
            CameraPathGLGUI_cls surplus;
            surplus.ReadStrLine(stream, line);
        }
    }
    // The camera blocks come before their count: the count is kept to the
    // paths read (a larger one would bring in paths the project does not
    // hold), and at least one camera is in use. A count that does not read
    // and a second count line would drop paths: they are listed, and the
    // paths read are kept.
    long long stated = 0;
    if (mCCameraNum.FindCount(line, stated)) {
        const int read = CameraNumInTable();
        const bool taken = stated >= 0 && !mbCountRead;
        mbCountRead = true;
        if (taken)
            mCCameraNum.mValue = static_cast<int32_t>(std::clamp<long long>(stated, 1, std::max(read, 1)));
        if (read == 0) {
            mCCameraNum.mValue = 0;
            KeepOneCamera();
        }
        if (!taken || CameraNumInTable() != stated)
            ReadRefusals_cls::Refuse(line + CLocale_cls::FormatWX(" (read as %d)", CameraNumInTable()).ToStdWstring());
    } else {
        mCConfItemList.ReadStrLineAll(line);
    }
    mCConfItemListConf.ReadStrLineAll(line);
}

void CameraPathCtrl_cls::KeepOneCamera()
{
    if (CameraNumInTable() > 0)
        return;
    mVpCPath[0]->InitializeCamera();
    mCCameraNum.mValue = 1;
    mActive = 0;
    Post(WidgetCommon_cls::kIdRefreshCameraList);
    Post(WidgetCommon_cls::kIdRefreshTimeLine);
    Post(WidgetCommon_cls::kIdRefresh);
}

void CameraPathCtrl_cls::Post(int id)
{
    wxWindow* frame = mpCFrameMain != nullptr && WidgetsSeam_cls::mspFnFrameWindow != nullptr
                          ? WidgetsSeam_cls::mspFnFrameWindow(mpCFrameMain)
                          : nullptr;
    if (frame == nullptr)
        return;
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->AddPendingEvent(event);
}
