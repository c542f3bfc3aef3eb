// A scene primitive of a kind in a chain of its own, for the primitive
// tests.
#pragma once

#include "filters/clsFilterCtrl.h"
#include "primitives/clsPovObject.h"

struct TestPrimitive {
    FilterCtrl_cls chain{nullptr};
    PovObject_cls* item = nullptr;
    explicit TestPrimitive(unsigned int kind)
    {
        chain.AddToList(-1, new PovObject_cls(&chain, nullptr));
        item = static_cast<PovObject_cls*>(chain.GetPItem(0));
        item->GetPCData()->mCType.mValue = kind;
    }
    PovObjectData_cls& data() { return *item->GetPCData(); }
};
