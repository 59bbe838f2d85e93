#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/Math/IConstant.h"

namespace Morvane::DataModel::Objects
{

// Shows a constant of the math layer (a number, possibly from a formula) as a read-only parameter, so
// that widgets and links bind to it like to any parameter. The value is asked of the constant at every
// read and never clamped into the information's range. The adapter itself fires no event: subclasses
// that replace or rebuild the constant fire value-changed. One thread at a time.
class CConstantToCaptureParamAdapter : public virtual TIConstCaptureObject<double, IConstParamInfo>
{
public:
    // Without a constant the adapter owns a constant 0. A borrowed constant must outlive the adapter.
    explicit CConstantToCaptureParamAdapter(const Math::IConstant* constant = nullptr, bool owned = true);
    // An owned clone of the other's constant.
    CConstantToCaptureParamAdapter(const CConstantToCaptureParamAdapter& other);
    ~CConstantToCaptureParamAdapter() override = default;

    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }
    double GetValue() const override { return m_Constant.Get()->GetValue(); }
    const CParamInfo& GetInfo() const override { return m_Info; }
    CParamInfo& GetInfo() override { return m_Info; }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }
    bool IsCaptured() const override { return m_Captured; }

protected:
    CParamInfo m_Info;
    Core::TOwnershipWithClone<const Math::IConstant> m_Constant;
    bool m_Captured = false;
    mutable Core::CEventProvider m_ValueChangedEvent;
    mutable Core::CEventProvider m_BeginCaptureEvent;
    mutable Core::CEventProvider m_EndCaptureEvent;
};

} // namespace Morvane::DataModel::Objects
