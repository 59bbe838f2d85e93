#pragma once

// A plain event over another event's native counterpart: what a light widget gets when the pointer
// left it for another one, so that it sees no position. Refers to the native event, which must
// outlive it. Main thread.

#include "Morvane/GUI/IEvent.h"

namespace Morvane::GUI::Private
{

class CEvent : public virtual IEvent
{
public:
    explicit CEvent(INativeEvent* native) : m_Native(native) {}

    INativeEvent* GetNativeEvent() override { return m_Native; }

private:
    INativeEvent* m_Native;
};

} // namespace Morvane::GUI::Private
