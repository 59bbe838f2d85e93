#pragma once

// The two graphic objects that show SVG drawings: CSVGGraphics draws an SVG image stretched to its
// size and answers hit tests from a raster copy of the drawing; CSVGSourceGraphics is a skin's
// inline svg element, whose markup it wraps into a document sized to the graphic (with a scale and
// margins) and parses again whenever something changed. GUI thread only.

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/SVGImage.h"

#include <memory>
#include <string>

namespace Morvane::Graphics
{

class CSVGGraphics : public C2DGraphicsBase
{
public:
    CSVGGraphics() = default;

    // Takes ownership of the image (or none); the raster follows at the next hit test.
    void SetSVGImage(IConstSVGImage* image);
    const IConstSVGImage* GetSVGImage() const { return m_Image.get(); }
    // The image's size, each extent rounded half away from zero; 0 by 0 without an image.
    void FitSizeToImage();

    // Leaves its scale applied on the surface: the caller saves and restores the state around it.
    void Draw(IDrawSurface& surface) const override;
    // Bright drawing hits, dark drawing and anything outside the size do not.
    bool HitTest(const Core::C2DPoint& point) const override;
    // The owner applies the opacity.
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override;

    // Redraws the raster when the image or the size changed since it was drawn.
    void UpdateHitTestRaster() const;
    void MarkRasterDirty() { m_RasterDirty = true; }

private:
    void DrawScaled(IDrawSurface& surface) const;

    std::unique_ptr<IConstSVGImage> m_Image;
    mutable CDIBBitmap m_Raster{Core::C2DSize(0, 0), k32Bits};
    mutable bool m_RasterDirty = false;
    mutable bool m_Transparent = true;
};

class CSVGSourceGraphics : public C2DGraphicsBase
{
public:
    CSVGSourceGraphics() = default;

    // The markup inside the svg element and the element's attributes, which the skin passes
    // without "width" and "height".
    void SetSVGSource(const char* markup, const Containers::IConstNamedAttributes& attributes);
    // Pixels per document unit, and the pixels kept free on either side; each only on a change.
    void SetScale(double scale);
    void SetHorizontalMargin(double margin);
    void SetVerticalMargin(double margin);
    // The size of the inner drawing and of the document follow at once and at the next use.
    void FitSizeToImage();

    void SetSize(const Core::C2DSize& size) override;
    // Leaves the margins' translation and the scale applied on the surface.
    void Draw(IDrawSurface& surface) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override;

    // The document last built and how many times one was built, for those who inspect it.
    const std::string& GetDocumentText() const { return m_DocumentText; }
    int GetBuildCount() const { return m_BuildCount; }
    const CSVGGraphics& GetInner() const { return m_Inner; }

private:
    void MarkDirty();
    void RebuildSVG(bool withSize) const;

    Containers::CNamedAttributes m_Attributes;
    Core::CCharString m_Source;
    mutable CSVGGraphics m_Inner;
    double m_Scale = 1.0;
    double m_HorizontalMargin = 0.0;
    double m_VerticalMargin = 0.0;
    mutable bool m_Dirty = false;
    mutable std::string m_DocumentText;
    mutable int m_BuildCount = 0;
};

} // namespace Morvane::Graphics
