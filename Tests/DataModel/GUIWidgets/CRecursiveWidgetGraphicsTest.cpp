// The graphic of a native widget with its subviews: the picture, and what it does with opacity, size
// and hits, all through the widget.

#include "Morvane/DataModel/GUIWidgets/CRecursiveWidgetGraphics.h"

#include "GUI/LightWidgetTestSupport.h"
#include "GUI/WidgetTestSupport.h"
#include "Support/EventLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using DataModel::GUIWidgets::CRecursiveWidgetGraphics;

// Records the opacities its widget's recursive drawer is given, and answers as told.
class CRecordingDrawer : public virtual Graphics::I2DDrawer
{
public:
    void Draw(Graphics::IDrawSurface&) const override {}
    bool HitTest(const C2DPoint&) const override { return false; }
    bool SetOpacity(double opacity) override
    {
        m_Opacities.push_back(opacity);
        return m_Answer;
    }

    std::vector<double> m_Opacities;
    bool m_Answer = true;
};

class CWidgetWithRecordingDrawer : public CTestWidget
{
public:
    Graphics::I2DDrawer* GetRecursiveDrawer() override { return &m_Drawer; }

    CRecordingDrawer m_Drawer;
};

// A white widget of 60 x 40 with a red and a blue subview of 20 x 20 at (0, 0) and (30, 10).
class CRecursiveWidgetGraphicsTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_RedGraphic.SetColor(1, 0, 0);
        m_BlueGraphic.SetColor(0, 0, 1);
        m_WhiteGraphic.SetColor(1, 1, 1);
        m_Widget.m_Graphics = &m_WhiteGraphic;
        m_Red.m_Graphics = &m_RedGraphic;
        m_Blue.m_Graphics = &m_BlueGraphic;
        ASSERT_TRUE(CreateAt(m_Widget, C2DRectangle(5, 5, 60, 40)));
        ASSERT_TRUE(CreateAt(m_Red, C2DRectangle(0, 0, 20, 20), ViewOf(m_Widget)));
        ASSERT_TRUE(CreateAt(m_Blue, C2DRectangle(30, 10, 20, 20), ViewOf(m_Widget)));
    }

    CFilledRectGraphic m_WhiteGraphic{C2DRectangle(0, 0, 60, 40), false};
    CFilledRectGraphic m_RedGraphic{C2DRectangle(0, 0, 20, 20), false};
    CFilledRectGraphic m_BlueGraphic{C2DRectangle(0, 0, 20, 20), false};
    CTestWidget m_Widget;
    CTestWidget m_Red;
    CTestWidget m_Blue;
};

TEST_F(CRecursiveWidgetGraphicsTest, PaintsTheWidgetWithItsSubviewsIntoAnImage)
{
    CRecursiveWidgetGraphics graphic(m_Widget);
    CWhiteCanvas image(C2DSize(60, 40));
    FillPixels(image.Bitmap(), 0xFF000000);
    graphic.Draw(image.Surface());
    EXPECT_EQ(image.At(10, 10), kRed);
    EXPECT_EQ(image.At(40, 20), kBlue);
    EXPECT_EQ(image.At(25, 5), kWhite);
    EXPECT_EQ(image.At(59, 39), kWhite);
    EXPECT_EQ(graphic.HitTest(C2DPoint(25, 5)), m_Widget.HitTest(C2DPoint(25, 5)));
    EXPECT_EQ(graphic.IsTransparent(), m_Widget.IsTransparent());
}

TEST_F(CRecursiveWidgetGraphicsTest, TheSizeIsTheWidgetsOwn)
{
    CRecursiveWidgetGraphics graphic(m_Widget);
    EXPECT_EQ(graphic.GetSize(), C2DSize(60, 40));
    CEventLog events;
    events.Watch(graphic.GetSizeChangedEvent(), "size");
    graphic.SetSize(C2DSize(70, 30));
    EXPECT_EQ(m_Widget.GetSize(), C2DSize(70, 30));
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"size"}));
}

TEST_F(CRecursiveWidgetGraphicsTest, AWidgetWithoutChildrenHandsItsOpacityToTheDrawerAndLeavesItToTheCaller)
{
    CWidgetWithRecordingDrawer lonely;
    lonely.SetOpacity(0.5f);
    ASSERT_TRUE(CreateAt(lonely, C2DRectangle(100, 5, 20, 20)));
    CRecursiveWidgetGraphics alone(lonely);
    EXPECT_FALSE(alone.SetOpacity(0.5));
    EXPECT_EQ(lonely.m_Drawer.m_Opacities, std::vector<double>{0.25});

    CTestWidget child;
    ASSERT_TRUE(CreateAt(child, C2DRectangle(0, 0, 5, 5), ViewOf(lonely)));
    lonely.m_Drawer.m_Opacities.clear();
    EXPECT_TRUE(alone.SetOpacity(0.5)) << "the drawer's answer";
    EXPECT_EQ(lonely.m_Drawer.m_Opacities, std::vector<double>{1.0});
    lonely.m_Drawer.m_Answer = false;
    EXPECT_FALSE(alone.SetOpacity(0.5));
    child.DestroyNative();
    lonely.DestroyNative();
}

} // namespace
} // namespace Morvane::Tests
