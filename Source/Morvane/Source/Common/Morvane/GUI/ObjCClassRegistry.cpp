/*
 * Maps class names to the Objective-C classes built at run time, so that a name is registered with
 * the runtime once and later builders find the same class. Registering and disposing change the
 * runtime and the map under one lock, which keeps the two in step.
 */
#include "Morvane/GUI/ObjCClassRegistry.h"

#include "Morvane/Core/CAutoLock.h"

using namespace MvPlatform;

namespace Morvane::GUI
{

std::size_t ObjCClassRegistry::NameHash::operator()(const std::string& name) const
{
    // 32-bit unsigned arithmetic wraps as the hash requires, and an empty name gives this start
    // value unchanged.
    std::uint32_t hash = 0x811c9dc5u;
    for (unsigned char byte : name)
    {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

ObjCClassRegistry::ObjCClassRegistry()
{
    m_Classes.max_load_factor(1.0f);
}

ObjCClassRegistry::~ObjCClassRegistry()
{
    DisposeAll();
}

ObjCClassRegistry& ObjCClassRegistry::Instance()
{
    // Destroyed with the image, which disposes the classes it built.
    static ObjCClassRegistry registry;
    return registry;
}

bool ObjCClassRegistry::Register(Class objectClass)
{
    if (objectClass == nil)
    {
        return false;
    }
    Core::CAutoLock guard(m_Lock);
    const std::string name = class_getName(objectClass);
    auto found = m_Classes.find(name);
    if (found != m_Classes.end())
    {
        // Another builder got here first: its class stays, and this pair would otherwise be
        // neither registered nor disposed.
        if (found->second != objectClass)
        {
            // Only a different class with the same name gets here, so registering the same class
            // twice leaves it alive and still answers true.
            objc_disposeClassPair(objectClass);
        }
        return true;
    }
    objc_registerClassPair(objectClass);
    m_Classes.emplace(name, objectClass);
    return true;
}

Class ObjCClassRegistry::Find(const char* name)
{
    if (name == nullptr)
    {
        return nil;
    }
    Core::CAutoLock guard(m_Lock);
    auto found = m_Classes.find(name);
    return found != m_Classes.end() ? found->second : nil;
}

void ObjCClassRegistry::Unregister(const char* name)
{
    if (name == nullptr)
    {
        return;
    }
    Core::CAutoLock guard(m_Lock);
    auto found = m_Classes.find(name);
    if (found != m_Classes.end())
    {
        // The runtime requires that no instance or subclass of the class is left when its pair is
        // disposed.
        objc_disposeClassPair(found->second);
        m_Classes.erase(found);
    }
}

void ObjCClassRegistry::DisposeAll()
{
    Core::CAutoLock guard(m_Lock);
    for (auto& [name, objectClass] : m_Classes)
    {
        objc_disposeClassPair(objectClass);
    }
    m_Classes.clear();
}

} // namespace Morvane::GUI
