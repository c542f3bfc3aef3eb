// The text forms of numbers, vectors, colours, rotations and indentation in
// every POV-Ray scene the program writes. All functions are static, touch
// only their arguments, and print in the C locale, so worker threads may call
// them concurrently. Writers of POV-Ray text derive from this class or call
// it by name.
#pragma once

#include <wx/string.h>

class wxFile;

class PovSerialize_cls {
public:
    // Axis names by axis number 0..2: "x", "y", "z" and "X", "Y", "Z".
    static const wxString mAstrAxis[3];
    static const wxString mAstrAxisUC[3];

    // n is the number of decimals ("%.nf").
    static wxString PovOutf(float v, int n);
    static wxString PovOutf(wxString prefix, float v, int n);
    static wxString GetCutoffString(float v, int n);
    // prefix + "<x,y,z>", each "%.nf".
    static wxString PovOut3d(wxString prefix, const double* v, int n);
    static wxString PovOut3f(wxString prefix, const float* v, int n);
    static wxString PovOut4f(wxString prefix, const float* v, int n);
    // prefix + "<%g,%g,%g>" / "<%g,%g,%g,%g>".
    static wxString PovOut3(wxString prefix, float a, float b, float c);
    static wxString PovOut4(wxString prefix, float a, float b, float c, float d);
    // Appends prefix and the PovOut3f vector to *out.
    static void PushBackPovOut3f(wxString* out, wxString prefix, const float* v, int n);

    // Cuts trailing zeros after a "." (and then a trailing "."); text without
    // "." is returned unchanged.
    static wxString GetShortString(wxString number);
    // v as "%f", then cut.
    static wxString GetShortString(float v);
    // As PovOut3d / PovOut3f, each component cut by GetShortString.
    static wxString PovOut3dS(wxString prefix, const double* v, int n);
    static wxString PovOut3fS(wxString prefix, const float* v, int n);

    // One "rotate<..>" line (prefix + "rotate" + vector + "\n") for each
    // non-zero angle, in the order a[3] (z), a[2] (y), a[1] (x), a[0] (z).
    static wxString PovOutRotation(wxString prefix, const double* a);
    // A colour from red, green, blue and opacity: with filterAlpha
    // "<r,g,b,1-a*FilterAlpha>", else "<r,g,b,1-a>" when a != 1, else
    // "<r,g,b>"; with keyword preceded by "rgbt " or "rgb ".
    static wxString PovOut4fRGBTfromRGBA(const float* rgba, int n, bool keyword, bool filterAlpha);
    // "rgbft <r,g,b,f,t>".
    static wxString PovOut5rgbft(const float* v, int n);
    // n tabs for n = 1..7, else empty.
    static wxString GetTab(int n);

    // The type word an image map gives the file: from its extension, png
    // when that names no known type.
    static wxString GetPovImageType(const wxString& file);
    // Whether the renderer can read the file as an image map names it: its
    // header is of that type word's kind and gives a size a reader takes
    // (FilenameWX_cls::CheckImageFile). On failure, why.
    static bool CheckPovImage(const wxString& file, wxString* why);
    // Appends a uv-mapped image-map pigment for the file, its type word
    // from GetPovImageType. An empty file name appends nothing. The name is
    // escaped as a file-name literal; a name that no literal can carry is
    // refused (nothing is appended). Returns whether the pigment was
    // appended.
    static bool GetStrPovPigmentImageMap(wxString& out, wxString file, float opacity, float gamma);
    // Appends indent + "texture {" ... indent + "}\n" with the body of a
    // material colour set (rows ambient, diffuse, specular).
    static void GetStrPovTextureColor(wxString& out, wxString indent, bool fast,
                                      const float colours[][4], float value, wxString extra1,
                                      wxString extra2, bool flag1, bool flag2);

    // POV-Ray reads a quoted text in two ways, and a path must be escaped
    // for the one it stands in.
    // A string expression (#declare, concat, str): "\\" and "\"" are escapes,
    // so both characters get a backslash; false when the text holds a
    // control character.
    static bool EscapePovString(const wxString& text, wxString* escaped);
    // A file-name literal (density_file, image_map, #include): only "\""
    // is an escape and every other backslash is kept as it stands, so only
    // the quote gets a backslash. False when the name holds a control or
    // non-ASCII character (the renderer opens only the ASCII part of a
    // name), or a backslash before a quote or at its end, which no literal
    // can carry, or when it is longer than the renderer reads a string.
    static bool EscapePovFileName(const wxString& path, wxString* escaped);
    // The longest string the renderer reads from a scene.
    static constexpr size_t kMaxPovStringLength = 255;
    // True when the name holds printable ASCII only: the renderer opens no
    // other file name, although the scene text may hold it.
    static bool IsPlainPovName(const wxString& path);
    // Appends the text to a scene file as UTF-8; false when it could not be
    // written whole.
    static bool WriteUtf8(wxFile& file, const wxString& text);
    // The message that names a path refused by the two above.
    static wxString GetPovPathRefusal(const wxString& path);
};
