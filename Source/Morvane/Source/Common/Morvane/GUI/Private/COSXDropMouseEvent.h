#pragma once

#include "Morvane/GUI/IEvent.h"
#include "Morvane/GUI/Private/COSXNativeEvent.h"
#include "Platform/AppKit/AppKit.h"

namespace Morvane::GUI
{

// The mouse event a drop callback hands to the targets. AppKit expresses held modifiers only by
// reducing the source operation mask, so they are read back from it.
class COSXDropMouseEvent : public IMouseEvent
{
public:
    COSXDropMouseEvent(MvPlatform::NSDraggingInfo* info, MvPlatform::NSView* view, bool leftButton)
        : m_Info(info), m_View(view), m_LeftButton(leftButton)
    {
    }

    INativeEvent* GetNativeEvent() override { return &m_Native; }
    Core::C2DPoint GetPosition() override;
    // 0 Option (mask exactly copy), 2 Command (exactly generic), 3 Control (exactly link).
    bool IsModifierDown(int index) override;
    bool IsButtonDown(int index) override { return index == 0 && m_LeftButton; }
    bool IsAnyButtonDown() override { return m_LeftButton; }

private:
    Private::CDummyEvent m_Native;
    MvPlatform::NSDraggingInfo* m_Info;
    MvPlatform::NSView* m_View;
    bool m_LeftButton;
};

} // namespace Morvane::GUI
