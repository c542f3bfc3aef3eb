/*
 * Formats float vectors and triangle indices as the text of mesh2 sections, each section on its
 * own thread. A SetParameters call stores its inputs and then lets SetCommon create the thread,
 * whose Entry runs the virtual WriteToBuffer. Each item passes through BeforeItem, its formatter
 * and AfterItem, which share mItemCount to place tabs and line feeds, and SerializeClose ends the
 * section. The inputs are held as pointers only, so the arrays have to outlive the work.
 */
#include "surfaces/clsThreadWriter.h"

#include <charconv>

#include "gldraw/clsMeshBase.h"

namespace {

// Appends a number as "%.nf" would print it in the C locale: to_chars
// rounds exactly as printf does and knows no locale.
void AppendFixed(std::string& out, float v, int decimals)
{
    // The largest float has 39 digits before the point, which leaves ample room for the sign and
    // several hundred decimals.
    char text[400];
    const auto r = std::to_chars(text, text + sizeof text, static_cast<double>(v), std::chars_format::fixed, decimals);
    out.append(text, r.ptr);
}

template <class T> void AppendInt(std::string& out, T v)
{
    char text[24];
    const auto r = std::to_chars(text, text + sizeof text, v);
    out.append(text, r.ptr);
}

} // namespace

ThreadWriterBase_cls::ExitCode ThreadWriterBase_cls::Entry()
{
    // The text is written before the signal, so a waiter that sees the signal finds the section
    // complete.
    WriteToBuffer();
    SignalReady();
    return nullptr;
}

void ThreadWriterBase_cls::SetCommon(std::string* buffer, int itemsPerLine)
{
    mpBuffer = buffer;
    // The line length is used as a divisor in the modulo tests, so zero and negative values become
    // 1.
    mItemsPerLine = itemsPerLine > 0 ? itemsPerLine : 1;
    // The thread comes last, because it reads the fields set before; the SetParameters methods
    // call SetCommon last for the same reason.
    CreateOrExit();
}

void ThreadWriterBase_cls::BeforeItem(std::string& out) const
{
    if (mItemCount % mItemsPerLine == 0)
        out += '\t';
}

void ThreadWriterBase_cls::AfterItem(std::string& out)
{
    ++mItemCount;
    if (mItemCount % mItemsPerLine == 0)
        out += '\n';
}

void ThreadWriterBase_cls::SerializeClose(std::string& out) const
{
    // With 3 items to a line and 4 items, the count modulo 3 is 1: the second line holds a tab,
    // one item and the filler tab before the closing brace.
    if (mItemCount % mItemsPerLine != 0)
        out += '\t';
    out += "\t}\n";
}

// ---------------------------------------------------------------------------

void ThreadWriterVectors3_cls::SetParameters(std::string* buffer, size_t count, const float* values, int decimals,
                                             int itemsPerLine)
{
    mCount = count;
    mpValues = values;
    mDecimals = decimals;
    SetCommon(buffer, itemsPerLine);
}

void ThreadWriterVectors3_cls::SerializeVertices(std::string& out, const float* v) const
{
    out += '<';
    for (int i = 0; i < mComponents; ++i) {
        if (i > 0)
            out += ',';
        AppendFixed(out, v[i], mDecimals);
    }
    out += ">,";
}

void ThreadWriterVectors3_cls::WriteToBuffer()
{
    std::string& out = *mpBuffer;
    // The count is in floats and the division drops an incomplete last item: 10 floats make 3
    // vectors of three.
    const size_t items = mCount / static_cast<size_t>(mComponents);
    if (items == 0)
        return;
    // The reserve is only an estimate to avoid repeated growth; longer numbers still fit, since
    // the string grows as needed.
    out.reserve(out.size() + items * static_cast<size_t>(mComponents) * static_cast<size_t>(mDecimals + 4) + 16);
    for (size_t i = 0; i < items; ++i) {
        BeforeItem(out);
        SerializeVertices(out, mpValues + i * static_cast<size_t>(mComponents));
        AfterItem(out);
    }
    SerializeClose(out);
}

// ---------------------------------------------------------------------------

void ThreadWriterFaces_cls::SetParameters(std::string* buffer, size_t commandCount, const int* commands,
                                          const unsigned int* indices, size_t indexCount, int materialCount,
                                          int itemsPerLine)
{
    mCommandCount = commandCount;
    mpCommands = commands;
    mpIndices = indices;
    mIndexCount = indexCount;
    mMaterialCount = materialCount;
    SetCommon(buffer, itemsPerLine);
}

void ThreadWriterFaces_cls::SerializeFaces(std::string& out, unsigned int a, unsigned int b, unsigned int c)
{
    out += '<';
    AppendInt(out, a);
    out += ',';
    AppendInt(out, b);
    out += ',';
    AppendInt(out, c);
    out += ">,";
}

void ThreadWriterFaces_cls::SerializeFaces(std::string& out, unsigned int a, unsigned int b, unsigned int c,
                                           int material)
{
    // Builds on the form without material, so triangle 1, 2, 3 with material 4 reads "<1,2,3>,4,".
    SerializeFaces(out, a, b, c);
    AppendInt(out, material);
    out += ',';
}

void ThreadWriterFaces_cls::WriteToBuffer()
{
    if (mCommandCount == 0)
        return;
    std::string& out = *mpBuffer;
    out.reserve(out.size() + mIndexCount * 8 + 16);
    // With a single material the number after each triangle is left out, in step with the texture
    // list that is written only for two or more materials.
    const bool materials = mMaterialCount >= 2;
    MeshBase_cls::ForEachTriangle(mpCommands, mCommandCount, mpIndices, mIndexCount,
                                  [&](unsigned int a, unsigned int b, unsigned int c, int material) {
                                      BeforeItem(out);
                                      if (materials)
                                          SerializeFaces(out, a, b, c, material);
                                      else
                                          SerializeFaces(out, a, b, c);
                                      AfterItem(out);
                                  });
    SerializeClose(out);
}
