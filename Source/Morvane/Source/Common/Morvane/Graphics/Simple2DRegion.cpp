/*
 * Keeps an area as a mutable HIShape and changes it in place. Rectangles passed in become
 * temporary shapes, which are combined with the region's own and then released. Only a region that
 * owns its shape releases it at the end.
 */
#include "Morvane/Graphics/Simple2DRegion.h"

#include "Platform/Carbon/Carbon.h"

using namespace MvPlatform;
using Morvane::Core::C2DRectangle;

namespace Morvane::Graphics
{
namespace
{
HIMutableShapeRef ShapeOf(const C2DRectangle& r)
{
    const CGRect rect = CGRectMake(float(r.GetX()), float(r.GetY()), float(r.GetWidth()), float(r.GetHeight()));
    return HIShapeCreateMutableWithRect(&rect);
}

// The origin is cut to whole numbers and the size rounded: a width of 10.6 gives 11.
C2DRectangle BoundsOf(HIShapeRef shape)
{
    CGRect bounds{};
    HIShapeGetBounds(shape, &bounds);
    return {int(bounds.origin.x), int(bounds.origin.y), int(bounds.size.width + 0.5), int(bounds.size.height + 0.5)};
}
} // namespace

CSimple2DRegion::CSimple2DRegion(HIShape* shape, bool owns) : m_Shape(shape), m_OwnsShape(owns) {}

CSimple2DRegion::CSimple2DRegion(const C2DRectangle& rectangle) : m_Shape(ShapeOf(rectangle)), m_OwnsShape(true) {}

CSimple2DRegion::~CSimple2DRegion()
{
    if (m_OwnsShape && m_Shape != nullptr)
    {
        CFRelease(m_Shape);
    }
}

C2DRectangle CSimple2DRegion::GetBounds() const
{
    return m_Shape != nullptr ? BoundsOf(m_Shape) : C2DRectangle(0, 0, 0, 0);
}

bool CSimple2DRegion::IsEmpty() const
{
    return m_Shape == nullptr || HIShapeIsEmpty(m_Shape);
}

ISimple2DRegion* CSimple2DRegion::Clone() const
{
    if (m_Shape == nullptr)
    {
        // Unlike its source, this clone has an empty shape of its own, so a later Union can extend
        // it.
        return new CSimple2DRegion(C2DRectangle(0, 0, 0, 0));
    }
    // The copy is owned by the clone even where this region only borrows its shape.
    return new CSimple2DRegion(HIShapeCreateMutableCopy(m_Shape), true);
}

void CSimple2DRegion::Intersect(const C2DRectangle& rectangle)
{
    if (m_Shape != nullptr)
    {
        HIMutableShapeRef other = ShapeOf(rectangle);
        // The result replaces the region's own shape, so whoever lent a borrowed shape sees the
        // change too.
        HIShapeIntersect(m_Shape, other, m_Shape);
        CFRelease(other);
    }
}

void CSimple2DRegion::Union(const C2DRectangle& rectangle)
{
    if (m_Shape != nullptr)
    {
        HIMutableShapeRef other = ShapeOf(rectangle);
        HIShapeUnion(m_Shape, other, m_Shape);
        CFRelease(other);
    }
}

void CSimple2DRegion::Offset(const Core::C2DVector& offset)
{
    if (m_Shape != nullptr)
    {
        HIShapeOffset(m_Shape, float(offset.GetDx()), float(offset.GetDy()));
    }
}

C2DRectangle CSimple2DRegion::GetIntersectionBounds(const C2DRectangle& rectangle) const
{
    if (m_Shape == nullptr)
    {
        return {0, 0, 0, 0};
    }
    // The temporary region receives the result, which leaves this one unchanged, and releases its
    // shape on return.
    CSimple2DRegion part(rectangle);
    HIShapeIntersect(part.m_Shape, m_Shape, part.m_Shape);
    return part.GetBounds();
}

} // namespace Morvane::Graphics
