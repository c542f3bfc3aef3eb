// The application controller: what the program holds beside its main
// window.
#pragma once

#include "widgets/clsFPathEdit.h"

class TimeCtrl_cls;

class Main_cls {
public:
    Main_cls() = default;
    ~Main_cls() = default;
    Main_cls(const Main_cls&) = delete;
    Main_cls& operator=(const Main_cls&) = delete;

    // The path editor shown before a sequence is opened for editing or
    // exported; its form is built over the main window.
    FPathEdit_cls mCFPathEdit;
    // The one scene clock (not owned here), null while there is none.
    TimeCtrl_cls* mpCTimeCtrl = nullptr;
};
