// The parts of a project file that an import takes: eleven on/off gates.
// Reading a whole project or the configuration file opens every gate; the
// two import commands preset the scene parts or the data parts.
//
// The gates are never written to a file; their keys only name them.
#pragma once

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"

class MultiNumericalInputs_cls;
class wxWindow;

class ImportList_cls {
public:
    ImportList_cls();
    ~ImportList_cls();
    ImportList_cls(const ImportList_cls&) = delete;
    ImportList_cls& operator=(const ImportList_cls&) = delete;

    enum { kTypeAll = 0, kTypeData = 1, kTypeScene = 2 };
    // Registers the gates again with the defaults of the type: 0 all on,
    // 1 scene parts off and data parts on, 2 the reverse, other types off.
    void SetToDefault(unsigned int type);
    // The dialog "Import": ten check boxes on the gates (the alpha gate has
    // none), "Import" and "Cancel". Made over the parent once.
    void InitGUI(wxWindow* parent);
    // Shows the dialog modally with the gates; true for "Import".
    bool OpenWindowModal(wxWindow* parent);

    MultiNumericalInputs_cls* mpCGUI = nullptr;

    ConfItemList_cls mCConfItemList;
    // Scene parts.
    ConfItemBOOL_cls mCPathLine;
    ConfItemBOOL_cls mCStereo;
    ConfItemBOOL_cls mCHotSpot;
    ConfItemBOOL_cls mCLight;
    ConfItemBOOL_cls mCBoxSize;
    ConfItemBOOL_cls mCAlpha;
    ConfItemBOOL_cls mCSceneInfo;
    // Data parts.
    ConfItemBOOL_cls mCDF3Seq;
    ConfItemBOOL_cls mCPovray;
    ConfItemBOOL_cls mCFilters;
    ConfItemBOOL_cls mCCustomColor;
};
