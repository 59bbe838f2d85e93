/*
 * Finishes a newly created property value by passing it on with the plug-in model, the audio
 * set-up and the property information connected last.
 */
#include "Morvane/Audio/Plugin/CCustomPropertyValuePostCreateCallback.h"

#include "Morvane/Audio/Plugin/CAudioPluginModel.h"

namespace Morvane::Audio::Plugin
{

void CCustomPropertyValuePostCreateCallback::Execute(DataModel::Objects::IDynamicPropertyValue* value)
{
    if (value == nullptr)
    {
        return;
    }
    InitDynamicPropertyValueFromPluginModel(value, m_Info, m_Model, m_AudioInit);
}

} // namespace Morvane::Audio::Plugin
