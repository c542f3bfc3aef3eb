// The hot spots: animated points that make the box tree split finer near
// them. Each point is five values (x, y, z, scale, strength); a block whose
// centre is near a point has its split criterion multiplied by the point's
// strength and may go one level deeper. One set in the program, edited in
// the "Hot Spot Configure" dialog, which also holds the list of points.
#pragma once

#include <array>
#include <vector>

#include <wx/sizer.h>

#include "animation/clsMultiPointInput.h"
#include "animation/clsMultiPointInputGUI.h"

class HotSpots_cls;

// x, y, z, scale, strength.
using HotSpotValue_cls = std::array<double, 5>;

class HotSpotGUI_cls : public MultiPointInputGUI_cls {
public:
    enum { ID_CLOSE = 5101, ID_ADD = 6542, ID_REMOVE = 6543 };

    HotSpotGUI_cls(HotSpots_cls* owner, wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~HotSpotGUI_cls() override;

    void SetMNumParam(wxBoxSizer* sizer) override;
    void ReconnectMNumParam() override;
    void UpdateActiveOnTL() override;
    void ReadStrLinePropagate() override;

    static const char* const kLabels[5];

private:
    static void FuncHookApply(void* form, void* detail);
    void OnClose(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    // Evaluates the points after an edit and hands them to the tree.
    void TakeEditedPoints();

    // What the five fields show while there is no point.
    double mUnbound[5] = {0, 0, 0, 0, 0};
    HotSpots_cls* mpCSpots;
};

class HotSpots_cls : public MultiPointInput_cls {
public:
    HotSpots_cls();
    ~HotSpots_cls() override;

    void InitGUI(wxWindow* parent) override;

    // Product of the strengths of the points whose distance from centre is
    // below 0.7 x edge + the point's scale; 1 when there is none. Reads the
    // points as last evaluated (see Snapshot).
    double CalcModifier(const double* point, const double* centre, double edge) const;
    static double CalcModifierOf(const std::vector<HotSpotValue_cls>& spots, const double* centre, double edge);

    // Takes the points' current values from the list, so that a tree of
    // thousands of blocks reads a plain array.
    void Snapshot();
    // Evaluates the points at time t and takes them, leaving the dialog as
    // it is: for every frame drawn, so that a point moved by a drag or a key
    // edit counts at once, whether or not the time moved.
    void SnapshotAt(double t);
    // Sets the taken values directly (the tree's own tests and benchmarks).
    void SetSnapshot(const std::vector<HotSpotValue_cls>& spots) { mVSnapshot = spots; }
    const std::vector<HotSpotValue_cls>& GetSnapshot() const { return mVSnapshot; }

    HotSpotGUI_cls* GetPGUI() const;

    static const double kNewSpot[5];

private:
    std::vector<HotSpotValue_cls> mVSnapshot;
};
