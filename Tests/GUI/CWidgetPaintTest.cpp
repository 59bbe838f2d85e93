/*
 * Paints widgets into a test window and reads single pixels back to check where their graphics
 * land. The fixture links one graphic to one widget but leaves creating the widget to the tests,
 * so that drawing mode, screen scale or view class can be chosen first. The same corner check then
 * serves unflipped, flipped, direct and buffered drawing. Other cases cover partial repainting, a
 * widget without a graphic and a window saved as a picture.
 */
#include "Morvane/GUI/CWidget.h"

#include "Morvane/Graphics/Bitmap.h"
#include "Support/BitmapPixels.h"
#include "Support/TestPaths.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace MvPlatform;
using namespace Morvane::GUI;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::Tests::CFilledRectGraphic;
using Morvane::Tests::CTestWidget;

namespace
{

using Morvane::Tests::kRed;
using Morvane::Tests::kGreen;
using Morvane::Tests::kBlue;

// Shows the size of the back buffer it paints through.
class CBufferedWidget : public CTestWidget
{
public:
    C2DSize BackBufferSize()
    {
        Morvane::Graphics::CDIBBitmap* buffer = GetBackBuffer();
        // An empty size stands for having no back buffer, so a missing buffer fails the size
        // comparison instead of crashing the test.
        return buffer != nullptr ? buffer->GetSize() : C2DSize();
    }
};

// A view class that is flipped.
using Morvane::Tests::FlippedViewClass;

// A widget of 60 x 50 at (30, 40) whose graphic fills 20 x 10 red at its top-left.
class CWidgetPaintTest : public Morvane::Tests::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_Widget.m_Graphics = &m_Graphic;
    }

    void TearDown() override
    {
        // The back buffer's context counts as the test's until the widget lets it go.
        m_Widget.SetDrawingMode(CWidget::kDrawDirect);
        WidgetTest::TearDown();
    }

    std::uint32_t Pixel(int x, int y)
    {
        // Displays before each read, so tests can change a widget and ask for a pixel without
        // displaying the window themselves.
        World::Display();
        return World::PixelAt(m_Window, x, y);
    }

    // The top-left pixels of the graphic's rectangle and those just beside it.
    void ExpectTopLeftFilled(int left, int top, int scale = 1)
    {
        // For a widget at (30, 40) and scale 1, red is expected at (30, 40) and (49, 49), and not
        // at (50, 40), (30, 50) or (29, 40). At scale 2 the last red pixel is (99, 99).
        EXPECT_EQ(Pixel(left * scale, top * scale), kRed);
        EXPECT_EQ(Pixel((left + 20) * scale - 1, (top + 10) * scale - 1), kRed);
        EXPECT_NE(Pixel((left + 20) * scale, top * scale), kRed);
        EXPECT_NE(Pixel(left * scale, (top + 10) * scale), kRed);
        EXPECT_NE(Pixel(left * scale - 1, top * scale), kRed);
    }

    CFilledRectGraphic m_Graphic{C2DRectangle(0, 0, 20, 10), false};
    CBufferedWidget m_Widget;
};

TEST_F(CWidgetPaintTest, TheGraphicPaintsTheTopLeftOfTheWidgetInAnUnflippedView)
{
    ASSERT_TRUE(CreateAt(m_Widget, C2DRectangle(30, 40, 60, 50)));
    ExpectTopLeftFilled(30, 40);
    EXPECT_GT(m_Graphic.GetDrawCount(), 0);
}

TEST_F(CWidgetPaintTest, TheGraphicPaintsTheTopLeftOfTheWidgetInAFlippedView)
{
    m_Widget.SetPosition(C2DPoint(30, 40));
    m_Widget.SetSize(C2DSize(60, 50));
    // Creating the view directly takes no rectangle, so position and size are set on the widget
    // beforehand.
    ASSERT_TRUE(m_Widget.CreateNativeView(Content(), FlippedViewClass(), "CWidget"));
    ExpectTopLeftFilled(30, 40);
}

TEST_F(CWidgetPaintTest, AnInvalidatedPartIsTheOnlyPartRepainted)
{
    ASSERT_TRUE(CreateAt(m_Widget, C2DRectangle(30, 40, 60, 50)));
    // This read also forces the first full paint in red. Without it the later colour change would
    // already apply to the whole graphic.
    ASSERT_EQ(Pixel(30, 40), kRed);
    m_Graphic.SetColor(0, 0, 1);
    m_Widget.Invalidate(C2DRectangle(0, 0, 10, 5));
    EXPECT_EQ(Pixel(30, 40), kBlue);
    // The part of 10 x 5 covers columns 30 to 39 and rows 40 to 44, so this is its last pixel; the
    // next two checks lie just beyond its right and lower edges.
    EXPECT_EQ(Pixel(39, 44), kBlue);
    EXPECT_EQ(Pixel(40, 40), kRed) << "outside the invalidated part nothing was drawn again";
    EXPECT_EQ(Pixel(30, 45), kRed);
}

TEST_F(CWidgetPaintTest, DrawingThroughTheBackBufferGivesTheSamePixels)
{
    m_Widget.SetDrawingMode(CWidget::kDrawBuffered);
    ASSERT_TRUE(CreateAt(m_Widget, C2DRectangle(30, 40, 60, 50)));
    ExpectTopLeftFilled(30, 40);
    EXPECT_EQ(m_Widget.BackBufferSize(), C2DSize(60, 50));

    m_Widget.SetDrawingMode(CWidget::kDrawDirect);
    m_Widget.Redraw();
    ExpectTopLeftFilled(30, 40);
}

TEST_F(CWidgetPaintTest, AtBackingScaleTwoTheBackBufferHasTwiceTheWidgetSize)
{
    World::SetScreens({World::Screen{1920, 1080, 2}});
    m_Widget.SetDrawingMode(CWidget::kDrawBuffered);
    ASSERT_TRUE(CreateAt(m_Widget, C2DRectangle(30, 40, 60, 50)));
    ExpectTopLeftFilled(30, 40, 2);
    EXPECT_EQ(m_Widget.BackBufferSize(), C2DSize(120, 100));
}

TEST_F(CWidgetPaintTest, AWidgetWithoutGraphicLetsCocoaDraw)
{
    CTestWidget plain;
    ASSERT_TRUE(CreateAt(plain, C2DRectangle(30, 40, 60, 50)));
    // Sampled well outside the widget, which ends at column 89 and row 89, so it gives the bare
    // window's colour.
    const std::uint32_t background = Pixel(200, 200);
    EXPECT_EQ(Pixel(30, 40), background);
}

TEST_F(CWidgetPaintTest, TheWindowIsWrittenAsAPictureForAPerson)
{
    ASSERT_TRUE(CreateAt(m_Widget, C2DRectangle(30, 40, 60, 50)));
    CFilledRectGraphic green(C2DRectangle(0, 0, 40, 40), false);
    green.SetColor(0, 1, 0);
    // Declared after the graphic it points to, so it is destroyed first and its pointer never
    // outlives the graphic.
    CTestWidget second;
    second.m_Graphics = &green;
    ASSERT_TRUE(CreateAt(second, C2DRectangle(120, 40, 40, 40)));
    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/GUI";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(World::WriteWindowPNG(m_Window, folder + "/widgets-window.png"));
    EXPECT_EQ(World::PixelAt(m_Window, 130, 50), kGreen);
}

} // namespace
