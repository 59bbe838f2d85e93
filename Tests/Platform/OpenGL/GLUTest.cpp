/*
 * Checks the perspective, project and unproject helpers against values worked out by hand. The
 * fixture makes a context current for each test because the perspective test goes through OpenGL's
 * matrix stack, while the other tests pass their matrices as arguments. Matrices are stored column
 * by column, as OpenGL does, so a translation sits in elements 12 to 14.
 */
#include "Platform/OpenGL/OpenGL.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

using namespace MvPlatform;

namespace Morvane::Tests
{
namespace
{
constexpr GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class GLUTest : public NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        NSOpenGLPixelFormat* format = NSOpenGLPixelFormat::alloc()->initWithAttributes(nullptr);
        m_Context = NSOpenGLContext::alloc()->initWithFormat_shareContext(format, nil);
        // The context has been made from the format, so the test's own reference is no longer
        // needed.
        format->release();
        m_Context->makeCurrentContext();
    }

    void TearDown() override
    {
        // Taken off the thread before the release, so that the current context is not one being
        // freed.
        NSOpenGLContext::clearCurrentContext();
        m_Context->release();
        NativeWorldTest::TearDown();
    }

    NSOpenGLContext* m_Context = nil;
};

TEST_F(GLUTest, PerspectiveMultipliesTheCurrentMatrixByThePublishedProjection)
{
    struct Case
    {
        GLdouble fovy, aspect, zNear, zFar;
        // f = cot(fovy / 2): f / aspect, f, (far + near) / (near - far), 2 far near / (near - far).
        GLfloat expected[4];
    };
    // For the second row cot(30°) is 1.7320508, the depth scale is (10.5 + 0.5) / (0.5 - 10.5) =
    // -1.1 and the depth offset is 2 x 10.5 x 0.5 / -10 = -1.05.
    const Case cases[] = {
        {90, 2, 1, 3, {0.5f, 1, -2, -3}},
        {60, 1, 0.5, 10.5, {1.7320508f, 1.7320508f, -1.1f, -1.05f}},
    };
    for (const Case& c : cases)
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(c.fovy, c.aspect, c.zNear, c.zFar);
        GLfloat m[16];
        glGetFloatv(GL_PROJECTION_MATRIX, m);
        // Column by column, the -1 that copies -z into w is element 11 and the depth offset is
        // element 14.
        const GLfloat expected[16] = {
            c.expected[0], 0, 0, 0, 0, c.expected[1], 0, 0, 0, 0, c.expected[2], -1, 0, 0, c.expected[3], 0};
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_NEAR(m[i], expected[i], 1e-6) << "fovy " << c.fovy << ", element " << i;
        }
    }

    // It multiplies: a scale already on the matrix stays.
    glLoadIdentity();
    glScalef(2, 2, 2);
    gluPerspective(90, 1, 1, 3);
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 2);
    EXPECT_FLOAT_EQ(m[10], -4);
    // Element 11 tells the order of multiplication: scale times projection leaves the w row at -1,
    // whereas projection times scale would make it -2. Element 10 is -4 either way.
    EXPECT_FLOAT_EQ(m[11], -1);
}

TEST_F(GLUTest, UnprojectInvertsProjectThroughAPerspective)
{
    // gluPerspective(90, 2, 1, 3) as above.
    const GLdouble projection[16] = {0.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0};
    const GLdouble model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5, -0.25, -0.5, 1};
    // Origin (10, 20) and size 200 x 100 put the centre at (110, 70) and the top right corner at
    // (210, 120).
    const GLint viewport[4] = {10, 20, 200, 100};
    GLdouble x = 0, y = 0, z = 0;

    // The viewport's centre at depth 0 is the near plane's centre; at depth 1 the far plane's.
    ASSERT_EQ(gluUnProject(110, 70, 0, identity, projection, viewport, &x, &y, &z), GL_TRUE);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    EXPECT_NEAR(z, -1, 1e-12);
    ASSERT_EQ(gluUnProject(210, 120, 1, identity, projection, viewport, &x, &y, &z), GL_TRUE);
    // The far plane's top right corner: (aspect x far x tan 45, far x tan 45, -far).
    EXPECT_NEAR(x, 6, 1e-12);
    EXPECT_NEAR(y, 3, 1e-12);
    EXPECT_NEAR(z, -3, 1e-12);

    GLdouble wx = 0, wy = 0, wz = 0;
    // The model matrix moves the point to (0.8, -0.05, -2). Projection gives clip (0.4, -0.05, 1)
    // with w 2, so the window position is (130, 68.75) at depth 0.75, and unprojecting must lead
    // back to the start.
    ASSERT_EQ(gluProject(0.3, 0.2, -1.5, model, projection, viewport, &wx, &wy, &wz), GL_TRUE);
    ASSERT_EQ(gluUnProject(wx, wy, wz, model, projection, viewport, &x, &y, &z), GL_TRUE);
    EXPECT_NEAR(x, 0.3, 1e-12);
    EXPECT_NEAR(y, 0.2, 1e-12);
    EXPECT_NEAR(z, -1.5, 1e-12);
}

TEST_F(GLUTest, ProjectionsThatCannotBeInvertedWriteNothing)
{
    // All zeros: there is no inverse to unproject with, and projecting gives w = 0, which cannot
    // be divided by.
    const GLdouble singular[16] = {};
    const GLint viewport[4] = {0, 0, 10, 10};
    // A value none of the calls would produce by clearing its outputs, so the checks at the end
    // show that failures leave them untouched.
    GLdouble x = 7, y = 7, z = 7;
    EXPECT_EQ(gluUnProject(5, 5, 0.5, identity, singular, viewport, &x, &y, &z), GL_FALSE);
    EXPECT_EQ(gluProject(1, 1, 1, identity, singular, viewport, &x, &y, &z), GL_FALSE);
    // Both matrices are invertible here; the zero width alone makes the mapping from window
    // coordinates impossible.
    const GLint empty[4] = {0, 0, 0, 10};
    EXPECT_EQ(gluUnProject(5, 5, 0.5, identity, identity, empty, &x, &y, &z), GL_FALSE);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(z, 7);
}

} // namespace
} // namespace Morvane::Tests
