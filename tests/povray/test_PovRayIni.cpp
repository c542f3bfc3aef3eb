// The render controller's settings: the .ini text every render and export
// writes, the order of its project and configuration lines, the cache
// file check, the refused paths and the files removed after a render.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filefn.h>
#include <wx/thread.h>

#include "base/clsReadRefusals.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsPovVolume.h"
#include "povray/clsPovRay.h"

namespace {

// Writes the .ini for one scene name without starting a render. The text is built anew from the
// current settings, so a test can change a field and call it again.
std::string IniOf(PovRay_cls& pov, const char* name = "povsnap0000")
{
    wxString ini;
    pov.GetPovStrIniFile(ini, name, 0);
    return ini.ToStdString();
}

bool HasLine(const std::string& text, const std::string& line)
{
    // The line break put in front lets the first line match like the others. The searched text may
    // itself hold several lines joined by line breaks; it then matches only if they follow one
    // another directly, which is how the tests check the order.
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// Reduces project text to its keys in their order, so a test can compare the sequence without the
// values.
std::string KeysOf(const wxString& text)
{
    std::istringstream in(text.ToStdString());
    std::string line;
    std::string keys;
    while (std::getline(in, line)) {
        // A line without "=" is cut to 14 characters, the length of PovSSSQuality2. That key is
        // written straight in front of its number, so "PovSSSQuality250" becomes "PovSSSQuality2".
        const size_t eq = line.find('=');
        keys += (eq == std::string::npos ? line.substr(0, 14) : line.substr(0, eq + 1)) + " ";
    }
    return keys;
}

} // namespace

TEST(PovRayIni, DefaultsGiveTheGoldenText)
{
    PovRay_cls pov(nullptr);
    // The whole text is compared, so an added, lost or moved line fails here. The library path is
    // built from the current directory, which makes the test independent of where it is started.
    const std::string expected = "Version=3.7\n"
                                 "Display_Gamma=1.000000\n"
                                 "File_Gamma=1.000000\n"
                                 "Render_Block_Size=32\n"
                                 "Max_Image_Buffer_Memory=128\n"
                                 "width=640\n"
                                 "height=480\n"
                                 "Antialias=0\n"
                                 "Jitter=0\n"
                                 "DISPLAY=on\n"
                                 "Pause_When_Done=off\n"
                                 "Output_File_Type=N\n"
                                 "Output_Alpha=0\n"
                                 "Input_File_Name=povsnap0000.pov\n"
                                 "Output_File_Name=\"./povsnap0000\"\n"
                                 "Library_Path=\"" +
                                 wxGetCwd().ToStdString() + "/povray\"\n";
    EXPECT_EQ(IniOf(pov), expected);
    // An export leaves nothing to remove, even with removal on.
    pov.mCRemoveFile.mValue = 1;
    // mbRenderAfterWrite is left unset, which makes this an export. The same call with the flag
    // set registers the scene's files, as the removal test further down shows.
    IniOf(pov);
    EXPECT_TRUE(pov.GetPostSceneFiles().empty());
}

TEST(PovRayIni, EachSettingReachesItsLines)
{
    // The same sum the controller has to arrive at: half the processors, but at least one thread
    // on a machine with a single processor.
    const int halfCpu = std::max(1, wxThread::GetCPUCount() / 2);
    struct Case {
        const char* what;
        std::function<void(PovRay_cls&)> set;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // With two renders at a time the thread count is halved and held at 1 or more: 5 / 2 gives 2,
    // and 1 stays 1. A count of 0 leaves the choice to the renderer and writes no line, unless two
    // renders run, when half the processors are named. A present entry with line breaks in it also
    // fixes the order of its lines.
    const Case cases[] = {
        {"threads halved", [](PovRay_cls& p) { p.mCWorkThread.mValue = 5; p.mbTwoRenders = true; },
         {"Work_Threads=2"}, {}},
        {"one thread halved", [](PovRay_cls& p) { p.mCWorkThread.mValue = 1; p.mbTwoRenders = true; },
         {"Work_Threads=1"}, {}},
        {"threads alone", [](PovRay_cls& p) { p.mCWorkThread.mValue = 5; }, {"Work_Threads=5"}, {}},
        {"renderer decides", [](PovRay_cls&) {}, {}, {"Work_Threads="}},
        {"half the processors", [](PovRay_cls& p) { p.mbTwoRenders = true; },
         {"Work_Threads=" + std::to_string(halfCpu)}, {}},
        {"bounding from a project", [](PovRay_cls& p) { p.ReadStrLine(L"PovBoundingMethod=1"); },
         {"Bounding_Method=2"}, {}},
        {"buffer 0", [](PovRay_cls& p) { p.mCBufferSize.mValue = 0; }, {"Max_Image_Buffer_Memory=32"}, {}},
        {"buffer 2", [](PovRay_cls& p) { p.mCBufferSize.mValue = 2; }, {"Max_Image_Buffer_Memory=512"}, {}},
        {"buffer 3", [](PovRay_cls& p) { p.mCBufferSize.mValue = 3; }, {"Max_Image_Buffer_Memory=0"}, {}},
        {"buffer beyond", [](PovRay_cls& p) { p.ReadStrLine(L"PovBufferSize=9"); },
         {"Max_Image_Buffer_Memory=0"}, {}},
        {"antialias", [](PovRay_cls& p) { p.mCFormat.mCbAntialias.mValue = true; },
         {"Antialias=1\nAntialias_Threshold=0.150000\nAntialias_Depth=3\nJitter=0"}, {}},
        {"jitter", [](PovRay_cls& p) { p.mCFormat.mCbJitter.mValue = true; p.mCFormat.mCJitterAmount.mValue = 0.5f; },
         {"Jitter=1\nJitter_Amount=0.5\nDISPLAY=on"}, {}},
        {"type 1", [](PovRay_cls& p) { p.mCFormat.mCOutputFormat.mValue = 1; },
         {"Bits_Per_Color=12\nOutput_File_Type=N"}, {}},
        {"type 2", [](PovRay_cls& p) { p.mCFormat.mCOutputFormat.mValue = 2; },
         {"Bits_Per_Color=16\nOutput_File_Type=N"}, {}},
        {"type 3", [](PovRay_cls& p) { p.mCFormat.mCOutputFormat.mValue = 3; }, {"Output_File_Type=B"},
         {"Bits_Per_Color=12", "Bits_Per_Color=16"}},
        {"type 4", [](PovRay_cls& p) { p.mCFormat.mCOutputFormat.mValue = 4; }, {"Output_File_Type=P"}, {}},
        {"type 5", [](PovRay_cls& p) { p.mCFormat.mCOutputFormat.mValue = 5; }, {"Output_File_Type=J"}, {}},
        {"type 6", [](PovRay_cls& p) { p.mCFormat.mCOutputFormat.mValue = 6; }, {"Output_File_Type=E"}, {}},
        {"type 7", [](PovRay_cls& p) { p.mCFormat.mCOutputFormat.mValue = 7; }, {"Output_File_Type=H"}, {}},
        {"type beyond", [](PovRay_cls& p) { p.ReadStrLine(L"PovOutputFomat=12"); }, {"Output_File_Type=H"},
         {"Bits_Per_Color=12"}},
        {"alpha, no display", [](PovRay_cls& p) { p.mCFormat.mCbOutputAlpha.mValue = true; p.mCFormat.mCbDisplay.mValue = false; },
         {"DISPLAY=off", "Output_Alpha=1"}, {}},
        {"pause on a snapshot", [](PovRay_cls& p) { p.mCFormat.mCbPauseWhenDone.mValue = true; },
         {"Pause_When_Done=on"}, {}},
        {"never on an animation frame",
         [](PovRay_cls& p) { p.mCFormat.mCbPauseWhenDone.mValue = true; p.mbExportAnim = true; },
         {"Pause_When_Done=off"}, {}},
        {"gammas", [](PovRay_cls& p) { p.mCDisplayGamma.mValue = 2.2f; p.mCFileGamma.mValue = 1.8f; },
         {"Display_Gamma=2.200000\nFile_Gamma=1.800000"}, {}},
        {"radiosity, no reuse", [](PovRay_cls& p) { p.mCRadiosity.mCRadiosityType.mValue = 2; },
         {"Output_File_Name=\"./povsnap0000\"\nRadiosity_Vain_Pretrace=off\nHigh_Reproducibility=off\nLibrary_Path="
          "\"" + wxGetCwd().ToStdString() + "/povray\""},
         {"Radiosity_File_Name", "Radiosity_To_File=on"}},
        {"reproducibility beyond", [](PovRay_cls& p) {
             // Any reproducibility value past the list reads as "on". The radiosity type has to be
             // set first, as no radiosity line is written without it.
             p.mCRadiosity.mCRadiosityType.mValue = 1;
             p.ReadStrLine(L"PovRadHighReproduce=4");
         }, {"Radiosity_Vain_Pretrace=off\nHigh_Reproducibility=on"}, {}},
        {"reproducibility on", [](PovRay_cls& p) {
             p.mCRadiosity.mCRadiosityType.mValue = 1;
             p.mCRadiosity.mCRadHighReproduce.mValue = 1;
         }, {"High_Reproducibility=on"}, {}},
        {"cache file NONE", [](PovRay_cls& p) {
             // Saving is chosen but no cache file is named: the line that asks for saving stays,
             // and the file name line is left out.
             p.mCRadiosity.mCRadiosityType.mValue = 2;
             p.mCRadiosity.mCRadiosityReuse.mValue = 1;
         }, {"Radiosity_To_File=on\nRadiosity_Vain_Pretrace=off"}, {"Radiosity_File_Name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh controller for each row, so that no setting leaks from one case into the next.
        PovRay_cls pov(nullptr);
        c.set(pov);
        const std::string ini = IniOf(pov);
        // Present entries must match whole lines; absent ones are searched as plain pieces of
        // text, so a bare key such as "Work_Threads=" rules out the line with any value.
        for (const std::string& line : c.present)
            EXPECT_TRUE(HasLine(ini, line)) << ini;
        for (const std::string& part : c.absent)
            EXPECT_EQ(ini.find(part), std::string::npos) << ini;
    }
    // Radiosity off: no radiosity line at all.
    PovRay_cls off(nullptr);
    // Reuse is on here, yet the type of 0 overrides it. The format check passes as well, since a
    // cache that is not used cannot be wrong.
    off.mCRadiosity.mCRadiosityReuse.mValue = 1;
    EXPECT_EQ(IniOf(off).find("Radiosity"), std::string::npos);
    EXPECT_TRUE(off.mCRadiosity.IsRadiosityFormatOK());
}

TEST(PovRayIni, FileNamesAndTheRadiosityCacheInTheWorkingDirectory)
{
    TempDir dir;
    PovRay_cls pov(nullptr);
    pov.mCWorkingDir.mStrValue = dir.path();
    // With false the name is relative, "./", and stays so although the working directory is a full
    // path. With true it is the directory itself with a slash at the end.
    EXPECT_EQ(pov.GetWorkingDirWithSep(false), "./");
    EXPECT_EQ(pov.GetWorkingDirWithSep(true), dir.path() + "/");
    pov.mCFormat.mCbFileAbsolute.mValue = true;
    // The switch changes the output name alone: the input name stays bare.
    EXPECT_TRUE(HasLine(IniOf(pov), "Output_File_Name=\"" + dir.path() + "/povsnap0000\""));
    EXPECT_TRUE(HasLine(IniOf(pov), "Input_File_Name=povsnap0000.pov"));
    pov.mCFormat.mCbFileAbsolute.mValue = false;

    PovRadiosity_cls& rad = pov.mCRadiosity;
    rad.mCRadiosityType.mValue = 1;
    rad.mCRadiosityReuse.mValue = 1;
    rad.mCRadiosityPathDir.mStrValue = dir.path() + "/radiosity.txt";
    // Text still waiting in the buffer would otherwise be flushed into the capture and mixed with
    // what the path check prints.
    fflush(stdout);
    testing::internal::CaptureStdout();
    const std::string ini = IniOf(pov);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(HasLine(ini, "Radiosity_File_Name=\"./radiosity.txt\"\nRadiosity_To_File=on")) << ini;
    // The check works on the folder of the cache file, not on the file, because a file to be saved
    // need not exist yet.
    EXPECT_NE(out.find("PathCheck= " + dir.path() + "\n"), std::string::npos) << out;
    // Absolute names keep the whole path; a bare name lies in the folder.
    pov.mCFormat.mCbFileAbsolute.mValue = true;
    EXPECT_TRUE(HasLine(IniOf(pov), "Radiosity_File_Name=\"" + dir.path() + "/radiosity.txt\""));
    pov.mCFormat.mCbFileAbsolute.mValue = false;
    // Without any slash there is no folder to cut off, so the working directory stands in for it.
    rad.mCRadiosityPathDir.mStrValue = "bare.txt";
    EXPECT_TRUE(rad.IsRadiosityFormatOK());
    EXPECT_TRUE(HasLine(IniOf(pov), "Radiosity_File_Name=\"./bare.txt\""));
    // A folder that cannot be written to.
    rad.mCRadiosityPathDir.mStrValue = dir.path() + "/missing/radiosity.txt";
    EXPECT_FALSE(rad.IsRadiosityFormatOK());
    EXPECT_TRUE(HasLine(IniOf(pov), "Radiosity_To_File=on"));
    EXPECT_EQ(IniOf(pov).find("Radiosity_File_Name"), std::string::npos);
    // Loading: only a readable file counts.
    rad.mCRadiosityReuse.mValue = 2;
    rad.mCRadiosityPathDir.mStrValue = dir.path() + "/radiosity.txt";
    // The same path was accepted for saving above, but no such file exists. This also shows that
    // the earlier checks did not leave a file behind.
    EXPECT_FALSE(rad.IsRadiosityFormatOK());
    EXPECT_TRUE(HasLine(IniOf(pov), "Radiosity_From_File=on\nRadiosity_Vain_Pretrace=off"));
    EXPECT_EQ(IniOf(pov).find("Radiosity_File_Name"), std::string::npos);
    // The content does not matter to the check; one byte is enough for a file that can be read.
    WriteFileBytes(dir.file("radiosity.txt"), "x");
    EXPECT_TRUE(rad.IsRadiosityFormatOK());
    EXPECT_TRUE(HasLine(IniOf(pov), "Radiosity_File_Name=\"./radiosity.txt\"\nRadiosity_From_File=on"));
    // A reset keeps the chosen cache file.
    pov.SetToDefault();
    // The type goes back to 0 while the path stays, so switching radiosity on again after a reset
    // finds the file still chosen.
    EXPECT_EQ(rad.mCRadiosityPathDir.mStrValue, dir.path() + "/radiosity.txt");
    EXPECT_EQ(rad.mCRadiosityType.mValue, 0u);
}

TEST(PovRayIni, ProjectAndConfigurationLinesInTheirOrder)
{
    PovRay_cls pov(nullptr);
    // With false only the lines of the program's configuration are written, the working directory
    // and the renderer's path. With true the project's lines follow, starting with the two file
    // patterns.
    EXPECT_EQ(pov.SerializeConf(false), "WORKING_DIR=" + wxGetCwd() + "/POV\nPOVRAY_PATH=/usr/bin/povray\n");
    const wxString text = pov.SerializeConf(true);
    // The order is part of the format: each group here is one section, and a line moved to another
    // section changes the saved files.
    EXPECT_EQ(KeysOf(text),
              "POV_SNAP_FILE= POV_ANIM_FILE= WORKING_DIR= POVRAY_PATH= "
              "PovMaxTraceLevel= PovAssumedGamma= PovWorkThread= PovRenderBlockSize= PovBoundingMethod= "
              "PovBufferSize= PovSSSQuality1= PovSSSQuality2 PovFileGamma= PovDisplayGamma= PovRemoveFile= "
              "PovShowTweaks= PovSubsetRow= PovStartRow= PovEnRow= "
              "PovSkySphereType= PovBGColor0= PovBGColor1= PovBGType= PovBGCloudyness= PovBGCloudScale= "
              "PovBGCloudTurbulence= PovBGCloudType= PovBGCloudFade= PovBGNebulaType= PovBGNebulaDirection= "
              "PovBGNebulaScale= PovBGNebulaFlat= PovBGNebulaRotate= PovBGNebulaColor1= PovBGNebulaColor2= "
              "PovBGNebulaColor3= PovBGStarCount= "
              "PovFocalBlur= PovFocalBlurScale= PovFocalBlurQuality= PovFocusLocationType= PovFocusDistance= "
              "PovFocusLocation= "
              "PovOutputFomat= PovCameraWidth= PovCameraHeight= PovAntialias= PovDisplay= PovPauseWhenDone= "
              "PovJitter= PovOutputAlpha= PovAntiAliasThreshold= PovAntiAliasDepth= PovJitterAmount= "
              "PovFileAbsolute= "
              "PovPhotonsType= PovPhotonsCount= PovPhotonsMaxTrace= "
              "PovRadiosityType= PovRadiosityReuse= PovRadiosityPathDir= PovRadiosityCount= PovRadiosityError= "
              "PovRadiosityMinimumReuse= PovRadiosityRecursionLimit= PovRadiosityNearestCount= "
              "PovRadiosityTraceStrat= PovRadiosityTraceEnd= PovRadiosityZeroAmbient= PovRadiosityMedia= "
              "PovRadiosityNormal= PovRadHighReproduce= "
              "PovRenderRegion= PovRegionCustomMin= PovRegionCustomMax= PovRenderCamera= PovStereoEye= ");
    // The one line written without an equals sign, key and value run together. The round trip
    // below with a value of 77 shows that it is read back correctly.
    EXPECT_NE(text.find("\nPovSSSQuality250\n"), wxString::npos);

    // Write, read, write: the same bytes, with every kind of value changed.
    PovRay_cls edited(nullptr);
    // The changed items cover each kind of value: text with a blank, whole numbers, floats,
    // switches, list choices and single channels of a colour. They also lie in different sections,
    // so a section that does not pass its lines on shows up.
    edited.mCSnapFile.mStrValue = "snap/s%05d";
    edited.mCWorkingDir.mStrValue = "/tmp/w d";
    edited.mCSSSQuality2.mValue = 77;
    edited.mCDisplayGamma.mValue = 2.2f;
    edited.mCEndRow.mValue = 33;
    edited.mCFormat.mCWidth.mValue = 700;
    edited.mCFormat.mCbJitter.mValue = true;
    edited.mCRadiosity.mCRadiosityPathDir.mStrValue = "/x/radiosity.txt";
    edited.mCPovRender.mCRenderRegion.mValue = 2;
    edited.mCPovRender.mCRegionCustomMin.mValue = 10;
    PovBG_cls& bg = edited.mCBG;
    bg.mCSkySphereType.mValue = 2;
    bg.mCBGColor1.mAValue[1] = 0.123f;
    bg.mCBGType.mValue = 2;
    bg.mCCloudyness.mValue = 0.7f;
    bg.mCNebulaType.mValue = 15;
    bg.mCNebulaDirection.mValue = 5;
    // Negative and fractional, to test both the sign and the decimals on the way through the text.
    bg.mCNebulaRotate.mValue = -12.5f;
    bg.mCNebulaColor3.mAValue[2] = 0.3f;
    bg.mCStarCount.mValue = 77;
    const wxString first = edited.SerializeConf(true);
    PovRay_cls read(nullptr);
    std::istringstream in(std::string(first.utf8_str()));
    std::string line;
    // getline removes the line break, so the reader gets the bare line, widened from UTF-8.
    while (std::getline(in, line))
        read.ReadStrLine(wxString::FromUTF8(line.c_str()).ToStdWstring());
    // Comparing the second writing with the first covers all items at once, the ones left at their
    // defaults included. The single values after it guard against an item that is neither written
    // nor read, which would make both texts equal.
    EXPECT_EQ(read.SerializeConf(true), first);
    EXPECT_EQ(read.mCSSSQuality2.mValue, 77);
    EXPECT_EQ(read.mCPovRender.mCRegionCustomMin.mValue, 10);
    EXPECT_EQ(read.mCBG.GetPovStr(false), bg.GetPovStr(false));
    EXPECT_EQ(read.mCBG.mCNebulaType.mValue, 15u);
}

// A size from a project is taken as it stands, past the page's fields
// too (the renderer takes it); below one pixel, which the renderer
// refuses, it is held at 1.
TEST(PovRayIni, SizesFromProjectsChooseTheirPresetAndStayInRange)
{
    struct Case {
        const wchar_t* width;
        const wchar_t* height;
        int w, h, preset;
    } cases[] = {
        {L"PovCameraWidth=1920", L"PovCameraHeight=1080", 1920, 1080, 6},
        {L"PovCameraWidth=700", L"PovCameraHeight=500", 700, 500, 0},
        {L"PovCameraWidth=5", L"PovCameraHeight=-3", 5, 1, 0},
        {L"PovCameraWidth=0", L"PovCameraHeight=2147483648", 1, 2147483647, 0},
        {L"PovCameraWidth=99999", L"PovCameraHeight=9000", 99999, 9000, 0},
    };
    for (const Case& c : cases) {
        PovRay_cls pov(nullptr);
        // 2147483648 is one more than an int holds and is held at 2147483647, while 0 and -3 are
        // raised to 1. The preset can be known only after both lines: 1920 by 1080 is entry 6, and
        // a size that fits no preset selects entry 0.
        pov.ReadStrLine(c.width);
        pov.ReadStrLine(c.height);
        EXPECT_EQ(pov.mCWidth.mValue, c.w) << c.w;
        EXPECT_EQ(pov.mCHeight.mValue, c.h) << c.w;
        EXPECT_EQ(pov.mCFormat.mCImgSizeTemplate.mGeomIndex, c.preset) << c.w;
        // The preset, applied later, keeps the size.
        pov.mCFormat.HideAndShow();
        EXPECT_EQ(pov.mCWidth.mValue, c.w);
    }
}

TEST(PovRayIni, FrameRangeOfTheRegion)
{
    PovRay_cls pov(nullptr);
    PovRender_cls& render = pov.mCPovRender;
    // The time line has frames 0..30 and the work area 10..20 unless a
    // case says otherwise; last before first is a range without frames.
    struct Case {
        unsigned region;
        int customMin, customMax;
        int workMin, workMax;
        int first, last;
    } cases[] = {
        {0, 0, 0, 10, 20, 10, 20},      // the work area
        {1, 0, 0, 10, 20, 0, 30},       // every frame
        {2, 0, 1000, 10, 20, 10, 20},   // the custom range within the work area
        {2, 12, 15, 10, 20, 12, 15},    // inside it: exactly the custom range
        {2, 5, 14, 10, 20, 10, 14},     // starting before it
        {2, -5, 50, 10, 20, 10, 20},    // a negative first frame
        {2, 15, 11, 10, 20, 15, 11},    // reversed: no frame
        {2, 25, 28, 10, 20, 25, 20},    // after the work area: no frame
        {2, 3, 7, 10, 20, 10, 7},       // before the work area: no frame
        {2, 20, 20, 10, 20, 20, 20},    // one frame at its end
        {7, 10, 12, 10, 20, 10, 20},    // beyond the table: the work area
        {0, 0, 0, -4, 90, 0, 30},       // a work area off the time line is cut to it
        {0, 0, 0, 40, 50, 40, 30},      // one wholly after it holds no frame
    };
    // The custom range is cut by taking the larger first frame and the smaller last one. For 5..14
    // with the work area 10..20 that gives max(5, 10) = 10 and min(14, 20) = 14. For 25..28 it
    // gives 25 and 20, which is last before first and so holds no frame.
    for (const Case& c : cases) {
        render.mCRenderRegion.mValue = c.region;
        render.mCRegionCustomMin.mValue = c.customMin;
        render.mCRegionCustomMax.mValue = c.customMax;
        // Starting from -1 shows whether the call has set both results; no expected value is
        // negative.
        int first = -1;
        int last = -1;
        // The third argument is the last frame of the time line. A work area of 40..50 is cut the
        // same way: max(40, 0) = 40 and min(50, 30) = 30.
        render.GetFrameRange(c.workMin, c.workMax, 30, first, last);
        EXPECT_EQ(first, c.first) << c.region << " " << c.customMin << ".." << c.customMax;
        EXPECT_EQ(last, c.last) << c.region << " " << c.customMin << ".." << c.customMax;
    }
}

TEST(PovRayIni, ResetKeepsThePatternsAndClearsTheCounter)
{
    PovRay_cls pov(nullptr);
    // The patterns are the user's own names and outlive a reset; the counter and the render
    // settings changed below do not.
    pov.mCSnapFile.mStrValue = "mine%03d";
    pov.mCAnimFile.mStrValue = "film%05d";
    pov.mSnapCounter = 12;
    pov.mCBoundingMethod.mValue = 1;
    pov.mCFormat.mCWidth.mValue = 1920;
    pov.mCFormat.mCHeight.mValue = 1080;
    pov.mCPovRender.mCRenderRegion.mValue = 2;
    pov.SetToDefault();
    EXPECT_EQ(pov.mCSnapFile.mStrValue, "mine%03d");
    EXPECT_EQ(pov.mCAnimFile.mStrValue, "film%05d");
    EXPECT_EQ(pov.mSnapCounter, 0);
    EXPECT_EQ(pov.mCBoundingMethod.mValue, 0u);
    EXPECT_EQ(pov.mCWidth.mValue, 640);
    EXPECT_EQ(pov.mCPovRender.mCRenderRegion.mValue, 0u);
    // The reset also has to select the preset entry that belongs to 640 by 480, not just the two
    // numbers.
    EXPECT_EQ(pov.mCFormat.mCImgSizeTemplate.mGeomIndex, 4);
}

TEST(PovRayIni, PathsTheRendererCannotOpenAreRefused)
{
    TempDir dir;
    // The two bytes are the UTF-8 form of one letter outside ASCII. The folder is really created,
    // so a refusal comes from its name and not from its absence.
    const std::string wu = dir.file("w\xC3\xBC");
    ASSERT_EQ(mkdir(wu.c_str(), 0700), 0);
    const wxString w = wxString::FromUTF8(wu.c_str());
    struct Case {
        const char* what;
        std::function<void(PovRay_cls&)> set;
        bool refused;
        wxString named;
    };
    // A working directory with such a name passes as long as names are relative, because then only
    // "./" reaches the .ini. Once the names are absolute the folder becomes part of the text. The
    // last column is the piece of the path that the message must show.
    const Case cases[] = {
        {"non-ASCII folder, relative names", [&](PovRay_cls& p) { p.mCWorkingDir.mStrValue = w; }, false, ""},
        {"non-ASCII folder, absolute names",
         [&](PovRay_cls& p) { p.mCWorkingDir.mStrValue = w; p.mCFormat.mCbFileAbsolute.mValue = true; }, true, w},
        {"tab in the folder, absolute names",
         [&](PovRay_cls& p) { p.mCWorkingDir.mStrValue = "/tmp/a\tb"; p.mCFormat.mCbFileAbsolute.mValue = true; },
         true, "a\tb"},
        {"quote in the folder, absolute names",
         [&](PovRay_cls& p) { p.mCWorkingDir.mStrValue = "/tmp/a\"b"; p.mCFormat.mCbFileAbsolute.mValue = true; },
         true, "a\"b"},
        {"quote in the folder, relative names",
         [&](PovRay_cls& p) { p.mCWorkingDir.mStrValue = "/tmp/a\"b"; }, false, ""},
        {"non-ASCII cache folder", [&](PovRay_cls& p) {
             // The cache folder is checked even with relative file names. It is created too, so
             // that it could be written to and the name is the one reason left.
             const std::string sub = dir.file("\xC3\xBC");
             mkdir(sub.c_str(), 0700);
             p.mCRadiosity.mCRadiosityType.mValue = 1;
             p.mCRadiosity.mCRadiosityReuse.mValue = 1;
             p.mCRadiosity.mCRadiosityPathDir.mStrValue = wxString::FromUTF8((sub + "/radiosity.txt").c_str());
         }, true, wxString::FromUTF8("\xC3\xBC/radiosity.txt")},
        {"unused cache folder", [&](PovRay_cls& p) {
             // With radiosity off the path is not written, so the same letter in it does no harm.
             p.mCRadiosity.mCRadiosityType.mValue = 0;
             p.mCRadiosity.mCRadiosityPathDir.mStrValue = wxString::FromUTF8("/\xC3\xBC/radiosity.txt");
         }, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PovRay_cls pov(nullptr);
        c.set(pov);
        const wxString refusal = pov.GetOutputRefusal(0);
        EXPECT_EQ(!refusal.empty(), c.refused) << refusal;
        if (c.refused) {
            // The user has to learn which path is meant, so the message must contain it.
            EXPECT_NE(refusal.find(c.named), wxString::npos) << refusal;
            MsgBoxRecorder boxes;
            // The check that puts up the box has to agree with the refusal text, and it asks once
            // per call.
            EXPECT_FALSE(pov.CheckOutputPaths(0));
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().caption, "Pov-Ray");
        }
    }
    // An include folder such a name is left out of the .ini.
    PovRay_cls pov(nullptr);
    // The render can go on without this folder unless a star field needs it, so the line is
    // dropped rather than the render refused.
    pov.mStrIncludeDir = w + "/povray";
    EXPECT_EQ(pov.GetIncludeDir(), "");
    EXPECT_EQ(IniOf(pov).find("Library_Path"), std::string::npos);
}

// A pattern is reset only when its stem would pass 62 characters or when
// the renderer, the .ini or "RenderAnim.sh" cannot carry it; the box of the
// second kind names the pattern and what is wrong with it.
TEST(PovRayIni, PatternsAreResetOnlyWhenTooLongOrNotCarriedByTheScene)
{
    // 58 letters and the four digits of "%04d" make exactly 62, the longest stem allowed.
    const std::string long58(58, 'a');
    // The counter matters because the length is that of the finished name: "%04d" sets a minimum
    // width, so 9999 takes four characters and 12345 takes five.
    struct Case {
        std::string snap;
        int counter;
        bool reset;
        const char* why; // part of the reason; empty: the length
    } cases[] = {
        {"povsnap%04d", 0, false, ""},
        {"sub/my-snap_1.%03d", 0, false, ""},
        {"shot%d", 0, false, ""},
        {"shot%d", 123456, false, ""},
        {"plain", 0, false, ""},
        {long58 + "%04d", 9999, false, ""},   // 62 characters
        {long58 + "%04d", 12345, true, ""},   // 63
        {long58 + "ab%d", 99, false, ""},     // 62
        {long58 + "ab%d", 100, true, ""},     // 63
        // printf's other spellings of a plain number, and characters the
        // renderer reads in a name as they stand.
        {"shot%u", 0, false, ""},
        {"shot%i", 0, false, ""},
        {"zero%0d", 0, false, ""},
        {"one%1d", 0, false, ""},
        {"a+b@c~d:e(f)%04d", 0, false, ""},
        {"+lead%04d", 0, false, ""},
        {"a,b%04d", 0, false, ""},
        {"sch\xC3\xA9" "e%04d", 0, true, "outside plain ASCII"},
        {"a b%04d", 0, true, "a blank"},
        {"a=b%04d", 0, true, "character ="},
        {"a#b%04d", 0, true, "character #"},
        {"a;b%04d", 0, true, "character ;"},
        {"a[b%04d", 0, true, "character ["},
        {"it's%04d", 0, true, "character '"},
        {"a\\b%04d", 0, true, "character \\"},
        {"x\"%04d", 0, true, "character \""},
        {"two%02d%02d", 0, true, "more than one number field"},
        {"two%d%d", 0, true, "more than one number field"},
        {"pad%4d", 0, true, "only one number field"},
        {"pad%6.4d", 0, true, "only one number field"},
        {"str%s", 0, true, "only one number field"},
        {"left%-4d", 0, true, "only one number field"},
        {"lone%", 0, true, "only one number field"},
        // printf's hexadecimal, octal, precision and sign, and "%%" for a
        // "%": the length is that of the name printf writes.
        {"shot%%%04d", 0, false, ""},
        {"shot%x", 0, false, ""},
        {"shot%X", 0, false, ""},
        {"shot%o", 0, false, ""},
        {"shot%.4d", 0, false, ""},
        {"shot%+d", 0, false, ""},
        {"shot%+03d", 0, false, ""},
        {long58 + "%04x", 0xffff, false, ""},  // 62 characters
        {long58 + "%04x", 0x10000, true, ""},  // 63
        {long58 + "%%%03d", 999, false, ""},   // 62
        {long58 + "%%%03d", 1000, true, ""},   // 63
        {"", 0, true, "empty"},
    };
    // A new controller and a new recorder for each pattern, so that the count of boxes belongs to
    // this pattern alone.
    for (const Case& c : cases) {
        const wxString snap = wxString::FromUTF8(c.snap.c_str());
        SCOPED_TRACE(c.snap);
        PovRay_cls pov(nullptr);
        pov.mCSnapFile.mStrValue = snap;
        pov.mSnapCounter = c.counter;
        MsgBoxRecorder boxes;
        pov.CheckIllegalFileName();
        // The number of boxes tells the two outcomes apart: a kept pattern must not disturb the
        // user, and a reset must not happen silently.
        ASSERT_EQ(boxes.count(), c.reset ? 1u : 0u);
        if (!c.reset) {
            EXPECT_EQ(pov.mCSnapFile.mStrValue, snap);
            // Nothing was reset, so there is no box to look at; asking for the last one would have
            // no answer.
            continue;
        }
        EXPECT_EQ(pov.mCSnapFile.mStrValue, "povsnap%04d");
        EXPECT_EQ(boxes.last().caption, "Warning");
        // A pattern that is merely too long gets the bare message, compared in full. The other
        // kind has the pattern on its second line and the reason after it.
        if (*c.why == '\0') {
            EXPECT_EQ(boxes.last().message, "Illegal File Format. Reset to default");
        } else {
            EXPECT_TRUE(boxes.last().message.StartsWith("Illegal File Format. Reset to default\n" + snap + "\n"))
                << boxes.last().message;
            EXPECT_NE(boxes.last().message.Find(c.why), wxNOT_FOUND) << boxes.last().message;
        }
    }
    // The animation pattern is checked alike and kept as well.
    PovRay_cls pov(nullptr);
    pov.mCAnimFile.mStrValue = "film%d";
    MsgBoxRecorder boxes;
    pov.CheckIllegalFileName();
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(pov.mCAnimFile.mStrValue, "film%d");
    // The file name for this kind and eye puts an L in front of the number field, so "film%d"
    // becomes "filmL%d" and frame 7 "filmL7".
    EXPECT_EQ(PovRay_cls::ExpandFilePattern(pov.GetFileStr(1, 1), 7), "filmL7");
    // An export names its scene unquoted in the .ini: a comma is reset
    // there, and only in the pattern of the kind exported.
    pov.mCSnapFile.mStrValue = "a,b%04d";
    pov.mCAnimFile.mStrValue = "c,d%04d";
    // With the argument 1 the check is for an export of the animation. Without it, as in the table
    // above, a comma is allowed.
    pov.CheckIllegalFileName(1);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find("c,d%04d\nThe renderer cannot read an exported scene's file name with a comma"),
              wxNOT_FOUND)
        << boxes.last().message;
    EXPECT_EQ(pov.mCAnimFile.mStrValue, "povanim%04d");
    // The snapshot pattern holds a comma too and must stay as it is, because this export does not
    // use it.
    EXPECT_EQ(pov.mCSnapFile.mStrValue, "a,b%04d");
    // The number field as printf fills it.
    EXPECT_EQ(PovRay_cls::ExpandFilePattern("shot%u", 7), "shot7");
    EXPECT_EQ(PovRay_cls::ExpandFilePattern("shot%i", 12), "shot12");
    EXPECT_EQ(PovRay_cls::ExpandFilePattern("zero%0d", 3), "zero3");
    EXPECT_EQ(PovRay_cls::ExpandFilePattern("a(%03u)", 5), "a(005)");
}

TEST(PovRayIni, ARenderRemovesItsFilesWhenTheRendererEndsFailedOrNot)
{
    // The script ends at once with this status, once as a success and once as a failure; the files
    // must go in both cases.
    for (int status : {0, 1}) {
        SCOPED_TRACE(status);
        TempDir dir;
        const std::string renderer = dir.file("fake-povray");
        WriteFileBytes(renderer, "#!/bin/sh\nexit " + std::to_string(status) + "\n");
        // The script has to be executable, as the controller starts it like the real renderer.
        chmod(renderer.c_str(), 0755);
        PovRay_cls pov(nullptr);
        pov.mCPovRayPath.mStrValue = renderer;
        pov.mCWorkingDir.mStrValue = dir.path();
        pov.mCRemoveFile.mValue = 1;
        // Marks the scene as one to be rendered. Together with the removal setting this makes
        // writing the .ini register the .pov and the .ini for removal.
        pov.mbRenderAfterWrite = true;
        for (const char* name : {"s.pov", "s.ini", "hf.png", "keep.pov"})
            WriteFileBytes(dir.file(name), "x");
        // Starts the list empty, so that the count below comes from this scene alone.
        pov.ClearPostSceneFiles();
        IniOf(pov, "s");
        pov.AddPostSceneFile(wxString(dir.file("hf.png")));
        // The scene, its .ini and the image added by hand. keep.pov lies in the same folder but
        // was never named.
        ASSERT_EQ(pov.GetPostSceneFiles().size(), 3u);
        ASSERT_TRUE(pov.RenderIni("s.ini"));
        // The run took the list.
        EXPECT_TRUE(pov.GetPostSceneFiles().empty());
        // Removal takes place when the run ends, so the files can be judged only after the wait.
        pov.JoinAll();
        EXPECT_FALSE(std::filesystem::exists(dir.file("s.pov")));
        EXPECT_FALSE(std::filesystem::exists(dir.file("s.ini")));
        EXPECT_FALSE(std::filesystem::exists(dir.file("hf.png")));
        EXPECT_TRUE(std::filesystem::exists(dir.file("keep.pov")));
    }
}

TEST(PovRayIni, AFileTwoRendersNameGoesWithTheLastOfThem)
{
    // Two snapshots of the same frame name the same height-field image; the
    // first render ends at once, the second reads the image later.
    TempDir dir;
    const std::string renderer = dir.file("fake-povray");
    // For b.ini the script waits half a second and writes b.log only if the image is still there.
    // For a.ini no branch matches and it ends at once, well before the other.
    WriteFileBytes(renderer, "#!/bin/sh\ncase \"$1\" in b.ini) sleep 0.5; test -e hf.png && echo read > b.log;; esac\n");
    chmod(renderer.c_str(), 0755);
    PovRay_cls pov(nullptr);
    pov.mCPovRayPath.mStrValue = renderer;
    pov.mCWorkingDir.mStrValue = dir.path();
    WriteFileBytes(dir.file("hf.png"), "x");
    for (const char* ini : {"a.ini", "b.ini"}) {
        // Starting a run takes the list with it, so the image has to be named again for the second
        // run. That gives it two claims, and the first run's end gives back just one.
        pov.AddPostSceneFile(wxString(dir.file("hf.png")));
        ASSERT_TRUE(pov.RenderIni(ini));
    }
    pov.JoinAll();
    // The log is the proof that the image was there when the second run looked; the check after it
    // shows that the last run did remove it.
    ASSERT_TRUE(std::filesystem::exists(dir.file("b.log"))) << "the image was gone before the second render read it";
    EXPECT_FALSE(std::filesystem::exists(dir.file("hf.png")));
}

// Renders that end in any order, scenes written and exported meanwhile: a
// file goes once no render still to end names it, and only when the newest
// scene that named it asked for that.
TEST(PovRayIni, AFileGoesWithTheLastRenderNamingItWhenItsNewestSceneAsks)
{
    TempDir dir;
    // Each run waits for its own go-file, so the test orders their ends.
    const std::string renderer = dir.file("fake-povray");
    // $1 is the name of the .ini, so x.ini waits for x.ini.go. A run without its go-file would
    // never end, and a later JoinAll would wait for it forever.
    WriteFileBytes(renderer, "#!/bin/sh\nwhile [ ! -e \"$1.go\" ]; do sleep 0.02; done\n");
    chmod(renderer.c_str(), 0755);
    PovRay_cls pov(nullptr);
    pov.mCPovRayPath.mStrValue = renderer;
    pov.mCWorkingDir.mStrValue = dir.path();
    const wxString x = dir.file("x.png");
    // Lets one run go and waits up to ten seconds until no run is busy. It therefore fits only
    // when this run is the last one, and it returns false on a timeout.
    auto end = [&](const char* ini) {
        WriteFileBytes(dir.file(std::string(ini) + ".go"), "");
        return WaitFor([&] { return pov.GetBusyRunCount() == 0; }, 10000);
    };
    // One scene's render: written, claimed, handed to its run.
    auto render = [&](const char* ini, bool removes) {
        // The order is fixed: a scene is opened, its files are named, it is closed, and then the
        // run takes over the claims. AddPostSceneFile asks for the removal, while AddSceneFile
        // names the file without asking for it.
        pov.BeginSceneFiles();
        if (removes)
            pov.AddPostSceneFile(x);
        else
            pov.AddSceneFile(x);
        pov.EndSceneFiles(true, true);
        return pov.RenderIni(ini);
    };

    // The left eye keeps the image, the right eye removes it: whichever
    // render ends first, the image goes with the second.
    WriteFileBytes(x.ToStdString(), "x");
    // The keeping scene comes first and the removing one second, so the newest word on the image
    // is to remove it. The run that ends last is the one that did not ask, which shows that the
    // newest scene decides and not the last run.
    ASSERT_TRUE(render("l.ini", false));
    ASSERT_TRUE(render("r.ini", true));
    EXPECT_EQ(PovRay_cls::GetFileClaimCount(x), 2);
    // Both runs have to be under way before one is let go; otherwise a busy count of 1 could also
    // mean that the second had not started.
    ASSERT_TRUE(WaitFor([&] { return pov.GetBusyRunCount() == 2; }, 10000));
    WriteFileBytes(dir.file("r.ini.go"), "");
    ASSERT_TRUE(WaitFor([&] { return pov.GetBusyRunCount() == 1; }, 10000));
    // One claim is left, so the image must survive the end of the run that asked for its removal.
    EXPECT_TRUE(std::filesystem::exists(x.ToStdString()));
    ASSERT_TRUE(end("l.ini"));
    EXPECT_FALSE(std::filesystem::exists(x.ToStdString()));
    EXPECT_EQ(PovRay_cls::GetFileClaimCount(x), 0);

    // An export written over the names of a render that still runs keeps
    // its files for good.
    WriteFileBytes(x.ToStdString(), "x");
    ASSERT_TRUE(render("a.ini", true));
    pov.BeginSceneFiles();
    pov.AddPostSceneFile(x);
    // The false marks the scene as written but not rendered. The export named the image last, so
    // its wish to keep it replaces the earlier one to remove it, although the file was added with
    // AddPostSceneFile.
    pov.EndSceneFiles(false, true);
    ASSERT_TRUE(end("a.ini"));
    EXPECT_TRUE(std::filesystem::exists(x.ToStdString()));

    // A render that ends while a scene is being written leaves its files
    // until the scene is done: kept when the scene claims them, removed
    // when it names them not.
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named);
        WriteFileBytes(x.ToStdString(), "x");
        // Each pass needs a name of its own: the go-file of an earlier run stays in the folder,
        // and a run with the same name would end at once.
        const std::string ini = named ? "b.ini" : "c.ini";
        ASSERT_TRUE(render(ini.c_str(), true));
        pov.BeginSceneFiles();
        // The run ends while the next scene is still open, when it is not yet known whether that
        // scene will name the image.
        ASSERT_TRUE(end(ini.c_str()));
        EXPECT_TRUE(std::filesystem::exists(x.ToStdString()));
        if (named)
            pov.AddPostSceneFile(x);
        // Closing the scene settles the waiting removal. If the scene has named the image, its
        // claim keeps it; if not, nobody holds it any more and it goes.
        pov.EndSceneFiles(true, true);
        EXPECT_EQ(std::filesystem::exists(x.ToStdString()), named);
        EXPECT_EQ(PovRay_cls::GetFileClaimCount(x), named ? 1 : 0);
        // The scene that was not rendered gives its claim back and removes
        // nothing.
        pov.ClearPostSceneFiles();
        EXPECT_EQ(PovRay_cls::GetFileClaimCount(x), 0);
        EXPECT_EQ(std::filesystem::exists(x.ToStdString()), named);
    }

    // Queued frames dropped before they rendered remove nothing.
    WriteFileBytes(x.ToStdString(), "x");
    for (const char* ini : {"f0.ini", "f1.ini"}) {
        pov.BeginSceneFiles();
        pov.AddPostSceneFile(x);
        pov.EndSceneFiles(true, true);
        // The frames wait in the queue and carry their claims with them, which is why the count
        // below is 2 although nothing runs.
        pov.PushBackCommands(ini);
    }
    EXPECT_EQ(pov.GetAnimQueueSize(), 2u);
    EXPECT_EQ(PovRay_cls::GetFileClaimCount(x), 2);
    // Dropping the queue gives back the claims but does not carry out the removals: the image was
    // never used by a render.
    pov.ClearAnimQueue();
    EXPECT_EQ(pov.GetAnimQueueSize(), 0u);
    EXPECT_EQ(PovRay_cls::GetFileClaimCount(x), 0);
    EXPECT_TRUE(std::filesystem::exists(x.ToStdString()));
    pov.JoinAll();
}

TEST(PovRayIni, ProjectValuesPastThePagesRangesAreHeldAtTheirEndsOrRefusedAndListedOnce)
{
    // Numbers a control offers a range for are clamped to it, a choice past
    // its list is held at the list's nearest entry; a value no control
    // offers (a block size, a row past the largest picture) is refused and
    // the value held stays.
    const struct Case {
        // The first text is what the project says, the second the line expected when the project
        // is saved again. The flag tells whether the reader must report the value.
        const char* line;
        const char* kept;
        bool listed;
    } cases[] = {
        {"PovMaxTraceLevel=100000", "PovMaxTraceLevel=256", true},
        {"PovWorkThread=-1", "PovWorkThread=0", true},
        {"PovRenderBlockSize=0", "PovRenderBlockSize=32", true},
        {"PovBufferSize=9", "PovBufferSize=3", true},
        {"PovStartRow=2147483648", "PovStartRow=1", true},
        {"PovEnRow=-2147483649", "PovEnRow=480", true},
        {"PovOutputFomat=12", "PovOutputFomat=7", true},
        {"PovCameraWidth=0", "PovCameraWidth=1", true},
        {"PovRenderCamera=21", "PovRenderCamera=20", true},
        {"PovStereoEye=-1", "PovStereoEye=0", true},
        {"PovRenderRegion=3", "PovRenderRegion=2", true},
        {"PovRadiosityCount=2147483648", "PovRadiosityCount=2147483647", true},
        {"PovRadiosityNearestCount=30", "PovRadiosityNearestCount=20", true},
        {"PovRadiosityRecursionLimit=25", "PovRadiosityRecursionLimit=20", true},
        {"PovRadiosityType=3", "PovRadiosityType=2", true},
        {"PovRadHighReproduce=4", "PovRadHighReproduce=1", true},
        {"PovPhotonsType=7", "PovPhotonsType=1", true},
        {"PovFocusLocationType=5", "PovFocusLocationType=4", true},
        {"PovBGNebulaType=17", "PovBGNebulaType=16", true},
        {"PovBGNebulaDirection=6", "PovBGNebulaDirection=5", true},
        {"PovBGCloudFade=4294967295", "PovBGCloudFade=2", true},
        // Counts, levels and sizes the renderer takes are taken as they
        // stand, past the pages' ranges (their fields show what they can
        // and give nothing back unless edited); below what the renderer
        // takes, or past what the program writes, they are held.
        {"PovPhotonsCount=100000", "PovPhotonsCount=100000", false},
        {"PovPhotonsMaxTrace=0", "PovPhotonsMaxTrace=0", false},
        {"PovFocalBlurQuality=7", "PovFocalBlurQuality=7", false},
        {"PovBGStarCount=21474837", "PovBGStarCount=21474836", true},
        {"PovCameraHeight=9000", "PovCameraHeight=9000", false},
        {"PovAntiAliasDepth=1000", "PovAntiAliasDepth=1000", false},
    };
    // A single controller reads all rows, which works because each row has a key of its own.
    PovRay_cls pov(nullptr);
    std::wstring text;
    for (const Case& c : cases)
        text += wxString::FromUTF8(c.line).ToStdWstring() + L"\n";
    std::wistringstream in(text);
    // The collecting has to begin before the first line is read, and End hands over the list and
    // closes it.
    ReadRefusals_cls::Begin(in);
    std::wstring line;
    while (std::getline(in, line))
        pov.ReadStrLine(line);
    const std::vector<wxString> listed = ReadRefusals_cls::End();
    const std::string saved(pov.SerializeConf(true).utf8_str());
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(HasLine(saved, c.kept)) << saved;
        // An entry quotes the line as it stood in the project, followed by the value it was read
        // as. Searching for both guards against a hit on a longer number.
        const bool found = std::any_of(listed.begin(), listed.end(), [&](const wxString& entry) {
            return entry.Find(wxString::FromUTF8(c.line) + " (read as ") != wxNOT_FOUND;
        });
        EXPECT_EQ(found, c.listed);
        n += c.listed ? 1 : 0;
    }
    // Equal sizes mean that no line was listed twice and that nothing else got into the list.
    EXPECT_EQ(listed.size(), n);
    // The ini writes the entries the choices are held at: the largest
    // buffer and the last type.
    const std::string ini = IniOf(pov);
    // The value 9 was held at entry 3, and the .ini writes that entry as 0. The output type 12 was
    // held at 7, written as H.
    EXPECT_TRUE(HasLine(ini, "Max_Image_Buffer_Memory=0")) << ini;
    EXPECT_TRUE(HasLine(ini, "Output_File_Type=H")) << ini;
}

TEST(PovRayIni, TheVolumeAndIsosurfaceDefaultsKeepThePagesRanges)
{
    const struct Case {
        // These items are static, so they are shared by the whole process and not tied to the
        // controller made below.
        ConfItem_cls* item;
        const char* read;
        const char* kept;
        const char* reset;
    } cases[] = {
        {&PovVolume_cls::msCInterpolate, "3", "2", "1"},
        {&PovVolume_cls::msCMethod, "0", "1", "3"},
        {&PovVolume_cls::msCInterval, "2147483648", "63", "1"},
        {&PovVolume_cls::msCSampleMin, "-1", "4", "64"},
        {&PovVolume_cls::msCSampleMax, "1e308", "8", "128"},
        {&PovVolume_cls::msCAALevel, "99", "16", "4"},
        {&PovVolume_cls::msCSplitBox, "inf", "-2", "-3"},
        {&PovIsosurface_cls::msCMaxTrace, "-2147483649", "0", "1"},
        {&PovIsosurface_cls::msCTypeGradient, "2", "1", "1"},
        {&PovIsosurface_cls::msCOutputType, "-1", "0", "0"},
        {&PovIsosurface_cls::msCShowMode, "9", "1", "0"},
    };
    PovRay_cls pov(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->mStrKey + c.read);
        // Puts the item at a known value first, different from the expected one in all rows but
        // two, so that what is checked comes from the line read.
        c.item->SetItem(c.item->mStrKey, c.reset);
        // The key already carries its separator, so key and value are simply joined. The
        // controller has to find the static item for the line.
        pov.ReadStrLine((c.item->mStrKey + c.read).ToStdWstring());
        // Both sides are compared as numbers, so the check does not depend on how many decimals an
        // item writes.
        double kept = 0.0;
        c.item->GetItemStr().ToCDouble(&kept);
        EXPECT_EQ(kept, std::strtod(c.kept, nullptr));
        // Without this the values read here would remain for the tests that run later in the same
        // process.
        c.item->SetItem(c.item->mStrKey, c.reset);
    }
}
