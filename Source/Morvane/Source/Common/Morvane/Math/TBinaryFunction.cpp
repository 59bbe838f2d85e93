/*
 * Emits the code of the two-variable library classes and registers their factories under
 * IBinaryFunction. One list macro drives both steps, so an entry added there is instantiated and
 * registered together.
 */
#include "Morvane/Math/TBinaryFunction.h"

#include "Morvane/Math/FactoryRegistration.h"
#include "Morvane/Math/TSharedInstance.h"

namespace Morvane::Math
{

template <FunctionsLibrary::BinaryFunction F>
IBinaryFunction* TBinaryFunction<F>::Instance()
{
    // Each F has its own static, hence one shared object per library function.
    static TSharedInstance<TBinaryFunction> instance;
    return instance.Get();
}

} // namespace Morvane::Math

#define MV_MATH_DEFINE_BINARY_FUNCTION(Name)                                                                 \
    template class Morvane::Math::TBinaryFunction<&Morvane::Math::FunctionsLibrary::Name>;
// Must follow the definition of Instance: an explicit instantiation emits only members already
// defined at that point.
MV_MATH_BINARY_FUNCTIONS(MV_MATH_DEFINE_BINARY_FUNCTION)
#undef MV_MATH_DEFINE_BINARY_FUNCTION

namespace
{

// The leading comma lets the entries continue the template argument list that starts with the
// interface.
#define MV_MATH_BINARY_FUNCTION_CLASS(Name)                                                                  \
    , Morvane::Math::TBinaryFunction<&Morvane::Math::FunctionsLibrary::Name>

// Registration stores the factories only; no shared instance is built at load.
[[maybe_unused]] const bool s_TBinaryFunctionRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IBinaryFunction MV_MATH_BINARY_FUNCTIONS(
        MV_MATH_BINARY_FUNCTION_CLASS)>();

#undef MV_MATH_BINARY_FUNCTION_CLASS

} // namespace
