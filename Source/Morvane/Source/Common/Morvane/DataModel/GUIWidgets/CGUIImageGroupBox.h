#pragma once

// The framed panels of skins: a nine-part picture whose four corners keep their size while the
// edges and the centre follow the widget's size, tiled or stretched. It shows no model object and
// takes no input; the layout places other widgets over it. GUI thread only.

#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/Graphics/ImageGraphics.h"

#include <array>
#include <cstdint>

namespace Morvane::DataModel::GUIWidgets
{

class CImageGroupBoxGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Row by row from the top-left corner.
    enum EPart
    {
        kTopLeft = 0,
        kTop,
        kTopRight,
        kLeft,
        kCentre,
        kRight,
        kBottomLeft,
        kBottom,
        kBottomRight,
        kPartCount
    };

    CImageGroupBoxGraphics();

    // Each asks for one redraw of the whole graphic.
    void SetPartImage(int part, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* hitTestImage);
    void SetPartImageWithAlpha(int part, const Graphics::ISharedBitmap& image,
                               const Graphics::ISharedBitmap* hitTestImage, uint8_t alpha);
    // How the edges and the centre fill their area: CImageGraphics::kDrawRepeat (the default) or
    // kDrawStretch. A change asks for one redraw of the whole graphic.
    void SetDrawMode(int32_t mode);
    int32_t GetDrawMode() const { return m_DrawMode; }

    void Draw(Graphics::IDrawSurface& surface) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    // True only when every part applies it.
    bool SetOpacity(double opacity) override;
    // True where something beneath can show: a part with alpha, or empty parts beside filled ones.
    bool IsTransparent() const override;
    // Lays the parts out, also for an unchanged size.
    void SetSize(const Core::C2DSize& size) override;

    Core::C2DRectangle GetPartRectangle(int part) const
    {
        return Core::C2DRectangle(m_Positions[part], m_Sizes[part]);
    }

private:
    bool IsEmpty(int part) const;

    std::array<Graphics::CImageGraphics, kPartCount> m_Parts;
    std::array<Core::C2DPoint, kPartCount> m_Positions{};
    std::array<Core::C2DSize, kPartCount> m_Sizes{};
    int32_t m_DrawMode = Graphics::CImageGraphics::kDrawRepeat;
};

class CGUIImageGroupBox : public GUI::CLightWidget
{
public:
    CGUIImageGroupBox();
    CGUIImageGroupBox(const CGUIImageGroupBox&) = delete;
    CGUIImageGroupBox& operator=(const CGUIImageGroupBox&) = delete;
    ~CGUIImageGroupBox() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }
    CImageGroupBoxGraphics& GetWidgetGraphics() { return m_Graphics; }

private:
    mutable CImageGroupBoxGraphics m_Graphics;
};

} // namespace Morvane::DataModel::GUIWidgets
