#pragma once

// Test doubles for metadata and model values: a metadata factory whose items ("locked", "persistent",
// "read_only", "is_reference" as parameters, "lock_context", "persistence_context" as strings, or any
// other) each hand out new objects offering the value serializer, the item's information and the
// read-only capture of its value, all over one shared slot; and a parameter model value published as a
// dynamic object. Every item object counts itself, so tests see that each one created was deleted.

#include "Morvane/Containers/TStdIterator.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Morvane/Runtime/IClonableNamedObjectsFactory.h"
#include "Morvane/Runtime/TTypeInfo.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/IReadDataHolder.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IValueSerializable.h"
#include "Morvane/Serialization/IWriteDataHolder.h"

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace DataModelTest
{
using namespace Morvane;
using ConstParamCapture = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;
using ConstStringCapture = DataModel::TIConstCaptureObject<const char*, DataModel::Objects::IConstStringInfo>;

class CTestMetadata;

// The state of one metadata item, shared by every object the factory hands out for it.
struct CItemSlot
{
    std::string m_Name;
    bool m_IsString = false;
    double m_Number = 0;
    double m_DefaultNumber = 0;
    std::string m_Text;
    std::string m_DefaultText;
    // The item's own metadata, or none.
    std::shared_ptr<CTestMetadata> m_Metadata;
};

// Counts the live objects handed out for metadata items.
struct CItemCounter
{
    CItemCounter() { ++s_Alive; }
    CItemCounter(const CItemCounter&) { ++s_Alive; }
    ~CItemCounter() { --s_Alive; }
    static inline int s_Alive = 0;
};

// Writes and reads an item's value: parameters as Float64, strings as string. A value missing from a
// complete stream resets the item to its default; the result is then the holder's incremental flag.
class CItemSerializer : public virtual Serialization::IValueSerializable, private CItemCounter
{
public:
    explicit CItemSerializer(std::shared_ptr<CItemSlot> slot) : m_Slot(std::move(slot)) {}

    bool Serialize(Serialization::IWriteDataHolder& holder) const override
    {
        return m_Slot->m_IsString ? holder.WriteString(m_Slot->m_Text.c_str())
                                  : holder.WriteDouble(m_Slot->m_Number);
    }

    bool DeSerialize(const Serialization::IReadDataHolder& holder) override
    {
        if (m_Slot->m_IsString)
        {
            char* text = nullptr;
            if (holder.ReadString(text))
            {
                m_Slot->m_Text = text != nullptr ? text : "";
                delete[] text;
                return true;
            }
        }
        else if (holder.ReadDouble(m_Slot->m_Number))
        {
            return true;
        }
        if (!holder.IsIncremental())
        {
            m_Slot->m_Number = m_Slot->m_DefaultNumber;
            m_Slot->m_Text = m_Slot->m_DefaultText;
        }
        return holder.IsIncremental();
    }

private:
    std::shared_ptr<CItemSlot> m_Slot;
};

class CTestMetadata : public Runtime::IClonableNamedObjectsFactory
{
public:
    // Adds the item at the end of the names list, or changes the one of that name in place.
    CItemSlot& SetParam(const char* name, double value, double defaultValue = 0)
    {
        CItemSlot& slot = Slot(name);
        slot.m_IsString = false;
        slot.m_Number = value;
        slot.m_DefaultNumber = defaultValue;
        return slot;
    }

    CItemSlot& SetString(const char* name, const char* value, const char* defaultText = "")
    {
        CItemSlot& slot = Slot(name);
        slot.m_IsString = true;
        slot.m_Text = value;
        slot.m_DefaultText = defaultText;
        return slot;
    }

    // The six standard items with the values that restrict nothing.
    static std::shared_ptr<CTestMetadata> Standard()
    {
        auto metadata = std::make_shared<CTestMetadata>();
        metadata->SetParam("locked", 0);
        metadata->SetParam("persistent", 1, 1);
        metadata->SetParam("read_only", 0);
        metadata->SetParam("is_reference", 0);
        return metadata;
    }

    CItemSlot* Find(const char* name) const
    {
        for (const auto& slot : m_Slots)
        {
            if (slot->m_Name == name)
            {
                return slot.get();
            }
        }
        return nullptr;
    }

    void Remove(const char* name)
    {
        for (std::size_t index = 0; index < m_Slots.size(); ++index)
        {
            if (m_Slots[index]->m_Name == name)
            {
                m_Slots.erase(m_Slots.begin() + static_cast<std::ptrdiff_t>(index));
                m_Names.erase(m_Names.begin() + static_cast<std::ptrdiff_t>(index));
                return;
            }
        }
    }

    void* Create(const char* name, const char* interfaceId, System::IThreadInvoker* = nullptr) const override;

    bool Destroy(void*, const char*) const override { return false; }

    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override
    {
        ++m_IteratorsCreated;
        return new Containers::TStdConstValueIterator<const char*, std::vector<Core::CCharString>>(m_Names);
    }

    // Clones share the item slots, so a value loaded through a clone shows in the original.
    IClonableNamedObjectsFactory* Clone() const override { return new CTestMetadata(*this); }

    mutable int m_IteratorsCreated = 0;

private:
    CItemSlot& Slot(const char* name)
    {
        if (CItemSlot* existing = Find(name))
        {
            return *existing;
        }
        m_Slots.push_back(std::make_shared<CItemSlot>());
        m_Slots.back()->m_Name = name;
        m_Names.emplace_back(name);
        return *m_Slots.back();
    }

    std::vector<std::shared_ptr<CItemSlot>> m_Slots;
    std::vector<Core::CCharString> m_Names;
};

// The information of an item: its name and its own metadata.
class CItemInfo : public virtual DataModel::IConstObjectInfo, private CItemCounter
{
public:
    explicit CItemInfo(std::shared_ptr<CItemSlot> slot) : m_Slot(std::move(slot)) {}
    const char* GetName() const override { return m_Slot->m_Name.c_str(); }
    const char* GetComment() const override { return ""; }
    const Runtime::IClonableNamedObjectsFactory* GetMetadata() const override
    {
        return m_Slot->m_Metadata.get();
    }
    Core::IEventProvider& GetChangedEvent() const override { return m_Changed; }

private:
    std::shared_ptr<CItemSlot> m_Slot;
    mutable Core::CEventProvider m_Changed;
};

// The information object a read-only item capture hands out.
inline DataModel::Objects::CParamInfo MakeItemInfo(DataModel::Objects::CParamInfo*, const char* name)
{
    return DataModel::Objects::CParamInfo(DataModel::Objects::Real, 0, 1, 0, name, nullptr, nullptr);
}

inline DataModel::Objects::CStringInfo MakeItemInfo(DataModel::Objects::CStringInfo*, const char* name)
{
    return DataModel::Objects::CStringInfo(name);
}

// The read-only capture of an item's value.
template <class Capture, class Value, class Info>
class TItemCapture : public virtual Capture, private CItemCounter
{
public:
    explicit TItemCapture(std::shared_ptr<CItemSlot> slot)
        : m_Slot(std::move(slot)), m_Info(MakeItemInfo(static_cast<Info*>(nullptr), m_Slot->m_Name.c_str()))
    {
    }
    Value GetValue() const override
    {
        if constexpr (std::is_same_v<Value, double>)
        {
            return m_Slot->m_Number;
        }
        else
        {
            return m_Slot->m_Text.c_str();
        }
    }
    const Info& GetInfo() const override { return m_Info; }
    const Info& GetInfo() override { return m_Info; }
    Core::IEventProvider& GetValueChangedEvent() const override { return m_Events; }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_Events; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_Events; }
    bool IsCaptured() const override { return false; }

private:
    std::shared_ptr<CItemSlot> m_Slot;
    Info m_Info;
    mutable Core::CEventProvider m_Events;
};

using CItemParamCapture = TItemCapture<ConstParamCapture, double, DataModel::Objects::CParamInfo>;
using CItemStringCapture = TItemCapture<ConstStringCapture, const char*, DataModel::Objects::CStringInfo>;

inline void* CTestMetadata::Create(const char* name, const char* interfaceId, System::IThreadInvoker*) const
{
    std::shared_ptr<CItemSlot> slot;
    for (const auto& candidate : m_Slots)
    {
        if (name != nullptr && candidate->m_Name == name)
        {
            slot = candidate;
        }
    }
    if (slot == nullptr || interfaceId == nullptr)
    {
        return nullptr;
    }
    namespace Ids = Runtime::TypeIds;
    if (std::strcmp(interfaceId, Ids::Serialization::IValueSerializable::GUID) == 0)
    {
        Serialization::IValueSerializable* object = new CItemSerializer(slot);
        return object;
    }
    if (std::strcmp(interfaceId, Ids::Serialization::IValueSerialize::GUID) == 0)
    {
        Serialization::IValueSerialize* object = new CItemSerializer(slot);
        return object;
    }
    if (std::strcmp(interfaceId, Ids::Serialization::IValueDeSerialize::GUID) == 0)
    {
        Serialization::IValueDeSerialize* object = new CItemSerializer(slot);
        return object;
    }
    if (std::strcmp(interfaceId, Ids::DataModel::IConstObjectInfo::GUID) == 0)
    {
        DataModel::IConstObjectInfo* object = new CItemInfo(slot);
        return object;
    }
    if (!slot->m_IsString && std::strcmp(interfaceId, Ids::DataModel::IConstCaptureParam::GUID) == 0)
    {
        ConstParamCapture* object = new CItemParamCapture(slot);
        return object;
    }
    if (slot->m_IsString && std::strcmp(interfaceId, Ids::DataModel::IConstCaptureString::GUID) == 0)
    {
        ConstStringCapture* object = new CItemStringCapture(slot);
        return object;
    }
    return nullptr;
}

// A parameter model value: a capture object with its information and metadata, offering the value
// serializer (Float64; a missing value on a complete stream resets to the default), the information
// and both captures as a dynamic object.
class CTestParam : public Serialization::IValueSerializable
{
public:
    explicit CTestParam(std::shared_ptr<CTestMetadata> metadata, double value = 0.5,
                        double defaultValue = 0.25)
        : m_Metadata(std::move(metadata))
    {
        auto& info = m_Capture.GetInfo();
        info.SetMax(10);
        info.SetDefault(defaultValue);
        info.SetMetadata(m_Metadata.get(), false);
        m_Capture.SetValue(value);
        Offer<Serialization::IValueSerialize>(this, Runtime::TypeIds::Serialization::IValueSerialize::GUID);
        Offer<Serialization::IValueDeSerialize>(this,
                                                Runtime::TypeIds::Serialization::IValueDeSerialize::GUID);
        Offer<DataModel::IConstObjectInfo>(&info, Runtime::TypeIds::DataModel::IConstObjectInfo::GUID);
        Offer<ConstParamCapture>(&m_Capture, Runtime::TypeIds::DataModel::IConstCaptureParam::GUID);
        Offer<DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>>(
            &m_Capture, Runtime::TypeIds::DataModel::ICaptureParam::GUID);
    }

    bool Serialize(Serialization::IWriteDataHolder& holder) const override
    {
        return holder.WriteDouble(m_Capture.GetValue());
    }

    bool DeSerialize(const Serialization::IReadDataHolder& holder) override
    {
        ++m_Reads;
        double value = 0;
        if (holder.ReadDouble(value))
        {
            m_Capture.SetValue(value);
            return true;
        }
        if (!holder.IsIncremental())
        {
            m_Capture.SetValue(m_Capture.GetInfo().GetDefault());
        }
        return holder.IsIncremental();
    }

    double Value() const { return m_Capture.GetValue(); }
    void Set(double value) { m_Capture.SetValue(value); }

    Runtime::CDynamicObject m_Object;
    DataModel::Objects::CCaptureParam m_Capture;
    std::shared_ptr<CTestMetadata> m_Metadata;
    int m_Reads = 0;

private:
    template <class I>
    void Offer(I* implementation, const char* interfaceId)
    {
        m_Object.AddInterface(new Core::TOwnership<I>(implementation, false), interfaceId);
    }
};

// The Float64 named item inside the sub-object named object; -1 when either is missing.
inline double ReadNestedDouble(const Serialization::IReadDataStream& stream, const char* object,
                               const char* item)
{
    struct CReader : Serialization::IDeSerialize
    {
        const char* m_Item = nullptr;
        double m_Value = -1;
        bool DeSerialize(const Serialization::IReadDataStream& s) override
        {
            return s.ReadDouble(m_Item, m_Value);
        }
    } reader;
    reader.m_Item = item;
    stream.ReadObject(object, reader);
    return reader.m_Value;
}

} // namespace DataModelTest
