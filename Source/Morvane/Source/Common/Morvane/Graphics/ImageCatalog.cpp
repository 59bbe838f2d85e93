/*
 * Keeps image elements in numbered slots, draws them at an opacity and answers hit tests on them.
 * A draw goes from the catalog through its slot lookup to the element, whose base class does the
 * clipping and drawing and asks the derived class only for the alpha to use. Whole and partial
 * draws use an alpha byte, region draws a fractional alpha on the surface. Slots hold plain
 * pointers that the catalog deletes, so a slot must be null or own its element at all times.
 */
#include "Morvane/Graphics/ImageCatalog.h"

#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/DrawStateGuard.h"
#include "Morvane/Graphics/DrawingHelpers.h"

namespace Morvane::Graphics
{
namespace
{
ISharedBitmap* ShareOrNull(const ISharedBitmap* bitmap)
{
    return bitmap != nullptr ? bitmap->Share() : nullptr;
}

// The single-precision scale of bytes: a brightness of 51 must come out at 0.20000002 and so beat a
// threshold of 0.2, which it would not in double precision.
constexpr float kBrightnessByteScale = 1.0f / 255.0f;
} // namespace

double ClampOpacity(double opacity)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up at 0
    // instead of reaching a cast to int.
    if (!(opacity > 0.0))
    {
        return 0.0;
    }
    return opacity < 1.0 ? opacity : 1.0;
}

int GetOpacityAlphaByte(double opacity)
{
    // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives
    // 255.5, cut to 255.
    return static_cast<int>(ClampOpacity(opacity) * 255 + 0.5);
}

CImageElement::CImageElement(const ISharedBitmap& image, const ISharedBitmap* hitTestImage)
    : m_Image(image.Share()), m_HitTestImage(ShareOrNull(hitTestImage))
{
}

void CImageElement::Draw(IDrawSurface& surface, const C2DPoint& destination, double opacity) const
{
    DrawPart(surface, Core::C2DRectangle(C2DPoint(0, 0), m_Image->GetSize()), destination, opacity);
}

void CImageElement::DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source, const C2DPoint& destination,
                             double opacity) const
{
    // Clipping the source doesn't move the destination: a source starting at x = -5 and 20 wide on
    // a 100 wide image leaves a part from 0, 15 wide, whose first column lands on the destination
    // itself.
    const Core::C2DRectangle part = source.GetIntersection(Core::C2DRectangle(C2DPoint(0, 0), m_Image->GetSize()));
    if (part.GetWidth() <= 0 || part.GetHeight() <= 0)
    {
        return;
    }
    const int alpha = GetAlphaByte(opacity);
    if (alpha < 0)
    {
        DrawBitmap(surface, *m_Image, part.GetPosition(), destination, part.GetSize());
    }
    else
    {
        DrawBitmapWithAlpha(surface, *m_Image, part.GetPosition(), destination, part.GetSize(), alpha);
    }
}

void CImageElement::DrawRegion(IDrawSurface& surface, const Core::C2DDoubleRectangle& source,
                               const Core::C2DDoublePoint& destination, double opacity) const
{
    const CDrawStateGuard savedState(surface);
    surface.GetTransform().Translate(destination.GetX(), destination.GetY());
    surface.GetSource().SetBitmap(*m_Image, source.GetX(), source.GetY(), kExtendNone, kFilterBilinear);
    IDrawPath& path = surface.GetPath();
    // The path outlives earlier strokes, fills and clips, so a shape left in it would otherwise
    // join the rectangle and change the clip.
    path.Clear();
    path.Rectangle(0, 0, source.GetWidth(), source.GetHeight());
    // Painting fills whatever the clip allows, so this clip is what limits the draw to the
    // source's width and height.
    surface.ClipWithPath();
    surface.PaintWithAlpha(GetRegionAlpha(opacity));
}

int CNormalImageElement::GetAlphaByte(double opacity) const
{
    // NaN fails this comparison too and goes on to the clamp, which makes it byte 0, so it draws
    // fully transparent rather than plainly.
    return opacity >= 1.0 ? -1 : GetOpacityAlphaByte(opacity);
}

double CNormalImageElement::GetRegionAlpha(double opacity) const
{
    return ClampOpacity(opacity);
}

CAlphaImageElement::CAlphaImageElement(const ISharedBitmap& image, const ISharedBitmap* hitTestImage, uint8_t alpha)
    : CImageElement(image, hitTestImage), m_Alpha(alpha)
{
}

int CAlphaImageElement::GetAlphaByte(double opacity) const
{
    // The result lies in 0 to 255 and is never -1, so even an alpha of 255 at full opacity takes
    // the alpha drawing path. An alpha of 128 at opacity 0.5 gives 64.5, cut to 64.
    return static_cast<int>(m_Alpha * ClampOpacity(opacity) + 0.5);
}

double CAlphaImageElement::GetRegionAlpha(double opacity) const
{
    // Stays a fraction without rounding to a byte: alpha 128 at opacity 0.5 gives 64 / 255, about
    // 0.251.
    return ClampOpacity(opacity) * m_Alpha / 255;
}

CImageCatalog::CImageCatalog(int count) : m_Elements(count)
{
    // Slots need null before first use, because replacing an element and destroying the catalog
    // both delete whatever pointer the slot holds.
    for (int index = 0; index < m_Elements.GetCount(); ++index)
    {
        m_Elements[index] = nullptr;
    }
}

CImageCatalog::~CImageCatalog()
{
    DeleteElements(0);
}

// A negative start counts as 0, and a start at or past the slot count deletes nothing. Cleared
// slots read as empty, so a second pass over them does no harm.
void CImageCatalog::DeleteElements(int from)
{
    for (int index = from < 0 ? 0 : from; index < m_Elements.GetCount(); ++index)
    {
        delete m_Elements[index];
        m_Elements[index] = nullptr;
    }
}

// Doesn't check the index: callers must have done so before they create the element, which this
// takes over.
void CImageCatalog::Replace(int index, CImageElement* element)
{
    // The new element has taken its shares already: the bitmaps given may be the old element's own.
    delete m_Elements[index];
    m_Elements[index] = element;
}

void CImageCatalog::SetImage(int index, const ISharedBitmap& image, const ISharedBitmap* hitTestImage)
{
    if (index >= 0 && index < m_Elements.GetCount())
    {
        Replace(index, new CNormalImageElement(image, hitTestImage));
    }
}

void CImageCatalog::SetImageWithAlpha(int index, const ISharedBitmap& image, const ISharedBitmap* hitTestImage,
                                      uint8_t alpha)
{
    if (index >= 0 && index < m_Elements.GetCount())
    {
        Replace(index, new CAlphaImageElement(image, hitTestImage, alpha));
    }
}

// The shared range check of the lookups: callers need to test only for null, which covers a bad
// index and an empty slot alike.
CImageElement* CImageCatalog::GetElement(int index) const
{
    return index >= 0 && index < m_Elements.GetCount() ? m_Elements[index] : nullptr;
}

void CImageCatalog::Draw(int index, IDrawSurface& surface, const C2DPoint& destination, double opacity) const
{
    if (const CImageElement* element = GetElement(index))
    {
        element->Draw(surface, destination, opacity);
    }
}

void CImageCatalog::DrawPart(int index, IDrawSurface& surface, const Core::C2DRectangle& source,
                             const C2DPoint& destination, double opacity) const
{
    if (const CImageElement* element = GetElement(index))
    {
        element->DrawPart(surface, source, destination, opacity);
    }
}

void CImageCatalog::DrawRegion(int index, IDrawSurface& surface, const Core::C2DDoubleRectangle& source,
                               const Core::C2DDoublePoint& destination, double opacity) const
{
    if (const CImageElement* element = GetElement(index))
    {
        element->DrawRegion(surface, source, destination, opacity);
    }
}

bool CImageCatalog::HitTest(int index, const C2DPoint& point, float threshold, const C2DPoint& origin) const
{
    const CImageElement* element = GetElement(index);
    if (element == nullptr)
    {
        return false;
    }
    const C2DPoint local(point.GetX() - origin.GetX(), point.GetY() - origin.GetY());
    const ISharedBitmap* hitTestImage = element->GetHitTestImage();
    // A hit-test bitmap also decides the bounds, even where its size differs from the drawn
    // image's.
    const C2DSize size = hitTestImage != nullptr ? hitTestImage->GetSize() : element->GetImage().GetSize();
    // The right and bottom edges are outside: with a width of 10, x from 0 to 9 passes and 10
    // misses. This also keeps the pixel read below within the bitmap.
    if (local.GetX() < 0 || local.GetY() < 0 || local.GetX() >= size.GetWidth() || local.GetY() >= size.GetHeight())
    {
        return false;
    }
    if (hitTestImage == nullptr)
    {
        return true;
    }
    const RGBColor color = GetPixelColor(*hitTestImage, local);
    // Green counts twice and the shift divides by 4: pure green at 255 gives 510 >> 2 = 127, about
    // 0.498. As the comparison is strict, a black pixel misses even at threshold 0.
    const float brightness = static_cast<float>((color.R + 2 * color.G + color.B) >> 2) * kBrightnessByteScale;
    return brightness > threshold;
}

bool CImageCatalog::HasAlpha(int index) const
{
    const CImageElement* element = GetElement(index);
    return element == nullptr || element->HasAlpha();
}

C2DSize CImageCatalog::GetImageSize(int index) const
{
    const CImageElement* element = GetElement(index);
    return element != nullptr ? element->GetImage().GetSize() : C2DSize(0, 0);
}

const ISharedBitmap* CImageCatalog::GetImage(int index) const
{
    const CImageElement* element = GetElement(index);
    return element != nullptr ? &element->GetImage() : nullptr;
}

// Compares the bitmaps' native contexts, not the handles, so separate shares of one bitmap match.
// Alpha and hit-test bitmaps play no part, and an empty slot doesn't match even itself.
bool CImageCatalog::IsSameImage(int first, int second) const
{
    const CImageElement* firstElement = GetElement(first);
    const CImageElement* secondElement = GetElement(second);
    return firstElement != nullptr && secondElement != nullptr &&
           firstElement->GetImage().GetNativeContext() == secondElement->GetImage().GetNativeContext();
}

void CDynamicImageCatalog::SetCount(int count)
{
    if (count < 0)
    {
        count = 0;
    }
    // Must run before the resize, while the dropped slots can still be reached. Going from 5 to 3
    // deletes elements 3 and 4; going from 3 to 5 deletes nothing here, and the loop below empties
    // slots 3 and 4.
    DeleteElements(count);
    const int previous = m_Elements.GetCount();
    m_Elements.Resize(count, true);
    // The vector leaves new items unset, also within its capacity.
    for (int index = previous; index < count; ++index)
    {
        m_Elements[index] = nullptr;
    }
}

} // namespace Morvane::Graphics
