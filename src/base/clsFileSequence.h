// Numbered file sequences.
//
// A sequence turns one file name into a family of names that differ only in
// a decimal number. The name is kept as a format holding a zero-padded number
// field: a percent sign, the digit 0, the width N and "d", as in "%04d" or
// "%010d". Only such fields are ever replaced; every other character of the
// name, "%" included, stays as it is, so a name is never used as a printf
// format.
#pragma once

#include <vector>

#include <wx/string.h>

#include "base/clsFilename.h"

class FileSequenceWX_cls : public FilenameWX_cls {
public:
    FileSequenceWX_cls() = default;
    FileSequenceWX_cls(const wchar_t* name);
    FileSequenceWX_cls(const wxString& name);

    // Stores the name and analyses it: a field of width 1 to 5 that the
    // name holds already is kept (start number 0); otherwise the digits
    // just before the extension become the field (start number = their
    // value), whatever their count. A name with neither is not a sequence
    // (mDigitNum -1). A run whose value passes INT_MAX cannot be counted:
    // the name is no sequence then, and mstrRefusal says why, naming it.
    void Set(const wxString& name);

    // Position of the field of the smallest width 1 to 5 in the given name;
    // sets mDigitNum to that width and mStartNumber to 0. -1 when none.
    int SequenceFormatPos();

    const wxString& GetFormat() const { return mstrFormat; }

    // Name of element offset (number mStartNumber + offset). eye 1 and 2
    // put "L" or "R" directly before the number. With two fields, the
    // second one receives mSecondNumber when fillSecond is set and stays a
    // field otherwise. A name that is not a sequence gives itself.
    wxString GetModifiedWXStr(int offset, int eye, bool fillSecond) const;

    // Number fields "%0Nd" (N from 1 to 255) in the format, left to right;
    // their widths are appended to widths.
    static int CountNumericalExpression(const wxString& format, std::vector<int>& widths);

    // Counts the files on disk into mFileNum (1 for a name that is not a
    // sequence). When element 0 cannot be opened or the name was refused
    // (mstrRefusal), a message box tells so and mFileNum stays 0.
    void CalcMaxOffset();

    // Makes a name that is not a sequence into one with a four-digit field
    // just before the extension. A sequence stays as it is.
    void AppendDefaultSequenceTag();

    // The format, and for a sequence " (first-end)" where end is one past
    // the number of the last file.
    wxString GetInfoStr() const;
    // "Red", "Green", "Blue", "Alpha (not implemented)" or empty.
    wxString GetChannelStr() const;

    wxString mstrPrefix; // the name before its number field
    wxString mstrFormat; // the name with its number field; the name itself when not a sequence
    wxString mstrExt;    // extension with its "."
    int mChannel = 0;    // 0 red, 1 green, 2 blue, 3 alpha
    int mStartNumber = 0;
    int mDigitNum = -1;  // field width; -1: not a sequence
    int mFileNum = 0;    // number of files
    int mSecondNumber = 0;
    // Why the given name cannot be opened as a series (its number passes
    // the frame counter), with the name; empty when it can.
    wxString mstrRefusal;
};

// A number field of a file pattern as printf reads it with one number: the
// conversion d, i, u, x, X or o, after the flags "0" and "+", a width and a
// "." precision, each up to 16 ("%04d", "%x", "%.4d", "%+d").
struct PovNumberField_cls {
    // Characters of the field in the pattern, 0 for none.
    size_t mLength = 0;
    int mWidth = 0;
    // -1 when none is given.
    int mPrecision = -1;
    bool mbZero = false;
    bool mbPlus = false;
    char mConversion = 'd';
    // The field as printf reads it, rebuilt from the parts above only.
    wxString GetFormat() const;
    // The number as printf writes it by this field.
    wxString Format(int number) const;
    // Whether printf fills some number's field with blanks.
    bool PadsWithBlanks() const;
};

// The number field at i of text; its length is 0 when there is none ("%%"
// is none: it stands for a "%").
PovNumberField_cls PovPatternFieldAt(const wxString& text, size_t i);

// The pattern as printf writes it with number: its first field filled, and
// each "%%" a "%"; a "%" of no field stays as it is.
wxString ExpandFilePattern(const wxString& pattern, int number);
