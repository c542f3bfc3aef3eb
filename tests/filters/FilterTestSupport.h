// Small stand-in chain items for the chain tests: "+k" and "xk" voxel
// filters that record what they read and wrote, an object that records the
// data it was shown, and a filter with an animated parameter. Each registers
// under a type id for the length of a test.
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/sizer.h>

#include "animation/clsParameters.h"
#include "base/clsUndoManager.h"
#include "filters/FilterUndo.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterRegistry.h"
#include "filters/clsFilterWithParameter.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace filtertest {

// Supplies chain items with simple, predictable arithmetic, so that tests can tell which item ran,
// in which order and on which buffers. ScopedType puts a reader and a settings factory into the
// filter registry; a settings object builds its item and adds it to a chain; the item then writes
// a Call to the shared Log when it processes or is shown data. AddTest builds an item directly
// from settings, while MenuAdd goes through the undo list. The log, registry, undo list and
// parameter pool outlive a single test: SlotsTest empties the log and the undo list, and
// ScopedType restores its registry entry.
inline std::wstring W(const wxString& s) { return s.ToStdWstring(); }

// What a stand-in did, in order.
struct Call {
    wxString tag;
    // An address for comparing buffers, for instance to see that one item reads what the one
    // before it wrote; the data behind it may have changed since.
    const unsigned char* in = nullptr;
    // Stays null for an item that was only shown the data, which tells the two kinds of entry
    // apart.
    unsigned char* out = nullptr;
    // The value at the time of the call, kept because the buffer may be overwritten later.
    unsigned char firstIn = 0;
};

inline std::vector<Call>& Log()
{
    // A static inside an inline function is one object for the whole program, so items and tests
    // built in different source files share the log.
    static std::vector<Call> log;
    return log;
}

class TestData_cls : public FilterData_cls {
public:
    TestData_cls()
        : mCAdd(wxT("TestAdd="), wxT("1")), mCFactor(wxT("TestFactor="), wxT("1")), mCFlag(wxT("TestFlag="), wxT("0")),
          mCText(wxT("TestText="), wxT("plain"))
    {
        // During construction a virtual call reaches this class's own version, so a class derived
        // from this one would have to fill its list itself.
        ReDefineList();
    }
    void ReDefineList() override
    {
        // The common entries come first, then the four added here. The list receives the addresses
        // of this object's own members.
        ReDefineListBase();
        mCConfItemList.Add(&mCAdd, wxT("TestAdd="), wxT(""));
        mCConfItemList.Add(&mCFactor, wxT("TestFactor="), wxT(""));
        mCConfItemList.Add(&mCFlag, wxT("TestFlag="), wxT(""));
        mCConfItemList.Add(&mCText, wxT("TestText="), wxT(""));
    }
    // Defined further down, because it needs the complete TestFilter_cls.
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;

    // Which type id the items built from these settings take.
    int mType = kFilterBlurGauss;
    ConfItemINT_cls mCAdd;
    ConfItemFLOAT_cls mCFactor;
    ConfItemBOOL_cls mCFlag;
    ConfItemSTR_cls mCText;
};

class TestFilter_cls;

// Records the calls made to it: custom actions add their letter in order, so A followed by C
// leaves "AC".
class TestGUI_cls : public FilterGUI_cls {
public:
    explicit TestGUI_cls(FilterBase_cls* item) : FilterGUI_cls(item) {}
    void HideAndShowItems() override { ++mHideAndShowCalls; }
    void CustomA() override { mCustom += 'A'; }
    void CustomB() override { mCustom += 'B'; }
    void CustomC() override { mCustom += 'C'; }
    void CustomD() override { mCustom += 'D'; }
    void CustomE() override { mCustom += 'E'; }
    int mHideAndShowCalls = 0;
    std::string mCustom;
};

// Data filter (types 5, 6, 7, 9, 10, 15) computing in * factor + add,
// clamped; any other type only records the data it is shown.
class TestFilter_cls : public FilterBase_cls {
public:
    TestFilter_cls(FilterCtrl_cls* chain, const TestData_cls* source) : FilterBase_cls(chain)
    {
        // Without a source the defaults stay. The copy must come first, since the type read next
        // is part of the settings.
        if (source != nullptr)
            mCData = *source;
        const int type = mCData.mType;
        // Decides between processing voxels and only being shown them, so it follows from the type
        // the test asked for.
        mbDataFilter = type == 5 || type == 6 || type == 7 || type == 9 || type == 10 || type == 15;
        ConstructorCommon(chain, FilterData_cls::msLabelStr[type], type);
        mpCFilterGUI = new TestGUI_cls(this);
    }
    FilterData_cls* GetPData() override { return &mCData; }
    wxString GetFilterStatusStr() override
    {
        // Changes with the valid flag, the add and the factor, but not with the test flag or the
        // text. A valid item with add 5 and factor 2 gives "Test::1:5:2:".
        return wxString::Format(wxT("Test::%d:%d:%g:"), mCData.mCValid.mValue ? 1 : 0, mCData.mCAdd.mValue,
                                mCData.mCFactor.mValue);
    }
    wxString SerializeConf() override { return mCData.SerializeConf(mType); }
    void ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims) override
    {
        // Logged before the loop, so firstIn is the input value even if both pointers name the
        // same buffer. At least one voxel is needed, as in[0] is read.
        Log().push_back({mStrTag, in, out, in[0]});
        // Widened before multiplying, so large dimensions do not overflow unsigned int.
        const size_t n = size_t(dims[0]) * dims[1] * dims[2];
        for (size_t i = 0; i < n; ++i) {
            // The product is cut to a whole number before the add: 3 * 0.5 + 1 gives 1 + 1 = 2.
            // Results are then held to 0 to 255, so 100 * 2 + 60 is stored as 255.
            const int v = static_cast<int>(in[i] * mCData.mCFactor.mValue) + mCData.mCAdd.mValue;
            out[i] = static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
        }
    }
    void RefreshFilter(const unsigned char* data, const unsigned int*, int) override
    {
        Log().push_back({mStrTag, data, nullptr, data[0]});
    }
    // Lets a test make the item itself ask for reprocessing, apart from any change to its
    // settings.
    bool IsReprocessRequired() override { return mbAskOwn; }
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override
    {
        MultiNumericalInputsPanel_cls* form = mpCFilterGUI->InitializeMNumPanel(panels);
        // The inputs are tied to the fields of mCData by pointer, so the item must outlive the
        // form. The returned numbers are kept so that a test can address a single input.
        mAddItem = form->CombinePointer(5, &mCData.mCAdd.mValue, wxT("Add"));
        mFactorItem = form->CombinePointer(2, &mCData.mCFactor.mValue, wxT("Factor"));
        mFlagItem = form->CombinePointer(4, &mCData.mCFlag.mValue, wxT("Flag"));
        // An index of -1 arrives as the largest unsigned value and is turned back into a signed -1
        // here.
        form->FinishSetting(column, true, index == static_cast<unsigned int>(-1) ? -1 : static_cast<int>(index));
        mpCFilterGUI->SetHookCommonSettings(form, nullptr);
    }
    TestGUI_cls* GetGUI() const { return static_cast<TestGUI_cls*>(mpCFilterGUI); }

    TestData_cls mCData;
    bool mbAskOwn = false;
    // The three numbers stay at -1 until the form has been built.
    int mAddItem = -1;
    int mFactorItem = -1;
    int mFlagItem = -1;
};

inline int TestData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    // The settings pass themselves as the source, so the new item holds its own copy and later
    // changes to either do not reach the other. The result is the position AddToList reports.
    return chain->AddToList(index, new TestFilter_cls(chain, this));
}

// A settings class with an animated parameter of two values.
class TestParamData_cls : public FilterWithParameterData_cls {
public:
    TestParamData_cls(FilterCtrl_cls* chain, bool takeEntry) : FilterWithParameterData_cls(chain)
    {
        ReDefineList();
        // Settings about to be overwritten from a source must not take an entry: the assignment
        // copies mIndex over it, and the entry taken would be lost track of.
        if (takeEntry)
            mIndex = Pool().TakeEntry(GetSlotIndex());
    }
    void ReDefineList() override { ReDefineListBase(); }
    // Looked up on each call from the slot and mIndex, so no pointer into the pool is kept here.
    Parameters_cls* GetPParamActive() override { return Pool().GetEntry(GetSlotIndex(), mIndex); }
    wxString SerializeConfPolymorph() override { return ParameterBlockText(); }
    void ReadStrLinePolymorph(std::wistream& in, const std::wstring& line) override
    {
        ReadParameterBlockLine(in, line);
    }
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;

    static FilterParameterPool_cls& Pool()
    {
        // Created on first use and shared by all settings of this class, so entries carry over
        // from one test to the next.
        static FilterParameterPool_cls pool(2, L"TestParam", {0.5, 1.5});
        return pool;
    }
    int mIndex = -1;
};

class TestParamFilter_cls : public FilterWithParameter_cls {
public:
    TestParamFilter_cls(FilterCtrl_cls* chain, const TestParamData_cls* source) : FilterWithParameter_cls(chain)
    {
        // Takes a pool entry only when there is no source; otherwise the assignment below brings
        // the source's index along and both refer to the same entry.
        auto* data = new TestParamData_cls(chain, source == nullptr);
        if (source != nullptr)
            *data = *source;
        // The settings have to be in place before the common construction steps run.
        SetPData(data);
        ConstructorCommon(chain, wxT("Level Gamma"), kFilterLevelAndGamma);
        mpCFilterGUI = new TestGUI_cls(this);
    }
    wxString GetFilterStatusStr() override { return wxT("TestParam::"); }
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override
    {
        MultiNumericalInputsPanel_cls* form = mpCFilterGUI->InitializeMNumPanel(panels);
        form->FinishSetting(column, true, index == static_cast<unsigned int>(-1) ? -1 : static_cast<int>(index));
        mpCFilterGUI->SetHookCommonSettings(form, nullptr);
        ConnectParameterToTL();
    }
    wxString SerializeConf() override { return GetPData()->SerializeConf(kFilterLevelAndGamma); }
};

inline int TestParamData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new TestParamFilter_cls(chain, this));
}

// Registers the stand-in under a type id while it lives.
class ScopedType {
public:
    explicit ScopedType(int type, bool withParameter = false) : mType(type)
    {
        FilterTypeEntry_cls entry;
        if (withParameter) {
            entry.mpReadBlock = [](FilterCtrl_cls* chain, std::wistream& in) -> FilterData_cls* {
                // Settings read from a project block are new, so they take an entry of their own
                // to read the parameter into.
                auto* data = new TestParamData_cls(chain, true);
                data->ReadDataBlockLines(in);
                return data;
            };
            entry.mpMakeSettings = [](FilterCtrl_cls* chain, const FilterData_cls* source) -> FilterData_cls* {
                auto* data = new TestParamData_cls(chain, source == nullptr);
                if (source != nullptr)
                    *data = static_cast<const TestParamData_cls&>(*source);
                return data;
            };
        } else {
            // The reader is handed a chain and a stream but no type, so the function picked here
            // has the type built in.
            entry.mpReadBlock = ReaderTable<std::make_index_sequence<kFilterTypeCount>>::Get(type);
            entry.mpMakeSettings = MakeFor;
        }
        // Register hands back the entry it replaces, and the destructor puts that one in again.
        // Objects for the same type must therefore end in reverse order, as locals do.
        mPrevious = FilterRegistry_cls::Register(type, entry);
        Types()[type] = true;
    }
    ~ScopedType()
    {
        FilterRegistry_cls::Register(mType, mPrevious);
        Types()[mType] = false;
    }
    // A copy would restore the old entry a second time, and too early.
    ScopedType(const ScopedType&) = delete;
    ScopedType& operator=(const ScopedType&) = delete;

private:
    // The reader and settings factory know their type from the block tag
    // only through the registry slot they sit in: one function per slot.
    static bool* Types()
    {
        static bool types[kFilterTypeCount] = {};
        return types;
    }
    template <int Type>
    static FilterData_cls* ReadBlockFor(FilterCtrl_cls*, std::wistream& in)
    {
        auto* data = new TestData_cls();
        data->mType = Type;
        // The type is set before the lines are read, and reading fills the other settings.
        data->ReadDataBlockLines(in);
        return data;
    }
    template <class Seq>
    struct ReaderTable;
    template <size_t... I>
    struct ReaderTable<std::index_sequence<I...>> {
        static FilterData_cls* (*Get(int type))(FilterCtrl_cls*, std::wistream&)
        {
            // The index sequence expands to one reader for each id from 0 to kFilterTypeCount - 1,
            // so table[7] is ReadBlockFor<7>. The type is used as a plain index and must lie in
            // that range.
            static FilterData_cls* (*const table[])(FilterCtrl_cls*, std::wistream&) = {
                &ScopedType::ReadBlockFor<static_cast<int>(I)>...};
            return table[type];
        }
    };
    static FilterData_cls* MakeFor(FilterCtrl_cls*, const FilterData_cls* source);

    int mType;
    FilterTypeEntry_cls mPrevious;
};

// The settings of a new stand-in item of the type.
inline TestData_cls Settings(int type, int add = 1, float factor = 1.0f, bool valid = true)
{
    TestData_cls data;
    data.mType = type;
    data.mCAdd.mValue = add;
    data.mCFactor.mValue = factor;
    data.mCValid.mValue = valid;
    return data;
}

inline FilterData_cls* ScopedType::MakeFor(FilterCtrl_cls*, const FilterData_cls* source)
{
    // A source is copied whole, its type included, so it must really be a TestData_cls for the
    // cast to hold.
    return source != nullptr ? new TestData_cls(static_cast<const TestData_cls&>(*source)) : new TestData_cls();
}


inline TestFilter_cls* AddTest(FilterCtrl_cls* chain, int type, int add = 1, float factor = 1.0f,
                               bool valid = true, int index = -1)
{
    TestData_cls data = Settings(type, add, factor, valid);
    // The position reported is used for the lookup, because the index passed in may be -1, which
    // names no item.
    const int taken = data.MakeFilterInstanceAndAddToList(index, chain);
    return static_cast<TestFilter_cls*>(chain->GetPItem(taken));
}

// An add as the Filter menu records it: the add command and the removal of
// the new last item, as one step.
inline void MenuAdd(FilterCtrl_cls* chain, int type)
{
    // The count is read before the add is executed, so it equals the position the new item will
    // get: with three items present, the undo removes index 3.
    GCUndoList.SetNewCommand(MakeFilterAddCommand(type, chain, -1, nullptr),
                             new ComFilterParamRemove_cls(chain, chain->GetItemCount()));
    GCUndoList.ExecCurrent();
}

// The four slots with their chains, and an empty undo history.
class SlotsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log().clear();
        // The undo list is global, so history from an earlier test could otherwise refer to chains
        // that are gone.
        GCUndoList.Clear();
        GCUndoList.ResetBlockDepth();
        mSlots = std::make_unique<DF3SeqCtrl_cls>(nullptr, nullptr);
    }
    void TearDown() override
    {
        // Cleared before the slots are destroyed, because its commands hold pointers to their
        // chains.
        GCUndoList.Clear();
        mSlots.reset();
    }
    FilterCtrl_cls* Chain(int slot) { return mSlots->GetPFilterCtrl(static_cast<unsigned int>(slot)); }

    // Owns the slots, so pointers returned by Chain are valid until TearDown.
    std::unique_ptr<DF3SeqCtrl_cls> mSlots;
};

} // namespace filtertest
