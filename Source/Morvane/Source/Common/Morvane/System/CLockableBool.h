#pragma once

#include "Morvane/System/CCriticalSection.h"

namespace Morvane::System
{

// A critical section carrying one flag; the owner reads and writes m_Value while holding the
// section and sets its first value right after construction.
class CLockableBool : public CCriticalSection
{
public:
    bool m_Value = false;
};

} // namespace Morvane::System
