#include "Platform/OpenGL/OpenGL.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace MvPlatform;

namespace
{

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

// A window of 100 x 60 points whose content holds a parent view (0, 0, 50, 50) holding the GL view at
// (30, 0) of 40 x 20: its right half lies outside the parent. The drawable is blue, with its lower
// half red, drawn with half-transparent colours so that only the flush makes them opaque.
class NSOpenGLFlushTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void Open(double scale)
    {
        World::SetScreens({World::Screen{1920, 1080, scale}});
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
            NSMakeRect(100, 100, 100, 60), NSBorderlessWindowMask, 2, NO);
        m_Window->orderFront(nil);
        NSView* parent = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 50, 50));
        m_Window->contentView()->addSubview(parent);
        parent->release();
        m_View = NSView::alloc()->initWithFrame(NSMakeRect(30, 0, 40, 20));
        parent->addSubview(m_View);
        m_View->release();
        // Everything painted once, so that the reads below run no pass over the GL pixels.
        World::Display();
        m_Background = World::PixelAt(m_Window, 0, 0);

        NSOpenGLPixelFormat* format = NSOpenGLPixelFormat::alloc()->initWithAttributes(nullptr);
        m_Context = NSOpenGLContext::alloc()->initWithFormat_shareContext(format, nil);
        format->release();
        m_Context->setView(m_View);
        m_Context->makeCurrentContext();
        glViewport(0, 0, 40, 20);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 40, 0, 20, -1, 1);
        glClearColor(0, 0, 1, 0.5f);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1, 0, 0, 0.5f);
        glRectf(0, 0, 40, 10);
        m_Context->flushBuffer();
        NSOpenGLContext::clearCurrentContext();
    }

    void TearDown() override
    {
        if (m_Context != nil)
        {
            m_Context->clearDrawable();
            m_Context->release();
        }
        if (m_Window != nil)
        {
            m_Window->close();
        }
        NativeWorldTest::TearDown();
    }

    NSWindow* m_Window = nil;
    NSView* m_View = nil;
    NSOpenGLContext* m_Context = nil;
    uint32_t m_Background = 0;
};

TEST_F(NSOpenGLFlushTest, CopiesTheDrawableUprightAndOpaqueIntoTheVisiblePartOfTheView)
{
    Open(1);
    // The view's top is 60 - 20 = 40 points down; its visible part spans x 30 to 50.
    EXPECT_EQ(World::PixelAt(m_Window, 30, 40), kBlue);
    EXPECT_EQ(World::PixelAt(m_Window, 49, 49), kBlue);
    EXPECT_EQ(World::PixelAt(m_Window, 30, 50), kRed);
    EXPECT_EQ(World::PixelAt(m_Window, 49, 59), kRed);
    EXPECT_EQ(World::PixelAt(m_Window, 50, 50), m_Background) << "cut at the parent's edge";
    EXPECT_EQ(World::PixelAt(m_Window, 29, 50), m_Background);
    EXPECT_EQ(World::PixelAt(m_Window, 30, 39), m_Background);
}

TEST_F(NSOpenGLFlushTest, AtBackingScaleTwoEachPointCoversTwoByTwoPixels)
{
    Open(2);
    EXPECT_EQ(m_Context->DrawableWidth(), 40) << "the drawable stays in points";
    EXPECT_EQ(World::PixelAt(m_Window, 60, 80), kBlue);
    EXPECT_EQ(World::PixelAt(m_Window, 99, 99), kBlue);
    EXPECT_EQ(World::PixelAt(m_Window, 60, 100), kRed);
    EXPECT_EQ(World::PixelAt(m_Window, 99, 119), kRed);
    EXPECT_EQ(World::PixelAt(m_Window, 100, 100), m_Background);
    EXPECT_EQ(World::PixelAt(m_Window, 59, 100), m_Background);
    EXPECT_EQ(World::PixelAt(m_Window, 60, 79), m_Background);
}

TEST_F(NSOpenGLFlushTest, WithoutAViewInAWindowNothingIsCopied)
{
    Open(1);
    m_View->retain();
    m_View->removeFromSuperview();
    World::Display();
    const uint32_t before = World::PixelAt(m_Window, 30, 50);
    m_Context->makeCurrentContext();
    m_Context->flushBuffer();
    EXPECT_EQ(World::PixelAt(m_Window, 30, 50), before);
    m_Context->clearDrawable();
    m_Context->flushBuffer();
    m_View->release();
}

} // namespace
