#pragma once

#include "Morvane/Math/FunctionsLibrary.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Math
{

// A library function of two variables as an IBinaryFunction: one stateless class per function of
// FunctionsLibrary, each with one shared instance that composites point to without owning it (Average
// is the default combining function of every combination). Unlike the other classes of the layer it
// derives from its interface directly, not virtually.
//
// Threads: GetValue reads no state and may run on any thread, also concurrently on a shared instance.
template <FunctionsLibrary::BinaryFunction F>
class TBinaryFunction : public IBinaryFunction
{
public:
    // The shared instance, built on first use under a thread-safe guard and never destroyed. Never
    // delete it and never hold it owned.
    static IBinaryFunction* Instance();

    TBinaryFunction() = default;
    ~TBinaryFunction() override = default;

    bool Serialize(Serialization::IWriteDataStream& /*stream*/) const override { return true; }
    const char* GetClassId() const override
    {
        return Runtime::TTypeInfo<TBinaryFunction>::GetInstance().GetGUID();
    }
    double GetValue(double x, double y) const override { return F(x, y); }
    // Always a new object, never the shared instance.
    IBinaryFunction* Clone() const override { return new TBinaryFunction(); }
    bool DeSerialize(const Serialization::IReadDataStream& /*stream*/) override { return true; }
};

} // namespace Morvane::Math

// The library of two variables in the order of registration.
#define MV_MATH_BINARY_FUNCTIONS(ENTRY)                                                                      \
    ENTRY(Average)                                                                                           \
    ENTRY(Max)                                                                                               \
    ENTRY(Min)                                                                                               \
    ENTRY(Sum)                                                                                               \
    ENTRY(Difference)                                                                                        \
    ENTRY(Product)                                                                                           \
    ENTRY(Power)                                                                                             \
    ENTRY(Division)                                                                                          \
    ENTRY(Module)                                                                                            \
    ENTRY(Distance)                                                                                          \
    ENTRY(Equality)                                                                                          \
    ENTRY(NotEqual)                                                                                          \
    ENTRY(LowerThan)                                                                                         \
    ENTRY(LowerThanEqual)                                                                                    \
    ENTRY(GreaterThan)                                                                                       \
    ENTRY(GreaterThanEqual)                                                                                  \
    ENTRY(And)                                                                                               \
    ENTRY(Or)                                                                                                \
    ENTRY(Modulo)                                                                                            \
    ENTRY(X)                                                                                                 \
    ENTRY(Y)

#define MV_MATH_BIND_BINARY_FUNCTION(Name)                                                                   \
    MV_RUNTIME_TYPE_INFO(Math::TBinaryFunction_##Name,                                                       \
                         Morvane::Math::TBinaryFunction<&Morvane::Math::FunctionsLibrary::Name>);
MV_MATH_BINARY_FUNCTIONS(MV_MATH_BIND_BINARY_FUNCTION)
#undef MV_MATH_BIND_BINARY_FUNCTION

// The classes are instantiated once, in the file that registers their factories, so that every user
// of a shared instance also links the registration.
#define MV_MATH_DECLARE_BINARY_FUNCTION(Name)                                                                \
    extern template class Morvane::Math::TBinaryFunction<&Morvane::Math::FunctionsLibrary::Name>;
MV_MATH_BINARY_FUNCTIONS(MV_MATH_DECLARE_BINARY_FUNCTION)
#undef MV_MATH_DECLARE_BINARY_FUNCTION
