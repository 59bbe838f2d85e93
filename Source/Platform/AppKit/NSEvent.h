#pragma once

// Stand-in of AppKit's event records: what a mouse, wheel, key or modifier event says (type,
// location in its window, modifier flags, characters, wheel deltas, click count), made by the class
// constructors. Events are immutable once made. mouseLocation reads the pointer that World holds
// (screen points, bottom-left). Main thread.

#include "Platform/Foundation/Foundation.h"

namespace MvPlatform
{

typedef NSUInteger NSEventType;
constexpr NSEventType NSLeftMouseDown = 1;
constexpr NSEventType NSLeftMouseUp = 2;
constexpr NSEventType NSRightMouseDown = 3;
constexpr NSEventType NSRightMouseUp = 4;
constexpr NSEventType NSMouseMoved = 5;
constexpr NSEventType NSLeftMouseDragged = 6;
constexpr NSEventType NSRightMouseDragged = 7;
constexpr NSEventType NSKeyDown = 10;
constexpr NSEventType NSKeyUp = 11;
constexpr NSEventType NSFlagsChanged = 12;
constexpr NSEventType NSScrollWheel = 22;
constexpr NSEventType NSOtherMouseDown = 25;
constexpr NSEventType NSOtherMouseUp = 26;
constexpr NSEventType NSOtherMouseDragged = 27;

constexpr NSUInteger NSShiftKeyMask = 0x20000;
constexpr NSUInteger NSControlKeyMask = 0x40000;
constexpr NSUInteger NSAlternateKeyMask = 0x80000;
constexpr NSUInteger NSCommandKeyMask = 0x100000;
constexpr NSUInteger NSFunctionKeyMask = 0x800000;

class NSGraphicsContext;

class MV_PLATFORM_API NSEvent : public NSObject
{
    MV_BUILTIN_CLASS(NSEvent)

public:
    // Autoreleased, as the platform's constructors are.
    static NSEvent* mouseEventWithType_location_modifierFlags_timestamp_windowNumber_context_eventNumber_clickCount_pressure(
        NSEventType type, NSPoint location, NSUInteger flags, double time, NSInteger windowNumber,
        NSGraphicsContext* context, NSInteger eventNumber, NSInteger clickCount, float pressure);
    static NSEvent* keyEventWithType_location_modifierFlags_timestamp_windowNumber_context_characters_charactersIgnoringModifiers_isARepeat_keyCode(
        NSEventType type, NSPoint location, NSUInteger flags, double time, NSInteger windowNumber,
        NSGraphicsContext* context, NSString* characters, NSString* unmodifiedCharacters, BOOL repeat,
        unsigned short keyCode);
    // The platform makes wheel events only from the window server's records; this is the
    // stand-in's own constructor for them.
    static NSEvent* scrollWheelEventWithLocation_modifierFlags_deltaX_deltaY_windowNumber(
        NSPoint location, NSUInteger flags, CGFloat deltaX, CGFloat deltaY, NSInteger windowNumber);
    // The pointer in screen points, bottom-left origin.
    static NSPoint mouseLocation();
    // Bit 0 left, 1 right, 2 other: the buttons World::Input holds.
    static NSUInteger pressedMouseButtons();

    NSEventType type() const { return objc_msgSend<NSEventType>(Self(), MV_SEL("type")); }
    NSPoint locationInWindow() const { return objc_msgSend<NSPoint>(Self(), MV_SEL("locationInWindow")); }
    NSUInteger modifierFlags() const { return objc_msgSend<NSUInteger>(Self(), MV_SEL("modifierFlags")); }
    NSInteger windowNumber() const { return objc_msgSend<NSInteger>(Self(), MV_SEL("windowNumber")); }
    NSInteger clickCount() const { return objc_msgSend<NSInteger>(Self(), MV_SEL("clickCount")); }
    NSInteger buttonNumber() const { return objc_msgSend<NSInteger>(Self(), MV_SEL("buttonNumber")); }
    // Nil for events that are not key events.
    NSString* characters() const { return objc_msgSend<NSString*>(Self(), MV_SEL("characters")); }
    NSString* charactersIgnoringModifiers() const
    {
        return objc_msgSend<NSString*>(Self(), MV_SEL("charactersIgnoringModifiers"));
    }
    CGFloat deltaX() const { return objc_msgSend<CGFloat>(Self(), MV_SEL("deltaX")); }
    CGFloat deltaY() const { return objc_msgSend<CGFloat>(Self(), MV_SEL("deltaY")); }

private:
    NSEvent() = default;
    ~NSEvent() override;

    static NSEvent* Make(NSEventType type, NSPoint location, NSUInteger flags, NSInteger windowNumber);

    NSEventType Imp_type() const { return m_Type; }
    NSPoint Imp_locationInWindow() const { return m_Location; }
    NSUInteger Imp_modifierFlags() const { return m_Flags; }
    NSInteger Imp_windowNumber() const { return m_WindowNumber; }
    NSInteger Imp_clickCount() const { return m_ClickCount; }
    NSInteger Imp_buttonNumber() const;
    NSString* Imp_characters() const { return m_Characters; }
    NSString* Imp_charactersIgnoringModifiers() const { return m_Unmodified; }
    CGFloat Imp_deltaX() const { return m_DeltaX; }
    CGFloat Imp_deltaY() const { return m_DeltaY; }

    NSEventType m_Type = 0;
    NSPoint m_Location{};
    NSUInteger m_Flags = 0;
    NSInteger m_WindowNumber = 0;
    NSInteger m_ClickCount = 0;
    NSString* m_Characters = nil;
    NSString* m_Unmodified = nil;
    CGFloat m_DeltaX = 0;
    CGFloat m_DeltaY = 0;
};

namespace World
{
// The pointer that NSEvent's mouseLocation reads, in screen points with the origin bottom-left;
// (0, 0) after a reset.
MV_PLATFORM_API void SetPointerLocation(NSPoint location);
MV_PLATFORM_API NSPoint PointerLocation();
} // namespace World

} // namespace MvPlatform
