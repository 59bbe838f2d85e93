#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TArgEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Graphics/Drawable/I2DGraphics.h"

namespace Morvane::AppEngine
{

// A graphic that draws through a replaceable inner graphic, so that a skin host can change its
// background without the light widget that draws it noticing. The inner graphic is never owned:
// whoever replaces it deletes the one handed back. Without an inner graphic it is an empty,
// transparent graphic of 0 x 0 that nothing hits. GUI thread.
class GraphicsWrapper : public virtual Graphics::I2DGraphics
{
public:
    GraphicsWrapper();
    ~GraphicsWrapper() override;
    GraphicsWrapper(const GraphicsWrapper&) = delete;
    GraphicsWrapper& operator=(const GraphicsWrapper&) = delete;

    void Draw(Graphics::IDrawSurface& surface) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool SetOpacity(double opacity) override;
    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawRequestEvent() const override
    {
        return m_RedrawRequestEvent;
    }
    bool IsTransparent() const override;
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_SizeChangedEvent; }

    // Installs the graphic (null for none) and returns the previous one. Replacing fires no event of
    // its own; the new graphic's size and redraw events reach the wrapper's listeners from then on.
    Graphics::I2DGraphics* SetGraphics(Graphics::I2DGraphics* graphics);
    Graphics::I2DGraphics* GetInnerGraphics() const { return m_Inner; }

private:
    void OnInnerRedrawRequest(const Core::C2DRectangle& rect) { m_RedrawRequestEvent.Notify(rect); }
    void OnInnerSizeChanged() { m_SizeChangedEvent.Notify(); }

    Graphics::I2DGraphics* m_Inner = nullptr;
    Core::TArgCommand<GraphicsWrapper, const Core::C2DRectangle&> m_RedrawForwarder;
    Core::TCommand<GraphicsWrapper> m_SizeForwarder;
    mutable Core::CEventProvider m_SizeChangedEvent;
    mutable Core::TArgEventProvider<const Core::C2DRectangle&> m_RedrawRequestEvent;
};

} // namespace Morvane::AppEngine
