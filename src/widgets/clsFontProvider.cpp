/*
 * Holds the program's shared fonts, sized for the screen resolution, and a table that maps font
 * names to font files. InitializeStatic fills both: SetResolution builds the fonts, then
 * ReadFontList parses one FontFile_cls from each line of the list. Everything is static, so the
 * fonts are unusable before that call and again after ResetStatic. File lookups go by name first,
 * then by style with fallbacks, and end at the first entry of the table.
 */
#include "widgets/clsFontProvider.h"

#include <algorithm>
#include <sstream>
#include <string>

#include <wx/dcscreen.h>
#include <wx/tokenzr.h>

#include "base/clsAsciiReader.h"
#include "base/clsFatal.h"
#include "base/clsFilename.h"

wxFont FontProvider_cls::msACFont[FontProvider_cls::kFontCount];
int FontProvider_cls::msDDIX = 0;
std::vector<FontFile_cls> FontProvider_cls::msVCFontFile;

namespace {
constexpr int kDefaultDotsPerInch = 96;

wxString Trimmed(wxString text)
{
    text.Trim(true);
    text.Trim(false);
    return text;
}
} // namespace

FontFile_cls::FontFile_cls(const wxString& name, const wxString& regular, const wxString& bold,
                           const wxString& italic, const wxString& boldItalic)
    : mStrName(name), mStrRegular(regular), mStrBold(bold), mStrItalic(italic),
      mStrBoldItalic(boldItalic)
{
}

// Splits at the first four commas; further commas stay in the last field. Once no comma is left,
// the remainder is not consumed, so it fills all later fields: "Arial, a.ttf" gives the name Arial
// and a.ttf for all four styles.
FontFile_cls FontFile_cls::FromLine(const wxString& line)
{
    wxString fields[5];
    wxString rest = line;
    for (int k = 0; k < 4; ++k) {
        const int comma = rest.Find(',');
        if (comma == wxNOT_FOUND) {
            fields[k] = Trimmed(rest);
        } else {
            fields[k] = Trimmed(rest.Left(static_cast<size_t>(comma)));
            rest = rest.Mid(static_cast<size_t>(comma) + 1);
        }
    }
    fields[4] = Trimmed(rest);
    return FontFile_cls(fields[0], fields[1], fields[2], fields[3], fields[4]);
}

const wxString& FontFile_cls::GetStyleFile(bool bold, bool italic) const
{
    // Bold outranks italic here: without a bold italic file the bold one is used, then the regular
    // one, and the italic file is not tried.
    if (bold && italic) {
        if (!mStrBoldItalic.empty())
            return mStrBoldItalic;
        if (!mStrBold.empty())
            return mStrBold;
        return mStrRegular;
    }
    if (bold)
        return mStrBold.empty() ? mStrRegular : mStrBold;
    if (italic)
        return mStrItalic.empty() ? mStrRegular : mStrItalic;
    return mStrRegular;
}

wxString FontFile_cls::GetStrFile(const wxString& name, bool bold, bool italic) const
{
    if (name != mStrName)
        return wxString();
    return GetStyleFile(bold, italic);
}

int FontProvider_cls::GetScreenDotsPerInch()
{
    wxScreenDC dc;
    const int dpi = dc.GetPPI().GetWidth();
    return dpi > 0 ? dpi : kDefaultDotsPerInch;
}

void FontProvider_cls::InitializeStatic()
{
    SetResolution(GetScreenDotsPerInch());
    ReadFontList("Resource/FontList.txt");
}

void FontProvider_cls::SetResolution(int dotsPerInch)
{
    msDDIX = dotsPerInch > 0 ? dotsPerInch : kDefaultDotsPerInch;
    // Pixel heights 12 and 16 times 72, so dividing by the resolution gives points, rounded down:
    // 864 / 96 = 9 and 1152 / 96 = 12, while 144 dots per inch gives 6 and 8.
    static const int kPixelSizeTimes72[kFontCount] = {864, 1152, 864, 1152};
    for (int i = 0; i < kFontCount; ++i) {
        // A screen finer than 1152 dots per inch would give 0 points, which
        // is no font size at all.
        const int points = std::max(1, kPixelSizeTimes72[i] / msDDIX);
        msACFont[i] = wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                             wxFONTWEIGHT_NORMAL, false, wxEmptyString, wxFONTENCODING_DEFAULT);
    }
}

void FontProvider_cls::ReadFontList(const wxString& path)
{
    // Cleared before reading, so a file that can't be read leaves an empty table, not the old one.
    msVCFontFile.clear();
    std::string text;
    if (!FilenameWX_cls::ReadWholeFile(path, text))
        return;
    // getline splits at the newline character only, so other line ends must be converted first.
    AsciiReader_cls::UnifyLineEnds(text);
    std::istringstream in(text);
    std::string bytes;
    while (std::getline(in, bytes)) {
        wxString line = wxString::FromUTF8(bytes.data(), bytes.size());
        // FromUTF8 returns an empty string for invalid UTF-8; such a line is read again in the
        // locale's encoding.
        if (line.empty() && !bytes.empty())
            line = wxString(bytes.c_str(), wxConvLocal);
        msVCFontFile.push_back(FontFile_cls::FromLine(line));
    }
}

void FontProvider_cls::ResetStatic()
{
    for (wxFont& font : msACFont)
        font = wxFont();
    msDDIX = 0;
    msVCFontFile.clear();
}

wxFont* FontProvider_cls::GetFont(int i)
{
    BTH_ASSERT(i >= 0 && i < kFontCount, "font index out of range");
    // The pointer refers to the shared array: a later SetResolution or ResetStatic changes the
    // font behind it.
    return &msACFont[i];
}

int FontProvider_cls::GetScrollBarWidth()
{
    return msDDIX <= 96 ? 17 : 21;
}

int FontProvider_cls::GetTextWidth(int i, const wxString& text)
{
    wxScreenDC dc;
    dc.SetFont(*GetFont(i));
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetTextExtent(text, &width, &height);
    return width;
}

float FontProvider_cls::GetPixelWidthInMM()
{
    // An inch is 25.4 mm, so 96 dots per inch gives about 0.265 mm. The screen is asked afresh, so
    // a value passed to SetResolution has no effect here.
    return 25.4f / static_cast<float>(GetScreenDotsPerInch());
}

wxString FontProvider_cls::GetFontFileFromList(const wxFont& font)
{
    const bool bold = font.GetWeight() >= wxFONTWEIGHT_BOLD;
    const bool italic = font.GetStyle() == wxFONTSTYLE_ITALIC || font.GetStyle() == wxFONTSTYLE_SLANT;
    const wxString face = font.GetFaceName();
    const wxString description = font.GetNativeFontInfoUserDesc();
    // Some fonts report the plain family as face name and carry "Condensed" only in the
    // description, so the words after the face are searched for it.
    if (description.StartsWith(face + " ")) {
        wxStringTokenizer words(description.Mid(face.length()), " ");
        bool condensed = false;
        while (words.HasMoreTokens())
            condensed |= words.GetNextToken() == "Condensed";
        const wxString name = face + " Condensed";
        // The condensed name is used only if the table lists it; otherwise the lookup below would
        // fall back to the first entry instead of the plain face.
        if (condensed)
            for (const FontFile_cls& line : msVCFontFile)
                if (line.mStrName == name)
                    return GetFontFileFromList(name, bold, italic);
    }
    return GetFontFileFromList(face, bold, italic);
}

wxString FontProvider_cls::GetFontFileFromList(const wxString& name, bool bold, bool italic)
{
    if (msVCFontFile.empty())
        return wxString();
    for (const FontFile_cls& line : msVCFontFile) {
        if (line.mStrName != name)
            continue;
        const wxString& file = line.GetStyleFile(bold, italic);
        // An entry without a usable file is passed over, so a later entry of the same name can
        // still supply one.
        if (!file.empty())
            return file;
    }
    return msVCFontFile.front().mStrRegular;
}
