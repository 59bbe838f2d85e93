#pragma once

// The native events: one object per Cocoa callback of a run-time view or window class, made on the
// callback's stack with its receiver, selector, argument and initial result, and handed to the
// framework object. CallSuper and SendTo replay the callback with the stored argument and keep the
// answer where the callback has a result, which the callback then returns. Main thread.

#include "Morvane/GUI/IEvent.h"
#include "Platform/Foundation/NSGeometry.h"

namespace Morvane::GUI::Private
{

// A callback without argument or result; also the base of the others.
class COSXNativeEvent : public virtual IEvent, public INativeEvent
{
public:
    COSXNativeEvent(MvPlatform::id receiver, MvPlatform::SEL selector) : m_Receiver(receiver), m_Selector(selector) {}

    INativeEvent* GetNativeEvent() override { return this; }

    void CallSuper(MvPlatform::Class superclass) override;
    void SendTo(MvPlatform::id object) override;
    MvPlatform::id GetReceiver() override { return m_Receiver; }
    MvPlatform::SEL GetSelector() override { return m_Selector; }
    MvPlatform::NSEvent* GetNSEvent() override { return MvPlatform::nil; }
    void* GetArgument() override { return nullptr; }

protected:
    // Sends the callback to the target, starting the method search at the superclass when one is
    // given; only called once the target is known to respond.
    virtual void Invoke(MvPlatform::id target, MvPlatform::Class superclass);
    // False when the stored argument makes replaying pointless.
    virtual bool CanReplay() const { return true; }

    template <typename R, typename... A>
    R Dispatch(MvPlatform::id target, MvPlatform::Class superclass, A... arguments)
    {
        if (superclass != MvPlatform::nil)
        {
            MvPlatform::objc_super super{target, superclass};
            return MvPlatform::objc_msgSendSuper<R>(&super, m_Selector, arguments...);
        }
        return MvPlatform::objc_msgSend<R>(target, m_Selector, arguments...);
    }

private:
    MvPlatform::id m_Receiver;
    MvPlatform::SEL m_Selector;
};

// The event of events that have no native counterpart: it carries nothing, so default handling
// does nothing.
class CDummyEvent : public COSXNativeEvent
{
public:
    CDummyEvent() : COSXNativeEvent(MvPlatform::nil, nullptr) {}
};

class COSXNativeBoolReturnEvent : public COSXNativeEvent
{
public:
    using COSXNativeEvent::COSXNativeEvent;
    bool GetResult() const { return m_Result; }
    void SetResult(bool result) { m_Result = result; }

protected:
    void Invoke(MvPlatform::id target, MvPlatform::Class superclass) override;

private:
    bool m_Result = false;
};

class COSXNativeBoolEvent : public COSXNativeEvent
{
public:
    COSXNativeBoolEvent(MvPlatform::id receiver, MvPlatform::SEL selector, MvPlatform::BOOL argument)
        : COSXNativeEvent(receiver, selector), m_Argument(argument)
    {
    }
    MvPlatform::BOOL GetBool() const { return m_Argument; }

protected:
    void Invoke(MvPlatform::id target, MvPlatform::Class superclass) override;

private:
    MvPlatform::BOOL m_Argument;
};

class COSXNativeNSEvent : public COSXNativeEvent
{
public:
    // Nil when the argument is not an NSEvent.
    COSXNativeNSEvent(MvPlatform::id receiver, MvPlatform::SEL selector, MvPlatform::id argument);
    MvPlatform::NSEvent* GetNSEvent() override { return m_Event; }
    void* GetArgument() override { return &m_Event; }

protected:
    void Invoke(MvPlatform::id target, MvPlatform::Class superclass) override;
    bool CanReplay() const override { return m_Event != MvPlatform::nil; }

private:
    MvPlatform::NSEvent* m_Event;
};

class COSXNativeDrawEvent : public COSXNativeEvent
{
public:
    COSXNativeDrawEvent(MvPlatform::id receiver, MvPlatform::SEL selector, MvPlatform::NSRect rect)
        : COSXNativeEvent(receiver, selector), m_Rect(rect)
    {
    }
    void* GetArgument() override { return &m_Rect; }

protected:
    void Invoke(MvPlatform::id target, MvPlatform::Class superclass) override;

private:
    MvPlatform::NSRect m_Rect;
};

class COSXNativeHitTestEvent : public COSXNativeEvent
{
public:
    COSXNativeHitTestEvent(MvPlatform::id receiver, MvPlatform::SEL selector, MvPlatform::NSPoint point)
        : COSXNativeEvent(receiver, selector), m_Point(point)
    {
    }
    void* GetArgument() override { return &m_Point; }
    MvPlatform::id GetResult() const { return m_Result; }
    void SetResult(MvPlatform::id view) { m_Result = view; }

protected:
    void Invoke(MvPlatform::id target, MvPlatform::Class superclass) override;

private:
    MvPlatform::NSPoint m_Point;
    MvPlatform::id m_Result = MvPlatform::nil;
};

class COSXNativeNotificationEvent : public COSXNativeEvent
{
public:
    COSXNativeNotificationEvent(MvPlatform::id receiver, MvPlatform::SEL selector, MvPlatform::id notification)
        : COSXNativeEvent(receiver, selector), m_Notification(notification)
    {
    }
    MvPlatform::id GetNotification() const { return m_Notification; }

protected:
    void Invoke(MvPlatform::id target, MvPlatform::Class superclass) override;

private:
    MvPlatform::id m_Notification;
};

class COSXNativeShouldCloseEvent : public COSXNativeEvent
{
public:
    COSXNativeShouldCloseEvent(MvPlatform::id receiver, MvPlatform::SEL selector, MvPlatform::id sender)
        : COSXNativeEvent(receiver, selector), m_Sender(sender)
    {
    }
    bool GetResult() const { return m_Result; }
    void SetResult(bool result) { m_Result = result; }

protected:
    void Invoke(MvPlatform::id target, MvPlatform::Class superclass) override;

private:
    MvPlatform::id m_Sender;
    // A window closes unless someone says NO.
    bool m_Result = true;
};

} // namespace Morvane::GUI::Private
