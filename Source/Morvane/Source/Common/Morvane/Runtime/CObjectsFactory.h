#pragma once

#include <unordered_map>

#include "Morvane/Core/CCharString.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/Runtime/IObjectFactory.h"

namespace Morvane::Runtime
{

// The process-wide objects factory: maps (class identifier, interface identifier) to the factory that
// creates that class as that interface. Readers of stored data, skins and the clipboard re-create objects
// through it. Identifiers are compared byte for byte, letter case included.
//
// Threads: there is no lock. Registrations happen during static initialisation on the loading thread;
// afterwards any thread may call Create, IsRegistered and GetFactory at the same time, since nothing
// changes the map. Whoever registers or unregisters later must keep every other thread away meanwhile.
class CObjectsFactory : public IObjectFactory
{
public:
    // Built by the first call (normally the first static registration), safely from several threads.
    static CObjectsFactory& GetInstance();

    CObjectsFactory(const CObjectsFactory&) = delete;
    CObjectsFactory& operator=(const CObjectsFactory&) = delete;

    // A new object as a pointer to the interface, or null when the pair is absent or its factory refuses.
    void* Create(const char* classId, const char* interfaceId) override;

    ~CObjectsFactory() override;

    bool IsRegistered(const char* classId, const char* interfaceId) const;
    // False when the pair is already taken (the first factory stays) or the factory is null. The
    // registry never owns or deletes a factory: factories are statics that outlive it.
    bool Register(const char* classId, const char* interfaceId, IObjectFactory* factory);
    // An absent pair is ignored; the factory is neither destroyed nor told.
    void Unregister(const char* classId, const char* interfaceId);
    IObjectFactory* GetFactory(const char* classId, const char* interfaceId) const;

    // classId + "-" + interfaceId; a null identifier contributes nothing, so the key is never empty.
    static Core::CCharString BuildKey(const char* classId, const char* interfaceId);

private:
    CObjectsFactory();

    std::unordered_map<Core::CCharString, IObjectFactory*, CoreUtilities::CCharStringHash,
                       CoreUtilities::CCharStringEquals>
        m_factories;
};

bool IsObjectFactoryRegistered(const char* classId, const char* interfaceId);
void* CreateObject(const char* classId, const char* interfaceId);
bool RegisterObjectFactory(const char* classId, const char* interfaceId, IObjectFactory* factory);
void UnregisterObjectFactory(const char* classId, const char* interfaceId);
IObjectFactory* GetObjectFactory(const char* classId, const char* interfaceId);

} // namespace Morvane::Runtime
