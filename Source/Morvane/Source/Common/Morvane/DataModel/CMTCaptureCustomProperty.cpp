/*
 * Routes each write of a custom property through the initializer holder, which gets the value
 * holder, the property information and the new value together.
 */
#include "Morvane/DataModel/CMTCaptureCustomProperty.h"

namespace Morvane::DataModel::Objects
{

CMTCaptureCustomProperty::CMTCaptureCustomProperty(Core::ILock* lock) : Base(lock) {}

CMTCaptureCustomProperty::CMTCaptureCustomProperty(const CMTCaptureCustomProperty& other)
    : Core::IValueChangedEventProvider(other), Core::IConstCapture(other), Core::ICapture(other), Base(other),
      m_Init(other.m_Init)
{
}

void CMTCaptureCustomProperty::SetInitFactory(ICustomPropertyInitFactory* initFactory)
{
    // The stored value is not touched; the new factory matters from the next write on.
    m_Init.SetFactory(initFactory);
}

void CMTCaptureCustomProperty::WriteValue(const IDynamicPropertyValue& value)
{
    m_Init.Write(GetHolder(), GetInfo(), value);
}

} // namespace Morvane::DataModel::Objects
