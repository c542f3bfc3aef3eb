/*
 * Stores one key of an animated parameter and carries it between memory, project text and the time
 * line. The numbers live in a single heap block that Allocate lays out and Release frees, and the
 * copying, writing and reading code relies on its order: values, D1, D2. Text enters through
 * ReadStrLine, which checks the head of a line before it changes the key. HoldsHugeNumber and
 * DropHugeNumbers share one walk over the numbers that count for the key's type, so both judge the
 * same set.
 */
#include "animation/clsKeyFrame.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <vector>

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/pen.h>

#include "base/clsCLocale.h"

wxString KeyFrame_cls::msAstrInterp[KeyFrame_cls::INTERP_COUNT];

KeyFrame_cls::KeyFrame_cls() = default;

KeyFrame_cls::KeyFrame_cls(unsigned int n)
{
    Allocate(n);
}

KeyFrame_cls::KeyFrame_cls(const KeyFrame_cls& other)
    : mbSelected(other.mbSelected), mType(other.mType), mTime(other.mTime)
{
    Allocate(other.mDimension);
    // One copy moves values, D1 and D2 together, because they are contiguous.
    if (mDimension > 0)
        std::copy(other.mpValue, other.mpValue + 3 * static_cast<size_t>(mDimension), mpValue);
}

KeyFrame_cls::KeyFrame_cls(KeyFrame_cls&& other) noexcept
    : mDimension(other.mDimension), mbSelected(other.mbSelected), mType(other.mType),
      mTime(other.mTime), mpValue(other.mpValue), mpD1(other.mpD1), mpD2(other.mpD2)
{
    other.mDimension = 0;
    // The source gives up the block, so its destructor deletes nothing and the block has one
    // owner.
    other.mpValue = other.mpD1 = other.mpD2 = nullptr;
}

KeyFrame_cls& KeyFrame_cls::operator=(const KeyFrame_cls& other)
{
    FullCopy(other);
    return *this;
}

KeyFrame_cls& KeyFrame_cls::operator=(KeyFrame_cls&& other) noexcept
{
    // A self-move would otherwise release the block and then take over null pointers.
    if (this != &other) {
        Release();
        mDimension = other.mDimension;
        mbSelected = other.mbSelected;
        mType = other.mType;
        mTime = other.mTime;
        mpValue = other.mpValue;
        mpD1 = other.mpD1;
        mpD2 = other.mpD2;
        other.mDimension = 0;
        other.mpValue = other.mpD1 = other.mpD2 = nullptr;
    }
    return *this;
}

KeyFrame_cls::~KeyFrame_cls()
{
    Release();
}

void KeyFrame_cls::Allocate(unsigned int n)
{
    mDimension = n;
    if (n == 0) {
        mpValue = mpD1 = mpD2 = nullptr;
        return;
    }
    // The trailing parentheses zero the block. With n = 3 it holds 9 doubles: values at 0, D1 at 3
    // and D2 at 6.
    mpValue = new double[3 * static_cast<size_t>(n)]();
    mpD1 = mpValue + n;
    mpD2 = mpD1 + n;
}

void KeyFrame_cls::Release()
{
    // Only mpValue owns memory; mpD1 and mpD2 point into the same block and must not be deleted.
    delete[] mpValue;
    mpValue = mpD1 = mpD2 = nullptr;
    mDimension = 0;
}

void KeyFrame_cls::FullCopy(const KeyFrame_cls& other)
{
    if (this == &other)
        return;
    // With equal dimensions the block is kept, so pointers into it stay valid.
    if (mDimension != other.mDimension) {
        Release();
        Allocate(other.mDimension);
    }
    CopyWithoutConstruct(other);
}

void KeyFrame_cls::CopyWithoutConstruct(const KeyFrame_cls& other)
{
    // Checked before anything is written, so a throw leaves this key as it was. The thrown object
    // is a plain string literal, not a std::exception.
    if (mDimension != other.mDimension)
        throw "dimension discrepancy";
    if (this == &other)
        return;
    mbSelected = other.mbSelected;
    mType = other.mType;
    mTime = other.mTime;
    if (mDimension > 0)
        std::copy(other.mpValue, other.mpValue + 3 * static_cast<size_t>(mDimension), mpValue);
}

void KeyFrame_cls::Set(double time, unsigned int type, const double* value, const double* d1,
                       const double* d2, bool selected)
{
    mTime = time;
    mType = type;
    mbSelected = selected;
    // A null value keeps the old values, while a null d1 or d2 below zeroes its array.
    SetValue(value);
    for (uint32_t k = 0; k < mDimension; ++k) {
        mpD1[k] = d1 ? d1[k] : 0.0;
        mpD2[k] = d2 ? d2[k] : 0.0;
    }
}

void KeyFrame_cls::SetValue(const double* value)
{
    if (value == nullptr || mDimension == 0)
        return;
    std::copy(value, value + mDimension, mpValue);
}

bool KeyFrame_cls::Select(double t, double tolerance, bool testOnly)
{
    // Both bounds are open: a key at 0.5 with tolerance 0.25 is hit by 0.7 but not by 0.75, and a
    // tolerance of 0 hits nothing.
    const bool hit = mTime - tolerance < t && t < mTime + tolerance;
    if (hit && !testOnly)
        mbSelected = true;
    return hit;
}

bool KeyFrame_cls::Toggle(double t, double tolerance)
{
    // Tests only; otherwise Select would set the flag first and the inversion would always clear
    // it.
    if (!Select(t, tolerance, true))
        return false;
    mbSelected = !mbSelected;
    return true;
}

wxString KeyFrame_cls::Serialize() const
{
    // Every digit is kept: a project saved, read and saved again writes
    // the same numbers (tangents are computed from the values read).
    std::string line = CLocale_cls::FormatExact(mTime) + CLocale_cls::Format(" %u %u", mDimension, mType);
    // Runs past the values into D1 and D2. A key of dimension 2 writes six numbers after the type.
    for (uint32_t k = 0; k < 3 * mDimension; ++k)
        line += " " + CLocale_cls::FormatExact(mpValue[k]);
    line += '\n';
    return wxString::FromUTF8(line.c_str());
}

namespace {

// Splits a line at white space.
std::vector<std::wstring> SplitFields(const std::wstring& line)
{
    std::vector<std::wstring> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::iswspace(static_cast<wint_t>(line[i])))
            ++i;
        size_t start = i;
        while (i < line.size() && !std::iswspace(static_cast<wint_t>(line[i])))
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// A whole field as a finite double. The field ends at its own end, not at a
// NUL byte inside it: what follows such a byte would be dropped unseen.
bool ParseDouble(const std::wstring& field, double& out)
{
    wchar_t* end = nullptr;
    const double v = CLocale_cls::Wcstod(field.c_str(), &end);
    // Refuses a field with no number at its start, one with anything left behind the number, and
    // infinity or NaN. out is written only on success.
    if (end == field.c_str() || end != field.c_str() + field.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// A whole field as an unsigned 32-bit decimal number.
bool ParseUnsigned(const std::wstring& field, uint32_t& out)
{
    // The first character must be a digit, because the conversion alone would accept a leading
    // sign or white space.
    if (field.empty() || !std::iswdigit(static_cast<wint_t>(field[0])))
        return false;
    wchar_t* end = nullptr;
    const long long v = CLocale_cls::Wcstoll(field.c_str(), &end, 10);
    if (end != field.c_str() + field.size() || v < 0 || v > 0xFFFFFFFFLL)
        return false;
    out = static_cast<uint32_t>(v);
    return true;
}

// A whole number of either sign, the field alone (one past the range of
// the type is held at its end).
bool ParseWhole(const std::wstring& field, long long& out)
{
    wchar_t* end = nullptr;
    const long long v = CLocale_cls::Wcstoll(field.c_str(), &end, 10);
    if (field.empty() || end != field.c_str() + field.size())
        return false;
    out = v;
    return true;
}

} // namespace

bool KeyFrame_cls::ReadStrLine(const std::wstring& line, bool* typeHeld)
{
    const std::vector<std::wstring> fields = SplitFields(line);
    double time = 0.0;
    uint32_t dimension = 0;
    long long type = 0;
    // Everything that can refuse the line is tested on locals first, so a refused line changes
    // neither the key nor *typeHeld.
    if (fields.size() < 3 || !ParseDouble(fields[0], time) || !ParseUnsigned(fields[1], dimension) ||
        !ParseWhole(fields[2], type) || dimension != mDimension)
        return false;
    mTime = time;
    // A type outside the five kinds is held at the nearest: the key dialog's
    // list and the interpolation know no other.
    const bool held = type < 0 || type >= INTERP_COUNT;
    // Type 7 becomes 4 (STEP) and type -2 becomes 0 (LINEAR).
    mType = type < 0 ? 0 : (type >= INTERP_COUNT ? INTERP_COUNT - 1 : static_cast<uint32_t>(type));
    if (typeHeld != nullptr)
        *typeHeld = held;
    // Values, D1 and D2 are one contiguous block in the order of the line.
    const size_t count = std::min(fields.size() - 3, 3 * static_cast<size_t>(mDimension));
    // Fields beyond 3N numbers are ignored. With N = 2 and four numbers on the line, values and D1
    // are filled and D2 keeps what it had.
    for (size_t k = 0; k < count; ++k) {
        // Stopping here keeps later numbers from being read after a bad one; the key still counts
        // as read.
        if (!ParseDouble(fields[3 + k], mpValue[k]))
            break;
    }
    return true;
}

bool KeyFrame_cls::IsKeyLine(const std::wstring& line)
{
    const std::vector<std::wstring> fields = SplitFields(line);
    double time = 0.0;
    uint32_t dimension = 0;
    long long type = 0;
    return fields.size() >= 3 && ParseDouble(fields[0], time) && ParseUnsigned(fields[1], dimension) &&
           ParseWhole(fields[2], type);
}

namespace {

// Calls visit on each number a key of the given type takes as read.
template <class Visit>
void ForTakenNumbers(uint32_t dimension, uint32_t type, double* value, double* d1, double* d2, Visit visit)
{
    // The tangents of AUTO and SEMIAUTO keys are computed from the values
    // once keys are read; what the line held for them is never used.
    const bool ownTangents =
        type != KeyFrame_cls::INTERP_HERMITE_AUTO && type != KeyFrame_cls::INTERP_HERMITE_SEMIAUTO;
    for (uint32_t k = 0; k < dimension; ++k) {
        visit(value[k]);
        if (ownTangents)
            visit(d1[k]);
    }
    // A SEMIAUTO key takes just the first D2 number, its scale; the remaining D2 numbers are not
    // visited for any type.
    if (type == KeyFrame_cls::INTERP_HERMITE_SEMIAUTO && dimension > 0)
        visit(d2[0]);
}

// Written as a negated comparison so that NaN counts as huge too. A number exactly at the limit is
// kept.
bool IsHuge(double v) { return !(std::fabs(v) <= KeyFrame_cls::kNumberLimit); }

} // namespace

bool KeyFrame_cls::HoldsHugeNumber() const
{
    bool huge = false;
    // The visitor takes a reference because DropHugeNumbers writes through the same walk; here
    // nothing is changed.
    ForTakenNumbers(mDimension, mType, mpValue, mpD1, mpD2, [&huge](double& v) { huge = huge || IsHuge(v); });
    return huge;
}

int KeyFrame_cls::DropHugeNumbers()
{
    int dropped = 0;
    // Computed tangents are not visited, so a huge number stored there is neither cleared nor
    // counted.
    ForTakenNumbers(mDimension, mType, mpValue, mpD1, mpD2, [&dropped](double& v) {
        if (IsHuge(v)) {
            v = 0.0;
            ++dropped;
        }
    });
    return dropped;
}

void KeyFrame_cls::InitializeStaticMembers()
{
    // The indices must match the INTERP_ values. The names are translated when this runs, so a
    // later change of language needs another call.
    msAstrInterp[0] = wxGetTranslation("LINEAR");
    msAstrInterp[1] = wxGetTranslation("HERMITE (AUTO)");
    msAstrInterp[2] = wxGetTranslation("HERMITE (SEMIAUTO)");
    msAstrInterp[3] = wxGetTranslation("HERMITE");
    msAstrInterp[4] = wxGetTranslation("STEP");
}

void KeyFrame_cls::DrawKey(wxDC& dc, int x, int mode, bool highlight) const
{
    // Mode 0 sets only the brush and draws with the pen the caller has selected; mode 1 sets both.
    // The brush or pen stays selected in dc afterwards.
    if (mode == 0) {
        if (mbSelected)
            dc.SetBrush(wxBrush(wxColour(wxT("YELLOW")), wxBRUSHSTYLE_SOLID));
        else
            dc.SetBrush(*wxGREY_BRUSH);
    } else if (mode == 1) {
        if (highlight) {
            dc.SetPen(*wxGREY_PEN);
            dc.SetBrush(*wxGREY_BRUSH);
        } else {
            dc.SetPen(*wxLIGHT_GREY_PEN);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
        }
    }

    switch (mType) {
    case INTERP_LINEAR: {
        // A diamond around (x, 8), reaching 4 pixels to each side. The other glyphs also use fixed
        // rows, so the strip's height does not scale them.
        wxPoint points[4] = {wxPoint(x - 4, 8), wxPoint(x, 4), wxPoint(x + 4, 8), wxPoint(x, 12)};
        dc.DrawPolygon(4, points, 0, 0, wxODDEVEN_RULE);
        break;
    }
    case INTERP_HERMITE_AUTO:
        dc.DrawRoundedRectangle(x - 3, 5, 6, 6, 2);
        break;
    case INTERP_HERMITE_SEMIAUTO:
        dc.DrawEllipse(x - 4, 4, 8, 8);
        break;
    case INTERP_HERMITE:
        // The smaller ellipse inside the larger one tells HERMITE from SEMIAUTO.
        dc.DrawEllipse(x - 4, 4, 8, 8);
        dc.DrawEllipse(x - 2, 6, 4, 4);
        break;
    case INTERP_STEP:
        dc.DrawRectangle(x - 4, 5, 8, 8);
        break;
    default:
        break;
    }
}
