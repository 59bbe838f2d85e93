#pragma once

#include "Morvane/Serialization/ITypeSerializable.h"

namespace Morvane::Math
{

// A function of two variables: the value of a surface, the combining function of a combination, a
// node of a formula of x and y. Stored and re-created like IFunction, under the identifier of
// IBinaryFunction.
class IBinaryFunction : public virtual Serialization::ITypeSerializable
{
public:
    ~IBinaryFunction() override = default;
    virtual double GetValue(double x, double y) const = 0;
    // A new object equal to this one, owned by the caller.
    virtual IBinaryFunction* Clone() const = 0;
};

} // namespace Morvane::Math
