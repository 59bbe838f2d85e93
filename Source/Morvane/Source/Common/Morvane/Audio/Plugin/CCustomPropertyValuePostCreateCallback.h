#pragma once

#include "Morvane/Audio/DSP/IAudioInit.h"
#include "Morvane/DataModel/ICustomPropertyInit.h"

namespace Morvane::Audio::Plugin
{

class CAudioPluginModel;

// Connects the custom property values that the state reader creates to the plug-in: their metadata,
// the preferences of the plug-in model's objects, the sample rate and the audio set-up. Made on the stack
// by the state reader for one read; connected to each property's information before its element is read.
class CCustomPropertyValuePostCreateCallback : public virtual DataModel::Objects::ICustomPropertyInit
{
public:
    // Neither is owned; the record must outlive the callback, the model may be null.
    CCustomPropertyValuePostCreateCallback(CAudioPluginModel* model, const DSP::AudioInitInfo* audioInit)
        : m_Model(model), m_AudioInit(audioInit)
    {
    }

    void Connect(const DataModel::Objects::IConstCustomPropertyInfo* info) override { m_Info = info; }
    // Null does nothing.
    void Execute(DataModel::Objects::IDynamicPropertyValue* value) override;

private:
    CAudioPluginModel* m_Model;
    const DSP::AudioInitInfo* m_AudioInit;
    const DataModel::Objects::IConstCustomPropertyInfo* m_Info = nullptr;
};

} // namespace Morvane::Audio::Plugin
