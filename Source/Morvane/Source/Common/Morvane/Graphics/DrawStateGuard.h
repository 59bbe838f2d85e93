#pragma once

// Saves a draw surface's state when made and restores it when it goes out of scope, so that what a
// block changes (transform, clip, source, settings, font) ends with the block on every way out of
// it. Drawing code uses it in place of a SaveState/RestoreState pair; a guard belongs to the thread
// of its surface and must not outlive the surface.

#include "Morvane/Graphics/IDrawSurface.h"

namespace Morvane::Graphics
{

class CDrawStateGuard
{
public:
    // Nodiscard: a guard made as a temporary would restore at once and leave the block unguarded.
    [[nodiscard]] explicit CDrawStateGuard(IDrawSurface& surface) : m_Surface(surface) { m_Surface.SaveState(); }
    ~CDrawStateGuard() { m_Surface.RestoreState(); }

    CDrawStateGuard(const CDrawStateGuard&) = delete;
    CDrawStateGuard& operator=(const CDrawStateGuard&) = delete;

private:
    IDrawSurface& m_Surface;
};

} // namespace Morvane::Graphics
