#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IEnable.h"

namespace Morvane::Core
{

// An enabled flag (true when built) with its changed event, embedded by value in drag sources and
// targets, layout cells and the like. A copy takes the flag, not the listeners.
class CEnable : public virtual IEnable
{
public:
    CEnable() = default;
    CEnable(const CEnable& other);
    CEnable& operator=(const CEnable& other);

    bool IsEnabled() const override { return m_Enabled; }
    IEventProvider& GetEnableChangedEvent() const override { return m_EnableChangedEvent; }
    // Fires the changed event only when the value differs from the current one.
    void SetEnabled(bool enabled) override;

private:
    bool m_Enabled = true;
    mutable CEventProvider m_EnableChangedEvent;
};

} // namespace Morvane::Core
