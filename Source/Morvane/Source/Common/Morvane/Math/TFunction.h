#pragma once

#include "Morvane/Math/FunctionsLibrary.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Math
{

// A library function of one variable as an IFunction: one stateless class per function of
// FunctionsLibrary, each with one shared instance. Composites and data-model defaults point to the
// shared instance without owning it; owners that need a copy of their own (position mappers, formula
// builders) take a Clone. A stored library function is its "type" and an empty content.
//
// Threads: GetValue reads no state and may run on any thread, also concurrently on a shared instance.
template <FunctionsLibrary::UnaryFunction F>
class TFunction : public virtual IFunction
{
public:
    // The shared instance, built on first use under a thread-safe guard and never destroyed. Never
    // delete it and never hold it owned.
    static IFunction* Instance();

    TFunction() = default;
    ~TFunction() override = default;

    bool Serialize(Serialization::IWriteDataStream& /*stream*/) const override { return true; }
    const char* GetClassId() const override { return Runtime::TTypeInfo<TFunction>::GetInstance().GetGUID(); }
    double GetValue(double x) const override { return F(x); }
    // Always a new object, never the shared instance.
    IFunction* Clone() const override { return new TFunction(); }
    bool DeSerialize(const Serialization::IReadDataStream& /*stream*/) override { return true; }
};

} // namespace Morvane::Math

// The library of one variable in the order of registration.
#define MV_MATH_UNARY_FUNCTIONS(ENTRY)                                                                       \
    ENTRY(Identity)                                                                                          \
    ENTRY(Negate)                                                                                            \
    ENTRY(Square)                                                                                            \
    ENTRY(SquareRoot)                                                                                        \
    ENTRY(SignedSquare)                                                                                      \
    ENTRY(SignedSquareRoot)                                                                                  \
    ENTRY(NormSymSquare)                                                                                     \
    ENTRY(NormSymSquareRoot)                                                                                 \
    ENTRY(Exp)                                                                                               \
    ENTRY(Log)                                                                                               \
    ENTRY(NormExp)                                                                                           \
    ENTRY(NormLog)                                                                                           \
    ENTRY(NormExp1)                                                                                          \
    ENTRY(NormLog1)                                                                                          \
    ENTRY(NormExp2)                                                                                          \
    ENTRY(NormLog2)                                                                                          \
    ENTRY(NormExp3)                                                                                          \
    ENTRY(NormLog3)                                                                                          \
    ENTRY(TodB)                                                                                              \
    ENTRY(FromdB)                                                                                            \
    ENTRY(Not)                                                                                               \
    ENTRY(Cos)                                                                                               \
    ENTRY(Sin)                                                                                               \
    ENTRY(Tan)                                                                                               \
    ENTRY(Cosh)                                                                                              \
    ENTRY(Sinh)                                                                                              \
    ENTRY(Tanh)                                                                                              \
    ENTRY(Floor)                                                                                             \
    ENTRY(Ceil)                                                                                              \
    ENTRY(Round)                                                                                             \
    ENTRY(Abs)

#define MV_MATH_BIND_UNARY_FUNCTION(Name)                                                                    \
    MV_RUNTIME_TYPE_INFO(Math::TFunction_##Name,                                                             \
                         Morvane::Math::TFunction<&Morvane::Math::FunctionsLibrary::Name>);
MV_MATH_UNARY_FUNCTIONS(MV_MATH_BIND_UNARY_FUNCTION)
#undef MV_MATH_BIND_UNARY_FUNCTION

// The classes are instantiated once, in the file that registers their factories, so that every user
// of a shared instance also links the registration.
#define MV_MATH_DECLARE_UNARY_FUNCTION(Name)                                                                 \
    extern template class Morvane::Math::TFunction<&Morvane::Math::FunctionsLibrary::Name>;
MV_MATH_UNARY_FUNCTIONS(MV_MATH_DECLARE_UNARY_FUNCTION)
#undef MV_MATH_DECLARE_UNARY_FUNCTION
