// The configuration file: one writer and one reader, each block owned by
// the component that writes it.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <wx/menu.h>
#include <wx/statusbr.h>

#include "animation/clsCameraPathCtrl.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsConfigureFile.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "app/clsPreference.h"
#include "app/clsShortcut.h"
#include "base/clsMsgBox.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsTextEntryDialogEX.h"
#include "widgets/clswxColourDialogEX.h"

wxString FrameMain_cls::SerializeConfigure(bool project)
{
    wxString text;
    if (mpCDF3SeqCtrl != nullptr) {
        text += mpCDF3SeqCtrl->SerializeRenderParam();
        text += mpCDF3SeqCtrl->SerializeSceneConf();
    }
    text += mCConfItemList.SerializeAll();
    text += mCPreviewPanelType.Serialize();
    if (mpCPreference != nullptr)
        text += mpCPreference->Serialize();
    if (mpCMain != nullptr)
        text += mpCMain->Serialize();
    if (mpCCameraPathCtrl != nullptr)
        text += mpCCameraPathCtrl->Serialize(project);
    if (project) {
        if (GpCClrDialog != nullptr)
            text += GpCClrDialog->SerializeCustomColors();
    } else if (mpCShortcut != nullptr) {
        text += mpCShortcut->SerializeForConfigure();
    }
    return text;
}

bool FrameMain_cls::SaveConfigure(const wxString& path, bool project)
{
    const wxString previousProject = mCLastOpenedFileQVR.mStrValue;
    if (path != kConfigureFile)
        mCLastOpenedFileQVR.mStrValue = path;
    const wxString text = SerializeConfigure(project);
    wxString error;
    // Written beside the old file and renamed over it: a failed write
    // leaves the previous file whole.
    if (!TextEntryDialogEX_cls::WriteTextFile(path, text, error)) {
        mCLastOpenedFileQVR.mStrValue = previousProject;
        MsgBox(this, wxString("File open fails"), path);
        return false;
    }
    return true;
}

void FrameMain_cls::ReadStrLineConfigure(std::wistream& stream, const std::wstring& line)
{
    if (mpCCameraPathCtrl != nullptr) {
        std::wstring copy = line;
        mpCCameraPathCtrl->ReadStrLine(stream, copy);
    }
    if (mpCDF3SeqCtrl != nullptr) {
        mpCDF3SeqCtrl->ReadStrLineRenderParam(line);
        mpCDF3SeqCtrl->ReadStrLineSceneConf(line);
    }
    mCConfItemList.ReadStrLineAll(line);
    mCPreviewPanelType.ReadStrLine(line);
    if (mpCPreference != nullptr)
        mpCPreference->ReadStrLine(line);
    if (mpCMain != nullptr)
        mpCMain->ReadStrLine(line);
    if (GpCClrDialog != nullptr)
        GpCClrDialog->ReadStrLine(stream, line);
}

void FrameMain_cls::ReadConfigure(const wxString& path)
{
    std::wistringstream stream;
    if (OpenConfigureText(path, stream)) {
        std::wstring line;
        while (std::getline(stream, line)) {
            if (!line.empty() && line.back() == L'\r')
                line.pop_back();
            ReadStrLineConfigure(stream, line);
        }
    }
    UpdateMenu();
    if (path != kConfigureFile)
        mCLastOpenedFileQVR.mStrValue = path;
}

void FrameMain_cls::WriteStartupReport()
{
    // Asked for by tests and the start-up benchmark: what a user sees
    // after start, as plain lines.
    const char* target = std::getenv("BRANTHOLM_STARTUP_REPORT");
    if (target == nullptr || *target == '\0')
        return;
    wxString text;
    text += "title=" + GetTitle() + "\n";
    if (wxMenuBar* bar = GetMenuBar()) {
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            text += "menu=" + bar->GetMenuLabel(i) + "\n";
    }
    if (wxStatusBar* bar = GetStatusBar()) {
        for (int i = 0; i < bar->GetFieldsCount(); ++i)
            text += wxString::Format("status%d=", i) + bar->GetStatusText(i) + "\n";
    }
    if (mpCShortcut != nullptr) {
        for (int id : {6000, 6002, 5006, 6026})
            text += wxString::Format("label%d=", id) + mpCShortcut->GetMenuString(id) + "\n";
    }
    text += wxString::Format("startup_ms=%ld\n", static_cast<long>(mCStopWatch.Time()));
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    const wxScopedCharBuffer bytes = text.utf8_str();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.length()));
}
