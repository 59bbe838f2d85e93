#include "Morvane/Math/CFunctionsComposition.h"

#include "Morvane/Math/FactoryRegistration.h"

namespace Morvane::Math
{

const char* CFunctionsComposition::GetClassId() const
{
    return Runtime::TTypeInfo<CFunctionsComposition>::GetInstance().GetGUID();
}

} // namespace Morvane::Math

namespace
{

// The factory makes an empty list that owns nothing.
[[maybe_unused]] const bool s_CFunctionsCompositionRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IFunction, Morvane::Math::CFunctionsComposition>();

} // namespace
