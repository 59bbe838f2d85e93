#include "Morvane/GUI/Private/COSXTranslatedEvents.h"

#include "Morvane/GUI/OSXGUIUtilsEvents.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI::Private
{

Core::C2DPoint COSXMouseEvent::GetPosition()
{
    NSEvent* event = m_Native.GetNSEvent();
    NSView* view = OSXGUIUtils::AsNSView(m_Native.GetReceiver());
    if (event == nil || view == nil)
    {
        return Core::C2DPoint(0, 0);
    }
    return OSXGUIUtils::NSPointToViewPoint(view->convertPoint_fromView(event->locationInWindow(), nil), view);
}

bool COSXMouseEvent::IsModifierDown(int index)
{
    return OSXGUIUtils::IsModifierDown(index, m_Native.GetNSEvent());
}

bool COSXMouseEvent::IsButtonDown(int index)
{
    if (index < 0 || index > 2 || m_Native.GetNSEvent() == nil)
    {
        return false;
    }
    return m_Buttons[index];
}

bool COSXMouseEvent::IsAnyButtonDown()
{
    for (int index = 0; index <= 3; ++index)
    {
        if (IsButtonDown(index))
        {
            return true;
        }
    }
    return false;
}

int COSXMouseWheelEvent::GetDelta()
{
    NSEvent* event = m_Native.GetNSEvent();
    // Truncated toward zero: a fractional step of a smooth wheel is no line.
    return event != nil ? static_cast<int>(event->deltaY()) : 0;
}

bool COSXMouseWheelEvent::IsModifierDown(int index)
{
    return OSXGUIUtils::IsModifierDown(index, m_Native.GetNSEvent());
}

EKeyCode COSXKeyEvent::GetKey()
{
    return OSXGUIUtils::TranslateKey(m_Native.GetNSEvent());
}

signed char COSXKeyEvent::GetChar()
{
    NSEvent* event = m_Native.GetNSEvent();
    NSString* characters = event != nil ? event->characters() : nil;
    if (characters == nil || characters->length() != 1)
    {
        return -1;
    }
    return static_cast<signed char>(OSXGUIUtils::FirstCharacter(characters) & 0xFF);
}

bool COSXKeyEvent::IsModifierDown(int index)
{
    return OSXGUIUtils::IsModifierDown(index, m_Native.GetNSEvent());
}

bool COSXModifierKeyEvent::IsModifierDown(int index)
{
    return OSXGUIUtils::IsModifierDown(index, m_Native.GetNSEvent());
}

} // namespace Morvane::GUI::Private
