#pragma once

// Connecting a newly created custom property value to its environment. A value offers any subset of
// four interfaces, asked for by identifier, and is connected through those it offers, in this order:
// IMetadataConnect (the metadata of the property that will hold it), IPreferencesConnect (a
// preferences source), ISampleRate (told the rate only when its own differs) and IAudioInit (a copy of
// the set-up). A value that offers none is left untouched; a null value does nothing.

#include "Morvane/Audio/DSP/IAudioInit.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/DataModel/IObjectInfo.h"
#include "Morvane/Runtime/IConstDynamicObjectsDictionary.h"
#include "Morvane/Runtime/INamedObjectsFactory.h"
#include "Morvane/System/IThreadInvoker.h"

namespace Morvane::Audio::Plugin
{

// The value's implementation of interface I, asked for by identifier; null when it offers none.
template <class I>
I* QueryPropertyValueInterface(DataModel::Objects::IDynamicPropertyValue& value)
{
    return static_cast<I*>(value.GetInterface(Runtime::TTypeInfo<I>::GetInstance().GetGUID()));
}

// The metadata source connects only when it has metadata; a null preferences factory or set-up skips
// its steps.
void InitDynamicPropertyValue(DataModel::Objects::IDynamicPropertyValue* value,
                              const DataModel::IConstObjectInfo* metadataSource,
                              const Runtime::INamedObjectsFactory* preferences,
                              const DSP::AudioInitInfo* init);

// As InitDynamicPropertyValue, with the preferences taken from a model: given the model's named objects
// and the invoker of the thread that owns them, the value is connected to a thread-safe proxy factory
// over them that exists only during the call. Without model objects there are no preferences.
void InitDynamicPropertyValueFromModel(DataModel::Objects::IDynamicPropertyValue* value,
                                       const DataModel::IConstObjectInfo* metadataSource,
                                       const Runtime::IConstDynamicObjectsDictionary* modelObjects,
                                       System::IThreadInvoker* modelInvoker, const DSP::AudioInitInfo* init);

} // namespace Morvane::Audio::Plugin
