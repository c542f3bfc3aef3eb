// The output format section of the render controller: the picture's size
// with its presets, the file type and colour depth, antialiasing and
// jitter, the renderer's display and pause switches, alpha, and whether the
// written files name each other by absolute paths. It builds the "Format"
// page of the POV-Ray dialog and gives the format lines of every .ini file.
#pragma once

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "povray/clsPovOptions.h"
#include "volume/clsImgSizeTemplate.h"

class PovRay_cls;
class wxWindow;

class PovFormat_cls : public PovOptions_cls {
public:
    static constexpr int kFileTypeNum = 8;
    // The page's ranges; sizes read from projects are kept inside them too.
    static constexpr int kWidthMin = 40;
    static constexpr int kHeightMin = 30;
    static constexpr int kSizeMax = 8192;

    explicit PovFormat_cls(PovRay_cls* owner);

    void SetToDefault();
    // The "Format" page on the notebook page parent.
    void SetMNumFormat(wxWindow* parent);
    // A size preset sets the size at once; "Custom" shows the two fields.
    void HideAndShow();
    // Appends the format lines of the .ini file. While an animation is
    // written the renderer never waits at the end of a frame.
    void GetStrPovFormat(wxString& out) const;
    // The file type in use: a project may hold any number, which then
    // counts as the first type.
    unsigned GetFileType() const;
    // The extension the renderer gives the picture of the chosen format
    // (".png", ".bmp", ".ppm", ".jpg", ".exr", ".hdr").
    wxString GetPictureExtension() const;
    // A size from a project is kept inside the page's ranges, and the
    // preset follows it.
    void AfterProjectLine();

    ImgSizeTemplate_cls mCImgSizeTemplate;
    PovRay_cls* mpCPovRay;
    int mIdxSizePreset = -1;
    int mIdxWidthHeight = -1;
    wxString mAstrFileType[kFileTypeNum];
    wxString mAstrFileTypeLabel[kFileTypeNum];

    ConfItemUINT_cls mCOutputFormat{"PovOutputFomat=", "0"};
    ConfItemINT_cls mCWidth{"PovCameraWidth=", "640"};
    ConfItemINT_cls mCHeight{"PovCameraHeight=", "480"};
    ConfItemBOOL_cls mCbFileAbsolute{"PovFileAbsolute=", "0"};
    ConfItemBOOL_cls mCbAntialias{"PovAntialias=", "0"};
    ConfItemBOOL_cls mCbDisplay{"PovDisplay=", "1"};
    ConfItemBOOL_cls mCbPauseWhenDone{"PovPauseWhenDone=", "0"};
    ConfItemBOOL_cls mCbJitter{"PovJitter=", "0"};
    ConfItemBOOL_cls mCbOutputAlpha{"PovOutputAlpha=", "0"};
    ConfItemFLOAT_cls mCAntiAliasThreshold{"PovAntiAliasThreshold=", "0.15"};
    ConfItemFLOAT_cls mCJitterAmount{"PovJitterAmount=", "1"};
    ConfItemINT_cls mCAntiAliasDepth{"PovAntiAliasDepth=", "3"};
    ConfItemList_cls mCConfItemList;
};
