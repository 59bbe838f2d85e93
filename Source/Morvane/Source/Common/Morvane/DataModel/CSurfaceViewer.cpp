#include "Morvane/DataModel/CSurfaceViewer.h"

namespace Morvane::DataModel::Controls
{

CSurfaceViewer::CSurfaceViewer(Surface* surface)
{
    m_Events.AddConfig(m_XConfig);
    m_Events.AddConfig(m_YConfig);
    m_Events.AddConfig(m_ZConfig);
    SetSurface(surface);
}

CSurfaceViewer::~CSurfaceViewer()
{
    SetSurface(nullptr);
    m_Events.RemoveConfig(m_XConfig);
    m_Events.RemoveConfig(m_YConfig);
    m_Events.RemoveConfig(m_ZConfig);
}

double CSurfaceViewer::SurfacePositionAt(double xPosition, double yPosition, bool clamp) const
{
    if (m_Surface == nullptr)
    {
        return 0.0;
    }
    const double x = m_XConfig.PositionToValue(xPosition);
    const double y = m_YConfig.PositionToValue(yPosition);
    return m_ZConfig.ValueToPosition(m_Surface->GetValue().GetValue(x, y), clamp);
}

void CSurfaceViewer::UpdatePositionsCounts()
{
    m_XConfig.UpdatePositionsCount();
    m_YConfig.UpdatePositionsCount();
    m_ZConfig.UpdatePositionsCount();
}

void CSurfaceViewer::SetSurface(Surface* surface)
{
    m_Events.Detach();
    m_Surface = surface;
    if (m_Surface == nullptr)
    {
        m_XConfig.Disconnect();
        m_YConfig.Disconnect();
        m_ZConfig.Disconnect();
        return;
    }
    m_Events.Attach(*m_Surface, *m_Surface);
    const Objects::IConstSurfaceInfo& info = static_cast<const Surface*>(m_Surface)->GetInfo();
    m_XConfig.SetParamInfo(&info.GetXInfo());
    m_YConfig.SetParamInfo(&info.GetYInfo());
    m_ZConfig.SetParamInfo(&info.GetZInfo());
}

} // namespace Morvane::DataModel::Controls
