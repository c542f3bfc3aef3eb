/*
 * Runs the add and remove steps of a parameter-set list by calling the list's item procedures with
 * a stored index. The index refers to the list as it stands when Execute runs, so the history has
 * to replay steps in order. An add owns its snapshot until it is destroyed, which lets it insert
 * the same content again after an undo.
 */
#include "animation/clsComMultiParam.h"

#include "animation/clsMultiParameters.h"
#include "animation/clsParameters.h"

ComMultiParamAdd_cls::ComMultiParamAdd_cls(MultiParameters_cls* list, const Parameters_cls* source,
                                           unsigned int index)
    : ComMultiParamBase_cls(list), mIndex(index),
      mpCParameters(new Parameters_cls(source != nullptr ? source->GetDimension() : 0, L"Untitled"))
{
    mCommandType = list->ItemCommandType();
    mpCParameters->CopyFromP(source);
    // The copy is a snapshot: it must never edit the source's partners.
    mpCParameters->mpCMaster = nullptr;
    mpCParameters->mpCSlave = nullptr;
}

ComMultiParamAdd_cls::~ComMultiParamAdd_cls()
{
    delete mpCParameters;
}

bool ComMultiParamAdd_cls::Execute(bool /*undo*/)
{
    mpCMultiParameters->AddItemProc(mpCParameters, mIndex);
    return false;
}

ComMultiParamRemove_cls::ComMultiParamRemove_cls(MultiParameters_cls* list, unsigned int index)
    : ComMultiParamBase_cls(list), mIndex(index)
{
    mCommandType = list->ItemCommandType();
}

bool ComMultiParamRemove_cls::Execute(bool /*undo*/)
{
    mpCMultiParameters->RemoveItemProc(mIndex);
    return false;
}
