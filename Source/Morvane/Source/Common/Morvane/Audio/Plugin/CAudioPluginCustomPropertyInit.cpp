#include "Morvane/Audio/Plugin/CAudioPluginCustomPropertyInit.h"

#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/InitDynamicPropertyValue.h"

namespace Morvane::Audio::Plugin
{

void CAudioPluginCustomPropertyInit::Execute(DataModel::Objects::IDynamicPropertyValue* value)
{
    if (value == nullptr)
    {
        return;
    }
    const DSP::AudioInitInfo init = m_Core->GetAudioInitInfo();
    // The core holds no model yet, so the value gets no preferences.
    InitDynamicPropertyValueFromModel(value, m_Info, nullptr, nullptr, &init);
}

} // namespace Morvane::Audio::Plugin
