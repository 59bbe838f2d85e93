#include "Morvane/Runtime/CObjectsFactory.h"

#include "Morvane/Runtime/TStaticFactory.h"

namespace Morvane::Runtime
{

CObjectsFactory& CObjectsFactory::GetInstance()
{
    static CObjectsFactory instance;
    return instance;
}

CObjectsFactory::CObjectsFactory()
{
    m_factories.max_load_factor(1.0f);
}

CObjectsFactory::~CObjectsFactory() = default;

Core::CCharString CObjectsFactory::BuildKey(const char* classId, const char* interfaceId)
{
    Core::CCharString key(classId);
    key.Append("-");
    key.Append(interfaceId);
    return key;
}

void* CObjectsFactory::Create(const char* classId, const char* interfaceId)
{
    IObjectFactory* factory = GetFactory(classId, interfaceId);
    // The factory checks the identifiers once more itself, so it gets the caller's texts unchanged.
    return factory != nullptr ? factory->Create(classId, interfaceId) : nullptr;
}

bool CObjectsFactory::IsRegistered(const char* classId, const char* interfaceId) const
{
    return GetFactory(classId, interfaceId) != nullptr;
}

bool CObjectsFactory::Register(const char* classId, const char* interfaceId, IObjectFactory* factory)
{
    if (factory == nullptr)
    {
        return false;
    }
    return m_factories.try_emplace(BuildKey(classId, interfaceId), factory).second;
}

void CObjectsFactory::Unregister(const char* classId, const char* interfaceId)
{
    m_factories.erase(BuildKey(classId, interfaceId));
}

IObjectFactory* CObjectsFactory::GetFactory(const char* classId, const char* interfaceId) const
{
    if (m_factories.empty())
    {
        return nullptr;
    }
    auto found = m_factories.find(BuildKey(classId, interfaceId));
    return found != m_factories.end() ? found->second : nullptr;
}

bool IsObjectFactoryRegistered(const char* classId, const char* interfaceId)
{
    return CObjectsFactory::GetInstance().IsRegistered(classId, interfaceId);
}

void* CreateObject(const char* classId, const char* interfaceId)
{
    return CObjectsFactory::GetInstance().Create(classId, interfaceId);
}

bool RegisterObjectFactory(const char* classId, const char* interfaceId, IObjectFactory* factory)
{
    return CObjectsFactory::GetInstance().Register(classId, interfaceId, factory);
}

void UnregisterObjectFactory(const char* classId, const char* interfaceId)
{
    CObjectsFactory::GetInstance().Unregister(classId, interfaceId);
}

IObjectFactory* GetObjectFactory(const char* classId, const char* interfaceId)
{
    return CObjectsFactory::GetInstance().GetFactory(classId, interfaceId);
}

} // namespace Morvane::Runtime

// The basic value types that stored data creates by identifier. They live in this file so that they are
// registered whenever the registry itself is linked in.
template struct Morvane::Runtime::TStaticFactory<float, float>;
template struct Morvane::Runtime::TStaticFactory<double, double>;
template struct Morvane::Runtime::TStaticFactory<char, char>;
