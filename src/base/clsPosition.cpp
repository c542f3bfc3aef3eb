/*
 * Keeps a point with a second triple and moves the point to and from a line of project text.
 * Reading goes through a strict number parser that hands over its results only when all of them
 * are good, so a bad line cannot leave a half-changed point.
 */
#include "base/clsPosition.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "base/clsCLocale.h"
#include "base/clsReadRefusals.h"

Position_cls::Position_cls() : mPos{0, 0, 0}, mPos2{0, 0, 0} {}

Position_cls::Position_cls(double x, double y, double z, double x2, double y2, double z2)
    : mPos{x, y, z}, mPos2{x2, y2, z2}
{
}

void Position_cls::Set(const Position_cls& other)
{
    *this = other;
}

void Position_cls::SetZero()
{
    for (int i = 0; i < 3; ++i) {
        mPos[i] = 0;
        mPos2[i] = 0;
    }
}

bool ReadFiniteNumbers(const std::wstring& text, double* out, int count)
{
    // 16 is the size of the local buffer below.
    if (count < 0 || count > 16)
        return false;
    std::wistringstream in(text);
    double values[16];
    std::wstring field;
    // What follows the numbers (a word, a line end) is no part of them.
    for (int n = 0; n < count; ++n) {
        if (!(in >> field) || !CLocale_cls::ReadWholeFinite(field, values[n]))
            return false;
    }
    for (int i = 0; i < count; ++i)
        out[i] = values[i];
    return true;
}

bool Position_cls::ReadStrLine(const std::wstring& line)
{
    static const std::wstring key = L"Position=";
    size_t at = line.find(key);
    if (at == std::wstring::npos)
        return false;
    // The result tells whether the key was found, not whether the numbers were good: a refused
    // line still returns true.
    if (!ReadFiniteNumbers(line.substr(at + key.size()), mPos, 3))
        ReadRefusals_cls::Refuse(line);
    return true;
}

wxString Position_cls::Serialize() const
{
    return CLocale_cls::FormatWX("Position=%g %g %g\n", mPos[0], mPos[1], mPos[2]);
}

bool Position_cls::operator==(const Position_cls& other) const
{
    // The comparison is exact and includes the second triple, which the text does not carry; %g
    // also rounds 1234.5678 to 1234.57.
    for (int i = 0; i < 3; ++i) {
        if (mPos[i] != other.mPos[i] || mPos2[i] != other.mPos2[i])
            return false;
    }
    return true;
}
