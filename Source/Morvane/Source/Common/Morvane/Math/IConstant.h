#pragma once

#include "Morvane/Serialization/ITypeSerializable.h"

namespace Morvane::Math
{

// A value without a variable, possibly computed from a constant formula. Stored and re-created like
// IFunction, under the identifier of IConstant.
class IConstant : public virtual Serialization::ITypeSerializable
{
public:
    ~IConstant() override = default;
    virtual double GetValue() const = 0;
    // A new object equal to this one, owned by the caller.
    virtual IConstant* Clone() const = 0;
};

} // namespace Morvane::Math
