/*
 * Builds a perspective matrix and maps points between object and window space in plain double
 * arithmetic. Projecting sends a point through the model matrix, the projection matrix and the
 * viewport in turn; unprojecting multiplies the two matrices, inverts the product and sends the
 * window point back through it. The helpers keep no state and write to arrays their callers
 * supply. The perspective call ends in a multiplication of GL's current matrix, so the caller
 * selects the matrix mode first.
 */
#include "Platform/OpenGL/GLU.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace MvPlatform
{
namespace
{
// r = a x b, column-major: r[col][row] = sum over k of a[k][row] b[col][k].
void Multiply(const GLdouble a[16], const GLdouble b[16], GLdouble r[16])
{
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 4; ++row)
        {
            GLdouble sum = 0;
            for (int k = 0; k < 4; ++k)
            {
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            // Written while a and b are still being read, so r must be a different array from
            // both.
            r[column * 4 + row] = sum;
        }
    }
}

// v' = m v for a column vector.
void Transform(const GLdouble m[16], const GLdouble v[4], GLdouble r[4])
{
    for (int row = 0; row < 4; ++row)
    {
        r[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
    }
}

// The inverse by Gauss-Jordan elimination with partial pivoting; false for a singular matrix. The
// layout does not matter: transposing commutes with inverting.
bool Invert(const GLdouble m[16], GLdouble r[16])
{
    // Each row holds m on the left and the identity on the right. The row operations that turn the
    // left half into the identity turn the right half into the inverse.
    GLdouble a[4][8];
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            a[row][column] = m[column * 4 + row];
            a[row][column + 4] = row == column ? 1 : 0;
        }
    }
    for (int column = 0; column < 4; ++column)
    {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
        {
            if (std::fabs(a[row][column]) > std::fabs(a[pivot][column]))
            {
                pivot = row;
            }
        }
        // The pivot is the largest value left in the column, so 0 here means that no row can
        // supply one. The comparison is exact: a tiny pivot still counts.
        if (a[pivot][column] == 0 || !std::isfinite(a[pivot][column]))
        {
            return false;
        }
        if (pivot != column)
        {
            for (int k = 0; k < 8; ++k)
            {
                std::swap(a[pivot][k], a[column][k]);
            }
        }
        const GLdouble scale = 1 / a[column][column];
        for (int k = 0; k < 8; ++k)
        {
            a[column][k] *= scale;
        }
        for (int row = 0; row < 4; ++row)
        {
            if (row != column && a[row][column] != 0)
            {
                // Copied first, because the loop sets a[row][column] to 0 on its way. Rows above
                // the pivot are cleared too, so no back substitution follows.
                const GLdouble factor = a[row][column];
                for (int k = 0; k < 8; ++k)
                {
                    a[row][k] -= factor * a[column][k];
                }
            }
        }
    }
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            r[column * 4 + row] = a[row][column + 4];
        }
    }
    return true;
}
} // namespace

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    const GLdouble radians = fovy / 2 * std::numbers::pi / 180;
    const GLdouble sine = std::sin(radians);
    const GLdouble depth = zFar - zNear;
    // A degenerate projection would fill the matrix with infinities; GLU leaves the matrix alone.
    if (depth == 0 || sine == 0 || aspect == 0)
    {
        return;
    }
    const GLdouble f = std::cos(radians) / sine;
    // With zNear 1 and zFar 3, m[10] is -2 and m[14] is -3: eye z -1 gives clip z -1 over w 1,
    // depth -1, and eye z -3 gives 3 over 3, depth 1.
    const GLdouble m[16] = {
        f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, -(zFar + zNear) / depth, -1, 0, 0, -2 * zNear * zFar / depth,
        0};
    glMultMatrixd(m);
}

GLint gluProject(GLdouble objX, GLdouble objY, GLdouble objZ, const GLdouble model[16],
                 const GLdouble projection[16], const GLint viewport[4], GLdouble* winX, GLdouble* winY,
                 GLdouble* winZ)
{
    const GLdouble object[4] = {objX, objY, objZ, 1};
    GLdouble eye[4];
    GLdouble clip[4];
    Transform(model, object, eye);
    Transform(projection, eye, clip);
    if (clip[3] == 0)
    {
        return GL_FALSE;
    }
    // After the division the visible range is -1 to 1. In a viewport starting at 0 and 200 wide, x
    // = 0.5 lands at 150.
    const GLdouble x = clip[0] / clip[3];
    const GLdouble y = clip[1] / clip[3];
    const GLdouble z = clip[2] / clip[3];
    *winX = viewport[0] + (x + 1) * viewport[2] / 2;
    *winY = viewport[1] + (y + 1) * viewport[3] / 2;
    *winZ = (z + 1) / 2;
    return GL_TRUE;
}

GLint gluUnProject(GLdouble winX, GLdouble winY, GLdouble winZ, const GLdouble model[16],
                   const GLdouble projection[16], const GLint viewport[4], GLdouble* objX, GLdouble* objY,
                   GLdouble* objZ)
{
    GLdouble product[16];
    GLdouble inverse[16];
    // The projection stands on the left, so the model matrix applies first, as in gluProject.
    Multiply(projection, model, product);
    // The viewport's width and height are divisors below, so a zero in either is refused before
    // any inversion.
    if (viewport[2] == 0 || viewport[3] == 0 || !Invert(product, inverse))
    {
        return GL_FALSE;
    }
    const GLdouble normalised[4] = {(winX - viewport[0]) / viewport[2] * 2 - 1,
                                    (winY - viewport[1]) / viewport[3] * 2 - 1, winZ * 2 - 1, 1};
    GLdouble object[4];
    Transform(inverse, normalised, object);
    if (object[3] == 0)
    {
        return GL_FALSE;
    }
    *objX = object[0] / object[3];
    *objY = object[1] / object[3];
    *objZ = object[2] / object[3];
    return GL_TRUE;
}

} // namespace MvPlatform
