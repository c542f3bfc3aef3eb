/*
 * Runs the item selector of a parameter-list dialog and draws the items' paths in GL. SetMNumMain
 * ties the selector to the list's active index; later changes in the form come back through static
 * hooks, which find the dialog from the form's parent. Adding and removing change the list first,
 * then activate the time-line row, then refresh the selector through UpdateComboBox. The drawing
 * methods read the items directly and expect a current GL context.
 */
#include "animation/clsMultiParametersGUI.h"

#include <GL/gl.h>

#include "animation/clsComMultiParam.h"
#include "animation/clsMultiParameters.h"
#include "animation/clsPositionAndDirection.h"
#include "base/clsMsgBox.h"
#include "base/clsUndoManager.h"
#include "gldraw/clsDrawItem.h"
#include "gldraw/clsGLOBJ.h"
#include "widgets/clsIconSelector.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

const float kSelectedKeyActive[4] = {1.0f, 1.0f, 0.2f, 1.0f};
const float kSelectedKeyInactive[4] = {0.7f, 0.7f, 0.1f, 1.0f};

} // namespace

// The list pointer is only stored here and must not be used yet: a subclass that is also the list
// passes itself before its list part has been constructed.
MultiParametersGUI_cls::MultiParametersGUI_cls(MultiParameters_cls* list, wxWindow* parent, const wxString& title,
                                               const wxPoint& pos, const wxSize& size, const wxString& iconArtId,
                                               long style)
    : wxDialogEXKey(parent, -1, title, pos, size, iconArtId, style, wxT("dialogBox")), mpCMultiParameters(list)
{
}

MultiParametersGUI_cls::~MultiParametersGUI_cls() = default;

void MultiParametersGUI_cls::SetMatrix(Parameters_cls* item, int key, double* offset, int /*flag*/)
{
    if (item == nullptr || key < 0 || static_cast<unsigned int>(key) >= item->GetKeyNumber())
        return;
    // Missing values fall back to no shift and scale 1. A key {2, 3, 4, 0.5} moves to (2, 3, 4)
    // and halves the size, while a two-value key {2, 3} moves to (2, 3, 0) at full size. The
    // offset comes before the scale, so the key's scale does not shrink it. The current matrix is
    // changed, so callers push and pop around the call.
    const unsigned int n = item->GetDimension();
    const double* v = item->mVCKeyFrame[static_cast<size_t>(key)].mpValue;
    glTranslated(n > 0 ? v[0] : 0.0, n > 1 ? v[1] : 0.0, n > 2 ? v[2] : 0.0);
    if (offset != nullptr)
        glTranslated(offset[0], offset[1], offset[2]);
    const double s = n > 3 ? v[3] : 1.0;
    glScaled(s, s, s);
}

void MultiParametersGUI_cls::SetMNumMain(wxBoxSizer* sizer, unsigned int addId, unsigned int removeId)
{
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNumMain, this, 0);
    form->mLabelWidth = 100;
    form->mButtonWidth = 24;
    form->mListWidth = 100;
    form->SetPaddingWidth(220);
    form->CombinePointerSizer(3, wxString());
    // The selector works on the address of the list's mActiveItem, so the list must live as long
    // as this form.
    mSelectorIndex = form->CombinePointer(17, &mpCMultiParameters->mActiveItem, wxString());
    form->GetPLastVCPointer()->mpVIcon = &mVCIcon;
    form->SetRange(0, mpCMultiParameters->GetItemNum(), -1, 1);
    mAddButtonIndex = form->CombinePointerButton(static_cast<int>(addId), wxT("+"));
    mRemoveButtonIndex = form->CombinePointerButton(static_cast<int>(removeId), wxT("-"));
    form->FinishSetting(sizer, true);
    // The form assigns the selector's value first; then the dialog follows.
    form->SetFuncHook(FuncHookSelector, 0, -1, nullptr);
    form->SetFuncHook(FuncHookItemCount, 2, -1, nullptr);
    // This ends in the pure virtual UpdateComboBoxPropagate, so SetMNumMain can't be called from
    // this base's constructor. The value form may not exist yet at this point.
    UpdateComboBox();
}

MultiParametersGUI_cls* MultiParametersGUI_cls::FromForm(void* form)
{
    // Every form of these dialogs is a panel made directly on the dialog.
    auto* panel = static_cast<MultiNumericalInputsPanel_cls*>(form);
    // The cast from void* is valid only if the hook was given exactly a
    // MultiNumericalInputsPanel_cls pointer. A panel with some other parent gives null, and the
    // hooks then do nothing.
    return panel != nullptr ? dynamic_cast<MultiParametersGUI_cls*>(panel->GetParent()) : nullptr;
}

void MultiParametersGUI_cls::FuncHookSelector(void* form, void* /*detail*/)
{
    if (MultiParametersGUI_cls* dialog = FromForm(form)) {
        // OnSelector ignores its event, so an empty one is enough.
        wxCommandEvent event;
        dialog->OnSelector(event);
    }
}

void MultiParametersGUI_cls::FuncHookItemCount(void* form, void* /*detail*/)
{
    if (MultiParametersGUI_cls* dialog = FromForm(form))
        MultiParameters_cls::FuncHookItemNumberChanged(form, dialog->mpCMultiParameters);
}

void MultiParametersGUI_cls::UpdateComboBox()
{
    // Without a selector form this part is skipped, but the subclass is still told below.
    if (mpCMNumMain != nullptr && mSelectorIndex >= 0) {
        const unsigned int count = mpCMultiParameters->GetItemNum();
        mpCMNumMain->EnableItems(mRemoveButtonIndex, 1, count > 0);
        GeneralPointer_cls& selector = mpCMNumMain->Item(mSelectorIndex);
        // The range follows the new count before the values are reloaded, so the active index is
        // shown against the current number of items.
        selector.SetRange(0, count, 1);
        if (auto* icons = dynamic_cast<IconSelector_cls*>(selector.mpCtrl)) {
            icons->SetCount(static_cast<int>(count));
        }
        mpCMNumMain->UpdateValues(mSelectorIndex, MultiNumericalInputsBase_cls::kSkipNone, true);
    }
    UpdateComboBoxPropagate();
}

void MultiParametersGUI_cls::OnButtonAdd(wxCommandEvent& /*event*/)
{
    mpCMultiParameters->AddItem();
    // AddItem leaves the index one past the end: going from 2 items to 3 it becomes 3, and the
    // clamp brings it to 2, the new item. This has to precede UpdateActiveOnTL, which may build a
    // row name from the index. A full list adds nothing and is merely refreshed.
    mpCMultiParameters->ClampActiveItem();
    UpdateActiveOnTL();
    UpdateComboBox();
}

void MultiParametersGUI_cls::OnButtonRemove(wxCommandEvent& /*event*/)
{
    RemoveItem();
}

// False covers both an empty list and a declined question; the list is unchanged in either case.
bool MultiParametersGUI_cls::RemoveItem()
{
    Parameters_cls* active = mpCMultiParameters->GetPActiveItem();
    if (active == nullptr)
        return false;
    const unsigned int index = static_cast<unsigned int>(mpCMultiParameters->mActiveItem);
    if (!MsgBoxfYesno(this, "Remove Item", "Remove Item %d ?\n", static_cast<int>(index)))
        return false;
    // The first command removes and the second restores. The restoring one is built from the item
    // while it is still in the list, so both must exist before ExecCurrent carries out the
    // removal.
    GCUndoList.SetNewCommand(new ComMultiParamRemove_cls(mpCMultiParameters, index),
                             new ComMultiParamAdd_cls(mpCMultiParameters, active, index));
    GCUndoList.ExecCurrent();
    UpdateActiveOnTL();
    UpdateComboBox();
    return true;
}

void MultiParametersGUI_cls::OnButtonClose(wxCommandEvent& /*event*/)
{
    if (mpCMNumParam != nullptr)
        mpCMNumParam->UpdateValuesAll(false);
    CloseEXKey(wxID_CANCEL);
}

void MultiParametersGUI_cls::CloseOnFormHide()
{
    // Left to the form, "Hide" hid the form alone: the dialog stayed on the
    // screen, empty, and nothing showed the form again.
    if (mpCMNumParam == nullptr)
        return;
    // A handler bound this way runs before the form's own event table, and as it doesn't call
    // Skip, the form's hiding never happens. The press is sent on as one of the dialog's close
    // button, with the id read at the time of the press.
    mpCMNumParam->Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            wxCommandEvent close(wxEVT_BUTTON, mCloseButtonId);
            close.SetEventObject(this);
            ProcessWindowEvent(close);
        },
        wxID_CANCEL);
}

void MultiParametersGUI_cls::OnSelector(wxCommandEvent& /*event*/)
{
    UpdateActiveOnTL();
}

void MultiParametersGUI_cls::DrawPath(unsigned int i, bool active, unsigned int glyph, double scale)
{
    if (i >= mpCMultiParameters->GetItemNum())
        return;
    Parameters_cls& item = mpCMultiParameters->mVCParameters[i];
    // A hidden item draws nothing at all, neither its path nor its key markers.
    if (!item.mCVisible.mValue)
        return;
    glColor4fv(item.GetPColor(active, true));
    glPushMatrix();
    item.SetMatrixCurrentPos();
    item.SetMatrixCurrentScale(3);
    glScaled(scale, scale, scale);
    GLOBJ::Object::Draw(static_cast<int>(glyph));
    glPopMatrix();

    // The glyph's matrix is already popped, so its position and scale don't affect the path.
    item.DrawGLPath3dv(DrawItem_cls::mStepNum, DrawItem_cls::mDobWAMin, DrawItem_cls::mDobWAMax,
                       DrawItem_cls::mScale, DrawItem_cls::mInterval, active, true);

    glColor4fv(active ? kSelectedKeyActive : kSelectedKeyInactive);
    double zero[3] = {0.0, 0.0, 0.0};
    for (unsigned int k = 0; k < item.GetKeyNumber(); ++k) {
        // Only selected keys get a marker. Each is placed by its own key values, not by the item's
        // current value.
        if (!item.mVCKeyFrame[k].mbSelected)
            continue;
        glPushMatrix();
        SetMatrix(&item, static_cast<int>(k), zero, 0);
        glScaled(scale, scale, scale);
        GLOBJ::Object::Draw(static_cast<int>(glyph));
        glPopMatrix();
    }
}

void MultiParametersGUI_cls::DrawSelectedPath(GLGuides_cls* guides, double* offset, double d, unsigned int i,
                                              const PositionAndDirection_cls& cameraPose)
{
    if (i >= mpCMultiParameters->GetItemNum())
        return;
    Parameters_cls& item = mpCMultiParameters->mVCParameters[i];
    // When selected keys were handled there is nothing more to draw. Otherwise the manipulator
    // goes to the current value, taking at most three coordinates; with a dimension of 2 the third
    // keeps the default of the pose.
    if (DrawSelectedKey(guides, &item, nullptr, nullptr, offset, d, 0, 0, nullptr))
        return;
    PositionAndDirection_cls pose;
    for (unsigned int k = 0; k < 3 && k < item.GetDimension(); ++k)
        pose.mCPos.mPos[k] = item.mpCurrentValue[k];
    glPushMatrix();
    DrawCurrent(guides, pose, offset, nullptr, cameraPose, 0, nullptr, nullptr);
    glPopMatrix();
}
