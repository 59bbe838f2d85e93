#pragma once

// The track of linear meters and sliders: a level between 0 and 1 drawn as a filled image over that
// fraction of the length and an empty image over the rest, with fixed caps at both ends. The owner
// fills both catalogs with images of the graphic's size. GUI thread only.

#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/ImageCatalog.h"

#include <cstdint>

namespace Morvane::DataModel::GUIWidgets
{

class CMultiBitmapLinearDrawer : public Graphics::C2DGraphicsBase
{
public:
    CMultiBitmapLinearDrawer() = default;

    Graphics::CDynamicImageCatalog& GetEmptyCatalog() { return m_EmptyCatalog; }
    Graphics::CDynamicImageCatalog& GetFilledCatalog() { return m_FilledCatalog; }

    // Horizontal tracks fill from the left, vertical ones from the bottom. The start margin is the
    // cap at the zero end, the end margin the cap at the full end. Reversed swaps the catalogs in
    // Draw only.
    void Draw(Graphics::IDrawSurface& surface) const override;
    // Tests the image shown at the point; the margins and the reversed flag are not used.
    bool HitTest(const Core::C2DPoint& point) const override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override;

    // Each requests one full redraw, only on a change. Equal values and NaN leave the value as is.
    void SetHorizontal(bool horizontal);
    void SetStartMargin(int32_t margin);
    void SetEndMargin(int32_t margin);
    void SetValue(float value);
    void SetImageIndex(int32_t index);
    void SetReversed(bool reversed);

    bool IsHorizontal() const { return m_Horizontal; }
    float GetValue() const { return m_Value; }
    int32_t GetImageIndex() const { return m_ImageIndex; }
    bool IsReversed() const { return m_Reversed; }
    int32_t GetStartMargin() const { return m_StartMargin; }
    int32_t GetEndMargin() const { return m_EndMargin; }

    // Over all slots of both catalogs, width and height taken separately.
    Core::C2DSize GetMaxImageSize() const;
    void FitSizeToImages();

private:
    // The catalogs that play each role, after the reversed flag.
    const Graphics::CImageCatalog& GetEmptyRole() const;
    const Graphics::CImageCatalog& GetFilledRole() const;
    void DrawPart(Graphics::IDrawSurface& surface, const Graphics::CImageCatalog& catalog,
                  const Core::C2DRectangle& source, const Core::C2DPoint& destination) const;
    template <class T>
    void Change(T& field, T value);

    Graphics::CDynamicImageCatalog m_EmptyCatalog{0};
    Graphics::CDynamicImageCatalog m_FilledCatalog{0};
    float m_Value = 0.0f;
    int32_t m_ImageIndex = 0;
    bool m_Reversed = false;
    bool m_Horizontal = false;
    int32_t m_StartMargin = 0;
    int32_t m_EndMargin = 0;
    double m_Opacity = 1.0;
};

} // namespace Morvane::DataModel::GUIWidgets
