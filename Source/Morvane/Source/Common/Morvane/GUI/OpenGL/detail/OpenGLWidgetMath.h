#pragma once

// The arithmetic of the OpenGL widget's model transformation and trackball: the orientation matrix
// from three angles and the angles back from a matrix, the mapping of pointer positions onto the
// trackball sphere and the turn between two of them, and the unprojection of a pointer position onto
// a plane of constant depth. Matrices are column-major 4 x 4 floats as GL keeps them (m[4 i + j] is
// column i, row j). Every function works on its arguments and locals only, so any thread may call
// them; UnprojectOntoPlane touches no GL state either.

#include <array>

namespace Morvane::GUI::OpenGL::detail
{

using TGLMatrix = std::array<float, 16>;

struct TGLVector
{
    float x = 0;
    float y = 0;
    float z = 0;
};

// Below this length a trackball point is the origin and a turn has no axis.
constexpr float TrackballEpsilon = 4.37114e-5f;

// a x b with column-major matrices: result[col][row] = sum over k of a[k][row] x b[col][k].
TGLMatrix MultiplyMatrices(const TGLMatrix& a, const TGLMatrix& b);

// M(ax, ay, az) = Rx(ax) x Ry(ay) x Rz(az), angles in radians, with the rotation elements
// Rx: [1][1] = c, [1][2] = -s, [2][1] = s, [2][2] = c; Ry: [0][0] = c, [0][2] = s, [2][0] = -s,
// [2][2] = c; Rz: [0][0] = c, [0][1] = -s, [1][0] = s, [1][1] = c.
TGLMatrix OrientationMatrix(float ax, float ay, float az);

// The angles (radians) whose orientation matrix is the rotation part of m.
TGLVector AnglesFromMatrix(const float* m);

// The pointer position (px, py), in widget coordinates with y downwards, on the unit sphere centred on
// (cx, cy) that spans the widget: u = 2 (px - cx) / (width - 1), v = -2 (py - cy) / (height - 1) and
// w = sqrt(1 - u² - v²) when positive, else 0; normalised, or the origin when not longer than
// TrackballEpsilon. The width and height are at least 2.
TGLVector MapToTrackball(float px, float py, float cx, float cy, float width, float height);

// The turn from one trackball point to another: the normalised axis last x current and the angle in
// degrees between them. No turn when the cross product is not longer than TrackballEpsilon.
struct TTrackballTurn
{
    bool turns = false;
    float angleDegrees = 0;
    TGLVector axis;
};
TTrackballTurn TrackballTurnBetween(const TGLVector& last, const TGLVector& current);

// The point that the window position (px, py) shows on the plane z = z0, through an identity model
// view, the projection and the viewport: the line from depth 0 to depth 1 cut at z0. When the two
// depths unproject to the same z (or cannot be unprojected) the point is (0, 0, z0).
TGLVector UnprojectOntoPlane(float px, float py, float z0, const float* projection, const int* viewport);

} // namespace Morvane::GUI::OpenGL::detail
