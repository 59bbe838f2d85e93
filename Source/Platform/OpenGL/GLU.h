#pragma once

// The GLU calls the framework makes, our own, from their published formulas: they work on the current
// GL context's matrices and on plain arrays, as GLU does. Matrices are column-major, as GL keeps them.
// Any thread with a current context (gluPerspective); the others touch no GL state.

#include "Platform/PlatformAPI.h"

#include <GL/gl.h>

namespace MvPlatform
{

// Multiplies the current matrix by the perspective projection of the vertical field of view fovy (in
// degrees), the aspect ratio width / height and the near and far clipping distances (both positive).
MV_PLATFORM_API void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);

// Maps the object point through model, projection and viewport to window coordinates (the depth in
// [0, 1] for points between the clipping planes). GL_FALSE, with nothing written, when the point's
// clip w is 0.
MV_PLATFORM_API GLint gluProject(GLdouble objX, GLdouble objY, GLdouble objZ, const GLdouble model[16],
                                 const GLdouble projection[16], const GLint viewport[4], GLdouble* winX,
                                 GLdouble* winY, GLdouble* winZ);

// The inverse of gluProject: the object point that the window point (x, y, depth) shows. GL_FALSE, with
// nothing written, when projection x model has no inverse or the point's w comes out 0.
MV_PLATFORM_API GLint gluUnProject(GLdouble winX, GLdouble winY, GLdouble winZ, const GLdouble model[16],
                                   const GLdouble projection[16], const GLint viewport[4], GLdouble* objX,
                                   GLdouble* objY, GLdouble* objZ);

} // namespace MvPlatform
