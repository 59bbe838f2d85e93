#pragma once

// Image catalogs: numbered slots of image elements, each a shared bitmap to draw (plainly or with a
// constant alpha) and an optional second bitmap used only for hit tests. Every image-based widget
// and graphic draws from one; the bitmaps usually come from the graphic resources manager, and the
// elements' handles keep them alive on their own. GUI thread only.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/Graphics/Bitmap.h"

#include <cstdint>
#include <memory>

namespace Morvane::Graphics
{

// Opacities outside 0 to 1 (and NaN) clamped, so that alpha bytes made from them never wrap around.
double ClampOpacity(double opacity);
// (int)(opacity × 255 + 0.5) of the clamped opacity.
int GetOpacityAlphaByte(double opacity);

// One slot of a catalog. The element owns its own shares of the bitmaps given to it.
class CImageElement
{
public:
    CImageElement(const ISharedBitmap& image, const ISharedBitmap* hitTestImage);
    CImageElement(const CImageElement&) = delete;
    CImageElement& operator=(const CImageElement&) = delete;
    virtual ~CImageElement() = default;

    // The whole image with its top-left corner at the destination.
    virtual void Draw(IDrawSurface& surface, const C2DPoint& destination, double opacity) const;
    // The part of the source rectangle that lies on the image, drawn at the destination.
    virtual void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source, const C2DPoint& destination,
                          double opacity) const;
    // The source may be fractional; the image's point (x, y) lands on the destination.
    virtual void DrawRegion(IDrawSurface& surface, const Core::C2DDoubleRectangle& source,
                            const Core::C2DDoublePoint& destination, double opacity) const;
    // Whether the element draws with a constant alpha.
    virtual bool HasAlpha() const = 0;

    const ISharedBitmap& GetImage() const { return *m_Image; }
    // Null without a hit-test bitmap.
    const ISharedBitmap* GetHitTestImage() const { return m_HitTestImage.get(); }

protected:
    // The alpha byte of a draw at the opacity, computed once per draw; -1 paints plainly.
    virtual int GetAlphaByte(double opacity) const = 0;
    // The alpha of a region draw at the opacity.
    virtual double GetRegionAlpha(double opacity) const = 0;

private:
    std::unique_ptr<ISharedBitmap> m_Image;
    std::unique_ptr<ISharedBitmap> m_HitTestImage;
};

// Draws plainly at an opacity of 1 or more, else with the opacity's alpha byte.
class CNormalImageElement : public CImageElement
{
public:
    using CImageElement::CImageElement;

    bool HasAlpha() const override { return false; }

protected:
    int GetAlphaByte(double opacity) const override;
    double GetRegionAlpha(double opacity) const override;
};

// Always draws with its alpha byte scaled by the opacity.
class CAlphaImageElement : public CImageElement
{
public:
    CAlphaImageElement(const ISharedBitmap& image, const ISharedBitmap* hitTestImage, uint8_t alpha);

    bool HasAlpha() const override { return true; }
    uint8_t GetAlpha() const { return m_Alpha; }

protected:
    int GetAlphaByte(double opacity) const override;
    double GetRegionAlpha(double opacity) const override;

private:
    uint8_t m_Alpha;
};

// Slots of elements owned by the catalog, each filled or empty. Every indexed operation ignores an
// index outside the slots and an empty slot: it does nothing or returns the value it names.
class CImageCatalog
{
public:
    // That many empty slots.
    explicit CImageCatalog(int count);
    CImageCatalog(const CImageCatalog&) = delete;
    CImageCatalog& operator=(const CImageCatalog&) = delete;
    // Deletes the elements in index order.
    virtual ~CImageCatalog();

    int GetCount() const { return m_Elements.GetCount(); }

    // Replaces the slot's element. The bitmaps may be the very handles of the element replaced.
    void SetImage(int index, const ISharedBitmap& image, const ISharedBitmap* hitTestImage);
    void SetImageWithAlpha(int index, const ISharedBitmap& image, const ISharedBitmap* hitTestImage, uint8_t alpha);

    void Draw(int index, IDrawSurface& surface, const C2DPoint& destination, double opacity) const;
    void DrawPart(int index, IDrawSurface& surface, const Core::C2DRectangle& source, const C2DPoint& destination,
                  double opacity) const;
    void DrawRegion(int index, IDrawSurface& surface, const Core::C2DDoubleRectangle& source,
                    const Core::C2DDoublePoint& destination, double opacity) const;
    // The point less the origin hits the hit-test bitmap where its brightness is above the threshold,
    // else anywhere on the image. False for an empty slot.
    bool HitTest(int index, const C2DPoint& point, float threshold, const C2DPoint& origin) const;
    // True for an empty slot: nothing drawn there counts as transparent.
    bool HasAlpha(int index) const;
    // 0 by 0 for an empty slot.
    C2DSize GetImageSize(int index) const;
    // The element's own handle, or null for an empty slot or an index outside the slots.
    const ISharedBitmap* GetImage(int index) const;
    // Whether both slots are filled with images over the same pixels.
    bool IsSameImage(int first, int second) const;

protected:
    // Null for an empty slot or an index outside the slots.
    CImageElement* GetElement(int index) const;
    void DeleteElements(int from);

    Core::TDynamicVector<CImageElement*, Core::CStepGrowthStrategy, Core::TMemoryCopier> m_Elements;

private:
    void Replace(int index, CImageElement* element);
};

// A catalog whose slot count changes after construction.
class CDynamicImageCatalog : public CImageCatalog
{
public:
    using CImageCatalog::CImageCatalog;

    // Deletes the elements from the count on; new slots are empty.
    void SetCount(int count);
};

} // namespace Morvane::Graphics
