/*
 * Builds the view area as a tree: an outer splitter holds two inner ones, each with two GL
 * canvases, and a fixed column beside the tree holds the filter pane. The constructor creates
 * everything once and enters it in the main window; the destructor takes the canvases out again. A
 * change of layout creates nothing: SplitPanel() only unsplits and splits the same windows anew. A
 * right press on the bare area opens the object and filter menu over the main window.
 */
#include "app/clsPreviewPanel.h"

#include <memory>

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "app/clsFrameMain.h"
#include "filters/clsFilterPanelPain.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"

PreviewPanel_cls::PreviewPanel_cls(wxWindow* parent, FrameMain_cls* frame)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      mpCFrameMain(frame)
{
    mpCSplitterOuter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "splitter");
    mpCSplitterA = new wxSplitterWindow(mpCSplitterOuter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3DSASH,
                                        "splitter");
    mpCSplitterB = new wxSplitterWindow(mpCSplitterOuter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3DSASH,
                                        "splitter");
    for (wxSplitterWindow* splitter : {mpCSplitterOuter, mpCSplitterA, mpCSplitterB})
        splitter->SetSashGravity(0.5);

    struct PanelPlace {
        wxSplitterWindow* parent;
        int mode;
        long style;
    };
    // The row number is the view number. Each canvas must be a child of the splitter that shows
    // it, so SplitPanel() can pair only 0 with 1 and 2 with 3.
    const PanelPlace places[4] = {
        {mpCSplitterA, 0, wxWANTS_CHARS},
        {mpCSplitterA, 6, wxWANTS_CHARS},
        {mpCSplitterB, 1, wxWANTS_CHARS},
        {mpCSplitterB, 3, wxWANTS_CHARS | wxNO_BORDER | wxCLIP_CHILDREN},
    };
    wxGLContext* shared = nullptr;
    for (unsigned int i = 0; i < 4; ++i) {
        mpCPanel[i] = new GLCanvasCtrl_cls(places[i].parent, frame, places[i].style,
                                           wxString::Format("MainGLCanvas %u", i), shared, i, places[i].mode);
        // View 0's context is the one the other views share.
        if (shared == nullptr)
            shared = mpCPanel[i]->GetPGLCanvas()->GetGLContext();
        if (frame != nullptr)
            frame->mpCGLCanvasCtrl[i] = mpCPanel[i];
    }
    // Each splitter is split once so that it manages both its windows; Unsplit() without an
    // argument then hides the second one.
    mpCSplitterOuter->SplitHorizontally(mpCSplitterA, mpCSplitterB);
    mpCSplitterA->SplitVertically(mpCPanel[0], mpCPanel[1]);
    mpCSplitterB->SplitVertically(mpCPanel[2], mpCPanel[3]);
    // Only view 0 shows until the main window applies its layout.
    mpCSplitterOuter->Unsplit();
    mpCSplitterA->Unsplit();
    mpCSplitterB->Unsplit();

    auto* main = new wxBoxSizer(wxHORIZONTAL);
    auto* views = new wxBoxSizer(wxVERTICAL);
    views->Add(mpCSplitterOuter, 1, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The spacer has no height; its width keeps the column at least 228 pixels wide.
    column->Add(228, 0);
    auto* filters = new FilterPanelPain_cls(this, frame);
    column->Add(filters, 1, wxEXPAND);
    if (frame != nullptr)
        frame->mpCFilterPanelPain = filters;
    main->Add(views, 1, wxEXPAND);
    main->Add(column, 0, wxEXPAND);
    SetSizer(main);

    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK,
          wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION, wxEVT_LEAVE_WINDOW, wxEVT_ENTER_WINDOW,
          wxEVT_MOUSEWHEEL})
        Bind(type, &PreviewPanel_cls::OnMouse, this);
}

// Only slots that still hold this object's canvases are cleared, so a slot filled by another panel
// in the meantime keeps its value.
PreviewPanel_cls::~PreviewPanel_cls()
{
    // The panels go with the splitters; the main window must not reach them.
    if (mpCFrameMain != nullptr)
        for (unsigned int i = 0; i < 4; ++i)
            if (mpCFrameMain->mpCGLCanvasCtrl[i] == mpCPanel[i])
                mpCFrameMain->mpCGLCanvasCtrl[i] = nullptr;
}

// The splitters go back to one window first, because wxSplitterWindow refuses to split while it is
// already split.
void PreviewPanel_cls::SplitPanel(unsigned int type)
{
    if (type >= kLayoutNum)
        return;
    wxSplitterWindow* outer = mpCSplitterOuter;
    wxSplitterWindow* a = mpCSplitterA;
    wxSplitterWindow* b = mpCSplitterB;
    outer->Unsplit();
    a->Unsplit();
    // Layouts 0 to 2 hide splitter B as a whole, so its own split may stay. Going from 3 to 1
    // leaves it split unseen, and a later 4 undoes that here.
    if (type >= 3)
        b->Unsplit();
    switch (type) {
    // wxWidgets names a split after its sash: SplitHorizontally() puts the first window above the
    // second.
    case 1:
        a->SplitHorizontally(mpCPanel[0], mpCPanel[1]);
        break;
    case 2:
        a->SplitVertically(mpCPanel[0], mpCPanel[1]);
        break;
    case 3:
        outer->SplitHorizontally(a, b);
        a->SplitVertically(mpCPanel[0], mpCPanel[1]);
        b->SplitVertically(mpCPanel[2], mpCPanel[3]);
        break;
    case 4:
        outer->SplitVertically(a, b);
        a->SplitHorizontally(mpCPanel[0], mpCPanel[1]);
        b->SplitHorizontally(mpCPanel[2], mpCPanel[3]);
        break;
    default:
        break;
    }
}

void PreviewPanel_cls::OnMouse(wxMouseEvent& event)
{
    // Only a right press on the area itself: the views have menus of their own.
    if (event.GetEventType() != wxEVT_RIGHT_DOWN || event.GetId() != GetId() || mpCFrameMain == nullptr)
        return;
    // A pop-up menu belongs to no menu bar, so it is deleted here, after PopupMenu() has returned.
    std::unique_ptr<wxMenu> menu(FrameMain_cls::NewObjectFilterMenu());
    // Opened on the main window, so the chosen command goes to that window's handlers; the
    // position must therefore be in its client coordinates.
    mpCFrameMain->PopupMenu(menu.get(), mpCFrameMain->ScreenToClient(wxGetMousePosition()));
}
