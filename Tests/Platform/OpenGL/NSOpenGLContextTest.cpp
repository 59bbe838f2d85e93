/*
 * Checks a context's life around its view: which context is current, how large its drawable is,
 * and where drawn pixels end up in it. The fixture makes a context and a view but does not join
 * them, so each test chooses when to call setView. After that the drawable takes the view's size
 * on setView and update, and Pixel reads single pixels out of it.
 */
#include "Platform/OpenGL/OpenGL.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

using namespace MvPlatform;

namespace Morvane::Tests
{
namespace
{
class NSOpenGLContextTest : public NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        // A list ended by 0, in which the depth size is followed by its value.
        const NSOpenGLPixelFormatAttribute attributes[] = {NSOpenGLPFADoubleBuffer, NSOpenGLPFADepthSize, 24,
                                                           0};
        NSOpenGLPixelFormat* format = NSOpenGLPixelFormat::alloc()->initWithAttributes(attributes);
        // A failed ASSERT here skips the test body but not TearDown, which therefore checks both
        // pointers for nil.
        ASSERT_NE(format, nil);
        m_Context = NSOpenGLContext::alloc()->initWithFormat_shareContext(format, nil);
        format->release();
        ASSERT_NE(m_Context, nil);
        // Fractional on purpose, to show rounding to the nearest pixel: 120.4 becomes 120 and 80.6
        // becomes 81.
        m_View = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 120.4, 80.6));
    }

    void TearDown() override
    {
        NSOpenGLContext::clearCurrentContext();
        if (m_Context != nil)
        {
            m_Context->release();
        }
        if (m_View != nil)
        {
            m_View->release();
        }
        NativeWorldTest::TearDown();
    }

    // The drawable pixel (x, y), y counted from the bottom, as blue, green, red, alpha.
    std::array<unsigned char, 4> Pixel(int x, int y) const
    {
        // Rows follow each other without padding at 4 bytes a pixel: at width 40, pixel (0, 10)
        // starts at byte 10 x 40 x 4 = 1600. The position is not checked, so it must lie inside
        // the drawable.
        const unsigned char* at = m_Context->DrawablePixels().data() +
                                  (static_cast<size_t>(y) * m_Context->DrawableWidth() + x) * 4;
        return {at[0], at[1], at[2], at[3]};
    }

    NSOpenGLContext* m_Context = nil;
    NSView* m_View = nil;
};

TEST_F(NSOpenGLContextTest, WithoutAFormatThereIsNoContext)
{
    EXPECT_EQ(NSOpenGLContext::alloc()->initWithFormat_shareContext(nil, nil), nil);
}

TEST_F(NSOpenGLContextTest, IsCurrentBeforeAnyViewWithAOnePixelDrawable)
{
    EXPECT_EQ(m_Context->DrawableWidth(), 1);
    EXPECT_EQ(m_Context->DrawableHeight(), 1);
    EXPECT_EQ(NSOpenGLContext::currentContext(), nil);
    // The strings read below need a current context, and one without a view must be enough.
    m_Context->makeCurrentContext();
    EXPECT_EQ(NSOpenGLContext::currentContext(), m_Context);
    for (GLenum name : {GL_VENDOR, GL_VERSION, GL_RENDERER})
    {
        const GLubyte* text = glGetString(name);
        ASSERT_NE(text, nullptr);
        EXPECT_GT(std::strlen(reinterpret_cast<const char*>(text)), 0u);
    }
    NSOpenGLContext::clearCurrentContext();
    EXPECT_EQ(NSOpenGLContext::currentContext(), nil);
}

TEST_F(NSOpenGLContextTest, DrawableFollowsTheViewSizeInPointsUntilCleared)
{
    m_Context->setView(m_View);
    EXPECT_EQ(m_Context->view(), m_View);
    EXPECT_EQ(m_Context->DrawableWidth(), 120);
    EXPECT_EQ(m_Context->DrawableHeight(), 81);

    // A frame change reaches the drawable only through update.
    m_View->setFrameSize(NSSize{200, 50});
    EXPECT_EQ(m_Context->DrawableWidth(), 120);
    m_Context->update();
    EXPECT_EQ(m_Context->DrawableWidth(), 200);
    EXPECT_EQ(m_Context->DrawableHeight(), 50);

    // Both sides round to 0, and the drawable is held at a minimum of 1 x 1.
    m_View->setFrameSize(NSSize{0, 0.2});
    m_Context->update();
    EXPECT_EQ(m_Context->DrawableWidth(), 1);
    EXPECT_EQ(m_Context->DrawableHeight(), 1);

    // Grown again first, so that the fall to 1 x 1 after clearDrawable is a visible change.
    m_View->setFrameSize(NSSize{30, 20});
    m_Context->update();
    m_Context->clearDrawable();
    EXPECT_EQ(m_Context->view(), nil);
    EXPECT_EQ(m_Context->DrawableWidth(), 1);
    EXPECT_EQ(m_Context->DrawableHeight(), 1);
}

TEST_F(NSOpenGLContextTest, ACurrentContextKeepsItsStateAndDrawsIntoTheResizedDrawableBottomUp)
{
    m_Context->makeCurrentContext();
    // Set before the view is attached and resized; reading it back afterwards shows that the new
    // drawable did not cost the context its state.
    glClearColor(0, 0, 1, 1);
    m_Context->setView(m_View);
    m_View->setFrameSize(NSSize{40, 20});
    m_Context->update();
    ASSERT_EQ(NSOpenGLContext::currentContext(), m_Context);

    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[2], 1.0f);

    // Blue everywhere, and red in the lower half of the view.
    glViewport(0, 0, 40, 20);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel with the origin at the bottom left, so the rectangle below covers rows 0
    // to 9.
    glOrtho(0, 40, 0, 20, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 0, 0, 1);
    glRectf(0, 0, 40, 10);
    m_Context->flushBuffer();

    using Bgra = std::array<unsigned char, 4>;
    // In blue, green, red, alpha order this is red. Rows 9 and 10 lie on either side of the edge,
    // and a drawable stored from the top down would swap the colours.
    EXPECT_EQ(Pixel(0, 0), (Bgra{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(39, 9), (Bgra{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(0, 10), (Bgra{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(39, 19), (Bgra{255, 0, 0, 255}));
}

TEST_F(NSOpenGLContextTest, ReleasingTheCurrentContextLeavesNoneCurrent)
{
    m_Context->makeCurrentContext();
    m_Context->release();
    // The reference is already given up, and nil keeps TearDown from releasing it a second time.
    m_Context = nil;
    EXPECT_EQ(NSOpenGLContext::currentContext(), nil);
}

} // namespace
} // namespace Morvane::Tests
