// The application controller: owner of the scene-wide controllers.
//
// Only what the animation code reaches through it is declared here.
#pragma once

class TimeCtrl_cls;

class Main_cls {
public:
    Main_cls() = default;
    virtual ~Main_cls() = default;
    Main_cls(const Main_cls&) = delete;
    Main_cls& operator=(const Main_cls&) = delete;

    // The one scene clock (not owned here), null while there is none.
    TimeCtrl_cls* mpCTimeCtrl = nullptr;
};
