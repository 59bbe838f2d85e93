/*
 * Draws an SVG image stretched to the size of a graphics object, and builds such images from
 * markup plus root attributes. The first class owns a ready image and answers hit and transparency
 * queries from a cached 32-bit raster. The second composes a complete SVG text, hands the
 * resulting image to an inner object of the first class and offsets it by its margins. Both work
 * lazily: changes set a dirty flag, and the next query, or for the second class also the next
 * draw, does the rebuild.
 */
#include "Morvane/Graphics/SVGGraphics.h"

#include "Morvane/Core/XMLText.h"
#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include <cmath>
#include <cstdint>

namespace Morvane::Graphics
{

// Takes ownership of the image and releases the one held before. Null is allowed and leaves
// nothing to draw.
void CSVGGraphics::SetSVGImage(IConstSVGImage* image)
{
    m_Image.reset(image);
    m_RasterDirty = true;
    RequestFullRedraw();
}

void CSVGGraphics::FitSizeToImage()
{
    if (m_Image == nullptr)
    {
        SetSize(Core::C2DSize(0, 0));
        return;
    }
    // Rounds to the nearest pixel, so an image 99.5 wide gives a width of 100.
    SetSize(Core::C2DSize(int(std::round(m_Image->GetWidth())), int(std::round(m_Image->GetHeight()))));
}

// The image must not be null; both callers check that first. The axes scale separately, so the
// aspect ratio is not kept: a 50 x 20 image in a 100 x 60 object is scaled by 2 and 3. An image
// without a positive width and height skips the division and is drawn unscaled.
void CSVGGraphics::DrawScaled(IDrawSurface& surface) const
{
    const double width = m_Image->GetWidth();
    const double height = m_Image->GetHeight();
    if (width > 0.0 && height > 0.0)
    {
        surface.GetTransform().Scale(GetSize().GetWidth() / width, GetSize().GetHeight() / height);
    }
    m_Image->Draw(surface);
}

void CSVGGraphics::Draw(IDrawSurface& surface) const
{
    if (m_Image != nullptr)
    {
        DrawScaled(surface);
    }
}

bool CSVGGraphics::HitTest(const Core::C2DPoint& point) const
{
    UpdateHitTestRaster();
    const Core::C2DSize size = GetSize();
    if (point.GetX() < 0 || point.GetY() < 0 || point.GetX() >= size.GetWidth() || point.GetY() >= size.GetHeight())
    {
        return false;
    }
    const RGBColor color = GetPixelColor(m_Raster, point);
    // Green counts twice and the sum is divided by four. Pure blue of 255 gives 63, about 0.25,
    // and hits; blue of 200 gives 50, just under 0.2, and does not.
    const float brightness = float((color.R + 2 * color.G + color.B) >> 2) / 255.0f;
    // Dark drawing does not hit, bright drawing does, as for every hit-test image.
    return brightness > 0.2f;
}

bool CSVGGraphics::SetOpacity(double)
{
    return false;
}

bool CSVGGraphics::IsTransparent() const
{
    UpdateHitTestRaster();
    return m_Transparent;
}

// Does work only after an image change or when the raster's size differs from the object's, so
// repeated queries are cheap.
void CSVGGraphics::UpdateHitTestRaster() const
{
    const Core::C2DSize size = GetSize();
    if (!m_RasterDirty && m_Raster.GetSize() == size)
    {
        return;
    }
    if (m_Raster.GetSize() != size)
    {
        m_Raster.SetSize(size);
    }
    // Cleared for every rebuild, also when the size stayed: a new image must not draw over the old.
    m_Raster.Clear();
    const auto* pixels = static_cast<const uint8_t*>(m_Raster.GetConstPixels());
    // An empty size has nothing to draw and shows nothing: it is transparent, not left with the
    // flags of an earlier image.
    if (pixels == nullptr)
    {
        m_RasterDirty = false;
        m_Transparent = true;
        return;
    }
    std::unique_ptr<IDrawSurface> surface(m_Raster.CreateDrawSurface(nullptr));
    if (surface == nullptr)
    {
        return; // the previous content and flags stay
    }
    if (m_Image != nullptr)
    {
        // Scaled exactly as in Draw, so a tested point matches the pixel shown there.
        DrawScaled(*surface);
    }
    m_RasterDirty = false;
    surface.reset();
    m_Transparent = false;
    const size_t rowBytes = GetNativeBitmapRowBytes(size.GetWidth(), 32);
    // A single pixel that is not fully opaque decides the answer, and both loops stop there.
    for (int x = 0; x < size.GetWidth() && !m_Transparent; ++x)
    {
        for (int y = 0; y < size.GetHeight(); ++y)
        {
            // Bytes B, G, R, A: the alpha is the fourth.
            if (pixels[size_t(y) * rowBytes + size_t(x) * 4 + 3] < 255)
            {
                m_Transparent = true;
                break;
            }
        }
    }
}

void CSVGSourceGraphics::MarkDirty()
{
    m_Dirty = true;
    RequestFullRedraw();
}

// Marks the document dirty without comparing, so setting the same markup again also causes a
// rebuild.
void CSVGSourceGraphics::SetSVGSource(const char* markup, const Containers::IConstNamedAttributes& attributes)
{
    m_Source = markup;
    m_Attributes.Assign(attributes);
    MarkDirty();
}

void CSVGSourceGraphics::SetScale(double scale)
{
    if (scale != m_Scale)
    {
        m_Scale = scale;
        MarkDirty();
    }
}

void CSVGSourceGraphics::SetHorizontalMargin(double margin)
{
    if (margin != m_HorizontalMargin)
    {
        m_HorizontalMargin = margin;
        MarkDirty();
    }
}

void CSVGSourceGraphics::SetVerticalMargin(double margin)
{
    if (margin != m_VerticalMargin)
    {
        m_VerticalMargin = margin;
        MarkDirty();
    }
}

void CSVGSourceGraphics::SetSize(const Core::C2DSize& size)
{
    if (size == GetSize())
    {
        return;
    }
    // The size goes into the generated root element, so a new size makes the document stale.
    m_Dirty = true;
    // The inner object gets what the margins leave, cut to whole pixels and never below zero:
    // width 154 with a margin of 2.25 leaves 149.5, so 149.
    const double innerWidth = std::trunc(size.GetWidth() - 2.0 * m_HorizontalMargin);
    const double innerHeight = std::trunc(size.GetHeight() - 2.0 * m_VerticalMargin);
    m_Inner.SetSize(Core::C2DSize(innerWidth > 0.0 ? int(innerWidth) : 0, innerHeight > 0.0 ? int(innerHeight) : 0));
    C2DGraphicsBase::SetSize(size);
    RequestFullRedraw();
}

void CSVGSourceGraphics::FitSizeToImage()
{
    // A document rebuilt here gets no width or height from the current size, so that size cannot
    // influence the fit.
    RebuildSVG(false);
    m_Inner.FitSizeToImage();
    const Core::C2DSize inner = m_Inner.GetSize();
    // Each product is rounded first and each sum truncated afterwards.
    const double width = std::round(inner.GetWidth() * m_Scale) + 2.0 * m_HorizontalMargin;
    const double height = std::round(inner.GetHeight() * m_Scale) + 2.0 * m_VerticalMargin;
    // With an inner width of 100, a scale of 1.5 and a margin of 2.25 this is 150 + 4.5, cut to
    // 154. If the size changes, SetSize marks the document dirty again and the next use rebuilds
    // it with the size.
    SetSize(Core::C2DSize(int(std::trunc(width)), int(std::trunc(height))));
}

void CSVGSourceGraphics::Draw(IDrawSurface& surface) const
{
    // Must come before the inner draw, which would otherwise show the image of the previous
    // document.
    RebuildSVG(true);
    surface.GetTransform().Translate(m_HorizontalMargin, m_VerticalMargin);
    m_Inner.Draw(surface);
}

// Points in the margin fall outside the inner object and miss. Flooring matters at the left and
// top: x = 2 with a margin of 2.25 gives -0.25, hence -1 and a miss, where truncation would give
// pixel 0.
bool CSVGSourceGraphics::HitTest(const Core::C2DPoint& point) const
{
    RebuildSVG(true);
    // A fractional margin takes the pixel the point falls into.
    const Core::C2DPoint inner(int(std::floor(point.GetX() - m_HorizontalMargin)),
                               int(std::floor(point.GetY() - m_VerticalMargin)));
    return m_Inner.HitTest(inner);
}

bool CSVGSourceGraphics::SetOpacity(double)
{
    // The value is ignored, but a pending rebuild is still carried out.
    RebuildSVG(true);
    return false;
}

bool CSVGSourceGraphics::IsTransparent() const
{
    RebuildSVG(true);
    return m_Inner.IsTransparent();
}

// The flag withSize matters only when a rebuild is due; a clean document is kept whichever way it
// was built.
void CSVGSourceGraphics::RebuildSVG(bool withSize) const
{
    if (!m_Dirty)
    {
        return;
    }
    std::string text = "<svg";
    auto appendAttribute = [&text](const char* name, const char* value) {
        text += ' ';
        text += name;
        text += "=\"";
        text += value;
        text += '"';
    };
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(m_Attributes.NewNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> values(m_Attributes.NewValuesIterator());
    // Names and values are paired by position, and the loop ends with the shorter sequence.
    for (names->Start(), values->Start(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        // The escape gives null for an empty text, which is still written, empty.
        const std::unique_ptr<char[]> escaped(Core::XMLEscape(values->GetCurrent()));
        appendAttribute(names->GetCurrent(), escaped != nullptr ? escaped.get() : "");
    }
    if (withSize)
    {
        const Core::C2DSize size = GetSize();
        // Converts the outer size back to unscaled document units. Width 154 at scale 1.5 rounds
        // to 103, and the margins take 4.5 / 1.5 = 3, which leaves 100.
        const double w0 = m_Scale > 0.0 ? std::round(size.GetWidth() / m_Scale) : 0.0;
        const double h0 = m_Scale > 0.0 ? std::round(size.GetHeight() / m_Scale) : 0.0;
        // A scale of 0 makes these infinite or not a number; the reader refuses such a document.
        const double width = w0 - 2.0 * m_HorizontalMargin / m_Scale;
        const double height = h0 - 2.0 * m_VerticalMargin / m_Scale;
        std::string widthText, heightText;
        AppendSVGNumber(widthText, width);
        AppendSVGNumber(heightText, height);
        appendAttribute("width", widthText.c_str());
        appendAttribute("height", heightText.c_str());
        const char* viewBox = m_Attributes.GetValue("viewBox");
        if (viewBox == nullptr || viewBox[0] == 0)
        {
            // Without a viewBox among the attributes, one user unit equals one unit of the
            // computed size.
            appendAttribute("viewBox", ("0 0 " + widthText + " " + heightText).c_str());
        }
    }
    text += ">\n";
    if (m_Source.GetBuffer() != nullptr)
    {
        // Inserted unescaped, unlike the attribute values, because it is markup that forms the
        // content of the root element.
        text += m_Source.GetBuffer();
    }
    text += "</svg>\n";
    m_DocumentText = std::move(text);
    ++m_BuildCount;
    m_Inner.SetSVGImage(CreateSVGImageFromText(m_DocumentText.c_str()));
    // Cleared whatever image came back, so markup that gives none is not parsed again until
    // something changes.
    m_Dirty = false;
}

} // namespace Morvane::Graphics
