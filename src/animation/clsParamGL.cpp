/*
 * Holds four RGBA colours for one parameter and hands out a pointer to the one that fits its
 * active state and time range. Construction and SetColorByName copy a whole constant table into
 * mColor, after which SetColor can replace single rows.
 */
#include "animation/clsParamGL.h"

#include <cstring>

namespace {

using ColorSet = float[4][4];

const ColorSet kDefault = {
    {1.0f, 1.0f, 1.0f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}, {0.3f, 0.3f, 0.3f, 1.0f}};
const ColorSet kLight = {
    {0.7f, 1.0f, 0.0f, 1.0f}, {0.4f, 0.6f, 0.0f, 1.0f}, {0.3f, 0.5f, 0.0f, 1.0f}, {0.2f, 0.3f, 0.0f, 1.0f}};
const ColorSet kCamera = {
    {0.2f, 1.0f, 0.2f, 1.0f}, {0.1f, 0.5f, 0.1f, 1.0f}, {0.1f, 0.8f, 0.1f, 1.0f}, {0.0f, 0.3f, 0.0f, 1.0f}};
const ColorSet kHotSpot = {
    {1.0f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.1f, 0.1f, 1.0f}, {0.6f, 0.2f, 0.2f, 1.0f}, {0.3f, 0.0f, 0.0f, 1.0f}};

} // namespace

ParamGL_cls::ParamGL_cls()
{
    std::memcpy(mColor, kDefault, sizeof mColor);
}

// The pointer leads into mColor itself, so a write through it changes the stored colour.
float* ParamGL_cls::GetPColor(bool active, bool inRange)
{
    return mColor[(active ? 0 : 2) + (inRange ? 0 : 1)];
}

const float* ParamGL_cls::GetPColor(bool active, bool inRange) const
{
    return mColor[(active ? 0 : 2) + (inRange ? 0 : 1)];
}

void ParamGL_cls::SetColor(int i, float r, float g, float b, float a)
{
    if (i < 0 || i > 3)
        return;
    mColor[i][0] = r;
    mColor[i][1] = g;
    mColor[i][2] = b;
    mColor[i][3] = a;
}

void ParamGL_cls::SetColorByName(const wxString& name)
{
    const ColorSet* set = &kDefault;
    if (name == wxT("Light"))
        set = &kLight;
    else if (name == wxT("CamPos") || name == wxT("AncPos"))
        set = &kCamera;
    else if (name == wxT("HSpot"))
        set = &kHotSpot;
    // Overwrites all four rows, so colours set earlier with SetColor are lost.
    std::memcpy(mColor, *set, sizeof mColor);
}
