// The render settings section of the render controller: which frames an
// animation covers, what one render uses beside the paths (stereo passes,
// the render camera), and its page "Render Type" of the POV-Ray dialog.
#pragma once

#include <istream>
#include <string>

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "povray/clsPovOptions.h"

class PovRay_cls;
class wxWindow;

class PovRender_cls : public PovOptions_cls {
public:
    // Preview views offered as camera sources, and camera paths at most.
    static constexpr int kPreviewNum = 4;
    static constexpr int kCameraChoiceMax = 5 + 16;

    PovRender_cls();
    PovRender_cls(const PovRender_cls&) = delete;
    PovRender_cls& operator=(const PovRender_cls&) = delete;

    // The render camera as a camera source: -1 the active camera path, -2
    // a preview view, 0 and above that camera path.
    int GetCameraIndex() const;

    void SetToDefault();
    // The frames an animation export covers: region 0 the time line's work
    // area (workMin..workMax), 1 every frame (0..maxFrame), 2 the custom
    // range within the work area; always inside 0..maxFrame. A range that
    // holds no frame comes back with last before first. A region a project
    // holds beyond 2 counts as the work area.
    void GetFrameRange(int workMin, int workMax, int maxFrame, int& first, int& last) const;
    // The "Render Type" page on the notebook page parent.
    void SetMNumRender(wxWindow* parent);
    // The stereo eye is offered only while the stereo settings are not mono.
    void HideAndShow();
    // The camera list with cameraNum camera paths (clamped to 0..16).
    void SetCameraChoices(int cameraNum);
    // Reads a line of a settings text into the items.
    void ReadStrLine(const std::wstring& line);
    // A "PovRenderCamera=" line is judged once the whole text is read: the
    // count of cameras in use stands after it. Begin forgets a line of an
    // earlier read; End holds a camera read past the list (the active
    // camera, the four views, then cameraCount cameras) at its last entry
    // and lists the line among the refused ones. A value not read from the
    // text is left as it is.
    void BeginCameraLineCheck() { mCCameraLineRead = CameraLineRead_cls(); }
    void EndCameraLineCheck(int cameraCount);
    // The camera path of slot was deleted (count are left): a render camera
    // on a later path keeps it under its new number; one on that path
    // follows the active camera, and true is returned.
    bool FollowCameraRemoved(int slot, int count);
    // A camera path came into slot and the later ones moved up one: the
    // render camera keeps its path; named, it renders through slot again.
    void FollowCameraInserted(int slot, int count, bool named);

    // 0 the time line's work area, 1 the whole scene, 2 the custom range.
    ConfItemUINT_cls mCRenderRegion{"PovRenderRegion=", "0"};
    ConfItemINT_cls mCRegionCustomMin{"PovRegionCustomMin=", "0"};
    ConfItemINT_cls mCRegionCustomMax{"PovRegionCustomMax=", "100"};
    // 0 "No Stereo", 1 "LEFT", 2 "RIGHT", 3 "Render/Export Both".
    ConfItemINT_cls mCPovStereoEye{"PovStereoEye=", "0"};
    // 0 the active path, 1..4 a preview view, 5 and above path i - 5.
    ConfItemINT_cls mCPovRenderCamera{"PovRenderCamera=", "0"};
    ConfItemList_cls mCConfItemList;

    PovRay_cls* mpCPovRay = nullptr;
    // The last render camera line read, and where the text stood after it.
    struct CameraLineRead_cls {
        bool mbRead = false;
        std::wstring mLine;
        std::wistream::pos_type mAfter = -1;
    };
    CameraLineRead_cls mCCameraLineRead;
    // Form items the rules and the hook refer to (-1: not on the page).
    int mIdxRegion = -1;
    int mIdxCustomRegion = -1;
    int mIdxStereoEye = -1;
    int mIdxCamera = -1;
    wxString mAStrCamera[kCameraChoiceMax];
    wxString mAStrStereoEye[4];
    wxString mAStrRegion[3];
    wxString mStrRegionSeparator{" - "};
};
