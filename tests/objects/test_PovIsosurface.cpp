// The isosurface object as a chain item: its block and the program-wide
// settings, names, damaged blocks, when it extracts again, and its mesh
// files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>

#include "animation/clsParameters.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "harness/TestSupport.h"
#include "objects/clsPovIsosurface.h"

namespace {

// The cast gives null when the item at that index is of another class, so a test that depends on
// the type asserts on the pointer before using it.
PovIsosurface_cls* IsoItemAt(FilterCtrl_cls& chain, int index)
{
    return dynamic_cast<PovIsosurface_cls*>(chain.GetPItem(index));
}

// Offers every line to the chain as the project reader does.
void ReadIsoChain(FilterCtrl_cls& chain, const std::wstring& text)
{
    // The stream goes to ReadStrLine together with the line, so an item can take the rest of its
    // block from it, and the loop goes on after whatever was consumed.
    std::wistringstream in(text);
    std::wstring line;
    while (std::getline(in, line))
        chain.ReadStrLine(in, line);
}

// The program-wide settings back at their defaults for each test.
class IsoStatics : public ::testing::Test {
protected:
    // The snapshot is the serialized text itself, so TearDown restores only the settings that
    // SerializeStaticConf writes.
    void SetUp() override { mSaved = PovIsosurface_cls::SerializeStaticConf(); }
    void TearDown() override
    {
        std::wistringstream in(mSaved.ToStdWstring());
        std::wstring line;
        while (std::getline(in, line))
            PovIsosurface_cls::ReadStrLineStaticConf(line);
        // Neither the mesh file's name nor its numbering switch is in the saved text, so both are
        // put back by hand. Without this, a test that sets the path would hand it on to the next
        // one.
        PovIsosurface_cls::msCbMesh2Sequential.mValue = false;
        PovIsosurface_cls::msCMesh2Path.mStrValue = "Isosurface.pov";
    }
    wxString mSaved;
};

// A dense ball in the middle of an n^3 volume.
std::vector<unsigned char> IsoObjectBall(unsigned int n)
{
    // The cast comes before the multiplication so that the product is worked out in size_t and not
    // in unsigned int.
    std::vector<unsigned char> v(static_cast<size_t>(n) * n * n);
    // For an even n the centre falls between voxels: n = 16 gives 7.5. Being a double, it also
    // turns i - c into a signed difference, where unsigned arithmetic would wrap below zero.
    const double c = (n - 1) / 2.0;
    for (unsigned int k = 0; k < n; ++k)
        for (unsigned int j = 0; j < n; ++j)
            for (unsigned int i = 0; i < n; ++i) {
                const double d = std::sqrt((i - c) * (i - c) + (j - c) * (j - c) + (k - c) * (k - c));
                // The value is 127.5, half the byte range, at distance n/4 and drops by 40 per
                // voxel outwards. With n = 16 the radius is 4: the innermost voxels, at 0.87, get
                // 252, and the border, at 7.5 or more, would go to -12.5 and is clamped to 0. The
                // surface therefore closes inside the volume. The clamp must precede the cast,
                // since converting an out-of-range double to unsigned char is undefined. i runs
                // fastest, then j, then k.
                v[(static_cast<size_t>(k) * n + j) * n + i] =
                    static_cast<unsigned char>(std::fmax(0.0, std::fmin(255.0, 127.5 + 40.0 * (n / 4.0 - d))));
            }
    return v;
}

// A new isosurface item in the chain, extracted from a 16^3 ball.
PovIsosurface_cls* AddIsoOfBall(FilterCtrl_cls& chain)
{
    chain.AddToList(-1, new PovIsosurface_cls(&chain, nullptr));
    PovIsosurface_cls* item = IsoItemAt(chain, chain.GetItemCount() - 1);
    // The volume dies when this helper returns, so its callers only export the mesh and never
    // refresh the item with this buffer again.
    std::vector<unsigned char> ball = IsoObjectBall(16);
    const unsigned int dims[3] = {16, 16, 16};
    item->RefreshFilter(ball.data(), dims, 0);
    return item;
}

} // namespace

using PovIsosurface = IsoStatics;

TEST_F(PovIsosurface, ANewSurfaceWritesItsKeysMaterialAndSetAndReadsBackTheSame)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovIsosurface_cls(&chain, nullptr));
    PovIsosurface_cls* item = IsoItemAt(chain, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTag(), "Isosurface00");
    EXPECT_EQ(item->GetFilterStatusStr(), "PovIsosurface::");
    EXPECT_DOUBLE_EQ(item->GetLevel(), 0.5);
    EXPECT_DOUBLE_EQ(item->GetOpacity(), 1.0);
    // The material's opacity is the set's second value.
    EXPECT_EQ(item->GetPCTexProperty()->mpCLinkedFilter, item);
    const std::wstring text = item->SerializeConf().ToStdWstring();
    // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
    // check that fixes the order of the first keys as well as their values.
    EXPECT_EQ(text.rfind(L"--Isosurface\nFilterValid=1\nIsosurfaceInverse=0\nIsosurfInteriorStr=Empty\n"
                         L"IsosurfaceCloseSurface=0\nTexColorType=0\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.find(L"FilterName="), std::wstring::npos);
    EXPECT_LT(text.find(L"\nTexReflectionOn="), text.find(L"\nParameter_Isosurface\n"));
    // "--END\n" is six characters long, hence the 6: the end mark has to be the last thing in the
    // block.
    EXPECT_EQ(text.substr(text.size() - 6), L"--END\n");

    // Values away from their defaults survive a read and a second write.
    item->GetPCData()->mCInverse.mValue = true;
    item->GetPCData()->mCCloseSurface.mValue = true;
    item->GetPCData()->mCInteriorStr.mStrValue = "Volume00";
    item->GetPCTexProperty()->mCColorArray.mAValue[1] = 0.25f;
    // Level first, then opacity, the order in which the set keeps them. The level is read back
    // below as element 0.
    const double values[2] = {0.3, 0.75};
    item->GetPParamActive()->ExecCommandInitSet(values);
    const std::wstring changed = item->SerializeConf().ToStdWstring();
    FilterCtrl_cls read(nullptr);
    ReadIsoChain(read, changed);
    ASSERT_EQ(read.GetItemCount(), 1);
    // Comparing whole texts covers every key written: a changed value that was not read back would
    // show up as its default here.
    EXPECT_EQ(IsoItemAt(read, 0)->SerializeConf().ToStdWstring(), changed);
    // The item read back needs a parameter set of its own. With a shared one, editing one surface
    // would change the other.
    EXPECT_NE(IsoItemAt(read, 0)->GetPParamActive(), item->GetPParamActive());
    EXPECT_DOUBLE_EQ(IsoItemAt(read, 0)->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0)[0], 0.3);
}

TEST_F(PovIsosurface, ThirteenProgramWideLinesFollowTheBlocksAndReadBack)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovIsosurface_cls(&chain, nullptr));
    const std::wstring statics = PovIsosurface_cls::SerializeStaticConf().ToStdWstring();
    // The full text is compared, so the order of the lines and the six decimals are part of the
    // format that this test fixes.
    EXPECT_EQ(statics, L"PovIsosurfaceMaxTrace=1\nPovIsosurfaceTypeGradient=1\nPovIsosurfaceMaxGradient=200.000000\n"
                       L"PovIsosurfaceAccuracy=0.001000\nPovIsosurfaceEvaluateParm=100.000000 1.200000 0.800000\n"
                       L"PovIsosurfaceCullFace=0\nPovIsosurfaceReTexOptimize=1\nPovIsosurfaceOffsetAtExport=1\n"
                       L"PovIsosurfaceExportNormal=1\nPovIsosurfaceHighPrecNormal=1\n"
                       L"PovIsosurfaceClipForPeriodic=1\nPovIsosurfaceOutputType=0\nPovIsosurfaceShowMode=0\n");
    // The chain writes them after its items.
    const std::wstring all = chain.SerializeConf().ToStdWstring();
    EXPECT_LT(all.find(L"--END\n"), all.find(statics));

    // "Smooth/Flat" off and "HQ Normal" on come back from a project; the
    // mesh file's name and numbering are never written, so they stay.
    PovIsosurface_cls::msCbExportNormal.mValue = false;
    PovIsosurface_cls::msCMaxTrace.mValue = 0;
    // The changed text is taken first and the defaults are then put back, so the expectations
    // below can be met only by reading that text.
    const wxString changed = PovIsosurface_cls::SerializeStaticConf();
    PovIsosurface_cls::msCbExportNormal.mValue = true;
    PovIsosurface_cls::msCMaxTrace.mValue = 1;
    PovIsosurface_cls::msCMesh2Path.mStrValue = "kept.pov";
    // The added line offers a key that the class does not write. It has to be ignored, leaving
    // "kept.pov" in place.
    std::wistringstream in(changed.ToStdWstring() + L"PovIsosurfaceMesh2Path=other.pov\n");
    std::wstring line;
    // The lines go in through the registry and not the class's own reader, which also checks that
    // the registry passes them on.
    while (std::getline(in, line))
        FilterRegistry_cls::ReadStaticConfLine(line);
    EXPECT_FALSE(PovIsosurface_cls::msCbExportNormal.mValue);
    EXPECT_TRUE(PovIsosurface_cls::msCbHighPrecNormal.mValue);
    EXPECT_EQ(PovIsosurface_cls::msCMaxTrace.mValue, 0);
    EXPECT_EQ(PovIsosurface_cls::msCMesh2Path.mStrValue, "kept.pov");
}

TEST_F(PovIsosurface, NamesFollowTheChainAfterDeleteAndReAdd)
{
    // The undo list is global. It is emptied here for a known start and again at the end while the
    // chain still exists, so that no entry left by the deletion outlives it.
    GCUndoList.Clear();
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovIsosurface_cls(&chain, nullptr));
    chain.AddToList(-1, new PovIsosurface_cls(&chain, nullptr));
    EXPECT_EQ(IsoItemAt(chain, 1)->GetTag(), "Isosurface01");
    chain.DeleteFilter(IsoItemAt(chain, 0));
    ASSERT_EQ(chain.GetItemCount(), 1);
    chain.AddToList(-1, new PovIsosurface_cls(&chain, nullptr));
    // After the deletion "Isosurface01" sits at index 0, so the new item takes the free number 00,
    // although its index is 1 and it is the third one made.
    EXPECT_EQ(IsoItemAt(chain, 1)->GetTag(), "Isosurface00");
    EXPECT_EQ(IsoItemAt(chain, 1)->GetName(), "Isosurface00");
    GCUndoList.Clear();
}

TEST_F(PovIsosurface, DamagedBlocksLoadOneUsableSurface)
{
    // The values are chosen to break number parsing: NaN, a negative switch, an empty name, 1e999
    // beyond the range of a double, and 99999999999 beyond 32 bits.
    const wchar_t* blocks[] = {
        L"--Isosurface\nIsosurfaceCloseSurface=NaN\nIsosurfaceInverse=-7\nIsosurfInteriorStr=\n--END\n",
        L"--Isosurface\nTexColorType=4294967295\nTexAlpha=1e999\nIsosurfaceCloseSurface=99999999999\n--END\n",
        L"--Isosurface\nParameter_Isosurface\nnan nan nan\n-1\n1e308 -1e308\n--END\n",
        // Cut off before its end: the reader stops at the end of the text.
        L"--Isosurface\nIsosurfaceInverse=1\n",
    };
    std::vector<unsigned char> ball = IsoObjectBall(12);
    const unsigned int dims[3] = {12, 12, 12};
    for (const wchar_t* block : blocks) {
        SCOPED_TRACE(block);
        FilterCtrl_cls chain(nullptr);
        ReadIsoChain(chain, block);
        ASSERT_EQ(chain.GetItemCount(), 1);
        PovIsosurface_cls* item = IsoItemAt(chain, 0);
        ASSERT_NE(item, nullptr);
        // Whatever the block held, extraction and writing stay sound.
        item->RefreshFilter(ball.data(), dims, 0);
        EXPECT_FALSE(item->SerializeConf().empty());
        // The lock has to be free again after extraction. If it stayed set, the next RefreshFilter
        // would be skipped.
        EXPECT_FALSE(GbGLLockForMultithread);
    }
}

TEST_F(PovIsosurface, OnlyTheLevelTheCloseSwitchTheDataOrARetexExtractAgain)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovIsosurface_cls(&chain, nullptr));
    PovIsosurface_cls* item = IsoItemAt(chain, 0);
    std::vector<unsigned char> ball = IsoObjectBall(16);
    const unsigned int dims[3] = {16, 16, 16};
    EXPECT_TRUE(item->IsReprocessRequired());
    item->RefreshFilter(ball.data(), dims, 0);
    const int first = item->mCMesh.GetVertexNumber();
    ASSERT_GT(first, 0);
    EXPECT_FALSE(item->IsReprocessRequired());
    // Light welding ran after the extraction ("Optimize at ReTex").
    EXPECT_GT(item->mCMesh.GetVertexNumberOpt(), 0);

    // A marker: an extraction would fill the emptied engine again.
    auto extracted = [&]() {
        // Emptying the engine first makes the vertex count tell the two cases apart: it stays 0 if
        // RefreshFilter skips the work and is above 0 if it extracts. The same buffer and size are
        // passed each time, so they give no cause of their own.
        item->mCMesh.Clear(0);
        item->RefreshFilter(ball.data(), dims, 0);
        return item->mCMesh.GetVertexNumber() > 0;
    };
    // The test writes straight into the interpolated values, and the pointer is used again after
    // several refreshes.
    double* current = item->GetPCData()->GetPInterpolated();
    current[PovIsosurfaceData_cls::kOpacityValue] = 0.25;
    EXPECT_FALSE(item->IsReprocessRequired());
    EXPECT_FALSE(extracted());
    current[PovIsosurfaceData_cls::kLevelValue] = 0.4;
    EXPECT_TRUE(item->IsReprocessRequired());
    // Another routine holds the lock: skipped, and tried again later.
    GbGLLockForMultithread = true;
    // The skipped call must not count as done: the level is still 0.4 against the extracted 0.5,
    // so the request stays open for the next call.
    EXPECT_FALSE(extracted());
    GbGLLockForMultithread = false;
    EXPECT_TRUE(item->IsReprocessRequired());
    EXPECT_TRUE(extracted());
    item->GetPCData()->mCCloseSurface.mValue = true;
    EXPECT_TRUE(extracted());
    // This flag is static and shared by the filter objects, so it is cleared again right after
    // use. Here it forces an extraction although neither level nor switch has changed.
    FilterObject_cls::msbRetex = true;
    EXPECT_TRUE(extracted());
    FilterObject_cls::msbRetex = false;
    // Switched off, with nothing changed, it keeps what it has.
    item->GetPCData()->mCValid.mValue = false;
    // The level moves from 0.4 to 0.6, which would ask for an extraction if the item were on.
    // Being switched off takes precedence.
    current[PovIsosurfaceData_cls::kLevelValue] = 0.6;
    EXPECT_FALSE(item->IsReprocessRequired());
    EXPECT_FALSE(extracted());
}

TEST_F(PovIsosurface, ExportsNameTheFileByIdAndIgnoreOtherExtensions)
{
    TempDir dir;
    FilterCtrl_cls chain(nullptr);
    PovIsosurface_cls* item = AddIsoOfBall(chain);
    const wxString base = wxString::FromUTF8(dir.file("mesh"));
    // With true, the item's number is put before the extension, so "mesh.pov" becomes
    // "mesh00.pov". The OBJ export below passes false and keeps the name as given.
    EXPECT_TRUE(item->ExportIsosurface(base + ".pov", true));
    const std::string mesh2 = ReadFileBytes(dir.file("mesh00.pov"));
    EXPECT_NE(mesh2.find("#declare ISOSURF_000=mesh2{"), std::string::npos);
    // Both welding stages ran first.
    EXPECT_EQ(item->mCMesh.GetVertexNumberOptFull(),
              static_cast<int>(item->mCMesh.GetVertexCount()));
    EXPECT_GT(item->mCMesh.GetVertexNumberOptFull(), 0);
    EXPECT_FALSE(item->ExportIsosurface(base + ".stl", true));
    EXPECT_FALSE(std::filesystem::exists(dir.file("mesh00.stl")));

    // Centred OBJ without normals.
    PovIsosurface_cls::msCbExportNormal.mValue = false;
    EXPECT_TRUE(item->ExportIsosurface(base + ".obj", false));
    const std::string obj = ReadFileBytes(dir.file("mesh.obj"));
    EXPECT_EQ(obj.find("\nvn "), std::string::npos);
    std::istringstream lines(obj);
    std::string tag;
    int vertices = 0;
    for (std::string l; std::getline(lines, l);) {
        // The space in "v " matters: it keeps out lines such as "vn ", which also begin with v.
        if (l.rfind("v ", 0) != 0)
            continue;
        std::istringstream v(l.substr(2));
        for (double c; v >> c;)
            EXPECT_LE(std::fabs(c), 0.5);
        ++vertices;
    }
    // One "v" line per fully welded vertex shows that the export writes the shared vertices once
    // and not once per triangle.
    EXPECT_EQ(vertices, item->mCMesh.GetVertexNumberOptFull());
}

// A mesh file that cannot be written: a caller that takes the failure gets
// the file and the reason and no box shows; any other caller gets the box.
TEST_F(PovIsosurface, AFileThatCannotBeWrittenIsReportedToTheCallerOrInABox)
{
    TempDir dir;
    FilterCtrl_cls chain(nullptr);
    PovIsosurface_cls* item = AddIsoOfBall(chain);
    for (const char* name : {"missing/mesh.pov", "missing/mesh.obj"}) {
        SCOPED_TRACE(name);
        const wxString path = wxString::FromUTF8(dir.file(name));
        // A new recorder for each path starts its count at 0, so the 0 and then 1 below belong to
        // this file alone.
        MsgBoxRecorder boxes;
        wxString failure;
        EXPECT_FALSE(item->ExportIsosurface(path, false, &failure));
        EXPECT_EQ(boxes.count(), 0u);
        EXPECT_NE(failure.Find(path), wxNOT_FOUND) << failure;
        EXPECT_NE(failure.Find("No such file or directory"), wxNOT_FOUND) << failure;

        // The same export without the failure argument must show exactly one box, with the text
        // the first call handed back.
        EXPECT_FALSE(item->ExportIsosurface(path, false));
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().caption, "Write Error");
        EXPECT_EQ(boxes.last().message, failure);
    }
    // A failed export must not create the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

TEST(PovIsosurfaceText, PolygonInformationCountsTwelveBytesAVertex)
{
    // Sizes are cut down to whole units of 1048576 bytes, not rounded: 600000 * 12 = 7200000 bytes
    // is 6.87 MB and shows as 6, and 3000000 * 12 is 34.3 and shows as 34.
    const wxString text = PovIsosurfaceGUI_cls::PolygonInformation(3000000, 1000000, 600000, 1.5f, 2.0f);
    EXPECT_EQ(text, "1000000 triangles\n3000000 vertices (34 MB)\n1000000 vertices (11 MB) light optimize\n"
                    "600000 vertices (6 MB) middle optimize\nmean density=1.500000\nmax density=2.000000\n");
}
