/*
 * Reads Wavefront material libraries, sets their materials in GL for the preview and writes them
 * as POV-Ray texture declarations. ReadMtllib walks the text line by line and hands its cursor to
 * a WavefrontMaterialItem_cls constructor at each "newmtl"; the constructor consumes the
 * statements and returns the cursor at the next one. Lines that do not read and images that cannot
 * be used end up as notices while reading goes on. A material's position in mVItems is its
 * identity throughout: name lookup, GL calls, the "_Tex" names and the texture list all use that
 * index.
 */
#include "surfaces/clsWavefrontMaterial.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <GL/gl.h>

#include <wx/filefn.h>
#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "base/clsPovSerialize.h"
#include "base/clsReadRefusals.h"
#include "preview/clsGLTexture.h"
#include "base/clsPovMaterialColor.h"

// ---------------------------------------------------------------------------
// shared scanning helpers

namespace WavefrontText {

// Takes the rest of the line as one name, so blanks inside it are kept while blanks and a carriage
// return around it are cut. An empty name counts as success and is left to the caller to judge. On
// failure the name stays untouched and why holds the reason.
bool TakeName(const char* p, const char* lineEnd, wxString* name, const char** why)
{
    while (p < lineEnd && (*p == ' ' || *p == '\t'))
        ++p;
    const char* e = lineEnd;
    while (e > p && (e[-1] == '\r' || e[-1] == ' ' || e[-1] == '\t'))
        --e;
    const size_t n = static_cast<size_t>(e - p);
    if (n > kMaxNameBytes) {
        *why = "name over 4096 bytes";
        return false;
    }
    const wxString text = wxString::FromUTF8(p, n);
    // FromUTF8 returns an empty string for invalid bytes, so an empty result from a non-empty
    // input means bad encoding.
    if (n > 0 && text.empty()) {
        *why = "name is not UTF-8";
        return false;
    }
    *name = text;
    return true;
}

// Reads one finite number and moves the cursor behind it. On failure the cursor may already have
// moved past blanks or part of a token, so a caller that wants to carry on from the old place
// passes a copy.
bool ReadNumber(const char*& p, const char* lineEnd, float* value)
{
    while (p < lineEnd && (*p == ' ' || *p == '\t'))
        ++p;
    const char* first = p;
    // from_chars takes no "+" sign; a file may write one.
    if (first < lineEnd && *first == '+')
        ++first;
    float v = 0.0f;
    const auto result = std::from_chars(first, lineEnd, v);
    // from_chars also accepts "inf" and "nan", which the finite test turns away.
    if (result.ec != std::errc() || !std::isfinite(v))
        return false;
    p = result.ptr;
    // A number runs up to a blank or the line end ("1.5x" is no number).
    if (p < lineEnd && *p != ' ' && *p != '\t' && *p != '\r')
        return false;
    *value = v;
    return true;
}

const char* LineEnd(const char* p, const char* end)
{
    // Lines are short: a plain loop beats memchr's set-up per call.
    while (p < end && *p != '\n')
        ++p;
    // The result points at the line feed, or at end for a last line without one. A carriage return
    // stays part of the line, and the scanners treat it as the end of a word.
    return p;
}

int LineOf(const char* text, const char* p)
{
    // Lines count from 1, and each call scans from the start of the text, so the cost grows with
    // the position.
    int line = 1;
    for (const char* q = text; q < p; ++q)
        if (*q == '\n')
            ++line;
    return line;
}

wxString Refusal(const wxString& path, int line, const wxString& why)
{
    return wxString::Format(_("The file \"%s\" cannot be read (line %d: %s)."), path, line, why);
}

} // namespace WavefrontText

namespace {

using WavefrontText::LineEnd;
using WavefrontText::ReadNumber;

// The keyword at the start of a line (after blanks and tabs).
const char* Keyword(const char* p, const char* lineEnd, std::string* word)
{
    while (p < lineEnd && (*p == ' ' || *p == '\t'))
        ++p;
    const char* w = p;
    while (p < lineEnd && *p != ' ' && *p != '\t' && *p != '\r')
        ++p;
    // A blank line gives an empty word, which matches no statement.
    word->assign(w, static_cast<size_t>(p - w));
    return p;
}

// Skips the options of a map statement ("-s 1 1 1", "-clamp on", ...) and
// returns where the file name starts.
const char* SkipMapOptions(const char* p, const char* lineEnd)
{
    // Each round skips one option with its arguments. For "-s 1 1 1 -clamp on wood.png" the first
    // round passes the three numbers, the second passes "on", and the third returns at "wood.png".
    for (;;) {
        while (p < lineEnd && (*p == ' ' || *p == '\t'))
            ++p;
        if (p >= lineEnd || *p != '-')
            return p;
        std::string option;
        p = Keyword(p, lineEnd, &option);
        // Options followed by up to three numbers; the others by one word
        // (two for -mm).
        const bool vector = option == "-o" || option == "-s" || option == "-t";
        const int words = option == "-mm" ? 2 : 1;
        if (vector) {
            float v = 0.0f;
            for (int i = 0; i < 3; ++i) {
                // Numbers are tried on a copy, since an option may have fewer than three. In "-s 2
                // wood.png" the second attempt fails, and p still stands before the file name.
                const char* q = p;
                if (!ReadNumber(q, lineEnd, &v))
                    break;
                p = q;
            }
        } else {
            std::string skipped;
            for (int i = 0; i < words; ++i)
                p = Keyword(p, lineEnd, &skipped);
        }
    }
}

// Accepts one number or three: "0.5" gives (0.5, 0.5, 0.5), while "0.5 0.2" is refused. The target
// is written only after everything was read, so a refused line keeps the earlier colour. The
// fourth entry, alpha, is not touched here.
bool ReadColour(const char*& p, const char* lineEnd, float* rgba)
{
    float v[3];
    if (!ReadNumber(p, lineEnd, &v[0]))
        return false;
    // "Kd r" alone is a grey.
    const char* q = p;
    if (!ReadNumber(q, lineEnd, &v[1])) {
        v[1] = v[2] = v[0];
    } else {
        if (!ReadNumber(q, lineEnd, &v[2]))
            return false;
        p = q;
    }
    rgba[0] = v[0];
    rgba[1] = v[1];
    rgba[2] = v[2];
    return true;
}

// Bound for materials without an image, so that GLSetMaterial binds a texture in either case.
const wxString kWhiteImage = wxT("Resource/White.png");

} // namespace

// ---------------------------------------------------------------------------
// one material

WavefrontMaterialItem_cls::WavefrontMaterialItem_cls() = default;
WavefrontMaterialItem_cls::~WavefrontMaterialItem_cls() = default;
// ReadMtllib moves each finished item into mVItems, and the texture object an item owns goes along
// with it.
WavefrontMaterialItem_cls::WavefrontMaterialItem_cls(WavefrontMaterialItem_cls&&) noexcept = default;
WavefrontMaterialItem_cls& WavefrontMaterialItem_cls::operator=(WavefrontMaterialItem_cls&&) noexcept = default;

// Parses the statements of one material, starting on the line after its "newmtl". The loop ends at
// the next "newmtl" or at the end of the text, and the cursor is left there for the caller. With
// an empty name nothing is read and the cursor stays where it was.
WavefrontMaterialItem_cls::WavefrontMaterialItem_cls(const wxString& name, const wxString& folder,
                                                     const char** cursor, const char* end,
                                                     WavefrontLinesRefused_cls* refused,
                                                     std::vector<wxString>* notices)
    : mStrName(name)
{
    if (name.empty())
        return;
    // Both flags are kept until the whole material is read, because "d" and "Tr" may come in any
    // order. "Tr 0.3" alone gives an opacity of 0.7; with "d 0.9" anywhere in the material it is
    // 0.9.
    bool hasD = false, hasTr = false;
    float tr = 0.0f;
    const char* p = *cursor;
    while (p < end) {
        const char* lineEnd = LineEnd(p, end);
        std::string word;
        const char* q = Keyword(p, lineEnd, &word);
        // The break comes before p moves on, so the caller finds this "newmtl" line again and
        // starts the next material from it.
        if (word == "newmtl")
            break;
        // A statement that does not read changes nothing of the material.
        const wxString statement = wxString::FromUTF8(word.c_str());
        wxString why;
        if (word == "Kd" || word == "Ka" || word == "Ks") {
            float* colour = word == "Kd" ? mAfDiffuse : word == "Ka" ? mAfAmbient : mAfSpecular;
            if (!ReadColour(q, lineEnd, colour))
                why = wxString::Format(_("a \"%s\" line without its numbers"), statement);
        } else if (word == "d" || word == "Tr" || word == "Ni") {
            float v = 0.0f;
            if (!ReadNumber(q, lineEnd, &v)) {
                why = wxString::Format(_("a \"%s\" line without its number"), statement);
            } else if (word == "d") {
                mDissolve = v;
                hasD = true;
            } else if (word == "Tr") {
                tr = v;
                hasTr = true;
            } else {
                mOpticalDensity = v;
            }
        } else if (word == "Tf") {
            float v[2];
            if (!ReadNumber(q, lineEnd, &v[0])) {
                why = _("a \"Tf\" line without its numbers");
            } else {
                if (!ReadNumber(q, lineEnd, &v[1]))
                    v[1] = v[0];
                mAfTransmissionFilter[0] = v[0];
                mAfTransmissionFilter[1] = v[1];
            }
        } else if (word == "illum") {
            float v = 0.0f;
            if (!ReadNumber(q, lineEnd, &v))
                why = _("an \"illum\" line without its number");
            else if (!(v >= 0.0f && v <= 100.0f))
                why = _("an illumination model outside 0 to 100");
            else
                mIllumination = static_cast<int>(v);
        } else if (word == "map_Kd" || word == "map_Ka") {
            // Both map statements fill the same path, so the last one with a usable image wins.
            // One that fails leaves an earlier path in place.
            const char* f = SkipMapOptions(q, lineEnd);
            wxString file;
            const char* reason = "";
            if (!WavefrontText::TakeName(f, lineEnd, &file, &reason)) {
                why = wxString::FromUTF8(reason);
            } else if (file.empty()) {
                why = wxString::Format(_("a \"%s\" line without its file name"), statement);
            } else if (!PovSerialize_cls::IsPlainPovName(file)) {
                // The line itself reads correctly here, so the problem goes to the notices and not
                // to the refused lines.
                notices->push_back(wxString::Format(
                    _("The image \"%s\" of material \"%s\" is left out: POV-Ray opens only plain ASCII file names."),
                    file, mStrName));
            } else {
                wxString found;
                // The "textures" folder is tried first, then the library's own folder, then the
                // name as an absolute path. The folder has to end in a slash, because the names
                // are simply appended; ReadMtllib adds it.
                if (wxFileExists(folder + "textures/" + file))
                    found = folder + "textures/" + file;
                else if (wxFileExists(folder + file))
                    found = folder + file;
                else if (wxIsAbsolutePath(file) && wxFileExists(file))
                    found = file;
                // The scene names the image as its extension says; one the
                // renderer could not read would stop every render of the
                // mesh.
                wxString unreadable;
                if (found.empty() && wxIsAbsolutePath(file))
                    notices->push_back(wxString::Format(_("The image \"%s\" of material \"%s\" is not found."),
                                                        file, mStrName));
                else if (found.empty())
                    notices->push_back(wxString::Format(_("The image \"%s\" of material \"%s\" is not found "
                                                          "beside the library \"%s\" nor in its \"textures\" "
                                                          "folder."),
                                                        file, mStrName, folder));
                else if (!PovSerialize_cls::CheckPovImage(found, &unreadable))
                    notices->push_back(wxString::Format(_("The image \"%s\" of material \"%s\" is left out: %s"),
                                                        found, mStrName, unreadable));
                else
                    mStrTexturePath = found;
            }
        }
        // p still points at the start of the line, which ReadMtllib needs later to count its
        // number and quote its text. Unknown keywords and remarks give no reason and are passed
        // over silently.
        if (!why.empty())
            refused->Add(p, why);
        // Steps over the line feed, or stops at end when the last line has none, so p never passes
        // the buffer.
        p = lineEnd < end ? lineEnd + 1 : end;
    }
    *cursor = p;
    // Tr is transparency; a d line, when present, says the opacity itself.
    if (!hasD && hasTr)
        mDissolve = 1.0f - tr;
    // The POV-Ray text takes square roots of 1 - alpha.
    mDissolve = std::fmin(1.0f, std::fmax(0.0f, mDissolve));
    // One opacity serves all three colours, because the GL calls and the colour table read it from
    // the fourth entry of each.
    mAfDiffuse[3] = mAfAmbient[3] = mAfSpecular[3] = mDissolve;
}

void WavefrontMaterialItem_cls::GLSetMaterial(bool setColours)
{
    // The texture object is made on first use, so reading a library does not create one.
    if (!mpCTexture)
        mpCTexture = std::make_unique<GLTexture_cls>();
    mpCTexture->LoadImage(mStrTexturePath.empty() ? kWhiteImage : mStrTexturePath, true);
    mpCTexture->BindTexture();
    // Without this flag only the texture is bound and the material colours set earlier in GL stay
    // in force.
    if (setColours) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, mAfAmbient);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, mAfDiffuse);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, mAfSpecular);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
    }
}

void WavefrontMaterialItem_cls::GetClrInfo(float (*table)[4], const float* source) const
{
    // A given source replaces the material's colours completely, alpha included. Its 12 floats are
    // three rows of four, for ambient, diffuse and specular: source[5] goes to table[1][1], the
    // diffuse green.
    if (source != nullptr) {
        for (int i = 0; i < 12; ++i)
            table[i / 4][i % 4] = source[i];
        return;
    }
    for (int c = 0; c < 4; ++c) {
        table[0][c] = mAfAmbient[c];
        table[1][c] = mAfDiffuse[c];
        table[2][c] = mAfSpecular[c];
    }
}

void WavefrontMaterialItem_cls::GetAlphaForMultiLayer2(float& a)
{
    // Gives the alpha that each of two stacked layers needs to cover as much as one layer of alpha
    // a. For 0.75 the result is 0.5, since two layers at 0.5 let 0.5 * 0.5 = 0.25 through. The
    // inner maximum keeps the root defined when a is above 1, which a caller's own colour table
    // can hold.
    a = 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - a));
}

// Writes the diffuse half of a material with an image. The emission is black, so this half adds no
// ambient light, and the 2.0f offsets the half weight it gets when GetStrPovTextureDeclare
// averages the two halves.
void WavefrontMaterialItem_cls::GetStrPovTextureDiffuse(wxString& out, const wxString& pigment,
                                                        const float (*table)[4], const wxString& finish,
                                                        const wxString& normal)
{
    const float black[3] = {0.0f, 0.0f, 0.0f};
    wxString f;
    PovMaterialColor_cls::GetStrPovFinishIndividual(f, "\t", black, 2.0f, 0.0f, 0.0f, finish);
    out += PovMaterialColor_cls::GetStrPovTextureBase("", pigment, f, normal);
    // Works on a copy because the alpha is changed for the two layers while the table is read
    // again for the other half.
    float filter[4] = {table[1][0], table[1][1], table[1][2], table[1][3]};
    GetAlphaForMultiLayer2(filter[3]);
    PovMaterialColor_cls::GetStrPovTextureColorFilter(out, "", filter);
}

// Writes the ambient and specular half. Both go into one texture whose filter colour is the
// specular one, so the emission is divided by that colour beforehand to cancel it.
void WavefrontMaterialItem_cls::GetStrPovTextureAmbientSpecular(wxString& out, const wxString& pigment,
                                                                const float (*table)[4], const wxString& finish,
                                                                const wxString& normal)
{
    float s[3], e[3];
    float a = table[2][3];
    GetAlphaForMultiLayer2(a);
    for (int i = 0; i < 3; ++i) {
        // The specular colour divides the emission: never 0.
        s[i] = std::fmax(2.0f * table[2][i], 0.02f);
        // Times the filter colour s / 2, this gives 2 * ambient * a whatever the specular colour
        // is. With ambient 0.2, specular 0.5 and a = 0.5, s is 1 and e is 0.4; times 0.5 that is
        // 0.2, and the averaging halves it to 0.1, which is ambient * a.
        e[i] = 2.0f * table[0][i] / (s[i] / 2.0f) * a;
    }
    wxString f;
    PovMaterialColor_cls::GetStrPovFinishIndividual(f, "\t", e, 0.0f, 2.0f * a, 0.024336f, finish);
    out += PovMaterialColor_cls::GetStrPovTextureBase("", pigment, f, normal);
    const float filter[4] = {s[0] / 2.0f, s[1] / 2.0f, s[2] / 2.0f, a};
    PovMaterialColor_cls::GetStrPovTextureColorFilter(out, "", filter);
}

// ---------------------------------------------------------------------------
// the list

WavefrontMaterialCtrl_cls::WavefrontMaterialCtrl_cls() = default;
WavefrontMaterialCtrl_cls::~WavefrontMaterialCtrl_cls() = default;

void WavefrontMaterialCtrl_cls::ReadMtllib(const wxString& folder, const wxString& name)
{
    // The slash is added here, and the item constructor relies on it when it joins folder and
    // image name.
    mStrFolder = folder + "/";
    const wxString path = mStrFolder + name;
    std::error_code code;
    const std::filesystem::path canonical =
        std::filesystem::weakly_canonical(std::filesystem::path(path.utf8_string()), code);
    const wxString key = code ? path : wxString::FromUTF8(canonical.string());
    // The key is entered before the file is opened, so a library named several times is read once,
    // and a missing one is reported once.
    if (!mSetLibraries.insert(key).second)
        return;
    char* text = GetMemoryBufferFromFile(path);
    if (text == nullptr) {
        mVStrNotices.push_back(
            wxString::Format(_("The material library \"%s\" cannot be opened; the mesh takes a default material."),
                             path));
        return;
    }
    const char* end = text + mFileLength;
    const char* p = text;
    WavefrontLinesRefused_cls refused;
    while (p < end) {
        const char* lineEnd = LineEnd(p, end);
        std::string word;
        const char* q = Keyword(p, lineEnd, &word);
        // For "newmtl" the item constructor moves this on past the whole material. For any other
        // line, such as one before the first material, it is just the following line.
        const char* next = lineEnd < end ? lineEnd + 1 : end;
        if (word == "newmtl") {
            wxString material;
            const char* reason = "";
            wxString why;
            if (!WavefrontText::TakeName(q, lineEnd, &material, &reason))
                why = wxString::FromUTF8(reason);
            else if (material.empty())
                why = _("a material without a name");
            if (why.empty()) {
                WavefrontMaterialItem_cls item(material, mStrFolder, &next, end, &refused, &mVStrNotices);
                // The index is the size before the item is added, and the name is read before the
                // item is moved away. A name that occurs twice keeps its first index, while the
                // second item still takes a place of its own in the list.
                mMapIndex.emplace(item.mStrName, static_cast<int>(mVItems.size()));
                mVItems.push_back(std::move(item));
            } else {
                // Its statements belong to no material: left out with it.
                refused.Add(p, why + _("; its statements are left out with it"));
                // Skips to the next "newmtl" without reading the statements, so they cannot end up
                // in the preceding material.
                while (next < end) {
                    const char* nextEnd = LineEnd(next, end);
                    std::string following;
                    Keyword(next, nextEnd, &following);
                    if (following == "newmtl")
                        break;
                    next = nextEnd < end ? nextEnd + 1 : end;
                }
            }
        }
        p = next;
    }
    if (refused.mCount > 0) {
        // The refusals come in file order: their lines are counted once.
        std::vector<wxString> entries;
        const char* counted = text;
        unsigned long long line = 1;
        for (const WavefrontLinesRefused_cls::Line& r : refused.mVLines) {
            line += static_cast<unsigned long long>(std::count(counted, r.mpAt, '\n'));
            counted = r.mpAt;
            const char* e = LineEnd(r.mpAt, end);
            while (e > r.mpAt && (e[-1] == '\r' || e[-1] == ' ' || e[-1] == '\t'))
                --e;
            // A line that is no UTF-8 is listed by its reason alone.
            const wxString shown = wxString::FromUTF8(r.mpAt, static_cast<size_t>(e - r.mpAt));
            entries.push_back(ReadRefusals_cls::Entry(line, (shown + " (" + r.mStrWhy + ")").ToStdWstring()));
        }
        mVStrNotices.push_back(ReadRefusals_cls::DescribeLeftOut(path, entries, refused.mCount));
    }
    // The refused lines hold pointers into this buffer, so it is freed only after their text has
    // been copied into the notices.
    delete[] text;
}

void WavefrontMaterialCtrl_cls::Clear()
{
    // Items and name index are emptied together, since the index holds positions in the list.
    // Emptying the set of libraries lets the same file be read again.
    mVItems.clear();
    mVStrNotices.clear();
    mSetLibraries.clear();
    mMapIndex.clear();
}

void WavefrontMaterialCtrl_cls::MakeMaterialIfEmpty()
{
    // The default material takes index 0 and gets no entry in the name index, so every lookup by
    // name still falls back to it.
    if (mVItems.empty())
        mVItems.emplace_back();
}

int WavefrontMaterialCtrl_cls::GetIndexFromTag(const wxString& tag) const
{
    const auto found = mMapIndex.find(tag);
    // An unknown name gives 0, the first material. That index is valid only once the list holds an
    // item, which MakeMaterialIfEmpty provides.
    return found != mMapIndex.end() ? found->second : 0;
}

void WavefrontMaterialCtrl_cls::GLSetMaterial(int index, bool setColours)
{
    // An empty list is filled first, so the fallback to index 0 below always finds an item.
    MakeMaterialIfEmpty();
    if (index < 0 || static_cast<size_t>(index) >= mVItems.size())
        index = 0;
    mVItems[static_cast<size_t>(index)].GLSetMaterial(setColours);
}

// Declares one texture per material, named base + "_Tex" + index, so base "M" gives M_Tex0, M_Tex1
// and so on. A non-null table gives its colours to all materials, while each keeps its own image.
void WavefrontMaterialCtrl_cls::GetStrPovTextureDeclare(wxString& out, const wxString& base, const float* table,
                                                        const wxString& finish, const wxString& normal)
{
    for (size_t i = 0; i < mVItems.size(); ++i) {
        const WavefrontMaterialItem_cls& item = mVItems[i];
        const wxString t = base + CLocale_cls::FormatWX("_Tex%d", static_cast<int>(i));
        float c[3][4];
        item.GetClrInfo(c, table);
        wxString pigment;
        float opacity = c[0][3];
        WavefrontMaterialItem_cls::GetAlphaForMultiLayer2(opacity);
        // A material without an image, or whose pigment text cannot be made, gets a plain colour
        // texture under the same name, so that the numbering has no gaps.
        if (item.mStrTexturePath.empty() ||
            !PovSerialize_cls::GetStrPovPigmentImageMap(pigment, item.mStrTexturePath, opacity, 1.0f)) {
            GetStrPovTextureDeclareNoMap(out, t, c, finish, normal);
            continue;
        }
        // POV-Ray needs a name declared before it is used, so the pigment comes first, then the
        // two halves that use it, then the texture that combines them.
        out += "#declare " + t + "_PIGMENT" + "=pigment{" + pigment + "}\n";
        out += "#declare " + t + "_DIFFUSE" + "=\n";
        WavefrontMaterialItem_cls::GetStrPovTextureDiffuse(out, t + "_PIGMENT", c, finish, normal);
        out += ";\n";
        out += "#declare " + t + "_AMBIENT_SPECULAR" + "=\n";
        WavefrontMaterialItem_cls::GetStrPovTextureAmbientSpecular(out, t + "_PIGMENT", c, finish, normal);
        out += ";\n";
        out += "#declare " + t + "=\n";
        out += "texture {\n";
        // The average pattern weighs both entries equally, so each half contributes 50 percent;
        // the factors of 2 in the two halves depend on there being exactly two entries.
        out += "\taverage\n";
        out += "\ttexture_map {\n";
        out += "\t\t[ " + t + "_DIFFUSE ]\n";
        out += "\t\t[ " + t + "_AMBIENT_SPECULAR ]\n";
        out += "\t}\n";
        out += "};\n";
    }
}

void WavefrontMaterialCtrl_cls::GetStrPovTextureDeclareNoMap(wxString& out, const wxString& name,
                                                             const float (*table)[4], const wxString& finish,
                                                             const wxString& normal)
{
    out += "#declare " + name + "=\n";
    // Passes the same 0.024336f as GetStrPovTextureAmbientSpecular, so both kinds of material use
    // one value.
    PovSerialize_cls::GetStrPovTextureColor(out, "", false, table, 0.024336f, finish, normal, false, false);
}

void WavefrontMaterialCtrl_cls::GetStrPovTextureSingle(wxString& out, const wxString& base) const
{
    // Writes only for exactly one material, and GetStrPovTextureList only for two or more. A
    // caller can call both in turn and gets at most one of the two forms.
    if (mVItems.size() != 1)
        return;
    out += "\ttexture { " + base + CLocale_cls::FormatWX("_Tex%d", 0) + "}\n";
}

void WavefrontMaterialCtrl_cls::GetStrPovTextureList(wxString& out, const wxString& base) const
{
    if (mVItems.size() < 2)
        return;
    out += "\ttexture_list {\n";
    // POV-Ray expects the number of textures before the entries. They follow in list order, so a
    // triangle's material number picks the texture with the same index.
    out += CLocale_cls::FormatWX("\t%lu,\n", static_cast<unsigned long>(mVItems.size()));
    for (size_t i = 0; i < mVItems.size(); ++i)
        out += "\ttexture { " + base + CLocale_cls::FormatWX("_Tex%d", static_cast<int>(i)) + "}\n";
    out += "\t}\n";
}
