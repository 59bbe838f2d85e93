#pragma once

namespace Morvane::Runtime
{

// An object asked for its interfaces at run time by interface identifier (TTypeInfo<I>::GetGUID) instead
// of being cast at compile time. Every model value published to skins, scripts and serializers is one.
class IDynamicObject
{
public:
    // The object's implementation of the interface, to be cast to it; null when the object does not
    // offer it or the identifier is null. Identifiers are compared byte for byte.
    virtual void* GetInterface(const char* interfaceId) = 0;
    virtual const void* GetInterface(const char* interfaceId) const = 0;
    virtual ~IDynamicObject() = default;
};

} // namespace Morvane::Runtime
