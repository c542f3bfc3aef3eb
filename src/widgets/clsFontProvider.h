// The program's shared GUI fonts, the screen resolution they are sized for,
// and the list of font files that maps a font name and style to a file.
//
// Everything is static: InitializeStatic runs once at start-up, before the
// main window is built, and the rest is read-only afterwards.
#pragma once

#include <vector>

#include <wx/font.h>
#include <wx/string.h>

// One line of "Resource/FontList.txt": a font name and its four style files
// (any of which may be empty).
class FontFile_cls {
public:
    FontFile_cls(const wxString& name, const wxString& regular, const wxString& bold,
                 const wxString& italic, const wxString& boldItalic);

    // Splits one line of the list: name, regular, bold, italic and
    // bold-italic file, separated by commas and trimmed. When a line has
    // fewer than four commas, every field after the last comma gets the
    // whole remaining text.
    static FontFile_cls FromLine(const wxString& line);

    // The file of this line for the style, falling back to the bold file
    // (bold italic only) and then to the regular file when the wanted one is
    // empty.
    const wxString& GetStyleFile(bool bold, bool italic) const;
    // The file for the style when the name is this line's name, else empty.
    wxString GetStrFile(const wxString& name, bool bold, bool italic) const;

    wxString mStrName;
    wxString mStrRegular;
    wxString mStrBold;
    wxString mStrItalic;
    wxString mStrBoldItalic;
};

class FontProvider_cls {
public:
    static constexpr int kFontCount = 4;

    // Reads the screen resolution, creates the four fonts and reads
    // "Resource/FontList.txt" from the working directory.
    static void InitializeStatic();

    // Sets the resolution and sizes the four fonts for it (point sizes
    // 864 / dpi and 1152 / dpi). A resolution of 0 or below (no screen)
    // counts as 96.
    static void SetResolution(int dotsPerInch);
    // Replaces the list by the lines of the file; a file that cannot be
    // opened leaves the list empty.
    static void ReadFontList(const wxString& path);
    // Back to the state before InitializeStatic: invalid fonts, resolution 0,
    // empty list.
    static void ResetStatic();

    // Font i, 0 to 3.
    static wxFont* GetFont(int i);
    // 17 pixels up to 96 dots per inch, else 21.
    static int GetScrollBarWidth();
    // Width in pixels of the text drawn in font i on the screen.
    static int GetTextWidth(int i, const wxString& text);
    // Millimetres per screen pixel, measured anew on each call.
    static float GetPixelWidthInMM();
    // The file for the font name and style: the first line whose name
    // matches and whose chosen file is not empty; else the regular file of
    // the first line; empty when the list is empty.
    static wxString GetFontFileFromList(const wxString& name, bool bold, bool italic);
    // The file for a font the toolkit gives: bold from its weight, italic
    // for an italic or an oblique style, and a condensed face (which the
    // toolkit names by its family and a stretch) by the list's line of the
    // family's name and " Condensed" where it has one.
    static wxString GetFontFileFromList(const wxFont& font);

    // Horizontal dots per inch of the screen, with 0 taken as 96.
    static int GetScreenDotsPerInch();

    static wxFont msACFont[kFontCount];
    static int msDDIX;
    static std::vector<FontFile_cls> msVCFontFile;
};
