#include "widgets/clsDialogEXKey.h"

#include <algorithm>
#include <functional>
#include <map>

#include <wx/image.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include "base/clsFilename.h"
#include "widgets/clsSpinCtrlEX.h"
#include "widgets/clsTextCtrlEX.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsArtProvider.h"
#include "widgets/clsWidgetCommon.h"

wxDialogEXKey::wxDialogEXKey(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, const wxString& artId, long style,
                             const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name)
{
    SetBackgroundColour(wxColour("WHEAT"));
    Bind(wxEVT_KEY_DOWN, &wxDialogEXKey::OnKeyDown, this, id);

    // The toolkit would otherwise act on Escape itself, at once and before
    // any control sees the key; the dialog queues the close click instead.
    // (Bound handlers run before the toolkit's own char-hook handling.)
    Bind(wxEVT_CHAR_HOOK, &wxDialogEXKey::OnCharHook, this);

    // The title bar's close box acts as the dialog's close button, as
    // Escape does. The toolkit's own answer would click the first "Cancel"
    // id among the children: a form's "Hide" button, which hides the form
    // and leaves the dialog up. A close that cannot be refused (the program
    // ending) goes the toolkit's way.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (!event.CanVeto()) {
            event.Skip();
            return;
        }
        DropFocusedTyping();
        wxCommandEvent click(wxEVT_BUTTON, mCloseButtonId);
        click.SetEventObject(this);
        if (!GetEventHandler()->ProcessEvent(click))
            event.Skip();
    });

    // Under GTK3 a control measured before its dialog is realized can come
    // out lower or narrower than the theme asks (a one-line field 27 pixels
    // high where the theme asks 34, a check box row at half height); once
    // the dialog is shown the measures are right, and every control gets
    // them and the dialog fits again.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        // A dialog closed before the toolkit heard that its window was
        // mapped (a key or a command handled right after the one that
        // showed it) is taken for shown again when that word comes, though
        // it is off the screen and the next Show would do nothing: it is
        // hidden again here.
        if (event.IsShown() && !mbShowAsked) {
            Hide();
            return;
        }
        event.Skip();
        if (!event.IsShown() || !WidgetCommon_cls::FitToBestWidth(this))
            return;
        // A book fitted to its tallest page before would now cut its rows.
        std::function<void(wxWindow*)> refit = [&refit](wxWindow* window) {
            if (auto* book = dynamic_cast<wxNotebook*>(window); book != nullptr && book->GetMinSize().y > 0)
                FitNotebookToTallestPage(book);
            for (wxWindow* child : window->GetChildren())
                if (!child->IsTopLevel())
                    refit(child);
        };
        refit(this);
        ResizeDialog();
    });

    if (GpCArtProv != nullptr && !artId.empty()) {
        const wxString file = GpCArtProv->GetFilename(artId);
        if (!file.empty())
            SetIconFile(file);
    }
}

bool wxDialogEXKey::SetIconFile(const wxString& file)
{
    wxImage image;
    if (!FilenameWX_cls::LoadImage(image, file, wxBITMAP_TYPE_PNG))
        return false;
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    if (!icon.IsOk())
        return false;
    SetIcon(icon);
    return true;
}

wxDialogEXKey::~wxDialogEXKey()
{
    if (HasCapture())
        ReleaseMouse();
}

bool wxDialogEXKey::Show(bool show)
{
    mbShowAsked = show;
    return wxDialog::Show(show);
}

bool wxDialogEXKey::IsCloseKey(const wxKeyEvent& event) const
{
    if (event.GetKeyCode() == WXK_ESCAPE)
        return true;
    return event.GetKeyCode() == 'W' && event.GetModifiers() == wxMOD_CONTROL &&
           mCloseButtonId != -3;
}

void wxDialogEXKey::DropFocusedTyping()
{
    // GTK gives the focus to the entry inside a spin control: the control
    // is found among the focused window's parents.
    for (wxWindow* window = wxWindow::FindFocus(); window != nullptr && window != this;
         window = window->GetParent()) {
        if (window->IsTopLevel())
            return;
        if (auto* field = dynamic_cast<TextCtrlEX_cls*>(window)) {
            field->DropTyping();
            return;
        }
        if (auto* spin = dynamic_cast<SpinCtrlEX_cls*>(window)) {
            spin->DropTyping();
            return;
        }
    }
}

wxDialogEXKey::KeyPress wxDialogEXKey::PressOf(const wxKeyEvent& event)
{
    return {event.GetTimestamp(), event.GetKeyCode(), event.GetModifiers(), event.GetRawKeyCode()};
}

namespace {
// Presses remembered: far more than the copies of one press that can wait
// in the queue while further keys are typed.
constexpr size_t kPressesKept = 32;
} // namespace

void wxDialogEXKey::NotePress(const wxKeyEvent& event)
{
    if (event.GetTimestamp() == 0)
        return;
    mPressesSeen.push_back({PressOf(event), false});
    if (mPressesSeen.size() > kPressesKept)
        mPressesSeen.pop_front();
}

bool wxDialogEXKey::TakePress(const wxKeyEvent& event)
{
    // An event made by the program rather than typed carries no time: it
    // cannot be told from another one and is always taken.
    if (event.GetTimestamp() == 0)
        return true;
    const KeyPress press = PressOf(event);
    bool seen = false;
    // Two presses of one key within the toolkit's time resolution are two
    // entries: each is taken once.
    for (KeyPressSeen& entry : mPressesSeen) {
        if (!(entry.press == press))
            continue;
        seen = true;
        if (!entry.taken) {
            entry.taken = true;
            return true;
        }
    }
    if (seen)
        return false;
    // A press typed elsewhere (in a dialog of this one) and passed here:
    // its later copies are dropped.
    mPressesSeen.push_back({press, true});
    if (mPressesSeen.size() > kPressesKept)
        mPressesSeen.pop_front();
    return true;
}

void wxDialogEXKey::HandleKey(wxKeyEvent& event)
{
    if (!TakePress(event))
        return;
    const bool close = IsCloseKey(event);
    if (close) {
        DropFocusedTyping();
        wxCommandEvent click(wxEVT_BUTTON, mCloseButtonId);
        click.SetEventObject(this);
        GetEventHandler()->AddPendingEvent(click);
    }
    // Ctrl+W used to close the dialog is not a command of the parent's too:
    // there it closes the active data.
    const bool closedByCtrlW = close && event.GetKeyCode() == 'W';
    if (!IsModal() && GetParent() != nullptr && !closedByCtrlW) {
        // A key taken from the char hook reaches the parent as the key-down
        // it stands for.
        wxKeyEvent forwarded(event);
        forwarded.SetEventType(wxEVT_KEY_DOWN);
        GetParent()->GetEventHandler()->AddPendingEvent(forwarded);
    }
}

void wxDialogEXKey::OnKeyDown(wxKeyEvent& event)
{
    HandleKey(event);
    event.Skip();
}

void wxDialogEXKey::OnCharHook(wxKeyEvent& event)
{
    if (IsCloseKey(event)) {
        // Handled here, so no key-down follows for the same press.
        HandleKey(event);
        return;
    }
    NotePress(event);
    event.Skip();
}

void wxDialogEXKey::CloseEXKey(int code)
{
    if (mpScreenRect != nullptr) {
        wxPoint pos = GetScreenPosition();
        wxSize size = GetSize();
        *mpScreenRect = wxRect(pos, size);
    }
    SetReturnCode(code);
    if (IsModal())
        EndModal(code);
    else
        Hide();
}

void wxDialogEXKey::FitToSizer()
{
    wxSizer* sizer = GetSizer();
    if (sizer == nullptr || mbFitting)
        return;
    mbFitting = true;
    sizer->SetSizeHints(this);
    mbFitting = false;
}

void wxDialogEXKey::ResizeDialog()
{
    if (GetSizer() != nullptr)
        GetSizer()->Layout();
    FitToSizer();
}

namespace {

// The smallest frame (tabs and border round the page) measured so far of
// each book, never below the toolkit's estimate.
std::map<const wxNotebook*, int>& MeasuredBookFrames()
{
    static std::map<const wxNotebook*, int> frames;
    return frames;
}

} // namespace

void wxDialogEXKey::FitNotebookToTallestPage(wxNotebook* book)
{
    if (book == nullptr)
        return;
    // Each page is measured by what its rows need, not laid out: a page
    // the book has not sized yet would squeeze its controls into a pixel.
    int tallest = 0;
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        wxWindow* page = book->GetPage(i);
        page->InvalidateBestSize();
        tallest = std::max({tallest, page->GetMinSize().GetHeight(), page->GetBestSize().GetHeight()});
    }
    // The tabs and the frame round the page: GTK3's tabs are taller than
    // the 30 pixels once assumed, and the toolkit's estimate may be short
    // of them before the book is laid out, so the frame is measured as the
    // book's height less its page's. Under GTK the two sizes are those of
    // the last allocation, which may not have caught up with the last
    // change: a page that still has its own small size makes the frame
    // look larger, and a book fitted on that grew by the difference at
    // every choice and every open. The frame does not change: the smallest
    // measure not below the estimate is the one kept.
    const int estimate = book->CalcSizeFromPage(wxSize(0, 0)).GetHeight();
    int frame = std::max(estimate, 30);
    wxWindow* current = book->GetCurrentPage();
    auto& measured = MeasuredBookFrames();
    auto known = measured.find(book);
    if (current != nullptr && book->GetSize().GetHeight() > 0 && current->GetSize().GetHeight() > 1) {
        const int now = book->GetSize().GetHeight() - current->GetSize().GetHeight();
        if (now >= estimate) {
            if (known == measured.end()) {
                known = measured.emplace(book, now).first;
                book->Bind(wxEVT_DESTROY, [book](wxWindowDestroyEvent& event) {
                    event.Skip();
                    if (event.GetEventObject() == book)
                        MeasuredBookFrames().erase(book);
                });
            } else {
                known->second = std::min(known->second, now);
            }
        }
    }
    if (known != measured.end())
        frame = std::max(frame, known->second);
    book->SetMinSize(wxSize(-1, tallest + frame));
}

void wxDialogEXKey::OnSize(wxSizeEvent& event)
{
    event.Skip();
    FitToSizer();
}

MultiNumericalInputsPanel_cls* wxDialogEXKey::InitializeMNumPanel(MultiNumericalInputsPanel_cls** slot,
                                                                  wxWindow* parent, int buttonType)
{
    auto* form = new MultiNumericalInputsPanel_cls(slot, parent, wxID_ANY, wxDefaultPosition,
                                                   wxSize(-1, -1), wxBORDER_SIMPLE, "window");
    if (slot != nullptr)
        *slot = form;
    form->mDefaultButtonType = buttonType;
    return form;
}

MultiNumericalInputs_cls* wxDialogEXKey::InitializeMNumDLG(MultiNumericalInputs_cls** slot,
                                                           wxWindow* parent, const wxString& title,
                                                           int buttonType)
{
    auto* form = new MultiNumericalInputs_cls(slot, parent, wxID_ANY, title, wxDefaultPosition,
                                              wxSize(-1, -1), wxString(), "dialogBox");
    if (slot != nullptr)
        *slot = form;
    form->mDefaultButtonType = buttonType;
    return form;
}
