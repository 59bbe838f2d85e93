#include "Morvane/Runtime/CDynamicObject.h"

namespace Morvane::Runtime
{

CDynamicObject::CDynamicObject()
{
    m_interfaces.max_load_factor(1.0f);
}

CDynamicObject::CDynamicObject(int expectedInterfaces) : CDynamicObject()
{
    if (expectedInterfaces > 0)
    {
        m_interfaces.reserve(static_cast<std::size_t>(expectedInterfaces));
    }
}

CDynamicObject::~CDynamicObject()
{
    for (auto& entry : m_interfaces)
    {
        delete entry.second;
    }
}

bool CDynamicObject::AddInterface(Core::IVoid* holder, const char* interfaceId)
{
    if (holder == nullptr || interfaceId == nullptr || interfaceId[0] == '\0' ||
        !m_interfaces.try_emplace(interfaceId, holder).second)
    {
        delete holder;
        return false;
    }
    return true;
}

void CDynamicObject::RemoveInterface(const char* interfaceId)
{
    if (interfaceId == nullptr)
    {
        return;
    }
    auto found = m_interfaces.find(interfaceId);
    if (found != m_interfaces.end())
    {
        Core::IVoid* holder = found->second;
        m_interfaces.erase(found);
        delete holder;
    }
}

const Core::IVoid* CDynamicObject::FindHolder(const char* interfaceId) const
{
    if (interfaceId == nullptr || m_interfaces.empty())
    {
        return nullptr;
    }
    auto found = m_interfaces.find(interfaceId);
    return found != m_interfaces.end() ? found->second : nullptr;
}

void* CDynamicObject::GetInterface(const char* interfaceId)
{
    const Core::IVoid* holder = FindHolder(interfaceId);
    return holder != nullptr ? const_cast<Core::IVoid*>(holder)->GetVoid() : nullptr;
}

const void* CDynamicObject::GetInterface(const char* interfaceId) const
{
    const Core::IVoid* holder = FindHolder(interfaceId);
    return holder != nullptr ? holder->GetVoid() : nullptr;
}

} // namespace Morvane::Runtime
