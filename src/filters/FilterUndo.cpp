/*
 * Runs the steps that add, remove, move and change items of a filter chain. An add command holds a
 * settings object and lets it build a new item on each run; the remove command paired with it
 * refreshes that object just before the item goes, so repeated undo and redo carry the latest
 * settings and id along. Add, remove and swap address an item by its index, so they rely on the
 * history running them in strict order, while setting lines find theirs by tag.
 */
#include "filters/FilterUndo.h"

#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

ComFilterParamBase_cls::ComFilterParamBase_cls(FilterCtrl_cls* chain, int index)
    : mpCFilterCtrl(chain), mIndex(index)
{
}

ComFilterParamBase_cls::~ComFilterParamBase_cls()
{
    // The settings belong to this command from the moment they are made or handed over by a remove
    // command. That is why the class forbids copying: two owners would delete the same object.
    delete mpCFilterData;
}

bool ComFilterParamBase_cls::Execute(bool)
{
    if (mpCFilterData != nullptr && mpCFilterCtrl != nullptr) {
        if (!mStrKeptId.empty())
            mpCFilterCtrl->ReuseIdOnce(mKeptIdType, mStrKeptId);
        mpCFilterData->MakeFilterInstanceAndAddToList(mIndex, mpCFilterCtrl);
        // Withdraws the offer after the build, so an id that this item did not take cannot go to
        // an item built later.
        mpCFilterCtrl->ReuseIdOnce(-1, wxString());
    }
    return false;
}

ComFilterParamAdd_cls::ComFilterParamAdd_cls(int type, FilterCtrl_cls* chain, int index, const FilterData_cls* source)
    : ComFilterParamBase_cls(chain, index), mType(type)
{
    const FilterTypeEntry_cls entry = FilterRegistry_cls::Find(type);
    if (entry.mpMakeSettings != nullptr)
        mpCFilterData = entry.mpMakeSettings(chain, source);
}

ComFilterParamAdd_cls* MakeFilterAddCommand(int type, FilterCtrl_cls* chain, int index,
                                            const FilterData_cls* source)
{
    // The case numbers must match the ids in the header's class list, because each class passes
    // its own id to the base. Type 5 gives ComBlurGaussParamAdd_cls, which looks up the maker for
    // 5; type 19 falls to the default and carries its id in the plain command. The caller owns the
    // result.
    switch (type) {
    case 0: return new ComIsosurfaceParamAdd_cls(chain, index, source);
    case 1: return new ComFogParamAdd_cls(chain, index, source);
    case 2: return new ComBoxCopyParamAdd_cls(chain, index, source);
    case 3: return new ComClippingParamAdd_cls(chain, index, source);
    case 4: return new ComVolumeParamAdd_cls(chain, index, source);
    case 5: return new ComBlurGaussParamAdd_cls(chain, index, source);
    case 6: return new ComLevelAndGammaParamAdd_cls(chain, index, source);
    case 7: return new ComInvDiffuseParamAdd_cls(chain, index, source);
    case 8: return new ComFixPositionParamAdd_cls(chain, index, source);
    case 9: return new ComDataRotateParamAdd_cls(chain, index, source);
    case 10: return new ComLayerColorCurveParamAdd_cls(chain, index, source);
    case 11: return new ComCrossSectionParamAdd_cls(chain, index, source);
    case 12: return new ComPovObjectParamAdd_cls(chain, index, source);
    case 13: return new ComCenterOfMassParamAdd_cls(chain, index, source);
    case 14: return new ComPovDiffObjectParamAdd_cls(chain, index, source);
    case 15: return new ComMorphOpenCloseParamAdd_cls(chain, index, source);
    case 16: return new ComThreeViewParamAdd_cls(chain, index, source);
    case 17: return new ComPovStreamLineParamAdd_cls(chain, index, source);
    case 18: return new ComPovVelFieldParamAdd_cls(chain, index, source);
    default: return new ComFilterParamAdd_cls(type, chain, index, source);
    }
}

bool ComFilterParamRemove_cls::Execute(bool)
{
    if (mpCFilterCtrl == nullptr)
        return false;
    FilterBase_cls* item = mpCFilterCtrl->GetPItem(mIndex);
    // If any of these tests fails, only the handover is skipped; the deletion below still runs.
    // The type test keeps an add command from receiving settings of another filter's class.
    if (item != nullptr && mpCKeepInto != nullptr && item->mType == mpCKeepInto->mType && item->GetPData() != nullptr) {
        const FilterTypeEntry_cls entry = FilterRegistry_cls::Find(item->mType);
        if (entry.mpMakeSettings != nullptr) {
            // Items that aim at another store their target first.
            item->UpdateTargetInfo();
            // The copy is made while the item still exists and belongs to the add command, so it
            // outlives the item. Only then is the previous copy deleted, which keeps one settings
            // object per command however often the step is repeated.
            FilterData_cls* kept = entry.mpMakeSettings(mpCFilterCtrl, item->GetPData());
            delete mpCKeepInto->mpCFilterData;
            mpCKeepInto->mpCFilterData = kept;
            mpCKeepInto->mStrKeptId = item->GetIdString();
            mpCKeepInto->mKeptIdType = item->mType;
        }
    }
    mpCFilterCtrl->DeleteFilterItem(mIndex);
    return false;
}

void ComFilterSettingLines_cls::ReadSharedLines(const std::vector<std::pair<ConfItem_cls*, wxString>>& lines)
{
    for (const auto& [setting, line] : lines) {
        wxString text = line;
        if (text.EndsWith(wxT("\n")))
            text.RemoveLast();
        setting->ReadStrLine(text.ToStdWstring());
    }
}

bool ComFilterSettingLines_cls::Execute(bool)
{
    // The class-wide settings hold whether or not the item is still there.
    ReadSharedLines(mShared);
    // The item is looked up on each run because undoing a delete builds a new object, and a
    // pointer stored earlier would no longer be valid.
    FilterBase_cls* item = mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetPFromTag(mStrTag) : nullptr;
    if (item == nullptr || item->GetPData() == nullptr)
        return false;
    item->GetPData()->ReadItemLines(mLines);
    // The lines went straight into the settings, so an open panel has to catch up: first its
    // inputs, then its layout, since a changed choice can show or hide rows.
    if (FilterGUI_cls* gui = item->mpCFilterGUI) {
        if (gui->mpCMNumPanel != nullptr)
            gui->mpCMNumPanel->UpdateValuesAll(false);
        gui->HideAndShowItems();
    }
    item->RefreshTop();
    return false;
}

bool ComFilterParamSwap_cls::Execute(bool)
{
    if (mpCFilterCtrl != nullptr)
        mpCFilterCtrl->SwapFilterExecute(mIndex, mDirection);
    return false;
}
