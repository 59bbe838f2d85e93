#pragma once

#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/TObjectFactory.h"

namespace Morvane::Runtime
{

// Registers class C for creation through interface I when the image is loaded. The source file that
// defines C instantiates it once per interface, at global scope:
//     template struct Morvane::Runtime::TStaticFactory<C, I>;
// which initialises `registered` during static initialisation. Code in a static library is only loaded
// when something references its object file, so a layer whose registering files may be unreferenced must
// be linked whole.
template <class C, class I>
struct TStaticFactory
{
    static constinit TObjectFactory<C, I> factory;
    // The result of the registration: false when the pair had already been registered.
    static bool registered;
};

template <class C, class I>
constinit TObjectFactory<C, I> TStaticFactory<C, I>::factory;

template <class C, class I>
bool TStaticFactory<C, I>::registered = RegisterObjectFactory(TTypeInfo<C>::GetInstance().GetGUID(),
                                                              TTypeInfo<I>::GetInstance().GetGUID(),
                                                              &TStaticFactory<C, I>::factory);

} // namespace Morvane::Runtime
