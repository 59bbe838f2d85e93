#pragma once

// The film-strip meter of skins: a parameter shown as one frame of a strip, the frame nearest to
// the parameter's position, from a second strip while the widget is disabled. Display-only and
// mouse-insensitive. Skins build it without a parameter, bind the viewer by identifier and fill
// slots 0 (disabled) and 1 (normal). GUI thread only.

#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CParamViewer.h"
#include "Morvane/DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/Graphics/CMultiImageDrawer.h"

#include <cstdint>

namespace Morvane::DataModel::GUIWidgets
{

class CGUIImageParamMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
    using State = Core::TIConstValue<InactiveWidget::EStateValue>;

    static constexpr int kDefaultFramesCount = 2;

    // The viewer and the state are not owned and must outlive the graphic.
    CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer, const State& state);
    CGUIImageParamMeterGraphics(const CGUIImageParamMeterGraphics&) = delete;
    CGUIImageParamMeterGraphics& operator=(const CGUIImageParamMeterGraphics&) = delete;
    ~CGUIImageParamMeterGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override;
    // The graphic's own size (notified on a change), then the drawer's.
    void SetSize(const Core::C2DSize& size) override;

    // Frames per strip, and the positions count of the viewer: a meter of n frames shows n steps.
    void SetFramesCount(int count);
    int GetFramesCount() const { return m_FramesCount; }
    // Frames top to bottom (the default) or left to right.
    void SetVertical(bool vertical) { m_Drawer.SetVertical(vertical); }
    // Neither asks for a redraw.
    void SetImage(int slot, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* hitTestImage);
    void SetImageWithAlpha(int slot, const Graphics::ISharedBitmap& image,
                           const Graphics::ISharedBitmap* hitTestImage, uint8_t alpha);
    // One frame of the largest strip.
    void FitToFrame();

    const Graphics::CMultiFilmStripDrawer& GetDrawer() const { return m_Drawer; }

    // The frame of the viewer's position from the strip of the state.
    void Update();

private:
    void ForwardRedraw(const Core::C2DRectangle& area) const;

    Controls::IParamViewer& m_Viewer;
    const State& m_State;
    Graphics::CMultiFilmStripDrawer m_Drawer;
    int m_FramesCount = kDefaultFramesCount;
    Core::TCommand<CGUIImageParamMeterGraphics> m_UpdateCommand{this, &CGUIImageParamMeterGraphics::Update};
    Core::TConstArgCommand<CGUIImageParamMeterGraphics, const Core::C2DRectangle&> m_RedrawRelay{
        this, &CGUIImageParamMeterGraphics::ForwardRedraw};
};

class CGUIImageParamMeter : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamMeter(Controls::IConstParamCapture* param = nullptr);
    CGUIImageParamMeter(const CGUIImageParamMeter&) = delete;
    CGUIImageParamMeter& operator=(const CGUIImageParamMeter&) = delete;
    ~CGUIImageParamMeter() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }

    Controls::CParamViewer& GetViewer() { return m_Viewer; }
    CInactiveWidgetState& GetActiveState() { return m_ActiveState; }
    CGUIImageParamMeterGraphics& GetWidgetGraphics() { return m_Graphics; }

private:
    Controls::CParamViewer m_Viewer;
    CInactiveWidgetState m_ActiveState;
    Core::TCommand<CInactiveWidgetState> m_StateCommand{&m_ActiveState, &CInactiveWidgetState::Update};
    mutable CGUIImageParamMeterGraphics m_Graphics;
};

} // namespace Morvane::DataModel::GUIWidgets
