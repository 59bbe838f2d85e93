#pragma once

// The event interfaces the native views and windows hand to their framework objects: every event
// gives its native event, and the input events give positions, buttons, keys and modifiers in the
// framework's terms. Events live on the stack of the native callback that makes them and are valid
// only during its synchronous dispatch. Main thread.

#include "Morvane/Core/C2DRectangle.h"
#include "Platform/ObjCRuntime/ObjCRuntime.h"

namespace MvPlatform
{
class NSEvent;
}

namespace Morvane::GUI
{

class INativeEvent;

// Framework key codes.
enum EKeyCode
{
    kKeyCharacter = 0,
    kKeyReturn = 1,
    kKeySpace = 2,
    kKeyTab = 3,
    kKeyEscape = 4,
    kKeyShift = 5,
    kKeyOption = 6,
    kKeyUp = 7,
    kKeyDown = 8,
    kKeyLeft = 9,
    kKeyRight = 10,
    kKeyPageUp = 11,
    kKeyPageDown = 12,
    kKeyDelete = 13,
    kKeyBackspace = 14,
    kKeyNone = 15
};

// Modifier indices of IsModifierDown.
enum EModifier
{
    kModifierOption = 0,
    kModifierShift = 1,
    kModifierCommand = 2,
    kModifierControl = 3
};

// Button indices of IMouseEvent::IsButtonDown.
enum EMouseButton
{
    kButtonLeft = 0,
    kButtonRight = 1,
    kButtonOther = 2
};

class IEvent
{
public:
    // Never null: an event without a native counterpart gives one that carries nothing.
    virtual INativeEvent* GetNativeEvent() = 0;
    virtual ~IEvent() = default;
};

// The native callback itself: who received which selector with what, and the way to let Cocoa's own
// implementation (or another object) answer it.
class INativeEvent
{
public:
    // Sends the callback to the receiver through the superclass's implementation, when that class
    // has one; a result is kept in the event.
    virtual void CallSuper(MvPlatform::Class superclass) = 0;
    // Sends the callback to the object when it responds to the selector.
    virtual void SendTo(MvPlatform::id object) = 0;
    virtual MvPlatform::id GetReceiver() = 0;
    virtual MvPlatform::SEL GetSelector() = 0;
    // Nil unless the callback's argument is an NSEvent.
    virtual MvPlatform::NSEvent* GetNSEvent() = 0;
    // The stored NSEvent, rectangle or point; null for other callbacks.
    virtual void* GetArgument() = 0;
    virtual ~INativeEvent() = default;
};

class IPositionEvent : public virtual IEvent
{
public:
    virtual Core::C2DPoint GetPosition() = 0;
};

class IMouseEvent : public IPositionEvent
{
public:
    virtual bool IsModifierDown(int index) = 0;
    virtual bool IsButtonDown(int index) = 0;
    virtual bool IsAnyButtonDown() = 0;
};

class ISizeEvent : public virtual IEvent
{
public:
    virtual Core::C2DSize GetSize() = 0;
};

class IMouseWheelEvent : public virtual IEvent
{
public:
    // Lines, truncated toward zero.
    virtual int GetDelta() = 0;
    virtual bool IsModifierDown(int index) = 0;
};

class IKeyEvent : public virtual IEvent
{
public:
    virtual EKeyCode GetKey() = 0;
    // The single character's low byte; -1 for none or several.
    virtual signed char GetChar() = 0;
    virtual bool IsModifierDown(int index) = 0;
    virtual bool IsNative() = 0;
};

class IWindowCreateEvent : public virtual IEvent
{
public:
    virtual Core::C2DRectangle GetRect() = 0;
};

class IEnableEvent : public virtual IEvent
{
public:
    virtual bool IsEnabled() = 0;
};

} // namespace Morvane::GUI
