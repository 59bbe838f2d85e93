/*
 * Reads the surface at the two positions on demand, while the base class forwards the inputs'
 * events and merges their gestures. Each setter keeps a typed pointer for reading beside the input
 * that does the listening.
 */
#include "Morvane/DataModel/CCaptureSurfaceValueParam.h"

namespace Morvane::DataModel::Objects
{

CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(Surface* surface, Position* x, Position* y)
    : m_SurfaceInfoListener(this, &CCaptureSurfaceValueParam::OnSurfaceInfoChanged)
{
    // Inputs are registered before anything is attached, because the test for a shared value looks
    // only at registered ones. Without it, the same parameter given as X and Y would be connected
    // twice.
    AddInput(m_SurfaceInput);
    AddInput(m_XInput);
    AddInput(m_YInput);
    SetSurface(surface);
    SetPositionX(x);
    SetPositionY(y);
}

CCaptureSurfaceValueParam::~CCaptureSurfaceValueParam()
{
    // The inputs detach themselves when destroyed, but only this call takes m_SurfaceInfoListener
    // off the surface's information.
    Disconnect();
}

double CCaptureSurfaceValueParam::GetValue() const
{
    if (m_Surface == nullptr || m_X == nullptr || m_Y == nullptr)
    {
        return GetInfo().GetDefault();
    }
    return m_Surface->GetValue().GetValue(m_X->GetValue(), m_Y->GetValue());
}

void CCaptureSurfaceValueParam::Disconnect()
{
    SetSurface(nullptr);
    SetPositionX(nullptr);
    SetPositionY(nullptr);
}

void CCaptureSurfaceValueParam::SetSurface(Surface* surface)
{
    if (m_Surface != nullptr)
    {
        // Must happen while m_Surface is still the old surface; its later changes would otherwise
        // call a handler that reads the new pointer, which may be null.
        m_Surface->GetInfo().GetChangedEvent().DisconnectAll(&m_SurfaceInfoListener);
    }
    m_SurfaceInput.Attach(surface);
    m_Surface = surface;
    if (m_Surface != nullptr)
    {
        // Without a new surface this is skipped, so the last surface's Z axis stays and GetValue
        // returns its default.
        OnSurfaceInfoChanged();
        m_Surface->GetInfo().GetChangedEvent().Connect(&m_SurfaceInfoListener);
    }
}

void CCaptureSurfaceValueParam::SetPositionX(Position* x)
{
    m_XInput.Attach(x);
    m_X = x;
}

void CCaptureSurfaceValueParam::SetPositionY(Position* y)
{
    m_YInput.Attach(y);
    m_Y = y;
}

} // namespace Morvane::DataModel::Objects
