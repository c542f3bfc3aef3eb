// Which class stands behind each type id of the chain items.
//
// The chain reads blocks and its add commands build settings without knowing
// the item classes: each class registers two functions for its type id.
// RegisterBuiltIn (clsFilterTypes.cpp) registers every class the program has;
// a class that is added to the program adds its line there. Tests register
// small stand-in classes under a type id and put the previous entry back.
#pragma once

#include <istream>
#include <string>

#include <wx/string.h>

class FilterCtrl_cls;
class FilterData_cls;

struct FilterTypeEntry_cls {
    // Reads one block of the type from the stream (its lines through the end
    // line) into new settings for the chain's slot (parameter classes take a
    // new entry of their pool). Returns an owned object.
    FilterData_cls* (*mpReadBlock)(FilterCtrl_cls* chain, std::wistream& in) = nullptr;
    // Settings for an add command, owned by the caller: a copy of source
    // (which refers to the same parameter-pool entry) or, without a source,
    // fresh defaults (a new pool entry for parameter classes).
    FilterData_cls* (*mpMakeSettings)(FilterCtrl_cls* chain, const FilterData_cls* source) = nullptr;

    // The class-wide settings text that every chain writes after its items
    // (isosurface); null for classes without one.
    wxString (*mpSerializeStaticConf)() = nullptr;
    // Offers one project line to those settings; true when one took it.
    bool (*mpReadStaticConfLine)(const std::wstring& line) = nullptr;

    bool IsSet() const { return mpReadBlock != nullptr && mpMakeSettings != nullptr; }
};

class FilterRegistry_cls {
public:
    // Sets the entry of the type and returns the one it had.
    static FilterTypeEntry_cls Register(int type, const FilterTypeEntry_cls& entry);
    // The entry of the type; an empty entry for unknown types.
    static FilterTypeEntry_cls Find(int type);
    static bool IsRegistered(int type) { return Find(type).IsSet(); }
    // Registers every item class of the program (once; later calls do
    // nothing).
    static void RegisterBuiltIn();
    // Offers one project line to the class-wide settings of every type.
    static bool ReadStaticConfLine(const std::wstring& line);

    // Helpers for a settings class with a default constructor and a copy
    // constructor (the classes without animated parameter).
    template <class Data>
    static FilterData_cls* MakeSettingsByCopy(FilterCtrl_cls*, const FilterData_cls* source)
    {
        return source != nullptr ? new Data(static_cast<const Data&>(*source)) : new Data();
    }
    template <class Data>
    static FilterData_cls* ReadBlockByDefault(FilterCtrl_cls*, std::wistream& in);

    // The same for the classes with an animated parameter, whose settings
    // take (chain, takeEntry): a block read takes a new pool entry; a copy
    // shares the source's entry.
    template <class Data>
    static Data* ReadParameterBlock(FilterCtrl_cls* chain, std::wistream& in)
    {
        auto* data = new Data(chain, true);
        data->ReadDataBlockLines(in);
        return data;
    }
    template <class Data>
    static FilterData_cls* MakeParameterSettings(FilterCtrl_cls* chain, const FilterData_cls* source)
    {
        auto* data = new Data(chain, source == nullptr);
        if (source != nullptr)
            *data = static_cast<const Data&>(*source);
        return data;
    }
    template <class Data>
    static void RegisterParameterType(int type)
    {
        FilterTypeEntry_cls entry;
        entry.mpReadBlock = [](FilterCtrl_cls* chain, std::wistream& in) -> FilterData_cls* {
            return ReadParameterBlock<Data>(chain, in);
        };
        entry.mpMakeSettings = MakeParameterSettings<Data>;
        Register(type, entry);
    }
};

#include "filters/clsFilterBase.h"

template <class Data>
FilterData_cls* FilterRegistry_cls::ReadBlockByDefault(FilterCtrl_cls*, std::wistream& in)
{
    Data* data = new Data();
    data->ReadDataBlockLines(in);
    return data;
}
