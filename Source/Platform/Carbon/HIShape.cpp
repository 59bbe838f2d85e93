#include "Platform/Carbon/HIShape.h"

#include <cmath>
#include <limits>

namespace MvPlatform
{
namespace
{
const Class registered = HIShape::class_();

int32_t Clamp(double value)
{
    constexpr double low = std::numeric_limits<int32_t>::min() / 2;
    constexpr double high = std::numeric_limits<int32_t>::max() / 2;
    if (!(value > low))
    {
        return int32_t(low);
    }
    return value < high ? int32_t(value) : int32_t(high);
}

HIShape* Make()
{
    return static_cast<HIShape*>(HIShape::alloc()->init());
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(HIShape, "HIShape", NSObject::class_())

void HIShape::AddMethods(Class) {}

HIShape::HIShape()
{
    pixman_region32_init(&region);
}

HIShape::~HIShape()
{
    pixman_region32_fini(&region);
}

HIMutableShapeRef HIShapeCreateMutableWithRect(const CGRect* rect)
{
    HIShape* shape = Make();
    if (rect != nullptr)
    {
        const CGRect r = CGRectStandardize(*rect);
        const int32_t x0 = Clamp(std::floor(r.origin.x));
        const int32_t y0 = Clamp(std::floor(r.origin.y));
        const int32_t x1 = Clamp(std::ceil(r.origin.x + r.size.width));
        const int32_t y1 = Clamp(std::ceil(r.origin.y + r.size.height));
        if (x1 > x0 && y1 > y0 && r.size.width > 0 && r.size.height > 0)
        {
            pixman_region32_fini(&shape->region);
            pixman_region32_init_rect(&shape->region, x0, y0, uint32_t(x1 - x0), uint32_t(y1 - y0));
        }
    }
    return shape;
}

HIMutableShapeRef HIShapeCreateMutableCopy(HIShapeRef source)
{
    if (source == nullptr)
    {
        return nullptr;
    }
    HIShape* shape = Make();
    pixman_region32_copy(&shape->region, const_cast<pixman_region32_t*>(&source->region));
    return shape;
}

OSStatus HIShapeIntersect(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result)
{
    if (a == nullptr || b == nullptr || result == nullptr)
    {
        return paramErr;
    }
    pixman_region32_intersect(&result->region, const_cast<pixman_region32_t*>(&a->region),
                              const_cast<pixman_region32_t*>(&b->region));
    return noErr;
}

OSStatus HIShapeUnion(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result)
{
    if (a == nullptr || b == nullptr || result == nullptr)
    {
        return paramErr;
    }
    pixman_region32_union(&result->region, const_cast<pixman_region32_t*>(&a->region),
                          const_cast<pixman_region32_t*>(&b->region));
    return noErr;
}

OSStatus HIShapeOffset(HIMutableShapeRef shape, CGFloat dx, CGFloat dy)
{
    if (shape == nullptr)
    {
        return paramErr;
    }
    pixman_region32_translate(&shape->region, Clamp(std::round(dx)), Clamp(std::round(dy)));
    return noErr;
}

CGRect* HIShapeGetBounds(HIShapeRef shape, CGRect* bounds)
{
    if (shape == nullptr || bounds == nullptr)
    {
        return bounds;
    }
    if (!pixman_region32_not_empty(const_cast<pixman_region32_t*>(&shape->region)))
    {
        *bounds = NSMakeRect(0, 0, 0, 0);
        return bounds;
    }
    const pixman_box32_t* box = pixman_region32_extents(const_cast<pixman_region32_t*>(&shape->region));
    *bounds = NSMakeRect(box->x1, box->y1, box->x2 - box->x1, box->y2 - box->y1);
    return bounds;
}

Boolean HIShapeIsEmpty(HIShapeRef shape)
{
    return shape == nullptr || !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&shape->region));
}

} // namespace MvPlatform
