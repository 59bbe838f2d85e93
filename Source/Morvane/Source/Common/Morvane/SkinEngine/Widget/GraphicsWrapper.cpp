/*
 * Passes drawing, hit testing, opacity and size to one replaceable inner graphic and answers with
 * fixed defaults when there is none. SetGraphics moves the two forwarders from the old graphic to
 * the new one, so inner events are raised again as the wrapper's own. The destructor uses the same
 * path to detach.
 */
#include "Morvane/SkinEngine/Widget/GraphicsWrapper.h"

namespace Morvane::AppEngine
{

GraphicsWrapper::GraphicsWrapper()
    : m_RedrawForwarder(this, &GraphicsWrapper::OnInnerRedrawRequest),
      m_SizeForwarder(this, &GraphicsWrapper::OnInnerSizeChanged)
{
}

GraphicsWrapper::~GraphicsWrapper()
{
    // The inner graphic must still be alive here, as the forwarders are disconnected from it
    // before they are destroyed.
    SetGraphics(nullptr);
}

void GraphicsWrapper::Draw(Graphics::IDrawSurface& surface) const
{
    if (m_Inner != nullptr)
    {
        m_Inner->Draw(surface);
    }
}

bool GraphicsWrapper::HitTest(const Core::C2DPoint& point) const
{
    return m_Inner != nullptr && m_Inner->HitTest(point);
}

bool GraphicsWrapper::SetOpacity(double opacity)
{
    return m_Inner == nullptr || m_Inner->SetOpacity(opacity);
}

bool GraphicsWrapper::IsTransparent() const
{
    return m_Inner == nullptr || m_Inner->IsTransparent();
}

void GraphicsWrapper::SetSize(const Core::C2DSize& size)
{
    if (m_Inner != nullptr)
    {
        m_Inner->SetSize(size);
    }
}

Core::C2DSize GraphicsWrapper::GetSize() const
{
    return m_Inner != nullptr ? m_Inner->GetSize() : Core::C2DSize(0, 0);
}

Graphics::I2DGraphics* GraphicsWrapper::SetGraphics(Graphics::I2DGraphics* graphics)
{
    Graphics::I2DGraphics* previous = m_Inner;
    // Disconnecting first means that installing the same graphic again leaves one connection per
    // event, not two.
    if (previous != nullptr)
    {
        previous->GetRedrawRequestEvent().DisconnectAll(&m_RedrawForwarder);
        previous->GetSizeChangedEvent().DisconnectAll(&m_SizeForwarder);
    }
    m_Inner = graphics;
    if (graphics != nullptr)
    {
        graphics->GetRedrawRequestEvent().Connect(&m_RedrawForwarder);
        graphics->GetSizeChangedEvent().Connect(&m_SizeForwarder);
    }
    return previous;
}

} // namespace Morvane::AppEngine
