// The light list: the dialog that holds the points, the records beside
// them, and their undoable insertion and removal.
#include <algorithm>

#include "primitives/clsLightSRC.h"
#include "primitives/clsLightSRCGUI.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetsSeam.h"
#include "widgets/clswxColourDialogEX.h"

// Rewritten on every GetPovStrLightSource call, where an empty text means that no sphere macro
// goes into the scene.
wxString LightSRC_cls::msstrLightSRCSphere;

LightSRC_cls::LightSRC_cls(FrameMain_cls* frame)
{
    SetTag(wxT("[Light]"));
    mpCFrameMain = frame;
    // The full capacity is taken before the dialog exists, because its form binds to the addresses
    // of these records. Growing up to kMaxLights then moves none of them.
    mVCLightParam.reserve(kMaxLights);
    wxWindow* parent = nullptr;
    if (WidgetsSeam_cls::mspFnFrameWindow != nullptr && frame != nullptr)
        parent = WidgetsSeam_cls::mspFnFrameWindow(frame);
    InitGUI(parent);
}

LightSRC_cls::~LightSRC_cls()
{
    // Over the main window the dialog went with it; a dialog of its own
    // goes here, before the records it is bound to.
    if (mpCLightSRCGUI != nullptr) {
        LightSRCGUI_cls* dialog = mpCLightSRCGUI;
        // Cleared before the delete, so that a method reached while the dialog is being destroyed
        // finds null and leaves it alone.
        mpCLightSRCGUI = nullptr;
        delete dialog;
    }
    mpCGUI = nullptr;
    mpCDialog = nullptr;
}

void LightSRC_cls::InitGUI(wxWindow* parent)
{
    if (mpCLightSRCGUI != nullptr)
        return;
    mpCLightSRCGUI = new LightSRCGUI_cls(this, parent, mPosition, mSize);
    SetPGUI(mpCLightSRCGUI);
    mpCLightSRCGUI->UpdateComboBox();
}

Parameters_cls* LightSRC_cls::GetPPoint(size_t i) const
{
    if (mpCLightSRCGUI == nullptr || i >= mpCLightSRCGUI->mVCParameters.size())
        return nullptr;
    return &mpCLightSRCGUI->mVCParameters[i];
}

// Records the insertion and its undo as a pair and lets ExecCurrent run it, so the record enters
// through AddLightProc. This handles the record only; the light's point is inserted separately.
void LightSRC_cls::AddLight(unsigned int index, LightParam_cls record)
{
    // The insertion would be refused: recording it would leave an undo
    // step that does nothing.
    if (index > mVCLightParam.size() || mVCLightParam.size() >= static_cast<size_t>(kMaxLights))
        return;
    auto* add = new ComLightParamAdd_cls(this, record, index);
    GCUndoList.SetNewCommand(add, new ComLightParamRemove_cls(this, index, add));
    GCUndoList.ExecCurrent();
}

void LightSRC_cls::RemoveLight(unsigned int index)
{
    if (index >= mVCLightParam.size())
        return;
    // The copy is taken while the record still exists, since after the removal it is the only
    // source for the undo.
    auto* add = new ComLightParamAdd_cls(this, mVCLightParam[index], index);
    GCUndoList.SetNewCommand(new ComLightParamRemove_cls(this, index, add), add);
    GCUndoList.ExecCurrent();
}

void LightSRC_cls::AddLightProc(unsigned int index, LightParam_cls record)
{
    // Past the reserved room the records would move, and the dialog's form
    // would point into freed memory.
    if (index > mVCLightParam.size() || mVCLightParam.size() >= static_cast<size_t>(kMaxLights))
        return;
    // Opens a gap by copying from the end, so no record is overwritten before it has moved. With A
    // B C and index 1, C goes to slot 3, B to slot 2, and the new record takes slot 1.
    mVCLightParam.emplace_back();
    for (size_t i = mVCLightParam.size() - 1; i > index; --i)
        mVCLightParam[i] = mVCLightParam[i - 1];
    mVCLightParam[index] = record;
    mVCLightParam[index].ReDefineList();
    if (mpCLightSRCGUI != nullptr)
        mpCLightSRCGUI->ReconnectMNumParam();
}

void LightSRC_cls::RemoveLightProc(unsigned int index)
{
    if (index >= mVCLightParam.size())
        return;
    // Values move down and the last slot is dropped, so the slot at this index now holds the next
    // light. A form bound to its address has to be reconnected, which happens below.
    for (size_t i = index; i + 1 < mVCLightParam.size(); ++i)
        mVCLightParam[i] = mVCLightParam[i + 1];
    mVCLightParam.pop_back();
    // The table follows at the next evaluation; a removed light is not
    // drawn meanwhile.
    mVCLight.resize(std::min(mVCLight.size(), mVCLightParam.size()));
    if (mpCLightSRCGUI != nullptr)
        mpCLightSRCGUI->ReconnectMNumParam();
}

// Inserts a point and its record together without an undo step, as the project reader needs. The
// point goes first: if the dialog refuses it, no record is added and the two lists keep the same
// length.
bool LightSRC_cls::InsertLightProc(unsigned int index)
{
    if (mpCLightSRCGUI == nullptr || mVCLightParam.size() >= static_cast<size_t>(kMaxLights))
        return false;
    Parameters_cls fresh(mpCLightSRCGUI->mDimension, mpCLightSRCGUI->mStrItemName);
    fresh.ExecCommandInitSet(mpCLightSRCGUI->mpInitParam);
    if (!mpCLightSRCGUI->AddItemProc(&fresh, index))
        return false;
    AddLightProc(index, LightParam_cls());
    return true;
}

// Gives white for an index without a record. Channels above 1 count as 0 to 255, so a stored 51 is
// read as 0.2 while a stored 0.2 stays.
wxColour LightSRC_cls::GetColour(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= mVCLightParam.size())
        return wxColour(255, 255, 255);
    const float* stored = mVCLightParam[static_cast<size_t>(index)].mCColor.mAValue;
    const float c[3] = {ChannelAsDrawn(stored[0]), ChannelAsDrawn(stored[1]), ChannelAsDrawn(stored[2])};
    return wxColourDialogEX::ToColour(c);
}

// Stores the channels as given, without an undo step, and refreshes the form's colour item. The
// scaling of large channels is left to the readers.
void LightSRC_cls::SetColour(int index, float r, float g, float b)
{
    if (index < 0 || static_cast<size_t>(index) >= mVCLightParam.size())
        return;
    float* c = mVCLightParam[static_cast<size_t>(index)].mCColor.mAValue;
    c[0] = r;
    c[1] = g;
    c[2] = b;
    if (mpCLightSRCGUI != nullptr && mpCLightSRCGUI->mpCMNumParam != nullptr)
        mpCLightSRCGUI->mpCMNumParam->UpdateValues(mpCLightSRCGUI->mIdxColor,
                                                   MultiNumericalInputsBase_cls::kSkipNone, true);
}

bool LightSRC_cls::UpdateInterpolatedValues()
{
    UpdateInterpolatedValues(GetCurrentTime());
    return true;
}

bool ComLightParamAdd_cls::Execute(bool)
{
    if (mpCLightSRC != nullptr)
        mpCLightSRC->AddLightProc(mIndex, mCLightParam);
    return false;
}

bool ComLightParamRemove_cls::Execute(bool)
{
    if (mpCLightSRC == nullptr)
        return false;
    // Settings are edited in place without undo, so the add command's copy may be out of date.
    // Refreshing it here keeps such edits: a light added white, turned red in the form, undone and
    // redone comes back red.
    if (mpCKeepInto != nullptr && mIndex < mpCLightSRC->mVCLightParam.size()) {
        mpCKeepInto->mCLightParam = mpCLightSRC->mVCLightParam[mIndex];
        mpCKeepInto->mCLightParam.ReDefineList();
    }
    mpCLightSRC->RemoveLightProc(mIndex);
    return false;
}
