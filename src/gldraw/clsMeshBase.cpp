/*
 * Checks an indexed polygon mesh and draws it, single polygons in immediate mode and batches
 * through vertex arrays. The arrays are filled first, then Validate walks the command list without
 * touching the GL and records the array sizes it accepted. The draw methods do nothing unless
 * those sizes still hold, which is why Walk and its corner lambdas index the arrays without range
 * checks. Validation and drawing both keep a cursor into the index arrays that moves on by the
 * corners of each command, so the two walks must count corners alike.
 */
#include "gldraw/clsMeshBase.h"

#include <GL/gl.h>

#include <wx/intl.h>

namespace {

// Gives back the spare room of a list, unless that is less than an eighth
// of it: copying a large list costs more than such a rest is worth.
template <class T> void Trim(std::vector<T>& v)
{
    // With capacity 800 the limit is 100: size 699 leaves 101 spare and asks for a shrink, size
    // 700 leaves exactly 100 and keeps its room. The size never changes, so a validated mesh stays
    // valid.
    if (v.capacity() - v.size() > v.capacity() / 8)
        v.shrink_to_fit();
}

template <class T> void Release(std::vector<T>& v)
{
    // The temporary takes over the storage and frees it at the end of the statement; clear() would
    // keep the capacity.
    std::vector<T>().swap(v);
}

// Any primitive other than GL_QUADS counts as three corners, and a negative count would turn into
// a huge number, so callers sort out both beforehand. 5 quads give 20 corners.
size_t CornersOf(int primitive, long long count)
{
    return static_cast<size_t>(count) * (primitive == GL_QUADS ? 4u : 3u);
}

void DrawElements(unsigned mode, int count, const unsigned int* indices)
{
    glDrawElements(static_cast<GLenum>(mode), static_cast<GLsizei>(count), GL_UNSIGNED_INT, indices);
}

} // namespace

void (*MeshBase_cls::mspDrawElements)(unsigned mode, int count, const unsigned int* indices) = DrawElements;

MeshBase_cls::MeshBase_cls(CallBackMaterial_cls* callback) : mpCallBack(callback) {}

void MeshBase_cls::ClearAll()
{
    Release(mVVertex);
    Release(mVNormal);
    Release(mVTexCoord);
    Release(mVVertexIndex);
    Release(mVNormalIndex);
    Release(mVTexCoordIndex);
    Release(mVCommand);
    // An emptied mesh counts as unchecked until Validate runs again, which does accept empty
    // arrays.
    mbValid = false;
}

void MeshBase_cls::ReserveVertexNumber(int n)
{
    // A negative n would become an enormous size_t below and make reserve throw.
    if (n <= 0)
        return;
    const size_t k = static_cast<size_t>(n);
    mVVertex.reserve(3 * k);
    mVNormal.reserve(3 * k);
    mVTexCoord.reserve(2 * k);
}

void MeshBase_cls::ReserveFaceNumber(int n)
{
    if (n <= 0)
        return;
    // Room for four corners per face, enough for quads; lists with larger polygons still grow as
    // needed.
    const size_t k = 4 * static_cast<size_t>(n);
    mVVertexIndex.reserve(k);
    mVNormalIndex.reserve(k);
    mVTexCoordIndex.reserve(k);
}

void MeshBase_cls::SetVertexNumber(int n)
{
    // Zero or a negative n empties the arrays. Otherwise existing entries stay and new ones are
    // zero, and the normals and texture coordinates then count as present because the draw methods
    // only test for emptiness.
    const size_t k = n > 0 ? static_cast<size_t>(n) : 0;
    mVVertex.resize(3 * k, 0.0f);
    mVNormal.resize(3 * k, 0.0f);
    mVTexCoord.resize(2 * k, 0.0f);
}

void MeshBase_cls::SetFaceNumber(int n)
{
    // 10 faces give 40 entries in each list. If they are all triangles, only 30 are used, and
    // Validate accepts the unused rest without checking it.
    const size_t k = n > 0 ? 4 * static_cast<size_t>(n) : 0;
    mVVertexIndex.resize(k, 0);
    mVNormalIndex.resize(k, 0);
    mVTexCoordIndex.resize(k, 0);
}

void MeshBase_cls::MinimizeMemoryUse()
{
    Trim(mVVertex);
    Trim(mVNormal);
    Trim(mVTexCoord);
    Trim(mVVertexIndex);
    Trim(mVNormalIndex);
    Trim(mVTexCoordIndex);
    Trim(mVCommand);
}

MeshBase_cls::Sizes MeshBase_cls::CurrentSizes() const
{
    // The order must follow the fields of Sizes: they are all size_t, so the compiler would not
    // notice a swapped pair.
    return Sizes{mVVertex.size(),      mVNormal.size(),         mVTexCoord.size(), mVVertexIndex.size(),
                 mVNormalIndex.size(), mVTexCoordIndex.size(), mVCommand.size()};
}

bool MeshBase_cls::IsValid() const
{
    // Only sizes are compared. Overwriting an index or a command in place goes unnoticed, so such
    // a change needs a new call of Validate.
    return mbValid && mValidSizes == CurrentSizes();
}

bool MeshBase_cls::Validate(wxString* error)
{
    // Cleared first, so that every failing return leaves a mesh that does not draw.
    mbValid = false;
    auto fail = [error](const wxString& why) {
        if (error != nullptr)
            *error = why;
        return false;
    };
    if (mVVertex.size() % 3 != 0 || mVNormal.size() % 3 != 0 || mVTexCoord.size() % 2 != 0)
        return fail(_("The mesh has an incomplete vertex, normal or texture coordinate."));
    const size_t vertices = mVVertex.size() / 3, normals = mVNormal.size() / 3, texCoords = mVTexCoord.size() / 2;
    const size_t corners = mVVertexIndex.size();
    // A corner's normal and texture coordinate: its own index, or the
    // vertex index where drawing will fill the array from it.
    auto cornerOk = [&](size_t k, bool batch) {
        const unsigned int v = mVVertexIndex[k];
        if (v >= vertices)
            return false;
        // An empty index list falls back to the vertex index, but one that is present must reach
        // as far as the corner.
        if (!batch && ((!mVNormalIndex.empty() && k >= mVNormalIndex.size()) ||
                       (!mVTexCoordIndex.empty() && k >= mVTexCoordIndex.size())))
            return false;
        // A batch has one index for all its arrays, so its normals and texture coordinates are
        // looked up by v even if they have lists of their own. With 8 vertices and 6 normals, v =
        // 7 fails in a batch, while a single polygon passes if its own normal index is 5.
        const unsigned int n = batch || mVNormalIndex.empty() ? v : mVNormalIndex[k];
        const unsigned int t = batch || mVTexCoordIndex.empty() ? v : mVTexCoordIndex[k];
        return (normals == 0 || n < normals) && (texCoords == 0 || t < texCoords);
    };
    size_t cursor = 0;
    const size_t count = mVCommand.size();
    for (size_t i = 0; i < count;) {
        const int c = mVCommand[i];
        if (c == CMD_MATERIAL) {
            if (i + 1 >= count)
                return fail(_("The mesh's last material switch names no material."));
            i += 2;
            continue;
        }
        size_t first = cursor, used = 0;
        bool batch = false;
        if (c == CMD_BATCH) {
            if (i + 2 >= count)
                return fail(_("The mesh ends inside a polygon batch."));
            const int primitive = mVCommand[i + 1];
            const int n = mVCommand[i + 2];
            if (primitive != GL_TRIANGLES && primitive != GL_QUADS)
                return fail(wxString::Format(_("The mesh has a polygon batch of unknown kind %d."), primitive));
            if (n < 0)
                return fail(wxString::Format(_("The mesh has a polygon batch of %d polygons."), n));
            used = CornersOf(primitive, n);
            batch = true;
            i += 3;
        } else if (c >= 0) {
            // 0 is a face statement without corners: it draws nothing.
            used = static_cast<size_t>(c);
            i += 1;
        } else {
            return fail(wxString::Format(_("The mesh holds the unknown drawing command %d."), c));
        }
        // cursor never exceeds corners, so the subtraction cannot wrap, whereas a sum could. With
        // 12 corners and cursor at 9, a triangle fits and a quad is refused.
        if (used > corners - cursor)
            return fail(_("The mesh's polygons use more corners than it lists."));
        cursor += used;
        for (size_t k = first; k < cursor; ++k) {
            if (!cornerOk(k, batch))
                return fail(wxString::Format(_("Corner %zu of the mesh refers to a missing vertex, normal or "
                                               "texture coordinate."),
                                             k + 1));
        }
    }
    mbValid = true;
    mValidSizes = CurrentSizes();
    return true;
}

void MeshBase_cls::GLDraw(bool useNormals, bool useTexture)
{
    if (!IsValid())
        return;
    useNormals = useNormals && !mVNormal.empty();
    useTexture = useTexture && !mVTexCoord.empty();
    if (useNormals && useTexture)
        GLDrawUseNormalUseTexture();
    else if (useNormals)
        GLDrawUseNormal();
    else
        DrawPlain(useTexture);
}

// Needs a validated mesh, since the operands after a command are read without a check for the end
// of the list. For the commands 3, -2, GL_QUADS, 2, 4 the cursor goes from 0 to 3, 11 and 15.
template <class Corner> void MeshBase_cls::Walk(bool useNormals, bool useTexture, Corner corner)
{
    int cursor = 0;
    const size_t count = mVCommand.size();
    for (size_t i = 0; i < count;) {
        const int c = mVCommand[i];
        if (c == CMD_MATERIAL) {
            if (mpCallBack != nullptr)
                mpCallBack->CallMaterial(mVCommand[i + 1]);
            i += 2;
        } else if (c == CMD_BATCH) {
            // cursor goes in by reference and comes back moved past the batch, ready for the next
            // command.
            GLDrawArrayMesh(mVCommand[i + 1], mVCommand[i + 2], cursor, useNormals, useTexture);
            i += 3;
        } else if (c == 0) {
            i += 1;
        } else {
            // Each polygon has its own glBegin and glEnd, which keeps the material callback
            // outside the pair, where GL state may be changed.
            glBegin(c == 3 ? GL_TRIANGLES : c == 4 ? GL_QUADS : GL_POLYGON);
            for (int j = 0; j < c; ++j)
                corner(static_cast<size_t>(cursor + j));
            glEnd();
            cursor += c;
            i += 1;
        }
    }
}

void MeshBase_cls::GLDrawUseNormalUseTexture()
{
    // Checked again because this method is public and can be called without GLDraw.
    if (!IsValid() || mVNormal.empty() || mVTexCoord.empty())
        return;
    // Validate checked the vertex indices against the normals and texture
    // coordinates, so the copies are as safe as the originals.
    if (mVNormalIndex.empty())
        mVNormalIndex = mVVertexIndex;
    if (mVTexCoordIndex.empty())
        mVTexCoordIndex = mVVertexIndex;
    // Filling an index list changes its size. Without recording the new sizes, IsValid would fail
    // for the batches of this walk and for every later draw.
    mValidSizes = CurrentSizes();
    Walk(true, true, [this](size_t k) {
        // glVertex3fv emits the corner with the current texture coordinate and normal, so it has
        // to come last.
        glTexCoord2fv(&mVTexCoord[2 * mVTexCoordIndex[k]]);
        glNormal3fv(&mVNormal[3 * mVNormalIndex[k]]);
        glVertex3fv(&mVVertex[3 * mVVertexIndex[k]]);
    });
}

void MeshBase_cls::GLDrawUseNormal()
{
    if (!IsValid() || mVNormal.empty())
        return;
    if (mVNormalIndex.empty())
        mVNormalIndex = mVVertexIndex;
    mValidSizes = CurrentSizes();
    Walk(true, false, [this](size_t k) {
        glNormal3fv(&mVNormal[3 * mVNormalIndex[k]]);
        glVertex3fv(&mVVertex[3 * mVVertexIndex[k]]);
    });
}

void MeshBase_cls::DrawPlain(bool useTexture)
{
    Walk(false, useTexture, [this](size_t k) { glVertex3fv(&mVVertex[3 * mVVertexIndex[k]]); });
}

void MeshBase_cls::GLDrawArrayMesh(int primitive, int count, int& cursor, bool useNormals, bool useTexture)
{
    useNormals = useNormals && !mVNormal.empty();
    useTexture = useTexture && !mVTexCoord.empty();
    // used counts corners, not polygons, because that is what glDrawElements expects; a count of
    // zero or less gives 0.
    const size_t used = count > 0 ? CornersOf(primitive, count) : 0;
    // Only a validated batch reaches the GL: glDrawElements would read past
    // the arrays otherwise.
    if (!IsValid() || cursor < 0 || used > mVVertexIndex.size() - static_cast<size_t>(cursor))
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mVVertex.data());
    if (useNormals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, mVNormal.data());
    }
    if (useTexture) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, mVTexCoord.data());
    }
    mspDrawElements(static_cast<unsigned>(primitive), static_cast<int>(used), mVVertexIndex.data() + cursor);
    // All three arrays are switched off, whichever were enabled, so that none stays on for a later
    // draw with its pointer into these vectors.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Reached only after drawing; a refused batch leaves the caller's cursor where it was.
    cursor += static_cast<int>(used);
}
