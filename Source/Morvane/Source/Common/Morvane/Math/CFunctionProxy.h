#pragma once

#include "Morvane/Core/TOwnership.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Math
{

// Forwards to one replaceable function of one variable: a placeholder that parametrized functions bind
// later through m_Value.Set (owned or not). A proxy made with no function stands for Identity. Stored
// as the type-tagged member "value".
//
// Threads: evaluation may run on several threads while nothing reads, rebinds or destroys the proxy.
class CFunctionProxy : public virtual IFunction
{
public:
    // A null function is replaced by the shared Identity instance, not owned.
    explicit CFunctionProxy(const IFunction* function = nullptr, bool owned = false);
    // Holds an owned clone of the other's function.
    CFunctionProxy(const CFunctionProxy& other) : m_Value(other.m_Value) {}
    CFunctionProxy& operator=(const CFunctionProxy&) = delete;
    ~CFunctionProxy() override = default;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    const char* GetClassId() const override;
    double GetValue(double x) const override { return m_Value->GetValue(x); }
    IFunction* Clone() const override { return new CFunctionProxy(*this); }
    // A "value" missing from a complete stream, or stored as null, gives the shared Identity instance.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    Core::TOwnershipWithClone<const IFunction> m_Value;
};

} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Math::CFunctionProxy, Morvane::Math::CFunctionProxy);
