// The application controller: what the program holds beside its main
// window. It creates the scene-wide objects in a fixed order around the
// main window, wires the links between them and deletes what it owns; the
// toolkit destroys the main window itself.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "app/clsImportList.h"
#include "base/clsConfItem.h"
#include "base/clsFileSequence.h"
#include "widgets/clsFPathEdit.h"

class CustomColor_cls;
class DrawingBlock_cls;
class PositionAndDirection_cls;
class wxFile;
class FrameMain_cls;
class ImgSequence_cls;
class LightSRC_cls;
class DF3SeqCtrl_cls;
class ExportIsosurfSeq_cls;
class Parameters_cls;
class Scene_cls;
class TexPropertyCtrl_cls;
class TimeCtrl_cls;
class TreeBoxRule_cls;
class wxBitmap;
class wxWindow;

class Main_cls {
public:
    // A bare controller, for components under test: the path editor and
    // nothing else.
    Main_cls() = default;
    // The program's controller: builds everything, the main window included.
    explicit Main_cls(bool build);
    ~Main_cls();
    Main_cls(const Main_cls&) = delete;
    Main_cls& operator=(const Main_cls&) = delete;

    // The title of the main window.
    static const char* const kTitle;

    // Rebuilds the registry of animatable parameters that the time remap
    // walks when the frame count changes.
    void UpdateParamInstancePrim();
    // "ToolTip=" with its value and a line end.
    wxString Serialize();
    void ReadStrLine(const std::wstring& line);
    // The gated reader of a project's parts: offers the line (and the
    // stream, for block readers) to the reader of every part whose import
    // gate is open. Reading a whole file opens every gate.
    void ImportParamMain(std::wistream& stream, const std::wstring& line);
    // One import: the gates preset by the type, the import dialog, the
    // project file; false when nothing was imported.
    bool ImportParam(unsigned int type);
    // Appends the sequence whose first file is path to the active slot
    // (noAsk: an image stack is not asked to be one volume).
    // replace: the sequence takes the place of the active slot's ones.
    // False when the slot was left as it was.
    bool AddFileSequence(const wxString& path, bool noAsk, bool replace = false);
    // Replaces the active slot's data by the sequence of path.
    bool OpenFileSequence(const wxString& path);
    // Opens (clear) or appends a sequence typed into the path editor.
    void OpenFileEdit(const wxString& caption, bool clear);
    // Switches every tool tip of the program on or off.
    void SetToolTip(bool on);
    // Makes the custom colour curves over the main window and links them
    // into the colour maps.
    void CreateCustomColor(wxWindow* frame);
    // Unlinks and deletes them. The colour maps outlive wx, the curves'
    // dialog must not: this runs while wx still does.
    void DeleteCustomColor();

    CustomColor_cls* mpCCustomColor = nullptr;
    // The one material dialog's controller, over the main window; every
    // material panel edits through it.
    TexPropertyCtrl_cls* mpCTexPropertyCtrl = nullptr;
    // Which parts an import takes.
    ImportList_cls mCImportList;

    int mProcessId = 0;
    std::vector<Parameters_cls*> mVpCParamInstancePrim;
    Parameters_cls* mpCBoxSize = nullptr;
    Parameters_cls* mpCBoxRotate = nullptr;
    // Tells every view the other four, once all exist.
    void LinkViews();
    // The light and the custom colour curve a fresh scene starts with
    // (only where none exist yet).
    void AddStartItems();
    // The scene's light sources; owned by a built controller.
    LightSRC_cls* mpCLightSRC = nullptr;
    ImgSequence_cls* mpCImgSequence = nullptr;
    // The isosurface-sequence exporter; owned by a built controller.
    ExportIsosurfSeq_cls* mpCExportIsosurfSeq = nullptr;
    // The rules of the level-of-detail box tree.
    TreeBoxRule_cls* mpCTreeBoxRule = nullptr;
    // The one scene clock; owned by a built controller.
    TimeCtrl_cls* mpCTimeCtrl = nullptr;
    FrameMain_cls* mpCFrameMain = nullptr;
    // The Scene dialog's controller, made right after the main window.
    Scene_cls* mpCScene = nullptr;
    DF3SeqCtrl_cls* mpCDF3SeqCtrl = nullptr;
    ConfItemBOOL_cls mCToolTip;
    // The path editor shown before a sequence is opened for editing or
    // exported; its form is built over the main window.
    FPathEdit_cls mCFPathEdit;
    wxBitmap* mpCBitmapColor = nullptr;
    wxBitmap* mpCBitmapLight = nullptr;
    bool mbSnapshotLengthAnswered = false;

    // ---- POV-Ray output (clsMainPovOutput.cpp) ----
    // The checks before any scene is written: names the files can carry,
    // volume data from .df3 files, something to see ("No Object") and a
    // light for surfaces without a volume ("No Light"). False (after a box
    // or a No) ends the output before any file is written.
    bool IsPovrayCondistionSatisfiled();
    // Writes name.pov and name.ini of the current scene time into the
    // working directory; frame is the frame number shown and handed to the
    // block writers. The images the scene lists join the render
    // controller's files removed after its render. False when either file
    // could not be written whole.
    bool OutputPovRayIO(const wxString& name, int frame);
    // The scene text into file: the head, lights, fog, camera and camera
    // matrix, the row mask, colour maps, density media and objects. False
    // when the file did not take all of it.
    bool OutputPovRayMain(wxFile& file, const wxString& path, int frame);
    // The box texture declarations, then every block's density media and
    // the objects belonging to it, for the render pose.
    bool OutputPovStrObjDensity(wxFile& file, std::vector<DrawingBlock_cls>& blocks,
                                const PositionAndDirection_cls& pose, int frame);
    // Writes the .pov and .ini files of the current frame for the eye (0
    // none, 1 left, 2 right) into the working directory, named from the
    // snapshot pattern and counter; false when the checks refused or the
    // files could not be written (reported).
    bool ProcOutputPovRay(int eye);
    // Writes the .pov and .ini files of every frame of the work area (and
    // of each eye of the render passes), each frame at its own time; with
    // the render-after-write flag each frame's renderer run is queued. With
    // confirm, more than 100 frames are asked about first. False when
    // declined, stopped or not written.
    bool OutputPovRayIOAnim(int& first, int& last, bool confirm);
    // How many files the last OutputPovRayIOAnim wrote (for the status).
    int mPovFilesWritten = 0;
    // Why the last OutputPovRayIO wrote nothing (the file and the system's
    // reason); empty after a scene that was written.
    wxString mStrPovWriteError;
    // The last scene was refused (a box said why), not failed on the disk.
    bool mbPovRefused = false;

    // ---- data exports (clsMainExport.cpp) ----
    // The active slot's current frame as grey images, one per z layer, named
    // by the path asked for in the path editor.
    void ExportImgSeq();
    // Every frame of the work area of the active slot as a numbered .df3
    // file (named after its time-line frame), mirrored as the first box copy
    // mirrors, under a progress dialog that can cancel.
    void ExportDF3Seq();
    // The numbered names of an export: the path's number field (or the
    // four-digit one added when it has none and several files follow), the
    // editor's start number when it is not 0.
    static FileSequenceWX_cls ExportSequence(const wxString& path, int startNumber, int count);
    // Tests step in for the progress dialog of the .df3 export: called after
    // each frame with the percentage and the text; false cancels.
    static bool (*mspExportProgressHook)(int percent, const wxString& text);

private:
    bool mbBuilt = false;
};

// The service locator through which code without a window link reaches the
// application controller.
class ClassProvider_cls {
public:
    TimeCtrl_cls* GetPCTimeCtrl() const;
    FrameMain_cls* GetPCFrameMain() const;

    Main_cls* mpCMain = nullptr;
};

extern ClassProvider_cls GCClassProvider;
