/*
 * Formats and parses number text in the C locale, whatever locale the calling thread runs under. A
 * single locale object, built on first use, serves both directions: the parsers hand it to the C
 * library's "_l" functions, while formatting switches the thread to it around vsnprintf. The
 * printf-style entries all go through FormatV, and the Read functions add their own rules on top
 * of Wcstod, storing a value only on success.
 */
#include "base/clsCLocale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "base/clsFatal.h"

locale_t CLocale_cls::Get()
{
    // Initialisation of a local static runs once even when several threads arrive together, so
    // they all share one object. It is not freed here, as a thread may still have it in use.
    static locale_t sLocale = [] {
        locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (loc == static_cast<locale_t>(0))
            FatalError("cannot create the C locale");
        return loc;
    }();
    return sLocale;
}

// uselocale returns the thread's former locale, which the destructor puts back; nested scopes must
// therefore end in reverse order, on the same thread.
ScopedCLocale_cls::ScopedCLocale_cls() : mPrevious(uselocale(CLocale_cls::Get())) {}

ScopedCLocale_cls::~ScopedCLocale_cls() { uselocale(mPrevious); }

std::string CLocale_cls::FormatV(const char* format, va_list args)
{
    ScopedCLocale_cls cLocale;
    char small[256];
    va_list copy;
    // vsnprintf uses up the list it is given, so the measuring pass takes a copy and args stays
    // fresh for the second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return std::string();
    // n leaves out the terminating NUL: 255 characters still fit here, 256 need the larger buffer.
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<size_t>(n));
}

std::string CLocale_cls::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = FormatV(format, args);
    va_end(args);
    return s;
}

wxString CLocale_cls::FormatWX(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = FormatV(format, args);
    va_end(args);
    // The bytes are taken as UTF-8, so text passed for a "%s" must be UTF-8 too.
    return wxString::FromUTF8(s.c_str());
}

std::string CLocale_cls::FormatExact(double value)
{
    std::string text;
    // 0.1 is done at 9 digits, 1.0/3 needs 16, and 17 are enough for every finite double. Infinity
    // and NaN leave in the first round, since a NaN never equals itself.
    for (int digits = 9; digits <= 17; ++digits) {
        text = Format("%.*g", digits, value);
        if (!std::isfinite(value) || Strtod(text.c_str()) == value)
            break;
    }
    return text;
}

double CLocale_cls::Strtod(const char* text, char** end)
{
    return strtod_l(text, end, Get());
}

float CLocale_cls::Strtof(const char* text, char** end)
{
    return static_cast<float>(strtod_l(text, end, Get()));
}

double CLocale_cls::Wcstod(const wchar_t* text, wchar_t** end)
{
    return wcstod_l(text, end, Get());
}

long long CLocale_cls::Strtoll(const char* text, char** end, int base)
{
    return strtoll_l(text, end, base, Get());
}

long long CLocale_cls::Wcstoll(const wchar_t* text, wchar_t** end, int base)
{
    return wcstoll_l(text, end, base, Get());
}

bool CLocale_cls::ReadWholeFinite(const wchar_t* text, double& value)
{
    const wchar_t* begin = text;
    while (*begin == L' ' || *begin == L'\t')
        ++begin;
    // The C library also reads hexadecimal numbers, "inf" and "nan", which
    // the program never writes: a text holding them is no value of ours.
    for (const wchar_t* c = begin; *c != L'\0'; ++c) {
        // An exponent still passes, as in "1e5".
        if (*c == L'x' || *c == L'X' || *c == L'n' || *c == L'N' || *c == L'i' || *c == L'I')
            return false;
    }
    wchar_t* end = nullptr;
    const double v = Wcstod(begin, &end);
    // Blank text leaves end at begin; "1e999" overflows to infinity.
    if (end == begin || !std::isfinite(v))
        return false;
    while (*end == L' ' || *end == L'\t')
        ++end;
    if (*end != L'\0')
        return false;
    value = v;
    return true;
}

bool CLocale_cls::ReadWholeFinite(const std::wstring& text, double& value)
{
    // c_str() would end at the first NUL, and "1", NUL, "2" would pass as 1.
    return text.find(L'\0') == std::wstring::npos && ReadWholeFinite(text.c_str(), value);
}

bool CLocale_cls::ReadTypedNumber(const wxString& text, double& value)
{
    std::wstring number = text.ToStdWstring();
    // Either mark is the decimal point; after the number's first one the
    // reading stops at the next, as at any other character.
    std::replace(number.begin(), number.end(), L',', L'.');
    // "1,234.5" has become "1.234.5" by now and reads as 1.234.
    const double v = Wcstod(number.c_str());
    if (!std::isfinite(v))
        return false;
    value = v;
    return true;
}
