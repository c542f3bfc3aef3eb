/*
 * Sorts a dropped path by its suffix into data or project. The drop callback is not told the drag
 * action, so the drag-over handler stores the last proposal for it, and a link proposal adds the
 * sequence instead of opening it.
 */
#include "app/clsDnDFile.h"

#include "app/clsFrameMain.h"
#include "app/clsMain.h"

wxDragResult DnDFile_cls::OnDragOver(wxCoord, wxCoord, wxDragResult proposed)
{
    mLastProposed = proposed;
    return proposed;
}

bool DnDFile_cls::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files)
{
    if (files.empty() || mpCFrame == nullptr)
        return true;
    const wxString& path = files[0];
    Main_cls* main = mpCFrame->mpCMain;
    // Only all-lower or all-upper suffixes match; "a.Df3" passes both tests by and nothing opens.
    if (path.EndsWith(".df3") || path.EndsWith(".DF3") || path.EndsWith(".3df") || path.EndsWith(".3DF")) {
        if (main == nullptr)
            return true;
        if (mLastProposed == wxDragLink)
            main->AddFileSequence(path, false);
        else
            main->OpenFileSequence(path);
    } else if (path.EndsWith(".qvr") || path.EndsWith(".QVR")) {
        if (mpCFrame->OpenProjectMain(path))
            mpCFrame->UpdateAfterProjectOpen();
    }
    return true;
}
