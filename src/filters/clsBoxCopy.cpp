/*
 * Holds, for each axis, the mirroring and copying switches and the From and To offsets of a box's
 * copies, with the forms that edit them. The switches sit in the panel, the offsets in a dialog
 * that is built along with it and opened later. Both write into the item's mCData through
 * pointers, so they must go before the item's settings do. The code here changes no voxels;
 * GetLayout passes the values on, and RefreshTop brings a confirmed offset change into the views.
 */
#include "filters/clsBoxCopy.h"

#include <wx/intl.h>

#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

// ---------------------------------------------------------------------------
// settings

BoxCopyData_cls::BoxCopyData_cls()
    : mCMirror(wxT("CopyMirriring="), wxT("0 0 0"))
    , mCCopy(wxT("CopyCopying="), wxT("0 0 0"))
    , mCFrom(wxT("CopyFrom="), wxT("-1 -1 -1"))
    , mCTo(wxT("CopyTo="), wxT("1 1 1"))
{
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
}

// As in the other filters, the common entries come before the filter's own, and each key repeats
// the constructor's spelling.
void BoxCopyData_cls::ReDefineList()
{
    ReDefineListBase();
    mCConfItemList.Add(&mCMirror, wxT("CopyMirriring="), wxT(""));
    mCConfItemList.Add(&mCCopy, wxT("CopyCopying="), wxT(""));
    mCConfItemList.Add(&mCFrom, wxT("CopyFrom="), wxT(""));
    mCConfItemList.Add(&mCTo, wxT("CopyTo="), wxT(""));
}

int BoxCopyData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new BoxCopy_cls(chain, this));
}

// Turns four settings of three values each into one plain structure. It is returned by value, so
// later edits do not reach a layout already handed out. With the default settings, each axis has
// both switches off, From -1 and To 1.
BoxCopyLayout_cls BoxCopyData_cls::GetLayout() const
{
    BoxCopyLayout_cls layout;
    for (int a = 0; a < 3; ++a) {
        layout.mbMirror[a] = mCMirror.mAValue[a];
        layout.mbRepeat[a] = mCCopy.mAValue[a];
        layout.mFrom[a] = mCFrom.mAValue[a];
        layout.mTo[a] = mCTo.mAValue[a];
    }
    return layout;
}

// ---------------------------------------------------------------------------
// panel

BoxCopyGUI_cls::BoxCopyGUI_cls(BoxCopy_cls* item) : FilterGUI_cls(item), mpCBoxCopy(item) {}

BoxCopyGUI_cls::~BoxCopyGUI_cls()
{
    // The toolkit deletes the dialog later: it must not write into this
    // panel then.
    if (mpCCopyDialog != nullptr) {
        mpCCopyDialog->mppSlot = nullptr;
        mpCCopyDialog->Destroy();
    }
    mpCCopyDialog = nullptr;
}

void BoxCopyGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    BoxCopyData_cls& d = mpCBoxCopy->mCData;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 80;
    // Only the item's number is known at this point; it is kept so that the button's window can be
    // fetched after FinishSetting.
    const int button = form->CombinePointerButton(6509, _("Copy Number"));
    form->AlignRight();
    form->CombinePointerSizer(3, _("Mirroring"), true);
    form->CombinePointer(4, &d.mCMirror.mAValue[0], wxT("X"));
    form->CombinePointer(4, &d.mCMirror.mAValue[1], wxT("Y"));
    form->CombinePointer(4, &d.mCMirror.mAValue[2], wxT("Z"));
    form->CombinePointerSizer(3, _("Copying"), true);
    form->CombinePointer(4, &d.mCCopy.mAValue[0], wxT("X"));
    form->CombinePointer(4, &d.mCCopy.mAValue[1], wxT("Y"));
    form->CombinePointer(4, &d.mCCopy.mAValue[2], wxT("Z"));
    form->FinishSetting(sizer, true, index);
    mpCCustomA = form->GetPCwxWindow(button);
    SetHookCommonSettings(form, FuncHookHideItem);
}

void BoxCopyGUI_cls::SetMNumCustomA(wxWindow* parent)
{
    BoxCopyData_cls& d = mpCBoxCopy->mCData;
    // The dialog receives the address of mpCCopyDialog so that it can write to that pointer itself
    // when it ends. This is the link the destructor cuts through mppSlot.
    auto* dialog = new MultiNumericalInputs_cls(&mpCCopyDialog, parent, -1, wxT("Copy Setting"));
    mpCCopyDialog = dialog;
    dialog->SetDefaultButtonType(2);
    dialog->mLabelWidth = -1;
    const wxString rows[3] = {wxT("X[From:to]"), wxT("Y[From:to]"), wxT("Z[From:to]")};
    for (int a = 0; a < 3; ++a) {
        // Each axis gets a row with two inputs. For a = 1 that is the Y row, bound to the second
        // From and the second To value.
        dialog->CombinePointerSizer(2, rows[a], true);
        dialog->CombinePointer(1, &d.mCFrom.mAValue[a], wxString());
        dialog->CombinePointer(1, &d.mCTo.mAValue[a], wxString());
    }
    dialog->FinishSettingDLG(false, false, true);
    dialog->SetScreenRectPos(&mCScreenRect);
}

void BoxCopyGUI_cls::HideAndShowItems()
{
    if (mpCMNumPanel == nullptr)
        return;
    // This panel has no rows that depend on a choice, so only the layout is renewed, the form
    // first and then the column around it.
    mpCMNumPanel->Layout();
    UpdateColumnLayout(mpCBoxCopy);
}

void BoxCopyGUI_cls::CustomA()
{
    OpenCustomADialog();
}

void BoxCopyGUI_cls::OpenCustomADialog()
{
    // The pointer is null until SetMNumCustomA has run.
    if (mpCCopyDialog == nullptr)
        return;
    // The dialog is built once and opened many times, so its inputs are reloaded first. An undo
    // step changes the settings and refreshes only the panel, which can leave this dialog with
    // older offsets.
    mpCCopyDialog->UpdateValuesAll(true);
    // The views take the offsets into their draw state only when they are
    // drawn again; the dialog may stand beside them and expose nothing.
    if (mpCCopyDialog->OpenDialogEX() == wxID_OK)
        mpCBoxCopy->RefreshTop();
}

void BoxCopyGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// ---------------------------------------------------------------------------
// the item

BoxCopy_cls::BoxCopy_cls(FilterCtrl_cls* chain, const BoxCopyData_cls* data) : FilterBase_cls(chain)
{
    // Without a source the item keeps the defaults set by the BoxCopyData_cls constructor.
    if (data != nullptr)
        mCData = *data;
    ConstructorCommon(chain, _("Box Copy"), kFilterBoxCopy);
    mpCFilterGUI = new BoxCopyGUI_cls(this);
}

BoxCopy_cls::~BoxCopy_cls()
{
    // The panel is bound to the settings.
    delete mpCFilterGUI;
    // Members are destroyed after this body, so the panel went while the settings it points into
    // still existed. The null keeps base class code that runs later from reaching the deleted
    // panel.
    mpCFilterGUI = nullptr;
}

void BoxCopy_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    // The cast holds because the constructor stores a BoxCopyGUI_cls here. The dialog is made
    // together with the panel, so the button finds it ready.
    auto* gui = static_cast<BoxCopyGUI_cls*>(mpCFilterGUI);
    gui->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
    gui->SetMNumCustomA(PanelParent(panels));
}

BoxCopyData_cls BoxCopy_cls::ReadDataBlock(std::wistream& in)
{
    BoxCopyData_cls data;
    data.ReadDataBlockLines(in);
    return data;
}

void BoxCopy_cls::RegisterType()
{
    FilterTypeEntry_cls entry;
    // The settings need nothing beyond reading their lines, so the registry's stock reader serves.
    // Until this entry is registered, an add command for the type has no maker to get settings
    // from.
    entry.mpReadBlock = FilterRegistry_cls::ReadBlockByDefault<BoxCopyData_cls>;
    entry.mpMakeSettings = FilterRegistry_cls::MakeSettingsByCopy<BoxCopyData_cls>;
    FilterRegistry_cls::Register(kFilterBoxCopy, entry);
}
