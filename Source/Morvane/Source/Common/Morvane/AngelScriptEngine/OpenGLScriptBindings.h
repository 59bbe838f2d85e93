#pragma once

// The OpenGL 1.1 binding of 3D views' scripts: 14 type aliases, 572 read-only constants and 187
// functions (the 183 entry points whose parameters and result are all scalars, under their standard
// prototypes, and the array forms of glLightfv, glLightiv, glMaterialfv and glMaterialiv). The calls
// need a current OpenGL context on the calling thread.

namespace AngelScript
{
class asIScriptEngine;
}

namespace Morvane::AngelScriptEngine
{

// Registers aliases, constants and functions in the engine's current default namespace, which it
// leaves unchanged. Does nothing when the library is built for maximum portability. Register at most
// once per engine.
void RegisterOpenGLScriptBindings(AngelScript::asIScriptEngine* engine);

} // namespace Morvane::AngelScriptEngine
