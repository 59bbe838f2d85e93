#pragma once

// Stand-in of OpenGL, GLU and AppKit's OpenGL classes: GL itself is Mesa's, rendered in software
// through OSMesa (GL/gl.h declares it); the pixel formats, contexts and GLU calls are the stand-in's.
// Tests read GL state with glGet and call sequences with GL's feedback mode.

#include "Platform/OpenGL/GLU.h"
#include "Platform/OpenGL/NSOpenGL.h"

#include <GL/gl.h>
