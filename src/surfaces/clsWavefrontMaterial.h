// The materials of an imported Wavefront mesh: what its MTL library says of
// each material (colours, dissolve, an image for the diffuse colour), how a
// material is set for GL drawing, and the POV-Ray textures that the mesh's
// mesh2 declaration names. A mesh without a library has one default
// material of mid grey.
//
// A colour table is three RGBA rows: ambient, diffuse, specular.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <wx/hashmap.h>
#include <wx/string.h>

#include "base/clsAsciiReader.h"

class GLTexture_cls;

// The lines of a material library that were left out: where the first of
// them start and why, and how many there were (a file of nothing but bad
// lines keeps no more than the box lists).
struct WavefrontLinesRefused_cls {
    static constexpr size_t kListed = 20;
    struct Line {
        const char* mpAt;
        wxString mStrWhy;
    };
    std::vector<Line> mVLines;
    size_t mCount = 0;
    void Add(const char* at, const wxString& why)
    {
        if (mVLines.size() < kListed)
            mVLines.push_back({at, why});
        ++mCount;
    }
};

class WavefrontMaterialItem_cls : public AsciiReader_cls {
public:
    // The default material: no name, all colours (0.5, 0.5, 0.5, 0.5), no
    // image.
    WavefrontMaterialItem_cls();
    // A named material read from the library text: the cursor stands after
    // its "newmtl" line and is left at the start of the next "newmtl"
    // line, or at end. folder ends in "/". A statement the reader cannot
    // take is left out and added to refused, the material keeping what it
    // had; a map that is left out adds a notice.
    WavefrontMaterialItem_cls(const wxString& name, const wxString& folder, const char** cursor, const char* end,
                              WavefrontLinesRefused_cls* refused, std::vector<wxString>* notices);
    ~WavefrontMaterialItem_cls();
    WavefrontMaterialItem_cls(WavefrontMaterialItem_cls&&) noexcept;
    WavefrontMaterialItem_cls& operator=(WavefrontMaterialItem_cls&&) noexcept;

    // Loads (once per path) and binds the material's image, or the white
    // image of the program when it has none; with setColours also sets
    // the GL material colours.
    void GLSetMaterial(bool setColours);
    // Copies the 12 floats of source into the table, or without a source
    // the material's own colour table.
    void GetClrInfo(float (*table)[4], const float* source) const;
    // The alpha each of two stacked layers needs to cover a together.
    static void GetAlphaForMultiLayer2(float& a);
    // The image layer of the diffuse colour and the one of the ambient and
    // specular colours, each a texture with the pigment identifier and a
    // colour filter over it.
    static void GetStrPovTextureDiffuse(wxString& out, const wxString& pigment, const float (*table)[4],
                                        const wxString& finish, const wxString& normal);
    static void GetStrPovTextureAmbientSpecular(wxString& out, const wxString& pigment, const float (*table)[4],
                                                const wxString& finish, const wxString& normal);

    wxString mStrName;
    float mAfDiffuse[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float mAfAmbient[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float mAfSpecular[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float mDissolve = 1.0f;
    float mAfTransmissionFilter[2] = {0.0f, 0.0f};
    int mIllumination = 0;
    float mOpticalDensity = 1.0f;
    // The image file of map_Kd or map_Ka as found on disk; empty when none.
    wxString mStrTexturePath;
    std::unique_ptr<GLTexture_cls> mpCTexture;
};

class WavefrontMaterialCtrl_cls : public AsciiReader_cls {
public:
    WavefrontMaterialCtrl_cls();
    ~WavefrontMaterialCtrl_cls();

    // Appends the materials of folder + "/" + name. A library that cannot
    // be opened adds nothing and one notice. Read line by line: a line that
    // does not read is left out, the rest of the library is read, and one
    // notice lists the lines left out (line number, text, reason).
    void ReadMtllib(const wxString& folder, const wxString& name);
    void Clear();
    void MakeMaterialIfEmpty();
    // The position of the first material of that name; 0 when none.
    int GetIndexFromTag(const wxString& tag) const;
    // Sets material i; a position that does not exist sets material 0 (the
    // default one when the list is empty).
    void GLSetMaterial(int index, bool setColours);

    // Declares base + "_Tex" + i for every material i, with the given
    // colour table (12 floats) for all, or each material's own colours
    // when table is null.
    void GetStrPovTextureDeclare(wxString& out, const wxString& base, const float* table, const wxString& finish,
                                 const wxString& normal);
    static void GetStrPovTextureDeclareNoMap(wxString& out, const wxString& name, const float (*table)[4],
                                             const wxString& finish, const wxString& normal);
    // The texture statement of a mesh2: one texture for a single material,
    // a texture list for two or more (each writes nothing otherwise).
    void GetStrPovTextureSingle(wxString& out, const wxString& base) const;
    void GetStrPovTextureList(wxString& out, const wxString& base) const;

    size_t GetCount() const { return mVItems.size(); }

    std::vector<WavefrontMaterialItem_cls> mVItems;
    // The folder of the last library read, ending in "/".
    wxString mStrFolder;
    // What a read left out (a library or an image not found); the owner
    // shows them once.
    std::vector<wxString> mVStrNotices;

private:
    // Libraries already read for this mesh: a file naming one library
    // again and again adds its materials once.
    std::unordered_set<wxString, wxStringHash, wxStringEqual> mSetLibraries;
    // The first position of each name.
    std::unordered_map<wxString, int, wxStringHash, wxStringEqual> mMapIndex;
};

// Helpers the mesh and material readers share.
namespace WavefrontText {
// Longest name (of a material, a library or an image) a file may hold.
constexpr size_t kMaxNameBytes = 4096;
// The text from p up to the line end, without a trailing CR and trailing
// blanks or tabs; false when it is over kMaxNameBytes or not UTF-8.
bool TakeName(const char* p, const char* lineEnd, wxString* name, const char** why);
// Reads a finite number at p (leading blanks and tabs skipped) and moves p
// past it; false when there is none or it is not finite.
bool ReadNumber(const char*& p, const char* lineEnd, float* value);
// Where the line of p ends: its line feed, or end.
const char* LineEnd(const char* p, const char* end);
// The line number (from 1) of position p in the text.
int LineOf(const char* text, const char* p);
// The message of a refused file.
wxString Refusal(const wxString& path, int line, const wxString& why);
} // namespace WavefrontText
