// The parameter and the string tooltips, shown by resting the pointer as a user does.

#include "Morvane/DataModel/GUIWidgets/CGUISysParamTooltip.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysStringTooltip.h"

#include "ModelWidgetTestSupport.h"
#include "Platform/AppKit/AppKit.h"

#include <gtest/gtest.h>

#include <string>

using Morvane::Core::C2DRectangle;
using Morvane::DataModel::GUIWidgets::CGUISysParamTooltip;
using Morvane::DataModel::GUIWidgets::CGUISysStringTooltip;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::CLoggingString;
using Morvane::Tests::CTestWidget;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

// Each test rests the pointer on m_Target, lets simulated time pass and asks the world which
// tooltip is on screen. The target is created in the host's view and belongs to the fixture, so it
// outlives the tooltips, which are locals of the tests.
class CGUISysTooltipTest : public Morvane::Tests::ModelWidgetTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the target is created inside the host's view.
        ModelWidgetTest::SetUp();
        ASSERT_TRUE(CreateAt(m_Target, C2DRectangle(20, 20, 100, 50), ViewOf(m_Host)));
    }

    // Moves the pointer out of the window and onto the target; the tooltip shows after a rest.
    void Enter()
    {
        // Leaving first makes the second move a real entry, also when the pointer already rests on
        // the target from an earlier call.
        Input::MouseMove(NSPoint{1, 1});
        Input::MouseMove(Input::At(ViewOf(m_Target), 30, 20));
    }

    static std::string Shown()
    {
        const auto shown = World::CurrentTooltip();
        // The marker keeps "no tooltip on screen" apart from a tooltip whose text is empty.
        return shown ? shown->text : "<none>";
    }

    CTestWidget m_Target;
    CLoggingParam m_Param{Real, 20.0, 1000.0, 100.0, "Frequency", "Hz"};
};

TEST_F(CGUISysTooltipTest, TheParameterTooltipShowsTheValueTextOfTheMomentItAppears)
{
    CGUISysParamTooltip tooltip(&m_Param, true);
    ASSERT_TRUE(tooltip.Create(static_cast<Morvane::GUI::IWidget*>(&m_Target)));
    Enter();
    World::Advance(500);
    // The value changes halfway through the rest, after the pointer has entered. A text fetched on
    // entry would read "100.00 Hz"; the expected "250.00 Hz" is fetched when the tooltip appears.
    m_Param.SetValue(250.0);
    World::Advance(500);
    EXPECT_EQ("250.00 Hz", Shown());
    tooltip.Detach();
}

TEST_F(CGUISysTooltipTest, TheStringTooltipShowsTheStringOfTheMomentItAppears)
{
    CLoggingString string("first");
    CGUISysStringTooltip tooltip(&string);
    ASSERT_TRUE(tooltip.Create(static_cast<Morvane::GUI::IWidget*>(&m_Target)));
    Enter();
    World::Advance(500);
    // Changed during the rest as well, so "first" would betray a text stored too early.
    string.SetValue("second");
    World::Advance(500);
    EXPECT_EQ("second", Shown());
    tooltip.Detach();
}

// An empty text, which the system does not show, until they are bound.
TEST_F(CGUISysTooltipTest, UnboundTooltipsShowNothing)
{
    {
        // Lives in its own block, so that it is gone before the second tooltip is created on the
        // same target.
        CGUISysParamTooltip tooltip;
        ASSERT_TRUE(tooltip.Create(static_cast<Morvane::GUI::IWidget*>(&m_Target)));
        Enter();
        World::Advance(1000);
        EXPECT_EQ("<none>", Shown());
        tooltip.GetTextViewer().Connect(&m_Param);
        // Binding does not bring up a tooltip by itself; the pointer has to enter again and rest
        // anew.
        Enter();
        World::Advance(1000);
        EXPECT_EQ("100.00 Hz", Shown());
    }
    {
        CLoggingString string("bound");
        CGUISysStringTooltip tooltip;
        ASSERT_TRUE(tooltip.Create(static_cast<Morvane::GUI::IWidget*>(&m_Target)));
        Enter();
        World::Advance(1000);
        EXPECT_EQ("<none>", Shown());
        tooltip.GetStringViewer().Connect(&string);
        Enter();
        World::Advance(1000);
        EXPECT_EQ("bound", Shown());
    }
}

} // namespace
