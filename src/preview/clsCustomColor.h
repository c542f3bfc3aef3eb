// The user's custom colour curves and the controller of their editor, the
// "Custom Color" dialog.
//
// A curve maps a colour position x in [0, 1] to red, green and blue; curve n
// is colour map 10 + n of GCColoring, so every map selector offers the
// built-in maps followed by the curves. A curve is key-framed like any
// animated parameter, its key "time" being the colour position: each key
// holds red, green, blue and a fourth value that is always 1. Curves never
// appear on the time line. The list is saved in projects as the
// "--MultiParameter:Color" block; nothing else of this class is saved.
#pragma once

#include <vector>

#include <wx/string.h>

#include "animation/clsMultiParameters.h"
#include "base/clsPovSerialize.h"
#include "widgets/clsDialogControl.h"

class Coloring_cls;
class CustomColorGUI_cls;
class wxWindow;

class CustomColor_cls : public DialogControl_cls, public PovSerialize_cls, public MultiParameters_cls {
public:
    // Key tolerance of every lookup and evaluation: one step of 255.
    static constexpr double kTolerance = 1.0 / 255.0;
    // Number of colour templates, "-- select --" included.
    static constexpr int kTemplateNum = 11;

    // Builds the curve list and the dialog (at once, at the saved rectangle).
    CustomColor_cls(wxWindow* parent, Coloring_cls* table);
    ~CustomColor_cls() override;

    // Creates the dialog again when there is none.
    void InitGUI(wxWindow* parent) override;
    // The dialog's parameter form reloads from the fields; then the refresh
    // counter goes up.
    void UpdateItems(bool force) override;

    void AddItemPropagate() override;
    void RemoveItemPropagate() override;
    // A curve added or removed changes colours, as a key edit does.
    int ItemCommandType() const override { return 12; }
    void ReadStrLinePropagate() override {}

    // Curve n, or the active curve for -1 and numbers past the last; null
    // when there are no curves.
    Parameters_cls* GetPCurve(int curve);

    // Channel 0 red, 1 green, 2 blue of the curve at x; 0.5 without curves.
    double GetCustomColor(double x, unsigned channel, bool clamp, int curve);
    // scale * red, green, blue, then 1.
    std::vector<float> GetV4CustomColor(double x, bool clamp, int curve, float scale);
    // One colour-map entry per key of the curve, at the key's position
    // (held at 0.998 at most).
    wxString GetShortClrMap(int curve, int slot, bool complementMix, float mixFactor, bool multiplyByLevel,
                            float transmit, const wxString& prefix, bool shift, bool useLevelMapping, bool darken);

    // The active curve has a key at the current index.
    bool IsKeyPoint();
    // True when the counter differs from the refresh counter.
    bool IsRefreshed(int counter) const { return counter != mRefreshCounter; }

    // Reads the active curve at the current index into the edited and the
    // displayed colour.
    void UpdateCacheColor();
    // Writes the edited colour (or the moved index) back into the active
    // curve, undoably.
    void SyncFromCache();
    // Replaces the active curve by template n (1 to 10; 0 does nothing).
    void SetColorTemplate(int n);
    // Undoable replacements of the active curve: every key position t
    // becomes 1 - t; red takes green, green blue and blue red. False without
    // a curve.
    bool InvertActiveCurve();
    bool ShiftActiveCurveChannels();
    // After the curves changed as a whole (a template, an inversion, a
    // channel shift, curves read from a file): the dialog, the colour bars
    // and the objects' colour textures show them; with refreshViews the
    // views draw anew and RGBA textures are rebuilt, as their colours come
    // from the curves.
    void ShowNewCurves(bool refreshViews);
    // The dialog's curve icons and colour bars are made again.
    void UpdateColorBar();

    // The density flag of a curve (true for curves never seen).
    bool GetDensityFlag(unsigned curve) const;

    // Posts a menu command to the main window (the controller's parent).
    void PostToMain(int id) const;
    // Posts the texture rebuild when RGBA textures carry the curve colours.
    void PostRebuildIfRGBA() const;

    static const wxString msAStrTemplate[kTemplateNum];

    CustomColorGUI_cls* mpCGUI = nullptr;
    Coloring_cls* mpCColoring;
    // Colour position being edited (position = index / 255), 0 to 255.
    int mCurrentIndex = 0;
    // Index at which the selected key was last found.
    int mPrevIndex = 0;
    // Colour bound to the dialog's "R", "G", "B" rows, 0 to 255 in use.
    int mAEditColor[3] = {127, 127, 127};
    // The clamped colour at the current index.
    int mADispColor[3] = {127, 127, 127};
    // Per curve index, grown on demand; not saved.
    std::vector<bool> mVbDensity;
    // Bound to the dialog's "*density" box: the flag of the active curve.
    bool mbDensity = true;
    int mRefreshCounter = 0;

private:
    wxWindow* mpParent;
};
