/*
 * Turns numbers, vectors, colours, rotations, image maps and material textures into POV-Ray scene
 * text. Fixed and Vector produce the fixed-decimal forms, and the public variants over them differ
 * in component count, prefix and shortening. Quoted text goes through one of two escapers; the
 * image-map pigment uses the file-name one and leaves its output untouched when the name is
 * refused. Both that pigment and CheckPovImage take the type word from GetPovImageType, so the
 * check judges the file by the word the scene will carry. No state is kept between calls.
 */
#include "base/clsPovSerialize.h"

#include <wx/file.h>
#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "base/clsFilename.h"
#include "base/clsPovMaterialColor.h"

const wxString PovSerialize_cls::mAstrAxis[3] = {"x", "y", "z"};
const wxString PovSerialize_cls::mAstrAxisUC[3] = {"X", "Y", "Z"};

namespace {
// The "*" in the format takes its precision from n, which must therefore be an int and come before
// v. Fixed(2.0, 3) gives "2.000".
wxString Fixed(double v, int n)
{
    return CLocale_cls::FormatWX("%.*f", n, v);
}

wxString Vector(wxString prefix, const double* v, int count, int n, bool shortForm)
{
    prefix += "<";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            prefix += ",";
        // Each number is cut before it is joined, because in the finished text the closing ">"
        // would stop the cut. With n = 3, the values 1.5 and 2 give "<1.5,2>" in the short form
        // and "<1.500,2.000>" otherwise.
        wxString number = Fixed(v[i], n);
        prefix += shortForm ? PovSerialize_cls::GetShortString(number) : number;
    }
    prefix += ">";
    return prefix;
}

wxString FloatVector(wxString prefix, const float* v, int count, int n, bool shortForm)
{
    // count must not exceed 5, the size of this buffer; PovOut5rgbft uses all of it.
    double d[5];
    for (int i = 0; i < count; ++i)
        d[i] = v[i];
    return Vector(prefix, d, count, n, shortForm);
}
} // namespace

wxString PovSerialize_cls::PovOutf(float v, int n)
{
    return Fixed(v, n);
}

wxString PovSerialize_cls::PovOutf(wxString prefix, float v, int n)
{
    return prefix + Fixed(v, n);
}

wxString PovSerialize_cls::GetCutoffString(float v, int n)
{
    return Fixed(v, n);
}

wxString PovSerialize_cls::PovOut3d(wxString prefix, const double* v, int n)
{
    return Vector(prefix, v, 3, n, false);
}

wxString PovSerialize_cls::PovOut3f(wxString prefix, const float* v, int n)
{
    return FloatVector(prefix, v, 3, n, false);
}

wxString PovSerialize_cls::PovOut4f(wxString prefix, const float* v, int n)
{
    return FloatVector(prefix, v, 4, n, false);
}

wxString PovSerialize_cls::PovOut3(wxString prefix, float a, float b, float c)
{
    // "%g" keeps at most six significant digits and may switch to an exponent: 0.5 stays "0.5",
    // while 1234567 becomes "1.23457e+06".
    return prefix + CLocale_cls::FormatWX("<%g,%g,%g>", static_cast<double>(a),
                                          static_cast<double>(b), static_cast<double>(c));
}

wxString PovSerialize_cls::PovOut4(wxString prefix, float a, float b, float c, float d)
{
    return prefix + CLocale_cls::FormatWX("<%g,%g,%g,%g>", static_cast<double>(a),
                                          static_cast<double>(b), static_cast<double>(c),
                                          static_cast<double>(d));
}

void PovSerialize_cls::PushBackPovOut3f(wxString* out, wxString prefix, const float* v, int n)
{
    *out += PovOut3f(prefix, v, n);
}

wxString PovSerialize_cls::GetShortString(wxString number)
{
    // Without this test a whole number would lose digits that count: "100" would become "1".
    if (number.Find('.') == wxNOT_FOUND)
        return number;
    while (!number.empty() && number.Last() == '0')
        number.RemoveLast();
    // "2.000" arrives here as "2." and ends as "2"; "2.500" is already "2.5" and keeps its point.
    if (!number.empty() && number.Last() == '.')
        number.RemoveLast();
    return number;
}

wxString PovSerialize_cls::GetShortString(float v)
{
    // "%f" prints six decimals, so 0.25 gives "0.25" and 0.0000001 gives "0".
    return GetShortString(CLocale_cls::FormatWX("%f", static_cast<double>(v)));
}

wxString PovSerialize_cls::PovOut3dS(wxString prefix, const double* v, int n)
{
    return Vector(prefix, v, 3, n, true);
}

wxString PovSerialize_cls::PovOut3fS(wxString prefix, const float* v, int n)
{
    return FloatVector(prefix, v, 3, n, true);
}

// Reads four angles from a. POV-Ray applies transformations in the order they are written, so the
// row order of the table decides the final orientation. {30, 0, 45, 0} gives "rotate<0,45,0>" and
// then "rotate<0,0,30>"; four zeros give an empty string.
wxString PovSerialize_cls::PovOutRotation(wxString prefix, const double* a)
{
    // Angle index and the place (0 x, 1 y, 2 z) it takes in the vector.
    static const int order[4][2] = {{3, 2}, {2, 1}, {1, 0}, {0, 2}};
    wxString result;
    for (const auto& step : order) {
        double angle = a[step[0]];
        if (angle == 0.0)
            continue;
        float v[3] = {0, 0, 0};
        v[step[1]] = static_cast<float>(angle);
        result += prefix + "rotate" + PovOut3(wxString(), v[0], v[1], v[2]) + "\n";
    }
    return result;
}

wxString PovSerialize_cls::PovOut4fRGBTfromRGBA(const float* rgba, int n, bool keyword,
                                               bool filterAlpha)
{
    // The transmit is left as an expression for the renderer, so the scene must declare
    // FilterAlpha before this colour. Opacity 0.5 with n = 2 gives "1-0.50*FilterAlpha"; a fully
    // opaque colour takes this form too.
    if (filterAlpha) {
        wxString s = keyword ? "rgbt " : "";
        s += "<" + Fixed(rgba[0], n) + "," + Fixed(rgba[1], n) + "," + Fixed(rgba[2], n) + ",1-" +
             Fixed(rgba[3], n) + "*FilterAlpha>";
        return s;
    }
    // The comparison is exact: opacity 0.9999 with n = 3 still gets four components, with a
    // transmit of "0.000".
    if (rgba[3] != 1.0f) {
        float v[4] = {rgba[0], rgba[1], rgba[2], 1.0f - rgba[3]};
        return PovOut4f(keyword ? "rgbt " : "", v, n);
    }
    return PovOut3f(keyword ? "rgb " : "", rgba, n);
}

wxString PovSerialize_cls::PovOut5rgbft(const float* v, int n)
{
    return FloatVector("rgbft ", v, 5, n, false);
}

wxString PovSerialize_cls::GetTab(int n)
{
    // The range test also keeps a negative n away from the cast to size_t.
    if (n < 1 || n > 7)
        return wxString();
    return wxString('\t', static_cast<size_t>(n));
}

bool PovSerialize_cls::EscapePovString(const wxString& text, wxString* escaped)
{
    // Built aside, so that *escaped keeps its old value when the text is refused.
    wxString out;
    out.reserve(text.length() + 8);
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        wxUniChar c = *it;
        unsigned long code = c.GetValue();
        // Tabs and line feeds are refused as well; characters from 0xa0 up pass unchanged.
        if (code < 0x20 || (code >= 0x7f && code <= 0x9f))
            return false;
        // The text a\b"c comes out as a\\b\"c.
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    *escaped = out;
    return true;
}

bool PovSerialize_cls::IsPlainPovName(const wxString& path)
{
    for (wxString::const_iterator it = path.begin(); it != path.end(); ++it) {
        const unsigned long code = (*it).GetValue();
        if (code < 0x20 || code >= 0x7f)
            return false;
    }
    return true;
}

bool PovSerialize_cls::EscapePovFileName(const wxString& path, wxString* escaped)
{
    // The renderer keeps only the ASCII part of a name it opens.
    if (!IsPlainPovName(path))
        return false;
    wxString out;
    out.reserve(path.length() + 8);
    // Holds the last character of the path itself, not the backslash added to out, so two quotes
    // in a row are accepted and each gets its own backslash.
    wxUniChar previous = 0;
    for (wxString::const_iterator it = path.begin(); it != path.end(); ++it) {
        const wxUniChar c = *it;
        const unsigned long code = c.GetValue();
        if (code < 0x20 || (code >= 0x7f && code <= 0x9f))
            return false;
        if (c == '"') {
            // The renderer would read the pair as an escaped quote and the
            // backslash would be lost.
            if (previous == '\\')
                return false;
            out += '\\';
        }
        out += c;
        previous = c;
    }
    // A trailing backslash would escape the closing quote.
    if (previous == '\\')
        return false;
    // The renderer refuses longer strings ("String too long").
    if (out.length() > kMaxPovStringLength)
        return false;
    *escaped = out;
    return true;
}

bool PovSerialize_cls::WriteUtf8(wxFile& file, const wxString& text)
{
    // Nothing to write counts as success, and the file is not touched.
    if (text.empty())
        return true;
    // The buffer must live until Write returns. Its length is in bytes, which exceeds
    // text.length() once a character lies outside ASCII.
    const wxScopedCharBuffer bytes = text.utf8_str();
    return file.Write(bytes.data(), bytes.length()) == bytes.length();
}

// Does not test whether the path is acceptable: any path that is not too long gets the second
// message, so call this only after a refusal.
wxString PovSerialize_cls::GetPovPathRefusal(const wxString& path)
{
    // A quote takes a backslash in the scene.
    const size_t written = path.length() + static_cast<size_t>(path.Freq('"'));
    // The length is taken as escaped, to match the limit in EscapePovFileName: 250 characters with
    // six quotes count as 256. A long name outside plain ASCII gets the other message, since
    // shortening alone would not make it usable.
    if (IsPlainPovName(path) && written > kMaxPovStringLength)
        return wxString::Format(_("The file \"%s\" cannot be named in a POV-Ray scene: its name is %u characters "
                                  "long, and POV-Ray reads names of at most %u characters. Move the file to a "
                                  "shorter path or rename its folder."),
                                path, static_cast<unsigned>(written),
                                static_cast<unsigned>(kMaxPovStringLength));
    return wxString::Format(_("The file \"%s\" cannot be named in a POV-Ray scene: its name holds a control "
                              "character, a character outside plain ASCII, a double quote where the renderer "
                              "reads the name quoted, or a backslash before a quote or at its end. Rename the "
                              "file or its folder."),
                            path);
}

wxString PovSerialize_cls::GetPovImageType(const wxString& file)
{
    // The renderer stops at an image whose type word is not its format. It
    // reads Windows bitmaps too, which the program's own image-type table
    // leaves out (a snapshot named .bmp is written as PNG).
    const SplitPathWX_cls split(file);
    // Only these two spellings are caught here; a mixed one such as ".Bmp" goes on to the
    // image-type table.
    const wxString ext = split.GetPathWXStr(8);
    if (ext == ".bmp" || ext == ".BMP")
        return "bmp";
    const wxString type = split.GetImageTypeStr();
    return type == "unknown_format" ? wxString("png") : type;
}

bool PovSerialize_cls::CheckPovImage(const wxString& file, wxString* why)
{
    return FilenameWX_cls::CheckImageFile(file, FilenameWX_cls::GetBitmapTypeOfPovWord(GetPovImageType(file)), why);
}

bool PovSerialize_cls::GetStrPovPigmentImageMap(wxString& out, wxString file, float opacity,
                                                float gamma)
{
    if (file.empty())
        return false;
    wxString name;
    if (!EscapePovFileName(file, &name))
        return false;
    const wxString type = GetPovImageType(file);
    wxString s = "uv_mapping image_map { " + type + " \"" + name + "\"" + " gamma " + Fixed(gamma, 2) +
                 " interpolate 2";
    // Transmit is the complement of opacity: 0.25 adds " transmit all 0.750", and a fully opaque
    // map adds nothing.
    if (opacity != 1.0f)
        s += " transmit all " + Fixed(1.0f - opacity, 3);
    s += "}";
    out += s;
    return true;
}

// value is the roughness and flag1 the filter switch for both bodies. flag2 suppresses the diffuse
// part in the fast body and is passed as an unused argument to the layered one.
void PovSerialize_cls::GetStrPovTextureColor(wxString& out, wxString indent, bool fast,
                                             const float colours[][4], float value,
                                             wxString extra1, wxString extra2, bool flag1,
                                             bool flag2)
{
    out += indent + "texture {" + "\n";
    if (fast) {
        out += PovMaterialColor_cls::GetStrPovTextureFastColor(indent, colours, value, extra1,
                                                               flag1, flag2);
        // The fast body has no parameter for this text, so it goes in just before the closing
        // brace. No line feed is added, so extra2 must bring its own; the layered body receives it
        // as afterFinish.
        if (!extra2.empty())
            out += indent + extra2;
    } else {
        out += PovMaterialColor_cls::GetStrPovTextureGLColor(indent, colours, value, extra1,
                                                             extra2, flag1, flag2);
    }
    out += indent + "}\n";
}
