#pragma once

// The runtime's access to the private parts of objects. Not part of the component's API.

#include "Platform/ObjCRuntime/ObjCRuntime.h"

namespace MvPlatform
{

struct RuntimeAccess
{
    static objc_object* Object(id object) { return object; }
    static const objc_object* Object(const NSObject* object) { return object; }
    static Class& Isa(id object) { return Object(object)->m_Isa; }
    static Class IsaOf(const objc_object* object) { return object->m_Isa; }
    static Class Isa(const NSObject* object) { return Object(object)->m_Isa; }
    static Class Builtin(id object) { return Object(object)->m_Builtin; }
    static std::atomic<long>& Count(id object) { return Object(object)->m_RetainCount; }
    static bool& Immortal(id object) { return Object(object)->m_Immortal; }
    static bool Immortal(const NSObject* object) { return Object(object)->m_Immortal; }
    static unsigned char* Ivars(id object) { return Object(object)->m_Ivars; }
    static std::size_t IvarCapacity(id object) { return Object(object)->m_IvarCapacity; }
    static std::uint64_t Serial(id object) { return Object(object)->m_Serial; }
    static void Setup(objc_object* object);
    // Runs the object's C++ destructor and keeps its storage, poisoned, for a while.
    static void Destroy(NSObject* object);
};

} // namespace MvPlatform
