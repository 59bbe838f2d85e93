#include "Morvane/DataModel/CMTCaptureCustomProperty.h"

namespace Morvane::DataModel::Objects
{

CMTCaptureCustomProperty::CMTCaptureCustomProperty(Core::ILock* lock) : Base(lock) {}

CMTCaptureCustomProperty::CMTCaptureCustomProperty(const CMTCaptureCustomProperty& other)
    : Core::IValueChangedEventProvider(other), Core::IConstCapture(other), Core::ICapture(other), Base(other),
      m_InitFactory(other.m_InitFactory)
{
}

void CMTCaptureCustomProperty::SetInitFactory(ICustomPropertyInitFactory* initFactory)
{
    m_Init.reset();
    m_InitFactory = initFactory;
}

ICustomPropertyInit* CMTCaptureCustomProperty::GetInit()
{
    if (m_InitFactory != nullptr && m_Init == nullptr)
    {
        m_Init.reset(m_InitFactory->Create());
        if (m_Init != nullptr)
        {
            m_Init->Connect(&GetInfo());
        }
    }
    return m_Init.get();
}

void CMTCaptureCustomProperty::WriteValue(const IDynamicPropertyValue& value)
{
    ICustomPropertyInit* init = GetInit();
    if (init == nullptr)
    {
        GetHolder().SetValue(value);
        return;
    }
    IDynamicPropertyValue* clone = value.Clone();
    if (clone == nullptr)
    {
        // Readers get the stored value by reference: keep the previous one.
        return;
    }
    init->Execute(clone);
    Holder& holder = GetHolder();
    const bool changed =
        !holder.IsHeld() || (&holder.GetValue() != clone && !holder.GetValue().IsEqual(*clone));
    // The prepared clone replaces the stored value also when the two are equal.
    holder.Attach(clone, true);
    if (changed)
    {
        holder.NotifyValueChanged();
    }
}

} // namespace Morvane::DataModel::Objects
