/*
 * Builds the output dialog and binds its form directly to the controller's fields: AssignBase
 * reads the typed values into them, and the update calls show them again. The Render button either
 * starts a recording through the controller's RequestStart or aborts the running one, depending on
 * mbRecording. Both an abort here and an end from outside pass through the controller's
 * OutputFinish, which calls back ShowFinished to reset button and gauge. Dialog and controller
 * point at each other, and whichever is destroyed first clears the other's pointer.
 */
#include "volume/clsImgSequenceGUI.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "base/clsFilename.h"
#include "volume/clsImageIO.h"
#include "volume/clsImgSequence.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clswxFileDialogEX.h"

// The dialog built last, through which the static form hook finds its object.
ImgSequenceGUI_cls* ImgSequenceGUI_cls::mspCThis = nullptr;

ImgSequenceGUI_cls::ImgSequenceGUI_cls(ImgSequence_cls* owner, wxWindow* parent, const wxPoint& pos,
                                       const wxSize& size)
    : wxDialogEXKey(parent, -1, _("Image Sequcnce Output"), pos, size, wxT("wxART_IMG_SEQ"),
                    wxDEFAULT_DIALOG_STYLE, wxT("dialogBox")),
      mpCOwner(owner)
{
    mspCThis = this;
    SetCloseButtonID(ID_CLOSE);
    // Must come before the form is built, as the preset list is bound to mGeomIndex. The default
    // output of 640 x 480 selects entry 4.
    SetIndexFromGeometry(owner->mOutputWidth, owner->mOutputHeight);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetMNumImgSeqParam(sizer);
    auto* timeRow = new wxBoxSizer(wxHORIZONTAL);
    mpCTextExpected = new wxStaticText(this, wxID_ANY, _("Expected Time"));
    timeRow->Add(mpCTextExpected, 1, wxALL | wxEXPAND, 4);
    sizer->Add(timeRow, 0, wxEXPAND);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    mpCButtonRender = new wxButton(this, ID_RENDER, _("Render Anim"), wxDefaultPosition, wxSize(140, -1));
    // The label changes between these two texts during use, so the button is made wide enough for
    // either.
    WidgetCommon_cls::FitToWidestLabel(mpCButtonRender, {_("Render Anim"), _("Abort Anim")});
    mpCGauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
    auto* close = new wxButton(this, ID_CLOSE, _("Close"), wxDefaultPosition, wxSize(140, -1));
    buttonRow->Add(mpCButtonRender, 0, wxALL, 4);
    buttonRow->Add(mpCGauge, 1, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    buttonRow->Add(close, 0, wxALL, 4);
    sizer->Add(buttonRow, 0, wxEXPAND);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Bind(wxEVT_BUTTON, &ImgSequenceGUI_cls::OnButtonRender, this, ID_RENDER);
    Bind(wxEVT_BUTTON, &ImgSequenceGUI_cls::OnButtonReference, this, ID_REFERENCE);
    Bind(wxEVT_BUTTON, &ImgSequenceGUI_cls::OnButtonClose, this, ID_CLOSE);
    mpCGauge->Enable(false);
    // Needs the finished form: it sets the ranges of the size fields and locks them when a preset
    // is selected.
    Geometry();
    mpCButtonRender->SetFocus();
}

ImgSequenceGUI_cls::~ImgSequenceGUI_cls()
{
    // Cleared only while it still names this dialog, so that a newer one keeps its hook.
    if (mspCThis == this)
        mspCThis = nullptr;
    // The owner is null when the controller was destroyed first. The second test leaves the
    // controller alone if it already holds another dialog.
    if (mpCOwner != nullptr && mpCOwner->mpCGUI == this) {
        mpCOwner->mpCGUI = nullptr;
        mpCOwner->SetPDialog(nullptr);
    }
}

void ImgSequenceGUI_cls::SetMNumImgSeqParam(wxBoxSizer* sizer)
{
    ImgSequence_cls& o = *mpCOwner;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNum, this, 0);
    form->CombinePointerSizer(3, _("Preview (W, H, V)"));
    // Only the first index of this row is kept. UpdatePreview refreshes three items from there on,
    // so width, height and angle must stay consecutive.
    mPreviewIndex = form->CombinePointer(1, &o.mPreviewWidth, wxString(), false);
    form->CombinePointer(1, &o.mPreviewHeight, wxString(), false);
    form->CombinePointer(2, &o.mPreviewAngle, wxString(), false);
    form->CombinePointerSizer(3, _("Output Size"));
    // Width and height must stay neighbours, because Geometry enables or disables two items
    // counted from the width's index.
    mOutputWidthIndex = form->CombinePointer(11, &o.mOutputWidth, wxString());
    form->SetRange(0, kOutputSizeMax);
    mOutputHeightIndex = form->CombinePointer(11, &o.mOutputHeight, wxString());
    form->SetRange(0, kOutputSizeMax);
    mGeomItemIndex = form->CombinePointerList(&mGeomIndex, kPresetNum, mAStrGeom, wxString());
    form->CombinePointerSizer(3, _("Initial sequence"));
    form->CombinePointer(7, &o.mCInitNum.mValue, wxString());
    form->SetRange(0, 9999);
    // Bound to the same variable as the item above, so both show one initial number.
    form->CombinePointer(1, &o.mCInitNum.mValue, wxString());
    form->CombinePointerButton(ID_REFERENCE, _("Reference"));
    form->CombinePointer(13, &o.mStrPattern, wxString());
    // A blank is part of the file name.
    form->DisableHookSpace();
    form->FinishSetting(sizer, true);
    form->SetFuncHook(HookGeometry, 5, -1, nullptr);
}

// The form takes a plain function, so neither argument is used and the dialog is reached through
// mspCThis. The null test covers a call after the dialog is gone.
void ImgSequenceGUI_cls::HookGeometry(void*, void*)
{
    if (mspCThis != nullptr)
        mspCThis->Geometry();
}

void ImgSequenceGUI_cls::Geometry()
{
    ImgSequence_cls& o = *mpCOwner;
    // A preset overwrites the controller's output size at once. "Custom" returns 1 and leaves the
    // size as it was, ready to be edited.
    const bool custom = SetGeometry(mGeomIndex, &o.mOutputWidth, &o.mOutputHeight) == 1;
    if (mpCMNum != nullptr) {
        // A preset larger than what may be typed (4096x4096) must still show
        // in the fields and survive their reading back when the output
        // starts: a spin field holds nothing past its range.
        const int limit = std::max({kOutputSizeMax, o.mOutputWidth, o.mOutputHeight});
        for (int index : {mOutputWidthIndex, mOutputHeightIndex}) {
            // The limit is 4096 for the 4096x4096 preset and falls back to 2048 for one such as
            // 640x480. The range has to be widened before UpdateValuesAll writes the new size into
            // the fields.
            mpCMNum->Item(index).SetRange(0, limit, 1);
            mpCMNum->Item(index).ApplyRange();
        }
        // The size can be typed only under "Custom"; with a preset the two fields just display it.
        mpCMNum->EnableItems(mOutputWidthIndex, 2, custom);
        mpCMNum->UpdateValuesAll(true);
    }
}

void ImgSequenceGUI_cls::UpdateForm(bool force)
{
    if (mpCMNum != nullptr)
        mpCMNum->UpdateValuesAll(force);
}

// The view's size changes while the dialog is open: only the preview row
// follows it, the output size typed but not yet used stays as typed.
void ImgSequenceGUI_cls::UpdatePreview()
{
    if (mpCMNum == nullptr || mPreviewIndex < 0)
        return;
    for (int i = mPreviewIndex; i < mPreviewIndex + 3; ++i)
        mpCMNum->UpdateValues(i, MultiNumericalInputsBase_cls::kSkipNone, true);
}

void ImgSequenceGUI_cls::OnButtonRender(wxCommandEvent&)
{
    if (mpCOwner == nullptr)
        return;
    // The same button serves as abort while a recording runs.
    if (mpCOwner->mbRecording) {
        AbortRender();
        return;
    }
    // The typed values must reach the controller first, since RequestStart parses its pattern and
    // checks its output size.
    if (mpCMNum != nullptr)
        mpCMNum->AssignBase(MultiNumericalInputsPanel_cls::kAll);
    // After a refused start the button keeps its idle look, and the next click tries again.
    if (!mpCOwner->RequestStart())
        return;
    mpCButtonRender->SetLabel(_("Abort Anim"));
    mpCButtonRender->SetBackgroundColour(wxColour("RED"));
    mpCButtonRender->SetForegroundColour(wxColour("WHITE"));
}

void ImgSequenceGUI_cls::OnButtonReference(wxCommandEvent&)
{
    // The file dialog is a shared object, so message, wildcard, style and directory are set anew
    // before it is shown.
    wxFileDialogEX* dialog = GpCFileDialog;
    if (dialog == nullptr || mpCOwner == nullptr)
        return;
    dialog->SetMessage(_("Select a image file to save"));
    dialog->SetWildcard(ImageIO_cls::kImageWildcard);
    dialog->SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    dialog->SetInitDirectoryOnly(SplitPathWX_cls(mpCOwner->mStrPattern).GetPathWXStr(3));
    if (dialog->ShowModal() != wxID_OK)
        return;
    mpCOwner->SetDefaultPath(dialog->GetPath());
    // Only a chosen name with a number field supplies a new initial number; otherwise the present
    // one stays.
    if (mpCOwner->mCFileSequence.mDigitNum >= 0)
        mpCOwner->mCInitNum.mValue = mpCOwner->mCFileSequence.mStartNumber;
    UpdateForm(true);
}

void ImgSequenceGUI_cls::OnButtonClose(wxCommandEvent&)
{
    // Rewrites the fields from the controller, so entries typed but not taken over do not remain
    // in the form.
    UpdateForm(true);
    CloseEXKey(ID_CLOSE);
}

void ImgSequenceGUI_cls::AbortRender()
{
    if (GetParent() != nullptr)
        SendMenuEvent(GetParent(), ImgSequence_cls::ID_MENU_STOP);
    OutputFinish();
}

void ImgSequenceGUI_cls::OutputFinish()
{
    // Goes through the controller so that mbRecording and the status percentage are reset too; it
    // then calls ShowFinished on this dialog. Without a controller only the widgets are reset.
    if (mpCOwner != nullptr)
        mpCOwner->OutputFinish();
    else
        ShowFinished();
}

void ImgSequenceGUI_cls::ShowFinished()
{
    mpCButtonRender->SetLabel(_("Render Anim"));
    mpCButtonRender->SetBackgroundColour(wxNullColour);
    mpCButtonRender->SetForegroundColour(wxNullColour);
    SetGauge(0, false);
}

void ImgSequenceGUI_cls::SetGauge(int value, bool enable)
{
    // The controller calls this for every saved frame, so the enabled state is touched only when
    // it changes.
    if (mpCGauge->IsEnabled() != enable)
        mpCGauge->Enable(enable);
    // Keeps the value within the gauge's range of 0 to 100: -5 becomes 0 and 120 becomes 100.
    mpCGauge->SetValue(value < 0 ? 0 : value > 100 ? 100 : value);
}

void ImgSequenceGUI_cls::SetExpectedTime(const wxString& text)
{
    mpCTextExpected->SetLabel(text);
}
