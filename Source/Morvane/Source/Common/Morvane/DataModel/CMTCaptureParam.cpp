/*
 * Keeps a parameter's value both in the holder and in an atomic copy, which Hold updates together.
 * WriteValue clamps to the range first, while StoreValue takes the lock and stores the value as
 * given.
 */
#include "Morvane/DataModel/CMTCaptureParam.h"

#include "Morvane/DataModel/CCaptureParam.h"

namespace Morvane::DataModel::Objects
{

CMTCaptureParam::CMTCaptureParam(Core::ILock* lock)
    : Base(lock), m_InfoListener(this, &CMTCaptureParam::OnInfoChanged)
{
    m_Value.store(GetHolder().GetValue(), std::memory_order_relaxed);
    GetInfo().GetChangedEvent().Connect(&m_InfoListener);
    Hold(0.0);
}

CMTCaptureParam::CMTCaptureParam(const CMTCaptureParam& other)
    : Core::IValueChangedEventProvider(other), Core::IConstCapture(other), Core::ICapture(other), Base(other),
      m_InfoListener(this, &CMTCaptureParam::OnInfoChanged)
{
    m_Value.store(GetHolder().GetValue(), std::memory_order_relaxed);
    // The listener is bound to this object, so a copy connects its own to its own information.
    GetInfo().GetChangedEvent().Connect(&m_InfoListener);
}

CMTCaptureParam::~CMTCaptureParam()
{
    // Must happen before the listener member is destroyed, or the event would keep a dangling
    // pointer.
    GetInfo().GetChangedEvent().DisconnectAll(&m_InfoListener);
}

void CMTCaptureParam::WriteValue(double value)
{
    Hold(CCaptureParam::ClampToRange(value, GetInfo()));
}

void CMTCaptureParam::StoreValue(double value)
{
    LockGuard guard(GetLock());
    Hold(value);
}

void CMTCaptureParam::Hold(double value)
{
    Holder& holder = GetHolder();
    // An equal value is skipped only once something is held, so a first write gets through.
    if (holder.IsHeld() && holder.IsEqual(value))
    {
        return;
    }
    m_Value.store(value, std::memory_order_relaxed);
    holder.SetValue(value);
}

void CMTCaptureParam::OnInfoChanged()
{
    // The stored value is handed back unchanged: nothing is clamped and nothing fires.
    StoreValue(ReadValue());
}

} // namespace Morvane::DataModel::Objects
