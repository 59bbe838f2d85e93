/*
 * Checks the matrix, angle, trackball and unprojection helpers against hand-worked numbers and
 * round trips. Matrices are 16 floats in column-major order, so element index is column * 4 + row.
 * One test pins OrientationMatrix element by element, and the angle tests then use it to rebuild
 * what AnglesFromMatrix returns; if both kinds fail, start with OrientationMatrix. The tests share
 * no state and can run in any order.
 */
#include "Morvane/GUI/OpenGL/detail/OpenGLWidgetMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Morvane::GUI::OpenGL::detail
{
namespace
{
constexpr float pi = std::numbers::pi_v<float>;

float Radians(float degrees)
{
    return degrees * pi / 180;
}

// A tolerance of 0 demands equal elements, which works for products of small whole numbers because
// floats hold them exactly.
void ExpectMatricesNear(const TGLMatrix& actual, const TGLMatrix& expected, float tolerance)
{
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
    }
}

TEST(OpenGLWidgetMathTest, OrientationIsRxRyRzWithTheirElementsAsPlaced)
{
    // Worked out by hand from the three rotations: the elements that tell the order and the signs.
    struct Case
    {
        float ax, ay, az;
    };
    // Radians. The first three cases turn about one axis each, so a wrong sign shows up alone; the
    // last two mix all three, where the order of the factors matters.
    const Case cases[] = {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}, {0.3f, -0.7f, 1.1f}, {-2.0f, 1.2f, 2.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ax << ", " << c.ay << ", " << c.az);
        const TGLMatrix m = OrientationMatrix(c.ax, c.ay, c.az);
        const float sx = std::sin(c.ax), cx = std::cos(c.ax);
        const float sy = std::sin(c.ay), cy = std::cos(c.ay);
        const float sz = std::sin(c.az), cz = std::cos(c.az);
        EXPECT_NEAR(m[0], cy * cz, 1e-6);
        EXPECT_NEAR(m[1], sx * sy * cz - sz * cx, 1e-6);
        EXPECT_NEAR(m[2], sx * sz + sy * cx * cz, 1e-6);
        EXPECT_NEAR(m[4], sz * cy, 1e-6);
        EXPECT_NEAR(m[6], sy * sz * cx - sx * cz, 1e-6);
        EXPECT_NEAR(m[8], -sy, 1e-6);
        EXPECT_NEAR(m[9], sx * cy, 1e-6);
        EXPECT_NEAR(m[10], cx * cy, 1e-6);
        EXPECT_EQ(m[15], 1);
        EXPECT_EQ(m[3], 0);
        EXPECT_EQ(m[12], 0);
    }
}

TEST(OpenGLWidgetMathTest, MatrixProductsAreColumnMajor)
{
    // A translation by (1, 2, 3) after a scale by 2: the translation stays in the last column.
    const TGLMatrix translation = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    const TGLMatrix scale = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    // The right-hand factor acts first: the origin is scaled to itself and then moved, leaving (1,
    // 2, 3) in elements 12 to 14.
    ExpectMatricesNear(MultiplyMatrices(translation, scale), {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1},
                       0);
    // Swapped, the scale also doubles the translation, giving (2, 4, 6). A row-major product would
    // exchange the two results.
    ExpectMatricesNear(MultiplyMatrices(scale, translation), {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 2, 4, 6, 1},
                       0);
}

TEST(OpenGLWidgetMathTest, AnglesRebuildTheMatrixIncludingNearAndAtNinetyDegrees)
{
    struct Case
    {
        float ax, ay, az;
    };
    // Degrees, converted below.
    const Case cases[] = {
        {0, 0, 0},       {30, 45, 60},    {-170, 10, 170}, {120, -60, -30}, {10, 89, 20},    {10, -89, 20},
        {-45, 89.5f, 5}, {45, -89.5f, 5}, {10, 90, 20},    {10, -90, 20},   {179, 90, -179}, {0, -90, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ax << ", " << c.ay << ", " << c.az);
        const TGLMatrix m = OrientationMatrix(Radians(c.ax), Radians(c.ay), Radians(c.az));
        const TGLVector angles = AnglesFromMatrix(m.data());
        // Compares matrices, not angles, because several triples describe one orientation. At ay =
        // 90, m[1] is sin(ax - az) and m[2] is cos(ax - az), so (10, 90, 20) and (-10, 90, 0) are
        // the same turn.
        ExpectMatricesNear(OrientationMatrix(angles.x, angles.y, angles.z), m, 1e-5f);
    }
}

TEST(OpenGLWidgetMathTest, ALockedMatrixTurnsAboutXWithTheSignOfItsY)
{
    // Exactly +-1 in m[8], as GL's own rotations give at a quarter turn about y.
    for (const float m8 : {1.0f, -1.0f})
    {
        SCOPED_TRACE(m8);
        // m[8] is -sin(ay), hence the opposite sign of the y angle.
        TGLMatrix m = OrientationMatrix(0.7f, -m8 * pi / 2, 0.2f);
        // The float pi / 2 is rounded, so its cosine is tiny but not zero. Overwriting these
        // elements gives the exact lock.
        m[8] = m8;
        m[0] = m[4] = m[9] = m[10] = 0;
        const TGLVector angles = AnglesFromMatrix(m.data());
        // With z fixed at 0, x carries both turns: 0.7 + 0.2 = 0.9 for m8 = 1, and 0.7 - 0.2 = 0.5
        // for m8 = -1.
        EXPECT_EQ(angles.z, 0);
        EXPECT_FLOAT_EQ(angles.y, -m8 * pi / 2);
        ExpectMatricesNear(OrientationMatrix(angles.x, angles.y, angles.z), m, 1e-6f);
    }
    // A quarter turn about y alone, M(0, -pi/2, 0): no turn about x (not a half turn).
    const TGLMatrix lock = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    const TGLVector angles = AnglesFromMatrix(lock.data());
    EXPECT_EQ(angles.z, 0);
    EXPECT_FLOAT_EQ(angles.y, -pi / 2);
    // Here m[2] = sin(ay) * cos(ax) = -cos(ax) = -1, so ax is 0. Ignoring the sign of sin(ay)
    // would read it as pi.
    EXPECT_NEAR(angles.x, 0, 1e-7);
}

TEST(OpenGLWidgetMathTest, PointerPositionsMapOntoTheSphereWithYUpwards)
{
    struct Case
    {
        float px, py;
        TGLVector expected;
    };
    // A 101 x 51 widget centred on (50, 25): its half sizes are 50 and 25.
    const Case cases[] = {
        {50, 25, {0, 0, 1}},
        {100, 25, {1, 0, 0}},
        {50, 0, {0, 1, 0}},
        {75, 25, {0.5f, 0, std::sqrt(0.75f)}},
        // Outside the sphere: on its rim, normalised.
        {150, 25, {1, 0, 0}},
        {100, 50, {std::sqrt(0.5f), -std::sqrt(0.5f), 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
        // Each axis is divided by its own half size, and y is flipped because pointer y grows
        // downwards. For (75, 25), x = 25 / 50 = 0.5 and z = sqrt(1 - 0.25). For (100, 50), the
        // offset (1, -1) is longer than 1 and is scaled back to the rim with z = 0.
        const TGLVector point = MapToTrackball(c.px, c.py, 50, 25, 101, 51);
        EXPECT_NEAR(point.x, c.expected.x, 1e-6);
        EXPECT_NEAR(point.y, c.expected.y, 1e-6);
        EXPECT_NEAR(point.z, c.expected.z, 1e-6);
    }
}

TEST(OpenGLWidgetMathTest, TurnsAboutLastCrossCurrentByTheAngleBetween)
{
    const TTrackballTurn turn = TrackballTurnBetween({0, 0, 1}, {1, 0, 0});
    ASSERT_TRUE(turn.turns);
    EXPECT_NEAR(turn.angleDegrees, 90, 1e-4);
    EXPECT_NEAR(turn.axis.x, 0, 1e-7);
    EXPECT_NEAR(turn.axis.y, 1, 1e-7);
    EXPECT_NEAR(turn.axis.z, 0, 1e-7);

    const float s = std::sin(0.1f), c = std::cos(0.1f);
    // The cross product is (-s, 0, 0), yet the expected axis is -1: the axis has unit length
    // whatever the angle.
    const TTrackballTurn small = TrackballTurnBetween({0, 0, 1}, {0, s, c});
    ASSERT_TRUE(small.turns);
    EXPECT_NEAR(small.angleDegrees, 0.1f * 180 / pi, 1e-3);
    EXPECT_NEAR(small.axis.x, -1, 1e-6);

    // Equal, opposite and zero vectors all have a zero cross product, so there is no axis to turn
    // about, even though opposite points are 180 degrees apart.
    EXPECT_FALSE(TrackballTurnBetween({0, 0, 1}, {0, 0, 1}).turns);
    EXPECT_FALSE(TrackballTurnBetween({0, 0, 1}, {0, 0, -1}).turns);
    EXPECT_FALSE(TrackballTurnBetween({}, {1, 0, 0}).turns);
}

TEST(OpenGLWidgetMathTest, PointerPositionsUnprojectOntoTheDepthPlane)
{
    // gluPerspective(90, 2, 1, 3).
    const float projection[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0};
    const int viewport[4] = {0, 0, 200, 100};
    struct Case
    {
        float px, py, z0;
        TGLVector expected;
    };
    // At depth -z the plane spans 2 z tan 45 in y and twice that in x.
    const Case cases[] = {
        {100, 50, -2, {0, 0, -2}},
        {200, 100, -2, {4, 2, -2}},
        {0, 75, -1.5f, {-3, 0.75f, -1.5f}},
        // Behind the eye the line goes on through the eye.
        {200, 50, 1, {-2, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.px << ", " << c.py << " onto " << c.z0);
        // Window y counts upwards here, unlike in the trackball test. For (0, 75) the normalised
        // position is (-1, 0.5); at depth 1.5 that gives x = -1 * 1.5 / 0.5 = -3 and y = 0.5 * 1.5
        // = 0.75.
        const TGLVector point = UnprojectOntoPlane(c.px, c.py, c.z0, projection, viewport);
        EXPECT_NEAR(point.x, c.expected.x, 1e-5);
        EXPECT_NEAR(point.y, c.expected.y, 1e-5);
        // Exact, since the result must lie on the requested plane without rounding.
        EXPECT_EQ(point.z, c.expected.z);
    }
}

TEST(OpenGLWidgetMathTest, EqualDepthsOrNoInverseUnprojectToTheOriginOfThePlane)
{
    // Window depth goes into y: every depth unprojects to the same z.
    const float swapsYAndZ[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    const float singular[16] = {};
    const int viewport[4] = {0, 0, 100, 100};
    for (const float* projection : {swapsYAndZ, singular})
    {
        // With the swapped matrix, py = 20 fixes z at 2 * 20 / 100 - 1 = -0.6 for every depth, so
        // the line under the pointer never meets z = -4.
        const TGLVector point = UnprojectOntoPlane(70, 20, -4, projection, viewport);
        EXPECT_EQ(point.x, 0);
        EXPECT_EQ(point.y, 0);
        EXPECT_EQ(point.z, -4);
    }
}

} // namespace
} // namespace Morvane::GUI::OpenGL::detail
