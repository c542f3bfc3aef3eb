// The isosurface-sequence export: while the scene plays, every frame that
// view 0 draws writes the active slot's isosurface as the next file of a
// numbered series (.pov mesh2 or .obj, by the extension of the chosen
// name). One controller, owned by the application controller; its dialog is
// "Export Isosurface Sequence". The main window starts and ends the
// recording when the dialog asks it to.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "base/clsConfItem.h"
#include "base/clsFileSequence.h"
#include "widgets/clsDialogControl.h"
#include "widgets/clsDialogEXKey.h"
#include "widgets/clsWidgetCommon.h"

class ExportIsosurfSeqGUI_cls;
class MultiNumericalInputsPanel_cls;
class wxButton;
class wxWindow;

class ExportIsosurfSeq_cls : public DialogControl_cls {
public:
    enum { FORMAT_NONE = -1, FORMAT_OBJ = 0, FORMAT_MESH2 = 1 };

    // The series starts as name in the working folder (an absolute name
    // stays as it is).
    ExportIsosurfSeq_cls(wxWindow* parent, const wxString& name);
    ~ExportIsosurfSeq_cls() override;

    void InitGUI(wxWindow* parent) override;
    void UpdateItems(bool force) override;
    void SetToDefault();

    // The series named by path (its number field, or the trailing digits
    // before the extension, numbers the files).
    void SetPath(const wxString& path);
    // Takes the format from the extension (".obj" or ".pov", exactly) and
    // resets the counter; false, with nothing started, for any other. A
    // name without a number field gets one ("%04d" before the extension).
    bool BeginExport();
    // The file of the current frame: base number + first number + counter.
    wxString GetModifiedPath() const;
    void Increment() { ++mFrameCounter; }
    // True the first time a scene frame is offered during an export: the
    // view paints a frame more than once, and each frame gets one file.
    bool TakeFrame(int frame);
    // The frame's file is written (or the frame had no surface to write).
    bool IsFrameTaken(int frame) const { return frame == mLastFrame; }
    // A file of this export could not be written (failure: what and why).
    // The first failure is kept; the export writes nothing more and ends.
    void Fail(const wxString& failure);
    bool HasFailed() const { return !mStrFailure.empty(); }
    // What the export that just ended did, for the box that ends it:
    // "Isosurface sequence output finished." only when no file failed;
    // otherwise the file that failed and why. complete tells which.
    wxString EndReport(bool* complete) const;

    FileSequenceWX_cls mCFileSequence;
    // The pattern as the dialog shows and edits it.
    wxString mStrPattern;
    ConfItemINT_cls mCInitNum;
    int mFrameCounter = 0;
    // The scene frame taken last in this export (kNoFrame: none yet).
    static constexpr int kNoFrame = -1000000;
    int mLastFrame = kNoFrame;
    bool mbExporting = false;
    int mFormat = FORMAT_NONE;
    // The first file of this export that could not be written, with the
    // reason (empty: none).
    wxString mStrFailure;
    ExportIsosurfSeqGUI_cls* mpCGUI = nullptr;
    wxRect mCRect;
};

class ExportIsosurfSeqGUI_cls : public wxDialogEXKey, public WidgetCommon_cls {
public:
    static constexpr int ID_EXPORT = 6559;
    static constexpr int ID_REFERENCE = 6560;
    static constexpr int ID_CLOSE = 5101;
    // The main window's commands the dialog posts.
    static constexpr int ID_MENU_BEGIN = 6016;
    static constexpr int ID_MENU_STOP = 6022;

    ExportIsosurfSeqGUI_cls(wxWindow* parent, ExportIsosurfSeq_cls* owner, const wxPoint& pos, const wxSize& size);
    ~ExportIsosurfSeqGUI_cls() override;

    void OnButtonExport(wxCommandEvent& event);
    void OnButtonReference(wxCommandEvent& event);
    void OnButtonClose(wxCommandEvent& event);
    // The start button returns to "Export Isosurface"; the recording ended.
    void ExportFinish();
    void UpdateForm(bool force);

    ExportIsosurfSeq_cls* mpCOwner;
    MultiNumericalInputsPanel_cls* mpCMNum = nullptr;
    wxButton* mpCButtonExport = nullptr;
};
