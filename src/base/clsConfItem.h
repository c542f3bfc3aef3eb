// Persistent settings: one key, its value text and (for the typed kinds) the
// value itself.
//
// Every setting is one line of text: the key, directly followed by the value
// text, then a line feed. The key carries its own separator ("GUI_ZOOM=",
// "dimension "). A line belongs to an item when the item's key occurs anywhere
// in it; the first occurrence counts and the value text is the rest of the
// line, with every backslash-n pair turned into a line feed. A text value
// is written so that it reads back as it was: a line feed as backslash-n,
// and a run of backslashes before an "n" or a line feed doubled (other
// backslashes stand for themselves, as in files of earlier versions).
//
// Numbers are always written and read with "." as the decimal separator,
// whatever locale the process runs under.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include <wx/string.h>

class ConfItem_cls {
public:
    ConfItem_cls();
    virtual ~ConfItem_cls() = default;
    ConfItem_cls(const ConfItem_cls&) = default;
    ConfItem_cls& operator=(const ConfItem_cls&) = default;

    // Sets the key; a non-empty text becomes the new value, an empty text
    // leaves the value as it is (re-binding the key only).
    virtual void SetItem(const wxString& key, const wxString& text) = 0;
    // Takes the value from the line when the key occurs in it.
    virtual bool ReadStrLine(const std::wstring& line) = 0;
    // Key, value text, line feed.
    virtual wxString Serialize() = 0;
    // The value text alone.
    virtual wxString GetItemStr() = 0;

    // Takes the rest of the line after the key into mStrValue only.
    bool ReadStrLineBase(const std::wstring& line);
    // The key opens the line (after the blanks and tabs a hand edit may
    // have left before it). A reader whose line holds a name (a path) gives
    // such a line to this item alone: other keys in it are part of the name.
    bool KeyOpensLine(const std::wstring& line) const;

    // The value text of text[from..]: a run of 2k backslashes before an
    // "n" is k backslashes and the "n", a run of 2k + 1 is k backslashes
    // and a line feed; other backslashes are kept.
    static std::wstring UnescapeValue(const std::wstring& text, size_t from = 0);
    // The text form of a text value, which UnescapeValue turns back into
    // it: line feeds (and "\r\n" or "\r" line breaks) as backslash-n,
    // runs of backslashes before an "n" or a line break doubled; other
    // control characters are left out.
    static wxString EscapeValue(const wxString& value);
    // A character no line of text can hold: a control character other than
    // tab and line feed.
    static bool IsUnwritable(wchar_t c);

    // The count a count line states ("CameraNum=2", "itemnum 5"): a value
    // text of one whole decimal number 0..2^31-1 (blanks around it and a
    // "+" allowed). Any other text (a fraction, a minus, hex, letters after
    // the digits, a number past the range, nothing) gives -1: a count that
    // does not read, which a block reader takes from the items that follow.
    static long long ParseCount(const std::wstring& text);
    // The count of a line holding this item's key, as ParseCount; false
    // when the key is not in the line.
    bool FindCount(const std::wstring& line, long long& count) const;
    // Backslashes become "/", and every space gets a backslash in front.
    void ReplaceSeparator();

    // The range a read value must keep (the range its control offers). A
    // number read outside it is clamped (a negative text to the lower end,
    // also where the value is unsigned); one that is not a number keeps the
    // value held. Without a range every number is taken as read.
    void SetReadRange(double lo, double hi)
    {
        mbReadRange = true;
        mbReadRefuse = false;
        mReadMin = lo;
        mReadMax = hi;
    }
    // The values a read may take, first..last, where no nearer value stands
    // in for one past them (a choice from a list, a value no control
    // offers): the line is refused and the value held stays; it is
    // reported as a clamped one is.
    void SetReadAccepted(double first, double last)
    {
        SetReadRange(first, last);
        mbReadRefuse = true;
    }
    template <class T>
    T InReadRange(T read, T held, bool negativeText) const
    {
        // No number ("nan"; "inf" or one past the type where no range
        // has an end to stand in): the value held stays, and the refused
        // line names it.
        double v = static_cast<double>(read);
        if (v != v || (!mbReadRange && !std::isfinite(v))) {
            mbOutOfRange = true;
            return held;
        }
        if (!mbReadRange)
            return read;
        // A negative text read as positive, or a positive one wrapped round
        // to negative, is past every end.
        const bool wrapped = (negativeText && v > 0.0) || (!negativeText && v < 0.0 && std::is_integral<T>::value);
        if (mbReadRefuse && (wrapped || v < mReadMin || v > mReadMax)) {
            mbOutOfRange = true;
            return held;
        }
        if (negativeText && v > 0.0)
            v = mReadMin; // an unsigned or wrapped reading of a negative text
        else if (!negativeText && v < 0.0 && std::is_integral<T>::value)
            v = mReadMax; // a positive text beyond the type wrapped round
        const double kept = v < mReadMin ? mReadMin : (v > mReadMax ? mReadMax : v);
        if (kept != static_cast<double>(read))
            mbOutOfRange = true;
        return static_cast<T>(kept);
    }

    wxString mStrKey;
    wxString mStrValue;

protected:
    bool mbReadRange = false;
    bool mbReadRefuse = false;
    double mReadMin = 0.0;
    double mReadMax = 0.0;
    // Set when InReadRange changed a value; a line reader reports the line.
    mutable bool mbOutOfRange = false;

    // Finds the key in the line; on success stores the value text (rest of
    // the line, backslash-n pairs turned into line feeds) in valueText.
    bool FindValueText(const std::wstring& line, std::wstring& valueText) const;
};

// Second base of the array kinds: the number of elements in use.
class ConfArray_cls {
public:
    // Field count of a value text: one plus the number of spaces at index 1
    // or later.
    static uint32_t CountDimension(const wxString& text);

    uint32_t mDimension = 3;
};

class ConfItemSTR_cls : public ConfItem_cls {
public:
    ConfItemSTR_cls() = default;
    ConfItemSTR_cls(const wxString& key, const wxString& text);

    void SetItem(const wxString& key, const wxString& text) override;
    bool ReadStrLine(const std::wstring& line) override;
    wxString Serialize() override;
    wxString GetItemStr() override;
};

class ConfItemINT_cls : public ConfItem_cls {
public:
    ConfItemINT_cls() = default;
    ConfItemINT_cls(const wxString& key, const wxString& text);

    void SetItem(const wxString& key, const wxString& text) override;
    bool ReadStrLine(const std::wstring& line) override;
    wxString Serialize() override;
    wxString GetItemStr() override;

    int32_t mValue = 0;

private:
    void Parse(const std::wstring& text);
};

class ConfItemUINT_cls : public ConfItem_cls {
public:
    ConfItemUINT_cls() = default;
    ConfItemUINT_cls(const wxString& key, const wxString& text);

    void SetItem(const wxString& key, const wxString& text) override;
    bool ReadStrLine(const std::wstring& line) override;
    wxString Serialize() override;
    wxString GetItemStr() override;

    uint32_t mValue = 0;

private:
    void Parse(const std::wstring& text);
};

class ConfItemFLOAT_cls : public ConfItem_cls {
public:
    ConfItemFLOAT_cls() = default;
    ConfItemFLOAT_cls(const wxString& key, const wxString& text);

    void SetItem(const wxString& key, const wxString& text) override;
    bool ReadStrLine(const std::wstring& line) override;
    wxString Serialize() override;
    wxString GetItemStr() override;

    float mValue = 0.0f;

private:
    void Parse(const std::wstring& text);
};

class ConfItemDOUBLE_cls : public ConfItem_cls {
public:
    ConfItemDOUBLE_cls() = default;
    ConfItemDOUBLE_cls(const wxString& key, const wxString& text);

    void SetItem(const wxString& key, const wxString& text) override;
    bool ReadStrLine(const std::wstring& line) override;
    wxString Serialize() override;
    wxString GetItemStr() override;

    double mValue = 0.0;

private:
    void Parse(const std::wstring& text);
};

class ConfItemBOOL_cls : public ConfItem_cls {
public:
    ConfItemBOOL_cls() = default;
    ConfItemBOOL_cls(const wxString& key, const wxString& text);

    void SetItem(const wxString& key, const wxString& text) override;
    bool ReadStrLine(const std::wstring& line) override;
    wxString Serialize() override;
    wxString GetItemStr() override;

    bool mValue = false;

private:
    void Parse(const std::wstring& text);
};

class ConfItemINTARRAY_cls : public ConfItem_cls, public ConfArray_cls {
public:
    ConfItemINTARRAY_cls() = default;
    ConfItemINTARRAY_cls(const wxString& key, const wxString& text);

    void SetItem(const wxString& key, const wxString& text) override;
    bool ReadStrLine(const std::wstring& line) override;
    wxString Serialize() override;
    wxString GetItemStr() override;

    int32_t mAValue[3] = {0, 0, 0};
};

class ConfItemUINTARRAY_cls : public ConfItem_cls, public ConfArray_cls {
public:
    ConfItemUINTARRAY_cls() = default;
    ConfItemUINTARRAY_cls(const wxString& key, const wxString& text);

    void SetItem(const wxString& key, const wxString& text) override;
    bool ReadStrLine(const std::wstring& line) override;
    wxString Serialize() override;
    wxString GetItemStr() override;

    uint32_t mAValue[3] = {0, 0, 0};
};

class ConfItemFLOATARRAY_cls : public ConfItem_cls, public ConfArray_cls {
public:
    ConfItemFLOATARRAY_cls() = default;
    ConfItemFLOATARRAY_cls(const wxString& key, const wxString& text);

    void SetItem(const wxString& key, const wxString& text) override;
    bool ReadStrLine(const std::wstring& line) override;
    wxString Serialize() override;
    wxString GetItemStr() override;

    float mAValue[3] = {0.0f, 0.0f, 0.0f};
};

class ConfItemBOOLARRAY_cls : public ConfItem_cls, public ConfArray_cls {
public:
    ConfItemBOOLARRAY_cls() = default;
    ConfItemBOOLARRAY_cls(const wxString& key, const wxString& text);

    void SetItem(const wxString& key, const wxString& text) override;
    bool ReadStrLine(const std::wstring& line) override;
    wxString Serialize() override;
    wxString GetItemStr() override;

    bool mAValue[3] = {false, false, false};
};
