// The main window's menu check marks, keyboard dispatch, view commands and
// splitter.
#include <algorithm>

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/textentry.h>
#include <wx/tooltip.h>

#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsIdleLoop.h"
#include "app/clsMain.h"
#include "widgets/clsPreference.h"
#include "app/clsScene.h"
#include "app/clsShortcut.h"
#include "timeline/clsDF3SeqGUI.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"

void FrameMain_cls::UpdateMenu()
{
    TimeCtrl_cls* time = GetTimeCtrl();
    if (mpCMenuEdit != nullptr && time != nullptr)
        mpCMenuEdit->Check(ID_MENU_TIME_REMAP, time->mCUseTimeRemap.mValue);
    // A project read may switch the tooltips.
    if (mpCMenuHelp != nullptr && mpCMain != nullptr)
        mpCMenuHelp->Check(ID_MENU_TOOLTIP, mpCMain->mCToolTip.mValue);
    RelabelShortcutItems();
}

void FrameMain_cls::RelabelShortcutItems()
{
    // The toolkit takes the key after the tab of a label as the item's
    // accelerator, and runs it wherever our own key handling passes a key on
    // (a text field, the filter column). A key taken from a command or moved
    // to another must therefore leave the old label too. Items with a label
    // of their own are left alone.
    if (mpCMenuBar == nullptr || mpCShortcut == nullptr)
        return;
    for (const MenuCommandItem_cls& pair : mpCShortcut->mVCMenuCommand) {
        wxMenuItem* item = mpCMenuBar->FindItem(pair.mMenuId);
        if (item == nullptr)
            continue;
        const wxString name = wxMenuItem::GetLabelText(mpCShortcut->GetMenuHelpString(pair.mMenuId));
        if (item->GetItemLabelText() != name)
            continue;
        const wxString label = mpCShortcut->GetMenuItemLabel(pair.mMenuId);
        if (item->GetItemLabel() != label)
            item->SetItemLabel(label);
    }
}

void FrameMain_cls::OnMenuPreference(wxCommandEvent&)
{
    if (mpCPreference != nullptr)
        mpCPreference->OpenWindow(this);
}

void FrameMain_cls::OnMenuTimeRemap(wxCommandEvent& event)
{
    if (TimeCtrl_cls* time = GetTimeCtrl())
        time->SetBUseTimeRemap(event.IsChecked());
}

void FrameMain_cls::OnMenuScene(wxCommandEvent&)
{
    if (mpCMain == nullptr || mpCMain->mpCScene == nullptr)
        return;
    mpCMain->mpCScene->RunModal(this);
    // Cancel too: the views and the time line show the clock as it is now.
    PaintGLPanel(-1, true);
    if (TimeCtrl_cls* time = GetTimeCtrl()) {
        time->UpdateDF3SeqGUISlider();
        time->UpdateDF3SeqGUI(false);
    }
}

void FrameMain_cls::OnMenuToolTip(wxCommandEvent& event)
{
    if (mpCMain != nullptr)
        mpCMain->SetToolTip(event.IsChecked());
}

void FrameMain_cls::OnMenuSetFocus(wxCommandEvent&)
{
    if (mpCIdleLoop != nullptr)
        mpCIdleLoop->mbFocusRequest = true;
}

void FrameMain_cls::OnMenuRefreshGL(wxCommandEvent&)
{
    PaintGLPanel(-1, true);
}

void FrameMain_cls::OnMenuSplitterResize(wxCommandEvent&)
{
    FitSplitterWindow(false);
}

int FrameMain_cls::GetShortcutModifiers(const wxKeyEvent& event)
{
    int modifiers = 0;
    if (event.AltDown())
        modifiers |= Shortcut_cls::kModAlt;
    if (event.ControlDown())
        modifiers |= Shortcut_cls::kModCtrl;
    if (event.ShiftDown())
        modifiers |= Shortcut_cls::kModShift;
    if (event.MetaDown())
        modifiers |= Shortcut_cls::kModMeta;
    return modifiers;
}

void FrameMain_cls::OnKeyDown(wxKeyEvent& event)
{
    if (mpCShortcut == nullptr)
        return;
    mpCShortcut->ProcShortcutKey(GetShortcutModifiers(event), event.GetKeyCode());
}

void FrameMain_cls::OnCharHook(wxKeyEvent& event)
{
    // Every key pressed anywhere in the window arrives here first, whichever
    // child has the focus. A key of the table is handled here and goes no
    // further, so a menu accelerator with the same key does not run the
    // command a second time.
    if (mpCShortcut == nullptr) {
        event.Skip();
        return;
    }
    const int modifiers = GetShortcutModifiers(event);
    const bool shift = (modifiers & Shortcut_cls::kModShift) != 0;
    const bool ctrl = (modifiers & Shortcut_cls::kModCtrl) != 0;
    const bool alt = (modifiers & Shortcut_cls::kModAlt) != 0;
    // Typing into a text field keeps its characters: only keys with Ctrl or
    // Alt count as shortcuts there. A number field with arrows is one too,
    // though the toolkit does not call it a text entry: a "3" typed into it
    // is a digit, not the view command of that key.
    wxWindow* focus = wxWindow::FindFocus();
    const bool field = focus != nullptr && (dynamic_cast<wxTextEntry*>(focus) != nullptr ||
                                            dynamic_cast<wxSpinCtrl*>(focus) != nullptr ||
                                            dynamic_cast<wxSpinCtrlDouble*>(focus) != nullptr);
    const bool typing = field && !ctrl && !alt;
    if (typing || mpCShortcut->FindEntry(event.GetKeyCode(), shift, ctrl, alt) < 0) {
        event.Skip();
        return;
    }
    mpCShortcut->ProcShortcutKey(modifiers, event.GetKeyCode());
}

void FrameMain_cls::OnSash(wxSplitterEvent& event)
{
    // The user's sash stays where it was put; the time line's scroll range
    // follows its new height.
    if (mpCDF3SeqCtrl != nullptr && mpCDF3SeqCtrl->mpCDF3SeqGUI != nullptr)
        mpCDF3SeqCtrl->mpCDF3SeqGUI->RechckSize();
    event.Skip();
}

void FrameMain_cls::ProcViewCommand(int kind, int value)
{
    // View modes, manipulators and drag axes act on the view that has the
    // keyboard focus; without one nothing happens.
    MainGLCanvas_cls* view = GpCurrentGLPanel;
    if (view == nullptr)
        return;
    switch (kind) {
    case VIEW_COMMAND_DISPLAY_MODE:
        if (value < 0 || value > 6)
            return;
        view->SetDisplayMode(value, false);
        if (view->mpCGLCanvasCtrl != nullptr)
            view->mpCGLCanvasCtrl->UpdateWindow();
        break;
    case VIEW_COMMAND_MANIPULATOR:
        // In the order of the shortcut table: rotation, scale, translation.
        if (value == 0)
            view->RotationMode();
        else if (value == 1)
            view->ScaleMode();
        else if (value == 2)
            view->TranslationMode();
        break;
    case VIEW_COMMAND_DRAG_AXIS:
        if (value >= 0 && value <= 2)
            view->SetDragMode(value);
        break;
    default:
        break;
    }
}


void FrameMain_cls::FitSplitterWindow(bool force)
{
    if (mpCSplitter == nullptr || !mpCSplitter->IsSplit())
        return;
    wxWindow* lower = mpCSplitter->GetWindow2();
    const int height = mpCSplitter->GetClientSize().GetHeight();
    if (lower == nullptr || height <= 0)
        return;
    // The time line asks for its rows, but never more than a strip: past
    // that it scrolls, and the views keep their room.
    // Its sizer's minimum leaves out rows a scrolled part holds: the height
    // the window asks for counts them. The minimum itself (the three bars
    // and the least room of the rows' scroll bar) is always given: under a
    // theme whose fields are taller than the strip, a capped pane would
    // squeeze the scroll bar below what it can be drawn in.
    const int minimum = lower->GetSizer() != nullptr ? lower->GetSizer()->GetMinSize().GetHeight() : 0;
    const int h = std::max(minimum, std::clamp(lower->GetBestSize().GetHeight(), 0, kSplitterPaneMax));
    mpCSplitter->SetMinimumPaneSize(h);
    // A sash the user moved stays, unless it leaves the time line less
    // than its height.
    const int position = std::max(0, height - h - mpCSplitter->GetSashSize());
    if (force || mpCSplitter->GetSashPosition() > position) {
        mpCSplitter->SetSashPosition(position);
        Refresh();
    }
    if (mpCDF3SeqCtrl != nullptr && mpCDF3SeqCtrl->mpCDF3SeqGUI != nullptr)
        mpCDF3SeqCtrl->mpCDF3SeqGUI->RechckSize();
}
