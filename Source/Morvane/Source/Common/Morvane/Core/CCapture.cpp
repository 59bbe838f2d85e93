/*
 * Flips a captured flag and then notifies the matching event, so listeners already see the new
 * state; a repeated begin or end is ignored, and calls do not nest.
 */
#include "Morvane/Core/CCapture.h"

namespace Morvane::Core
{

CCapture::CCapture(const CCapture& other)
    : IConstCapture(other), ICapture(other), m_Captured(other.m_Captured)
{
}

CCapture& CCapture::operator=(const CCapture& other)
{
    m_Captured = other.m_Captured;
    return *this;
}

void CCapture::BeginCapture()
{
    if (!m_Captured)
    {
        m_Captured = true;
        m_BeginCaptureEvent.Notify();
    }
}

void CCapture::EndCapture()
{
    if (m_Captured)
    {
        m_Captured = false;
        m_EndCaptureEvent.Notify();
    }
}

} // namespace Morvane::Core
