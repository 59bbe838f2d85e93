/*
 * Keeps the current surface and a stack of its open brackets in one static slot, without a lock.
 * Setting a surface opens a bracket with a fresh token, unless it puts back the innermost
 * bracket's previous surface, which closes that bracket; the token queries read the same stack.
 */
#include "Morvane/Graphics/CurrentDrawSurface.h"

#include <algorithm>

namespace Morvane::Graphics
{

namespace
{

struct SBracket
{
    IDrawSurface* surface = nullptr;
    // The surface that was current before the bracket, which puts it back to close it.
    IDrawSurface* previous = nullptr;
    std::uint64_t token = 0;
};

struct SSlot
{
    IDrawSurface* current = nullptr;
    SBracket open[kMaxOpenBrackets];
    int depth = 0;
    // Raised before each use, so the first token is 1 and 0 stays free to mean none.
    std::uint64_t lastToken = 0;
};

SSlot& GetSlot()
{
    static SSlot slot;
    return slot;
}

} // namespace

IDrawSurface* SetCurrentDrawSurface(IDrawSurface* surface)
{
    SSlot& slot = GetSlot();
    IDrawSurface* previous = slot.current;
    slot.current = surface;
    if (slot.depth > 0 && slot.open[slot.depth - 1].previous == surface)
    {
        // The innermost bracket ends.
        --slot.depth;
    }
    else if (surface != nullptr)
    {
        if (slot.depth == kMaxOpenBrackets)
        {
            // With 32 open, the oldest entry is dropped: entries 1 to 31 move down and the new one
            // takes index 31.
            std::move(slot.open + 1, slot.open + kMaxOpenBrackets, slot.open);
            --slot.depth;
        }
        slot.open[slot.depth++] = SBracket{surface, previous, ++slot.lastToken};
    }
    else
    {
        // Null set outside a matching bracket: nothing is being drawn any more.
        slot.depth = 0;
    }
    return previous;
}

IDrawSurface* GetCurrentDrawSurface()
{
    return GetSlot().current;
}

std::uint64_t GetCurrentDrawSurfaceBracket()
{
    const SSlot& slot = GetSlot();
    // Once more than 32 nested brackets unwind, a surface can be current with no remembered
    // bracket; the answer is then 0.
    if (slot.current == nullptr || slot.depth == 0 || slot.open[slot.depth - 1].surface != slot.current)
    {
        return 0;
    }
    return slot.open[slot.depth - 1].token;
}

bool IsDrawSurfaceBracketOpen(std::uint64_t token)
{
    const SSlot& slot = GetSlot();
    return token != 0 && std::any_of(slot.open, slot.open + slot.depth,
                                     [token](const SBracket& bracket) { return bracket.token == token; });
}

} // namespace Morvane::Graphics
