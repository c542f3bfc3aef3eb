/*
 * Builds the preference dialog, a notebook of five pages whose controls edit the live settings
 * through pointers, so a change needs no separate apply step. The constructor fills the pages in a
 * fixed order, because the Shortcut page uses texts and a size that the Mouse page provides. After
 * that the event handlers and the form hooks only carry out what follows from a change:
 * recolouring, redrawing, menu updates and messages to the main frame. Dialog and preferences
 * point at each other, and whichever dies first clears the other's pointer. The preference methods
 * at the end create the dialog once and refresh it whenever it is opened.
 */
#include "app/clsPreferenceGUI.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "app/clsFrameMain.h"
#include "base/clsMsgBox.h"
#include "widgets/clsPreference.h"
#include "app/clsShortcut.h"
#include "timeline/clsTimeLinePanel.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsImageIO.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetCommon.h"
#include "widgets/clsWidgetEX.h"

// Background of the modifier boxes whose key is taken by the middle button emulation; SetColoring
// applies it.
const wxColour PreferenceGUI_cls::kEmulationColour(216, 191, 191);

namespace {

// Creates a page's form and leaves it in the dialog's member through slot, where later builders
// and handlers find it. The label width is set here, before the caller adds any row.
MultiNumericalInputsPanel_cls* NewPage(MultiNumericalInputsPanel_cls** slot, wxWindow* parent, int labelWidth)
{
    MultiNumericalInputsPanel_cls* form = wxDialogEXKey::InitializeMNumPanel(slot, parent, 0);
    form->mLabelWidth = labelWidth;
    return form;
}

// The list choices of every mouse action row.
wxString gButtonChoices[4];
// These arrays stay empty until the pages are built, since the texts go through the catalog and
// that is loaded only once the application starts. A choice's position is the value stored in the
// setting, so reordering the texts changes what saved values mean.
wxString gEmulateChoices[4];
// Shared by the Mouse and Shortcut pages, and filled by BuildMousePage.
wxString gTemplateChoices[2];
wxString gAppendChoices[2];
wxString gCompressChoices[2];

} // namespace

PreferenceGUI_cls::PreferenceGUI_cls(Preference_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                                     const wxSize& size)
    : wxDialogEXKey(parent, wxID_ANY, _("Preference"), pos, size, ctrl->mStrArtId,
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialogBox"),
      mpCCtrl(ctrl)
{
    SetScreenRectPos(&ctrl->mCScreenRect);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    mpCNotebook = new wxNotebook(this, ID_NOTEBOOK);
    sizer->Add(mpCNotebook, 1, wxEXPAND);

    // Each page gets a vertical box sizer here; the builders cast the page's sizer back to
    // wxBoxSizer without a check, so its type must stay the same.
    auto addPage = [this](const wxString& title) {
        auto* page = new wxPanel(mpCNotebook, wxID_ANY);
        page->SetSizer(new wxBoxSizer(wxVERTICAL));
        mpCNotebook->AddPage(page, title);
        return page;
    };
    wxWindow* mouse = addPage(_("Mouse"));
    wxWindow* shortcut = addPage(_("Shortcut"));
    wxWindow* timeLine = addPage(_("Time Line"));
    wxWindow* memory = addPage(_("Memory"));
    wxWindow* performance = addPage(_("Performance"));
    // The Mouse page comes first: BuildShortcutPage reads the template names it fills in and
    // measures its form.
    BuildMousePage(mouse);
    BuildShortcutPage(shortcut);
    BuildTimeLinePage(timeLine);
    BuildMemoryPage(memory);
    BuildPerformancePage(performance);

    SetSizer(sizer);
    // Takes the dialog's minimum size from the pages, so it has to come after they are filled.
    sizer->SetSizeHints(this);
    // Command events climb from the controls to the dialog, so one binding per kind covers all
    // pages; the handlers then work out which control sent the event.
    Bind(wxEVT_CHOICE, &PreferenceGUI_cls::OnChoice, this);
    Bind(wxEVT_COMBOBOX, &PreferenceGUI_cls::OnChoice, this);
    Bind(wxEVT_CHECKBOX, &PreferenceGUI_cls::OnCheck, this);
    Bind(wxEVT_BUTTON, &PreferenceGUI_cls::OnClose, this, wxID_CANCEL);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &PreferenceGUI_cls::OnListActivated, this);
    // The boxes to colour exist only now, and the stored emulation setting may already name one of
    // the modifiers.
    SetColoring();
}

PreferenceGUI_cls::~PreferenceGUI_cls()
{
    // A modal loop still running on this dialog has to end before the window goes away.
    if (IsModal())
        EndModal(wxID_CANCEL);
    // The preferences let go only of this very dialog. If they were destroyed first, they have
    // already set mpCCtrl to null and nothing is touched.
    if (mpCCtrl != nullptr && mpCCtrl->mpCGUI == this) {
        mpCCtrl->mpCGUI = nullptr;
        mpCCtrl->SetPDialog(nullptr);
    }
}

void PreferenceGUI_cls::BuildMousePage(wxWindow* page)
{
    Preference_cls& p = *mpCCtrl;
    MultiNumericalInputsPanel_cls* form = NewPage(&mpCMNumMouse, page, 100);
    gTemplateChoices[0] = _("Defalut");
    gTemplateChoices[1] = _("Blender Like");
    gButtonChoices[0] = _("Left Mouse BTN");
    gButtonChoices[1] = _("Middle Mouse BTN");
    gButtonChoices[2] = _("Right Mouse BTN");
    gButtonChoices[3] = _("Not Assigned");
    gEmulateChoices[0] = _("Left BTN + Shift");
    gEmulateChoices[1] = _("Left BTN + Ctrl");
    gEmulateChoices[2] = _("Left BTN + Alt");
    gEmulateChoices[3] = _("Not Assigned");

    mMouseTemplateIndex = form->CombinePointerList(&mMouseTemplate, 2, gTemplateChoices, _("Template"));
    // One mouse action: its label, the button that triggers it and the modifier flags in the order
    // Shift, Ctrl, Alt.
    struct Row {
        const char* label;
        ConfItemUINT_cls* button;
        ConfItemBOOLARRAY_cls* mods;
    };
    const Row rows[7] = {
        {"Gyration", &p.mCGyration, &p.mCGyrationMod},    {"Zoom", &p.mCZoom, &p.mCZoomMod},
        {"Move Center", &p.mCCenter, &p.mCCenterMod},     {"Move Item", &p.mCItem, &p.mCItemMod},
        {"Menu", &p.mCMenu, &p.mCMenuMod},                {"Item Selection", &p.mCHitTest, &p.mCHitTestMod},
        {"Innertia", &p.mCInnertia, &p.mCInnertiaMod},
    };
    for (int i = 0; i < 7; ++i) {
        // The labels in the table are plain literals, so they are translated here, when the row is
        // made. The four items that follow fill the row: the button list and three modifier boxes.
        form->CombinePointerSizer(4, wxGetTranslation(wxString::FromUTF8(rows[i].label)));
        form->CombinePointerList(&rows[i].button->mValue, 4, gButtonChoices, wxString());
        // Only the Shift box's index is kept. Ctrl and Alt must be added directly after it, since
        // SetColoring reaches them as this index plus 1 and plus 2.
        mModifierIndex[i] = form->CombinePointer(4, &rows[i].mods->mAValue[0], "Shift");
        form->CombinePointer(4, &rows[i].mods->mAValue[1], "Ctrl");
        form->CombinePointer(4, &rows[i].mods->mAValue[2], "Alt");
    }
    // Choices 0 to 2 follow the order of the modifier boxes, so SetColoring can compare the value
    // with a box's position; 3 means no emulation.
    mEmulateIndex = form->CombinePointerList(&p.mCMButtonEmulate.mValue, 4, gEmulateChoices, _("MButton Emulate"));
    form->CombinePointerSizer(2, _("Invert"));
    form->CombinePointer(4, &p.mCZoomInvert.mValue, _("Zoom"));
    form->CombinePointer(4, &p.mCGyrationInvert.mValue, _("Gyration"));
    form->FinishSetting(static_cast<wxBoxSizer*>(page->GetSizer()), true);
}

void PreferenceGUI_cls::BuildShortcutPage(wxWindow* page)
{
    MultiNumericalInputsPanel_cls* form = NewPage(&mpCMNumShortcut, page, 100);
    mShortcutTemplateIndex =
        form->CombinePointerList(&mShortcutTemplate, 2, gTemplateChoices, _("Template"));
    form->FinishSetting(static_cast<wxBoxSizer*>(page->GetSizer()), true);
    mpCListShortcut = new wxListCtrlEX(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       wxLC_REPORT | wxBORDER_SUNKEN);
    // As wide as the Mouse form, as tall as it less the template row.
    wxSize size = mpCMNumMouse->GetBestSize();
    // With a Mouse form 400 high and a template row of 40 the list gets 360; with 120 and 40 the
    // difference of 80 is raised to 100.
    size.SetHeight(std::max(100, size.GetHeight() - form->GetBestSize().GetHeight()));
    mpCListShortcut->SetMinSize(size);
    page->GetSizer()->Add(mpCListShortcut, 1, wxEXPAND);
    // Without a shortcut table the list stays as created, with no rows from here.
    if (mpCCtrl->mpCShortcut != nullptr)
        mpCCtrl->mpCShortcut->SetList(mpCListShortcut);
}

void PreferenceGUI_cls::BuildTimeLinePage(wxWindow* page)
{
    MultiNumericalInputsPanel_cls* form = NewPage(&mpCMNumTimeLine, page, 170);
    // This has to remain the first item of the form, because OnCheck recognises the box as item 0.
    form->CombinePointer(4, &TimeLinePanel_cls::msbShowParameter, _("Show Numerical Values"));
    gAppendChoices[0] = _("Do not Remap Key Frame");
    gAppendChoices[1] = _("Remap Key Frame");
    // Without data slots (a dialog on its own) the list edits a stand-in.
    DF3SeqCtrl_cls* slots = DF3SeqCtrl_cls::mspCThis;
    // The form works on whichever integer this points to, so both branches are brought to an
    // untyped pointer.
    void* appendType = slots != nullptr ? static_cast<void*>(&slots->mCAppendType.mValue) : &mAppendTypeStandIn;
    mAppendTypeIndex = form->CombinePointerList(appendType, 2, gAppendChoices, _("When Appending Data"));
    form->FinishSetting(static_cast<wxBoxSizer*>(page->GetSizer()), true);
    if (wxWindow* list = form->GetPCwxWindow(mAppendTypeIndex))
        list->SetToolTip(CatalogText("Remap in Adding Tip",
                                      "When data are appended to a slot: keep every key on its frame number, or "
                                      "move the keys so that each keeps its place in the longer scene."));
}

void PreferenceGUI_cls::BuildMemoryPage(wxWindow* page)
{
    // Limits and use belong to the data slots; without slots the fields
    // show stand-ins.
    DF3SeqCtrl_cls* slots = DF3SeqCtrl_cls::mspCThis;
    // Start with the dialog's own integers, so that every field has something to edit, and switch
    // to the slots' limits when there are slots.
    void* limits[3] = {&mLimitStandIn[0], &mLimitStandIn[1], &mLimitStandIn[2]};
    if (slots != nullptr) {
        limits[0] = &slots->mCCritTexMemoryMB.mValue;
        limits[1] = &slots->mCCritXYMemoryMB.mValue;
        limits[2] = &slots->mCCritXYZMemoryMB.mValue;
    }
    const char* rows[3] = {"Tex(MB)", "XY(MB)", "XY+Z(MB)"};
    const char* limitLabels[3] = {"Tex Crit", "XY Crit", "XYZ Crit"};
    const char* useLabels[3] = {"Tex Memory MB", "XY Memory MB", "XYZ Memory MB"};
    MultiNumericalInputsPanel_cls* form = NewPage(&mpCMNumMemory, page, 170);
    for (int i = 0; i < 3; ++i) {
        form->CombinePointerSizer(2, rows[i]);
        mMemoryLimitIndex[i] = form->CombinePointer(1, limits[i], limitLabels[i]);
        form->SetRange(0, 1000000);
        // The figure shown is a member of the dialog, which UpdateItems refills from the slots
        // before it redraws the form.
        mMemoryUseIndex[i] = form->CombinePointer(1, &mUsedMemoryMB[i], useLabels[i], false);
    }
    form->FinishSetting(static_cast<wxBoxSizer*>(page->GetSizer()), true);
}

void PreferenceGUI_cls::BuildPerformancePage(wxWindow* page)
{
    Preference_cls& p = *mpCCtrl;
    MultiNumericalInputsPanel_cls* form = NewPage(&mpCMNumPerformance, page, 120);
    form->CombinePointerSizer(2, _("Read Image Seq."));
    form->CombinePointer(4, &p.mCMultiThreadImgRead.mValue, _("Multi Thread"));
    // Spin controls narrower than their buttons upset GTK.
    form->mControlWidth = 80;
    form->CombinePointer(11, &p.mCThreadNumImgRead.mValue, wxString());
    // The image reader uses at most three threads, so the field offers no more.
    form->SetRange(1, 3);
    form->CombinePointerSizer(4, _("Filter Process"));
    mSSEIndex = form->CombinePointer(4, &p.mCSSEFilter.mValue, _("SSE"));
    form->CombinePointer(4, &p.mCMultiThreadFilter.mValue, _("Multi Thread"));
    form->CombinePointer(11, &p.mCThreadNumFilter.mValue, wxString());
    form->SetRange(1, Preference_cls::kMaxThreadNumFilter);
    // What the two settings give: the threads the filters use now.
    mThreadsInUse = p.GetThreadNumFilter();
    // Points at a copy held by the dialog, not at a setting; FuncHookThreadsChanged and
    // UpdateItems recompute it.
    mThreadsInUseIndex = form->CombinePointer(1, &mThreadsInUse, _("in use"), false);
    // After an assignment, and after a click on either check box.
    for (int kind : {2, 4, 8})
        form->SetFuncHook(FuncHookThreadsChanged, kind, -1, nullptr);
    // Also called for the other check boxes on this page, so the hook itself picks out the SSE box
    // by its index.
    form->SetFuncHook(FuncHookFilterPathChanged, 8, -1, nullptr);
    form->mControlWidth = -1;
    form->CombinePointer(4, &p.mCUseVertexArray.mValue, _("Use glVertexArray"));
    // Slider and field edit the image writer's one JPEG quality.
    form->CombinePointerSizer(2, _("jpeg quality"));
    mJpegSliderIndex = form->CombinePointer(7, &GCImgIO.mJpegQuality, wxString());
    form->SetRange(ImageIO_cls::kMinJpegQuality, ImageIO_cls::kMaxJpegQuality);
    form->mControlWidth = 80;
    mJpegSpinIndex = form->CombinePointer(11, &GCImgIO.mJpegQuality, wxString());
    form->SetRange(ImageIO_cls::kMinJpegQuality, ImageIO_cls::kMaxJpegQuality);
    form->mControlWidth = -1;
    // Position 0 has to stay the uncompressed choice: TakeGLVersion writes 0 to the setting and
    // selects the first entry.
    gCompressChoices[0] = "Not compress";
    gCompressChoices[1] = "Compress (Slow)";
    // Compressed textures need more than GL 1.x; until the GL version is
    // known both choices are offered.
    mCompressIndex = form->CombinePointerList(&p.mCCompressTexture.mValue, 2, gCompressChoices, "Compress Texture Data");
    form->FinishSetting(static_cast<wxBoxSizer*>(page->GetSizer()), true);
    if (FrameMain_cls::mspCThis != nullptr)
        TakeGLVersion(FrameMain_cls::mspCThis->mCGLInfo.mMajor);
}

// The form calls this as a plain function, so the dialog is found again as the form's top level
// parent. The checks leave out a form in some other window, a dialog whose preferences are gone,
// and any page but Performance.
void PreferenceGUI_cls::FuncHookThreadsChanged(void* form, void*)
{
    auto* panel = static_cast<MultiNumericalInputsPanel_cls*>(form);
    auto* gui = dynamic_cast<PreferenceGUI_cls*>(wxGetTopLevelParent(panel));
    if (gui == nullptr || gui->mpCCtrl == nullptr || gui->mpCMNumPerformance != panel)
        return;
    // Recompute first, then redraw the one field that shows the result; the status display of the
    // main frame follows.
    gui->mThreadsInUse = gui->mpCCtrl->GetThreadNumFilter();
    gui->mpCMNumPerformance->UpdateValues(gui->mThreadsInUseIndex, MultiNumericalInputsPanel_cls::kSkipNone, true);
    if (FrameMain_cls::mspCThis != nullptr)
        FrameMain_cls::mspCThis->UpdateStatusThreads();
}

// Here detail points to the index of the item that changed. Anything but the SSE box is ignored,
// so that other clicks on the page cause no refresh of the views.
void PreferenceGUI_cls::FuncHookFilterPathChanged(void* form, void* detail)
{
    auto* panel = static_cast<MultiNumericalInputsPanel_cls*>(form);
    auto* gui = dynamic_cast<PreferenceGUI_cls*>(wxGetTopLevelParent(panel));
    const int* changed = static_cast<const int*>(detail);
    if (gui == nullptr || gui->mpCMNumPerformance != panel || changed == nullptr || *changed != gui->mSSEIndex)
        return;
    // The chains see the other path in their signatures; the refresh makes
    // the views ask.
    if (GpCMainFrame != nullptr)
        WidgetCommon_cls::SendMenuEvent(GpCMainFrame, WidgetCommon_cls::kIdRefresh);
}

// Acts only on major version 1; any other number, including one not yet known, leaves both choices
// in place. Calling it again is harmless, which matters because each UpdateItems ends with it.
void PreferenceGUI_cls::TakeGLVersion(int major)
{
    if (major != 1 || mpCMNumPerformance == nullptr)
        return;
    // Both wxChoice and wxComboBox are item containers, so the cast works for either kind of list.
    auto* list = dynamic_cast<wxItemContainer*>(mpCMNumPerformance->GetPCwxWindow(mCompressIndex));
    if (list == nullptr)
        return;
    // The setting goes back to 0 along with the list, or a stored 1 would go on asking for
    // compression behind a disabled control.
    if (mpCCtrl != nullptr)
        mpCCtrl->mCCompressTexture.mValue = 0;
    // The list is rebuilt only the first time; on later calls it already has its single entry.
    if (list->GetCount() != 1) {
        list->Clear();
        list->Append("Not compress");
    }
    list->SetSelection(0);
    mpCMNumPerformance->GetPCwxWindow(mCompressIndex)->Disable();
}

// Brings the computed figures up to date before the forms redraw, since the forms only read the
// integers they point to. In the other order they would show the previous thread count and memory
// use.
void PreferenceGUI_cls::UpdateItems(bool force)
{
    if (mpCCtrl != nullptr)
        mThreadsInUse = mpCCtrl->GetThreadNumFilter();
    if (DF3SeqCtrl_cls* slots = DF3SeqCtrl_cls::mspCThis) {
        slots->CalcCurrentUsedMemory();
        // The slots count in 64 bits while the fields show an int, so larger values stop at
        // INT_MAX instead of wrapping to a wrong or negative number.
        const uint64_t used[3] = {slots->mUsedTexMB, slots->mUsedXYMB, slots->mUsedXYZMB};
        for (int i = 0; i < 3; ++i)
            mUsedMemoryMB[i] = static_cast<int>(std::min<uint64_t>(used[i], INT_MAX));
    }
    for (MultiNumericalInputsPanel_cls* form : {mpCMNumMouse, mpCMNumPerformance, mpCMNumTimeLine, mpCMNumMemory}) {
        if (form != nullptr)
            form->UpdateValuesAll(force);
    }
    if (FrameMain_cls::mspCThis != nullptr)
        TakeGLVersion(FrameMain_cls::mspCThis->mCGLInfo.mMajor);
}

// Marks, in all seven action rows, the modifier that the emulation occupies. With emulation 1 the
// Ctrl box of each row is coloured and Shift and Alt go back to the default; with 3 no box
// matches, so every mark is removed. Needs mpCCtrl to be set.
void PreferenceGUI_cls::SetColoring()
{
    if (mpCMNumMouse == nullptr)
        return;
    const unsigned emulate = mpCCtrl->mCMButtonEmulate.mValue;
    for (int row = 0; row < 7; ++row) {
        for (int k = 0; k < 3; ++k) {
            wxWindow* box = mpCMNumMouse->GetPCwxWindow(mModifierIndex[row] + k);
            if (box == nullptr)
                continue;
            // wxNullColour gives the box its default background back, which clears the mark of an
            // earlier choice.
            box->SetBackgroundColour(static_cast<unsigned>(k) == emulate ? kEmulationColour : wxNullColour);
            box->Refresh();
        }
    }
}

// Called after shortcuts change, so that the main window's menu can follow; does nothing once that
// window is gone.
void PreferenceGUI_cls::UpdateMenu()
{
    if (GpCMainFrameCLS != nullptr)
        GpCMainFrameCLS->UpdateMenu();
}

// Tells the lists apart by control id and handles those whose choice affects other controls. It
// reads the template members rather than the event, so the form must have stored the new choice
// before the event arrives here.
void PreferenceGUI_cls::OnChoice(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (mpCMNumMouse != nullptr && id == mpCMNumMouse->GetItemId(mMouseTemplateIndex)) {
        // A template rewrites many settings at once, so the whole form is reloaded, and then
        // recoloured because the emulation may have changed as well.
        mpCCtrl->SetToDefaultGUI(mMouseTemplate);
        mpCMNumMouse->UpdateValuesAll(true);
        SetColoring();
    } else if (mpCMNumMouse != nullptr && id == mpCMNumMouse->GetItemId(mEmulateIndex)) {
        SetColoring();
    } else if (mpCMNumShortcut != nullptr && id == mpCMNumShortcut->GetItemId(mShortcutTemplateIndex)) {
        if (mpCCtrl->mpCShortcut != nullptr) {
            mpCCtrl->mpCShortcut->SetDefault(mShortcutTemplate);
            mpCCtrl->mpCShortcut->UpdateListItem(mpCListShortcut, -1);
        }
        UpdateMenu();
    }
    // Skipping lets other handlers of the same event still run.
    event.Skip();
}

void PreferenceGUI_cls::OnCheck(wxCommandEvent& event)
{
    // Only the Time Line page's first box has work here; other check boxes pass through to the
    // Skip below.
    if (mpCMNumTimeLine != nullptr && event.GetEventObject() == mpCMNumTimeLine->GetPCwxWindow(0)) {
        SetColoring();
        if (GpCMainFrame != nullptr)
            WidgetCommon_cls::SendMenuEvent(GpCMainFrame, 6103);
    }
    event.Skip();
}

void PreferenceGUI_cls::OnClose(wxCommandEvent&)
{
    CloseEXKey(wxID_CANCEL);
}

// Opens the editor for the activated row. When there is no table, or the editor returns false,
// neither the list nor the menu is touched.
void PreferenceGUI_cls::OnListActivated(wxListEvent& event)
{
    Shortcut_cls* table = mpCCtrl->mpCShortcut;
    const int row = static_cast<int>(event.GetIndex());
    if (table == nullptr || !table->PopupEditor(row, this))
        return;
    // An edit can affect a second row, named by mTakenIndex; it is redrawn too unless the index is
    // -1.
    if (table->mTakenIndex != -1)
        table->UpdateListItem(mpCListShortcut, table->mTakenIndex);
    table->UpdateListItem(mpCListShortcut, row);
    UpdateMenu();
}

// ---- the preferences' dialog members ----

Preference_cls::~Preference_cls()
{
    // Destroy may delete a top level window only later, when this object no longer exists. The
    // dialog therefore first loses its pointer to the preferences, which its destructor checks,
    // and its pointer to mCScreenRect, which is a member of this object.
    if (mpCGUI != nullptr) {
        mpCGUI->mpCCtrl = nullptr;
        mpCGUI->SetScreenRectPos(nullptr);
        mpCGUI->Destroy();
        mpCGUI = nullptr;
    }
}

void Preference_cls::InitGUI(wxWindow* parent)
{
    // At most one dialog exists per preferences object; a second call keeps the one already there.
    if (mpCGUI != nullptr)
        return;
    mpCGUI = new PreferenceGUI_cls(this, parent, mCScreenRect.GetPosition(), mCScreenRect.GetSize());
    SetPDialog(mpCGUI);
}

void Preference_cls::UpdateItems(bool force)
{
    if (mpCGUI != nullptr)
        mpCGUI->UpdateItems(force);
}

void Preference_cls::OpenWindow(wxWindow* parent)
{
    // The refresh comes after the base class has opened the window, because a dialog kept from an
    // earlier opening may show old values. The modifier colours need their own call, as
    // UpdateItems does not set them.
    DialogControl_cls::OpenWindow(parent);
    UpdateItems(true);
    if (mpCGUI != nullptr)
        mpCGUI->SetColoring();
}
