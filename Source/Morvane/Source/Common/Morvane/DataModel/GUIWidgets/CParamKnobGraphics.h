#pragma once

// The film-strip graphic of the image knob and of the image parameter button: one strip image per
// pushable state, one frame per position of the parameter. It shows, from the strip of the state's
// value, the frame nearest to the viewer's position, and follows both by itself. The viewer and the
// state are not owned and must outlive the graphic. GUI thread only.

#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/DataModel/GUIWidgets/PushableWidget.h"
#include "Morvane/DataModel/IParamViewer.h"
#include "Morvane/Graphics/CMultiImageDrawer.h"

#include <cstdint>

namespace Morvane::DataModel::GUIWidgets
{

class CParamKnobGraphics : public Graphics::C2DGraphicsBase
{
public:
    using State = Core::TIConstValue<PushableWidget::EStateValue>;

    static constexpr int kDefaultFramesCount = 2;

    CParamKnobGraphics(Controls::IParamViewer& viewer, const State& state);
    CParamKnobGraphics(const CParamKnobGraphics&) = delete;
    CParamKnobGraphics& operator=(const CParamKnobGraphics&) = delete;
    ~CParamKnobGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool SetOpacity(double opacity) override;
    // Whether the image of the current state has alpha.
    bool IsTransparent() const override;
    // The drawer's size, then the graphic's own.
    void SetSize(const Core::C2DSize& size) override;

    // Frames in each strip, and at the same time the positions count of the viewer: a knob with n
    // frames has n positions until the positions count is set otherwise.
    void SetFramesCount(int count);
    int GetFramesCount() const { return m_Drawer.GetFrameCount(); }
    // The strip of one state's slot (PushableWidget::EStateValue); neither asks for a redraw.
    void SetStateImage(int slot, const Graphics::ISharedBitmap& image,
                       const Graphics::ISharedBitmap* hitTestImage);
    void SetStateImageWithAlpha(int slot, const Graphics::ISharedBitmap& image,
                                const Graphics::ISharedBitmap* hitTestImage, uint8_t alpha);
    // Frames top to bottom (the default) or left to right.
    void SetStripVertical(bool vertical);
    // One frame of the largest strip.
    void UpdateSize();

private:
    void Update();
    void ForwardRedraw(const Core::C2DRectangle& area) const;

    Controls::IParamViewer& m_Viewer;
    const State& m_State;
    Graphics::CMultiFilmStripDrawer m_Drawer;
    Core::TCommand<CParamKnobGraphics> m_UpdateCommand{this, &CParamKnobGraphics::Update};
    Core::TConstArgCommand<CParamKnobGraphics, const Core::C2DRectangle&> m_RedrawForwarder{
        this, &CParamKnobGraphics::ForwardRedraw};
};

} // namespace Morvane::DataModel::GUIWidgets
