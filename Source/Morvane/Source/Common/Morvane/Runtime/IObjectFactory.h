#pragma once

namespace Morvane::Runtime
{

// Creates objects for a (class identifier, interface identifier) pair. The result is already converted to
// a pointer to the interface named by interfaceId, so the caller casts the void* to that interface only,
// owns the object and deletes it through that interface's virtual destructor.
class IObjectFactory
{
public:
    virtual void* Create(const char* classId, const char* interfaceId) = 0;
    // constexpr so that the stateless factories can be constant-initialised statics.
    virtual constexpr ~IObjectFactory() = default;
};

} // namespace Morvane::Runtime
