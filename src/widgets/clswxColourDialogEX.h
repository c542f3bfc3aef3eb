// The shared colour dialog: one toolkit colour dialog and the colour data it
// is built from, including the sixteen custom colours that a project keeps
// in its "---CustomColors" section.
#pragma once

#include <istream>
#include <string>

#include <wx/colour.h>
#include <wx/colourdata.h>
#include <wx/string.h>

class wxColourDialog;
class wxWindow;

class wxColourDialogEX {
public:
    wxColourDialogEX(wxWindow* parent, const wxColour& initial, bool chooseFull);
    ~wxColourDialogEX();
    wxColourDialogEX(const wxColourDialogEX&) = delete;
    wxColourDialogEX& operator=(const wxColourDialogEX&) = delete;

    // The colour the dialog shows when it is next opened.
    void SetColour(const wxColour& colour);
    // The same from red, green and blue in 0..255 (held to that range).
    void SetColourInt(const int* rgb);

    // wxID_OK when the user chose a colour, wxID_CANCEL otherwise.
    int ShowModal();

    // Channels of the colour chosen in the dialog.
    unsigned char GetR();
    unsigned char GetG();
    unsigned char GetB();
    // The chosen colour as three reals in 0..1; the pointer stays valid
    // while this object lives, the next call overwrites the values.
    float* GetPColorFloat();

    // Edits a colour of three reals in 0..1: the dialog starts from it (placed
    // at the given point when there is one) and, on OK, the choice is stored
    // in it. False when the dialog was cancelled; the colour is then as it
    // was.
    bool EditColorFloat(float* rgb, const wxPoint& at = wxDefaultPosition);
    // The same in a colour dialog of its own over parent, for colours that
    // are not among the ones the shared dialog passes around.
    static bool EditColorFloatInOwnDialog(wxWindow* parent, float* rgb);
    // The colour of three reals in 0..1, each held to that range (a value
    // that is not a number counts as 0).
    static wxColour ToColour(const float* rgb);
    // One such real held to 0..1 (not a number: 0).
    static float ToUnit(float channel);

    // "---CustomColors", one "r g b" line per custom colour, "---END".
    wxString SerializeCustomColors();
    // When the line opens a custom-colour section, reads the section's
    // remaining lines from the stream and rebuilds the dialog with them.
    void ReadStrLine(std::wistream& in, std::wstring line);

    wxColourData mColourData;
    wxColourDialog* mpCDialog = nullptr;
    float mColorFloat[3] = {0.0f, 0.0f, 0.0f};

private:
    void CreateDialog();
    const wxColour& ChosenColour();

    // The window the dialog is made over (the toolkit does not report a
    // parent that is hidden).
    wxWindow* mpParent = nullptr;
};

// The shared colour dialog, made while the main window is built.
extern wxColourDialogEX* GpCClrDialog;
