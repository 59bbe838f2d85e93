/*
 * Fills a freshly copied property value from the core's plug-in model, using the metadata last
 * connected and an audio set-up read again for each value.
 */
#include "Morvane/Audio/Plugin/CAudioPluginCustomPropertyInit.h"

#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"

namespace Morvane::Audio::Plugin
{

void CAudioPluginCustomPropertyInit::Execute(DataModel::Objects::IDynamicPropertyValue* value)
{
    if (value == nullptr)
    {
        return;
    }
    const DSP::AudioInitInfo init = m_Core->GetAudioInitInfo();
    InitDynamicPropertyValueFromPluginModel(value, m_Info, &m_Core->GetPluginModel(), &init);
}

} // namespace Morvane::Audio::Plugin
