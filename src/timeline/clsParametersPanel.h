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

    // The rows read the same time values as the strips.
    static int& msMaxFrame;
    static int& msActiveAreaMin;
    static int& msActiveAreaMax;
    static double& msDobCurrent;
    static double& msDobAAMin;
    static double& msDobAAMax;
    static double& msDobWAMin;
    static double& msDobWAMax;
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
    // Makes the row of that name active (and the selected row); nothing
    // when there is none.
    void Activate(const wxString& name);
    // Deactivates every row and clears the selected row. The flag is what
    // each strip's deactivation is given.
    void DeactivateAllPanel(bool clearStrips);
    // Hides every active row (it stops being active) and clears the
    // selected row.
    void HidePanel();
    // Binds the row of that name to another parameter; the row and its state
    // stay. Nothing when there is none.
    void Reconnect(const wxString& name, Parameters_cls* param);
    // Destroys every row of that name.
    void Remove(const wxString& name);
    // Gives the row found by the old name the new name.
    void Rename(const wxString& oldName, const wxString& newName);
    // Whether the row of that name is active.
    bool IsActive(const wxString& name) const;

    std::vector<std::unique_ptr<ParametersPanel_cls>> mVpCPanel;
    // The selected (last activated) row, null when none.
    ParametersPanel_cls* mpCSelected = nullptr;
};
