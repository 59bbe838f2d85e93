/*
 * Answers hit tests for a graphic without visible content, from its hit-testable flag and the size
 * kept by the base class.
 */
#include "Morvane/Graphics/C2DEmptyGraphics.h"

namespace Morvane::Graphics
{

bool C2DEmptyGraphics::HitTest(const Core::C2DPoint& point) const
{
    if (!m_HitTestable)
    {
        return false;
    }
    const Core::C2DSize size = GetSize();
    return point.GetX() >= 0 && point.GetX() < size.GetWidth() && point.GetY() >= 0 &&
           point.GetY() < size.GetHeight();
}

} // namespace Morvane::Graphics
