// The slots' part of a POV-Ray scene, seen through chains that record what
// they are asked: the order slot by slot, the active slot of each call, the
// clip decision of a block's media, and the surface objects in the block
// copies.
#include <gtest/gtest.h>

#include <wx/file.h>

#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/clsFilterBase.h"
#include "volume/SlotTestSupport.h"
#include "filters/clsSlotPovChain.h"

namespace {

// One log is shared by the chains of all slots, so calls made to different slots stand in it in
// the order in which they came.
struct Log {
    std::vector<std::string> calls;
};

// Stands in for a slot's chain. The text answers repeat the log entry, so a test can check both
// the order of the calls and the place of the answers in the scene file.
class RecordingChain : public SlotPovChain_cls {
public:
    // slots is the address of the owner's pointer, which is still null while the chains are being
    // built. It is read when a call is noted, so nothing may be asked of a chain before the
    // owner's constructor has ended.
    RecordingChain(int slot, Log* log, DF3SeqCtrl_cls** slots) : mSlot(slot), mpLog(log), mppSlots(slots) {}

    wxString GetColorMaps() override { return Note("maps") + "\n"; }
    wxString GetPovStrFog() override { return Note("fog") + "\n"; }
    wxString GetPovStrGlobalObject(const wxString& name, PositionAndDirection_cls, std::vector<wxString>) override
    {
        return Note("global " + std::string(name.utf8_str())) + "\n";
    }
    wxString GetPovStrDensityFile(const wxString& name, std::vector<wxString> files, bool blend, float) override
    {
        // Takes the slot's own entry without a range check, so files needs at least mSlot + 1
        // entries. Slot 1 of the top block notes "s1 a1 file 0 b_0.df3".
        return Note("file " + std::string(name.utf8_str()) + (blend ? " blend" : "") + " " +
                    std::string(files[static_cast<size_t>(mSlot)].utf8_str())) +
               "\n";
    }
    void GetPovStrDProfile(wxString& out, const wxString& name, std::vector<wxString>, DrawingBlock_cls*, bool,
                           float) override
    {
        out += Note("profile " + std::string(name.utf8_str())) + "\n";
    }
    void GetPovStrDensityBox(wxString& out, double, double, const wxString& name, const wxString& file,
                             const wxString& extra, DrawingBlock_cls*, std::vector<wxString>* interiors,
                             PositionAndDirection_cls, int n) override
    {
        out += Note("box " + std::string(name.utf8_str()) + " " + std::string(file.utf8_str()) + " " +
                    std::string(extra.utf8_str()) + " " + std::to_string(n)) +
               "\n";
        // The media box lists these interiors later, and the slot number in the text shows their
        // order there. The caller must pass a list, as null is not checked.
        interiors->push_back(wxString::Format("\tINTERIOR_%d()\n", mSlot));
    }
    void GetPovStrRootBlockObject(wxString& out, const wxString& name, DrawingBlock_cls*, int n) override
    {
        out += Note("root " + std::string(name.utf8_str()) + " " + std::to_string(n)) + "\n";
    }
    bool GetClippingInformation(const wxString&, double* min, double* max, bool follow) override
    {
        Note(std::string("clip") + (follow ? " first" : ""));
        if (!mClip)
            return false;
        // Narrows the given box instead of replacing it, so limits of several slots intersect.
        // With mMin[0] = 0.6 a min[0] of 0 becomes 0.6, while 0.7 would stay.
        for (int a = 0; a < 3; ++a) {
            min[a] = std::max(min[a], mMin[a]);
            max[a] = std::min(max[a], mMax[a]);
        }
        return true;
    }
    PovFog_cls* GetPFogTargettingMe(const wxString&, bool restart) override
    {
        Note(restart ? "fog scan" : "fog next");
        // Null means that no fog is found, which is why the expected log has one "fog scan" for
        // each slot and no "fog next".
        return nullptr;
    }
    wxString GetPovStrDiffObj(const wxString& inverse) override
    {
        Note("diff");
        // The first line of inverse goes behind a scene comment mark, so it is visible in the file
        // without changing the scene. An empty difference gives no text, although the call is
        // still noted.
        return mDifference.empty() ? wxString() : mDifference + "\t\t\t// " + inverse.BeforeFirst('\n') + "\n";
    }
    std::vector<SlotPovObject_cls> GetPovObjects() override { return mObjects; }

    bool mClip = false;
    double mMin[3] = {0, 0, 0}, mMax[3] = {1, 1, 1};
    wxString mDifference;
    std::vector<SlotPovObject_cls> mObjects;

private:
    wxString Note(const std::string& what)
    {
        // The active slot is looked up at the moment of the call, which shows whether the caller
        // had switched to this slot. "s0 a2 clip first" is slot 0 being asked while slot 2 was
        // active.
        const std::string line = "s" + std::to_string(mSlot) + " a" + std::to_string((*mppSlots)->GetActiveSlot()) +
                                 " " + what;
        mpLog->calls.push_back(line);
        return wxString::FromUTF8(line);
    }
    int mSlot;
    Log* mpLog;
    DF3SeqCtrl_cls** mppSlots;
};

// Replaces only the lookup of the chains, so the scene code of the base class runs as it is and
// talks to the recorders.
class RecordingSlots : public DF3SeqCtrl_cls {
public:
    RecordingSlots(wxWindow* parent, TimeCtrl_cls* time, Log* log) : DF3SeqCtrl_cls(parent, time)
    {
        // The chains keep the address of mpSelf, so the object must stay where it was built. The
        // fixture holds it by pointer and never moves it.
        for (int i = 0; i < kSlotCount; ++i)
            mChains.push_back(std::make_unique<RecordingChain>(i, log, &mpSelf));
        mpSelf = this;
    }
    SlotPovChain_cls* GetPPovChain(int slot) const override { return mChains[static_cast<size_t>(slot)].get(); }
    RecordingChain& Chain(int slot) { return *mChains[static_cast<size_t>(slot)]; }

private:
    DF3SeqCtrl_cls* mpSelf = nullptr;
    std::vector<std::unique_ptr<RecordingChain>> mChains;
};

class SlotPov : public BoxTreeSlotTest {
protected:
    void SetUp() override
    {
        BoxTreeSlotTest::SetUp();
        // Destroys the control of the base fixture first. The assignment alone would build the new
        // control while the old one still lived.
        mCtrl.reset();
        mCtrl = std::make_unique<RecordingSlots>(mpParent, &mClock, &mLog);
        // Has to follow the exchange, so that the link is made with the recording control and not
        // with the one just destroyed.
        LinkBoxTree();
        const double focus[3] = {0.0, 0.0, 0.0};
        DrawingBlock_cls::SetTreeParam(focus, 1, 1, 1.0);
    }
    // The cast holds because SetUp has put a RecordingSlots into mCtrl.
    RecordingSlots& Slots() { return static_cast<RecordingSlots&>(*mCtrl); }
    // The main box, split once (an octree of 8 leaves when split).
    DrawingBlock_cls Tree(bool split)
    {
        DrawingBlock_cls root;
        root.SetRoot();
        root.mbUse8Tree = split;
        std::vector<DrawingBlock_cls> list;
        // The top block reads the first four paths, one for each slot: a_0.df3 for slot 0 up to
        // d_0.df3 for slot 3.
        std::vector<wxString> paths = {"a_0.df3", "b_0.df3", "c_0.df3", "d_0.df3",
                                       "a1_0.df3", "b1_0.df3", "c1_0.df3", "d1_0.df3"};
        DrawingBlock_cls::GainDrawingBlockCopies(list, root, paths, nullptr, false, BoxCopyLayout_cls());
        // The children are held by value, so a reference to one is good only while the returned
        // tree lives and its child list keeps its size.
        DrawingBlock_cls tree = list.at(0);
        // Every block starts visible, so one that is invisible later was switched off by the write
        // under test.
        SetVisible(tree);
        return tree;
    }
    static void SetVisible(DrawingBlock_cls& b)
    {
        b.mbVisible = true;
        for (DrawingBlock_cls& c : b.mVCChild)
            SetVisible(c);
    }
    // Writes one block's media; returns the file's text and the calls.
    std::string Write(DrawingBlock_cls& block, std::string* out = nullptr)
    {
        // Calls() therefore reports the latest write alone.
        mLog.calls.clear();
        const std::string path = mDir.file("scene.pov");
        {
            // The inner scope closes the file before it is read back below.
            wxFile file(wxString::FromUTF8(path), wxFile::write);
            testing::internal::CaptureStdout();
            // The block goes in by address because the write may clear its mbVisible. The 7 comes
            // back at the end of the "box" calls and shows that the number is handed through.
            EXPECT_TRUE(Slots().GetPovStrDensityBox(file, block.GetTreePathStr(), block.GetFilePaths(), "<1,1,1>",
                                                    &block, PositionAndDirection_cls(), 7));
            // Fetched even if the caller does not want it, because this ends the capture and gtest
            // allows one capture of stdout at a time.
            const std::string printed = testing::internal::GetCapturedStdout();
            if (out != nullptr)
                *out = printed;
        }
        return ReadFileBytes(path);
    }
    std::string Calls() const
    {
        std::string all;
        for (const std::string& c : mLog.calls)
            all += c + "\n";
        return all;
    }

    Log mLog;
};

} // namespace

TEST_F(SlotPov, TopBlockWritesFilesThenProfilesThenBoxesSlotBySlot)
{
    DrawingBlock_cls tree = Tree(false);
    // Slot 2 is neither the first nor the last, so the "a2" of the later calls cannot be a
    // leftover of a loop that ended on slot 0 or 3.
    mCtrl->SetActiveSlot(2);
    std::string printed;
    const std::string text = Write(tree, &printed);
    EXPECT_EQ(printed, "") << "a scene write prints nothing";
    // Files, profiles and boxes are three passes in which the active slot follows the slot asked.
    // Clip, fog and difference are asked with slot 2 active again, and only the first clip call
    // carries "first".
    EXPECT_EQ(Calls(), "s0 a0 file 0 a_0.df3\ns1 a1 file 0 b_0.df3\ns2 a2 file 0 c_0.df3\ns3 a3 file 0 d_0.df3\n"
                       "s0 a0 profile 0\ns1 a1 profile 0\ns2 a2 profile 0\ns3 a3 profile 0\n"
                       "s0 a0 box 0 a_0.df3 <1,1,1> 7\ns1 a1 box 0 b_0.df3 <1,1,1> 7\n"
                       "s2 a2 box 0 c_0.df3 <1,1,1> 7\ns3 a3 box 0 d_0.df3 <1,1,1> 7\n"
                       "s0 a2 clip first\ns1 a2 clip\ns2 a2 clip\ns3 a2 clip\n"
                       "s0 a2 fog scan\ns1 a2 fog scan\ns2 a2 fog scan\ns3 a2 fog scan\n"
                       "s0 a2 diff\ns1 a2 diff\ns2 a2 diff\ns3 a2 diff\n");
    EXPECT_EQ(mCtrl->GetActiveSlot(), 2) << "the active slot stays as it was";
    // The file holds the texts in that order, then the media box with the
    // interiors of all slots.
    const size_t box = text.find("#declare BOX_0=\nobject {\n\tdifference {\n\t\tbox{");
    ASSERT_NE(box, std::string::npos) << text;
    EXPECT_LT(text.find("s3 a3 box 0"), box);
    // Each interior ends with its own newline and the writer adds one more, hence the blank line.
    // Searching from box on keeps a match in the earlier texts from counting.
    EXPECT_NE(text.find("\thollow\n\tINTERIOR_0()\n\n\tINTERIOR_1()\n", box), std::string::npos) << text;
    EXPECT_TRUE(tree.mbVisible);
}

// A leaf's profiles read the density functions of its own finer files, so
// the leaf declares them, with or without time remap.
TEST_F(SlotPov, ChildBlocksDeclareTheirOwnFiles)
{
    DrawingBlock_cls tree = Tree(true);
    ASSERT_EQ(tree.mVCChild.size(), 8u);
    DrawingBlock_cls& child = tree.mVCChild[0];
    Write(child);
    const std::string name(child.GetTreePathStr().utf8_str());
    EXPECT_NE(Calls().find("s0 a0 file " + name + " a_1_00/1.df3\n"), std::string::npos) << Calls();
    EXPECT_NE(Calls().find("s3 a3 file " + name + " d_1_00/1.df3\n"), std::string::npos) << Calls();
    EXPECT_LT(Calls().find("s3 a3 file "), Calls().find("s0 a0 profile " + name)) << "files before profiles";

    mClock.SetBUseTimeRemap(true);
    Write(child);
    // With time remap the recorder notes "blend" between the block name and the file, so the full
    // lines from above would not match such a call and only the start is searched.
    EXPECT_NE(Calls().find("s3 a3 file"), std::string::npos) << Calls();
    EXPECT_NE(Calls().find("blend"), std::string::npos);
    mClock.SetBUseTimeRemap(false);
}

TEST_F(SlotPov, ABlockOutsideTheVolumeClipGetsNoBoxAndDropsOutOfTheUnion)
{
    DrawingBlock_cls tree = Tree(true);
    mClock.SetBUseTimeRemap(true);
    // Slot 1 clips the volume to the upper 40 % of x.
    RecordingChain& clip = Slots().Chain(1);
    clip.mClip = true;
    clip.mMin[0] = 0.6;
    int outside = -1;
    // mGeom[3] is the upper x end. A block that ends at or below 0 lies in the lower half, 0 to
    // 0.5 of the volume, and so misses a clip that starts at 0.6.
    for (size_t i = 0; i < tree.mVCChild.size(); ++i)
        if (tree.mVCChild[i].mGeom[3] <= 0.0)
            outside = static_cast<int>(i);
    ASSERT_GE(outside, 0);
    // A reference, because the union below is built from tree and must see the flag that the write
    // changes.
    DrawingBlock_cls& child = tree.mVCChild[static_cast<size_t>(outside)];
    const std::string name(child.GetTreePathStr().utf8_str());

    const std::string text = Write(child);
    // Files and profiles are written before the clip is asked, so they are in the text even for a
    // block that gets no box.
    EXPECT_NE(text.find("file " + name), std::string::npos);
    EXPECT_NE(text.find("profile " + name), std::string::npos);
    EXPECT_EQ(text.find("#declare BOX_"), std::string::npos);
    EXPECT_FALSE(child.mbVisible);
    EXPECT_EQ(Calls().find("fog"), std::string::npos) << "nothing after the decision";
    const wxString unions = tree.GetPovStrDataBlock("", DrawingBlock_cls::POV_BOX, "");
    // Leaving a block out must take its whole entry away, so the braces still have to balance.
    EXPECT_EQ(unions.Freq('{') - unions.Freq('}'), 0);
    EXPECT_EQ(unions.find("BOX_" + name + "}"), wxString::npos) << unions;
    EXPECT_NE(unions.find("object { BOX_"), wxString::npos);

    // A block the clip box cuts keeps the clipped part, in its own
    // coordinates, and its difference text.
    clip.mDifference = "\t\tsphere { 0, 0.1 }\n";
    DrawingBlock_cls* inside = nullptr;
    for (DrawingBlock_cls& c : tree.mVCChild)
        if (c.mGeom[0] >= 0.0)
            inside = &c;
    ASSERT_NE(inside, nullptr);
    const std::string cut = Write(*inside);
    EXPECT_NE(cut.find("\t\tsphere { 0, 0.1 }\n"), std::string::npos) << cut;
    // The block covers 0.5 to 1 of the volume in x, so the clip start at 0.6 becomes (0.6 - 0.5) /
    // 0.5 = 0.2 of the block.
    EXPECT_NE(cut.find("box{<0.200000000000,"), std::string::npos) << cut;
    mClock.SetBUseTimeRemap(false);
}

TEST_F(SlotPov, SurfaceObjectsStandInEveryBlockCopyByKind)
{
    // The defaults describe an object that is drawn; OFF and CUT each change one flag that must
    // keep it out.
    auto object = [](int type, const char* tag, bool valid = true, bool empty = false) {
        SlotPovObject_cls o;
        o.mType = type;
        o.mStrTag = tag;
        o.mbValid = valid;
        o.mbClippingEmpty = empty;
        return o;
    };
    SlotPovObject_cls faces = object(kFilterThreeView, "TV");
    faces.mbMinus[2] = true;
    Slots().Chain(0).mObjects = {object(kFilterIsosurface, "ISO"), object(kFilterVolume, "VOL"),
                                 object(kFilterIsosurface, "OFF", false), object(kFilterIsosurface, "CUT", true, true)};
    Slots().Chain(2).mObjects = {object(kFilterCrossSection, "CS"), object(kFilterPovObject, "PO"), faces,
                                 object(kFilterStreamLine, "SL"), object(kFilterVelocityField, "VF")};
    DrawingBlock_cls block = Tree(false);
    std::vector<DrawingBlock_cls> blocks = {block, block};
    // The second copy is mirrored, so the counts also show that mirroring drops no object.
    blocks[1].mbMirror[0] = true;
    const wxString text = mCtrl->GetPovStrPolygonObject(blocks);
    // The counts run over both block copies: 2 is once in each copy, 1 is an object placed once
    // however many blocks there are, and 0 is one left out.
    struct Case {
        const char* part;
        size_t count;
    } cases[] = {{"object { ISOBOX_ISO0 }", 2},
                 {"OFF0", 0},
                 {"CUT0", 0},
                 {"VOL", 0},
                 {"object { OBJECT_C_SECTION_CS0 }", 2},
                 {"\tPOVOBJ_PO\n", 1},
                 {"object { OBJECT_THREE_VIEW_Z_MINUS_TV0}", 2},
                 {"_PLUS_TV0", 0},
                 {"object { OBJECT_STREAM_LINES_SL0\n", 2},
                 {"object { OBJECT_VELOCITYFIELD_VF0\n", 2}};
    for (const Case& c : cases) {
        size_t n = 0;
        for (size_t at = text.find(c.part); at != wxString::npos; at = text.find(c.part, at + 1))
            ++n;
        EXPECT_EQ(n, c.count) << c.part << "\n" << text;
    }
    EXPECT_EQ(mCtrl->GetPovStrPolygonObject({}), "");
}

TEST_F(SlotPov, ChainTextsGatherSlotBySlot)
{
    mCtrl->SetActiveSlot(3);
    // Colour maps are asked with each slot active in turn, whereas the fog texts are asked with
    // slot 3 left active throughout.
    EXPECT_EQ(mCtrl->GetPovStrColorMapsAllDF3(), "s0 a0 maps\ns1 a1 maps\ns2 a2 maps\ns3 a3 maps\n");
    EXPECT_EQ(mCtrl->GetPovStrFog(), "s0 a3 fog\ns1 a3 fog\ns2 a3 fog\ns3 a3 fog\n");
    EXPECT_EQ(mCtrl->GetActiveSlot(), 3);
}
