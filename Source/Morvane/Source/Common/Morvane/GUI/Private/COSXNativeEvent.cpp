/*
 * Replays a stored Cocoa callback on a superclass's implementation or on another object. CallSuper
 * and SendTo check that the target responds and that the argument allows a replay, then call the
 * virtual Invoke, whose overrides pass their own argument through Dispatch and keep a result where
 * there is one. A replay that is refused leaves the stored result as it was.
 */
#include "Morvane/GUI/Private/COSXNativeEvent.h"

#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI::Private
{

void COSXNativeEvent::CallSuper(Class superclass)
{
    // A CDummyEvent has a null selector and stops here.
    if (superclass == nil || m_Selector == nullptr || !class_respondsToSelector(superclass, m_Selector) ||
        !CanReplay())
    {
        return;
    }
    Invoke(m_Receiver, superclass);
}

void COSXNativeEvent::SendTo(id object)
{
    if (object == nil || m_Selector == nullptr || !object->respondsToSelector(m_Selector) || !CanReplay())
    {
        return;
    }
    Invoke(object, nil);
}

void COSXNativeEvent::Invoke(id target, Class superclass)
{
    // The template types given to Dispatch have to match the real method's signature, as the
    // message is sent with them unchecked.
    Dispatch<void>(target, superclass);
}

void COSXNativeBoolReturnEvent::Invoke(id target, Class superclass)
{
    m_Result = Dispatch<BOOL>(target, superclass) != NO;
}

void COSXNativeBoolEvent::Invoke(id target, Class superclass)
{
    Dispatch<void>(target, superclass, m_Argument);
}

// Any other argument is stored as nil, which makes CanReplay refuse both kinds of replay.
COSXNativeNSEvent::COSXNativeNSEvent(id receiver, SEL selector, id argument)
    : COSXNativeEvent(receiver, selector),
      m_Event(argument != nil && argument->isKindOfClass(NSEvent::class_()) ? static_cast<NSEvent*>(argument) : nil)
{
}

void COSXNativeNSEvent::Invoke(id target, Class superclass)
{
    Dispatch<void>(target, superclass, m_Event);
}

void COSXNativeDrawEvent::Invoke(id target, Class superclass)
{
    Dispatch<void>(target, superclass, m_Rect);
}

void COSXNativeHitTestEvent::Invoke(id target, Class superclass)
{
    // The answer replaces a result set earlier, so a SetResult meant to win has to follow the
    // replay.
    m_Result = Dispatch<NSView*>(target, superclass, m_Point);
}

void COSXNativeNotificationEvent::Invoke(id target, Class superclass)
{
    Dispatch<void>(target, superclass, m_Notification);
}

void COSXNativeShouldCloseEvent::Invoke(id target, Class superclass)
{
    m_Result = Dispatch<BOOL>(target, superclass, m_Sender) != NO;
}

} // namespace Morvane::GUI::Private
