// One block of text of a "Text" scene primitive: its lines, where it sits in
// the primitive's frame, how it is scaled, and the size of its texture.
//
// The primitive's text holds the blocks one after another: a line that ends
// in a bar and an offset (and optionally a second bar and a scale) closes a
// block, lines without one join the next that has one:
//     Title
//     Hello | 0 0.5 0 | 2 2 1
// is one block of two lines at (0, 0.5, 0) scaled by (2, 2, 1). The
// character before each bar belongs to the bar (write a blank there); text
// after the last closed block forms a block at the origin.
#pragma once

#include <vector>

#include <wx/string.h>

class TextItem {
public:
    // Blocks beyond this count are not made: a project may hold any text.
    static constexpr size_t kMaxItems = 1000;

    explicit TextItem(const wxString& text);

    // Appends the blocks of the text to items (at most kMaxItems in all).
    static void ReadString(const wxString& text, std::vector<TextItem>& items);
    // Reads up to three numbers separated by blanks or commas into v; a
    // number not read, or one that is not finite as a float, keeps its
    // value. Returns how many numbers were read.
    static int ReadVector(const wxString& text, float* v);

    // Lines of the block.
    int GetLineCount() const;
    // Line k without its trailing blanks; empty past the last.
    wxString GetLine(int k) const;
    // A line as a POV-Ray string body: tabs become blanks, other control
    // characters are dropped, quote and backslash escaped; characters
    // outside ASCII stay (scenes are UTF-8 with "charset utf8").
    static wxString GetPovStringBody(const wxString& line);

    wxString mstrText;
    float mOffset[3] = {0.0f, 0.0f, 0.0f};
    float mScale[3] = {1.0f, 1.0f, 1.0f};
    int mTexWidth = 0;
    int mTexHeight = 0;
    float mDescentRatio = 0.0f;
};
