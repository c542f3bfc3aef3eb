#include "app/clsFrameMain.h"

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
}

FrameMain_cls::~FrameMain_cls()
{
    if (GpCMainFrameCLS == this) {
        GpCMainFrameCLS = nullptr;
        GpCMainFrame = nullptr;
    }
}
