/*
 * Sends each written value through the initializer holder, which gets the value holder and the
 * information with it; copying an object copies that initializer holder along with the base.
 */
#include "Morvane/DataModel/CCaptureCustomProperty.h"

namespace Morvane::DataModel::Objects
{

CCaptureCustomProperty::CCaptureCustomProperty(ICustomPropertyInitFactory* initFactory)
    : Base(), m_Init(initFactory)
{
}

CCaptureCustomProperty::CCaptureCustomProperty(const CCaptureCustomProperty& other)
    : Core::IValueChangedEventProvider(other), Core::IConstCapture(other), Core::ICapture(other), Base(other),
      m_Init(other.m_Init)
{
}

void CCaptureCustomProperty::WriteValue(const IDynamicPropertyValue& value)
{
    m_Init.Write(GetHolder(), GetInfo(), value);
}

} // namespace Morvane::DataModel::Objects
