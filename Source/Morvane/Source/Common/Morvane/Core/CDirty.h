#pragma once

#include "Morvane/Core/IDirty.h"

namespace Morvane::Core
{

// A plain change flag, clean when built; no event.
class CDirty : public virtual IDirty
{
public:
    bool IsDirty() const override { return m_Dirty; }
    void SetClean() override { m_Dirty = false; }
    void SetDirty() override { m_Dirty = true; }

private:
    bool m_Dirty = false;
};

} // namespace Morvane::Core
