/*
 * Instantiates the four list-folding functions and registers each as an IFunction, so that stored
 * ones can be re-created by type.
 */
#include "Morvane/Math/TFunctionsOperation.h"

#include "Morvane/Math/FactoryRegistration.h"

template class Morvane::Math::TFunctionsOperation<&Morvane::Math::FunctionsLibrary::Sum>;
template class Morvane::Math::TFunctionsOperation<&Morvane::Math::FunctionsLibrary::Difference>;
// A null first entry counts as 0, not 1: null, 3 and 2 multiply to 0.
template class Morvane::Math::TFunctionsOperation<&Morvane::Math::FunctionsLibrary::Product>;
// Folding runs from the left: 12, 3 and 2 give (12 / 3) / 2 = 2, so reordering entries changes the
// result.
template class Morvane::Math::TFunctionsOperation<&Morvane::Math::FunctionsLibrary::Division>;

namespace
{

// The factories make an empty list that owns nothing; one static initialiser per class, in this order.
[[maybe_unused]] const bool s_DiffRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IFunction, Morvane::Math::CFunctionsDiff>();
[[maybe_unused]] const bool s_ProductRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IFunction, Morvane::Math::CFunctionsProduct>();
[[maybe_unused]] const bool s_RatioRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IFunction, Morvane::Math::CFunctionsRatio>();
[[maybe_unused]] const bool s_SumRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IFunction, Morvane::Math::CFunctionsSum>();

} // namespace
