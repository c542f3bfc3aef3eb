// One key of an animated parameter: a time on the normalised scene time
// axis, N values, N first derivatives, N second per-value numbers, the
// interpolation type of the interval that starts at the key, and a selection
// flag for the time line.
#pragma once

#include <cstdint>
#include <string>

#include <wx/string.h>

#include "base/clsCLocale.h"

class wxDC;

class KeyFrame_cls {
public:
    // Interpolation types (value of mType).
    enum {
        INTERP_LINEAR = 0,
        INTERP_HERMITE_AUTO = 1,
        INTERP_HERMITE_SEMIAUTO = 2,
        INTERP_HERMITE = 3,
        INTERP_STEP = 4,
        INTERP_COUNT = 5
    };

    // Empty key: dimension 0, HERMITE (AUTO), no arrays.
    KeyFrame_cls();
    // Key of dimension n, HERMITE (AUTO), not selected, arrays zeroed.
    explicit KeyFrame_cls(unsigned int n);
    KeyFrame_cls(const KeyFrame_cls& other);
    KeyFrame_cls(KeyFrame_cls&& other) noexcept;
    KeyFrame_cls& operator=(const KeyFrame_cls& other);
    KeyFrame_cls& operator=(KeyFrame_cls&& other) noexcept;
    ~KeyFrame_cls();

    // Assignment that takes over the source's dimension.
    void FullCopy(const KeyFrame_cls& other);
    // Assignment into the existing arrays; throws "dimension discrepancy"
    // when the dimensions differ.
    void CopyWithoutConstruct(const KeyFrame_cls& other);

    bool operator>(const KeyFrame_cls& other) const { return mTime > other.mTime; }
    unsigned int GetDimension() const { return mDimension; }

    // Sets time, type, selection and the N values; a null d1 or d2 stores
    // zeros in that array.
    void Set(double time, unsigned int type, const double* value, const double* d1,
             const double* d2, bool selected);
    void SetValue(const double* value);

    // Hit test with open bounds: time - tolerance < t < time + tolerance.
    // A hit selects the key unless testOnly; a miss changes nothing.
    bool Select(double t, double tolerance, bool testOnly);
    // Same hit test; a hit inverts the selection flag.
    bool Toggle(double t, double tolerance);

    // The key line: time, N, type, N values, N D1, N D2, line feed.
    wxString Serialize() const;
    // Reads a key line into this key. A line that states another dimension
    // than the key's own, or whose time, dimension or type cannot be read,
    // is refused as a whole (false, nothing changed). Numbers missing at the
    // end of the line, or from the first unreadable or non-finite one on,
    // leave their fields unchanged.
    bool ReadStrLine(const std::wstring& line, bool* typeHeld = nullptr);
    // Whether the line has the shape of a key line (time, dimension and
    // type as numbers), whatever its dimension.
    static bool IsKeyLine(const std::wstring& line);

    // The largest size of a number a key may hold where the curve takes it
    // as read (values, the tangents of keys whose tangents are not computed,
    // the scale of a HERMITE (SEMIAUTO) key). The scene writers square,
    // subtract and multiply these numbers, and the views draw them in single
    // precision: a number near the largest double became "inf" in the scene
    // text. No place, size, colour or angle of a scene comes near it.
    static constexpr double kNumberLimit = CLocale_cls::kLargestKeptNumber;
    // Whether a number the curve takes as read lies beyond kNumberLimit.
    bool HoldsHugeNumber() const;
    // Sets each such number to 0, the value of a key that read none;
    // returns how many there were.
    int DropHugeNumbers();

    // Fills the translated names of the interpolation types.
    static void InitializeStaticMembers();

    // Paints the key's glyph on a time-line strip at pixel column x.
    // mode 0: the key itself, mode 1: ghost of a dragged key.
    void DrawKey(wxDC& dc, int x, int mode, bool highlight) const;

    static wxString msAstrInterp[INTERP_COUNT];

    uint32_t mDimension = 0;
    bool mbSelected = false;
    uint32_t mType = INTERP_HERMITE_AUTO;
    double mTime = 0.0;
    // All three point into one owned block of 3N doubles (null when N is 0).
    double* mpValue = nullptr;
    double* mpD1 = nullptr;
    double* mpD2 = nullptr;

private:
    void Allocate(unsigned int n);
    void Release();
};
