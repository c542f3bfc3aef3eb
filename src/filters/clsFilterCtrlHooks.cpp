// The hooks that the item panels install in their forms. Each receives the
// item's form; the panel object behind it is found over the four slots.
#include <wx/event.h>

#include "animation/clsAnimationSeam.h"
#include "base/clsUndoManager.h"
#include "filters/FilterUndo.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFiltersSeam.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/clsFilterWithSelect.h"
#include "preview/clsPreviewProperty.h"
#include "preview/clsPreviewPropertyGUI.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetCommon.h"

namespace {

// Menu commands the chain asks of the main window.

MultiNumericalInputsPanel_cls* AsForm(void* form)
{
    // The cast from void* is unchecked, so a hook's form must have been passed in as a
    // MultiNumericalInputsPanel_cls pointer.
    return static_cast<MultiNumericalInputsPanel_cls*>(form);
}

// Gives null when there are no slots, when the lookup function is not set, or when the lookup
// finds no panel. Callers therefore test the result before they reach for its item.
FilterGUI_cls* PanelOf(void* form)
{
    DF3SeqCtrl_cls* slots = FilterCtrl_cls::Slots();
    return slots != nullptr && FiltersSeam_cls::mspFnPanelOfForm != nullptr ? FiltersSeam_cls::mspFnPanelOfForm(slots, form)
                                                                            : nullptr;
}

void PostToTop(void* form, int id)
{
    if (form != nullptr)
        WidgetCommon_cls::SendMenuEventToTop(AsForm(form), id);
}

// The form's type codes whose variable FuncHookChanged reads as an int and whose earlier value it
// takes from mPrevInt. Codes 2 and 8 are read as float, 4 as bool and 13 as text. A code may be
// added here only if its variable really is an int.
bool IsIntCode(int type)
{
    return type == 1 || type == 5 || type == 6 || type == 7 || type == 11 || type == 12;
}

} // namespace

void FilterCtrl_cls::FuncHookRefreshTop(void* form, void*)
{
    PostToTop(form, WidgetCommon_cls::kIdRefresh);
}

void FilterCtrl_cls::FuncHookRetexture(void* form, void*)
{
    PostToTop(form, WidgetCommon_cls::kIdRebuildTextures);
}

void FilterCtrl_cls::RetextureForLastVolume(bool changed)
{
    // RGBA textures are coloured by the chain's last volume: when another
    // item is the last one now (a volume added after it, it deleted, the
    // order changed), they are made again. While the lists are held (a
    // file read, a chain emptied) nothing is asked: a project open makes
    // its textures anew, and an import asks once it is done.
    if (!changed || mpCFilterPanels == nullptr || msOmitUpdateList > 0)
        return;
    const PreviewProperty_cls* preview = mspCPreviewPropertyLink;
    if (preview != nullptr && preview->mCTextureType.mValue == PreviewProperty_cls::TEXTURE_RGBA)
        WidgetCommon_cls::SendMenuEventToTop(mpCFilterPanels, WidgetCommon_cls::kIdRebuildTextures);
}

void FilterCtrl_cls::FuncHookValidityCheckbox(void* form, void*)
{
    PostToTop(form, WidgetCommon_cls::kIdRefresh);
}

// Deselection comes first, so that it cannot undo the selection made further down. It also runs
// when no panel is found for the form.
void FilterCtrl_cls::FuncHookShow(void* form, void*)
{
    DF3SeqCtrl_cls* slots = Slots();
    if (slots != nullptr && FiltersSeam_cls::mspFnDeselectAllFilter != nullptr)
        FiltersSeam_cls::mspFnDeselectAllFilter(slots);
    FilterGUI_cls* gui = PanelOf(form);
    if (gui == nullptr || gui->mpCFilterBase == nullptr)
        return;
    FilterBase_cls* item = gui->mpCFilterBase;
    item->SelectPanel(true, false, false);
    // An item without a chain skips only the layout; the refresh of the panels is still asked for.
    if (FilterCtrl_cls* chain = item->GetPFilterCtrl())
        chain->LayoutColumn();
    PostToTop(form, WidgetCommon_cls::kIdRefreshPanels);
}

void FilterCtrl_cls::FuncHookAssign(void* form, void*)
{
    FilterGUI_cls* gui = PanelOf(form);
    if (gui == nullptr || gui->mpCFilterBase == nullptr || !gui->mpCFilterBase->mbHasParameter)
        return;
    // The cast rests on the mbHasParameter test above: an item that sets this flag must derive
    // from FilterWithParameter_cls.
    static_cast<FilterWithParameter_cls*>(gui->mpCFilterBase)->SetKeyIfChanged(-1.0);
    // The preview's level graph shows the chain's level mapping.
    if (gui->mpCFilterBase->GetType() == kFilterLevelAndGamma && PreviewPropertyGUI_cls::mspCThis != nullptr)
        PreviewPropertyGUI_cls::mspCThis->UpdateGraph();
}

// The data is the wxMouseEvent itself. A double click is handled first and returns, so it leaves
// the selection alone; single clicks select the item, and a right click then opens the chain's
// menu.
void FilterCtrl_cls::FuncHookMouse(void* form, void* data)
{
    auto* event = static_cast<wxMouseEvent*>(data);
    FilterGUI_cls* gui = PanelOf(form);
    if (event == nullptr || gui == nullptr || gui->mpCFilterBase == nullptr)
        return;
    FilterCtrl_cls* chain = gui->mpCFilterBase->GetPFilterCtrl();
    if (chain == nullptr)
        return;
    // A double click on an animated item's panel edits the key at the
    // current time of its time-line row.
    if (event->ButtonDClick() && gui->mpCFilterBase->mbHasParameter && gui->mpCMNumPanel != nullptr) {
        ParametersPanel_cls* row = static_cast<FilterWithParameter_cls*>(gui->mpCFilterBase)->GetPPanel();
        if (row != nullptr && AnimationSeam_cls::mspFnOpenKeyDialog != nullptr)
            AnimationSeam_cls::mspFnOpenKeyDialog(row, 8, 24, gui->mpCMNumPanel->GetScreenPosition());
        // Returns even when the item has no row or no dialog function is set, so a double click on
        // an item with parameters does nothing else.
        return;
    }
    // The selection is settled before the menu opens below. The state of Shift is passed on to
    // SelectItem.
    if (event->LeftDown() || event->RightDown())
        chain->SelectItem(gui, event->ShiftDown());
    if (event->RightDown() && event->RightIsDown() && chain->GetPFilterPanels() != nullptr)
        chain->GetPFilterPanels()->PopUpFilterMenu();
}

// Turns one edit in an item's form into an undo pair. The data points to the index of the form
// item. The form has already stored the new value, so redo is read from the variable itself, while
// undo comes from the value the panel kept. If item 3 goes from 0.5 to 0.8, redo holds 3 and 0.8,
// undo 3 and 0.5.
void FilterCtrl_cls::FuncHookChanged(void* form, void* data)
{
    FilterGUI_cls* gui = PanelOf(form);
    if (gui == nullptr || gui->mpCFilterBase == nullptr || data == nullptr)
        return;
    MultiNumericalInputsPanel_cls* panel = AsForm(form);
    const int itemNumber = *static_cast<int*>(data);
    // GetLastVCIndex is itself a valid index, so the upper test is "greater than", not "greater or
    // equal".
    if (itemNumber < 0 || itemNumber > panel->GetLastVCIndex())
        return;
    GeneralPointer_cls& entry = panel->Item(itemNumber);
    if (entry.mpVariable == nullptr)
        return;
    FilterBase_cls* item = gui->mpCFilterBase;
    FilterCtrl_cls* chain = item->GetPFilterCtrl();
    const wxString tag = item->GetTag();
    CommandItem_cls* redo = nullptr;
    CommandItem_cls* undo = nullptr;
    // The type code alone decides how the untyped variable is read and which kept value belongs to
    // it. The cast, the command class and the panel's previous value must change together.
    if (entry.mType == 2 || entry.mType == 8) {
        const float now = *static_cast<float*>(entry.mpVariable);
        redo = new ComFilterConfChangeFLOAT(chain, tag, itemNumber, now);
        undo = new ComFilterConfChangeFLOAT(chain, tag, itemNumber, panel->mPrevFloat);
    } else if (IsIntCode(entry.mType)) {
        const int now = *static_cast<int*>(entry.mpVariable);
        redo = new ComFilterConfChangeINT(chain, tag, itemNumber, now);
        undo = new ComFilterConfChangeINT(chain, tag, itemNumber, panel->mPrevInt);
    } else if (entry.mType == 4) {
        const bool now = *static_cast<bool*>(entry.mpVariable);
        redo = new ComFilterConfChangeBOOL(chain, tag, itemNumber, now);
        undo = new ComFilterConfChangeBOOL(chain, tag, itemNumber, panel->mbPrevBool);
    } else if (entry.mType == 13) {
        // Text leaves the common path here because RecordTextChange registers its own pair. Going
        // on would hand the still null redo and undo to the undo list.
        if (chain != nullptr)
            chain->RecordTextChange(item, itemNumber, panel->mStrPrev);
        return;
    } else {
        return;
    }
    // A target choice goes into the settings at once.
    auto* withTarget = dynamic_cast<FilterWithTargetGUI_cls*>(gui);
    if (withTarget != nullptr && itemNumber == withTarget->mTargetItem)
        withTarget->StoreTarget();
    // The form has applied the value already.
    GCUndoList.SetNewCommand(redo, undo);
    GCUndoList.SkipCurrent();
}

// Needs the form to have stored the new text already, since it reads that from the form item; the
// caller supplies the old one. Equal texts record nothing, which spares the user an undo step
// without effect.
void FilterCtrl_cls::RecordTextChange(FilterBase_cls* item, int formItem, const wxString& before)
{
    FilterGUI_cls* gui = item != nullptr ? item->mpCFilterGUI : nullptr;
    // The predicate asks for an item of type 13 only, which is what allows the cast to wxString
    // below.
    GeneralPointer_cls* entry =
        gui != nullptr ? gui->FormItem(formItem, [](int type) { return type == 13; }) : nullptr;
    if (entry == nullptr)
        return;
    const wxString now = *static_cast<wxString*>(entry->mpVariable);
    if (now == before)
        return;
    const wxString tag = item->GetTag();
    GCUndoList.SetNewCommand(new ComFilterConfChangeSTR(this, tag, formItem, now),
                             new ComFilterConfChangeSTR(this, tag, formItem, before));
    GCUndoList.SkipCurrent();
}

// Finds the panel that owns the window as its n-th custom control and runs the handler with the
// same position. With n = 2, a window equal to some panel's mpCCustomC leads to CustomC of that
// panel. An unknown window does nothing.
void FilterCtrl_cls::FilterCustom(void* window, int n)
{
    // The upper bound protects the five-element array below. A null window is refused because it
    // would match the first panel whose pointer at that position is null.
    if (n < 0 || n > 4 || window == nullptr)
        return;
    for (FilterBase_cls* item : mLpCFilter) {
        FilterGUI_cls* gui = item->mpCFilterGUI;
        if (gui == nullptr)
            continue;
        // The order here must stay the same as that of the cases in the switch, as n indexes both.
        wxWindow* widgets[5] = {gui->mpCCustomA, gui->mpCCustomB, gui->mpCCustomC, gui->mpCCustomD,
                                gui->mpCCustomE};
        if (widgets[n] != window)
            continue;
        switch (n) {
        case 0: gui->CustomA(); break;
        case 1: gui->CustomB(); break;
        case 2: gui->CustomC(); break;
        case 3: gui->CustomD(); break;
        default: gui->CustomE(); break;
        }
        // Leaves the loop straight after the handler, so the list iterator is not used again even
        // if the handler changed the chain.
        return;
    }
}
