#pragma once

#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CCustomPropertyInitHolder.h"
#include "Morvane/DataModel/TCaptureObject.h"
#include "Morvane/System/CMTEventProvider.h"

namespace Morvane::DataModel::Objects
{

// The thread-safe capture object of a custom property: an owned clone of the value. The shared
// metadata gives it an initializer factory after construction; the object then makes one initializer
// at its next write and has it prepare a fresh clone of every value set, an equal value replacing the
// stored one silently. Threads as for CMTCaptureParam; SetInitFactory is called by the creator before
// other threads write.
class CMTCaptureCustomProperty
    : public virtual TCaptureObject<IConstCustomPropertyInfo, CCustomPropertyInfo, System::CMTEventProvider>
{
public:
    using Base = TCaptureObject<IConstCustomPropertyInfo, CCustomPropertyInfo, System::CMTEventProvider>;

    // The lock is not owned and must outlive the object.
    explicit CMTCaptureCustomProperty(Core::ILock* lock = nullptr);
    // No lock and no listeners; the same factory, and an initializer of its own at its first write.
    CMTCaptureCustomProperty(const CMTCaptureCustomProperty& other);
    ~CMTCaptureCustomProperty() override = default;

    // Deletes the initializer made from the previous factory and keeps the new one (not owned; it must
    // outlive the object, null for none).
    void SetInitFactory(ICustomPropertyInitFactory* initFactory);

    using Base::SetValue;
    void WriteValue(const IDynamicPropertyValue& value) override;

private:
    CCustomPropertyInitHolder m_Init;
};

} // namespace Morvane::DataModel::Objects
