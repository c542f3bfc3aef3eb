// Undo commands that add and remove items of a parameter-set list.
#pragma once

#include "base/clsUndoManager.h"

class MultiParameters_cls;
class Parameters_cls;

class ComMultiParamBase_cls {
public:
    explicit ComMultiParamBase_cls(MultiParameters_cls* list) : mpCMultiParameters(list) {}
    MultiParameters_cls* mpCMultiParameters;
};

// Inserts a copy of an item at an index.
class ComMultiParamAdd_cls : public CommandItem_cls, public ComMultiParamBase_cls {
public:
    // Keeps its own full copy of source.
    ComMultiParamAdd_cls(MultiParameters_cls* list, const Parameters_cls* source, unsigned int index);
    ~ComMultiParamAdd_cls() override;
    ComMultiParamAdd_cls(const ComMultiParamAdd_cls&) = delete;
    ComMultiParamAdd_cls& operator=(const ComMultiParamAdd_cls&) = delete;
    bool Execute(bool undo) override;

    unsigned int mIndex;
    Parameters_cls* mpCParameters;
};

// Removes the item at an index.
class ComMultiParamRemove_cls : public CommandItem_cls, public ComMultiParamBase_cls {
public:
    ComMultiParamRemove_cls(MultiParameters_cls* list, unsigned int index);
    bool Execute(bool undo) override;

    unsigned int mIndex;
};
