// The rows of the time-line window: one row per animated parameter, each
// with its key-frame strip.
//
// Only what the scene clock and the parameter lists use is declared here.
#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

class Parameters_cls;

class ParametersPanel_cls {
public:
    ParametersPanel_cls(Parameters_cls* param, const wxString& name);

    // Stores the time values for all rows and passes them on to the strips.
    static void SetDoubleIndex(int maxFrame, int activeMin, int activeMax, double current,
                               double activeMinD, double activeMaxD, double workMinD,
                               double workMaxD);

    Parameters_cls* mpCParam;
    wxString mStrName;
    bool mbShown = true;
    bool mbActive = false;

    static int msMaxFrame;
    static int msActiveAreaMin;
    static int msActiveAreaMax;
    static double msDobCurrent;
    static double msDobAAMin;
    static double msDobAAMax;
    static double msDobWAMin;
    static double msDobWAMax;
};

class ParametersPanelList_cls {
public:
    // Appends a row for the parameter under that name; returns the row.
    ParametersPanel_cls* Add(Parameters_cls* param, const wxString& name);
    // The first row of that name, or null.
    ParametersPanel_cls* Find(const wxString& name) const;
    // Scales the key times of every row's parameter by factor; the caller
    // wraps the call in one undo block.
    void RemapKeys(double factor);

    std::vector<std::unique_ptr<ParametersPanel_cls>> mVpCPanel;
};
