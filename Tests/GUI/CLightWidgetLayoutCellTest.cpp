// The layout cell that places a light widget: its size from the widget's graphic and the scaling,
// display and wanted visibility, the explicit size, its own resizes and the offset.

#include "Morvane/GUI/CLightWidgetLayoutCell.h"

#include "LightWidgetTestSupport.h"

#include <gtest/gtest.h>

namespace Morvane::Tests
{
namespace
{

using Core::C2DDoublePoint;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Core::C2DVector;

// Counts arrangements, to show which size changes start a layout pass.
class CCountingLightCell : public GUI::CLightWidgetLayoutCell
{
public:
    using CLightWidgetLayoutCell::CLightWidgetLayoutCell;
    void Arrange(const C2DDoublePoint& origin, const C2DPoint& position) override
    {
        ++m_Arrangements;
        CLightWidgetLayoutCell::Arrange(origin, position);
    }
    int m_Arrangements = 0;
};

class CLightWidgetLayoutCellTest : public ::testing::Test
{
protected:
    LightLog m_Log;
    CTestLightWidget m_Widget{m_Log, "w", C2DRectangle(0, 0, 100, 40)};
};

TEST_F(CLightWidgetLayoutCellTest, TheCellIsTheGraphicOverTheScalingAndArrangingSizesTheGraphicBack)
{
    GUI::CLightWidgetLayoutCell cell(&m_Widget, 0, 0, 0, Layout::kHorizontal);
    cell.SetScaling(2.0);
    cell.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(cell.GetSize(), C2DSize(50, 20));
    EXPECT_EQ(m_Widget.m_Graphic.GetSize(), C2DSize(100, 40));

    cell.SetScaling(1.0);
    cell.SetFixedSize(C2DSize(30, 10));
    cell.Layout(C2DDoublePoint(10.4, 20.6));
    EXPECT_EQ(m_Widget.GetPosition(), C2DPoint(10, 21));
    EXPECT_EQ(m_Widget.m_Graphic.GetSize(), C2DSize(30, 10));
}

TEST_F(CLightWidgetLayoutCellTest, AnExplicitSizeStopsTheWidgetFromSizingTheCell)
{
    GUI::CLightWidgetLayoutCell cell(&m_Widget, 0, 0, 0, Layout::kHorizontal);
    cell.SetAutoLayout(true, true);
    m_Widget.m_Graphic.SetSize(C2DSize(120, 50));
    EXPECT_EQ(cell.GetSize(), C2DSize(120, 50));

    cell.SetExplicitSize(C2DSize(60, 30));
    m_Widget.m_Graphic.SetSize(C2DSize(200, 80));
    EXPECT_EQ(cell.GetSize(), C2DSize(60, 30));
    EXPECT_EQ(cell.GetExplicitSize(), C2DSize(60, 30));
}

TEST_F(CLightWidgetLayoutCellTest, DisplayOffHidesTheWidgetAndTheNextArrangementShowsItAgain)
{
    GUI::CLightWidgetLayoutCell cell(&m_Widget, 0, 0, 0, Layout::kHorizontal);
    EXPECT_TRUE(cell.IsWidgetShown());
    cell.SetDisplay(false);
    cell.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_FALSE(m_Widget.IsVisible());
    cell.SetWidgetShown(true);
    EXPECT_FALSE(m_Widget.IsVisible()) << "wanted, but the cell is not displayed";

    cell.SetDisplay(true);
    cell.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_TRUE(m_Widget.IsVisible());
    cell.SetWidgetShown(false);
    EXPECT_FALSE(m_Widget.IsVisible());
}

TEST_F(CLightWidgetLayoutCellTest, TheCellsOwnResizeStartsNoFurtherPass)
{
    CCountingLightCell cell(&m_Widget, 0, 0, 0, Layout::kHorizontal);
    // A fixed size makes the arrangement resize the graphic, whose size event comes back here.
    cell.SetFixedSize(C2DSize(80, 30));
    cell.SetAutoLayout(true, true);
    EXPECT_EQ(m_Widget.m_Graphic.GetSize(), C2DSize(80, 30));
    EXPECT_EQ(cell.GetExplicitSize(), C2DSize(80, 30));
    EXPECT_EQ(cell.m_Arrangements, 1);
}

TEST_F(CLightWidgetLayoutCellTest, AnOffsetMovesTheWidgetButNotTheChildCellsInsideIt)
{
    auto* child = new CTestLightWidget(m_Log, "child", C2DRectangle(0, 0, 20, 10));
    m_Widget.AddChild(child, true, nullptr);
    GUI::CLightWidgetLayoutCell cell(&m_Widget, 4, 3, 0, Layout::kHorizontal);
    GUI::CLightWidgetLayoutCell childCell(child, 0, 0, 0, Layout::kHorizontal);
    cell.AddCell(&childCell, Layout::CLayoutOptions(), Layout::kBorrowed);
    cell.SetAutoSize(true, true);
    cell.Layout(C2DDoublePoint(0.0, 0.0));
    const C2DPoint widgetAt = m_Widget.GetPosition();
    const C2DPoint childAt = child->GetPosition();

    cell.SetOffset(C2DVector(5, 0));
    cell.Invalidate();
    cell.Layout(C2DDoublePoint(0.0, 0.0));
    EXPECT_EQ(m_Widget.GetPosition(), C2DPoint(widgetAt.GetX() + 5, widgetAt.GetY()));
    EXPECT_EQ(child->GetPosition(), childAt);
    cell.RemoveCell(&childCell, false);
}

} // namespace
} // namespace Morvane::Tests
