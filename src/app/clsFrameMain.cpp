#include "app/clsFrameMain.h"

#include "animation/clsParameters.h"
#include "app/clsMain.h"
#include "base/clsUndoManager.h"
#include "preview/clsCustomColor.h"
#include "preview/clsCustomColorGUI.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsTextEntryDialogEX.h"
#include "widgets/clswxColourDialogEX.h"
#include "widgets/clswxFileDialogEX.h"

FrameMain_cls* GpCMainFrameCLS = nullptr;
wxFrame* GpCMainFrame = nullptr;

wxString FrameMain_cls::GetDefaultTitle()
{
    return wxString::FromUTF8("Brantholm Quorvane v 0.776");
}

FrameMain_cls::FrameMain_cls(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, GetDefaultTitle(), wxDefaultPosition, wxSize(1024, 768))
{
    GpCMainFrameCLS = this;
    GpCMainFrame = this;
    TextEntryDialogEX_cls::mspCFrameMainLink = this;
    // Both start empty (a string item's own default is "NONE").
    mCLastOpenedFileTXT.mStrValue.clear();
    mCLastOpenedFileDF3.mStrValue.clear();
    // The colour and file dialogs that all commands share.
    if (GpCClrDialog == nullptr && GpCFileDialog == nullptr) {
        GpCClrDialog = new wxColourDialogEX(this, wxColour("BLACK"), true);
        GpCFileDialog = new wxFileDialogEX(this);
        mbOwnsSharedDialogs = true;
    }
    Bind(wxEVT_MENU, &FrameMain_cls::OnUndo, this, wxID_UNDO);
    Bind(wxEVT_MENU, &FrameMain_cls::OnRedo, this, wxID_REDO);
    Bind(wxEVT_BUTTON, &FrameMain_cls::OnButtonRefEditor, this, FPathEdit_cls::ID_REFERENCE);
}

void FrameMain_cls::OnButtonRefEditor(wxCommandEvent&)
{
    if (mpCMain)
        mpCMain->mCFPathEdit.ProcFileDialog(mCLastOpenedFileDF3.mStrValue);
}

FrameMain_cls::~FrameMain_cls()
{
    if (mbOwnsSharedDialogs) {
        delete GpCClrDialog;
        GpCClrDialog = nullptr;
        delete GpCFileDialog;
        GpCFileDialog = nullptr;
    }
    if (TextEntryDialogEX_cls::mspCFrameMainLink == this)
        TextEntryDialogEX_cls::mspCFrameMainLink = nullptr;
    if (GpCMainFrameCLS == this) {
        GpCMainFrameCLS = nullptr;
        GpCMainFrame = nullptr;
    }
}

void FrameMain_cls::OnUndo(wxCommandEvent&)
{
    // A block's step ends with its close marker, whose undo command is an
    // open marker: look behind the markers for the last real command.
    int type = 0;
    for (int n = 1;; ++n) {
        type = GCUndoList.GetUndoCommandType(n);
        if (type != 1)
            break;
    }
    if (!GCUndoList.UndoCurrent())
        return;
    mLastUndoRedoType = type;
    RefreshAfterUndoRedo();
    ReactToCommandType(type);
}

void FrameMain_cls::OnRedo(wxCommandEvent&)
{
    GCUndoList.ExecCurrent();
    RefreshAfterUndoRedo();
    // The step just redone ends with its close markers; look behind them.
    int type = 0;
    for (int n = 1;; ++n) {
        type = GCUndoList.GetRedoCommandType(n);
        if (type != 2)
            break;
    }
    mLastUndoRedoType = type;
    ReactToCommandType(type);
}

void FrameMain_cls::RefreshAfterUndoRedo()
{
    // The parameter panels, the views and the time line show the changed
    // values once they live in this window; for now the window repaints.
    Refresh(false);
}

void FrameMain_cls::ReactToCommandType(int type)
{
    // Bit 8: a colour-curve edit; the custom-colour dialog shows it.
    if ((type & 8) && mpCMain != nullptr && mpCMain->mpCCustomColor != nullptr &&
        mpCMain->mpCCustomColor->mpCGUI != nullptr)
        mpCMain->mpCCustomColor->mpCGUI->UpdateValues(false);
    if (type & 4) {
        wxCommandEvent rebuild(wxEVT_MENU, ID_MENU_REBUILD_TEXTURES);
        rebuild.SetEventObject(this);
        GetEventHandler()->AddPendingEvent(rebuild);
    }
}

bool FrameMain_cls::IsPanelActive(const wxString& name) const
{
    if (mpCDF3SeqCtrl == nullptr || mpCDF3SeqCtrl->mpCDF3SeqGUI == nullptr)
        return false;
    return mpCDF3SeqCtrl->mpCDF3SeqGUI->IsPanelActive(name);
}

void FrameMain_cls::DeselectAllIf(const wxString& tag)
{
    Parameters_cls* selected = MainGLCanvas_cls::mspCSelectedItem;
    if (!tag.empty() && (selected == nullptr || selected->mStrName != tag))
        return;
    MainGLCanvas_cls::SelectItem(nullptr);
    if (mpCDF3SeqCtrl != nullptr && mpCDF3SeqCtrl->mpCDF3SeqGUI != nullptr)
        mpCDF3SeqCtrl->mpCDF3SeqGUI->mpCParametersPanelList->DeactivateAllPanel(true);
    Refresh(false);
}

TimeCtrl_cls* FrameMain_cls::GetTimeCtrl() const
{
    return mpCMain != nullptr ? mpCMain->mpCTimeCtrl : nullptr;
}
