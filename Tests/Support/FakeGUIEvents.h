#pragma once

#include "Morvane/GUI/IEvent.h"

#include <array>

namespace Morvane::Tests
{

// A native event that carries nothing; tests compare its address to see which event was passed on.
class CFakeNativeEvent : public Morvane::GUI::INativeEvent
{
public:
    void CallSuper(MvPlatform::Class) override {}
    void SendTo(MvPlatform::id) override {}
    MvPlatform::id GetReceiver() override { return MvPlatform::nil; }
    MvPlatform::SEL GetSelector() override { return nullptr; }
    MvPlatform::NSEvent* GetNSEvent() override { return nullptr; }
    void* GetArgument() override { return nullptr; }
};

// Framework events made by a test: each has its own native event, and the input events take the
// modifiers (EModifier indices), buttons and position the test gives them.
class CFakeEvent : public virtual Morvane::GUI::IEvent
{
public:
    Morvane::GUI::INativeEvent* GetNativeEvent() override { return &m_Native; }

private:
    CFakeNativeEvent m_Native;
};

class CFakeMouseEvent : public CFakeEvent, public Morvane::GUI::IMouseEvent
{
public:
    CFakeMouseEvent() = default;
    explicit CFakeMouseEvent(Morvane::Core::C2DPoint position) : m_Position(position) {}

    CFakeMouseEvent& WithModifier(int index)
    {
        m_Modifiers.at(index) = true;
        return *this;
    }

    Morvane::GUI::INativeEvent* GetNativeEvent() override { return CFakeEvent::GetNativeEvent(); }
    Morvane::Core::C2DPoint GetPosition() override { return m_Position; }
    bool IsModifierDown(int index) override { return index >= 0 && index < 4 && m_Modifiers[index]; }
    bool IsButtonDown(int) override { return false; }
    bool IsAnyButtonDown() override { return false; }

private:
    Morvane::Core::C2DPoint m_Position;
    std::array<bool, 4> m_Modifiers{};
};

class CFakeMouseWheelEvent : public CFakeEvent, public Morvane::GUI::IMouseWheelEvent
{
public:
    Morvane::GUI::INativeEvent* GetNativeEvent() override { return CFakeEvent::GetNativeEvent(); }
    int GetDelta() override { return 1; }
    bool IsModifierDown(int) override { return false; }
};

class CFakeKeyEvent : public CFakeEvent, public Morvane::GUI::IKeyEvent
{
public:
    Morvane::GUI::INativeEvent* GetNativeEvent() override { return CFakeEvent::GetNativeEvent(); }
    Morvane::GUI::EKeyCode GetKey() override { return Morvane::GUI::kKeyCharacter; }
    signed char GetChar() override { return 'a'; }
    bool IsModifierDown(int) override { return false; }
    bool IsNative() override { return false; }
};

} // namespace Morvane::Tests
