/*
 * Turns data values into colours and writes POV-Ray colour maps from them. Map numbers below
 * kBuiltInNum use the key table filled by the constructor, higher ones go through CustomChannel to
 * the linked curve controller. GetColor blends continuously, while CopyRGB and GetAlphaFactor give
 * the discrete values of one drawing layer. For text, GetPovStrColorMapMacro wraps
 * GetPovStrColorMap, which samples the map through GetClrMapItem, and that in turn asks GetColor.
 */
#include "preview/clsColoring.h"

#include <algorithm>
#include <cmath>

#include "base/clsCLocale.h"
#include "base/clsPovSerialize.h"
#include "preview/clsCustomColor.h"
#include "preview/clsPreviewProperty.h"

// The keys are filled during static initialization, so initializers in other source files must not
// rely on them.
Coloring_cls GCColoring;

namespace {

// Each channel of a grey of length 1, since 3 x 0.57735 squared is 1.
const float kInvSqrt3 = 0.57735026f;

float Length3(const float* v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

} // namespace

void Coloring_cls::PushBack4(std::vector<float>& v, float a, float b, float c, float d)
{
    v.push_back(a);
    v.push_back(b);
    v.push_back(c);
    v.push_back(d);
}

Coloring_cls::Coloring_cls()
{
    // Key 0 at the low end, key 2 (white) at the high end; the alpha factor
    // thins the brighter layers of the layered drawing.
    static const float kFirst[kBuiltInNum][3] = {{1, 1, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                                 {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    static const float kMiddle[kBuiltInNum][3] = {{1, 1, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {0, 1, 1},
                                                  {1, 1, 0}, {1, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}};
    mVVKeys.resize(kBuiltInNum);
    // Map 0 has one key and therefore one layer. The rows for map 0 in the tables above are not
    // read; they keep the row number equal to the map number.
    PushBack4(mVVKeys[0], 1, 1, 1, 1);
    for (int m = 1; m < kBuiltInNum; ++m) {
        PushBack4(mVVKeys[m], kFirst[m][0], kFirst[m][1], kFirst[m][2], 1.0f);
        PushBack4(mVVKeys[m], kMiddle[m][0], kMiddle[m][1], kMiddle[m][2], 0.5f);
        PushBack4(mVVKeys[m], 1, 1, 1, 0.25f);
    }
}

double Coloring_cls::CustomChannel(double x, unsigned channel, bool clamp, int curve) const
{
    return mpCCustomColor != nullptr ? mpCCustomColor->GetCustomColor(x, channel, clamp, curve) : 0.5;
}

void Coloring_cls::GetColor(float* rgb, float x, int map, bool clamp) const
{
    if (map >= kBuiltInNum) {
        for (unsigned c = 0; c < 3; ++c)
            rgb[c] = static_cast<float>(CustomChannel(x, c, clamp, map - kBuiltInNum));
        return;
    }
    map = BuiltIn(map);
    if (map == 0) {
        rgb[0] = rgb[1] = rgb[2] = 1.0f;
        return;
    }
    const std::vector<float>& keys = mVVKeys[static_cast<size_t>(map)];
    // The weights are 1, 0, 0 at x = 0 and 0, 0, 1 at x = 1. At 0.5 they are 0.75, 1, 0.25, so map
    // 1 (red, yellow, white) sums to 2, 1.25, 0.25.
    const float weight[3] = {1.0f - x * x, 4.0f * (0.25f - (x - 0.5f) * (x - 0.5f)), x * x};
    float sum[3] = {0.0f, 0.0f, 0.0f};
    for (size_t k = 0; k < keys.size() / 4 && k < 3; ++k) {
        for (size_t c = 0; c < 3; ++c)
            sum[c] += weight[k] * keys[k * 4 + c];
    }
    // Scaling to length 1 keeps the brightness independent of x: the sum 2, 1.25, 0.25 becomes
    // about 0.84, 0.53, 0.11. White at the high end is thus 0.577 per channel, unlike map 0, which
    // returns 1. A zero sum has no direction and falls back to grey.
    const float length = Length3(sum);
    for (size_t c = 0; c < 3; ++c)
        rgb[c] = length > 0.0f ? sum[c] / length : kInvSqrt3;
}

void Coloring_cls::CopyRGB(float* rgb, int key, int map) const
{
    if (map >= kBuiltInNum) {
        rgb[0] = rgb[1] = rgb[2] = 0.0f;
        // A negative layer of a curve is black, whereas the built-in maps below clamp it to key 0.
        if (key < 0)
            return;
        // Each deeper layer adds the curve colour onto half of the previous
        // layer's, so the layers brighten: 1, 1.5, 1.75 times the colour.
        const double x = (key + 1) / 3.0;
        for (int i = 0; i <= key; ++i) {
            for (unsigned c = 0; c < 3; ++c)
                rgb[c] = rgb[c] * 0.5f + static_cast<float>(CustomChannel(x, c, true, map - kBuiltInNum));
        }
        return;
    }
    const std::vector<float>& keys = mVVKeys[static_cast<size_t>(BuiltIn(map))];
    const int count = static_cast<int>(keys.size() / 4);
    const size_t k = static_cast<size_t>(std::clamp(key, 0, count - 1));
    // The key is copied as stored, without GetColor's scaling to length 1, so yellow stays 1, 1,
    // 0.
    for (size_t c = 0; c < 3; ++c)
        rgb[c] = keys[k * 4 + c];
}

float Coloring_cls::GetAlphaFactor(int key, int map) const
{
    if (map <= 0)
        return 1.0f;
    // Layers 0, 1 and 2 give 1/2, 1/3 and 1/6. The key is not clamped here, so it must stay within
    // the three layers GetPVVSize reports.
    if (map >= kBuiltInNum)
        return static_cast<float>(3 - key) / 6.0f;
    const std::vector<float>& keys = mVVKeys[static_cast<size_t>(map)];
    const int count = static_cast<int>(keys.size() / 4);
    return keys[static_cast<size_t>(std::clamp(key, 0, count - 1)) * 4 + 3];
}

int Coloring_cls::GetPVVSize(int map) const
{
    // Three layers match the steps of CopyRGB, which samples a curve at 1/3, 2/3 and 1.
    if (map >= kBuiltInNum)
        return 3;
    return static_cast<int>(mVVKeys[static_cast<size_t>(BuiltIn(map))].size() / 4);
}

// The steps build on one another: level, base colour, multiplication by the level, mix with the
// complement, darkening, then output. The position written comes from x, not from the mapped
// level.
wxString Coloring_cls::GetClrMapItem(int map, int slot, float x, bool complementMix, float mixFactor,
                                     bool multiplyByLevel, float transmit, const wxString& prefix, bool shift,
                                     bool useLevelMapping, bool darken, const float* callerColour) const
{
    float level = useLevelMapping ? static_cast<float>(PreviewProperty_cls::GetLevelMapping(x, slot)) : x;
    // The exact comparison is meant for the closing entry of GetPovStrColorMap, which passes 1.0;
    // its sampling loop stops at 0.999 and keeps its own level.
    if (x == 1.0f)
        level = 0.0f;

    float rgb[3] = {1.0f, 1.0f, 1.0f};
    if (callerColour != nullptr)
        std::copy(callerColour, callerColour + 3, rgb);
    else if (map != 0)
        GetColor(rgb, level, map, true);

    if (multiplyByLevel) {
        for (float& c : rgb)
            c *= level;
    }
    if (complementMix) {
        const float length = Length3(rgb);
        // Black has no direction to take a complement of and stays black.
        if (length != 0.0f) {
            float complement[3];
            for (int c = 0; c < 3; ++c)
                complement[c] = 1.0f - rgb[c] / length;
            const float cl = Length3(complement);
            for (int c = 0; c < 3; ++c) {
                // The complement is brought to the length of the colour, so the mix shifts the
                // hue. Red 1, 0, 0 has the target 0, 0.707, 0.707, and a mixFactor of 0.5 gives
                // 0.5, 0.354, 0.354.
                const float target = cl > 0.0f ? complement[c] / cl * length : 0.0f;
                rgb[c] += (target - rgb[c]) * mixFactor;
            }
        }
        // Takes effect only together with complementMix: level 0.5 scales the colour by 0.75,
        // level 1 by 0.5.
        if (darken) {
            for (float& c : rgb)
                c *= 1.0f - 0.5f * level;
        }
    }

    // A shifted map fills just the upper half of the range: x = 0.2 is written at 0.6.
    const float position = shift ? 0.5f + 0.5f * x : x;
    const float largest = std::max({std::max(rgb[0], 0.0f), rgb[1], rgb[2]});
    int extra = 0;
    // Dark colours raise the last argument of the output call: with three components a largest
    // channel of 0.2 passes 3, 0.05 passes 4 and 0.005 passes 5. Black needs no increase.
    if (largest != 0.0f)
        extra = largest < 0.01f ? 2 : (largest < 0.1f ? 1 : 0);

    wxString text = wxT("\t[") + CLocale_cls::FormatWX("%.3f", static_cast<double>(position));
    if (transmit != 0.0f) {
        const float rgbt[4] = {rgb[0], rgb[1], rgb[2], transmit};
        text += PovSerialize_cls::PovOut4f(prefix, rgbt, 4 + extra);
    } else {
        text += PovSerialize_cls::PovOut3f(prefix, rgb, 3 + extra);
    }
    return text + wxT("]\n");
}

// Changes the caller's transmit, so it must run before transmit decides between three and four
// components. Type 0 sets it to 0, which keeps the " rgb" keyword and a three-component vector
// together.
wxString Coloring_cls::TransmitPrefix(float& transmit, int transmitType)
{
    if (transmit == 0.0f)
        return wxT(" rgb");
    switch (transmitType) {
    case 0:
        transmit = 0.0f;
        return wxT(" rgb");
    case 1:
        return wxT(" rgbt");
    case 2:
        return wxT(" rgbf");
    default:
        return wxString();
    }
}

wxString Coloring_cls::GetPovStrColorMap(int slot, int map, bool complementMix, float mixFactor,
                                         const float* callerColour, bool multiplyByLevel, unsigned darken,
                                         float transmit, int transmitType, bool shift, bool useLevelMapping,
                                         bool allowShort) const
{
    const wxString prefix = TransmitPrefix(transmit, transmitType);
    wxString text = wxT("color_map {\n");
    const bool dark = darken != 0;
    // A curve of one or two keys is exact with one entry per key.
    if (!multiplyByLevel && allowShort && map >= kBuiltInNum && mpCCustomColor != nullptr) {
        const int curve = map - kBuiltInNum;
        Parameters_cls* p = mpCCustomColor->GetPCurve(curve);
        if (p != nullptr && p->GetKeyNumber() <= 2)
            return text + mpCCustomColor->GetShortClrMap(curve, slot, complementMix, mixFactor, false, transmit,
                                                         prefix, shift, useLevelMapping, dark) +
                   wxT("}");
    }
    // Writes 51 entries, 0 to 0.98 in steps of 0.02 and then 0.999. The limit of 1.001 leaves room
    // for the rounding error of the repeated float addition, which could otherwise drop the last
    // entry.
    for (float x = 0.0f; x <= 1.001f; x += 0.02f) {
        if (x >= 0.999f)
            x = 0.999f;
        text += GetClrMapItem(map, slot, x, complementMix, mixFactor, multiplyByLevel, transmit, prefix, shift,
                              useLevelMapping, dark, callerColour);
    }
    // The entry at 1 takes the colour of level 0 (see GetClrMapItem): the
    // densest voxels wrap round to the start of the map, as stored scenes
    // expect.
    if (!multiplyByLevel)
        text += GetClrMapItem(map, slot, 1.0f, complementMix, mixFactor, false, transmit, prefix, shift,
                              useLevelMapping, dark, callerColour);
    return text + wxT("}\n");
}

wxString Coloring_cls::GetColorMapMacroName(int slot, int map, bool complementMix, bool multiplyByLevel)
{
    // Slot 1 and map 2 with complementMix and without multiplyByLevel give CLRMAP12SHADECLR. The
    // two numbers are joined without a separator, so names stay distinct only while slots have one
    // digit: slot 1 with map 11 reads like slot 11 with map 1.
    wxString name = CLocale_cls::FormatWX("CLRMAP%d%d", slot, map);
    if (complementMix)
        name += wxT("SHADE");
    if (!multiplyByLevel)
        name += wxT("CLR");
    return name;
}

wxString Coloring_cls::GetPovStrColorMapMacro(int slot, int map, bool complementMix, float mixFactor,
                                              const float* callerColour, bool multiplyByLevel,
                                              unsigned darken) const
{
    wxString text = CLocale_cls::FormatWX("// clrindex=%d%d\n", slot, map);
    text += wxT("#macro ") + GetColorMapMacroName(slot, map, complementMix, multiplyByLevel) + wxT("()\n");
    // A transmit of 0 makes the prefix " rgb" whatever the type, so the 2 has no effect. Positions
    // are not shifted, level mapping is on and the short form is allowed.
    text += GetPovStrColorMap(slot, map, complementMix, mixFactor, callerColour, multiplyByLevel, darken, 0.0f, 2,
                              false, true, true);
    return text + wxT("#end\n");
}

wxString Coloring_cls::GetPovStrClr(int /*unused*/, int map, float x, float transmit, int transmitType) const
{
    // Works on the local copy of transmit, so type 0 leads to the three-component form below.
    const wxString prefix = TransmitPrefix(transmit, transmitType);
    float rgb[3];
    GetColor(rgb, x, map, true);
    if (transmit != 0.0f) {
        const float rgbt[4] = {rgb[0], rgb[1], rgb[2], transmit};
        return wxT("color ") + PovSerialize_cls::PovOut4f(prefix, rgbt, 4);
    }
    return wxT("color ") + PovSerialize_cls::PovOut3f(prefix, rgb, 3);
}
