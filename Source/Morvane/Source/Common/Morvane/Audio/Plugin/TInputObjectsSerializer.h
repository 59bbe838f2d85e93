#pragma once

// The "inputCurves", "inputSurfaces" and "inputCustomProperties" sections of the plug-in state: "count",
// then each value under "obj" + index as a type-tagged child ("isNull", "type" and the content), so that
// reading re-creates a value of the stored class through the objects factory. Factories is the core's
// collection of reference-counted input items of one kind. Made on the stack by the state writer and
// reader; they walk the collection without owning it and take none of the core's locks (each item copies
// and replaces its value under its own lock).

#include "Morvane/Audio/Plugin/InputSectionLayout.h"
#include "Morvane/DataModel/ICustomPropertyInit.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/DataModel/ModelValueSerialization.h"
#include "Morvane/DataModel/TMTRefCountCaptureObjectFactory.h"
#include "Morvane/Serialization/CTypeDeSerializerTester.h"
#include "Morvane/Serialization/CTypeSerializer.h"
#include "Morvane/Serialization/TRuntimeDeSerializer.h"

#include <memory>
#include <type_traits>

namespace Morvane::Audio::Plugin
{

template <class Factories>
class TInputObjectsSerializer : public virtual Serialization::ISerialize
{
public:
    explicit TInputObjectsSerializer(const Factories* objects) : m_Objects(objects) {}

    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        const auto& items = m_Objects->m_Vector;
        return InputSection::Write(
            stream, InputSection::kObjectPrefix, items.GetCount(),
            [&items](int index) -> const DataModel::IConstObjectInfo& { return items[index].GetInfo(); },
            [&items, &stream](const char* name, int index)
            {
                // A copy taken under the item's lock, so that the audio side may replace the value meanwhile.
                const std::unique_ptr<typename Factories::Factory::Object> value(items[index].CreateValue());
                const Serialization::CTypeSerializer serializer(value.get());
                return stream.WriteObject(name, serializer);
            });
    }

private:
    const Factories* m_Objects;
};

template <class Factories>
class TInputObjectsDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    using Factory = typename Factories::Factory;
    using Object = typename Factory::Object;
    static constexpr bool kIsCustomProperty =
        std::is_same_v<Object, DataModel::Objects::IDynamicPropertyValue>;

    // The post-create callback (custom properties only, not owned, may be null) is connected to each
    // property's information before its element is read and runs on every value the read creates.
    explicit TInputObjectsDeSerializer(Factories* objects,
                                       DataModel::Objects::ICustomPropertyInit* postCreate = nullptr)
        : m_Objects(objects), m_PostCreate(postCreate)
    {
    }

    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        auto& items = m_Objects->m_Vector;
        return InputSection::Read(
            stream, InputSection::kObjectPrefix, items.GetCount(),
            [&items](int index) -> const DataModel::IConstObjectInfo& { return items[index].GetInfo(); },
            [this, &items, &stream](const char* name, int index)
            { ReadElement(stream, name, items[index]); });
    }

private:
    void ReadElement(const Serialization::IReadDataStream& stream, const char* name, Factory& item)
    {
        Serialization::CTypeDeSerializerTester tester;
        stream.ReadObject(name, tester);

        // Content without a class in an undo snapshot, or a value that is cheap to copy, is applied to a
        // copy of the current value; otherwise the stored class is created afresh.
        Object* copy = nullptr;
        if ((tester.m_Tested && tester.m_IsIncremental && !tester.m_HasType) ||
            DataModel::IsReferenceTypeObject(item.GetInfo()))
        {
            copy = item.CreateValue();
        }

        Core::TIArgCommand<Object*>* onCreate = nullptr;
        if constexpr (kIsCustomProperty)
        {
            if (m_PostCreate != nullptr)
            {
                m_PostCreate->Connect(&item.GetInfo());
                onCreate = m_PostCreate;
            }
        }

        Object* target = copy;
        Serialization::TRuntimeDeSerializer<Object> reader(&target, onCreate);
        Object* result = nullptr;
        if (stream.ReadObject(name, reader))
        {
            // Null for a stored null value: the item keeps what it has.
            result = target;
        }
        else if (!stream.IsIncremental())
        {
            result = Factory::Kind::GetDefault(item.GetInfo()).Clone();
            if (onCreate != nullptr)
            {
                onCreate->Execute(result);
            }
        }
        if (copy != nullptr && copy != result)
        {
            delete copy;
        }
        if (result != nullptr)
        {
            item.AdoptValue(result);
        }
    }

    Factories* m_Objects;
    DataModel::Objects::ICustomPropertyInit* m_PostCreate;
};

} // namespace Morvane::Audio::Plugin
