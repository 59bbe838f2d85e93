#include "Morvane/Audio/Plugin/CCustomPropertyValuePostCreateCallback.h"

#include "Morvane/Audio/Plugin/InitDynamicPropertyValue.h"

namespace Morvane::Audio::Plugin
{

void CCustomPropertyValuePostCreateCallback::Execute(DataModel::Objects::IDynamicPropertyValue* value)
{
    if (value == nullptr)
    {
        return;
    }
    // A plug-in model does not offer named objects yet, so the value gets no preferences.
    InitDynamicPropertyValueFromModel(value, m_Info, nullptr, nullptr, m_AudioInit);
}

} // namespace Morvane::Audio::Plugin
