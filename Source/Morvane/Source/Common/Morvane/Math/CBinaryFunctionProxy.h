#pragma once

#include "Morvane/Core/TOwnership.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Math
{

// Forwards to one replaceable function of two variables: a placeholder that parametrized functions
// bind later through m_Value.Set (owned or not). A proxy made with no function stands for Average.
// Stored as the type-tagged member "value".
//
// Threads: evaluation may run on several threads while nothing reads, rebinds or destroys the proxy.
class CBinaryFunctionProxy : public virtual IBinaryFunction
{
public:
    // A null function is replaced by the shared Average instance, not owned.
    explicit CBinaryFunctionProxy(const IBinaryFunction* function = nullptr, bool owned = false);
    // Holds an owned clone of the other's function.
    CBinaryFunctionProxy(const CBinaryFunctionProxy& other) : m_Value(other.m_Value) {}
    CBinaryFunctionProxy& operator=(const CBinaryFunctionProxy&) = delete;
    ~CBinaryFunctionProxy() override = default;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    const char* GetClassId() const override;
    double GetValue(double x, double y) const override { return m_Value->GetValue(x, y); }
    IBinaryFunction* Clone() const override { return new CBinaryFunctionProxy(*this); }
    // A "value" missing from a complete stream, or stored as null, gives the shared Average instance.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    Core::TOwnershipWithClone<const IBinaryFunction> m_Value;
};

} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Math::CBinaryFunctionProxy, Morvane::Math::CBinaryFunctionProxy);
