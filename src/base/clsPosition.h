// A point in world units, written to project text as a "Position=" line.
#pragma once

#include <string>

#include <wx/string.h>

class Position_cls {
public:
    double mPos[3];   // the point x, y, z
    double mPos2[3];  // a second triple carried with the point; never written as text

    // All six values 0.
    Position_cls();
    // The point, then the second triple.
    Position_cls(double x, double y, double z, double x2 = 0, double y2 = 0, double z2 = 0);
    Position_cls(const Position_cls&) = default;
    Position_cls& operator=(const Position_cls&) = default;

    void Set(const Position_cls& other);
    void SetZero();

    // Reads the three numbers after "Position=" anywhere in the line. Returns
    // false (and changes nothing) when the key is absent. When a number is
    // missing or malformed (each read whole: "12abc" or "0x10" is none),
    // the point keeps its former value and the line is listed among the
    // file's refused ones.
    bool ReadStrLine(const std::wstring& line);
    // "Position=x y z\n", each number "%g".
    wxString Serialize() const;

    bool operator==(const Position_cls& other) const;
    bool operator!=(const Position_cls& other) const { return !(*this == other); }
};

// Reads count finite numbers, separated by white space, from text in the C
// locale, each field whole. Returns false (out untouched) when any of them
// is missing or malformed.
bool ReadFiniteNumbers(const std::wstring& text, double* out, int count);
