#include "povray/clsPovPhotons.h"

#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "povray/clsPovRay.h"
#include "widgets/clsDialogEXKey.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

PovPhotons_cls::PovPhotons_cls() : mCPhotonsType("PovPhotonsType=", "0"), mCPhotonsCount("PovPhotonsCount=", "20"),
                                   mCPhotonsMaxTrace("PovPhotonsMaxTrace=", "5")
{
    SetToDefault();
    mCPhotonsType.SetReadRange(0, 1);
    // The photon count and trace level from a project are written as they
    // stand: the renderer takes them, and the count's product is made wide.
}

void PovPhotons_cls::SetToDefault()
{
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCPhotonsType, "PovPhotonsType=", "0");
    mCConfItemList.Add(&mCPhotonsCount, "PovPhotonsCount=", "20");
    mCConfItemList.Add(&mCPhotonsMaxTrace, "PovPhotonsMaxTrace=", "5");
}

wxString PovPhotons_cls::GetPovStrGlobal() const
{
    if (mCPhotonsType.mValue == 0)
        return wxString();
    // The four settings share one line, as the renderer reads them alike.
    wxString text = "\tphotons {\n";
    // A project may hold any count: the product must not overflow.
    text += CLocale_cls::FormatWX("\t\tcount %lld", 1000LL * mCPhotonsCount.mValue);
    text += CLocale_cls::FormatWX("\t\tautostop %d", 0);
    text += CLocale_cls::FormatWX("\t\tjitter %g", 0.4);
    text += CLocale_cls::FormatWX("\t\tmax_trace_level %d", mCPhotonsMaxTrace.mValue);
    text += "\t}\n";
    return text;
}

wxString PovPhotons_cls::GetPovStrPhotonSetting(double a, double b, double c, bool noTarget) const
{
    if (mCPhotonsType.mValue == 0)
        return wxString();
    // Strict comparisons: a value that is no number turns nothing off.
    const bool refractionOff = a > 0.8;
    const bool reflectionOff = b < 0.1 && c < 0.2;
    const bool targetOff = noTarget || (refractionOff && reflectionOff);
    const bool collectOff = a < 0.1;
    auto word = [](bool off) { return wxString(off ? "off " : "on "); };
    return "\tphotons{ target " + word(targetOff) + "reflection " + word(reflectionOff) + "refraction " +
           word(refractionOff) + "collect " + word(collectOff) + "}\n";
}

void PovPhotons_cls::SetMNumPhotons(wxWindow* parent, const wxString*)
{
    MultiNumericalInputsPanel_cls* form = wxDialogEXKey::InitializeMNumPanel(&mpCMNumPanel, parent, 0);
    form->mLabelWidth = -1;
    form->mListWidth = 108;
    mAStrType[0] = _("No Photons");
    mAStrType[1] = _("Use Photons");
    // The list writes the unsigned setting as int.
    mIdxType = form->CombinePointerList(reinterpret_cast<int*>(&mCPhotonsType.mValue), 2, mAStrType,
                                        _("Photon Mapping"));
    mIdxCount = form->CombinePointerSizer(2, _("photon (x1000)"));
    form->CombinePointer(7, &mCPhotonsCount.mValue, wxString());
    form->SetRange(2, 2500);
    form->CombinePointer(11, &mCPhotonsCount.mValue, wxString());
    form->SetRange(2, 2500);
    mIdxMaxTrace = form->CombinePointerSizer(2, "max_trace_level");
    form->CombinePointer(7, &mCPhotonsMaxTrace.mValue, wxString());
    form->SetRange(2, 10);
    form->CombinePointer(11, &mCPhotonsMaxTrace.mValue, wxString());
    form->SetRange(2, 10);
    form->mPaddingWidth = 340;
    form->FinishSetting(nullptr, true);
    form->SetFuncHook(PovRay_cls::HookPhotons, 0, -1, nullptr);
    HideAndShow();
}

void PovPhotons_cls::HideAndShow()
{
    if (mpCMNumPanel == nullptr)
        return;
    HideAndShowBegin();
    const bool on = mCPhotonsType.mValue != 0;
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxCount), on);
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxMaxTrace), on);
    HideAndShowEnd();
}
