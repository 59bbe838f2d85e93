#pragma once

#include "Morvane/Core/IEnable.h"
#include "Morvane/Core/IEventProvider.h"

namespace Morvane::AppEngine
{
class ISkinModel;
}

namespace Morvane::Audio::Plugin
{

// A plug-in instance's scripted models: its own instance model and the process-wide shared and global
// models it holds, each null when the product has no such model file. The enabled state is the instance
// model's (true without one). The getters read the pointers without waiting; everything done to the
// models themselves runs on the process-wide model thread.
class IAudioPluginModel : public virtual Core::IEnable
{
public:
    ~IAudioPluginModel() override = default;

    virtual const AppEngine::ISkinModel* GetModel() const = 0;
    virtual AppEngine::ISkinModel* GetModel() = 0;
    virtual const AppEngine::ISkinModel* GetSharedModel() const = 0;
    virtual AppEngine::ISkinModel* GetSharedModel() = 0;
    virtual const AppEngine::ISkinModel* GetGlobalModel() const = 0;
    virtual AppEngine::ISkinModel* GetGlobalModel() = 0;
    // Fires on the model thread when a persistent object of the instance or shared model, or a
    // published plug-in object, changes.
    virtual Core::IEventProvider* GetPersistentObjectChangedEvent() = 0;
    // Likewise for the objects registered with change tracking.
    virtual Core::IEventProvider* GetTrackedObjectChangedEvent() = 0;
};

} // namespace Morvane::Audio::Plugin
