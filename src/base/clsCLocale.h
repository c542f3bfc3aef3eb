// Number text that is independent of the user's locale.
//
// Projects, the configuration file, meshes and POV-Ray scenes always use "."
// as the decimal separator. These helpers format and parse in the C locale
// without touching the process-wide locale, so they are safe to call from
// worker threads while the GUI thread runs under the user's locale.
#pragma once

#include <cstdarg>
#include <clocale>
#include <locale.h>
#include <string>

#include <wx/string.h>

class CLocale_cls {
public:
    // The C locale object, created once.
    static locale_t Get();

    // printf-style formatting in the C locale; the result grows as needed.
    static std::string Format(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 1, 2)))
#endif
        ;
    static std::string FormatV(const char* format, va_list args);
    static wxString FormatWX(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 1, 2)))
#endif
        ;

    // The shortest "%.Ng" text (N of 9 to 17) that reads back as exactly
    // the same double, so a value saved and read again keeps every digit.
    static std::string FormatExact(double value);

    // strtod / strtol family in the C locale (same rules as the C library).
    static double Strtod(const char* text, char** end = nullptr);
    static double Wcstod(const wchar_t* text, wchar_t** end = nullptr);
    static long long Strtoll(const char* text, char** end = nullptr, int base = 10);
    static long long Wcstoll(const wchar_t* text, wchar_t** end = nullptr, int base = 10);
    static float Strtof(const char* text, char** end = nullptr);
    // Reads one decimal number as the program writes them, the whole of
    // text but for blanks after it: no hexadecimal, infinity or NaN, none
    // past a double. False (value untouched) otherwise.
    static bool ReadWholeFinite(const wchar_t* text, double& value);
    // The same for a field of a line: a NUL byte inside it ends no number
    // (the text after it would be dropped without a word), so such a field
    // is none.
    static bool ReadWholeFinite(const std::wstring& text, double& value);
    // Reads the number a user typed at the start of a field's text, with
    // "." or "," as the decimal point whatever the locale (a decimal-comma
    // locale shows "0,5", and "0.25" typed there is the same number).
    // Leading blanks are skipped, what follows the number is ignored, and a
    // text without a number reads as 0. False (value untouched) when the
    // number is not finite: "nan", "inf", or one past a double.
    static bool ReadTypedNumber(const wxString& text, double& value);

    // The largest size of a number a project keeps: its reader refuses a
    // key value past it, and a number field takes none, so that what a
    // field takes a save writes and an open reads back. No place, size,
    // colour or angle of a scene comes near it.
    static constexpr double kLargestKeptNumber = 1e15;
};

// Switches the calling thread (only) to the C locale for its lifetime.
class ScopedCLocale_cls {
public:
    ScopedCLocale_cls();
    ~ScopedCLocale_cls();
    ScopedCLocale_cls(const ScopedCLocale_cls&) = delete;
    ScopedCLocale_cls& operator=(const ScopedCLocale_cls&) = delete;

private:
    locale_t mPrevious;
};
