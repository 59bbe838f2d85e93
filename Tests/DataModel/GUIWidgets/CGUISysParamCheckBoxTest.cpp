/*
 * Drives a native check box bound to a parameter and compares the box's look with the parameter's
 * value and log. The box shows the parameter reduced to two states, split at the middle of the
 * range, and a click writes one of the two ends back inside a gesture. The look can differ from
 * the parameter for a while when the control refuses the write, until a redraw reads the value
 * again.
 */
#include "Morvane/DataModel/GUIWidgets/CGUISysParamCheckBox.h"

#include "ModelWidgetTestSupport.h"
#include "Platform/AppKit/AppKit.h"

#include <gtest/gtest.h>

using Morvane::DataModel::GUIWidgets::CGUISysParamCheckBox;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::Writes;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

class CGUISysParamCheckBoxTest : public Morvane::Tests::ModelWidgetTest
{
protected:
    NSButton* Native(CGUISysParamCheckBox& box) { return static_cast<NSButton*>(box.GetNativeHandle()); }

    void Click(CGUISysParamCheckBox& box)
    {
        // Apart from any earlier press, so that it is not a double click.
        World::Advance(1000);
        Input::Click(Native(box));
    }

    CLoggingParam m_Param{Real, 0.0, 1.0, 0.7};
};

TEST_F(CGUISysParamCheckBoxTest, IsCheckedOnlyAboveTheMiddle)
{
    CGUISysParamCheckBox box(&m_Param);
    ASSERT_TRUE(box.Create(&m_Host));
    const struct
    {
        // The middle itself counts as unchecked. The expected states alternate, so each case after
        // the first needs the box to change and cannot pass on a look left over from the case
        // before.
        double m_Value;
        bool m_Checked;
    } cases[] = {{0.5001, true}, {0.5, false}, {1.0, true}, {0.0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Value);
        m_Param.SetValue(c.m_Value);
        EXPECT_EQ(c.m_Checked, box.IsChecked());
        EXPECT_EQ(c.m_Checked ? NSOnState : NSOffState, Native(box)->state());
    }
}

TEST_F(CGUISysParamCheckBoxTest, AClickWritesTheCurrentPositionThenTheNewEndInOneGesture)
{
    CGUISysParamCheckBox box(&m_Param);
    ASSERT_TRUE(box.Create(&m_Host));
    ASSERT_TRUE(box.IsChecked());

    Click(box);
    // The range runs from 0 to 1, so positions and values are the same numbers here. The position
    // before the click, 0.7, is written first, then the lower end.
    EXPECT_EQ((Writes{"begin", "=0.7", "=0", "end"}), m_Param.Take());
    EXPECT_FALSE(box.IsChecked());

    Click(box);
    // The box does not remember the 0.7: checking it again goes to the upper end.
    EXPECT_EQ((Writes{"begin", "=0", "=1", "end"}), m_Param.Take());
    EXPECT_TRUE(box.IsChecked());
}

TEST_F(CGUISysParamCheckBoxTest, ADisabledControlWritesNothingAndTheBoxKeepsItsLookUntilTheNextRedraw)
{
    CGUISysParamCheckBox box(&m_Param);
    ASSERT_TRUE(box.Create(&m_Host));
    box.GetControl().SetEnabled(false);

    Click(box);
    // The gesture still opens and closes; no value reaches the parameter.
    EXPECT_EQ((Writes{"begin", "end"}), m_Param.Take());
    EXPECT_EQ(0.7, m_Param.GetValue());
    // The native button flips itself on a click. Since 0.7 was never replaced, only the redraw
    // brings the check mark back.
    EXPECT_FALSE(box.IsChecked());
    box.Redraw();
    EXPECT_TRUE(box.IsChecked());
}

TEST_F(CGUISysParamCheckBoxTest, AnUnboundBoxFollowsTheParameterItIsBoundToLater)
{
    CGUISysParamCheckBox box;
    ASSERT_TRUE(box.Create(&m_Host));
    EXPECT_FALSE(box.IsChecked());
    Click(box);
    EXPECT_EQ(Writes{}, m_Param.Take());

    box.GetControl().Connect(&m_Param);
    EXPECT_TRUE(box.IsChecked());
    Click(box);
    EXPECT_EQ((Writes{"begin", "=0.7", "=0", "end"}), m_Param.Take());
}

} // namespace
