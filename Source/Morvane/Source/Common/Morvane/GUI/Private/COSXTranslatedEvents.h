#pragma once

// The framework's input events over a native event: mouse, wheel, key and modifier-key events read
// their NSEvent; position, size, creation and enable events carry a value. Each refers to a native
// event that outlives it (both live on the callback's stack) and copies or retains nothing from
// the NSEvent. Events made by the framework itself give an empty native event, so default handling
// does nothing. Main thread.

#include "Morvane/GUI/Private/COSXNativeEvent.h"

namespace Morvane::GUI::Private
{

// Which mouse buttons a mouse event reports as down.
struct SMouseButtons
{
    bool left = false;
    bool other = false;
    bool right = false;
};

class COSXMouseEvent : public IMouseEvent
{
public:
    COSXMouseEvent(COSXNativeNSEvent& native, const SMouseButtons& down)
        : m_Native(native), m_Buttons{down.left, down.right, down.other}
    {
    }

    INativeEvent* GetNativeEvent() override { return &m_Native; }
    // Top-left coordinates of the receiving view; (0, 0) when the receiver is no view.
    Core::C2DPoint GetPosition() override;
    bool IsModifierDown(int index) override;
    bool IsButtonDown(int index) override;
    bool IsAnyButtonDown() override;

private:
    COSXNativeNSEvent& m_Native;
    // Left, right, other: the button indices.
    bool m_Buttons[3];
};

class COSXMouseWheelEvent : public IMouseWheelEvent
{
public:
    explicit COSXMouseWheelEvent(COSXNativeNSEvent& native) : m_Native(native) {}

    INativeEvent* GetNativeEvent() override { return &m_Native; }
    int GetDelta() override;
    bool IsModifierDown(int index) override;

private:
    COSXNativeNSEvent& m_Native;
};

class COSXKeyEvent : public IKeyEvent
{
public:
    explicit COSXKeyEvent(COSXNativeNSEvent& native) : m_Native(native) {}

    INativeEvent* GetNativeEvent() override { return &m_Native; }
    EKeyCode GetKey() override;
    signed char GetChar() override;
    bool IsModifierDown(int index) override;
    bool IsNative() override { return true; }

private:
    COSXNativeNSEvent& m_Native;
};

class COSXModifierKeyEvent : public IKeyEvent
{
public:
    COSXModifierKeyEvent(COSXNativeNSEvent& native, EKeyCode key) : m_Native(native), m_Key(key) {}

    INativeEvent* GetNativeEvent() override { return &m_Empty; }
    EKeyCode GetKey() override { return m_Key; }
    signed char GetChar() override { return -1; }
    bool IsModifierDown(int index) override;
    bool IsNative() override { return true; }

private:
    COSXNativeNSEvent& m_Native;
    EKeyCode m_Key;
    CDummyEvent m_Empty;
};

class COSXPositionEvent : public IPositionEvent
{
public:
    explicit COSXPositionEvent(const Core::C2DPoint& point) : m_Point(point) {}
    INativeEvent* GetNativeEvent() override { return &m_Empty; }
    Core::C2DPoint GetPosition() override { return m_Point; }

private:
    Core::C2DPoint m_Point;
    CDummyEvent m_Empty;
};

class COSXSizeEvent : public ISizeEvent
{
public:
    explicit COSXSizeEvent(const Core::C2DSize& size) : m_Size(size) {}
    INativeEvent* GetNativeEvent() override { return &m_Empty; }
    Core::C2DSize GetSize() override { return m_Size; }

private:
    Core::C2DSize m_Size;
    CDummyEvent m_Empty;
};

class COSXOpenEvent : public IWindowCreateEvent
{
public:
    explicit COSXOpenEvent(const Core::C2DRectangle& rect) : m_Rect(rect) {}
    INativeEvent* GetNativeEvent() override { return &m_Empty; }
    Core::C2DRectangle GetRect() override { return m_Rect; }

private:
    Core::C2DRectangle m_Rect;
    CDummyEvent m_Empty;
};

class COSXEnableEvent : public IEnableEvent
{
public:
    explicit COSXEnableEvent(COSXNativeBoolEvent& native) : m_Native(native) {}
    INativeEvent* GetNativeEvent() override { return &m_Native; }
    bool IsEnabled() override { return m_Native.GetBool() != MvPlatform::NO; }

private:
    COSXNativeBoolEvent& m_Native;
};

} // namespace Morvane::GUI::Private
