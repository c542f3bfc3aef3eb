/*
 * Lets the user edit a text in a modal dialog, search it and, when asked for, load it from a file
 * or save it to one. The constructor builds the controls, derives the text attributes from the
 * editor and fills it last; after that the event handlers do the work. Search button and key
 * handlers end in one search routine that starts at the editor's caret, and the idle handler turns
 * the same caret into the line number shown. The editor pointer is shared state: closing by the
 * frame copies the text out and nulls it, so code that may run later tests it first.
 */
#include "base/clsModalSeam.h"
#include "widgets/clsTextEntryDialogEX.h"

#include <string>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/convauto.h>
#include <wx/filefn.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "widgets/clsWidgetsSeam.h"
#include "base/clsAtomicFile.h"
#include "base/clsFilename.h"
#include "base/clsMsgBox.h"
#include "widgets/clsFontProvider.h"
#include "widgets/clsSizeAdjuster.h"
#include "widgets/clswxFileDialogEX.h"

// While this is null, Open and Save still work, but they start from an empty path and remember
// nothing afterwards.
FrameMain_cls* TextEntryDialogEX_cls::mspCFrameMainLink = nullptr;

// OK and Cancel have no entry because wxDialog itself handles wxID_OK and wxID_CANCEL and ends the
// modal loop.
wxBEGIN_EVENT_TABLE(TextEntryDialogEX_cls, wxDialog)
    EVT_CLOSE(TextEntryDialogEX_cls::OnClose)
    EVT_IDLE(TextEntryDialogEX_cls::OnIdle)
    EVT_BUTTON(TextEntryDialogEX_cls::ID_OPEN, TextEntryDialogEX_cls::OnOpen)
    EVT_BUTTON(TextEntryDialogEX_cls::ID_SAVE, TextEntryDialogEX_cls::OnSave)
    EVT_BUTTON(TextEntryDialogEX_cls::ID_SEARCH, TextEntryDialogEX_cls::OnSearch)
wxEND_EVENT_TABLE()

namespace {
// Counts breaks, not lines: "a\nb" gives 1, so a caller that wants a line number adds 1.
int CountLineBreaks(const wxString& text)
{
    return static_cast<int>(text.Freq('\n'));
}

wxString LineText(int line)
{
    return _("line: ") + wxString::Format("%d", line);
}
} // namespace

// Steps the height by 60 for every six breaks, from 300 up to a ceiling of 540, and adds 120 for
// the file buttons. With 6 breaks it is 300, with 7 it is 360 and from 25 on 540; 7 breaks with
// file buttons give 480.
int TextEntryDialogEX_cls::GetHeightForLines(int lineBreaks, bool fileButtons)
{
    int height = 540;
    if (lineBreaks <= 6)
        height = 300;
    else if (lineBreaks <= 12)
        height = 360;
    else if (lineBreaks <= 18)
        height = 420;
    else if (lineBreaks <= 24)
        height = 480;
    return fileButtons ? height + 120 : height;
}

TextEntryDialogEX_cls::TextEntryDialogEX_cls(wxWindow* parent, const wxString& message,
                                             const wxString& caption, const wxString& text,
                                             int mode, int /*modeValue*/, int fileButtons)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      mMode(mode), mstrWildcard("Script (*.txt)|*.txt;*.TXT")
{
    // Only the exact value 1 adds the file buttons; any other number leaves them out.
    const bool withFiles = fileButtons == 1;

    auto* messageText = new wxStaticText(this, wxID_ANY, message);
    mpRichText = new wxRichTextCtrl(this, ID_EDITOR, text, wxDefaultPosition, wxDefaultSize,
                                    wxRE_MULTILINE | wxWANTS_CHARS);
    // The program lets only the windows that ask have idle events: the line
    // display is kept in this dialog's, and the editor lays out a long text
    // in its own.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    mpRichText->SetExtraStyle(mpRichText->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    // Key events do not travel up to the parent window as command events do, so the dialog must
    // bind to the control itself; an entry in the event table would not see keys typed in the
    // editor.
    mpRichText->Bind(wxEVT_KEY_DOWN, &TextEntryDialogEX_cls::OnKey, this);
    auto* line = new wxStaticLine(this, wxID_ANY);

    wxBitmap searchBitmap = wxArtProvider::GetBitmap("wxART_SEARCH", "wxART_OTHER_C", wxSize(16, 16));
    if (!searchBitmap.IsOk()) {
        // Without the icon the button stays usable, only blank.
        wxImage blank(16, 16);
        // The alpha channel has to exist before SetAlpha may be called; with each pixel then set
        // to 0, the black of a new image does not show.
        blank.InitAlpha();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                blank.SetAlpha(x, y, 0);
        searchBitmap = wxBitmap(blank);
    }
    auto* searchButton = new wxBitmapButton(this, ID_SEARCH, searchBitmap, wxDefaultPosition,
                                            wxSize(36, -1));
    mpSearchText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_PROCESS_ENTER | wxWANTS_CHARS);
    mpSearchText->Bind(wxEVT_KEY_DOWN, &TextEntryDialogEX_cls::OnSearchKey, this);
    mpLineLabel = new wxStaticText(this, wxID_ANY, LineText(1), wxDefaultPosition, wxSize(120, -1));
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(16);
    // The file buttons are created after OK and Cancel, so they follow them in the Tab order
    // although they stand at the top.
    if (withFiles) {
        auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
        fileRow->Add(new wxButton(this, ID_OPEN, _("Open")));
        fileRow->Add(new wxButton(this, ID_SAVE, _("Save")));
        column->Add(fileRow, 0, wxEXPAND);
        column->AddSpacer(8);
    }
    column->Add(messageText, 0, wxEXPAND);
    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    searchRow->Add(searchButton, 0);
    searchRow->Add(mpSearchText, 1);
    column->Add(searchRow, 0, wxEXPAND);
    // The editor is the only item in the column with a proportion, so it takes up all the height
    // gained when the dialog is resized.
    column->Add(mpRichText, 1, wxEXPAND);
    column->AddSpacer(8);
    column->Add(line, 0, wxEXPAND);
    column->AddSpacer(8);
    auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
    bottomRow->Add(mpLineLabel, 0, wxALIGN_CENTER_VERTICAL);
    bottomRow->AddStretchSpacer(1);
    bottomRow->Add(ok, 0);
    bottomRow->Add(cancel, 0);
    column->Add(bottomRow, 0, wxEXPAND);
    column->AddSpacer(16);

    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->AddSpacer(16);
    outer->Add(column, 1, wxEXPAND);
    outer->AddSpacer(16);

    // Breaks of the text and of the message are added up: 10 and 3 make 13, which gives a height
    // of 420, or 540 with the file buttons.
    SetSize(520, GetHeightForLines(CountLineBreaks(text) + CountLineBreaks(message), withFiles));

    // Needs the editor to exist, since the attributes start from its default style. The text is
    // set again after both styles are in place, so that it takes on the font and the tab stops.
    BuildStyles();
    mpRichText->SetBasicStyle(mAttrDefault);
    mpRichText->SetDefaultStyle(mAttrDefault);
    mpRichText->SetValue(text);

    SetSizer(outer);
    Layout();
    SizeAdjuster_cls::AdjustWindowFitting(this);
    mLastLine = 1;
}

TextEntryDialogEX_cls::~TextEntryDialogEX_cls() = default;

// Fills the default attributes completely before copying them, so that the coloured variants share
// font and tab stops and differ in text colour alone.
void TextEntryDialogEX_cls::BuildStyles()
{
    mAttrDefault = mpRichText->GetDefaultStyle();
    wxFont* font = FontProvider_cls::GetFont(0);
    // Without a usable font the attributes keep what the editor's default style gave them.
    if (font->IsOk())
        mAttrDefault.SetFont(*font);
    mAttrDefault.SetTextColour(wxColour(0, 0, 0));
    // Tab stops in tenths of a millimetre, one every four blanks.
    const int step = static_cast<int>(static_cast<float>(FontProvider_cls::GetTextWidth(0, " ")) *
                                      FontProvider_cls::GetPixelWidthInMM() * 40.0f);
    // With a blank 4 pixels wide and 0.25 mm to the pixel, the step is 4 * 0.25 * 40 = 40, that is
    // 4 mm, and the ten stops lie at 0, 40 and so on up to 360.
    wxArrayInt tabs;
    for (int i = 0; i < 10; ++i)
        tabs.Add(step * i);
    mAttrDefault.SetTabs(tabs);

    mAttrGrey = mAttrDefault;
    mAttrGrey.SetTextColour(wxColour(128, 128, 128));
    mAttrGreen = mAttrDefault;
    mAttrGreen.SetTextColour(wxColour(64, 196, 64));
    mAttrRed = mAttrDefault;
    mAttrRed.SetTextColour(wxColour(196, 64, 64));
}

// Reads the live editor while there is one; after OnClose has run, the copy taken there is the
// answer.
wxString TextEntryDialogEX_cls::GetValue()
{
    return mpRichText ? mpRichText->GetValue() : mstrValue;
}

// The comparison is case-sensitive. In "xabxab" with the caret at 1, a search for "ab" starts at 2
// and finds 4; the next one starts at 5, finds nothing, goes back to the top and finds 1.
bool TextEntryDialogEX_cls::Search(bool wrapped)
{
    if (mpRichText == nullptr)
        return false;
    const wxString wanted = mpSearchText->GetValue();
    // An empty search text would match everywhere, so the user is sent to the search field
    // instead; this is also how Ctrl+F in the editor leads there.
    if (wanted.empty()) {
        mpSearchText->SetFocus();
        return false;
    }
    const long start = mpRichText->GetInsertionPoint();
    const wxString text = mpRichText->GetValue();
    // Starting one past the caret keeps a repeated search from finding the match it already stands
    // on. At the end of the text this lies beyond the length, which the next line treats as not
    // found.
    const size_t from = static_cast<size_t>(start) + 1;
    const size_t found = from <= text.length() ? text.find(wanted, from) : wxString::npos;
    if (found != wxString::npos) {
        const long position = static_cast<long>(found);
        mpRichText->SetInsertionPoint(position);
        mpRichText->ShowPosition(position);
        mpRichText->SetFocus();
        return true;
    }
    // Ends the recursion: the second pass never starts a third.
    if (wrapped)
        return false;
    mpRichText->SetInsertionPoint(0);
    if (Search(true))
        return true;
    // Both passes failed, so the caret goes back to where the user had it.
    mpRichText->SetInsertionPoint(start);
    return false;
}

void TextEntryDialogEX_cls::OnKey(wxKeyEvent& event)
{
    // Ctrl+F is not skipped, so the editor does not handle it as well; every other key must be
    // skipped or typing would stop working.
    if (event.GetKeyCode() == 'F' && event.ControlDown()) {
        Search(false);
        return;
    }
    event.Skip();
}

void TextEntryDialogEX_cls::OnSearchKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Enter is used up here and goes no further than the search. After a match the focus is in the
    // editor, where Ctrl+F continues.
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        Search(false);
        return;
    }
    event.Skip();
}

void TextEntryDialogEX_cls::OnSearch(wxCommandEvent&)
{
    Search(false);
}

void TextEntryDialogEX_cls::OnIdle(wxIdleEvent& event)
{
    const ModalSeam_cls::Scope noBoxes(ModalSeam_cls::kPlaceIdle);
    event.Skip();
    if (mpRichText == nullptr)
        return;
    const long point = mpRichText->GetInsertionPoint();
    const int line = 1 + CountLineBreaks(mpRichText->GetRange(0, point));
    // Setting the label only on a change spares a redraw at each idle event.
    if (line != mLastLine) {
        mpLineLabel->SetLabel(LineText(line));
        mLastLine = line;
    }
}

void TextEntryDialogEX_cls::OnClose(wxCloseEvent& event)
{
    // The copy must be taken before the pointer is cleared, as GetValue relies on it from then on.
    // Skipping the event lets wxDialog carry out the close.
    if (mpRichText) {
        mstrValue = mpRichText->GetValue();
        mpRichText = nullptr;
    }
    event.Skip();
}

void TextEntryDialogEX_cls::OnOpen(wxCommandEvent&)
{
    if (GpCFileDialog == nullptr || mpRichText == nullptr)
        return;
    const wxString* lastOpened = mspCFrameMainLink && WidgetsSeam_cls::mspFnLastOpenedFile != nullptr
                                     ? WidgetsSeam_cls::mspFnLastOpenedFile(mspCFrameMainLink)
                                     : nullptr;
    const wxString last = lastOpened != nullptr ? *lastOpened : wxString();
    const SplitPathWX_cls split(last);
    GpCFileDialog->SetMessage("Select Text Script");
    GpCFileDialog->SetWildcard(mstrWildcard);
    GpCFileDialog->SetInitPath(split.GetPathWXStr(3), split.GetPathWXStr(12));
    if (GpCFileDialog->ShowModal() != wxID_OK)
        return;
    const wxString path = GpCFileDialog->GetPath();
    if (!wxFileExists(path))
        return;

    // A file that cannot be read (or a pipe under the name) changes nothing.
    std::string bytes;
    if (!FilenameWX_cls::ReadWholeFile(path, bytes))
        return;
    wxString text(bytes.data(), wxConvAuto(), bytes.size());
    // Lines as a text file has them, whichever system ended them.
    text.Replace("\r\n", "\n");
    // Must come after the replacement of the pairs; done first, it would turn "a\r\nb" into
    // "a\n\nb".
    text.Replace("\r", "\n");
    // An empty file stays empty; any other text ends in a line break.
    if (!text.empty() && !text.EndsWith("\n"))
        text += "\n";
    mpRichText->SetValue(text);
    // The path is remembered only once the text is in the editor, and the hook is asked anew
    // instead of using the pointer fetched before the modal dialog.
    if (mspCFrameMainLink && WidgetsSeam_cls::mspFnLastOpenedFile != nullptr) {
        if (wxString* lastOpened = WidgetsSeam_cls::mspFnLastOpenedFile(mspCFrameMainLink))
            *lastOpened = path;
    }
}

bool TextEntryDialogEX_cls::WriteTextFile(const wxString& path, const wxString& text,
                                          wxString& error)
{
    const wxScopedCharBuffer bytes = text.mb_str(*wxConvFileName);
    // A failed conversion shows as an empty result for a text that is not empty. A text that is
    // empty to begin with passes and writes an empty file.
    if (!text.empty() && bytes.length() == 0) {
        error = _("The text cannot be written in the file name encoding.");
        return false;
    }
    return AtomicFile_cls::Replace(path, bytes.data(), bytes.length(), error);
}

void TextEntryDialogEX_cls::OnSave(wxCommandEvent&)
{
    if (GpCFileDialog == nullptr || mpRichText == nullptr)
        return;
    const wxString* lastOpened = mspCFrameMainLink && WidgetsSeam_cls::mspFnLastOpenedFile != nullptr
                                     ? WidgetsSeam_cls::mspFnLastOpenedFile(mspCFrameMainLink)
                                     : nullptr;
    const wxString last = lastOpened != nullptr ? *lastOpened : wxString();
    const SplitPathWX_cls split(last);
    GpCFileDialog->SetMessage("Select Text Script");
    GpCFileDialog->SetWildcard(mstrWildcard);
    GpCFileDialog->SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    GpCFileDialog->SetInitPath(split.GetPathWXStr(3), split.GetPathWXStr(12));
    if (GpCFileDialog->ShowModal() != wxID_OK)
        return;
    const wxString path = GpCFileDialog->GetPath();

    wxString text = mpRichText->GetValue();
    // Cuts blanks and line breaks from the end of a copy; the editor keeps its text. The break
    // that OnOpen adds is therefore not written back.
    text.Trim(true);
    wxString error;
    // On failure the user sees the reason with the path, and the last opened file stays as it was.
    if (!WriteTextFile(path, text, error)) {
        MsgBox(this, error + "\n" + path, wxString(_("Save")));
        return;
    }
    if (mspCFrameMainLink && WidgetsSeam_cls::mspFnLastOpenedFile != nullptr) {
        if (wxString* lastOpened = WidgetsSeam_cls::mspFnLastOpenedFile(mspCFrameMainLink))
            *lastOpened = path;
    }
}
