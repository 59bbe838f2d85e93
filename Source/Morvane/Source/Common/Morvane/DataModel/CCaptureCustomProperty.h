#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CCustomPropertyInitHolder.h"
#include "Morvane/DataModel/TCaptureObject.h"

namespace Morvane::DataModel::Objects
{

// The plain capture object of a custom property: an owned clone of an IDynamicPropertyValue with its
// CCustomPropertyInfo. When its creator gives an initializer factory, the object makes one initializer
// at its first write, connects it to its information and has it prepare a fresh clone of every value
// set; an equal value then replaces the stored one silently. No lock of its own; one thread at a time.
class CCaptureCustomProperty
    : public virtual TCaptureObject<IConstCustomPropertyInfo, CCustomPropertyInfo, Core::CEventProvider>
{
public:
    using Base = TCaptureObject<IConstCustomPropertyInfo, CCustomPropertyInfo, Core::CEventProvider>;

    // The factory is not owned and must outlive the object.
    explicit CCaptureCustomProperty(ICustomPropertyInitFactory* initFactory = nullptr);
    // The same factory; the copy makes its own initializer at its first write.
    CCaptureCustomProperty(const CCaptureCustomProperty& other);
    ~CCaptureCustomProperty() override = default;

    using Base::SetValue;
    void WriteValue(const IDynamicPropertyValue& value) override;

private:
    CCustomPropertyInitHolder m_Init;
};

} // namespace Morvane::DataModel::Objects
