#pragma once

#include "Morvane/Core/TOwnership.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Math
{

// A function of one variable applied to the result of a function of two variables, f(x, y) = g(h(x, y)):
// a named function called on a sub-expression of x and y. The factory's object is Identity over
// Average, both shared and not owned. Stored as the type-tagged members "function" and "binaryFunction".
class CBinaryFunctionComposition : public virtual IBinaryFunction
{
public:
    CBinaryFunctionComposition();
    CBinaryFunctionComposition(const IFunction* function, const IBinaryFunction* binaryFunction, bool owned)
        : m_Function(function, owned), m_BinaryFunction(binaryFunction, owned)
    {
    }
    // Owns clones of the other's members.
    CBinaryFunctionComposition(const CBinaryFunctionComposition& other)
        : m_Function(other.m_Function), m_BinaryFunction(other.m_BinaryFunction)
    {
    }
    CBinaryFunctionComposition& operator=(const CBinaryFunctionComposition&) = delete;
    ~CBinaryFunctionComposition() override = default;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    const char* GetClassId() const override;
    double GetValue(double x, double y) const override
    {
        return m_Function->GetValue(m_BinaryFunction->GetValue(x, y));
    }
    IBinaryFunction* Clone() const override { return new CBinaryFunctionComposition(*this); }
    // A member missing from a complete stream, or stored as null, takes its default: Identity outside,
    // Average inside. True when both were read, otherwise the stream's incremental flag.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    Core::TOwnershipWithClone<const IFunction> m_Function;
    Core::TOwnershipWithClone<const IBinaryFunction> m_BinaryFunction;
};

} // namespace Morvane::Math

MV_RUNTIME_TYPE_INFO(Math::CBinaryFunctionComposition, Morvane::Math::CBinaryFunctionComposition);
