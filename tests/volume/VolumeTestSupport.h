// Shared set-up of the volume tests: four data slots, a parent window for
// the reading messages, and writers of test files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <wx/frame.h>

#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "volume/clsDF3.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

// A .df3 file: header of the given sizes, then the voxel bytes as given.
inline std::string Df3Header(int x, int y, int z)
{
    std::string h;
    for (int v : {x, y, z}) {
        h += static_cast<char>((v >> 8) & 0xff);
        h += static_cast<char>(v & 0xff);
    }
    return h;
}

// An 8-bit .df3 whose voxel (x, y, z) is f(x, y, z).
inline std::string Df3File8(int nx, int ny, int nz, const std::function<int(int, int, int)>& f)
{
    std::string s = Df3Header(nx, ny, nz);
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x)
                s += static_cast<char>(f(x, y, z) & 0xff);
    return s;
}

// A 16-bit .df3 whose voxel (x, y, z) is f(x, y, z), high byte first.
inline std::string Df3File16(int nx, int ny, int nz, const std::function<int(int, int, int)>& f)
{
    std::string s = Df3Header(nx, ny, nz);
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) {
                int v = f(x, y, z);
                s += static_cast<char>((v >> 8) & 0xff);
                s += static_cast<char>(v & 0xff);
            }
    return s;
}

inline int Pattern(int x, int y, int z) { return (x * 7 + y * 31 + z * 101 + 3) & 0xff; }

class VolumeTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        mpParent = new wxFrame(nullptr, wxID_ANY, "volume test");
        mCtrl = std::make_unique<DF3SeqCtrl_cls>(mpParent, nullptr);
        DF3Sequence_cls::mspCGUILink = mpParent;
        SetSteps(1, 1, 1);
    }
    void TearDown() override
    {
        SetSteps(1, 1, 1);
        DF3Sequence_cls::mspCGUILink = nullptr;
        mCtrl.reset();
        GuiTest::TearDown();
    }
    static void SetSteps(unsigned x, unsigned y, unsigned z)
    {
        unsigned* a = DF3Sequence_cls::msCDownSizeSrc.mAValue;
        a[0] = x;
        a[1] = y;
        a[2] = z;
    }
    DF3Sequence_cls* Slot() { return mCtrl->GetPDF3Seq(0); }
    std::unique_ptr<DF3_cls> NewFrame(const std::string& path, int channel = 0, const std::string& format = "",
                                      int layerOffset = 0)
    {
        auto f = std::make_unique<DF3_cls>(Slot());
        f->SetFilePath(wxString::FromUTF8(path), wxString::FromUTF8(format), channel, layerOffset);
        return f;
    }
    // Header, allocation and forced body read; true when all succeeded.
    bool Load(DF3_cls& f)
    {
        if (!f.ReadHeader(mpParent))
            return false;
        f.Allocate();
        if (!f.IsAllocated())
            return false;
        return f.ReadBodyIfNotFinished(true, mpParent) && f.IsReadFinished();
    }
    static int Voxel(DF3_cls& f, size_t x, size_t y, size_t z) { return f.GetPRaw()[f.GetIndex(x, y, z)]; }

    TempDir mDir;
    wxFrame* mpParent = nullptr;
    std::unique_ptr<DF3SeqCtrl_cls> mCtrl;
};
