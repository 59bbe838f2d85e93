#pragma once

#include "Morvane/Audio/DSP/CProcessorIOMap.h"
#include "Morvane/Audio/DSP/IAudioInit.h"
#include "Morvane/Audio/Plugin/IAudioPlugin.h"
#include "Morvane/Audio/Plugin/IMetadataConnect.h"
#include "Morvane/Audio/Plugin/IPreferencesConnect.h"
#include "Morvane/Core/IRefCountItem.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/Runtime/TTypeInfo.h"

namespace Morvane::Audio::PluginHost
{

// The two connection faces of a slot value have the same operations, so a value implements each under a
// name of its own; these faces forward to them.
class CMetadataConnectFace : public virtual Plugin::IMetadataConnect
{
public:
    void Connect(const Runtime::INamedObjectsFactory& metadata) final { ConnectMetadata(metadata); }
    void Disconnect() final { DisconnectMetadata(); }

protected:
    virtual void ConnectMetadata(const Runtime::INamedObjectsFactory& metadata) = 0;
    virtual void DisconnectMetadata() = 0;
};

class CPreferencesConnectFace : public virtual Plugin::IPreferencesConnect
{
public:
    void Connect(const Runtime::INamedObjectsFactory& preferences) final { ConnectPreferences(preferences); }
    void Disconnect() final { DisconnectPreferences(); }

protected:
    // The preferences are valid only during the call.
    virtual void ConnectPreferences(const Runtime::INamedObjectsFactory& preferences) = 0;
    virtual void DisconnectPreferences() = 0;
};

// A plug-in slot value: the value of a custom property that names a hosted plug-in, keeps its routing and
// its saved state, and holds the loaded plug-in, shared by every copy of the value. Copies may be made and
// destroyed on any thread; one value object is changed by one thread at a time. It is connected once after
// creation (metadata, preferences, then the audio set-up); host set-up changes arrive through
// IAudioInit::Init, routing changes through SetIOMap.
class IAudioPluginPropertyValue : public virtual DataModel::Objects::IDynamicPropertyValue,
                                  public virtual DSP::IAudioInit,
                                  public virtual CPreferencesConnectFace,
                                  public virtual CMetadataConnectFace
{
public:
    using PluginItem = Core::IRefCountItem<Plugin::IAudioPlugin*>;

    // The name to show for the slot.
    virtual const char* GetPluginName() const = 0;
    // The holder of the loaded plug-in, null when none is loaded. A caller that keeps the plug-in beyond
    // the value takes its own reference.
    virtual PluginItem* GetPluginItem() const = 0;
    virtual const DSP::CProcessorIOMap& GetIOMap() const = 0;
    // A different map re-initialises the plug-in; an equal one changes nothing.
    virtual void SetIOMap(const DSP::CProcessorIOMap& map) = 0;
};

} // namespace Morvane::Audio::PluginHost

MV_RUNTIME_TYPE_INFO(Audio::PluginHost::IAudioPluginPropertyValue,
                     Morvane::Audio::PluginHost::IAudioPluginPropertyValue);
