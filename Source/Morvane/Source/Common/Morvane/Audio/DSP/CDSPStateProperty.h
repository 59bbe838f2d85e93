#pragma once

#include "Morvane/Audio/DSP/IFilter.h"
#include "Morvane/Core/ILock.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/Serialization/CXmlDataObject.h"

namespace Morvane::Audio::Plugin
{

// An opaque snapshot of a filter's internal state: an in-memory XML document into which the filter's
// state object writes its fields, saved as one text field. Created by class identifier through the
// objects factory when a stored custom property is read back. One thread at a time.
class CDSPStatePropertyValue : public virtual DataModel::Objects::IDynamicPropertyValue
{
public:
    static constexpr const char* kRootName = "Root";
    // The one field of the record: the document's whole XML text.
    static constexpr const char* kDataName = "data";

    // An empty "Root" document.
    CDSPStatePropertyValue();
    // A copy of the other's document.
    CDSPStatePropertyValue(const CDSPStatePropertyValue& other);
    CDSPStatePropertyValue& operator=(const CDSPStatePropertyValue&) = delete;
    ~CDSPStatePropertyValue() override;

    // The document as IWriteDataStream for that interface's identifier; null for any other.
    void* GetInterface(const char* interfaceId) override;
    // The document as IReadDataStream for that interface's identifier; null for any other.
    const void* GetInterface(const char* interfaceId) const override;

    IDynamicPropertyValue* Clone() const override;
    // A state snapshot never equals another value, so every set is a change.
    bool IsEqual(const IDynamicPropertyValue& other) const override;

    const char* GetClassId() const override;
    // False when the document cannot be printed; "data" is then written empty.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // A missing or unparsable "data" fails on a complete stream and not on an incremental one; a
    // complete stream without it empties the document.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Empties the root element, before a state object writes its fields anew.
    void Clear();

private:
    Serialization::CXmlDataObject m_Data;
};

// A filter's internal state presented as a custom property, so that the data model, skins and presets
// read, copy and set it like any other custom property. Reading makes the state object write itself
// into the current value; setting a value makes it read itself from that value.
//
// Threads: the getter and the setter run on the caller's thread while the audio thread may process;
// the state object is touched only under the given lock (the core's processing lock). Without a lock
// the transfer is not protected.
class CDSPStateProperty : public DataModel::Objects::CCaptureCustomProperty
{
public:
    // Neither is owned; the lock may be null. A filter with a state object reads it from an empty
    // document here.
    CDSPStateProperty(DSP::IFilter* filter, Core::ILock* lock);
    ~CDSPStateProperty() override;

    // The filter's state as of this moment.
    const DataModel::Objects::IDynamicPropertyValue& ReadValue() const override;
    // Hands the value to the filter's state object, then stores a copy.
    void WriteValue(const DataModel::Objects::IDynamicPropertyValue& value) override;

private:
    DSP::IFilter* m_Filter;
    Core::ILock* m_Lock;
};

} // namespace Morvane::Audio::Plugin

MV_RUNTIME_TYPE_INFO(Audio::Plugin::CDSPStatePropertyValue, Morvane::Audio::Plugin::CDSPStatePropertyValue);
