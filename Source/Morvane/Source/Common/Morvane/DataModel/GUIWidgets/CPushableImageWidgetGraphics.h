#pragma once

// The graphic of an image button: a five-slot catalog, one image per pushable state, of which it
// shows the one of the state's current value. It follows the state by itself and passes the
// redraws of its drawer on. The state must outlive the graphic. GUI thread only; the state's
// change event must be notified there.

#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/DataModel/GUIWidgets/PushableWidget.h"
#include "Morvane/Graphics/CMultiImageDrawer.h"

namespace Morvane::DataModel::GUIWidgets
{

class CPushableImageWidgetGraphics : public Graphics::C2DGraphicsBase
{
public:
    using State = Core::TIConstValue<PushableWidget::EStateValue>;

    explicit CPushableImageWidgetGraphics(const State& state);
    CPushableImageWidgetGraphics(const CPushableImageWidgetGraphics&) = delete;
    CPushableImageWidgetGraphics& operator=(const CPushableImageWidgetGraphics&) = delete;
    ~CPushableImageWidgetGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override;

    // The image of one state's slot; neither asks for a redraw.
    void SetImage(int slot, const Graphics::ISharedBitmap& image,
                  const Graphics::ISharedBitmap* hitTestImage);
    void SetImageWithAlpha(int slot, const Graphics::ISharedBitmap& image,
                           const Graphics::ISharedBitmap* hitTestImage, uint8_t alpha);
    // Sizes the drawer to its largest image and then this graphic to the drawer. SetSize alone leaves
    // the drawer's size as it was.
    void FitSizeToImages();

private:
    void OnStateChanged();
    void ForwardRedraw(const Core::C2DRectangle& area) const;

    const State& m_State;
    Graphics::CMultiImageDrawer m_Drawer;
    Core::TCommand<CPushableImageWidgetGraphics> m_StateListener{
        this, &CPushableImageWidgetGraphics::OnStateChanged};
    Core::TConstArgCommand<CPushableImageWidgetGraphics, const Core::C2DRectangle&> m_RedrawForwarder{
        this, &CPushableImageWidgetGraphics::ForwardRedraw};
};

} // namespace Morvane::DataModel::GUIWidgets
