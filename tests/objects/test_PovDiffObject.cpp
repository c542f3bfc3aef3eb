// The difference object as a chain item: its block, its pose pool, its
// cut-out text and how the renderer takes that text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "animation/clsParameters.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterCtrl.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "objects/ChainText.h"
#include "objects/clsPovDiffObject.h"

namespace diffobject_test {

// The cast is not checked at run time, so index must name a difference object. The pointer is the
// chain's own item, which the tests use but do not delete.
PovDiffObject_cls* DiffAt(FilterCtrl_cls& chain, int index)
{
    return static_cast<PovDiffObject_cls*>(chain.GetPItem(index));
}

// Adds at place -1 and then takes the last item, so this works only while -1 means the end of the
// list. The null second argument leaves the object at its defaults. The pose is not evaluated
// here, which is why some tests do that themselves before they ask for text.
PovDiffObject_cls* AddDiff(FilterCtrl_cls& chain)
{
    chain.AddToList(-1, new PovDiffObject_cls(&chain, nullptr));
    return DiffAt(chain, chain.GetItemCount() - 1);
}

// Sets a pose of ten numbers: 0 to 2 are the position, 3 to 5 the scale and 6 to 9 the angles in
// degrees. Only the address is handed on, without a length, so the list has to hold all ten.
void SetDiffPose(PovDiffObject_cls* item, std::initializer_list<double> values)
{
    item->GetPParamActive()->ExecCommandInitSet(std::data(values));
    // The returned values are dropped; the call is made so that the pose has been evaluated with
    // its new keys before a test asks for the text.
    item->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0);
}

} // namespace diffobject_test

using namespace diffobject_test;

TEST(PovDiffObject, ANewObjectIsAnActiveBoxAndItsBlockReadsBackByteForByte)
{
    FilterCtrl_cls chain(nullptr);
    PovDiffObject_cls* item = AddDiff(chain);
    EXPECT_EQ(item->GetTag(), "DiffObject00");
    EXPECT_EQ(item->GetFilterStatusStr(), "DiffObject::");
    EXPECT_TRUE(item->mbHasParameter);
    const std::wstring fresh = item->SerializeConf().ToStdWstring();
    // A search with rfind from position 0 can match only at the very beginning, so a result of 0
    // means that the block starts with these lines in this order.
    EXPECT_EQ(fresh.rfind(L"--PovDiffObject\nFilterValid=1\nPovDiffObjectType=1\n"
                          L"PovDiffObjectShapeParam=1.000000\nPovDiffObjectHideWire=0\nParameter_PovDiffObject\n",
                          0),
              0u)
        << fresh;
    // No name line is written, yet the object read back below is again called DiffObject00, so its
    // name does not depend on the text.
    EXPECT_EQ(fresh.find(L"FilterName="), std::wstring::npos);
    EXPECT_EQ(fresh.substr(fresh.size() - 6), L"--END\n");

    // Away from every default: the text survives a read and a new write.
    PovDiffObjectData_cls* data = item->GetPCData();
    data->mCType.mValue = PovDiffObjectData_cls::kCylinder;
    // 0.25 is exact both in binary and in six decimals, so rounding cannot disturb the comparison
    // of the texts.
    data->mCShapeParam.mValue = 0.25f;
    data->mCHideWire.mValue = true;
    data->mCValid.mValue = false;
    SetDiffPose(item, {0.5, -1, 2, 3, 1, 0.5, 10, 20, 30, 40});
    const std::wstring text = item->SerializeConf().ToStdWstring();
    FilterCtrl_cls read(nullptr);
    objects_test::ReadIntoChain(read, text);
    ASSERT_EQ(read.GetItemCount(), 1);
    PovDiffObject_cls* back = DiffAt(read, 0);
    // Comparing whole texts covers all the written keys at once: one that was written but not read
    // would come back as its default and differ here.
    EXPECT_EQ(back->SerializeConf().ToStdWstring(), text);
    EXPECT_EQ(back->GetName(), "DiffObject00");
    EXPECT_FALSE(back->IsValid());
    // The read object has a pose of its own with the same keys.
    EXPECT_NE(back->GetPParamActive(), item->GetPParamActive());
    EXPECT_DOUBLE_EQ(back->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0)[9], 40.0);
}

TEST(PovDiffObject, BlocksWithMissingOrStrangeValuesGiveSoundObjects)
{
    struct Case {
        const wchar_t* block;
        // Unsigned, although a block may name -1: that has to end at the plane, the lowest entry,
        // and not wrap round to a huge number that would be held at the cylinder.
        unsigned int shape;
        // Whether the object gives any cut-out text. The inactive case keeps its box shape but
        // writes nothing.
        bool writes;
    };
    const Case cases[] = {
        // No shape line: a box.
        {L"--PovDiffObject\nFilterValid=1\n--END\n", PovDiffObjectData_cls::kBox, true},
        {L"--PovDiffObject\nPovDiffObjectType=2\n--END\n", PovDiffObjectData_cls::kSphere, true},
        // Cut off before its end: read to the end of the text.
        {L"--PovDiffObject\nPovDiffObjectType=0\n", PovDiffObjectData_cls::kPlane, true},
        // A shape past the panel's list is held at its nearest entry.
        {L"--PovDiffObject\nPovDiffObjectType=99\n--END\n", PovDiffObjectData_cls::kCylinder, true},
        {L"--PovDiffObject\nPovDiffObjectType=-1\nPovDiffObjectShapeParam=nan\n--END\n", PovDiffObjectData_cls::kPlane,
         true},
        {L"--PovDiffObject\nFilterValid=0\n--END\n", PovDiffObjectData_cls::kBox, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        FilterCtrl_cls chain(nullptr);
        objects_test::ReadIntoChain(chain, c.block);
        ASSERT_EQ(chain.GetItemCount(), 1);
        EXPECT_EQ(DiffAt(chain, 0)->GetPCData()->mCType.mValue, c.shape);
        DiffAt(chain, 0)->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0);
        EXPECT_EQ(DiffAt(chain, 0)->GetPovStrDiffObj("P\n").empty(), !c.writes);
    }
    // A shape no panel offers (one set past the list) cuts nothing rather
    // than writing a broken scene.
    for (unsigned int shape : {4u, 99u, 4294967295u}) {
        FilterCtrl_cls chain(nullptr);
        objects_test::ReadIntoChain(chain, L"--PovDiffObject\n--END\n");
        ASSERT_EQ(chain.GetItemCount(), 1);
        // Set straight in the data, past the reading step that holds 99 at the cylinder, so the
        // text function itself meets the bad number. 4294967295 is what -1 becomes in 32 unsigned
        // bits.
        DiffAt(chain, 0)->GetPCData()->mCType.mValue = shape;
        DiffAt(chain, 0)->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0);
        EXPECT_EQ(DiffAt(chain, 0)->GetPovStrDiffObj("P\n"), "") << shape;
    }

    // A pose that is not a number anywhere cuts nothing.
    FilterCtrl_cls chain(nullptr);
    PovDiffObject_cls* item = AddDiff(chain);
    SetDiffPose(item, {0, 0, 0, 1, 1, 1, std::numeric_limits<double>::quiet_NaN(), 0, 0, 0});
    EXPECT_EQ(item->GetPovStrDiffObj(""), "");
    // Replaces the whole pose, so the NaN angle is gone and the infinite y scale alone has to
    // empty the text.
    SetDiffPose(item, {0, 0, 0, 1, std::numeric_limits<double>::infinity(), 1, 0, 0, 0, 0});
    EXPECT_EQ(item->GetPovStrDiffObj(""), "");
}

// POV-Ray applies transformations in the order written, so the unit shape is scaled and turned
// about its own centre before it is moved; then come the caller's text and the half-unit shift.
// For the turned plane, angle 9 gives 30 about z, angle 8 is 0 and is left out, angle 7 gives 45
// about x, and angle 6 is left out.
TEST(PovDiffObject, TheCutOutTextFollowsShapeAndPose)
{
    struct Case {
        const char* what;
        unsigned int shape;
        float shapeParam;
        // The list only refers to its numbers. They live as long as the cases array because that
        // array is initialised directly from braces; a Case copied out of this function would
        // point at dead storage.
        std::initializer_list<double> pose;
        const char* text;
    };
    const Case cases[] = {
        {"initial box", PovDiffObjectData_cls::kBox, 1.0f, {0, 0, 0, 1, 1, 1, 0, 0, 0, 0},
         "\t\tbox{ <-0.5, -0.5, -0.5> <0.5, 0.5, 0.5>\n"
         "\t\t\tscale<1.000000,1.000000,1.000000>\n"
         "\t\t\ttranslate<0.000000,0.000000,0.000000>\n"
         "PLACE\n"
         "\t\t\ttranslate < 0.5, 0.5, 0.5>\t\t}\n"},
        // Only angles that are not 0 write a line: 9 first, then 8, 7, 6.
        {"turned plane", PovDiffObjectData_cls::kPlane, 1.0f, {1, 2, 3, 2, 2, 2, 0, 45, 0, 30},
         "\t\tplane{ z, 0\n"
         "\t\t\tscale<2.000000,2.000000,2.000000>\n"
         "\t\t\trotate<0,0,30>\n"
         "\t\t\trotate<45,0,0>\n"
         "\t\t\ttranslate<1.000000,2.000000,3.000000>\n"
         "PLACE\n"
         "\t\t\ttranslate < 0.5, 0.5, 0.5>\t\t}\n"},
        {"all four angles", PovDiffObjectData_cls::kSphere, 1.0f, {0, 0, 0, 1, 1, 1, 4, 3, 2, 1.5},
         "\t\tsphere{ <0, 0, 0>, 0.5\n"
         "\t\t\tscale<1.000000,1.000000,1.000000>\n"
         "\t\t\trotate<0,0,1.5>\n"
         "\t\t\trotate<0,2,0>\n"
         "\t\t\trotate<3,0,0>\n"
         "\t\t\trotate<0,0,4>\n"
         "\t\t\ttranslate<0.000000,0.000000,0.000000>\n"
         "PLACE\n"
         "\t\t\ttranslate < 0.5, 0.5, 0.5>\t\t}\n"},
        // The views may show a cone; the cut is the cylinder.
        {"cone in the views", PovDiffObjectData_cls::kCylinder, 0.0f, {-0.25, 0, 0, 0.5, 0.5, 3, 0, 0, 0, 0},
         "\t\tcone{ <0, 0, -0.5>, 0.5, <0, 0, 0.5> 0.5\n"
         "\t\t\tscale<0.500000,0.500000,3.000000>\n"
         "\t\t\ttranslate<-0.250000,0.000000,0.000000>\n"
         "PLACE\n"
         "\t\t\ttranslate < 0.5, 0.5, 0.5>\t\t}\n"},
    };
    // Has to stay in scope for the whole loop. The expected texts keep the decimal point, since in
    // POV-Ray a comma separates the parts of a vector.
    CommaLocale comma;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FilterCtrl_cls chain(nullptr);
        PovDiffObject_cls* item = AddDiff(chain);
        item->GetPCData()->mCType.mValue = c.shape;
        item->GetPCData()->mCShapeParam.mValue = c.shapeParam;
        SetDiffPose(item, c.pose);
        EXPECT_EQ(item->GetPovStrDiffObj("PLACE\n"), c.text);
    }
}

TEST(PovDiffObject, TheChainGathersTheActiveObjectsInListOrder)
{
    FilterCtrl_cls chain(nullptr);
    PovDiffObject_cls* a = AddDiff(chain);
    PovDiffObject_cls* b = AddDiff(chain);
    PovDiffObject_cls* c = AddDiff(chain);
    a->GetPCData()->mCType.mValue = PovDiffObjectData_cls::kSphere;
    b->GetPCData()->mCValid.mValue = false;
    c->GetPCData()->mCType.mValue = PovDiffObjectData_cls::kPlane;
    for (PovDiffObject_cls* item : {a, b, c})
        item->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0);
    EXPECT_EQ(chain.GetPovStrDiffObj("P\n"), a->GetPovStrDiffObj("P\n") + c->GetPovStrDiffObj("P\n"));
    EXPECT_EQ(b->GetPovStrDiffObj("P\n"), "");
    // Each shape opens one brace and its transformations use angle brackets, so two braces mean
    // two shapes, the sphere and the plane.
    EXPECT_EQ(chain.GetPovStrDiffObj("P\n").Freq('{'), 2u);
}

TEST(PovDiffObject, PoolEntriesStayWithUndoneObjectsAndAreNeverGivenBack)
{
    // The undo list is shared by the whole program, so steps left by other tests are dropped
    // before this one counts on what the next undo will do.
    GCUndoList.Clear();
    FilterCtrl_cls chain(nullptr);
    // The pool outlives the single test and may already hold entries, so the expected indices are
    // counted from here and not from 0.
    const int base = static_cast<int>(PovDiffObjectData_cls::Pool().GetEntryCount(0));
    PovDiffObject_cls* first = AddDiff(chain);
    AddDiff(chain);
    EXPECT_EQ(first->GetPCData()->mParamIndex, base);
    EXPECT_EQ(DiffAt(chain, 1)->GetPCData()->mParamIndex, base + 1);
    Parameters_cls* pose = first->GetPParamActive();
    SetDiffPose(first, {3, 0, 0, 1, 1, 1, 0, 0, 0, 0});
    chain.DeleteFilter(first);
    ASSERT_EQ(chain.GetItemCount(), 1);
    // The remaining object's name is free again for a new one.
    PovDiffObject_cls* added = AddDiff(chain);
    EXPECT_EQ(added->GetName(), "DiffObject00");
    // The new object gets a third entry, although the deleted one no longer uses its own. Reusing
    // that entry would let the two objects share a pose once the deletion is undone.
    EXPECT_EQ(added->GetPCData()->mParamIndex, base + 2);
    // Brings the deleted object back to place 0 and keeps the one added since, so the count goes
    // from 2 to 3.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    ASSERT_EQ(chain.GetItemCount(), 3);
    EXPECT_EQ(DiffAt(chain, 0)->GetPParamActive(), pose);
    EXPECT_DOUBLE_EQ(pose->GetPInterpolatedValue(0.0, 0.0)[0], 3.0);
    // Cleared while the local chain still exists, so that no undo step outlives the chain it
    // belongs to.
    GCUndoList.Clear();
}

TEST(PovDiffObject, TheRendererCutsTheShapeOutOfTheBox)
{
    // A thin red slab filling the unit square, seen from the front; a
    // cylinder along z through its middle and a half-space plane below
    // z = 0.1 of the slab's corner region.
    FilterCtrl_cls chain(nullptr);
    PovDiffObject_cls* hole = AddDiff(chain);
    hole->GetPCData()->mCType.mValue = PovDiffObjectData_cls::kCylinder;
    hole->GetPCData()->mCShapeParam.mValue = 0.0f;
    // Scale 0.4 turns the radius of 0.5 into 0.2, and the closing half-unit shift puts the axis at
    // x = y = 0.5. The length of 4 runs from z = -1.5 to 2.5, right through the slab at 0.45 to
    // 0.55.
    SetDiffPose(hole, {0, 0, 0, 0.4, 0.4, 4, 0, 0, 0, 0});
    PovDiffObject_cls* turned = AddDiff(chain);
    turned->GetPCData()->mCType.mValue = PovDiffObjectData_cls::kBox;
    // A box turned by 45 degrees about z and moved to the left-hand edge.
    SetDiffPose(turned, {-0.5, 0, 0, 0.3, 0.3, 4, 45, 0, 0, 0});
    for (PovDiffObject_cls* item : {hole, turned})
        item->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0);
    // Scaling by 1 changes nothing, so the shapes lie just where their poses and the half-unit
    // shift put them.
    const std::string cut = chain.GetPovStrDiffObj("\t\t\tscale 1\n").ToStdString();

    TempDir dir;
    // The slab stands first because a POV-Ray difference cuts the later objects out of the first.
    // Ambient 1 with diffuse 0 shows the red without a light. Against white, green tells the two
    // apart: high through a hole, low on the slab.
    WriteFileBytes(dir.file("scene.pov"),
                   "#version 3.7;\n"
                   "global_settings { assumed_gamma 1.0 }\n"
                   "background { color rgb <1, 1, 1> }\n"
                   "camera { orthographic location <0.5, 0.5, -3> look_at <0.5, 0.5, 0.5> right x * 1.2 up y * 0.9 }\n"
                   "object {\n\tdifference {\n\t\tbox { <0, 0, 0.45>, <1, 1, 0.55> }\n" +
                       cut +
                       "\t}\n\tpigment { color rgb <1, 0, 0> } finish { ambient 1 diffuse 0 }\n}\n");
    const PovRenderResult render = RenderPovScene(dir.file("scene.pov"), 120, 90);
    ASSERT_TRUE(render.ok) << render.log;
    // The picture spans x from -0.1 to 1.1 and y from -0.075 to 1.075.
    const auto at = [&render](double x, double y) {
        return PixelOf(render.image, static_cast<int>((x + 0.1) / 1.2 * 120),
                       static_cast<int>((1.075 - y) / 1.15 * 90));
    };
    const Rgb centre = at(0.5, 0.5);
    EXPECT_GT(centre.g, 200) << "the cylinder's hole";
    const Rgb slab = at(0.85, 0.85);
    EXPECT_GT(slab.r, 200);
    EXPECT_LT(slab.g, 50) << "the slab stays where nothing cuts";
    const Rgb edge = at(0.02, 0.5);
    EXPECT_GT(edge.g, 200) << "the turned box cuts the left edge";
    // The turned box is centred on x = 0 and its half diagonal is 0.15 times the root of 2, about
    // 0.212, while the cylinder begins at 0.5 - 0.2 = 0.3. So 0.255 lies on the strip of slab left
    // between the two cuts.
    const Rgb nearEdge = at(0.255, 0.5);
    EXPECT_LT(nearEdge.g, 50);
}
