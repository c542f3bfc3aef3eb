// The render controller's side of its dialog: making it, refreshing it from
// the settings, the pages' visibility rules and the resets.
#include <initializer_list>

#include <wx/button.h>
#include <wx/event.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include "base/clsMsgBox.h"
#include "objects/clsPovVolume.h"
#include "povray/clsPovRay.h"
#include "povray/clsPovRayGUI.h"
#include "animation/clsStereoGram.h"
#include "widgets/clsAtoiSpinCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetEX.h"

namespace {

// The longest stem a pattern may make; the eye letter takes the 63rd.
constexpr size_t kMaxStemLength = 62;

} // namespace

void PovRay_cls::InitGUI(wxWindow* parent)
{
    if (mpCPovRayGUI != nullptr)
        return;
    mpCPovRayGUI = new PovRayGUI_cls(this, parent, mCRect.GetPosition(), mCRect.GetSize());
    SetPDialog(mpCPovRayGUI);
    PovOptions_cls::mspCDialogLink = mpCPovRayGUI;
    HideAndShow();
}

void PovRay_cls::UpdateItems(bool force)
{
    PovRayGUI_cls* dialog = mpCPovRayGUI;
    if (dialog == nullptr)
        return;
    for (PovOptions_cls* section : GetSections()) {
        if (section->mpCMNumPanel != nullptr)
            section->mpCMNumPanel->UpdateValuesAll(force);
    }
    mCPovRayPath.UpdateValue();
    mCWorkingDir.UpdateValue();
    mCSnapFile.UpdateValue();
    mCAnimFile.UpdateValue();
    dialog->CheckFileExistence(1);
    mCWorkingDir.SetLabels();
    mCPovRayPath.SetLabels();
    // A number being typed stays until it is taken over.
    if (mpCSnapCounterCtrl != nullptr && !mpCSnapCounterCtrl->IsBeingEdited())
        mpCSnapCounterCtrl->SetValueInt(mSnapCounter);
}

void PovRay_cls::ShowAnimButton(bool render, const wxString& label, int colours)
{
    (render ? mStrRenderAnimLabel : mStrExportAnimLabel) = label;
    PovRayGUI_cls* dialog = mpCPovRayGUI;
    if (dialog == nullptr)
        return;
    wxButton* button = render ? static_cast<wxButton*>(dialog->mpCButtonRenderAnim)
                              : static_cast<wxButton*>(dialog->mpCButtonExportAnim);
    if (button == nullptr)
        return;
    button->SetLabel(label);
    if (colours == 1) {
        button->SetBackgroundColour(wxColour("RED"));
        button->SetForegroundColour(wxColour("WHITE"));
    } else if (colours == 2) {
        // The null colour gives the button the theme's colours back.
        button->SetBackgroundColour(wxNullColour);
        button->SetForegroundColour(wxNullColour);
    }
    // A longer label gets its room in the row.
    button->InvalidateBestSize();
    dialog->Layout();
    button->Refresh();
}

std::vector<PovOptions_cls*> PovRay_cls::GetSections()
{
    // The order of the dialog's pages, upper book first.
    return {&mCPanelVolume, &mCPanelIsosurf, &mCRadiosity, &mCPhotons,
            &mCFormat,      &mCPovRender,    &mCBG,        &mCFocalBlur};
}

void PovRay_cls::HideAndShow()
{
    PovRayGUI_cls* dialog = mpCPovRayGUI;
    if (dialog == nullptr)
        return;
    mCBG.HideAndShow();
    mCFocalBlur.HideAndShow();
    mCFormat.HideAndShow();
    mCPanelVolume.HideAndShow();
    mCPanelIsosurf.HideAndShow();
    mCPhotons.HideAndShow();
    mCRadiosity.HideAndShow();
    mCPovRender.HideAndShow();
    dialog->RecalcSize();
    dialog->ResizeDialog();
    dialog->Refresh(false);
}

void PovRay_cls::SetToDefault()
{
    mSnapCounter = 0;
    mCPovRayPath.mStrValue = kDefaultPovRayPath;
    mCWorkingDir.mStrValue = GetDefaultWorkingDir(mCWorkingDir.mStrValue);
    // The file patterns keep their values.
    RegisterAdvancedItems();
    // Seven of the volume objects' program-wide defaults; the others and
    // the isosurface defaults stay.
    const struct {
        ConfItem_cls* item;
        const char* text;
    } volume[] = {{&PovVolume_cls::msCInterpolate, "1"}, {&PovVolume_cls::msCMethod, "3"},
                  {&PovVolume_cls::msCInterval, "1"},    {&PovVolume_cls::msCSampleMin, "64"},
                  {&PovVolume_cls::msCSampleMax, "128"}, {&PovVolume_cls::msCAALevel, "4"},
                  {&PovVolume_cls::msCAAThreshould, "0.05"}};
    for (const auto& v : volume)
        v.item->SetItem(v.item->mStrKey, v.text);
    mCRadiosity.SetToDefault();
    mCPovRender.SetToDefault();
    mCPanelVolume.SetToDefault();
    mCPanelIsosurf.SetToDefault();
    mCPhotons.SetToDefault();
    mCFocalBlur.SetToDefault();
    mCFormat.SetToDefault();
    mCBG.SetToDefault();
    mCFormat.mCImgSizeTemplate.SetIndexFromGeometry(mCWidth.mValue, mCHeight.mValue);
}

void PovRay_cls::CheckIllegalFileName(int unquotedKind)
{
    struct Pattern {
        ConfItemSTRWXGUI_cls* item;
        const char* reset;
        int kind;
    };
    for (const Pattern& p : {Pattern{&mCSnapFile, "povsnap%04d", 0}, Pattern{&mCAnimFile, "povanim%04d", 1}}) {
        wxString message = "Illegal File Format. Reset to default";
        if (ExpandFilePattern(p.item->mStrValue, mSnapCounter).length() <= kMaxStemLength) {
            // Beside the length, the renderer, the .ini and "RenderAnim.sh"
            // must be able to carry the name, with at most one number field.
            // What is wrong is told.
            wxString head;
            wxString tail;
            PovNumberField_cls number;
            wxString reason;
            if (SplitFilePattern(p.item->mStrValue, head, tail, number, reason, p.kind == unquotedKind))
                continue;
            message += "\n" + p.item->mStrValue + "\n" + reason;
        }
        MsgBox(mpCPovRayGUI, message, wxString("Warning"));
        p.item->mStrValue = p.reset;
        p.item->UpdateValue();
    }
}

void PovRay_cls::CoupleToStereogram()
{
    if (mpCStereoGram == nullptr)
        return;
    const int eye = mCPovRender.mCPovStereoEye.mValue;
    const unsigned int chosen = static_cast<unsigned int>(eye >= 0 && eye <= 3 ? eye : 0);
    unsigned int& shown = mpCStereoGram->mCStereogramEye.mValue;
    // "Render/Export Both" stands for every two-picture mode of the views:
    // a red-cyan or yellow-blue view stays one, rather than turning into
    // line by line because a scene was written.
    if (!(chosen == 3 && shown > 3))
        shown = chosen;
    mpCStereoGram->UpdateItems(false);
}

wxString PovRay_cls::FindExecutable(const wxString& path)
{
    if (path.empty())
        return wxString();
    if (path.Find('/') != wxNOT_FOUND) {
        wxFileName name(path);
        name.MakeAbsolute();
        const wxString full = name.GetFullPath();
        return wxFileName::FileExists(full) && wxIsExecutable(full) ? full : wxString();
    }
    wxString searchPath;
    if (!wxGetEnv("PATH", &searchPath))
        return wxString();
    wxStringTokenizer dirs(searchPath, ":", wxTOKEN_RET_EMPTY_ALL);
    while (dirs.HasMoreTokens()) {
        wxString dir = dirs.GetNextToken();
        // An empty entry of PATH is the current directory.
        if (dir.empty())
            dir = ".";
        wxFileName name(dir, path);
        name.MakeAbsolute();
        const wxString full = name.GetFullPath();
        if (wxFileName::FileExists(full) && wxIsExecutable(full))
            return full;
    }
    return wxString();
}

void PovRay_cls::PostMenuCommand(int id) const
{
    if (mpCEventSink != nullptr)
        wxQueueEvent(mpCEventSink, new wxCommandEvent(wxEVT_MENU, id));
}

namespace {

// True when the event came from one of the form's items.
bool EventFromItems(void* form, void* event, std::initializer_list<int> items)
{
    auto* panel = static_cast<MultiNumericalInputsPanel_cls*>(form);
    auto* command = static_cast<wxCommandEvent*>(event);
    if (panel == nullptr || command == nullptr)
        return false;
    for (int item : items) {
        if (item >= 0 && panel->GetItemId(item) == command->GetId())
            return true;
    }
    return false;
}

// A switch choice of the section's page changed: its rows, then the dialog.
template <class Section>
void RunSectionHook(Section& section, void* form, void* event, std::initializer_list<int> switches)
{
    if (!EventFromItems(form, event, switches))
        return;
    section.HideAndShow();
    section.RecalcSize();
}

} // namespace

void PovRay_cls::HookVolume(void* form, void* event)
{
    if (PovRay_cls* self = mspCThis)
        RunSectionHook(self->mCPanelVolume, form, event, {self->mCPanelVolume.mIdxMethod});
}

void PovRay_cls::HookIsosurf(void* form, void* event)
{
    // The gradient list sits in the row after the row's own item.
    if (PovRay_cls* self = mspCThis)
        RunSectionHook(self->mCPanelIsosurf, form, event,
                       {self->mCPanelIsosurf.mIdxOutputType, self->mCPanelIsosurf.mIdxGradientRow + 1});
}

void PovRay_cls::HookRadiocity(void* form, void* event)
{
    if (PovRay_cls* self = mspCThis)
        RunSectionHook(self->mCRadiosity, form, event, {self->mCRadiosity.mIdxType, self->mCRadiosity.mIdxReuse});
}

void PovRay_cls::HookPhotons(void* form, void* event)
{
    if (PovRay_cls* self = mspCThis)
        RunSectionHook(self->mCPhotons, form, event, {self->mCPhotons.mIdxType});
}

void PovRay_cls::HookRender(void* form, void* event)
{
    if (PovRay_cls* self = mspCThis)
        RunSectionHook(self->mCPovRender, form, event, {self->mCPovRender.mIdxRegion});
}

void PovRay_cls::HookFormat(void* form, void* event)
{
    if (PovRay_cls* self = mspCThis)
        RunSectionHook(self->mCFormat, form, event, {self->mCFormat.mIdxSizePreset});
}

void PovRay_cls::HookFocalBlur(void* form, void* event)
{
    PovRay_cls* self = mspCThis;
    if (self == nullptr)
        return;
    RunSectionHook(self->mCFocalBlur, form, event,
                   {self->mCFocalBlur.mIdxFocalBlur, self->mCFocalBlur.mIdxLocationType});
    // Both lists of the page change the cameras of the views' blurred
    // preview.
    self->PostMenuCommand(kIdRefreshGL);
}

void PovRay_cls::HookFocalBlurAssigned(void*, void*)
{
    if (PovRay_cls* self = mspCThis)
        self->PostMenuCommand(kIdRefreshGL);
}

void PovRay_cls::HookBG(void* form, void* event)
{
    if (PovRay_cls* self = mspCThis)
        RunSectionHook(self->mCBG, form, event,
                       {self->mCBG.mIdxSkyType, self->mCBG.mIdxBGType, self->mCBG.mIdxNebulaType});
}
