#include "Morvane/Audio/DSP/CDSPStateProperty.h"

#include "Morvane/Runtime/TStaticFactory.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <cstring>

// Stored state values are re-created by class identifier; the layer is linked whole, so this
// registration stays in every image that links it.
template struct Morvane::Runtime::TStaticFactory<Morvane::Audio::Plugin::CDSPStatePropertyValue,
                                                 Morvane::DataModel::Objects::IDynamicPropertyValue>;

namespace Morvane::Audio::Plugin
{

namespace
{

using DataModel::Objects::IDynamicPropertyValue;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;

template <class I>
bool IsInterfaceId(const char* interfaceId)
{
    return interfaceId != nullptr &&
           std::strcmp(interfaceId, Runtime::TTypeInfo<I>::GetInstance().GetGUID()) == 0;
}

// Takes a lock that may be null for the scope of a state transfer.
class CStateLockGuard
{
public:
    explicit CStateLockGuard(Core::ILock* lock) : m_Lock(lock)
    {
        if (m_Lock != nullptr)
        {
            m_Lock->Lock();
        }
    }
    CStateLockGuard(const CStateLockGuard&) = delete;
    CStateLockGuard& operator=(const CStateLockGuard&) = delete;
    ~CStateLockGuard()
    {
        if (m_Lock != nullptr)
        {
            m_Lock->Unlock();
        }
    }

private:
    Core::ILock* m_Lock;
};

} // namespace

CDSPStatePropertyValue::CDSPStatePropertyValue()
    : m_Data(kRootName, Serialization::CXmlBaseDataObject::kAttributeLayout)
{
}

CDSPStatePropertyValue::CDSPStatePropertyValue(const CDSPStatePropertyValue& other)
    : Runtime::IDynamicObject(other), Serialization::ISerialize(other), Serialization::IDeSerialize(other),
      Serialization::ISerializable(other), Serialization::ITypeSerializable(other),
      IDynamicPropertyValue(other), m_Data(other.m_Data)
{
}

CDSPStatePropertyValue::~CDSPStatePropertyValue() = default;

void* CDSPStatePropertyValue::GetInterface(const char* interfaceId)
{
    if (!IsInterfaceId<IWriteDataStream>(interfaceId))
    {
        return nullptr;
    }
    IWriteDataStream* stream = &m_Data;
    return stream;
}

const void* CDSPStatePropertyValue::GetInterface(const char* interfaceId) const
{
    if (!IsInterfaceId<IReadDataStream>(interfaceId))
    {
        return nullptr;
    }
    const IReadDataStream* stream = &m_Data;
    return stream;
}

IDynamicPropertyValue* CDSPStatePropertyValue::Clone() const
{
    return new CDSPStatePropertyValue(*this);
}

bool CDSPStatePropertyValue::IsEqual(const IDynamicPropertyValue& /*other*/) const
{
    return false;
}

const char* CDSPStatePropertyValue::GetClassId() const
{
    return Runtime::TTypeInfo<CDSPStatePropertyValue>::GetInstance().GetGUID();
}

bool CDSPStatePropertyValue::Serialize(IWriteDataStream& stream) const
{
    char* text = nullptr;
    if (!m_Data.SaveToString(text))
    {
        delete[] text;
        // The field is still written, but a state that was not saved is not reported as saved.
        stream.WriteString(kDataName, "");
        return false;
    }
    const bool written = stream.WriteString(kDataName, text);
    delete[] text;
    return written;
}

bool CDSPStatePropertyValue::DeSerialize(const IReadDataStream& stream)
{
    char* text = nullptr;
    if (stream.ReadString(kDataName, text))
    {
        const bool parsed = m_Data.LoadFromString(text, Serialization::CXmlDataObject::kTerminatedText);
        delete[] text;
        if (parsed)
        {
            return true;
        }
    }
    else if (!stream.IsIncremental())
    {
        m_Data.Clear();
    }
    return stream.IsIncremental();
}

void CDSPStatePropertyValue::Clear()
{
    m_Data.Clear();
}

CDSPStateProperty::CDSPStateProperty(DSP::IFilter* filter, Core::ILock* lock)
    : CCaptureCustomProperty(), m_Filter(filter), m_Lock(lock)
{
    const CDSPStatePropertyValue empty;
    SetValue(empty);
}

CDSPStateProperty::~CDSPStateProperty() = default;

const IDynamicPropertyValue& CDSPStateProperty::ReadValue() const
{
    const IDynamicPropertyValue& current = CCaptureCustomProperty::ReadValue();
    CStateLockGuard guard(m_Lock);
    Serialization::ISerializable* state = m_Filter != nullptr ? m_Filter->GetInternalState() : nullptr;
    if (state != nullptr)
    {
        // The held value is this object's own clone: writing the state into it is what reading means.
        auto& value = const_cast<IDynamicPropertyValue&>(current);
        auto* stream = static_cast<IWriteDataStream*>(
            value.GetInterface(Runtime::TTypeInfo<IWriteDataStream>::GetInstance().GetGUID()));
        if (stream != nullptr)
        {
            // Fields the state object no longer writes must not survive from the previous read.
            if (auto* snapshot = dynamic_cast<CDSPStatePropertyValue*>(&value))
            {
                snapshot->Clear();
            }
            state->Serialize(*stream);
        }
    }
    return current;
}

void CDSPStateProperty::WriteValue(const IDynamicPropertyValue& value)
{
    {
        CStateLockGuard guard(m_Lock);
        Serialization::ISerializable* state = m_Filter != nullptr ? m_Filter->GetInternalState() : nullptr;
        if (state != nullptr)
        {
            const auto* stream = static_cast<const IReadDataStream*>(
                value.GetInterface(Runtime::TTypeInfo<IReadDataStream>::GetInstance().GetGUID()));
            if (stream != nullptr)
            {
                state->DeSerialize(*stream);
            }
        }
    }
    CCaptureCustomProperty::WriteValue(value);
}

} // namespace Morvane::Audio::Plugin
