// The isosurface's scene text: what each setting writes, once per block
// and scene, and scenes the real renderer draws from the density file and
// from the packed mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovFog.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsPovVolume.h"

namespace {

// Restores the program-wide settings each test changes.
class IsoText : public ::testing::Test {
protected:
    // The settings are static members, so a change made by one test would reach the next. They are
    // saved as text before the test touches them, and mpIso only points at the item in the chain.
    void SetUp() override
    {
        mSaved = PovIsosurface_cls::SerializeStaticConf();
        mChain.AddToList(-1, new PovIsosurface_cls(&mChain, nullptr));
        mpIso = dynamic_cast<PovIsosurface_cls*>(mChain.GetPItem(0));
    }
    // Feeds the saved text back line by line. mSaved stays as it is, so this can run more than
    // once in a test; SettingsChangeTheirLines calls it before each case.
    void TearDown() override
    {
        std::wistringstream in(mSaved.ToStdWstring());
        std::wstring line;
        while (std::getline(in, line))
            PovIsosurface_cls::ReadStrLineStaticConf(line);
    }
    // Returns only what this one call writes, as out starts empty. A second call with the same
    // path gives nothing until the chain's written tags are cleared.
    wxString Text(const wxString& path = "0", const wxString& file = "data.df3")
    {
        wxString out;
        mpIso->GetPovStrIsosurfBox(&out, path, file, "<1,1,1>", 0.0f, 0, 0.0, nullptr, nullptr);
        return out;
    }
    void SetLevel(double c) { mpIso->GetPCData()->GetPInterpolated()[0] = c; }

    wxString mSaved;
    FilterCtrl_cls mChain{nullptr};
    PovIsosurface_cls* mpIso = nullptr;
};

// A dense ball of n^3 voxels as a df3 file: three big-endian sizes, then
// the bytes, x fastest.
std::vector<unsigned char> IsoTextBall(int n)
{
    std::vector<unsigned char> v(static_cast<size_t>(n) * n * n);
    // The centre falls between voxels when n is even: 11.5 for n = 24.
    const double c = (n - 1) / 2.0;
    size_t i = 0;
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x, ++i) {
                const double d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c));
                // The value is 127.5, half of 255, at distance 0.3 n and falls by 60 per voxel
                // outward. For n = 24 that is radius 7.2, with 255 inside about 5.1 and 0 beyond
                // about 9.3. The clamp comes before the cast because converting an out-of-range
                // double to unsigned char is undefined.
                v[i] = static_cast<unsigned char>(std::fmax(0.0, std::fmin(255.0, 127.5 + 60.0 * (n * 0.3 - d))));
            }
    return v;
}

// Writes n three times, high byte first, so 24 becomes the bytes 0 and 24. The three sizes are
// equal, so v must hold n^3 bytes and n must fit in 16 bits.
std::string IsoTextDf3(const std::vector<unsigned char>& v, int n)
{
    std::string out;
    for (int k = 0; k < 3; ++k) {
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(n & 255);
    }
    out.append(v.begin(), v.end());
    return out;
}

// Holds no object: the test appends the declarations and places the box itself. The box is centred
// on the origin, where the camera looks, and the light stands behind the camera so the visible
// side is lit. The black background lets a pixel sum of 0 mean "nothing drawn".
const char* const kIsoTextScene = "#version 3.7;\n"
                           "global_settings { assumed_gamma 1.0 }\n"
                           "background { color rgb <0, 0, 0> }\n"
                           "camera { location <0, 0, -2.2> look_at <0, 0, 0> }\n"
                           "light_source { <0, 0, -5> color rgb <1, 1, 1> }\n";

} // namespace

TEST_F(IsoText, EachBlockIsDeclaredOncePerScene)
{
    const wxString first = Text("0");
    EXPECT_TRUE(first.StartsWith("\n#declare ISOFUNC_000=function{\n\tpattern{\n\t\tdensity_file df3 \"data.df3\"\n"
                                 "\t\tinterpolate 1\n\t\tscale <1, 1, 1>\n\t}\n}\n"))
        << first;
    // POV-Ray takes the inside of an isosurface to be where the function is below the threshold.
    // Negating both keeps the dense side inside: density 0.8 gives -0.8, which is below -0.5.
    EXPECT_NE(first.find("\n#declare ISOSURF_000=isosurface{\n\tfunction { - ISOFUNC_000(x, y, z) }\n"
                         "\tthreshold -0.5\n\taccuracy 0.001000\n\tmax_gradient 200.000000\n"
                         "\tevaluate 100.000000, 1.200000, 0.800000\n\tmax_trace 1\n\topen\n}\n"),
              wxString::npos)
        << first;
    EXPECT_NE(first.find("#declare ISOFINISH_000=finish{\n"), wxString::npos);
    EXPECT_NE(first.find("\n#declare ISOTEX_000=texture{\n"), wxString::npos);
    EXPECT_NE(first.find("\n#declare ISOBOX_000=object{\n\tdifference { \n\tobject { ISOSURF_000 }\n"), wxString::npos);
    // A new surface is hollow; global mapping sets the flag.
    EXPECT_NE(first.find("\thollow\n"), wxString::npos);
    EXPECT_TRUE(first.EndsWith("\ttranslate < -0.5, -0.5, -0.5 >\n}\n\n#declare ISOTEXGLOBAL_000=1;\n\n")) << first;
    // Block 0 is already written in this scene, so a repeat must add nothing; declaring it again
    // is what the tags prevent.
    EXPECT_TRUE(Text("0").empty());
    // Another path is another block and is still written. The path ends the name: "0" gives 000
    // and "01" gives 0001.
    EXPECT_NE(Text("01").find("ISOBOX_0001="), wxString::npos);
    mChain.ClearPovWrittenTags();
    EXPECT_EQ(Text("0"), first);

    // Without this the text would be empty because block 0 is already written, and the check of
    // the valid flag below would prove nothing.
    mChain.ClearPovWrittenTags();
    mpIso->GetPCData()->mCValid.mValue = false;
    EXPECT_TRUE(Text("0").empty());
}

TEST_F(IsoText, SettingsChangeTheirLines)
{
    // One setting and its effect on the text. A null present or absent means that side is not
    // checked.
    struct Case {
        const char* what;
        std::function<void(PovIsosurface_cls*)> set;
        const char* present;
        const char* absent;
    };
    // The minus sign is written apart from the number, so level 0 reads "-0". A level of 2 is
    // expected to give the same line as level 0. Inverting flips the sign of both the function and
    // the threshold.
    const Case cases[] = {
        {"level 0", [](PovIsosurface_cls* i) { i->GetPCData()->GetPInterpolated()[0] = 0.0; }, "\tthreshold -0\n",
         nullptr},
        {"unreachable level", [](PovIsosurface_cls* i) { i->GetPCData()->GetPInterpolated()[0] = 2.0; },
         "\tthreshold -0\n", nullptr},
        {"inverse", [](PovIsosurface_cls* i) { i->GetPCData()->mCInverse.mValue = true; },
         "\tfunction { + ISOFUNC_000(x, y, z) }\n\tthreshold 0.5\n", nullptr},
        {"static gradient", [](PovIsosurface_cls*) { PovIsosurface_cls::msCTypeGradient.mValue = 0; }, nullptr,
         "\tevaluate"},
        {"all intersections", [](PovIsosurface_cls*) { PovIsosurface_cls::msCMaxTrace.mValue = 0; },
         "\tall_intersections\n", "max_trace"},
        {"closed", [](PovIsosurface_cls* i) { i->GetPCData()->mCCloseSurface.mValue = true; }, nullptr, "\topen\n"},
        {"solid", [](PovIsosurface_cls* i) { i->GetPCData()->mCInteriorStr.mStrValue = "Solid"; }, nullptr,
         "\thollow\n"},
        {"local mapping", [](PovIsosurface_cls* i) { i->GetPCTexProperty()->mCMappingCoord.mValue = 1; },
         "\ttexture { ISOTEX_000\n\t\tscale<1,1,1>\n\t\ttranslate<0.5,0.5,0.5>\n }\n", "ISOTEXGLOBAL_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Some cases change static settings, which a new object does not reset, so the saved ones
        // are put back first. The fixture's own TearDown undoes the last case.
        TearDown();
        // A fresh chain has no written tags, and a fresh surface carries none of the previous
        // case's object settings.
        FilterCtrl_cls chain(nullptr);
        chain.AddToList(-1, new PovIsosurface_cls(&chain, nullptr));
        auto* iso = dynamic_cast<PovIsosurface_cls*>(chain.GetPItem(0));
        c.set(iso);
        wxString text;
        iso->GetPovStrIsosurfBox(&text, "0", "data.df3", "<1,1,1>", 0.0f, 0, 0.0, nullptr, nullptr);
        if (c.present != nullptr) {
            EXPECT_NE(text.find(c.present), wxString::npos) << text;
        }
        if (c.absent != nullptr) {
            EXPECT_EQ(text.find(c.absent), wxString::npos) << text;
        }
    }
}

TEST_F(IsoText, FogsAimedAtTheSurfaceFillItInChainOrder)
{
    // Index -1 appends, so the new fog is the last item of the chain and is fetched from there.
    auto addFog = [this](const wxString& target) {
        PovFogData_cls data;
        data.mCTargetStr.mStrValue = target;
        mChain.AddToList(-1, new PovFog_cls(&mChain, &data));
        return dynamic_cast<PovFog_cls*>(mChain.GetPItem(mChain.GetItemCount() - 1));
    };
    // Without fog the surface holds no medium.
    wxString text = Text();
    EXPECT_EQ(text.Find("MediaFog"), wxNOT_FOUND) << text;

    PovFog_cls* first = addFog(mpIso->GetName());
    // Stands between the two surface fogs, so the search for targets must pass over it and go on
    // to the second one.
    PovFog_cls* volumeFog = addFog("Volume");
    PovFog_cls* second = addFog(mpIso->GetName());
    // The text without fog has already written block 0; without clearing, the next text would be
    // empty.
    mChain.ClearPovWrittenTags();
    text = Text();
    EXPECT_NE(text.Find("\thollow\n"), wxNOT_FOUND) << text;
    const wxString a = "\tinterior{\n\t" + first->GetPovStrFogForUse() + "\t}\n";
    const wxString b = "\tinterior{\n\t" + second->GetPovStrFogForUse() + "\t}\n";
    // If the two interiors were equal, both searches would find the same place and the order check
    // below would mean nothing.
    ASSERT_NE(a, b);
    const int at = text.Find(a), bt = text.Find(b);
    EXPECT_NE(at, wxNOT_FOUND) << text;
    // wxNOT_FOUND is -1, so a missing second fog fails here too once the first has been found.
    EXPECT_GT(bt, at) << text;
    // The fog aimed at the volume is not in the surface.
    EXPECT_EQ(text.Find(volumeFog->GetPovStrFogForUse()), wxNOT_FOUND) << text;
}

TEST_F(IsoText, NoDensityFileAndAVolumeInterior)
{
    const wxString empty = Text("0", "");
    // With no file name the function is the constant 0 and the surface is replaced by a box
    // without extent, so the declared names still exist for whatever uses them.
    EXPECT_NE(empty.find("=function{\n0}\n"), wxString::npos) << empty;
    EXPECT_NE(empty.find("\tdifference { \n\t\tbox{ <0, 0, 0> <0, 0, 0> }\n"), wxString::npos) << empty;

    mChain.AddToList(-1, new PovVolume_cls(&mChain, nullptr));
    mChain.AddToList(-1, new PovVolume_cls(&mChain, nullptr));
    mpIso->GetPCData()->mCInteriorStr.mStrValue = "Volume01";
    mChain.ClearPovWrittenTags();
    const wxString filled = Text("0");
    // The macro name joins the volume's number and the block path: 01 and 0 give 010. It is not
    // the chain index, which is 2 for the second volume.
    EXPECT_NE(filled.find("\thollow\n\tINTERIOR_010()\n"), wxString::npos) << filled;

    // An interior naming a volume the chain does not hold (gone, or a
    // project's text) calls no macro: nothing would declare it.
    mpIso->GetPCData()->mCInteriorStr.mStrValue = "Volume07";
    mChain.ClearPovWrittenTags();
    const wxString orphan = Text("0");
    EXPECT_EQ(orphan.find("INTERIOR_"), wxString::npos) << orphan;
}

TEST_F(IsoText, TheRendererDrawsTheSurfaceFromTheDensityFileAndAsPackedMesh)
{
    TempDir dir;
    const int n = 24;
    const std::vector<unsigned char> ball = IsoTextBall(n);
    WriteFileBytes(dir.file("ball.df3"), IsoTextDf3(ball, n));
    // n has to stay a compile-time constant: braces do not allow narrowing a run-time int to
    // unsigned.
    const unsigned int dims[3] = {n, n, n};
    // The mesh is built from these voxels, while the other output reads ball.df3. Both come from
    // the same array, which is what makes the outlines comparable.
    mpIso->RefreshFilter(ball.data(), dims, 0);
    mpIso->GetPCTexProperty()->mCColorArray.mAValue[0] = 1.0f;
    // This setting belongs to the volume class and the fixture saves only the isosurface's, so the
    // test keeps it itself.
    const bool periodicBefore = PovVolume_cls::msCbPeriodic.mValue;
    // The layer size of 24 layers: the last one stretched onto the box.
    const wxString layerSize = "<1.04348,1.04348,1.04348>";
    for (bool periodic : {true, false}) {
        PovVolume_cls::msCbPeriodic.mValue = periodic;
        std::vector<wxImage> pictures;
        // Type 0 reads the density file and type 2 writes the packed mesh, so pictures[0] and
        // pictures[1] follow in that order.
        for (unsigned int type : {0u, 2u}) {
            SCOPED_TRACE(testing::Message() << "periodic " << periodic << ", type " << type);
            PovIsosurface_cls::msCOutputType.mValue = type;
            // Each round writes block 0 again into a new scene, so the tags of the round before
            // must go.
            mChain.ClearPovWrittenTags();
            wxString text;
            // The layer size is 24 / 23 = 1.04348. It should appear as the scale only when the
            // data is not periodic; otherwise the density scale is 1 and the mesh has none.
            mpIso->GetPovStrIsosurfBox(&text, "0", "ball.df3", layerSize, 0.0f, 0, 0.0, nullptr, nullptr);
            // Both ways read the data as the volume's media do.
            EXPECT_NE(text.find(type == 0 ? "\t\tscale " + (periodic ? wxString("<1, 1, 1>") : layerSize)
                                          : "ISOSURF_000" + (periodic ? wxString(" }") : " scale " + layerSize)),
                      wxString::npos)
                << text;
            // The text only declares things, so the box has to be placed here. With global mapping
            // it carries no texture of its own, and ISOTEX_000 is given at the placement.
            WriteFileBytes(dir.file("scene.pov"), std::string(kIsoTextScene) + text.ToStdString() +
                                                      "object { ISOBOX_000 texture { ISOTEX_000 } }\n");
            const PovRenderResult render = RenderPovScene(dir.file("scene.pov"));
            ASSERT_TRUE(render.ok) << render.log;
            // The ball fills the middle of the picture; the corner stays empty.
            const Rgb centre = PixelOf(render.image, 32, 24);
            const Rgb corner = PixelOf(render.image, 1, 1);
            EXPECT_GT(centre.r, 60);
            EXPECT_EQ(corner.r + corner.g + corner.b, 0);
            pictures.push_back(render.image);
        }
        // The surface from the density file and the mesh of the same data
        // have one outline.
        int both = 0, either = 0;
        for (int y = 0; y < pictures[0].GetHeight(); ++y)
            for (int x = 0; x < pictures[0].GetWidth(); ++x) {
                const Rgb a = PixelOf(pictures[0], x, y), b = PixelOf(pictures[1], x, y);
                // A pixel counts as part of the ball when its channels sum to more than 30 of 765,
                // which leaves out nearly black edge pixels.
                const bool inA = a.r + a.g + a.b > 30, inB = b.r + b.g + b.b > 30;
                both += inA && inB ? 1 : 0;
                either += inA || inB ? 1 : 0;
            }
        // Keeps the ratio below from dividing by zero, and stops two almost empty pictures from
        // passing as equal.
        ASSERT_GT(either, 100);
        // Shared pixels over pixels covered by either picture: 950 shared of 1000 covered just
        // passes. A shift or a change of size lowers it.
        EXPECT_GE(static_cast<double>(both) / either, 0.95) << "periodic " << periodic;
    }
    PovVolume_cls::msCbPeriodic.mValue = periodicBefore;
}

TEST(IsoTextPlacement, SamplesLieWhereTheRendererReadsThem)
{
    const bool periodicBefore = PovVolume_cls::msCbPeriodic.mValue;
    struct Case {
        bool periodic, interpolated;
        unsigned int n;
        // Sample i lies at first + i * step in a box of length 1. Stretched, 5 samples have step 1
        // / (5 - 1) = 0.25, so the last is at 1. As cells, 4 voxels start at 0.5 / 4 = 0.125. For
        // one layer the stretched step would divide by zero, hence the fixed 0 and 1.
        double first, step;
    } const cases[] = {
        // The renderer's interpolating read: sample i at i / n.
        {true, true, 4, 0.0, 0.25},
        // Stretched by the layer size: the last sample on the far face.
        {false, true, 5, 0.0, 0.25},
        // Without interpolation each voxel fills its cell.
        {true, false, 4, 0.125, 0.25},
        {false, false, 4, 0.125, 0.25},
        // One layer, or none, has nothing to stretch.
        {false, true, 1, 0.0, 1.0},
        {false, true, 0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        PovVolume_cls::msCbPeriodic.mValue = c.periodic;
        // No case expects -1, so an output that is left unwritten fails the comparison.
        double first = -1.0, step = -1.0;
        PovVolume_cls::GetSamplePlacement(c.n, c.interpolated, &first, &step);
        EXPECT_DOUBLE_EQ(first, c.first) << c.periodic << c.interpolated << c.n;
        EXPECT_DOUBLE_EQ(step, c.step) << c.periodic << c.interpolated << c.n;
    }
    PovVolume_cls::msCbPeriodic.mValue = periodicBefore;
}
