/*
 * Maps pixel positions to view units and holds the start and end of one drag step in them. The
 * constructors normalize both points once, after which LimitMove and Invert change them in place
 * and GetDX and GetDY read the difference.
 */
#include "views/clsMouseNormalized.h"

#include <algorithm>

#include <wx/gdicmn.h>

#include "views/clsMouseCtrl.h"

float MouseNormalized_cls::NormalizeX(long px, int width)
{
    // A view of no width (hidden, being laid out) maps everything to 0.
    if (width <= 0)
        return 0.0f;
    // Doubling in double cannot overflow a long. At a width of 200, px 0 gives -1, 100 gives 0 and
    // 200 gives 1.
    const double numerator = 2.0 * static_cast<double>(px) - width;
    return static_cast<float>(numerator) / static_cast<float>(width);
}

float MouseNormalized_cls::NormalizeY(long py, int height)
{
    if (height <= 0)
        return 0.0f;
    // Pixel rows count downwards, so the subtraction is turned round: at a height of 100, row 0
    // gives 1 and row 100 gives -1.
    const double numerator = static_cast<double>(height) - 2.0 * static_cast<double>(py);
    return static_cast<float>(numerator) / static_cast<float>(height);
}

MouseNormalized_cls::MouseNormalized_cls(long prevX, long prevY, long x, long y, int width, int height,
                                         int borderRoll)
    : mX0(NormalizeX(prevX, width)), mY0(NormalizeY(prevY, height)), mX1(NormalizeX(x, width)),
      mY1(NormalizeY(y, height)), mBorderRoll(borderRoll)
{
}

// The mouse is read without a null check, so it must exist.
MouseNormalized_cls::MouseNormalized_cls(const MouseCtrl_cls* mouse, const wxSize& client)
    : MouseNormalized_cls(mouse->mPrevX, mouse->mPrevY, mouse->mX, mouse->mY, client.GetWidth(), client.GetHeight(),
                          mouse->mBorderRoll)
{
}

void MouseNormalized_cls::LimitMove()
{
    // The start is pulled towards the end, which stays under the pointer: from 0 to 0.5 becomes
    // 0.3 to 0.5, a step of 0.2.
    mX0 = std::clamp(mX0, mX1 - 0.2f, mX1 + 0.2f);
    mY0 = std::clamp(mY0, mY1 - 0.2f, mY1 + 0.2f);
}

void MouseNormalized_cls::Invert()
{
    // Negating both points also reverses GetDX and GetDY; the border roll is unchanged.
    mX0 = -mX0;
    mY0 = -mY0;
    mX1 = -mX1;
    mY1 = -mY1;
}
