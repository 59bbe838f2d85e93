/*
 * Offers a custom property value the metadata, preferences and audio set-up that its caller has,
 * through whichever interfaces the value answers for. Every source is optional, and a missing one
 * skips only its own step. The model variant wraps a model's objects in a temporary preferences
 * factory and then runs the same steps, so both entry points connect a value in one order.
 */
#include "Morvane/Audio/Plugin/InitDynamicPropertyValue.h"

#include "Morvane/Audio/DSP/ISampleRate.h"
#include "Morvane/Audio/Plugin/IMetadataConnect.h"
#include "Morvane/Audio/Plugin/IPreferencesConnect.h"
#include "Morvane/DataModel/CNamedObjectsMTProxyFactory.h"

namespace Morvane::Audio::Plugin
{

void InitDynamicPropertyValue(DataModel::Objects::IDynamicPropertyValue* value,
                              const DataModel::IConstObjectInfo* metadataSource,
                              const Runtime::INamedObjectsFactory* preferences,
                              const DSP::AudioInitInfo* init)
{
    // Tested first because every later step dereferences the value to query it.
    if (value == nullptr)
    {
        return;
    }
    // A source can exist without metadata, and Connect takes a reference, so both pointers are
    // checked before the value is queried.
    if (metadataSource != nullptr && metadataSource->GetMetadata() != nullptr)
    {
        if (IMetadataConnect* connect = QueryPropertyValueInterface<IMetadataConnect>(*value))
        {
            connect->Connect(*metadataSource->GetMetadata());
        }
    }
    if (preferences != nullptr)
    {
        if (IPreferencesConnect* connect = QueryPropertyValueInterface<IPreferencesConnect>(*value))
        {
            connect->Connect(*preferences);
        }
    }
    if (init != nullptr)
    {
        if (DSP::ISampleRate* rate = QueryPropertyValueInterface<DSP::ISampleRate>(*value))
        {
            // Telling a value its own rate again may make it rebuild what depends on the rate.
            if (rate->GetSampleRate() != init->sampleRate)
            {
                rate->SetSampleRate(init->sampleRate);
            }
        }
        // Comes after the rate step, so a value that offers both interfaces already runs at the
        // new rate here: one at 44100 given a set-up of 48000 is told 48000 first, then
        // initialised.
        if (DSP::IAudioInit* audioInit = QueryPropertyValueInterface<DSP::IAudioInit>(*value))
        {
            // The copy ends with this block, so a value that needs the set-up later must keep its
            // own data and not a pointer to this one.
            const DSP::AudioInitInfo copy = *init;
            audioInit->Init(copy);
        }
    }
}

void InitDynamicPropertyValueFromModel(DataModel::Objects::IDynamicPropertyValue* value,
                                       const DataModel::IConstObjectInfo* metadataSource,
                                       const Runtime::IConstDynamicObjectsDictionary* modelObjects,
                                       System::IThreadInvoker* modelInvoker, const DSP::AudioInitInfo* init)
{
    // Only the preferences step is lost here: metadata and audio set-up still reach the value, and
    // the invoker goes unused.
    if (modelObjects == nullptr)
    {
        InitDynamicPropertyValue(value, metadataSource, nullptr, init);
        return;
    }
    const DataModel::Objects::CNamedObjectsMTProxyFactory preferences(modelObjects, modelInvoker);
    InitDynamicPropertyValue(value, metadataSource, &preferences, init);
}

} // namespace Morvane::Audio::Plugin
