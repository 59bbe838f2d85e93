/*
 * Emits the one-variable library classes, which the header declares extern, and registers their
 * factories under IFunction during static initialisation.
 */
#include "Morvane/Math/TFunction.h"

#include "Morvane/Math/FactoryRegistration.h"
#include "Morvane/Math/TSharedInstance.h"

namespace Morvane::Math
{

template <FunctionsLibrary::UnaryFunction F>
IFunction* TFunction<F>::Instance()
{
    // The guard covers only the first call's construction; later calls return the same pointer.
    static TSharedInstance<TFunction> instance;
    return instance.Get();
}

} // namespace Morvane::Math

#define MV_MATH_DEFINE_UNARY_FUNCTION(Name)                                                                  \
    template class Morvane::Math::TFunction<&Morvane::Math::FunctionsLibrary::Name>;
// Expands to one explicit instantiation per list entry, the single place where Instance is defined
// for other users to link against.
MV_MATH_UNARY_FUNCTIONS(MV_MATH_DEFINE_UNARY_FUNCTION)
#undef MV_MATH_DEFINE_UNARY_FUNCTION

namespace
{

#define MV_MATH_UNARY_FUNCTION_CLASS(Name) , Morvane::Math::TFunction<&Morvane::Math::FunctionsLibrary::Name>

// Registration stores the factories only; no shared instance is built at load.
[[maybe_unused]] const bool s_TFunctionRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IFunction MV_MATH_UNARY_FUNCTIONS(
        MV_MATH_UNARY_FUNCTION_CLASS)>();

#undef MV_MATH_UNARY_FUNCTION_CLASS

} // namespace
