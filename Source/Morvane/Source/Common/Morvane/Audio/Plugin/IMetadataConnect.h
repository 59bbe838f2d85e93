#pragma once

#include "Morvane/Runtime/INamedObjectsFactory.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Audio::Plugin
{

// A custom property value that reads settings from the metadata of the property that holds it. Asked
// for by identifier; connected once after the value is created and disconnected at shut-down.
class IMetadataConnect
{
public:
    // The metadata stays owned by the caller and must outlive the connection.
    virtual void Connect(const Runtime::INamedObjectsFactory& metadata) = 0;
    virtual void Disconnect() = 0;
    virtual ~IMetadataConnect() = default;
};

} // namespace Morvane::Audio::Plugin

MV_RUNTIME_TYPE_INFO(Audio::Plugin::IMetadataConnect, Morvane::Audio::Plugin::IMetadataConnect);
