// Files dropped on the main window: the first one opens as data (or, for a
// project file, as the project); dragging with the link action appends.
#pragma once

#include <wx/dnd.h>

class FrameMain_cls;

class DnDFile_cls : public wxFileDropTarget {
public:
    explicit DnDFile_cls(FrameMain_cls* frame) : mpCFrame(frame) {}

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult proposed) override;
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

    // The result the desktop proposed while the files were dragged over.
    wxDragResult mLastProposed = wxDragNone;

private:
    FrameMain_cls* mpCFrame;
};
