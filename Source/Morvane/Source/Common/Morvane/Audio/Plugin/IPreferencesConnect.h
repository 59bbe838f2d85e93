#pragma once

#include "Morvane/Runtime/INamedObjectsFactory.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Audio::Plugin
{

// A custom property value that reads settings from a preferences source. Asked for by identifier;
// connected once after the value is created and disconnected at shut-down.
class IPreferencesConnect
{
public:
    // The factory may be a temporary: it is valid only during the call and must not be kept.
    virtual void Connect(const Runtime::INamedObjectsFactory& preferences) = 0;
    virtual void Disconnect() = 0;
    virtual ~IPreferencesConnect() = default;
};

} // namespace Morvane::Audio::Plugin

MV_RUNTIME_TYPE_INFO(Audio::Plugin::IPreferencesConnect, Morvane::Audio::Plugin::IPreferencesConnect);
