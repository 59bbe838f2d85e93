#pragma once

// The process-wide slot naming the surface that a script is drawing on. A script-drawn canvas brackets
// its script's drawing code: previous = SetCurrentDrawSurface(its surface); draw;
// SetCurrentDrawSurface(previous). The slot never owns the surface. No lock: setting, drawing and
// reading all happen on the thread that draws the editor.

#include <cstdint>

namespace Morvane::Graphics
{

class IDrawSurface;

// Stores the surface (may be null) and returns the one it replaces.
IDrawSurface* SetCurrentDrawSurface(IDrawSurface* surface);
// Null when no drawing is under way.
IDrawSurface* GetCurrentDrawSurface();

// Script objects made over the current surface must stop using it once its bracket has ended (the
// surface may be gone by then). The slot therefore names each bracket: a non-zero token for the
// bracket that installed the current surface (0 when none is current). A token stays open while its
// bracket, or one nested in it, is under way; putting the previous surface back closes the bracket.
// Only the innermost brackets are remembered (kMaxOpenBrackets): older tokens read as closed, which
// errs on the safe side.
std::uint64_t GetCurrentDrawSurfaceBracket();
bool IsDrawSurfaceBracketOpen(std::uint64_t token);

inline constexpr int kMaxOpenBrackets = 32;

} // namespace Morvane::Graphics
