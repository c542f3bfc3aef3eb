// The application controller: what the program holds beside its main
// window.
#pragma once

#include "widgets/clsFPathEdit.h"

class CustomColor_cls;
class TimeCtrl_cls;
class wxWindow;

class Main_cls {
public:
    Main_cls() = default;
    ~Main_cls();
    Main_cls(const Main_cls&) = delete;
    Main_cls& operator=(const Main_cls&) = delete;

    // The path editor shown before a sequence is opened for editing or
    // exported; its form is built over the main window.
    FPathEdit_cls mCFPathEdit;
    // Makes the custom colour curves over the main window and links them
    // into the colour maps.
    void CreateCustomColor(wxWindow* frame);
    // Unlinks and deletes them. The colour maps outlive wx, the curves'
    // dialog must not: this runs while wx still does.
    void DeleteCustomColor();

    CustomColor_cls* mpCCustomColor = nullptr;
    // The one scene clock (not owned here), null while there is none.
    TimeCtrl_cls* mpCTimeCtrl = nullptr;
};
