/*
 * Turns the background settings into POV-Ray scene text and builds the dialog page that edits
 * them. GetPovStr writes the plain colour or sky sphere first and then, by mCBGType, appends cloud
 * or star-field text. The page's lists and inputs are bound straight to the settings' values, so
 * the scene text reads what the form last wrote, with no copying step. SetMNumBG records the item
 * indices that HideAndShow works with, so it has to come first.
 */
#include "povray/clsPovBG.h"

#include <cmath>
#include <limits>

#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "base/clsPovSerialize.h"
#include "povray/clsPovRay.h"
#include "widgets/clsDialogEXKey.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

// The object names of the nebula choices 1 to 16 of the star-field include.
const char* const kGalaxyObjectNames[PovBG_cls::kNebulaCount] = {
    "Nebula1", "Nebula2", "Nebula3", "Nebula4", "Nebula5", "Nebula6", "Galaxy1", "Galaxy2",
    "Galaxy3", "Galaxy4", "Galaxy5", "Comet1",  "Comet2",  "Comet3",  "Meteor1", "Meteor2"};

// A project may hold any number of hundreds the renderer can take: 100
// times the value must fit an int.
constexpr int kMaxStarHundreds = std::numeric_limits<int>::max() / 100;

// The test is exact and on the stored floats: a channel of 0.001 comes out of ColourChannel as 0,
// yet the colour does not count as black and is still written to the scene.
bool IsBlack(const float* rgb)
{
    return rgb[0] == 0.0f && rgb[1] == 0.0f && rgb[2] == 0.0f;
}

} // namespace

PovBG_cls::PovBG_cls()
{
    SetToDefault();
    // The read ranges follow the entries of the page's lists: three for 0 to 2, 17 nebula choices
    // and six directions. A list that grows needs its range raised here.
    mCSkySphereType.SetReadRange(0, 2);
    mCBGType.SetReadRange(0, 2);
    mCCloudType.SetReadRange(0, 2);
    mCCloudFade.SetReadRange(0, 2);
    mCNebulaType.SetReadRange(0, kNebulaCount);
    mCNebulaDirection.SetReadRange(0, 5);
}

void PovBG_cls::SetToDefault()
{
    // Cleared first, so that a repeated call does not register the same settings twice.
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCSkySphereType, "PovSkySphereType=", "0");
    mCConfItemList.Add(&mCBGColor0, "PovBGColor0=", "0 0 0");
    mCConfItemList.Add(&mCBGColor1, "PovBGColor1=", "0 0 0");
    mCConfItemList.Add(&mCBGType, "PovBGType=", "0");
    mCConfItemList.Add(&mCCloudyness, "PovBGCloudyness=", "0.5");
    mCConfItemList.Add(&mCCloudScale, "PovBGCloudScale=", "1");
    mCConfItemList.Add(&mCCloudTurbulence, "PovBGCloudTurbulence=", "0.76");
    mCConfItemList.Add(&mCCloudType, "PovBGCloudType=", "0");
    mCConfItemList.Add(&mCCloudFade, "PovBGCloudFade=", "1");
    mCConfItemList.Add(&mCNebulaType, "PovBGNebulaType=", "0");
    mCConfItemList.Add(&mCNebulaDirection, "PovBGNebulaDirection=", "0");
    mCConfItemList.Add(&mCNebulaScale, "PovBGNebulaScale=", "1");
    mCConfItemList.Add(&mCNebulaFlat, "PovBGNebulaFlat=", "0.2");
    mCConfItemList.Add(&mCNebulaRotate, "PovBGNebulaRotate=", "0");
    mCConfItemList.Add(&mCNebulaColor1, "PovBGNebulaColor1=", "1 0.83 0.91");
    mCConfItemList.Add(&mCNebulaColor2, "PovBGNebulaColor2=", "1 0.3 0.6");
    mCConfItemList.Add(&mCNebulaColor3, "PovBGNebulaColor3=", "0 0 0");
    mCConfItemList.Add(&mCStarCount, "PovBGStarCount=", "20");
    // The star count (in hundreds) is taken as read up to what the galaxy
    // text is written for; a count past it, or below 0, is held and listed.
    mCStarCount.SetReadRange(0, kMaxStarHundreds);
}

// ---- colours ----

unsigned char PovBG_cls::ColourChannel(float v)
{
    // Tested before the cast, because converting a NaN, an infinity or a number outside long long
    // is undefined. The bound lies just below 2^63, about 9.22e18.
    const double scaled = static_cast<double>(v) * 255.0;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18)
        return 0;
    // Values wrap and are not clamped: 1.2 gives 306 and then 50, and -0.5 gives -127 and then
    // 129. The step through unsigned long long makes the wrap of negative numbers well defined.
    return static_cast<unsigned char>(static_cast<unsigned long long>(static_cast<long long>(scaled)) & 0xFFu);
}

// For 0.5 the channel is 127 and the result 127.5 / 255 = 0.5, which truncates to 127 again.
// Without the half step, rounding could land just under 127 and show the channel one lower.
float PovBG_cls::ChannelAsShown(float v)
{
    // The middle of the 8-bit step: the button's own scaling to 8 bits
    // lands on the channel the dialog and the scene's colour show.
    return (static_cast<float>(ColourChannel(v)) + 0.5f) / 255.0f;
}

// Returns the storage of the setting itself, so a write through the pointer changes the setting at
// once.
float* PovBG_cls::GetBGColorArray(int n)
{
    return n != 0 ? mCBGColor1.mAValue : mCBGColor0.mAValue;
}

// An n of 0 also ends at colour 3: nebula colours count from 1, background colours from 0.
float* PovBG_cls::GetBGNColorArray(int n)
{
    if (n == 1)
        return mCNebulaColor1.mAValue;
    return n == 2 ? mCNebulaColor2.mAValue : mCNebulaColor3.mAValue;
}

namespace {

wxColour ColourOf(const float* rgb)
{
    return wxColour(PovBG_cls::ColourChannel(rgb[0]), PovBG_cls::ColourChannel(rgb[1]),
                    PovBG_cls::ColourChannel(rgb[2]), 255);
}

} // namespace

wxColour PovBG_cls::GetColourBG(int n) const
{
    return ColourOf(n != 0 ? mCBGColor1.mAValue : mCBGColor0.mAValue);
}

wxColour PovBG_cls::GetColourBGN(int n) const
{
    if (n == 1)
        return ColourOf(mCNebulaColor1.mAValue);
    return ColourOf(n == 2 ? mCNebulaColor2.mAValue : mCNebulaColor3.mAValue);
}

// Copies the floats without clamping and repaints nothing; a call of HideAndShow refreshes the two
// background buttons.
void PovBG_cls::ChangeBGColor(const float* rgb, int n)
{
    float* colour = GetBGColorArray(n);
    for (int k = 0; k < 3; ++k)
        colour[k] = rgb[k];
}

void PovBG_cls::ChangeBGNColor(const float* rgb, int n)
{
    float* colour = GetBGNColorArray(n);
    for (int k = 0; k < 3; ++k)
        colour[k] = rgb[k];
}

// ---- scene text ----

wxString PovBG_cls::GetPovStr(bool radiosity) const
{
    using P = PovSerialize_cls;
    const float* c0 = mCBGColor0.mAValue;
    const float* c1 = mCBGColor1.mAValue;
    wxString out;
    const unsigned sky = mCSkySphereType.mValue;
    if (sky == 0) {
        out += "background { " + P::PovOut3f("rgb", c0, 8) + "}";
    } else {
        out += "sky_sphere {\n";
        out += "\tpigment {\n";
        // With the scale and translate below, the gradient covers z from -1 to 1, so height z
        // reads the map at (z + 1) / 2: the horizon at 0.5, the zenith at 1.0. For a half sphere
        // the map starts at 0.5, and POV-Ray uses the first entry's colour below that, so colour 0
        // fills everything under the horizon.
        out += "\t\tgradient z\n";
        out += "\t\tcolor_map {\n";
        // The full sphere comes back to the zenith colour at the nadir.
        if (sky == 2)
            out += "\t\t\t[ 0.0 color " + P::PovOut3f("rgb", c1, 8) + "]\n";
        out += "\t\t\t[ 0.5 color " + P::PovOut3f("rgb", c0, 8) + "]\n";
        out += "\t\t\t[ 1.0 color " + P::PovOut3f("rgb", c1, 8) + "]\n";
        out += "\t\t}\n";
        // The scale must come before the translate; the other way round the gradient would span z
        // from -2 to 0.
        out += "\t\tscale 2\n";
        out += "\t\ttranslate -1\n";
        out += "\t}\n";
        out += "}";
    }
    out += "\n\n";
    // Clouds and stars are added to the background, not put in its place. A type of 0 or past 2
    // adds nothing.
    if (mCBGType.mValue == 1)
        out += GetPovStrCloud(radiosity);
    else if (mCBGType.mValue == 2)
        out += GetPovStrGalaxy();
    return out;
}

wxString PovBG_cls::GetPovStrCloud(bool radiosity) const
{
    const float scale = mCCloudScale.mValue;
    // The pattern value at which cloud begins, hence the inversion: a cloudyness of 0.7 gives 0.3,
    // so more of the pattern lies above it and more sky is covered.
    const float c0 = 1.0f - mCCloudyness.mValue;
    const unsigned type = mCCloudType.mValue;
    // The colour at the threshold and below. Its transmit stays 1, so the sky there is clear
    // either way; without radiosity the cloud edge blends from background colour 0 instead of
    // white.
    float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (!radiosity) {
        for (int k = 0; k < 3; ++k)
            white[k] = mCBGColor0.mAValue[k];
    }
    wxString out = "#declare CloudFunction = function {";
    // A project may hold a fade past the list: the function is left empty.
    switch (mCCloudFade.mValue) {
    case 0:
        out += "f_bozo(x,y,z) }";
        break;
    case 1:
        // Thins the clouds with distance: at scale 1 and 100 pattern units out, the divisor is
        // 0.01 * 100 + 1 = 2 and a value of 0.8 falls to 0.4.
        out += "f_bozo(x,y,z) / (" + CLocale_cls::FormatWX("%g", scale * 0.01) + "*sqrt(x*x + y*y)+1) }";
        break;
    case 2:
        // Here the gap to 1 shrinks, so distant clouds close up: at scale 1 and 50 units out, 0.5
        // becomes 1 - 0.5 / 2 = 0.75.
        out += "1 - (1 - f_bozo(x,y,z)) / (" + CLocale_cls::FormatWX("%g", scale * 0.02) +
               "*sqrt(x*x + y*y)+1) }";
        break;
    default:
        break;
    }
    out += "\n";
    out += "#macro CloudLayer(Height, CloudCrit)\n";
    out += "plane{<0,0,1>,0 hollow\n";
    // Height shifts the slice taken from the noise, so stacked layers differ a little: the layer
    // at height 28 samples 0.28 further along z.
    out += "\ttexture{ pigment{ function { CloudFunction (x,y,z + 0.01*Height) } turbulence " +
           CLocale_cls::FormatWX("%f", static_cast<double>(mCCloudTurbulence.mValue)) + " scale " +
           CLocale_cls::FormatWX("%f", static_cast<double>(scale)) + "\n";
    out += "\t\tcolor_map {\n";
    out += "\t\t\t[ CloudCrit rgbt" + PovSerialize_cls::PovOut4f(wxString(), white, 8) + "]\n";
    // Stacked layers multiply their transmit, so each one lets more through: where all are in
    // cloud, 0.8 to the 8th leaves about 0.17 and 0.85 to the 12th about 0.14, near the 0.1 of the
    // single layer. The two closing braces end color_map and pigment; the finish line closes the
    // texture.
    if (type == 0)
        out += "\t\t\t[CloudCrit+0.1 rgbt <1,1,1,0.1>]\n\t\t\t[1.0 rgbt <0.5,0.5,0.5,0.1>]} }";
    else if (type == 1)
        out += "\t\t\t[CloudCrit+0.1 rgbt <1,1,1,0.8>]} }";
    else
        out += "\t\t\t[CloudCrit+0.1 rgbt <1,1,1,0.85>]} }";
    out += "\n";
    // The second number of diffuse is the backside amount, which lets a layer lit from above look
    // bright from below. The single layer without radiosity shows by ambient alone and needs no
    // light.
    if (type != 0)
        out += "\t\tfinish {ambient 0 diffuse 0," + CLocale_cls::FormatWX("%f", radiosity ? 0.6 : 2.0) + "} }";
    else if (radiosity)
        out += "\t\tfinish {ambient 0 diffuse 0,1} }";
    else
        out += "\t\tfinish {ambient 1 diffuse 0} }";
    out += "\n";
    // The plane still lies at z = 0 here, so the scale stretches just its texture; the translate
    // then sets its height, 100 for Height 0 and 128 for Height 28.
    out += "\tscale 100 + Height*0.6\n";
    out += "\ttranslate z*(100+Height) }\n";
    out += "#end\n";
    out += "\n";
    if (type == 0) {
        out += "CloudLayer(0, " + CLocale_cls::FormatWX("%f", static_cast<double>(c0)) + ")\n";
        return out;
    }
    // The stacked layers take one far parallel light of their own and
    // ignore the scene's lights.
    out += "light_group{\n";
    out += "\tlight_source{\n";
    out += "\t\t< 288675, 288675, 288675 >\n";
    // Works together with the diffuse amount in the finish: 2.4 * 0.6 = 1.44 with radiosity, 1.2 *
    // 2.0 = 2.4 without. Changing one alone shifts the clouds' brightness.
    out += radiosity ? "\t\tcolor rgb < 2.4, 2.4, 2.4 >\n" : "\t\tcolor rgb < 1.2, 1.2, 1.2 >\n";
    out += "\t\tparallel\n";
    out += "\t}\n";
    const int layers = type == 1 ? 8 : 12;
    const int height = type == 1 ? 4 : 3;
    const double rise = type == 1 ? 0.04 : 0.03;
    // The threshold rises with height, so the clouds taper upward. At a cloudyness of 0.5, eight
    // layers run from 0.5 at height 0 to 0.78 at height 28, and twelve run to 0.83 at height 33.
    for (int i = 0; i < layers; ++i)
        out += CLocale_cls::FormatWX("\tCloudLayer(%d,%g)\n", height * i, static_cast<double>(c0) + rise * i);
    out += "\tglobal_lights off\n";
    out += "}\n";
    return out;
}

wxString PovBG_cls::GetPovStrGalaxy() const
{
    using P = PovSerialize_cls;
    int hundreds = mCStarCount.mValue;
    // Held here as well, since the value may lie outside its read range and 100 * hundreds would
    // overflow an int. At the limit of 21474836 the product is 2147483600.
    if (hundreds < 0)
        hundreds = 0;
    else if (hundreds > kMaxStarHundreds)
        hundreds = kMaxStarHundreds;
    const wxString include = "#include \"galaxy/GALAXY.SF\"\n";
    wxString out;
    // The same include is named three times, each time after the declarations meant for it, so
    // their order matters. A setting of 20 asks for 2000 stars, then 500 reddish and 200 bluish
    // ones.
    out += CLocale_cls::FormatWX("#declare star_count = %d;\n", 100 * hundreds);
    out += "#declare star_scale = .4;\n";
    out += include;
    out += "#declare galaxy_seed = 2;\n";
    out += CLocale_cls::FormatWX("#declare star_count = %d;\n", 25 * hundreds);
    out += "#declare star_colour = <1, .6, .5>;\n";
    out += "#declare star_scale = 0.5;\n";
    out += include;
    out += "#declare galaxy_seed = 5;\n";
    out += CLocale_cls::FormatWX("#declare star_count = %d;\n", 10 * hundreds);
    out += "#declare star_type = 3;\n";
    out += "#declare star_colour = <.7, .9, 1>;\n";
    out += "#declare star_scale = 0.75;\n";
    out += include;
    const unsigned type = mCNebulaType.mValue;
    // Leaving here for 0 also keeps the unsigned type - 1 below from wrapping: 1 picks Nebula1, 7
    // Galaxy1 and 16 Meteor2.
    if (type == 0)
        return out;
    // A project may hold a choice past the list: no object is named.
    const wxString name = type <= kNebulaCount ? wxString(kGalaxyObjectNames[type - 1]) : wxString();
    // The object block below places _GX_object itself, so these declarations have to stand before
    // the include of GALAXY.OBJ and the block after it.
    out += "#declare galaxy_declare_only = true;\n";
    out += "#declare galaxy_colour1 = 1.2 * " + P::PovOut3f(wxString(), mCNebulaColor1.mAValue, 8) + ";\n";
    // Black stands for a colour not given.
    if (!IsBlack(mCNebulaColor2.mAValue))
        out += "#declare galaxy_colour2 = " + P::PovOut3f(wxString(), mCNebulaColor2.mAValue, 8) + ";\n";
    if (!IsBlack(mCNebulaColor3.mAValue))
        out += "#declare galaxy_colour3 = " + P::PovOut3f(wxString(), mCNebulaColor3.mAValue, 8) + ";\n";
    out += "#declare galaxy_pattern_origin = x * 1;\n";
    out += "#declare galaxy_turb_origin = x * -4;\n";
    out += "#declare galaxy_object_name = \"" + name + "\"\n";
    out += CLocale_cls::FormatWX("#declare galaxy_object_scale = %f;\n", static_cast<double>(mCNebulaScale.mValue));
    out += CLocale_cls::FormatWX("#declare galaxy_object_flatten = %f;\n", static_cast<double>(mCNebulaFlat.mValue));
    out += "#declare galaxy_object_position = <0, 0, 0>;\n";
    out += "#declare galaxy_cluster_name = \"\"\n";
    out += "#include \"galaxy/GALAXY.OBJ\"\n";
    out += "object {\n";
    out += "\t_GX_object scale galaxy_object_scale * <1, 1-galaxy_object_flatten, 0>\n";
    // The object is moved one unit along +z, then pushed out by galaxy_distance.
    // galaxy_object_position is zero, so the rotation here turns nothing. The user's rotation
    // about z comes while the object still lies on that axis and spins it in place; the last
    // rotate aims it.
    out += "translate z rotate <-1, 1, 0> * galaxy_object_position\n";
    out += "scale galaxy_distance rotate " + P::PovOut3(wxString(), 0.0f, 0.0f, mCNebulaRotate.mValue) + " rotate ";
    // Turns the object from +z toward the chosen direction; a project may
    // hold a direction past the list: no turn.
    static const float turns[6][3] = {{0, 90, 0}, {0, -90, 0}, {-90, 0, 0}, {90, 0, 0}, {0, 0, 0}, {180, 0, 0}};
    // The rows follow the order of mAStrDirection: 0 is +x, a turn of 90 degrees about y, and 4 is
    // +z, no turn.
    const unsigned direction = mCNebulaDirection.mValue;
    if (direction < 6)
        out += P::PovOut3(wxString(), turns[direction][0], turns[direction][1], turns[direction][2]);
    out += " }\n";
    return out;
}

// ---- page ----

void PovBG_cls::SetMNumBG(wxWindow* parent)
{
    // The form is handed addresses of this object's values and colour arrays, so the object has to
    // outlive the panel.
    MultiNumericalInputsPanel_cls* form = wxDialogEXKey::InitializeMNumPanel(&mpCMNumPanel, parent, 0);
    form->mListWidth = 100;
    mAStrSky[0] = _("MonoColor");
    mAStrSky[1] = _("HemiSphere");
    mAStrSky[2] = _("FullSphere");
    mAStrBGType[0] = _("SimpleBG");
    mAStrBGType[1] = _("Layer cloud");
    mAStrBGType[2] = _("Nebular (require Galaxy.inc)");
    mAStrNebula[0] = _("No Nebula");
    const char* const labels[kNebulaCount] = {"Nebula1", "Nebula2", "Nebula3", "Nebula4", "Nebula5", "Nebula6",
                                              "Galaxy1", "Galaxy2", "Galaxy3", "Galaxy4", "Galaxy5", "Comet1",
                                              "Comet2",  "Comet3",  "Metero1", "Meteor2"};
    // Entry 0 is "No Nebula", so label i goes to i + 1 and the list position equals the stored
    // type. The scene text takes its name from kGalaxyObjectNames by the same number, so both
    // tables must keep one order.
    for (unsigned i = 0; i < kNebulaCount; ++i)
        mAStrNebula[i + 1] = labels[i];
    const char* const directions[6] = {"+x", "-x", "+y", "-y", "+z", "-z"};
    for (int i = 0; i < 6; ++i)
        mAStrDirection[i] = directions[i];
    mAStrCloudType[0] = _("monolayer");
    mAStrCloudType[1] = _("multi-layer");
    mAStrCloudType[2] = _("multi-layer(HQ)");
    mAStrCloudFade[0] = _("Constant Cloud");
    mAStrCloudFade[1] = _("Cloud Fade Off");
    mAStrCloudFade[2] = _("Cloudy");
    // The lists write their unsigned settings as int.
    auto asInt = [](ConfItemUINT_cls& item) { return reinterpret_cast<int*>(&item.mValue); };

    form->mLabelWidth = 80;
    mIdxSky = form->CombinePointerSizer(2, _("Sky Sphere"));
    // The toolkit keeps a list as wide as its longest entry: sharing the
    // row equally would make the page wider than its neighbours.
    form->mControlWidth = 100;
    mIdxSkyType = form->CombinePointerList(asInt(mCSkySphereType), 3, mAStrSky, wxString());
    mIdxBGType = form->CombinePointerList(asInt(mCBGType), 3, mAStrBGType, wxString());
    form->mControlWidth = -1;
    form->mLabelWidth = -1;
    // The number is the count of items that follow in the row, here two colour buttons and the
    // help button. Adding an item to a row means raising it.
    mIdxColorRow = form->CombinePointerSizer(3, _("BG Color"));
    mIdxColor0 = form->CombinePointerButton(kIdBGColor0, _("BG Color 0"));
    mIdxColor1 = form->CombinePointerButton(kIdBGColor1, _("BG Color 1"));
    mIdxPluginHelp = form->CombinePointerButton(kIdPluginHelp, "Plugin Help");
    mIdxStarCount = form->CombinePointerSizer(2, _("StarCount(x100)"));
    // Two controls edit one value, each with the range 10 to 100, or 1000 to 10000 stars in the
    // first pass.
    form->CombinePointer(7, &mCStarCount.mValue, wxString());
    form->SetRange(10, 100);
    form->CombinePointer(11, &mCStarCount.mValue, wxString());
    form->SetRange(10, 100);
    mIdxNebula = form->CombinePointerSizer(2, _("Nebura/Direction"));
    mIdxNebulaType = form->CombinePointerList(asInt(mCNebulaType), kNebulaCount + 1, mAStrNebula, wxString());
    form->CombinePointerList(asInt(mCNebulaDirection), 6, mAStrDirection, wxString());
    mIdxNebulaColors = form->CombinePointerSizer(3, wxString());
    const int nebula1 = form->CombinePointerButton(kIdNebulaColor1, _("NebulaColor 1"));
    const int nebula2 = form->CombinePointerButton(kIdNebulaColor2, _("NebulaColor 2"));
    const int nebula3 = form->CombinePointerButton(kIdNebulaColor3, _("NebulaColor 3"));
    form->mLabelWidth = 120;
    mIdxNebulaShape = form->CombinePointerSizer(3, _("S/F/R"));
    form->CombinePointer(2, &mCNebulaScale.mValue, wxString());
    form->CombinePointer(2, &mCNebulaFlat.mValue, wxString());
    form->CombinePointer(2, &mCNebulaRotate.mValue, wxString());
    form->mLabelWidth = 80;
    mIdxCloudStyle = form->CombinePointerSizer(2, _("Cloud Style"));
    form->CombinePointerList(asInt(mCCloudType), 3, mAStrCloudType, wxString());
    form->CombinePointerList(asInt(mCCloudFade), 3, mAStrCloudFade, wxString());
    form->mLabelWidth = 120;
    mIdxCloudShape = form->CombinePointerSizer(3, _("C/S/T"));
    form->CombinePointer(2, &mCCloudyness.mValue, wxString());
    form->CombinePointer(2, &mCCloudScale.mValue, wxString());
    form->CombinePointer(2, &mCCloudTurbulence.mValue, wxString());

    // The colour buttons are painted in the colour they edit.
    form->Item(mIdxColor0).mpButtonColour = mCBGColor0.mAValue;
    form->Item(mIdxColor1).mpButtonColour = mCBGColor1.mAValue;
    form->Item(nebula1).mpButtonColour = mCNebulaColor1.mAValue;
    form->Item(nebula2).mpButtonColour = mCNebulaColor2.mAValue;
    form->Item(nebula3).mpButtonColour = mCNebulaColor3.mAValue;
    // Shown as the colour dialog opens on them: a channel above 1 by its
    // low 8 bits.
    for (int index : {mIdxColor0, mIdxColor1, nebula1, nebula2, nebula3})
        form->Item(index).mpButtonChannel = &PovBG_cls::ChannelAsShown;
    form->mPaddingWidth = 340;
    form->FinishSetting(nullptr, true);
    form->SetFuncHook(PovRay_cls::HookBG, 0, -1, nullptr);
    // Comes last, as it needs the finished items and their indices.
    HideAndShow();
}

void PovBG_cls::HideAndShow()
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    // Without a panel there is nothing to update. The return stands before HideAndShowBegin so
    // that Begin and End stay paired.
    if (form == nullptr)
        return;
    HideAndShowBegin();
    const unsigned type = mCBGType.mValue;
    form->Item(mIdxColor1).Enable(mCSkySphereType.mValue != 0);
    form->Item(mIdxColor0).UpdateValue(true);
    form->Item(mIdxColor1).UpdateValue(true);
    form->ShowItem(static_cast<unsigned>(mIdxCloudStyle), type == 1);
    form->ShowItem(static_cast<unsigned>(mIdxCloudShape), type == 1);
    form->ShowItem(static_cast<unsigned>(mIdxPluginHelp), type == 2);
    form->ShowItem(static_cast<unsigned>(mIdxStarCount), type == 2);
    form->ShowItem(static_cast<unsigned>(mIdxNebula), type == 2);
    // The nebula rows need both a star field and a chosen nebula; a type left over from earlier
    // does not show them under clouds.
    const bool nebula = type == 2 && mCNebulaType.mValue != 0;
    form->ShowItem(static_cast<unsigned>(mIdxNebulaColors), nebula);
    form->ShowItem(static_cast<unsigned>(mIdxNebulaShape), nebula);
    HideAndShowEnd();
}
