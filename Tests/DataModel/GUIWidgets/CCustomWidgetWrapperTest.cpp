// The light widget over a custom widget: the custom graphics draw on the surface's cairo context in
// the widget's own area, mouse and keyboard input goes to the custom handlers before the light
// widget's own targets, and the notifier redraws and resizes the widget.

#include "Morvane/DataModel/GUIWidgets/CCustomWidgetWrapper.h"

#include "DataModel/GUIWidgets/CustomWidgetTestDoubles.h"
#include "DataModel/GUIWidgets/ModelWidgetTestSupport.h"
#include "GUI/LightWidgetTestSupport.h"
#include "GUI/WidgetTestSupport.h"
#include "Support/FakeGUIEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Morvane::Tests
{
namespace
{

namespace Input = MvPlatform::World::Input;
using Core::C2DPoint;
using Core::C2DSize;
using DataModel::GUIWidgets::CCustomWidgetKeyboardHandler;
using DataModel::GUIWidgets::CCustomWidgetMouseHandler;
using DataModel::GUIWidgets::CCustomWidgetWrapper;

class CCustomWidgetWrapperTest : public LightModelWidgetTest
{
protected:
    // A wrapper of a new test widget with the parts asked for, 30 x 20 at the position, owned by the
    // root; the widget is at hand in m_Custom.
    CCustomWidgetWrapper& AddWrapper(const CTestCustomWidget::SParts& parts, const C2DPoint& position)
    {
        m_Custom = new CTestCustomWidget(m_Calls, parts);
        auto& wrapper = Add(new CCustomWidgetWrapper(m_Custom), position);
        wrapper.SetSize(C2DSize(30, 20));
        return wrapper;
    }

    CustomLog Take()
    {
        CustomLog taken;
        taken.swap(m_Calls);
        return taken;
    }

    CustomLog m_Calls;
    CTestCustomWidget* m_Custom = nullptr;
};

TEST_F(CCustomWidgetWrapperTest, WithoutGraphicsItDrawsNothingIsTransparentAndIsNotHit)
{
    CCustomWidgetWrapper& wrapper = AddWrapper({false, true, false}, C2DPoint(50, 40));
    EXPECT_EQ(PixelOf(wrapper, 5, 5), kWhite);
    EXPECT_TRUE(wrapper.GetGraphics()->IsTransparent());
    EXPECT_FALSE(wrapper.GetGraphics()->HitTest(C2DPoint(5, 5)));
    Take();
    // The click goes to the root beneath, not to the custom mouse handler.
    Input::Click(At(wrapper, 5, 5));
    EXPECT_TRUE(Take().empty());

    // A wrapper without custom widget is as inert.
    auto& empty = Add(new CCustomWidgetWrapper(nullptr), C2DPoint(100, 40));
    empty.UpdateSize();
    empty.Disconnect();
    EXPECT_TRUE(empty.GetGraphics()->IsTransparent());
}

// The context is moved to the widget's corner and clipped to its area; what the custom code leaves
// on the context does not reach the next widget.
TEST_F(CCustomWidgetWrapperTest, TheGraphicsDrawOnTheSurfacesContextInTheWidgetsOwnArea)
{
    CCustomWidgetWrapper& red = AddWrapper({}, C2DPoint(50, 40));
    CTestCustomGraphics& redGraphics = *m_Custom->m_Graphics;
    redGraphics.m_LeavesStateChanged = true;
    CCustomWidgetWrapper& blue = AddWrapper({}, C2DPoint(50, 100));
    m_Custom->m_Graphics->SetColor(0, 0, 1);
    m_Custom->m_Graphics->m_FillWidth = 10;
    m_Custom->m_Graphics->m_FillHeight = 10;

    EXPECT_EQ(PixelOf(red, 0, 0), kRed);
    EXPECT_EQ(PixelOf(red, 29, 19), kRed);
    EXPECT_EQ(PixelOf(red, 30, 5), kWhite) << "clipped to the widget";
    EXPECT_EQ(PixelOf(red, 5, 20), kWhite);
    EXPECT_EQ(PixelOf(red, -1, 5), kWhite);
    EXPECT_EQ(PixelOf(blue, 0, 0), kBlue) << "the translation the red one left is gone";
    EXPECT_EQ(PixelOf(blue, 9, 9), kBlue);
    EXPECT_EQ(PixelOf(blue, 10, 5), kWhite);
    EXPECT_GT(redGraphics.m_Draws, 0);

    EXPECT_FALSE(red.GetGraphics()->IsTransparent());
    redGraphics.m_Transparent = true;
    EXPECT_TRUE(red.GetGraphics()->IsTransparent());
    redGraphics.m_HitEdge = 10;
    EXPECT_TRUE(red.GetGraphics()->HitTest(C2DPoint(9, 5)));
    EXPECT_FALSE(red.GetGraphics()->HitTest(C2DPoint(10, 5)));
}

TEST_F(CCustomWidgetWrapperTest, AClickReachesTheCustomHandlerOnlyWhereTheGraphicsAreHit)
{
    CCustomWidgetWrapper& wrapper = AddWrapper({true, true, true}, C2DPoint(50, 40));
    m_Custom->m_Graphics->m_HitEdge = 10;
    Take();
    Input::Click(At(wrapper, 15, 5));
    for (const std::string& call : Take())
    {
        EXPECT_EQ(call.find("custom down"), std::string::npos) << call;
    }
    Input::Click(At(wrapper, 5, 5));
    const CustomLog calls = Take();
    for (const char* expected : {"custom down", "custom up", "custom click", "custom focus"})
    {
        EXPECT_NE(std::find(calls.begin(), calls.end(), expected), calls.end()) << expected;
    }
    Input::KeyDown('a');
    Input::KeyUp('a');
    const CustomLog keys = Take();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "custom key down " + std::to_string(GUI::kKeyCharacter)), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "custom key up " + std::to_string(GUI::kKeyCharacter)), keys.end());
}

// Every notification is offered to the custom handler first; what it refuses, or all of them when
// there is none, goes on to the light widget's own target.
TEST_F(CCustomWidgetWrapperTest, TheMouseAdapterForwardsWhatTheCustomHandlerRefuses)
{
    CTestCustomWidget custom(m_Calls, {false, true, false});
    DataModel::GUIWidgets::ICustomWidget* pointer = &custom;
    CLoggingMouseTarget forward;
    forward.m_HandlesDrags = true;
    CCustomWidgetMouseHandler adapter(pointer,
                                      &forward);
    auto all = [&]()
    {
        CFakeMouseEvent event;
        CFakeMouseWheelEvent wheel;
        adapter.OnLeftButtonDown(event);
        adapter.OnLeftButtonUp(event);
        adapter.OnLeftClick(event);
        adapter.OnLeftDoubleClick(event);
        adapter.OnRightButtonDown(event);
        adapter.OnRightButtonUp(event);
        adapter.OnRightClick(event);
        adapter.OnRightDoubleClick(event);
        adapter.OnMouseEnter(event);
        adapter.OnMouseMove(event);
        adapter.OnMouseOver(event);
        adapter.OnMouseLeave(event);
        const bool dragged = adapter.OnMouseDrag(event);
        adapter.OnMouseWheel(wheel);
        return dragged;
    };

    EXPECT_TRUE(all());
    EXPECT_EQ(Take(), (CustomLog{"custom down", "custom up", "custom click", "custom double", "custom right down",
                                 "custom right up", "custom right click", "custom right double", "custom enter",
                                 "custom move", "custom over", "custom leave", "custom drag", "custom wheel"}));
    EXPECT_TRUE(forward.m_Log.empty());

    custom.m_Mouse->m_Handles = false;
    EXPECT_TRUE(all()) << "the forwarding target's answer";
    EXPECT_EQ(Take().size(), 14u);
    EXPECT_EQ(forward.m_Log, (Log{"left down -1", "left up -1", "left click -1", "left double -1", "right down -1",
                                  "right up -1", "right click -1", "right double -1", "enter", "move", "over", "leave",
                                  "drag", "wheel"}));

    forward.m_Log.clear();
    custom.m_Mouse.reset();
    forward.m_HandlesDrags = false;
    EXPECT_FALSE(all());
    EXPECT_EQ(forward.m_Log.size(), 14u);
}

TEST_F(CCustomWidgetWrapperTest, KeysGoToTheCustomHandlerFirstAndFocusChangesAlwaysGoOn)
{
    CTestCustomWidget custom(m_Calls, {false, false, true});
    DataModel::GUIWidgets::ICustomWidget* pointer = &custom;
    CLoggingKeyboardTarget forward;
    forward.m_Accepts = false;
    CCustomWidgetKeyboardHandler adapter(pointer,
                                         &forward);
    CFakeKeyEvent key;
    CFakeEvent event;
    const std::string code = std::to_string(GUI::kKeyCharacter);

    adapter.OnKeyDown(key);
    adapter.OnKeyUp(key);
    EXPECT_TRUE(adapter.AcceptsKeyEvent(key));
    adapter.OnFocus(event);
    adapter.OnLoseFocus(event);
    EXPECT_EQ(Take(), (CustomLog{"custom key down " + code, "custom key up " + code, "custom accepts", "custom focus",
                                 "custom lose focus"}));
    EXPECT_EQ(forward.m_Log, (Log{"focus", "lose focus"}));

    forward.m_Log.clear();
    custom.m_Keys->m_Handles = false;
    custom.m_Keys->m_Accepts = false;
    adapter.OnKeyDown(key);
    adapter.OnKeyUp(key);
    EXPECT_FALSE(adapter.AcceptsKeyEvent(key));
    EXPECT_EQ(forward.m_Log, (Log{"down " + code, "up " + code}));

    // Without custom handler the forwarding target answers.
    custom.m_Keys.reset();
    forward.m_Accepts = true;
    EXPECT_TRUE(adapter.AcceptsKeyEvent(key));
}

TEST_F(CCustomWidgetWrapperTest, InvalidateRedrawsThatRectangleOnly)
{
    CCustomWidgetWrapper& wrapper = AddWrapper({}, C2DPoint(50, 40));
    ASSERT_EQ(PixelOf(wrapper, 15, 15), kRed);
    m_Custom->m_Graphics->SetColor(0, 0, 1);
    DataModel::GUIWidgets::IAppGuiNotifier& notifier = wrapper;
    notifier.Invalidate(10, 10, 10, 5);
    EXPECT_EQ(PixelOf(wrapper, 15, 12), kBlue);
    EXPECT_EQ(PixelOf(wrapper, 5, 5), kRed) << "outside the rectangle nothing was redrawn";
    EXPECT_EQ(PixelOf(wrapper, 15, 16), kRed);
}

TEST_F(CCustomWidgetWrapperTest, UpdateSizeAppliesThePreferredSizeAndKeepsADimensionWithoutPreference)
{
    CCustomWidgetWrapper& wrapper = AddWrapper({}, C2DPoint(50, 40));
    Take();
    m_Custom->m_Graphics->m_PreferredWidth = -1;
    m_Custom->m_Graphics->m_PreferredHeight = 25;
    wrapper.UpdateSize();
    EXPECT_EQ(wrapper.GetSize(), C2DSize(30, 25));
    EXPECT_EQ(Take(), (CustomLog{"width 30", "height 25"}));

    // A negative size reaches the custom graphics, and the widget, as 0.
    wrapper.GetGraphics()->SetSize(C2DSize(-4, 8));
    EXPECT_EQ(Take(), (CustomLog{"width 0", "height 8"}));
    EXPECT_EQ(wrapper.GetGraphics()->GetSize(), C2DSize(0, 8));
}

// Disconnecting reaches the custom widget, and the wrapper deletes it.
TEST_F(CCustomWidgetWrapperTest, DisconnectReachesTheWidgetAndTheWrapperDeletesIt)
{
    auto* custom = new CTestCustomWidget(m_Calls, {});
    auto wrapper = std::make_unique<CCustomWidgetWrapper>(custom);
    wrapper->Disconnect();
    wrapper.reset();
    EXPECT_EQ(Take(), (CustomLog{"disconnect", "widget deleted"}));
}

} // namespace
} // namespace Morvane::Tests
