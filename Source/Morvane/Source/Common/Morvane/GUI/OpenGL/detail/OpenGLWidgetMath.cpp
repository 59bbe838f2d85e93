/*
 * Turns rotation angles and pointer positions into the matrices, axes and points of a trackball.
 * OrientationMatrix and AnglesFromMatrix are a pair: the second decodes the element layout and
 * signs of the first, so they have to change together. For a drag, two positions mapped by
 * MapToTrackball feed TrackballTurnBetween, which counts on vectors of length 1 or 0. Degenerate
 * cases such as gimbal lock or parallel vectors have branches of their own.
 */
#include "Morvane/GUI/OpenGL/detail/OpenGLWidgetMath.h"

#include "Platform/OpenGL/OpenGL.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::GUI::OpenGL::detail
{
namespace
{
TGLMatrix Identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

float Length(const TGLVector& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

TGLVector Scaled(const TGLVector& v, float factor)
{
    return {v.x * factor, v.y * factor, v.z * factor};
}
} // namespace

TGLMatrix MultiplyMatrices(const TGLMatrix& a, const TGLMatrix& b)
{
    TGLMatrix result{};
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
            {
                // k steps along a row of a and down a column of b. Element 8 (column 2, row 0) is
                // a[0] b[8] + a[4] b[9] + a[8] b[10] + a[12] b[11].
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            result[column * 4 + row] = sum;
        }
    }
    return result;
}

// Each factor is the transpose of what glRotatef builds for the same angle, so a positive angle
// turns the other way: ax = 90 degrees takes +y to -z. A column vector meets rz first and rx last.
TGLMatrix OrientationMatrix(float ax, float ay, float az)
{
    TGLMatrix rx = Identity();
    rx[1 * 4 + 1] = std::cos(ax);
    rx[1 * 4 + 2] = -std::sin(ax);
    rx[2 * 4 + 1] = std::sin(ax);
    rx[2 * 4 + 2] = std::cos(ax);
    TGLMatrix ry = Identity();
    ry[0 * 4 + 0] = std::cos(ay);
    ry[0 * 4 + 2] = std::sin(ay);
    ry[2 * 4 + 0] = -std::sin(ay);
    ry[2 * 4 + 2] = std::cos(ay);
    TGLMatrix rz = Identity();
    rz[0 * 4 + 0] = std::cos(az);
    rz[0 * 4 + 1] = -std::sin(az);
    rz[1 * 4 + 0] = std::sin(az);
    rz[1 * 4 + 1] = std::cos(az);
    return MultiplyMatrices(MultiplyMatrices(rx, ry), rz);
}

TGLVector AnglesFromMatrix(const float* m)
{
    // m[8] is -sin(ay). NaN takes the general branch, as the comparisons below do not hold for it.
    if (m[8] != 1 && m[8] != -1)
    {
        // asin keeps ay within 90 degrees of zero, so the angles can differ from those the matrix
        // was built with: (0, 120, 0) degrees comes back as (180, 60, 180), the same orientation.
        // The elements read below share the factor cos(ay), which cancels in atan2 apart from its
        // sign.
        const float ay = -std::asin(m[8]);
        const float sign = std::cos(ay) < 0 ? -1.0f : 1.0f;
        return {std::atan2(sign * m[9], sign * m[10]), ay, std::atan2(sign * m[4], sign * m[0])};
    }
    // Gimbal lock: only ax - az (at ay = pi/2) or ax + az (at -pi/2) shows in the matrix, so az is 0
    // and ax takes the whole turn. At m[8] = -1, m[1] and m[2] are sin and cos of ax; at 1 they are
    // their negatives, hence the factor -m[8] on both.
    const float flip = -m[8];
    return {std::atan2(flip * m[1], flip * m[2]), flip * std::numbers::pi_v<float> / 2, 0};
}

TGLVector MapToTrackball(float px, float py, float cx, float cy, float width, float height)
{
    TGLVector point;
    point.x = 2 * (px - cx) / (width - 1);
    point.y = -2 * (py - cy) / (height - 1);
    const float square = 1 - point.x * point.x - point.y * point.y;
    // Outside the ball the point stays on the rim. With a size of 101 x 101 and the centre at (50,
    // 50), the pointer at (100, 0) gives (1, 1, 0), normalised to about (0.71, 0.71, 0).
    point.z = square > 0 ? std::sqrt(square) : 0;
    const float length = Length(point);
    // A NaN length fails this comparison too and gives the origin, which TrackballTurnBetween
    // answers with no turn.
    return length > TrackballEpsilon ? Scaled(point, 1 / length) : TGLVector{};
}

TTrackballTurn TrackballTurnBetween(const TGLVector& last, const TGLVector& current)
{
    TTrackballTurn turn;
    const TGLVector axis{last.y * current.z - last.z * current.y, last.z * current.x - last.x * current.z,
                         last.x * current.y - last.y * current.x};
    const float length = Length(axis);
    // The length is the sine of the angle between unit vectors, so opposite points give no turn
    // either, just as equal ones do.
    if (length <= TrackballEpsilon)
    {
        return turn;
    }
    // Rounding can take the dot product of unit vectors just past 1, where acos would return NaN.
    const float dot = std::clamp(last.x * current.x + last.y * current.y + last.z * current.z, -1.0f, 1.0f);
    turn.turns = true;
    // From (0, 0, 1) to (1, 0, 0) the dot product is 0, so the angle is 90 degrees, about the axis
    // (0, 1, 0).
    turn.angleDegrees = std::acos(dot) * 180.0f * 0.3183098861837907f;
    turn.axis = Scaled(axis, 1 / length);
    return turn;
}

// gluUnProject counts window y from the bottom, so py has to be given that way, unlike the py of
// MapToTrackball.
TGLVector UnprojectOntoPlane(float px, float py, float z0, const float* projection, const int* viewport)
{
    const GLdouble model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GLdouble projectionD[16];
    std::copy(projection, projection + 16, projectionD);
    const GLint viewportGL[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
    GLdouble nearPoint[3] = {};
    GLdouble farPoint[3] = {};
    const bool unprojected =
        MvPlatform::gluUnProject(px, py, 0, model, projectionD, viewportGL, &nearPoint[0], &nearPoint[1],
                                 &nearPoint[2]) == GL_TRUE &&
        MvPlatform::gluUnProject(px, py, 1, model, projectionD, viewportGL, &farPoint[0], &farPoint[1],
                                 &farPoint[2]) == GL_TRUE;
    // Equal depths would make the division below one by zero.
    if (!unprojected || nearPoint[2] == farPoint[2])
    {
        return {0, 0, z0};
    }
    // With the near point at z = -1, the far point at -101 and z0 = -11, t is 10 / 100 = 0.1. It
    // is not clamped, so a plane outside that range is reached by extending the line.
    const GLdouble t = (nearPoint[2] - z0) / (nearPoint[2] - farPoint[2]);
    return {static_cast<float>(nearPoint[0] + t * (farPoint[0] - nearPoint[0])),
            static_cast<float>(nearPoint[1] + t * (farPoint[1] - nearPoint[1])), z0};
}

} // namespace Morvane::GUI::OpenGL::detail
