// A scene primitive of a kind in a chain of its own, for the primitive
// tests.
#pragma once

#include <vector>

#include "filters/clsFilterCtrl.h"
#include "primitives/clsPovObject.h"
#include "widgets/clsFontProvider.h"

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

// The program's font list for the test's lifetime (the program reads it at
// start-up; tests without the main window read it themselves).
class TextFontList {
public:
    explicit TextFontList(const wxString& path)
    {
        mSaved = FontProvider_cls::msVCFontFile;
        FontProvider_cls::ReadFontList(path);
    }
    ~TextFontList() { FontProvider_cls::msVCFontFile = mSaved; }

private:
    std::vector<FontFile_cls> mSaved;
};

inline wxString ResourceFontList()
{
    return wxString(BRANTHOLM_RESOURCE_DIR) + "/Resource/FontList.txt";
}
