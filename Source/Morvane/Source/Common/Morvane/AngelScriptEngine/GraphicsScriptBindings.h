#pragma once

// The drawing interface of skin scripts: the namespace Mv::Graphics over the graphics layer's draw
// surface (paths, transforms, settings, fonts, solid and gradient patterns, and bitmaps that scripts
// create, load, draw into and save). A script reaches the surface it is drawing on through
// GetCurrentContext while a canvas has made it current (SetCurrentDrawSurface).
//
// Lifetimes: objects a script keeps beyond the life of their surface (a Context over the current
// surface after its bracket, the settings, path, source, mask, transform, font and pattern factory of
// a Context that is gone, a pattern of a surface that is gone) stay safe to hold and raise the script
// exception "Dead object access" on every use. A Context built on a Bitmap keeps that Bitmap alive.
//
// LoadImageFile and SaveImageFile reach only the folders of the engine's file access, as the script
// file types do (CScriptFileAccess): another path is refused with the script exception naming it, and
// nothing is read or written.
// Everything runs on the thread that runs the skin's scripts and draws the editor.

namespace AngelScript
{
class asIScriptEngine;
}

namespace Morvane::AngelScriptEngine
{

class CScriptFileAccess;

inline constexpr const char* kDeadObjectAccess = "Dead object access";

// Registers the whole namespace, then sets the engine's default namespace to "". Does nothing when the
// library is built for maximum portability (every binding is native). Register at most once per engine.
// The file access must outlive the engine's scripts.
void RegisterGraphicsScriptBindings(AngelScript::asIScriptEngine* engine, CScriptFileAccess& access);

} // namespace Morvane::AngelScriptEngine
