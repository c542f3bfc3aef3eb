/*
 * Keeps one table of item class entries by type id, which Register and Find share. An id outside 0
 * to kFilterTypeCount - 1 changes nothing and yields an empty entry.
 */
#include "filters/clsFilterRegistry.h"

namespace {

FilterTypeEntry_cls& EntryAt(int type)
{
    static FilterTypeEntry_cls entries[kFilterTypeCount];
    return entries[type];
}

} // namespace

FilterTypeEntry_cls FilterRegistry_cls::Register(int type, const FilterTypeEntry_cls& entry)
{
    if (type < 0 || type >= kFilterTypeCount)
        return FilterTypeEntry_cls();
    // The built-in classes go in first, or their later registration would overwrite this entry.
    RegisterBuiltIn();
    const FilterTypeEntry_cls previous = EntryAt(type);
    EntryAt(type) = entry;
    return previous;
}

FilterTypeEntry_cls FilterRegistry_cls::Find(int type)
{
    if (type < 0 || type >= kFilterTypeCount)
        return FilterTypeEntry_cls();
    RegisterBuiltIn();
    return EntryAt(type);
}

bool FilterRegistry_cls::ReadStaticConfLine(const std::wstring& line)
{
    bool taken = false;
    for (int type = 0; type < kFilterTypeCount; ++type) {
        const FilterTypeEntry_cls entry = Find(type);
        // The call stands left of the ||, so every type is offered the line even after one took
        // it.
        if (entry.mpReadStaticConfLine != nullptr)
            taken = entry.mpReadStaticConfLine(line) || taken;
    }
    return taken;
}
