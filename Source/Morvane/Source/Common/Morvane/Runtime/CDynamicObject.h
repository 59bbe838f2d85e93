#pragma once

#include <unordered_map>

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/IVoid.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/Runtime/IDynamicObject.h"

namespace Morvane::Runtime
{

// A dynamic object filled with interfaces from outside: one holder per interface identifier. The holder
// decides whether the interface object is owned (a TOwnership built with owned true deletes it with the
// holder). Used from one thread at a time.
class CDynamicObject : public virtual IDynamicObject
{
public:
    CDynamicObject();
    // Sizes the table for the expected number of interfaces.
    explicit CDynamicObject(int expectedInterfaces);

    CDynamicObject(const CDynamicObject&) = delete;
    CDynamicObject& operator=(const CDynamicObject&) = delete;

    void* GetInterface(const char* interfaceId) override;
    const void* GetInterface(const char* interfaceId) const override;

    // Deletes every holder, and through them every owned interface object.
    ~CDynamicObject() override;

    // Takes the holder in every case: for a null, empty or already present identifier it deletes the
    // holder at once and returns false (the first holder of an identifier stays).
    bool AddInterface(Core::IVoid* holder, const char* interfaceId);
    // Deletes the holder stored under the identifier; an absent identifier is ignored.
    void RemoveInterface(const char* interfaceId);

private:
    const Core::IVoid* FindHolder(const char* interfaceId) const;

    std::unordered_map<Core::CCharString, Core::IVoid*, CoreUtilities::CCharStringHash,
                       CoreUtilities::CCharStringEquals>
        m_interfaces;
};

} // namespace Morvane::Runtime
