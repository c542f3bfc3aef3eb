// The workers that format the number sections of an imported mesh's mesh2
// declaration: vectors of three or two floats and the triangle indices of
// the polygon command list, fan-triangulated. Each writes its own text on a
// worker of the caller's MultiThreadCtrl_cls while the others write theirs.
//
// A section's items are written a fixed number to a line: a tab before the
// first item of a line, a line feed after the last; a last line that is not
// full ends with a tab. Then the closing "\t}\n". No data, no text at all.
#pragma once

#include <string>

#include "base/clsMultiThreadCtrl.h"

class ThreadWriterBase_cls : public MultiThreadThread_cls {
public:
    ThreadWriterBase_cls() = default;
    // Writes the whole section into the buffer (what Entry does on the
    // worker thread).
    virtual void WriteToBuffer() = 0;
    // The closing of a section with the filler tab of a last line that is
    // not full.
    void SerializeClose(std::string& out) const;

    int mItemCount = 0;
    int mItemsPerLine = 3;
    // The caller's; it keeps it until the worker is done.
    std::string* mpBuffer = nullptr;

protected:
    ExitCode Entry() override;
    // Takes the buffer and the line length and creates the thread.
    void SetCommon(std::string* buffer, int itemsPerLine);
    // The tab before an item that starts a line.
    void BeforeItem(std::string& out) const;
    // Counts the item; a line feed after the last of a line.
    void AfterItem(std::string& out);
};

// "<x,y,z>," items (Vectors3) or "<u,v>," items (Vectors2) of a float list
// with a fixed number of decimals.
class ThreadWriterVectors3_cls : public ThreadWriterBase_cls {
public:
    // Buffer, number of floats, the floats, decimals, items per line;
    // creates the thread.
    void SetParameters(std::string* buffer, size_t count, const float* values, int decimals, int itemsPerLine);
    void WriteToBuffer() override;
    void SerializeVertices(std::string& out, const float* v) const;

    size_t mCount = 0;
    const float* mpValues = nullptr;
    int mDecimals = 6;

protected:
    int mComponents = 3;
};

class ThreadWriterVectors2_cls : public ThreadWriterVectors3_cls {
public:
    ThreadWriterVectors2_cls() { mComponents = 2; }
};

// The triangles of the command list through one index list: "<a,b,c>," or,
// with two or more materials, "<a,b,c>,m," with the current material
// (0 before the first switch).
class ThreadWriterFaces_cls : public ThreadWriterBase_cls {
public:
    void SetParameters(std::string* buffer, size_t commandCount, const int* commands, const unsigned int* indices,
                       size_t indexCount, int materialCount, int itemsPerLine);
    void WriteToBuffer() override;
    static void SerializeFaces(std::string& out, unsigned int a, unsigned int b, unsigned int c);
    static void SerializeFaces(std::string& out, unsigned int a, unsigned int b, unsigned int c, int material);

    size_t mCommandCount = 0;
    const int* mpCommands = nullptr;
    const unsigned int* mpIndices = nullptr;
    size_t mIndexCount = 0;
    int mMaterialCount = 1;
};
