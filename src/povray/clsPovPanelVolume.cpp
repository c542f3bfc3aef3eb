/*
 * Builds two dialog pages whose widgets are bound to static members of PovVolume_cls and
 * PovIsosurface_cls, so an edit changes values shared by the whole program and not those of one
 * object. Each SetMNum method adds its items in page order, keeps the indexes it needs later,
 * finishes the form, sets the hook and then calls HideAndShow. HideAndShow reads the shared
 * settings again and shows the rows that suit them, so it has to run after a change of method,
 * output type or gradient type.
 */
#include "povray/clsPovPanelVolume.h"

#include <wx/intl.h>

#include "base/clsMsgBox.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsPovVolume.h"
#include "povray/clsPovRay.h"
#include "widgets/clsDialogEXKey.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetEX.h"

namespace {

// The lists write their unsigned settings as int.
int* PanelAsInt(ConfItemUINT_cls& item)
{
    // The language allows an unsigned object to be accessed as the int of the same size, and the
    // small list values read the same either way.
    return reinterpret_cast<int*>(&item.mValue);
}

} // namespace

PovPanelVolume_cls::PovPanelVolume_cls(PovRay_cls* owner) : mpCPovRay(owner)
{
    SetToDefault();
}

void PovPanelVolume_cls::SetMNumVolume(wxWindow* page)
{
    MultiNumericalInputsPanel_cls* form = wxDialogEXKey::InitializeMNumPanel(&mpCMNumPanel, page, 0);
    form->mLabelWidth = -1;
    form->mListWidth = 108;
    form->mControlWidth = 108;
    mAStrInterpolate[0] = "0: None";
    mAStrInterpolate[1] = "1: Tri-Linear";
    mAStrInterpolate[2] = "2: Tri-Cubic";
    mAStrMethod[0] = "1: Random";
    mAStrMethod[1] = "2: Evenly";
    mAStrMethod[2] = "3: Adaptive";
    form->CombinePointerSizer(2, _("Volume Method"));
    form->CombinePointerList(PanelAsInt(PovVolume_cls::msCInterpolate), 3, mAStrInterpolate, wxString());
    // The method counts from 1.
    mIdxMethod = form->CombinePointer(6, PanelAsInt(PovVolume_cls::msCMethod), wxString(), true, 3, mAStrMethod, 1, 1);
    // Kept because HideAndShow swaps this item with the antialias row.
    mIdxIntervals = form->CombinePointer(11, &PovVolume_cls::msCInterval.mValue, "Intervals");
    form->SetRange(1, 63);
    form->CombinePointerSizer(2, _("Samples(min,max)"));
    form->CombinePointer(11, &PovVolume_cls::msCSampleMin.mValue, wxString());
    form->SetRange(4, 2048);
    form->CombinePointer(11, &PovVolume_cls::msCSampleMax.mValue, wxString());
    form->SetRange(8, 2048);
    mIdxAARow = form->CombinePointerSizer(2, _("AALevel/Threshold"));
    form->CombinePointer(11, &PovVolume_cls::msCAALevel.mValue, wxString());
    form->SetRange(2, 16);
    form->CombinePointer(2, &PovVolume_cls::msCAAThreshould.mValue, wxString());
    form->CombinePointer(4, &PovVolume_cls::msCbPeriodic.mValue, _("Periodic"));
    form->mPaddingWidth = 340;
    form->FinishSetting(nullptr, true);
    form->SetFuncHook(PovRay_cls::HookVolume, 0, -1, nullptr);
    HideAndShow();
}

void PovPanelVolume_cls::HideAndShow()
{
    if (mpCMNumPanel == nullptr)
        return;
    HideAndShowBegin();
    // 3 is the stored number and not the list position: the labels start at 1, so "3: Adaptive" is
    // the third entry. Methods 1 and 2 show "Intervals" and hide the antialias row.
    const bool adaptive = PovVolume_cls::msCMethod.mValue == 3;
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxAARow), adaptive);
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxIntervals), !adaptive);
    HideAndShowEnd();
}

PovPanelIsosurf_cls::PovPanelIsosurf_cls(PovRay_cls* owner) : mpCPovRay(owner)
{
    SetToDefault();
}

void PovPanelIsosurf_cls::SetMNumIsosurf(wxWindow* page)
{
    MultiNumericalInputsPanel_cls* form = wxDialogEXKey::InitializeMNumPanel(&mpCMNumPanel, page, 0);
    form->mLabelWidth = -1;
    form->mListWidth = 100;
    mAStrOutputType[0] = _("Link to .df3");
    mAStrOutputType[1] = "Link to *.pov (Mesh2)";
    mAStrOutputType[2] = "Pack in pov";
    mAStrGradient[0] = "static";
    mAStrGradient[1] = "dynamic";
    mIdxOutputType = form->CombinePointerList(PanelAsInt(PovIsosurface_cls::msCOutputType), 3, mAStrOutputType,
                                              _("isosurface type"));
    // The "Sequential" item must be added right after this one: HideAndShow reaches it as
    // mIdxMesh2Path + 1.
    mIdxMesh2Path = form->CombinePointer(14, &PovIsosurface_cls::msCMesh2Path.mStrValue, "Mesh2 File");
    form->CombinePointer(4, &PovIsosurface_cls::msCbMesh2Sequential.mValue, "Sequential (%04d)");
    form->CombinePointerSizer(2, "Trace/Accuracy");
    const int trace = form->CombinePointer(11, &PovIsosurface_cls::msCMaxTrace.mValue, wxString());
    form->SetRange(0, 128);
    mIdxAccuracy = form->CombinePointer(2, &PovIsosurface_cls::msCAccuracy.mValue, wxString());
    mIdxGradientRow = form->CombinePointerSizer(2, "max_gradient");
    const int gradient = form->CombinePointerList(PanelAsInt(PovIsosurface_cls::msCTypeGradient), 2, mAStrGradient,
                                                  "max_gradient");
    mIdxMaxGradient = form->CombinePointer(2, &PovIsosurface_cls::msCMaxGradient.mValue, wxString());
    // A row takes an index of its own and its items take the next ones. If the row is 12, the
    // three evaluate fields are 13, 14 and 15, which is how the tips below find them.
    mIdxDynamicRow = form->CombinePointerSizer(3, "dynamic");
    // Bound by reference: a copy of each value would leave the fields pointing at a loop variable
    // that is gone.
    for (float& value : PovIsosurface_cls::msCEvaluate.mAValue)
        form->CombinePointer(2, &value, wxString());
    form->mPaddingWidth = 340;
    form->FinishSetting(nullptr, true);
    form->SetFuncHook(PovRay_cls::HookIsosurf, 0, -1, nullptr);
    HideAndShow();
    SetItemTips(form, {{trace, _("0: all_intersections")},
                      {mIdxAccuracy, _("Lower value means better and slower rendering")},
                      {gradient, CatalogText("Tip max_gradient",
                                             "static: the renderer uses max_gradient as it stands; dynamic: "
                                             "it adapts it while it renders, from the three evaluate values")},
                      {mIdxMaxGradient, _("Higher value means better and slower rendering")},
                      {mIdxDynamicRow + 1, _("evaluate param P0")},
                      {mIdxDynamicRow + 2, _("evaluate param P1")},
                      {mIdxDynamicRow + 3, _("evaluate param P2")}});
    // Set on the label directly, because SetItemTips with the row's index would also put this text
    // on the three fields and replace their P0, P1 and P2 tips.
    if (wxStaticTextEX* label = form->Item(mIdxDynamicRow).mpLabel)
        label->SetToolTip(CatalogText("dynamic Tip", "The evaluate values of a dynamic max_gradient: "
                                                     "P0 the first guess, P1 and P2 how fast it adapts"));
}

void PovPanelIsosurf_cls::HideAndShow()
{
    if (mpCMNumPanel == nullptr)
        return;
    HideAndShowBegin();
    const unsigned type = PovIsosurface_cls::msCOutputType.mValue;
    // Type 0 shows the accuracy and gradient items, type 1 the mesh file and its "Sequential"
    // switch, and type 2 neither group. The trace field is left alone and stays for all three.
    const bool function = type == 0;
    const bool dynamic = PovIsosurface_cls::msCTypeGradient.mValue == 1;
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxAccuracy), function);
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxGradientRow), function);
    // Needs both conditions: a dynamic gradient chosen earlier must not leave this row on the page
    // once the output is a mesh.
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxDynamicRow), function && dynamic);
    // Greyed out instead of hidden, so the gradient list beside it keeps its place in the row.
    mpCMNumPanel->Item(mIdxMaxGradient).Enable(!dynamic);
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxMesh2Path), type == 1);
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxMesh2Path + 1), type == 1);
    HideAndShowEnd();
}
