#pragma once

#include "Morvane/DataModel/ICustomPropertyInit.h"

namespace Morvane::Audio::Plugin
{

class CAudioPluginInternalsBase;

// The initializer that an input custom-property item of the plug-in core runs on every value it
// creates by copying, before the value is published: it connects the value to the property's metadata
// and to the preferences of the plug-in model's global model, and hands it the core's current audio
// set-up. Runs on the thread that sets the item's value.
class CAudioPluginCustomPropertyInit : public virtual DataModel::Objects::ICustomPropertyInit
{
public:
    // The core is not owned and must outlive the initializer.
    explicit CAudioPluginCustomPropertyInit(CAudioPluginInternalsBase* core) : m_Core(core) {}
    CAudioPluginCustomPropertyInit(const CAudioPluginCustomPropertyInit&) = delete;
    CAudioPluginCustomPropertyInit& operator=(const CAudioPluginCustomPropertyInit&) = delete;
    ~CAudioPluginCustomPropertyInit() override = default;

    // The information is not owned; null disconnects.
    void Connect(const DataModel::Objects::IConstCustomPropertyInfo* info) override { m_Info = info; }
    // Null does nothing.
    void Execute(DataModel::Objects::IDynamicPropertyValue* value) override;

private:
    CAudioPluginInternalsBase* m_Core;
    const DataModel::Objects::IConstCustomPropertyInfo* m_Info = nullptr;
};

} // namespace Morvane::Audio::Plugin
