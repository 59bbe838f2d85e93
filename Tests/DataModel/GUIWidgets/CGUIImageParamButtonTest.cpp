// The image buttons, the toggle switch and the action buttons in a light widget tree in the window:
// what they show, read from the window's pixels, and what clicks do to their parameter or action.

#include "Morvane/DataModel/GUIWidgets/CGUIImageParamButton.h"

#include "ModelWidgetTestSupport.h"
#include "Morvane/DataModel/CAction.h"

#include <gtest/gtest.h>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CGUIImageActionButton;
using Morvane::DataModel::GUIWidgets::CGUIImageParamButton;
using Morvane::DataModel::GUIWidgets::CGUIImageParamToggleSwitch;
using Morvane::DataModel::GUIWidgets::CGUIInvisibleActionButton;
using Morvane::DataModel::GUIWidgets::CPushableImageWidgetGraphics;
using Morvane::DataModel::Objects::CAction;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::Strip;
using Morvane::Tests::StripColor;
using Morvane::Tests::Writes;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

constexpr int kDisabled = 0;
constexpr int kNormal = 1;
constexpr int kHover = 3;
constexpr int kPushed = 4;

// The buttons go to (20, 30); their images are 20 x 20 frames.
class ImageButtonTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    template <class Widget>
    Widget& AddAt20x30(Widget* widget)
    {
        return Add(widget, C2DPoint(20, 30));
    }

    // One image per state, as a skin gives them, and the graphic sized to them.
    static void SetImages(CPushableImageWidgetGraphics& graphics)
    {
        for (int slot = 0; slot < 5; ++slot)
        {
            graphics.SetImage(slot, *Strip(slot, 1, C2DSize(20, 20)), nullptr);
        }
        graphics.FitSizeToImages();
    }

    void Click(const Morvane::GUI::ILightWidget& widget, int x = 10, int y = 10)
    {
        World::Advance(1000);
        Input::Click(At(widget, x, y));
    }

    // Outlive the widgets.
    CLoggingParam m_Param{Morvane::DataModel::Objects::Real, 0.0, 1.0, 0.0};
    int m_Runs = 0;
    CFunctionCommand m_Command{[this] { ++m_Runs; }};
    CAction m_Action{&m_Command, false};
};

TEST_F(ImageButtonTest, AParamButtonStepsThroughItsFramesAndLoops)
{
    auto& button = AddAt20x30(new CGUIImageParamButton(&m_Param));
    // As the element does: the frames count first, then a strip per state, then the size.
    button.GetWidgetGraphics().SetFramesCount(3);
    for (int slot = 0; slot < 5; ++slot)
    {
        button.GetWidgetGraphics().SetStateImage(slot, *Strip(slot, 3, C2DSize(20, 20)), nullptr);
    }
    button.GetWidgetGraphics().UpdateSize();
    EXPECT_EQ(C2DSize(20, 20), button.GetSize());
    EXPECT_EQ(StripColor(kNormal, 0), PixelOf(button, 10, 10));

    World::Advance(1000);
    Input::MouseDown(At(button, 10, 10));
    EXPECT_EQ(StripColor(kPushed, 0), PixelOf(button, 10, 10));
    Input::MouseUp(At(button, 10, 10));
    EXPECT_EQ(0.5, m_Param.GetValue());
    EXPECT_EQ(StripColor(kHover, 1), PixelOf(button, 10, 10));
    Click(button);
    EXPECT_EQ(1.0, m_Param.GetValue());
    EXPECT_EQ(StripColor(kHover, 2), PixelOf(button, 10, 10));
    Click(button);
    EXPECT_EQ(0.0, m_Param.GetValue());
    EXPECT_EQ(StripColor(kHover, 0), PixelOf(button, 10, 10));
    EXPECT_TRUE(button.IsLoop());
}

TEST_F(ImageButtonTest, AToggleSwitchSendsTheMaximumWhileHeldAndTheMinimumOnReleaseForAnyRange)
{
    CLoggingParam param(Morvane::DataModel::Objects::Real, -10.0, 10.0, 0.0);
    auto& toggle = AddAt20x30(new CGUIImageParamToggleSwitch(&param));
    SetImages(toggle.GetWidgetGraphics());
    EXPECT_EQ(C2DSize(20, 20), toggle.GetSize());

    Input::MouseDown(At(toggle, 10, 10));
    EXPECT_EQ((Writes{"begin", "=10"}), param.Take());
    EXPECT_EQ(StripColor(kPushed, 0), PixelOf(toggle, 10, 10));
    Input::MouseUp(At(toggle, 10, 10));
    EXPECT_EQ((Writes{"=-10", "end"}), param.Take());
    EXPECT_EQ(StripColor(kHover, 0), PixelOf(toggle, 10, 10));
    // The parameter goes before the switch: the switch must let go of it first.
    toggle.GetControl().Disconnect();
}

TEST_F(ImageButtonTest, AnActionButtonIsEnabledExactlyWhileItsActionIs)
{
    auto& unbound = AddAt20x30(new CGUIImageActionButton());
    EXPECT_FALSE(unbound.IsEnabled());
    unbound.GetControl().Connect(&m_Action);
    EXPECT_TRUE(unbound.IsEnabled());
    SetImages(unbound.GetWidgetGraphics());
    EXPECT_EQ(StripColor(kNormal, 0), PixelOf(unbound, 10, 10));

    m_Action.SetEnabled(false);
    EXPECT_FALSE(unbound.IsEnabled());
    EXPECT_EQ(StripColor(kDisabled, 0), PixelOf(unbound, 10, 10));
    Click(unbound);
    EXPECT_EQ(0, m_Runs);

    m_Action.SetEnabled(true);
    Click(unbound);
    EXPECT_EQ(1, m_Runs);
}

TEST_F(ImageButtonTest, AnInvisibleActionButtonDrawsNothingAndReactsAnywhereInItsArea)
{
    auto& button = AddAt20x30(new CGUIInvisibleActionButton(&m_Action));
    button.SetSize(C2DSize(40, 30));
    for (const C2DPoint& point : {C2DPoint(1, 1), C2DPoint(38, 28), C2DPoint(20, 15)})
    {
        EXPECT_EQ(Morvane::Tests::kWhite, PixelOf(button, point.GetX(), point.GetY()));
        const int runs = m_Runs;
        Click(button, point.GetX(), point.GetY());
        EXPECT_EQ(runs + 1, m_Runs) << point.GetX() << "," << point.GetY();
    }
    EXPECT_EQ(3, m_Runs);
    Click(button, 41, 15);
    EXPECT_EQ(3, m_Runs) << "beside the area is the root's";
}

} // namespace
