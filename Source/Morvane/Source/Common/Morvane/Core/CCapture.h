#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/ICapture.h"

namespace Morvane::Core
{

// A capture state without a value, for objects that need a gesture state of their own: read-only value
// wrappers, viewers mirroring the object they show, action controls. No lock; one thread at a time.
// A copy takes the captured flag, never the listeners.
class CCapture : public virtual ICapture
{
public:
    CCapture() = default;
    CCapture(const CCapture& other);
    CCapture& operator=(const CCapture& other);
    ~CCapture() override = default;

    IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }
    bool IsCaptured() const override { return m_Captured; }
    void BeginCapture() override;
    void EndCapture() override;

private:
    mutable CEventProvider m_BeginCaptureEvent;
    mutable CEventProvider m_EndCaptureEvent;
    bool m_Captured = false;
};

} // namespace Morvane::Core
