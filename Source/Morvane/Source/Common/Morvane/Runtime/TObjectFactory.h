#pragma once

#include <cstring>

#include "Morvane/Runtime/IObjectFactory.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Runtime
{

// The factory of class C handed out as interface I (C = I for the basic value types, which start at zero).
// Stateless, so it is safe on any thread and can be a constant-initialised static (see TStaticFactory).
template <class C, class I>
class TObjectFactory : public IObjectFactory
{
public:
    constexpr TObjectFactory() = default;

    // Null unless both identifiers are exactly those of C and I (the class is compared first).
    void* Create(const char* classId, const char* interfaceId) override
    {
        if (!Matches(classId, TTypeInfo<C>::GetInstance().GetGUID()) ||
            !Matches(interfaceId, TTypeInfo<I>::GetInstance().GetGUID()))
        {
            return nullptr;
        }
        // Convert to I* before losing the type: with several or virtual bases the interface does not
        // start at the address of the object.
        I* object = new C();
        return object;
    }

    constexpr ~TObjectFactory() override = default;

    // Deletes an object made by Create, seen through I; false for any other interface identifier.
    virtual bool Destroy(const char* interfaceId, void* object)
    {
        if (!Matches(interfaceId, TTypeInfo<I>::GetInstance().GetGUID()))
        {
            return false;
        }
        delete static_cast<I*>(object);
        return true;
    }

private:
    static bool Matches(const char* given, const char* own)
    {
        return given != nullptr && std::strcmp(given, own) == 0;
    }
};

} // namespace Morvane::Runtime
