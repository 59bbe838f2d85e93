#pragma once

// The run-time classes this image built, by exact name, one registry per image. It is made on first
// use and disposes every class it registered when the image unloads (static destruction), so no
// instance of them may outlive the image. One recursive lock guards every operation; any thread.

#include "Morvane/System/CCriticalSection.h"
#include "Platform/ObjCRuntime/ObjCRuntime.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace Morvane::GUI
{

class ObjCClassRegistry
{
public:
    static ObjCClassRegistry& Instance();

    // Registers the pair with the runtime and keeps it. When the name is taken (another builder of
    // this image registered first), the registered class stays and the pair given is disposed, so
    // that it neither leaks nor gets instances; the builder then finds the registered class. False
    // only for nil.
    bool Register(MvPlatform::Class objectClass);
    // Nil for a null or unknown name.
    MvPlatform::Class Find(const char* name);
    // Disposes the pair stored under the name and forgets it.
    void Unregister(const char* name);
    void DisposeAll();

    ObjCClassRegistry(const ObjCClassRegistry&) = delete;
    ObjCClassRegistry& operator=(const ObjCClassRegistry&) = delete;

private:
    ObjCClassRegistry();
    ~ObjCClassRegistry();

    // FNV-1a over the bytes of the name.
    struct NameHash
    {
        std::size_t operator()(const std::string& name) const;
    };

    System::CCriticalSection m_Lock;
    std::unordered_map<std::string, MvPlatform::Class, NameHash> m_Classes;
};

} // namespace Morvane::GUI
