/*
 * Keeps the settings that colour maps share and announces their changes, without drawing anything.
 * A setter goes on only when StoreChange returns true, and a colour reaches the gradient before
 * the event fires, so a listener that redraws at once already finds the new colour there. Resizes
 * are passed on as the contents-changed event through a command connected for the object's whole
 * life.
 */
#include "Morvane/DataModel/GUIWidgets/CColorMapDrawerBase.h"

#include "Morvane/DataModel/GUIWidgets/CPlotLineGraphics.h"

namespace Morvane::DataModel::GUIWidgets
{

CColorMapDrawerBase::CColorMapDrawerBase(const Controls::IParamViewerConfig& xConfig,
                                         const Controls::IParamViewerConfig& yConfig)
    : m_XConfig(xConfig), m_YConfig(yConfig)
{
    GetSizeChangedEvent().Connect(&m_ResizeListener);
}

CColorMapDrawerBase::~CColorMapDrawerBase()
{
    GetSizeChangedEvent().DisconnectAll(&m_ResizeListener);
}

bool CColorMapDrawerBase::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CColorMapDrawerBase::SetOpacity(double opacity)
{
    // No event fires here, and the value is stored unclamped.
    m_Opacity = opacity;
    return true;
}

void CColorMapDrawerBase::SetLowColor(const Graphics::RGBColor& color)
{
    if (StoreChange(m_LowColor, color))
    {
        m_Gradient.SetStartColor(color);
        m_SettingsChangedEvent.Notify();
    }
}

void CColorMapDrawerBase::SetHighColor(const Graphics::RGBColor& color)
{
    if (StoreChange(m_HighColor, color))
    {
        m_Gradient.SetEndColor(color);
        m_SettingsChangedEvent.Notify();
    }
}

void CColorMapDrawerBase::SetSampleRate(float sampleRate)
{
    if (StoreChange(m_SampleRate, sampleRate))
    {
        m_SettingsChangedEvent.Notify();
    }
}

void CColorMapDrawerBase::SetAntiAlias(bool antiAlias)
{
    if (StoreChange(m_AntiAlias, antiAlias))
    {
        m_SettingsChangedEvent.Notify();
    }
}

double CColorMapDrawerBase::GetXExtraPixels() const
{
    // Zoom 2.5 on a map 200 pixels wide gives 1.5 x 200 = 300; zoom 1 gives 0.
    return (m_XConfig.GetZoom() - 1.0) * GetSize().GetWidth();
}

double CColorMapDrawerBase::GetYExtraPixels() const
{
    return (m_YConfig.GetZoom() - 1.0) * GetSize().GetHeight();
}

bool CColorMapDrawerBase::StoreOrientation(int orientation)
{
    // Fires no event: the result is the caller's only sign of a change.
    return StoreChange(m_Orientation, orientation);
}

} // namespace Morvane::DataModel::GUIWidgets
