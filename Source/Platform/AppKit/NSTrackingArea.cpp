/*
 * Fills in the tracking area class: the initialiser copies its arguments into the object, and the
 * getters hand them back.
 */
#include "Platform/AppKit/NSTrackingArea.h"

namespace MvPlatform
{
namespace
{
const Class registered = NSTrackingArea::class_();
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSTrackingArea, "NSTrackingArea", NSObject::class_())

void NSTrackingArea::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSTrackingArea::Imp_init>(cls, "initWithRect:options:owner:userInfo:");
    AddBuiltinMethod<&NSTrackingArea::Imp_rect>(cls, "rect");
    AddBuiltinMethod<&NSTrackingArea::Imp_options>(cls, "options");
    AddBuiltinMethod<&NSTrackingArea::Imp_owner>(cls, "owner");
}

NSTrackingArea* NSTrackingArea::Imp_init(NSRect rect, NSTrackingAreaOptions options, id owner, NSDictionary*)
{
    m_Rect = rect;
    m_Options = options;
    m_Owner = owner;
    // With NSTrackingAssumeInside (0x100) among the options the mask is non-zero, so the area
    // starts out inside.
    m_Inside = (options & NSTrackingAssumeInside) != 0;
    return this;
}

} // namespace MvPlatform
