/*
 * Builds event records and holds the pointer location. The public constructors share Make for the
 * common fields and then add their own, so fields that do not apply to an event keep zero or nil.
 * The header's accessors send messages that reach the methods registered in AddMethods. The
 * pointer is separate state: making an event does not move it, while SetPointerLocation and a
 * world reset do.
 */
#include "Platform/AppKit/NSEvent.h"

namespace MvPlatform
{
namespace
{
const Class registered = NSEvent::class_();

NSPoint& Pointer()
{
    static NSPoint pointer{};
    // The hook is registered when the pointer is first used; before that there is nothing to put
    // back.
    static const bool hooked = [] {
        World::OnReset([] { Pointer() = NSPoint{}; });
        return true;
    }();
    (void)hooked;
    return pointer;
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSEvent, "NSEvent", NSObject::class_())

void NSEvent::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSEvent::Imp_type>(cls, "type");
    AddBuiltinMethod<&NSEvent::Imp_locationInWindow>(cls, "locationInWindow");
    AddBuiltinMethod<&NSEvent::Imp_modifierFlags>(cls, "modifierFlags");
    AddBuiltinMethod<&NSEvent::Imp_windowNumber>(cls, "windowNumber");
    AddBuiltinMethod<&NSEvent::Imp_clickCount>(cls, "clickCount");
    AddBuiltinMethod<&NSEvent::Imp_buttonNumber>(cls, "buttonNumber");
    AddBuiltinMethod<&NSEvent::Imp_characters>(cls, "characters");
    AddBuiltinMethod<&NSEvent::Imp_charactersIgnoringModifiers>(cls, "charactersIgnoringModifiers");
    AddBuiltinMethod<&NSEvent::Imp_deltaX>(cls, "deltaX");
    AddBuiltinMethod<&NSEvent::Imp_deltaY>(cls, "deltaY");
}

NSEvent::~NSEvent()
{
    if (m_Characters != nil)
    {
        m_Characters->release();
    }
    if (m_Unmodified != nil)
    {
        m_Unmodified->release();
    }
}

NSEvent* NSEvent::Make(NSEventType type, NSPoint location, NSUInteger flags, NSInteger windowNumber)
{
    NSEvent* event = static_cast<NSEvent*>(alloc()->init());
    event->m_Type = type;
    event->m_Location = location;
    event->m_Flags = flags;
    event->m_WindowNumber = windowNumber;
    // The event belongs to the autorelease pool, so a caller that keeps it beyond the pool's life
    // must retain it.
    event->autorelease();
    return event;
}

NSEvent* NSEvent::mouseEventWithType_location_modifierFlags_timestamp_windowNumber_context_eventNumber_clickCount_pressure(
    NSEventType type, NSPoint location, NSUInteger flags, double /*time*/, NSInteger windowNumber,
    NSGraphicsContext* /*context*/, NSInteger /*eventNumber*/, NSInteger clickCount, float /*pressure*/)
{
    // Time, context, event number and pressure are accepted to match the platform's signature and
    // then dropped.
    NSEvent* event = Make(type, location, flags, windowNumber);
    event->m_ClickCount = clickCount;
    return event;
}

NSEvent* NSEvent::keyEventWithType_location_modifierFlags_timestamp_windowNumber_context_characters_charactersIgnoringModifiers_isARepeat_keyCode(
    NSEventType type, NSPoint location, NSUInteger flags, double /*time*/, NSInteger windowNumber,
    NSGraphicsContext* /*context*/, NSString* characters, NSString* unmodifiedCharacters, BOOL /*repeat*/,
    unsigned short /*keyCode*/)
{
    NSEvent* event = Make(type, location, flags, windowNumber);
    // Each copy is a reference the event owns and its destructor releases. Copying also keeps
    // later changes to a mutable string out of the event.
    event->m_Characters = characters != nil ? static_cast<NSString*>(characters->copy()) : nil;
    event->m_Unmodified = unmodifiedCharacters != nil ? static_cast<NSString*>(unmodifiedCharacters->copy()) : nil;
    return event;
}

NSEvent* NSEvent::scrollWheelEventWithLocation_modifierFlags_deltaX_deltaY_windowNumber(NSPoint location,
                                                                                      NSUInteger flags,
                                                                                      CGFloat deltaX, CGFloat deltaY,
                                                                                      NSInteger windowNumber)
{
    NSEvent* event = Make(NSScrollWheel, location, flags, windowNumber);
    event->m_DeltaX = deltaX;
    event->m_DeltaY = deltaY;
    return event;
}

NSPoint NSEvent::mouseLocation()
{
    return Pointer();
}

NSInteger NSEvent::Imp_buttonNumber() const
{
    // Derived from the type, not stored: NSRightMouseDragged gives 1 and NSOtherMouseUp gives 2.
    // Key and wheel events give 0 just as left-button events do, so 0 alone does not identify the
    // left button.
    switch (m_Type)
    {
    case NSRightMouseDown:
    case NSRightMouseUp:
    case NSRightMouseDragged:
        return 1;
    case NSOtherMouseDown:
    case NSOtherMouseUp:
    case NSOtherMouseDragged:
        return 2;
    default:
        return 0;
    }
}

namespace World
{
void SetPointerLocation(NSPoint location)
{
    Pointer() = location;
}

NSPoint PointerLocation()
{
    return Pointer();
}
} // namespace World

} // namespace MvPlatform
