// The photon-mapping settings of the render controller: whether the renderer
// shoots photons, how many and how deep they are traced. Its page "Photons"
// of the POV-Ray dialog edits them; the scene gets the photons block of
// global_settings, and every object that takes part says through its own
// photons line whether it is a target, reflects, refracts or collects.
#pragma once

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "povray/clsPovOptions.h"

class wxWindow;

class PovPhotons_cls : public PovOptions_cls {
public:
    PovPhotons_cls();
    PovPhotons_cls(const PovPhotons_cls&) = delete;
    PovPhotons_cls& operator=(const PovPhotons_cls&) = delete;

    void SetToDefault();
    // The "Photons" page on the notebook page parent; the working
    // directory is not used.
    void SetMNumPhotons(wxWindow* parent, const wxString* workingDir);
    // The count and trace rows only while photons are used.
    void HideAndShow();
    // The photons block of global_settings; empty without photons.
    wxString GetPovStrGlobal() const;
    // Photons add nothing to the .ini file.
    wxString GetPovStrIni() const { return wxString(); }
    // The photons line of one object: a is its opacity, b and c its least
    // reflection; noTarget keeps it out of the photon targets. Empty
    // without photons.
    wxString GetPovStrPhotonSetting(double a, double b, double c, bool noTarget) const;

    int mIdxType = -1;
    int mIdxCount = -1;
    int mIdxMaxTrace = -1;
    ConfItemUINT_cls mCPhotonsType;
    ConfItemINT_cls mCPhotonsCount;
    ConfItemINT_cls mCPhotonsMaxTrace;
    ConfItemList_cls mCConfItemList;
    wxString mAStrType[2];
};
