#pragma once

#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/TStaticFactory.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Math
{

// Registers the static factories of the classes C... for creation through interface I, in the order
// given, from one static initialiser of the file that defines the classes. True when every pair was
// new. Only the factory objects of TStaticFactory are used, not its self-registering member.
template <class I, class... C>
bool RegisterFactories()
{
    const char* interfaceId = Runtime::TTypeInfo<I>::GetInstance().GetGUID();
    bool registered = true;
    ((registered = Runtime::RegisterObjectFactory(Runtime::TTypeInfo<C>::GetInstance().GetGUID(), interfaceId,
                                                  &Runtime::TStaticFactory<C, I>::factory) &&
                   registered),
     ...);
    return registered;
}

} // namespace Morvane::Math
