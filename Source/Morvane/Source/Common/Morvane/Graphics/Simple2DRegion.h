#pragma once

// Regions: areas of the plane made of rectangles, such as the part of a view that needs drawing,
// over the platform's mutable shapes.

#include "Morvane/Core/C2DRectangle.h"

namespace MvPlatform
{
class HIShape;
}

namespace Morvane::Graphics
{

class ISimple2DRegion
{
public:
    virtual Core::C2DRectangle GetBounds() const = 0;
    virtual bool IsEmpty() const = 0;
    // A new region owned by the caller.
    virtual ISimple2DRegion* Clone() const = 0;
    virtual void Intersect(const Core::C2DRectangle& rectangle) = 0;
    virtual void Offset(const Core::C2DVector& offset) = 0;
    // The bounds of the intersection; the region is left unchanged.
    virtual Core::C2DRectangle GetIntersectionBounds(const Core::C2DRectangle& rectangle) const = 0;
    virtual ~ISimple2DRegion() = default;
};

// A region without a shape is empty, has the bounds (0, 0, 0, 0) and ignores every change.
class CSimple2DRegion : public virtual ISimple2DRegion
{
public:
    // Adopts a shape; owns says whether the region releases it.
    CSimple2DRegion(MvPlatform::HIShape* shape, bool owns);
    explicit CSimple2DRegion(const Core::C2DRectangle& rectangle);
    ~CSimple2DRegion() override;
    CSimple2DRegion(const CSimple2DRegion&) = delete;
    CSimple2DRegion& operator=(const CSimple2DRegion&) = delete;

    Core::C2DRectangle GetBounds() const override;
    bool IsEmpty() const override;
    ISimple2DRegion* Clone() const override;
    void Intersect(const Core::C2DRectangle& rectangle) override;
    void Offset(const Core::C2DVector& offset) override;
    Core::C2DRectangle GetIntersectionBounds(const Core::C2DRectangle& rectangle) const override;

    virtual void Union(const Core::C2DRectangle& rectangle);

private:
    MvPlatform::HIShape* m_Shape;
    bool m_OwnsShape;
};

} // namespace Morvane::Graphics
