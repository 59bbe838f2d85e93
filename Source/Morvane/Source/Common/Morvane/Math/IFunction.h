#pragma once

#include "Morvane/Serialization/ITypeSerializable.h"

namespace Morvane::Math
{

// A function of one variable: the value of a curve, one half of a parameter's response curve, a node
// of a formula tree. It is stored as a type-tagged member under its class identifier and re-created
// through the objects factory under the identifier of IFunction. Holders keep functions as pointers
// to const, so evaluation and cloning are const.
class IFunction : public virtual Serialization::ITypeSerializable
{
public:
    ~IFunction() override = default;
    virtual double GetValue(double x) const = 0;
    // A new object equal to this one, owned by the caller.
    virtual IFunction* Clone() const = 0;
};

} // namespace Morvane::Math
