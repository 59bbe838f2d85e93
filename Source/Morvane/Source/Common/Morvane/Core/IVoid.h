#pragma once

#include "Morvane/Core/IDestroy.h"

namespace Morvane::Core
{

// A holder of an object of a type unknown to its keeper: containers of
// heterogeneous holders (one per interface of a dynamic object) read the held
// object as an untyped pointer. The typed holders offer a typed Get of their own,
// so the untyped access has its own name.
class IVoid : public IDestroy
{
public:
    virtual void* GetVoid() = 0;
    virtual const void* GetVoid() const = 0;
};

} // namespace Morvane::Core
