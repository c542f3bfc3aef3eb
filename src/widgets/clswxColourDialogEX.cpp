/*
 * Keeps one wxColourDialog alive between uses and converts its colour to and from bytes, reals and
 * text lines. The dialog works on its own copy of the colour data, so user edits are in the dialog
 * and not in mColourData. Saving and loading therefore first copy the dialog's data back, and
 * loading then has to build a new dialog from the changed data.
 */
#include "widgets/clswxColourDialogEX.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <wx/colordlg.h>

#include "base/clsBlockMarker.h"
#include "base/clsCLocale.h"
#include "base/clsConfItem.h"
#include "base/clsModalSeam.h"
#include "base/clsReadRefusals.h"

wxColourDialogEX* GpCClrDialog = nullptr;

namespace {
const wchar_t kSectionStart[] = L"---CustomColors";
const wchar_t kSectionEnd[] = L"---END";

// Three integers separated by white space; a channel that cannot be read
// counts as 0. Each channel is the low 8 bits of its integer.
wxColour ColourFromLine(const std::wstring& line)
{
    unsigned char channel[3] = {0, 0, 0};
    const wchar_t* p = line.c_str();
    for (int c = 0; c < 3; ++c) {
        wchar_t* end = nullptr;
        const long long value = CLocale_cls::Wcstoll(p, &end, 10);
        // Nothing could be read, so this channel and the later ones stay 0: "12 x 7" gives (12, 0,
        // 0).
        if (end == p)
            break;
        // Wraps where SetColourInt clamps: 300 becomes 44 and -1 becomes 255.
        channel[c] = static_cast<unsigned char>(static_cast<unsigned long long>(value) & 0xFFu);
        p = end;
    }
    return wxColour(channel[0], channel[1], channel[2], wxALPHA_OPAQUE);
}

// Whether a colour line holds three whole numbers 0..255 and nothing else:
// any other is taken as far as it reads (each number modulo 256) and listed.
bool ColourLineReadsWhole(const std::wstring& line)
{
    std::wistringstream in(line);
    std::wstring field;
    int n = 0;
    while (in >> field) {
        const long long value = ConfItem_cls::ParseCount(field);
        if (++n > 3 || value < 0 || value > 255)
            return false;
    }
    // Catches lines that are too short, including an empty one; a fourth field has already failed
    // in the loop.
    return n == 3;
}
} // namespace

wxColourDialogEX::wxColourDialogEX(wxWindow* parent, const wxColour& initial, bool chooseFull)
    : mpParent(parent)
{
    // The data must be filled before CreateDialog, which hands it to the dialog to copy.
    mColourData.SetColour(initial);
    mColourData.SetChooseFull(chooseFull);
    CreateDialog();
}

wxColourDialogEX::~wxColourDialogEX()
{
    delete mpCDialog;
}

// Overwrites the pointer without freeing the old dialog, so a caller that already has one must
// delete it first.
void wxColourDialogEX::CreateDialog()
{
    mpCDialog = new wxColourDialog(mpParent, &mColourData);
}

// Changes the dialog's own data only; mColourData follows at the next save or load.
void wxColourDialogEX::SetColour(const wxColour& colour)
{
    mpCDialog->GetColourData().SetColour(colour);
}

void wxColourDialogEX::SetColourInt(const int* rgb)
{
    auto channel = [](int v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); };
    SetColour(wxColour(channel(rgb[0]), channel(rgb[1]), channel(rgb[2])));
}

int wxColourDialogEX::ShowModal()
{
    const int result = ModalSeam_cls::ShowModal(*mpCDialog);
    // Any result other than OK counts as a cancel, so callers need to test just one value.
    return result == wxID_OK ? wxID_OK : wxID_CANCEL;
}

float wxColourDialogEX::ToUnit(float channel)
{
    // The finite test comes first because clamp would pass a NaN through. It also sends both
    // infinities to 0, so positive infinity does not become 1.
    return std::isfinite(channel) ? std::clamp(channel, 0.0f, 1.0f) : 0.0f;
}

// The conversion truncates: 0.5 * 255 = 127.5 becomes 127.
wxColour wxColourDialogEX::ToColour(const float* rgb)
{
    unsigned char channel[3];
    for (int c = 0; c < 3; ++c)
        channel[c] = static_cast<unsigned char>(ToUnit(rgb[c]) * 255.0f);
    return wxColour(channel[0], channel[1], channel[2]);
}

bool wxColourDialogEX::EditColorFloat(float* rgb, const wxPoint& at)
{
    SetColour(ToColour(rgb));
    if (at != wxDefaultPosition && mpCDialog != nullptr)
        mpCDialog->Move(at);
    // The caller's values have not been touched yet, so a cancel leaves them exact. After OK they
    // are multiples of 1/255: a choice of 127 is stored as about 0.498.
    if (ShowModal() != wxID_OK)
        return false;
    const float* chosen = GetPColorFloat();
    for (int c = 0; c < 3; ++c)
        rgb[c] = chosen[c];
    return true;
}

// Dialog and data are locals, so the shared dialog's colour and custom colours are neither used
// nor changed.
bool wxColourDialogEX::EditColorFloatInOwnDialog(wxWindow* parent, float* rgb)
{
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(ToColour(rgb));
    wxColourDialog dialog(parent, &data);
    if (ModalSeam_cls::ShowModal(dialog) != wxID_OK)
        return false;
    const wxColour chosen = dialog.GetColourData().GetColour();
    rgb[0] = chosen.Red() / 255.0f;
    rgb[1] = chosen.Green() / 255.0f;
    rgb[2] = chosen.Blue() / 255.0f;
    return true;
}

// The reference points into the dialog's data, so it must not be kept across a ReadStrLine that
// replaces the dialog.
const wxColour& wxColourDialogEX::ChosenColour()
{
    return mpCDialog->GetColourData().GetColour();
}

unsigned char wxColourDialogEX::GetR() { return ChosenColour().Red(); }
unsigned char wxColourDialogEX::GetG() { return ChosenColour().Green(); }
unsigned char wxColourDialogEX::GetB() { return ChosenColour().Blue(); }

float* wxColourDialogEX::GetPColorFloat()
{
    mColorFloat[0] = static_cast<float>(GetR()) / 255.0f;
    mColorFloat[1] = static_cast<float>(GetG()) / 255.0f;
    mColorFloat[2] = static_cast<float>(GetB()) / 255.0f;
    return mColorFloat;
}

wxString wxColourDialogEX::SerializeCustomColors()
{
    // Custom colours the user edited exist only in the dialog until this copy.
    mColourData = mpCDialog->GetColourData();
    wxString text = wxString(kSectionStart) + "\n";
    // One line is written for every slot, set or not, because the reader counts lines. An unset
    // slot therefore comes back as black.
    for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i) {
        const wxColour colour = mColourData.GetCustomColour(i);
        if (colour.IsOk())
            text += CLocale_cls::FormatWX("%d %d %d\n", colour.Red(), colour.Green(), colour.Blue());
        else
            text += "0 0 0\n";
    }
    text += wxString(kSectionEnd) + "\n";
    return text;
}

void wxColourDialogEX::ReadStrLine(std::wistream& in, std::wstring line)
{
    if (!BlockMarker_cls::IsLine(line, kSectionStart))
        return;
    // Carries the current colour and the full-chooser setting over into the rebuilt dialog.
    mColourData = mpCDialog->GetColourData();

    // A section cut short by its end marker keeps the colours read so far
    // and the rest black; the lines after the marker belong to others.
    bool endSeen = false;
    // Every slot is assigned. If the end marker follows three colour lines, slots 0 to 2 are read,
    // the marker is met at slot 3, and slots 3 onwards get the empty line, which is black.
    for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i) {
        std::wstring colourLine;
        if (!endSeen && std::getline(in, colourLine) && BlockMarker_cls::IsLine(colourLine, kSectionEnd))
            endSeen = true;
        if (endSeen)
            colourLine.clear();
        const wxColour colour = ColourFromLine(colourLine);
        // Slots filled after the marker are not reported. A line "300 10 10" is reported with
        // "(read as 44 10 10)".
        if (!endSeen && !ColourLineReadsWhole(colourLine))
            ReadRefusals_cls::Refuse(colourLine + CLocale_cls::FormatWX(" (read as %d %d %d)", colour.Red(),
                                                                         colour.Green(), colour.Blue())
                                                      .ToStdWstring());
        mColourData.SetCustomColour(i, colour);
    }

    // The old dialog holds a copy of the earlier data and would not show the colours just read.
    delete mpCDialog;
    mpCDialog = nullptr;
    CreateDialog();

    // The end marker is taken; a line in its place belongs to the next
    // reader.
    if (!endSeen) {
        // The position is taken before reading so that a line that is not the marker can be given
        // back; this needs a seekable stream.
        const std::wistream::pos_type at = in.tellg();
        std::wstring endLine;
        if (std::getline(in, endLine) && !BlockMarker_cls::IsLine(endLine, kSectionEnd)) {
            // A last line without a newline leaves the end-of-file flag set, which is cleared so
            // the next reader can read the line again.
            in.clear();
            in.seekg(at);
        }
    }
}
