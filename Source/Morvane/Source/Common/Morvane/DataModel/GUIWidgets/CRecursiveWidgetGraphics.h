#pragma once

#include "Morvane/Core/TArgEventProvider.h"
#include "Morvane/Graphics/Drawable/I2DGraphics.h"

namespace Morvane::GUI
{
class IWidget;
}

namespace Morvane::DataModel::GUIWidgets
{

// A native widget with its subviews as a graphic: the drag image of native widgets that are drag
// sources. Drawing, hit testing, transparency and size are the widget's own; its redraw requests
// never fire. The widget is not owned and must outlive the graphic. GUI thread.
class CRecursiveWidgetGraphics : public virtual Graphics::I2DGraphics
{
public:
    explicit CRecursiveWidgetGraphics(GUI::IWidget& widget) : m_Widget(widget) {}

    void Draw(Graphics::IDrawSurface& surface) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    // A widget without child widgets gives its drawer its own opacity times the given one and answers
    // false; one with children gives the drawer full opacity and answers what the drawer answers.
    bool SetOpacity(double opacity) override;
    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawRequestEvent() const override
    {
        return m_RedrawRequestEvent;
    }
    bool IsTransparent() const override;
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() const override;

private:
    GUI::IWidget& m_Widget;
    mutable Core::TArgEventProvider<const Core::C2DRectangle&> m_RedrawRequestEvent;
};

} // namespace Morvane::DataModel::GUIWidgets
