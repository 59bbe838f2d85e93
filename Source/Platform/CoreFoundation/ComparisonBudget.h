#pragma once

// The work one comparison of containers may do on a thread (CFEqual, isEqual: of arrays and
// dictionaries). Objects shared between parts of a list are compared again at every place they are
// held, so two lists of a few hundred bytes can stand for more objects than any memory holds; the
// comparison counts the objects and the bytes of strings and data as it expands them, and once past
// kMaxExpandedObjects or kMaxExpandedBytes it answers "not equal" at once, to its outermost caller.
//
// Threads: each thread has a budget of its own; nothing is shared.

#include "Platform/CoreFoundation/CFBase.h"

#include <cstddef>

namespace MvPlatform
{

// Held by a container's comparison for its length: the outermost one on the thread opens the budget,
// the ones nested inside it spend from the same.
class CComparisonBudget
{
public:
    CComparisonBudget();
    ~CComparisonBudget();
    CComparisonBudget(const CComparisonBudget&) = delete;
    CComparisonBudget& operator=(const CComparisonBudget&) = delete;

    // Counts elements about to be compared; false once the budget is spent, and from then on until
    // the outermost comparison ends.
    bool SpendObjects(std::size_t objects);
    // Counts bytes of strings or data about to be compared, when a container comparison is under way
    // on this thread (a comparison of two strings alone is not bounded); false once the budget is spent.
    static bool SpendBytes(std::size_t bytes);
};

} // namespace MvPlatform
