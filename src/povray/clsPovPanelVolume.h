// The pages "Volume" and "Isosurface" of the POV-Ray dialog. They edit the
// program-wide defaults of the volume and isosurface objects, which those
// objects own, read when they write their scene text and keep in projects;
// the two sections therefore hold no settings of their own.
#pragma once

#include "base/clsConfItemList.h"
#include "povray/clsPovOptions.h"

class PovRay_cls;
class wxWindow;

class PovPanelVolume_cls : public PovOptions_cls {
public:
    explicit PovPanelVolume_cls(PovRay_cls* owner);

    // The list stays empty: the settings are the volume objects'.
    void SetToDefault() { mCConfItemList.Clear(); }
    void SetMNumVolume(wxWindow* page);
    // "AALevel/Threshold" for adaptive sampling, "Intervals" otherwise.
    void HideAndShow();
    // The volume objects write their own text.
    void GetStrPovPanelVolume(wxString&) const {}

    PovRay_cls* mpCPovRay;
    int mIdxMethod = -1;
    int mIdxIntervals = -1;
    int mIdxAARow = -1;
    ConfItemList_cls mCConfItemList;
    wxString mAStrInterpolate[3];
    wxString mAStrMethod[3];
};

class PovPanelIsosurf_cls : public PovOptions_cls {
public:
    explicit PovPanelIsosurf_cls(PovRay_cls* owner);

    // The list stays empty: the settings are the isosurface objects'.
    void SetToDefault() { mCConfItemList.Clear(); }
    void SetMNumIsosurf(wxWindow* page);
    // Accuracy and gradient rows for a surface over the data, the mesh file
    // for a linked mesh; the maximum gradient is fixed only when static.
    void HideAndShow();
    // The isosurface objects write their own text.
    void GetStrPovPanelIsosurf(wxString&) const {}

    PovRay_cls* mpCPovRay;
    int mIdxOutputType = -1;
    int mIdxMesh2Path = -1;
    int mIdxAccuracy = -1;
    int mIdxDynamicRow = -1;
    int mIdxGradientRow = -1;
    int mIdxMaxGradient = -1;
    ConfItemList_cls mCConfItemList;
    wxString mAStrOutputType[3];
    wxString mAStrGradient[2];
};
