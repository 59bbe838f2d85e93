/*
 * Translates operations along a drag: what a source allows, what a destination sees, what the
 * target answers and what the session reports at its end. The four functions keep no state and
 * work apart from each other.
 */
#include "Morvane/GUI/OSXDragOperations.h"

#include "Morvane/GUI/IDragDrop.h"

namespace Morvane::GUI::OSXDragOperations
{

using namespace MvPlatform;

int FromDestinationMask(NSDragOperation mask)
{
    int operations = kDragOperationNone;
    // Generic already yields all three operations, so the single bits are read only without it.
    if ((mask & NSDragOperationGeneric) != 0)
    {
        operations = kDragOperationCopy | kDragOperationMove | kDragOperationLink;
    }
    else
    {
        if ((mask & NSDragOperationCopy) != 0)
        {
            operations |= kDragOperationCopy;
        }
        if ((mask & NSDragOperationLink) != 0)
        {
            operations |= kDragOperationLink;
        }
        if ((mask & NSDragOperationMove) != 0)
        {
            operations |= kDragOperationMove;
        }
    }
    // Tested apart from the branches above: delete alone gives move (2), and copy with delete
    // gives 3.
    if ((mask & NSDragOperationDelete) != 0)
    {
        operations |= kDragOperationMove;
    }
    return operations;
}

NSDragOperation ToDestinationAnswer(int operation)
{
    switch (operation)
    {
    case kDragOperationCopy:
        return NSDragOperationCopy;
    case kDragOperationMove:
        return NSDragOperationMove;
    case kDragOperationLink:
        return NSDragOperationLink;
    default:
        return NSDragOperationNone;
    }
}

NSDragOperation ToSourceMask(int allowed)
{
    NSDragOperation mask = NSDragOperationNone;
    if ((allowed & kDragOperationCopy) != 0)
    {
        mask |= NSDragOperationCopy;
    }
    if ((allowed & kDragOperationMove) != 0)
    {
        mask |= NSDragOperationMove | NSDragOperationDelete;
    }
    if ((allowed & kDragOperationLink) != 0)
    {
        mask |= NSDragOperationLink;
    }
    const int all = kDragOperationCopy | kDragOperationMove | kDragOperationLink;
    // Comparing with the full set demands all three bits: 7 passes, 3 does not, though 3 & 7 is
    // not zero.
    if ((allowed & all) == all)
    {
        mask |= NSDragOperationGeneric;
    }
    return mask;
}

// Matches single operations; a combined value falls to the default and gives none.
int FromSessionEnd(NSDragOperation operation)
{
    switch (operation)
    {
    case NSDragOperationCopy:
        return kDragOperationCopy;
    case NSDragOperationLink:
        return kDragOperationLink;
    case NSDragOperationMove:
    case NSDragOperationDelete:
        return kDragOperationMove;
    default:
        return kDragOperationNone;
    }
}

} // namespace Morvane::GUI::OSXDragOperations
