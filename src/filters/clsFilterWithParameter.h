// Chain items with an animated parameter: a Parameters_cls whose key frames
// the user edits on the time line and whose value at the current time drives
// the item (isosurface, clip box, level and gamma, fix position, rotation,
// density curve, cross-section, primitive, difference object, three-view,
// stream lines, velocity field).
//
// The animated parameters live in per-class, per-slot pools, not in the
// items: an item deleted and brought back by undo finds its key frames again,
// and time-line rows and the registry of animatable parameters may keep
// pointers to pool entries for as long as the program runs. Entries are
// therefore never moved and never given back.
//
// A parameter class `<Stem>` follows the pattern of clsFilterBase.h and:
//   - `<Stem>Data_cls` (chain, takeEntry) derives from
//     FilterWithParameterData_cls, owns a static FilterParameterPool_cls and
//     stores its entry index; with takeEntry it takes a new entry filled with
//     the class's defaults (TakeEntry), without it the caller copies the
//     index from a source. GetPParamActive returns its pool entry; the
//     base writes and reads the entry's block after the key lines.
//     FilterRegistry_cls::RegisterParameterType registers the class.
//   - `<Stem>_cls` derives from FilterWithParameter_cls, creates its settings
//     (SetPData), copies the source (member-wise assignment keeps the pool
//     index) and calls ConnectParameterToTL at the end of its
//     AddFilterItemPolymorph.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "filters/clsFilterBase.h"

class Parameters_cls;
class ParametersPanel_cls;

// The animated parameters of one settings class, for the four slots.
class FilterParameterPool_cls {
public:
    static constexpr int kSlotCount = 4;
    // The room a slot is prepared for; more entries are kept the same way.
    static constexpr int kReserved = 12;

    FilterParameterPool_cls(unsigned int dimension, std::wstring name, std::vector<double> defaults);
    FilterParameterPool_cls(const FilterParameterPool_cls&) = delete;
    FilterParameterPool_cls& operator=(const FilterParameterPool_cls&) = delete;

    // Start-up preparation of one slot (the order of the start-up matters to
    // no one; the storage never moves its entries).
    void InitializeStaticMember(int slot);
    // A new entry of the slot holding one key at time 0 with the defaults:
    // the first entry not in use, else a new one. Returns its index.
    int TakeEntry(int slot);
    // The entry, null for a slot or index outside the pool.
    Parameters_cls* GetEntry(int slot, int index);
    size_t GetEntryCount(int slot) const;
    bool IsUsed(int slot, int index) const;

    // Entries by slot (deque: an entry keeps its address when others are
    // added) and their in-use flags.
    std::deque<Parameters_cls> msVCParam[kSlotCount];
    std::vector<bool> msVbParamUsed[kSlotCount];

private:
    unsigned int mDimension;
    std::wstring mStrName;
    std::vector<double> mVDefault;
};

class FilterWithParameterData_cls : public FilterData_cls {
public:
    explicit FilterWithParameterData_cls(FilterCtrl_cls* chain);
    FilterWithParameterData_cls(const FilterWithParameterData_cls&) = default;
    FilterWithParameterData_cls& operator=(const FilterWithParameterData_cls&) = default;

    virtual Parameters_cls* GetPParamActive() = 0;
    // The parameter's block after the key lines, and its reading.
    wxString SerializeConfPolymorph() override { return ParameterBlockText(); }
    void ReadStrLinePolymorph(std::wistream& in, const std::wstring& line) override
    {
        ReadParameterBlockLine(in, line);
    }
    // The current values of the animated parameter (of the last evaluation or
    // as the panel wrote them); null without a parameter.
    double* GetPInterpolated();
    // The slot the pool entry belongs to.
    int GetSlotIndex() const;

    // The parameter's block for SerializeConfPolymorph (empty without one).
    wxString ParameterBlockText();
    // Offers a block line to the parameter (it takes the following lines of
    // its own block from the stream).
    void ReadParameterBlockLine(std::wistream& in, const std::wstring& line);

    FilterCtrl_cls* mpCFilterCtrl;
};

class FilterWithParameter_cls : public FilterBase_cls {
public:
    explicit FilterWithParameter_cls(FilterCtrl_cls* chain);
    ~FilterWithParameter_cls() override;

    FilterData_cls* GetPData() override { return mpCData; }
    FilterWithParameterData_cls* GetPParamData() const { return mpCData; }
    Parameters_cls* GetPParamActive() const { return mpCData != nullptr ? mpCData->GetPParamActive() : nullptr; }

    // Adds the time-line row of the animated parameter under the item's name.
    void ConnectParameterToTL();
    void SetParam(int i, double value);
    void SetKeyIfChanged(double t);
    void UpdateParameters(double t);

    ParametersPanel_cls* GetPPanel() const { return mpCParametersPanel; }
    void SetPPanel(ParametersPanel_cls* row) { mpCParametersPanel = row; }

protected:
    // Takes ownership of the item's settings (called by the derived
    // constructor before ConstructorCommon).
    void SetPData(FilterWithParameterData_cls* data) { mpCData = data; }

private:
    FilterWithParameterData_cls* mpCData = nullptr;
    ParametersPanel_cls* mpCParametersPanel = nullptr;
};
