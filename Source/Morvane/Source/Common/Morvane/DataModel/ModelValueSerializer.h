#pragma once

#include "Morvane/DataModel/ICustomPropertyInit.h"
#include "Morvane/DataModel/ModelValueSerialization.h"
#include "Morvane/DataModel/TCaptureKind.h"
#include "Morvane/Serialization/CTypeDeSerializerTester.h"
#include "Morvane/Serialization/CTypeSerializer.h"
#include "Morvane/Serialization/IReadDataHolder.h"
#include "Morvane/Serialization/IValueSerializable.h"
#include "Morvane/Serialization/IWriteDataHolder.h"
#include "Morvane/Serialization/TRuntimeDeSerializer.h"

#include <memory>
#include <type_traits>
#include <utility>

// The value serializers of model objects, which the objects' dynamic objects hand out to code that does
// not know the value's kind (saved state, drag and drop, scripts, proxies). Each writes or reads the
// current value of one capture object into one holder, which the caller binds to a name of a stream:
// parameters and strings as a typed field, curves, surfaces and custom property values as a type-tagged
// child ("isNull", "type" and the content), so that reading can re-create a value of another class.
// A value missing from a complete stream resets the object to its information's default and the read
// fails; missing from an incremental stream (an undo snapshot) it leaves the object as it is and the read
// succeeds. The serializers hold their object without owning it and run on the object's thread.

namespace Morvane::DataModel::Detail
{
// The value type of a capture object without reference or const: double, const char*, or the class of
// the function or property value.
template <class TObject>
using TModelValue = std::remove_cvref_t<decltype(std::declval<const TObject&>().GetValue())>;

// The read-only information interface of a capture object.
template <class TObject>
using TModelInfo = std::remove_cvref_t<decltype(std::declval<const TObject&>().GetInfo())>;
} // namespace Morvane::DataModel::Detail

// A parameter (WriteDouble) or a string (WriteString).
template <class TObject>
class ModelValueSerializer : public virtual Morvane::Serialization::IValueSerialize
{
public:
    explicit ModelValueSerializer(TObject* object) : m_Object(object) {}

    bool Serialize(Morvane::Serialization::IWriteDataHolder& holder) const override
    {
        if constexpr (std::is_same_v<Morvane::DataModel::Detail::TModelValue<TObject>, double>)
        {
            return holder.WriteDouble(m_Object->GetValue());
        }
        else
        {
            return holder.WriteString(m_Object->GetValue());
        }
    }

protected:
    TObject* m_Object;
};

template <class TObject>
class ModelValueDeSerializer : public ModelValueSerializer<TObject>,
                               public virtual Morvane::Serialization::IValueSerializable
{
public:
    explicit ModelValueDeSerializer(TObject* object) : ModelValueSerializer<TObject>(object) {}

    bool DeSerialize(const Morvane::Serialization::IReadDataHolder& holder) override
    {
        if (ReadValue(holder))
        {
            return true;
        }
        if (!holder.IsIncremental())
        {
            this->m_Object->SetValue(this->m_Object->GetInfo().GetDefault());
        }
        return holder.IsIncremental();
    }

private:
    bool ReadValue(const Morvane::Serialization::IReadDataHolder& holder)
    {
        if constexpr (std::is_same_v<Morvane::DataModel::Detail::TModelValue<TObject>, double>)
        {
            double value = 0;
            if (!holder.ReadDouble(value))
            {
                return false;
            }
            this->m_Object->SetValue(value);
        }
        else
        {
            char* text = nullptr;
            if (!holder.ReadString(text))
            {
                return false;
            }
            const std::unique_ptr<char[]> copy(text);
            this->m_Object->SetValue(text != nullptr ? text : "");
        }
        return true;
    }
};

// A curve, a surface or a custom property value, as a type-tagged child.
template <class TObject>
class ModelTypedValueSerializer : public virtual Morvane::Serialization::IValueSerialize
{
public:
    explicit ModelTypedValueSerializer(TObject* object) : m_Object(object) {}

    bool Serialize(Morvane::Serialization::IWriteDataHolder& holder) const override
    {
        const Morvane::Serialization::ITypeSerializable& value = m_Object->GetValue();
        const Morvane::Serialization::CTypeSerializer serializer(&value);
        return holder.WriteObject(serializer);
    }

protected:
    TObject* m_Object;
};

// Reads a type-tagged value into a capture object. A stored value of the current value's class is read
// into a clone of the current value when the stream is incremental and stores only content (no "type"),
// or when the object's information marks it as a reference type ("is_reference"); otherwise a new value
// of the stored class is created through the objects factory. The capture object stores its own clone
// of what was read; every value made here is deleted before DeSerialize returns.
template <class TObject>
class ModelTypedValueDeSerializer : public ModelTypedValueSerializer<TObject>,
                                    public virtual Morvane::Serialization::IValueSerializable
{
public:
    using Value = Morvane::DataModel::Detail::TModelValue<TObject>;
    using Initializer = Morvane::DataModel::Objects::ICustomPropertyInit;

    // The initializer is owned. Custom properties only: it is connected to the information before each
    // read and runs on every value the read creates.
    explicit ModelTypedValueDeSerializer(TObject* object, Initializer* initializer = nullptr)
        : ModelTypedValueSerializer<TObject>(object), m_Initializer(initializer)
    {
    }

    bool DeSerialize(const Morvane::Serialization::IReadDataHolder& holder) override
    {
        TObject& object = *this->m_Object;
        const auto& info = object.GetInfo();

        Morvane::Serialization::CTypeDeSerializerTester probe;
        holder.ReadObject(probe);
        Value* clone = nullptr;
        if ((probe.m_Tested && probe.m_IsIncremental && !probe.m_HasType) ||
            Morvane::DataModel::IsReferenceTypeObject(info))
        {
            clone = object.GetValue().Clone();
        }

        Morvane::Core::TIArgCommand<Value*>* onCreate = nullptr;
        if constexpr (std::is_same_v<Value, Morvane::DataModel::Objects::IDynamicPropertyValue>)
        {
            if (m_Initializer != nullptr)
            {
                m_Initializer->Connect(&info);
                onCreate = m_Initializer.get();
            }
        }

        Value* target = clone;
        Morvane::Serialization::TRuntimeDeSerializer<Value> reader(&target, onCreate);
        const bool read = holder.ReadObject(reader);
        if (read && target != nullptr)
        {
            object.SetValue(*target);
        }
        else if (!holder.IsIncremental())
        {
            object.SetValue(
                Morvane::DataModel::TCaptureKind<Morvane::DataModel::Detail::TModelInfo<TObject>>::GetDefault(
                    info));
        }

        // The reader never deletes what the target held before; a stored null drops the clone from the
        // target without deleting it.
        if (clone != target)
        {
            delete clone;
        }
        delete target;
        return read || holder.IsIncremental();
    }

private:
    std::unique_ptr<Initializer> m_Initializer;
};
