// Panels of the chain items that choose a target (isosurface, fog, clip
// box) and of the items that carry a surface material with a colour bar.
#pragma once

#include <vector>

#include <wx/string.h>

#include "filters/clsFilterBase.h"

class AtoiComboCtrl_cls;
class MultiNumericalInputsPanel_cls;
class PanelColorBar_cls;
class TexProperty_cls;
class TexPropertyCtrl_cls;
class wxWindow;

// The panel base of the material items (isosurface, cross-section,
// primitive, three-view, stream lines, velocity field) and of the target
// panels.
class FilterWithTextureGUI_cls : public FilterGUI_cls {
public:
    explicit FilterWithTextureGUI_cls(FilterBase_cls* item);

    // Creates the colour bar in parent with the three channel functions
    // (red, green, blue) and the caption.
    void InitializeColorPanel(wxWindow* parent, void* data, double (*red)(double, void*),
                              double (*green)(double, void*), double (*blue)(double, void*),
                              const wxString& caption);
    void RefreshColorBar();
    static void LinkTexturePropertyCtrl(TexPropertyCtrl_cls* ctrl) { mspCLinkTexpropertyCtrl = ctrl; }

    // Refills the colour-type list (mColorItem) with "Mono Color" and one
    // entry per custom colour curve, at most kColorCurvesListed of them; the
    // material's choice is kept.
    void UpdateColorList();
    static constexpr int kColorCurvesListed = 12;
    // Adds the colour-type list and the colour bar of the material as the
    // form's next rows (list and bar on one line, the bar as wide as the
    // line allows); sets mColorItem, mColorBarItem and mpCTexProperty and
    // returns the list's item.
    int AddColorRows(MultiNumericalInputsPanel_cls* form, TexProperty_cls* material, const wxString& caption);
    // The material's colour at x (0..1) on channel 0..2: its one colour, or
    // its colour curve.
    static double GetMaterialColor(const TexProperty_cls* material, double x, unsigned channel);
    // The colour bar's channels: the material's curve or its mono colour
    // (data is the panel).
    static double GetColorR(double x, void* panel);
    static double GetColorG(double x, void* panel);
    static double GetColorB(double x, void* panel);
    // Form hooks: a choice of the form changed (the material dialog and the
    // colour bar follow), and a click on the colour bar (the material is
    // connected to the material dialog, which opens).
    static void FuncHookUpdateTextureDLG(void* form, void* detail);
    static void FuncHookOpenTextureDLG(void* form, void* detail);
    // What a colour choice brings about besides the value: the bar's
    // caption and colours, and the material dialog's colour type and list.
    // The choice runs it, and so do its undo and redo.
    void FollowColorChoice();
    // Connects the material dialog to this item's material; with open the
    // dialog opens too, without it a closed dialog stays closed and an open
    // one shows this item's material.
    void OpenTextureDLG(bool open);

    // The material the panel shows (set by the derived panel's constructor).
    TexProperty_cls* mpCTexProperty = nullptr;
    std::vector<wxString> mVStrColorChoices;

    // The form item that chooses the colouring (set by the derived panel).
    int mColorItem = 0;
    // The form item of the colour bar made by AddColorRows.
    int mColorBarItem = -1;
    PanelColorBar_cls* mpCColorBar = nullptr;

    static TexPropertyCtrl_cls* mspCLinkTexpropertyCtrl;
};

// The panel base of the items that act on a target chosen in a combo box.
class FilterWithTargetGUI_cls : public FilterWithTextureGUI_cls {
public:
    explicit FilterWithTargetGUI_cls(FilterBase_cls* item);

    // The choices of the target combo box for the panel's item in its chain,
    // in order (clip box, fog and isosurface panels; empty for others).
    static std::vector<wxString> GetTargetChoices(const FilterBase_cls* item);
    // Refills the combo box with GetTargetChoices.
    void UpdateListMain();
    // UpdateListMain, then shows the same target again: the entry of the
    // same text, or of renamedTo when the target was just renamed from
    // renamedFrom (the settings take the new name). An item whose target
    // was deleted shows nothing until the undo that brings that very item
    // back; a new item that takes its name is not aimed at.
    void UpdateList(const wxString& renamedFrom = wxString(), const wxString& renamedTo = wxString());
    // Shows label; an empty label shows nothing when the item's target was
    // deleted.
    void SetTargetLabelStr(const wxString& label);
    wxString GetTargetLabelStr() const;
    // The user's choice in the list (or its undo or redo) goes into the
    // item's settings at once: nothing that shows the stored target again
    // brings back an older one.
    void StoreTarget();

    // The form item of the target combo box (0 until the derived panel sets
    // it) and the index of the chosen target.
    int mTargetItem = 0;
    int mTargetIndex = 0;

private:
    AtoiComboCtrl_cls* GetPCombo() const;
};
