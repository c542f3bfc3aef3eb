// The OBJ and mesh2 readers of the imported mesh: byte scanners over the
// whole file in memory. The vertex and normal sections of a mesh2 file are
// parsed by workers while this thread parses its faces.
#include "surfaces/clsPovObjectMesh.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <charconv>
#include <cmath>
#include <cstring>

#include <wx/filename.h>
#include <wx/intl.h>

#include "base/clsModalSeam.h"

namespace {

using WavefrontText::LineEnd;
using WavefrontText::LineOf;
using WavefrontText::Refusal;

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

inline bool IsSpace(char c) { return IsBlank(c) || c == '\n' || c == '\r'; }

// A POV-Ray comment at p ("//" to the line end, "/* */" to its close):
// where it ends, or p when none starts there. An unclosed "/*" runs to end.
const char* CommentEnd(const char* p, const char* end)
{
    if (end - p < 2 || p[0] != '/')
        return p;
    if (p[1] == '/') {
        const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
        return lf != nullptr ? static_cast<const char*>(lf) : end;
    }
    if (p[1] == '*') {
        for (const char* q = p + 2; q + 1 < end; ++q)
            if (q[0] == '*' && q[1] == '/')
                return q + 2;
        return end;
    }
    return p;
}

// Passes blanks, line ends, comments and, with commas, the commas between
// the entries of a number section.
const char* SkipSpace(const char* p, const char* end, bool commas)
{
    for (;;) {
        while (p < end && (IsSpace(*p) || (commas && *p == ',')))
            ++p;
        const char* after = CommentEnd(p, end);
        if (after == p)
            return p;
        p = after;
    }
}

// A read asks whether to go on once per this many bytes of text (some
// milliseconds of work), and a section worker once per this many vectors.
constexpr size_t kChunkBytes = 1u << 20;
constexpr size_t kChunkVectors = 1u << 16;

// A signed decimal integer of at most 18 digits at p; false when there is
// none.
bool ReadInteger(const char*& p, const char* end, long long* value)
{
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    const char* first = p;
    long long v = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        if (p - first >= 18)
            return false;
        v = v * 10 + (*p - '0');
        ++p;
    }
    if (p == first)
        return false;
    *value = negative ? -v : v;
    return true;
}

// An OBJ reference to one of count entries defined above: 1-based, or
// negative counting back from the last.
bool Resolve(long long raw, size_t count, unsigned int* index)
{
    long long i;
    if (raw > 0)
        i = raw - 1;
    else if (raw < 0)
        i = static_cast<long long>(count) + raw;
    else
        return false;
    if (i < 0 || static_cast<unsigned long long>(i) >= count)
        return false;
    *index = static_cast<unsigned int>(i);
    return true;
}

// The section of count vectors of n components ("<x,y,z>,") from start up
// to end, appended to out. On failure failAt and why tell where and what.
struct SectionJob {
    const char* start = nullptr;
    const char* end = nullptr;
    size_t count = 0;
    int components = 3;
    std::vector<float>* out = nullptr;
    const char* failAt = nullptr;
    const char* why = nullptr;
    // Set by the reading thread when the read is cancelled.
    const std::atomic<bool>* cancel = nullptr;
    bool stopped = false;
};

void ParseVectorSection(SectionJob& job)
{
    const char* p = job.start;
    const char* end = job.end;
    std::vector<float>& out = *job.out;
    for (size_t i = 0; i < job.count; ++i) {
        if (i % kChunkVectors == kChunkVectors - 1 &&
            ((job.cancel != nullptr && job.cancel->load()) || ModalSeam_cls::IsEndRequested())) {
            job.stopped = true;
            return;
        }
        p = SkipSpace(p, end, true);
        if (p >= end || *p != '<') {
            job.failAt = p;
            job.why = p >= end ? "the section is shorter than its count" : "a vector is expected";
            return;
        }
        ++p;
        for (int c = 0; c < job.components; ++c) {
            p = SkipSpace(p, end, false);
            float v = 0.0f;
            const char* first = p < end && *p == '+' ? p + 1 : p;
            const auto r = std::from_chars(first, end, v);
            if (r.ec != std::errc() || !std::isfinite(v)) {
                job.failAt = p;
                job.why = "a finite number is expected";
                return;
            }
            p = SkipSpace(r.ptr, end, false);
            const char want = c + 1 < job.components ? ',' : '>';
            if (p >= end || *p != want) {
                job.failAt = p;
                job.why = c + 1 < job.components ? "a \",\" is expected" : "a \">\" is expected";
                return;
            }
            ++p;
            out.push_back(v);
        }
    }
}

class SectionWorker_cls : public MultiThreadThread_cls {
public:
    explicit SectionWorker_cls(SectionJob* job) : mpJob(job) {}

protected:
    ExitCode Entry() override
    {
        ParseVectorSection(*mpJob);
        SignalReady();
        return nullptr;
    }

private:
    SectionJob* mpJob;
};

// Word scanner of mesh2 text: words are separated by blanks, tabs, line
// ends and the characters "=,{}"; comments are passed, except the offset
// lines that our own writers put at the head of a file
// ("//normal_start_at=", "//index_start_at="), whose first word is a word.
struct WordScanner {
    const char* p;
    const char* end;
    static bool IsSeparator(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '=' || c == ',' || c == '{' || c == '}';
    }
    static bool IsOffsetLine(const char* p, const char* end)
    {
        const auto starts = [p, end](std::string_view word) {
            return static_cast<size_t>(end - p) > word.size() && std::string_view(p, word.size()) == word &&
                   IsSeparator(p[word.size()]);
        };
        return starts("//normal_start_at") || starts("//index_start_at");
    }
    // The next word; empty at the end of the text.
    std::string_view Next()
    {
        for (;;) {
            while (p < end && IsSeparator(*p))
                ++p;
            const char* after = IsOffsetLine(p, end) ? p : CommentEnd(p, end);
            if (after == p)
                break;
            p = after;
        }
        const char* w = p;
        while (p < end && !IsSeparator(*p))
            ++p;
        return std::string_view(w, static_cast<size_t>(p - w));
    }
    bool Find(std::string_view word)
    {
        for (std::string_view w = Next(); !w.empty(); w = Next())
            if (w == word)
                return true;
        return false;
    }
};

bool IsIdentifier(std::string_view w)
{
    if (w.empty() || w.size() > WavefrontText::kMaxNameBytes)
        return false;
    for (size_t i = 0; i < w.size(); ++i) {
        const char c = w[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

// A count word: a non-negative integer of at most 10 digits.
bool ParseCount(std::string_view w, size_t* count)
{
    if (w.empty() || w.size() > 10)
        return false;
    unsigned long long v = 0;
    const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
    if (r.ec != std::errc() || r.ptr != w.data() + w.size() || v > 0x7fffffffull)
        return false;
    *count = static_cast<size_t>(v);
    return true;
}

// Where a section that starts at p ends: at its closing brace, which a
// comment does not hold.
const char* SectionEnd(const char* p, const char* end)
{
    while (p < end) {
        const void* found = std::memchr(p, '}', static_cast<size_t>(end - p));
        const char* brace = found != nullptr ? static_cast<const char*>(found) : end;
        const void* slash = std::memchr(p, '/', static_cast<size_t>(brace - p));
        if (slash == nullptr)
            return brace;
        const char* at = static_cast<const char*>(slash);
        const char* after = CommentEnd(at, end);
        p = after == at ? at + 1 : after;
    }
    return end;
}

// The header offset is used when it points at the word of its section.
const char* AtOffset(const char* text, const char* from, const char* end, long long offset, std::string_view word)
{
    if (offset < 0 || offset >= end - text || text + offset < from)
        return nullptr;
    WordScanner s{text + offset, end};
    return s.Next() == word ? text + offset : nullptr;
}

// About how many of each statement an OBJ text holds, so that the lists
// are sized before the read instead of growing by copies and being trimmed
// after it. Counted by the first two bytes of the lines of 16 samples spread
// over the text and scaled to its length, with a little to spare; a count
// off the mark only costs a copy.
struct ObjCounts {
    size_t v = 0, vn = 0, vt = 0, faces = 0, materials = 0;
};

ObjCounts EstimateObjStatements(const char* text, const char* end)
{
    constexpr size_t kSamples = 16, kSampleBytes = 16 * 1024;
    const size_t length = static_cast<size_t>(end - text);
    ObjCounts n;
    size_t scanned = 0;
    for (size_t k = 0; k < kSamples; ++k) {
        const char* p = text + length / kSamples * k;
        const char* stop = std::min(end, p + kSampleBytes);
        // From the first whole line of the sample.
        if (p != text) {
            while (p < stop && *p != '\n')
                ++p;
            ++p;
        }
        if (p >= stop)
            continue;
        scanned += static_cast<size_t>(stop - p);
        bool lineStart = true;
        for (; p + 1 < stop; ++p) {
            if (lineStart) {
                const char c0 = p[0], c1 = p[1];
                n.v += c0 == 'v' && IsBlank(c1) ? 1 : 0;
                n.vn += c0 == 'v' && c1 == 'n' ? 1 : 0;
                n.vt += c0 == 'v' && c1 == 't' ? 1 : 0;
                n.faces += c0 == 'f' ? 1 : 0;
                n.materials += c0 == 'u' ? 1 : 0;
            }
            lineStart = *p == '\n';
        }
    }
    if (scanned == 0)
        return n;
    // The samples' share of the text, plus a sixteenth and a few.
    const double scale = static_cast<double>(length) / static_cast<double>(scanned) * (17.0 / 16.0);
    // Never more than the text can hold: a statement takes at least
    // `bytes` bytes ("v 1 2 3", "vt 1 2", "f 1 2 3", "usemtl").
    auto scaled = [scale, length](size_t c, size_t bytes) {
        return c == 0 ? 0 : std::min(static_cast<size_t>(static_cast<double>(c) * scale) + 64, length / bytes);
    };
    return ObjCounts{scaled(n.v, 7), scaled(n.vn, 8), scaled(n.vt, 6), scaled(n.faces, 7), scaled(n.materials, 6)};
}

} // namespace

bool PovObjectMesh_cls::BeginRead(const wxString& path)
{
    if (path == mStrLoadedPath)
        return false;
    mStrRefusal.clear();
    mVStrPending.clear();
    mbReadCancelled = false;
    mbReadWhole = false;
    return true;
}

bool PovObjectMesh_cls::ContinueRead(double share)
{
    // The session's end does not wait for the rest of a large mesh.
    if (ModalSeam_cls::IsEndRequested())
        return false;
    return !mFnProgress || mFnProgress(std::min(1.0, std::max(0.0, share)));
}

bool PovObjectMesh_cls::Cancelled(const wxString& path)
{
    const bool ending = ModalSeam_cls::IsEndRequested();
    if (ending)
        std::fprintf(stderr, "Brantholm: the reading of \"%s\" was stopped: the session ends\n",
                     static_cast<const char*>(path.utf8_str()));
    Refuse(path, wxString::Format(ending ? _("The reading of the mesh file \"%s\" was stopped: the session "
                                             "ends. The primitive has no mesh.")
                                         : _("The reading of the mesh file \"%s\" was cancelled. The primitive "
                                             "has no mesh."),
                                  path));
    mbReadCancelled = true;
    return false;
}

bool PovObjectMesh_cls::Refuse(const wxString& path, const wxString& message)
{
    ClearMesh();
    mStrLoadedPath = path;
    mStrRefusal = message;
    mVStrPending.push_back(message);
    return false;
}

void PovObjectMesh_cls::BuildNormalsNotOnePerVertex(bool smoothWhenNone)
{
    std::vector<float>& normals = mCMesh.mVNormal;
    if (!mCMesh.mVNormalIndex.empty() || normals.size() == mCMesh.mVVertex.size())
        return;
    if (normals.empty() && !smoothWhenNone)
        return;
    normals.clear();
    ConstructNormalVectors();
}

bool PovObjectMesh_cls::FinishRead(const wxString& path)
{
    mCMaterial.MakeMaterialIfEmpty();
    CheckGeometry();
    mCMesh.MinimizeMemoryUse();
    wxString why;
    if (!mCMesh.Validate(&why))
        return Refuse(path, wxString::Format(_("The file \"%s\" cannot be read: %s"), path, why));
    for (const wxString& notice : mCMaterial.mVStrNotices)
        mVStrPending.push_back(notice);
    mCMaterial.mVStrNotices.clear();
    mbReadWhole = true;
    return true;
}

wxString PovObjectMesh_cls::TakeMessages()
{
    wxString text;
    for (const wxString& m : mVStrPending)
        text += (text.empty() ? wxString() : wxString("\n")) + m;
    mVStrPending.clear();
    return text;
}

void PovObjectMesh_cls::ReadMeshFromFile(const wxString& path)
{
    if (mbReading)
        return;
    struct Reading {
        bool& flag;
        explicit Reading(bool& f) : flag(f) { flag = true; }
        ~Reading() { flag = false; }
    } reading(mbReading);
    wxString ext;
    wxFileName::SplitPath(path, nullptr, nullptr, &ext);
    if (ext == "pov" || ext == "POV")
        ReadMesh2File(path);
    else if (ext == "obj" || ext == "OBJ")
        ReadObjFile(path);
}

// ---------------------------------------------------------------------------
// OBJ

bool PovObjectMesh_cls::ReadObjFile(const wxString& path)
{
    if (!BeginRead(path))
        return false;
    char* text = GetMemoryBufferFromFile(path);
    ClearMesh();
    mStrLoadedPath = path;
    if (text == nullptr) {
        mVStrPending.push_back(wxString::Format(_("The mesh file \"%s\" cannot be opened."), path));
        return false;
    }
    const size_t length = static_cast<size_t>(mFileLength);
    std::vector<int>& commands = mCMesh.mVCommand;
    // Lists sized from the text: none grows by copies while it is read.
    const ObjCounts counts = EstimateObjStatements(text, text + length);
    commands.reserve(counts.faces + 2 * counts.materials);
    mCMesh.mVVertex.reserve(3 * counts.v);
    mCMesh.mVNormal.reserve(3 * counts.vn);
    mCMesh.mVTexCoord.reserve(2 * counts.vt);
    mCMesh.mVVertexIndex.reserve(3 * counts.faces);

    const char* end = text + length;
    const char* p = text;
    const char* failAt = nullptr;
    wxString why;
    bool sawLibrary = false;
    // Whether the faces carry texture and normal numbers; set by the first.
    int faceForm = -1;
    size_t wholeFaces = 0, shortFaces = 0;
    const wxString folder = wxFileName(path).GetPath(wxPATH_GET_VOLUME);
    std::vector<float>& vertices = mCMesh.mVVertex;
    std::vector<float>& normals = mCMesh.mVNormal;
    std::vector<float>& uvs = mCMesh.mVTexCoord;

    auto readFloats = [&](const char*& q, const char* lineEnd, std::vector<float>& out, int need) {
        for (int i = 0; i < need; ++i) {
            float v = 0.0f;
            if (!WavefrontText::ReadNumber(q, lineEnd, &v))
                return false;
            out.push_back(v);
        }
        return true;
    };

    const char* nextCheck = text;
    bool cancelled = false;
    while (p < end && failAt == nullptr) {
        if (p >= nextCheck) {
            nextCheck = p + kChunkBytes;
            if (!ContinueRead(static_cast<double>(p - text) / static_cast<double>(length))) {
                cancelled = true;
                break;
            }
        }
        const char* lineEnd = LineEnd(p, end);
        const char* q = p;
        while (q < lineEnd && IsBlank(*q))
            ++q;
        const char c0 = q < lineEnd ? q[0] : '\0';
        const char c1 = q + 1 < lineEnd ? q[1] : '\0';
        const bool word1 = IsBlank(c1) || c1 == '\r' || c1 == '\0';
        if (c0 == 'v' && word1) {
            if (!readFloats(++q, lineEnd, vertices, 3)) {
                failAt = p;
                why = _("a \"v\" line needs three finite numbers");
            }
        } else if (c0 == 'v' && c1 == 'n' && (q + 2 >= lineEnd || IsBlank(q[2]))) {
            q += 2;
            if (!readFloats(q, lineEnd, normals, 3)) {
                failAt = p;
                why = _("a \"vn\" line needs three finite numbers");
            }
        } else if (c0 == 'v' && c1 == 't' && (q + 2 >= lineEnd || IsBlank(q[2]))) {
            q += 2;
            if (!readFloats(q, lineEnd, uvs, 2)) {
                failAt = p;
                why = _("a \"vt\" line needs two finite numbers");
            }
        } else if (c0 == 'f' && word1) {
            ++q;
            int corners = 0;
            const size_t nv = vertices.size() / 3, nt = uvs.size() / 2, nn = normals.size() / 3;
            for (;;) {
                while (q < lineEnd && (IsBlank(*q) || *q == '\r'))
                    ++q;
                if (q >= lineEnd)
                    break;
                long long raw = 0;
                unsigned int index = 0;
                const char* corner = q;
                if (!ReadInteger(q, lineEnd, &raw) || !Resolve(raw, nv, &index)) {
                    failAt = corner;
                    why = _("a corner names no vertex defined above it");
                    break;
                }
                mCMesh.mVVertexIndex.push_back(index);
                // The texture or normal number after a "/" into its list.
                auto take = [&](std::vector<unsigned int>& list, size_t count, const wxString& reason) {
                    if (!ReadInteger(q, lineEnd, &raw) || !Resolve(raw, count, &index)) {
                        failAt = corner;
                        why = reason;
                        return false;
                    }
                    list.push_back(index);
                    return true;
                };
                bool hasT = false, hasN = false;
                if (q < lineEnd && *q == '/') {
                    ++q;
                    if (q < lineEnd && *q != '/') {
                        if (!take(mCMesh.mVTexCoordIndex, nt, _("a corner names no texture coordinate defined above it")))
                            break;
                        hasT = true;
                    }
                    if (q < lineEnd && *q == '/') {
                        ++q;
                        if (!take(mCMesh.mVNormalIndex, nn, _("a corner names no normal defined above it")))
                            break;
                        hasN = true;
                    }
                }
                if (q < lineEnd && !IsBlank(*q) && *q != '\r') {
                    failAt = corner;
                    why = _("a corner is not written as v, v/t, v/t/n or v//n");
                    break;
                }
                const int form = (hasT ? 1 : 0) + (hasN ? 2 : 0);
                if (faceForm < 0) {
                    faceForm = form;
                    if (hasT)
                        mCMesh.mVTexCoordIndex.reserve(3 * counts.faces);
                    if (hasN)
                        mCMesh.mVNormalIndex.reserve(3 * counts.faces);
                }
                if (form != faceForm) {
                    failAt = corner;
                    why = _("the corners of the faces are not all written in one form");
                    break;
                }
                ++corners;
            }
            if (failAt == nullptr) {
                commands.push_back(corners);
                if (corners >= 3)
                    ++wholeFaces;
                else if (corners > 0)
                    ++shortFaces;
            }
        } else if (c0 == 'u' && lineEnd - q >= 6 && std::strncmp(q, "usemtl", 6) == 0) {
            wxString name;
            const char* reason = "";
            if (!WavefrontText::TakeName(q + 6, lineEnd, &name, &reason)) {
                failAt = p;
                why = reason;
            } else {
                commands.push_back(MeshBase_cls::CMD_MATERIAL);
                commands.push_back(mCMaterial.GetIndexFromTag(name));
            }
        } else if (c0 == 'm' && lineEnd - q >= 6 && std::strncmp(q, "mtllib", 6) == 0) {
            wxString name;
            const char* reason = "";
            if (!WavefrontText::TakeName(q + 6, lineEnd, &name, &reason)) {
                failAt = p;
                why = reason;
            } else {
                sawLibrary = true;
                if (!name.empty())
                    mCMaterial.ReadMtllib(folder, name);
            }
        }
        // Comments, groups, objects, smoothing groups and every other
        // statement are passed whole.
        p = lineEnd < end ? lineEnd + 1 : end;
    }
    (void)sawLibrary;
    if (cancelled) {
        delete[] text;
        return Cancelled(path);
    }
    if (failAt != nullptr) {
        const wxString message = Refusal(path, LineOf(text, failAt), why);
        delete[] text;
        return Refuse(path, message);
    }
    delete[] text;
    // Lists that no corner refers to cannot be drawn per vertex: normals are
    // built anew, texture coordinates are dropped.
    BuildNormalsNotOnePerVertex(true);
    if (mCMesh.mVTexCoordIndex.empty() && uvs.size() / 2 != vertices.size() / 3)
        uvs.clear();
    if (!FinishRead(path))
        return false;
    // Faces of one or two corners draw nothing, in the views or in the
    // scene: told with the file's other notices, once for the file.
    if (shortFaces > 0)
        mVStrPending.push_back(
            wholeFaces == 0
                ? wxString::Format(_("The mesh file \"%s\" holds only faces of one or two corners, which draw "
                                     "nothing: the primitive shows nothing."),
                                   path)
                : wxString::Format(_("The mesh file \"%s\" has %zu faces of one or two corners, which draw "
                                     "nothing; its other faces are shown."),
                                   path, shortFaces));
    return true;
}

// ---------------------------------------------------------------------------
// mesh2

bool PovObjectMesh_cls::ReadMesh2File(const wxString& path)
{
    if (!BeginRead(path))
        return false;
    char* text = GetMemoryBufferFromFile(path);
    ClearMesh();
    if (text == nullptr) {
        // Tried again at the next call: the file may appear.
        mStrLoadedPath.clear();
        if (path != mStrMissingNoticed)
            mVStrPending.push_back(wxString::Format(_("The mesh file \"%s\" cannot be opened."), path));
        mStrMissingNoticed = path;
        return false;
    }
    const char* end = text + mFileLength;
    WordScanner words{text, end};
    long long normalOffset = -1, indexOffset = -1;
    const char* failAt = nullptr;
    wxString why;
    bool declared = false;
    // The mesh is the declaration whose value is a mesh2: a file may declare
    // its textures before it (as our own scene text of a mesh does). A file
    // without one is read from its first declaration.
    const char* firstDeclaration = nullptr;
    for (std::string_view w = words.Next(); !w.empty(); w = words.Next()) {
        if (w == "#declare") {
            WordScanner value{words.p, end};
            value.Next();
            if (value.Next() == "mesh2") {
                declared = true;
                break;
            }
            if (firstDeclaration == nullptr)
                firstDeclaration = words.p;
            continue;
        }
        if (w == "//normal_start_at" || w == "//index_start_at") {
            size_t v = 0;
            if (ParseCount(words.Next(), &v))
                (w == "//normal_start_at" ? normalOffset : indexOffset) = static_cast<long long>(v);
        }
    }
    if (!declared && firstDeclaration != nullptr) {
        words.p = firstDeclaration;
        declared = true;
    }
    SectionJob vertexJob, normalJob;
    size_t faceCount = 0;
    const char* faceStart = nullptr;
    std::vector<unsigned int>& indices = mCMesh.mVVertexIndex;
    bool normalsStarted = false;
    std::atomic<bool> cancel{false};
    const double length = static_cast<double>(std::max<int64_t>(mFileLength, 1));
    InitializeThreadCtrl();
    do {
        if (!declared) {
            failAt = end;
            why = _("no \"#declare\"");
            break;
        }
        const char* nameAt = words.p;
        const std::string_view name = words.Next();
        if (!IsIdentifier(name)) {
            failAt = nameAt;
            why = _("the declared name is no identifier");
            break;
        }
        mStrDeclaredName = wxString::FromAscii(name.data(), name.size());
        if (!words.Find("vertex_vectors")) {
            failAt = end;
            why = _("no \"vertex_vectors\"");
            break;
        }
        const char* countAt = words.p;
        size_t n = 0;
        if (!ParseCount(words.Next(), &n)) {
            failAt = countAt;
            why = _("the vertex count is no count");
            break;
        }
        const char* normalAt = AtOffset(text, words.p, end, normalOffset, "normal_vectors");
        // Room for what the rest of the file can hold: a vector takes at
        // least 7 bytes.
        const size_t room = static_cast<size_t>(end - words.p) / 7;
        mCMesh.mVVertex.reserve(3 * std::min(n, room));
        vertexJob = SectionJob{words.p, normalAt != nullptr ? normalAt : SectionEnd(words.p, end), n, 3,
                               &mCMesh.mVVertex};
        vertexJob.cancel = &cancel;
        {
            auto* worker = new SectionWorker_cls(&vertexJob);
            worker->CreateOrExit();
            WaitForThreadsAndRun(worker);
        }
        words.p = normalAt != nullptr ? normalAt : std::min(end, SectionEnd(words.p, end) + 1);
        const char* wordAt = words.p;
        std::string_view w = words.Next();
        // Diagnostics: which section the file holds where its normals
        // would stand.
        std::printf("%.*s\n", static_cast<int>(std::min<size_t>(w.size(), 64)), w.data());
        if (w == "normal_vectors") {
            size_t m = 0;
            if (!ParseCount(words.Next(), &m)) {
                failAt = wordAt;
                why = _("the normal count is no count");
                break;
            }
            const char* indexAt = AtOffset(text, words.p, end, indexOffset, "face_indices");
            mCMesh.mVNormal.reserve(3 * std::min(m, static_cast<size_t>(end - words.p) / 7));
            normalJob = SectionJob{words.p, indexAt != nullptr ? indexAt : SectionEnd(words.p, end), m, 3,
                                   &mCMesh.mVNormal};
            normalJob.cancel = &cancel;
            auto* worker = new SectionWorker_cls(&normalJob);
            worker->CreateOrExit();
            WaitForThreadsAndRun(worker);
            normalsStarted = true;
            words.p = indexAt != nullptr ? indexAt : std::min(end, SectionEnd(words.p, end) + 1);
            w = words.Next();
        }
        // uv vectors, texture lists and the like are passed; of a texture
        // list its count is kept, for the texture numbers of the faces.
        size_t textureCount = 0;
        while (!w.empty() && w != "face_indices") {
            if (w == "texture_list") {
                const char* countAt = words.p;
                if (!ParseCount(words.Next(), &textureCount)) {
                    failAt = countAt;
                    why = _("the texture count is no count");
                    break;
                }
            }
            w = words.Next();
        }
        if (failAt != nullptr)
            break;
        if (w.empty())
            break;
        const char* faceAt = words.p;
        if (!ParseCount(words.Next(), &faceCount)) {
            failAt = faceAt;
            why = _("the face count is no count");
            break;
        }
        faceStart = words.p;
        const char* q = words.p;
        const char* sectionEnd = SectionEnd(q, end);
        indices.reserve(3 * std::min(faceCount, static_cast<size_t>(sectionEnd - q) / 7));
        mCMesh.mVCommand.reserve(std::min(faceCount, static_cast<size_t>(sectionEnd - q) / 7));
        for (size_t f = 0; f < faceCount && failAt == nullptr; ++f) {
            if (f % kChunkVectors == 0 && !ContinueRead(static_cast<double>(q - text) / length)) {
                cancel = true;
                break;
            }
            q = SkipSpace(q, sectionEnd, true);
            if (q >= sectionEnd || *q != '<') {
                failAt = q;
                why = q >= sectionEnd ? _("the face section is shorter than its count") : _("a face is expected");
                break;
            }
            ++q;
            for (int c = 0; c < 3; ++c) {
                q = SkipSpace(q, sectionEnd, false);
                long long v = 0;
                const char* at = q;
                if (!ReadInteger(q, sectionEnd, &v) || v < 0 || v > 0x7fffffffll) {
                    failAt = at;
                    why = _("a face index is no index");
                    break;
                }
                q = SkipSpace(q, sectionEnd, false);
                if (q >= sectionEnd || *q != (c < 2 ? ',' : '>')) {
                    failAt = q;
                    why = _("a face is not written as <a,b,c>");
                    break;
                }
                ++q;
                indices.push_back(static_cast<unsigned int>(v));
            }
            if (failAt != nullptr)
                break;
            // After a texture list a face may carry the number of its texture,
            // or one for each corner ("<a,b,c>,m" or "<a,b,c>,m1,m2,m3"):
            // passed over, as the texture list is.
            int textures = 0;
            for (const char* t = SkipSpace(q, sectionEnd, true);
                 t < sectionEnd && (*t == '-' || *t == '+' || (*t >= '0' && *t <= '9'));
                 t = SkipSpace(q, sectionEnd, true)) {
                long long m = 0;
                q = t;
                if (textureCount == 0) {
                    failAt = t;
                    why = _("a face carries a texture number, but there is no texture list");
                    break;
                }
                if (textures == 3 || !ReadInteger(q, sectionEnd, &m) || m < 0 ||
                    static_cast<unsigned long long>(m) >= textureCount) {
                    failAt = t;
                    why = textures == 3 ? _("a face carries one or three texture numbers")
                                        : _("a texture number names no texture of the texture list");
                    break;
                }
                ++textures;
            }
            if (failAt == nullptr && textures == 2) {
                failAt = q;
                why = _("a face carries one or three texture numbers");
            }
            mCMesh.mVCommand.push_back(3);
        }
    } while (false);
    WaitAllThreadsEnd();
    (void)normalsStarted;
    if (cancel || vertexJob.stopped || normalJob.stopped) {
        delete[] text;
        return Cancelled(path);
    }
    if (failAt == nullptr && vertexJob.failAt != nullptr) {
        failAt = vertexJob.failAt;
        why = wxString::FromAscii(vertexJob.why);
    }
    if (failAt == nullptr && normalJob.failAt != nullptr) {
        failAt = normalJob.failAt;
        why = wxString::FromAscii(normalJob.why);
    }
    // An index beyond the vertices: find its face for the message.
    if (failAt == nullptr) {
        const size_t vertices = mCMesh.mVVertex.size() / 3;
        for (size_t i = 0; i < indices.size(); ++i)
            if (indices[i] >= vertices) {
                const char* q = faceStart;
                for (size_t f = 0; f <= i / 3 && q != nullptr; ++f)
                    q = static_cast<const char*>(std::memchr(q + 1, '<', static_cast<size_t>(end - q - 1)));
                failAt = q != nullptr ? q : end;
                why = _("a face names a vertex beyond the vertex list");
                break;
            }
    }
    if (failAt != nullptr) {
        const wxString message = Refusal(path, LineOf(text, failAt), why);
        delete[] text;
        return Refuse(path, message);
    }
    delete[] text;
    // Normals that are not one to a vertex belong to a normal index list,
    // which is passed over.
    BuildNormalsNotOnePerVertex(false);
    mStrLoadedPath = path;
    return FinishRead(path);
}
