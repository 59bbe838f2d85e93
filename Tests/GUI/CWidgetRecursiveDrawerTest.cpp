/*
 * Draws a parent widget with its subviews into a bitmap through the parent's recursive drawer and
 * compares pixels. The fixture builds a white parent with a red, a green and a blue child; a test
 * adjusts these widgets first and then reads pixels. The bitmap is filled on the first read and
 * kept for the rest of the test. The last test fills it through a surface on the native context
 * instead, because a plain Cocoa view takes part there.
 */
#include "Morvane/GUI/CWidgetRecursiveDrawer.h"

#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/CairoBridge.h"
#include "Support/BitmapPixels.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace MvPlatform;
using namespace Morvane::GUI;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::Tests::CFilledRectGraphic;
using Morvane::Tests::CTestWidget;
using Morvane::Tests::PixelAt;

namespace
{

using Morvane::Tests::kWhite;
using Morvane::Tests::kRed;
using Morvane::Tests::kGreen;
using Morvane::Tests::kBlue;

// A view made outside the framework that fills its bounds with blue, through Cocoa.
Class BluePainterClass()
{
    // A class name can be registered only once with the Objective-C runtime, so the static
    // initialiser builds the class on first use and later calls reuse it.
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSView::class_(), "CWidgetRecursiveDrawerTest_BluePainter", 0);
        class_addMethod(
            made, sel_registerName("drawRect:"),
            +[](id self, SEL, NSRect)
            {
                NSColor::colorWithDeviceRed_green_blue_alpha(0, 0, 1, 1)->setFill();
                NSRectFill(static_cast<NSView*>(self)->bounds());
            },
            "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

class CWidgetRecursiveDrawerTest : public Morvane::Tests::WidgetTest
{
protected:
    // A white parent of 200 x 100 whose children cover 40 x 40 at x 10, 60 and 110, each filling a
    // 60 x 60 rectangle at its top-left, which its own rectangle clips.
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_Parent.m_Graphics = &m_ParentGraphic;
        ASSERT_TRUE(CreateAt(m_Parent, C2DRectangle(0, 0, 200, 100)));
        const std::uint32_t colours[] = {kRed, kGreen, kBlue};
        for (int index = 0; index < 3; ++index)
        {
            m_Graphics[index] = std::make_unique<CFilledRectGraphic>(C2DRectangle(0, 0, 60, 60), false);
            // Takes each colour channel out of the packed pixel value and scales it from 0 to 255
            // down to 0 to 1. The top eight bits are left out.
            m_Graphics[index]->SetColor((colours[index] >> 16 & 0xFF) / 255.0,
                                        (colours[index] >> 8 & 0xFF) / 255.0,
                                        (colours[index] & 0xFF) / 255.0);
            m_Children[index].m_Graphics = m_Graphics[index].get();
            // The parent must already be created, since its view receives the children. The left
            // edges come out as 10, 60 and 110.
            ASSERT_TRUE(
                CreateAt(m_Children[index], C2DRectangle(10 + 50 * index, 20, 40, 40), ViewOf(m_Parent)));
        }
        m_ParentGraphic.SetColor(1, 1, 1);
    }

    void TearDown() override
    {
        // Lets go of the bitmap before the base class finishes the test; as a member it would
        // otherwise live until after TearDown.
        m_Bitmap.reset();
        WidgetTest::TearDown();
    }

    std::uint32_t Draw(int x, int y)
    {
        // Only the first call draws. Later calls read the same bitmap, so a widget changed after
        // the first read would not show its change.
        if (m_Bitmap == nullptr)
        {
            m_Bitmap = std::make_unique<Morvane::Graphics::CDIBBitmap>(C2DSize(200, 100),
                                                                       Morvane::Graphics::k32Bits);
            // The surface ends with this block, before any pixel is read from the bitmap.
            std::unique_ptr<Morvane::Graphics::IDrawSurface> surface(m_Bitmap->CreateDrawSurface(nullptr));
            m_Parent.GetRecursiveDrawer()->Draw(*surface);
        }
        return PixelAt(*m_Bitmap, x, y);
    }

    CFilledRectGraphic m_ParentGraphic{C2DRectangle(0, 0, 200, 100), false};
    CTestWidget m_Parent;
    std::unique_ptr<CFilledRectGraphic> m_Graphics[3];
    CTestWidget m_Children[3];
    std::unique_ptr<Morvane::Graphics::CDIBBitmap> m_Bitmap;
};

TEST_F(CWidgetRecursiveDrawerTest, EveryShownSubviewIsDrawnClippedToItsRectangle)
{
    EXPECT_EQ(Draw(5, 5), kWhite);
    EXPECT_EQ(Draw(10, 20), kRed);
    // The last pixel inside the first child: 10 + 39 = 49 across and 20 + 39 = 59 down.
    EXPECT_EQ(Draw(49, 59), kRed);
    EXPECT_EQ(Draw(50, 20), kWhite) << "the red fill stops at its widget's edge";
    EXPECT_EQ(Draw(60, 20), kGreen) << "the second subview is drawn too";
    EXPECT_EQ(Draw(110, 59), kBlue);
    EXPECT_EQ(Draw(110, 60), kWhite);
}

TEST_F(CWidgetRecursiveDrawerTest, HiddenSubviewsAreLeftOut)
{
    m_Children[1].Show(false);
    EXPECT_EQ(Draw(60, 20), kWhite);
    EXPECT_EQ(Draw(110, 20), kBlue);
}

TEST_F(CWidgetRecursiveDrawerTest, LaterSubviewsLieOnTop)
{
    // The blue child now covers columns 70 to 109 and the green one 60 to 99. Column 65 belongs to
    // green alone, while at 75 both lie and the later child wins.
    m_Children[2].SetPosition(Morvane::Core::C2DPoint(70, 20));
    EXPECT_EQ(Draw(65, 30), kGreen);
    EXPECT_EQ(Draw(75, 30), kBlue);
    // The drawer reports that it does not take an opacity.
    EXPECT_FALSE(m_Parent.GetRecursiveDrawer()->SetOpacity(0.5));
}

// A surface on the bitmap's Quartz context, which Cocoa's cached display can draw into.
TEST_F(CWidgetRecursiveDrawerTest, AForeignSubviewIsDrawnThroughCocoasCachedDisplay)
{
    // The blue child would reach to column 149 and overlap the foreign view, which starts at 140.
    // Hiding it leaves the foreign view as the only source of blue.
    m_Children[2].Show(false);
    NSView* foreign = static_cast<NSView*>(class_createInstance(BluePainterClass(), 0))
                          ->initWithFrame(NSMakeRect(140, 100 - 1 - 20 - 29, 30, 30));
    ViewOf(m_Parent)->addSubview(foreign);
    // The parent view retains its subview, so the reference from creation can be given up.
    foreign->release();
    m_Bitmap = std::make_unique<Morvane::Graphics::CDIBBitmap>(C2DSize(200, 100), Morvane::Graphics::k32Bits);
    std::unique_ptr<Morvane::Graphics::IAdaptedDrawSurface> surface(
        Morvane::Graphics::CreateDrawSurfaceOnNativeContext(m_Bitmap->GetNativeContext(), 200, 100));
    ASSERT_NE(surface, nullptr);
    m_Parent.GetRecursiveDrawer()->Draw(*surface);
    // The surface is detached and destroyed before the pixels are read, while the bitmap that owns
    // the context is still alive.
    surface->Detach();
    surface.reset();
    // Compares colour only, ignoring the top eight bits of the pixel.
    const auto rgb = [&](int x, int y) { return PixelAt(*m_Bitmap, x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(140, 20), kBlue & 0xFFFFFF);
    EXPECT_EQ(rgb(169, 49), kBlue & 0xFFFFFF);
    EXPECT_EQ(rgb(170, 20), kWhite & 0xFFFFFF) << "the foreign view is clipped to its rectangle";
    EXPECT_EQ(rgb(140, 50), kWhite & 0xFFFFFF);
    EXPECT_EQ(rgb(10, 20), kRed & 0xFFFFFF);
    EXPECT_EQ(rgb(60, 20), kGreen & 0xFFFFFF);
}

} // namespace
