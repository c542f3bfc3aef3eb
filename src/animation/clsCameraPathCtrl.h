// The table of 16 camera paths, of which the first CameraNum are in use, the
// active camera that the camera-path dialog edits, and the ensemble settings
// of the views. Cameras are added and deleted through the undo stack; the
// whole set is saved in projects as one "--CameraPath" block per camera in
// use followed by the settings lines.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsCameraPathGLGUI.h"
#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "widgets/clsDialogControl.h"

class CameraPathGUI_cls;
class FrameMain_cls;
class StereoGram_cls;
class wxWindow;

class CameraPathCtrl_cls : public DialogControl_cls {
public:
    static constexpr int kPathNum = 16;

    CameraPathCtrl_cls(FrameMain_cls* frame, StereoGram_cls* stereo);
    ~CameraPathCtrl_cls() override;
    CameraPathCtrl_cls(const CameraPathCtrl_cls&) = delete;
    CameraPathCtrl_cls& operator=(const CameraPathCtrl_cls&) = delete;

    // Creates the camera-path dialog over parent at the stored rectangle.
    void InitGUI(wxWindow* parent) override;
    // With the dialog: evaluates the active camera at the current scene time
    // and lets the dialog's forms reload their values.
    void UpdateItems(bool force) override;

    // The active camera (an active index of -1 reads as 0).
    CameraPath_cls* GetActivePath();
    CameraPathGLGUI_cls* GetActivePathGLGUI();
    CameraPathGLGUI_cls* GetPath(int slot) const;
    int GetCameraNum() const { return mCCameraNum.mValue; }
    int GetActiveIndex();
    void SetActiveIndex(int index);
    // The current scene time, from the clock when there is one.
    double GetCurrentTime() const;
    // The animated parameters of every camera in use, and the eye distance
    // of the stereo settings they share (the time line shows only the
    // active camera's position and anchor).
    std::vector<Parameters_cls*> GetAnimatedParameters() const;

    // No camera in use, camera 0 active: before a project is read.
    void ClearPath();
    // After a read that brought no camera (a project cut short, a count of
    // none): the first path, with its start values, is the one in use.
    void KeepOneCamera();
    // Undoable add of a fresh camera behind the cameras in use; refused
    // (false) when all slots are in use.
    bool AddPath();
    // Undoable delete of the active camera; the last camera stays.
    void DeletePath();
    // Puts a camera into slot (a copy of copy, or a fresh camera); cameras
    // from slot on move up one slot first, and the views keep looking
    // through the ones they did; the views in linksGone (what the delete
    // this undoes left) look through the camera of slot again. Refused when
    // the table is full or slot is past the cameras in use.
    void AddPathExecute(int slot, const CameraPathGLGUI_cls* copy, bool updateDialog,
                        const std::vector<CameraLinkGone_cls>* linksGone = nullptr);
    // Removes the camera in slot; later cameras move down one slot and the
    // last slot keeps its content. The views keep looking through the
    // cameras they did; those on the camera removed take the free camera
    // and are written to linksGone (when given, emptied first).
    void DeletePathExecute(int slot, std::vector<CameraLinkGone_cls>* linksGone = nullptr);

    // Draws every camera in use except the one the view looks through.
    void DrawPath(const PositionAndDirection_cls& viewPose);

    // Project text (the camera blocks and the settings), or with false the
    // configuration text, which is empty.
    wxString Serialize(bool project);
    void ReadStrLine(std::wistream& stream, std::wstring& line);

    FrameMain_cls* mpCFrameMain;
    std::vector<CameraPathGLGUI_cls*> mVpCPath;
    // The camera-path dialog, null until first opened; owned (the base's
    // dialog pointer holds the same dialog).
    CameraPathGUI_cls* mpCPathDialog = nullptr;
    ConfItemList_cls mCConfItemList;
    ConfItemINT_cls mCCameraNum;
    ConfItemBOOL_cls mCUseEnsemble;
    ConfItemINT_cls mCEnsembleSampleNum;
    ConfItemList_cls mCConfItemListConf;
    int mActive = 0;
    // Whether the text read since ClearPath held its count line: a second
    // one is passed over.
    bool mbCountRead = false;

private:
    void Post(int id);
    // Takes camera `from` into slot `to` (parameters and settings).
    void CopySlot(int to, int from);
    // CameraNum within 0..16.
    int CameraNumInTable() const;
};
