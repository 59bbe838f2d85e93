#include "Morvane/GUI/CMouseTarget.h"
#include "Morvane/GUI/CNativeTargets.h"
#include "Support/FakeGUIEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Morvane::GUI;
using Morvane::Tests::CFakeEvent;
using Morvane::Tests::CFakeKeyEvent;
using Morvane::Tests::CFakeMouseEvent;
using Morvane::Tests::CFakeMouseWheelEvent;

namespace
{

// One event of each kind; a call is recorded with the event it got.
struct SEvents
{
    CFakeMouseEvent m_Mouse;
    CFakeMouseWheelEvent m_Wheel;
    CFakeKeyEvent m_Key;
    CFakeEvent m_Plain;
};

struct SCall
{
    std::string m_Operation;
    IEvent* m_Event;
    bool operator==(const SCall&) const = default;
};

class CRecordingMouseTarget : public IMouseTarget
{
public:
    void OnLeftButtonDown(IMouseEvent& event) override { Record("LeftButtonDown", event); }
    void OnLeftButtonUp(IMouseEvent& event) override { Record("LeftButtonUp", event); }
    void OnLeftClick(IMouseEvent& event) override { Record("LeftClick", event); }
    void OnLeftDoubleClick(IMouseEvent& event) override { Record("LeftDoubleClick", event); }
    void OnRightButtonDown(IMouseEvent& event) override { Record("RightButtonDown", event); }
    void OnRightButtonUp(IMouseEvent& event) override { Record("RightButtonUp", event); }
    void OnRightClick(IMouseEvent& event) override { Record("RightClick", event); }
    void OnRightDoubleClick(IMouseEvent& event) override { Record("RightDoubleClick", event); }
    void OnMouseEnter(IMouseEvent& event) override { Record("MouseEnter", event); }
    void OnMouseMove(IMouseEvent& event) override { Record("MouseMove", event); }
    void OnMouseOver(IMouseEvent& event) override { Record("MouseOver", event); }
    void OnMouseLeave(IEvent& event) override { Record("MouseLeave", event); }
    bool OnMouseDrag(IMouseEvent& event) override
    {
        Record("MouseDrag", event);
        return true;
    }
    void OnMouseWheel(IMouseWheelEvent& event) override { Record("MouseWheel", event); }

    std::vector<SCall> m_Calls;

private:
    void Record(const char* operation, IEvent& event) { m_Calls.push_back({operation, &event}); }
};

class CRecordingWindowProc : public IWindowProc
{
public:
    void CallDefaultHandler(INativeEvent* event) override { m_Passed.push_back(event); }
    std::vector<INativeEvent*> m_Passed;
};

struct SMouseOperation
{
    const char* m_Name;
    // Calls the operation with the matching event and answers the event it used.
    std::function<IEvent&(IMouseTarget&, SEvents&)> m_Call;
    bool m_NativePassesOn;
};

const std::vector<SMouseOperation>& MouseOperations()
{
    static const std::vector<SMouseOperation> operations = {
        {"LeftButtonDown", [](IMouseTarget& t, SEvents& e) -> IEvent& { t.OnLeftButtonDown(e.m_Mouse); return e.m_Mouse; }, true},
        {"LeftButtonUp", [](IMouseTarget& t, SEvents& e) -> IEvent& { t.OnLeftButtonUp(e.m_Mouse); return e.m_Mouse; }, true},
        {"LeftClick", [](IMouseTarget& t, SEvents& e) -> IEvent& { t.OnLeftClick(e.m_Mouse); return e.m_Mouse; }, true},
        {"LeftDoubleClick", [](IMouseTarget& t, SEvents& e) -> IEvent& { t.OnLeftDoubleClick(e.m_Mouse); return e.m_Mouse; }, true},
        {"RightButtonDown", [](IMouseTarget& t, SEvents& e) -> IEvent& { t.OnRightButtonDown(e.m_Mouse); return e.m_Mouse; }, true},
        {"RightButtonUp", [](IMouseTarget& t, SEvents& e) -> IEvent& { t.OnRightButtonUp(e.m_Mouse); return e.m_Mouse; }, true},
        {"RightClick", [](IMouseTarget& t, SEvents& e) -> IEvent& { t.OnRightClick(e.m_Mouse); return e.m_Mouse; }, false},
        {"RightDoubleClick", [](IMouseTarget& t, SEvents& e) -> IEvent& { t.OnRightDoubleClick(e.m_Mouse); return e.m_Mouse; }, true},
        {"MouseEnter", [](IMouseTarget& t, SEvents& e) -> IEvent& { t.OnMouseEnter(e.m_Mouse); return e.m_Mouse; }, false},
        {"MouseMove", [](IMouseTarget& t, SEvents& e) -> IEvent& { t.OnMouseMove(e.m_Mouse); return e.m_Mouse; }, false},
        {"MouseOver", [](IMouseTarget& t, SEvents& e) -> IEvent& { t.OnMouseOver(e.m_Mouse); return e.m_Mouse; }, true},
        {"MouseLeave", [](IMouseTarget& t, SEvents& e) -> IEvent& { t.OnMouseLeave(e.m_Plain); return e.m_Plain; }, false},
        {"MouseDrag", [](IMouseTarget& t, SEvents& e) -> IEvent& { t.OnMouseDrag(e.m_Mouse); return e.m_Mouse; }, true},
        {"MouseWheel", [](IMouseTarget& t, SEvents& e) -> IEvent& { t.OnMouseWheel(e.m_Wheel); return e.m_Wheel; }, true},
    };
    return operations;
}

TEST(CMouseTargetTest, ForwardsEveryOperationToTheDelegateWithTheSameEvent)
{
    CRecordingMouseTarget delegate;
    CMouseTarget target(&delegate);
    SEvents events;
    std::vector<SCall> expected;
    for (const SMouseOperation& operation : MouseOperations())
    {
        IEvent& used = operation.m_Call(target, events);
        expected.push_back({operation.m_Name, &used});
    }
    EXPECT_EQ(delegate.m_Calls, expected);
    EXPECT_TRUE(target.OnMouseDrag(events.m_Mouse));
}

TEST(CMouseTargetTest, WithoutADelegateIgnoresEverythingAndLeavesDragsUnhandled)
{
    CMouseTarget target;
    SEvents events;
    for (const SMouseOperation& operation : MouseOperations())
    {
        operation.m_Call(target, events);
    }
    EXPECT_FALSE(target.OnMouseDrag(events.m_Mouse));
}

TEST(CNativeMouseTargetTest, PassesCocoaHandledOperationsOnAndDropsTheOthers)
{
    for (const SMouseOperation& operation : MouseOperations())
    {
        SCOPED_TRACE(operation.m_Name);
        CRecordingWindowProc owner;
        CNativeMouseTarget target(owner);
        SEvents events;
        IEvent& used = operation.m_Call(target, events);
        const std::vector<INativeEvent*> expected =
            operation.m_NativePassesOn ? std::vector<INativeEvent*>{used.GetNativeEvent()} : std::vector<INativeEvent*>{};
        EXPECT_EQ(owner.m_Passed, expected);
    }
    CRecordingWindowProc owner;
    CNativeMouseTarget target(owner);
    CFakeMouseEvent drag;
    EXPECT_FALSE(target.OnMouseDrag(drag));
}

TEST(CNativeKeyboardTargetTest, PassesKeysAndFocusOnAndAcceptsNoKey)
{
    CRecordingWindowProc owner;
    CNativeKeyboardTarget target(owner);
    CFakeKeyEvent down, up, other;
    CFakeEvent focus, loseFocus;
    target.OnKeyDown(down);
    target.OnKeyUp(up);
    target.OnKeyOther(other);
    target.OnFocus(focus);
    target.OnLoseFocus(loseFocus);
    EXPECT_FALSE(target.AcceptsKeyEvent(down));
    const std::vector<INativeEvent*> expected = {down.GetNativeEvent(), up.GetNativeEvent(), other.GetNativeEvent(),
                                                 focus.GetNativeEvent(), loseFocus.GetNativeEvent()};
    EXPECT_EQ(owner.m_Passed, expected);
}

TEST(CNativeWidgetEventsHandlerTest, AllowsCreationIgnoresNotificationsAndPassesNativeEventsOn)
{
    class CCreateEvent : public CFakeEvent, public IWindowCreateEvent
    {
    public:
        INativeEvent* GetNativeEvent() override { return CFakeEvent::GetNativeEvent(); }
        Morvane::Core::C2DRectangle GetRect() override { return {}; }
    };
    CRecordingWindowProc owner;
    CNativeWidgetEventsHandler handler(owner);
    CCreateEvent create;
    CFakeEvent plain;
    EXPECT_TRUE(handler.OnCreate(create));
    handler.OnDestroy(plain);
    handler.OnWindowChanged(plain);
    handler.OnOtherEvent(plain);
    EXPECT_TRUE(owner.m_Passed.empty());
    handler.OnNativeEvent(plain);
    EXPECT_EQ(owner.m_Passed, std::vector<INativeEvent*>{plain.GetNativeEvent()});
}

} // namespace
